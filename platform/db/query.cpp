#include "platform/db/query.h"

namespace db {

SqlError::SqlError(const QString &statement, const QSqlError &error)
    : std::runtime_error((error.text() + QLatin1String("\n") + statement).toStdString())
    , m_statement(statement)
    , m_error(error)
{
}

QString SqlError::message() const
{
    const QString text = m_error.databaseText().trimmed();
    return text.isEmpty() ? m_error.text() : text;
}

bool SqlError::connectionLost() const
{
    // 08xxx are the connection exceptions; 57P01 is a terminated backend.
    const QString state = m_error.nativeErrorCode();
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01"))
        return true;
    return m_error.type() == QSqlError::ConnectionError
        || m_error.databaseText().contains(QLatin1String("server closed the connection"))
        || m_error.databaseText().contains(QLatin1String("no connection to the server"))
        || m_error.databaseText().contains(QLatin1String("terminating connection"));
}

QSqlQuery exec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(conn);
    query.setForwardOnly(true);
    bool ok;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const QVariant &v : values)
                query.addBindValue(v);
            ok = query.exec();
        }
    }
    if (!ok)
        throw SqlError(sql, query.lastError());
    return query;
}

QVariant scalar(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(conn, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

bool exists(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(conn, sql, values);
    return query.next();
}

bool tryExec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    try {
        exec(conn, sql, values);
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

} // namespace db
