/*
 * Builds the menus, shortcuts and signal links of the chart window and holds the handlers behind
 * them. MenukLetrehozasa has to run before the other methods, because the checked state of its
 * actions is what later tells the style, the comparison and the quick filter kind. Series 3 of the
 * chart carries the main data, while series 0 to 2 are switched off when no comparison runs. The
 * quick filter combo and the filter dialog Szures describe the same conditions: Villamszures
 * copies the combo into the dialog and VillamszuresSzinkron copies the dialog into the combo.
 * After either copy, Frissites brings the chart up to date.
 */
#include "reports/grafikonkimut.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/linkcimke.h"
#include "core/widgets/menunyitas.h"
#include "platform/db/query.h"
#include "platform/ui/colordialogservice.h"
#include "platform/ui/filedialogservice.h"
#include "core/szurescommon.h"
#include "reports/grafikonkimutnyomt.h"
#include "reports/grafikonszures.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QToolButton>

namespace {


// With a group the action becomes checkable and joins it; QActionGroup is exclusive by default, so
// checking one member unchecks the rest. Without a group it stays a plain command.
QAction *Elem(QMenu *menu, const QString &felirat, QActionGroup *csoport = nullptr)
{
    QAction *action = menu->addAction(felirat);
    if (csoport) {
        action->setCheckable(true);
        csoport->addAction(action);
    }
    return action;
}

// The window owns the shortcut and is also the context of the connection, so a lambda that
// captured the form cannot run after the form is gone.
void Billentyu(QWidget *ablak, const QKeySequence &kulcs, const std::function<void()> &muvelet)
{
    QObject::connect(new QShortcut(kulcs, ablak), &QShortcut::activated, ablak, muvelet);
}

} // namespace

// Handlers hang on triggered, not on toggled. A setChecked call from code therefore changes the
// tick without running a handler, while a click or trigger() runs it. The methods below depend on
// this when they correct ticks themselves.
void TGrafikonKimutForm::MenukLetrehozasa()
{
    GrafikonMenu = new QMenu(this);
    Megjelenites3D = GrafikonMenu->addAction(QStringLiteral("3D megjelenítés"));
    Megjelenites3D->setCheckable(true);
    connect(Megjelenites3D, &QAction::triggered, this, [this] { DBChart1->setView3D(Megjelenites3D->isChecked()); });
    QMenu *eredmeny = GrafikonMenu->addMenu(QStringLiteral("Eredmény típusa"));
    auto *markok = new QActionGroup(this);
    ErtekItem = Elem(eredmeny, QStringLiteral("Érték"), markok);
    SzazalekItem = Elem(eredmeny, QStringLiteral("Százalék"), markok);
    ErtekItem->setChecked(true);
    connect(markok, &QActionGroup::triggered, this, [this] { MarkBeallitas(); });
    QMenu *stilus = GrafikonMenu->addMenu(QStringLiteral("Stílus"));
    auto *stilusok = new QActionGroup(this);
    OszlopItem = Elem(stilus, QStringLiteral("Oszlop"), stilusok);
    VonalItem = Elem(stilus, QStringLiteral("Vonal"), stilusok);
    TeruletItem = Elem(stilus, QStringLiteral("Terület"), stilusok);
    KorItem = Elem(stilus, QStringLiteral("Kör"), stilusok);
    OszlopItem->setChecked(true);
    connect(stilusok, &QActionGroup::triggered, this, &TGrafikonKimutForm::StilusValasztas);
    GrafikonMenu->addSeparator();
    AlapertelmezettItem = GrafikonMenu->addAction(QStringLiteral("Alapértelmezett beállítások visszaállítása"));
    connect(AlapertelmezettItem, &QAction::triggered, this, &TGrafikonKimutForm::AlapertelmezesekVisszaallitasa);

    SorozatMenu = new QMenu(this);
    EredmenyItem = SorozatMenu->addAction(QStringLiteral("Eredmény megjelenítése"));
    // Works on KivalasztottSorozat, which SorozatMenuMegnyitas stores before it opens this menu.
    connect(EredmenyItem, &QAction::triggered, this, [this] {
        chart::Series &s = DBChart1->series(KivalasztottSorozat);
        s.marksVisible = !s.marksVisible;
        DBChart1->refresh();
    });
    // This entry and the submenu after it carry the same label. SorozatMenuMegnyitas shows at most
    // one of them, depending on whether a comparison is on.
    SzinValasztasItem = SorozatMenu->addAction(QStringLiteral("Szín választása"));
    connect(SzinValasztasItem, &QAction::triggered, this, &TGrafikonKimutForm::SzinValasztas);
    SzinMenu = SorozatMenu->addMenu(QStringLiteral("Szín választása"));
    auto *szinek = new QActionGroup(this);
    AutomatikusItem = Elem(SzinMenu, QStringLiteral("Automatikus (több szín használata)"), szinek);
    EgySzinItem = Elem(SzinMenu, QStringLiteral("Egy megadott szín használata"), szinek);
    AutomatikusItem->setChecked(true);
    connect(AutomatikusItem, &QAction::triggered, this, &TGrafikonKimutForm::AutomatikusSzinek);
    connect(EgySzinItem, &QAction::triggered, this, &TGrafikonKimutForm::EgySzinValasztas);

    VillamMenu = new QMenu(this);
    QAction *cim = VillamMenu->addAction(QStringLiteral("Egyszerűsített szűrés típusa:"));
    cim->setEnabled(false);
    auto *villam = new QActionGroup(this);
    // The position of a label is cast to VillamszuresTipus in the loop below, so the order here
    // must follow the values of that enum.
    const QString villamFeliratok[5] = {QStringLiteral("Partner neve szerint"), QStringLiteral("Termék neve szerint"),
                                        QStringLiteral("Raktár szerint"), QStringLiteral("Partner csoportja szerint"),
                                        QStringLiteral("Termék csoportja szerint")};
    for (int i = 0; i < 5; ++i) {
        if (i == 3)
            VillamMenu->addSeparator();
        VillamItemek[i] = Elem(VillamMenu, villamFeliratok[i], villam);
        // The index is captured by value; a reference would dangle once the loop has ended.
        connect(VillamItemek[i], &QAction::triggered, this, [this, i] { VillamszuresTipusValtas(VillamszuresTipus(i)); });
    }

    TargyevMenu = new QMenu(this);
    const QString evFeliratok[3] = {QStringLiteral("Előző tárgyév megjelenítése"), QStringLiteral("Előző 2 tárgyév megjelenítése"),
                                    QStringLiteral("Előző 3 tárgyév megjelenítése")};
    // The index in TargyevItemek is the number of earlier years to show, and 0 means no
    // comparison. The labels start at 0, so evek = 1 takes evFeliratok[0].
    for (int evek = 1; evek <= 3; ++evek) {
        TargyevItemek[evek] = TargyevMenu->addAction(evFeliratok[evek - 1]);
        // These items are in no action group, so a click on the ticked one unticks it.
        // OsszehasonlitasValasztas and OsszehasonlitasKikapcsolas restore the rule that exactly
        // one of the four is ticked.
        TargyevItemek[evek]->setCheckable(true);
        connect(TargyevItemek[evek], &QAction::triggered, this, [this, evek] { OsszehasonlitasValasztas(evek); });
    }
    TargyevMenu->addSeparator();
    TargyevItemek[0] = TargyevMenu->addAction(QStringLiteral("Összehasonlítás kikapcsolása"));
    TargyevItemek[0]->setCheckable(true);
    TargyevItemek[0]->setChecked(true);
    connect(TargyevItemek[0], &QAction::triggered, this, &TGrafikonKimutForm::OsszehasonlitasKikapcsolas);

    ExportMenu = new QMenu(this);
    VagolapAct = ExportMenu->addAction(QStringLiteral("Grafikon másolása vágólapra"));
    VagolapAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    KepMentesAct = ExportMenu->addAction(QStringLiteral("Grafikon mentése képként"));
    connect(VagolapAct, &QAction::triggered, this, &TGrafikonKimutForm::VagolapActExecute);
    connect(KepMentesAct, &QAction::triggered, this, &TGrafikonKimutForm::KepMentesExecute);

    connect(SzuresBtn, &QPushButton::clicked, this, &TGrafikonKimutForm::SzuresActExecute);
    connect(FrissitBtn, &QPushButton::clicked, this, &TGrafikonKimutForm::FrissitActExecute);
    connect(NyomtatasBtn, &QPushButton::clicked, this, &TGrafikonKimutForm::NyomtatasActExecute);
    connect(ExportBtn, &QPushButton::clicked, this, [this] { MenuNyitas(ExportMenu); });
    connect(NezetBtn, &QPushButton::clicked, this, [this] { MenuNyitas(GrafikonMenu); });
    connect(TargyevBtn, &QToolButton::clicked, this, [this] { MenuNyitas(TargyevMenu); });
    connect(VillamszuresLabel, &LinkCimke::clicked, this, [this] { MenuNyitas(VillamMenu); });
    connect(DBChart1, &chart::Chart::backgroundClicked, this, [this] { MenuNyitas(GrafikonMenu); });
    // The signal hands over the index of the clicked series, which the series menu needs; a click
    // on the background opens the general chart menu instead.
    connect(DBChart1, &chart::Chart::seriesClicked, this, &TGrafikonKimutForm::SorozatMenuMegnyitas);
    Billentyu(this, QKeySequence(Qt::Key_F4), [this] { SzuresActExecute(); });
    Billentyu(this, QKeySequence(Qt::SHIFT | Qt::Key_F4), [this] { SzuresKiActExecute(); });
    Billentyu(this, QKeySequence(Qt::Key_F5), [this] { FrissitActExecute(); });
    Billentyu(this, QKeySequence(Qt::Key_F9), [this] { NyomtatasActExecute(); });
    Billentyu(this, QKeySequence(Qt::SHIFT | Qt::Key_F9), [this] { MenuNyitas(ExportMenu); });
    Billentyu(this, QKeySequence(Qt::CTRL | Qt::Key_C), [this] { VagolapActExecute(); });
    Billentyu(this, QKeySequence(Qt::ALT | Qt::Key_N), [this] { MenuNyitas(GrafikonMenu); });
    Billentyu(this, QKeySequence(Qt::CTRL | Qt::Key_F4), [this] { MenuNyitas(VillamMenu); });
    Billentyu(this, QKeySequence(Qt::ALT | Qt::Key_T), [this] { MenuNyitas(TargyevMenu); });
    Billentyu(this, QKeySequence(Qt::Key_F1), [] { HelpTemakor(QStringLiteral("grafikonkimut.htm")); });
}

// --- Style, marks, colours and comparison ----------------------------------------------------------

void TGrafikonKimutForm::StilusValasztas(QAction *item)
{
    // A pie shows one series, so the comparison is switched off and the marks of series 3 are
    // turned on before StilusCsere applies the new style.
    item->setChecked(true);
    if (item == KorItem) {
        OsszehasonlitasKikapcsolas();
        DBChart1->series(3).marksVisible = true;
        SorozatErtekek[3] = true;
    }
    StilusCsere();
}

// Gives the number of earlier years compared, 1 to 3, or 0 for none. The lowest ticked item wins,
// so the result is reliable once the ticks have been put in order, not in the middle of a click.
int TGrafikonKimutForm::Osszehasonlitas() const
{
    for (int evek = 1; evek <= 3; ++evek)
        if (TargyevItemek[evek]->isChecked())
            return evek;
    return 0;
}

// When this runs from a click, Qt has already toggled the clicked item, so the ticks are a mix of
// the old and the new state until the loop below settles them.
void TGrafikonKimutForm::OsszehasonlitasValasztas(int evek)
{
    if (KorItem->isChecked()) {
        // The item checked itself on its click; a pie never compares.
        for (int i = 0; i < 4; ++i)
            TargyevItemek[i]->setChecked(i == 0);
        Figyelmeztetes(QStringLiteral("Ez a funkció kördiagram esetén nem elérhető!"), QStringLiteral("Figyelmeztetés"));
        return;
    }
    // Recovers the choice that held before the click. With 1 active and 3 clicked, items 1 and 3
    // are both ticked and the result is 1. With the comparison off and 2 clicked, item 0 is still
    // ticked and the result is 0. When the active 2 is clicked again it has unticked itself,
    // nothing is ticked, and the result is evek, that is 2.
    const int elozo = [this, evek] {
        for (int i = 1; i <= 3; ++i)
            if (i != evek && TargyevItemek[i]->isChecked())
                return i;
        return TargyevItemek[0]->isChecked() ? 0 : evek;
    }();
    for (int i = 0; i < 4; ++i)
        TargyevItemek[i]->setChecked(i == evek);
    // The same choice again needs its tick back, which the loop has just done, but no new query.
    if (elozo == evek)
        return;
    // In a comparison colour tells the years apart, so the points of series 3 must share one
    // colour and the legend has to be visible.
    DBChart1->series(3).colorEachPoint = false;
    DBChart1->setLegendVisible(true);
    if (!Betoltes)
        FrissitActExecute();
}

// Ends the comparison without a new query: the other series are hidden and the title is shortened.
// It also serves the pie style and the reset, so it sets all four ticks itself instead of relying
// on a click.
void TGrafikonKimutForm::OsszehasonlitasKikapcsolas()
{
    for (int i = 0; i < 4; ++i)
        TargyevItemek[i]->setChecked(i == 0);
    for (int i = 0; i < 3; ++i)
        DBChart1->series(i).active = false;
    // Choosing a comparison turned off the colouring by point; it comes back if the automatic mode
    // is still the ticked one.
    if (AutomatikusItem->isChecked())
        AutomatikusSzinek();
    DBChart1->setLegendVisible(false);
    // Everything after the first bracket is replaced by the selected year: with 2024 selected,
    // "Forgalom (2022-2024)" becomes "Forgalom (2024)". A title without a bracket is left as it
    // is.
    const qsizetype zarojel = GrafikonCim.indexOf(QLatin1Char('('));
    if (zarojel >= 0) {
        GrafikonCim = GrafikonCim.left(zarojel + 1) + QString::number(KivalasztottEv()) + QLatin1Char(')');
        // Just the first title line is replaced, so further lines under it survive.
        QStringList cim = DBChart1->titleLines();
        if (cim.isEmpty())
            cim << GrafikonCim;
        else
            cim[0] = GrafikonCim;
        DBChart1->setTitleLines(cim);
    }
    DBChart1->refresh();
}

// Does nothing while Betoltes is set. For a pie the flag on series 3 is switched off, so the
// result depends on the style in force at the time of the call.
void TGrafikonKimutForm::AutomatikusSzinek()
{
    if (Betoltes)
        return;
    AutomatikusItem->setChecked(true);
    DBChart1->series(3).colorEachPoint = Stilus() != chart::Style::Pie;
    DBChart1->refresh();
}

void TGrafikonKimutForm::EgySzinValasztas()
{
    if (Betoltes)
        return;
    // Until the colour is chosen the automatic colours stay.
    AutomatikusItem->setChecked(DBChart1->series(3).colorEachPoint);
    // The click has already moved the tick to the single colour item, and the line above moves it
    // back if the points are still coloured one by one. An invalid colour from the dialog then
    // leaves both the ticks and the chart unchanged.
    const QColor szin = ui::colorDialogs().color(this, DBChart1->series(KivalasztottSorozat).color);
    if (!szin.isValid())
        return;
    EgySzinItem->setChecked(true);
    chart::Series &s = DBChart1->series(KivalasztottSorozat);
    // The colouring by point has to go off, or the chosen colour would not hold for the whole
    // series.
    s.colorEachPoint = false;
    s.color = szin;
    DBChart1->refresh();
}

// Recolours one series of a comparison. No tick and no colorEachPoint need changing here, because
// OsszehasonlitasValasztas has already turned the colouring by point off.
void TGrafikonKimutForm::SzinValasztas()
{
    const QColor szin = ui::colorDialogs().color(this, DBChart1->series(KivalasztottSorozat).color);
    if (!szin.isValid())
        return;
    DBChart1->series(KivalasztottSorozat).color = szin;
    DBChart1->refresh();
}

// The series is stored before the menu opens, as the handlers of the menu read it from
// KivalasztottSorozat. The first entry is worded as the action it will perform, so visible marks
// give the text for hiding them.
void TGrafikonKimutForm::SorozatMenuMegnyitas(int sorozat)
{
    KivalasztottSorozat = sorozat;
    EredmenyItem->setText(DBChart1->series(sorozat).marksVisible ? QStringLiteral("Eredmény elrejtése")
                                                                 : QStringLiteral("Eredmény megjelenítése"));
    const bool kor = Stilus() == chart::Style::Pie;
    // A pie offers neither colour entry. Columns compared with 2 earlier years offer the plain
    // colour choice; columns without a comparison offer the submenu with the automatic and single
    // colour modes.
    SzinValasztasItem->setVisible(!kor && Osszehasonlitas() != 0);
    SzinMenu->menuAction()->setVisible(!kor && Osszehasonlitas() == 0);
    MenuNyitas(SorozatMenu);
}

// The comparison goes first, so that the hidden series and the title are settled before colours
// and style are reset.
void TGrafikonKimutForm::AlapertelmezesekVisszaallitasa()
{
    if (Osszehasonlitas() != 0)
        OsszehasonlitasKikapcsolas();
    if (!Megjelenites3D->isChecked()) {
        // setChecked does not emit triggered, so the chart has to be told about the 3D view
        // separately.
        Megjelenites3D->setChecked(true);
        DBChart1->setView3D(true);
    }
    for (int i = 0; i < 4; ++i) {
        SorozatSzinek[i] = WindowsSzin(GrafikonAlapSzinek[i]);
        SorozatErtekek[i] = true;
        DBChart1->series(i).color = SorozatSzinek[i];
        DBChart1->series(i).marksVisible = true;
    }
    // trigger() runs the handler even if the item is already ticked. The column style comes before
    // the automatic colours because AutomatikusSzinek would leave the colouring by point off while
    // the style is still a pie.
    ErtekItem->trigger();
    OszlopItem->trigger();
    AutomatikusItem->trigger();
}

// --- Filter and quick filter -----------------------------------------------------------------------

void TGrafikonKimutForm::SzuresActExecute()
{
    // A cancelled dialog leaves the combo and the chart as they were.
    if (Szures->exec() != QDialog::Accepted)
        return;
    // Szinkronizalas marks the combo change as made by code and not by the user, so it has to
    // enclose the whole synchronisation.
    Szinkronizalas = true;
    VillamszuresSzinkron();
    Szinkronizalas = false;
    // Frissites is called directly. FrissitActExecute would first write the combo back into the
    // dialog: with two warehouses ticked the combo stands at 0, and both ticks would be lost.
    Frissites();
}

// Clears the dialog first and then moves the combo to its empty entry, so both sides agree before
// the chart is refreshed.
void TGrafikonKimutForm::SzuresKiActExecute()
{
    Szures->SzuresTorlese();
    Szinkronizalas = true;
    DBVillamszures->setCurrentIndex(0);
    Szinkronizalas = false;
    Frissites();
}

// Carries the combo's value into the dialog before the refresh. The false argument matters: with
// true, Villamszures would call this method again without end.
void TGrafikonKimutForm::FrissitActExecute()
{
    Villamszures(false);
    Frissites();
}

// Gives the id of the chosen record. Both the first entry and an empty combo give 0, which means
// no quick filter.
int TGrafikonKimutForm::VillamszuresErtek() const
{
    return DBVillamszures->currentData().toInt();
}

// Each select returns the id in column 0 and the text in column 1, the order the filling loop
// relies on. The list depends on Villamtipus, which must be set beforehand.
void TGrafikonKimutForm::VillamszuresListaToltes()
{
    QString sql;
    switch (Villamtipus) {
    case VillamszuresTipus::PartnerNeve:
        sql = QStringLiteral("select id, szlanev as megnevezes from ugyfel where torolt is null order by szlanev");
        break;
    case VillamszuresTipus::TermekNeve:
        sql = QStringLiteral("select id, megnevezes from termek where torolt is null order by megnevezes");
        break;
    case VillamszuresTipus::Raktar: {
        // A list of permitted warehouses narrows the choice; an empty one adds no condition, so
        // every warehouse that is not deleted is offered.
        const QString raktarak = EngedelyezettRaktarLista();
        sql = QStringLiteral("select id, megnevezes from raktar where torolt is null ")
              + (raktarak.isEmpty() ? QString() : QStringLiteral("and id in (") + raktarak + QStringLiteral(") "))
              + QStringLiteral("order by megnevezes");
        break;
    }
    // Both group kinds live in one table and differ in the tipus letter, P for partners and T for
    // products.
    case VillamszuresTipus::PartnerCsoport:
    case VillamszuresTipus::TermekCsoport:
        sql = QStringLiteral("select id, megnevezes from csoportok where tipus='%1' and torolt is null order by megnevezes")
                  .arg(Villamtipus == VillamszuresTipus::PartnerCsoport ? QLatin1Char('P') : QLatin1Char('T'));
        break;
    }
    // Clearing and filling would otherwise emit index changes for half-built lists. The block
    // lasts to the end of the method, so the final setCurrentIndex is silent too.
    const QSignalBlocker blokk(DBVillamszures);
    DBVillamszures->clear();
    // Entry 0 with id 0 stands for no filter; VillamszuresErtek and the resets to index 0 depend
    // on it being first.
    DBVillamszures->addItem(QStringLiteral("<Nincs megadva>"), 0);
    QSqlQuery query = db::exec(DataModule1->MainConnection(), sql);
    while (query.next())
        DBVillamszures->addItem(query.value(1).toString(), query.value(0).toInt());
    DBVillamszures->setCurrentIndex(0);
}

// Selects the entry with this id; 0 or a negative id selects the empty entry. An id not in the
// list causes one reload, since the record may be newer than the list. If it is still absent,
// findData gives -1 and qMax turns that into 0.
void TGrafikonKimutForm::VillamszuresBeallitas(int id)
{
    int index = id > 0 ? DBVillamszures->findData(id) : 0;
    if (index < 0) {
        VillamszuresListaToltes();
        index = qMax(0, DBVillamszures->findData(id));
    }
    DBVillamszures->setCurrentIndex(index);
}

void TGrafikonKimutForm::VillamszuresTipusValtas(VillamszuresTipus tipus)
{
    // Emptied while the previous kind still holds: its condition leaves the dialog.
    if (VillamszuresErtek() != 0)
        DBVillamszures->setCurrentIndex(0);
    // The kind must change before the list is loaded, as it decides which select is run.
    Villamtipus = tipus;
    VillamszuresListaToltes();
    // Needed when the kind is set from code; after a click the tick is already there.
    VillamItemek[int(tipus)]->setChecked(true);
    // Turns the menu text into a caption: "Partner neve szerint" becomes "Partner neve:". The
    // ampersand is removed as it would mark a mnemonic. text() returns a copy, so the menu entry
    // keeps its wording.
    VillamszuresLabel->setText(VillamItemek[int(tipus)]->text().remove(QStringLiteral(" szerint")).remove(QLatin1Char('&'))
                               + QLatin1Char(':'));
}

namespace {

// Maps the three kinds that filter through a tick list. Any other kind would end up as
// Termekcsoport, so callers must deal with the two name kinds first, as both do.
GrafikonSzuresDoboz VillamDoboz(VillamszuresTipus tipus)
{
    return tipus == VillamszuresTipus::Raktar           ? GrafikonSzuresDoboz::Raktar
           : tipus == VillamszuresTipus::PartnerCsoport ? GrafikonSzuresDoboz::Partnercsoport
                                                        : GrafikonSzuresDoboz::Termekcsoport;
}

} // namespace

// Writes the combo's value into the dialog field that belongs to the current kind and leaves the
// other conditions alone. Names go into a mode, a text and an id; the other kinds go into a tick
// list.
void TGrafikonKimutForm::Villamszures(bool frissit)
{
    TGrafikonSzuresForm &d = *Szures;
    const int ertek = VillamszuresErtek();
    const bool partner = Villamtipus == VillamszuresTipus::PartnerNeve;
    if (partner || Villamtipus == VillamszuresTipus::TermekNeve) {
        QComboBox *mod = partner ? d.ugyfelnevszurmod : d.termeknevszurmod;
        QLineEdit *nev = partner ? d.ugyfelnev : d.termeknev;
        // A reference, so that the assignments below land in the dialog itself.
        int &id = partner ? d.SzuresPartnerID : d.SzuresTermekID;
        if (ertek != 0) {
            SzuroAblak::Valasztott(nev, mod, id, DBVillamszures->currentText(), ertek);
        } else {
            mod->setCurrentIndex(0);
            nev->clear();
            id = 0;
        }
    } else {
        const GrafikonSzuresDoboz doboz = VillamDoboz(Villamtipus);
        // The tick list may not have been filled yet, and with no entries there would be nothing
        // to tick.
        if (d.Lista(doboz).isEmpty())
            d.SzimplaCheckBoxFeltoltesEljaras(doboz);
        // Leaves at most the chosen entry ticked, so earlier ticks in this list are dropped. Ids
        // are compared as text: a value of 12 ticks the entry "12". A value of 0 unticks them all.
        for (TSzuresCsopRecord &bejegyzes : d.Lista(doboz))
            bejegyzes.Bejelolve = ertek != 0 && bejegyzes.Azonosito == QString::number(ertek);
    }
    if (frissit)
        FrissitActExecute();
}

// The combo can express a single record, so conditions it cannot show become 0. For names the
// stored id counts just in mode 3; in other modes it is ignored.
void TGrafikonKimutForm::VillamszuresSzinkron()
{
    TGrafikonSzuresForm &d = *Szures;
    int id = 0;
    if (Villamtipus == VillamszuresTipus::PartnerNeve) {
        id = d.ugyfelnevszurmod->currentIndex() == 3 ? d.SzuresPartnerID : 0;
    } else if (Villamtipus == VillamszuresTipus::TermekNeve) {
        id = d.termeknevszurmod->currentIndex() == 3 ? d.SzuresTermekID : 0;
    } else {
        const TSzuresCsopArray &lista = d.Lista(VillamDoboz(Villamtipus));
        // One ticked entry "12" gives 12; ticks on "12" and "15" give a count of 2 and the id
        // stays 0. The count of exactly 1 also guarantees that find_if below finds an entry to
        // dereference.
        const auto jelolt = std::count_if(lista.begin(), lista.end(), [](const TSzuresCsopRecord &r) { return r.Bejelolve; });
        if (jelolt == 1)
            id = std::find_if(lista.begin(), lista.end(), [](const TSzuresCsopRecord &r) { return r.Bejelolve; })->Azonosito.toInt();
    }
    VillamszuresBeallitas(qMax(0, id));
}

// --- Pictures --------------------------------------------------------------------------------------

void TGrafikonKimutForm::VagolapActExecute()
{
    DBChart1->copyToClipboard();
}

void TGrafikonKimutForm::KepMentesExecute()
{
    // The folder of the last save is the starting point, with the root of drive C as the fallback.
    const QString mappa = RegOlvas(true, QStringLiteral("Grafikon"), QStringLiteral("Grafikon path"), QStringLiteral("C:\\"));
    const QString svgSzuro = QStringLiteral("SVG kép fájlok (*.svg)");
    QString valasztott;
    QString fajl = ui::fileDialogs().saveFileName(this, QStringLiteral("Fájlnév megadása"), QDir(mappa).filePath(GetGrafikonDocumentName()),
                                                  QStringLiteral("Bitmap kép fájlok (*.bmp);;") + svgSzuro, &valasztott);
    if (fajl.isEmpty())
        return;
    // A name of another type gets the extension of the type chosen, so that its content matches it.
    const QString kiterjesztes = QFileInfo(fajl).suffix().toLower();
    // With the SVG type chosen, "forgalom.v2" has the suffix v2 and becomes "forgalom.v2.svg". A
    // typed bmp or svg ending is kept even if the other type is selected in the dialog.
    if (kiterjesztes != QLatin1String("bmp") && kiterjesztes != QLatin1String("svg"))
        fajl += valasztott == svgSzuro ? QStringLiteral(".svg") : QStringLiteral(".bmp");
    // The folder is remembered before the picture is written, so it is kept even when the save
    // fails.
    RegIras(true, QStringLiteral("Grafikon"), QStringLiteral("Grafikon path"), QFileInfo(fajl).absolutePath() + QLatin1Char('/'));
    // The format follows the final name and not the chosen type, which keeps content and extension
    // in step.
    const bool svg = fajl.right(3).toUpper() == QLatin1String("SVG");
    if (svg ? DBChart1->saveSvg(fajl) : DBChart1->saveBmp(fajl))
        Informacio(QStringLiteral("A kép mentése sikeresen befejeződött!"), QStringLiteral("Információ"));
    else
        Figyelmeztetes(QStringLiteral("A kép mentése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
}

// The print dialog reads the chart from this form while it runs; exec() blocks, so the form
// outlives it.
void TGrafikonKimutForm::NyomtatasActExecute()
{
    TGrafikonKimutNyomtForm form(this);
    form.exec();
}
