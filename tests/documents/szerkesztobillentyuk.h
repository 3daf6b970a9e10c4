#pragma once

// The fixture of the document editors' keys, shared by the tests of the editors' keys and of their
// date fields.

#include "app/main.h"
#include "core/beallitaskulcsok.h"
#include "core/lists/torzsnyilv.h"
#include "core/widgets/osszegmezo.h"
#include "documents/bizonylatkiallit.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/leltarkiallit.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/scripted.h"
#include "tests/fixture/testserver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include <functional>

class DatumValaszto;

// A command of the main window's menus.
using Parancs = QAction *TMainForm::*;

// What xdotool prints for the arguments, trimmed.
inline QString Xdotool(const QStringList &argumentumok, int ido = 5000)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), argumentumok);
    xdotool.waitForFinished(ido);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// The title of the window the window manager holds active, of whatever program.
inline QString AktivAblakCime()
{
    return Xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
}

// Whether the window becomes the active one, for the window manager and for the program alike.
inline bool AktivLett(QWidget *ablak)
{
    return QTest::qWaitFor([ablak] { return QApplication::activeWindow() == ablak && AktivAblakCime() == ablak->windowTitle(); }, 5000);
}

// Keys pressed in turn through the X server, as xdotool names them, separated by blanks.
inline void KepernyoBillentyuk(const char *sor)
{
    for (const QByteArray &b : QByteArray(sor).split(' '))
        KepernyoBillentyu(b.constData());
}

// The date field as each window sets it up, reached as the user reaches it: a new receipt's date
// and a new stocktake correction's, opened by their menu items, and the "to" date of the receipts
// register's filter, opened by F4 in the register, and a field in a plain window of its own, with a
// line edit after it, that no dialog's handling of keys and focus stands around. Runs lepesek with
// the field; the windows are cancelled after. A filter and the plain field allow an empty date and
// have no latest date; the documents' dates are never empty and may not be later than today.
enum class DatumAblak { Bevetelezes = 1, Leltar = 2, Szuro = 4, Sima = 8 };

// The document editors, each opened as the user opens it: through its item of the main window's
// menus.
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
            Aktivalasig(szerkeszto);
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

    // A title and a line of Alma in an open stocktake correction, which F10 then saves.
    void leltarSorral(TLeltarKiallitForm &l)
    {
        BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
        l.DBCim->setText(QStringLiteral("Havi"));
        BizonylatSor sor;
        sor.TermekId = m_alma;
        sor.TermekNev = QStringLiteral("Alma");
        sor.Mee = QStringLiteral("db");
        sor.Mennyiseg = 1;
        l.SorIras(sor);
        l.TeteladatokFrissitese();
    }

    // The title of the modal window that a key pressed with the focus in mezo opens (the window is
    // then cancelled); empty when none opens.
    static QString billentyuNyit(QWidget *mezo, const std::function<void()> &billentyu)
    {
        QString cim;
        HaMegnyilik([&](QDialog *d) { cim = d->windowTitle(); });
        Aktivalasig(mezo->window());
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
            Aktivalasig(sor);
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
            Aktivalasig(sor);
            ASSERT_EQ(QApplication::focusWidget(), sor->EditMennyiseg);
            mennyisegtol(*sor);
        });
        // Ins is the editor's key: a line dialog saved before gave the editor back the keyboard
        // through the event loop.
        Aktivalasig(honnan->window());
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
        Aktivalasig(&b);
        ASSERT_EQ(QApplication::focusWidget(), b.KeltEdit);
    }

    void lezartTetelablak();
    void parancsNelkuliBillentyuk();

    int m_alma = 0;
};
