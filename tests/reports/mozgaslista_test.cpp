#include "mozgasteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/linkcimke.h"
#include "core/widgets/listarendezo.h"
#include "platform/db/query.h"
#include "products/partnerszerk.h"
#include "products/termekszerk.h"
#include "products/termeknyilv.h"
#include "core/filters/termekszures.h"
#include "core/lists/megnyitok.h"
#include "reports/mozgaslista.h"
#include "reports/mozgaslistaszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/printing.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>

namespace {

const QString NincsJog = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");

class MozgasLista : public MozgasAblakTeszt {
protected:
    void TearDown() override
    {
        Megnyito().Bizonylat.clear();
        MozgasAblakTeszt::TearDown();
    }

    TMozgaslistaForm &nyitas() { return listaNyitas(); }
    // The list of Alma's lines alone.
    TMozgaslistaForm &almaNyitas()
    {
        szures().termeknev->setText(QStringLiteral("Alma"));
        szures().termeknevszurmod->setCurrentIndex(3);
        szures().SzuresTermekID = m_alma;
        return nyitas();
    }
    // A field of the listed rows in grid order.
    QStringList oszlop(const QString &mezo) const
    {
        QStringList values;
        const ListaRendezo *proxy = m_lista->Lista->proxy();
        const int column = m_lista->Lista->mezoOszlop(mezo);
        for (int row = 0; row < proxy->rowCount(); ++row)
            values << proxy->index(row, column).data().toString().trimmed();
        return values;
    }
    bool oszlopLatszik(const QString &mezo) const { return !m_lista->wwDBGrid1->isColumnHidden(m_lista->Lista->mezoOszlop(mezo)); }
    QColor sorSzin(int row) const
    {
        return m_lista->Lista->proxy()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
    }
    QString lablec(const QString &mezo) const
    {
        const QLabel *cimke = m_lista->Lablec->cimke(mezo);
        return cimke ? cimke->text() : QString();
    }
    void felhasznalo(const QStringList &tiltott)
    {
        const int id = felhasznaloRogzites(QStringLiteral("f%1").arg(++m_felhasznalok), QStringLiteral("Felhasználó"));
        for (const QString &jog : tiltott)
            jogRogzites(m_cegId, id, jog);
        bejelentkezes(id);
    }

    // Each of the list's two rights refused in turn: the opener refuses with the message.
    void belepesiJogok(const std::function<void()> &nyitas)
    {
        for (const QString &jog : {QStringLiteral("MOZGASLISTA_BELEP"), QStringLiteral("BESZERZESIAR_MEGTEKINT")}) {
            SCOPED_TRACE(jog.toStdString());
            felhasznalo({jog});
            m_messages->clear();
            HaMegnyilik([](QDialog *) { ADD_FAILURE() << "opened without the right"; });
            nyitas();
            EXPECT_TRUE(NemNyiltMeg());
            EXPECT_EQ(m_messages->texts(), QStringList{NincsJog});
        }
    }

    int m_felhasznalok = 0;
};

} // namespace

// One product's lines in date order, the incoming line of a day first: the balance reads down the
// list, its last row is the sum of the changes, and a row below zero is coloured.
TEST_F(MozgasLista, RunningBalanceOfOneProduct)
{
    const int k2 = szallitolevel(QStringLiteral("K-2"), QDate(2024, 1, 20), m_vevo, QString());
    tetel(QStringLiteral("Z"), k2, m_foraktar, m_alma, -20, QDate(2024, 1, 20), 2000);
    TMozgaslistaForm &w = almaNyitas();
    EXPECT_TRUE(w.OsszValtozasSzamolva);
    EXPECT_TRUE(oszlopLatszik(QStringLiteral("OSSZVALTOZAS")));
    EXPECT_EQ(oszlop(QStringLiteral("BIZONYLATSZAM")), (QStringList{"B-1", "K-1", "A-1", "A-1", "K-2", "7"}));
    EXPECT_EQ(oszlop(QStringLiteral("KESZLETVALTOZAS")), (QStringList{"10", "-4", "3", "-3", "-20", "-1"}));
    EXPECT_EQ(oszlop(QStringLiteral("OSSZVALTOZAS")), (QStringList{"10", "6", "9", "6", "-14", "-15"}));
    // The balance is held by line, in the list's rows.
    const auto ertekek = [&w](const QString &mezo) {
        const QSqlQueryModel *modell = w.Lista->modell();
        QList<double> sorok;
        for (int sor = 0; sor < modell->rowCount(); ++sor)
            sorok << modell->data(modell->index(sor, modell->record().indexOf(mezo)), Qt::EditRole).toDouble();
        return sorok;
    };
    const QList<double> valtozasok = ertekek(QStringLiteral("KESZLETVALTOZAS"));
    const QList<double> egyenlegek = ertekek(QStringLiteral("OSSZVALTOZAS"));
    EXPECT_EQ(std::accumulate(valtozasok.begin(), valtozasok.end(), 0.0) - *std::min_element(egyenlegek.begin(), egyenlegek.end()), 0);
    const QHeaderView *fejlec = w.wwDBGrid1->horizontalHeader();
    EXPECT_EQ(fejlec->visualIndex(w.Lista->mezoOszlop(QStringLiteral("OSSZVALTOZAS"))),
              fejlec->visualIndex(w.Lista->mezoOszlop(QStringLiteral("KESZLETVALTOZAS"))) + 1);
    EXPECT_FALSE(sorSzin(3).isValid() && sorSzin(3) == Futas.FigyelemDobozSzin);
    EXPECT_EQ(sorSzin(4), Futas.FigyelemDobozSzin);
    EXPECT_EQ(sorSzin(5), Futas.FigyelemDobozSzin);

    // Another order hides the balance and its colours; date ascending shows them again.
    w.Lista->rendez(QStringLiteral("TERMEKNEV"), QStringLiteral("ASC"));
    EXPECT_FALSE(oszlopLatszik(QStringLiteral("OSSZVALTOZAS")));
    for (int row = 0; row < 6; ++row)
        EXPECT_NE(sorSzin(row), Futas.FigyelemDobozSzin);
    w.Lista->rendez(QStringLiteral("DATUM"), QStringLiteral("DESC"));
    EXPECT_FALSE(oszlopLatszik(QStringLiteral("OSSZVALTOZAS")));
    EXPECT_EQ(oszlop(QStringLiteral("KESZLETVALTOZAS")), (QStringList{"-1", "-20", "-3", "3", "-4", "10"}));
    w.Lista->rendez(QStringLiteral("DATUM"), QStringLiteral("ASC"));
    EXPECT_TRUE(oszlopLatszik(QStringLiteral("OSSZVALTOZAS")));
    EXPECT_EQ(oszlop(QStringLiteral("OSSZVALTOZAS")), (QStringList{"10", "6", "9", "6", "-14", "-15"}));

    // The balance column never sorts, from its title or the sort menu.
    w.wwDBGrid1->horizontalHeader()->sectionClicked(w.Lista->mezoOszlop(QStringLiteral("OSSZVALTOZAS")));
    EXPECT_EQ(w.Lista->RendezesiMezo, QStringLiteral("DATUM"));
    w.SorrendFelirat->clicked();
    for (const QAction *action : w.RendezPopup->actions())
        EXPECT_FALSE(action->text().startsWith(QStringLiteral("Össz. változás")));
    w.RendezPopup->close();
}

// One product's list is read under its own planner settings: the connection keeps its own after it,
// also those it had set itself, away from the server's defaults.
TEST_F(MozgasLista, OneProductLeavesTheConnectionsSettings)
{
    const auto beallitas = [this] {
        return db::scalar(mainDb(), QStringLiteral("select current_setting('max_parallel_workers_per_gather') || ' ' || current_setting('jit')"))
            .toString();
    };
    const QString elotte = beallitas();
    TMozgaslistaForm &w = almaNyitas();
    EXPECT_TRUE(w.OsszValtozasSzamolva);
    EXPECT_EQ(beallitas(), elotte);

    sql(QStringLiteral("set max_parallel_workers_per_gather=3; set jit=off"));
    w.FrissitActExecute();
    EXPECT_EQ(beallitas(), QStringLiteral("3 off"));
    sql(QStringLiteral("reset max_parallel_workers_per_gather; reset jit"));
}

// Two products: no balance.
TEST_F(MozgasLista, NoBalanceForTwoProducts)
{
    szures().CBTipusSzallitolevel->setChecked(false);
    TMozgaslistaForm &w = nyitas();
    EXPECT_FALSE(w.OsszValtozasSzamolva);
    EXPECT_FALSE(oszlopLatszik(QStringLiteral("OSSZVALTOZAS")));
    EXPECT_EQ(oszlop(QStringLiteral("BIZONYLATSZAM")), (QStringList{"B-1", "B-1", "A-1", "A-1", "7"}));
}

// Money totals are value out minus value in, without stocktake rows; the quantity total counts
// every row but only under one common unit.
TEST_F(MozgasLista, SignedMoneyAndCommonUnitTotals)
{
    sql(QStringLiteral("update biztetel set netto=50, afa=13, brutto=63 where fejtipus='L'"));
    TMozgaslistaForm &w = nyitas();
    EXPECT_DOUBLE_EQ(w.OsszNetto, -1000 - 500 + 800 + 100 + 300 - 300);
    EXPECT_DOUBLE_EQ(w.OsszAfa, -270 - 135 + 216 + 27 + 81 - 81);
    EXPECT_DOUBLE_EQ(w.OsszBrutto, w.OsszNetto + w.OsszAfa);
    EXPECT_EQ(lablec(QStringLiteral("NETTO")), SzamFormat(0, -600) + QStringLiteral(" Ft"));
    EXPECT_TRUE(w.KozosMee.isEmpty());   // kg and db
    EXPECT_EQ(w.OsszMennyiseg, 0);
    EXPECT_EQ(lablec(QStringLiteral("KESZLETVALTOZAS")), QString());
    EXPECT_EQ(lablec(QStringLiteral("MEE")), QString());

    szures().Mee->setText(QStringLiteral("db"));
    w.FrissitActExecute();
    EXPECT_EQ(w.KozosMee, QStringLiteral("db"));
    EXPECT_DOUBLE_EQ(w.OsszMennyiseg, 10 - 4 - 1 + 3 - 3 - 1);
    EXPECT_EQ(lablec(QStringLiteral("KESZLETVALTOZAS")), SzamFormat(2, 4));
    EXPECT_EQ(lablec(QStringLiteral("MEE")), QStringLiteral("db"));

    // A first row without a unit: no common unit.
    sql(QStringLiteral("update biztetel set mee=' ' where fejtipus='+' and termekid=%1").arg(m_alma));
    w.FrissitActExecute();
    szures().Mee->clear();
    szures().CBTipusSzallitolevel->setChecked(false);
    szures().CBTipusAtadas->setChecked(false);
    szures().CBTipusLeltarkorrekcio->setChecked(false);
    szures().termekkod->clear();
    w.FrissitActExecute();
    EXPECT_TRUE(w.KozosMee.isEmpty());
    EXPECT_EQ(lablec(QStringLiteral("KESZLETVALTOZAS")), QString());
}

// The header, the filter marker and its hint, and the reset link: "Szűrés kikapcsolása" empties the
// dates and lists every line again. Values left in the filter by Cancel apply at the next refresh.
TEST_F(MozgasLista, FilterMarkerAndReset)
{
    szures().kelttol->setDatum(QDate(2024, 1, 12));
    szures().combokeszletkezeles->setCurrentIndex(0);
    TMozgaslistaForm &w = nyitas();
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("Készletmozgások listája (4 tétel)"));
    EXPECT_TRUE(w.szurtlistajelzo->isVisible());
    EXPECT_TRUE(w.labelszureskikapcs->isVisible());
    EXPECT_EQ(w.szurtlistajelzo->toolTip(), QStringLiteral("Szűrőfeltételek:\na dátum ") + RovidDatum(QDate(2024, 1, 12))
                                                + QStringLiteral(" dátumtól,\ncsak a készletkezeléses termékek."));

    HaMegnyilik([](QDialog *d) {
        auto *f = static_cast<TMozgaslistaSzuresForm *>(d);
        f->bizonylatszam->setText(QStringLiteral("A-1"));
        f->MegseBtn->click();
    });
    w.SzuresActExecute();
    EXPECT_EQ(oszlop(QStringLiteral("BIZONYLATSZAM")).size(), 4);   // Cancel: no rebuild yet
    w.FrissitActExecute();
    EXPECT_EQ(oszlop(QStringLiteral("BIZONYLATSZAM")), (QStringList{"A-1", "A-1"}));

    w.labelszureskikapcs->clicked();
    EXPECT_TRUE(szures().kelttol->ures());
    EXPECT_EQ(szures().combokeszletkezeles->currentIndex(), 2);
    EXPECT_EQ(oszlop(QStringLiteral("BIZONYLATSZAM")).size(), 7);
    EXPECT_FALSE(w.szurtlistajelzo->isVisible());
    EXPECT_FALSE(w.labelszureskikapcs->isVisible());
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("Készletmozgások listája (7 tétel)"));
}

// The change of stock, with the warehouse column beside it, stands whole in the list maximised on a
// 1366 px screen, opened from the main window's menu: the names give way to it. A name column the
// user widened keeps its width as the window changes.
TEST_F(MozgasLista, TheChangeOfStockStandsWholeInAMaximisedList)
{
    if (QGuiApplication::primaryScreen()->size().width() < 1366)
        GTEST_SKIP() << "needs a screen of 1366 px, as CTest gives the reports' binary";
    const auto jobbSzel = [](const TMozgaslistaForm *w, const QString &mezo) {
        const QHeaderView *fejlec = w->wwDBGrid1->horizontalHeader();
        const int oszlop = w->Lista->mezoOszlop(mezo);
        return fejlec->sectionPosition(oszlop) + fejlec->sectionSize(oszlop);
    };
    HaMegnyilik([&](QDialog *d) {
        auto *w = qobject_cast<TMozgaslistaForm *>(d);
        ASSERT_TRUE(w);
        w->showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(w->isMaximized());
        EXPECT_FALSE(w->wwDBGrid1->isColumnHidden(w->Lista->mezoOszlop(QStringLiteral("RAKTARNEVE"))));
        EXPECT_LE(jobbSzel(w, QStringLiteral("KESZLETVALTOZAS")), w->wwDBGrid1->viewport()->width());
        const QLabel *osszeg = w->Lablec->cimke(QStringLiteral("KESZLETVALTOZAS"));
        ASSERT_TRUE(osszeg);
        const QWidget *viewport = w->wwDBGrid1->viewport();
        EXPECT_LE(osszeg->mapTo(w, QPoint(osszeg->width(), 0)).x(), viewport->mapTo(w, QPoint(viewport->width(), 0)).x());

        QHeaderView *fejlec = w->wwDBGrid1->horizontalHeader();
        const int partner = w->Lista->mezoOszlop(QStringLiteral("UGYFELNEV"));
        fejlec->resizeSection(partner, 300);
        w->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(fejlec->sectionSize(partner), 300);
    });
    m_mainForm->MozgaslistaAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
}

// The main window's command: both rights in order, the user's default period and stock-kept
// products, and the filter first when the user asked for it.
TEST_F(MozgasLista, MainWindowOpener)
{
    QAction *parancs = m_mainForm->MozgaslistaAct;
    ASSERT_TRUE(parancs->isEnabled());
    HaMegnyilik([](QDialog *d) {
        auto *w = qobject_cast<TMozgaslistaForm *>(d);
        ASSERT_NE(w, nullptr);
        const int ev = QDate::currentDate().year();
        EXPECT_EQ(w->Szures->kelttol->datum(), QDate(ev, 1, 1));
        EXPECT_EQ(w->Szures->keltig->datum(), QDate(ev, 12, 31));
        EXPECT_EQ(w->Szures->combokeszletkezeles->currentIndex(), 0);
        EXPECT_TRUE(w->Lista->ures());   // the fixture's lines are of 2024
        EXPECT_TRUE(w->szurtlistajelzo->isVisible());
    });
    parancs->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(EgyPeldany<TMozgaslistaForm>(), nullptr);
    EXPECT_EQ(EloAblak<TMozgaslistaSzuresForm>(), nullptr);

    RegIras(true, Beall::SzuresKimutatasElott.Szekcio(), Beall::SzuresKimutatasElott.Kulcs(), QStringLiteral("1"));
    HaMegnyilik([](QDialog *d) {
        auto *f = qobject_cast<TMozgaslistaSzuresForm *>(d);
        ASSERT_NE(f, nullptr);
        f->kelttol->setDatum(QDate());
        f->keltig->setDatum(QDate());
        HaMegnyilik([](QDialog *d) {
            auto *w = qobject_cast<TMozgaslistaForm *>(d);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->Lista->modell()->rowCount(), 6);   // stock-kept products of every date
        });
        f->OKBtn->click();
    });
    parancs->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    HaMegnyilik([](QDialog *d) {
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "the list opened after Cancel"; });
        d->reject();
    });
    parancs->trigger();
    EXPECT_TRUE(NemNyiltMeg());

    belepesiJogok([parancs] { parancs->trigger(); });
}

// The product register's command: that product's lines of every date and stock handling, in the
// register's warehouse when one is chosen; both rights; refused while the list is open.
TEST_F(MozgasLista, ProductRegisterOpener)
{
    TTermeknyilvForm nyilv;
    nyilv.Szures->SzuresTorlese();
    nyilv.show();
    ASSERT_TRUE(nyilv.Lista->pozicionalas(m_alma));
    nyilv.DBComboRaktar->setCurrentIndex(nyilv.DBComboRaktar->findData(m_bolt));
    ASSERT_TRUE(nyilv.MozgasokAct->isEnabled());
    HaMegnyilik([this](QDialog *d) {
        auto *w = qobject_cast<TMozgaslistaForm *>(d);
        ASSERT_NE(w, nullptr);
        const TMozgaslistaSzuresForm &f = *w->Szures;
        EXPECT_EQ(f.termeknev->text(), QStringLiteral("Alma"));
        EXPECT_EQ(f.termeknevszurmod->currentIndex(), 3);
        EXPECT_EQ(f.SzuresTermekID, m_alma);
        EXPECT_TRUE(f.kelttol->ures());
        EXPECT_EQ(f.combokeszletkezeles->currentIndex(), 2);
        QStringList bejelolt;
        for (const TSzuresCsopRecord &r : f.Raktarak)
            if (r.Bejelolve)
                bejelolt << r.Nev;
        EXPECT_EQ(bejelolt, QStringList{QStringLiteral("Bolt")});
        EXPECT_EQ(w->Lista->modell()->rowCount(), 1);
        EXPECT_EQ(w->Lista->aktualisRekord().value(QStringLiteral("KESZLETVALTOZAS")).toDouble(), 3);

        // Opened again from within: refused, the filter dialog named first.
        TermekMozgasaiMegnyitas(w, m_alma, QStringLiteral("Alma"), 0);
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"Készletmozgások szűrése\" "
                                                                  "ablak a háttérben nyitva van!")});
    });
    nyilv.MozgasokAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());

    belepesiJogok([&] { TermekMozgasaiMegnyitas(&nyilv, m_alma, QStringLiteral("Alma"), 0); });
}

// The row's document opens through its kind's register, when that kind has one.
TEST_F(MozgasLista, DocumentOfTheRowByItsKind)
{
    TMozgaslistaForm &w = nyitas();
    EXPECT_FALSE(w.BizonylatMegtekintesAct->isEnabled());
    EXPECT_FALSE(w.BizonylatBtn->isEnabled());
    QStringList megnyitott;
    Megnyito().Bizonylat.insert(QStringLiteral("Z"), [&](QWidget *, const QSqlRecord &sor) {
        megnyitott << sor.value(QStringLiteral("BIZONYLATSZAM")).toString();
    });
    w.Lista->elsoSor();
    w.Lista->lepes(1);   // B-1's second line
    EXPECT_FALSE(w.BizonylatMegtekintesAct->isEnabled());
    w.BizonylatMegtekintesActExecute();
    w.Lista->lepes(1);   // K-1
    EXPECT_TRUE(w.BizonylatMegtekintesAct->isEnabled());
    EXPECT_TRUE(w.BizonylatBtn->isEnabled());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.wwDBGrid1->setFocus();
    QTest::keyClick(w.wwDBGrid1, Qt::Key_Return);
    EXPECT_EQ(megnyitott, QStringList{QStringLiteral("K-1")});
}

// The sheets: a row without partner warns; the product and partner sheets open on the row's ids;
// nothing happens on an empty list.
TEST_F(MozgasLista, SheetsOfTheRow)
{
    TMozgaslistaForm &w = nyitas();
    w.Lista->pozicionalas(db::scalar(mainDb(), QStringLiteral("select id from biztetel where fejtipus='A' limit 1")).toInt());
    w.UAdatlapActExecute();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ehhez a tételhez nem tartozik partner!")});
    w.Lista->elsoSor();
    HaMegnyilik([this](QDialog *d) {
        auto *sz = qobject_cast<TPartnerszerkForm *>(d);
        ASSERT_NE(sz, nullptr);
        EXPECT_EQ(sz->SzerkesztettID, m_beszallito);
        EXPECT_EQ(sz->HivoNeve, QStringLiteral("MozgaslistaForm"));
    });
    w.UAdatlapAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    HaMegnyilik([this](QDialog *d) {
        auto *sz = qobject_cast<TTermekszerkForm *>(d);
        ASSERT_NE(sz, nullptr);
        EXPECT_EQ(sz->SzerkesztettID, m_alma);
    });
    w.TermekAdatlapAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());

    szures().bizonylatszam->setText(QStringLiteral("nincs ilyen"));
    w.FrissitActExecute();
    ASSERT_TRUE(w.Lista->ures());
    m_messages->clear();
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "opened on an empty list"; });
    w.TermekAdatlapActExecute();
    w.UAdatlapActExecute();
    w.NyomtatasActExecute();
    w.BizonylatMegtekintesActExecute();
    EXPECT_TRUE(NemNyiltMeg());
    EXPECT_TRUE(m_messages->texts().isEmpty());
}

// Printing needs its right and an installed printer.
TEST_F(MozgasLista, PrintRightAndPrinter)
{
    TMozgaslistaForm &w = nyitas();
    {
        RecordingPrinters nincs{QStringList()};
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "print window without a printer"; });
        w.NyomtatasActExecute();
        EXPECT_TRUE(NemNyiltMeg());
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!")});
    }
    RecordingPrinters nyomtatok;
    HaMegnyilik([](QDialog *d) { EXPECT_EQ(d->windowTitle(), QStringLiteral("Készletmozgás lista nyomtatása")); });
    w.NyomtatasActExecute();
    EXPECT_FALSE(NemNyiltMeg());

    felhasznalo({QStringLiteral("MOZGASLISTA_NYOMTATAS")});
    m_messages->clear();
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "print window without the right"; });
    w.NyomtatasActExecute();
    EXPECT_TRUE(NemNyiltMeg());
    EXPECT_EQ(m_messages->texts(), QStringList{NincsJog});
    EXPECT_TRUE(w.ExcelBtn->isEnabled());
}
