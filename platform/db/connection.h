#pragma once

#include <QSqlDatabase>
#include <QString>

// Named PostgreSQL connections opened through the QPSQL driver's setters.
namespace db {

enum class FailureKind { None, Authentication, MissingDatabase, Unreachable, Other };

struct ConnectParams {
    QString host;              // host name, address, or the folder of a Unix socket
    int port = 5432;
    QString database;
    QString user;
    QString password;
    int connectTimeoutSeconds = 10;
};

struct OpenResult {
    bool ok = false;
    FailureKind kind = FailureKind::None;
    QString errorText;
};

// What answers at an address, found without logging in.
enum class Answer { Nothing, OtherProgram, PostgreSql };
// A PostgreSQL server answers whether or not it would let a login in; a TCP address where no
// PostgreSQL answers is told apart by whether anything accepts a connection there at all.
Answer whatAnswers(const ConnectParams &params);

// Closes the named connection (adding it on first use), sets its values and opens it.
// A failure is classified, so that callers can tell a refused password from a missing
// database or a server that does not answer.
OpenResult open(const QString &connectionName, const ConnectParams &params);

// The named connection, registered (not opened) on first use.
QSqlDatabase connection(const QString &connectionName);

// Closes the named connection if it exists; the connection stays registered.
void close(const QString &connectionName);

bool isOpen(const QString &connectionName);

// The connection's values as last set (empty when it was never opened).
ConnectParams paramsOf(const QString &connectionName);

// Quotes a name as an SQL identifier ("a""b").
QString quoteIdentifier(const QString &name);

} // namespace db
