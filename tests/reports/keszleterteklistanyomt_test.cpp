/*
 * Checks the printout of the stock value list by laying out its pages and reading the placed items
 * back by name. Each test prepares rows in the database, opens the list and its print window
 * through nyitas(), sets options, and lets lapok() press OK; elemek() and szovegek() then read
 * that latest layout. The print window works on the list window it was given, so it has to go
 * before the list does, and changed data or options are checked only after another lapok().
 */
#include "keszletertekteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/datumvalaszto.h"
#include "reports/keszleterteklistanyomt.h"
#include "listanyomtatasteszt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace report;

namespace {

// Two products priced 10 net, both with a code but only Alma with an item number, and receipts of
// 3 and 2 pieces; Körte is thus the case of a code standing alone.
class KeszletErtekNyomtatas : public KeszletertekTeszt {
protected:
    void SetUp() override
    {
        KeszletertekTeszt::SetUp();
        m_kornyezet = std::make_unique<ListaNyomtatasKornyezet>();
        m_alma = termek(QStringLiteral("Alma"));
        m_korte = termek(QStringLiteral("Körte"));
        // Touches only the rows already there: a product added later gets neither price nor code
        // from it. The price 10 differs from the receipts' unit price 5, so a total tells which of
        // the two was used.
        sql(QStringLiteral("update termek set nettoar=10, termekkod='K-'||megnevezes"));
        sql(QStringLiteral("update termek set cikkszam='C-1' where megnevezes='Alma'"));
        mozgas(QStringLiteral("+"), m_alma, 3, 5, QDate(2024, 5, 1));
        mozgas(QStringLiteral("+"), m_korte, 2, 5, QDate(2024, 5, 1));
    }
    void TearDown() override
    {
        // The print window was given the list's address, and the base class destroys the list, so
        // the window goes first.
        m_form.reset();
        m_kornyezet.reset();
        KeszletertekTeszt::TearDown();
    }
    TKeszleterteklistanyomtForm &nyitas()
    {
        m_form = std::make_unique<TKeszleterteklistanyomtForm>(&listaNyitas());
        m_form->show();
        return *m_form;
    }
    const ReportPages &lapok() { return Elonezet(*m_form); }
    // The pointers lead into the report's own pages; read them before the next lapok() lays out
    // anew.
    QList<const PlacedItem *> elemek(int lap, const QString &nev) { return Elemek(m_form->ppReport1, lap, nev); }
    QStringList szovegek(int lap, const QString &nev) { return Szovegek(m_form->ppReport1, lap, nev); }
    // The default "?" marks an entry that was not found, so a missing one can't pass for a saved
    // "0" or "1".
    static QString opcio(const QString &nev) { return RegOlvas(true, QStringLiteral("Nyomtatás"), nev, QStringLiteral("?")); }

    std::unique_ptr<ListaNyomtatasKornyezet> m_kornyezet;
    std::unique_ptr<TKeszleterteklistanyomtForm> m_form;
    int m_alma = 0, m_korte = 0;
};

} // namespace

// Options and their defaults, a portrait page named by the list's caption, the basis and the
// totals; the slow-moving list titles itself so.
TEST_F(KeszletErtekNyomtatas, OptionsTitleBasisAndTotals)
{
    TKeszleterteklistanyomtForm &f = nyitas();
    EXPECT_FALSE(f.CBRacsozas->isChecked());
    EXPECT_TRUE(f.CBSatirozas->isChecked());
    EXPECT_FALSE(f.CBTermekkodEsCikkszam->isChecked());
    EXPECT_TRUE(f.CBDatum->isChecked());
    EXPECT_EQ(f.CBTermekkodEsCikkszam->text(), QStringLiteral("Termékenként két soros megjelenítés (termékkód, cikkszám)"));
    f.CBDatum->setChecked(false);
    const ReportPages &p = lapok();
    EXPECT_EQ(opcio(QStringLiteral("Készletértéklista_dátum")), QStringLiteral("0"));
    EXPECT_EQ(opcio(QStringLiteral("Készletértéklista_satírozás")), QStringLiteral("1"));
    EXPECT_EQ(f.ppReport1.def().page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(f.ppReport1.def().documentName, QStringLiteral("Készletérték kimutatás"));
    EXPECT_EQ(szovegek(0, QStringLiteral("Cim")), QStringList{QStringLiteral("Készletérték kimutatás")});
    EXPECT_EQ(szovegek(0, QStringLiteral("SzurMod2")), QStringList{QStringLiteral("( 2 termék )")});
    EXPECT_EQ(szovegek(0, QStringLiteral("Megjegyzes1")), QStringList{QStringLiteral("Készletérték számítás alapja:cikktörzs egységár (nettó)")});
    EXPECT_TRUE(elemek(0, QStringLiteral("Datum")).isEmpty());
    EXPECT_EQ(p.rows(0, BandKind::Detail), (QList<int>{0, 1}));
    EXPECT_EQ(szovegek(0, QStringLiteral("OsszMennyiseg")), QStringList{SzamFormat(2, 5)});
    EXPECT_EQ(szovegek(0, QStringLiteral("KozosMee")), QStringList{QStringLiteral("db")});
    // 3 + 2 pieces at the product's net price 10 make 50; the receipts' own price 5 would give 25.
    EXPECT_EQ(szovegek(0, QStringLiteral("OsszErtek")), QStringList{QStringLiteral("50")});

    // Different units: no quantity total.
    sql(QStringLiteral("update termek set mee='kg' where megnevezes='Körte'"));
    m_lista->FrissitActExecute();
    lapok();
    // One empty string, not an empty list: the item is still placed, but without text.
    EXPECT_EQ(szovegek(0, QStringLiteral("OsszMennyiseg")), QStringList{QString()});

    // szures() heeds its argument only when it creates the list, so the first list has to go
    // before the slow-moving mode can be chosen. nyitas() then reuses the new list, though it asks
    // for it without the argument.
    m_form.reset();
    m_lista.reset();
    szures(true);
    szures().fordulonap->setDatum(QDate());
    nyitas();
    lapok();
    EXPECT_EQ(m_form->ppReport1.def().documentName, QStringLiteral("Készletérték kimutatás - elfekvő készlet"));
}

// The second row: codes (and shelf, when the list shows it) in their slots, a product without item
// number prints its code alone, one without any code no second row; the header rule gives way to
// the row lines.
TEST_F(KeszletErtekNyomtatas, SecondRowVariantsAndHeaderRule)
{
    const int szilva = termek(QStringLiteral("Szilva"));
    mozgas(QStringLiteral("+"), szilva, 1, 5, QDate(2024, 5, 1));
    // Sets the price alone, so Szilva, added after the fixture's update, stays without a code.
    sql(QStringLiteral("update termek set nettoar=10"));
    TKeszleterteklistanyomtForm &f = nyitas();
    f.CBTermekkodEsCikkszam->setChecked(true);
    lapok();
    EXPECT_EQ(szovegek(0, QStringLiteral("TERMEKKOD2")), (QStringList{"K-Alma", "K-Körte"}));
    EXPECT_EQ(szovegek(0, QStringLiteral("CIKKSZAM2")), QStringList{QStringLiteral("C-1")});
    EXPECT_TRUE(elemek(0, QStringLiteral("MasodikCim1")).isEmpty());
    EXPECT_EQ(szovegek(0, QStringLiteral("MasodikCim2")), QStringList{QStringLiteral("Termékkód")});
    EXPECT_EQ(szovegek(0, QStringLiteral("MasodikCim3")), QStringList{QStringLiteral("Cikkszám")});
    // The slots start 0, 45 and 90 mm from this edge, and two codes take the last two. Copied as a
    // number, the edge can still be compared after later layouts.
    const double nevBal = elemek(0, QStringLiteral("TERMEKNEVCim")).first()->rect.left();
    // The first 45 mm slot stays empty.
    EXPECT_NEAR(elemek(0, QStringLiteral("TERMEKKOD2")).first()->rect.left(), nevBal + 45, 0.01);
    EXPECT_NEAR(elemek(0, QStringLiteral("MasodikCim3")).first()->rect.left(), nevBal + 90, 0.01);
    // Heights in the order of the rows, Alma, Körte, Szilva, so index 2 is the product with a
    // single row.
    QList<double> magassagok;
    for (const PlacedBand &b : f.ppReport1.pages().pages.at(0).bands)
        if (b.kind == BandKind::Detail)
            magassagok << b.height;
    EXPECT_EQ(magassagok.at(0), 2 * magassagok.at(2));   // Szilva: no code, one row
    EXPECT_EQ(elemek(0, QStringLiteral("OszlopfejVonal")).size(), 1);
    f.CBRacsozas->setChecked(true);
    lapok();
    EXPECT_TRUE(elemek(0, QStringLiteral("OszlopfejVonal")).isEmpty());

    // With the shelf column: three slots from the name's left edge.
    BeallitasIras(Beall::PolchelyKezelese, QStringLiteral("1"));
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1, %2, 'P-9')").arg(m_foraktar).arg(m_alma));
    m_lista->close();
    m_lista->show();   // a single warehouse: its shelf is shown
    // The print window is shown again only after the list has been, and its option's caption is
    // then expected to name the shelf too. The option is not ticked again, yet the second row is
    // still expected.
    f.hide();
    f.show();
    EXPECT_EQ(f.CBTermekkodEsCikkszam->text(), QStringLiteral("Termékenként két soros megjelenítés (termékkód, cikkszám, polchely)"));
    lapok();
    EXPECT_EQ(szovegek(0, QStringLiteral("MasodikCim1")), QStringList{QStringLiteral("Termékkód")});
    EXPECT_EQ(szovegek(0, QStringLiteral("MasodikCim3")), QStringList{QStringLiteral("Polchely")});
    EXPECT_EQ(szovegek(0, QStringLiteral("POLCHELYAZONOSITO2")), QStringList{QStringLiteral("P-9")});
    EXPECT_DOUBLE_EQ(elemek(0, QStringLiteral("TERMEKKOD2")).first()->rect.left(), nevBal);
    EXPECT_NEAR(elemek(0, QStringLiteral("POLCHELYAZONOSITO2")).first()->rect.left(), nevBal + 90, 0.01);
}

// The shading starts again on every page: the first row of a page unshaded, the second shaded.
TEST_F(KeszletErtekNyomtatas, ShadingRestartsOnEveryPage)
{
    // Enough rows for more than one page; the zero-padded names T001 to T120 sort as their numbers
    // do.
    sql(QStringLiteral("insert into termek (megnevezes, mee, nettoar, bruttoar, afakod, keszletkezeles) "
                       "select 'T' || lpad(g::text, 3, '0'), 'db', 1, 1, 1, 'T' from generate_series(1, 120) g"));
    sql(QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, afakod, datum) "
                       "select '+', 1, %1, id, megnevezes, 'db', 1, 1, 1, '2024-05-01' from termek where megnevezes like 'T%'")
            .arg(m_foraktar));
    nyitas();
    const ReportPages &p = lapok();
    // The loop reads pages 0 and 1, so a shorter printout has to stop here.
    ASSERT_GE(p.count(), 2);
    for (int lap = 0; lap < 2; ++lap) {
        const QList<int> sorok = p.rows(lap, BandKind::Detail);
        const QList<const PlacedItem *> satir = elemek(lap, QStringLiteral("Satirozas"));
        ASSERT_FALSE(satir.isEmpty());
        // Shaded rows are the second, fourth... of the page: the first shade sits below the first row.
        const double elsoSor = [&] {
            for (const PlacedBand &b : p.pages.at(lap).bands)
                if (b.kind == BandKind::Detail)
                    return b.top;
            return 0.0;
        }();
        EXPECT_GT(satir.first()->rect.top(), elsoSor) << lap;
        // Integer division fits an odd count: of 41 rows 20 are shaded, the second to the
        // fortieth.
        EXPECT_EQ(satir.size(), sorok.size() / 2) << lap;
    }
}
