/*
 * Covers reading and writing of settings, chiefly the key and value rows of the company's
 * beallitasok table. The set-up empties that table, so a test knows its exact contents and can
 * compare the value read, the stored rows and the recorded messages with one another. Three
 * outcomes are kept apart: a missing or unusable value yields the caller's default, a refused
 * write yields false and a warning, and a lost connection leaves as an exception.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "platform/db/query.h"
#include "tests/fixture/programtest.h"

#include <QSqlQuery>

// The registry stores of the workstation are covered in the platform tests; here the routines the
// program calls, and the company store in BEALLITASOK.
class Beallitasok : public ProgramTest {
protected:
    QString companyDatabase() override { return preparedCompanyDatabase(); }
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The prepared database may bring rows of its own, and the row counts and defaults below
        // would then be off.
        sql(QStringLiteral("delete from beallitasok"));
    }

    int rows(const QString &cim) const
    {
        return db::scalar(mainDb(), QStringLiteral("select count(*) from beallitasok where cim=?"), {cim}).toInt();
    }
};

TEST_F(Beallitasok, RegistryRoutinesShareSectionsWithOrWithoutTrailingBackslash)
{
    EXPECT_TRUE(RegIras(true, QStringLiteral("Beállítások\\"), QStringLiteral("Szűrés dátum intervallum"), QStringLiteral("30")));
    EXPECT_EQ(RegOlvas(true, QStringLiteral("Beállítások"), QStringLiteral("Szűrés dátum intervallum"), QStringLiteral("7")),
              QStringLiteral("30"));
    // The first argument picks the store: what was written with true is not seen with false, so
    // the default 7 comes back.
    EXPECT_EQ(RegOlvas(false, QStringLiteral("Beállítások"), QStringLiteral("Szűrés dátum intervallum"), QStringLiteral("7")),
              QStringLiteral("7"));
}

// Company settings read as whole numbers: the decimals, the first document id.
TEST_F(Beallitasok, UnusableWholeNumberGivesTheDefault)
{
    const QString cim = QStringLiteral("Mennyiség tizedes");
    EXPECT_EQ(BeallitasOlvasEgesz(cim, 2, 0, 6), 2);
    // The default is 2 and the range 0 to 6 with both ends allowed: 7 and -1 are numbers but lie
    // outside and give 2, while " 6 " is trimmed and accepted.
    const std::pair<const char *, int> esetek[] = {{"abc", 2}, {"", 2}, {"7", 2}, {"-1", 2}, {"0", 0}, {" 6 ", 6}, {"4", 4}};
    for (const auto &[tarolt, vart] : esetek) {
        BeallitasIras(cim, QString::fromUtf8(tarolt));
        EXPECT_EQ(BeallitasOlvasEgesz(cim, 2, 0, 6), vart) << tarolt;
    }
    sql(QStringLiteral("update beallitasok set ertek=null"));
    EXPECT_EQ(BeallitasOlvasEgesz(cim, 2, 0, 6), 2);
}

TEST_F(Beallitasok, WriteAppendsOneRowThenUpdatesIt)
{
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("CEG_CIM"), QStringLiteral("nincs")), QStringLiteral("nincs"));
    EXPECT_TRUE(BeallitasIras(QStringLiteral("CEG_CIM"), QStringLiteral("Fő utca 1.")));
    EXPECT_EQ(rows(QStringLiteral("CEG_CIM")), 1);
    EXPECT_TRUE(BeallitasIras(QStringLiteral("CEG_CIM"), QStringLiteral("Kossuth tér 2.")));
    EXPECT_EQ(rows(QStringLiteral("CEG_CIM")), 1);
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("CEG_CIM"), QString()), QStringLiteral("Kossuth tér 2."));
    // Keys ignore letter case but not accents, as the column's collation does.
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("ceg_cim"), QString()), QStringLiteral("Kossuth tér 2."));
    EXPECT_TRUE(BeallitasIras(QStringLiteral("Ceg_Cim"), QStringLiteral("Petőfi u. 3.")));
    // Ceg_Cim updated the row of CEG_CIM; a second row would make this 2.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from beallitasok")).toInt(), 1);
    EXPECT_TRUE(BeallitasIras(QStringLiteral("ÁFA"), QStringLiteral("1")));
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("AFA"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("áfa"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_TRUE(m_messages->entries().isEmpty());
}

TEST_F(Beallitasok, HostileKeysAndValuesAreStoredAsTheyAre)
{
    const QString cim = QStringLiteral("Vevő's \\kulcs%_'");
    const QString ertek = QStringLiteral("O'Brien \\ '; drop table beallitasok; --");
    EXPECT_TRUE(BeallitasIras(cim, ertek));
    EXPECT_EQ(BeallitasOlvas(cim, QString()), ertek);
    // % and _ are wildcards in an SQL like; a key that differs just there must not be found.
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("Vevő's \\kulcsXY'"), QStringLiteral("nincs")), QStringLiteral("nincs"));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select cim from beallitasok")).toString(), cim);
}

TEST_F(Beallitasok, NullValueReadsEmptyNotTheDefault)
{
    sql(QStringLiteral("insert into beallitasok (cim, ertek) values ('CEG_ADOSZAM', null)"));
    // A row with null counts as set, to an empty text, unlike the missing row below.
    // BeallitasOlvasEgesz differs: there null gives the default, since an empty text is no number.
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("CEG_ADOSZAM"), QStringLiteral("alap")), QString());
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("CEG_EUADOSZAM"), QStringLiteral("alap")), QStringLiteral("alap"));
}

// A statement that reads a setting beside its own columns gets what the reader of one value gets.
TEST_F(Beallitasok, ExpressionInAStatementReadsAsTheReader)
{
    const BeallitasTetel &tetel = Beall::KeszletNemMinusz;
    const auto olvasott = [&] {
        // The list starts with the value for the first ?, and BeallitasKifejezes adds its own
        // behind it. The order must follow the placeholders in the statement, which the check for
        // 7 confirms.
        QVariantList ertekek{7};
        const QString kifejezes = BeallitasKifejezes(tetel, ertekek);
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select ?, ") + kifejezes, ertekek);
        // EXPECT_ and not ASSERT_, because a fatal assertion needs a function that returns void
        // and this lambda returns a value.
        EXPECT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 7);
        return q.value(1);
    };
    // The statements build on each other: no row gives the item's default 0, then comes a row
    // under another letter case, then null, then a text whose ? must not be taken for a
    // placeholder.
    const std::pair<const char *, const char *> esetek[] = {
        {"delete from beallitasok", "0"},
        {"insert into beallitasok values ('készlet NEM mehet mínuszba', '1')", "1"},
        {"update beallitasok set ertek=null", ""},
        {"update beallitasok set ertek='O''Brien ?'", "O'Brien ?"},
    };
    for (const auto &[utasitas, vart] : esetek) {
        sql(QString::fromUtf8(utasitas));
        EXPECT_EQ(BeallitasOlvas(tetel), QString::fromUtf8(vart)) << utasitas;
        const QVariant ertek = olvasott();
        EXPECT_FALSE(ertek.isNull()) << utasitas;
        EXPECT_EQ(ertek.toString(), QString::fromUtf8(vart)) << utasitas;
    }
}

TEST_F(Beallitasok, ReadOnAnotherConnection)
{
    openSystemDatabase();
    db::exec(systemDb(), QStringLiteral("create table beallitasok (cim citext primary key, ertek citext)"));
    db::exec(systemDb(), QStringLiteral("insert into beallitasok values ('Build', '163')"));
    // The two databases hold different values under one key, so a read on the wrong connection
    // shows.
    BeallitasIras(QStringLiteral("Build"), QStringLiteral("100"));
    EXPECT_EQ(BeallitasOlvasKapcsolaton(systemDb(), QStringLiteral("BUILD"), QString()), QStringLiteral("163"));
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("Build"), QString()), QStringLiteral("100"));
    EXPECT_EQ(BeallitasOlvasKapcsolaton(systemDb(), QStringLiteral("Nincs"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(Beallitasok, FailedWriteWarnsAndTheCallerGoesOn)
{
    EXPECT_FALSE(BeallitasIras(QStringLiteral("Bizonylatkiállító egyéb adatok"), QString(256, QLatin1Char('x'))));
    EXPECT_FALSE(BeallitasIras(QString(51, QLatin1Char('k')), QStringLiteral("1")));
    // The entries are indexed next, so a wrong count has to stop the test.
    ASSERT_EQ(m_messages->entries().size(), 2);
    EXPECT_EQ(m_messages->entries()[0].caption, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(m_messages->entries()[0].icon, ui::MessageIcon::Warning);
    EXPECT_EQ(m_messages->entries()[0].text, QStringLiteral("A beállítást (Bizonylatkiállító egyéb adatok) nem sikerült elmenteni!"));
    EXPECT_EQ(m_messages->entries()[1].text, QStringLiteral("A beállítást (%1) nem sikerült elmenteni!").arg(QString(51, QLatin1Char('k'))));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from beallitasok")).toInt(), 0);
    // The exact limit is accepted.
    EXPECT_TRUE(BeallitasIras(QStringLiteral("Bizonylatkiállító egyéb adatok"), QString(255, QLatin1Char('x'))));

    // Without the table (a lost or wrong database) the write warns the same way.
    sql(QStringLiteral("drop table beallitasok"));
    EXPECT_FALSE(BeallitasIras(QStringLiteral("CEG_CIM"), QStringLiteral("x")));
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A beállítást (CEG_CIM) nem sikerült elmenteni!"));
}

// Inside a caller's transaction a failed write must not take the caller's other work with it.
TEST_F(Beallitasok, FailedWriteInsideATransactionLeavesTheRestOfIt)
{
    ASSERT_TRUE(mainDb().transaction());
    EXPECT_TRUE(BeallitasIras(QStringLiteral("CEG_CIM"), QStringLiteral("Fő utca 1.")));
    EXPECT_FALSE(BeallitasIras(QStringLiteral("CEG_VAROS"), QString(300, QLatin1Char('v'))));
    // After an error PostgreSQL refuses further statements in a transaction until a rollback, to a
    // savepoint at least. This write can succeed just because the failed one before it was undone
    // by itself.
    EXPECT_TRUE(BeallitasIras(QStringLiteral("CEG_IRSZ"), QStringLiteral("1051")));
    ASSERT_TRUE(mainDb().commit());
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A beállítást (CEG_VAROS) nem sikerült elmenteni!")});
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("CEG_CIM"), QString()), QStringLiteral("Fő utca 1."));
    EXPECT_EQ(BeallitasOlvas(QStringLiteral("CEG_IRSZ"), QString()), QStringLiteral("1051"));
}

// A lost connection is no refused write: it is passed on, inside a transaction or not, for the
// application to reconnect, and no message of a failed write is shown.
TEST_F(Beallitasok, LostConnectionIsPassedOn)
{
    for (const bool tranzakcioban : {false, true}) {
        SCOPED_TRACE(tranzakcioban ? "inside a transaction" : "outside a transaction");
        // In the second round the connection is one that the server has ended, so it is opened
        // anew.
        ASSERT_TRUE(db::open(TDataModule1::MainConnectionNev, TestServer::instance().params(m_database)).ok);
        if (tranzakcioban) {
            ASSERT_TRUE(mainDb().transaction());
        }
        // Comes after the transaction has begun, so that the loss is first met by the write
        // itself.
        TestServer::instance().terminateConnections(m_database);
        try {
            BeallitasIras(QStringLiteral("CEG_CIM"), QStringLiteral("Fő utca 1."));
            // Reached when no exception came, which would mean the loss was hidden from the
            // application.
            ADD_FAILURE() << "the lost connection was swallowed";
        } catch (const db::SqlError &error) {
            EXPECT_TRUE(error.connectionLost()) << error.what();
        }
    }
    EXPECT_TRUE(m_messages->entries().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
}
