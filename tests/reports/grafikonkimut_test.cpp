#include "grafikonteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/linkcimke.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "tests/fixture/ablakkezeles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

using Grafikon = GrafikonTeszt;

QList<double> Nullak(int n, const QList<std::pair<int, double>> &ertekek)
{
    QList<double> lista(n, 0);
    for (const auto &[i, v] : ertekek)
        lista[i] = v;
    return lista;
}

} // namespace

// Each breakdown and measure of both tables: the figures with their gaps as zeros (weekdays from
// Monday to Sunday, the Sunday document last), the title, the axis titles and labels.
TEST_F(Grafikon, BreakdownsMeasuresAndTables)
{
    struct Eset {
        QString tabla;
        GrafikonBontas bontas;
        int lista;
        QList<double> ertekek;
        QString cim, balTengely, elsoFelirat, utolsoFelirat;
    };
    const Eset esetek[] = {
        {QStringLiteral("SZALLITOLEVEL"), GrafikonBontas::Havi, 0, Nullak(12, {{0, 900}, {2, 300}, {4, 350}}),
         QStringLiteral("Havi nettó fogyás értéke (2024)"), QStringLiteral("Fogyás értéke (Ft)"), QStringLiteral("jan."), QStringLiteral("dec.")},
        {QStringLiteral("SZALLITOLEVEL"), GrafikonBontas::Negyedeves, 2, {2, 1, 0, 0},
         QStringLiteral("Negyedéves bizonylat darabszámok (2024)"), QStringLiteral("Bizonylatok (db)"), QStringLiteral("1. negyedév"),
         QStringLiteral("4. negyedév")},
        {QStringLiteral("SZALLITOLEVEL"), GrafikonBontas::HetNapjai, 1, Nullak(7, {{0, 1588}, {6, 381}}),
         QStringLiteral("Bruttó fogyás értéke a hét napjai szerint (2024)"), QStringLiteral("Fogyás értéke (Ft)"), QStringLiteral("hétfő"),
         QStringLiteral("vasárnap")},
        {QStringLiteral("SZALLITOLEVEL"), GrafikonBontas::HonapNapjai, 3, Nullak(31, {{9, 2}, {14, 5}, {19, 3}}),
         QStringLiteral("Kiadott mennyiségek a hónap napjai szerint (2024)"), QStringLiteral("Kiadott mennyiségek"), QStringLiteral("1. "),
         QStringLiteral("31. ")},
        {QStringLiteral("SZALLITOLEVEL"), GrafikonBontas::Eves, 0, {150, 600, 1550}, QStringLiteral("Éves nettó fogyás értéke"),
         QStringLiteral("Fogyás értéke (Ft)"), QStringLiteral("2022. "), QStringLiteral("2024. ")},
        {QStringLiteral("BEVETBIZONYLAT"), GrafikonBontas::Havi, 3, Nullak(12, {{0, 15}}), QStringLiteral("Havi beszerzett mennyiségek (2024)"),
         QStringLiteral("Beszerzett mennyiségek"), QStringLiteral("jan."), QStringLiteral("dec.")},
        {QStringLiteral("BEVETBIZONYLAT"), GrafikonBontas::Eves, 0, {2000, 1500}, QStringLiteral("Éves nettó bevételezés"),
         QStringLiteral("Bevételezés (Ft)"), QStringLiteral("2023. "), QStringLiteral("2024. ")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.cim.toStdString());
        TGrafikonKimutForm &f = nyitas(e.tabla);
        f.ListaCombo->setCurrentIndex(e.lista);
        f.BontasCombo->setCurrentIndex(int(e.bontas));
        EXPECT_EQ(ertekek(), e.ertekek);
        EXPECT_EQ(f.DBChart1->titleLines(), QStringList{e.cim});
        EXPECT_EQ(f.DBChart1->leftAxisTitle(), e.balTengely);
        EXPECT_EQ(f.DBChart1->bottomAxisTitle(), QStringLiteral("Bizonylat kelte szerint"));
        EXPECT_EQ(f.DBChart1->categories().first(), e.elsoFelirat);
        EXPECT_EQ(f.DBChart1->categories().last(), e.utolsoFelirat);
        EXPECT_EQ(f.EvCombo->isVisible(), e.bontas != GrafikonBontas::Eves);
        EXPECT_FALSE(f.SzurtListaLabel->isVisible());
    }
    // A year without documents still has its four quarters.
    TGrafikonKimutForm &f = nyitas();
    f.BontasCombo->setCurrentIndex(int(GrafikonBontas::Negyedeves));
    f.ForgalomStat(2021, 2021);
    EXPECT_EQ(ertekek(), (QList<double>{0, 0, 0, 0}));
}

// Two earlier years beside 2024: the series' titles, the title's span; switching the comparison off
// puts the chosen year back into the title without a new query.
TEST_F(Grafikon, ComparisonSeriesAndTitleEnds)
{
    TGrafikonKimutForm &f = nyitas();
    f.TargyevItemek[2]->trigger();
    EXPECT_FALSE(f.DBChart1->series(0).active);
    QStringList cimek;
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(f.DBChart1->series(i).active);
        cimek << f.DBChart1->series(i).title;
    }
    EXPECT_EQ(cimek, (QStringList{QStringLiteral("2022. év"), QStringLiteral("2023. év"), QStringLiteral("2024. év")}));
    EXPECT_EQ(f.DBChart1->titleLines().first(), QStringLiteral("Havi nettó fogyás értéke (2022-2024)"));
    EXPECT_EQ(ertekek(2), Nullak(12, {{4, 600}}));
    EXPECT_EQ(ertekek(1), Nullak(12, {{2, 150}}));
    EXPECT_TRUE(f.DBChart1->legendVisible());
    EXPECT_FALSE(f.DBChart1->series(3).colorEachPoint);

    db::exec(mainDb(), QStringLiteral("update szallitolevel set netto=0"));
    f.TargyevItemek[0]->trigger();
    EXPECT_EQ(f.DBChart1->titleLines().first(), QStringLiteral("Havi nettó fogyás értéke (2024)"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f.DBChart1->series(i).active);
    EXPECT_EQ(ertekek(), Nullak(12, {{0, 900}, {2, 300}, {4, 350}}));   // not queried again
    EXPECT_FALSE(f.DBChart1->legendVisible());
    EXPECT_TRUE(f.DBChart1->series(3).colorEachPoint);
}

// Three earlier years beside 2024, read together: 2021 has no issues and 2022 none of "Alma", yet
// each year gets every quarter and weekday (Sunday last) and only its own documents' figures.
TEST_F(Grafikon, ComparedYearsKeepTheirOwnPointsAndGaps)
{
    struct Eset {
        GrafikonBontas bontas;
        int lista;
        QString termeknev;
        QList<double> evek[4];   // 2021 to 2024
    };
    const QList<double> negyedevUres{0, 0, 0, 0};
    const Eset esetek[] = {
        {GrafikonBontas::Negyedeves, 0, QString(), {negyedevUres, {150, 0, 0, 0}, {0, 600, 0, 0}, {1200, 350, 0, 0}}},
        {GrafikonBontas::Negyedeves, 2, QStringLiteral("Alma"), {negyedevUres, negyedevUres, {0, 1, 0, 0}, {1, 1, 0, 0}}},
        {GrafikonBontas::HetNapjai, 2, QString(), {Nullak(7, {}), Nullak(7, {{0, 1}}), Nullak(7, {{6, 1}}), Nullak(7, {{0, 2}, {6, 1}})}},
        {GrafikonBontas::HetNapjai, 3, QStringLiteral("Alma"), {Nullak(7, {}), Nullak(7, {}), Nullak(7, {{6, 3}}), Nullak(7, {{0, 6}})}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(GrafikonBontasok[int(e.bontas)].toStdString() + " " + e.termeknev.toStdString());
        TGrafikonKimutForm &f = nyitas();
        f.TargyevItemek[3]->trigger();
        f.ListaCombo->setCurrentIndex(e.lista);
        f.BontasCombo->setCurrentIndex(int(e.bontas));
        m_szures->termeknev->setText(e.termeknev);
        f.Frissites();
        for (int sorozat = 0; sorozat < 4; ++sorozat) {
            EXPECT_EQ(f.DBChart1->series(sorozat).title, QStringLiteral("%1. év").arg(2021 + sorozat));
            EXPECT_EQ(ertekek(sorozat), e.evek[sorozat]) << sorozat;
            EXPECT_EQ(feliratok(sorozat), feliratok(3)) << sorozat;
        }
        EXPECT_EQ(feliratok(0).first(), e.bontas == GrafikonBontas::HetNapjai ? QStringLiteral("hétfő") : QStringLiteral("1. negyedév"));
        EXPECT_EQ(feliratok(0).last(), e.bontas == GrafikonBontas::HetNapjai ? QStringLiteral("vasárnap") : QStringLiteral("4. negyedév"));
        EXPECT_TRUE(f.DBChart1->titleLines().first().endsWith(QStringLiteral("(2021-2024)"))) << f.DBChart1->titleLines().first().toStdString();
    }
}

// A product-name condition turns values into the matching lines' sums and counts into the
// documents having such a line; typed texts that look like aliases or the amount placeholder
// change no join; a user limited to one warehouse sees only its lines.
TEST_F(Grafikon, Conditions)
{
    TGrafikonKimutForm &f = nyitas();
    m_szures->termeknev->setText(QStringLiteral("Alma"));
    f.Frissites();   // as after the dialog's OK: F5 would put the quick filter's product over it
    EXPECT_EQ(ertekek(), Nullak(12, {{0, 800}, {4, 250}}));
    EXPECT_EQ(f.DBChart1->titleLines(),
              (QStringList{QStringLiteral("Havi nettó fogyás értéke (2024)"), QStringLiteral("a termék neve \"Alma\" részlettel kezdődik")}));
    EXPECT_TRUE(f.SzurtListaLabel->isVisible());
    EXPECT_TRUE(f.SzuresKiLabel->isVisible());
    f.ListaCombo->setCurrentIndex(2);
    EXPECT_EQ(ertekek(), Nullak(12, {{0, 1}, {4, 1}}));
    f.SzuresKiActExecute();
    EXPECT_EQ(ertekek(), Nullak(12, {{0, 1}, {2, 1}, {4, 1}}));
    EXPECT_FALSE(f.SzurtListaLabel->isVisible());

    GrafikonFeltetelek tipus;
    tipus.ugyfelnev = QStringLiteral("ug. te. szt. <OSSZEGMEZO>");
    tipus.ugyfelnevMod = 2;
    GrafikonLekerdezes ertek{QStringLiteral("SZALLITOLEVEL"), GrafikonBontas::Havi, GrafikonMertek::Ertek, false, 0};
    const QString sql = ForgalomStatSQL(ertek, 2024, 2024, tipus).sql;
    EXPECT_TRUE(sql.contains(QStringLiteral("from SZALLITOLEVEL sz \n"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("round(sz.netto,0)")));
    EXPECT_TRUE(sql.contains(QStringLiteral("<OSSZEGMEZO>%'")));
    tipus = {};
    tipus.termekkod = QStringLiteral("ug.");
    EXPECT_FALSE(ForgalomStatSQL(ertek, 2024, 2024, tipus).sql.contains(QStringLiteral("ugyfel ug")));

    Futas.EngedelyezettRaktarak = QString::number(m_foraktar);
    f.ListaCombo->setCurrentIndex(0);
    EXPECT_EQ(ertekek(), Nullak(12, {{0, 900}, {2, 300}, {4, 250}}));
    EXPECT_EQ(f.SzuresLeiras.join(QLatin1Char('|')), QStringLiteral("érintett raktár: kezelésre jogosult raktár \"Főraktár\"."));
    Futas.EngedelyezettRaktarak.clear();
    m_szures->SzimplaCheckBoxFeltoltesEljaras(GrafikonSzuresDoboz::Partnercsoport);
    m_szures->PartnerCsoportok[0].Bejelolve = true;   // "Nagyker"
    f.FrissitActExecute();
    EXPECT_EQ(ertekek(), Nullak(12, {{2, 300}}));
}

// The quick filter both ways: a name chosen in the combo becomes the dialog's picked name, the clear
// button and a change of kind drop it, a warehouse leaves exactly that one ticked, and the dialog's
// OK brings a single pick back into the combo.
TEST_F(Grafikon, QuickFilterBothWays)
{
    TGrafikonKimutForm &f = nyitas();
    f.VillamItemek[int(VillamszuresTipus::PartnerNeve)]->trigger();
    EXPECT_EQ(f.VillamszuresLabel->text(), QStringLiteral("Partner neve:"));
    f.DBVillamszures->setCurrentIndex(f.DBVillamszures->findText(QStringLiteral("Vevő Bt")));
    EXPECT_EQ(m_szures->ugyfelnev->text(), QStringLiteral("Vevő Bt"));
    EXPECT_EQ(m_szures->ugyfelnevszurmod->currentText(), QStringLiteral("törzsből:"));
    EXPECT_EQ(m_szures->SzuresPartnerID, m_vevo);
    EXPECT_EQ(ertekek(), Nullak(12, {{0, 900}}));
    f.VillamszuresClearBtn->click();
    EXPECT_EQ(m_szures->SzuresPartnerID, 0);
    EXPECT_TRUE(m_szures->ugyfelnev->text().isEmpty());
    EXPECT_EQ(ertekek(), Nullak(12, {{0, 900}, {2, 300}, {4, 350}}));

    f.DBVillamszures->setCurrentIndex(f.DBVillamszures->findText(QStringLiteral("Vevő Bt")));
    f.VillamItemek[int(VillamszuresTipus::Raktar)]->trigger();   // the partner's condition goes first
    EXPECT_EQ(m_szures->SzuresPartnerID, 0);
    EXPECT_EQ(ertekek(), Nullak(12, {{0, 900}, {2, 300}, {4, 350}}));
    f.DBVillamszures->setCurrentIndex(f.DBVillamszures->findText(QStringLiteral("Bolt")));
    QStringList jeloltek;
    for (const TSzuresCsopRecord &r : m_szures->Raktarak)
        if (r.Bejelolve)
            jeloltek << r.Nev;
    EXPECT_EQ(jeloltek, QStringList{QStringLiteral("Bolt")});
    EXPECT_EQ(ertekek(), Nullak(12, {{4, 100}}));
    f.DBVillamszures->setCurrentIndex(0);
    for (const TSzuresCsopRecord &r : m_szures->Raktarak)
        EXPECT_FALSE(r.Bejelolve);

    // The dialog's OK with one warehouse ticked: the combo follows it.
    HaMegnyilik([this](QDialog *) {
        m_szures->RaktarCLB->item(ListaElemek(m_szures->RaktarCLB).indexOf(QStringLiteral("Főraktár")))->setCheckState(Qt::Checked);
        m_szures->OKBtn->click();
    });
    f.SzuresActExecute();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(f.DBVillamszures->currentText(), QStringLiteral("Főraktár"));
    EXPECT_EQ(ertekek(), Nullak(12, {{0, 900}, {2, 300}, {4, 250}}));
    f.SzuresKiActExecute();
    EXPECT_EQ(f.VillamszuresErtek(), 0);

    f.VillamItemek[int(VillamszuresTipus::TermekNeve)]->trigger();
    HaMegnyilik([this](QDialog *) {
        SzuroAblak::Valasztott(m_szures->termeknev, m_szures->termeknevszurmod, m_szures->SzuresTermekID, QStringLiteral("Cukor"), m_cukor);
        m_szures->OKBtn->click();
    });
    f.SzuresActExecute();
    EXPECT_EQ(f.DBVillamszures->currentText(), QStringLiteral("Cukor"));
    EXPECT_EQ(ertekek(), Nullak(12, {{2, 300}, {4, 100}}));
}

// With a single warehouse (deleted ones counted) there is no warehouse kind, and a stored one
// falls back to the product name.
TEST_F(Grafikon, WarehouseKindNeedsMoreWarehouses)
{
    RegIras(true, QStringLiteral("Grafikon"), QStringLiteral("Villamszures SZALLITOLEVEL"), QStringLiteral("RAKTAR"));
    TGrafikonKimutForm &f = nyitas();
    EXPECT_TRUE(f.VillamItemek[int(VillamszuresTipus::Raktar)]->isVisible());
    EXPECT_EQ(f.Villamtipus, VillamszuresTipus::Raktar);
    db::exec(mainDb(), QStringLiteral("update biztetel set raktarid=? where raktarid=?"), {m_foraktar, m_bolt});
    db::exec(mainDb(), QStringLiteral("delete from raktar where id=?"), {m_bolt});
    nyitas();
    EXPECT_FALSE(m_ablak->VillamItemek[int(VillamszuresTipus::Raktar)]->isVisible());
    EXPECT_EQ(m_ablak->Villamtipus, VillamszuresTipus::TermekNeve);
}

// Opened from the menu, the chart draws the texts of its own axes alone left of the plot: nothing of
// the empty chart it starts as (an axis 0 to 2 over the axis title), also after a change of style.
TEST_F(Grafikon, ChartDrawsOnlyItsOwnAxes)
{
    const auto balFeliratok = [](chart::Chart *grafikon) {
        QStringList feliratok;
        const double bal = grafikon->chart()->plotArea().left();
        for (QGraphicsItem *elem : grafikon->scene()->items())
            if (auto *szoveg = dynamic_cast<QGraphicsTextItem *>(elem); szoveg && szoveg->isVisible() && szoveg->sceneBoundingRect().right() < bal &&
                                                                       !szoveg->toPlainText().isEmpty())
                feliratok << szoveg->toPlainText();
        feliratok.sort();
        return feliratok;
    };
    const QStringList vart{QStringLiteral("0"),   QStringLiteral("1000"), QStringLiteral("200"),
                           QStringLiteral("400"), QStringLiteral("600"),  QStringLiteral("800"), QStringLiteral("Fogyás értéke (Ft)")};
    QStringList nyitaskor, korUtan;
    HaMegnyilik([&](QDialog *d) {
        auto *f = qobject_cast<TGrafikonKimutForm *>(d);
        nyitaskor = balFeliratok(f->DBChart1);
        f->KorItem->trigger();
        f->OszlopItem->trigger();
        QApplication::processEvents();
        korUtan = balFeliratok(f->DBChart1);
    });
    GrafikonMeghivasa(QStringLiteral("SZALLITOLEVEL"));
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(nyitaskor, vart);
    EXPECT_EQ(korUtan, vart);
}
