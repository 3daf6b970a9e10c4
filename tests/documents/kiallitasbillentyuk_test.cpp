#include "szerkesztobillentyuk.h"

#include "app/main.h"
#include "core/beallitaskulcsok.h"
#include "core/editors/parbeszedablak.h"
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
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/billentyulanc.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/scripted.h"
#include "tests/fixture/testserver.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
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
                    Aktivalasig(d);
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
                Aktivalasig(&sz);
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
            Aktivalasig(mezo->window());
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
            Aktivalasig(b);
            ujSor(*b, false);
            ujSor(*b, true);
            HaMegnyilik([&](QDialog *k) {
                auto *kedvezmeny = dynamic_cast<TBizonylatAtarazasForm *>(k);
                ASSERT_TRUE(kedvezmeny);
                Aktivalasig(kedvezmeny);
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
        Aktivalasig(&b);
        EXPECT_EQ(QApplication::focusWidget(), b.Grid);
        EXPECT_EQ(b.AktualisSorID, db::scalar(mainDb(), QStringLiteral("select max(id) from %1").arg(TempTablaNev(b.TetelTabla()))).toInt());
        QString cim;
        HaMegnyilik([&](QDialog *d) { cim = d->windowTitle(); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(cim, QStringLiteral("Tétel módosítása"));
        EXPECT_EQ(b.UgyfelNev->text(), QStringLiteral("Kovács Kft."));

        Aktivalasig(&b);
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
        Aktivalasig(&b);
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

// A button's menu opened by key answers its first Enter with its first item that can be chosen:
// the main window's "Kimutatások" (Alt+U), whose bold caption is no item and whose first item is a
// submenu, in which a second Enter chooses; the receipts register's "Egyéb" (F12); the period menu
// of the register's filter dialog (F4, then Space on its "..." button); and the delivery note
// editor's "Egyéb" (F12), whose first item is the submenu of the line moves.
TEST_F(SzerkesztoBillentyuk, AButtonMenuOpenedByKeyAnswersItsFirstEnter)
{
    Aktivalasig(m_mainForm.get());
    GombBillentyu(m_mainForm->KimutatBtn, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(menubolValasztas(m_mainForm->KimutMenu, {Qt::Key_Return, Qt::Key_Return}), QStringLiteral("Teljes lista"));

    HaMegnyilik([&](QDialog *d) {
        auto *lista = dynamic_cast<BizonylatNyilvantartas *>(d);
        ASSERT_TRUE(lista);
        Aktivalasig(lista);
        GombBillentyu(lista->EgyebBtn, Qt::Key_F12);
        EXPECT_EQ(menubolValasztas(lista->EgyebMenu, {Qt::Key_Return}), QStringLiteral("Bevételezés másolása ellentétes előjellel (pl. visszáru a szállítónak)"));

        HaMegnyilik([&](QDialog *szuro) {
            Aktivalasig(szuro);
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
        Aktivalasig(m_mainForm.get());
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
            Aktivalasig(d);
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
        Aktivalasig(m_mainForm.get());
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
            if (!atmegy) {
                EXPECT_LT(utana->second - mentVarakozas, 300)
                    << "the program waited by itself as the dialog went, the timer standing for " << utana->first - ment << " ms";
            }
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
