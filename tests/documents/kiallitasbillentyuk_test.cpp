#include "app/main.h"
#include "core/beallitaskulcsok.h"
#include "core/editors/parbeszedablak.h"
#include "core/filters/bizonylatszures.h"
#include "core/lists/torzsnyilv.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/memoszerkeszt.h"
#include "core/widgets/nagygomb.h"
#include "core/widgets/osszegmezo.h"
#include "documents/bizonylatatarazas.h"
#include "documents/bizonylatkiallit.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarkiallittetel.h"
#include "documents/bizonylatnyilv.h"
#include "documents/bizonylatszerkeszto.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/billentyulanc.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/scripted.h"
#include "tests/fixture/testserver.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAbstractNativeEventFilter>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Parancs = QAction *TMainForm::*;

// What xdotool prints for the arguments, trimmed.
QString Xdotool(const QStringList &argumentumok, int ido = 5000)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), argumentumok);
    xdotool.waitForFinished(ido);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// The title of the window the window manager holds active, of whatever program.
QString AktivAblakCime()
{
    return Xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
}

// Makes the window active as a task bar does; whether the window manager did.
bool Aktivalas(WId ablak)
{
    return std::system(QStringLiteral("timeout 10 xdotool windowactivate --sync %1").arg(ablak).toLatin1().constData()) == 0;
}

// The windows a program (not a task bar) asked the window manager to make active.
QList<quint32> ProgramKerte(AblakkezeloKeresek &aktivalasok)
{
    QList<quint32> ablakok;
    for (const AblakkezeloKeresek::Keres &k : aktivalasok.Keresek())
        if (k.forras == 1)
            ablakok << k.ablak;
    return ablakok;
}

// Whether the window becomes the active one, for the window manager and for the program alike.
bool AktivLett(QWidget *ablak)
{
    return QTest::qWaitFor([ablak] { return QApplication::activeWindow() == ablak && AktivAblakCime() == ablak->windowTitle(); }, 5000);
}

// Keys pressed in turn through the X server, as xdotool names them, separated by blanks.
void KepernyoBillentyuk(const char *sor)
{
    for (const QByteArray &b : QByteArray(sor).split(' '))
        KepernyoBillentyu(b.constData());
}

// What a field holds, as its user reads it.
QString Ertek(const QWidget *mezo)
{
    const auto ertek = MezoErtek(mezo);
    if (!ertek)
        ADD_FAILURE() << mezo->metaObject()->className();
    return ertek.value_or(QString());
}

void Beiras(QWidget *mezo, const QString &szoveg)
{
    if (auto *e = qobject_cast<QLineEdit *>(mezo))
        e->setText(szoveg);
    else if (auto *e = qobject_cast<QTextEdit *>(mezo))
        e->setPlainText(szoveg);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(mezo))
        e->setPlainText(szoveg);
    else
        ADD_FAILURE() << mezo->metaObject()->className();
}

using Mezok = std::vector<std::pair<const char *, QWidget *>>;

// The document editors, each opened as the user opens it: through its item of the main window's
// menus.
// The date field as each window sets it up, reached as the user reaches it: a new receipt's date
// and a new stocktake correction's, opened by their menu items, and the "to" date of the receipts
// register's filter, opened by F4 in the register. Runs lepesek with the field; the windows are
// cancelled after. A filter allows an empty date and has no latest date; the documents' dates are
// never empty and may not be later than today.
enum class DatumAblak { Bevetelezes = 1, Leltar = 2, Szuro = 4 };

class SzerkesztoBillentyuk : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        cegCim();
        raktar(QStringLiteral("Bolt"));
        m_alma = termek(QStringLiteral("Alma"));
        m_mainForm->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_mainForm.get()));
    }

    // Opens the editor by its menu item and runs lepesek in it while it stands active; then cancels
    // it. The messages shown meanwhile.
    template <class Szerkeszto>
    QStringList szerkesztoben(Parancs parancs, const std::function<void(Szerkeszto &)> &lepesek)
    {
        bool megnyilt = false;
        QStringList uzenetek;
        HaMegnyilik([&](QDialog *d) {
            auto *szerkeszto = dynamic_cast<Szerkeszto *>(d);
            ASSERT_TRUE(szerkeszto) << d->metaObject()->className();
            megnyilt = true;
            aktivalasig(szerkeszto);
            lepesek(*szerkeszto);
            uzenetek = m_messages->texts();
            if (szerkeszto->isVisible()) {
                m_messages->answer(QMessageBox::Yes);
                szerkeszto->reject();
            }
        });
        (m_mainForm.get()->*parancs)->trigger();
        EXPECT_TRUE(megnyilt);
        NemNyiltMeg();
        m_messages->clear();
        return uzenetek;
    }

    // Makes the window active, as a window manager does once a dialog over it closed (the offscreen
    // screen has none), and waits until its widgets learn of it: only then do they take the focus and
    // the window's keys.
    static void aktivalasig(QWidget *ablak)
    {
        ablak->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([ablak] { return QApplication::activeWindow() == ablak; })) << ablak->windowTitle().toStdString();
    }

    QStringList keltGepelessel(const std::function<void(BizonylatKiallitas &)> &gepeles);
    QDate utolsoKelt();
    static void datumraKattintas(DatumValaszto *datum, int karakter);
    void datumMezoben(DatumAblak ablak, const std::function<void(DatumValaszto *)> &lepesek);
    static void datumLepes(DatumValaszto *mezo, const QString &lepes);

    // A line of Alma in an open document.
    void sorral(BizonylatKiallitas &b)
    {
        tempSor(b.TetelTabla(), m_foraktar, m_alma, 1, 100);
        b.TeteladatokFrissitese();
        b.Grid->selectRow(0);
    }

    // The title of the modal window that a key pressed with the focus in mezo opens (the window is
    // then cancelled); empty when none opens.
    static QString billentyuNyit(QWidget *mezo, const std::function<void()> &billentyu)
    {
        QString cim;
        HaMegnyilik([&](QDialog *d) { cim = d->windowTitle(); });
        aktivalasig(mezo->window());
        mezo->setFocus();
        EXPECT_TRUE(mezo->hasFocus());
        billentyu();
        // The windows a key opens come from the event loop.
        QTest::qWait(50);
        NemNyiltMeg();
        return cim;
    }

    // A new line opened by Ins in honnan, with Alma chosen by its name typed (or through the picker
    // of "Keresés [F3]"), after which the line dialog holds the focus in the quantity; there
    // mennyisegtol goes on, and saves the line.
    void almaSor(QWidget *honnan, bool keresessel, const std::function<void(TBizonylatKiallitTetelForm &)> &mennyisegtol)
    {
        SCOPED_TRACE(keresessel ? "through Keresés [F3]" : "by its name");
        HaMegnyilik([&](QDialog *d) {
            auto *sor = dynamic_cast<TBizonylatKiallitTetelForm *>(d);
            ASSERT_TRUE(sor);
            aktivalasig(sor);
            ASSERT_TRUE(sor->DBEditMegnevezes->hasFocus());
            HaMegnyilik([&](QDialog *v) {
                auto *valaszto = dynamic_cast<TorzsNyilvantartas *>(v);
                ASSERT_TRUE(valaszto);
                // "Keresés" stands in the grid, whose first key moves into the search box; the name's
                // first letter came with the picker.
                if (keresessel)
                    QTest::keyClicks(valaszto->wwDBGrid1, QStringLiteral("A"));
                QTest::keyClicks(valaszto->KeresoMezo, QStringLiteral("lma"));
                QTest::keyClick(valaszto->KeresoMezo, Qt::Key_Return);
            });
            if (keresessel)
                GombBillentyu(sor, Qt::Key_F3);
            else
                QTest::keyClicks(sor->DBEditMegnevezes, QStringLiteral("A"));
            EXPECT_FALSE(NemNyiltMeg());
            aktivalasig(sor);
            ASSERT_EQ(QApplication::focusWidget(), sor->EditMennyiseg);
            mennyisegtol(*sor);
        });
        // Ins is the editor's key: a line dialog saved before gave the editor back the keyboard
        // through the event loop.
        aktivalasig(honnan->window());
        QTest::keyClick(honnan, Qt::Key_Insert);
        EXPECT_FALSE(NemNyiltMeg());
    }

    // The keys pressed in turn in the menu that opened, or in the submenu open in it; the item they
    // chose. A window the item opens is cancelled.
    static QString menubolValasztas(QMenu *menu, const QList<Qt::Key> &billentyuk)
    {
        QString valasztott;
        QList<QMetaObject::Connection> kapcsolatok;
        QList<QMenu *> menuk = menu->findChildren<QMenu *>();
        menuk << menu;
        for (QMenu *m : menuk)
            kapcsolatok << QObject::connect(m, &QMenu::triggered, [&valasztott](QAction *a) { valasztott = a->text(); });
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        HaMegnyilik([](QDialog *d) { d->reject(); });
        for (const Qt::Key billentyu : billentyuk)
            if (QWidget *nyitott = QApplication::activePopupWidget())
                QTest::keyClick(nyitott, billentyu);
        NemNyiltMeg();
        for (const auto &k : kapcsolatok)
            QObject::disconnect(k);
        if (QWidget *nyitott = QApplication::activePopupWidget())
            nyitott->close();
        return valasztott;
    }

    // The partner chosen as the user chooses it: its first letter typed into the empty name opens
    // the picker, where the rest of the search and Enter choose it; the focus then goes on to the date.
    void partnerValasztas(BizonylatKiallitas &b, const QString &elsoBetu, const QString &keresesTobbi)
    {
        ASSERT_TRUE(b.UgyfelNev->hasFocus());
        HaMegnyilik([&](QDialog *v) {
            auto *valaszto = dynamic_cast<TorzsNyilvantartas *>(v);
            ASSERT_TRUE(valaszto);
            QTest::keyClicks(valaszto->KeresoMezo, keresesTobbi);
            QTest::keyClick(valaszto->KeresoMezo, Qt::Key_Return);
        });
        QTest::keyClicks(b.UgyfelNev, elsoBetu);
        EXPECT_FALSE(NemNyiltMeg());
        aktivalasig(&b);
        ASSERT_EQ(QApplication::focusWidget(), b.KeltEdit);
    }

    void lezartTetelablak();
    void parancsNelkuliBillentyuk();

    int m_alma = 0;
};

const struct {
    const char *nev;
    Parancs parancs;
} Szerkesztok[] = {
    {"Új bevételezés", &TMainForm::UjBevetelezesAct},
    {"Új kiadás", &TMainForm::UjKiadasAct},
    {"Új átadás", &TMainForm::UjAtadasAct},
    {"Új leltár", &TMainForm::UjLeltarAct},
};

} // namespace

// Entering the empty line grid with a click opens "Új tétel rögzítése"; closed by Esc, "Mégse" or
// its window's close button, it stays closed while the focus comes back to the grid as the editor
// becomes active again, and opens again when the user enters the grid anew. "Módosítás" on the
// empty grid opens it once too.
void SzerkesztoBillentyuk::lezartTetelablak()
{
    const struct {
        const char *nev;
        std::function<void(QDialog *)> bezaras;
    } bezarasok[] = {
        {"Esc", [](QDialog *d) { QTest::keyClick(d->focusWidget(), Qt::Key_Escape); }},
        {"Mégse", [](QDialog *d) { QTest::mouseClick(static_cast<ParbeszedAblak *>(d)->MegseBtn, Qt::LeftButton); }},
        {"close button", [](QDialog *d) { d->close(); }},
    };
    for (const auto &[nev, parancs] : Szerkesztok) {
        SCOPED_TRACE(nev);
        const QStringList uzenetek = szerkesztoben<BizonylatSzerkeszto>(parancs, [&](BizonylatSzerkeszto &sz) {
            const auto belepes = [&](const std::function<void()> &modja, const std::function<void(QDialog *)> &bezaras) {
                QStringList cimek;
                HaMegnyilik([&](QDialog *d) {
                    cimek << d->windowTitle();
                    aktivalasig(d);
                    bezaras(d);
                });
                modja();
                EXPECT_TRUE(QTest::qWaitFor([&] { return !cimek.isEmpty() && QApplication::activeModalWidget() == &sz; }));
                // A dialog opened again is cancelled with the editor, so that a loop ends.
                HaMegnyilik([&](QDialog *d) {
                    cimek << d->windowTitle();
                    m_messages->answer(QMessageBox::Yes);
                    sz.reject();
                });
                aktivalasig(&sz);
                QTest::qWait(50);
                NemNyiltMeg();
                EXPECT_EQ(cimek, QStringList{QStringLiteral("Új tétel rögzítése")});
            };
            for (const auto &b : bezarasok) {
                SCOPED_TRACE(b.nev);
                sz.MegseBtn->setFocus();
                belepes([&] { QTest::mouseClick(sz.Grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }, b.bezaras);
                EXPECT_TRUE(sz.Grid->hasFocus());
            }
            SCOPED_TRACE("Módosítás");
            QPushButton *modositas = FeliratuGomb(&sz, QStringLiteral("Módosítás"));
            ASSERT_TRUE(modositas);
            belepes([&] { QTest::mouseClick(modositas, Qt::LeftButton); }, bezarasok[0].bezaras);
        });
        EXPECT_EQ(uzenetek, QStringList());
    }
}

TEST_F(SzerkesztoBillentyuk, AClosedLineDialogStaysClosed)
{
    lezartTetelablak();
}

TEST_F(SzerkesztoBillentyuk, DISABLED_AClosedLineDialogStaysClosedOnARealScreen)
{
    lezartTetelablak();
}

// A key with Alt (or the Windows key) that its window holds no command for types nothing, in any
// kind of field: neither in an editor, whose keys win over its fields, nor in the windows it opens,
// the line dialog and the note editor. A field's own keys with Ctrl still edit, and AltGr still types.
void SzerkesztoBillentyuk::parancsNelkuliBillentyuk()
{
    const Billentyu parancsNelkul[] = {
        {"alt+q", Qt::Key_Q, Qt::AltModifier, QStringLiteral("q")},
        {"alt+shift+w", Qt::Key_W, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("W")},
        // Also where a list would choose its item beginning with the letter: "Bolt" among the warehouses.
        {"alt+b", Qt::Key_B, Qt::AltModifier, QStringLiteral("b")},
        // The Windows key counts as Alt.
        {"super+q", Qt::Key_Q, Qt::MetaModifier, QStringLiteral("q")},
        {"super+shift+x", Qt::Key_X, Qt::MetaModifier | Qt::ShiftModifier, QStringLiteral("X")},
    };
    const auto valtozatlan = [&](const Mezok &mezok) {
        for (const auto &[nev, mezo] : mezok) {
            SCOPED_TRACE(nev);
            for (const Billentyu &b : parancsNelkul) {
                SCOPED_TRACE(b.nev);
                QString elotte;
                EXPECT_EQ(billentyuNyit(mezo,
                                        [&] {
                                            elotte = Ertek(mezo);
                                            Nyomas(mezo, b);
                                        }),
                          QString());
                EXPECT_EQ(Ertek(mezo), elotte);
            }
        }
    };
    // Select all, copy, cut, paste twice and undo the second paste.
    const struct {
        Billentyu billentyu;
        QString utana;
    } szerkesztes[] = {
        {{"ctrl+a", Qt::Key_A, Qt::ControlModifier, QStringLiteral("a")}, QStringLiteral("ABC")},
        {{"ctrl+c", Qt::Key_C, Qt::ControlModifier, QStringLiteral("c")}, QStringLiteral("ABC")},
        {{"ctrl+x", Qt::Key_X, Qt::ControlModifier, QStringLiteral("x")}, QString()},
        {{"ctrl+v", Qt::Key_V, Qt::ControlModifier, QStringLiteral("v")}, QStringLiteral("ABC")},
        {{"ctrl+v", Qt::Key_V, Qt::ControlModifier, QStringLiteral("v")}, QStringLiteral("ABCABC")},
        {{"ctrl+z", Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z")}, QStringLiteral("ABC")},
    };
    // AltGr comes without Alt from X11, and as Ctrl+Alt from some systems. The US layout of the
    // test's X server has nothing on the third level of V: there AltGr types the letter itself.
    const std::vector<Billentyu> altGr =
        ValodiKepernyo() ? std::vector<Billentyu>{{"ISO_Level3_Shift+v", Qt::Key_V, Qt::GroupSwitchModifier, QStringLiteral("v")}}
                         : std::vector<Billentyu>{{"", Qt::Key_At, Qt::GroupSwitchModifier, QStringLiteral("@")},
                                                  {"", Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@")}};
    const auto szerkesztheto = [&](const Mezok &mezok) {
        for (const auto &[nev, mezo] : mezok) {
            SCOPED_TRACE(nev);
            Beiras(mezo, QStringLiteral("ABC"));
            QGuiApplication::clipboard()->clear();
            aktivalasig(mezo->window());
            mezo->setFocus();
            for (const auto &[b, utana] : szerkesztes) {
                SCOPED_TRACE(b.nev);
                Nyomas(mezo, b);
                EXPECT_EQ(Ertek(mezo), utana);
            }
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ABC"));
            for (const Billentyu &b : altGr) {
                SCOPED_TRACE(b.nev);
                const QString elotte = Ertek(mezo);
                Nyomas(mezo, b);
                EXPECT_EQ(Ertek(mezo), elotte + b.szoveg);
            }
        }
    };

    const QStringList uzenetek = szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
        b.HivatkozasiSzam->setText(QStringLiteral("SZ-12"));
        b.FelsoMegjegyzes->setPlainText(QStringLiteral("Szállítás reggel"));
        valtozatlan({{"partner name", b.UgyfelNev},
                     {"Hivatkozási szám", b.HivatkozasiSzam},
                     {"date", b.KeltEdit},
                     {"upper comment", b.FelsoMegjegyzes}});
        szerkesztheto({{"Hivatkozási szám", b.HivatkozasiSzam}, {"upper comment", b.FelsoMegjegyzes}});

        HaMegnyilik([&](QDialog *d) {
            auto *sor = dynamic_cast<TBizonylatKiallitTetelForm *>(d);
            ASSERT_TRUE(sor);
            sor->EditMennyiseg->setText(QStringLiteral("3"));
            sor->DBMemoMegjegyzes->setPlainText(QStringLiteral("Törékeny"));
            valtozatlan({{"product name", sor->DBEditMegnevezes},
                         {"quantity", sor->EditMennyiseg},
                         {"warehouse", sor->DBComboRaktar},
                         {"line comment", sor->DBMemoMegjegyzes}});
            szerkesztheto({{"line comment", sor->DBMemoMegjegyzes}});
        });
        QTest::keyClick(b.Grid, Qt::Key_Insert);
        EXPECT_FALSE(NemNyiltMeg());

        HaMegnyilik([&](QDialog *d) {
            auto *jegyzet = dynamic_cast<TMemoSzerkesztForm *>(d);
            ASSERT_TRUE(jegyzet);
            valtozatlan({{"note", jegyzet->DBRichEdit1}, {"font", jegyzet->BetutipusCombo}});
        });
        QTest::mouseDClick(b.FelsoMegjegyzes->viewport(), Qt::LeftButton);
        EXPECT_FALSE(NemNyiltMeg());
    });
    EXPECT_EQ(uzenetek, QStringList());
}

TEST_F(SzerkesztoBillentyuk, AltWithoutACommandTypesNothing)
{
    parancsNelkuliBillentyuk();
}

TEST_F(SzerkesztoBillentyuk, DISABLED_AltWithoutACommandTypesNothingOnARealScreen)
{
    parancsNelkuliBillentyuk();
}

// The editor's keys win in every kind of its fields: Ctrl+Ins copies the current line (a text
// field's own Ctrl+Ins copies its text) wherever the focus stands.
TEST_F(SzerkesztoBillentyuk, EditorKeysWinInEveryField)
{
    const QStringList uzenetek = szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
        sorral(b);
        const std::pair<const char *, QWidget *> mezok[] = {
            {"partner name", b.UgyfelNev},   {"Hivatkozási szám", b.HivatkozasiSzam}, {"date", b.KeltEdit},
            {"upper comment", b.FelsoMegjegyzes}, {"line grid", b.Grid},
        };
        for (const auto &[nev, mezo] : mezok) {
            SCOPED_TRACE(nev);
            EXPECT_EQ(billentyuNyit(mezo, [mezo] { QTest::keyClick(mezo, Qt::Key_Insert, Qt::ControlModifier); }),
                      QStringLiteral("Új tétel rögzítése"));
        }
    });
    EXPECT_EQ(uzenetek, QStringList());
}

// A figure typed into a number field that the program put the focus into replaces the value
// there: the quantity, which the line dialog goes to once a product is chosen (its name typed and
// Enter in the picker that opens, or the picker of "Keresés [F3]"), and the percent of the discount
// dialog (Ctrl+K). The receipt opens through the main window's menu, the delivery note through its
// register's Ins; every line holds the quantity typed, and the delivery note's the percent.
TEST_F(SzerkesztoBillentyuk, AFigureTypedWhereTheProgramPutTheFocusReplacesTheValue)
{
    // Alma chosen in a new line of the editor, 5 typed where the focus went, the line saved by Alt+R.
    const auto ujSor = [&](BizonylatKiallitas &b, bool keresessel) {
        almaSor(b.Grid, keresessel, [](TBizonylatKiallitTetelForm &sor) {
            QTest::keyClicks(sor.EditMennyiseg, QStringLiteral("5"));
            GombBillentyu(sor.EditMennyiseg, Qt::Key_R, Qt::AltModifier);
        });
    };
    const auto sorok = [&](BizonylatKiallitas &b) {
        QStringList eredmeny;
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select mennyiseg, kedvezmeny from %1 order by id").arg(TempTablaNev(b.TetelTabla())));
        while (q.next())
            eredmeny << QStringLiteral("%1 db %2 %").arg(q.value(0).toDouble()).arg(q.value(1).toDouble());
        return eredmeny;
    };

    EXPECT_EQ(szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct,
                                                [&](BizonylatKiallitas &b) {
                                                    ujSor(b, false);
                                                    ujSor(b, true);
                                                    EXPECT_EQ(sorok(b), (QStringList{QStringLiteral("5 db 0 %"), QStringLiteral("5 db 0 %")}));
                                                }),
              QStringList());

    QStringList uzenetek;
    HaMegnyilik([&](QDialog *d) {
        auto *lista = dynamic_cast<BizonylatNyilvantartas *>(d);
        ASSERT_TRUE(lista);
        HaMegnyilik([&](QDialog *e) {
            auto *b = dynamic_cast<BizonylatKiallitas *>(e);
            ASSERT_TRUE(b);
            aktivalasig(b);
            ujSor(*b, false);
            ujSor(*b, true);
            HaMegnyilik([&](QDialog *k) {
                auto *kedvezmeny = dynamic_cast<TBizonylatAtarazasForm *>(k);
                ASSERT_TRUE(kedvezmeny);
                aktivalasig(kedvezmeny);
                ASSERT_EQ(QApplication::focusWidget(), kedvezmeny->EditKedvezmeny);
                QTest::keyClicks(kedvezmeny->EditKedvezmeny, QStringLiteral("10"));
                GombBillentyu(kedvezmeny->EditKedvezmeny, Qt::Key_R, Qt::AltModifier);
            });
            AblakBillentyu(b, Qt::Key_K, Qt::ControlModifier);
            EXPECT_FALSE(NemNyiltMeg());
            EXPECT_EQ(sorok(*b), (QStringList{QStringLiteral("5 db 10 %"), QStringLiteral("5 db 10 %")}));
            uzenetek = m_messages->texts();
            m_messages->answer(QMessageBox::Yes);
            b->reject();
        });
        AblakBillentyu(lista, Qt::Key_Insert, Qt::NoModifier);
        EXPECT_FALSE(NemNyiltMeg());
        lista->reject();
    });
    m_mainForm->KiadasokAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(uzenetek, QStringList());
}

// Enter walks the receipt's header past the partner's "X" (Kiválasztás törlése): the partner
// chosen by its first letters (the focus then in the date) stays through three more Enters and is
// saved. A line added from the header by Ins and Alt+R leaves the focus on it in the grid, where
// Enter opens it for modification.
TEST_F(SzerkesztoBillentyuk, EnterLeavesTheChosenPartner)
{
    const int kovacs = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values ('Kovács Kft.') returning id")).toInt();
    const QStringList uzenetek = szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
        ASSERT_NO_FATAL_FAILURE(partnerValasztas(b, QStringLiteral("K"), QStringLiteral("ov")));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(b.UgyfelNev->text(), QStringLiteral("Kovács Kft."));

        almaSor(QApplication::focusWidget(), false, [](TBizonylatKiallitTetelForm &sor) {
            QTest::keyClicks(sor.EditMennyiseg, QStringLiteral("5"));
            GombBillentyu(sor.EditMennyiseg, Qt::Key_R, Qt::AltModifier);
        });
        aktivalasig(&b);
        EXPECT_EQ(QApplication::focusWidget(), b.Grid);
        EXPECT_EQ(b.AktualisSorID, db::scalar(mainDb(), QStringLiteral("select max(id) from %1").arg(TempTablaNev(b.TetelTabla()))).toInt());
        QString cim;
        HaMegnyilik([&](QDialog *d) { cim = d->windowTitle(); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(cim, QStringLiteral("Tétel módosítása"));
        EXPECT_EQ(b.UgyfelNev->text(), QStringLiteral("Kovács Kft."));

        aktivalasig(&b);
        m_messages->answer(QMessageBox::No);
        AblakBillentyu(&b, Qt::Key_F10, Qt::NoModifier);
        EXPECT_FALSE(b.isVisible());
    });
    EXPECT_EQ(uzenetek, QStringList{QStringLiteral("Szeretné most kinyomtatni a bevételezési bizonylatot?")});
    QSqlQuery q = db::exec(mainDb(), QStringLiteral("select ugyfelid, ugyfelnev from bevetbizonylat"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kovacs);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Kovács Kft."));
    EXPECT_FALSE(q.next());
}

// Enter walks every editor's header as Tab does, from its first control to its last, the reference
// number (from which it goes on to the lines), and changes nothing on the way: the issuer's and the
// partner's address blocks, the date and the warehouse lists of a transfer and of a stocktake
// correction move on like the edits.
TEST_F(SzerkesztoBillentyuk, EnterWalksEveryHeaderAsTabDoes)
{
    db::exec(mainDb(), QStringLiteral("insert into ugyfel (szlanev, szlairsz, szlavaros, szlacim) values ('Kovács Kft.', '1011', 'Budapest', 'Fő utca 2.')"));
    raktar(QStringLiteral("Műhely"));
    for (const auto &[nev, parancs] : Szerkesztok) {
        SCOPED_TRACE(nev);
        const QStringList uzenetek = szerkesztoben<BizonylatSzerkeszto>(parancs, [&](BizonylatSzerkeszto &sz) {
            if (auto *l = dynamic_cast<TLeltarKiallitForm *>(&sz)) {
                EnterMintTab(l->DBKelt, l->DBCim);
                return;
            }
            auto &b = static_cast<BizonylatKiallitas &>(sz);
            if (b.UgyfelNev) {
                ASSERT_NO_FATAL_FAILURE(partnerValasztas(b, QStringLiteral("K"), QStringLiteral("ov")));
            }
            EnterMintTab(b.KiallitoAdatok, b.HivatkozasiSzam);
        });
        EXPECT_EQ(uzenetek, QStringList());
    }
}

// The partner's address block of a receipt is a field Enter and Tab pass through: Enter from the
// first control to the grid leaves the chosen partner's address as it was, and Shift+Enter is the
// box's new line, a line of the block kept as the blocks keep theirs. Saved by F10.
TEST_F(SzerkesztoBillentyuk, EnterLeavesThePartnersAddressAndShiftEnterBreaksItsLine)
{
    db::exec(mainDb(), QStringLiteral("insert into ugyfel (szlanev, szlairsz, szlavaros, szlacim) values ('Kovács Kft.', '1011', 'Budapest', 'Fő utca 2.')"));
    const QString cim = QStringLiteral("1011 Budapest, \nFő utca 2.");
    const QStringList uzenetek = szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
        ASSERT_NO_FATAL_FAILURE(partnerValasztas(b, QStringLiteral("K"), QStringLiteral("ov")));
        ASSERT_EQ(b.UgyfelAdatok->toPlainText(), cim);
        almaSor(b.KeltEdit, false, [](TBizonylatKiallitTetelForm &sor) {
            QTest::keyClicks(sor.EditMennyiseg, QStringLiteral("5"));
            GombBillentyu(sor.EditMennyiseg, Qt::Key_R, Qt::AltModifier);
        });
        aktivalasig(&b);
        b.KeltEdit->setFocus();
        const QStringList lanc = BillentyuLanc(b.Grid, Qt::Key_Return);
        EXPECT_TRUE(lanc.contains(VezerloNeve(b.UgyfelAdatok))) << lanc.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(lanc.last(), VezerloNeve(b.Grid));
        EXPECT_EQ(b.UgyfelAdatok->toPlainText(), cim);

        b.UgyfelAdatok->setFocus();
        b.UgyfelAdatok->moveCursor(QTextCursor::End);
        QTest::keyClick(b.UgyfelAdatok, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(b.UgyfelAdatok, QStringLiteral("2. kapu"));
        EXPECT_EQ(b.UgyfelAdatok->document()->toRawText(), QStringLiteral("1011 Budapest, \u2029Fő utca 2.\u20292. kapu"));

        m_messages->answer(QMessageBox::No);
        AblakBillentyu(&b, Qt::Key_F10, Qt::NoModifier);
        EXPECT_FALSE(b.isVisible());
    });
    EXPECT_EQ(uzenetek, QStringList{QStringLiteral("Szeretné most kinyomtatni a bevételezési bizonylatot?")});
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select ugyfeladatok from bevetbizonylat")).toString(),
              QStringLiteral("1011 Budapest, \rFő utca 2.\r2. kapu"));
}

// The price typed after the quantity is the line's, in the receipt and the delivery note alike:
// Enter from the quantity goes past the price-type list, which Shift+Tab still reaches, into the
// price. A list that Enter reaches (the VAT key's) shows that it has the focus.
TEST_F(SzerkesztoBillentyuk, APriceTypedAfterTheQuantityIsStored)
{
    for (const Parancs parancs : {&TMainForm::UjBevetelezesAct, &TMainForm::UjKiadasAct}) {
        const QStringList uzenetek = szerkesztoben<BizonylatKiallitas>(parancs, [&](BizonylatKiallitas &b) {
            SCOPED_TRACE(b.windowTitle().toStdString());
            almaSor(b.Grid, false, [](TBizonylatKiallitTetelForm &sor) {
                QTest::keyClicks(sor.EditMennyiseg, QStringLiteral("3"));
                QTest::keyClick(sor.EditMennyiseg, Qt::Key_Return);
                EXPECT_EQ(QApplication::focusWidget(), sor.EditOrigEgysegar);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("200"));
                // On to the VAT key's list, which shows that it has the focus.
                const QImage lista = sor.DBComboAfakulcs->grab().toImage();
                for (int i = 0; i < 10 && QApplication::focusWidget() != sor.DBComboAfakulcs; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                ASSERT_EQ(QApplication::focusWidget(), sor.DBComboAfakulcs);
                EXPECT_NE(sor.DBComboAfakulcs->grab().toImage(), lista);
                // Back to the price-type list by Shift+Tab.
                for (int i = 0; i < 10 && QApplication::focusWidget() != sor.ArTipusCombo; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                EXPECT_EQ(QApplication::focusWidget(), sor.ArTipusCombo);
                GombBillentyu(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
            });
            QSqlQuery q = db::exec(mainDb(), QStringLiteral("select mennyiseg, origegysegarnetto, netto from %1").arg(TempTablaNev(b.TetelTabla())));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toDouble(), 3);
            EXPECT_EQ(q.value(1).toDouble(), 200);
            EXPECT_EQ(q.value(2).toDouble(), 600);
            EXPECT_FALSE(q.next());
        });
        EXPECT_EQ(uzenetek, QStringList());
    }
}

// A receipt with Vasko Kft chosen by "Keresés [F3]", which leaves the focus in the date, its year
// selected: there gepeles types, and F10 saves with the print question off. The messages shown.
QStringList SzerkesztoBillentyuk::keltGepelessel(const std::function<void(BizonylatKiallitas &)> &gepeles)
{
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
    if (!db::scalar(mainDb(), QStringLiteral("select count(*) from ugyfel where szlanev = 'Vasko Kft'")).toInt())
        db::exec(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values ('Vasko Kft')"));
    return szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
        sorral(b);
        HaMegnyilik([](QDialog *v) {
            auto *valaszto = dynamic_cast<TorzsNyilvantartas *>(v);
            ASSERT_TRUE(valaszto);
            QTest::keyClicks(valaszto->wwDBGrid1, QStringLiteral("V"));
            QTest::keyClicks(valaszto->KeresoMezo, QStringLiteral("asko"));
            QTest::keyClick(valaszto->KeresoMezo, Qt::Key_Return);
        });
        GombBillentyu(b.UgyfelNev, Qt::Key_F3);
        EXPECT_FALSE(NemNyiltMeg());
        aktivalasig(&b);
        ASSERT_EQ(QApplication::focusWidget(), b.KeltEdit);
        gepeles(b);
        // F10 again after a date refused at the first, which leaves the date as it was.
        for (int i = 0; i < 2 && b.isVisible(); ++i)
            GombBillentyu(QApplication::focusWidget(), Qt::Key_F10);
        EXPECT_FALSE(b.isVisible());
    });
}

QDate SzerkesztoBillentyuk::utolsoKelt()
{
    return db::scalar(mainDb(), QStringLiteral("select kelt from bevetbizonylat order by id desc limit 1")).toDate();
}

// Where the character given of the date's text stands in the line edit that shows it.
QPoint KarakterHelye(DatumValaszto *datum, int karakter)
{
    auto *szoveg = datum->findChild<QLineEdit *>();
    return QPoint(szoveg->contentsRect().left() + 3 + szoveg->fontMetrics().horizontalAdvance(szoveg->text().left(karakter)),
                  szoveg->height() / 2);
}

// A click into the date's text at the character given, as the user points at a part.
void SzerkesztoBillentyuk::datumraKattintas(DatumValaszto *datum, int karakter)
{
    QTest::mouseClick(datum->findChild<QLineEdit *>(), Qt::LeftButton, {}, KarakterHelye(datum, karakter));
}

// A date typed as the field shows it, dots and blanks or digits alone, is that date: typed into
// the receipt's date, where the program puts the focus once a partner is chosen by "Keresés [F3]",
// and saved by F10. A date the field cannot read is refused with a warning and the date before it
// is saved, never another one.
TEST_F(SzerkesztoBillentyuk, ADateTypedAsShownIsSaved)
{
    const QDate ma(2026, 12, 17);
    sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QString hibas = QStringLiteral("Hibás dátum!");
    const struct {
        const char *gepelt;
        QDate kelt;
        QStringList uzenetek;
    } esetek[] = {
        {"2026.12.15", QDate(2026, 12, 15), {}},
        {"2026. 12. 15.", QDate(2026, 12, 15), {}},
        {"2026.12.15.", QDate(2026, 12, 15), {}},
        {"20261215", QDate(2026, 12, 15), {}},
        {"2026.1.5", QDate(2026, 1, 5), {}},
        {"2026-03-04", QDate(2026, 3, 4), {}},
        {"2026-1-5", QDate(2026, 1, 5), {}},
        {"2026/2/3", QDate(2026, 2, 3), {}},
        {"2026.2.29", ma, {hibas}},
        {"2026.13", ma, {hibas}},
        {"2026.0.", ma, {hibas}},
        {"2026.12.155", ma, {hibas}},
        {"2026.12.1x", ma, {hibas}},
        {"1979.12.31", ma, {hibas}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.gepelt);
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) { QTest::keyClicks(b.KeltEdit, QLatin1String(e.gepelt)); }), e.uzenetek);
        EXPECT_EQ(utolsoKelt(), e.kelt);
    }
}

// A date typed over another is judged as the whole date typed, not part by part with the parts
// shown before: over 2026.11.30 the way to 2026.12.05 passes 2026.12.30, over 2025.12.20 a date of
// 2026 passes a later one, and in January the new year passes a late December. A date later than
// today is refused with the receipt's own message, and the date before it is saved. The date is
// typed again after a click into its year.
TEST_F(SzerkesztoBillentyuk, ADateTypedOverAnotherIsJudgedWhole)
{
    const QDate dec17(2026, 12, 17);
    const QString kesobbi = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    const struct {
        QDate ma;
        const char *elotte, *gepelt;
        QDate kelt;
        QStringList uzenetek;
    } esetek[] = {
        {dec17, "2026.11.30", "2026.12.05", QDate(2026, 12, 5), {}},
        {dec17, "2026.11.30", "20261205", QDate(2026, 12, 5), {}},
        {dec17, "2025.12.20", "2026.03.10", QDate(2026, 3, 10), {}},
        {dec17, "2025.12.20", "2026.12.17", dec17, {}},
        {QDate(2027, 1, 5), "2026.12.28", "2027.01.04", QDate(2027, 1, 4), {}},
        {dec17, "2026.01.31", "2026.02.15", QDate(2026, 2, 15), {}},
        {dec17, "2026.11.30", "2026.12.18", QDate(2026, 11, 30), {kesobbi}},
        {dec17, "2026.11.30", "2027.01.01", QDate(2026, 11, 30), {kesobbi}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.gepelt);
        const QDate ma = e.ma;
        sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
        const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                      QTest::keyClicks(b.KeltEdit, QLatin1String(e.elotte));
                      datumraKattintas(b.KeltEdit, 2);
                      QTest::keyClicks(b.KeltEdit, QLatin1String(e.gepelt));
                  }),
                  e.uzenetek);
        EXPECT_EQ(utolsoKelt(), e.kelt);
    }
}

// After a cursor key, a click into a part, Backspace or Delete of a part, or Ctrl+A, the digits
// typed through the X server replace the part the cursor stands in, as the field shows it; "-" moves
// on from a part typed short as "." does; Ctrl+V pastes a date written as the field shows it and
// refuses other text; Alt+Down and F4 open the calendar and change nothing. A date later than today
// reached so is refused by F10 with the receipt's own message, and the second F10 saves the date as
// it was. Each case starts over 2026.11.30 typed into the date, its year then selected by a click.
TEST_F(SzerkesztoBillentyuk, DISABLED_PartsTypedAfterACursorKeyOnARealScreen)
{
    const QDate ma(2026, 12, 17);
    sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QDate elotte(2026, 11, 30);
    const QString hibas = QStringLiteral("Hibás dátum!");
    const QString kesobbi = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    const struct {
        const char *billentyuk;
        QDate kelt;
        QStringList uzenetek;
        QString vagolap;
    } esetek[] = {
        {"Right 1 1", elotte, {}, {}},
        {"2 0 2 6 Right 1 5", QDate(2026, 11, 15), {}, {}},
        {"Left 2 0 2 5", QDate(2025, 11, 30), {}, {}},
        {"End 1 5", QDate(2026, 11, 15), {}, {}},
        {"Right Right Left 0 9", QDate(2026, 9, 30), {}, {}},
        {"Home End Home 2 0 2 4", QDate(2024, 11, 30), {}, {}},
        {"ctrl+a 2 0 2 6 period 1 2 period 1 5", QDate(2026, 12, 15), {}, {}},
        {"Right BackSpace 3", QDate(2026, 3, 30), {}, {}},
        {"End Delete 0 2", QDate(2026, 11, 2), {}, {}},
        {"2 0 2 6 minus 1 minus 5", QDate(2026, 1, 5), {}, {}},
        {"Right 1 2", elotte, {kesobbi}, {}},
        {"ctrl+v", QDate(2026, 10, 1), {}, QStringLiteral("2026.10.01")},
        {"ctrl+v", QDate(2026, 10, 2), {}, QStringLiteral("20261002")},
        {"ctrl+v", elotte, {hibas}, QStringLiteral("nem dátum")},
        {"ctrl+v", elotte, {kesobbi}, QStringLiteral("2026. 12. 24.")},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.billentyuk + (" " + e.vagolap).toStdString());
        QGuiApplication::clipboard()->setText(e.vagolap);
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                      ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                      KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0");
                      datumraKattintas(b.KeltEdit, 2);
                      KepernyoBillentyuk(e.billentyuk);
                  }),
                  e.uzenetek);
        EXPECT_EQ(utolsoKelt(), e.kelt);
    }
    // The calendar opens by the keys of a drop-down list, on the date shown, which it leaves as it was.
    for (const char *nyitas : {"alt+Down", "F4"}) {
        SCOPED_TRACE(nyitas);
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                      ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                      KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0");
                      KepernyoBillentyu(nyitas);
                      QCalendarWidget *naptar = b.KeltEdit->calendarWidget();
                      ASSERT_TRUE(QTest::qWaitFor([naptar] { return naptar->isVisible(); }));
                      EXPECT_EQ(naptar->selectedDate(), elotte);
                      KepernyoBillentyu("Escape");
                      ASSERT_TRUE(QTest::qWaitFor([naptar] { return !naptar->isVisible(); }));
                      ASSERT_TRUE(QTest::qWaitFor([&b] { return QApplication::focusWidget() == b.KeltEdit; }));
                  }),
                  QStringList());
        EXPECT_EQ(utolsoKelt(), elotte);
    }
}

// The date of each editor whose date may not be later than today refuses such a date with the
// window's own message as soon as it is typed whole or Enter ends its typing, and takes one reached
// over a later date; the delivery note's date has no such bound. The focus stays in the date after a
// refusal.
TEST_F(SzerkesztoBillentyuk, EachEditorRefusesALaterDateWithItsOwnMessage)
{
    const QDate ma(2026, 12, 17);
    sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    raktar(QStringLiteral("Raktár 2"));
    const auto gepeles = [&](DatumValaszto *kelt, const char *szoveg) {
        datumraKattintas(kelt, 2);
        QTest::keyClicks(kelt, QLatin1String(szoveg));
    };
    const auto esetek = [&](DatumValaszto *kelt, const QString &uzenet) {
        gepeles(kelt, "2026.11.30");
        gepeles(kelt, "2026.12.05");
        EXPECT_EQ(kelt->datum(), QDate(2026, 12, 5));
        EXPECT_EQ(m_messages->texts(), QStringList());
        gepeles(kelt, "2026.12.24");
        EXPECT_EQ(kelt->datum(), uzenet.isEmpty() ? QDate(2026, 12, 24) : QDate(2026, 12, 5));
        EXPECT_EQ(m_messages->texts(), uzenet.isEmpty() ? QStringList() : QStringList{uzenet});
        EXPECT_EQ(QApplication::focusWidget(), kelt);
        // A year typed alone is judged with the month and day shown when Enter ends the typing; a
        // refused date keeps the focus for the user to type it again.
        gepeles(kelt, "2027");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(kelt->datum(), uzenet.isEmpty() ? QDate(2027, 12, 24) : QDate(2026, 12, 5));
        const QStringList ketszer = uzenet.isEmpty() ? QStringList() : QStringList{uzenet, uzenet};
        EXPECT_EQ(m_messages->texts(), ketszer);
        EXPECT_EQ(QApplication::focusWidget() == kelt, !uzenet.isEmpty());
    };
    const QString bizonylat = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    for (const auto &[parancs, uzenet] : {std::pair{&TMainForm::UjAtadasAct, bizonylat}, std::pair{&TMainForm::UjKiadasAct, QString()}}) {
        szerkesztoben<BizonylatKiallitas>(parancs, [&](BizonylatKiallitas &b) {
            SCOPED_TRACE(b.windowTitle().toStdString());
            esetek(b.KeltEdit, uzenet);
        });
    }
    szerkesztoben<TLeltarKiallitForm>(&TMainForm::UjLeltarAct, [&](TLeltarKiallitForm &l) {
        esetek(l.DBKelt, QStringLiteral("A korrekció dátuma nem lehet későbbi a mai napnál!"));
    });
}

void SzerkesztoBillentyuk::datumMezoben(DatumAblak ablak, const std::function<void(DatumValaszto *)> &lepesek)
{
    switch (ablak) {
    case DatumAblak::Bevetelezes:
        szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) { lepesek(b.KeltEdit); });
        return;
    case DatumAblak::Leltar:
        szerkesztoben<TLeltarKiallitForm>(&TMainForm::UjLeltarAct, [&](TLeltarKiallitForm &l) { lepesek(l.DBKelt); });
        return;
    case DatumAblak::Szuro:
        HaMegnyilik([&](QDialog *lista) {
            aktivalasig(lista);
            HaMegnyilik([&](QDialog *d) {
                auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(d);
                ASSERT_TRUE(szuro);
                aktivalasig(szuro);
                EXPECT_EQ(szuro->keltig->datum(), QDate(sys::today().year(), 12, 31));
                lepesek(szuro->keltig);
            });
            AblakBillentyu(lista, Qt::Key_F4, Qt::NoModifier);
            EXPECT_FALSE(NemNyiltMeg());
            lista->reject();
        });
        m_mainForm->BevetelezesekAct->trigger();
        EXPECT_FALSE(NemNyiltMeg());
        m_messages->clear();
    }
}

// One step of the user's in the date field, by the keys and the mouse as offscreen tests give them,
// to the widget that has the focus (the open calendar's too): a key by its name ("kp," the keypad's
// decimal key), "wheel+" or "wheel-" (one notch of the wheel over the field, whether it has the
// focus or not), "menu:" and an item of the field's right-click menu ("copy", "paste", "delete",
// "all", "up", "down"), "away" (another window made active and then this one again), "drag:" from one
// character of the text to another, "shiftclick:" or "dblclick:" at a character, "im:" and the text
// an input method commits, "calclose" (the open calendar closed as a click elsewhere closes it),
// "text:" and the text the field must show, "elsewhere" (the field must not have the focus), or
// text typed.
void SzerkesztoBillentyuk::datumLepes(DatumValaszto *mezo, const QString &lepes)
{
    static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> billentyuk{
        {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier}},          {QStringLiteral("End"), {Qt::Key_End, Qt::NoModifier}},
        {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},        {QStringLiteral("Right"), {Qt::Key_Right, Qt::NoModifier}},
        {QStringLiteral("Left"), {Qt::Key_Left, Qt::NoModifier}},        {QStringLiteral("Up"), {Qt::Key_Up, Qt::NoModifier}},
        {QStringLiteral("Down"), {Qt::Key_Down, Qt::NoModifier}},        {QStringLiteral("PgUp"), {Qt::Key_PageUp, Qt::NoModifier}},
        {QStringLiteral("PgDn"), {Qt::Key_PageDown, Qt::NoModifier}},    {QStringLiteral("Return"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("Del"), {Qt::Key_Delete, Qt::NoModifier}},       {QStringLiteral("BS"), {Qt::Key_Backspace, Qt::NoModifier}},
        {QStringLiteral("F4"), {Qt::Key_F4, Qt::NoModifier}},            {QStringLiteral("alt+Down"), {Qt::Key_Down, Qt::AltModifier}},
        {QStringLiteral("ctrl+a"), {Qt::Key_A, Qt::ControlModifier}},    {QStringLiteral("ctrl+v"), {Qt::Key_V, Qt::ControlModifier}},
        {QStringLiteral("ctrl+z"), {Qt::Key_Z, Qt::ControlModifier}},    {QStringLiteral("ctrl+x"), {Qt::Key_X, Qt::ControlModifier}},
        {QStringLiteral("numlock"), {Qt::Key_NumLock, Qt::NoModifier}}, {QStringLiteral("capslock"), {Qt::Key_CapsLock, Qt::NoModifier}},
    };
    auto *szoveg = mezo->findChild<QLineEdit *>();
    static const QHash<QString, QString> menuElemek{
        {QStringLiteral("copy"), QLineEdit::tr("&Copy")},   {QStringLiteral("paste"), QLineEdit::tr("&Paste")},
        {QStringLiteral("delete"), QLineEdit::tr("Delete")}, {QStringLiteral("all"), QLineEdit::tr("Select All")},
        {QStringLiteral("up"), QAbstractSpinBox::tr("&Step up")}, {QStringLiteral("down"), QAbstractSpinBox::tr("Step &down")},
    };
    // The offscreen screen, as a window manager does not, may leave no window active once the
    // calendar closed: the window is made active as the user comes back to it.
    if (!QApplication::focusWidget() || !QApplication::focusWidget()->isVisible())
        aktivalasig(mezo->window());
    QWidget *fokusz = QApplication::focusWidget();
    ASSERT_TRUE(fokusz) << lepes.toStdString();
    if (billentyuk.contains(lepes)) {
        const auto [key, modifiers] = billentyuk.value(lepes);
        QTest::keyClick(fokusz, key, modifiers);
    } else if (lepes == QLatin1String("kp,")) {
        // The Hungarian keypad's decimal key.
        QTest::sendKeyEvent(QTest::Click, fokusz, Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
    } else if (lepes.startsWith(QLatin1String("wheel"))) {
        const QPointF kozep = mezo->rect().center();
        QWheelEvent kerek(kozep, mezo->mapToGlobal(kozep), QPoint(), QPoint(0, lepes.endsWith(u'+') ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(mezo, &kerek);
    } else if (lepes.startsWith(QLatin1String("menu:"))) {
        const QString felirat = menuElemek.value(lepes.mid(5));
        ASSERT_FALSE(felirat.isEmpty()) << lepes.toStdString();
        QTimer::singleShot(0, [felirat] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction *a : menu->actions())
                if (a->text().section(u'\t', 0, 0) == felirat) {
                    EXPECT_TRUE(a->isEnabled()) << felirat.toStdString();
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            ADD_FAILURE() << felirat.toStdString();
            menu->close();
        });
        QContextMenuEvent menuKeres(QContextMenuEvent::Mouse, mezo->rect().center(), mezo->mapToGlobal(mezo->rect().center()));
        QApplication::sendEvent(mezo, &menuKeres);
        // The offscreen screen leaves no window active after a menu, as a window manager does.
        aktivalasig(mezo->window());
    } else if (lepes.startsWith(QLatin1String("drag:"))) {
        const QStringList hatarok = lepes.mid(5).split(u'-');
        const QPoint ig = KarakterHelye(mezo, hatarok.value(1).toInt());
        QTest::mousePress(szoveg, Qt::LeftButton, {}, KarakterHelye(mezo, hatarok.value(0).toInt()));
        QMouseEvent mozgas(QEvent::MouseMove, ig, szoveg->mapToGlobal(ig), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(szoveg, &mozgas);
        QTest::mouseRelease(szoveg, Qt::LeftButton, {}, ig);
    } else if (lepes.startsWith(QLatin1String("shiftclick:"))) {
        QTest::mouseClick(szoveg, Qt::LeftButton, Qt::ShiftModifier, KarakterHelye(mezo, lepes.mid(11).toInt()));
    } else if (lepes.startsWith(QLatin1String("dblclick:"))) {
        QTest::mouseDClick(szoveg, Qt::LeftButton, {}, KarakterHelye(mezo, lepes.mid(9).toInt()));
    } else if (lepes.startsWith(QLatin1String("im:"))) {
        QInputMethodEvent bevitel;
        bevitel.setCommitString(lepes.mid(3));
        QApplication::sendEvent(fokusz, &bevitel);
    } else if (lepes == QLatin1String("calclose")) {
        QWidget *naptar = QApplication::activePopupWidget();
        ASSERT_TRUE(naptar);
        naptar->close();
        aktivalasig(mezo->window());
    } else if (lepes.startsWith(QLatin1String("text:"))) {
        EXPECT_EQ(szoveg->text(), lepes.mid(5));
    } else if (lepes == QLatin1String("elsewhere")) {
        EXPECT_FALSE(mezo->hasFocus());
    } else if (lepes == QLatin1String("away")) {
        // A window of its own, which the modal window does not block.
        QWidget masik(mezo->window(), Qt::Window);
        masik.show();
        masik.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&masik] { return QApplication::activeWindow() == &masik; }));
        EXPECT_FALSE(mezo->hasFocus());
        masik.hide();
        aktivalasig(mezo->window());
        ASSERT_TRUE(QTest::qWaitFor([mezo] { return mezo->hasFocus(); }));
    } else {
        // Each key to the widget that has the focus as it comes: a character typed into the calendar
        // closes it.
        for (const QChar c : lepes) {
            if (!QApplication::focusWidget() || !QApplication::focusWidget()->isVisible())
                aktivalasig(mezo->window());
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
    }
}

// Every way a user changes a date ends in the date the field shows, judged whole when the typing
// ends in its window: typing, Delete and Backspace of a part, a month over a day it lacks, another
// window in the middle of a date, the wheel, the right-click menu and pasting. Each case starts
// from a date set in the field, the field entered by Tab, its year selected; the date read at the
// end and the messages shown. Today is 2026.12.17.
TEST_F(SzerkesztoBillentyuk, EveryPathToADateIsJudgedAsTheFieldShowsIt)
{
    const QDate ma(2026, 12, 17);
    sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QString hibas = QStringLiteral("Hibás dátum!");
    // The window's own message for a date later than today.
    const QString kesobbi = QStringLiteral("később");
    const int dok = int(DatumAblak::Bevetelezes) | int(DatumAblak::Leltar);
    const int mind = dok | int(DatumAblak::Szuro);
    const int szuro = int(DatumAblak::Szuro);
    const struct {
        int ablakok;
        QDate elotte;
        const char *lepesek;   // the steps, separated by "|"
        QDate datum;
        QStringList uzenetek;
        const char *vagolap = "";
    } esetek[] = {
        // Typed whole, with the keypad's comma between the parts; later than today, however far.
        {mind, {2026, 11, 30}, "2026.12.05|Tab", {2026, 12, 5}, {}},
        {mind, {2026, 11, 30}, "2026,12,05|Tab", {2026, 12, 5}, {}},
        {mind, {2026, 11, 30}, "2026|kp,|1|kp,|5", {2026, 1, 5}, {}},
        {dok, {2026, 11, 30}, "2026.12.24|Tab", {2026, 11, 30}, {kesobbi}},
        {dok, {2026, 11, 30}, "2100.01.01|Tab", {2026, 11, 30}, {kesobbi}},
        {szuro, {2026, 11, 30}, "2100.01.01|Tab", {2026, 11, 30}, {hibas}},
        // Delete and Backspace: a document's date loses the part; a filter's date is emptied, and
        // the digits after it begin a new date at its first part.
        {dok, {2026, 11, 30}, "End|Del|02|Tab", {2026, 11, 2}, {}},
        {dok, {2026, 11, 30}, "Right|Del|05|Tab", {2026, 5, 30}, {}},
        {dok, {2026, 11, 30}, "End|Del|Tab", {2026, 11, 30}, {hibas}},
        {szuro, {2026, 1, 1}, "End|Del|Tab", {}, {}},
        {szuro, {2026, 1, 1}, "End|Del|15|Tab", {}, {hibas}},
        {szuro, {2026, 1, 1}, "End|Del|2026.03.04|Tab", {2026, 3, 4}, {}},
        {mind, {2026, 11, 30}, "Right|BS|3|Tab", {2026, 3, 30}, {}},
        // A month or year typed over a day it lacks gives the month's last day, shown and read.
        {mind, {2026, 12, 31}, "Right|11|Tab", {2026, 11, 30}, {}},
        {mind, {2026, 12, 31}, "2026.11|Tab", {2026, 11, 30}, {}},
        {mind, {2026, 3, 31}, "Right|02|Tab", {2026, 2, 28}, {}},
        {mind, {2026, 1, 31}, "2026.2|Tab", {2026, 2, 28}, {}},
        {mind, {2024, 2, 29}, "2023|Tab", {2023, 2, 28}, {}},
        {mind, {2026, 11, 30}, "ctrl+a|2026.11.31", {2026, 11, 30}, {hibas}},
        // Another window in the middle of a date: the typing goes on when the user comes back.
        {mind, {2026, 11, 30}, "2026.1|away|2.05|Tab", {2026, 12, 5}, {}},
        {mind, {2026, 11, 17}, "2026.1|away|Tab", {2026, 1, 17}, {}},
        // The wheel steps the part chosen, a date being typed judged first.
        {mind, {2026, 11, 30}, "End|wheel-", {2026, 11, 29}, {}},
        {mind, {2026, 11, 30}, "Right|wheel-", {2026, 10, 30}, {}},
        {mind, {2026, 11, 20}, "2026.12.1|wheel+", {2026, 12, 2}, {}},
        {dok, {2026, 11, 30}, "2027|wheel+", {2026, 11, 30}, {kesobbi}},
        // The right-click menu goes the keys' ways.
        {dok, {2026, 11, 30}, "menu:paste|Tab", {2026, 11, 30}, {kesobbi}, "2026.12.24"},
        {dok, {2026, 11, 30}, "menu:paste|Tab", {2026, 11, 30}, {kesobbi}, "20261224"},
        {mind, {2026, 11, 30}, "menu:paste|Tab", {2026, 10, 1}, {}, "2026.10.01"},
        {mind, {2026, 11, 30}, "menu:paste|Tab", {2026, 11, 30}, {hibas}, "nem dátum"},
        {dok, {2026, 11, 30}, "End|menu:delete|02|Tab", {2026, 11, 2}, {}},
        {szuro, {2026, 11, 30}, "menu:delete|Tab", {}, {}},
        {mind, {2026, 11, 30}, "menu:all|2026.10.05", {2026, 10, 5}, {}},
        {mind, {2026, 11, 30}, "Right|menu:down", {2026, 10, 30}, {}},
        {mind, {2026, 11, 30}, "2026.1|menu:up|Tab", {2026, 2, 28}, {}},
        {mind, {2026, 11, 30}, "ctrl+v|Tab", {2026, 10, 1}, {}, "2026,10,01"},
        // Digits typed into the open calendar are typed into the field from its first part; only a
        // day picked there changes the date, judged as a typed one, and any other close keeps it.
        {dok, {2026, 11, 30}, "F4|20270105|Tab", {2026, 11, 30}, {kesobbi}},
        {szuro, {2026, 11, 30}, "F4|20270105|Tab", {2027, 1, 5}, {}},
        {mind, {2026, 11, 30}, "alt+Down|20260305", {2026, 3, 5}, {}},
        {mind, {2026, 11, 30}, "F4|2026.3.5|Tab", {2026, 3, 5}, {}},
        {mind, {2026, 11, 30}, "F4|Left|Left|calclose|Tab", {2026, 11, 30}, {}},
        {mind, {2026, 11, 30}, "F4|Left|Left|F4|Tab", {2026, 11, 30}, {}},
        {mind, {2026, 11, 30}, "F4|Left|Return", {2026, 11, 29}, {}},
        {dok, {2026, 12, 17}, "F4|Right|Return", {2026, 12, 17}, {kesobbi}},
        {szuro, {}, "F4|Return", {2026, 12, 17}, {}},
        // A drag, a Shift+click or a double click takes the part it reaches, which the digits replace.
        {mind, {2026, 11, 30}, "End|drag:6-7|05|Tab", {2026, 5, 30}, {}},
        {mind, {2026, 11, 30}, "drag:11-10|15|Tab", {2026, 11, 15}, {}},
        {mind, {2026, 11, 30}, "drag:1-7|05|Tab", {2026, 5, 30}, {}},
        {mind, {2026, 11, 30}, "shiftclick:7|05|Tab", {2026, 5, 30}, {}},
        {mind, {2026, 11, 30}, "dblclick:11|15|Tab", {2026, 11, 15}, {}},
        // Every step steps the part chosen, wherever in its month the date stands, after a date typed
        // or pasted whole too; an empty date steps to today.
        {mind, {2025, 10, 31}, "Up", {2026, 10, 31}, {}},
        {mind, {2025, 10, 31}, "Right|Down", {2025, 9, 30}, {}},
        {mind, {2026, 10, 29}, "End|Up|Left|Up", {2026, 11, 30}, {}},
        {mind, {2026, 11, 30}, "2026.03.01|Up", {2026, 3, 2}, {}},
        {mind, {2026, 11, 30}, "2026.03.31|Home|Down", {2025, 3, 31}, {}},
        {mind, {2026, 11, 30}, "ctrl+v|Down", {2025, 10, 1}, {}, "2026.10.01"},
        {mind, {2025, 3, 15}, "Right|PgUp", {2025, 12, 15}, {}},
        {mind, {2025, 3, 15}, "End|PgDn", {2025, 3, 5}, {}},
        {szuro, {}, "Down", {2026, 12, 17}, {}},
        {szuro, {}, "wheel-", {2026, 12, 17}, {}},
        {szuro, {2025, 12, 31}, "menu:up", {2026, 12, 31}, {}},
        // A step past the latest date is refused with the window's message, the date kept.
        {dok, {2025, 12, 31}, "menu:up", {2025, 12, 31}, {kesobbi}},
        {dok, {2026, 11, 30}, "Right|Up", {2026, 11, 30}, {kesobbi}},
        {dok, {2026, 12, 10}, "End|PgUp", {2026, 12, 10}, {kesobbi}},
        // The wheel over a field without the focus changes nothing.
        {mind, {2026, 11, 30}, "Tab|wheel-|wheel+|elsewhere", {2026, 11, 30}, {}},
        // A key that is no command and that the field does not take leaves the typing going.
        {mind, {2026, 11, 30}, "2026.1|ctrl+z|2.05|Tab", {2026, 12, 5}, {}},
        {mind, {2026, 11, 30}, "2026.1|ctrl+x|2.05|Tab", {2026, 12, 5}, {}},
        {mind, {2026, 11, 30}, "2026.1|numlock|capslock|2.05|Tab", {2026, 12, 5}, {}},
        // An empty date selected whole and left stays empty; the digits typed after Delete show as typed.
        {szuro, {}, "ctrl+a|Tab", {}, {}},
        {szuro, {}, "menu:all|Tab", {}, {}},
        {szuro, {2026, 1, 1}, "End|Del|15|text:15. . .|Tab", {}, {hibas}},
        // What an input method commits is typed as keys type it.
        {dok, {2026, 11, 30}, "Right|im:12|Tab", {2026, 11, 30}, {kesobbi}},
        {mind, {2026, 11, 30}, "im:2026.10.05", {2026, 10, 5}, {}},
    };
    const auto kesobbiUzenet = [](DatumAblak ablak) {
        return ablak == DatumAblak::Leltar ? QStringLiteral("A korrekció dátuma nem lehet későbbi a mai napnál!")
                                           : QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    };
    for (const DatumAblak ablak : {DatumAblak::Bevetelezes, DatumAblak::Leltar, DatumAblak::Szuro}) {
        datumMezoben(ablak, [&](DatumValaszto *mezo) {
            for (const auto &e : esetek) {
                if (!(e.ablakok & int(ablak)))
                    continue;
                SCOPED_TRACE(QStringLiteral("%1 over %2 (%3)").arg(QLatin1String(e.lepesek), e.elotte.toString(Qt::ISODate)).arg(int(ablak)).toStdString());
                QGuiApplication::clipboard()->setText(QString::fromUtf8(e.vagolap));
                mezo->setDatum(e.elotte);
                mezo->clearFocus();
                mezo->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(mezo->hasFocus());
                m_messages->clear();
                for (const QString &lepes : QString::fromUtf8(e.lepesek).split(u'|'))
                    datumLepes(mezo, lepes);
                EXPECT_EQ(mezo->datum(), e.datum);
                QStringList uzenetek = e.uzenetek;
                uzenetek.replaceInStrings(kesobbi, kesobbiUzenet(ablak));
                EXPECT_EQ(m_messages->texts(), uzenetek);
            }
        });
    }
}

// "Mégse" clicked with a date half typed that would be refused drops the typing as Esc does, and
// the window's own cancel runs with no word of the date: the filter closes, and the receipt asks its
// question alone.
TEST_F(SzerkesztoBillentyuk, TheCancelButtonDropsAHalfTypedDate)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    datumMezoben(DatumAblak::Szuro, [this](DatumValaszto *mezo) {
        auto *szuro = dynamic_cast<ParbeszedAblak *>(mezo->window());
        ASSERT_TRUE(szuro);
        mezo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(mezo, QStringLiteral("20"));
        QTest::mouseClick(szuro->MegseBtn, Qt::LeftButton);
        EXPECT_FALSE(szuro->isVisible());
        EXPECT_EQ(mezo->datum(), QDate(2026, 12, 31));
        EXPECT_EQ(m_messages->texts(), QStringList());
    });
    for (const DatumAblak ablak : {DatumAblak::Bevetelezes, DatumAblak::Leltar}) {
        datumMezoben(ablak, [this](DatumValaszto *mezo) {
            auto *szerkeszto = dynamic_cast<BizonylatSzerkeszto *>(mezo->window());
            ASSERT_TRUE(szerkeszto);
            mezo->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(mezo, QStringLiteral("2027"));
            m_messages->answer(QMessageBox::Yes);
            QTest::mouseClick(szerkeszto->MegseBtn, Qt::LeftButton);
            EXPECT_FALSE(szerkeszto->isVisible());
            EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")});
        });
    }
}

// A key with Alt that runs a command of the window judges a date being typed first: the filter's
// "Rendben" (Alt+R) runs on an empty date selected whole, and does not run on a date refused.
TEST_F(SzerkesztoBillentyuk, ACommandKeyWithAltJudgesTheDateFirst)
{
    const struct {
        const char *gepeles;
        bool lefutott;
        QDate keltig;
        QStringList uzenetek;
    } esetek[] = {
        {"ctrl+a", true, QDate(), {}},
        {"20", false, QDate(2026, 12, 31), {QStringLiteral("Hibás dátum!")}},
    };
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.gepeles);
        datumMezoben(DatumAblak::Szuro, [&](DatumValaszto *mezo) {
            auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(mezo->window());
            ASSERT_TRUE(szuro);
            if (e.lefutott)
                mezo->setDatum(QDate());
            mezo->setFocus(Qt::TabFocusReason);
            datumLepes(mezo, QLatin1String(e.gepeles));
            QTest::keyClick(mezo, Qt::Key_R, Qt::AltModifier);
            // The button's key clicks it a moment later, as the user sees it pressed.
            EXPECT_EQ(QTest::qWaitFor([szuro] { return !szuro->isVisible(); }, 500), e.lefutott);
            EXPECT_EQ(mezo->datum(), e.keltig);
            EXPECT_EQ(m_messages->texts(), e.uzenetek);
        });
    }
}

// The date one step gives, reckoned apart from the field: the part stepped (0 the year, 1 the month,
// 2 the day, as shown) within its month or year, the day cut to the month's last.
QDate LepettDatum(const QDate &datum, int resz, int lepesek)
{
    int ev = datum.year();
    int honap = datum.month();
    int nap = datum.day();
    if (resz == 0)
        ev += lepesek;
    else if (resz == 1)
        honap = std::clamp(honap + lepesek, 1, 12);
    else
        nap = std::clamp(nap + lepesek, 1, QDate(ev, honap, 1).daysInMonth());
    return QDate(ev, honap, std::min(nap, QDate(ev, honap, 1).daysInMonth()));
}

// The nearest widget before (or after) the field that Tab stops at.
QWidget *TabSzomszed(QWidget *mezo, bool elotte)
{
    for (QWidget *w = elotte ? mezo->previousInFocusChain() : mezo->nextInFocusChain(); w != mezo;
         w = elotte ? w->previousInFocusChain() : w->nextInFocusChain())
        if (w->window() == mezo->window() && TabMegallo(w))
            return w;
    return nullptr;
}

// Every step of every part, on the first, 15th, 28th and last day of every month of a year, in the
// receipt's date (no later than today, 2026.12.17) and the receipts filter's "to" date: the field
// entered by Tab, by Shift+Tab (the part then reached by Right) or by a click on the part, and
// stepped by Up, Down, Page Up, Page Down, a notch of the wheel either way, or the menu's two steps.
// The date read is the date reckoned here, or, where that passes today in the receipt, the date as it
// was with the receipt's message; the menu's step is offered exactly where it changes the date or
// would pass today.
TEST_F(SzerkesztoBillentyuk, EveryStepOfEveryPartGivesTheDateReckoned)
{
    const QDate ma(2026, 12, 17);
    sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QString kesobbi = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    const QStringList lepesek{QStringLiteral("Up"),     QStringLiteral("Down"),     QStringLiteral("PgUp"),    QStringLiteral("PgDn"),
                              QStringLiteral("wheel+"), QStringLiteral("wheel-"),   QStringLiteral("menu+"),   QStringLiteral("menu-")};
    const QList<int> lepesSzam{1, -1, 10, -10, 1, -1, 1, -1};
    // The character of "2026. 11. 30." clicked for each part.
    const int kattintas[] = {1, 7, 11};
    // The menu's step up or down: whether it was offered, and chosen if it was.
    const auto menuLepes = [](DatumValaszto *mezo, bool fel) {
        bool kinalta = false;
        const QString felirat = fel ? QAbstractSpinBox::tr("&Step up") : QAbstractSpinBox::tr("Step &down");
        QTimer::singleShot(0, [&kinalta, felirat] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction *a : menu->actions())
                if (a->text() == felirat && a->isEnabled()) {
                    kinalta = true;
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            menu->close();
        });
        QContextMenuEvent menuKeres(QContextMenuEvent::Mouse, mezo->rect().center(), mezo->mapToGlobal(mezo->rect().center()));
        QApplication::sendEvent(mezo, &menuKeres);
        aktivalasig(mezo->window());
        return kinalta;
    };
    for (const DatumAblak ablak : {DatumAblak::Bevetelezes, DatumAblak::Szuro}) {
        datumMezoben(ablak, [&](DatumValaszto *mezo) {
            QWidget *elotte = TabSzomszed(mezo, true);
            QWidget *utana = TabSzomszed(mezo, false);
            ASSERT_TRUE(elotte && utana);
            for (int honap = 1; honap <= 12; ++honap) {
                const int utolso = QDate(2026, honap, 1).daysInMonth();
                for (const int nap : {1, 15, 28, utolso}) {
                    const QDate kezdet(2026, honap, nap);
                    for (int ut = 0; ut < 3; ++ut) {
                        for (int resz = 0; resz < 3; ++resz) {
                            for (int l = 0; l < lepesek.size(); ++l) {
                                SCOPED_TRACE(QStringLiteral("%1 part %2 way %3 %4 (%5)")
                                                 .arg(kezdet.toString(Qt::ISODate))
                                                 .arg(resz)
                                                 .arg(ut)
                                                 .arg(lepesek[l])
                                                 .arg(int(ablak))
                                                 .toStdString());
                                mezo->setDatum(kezdet);
                                m_messages->clear();
                                if (ut == 2) {
                                    elotte->setFocus(Qt::TabFocusReason);
                                    datumraKattintas(mezo, kattintas[resz]);
                                } else {
                                    QWidget *honnan = ut == 0 ? elotte : utana;
                                    honnan->setFocus(Qt::TabFocusReason);
                                    QTest::keyClick(honnan, Qt::Key_Tab, ut == 0 ? Qt::NoModifier : Qt::ShiftModifier);
                                    for (int i = 0; i < resz; ++i)
                                        QTest::keyClick(mezo, Qt::Key_Right);
                                }
                                ASSERT_TRUE(mezo->hasFocus());
                                const QDate lepett = LepettDatum(kezdet, resz, lepesSzam[l]);
                                const bool kesobb = ablak == DatumAblak::Bevetelezes && lepett != kezdet && lepett > ma;
                                const QString &lepes = lepesek[l];
                                if (lepes.startsWith(QLatin1String("menu")))
                                    EXPECT_EQ(menuLepes(mezo, lepesSzam[l] > 0), lepett != kezdet);
                                else if (lepes.startsWith(QLatin1String("wheel")))
                                    datumLepes(mezo, lepes);
                                else
                                    QTest::keyClick(mezo, lepes == QLatin1String("Up") ? Qt::Key_Up
                                                          : lepes == QLatin1String("Down") ? Qt::Key_Down
                                                          : lepes == QLatin1String("PgUp") ? Qt::Key_PageUp
                                                                                            : Qt::Key_PageDown);
                                EXPECT_EQ(mezo->datum(), kesobb ? kezdet : lepett);
                                EXPECT_EQ(m_messages->texts(), kesobb ? QStringList{kesobbi} : QStringList());
                            }
                        }
                    }
                }
            }
        });
    }
}

// Esc closes a filter with a date half typed, which then does not matter; in an open calendar it
// closes the calendar on the date it opened on, whatever day its arrows moved to.
TEST_F(SzerkesztoBillentyuk, EscLeavesADateAsItWas)
{
    datumMezoben(DatumAblak::Szuro, [](DatumValaszto *mezo) {
        QWidget *szuro = mezo->window();
        mezo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(mezo, QStringLiteral("2026.1"));
        QTest::keyClick(mezo, Qt::Key_Escape);
        EXPECT_FALSE(szuro->isVisible());
    });
    EXPECT_EQ(m_messages->texts(), QStringList());
    datumMezoben(DatumAblak::Bevetelezes, [this](DatumValaszto *mezo) {
        mezo->setDatum(QDate(2026, 12, 8));
        mezo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(mezo, Qt::Key_F4);
        QCalendarWidget *naptar = mezo->calendarWidget();
        ASSERT_TRUE(QTest::qWaitFor([naptar] { return naptar->isVisible(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_EQ(naptar->selectedDate(), QDate(2026, 12, 7));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(naptar->isVisible());
        EXPECT_EQ(mezo->datum(), QDate(2026, 12, 8));
        EXPECT_EQ(m_messages->texts(), QStringList());
    });
}

// A click of the mouse button (1 the left, 2 the middle) at the middle of the widget, through the X
// server, as the user clicks; the program takes it as the caller waits. (xdotool's --sync would wait
// for a move that never comes where the pointer stands already.)
void KepernyoKattintas(QWidget *hova, int gomb = 1)
{
    const QPoint hely = hova->mapToGlobal(hova->rect().center());
    EXPECT_EQ(std::system(QStringLiteral("xdotool mousemove %1 %2 click %3").arg(hely.x()).arg(hely.y()).arg(gomb).toLatin1().constData()), 0);
}

// A stocktake correction's date typed as 2026.11.30, left by Tab and entered again by Shift+Tab,
// loses only the part deleted: the digits typed after Delete fill that part, and F10 saves the
// date shown.
TEST_F(SzerkesztoBillentyuk, DISABLED_DeleteInAStocktakeDateClearsItsPartOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
    const struct {
        const char *billentyuk;
        QDate kelt;
    } esetek[] = {
        {"End Delete 0 2", QDate(2026, 11, 2)},
        {"Right Delete 0 5", QDate(2026, 5, 30)},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.billentyuk);
        EXPECT_EQ(szerkesztoben<TLeltarKiallitForm>(&TMainForm::UjLeltarAct,
                                                    [&](TLeltarKiallitForm &l) {
                                                        ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
                                                        l.DBCim->setText(QStringLiteral("Havi"));
                                                        BizonylatSor sor;
                                                        sor.TermekId = m_alma;
                                                        sor.TermekNev = QStringLiteral("Alma");
                                                        sor.Mee = QStringLiteral("db");
                                                        sor.Mennyiseg = 1;
                                                        l.SorIras(sor);
                                                        l.TeteladatokFrissitese();
                                                        ASSERT_EQ(QApplication::focusWidget(), l.DBKelt);
                                                        KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0 Tab shift+Tab");
                                                        KepernyoBillentyuk(e.billentyuk);
                                                        KepernyoBillentyu("F10");
                                                        EXPECT_TRUE(QTest::qWaitFor([&l] { return !l.isVisible(); }, 10000));
                                                    }),
                  QStringList());
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select kelt from leltar order by id desc limit 1")).toDate(), e.kelt);
    }
}

// In the receipts register's filter, whose "to" date starts at 12.31, a month typed over that day
// shows and gives the month's last day.
TEST_F(SzerkesztoBillentyuk, DISABLED_AMonthOverALateDayInAFilterOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    bool szurt = false;
    HaMegnyilik([&](QDialog *lista) {
        ASSERT_TRUE(AktivLett(lista));
        HaMegnyilik([&](QDialog *d) {
            auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(d);
            ASSERT_TRUE(szuro);
            ASSERT_TRUE(AktivLett(szuro));
            ASSERT_EQ(szuro->keltig->datum(), QDate(2026, 12, 31));
            datumraKattintas(szuro->keltig, 2);
            KepernyoBillentyuk("Right 1 1");
            EXPECT_EQ(szuro->keltig->findChild<QLineEdit *>()->text(), QStringLiteral("2026. 11. 30."));
            KepernyoBillentyu("Tab");
            EXPECT_EQ(szuro->keltig->datum(), QDate(2026, 11, 30));
            EXPECT_NE(QApplication::focusWidget(), szuro->keltig);
            KepernyoBillentyu("F10");
            szurt = QTest::qWaitFor([szuro] { return !szuro->isVisible(); }, 5000);
            EXPECT_EQ(szuro->Adatok().keltig, QDate(2026, 11, 30));
        });
        KepernyoBillentyu("F4");
        EXPECT_FALSE(NemNyiltMeg());
        lista->reject();
    });
    m_mainForm->BevetelezesekAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_TRUE(szurt);
    EXPECT_EQ(m_messages->texts(), QStringList());
}

// The middle button pastes the text selected elsewhere into the receipt's date as Ctrl+V pastes: a
// date later than today is refused with the receipt's own message, another one is saved.
TEST_F(SzerkesztoBillentyuk, DISABLED_TheMiddleButtonPastesADateOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const struct {
        const char *kijeloles;
        QDate kelt;
        QStringList uzenetek;
    } esetek[] = {
        {"2026.12.24", QDate(2026, 11, 30), {QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!")}},
        {"2026.10.01", QDate(2026, 10, 1), {}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.kijeloles);
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                      ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                      KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0");
                      QGuiApplication::clipboard()->setText(QLatin1String(e.kijeloles), QClipboard::Selection);
                      KepernyoKattintas(b.KeltEdit, 2);
                      EXPECT_TRUE(QTest::qWaitFor(
                          [&] { return b.KeltEdit->datum() == e.kelt && m_messages->texts().size() == e.uzenetek.size(); }, 5000));
                  }),
                  e.uzenetek);
        EXPECT_EQ(utolsoKelt(), e.kelt);
    }
}

// The pointer moved to a character of the date's text and the button pressed there through the X
// server; "mousedown 1" and the like given as what to do.
void KepernyoEger(DatumValaszto *mezo, int karakter, const char *mit)
{
    const QPoint hely = mezo->findChild<QLineEdit *>()->mapToGlobal(KarakterHelye(mezo, karakter));
    EXPECT_EQ(std::system(QStringLiteral("xdotool mousemove %1 %2 %3").arg(hely.x()).arg(hely.y()).arg(QLatin1String(mit)).toLatin1().constData()), 0);
}

// In the receipt's date typed as 2026.11.30, through the X server: digits typed into the calendar
// opened by Alt+Down become the date typed from its first part, a later one refused with the
// receipt's message; a drag over the month takes the month, which the digits then replace; the
// wheel turned over the date after Tab left it changes nothing. F10 saves the date shown.
TEST_F(SzerkesztoBillentyuk, DISABLED_TheCalendarTheDragAndTheWheelOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QString kesobbi = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    const struct {
        const char *nev;
        std::function<void(BizonylatKiallitas &)> lepesek;
        QDate kelt;
        QStringList uzenetek;
    } esetek[] = {
        {"calendar", [](BizonylatKiallitas &b) {
             KepernyoBillentyu("alt+Down");
             QCalendarWidget *naptar = b.KeltEdit->calendarWidget();
             ASSERT_TRUE(QTest::qWaitFor([naptar] { return naptar->isVisible(); }));
             KepernyoBillentyuk("2 0 2 6 0 3 0 5");
             EXPECT_FALSE(naptar->isVisible());
         }, QDate(2026, 3, 5), {}},
        {"later in the calendar", [](BizonylatKiallitas &b) {
             KepernyoBillentyu("F4");
             QCalendarWidget *naptar = b.KeltEdit->calendarWidget();
             ASSERT_TRUE(QTest::qWaitFor([naptar] { return naptar->isVisible(); }));
             KepernyoBillentyuk("2 0 2 7 0 1 0 5");
         }, QDate(2026, 11, 30), {kesobbi}},
        {"drag", [](BizonylatKiallitas &b) {
             KepernyoBillentyu("End");
             KepernyoEger(b.KeltEdit, 6, "mousedown 1");
             KepernyoEger(b.KeltEdit, 8, "mouseup 1");
             KepernyoBillentyuk("0 5 Tab");
         }, QDate(2026, 5, 30), {}},
        {"wheel", [](BizonylatKiallitas &b) {
             KepernyoBillentyu("Tab");
             ASSERT_TRUE(QTest::qWaitFor([&b] { return QApplication::focusWidget() != b.KeltEdit; }));
             KepernyoEger(b.KeltEdit, 2, "click 5 click 5 click 4");
             QTest::qWait(300);
             EXPECT_NE(QApplication::focusWidget(), b.KeltEdit);
         }, QDate(2026, 11, 30), {}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                      ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                      KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0");
                      e.lepesek(b);
                  }),
                  e.uzenetek);
        EXPECT_EQ(utolsoKelt(), e.kelt);
    }
}

// "Mégse" clicked through the X server with a date half typed that would be refused: the receipts
// filter closes with no word, and the receipt asks only its own question and saves nothing.
TEST_F(SzerkesztoBillentyuk, DISABLED_TheCancelButtonWithAHalfTypedDateOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    HaMegnyilik([&](QDialog *lista) {
        ASSERT_TRUE(AktivLett(lista));
        HaMegnyilik([&](QDialog *d) {
            auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(d);
            ASSERT_TRUE(szuro);
            ASSERT_TRUE(AktivLett(szuro));
            datumraKattintas(szuro->keltig, 2);
            KepernyoBillentyuk("2 0");
            KepernyoKattintas(szuro->MegseBtn);
            EXPECT_TRUE(QTest::qWaitFor([szuro] { return !szuro->isVisible(); }, 5000));
            EXPECT_EQ(szuro->keltig->datum(), QDate(2026, 12, 31));
        });
        KepernyoBillentyu("F4");
        EXPECT_FALSE(NemNyiltMeg());
        lista->reject();
    });
    m_mainForm->BevetelezesekAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(m_messages->texts(), QStringList());
    m_messages->clear();

    const int bizonylatok = db::scalar(mainDb(), QStringLiteral("select count(*) from bevetbizonylat")).toInt();
    szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
        sorral(b);
        b.KeltEdit->setFocus();
        KepernyoBillentyuk("2 0 2 7");
        m_messages->answer(QMessageBox::Yes);
        KepernyoKattintas(b.MegseBtn);
        EXPECT_TRUE(QTest::qWaitFor([&b] { return !b.isVisible(); }, 5000));
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")});
    });
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from bevetbizonylat")).toInt(), bizonylatok);
}

// A click on "Mentés" that ends a date the receipt refuses (the year 2027 typed over 2026.11.30)
// is answered by the receipt's own message box; the save does not run, the button is drawn up, the
// focus is back in the date, and the next click saves the date as it was.
TEST_F(SzerkesztoBillentyuk, DISABLED_AButtonClickedOnARefusedDateStaysUpOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    QString uzenet;
    EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                  ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                  KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0 Home 2 0 2 7");
                  {
                      const RealMessages valodi;
                      bool bezarta = false;
                      HaMegnyilik([&](QDialog *d) {
                          auto *doboz = qobject_cast<QMessageBox *>(d);
                          ASSERT_TRUE(doboz);
                          uzenet = doboz->text();
                          ASSERT_TRUE(AktivLett(doboz));
                          KepernyoBillentyu("Return");
                          bezarta = QTest::qWaitFor([doboz] { return !doboz->isVisible(); }, 5000);
                      });
                      KepernyoKattintas(b.MentesBtn);
                      EXPECT_TRUE(QTest::qWaitFor([&] { return bezarta; }, 5000));
                      EXPECT_FALSE(NemNyiltMeg());
                  }
                  QTest::qWait(300);
                  EXPECT_TRUE(b.isVisible());
                  EXPECT_FALSE(b.MentesBtn->isDown());
                  EXPECT_TRUE(QTest::qWaitFor([&b] { return QApplication::focusWidget() == b.KeltEdit; }, 5000));
                  EXPECT_EQ(b.KeltEdit->datum(), QDate(2026, 11, 30));
                  KepernyoKattintas(b.MentesBtn);
                  EXPECT_TRUE(QTest::qWaitFor([&b] { return !b.isVisible(); }, 10000));
              }),
              QStringList());
    EXPECT_EQ(uzenet, QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!"));
    EXPECT_EQ(utolsoKelt(), QDate(2026, 11, 30));
}

// A button's menu opened by key answers its first Enter with its first item that can be chosen:
// the main window's "Kimutatások" (Alt+U), whose bold caption is no item and whose first item is a
// submenu, in which a second Enter chooses; the receipts register's "Egyéb" (F12); the period menu
// of the register's filter dialog (F4, then Space on its "..." button); and the delivery note
// editor's "Egyéb" (F12), whose first item is the submenu of the line moves.
TEST_F(SzerkesztoBillentyuk, AButtonMenuOpenedByKeyAnswersItsFirstEnter)
{
    aktivalasig(m_mainForm.get());
    GombBillentyu(m_mainForm->KimutatBtn, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(menubolValasztas(m_mainForm->KimutMenu, {Qt::Key_Return, Qt::Key_Return}), QStringLiteral("Teljes lista"));

    HaMegnyilik([&](QDialog *d) {
        auto *lista = dynamic_cast<BizonylatNyilvantartas *>(d);
        ASSERT_TRUE(lista);
        aktivalasig(lista);
        GombBillentyu(lista->EgyebBtn, Qt::Key_F12);
        EXPECT_EQ(menubolValasztas(lista->EgyebMenu, {Qt::Key_Return}), QStringLiteral("Bevételezés másolása ellentétes előjellel (pl. visszáru a szállítónak)"));

        HaMegnyilik([&](QDialog *szuro) {
            aktivalasig(szuro);
            auto *gomb = szuro->findChild<QPushButton *>(QStringLiteral("IdoszakBtn1"));
            ASSERT_TRUE(gomb);
            gomb->setFocus();
            QTest::keyClick(gomb, Qt::Key_Space);
            EXPECT_EQ(menubolValasztas(gomb->findChild<QMenu *>(QStringLiteral("DatumMenu")), {Qt::Key_Return}), QStringLiteral("Január"));
        });
        AblakBillentyu(lista, Qt::Key_F4, Qt::NoModifier);
        EXPECT_FALSE(NemNyiltMeg());
        lista->reject();
    });
    m_mainForm->BevetelezesekAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(m_messages->texts(), QStringList());

    szerkesztoben<BizonylatKiallitas>(&TMainForm::UjKiadasAct, [&](BizonylatKiallitas &f) {
        QPushButton *egyeb = FeliratuGomb(&f, QStringLiteral("Egyéb"));
        ASSERT_TRUE(egyeb);
        GombBillentyu(&f, Qt::Key_F12);
        EXPECT_EQ(menubolValasztas(egyeb->findChild<QMenu *>(), {Qt::Key_Return, Qt::Key_Return}), QStringLiteral("Egy sorral feljebb"));
    });
}

// Down in a button menu opened by key goes on in that menu, also from a first item that has a
// submenu: the submenu opens only when the user asks for it (Right here, Enter above). The main
// window's "Kimutatások" (Alt+U) and the editor's "Egyéb" (F12), each first item a submenu.
TEST_F(SzerkesztoBillentyuk, AButtonMenuOpensItsSubmenuOnlyWhenAsked)
{
    const struct {
        QList<Qt::Key> billentyuk;
        QString elem;
    } esetek[] = {
        {{Qt::Key_Down, Qt::Key_Return}, QStringLiteral("Készletmozgások listája")},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, QStringLiteral("Raktárankénti készlet kimutatás")},
        {{Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, QStringLiteral("Elfekvő készletek listája")},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.elem.toStdString());
        aktivalasig(m_mainForm.get());
        GombBillentyu(m_mainForm->KimutatBtn, Qt::Key_U, Qt::AltModifier);
        EXPECT_EQ(menubolValasztas(m_mainForm->KimutMenu, e.billentyuk), e.elem);
    }
    EXPECT_EQ(m_messages->texts(), QStringList());

    const QStringList uzenetek = szerkesztoben<BizonylatKiallitas>(&TMainForm::UjKiadasAct, [&](BizonylatKiallitas &f) {
        sorral(f);
        QPushButton *egyeb = FeliratuGomb(&f, QStringLiteral("Egyéb"));
        ASSERT_TRUE(egyeb);
        GombBillentyu(&f, Qt::Key_F12);
        EXPECT_EQ(menubolValasztas(egyeb->findChild<QMenu *>(), {Qt::Key_Down, Qt::Key_Return}), QStringLiteral("Kedvezmény az összes tételre"));
    });
    EXPECT_EQ(uzenetek, QStringList());
}

// "Beolvasás Excel fájlból" stands in the "Egyéb" menu of exactly the kinds that give a wizard for
// reading lines from a sheet, and Ctrl+E opens it; the other kinds offer no such command, and
// Ctrl+E in their editors opens nothing.
TEST_F(SzerkesztoBillentyuk, TheSheetImportIsOnlyWhereTheKindHasAWizard)
{
    const struct {
        const char *nev;
        Parancs parancs;
        QString varazslo;   // the wizard's title; empty: the kind has none
    } esetek[] = {
        {"Új bevételezés", &TMainForm::UjBevetelezesAct, QStringLiteral("Bevételezés Excel fájl alapján")},
        {"Új kiadás", &TMainForm::UjKiadasAct, QString()},
        {"Új átadás", &TMainForm::UjAtadasAct, QString()},
        {"Új leltár", &TMainForm::UjLeltarAct, QStringLiteral("Leltározás Excel fájl alapján")},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        const QStringList uzenetek = szerkesztoben<BizonylatSzerkeszto>(e.parancs, [&](BizonylatSzerkeszto &sz) {
            QStringList parancsok;
            for (const QMenu *menu : sz.findChildren<QMenu *>())
                for (const QAction *a : menu->actions())
                    parancsok << a->text();
            EXPECT_EQ(parancsok.contains(QStringLiteral("Beolvasás Excel fájlból")), !e.varazslo.isEmpty()) << parancsok.join(u'|').toStdString();
            EXPECT_EQ(sz.ExcelImportAct != nullptr, !e.varazslo.isEmpty());
            QWidget *mezo = sz.MegseBtn;
            EXPECT_EQ(billentyuNyit(mezo, [mezo] { QTest::keyClick(mezo, Qt::Key_E, Qt::ControlModifier); }), e.varazslo);
        });
        EXPECT_EQ(uzenetek, QStringList());
    }
}

// A key with Ctrl or Alt in a name field that opens a picker on typing is no first character of
// a search: one the window holds runs its command (Alt+R is the line dialog's "&Rendben"), any
// other does nothing.
TEST_F(SzerkesztoBillentyuk, AKeyWithCtrlOrAltOpensNoPicker)
{
    const struct {
        const char *nev;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString uzenet;   // of the line dialog's check, when the key is "&Rendben"
    } billentyuk[] = {
        {"Alt+Q", Qt::Key_Q, Qt::AltModifier, {}},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, {}},
        {"Alt+R", Qt::Key_R, Qt::AltModifier, QStringLiteral("Kérem, válasszon ki egy tételt!")},
    };
    // The line dialog's product name, opened by Ins, in which fut runs.
    const auto termekNevben = [](BizonylatSzerkeszto &sz, const std::function<void(QLineEdit *)> &fut) {
        HaMegnyilik([&](QDialog *d) {
            auto *receipt = dynamic_cast<TBizonylatKiallitTetelForm *>(d);
            auto *stocktake = dynamic_cast<TLeltarKiallitTetelForm *>(d);
            aktivalasig(d);
            fut(receipt ? receipt->DBEditMegnevezes : stocktake->DBTermeknev);
        });
        QTest::keyClick(sz.Grid, Qt::Key_Insert);
        EXPECT_FALSE(NemNyiltMeg());
    };
    for (const auto &k : billentyuk) {
        SCOPED_TRACE(k.nev);
        const auto nyomas = [&](QLineEdit *mezo) {
            EXPECT_EQ(billentyuNyit(mezo, [&] { GombBillentyu(mezo, k.key, k.modifiers); }), QString());
            EXPECT_TRUE(mezo->text().isEmpty());
        };
        EXPECT_EQ(szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct,
                                                    [&](BizonylatKiallitas &b) {
                                                        nyomas(b.UgyfelNev);
                                                        termekNevben(b, nyomas);
                                                    }),
                  k.uzenet.isEmpty() ? QStringList() : QStringList{k.uzenet});
        EXPECT_EQ(szerkesztoben<TLeltarKiallitForm>(&TMainForm::UjLeltarAct, [&](TLeltarKiallitForm &l) { termekNevben(l, nyomas); }),
                  k.uzenet.isEmpty() ? QStringList() : QStringList{QStringLiteral("Kérem, válasszon ki egy terméket!")});
    }
}

// On X11 a line edit takes Ctrl+E to move to the end of the line and a text box Ctrl+K to delete
// to it: typed through the X server into each kind of field, the keys run the editor's commands.
TEST_F(SzerkesztoBillentyuk, DISABLED_UnixEditingKeysGiveWayOnARealScreen)
{
    const auto kulcs = [&](QWidget *mezo, const char *billentyu) {
        return billentyuNyit(mezo, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(mezo->window()));
            KepernyoBillentyu(billentyu);
        });
    };
    QStringList uzenetek = szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
        const std::pair<const char *, QWidget *> mezok[] = {
            {"partner name", b.UgyfelNev}, {"Hivatkozási szám", b.HivatkozasiSzam}, {"date", b.KeltEdit}, {"lower comment", b.AlsoMegjegyzes}};
        for (const auto &[nev, mezo] : mezok) {
            SCOPED_TRACE(nev);
            EXPECT_EQ(kulcs(mezo, "ctrl+e"), QStringLiteral("Bevételezés Excel fájl alapján"));
        }
    });
    uzenetek += szerkesztoben<TLeltarKiallitForm>(&TMainForm::UjLeltarAct, [&](TLeltarKiallitForm &l) {
        const std::pair<const char *, QWidget *> mezok[] = {{"date", l.DBKelt}, {"Cím, megnevezés", l.DBCim}, {"comment", l.DBMegjegyzes}};
        for (const auto &[nev, mezo] : mezok) {
            SCOPED_TRACE(nev);
            EXPECT_EQ(kulcs(mezo, "ctrl+e"), QStringLiteral("Leltározás Excel fájl alapján"));
        }
    });
    uzenetek += szerkesztoben<BizonylatKiallitas>(&TMainForm::UjKiadasAct, [&](BizonylatKiallitas &b) {
        sorral(b);
        const std::pair<const char *, QWidget *> mezok[] = {
            {"partner name", b.UgyfelNev}, {"Hivatkozási szám", b.HivatkozasiSzam}, {"upper comment", b.FelsoMegjegyzes}};
        for (const auto &[nev, mezo] : mezok) {
            SCOPED_TRACE(nev);
            EXPECT_EQ(kulcs(mezo, "ctrl+k"), QStringLiteral("Kedvezmény az összes tételre"));
        }
    });
    EXPECT_EQ(uzenetek, QStringList());
}

// The main window's menus opened by their keys with the pointer over the button, where each opens,
// its first item under the pointer: the first key answers, Enter choosing the first item, Down going
// to the second (the stocktake menu's first item is the stocktake sheet).
TEST_F(SzerkesztoBillentyuk, DISABLED_AMenuOpenedByItsKeyAnswersItsFirstKey)
{
    const struct {
        NagyGomb *TMainForm::*gomb;
        QMenu *TMainForm::*menu;
        QList<const char *> billentyuk;   // as xdotool names them
        QString cim;
    } menuk[] = {
        {&TMainForm::BevetelezesBtn, &TMainForm::BevetelezesMenu, {"alt+b", "Return"}, QStringLiteral("Új bevételezés rögzítése")},
        {&TMainForm::KiadasBtn, &TMainForm::KiadasMenu, {"alt+k", "Return"}, QStringLiteral("Új kiadás rögzítése")},
        {&TMainForm::AtadasBtn, &TMainForm::AtadasMenu, {"alt+d", "Return"}, QStringLiteral("Új átadás rögzítése")},
        {&TMainForm::LeltarBtn, &TMainForm::LeltarMenu, {"alt+l", "Down", "Return"}, QStringLiteral("Új leltárkorrekció rögzítése")},
    };
    for (const auto &m : menuk) {
        SCOPED_TRACE(m.cim.toStdString());
        aktivalasig(m_mainForm.get());
        const QWidget *gomb = m_mainForm.get()->*m.gomb;
        const QPoint kozep = gomb->mapToGlobal(gomb->rect().center());
        ASSERT_EQ(std::system(QStringLiteral("xdotool mousemove %1 %2").arg(kozep.x()).arg(kozep.y()).toLatin1().constData()), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == kozep; }));
        QString cim;
        HaMegnyilik([&](QDialog *d) {
            cim = d->windowTitle();
            m_messages->answer(QMessageBox::Yes);
            d->reject();
        });
        QMenu *menu = m_mainForm.get()->*m.menu;
        // The button clicks itself a moment after its key, having shown its press.
        KepernyoBillentyu(m.billentyuk.first());
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }) && QTest::qWaitForWindowExposed(menu));
        for (const char *billentyu : m.billentyuk.mid(1))
            KepernyoBillentyu(billentyu);
        // The editor opens with its queries, which a busy machine draws out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cim.isEmpty(); }, 30000));
        NemNyiltMeg();
        m_messages->clear();
        EXPECT_EQ(cim, m.cim);
        menu->close();
    }
}

// Another program with a window on the screen, xmessage's, which ends with the object.
class MasikProgram {
public:
    static inline const QString Cim = QStringLiteral("Masik program");

    ~MasikProgram()
    {
        m_folyamat.kill();
        m_folyamat.waitForFinished();
    }
    // Starts it; whether its window came on the screen. xdotool's search fails when a window of
    // another program goes while it reads the windows: it is asked again.
    bool inditas()
    {
        m_folyamat.start(QStringLiteral("xmessage"), {QStringLiteral("-title"), Cim, Cim});
        if (!m_folyamat.waitForStarted())
            return false;
        for (const QDeadlineTimer hatarido(10000); m_ablak.isEmpty() && !hatarido.hasExpired();) {
            m_ablak = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("^Masik program$")},
                              int(hatarido.remainingTime()))
                          .section(QLatin1Char('\n'), 0, 0)
                          .trimmed();
        }
        return !m_ablak.isEmpty();
    }
    // Makes its window the active one as a task bar does when the user clicks the program's button
    // there; whether the window manager made it active.
    bool aktivalas() const
    {
        return std::system(QStringLiteral("timeout 10 xdotool windowactivate --sync %1 >/dev/null "
                                          "&& [ \"$(xdotool getactivewindow getwindowname)\" = 'Masik program' ]")
                               .arg(m_ablak)
                               .toLatin1()
                               .constData())
            == 0;
    }

private:
    QProcess m_folyamat;
    QString m_ablak;
};

// A modal window that closes by itself while the user works in another program (an editor after a
// long save, the import after its write) leaves that program the keyboard: the main window beneath
// is not made active. The other program is xmessage, which the user makes active.
TEST_F(SzerkesztoBillentyuk, DISABLED_AWindowClosingWhileAnotherProgramIsActiveLeavesItTheKeyboard)
{
    MasikProgram masik;
    HaMegnyilik([&](QDialog *d) {
        // The editor is cancelled, also when a step fails.
        m_messages->answer(QMessageBox::Yes);
        const auto megse = qScopeGuard([d] { d->reject(); });
        ASSERT_TRUE(AktivLett(d));
        ASSERT_TRUE(masik.inditas());
        ASSERT_TRUE(masik.aktivalas());
        ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 5000));
    });
    m_mainForm->UjBevetelezesAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    m_messages->clear();
    QTest::qWait(1000);
    EXPECT_EQ(AktivAblakCime(), MasikProgram::Cim);
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

// The window the window manager names active, by its id; 0 where none is.
quint32 XAktivAblak()
{
    return Xdotool({QStringLiteral("getactivewindow")}).toUInt();
}

// Runs the steps once, when the X server tells that the main window lost the keyboard after another
// window of the program was mapped, and holds the program's event loop while they run, as work in a
// window just opened holds it: the program hears of the loss, and of what follows it, only afterwards.
class FokuszVesztesnelFoglalas : public QAbstractNativeEventFilter {
public:
    FokuszVesztesnelFoglalas(QWindow *fo, std::function<void()> lepesek)
        : m_fo(fo)
        , m_lepesek(std::move(lepesek))
    {
        qApp->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const xcb_window_t fo = xcb_window_t(m_fo->winId());
        if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY)
            m_megjelent = m_megjelent || reinterpret_cast<const xcb_map_notify_event_t *>(event)->window != fo;
        else if (m_megjelent && m_lepesek && (event->response_type & ~0x80) == XCB_FOCUS_OUT
                 && reinterpret_cast<const xcb_focus_out_event_t *>(event)->event == fo)
            std::exchange(m_lepesek, nullptr)();
        return false;
    }

private:
    QWindow *m_fo;
    bool m_megjelent = false;
    std::function<void()> m_lepesek;
};

// The user goes to another program through the task bar while an editor opens with the event loop
// held: the main window hears only afterwards that the editor took the keyboard from it, and the
// program asks for none of its windows then: the other program keeps the keyboard.
TEST_F(SzerkesztoBillentyuk, DISABLED_AnEditorOpeningWhileTheUserGoesToAnotherProgramLeavesItTheKeyboard)
{
    MasikProgram masik;
    ASSERT_TRUE(masik.inditas());
    ASSERT_TRUE(Aktivalas(m_mainForm->winId()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_mainForm.get(); }));
    bool atment = false;
    QString cim;
    const QWidget *aktiv = m_mainForm.get();
    QList<quint32> kerte;
    std::unique_ptr<AblakkezeloKeresek> aktivalasok;
    const FokuszVesztesnelFoglalas nyitas(m_mainForm->windowHandle(), [&] {
        // Once the loop runs again, the program hears of the switches; then it is looked at, and the
        // editor cancelled.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 5000));
            QTest::qWait(1000);
            cim = AktivAblakCime();
            aktiv = QApplication::activeWindow();
            if (aktivalasok)
                kerte = ProgramKerte(*aktivalasok);
            m_messages->answer(QMessageBox::Yes);
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                d->reject();
        });
        const QWindow *szerkeszto = QGuiApplication::modalWindow();
        ASSERT_TRUE(szerkeszto);
        for (const QDeadlineTimer hatarido(10000); XAktivAblak() != szerkeszto->winId() && !hatarido.hasExpired();)
            QThread::msleep(10);
        atment = masik.aktivalas();
        aktivalasok = std::make_unique<AblakkezeloKeresek>("_NET_ACTIVE_WINDOW");
    });
    // Where the loss never comes, the editor is cancelled all the same.
    QTimer tartalek;
    tartalek.setSingleShot(true);
    QObject::connect(&tartalek, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && !aktivalasok)
            d->reject();
    });
    tartalek.start(30000);
    m_mainForm->UjBevetelezesAct->trigger();
    m_messages->clear();
    EXPECT_TRUE(atment);
    EXPECT_EQ(cim, MasikProgram::Cim);
    EXPECT_EQ(aktiv, nullptr);
    ASSERT_TRUE(aktivalasok);
    EXPECT_EQ(kerte, QList<quint32>());
}

// The same after work that held the event loop, which the program heard nothing of the switch
// during: a delivery note saved with F10 waits for the row of its product that another workstation
// holds (negative stock forbidden), the user answers "Nem" to the print question and goes to another
// program through the task bar meanwhile. Once the other workstation lets the row go, the note is
// saved and the editor closes, and the keys stay with the other program.
TEST_F(SzerkesztoBillentyuk, DISABLED_AnEditorClosingAfterALongSaveLeavesAnotherProgramTheKeyboard)
{
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("1"));
    const int bevetel = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 3, 1));
    sor(QStringLiteral("+"), bevetel, m_foraktar, m_alma, 5, 5, 100, QDate(2024, 3, 1));
    MasikProgram masik;
    ASSERT_TRUE(masik.inditas());
    // The other workstation: it holds the product's row until the user has gone to the other
    // program while the save waits for the row, and a while after.
    std::atomic<bool> zarva = false, varakozott = false, atment = false;
    std::thread munkaallomas;
    const auto foglalas = [&] {
        const QString nev = QStringLiteral("masik munkaallomas");
        if (db::open(nev, TestServer::instance().params(m_database)).ok) {
            QSqlDatabase conn = db::connection(nev);
            db::exec(conn, QStringLiteral("begin"));
            db::exec(conn, QStringLiteral("select id from termek where id=? for update"), {m_alma});
            zarva = true;
            for (QDeadlineTimer hatarido(30000); !varakozott && !hatarido.hasExpired(); QThread::msleep(10))
                varakozott = db::scalar(conn, QStringLiteral("select exists (select 1 from pg_stat_activity where wait_event_type='Lock' "
                                                             "and datname=current_database())"))
                                 .toBool();
            atment = varakozott && masik.aktivalas();
            QThread::sleep(2);
            db::exec(conn, QStringLiteral("commit"));
            conn = QSqlDatabase();
        }
        db::close(nev);
        zarva = true;
    };
    bool bezarult = false;
    QString kerdes;
    // What the program asks the window manager from the answer on: whatever a window manager does
    // with it, it asks to make none of its windows active.
    std::unique_ptr<AblakkezeloKeresek> aktivalasok;
    HaMegnyilik([&](QDialog *d) {
        auto *szerkeszto = static_cast<BizonylatKiallitas *>(d);
        // A step that fails leaves the editor cancelled.
        const auto megse = qScopeGuard([&] {
            if (szerkeszto->isVisible()) {
                m_messages->answer(QMessageBox::Yes);
                szerkeszto->reject();
            }
        });
        sorral(*szerkeszto);
        // The user comes back to the editor from the other program.
        ASSERT_TRUE(Aktivalas(szerkeszto->winId()));
        ASSERT_TRUE(AktivLett(szerkeszto));
        munkaallomas = std::thread(foglalas);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(zarva); }, 30000));
        // The print question is the program's own box, answered "Nem" by its key.
        HaMegnyilik([&](QDialog *d) {
            auto *doboz = qobject_cast<QMessageBox *>(d);
            ASSERT_TRUE(doboz);
            kerdes = doboz->text();
            ASSERT_TRUE(AktivLett(doboz));
            KepernyoBillentyu(doboz->button(QMessageBox::No)->shortcut().toString().toLower().toLatin1().constData());
            EXPECT_TRUE(QTest::qWaitFor([doboz] { return !doboz->isVisible(); }, 5000));
            aktivalasok = std::make_unique<AblakkezeloKeresek>("_NET_ACTIVE_WINDOW");
        });
        const RealMessages valodi;
        KepernyoBillentyu("F10");
        bezarult = QTest::qWaitFor([&] { return !szerkeszto->isVisible(); }, 30000);
    });
    m_mainForm->UjKiadasAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    if (munkaallomas.joinable())
        munkaallomas.join();
    m_messages->clear();
    EXPECT_TRUE(varakozott);
    EXPECT_TRUE(atment);
    EXPECT_TRUE(bezarult);
    EXPECT_EQ(kerdes, QStringLiteral("Szeretné most kinyomtatni a kiadásról készült bizonylatot?"));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from szallitolevel")).toInt(), 1);
    QTest::qWait(1000);
    EXPECT_EQ(AktivAblakCime(), MasikProgram::Cim);
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_TRUE(aktivalasok);
    EXPECT_EQ(ProgramKerte(*aktivalasok), QList<quint32>());
}

// The window that has the X server's input focus (the program's window itself, not a child of it).
quint32 XFokusz()
{
    return Xdotool({QStringLiteral("getwindowfocus")}).toUInt();
}

// A line dialog closed by its Alt+R while the program holds the keyboard leaves the keyboard to the
// editor beneath it, for the X server, the window manager and the program alike: a dialog closed
// right away, and one the user left for another program and came back to by Alt+Tab, after which a
// window manager (IceWM) gives the keyboard of a closed window to the one that had it before.
TEST_F(SzerkesztoBillentyuk, DISABLED_ALineDialogClosedLeavesTheEditorTheKeyboard)
{
    MasikProgram masik;
    ASSERT_TRUE(masik.inditas());
    for (const bool kitero : {false, true}) {
        SCOPED_TRACE(kitero ? "back from another program by Alt+Tab" : "closed right away");
        const QStringList uzenetek = szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
            sorral(b);
            b.Grid->setFocus();
            bool bezarult = false;
            HaMegnyilik([&](QDialog *d) {
                ASSERT_TRUE(AktivLett(d));
                if (kitero) {
                    ASSERT_TRUE(masik.aktivalas());
                    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 5000));
                    ASSERT_EQ(std::system("xdotool key alt+Tab"), 0);
                    ASSERT_TRUE(AktivLett(d));
                }
                KepernyoBillentyu("alt+r");
                bezarult = QTest::qWaitFor([d] { return !d->isVisible(); }, 5000);
            });
            KepernyoBillentyu("Return");
            EXPECT_FALSE(NemNyiltMeg());
            ASSERT_TRUE(bezarult);
            const quint32 szerkeszto = quint32(b.winId());
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &b && XFokusz() == szerkeszto && XAktivAblak() == szerkeszto; },
                                        5000))
                << "Qt's active window " << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none")
                << ", the X server's focus " << XFokusz() << ", active " << AktivAblakCime().toStdString() << ", the editor " << szerkeszto;
        });
        EXPECT_EQ(uzenetek, QStringList());
    }
}

// The user who goes to another program through the task bar right after a window of the program
// left the screen, as another client of the X server hears it go: the hand takes a tenth of a second
// from there to the task bar.
class AtmenesEltunesUtan {
public:
    AtmenesEltunesUtan(const QWidget *ablak, const MasikProgram &masik)
        : m_x(xcb_connect(nullptr, nullptr))
    {
        const uint32_t jelek = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, xcb_window_t(ablak->winId()), XCB_CW_EVENT_MASK, &jelek);
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
        m_szal = std::thread([this, &masik] {
            bool eltunt = false;
            for (const QDeadlineTimer hatarido(10000); !eltunt && !hatarido.hasExpired();) {
                xcb_generic_event_t *e = xcb_poll_for_event(m_x);
                if (!e) {
                    QThread::msleep(1);
                    continue;
                }
                eltunt = (e->response_type & 0x7f) == XCB_UNMAP_NOTIFY;
                std::free(e);
            }
            if (eltunt) {
                QThread::msleep(100);
                m_atment = masik.aktivalas();
            }
        });
    }
    ~AtmenesEltunesUtan()
    {
        if (m_szal.joinable())
            m_szal.join();
        xcb_disconnect(m_x);
    }
    AtmenesEltunesUtan(const AtmenesEltunesUtan &) = delete;
    AtmenesEltunesUtan &operator=(const AtmenesEltunesUtan &) = delete;

    // Waits for the user; whether the other program's window became active.
    bool atment()
    {
        if (m_szal.joinable())
            m_szal.join();
        return m_atment;
    }

private:
    xcb_connection_t *m_x;
    std::atomic<bool> m_atment = false;
    std::thread m_szal;
};

// Under a window manager that names no window active when one leaves the screen, the line dialog
// closed by its Alt+R holds the program for no moment: a timer of the program runs on as the dialog
// goes, where a wait of half a second for the window manager to name one would stop it. The stop is
// told by the time the program's thread spent waiting by itself until the timer's next tick, which a
// busy machine, keeping the thread from a processor, does not lengthen. The editor
// beneath gets the keyboard; and a user who goes to another program through the task bar right
// after keeps it there: the program asks for none of its windows.
TEST_F(SzerkesztoBillentyuk, DISABLED_ALineDialogClosedWhereTheWindowManagerNamesNoneHoldsNothing)
{
    MasikProgram masik;
    ASSERT_TRUE(masik.inditas());
    for (const bool atmegy : {false, true}) {
        SCOPED_TRACE(atmegy ? "the user goes to another program right after" : "the user stays");
        const QStringList uzenetek = szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
            sorral(b);
            b.Grid->setFocus();
            // The times of the timer's ticks and of the dialog's going, from its close key on, each
            // with the thread's own waits by then.
            QElapsedTimer ora;
            QList<std::pair<qint64, qint64>> utesek;
            qint64 ment = -1;
            qint64 mentVarakozas = 0;
            QTimer idozito;
            QObject::connect(&idozito, &QTimer::timeout, [&] { utesek.append({ora.elapsed(), SajatVarakozas()}); });
            std::unique_ptr<AtmenesEltunesUtan> atmenes;
            std::unique_ptr<AblakkezeloKeresek> aktivalasok;
            HaMegnyilik([&](QDialog *d) {
                ASSERT_TRUE(AktivLett(d));
                QObject::connect(d->windowHandle(), &QWindow::visibleChanged, &idozito, [&](bool lathato) {
                    if (!lathato && ment < 0) {
                        ment = ora.elapsed();
                        mentVarakozas = SajatVarakozas();
                    }
                });
                if (atmegy)
                    atmenes = std::make_unique<AtmenesEltunesUtan>(d, masik);
                aktivalasok = std::make_unique<AblakkezeloKeresek>("_NET_ACTIVE_WINDOW");
                ora.start();
                idozito.start(10);
                KepernyoBillentyu("alt+r");
                EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 5000));
            });
            KepernyoBillentyu("Return");
            EXPECT_FALSE(NemNyiltMeg());
            const bool atment = atmenes && atmenes->atment();
            // A request the program makes comes in this time.
            QTest::qWait(1000);
            idozito.stop();
            ASSERT_GE(ment, 0);
            const auto utana = std::find_if(utesek.cbegin(), utesek.cend(), [ment](const std::pair<qint64, qint64> &t) { return t.first > ment; });
            ASSERT_NE(utana, utesek.cend());
            // Where the user goes to another program, the thread also waits for the X server's
            // answers while the X server serves that move, as long as a busy machine keeps the X
            // server from a processor; a wait for the window manager ends there at the user's move.
            if (!atmegy)
                EXPECT_LT(utana->second - mentVarakozas, 300)
                    << "the program waited by itself as the dialog went, the timer standing for " << utana->first - ment << " ms";
            ASSERT_TRUE(aktivalasok);
            EXPECT_EQ(ProgramKerte(*aktivalasok), QList<quint32>());
            if (atmegy) {
                EXPECT_TRUE(atment);
                EXPECT_EQ(AktivAblakCime(), MasikProgram::Cim);
                EXPECT_EQ(QApplication::activeWindow(), nullptr);
            } else {
                const quint32 szerkeszto = quint32(b.winId());
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &b && XFokusz() == szerkeszto; }, 5000))
                    << "the X server's focus " << XFokusz() << ", the editor " << szerkeszto;
            }
        });
        EXPECT_EQ(uzenetek, QStringList());
    }
}

// The line dialog closed, the keys in the fields and the main window's menus, where the window
// manager and the X server handle the focus and the keys.
TEST(SzerkesztoBillentyukKepernyon, LineDialogAndKeys)
{
    ValodiKepernyon(QStringLiteral("SzerkesztoBillentyuk.DISABLED_*:-*AnotherProgram*:-*LeavesTheEditorTheKeyboard:*NamesNone*"),
                    QSize(1366, 768));
}

// The keyboard left to another program, under openbox and IceWM, which make a window active when
// its program asks, and under the window managers that refuse the request.
TEST(SzerkesztoBillentyukKepernyon, AnotherProgramKeepsTheKeyboard)
{
    for (const Asztal asztal : {Asztal::Openbox, Asztal::Xfwm4, Asztal::KWin, Asztal::IceWM})
        ValodiKepernyon(QStringLiteral("SzerkesztoBillentyuk.DISABLED_*AnotherProgram*"), QSize(1366, 768), asztal);
}

// The keyboard handed to the editor beneath a closed line dialog, under every window manager.
TEST(SzerkesztoBillentyukKepernyon, TheEditorBeneathAClosedLineDialogGetsTheKeyboard)
{
    for (const Asztal asztal : {Asztal::Openbox, Asztal::Xfwm4, Asztal::KWin, Asztal::IceWM})
        ValodiKepernyon(QStringLiteral("SzerkesztoBillentyuk.DISABLED_*LeavesTheEditorTheKeyboard"), QSize(1366, 768), asztal);
}

// The line dialog closed under a window manager that names no window active as one leaves.
TEST(SzerkesztoBillentyukKepernyon, AWindowManagerThatNamesNoWindowActive)
{
    ValodiKepernyon(QStringLiteral("SzerkesztoBillentyuk.DISABLED_*NamesNone*"), QSize(1366, 768), Asztal::HallgatoKezelo);
}
