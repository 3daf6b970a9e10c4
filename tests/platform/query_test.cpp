#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/fixture/testserver.h"

#include <QSqlDatabase>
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
