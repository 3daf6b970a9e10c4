#include "app/main.h"
#include "core/bizonylattipusok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/gridlablec.h"
#include "documents/bizonylatnyilv.h"
#include "documents/bizonylatszerkeszto.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <functional>

// The line grid of every document editor as the user sees it on the two smallest screens the
// program is made for: on a real X server under window managers of two families, whose frames
// differ.
TEST(TetelRacsKepernyon, At1024x600)
{
    for (const Asztal asztal : {Asztal::Openbox, Asztal::Xfwm4})
        ValodiKepernyon(QStringLiteral("KepernyonTetelRacs.DISABLED_*"), QSize(1024, 600), asztal);
}

TEST(TetelRacsKepernyon, At1366x768)
{
    for (const Asztal asztal : {Asztal::Openbox, Asztal::Xfwm4})
        ValodiKepernyon(QStringLiteral("KepernyonTetelRacs.DISABLED_*"), QSize(1366, 768), asztal);
}

TEST(TetelRacsKepernyon, NamesAt1366x768)
{
    ValodiKepernyon(QStringLiteral("TetelRacsNyilvantartasbol.DISABLED_*"), QSize(1366, 768), Asztal::Openbox);
}

// In Noto Sans, whose lines are taller than DejaVu Sans's: on the smallest screen, where the rows are
// counted most closely.
TEST(TetelRacsKepernyon, InNotoSans)
{
    ValodiKepernyon(QStringLiteral("KepernyonTetelRacs.DISABLED_*"), QSize(1024, 600), Asztal::Openbox, TestFonts::NotoSans);
}

// On the smallest screen with the panel of KDE's own desktop at its foot, under KWin, whose title
// bar is tall: the editor opens maximised in what the panel leaves, in both families.
TEST(TetelRacsKepernyon, At1024x600WithAPanel)
{
    for (const TestFonts betuk : {TestFonts::DejaVuSans, TestFonts::NotoSans})
        ValodiKepernyon(QStringLiteral("KepernyonTetelRacs.DISABLED_*"), QSize(1024, 600), Asztal::KWinKdePanellel, betuk);
}

class KepernyonTetelRacs : public KeszletTeszt {};

// The grid takes the height the header, the address and comment boxes and the buttons leave: the
// lines of a document read without scrolling, ten of them on a laptop, six on the smallest screen,
// four where a panel takes its foot. Its columns take its width, no more and no less.
TEST_F(KepernyonTetelRacs, DISABLED_EveryEditorShowsTheLinesOfADocument)
{
    cegCim();
    raktar(QStringLiteral("Bolt"));
    m_mainForm->show();
    Megjelenesig(m_mainForm.get());
    const QScreen *kepernyo = m_mainForm->screen();
    const int kell = kepernyo->size().height() >= 768 ? 10 : kepernyo->availableSize().height() >= 600 ? 6 : 4;
    const QList<std::pair<const char *, QAction *TMainForm::*>> szerkesztok = {
        {"Új bevételezés", &TMainForm::UjBevetelezesAct},
        {"Új kiadás", &TMainForm::UjKiadasAct},
        {"Új átadás", &TMainForm::UjAtadasAct},
        {"Új leltár", &TMainForm::UjLeltarAct},
    };
    for (const auto &[nev, parancs] : szerkesztok) {
        SCOPED_TRACE(nev);
        int sorok = -1;
        HaMegnyilik([&](QDialog *d) {
            auto *szerkeszto = dynamic_cast<BizonylatSzerkeszto *>(d);
            ASSERT_TRUE(szerkeszto) << "not a document editor: " << d->metaObject()->className();
            Megjelenesig(d);
            // Whole rows only: a row cut at the bottom is not read.
            sorok = szerkeszto->Grid->viewport()->height() / szerkeszto->Grid->verticalHeader()->defaultSectionSize();
            EXPECT_EQ(szerkeszto->Grid->horizontalHeader()->length(), szerkeszto->Grid->viewport()->width());
            m_messages->answer(QMessageBox::Yes);
            d->reject();
        });
        (m_mainForm.get()->*parancs)->trigger();
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_GE(sorok, kell);
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")});
        m_messages->clear();
    }
}

// Documents in the database, whose register the user opens from the main window's menu, and the
// document from the register's "Módosítás".
class TetelRacsNyilvantartasbol : public KeszletTeszt {
protected:
    static inline const QDate Ma{2024, 3, 10};

    void SetUp() override
    {
        KeszletTeszt::SetUp();
        sys::setClock([] { return QDateTime(Ma, QTime(9, 0)); });
        cegCim();
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_alma = termek(QStringLiteral("Alma"));
    }
    void TearDown() override
    {
        sys::setClock({});
        KeszletTeszt::TearDown();
    }

    // Two lines of 600 000 000 Ft net and 61 728 394,5 pieces each, at 27 % VAT; their header carries
    // the totals the register lists, and the issuer's address, without which the editor closes.
    void tetelek(const QString &tabla, const QString &tipus, int fejId, int raktarId, int elojel)
    {
        for (int i = 0; i < 2; ++i)
            sor(tipus, fejId, raktarId, m_alma, Mennyiseg, elojel * Mennyiseg, Netto / Mennyiseg, Ma);
        db::exec(mainDb(), QStringLiteral("update biztetel set netto=?, afa=?, brutto=? where fejid=? and raktarid=?"),
                 {Netto, Afa, Netto + Afa, fejId, raktarId});
        db::exec(mainDb(), QStringLiteral("update %1 set netto=?, afa=?, brutto=?, kiallitoadatok='1011 Budapest' where id=?").arg(tabla),
                 {2 * Netto, 2 * Afa, 2 * (Netto + Afa), fejId});
    }

    // The label of mezo shows its figure whole: its text is the figure, which fits it.
    static void egeszen(const GridLablec *lablec, const QString &mezo, const QString &szam)
    {
        SCOPED_TRACE(mezo.toStdString());
        const QLabel *c = lablec->cimke(mezo);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->isVisible());
        EXPECT_EQ(c->text(), szam);
        EXPECT_LE(c->fontMetrics().horizontalAdvance(c->text()), c->contentsRect().width());
        EXPECT_EQ(c->toolTip(), QString());
    }

    // The user narrows the column of mezo to a third: its label is cut with "…", and its tooltip
    // holds the whole figure.
    static void szukitve(QTableView *grid, const GridLablec *lablec, const QString &mezo, const QString &szam)
    {
        SCOPED_TRACE(mezo.toStdString() + " narrowed");
        const int oszlop = GridOszlop(grid, mezo);
        grid->horizontalHeader()->resizeSection(oszlop, grid->columnWidth(oszlop) / 3);
        const QLabel *c = lablec->cimke(mezo);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->text().endsWith(QChar(0x2026))) << c->text().toStdString();
        EXPECT_LE(c->fontMetrics().horizontalAdvance(c->text()), c->contentsRect().width());
        EXPECT_EQ(c->toolTip(), szam);
    }

    // The cells of mezo show its value whole, as the column's delegate writes it.
    static void cellakEgeszen(const QTableView *grid, const QString &mezo)
    {
        const int oszlop = GridOszlop(grid, mezo);
        const auto *megjelenito = qobject_cast<const QStyledItemDelegate *>(grid->itemDelegateForColumn(oszlop));
        ASSERT_TRUE(megjelenito);
        // A cell writes its text within the style's margin at either side.
        const int margok = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (int sor = 0; sor < grid->model()->rowCount(); ++sor) {
            const QModelIndex cella = grid->model()->index(sor, oszlop);
            const QString szoveg = megjelenito->displayText(cella.data(), grid->locale());
            EXPECT_LE(grid->fontMetrics().horizontalAdvance(szoveg), grid->visualRect(cella).width() - margok)
                << mezo.toStdString() << " " << szoveg.toStdString();
        }
    }

    // The user drags the right edge of mezo's title by dx pixels, the column scrolled into view.
    static void szeleHuzasa(QTableView *grid, const QString &mezo, int dx)
    {
        const int oszlop = GridOszlop(grid, mezo);
        grid->scrollTo(grid->model()->index(0, oszlop));
        const QHeaderView *fejlec = grid->horizontalHeader();
        const QPoint szel(fejlec->sectionViewportPosition(oszlop) + fejlec->sectionSize(oszlop) - 1, fejlec->height() / 2);
        QTest::mousePress(fejlec->viewport(), Qt::LeftButton, Qt::NoModifier, szel);
        QTest::mouseMove(fejlec->viewport(), szel + QPoint(dx, 0));
        QTest::mouseRelease(fejlec->viewport(), Qt::LeftButton, Qt::NoModifier, szel + QPoint(dx, 0));
    }

    static constexpr double Mennyiseg = 61728394.5;
    static constexpr double Netto = 600000000;
    static constexpr double Afa = 162000000;
    int m_bolt = 0;
    int m_alma = 0;
};

// Totals wider than their columns' design (nine digits of forints, seven of a quantity), at the
// company's decimals and at two.
TEST_F(TetelRacsNyilvantartasbol, RegisterAndEditorShowEveryTotalWhole)
{
    const struct {
        const char *nev;
        QAction *TMainForm::*nyilvantartas;
        std::function<void()> bizonylat;
    } fajtak[] = {
        {"receipt", &TMainForm::BevetelezesekAct,
         [this] { tetelek(QStringLiteral("bevetbizonylat"), QStringLiteral("+"), fej(QStringLiteral("bevetbizonylat"), Ma), m_foraktar, 1); }},
        {"delivery note", &TMainForm::KiadasokAct,
         [this] { tetelek(QStringLiteral("szallitolevel"), QStringLiteral("Z"), fej(QStringLiteral("szallitolevel"), Ma), m_foraktar, -1); }},
        {"transfer", &TMainForm::AtadasokAct,
         [this] {
             const int id = atadasFej(m_foraktar, m_bolt, Ma);
             tetelek(QStringLiteral("atadas"), QStringLiteral("A"), id, m_foraktar, -1);
             tetelek(QStringLiteral("atadas"), QStringLiteral("A"), id, m_bolt, 1);
         }},
    };
    for (const int tizedes : {0, 2}) {
        for (const auto &fajta : fajtak) {
            SCOPED_TRACE(std::string(fajta.nev) + ", decimals " + std::to_string(tizedes));
            Futas.VegosszegTizedes = Futas.ReszosszegTizedes = tizedes;
            Futas.MennyisegTizedes = 2;
            fajta.bizonylat();
            const auto ft = [tizedes](double ertek) { return SzamFormat(tizedes, ertek) + QStringLiteral(" Ft"); };
            bool szerkeszto = false;
            HaMegnyilik([&](QDialog *d) {
                auto *nyilv = dynamic_cast<BizonylatNyilvantartas *>(d);
                ASSERT_TRUE(nyilv) << d->metaObject()->className();
                Megjelenesig(d);
                egeszen(nyilv->Lablec, QStringLiteral("NETTO"), ft(2 * Netto));
                egeszen(nyilv->Lablec, QStringLiteral("AFA"), ft(2 * Afa));
                egeszen(nyilv->Lablec, QStringLiteral("BRUTTO"), ft(2 * (Netto + Afa)));

                HaMegnyilik([&](QDialog *e) {
                    auto *f = dynamic_cast<BizonylatSzerkeszto *>(e);
                    ASSERT_TRUE(f) << e->metaObject()->className();
                    szerkeszto = true;
                    Megjelenesig(e);
                    EXPECT_EQ(m_messages->texts(), QStringList());
                    egeszen(f->Lablec, QStringLiteral("MENNYISEG"), SzamFormat(2, 2 * Mennyiseg));
                    egeszen(f->Lablec, QStringLiteral("NETTO"), ft(2 * Netto));
                    egeszen(f->Lablec, QStringLiteral("AFA"), ft(2 * Afa));
                    egeszen(f->Lablec, QStringLiteral("BRUTTO"), ft(2 * (Netto + Afa)));
                    for (const QString &mezo : {QStringLiteral("MENNYISEG"), QStringLiteral("NETTO"), QStringLiteral("AFA"), QStringLiteral("BRUTTO")})
                        cellakEgeszen(f->Grid, mezo);
                    szukitve(f->Grid, f->Lablec, QStringLiteral("BRUTTO"), ft(2 * (Netto + Afa)));
                    e->reject();
                });
                nyilv->ModositBtn->click();
                EXPECT_FALSE(NemNyiltMeg());

                szukitve(nyilv->wwDBGrid1, nyilv->Lablec, QStringLiteral("NETTO"), ft(2 * Netto));
                d->reject();
            });
            (m_mainForm.get()->*fajta.nyilvantartas)->trigger();
            EXPECT_FALSE(NemNyiltMeg());
            EXPECT_TRUE(szerkeszto);
            EXPECT_EQ(m_messages->texts(), QStringList());
            m_messages->clear();
            sql(QStringLiteral("delete from biztetel; delete from bevetbizonylat; delete from szallitolevel; delete from atadas"));
        }
    }
}

// Documents opened from their registers on a laptop's screen (1366 x 768, TetelRacsKepernyon) in
// the window the user last closed maximised: the grid's columns take its width, no more and no
// less. A receipt and a delivery note with lines in two warehouses, and a transfer, which has no
// warehouse column, of a product whose name is longer than the column's design; a receipt of a
// short name, which leaves the names room to spare.
TEST_F(TetelRacsNyilvantartasbol, DISABLED_MaximisedNamesTakeTheRoom)
{
    const QString joghurt = QStringLiteral("Almás-körtés gyümölcsjoghurt, zsírszegény, 150 g");
    const struct {
        const char *nev;
        QAction *TMainForm::*nyilvantartas;
        BizonylatTipus tipus;
        QString szerkeszto;   // the editor's name, under which its size is kept
        QString termeknev;
    } fajtak[] = {
        {"receipt", &TMainForm::BevetelezesekAct, Bizonylat::Bevetelezes, QStringLiteral("BevetelezesKiallitForm"), joghurt},
        {"delivery note", &TMainForm::KiadasokAct, Bizonylat::Kiadas, QStringLiteral("SzallitolevelKiallitForm"), joghurt},
        {"transfer", &TMainForm::AtadasokAct, Bizonylat::Atadas, QStringLiteral("AtadasKiallitForm"),
         QStringLiteral("ALMÁS-KÖRTÉS GYÜMÖLCSJOGHURT, ZSÍRSZEGÉNY, ÉLŐFLÓRÁS, HOZZÁADOTT CUKOR NÉLKÜL, 150 G-OS POHÁR")},
        {"receipt of a short name", &TMainForm::BevetelezesekAct, Bizonylat::Bevetelezes, QStringLiteral("BevetelezesKiallitForm"),
         QStringLiteral("Alma")},
    };
    for (const auto &fajta : fajtak) {
        SCOPED_TRACE(fajta.nev);
        RegIras(true, QStringLiteral("AblakMeret"), fajta.szerkeszto, QStringLiteral("MAX"));
        sql(QStringLiteral("update termek set megnevezes='%1' where id=%2").arg(fajta.termeknev).arg(m_alma));
        const bool atadas = fajta.tipus.tipus == QLatin1String("A");
        const int id = atadas ? atadasFej(m_foraktar, m_bolt, Ma) : fej(fajta.tipus.fejTabla, Ma);
        sql(QStringLiteral("update %1 set kiallitoadatok='1011 Budapest' where id=%2").arg(fajta.tipus.fejTabla).arg(id));
        const int elojel = fajta.tipus.tipus == QLatin1String("+") ? 1 : -1;
        sor(fajta.tipus.tipus, id, m_foraktar, m_alma, 1, elojel, 100, Ma);
        sor(fajta.tipus.tipus, id, m_bolt, m_alma, 1, atadas ? 1 : elojel, 100, Ma);
        bool szerkeszto = false;
        HaMegnyilik([&](QDialog *d) {
            Megjelenesig(d);
            HaMegnyilik([&](QDialog *e) {
                auto *f = dynamic_cast<BizonylatSzerkeszto *>(e);
                ASSERT_TRUE(f) << e->metaObject()->className();
                szerkeszto = true;
                Megjelenesig(e);
                EXPECT_TRUE(e->isMaximized());
                const QTableView *grid = f->Grid;
                EXPECT_EQ(grid->horizontalHeader()->length(), grid->viewport()->width());
                EXPECT_EQ(grid->isColumnHidden(GridOszlop(grid, QStringLiteral("RAKTARNEVE"))), atadas);
                e->reject();
            });
            static_cast<BizonylatNyilvantartas *>(d)->ModositBtn->click();
            EXPECT_FALSE(NemNyiltMeg());
            d->reject();
        });
        (m_mainForm.get()->*fajta.nyilvantartas)->trigger();
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_TRUE(szerkeszto);
        sql(QStringLiteral("delete from biztetel; delete from %1").arg(fajta.tipus.fejTabla));
    }
}

// The user's layout of a receipt's lines, as the program stores it when he drags a column's title
// edge: the stored receipt, with lines in two warehouses and totals wider than their columns, opened
// from its register. The warehouse column, which shows only where there are more warehouses, opens
// again as wide as he left it, the warehouses' names whole; the totals widen their columns, but a
// drag of another column stores the widths he set, not the ones the program gave them.
TEST_F(TetelRacsNyilvantartasbol, SavedLayoutKeepsTheUsersWidths)
{
    const int id = fej(QStringLiteral("bevetbizonylat"), Ma);
    tetelek(QStringLiteral("bevetbizonylat"), QStringLiteral("+"), id, m_foraktar, 1);
    tetelek(QStringLiteral("bevetbizonylat"), QStringLiteral("+"), id, m_bolt, 1);
    const auto mentett = [] {
        return RegOlvas(true, QStringLiteral("GridParameter"), QStringLiteral("Bevetbizonylat_tetelek"), QString())
            .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    };
    const auto szelesseg = [](const QStringList &elrendezes, const QString &mezo) {
        for (const QString &bejegyzes : elrendezes)
            if (bejegyzes.startsWith(mezo + QLatin1Char('&')))
                return bejegyzes.mid(mezo.size() + 1).toInt();
        return -1;
    };
    const auto szerkesztoben = [this](const std::function<void(BizonylatSzerkeszto *)> &lepesek) {
        HaMegnyilik([&](QDialog *d) {
            Megjelenesig(d);
            HaMegnyilik([&](QDialog *e) {
                auto *f = dynamic_cast<BizonylatSzerkeszto *>(e);
                ASSERT_TRUE(f) << e->metaObject()->className();
                Megjelenesig(e);
                lepesek(f);
                e->reject();
            });
            static_cast<BizonylatNyilvantartas *>(d)->ModositBtn->click();
            EXPECT_FALSE(NemNyiltMeg());
            d->reject();
        });
        m_mainForm->BevetelezesekAct->trigger();
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(m_messages->texts(), QStringList());
    };

    // The net amount narrowed to five characters, which cuts its total.
    QStringList elso;
    szerkesztoben([&](BizonylatSzerkeszto *f) {
        const int netto = GridOszlop(f->Grid, QStringLiteral("NETTO"));
        const int otKarakter = 5 * f->Grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        szeleHuzasa(f->Grid, QStringLiteral("NETTO"), otKarakter - f->Grid->columnWidth(netto));
        elso = mentett();
        EXPECT_EQ(szelesseg(elso, QStringLiteral("NETTO")), GridOszlopSzelesseg(f->Grid, netto));
    });
    const int raktar = szelesseg(elso, QStringLiteral("RAKTARNEVE"));
    ASSERT_GT(raktar, QStringLiteral("Főraktár").size()) << elso.join(QLatin1Char('|')).toStdString();

    szerkesztoben([&](BizonylatSzerkeszto *f) {
        QTableView *grid = f->Grid;
        const int oszlop = GridOszlop(grid, QStringLiteral("RAKTARNEVE"));
        ASSERT_FALSE(grid->isColumnHidden(oszlop));
        EXPECT_EQ(GridOszlopSzelesseg(grid, oszlop), raktar);
        const QAbstractItemView *cellak = grid;
        EXPECT_GE(grid->columnWidth(oszlop), cellak->sizeHintForColumn(oszlop)) << "warehouse names cut";
        egeszen(f->Lablec, QStringLiteral("NETTO"), SzamFormat(Futas.VegosszegTizedes, 4 * Netto) + QStringLiteral(" Ft"));

        szeleHuzasa(grid, QStringLiteral("RAKTARNEVE"), 3 * grid->fontMetrics().horizontalAdvance(QLatin1Char('0')));
        QStringList vart = elso;
        vart.replaceInStrings(QRegularExpression(QStringLiteral("^RAKTARNEVE&\\d+$")),
                              QStringLiteral("RAKTARNEVE&%1").arg(GridOszlopSzelesseg(grid, oszlop)));
        EXPECT_NE(vart, elso);
        EXPECT_EQ(mentett(), vart);
    });
}
