#include "platform/db/query.h"

#include "platform/db/result.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <libpq-fe.h>
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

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

// The statement with each "?" outside quotes numbered as a parameter ($1, $2, ...).
QByteArray numberedParameters(const QString &sql)
{
    QString numbered;
    numbered.reserve(sql.size() + 16);
    QChar closingQuote;
    int count = 0;
    for (const QChar ch : sql) {
        if (!closingQuote.isNull()) {
            if (ch == closingQuote)
                closingQuote = QChar();
            numbered += ch;
        } else if (ch == QLatin1Char('?')) {
            numbered += QLatin1Char('$') + QString::number(++count);
        } else {
            if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`'))
                closingQuote = ch;
            numbered += ch;
        }
    }
    return numbered.toUtf8();
}

bool isNullValue(const QVariant &value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    default:
        return false;
    }
}

constexpr Oid TimestamptzOid = 1184;

// One bound value in the text form the server reads. A point in time goes as UTC with its type
// given, so that the server turns it into the session's time zone where a column wants local time.
struct Parameter {
    QByteArray text;
    Oid type = 0;
    bool null = false;
};

// Texts as an array literal, a null text as NULL: {"a","b\"c",NULL}.
QByteArray arrayLiteral(const QStringList &texts)
{
    QByteArray literal = "{";
    for (const QString &text : texts) {
        if (literal.size() > 1)
            literal += ',';
        if (text.isNull()) {
            literal += "NULL";
            continue;
        }
        QByteArray element = text.toUtf8();
        element.replace('\\', "\\\\").replace('"', "\\\"");
        literal += '"' + element + '"';
    }
    return literal + '}';
}

Parameter parameter(const QVariant &value)
{
    Parameter p;
    if (isNullValue(value)) {
        p.null = true;
        return p;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        p.text = value.toBool() ? "true" : "false";
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (qIsNaN(d))
            p.text = "NaN";
        else if (qIsInf(d))
            p.text = d > 0 ? "Infinity" : "-Infinity";
        else
            p.text = value.toString().toLatin1();
        break;
    }
    case QMetaType::QDate:
        p.text = value.toDate().toString(Qt::ISODate).toLatin1();
        break;
    case QMetaType::QTime:
        p.text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QDateTime:
        p.text = value.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzzZ")).toLatin1();
        p.type = TimestamptzOid;
        break;
    case QMetaType::QByteArray:
        p.text = "\\x" + value.toByteArray().toHex();
        break;
    case QMetaType::QStringList:
        p.text = arrayLiteral(value.toStringList());
        break;
    default:
        p.text = value.toString().toUtf8();
        break;
    }
    return p;
}

// The driver's error of a statement that failed on pg, in the driver's own form.
QSqlError statementError(PGconn *pg, const PGresult *result)
{
    QString message = QString::fromUtf8(PQerrorMessage(pg));
    QString state;
    if (result) {
        state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        message += QLatin1Char('(') + state + QLatin1Char(')');
    }
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError, state);
}

// The statement as libpq takes it: its text, and its values bound to numbered parameters.
class Bound {
public:
    Bound(const QString &sql, const QVariantList &values)
        : m_sql(values.isEmpty() ? sql.toUtf8() : numberedParameters(sql))
    {
        m_params.reserve(values.size());
        for (const QVariant &value : values)
            m_params.push_back(parameter(value));
        for (const Parameter &p : m_params) {
            m_types.push_back(p.type);
            m_texts.push_back(p.null ? nullptr : p.text.constData());
        }
    }

    PGresult *exec(PGconn *pg) const
    {
        return m_params.empty() ? PQexec(pg, m_sql.constData())
                                : PQexecParams(pg, m_sql.constData(), count(), m_types.data(), m_texts.data(), nullptr, nullptr, 0);
    }

    bool send(PGconn *pg) const
    {
        return PQsendQueryParams(pg, m_sql.constData(), count(), m_types.data(), m_texts.data(), nullptr, nullptr, 0) == 1;
    }

    PGresult *prepare(PGconn *pg, const QByteArray &name) const
    {
        return PQprepare(pg, name.constData(), m_sql.constData(), count(), m_types.data());
    }

    PGresult *execPrepared(PGconn *pg, const QByteArray &name) const
    {
        return PQexecPrepared(pg, name.constData(), count(), m_texts.data(), nullptr, nullptr, 0);
    }

    const std::vector<Oid> &types() const { return m_types; }

private:
    int count() const { return int(m_params.size()); }

    QByteArray m_sql;
    std::vector<Parameter> m_params;
    std::vector<Oid> m_types;
    std::vector<const char *> m_texts;
};

// The connection's libpq handle ready for a statement; null when the connection is closed.
PGconn *readyConnection(const QSqlDatabase &conn)
{
    PGconn *pg = conn.isOpen() ? pgConnection(conn) : nullptr;
    // Rows a driver query left unread would make libpq refuse the statement.
    if (pg) {
        while (PGresult *left = PQgetResult(pg))
            PQclear(left);
    }
    return pg;
}

bool succeeded(const PGresult *result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
}

// The rows of a statement that ran on pg, or null with its error.
QSqlResult *taken(const QSqlDatabase &conn, PGconn *pg, PGresult *result, const QString &sql, QSqlError &error)
{
    if (!succeeded(result)) {
        error = statementError(pg, result);
        PQclear(result);
        return nullptr;
    }
    return new Result(conn.driver(), result, sql, conn.numericalPrecisionPolicy());
}

// Runs the statement on the connection's own libpq handle in one round trip, the values bound
// as parameters; without values the text goes as it stands (it may hold several statements).
// Any error is left in error, and then the result is null.
QSqlResult *run(const QSqlDatabase &conn, const QString &sql, const QVariantList &values, QSqlError &error)
{
    PGconn *pg = readyConnection(conn);
    if (!pg) {
        error = QSqlError();
        return nullptr;
    }
    return taken(conn, pg, Bound(sql, values).exec(pg), sql, error);
}

// Runs a statement whose rows nobody reads; false when it failed.
bool runOnly(const QSqlDatabase &conn, const QString &sql, const QVariantList &values, QSqlError &error)
{
    return std::unique_ptr<QSqlResult>(run(conn, sql, values, error)) != nullptr;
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
    QSqlError error;
    QSqlResult *result = run(conn, sql, values, error);
    if (!result)
        throw SqlError(sql, error, conn);
    return QSqlQuery(result);
}

QSqlQuery execInOrder(const QSqlDatabase &conn, const std::vector<Statement> &statements)
{
    const QString &lastSql = statements.back().sql;
    PGconn *pg = readyConnection(conn);
    if (!pg)
        throw SqlError(lastSql, QSqlError(), conn);
    std::vector<Bound> bound;
    bound.reserve(statements.size());
    for (const Statement &statement : statements)
        bound.emplace_back(statement.sql, statement.values);
    if (PQenterPipelineMode(pg) != 1)
        throw SqlError(lastSql, statementError(pg, nullptr), conn);
    QSqlError error;
    QString failed;
    size_t sent = 0;
    while (sent < bound.size() && bound[sent].send(pg))
        ++sent;
    if (sent < bound.size()) {
        error = statementError(pg, nullptr);
        failed = statements[sent].sql;
    }
    // Each statement's result comes followed by a null, those after a failure as aborted, and then
    // the sync. Every one is taken, also after a failure, so that the connection is free again.
    PGresult *last = nullptr;
    if (PQpipelineSync(pg) == 1) {
        size_t index = 0;
        for (;;) {
            PGresult *result = PQgetResult(pg);
            if (!result) {
                if (index == sent)
                    break;
                ++index;
                continue;
            }
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_PIPELINE_SYNC) {
                PQclear(result);
                break;
            }
            if (failed.isEmpty() && status != PGRES_PIPELINE_ABORTED && !succeeded(result)) {
                error = statementError(pg, result);
                failed = statements[std::min(index, statements.size() - 1)].sql;
            }
            if (failed.isEmpty() && index + 1 == bound.size()) {
                PQclear(last);
                last = result;
            } else {
                PQclear(result);
            }
        }
    } else if (failed.isEmpty()) {
        error = statementError(pg, nullptr);
        failed = lastSql;
    }
    if (PQexitPipelineMode(pg) != 1) {
        while (PGresult *left = PQgetResult(pg))
            PQclear(left);
        PQexitPipelineMode(pg);
    }
    if (!failed.isEmpty() || !last) {
        PQclear(last);
        throw SqlError(failed.isEmpty() ? lastSql : failed, failed.isEmpty() ? statementError(pg, nullptr) : error, conn);
    }
    return QSqlQuery(taken(conn, pg, last, lastSql, error));
}

QList<QSqlRecord> rows(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(conn, sql, values);
    // Each row's record is a copy of the fields with the row's values: asked of the query, the
    // fields would be built anew, names and all, for every row.
    const QSqlRecord fields = query.record();
    QList<QSqlRecord> result;
    if (query.size() > 0)
        result.reserve(query.size());
    while (query.next()) {
        QSqlRecord row = fields;
        for (int i = 0; i < fields.count(); ++i)
            row.setValue(i, query.value(i));
        result.append(row);
    }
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

Session session(const QSqlDatabase &conn)
{
    const PGconn *pg = conn.isOpen() ? pgConnection(conn) : nullptr;
    return pg ? Session{pg, PQbackendPID(pg)} : Session{};
}

Prepared::Prepared(const QSqlDatabase &conn, const QString &sql)
    : m_conn(conn)
    , m_sql(sql)
{
    static QAtomicInt counter;
    m_name = "dulvemo_" + QByteArray::number(counter.fetchAndAddRelaxed(1) + 1);
}

Prepared::~Prepared()
{
    release();
}

void Prepared::release() noexcept
{
    // Inside a failed transaction the server refuses this too: the statement then stays until the
    // session ends, under a name no other statement takes.
    if (m_session.handle && !connectionBroken(m_conn) && session(m_conn) == m_session)
        cleanupExec(m_conn, QStringLiteral("deallocate ") + QString::fromLatin1(m_name));
    m_session = {};
}

QSqlQuery Prepared::exec(const QVariantList &values)
{
    PGconn *pg = readyConnection(m_conn);
    if (!pg)
        throw SqlError(m_sql, QSqlError(), m_conn);
    const Bound bound(m_sql, values);
    QSqlError error;
    if (session(m_conn) != m_session || bound.types() != m_types) {
        release();
        PGresult *prepared = bound.prepare(pg, m_name);
        if (!succeeded(prepared)) {
            error = statementError(pg, prepared);
            PQclear(prepared);
            throw SqlError(m_sql, error, m_conn);
        }
        PQclear(prepared);
        m_session = session(m_conn);
        m_types = bound.types();
    }
    QSqlResult *result = taken(m_conn, pg, bound.execPrepared(pg, m_name), m_sql, error);
    if (!result)
        throw SqlError(m_sql, error, m_conn);
    return QSqlQuery(result);
}

QVariant Prepared::scalar(const QVariantList &values)
{
    QSqlQuery query = exec(values);
    return query.next() ? query.value(0) : QVariant();
}

namespace {

Versioned versionedOutcome(const QSqlDatabase &conn, const QSqlQuery &query, const QString &table, const QVariant &id)
{
    if (query.numRowsAffected() > 0)
        return Versioned::Written;
    return exists(conn, QStringLiteral("select 1 from %1 where id=?").arg(table), {id}) ? Versioned::Changed : Versioned::Deleted;
}

} // namespace

Versioned updateVersioned(const QSqlDatabase &conn, const QString &table, const QString &assignments, QVariantList values,
                          const QVariant &id, int seen, const QString &from, const QString &with)
{
    // With no assignments the write only raises the version.
    const QString sql = QStringLiteral("%4update %1 set %2buildno=%1.buildno+1 %3 where %1.id=? and %1.buildno=?")
                            .arg(table, assignments.isEmpty() ? QString() : assignments + QLatin1Char(','),
                                 from.isEmpty() ? QString() : QStringLiteral("from ") + from,
                                 with.isEmpty() ? QString() : QStringLiteral("with ") + with + QLatin1Char(' '));
    values << id << seen;
    return versionedOutcome(conn, exec(conn, sql, values), table, id);
}

Versioned deleteVersioned(const QSqlDatabase &conn, const QString &table, const QVariant &id, int seen)
{
    return versionedOutcome(conn, exec(conn, QStringLiteral("delete from %1 where id=? and buildno=?").arg(table), {id, seen}), table, id);
}

QSqlResult *streamRows(const QSqlDatabase &conn, const QString &sql, const QVariantList &values, bool whole,
                       const std::function<bool(pg_result *rows)> &rows)
{
    PGconn *pg = readyConnection(conn);
    if (!pg)
        throw SqlError(sql, QSqlError(), conn);
    if (!Bound(sql, values).send(pg) || (!whole && !PQsetSingleRowMode(pg)))
        throw SqlError(sql, statementError(pg, nullptr), conn);
    // Every result is taken, even after a failure, so that the connection is free again.
    PGresult *last = nullptr;
    PGresult *failure = nullptr;
    std::exception_ptr thrown;
    // True when rows kept the result.
    const auto handOver = [&](PGresult *result) {
        if (failure || thrown)
            return false;
        try {
            return rows(result);
        } catch (...) {
            thrown = std::current_exception();
            return false;
        }
    };
    while (PGresult *result = PQgetResult(pg)) {
        switch (PQresultStatus(result)) {
        case PGRES_SINGLE_TUPLE:
            if (!handOver(result))
                PQclear(result);
            break;
        case PGRES_TUPLES_OK:
        case PGRES_COMMAND_OK:
            if (whole && PQntuples(result) > 0) {
                PGresult *columns = PQcopyResult(result, PG_COPYRES_ATTRS);
                if (!handOver(result))
                    PQclear(result);
                result = columns;
            }
            PQclear(last);
            last = result;
            break;
        default:
            if (failure)
                PQclear(result);
            else
                failure = result;
        }
    }
    if (failure || !last) {
        const QSqlError error = statementError(pg, failure);
        PQclear(failure);
        PQclear(last);
        throw SqlError(sql, error, conn);
    }
    if (thrown) {
        PQclear(last);
        std::rethrow_exception(thrown);
    }
    return new Result(conn.driver(), last, sql, conn.numericalPrecisionPolicy());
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
    // Inside a transaction an error would abort all of it: the step gets a savepoint of its own.
    const bool savepoint = inTransaction(conn);
    QSqlError error;
    if (savepoint && !runOnly(conn, QStringLiteral("savepoint dulvemo_tryexec"), {}, error)) {
        throwIfLost(conn, QStringLiteral("savepoint"));
        return false;
    }
    const bool ok = runOnly(conn, sql, values, error);
    if (!ok) {
        // Only the statement's own failure is allowed: a lost connection is the application's.
        const SqlError failure(sql, error, conn);
        if (failure.connectionLost())
            throw failure;
    }
    if (savepoint)
        runOnly(conn, ok ? QStringLiteral("release savepoint dulvemo_tryexec") : QStringLiteral("rollback to savepoint dulvemo_tryexec"), {}, error);
    return ok;
}

bool cleanupExec(const QSqlDatabase &conn, const QString &sql, const QVariantList &values) noexcept
{
    try {
        if (connectionBroken(conn))
            return false;
        QSqlError error;
        return runOnly(conn, sql, values, error);
    } catch (...) {
        return false;
    }
}

} // namespace db
