/*
 * Builds, resets, shows and reads the filter dialog that four kinds of document share; a
 * description of the kind decides which rows and lists it has. The constructor makes all three
 * tabs, then each kind's own constructor resets the conditions, which needs every control in
 * place. A show fills the check lists and sets the formats and the focus; Adatok copies the
 * conditions out for a listing. Rows a kind does not use are mostly made and hidden, so resetting
 * and reading need not ask for the kind, but a check list it lacks is never made and its pointer
 * stays null.
 */
#include "core/filters/bizonylatszures.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/osszegmezo.h"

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

// m_leiras is a copy, since the kinds pass a temporary, and it is set before the body because the
// three tab builders read it. The conditions are not reset here: that is left to the constructors
// of the kinds.
BizonylatSzuroAblak::BizonylatSzuroAblak(const BizonylatSzuroLeiras &leiras, QWidget *parent)
    : TetelSzuroAblak(parent)
    , m_leiras(leiras)
{
    setObjectName(leiras.objektumNev);
    setWindowTitle(leiras.cim);
    Fejlec->setFelirat(leiras.cim);
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(BizonylatLap(), leiras.lapok.value(0));
    PageControl1->addTab(TetelLap(), leiras.lapok.value(1));
    PageControl1->addTab(CsoportLap(), leiras.lapok.value(2));
    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(PageControl1);
    Elrendezes(tartalom);

    KeresesekBekotese(PageControl1);
}

// Rows land in the grid in the order of the calls, so the partner and date rows, made by hand,
// stand between two calls of Sorok.
QWidget *BizonylatSzuroAblak::BizonylatLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    // No check list is among these rows, so there is no layout to give for one.
    Sorok(lap, grid, nullptr,
          {KodSor(QStringLiteral("Sorszám:"), sorszamtol, sorszamig),
           SzovegSor(QStringLiteral("Bizonylatszám:"), bizonylatszamszurmod, bizonylatszam, 13)});
    ugyfelnevszurmod = ModLista(lap, NegyMod);
    ugyfelnev = Mezo(lap, 100);
    ComboPartnerNelkul = ModLista(lap, m_leiras.partnerNelkul);
    if (m_leiras.ketRaktar || m_leiras.leltar) {
        // The partner controls stay behind, empty, so the conditions read the same for every kind.
        PartnerKeresesBtn = new QPushButton(lap);
        // These are children of the page but in no layout: unhidden, they would appear with it, on
        // top of the rows in its corner.
        for (QWidget *w : std::initializer_list<QWidget *>{ugyfelnevszurmod, ugyfelnev, ComboPartnerNelkul, PartnerKeresesBtn})
            w->hide();
    } else {
        Sor(grid, QStringLiteral("Partner neve:"), ugyfelnevszurmod, ugyfelnev);
        PartnerKeresesBtn = KeresesGomb(lap, grid, QStringLiteral("Keresés [F3]"));
        Sor(grid, QString(), ComboPartnerNelkul);
    }
    kelttol = new DatumValaszto(lap);
    keltig = new DatumValaszto(lap);
    Sor(grid, m_leiras.leltar ? QStringLiteral("Dátum:") : QStringLiteral("Bizonylat kelte:"), Idoszak(lap, kelttol, keltig));
    const QString ft = QStringLiteral(" Ft");
    // The fourth field takes 50 characters as a correction's title and 13 as a reference number.
    // The 0 decimals of the totals are only a start: FormShow sets the current ones.
    Sorok(lap, grid, nullptr,
          {SzovegSor(m_leiras.hivatkozasFelirat, HivatkozasSzurmod, Hivatkozas, m_leiras.leltar ? 50 : 13),
           HatarSor(QStringLiteral("Nettó végösszeg:"), nettoartol, nettoarig, 0, ft, 14),
           HatarSor(QStringLiteral("ÁFA értéke:"), afatol, afaig, 0, ft, 14),
           HatarSor(QStringLiteral("Bruttó végösszeg:"), bruttoartol, bruttoarig, 0, ft, 14),
           SzovegSor(m_leiras.leltar ? QStringLiteral("Megjegyzés:") : QStringLiteral("Felső megjegyzés:"), felsomegjegyzesszurmod,
                     felsomegjegyzes, 255, KetMod),
           SzovegSor(QStringLiteral("Alsó megjegyzés:"), alsomegjegyzesszurmod, alsomegjegyzes, 255, KetMod),
           KodSor(QStringLiteral("Tételek száma:"), tetelekdbtol, tetelekdbig)});
    auto *listak = new QHBoxLayout;
    if (m_leiras.leltar) {
        // A row is named by the widget that fills its cell. For a text that is its mode list; for
        // a range it is the parent of the bounds, since both sit together in one widget.
        SorokRejtese(grid, {bizonylatszamszurmod, nettoartol->parentWidget(), afatol->parentWidget(), bruttoartol->parentWidget(),
                            alsomegjegyzesszurmod});
        Sorok(lap, grid, listak, {ListaSor(QStringLiteral("Raktár"), RaktarCLB, Raktarak, 1)});
    } else {
        SorokRejtese(grid, {tetelekdbtol->parentWidget()});
        // A kind with neither flag gets no list on this tab: its warehouses go to the lines' tab,
        // so RaktarCLB is made exactly once in every kind.
        if (m_leiras.ketRaktar)
            Sorok(lap, grid, listak,
                  {ListaSor(QStringLiteral("Árukiadó raktár"), RaktarCLB, Raktarak, 1),
                   ListaSor(QStringLiteral("Bevételező raktár"), Raktar2CLB, CelRaktarak, 2)});
    }
    // The layouts go onto the page last; hiding rows before that works, because the controls
    // already have lap as their parent and the grid knows their cells.
    Oldal(lap, grid, listak);
    return lap;
}

// The line rows common to the kinds come from the base class; the kind only adds lists to them, or
// hides and relabels some.
QWidget *BizonylatSzuroAblak::TetelLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    auto *listak = new QHBoxLayout;
    QList<SzuroSor> sorok = TetelSorok(m_leiras.kedvezmeny);
    // The condition must stay in step with BizonylatLap, which makes RaktarCLB for the other
    // kinds, and with FormShow, which fills AfakulcsCLB only where it was made here.
    if (!m_leiras.ketRaktar && !m_leiras.leltar)
        sorok << ListaSor(QStringLiteral("Raktár"), RaktarCLB, Raktarak, 1) << ListaSor(QStringLiteral("ÁFA kulcsok"), AfakulcsCLB, Afakulcsok, 2);
    Sorok(lap, grid, listak, sorok);
    Oldal(lap, grid, listak);
    if (m_leiras.leltar) {
        SorokRejtese(grid, {vtszszurmod, egysegartol->parentWidget(), tetelnettotol->parentWidget(), tetelafatol->parentWidget(),
                            tetelbruttotol->parentWidget()});
        // The row's label was not kept when it was made, so it is found by its buddy, the widget
        // that holds both bounds of the quantity.
        for (QLabel *cimke : lap->findChildren<QLabel *>())
            if (cimke->buddy() == mennyisegtol->parentWidget())
                cimke->setText(QStringLiteral("Korrigált mennyiség:"));
    }
    return lap;
}

// The numbers 3 to 5 follow the 1 and 2 of the lists on the other tabs, so the button names, such
// as "Mind3" and "Inverz3", stay unique in the dialog. Without a partner there is no partner group
// list and Partnercsop1CLB stays null.
QWidget *BizonylatSzuroAblak::CsoportLap()
{
    auto *lap = new QWidget(this);
    auto *layout = new QHBoxLayout(lap);
    GBFelhasznalok = CsekkLista(lap, QStringLiteral("Felhasználó"), FelhasznalokCLB, Felhasznalok, 3);
    if (m_leiras.ketRaktar || m_leiras.leltar) {
        layout->addWidget(CsekkLista(lap, QStringLiteral("Termékcsoport"), Termekcsop1CLB, Termekcsoportok, 5));
        layout->addWidget(GBFelhasznalok);
        return lap;
    }
    layout->addWidget(GBFelhasznalok);
    layout->addWidget(CsekkLista(lap, QStringLiteral("Partnercsoport"), Partnercsop1CLB, Partnercsoportok, 4));
    layout->addWidget(CsekkLista(lap, QStringLiteral("Termékcsoport"), Termekcsop1CLB, Termekcsoportok, 5));
    return lap;
}

// Works in two passes: first the labels whose buddy is one of vezerlok, then every widget in the
// row of each control. So naming a mode list is enough to hide the text field beside it too. The
// hidden controls live on and keep their values.
void BizonylatSzuroAblak::SorokRejtese(QGridLayout *grid, const QList<QWidget *> &vezerlok)
{
    for (int i = 0; i < grid->count(); ++i) {
        auto *cimke = qobject_cast<QLabel *>(grid->itemAt(i)->widget());
        if (cimke && vezerlok.contains(cimke->buddy()))
            cimke->hide();
    }
    for (QWidget *w : vezerlok) {
        int sor = 0, oszlop = 0, sorok = 0, oszlopok = 0;
        const int i = grid->indexOf(w);
        // A control that is not itself an item of the grid has no row to look up, so it is hidden
        // alone.
        if (i < 0) {
            w->hide();
            continue;
        }
        grid->getItemPosition(i, &sor, &oszlop, &sorok, &oszlopok);
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QLayoutItem *elem = grid->itemAtPosition(sor, c); elem && elem->widget())
                elem->widget()->hide();
    }
}

// The bounds of the three totals, which the reset and the show treat alike; the line amounts are
// left to TetelTorles and TetelFormatumok.
QList<OsszegMezo *> BizonylatSzuroAblak::Hatarok() const
{
    return {nettoartol, nettoarig, afatol, afaig, bruttoartol, bruttoarig};
}

// Goes over the lists and controls of every kind, used or not, so that no hidden condition keeps a
// value. An empty list is simply passed over.
void BizonylatSzuroAblak::SzuresTorlese()
{
    for (TSzuresCsopArray *lista : {&Partnercsoportok, &Raktarak, &Afakulcsok, &Termekcsoportok, &Felhasznalok, &CelRaktarak})
        for (TSzuresCsopRecord &bejegyzes : *lista)
            bejegyzes.Bejelolve = false;
    // The names first: their change handlers clear the ids.
    for (QLineEdit *edit : {sorszamtol, sorszamig, bizonylatszam, ugyfelnev, Hivatkozas, felsomegjegyzes, alsomegjegyzes, tetelekdbtol, tetelekdbig})
        edit->clear();
    // A correction's title starts with the text typed; another kind's reference matches it exactly.
    const std::pair<QComboBox *, int> modok[] = {{bizonylatszamszurmod, 1},   {ugyfelnevszurmod, 0},      {ComboPartnerNelkul, 2},
                                                 {HivatkozasSzurmod, m_leiras.leltar ? 0 : 1}, {felsomegjegyzesszurmod, 1},
                                                 {alsomegjegyzesszurmod, 1}};
    // Index 2 of the partner combo is its "every document" item, so the reset dialog leaves none
    // out for its partner.
    for (const auto &[combo, index] : modok)
        combo->setCurrentIndex(index);
    for (OsszegMezo *hatar : Hatarok())
        hatar->clear();
    TetelTorles();
    // Zeroed here as well, since clearing a name that is already empty signals no change and its
    // handler would not run. An id of 0 means that no row is picked.
    SzuresPartnerID = 0;
    SzuresTermekID = 0;
    // A null date leaves that end of the period open.
    kelttol->setDatum(QDate());
    keltig->setDatum(QDate());
}

// The branches that fill the lists follow those that made them: Raktar2CLB exists only for a
// transfer, Partnercsop1CLB and AfakulcsCLB only for a kind with neither flag.
void BizonylatSzuroAblak::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigSzures"));
    AblakPozicioBetoltes(this);
    // The fields that may get the focus below are all on the first tab, so it has to be the
    // current one.
    PageControl1->setCurrentIndex(0);
    // Set at each show rather than once at building, so a number of decimals changed since then
    // takes effect.
    for (OsszegMezo *hatar : Hatarok()) {
        hatar->setTizedes(Futas.VegosszegTizedes);
        hatar->setUtotag(QStringLiteral(" Ft"));
    }
    TetelFormatumok();
    const QString aktiv = QStringLiteral("torolt is null");
    const QString megnevezes = QStringLiteral("MEGNEVEZES");
    CsekkListaFeltoltes(RaktarCLB, Raktarak, QStringLiteral("RAKTAR"), aktiv, QString(), megnevezes, false);
    if (m_leiras.ketRaktar) {
        CsekkListaFeltoltes(Raktar2CLB, CelRaktarak, QStringLiteral("RAKTAR"), aktiv, QString(), megnevezes, false);
    } else if (!m_leiras.leltar) {
        // Partner and product groups share one table and are told apart by tipus, 'P' or 'T'.
        CsekkListaFeltoltes(Partnercsop1CLB, Partnercsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='P' and torolt is null"),
                            QString(), megnevezes, true);
        CsekkListaFeltoltes(AfakulcsCLB, Afakulcsok, QStringLiteral("AFAKULCS"), aktiv, QStringLiteral("kulcs desc, hosszunev"),
                            QStringLiteral("HOSSZUNEV"), false);
    }
    CsekkListaFeltoltes(Termekcsop1CLB, Termekcsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='T' and torolt is null"), QString(),
                        megnevezes, true);
    FelhasznaloCsekkLista(FelhasznalokCLB, Felhasznalok);
    // Without a partner the user's first field falls back to the dates.
    if (m_leiras.leltar) {
        // A correction has neither a partner nor a number to start from, so the user's chosen
        // first field is not asked for.
        kelttol->setFocus();
        if (TermekKeresesBtn)
            EnterNavigacionKivul({TermekKeresesBtn});
        return;
    }
    // For a transfer the date stands in for the partner's name, which is hidden there and could
    // not take the focus. The cast is needed because the two pointers have no common type of their
    // own.
    ElsoFokusz(m_leiras.ketRaktar ? static_cast<QWidget *>(kelttol) : ugyfelnev, bizonylatszam, kelttol, {PartnerKeresesBtn, TermekKeresesBtn});
}

// A snapshot: later changes in the dialog do not reach it. Modes travel as combo indexes, so the
// order of the items in a mode list is part of the contract with whoever reads them.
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
    TetelAdatok(a);
    a.partnercsoportok = Partnercsoportok;
    // A transfer's source list goes to forrasRaktarak and raktarak stays empty, so the sources are
    // not taken for the single warehouse list of the other kinds.
    if (m_leiras.ketRaktar) {
        a.forrasRaktarak = Raktarak;
        a.celRaktarak = CelRaktarak;
    } else {
        a.raktarak = Raktarak;
    }
    a.afakulcsok = Afakulcsok;
    a.termekcsoportok = Termekcsoportok;
    a.felhasznalok = Felhasznalok;
    return a;
}

// A partner picked in a kind without one would sit in hidden fields and narrow the list by a
// condition the user cannot see.
void BizonylatSzuroAblak::PartnerKeresesActExecute()
{
    if (!m_leiras.ketRaktar && !m_leiras.leltar)
        TetelSzuroAblak::PartnerKeresesActExecute();
}

// Sets the product condition alone and leaves the others as they are, so for all documents of a
// product SzuresTorlese has to come first.
void BizonylatSzuroAblak::TermekreSzukites(int termekId, const QString &nev)
{
    Valasztott(termeknev, termeknevszurmod, SzuresTermekID, nev, termekId);
}

void BizonylatSzuroAblak::PartnerreSzukites(int partnerId, const QString &nev)
{
    Valasztott(ugyfelnev, ugyfelnevszurmod, SzuresPartnerID, nev, partnerId);
}

// The mode is set too, since the user may have left another one: mode 1 is the exact match, so
// "12" does not bring "123" along.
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
    SzuresTorlese();
}

// The closing true is kedvezmeny: of the four kinds only this one has the discount range among its
// line rows.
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
    SzuresTorlese();
}

// The closing flags are kedvezmeny, then ketRaktar. The three empty partner items are not idle:
// the reset selects index 2 of the hidden combo, which must exist.
TAtadasSzuresForm::TAtadasSzuresForm(QWidget *parent)
    : BizonylatSzuroAblak({QStringLiteral("Átadások szűrése"),
                           QStringLiteral("AtadasSzuresForm"),
                           {QStringLiteral("&Bizonylat szerint [ Alt+B ]"), QStringLiteral("&Tételek szerint [ Alt+T ]"),
                            QStringLiteral("&Csoportosítás szerint [ Alt+C ]")},
                           QStringLiteral("Hivatkozási szám:"),
                           {QString(), QString(), QString()},
                           false,
                           true},
                          parent)
{
    SzuresTorlese();
}

// The last of the three flags is leltar. The title and the note use the shared fourth field and
// upper note, so they are reset and read with those.
TLeltarSzuresForm::TLeltarSzuresForm(QWidget *parent)
    : BizonylatSzuroAblak({QStringLiteral("Leltárkorrekciók szűrése"),
                           QStringLiteral("LeltarSzuresForm"),
                           {QStringLiteral("&Fejlécadatok szerint [ Alt+F ]"), QStringLiteral("&Tételek szerint [ Alt+T ]"),
                            QStringLiteral("&Csoportosítás szerint [ Alt+C ]")},
                           QStringLiteral("Cím, megnevezés:"),
                           {QString(), QString(), QString()},
                           false,
                           false,
                           true},
                          parent)
{
    SzuresTorlese();
}
