/*
 * Drives the Excel export of the program's list windows and checks the spreadsheets it writes. The
 * fixture owns the open windows, the temporary folder and the scripted dialogs that answer in the
 * user's place. The big test runs a table of cases in two passes. The first opens each window,
 * exports it, copies the few figures the checks need and closes it; the second reads all the files
 * back in one call and runs each case's check on its own sheet. Cases, file names and checks are
 * matched by index, so the three lists must grow in step.
 */
#include "mozgasteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/nyilvantartas.h"
#include "documents/atadasnyilv.h"
#include "documents/bevetelezesnyilv.h"
#include "core/filters/bizonylatszures.h"
#include "documents/leltarnyilv.h"
#include "documents/szallitolevelnyilv.h"
#include "platform/system/system.h"
#include "products/partnernyilv.h"
#include "products/partnerszures.h"
#include "products/termeknyilv.h"
#include "core/filters/termekszures.h"
#include "reports/elabelista.h"
#include "reports/keszleterteklista.h"
#include "reports/keszletertekszures.h"
#include "reports/partnertoplista.h"
#include "reports/raktarankentilista.h"
#include "reports/raktarankentiszures.h"
#include "reports/termektoplista.h"
#include "reports/toplista.h"
#include "tests/fixture/scripted.h"
#include "tests/fixture/tablazat.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

// Compared letter for letter with the message shown, so a change of the program's wording must be
// made here too.
const QString Megnyitas = QStringLiteral("Szeretné most megnyitni az XLS táblázatot?");

// Over the movement fixture, in June 2024: Alma priced and below its minimum everywhere, Cukor
// hidden and kept in kg, the headers' totals, a discount, a mailing name and a two-line note on "Vevő Bt"; the minimum-stock warning on.
class ExcelExport : public MozgasTeszt {
protected:
    // The base SetUp comes first, since the SQL below works on its rows and the ids it keeps.
    // Windows are opened by the tests themselves, so they find the clock, the data and the setting
    // already in place.
    void SetUp() override
    {
        MozgasTeszt::SetUp();
        // A fixed clock keeps whatever depends on today's date the same on every run.
        sys::setClock([] { return QDateTime(QDate(2024, 6, 1), QTime(10, 0)); });
        // The two document updates have no "where", so every receipt and delivery note gets the
        // same amounts, with net and VAT adding up to gross: 1500 + 405 = 1905 and 900 + 243 =
        // 1143. The doubled backslashes reach the database as \r\n inside an E'' string, which
        // stores a real CR LF; the partner case relies on that.
        sql(QStringLiteral("update termek set nettoar=1234.5, bruttoar=1567.82, minkeszlet=100, rminkeszlet=50 where id=%1;"
                           "update termek set torolt='T', mee='kg' where id=%2;"
                           "update bevetbizonylat set netto=1500, afa=405, brutto=1905;"
                           "update szallitolevel set netto=900, afa=243, brutto=1143;"
                           "update ugyfel set kedvezmeny=12.5, posnev='Vevő Posta', megjegyzes=E'első\\r\\nmásodik' where id=%3")
                .arg(m_alma)
                .arg(m_cukor)
                .arg(m_vevo));
        BeallitasIras(Beall::MinKeszletFigyelmeztetes, QStringLiteral("1"));
        m_dialogs = std::make_unique<ScriptedFileDialogs>();
    }
    // Undoes SetUp backwards: the windows go while the dialogs, the clock and the base fixture are
    // still there. The empty function replaces the fixed clock, which would otherwise stay set for
    // the tests that follow.
    void TearDown() override
    {
        bezaras();
        m_dialogs.reset();
        sys::setClock({});
        MozgasTeszt::TearDown();
    }
    // The list first, then the filter dialog it reads.
    void bezaras()
    {
        // Popping from the back fixes the order, newest window first; vector::clear() promises no
        // order of destruction.
        while (!m_ablakok.empty())
            m_ablakok.pop_back();
    }
    // Makes a window and hands its ownership to m_ablakok. The reference stays good when the
    // vector grows, because only the pointers move, but it dangles after bezaras(). The cast is
    // sound because the object was made as a T one line earlier.
    template <class T>
    T &ablak()
    {
        m_ablakok.push_back(std::make_unique<T>());
        return static_cast<T &>(*m_ablakok.back());
    }
    template <class T>
    T &lista()
    {
        T &w = ablak<T>();
        w.show();
        return w;
    }
    // A list that owns its filter dialog, shown over that dialog reset (and made ready by
    // elokeszites) as the list's openers do.
    template <class T>
    T &szurtLista(const std::function<void(T &)> &elokeszites = {})
    {
        // The reset comes before elokeszites, so what that sets is not wiped, and both come before
        // show(), so the window appears with its final filter.
        T &w = ablak<T>();
        w.Szures->SzuresTorlese();
        // An empty std::function tests false and is skipped. The top lists pass a pointer to a
        // member function here, which std::function calls on w.
        if (elokeszites)
            elokeszites(w);
        w.show();
        return w;
    }

    // Holds the exported files. It lives as long as the fixture, so they are still there when they
    // are read back after the last window has closed.
    QTemporaryDir m_mappa;
    std::unique_ptr<ScriptedFileDialogs> m_dialogs;
    // In order of creation, which bezaras() relies on. Kept as QWidget so that windows of
    // different types fit in one list; its virtual destructor deletes each one properly.
    std::vector<std::unique_ptr<QWidget>> m_ablakok;
};

// The column of a header title in row 0; -1 when none.
int Oszlop(const TablazatLap &lap, const QString &cim)
{
    // The first match wins, and an empty cell does not end the search. A title beyond column 299
    // counts as missing.
    for (int oszlop = 0; oszlop < 300; ++oszlop)
        if (lap.cella(0, oszlop).ertek == cim)
            return oszlop;
    return -1;
}

// The header titles from left to right, up to the first column with no cell in row 0. A gap
// therefore ends the list, and its size is the number of columns filled without a break.
QStringList Fejlec(const TablazatLap &lap)
{
    QStringList cimek;
    for (int oszlop = 0; lap.cellak.contains({0, oszlop}); ++oszlop)
        cimek << lap.cella(0, oszlop).ertek;
    return cimek;
}

// The totals formula as the file read back spells it. Rows in it count from 1 with the header in
// row 1, so data starts at row 2, while cella() counts from 0: Szum(4, 2) gives
// "of:=SUM([.E2:.E2])", the sum of the one row cella(1, 4) reads. The column is a single letter,
// so oszlop must be 0 to 25.
QString Szum(int oszlop, int utolso)
{
    const QString betu(QChar(u'A' + oszlop));
    return QStringLiteral("of:=SUM([.%1%2:.%1%3])").arg(betu).arg(2).arg(utolso);
}

// The number format expected for a count of decimals and a unit: 2 and " Ft" give "#,##0.00 Ft", 0
// and " Ft" give "#,##0 Ft" with no decimal point.
QString Formatum(int tizedes, const QString &utotag)
{
    return QStringLiteral("#,##0") + (tizedes > 0 ? QLatin1Char('.') + QString(tizedes, QLatin1Char('0')) : QString()) + utotag;
}

// QColor::name() gives "#rrggbb" in lower case, the form in which a cell's fill is compared.
QString Szin(const QColor &szin)
{
    return szin.name();
}

} // namespace

// Every list through its "Excelbe ment": the save dialog in "XLS path", the file, the question
// after it; then the files read back through LibreOffice, each list's columns, hidden fields,
// formats, values, fills and totals row.
TEST_F(ExcelExport, EveryList)
{
    // What the checks need of a list once its window is gone: its rows and footer totals.
    struct Allapot {
        // Stays 0 in the totals for lists other than the movement list and the cost of goods sold,
        // the two they are copied from.
        int sorok = 0;
        double osszNetto = 0, osszArres = 0, osszBesz = 0;
    };
    // One list to export. nyitas returns a window owned by the fixture. ellenorzes runs after that
    // window is destroyed, so it may use only the sheet and the Allapot, never the window.
    struct Eset {
        const char *nev;
        std::function<Nyilvantartas &()> nyitas;
        std::function<void(const TablazatLap &, const Allapot &)> ellenorzes;
        // The export as the user starts it; empty: the button.
        QString menuElem;
    };
    // The lambdas below capture these locals by reference and are called at the very end of the
    // test, so they must stay in its outermost scope.
    const QString ft = QStringLiteral(" Ft");
    const QString fts = QStringLiteral(" [$Ft]");
    // Decimals and colours are taken from Futas rather than written out, so the expectations
    // follow the settings in force.
    const int v = Futas.VegosszegTizedes;
    const QList<Eset> esetek{
        {"product register: hidden fields, [$Ft], the hidden and the low rows filled",
         [&]() -> Nyilvantartas & {
             TTermeknyilvForm &w = ablak<TTermeknyilvForm>();
             w.Szures->SzuresTorlese();
             // Set after the reset, so that the hidden Cukor is listed beside the active products;
             // the checks on row 2 need it.
             w.Szures->StatuszCombo->setCurrentIndex(2);
             w.show();
             return w;
         },
         [&](const TablazatLap &lap, const Allapot &) {
             const QStringList fejlec = Fejlec(lap);
             EXPECT_TRUE(fejlec.contains(QStringLiteral("Min. készlet")));
             EXPECT_TRUE(fejlec.contains(QStringLiteral("Törölt (inaktív)")));
             EXPECT_FALSE(fejlec.contains(QStringLiteral("Polchely")));
             EXPECT_FALSE(fejlec.contains(QStringLiteral("Megjegyzés")));
             EXPECT_FALSE(fejlec.contains(QStringLiteral("Ut. beszer. ár (nettó)")));
             EXPECT_EQ(fejlec.first(), QStringLiteral("Sorszám"));
             const int nev = Oszlop(lap, QStringLiteral("Megnevezés"));
             const int ar = Oszlop(lap, QStringLiteral("Nettó ár"));
             const int torolt = Oszlop(lap, QStringLiteral("Törölt (inaktív)"));
             EXPECT_EQ(lap.cella(1, nev).ertek, QStringLiteral("Alma"));
             EXPECT_EQ(lap.cella(1, ar).ertek, QStringLiteral("1234.5"));
             EXPECT_EQ(lap.cella(1, ar).formatum, Formatum(Futas.EgysegarTizedes, fts));
             EXPECT_EQ(lap.cella(1, ar).igazitas, QStringLiteral("end"));
             EXPECT_EQ(lap.cella(2, nev).ertek, QStringLiteral("Cukor"));
             EXPECT_EQ(lap.cella(2, torolt).ertek, QStringLiteral("Igen"));
             // A product that is not hidden has an empty cell here, not a "no".
             EXPECT_EQ(lap.cella(1, torolt).tipus, QString());
             // The fill must cover the whole row in each column: row 1 is low on stock, row 2
             // hidden, row 3 neither.
             for (int oszlop = 0; oszlop < fejlec.size(); ++oszlop) {
                 EXPECT_EQ(lap.cella(1, oszlop).hatter, Szin(Futas.FigyelemSorSzin)) << oszlop;
                 EXPECT_EQ(lap.cella(2, oszlop).hatter, Szin(Futas.ToroltSorSzin)) << oszlop;
                 EXPECT_EQ(lap.cella(3, oszlop).hatter, QString()) << oszlop;
                 EXPECT_TRUE(lap.cella(0, oszlop).felkover);
             }
             // The header and three products; this register has no totals row.
             EXPECT_EQ(lap.sorok, 4);
         },
         QStringLiteral("Egyszerű lista (táblázatban látható oszlopok)")},
        {"partner register, with the notes: the discount as a percent, the mailing fields, a two-line note",
         [&]() -> Nyilvantartas & {
             return szurtLista<TPartnernyilvForm>();
         },
         [&](const TablazatLap &lap, const Allapot &) {
             const int kedvezmeny = Oszlop(lap, QStringLiteral("Kedvezmény"));
             const int posnev = Oszlop(lap, QStringLiteral("Címzett neve"));
             const int megjegyzes = Oszlop(lap, QStringLiteral("Megjegyzés"));
             ASSERT_GE(kedvezmeny, 0);
             ASSERT_GE(posnev, 0);
             ASSERT_GE(megjegyzes, 0);
             EXPECT_GE(Oszlop(lap, QStringLiteral("Törölt (inaktív)")), 0);
             EXPECT_EQ(lap.cella(2, Oszlop(lap, QStringLiteral("Név"))).ertek, QStringLiteral("Vevő Bt"));
             // A percent cell holds the fraction, so the 12.5 stored in SetUp is read as 0.125 and
             // its format shows it as 12.50%.
             EXPECT_EQ(lap.cella(2, kedvezmeny).ertek, QStringLiteral("0.125"));
             EXPECT_EQ(lap.cella(2, kedvezmeny).formatum, QStringLiteral("0.00%"));
             EXPECT_EQ(lap.cella(2, posnev).ertek, QStringLiteral("Vevő Posta"));
             // The CR LF stored in SetUp comes back as a single line feed, and the cell must wrap
             // for both lines to show.
             EXPECT_EQ(lap.cella(2, megjegyzes).ertek, QStringLiteral("első\nmásodik"));
             EXPECT_TRUE(lap.cella(2, megjegyzes).tordeles);
         },
         QStringLiteral("A táblázatban látható oszlopok és a partner adatlapján lévő megjegyzések")},
        {"receipt register: dates, the amounts as shown, their sums",
         [&]() -> Nyilvantartas & {
             return szurtLista<TBevetelezesnyilvForm>();
         },
         [&](const TablazatLap &lap, const Allapot &) {
             EXPECT_EQ(Fejlec(lap), (QStringList{"Bizonylatszám", "Partner neve", "Kelt", "Hivatkozási szám", "Nettó", "ÁFA", "Bruttó"}));
             EXPECT_EQ(lap.cella(1, 2).tipus, QStringLiteral("date"));
             // The value is the ISO date whatever the display format, so the two are checked
             // apart.
             EXPECT_EQ(lap.cella(1, 2).ertek, QStringLiteral("2024-01-10"));
             EXPECT_EQ(lap.cella(1, 2).formatum, QStringLiteral("yyyy.mm.dd."));
             EXPECT_EQ(lap.cella(1, 2).igazitas, QStringLiteral("center"));
             EXPECT_EQ(lap.cella(1, 4).ertek, QStringLiteral("1500"));
             EXPECT_EQ(lap.cella(1, 4).formatum, Formatum(v, ft));
             // With one receipt the totals row is index 2, and each sum covers only sheet row 2.
             // Checking the formula as well as its result tells a real sum from a copied number.
             for (int oszlop : {4, 5, 6}) {
                 EXPECT_EQ(lap.cella(2, oszlop).keplet, Szum(oszlop, 2));
                 EXPECT_TRUE(lap.cella(2, oszlop).felkover);
             }
             EXPECT_EQ(lap.cella(2, 4).ertek, QStringLiteral("1500"));
             // The totals row leaves the columns without a sum empty.
             EXPECT_EQ(lap.cella(2, 0).tipus, QString());
         },
         {}},
        {"delivery-note register",
         [&]() -> Nyilvantartas & {
             return szurtLista<TSzallitolevelnyilvForm>();
         },
         [&](const TablazatLap &lap, const Allapot &) {
             const int netto = Oszlop(lap, QStringLiteral("Nettó"));
             EXPECT_EQ(lap.cella(1, 0).ertek, QStringLiteral("K-1"));
             EXPECT_EQ(lap.cella(2, netto).keplet, Szum(netto, 2));
             EXPECT_EQ(lap.cella(2, netto).ertek, QStringLiteral("900"));
         },
         {}},
        {"transfer register",
         [&]() -> Nyilvantartas & {
             return szurtLista<TAtadasnyilvForm>();
         },
         [&](const TablazatLap &lap, const Allapot &) {
             const int netto = Oszlop(lap, QStringLiteral("Nettó"));
             EXPECT_EQ(lap.cella(1, 0).ertek, QStringLiteral("A-1"));
             EXPECT_EQ(lap.cella(2, netto).keplet, Szum(netto, 2));
         },
         {}},
        {"stocktake register: the line counts in [$db] and their sum",
         [&]() -> Nyilvantartas & {
             return szurtLista<TLeltarnyilvForm>();
         },
         [&](const TablazatLap &lap, const Allapot &) {
             EXPECT_EQ(Fejlec(lap), (QStringList{"Sorszám", "Kelt", "Raktár", "Cím, megnevezés", "Korrigált tételek"}));
             EXPECT_EQ(lap.cella(1, 0).ertek, QStringLiteral("7"));
             EXPECT_EQ(lap.cella(1, 4).ertek, QStringLiteral("1"));
             // The whole format is "#,##0 [$db]": counts have no decimals.
             EXPECT_EQ(lap.cella(1, 4).formatum, Formatum(0, QStringLiteral(" [$db]")));
             EXPECT_EQ(lap.cella(2, 4).keplet, Szum(4, 2));
             EXPECT_TRUE(lap.cella(2, 4).felkover);
             EXPECT_EQ(lap.cella(2, 0).tipus, QString());
         },
         {}},
        {"movement list: the footer's money totals as values, no quantity total under mixed units",
         [&]() -> Nyilvantartas & {
             TMozgaslistaForm &w = ablak<TMozgaslistaForm>();
             w.Szures->SzuresTorlese();
             w.show();
             return w;
         },
         [&](const TablazatLap &lap, const Allapot &a) {
             const int sorok = a.sorok;
             const int netto = Oszlop(lap, QStringLiteral("Nettó"));
             const int valtozas = Oszlop(lap, QStringLiteral("Készletváltozás"));
             const int kedvezmeny = Oszlop(lap, QStringLiteral("Kedv."));
             // Header, data rows and totals row, so the totals are at index sorok + 1.
             EXPECT_EQ(lap.sorok, sorok + 2);
             EXPECT_EQ(lap.cella(sorok + 1, netto).keplet, QString());
             // QString::number keeps six significant digits by default, so this matches only while
             // the fixture's total fits in six: 1234567 would turn into "1.23457e+06".
             EXPECT_EQ(lap.cella(sorok + 1, netto).ertek, QString::number(a.osszNetto));
             EXPECT_TRUE(lap.cella(sorok + 1, netto).felkover);
             EXPECT_EQ(lap.cella(sorok + 1, valtozas).tipus, QString());
             EXPECT_EQ(lap.cella(1, kedvezmeny).formatum, QStringLiteral("0.00%"));
             EXPECT_EQ(lap.cella(1, netto).formatum, Formatum(Futas.ReszosszegTizedes, fts));
             EXPECT_EQ(lap.cella(1, 0).tipus, QStringLiteral("date"));
         },
         {}},
        {"stock value: the hidden product's row, the value summed, no quantity total under mixed units",
         [&]() -> Nyilvantartas & {
             TKeszleterteklistaForm &w = ablak<TKeszleterteklistaForm>();
             TKeszletertekSzuresForm &szures = *w.Szures;
             szures.SzuresTorlese();
             w.InduloElsoalaphelyzet();
             // Chosen last, after both the filter's reset and the list's starting state, so that
             // neither can take it back.
             szures.StatuszCombo->setCurrentIndex(2);
             w.show();
             return w;
         },
         [&](const TablazatLap &lap, const Allapot &a) {
             const int sorok = a.sorok;
             const int torolt = Oszlop(lap, QStringLiteral("Törölt (inaktív)"));
             const int osszeg = Oszlop(lap, QStringLiteral("Készletérték"));
             const int mennyiseg = Oszlop(lap, QStringLiteral("Mennyiség"));
             ASSERT_GE(torolt, 0);
             // Looked up by name, so the check does not depend on the list's order.
             int cukor = -1;
             for (int sor = 1; sor <= sorok; ++sor)
                 if (lap.cella(sor, Oszlop(lap, QStringLiteral("Termék neve"))).ertek == QLatin1String("Cukor"))
                     cukor = sor;
             ASSERT_GT(cukor, 0);
             EXPECT_EQ(lap.cella(cukor, torolt).ertek, QStringLiteral("Igen"));
             EXPECT_EQ(lap.cella(cukor, 0).hatter, Szin(Futas.ToroltSorSzin));
             // Data at indexes 1 to sorok is in sheet rows 2 to sorok + 1. With three rows the sum
             // covers 2 to 4 and is itself in sheet row 5.
             EXPECT_EQ(lap.cella(sorok + 1, osszeg).keplet, Szum(osszeg, sorok + 1));
             EXPECT_EQ(lap.cella(sorok + 1, mennyiseg).tipus, QString());
         },
         {}},
        {"stock per warehouse: cells below the minimum filled, the stock summed under the common unit",
         [&]() -> Nyilvantartas & {
             TRaktarankentilistaForm &w = ablak<TRaktarankentilistaForm>();
             w.Szures->SzuresTorlese();
             w.InduloElsoalaphelyzet();
             w.show();
             return w;
         },
         [&](const TablazatLap &lap, const Allapot &) {
             const int osszesen = Oszlop(lap, QStringLiteral("Összesen"));
             const int foraktar = Oszlop(lap, QStringLiteral("Főraktár"));
             ASSERT_GE(foraktar, 0);
             EXPECT_EQ(lap.cella(1, 1).ertek, QStringLiteral("Alma"));
             // Here the fill is per cell: the warehouse's stock and the total are marked, the
             // product's name is not.
             EXPECT_EQ(lap.cella(1, foraktar).hatter, Szin(Futas.FigyelemSorSzin));
             EXPECT_EQ(lap.cella(1, osszesen).hatter, Szin(Futas.FigyelemSorSzin));
             EXPECT_EQ(lap.cella(1, 1).hatter, QString());
             EXPECT_EQ(lap.cella(2, osszesen).keplet, Szum(osszesen, 2));
             EXPECT_EQ(lap.cella(2, foraktar).keplet, Szum(foraktar, 2));
             EXPECT_EQ(lap.cella(2, Oszlop(lap, QStringLiteral("Mee."))).ertek, QStringLiteral("db"));
         },
         {}},
        {"cost of goods sold: the totals' percentages as fractions",
         [&]() -> Nyilvantartas & {
             return szurtLista<TELABElistaForm>();
         },
         [&](const TablazatLap &lap, const Allapot &a) {
             const int sorok = a.sorok;
             const int arres = Oszlop(lap, QStringLiteral("Árrés %"));
             const int mennyiseg = Oszlop(lap, QStringLiteral("Mennyiség"));
             const int netto = Oszlop(lap, QStringLiteral("Nettó"));
             ASSERT_GE(arres, 0);
             // The margin over the selling value, which is margin plus purchase value: 250 on a
             // purchase of 750 gives 250 / 1000 = 0.25. Compared with a tolerance, since the
             // number has been through text.
             const double vart = a.osszArres / (a.osszArres + a.osszBesz);
             EXPECT_NEAR(lap.cella(sorok + 1, arres).ertek.toDouble(), vart, 1e-9);
             EXPECT_EQ(lap.cella(sorok + 1, arres).formatum, QStringLiteral("0.00%"));
             EXPECT_EQ(lap.cella(sorok + 1, mennyiseg).keplet, Szum(mennyiseg, sorok + 1));
             EXPECT_EQ(lap.cella(sorok + 1, netto).keplet, Szum(netto, sorok + 1));
         },
         {}},
        {"partner top list",
         [&]() -> Nyilvantartas & {
             return szurtLista<TPartnertoplistaForm>(&TPartnertoplistaForm::InduloElsoalaphelyzet);
         },
         [&](const TablazatLap &lap, const Allapot &) {
             EXPECT_EQ(Fejlec(lap), (QStringList{"Kód", "Partner neve", "Nettó", "ÁFA", "Bruttó"}));
             EXPECT_EQ(lap.cella(1, 1).ertek, QStringLiteral("Vevő Bt"));
             EXPECT_EQ(lap.cella(2, 2).keplet, Szum(2, 2));
             EXPECT_EQ(lap.cella(2, 2).formatum, Formatum(v, fts));
         },
         {}},
        {"product top list: the quantity summed under the common unit",
         [&]() -> Nyilvantartas & {
             return szurtLista<TTermektoplistaForm>(&TTermektoplistaForm::InduloElsoalaphelyzet);
         },
         [&](const TablazatLap &lap, const Allapot &) {
             const int mennyiseg = Oszlop(lap, QStringLiteral("Mennyiség"));
             // Two products at indexes 1 and 2, so the totals are at index 3 and the sum ends at
             // sheet row 3.
             EXPECT_EQ(lap.cella(3, mennyiseg).keplet, Szum(mennyiseg, 3));
             EXPECT_EQ(lap.cella(3, mennyiseg).ertek, QStringLiteral("5"));
             EXPECT_EQ(lap.cella(3, Oszlop(lap, QStringLiteral("Mee."))).ertek, QStringLiteral("db"));
         },
         {}},
    };

    // Both get one entry per case in the loop below, in the order of esetek.
    QStringList fajlok;
    QList<std::function<void(const TablazatLap &)>> ellenorzesek;
    for (int i = 0; i < esetek.size(); ++i) {
        const Eset &e = esetek.at(i);
        SCOPED_TRACE(e.nev);
        Nyilvantartas &w = e.nyitas();
        // An empty list asks for no file name, so the answers queued below would be left over and
        // the case would check nothing.
        ASSERT_FALSE(w.Lista->ures());
        // Given without an extension, so that the export has to add its own.
        const QString fajl = m_mappa.filePath(QStringLiteral("lista%1").arg(i));
        // Both answers are queued before the click, because the export asks for them while the
        // click is still running. The "No" keeps the spreadsheet from being opened.
        m_dialogs->answer(fajl);
        m_messages->answer(QMessageBox::No);
        if (e.menuElem.isEmpty()) {
            w.ExcelBtn->click();
        } else {
            ASSERT_TRUE(w.ExcelMenu);
            // If no entry has this text nothing is triggered, and the check for the question below
            // fails.
            for (QAction *a : w.ExcelMenu->actions())
                if (a->text() == e.menuElem)
                    a->trigger();
        }
        EXPECT_EQ(m_messages->texts(), QStringList{Megnyitas});
        // Cleared so that the next case again sees just its own question.
        m_messages->clear();
        // The default extension, and the folder kept.
        EXPECT_TRUE(QFile::exists(fajl + QStringLiteral(".xls")));
        EXPECT_EQ(BeallitasOlvas(Beall::XlsPath), m_mappa.path() + QLatin1Char('/'));
        fajlok << fajl + QStringLiteral(".xls");
        Allapot a;
        // Copied now, because bezaras() destroys the window before its check runs.
        a.sorok = w.Lista->modell()->rowCount();
        if (const auto *m = dynamic_cast<const TMozgaslistaForm *>(&w))
            a.osszNetto = m->OsszNetto;
        if (const auto *l = dynamic_cast<const TELABElistaForm *>(&w)) {
            a.osszArres = l->OsszArresertek;
            a.osszBesz = l->OsszBeszertek;
        }
        // Captured by value: a ends with this round of the loop, while the check is called after
        // the loop.
        ellenorzesek << [ellenorzes = e.ellenorzes, a](const TablazatLap &lap) { ellenorzes(lap, a); };
        bezaras();
    }
    const QList<TablazatLap> lapok = TablazatFods(fajlok);
    // Stops here if a file was not read back, as lapok.at(i) below would then run past the end.
    ASSERT_EQ(lapok.size(), esetek.size());
    for (int i = 0; i < esetek.size(); ++i) {
        SCOPED_TRACE(esetek.at(i).nev);
        // A failed ASSERT inside a check leaves only that check; the remaining lists are still
        // examined.
        ellenorzesek.at(i)(lapok.at(i));
    }
}

// Nothing is asked of an empty list; a file that cannot be written is told, with no question after.
TEST_F(ExcelExport, EmptyListAndUnwritableFile)
{
    // With no receipts left even the reset filter finds nothing, so the list is empty.
    sql(QStringLiteral("delete from bevetbizonylat"));
    TBevetelezesnyilvForm &ures = szurtLista<TBevetelezesnyilvForm>();
    ures.ExcelBtn->click();
    EXPECT_TRUE(m_dialogs->captions().isEmpty());
    bezaras();

    // A plain file named "fajl" stands where the path below needs a folder, so writing
    // "fajl/partnerek.xls" fails whatever rights the test runs with.
    QFile akadaly(m_mappa.filePath(QStringLiteral("fajl")));
    ASSERT_TRUE(akadaly.open(QIODevice::WriteOnly));
    akadaly.close();
    TPartnernyilvForm &w = szurtLista<TPartnernyilvForm>();
    m_dialogs->answer(m_mappa.filePath(QStringLiteral("fajl/partnerek.xls")));
    w.ExcelMenu->actions().at(1)->trigger();
    // One caption for the whole test: the partner export did ask for a name, the empty list did
    // not.
    EXPECT_EQ(m_dialogs->captions(), QStringList{QStringLiteral("Fájlnév megadása")});
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Az Excel fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is "
                                                              "kapcsolódik a fájlhoz, vagy nincs jogosultsága a mentéshez!")});
    // A failed save must leave this flag off as well, so it cannot carry over to the next export.
    EXPECT_FALSE(w.ExportMegjegyzessel);
}
