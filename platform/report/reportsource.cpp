/*
 * Serves report rows by field name, from a table held in memory or from an item model. Both match
 * names without regard to case and return an invalid value for an unknown field or a row out of
 * range. TableSource reads a query to its end at once, while ModelSource keeps only the pointer
 * and reads on demand, so the model must outlive it.
 */
#include "platform/report/reportsource.h"

#include <QAbstractProxyModel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace report {

TableSource TableSource::fromQuery(QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i)
        fields.append(record.fieldName(i));
    TableSource source(fields);
    if (query.isSelect() && query.first()) {
        // first() already stands on a row; a plain while (next()) would skip it.
        do {
            QVariantList values;
            for (int i = 0; i < record.count(); ++i)
                values.append(query.value(i));
            source.addRow(values);
        } while (query.next());
    }
    return source;
}

QVariant TableSource::value(int row, const QString &field) const
{
    int column = -1;
    // Stops at the first match, so of two fields with the same name the first wins.
    for (int i = 0; column < 0 && i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            column = i;
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return {};
    return m_rows.at(row).at(column);
}

ModelSource::ModelSource(const QAbstractItemModel *model)
    : m_model(model)
{
}

int ModelSource::rowCount() const
{
    return m_model->rowCount();
}

int ModelSource::column(const QString &field) const
{
    // Query models are matched by field name, as their headers may hold captions. The column found
    // is then used on the outer model, so proxies must keep the column order.
    const QAbstractItemModel *inner = m_model;
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(inner))
        inner = proxy->sourceModel();
    if (const auto *query = qobject_cast<const QSqlQueryModel *>(inner)) {
        const QSqlRecord record = query->record();
        for (int i = 0; i < record.count(); ++i)
            if (record.fieldName(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (m_model->headerData(i, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ModelSource::value(int row, const QString &field) const
{
    const int col = column(field);
    if (col < 0 || row < 0 || row >= rowCount())
        return {};
    // Read through the outer model, so a proxy's sorting and filtering apply.
    return m_model->index(row, col).data(Qt::EditRole);
}

} // namespace report
