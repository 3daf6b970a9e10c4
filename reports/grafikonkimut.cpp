/*
 * Shows the turnover chart window and keeps its choices between sessions. Each show fills the
 * combos, reads the stored settings with Betoltes set so that the combo handlers start no queries,
 * and then builds the chart once. Later changes of year, breakdown or measure go through
 * GenerateQuery, which clears the old state and has ForgalomStat fill the series. Four series
 * slots are shared by all of this: slot 3 is the chosen year and slots 2 to 0 the years before it.
 * Closing by any result passes through done, which saves the choices, mostly under keys that carry
 * the header table's name.
 */
#include "reports/grafikonkimut.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/linkcimke.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "reports/grafikonszures.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Szekcio = QStringLiteral("Grafikon");
// The palette of per-point colours, as Windows colour numbers.
constexpr int Paletta[16] = {8120825,  11796479, 11337177, 11597715, 10012802, 16225395, 15576423, 15824031,
                             16233432, 16487923, 13136370, 3815153,  5728247,  4814328,  7708923,  3000829};
// Indexed by series slot, so the chosen year is last. The texts are parts of stored setting keys:
// changing one loses the colours and marks saved under it.
const QString SorozatNevek[4] = {QStringLiteral("Targyev-3"), QStringLiteral("Targyev-2"), QStringLiteral("Targyev-1"),
                                 QStringLiteral("Targyev")};

} // namespace

TGrafikonKimutForm::TGrafikonKimutForm(QWidget *parent)
    : QDialog(parent ? parent : Futas.FoAblak)
{
    setObjectName(QStringLiteral("GrafikonKimutForm"));
    Szures = new TGrafikonSzuresForm(this);
    setWindowTitle(QStringLiteral("Grafikonos kimutatások"));
    // It opens maximised on a screen too small for its minimum with a frame.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    for (int i = 0; i < 4; ++i)
        SorozatSzinek[i] = WindowsSzin(GrafikonAlapSzinek[i]);
    // The widgets and menu actions must all exist before the first show, because loading the
    // settings checks actions and sets combos without testing for null.
    Felepites();
    MenukLetrehozasa();
}

void TGrafikonKimutForm::Felepites()
{
    Fejlec = new AblakFejlec(this);
    SzurtListaLabel = new QLabel(QStringLiteral("( Szűrt lista! )"), this);
    QFont felkover = SzurtListaLabel->font();
    felkover.setBold(true);
    SzurtListaLabel->setFont(felkover);
    SzuresKiLabel = new LinkCimke(QStringLiteral("Szűrés kikapcsolása"), this);
    SzurtListaLabel->hide();
    SzuresKiLabel->hide();

    EvLabel = new QLabel(QStringLiteral("Tárgyév:"), this);
    EvCombo = new QComboBox(this);
    TargyevBtn = new QToolButton(this);
    TargyevBtn->setText(QStringLiteral("..."));
    TargyevBtn->setToolTip(QStringLiteral("További opciók [ Alt+T ]"));
    BontasCombo = new QComboBox(this);
    // Filled before the handlers are connected below, so the jump to the first item runs neither
    // BontasValtas nor a query. The items must stand in the order of GrafikonBontas, since the
    // index is cast to it.
    BontasCombo->addItems(GrafikonBontasok);
    ListaCombo = new QComboBox(this);
    // Filled when the window is shown: as wide as its items then.
    ListaCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    VillamszuresLabel = new LinkCimke(QStringLiteral("Villámszűrés:"), this);
    VillamszuresLabel->setToolTip(QStringLiteral("Egyszerűsített szűrés típusa [ Ctrl+F4 ] "));
    DBVillamszures = new QComboBox(this);
    DBVillamszures->setMaxVisibleItems(8);
    DBVillamszures->setMinimumWidth(220);
    VillamszuresClearBtn = new QToolButton(this);
    VillamszuresClearBtn->setText(QStringLiteral("X"));
    VillamszuresClearBtn->setToolTip(QStringLiteral("Kiválasztás törlése"));

    auto *felso = new QHBoxLayout;
    felso->addWidget(EvLabel);
    felso->addWidget(EvCombo);
    felso->addWidget(TargyevBtn);
    felso->addSpacing(12);
    felso->addWidget(new QLabel(QStringLiteral("Időszak:"), this));
    felso->addWidget(BontasCombo);
    felso->addSpacing(12);
    felso->addWidget(new QLabel(QStringLiteral("Kimutatás:"), this));
    felso->addWidget(ListaCombo);
    felso->addSpacing(12);
    felso->addWidget(VillamszuresLabel);
    felso->addWidget(DBVillamszures);
    felso->addWidget(VillamszuresClearBtn);
    felso->addStretch();

    auto *cimSor = new QHBoxLayout;
    cimSor->addWidget(SzurtListaLabel);
    cimSor->addWidget(SzuresKiLabel);
    cimSor->addStretch();

    DBChart1 = new chart::Chart(this);
    DBChart1->setMarksBackground(WindowsSzin(GrafikonAlapSzinek[0]));
    DBChart1->setOtherSlice(QStringLiteral("Egyéb"), 0);
    // The four slots are made once and stay; the rest of the code indexes them 0 to 3 and only
    // switches them active or inactive.
    QList<chart::Series> sorozatok(4);
    DBChart1->setSeriesList(sorozatok);

    const auto gomb = [this](const QString &felirat) {
        auto *b = new QPushButton(felirat, this);
        // Buttons in a QDialog are auto-default otherwise, and Enter in a combo could press one of
        // them.
        b->setAutoDefault(false);
        return b;
    };
    SzuresBtn = gomb(QStringLiteral("Szűrés"));
    FrissitBtn = gomb(QStringLiteral("Frissítés"));
    NyomtatasBtn = gomb(QStringLiteral("Nyomtatás"));
    ExportBtn = gomb(QStringLiteral("Exportálás"));
    NezetBtn = gomb(QStringLiteral("Nézet"));
    BezarasBtn = gomb(QStringLiteral("Bezárás"));
    auto *gombok = new QHBoxLayout;
    for (QPushButton *b : {SzuresBtn, FrissitBtn, NyomtatasBtn, ExportBtn, NezetBtn})
        gombok->addWidget(b);
    gombok->addStretch();
    gombok->addWidget(BezarasBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Fejlec);
    layout->addLayout(cimSor);
    layout->addLayout(felso);
    layout->addWidget(DBChart1, 1);
    layout->addLayout(gombok);

    // Betoltes is set while FormShow fills the combos; without the test every clear, fill and
    // selection would run its own query.
    connect(EvCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!Betoltes)
            Frissites();
    });
    connect(BontasCombo, &QComboBox::currentIndexChanged, this, [this] {
        // Runs during loading too, since it only adjusts which controls are shown and the
        // comparison; just the query is held back.
        BontasValtas();
        if (!Betoltes)
            Frissites();
    });
    connect(ListaCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!Betoltes)
            Frissites();
    });
    connect(DBVillamszures, &QComboBox::currentIndexChanged, this, [this] {
        // Szinkronizalas marks changes made by the program to match the filter dialog, which must
        // not be written back as if the user had chosen them.
        if (!Betoltes && !Szinkronizalas)
            Villamszures(true);
    });
    connect(VillamszuresClearBtn, &QToolButton::clicked, this, [this] {
        // Selecting the first item raises the handler above, which clears the condition and
        // rebuilds the chart. With nothing chosen there is nothing to rebuild.
        if (VillamszuresErtek() != 0)
            DBVillamszures->setCurrentIndex(0);
    });
    connect(SzuresKiLabel, &LinkCimke::clicked, this, &TGrafikonKimutForm::SzuresKiActExecute);
    connect(BezarasBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// --- Show and close --------------------------------------------------------------------------------

void TGrafikonKimutForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Running FormShow on those would throw away the user's current choices and reload the
    // stored ones.
    if (!event->spontaneous())
        FormShow();
}

void TGrafikonKimutForm::FormShow()
{
    Betoltes = true;
    // Clears Betoltes on every way out, an exception included. As it goes at the end of the
    // function, the flag still holds during GenerateQuery below, which is called directly and so
    // runs exactly once.
    struct Vege {
        bool &b;
        ~Vege() { b = false; }
    } vege{Betoltes};
    Fejlec->SzinekBeallitasa(this, QStringLiteral("ForgalmiKimut"));
    QList<QColor> paletta;
    for (int szin : Paletta)
        paletta << WindowsSzin(szin);
    DBChart1->setPalette(paletta);
    AblakMeretBetoltes(this);
    SkalazottMinimumMeret(this, 1000, 600, true);
    SzuresLeiras.clear();
    GrafikonCim.clear();
    Mertekegyseg.clear();
    Tizedesjegyek = 0;
    // Has to come before BeallitasokBetoltese, which falls back to the product name when the
    // stored quick filter's menu item is not visible.
    VillamItemek[int(VillamszuresTipus::Raktar)]->setVisible(TobbRaktarVan(true));
    const QString cim = BizonylatTabla == QLatin1String("BEVETBIZONYLAT") ? QStringLiteral("Grafikonos kimutatások bevételezések alapján")
                                                                           : QStringLiteral("Grafikonos kimutatások fogyások (kiadások) alapján");
    setWindowTitle(cim);
    Fejlec->setFelirat(cim);
    EvekFeltoltese();
    BeallitasokBetoltese();
    GenerateQuery();
    ListaCombo->setFocus();
}

void TGrafikonKimutForm::EvekFeltoltese()
{
    EvCombo->clear();
    // The table name is joined into the statement, which is acceptable only because Lekerdezes()
    // returns one of two fixed names.
    QSqlQuery query = db::exec(DataModule1->MainConnection(), QStringLiteral("select distinct extract(year from kelt)::int ev from ")
                                                                   + Lekerdezes().tabla + QStringLiteral(" order by 1"));
    while (query.next())
        EvCombo->addItem(query.value(0).toString());
    // With no documents at all the current year is offered, so KivalasztottEv() has a number to
    // read.
    if (EvCombo->count() == 0)
        EvCombo->addItem(QString::number(sys::today().year()));
    // The years are in ascending order, so the last item is the newest one.
    EvCombo->setCurrentIndex(EvCombo->count() - 1);
}

QString TGrafikonKimutForm::Kulcs(const QString &nev) const
{
    // Keeps issues and receipts apart: "Lista" becomes "Lista SZALLITOLEVEL" or "Lista
    // BEVETBIZONYLAT".
    return nev + QLatin1Char(' ') + Lekerdezes().tabla;
}

void TGrafikonKimutForm::BeallitasokBetoltese()
{
    const QString tabla = Lekerdezes().tabla;
    ListaCombo->clear();
    ListaCombo->addItems(GrafikonListak(tabla));
    const QString lista = RegOlvas(true, Szekcio, Kulcs(QStringLiteral("Lista")), QString());
    // Without a stored choice the gross price setting decides between the first two items,
    // matching Lekerdezes(), where index 0 is net. A stored text that is no longer in the list
    // gives -1 from findText and selects the first item.
    if (lista.isEmpty())
        ListaCombo->setCurrentIndex(BeallitasOlvas(Beall::BruttoarHasznalat) == QLatin1String("1") ? 1 : 0);
    else
        ListaCombo->setCurrentIndex(qMax(0, ListaCombo->findText(lista)));
    const int bontas = BontasCombo->findText(RegOlvas(true, Szekcio, Kulcs(QStringLiteral("Bontás")), QStringLiteral("Havi")));
    BontasCombo->setCurrentIndex(bontas >= 0 ? bontas : int(GrafikonBontas::Havi));
    // Called directly because setCurrentIndex raises no signal when the index does not change, and
    // the year controls would then keep the state of the previous show.
    BontasValtas();

    Megjelenites3D->setChecked(RegOlvas(true, Szekcio, Kulcs(QStringLiteral("3D")), QStringLiteral("1")) == QLatin1String("1"));
    DBChart1->setView3D(Megjelenites3D->isChecked());
    const bool szazalek = RegOlvas(true, Szekcio, Kulcs(QStringLiteral("Mark")), QStringLiteral("smsValue")) == QLatin1String("smsPercent");
    (szazalek ? SzazalekItem : ErtekItem)->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        // The colours are stored without the table's name and are shared by both kinds of chart,
        // while the marks on the next line are kept per table.
        SorozatSzinek[i] = WindowsSzin(RegOlvasEgesz(true, Szekcio, SorozatNevek[i] + QStringLiteral(" Color"), GrafikonAlapSzinek[i], 0, 0xFFFFFF));
        SorozatErtekek[i] = RegOlvas(true, Szekcio, SorozatNevek[i] + QStringLiteral(" MarkOn ") + tabla, QStringLiteral("1")) == QLatin1String("1");
    }
    const QString stilus = RegOlvas(true, Szekcio, Kulcs(QStringLiteral("Stilus")), QStringLiteral("OSZLOP"));
    StilusValasztas(stilus == QLatin1String("VONAL") ? VonalItem : stilus == QLatin1String("TERULET") ? TeruletItem
                    : stilus == QLatin1String("KOR")  ? KorItem
                                                      : OszlopItem);
    const bool automatikus = RegOlvas(true, Szekcio, Kulcs(QStringLiteral("ColorEachPoint")), QStringLiteral("1")) == QLatin1String("1");
    (automatikus ? AutomatikusItem : EgySzinItem)->setChecked(true);
    // Colouring point by point suits a single series only: with earlier years beside it, colour is
    // what tells the years apart. A pie is left out as well.
    DBChart1->series(3).colorEachPoint = automatikus && Osszehasonlitas() == 0 && Stilus() != chart::Style::Pie;

    const QString villam = RegOlvas(true, Szekcio, Kulcs(QStringLiteral("Villamszures")), QStringLiteral("TERMEK NEVE"));
    // The position of a code is cast to VillamszuresTipus, so this order must follow the enum, as
    // must the same list in FormClose.
    const QStringList villamKodok{QStringLiteral("PARTNER NEVE"), QStringLiteral("TERMEK NEVE"), QStringLiteral("RAKTAR"),
                                  QStringLiteral("PARTNERCSOP1"), QStringLiteral("TERMEKCSOP1")};
    int tipus = villamKodok.indexOf(villam);
    if (tipus < 0 || !VillamItemek[tipus]->isVisible())
        tipus = int(VillamszuresTipus::TermekNeve);
    VillamszuresTipusValtas(VillamszuresTipus(tipus));

    const QString hason = RegOlvas(true, Szekcio, Kulcs(QStringLiteral("Hason targyevek")), QStringLiteral("Targyev"));
    // An unknown text counts as no comparison.
    const int evek = hason == QLatin1String("Targyev-3") ? 3 : hason == QLatin1String("Targyev-2") ? 2 : hason == QLatin1String("Targyev-1") ? 1 : 0;
    if (evek == 0)
        OsszehasonlitasKikapcsolas();
    else
        OsszehasonlitasValasztas(evek);
}

void TGrafikonKimutForm::done(int result)
{
    // Saves while the window is still open, since QDialog::done hides it and ends exec(). The
    // close button, Esc and the window frame all arrive here through reject().
    FormClose();
    QDialog::done(result);
}

void TGrafikonKimutForm::FormClose()
{
    AblakMeretMentes(this);
    const QString tabla = Lekerdezes().tabla;
    const auto iras = [](const QString &nev, const QString &ertek) { RegIras(true, Szekcio, nev, ertek); };
    iras(Kulcs(QStringLiteral("Lista")), ListaCombo->currentText());
    iras(Kulcs(QStringLiteral("Bontás")), BontasCombo->currentText());
    // Indexed by the number of earlier years, 0 to 3, so it runs opposite to SorozatNevek.
    const QString hason[4] = {QStringLiteral("Targyev"), QStringLiteral("Targyev-1"), QStringLiteral("Targyev-2"), QStringLiteral("Targyev-3")};
    iras(Kulcs(QStringLiteral("Hason targyevek")), hason[Osszehasonlitas()]);
    iras(Kulcs(QStringLiteral("3D")), BoolSzoveg(Megjelenites3D->isChecked()));
    iras(Kulcs(QStringLiteral("Mark")), SzazalekItem->isChecked() ? QStringLiteral("smsPercent") : QStringLiteral("smsValue"));
    for (int i = 0; i < 4; ++i) {
        // Marks and colours are read from the chart's series and not from SorozatErtekek and
        // SorozatSzinek, which are refreshed only when the style changes and may be behind.
        iras(SorozatNevek[i] + QStringLiteral(" MarkOn ") + tabla, BoolSzoveg(DBChart1->series(i).marksVisible));
        iras(SorozatNevek[i] + QStringLiteral(" Color"), QString::number(WindowsSzinErtek(DBChart1->series(i).color)));
    }
    const chart::Style stilus = Stilus();
    iras(Kulcs(QStringLiteral("Stilus")), stilus == chart::Style::Line   ? QStringLiteral("VONAL")
                                          : stilus == chart::Style::Area ? QStringLiteral("TERULET")
                                          : stilus == chart::Style::Pie  ? QStringLiteral("KOR")
                                                                         : QStringLiteral("OSZLOP"));
    iras(Kulcs(QStringLiteral("ColorEachPoint")), BoolSzoveg(AutomatikusItem->isChecked()));
    const QString villamKodok[5] = {QStringLiteral("PARTNER NEVE"), QStringLiteral("TERMEK NEVE"), QStringLiteral("RAKTAR"),
                                    QStringLiteral("PARTNERCSOP1"), QStringLiteral("TERMEKCSOP1")};
    iras(Kulcs(QStringLiteral("Villamszures")), villamKodok[int(Villamtipus)]);
}

// --- Building the chart ----------------------------------------------------------------------------

GrafikonLekerdezes TGrafikonKimutForm::Lekerdezes() const
{
    GrafikonLekerdezes l;
    // The table name reaches SQL: only the two header tables are taken.
    l.tabla = BizonylatTabla.compare(QLatin1String("BEVETBIZONYLAT"), Qt::CaseInsensitive) == 0 ? QStringLiteral("BEVETBIZONYLAT")
                                                                                                  : QStringLiteral("SZALLITOLEVEL");
    // An empty combo has index -1, which is taken as the first breakdown.
    l.bontas = GrafikonBontas(qMax(0, BontasCombo->currentIndex()));
    l.mertek = GrafikonMertekSzovegbol(ListaCombo->currentText());
    l.brutto = ListaCombo->currentIndex() != 0;
    // Still the decimals of the previous build; ForgalomStat overwrites them once it knows the
    // measure.
    l.tizedes = Tizedesjegyek;
    return l;
}

int TGrafikonKimutForm::KivalasztottEv() const
{
    return EvCombo->currentText().toInt();
}

void TGrafikonKimutForm::Frissites()
{
    GenerateQuery();
}

void TGrafikonKimutForm::GenerateQuery()
{
    HomokoraKurzor homokora;
    SzurtListaLabel->hide();
    SzuresLeiras.clear();
    SzurtListaLabel->setToolTip(QString());
    GrafikonCim.clear();
    DBChart1->setTitleLines({});
    DBChart1->setAxisTitles(QString(), DBChart1->bottomAxisTitle());
    // ForgalomStat only switches on the slots it fills, so years left from a wider comparison have
    // to be switched off first. Slot 3 is always filled again.
    for (int i = 0; i < 3; ++i)
        DBChart1->series(i).active = false;
    const int y = KivalasztottEv();
    // With 2024 chosen and two earlier years compared this asks for 2022 to 2024. The call also
    // fills SzuresLeiras and GrafikonCim, which the lines below read.
    ForgalomStat(y - Osszehasonlitas(), y);
    const bool szurt = !SzuresLeiras.isEmpty();
    QStringList cim{GrafikonCim};
    // The last character is cut from the copy in the title, not from SzuresLeiras, which is closed
    // separately afterwards. Without a filter the last line would be the chart's own title, and
    // the cut would damage it.
    if (szurt) {
        cim += SzuresLeiras;
        cim.last().chop(1);
    }
    DBChart1->setTitleLines(cim);
    SzuresLeirasLezarasa(SzuresLeiras);
    SzurtListaLabel->setToolTip(QStringLiteral("Szűrőfeltételek:\n") + SzuresLeiras.join(QLatin1Char('\n')));
    SzurtListaLabel->setVisible(szurt);
    SzuresKiLabel->setVisible(szurt);
    DBChart1->refresh();
}

void TGrafikonKimutForm::ForgalomStat(int elsoEv, int ev)
{
    const QString yl = ev == elsoEv ? QString::number(ev) : QStringLiteral("%1-%2").arg(elsoEv).arg(ev);
    GrafikonLekerdezes l = Lekerdezes();
    const QString w = l.tabla == QLatin1String("SZALLITOLEVEL") ? QStringLiteral("fogyás értéke") : QStringLiteral("bevételezés");
    QString balTengely;
    switch (l.mertek) {
    case GrafikonMertek::Darab:
        Tizedesjegyek = 0;
        Mertekegyseg = QStringLiteral("db");
        balTengely = QStringLiteral("Bizonylatok (db)");
        break;
    case GrafikonMertek::Mennyiseg:
        // Quantities show at most two decimals: a setting of 3 gives 2, a setting of 0 stays 0.
        // The measure has no single unit, so the unit is left empty.
        Tizedesjegyek = qMin(Futas.MennyisegTizedes, 2);
        Mertekegyseg.clear();
        balTengely = ListaCombo->currentText();
        break;
    case GrafikonMertek::Ertek:
        Tizedesjegyek = 0;
        Mertekegyseg = QStringLiteral("Ft");
        balTengely = ElsoBetuNagy(w) + QStringLiteral(" (Ft)");
        break;
    }
    // l was filled before the switch set the decimals for this measure.
    l.tizedes = Tizedesjegyek;
    DBChart1->setAxisTitles(balTengely, QStringLiteral("Bizonylat kelte szerint"));
    GrafikonCim = GrafikonCimSzoveg(l, ListaCombo->currentText(), yl);
    const GrafikonAdatok adatok = ForgalomStatAdatok(DataModule1->MainConnection(), l, elsoEv, ev, Szures->Feltetelek());
    SzuresLeiras = adatok.leiras;
    for (int e = elsoEv; e <= ev; ++e) {
        // For 2022 to 2024 the slots are 1, 2 and 3, while the results are numbered 0, 1 and 2
        // from the first year. The range may span four years at most, or the slot would become
        // negative.
        chart::Series &s = DBChart1->series(3 - (ev - e));
        s.points = adatok.sorozatok[e - elsoEv];
        s.title = QStringLiteral("%1. év").arg(e);
        s.active = true;
    }
    for (int i = 0; i < 4; ++i) {
        DBChart1->series(i).decimals = Tizedesjegyek;
        // Only a pie's series of the chosen year carries the unit; it is cleared elsewhere so that
        // none remains after a change of style.
        DBChart1->series(i).unit = Stilus() == chart::Style::Pie && i == 3 ? Mertekegyseg : QString();
    }
}

chart::Style TGrafikonKimutForm::Stilus() const
{
    return KorItem->isChecked() ? chart::Style::Pie : VonalItem->isChecked() ? chart::Style::Line
                                                  : TeruletItem->isChecked() ? chart::Style::Area
                                                                             : chart::Style::Bar;
}

void TGrafikonKimutForm::StilusCsere()
{
    // Takes over the user's current colours and marks before the loop below writes them back.
    // During loading the arrays already hold the stored settings and the series still hold older
    // values, so copying then would lose what was read.
    if (!Betoltes)
        for (int i = 0; i < 4; ++i) {
            SorozatSzinek[i] = DBChart1->series(i).color;
            SorozatErtekek[i] = DBChart1->series(i).marksVisible;
        }
    const chart::Style stilus = Stilus();
    const int evek = Osszehasonlitas();
    const int y = KivalasztottEv();
    DBChart1->setStyle(stilus);
    for (int slot = 0; slot < 4; ++slot) {
        chart::Series &s = DBChart1->series(slot);
        // With two earlier years slots 1, 2 and 3 are active; with none, only slot 3.
        s.active = slot == 3 || slot >= 3 - evek;
        s.marksVisible = SorozatErtekek[slot];
        // Inactive slots get their year too: for 2024, slot 0 is titled 2021.
        s.title = QStringLiteral("%1. év").arg(y - (3 - slot));
        s.color = SorozatSzinek[slot];
        s.decimals = Tizedesjegyek;
        s.unit = stilus == chart::Style::Pie && slot == 3 ? Mertekegyseg : QString();
        s.colorEachPoint = slot == 3 && evek == 0 && AutomatikusItem->isChecked() && stilus != chart::Style::Pie;
    }
    MarkBeallitas();
}

void TGrafikonKimutForm::MarkBeallitas()
{
    DBChart1->setMarksStyle(SzazalekItem->isChecked() ? chart::MarksStyle::Percent : chart::MarksStyle::Value);
}

void TGrafikonKimutForm::BontasValtas()
{
    // In the yearly breakdown the years are the points of the chart, so choosing a year and
    // comparing it with earlier ones have no meaning and are put away.
    const bool eves = BontasCombo->currentIndex() == int(GrafikonBontas::Eves);
    for (QWidget *w : std::initializer_list<QWidget *>{EvLabel, EvCombo, TargyevBtn})
        w->setVisible(!eves);
    if (eves)
        OsszehasonlitasKikapcsolas();
}

QString TGrafikonKimutForm::GetGrafikonDocumentName() const
{
    // GrafikonCim comes from the last ForgalomStat, so the name is complete only after a chart has
    // been built. The title is cleaned because it becomes part of a file name.
    return (Lekerdezes().tabla == QLatin1String("SZALLITOLEVEL") ? QStringLiteral("Fogyások - ") : QStringLiteral("Bevételezések - "))
           + FajlnevTisztitas(GrafikonCim);
}

// --- Opening ---------------------------------------------------------------------------------------

void GrafikonMeghivasa(const QString &tabla)
{
    if (!JogosultsagEllenorzes(Jog::GrafikonBelep.kod))
        return;
    if (tabla == QLatin1String("BEVETBIZONYLAT") && !JogosultsagEllenorzes(Jog::BeszerzesiarMegtekint.kod))
        return;
    TGrafikonKimutForm ablak(Futas.FoAblak);
    // Must be set before exec(), whose show event runs FormShow: the titles, the year list, the
    // setting keys and the first query all depend on it. The filter dialog is likewise reset
    // before that query reads its conditions.
    ablak.BizonylatTabla = tabla;
    ablak.Szures->SzuresTorlese();
    ablak.exec();
}
