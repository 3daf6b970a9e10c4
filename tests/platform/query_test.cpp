#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/fixture/testserver.h"

#include <QSqlDatabase>
#include <QSqlRecord>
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

// Rows read whole let the caller write between them; a query still being read loses the rest of
// its rows to a statement run on its connection, and the test run fails the test it happens in.
TEST_F(Query, RowsAreReadBeforeTheCallerWrites)
{
    db::exec(conn, QStringLiteral("insert into t values (1), (2), (3)"));
    for (const QSqlRecord &sor : db::rows(conn, QStringLiteral("select v from t where v>? order by v"), {0}))
        db::exec(conn, QStringLiteral("insert into t values (?)"), {sor.value(0).toInt() * 10});
    EXPECT_EQ(ertekek(), QStringLiteral("1,2,3,10,20,30"));

    int olvasott = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            QSqlQuery q = db::exec(conn, QStringLiteral("select v from t order by v"));
            while (q.next()) {
                ++olvasott;
                db::exec(conn, QStringLiteral("select 1"));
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
    };
    for (const auto &utasitas : utasitasok) {
        const db::SqlError error = hibaja(utasitas);
        EXPECT_TRUE(error.connectionLost()) << error.what();
        EXPECT_FALSE(error.message().isEmpty());
        EXPECT_FALSE(error.message().contains(QLatin1String("password"))) << error.message().toStdString();
        EXPECT_EQ(QString::fromUtf8(error.what()).contains(QLatin1String("password")), false) << error.what();
    }
}
