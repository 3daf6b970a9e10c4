/*
 * Turns product filter values into conditions on the product table, and runs the dialog in which
 * the user sets them. The constructor builds two tab pages, whose row helpers create the controls,
 * and then resets them; FormShow fills the check lists and picks the field to start in.
 * TermekSzuroAdatokElmentese copies the controls and the check list entries into a snapshot, and
 * TermekSzuroAdatokBetoltese puts them back. TermekAdatSzures needs no dialog: it works from such
 * a snapshot and the two entry lists. Combo boxes are stored by index, so the order of their items
 * is part of the data.
 */
#include "core/filters/termekszures.h"

#include "core/widgets/ablakfejlec.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/widgets/datumvalaszto.h"
#include "core/futasiallapot.h"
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

// Ties columns of the product table to the snapshot members that hold their filter values, by
// pointers to members, so that one generic routine can read them. The designated initialisers must
// keep the order in which SzuroMezo declares its members. Polchely, Statusz, Fordulonap and the
// stock bounds have no entry here, so TermekAdatSzures sets no condition for them.
QList<SzuroMezo<TTermekSzuroAdatok>> TermekAdatMezok()
{
    using A = TTermekSzuroAdatok;
    using F = SzuroMezoFajta;
    // A TolIg entry names two bounds, ertek the lower and ig the upper, and has no mod; the text
    // entries pair one value with the index of its mode combo box.
    return {{.fajta = F::TolIg, .kifejezes = QStringLiteral("t.id"), .leiras = QStringLiteral("sorszám"), .ertek = &A::Kodtol, .ig = &A::Kodig},
            {.fajta = F::Szoveg, .kifejezes = QStringLiteral("t.megnevezes"), .leiras = QStringLiteral("a megnevezés"), .ertek = &A::Megnevezes,
             .mod = &A::Megnevezesszurmod},
            {.fajta = F::Szoveg, .kifejezes = QStringLiteral("t.termekkod"), .leiras = QStringLiteral("a termékkód"), .ertek = &A::Termekkod,
             .mod = &A::Termekkodszurmod},
            {.fajta = F::Szoveg, .kifejezes = QStringLiteral("t.cikkszam"), .leiras = QStringLiteral("a cikkszám"), .ertek = &A::Cikkszam,
             .mod = &A::Cikkszamszurmod},
            {.fajta = F::Szoveg, .kifejezes = QStringLiteral("t.mee"), .leiras = QStringLiteral("a mennyiségi egység"), .ertek = &A::Mee,
             .mod = &A::Meeszurmod},
            {.fajta = F::Szoveg, .kifejezes = QStringLiteral("t.vtsz"), .leiras = QStringLiteral("a Vtsz/Teszor"), .ertek = &A::Vtsz,
             .mod = &A::Vtszszurmod},
            {.fajta = F::KezdodikTartalmazza, .kifejezes = QStringLiteral("t.megjegyzesszla"), .leiras = QStringLiteral("a bizonylat megjegyzés"),
             .ertek = &A::Megjegyzesszla, .mod = &A::Megjegyzesszlaszurmod},
            {.fajta = F::KezdodikTartalmazza, .kifejezes = QStringLiteral("t.megjegyzes"), .leiras = QStringLiteral("a megjegyzés"),
             .ertek = &A::Megjegyzes, .mod = &A::Megjegyzesszurmod},
            {.fajta = F::TolIg, .kifejezes = QStringLiteral("t.nettoar"), .leiras = QStringLiteral("a nettó egységár"), .ertek = &A::Nettoartol,
             .ig = &A::Nettoarig},
            {.fajta = F::TolIg, .kifejezes = QStringLiteral("t.bruttoar"), .leiras = QStringLiteral("a bruttó egységár"), .ertek = &A::Bruttoartol,
             .ig = &A::Bruttoarig}};
}

bool TermekAdatSzures(const TTermekSzuroAdatok &a, const TSzuresCsopArray &csoportok, const TSzuresCsopArray &afakulcsok, SzuresCel where,
                      QStringList &leiras)
{
    bool van = SzuroMezokFeltetele(TermekAdatMezok(), a, where, leiras);
    // The |= operator runs its right side even when van is already true. With || a filled data
    // field would keep the group and VAT key conditions from being added: a typed name would then
    // silence the ticked groups.
    van |= SzuresListaFeltetel(where, leiras, csoportok, QStringLiteral("t.csoport1"), QStringLiteral("a csoport besorolás"));
    van |= SzuresListaFeltetel(where, leiras, afakulcsok, QStringLiteral("t.afakod"), QStringLiteral("a termékhez rendelt ÁFA kulcs"));
    return van;
}

// The position in the list is the stored value: Statusz 0 shows active products, 1 hidden ones and
// 2 both. Reordering the items changes the meaning of a kept snapshot and of the reset, which
// selects index 2.
const QStringList TermekStatuszok{QStringLiteral("csak aktív (nem rejtett) termékek megjelenítése"),
                                  QStringLiteral("csak inaktív (rejtett) termékek megjelenítése"),
                                  QStringLiteral("minden termék megjelenítése")};
// The same rule holds for Keszletkezeles: 0 is for products with stock-keeping, 1 for services, 2
// for no restriction.
const QStringList TermekKeszletkezelesek{QStringLiteral("készletkezelést érintő termékek"),
                                         QStringLiteral("készletkezelés nélküli termékek (szolgáltatások)"),
                                         QStringLiteral("minden termék megjelenítése")};

namespace {

// Shared by the discount and margin combo boxes. NincsKedvezmeny and NincsArres hold a position in
// this list, not a yes or no: 0 is "kikapcsolva", 1 "engedélyezve" and 2 sets no restriction.
const QStringList BeKi{QStringLiteral("kikapcsolva"), QStringLiteral("engedélyezve"), QStringLiteral("minden termék megjelenítése")};

} // namespace

TTermekSzuresForm::TTermekSzuresForm(QWidget *parent)
    : SzuroAblak(parent)
{
    setObjectName(QStringLiteral("TermekSzuresForm"));
    setWindowTitle(QStringLiteral("Terméknyilvántartás szűrése"));
    Fejlec->setFelirat(windowTitle());
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(TermekAdataiLap(), QStringLiteral("&Termék adatai szerint [ Alt+T ]"));
    PageControl1->addTab(EgyebLap(), QStringLiteral("&Egyéb feltételek [ Alt+E ]"));
    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(PageControl1);
    Elrendezes(tartalom);
    // The reset comes last because it dereferences the controls that the two pages create.
    SzuresTorlese();
}

QWidget *TTermekSzuresForm::TermekAdataiLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    auto *listak = new QHBoxLayout;
    // Read once, while the page is built, so Futas must hold its decimals before the dialog is
    // created.
    const int arTizedes = Futas.EgysegarTizedes;
    const QString ft = QStringLiteral(" Ft");
    // The row helpers set the member pointers handed to them, which are null until then. The
    // Termékkód row adds "létezik:" after the shared modes, so those keep their indexes. The two
    // note rows offer KetMod and belong to the KezdodikTartalmazza entries of TermekAdatMezok;
    // change the two sides together.
    Sorok(lap, grid, listak,
          {KodSor(QStringLiteral("Sorszám:"), kodtol, kodig),
           SzovegSor(QStringLiteral("Megnevezés:"), megnevezesszurmod, megnevezes, 100),
           SzovegSor(QStringLiteral("Termékkód:"), termekkodszurmod, termekkod, 20, HaromMod + QStringList{QStringLiteral("létezik:")}),
           SzovegSor(QStringLiteral("Cikkszám:"), cikkszamszurmod, cikkszam, 20),
           SzovegSor(QStringLiteral("Vtsz/Teszor:"), vtszszurmod, vtsz, 15),
           SzovegSor(QStringLiteral("Mennyiségi egység:"), meeszurmod, mee, 5),
           SzovegSor(QStringLiteral("Bizonylat megjegyzés:"), megjegyzesszlaszurmod, megjegyzesszla, 255, KetMod),
           SzovegSor(QStringLiteral("Megjegyzés:"), megjegyzesszurmod, megjegyzes, 255, KetMod),
           HatarSor(QStringLiteral("Nettó egységár:"), nettoartol, nettoarig, arTizedes, ft),
           HatarSor(QStringLiteral("Bruttó egységár:"), bruttoartol, bruttoarig, arTizedes, ft),
           ValasztasSor(QStringLiteral("Státusz:"), StatuszCombo, TermekStatuszok),
           ListaSor(QStringLiteral("Csoport besorolás"), TermekCsop1CLB, TermekCsoportok, 1),
           ListaSor(QStringLiteral("ÁFA kulcsok"), AfakulcsCLB, Afakulcsok, 2)});
    Oldal(lap, grid, listak);
    return lap;
}

QWidget *TTermekSzuresForm::EgyebLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout(lap);
    fordulonap = new DatumValaszto(lap);
    fordulonap->setMaximumDate(QDate(2099, 12, 31));
    Sor(grid, QStringLiteral("Fordulónap:"), fordulonap, new QLabel(QStringLiteral("(készletmennyiség ezen a napon)"), lap));
    // This page has no check lists, hence the nullptr. The last row hands its caption to
    // LabelPolchely so that FormShow can hide it along with the field.
    Sorok(lap, grid, nullptr,
          {HatarSor(QStringLiteral("Készlet:"), keszlettol, keszletig, Futas.MennyisegTizedes, QString()),
           ValasztasSor(QStringLiteral("Minimális készlet:"), MinKeszletCombo,
                        {QStringLiteral("készletmennyiség a minimum alatt"), QStringLiteral("készletmennyiség nincs a minimum alatt"),
                         QStringLiteral("minden termék megjelenítése")}),
           ValasztasSor(QStringLiteral("Készletkezelés:"), KeszletkezelesCombo, TermekKeszletkezelesek),
           ValasztasSor(QStringLiteral("Kedvezmény:"), NincsKedvezmenyCombo, BeKi),
           ValasztasSor(QStringLiteral("Árrés-számítás:"), NincsArresCombo, BeKi),
           SzovegSor(QStringLiteral("Polchely:"), polchelyszurmod, polchely, 20).Cimkevel(LabelPolchely)});
    // rowCount() is the index of the first row not yet in use, and the stretch makes that empty
    // row take the spare height. With rows 0 to 6 filled it is row 7, and the seven rows stay
    // together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    return lap;
}

void TTermekSzuresForm::SzuresTorlese()
{
    // The entries themselves stay in the lists and lose just their ticks.
    for (TSzuresCsopArray *list : {&TermekCsoportok, &Afakulcsok})
        for (TSzuresCsopRecord &entry : *list)
            entry.Bejelolve = false;
    fordulonap->setDatum(QDate());
    // The element type is spelled out because the list mixes QLineEdit and OsszegMezo pointers,
    // from which no common type can be deduced.
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{kodtol, kodig, megnevezes, termekkod, cikkszam, vtsz, mee, megjegyzesszla, megjegyzes,
                                                             polchely, nettoartol, nettoarig, bruttoartol, bruttoarig, keszlettol, keszletig})
        edit->clear();
    for (QComboBox *mod : {megnevezesszurmod, termekkodszurmod, cikkszamszurmod, vtszszurmod, meeszurmod, polchelyszurmod})
        mod->setCurrentIndex(0);
    // The two notes start from index 1 of KetMod, unlike the text fields above, which start from
    // 0.
    megjegyzesszlaszurmod->setCurrentIndex(1);
    megjegyzesszurmod->setCurrentIndex(1);
    // Index 2 is "minden termék megjelenítése" in each of these five lists, so after a reset they
    // restrict nothing.
    for (QComboBox *combo : {StatuszCombo, MinKeszletCombo, KeszletkezelesCombo, NincsKedvezmenyCombo, NincsArresCombo})
        combo->setCurrentIndex(2);
    // The callers' presets are wiped too, so a caller has to set them after a reset, not before
    // it.
    DuplaMegnevezes = false;
    DuplaTermekkod = false;
    DuplaCikkszam = false;
    IDLista = TTermekIDLista();
}

void TTermekSzuresForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigSzures"));
    AblakPozicioBetoltes(this);
    // The lists are filled at each show, not in the constructor. Both queries leave out rows with
    // torolt set, and the groups are narrowed to tipus 'T'. VAT keys are ordered by falling kulcs,
    // then by hosszunev.
    CsekkListaFeltoltes(TermekCsop1CLB, TermekCsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='T' and torolt is null"),
                        QString(), QStringLiteral("MEGNEVEZES"), true);
    CsekkListaFeltoltes(AfakulcsCLB, Afakulcsok, QStringLiteral("AFAKULCS"), QStringLiteral("torolt is null"),
                        QStringLiteral("kulcs desc, hosszunev"), QStringLiteral("HOSSZUNEV"), false);
    // The value "1" shows the field, its mode and its caption; any other value hides the three
    // together. The casts give the braced list the single element type that the loop needs.
    const bool polchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    for (QWidget *w : {static_cast<QWidget *>(polchely), static_cast<QWidget *>(polchelyszurmod), static_cast<QWidget *>(LabelPolchely)})
        w->setVisible(polchelyKezeles);
    // The field focused below lies on the first page, so that page has to be in front for the
    // focus to be seen.
    PageControl1->setCurrentIndex(0);
    const QString mezo = BeallitasOlvas(Beall::TermekFelajanlasMezo);
    // A setting other than these two column names, an empty one included, falls back to the
    // product name.
    QLineEdit *fokusz = mezo == QLatin1String("TERMEKKOD") ? termekkod : mezo == QLatin1String("CIKKSZAM") ? cikkszam : megnevezes;
    fokusz->setFocus();
}

// Keep this in step with TermekSzuroAdatokBetoltese, or a field is lost between picks. The presets
// DuplaMegnevezes, DuplaTermekkod, DuplaCikkszam and IDLista are not part of the snapshot.
void TTermekSzuresForm::TermekSzuroAdatokElmentese(TTermekSzuroAdatok &a, TSzuresCsopArray &csoportok, TSzuresCsopArray &afakulcsok) const
{
    a.Megnevezes = megnevezes->text();
    a.Termekkod = termekkod->text();
    a.Cikkszam = cikkszam->text();
    a.Vtsz = vtsz->text();
    a.Mee = mee->text();
    a.Megjegyzes = megjegyzes->text();
    a.Megjegyzesszla = megjegyzesszla->text();
    a.Polchely = polchely->text();
    a.Kodtol = kodtol->text();
    a.Kodig = kodig->text();
    a.Nettoartol = nettoartol->szamSzoveg();
    a.Nettoarig = nettoarig->szamSzoveg();
    a.Bruttoartol = bruttoartol->szamSzoveg();
    a.Bruttoarig = bruttoarig->szamSzoveg();
    a.Keszlettol = keszlettol->szamSzoveg();
    a.Keszletig = keszletig->szamSzoveg();
    a.Megnevezesszurmod = megnevezesszurmod->currentIndex();
    a.Termekkodszurmod = termekkodszurmod->currentIndex();
    a.Cikkszamszurmod = cikkszamszurmod->currentIndex();
    a.Vtszszurmod = vtszszurmod->currentIndex();
    a.Meeszurmod = meeszurmod->currentIndex();
    a.Megjegyzesszurmod = megjegyzesszurmod->currentIndex();
    a.Megjegyzesszlaszurmod = megjegyzesszlaszurmod->currentIndex();
    // These five combo boxes have three items each, so their indexes 0 to 2 fit a quint8.
    a.MinKeszlet = quint8(MinKeszletCombo->currentIndex());
    a.NincsKedvezmeny = quint8(NincsKedvezmenyCombo->currentIndex());
    a.NincsArres = quint8(NincsArresCombo->currentIndex());
    a.Polchelyszurmod = polchelyszurmod->currentIndex();
    a.Keszletkezeles = quint8(KeszletkezelesCombo->currentIndex());
    a.Statusz = quint8(StatuszCombo->currentIndex());
    // No date is kept as a null QDateTime, whose date() is a null QDate, so loading leaves the
    // field as a reset does. A given date is stored with an invalid time, which Qt turns into
    // midnight.
    a.Fordulonap = fordulonap->ures() ? QDateTime() : QDateTime(fordulonap->datum(), QTime());
    a.Ervenyes = true;
    csoportok = TermekCsoportok;
    afakulcsok = Afakulcsok;
}

void TTermekSzuresForm::TermekSzuroAdatokBetoltese(const TTermekSzuroAdatok &a, const TSzuresCsopArray &csoportok,
                                                   const TSzuresCsopArray &afakulcsok)
{
    // A snapshot that was never saved must not be loaded: its zero indexes would select active
    // products with stock below the minimum instead of no restriction. The dialog then keeps the
    // values it has.
    if (!a.Ervenyes)
        return;
    megnevezes->setText(a.Megnevezes);
    termekkod->setText(a.Termekkod);
    cikkszam->setText(a.Cikkszam);
    vtsz->setText(a.Vtsz);
    mee->setText(a.Mee);
    megjegyzes->setText(a.Megjegyzes);
    megjegyzesszla->setText(a.Megjegyzesszla);
    polchely->setText(a.Polchely);
    kodtol->setText(a.Kodtol);
    kodig->setText(a.Kodig);
    nettoartol->setSzamSzoveg(a.Nettoartol);
    nettoarig->setSzamSzoveg(a.Nettoarig);
    bruttoartol->setSzamSzoveg(a.Bruttoartol);
    bruttoarig->setSzamSzoveg(a.Bruttoarig);
    keszlettol->setSzamSzoveg(a.Keszlettol);
    keszletig->setSzamSzoveg(a.Keszletig);
    megnevezesszurmod->setCurrentIndex(a.Megnevezesszurmod);
    termekkodszurmod->setCurrentIndex(a.Termekkodszurmod);
    cikkszamszurmod->setCurrentIndex(a.Cikkszamszurmod);
    vtszszurmod->setCurrentIndex(a.Vtszszurmod);
    meeszurmod->setCurrentIndex(a.Meeszurmod);
    megjegyzesszurmod->setCurrentIndex(a.Megjegyzesszurmod);
    megjegyzesszlaszurmod->setCurrentIndex(a.Megjegyzesszlaszurmod);
    MinKeszletCombo->setCurrentIndex(a.MinKeszlet);
    NincsKedvezmenyCombo->setCurrentIndex(a.NincsKedvezmeny);
    NincsArresCombo->setCurrentIndex(a.NincsArres);
    polchelyszurmod->setCurrentIndex(a.Polchelyszurmod);
    KeszletkezelesCombo->setCurrentIndex(a.Keszletkezeles);
    StatuszCombo->setCurrentIndex(a.Statusz);
    fordulonap->setDatum(a.Fordulonap.date());
    // FormShow passes these same entry lists to CsekkListaFeltoltes together with their widgets.
    TermekCsoportok = csoportok;
    Afakulcsok = afakulcsok;
}
