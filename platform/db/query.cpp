#include "platform/db/query.h"

#include <QSqlDriver>
#include <libpq-fe.h>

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

namespace {

bool run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    query.setForwardOnly(true);
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &v : values)
        query.addBindValue(v);
    return query.exec();
}

} // namespace

QSqlQuery exec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(conn);
    if (!run(query, sql, values))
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

bool inTransaction(const QSqlDatabase &conn)
{
    const QVariant handle = conn.driver() ? conn.driver()->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return false;
    PGconn *pg = *static_cast<PGconn *const *>(handle.constData());
    return pg && PQtransactionStatus(pg) == PQTRANS_INTRANS;
}

bool transaction(const QSqlDatabase &conn, const std::function<void()> &work)
{
    return transactionIf(conn, [&work] {
        work();
        return true;
    });
}

bool transactionIf(const QSqlDatabase &conn, const std::function<bool()> &work)
{
    QSqlDatabase connection = conn;
    if (!connection.transaction())
        return false;
    try {
        if (work() && connection.commit())
            return true;
    } catch (const SqlError &) {
    } catch (...) {
        connection.rollback();
        throw;
    }
    connection.rollback();
    return false;
}

bool tryExec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    // Inside a transaction an error would abort all of it: the step gets a savepoint of its own,
    // rolled back before the failed statement is freed.
    const bool savepoint = inTransaction(conn);
    if (savepoint && !QSqlQuery(conn).exec(QStringLiteral("savepoint dulvemo_tryexec")))
        return false;
    QSqlQuery query(conn);
    const bool ok = run(query, sql, values);
    if (savepoint)
        QSqlQuery(conn).exec(ok ? QStringLiteral("release savepoint dulvemo_tryexec") : QStringLiteral("rollback to savepoint dulvemo_tryexec"));
    return ok;
}

} // namespace db
