#include "app/main.h"
#include "core/common.h"
#include "documents/bizonylatnyilv.h"
#include "documents/bizonylatszerkeszto.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/kulsofigyelo.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAction>
#include <QHeaderView>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <vector>

// The document editors as a user opens them again and again: through the main window's menu and
// through the register's Ins, each closed in turn maximised and at its size, the latter half beside
// busy loops that keep the window manager waiting. On the smallest screen under the 44 px panel of
// a KDE desktop, under window managers of three families; on the next one, the whole of it free,
// under the two that restore a window to the place and size it was mapped at. In Noto Sans, whose
// lines are tallest.
TEST(SzerkesztokKepernyon, UnderOpenbox)
{
    ValodiKepernyon(QStringLiteral("KepernyonSzerkesztok.DISABLED_*"), QSize(1024, 600), Asztal::OpenboxKdePanellel, TestFonts::NotoSans);
}

TEST(SzerkesztokKepernyon, UnderXfwm4)
{
    ValodiKepernyon(QStringLiteral("KepernyonSzerkesztok.DISABLED_*"), QSize(1024, 600), Asztal::Xfwm4KdePanellel, TestFonts::NotoSans);
}

TEST(SzerkesztokKepernyon, UnderKWin)
{
    ValodiKepernyon(QStringLiteral("KepernyonSzerkesztok.DISABLED_*"), QSize(1024, 600), Asztal::KWinKdePanellel, TestFonts::NotoSans);
}

TEST(SzerkesztokKepernyon, At1366x768)
{
    for (const Asztal asztal : {Asztal::Openbox, Asztal::Xfwm4})
        ValodiKepernyon(QStringLiteral("KepernyonSzerkesztok.DISABLED_*"), QSize(1366, 768), asztal, TestFonts::NotoSans);
}

// With no window manager nothing maximises a window: the main window, a register and an editor,
// which the rule maximises on the smallest screen, stand whole on the screen, as large as it.
TEST(SzerkesztokKepernyon, WithNoWindowManager)
{
    ValodiKepernyon(QStringLiteral("KezeloNelkulAblakok.DISABLED_*"), QSize(1024, 600), Asztal::KezeloNelkul, TestFonts::NotoSans);
}

namespace {

QString Allapotok(const QList<KulsoAllapot> &allapotok)
{
    QStringList szoveg;
    for (const KulsoAllapot &a : allapotok)
        szoveg << QStringLiteral("%1,%2 %3x%4%5")
                      .arg(a.hely.x())
                      .arg(a.hely.y())
                      .arg(a.hely.width())
                      .arg(a.hely.height())
                      .arg(a.teljes ? QStringLiteral(" maximised") : QString());
    return szoveg.join(QStringLiteral(" -> "));
}

// Processes that keep every processor busy while they live.
class Terheles {
public:
    Terheles()
    {
        for (int i = 0; i < 6; ++i) {
            auto &p = m_hurkok.emplace_back(std::make_unique<QProcess>());
            // A test binary that ends without its destructors (a crash, a time-out) takes them along.
            p->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
            p->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            p->waitForStarted();
        }
    }
    ~Terheles()
    {
        for (auto &p : m_hurkok) {
            p->kill();
            p->waitForFinished();
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_hurkok;
};

} // namespace

class KepernyonSzerkesztok : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        KulsoFigyeles();
        cegCim();
        raktar(QStringLiteral("Bolt"));
        m_mainForm->show();
        Megjelenesig(m_mainForm.get());
    }

    // What an editor opened the nth time of a row showed wrong; then the user maximises it and
    // closes it so the even times, and restores it (which the window manager does, to the place and
    // size it keeps for that) and closes it at that size the odd ones. None of the four editors'
    // designs fits the free area of 1024 x 556 with a frame: there each opens maximised, every time.
    // Each fits 1366 x 768 with a frame: there one closed maximised opens maximised, one closed at
    // its size opens at that size, and one restored takes its design size.
    QStringList Nyitas(QDialog *d, int n)
    {
        QStringList hibak;
        auto *szerkeszto = dynamic_cast<BizonylatSzerkeszto *>(d);
        if (!szerkeszto)
            return {QStringLiteral("not a document editor: ") + QString::fromLatin1(d->metaObject()->className())};
        const QString elozo = RegOlvas(true, QStringLiteral("AblakMeret"), d->objectName(), QString());
        Megjelenesig(d);
        // A window the program changes after the map does so within moments of it.
        QTest::qWait(400);
        const QRect terulet = d->screen()->availableGeometry();
        const bool tervFer = terulet.width() > 1024;
        const bool teljes = !tervFer || elozo == QLatin1String("MAX");
        const QList<KulsoAllapot> allapotok = KulsoAllapotai(d->windowHandle());
        const QString nev = QStringLiteral("%1 opening %2: ").arg(QString::fromLatin1(d->metaObject()->className())).arg(n + 1);
        if (allapotok.size() != 1 || allapotok.first().teljes != teljes)
            hibak << nev + QStringLiteral("not first drawn %1 where it stays: ").arg(teljes ? QStringLiteral("maximised") : QStringLiteral("at its size"))
                         + Allapotok(allapotok);
        if (const QStringList sajat = SajatValtoztatasai(d->windowHandle()); !sajat.isEmpty())
            hibak << nev + QStringLiteral("changed once shown: ") + sajat.join(QStringLiteral(", "));
        if (!teljes && elozo.contains(QLatin1Char('x')) && QStringLiteral("%1x%2").arg(d->width()).arg(d->height()) != elozo)
            hibak << nev + QStringLiteral("closed at %1, opened at %2x%3").arg(elozo).arg(d->width()).arg(d->height());
        const QTableView *racs = szerkeszto->Grid;
        const int sorok = racs->viewport()->height() / racs->verticalHeader()->defaultSectionSize();
        if (sorok < 4)
            hibak << nev + QStringLiteral("%1 whole rows").arg(sorok);
        const auto allapotu = [d](bool maximalt) {
            return [d, maximalt] {
                const QList<KulsoAllapot> most = KulsoAllapotai(d->windowHandle());
                return !most.isEmpty() && most.constLast().teljes == maximalt && d->isMaximized() == maximalt;
            };
        };
        if (n % 2 == 0 && !d->isMaximized()) {
            d->showMaximized();
            if (!QTest::qWaitFor(allapotu(true), 5000))
                hibak << nev + QStringLiteral("not maximised");
        }
        QString meret = QStringLiteral("MAX");
        if (n % 2 == 1) {
            d->showNormal();
            if (!QTest::qWaitFor(allapotu(false), 5000))
                hibak << nev + QStringLiteral("not restored");
            const QRect keret = Megjelenesig(d);
            if (!terulet.contains(keret))
                hibak << nev + QStringLiteral("restored to %1,%2 %3x%4, not whole on the free area").arg(keret.x()).arg(keret.y()).arg(keret.width()).arg(keret.height());
            if (tervFer && d->size() != d->minimumSize())
                hibak << nev + QStringLiteral("restored to %1x%2, not its design size %3x%4")
                                   .arg(d->width()).arg(d->height()).arg(d->minimumWidth()).arg(d->minimumHeight());
            meret = QStringLiteral("%1x%2").arg(d->width()).arg(d->height());
        }
        // The user leaves the new document unsaved.
        m_messages->answer(QMessageBox::Yes);
        d->reject();
        const QString mentett = RegOlvas(true, QStringLiteral("AblakMeret"), d->objectName(), QString());
        if (mentett != meret)
            hibak << nev + QStringLiteral("closed at %1, saved as %2").arg(meret, mentett);
        return hibak;
    }

    // Opens the editor eight times in a row, through its command each time; the latter four beside
    // the busy loops.
    QStringList Sorozat(const std::function<void()> &parancs)
    {
        QStringList hibak;
        std::unique_ptr<Terheles> terheles;
        for (int n = 0; n < 8; ++n) {
            if (n == 4)
                terheles = std::make_unique<Terheles>();
            HaMegnyilik([&](QDialog *d) { hibak << Nyitas(d, n); });
            parancs();
            if (NemNyiltMeg())
                hibak << QStringLiteral("opening %1: no editor opened").arg(n + 1);
        }
        return hibak;
    }
};

TEST_F(KepernyonSzerkesztok, DISABLED_EveryEditorOpensAsTheRuleSaysEveryTime)
{
    TMainForm *fo = m_mainForm.get();
    const QList<std::pair<QAction *TMainForm::*, QAction *TMainForm::*>> szerkesztok = {
        {&TMainForm::UjBevetelezesAct, &TMainForm::BevetelezesekAct},
        {&TMainForm::UjKiadasAct, &TMainForm::KiadasokAct},
        {&TMainForm::UjAtadasAct, &TMainForm::AtadasokAct},
        {&TMainForm::UjLeltarAct, &TMainForm::LeltarakAct},
    };
    for (const auto &[uj, nyilvantartas] : szerkesztok) {
        SCOPED_TRACE((fo->*uj)->text().toStdString());
        EXPECT_EQ(Sorozat([fo, uj = uj] { (fo->*uj)->trigger(); }), QStringList());
        HaMegnyilik([&](QDialog *d) {
            auto *lista = dynamic_cast<BizonylatNyilvantartas *>(d);
            ASSERT_TRUE(lista) << "not a register: " << d->metaObject()->className();
            Megjelenesig(d);
            EXPECT_EQ(Sorozat([lista] { AblakBillentyu(lista, Qt::Key_Insert, Qt::NoModifier); }), QStringList());
            d->reject();
        });
        (fo->*nyilvantartas)->trigger();
        EXPECT_FALSE(NemNyiltMeg());
    }
}

// Without a window manager: where the X server shows the window.
class KezeloNelkulAblakok : public KepernyonSzerkesztok {
protected:
    // Where the window the rule maximises stands other than over the whole free area.
    static QString NemEgesz(QWidget *ablak)
    {
        if (!QTest::qWaitForWindowExposed(ablak, 5000))
            return QString::fromLatin1(ablak->metaObject()->className()) + QStringLiteral(" not shown");
        const QList<KulsoAllapot> allapotok = KulsoAllapotai(ablak->windowHandle());
        const QRect terulet = ablak->screen()->availableGeometry();
        if (ablak->isMaximized() && allapotok.size() == 1 && allapotok.first().hely == terulet)
            return QString();
        return QString::fromLatin1(ablak->metaObject()->className()) + QStringLiteral(" on %1x%2: ").arg(terulet.width()).arg(terulet.height())
               + Allapotok(allapotok);
    }
};

TEST_F(KezeloNelkulAblakok, DISABLED_MaximisedWindowsStandOverTheWholeScreen)
{
    TMainForm *fo = m_mainForm.get();
    EXPECT_EQ(NemEgesz(fo), QString());
    HaMegnyilik([](QDialog *d) { EXPECT_EQ(NemEgesz(d), QString()); });
    fo->BevetelezesekAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    HaMegnyilik([this](QDialog *d) {
        EXPECT_EQ(NemEgesz(d), QString());
        m_messages->answer(QMessageBox::Yes);
    });
    fo->UjBevetelezesAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
}
