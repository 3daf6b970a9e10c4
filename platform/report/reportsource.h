#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;
class QSqlQuery;

// The rows a report walks: a row count and values by field name.
namespace report {

class ReportSource {
public:
    virtual ~ReportSource() = default;
    virtual int rowCount() const = 0;
    // A null QVariant for an unknown field.
    virtual QVariant value(int row, const QString &field) const = 0;
};

// Rows held by the source itself: the rows of a query read once, or rows built in code.
class TableSource : public ReportSource {
public:
    TableSource() = default;
    explicit TableSource(const QStringList &fields) : m_fields(fields) {}
    // Reads every row of an executed query.
    static TableSource fromQuery(QSqlQuery &query);

    void addRow(const QVariantList &values) { m_rows.append(values); }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString &field) const override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

// The rows of a model in its current order (a sort proxy over a query model prints as the grid
// shows it). Fields are the column names of the query model under any proxies, else the horizontal
// header texts.
class ModelSource : public ReportSource {
public:
    explicit ModelSource(const QAbstractItemModel *model);
    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;

private:
    int column(const QString &field) const;
    const QAbstractItemModel *m_model;
};

} // namespace report
