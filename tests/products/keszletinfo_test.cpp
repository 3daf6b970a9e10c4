/*
 * Checks the window that lists one product's stock by warehouse: its rows, colours, footer,
 * sorting, stored column widths, and when the product register opens it. The fixture writes the
 * warehouses, a product and its stock lines into the database, sets the colours and the warning,
 * and then opens the window with the product and an optional cut-off date. The tests read the grid
 * through its sorting proxy and delegates, so they compare what the user sees. Opening a second
 * window destroys the first, so values needed from the old one are read before that.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "products/keszletinfo.h"
#include "products/termeknyilv.h"
#include "core/filters/termekszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <memory>

// GoogleTest looks this function up by the argument's type to print values of failed expectations.
// QString is a global type, so the function must stay in the global namespace; inside the unnamed
// one the lookup would miss it. A null and an empty string both print as "".
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The two row colours differ from each other and from white, so a test can tell which rule
// coloured a row. SetUp() hands them to the program's settings.
const QColor Rejtett(200, 200, 200);
const QColor Figyelem(255, 200, 200);
const QString Alatta = QStringLiteral("Globális készlet a minimumszint alatt:");

} // namespace

// One product's stock in three warehouses: the default "Főraktár", "Bolt", and the hidden
// "Archív", which comes first by name. Alma has lines before and after 1 February 2024; its
// minimum is 100 in total and 5 per warehouse, and the minimum warning is on.
class KeszletInformacio : public KeszletTeszt {
protected:
    // The base fixture goes first, as the settings, warehouses and lines below need its database.
    // The colours and the warning are in place before any window is opened.
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        Futas.ToroltSorSzin = Rejtett;
        Futas.FigyelemSorSzin = Figyelem;
        // With white the current row reports no background of its own, so szinek() shows just the
        // marks for hidden warehouses and low stock. A test that needs the current row's colour
        // sets another.
        Futas.AktualisSorSzin = Qt::white;
        BeallitasIras(Beall::MinKeszletFigyelmeztetes, QStringLiteral("1"));
        m_bolt = raktar(QStringLiteral("Bolt"));
        // The second argument marks the warehouse as hidden.
        m_archiv = raktar(QStringLiteral("Archív"), true);
        m_alma = termek(QStringLiteral("Alma"), true, 100, 5);
        sql(QStringLiteral("update termek set termekkod='A-1', cikkszam='C-9' where id=%1").arg(m_alma));
        const int fejId = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10));
        // Stock in all: Főraktár 10, Bolt 3 + 4 = 7, Archív 7, together 24. Up to 1 February 2024
        // Bolt has just its 3, which is below its minimum of 5, and the total is 20.
        sor(QStringLiteral("+"), fejId, m_foraktar, m_alma, 10, 10, 0, QDate(2024, 1, 10));
        sor(QStringLiteral("+"), fejId, m_bolt, m_alma, 3, 3, 0, QDate(2024, 1, 10));
        sor(QStringLiteral("+"), fejId, m_bolt, m_alma, 4, 4, 0, QDate(2024, 3, 1));
        sor(QStringLiteral("+"), fejId, m_archiv, m_alma, 7, 7, 0, QDate(2024, 1, 10));
    }
    // The windows are destroyed before the base fixture takes down what they were opened on.
    void TearDown() override
    {
        m_info.reset();
        m_nyilv.reset();
        KeszletTeszt::TearDown();
    }

    // Product 0 means Alma and an invalid date means no cut-off. Both values are set before
    // show(), since the window lists its rows as it opens. It is shown without blocking, so the
    // caller can go on reading it.
    TKeszletInfoForm &nyitas(const QDate &fordulonap = QDate(), int termekId = 0)
    {
        // The new window is constructed first and then replaces the old one, which is destroyed
        // here. A reference from an earlier call is invalid from this point.
        m_info = std::make_unique<TKeszletInfoForm>();
        m_info->TermekID = termekId ? termekId : m_alma;
        m_info->Fordulonap = fordulonap.isValid() ? QDateTime(fordulonap, QTime()) : QDateTime();
        m_info->show();
        return *m_info;
    }
    // The field of every row in grid order; numbers as the grid shows them.
    QStringList oszlop(const QString &mezo) const
    {
        QStringList ertekek;
        // The column is found by its field name, so moving or hiding columns does not disturb the
        // tests.
        const int column = m_info->Lista->mezoOszlop(mezo);
        const ListaRendezo *proxy = m_info->Lista->proxy();
        for (int row = 0; row < proxy->rowCount(); ++row) {
            const QModelIndex index = proxy->index(row, column);
            // The text is made by the delegate of the cell, because the model holds the bare
            // value: 10 becomes "10,00 db". The delegate must be a QStyledItemDelegate, as the
            // pointer is used unchecked.
            const auto *megjelenito = qobject_cast<const QStyledItemDelegate *>(m_info->wwDBGrid1->itemDelegateForIndex(index));
            ertekek << megjelenito->displayText(index.data(), QLocale());
        }
        return ertekek;
    }
    // One background per row, taken from column 1 in the grid's present order. A row without a
    // background gives an invalid QColor(), which is what the tests expect for an unmarked row.
    QList<QColor> szinek() const
    {
        QList<QColor> lista;
        const ListaRendezo *proxy = m_info->Lista->proxy();
        for (int row = 0; row < proxy->rowCount(); ++row)
            lista << proxy->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
        return lista;
    }
    QString lablec(const QString &mezo) const { return m_info->Lablec->cimke(mezo)->text(); }
    // The footer's warning colour is read from the label under the warehouse names, the same label
    // that carries the warning text.
    QColor lablecSzin() const { return m_info->Lablec->cimke(QStringLiteral("MEGNEVEZES"))->palette().color(QPalette::Window); }

    // The register and the window are held apart: the window m_info comes from nyitas(), while the
    // register opens an information window of its own.
    std::unique_ptr<TTermeknyilvForm> m_nyilv;
    std::unique_ptr<TKeszletInfoForm> m_info;
    int m_bolt = 0;
    int m_archiv = 0;
    int m_alma = 0;
};

// Every warehouse meets its own minimum, yet the total is below the product's: the footer warns.
TEST_F(KeszletInformacio, EveryWarehouseHiddenOnesTooWithTheTotalAgainstTheMinimum)
{
    TKeszletInfoForm &w = nyitas();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Készlet-információ"));
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("Készlet-információ"));
    EXPECT_EQ(w.LabelMegnevezes->text(), QStringLiteral("Alma"));
    EXPECT_EQ(w.LabelMegnevezes->toolTip(), QStringLiteral("Alma"));
    EXPECT_EQ(w.LabelSorszam->text(), QString::number(m_alma));
    EXPECT_EQ(w.LabelTermekkod->text(), QStringLiteral("A-1"));
    EXPECT_EQ(w.LabelCikkszam->text(), QStringLiteral("C-9"));
    // By name alone Archív would come first. The default warehouse leads and the hidden one stands
    // last.
    EXPECT_EQ(oszlop(QStringLiteral("MEGNEVEZES")), (QStringList{QStringLiteral("Főraktár"), QStringLiteral("Bolt"), QStringLiteral("Archív")}));
    EXPECT_EQ(oszlop(QStringLiteral("KESZLET")), (QStringList{QStringLiteral("10,00 db"), QStringLiteral("7,00 db"), QStringLiteral("7,00 db")}));
    // No warehouse is below 5, so the one mark is that of the hidden warehouse. The footer warns
    // all the same, because 24 is below the product's 100.
    EXPECT_EQ(szinek(), (QList<QColor>{QColor(), QColor(), Rejtett}));
    // The hidden warehouse's 7 is part of the total: 10 + 7 + 7.
    EXPECT_DOUBLE_EQ(w.OsszKeszlet, 24);
    EXPECT_EQ(lablec(QStringLiteral("KESZLET")), QStringLiteral("24,00 db"));
    EXPECT_EQ(lablec(QStringLiteral("MEGNEVEZES")), Alatta);
    EXPECT_EQ(lablecSzin(), Figyelem);
    EXPECT_EQ(w.Lista->aktualisId(), m_foraktar);

    // Without the warning neither the footer nor a row is marked.
    BeallitasIras(Beall::MinKeszletFigyelmeztetes, QStringLiteral("0"));
    // This date is chosen because Bolt then has 3, below its minimum of 5; with the warning on,
    // its row would be marked. The reference w is no longer valid after this call.
    TKeszletInfoForm &v = nyitas(QDate(2024, 2, 1));
    EXPECT_EQ(lablec(QStringLiteral("MEGNEVEZES")), QString());
    EXPECT_EQ(lablecSzin(), v.palette().color(QPalette::Button));
    EXPECT_EQ(szinek(), (QList<QColor>{QColor(), QColor(), Rejtett}));
}

// At a cut-off date only the lines up to it count: "Bolt" falls below its minimum of 5.
TEST_F(KeszletInformacio, CutOffDateInTheHeaderAndTheSums)
{
    TKeszletInfoForm &w = nyitas(QDate(2024, 2, 1));
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("Készlet-információ (%1)").arg(RovidDatum(QDate(2024, 2, 1))));
    // The line of 1 March falls out, so Bolt shows 3 instead of 7 and the total drops from 24 to
    // 20.
    EXPECT_EQ(oszlop(QStringLiteral("KESZLET")), (QStringList{QStringLiteral("10,00 db"), QStringLiteral("3,00 db"), QStringLiteral("7,00 db")}));
    EXPECT_EQ(szinek(), (QList<QColor>{QColor(), Figyelem, Rejtett}));
    EXPECT_EQ(lablec(QStringLiteral("KESZLET")), QStringLiteral("20,00 db"));

    // A hidden warehouse keeps its own colour below the minimum; the current row's colour wins.
    sql(QStringLiteral("update termek set rminkeszlet=8, minkeszlet=0 where id=%1").arg(m_alma));
    Futas.AktualisSorSzin = QColor(Qt::yellow);
    // Opened again to pick up the new minimums and colour. Főraktár is the current row on opening,
    // so it is the yellow one.
    nyitas(QDate(2024, 2, 1));
    EXPECT_EQ(szinek(), (QList<QColor>{QColor(Qt::yellow), Figyelem, Rejtett}));
    EXPECT_EQ(lablec(QStringLiteral("MEGNEVEZES")), QString());
}

// The same product is opened with shelf handling off and then on, while its shelf in Bolt is in
// the database both times. With the setting off the column is hidden and its values are empty as
// well, so the shelf is not even listed.
TEST_F(KeszletInformacio, ShelfColumnOnlyWithShelfHandling)
{
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1,%2,'B-7')").arg(m_bolt).arg(m_alma));
    for (const bool polchely : {false, true}) {
        SCOPED_TRACE(polchely ? "shelves" : "no shelves");
        BeallitasIras(Beall::PolchelyKezelese, polchely ? QStringLiteral("1") : QStringLiteral("0"));
        TKeszletInfoForm &w = nyitas();
        const int column = w.Lista->mezoOszlop(QStringLiteral("POLCHELYAZONOSITO"));
        EXPECT_EQ(w.wwDBGrid1->isColumnHidden(column), !polchely);
        // The column of names gives up 21 of its 63 when the shelf column is there.
        EXPECT_EQ(GridOszlopSzelesseg(w.wwDBGrid1, w.Lista->mezoOszlop(QStringLiteral("MEGNEVEZES"))), polchely ? 42 : 63);
        EXPECT_EQ(oszlop(QStringLiteral("POLCHELYAZONOSITO")),
                  polchely ? (QStringList{QString(), QStringLiteral("B-7"), QString()}) : (QStringList{QString(), QString(), QString()}));
    }
}

// A title click sorts the rows; F5 lists them again in that order and stays on the warehouse.
// A moved or resized column is kept for the next opening.
TEST_F(KeszletInformacio, TitleSortsAndRefreshKeepsTheOrderAndTheWarehouse)
{
    TKeszletInfoForm &w = nyitas();
    w.activateWindow();
    // The key presses below need an active window, so the test stops here if it cannot get one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QHeaderView *fejlec = w.wwDBGrid1->horizontalHeader();
    // Clicks the middle of a column's title. The place is worked out at each click from the
    // section's present position and width, and the event goes to the header's viewport, which is
    // where a scroll area takes its mouse events.
    const auto kattintas = [&](const QString &mezo) {
        const int column = w.Lista->mezoOszlop(mezo);
        QTest::mouseClick(fejlec->viewport(), Qt::LeftButton, {},
                          QPoint(fejlec->sectionViewportPosition(column) + fejlec->sectionSize(column) / 2, fejlec->height() / 2));
    };
    kattintas(QStringLiteral("MEGNEVEZES"));
    const QStringList nevSzerint{QStringLiteral("Archív"), QStringLiteral("Bolt"), QStringLiteral("Főraktár")};
    EXPECT_EQ(oszlop(QStringLiteral("MEGNEVEZES")), nevSzerint);
    kattintas(QStringLiteral("MEGNEVEZES"));
    // For these three names the descending order is the same as the default one, so the list
    // serves again for the new window further down.
    const QStringList csokkeno{QStringLiteral("Főraktár"), QStringLiteral("Bolt"), QStringLiteral("Archív")};
    EXPECT_EQ(oszlop(QStringLiteral("MEGNEVEZES")), csokkeno);

    // Moves off the first row, so that the check after F5 shows whether the window finds the same
    // warehouse again.
    ASSERT_TRUE(w.Lista->pozicionalas(m_bolt));
    const int fejId = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 4, 1));
    // Written straight into the database while the window is open; the grid learns of it by F5.
    // Bolt goes from 7 to 12 and the footer from 24 to 29.
    sor(QStringLiteral("+"), fejId, m_bolt, m_alma, 5, 5, 0, QDate(2024, 4, 1));
    w.wwDBGrid1->setFocus();
    GombBillentyu(w.wwDBGrid1, Qt::Key_F5);
    EXPECT_EQ(oszlop(QStringLiteral("MEGNEVEZES")), csokkeno);
    EXPECT_EQ(oszlop(QStringLiteral("KESZLET")), (QStringList{QStringLiteral("10,00 db"), QStringLiteral("12,00 db"), QStringLiteral("7,00 db")}));
    EXPECT_EQ(w.Lista->aktualisId(), m_bolt);
    EXPECT_EQ(lablec(QStringLiteral("KESZLET")), QStringLiteral("29,00 db"));

    // End and Home go to the last and the first row in the sorted order, and the current warehouse
    // follows.
    QTest::keyClick(w.wwDBGrid1, Qt::Key_End);
    EXPECT_EQ(w.Lista->aktualisId(), m_archiv);
    QTest::keyClick(w.wwDBGrid1, Qt::Key_Home);
    EXPECT_EQ(w.Lista->aktualisId(), m_foraktar);

    // The new width is stored at once, without closing the window. The stored text begins with the
    // first column's field name.
    w.wwDBGrid1->setColumnWidth(w.Lista->mezoOszlop(QStringLiteral("MEGNEVEZES")), 30 * w.wwDBGrid1->fontMetrics().averageCharWidth());
    EXPECT_TRUE(RegOlvas(true, QStringLiteral("GridParameter"), QStringLiteral("Készlet-információ V2"), QString()).startsWith(QStringLiteral("MEGNEVEZES&")));
    // Read before nyitas(), which destroys the window w refers to.
    const int mentett = GridOszlopSzelesseg(w.wwDBGrid1, w.Lista->mezoOszlop(QStringLiteral("MEGNEVEZES")));
    TKeszletInfoForm &v = nyitas();
    EXPECT_EQ(GridOszlopSzelesseg(v.wwDBGrid1, v.Lista->mezoOszlop(QStringLiteral("MEGNEVEZES"))), mentett);
    EXPECT_EQ(oszlop(QStringLiteral("MEGNEVEZES")), csokkeno);   // a new window opens in the default order

    QList<QUrl> megnyitott;
    // Catches the address that F1 would hand to the system, so no browser starts. The function
    // refers to the local list, so it is taken out again once the key has been handled.
    sys::setUrlOpener([&megnyitott](const QUrl &url) {
        megnyitott << url;
        return true;
    });
    // The help page is looked for under the program's folder, so the folder is set to the build
    // directory, and the expected address is built from the same path.
    Futas.ProgramUtvonal = QStringLiteral(DULVEMO_BUILD_DIR);
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    GombBillentyu(v.wwDBGrid1, Qt::Key_F1);
    sys::setUrlOpener(nullptr);
    EXPECT_EQ(megnyitott, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral(DULVEMO_BUILD_DIR "/help/keszletinformacio.htm"))});
}

// Covers a product that disappears between its choice and the opening of the window. The deletion
// goes through a second connection to the same database, as another workstation would do it.
TEST_F(KeszletInformacio, AProductDeletedMeanwhileClosesTheWindowAtOnce)
{
    const QString masik = QStringLiteral("MasikMunkaallomas");
    const db::OpenResult opened = db::open(masik, TestServer::instance().params(m_database));
    ASSERT_TRUE(opened.ok) << opened.errorText.toStdString();
    const int korte = termek(QStringLiteral("Körte"));
    db::exec(db::connection(masik), QStringLiteral("delete from termek where id=?"), {korte});
    // Closed before its name is removed, since Qt expects a connection to be out of use by then.
    db::close(masik);
    QSqlDatabase::removeDatabase(masik);

    TKeszletInfoForm &w = nyitas(QDate(), korte);
    // The message comes while the window is being opened, so it is already there when nyitas()
    // returns.
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(m_messages->entries().first().text, QStringLiteral("Ezt a terméket egy másik felhasználó törölte a rendszerből!"));
    // The window closes through the event loop, a little after the message, hence the waiting
    // check. m_info still owns the closed window, so its result can be read afterwards.
    QTRY_VERIFY(!w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

// The register opens it with F7 for its current stock-kept product and the filter's cut-off date;
// with a single warehouse row, for a service or over an empty list it does not open.
TEST_F(KeszletInformacio, TheRegisterOpensItForAStockKeptProduct)
{
    const int szolg = termek(QStringLiteral("Szállítás"), false);
    m_nyilv = std::make_unique<TTermeknyilvForm>();
    // The filter is cleared first and then given the date, both before show(), so the first
    // listing already uses them.
    m_nyilv->Szures->SzuresTorlese();
    m_nyilv->Szures->fordulonap->setDatum(QDate(2024, 2, 1));
    m_nyilv->KezdoRaktarID = -1;
    m_nyilv->show();
    m_nyilv->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_nyilv.get()));
    ASSERT_TRUE(m_nyilv->Lista->pozicionalas(m_alma));
    m_nyilv->wwDBGrid1->setFocus();
    QString fejlec;
    QStringList keszletek;
    // Set before F7 is pressed, as the window opens within the key press. The values are copied
    // out because they are compared after the window has gone.
    HaMegnyilik([&](QDialog *dialog) {
        auto *info = qobject_cast<TKeszletInfoForm *>(dialog);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->TermekID, m_alma);
        fejlec = info->Fejlec->Felirat->text();
        keszletek << QString::number(info->OsszKeszlet);
    });
    QTest::keyClick(m_nyilv->wwDBGrid1, Qt::Key_F7);
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(fejlec, QStringLiteral("Készlet-információ (%1)").arg(RovidDatum(QDate(2024, 2, 1))));
    // 10 + 3 + 7 up to 1 February: the register passed its filter's date on, otherwise this would
    // be 24.
    EXPECT_EQ(keszletek, QStringList{QStringLiteral("20")});
    EXPECT_EQ(m_nyilv->Lista->aktualisId(), m_alma);

    // Triggers the command directly and fails if a window appears in spite of it. The caller must
    // first bring the register into the state named in miert, which is shown with any failure.
    const auto nemNyilik = [this](const char *miert) {
        SCOPED_TRACE(miert);
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "opened"; });
        m_nyilv->KeszletInfoAct->trigger();
        EXPECT_TRUE(NemNyiltMeg());
    };
    ASSERT_TRUE(m_nyilv->Lista->pozicionalas(szolg));
    nemNyilik("a service");

    // The hidden warehouse counts: two warehouse rows still offer the command.
    sql(QStringLiteral("delete from biztetel where raktarid=%1; delete from raktar where id=%1").arg(m_bolt));
    // The register is made anew after each change in the warehouses, so that it judges the command
    // by their present number.
    m_nyilv = std::make_unique<TTermeknyilvForm>();
    m_nyilv->show();
    EXPECT_TRUE(m_nyilv->KeszletInfoAct->isVisible());
    sql(QStringLiteral("delete from biztetel where raktarid=%1; delete from raktar where id=%1").arg(m_archiv));
    m_nyilv = std::make_unique<TTermeknyilvForm>();
    m_nyilv->show();
    EXPECT_FALSE(m_nyilv->KeszletInfoAct->isVisible());
    // Alma is kept in stock, so the single warehouse is the one reason left for the window not to
    // open.
    ASSERT_TRUE(m_nyilv->Lista->pozicionalas(m_alma));
    nemNyilik("a single warehouse");

    // A second warehouse brings the command back, so in the next check the empty list alone keeps
    // the window from opening.
    raktar(QStringLiteral("Bolt"));
    m_nyilv = std::make_unique<TTermeknyilvForm>();
    // The filter text matches no product and is set before show(), so the register opens with no
    // rows.
    m_nyilv->Szures->megnevezes->setText(QStringLiteral("nincs ilyen"));
    m_nyilv->show();
    EXPECT_TRUE(m_nyilv->KeszletInfoAct->isVisible());
    ASSERT_TRUE(m_nyilv->Lista->ures());
    nemNyilik("an empty list");
}
