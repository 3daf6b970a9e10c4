/*
 * Exercises the price logic against a PostgreSQL test database: list price, last purchase price,
 * running and weighted averages, the price texts built from them, and the repricing of products.
 * The fixture tests write products, partners or document lines by SQL, call the code under test
 * and compare the result with figures worked out by hand. The kind of a line decides its part in
 * the averages: "+" receives, "Z" issues, "L" comes from a stocktake and "A" from a transfer.
 * Locale and clock are pinned before each fixture test, because the texts and the notion of today
 * depend on them. Only the last test does without the fixture; it needs just a combo box.
 */
#include "core/common.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "tests/fixture/keszletteszt.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QTimer>

namespace {
const QString NincsInfo = QStringLiteral("Nincs megjeleníthető árinformáció!");
// Keeps the test dates in the year of the pinned clock, so that Nap(5, 1) is in the past and
// Nap(6, 1) is today.
const QDate Nap(int month, int day)
{
    return QDate(2024, month, day);
}
} // namespace

// Pins the two process-wide inputs of these tests, the default locale and the clock. The expected
// texts are compared character by character, so "80,00 Ft" needs the Hungarian decimal comma on
// any machine.
class Arak : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        sys::setClock([] { return QDateTime(QDate(2024, 6, 1), QTime(10, 0)); });
    }
    void TearDown() override
    {
        // The pinned clock is process-wide; left in place, it would give later tests of the same
        // run 2024-06-01 as well.
        sys::setClock({});
        KeszletTeszt::TearDown();
    }
};

TEST_F(Arak, PartnerDiscountAndListPrice)
{
    const int partner = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev, kedvezmeny) values ('Vevő', -2.5) returning id")).toInt();
    // The discount keeps its sign, so a surcharge of 2.5% comes back as -2.5. Id 0 and an id that
    // no partner has both give 0.
    EXPECT_DOUBLE_EQ(PartnerKedvezmeny(partner), -2.5);
    EXPECT_DOUBLE_EQ(PartnerKedvezmeny(0), 0);
    EXPECT_DOUBLE_EQ(PartnerKedvezmeny(partner + 1), 0);

    const int alma = termek(QStringLiteral("Alma"));
    sql(QStringLiteral("update termek set nettoar=100.5, bruttoar=127.64 where megnevezes='Alma'"));
    // Starting from -1 proves that both outputs are written. The second call, with product 0, must
    // overwrite 100.5 and 127.64 with zeros instead of leaving the prices of the previous product.
    double net = -1, gross = -1;
    TermekListaar(alma, net, gross);
    EXPECT_DOUBLE_EQ(net, 100.5);
    EXPECT_DOUBLE_EQ(gross, 127.64);
    TermekListaar(0, net, gross);
    EXPECT_EQ(net, 0.0);
    EXPECT_EQ(gross, 0.0);
}

// The newest receipt is found by day, then by document number, then by line. Of the three receipts
// on January 10 the last one recorded wins with 110, although the line before it in the same
// document has the higher price of 120.
TEST_F(Arak, LastPurchasePriceTakesTheNewestReceiptLineAndSkipsReturns)
{
    const int alma = termek(QStringLiteral("Alma"));
    sor(QStringLiteral("+"), 1, m_foraktar, alma, 5, 5, 100, Nap(1, 10), 127);
    sor(QStringLiteral("+"), 2, m_foraktar, alma, 5, 5, 120, Nap(1, 10), 152.4);   // same day, higher document
    sor(QStringLiteral("+"), 2, m_foraktar, alma, 5, 5, 110, Nap(1, 10), 139.7);   // same document, higher line
    // This return and the issue on January 12 are both later than January 10. If either counted,
    // the January 31 case would give 999 or 500 instead of 110.
    sor(QStringLiteral("+"), 3, m_foraktar, alma, -2, -2, 999, Nap(1, 11), 999);  // a return
    sor(QStringLiteral("Z"), 1, m_foraktar, alma, 1, -1, 500, Nap(1, 12), 635);
    sor(QStringLiteral("+"), 4, m_foraktar, alma, 5, 5, 90, Nap(2, 1), 114.3);
    // A null date sets no limit, so the February receipt gives 90. The limit includes its own day:
    // January 10 still finds 110, while January 9 finds no receipt and both prices become 0.
    struct Eset {
        QDate datum;
        double netto, brutto;
    } esetek[] = {{QDate(), 90, 114.3}, {Nap(1, 31), 110, 139.7}, {Nap(1, 10), 110, 139.7}, {Nap(1, 9), 0, 0}};
    for (const Eset &e : esetek) {
        double net = -1, gross = -1;
        UtolsoBeszerzesiAr(alma, net, gross, e.datum);
        EXPECT_DOUBLE_EQ(net, e.netto) << e.datum.toString().toStdString();
        EXPECT_DOUBLE_EQ(gross, e.brutto) << e.datum.toString().toStdString();
    }
}

// The running average, one product per case: lines in the order given, each (kind, change, price, day).
TEST_F(Arak, RunningAverageThroughIssuesNegativeStockStocktakeAndTransfers)
{
    // valtozas is the signed change of stock; the quantity is stored as its absolute value. ar is
    // the net unit price, and the gross is stored as twice that, so the gross average has to be
    // exactly double and a mix-up of the two shows.
    struct Sor {
        const char *tipus;
        double valtozas, ar;
        int nap;
    };
    // In the first case 10 at 100 less 4 leaves 6 worth 600; 10 more at 130 make 16 worth 1900,
    // hence 118.75. In the reset case 10 - 4 - 8 is -2, and the next receipt of 5 at 90 starts
    // afresh at 90. The return takes out 5 at 130: 1000 + 1300 - 650 over 15 pieces is 110.
    struct Eset {
        const char *nev;
        QList<Sor> sorok;
        // A stocktake line ignores its own price of 999: 15 at 100 and 5 at 130 are 2150 / 20 =
        // 107.5. In the last case the day's receipt goes first, 3000 / 20 = 150, and the issue
        // leaves that unchanged; in recorded order the stock would reach 0 and the average would
        // be 200.
        double atlag;
    } esetek[] = {
        {"issue between receipts", {{"+", 10, 100, 1}, {"Z", -4, 0, 2}, {"+", 10, 130, 3}}, 118.75},
        {"negative stock keeps the average", {{"+", 10, 100, 1}, {"Z", -4, 0, 2}, {"Z", -8, 0, 3}}, 100},
        {"negative stock resets the walk", {{"+", 10, 100, 1}, {"Z", -4, 0, 2}, {"Z", -8, 0, 3}, {"+", 5, 90, 4}}, 90},
        {"stocktake surplus at the average", {{"+", 10, 100, 1}, {"L", 5, 999, 2}, {"+", 5, 130, 3}}, 107.5},
        {"stocktake shortage at the average", {{"+", 10, 100, 1}, {"L", -5, 999, 2}, {"+", 5, 130, 3}}, 115},
        {"transfers left out", {{"+", 10, 100, 1}, {"A", -10, 0, 2}, {"A", 10, 500, 2}, {"+", 10, 130, 3}}, 115},
        {"a return removes its own value", {{"+", 10, 100, 1}, {"+", 10, 130, 2}, {"+", -5, 130, 3}}, 110},
        {"issued before any receipt", {{"Z", -3, 0, 1}}, 0},
        // The receipt of day 2 comes first although its line was recorded after the issue.
        {"incoming lines of a day first", {{"+", 10, 100, 1}, {"Z", -10, 0, 2}, {"+", 10, 200, 2}}, 150},
    };
    QHash<int, double> vart;
    for (const Eset &e : esetek) {
        // Each case has a product of its own, so document number 1 can be reused and all lines can
        // stay in the table for the single pass below.
        const int termekId = termek(QString::fromUtf8(e.nev));
        for (const Sor &s : e.sorok)
            sor(QString::fromUtf8(s.tipus), 1, m_foraktar, termekId, std::fabs(s.valtozas), s.valtozas, s.ar, Nap(1, s.nap), s.ar * 2);
        vart.insert(termekId, e.atlag);
        EXPECT_NEAR(CsusztatottAtlagar(termekId, true, QDate()), e.atlag, 1e-9) << e.nev;
        EXPECT_NEAR(CsusztatottAtlagar(termekId, false, QDate()), e.atlag * 2, 1e-9) << e.nev;
    }
    EXPECT_EQ(CsusztatottAtlagar(0, true, QDate()), 0.0);

    // Many products at once: the same averages in one pass, one call per line.
    // The callbacks may write on the connection meanwhile.
    QHash<int, double> kapott;
    int sorSzam = 0;
    // PostgreSQL accepts a # in a table name only inside double quotes, so each statement on this
    // table has to quote it.
    sql(QStringLiteral("create temp table \"#tempatlag\" (termekid integer, atlag numeric)"));
    // The first callback runs once per line, the second once per product with its final average.
    // Inserting from the second one proves that the walk goes on correctly while another statement
    // runs on the same connection.
    CsusztatottAtlagSeta(CsusztatottAtlagarSQL(true, QDate(), QStringLiteral("termekid in (select id from termek)")),
                         [&sorSzam](const CsusztatottAtlagSor &, double) { ++sorSzam; },
                         [&](int termekId, double atlag) {
                             kapott.insert(termekId, atlag);
                             db::exec(mainDb(), QStringLiteral("insert into \"#tempatlag\" values (?, ?)"), {termekId, atlag});
                         });
    // The two transfer lines never reach the callback: of the 27 lines recorded above, 25 are
    // expected.
    EXPECT_EQ(sorSzam, db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel where fejtipus<>'A'")).toInt());
    EXPECT_EQ(kapott.size(), vart.size());
    // The default of -1 makes a missing product fail even where the expected average is 0.
    for (auto it = vart.cbegin(); it != vart.cend(); ++it)
        EXPECT_NEAR(kapott.value(it.key(), -1), it.value(), 1e-9) << it.key();
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from \"#tempatlag\"")).toInt(), vart.size());
}

TEST_F(Arak, RunningAverageUpToADate)
{
    const int alma = termek(QStringLiteral("Alma"));
    sor(QStringLiteral("+"), 1, m_foraktar, alma, 10, 10, 100, Nap(1, 1));
    sor(QStringLiteral("Z"), 1, m_foraktar, alma, 4, -4, 0, Nap(1, 2));
    sor(QStringLiteral("+"), 2, m_foraktar, alma, 10, 10, 130, Nap(1, 3));
    // The limit day is included. Up to January 2 only the receipt at 100 has set the average;
    // January 3 adds the second one, (6 * 100 + 10 * 130) / 16 = 118.75.
    EXPECT_DOUBLE_EQ(CsusztatottAtlagar(alma, true, Nap(1, 2)), 100);
    EXPECT_DOUBLE_EQ(CsusztatottAtlagar(alma, true, Nap(1, 3)), 118.75);
}

TEST_F(Arak, WeightedAverageOfReceipts)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int korte = termek(QStringLiteral("Körte"));
    sor(QStringLiteral("+"), 1, m_foraktar, alma, 3, 3, 100 / 3.0, Nap(1, 1));
    sor(QStringLiteral("+"), 2, m_foraktar, alma, 3, 3, 101 / 3.0, Nap(1, 5));
    sor(QStringLiteral("Z"), 1, m_foraktar, alma, 3, -3, 500, Nap(1, 5));
    sor(QStringLiteral("+"), 1, m_foraktar, korte, 10, 10, 100, Nap(1, 1));
    sor(QStringLiteral("+"), 3, m_foraktar, korte, -10, -10, 100, Nap(1, 2));
    // Fixes the line totals, since 3 times a rounded unit price need not give back 100 or 101. The
    // two receipts of Alma get net totals of 100 and 101, and gross totals of about 200 and 202.
    sql(QStringLiteral("update biztetel set netto=case when fejtipus='+' and mennyiseg=3 and datum='2024-01-01' then 100 "
                       "when mennyiseg=3 and fejtipus='+' then 101 else mennyiseg*egysegarnetto end, brutto=2*mennyiseg*egysegarnetto"));
    // (100 + 101) / 6 is 33.5. Up to January 4 only the first receipt counts, and 100 / 3 is
    // rounded to 33.33. The issue at 500 has no part in either.
    EXPECT_DOUBLE_EQ(SulyozottAtlagar(alma, true, QDate()), 33.5);
    EXPECT_DOUBLE_EQ(SulyozottAtlagar(alma, true, Nap(1, 4)), 33.33);
    // The number of decimals is read at each call: with 0 the same 33.5 becomes 34, and the gross
    // is 402 / 6 = 67.
    Futas.EgysegarTizedes = 0;
    EXPECT_DOUBLE_EQ(SulyozottAtlagar(alma, true, QDate()), 34);
    EXPECT_DOUBLE_EQ(SulyozottAtlagar(alma, false, QDate()), 67);
    // Receiving 10 and returning 10 leaves a quantity of 0 to divide by; the result is then 0, as
    // for a product without receipts.
    EXPECT_EQ(SulyozottAtlagar(korte, true, QDate()), 0.0);
    EXPECT_EQ(SulyozottAtlagar(termek(QStringLiteral("Szilva")), true, QDate()), 0.0);
    EXPECT_EQ(SulyozottAtlagar(0, true, QDate()), 0.0);
}

// Sets up one product with three different price pairs, so that the figures in a text show their
// source: list price 100/127, purchase on March 1 at 80/101.60, issue to the partner on April 1 at
// 90/114.30.
class ArInfo : public Arak {
protected:
    void SetUp() override
    {
        Arak::SetUp();
        m_alma = termek(QStringLiteral("Alma"));
        sql(QStringLiteral("update termek set nettoar=100, bruttoar=127 where megnevezes='Alma'"));
        m_partner = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values ('Vevő') returning id")).toInt();
        const int bevet = fej(QStringLiteral("bevetbizonylat"), Nap(3, 1), 0, QStringLiteral("2200"));
        sor(QStringLiteral("+"), bevet, m_foraktar, m_alma, 10, 10, 80, Nap(3, 1), 101.6);
        m_kiadas = fej(QStringLiteral("szallitolevel"), Nap(4, 1), m_partner, QStringLiteral("2300"));
        const int tetel = sor(QStringLiteral("Z"), m_kiadas, m_foraktar, m_alma, 1, -1, 90, Nap(4, 1), 114.3);
        // The price before the discount is added to the stored line: 100 less 10% is the 90
        // charged.
        db::exec(mainDb(), QStringLiteral("update biztetel set origegysegarnetto=100, origegysegarbrutto=127, kedvezmeny=10 where id=?"), {tetel});
        m_tetel = tetel;
    }

    // szo is the opening of the text, which differs for a past date. Purchase prices show two
    // decimals, while the partner's price shows three.
    QString beszerzes(const QString &szo) const
    {
        return szo + QStringLiteral(" beszerzési ár (") + RovidDatum(Nap(3, 1)) + QStringLiteral("):\rNettó: 80,00 Ft, Bruttó: 101,60 Ft");
    }

    int m_alma = 0, m_partner = 0, m_kiadas = 0, m_tetel = 0;
};

TEST_F(ArInfo, PartnerPriceWithDiscountAndThePurchasePriceForTheRight)
{
    const QString partnerAr = QStringLiteral("Ennél a partnernél alkalmazott legutóbbi eladási/kiadási ár (") + RovidDatum(Nap(4, 1))
                            + QStringLiteral("):\rNettó: 90,000 Ft, Bruttó: 114,300 Ft\rKedvezmény: 10,00%, eredeti egységár:\r"
                                             "Nettó: 100,000 Ft, Bruttó: 127,000 Ft");
    // The first argument selects the sales side: a partner's id gives the last price applied to
    // that partner, -1 the list price, and 0 leaves the sales side out.
    EXPECT_EQ(ArInformacio(m_partner, m_alma, QDate()), partnerAr + QStringLiteral("\r\r") + beszerzes(QStringLiteral("Utolsó")));
    EXPECT_EQ(ArInformacio(0, m_alma, Nap(5, 1)), beszerzes(QStringLiteral("Utolsó - múltbéli -")));
    EXPECT_EQ(ArInformacio(0, m_alma, Nap(6, 1)), beszerzes(QStringLiteral("Utolsó")));
    EXPECT_EQ(ArInformacio(-1, m_alma, QDate()),
              QStringLiteral("Eladási ár:\rNettó: 100,00 Ft, Bruttó: 127,00 Ft\r\r") + beszerzes(QStringLiteral("Utolsó")));
    // The date limits only the purchase side. For February 1 the partner's price of April 1 still
    // appears, while the receipt of March 1 drops out; the checks below use this date so that the
    // partner's text ends the string.
    EXPECT_EQ(ArInformacio(m_partner, m_alma, Nap(2, 1)), partnerAr);   // nothing received by then
    EXPECT_EQ(ArInformacio(m_partner, 0, QDate()), NincsInfo);

    // A surcharge; a discount under a hundredth is none.
    db::exec(mainDb(), QStringLiteral("update biztetel set kedvezmeny=-5 where id=?"), {m_tetel});
    EXPECT_TRUE(ArInformacio(m_partner, m_alma, Nap(2, 1)).contains(QStringLiteral("\rFelár: 5,00%, eredeti egységár:\r")));
    db::exec(mainDb(), QStringLiteral("update biztetel set kedvezmeny=0.009 where id=?"), {m_tetel});
    EXPECT_TRUE(ArInformacio(m_partner, m_alma, Nap(2, 1)).endsWith(QStringLiteral("Bruttó: 114,300 Ft")));
    EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(ArInfo, WithoutThePurchasePriceRightOnlyTheSalesSide)
{
    const int kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    jogRogzites(m_cegId, kovacs, QStringLiteral("BESZERZESIAR_MEGTEKINT"));
    bejelentkezes(kovacs);
    EXPECT_EQ(ArInformacio(0, m_alma, QDate()), NincsInfo);
    EXPECT_EQ(ArInformacio(-1, m_alma, QDate()), QStringLiteral("Eladási ár:\rNettó: 100,00 Ft, Bruttó: 127,00 Ft"));
    EXPECT_TRUE(m_messages->texts().isEmpty());   // the right is tested silently

    // With the table renamed the partner lookup fails. The result is then an empty text, distinct
    // from the one saying that there is no price to show.
    sql(QStringLiteral("alter table szallitolevel rename to szallitolevel_x"));
    EXPECT_EQ(ArInformacio(m_partner, m_alma, QDate()), QString());
}

TEST_F(Arak, LinesPricedBelowTheLastPurchasePriceToFourDecimals)
{
    const QString tabla = QStringLiteral("#tempszallitobiztetel");
    // Only a price strictly below the last purchase price is reported. 99.9999 against 100 and
    // 0.5699 against 0.57 count as lower; an equal price, a product never received and one without
    // stock keeping do not, even at 50 against 100.
    struct Eset {
        const char *nev;
        double beszerzes;   // 0: never received
        double ar;
        bool keszletkezeles;
    } esetek[] = {
        {"Egyenlő", 100, 100, true},         {"Alatta", 100, 99.9999, true},     {"Bináris", 0.57, 0.5699, true},
        {"Felette", 0.57, 0.5701, true},     {"Sosem bevételezett", 0, 5, true}, {"Szolgáltatás", 100, 50, false},
    };
    for (const Eset &e : esetek) {
        const int id = termek(QString::fromUtf8(e.nev), e.keszletkezeles);
        if (e.beszerzes > 0)
            sor(QStringLiteral("+"), 1, m_foraktar, id, 1, 1, e.beszerzes, Nap(1, 1));
        tempSor(tabla, m_foraktar, id, 1, e.ar);
    }
    UtbeszarAlattiFigyelmeztetes(QStringLiteral("Z"), tabla, QDate());
    EXPECT_TRUE(m_messages->texts().isEmpty());   // the company setting is off

    ASSERT_TRUE(BeallitasIras(QStringLiteral("Utbeszar alatti kiadas figyelmeztetes"), QStringLiteral("1")));
    UtbeszarAlattiFigyelmeztetes(QStringLiteral("Z"), tabla, QDate());
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("Az alábbi termékek egységára kisebb, mint az utolsó beszerzési ár:\r\rAlatta\rBináris\r")});
    EXPECT_EQ(m_messages->entries().constFirst().caption, QStringLiteral("Figyelmeztetés"));

    // Only purchases up to the date count.
    m_messages->clear();
    // One product priced at 100 remains. Up to February 1 its last purchase is also 100, so
    // nothing is said; without a limit the March purchase at 120 counts, and the message switches
    // to the singular.
    sql(QStringLiteral("delete from pg_temp.\"#tempszallitobiztetel\" where termeknev<>'Egyenlő'"));
    sor(QStringLiteral("+"), 2, m_foraktar, db::scalar(mainDb(), QStringLiteral("select id from termek where megnevezes='Egyenlő'")).toInt(), 1,
        1, 120, Nap(3, 1));
    UtbeszarAlattiFigyelmeztetes(QStringLiteral("Z"), tabla, Nap(2, 1));
    EXPECT_TRUE(m_messages->texts().isEmpty());
    UtbeszarAlattiFigyelmeztetes(QStringLiteral("Z"), tabla, QDate());
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("Az alábbi termék egységára kisebb, mint az utolsó beszerzési ár:\r\rEgyenlő\r")});
}

TEST_F(Arak, ProductsThatTakeNoDiscount)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int fuvar = termek(QStringLiteral("Fuvardíj"), false);
    sql(QStringLiteral("update termek set nincskedvezmeny='T' where megnevezes='Fuvardíj'"));
    // Given a product id and no table, the function returns that id if the product takes no
    // discount, otherwise 0. Given 0 and a table, it returns the id of the first offending line
    // instead, here the one with 5% and not the later one with 7%.
    EXPECT_EQ(NemKedvezmenyezhetoTermek(fuvar, QString()), fuvar);
    EXPECT_EQ(NemKedvezmenyezhetoTermek(alma, QString()), 0);

    const QString tabla = QStringLiteral("#tempszallitobiztetel");
    tempSor(tabla, m_foraktar, alma, 1, 100, 10);
    tempSor(tabla, m_foraktar, fuvar, 1, 100, 0);
    EXPECT_EQ(NemKedvezmenyezhetoTermek(0, tabla), 0);
    const int kedvezmenyes = tempSor(tabla, m_foraktar, fuvar, 1, 100, 5);
    tempSor(tabla, m_foraktar, fuvar, 1, 100, 7);
    tempSor(tabla, m_foraktar, fuvar, 1, 100, -5);   // a surcharge is allowed
    EXPECT_EQ(NemKedvezmenyezhetoTermek(0, tabla), kedvezmenyes);
    // A table that does not exist also yields 0, the same answer as no offending line.
    EXPECT_EQ(NemKedvezmenyezhetoTermek(-1, QStringLiteral("#nincsilyen")), 0);
}

TEST_F(Arak, RepricingRoundsEveryProductOrRollsBackAll)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int korte = termek(QStringLiteral("Körte"));
    const int kulcsNelkul = termek(QStringLiteral("Kulcs nélkül"));
    sql(QStringLiteral("update termek set nettoar=100.4, bruttoar=127.6 where megnevezes in ('Alma','Körte','Kulcs nélkül');"
                       "update termek set afakod=999 where megnevezes='Kulcs nélkül'"));
    // Joins net price, gross price and buildno into one text, such as "100/127/1". trim_scale
    // drops trailing zeros, so the comparison does not depend on the scale of the columns. Direct
    // SQL updates leave buildno alone; each successful repricing raises it by one.
    const auto arak = [this](int id) {
        return db::scalar(mainDb(), QStringLiteral("select trim_scale(nettoar)||'/'||trim_scale(bruttoar)||'/'||buildno from termek where id=?"),
                          {id})
            .toString();
    };
    // Without a progress window one is made; the user reads the step, not the waiting text.
    delete EgyPeldany<TFolyamatbanForm>();
    QString lathato;
    QTimer figyelo;
    // An interval of 0 fires whenever the repricing lets events run, which is how the label can be
    // read during a blocking call. The pointer is tested first because the form has just been
    // deleted.
    figyelo.setInterval(0);
    QObject::connect(&figyelo, &QTimer::timeout, [&] {
        if (EgyPeldany<TFolyamatbanForm>() && Folyamatban().isVisible())
            lathato = Folyamatban().UzenetLabel->text();
    });
    figyelo.start();
    EXPECT_TRUE(EgysegarakUjraszamitasa(false, 0));
    figyelo.stop();
    EXPECT_EQ(lathato, QStringLiteral("Egységárak újraszámítása..."));
    // With false the net price is the base: 100.4 rounds to 100 and the gross follows as 127. The
    // product whose VAT code is unknown keeps its prices and its buildno.
    EXPECT_EQ(arak(alma), QStringLiteral("100/127/1"));
    EXPECT_EQ(arak(kulcsNelkul), QStringLiteral("100.4/127.6/0"));
    EXPECT_FALSE(Folyamatban().isVisible());

    sql(QStringLiteral("update termek set bruttoar=127.6 where megnevezes='Körte'"));
    EXPECT_TRUE(EgysegarakUjraszamitasa(true, 0));
    // With true the gross price is the base: 127.6 rounds to 128, and 128 / 1.27 = 100.79 rounds
    // to 101. From the net price the result would have been 100/127.
    EXPECT_EQ(arak(korte), QStringLiteral("101/128/2"));
    EXPECT_TRUE(m_messages->texts().isEmpty());

    // The gross price of the last product does not fit its column: nothing is kept.
    const int nagy = termek(QStringLiteral("Nagy"));
    sql(QStringLiteral("update termek set nettoar=900000000000000, bruttoar=0 where megnevezes='Nagy'"));
    EXPECT_FALSE(EgysegarakUjraszamitasa(false, 2));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Az egységárak újraszámítása nem sikerült!")});
    // Alma still has buildno 2 from the two successful runs, so its update in the failed run was
    // undone too.
    EXPECT_EQ(arak(alma), QStringLiteral("100/127/2"));
    EXPECT_EQ(arak(nagy), QStringLiteral("900000000000000/0/0"));
    EXPECT_FALSE(Folyamatban().isVisible());
}

TEST(ArFelajanlas, CodesAndItems)
{
    QComboBox combo;
    ArFelajanlasComboFeltolt(&combo);
    // Filling the combo a second time must not double the items; the count below stays 5.
    ArFelajanlasComboFeltolt(&combo);
    const QStringList kodok{QStringLiteral("NINCS"), QStringLiteral("CIKKAR"), QStringLiteral("CSUSZTATOTT"), QStringLiteral("MERLEGELT"),
                            QStringLiteral("UTBESZAR")};
    const QStringList feliratok{QStringLiteral("Nincs"), QStringLiteral("Cikktörzs egységár"), QStringLiteral("Csúsztatott átlagár"),
                                QStringLiteral("Súlyozott átlagár"), QStringLiteral("Utolsó beszerzési ár")};
    ASSERT_EQ(combo.count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(combo.itemText(i), feliratok.at(i));
        EXPECT_EQ(GetArFelajanlasComboItemindex(kodok.at(i)), i);
        EXPECT_EQ(GetArFelajanlasStrFromItemIndex(i), kodok.at(i));
    }
    // An unknown code falls back to index 0, and an index outside 0 to 4 falls back to "NINCS", so
    // the two conversions agree on the default.
    EXPECT_EQ(GetArFelajanlasComboItemindex(QStringLiteral("ATLAG")), 0);
    EXPECT_EQ(GetArFelajanlasStrFromItemIndex(-1), QStringLiteral("NINCS"));
    EXPECT_EQ(GetArFelajanlasStrFromItemIndex(5), QStringLiteral("NINCS"));
}
