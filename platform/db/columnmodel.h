#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QVariantList>
#include <memory>
#include <vector>

struct pg_result;

// A read-only model of a statement's rows that holds each column in one typed array: numbers and
// dates as plain numbers, text in one buffer. The rows are taken from the server one by one as
// they arrive, so a list of millions of lines never stands in memory twice; a result known to be
// small is kept as its one answer came. It answers as a QSqlQueryModel over the same statement
// would: the same record, values, types and NULLs.
namespace db {

class ColumnModel : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit ColumnModel(QObject *parent = nullptr);
    ~ColumnModel() override;

    // Runs the statement (values bound as db::exec binds them) and holds its rows; egyben takes a
    // result known to be small in one answer (see streamRows) and keeps that. Throws SqlError; the
    // model is then empty.
    void load(const QSqlDatabase &conn, const QString &sql, const QVariantList &values = {}, bool egyben = false);
    void clear() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;

    // What data(index(row, column), Qt::EditRole).toDouble() gives, read straight from a column
    // held as numbers: for totals over every row.
    double number(int row, int column) const;
    // The UTF-8 bytes of a text column's cell as stored (empty for NULL), for comparing rows without
    // a QString each; a null view for a column of another type.
    QByteArrayView text(int row, int column) const;

    // The bytes the rows take.
    qsizetype rowBytes() const;

    class Column;

private:
    struct ValaszTorlo {
        void operator()(pg_result *valasz) const;
    };

    std::vector<std::unique_ptr<Column>> m_columns;
    // The answer taken whole, which the columns read.
    std::unique_ptr<pg_result, ValaszTorlo> m_valasz;
    int m_rows = 0;
};

} // namespace db
