#include "app/main.h"
#include "core/common.h"
#include "platform/ui/messageservice.h"
#include "platform/ui/windowplacement.h"
#include "app/bejelentkezes.h"
#include "app/felhasznalok.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyilv.h"
#include "documents/bizonylatkiallit.h"
#include "documents/bizonylatnyilv.h"
#include "core/lists/keresolista.h"
#include "core/lists/torzsnyilv.h"
#include "core/widgets/linkcimke.h"
#include "products/partnerszerk.h"
#include "products/termekszerk.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAction>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

// The windows as a user sees them on the two smallest screens the program is made for: run on a
// real X server, each shown through the command that opens it. Under openbox with panels at the
// screen's edges, whose free area is not the screen, under Xfce's window manager, which places
// windows and draws their frames its own way, and under KWin, which maximises a window whose frame
// does not fit on the screen and tops it with a tall title bar: between panels too, in Noto Sans,
// where a maximised document editor has the least room for its content.
TEST(AblakokKepernyon, At1024x600)
{
    ValodiKepernyon(QStringLiteral("KepernyonAblakok.DISABLED_*"), QSize(1024, 600), Asztal::OpenboxPanelekkel);
}

TEST(AblakokKepernyon, At1366x768)
{
    ValodiKepernyon(QStringLiteral("KepernyonAblakok.DISABLED_*"), QSize(1366, 768), Asztal::OpenboxPanelekkel);
}

TEST(AblakokKepernyon, At1024x600UnderXfwm4)
{
    ValodiKepernyon(QStringLiteral("KepernyonAblakok.DISABLED_*"), QSize(1024, 600), Asztal::Xfwm4);
}

TEST(AblakokKepernyon, At1366x768UnderXfwm4)
{
    ValodiKepernyon(QStringLiteral("KepernyonAblakok.DISABLED_*"), QSize(1366, 768), Asztal::Xfwm4);
}

// In Noto Sans, which writes wider and taller than DejaVu Sans: under the panels, at both sizes.
TEST(AblakokKepernyon, InNotoSans)
{
    for (const QSize &meret : {QSize(1024, 600), QSize(1366, 768)})
        ValodiKepernyon(QStringLiteral("KepernyonAblakok.DISABLED_*"), meret, Asztal::OpenboxPanelekkel, TestFonts::NotoSans);
}

TEST(AblakokKepernyon, At1024x600UnderKWin)
{
    ValodiKepernyon(QStringLiteral("KepernyonAblakok.DISABLED_*"), QSize(1024, 600), Asztal::KWin);
}

TEST(AblakokKepernyon, At1024x600UnderKWinWithPanels)
{
    ValodiKepernyon(QStringLiteral("KepernyonAblakok.DISABLED_*"), QSize(1024, 600), Asztal::KWinPanelekkel, TestFonts::NotoSans);
}

// A desktop of the tests ends with every process it started, also with the session bus a window
// manager runs over and what the bus started for it, and with its panels.
TEST(AblakokKepernyon, ADesktopLeavesNoProcessBehind)
{
    for (const Asztal asztal : {Asztal::Openbox, Asztal::Xfwm4, Asztal::KWin, Asztal::KWinPanelekkel, Asztal::KWinKdePanellel}) {
        ValodiAsztal asztali(QSize(800, 600), asztal);
        SCOPED_TRACE(asztali.Leiras().toStdString());
        if (!asztali.Hianyzo().isEmpty())
            GTEST_SKIP() << asztali.Hiba().toStdString();
        ASSERT_EQ(asztali.Hiba(), QString());
        EXPECT_GE(asztali.Folyamatai().size(), 2) << "the X server and the window manager are not found by their mark";
        const int panelek = asztal == Asztal::KWinPanelekkel ? 2 : asztal == Asztal::KWinKdePanellel ? 1 : 0;
        EXPECT_EQ(asztali.Folyamatai().filter(QStringLiteral(" lemonbar")).size(), panelek)
            << "the panels are not found by their mark";
        asztali.Vege();
        EXPECT_EQ(asztali.Folyamatai(), QStringList());
    }
}

namespace {

QString Teglalap(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The frame of the window a dialog is centred over, as Qt centres it: its parent's. The product and
// partner editors stand over the main window whoever opens them. A main window stands over the
// screen's free area, where the program puts it when it has no place of its own.
QRect Folott(const QWidget *w)
{
    if (!qobject_cast<const QDialog *>(w))
        return w->parentWidget() ? QRect() : w->screen()->availableGeometry();
    if (qobject_cast<const TTermekszerkForm *>(w) || qobject_cast<const TPartnerszerkForm *>(w))
        return Futas.FoAblak->windowHandle()->frameGeometry();
    const QWidget *szulo = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    return szulo ? szulo->windowHandle()->frameGeometry() : w->screen()->availableGeometry();
}

// Where a frame of the size centred over the rectangle stands once kept whole on the free area.
QPoint Kozepre(const QSize &meret, const QRect &folott, const QRect &terulet)
{
    const QPoint kozep = folott.center() - QPoint(meret.width() / 2, meret.height() / 2);
    return QPoint(qBound(terulet.left(), kozep.x(), terulet.right() + 1 - meret.width()),
                  qBound(terulet.top(), kozep.y(), terulet.bottom() + 1 - meret.height()));
}

// Where the window was first drawn elsewhere than where it stays (a window whose frame the program
// can know before it is shown), lies off the free area of the screen, is smaller than its content's
// minimum (whose controls then overlap), or stands off the centre of the window it opens over.
QStringList Elhelyezes(QWidget *w, bool keretetTudhatja = true)
{
    const QRect keret = Megjelenesig(w);
    const QString nev = QString::fromLatin1(w->metaObject()->className());
    const QRect terulet = w->screen()->availableGeometry();
    QStringList hibak;
    const QPoint vegso = w->windowHandle()->geometry().topLeft();
    for (const QPoint &elso : ElsoHelyei(w->windowHandle()))
        if (keretetTudhatja && (elso - vegso).manhattanLength() > 2) {
            hibak << QStringLiteral("%1 first drawn at %2,%3, then moved to %4,%5").arg(nev).arg(elso.x()).arg(elso.y()).arg(vegso.x()).arg(vegso.y());
            break;
        }
    if (!terulet.contains(keret))
        hibak << QStringLiteral("%1 at %2 off the screen's %3").arg(nev, Teglalap(keret), Teglalap(terulet));
    const QSize tartalom = w->layout() ? w->layout()->minimumSize() : QSize();
    if (tartalom.width() > w->width() || tartalom.height() > w->height())
        hibak << QStringLiteral("%1 squeezes content of at least %2x%3 into %4x%5")
                     .arg(nev)
                     .arg(tartalom.width())
                     .arg(tartalom.height())
                     .arg(w->width())
                     .arg(w->height());
    if (const QRect folott = Folott(w); folott.isValid()) {
        const QPoint kozepre = Kozepre(keret.size(), folott, terulet);
        if ((kozepre - keret.topLeft()).manhattanLength() > 2)
            hibak << QStringLiteral("%1 at %2, not centred at %3,%4 over %5")
                         .arg(nev, Teglalap(keret))
                         .arg(kozepre.x())
                         .arg(kozepre.y())
                         .arg(Teglalap(folott));
    }
    return hibak;
}

// A step taken in a window of class W.
template <class W>
std::function<void(QDialog *)> Ablakban(std::function<void(W &)> lepes)
{
    return [lepes](QDialog *d) {
        auto *ablak = dynamic_cast<W *>(d);
        ASSERT_TRUE(ablak) << "not the window expected: " << d->metaObject()->className();
        lepes(*ablak);
    };
}

// The user of the walk says yes to every question: to the opening stock, and to leaving a window
// unsaved.
class MindenreIgen : public ui::MessageService {
public:
    void show(ui::MessageIcon, const QString &, const QString &, const QString &) override {}
    QMessageBox::StandardButton ask(const QString &, const QString &, const QString &, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton, QMessageBox::StandardButton) override
    {
        return QMessageBox::Yes;
    }
};

// A way to a window: the command that opens the first, then in each window opened the command
// that opens the next; every window on the way is measured while it stands open.
struct Ut {
    const char *nev;
    std::function<void()> nyitas;
    QList<std::function<void(QDialog *)>> lepesek = {};
};

} // namespace

class KepernyonAblakok : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        ElsoHelyekFigyelese();
        cegCim();
        raktar(QStringLiteral("Mellékraktár"));
        m_alma = termek(QStringLiteral("Alma"));
        const int bevetel = fej(QStringLiteral("bevetbizonylat"), QDate::currentDate());
        sor(QStringLiteral("+"), bevetel, m_foraktar, m_alma, 5, 5, 100, QDate::currentDate());
        m_mainForm->show();
        // The first window the test frames.
        EXPECT_EQ(Elhelyezes(m_mainForm.get(), KeretetElobbMondja()), QStringList());
    }

    // Walks the way and lists what each window on it showed wrong. Each window is watched for
    // before the one before it is measured: a window may open the next on its own as soon as it
    // is shown, and a step that opens none waits for that one.
    QStringList Bejaras(const Ut &ut)
    {
        Futas.AblakPoziciok.clear();
        QStringList hibak;
        QList<QPointer<QDialog>> ablakok;
        std::vector<std::unique_ptr<QTimer>> figyelok;
        std::function<void(int)> figyeles = [&](int i) {
            QTimer *figyelo = figyelok.emplace_back(std::make_unique<QTimer>()).get();
            QObject::connect(figyelo, &QTimer::timeout, [&, i, figyelo] {
                auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!d || !d->isVisible() || ablakok.contains(d))
                    return;
                figyelo->stop();
                ablakok << d;
                const QPointer<QDialog> ablak = d;
                const bool tovabb = i < ut.lepesek.size();
                if (tovabb)
                    figyeles(i + 1);
                hibak << Elhelyezes(d);
                if (tovabb) {
                    ut.lepesek.at(i)(d);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return ablakok.size() > i + 1; }, 10000)) << "nothing opened from " << i;
                }
                if (ablak && ablak->isVisible())
                    ablak->reject();
            });
            figyelo->start(5);
        };
        figyeles(0);
        ut.nyitas();
        EXPECT_EQ(ablakok.size(), ut.lepesek.size() + 1);
        return hibak;
    }

    // Opens a new receipt through the menu and in its editor the line dialog as many times as asked,
    // each time taking the step in it and closing it.
    void TetelAblakok(int nyitasok, const std::function<void(QDialog *)> &lepes)
    {
        HaMegnyilik([&](QDialog *d) {
            auto *bevetel = dynamic_cast<TBevetelezesKiallitForm *>(d);
            ASSERT_TRUE(bevetel) << "not the receipt editor: " << d->metaObject()->className();
            for (int nyitas = 0; nyitas < nyitasok; ++nyitas) {
                HaMegnyilik([&](QDialog *tetel) {
                    lepes(tetel);
                    tetel->reject();
                });
                bevetel->UjTetel();
            }
            d->reject();
        });
        m_mainForm->UjBevetelezesAct->trigger();
        EXPECT_FALSE(NemNyiltMeg());
    }

    int m_alma = 0;
};

TEST_F(KepernyonAblakok, DISABLED_EveryWindowOpensWholeOnTheScreen)
{
    TMainForm *fo = m_mainForm.get();
    const auto menu = [fo](QAction *TMainForm::*parancs) { return [fo, parancs] { (fo->*parancs)->trigger(); }; };
    const auto uj = Ablakban<TorzsNyilvantartas>([](TorzsNyilvantartas &w) { w.UjBtn->click(); });
    const auto ujBizonylat = Ablakban<BizonylatNyilvantartas>([](BizonylatNyilvantartas &w) { w.UjBtn->click(); });
    const auto ujTetel = Ablakban<BizonylatKiallitas>([](BizonylatKiallitas &w) { w.UjTetel(); });
    const int kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Anna"));
    const QList<Ut> utak = {
        {"Partnerek, Új", menu(&TMainForm::PartnerekAct), {uj}},
        {"Partnerek, Szűrés", menu(&TMainForm::PartnerekAct), {Ablakban<TorzsNyilvantartas>([](TorzsNyilvantartas &w) { w.SzuresBtn->click(); })}},
        {"Felhasználói fiókok, Jogosultságok", [fo] { QTest::mouseClick(fo->LabelUserKarb, Qt::LeftButton); },
         {Ablakban<TFelhasznalokForm>([kovacs](TFelhasznalokForm &w) {
             ASSERT_TRUE(w.Lista->pozicionalas(kovacs));
             w.JogokActExecute();
         })}},
        {"Termékek, Új, nyitó készlet", menu(&TMainForm::TermekekAct),
         {uj,
          Ablakban<TTermekszerkForm>([this](TTermekszerkForm &w) {
              Gepeles(w.DBEditMegnevezes, QStringLiteral("Körte"));
              w.OKBtn->click();
          }),
          [](QDialog *) {}}},
        {"Bevételezések, kiadás a bevételezésből", menu(&TMainForm::BevetelezesekAct),
         {Ablakban<TBevetelezesnyilvForm>([](TBevetelezesnyilvForm &w) { w.KiadasMeghivAct->trigger(); })}},
        {"Bevételezések, Új, Új tétel", menu(&TMainForm::BevetelezesekAct), {ujBizonylat, ujTetel}},
        {"Kiadások, Új", menu(&TMainForm::KiadasokAct), {ujBizonylat}},
        {"Átadások, Új", menu(&TMainForm::AtadasokAct), {ujBizonylat}},
        {"Leltárak, Új", menu(&TMainForm::LeltarakAct), {ujBizonylat}},
        {"Új bevételezés", menu(&TMainForm::UjBevetelezesAct)},
        {"Új kiadás", menu(&TMainForm::UjKiadasAct)},
        {"Új átadás", menu(&TMainForm::UjAtadasAct)},
        {"Új leltár", menu(&TMainForm::UjLeltarAct)},
        {"Készletmozgások", menu(&TMainForm::MozgaslistaAct)},
        {"Készletérték", menu(&TMainForm::KeszletertekTeljesAct)},
        {"Grafikon", menu(&TMainForm::GrafikonKiadasAct)},
    };
    MindenreIgen igen;
    ui::setMessageService(&igen);
    for (const Ut &ut : utak) {
        SCOPED_TRACE(ut.nev);
        EXPECT_EQ(Bejaras(ut), QStringList());
    }
    ui::setMessageService(m_messages.get());
}

// The line dialog opens where the user left it: moved, in the next editor; left where it opened, in
// the one after.
TEST_F(KepernyonAblakok, DISABLED_TheLineDialogOpensAgainWhereItWasLeft)
{
    Futas.AblakPoziciok.clear();
    MindenreIgen igen;
    ui::setMessageService(&igen);
    QPoint odebb;
    QList<QPoint> helyek;
    for (int szerkeszto = 0; szerkeszto < 3; ++szerkeszto) {
        TetelAblakok(1, [&](QDialog *tetel) {
            const QRect keret = Megjelenesig(tetel);
            helyek << keret.topLeft();
            if (helyek.size() == 1) {
                // The user drags it by its title, to where it stands whole: a dialog as tall as
                // the free area (in a font of tall lines) only sideways.
                odebb = QPoint(40, qMin(30, tetel->screen()->availableGeometry().bottom() + 1 - keret.height()));
                tetel->windowHandle()->setFramePosition(odebb);
                EXPECT_TRUE(QTest::qWaitFor([&] { return tetel->windowHandle()->frameGeometry().topLeft() == odebb; }, 10000));
            }
        });
    }
    ui::setMessageService(m_messages.get());
    EXPECT_EQ(helyek.mid(1), QList<QPoint>({odebb, odebb}));
}

// The line dialog opened again in the same editor stands as it stood first, at its size.
TEST_F(KepernyonAblakok, DISABLED_TheLineDialogOpensAgainAtItsSize)
{
    Futas.AblakPoziciok.clear();
    MindenreIgen igen;
    ui::setMessageService(&igen);
    QList<QRect> keretek;
    TetelAblakok(2, [&](QDialog *tetel) { keretek << Megjelenesig(tetel); });
    ui::setMessageService(m_messages.get());
    ASSERT_EQ(keretek.size(), 2);
    EXPECT_EQ(keretek.at(1), keretek.at(0));
}

// A dialog centred as it first showed itself, then moved by the user, stands where the user left it
// when it is shown again.
TEST_F(KepernyonAblakok, DISABLED_ADialogShownAgainStandsWhereTheUserLeftIt)
{
    QDialog ablak(m_mainForm.get());
    ablak.resize(300, 200);
    ablak.show();
    Megjelenesig(&ablak);
    const QPoint odebb(50, 60);
    ablak.windowHandle()->setFramePosition(odebb);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ablak.windowHandle()->frameGeometry().topLeft() == odebb; }, 10000));
    ablak.hide();
    ablak.show();
    Megjelenesig(&ablak);
    QTest::qWait(500);
    EXPECT_EQ(ablak.windowHandle()->frameGeometry().topLeft(), odebb);
}

// The log-in of a start is the first window the program frames: it is drawn first where it stays,
// whole and centred on the screen with the frame it gets, once more when the user opens it again.
TEST_F(KepernyonAblakok, DISABLED_TheLogInOfAStartStandsCentredOnTheScreen)
{
    Futas.AblakPoziciok.clear();
    m_mainForm->hide();
    // As at a start, no frame has been seen round a window yet.
    ui::forgetSeenFrames();
    felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Anna"), QStringLiteral("titok"));
    for (int nyitas = 0; nyitas < 2; ++nyitas) {
        QStringList hibak = {QStringLiteral("not opened")};
        HaMegnyilik([&](QDialog *d) {
            EXPECT_TRUE(qobject_cast<TBejelentkezesForm *>(d)) << d->metaObject()->className();
            hibak = Elhelyezes(d, nyitas > 0 || KeretetElobbMondja());
            d->reject();
        });
        EXPECT_FALSE(m_mainForm->Bejelentkezes());
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(hibak, QStringList());
    }
}
