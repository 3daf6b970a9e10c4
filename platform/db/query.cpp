#include "platform/db/query.h"

#include <QSqlDriver>
#include <libpq-fe.h>

namespace db {

namespace {

const QString LostConnectionText = QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.");

PGconn *pgConnection(const QSqlDatabase &conn)
{
    const QVariant handle = conn.driver() ? conn.driver()->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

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

// The connection's own error now. Not the driver's last error: a failed opening of the same
// connection, or a transaction refused while it was closed, may have left that one behind.
QSqlError currentError(const QSqlDatabase &conn)
{
    if (!connectionBroken(conn))
        return QSqlError();
    PGconn *pg = pgConnection(conn);
    QString text = pg ? QString::fromUtf8(PQerrorMessage(pg)).trimmed() : QString();
    if (text.isEmpty())
        text = LostConnectionText;
    return QSqlError(QString(), text, QSqlError::ConnectionError);
}

} // namespace

SqlError::SqlError(const QString &statement, const QSqlError &error)
    : std::runtime_error((error.text() + QLatin1String("\n") + statement).toStdString())
    , m_statement(statement)
    , m_error(error)
{
}

SqlError::SqlError(const QString &statement, const QSqlError &error, const QSqlDatabase &conn)
    : SqlError(statement, error.text().isEmpty() ? currentError(conn) : error)
{
    m_connectionBroken = connectionBroken(conn);
}

QString SqlError::message() const
{
    QString text = m_error.databaseText().trimmed();
    if (text.isEmpty())
        text = m_error.text().trimmed();
    if (text.isEmpty())
        text = connectionLost() ? LostConnectionText
                                : QStringLiteral("Az adatbázis-kiszolgáló hibaüzenet nélkül utasította el a műveletet.");
    return text;
}

bool SqlError::connectionLost() const
{
    if (m_connectionBroken)
        return true;
    // 08xxx are the connection exceptions; 57P01-57P03 a backend ended by a shutdown, a crash of
    // another backend, or a server that does not take connections yet.
    const QString state = m_error.nativeErrorCode();
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02")
        || state == QLatin1String("57P03"))
        return true;
    return m_error.type() == QSqlError::ConnectionError
        || m_error.databaseText().contains(QLatin1String("server closed the connection"))
        || m_error.databaseText().contains(QLatin1String("no connection to the server"))
        || m_error.databaseText().contains(QLatin1String("terminating connection"));
}

QSqlQuery exec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(conn);
    if (!run(query, sql, values))
        throw SqlError(sql, query.lastError(), conn);
    return query;
}

QList<QSqlRecord> rows(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(conn, sql, values);
    QList<QSqlRecord> result;
    while (query.next())
        result.append(query.record());
    if (query.lastError().isValid())
        throw SqlError(sql, query.lastError(), conn);
    return result;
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

bool connectionBroken(const QSqlDatabase &conn)
{
    if (!conn.isOpen())
        return true;
    PGconn *pg = pgConnection(conn);
    return pg && PQstatus(pg) == CONNECTION_BAD;
}

bool inTransaction(const QSqlDatabase &conn)
{
    PGconn *pg = pgConnection(conn);
    return pg && PQtransactionStatus(pg) == PQTRANS_INTRANS;
}

namespace {

void rollback(QSqlDatabase &conn)
{
    if (!connectionBroken(conn))
        conn.rollback();
}

// A begin or commit that failed because the connection broke is the application's to handle.
void throwIfLost(const QSqlDatabase &conn, const QString &statement)
{
    if (connectionBroken(conn))
        throw SqlError(statement, QSqlError(), conn);
}

} // namespace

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
    if (!connection.transaction()) {
        throwIfLost(connection, QStringLiteral("begin"));
        return false;
    }
    try {
        if (work() && connection.commit())
            return true;
        throwIfLost(connection, QStringLiteral("commit"));
    } catch (const SqlError &error) {
        if (error.connectionLost()) {
            rollback(connection);
            throw;
        }
    } catch (...) {
        rollback(connection);
        throw;
    }
    rollback(connection);
    return false;
}

bool tryExec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    // Inside a transaction an error would abort all of it: the step gets a savepoint of its own,
    // rolled back before the failed statement is freed.
    const bool savepoint = inTransaction(conn);
    if (savepoint && !QSqlQuery(conn).exec(QStringLiteral("savepoint dulvemo_tryexec"))) {
        throwIfLost(conn, QStringLiteral("savepoint"));
        return false;
    }
    QSqlQuery query(conn);
    const bool ok = run(query, sql, values);
    if (!ok) {
        // Only the statement's own failure is allowed: a lost connection is the application's.
        const SqlError error(sql, query.lastError(), conn);
        if (error.connectionLost())
            throw error;
    }
    if (savepoint)
        QSqlQuery(conn).exec(ok ? QStringLiteral("release savepoint dulvemo_tryexec") : QStringLiteral("rollback to savepoint dulvemo_tryexec"));
    return ok;
}

bool cleanupExec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values) noexcept
{
    try {
        if (connectionBroken(conn))
            return false;
        QSqlQuery query(conn);
        return run(query, sql, values);
    } catch (...) {
        return false;
    }
}

} // namespace db
