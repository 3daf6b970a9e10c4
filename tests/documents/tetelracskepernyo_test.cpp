#include "app/main.h"
#include "documents/bizonylatszerkeszto.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAction>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>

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
// four where a panel takes its foot.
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
