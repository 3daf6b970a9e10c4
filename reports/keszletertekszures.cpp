/*
 * Runs the filter dialog of the stock value list and hands its state over as plain values; no SQL
 * is made here. The constructor builds the rows and clears them, FormShow loads the lists and
 * adapts the dialog to the mode, OKBtnClick checks and stores, and Feltetelek reads the widgets.
 * ElfekvoMod steers all the later steps, so it must be set before the dialog is shown.
 */
#include "reports/keszletertekszures.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/osszegmezo.h"
#include "platform/system/system.h"
#include "core/filters/termekszures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


TKeszletertekSzuresForm::TKeszletertekSzuresForm(QWidget *parent)
    : KeszletSzuroAblak(parent)
{
    setObjectName(QStringLiteral("KeszletertekSzuresForm"));
    Fejlec->setFelirat(windowTitle());
    auto *grid = new QGridLayout;
    auto *listak = new QHBoxLayout;
    DatumSor(grid, QString());
    Sorok(this, grid, listak,
          TermekSorok()
              + QList{VtszSor(), SzovegSor(QStringLiteral("Polchely:"), polchelyszurmod, polchely, 20).Cimkevel(LabelPolchely), MeeSor(),
                      MegjegyzesSor(), ValasztasSor(QStringLiteral("Státusz:"), StatuszCombo, TermekStatuszok),
                      HatarSor(QStringLiteral("Készlet:"), keszlettol, keszletig, Futas.MennyisegTizedes, QString(), 14)});
    CBleltarkorrekcio = new QCheckBox(QStringLiteral("Csak leltárkorrekció készletértéke a megadott fordulónapon"), this);
    grid->addWidget(CBleltarkorrekcio, grid->rowCount(), 1, 1, 2);
    Sorok(this, grid, listak, CsoportSorok());
    QBoxLayout *tartalom = Oldal(nullptr, grid, listak);
    Elrendezes(tartalom);
    // clicked is not emitted when code calls setChecked, which is why SzuresTorlese calls the
    // handler itself.
    connect(CBleltarkorrekcio, &QCheckBox::clicked, this, &TKeszletertekSzuresForm::CBleltarkorrekcioClick);
    // Must stay last, as it writes to widgets that the rows above create.
    SzuresTorlese();
}

void TKeszletertekSzuresForm::SzuresTorlese()
{
    TermekSzuresTorlese();
    polchely->clear();
    polchelyszurmod->setCurrentIndex(0);
    keszlettol->clear();
    keszletig->clear();
    StatuszCombo->setCurrentIndex(2);
    CBleltarkorrekcio->setChecked(false);
    CBleltarkorrekcioClick();
}

void TKeszletertekSzuresForm::CBleltarkorrekcioClick()
{
    const bool leltar = CBleltarkorrekcio->isChecked();
    Label6->setText(ElfekvoMod ? QStringLiteral("(a megadott naptól nem fogyó termékek)")
                    : leltar   ? QStringLiteral("(leltárkorrekció ezen a napon)")
                               : QStringLiteral("(készletmennyiség és készletérték ezen a napon)"));
    // The earlier bounds are overwritten, not kept: unticking the box enables the fields again
    // with 0 in them.
    if (!ElfekvoMod && leltar) {
        keszlettol->setErtek(0);
        keszletig->setErtek(0);
    }
    keszlettol->setEnabled(!leltar);
    keszletig->setEnabled(!leltar);
}

void TKeszletertekSzuresForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigSzures"));
    AblakPozicioBetoltes(this);
    CsoportokFeltoltese(QStringLiteral("torolt is null"));
    for (OsszegMezo *hatar : {keszlettol, keszletig})
        hatar->setTizedes(Futas.MennyisegTizedes);
    CBleltarkorrekcio->setVisible(!ElfekvoMod);
    // Run again because ElfekvoMod may have been set after the constructor, which wrote the hint
    // for the normal mode.
    CBleltarkorrekcioClick();
    const bool polchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    for (QWidget *w : std::initializer_list<QWidget *>{LabelPolchely, polchelyszurmod, polchely})
        w->setVisible(polchelyKezeles);
    TeljesMeret();
    if (ElfekvoMod)
        fordulonap->setFocus();
    else
        TermekFokusz();
}

bool TKeszletertekSzuresForm::EllenorzesOk()
{
    // Moving the focus makes a field still being edited finish its input before the values are
    // read.
    OKBtn->setFocus();
    if (CBleltarkorrekcio->isVisible() && CBleltarkorrekcio->isChecked() && fordulonap->ures())
        return Hiba(QStringLiteral("Kérem, adja meg a leltárkorrekció napját!"), fordulonap);
    if (ElfekvoMod) {
        // Only negative bounds are refused; zero passes.
        for (OsszegMezo *hatar : {keszlettol, keszletig})
            if (hatar->ertek() < 0)
                return Hiba(QStringLiteral("Az elfekvő (felhalmozott) készlet csak pozitív szám lehet!"), hatar);
    }
    return true;
}

void TKeszletertekSzuresForm::OKBtnClick()
{
    // Checked here as well as in done(), so that a refused filter does not change the stored
    // number of days.
    if (!EllenorzesOk())
        return;
    const QDate datum = fordulonap->datum();
    const QDate ma = sys::today();
    // The distance is stored, not the date: 1 March chosen on 31 March is kept as 30. Today or a
    // later date leaves the setting as it was.
    if (ElfekvoMod && datum.isValid() && ma > datum)
        BeallitasIras(Beall::ElfekvoNapok, QString::number(datum.daysTo(ma)));
    KeszletSzuroAblak::OKBtnClick();
}

KeszletErtekFeltetelek TKeszletertekSzuresForm::Feltetelek() const
{
    KeszletErtekFeltetelek f;
    f.elfekvo = ElfekvoMod;
    // The box is only hidden in slow-moving mode and may still be ticked, so the mode is tested
    // too.
    f.leltar = !ElfekvoMod && CBleltarkorrekcio->isChecked();
    f.fordulonap = fordulonap->datum();
    f.ma = sys::today();
    f.termek = TermekFeltetelek();
    f.raktarak = Raktarak;
    f.statusz = StatuszCombo->currentIndex();
    f.statuszSzoveg = StatuszCombo->currentText();
    f.polchely = polchely->text();
    f.polchelyMod = polchelyszurmod->currentIndex();
    f.keszlettol = keszlettol->szamSzoveg();
    f.keszletig = keszletig->szamSzoveg();
    return f;
}
