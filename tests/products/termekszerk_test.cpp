/*
 * Tests the product editor, and the shelf dialog and product register that work with it, by
 * filling fields, pressing buttons and comparing the recorded messages with the stored rows. The
 * fixture owns one editor at a time, and each opening replaces the one before. Message answers are
 * set ahead of the step that asks, because the question is raised inside that step. Changes by
 * another user are imitated with direct SQL while an editor is open, and settings and warehouse
 * limits are written before the editor that must obey them is opened.
 */
#include "core/common.h"
#include "core/lists/keresolista.h"
#include "core/widgets/osszegmezo.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "products/termeknyilv.h"
#include "products/termekpolchely.h"
#include "products/termekszerk.h"
#include "core/filters/termekszures.h"
#include "core/lists/megnyitok.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/scripted.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSqlQueryModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <memory>
#include <utility>

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a failed
// comparison as quoted text. The conversion to UTF-8 keeps the accented letters.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// Holds the editor under test and keeps the shared opening-stock entry out of it. The editor
// outlives the body of a test unless the test resets it, which matters when a local register
// window is open beside it.
class TermekSzerkesztes : public KeszletTeszt {
protected:
    // The editor is tested alone: the receipt editor's opening-stock entry is replaced by a
    // stand-in where a test needs one.
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        // The exchange remembers the registered entry and leaves null in its place, so TearDown
        // can put back exactly what was there.
        m_nyitoKeszlet = std::exchange(Megnyito().NyitoKeszlet, nullptr);
    }
    void TearDown() override
    {
        // The editor goes first, while the fixture's environment still exists; the base class
        // takes that down last.
        m_szerk.reset();
        Megnyito().NyitoKeszlet = m_nyitoKeszlet;
        KeszletTeszt::TearDown();
    }

    // Two zeros open a new product, a nonzero first id edits that product, and zero with a second
    // id starts a copy. The ids are set before show(), so the editor has them when it appears. The
    // returned reference dies at the next call or at m_szerk.reset(), so read what you need from
    // it before opening another editor.
    TTermekszerkForm &nyitas(int szerkesztett, int masolando = 0)
    {
        m_szerk = std::make_unique<TTermekszerkForm>();
        m_szerk->SzerkesztettID = szerkesztett;
        m_szerk->MasolandoID = masolando;
        m_szerk->show();
        return *m_szerk;
    }

    // QLineEdit's setText() does not emit editingFinished, so the signal is sent by hand; without
    // it the other price would not be recalculated from the one entered here.
    static void ar(OsszegMezo *mezo, const QString &szoveg)
    {
        mezo->setText(szoveg);
        emit mezo->editingFinished();
    }

    // Reads one column straight from the database, so the checks do not rely on what the editor
    // shows. A column name cannot be a bound parameter and is pasted into the statement, while the
    // id is bound; pass only fixed column names.
    QVariant mezo(int id, const QString &oszlop) const
    {
        return db::scalar(mainDb(), QStringLiteral("select %1 from termek where id=?").arg(oszlop), {id});
    }

    std::unique_ptr<TTermekszerkForm> m_szerk;
    // Not owned: it is the registered entry parked between SetUp and TearDown.
    NyitoKeszletRogzito *m_nyitoKeszlet = nullptr;
};

TEST_F(TermekSzerkesztes, NewProductWithPricesFromNetOrGross)
{
    TTermekszerkForm &w = nyitas(0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Új termék rögzítése"));
    EXPECT_EQ(w.DBMee->text(), QStringLiteral("db"));
    EXPECT_FALSE(w.CBNincsKeszletkezeles->isChecked());
    w.DBAfakod->setCurrentIndex(w.DBAfakod->findData(1));   // 27 %
    Gepeles(w.DBEditMegnevezes, QStringLiteral("Körte"));
    // At 27 % the gross price is 1000 * 1.27 = 1270, and the same figure must reach the bruttoar
    // column.
    ar(w.NettoAr, QStringLiteral("1000"));
    EXPECT_EQ(w.BruttoAr->ertek(), 1270);
    w.OKBtn->click();
    ASSERT_GT(w.MentettID, 0);
    EXPECT_EQ(mezo(w.MentettID, QStringLiteral("megnevezes")).toString(), QStringLiteral("Körte"));
    EXPECT_EQ(mezo(w.MentettID, QStringLiteral("bruttoar")).toDouble(), 1270);
    EXPECT_EQ(mezo(w.MentettID, QStringLiteral("keszletkezeles")).toString(), QStringLiteral("T"));
    // The code field was never filled in, and it is stored as null rather than as an empty string.
    EXPECT_TRUE(mezo(w.MentettID, QStringLiteral("termekkod")).isNull());
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // From here the price is entered the other way round. The setting is written before the editor
    // opens, the net field is then disabled, and 1270 / 1.27 gives 1000.
    BeallitasIras(QStringLiteral("Bruttóár használat"), QStringLiteral("1"));
    TTermekszerkForm &b = nyitas(0);
    EXPECT_FALSE(b.NettoAr->isEnabled());
    b.DBAfakod->setCurrentIndex(b.DBAfakod->findData(1));
    ar(b.BruttoAr, QStringLiteral("1270"));
    EXPECT_EQ(b.NettoAr->ertek(), 1000);
}

// The checks in their order, each with its message.
TEST_F(TermekSzerkesztes, ChecksInOrder)
{
    termek(QStringLiteral("Alma"));
    sql(QStringLiteral("update termek set termekkod='K1'"));
    BeallitasIras(QStringLiteral("Azonos terméknév tiltás"), QStringLiteral("1"));
    BeallitasIras(QStringLiteral("Azonos termékkód tiltás"), QStringLiteral("1"));
    TTermekszerkForm &w = nyitas(0);
    w.DBAfakod->setCurrentIndex(w.DBAfakod->findData(1));
    struct Eset {
        QString nev, netto, mee, kod;
        int afa;
        QString uzenet;
    };
    // Each row carries one bad value and is otherwise acceptable, so the message identifies the
    // check that refused it. The name "alma" must collide with the stored "Alma", which shows that
    // the comparison ignores case.
    const Eset esetek[] = {
        {QStringLiteral("  "), QStringLiteral("1"), QStringLiteral("db"), {}, 1,
         QStringLiteral("Kérem, adja meg a szolgáltatás vagy termék megnevezését!")},
        {QStringLiteral("Új"), QStringLiteral("100000000000"), QStringLiteral("db"), {}, 1, QStringLiteral("A megadott szám túl nagy!")},
        {QStringLiteral("Új"), QStringLiteral("1"), QStringLiteral(" "), {}, 1,
         QStringLiteral("Kérem, adja meg a mennyiségi egységet (pl. db, kg, óra, stb.)!")},
        {QStringLiteral("Új"), QStringLiteral("1"), QStringLiteral("db"), {}, 0, QStringLiteral("Kérem, határozza meg a termékhez tartozó ÁFA kulcsot!")},
        {QStringLiteral("alma"), QStringLiteral("1"), QStringLiteral("db"), {}, 1,
         QStringLiteral("Ilyen nevű megnevezés már szerepel a nyilvántartásban!")},
        {QStringLiteral("Új"), QStringLiteral("1"), QStringLiteral("db"), QStringLiteral("K1"), 1,
         QStringLiteral("Ilyen nevű termékkód már szerepel a nyilvántartásban!")},
    };
    for (const Eset &e : esetek) {
        m_messages->clear();
        w.DBEditMegnevezes->setText(e.nev);
        w.NettoAr->setText(e.netto);
        w.DBMee->setText(e.mee);
        w.DBTermekkod->setText(e.kod);
        w.DBAfakod->setCurrentIndex(w.DBAfakod->findData(e.afa));
        EXPECT_FALSE(w.Ellenorzesok());
        // The comparison is with a list of one, so a second message after the first refusal would
        // fail the test too.
        EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet});
    }
    // Just below the limit, and an empty code never collides.
    m_messages->clear();
    w.DBEditMegnevezes->setText(QStringLiteral("Új"));
    // Eleven nines are accepted, while the 100000000000 in the table above, one larger, is
    // refused. The unit and the VAT key are still the valid ones left by the last row of the
    // table.
    w.NettoAr->setText(QStringLiteral("99999999999"));
    w.DBTermekkod->clear();
    EXPECT_TRUE(w.Ellenorzesok());
    EXPECT_EQ(m_messages->texts(), QStringList());
}

TEST_F(TermekSzerkesztes, UnitChangeQuestionOnlyWithDocumentLines)
{
    const int alma = termek(QStringLiteral("Alma"));
    TTermekszerkForm &w = nyitas(alma);
    w.DBMee->setText(QStringLiteral("kg"));
    EXPECT_TRUE(w.Ellenorzesok());   // no line: no question
    // The receipt line is added while the editor stays open, so the second check has to look at
    // the document lines afresh. Answering No makes the check fail, which would stop a save.
    sor(QStringLiteral("+"), fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10)), m_foraktar, alma, 1, 1);
    m_messages->answer(QMessageBox::No);
    EXPECT_FALSE(w.Ellenorzesok());
    EXPECT_EQ(m_messages->entries().last().caption, QStringLiteral("Figyelem"));
}

TEST_F(TermekSzerkesztes, ConcurrentEditFromAnotherConnection)
{
    const int alma = termek(QStringLiteral("Alma"));
    TTermekszerkForm &w = nyitas(alma);
    w.DBEditMegnevezes->setText(QStringLiteral("Alma 2"));
    // Raising buildno imitates a save from another workstation. The editor still holds the number
    // it loaded, so its own save finds a mismatch and must leave the other user's name in place.
    sql(QStringLiteral("update termek set megnevezes='Másik', buildno=buildno+1 where id=%1").arg(alma));
    w.OKBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A termék adatait egy másik felhasználó módosította, így a mentés nem lehetséges!")});
    EXPECT_EQ(mezo(alma, QStringLiteral("megnevezes")).toString(), QStringLiteral("Másik"));

    // Opening the product again picks up the current buildno, so this save goes through.
    TTermekszerkForm &v = nyitas(alma);
    v.DBEditMegnevezes->setText(QStringLiteral("Alma 3"));
    v.OKBtn->click();
    EXPECT_EQ(mezo(alma, QStringLiteral("megnevezes")).toString(), QStringLiteral("Alma 3"));
    // The outside update accounts for one step and this save for the other; the refused save must
    // not have raised the number.
    EXPECT_EQ(mezo(alma, QStringLiteral("buildno")).toInt(), 2);

    m_messages->clear();
    TTermekszerkForm &t = nyitas(alma);
    // A row that has vanished gets its own message, different from the one for a changed row.
    sql(QStringLiteral("delete from termek where id=%1").arg(alma));
    t.OKBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A termék adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!")});
}

TEST_F(TermekSzerkesztes, CopyTakesTheShelfRowsAndSavesThemWithTheNewId)
{
    BeallitasIras(QStringLiteral("Polchely kezelése"), QStringLiteral("1"));
    const int bolt = raktar(QStringLiteral("Bolt"));
    const int alma = termek(QStringLiteral("Alma"));
    // The source is marked as deleted to show that the mark is not copied: the new row must have
    // null there, although it takes over the code A1.
    sql(QStringLiteral("update termek set torolt='T', termekkod='A1' where id=%1").arg(alma));
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1,%3,'A-1'),(%2,%3,'B-2')").arg(m_foraktar).arg(bolt).arg(alma));
    TTermekszerkForm &w = nyitas(0, alma);
    EXPECT_TRUE(w.PolchelyTallozBtn->isVisibleTo(&w));
    EXPECT_EQ(w.DBEditMegnevezes->text(), QStringLiteral("Alma"));
    // The copied shelf rows wait in a temporary table under product id 0, because the new product
    // has no id until it is saved. The name needs quotes because of the # sign, and pg_temp
    // belongs to one database session, so the query must use the editor's connection.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from pg_temp.\"#temptermekpolchely\" where termekid=0")).toInt(), 2);
    w.DBEditMegnevezes->setText(QStringLiteral("Alma másolat"));
    w.OKBtn->click();
    const int uj = w.MentettID;
    ASSERT_GT(uj, alma);
    EXPECT_TRUE(mezo(uj, QStringLiteral("torolt")).isNull());
    EXPECT_EQ(mezo(uj, QStringLiteral("termekkod")).toString(), QStringLiteral("A1"));
    // Saving moves both rows to the real table under the new id; sorting inside string_agg makes
    // the joined text independent of row order.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select string_agg(azonosito, ',' order by azonosito) from polchely where termekid=?"), {uj}).toString(),
              QStringLiteral("A-1,B-2"));
}

TEST_F(TermekSzerkesztes, ShelfDialogSetsReplacesAndClears)
{
    const int bolt = raktar(QStringLiteral("Bolt"));
    raktar(QStringLiteral("Régi"), true);
    // The dialog edits this table rather than polchely itself. Product id 0 is the one used for a
    // product not yet saved.
    TempTablaSelectbol(mainDb(), QStringLiteral("#temptermekpolchely"), QStringLiteral("select p.* from polchely p where p.termekid=0"));
    TTermekPolchelyForm w;
    w.TermekID = 0;
    w.TermekNev = QStringLiteral("Új");
    w.PolchelyTabla = QStringLiteral("#temptermekpolchely");
    w.show();
    EXPECT_EQ(w.Lista->modell()->rowCount(), 2);   // the hidden warehouse is not listed
    // Joins the rows as warehouse:shelf pairs. With no rows string_agg yields null, which
    // toString() turns into an empty text, so an empty result means that the table has been
    // cleared.
    const auto polchelyek = [this] {
        return db::scalar(mainDb(), QStringLiteral("select string_agg(raktarid || ':' || azonosito, ',' order by raktarid) from pg_temp.\"#temptermekpolchely\""))
            .toString();
    };
    w.Lista->pozicionalas(bolt);
    w.ModositActExecute();
    EXPECT_TRUE(w.GBModositas->isVisible());
    // The blanks around the value must be trimmed, since the stored text is expected to be B-1.
    w.EditPolchely->setText(QStringLiteral(" B-1 "));
    w.AlkalmazBtn->click();
    EXPECT_FALSE(w.GBModositas->isVisible());
    EXPECT_EQ(polchelyek(), QStringLiteral("%1:B-1").arg(bolt));
    w.ModositActExecute();
    // A second value for the same warehouse replaces the first; an added row would show up as a
    // second pair in the joined text.
    w.EditPolchely->setText(QStringLiteral("B-2"));
    w.AlkalmazBtn->click();
    EXPECT_EQ(polchelyek(), QStringLiteral("%1:B-2").arg(bolt));
    w.ModositActExecute();
    // Applying an empty field removes the row instead of storing an empty shelf name.
    w.EditPolchely->clear();
    w.AlkalmazBtn->click();
    EXPECT_EQ(polchelyek(), QString());

    // A user limited to the main warehouse may not touch the other one.
    Futas.EngedelyezettRaktarak = QString::number(m_foraktar);
    w.Lista->pozicionalas(bolt);
    w.ModositActExecute();
    w.ToroltActExecute();
    // Editing and deleting are each refused with a message of their own, hence the same text
    // twice, and the edit panel stays closed.
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!"),
                                                QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!")}));
    EXPECT_FALSE(w.GBModositas->isVisible());
}

// The register opens the editor and finds the saved product after the refresh.
TEST_F(TermekSzerkesztes, RegisterEditsAndLocatesTheSavedProduct)
{
    termek(QStringLiteral("Alma"));
    const int banan = termek(QStringLiteral("Banán"));
    TTermeknyilvForm nyilv;
    // The filter is cleared so that it cannot keep the test's products out of the list.
    nyilv.Szures->SzuresTorlese();
    nyilv.show();
    nyilv.Lista->pozicionalas(banan);
    // The handler is registered before the key press because the dialog is opened during it, and
    // control returns to the test after the dialog has closed.
    HaMegnyilik([](QDialog *dialog) {
        auto *szerk = qobject_cast<TTermekszerkForm *>(dialog);
        ASSERT_TRUE(szerk);
        EXPECT_TRUE(szerk->KovetkezoBtn->isVisible());
        szerk->DBEditMegnevezes->setText(QStringLiteral("Aszalt banán"));
        szerk->OKBtn->click();
    });
    QTest::keyClick(nyilv.wwDBGrid1, Qt::Key_Return);
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(nyilv.TermekQID(), banan);
    EXPECT_EQ(nyilv.TermekQMEGNEVEZES(), QStringLiteral("Aszalt banán"));
}

// "&Következő" steps through the register's list; a changed product is saved first on Yes.
TEST_F(TermekSzerkesztes, NextStepsThroughTheRegisterList)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int banan = termek(QStringLiteral("Banán"));
    TTermeknyilvForm nyilv;
    nyilv.Szures->SzuresTorlese();
    nyilv.show();
    nyilv.Lista->pozicionalas(alma);
    TTermekszerkForm &w = nyitas(alma);
    // The editor is opened directly here, not by the register, so the caller's name is set by hand
    // to tie the step button to the register's list.
    w.HivoNeve = QStringLiteral("TermeknyilvForm");
    w.DBCikkszam->setText(QStringLiteral("C-9"));
    m_messages->answer(QMessageBox::Yes);
    w.KovetkezoBtn->click();
    EXPECT_EQ(m_messages->entries().at(0).caption, QStringLiteral("Figyelem, az adatok megváltoztak!"));
    EXPECT_EQ(mezo(alma, QStringLiteral("cikkszam")).toString(), QStringLiteral("C-9"));
    // The step reuses the same editor object: it now holds the next product, and the register's
    // current row has moved along with it.
    EXPECT_EQ(w.SzerkesztettID, banan);
    EXPECT_EQ(w.DBEditMegnevezes->text(), QStringLiteral("Banán"));
    EXPECT_EQ(nyilv.TermekQID(), banan);

    // At the last row the product is loaded again: a change not saved is gone.
    w.DBCikkszam->setText(QStringLiteral("C-10"));
    m_messages->answer(QMessageBox::No);
    w.KovetkezoBtn->click();
    EXPECT_EQ(w.SzerkesztettID, banan);
    EXPECT_EQ(w.DBCikkszam->text(), QString());
    EXPECT_TRUE(mezo(banan, QStringLiteral("cikkszam")).isNull());
    m_messages->clear();
    w.reject();   // nothing changed since loading: no question
    EXPECT_EQ(m_messages->texts(), QStringList());
    // The register is local to this test while the editor belongs to the fixture, so the editor is
    // destroyed before the window whose list it steps through.
    m_szerk.reset();
}

// Esc and the title bar's close button on the save question of a step stay on the product with
// its changes: the step is abandoned, nothing saved and nothing dropped.
TEST_F(TermekSzerkesztes, LeavingTheSaveQuestionKeepsTheChanges)
{
    const int alma = termek(QStringLiteral("Alma"));
    termek(QStringLiteral("Banán"));
    TTermeknyilvForm nyilv;
    nyilv.Szures->SzuresTorlese();
    nyilv.show();
    nyilv.Lista->pozicionalas(alma);
    TTermekszerkForm &w = nyitas(alma);
    w.HivoNeve = QStringLiteral("TermeknyilvForm");
    for (const Elhagyas mod : {Elhagyas::Esc, Elhagyas::Bezaras}) {
        SCOPED_TRACE(mod == Elhagyas::Esc ? "Esc" : "close button");
        w.DBCikkszam->setText(QStringLiteral("C-9"));
        QString kerdes;
        {
            // Within this block the scripted answers give way to real message boxes, since Esc and
            // the close button need a window to act on. The block ends before the checks, which
            // restores the scripted messages.
            const RealMessages valodi;
            HaMegnyilikElhagyas(mod, &kerdes);
            w.KovetkezoBtn->click();
            EXPECT_FALSE(NemNyiltMeg());
        }
        EXPECT_EQ(kerdes, QStringLiteral("Szeretné elmenteni a termék adait érintő változásokat?"));
        // Nothing may have moved or been lost: same product, the typed text still in the field,
        // null in the database and the register on its old row. The second round starts from this
        // state.
        EXPECT_EQ(w.SzerkesztettID, alma);
        EXPECT_EQ(w.DBCikkszam->text(), QStringLiteral("C-9"));
        EXPECT_TRUE(mezo(alma, QStringLiteral("cikkszam")).isNull());
        EXPECT_EQ(nyilv.TermekQID(), alma);
    }
    m_szerk.reset();
}

// A user of one warehouse sees that warehouse's stock and cannot change the minimums.
TEST_F(TermekSzerkesztes, UserOfOneWarehouse)
{
    const int bolt = raktar(QStringLiteral("Bolt"));
    const int alma = termek(QStringLiteral("Alma"), true, 10, 2);
    const int fej1 = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10));
    sor(QStringLiteral("+"), fej1, m_foraktar, alma, 7, 7);
    sor(QStringLiteral("+"), fej1, bolt, alma, 3, 3);
    // Without a limit the stock covers both warehouses: 7 in the main one and 3 in Bolt give 10.
    TTermekszerkForm &mind = nyitas(alma);
    EXPECT_EQ(mind.LabelAktualisKeszlet->text(), QStringLiteral("Globális készlet:"));
    EXPECT_EQ(mind.AktualisKeszlet->text(), SzamFormat(2, 10) + QStringLiteral(" db"));
    EXPECT_TRUE(mind.MinimalisKeszlet->isEnabled());

    // The limit is set before the editor is opened again. Now Bolt's 3 is shown instead of 10, the
    // overall minimum is hidden, and the warehouse minimum stays in view but disabled.
    Futas.EngedelyezettRaktarak = QString::number(bolt);
    TTermekszerkForm &w = nyitas(alma);
    EXPECT_EQ(w.LabelAktualisKeszlet->text(), QStringLiteral("*Aktuális készlet:"));
    EXPECT_EQ(w.LabelRakMinimalisKeszlet->text(), QStringLiteral("(*Bolt)"));
    EXPECT_EQ(w.AktualisKeszlet->text(), SzamFormat(2, 3) + QStringLiteral(" db"));
    EXPECT_TRUE(w.MinimalisKeszlet->isHidden());
    EXPECT_FALSE(w.RakMinimalisKeszlet->isEnabled());
}

// Prices show "Ft" and the minimums the unit while they are not edited; taking and leaving the
// focus changes no data.
TEST_F(TermekSzerkesztes, AmountEditsShowTheirUnitOutsideEditing)
{
    const int alma = termek(QStringLiteral("Alma"), true, 1234.5);
    sql(QStringLiteral("update termek set nettoar=1000, bruttoar=1270 where id=%1").arg(alma));
    TTermekszerkForm &w = nyitas(alma);
    EXPECT_EQ(w.NettoAr->text(), SzamFormat(2, 1000) + QStringLiteral(" Ft"));
    EXPECT_EQ(w.MinimalisKeszlet->text(), SzamFormat(2, 1234.5) + QStringLiteral(" db"));
    // A new unit changes the displayed text at once, while the number behind it stays 1234.5.
    w.DBMee->setText(QStringLiteral("kg"));
    EXPECT_EQ(w.MinimalisKeszlet->text(), SzamFormat(2, 1234.5) + QStringLiteral(" kg"));
    EXPECT_EQ(w.MinimalisKeszlet->ertek(), 1234.5);
    w.DBMee->setText(QStringLiteral("db"));

    // Focus events reach the fields only in an active window, and a disabled field cannot take the
    // focus, so both are arranged before setFocus().
    QApplication::setActiveWindow(&w);
    w.BruttoAr->setEnabled(true);
    w.BruttoAr->setFocus();
    // While being edited the price is plain, with two decimals and neither group blank nor unit;
    // leaving the field brings the formatting back.
    EXPECT_EQ(w.BruttoAr->text(), QStringLiteral("1270,00"));
    w.DBCikkszam->setFocus();
    EXPECT_EQ(w.BruttoAr->text(), SzamFormat(2, 1270) + QStringLiteral(" Ft"));
    EXPECT_EQ(w.BruttoAr->ertek(), 1270);

    // A changed unit set back is a change; nothing else was: the save keeps the prices.
    m_messages->answer(QMessageBox::Yes);
    w.reject();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")});
    TTermekszerkForm &v = nyitas(alma);
    QApplication::setActiveWindow(&v);
    v.MinimalisKeszlet->setFocus();
    v.DBCikkszam->setFocus();
    v.NettoAr->setFocus();
    v.DBCikkszam->setFocus();
    v.reject();   // no question: nothing changed
    EXPECT_EQ(v.result(), QDialog::Rejected);
    // The count is still 1 from the question above, so closing this editor after moving the focus
    // about has asked nothing.
    EXPECT_EQ(m_messages->texts().size(), 1);

    // A gross price that the net price does not give is computed again when the focus passes
    // through the net price: that is a change.
    sql(QStringLiteral("update termek set nettoar=786.61, bruttoar=999 where id=%1").arg(alma));
    // 786.61 * 1.27 is 998.9947, which rounds to 998.99 and not to the stored 999. Passing through
    // the net field therefore alters the gross price, and closing has to ask.
    TTermekszerkForm &b = nyitas(alma);
    QApplication::setActiveWindow(&b);
    b.NettoAr->setFocus();
    b.DBCikkszam->setFocus();
    EXPECT_EQ(b.BruttoAr->ertek(), 998.99);
    m_messages->answer(QMessageBox::Yes);
    b.reject();
    EXPECT_EQ(m_messages->texts().size(), 2);

    // A number copied with no-break group blanks can be pasted.
    TTermekszerkForm &p = nyitas(alma);
    QApplication::setActiveWindow(&p);
    p.NettoAr->setFocus();
    p.NettoAr->selectAll();
    // insert() replaces the selected text and goes through the field's input checks, as a paste
    // does, whereas setText() would not show whether the blank is accepted.
    p.NettoAr->insert(QStringLiteral("1\u00A0234,5"));
    EXPECT_EQ(p.NettoAr->ertek(), 1234.5);
}

// The VAT key and group lists are read again at saving: a choice hidden meanwhile by another
// workstation is no choice, while the product's own hidden key stays usable.
TEST_F(TermekSzerkesztes, ChecksReadTheLookupListsAgain)
{
    sql(QStringLiteral("insert into csoportok (tipus, megnevezes) values ('T', 'Gyümölcs')"));
    // The row inserted just above has the highest id.
    const int gyumolcs = db::scalar(mainDb(), QStringLiteral("select max(id) from csoportok")).toInt();
    TTermekszerkForm &w = nyitas(0);
    Gepeles(w.DBEditMegnevezes, QStringLiteral("Körte"));
    w.DBAfakod->setCurrentIndex(w.DBAfakod->findData(1));
    w.DBCsoport1->setCurrentIndex(w.DBCsoport1->findData(gyumolcs));
    sql(QStringLiteral("update afakulcs set torolt='T' where id=1"));
    sql(QStringLiteral("update csoportok set torolt='T' where id=%1").arg(gyumolcs));
    // Both choices are hidden after they were made. Losing the VAT key stops the check, while the
    // lost group produces no message.
    EXPECT_FALSE(w.Ellenorzesok());
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Kérem, határozza meg a termékhez tartozó ÁFA kulcsot!")});

    ASSERT_EQ(w.DBAfakod->findData(1), -1);
    sql(QStringLiteral("update afakulcs set torolt=null where id=1"));
    m_messages->clear();
    EXPECT_FALSE(w.Ellenorzesok());   // the list now holds the key again, but it is not chosen
    w.DBAfakod->setCurrentIndex(w.DBAfakod->findData(1));
    w.OKBtn->click();
    ASSERT_GT(w.MentettID, 0);
    // The hidden group was dropped at the check, so the product is saved without one; toInt()
    // reads null as 0 as well.
    EXPECT_EQ(mezo(w.MentettID, QStringLiteral("csoport1")).toInt(), 0);

    sql(QStringLiteral("update afakulcs set torolt='T' where id=1"));
    m_messages->clear();
    // The key is hidden again, but this product was saved with it, so the editor must still list
    // it, select it and let the check pass.
    TTermekszerkForm &v = nyitas(w.MentettID);
    EXPECT_EQ(v.DBAfakod->currentData().toInt(), 1);
    EXPECT_TRUE(v.Ellenorzesok());
    EXPECT_EQ(m_messages->texts(), QStringList());
}

namespace {

// Takes the place of the receipt editor: elerheto decides whether it reports itself as available,
// and termekek collects the product ids it is called with, in order.
struct NyitoKeszletTeszt : NyitoKeszletRogzito {
    bool Elerheto() const override { return elerheto; }
    void Rogzites(int termekId) override { termekek << termekId; }
    bool elerheto = true;
    QList<int> termekek;
};

} // namespace

// After the first save of a new stock-kept product the receipt editor is offered for its opening
// stock: not for a service, an existing product, without the rights, or while a document is edited.
TEST_F(TermekSzerkesztes, OpeningStockOfferedAfterANewStockKeptProduct)
{
    NyitoKeszletTeszt rogzito;
    Megnyito().NyitoKeszlet = &rogzito;
    // The registered entry is a local object, so the guard unregisters it on every way out of the
    // test, before the object is destroyed. TearDown then restores the original entry.
    const auto vege = qScopeGuard([] { Megnyito().NyitoKeszlet = nullptr; });
    const QString kerdes = QStringLiteral("Szeretné most rögzíteni a nyitó készletet?");
    // Saves a new product and returns its id. Messages are cleared first, so the later checks see
    // those of this save alone; the answer set before the call must survive that clearing.
    const auto uj = [&](const QString &nev, bool szolgaltatas) {
        m_messages->clear();
        TTermekszerkForm &w = nyitas(0);
        Gepeles(w.DBEditMegnevezes, nev);
        w.CBNincsKeszletkezeles->setChecked(szolgaltatas);
        w.OKBtn->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        return w.MentettID;
    };

    m_messages->answer(QMessageBox::Yes);
    const int alma = uj(QStringLiteral("Alma"), false);
    EXPECT_EQ(m_messages->texts(), QStringList{kerdes});
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Kérdés"));
    EXPECT_EQ(rogzito.termekek, QList<int>{alma});

    m_messages->answer(QMessageBox::No);
    // After No the question has been asked, but the entry is not called: the list still holds just
    // Alma's id.
    uj(QStringLiteral("Banán"), false);
    EXPECT_EQ(m_messages->texts(), QStringList{kerdes});
    EXPECT_EQ(rogzito.termekek.size(), 1);

    uj(QStringLiteral("Szállítás"), true);
    EXPECT_EQ(m_messages->texts(), QStringList());

    // An entry that reports itself unavailable suppresses the question, and the save itself still
    // succeeds.
    rogzito.elerheto = false;
    uj(QStringLiteral("Citrom"), false);
    EXPECT_EQ(m_messages->texts(), QStringList());
    rogzito.elerheto = true;

    m_messages->clear();
    TTermekszerkForm &w = nyitas(alma);
    w.DBCikkszam->setText(QStringLiteral("C-1"));
    w.OKBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList());

    // This user is given a single right, to view purchase prices. The product is saved, but the
    // opening stock is not offered and the recorded list does not grow.
    const int kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    jogRogzites(m_cegId, kovacs, QStringLiteral("BESZERZESIAR_MEGTEKINT"));
    bejelentkezes(kovacs);
    uj(QStringLiteral("Dinnye"), false);
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(rogzito.termekek.size(), 1);
}
