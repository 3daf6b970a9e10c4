/*
 * Checks the filter dialog of the movement list by driving its controls as a user would, then
 * reading the widgets, the committed lists and the result of Feltetelek(). The dialog has two
 * layers of state: ticks in the list boxes, which OK copies into lists such as Raktarak, and typed
 * values, which Feltetelek() reads as they stand. Modal dialogs are handled by a callback given to
 * HaMegnyilik before the call that opens them; NemNyiltMeg() then tells whether it was left
 * unused. Partners and products come from the base fixture.
 */
#include "mozgasteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/osszegmezo.h"
#include "products/partnernyilv.h"
#include "products/termeknyilv.h"
#include "core/filters/termekszures.h"
#include "reports/mozgaslistaszures.h"
#include "tests/fixture/ablakkezeles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Compared in full with the recorded message, so a change of wording in the dialog has to be made
// here too.
const QString NincsTipus = QStringLiteral("Legalább egyféle bizonylattípus meghatározása szükséges!");

class MozgasSzures : public MozgasTeszt {
protected:
    static QList<QCheckBox *> tipusok(TMozgaslistaSzuresForm &f)
    {
        return {f.CBTipusBevetelezes, f.CBTipusSzallitolevel, f.CBTipusAtadas, f.CBTipusLeltarkorrekcio};
    }
};

} // namespace

// The reset state of every control; the unit-price label follows the company's gross-price setting.
TEST_F(MozgasSzures, ResetState)
{
    BeallitasIras(Beall::BruttoarHasznalat, QStringLiteral("1"));
    TMozgaslistaSzuresForm f;
    f.show();
    f.RaktarCLB->item(0)->setCheckState(Qt::Checked);
    f.RaktarKICLB->item(1)->setCheckState(Qt::Checked);
    // OK commits the two ticks and closes the dialog. Without it the reset below would have no
    // committed state to clear, only ticks in the boxes.
    f.OKBtn->click();
    ASSERT_TRUE(f.Raktarak.at(0).Bejelolve);
    for (QLineEdit *edit : {f.ugyfelnev, f.bizonylatszam, f.hivszam, f.termeknev, f.termekkod, f.cikkszam, f.vtsz, f.Mee, f.tetelmegjegyzes, f.polchely})
        edit->setText(QStringLiteral("x"));
    // A combo with two entries has no index 2, so it goes to 0 (2 - 1 == 1); a longer one goes to
    // 2.
    for (QComboBox *combo : {f.ugyfelnevszurmod, f.bizonylatszamszurmod, f.hivszamszurmod, f.termeknevszurmod, f.termekkodszurmod, f.cikkszamszurmod,
                             f.vtszszurmod, f.meeszurmod, f.tetelmegjegyzesszurmod, f.polchelyszurmod, f.combokeszletkezeles})
        combo->setCurrentIndex(combo->count() - 1 == 1 ? 0 : 2);
    f.mennyisegtol->setErtek(3);
    f.kedvezmenyig->setErtek(5);
    f.kelttol->setDatum(QDate(2024, 1, 1));
    // The ids are set after the names and modes, because changing a mode clears the id that
    // belongs to it.
    f.SzuresPartnerID = 5;
    f.SzuresTermekID = 6;
    // Unticking the transfer kind hides its two warehouse groups, so their visibility after the
    // reset shows that they came back.
    f.CBTipusAtadas->setChecked(false);

    f.show();
    // The reset button leaves the dialog open, which lets the visibility checks below mean
    // something: a child of a closed window is not visible.
    f.SzuresKiBtn->click();
    EXPECT_TRUE(f.isVisible());
    for (const QListWidget *box : {f.Partnercsop1CLB, f.RaktarCLB, f.RaktarKICLB, f.RaktarBECLB, f.AfakulcsCLB, f.Termekcsop1CLB, f.FelhasznalokCLB})
        for (int i = 0; i < box->count(); ++i)
            EXPECT_EQ(box->item(i)->checkState(), Qt::Unchecked);
    // These lists hold the ticks taken by OK. Clearing the boxes alone would not do, since the
    // next show puts the committed ticks back.
    for (const TSzuresCsopArray *lista : {&f.Raktarak, &f.ForrasRaktarak})
        for (const TSzuresCsopRecord &bejegyzes : *lista)
            EXPECT_FALSE(bejegyzes.Bejelolve);
    // The reset mode differs from field to field, so the expected index is written out for each
    // combo.
    const std::pair<QComboBox *, int> modok[] = {{f.ugyfelnevszurmod, 0}, {f.bizonylatszamszurmod, 1}, {f.hivszamszurmod, 1},
                                                 {f.combokeszletkezeles, 2}, {f.termeknevszurmod, 0}, {f.termekkodszurmod, 1},
                                                 {f.cikkszamszurmod, 0},     {f.vtszszurmod, 0},     {f.meeszurmod, 1},
                                                 {f.tetelmegjegyzesszurmod, 1}, {f.polchelyszurmod, 0}};
    for (const auto &[combo, index] : modok)
        EXPECT_EQ(combo->currentIndex(), index) << combo->currentText().toStdString();
    for (const QLineEdit *edit : {f.ugyfelnev, f.bizonylatszam, f.hivszam, f.termeknev, f.termekkod, f.cikkszam, f.vtsz, f.Mee, f.tetelmegjegyzes, f.polchely})
        EXPECT_TRUE(edit->text().isEmpty());
    // An unset bound is an empty text, not a zero, which would be a real limit.
    EXPECT_TRUE(f.mennyisegtol->szamSzoveg().isEmpty());
    EXPECT_TRUE(f.kedvezmenyig->szamSzoveg().isEmpty());
    EXPECT_TRUE(f.kelttol->ures());
    EXPECT_TRUE(f.keltig->ures());
    EXPECT_EQ(f.SzuresPartnerID, 0);
    EXPECT_EQ(f.SzuresTermekID, 0);
    for (const QCheckBox *cb : tipusok(f))
        EXPECT_TRUE(cb->isChecked());
    EXPECT_TRUE(f.GBAtadasRaktarKI->isVisible());
    EXPECT_TRUE(f.GBAtadasRaktarBE->isVisible());
    EXPECT_EQ(f.egysegarfelirat->text(), QStringLiteral("Bruttó egységár:"));
    EXPECT_FALSE(f.Feltetelek().nettoEgysegar);
}

// No kind ticked: every way of closing is refused with the warning, and the controls stay as they
// are; with a kind ticked again the dialog closes.
TEST_F(MozgasSzures, NoKindRefusesEveryWayOfClosing)
{
    TMozgaslistaSzuresForm f;
    f.SzuresTorlese();
    // Each closing is a function so that the loop can run it twice: once with no kind ticked and
    // once with a single one.
    const std::pair<const char *, std::function<void()>> utak[] = {
        {"OK", [&] { f.OKBtn->click(); }},
        {"F10", [&] { QTest::keyClick(&f, Qt::Key_F10); }},
        {"Mégse", [&] { f.MegseBtn->click(); }},
        {"Esc", [&] { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"close box", [&] { f.close(); }},
    };
    for (const auto &[nev, zaras] : utak) {
        SCOPED_TRACE(nev);
        f.show();
        // This tick is the probe for the refused OK: had the dialog taken it over, Raktarak would
        // show it as committed.
        f.RaktarCLB->item(0)->setCheckState(Qt::Checked);
        for (QCheckBox *cb : tipusok(f))
            cb->setChecked(false);
        m_messages->clear();
        zaras();
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(m_messages->entries().size(), 1);
        EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Figyelmeztetés"));
        EXPECT_EQ(m_messages->entries().first().text, NincsTipus);
        EXPECT_FALSE(f.Raktarak.at(0).Bejelolve);   // OK refused: the ticks were not taken
        // One kind is enough to lift the refusal; the other three stay unticked.
        f.CBTipusLeltarkorrekcio->setChecked(true);
        m_messages->clear();
        zaras();
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(m_messages->entries().isEmpty());
        // The accepted OK has committed the warehouse tick. It must be cleared here, or the next
        // round would find it in Raktarak and fail although its own closing was refused.
        f.SzuresTorlese();
    }
}

// Cancel puts the ticks of the last OK back on the next show, while typed values stay; unticking
// "Átadás" hides the transfer warehouses, whose ticks stay.
TEST_F(MozgasSzures, CancelRestoresTicksButKeepsTypedValues)
{
    TMozgaslistaSzuresForm f;
    f.SzuresTorlese();
    // The callback has to be registered before exec(), which does not return until the dialog is
    // closed; the clicks that close it come from the callback.
    HaMegnyilik([](QDialog *d) {
        auto *f = static_cast<TMozgaslistaSzuresForm *>(d);
        EXPECT_EQ(ListaElemek(f->RaktarKICLB), (QStringList{QStringLiteral("Bolt"), QStringLiteral("Főraktár")}));
        EXPECT_EQ(ListaElemek(f->Partnercsop1CLB), (QStringList{QStringLiteral("Nagyker"), QStringLiteral("(Üres)")}));
        // Item 0 is "Bolt" and entry 0 of ForrasRaktarak belongs to it: list box and committed
        // list share their order.
        f->RaktarKICLB->item(0)->setCheckState(Qt::Checked);
        f->OKBtn->click();
    });
    EXPECT_EQ(f.exec(), QDialog::Accepted);
    EXPECT_TRUE(f.ForrasRaktarak.at(0).Bejelolve);

    HaMegnyilik([](QDialog *d) {
        auto *f = static_cast<TMozgaslistaSzuresForm *>(d);
        // Moves the tick from "Bolt" to "Főraktár", so the restore has to both set one tick and
        // remove another.
        f->RaktarKICLB->item(0)->setCheckState(Qt::Unchecked);
        f->RaktarKICLB->item(1)->setCheckState(Qt::Checked);
        f->CBTipusAtadas->setChecked(false);
        EXPECT_FALSE(f->GBAtadasRaktarKI->isVisible());
        EXPECT_FALSE(f->GBAtadasRaktarBE->isVisible());
        f->bizonylatszam->setText(QStringLiteral("K-1"));
        f->keltig->setDatum(QDate(2024, 2, 1));
        f->MegseBtn->click();
    });
    EXPECT_EQ(f.exec(), QDialog::Rejected);
    EXPECT_TRUE(f.ForrasRaktarak.at(0).Bejelolve);
    EXPECT_FALSE(f.ForrasRaktarak.at(1).Bejelolve);
    // Built from the controls after the Cancel, so the typed number and date are in it. Kind boxes
    // are not restored either: index 2 is the transfer kind unticked above.
    const MozgasListaFeltetelek feltetelek = f.Feltetelek();
    EXPECT_EQ(feltetelek.bizonylatszam, QStringLiteral("K-1"));
    EXPECT_EQ(feltetelek.keltig, QDate(2024, 2, 1));
    EXPECT_FALSE(feltetelek.tipusok[2]);
    // The ticks are compared after a new show, the point at which the committed state is written
    // back into the boxes.
    f.show();
    EXPECT_EQ(f.RaktarKICLB->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(f.RaktarKICLB->item(1)->checkState(), Qt::Unchecked);
}

// The pickers: F3 picks on the tab that has a search; the pick sets the name, "törzsből:" and the
// id, and typing into the name afterwards (or changing its mode) clears the id.
TEST_F(MozgasSzures, PickersSetTheIdAndTypingClearsIt)
{
    TMozgaslistaSzuresForm f;
    f.SzuresTorlese();
    f.show();
    // Qt delivers a shortcut only in the active window, so the key is sent after the activation
    // has been waited for. This matters again after each picker, which takes the activation away.
    const auto f3 = [&f] {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_F3);
    };
    // Part of a name is enough: the register opens on the first match, and accepting it without
    // moving picks "Vevő Bt".
    f.ugyfelnev->setText(QStringLiteral("Vev"));
    HaMegnyilik([](QDialog *d) {
        auto *nyilv = qobject_cast<TPartnernyilvForm *>(d);
        ASSERT_NE(nyilv, nullptr);
        EXPECT_EQ(nyilv->UgyfelQSZLANEV(), QStringLiteral("Vevő Bt"));   // positioned on the typed name
        nyilv->accept();
    });
    f3();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(f.ugyfelnev->text(), QStringLiteral("Vevő Bt"));
    // Index 3 is the "törzsből:" mode, in which the filter goes by id.
    EXPECT_EQ(f.ugyfelnevszurmod->currentIndex(), 3);
    EXPECT_EQ(f.SzuresPartnerID, m_vevo);
    f.ugyfelnev->setFocus();
    // A single typed character is enough to drop the id, as the text no longer has to match the
    // picked partner.
    Gepeles(f.ugyfelnev, QStringLiteral("x"));
    EXPECT_EQ(f.SzuresPartnerID, 0);

    f.PageControl1->setCurrentIndex(1);
    HaMegnyilik([this](QDialog *d) {
        auto *nyilv = qobject_cast<TTermeknyilvForm *>(d);
        ASSERT_NE(nyilv, nullptr);
        // The product is found by its id here, since nothing was typed into the name field first.
        EXPECT_TRUE(nyilv->Lista->pozicionalas(m_cukor));
        nyilv->accept();
    });
    f3();
    // The product picker can refuse with a message instead of opening, so a failure prints the
    // recorded messages.
    EXPECT_FALSE(NemNyiltMeg()) << m_messages->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.termeknev->text(), QStringLiteral("Cukor"));
    EXPECT_EQ(f.termeknevszurmod->currentIndex(), 3);
    EXPECT_EQ(f.SzuresTermekID, m_cukor);
    f.termeknevszurmod->setCurrentIndex(1);
    EXPECT_EQ(f.SzuresTermekID, 0);

    // A cancelled pick leaves name, mode and id as they were; the third tab has no search.
    f.termeknevszurmod->setCurrentIndex(3);
    // Set after the mode, because the change of mode would have cleared it again.
    f.SzuresTermekID = m_cukor;
    HaMegnyilik([](QDialog *d) { d->reject(); });
    f3();
    EXPECT_EQ(f.SzuresTermekID, m_cukor);
    f.PageControl1->setCurrentIndex(2);
    // Stays unused: F3 on the third tab opens nothing, so NemNyiltMeg() is true this time.
    HaMegnyilik([](QDialog *d) { d->reject(); });
    f3();
    EXPECT_TRUE(NemNyiltMeg());
}

// The product picker is refused while a product register is open lower in the stack, and without
// the right to open it.
TEST_F(MozgasSzures, ProductPickerGuards)
{
    TMozgaslistaSzuresForm f;
    f.SzuresTorlese();
    {
        // The register is constructed but not shown; its existence already blocks the picker. The
        // block ends its life before the second half, so that the refusal there can only come from
        // the user's rights.
        TTermeknyilvForm nyitott;
        f.TermekKeresesActExecute();
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"Terméknyilvántartás\" "
                                                                  "ablak a háttérben nyitva van!")});
    }
    m_messages->clear();
    const int kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    jogRogzites(m_cegId, kovacs, QStringLiteral("TERMEKNYILV_BELEP"));
    bejelentkezes(kovacs);
    f.TermekKeresesActExecute();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
}

// Number bounds take numbers only, so a typed letter never reaches the list's statement; the
// period menu sets both dates in the year of the first one.
TEST_F(MozgasSzures, NumberBoundsAndPeriodMenu)
{
    TMozgaslistaSzuresForm f;
    f.SzuresTorlese();
    f.show();
    f.PageControl1->setCurrentIndex(1);
    f.mennyisegtol->setFocus();
    // The "x" and the ";" are dropped while the decimal comma is kept, leaving "12,5".
    Gepeles(f.mennyisegtol, QStringLiteral("1x2;,5"));
    EXPECT_EQ(f.mennyisegtol->szamSzoveg(), QStringLiteral("12,5"));
    EXPECT_EQ(f.Feltetelek().mennyisegtol, QStringLiteral("12,5"));
    // The condition keeps the comma, but the statement needs a decimal point, and the number
    // stands in the SQL text itself: "12,5" becomes 12.5.
    EXPECT_TRUE(MozgasListaSQL(f.Feltetelek()).sql.contains(QStringLiteral("szt.mennyiseg>=12.5")));

    // Only the year matters to the menu. It is taken from this date, and the month and day are
    // overwritten.
    f.kelttol->setDatum(QDate(2023, 8, 9));
    auto *menu = f.findChild<QMenu *>(QStringLiteral("DatumMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList feliratok;
    for (const QAction *action : menu->actions())
        feliratok << action->text();
    EXPECT_EQ(feliratok.first(), QStringLiteral("Január"));
    // The twelve months come first, so position 12 starts the quarters, followed by the halves and
    // the full year.
    EXPECT_EQ(feliratok.mid(12), (QStringList{QStringLiteral("1. negyedév"), QStringLiteral("2. negyedév"), QStringLiteral("3. negyedév"),
                                              QStringLiteral("4. negyedév"), QStringLiteral("1. félév"), QStringLiteral("2. félév"),
                                              QStringLiteral("Teljes év")}));
    menu->findChild<QAction *>(QStringLiteral("DatumPopup_N2"))->trigger();
    EXPECT_EQ(f.kelttol->datum(), QDate(2023, 4, 1));
    EXPECT_EQ(f.keltig->datum(), QDate(2023, 6, 30));
    // The year now comes from the 2023-04-01 set by the previous choice. February 2023 has 28
    // days, so the end date shows that the month's real length is used.
    menu->findChild<QAction *>(QStringLiteral("DatumPopup_HO02"))->trigger();
    EXPECT_EQ(f.keltig->datum(), QDate(2023, 2, 28));
}

// The shelf controls follow the company's shelf handling; the focus goes to the field the user
// chose.
TEST_F(MozgasSzures, ShelfControlsAndFirstFocus)
{
    TMozgaslistaSzuresForm f;
    f.SzuresTorlese();
    f.show();
    QApplication::setActiveWindow(&f);
    // isHidden() asks for the control's own state. isVisible() would also be false for a control
    // on a tab that is not in front.
    EXPECT_TRUE(f.polchely->isHidden());
    EXPECT_EQ(f.focusWidget(), f.ugyfelnev);
    // The same form is hidden and shown again after the settings change, so both settings must be
    // read on show and not just once at construction.
    f.hide();
    BeallitasIras(Beall::PolchelyKezelese, QStringLiteral("1"));
    RegIras(true, Beall::ElsodlegesSzures.Szekcio(), Beall::ElsodlegesSzures.Kulcs(), QStringLiteral("BIZONYLATSZAM"));
    f.show();
    EXPECT_FALSE(f.polchely->isHidden());
    EXPECT_EQ(f.focusWidget(), f.bizonylatszam);
}
