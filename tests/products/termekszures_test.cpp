/*
 * Drives the product filter dialog through its widgets and checks what it shows and what it hands
 * over. The tests reset a form, type bounds into it and compare the display form with the plain
 * number, show it again after a setting changed, and carry its state to a second form in three
 * snapshot objects. Company settings and the decimal counts in Futas are shared state, so they are
 * set before the form that uses them is shown.
 */
#include "core/common.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/osszegmezo.h"
#include "core/filters/termekszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TermekSzures : public CegTeszt {};

TEST_F(TermekSzures, ResetValuesAndSequenceNumberKeys)
{
    TTermekSzuresForm f;
    // Each value set here differs from the one expected after SzuresTorlese, such as index 0
    // against 2 in StatuszCombo, so a control the reset skips is noticed.
    f.megnevezes->setText(QStringLiteral("x"));
    f.megjegyzesszurmod->setCurrentIndex(0);
    f.StatuszCombo->setCurrentIndex(0);
    f.DuplaCikkszam = true;
    f.IDLista.Idk = {1};
    f.fordulonap->setDatum(QDate(2024, 1, 1));
    f.SzuresTorlese();
    EXPECT_TRUE(f.megnevezes->text().isEmpty());
    EXPECT_EQ(f.megnevezesszurmod->currentIndex(), 0);
    EXPECT_EQ(f.megjegyzesszurmod->currentIndex(), 1);
    EXPECT_EQ(f.megjegyzesszlaszurmod->currentIndex(), 1);
    for (const QComboBox *combo : {f.StatuszCombo, f.MinKeszletCombo, f.KeszletkezelesCombo, f.NincsKedvezmenyCombo, f.NincsArresCombo})
        EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_FALSE(f.DuplaCikkszam);
    EXPECT_TRUE(f.IDLista.ures());
    EXPECT_TRUE(f.fordulonap->ures());

    f.show();
    // Key events are needed here, because QLineEdit::setText does not apply a validator to its
    // text.
    QTest::keyClicks(f.kodtol, QStringLiteral("12a 34567"));
    EXPECT_EQ(f.kodtol->text(), QStringLiteral("123456"));   // no letter, no blank, no seventh digit
    // A price bound of 0 shows as empty.
    f.nettoartol->setText(QStringLiteral("0"));
    // QLineEdit does not emit editingFinished on setText, so the end of editing is signalled by
    // hand.
    emit f.nettoartol->editingFinished();
    EXPECT_TRUE(f.nettoartol->text().isEmpty());
}

// The bounds show their display form outside editing, the prices with " Ft"; an empty bound and
// a bound of 0 show as empty, since both set no bound.
TEST_F(TermekSzures, AmountBoundsShowTheDisplayForm)
{
    Futas.EgysegarTizedes = 2;
    Futas.MennyisegTizedes = 3;
    TTermekSzuresForm f;
    f.SzuresTorlese();
    f.show();
    // The fields change form with the keyboard focus, which a widget only gets in the active
    // window.
    QApplication::setActiveWindow(&f);
    for (const OsszegMezo *edit : {f.nettoartol, f.nettoarig, f.bruttoartol, f.bruttoarig, f.keszlettol, f.keszletig})
        EXPECT_EQ(edit->text(), QString());

    // gepelt is typed; kijelzett is expected once the focus has left, szerkesztett when it is
    // back, and szam from szamSzoveg(). For 1270,5 these are the formatted price with Ft, 1270,50
    // and 1270,5: only the shown forms are filled up to the set decimals.
    struct Eset {
        OsszegMezo *edit;
        int lap;
        QString gepelt, kijelzett, szerkesztett, szam;
    };
    const Eset esetek[] = {
        {f.nettoartol, 0, QStringLiteral("1270,5"), SzamFormat(2, 1270.5) + QStringLiteral(" Ft"), QStringLiteral("1270,50"), QStringLiteral("1270,5")},
        {f.bruttoarig, 0, QStringLiteral("0"), QString(), QString(), QString()},
        {f.keszlettol, 1, QStringLiteral("1234,5"), SzamFormat(3, 1234.5), QStringLiteral("1234,500"), QStringLiteral("1234,5")},
        {f.keszletig, 1, QStringLiteral("0"), QString(), QString(), QString()},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(QStringLiteral("lap %1: %2").arg(eset.lap).arg(eset.gepelt).toStdString());
        // A field on a page that is not current is hidden and cannot take the focus.
        f.PageControl1->setCurrentIndex(eset.lap);
        eset.edit->setFocus();
        Gepeles(eset.edit, eset.gepelt);
        f.OKBtn->setFocus();
        EXPECT_EQ(eset.edit->text(), eset.kijelzett);
        EXPECT_EQ(eset.edit->szamSzoveg(), eset.szam);
        eset.edit->setFocus();
        EXPECT_EQ(eset.edit->text(), eset.szerkesztett);   // the bare number while editing
        f.OKBtn->setFocus();
    }
}

TEST_F(TermekSzures, ShelfControlsFollowTheCompanySetting)
{
    TTermekSzuresForm f;
    f.show();
    EXPECT_TRUE(f.polchely->isHidden());
    // The same form must be hidden and shown again, as the setting takes effect at show.
    f.hide();
    BeallitasIras(QStringLiteral("Polchely kezelése"), QStringLiteral("1"));
    f.show();
    EXPECT_FALSE(f.polchely->isHidden());
}

// A snapshot restores every control and the check lists as they were, even when groups were added
// since; an empty snapshot changes nothing.
TEST_F(TermekSzures, SnapshotSaveAndLoad)
{
    sql(QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Gyümölcs','T')"));
    Futas.EgysegarTizedes = 2;
    TTermekSzuroAdatok adatok;
    TSzuresCsopArray csoportok;
    TSzuresCsopArray afakulcsok;
    {
        // The block destroys this form before the next one is built, so the values can come back
        // only through the three objects declared outside it.
        TTermekSzuresForm f;
        f.SzuresTorlese();
        f.show();
        f.TermekCsop1CLB->findItems(QStringLiteral("Gyümölcs"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
        f.megnevezes->setText(QStringLiteral("alma"));
        f.megnevezesszurmod->setCurrentIndex(2);
        f.KeszletkezelesCombo->setCurrentIndex(0);
        f.fordulonap->setDatum(QDate(2024, 3, 1));
        f.nettoartol->setSzamSzoveg(QStringLiteral("1270,5"));
        f.keszletig->setText(QStringLiteral("12"));
        f.OKBtn->click();
        f.TermekSzuroAdatokElmentese(adatok, csoportok, afakulcsok);
    }
    EXPECT_TRUE(adatok.Ervenyes);
    // The amounts as plain numbers, not as shown ("1 270,50 Ft").
    EXPECT_EQ(adatok.Nettoartol, QStringLiteral("1270,5"));
    EXPECT_EQ(adatok.Keszletig, QStringLiteral("12"));
    EXPECT_EQ(adatok.Bruttoarig, QString());
    sql(QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Zöldség','T')"));

    TTermekSzuresForm g;
    g.SzuresTorlese();
    // 0 differs from the reset value 2, so both steps show: the empty snapshot must leave it, the
    // filled one must bring back 2.
    g.StatuszCombo->setCurrentIndex(0);
    g.TermekSzuroAdatokBetoltese(TTermekSzuroAdatok(), {}, {});
    EXPECT_EQ(g.StatuszCombo->currentIndex(), 0);   // the preset stays
    g.TermekSzuroAdatokBetoltese(adatok, csoportok, afakulcsok);
    EXPECT_EQ(g.megnevezes->text(), QStringLiteral("alma"));
    EXPECT_EQ(g.megnevezesszurmod->currentIndex(), 2);
    EXPECT_EQ(g.KeszletkezelesCombo->currentIndex(), 0);
    EXPECT_EQ(g.StatuszCombo->currentIndex(), 2);
    EXPECT_EQ(g.fordulonap->datum(), QDate(2024, 3, 1));
    EXPECT_EQ(g.nettoartol->text(), SzamFormat(2, 1270.5) + QStringLiteral(" Ft"));
    EXPECT_EQ(g.nettoartol->szamSzoveg(), QStringLiteral("1270,5"));
    EXPECT_EQ(g.keszletig->szamSzoveg(), QStringLiteral("12"));
    EXPECT_EQ(g.bruttoarig->text(), QString());
    // Showing the form comes after the load, so this also checks that show() does not refill the
    // list from the table, where Zöldség now stands.
    g.show();
    EXPECT_FALSE(ListaElemek(g.TermekCsop1CLB).contains(QStringLiteral("Zöldség")));
    EXPECT_EQ(g.TermekCsop1CLB->findItems(QStringLiteral("Gyümölcs"), Qt::MatchExactly).first()->checkState(), Qt::Checked);

    // Nothing ticked: the current groups.
    TTermekSzuresForm h;
    h.SzuresTorlese();
    h.show();
    EXPECT_TRUE(ListaElemek(h.TermekCsop1CLB).contains(QStringLiteral("Zöldség")));
    // "Szűrés KI" unticks the boxes and keeps the dialog open.
    h.TermekCsop1CLB->item(0)->setCheckState(Qt::Checked);
    h.SzuresKiBtn->click();
    EXPECT_EQ(h.TermekCsop1CLB->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(h.isVisible());
}
