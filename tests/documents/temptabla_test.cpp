/*
 * Checks how TempTablaMasolas copies the rows of a query into a temporary table modelled on a
 * source table, here biztetel in PostgreSQL. Each test stores lines through the fixture, makes the
 * copy on the main connection, then probes it with plain SQL. Inserts through ujSor show which id
 * the copy hands out next, and a second connection shows who can see it.
 */
#include "core/common.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/testserver.h"

namespace {

// SQL text takes the table's name from TempTablaNev(Masolat), as an unquoted PostgreSQL name
// cannot begin with #.
const QString Masolat = QStringLiteral("#tempbevetbiztetel");

class TempTablaMasolat : public KeszletTeszt {
protected:
    // Runs after each test, even one that an ASSERT left early, so the second connection is closed
    // before the base fixture's own teardown.
    void TearDown() override
    {
        db::close(MasikKapcsolat);
        QSqlDatabase::removeDatabase(MasikKapcsolat);
        KeszletTeszt::TearDown();
    }

    // A new line without an id: its id, or 0 when the table refuses it.
    int ujSor(const QString &termeknev) const
    {
        try {
            // The insert leaves out id, so the returned value is the one the copy's own numbering
            // gave.
            return db::scalar(mainDb(), QStringLiteral("insert into %1 (fejtipus, fejid, raktarid, termeknev, mee, mennyiseg, afakod, datum) "
                                                       "values ('+', 0, 1, ?, 'db', 1, 1, now()) returning id")
                                            .arg(TempTablaNev(Masolat)),
                              {termeknev})
                .toInt();
        } catch (const db::SqlError &) {
            return 0;
        }
    }

    // The sql must hold %1 for the table's name and one ? for the id.
    QVariant ertek(const QString &sql, int id) const
    {
        return db::scalar(mainDb(), sql.arg(TempTablaNev(Masolat)), {id});
    }

    static inline const QString MasikKapcsolat = QStringLiteral("MasikMunkaallomas");
};

} // namespace

// The copied rows keep their ids; a new row comes after the highest of them, takes the column
// defaults, and the NOT NULL columns still refuse an empty value.
TEST_F(TempTablaMasolat, NewRowsComeAfterTheCopiedIdsWithTheSourcesRules)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int fej = KeszletTeszt::fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10));
    const int elso = sor(QStringLiteral("+"), fej, m_foraktar, alma, 1, 1);
    sor(QStringLiteral("+"), 0, m_foraktar, alma, 1, 1);
    // The line between belongs to no copied document: with ids 1, 2, 3 the copy holds 1 and 3, and
    // the next id must be 4, not the row count plus one.
    const int utolso = sor(QStringLiteral("+"), fej, m_foraktar, alma, 2, 2);
    TempTablaMasolas(mainDb(), Masolat, QStringLiteral("biztetel"), QStringLiteral("select * from biztetel where fejtipus='+' and fejid=%1").arg(fej));

    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select string_agg(id::text, ',' order by id) from %1").arg(TempTablaNev(Masolat))).toString(),
              QStringLiteral("%1,%2").arg(elso).arg(utolso));
    const int uj = ujSor(QStringLiteral("Új"));
    EXPECT_EQ(uj, utolso + 1);
    EXPECT_EQ(ertek(QStringLiteral("select egysegarnetto from %1 where id=?"), uj).toDouble(), 0);
    // Stands after the id check because in PostgreSQL a refused insert can still use up an id.
    EXPECT_EQ(ujSor(QString()), 0);

    // An empty copy keeps its identity at the start.
    TempTablaTorles(mainDb(), Masolat);
    // No line has fejid -1, so there is no highest id to continue from.
    TempTablaMasolas(mainDb(), Masolat, QStringLiteral("biztetel"), QStringLiteral("select * from biztetel where fejid=-1"));
    EXPECT_EQ(ujSor(QStringLiteral("Első")), 1);
}

// The rows may come through a join: only the source's columns are copied.
TEST_F(TempTablaMasolat, RowsSelectedOverAJoin)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int szolgaltatas = termek(QStringLiteral("Szállítás"), false);
    const int keszletes = sor(QStringLiteral("+"), 1, m_foraktar, alma, 1, 1);
    const int masik = sor(QStringLiteral("+"), 1, m_foraktar, szolgaltatas, 1, 0);
    TempTablaMasolas(mainDb(), Masolat, QStringLiteral("biztetel"),
                     QStringLiteral("select bt.* from biztetel bt join termek t on t.id=bt.termekid where t.keszletkezeles='T'"));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select string_agg(id::text, ',') from %1").arg(TempTablaNev(Masolat))).toString(),
              QString::number(keszletes));
    // Gives the next check its meaning: with ids 1 and 2 only 1 is copied, so the new row gets 2,
    // where numbering by the whole source would give 3.
    EXPECT_LT(keszletes, masik);
    EXPECT_EQ(ujSor(QStringLiteral("Új")), keszletes + 1);
}

// Another workstation's connection does not see the copy.
TEST_F(TempTablaMasolat, InvisibleToAnotherConnection)
{
    TempTablaMasolas(mainDb(), Masolat, QStringLiteral("biztetel"), QStringLiteral("select * from biztetel"));
    // Same database as the main connection, so only the session differs.
    const db::OpenResult opened = db::open(MasikKapcsolat, TestServer::instance().params(m_database));
    ASSERT_TRUE(opened.ok) << opened.errorText.toStdString();
    // This handle is gone when the test body ends, as Qt wants before removeDatabase is called in
    // TearDown.
    const QSqlDatabase masik = db::connection(MasikKapcsolat);
    // to_regclass gives null for an unknown table instead of raising an error.
    EXPECT_TRUE(db::scalar(masik, QStringLiteral("select to_regclass(?)::text"), {TempTablaNev(Masolat)}).isNull());
    EXPECT_FALSE(db::tryExec(masik, QStringLiteral("select * from %1").arg(TempTablaNev(Masolat))));
    // The same lookup succeeds on the owning connection, so the null above comes from the session
    // and not from a wrong name.
    EXPECT_FALSE(db::scalar(mainDb(), QStringLiteral("select to_regclass(?)::text"), {TempTablaNev(Masolat)}).isNull());
}
