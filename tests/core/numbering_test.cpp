/*
 * Tests the numbering of documents and records, and the helpers around a document: its decimal
 * settings, the order of its lines, the logo and the envelope address. Apart from the plain format
 * test, the tests run on the main PostgreSQL database through the fixture. szamozott plants
 * document rows with chosen serials, and KovetkezoSorszam is then asked for the next one; sorrend
 * shows the lines of a temporary table in id order before and after a move. Reading the next
 * number reserves nothing by itself: an advisory lock held to the end of the transaction and the
 * unique index on the number guard against duplicates.
 */
#include "core/common.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"
#include "tests/fixture/keszletteszt.h"

#include <QPlainTextEdit>
#include <QSqlQuery>

namespace {
const QString FigyelmeztetesFelirat = QStringLiteral("Figyelmeztetés");
}

// The serial is filled with zeros to five digits but not cut: 7 becomes 00007, while 123456 keeps
// its six digits.
TEST(Bizonylatszam, PrefixYearAndAtLeastFiveDigits)
{
    EXPECT_EQ(BizonylatszamFormat(2024, 7, QStringLiteral("K-")), QStringLiteral("K-2024/00007"));
    EXPECT_EQ(BizonylatszamFormat(2025, 99999, QStringLiteral("A-")), QStringLiteral("A-2025/99999"));
    EXPECT_EQ(BizonylatszamFormat(2024, 123456, QStringLiteral("B-")), QStringLiteral("B-2024/123456"));
}

class Bizonylatok : public KeszletTeszt {
protected:
    // Stores a document header with the number both as text and as year and serial, so the two
    // forms agree. The table name is put in with arg because SQL cannot bind a name as a
    // parameter; the values are bound.
    void szamozott(const QString &tabla, const QString &prefix, int ev, int sorszam)
    {
        db::exec(mainDb(),
                 QStringLiteral("insert into %1 (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok) "
                                "values (?, ?, ?, 'Teszt Kft', '', ?, '2200')")
                     .arg(tabla),
                 {BizonylatszamFormat(ev, sorszam, prefix), ev, sorszam, QDate(ev, 1, 1)});
    }

    // Gives "name:quantity" for the lines in id order. The id is what orders the lines, so a move
    // shows here as a changed sequence.
    QStringList sorrend(const QString &tabla)
    {
        QStringList nevek;
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select termeknev, mennyiseg from %1 order by id").arg(TempTablaNev(tabla)));
        while (q.next())
            nevek << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        return nevek;
    }
};

TEST_F(Bizonylatok, NextSerialPerPrefixAndYear)
{
    // With no document yet, the series starts at 1.
    EXPECT_EQ(KovetkezoSorszam(2024, QStringLiteral("B-"), QStringLiteral("bevetbizonylat")), 1);
    szamozott(QStringLiteral("bevetbizonylat"), QStringLiteral("B-"), 2024, 1);
    // Serial 9 leaves a gap after 1. The gap is not filled: the next number is 10, one above the
    // highest.
    szamozott(QStringLiteral("bevetbizonylat"), QStringLiteral("B-"), 2024, 9);
    // Neither the 50 of another year nor the 20 of another table may raise the 2024 series of this
    // one.
    szamozott(QStringLiteral("bevetbizonylat"), QStringLiteral("B-"), 2023, 50);
    szamozott(QStringLiteral("szallitolevel"), QStringLiteral("K-"), 2024, 20);
    EXPECT_EQ(KovetkezoSorszam(2024, QStringLiteral("B-"), QStringLiteral("bevetbizonylat")), 10);
    EXPECT_EQ(KovetkezoSorszam(2023, QStringLiteral("B-"), QStringLiteral("bevetbizonylat")), 51);
    EXPECT_EQ(KovetkezoSorszam(2025, QStringLiteral("B-"), QStringLiteral("bevetbizonylat")), 1);
    EXPECT_EQ(KovetkezoSorszam(2024, QStringLiteral("K-"), QStringLiteral("szallitolevel")), 21);
    // Past five digits the serial goes on, and the highest serial counts, not the longest text.
    szamozott(QStringLiteral("bevetbizonylat"), QStringLiteral("B-"), 2024, 99999);
    // As text, B-2024/99999 sorts after B-2024/100000. A maximum taken over the texts would
    // therefore offer 100000 again, which is already used.
    szamozott(QStringLiteral("bevetbizonylat"), QStringLiteral("B-"), 2024, 100000);
    EXPECT_EQ(KovetkezoSorszam(2024, QStringLiteral("B-"), QStringLiteral("bevetbizonylat")), 100001);
    // Under a lock the same number, the lock held by the transaction until its end.
    const QString zar = QStringLiteral("select count(*) from pg_locks where locktype='advisory' and pid=pg_backend_pid() and classid=5 and objid=2024");
    EXPECT_TRUE(db::transaction(mainDb(), [&] {
        EXPECT_EQ(KovetkezoSorszam(2024, QStringLiteral("B-"), QStringLiteral("bevetbizonylat"), 5), 100001);
        // This call does not raise the count below, because the query in zar looks only for the
        // lock of class 5 and object 2024.
        EXPECT_EQ(KovetkezoSorszam(2022, QStringLiteral("B-"), QStringLiteral("bevetbizonylat"), 5), 1);
        EXPECT_EQ(db::scalar(mainDb(), zar).toInt(), 1);
    }));
    // A lock tied to the session instead of the transaction would still be counted here.
    EXPECT_EQ(db::scalar(mainDb(), zar).toInt(), 0);
}

TEST_F(Bizonylatok, NextSerialCountsOnlyTheNumbersOfItsPrefix)
{
    // Another prefix in the same table and year is passed over; the number's letter case is not.
    const QString tabla = QStringLiteral("szallitolevel");
    // The foreign serial is the larger one on purpose: a maximum over the whole table and year
    // would give 501 for K- instead of 4.
    szamozott(tabla, QStringLiteral("B-"), 2024, 500);
    szamozott(tabla, QStringLiteral("K-"), 2024, 3);
    EXPECT_EQ(KovetkezoSorszam(2024, QStringLiteral("K-"), tabla), 4);
    szamozott(tabla, QStringLiteral("k-"), 2024, 7);
    EXPECT_EQ(KovetkezoSorszam(2024, QStringLiteral("K-"), tabla), 8);
    EXPECT_EQ(KovetkezoSorszam(2024, QStringLiteral("B-"), tabla), 501);
}

TEST_F(Bizonylatok, NextSerialIsReadFromTheYearIndex)
{
    // The few rows of a test would be read whole; the plan shows what a large table would use.
    sql(QStringLiteral("set enable_seqscan = off"));
    // The setting above makes PostgreSQL avoid a sequential scan where another plan exists. It
    // belongs to the session, so it is reset after the loop.
    for (const QString &tabla : {QStringLiteral("atadas"), QStringLiteral("bevetbizonylat"), QStringLiteral("szallitolevel")}) {
        QString utasitas = KovetkezoSorszamSQL(tabla);
        // PREPARE wants numbered parameters, so the first remaining question mark becomes $1, the
        // next one $2 and so on. The loop ends because the replacement holds no question mark.
        for (int n = 1; utasitas.contains(QLatin1Char('?')); ++n)
            utasitas.replace(utasitas.indexOf(QLatin1Char('?')), 1, QStringLiteral("$%1").arg(n));
        sql(QStringLiteral("prepare sorszam as ") + utasitas);
        // Explaining the prepared statement needs a value for both parameters, the year and the
        // number pattern. Costs are left out, as only the shape of the plan matters.
        QSqlQuery terv = db::exec(mainDb(), QStringLiteral("explain (costs off) execute sorszam(2024, 'X-2024/%')"));
        QStringList sorok;
        while (terv.next())
            sorok << terv.value(0).toString();
        // The next round prepares a statement under the same name, which fails while the old one
        // exists.
        sql(QStringLiteral("deallocate sorszam"));
        // Walking the year and serial index backwards meets the highest serial of the year first,
        // so the year's rows need not be sorted. The index name carries the table's, as in
        // ix_atadas_ev_es_sorszam.
        EXPECT_TRUE(sorok.join(QLatin1Char('\n')).contains(QStringLiteral("Index Scan Backward using ix_%1_ev_es_sorszam").arg(tabla)))
            << sorok.join(QLatin1Char('\n')).toStdString();
    }
    sql(QStringLiteral("reset enable_seqscan"));
}

TEST_F(Bizonylatok, TwoWorkstationsWithTheSameNumberCannotBothSave)
{
    szamozott(QStringLiteral("szallitolevel"), QStringLiteral("K-"), 2024, 1);
    // With serial 1 stored, this gives 2. The first insert with 2 succeeds; the second stands for
    // the other workstation that had read the same number, and the database refuses it.
    const int szam = KovetkezoSorszam(2024, QStringLiteral("K-"), QStringLiteral("szallitolevel"));
    szamozott(QStringLiteral("szallitolevel"), QStringLiteral("K-"), 2024, szam);
    EXPECT_THROW(szamozott(QStringLiteral("szallitolevel"), QStringLiteral("K-"), 2024, szam), db::SqlError);
    // For these tables the catalogue is asked instead. The pattern ends in (bizonylatszam), so an
    // index over further columns would not count.
    for (const QString &tabla : {QStringLiteral("bevetbizonylat"), QStringLiteral("atadas")}) {
        const int index = db::scalar(mainDb(), QStringLiteral("select count(*) from pg_indexes where tablename=? and indexdef ilike "
                                                             "'create unique index % (bizonylatszam)'"),
                                     {tabla})
                              .toInt();
        EXPECT_EQ(index, 1) << tabla.toStdString();
    }
}

TEST_F(Bizonylatok, NextIdOfATableWithoutIdentity)
{
    // An empty table without a setting starts at 1.
    EXPECT_EQ(KovetkezoAzonosito(QStringLiteral("LELTAR"), QStringLiteral("ID")), 1);
    // The setting carries the table's name and gives the first id as long as the table is empty.
    ASSERT_TRUE(BeallitasIras(QStringLiteral("Kezdő sorszám (LELTAR)"), QStringLiteral("1001")));
    EXPECT_EQ(KovetkezoAzonosito(QStringLiteral("LELTAR"), QStringLiteral("ID")), 1001);
    // A first id that is no positive number is the default one.
    for (const QString &unusable : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-5")}) {
        ASSERT_TRUE(BeallitasIras(QStringLiteral("Kezdő sorszám (LELTAR)"), unusable));
        EXPECT_EQ(KovetkezoAzonosito(QStringLiteral("LELTAR"), QStringLiteral("ID")), 1) << unusable.toStdString();
    }
    // The larger id is inserted first, so the highest id and the last inserted one differ: the
    // result must be 1002, not 8. The unusable -5 left in the setting plays no part here.
    sql(QStringLiteral("insert into leltar (id, kelt, cim, raktarid) values (1001, now(), '', 1), (7, now(), '', 1)"));
    EXPECT_EQ(KovetkezoAzonosito(QStringLiteral("LELTAR"), QStringLiteral("ID")), 1002);
    // Under a lock the same id, the lock (zar, 0) held by the transaction until its end.
    const QString zar = QStringLiteral("select count(*) from pg_locks where locktype='advisory' and pid=pg_backend_pid() and classid=5 and objid=0");
    EXPECT_TRUE(db::transaction(mainDb(), [&] {
        EXPECT_EQ(KovetkezoAzonosito(QStringLiteral("LELTAR"), QStringLiteral("ID"), 5), 1002);
        EXPECT_EQ(db::scalar(mainDb(), zar).toInt(), 1);
    }));
    EXPECT_EQ(db::scalar(mainDb(), zar).toInt(), 0);
}

TEST_F(Bizonylatok, DecimalSettingsOfADocumentAgainstTheCurrentOnes)
{
    // Four different digits, so that a mixed-up position would show. The text holds quantity, unit
    // price, line total and grand total in that order: 3, 4, 2, 1 gives 3421.
    Futas.MennyisegTizedes = 3;
    Futas.EgysegarTizedes = 4;
    Futas.ReszosszegTizedes = 2;
    Futas.VegosszegTizedes = 1;
    EXPECT_EQ(TizedesBeallitasSzoveg(), QStringLiteral("3421"));
    // Starting at -1 makes an output that was left unset visible.
    int q = -1, e = -1, r = -1, v = -1;
    TizedesBeallitasBontas(QStringLiteral("2301"), q, e, r, v);
    EXPECT_EQ(QList<int>({q, e, r, v}), QList<int>({2, 3, 0, 1}));

    const int bevet = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 1), 0, QStringLiteral("2200"));
    EXPECT_EQ(BizonylatTizedesBeallitas(bevet, QStringLiteral("bevetbizonylat")), QStringLiteral("2200"));
    // An id with no document gives an empty text, which the check further down reports as missing
    // settings.
    EXPECT_EQ(BizonylatTizedesBeallitas(bevet + 1, QStringLiteral("bevetbizonylat")), QString());

    Futas.MennyisegTizedes = 2;
    Futas.EgysegarTizedes = 2;
    Futas.ReszosszegTizedes = 0;
    Futas.VegosszegTizedes = 0;
    EXPECT_TRUE(TizedesBeallitasEllenorzes(QStringLiteral("2200")));
    // Fewer decimals on the document than now are accepted: its quantity has 1 and its unit price
    // 0 against the current 2 and 2.
    EXPECT_TRUE(TizedesBeallitasEllenorzes(QStringLiteral("1000")));
    EXPECT_TRUE(m_messages->texts().isEmpty());

    // Now the document's 2 quantity decimals exceed the current 1, so 2200 is refused. For 2213
    // the line total (1 against 0) and the grand total (3 against 0) exceed too, and one message
    // lists the three differences. A text of three digits is treated like an empty one.
    Futas.MennyisegTizedes = 1;
    EXPECT_FALSE(TizedesBeallitasEllenorzes(QStringLiteral("2200")));
    EXPECT_FALSE(TizedesBeallitasEllenorzes(QStringLiteral("2213")));
    EXPECT_FALSE(TizedesBeallitasEllenorzes(QStringLiteral("220")));
    EXPECT_FALSE(TizedesBeallitasEllenorzes(QString()));
    const QString megvaltozott = QStringLiteral("Ez a funkció ennél a bizonylatnál jelenleg nem indítható, mert a tizedesbeállítások a bizonylat "
                                                "létrehozása óta meg lettek változtatva!\r");
    const QString hianyzik = QStringLiteral("A funkció nem indítható, mert a bizonylathoz tartozó tizedesbeállítások nem állnak rendelkezésre! "
                                            "Ellenőrizze, hogy a bizonylat nem lett-e törölve!");
    EXPECT_EQ(m_messages->texts(),
              (QStringList{megvaltozott + QStringLiteral("A mennyiség tizedes száma jelenleg: 1, a bizonylaton: 2.\r"),
                           megvaltozott + QStringLiteral("A mennyiség tizedes száma jelenleg: 1, a bizonylaton: 2.\r"
                                                         "A bizonylatsorok tizedes száma jelenleg: 0, a bizonylaton: 1.\r"
                                                         "A végösszeg tizedes száma jelenleg: 0, a bizonylaton: 3.\r"),
                           hianyzik, hianyzik}));
    for (const auto &uzenet : m_messages->entries())
        EXPECT_EQ(uzenet.caption, FigyelmeztetesFelirat);
}

TEST_F(Bizonylatok, MovingALineSwapsItWithItsNeighbourUnderNewIds)
{
    const QString tabla = QStringLiteral("#tempbevetbiztetel");
    const int alma = termek(QStringLiteral("Alma"));
    QList<int> ids;
    // The quantity i ends up at index i - 1 of ids, so ids.at(2) is the line with quantity 3.
    for (int i = 1; i <= 8; ++i)
        ids << tempSor(tabla, m_foraktar, alma, i);
    // Deleting lines leaves gaps between the ids, so a neighbour has to be found by order and not
    // by adding or subtracting one.
    sql(QStringLiteral("delete from pg_temp.\"#tempbevetbiztetel\" where mennyiseg not in (3, 5, 8);"
                       "update pg_temp.\"#tempbevetbiztetel\" set termeknev='Sor'||mennyiseg"));
    ASSERT_EQ(sorrend(tabla), (QStringList{QStringLiteral("Sor3:3"), QStringLiteral("Sor5:5"), QStringLiteral("Sor8:8")}));

    // The top line cannot go up and the bottom one cannot go down; 0 means that nothing moved.
    EXPECT_EQ(SorMozgatas(ids.at(2), QStringLiteral("FEL"), tabla, QString()), 0);
    EXPECT_EQ(SorMozgatas(ids.at(7), QStringLiteral("LE"), tabla, QString()), 0);
    EXPECT_EQ(SorMozgatas(ids.at(0), QStringLiteral("LE"), tabla, QString()), 0);   // no such line
    EXPECT_EQ(sorrend(tabla), (QStringList{QStringLiteral("Sor3:3"), QStringLiteral("Sor5:5"), QStringLiteral("Sor8:8")}));

    // The result is the new id of the moved line, and a caller has to go on with it. It is above
    // the old id of Sor8 and yet sorts first, so Sor3 and Sor8 were given new ids as well.
    const int uj = SorMozgatas(ids.at(4), QStringLiteral("FEL"), tabla, QString());
    EXPECT_GT(uj, ids.at(7));
    EXPECT_EQ(sorrend(tabla), (QStringList{QStringLiteral("Sor5:5"), QStringLiteral("Sor3:3"), QStringLiteral("Sor8:8")}));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select termeknev from pg_temp.\"#tempbevetbiztetel\" where id=?"), {uj}).toString(),
              QStringLiteral("Sor5"));

    // Down from the middle: the line after it comes first, the lines before keep their ids.
    const int elso = db::scalar(mainDb(), QStringLiteral("select min(id) from pg_temp.\"#tempbevetbiztetel\"")).toInt();
    // Looked up again, because the id Sor3 had at the start is no longer valid after the first
    // move.
    const int masodik = db::scalar(mainDb(), QStringLiteral("select id from pg_temp.\"#tempbevetbiztetel\" where termeknev='Sor3'")).toInt();
    const int le = SorMozgatas(masodik, QStringLiteral("LE"), tabla, QString());
    EXPECT_EQ(sorrend(tabla), (QStringList{QStringLiteral("Sor5:5"), QStringLiteral("Sor8:8"), QStringLiteral("Sor3:3")}));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select termeknev from pg_temp.\"#tempbevetbiztetel\" where id=?"), {le}).toString(),
              QStringLiteral("Sor3"));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select min(id) from pg_temp.\"#tempbevetbiztetel\"")).toInt(), elso);
    // to_regclass gives null for a missing table instead of an error. The working table must be
    // gone, as a temporary table would otherwise stay for the rest of the session.
    EXPECT_TRUE(db::scalar(mainDb(), QStringLiteral("select to_regclass('pg_temp.\"#tempbizonylatsorrend\"')::text")).isNull());
}

TEST_F(Bizonylatok, MovingALineAmongTheLinesOfACondition)
{
    const QString tabla = QStringLiteral("#tempatadasbiztetel");
    const int alma = termek(QStringLiteral("Alma"));
    const int ki1 = tempSor(tabla, m_foraktar, alma, 1);
    tempSor(tabla, m_foraktar, alma, 2);
    const int ki3 = tempSor(tabla, m_foraktar, alma, 3);
    // Quantity 2 becomes an incoming line (+2) between two outgoing ones (-1 and -3), so the
    // condition on keszletvaltozas skips the line in the middle.
    sql(QStringLiteral("update pg_temp.\"#tempatadasbiztetel\" set keszletvaltozas=case when mennyiseg=2 then 2 else -mennyiseg end, "
                       "termeknev='Sor'||mennyiseg"));
    // ki1 is the first line that meets the condition, so it has nowhere to go. For ki3 the
    // neighbour above is ki1, not the incoming line directly before it.
    EXPECT_EQ(SorMozgatas(ki1, QStringLiteral("FEL"), tabla, QStringLiteral("keszletvaltozas<=0")), 0);
    EXPECT_GT(SorMozgatas(ki3, QStringLiteral("FEL"), tabla, QStringLiteral("keszletvaltozas<=0")), 0);
    // The incoming line keeps its place and id; the two outgoing lines swapped.
    EXPECT_EQ(sorrend(tabla), (QStringList{QStringLiteral("Sor2:2"), QStringLiteral("Sor3:3"), QStringLiteral("Sor1:1")}));

    // A single line, and a table that is not there, move nothing.
    EXPECT_EQ(SorMozgatas(ki3, QStringLiteral("LE"), tabla, QStringLiteral("keszletvaltozas>0")), 0);
    // A missing table gives 0 as well, and the user is shown no message.
    EXPECT_EQ(SorMozgatas(1, QStringLiteral("LE"), QStringLiteral("#nincsilyen"), QString()), 0);
    EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(Bizonylatok, LogoOnlyWhenTheCompanySetsOne)
{
    // Two logos, so that picking the highest id can be told from picking the first. While the
    // setting is missing the result is 0 although logos exist.
    sql(QStringLiteral("insert into logo (logokep) values ('\\x00'), ('\\x01')"));
    EXPECT_EQ(LogoId(), 0);
    ASSERT_TRUE(BeallitasIras(QStringLiteral("LOGO megadva"), QStringLiteral("1")));
    EXPECT_EQ(LogoId(), db::scalar(mainDb(), QStringLiteral("select max(id) from logo")).toInt());
    sql(QStringLiteral("delete from logo"));
    // The setting is still on here, so an empty table must also end in 0.
    EXPECT_EQ(LogoId(), 0);
}

TEST_F(Bizonylatok, EnvelopeAddressInDomesticOrForeignOrder)
{
    QPlainTextEdit memo;
    // The old text is there to show that filling replaces the content and does not append to it.
    memo.setPlainText(QStringLiteral("régi szöveg"));
    // The arguments are name, city, street, postcode, country and partner id. A domestic address
    // puts the city before the street and the postcode last, and leaves out the country.
    BoritekCimKitoltes(&memo, QStringLiteral("Kovács Őrs"), QStringLiteral("Szeged"), QStringLiteral("Fő utca 1."), QStringLiteral("6720"),
                       QString(), 0);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("KOVÁCS ŐRS\nSZEGED\nFŐ UTCA 1.\n6720"));

    // A foreign address has the street first, then postcode and city on one line, then the
    // country. The ß stays as it is, though full Unicode uppercasing would turn it into SS.
    BoritekCimKitoltes(&memo, QStringLiteral("Hans Groß"), QStringLiteral("Wien"), QStringLiteral("Hauptstraße 1"), QStringLiteral("1010"),
                       QStringLiteral("Ausztria"), 0);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("HANS GROß\nHAUPTSTRAßE 1\n1010 WIEN\nAUSZTRIA"));

    // With a partner id the postal columns of ugyfel are used, and neither the billing name nor
    // the passed texts appear. The country in small letters still counts as domestic.
    const int partner = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev, posnev, posvaros, poscim, posirsz, posorszag) "
                                                            "values ('Számla Kft', 'Posta Kft', 'Győr', 'Tó u. 2.', '9021', 'magyarország') "
                                                            "returning id"))
                            .toInt();
    BoritekCimKitoltes(&memo, QStringLiteral("Más"), QStringLiteral("Más"), QStringLiteral("Más"), QStringLiteral("Más"), QString(), partner);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("POSTA KFT\nGYŐR\nTÓ U. 2.\n9021"));

    // A blank country is the company's default country.
    ASSERT_TRUE(BeallitasIras(QStringLiteral("Alapértelmezett ország"), QStringLiteral("Ausztria")));
    // The default country only fills in the blank. The address is still laid out as a foreign one,
    // with AUSZTRIA printed.
    BoritekCimKitoltes(&memo, QStringLiteral("Anna"), QStringLiteral("Graz"), QStringLiteral("Platz 3"), QStringLiteral("8010"),
                       QStringLiteral("  "), 0);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("ANNA\nPLATZ 3\n8010 GRAZ\nAUSZTRIA"));
}
