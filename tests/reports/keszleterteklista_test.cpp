/*
 * Integration tests that drive the stock value list, its filter dialog and the main window
 * commands against a scripted database, and compare cells, footers, titles and messages with
 * figures worked out by hand. A typical test records products and stock lines, sets the filter,
 * opens the list with listaNyitas() and reads the rows back as text. Settings and the Futas run
 * state are shared with the code under test, so they have to be written before the window that
 * reads them opens. Later changes to the filter reach the grid only through an explicit refresh.
 */
#include "keszletertekteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/osszegmezo.h"
#include "app/main.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "reports/keszleterteklistasql.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/scripted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <cmath>

namespace {

// Fixes the year at 2024, so the day counts expected below are leap year counts: 120 days before 1
// June is 2 February, because February has 29 days.
QDate Nap(int month, int day)
{
    return QDate(2024, month, day);
}

class KeszletErtekLista : public KeszletertekTeszt {
protected:
    // Gives an empty string both for a field that has no footer label and for a label whose text
    // is blank, so a comparison with QString() accepts either case.
    QString lablec(const QString &mezo) const
    {
        const QLabel *cimke = m_lista->Lablec->cimke(mezo);
        return cimke ? cimke->text() : QString();
    }
    // Reports the shelf column as visible only while the form shows it; any other field name
    // counts as visible.
    bool oszlopLatszik(const QString &mezo) const { return m_lista->PolchelyLatszik() || mezo != QLatin1String("POLCHELYAZONOSITO"); }
    QStringList nevek() const
    {
        QStringList nevek;
        // Each row comes as text with single spaces between name, quantity, price and value, as in
        // "Alma 2 10 20". The name is cut at the first space, so products used with nevek() need
        // one-word names.
        for (const QString &sor : sorok())
            nevek << sor.section(QLatin1Char(' '), 0, 0);
        return nevek;
    }
};

} // namespace

// The price bases 2 to 7 of the list agree with the price routines at the cut-off, product by
// product, over lines after the cut-off, two receipts of a day, a storno receipt, stock below zero,
// no receipts and receipts that add up to zero; a few figures are pinned beside.
TEST_F(KeszletErtekLista, PriceBasesAgreeWithThePriceRoutinesAtTheCutOff)
{
    // Stock at the cut-off is 10 - 4 = 6. The later receipt at 200 must change neither that
    // quantity nor a price, so the three net bases all stay at 100.
    const int kesoi = termek(QStringLiteral("Késői"));
    mozgas(QStringLiteral("+"), kesoi, 10, 100, Nap(5, 1), 0, 1);
    mozgas(QStringLiteral("Z"), kesoi, -4, 150, Nap(5, 10));
    mozgas(QStringLiteral("+"), kesoi, 10, 200, Nap(6, 15), 0, 9);   // after the cut-off
    // Two receipts on one day average to (3*100 + 7*110) / 10 = 107, and the last price has to be
    // 110, that of the second one. The issue at 150 must not enter the average.
    const int ketszer = termek(QStringLiteral("Kétszer"));
    mozgas(QStringLiteral("+"), ketszer, 3, 100, Nap(5, 2), 0, 1);
    mozgas(QStringLiteral("+"), ketszer, 7, 110, Nap(5, 2), 0, 2);
    mozgas(QStringLiteral("Z"), ketszer, -5, 150, Nap(5, 3));
    // The negative receipt takes back the first one in full, leaving 5 pieces bought at 120. The
    // last price must then be 120 and not the 100 of the cancelled pair.
    const int storno = termek(QStringLiteral("Storno"));
    mozgas(QStringLiteral("+"), storno, 10, 100, Nap(5, 1), 0, 1);
    mozgas(QStringLiteral("+"), storno, -10, 100, Nap(5, 3), 0, 2);
    mozgas(QStringLiteral("+"), storno, 5, 120, Nap(5, 4), 0, 3);
    // Stock falls to 2 - 5 = -3 before the receipt at 130. The running average is expected to
    // start again from that receipt and give 130, whereas weighting both receipts would give
    // (2*100 + 4*130) / 6 = 120.
    const int minusz = termek(QStringLiteral("Mínusz"));
    mozgas(QStringLiteral("+"), minusz, 2, 100, Nap(5, 1), 0, 1);
    mozgas(QStringLiteral("Z"), minusz, -5, 150, Nap(5, 2));
    mozgas(QStringLiteral("+"), minusz, 4, 130, Nap(5, 3), 0, 2);
    // Has stock but no receipt, only a stock correction, so there is nothing to take a price from
    // and the six bases must give 0.
    const int nincs = termek(QStringLiteral("Nincs"));
    mozgas(QStringLiteral("L"), nincs, 5, 0, Nap(5, 1));
    // The receipts add up to 5 - 5 = 0 pieces while the correction leaves 3 in stock. The weighted
    // average would divide by zero here, and 0 is expected instead.
    const int nulla = termek(QStringLiteral("Nulla"));
    mozgas(QStringLiteral("+"), nulla, 5, 100, Nap(5, 1), 0, 1);
    mozgas(QStringLiteral("+"), nulla, -5, 100, Nap(5, 2), 0, 2);
    mozgas(QStringLiteral("L"), nulla, 3, 0, Nap(5, 5));

    const QDate fordulo = Nap(5, 31);
    szures().fordulonap->setDatum(fordulo);
    szures().keszlettol->clear();
    TKeszleterteklistaForm &w = listaNyitas();
    const std::pair<QString, int> termekek[] = {{QStringLiteral("Késői"), kesoi},   {QStringLiteral("Kétszer"), ketszer},
                                                {QStringLiteral("Storno"), storno}, {QStringLiteral("Mínusz"), minusz},
                                                {QStringLiteral("Nincs"), nincs},   {QStringLiteral("Nulla"), nulla}};
    // Prices are appended in the order of the bases, so index 0 belongs to base 2 and index 5 to
    // base 7. The pinned lists after the loop rely on this offset of two.
    QHash<QString, QList<double>> arak;
    for (int alap = 2; alap <= 7; ++alap) {
        w.ComboKeszletErtekAlapja->setCurrentIndex(alap);
        // The change handler is called by hand after the index is set; the next check then expects
        // the chosen basis to be stored in the settings under its text key, not its number.
        w.ComboKeszletErtekAlapjaChange(alap);
        EXPECT_EQ(BeallitasOlvas(Beall::KeszletertekAlap), KeszletErtekAlapok.at(alap));
        // Even bases are net and odd ones gross, and each neighbouring pair shares a method: 2 and
        // 3 running average, 4 and 5 weighted average, 6 and 7 last purchase price.
        const bool netto = alap % 2 == 0;
        for (const auto &[nev, id] : termekek) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(nev).arg(alap).toStdString());
            double elvart = 0;
            if (alap <= 3) {
                // Rounding differs by method. The running average is brought to four decimals, the
                // weighted average is compared as its routine returns it, and the last price is
                // rounded to the configured unit price decimals.
                elvart = Kerekites(4, CsusztatottAtlagar(id, netto, fordulo));
            } else if (alap <= 5) {
                elvart = SulyozottAtlagar(id, netto, fordulo);
            } else {
                double n = 0, b = 0;
                UtolsoBeszerzesiAr(id, n, b, fordulo);
                elvart = Kerekites(Futas.EgysegarTizedes, netto ? n : b);
            }
            const double ar = ertek(nev, QStringLiteral("egysegar")).toDouble();
            EXPECT_DOUBLE_EQ(ar, elvart);
            // The value is derived from the price shown in the row, already rounded, and then
            // rounded to the decimals of totals. Multiplying an unrounded price could differ in
            // the last digit.
            EXPECT_DOUBLE_EQ(ertek(nev, QStringLiteral("osszeg")).toDouble(),
                             Kerekites(Futas.VegosszegTizedes, ar * ertek(nev, QStringLiteral("mennyiseg")).toDouble()));
            arak[nev] << ar;
        }
    }
    // Bases 2 to 7 in turn: running, weighted and last price, net then gross.
    EXPECT_EQ(arak.value(QStringLiteral("Késői")), (QList<double>{100, 127, 100, 127, 100, 127}));
    // The gross figures are the net ones with 27% added: 107 * 1.27 = 135.89 and 110 * 1.27 =
    // 139.7.
    EXPECT_EQ(arak.value(QStringLiteral("Kétszer")), (QList<double>{107, 135.89, 107, 135.89, 110, 139.7}));
    EXPECT_EQ(arak.value(QStringLiteral("Mínusz")).at(0), 130);
    EXPECT_EQ(arak.value(QStringLiteral("Storno")).at(4), 120);
    EXPECT_EQ(arak.value(QStringLiteral("Nincs")), (QList<double>{0, 0, 0, 0, 0, 0}));
    // Takes indexes 2 and 3, the net and gross weighted average, where the zero sum of receipts
    // matters.
    EXPECT_EQ(arak.value(QStringLiteral("Nulla")).mid(2, 2), (QList<double>{0, 0}));
    EXPECT_EQ(ertek(QStringLiteral("Késői"), QStringLiteral("mennyiseg")).toDouble(), 6);
}

// The running average keeps the money type's four decimals, and the value rounds from them; its
// progress window names the number of listed products.
TEST_F(KeszletErtekLista, RunningAverageKeepsFourDecimals)
{
    const int alma = termek(QStringLiteral("Alma"));
    mozgas(QStringLiteral("+"), alma, 3, 10, Nap(5, 1), 0, 1);
    mozgas(QStringLiteral("+"), alma, 3, 10.01, Nap(5, 2), 0, 2);
    // The average goes from 10 to 10.005 and then to 90.06 / 9 = 10.00666..., which is kept as
    // 10.0067. The value is 9 * 10.0067 = 90.0603, so 90.06; an average cut to two decimals would
    // give 10.01 and 90.09.
    mozgas(QStringLiteral("+"), alma, 3, 10.01, Nap(5, 3), 0, 3);
    // Stored before the list opens, because this test checks that the opening itself picks up the
    // basis: the combo must already stand at index 2 without being touched.
    BeallitasIras(Beall::KeszletertekAlap, KeszletErtekAlapok.at(2));
    Futas.VegosszegTizedes = 2;
    listaNyitas();
    ASSERT_TRUE(EgyPeldany<TFolyamatbanForm>());
    EXPECT_EQ(Folyamatban().UzenetLabel->text(), QStringLiteral("1 db termék csúsztatott átlagárának számítása"));
    EXPECT_EQ(m_lista->ComboKeszletErtekAlapja->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(ertek(QStringLiteral("Alma"), QStringLiteral("egysegar")).toDouble(), 10.0067);
    EXPECT_DOUBLE_EQ(ertek(QStringLiteral("Alma"), QStringLiteral("osszeg")).toDouble(), 90.06);
}

// An unknown stored basis selects the net list price, whatever the gross price setting says.
TEST_F(KeszletErtekLista, UnknownStoredBasisIsTheNetListPrice)
{
    const int alma = termek(QStringLiteral("Alma"));
    // Net price 10, gross price 12.7 and receipt price 5 all differ, so the expected row "2 10 20"
    // can come only from the net list price.
    sql(QStringLiteral("update termek set nettoar=10, bruttoar=12.7"));
    mozgas(QStringLiteral("+"), alma, 2, 5, Nap(5, 1));
    BeallitasIras(Beall::KeszletertekAlap, QStringLiteral("valami más"));
    BeallitasIras(Beall::BruttoarHasznalat, QStringLiteral("1"));
    listaNyitas();
    EXPECT_EQ(m_lista->ComboKeszletErtekAlapja->currentIndex(), 0);
    EXPECT_EQ(sorok(), QStringList{QStringLiteral("Alma 2 10 20")});
}

// The default lower bound lists only products in stock; without it a product with no line, with
// zero and with negative stock are listed too. The totals follow the rows and their units.
TEST_F(KeszletErtekLista, DefaultLowerBoundTotalsAndUnits)
{
    sql(QStringLiteral("update termek set nettoar=10"));
    const int alma = termek(QStringLiteral("Alma"));
    const int korte = termek(QStringLiteral("Körte"));
    const int szilva = termek(QStringLiteral("Szilva"));
    termek(QStringLiteral("Üres"));
    // Created with false as second argument, this product must be missing from both lists below,
    // even from the one without a lower bound, where a product with no stock line does appear.
    termek(QStringLiteral("Szolgáltatás"), false);
    // Has to run after the products exist, since an update reaches only the rows already in the
    // table. The receipts cost 5, so a total built on 10 shows that the list price is used.
    sql(QStringLiteral("update termek set nettoar=10"));
    mozgas(QStringLiteral("+"), alma, 3, 5, Nap(5, 1));
    mozgas(QStringLiteral("+"), korte, 2, 5, Nap(5, 1));
    mozgas(QStringLiteral("Z"), szilva, -1, 5, Nap(5, 1));
    TKeszleterteklistaForm &w = listaNyitas();
    // The preset bound is 0.01 rather than 0, because the comparison is "greater or equal" and a
    // bound of 0 would let products with zero stock in.
    EXPECT_EQ(szures().keszlettol->ertek(), 0.01);
    EXPECT_EQ(nevek(), (QStringList{"Alma", "Körte"}));
    EXPECT_EQ(lablec(QStringLiteral("MENNYISEG")), SzamFormat(2, 5));
    EXPECT_EQ(lablec(QStringLiteral("MEE")), QStringLiteral("db"));
    // Five pieces in total, 3 + 2, at 10 each.
    EXPECT_EQ(lablec(QStringLiteral("OSSZEG")), QStringLiteral("50 Ft"));
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("Készletérték kimutatás (2 termék)"));
    EXPECT_TRUE(w.szurtlistajelzo->isVisible());
    EXPECT_EQ(w.SzuresLeiras, (QStringList{QStringLiteral("fordulónap: %1,").arg(RovidDatum(Nap(6, 1))), QStringLiteral("csak aktív (nem rejtett) termékek megjelenítése,"),
                                           QStringLiteral("a készletmennyiség nagyobb egyenlő, mint 0,01.")}));

    // With one product in kg and the others in db, a summed quantity has no meaning, so the footer
    // must leave both quantity and unit blank. The value still adds up: (3 + 2 - 1 + 0) * 10 = 40.
    sql(QStringLiteral("update termek set mee='kg' where megnevezes='Körte'"));
    szures().keszlettol->clear();
    w.FrissitActExecute();
    EXPECT_EQ(nevek(), (QStringList{"Alma", "Körte", "Szilva", "Üres"}));
    EXPECT_EQ(lablec(QStringLiteral("MENNYISEG")), QString());
    EXPECT_EQ(lablec(QStringLiteral("MEE")), QString());
    EXPECT_EQ(lablec(QStringLiteral("OSSZEG")), QStringLiteral("40 Ft"));
}

// Stocktake mode values the corrections of exactly that day; "Szűrés kikapcsolása" lists the stock
// of every date for every product, hidden ones too, painted in their colour.
TEST_F(KeszletErtekLista, StocktakeDayAndFilterOff)
{
    sql(QStringLiteral("update termek set nettoar=10"));
    const int alma = termek(QStringLiteral("Alma"));
    const int korte = termek(QStringLiteral("Körte"));
    sql(QStringLiteral("update termek set nettoar=10, torolt='T' where megnevezes='Körte'"));
    sql(QStringLiteral("update termek set nettoar=10 where megnevezes='Alma'"));
    // Only the two corrections of 5 May count in stocktake mode: 4 - 1 = 3 pieces, worth 30. The
    // correction of 6 May and the ordinary receipt of 5 May itself must stay out.
    mozgas(QStringLiteral("L"), alma, 4, 0, Nap(5, 5));
    mozgas(QStringLiteral("L"), alma, -1, 0, Nap(5, 5));
    mozgas(QStringLiteral("L"), alma, 7, 0, Nap(5, 6));
    mozgas(QStringLiteral("+"), alma, 9, 5, Nap(5, 5));
    mozgas(QStringLiteral("L"), korte, 2, 0, Nap(7, 1));
    szures().CBleltarkorrekcio->setChecked(true);
    // setChecked() does not emit clicked(), so the click handler is called by hand; without it the
    // bounds would not be disabled as checked below.
    szures().CBleltarkorrekcioClick();
    szures().fordulonap->setDatum(Nap(5, 5));
    EXPECT_FALSE(szures().keszlettol->isEnabled());
    TKeszleterteklistaForm &w = listaNyitas();
    EXPECT_EQ(sorok(), QStringList{QStringLiteral("Alma 3 10 30")});
    EXPECT_EQ(w.SzuresLeiras.first(), QStringLiteral("leltárkorrekció (%1) készletértéke,").arg(RovidDatum(Nap(5, 5))));

    // Dropping the filter also drops stocktake mode, so Alma becomes 4 - 1 + 7 + 9 = 19. Körte
    // appears although it is hidden and its only line is dated 1 July, after the default cut-off.
    w.SzuresKikapcsolas();
    EXPECT_TRUE(szures().fordulonap->ures());
    EXPECT_EQ(sorok(), (QStringList{QStringLiteral("Alma 19 10 190"), QStringLiteral("Körte 2 10 20")}));
    EXPECT_FALSE(w.szurtlistajelzo->isVisible());
    const ListaRendezo *proxy = w.Lista->proxy();
    // Row 1 of the sorted proxy is Körte, the hidden product; the colour has to be read through
    // the proxy because its row numbers follow the displayed order.
    EXPECT_EQ(proxy->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), Futas.ToroltSorSzin);
}

// Slow-moving stock: in stock now, no issue since the date, first stock in on or before it; the
// default date is the user's number of days back, a damaged number counting as 90.
TEST_F(KeszletErtekLista, SlowMovingStock)
{
    sql(QStringLiteral("update termek set nettoar=10"));
    const int alma = termek(QStringLiteral("Alma"));     // listed
    const int korte = termek(QStringLiteral("Körte"));   // issued after the date
    const int szilva = termek(QStringLiteral("Szilva"));   // came in after the date
    const int meggy = termek(QStringLiteral("Meggy"));   // sold out
    sql(QStringLiteral("update termek set nettoar=10"));
    for (int id : {alma, korte, meggy})
        mozgas(QStringLiteral("+"), id, 5, 5, Nap(1, 10));
    // This issue is older than the 1 March limit used below, so Alma still counts as not moving.
    // Its stock is 5 - 1 + 5 = 9, including the receipt of 20 May.
    mozgas(QStringLiteral("Z"), alma, -1, 5, Nap(2, 1));
    mozgas(QStringLiteral("Z"), korte, -1, 5, Nap(4, 1));
    mozgas(QStringLiteral("+"), szilva, 5, 5, Nap(5, 1));
    mozgas(QStringLiteral("Z"), meggy, -5, 5, Nap(2, 1));
    mozgas(QStringLiteral("+"), alma, 5, 5, Nap(5, 20));   // after the cut-off: counted in the stock

    BeallitasIras(Beall::ElfekvoNapok, QStringLiteral("90 nap"));
    szures(true);
    // Ninety days before 1 June 2024 is 3 March. The lower bound is left empty in this mode,
    // unlike the 0.01 of the normal one.
    EXPECT_EQ(szures().fordulonap->datum(), Nap(6, 1).addDays(-90));
    EXPECT_TRUE(szures().keszlettol->szamSzoveg().isEmpty());
    szures().fordulonap->setDatum(Nap(3, 1));
    TKeszleterteklistaForm &w = listaNyitas();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Készletérték kimutatás - elfekvő készlet"));
    EXPECT_EQ(sorok(), QStringList{QStringLiteral("Alma 9 10 90")});
    // From 1 March to 1 June is 31 + 30 + 31 = 92 days, counted from the date set in the filter
    // and not from the stored setting.
    EXPECT_EQ(w.SzuresLeiras.first(), QStringLiteral("%1 óta (92 napja) nem fogyó, készleten lévő termékek,").arg(RovidDatum(Nap(3, 1))));

    // Without a date: products in stock that were never issued.
    szures().fordulonap->setDatum(QDate());
    w.FrissitActExecute();
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Szilva")});
}

// A user limited to warehouses counts their stock only, and the list says so; a ticked warehouse
// counts alone. Shelf column: one ticked warehouse shows it; several hide it and the shelf filter
// then matches a shelf of any warehouse.
TEST_F(KeszletErtekLista, WarehousesAndShelves)
{
    const int bolt = raktar(QStringLiteral("Bolt"));
    const int alma = termek(QStringLiteral("Alma"));
    const int korte = termek(QStringLiteral("Körte"));
    mozgas(QStringLiteral("+"), alma, 5, 5, Nap(5, 1));
    mozgas(QStringLiteral("+"), alma, 2, 5, Nap(5, 1), bolt);
    mozgas(QStringLiteral("+"), korte, 3, 5, Nap(5, 1), bolt);
    // Alma has a shelf in both warehouses, A-1 in the main one and B-7 in Bolt, while Körte has
    // only B-8 in Bolt. The checks below depend on this difference to tell whose shelf was
    // matched.
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1, %2, 'A-1'), (%3, %2, 'B-7'), (%3, %4, 'B-8')")
            .arg(m_foraktar)
            .arg(alma)
            .arg(bolt)
            .arg(korte));
    BeallitasIras(Beall::PolchelyKezelese, QStringLiteral("1"));

    // The allowed warehouses are held as text with their ids, and an empty text means no limit.
    // Limited to Bolt, Alma counts 2 pieces; after the limit is cleared it counts 5 + 2 = 7.
    Futas.EngedelyezettRaktarak = QString::number(bolt);
    TKeszleterteklistaForm &w = listaNyitas();
    EXPECT_EQ(nevek(), (QStringList{"Alma", "Körte"}));
    EXPECT_EQ(ertek(QStringLiteral("Alma"), QStringLiteral("mennyiseg")).toDouble(), 2);
    EXPECT_TRUE(w.SzuresLeiras.contains(QStringLiteral("érintett raktár: kezelésre jogosult raktár \"Bolt\",")));
    EXPECT_TRUE(w.PolchelyLatszik());
    EXPECT_EQ(ertek(QStringLiteral("Alma"), QStringLiteral("polchelyazonosito")).toString(), QStringLiteral("B-7"));

    Futas.EngedelyezettRaktarak.clear();
    w.FrissitActExecute();
    EXPECT_EQ(ertek(QStringLiteral("Alma"), QStringLiteral("mennyiseg")).toDouble(), 7);
    EXPECT_FALSE(w.PolchelyLatszik());
    // The shelf filter works even while the column is hidden. "A-" finds Alma through its shelf in
    // the main warehouse, and Körte drops out because its only shelf starts with "B-".
    szures().polchely->setText(QStringLiteral("A-"));
    w.FrissitActExecute();
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Alma")});

    szures().show();
    szures().RaktarCLB->item(0)->setCheckState(Qt::Checked);   // "Bolt", by name
    // The warehouse is ticked in the open dialog and confirmed with OK, as a user would do it. The
    // shelf text is set afterwards, directly on the filter, and so needs the refresh that follows.
    szures().OKBtn->click();
    szures().polchely->setText(QStringLiteral("B-"));
    w.FrissitActExecute();
    EXPECT_TRUE(w.PolchelyLatszik());
    EXPECT_EQ(nevek(), (QStringList{"Alma", "Körte"}));
    EXPECT_EQ(ertek(QStringLiteral("Körte"), QStringLiteral("polchelyazonosito")).toString(), QStringLiteral("B-8"));
    // Now only Bolt counts, so the A-1 shelf of the main warehouse no longer matches and the list
    // must be empty.
    szures().polchely->setText(QStringLiteral("A-"));
    w.FrissitActExecute();
    EXPECT_TRUE(nevek().isEmpty());
}

// Status: active only (the opener's preset), hidden only, every product.
TEST_F(KeszletErtekLista, Status)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int korte = termek(QStringLiteral("Körte"));
    sql(QStringLiteral("update termek set torolt='T' where megnevezes='Körte'"));
    mozgas(QStringLiteral("+"), alma, 1, 5, Nap(5, 1));
    mozgas(QStringLiteral("+"), korte, 1, 5, Nap(5, 1));
    TKeszleterteklistaForm &w = listaNyitas();
    // Pairs each status index with the names it must list. The order of the combo items is part of
    // what is tested, since the filter is set by index.
    const std::pair<int, QStringList> esetek[] = {{0, {"Alma"}}, {1, {"Körte"}}, {2, {"Alma", "Körte"}}};
    for (const auto &[index, elvart] : esetek) {
        szures().StatuszCombo->setCurrentIndex(index);
        w.FrissitActExecute();
        EXPECT_EQ(nevek(), elvart) << index;
    }
}

// --- The filter dialog -----------------------------------------------------------------------------

// A stocktake day without a date and negative slow-moving bounds keep the dialog open on OK, Mégse
// and Esc alike.
TEST_F(KeszletErtekLista, FilterCloseChecks)
{
    // One refusal case: the mode, a step that makes the filter invalid, the single message
    // expected, and a step that corrects it. A new rule of the dialog can be covered by adding an
    // entry.
    struct Eset {
        bool elfekvo;
        std::function<void(TKeszletertekSzuresForm &)> hiba;
        QString uzenet;
        std::function<void(TKeszletertekSzuresForm &)> javitas;
    } esetek[] = {
        {false,
         [](TKeszletertekSzuresForm &f) {
             f.CBleltarkorrekcio->setChecked(true);
             f.CBleltarkorrekcioClick();
             f.fordulonap->setDatum(QDate());
         },
         QStringLiteral("Kérem, adja meg a leltárkorrekció napját!"), [](TKeszletertekSzuresForm &f) { f.fordulonap->setDatum(QDate(2024, 5, 5)); }},
        {true, [](TKeszletertekSzuresForm &f) { f.keszletig->setErtek(-1); }, QStringLiteral("Az elfekvő (felhalmozott) készlet csak pozitív szám lehet!"),
         [](TKeszletertekSzuresForm &f) { f.keszletig->setErtek(5); }},
    };
    for (const Eset &e : esetek) {
        TKeszletertekSzuresForm f;
        f.ElfekvoMod = e.elfekvo;
        f.SzuresTorlese();
        // The three ways out capture the form by reference, so they must not outlive this pass of
        // the outer loop.
        const std::pair<const char *, std::function<void()>> utak[] = {
            {"OK", [&] { f.OKBtn->click(); }},
            {"Mégse", [&] { f.MegseBtn->click(); }},
            {"Esc", [&] { QTest::keyClick(&f, Qt::Key_Escape); }},
        };
        for (const auto &[nev, zaras] : utak) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(e.uzenet, nev).toStdString());
            f.show();
            // The fault is put in again for each way out, because the previous pass ended with the
            // corrected and closed form. The same exit is then tried twice: refused with exactly
            // one message, and after the correction closing silently.
            e.hiba(f);
            m_messages->clear();
            zaras();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet});
            e.javitas(f);
            m_messages->clear();
            zaras();
            EXPECT_FALSE(f.isVisible());
            EXPECT_TRUE(m_messages->texts().isEmpty());
        }
    }
}

// The day count of the slow-moving list is stored by an OK that passes, for a date in the past only.
TEST_F(KeszletErtekLista, FilterStoresTheDayCount)
{
    TKeszletertekSzuresForm f;
    f.ElfekvoMod = true;
    f.SzuresTorlese();
    f.show();
    EXPECT_EQ(f.Label6->text(), QStringLiteral("(a megadott naptól nem fogyó termékek)"));
    EXPECT_FALSE(f.CBleltarkorrekcio->isVisible());
    f.fordulonap->setDatum(Nap(6, 1).addDays(-120));
    // The negative bound makes OK fail although the date is valid, which shows that the day count
    // is written only after the checks pass.
    f.keszlettol->setErtek(-1);
    f.OKBtn->click();
    EXPECT_EQ(BeallitasOlvas(Beall::ElfekvoNapok), QStringLiteral("90"));   // refused: nothing stored
    f.keszlettol->clear();
    f.OKBtn->click();
    EXPECT_EQ(BeallitasOlvas(Beall::ElfekvoNapok), QStringLiteral("120"));
    f.show();
    // This is zero days back, so OK accepts the date but must leave the stored 120 alone.
    f.fordulonap->setDatum(Nap(6, 1));
    f.OKBtn->click();
    EXPECT_EQ(BeallitasOlvas(Beall::ElfekvoNapok), QStringLiteral("120"));
}

// The hint by mode, the stocktake box emptying and disabling the bounds, the shelf row by the
// company setting, and "Szűrés KI".
TEST_F(KeszletErtekLista, FilterHintShelfRowAndReset)
{
    TKeszletertekSzuresForm f;
    f.SzuresTorlese();
    f.show();
    EXPECT_EQ(f.Label6->text(), QStringLiteral("(készletmennyiség és készletérték ezen a napon)"));
    EXPECT_FALSE(f.polchely->isVisible());
    f.keszlettol->setErtek(3);
    // A real click() here, so the handler runs through the signal and the bound of 3 entered
    // before must be emptied as well as disabled.
    f.CBleltarkorrekcio->click();
    EXPECT_EQ(f.Label6->text(), QStringLiteral("(leltárkorrekció ezen a napon)"));
    EXPECT_TRUE(f.keszlettol->szamSzoveg().isEmpty());
    EXPECT_FALSE(f.keszlettol->isEnabled());
    EXPECT_FALSE(f.keszletig->isEnabled());
    f.fordulonap->setDatum(Nap(5, 5));
    f.StatuszCombo->setCurrentIndex(0);
    // The reset button keeps the dialog open and returns to the widest filter: no date, status
    // index 2 for every product, stocktake off and the bounds enabled again.
    f.SzuresKiBtn->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.fordulonap->ures());
    EXPECT_EQ(f.StatuszCombo->currentIndex(), 2);
    EXPECT_FALSE(f.CBleltarkorrekcio->isChecked());
    EXPECT_TRUE(f.keszlettol->isEnabled());
    // The form is hidden and shown again after the setting changes, as the test expects the
    // visibility of the shelf row to be decided when the dialog is shown.
    f.hide();
    BeallitasIras(Beall::PolchelyKezelese, QStringLiteral("1"));
    f.show();
    EXPECT_TRUE(f.polchely->isVisible());
}

// Warehouses offered are the user's allowed ones.
TEST_F(KeszletErtekLista, FilterOffersTheAllowedWarehouses)
{
    const int bolt = raktar(QStringLiteral("Bolt"));
    // Recorded as a hidden warehouse, it must not be offered even to a user without a warehouse
    // limit.
    raktar(QStringLiteral("Rejtett"), true);
    TKeszletertekSzuresForm f;
    f.SzuresTorlese();
    f.show();
    EXPECT_EQ(ListaElemek(f.RaktarCLB), (QStringList{"Bolt", "Főraktár"}));
    f.hide();
    Futas.EngedelyezettRaktarak = QString::number(bolt);
    TKeszletertekSzuresForm g;
    g.SzuresTorlese();
    g.show();
    EXPECT_EQ(ListaElemek(g.RaktarCLB), QStringList{QStringLiteral("Bolt")});
}

// --- Opening ---------------------------------------------------------------------------------------

// The main window's two commands open the list in their mode, after both rights; with the user's
// switch the filter comes first and the list only after its OK.
TEST_F(KeszletErtekLista, MainWindowCommandsAndRights)
{
    // Received on 1 January and not issued since, the product qualifies in both modes, so one row
    // is expected whether the list shows current stock or stock idle for 30 days.
    const int alma = termek(QStringLiteral("Alma"));
    mozgas(QStringLiteral("+"), alma, 2, 5, Nap(1, 1));
    BeallitasIras(Beall::ElfekvoNapok, QStringLiteral("30"));
    for (const bool elfekvo : {false, true}) {
        // The callback is registered before the command is triggered and runs when the dialog
        // opens. A failing ASSERT_NE leaves only the lambda, so the checks after the trigger still
        // run.
        HaMegnyilik([elfekvo](QDialog *d) {
            auto *w = qobject_cast<TKeszleterteklistaForm *>(d);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->Szures->ElfekvoMod, elfekvo);
            // The opener's presets: today's stock of what is in stock, or what has not gone for the
            // user's number of days.
            EXPECT_EQ(w->Szures->fordulonap->datum(), sys::today().addDays(elfekvo ? -30 : 0));
            EXPECT_EQ(w->Szures->keszlettol->szamSzoveg().isEmpty(), elfekvo);
            EXPECT_EQ(w->Szures->StatuszCombo->currentIndex(), 0);
            EXPECT_EQ(w->windowTitle(), elfekvo ? QStringLiteral("Készletérték kimutatás - elfekvő készlet") : QStringLiteral("Készletérték kimutatás"));
            EXPECT_EQ(w->Lista->modell()->rowCount(), 1);
        });
        (elfekvo ? m_mainForm->KeszletertekElfekvoAct : m_mainForm->KeszletertekTeljesAct)->trigger();
        // Confirms that the callback really ran, since otherwise the expectations inside it would
        // be skipped without a failure. The next two checks require that neither the list nor its
        // filter stays alive after closing.
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(EgyPeldany<TKeszleterteklistaForm>(), nullptr);
        EXPECT_EQ(EloAblak<TKeszletertekSzuresForm>(), nullptr);
    }

    BeallitasIras(Beall::SzuresKimutatasElott, QStringLiteral("1"));
    HaMegnyilik([](QDialog *d) {
        // Registered from inside the first callback, so it waits for a second dialog. It must
        // remain unused after the filter is rejected, which is why NemNyiltMeg() is expected to be
        // true here.
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "the list opened after Cancel"; });
        d->reject();
    });
    m_mainForm->KeszletertekTeljesAct->trigger();
    EXPECT_TRUE(NemNyiltMeg());

    int n = 0;
    // Each pass logs in a new user who was granted one of the two rights. Either right alone must
    // be refused, so an opener that checked only one of them would fail in one of the passes.
    for (const QString &jog : {QStringLiteral("KESZLETERTEKLISTA_BELEP"), QStringLiteral("BESZERZESIAR_MEGTEKINT")}) {
        SCOPED_TRACE(jog.toStdString());
        const int id = felhasznaloRogzites(QStringLiteral("f%1").arg(++n), QStringLiteral("Felhasználó"));
        jogRogzites(m_cegId, id, jog);
        bejelentkezes(id);
        m_messages->clear();
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "opened without the right"; });
        // The opener is called directly instead of through its menu action, so the refusal and its
        // message have to come from the opener itself.
        m_mainForm->KeszletErtekListaMeghivas(false);
        EXPECT_TRUE(NemNyiltMeg());
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    }
}
