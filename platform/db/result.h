#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariantList>
#include <charconv>
#include <functional>
#include <optional>

struct pg_result;

// The rows of one statement, all of them held on the client as libpq handed them over, read
// through QSqlQuery. The values come back as the QPSQL driver gives them (its types, its NULLs,
// its numeric precision); rows can be visited in any order, and other statements may run on the
// same connection while they are read.
namespace db {

class Result final : public QSqlResult {
public:
    // Takes rows over; they are freed with the result.
    Result(const QSqlDriver *driver, pg_result *rows, const QString &statement, QSql::NumericalPrecisionPolicy precision);
    ~Result() override;

    // The value of a text-format cell, typed as the driver types its column.
    static QVariant cell(const pg_result *rows, int row, int column, QSql::NumericalPrecisionPolicy precision);
    // The Qt type of a column of that PostgreSQL type.
    static QMetaType columnType(unsigned int typeOid);

protected:
    QVariant data(int column) override;
    bool isNull(int column) override;
    bool reset(const QString &statement) override;
    bool fetch(int row) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant handle() const override;

private:
    pg_result *m_rows;
    mutable QSqlRecord m_record;
    mutable bool m_recordRead = false;
};

// The cells of a text-format answer read straight from libpq's rows, without a QVariant per value,
// for loops over millions of them. Each reader gives what the driver's value converts to
// (QVariant::toInt, toDouble, the first character of toString); a NULL gives 0 or a null character.
class TextRows {
public:
    TextRows(const pg_result *rows, QSql::NumericalPrecisionPolicy precision);
    int size() const;
    // The column of that name; -1 when there is none.
    int column(const char *name) const;
    int integer(int row, int column) const;
    double real(int row, int column) const;
    QChar firstChar(int row, int column) const;
    // The cell's text as the server wrote it, empty for NULL; it lives as long as the rows do.
    QByteArrayView text(int row, int column) const;

private:
    const pg_result *m_rows;
    QSql::NumericalPrecisionPolicy m_precision;
};

// A whole number within T's range, from a cell's text of that length, as the server writes it;
// nullopt for any other form, which the driver's or the C library's reading is left to.
template <class T>
std::optional<T> wholeText(const char *text, qsizetype length)
{
    T value = 0;
    const std::from_chars_result r = std::from_chars(text, text + length, value);
    if (length > 0 && r.ec == std::errc() && r.ptr == text + length)
        return value;
    return std::nullopt;
}

// A number of digits with an optional sign and fraction, from a cell's text of that length, as
// TextRows::real reads it; nullopt for the forms it leaves to the driver (NaN, infinity, an exponent).
std::optional<double> decimalText(const char *text, qsizetype length);

// Runs the statement, its values bound as db::exec binds them, and hands its rows to rows as they
// arrive, a row at a time, each freed afterwards (not called for an answer without rows): libpq
// never holds a long answer whole, which for millions of rows cost more than reading them. Throws
// SqlError.
void readRows(const QSqlDatabase &conn, const QString &sql, const QVariantList &values, const std::function<void(const TextRows &rows)> &rows);

// Runs the statement, its values bound as db::exec binds them, and hands its rows to rows as they
// arrive, each result freed afterwards, so that a long result never stands whole in memory: a
// result of one row at a time. A result known to be small is better taken whole: one answer instead
// of one a row, handed over as one result and freed then. rows returns true when it keeps the
// result, which it then frees itself (PQclear). Returns the closing result, which describes the
// columns and holds no row. Throws SqlError.
QSqlResult *streamRows(const QSqlDatabase &conn, const QString &sql, const QVariantList &values, bool whole,
                       const std::function<bool(pg_result *rows)> &rows);

} // namespace db
