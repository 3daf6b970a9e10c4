/*
 * Builds the filter window for stock documents: three tabs of criteria, for the document, for its
 * lines and for groupings, whose contents are handed over as one BizonylatSzuroAdatok value. A
 * description passed by the subclass supplies the texts and decides whether a discount range
 * exists; the shared class does the rest. The constructor creates the controls, SzuresTorlese puts
 * them into their neutral state, FormShow refreshes formats and lists at showing, and Adatok reads
 * everything out. Besides the controls the window holds a picked partner id and a picked product
 * id, each valid only while the name beside it stays unchanged. No SQL condition for the documents
 * is put together here.
 */
#include "documents/bizonylatszures.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/osszegmezo.h"
#include "products/partnernyilv.h"
#include "products/termeknyilv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

// Non-owning pointers to the filter window of each kind, null while there is none. The constructor
// of a kind stores itself here and the destructor takes itself out again, so code that uses them
// has to test for null.
TBevetelezesSzuresForm *BevetelezesSzuresForm = nullptr;
TSzallitolevelSzuresForm *SzallitolevelSzuresForm = nullptr;

// The pages are built before the signals are connected because BizonylatLap and TetelLap create
// the buttons, name boxes and mode lists that the connections refer to. Clearing to the default
// criteria is not done here but at the end of each subclass constructor, so a new kind has to call
// SzuresTorlese itself.
BizonylatSzuroAblak::BizonylatSzuroAblak(const BizonylatSzuroLeiras &leiras, QWidget *parent)
    : SzuroAblak(parent)
    , m_leiras(leiras)
{
    setObjectName(leiras.objektumNev);
    setWindowTitle(leiras.cim);
    Fejlec->setFelirat(leiras.cim);
    PageControl1 = new QTabWidget(this);
    // The order of the tabs matters: the F3 handler below takes index 0 for the partner search and
    // index 1 for the product search, and FormShow opens index 0 because the fields it may focus
    // are there. On index 2 F3 does nothing. value() yields an empty caption, not a failure, if a
    // kind lists fewer than three.
    PageControl1->addTab(BizonylatLap(), leiras.lapok.value(0));
    PageControl1->addTab(TetelLap(), leiras.lapok.value(1));
    PageControl1->addTab(CsoportLap(), leiras.lapok.value(2));
    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(PageControl1);
    tartalom->addWidget(SzuresKiBtn, 0, Qt::AlignLeft);
    Elrendezes(tartalom);

    // F3 searches on the tab that has a search.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] {
        if (PageControl1->currentIndex() == 0)
            PartnerKeresesActExecute();
        else if (PageControl1->currentIndex() == 1)
            TermekKeresesActExecute();
    });
    connect(PartnerTallozBtn, &QPushButton::clicked, this, &BizonylatSzuroAblak::PartnerKeresesActExecute);
    connect(TermekTallozBtn, &QPushButton::clicked, this, &BizonylatSzuroAblak::TermekKeresesActExecute);
    // A picked id stands only for the name it was picked with.
    connect(ugyfelnev, &QLineEdit::textChanged, this, [this] { SzuresPartnerID = 0; });
    // Changing the comparison mode drops the picked id as well as editing the text does. After
    // that the criterion is the typed name with its mode, and partnerId goes out as 0.
    connect(ugyfelnevszurmod, &QComboBox::currentIndexChanged, this, [this] { SzuresPartnerID = 0; });
    connect(termeknev, &QLineEdit::textChanged, this, [this] { SzuresTermekID = 0; });
    connect(termeknevszurmod, &QComboBox::currentIndexChanged, this, [this] { SzuresTermekID = 0; });
}

// Creates the document tab row by row and stores each control in its member. Every helper gets lap
// as the parent, so the controls belong to the page and are deleted with it.
QWidget *BizonylatSzuroAblak::BizonylatLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    sorszamtol = KodMezo(lap);
    sorszamig = KodMezo(lap);
    Sor(grid, QStringLiteral("Sorszám:"), TolIg(lap, sorszamtol, sorszamig));
    bizonylatszamszurmod = ModLista(lap, HaromMod);
    bizonylatszam = Mezo(lap, 13);
    Sor(grid, QStringLiteral("Bizonylatszám:"), bizonylatszamszurmod, bizonylatszam);
    ugyfelnevszurmod = ModLista(lap, NegyMod);
    ugyfelnev = Mezo(lap, 100);
    Sor(grid, QStringLiteral("Partner neve:"), ugyfelnevszurmod, ugyfelnev);
    PartnerTallozBtn = KeresesGomb(lap, grid);
    // The entries come from the kind, but their positions have a fixed meaning: SzuresTorlese
    // selects index 2, so the third text has to be the one that excludes nothing, such as "minden
    // kiadás" after the two "csak ..." entries.
    ComboPartnerNelkul = ModLista(lap, m_leiras.partnerNelkul);
    Sor(grid, QString(), ComboPartnerNelkul);
    kelttol = new DatumValaszto(lap);
    keltig = new DatumValaszto(lap);
    Sor(grid, QStringLiteral("Bizonylat kelte:"), Idoszak(lap, kelttol, keltig));
    HivatkozasSzurmod = ModLista(lap, HaromMod);
    Hivatkozas = Mezo(lap, 13);
    Sor(grid, m_leiras.hivatkozasFelirat, HivatkozasSzurmod, Hivatkozas);
    // The table holds the addresses of the member pointers, since the boxes do not exist yet; the
    // loop creates each pair and writes it through them. The 0 decimals are provisional: FormShow
    // sets the number of decimals in use at every showing.
    const std::tuple<OsszegMezo **, OsszegMezo **, QString> osszegek[] = {
        {&nettoartol, &nettoarig, QStringLiteral("Nettó végösszeg:")},
        {&afatol, &afaig, QStringLiteral("ÁFA értéke:")},
        {&bruttoartol, &bruttoarig, QStringLiteral("Bruttó végösszeg:")}};
    for (const auto &[tol, ig, felirat] : osszegek) {
        *tol = Hatar(lap, 0, QStringLiteral(" Ft"));
        *ig = Hatar(lap, 0, QStringLiteral(" Ft"));
        (*tol)->setHossz(14);
        (*ig)->setHossz(14);
        Sor(grid, felirat, TolIg(lap, *tol, *ig));
    }
    felsomegjegyzesszurmod = ModLista(lap, KetMod);
    felsomegjegyzes = Mezo(lap, 255);
    Sor(grid, QStringLiteral("Felső megjegyzés:"), felsomegjegyzesszurmod, felsomegjegyzes);
    alsomegjegyzesszurmod = ModLista(lap, KetMod);
    alsomegjegyzes = Mezo(lap, 255);
    Sor(grid, QStringLiteral("Alsó megjegyzés:"), alsomegjegyzesszurmod, alsomegjegyzes);
    // The grid was made without a parent; addLayout hands it to the page's layout, which owns it
    // from then on. The stretch takes the spare height, so the rows stay together at the top.
    auto *layout = new QVBoxLayout(lap);
    layout->addLayout(grid);
    layout->addStretch();
    return lap;
}

// Creates the line tab in the same way as BizonylatLap, but its spare height goes to the two check
// lists at the bottom, through the stretch factor 1 given to listak.
QWidget *BizonylatSzuroAblak::TetelLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    termeknevszurmod = ModLista(lap, NegyMod);
    termeknev = Mezo(lap, 100);
    Sor(grid, QStringLiteral("Termék neve:"), termeknevszurmod, termeknev);
    TermekTallozBtn = KeresesGomb(lap, grid);
    const std::tuple<QComboBox **, QLineEdit **, QString, int> szovegek[] = {
        {&termekkodszurmod, &termekkod, QStringLiteral("Termékkód:"), 20},
        {&cikkszamszurmod, &cikkszam, QStringLiteral("Cikkszám:"), 20},
        {&vtszszurmod, &vtsz, QStringLiteral("Vtsz/Teszor:"), 15},
        {&meeszurmod, &Mee, QStringLiteral("Mennyiségi egység:"), 15}};
    for (const auto &[mod, mezo, felirat, hossz] : szovegek) {
        *mod = ModLista(lap, HaromMod);
        *mezo = Mezo(lap, hossz);
        Sor(grid, felirat, *mod, *mezo);
    }
    // Takes the member pointers by reference, so creating the boxes also fills the members. It
    // returns the row's label; only the unit price keeps it, in egysegarfelirat, because that
    // caption changes between net and gross.
    const auto hatarPar = [&](OsszegMezo *&tol, OsszegMezo *&ig, const QString &felirat) {
        tol = Hatar(lap, 2, QString());
        ig = Hatar(lap, 2, QString());
        return Sor(grid, felirat, TolIg(lap, tol, ig));
    };
    hatarPar(mennyisegtol, mennyisegig, QStringLiteral("Mennyiség:"));
    egysegarfelirat = hatarPar(egysegartol, egysegarig, QStringLiteral("Nettó egységár:"));
    hatarPar(tetelnettotol, tetelnettoig, QStringLiteral("Nettó összeg:"));
    hatarPar(tetelafatol, tetelafaig, QStringLiteral("ÁFA értéke:"));
    hatarPar(tetelbruttotol, tetelbruttoig, QStringLiteral("Bruttó összeg:"));
    // Kinds without discounts get no row, and both pointers stay null. Hatarok, FormShow and
    // Adatok each test for that, and new code using kedvezmenytol or kedvezmenyig has to do the
    // same.
    if (m_leiras.kedvezmeny) {
        hatarPar(kedvezmenytol, kedvezmenyig, QStringLiteral("Kedvezmény:"));
        kedvezmenytol->setHossz(7);
        kedvezmenyig->setHossz(7);
    }
    tetelmegjegyzesszurmod = ModLista(lap, KetMod);
    tetelmegjegyzes = Mezo(lap, 255);
    Sor(grid, QStringLiteral("Megjegyzés:"), tetelmegjegyzesszurmod, tetelmegjegyzes);
    auto *listak = new QHBoxLayout;
    listak->addWidget(CsekkLista(lap, QStringLiteral("Raktár"), RaktarCLB, Raktarak, 1));
    listak->addWidget(CsekkLista(lap, QStringLiteral("ÁFA kulcsok"), AfakulcsCLB, Afakulcsok, 2));
    auto *layout = new QVBoxLayout(lap);
    layout->addLayout(grid);
    layout->addLayout(listak, 1);
    return lap;
}

// Creates the grouping tab with the users, partner groups and product groups side by side. Each
// call pairs a list box with the record array behind it; the rows are loaded in FormShow, not
// here.
QWidget *BizonylatSzuroAblak::CsoportLap()
{
    auto *lap = new QWidget(this);
    auto *layout = new QHBoxLayout(lap);
    GBFelhasznalok = CsekkLista(lap, QStringLiteral("Felhasználó"), FelhasznalokCLB, Felhasznalok, 3);
    layout->addWidget(GBFelhasznalok);
    layout->addWidget(CsekkLista(lap, QStringLiteral("Partnercsoport"), Partnercsop1CLB, Partnercsoportok, 4));
    layout->addWidget(CsekkLista(lap, QStringLiteral("Termékcsoport"), Termekcsop1CLB, Termekcsoportok, 5));
    return lap;
}

// Collects the number boxes so that they can be cleared in one loop: 16 without a discount, 18
// with one. A new range has to be added here too, or it would keep its value when the filter is
// cleared.
QList<OsszegMezo *> BizonylatSzuroAblak::Hatarok() const
{
    QList<OsszegMezo *> hatarok{nettoartol,  nettoarig,  afatol,        afaig,         bruttoartol, bruttoarig,
                               mennyisegtol, mennyisegig, egysegartol,  egysegarig,    tetelnettotol, tetelnettoig,
                               tetelafatol,  tetelafaig,  tetelbruttotol, tetelbruttoig};
    if (kedvezmenytol)
        hatarok << kedvezmenytol << kedvezmenyig;
    return hatarok;
}

// Returns every criterion to its neutral state. It needs the controls to exist, so it can run only
// after the base constructor has finished. The loop over the arrays resets the Bejelolve flags in
// the records that Adatok hands over; it does not touch the rows of the list boxes.
void BizonylatSzuroAblak::SzuresTorlese()
{
    for (TSzuresCsopArray *lista : {&Partnercsoportok, &Raktarak, &Afakulcsok, &Termekcsoportok, &Felhasznalok})
        for (TSzuresCsopRecord &bejegyzes : *lista)
            bejegyzes.Bejelolve = false;
    // The names first: their change handlers clear the ids.
    for (QLineEdit *edit : {sorszamtol, sorszamig, bizonylatszam, ugyfelnev, Hivatkozas, felsomegjegyzes, alsomegjegyzes, termeknev, termekkod,
                            cikkszam, vtsz, Mee, tetelmegjegyzes})
        edit->clear();
    // The neutral mode differs from field to field: the partner name goes back to index 0, the
    // document number to 1, and the partner choice to 2, its entry for every document. An index
    // has to stay within the list its combo was created with.
    const std::pair<QComboBox *, int> modok[] = {{bizonylatszamszurmod, 1}, {ugyfelnevszurmod, 0},      {ComboPartnerNelkul, 2},
                                                 {HivatkozasSzurmod, 1},    {felsomegjegyzesszurmod, 1}, {alsomegjegyzesszurmod, 1},
                                                 {termeknevszurmod, 0},     {termekkodszurmod, 1},       {cikkszamszurmod, 0},
                                                 {vtszszurmod, 0},          {meeszurmod, 1},             {tetelmegjegyzesszurmod, 1}};
    for (const auto &[combo, index] : modok)
        combo->setCurrentIndex(index);
    for (OsszegMezo *hatar : Hatarok())
        hatar->clear();
    // Needed although the change handlers clear the ids too: Qt emits textChanged and
    // currentIndexChanged only on a real change, so a box that was already empty and already in
    // its default mode would leave an old id behind.
    SzuresPartnerID = 0;
    SzuresTermekID = 0;
    kelttol->setDatum(QDate());
    keltig->setDatum(QDate());
    // Any setting value other than "0", an empty one included, gives the gross caption. The
    // caption is also the stored state: Adatok compares its text to tell net from gross, so both
    // literals have to stay identical to the one there.
    egysegarfelirat->setText(BeallitasOlvas(Beall::BruttoarHasznalat) != QLatin1String("0") ? QStringLiteral("Bruttó egységár:")
                                                                                           : QStringLiteral("Nettó egységár:"));
}

// Prepares the window for showing and leaves the typed criteria alone, so a filter set earlier can
// be changed further. Decimals, lists and focus are set here and not in the constructor because
// the settings and master data behind them may change while the window object lives on.
void BizonylatSzuroAblak::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigSzures"));
    AblakPozicioBetoltes(this);
    PageControl1->setCurrentIndex(0);
    // With Enter navigation on, the two search buttons accept focus by mouse click only, so moving
    // by keyboard goes from field to field without stopping on them.
    for (QPushButton *gomb : {PartnerTallozBtn, TermekTallozBtn})
        gomb->setFocusPolicy(Futas.EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus);
    const std::tuple<OsszegMezo *, OsszegMezo *, int, QString> formak[] = {
        {nettoartol, nettoarig, Futas.VegosszegTizedes, QStringLiteral(" Ft")},
        {afatol, afaig, Futas.VegosszegTizedes, QStringLiteral(" Ft")},
        {bruttoartol, bruttoarig, Futas.VegosszegTizedes, QStringLiteral(" Ft")},
        {mennyisegtol, mennyisegig, Futas.MennyisegTizedes, QString()},
        {egysegartol, egysegarig, Futas.EgysegarTizedes, QStringLiteral(" Ft")},
        {tetelnettotol, tetelnettoig, Futas.ReszosszegTizedes, QStringLiteral(" Ft")},
        {tetelafatol, tetelafaig, Futas.ReszosszegTizedes, QStringLiteral(" Ft")},
        {tetelbruttotol, tetelbruttoig, Futas.ReszosszegTizedes, QStringLiteral(" Ft")},
        {kedvezmenytol, kedvezmenyig, 2, QStringLiteral(" %")}};
    for (const auto &[tol, ig, tizedes, utotag] : formak) {
        // The discount pair is null in kinds without discounts, and the check skips it.
        for (OsszegMezo *hatar : {tol, ig}) {
            if (!hatar)
                continue;
            hatar->setTizedes(tizedes);
            hatar->setUtotag(utotag);
        }
    }
    const QString aktiv = QStringLiteral("torolt is null");
    const QString megnevezes = QStringLiteral("MEGNEVEZES");
    // Partner and product groups share the CSOPORTOK table and are told apart by tipus, 'P' or
    // 'T'. Rows marked as deleted are left out of these four lists by "torolt is null".
    CsekkListaFeltoltes(Partnercsop1CLB, Partnercsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='P' and torolt is null"), QString(),
                        megnevezes, true);
    CsekkListaFeltoltes(RaktarCLB, Raktarak, QStringLiteral("RAKTAR"), aktiv, QString(), megnevezes, false);
    CsekkListaFeltoltes(AfakulcsCLB, Afakulcsok, QStringLiteral("AFAKULCS"), aktiv, QStringLiteral("kulcs desc, hosszunev"),
                        QStringLiteral("HOSSZUNEV"), false);
    CsekkListaFeltoltes(Termekcsop1CLB, Termekcsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='T' and torolt is null"), QString(),
                        megnevezes, true);
    // The users are put into the box only while it has no rows: loaded first if the array is
    // empty, otherwise shown from the array. Later showings keep the rows, and the call after the
    // block applies the check states every time.
    if (FelhasznalokCLB->count() == 0) {
        if (SzuresListaUres(Felhasznalok))
            FelhasznaloSzuresListaFeltoltes(Felhasznalok, FelhasznalokCLB);
        else
            SzuresListaMegjelenites(Felhasznalok, FelhasznalokCLB);
    }
    SzuresListaAllapotBetoltes(Felhasznalok, FelhasznalokCLB);
    const QString mezo = BeallitasOlvas(Beall::ElsodlegesSzures);
    // The setting names the field that gets the focus; an unknown or empty value falls to the
    // start date, as does a chosen field that is disabled. The casts give the branches of the
    // conditional one common type, since DatumValaszto and QLineEdit pointers differ.
    QWidget *fokusz = mezo == QLatin1String("UGYFELNEV") ? static_cast<QWidget *>(ugyfelnev)
                      : mezo == QLatin1String("BIZONYLATSZAM") ? static_cast<QWidget *>(bizonylatszam)
                                                                : static_cast<QWidget *>(kelttol);
    if (!fokusz->isEnabled())
        fokusz = kelttol;
    fokusz->setFocus();
}

// Takes a snapshot of the controls without changing or checking them: a range whose start is above
// its end is passed on as it stands. Modes go out as combo indexes, so reordering a mode list
// changes what the receiver gets. Number ranges go out as text from szamSzoveg.
BizonylatSzuroAdatok BizonylatSzuroAblak::Adatok() const
{
    BizonylatSzuroAdatok a;
    a.sorszamtol = sorszamtol->text();
    a.sorszamig = sorszamig->text();
    a.bizonylatszam = bizonylatszam->text();
    a.bizonylatszamMod = bizonylatszamszurmod->currentIndex();
    a.ugyfelnev = ugyfelnev->text();
    a.ugyfelnevMod = ugyfelnevszurmod->currentIndex();
    a.partnerId = SzuresPartnerID;
    a.partnerNelkul = ComboPartnerNelkul->currentIndex();
    a.partnerNelkulSzoveg = ComboPartnerNelkul->currentText();
    a.kelttol = kelttol->datum();
    a.keltig = keltig->datum();
    a.hivatkozas = Hivatkozas->text();
    a.hivatkozasMod = HivatkozasSzurmod->currentIndex();
    a.nettotol = nettoartol->szamSzoveg();
    a.nettoig = nettoarig->szamSzoveg();
    a.afatol = afatol->szamSzoveg();
    a.afaig = afaig->szamSzoveg();
    a.bruttotol = bruttoartol->szamSzoveg();
    a.bruttoig = bruttoarig->szamSzoveg();
    a.felsoMegjegyzes = felsomegjegyzes->text();
    a.felsoMegjegyzesMod = felsomegjegyzesszurmod->currentIndex();
    a.alsoMegjegyzes = alsomegjegyzes->text();
    a.alsoMegjegyzesMod = alsomegjegyzesszurmod->currentIndex();
    a.termeknev = termeknev->text();
    a.termeknevMod = termeknevszurmod->currentIndex();
    a.termekId = SzuresTermekID;
    a.termekkod = termekkod->text();
    a.termekkodMod = termekkodszurmod->currentIndex();
    a.cikkszam = cikkszam->text();
    a.cikkszamMod = cikkszamszurmod->currentIndex();
    a.vtsz = vtsz->text();
    a.vtszMod = vtszszurmod->currentIndex();
    a.mee = Mee->text();
    a.meeMod = meeszurmod->currentIndex();
    a.mennyisegtol = mennyisegtol->szamSzoveg();
    a.mennyisegig = mennyisegig->szamSzoveg();
    a.egysegartol = egysegartol->szamSzoveg();
    a.egysegarig = egysegarig->szamSzoveg();
    a.tetelnettotol = tetelnettotol->szamSzoveg();
    a.tetelnettoig = tetelnettoig->szamSzoveg();
    a.tetelafatol = tetelafatol->szamSzoveg();
    a.tetelafaig = tetelafaig->szamSzoveg();
    a.tetelbruttotol = tetelbruttotol->szamSzoveg();
    a.tetelbruttoig = tetelbruttoig->szamSzoveg();
    if (kedvezmenytol) {
        a.kedvezmenytol = kedvezmenytol->szamSzoveg();
        a.kedvezmenyig = kedvezmenyig->szamSzoveg();
    }
    // Follows the caption chosen in SzuresTorlese: with the setting at "0" the label reads "Nettó
    // egységár:" and this is true, with "1" it reads "Bruttó egységár:" and this is false. A
    // changed setting therefore takes effect at the next clearing.
    a.nettoEgysegar = egysegarfelirat->text() == QLatin1String("Nettó egységár:");
    a.tetelmegjegyzes = tetelmegjegyzes->text();
    a.tetelmegjegyzesMod = tetelmegjegyzesszurmod->currentIndex();
    a.partnercsoportok = Partnercsoportok;
    a.raktarak = Raktarak;
    a.afakulcsok = Afakulcsok;
    a.termekcsoportok = Termekcsoportok;
    a.felhasznalok = Felhasznalok;
    return a;
}

// Opens the partner register with the current id and the typed name as its starting point. If it
// returns false, the criterion stays as it was.
void BizonylatSzuroAblak::PartnerKeresesActExecute()
{
    int id = 0;
    QString nev;
    if (PartnerNyilvantartasMegnyitasa(this, SzuresPartnerID, QString(), ugyfelnev->text(), &id, &nev))
        Valasztott(ugyfelnev, ugyfelnevszurmod, SzuresPartnerID, nev, id);
}

void BizonylatSzuroAblak::TermekKeresesActExecute()
{
    int id = 0;
    QString nev;
    if (TermekValasztasSzurohoz(this, SzuresTermekID, termeknev->text(), id, nev))
        Valasztott(termeknev, termeknevszurmod, SzuresTermekID, nev, id);
}

// Sets the product criterion from code, with the same step as a pick in the search. The id has to
// be stored after the name and the mode, because their change handlers reset it to 0. The other
// criteria stay, so a caller wanting this product alone clears the filter first.
void BizonylatSzuroAblak::TermekreSzukites(int termekId, const QString &nev)
{
    Valasztott(termeknev, termeknevszurmod, SzuresTermekID, nev, termekId);
}

void BizonylatSzuroAblak::PartnerreSzukites(int partnerId, const QString &nev)
{
    Valasztott(ugyfelnev, ugyfelnevszurmod, SzuresPartnerID, nev, partnerId);
}

// Mode index 1 is also the default that SzuresTorlese gives this field. There is no id behind a
// document number, so the order of the two calls does not matter, and other criteria are kept.
void BizonylatSzuroAblak::BizonylatszamraSzukites(const QString &szam)
{
    bizonylatszamszurmod->setCurrentIndex(1);
    bizonylatszam->setText(szam);
}

// --- The two kinds ---------------------------------------------------------------------------------

TBevetelezesSzuresForm::TBevetelezesSzuresForm(QWidget *parent)
    : BizonylatSzuroAblak({QStringLiteral("Bevételezések szűrése"),
                           QStringLiteral("BevetelezesSzuresForm"),
                           {QStringLiteral("&Bevételezési bizonylat szerint [ Alt+B ]"), QStringLiteral("&Tételek szerint [ Alt+T ]"),
                            QStringLiteral("&Csoportosítás szerint [ Alt+C ]")},
                           QStringLiteral("Hivatkozási szám:"),
                           {QStringLiteral("csak a partner nélküli bevételezések"), QStringLiteral("csak a partnert érintő bevételezések"),
                            QStringLiteral("minden bevételezés")},
                           false},
                          parent)
{
    BevetelezesSzuresForm = this;
    SzuresTorlese();
}

TBevetelezesSzuresForm::~TBevetelezesSzuresForm()
{
    // The check matters if a second window of this kind was created meanwhile: the pointer then
    // belongs to the newer one, and deleting the older must not clear it.
    if (BevetelezesSzuresForm == this)
        BevetelezesSzuresForm = nullptr;
}

// Differs from the receipts in its texts and in the final true of the description, which turns on
// the discount range: TetelLap then creates the pair, and clearing, formatting and reading include
// it.
TSzallitolevelSzuresForm::TSzallitolevelSzuresForm(QWidget *parent)
    : BizonylatSzuroAblak({QStringLiteral("Kiadások szűrése"),
                           QStringLiteral("SzallitolevelSzuresForm"),
                           {QStringLiteral("&Bizonylat szerint [ Alt+B ]"), QStringLiteral("Bizonylaton lévő &tételek szerint [ Alt+T ]"),
                            QStringLiteral("&Csoportosítás szerint [ Alt+C ]")},
                           QStringLiteral("Megrendelés száma:"),
                           {QStringLiteral("csak a partner nélküli kiadások (saját kivétek)"),
                            QStringLiteral("csak a partnert érintő kiadások (szállítólevelek)"), QStringLiteral("minden kiadás")},
                           true},
                          parent)
{
    SzallitolevelSzuresForm = this;
    SzuresTorlese();
}

TSzallitolevelSzuresForm::~TSzallitolevelSzuresForm()
{
    if (SzallitolevelSzuresForm == this)
        SzallitolevelSzuresForm = nullptr;
}
