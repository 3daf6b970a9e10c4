#include "reports/mozgaslistaszures.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/osszegmezo.h"
#include "products/partnernyilv.h"
#include "products/termeknyilv.h"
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
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

TMozgaslistaSzuresForm *MozgaslistaSzuresForm = nullptr;

namespace {

// "Keresés [F3]" at the end of the grid's last row.
QPushButton *KeresesGomb(QWidget *lap, QGridLayout *grid)
{
    auto *gomb = new QPushButton(QStringLiteral("Keresés [F3]"), lap);
    gomb->setAutoDefault(false);
    grid->addWidget(gomb, grid->rowCount() - 1, 3);
    return gomb;
}

} // namespace

TMozgaslistaSzuresForm::TMozgaslistaSzuresForm(QWidget *parent)
    : SzuroAblak(parent)
{
    MozgaslistaSzuresForm = this;
    setObjectName(QStringLiteral("MozgaslistaSzuresForm"));
    setWindowTitle(QStringLiteral("Készletmozgások szűrése"));
    Fejlec->setFelirat(windowTitle());
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(BizonylatLap(), QStringLiteral("&Bizonylat szerint [ Alt+B ]"));
    PageControl1->addTab(TetelLap(), QStringLiteral("Bizonylaton lévő &tételek szerint [ Alt+T ]"));
    PageControl1->addTab(CsoportLap(), QStringLiteral("&Csoportosítás szerint [ Alt+C ]"));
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
    connect(PartnerKeresesBtn, &QPushButton::clicked, this, &TMozgaslistaSzuresForm::PartnerKeresesActExecute);
    connect(TermekKeresesBtn, &QPushButton::clicked, this, &TMozgaslistaSzuresForm::TermekKeresesActExecute);
    ValasztottAzonosito(ugyfelnevszurmod, ugyfelnev, &SzuresPartnerID);
    ValasztottAzonosito(termeknevszurmod, termeknev, &SzuresTermekID);
    connect(CBTipusAtadas, &QCheckBox::toggled, this, [this](bool atadas) {
        GBAtadasRaktarKI->setVisible(atadas);
        GBAtadasRaktarBE->setVisible(atadas);
    });
    SzuresTorlese();
}

TMozgaslistaSzuresForm::~TMozgaslistaSzuresForm()
{
    if (MozgaslistaSzuresForm == this)
        MozgaslistaSzuresForm = nullptr;
}

QWidget *TMozgaslistaSzuresForm::BizonylatLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    kelttol = new DatumValaszto(lap);
    keltig = new DatumValaszto(lap);
    Sor(grid, QStringLiteral("Dátum:"), Idoszak(lap, kelttol, keltig));
    bizonylatszamszurmod = ModLista(lap, HaromMod);
    bizonylatszam = Mezo(lap, 13);
    Sor(grid, QStringLiteral("Bizonylatszám:"), bizonylatszamszurmod, bizonylatszam);
    hivszamszurmod = ModLista(lap, HaromMod);
    hivszam = Mezo(lap, 15);
    Sor(grid, QStringLiteral("Hivatkozási szám:"), hivszamszurmod, hivszam);
    ugyfelnevszurmod = ModLista(lap, NegyMod);
    ugyfelnev = Mezo(lap, 100);
    Sor(grid, QStringLiteral("Partner neve:"), ugyfelnevszurmod, ugyfelnev);
    PartnerKeresesBtn = KeresesGomb(lap, grid);
    combokeszletkezeles = ModLista(lap, MozgasKeszletkezelesek);
    Sor(grid, QStringLiteral("Készletkezelés szerint:"), combokeszletkezeles);

    auto *tipus = new QGroupBox(QStringLiteral("Bizonylat típusa szerint"), lap);
    CBTipusBevetelezes = new QCheckBox(QStringLiteral("Bevételezés"), tipus);
    CBTipusSzallitolevel = new QCheckBox(QStringLiteral("Kiadás"), tipus);
    CBTipusAtadas = new QCheckBox(QStringLiteral("Átadás"), tipus);
    CBTipusLeltarkorrekcio = new QCheckBox(QStringLiteral("Leltárkorrekció"), tipus);
    auto *tipusok = new QHBoxLayout(tipus);
    for (QCheckBox *cb : {CBTipusBevetelezes, CBTipusSzallitolevel, CBTipusAtadas, CBTipusLeltarkorrekcio})
        tipusok->addWidget(cb);
    auto *raktarak = new QHBoxLayout;
    GBAtadasRaktarKI = CsekkLista(lap, QStringLiteral("Átadás esetén árukiadó raktár"), RaktarKICLB, ForrasRaktarak, 1);
    GBAtadasRaktarBE = CsekkLista(lap, QStringLiteral("Átadás esetén bevételező raktár"), RaktarBECLB, CelRaktarak, 2);
    raktarak->addWidget(GBAtadasRaktarKI);
    raktarak->addWidget(GBAtadasRaktarBE);
    auto *layout = new QVBoxLayout(lap);
    layout->addLayout(grid);
    layout->addWidget(tipus);
    layout->addLayout(raktarak, 1);
    return lap;
}

QWidget *TMozgaslistaSzuresForm::TetelLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    termeknevszurmod = ModLista(lap, NegyMod);
    termeknev = Mezo(lap, 100);
    Sor(grid, QStringLiteral("Termék neve:"), termeknevszurmod, termeknev);
    TermekKeresesBtn = KeresesGomb(lap, grid);
    const std::pair<QComboBox **, QLineEdit **> szovegek[] = {{&termekkodszurmod, &termekkod}, {&cikkszamszurmod, &cikkszam},
                                                             {&vtszszurmod, &vtsz}, {&meeszurmod, &Mee}};
    const QString feliratok[] = {QStringLiteral("Termékkód:"), QStringLiteral("Cikkszám:"), QStringLiteral("Vtsz/Teszor:"),
                                 QStringLiteral("Mennyiségi egység:")};
    const int hosszak[] = {20, 20, 15, 15};
    for (int i = 0; i < 4; ++i) {
        *szovegek[i].first = ModLista(lap, HaromMod);
        *szovegek[i].second = Mezo(lap, hosszak[i]);
        Sor(grid, feliratok[i], *szovegek[i].first, *szovegek[i].second);
    }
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
    hatarPar(kedvezmenytol, kedvezmenyig, QStringLiteral("Kedvezmény:"));
    kedvezmenytol->setHossz(7);
    kedvezmenyig->setHossz(7);
    tetelmegjegyzesszurmod = ModLista(lap, KetMod);
    tetelmegjegyzes = Mezo(lap, 255);
    Sor(grid, QStringLiteral("Megjegyzés:"), tetelmegjegyzesszurmod, tetelmegjegyzes);
    polchelyszurmod = ModLista(lap, HaromMod);
    polchely = Mezo(lap, 20);
    LabelPolchely = Sor(grid, QStringLiteral("Polchely:"), polchelyszurmod, polchely);
    auto *listak = new QHBoxLayout;
    listak->addWidget(CsekkLista(lap, QStringLiteral("ÁFA kulcsok"), AfakulcsCLB, Afakulcsok, 3));
    listak->addWidget(CsekkLista(lap, QStringLiteral("Érintett raktár"), RaktarCLB, Raktarak, 4));
    auto *layout = new QVBoxLayout(lap);
    layout->addLayout(grid);
    layout->addLayout(listak, 1);
    return lap;
}

QWidget *TMozgaslistaSzuresForm::CsoportLap()
{
    auto *lap = new QWidget(this);
    auto *layout = new QHBoxLayout(lap);
    layout->addWidget(CsekkLista(lap, QStringLiteral("Partnercsoport"), Partnercsop1CLB, Partnercsoportok, 5));
    layout->addWidget(CsekkLista(lap, QStringLiteral("Termékcsoport"), Termekcsop1CLB, Termekcsoportok, 6));
    GBFelhasznalok = CsekkLista(lap, QStringLiteral("Felhasználó"), FelhasznalokCLB, Felhasznalok, 7);
    layout->addWidget(GBFelhasznalok);
    return lap;
}

QList<OsszegMezo *> TMozgaslistaSzuresForm::Hatarok() const
{
    return {mennyisegtol, mennyisegig, egysegartol, egysegarig, tetelnettotol, tetelnettoig,
            tetelafatol,  tetelafaig,  tetelbruttotol, tetelbruttoig, kedvezmenytol, kedvezmenyig};
}

void TMozgaslistaSzuresForm::SzuresTorlese()
{
    for (TSzuresCsopArray *lista : {&Partnercsoportok, &Raktarak, &ForrasRaktarak, &CelRaktarak, &Afakulcsok, &Termekcsoportok, &Felhasznalok})
        for (TSzuresCsopRecord &bejegyzes : *lista)
            bejegyzes.Bejelolve = false;
    const std::pair<QComboBox *, int> modok[] = {{ugyfelnevszurmod, 0}, {bizonylatszamszurmod, 1}, {hivszamszurmod, 1},
                                                 {termeknevszurmod, 0}, {termekkodszurmod, 1},     {cikkszamszurmod, 0},
                                                 {vtszszurmod, 0},      {meeszurmod, 1},           {tetelmegjegyzesszurmod, 1},
                                                 {polchelyszurmod, 0},  {combokeszletkezeles, 2}};
    for (const auto &[combo, index] : modok)
        combo->setCurrentIndex(index);
    for (QLineEdit *edit : {ugyfelnev, bizonylatszam, hivszam, termeknev, termekkod, cikkszam, vtsz, Mee, tetelmegjegyzes, polchely})
        edit->clear();
    for (OsszegMezo *hatar : Hatarok())
        hatar->clear();
    SzuresPartnerID = 0;
    SzuresTermekID = 0;
    kelttol->setDatum(QDate());
    keltig->setDatum(QDate());
    for (QCheckBox *cb : {CBTipusBevetelezes, CBTipusSzallitolevel, CBTipusAtadas, CBTipusLeltarkorrekcio})
        cb->setChecked(true);
    GBAtadasRaktarKI->setVisible(true);
    GBAtadasRaktarBE->setVisible(true);
    egysegarfelirat->setText(BeallitasOlvas(Beall::BruttoarHasznalat) != QLatin1String("0") ? QStringLiteral("Bruttó egységár:")
                                                                                           : QStringLiteral("Nettó egységár:"));
}

bool TMozgaslistaSzuresForm::TipusVizsgalatHibaOk()
{
    if (CBTipusBevetelezes->isChecked() || CBTipusSzallitolevel->isChecked() || CBTipusAtadas->isChecked()
        || CBTipusLeltarkorrekcio->isChecked())
        return false;
    Figyelmeztetes(QStringLiteral("Legalább egyféle bizonylattípus meghatározása szükséges!"), QStringLiteral("Figyelmeztetés"));
    return true;
}

void TMozgaslistaSzuresForm::OKBtnClick()
{
    if (!TipusVizsgalatHibaOk())
        SzuroAblak::OKBtnClick();
}

void TMozgaslistaSzuresForm::done(int result)
{
    if (!TipusVizsgalatHibaOk())
        SzuroAblak::done(result);
}

void TMozgaslistaSzuresForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigSzures"));
    AblakPozicioBetoltes(this);
    PageControl1->setCurrentIndex(0);
    for (QPushButton *gomb : {PartnerKeresesBtn, TermekKeresesBtn})
        gomb->setFocusPolicy(Futas.EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus);
    const int q = Futas.MennyisegTizedes;
    const std::tuple<OsszegMezo *, OsszegMezo *, int, QString> formak[] = {
        {mennyisegtol, mennyisegig, q, QString()},
        {egysegartol, egysegarig, Futas.EgysegarTizedes, QStringLiteral(" Ft")},
        {tetelnettotol, tetelnettoig, Futas.ReszosszegTizedes, QStringLiteral(" Ft")},
        {tetelafatol, tetelafaig, Futas.ReszosszegTizedes, QStringLiteral(" Ft")},
        {tetelbruttotol, tetelbruttoig, Futas.ReszosszegTizedes, QStringLiteral(" Ft")},
        {kedvezmenytol, kedvezmenyig, 2, QStringLiteral(" %")}};
    for (const auto &[tol, ig, tizedes, utotag] : formak) {
        for (OsszegMezo *hatar : {tol, ig}) {
            hatar->setTizedes(tizedes);
            if (!utotag.isEmpty())
                hatar->setUtotag(utotag);
        }
    }
    const QString raktar = QStringLiteral("RAKTAR");
    const QString aktiv = QStringLiteral("torolt is null");
    const QString megnevezes = QStringLiteral("MEGNEVEZES");
    CsekkListaFeltoltes(Partnercsop1CLB, Partnercsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='P' and torolt is null"), QString(),
                        megnevezes, true);
    for (const auto &[box, lista] : {std::pair(RaktarCLB, &Raktarak), std::pair(RaktarKICLB, &ForrasRaktarak), std::pair(RaktarBECLB, &CelRaktarak)})
        CsekkListaFeltoltes(box, *lista, raktar, aktiv, QString(), megnevezes, false);
    CsekkListaFeltoltes(AfakulcsCLB, Afakulcsok, QStringLiteral("AFAKULCS"), aktiv, QStringLiteral("kulcs desc, hosszunev"),
                        QStringLiteral("HOSSZUNEV"), true);
    CsekkListaFeltoltes(Termekcsop1CLB, Termekcsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='T' and torolt is null"), QString(),
                        megnevezes, true);
    if (FelhasznalokCLB->count() == 0) {
        if (SzuresListaUres(Felhasznalok))
            FelhasznaloSzuresListaFeltoltes(Felhasznalok, FelhasznalokCLB);
        else
            SzuresListaMegjelenites(Felhasznalok, FelhasznalokCLB);
    }
    SzuresListaAllapotBetoltes(Felhasznalok, FelhasznalokCLB);
    GBFelhasznalok->setVisible(true);
    const bool polchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    for (QWidget *w : std::initializer_list<QWidget *>{LabelPolchely, polchelyszurmod, polchely})
        w->setVisible(polchelyKezeles);
    const QString mezo = BeallitasOlvas(Beall::ElsodlegesSzures);
    QWidget *fokusz = mezo == QLatin1String("UGYFELNEV") ? static_cast<QWidget *>(ugyfelnev)
                      : mezo == QLatin1String("BIZONYLATSZAM") ? static_cast<QWidget *>(bizonylatszam)
                                                                : static_cast<QWidget *>(kelttol);
    if (!fokusz->isEnabled())
        fokusz = kelttol;
    fokusz->setFocus();
}

MozgasListaFeltetelek TMozgaslistaSzuresForm::Feltetelek() const
{
    MozgasListaFeltetelek f;
    // The order of MozgasBizonylatTipusok.
    f.tipusok[0] = CBTipusSzallitolevel->isChecked();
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
    f.termeknev = termeknev->text();
    f.termeknevMod = termeknevszurmod->currentIndex();
    f.termekId = SzuresTermekID;
    f.termekkod = termekkod->text();
    f.termekkodMod = termekkodszurmod->currentIndex();
    f.cikkszam = cikkszam->text();
    f.cikkszamMod = cikkszamszurmod->currentIndex();
    f.vtsz = vtsz->text();
    f.vtszMod = vtszszurmod->currentIndex();
    f.mee = Mee->text();
    f.meeMod = meeszurmod->currentIndex();
    f.mennyisegtol = mennyisegtol->szamSzoveg();
    f.mennyisegig = mennyisegig->szamSzoveg();
    f.egysegartol = egysegartol->szamSzoveg();
    f.egysegarig = egysegarig->szamSzoveg();
    f.nettotol = tetelnettotol->szamSzoveg();
    f.nettoig = tetelnettoig->szamSzoveg();
    f.afatol = tetelafatol->szamSzoveg();
    f.afaig = tetelafaig->szamSzoveg();
    f.bruttotol = tetelbruttotol->szamSzoveg();
    f.bruttoig = tetelbruttoig->szamSzoveg();
    f.kedvezmenytol = kedvezmenytol->szamSzoveg();
    f.kedvezmenyig = kedvezmenyig->szamSzoveg();
    f.nettoEgysegar = egysegarfelirat->text() == QLatin1String("Nettó egységár:");
    f.megjegyzes = tetelmegjegyzes->text();
    f.megjegyzesMod = tetelmegjegyzesszurmod->currentIndex();
    f.polchely = polchely->text();
    f.polchelyMod = polchelyszurmod->currentIndex();
    f.partnercsoportok = Partnercsoportok;
    f.raktarak = Raktarak;
    f.forrasRaktarak = ForrasRaktarak;
    f.celRaktarak = CelRaktarak;
    f.afakulcsok = Afakulcsok;
    f.termekcsoportok = Termekcsoportok;
    f.felhasznalok = Felhasznalok;
    f.polchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    f.mennyisegTizedes = Futas.MennyisegTizedes;
    f.reszosszegTizedes = Futas.ReszosszegTizedes;
    f.egysegarTizedes = Futas.EgysegarTizedes;
    return f;
}

// --- Pickers ---------------------------------------------------------------------------------------

void TMozgaslistaSzuresForm::PartnerKeresesActExecute()
{
    int id = 0;
    QString nev;
    if (PartnerNyilvantartasMegnyitasa(this, SzuresPartnerID, QString(), ugyfelnev->text(), &id, &nev))
        Valasztott(ugyfelnevszurmod, ugyfelnev, &SzuresPartnerID, id, nev);
}

void TMozgaslistaSzuresForm::TermekKeresesActExecute()
{
    int id = 0;
    QString nev;
    if (TermekValasztas(this, SzuresTermekID, termeknev->text(), &id, &nev))
        Valasztott(termeknevszurmod, termeknev, &SzuresTermekID, id, nev);
}
