/*
 * Drives the bulk repricing dialog through its own widgets and the F10 key, then checks the
 * product rows, the message texts and the stored settings it leaves behind. A test typically
 * inserts products, opens the dialog with nyitas(), fills it with beallitas() and starts it with
 * rendben(), which returns after the run has ended. Rows are compared as one string of net price,
 * gross price and version, so a row that was skipped or rolled back shows by its unchanged version
 * as well as its prices. The product table and the stored settings carry over between the cases of
 * one test, so the order of cases and the cleanup between them matter.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/folyamatban.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/osszegmezo.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "products/atarazas.h"
#include "products/termeknyilv.h"
#include "products/termekszerk.h"
#include "core/filters/termekszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "armodositasteszt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the global
// namespace with QString; inside the unnamed namespace below, failure messages would not use it.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString Siker = QStringLiteral("A tömeges átárazás sikeresen befejeződött!");
const QString Visszavonva = QStringLiteral("Hiba történt a tömeges átárazás során! Az átárazás visszavonva!");
const QString KerdesSzoveg = QStringLiteral("Biztosan el kívánja indítani az átárazást?");
const QString NemPozitiv = QStringLiteral("A megadott értéknek 0-nál nagyobbnak kell lennie!");
const QString Szaz = QStringLiteral("A százalékos kedvezmény nem lehet 100%-nál nagyobb!");

// The enumerators are used directly as combo box indexes and are compared with the stored
// settings: Csokkentes is 0 and Emeles 1, Osszeg is 0 and Szazalek 1. Reordering them would select
// other items.
enum Irany { Csokkentes, Emeles };
enum Mod { Osszeg, Szazalek };

// The fallback "(nincs)" tells a setting that was never written from a stored one, which
// RefusalsChangeNothing relies on.
QString Tarolt(const BeallitasTetel &b)
{
    return RegOlvas(true, b.Szekcio(), b.Kulcs(), QStringLiteral("(nincs)"));
}

} // namespace

// Products of VAT key 1 (27 %).
class TomegesAtarazas : public ArModositasTeszt<TAtarazasForm> {
protected:
    // The editor goes first, while the register and the database connections that the base class
    // takes down still exist.
    void TearDown() override
    {
        m_szerk.reset();
        ArModositasTeszt::TearDown();
    }

    // Net, gross and version of a product.
    QString sor(int id) const
    {
        // The version is buildno: 0 on a product just inserted, and one higher after a repricing
        // or another workstation's save. A result reads like "110.00 140.00 v1".
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select nettoar, bruttoar, buildno from termek where id=?"), {id});
        q.next();
        return QStringLiteral("%1 %2 v%3").arg(q.value(0).toDouble(), 0, 'f', 2).arg(q.value(1).toDouble(), 0, 'f', 2).arg(q.value(2).toInt());
    }
    // The mode must be set before the value, because a change of mode sets the value back to 0.
    static void beallitas(TAtarazasForm &d, bool brutto, Irany irany, Mod mod, double ertek, bool negativ = false)
    {
        d.NettoBruttoCombo->setCurrentIndex(brutto ? 1 : 0);
        d.IranyCombo->setCurrentIndex(irany);
        d.ModCombo->setCurrentIndex(mod);
        d.EditErtek->setErtek(ertek);
        d.CBNegativArMehet->setChecked(negativ);
    }
    // F10, the question answered.
    void rendben(TAtarazasForm &d, QMessageBox::StandardButton valasz = QMessageBox::Yes)
    {
        // The answer has to be ready before the key press: the question, the run and the closing
        // message all happen inside keyClick(), so nothing after it could still answer.
        m_messages->answer(valasz);
        QTest::keyClick(&d, Qt::Key_F10);
    }

    // Used where an editor stays open across a run; held by the fixture so that it is also
    // destroyed when an assertion leaves the test early.
    std::unique_ptr<TTermekszerkForm> m_szerk;
};

// The net price rounded to the unit-price decimals gives the gross with its VAT; the gross price
// rounded gives the net so that net and VAT add up to it. A decrease by an amount below zero makes
// both prices 0 unless negative prices are allowed.
TEST_F(TomegesAtarazas, NewPricesFromTheNetOrTheGrossPrice)
{
    // netto and bruttoAr are the prices before the run, utana is the row expected after it, in the
    // format of sor(). ertek is an amount or a percentage, depending on mod.
    struct Eset {
        const char *nev;
        int tizedes;
        bool brutto;
        Irany irany;
        Mod mod;
        double ertek;
        bool negativ;
        double netto;
        double bruttoAr;
        QString utana;
    };
    // With 2 decimals, 100 + 10.25 gives net 110.25, and 110.25 * 1.27 = 140.0175 is stored as
    // 140.02. On the gross side 127 - 100 = 27, and 27 / 1.27 gives net 21.26. The 12.5 % case
    // starts from a pair that does not match the VAT: the result comes from gross 20 alone (22.50,
    // net 17.72), and the old net 10 plays no part. With no decimals, -50 * 1.27 = -63.5 becomes
    // -64, so halves round away from zero. The last case starts below zero and stays there,
    // although the box is not ticked.
    const Eset esetek[] = {
        {"10 % up on the net price", 0, false, Emeles, Szazalek, 10, false, 1000, 1270, QStringLiteral("1100.00 1397.00 v1")},
        {"amount up on the net price", 2, false, Emeles, Osszeg, 10.25, false, 100, 127, QStringLiteral("110.25 140.02 v1")},
        {"20 % down on the gross price", 0, true, Csokkentes, Szazalek, 20, false, 1000, 1270, QStringLiteral("800.00 1016.00 v1")},
        {"amount down on the gross price", 2, true, Csokkentes, Osszeg, 100, false, 100, 127, QStringLiteral("21.26 27.00 v1")},
        {"percent up on the gross price, 2 decimals", 2, true, Emeles, Szazalek, 12.5, false, 10, 20, QStringLiteral("17.72 22.50 v1")},
        {"below zero, not allowed", 0, false, Csokkentes, Osszeg, 150, false, 100, 127, QStringLiteral("0.00 0.00 v1")},
        {"below zero, allowed", 0, false, Csokkentes, Osszeg, 150, true, 100, 127, QStringLiteral("-50.00 -64.00 v1")},
        {"below zero on the gross price, allowed", 2, true, Csokkentes, Osszeg, 227, true, 100, 127, QStringLiteral("-78.74 -100.00 v1")},
        {"100 % down", 2, false, Csokkentes, Szazalek, 100, false, 100, 127, QStringLiteral("0.00 0.00 v1")},
        {"the box unticked means nothing for a percent", 2, false, Csokkentes, Szazalek, 50, false, -100, -127, QStringLiteral("-50.00 -63.50 v1")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Set before the dialog is opened, so that both the opening and the run work with the
        // decimals of the case.
        Futas.EgysegarTizedes = e.tizedes;
        m_messages->clear();
        const int id = termek(QStringLiteral("Alma"), e.netto, e.bruttoAr);
        TAtarazasForm &d = nyitas();
        beallitas(d, e.brutto, e.irany, e.mod, e.ertek, e.negativ);
        rendben(d);
        EXPECT_EQ(sor(id), e.utana);
        EXPECT_EQ(m_messages->texts(), (QStringList{KerdesSzoveg, Siker}));
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The dialog reprices every product of an unfiltered register, so the next case must start
        // with an empty table.
        sql(QStringLiteral("delete from termek"));
    }
}

// A product whose new net or gross price would reach 1e11 keeps its prices and its counter; the
// others change, and so does one that reaches -1e11 only when negative prices are allowed.
TEST_F(TomegesAtarazas, APriceReachingTheLimitIsLeftWhole)
{
    // Adding 10 brings this net price to exactly 100,000,000,000, which already counts as reaching
    // the limit.
    const int nettoNagy = termek(QStringLiteral("Nettó nagy"), 99'999'999'990, 99'999'999'990);
    // Here the new net price 80,000,000,010 would fit, but the gross worked out from it, about
    // 101.6 thousand million, would not. The old gross of 90 thousand million is not what decides.
    const int bruttoNagy = termek(QStringLiteral("Bruttó nagy"), 80'000'000'000, 90'000'000'000);
    const int kicsi = termek(QStringLiteral("Kicsi"), 100, 127);
    TAtarazasForm &d = nyitas();
    beallitas(d, false, Emeles, Osszeg, 10);
    rendben(d);
    // Skipped products are not an error: the run still ends with the success message.
    EXPECT_EQ(m_messages->texts(), (QStringList{KerdesSzoveg, Siker}));
    EXPECT_EQ(sor(nettoNagy), QStringLiteral("99999999990.00 99999999990.00 v0"));
    EXPECT_EQ(sor(bruttoNagy), QStringLiteral("80000000000.00 90000000000.00 v0"));
    // 110 * 1.27 = 139.7, rounded to 140 with no decimals.
    EXPECT_EQ(sor(kicsi), QStringLiteral("110.00 140.00 v1"));
}

// Nothing runs, and nothing is stored, until the value is above 0, a percentage decrease is at most
// 100 % and the question is answered Yes.
TEST_F(TomegesAtarazas, RefusalsChangeNothing)
{
    struct Eset {
        const char *nev;
        Irany irany;
        Mod mod;
        double ertek;
        QStringList uzenetek;
        bool fokuszErtek;
    };
    // The 100.01 is set from code, as typing stops at five characters. Exactly 100 % passes the
    // check and gets as far as the question, which is then answered No.
    const Eset esetek[] = {
        {"zero", Emeles, Osszeg, 0, {NemPozitiv}, true},
        {"negative", Emeles, Szazalek, -5, {NemPozitiv}, true},
        {"above 100 %", Csokkentes, Szazalek, 100.01, {Szaz}, true},
        {"answered No", Csokkentes, Szazalek, 100, {KerdesSzoveg}, false},
    };
    // One product serves all the cases, since none of them may change it; it has to be at version
    // 0 after every one.
    const int alma = termek(QStringLiteral("Alma"), 100, 127);
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        m_messages->clear();
        TAtarazasForm &d = nyitas();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        beallitas(d, false, e.irany, e.mod, e.ertek);
        // An answer is prepared just for the case that reaches the question; the other three are
        // stopped by the check of the value.
        if (e.uzenetek.contains(KerdesSzoveg))
            m_messages->answer(QMessageBox::No);
        QTest::keyClick(&d, Qt::Key_F10);
        EXPECT_EQ(m_messages->texts(), e.uzenetek);
        // A refused value puts the focus back on the value field so that it can be corrected;
        // answering No does not.
        EXPECT_EQ(d.focusWidget() == d.EditErtek, e.fokuszErtek);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(sor(alma), QStringLiteral("100.00 127.00 v0"));
        // The settings are written when a run starts, so even the case that reached the question
        // leaves them missing.
        EXPECT_EQ(Tarolt(Beall::AtarazasIranya), QStringLiteral("(nincs)"));
    }
}

// The percentage takes five characters: 101 % can be typed (and is refused only as a decrease),
// 100.01 % cannot.
TEST_F(TomegesAtarazas, ThePercentageTakesFiveCharacters)
{
    TAtarazasForm &d = nyitas();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.ModCombo->setCurrentIndex(Szazalek);
    // Of "100,01" the field keeps "100,0", which reads as 100; the comma is the decimal sign.
    for (const auto &[gepelt, ertek] : {std::pair{QStringLiteral("101"), 101.0}, std::pair{QStringLiteral("100,01"), 100.0}}) {
        d.EditErtek->setFocus();
        d.EditErtek->clear();
        Gepeles(d.EditErtek, gepelt);
        EXPECT_DOUBLE_EQ(d.EditErtek->ertek(), ertek) << gepelt.toStdString();
    }
    // The length limit depends on the mode: for an amount, eight of the nine typed digits stay.
    // While being typed the text has neither grouping nor the "Ft" ending, unlike the formatted
    // text checked in the next test.
    d.ModCombo->setCurrentIndex(Osszeg);
    d.EditErtek->clear();
    Gepeles(d.EditErtek, QStringLiteral("123456789"));
    EXPECT_EQ(d.EditErtek->text(), QStringLiteral("12345678"));
}

// The label follows the direction; the box shows only for a decrease by amount; each change of
// mode sets the value to 0 in the mode's format.
TEST_F(TomegesAtarazas, ControlsFollowTheDirectionAndTheMode)
{
    Futas.EgysegarTizedes = 2;
    TAtarazasForm &d = nyitas();
    struct Eset {
        Irany irany;
        Mod mod;
        QString cimke;
        bool doboz;
        QString ertek;
    };
    // The dialog opens in percent mode when nothing is stored, and each case here switches to the
    // other mode. This is needed: setting a combo box to the index it already has sends no change
    // signal, so a case that kept the mode would still show the 5.
    const Eset esetek[] = {
        {Emeles, Osszeg, QStringLiteral("Áremelés:"), false, QStringLiteral("0,00 Ft")},
        {Csokkentes, Szazalek, QStringLiteral("Árcsökkentés:"), false, QStringLiteral("0,00 %")},
        {Csokkentes, Osszeg, QStringLiteral("Árcsökkentés:"), true, QStringLiteral("0,00 Ft")},
        {Emeles, Szazalek, QStringLiteral("Áremelés:"), false, QStringLiteral("0,00 %")},
        {Emeles, Osszeg, QStringLiteral("Áremelés:"), false, QStringLiteral("0,00 Ft")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.cimke.toStdString() + " " + e.ertek.toStdString());
        // A value other than 0, so that the reset by the mode change can be seen.
        d.EditErtek->setErtek(5);
        d.IranyCombo->setCurrentIndex(e.irany);
        d.ModCombo->setCurrentIndex(e.mod);
        EXPECT_EQ(d.LabelAr->text(), e.cimke);
        EXPECT_EQ(d.CBNegativArMehet->isVisible(), e.doboz);
        EXPECT_EQ(d.EditErtek->text(), e.ertek);
    }
    d.EditErtek->setErtek(1234.5);
    // The thousands are separated by a no-break space, replaced here by a plain one for the
    // comparison.
    EXPECT_EQ(d.EditErtek->text().replace(QChar(0x00A0), QLatin1Char(' ')), QStringLiteral("1 234,50 Ft"));
}

// The user's last direction, mode and box come back at the next opening; an index the lists do not
// have gives their first item. A run stores them when it starts.
TEST_F(TomegesAtarazas, PerUserValuesReadAtOpeningAndWrittenByARun)
{
    struct Eset {
        const char *nev;
        QString irany;
        QString mod;
        QString negativ;
        int iranyIndex;
        int modIndex;
        bool doboz;
    };
    // A null string means that the setting is not written at all. The defaults must therefore come
    // first, as the settings written by a later case stay in place. Indexes 7 and -1 both fall
    // back to item 0, that is Csokkentes and Osszeg, and "igen" does not tick the box, while "1"
    // does.
    const Eset esetek[] = {
        {"defaults", QString(), QString(), QString(), Emeles, Szazalek, false},
        {"stored", QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), Csokkentes, Osszeg, true},
        {"unknown indexes", QStringLiteral("7"), QStringLiteral("-1"), QStringLiteral("igen"), Csokkentes, Osszeg, false},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        for (const auto &[b, ertek] : {std::pair{&Beall::AtarazasIranya, e.irany}, std::pair{&Beall::AtarazasModja, e.mod},
                                       std::pair{&Beall::AtarazasNegativ, e.negativ}})
            if (!ertek.isNull())
                BeallitasIras(*b, ertek);
        TAtarazasForm &d = nyitas();
        EXPECT_EQ(d.IranyCombo->currentIndex(), e.iranyIndex);
        EXPECT_EQ(d.ModCombo->currentIndex(), e.modIndex);
        EXPECT_EQ(d.CBNegativArMehet->isChecked(), e.doboz);
        EXPECT_EQ(d.LabelAr->text(), d.IranyCombo->currentText() + QLatin1Char(':'));
        EXPECT_EQ(d.NettoBruttoCombo->currentText(), QStringLiteral("Nettó"));
        // The register is not filtered here, so every product is proposed.
        EXPECT_TRUE(d.RB1->isChecked());
    }

    // With this setting on, the dialog opens on the gross price instead of the net.
    BeallitasIras(Beall::BruttoarHasznalat, QStringLiteral("1"));
    termek(QStringLiteral("Alma"), 100, 127);
    TAtarazasForm &d = nyitas();
    EXPECT_EQ(d.NettoBruttoCombo->currentText(), QStringLiteral("Bruttó"));
    beallitas(d, true, Csokkentes, Osszeg, 10, true);
    rendben(d);
    // The settings still held "7", "-1" and "igen" from the last case, so these values can only
    // come from the run.
    EXPECT_EQ(Tarolt(Beall::AtarazasIranya), QStringLiteral("0"));
    EXPECT_EQ(Tarolt(Beall::AtarazasModja), QStringLiteral("0"));
    EXPECT_EQ(Tarolt(Beall::AtarazasNegativ), QStringLiteral("1"));
}

// A filtered register proposes its list, hidden products included when it shows them; every
// product is the other choice. A product without its VAT key row is left out of either.
TEST_F(TomegesAtarazas, EveryProductOrTheListedOnes)
{
    const int alma = termek(QStringLiteral("Alma"), 100, 127);
    const int rejtett = termek(QStringLiteral("Alma rejtett"), 200, 254);
    const int korte = termek(QStringLiteral("Körte"), 300, 381);
    // VAT key 99 has no row of its own, so there is no rate to calculate with.
    const int kulcsNelkul = termek(QStringLiteral("Alma kulcs nélkül"), 400, 508, 99);
    sql(QStringLiteral("update termek set torolt='T' where id=%1").arg(rejtett));
    // The filter is set before nyitas(), which hides and shows the register again and opens the
    // dialog over the list this gives.
    m_nyilv->Szures->megnevezes->setText(QStringLiteral("Alma"));
    m_nyilv->Szures->StatuszCombo->setCurrentIndex(2);

    TAtarazasForm &d = nyitas();
    // The list holds three products, the one without a VAT key row among them: it is the run that
    // leaves it out, not the register.
    ASSERT_EQ(m_nyilv->Lista->modell()->rowCount(), 3);
    EXPECT_TRUE(d.RB2->isChecked());
    beallitas(d, false, Emeles, Szazalek, 10);
    rendben(d);
    EXPECT_EQ(m_messages->texts(), (QStringList{KerdesSzoveg, Siker}));
    EXPECT_EQ(sor(alma), QStringLiteral("110.00 140.00 v1"));
    // 220 * 1.27 = 279.4, rounded to 279.
    EXPECT_EQ(sor(rejtett), QStringLiteral("220.00 279.00 v1"));
    EXPECT_EQ(sor(korte), QStringLiteral("300.00 381.00 v0"));
    EXPECT_EQ(sor(kulcsNelkul), QStringLiteral("400.00 508.00 v0"));

    // Opening again destroys the first dialog, so d must not be used from here on. The filter
    // still stands, so choosing every product has to be done by hand.
    TAtarazasForm &v = nyitas();
    v.RB1->setChecked(true);
    beallitas(v, false, Csokkentes, Osszeg, 10);
    rendben(v);
    EXPECT_EQ(sor(alma), QStringLiteral("100.00 127.00 v2"));
    // 220 - 10 = 210 and 210 * 1.27 = 266.7, rounded to 267. Version 2 shows that both runs
    // reached this row, while the pear, outside the first list, is at 1.
    EXPECT_EQ(sor(rejtett), QStringLiteral("210.00 267.00 v2"));
    EXPECT_EQ(sor(korte), QStringLiteral("290.00 368.00 v1"));
    EXPECT_EQ(sor(kulcsNelkul), QStringLiteral("400.00 508.00 v0"));
}

// A statement failing in the middle of the run takes back every row; the dialog stays open.
TEST_F(TomegesAtarazas, AFailureMidRunRollsEverythingBack)
{
    const int elso = termek(QStringLiteral("Első"), 100, 127);
    const int hibas = termek(QStringLiteral("Hibás"), 200, 254);
    const int utolso = termek(QStringLiteral("Utolsó"), 300, 381);
    // The trigger raises an error for the middle product alone, so the rows around it could be
    // written before the failure shows. The function lives in the session's temporary schema,
    // where PostgreSQL finds functions only by their qualified name.
    sql(QStringLiteral("create function pg_temp.atarazas_hiba() returns trigger language plpgsql as $$ "
                       "begin if new.id = %1 then raise exception 'nem írható'; end if; return new; end $$; "
                       "create trigger atarazas_hiba before update on termek for each row execute function pg_temp.atarazas_hiba()")
            .arg(hibas));
    TAtarazasForm &d = nyitas();
    beallitas(d, false, Emeles, Szazalek, 10);
    rendben(d);
    EXPECT_EQ(m_messages->texts(), (QStringList{KerdesSzoveg, Visszavonva}));
    EXPECT_EQ(m_messages->entries().last().caption, QStringLiteral("Figyelmeztetés"));
    for (const auto &[id, ar] : {std::pair{elso, QStringLiteral("100.00 127.00 v0")}, std::pair{hibas, QStringLiteral("200.00 254.00 v0")},
                                 std::pair{utolso, QStringLiteral("300.00 381.00 v0")}})
        EXPECT_EQ(sor(id), ar);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.isEnabled());
    EXPECT_NE(d.result(), QDialog::Accepted);
    // The instance is tested first, so Folyamatban() is not called when no progress window exists.
    EXPECT_FALSE(EgyPeldany<TFolyamatbanForm>() && Folyamatban().isVisible());
    // A transaction left open after the error would make PostgreSQL reject the statements that
    // follow, starting with the drop of the trigger.
    EXPECT_FALSE(db::inTransaction(mainDb()));
    EXPECT_EQ(Tarolt(Beall::AtarazasIranya), QStringLiteral("1"));   // stored when the run started

    // Once the fault is gone the same dialog runs.
    sql(QStringLiteral("drop trigger atarazas_hiba on termek"));
    // The dialog is not filled in again: the 10 % increase entered before the failure has to be
    // still there.
    m_messages->clear();
    rendben(d);
    EXPECT_EQ(m_messages->texts(), (QStringList{KerdesSzoveg, Siker}));
    EXPECT_EQ(sor(hibas), QStringLiteral("220.00 279.00 v1"));
}

// Another workstation: a price it saved before the run is the one repriced; during the run the
// rows are locked, so its save waits; an editor opened before the run refuses to save over it.
TEST_F(TomegesAtarazas, OtherWorkstationsBeforeDuringAndAcrossTheRun)
{
    const QSqlDatabase masik = masikKapcsolat();
    const int mentett = termek(QStringLiteral("Mentett"), 100, 127);
    const int zarolt = termek(QStringLiteral("Zárolt"), 200, 254);
    const int szerkesztett = termek(QStringLiteral("Szerkesztett"), 300, 381);
    // The editor is shown while the product is at version 0; the run then raises the version
    // behind it, and that is what the save at the end runs into.
    m_szerk = std::make_unique<TTermekszerkForm>();
    m_szerk->SzerkesztettID = szerkesztett;
    m_szerk->show();

    TAtarazasForm &d = nyitas();
    beallitas(d, false, Emeles, Szazalek, 10);
    // Saved after the dialog was opened but before F10, so the run must read the prices when it
    // starts. From 150 it makes 165, and 165 * 1.27 = 209.55 gives 210; the two writes bring the
    // version to 2.
    db::exec(masik, QStringLiteral("update termek set nettoar=150, bruttoar=191, buildno=buildno+1 where id=?"), {mentett});

    // Once the run shows its bar, while the run processes its messages.
    bool futott = false;
    // rendben() does not return until the run is over, so the checks during it need a timer. With
    // interval 0 it fires whenever the run lets the event loop process events.
    QTimer figyelo;
    figyelo.setInterval(0);
    QObject::connect(&figyelo, &QTimer::timeout, [&] {
        if (!EgyPeldany<TFolyamatbanForm>() || !Folyamatban().ProgressBar1->isVisible())
            return;
        // Stopped before the checks, so that they run once even if events are processed again
        // meanwhile.
        figyelo.stop();
        futott = true;
        EXPECT_TRUE(Folyamatban().isVisible());
        EXPECT_EQ(Folyamatban().UzenetLabel->text(), QStringLiteral("3 db termék átárazása folyamatban"));
        EXPECT_EQ(Folyamatban().ProgressBar1->maximum(), 3);
        // The run processes events, so the dialog is disabled to keep the user from changing or
        // starting anything in it.
        EXPECT_FALSE(d.isEnabled());
        EXPECT_FALSE(d.close());   // refused while it runs
        EXPECT_TRUE(d.isVisible());
        // Without a time limit this update would wait for the lock forever: the run holds it, and
        // the run cannot go on until this function returns, as both are on the same thread.
        db::exec(masik, QStringLiteral("set lock_timeout = '200ms'"));
        try {
            db::exec(masik, QStringLiteral("update termek set nettoar=1 where id=?"), {zarolt});
            ADD_FAILURE() << "the row was not locked";
        } catch (const db::SqlError &e) {
            // 55P03 is PostgreSQL's code for a lock that could not be obtained, so another kind of
            // failure does not pass for a locked row.
            EXPECT_EQ(e.error().nativeErrorCode(), QStringLiteral("55P03"));
        }
    });
    figyelo.start();
    rendben(d);
    figyelo.stop();
    // Guards against a run in which the bar was never seen and the checks inside the timer were
    // silently skipped.
    EXPECT_TRUE(futott);
    EXPECT_EQ(m_messages->texts(), (QStringList{KerdesSzoveg, Siker}));
    EXPECT_EQ(sor(mentett), QStringLiteral("165.00 210.00 v2"));
    EXPECT_EQ(sor(zarolt), QStringLiteral("220.00 279.00 v1"));
    EXPECT_EQ(sor(szerkesztett), QStringLiteral("330.00 419.00 v1"));

    m_messages->clear();
    m_szerk->DBEditMegnevezes->setText(QStringLiteral("Szerkesztett 2"));
    m_szerk->OKBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A termék adatait egy másik felhasználó módosította, így a mentés nem lehetséges!")});
    // Neither the prices nor the version may move: a save that went through would have put back
    // the editor's old prices.
    EXPECT_EQ(sor(szerkesztett), QStringLiteral("330.00 419.00 v1"));
}

// The register's command needs rows and both rights, and lists the new prices after OK.
TEST_F(TomegesAtarazas, TheRegistersCommandOpensItAndListsAgain)
{
    const int alma = termek(QStringLiteral("Alma"), 100, 127);
    m_nyilv = std::make_unique<TTermeknyilvForm>();
    m_nyilv->show();
    QAction *parancs = MenuElem(m_nyilv->EgyebMenu, QStringLiteral("Tömeges átárazás"));
    ASSERT_NE(parancs, nullptr);
    EXPECT_TRUE(parancs->isEnabled());
    // The column is looked up by field name, so the test does not depend on the order of the
    // columns.
    const int nettoOszlop = m_nyilv->Lista->mezoOszlop(QStringLiteral("NETTOAR"));

    // Prepared before the command is triggered, because the dialog is filled in and finished while
    // trigger() is still running.
    HaMegnyilik([this](QDialog *dialog) {
        auto *d = qobject_cast<TAtarazasForm *>(dialog);
        ASSERT_NE(d, nullptr);
        beallitas(*d, false, Emeles, Szazalek, 10);
        rendben(*d);
    });
    parancs->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(sor(alma), QStringLiteral("110.00 140.00 v1"));
    // Nothing here refreshes the register, so the new price in its first row shows that the
    // command itself listed the products again.
    EXPECT_EQ(m_nyilv->Lista->proxy()->index(0, nettoOszlop).data().toDouble(), 110);
    EXPECT_EQ(m_nyilv->PozicioID, 0);

    // Comes last, since it logs in other users and leaves the register filtered to an empty list.
    parancsFeltetelei(parancs, QStringLiteral("TOMEGES_ATARAZAS"));
}
