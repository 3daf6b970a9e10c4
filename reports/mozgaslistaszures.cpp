/*
 * Lets the user choose which stock movements are listed, on three pages: document, line and
 * grouping conditions. The page builders create the input widgets, FormShow fills the check lists
 * from the database, and Feltetelek turns the whole state into a plain structure from which
 * MozgasListaSQL builds its statement without any window. The ticks of the check lists live in
 * arrays of the form, which clearing, filling and reading all share. Both ways of closing are
 * guarded so that the dialog does not close without a document kind ticked.
 */
#include "reports/mozgaslistaszures.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/osszegmezo.h"
#include "reports/mozgaslistasql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The order matters: the three pages create the widgets that the search wiring, the connection and
// the final SzuresTorlese work on, so all pages must be built before these. The clearing at the
// end gives a new dialog its neutral state, with every kind ticked.
TMozgaslistaSzuresForm::TMozgaslistaSzuresForm(QWidget *parent)
    : TetelSzuroAblak(parent)
{
    setObjectName(QStringLiteral("MozgaslistaSzuresForm"));
    setWindowTitle(QStringLiteral("Készletmozgások szűrése"));
    Fejlec->setFelirat(windowTitle());
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(BizonylatLap(), QStringLiteral("&Bizonylat szerint [ Alt+B ]"));
    PageControl1->addTab(TetelLap(), QStringLiteral("Bizonylaton lévő &tételek szerint [ Alt+T ]"));
    PageControl1->addTab(CsoportLap(), QStringLiteral("&Csoportosítás szerint [ Alt+C ]"));
    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(PageControl1);
    Elrendezes(tartalom);

    KeresesekBekotese(PageControl1);
    // The giving and receiving warehouses are conditions of transfers alone; TipusSelect adds them
    // only to that kind's statement, so their lists show only while transfers are ticked.
    connect(CBTipusAtadas, &QCheckBox::toggled, this, [this](bool atadas) {
        GBAtadasRaktarKI->setVisible(atadas);
        GBAtadasRaktarBE->setVisible(atadas);
    });
    SzuresTorlese();
}

QWidget *TMozgaslistaSzuresForm::BizonylatLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    kelttol = new DatumValaszto(lap);
    keltig = new DatumValaszto(lap);
    Sor(grid, QStringLiteral("Dátum:"), Idoszak(lap, kelttol, keltig));
    Sorok(lap, grid, nullptr,
          {SzovegSor(QStringLiteral("Bizonylatszám:"), bizonylatszamszurmod, bizonylatszam, 13),
           SzovegSor(QStringLiteral("Hivatkozási szám:"), hivszamszurmod, hivszam, 15), PartnerSor(),
           ValasztasSor(QStringLiteral("Készletkezelés szerint:"), combokeszletkezeles, MozgasKeszletkezelesek)});

    auto *tipus = new QGroupBox(QStringLiteral("Bizonylat típusa szerint"), lap);
    CBTipusBevetelezes = new QCheckBox(QStringLiteral("Bevételezés"), tipus);
    CBTipusSzallitolevel = new QCheckBox(QStringLiteral("Kiadás"), tipus);
    CBTipusAtadas = new QCheckBox(QStringLiteral("Átadás"), tipus);
    CBTipusLeltarkorrekcio = new QCheckBox(QStringLiteral("Leltárkorrekció"), tipus);
    auto *tipusok = new QHBoxLayout(tipus);
    for (QCheckBox *cb : {CBTipusBevetelezes, CBTipusSzallitolevel, CBTipusAtadas, CBTipusLeltarkorrekcio})
        tipusok->addWidget(cb);
    auto *raktarak = new QHBoxLayout;
    // Csoporttal hands back the group box around each list, which the transfer check box and
    // SzuresTorlese need to show or hide the list with its frame.
    Sorok(lap, grid, raktarak,
          {ListaSor(QStringLiteral("Átadás esetén árukiadó raktár"), RaktarKICLB, ForrasRaktarak, 1).Csoporttal(GBAtadasRaktarKI),
           ListaSor(QStringLiteral("Átadás esetén bevételező raktár"), RaktarBECLB, CelRaktarak, 2).Csoporttal(GBAtadasRaktarBE)});
    auto *layout = new QVBoxLayout(lap);
    layout->addLayout(grid);
    layout->addWidget(tipus);
    // The stretch gives the spare height of the page to the warehouse lists.
    layout->addLayout(raktarak, 1);
    return lap;
}

QWidget *TMozgaslistaSzuresForm::TetelLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    auto *listak = new QHBoxLayout;
    // The line conditions shared with other dialogs come from TetelSorok; the shelf, VAT key and
    // warehouse rows are added behind them. The shelf's label is kept in a member because FormShow
    // hides it together with its field.
    Sorok(lap, grid, listak,
          TetelSorok(true)
              + QList{SzovegSor(QStringLiteral("Polchely:"), polchelyszurmod, polchely, 20).Cimkevel(LabelPolchely),
                      ListaSor(QStringLiteral("ÁFA kulcsok"), AfakulcsCLB, Afakulcsok, 3),
                      ListaSor(QStringLiteral("Érintett raktár"), RaktarCLB, Raktarak, 4)});
    Oldal(lap, grid, listak);
    return lap;
}

QWidget *TMozgaslistaSzuresForm::CsoportLap()
{
    auto *lap = new QWidget(this);
    auto *layout = new QHBoxLayout(lap);
    // This page has only check lists, so there is no grid for field rows.
    Sorok(lap, nullptr, layout,
          {ListaSor(QStringLiteral("Partnercsoport"), Partnercsop1CLB, Partnercsoportok, 5),
           ListaSor(QStringLiteral("Termékcsoport"), Termekcsop1CLB, Termekcsoportok, 6),
           ListaSor(QStringLiteral("Felhasználó"), FelhasznalokCLB, Felhasznalok, 7).Csoporttal(GBFelhasznalok)});
    return lap;
}

// Brings back the state in which nothing narrows the list. The entries of the check lists stay and
// only their ticks go. The window's openers can call for this state first and then preset their
// own conditions.
void TMozgaslistaSzuresForm::SzuresTorlese()
{
    for (TSzuresCsopArray *lista : {&Partnercsoportok, &Raktarak, &ForrasRaktarak, &CelRaktarak, &Afakulcsok, &Termekcsoportok, &Felhasznalok})
        for (TSzuresCsopRecord &bejegyzes : *lista)
            bejegyzes.Bejelolve = false;
    for (QLineEdit *edit : {ugyfelnev, bizonylatszam, hivszam, polchely})
        edit->clear();
    // These indexes match the defaults of MozgasListaFeltetelek. Index 2 of the stock-keeping list
    // is "minden tétel", for which the statement gets no stock-keeping condition.
    const std::pair<QComboBox *, int> modok[] = {{ugyfelnevszurmod, 0}, {bizonylatszamszurmod, 1}, {hivszamszurmod, 1},
                                                 {polchelyszurmod, 0},  {combokeszletkezeles, 2}};
    for (const auto &[combo, index] : modok)
        combo->setCurrentIndex(index);
    TetelTorles();
    // A partner id left here would be used again as soon as the name's mode is 3, where
    // FejFeltetelek filters by the id instead of the text.
    SzuresPartnerID = 0;
    SzuresTermekID = 0;
    kelttol->setDatum(QDate());
    keltig->setDatum(QDate());
    for (QCheckBox *cb : {CBTipusBevetelezes, CBTipusSzallitolevel, CBTipusAtadas, CBTipusLeltarkorrekcio})
        cb->setChecked(true);
    // The check box signals only a change, so setting an already ticked transfer box would not
    // show the groups; they are shown here in any case.
    GBAtadasRaktarKI->setVisible(true);
    GBAtadasRaktarBE->setVisible(true);
}

// True means the error is present: no kind is ticked and the user has been warned. MozgasListaSQL
// needs at least one kind, since it joins one statement per ticked kind.
bool TMozgaslistaSzuresForm::TipusVizsgalatHibaOk()
{
    if (CBTipusBevetelezes->isChecked() || CBTipusSzallitolevel->isChecked() || CBTipusAtadas->isChecked()
        || CBTipusLeltarkorrekcio->isChecked())
        return false;
    Figyelmeztetes(QStringLiteral("Legalább egyféle bizonylattípus meghatározása szükséges!"), QStringLiteral("Figyelmeztetés"));
    return true;
}

// Testing before the base class acts keeps the dialog open, with its values untouched, for
// correction.
void TMozgaslistaSzuresForm::OKBtnClick()
{
    if (!TipusVizsgalatHibaOk())
        SzuroAblak::OKBtnClick();
}

// The same test guards closing by other ways than the OK button, whatever the result code is. With
// a kind ticked it is silent, so passing it twice does no harm.
void TMozgaslistaSzuresForm::done(int result)
{
    if (!TipusVizsgalatHibaOk())
        SzuroAblak::done(result);
}

void TMozgaslistaSzuresForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigSzures"));
    AblakPozicioBetoltes(this);
    // The focus set at the end goes to fields of the first page, which has to be the current one
    // by then.
    PageControl1->setCurrentIndex(0);
    TetelFormatumok();
    const QString raktar = QStringLiteral("RAKTAR");
    const QString aktiv = QStringLiteral("torolt is null");
    const QString megnevezes = QStringLiteral("MEGNEVEZES");
    CsekkListaFeltoltes(Partnercsop1CLB, Partnercsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='P' and torolt is null"), QString(),
                        megnevezes, true);
    // The three lists offer the same warehouses but keep separate ticks: the line's own warehouse,
    // the giving one and the receiving one.
    for (const auto &[box, lista] : {std::pair(RaktarCLB, &Raktarak), std::pair(RaktarKICLB, &ForrasRaktarak), std::pair(RaktarBECLB, &CelRaktarak)})
        CsekkListaFeltoltes(box, *lista, raktar, aktiv, QString(), megnevezes, false);
    CsekkListaFeltoltes(AfakulcsCLB, Afakulcsok, QStringLiteral("AFAKULCS"), aktiv, QStringLiteral("kulcs desc, hosszunev"),
                        QStringLiteral("HOSSZUNEV"), true);
    CsekkListaFeltoltes(Termekcsop1CLB, Termekcsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='T' and torolt is null"), QString(),
                        megnevezes, true);
    FelhasznaloCsekkLista(FelhasznalokCLB, Felhasznalok);
    GBFelhasznalok->setVisible(true);
    // Without shelf handling the whole shelf row disappears. A text left in the hidden field has
    // no effect, because PolchelyJoin also asks for the setting.
    const bool polchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    for (QWidget *w : std::initializer_list<QWidget *>{LabelPolchely, polchelyszurmod, polchely})
        w->setVisible(polchelyKezeles);
    ElsoFokusz(ugyfelnev, bizonylatszam, kelttol, {PartnerKeresesBtn, TermekKeresesBtn});
}

// Takes a snapshot for MozgasListaSQL and MozgasListaOszlopok; later changes in the widgets show
// up only in a new call.
MozgasListaFeltetelek TMozgaslistaSzuresForm::Feltetelek() const
{
    MozgasListaFeltetelek f;
    // The order of MozgasBizonylatTipusok.
    f.tipusok[0] = CBTipusSzallitolevel->isChecked();
    // The check boxes stand on the page in another order, receipts before issues, so the indexes
    // must not follow the page. With only transfers ticked the array is false, false, true, false,
    // and a single statement is made without a union.
    f.tipusok[1] = CBTipusBevetelezes->isChecked();
    f.tipusok[2] = CBTipusAtadas->isChecked();
    f.tipusok[3] = CBTipusLeltarkorrekcio->isChecked();
    f.kelttol = kelttol->datum();
    f.keltig = keltig->datum();
    f.bizonylatszam = bizonylatszam->text();
    f.bizonylatszamMod = bizonylatszamszurmod->currentIndex();
    f.hivszam = hivszam->text();
    f.hivszamMod = hivszamszurmod->currentIndex();
    f.ugyfelnev = ugyfelnev->text();
    f.ugyfelnevMod = ugyfelnevszurmod->currentIndex();
    f.partnerId = SzuresPartnerID;
    f.keszletkezeles = combokeszletkezeles->currentIndex();
    // Fills the conditions of the line page that the base class handles; the warehouses, VAT keys
    // and product groups of the same base structure are set separately below.
    TetelAdatok(f);
    f.polchely = polchely->text();
    f.polchelyMod = polchelyszurmod->currentIndex();
    f.partnercsoportok = Partnercsoportok;
    f.raktarak = Raktarak;
    f.forrasRaktarak = ForrasRaktarak;
    f.celRaktarak = CelRaktarak;
    f.afakulcsok = Afakulcsok;
    f.termekcsoportok = Termekcsoportok;
    f.felhasznalok = Felhasznalok;
    // Read from the setting and not from the field's visibility, so the answer is right even
    // before the dialog has been shown.
    f.polchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    // The same decimals round the values in the statement and format the columns: with 2 for
    // quantities, the change is rounded to two places and shown with two.
    f.mennyisegTizedes = Futas.MennyisegTizedes;
    f.reszosszegTizedes = Futas.ReszosszegTizedes;
    f.egysegarTizedes = Futas.EgysegarTizedes;
    return f;
}
