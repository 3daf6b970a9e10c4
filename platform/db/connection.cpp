/*
 * Opens named QPSQL connections and, when an opening fails, works out why. Connections are found
 * by name in Qt's registry, so nothing is stored here. A failed open passes the driver's error
 * text to classify, which pings the server through libpq before it reads the text. The same ping
 * tells whatAnswers whether PostgreSQL is there, with a bare TCP connect as the second try.
 */
#include "platform/db/connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <libpq-fe.h>

namespace db {

namespace {

// Asks the server whether it accepts connections at all, without logging in.
bool serverAnswers(const ConnectParams &p)
{
    const QByteArray host = p.host.toUtf8();
    const QByteArray port = QByteArray::number(p.port);
    const QByteArray timeout = QByteArray::number(p.connectTimeoutSeconds);
    const char *keys[] = {"host", "port", "connect_timeout", "dbname", nullptr};
    const char *values[] = {host.constData(), port.constData(), timeout.constData(), "postgres", nullptr};
    // The ping needs no valid login, so it works before the user or database is known to be right.
    const PGPing ping = PQpingParams(keys, values, 0);
    // REJECT counts as an answer too: a server is there but takes no connections for now, as while
    // it starts up.
    return ping == PQPING_OK || ping == PQPING_REJECT;
}

bool acceptsConnections(const ConnectParams &p)
{
    QTcpSocket socket;
    socket.connectToHost(p.host, quint16(p.port));
    return socket.waitForConnected(p.connectTimeoutSeconds * 1000);
}

FailureKind classify(const ConnectParams &p, const QString &error)
{
    if (!serverAnswers(p))
        return FailureKind::Unreachable;
    // Both parts must match: a missing pg_hba.conf entry may also name the database in quotes, but
    // without "does not exist" it passes on to the authentication test.
    if (error.contains(QLatin1String("database \"")) && error.contains(QLatin1String("does not exist")))
        return FailureKind::MissingDatabase;
    if (error.contains(QLatin1String("authentication failed")) || error.contains(QLatin1String("no password supplied"))
        || error.contains(QLatin1String("role \"")) || error.contains(QLatin1String("pg_hba.conf")))
        return FailureKind::Authentication;
    return FailureKind::Other;
}

} // namespace

Answer whatAnswers(const ConnectParams &params)
{
    if (serverAnswers(params))
        return Answer::PostgreSql;
    // A Unix socket's folder is the server's own: what is not PostgreSQL there is nothing.
    if (params.host.startsWith(QLatin1Char('/')))
        return Answer::Nothing;
    // Reached only when the ping failed, so whatever accepts a connection here is taken for
    // another program.
    return acceptsConnections(params) ? Answer::OtherProgram : Answer::Nothing;
}

QSqlDatabase connection(const QString &name)
{
    // False keeps the lookup from opening a closed connection. Adding a registered name again
    // would replace its connection.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name, false);
    return QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
}

OpenResult open(const QString &connectionName, const ConnectParams &params)
{
    QSqlDatabase conn = connection(connectionName);
    // New settings count only from the next opening, so an open connection is closed first.
    conn.close();
    conn.setHostName(params.host);
    conn.setPort(params.port);
    conn.setDatabaseName(params.database);
    conn.setUserName(params.user);
    conn.setPassword(params.password);
    // A backslash in a literal is always itself, whatever the database's default: the literal
    // routines and the driver's own quoting of bound values rely on it from the first statement.
    conn.setConnectOptions(QStringLiteral("connect_timeout=%1;options='-c standard_conforming_strings=on'").arg(params.connectTimeoutSeconds));
    OpenResult result;
    if (conn.open()) {
        // Server notices would otherwise be printed on standard error.
        QSqlQuery(conn).exec(QStringLiteral("set client_min_messages to warning"));
        result.ok = true;
        return result;
    }
    result.errorText = conn.lastError().text();
    result.kind = classify(params, result.errorText);
    return result;
}

void close(const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::database(connectionName, false).close();
}

bool isOpen(const QString &connectionName)
{
    return QSqlDatabase::contains(connectionName) && QSqlDatabase::database(connectionName, false).isOpen();
}

ConnectParams paramsOf(const QString &connectionName)
{
    // The timeout is not read back and stays at its default of 10 seconds.
    ConnectParams p;
    if (!QSqlDatabase::contains(connectionName))
        return p;
    const QSqlDatabase conn = QSqlDatabase::database(connectionName, false);
    p.host = conn.hostName();
    p.port = conn.port();
    p.database = conn.databaseName();
    p.user = conn.userName();
    p.password = conn.password();
    return p;
}

QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    // Doubled before the outer quotes are added, which must stay single.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace db
