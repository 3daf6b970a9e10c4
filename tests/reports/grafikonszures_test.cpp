/*
 * Drives the chart's filter dialog through its buttons, boxes and keys. Ticks live in two places:
 * the check boxes the user sees and the arrays behind them. OK carries the boxes into the arrays,
 * and showing the dialog again fills the boxes from the arrays, while typed text stays only in its
 * controls. A picked partner or product also leaves an id beside its name, where 0 means none is
 * picked. The tests that work on a shown dialog call SzuresTorlese() before the first show().
 */
#include "mozgasteszt.h"

#include "core/futasiallapot.h"
#include "core/widgets/datumvalaszto.h"
#include "products/partnernyilv.h"
#include "products/termeknyilv.h"
#include "reports/grafikonszures.h"
#include "tests/fixture/ablakkezeles.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>

namespace {

class GrafikonSzures : public MozgasTeszt {
protected:
    // The pointers lead into the form and live no longer than it does. Their order differs from
    // that of the box lists in ResetState, so the two must not be paired by index.
    static QList<TSzuresCsopArray *> tombok(TGrafikonSzuresForm &f)
    {
        return {&f.PartnerCsoportok, &f.Afakulcsok, &f.TermekCsoportok, &f.Raktarak, &f.Felhasznalok};
    }
    // Sends the key to the form itself, not to a field, once the form is active. A failed ASSERT
    // leaves only this helper, and the calling test runs on.
    static void billentyu(TGrafikonSzuresForm &f, Qt::Key key)
    {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, key);
    }
};

} // namespace

// "Szűrés KI" empties everything, the product code and unit matching exactly and the other texts
// from their beginning, and leaves the dialog open.
TEST_F(GrafikonSzures, ResetState)
{
    TGrafikonSzuresForm f;
    f.SzuresTorlese();
    f.show();
    for (QListWidget *box : {f.RaktarCLB, f.AfakulcsCLB, f.Partnercsop1CLB, f.Termekcsop1CLB, f.FelhasznalokCLB})
        box->item(0)->setCheckState(Qt::Checked);
    f.OKBtn->click();
    // Proves that OK stored the ticks; otherwise the reset below would have nothing to clear and
    // would pass for no reason.
    for (TSzuresCsopArray *tomb : tombok(f))
        ASSERT_TRUE(tomb->at(0).Bejelolve);
    for (QLineEdit *edit : {f.ugyfelnev, f.termeknev, f.termekkod, f.cikkszam, f.vtsz, f.mee})
        edit->setText(QStringLiteral("x"));
    for (QComboBox *combo : {f.ugyfelnevszurmod, f.termeknevszurmod, f.termekkodszurmod, f.cikkszamszurmod, f.vtszszurmod, f.meeszurmod})
        combo->setCurrentIndex(2);
    f.datumtol->setDatum(QDate(2024, 1, 1));
    f.datumig->setDatum(QDate(2024, 2, 1));
    // Set after the names, since editing a picked name drops its id. Any value but 0 serves.
    f.SzuresPartnerID = 4;
    f.SzuresTermekID = 5;

    f.show();
    // Leaves the first page, so that the reset can be seen to keep the current one.
    f.PageControl1->setCurrentIndex(1);
    f.SzuresKiBtn->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.PageControl1->currentIndex(), 1);
    for (TSzuresCsopArray *tomb : tombok(f))
        for (const TSzuresCsopRecord &bejegyzes : *tomb)
            EXPECT_FALSE(bejegyzes.Bejelolve);
    for (QListWidget *box : {f.RaktarCLB, f.AfakulcsCLB, f.Partnercsop1CLB, f.Termekcsop1CLB, f.FelhasznalokCLB})
        EXPECT_EQ(box->item(0)->checkState(), Qt::Unchecked);
    const std::pair<QComboBox *, QString> modok[] = {{f.ugyfelnevszurmod, QStringLiteral("kezdődik:")}, {f.termeknevszurmod, QStringLiteral("kezdődik:")},
                                                     {f.termekkodszurmod, QStringLiteral("pontosan:")}, {f.cikkszamszurmod, QStringLiteral("kezdődik:")},
                                                     {f.vtszszurmod, QStringLiteral("kezdődik:")},     {f.meeszurmod, QStringLiteral("pontosan:")}};
    for (const auto &[combo, mod] : modok)
        EXPECT_EQ(combo->currentText(), mod);
    for (QLineEdit *edit : {f.ugyfelnev, f.termeknev, f.termekkod, f.cikkszam, f.vtsz, f.mee})
        EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(f.datumtol->ures());
    EXPECT_TRUE(f.datumig->ures());
    EXPECT_EQ(f.SzuresPartnerID, 0);
    EXPECT_EQ(f.SzuresTermekID, 0);
}

// Cancel keeps the arrays of the last OK, but what was typed stays in the controls.
TEST_F(GrafikonSzures, CancelKeepsTheArraysAndTheTypedText)
{
    TGrafikonSzuresForm f;
    f.SzuresTorlese();
    f.show();
    f.RaktarCLB->item(0)->setCheckState(Qt::Checked);
    f.OKBtn->click();
    f.show();
    // The boxes now say off, on while the arrays still say on, off, so the checks after Cancel can
    // tell which of them won.
    f.RaktarCLB->item(0)->setCheckState(Qt::Unchecked);
    f.RaktarCLB->item(1)->setCheckState(Qt::Checked);
    f.cikkszam->setText(QStringLiteral("C-1"));
    f.MegseBtn->click();
    EXPECT_TRUE(f.Raktarak.at(0).Bejelolve);
    EXPECT_FALSE(f.Raktarak.at(1).Bejelolve);
    EXPECT_EQ(f.cikkszam->text(), QStringLiteral("C-1"));
    f.show();
    EXPECT_EQ(f.RaktarCLB->item(0)->checkState(), Qt::Checked);   // the boxes show the arrays again
    EXPECT_EQ(f.RaktarCLB->item(1)->checkState(), Qt::Unchecked);
}

// The boxes are filled from their tables through the enum: groups with "(Üres)", a user limited
// to one warehouse sees only that one.
TEST_F(GrafikonSzures, BoxesFillFromTheirTables)
{
    TGrafikonSzuresForm f;
    f.SzimplaCheckBoxFeltoltesEljaras(GrafikonSzuresDoboz::Partnercsoport);
    EXPECT_EQ(ListaElemek(f.Partnercsop1CLB), (QStringList{QStringLiteral("Nagyker"), QStringLiteral("(Üres)")}));
    // The array is filled in step with the box, one record for each row, "(Üres)" included.
    EXPECT_EQ(f.PartnerCsoportok.size(), 2);
    f.SzimplaCheckBoxFeltoltesEljaras(GrafikonSzuresDoboz::Raktar);
    EXPECT_EQ(ListaElemek(f.RaktarCLB), (QStringList{QStringLiteral("Bolt"), QStringLiteral("Főraktár")}));
    // The limit is read at filling time, so the box must be filled again; that replaces the
    // earlier rows and does not add to them.
    Futas.EngedelyezettRaktarak = QString::number(m_bolt);
    f.SzimplaCheckBoxFeltoltesEljaras(GrafikonSzuresDoboz::Raktar);
    EXPECT_EQ(ListaElemek(f.RaktarCLB), QStringList{QStringLiteral("Bolt")});
    EXPECT_EQ(f.Raktarak.at(0).Azonosito, QString::number(m_bolt));
    f.SzimplaCheckBoxFeltoltesEljaras(GrafikonSzuresDoboz::Felhasznalo);
    EXPECT_GT(f.FelhasznalokCLB->count(), 0);
    EXPECT_EQ(f.Doboz(GrafikonSzuresDoboz::Afakulcs), f.AfakulcsCLB);
}

// F3 picks a partner and F4 a product on the first page; typing into a picked name drops its id;
// on the second page F4 opens nothing; in a date F4 opens the date's calendar.
TEST_F(GrafikonSzures, PickersAndTheirKeys)
{
    TGrafikonSzuresForm f;
    f.SzuresTorlese();
    f.show();
    // The beginning of a name is enough: the partner list opens standing on "Vevő Bt".
    f.ugyfelnev->setText(QStringLiteral("Vev"));
    // The handler is set before the key is sent, because the list is answered and closed while the
    // key press is still being handled.
    HaMegnyilik([](QDialog *d) {
        auto *nyilv = qobject_cast<TPartnernyilvForm *>(d);
        ASSERT_NE(nyilv, nullptr);
        EXPECT_EQ(nyilv->UgyfelQSZLANEV(), QStringLiteral("Vevő Bt"));
        nyilv->accept();
    });
    billentyu(f, Qt::Key_F3);
    // False means that a window did open, so the checks inside the handler really ran.
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(f.ugyfelnev->text(), QStringLiteral("Vevő Bt"));
    EXPECT_EQ(f.ugyfelnevszurmod->currentText(), QStringLiteral("törzsből:"));
    EXPECT_EQ(f.SzuresPartnerID, m_vevo);
    f.ugyfelnev->setFocus();
    // Typed with keys, as a user would. The id falls to 0 although the mode still reads
    // "törzsből:".
    Gepeles(f.ugyfelnev, QStringLiteral("x"));
    EXPECT_EQ(f.SzuresPartnerID, 0);
    EXPECT_EQ(f.ugyfelnevszurmod->currentText(), QStringLiteral("törzsből:"));

    HaMegnyilik([this](QDialog *d) {
        auto *nyilv = qobject_cast<TTermeknyilvForm *>(d);
        ASSERT_NE(nyilv, nullptr);
        // No product name was typed, so the row is chosen by its id before accepting.
        EXPECT_TRUE(nyilv->Lista->pozicionalas(m_cukor));
        nyilv->accept();
    });
    billentyu(f, Qt::Key_F4);
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(f.termeknev->text(), QStringLiteral("Cukor"));
    EXPECT_EQ(f.SzuresTermekID, m_cukor);

    f.datumtol->setFocus();
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "F4 in a date opened a window"; });
    // Goes straight to the date field, not through billentyu, which would send it to the form and
    // ask for the product list.
    QTest::keyClick(f.datumtol, Qt::Key_F4);
    EXPECT_TRUE(NemNyiltMeg());
    QCalendarWidget *naptar = f.datumtol->calendarWidget();
    EXPECT_TRUE(naptar->isVisible());
    // The open calendar is hidden so that billentyu can make the form active again.
    naptar->window()->hide();

    f.PageControl1->setCurrentIndex(1);
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "F4 opened a window on the second page"; });
    billentyu(f, Qt::Key_F4);
    EXPECT_TRUE(NemNyiltMeg());
    // Still the product picked on the first page: the key changed nothing here.
    EXPECT_EQ(f.SzuresTermekID, m_cukor);
}
