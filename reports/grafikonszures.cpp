/*
 * Runs the filter dialog of the turnover charts and hands its state over as a GrafikonFeltetelek
 * snapshot. Each check list exists twice, as an array of entries and as the box that shows them;
 * Doboz and Lista map the same enum value to the two halves, and the snapshot takes its ticks from
 * the arrays. The constructor builds both pages before it connects anything, since the page
 * builders create the controls. FormShow then fills the boxes that are still empty and loads the
 * ticks, while SzuresTorlese resets the arrays and fields.
 */
#include "reports/grafikonszures.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/datumvalaszto.h"
#include "core/filters/tetelszuroablak.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {

// Where each check list is filled from: table, condition, order and the name shown.
struct DobozForras {
    QString tabla, feltetel, rendezes, nev;
    // Passed on unchanged as the last argument of SzuresListaFeltoltes; it is true for the two
    // group lists.
    bool ures;
};

DobozForras Forras(GrafikonSzuresDoboz doboz)
{
    const QString megnevezes = QStringLiteral("MEGNEVEZES");
    switch (doboz) {
    case GrafikonSzuresDoboz::Partnercsoport:
        // Partner and product groups share one table, and tipus separates them: 'P' here, 'T' for
        // the products.
        return {QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='P' and torolt is null"), QString(), megnevezes, true};
    case GrafikonSzuresDoboz::Termekcsoport:
        return {QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='T' and torolt is null"), QString(), megnevezes, true};
    case GrafikonSzuresDoboz::Afakulcs:
        return {QStringLiteral("AFAKULCS"), QStringLiteral("torolt is null"), QStringLiteral("kulcs desc, hosszunev"), QStringLiteral("HOSSZUNEV"),
                false};
    case GrafikonSzuresDoboz::Raktar:
    case GrafikonSzuresDoboz::Felhasznalo:
        break;
    }
    // This is the warehouse source. The user list would end up here too, but
    // SzimplaCheckBoxFeltoltesEljaras handles it before asking for a source.
    return {QStringLiteral("RAKTAR"), QStringLiteral("torolt is null"), QString(), megnevezes, false};
}

// Clearing and showing both loop over this array, so a new kind of list must be added here too, or
// its ticks are neither reset nor loaded.
constexpr GrafikonSzuresDoboz Dobozok[] = {GrafikonSzuresDoboz::Partnercsoport, GrafikonSzuresDoboz::Afakulcs,
                                           GrafikonSzuresDoboz::Termekcsoport, GrafikonSzuresDoboz::Raktar,
                                           GrafikonSzuresDoboz::Felhasznalo};

} // namespace

TGrafikonSzuresForm::TGrafikonSzuresForm(QWidget *parent)
    : SzuroAblak(parent)
{
    setObjectName(QStringLiteral("GrafikonSzuresForm"));
    setWindowTitle(QStringLiteral("Szűrés"));
    Fejlec->setFelirat(windowTitle());
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(AlapLap(), QStringLiteral("&Alapadatok szerint [ Alt+A ]"));
    PageControl1->addTab(CsoportLap(), QStringLiteral("&Csoportosítás szerint [ Alt+C ]"));
    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(PageControl1);
    Elrendezes(tartalom);

    PartnerKeresesKey = new QShortcut(QKeySequence(Qt::Key_F3), this);
    TermekKeresesKey = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(PartnerKeresesKey, &QShortcut::activated, this, &TGrafikonSzuresForm::PartnerKeresesActExecute);
    connect(TermekKeresesKey, &QShortcut::activated, this, &TGrafikonSzuresForm::TermekKeresesActExecute);
    connect(PartnerKeresesBtn, &QPushButton::clicked, this, &TGrafikonSzuresForm::PartnerKeresesActExecute);
    connect(TermekKeresesBtn, &QPushButton::clicked, this, &TGrafikonSzuresForm::TermekKeresesActExecute);
    // Connected only after the tabs are added and the shortcuts exist: QTabWidget reports a page
    // change as soon as it gets its first tab, and LapValtas uses both shortcuts.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TGrafikonSzuresForm::LapValtas);
    // Ties each picked id to its name field and mode, so that a change in either drops the id.
    // SzuresTorlese depends on this link in its order of steps.
    ValasztottAzonosito(ugyfelnevszurmod, ugyfelnev, SzuresPartnerID);
    ValasztottAzonosito(termeknevszurmod, termeknev, SzuresTermekID);
    SzuresTorlese();
}

QWidget *TGrafikonSzuresForm::AlapLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    datumtol = new DatumValaszto(lap);
    datumig = new DatumValaszto(lap);
    Sor(grid, QStringLiteral("Bizonylat kelte:"), Idoszak(lap, datumtol, datumig));
    auto *listak = new QHBoxLayout;
    // The row helpers fill the control and button members named here, which are null until this
    // call. Code that uses them, such as the connections in the constructor, has to come after
    // both pages are built.
    Sorok(lap, grid, listak,
          {SzovegSor(QStringLiteral("Partner neve:"), ugyfelnevszurmod, ugyfelnev, 100, NegyMod).Gombbal(PartnerKeresesBtn),
           SzovegSor(QStringLiteral("Termék neve:"), termeknevszurmod, termeknev, 100, NegyMod)
               .Gombbal(TermekKeresesBtn, QStringLiteral("Keresés [F4]")),
           SzovegSor(QStringLiteral("Termékkód:"), termekkodszurmod, termekkod, 20),
           SzovegSor(QStringLiteral("Cikkszám:"), cikkszamszurmod, cikkszam, 20),
           SzovegSor(QStringLiteral("Vtsz/Szj/Teszor:"), vtszszurmod, vtsz, 15),
           SzovegSor(QStringLiteral("Mennyiségi egység:"), meeszurmod, mee, 5),
           ListaSor(QStringLiteral("Raktár"), RaktarCLB, Raktarak, 1), ListaSor(QStringLiteral("ÁFA kulcsok"), AfakulcsCLB, Afakulcsok, 2)});
    Oldal(lap, grid, listak);
    return lap;
}

QWidget *TGrafikonSzuresForm::CsoportLap()
{
    auto *lap = new QWidget(this);
    auto *layout = new QHBoxLayout(lap);
    // This page has check lists only, so there is no grid to pass. The user list also gets its
    // group box stored in GBFelhasznalok, which FormShow needs.
    Sorok(lap, nullptr, layout,
          {ListaSor(QStringLiteral("Partnercsoport"), Partnercsop1CLB, PartnerCsoportok, 3),
           ListaSor(QStringLiteral("Termékcsoport"), Termekcsop1CLB, TermekCsoportok, 4),
           ListaSor(QStringLiteral("Felhasználó"), FelhasznalokCLB, Felhasznalok, 5).Csoporttal(GBFelhasznalok)});
    return lap;
}

// Must stay in step with Lista: if the two disagreed on a value, the ticks of one list would be
// shown in the box of another.
QListWidget *TGrafikonSzuresForm::Doboz(GrafikonSzuresDoboz doboz) const
{
    switch (doboz) {
    case GrafikonSzuresDoboz::Partnercsoport:
        return Partnercsop1CLB;
    case GrafikonSzuresDoboz::Afakulcs:
        return AfakulcsCLB;
    case GrafikonSzuresDoboz::Termekcsoport:
        return Termekcsop1CLB;
    case GrafikonSzuresDoboz::Raktar:
        return RaktarCLB;
    case GrafikonSzuresDoboz::Felhasznalo:
        break;
    }
    return FelhasznalokCLB;
}

// Returns the member itself, not a copy, so ticks changed through it reach the next Feltetelek
// snapshot.
TSzuresCsopArray &TGrafikonSzuresForm::Lista(GrafikonSzuresDoboz doboz)
{
    switch (doboz) {
    case GrafikonSzuresDoboz::Partnercsoport:
        return PartnerCsoportok;
    case GrafikonSzuresDoboz::Afakulcs:
        return Afakulcsok;
    case GrafikonSzuresDoboz::Termekcsoport:
        return TermekCsoportok;
    case GrafikonSzuresDoboz::Raktar:
        return Raktarak;
    case GrafikonSzuresDoboz::Felhasznalo:
        break;
    }
    return Felhasznalok;
}

void TGrafikonSzuresForm::SzimplaCheckBoxFeltoltesEljaras(GrafikonSzuresDoboz doboz)
{
    // Users have their own loader and no entry in Forras, so this case has to return before the
    // general path.
    if (doboz == GrafikonSzuresDoboz::Felhasznalo) {
        FelhasznaloSzuresListaFeltoltes(Felhasznalok, FelhasznalokCLB);
        return;
    }
    const DobozForras f = Forras(doboz);
    SzuresListaFeltoltes(f.tabla, f.feltetel, f.rendezes, QStringLiteral("ID"), f.nev, Lista(doboz), Doboz(doboz), f.ures);
}

void TGrafikonSzuresForm::SzuresTorlese()
{
    // Only the ticks are removed; the entries stay, so the lists need not be read from the
    // database again. The boxes are not touched here and take over the cleared state in FormShow.
    for (GrafikonSzuresDoboz doboz : Dobozok)
        for (TSzuresCsopRecord &bejegyzes : Lista(doboz))
            bejegyzes.Bejelolve = false;
    datumtol->setDatum(QDate());
    datumig->setDatum(QDate());
    // The modes before the names and ids: their changes clear the ids.
    const std::pair<QComboBox *, int> modok[] = {{ugyfelnevszurmod, 0}, {termeknevszurmod, 0}, {termekkodszurmod, 1},
                                                 {cikkszamszurmod, 0},  {vtszszurmod, 0},      {meeszurmod, 1}};
    // The starting modes repeat the defaults of GrafikonFeltetelek: index 1 for the product code
    // and the unit, 0 for the rest.
    for (const auto &[combo, index] : modok)
        combo->setCurrentIndex(index);
    for (QLineEdit *edit : {ugyfelnev, termeknev, termekkod, cikkszam, vtsz, mee})
        edit->clear();
    // Zeroed explicitly, because Qt sends no change signal when a mode already has its starting
    // index or a field is already empty, and then nothing else would drop the id.
    SzuresPartnerID = 0;
    SzuresTermekID = 0;
}

void TGrafikonSzuresForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigSzures"));
    AblakPozicioBetoltes(this);
    PageControl1->setCurrentIndex(0);
    // Called directly as well, since setCurrentIndex sends no signal when the first page is
    // already the current one, and the shortcuts would keep their earlier state.
    LapValtas(0);
    EnterNavigacionKivul({PartnerKeresesBtn, TermekKeresesBtn});
    for (GrafikonSzuresDoboz doboz : Dobozok) {
        QListWidget *box = Doboz(doboz);
        // A box is filled only while it is empty, so showing the dialog again does not rebuild its
        // items.
        if (box->count() == 0) {
            // The chart's quick filter can fill an array before this dialog is ever shown. Such an
            // array is only displayed, because loading it again could lose the ticks already set
            // in it.
            if (SzuresListaUres(Lista(doboz)))
                SzimplaCheckBoxFeltoltesEljaras(doboz);
            else
                SzuresListaMegjelenites(Lista(doboz), box);
        }
        // Runs at every showing, also for boxes filled earlier, because the ticks in the array may
        // have changed since, through SzuresTorlese or the quick filter.
        SzuresListaAllapotBetoltes(Lista(doboz), box);
    }
    GBFelhasznalok->setVisible(true);
    datumtol->setFocus();
}

// The pickers' keys belong to the first page only: F4 on the second is not the product picker.
void TGrafikonSzuresForm::LapValtas(int lap)
{
    PartnerKeresesKey->setEnabled(lap == 0);
    TermekKeresesKey->setEnabled(lap == 0);
    if (lap == 0) {
        // Brings the picker buttons above their sibling widgets again whenever the first page
        // comes to the front.
        PartnerKeresesBtn->raise();
        TermekKeresesBtn->raise();
    }
}

void TGrafikonSzuresForm::PartnerKeresesActExecute()
{
    // The picker gets the name field, its mode and the id together, since the three describe one
    // choice and have to change together.
    PartnerKereses(this, ugyfelnev, ugyfelnevszurmod, SzuresPartnerID);
}

void TGrafikonSzuresForm::TermekKeresesActExecute()
{
    TermekKereses(this, termeknev, termeknevszurmod, SzuresTermekID);
}

// Returns a snapshot by value, so a later change in the dialog shows in the figures only after
// another call.
GrafikonFeltetelek TGrafikonSzuresForm::Feltetelek() const
{
    GrafikonFeltetelek f;
    f.datumtol = datumtol->datum();
    f.datumig = datumig->datum();
    f.ugyfelnev = ugyfelnev->text();
    // Modes travel as combo indexes, so the order of the combo items is part of their meaning for
    // the condition builder.
    f.ugyfelnevMod = ugyfelnevszurmod->currentIndex();
    f.partnerId = SzuresPartnerID;
    f.termeknev = termeknev->text();
    f.termeknevMod = termeknevszurmod->currentIndex();
    f.termekId = SzuresTermekID;
    f.termekkod = termekkod->text();
    f.termekkodMod = termekkodszurmod->currentIndex();
    f.cikkszam = cikkszam->text();
    f.cikkszamMod = cikkszamszurmod->currentIndex();
    f.vtsz = vtsz->text();
    f.vtszMod = vtszszurmod->currentIndex();
    f.mee = mee->text();
    f.meeMod = meeszurmod->currentIndex();
    f.raktarak = Raktarak;
    f.afakulcsok = Afakulcsok;
    f.partnercsoportok = PartnerCsoportok;
    f.termekcsoportok = TermekCsoportok;
    f.felhasznalok = Felhasznalok;
    return f;
}
