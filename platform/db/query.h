#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

// One error path for every statement: a failed statement throws SqlError, which carries the
// statement and the driver's text to whoever handles it (in the end the application-wide handler).
namespace db {

class SqlError : public std::runtime_error {
public:
    SqlError(const QString &statement, const QSqlError &error);
    // The error of a statement run on conn: the state of the connection itself is noted, since a
    // connection that broke may report its statements' failures with an empty error.
    SqlError(const QString &statement, const QSqlError &error, const QSqlDatabase &conn);

    const QString &statement() const { return m_statement; }
    const QSqlError &error() const { return m_error; }
    // The text shown to the user: the server's message, never empty.
    QString message() const;
    // The connection itself was lost (the server ended it or died, or the network went down).
    bool connectionLost() const;

private:
    QString m_statement;
    QSqlError m_error;
    bool m_connectionBroken = false;
};

// True when conn can no longer run statements: it was closed by the driver, or libpq lost it.
bool connectionBroken(const QSqlDatabase &conn);

// Runs the statement in one round trip, the values bound in order to its positional "?"
// placeholders (a list of texts as an array, its null texts NULL); every row comes back at once, so the rows may be read in any order and other
// statements may run on the connection meanwhile. Without values the text may hold several
// statements.
QSqlQuery exec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values = {});

// A statement with its values, for the routines that send several at once.
struct Statement {
    QString sql;
    QVariantList values;
};

// Runs the statements one after another in one round trip, each bound as exec binds it. The server
// starts each one after the one before it has finished, with a snapshot of its own, so that it sees
// what that one waited for (a lock granted, and what was committed meanwhile). The rows are the last
// one's. A failed statement throws SqlError and those after it do not run; outside a transaction
// they all run as one.
QSqlQuery execInOrder(const QSqlDatabase &conn, const std::vector<Statement> &statements);

// The server session a connection runs in, known without a round trip: the connection's handle and
// its server process. A connection opened again is another session, and what lived in the old one
// (temporary tables, prepared statements) is gone. Empty while the connection is closed.
struct Session {
    const void *handle = nullptr;
    int backend = 0;
    bool operator==(const Session &) const = default;
};
Session session(const QSqlDatabase &conn);

// A statement a loop runs many times: parsed and planned by the server at its first run, then each
// run sends only its values, in one round trip. The values bind as exec binds them; a run whose value
// types differ from those it was prepared with (a point in time where a NULL stood) prepares it anew,
// as does a connection opened again. Released on the server when it goes.
class Prepared {
public:
    Prepared(const QSqlDatabase &conn, const QString &sql);
    ~Prepared();
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    QSqlQuery exec(const QVariantList &values = {});
    // The first column of the first row, or an invalid QVariant when no row came back.
    QVariant scalar(const QVariantList &values = {});

private:
    void release() noexcept;

    QSqlDatabase m_conn;
    QString m_sql;
    QByteArray m_name;
    // What the server holds: the session it was prepared in and the value types it was given.
    Session m_session;
    std::vector<unsigned int> m_types;
};

// Every row the statement returns, as records, for a loop that keeps or hands on whole rows.
QList<QSqlRecord> rows(const QSqlDatabase &conn, const QString &sql, const QVariantList &values = {});

// The first column of the first row, or an invalid QVariant when no row came back.
QVariant scalar(const QSqlDatabase &conn, const QString &sql, const QVariantList &values = {});

// True when the statement returns at least one row.
bool exists(const QSqlDatabase &conn, const QString &sql, const QVariantList &values = {});

// True while the connection is inside an open transaction block.
bool inTransaction(const QSqlDatabase &conn);

// A write over the version of one row (its BUILDNO) that was read before it: done, or refused since
// another session changed the row meanwhile, or deleted it.
enum class Versioned { Written, Changed, Deleted };

// "[with with] update table set assignments, buildno=buildno+1 [from from] where id=? and buildno=?":
// values bind the placeholders of with, of the assignments (none: only the version is raised) and of
// from, in order, and then the row's id and the version seen.
Versioned updateVersioned(const QSqlDatabase &conn, const QString &table, const QString &assignments, QVariantList values,
                          const QVariant &id, int seen, const QString &from = QString(), const QString &with = QString());
// "delete from table where id=? and buildno=?", told the same way.
Versioned deleteVersioned(const QSqlDatabase &conn, const QString &table, const QVariant &id, int seen);

// Runs work in one transaction on conn: committed when it returns, rolled back when it throws.
// False after a failed statement (SqlError); any other exception, and a lost connection, is passed
// on after the rollback.
bool transaction(const QSqlDatabase &conn, const std::function<void()> &work);

// The same for work that may decide against its own writes: committed only when it returns true,
// rolled back when it returns false. True only when committed.
bool transactionIf(const QSqlDatabase &conn, const std::function<bool()> &work);

// Runs a statement and reports success instead of throwing; for steps whose failure is allowed.
// A lost connection is no such failure: it throws SqlError, for the application to reconnect.
// Inside an open transaction it runs under a savepoint, so that its failure leaves the rest of the
// transaction usable.
bool tryExec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values = {});

// Runs a statement of a cleanup path (a destructor, the unwinding after an error) and reports
// success. It never throws, not even for a lost connection: nothing may leave a destructor, and
// the error being unwound is the one to report.
bool cleanupExec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values = {}) noexcept;

} // namespace db
