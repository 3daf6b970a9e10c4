/*
 * Builds the partner list's filter window and turns what the user entered into one
 * PartnerListaFeltetelek. The constructor creates the widgets column by column, storing them in
 * the form's fields, then puts them into their starting state. FormShow fills the partner groups
 * when the window appears. Feltetelek then reads the fields on request, pairing each searched text
 * with the index of its mode, so the order of entries in the mode lists is part of what the caller
 * receives.
 */
#include "products/partnerszures.h"

#include "core/widgets/ablakfejlec.h"
#include "core/common.h"
#include "core/widgets/osszegmezo.h"
#include "products/partnerlista.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A discount bound of 0 shows as an empty edit, so it is no bound either.
QString KedvezmenyHatar(const OsszegMezo *edit)
{
    // With bounds of 0 and 10 the lower one is passed on as an empty string and only the 10
    // remains, so a range cannot start or end at exactly 0.
    return edit->ertek() == 0 ? QString() : edit->szamSzoveg();
}

// The text goes on as typed, untrimmed and even when empty; the mode is a position in its list,
// not its caption.
PartnerSzovegFeltetel Szoveg(const QComboBox *mod, const QLineEdit *edit)
{
    return {edit->text(), mod->currentIndex()};
}

} // namespace

TPartnerSzuresForm::TPartnerSzuresForm(QWidget *parent)
    : SzuroAblak(parent)
{
    setObjectName(QStringLiteral("PartnerSzuresForm"));
    setWindowTitle(QStringLiteral("Partnernyilvántartás szűrése"));
    Fejlec->setFelirat(windowTitle());
    auto *oszlopok = new QHBoxLayout;
    oszlopok->addWidget(AdatokOszlop());
    oszlopok->addWidget(CimekOszlop());
    auto *tartalom = new QVBoxLayout;
    tartalom->addLayout(oszlopok);
    Elrendezes(tartalom);
    // SetFixedSize holds the window at its size hint, so the user cannot resize it. The layout
    // must exist by this point.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Must stay last: it dereferences mode fields that are null until the two column methods have
    // run.
    SzuresTorlese();
}

// mod and edit are references to the form's own pointers, so creating the row also sets the fields
// that Feltetelek reads later.
void TPartnerSzuresForm::SzovegSor(QGridLayout *grid, const QString &label, QComboBox *&mod, QLineEdit *&edit, int maxLength,
                                   const QStringList &modok)
{
    // In CimekOszlop the grid already belongs to a group box. In AdatokOszlop it has no widget
    // yet, so this is null, and the row's widgets get their parent when the grid joins the
    // column's layout.
    QWidget *parent = grid->parentWidget();
    mod = ModLista(parent, modok);
    edit = Mezo(parent, maxLength);
    Sor(grid, label, mod, edit);
}

QWidget *TPartnerSzuresForm::AdatokOszlop()
{
    auto *oszlop = new QWidget(this);
    auto *grid = new QGridLayout;
    kodtol = KodMezo(oszlop);
    kodig = KodMezo(oszlop);
    Sor(grid, QStringLiteral("Ügyfélkód:"), TolIg(oszlop, kodtol, kodig));
    SzovegSor(grid, QStringLiteral("Név:"), nevszurmod, nev, 100);
    SzovegSor(grid, QStringLiteral("Kapcsolattartó:"), kapcsolattartoszurmod, kapcsolattarto, 100);
    SzovegSor(grid, QStringLiteral("Telefonszám:"), telefonszamszurmod, telefonszam, 50);
    SzovegSor(grid, QStringLiteral("FAX:"), faxszurmod, fax, 50);
    SzovegSor(grid, QStringLiteral("E-mail cím:"), emailszurmod, email, 255);
    SzovegSor(grid, QStringLiteral("Weboldal címe:"), webszurmod, web, 100);
    SzovegSor(grid, QStringLiteral("Adószám:"), adoszamszurmod, adoszam, 20);
    SzovegSor(grid, QStringLiteral("EU adószám:"), euadoszamszurmod, euadoszam, 20);
    SzovegSor(grid, QStringLiteral("Bankszámlaszám:"), bankszamlaszamszurmod, bankszamlaszam, 50);
    // The two comment rows offer KetMod instead of the default HaromMod, so an index read from
    // them counts in that list.
    SzovegSor(grid, QStringLiteral("Bizonylat megjegyzés:"), megjegyzesszlaszurmod, megjegyzesszla, 255, KetMod);
    SzovegSor(grid, QStringLiteral("Megjegyzés:"), megjegyzesszurmod, megjegyzes, 255, KetMod);
    // A discount is a percentage from -10000 to 100.
    for (OsszegMezo **hatar : {&kedvtol, &kedvig}) {
        *hatar = Hatar(oszlop, 2, QStringLiteral(" %"));
        (*hatar)->setHossz(7);
        (*hatar)->setErtekHatarok(-10000, 100);
    }
    Sor(grid, QStringLiteral("Kedvezmény:"), TolIg(oszlop, kedvtol, kedvig));
    auto *layout = new QVBoxLayout(oszlop);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the grid gives its widgets the column as parent; until then findChildren on the form
    // would not reach them.
    layout->addLayout(grid);
    // The final 1 is the stretch factor: the grid has none, so spare height goes to the group
    // list.
    layout->addWidget(CsekkLista(oszlop, QStringLiteral("Partnercsoport"), PartnerCsop1CLB, PartnerCsoportok, 1), 1);
    return oszlop;
}

QWidget *TPartnerSzuresForm::CimekOszlop()
{
    auto *oszlop = new QWidget(this);
    auto *cimDoboz = new QGroupBox(QStringLiteral("Cím"), oszlop);
    auto *cimRacs = new QGridLayout(cimDoboz);
    SzovegSor(cimRacs, QStringLiteral("Ország:"), orszagszurmod, orszag, 40);
    SzovegSor(cimRacs, QStringLiteral("Irányítószám:"), irszszurmod, irsz, 10);
    SzovegSor(cimRacs, QStringLiteral("Város:"), varosszurmod, varos, 40);
    SzovegSor(cimRacs, QStringLiteral("Cím:"), cimszurmod, cim, 100);
    auto *posDoboz = new QGroupBox(QStringLiteral("Levelezési (szállítási) cím"), oszlop);
    auto *posRacs = new QGridLayout(posDoboz);
    SzovegSor(posRacs, QStringLiteral("Név:"), posnevszurmod, posnev, 100);
    SzovegSor(posRacs, QStringLiteral("Ország:"), posorszagszurmod, posorszag, 40);
    SzovegSor(posRacs, QStringLiteral("Irányítószám:"), posirszszurmod, posirsz, 10);
    SzovegSor(posRacs, QStringLiteral("Város:"), posvarosszurmod, posvaros, 40);
    SzovegSor(posRacs, QStringLiteral("Cím:"), poscimszurmod, poscim, 100);
    auto *statuszRacs = new QGridLayout;
    StatuszCombo = ModLista(oszlop, PartnerStatuszok);
    Sor(statuszRacs, QStringLiteral("Státusz:"), StatuszCombo);
    auto *layout = new QVBoxLayout(oszlop);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cimDoboz);
    layout->addWidget(posDoboz);
    layout->addLayout(statuszRacs);
    // Takes up the leftover height, so the boxes and the status row stay at the top.
    layout->addStretch();
    return oszlop;
}

void TPartnerSzuresForm::SzuresTorlese()
{
    // The flags are cleared in the records that Feltetelek passes on; with no records loaded the
    // loop does nothing.
    for (TSzuresCsopRecord &entry : PartnerCsoportok)
        entry.Bejelolve = false;
    // The search is recursive, so edits inside the group boxes are found too, and a new row needs
    // no change here.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->clear();
    for (QComboBox *mod : findChildren<QComboBox *>())
        mod->setCurrentIndex(0);
    // These exceptions must follow the loop above, which sets every mode list, StatuszCombo
    // included, to 0.
    megjegyzesszlaszurmod->setCurrentIndex(1);
    megjegyzesszurmod->setCurrentIndex(1);
    StatuszCombo->setCurrentIndex(2);
}

void TPartnerSzuresForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigSzures"));
    AblakPozicioBetoltes(this);
    // Only CSOPORTOK rows with tipus 'P' and a null torolt are offered.
    CsekkListaFeltoltes(PartnerCsop1CLB, PartnerCsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='P' and torolt is null"),
                        QString(), QStringLiteral("MEGNEVEZES"), true);
    // Typing starts in the name, although the code range stands above it.
    nev->setFocus();
}

// Nothing is validated here: a code range with its ends swapped is passed on unchanged.
PartnerListaFeltetelek TPartnerSzuresForm::Feltetelek() const
{
    PartnerListaFeltetelek f;
    f.kodtol = kodtol->text();
    f.kodig = kodig->text();
    f.nev = Szoveg(nevszurmod, nev);
    f.orszag = Szoveg(orszagszurmod, orszag);
    f.irsz = Szoveg(irszszurmod, irsz);
    f.varos = Szoveg(varosszurmod, varos);
    f.cim = Szoveg(cimszurmod, cim);
    f.posnev = Szoveg(posnevszurmod, posnev);
    f.posorszag = Szoveg(posorszagszurmod, posorszag);
    f.posirsz = Szoveg(posirszszurmod, posirsz);
    f.posvaros = Szoveg(posvarosszurmod, posvaros);
    f.poscim = Szoveg(poscimszurmod, poscim);
    f.kapcsolattarto = Szoveg(kapcsolattartoszurmod, kapcsolattarto);
    f.telefonszam = Szoveg(telefonszamszurmod, telefonszam);
    f.fax = Szoveg(faxszurmod, fax);
    f.email = Szoveg(emailszurmod, email);
    f.web = Szoveg(webszurmod, web);
    f.adoszam = Szoveg(adoszamszurmod, adoszam);
    f.euadoszam = Szoveg(euadoszamszurmod, euadoszam);
    f.bankszamlaszam = Szoveg(bankszamlaszamszurmod, bankszamlaszam);
    f.megjegyzesszla = Szoveg(megjegyzesszlaszurmod, megjegyzesszla);
    f.megjegyzes = Szoveg(megjegyzesszurmod, megjegyzes);
    f.kedvtol = KedvezmenyHatar(kedvtol);
    f.kedvig = KedvezmenyHatar(kedvig);
    // The whole array is handed over, unticked groups included; Bejelolve tells them apart.
    f.csoportok = PartnerCsoportok;
    f.statusz = StatuszCombo->currentIndex();
    return f;
}
