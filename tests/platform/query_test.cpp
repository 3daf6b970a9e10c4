#include "platform/db/columnmodel.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/result.h"
#include "tests/fixture/testserver.h"

#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <ctime>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// A fresh database with a table t of whole numbers, on a connection of its own.
class Query : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_database = TestServer::instance().freshDatabase();
        ASSERT_TRUE(db::open(Nev, TestServer::instance().params(m_database)).ok);
        conn = QSqlDatabase::database(Nev, false);
        db::exec(conn, QStringLiteral("create table t (v int primary key)"));
    }

    void TearDown() override
    {
        conn = QSqlDatabase();
        db::close(Nev);
        QSqlDatabase::removeDatabase(Nev);
        TestServer::instance().dropDatabase(m_database);
    }

    QString ertekek() const { return db::scalar(conn, QStringLiteral("select string_agg(v::text, ',' order by v) from t")).toString(); }

    static inline const QString Nev = QStringLiteral("QueryTest");
    QSqlDatabase conn;
    QString m_database;
};

// A step whose failure is allowed does not take its caller's transaction with it.
TEST_F(Query, TryExecInsideATransactionLeavesTheRestOfIt)
{
    EXPECT_FALSE(db::inTransaction(conn));
    EXPECT_FALSE(db::tryExec(conn, QStringLiteral("insert into t values (?), (?)"), {1, 1}));
    EXPECT_TRUE(db::tryExec(conn, QStringLiteral("insert into t values (?)"), {1}));

    ASSERT_TRUE(conn.transaction());
    EXPECT_TRUE(db::inTransaction(conn));
    EXPECT_TRUE(db::tryExec(conn, QStringLiteral("insert into t values (?)"), {2}));
    EXPECT_FALSE(db::tryExec(conn, QStringLiteral("insert into t values (?)"), {1}));
    EXPECT_FALSE(db::tryExec(conn, QStringLiteral("select * from nincs_ilyen")));
    db::exec(conn, QStringLiteral("insert into t values (?)"), {3});
    ASSERT_TRUE(conn.commit());
    EXPECT_FALSE(db::inTransaction(conn));
    EXPECT_EQ(ertekek(), QStringLiteral("1,2,3"));
}

// A write under a version seen goes through once; after it the old version is refused as changed,
// a vanished row as deleted, and a write with nothing to assign still raises the version.
TEST_F(Query, VersionedWritesTellChangedFromDeleted)
{
    db::exec(conn, QStringLiteral("create table v (id int primary key, nev text, buildno int)"));
    db::exec(conn, QStringLiteral("insert into v values (1, 'a', 0), (2, 'b', 5)"));
    const auto sor = [this](int id) {
        return db::scalar(conn, QStringLiteral("select nev || ':' || buildno from v where id=?"), {id}).toString();
    };
    EXPECT_EQ(db::updateVersioned(conn, QStringLiteral("v"), QStringLiteral("nev=?"), {QStringLiteral("x")}, 1, 0), db::Versioned::Written);
    EXPECT_EQ(sor(1), QStringLiteral("x:1"));
    EXPECT_EQ(db::updateVersioned(conn, QStringLiteral("v"), QStringLiteral("nev=?"), {QStringLiteral("y")}, 1, 0), db::Versioned::Changed);
    EXPECT_EQ(sor(1), QStringLiteral("x:1"));
    EXPECT_EQ(db::updateVersioned(conn, QStringLiteral("v"), QString(), {}, 1, 1), db::Versioned::Written);
    EXPECT_EQ(sor(1), QStringLiteral("x:2"));
    EXPECT_EQ(db::updateVersioned(conn, QStringLiteral("v"), QStringLiteral("nev=?"), {QStringLiteral("z")}, 3, 0), db::Versioned::Deleted);

    db::exec(conn, QStringLiteral("create temp table forras (id int, nev text)"));
    db::exec(conn, QStringLiteral("insert into forras values (7, 'masik'), (8, 'forras')"));
    EXPECT_EQ(db::updateVersioned(conn, QStringLiteral("v"), QStringLiteral("nev=f.nev"), {8}, 2, 5,
                                  QStringLiteral("(select * from forras where id=?) f")),
              db::Versioned::Written);
    EXPECT_EQ(sor(2), QStringLiteral("forras:6"));
    // A source written in the same statement: the values of with bind first.
    EXPECT_EQ(db::updateVersioned(conn, QStringLiteral("v"), QStringLiteral("nev=f.nev || ?"), {QStringLiteral("uj"), 7, QStringLiteral("!")}, 2, 6,
                                  QStringLiteral("f"), QStringLiteral("f as (update forras set nev=? where id=? returning nev)")),
              db::Versioned::Written);
    EXPECT_EQ(sor(2), QStringLiteral("uj!:7"));
    EXPECT_EQ(db::scalar(conn, QStringLiteral("select nev from forras where id=7")).toString(), QStringLiteral("uj"));

    EXPECT_EQ(db::deleteVersioned(conn, QStringLiteral("v"), 2, 6), db::Versioned::Changed);
    EXPECT_EQ(db::deleteVersioned(conn, QStringLiteral("v"), 2, 7), db::Versioned::Written);
    EXPECT_EQ(db::deleteVersioned(conn, QStringLiteral("v"), 2, 7), db::Versioned::Deleted);
}

// Work that turns its own writes down leaves nothing behind; a failed statement neither.
TEST_F(Query, TransactionIfCommitsOnlyWhatItsWorkAccepts)
{
    const auto beszuras = [this](int v, bool elfogad) {
        return db::transactionIf(conn, [&] {
            db::exec(conn, QStringLiteral("insert into t values (?)"), {v});
            return elfogad;
        });
    };
    EXPECT_FALSE(beszuras(1, false));
    EXPECT_TRUE(beszuras(2, true));
    EXPECT_FALSE(beszuras(2, true));
    EXPECT_FALSE(db::inTransaction(conn));
    EXPECT_EQ(ertekek(), QStringLiteral("2"));
}

// Rows read whole let the caller write between them; a query the driver still reads row by row
// loses the rest of its rows to a statement run on its connection, and the test run fails the
// test it happens in.
TEST_F(Query, RowsAreReadBeforeTheCallerWrites)
{
    db::exec(conn, QStringLiteral("insert into t values (1), (2), (3)"));
    for (const QSqlRecord &sor : db::rows(conn, QStringLiteral("select v from t where v>? order by v"), {0}))
        db::exec(conn, QStringLiteral("insert into t values (?)"), {sor.value(0).toInt() * 10});
    EXPECT_EQ(ertekek(), QStringLiteral("1,2,3,10,20,30"));

    int olvasott = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            QSqlQuery q(conn);
            q.setForwardOnly(true);
            q.exec(QStringLiteral("select v from t order by v"));
            while (q.next()) {
                ++olvasott;
                QSqlQuery(conn).exec(QStringLiteral("select 1"));
            }
        },
        "Query results lost");
    EXPECT_EQ(olvasott, 1);
}

namespace {

// The error that the statement throws; an empty SqlError when it runs.
db::SqlError hibaja(const std::function<void()> &utasitas)
{
    try {
        utasitas();
    } catch (const db::SqlError &error) {
        return error;
    }
    return db::SqlError(QString(), QSqlError());
}

} // namespace

// After the server ended a connection, the driver closes it and reports the later statements with
// an empty error: every one of them, a transaction's begin included, still tells a lost connection
// with a message to show.
TEST_F(Query, LostConnectionIsToldByEveryLaterStatement)
{
    const db::SqlError rendes = hibaja([&] { db::exec(conn, QStringLiteral("select * from nincs_ilyen")); });
    EXPECT_FALSE(rendes.connectionLost());
    EXPECT_FALSE(db::SqlError(QString(), QSqlError()).message().isEmpty());

    TestServer::instance().terminateConnections(m_database);
    const std::function<void()> utasitasok[] = {
        [&] { db::exec(conn, QStringLiteral("select 1")); },
        [&] { db::scalar(conn, QStringLiteral("select ?"), {1}); },
        [&] { db::transaction(conn, [&] { db::exec(conn, QStringLiteral("select 1")); }); },
        [&] { db::execInOrder(conn, {{QStringLiteral("select 1"), {}}, {QStringLiteral("select ?"), {1}}}); },
    };
    for (const auto &utasitas : utasitasok) {
        const db::SqlError error = hibaja(utasitas);
        EXPECT_TRUE(error.connectionLost()) << error.what();
        EXPECT_FALSE(error.message().isEmpty());
    }
}

// A connection that once failed to open keeps that failure as its driver's last error: a lost
// connection later is told with its own text, not with the old refusal.
TEST_F(Query, LostConnectionIsToldWithItsOwnText)
{
    db::ConnectParams rossz = TestServer::instance().params(m_database);
    rossz.password = QStringLiteral("nem ez a jelszó");
    const db::OpenResult elutasitva = db::open(Nev, rossz);
    ASSERT_FALSE(elutasitva.ok);
    ASSERT_TRUE(db::open(Nev, TestServer::instance().params(m_database)).ok);

    TestServer::instance().terminateConnections(m_database);
    const std::function<void()> utasitasok[] = {
        [&] { db::exec(conn, QStringLiteral("select 1")); },
        [&] { db::exec(conn, QStringLiteral("select 1")); },
        [&] { db::transaction(conn, [&] { db::exec(conn, QStringLiteral("select 1")); }); },
        [&] { db::execInOrder(conn, {{QStringLiteral("select 1"), {}}, {QStringLiteral("select ?"), {1}}}); },
    };
    for (const auto &utasitas : utasitasok) {
        const db::SqlError error = hibaja(utasitas);
        EXPECT_TRUE(error.connectionLost()) << error.what();
        EXPECT_FALSE(error.message().isEmpty());
        EXPECT_FALSE(error.message().contains(QLatin1String("password"))) << error.message().toStdString();
        EXPECT_EQ(QString::fromUtf8(error.what()).contains(QLatin1String("password")), false) << error.what();
    }
}

namespace {

// The driver's own run of a statement with values, as the application ran them before.
QSqlQuery driverQuery(const QSqlDatabase &conn, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(conn);
    query.setForwardOnly(true);
    EXPECT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
    for (const QVariant &v : values)
        query.addBindValue(v);
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    return query;
}

QString leiras(const QVariant &v)
{
    QString text = QString::fromLatin1(v.metaType().name()) + (v.isNull() ? QStringLiteral(" null ") : QStringLiteral(" "));
    if (v.typeId() == QMetaType::QDateTime)
        return text + v.toDateTime().toString(Qt::ISODateWithMs) + QString::number(int(v.toDateTime().timeSpec()));
    if (v.typeId() == QMetaType::QByteArray)
        return text + QString::fromLatin1(v.toByteArray().toHex());
    return text + v.toString();
}

} // namespace

// Every value, its type and its NULL come back as the driver's own prepared statement gives them,
// the bound values read by the server as the driver's literals were.
TEST_F(Query, ValuesComeBackAsTheDriverReadsThem)
{
    const QDateTime pillanat(QDate(2024, 3, 31), QTime(1, 30, 15, 250));
    db::exec(conn, QStringLiteral("create table ido (t timestamp, tz timestamptz, d date)"));
    db::exec(conn, QStringLiteral("insert into ido values (?, ?, ?)"), {pillanat, pillanat, pillanat.date()});
    const struct {
        QString sql;
        QVariantList values;
    } esetek[] = {
        {QStringLiteral("select ?::int as a, ?::bigint, ?::bigint, ?::smallint, ?::numeric(12,4), ?::float8, ?::real, ?::bool, ?::bool"),
         {5, qlonglong(-7), qlonglong(7), 3, 2.5, 1e20, 0.25, true, false}},
        {QStringLiteral("select ?::date, ?::time, ?::timestamp, ?::timestamptz, ?::bytea, ?::text, ?::varchar(5), ?::text"),
         {QDate(2023, 12, 31), QTime(23, 59, 58, 7), pillanat, pillanat, QByteArray("\0\1'\\x", 5), QStringLiteral("árvíztűrő 'ő' \\ ?"),
          QStringLiteral("abc"), QString()}},
        {QStringLiteral("select null::int, null::bigint, null::numeric, null::date, null::time, null::timestamp, null::text, null::bool, null::bytea"), {}},
        {QStringLiteral("select 'NaN'::numeric, 'Infinity'::float8, 12345678901234.5678::numeric, -0.5::numeric(5,2), 3000000000::bigint"), {}},
        {QStringLiteral("select ? || 'x', coalesce(?, 0) + 1, '?' || ?, ?::date is null"), {5, QVariant(), 1, QDate()}},
        {QStringLiteral("select t, tz, d, t = ?, tz = ?, d = ? from ido"), {pillanat, pillanat, pillanat.date()}},
    };
    for (const auto &eset : esetek) {
        QSqlQuery driver = driverQuery(conn, eset.sql, eset.values);
        QSqlQuery sajat = db::exec(conn, eset.sql, eset.values);
        ASSERT_TRUE(driver.next());
        ASSERT_TRUE(sajat.next()) << eset.sql.toStdString();
        ASSERT_EQ(sajat.record().count(), driver.record().count());
        for (int i = 0; i < driver.record().count(); ++i) {
            EXPECT_EQ(leiras(sajat.value(i)), leiras(driver.value(i))) << eset.sql.toStdString() << " column " << i;
            EXPECT_EQ(sajat.isNull(i), driver.isNull(i)) << eset.sql.toStdString() << " column " << i;
            EXPECT_EQ(sajat.record().fieldName(i), driver.record().fieldName(i));
        }
        EXPECT_FALSE(sajat.next());
    }
}

// The server's message of a failed statement comes back with its state, the rows a write touched
// are counted, and a row can be read again.
TEST_F(Query, ErrorsCountsAndRowsOfAStatement)
{
    db::exec(conn, QStringLiteral("insert into t values (?)"), {1});
    try {
        db::exec(conn, QStringLiteral("insert into t values (?)"), {1});
        ADD_FAILURE() << "a duplicate key went in";
    } catch (const db::SqlError &error) {
        EXPECT_EQ(error.error().nativeErrorCode(), QStringLiteral("23505"));
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("ERROR:  duplicate key value violates unique constraint \"t_pkey\"")))
            << error.message().toStdString();
        EXPECT_FALSE(error.connectionLost());
    }
    EXPECT_EQ(db::exec(conn, QStringLiteral("insert into t select g from generate_series(?::int, ?) g"), {2, 4}).numRowsAffected(), 3);
    QSqlQuery sorok = db::exec(conn, QStringLiteral("select v from t where v > ? order by v"), {1});
    EXPECT_EQ(sorok.size(), 3);
    ASSERT_TRUE(sorok.last());
    EXPECT_EQ(sorok.value(QStringLiteral("v")).toInt(), 4);
    ASSERT_TRUE(sorok.first());
    EXPECT_EQ(sorok.value(0).toInt(), 2);
}

// Statements sent together run in order, each seeing what those before it did; the rows are the
// last one's. A failure names its statement and, outside a transaction, undoes the ones before it;
// inside one, a lock the first took is the transaction's.
TEST_F(Query, StatementsInOrder)
{
    const QString beszuras = QStringLiteral("insert into t values (?)");
    QSqlQuery utolso = db::execInOrder(conn, {{beszuras, {1}}, {QStringLiteral("insert into t values (?), (?)"), {2, 3}},
                                              {QStringLiteral("select string_agg(v::text, ',' order by v), ? from t"), {QStringLiteral("x")}}});
    ASSERT_TRUE(utolso.next());
    EXPECT_EQ(utolso.value(0).toString() + utolso.value(1).toString(), QStringLiteral("1,2,3x"));

    const QString kettozott = QStringLiteral("insert into t values (?) returning v");
    try {
        db::execInOrder(conn, {{beszuras, {4}}, {kettozott, {1}}, {beszuras, {5}}});
        ADD_FAILURE() << "a duplicate key went in";
    } catch (const db::SqlError &error) {
        EXPECT_EQ(error.statement(), kettozott);
        EXPECT_EQ(error.error().nativeErrorCode(), QStringLiteral("23505"));
        EXPECT_FALSE(error.connectionLost());
    }
    EXPECT_EQ(ertekek(), QStringLiteral("1,2,3"));

    const QString zarak = QStringLiteral("select count(*) from pg_locks where locktype='advisory' and pid=pg_backend_pid() and objid=?");
    EXPECT_TRUE(db::transaction(conn, [&] {
        EXPECT_EQ(db::execInOrder(conn, {{QStringLiteral("select pg_advisory_xact_lock(?, ?)"), {7, 2024}}, {zarak, {2024}}}).size(), 1);
        EXPECT_EQ(db::scalar(conn, zarak, {2024}).toInt(), 1);
    }));
    EXPECT_EQ(db::scalar(conn, zarak, {2024}).toInt(), 0);
    EXPECT_FALSE(db::transaction(conn, [&] { db::execInOrder(conn, {{beszuras, {6}}, {kettozott, {1}}}); }));
    EXPECT_EQ(ertekek(), QStringLiteral("1,2,3"));
}

// Statements run while another's rows are read on the same connection leave those rows whole.
TEST_F(Query, StatementsRunWhileRowsAreRead)
{
    db::exec(conn, QStringLiteral("insert into t select g from generate_series(1, 5) g"));
    QSqlQuery sorok = db::exec(conn, QStringLiteral("select v from t order by v"));
    QStringList olvasott;
    while (sorok.next()) {
        olvasott << sorok.value(0).toString();
        db::exec(conn, QStringLiteral("update t set v = v + 10 where v = ?"), {sorok.value(0)});
    }
    EXPECT_EQ(olvasott.join(QLatin1Char(',')).toStdString(), "1,2,3,4,5");
    EXPECT_EQ(ertekek().toStdString(), "11,12,13,14,15");
}

namespace {

// The model holds every row, value, type and NULL that db::exec reads from the same statement.
void modellOlvasataEgyezik(const QSqlDatabase &conn, const QString &sql, const QVariantList &values, bool egyben)
{
    db::ColumnModel modell;
    modell.load(conn, sql, values, egyben);
    QSqlQuery sorok = db::exec(conn, sql, values);
    ASSERT_EQ(modell.rowCount(), sorok.size());
    ASSERT_EQ(modell.record().count(), sorok.record().count());
    for (int sor = 0; sorok.next(); ++sor) {
        for (int oszlop = 0; oszlop < sorok.record().count(); ++oszlop) {
            const QVariant ertek = modell.data(modell.index(sor, oszlop), Qt::EditRole);
            EXPECT_EQ(leiras(ertek).toStdString(), leiras(sorok.value(oszlop)).toStdString())
                << "row " << sor << " column " << sorok.record().fieldName(oszlop).toStdString();
            // The typed readers for totals give the same as the value.
            const double szam = modell.number(sor, oszlop);
            EXPECT_TRUE(szam == ertek.toDouble() || (std::isnan(szam) && std::isnan(ertek.toDouble()))) << "row " << sor << " column " << oszlop;
            if (modell.record().field(oszlop).metaType().id() == QMetaType::QString)
                EXPECT_EQ(QString::fromUtf8(modell.text(sor, oszlop)), ertek.toString());
            else
                EXPECT_TRUE(modell.text(sor, oszlop).isNull());
        }
        EXPECT_EQ(modell.record(sor).value(0), sorok.value(0));
    }
}

// The process's local time zone for a while.
class HelyiZona {
public:
    explicit HelyiZona(const QByteArray &zona)
        : m_elozo(qgetenv("TZ"))
        , m_volt(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zona);
        tzset();
    }
    ~HelyiZona()
    {
        if (m_volt)
            qputenv("TZ", m_elozo);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_elozo;
    bool m_volt;
};

} // namespace

// A model that keeps each column typed gives back every value, type and NULL of the statement,
// whether its rows come one by one or in one answer.
TEST_F(Query, ColumnModelHoldsTheStatementsValues)
{
    const QString sql = QStringLiteral(
        "select g as id, g::bigint - 2 as nagy, (g * 1.25)::numeric(10,2) as ar, g::float8 / 3 as tort, g % 2 = 0 as paros, "
        "date '2024-01-01' + g as nap, timestamp '2024-03-31 01:00' + g * interval '1 hour' as pillanat, time '10:00' + g * interval '1 minute' as ido, "
        "case when g % 3 = 0 then null else 'sor ' || g || ' ő' end as szoveg, case when g = 2 then '' end as ures, "
        "decode(lpad(g::text, 4, '0'), 'hex') as bajtok "
        "from generate_series(?::int, 5) g order by g");
    for (const bool egyben : {false, true}) {
        SCOPED_TRACE(egyben ? "in one answer" : "row by row");
        modellOlvasataEgyezik(conn, sql, {0}, egyben);
        db::ColumnModel modell;
        EXPECT_THROW(modell.load(conn, QStringLiteral("select * from nincs_ilyen where v = ?"), {1}, egyben), db::SqlError);
        EXPECT_EQ(modell.rowCount(), 0);
        modell.load(conn, QStringLiteral("select v from t where v < 0"), {}, egyben);
        EXPECT_EQ(modell.rowCount(), 0);
        EXPECT_EQ(modell.record().fieldName(0), QStringLiteral("v"));
        // The connection is free for the next statement.
        EXPECT_EQ(db::scalar(conn, QStringLiteral("select 1")).toInt(), 1);
    }
}

// Points in time, dates, times and numbers read into the model are those the driver reads, in
// their every written form: fractions of a second rounded (a half millisecond as the driver rounds
// it, also up into the next day), the hour that summer time skips or repeats, the server's zone
// offsets of whole hours, of minutes and of seconds, dates before Christ and past the year 9999,
// infinity, and numbers out of the ordinary.
TEST_F(Query, ColumnModelReadsTimesAndNumbersAsTheDriver)
{
    db::exec(conn, QStringLiteral("create table ertekek (id int, t timestamp, tz timestamptz, d date, ido time, szam numeric, lebego float8)"));
    db::exec(conn, QStringLiteral(
        "insert into ertekek values "
        "(1, '2024-03-31 01:00', '2024-03-31 01:00+00', '2024-02-29', '13:02:03', 1234.5678, 0.1), "
        "(2, '2024-03-31 01:02:03.0005', '2024-03-31 01:02:03.0005+00', '0044-03-15 BC', '13:02:03.0005', -0.5, -0), "
        "(3, '2024-03-31 01:02:03.1235', '2024-03-31 01:02:03.123456+00', '9999-12-31', '13:02:03.123456', 12345678901234.5678, 1e-310), "
        "(4, '2024-12-31 23:59:59.9996', '2024-12-31 23:59:59.9996+00', '1900-01-01', '23:59:59.9996', 'NaN', 'Infinity'), "
        "(5, '2024-03-31 02:30', '2024-03-31 02:30+00', '2000-01-01', '24:00:00', 0.000000000001, '-Infinity'), "
        "(6, '2024-10-27 02:30', '2024-10-27 02:30+00', '1970-01-01', '00:00:00', 99999999999999999999, 'NaN'), "
        "(7, '0044-03-15 12:00 BC', '1890-06-01 12:00+00', '2024-01-01', '12:00:00.5', 0, 1e300), "
        "(8, '12024-01-01 00:00', '12024-01-01 00:00+00', '1582-10-04', '12:00', 1, 2.5), "
        "(9, 'infinity', '-infinity', 'infinity', null, null, null), "
        "(10, null, null, null, null, null, null), "
        "(11, '2024-03-31 01:02:03.5005', '2024-03-31 01:02:03.5005+00', '2024-03-31', '13:02:03.5005', 0.5005, 0.5005)"));
    const QString sql = QStringLiteral("select id, t, tz, d, ido, szam, lebego from ertekek order by id");
    for (const char *zona : {"UTC", "Europe/Budapest", "America/St_Johns"}) {
        SCOPED_TRACE(zona);
        const HelyiZona helyi(zona);
        // The server writes a zone's point in time in its session's zone, at times with minutes or seconds.
        for (const char *szerverZona : {"UTC", "Asia/Kathmandu", "Europe/Budapest"}) {
            SCOPED_TRACE(szerverZona);
            db::exec(conn, QStringLiteral("set time zone '%1'").arg(QLatin1String(szerverZona)));
            for (const bool egyben : {false, true})
                modellOlvasataEgyezik(conn, sql, {}, egyben);
        }
    }
}

// Numbers read without the driver's help are the driver's to the last bit, at the edges of that
// reading: digits around 2^53, fractions of up to 22 decimals and beyond, whole numbers of nine and
// ten digits and bigints of 18 and 19, and a spread of fractions from a series; under each precision
// of numbers.
TEST_F(Query, ColumnModelReadsNumbersAtTheEdgesAsTheDriver)
{
    const QString sql = QStringLiteral(
        "select v.* from (values (9007199254740992::numeric, 123456789, 999999999999999999::bigint, 0.1::float8), "
        "(9007199254740993, -999999999, -999999999999999999, 9007199254740993), "
        "(-900719925474099.3, 1234567890, 1234567890123456789, -0.0), "
        "(1.0000000000000000000001, 2147483647, 9223372036854775807, 123.456), "
        "(0.0000000000000000000001, -2147483648, -9223372036854775808, 5e-324), "
        "(-0.0, 0, 0, 1), (12345678.9012345678, 7, -1, 0.3), (208.1918845191089988, 8, 8, 8), (386329.3451314425062, 9, 9, 9), "
        "(0.00000005471313452454535, 10, 10, 10)) v(szam, egesz, nagy, lebego) "
        "union all select (g * 7919 %% 1000003) / 10::numeric ^ (g %% 25), g, g * 1000000007::bigint, g / 7.0::float8 "
        "from generate_series(1, 300) g").replace(QStringLiteral("%%"), QStringLiteral("%"));
    for (const QSql::NumericalPrecisionPolicy pontossag : {QSql::LowPrecisionDouble, QSql::LowPrecisionInt64, QSql::HighPrecision}) {
        SCOPED_TRACE(pontossag);
        conn.setNumericalPrecisionPolicy(pontossag);
        for (const bool egyben : {false, true}) {
            SCOPED_TRACE(egyben ? "in one answer" : "row by row");
            modellOlvasataEgyezik(conn, sql, {}, egyben);
        }
    }
}

// The text reader gives what the driver's values convert to: whole and fractional numbers of either
// sign, those the driver reads itself (NaN, infinity, an exponent, a bigint out of int's range), NULLs
// and a kind's letter, under both precisions of numbers, every row handed over once and in order; a
// cell's own text is the driver's text, and empty for NULL. An answer without rows is not handed over.
TEST_F(Query, TextRowsReadCellsAsTheDriverConverts)
{
    const QString sql = QStringLiteral(
        "select * from (values (1, 5::bigint, 2.5::numeric, 0.1::float8, 'B'::char(1)), (2, -7, -0.000123, -1e-5, 'Z'), "
        "(3, 3000000000, 12345678901234.5678, 1e300, 'ő'), (4, null, 'NaN', 'Infinity', ''), (5, -2147483648, 118.75, '-Infinity', null), "
        "(6, 0, -0.5, 'NaN', 'Kx'), (7, 42, null, null, ' ')) v(sor, egesz, szam, lebego, betu) order by sor");
    for (const QSql::NumericalPrecisionPolicy pontossag : {QSql::LowPrecisionDouble, QSql::HighPrecision}) {
        SCOPED_TRACE(pontossag);
        conn.setNumericalPrecisionPolicy(pontossag);
        QSqlQuery driver = db::exec(conn, sql);
        int sorok = 0;
        db::readRows(conn, sql, {}, [&](const db::TextRows &r) {
            sorok += r.size();
            const int egesz = r.column("egesz");
            EXPECT_EQ(r.column("nincs"), -1);
            for (int i = 0; i < r.size(); ++i) {
                ASSERT_TRUE(driver.next());
                SCOPED_TRACE(i + 1);
                EXPECT_EQ(r.integer(i, egesz), driver.value(1).toInt());
                EXPECT_EQ(r.integer(i, 0), driver.value(0).toInt());
                for (const int oszlop : {1, 2, 3}) {
                    const double vart = driver.value(oszlop).toDouble();
                    if (std::isnan(vart))
                        EXPECT_TRUE(std::isnan(r.real(i, oszlop)));
                    else
                        EXPECT_EQ(r.real(i, oszlop), vart) << oszlop;
                }
                const QString betu = driver.value(4).toString();
                EXPECT_EQ(r.firstChar(i, 4), betu.isEmpty() ? QChar() : betu.front());
                EXPECT_EQ(r.text(i, 4), betu.toUtf8());
                EXPECT_EQ(r.text(i, egesz), driver.value(1).isNull() ? QByteArray() : driver.value(1).toString().toUtf8());
            }
        });
        EXPECT_EQ(sorok, 7);
        EXPECT_FALSE(driver.next());
    }
    bool atadva = false;
    db::readRows(conn, QStringLiteral("select v from t where v > ?"), {0}, [&](const db::TextRows &) { atadva = true; });
    EXPECT_FALSE(atadva);
    EXPECT_THROW(db::readRows(conn, QStringLiteral("select * from nincs_ilyen"), {}, [](const db::TextRows &) {}), db::SqlError);
    EXPECT_EQ(db::scalar(conn, QStringLiteral("select 1")).toInt(), 1);
}
