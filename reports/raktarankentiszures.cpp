/*
 * Builds the filter dialog, checks its warehouse ticks and turns its state into the conditions of
 * the list's statement. The constructor makes the rows and ends with a reset, so the defaults hold
 * before any show. FormShow fills the lists, and OK goes on to the base only through the check.
 */
#include "reports/raktarankentiszures.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/ablakfejlec.h"
#include "reports/raktarankentilistasql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// Every warehouse that is not hidden: this list's warehouses do not follow the user's allowed ones.
const QString RaktarFeltetel = QStringLiteral("id>0 and torolt is null");

} // namespace

TRaktarankentilistaSzuresForm::TRaktarankentilistaSzuresForm(QWidget *parent)
    : KeszletSzuroAblak(parent)
{
    setObjectName(QStringLiteral("RaktarankentilistaSzuresForm"));
    Fejlec->setFelirat(windowTitle());
    auto *grid = new QGridLayout;
    auto *listak = new QHBoxLayout;
    DatumSor(grid, QStringLiteral("(készletmennyiség ezen a napon)"));
    Sorok(this, grid, listak,
          TermekSorok()
              + QList{MeeSor(), VtszSor(), MegjegyzesSor(),
                      ValasztasSor(QStringLiteral("Készleten:"), KeszletenCombo, RaktarankentiKeszletenModok),
                      ValasztasSor(QStringLiteral("Minimális készlet:"), MinKeszletCombo, RaktarankentiMinKeszletModok)}
              + CsoportSorok());
    QBoxLayout *tartalom = Oldal(nullptr, grid, listak);
    Elrendezes(tartalom);
    // Last, because the reset uses the two combos, which are null until the rows above are built.
    SzuresTorlese();
}

void TRaktarankentilistaSzuresForm::SzuresTorlese()
{
    TermekSzuresTorlese();
    // Both defaults are positions in the mode lists given to the rows. Feltetelek passes the same
    // positions on, so reordering those lists changes the defaults and the conditions.
    KeszletenCombo->setCurrentIndex(1);
    MinKeszletCombo->setCurrentIndex(2);
}

void TRaktarankentilistaSzuresForm::RaktarakFeltoltese()
{
    // Only an empty list is filled, so the ticks survive a second show.
    if (RaktarCLB->count() == 0)
        SzuresListaFeltoltes(QStringLiteral("RAKTAR"), RaktarFeltetel, QString(), QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"), Raktarak,
                             RaktarCLB, false);
}

void TRaktarankentilistaSzuresForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigSzures"));
    AblakPozicioBetoltes(this);
    RaktarakFeltoltese();
    CsoportokFeltoltese(RaktarFeltetel);
    TermekFokusz();
}

bool TRaktarankentilistaSzuresForm::EllenorzesOk()
{
    // Takes the focus from a field still being edited, so that its edit is finished before the
    // check.
    OKBtn->setFocus();
    int n = 0;
    for (int i = 0; i < RaktarCLB->count(); ++i)
        if (RaktarCLB->item(i)->checkState() == Qt::Checked)
            ++n;
    const QString max = QStringLiteral("Egy kimutatásban egyszerre maximum %1 raktár megjelenítése lehetséges!").arg(RaktarankentiMax);
    if (n == 1)
        return Hiba(QStringLiteral("A kimutatáshoz legalább 2 raktár kijelölése szükséges!"), nullptr);
    // No tick stands for all warehouses, so here the length of the list counts. With a limit of
    // 150 and 200 warehouses, 0 ticks fail, 3 pass and 151 fail.
    if (n == 0 && RaktarCLB->count() > RaktarankentiMax)
        return Hiba(max + QStringLiteral("\nJelölje ki a lekérdezni kívánt raktárakat!"), nullptr);
    if (n > RaktarankentiMax)
        return Hiba(max, nullptr);
    return true;
}

void TRaktarankentilistaSzuresForm::OKBtnClick()
{
    if (EllenorzesOk())
        KeszletSzuroAblak::OKBtnClick();
}

RaktarankentiFeltetelek TRaktarankentilistaSzuresForm::Feltetelek()
{
    // Lets a caller read the conditions of a dialog that was never shown.
    RaktarakFeltoltese();
    RaktarankentiFeltetelek f;
    f.fordulonap = fordulonap->datum();
    f.raktarak = Raktarak;
    f.termek = TermekFeltetelek();
    f.keszleten = KeszletenCombo->currentIndex();
    f.minKeszlet = MinKeszletCombo->currentIndex();
    f.mennyisegTizedes = Futas.MennyisegTizedes;
    return f;
}
