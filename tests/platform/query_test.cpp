#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/fixture/testserver.h"

#include <QSqlDatabase>
#include <functional>
#include <gtest/gtest.h>

// A step whose failure is allowed does not take its caller's transaction with it.
TEST(Query, TryExecInsideATransactionLeavesTheRestOfIt)
{
    const QString name = QStringLiteral("QueryTest");
    TestServer &server = TestServer::instance();
    const QString database = server.freshDatabase();
    ASSERT_TRUE(db::open(name, server.params(database)).ok);
    {
        QSqlDatabase conn = QSqlDatabase::database(name, false);
        db::exec(conn, QStringLiteral("create table t (v int primary key)"));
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
        EXPECT_EQ(db::scalar(conn, QStringLiteral("select string_agg(v::text, ',' order by v) from t")).toString(), QStringLiteral("1,2,3"));
        db::close(name);
    }
    QSqlDatabase::removeDatabase(name);
    server.dropDatabase(database);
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
TEST(Query, LostConnectionIsToldByEveryLaterStatement)
{
    const QString name = QStringLiteral("QueryLost");
    TestServer &server = TestServer::instance();
    const QString database = server.freshDatabase();
    ASSERT_TRUE(db::open(name, server.params(database)).ok);
    {
        const QSqlDatabase conn = QSqlDatabase::database(name, false);
        const db::SqlError rendes = hibaja([&] { db::exec(conn, QStringLiteral("select * from nincs_ilyen")); });
        EXPECT_FALSE(rendes.connectionLost());
        EXPECT_FALSE(db::SqlError(QString(), QSqlError()).message().isEmpty());

        server.terminateConnections(database);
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
        db::close(name);
    }
    QSqlDatabase::removeDatabase(name);
    server.dropDatabase(database);
}
