/*
 * Exercises user rights from the stored rows up to the editor dialog. A row for a company, user
 * and code normally denies that right, while rows starting with ROGZITESMEHET_RAKTARID| allow
 * single warehouses, and having none of those means no limit. The first tests write such rows, log
 * a user in and check the answers and the recorded messages. The editor tests open the dialog
 * modally, act on its boxes from inside and then read the rows it left. The last group reaches the
 * same dialog by keyboard through the main window, and runs again on small screens.
 */
#include "core/dmunit.h"
#include "app/felhasznalok.h"
#include "app/jogosultsagok.h"
#include "core/lists/keresolista.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/billentyulanc.h"
#include "tests/fixture/cegteszt.h"
#include "tests/fixture/scripted.h"
#include "tests/fixture/valodikepernyo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {
const QString Nincs = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");
const QString RaktarNincs = QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!");
} // namespace

// Adds an ordinary user with no rows, who therefore has every right. The built-in administrator,
// id 1, passes the checks whatever rows exist, so a test has to log Kovács in before a refusal can
// show.
class Jogok : public CegTeszt {
protected:
    void SetUp() override
    {
        CegTeszt::SetUp();
        m_kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    }
    int m_kovacs = 0;
};

TEST_F(Jogok, DenyRowsOfTheCompanyAndUserRefuseOthersPass)
{
    const int masik = cegRogzites(QStringLiteral("Másik Bt"), QStringLiteral("kv_dulvemo_masik"));
    // Three rows that differ in one respect each: the first hits Kovács in this company, the
    // second belongs to another company, the third to another user. Only the first may refuse
    // Kovács here.
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("termek_uj"));   // the code column ignores letter case
    jogRogzites(masik, m_kovacs, QStringLiteral("PARTNER_UJ"));
    jogRogzites(m_cegId, 1, QStringLiteral("PARTNER_UJ"));

    EXPECT_TRUE(JogosultsagEllenorzes(QStringLiteral("PARTNER_UJ")));   // the built-in administrator passes anyway
    bejelentkezes(m_kovacs);
    EXPECT_FALSE(JogosultsagEllenorzes(QStringLiteral("TERMEK_UJ")));
    EXPECT_TRUE(JogosultsagEllenorzes(QStringLiteral("PARTNER_UJ")));
    // Exactly one message for two checks: the refused one speaks, the granted one stays silent.
    EXPECT_EQ(m_messages->texts(), QStringList{Nincs});
    EXPECT_EQ(m_messages->entries().constFirst().caption, QStringLiteral("Figyelmeztetés"));

    m_messages->clear();
    // Company and user are passed explicitly here, so the answer does not depend on who is logged
    // in. The last argument, true, suppresses the message of a refusal; the administrator's call
    // passes false, but has nothing to report.
    EXPECT_FALSE(JogosultsagVizsgalat(QStringLiteral("PARTNER_UJ"), masik, m_kovacs, true));
    EXPECT_TRUE(JogosultsagVizsgalat(QStringLiteral("PARTNER_UJ"), masik, 1, false));
    EXPECT_TRUE(m_messages->texts().isEmpty());
    // A code with an apostrophe is only a code that nobody is denied.
    EXPECT_TRUE(JogosultsagEllenorzes(QStringLiteral("X' or '1'='1")));
}

// The denied USER_OWN... codes limit a user to documents of their own. The document's user name is
// compared without regard to case or surrounding spaces, so "  KOVACS " is Kovács, while an empty
// name counts as somebody else. Without a deny row the rule does not apply at all, as the last
// case shows.
TEST_F(Jogok, OwnDocumentRule)
{
    bejelentkezes(m_kovacs);
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("USER_OWNEDIT"));
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("USER_OWNDELETE"));
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("USER_OWNVIEW"));
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("VALAMI"));
    struct Eset {
        QString kod, bizonylatFelhasznalo;
        bool eredmeny;
        // The three known codes have a wording of their own for editing, viewing and deleting;
        // another denied code such as VALAMI falls back to the general refusal.
        QString uzenet;
    };
    const Eset esetek[] = {
        {QStringLiteral("USER_OWNEDIT"), QStringLiteral("  KOVACS "), true, QString()},
        {QStringLiteral("USER_OWNEDIT"), QStringLiteral("nagy"), false, QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!")},
        {QStringLiteral("user_ownview"), QStringLiteral("nagy"), false, QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!")},
        {QStringLiteral("USER_OWNDELETE"), QString(), false, QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának törléséhez!")},
        {QStringLiteral("VALAMI"), QStringLiteral("nagy"), false, Nincs},
        {QStringLiteral("USER_OWNMOVE"), QStringLiteral("nagy"), true, QString()},   // not denied
    };
    for (const Eset &e : esetek) {
        m_messages->clear();
        EXPECT_EQ(SajatBizonylatJog(e.kod, e.bizonylatFelhasznalo, false), e.eredmeny) << e.kod.toStdString();
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet}) << e.kod.toStdString();
        m_messages->clear();
        // With true as third argument the same refusals must leave no message.
        SajatBizonylatJog(e.kod, e.bizonylatFelhasznalo, true);
        EXPECT_TRUE(m_messages->texts().isEmpty());
    }
}

TEST_F(Jogok, AllowedWarehouseLists)
{
    // Ids have to match as whole list items: 15 is not allowed by "5", nor 57 by "1,5,7". An empty
    // list means no limit, so "no warehouse at all" needs the separate value NincsRaktarJog.
    struct Eset {
        QString lista;
        int raktar;
        bool jogosult;
    };
    const Eset esetek[] = {{QString(), 57, true},
                           {QStringLiteral("5"), 5, true},
                           {QStringLiteral("5"), 15, false},
                           {QStringLiteral("1,5,7"), 5, true},
                           {QStringLiteral("1,5,7"), 7, true},
                           {QStringLiteral("1,5,7"), 57, false},
                           {NincsRaktarJog, 1, false}};
    for (const Eset &e : esetek) {
        Futas.EngedelyezettRaktarak = e.lista;
        EXPECT_EQ(RaktarJogosult(e.raktar), e.jogosult) << e.lista.toStdString() << " " << e.raktar;
    }
}

TEST_F(Jogok, AllowedWarehousesOfTheRun)
{
    // Főraktár (1, default), Zebra (2), Alma (3), Régi (4, deleted below).
    sql(QStringLiteral("insert into raktar (megnevezes) values ('Zebra'),('Alma'),('Régi')"));
    bejelentkezes(m_kovacs);
    // An empty result stands for no restriction, not for an empty selection.
    EXPECT_EQ(RaktarJogokBetoltese(), QString());   // no allow row: every warehouse

    for (const QString &sor : {QStringLiteral("ROGZITESMEHET_RAKTARID|2"), QStringLiteral("ROGZITESMEHET_RAKTARID|3"),
                               QStringLiteral("ROGZITESMEHET_RAKTARID|1"), QStringLiteral("ROGZITESMEHET_RAKTARID|x);drop table raktar;--")})
        jogRogzites(m_cegId, m_kovacs, sor);
    // Rows for 2, 3 and 1 come back as "1,3,2": the default Főraktár, then Alma before Zebra. The
    // text after the bar must be a number, which keeps the row with SQL in it out of the list.
    EXPECT_EQ(RaktarJogokBetoltese(), QStringLiteral("1,3,2"));   // the default first, then by name; junk is dropped

    // The administrator is never limited (recognised by his full name).
    bejelentkezes(1);
    jogRogzites(m_cegId, 1, QStringLiteral("ROGZITESMEHET_RAKTARID|2"));
    EXPECT_EQ(RaktarJogokBetoltese(), QString());

    // Only deleted warehouses allowed: no warehouse, not every warehouse.
    const int nagy = felhasznaloRogzites(QStringLiteral("nagy"), QStringLiteral("Nagy Éva"));
    jogRogzites(m_cegId, nagy, QStringLiteral("ROGZITESMEHET_RAKTARID|4"));
    sql(QStringLiteral("delete from raktar where id=4"));
    bejelentkezes(nagy);
    // Dropping the deleted warehouse leaves nothing, and an empty list would open every warehouse
    // to this user. The special value prevents that, and RaktarJogosult refuses warehouse 1 with
    // it.
    EXPECT_EQ(RaktarJogokBetoltese(), NincsRaktarJog);
    Futas.EngedelyezettRaktarak = RaktarJogokBetoltese();
    EXPECT_FALSE(RaktarJogosult(1));
}

// A saved document is refused as soon as one of its lines lies in a warehouse outside the list.
// Receipt 10 has lines in warehouses 1 and 2, issue 11 only in 1; with "1" allowed, the issue
// passes and the receipt does not.
TEST_F(Jogok, SavedDocumentOutsideTheAllowedWarehouses)
{
    sql(QStringLiteral("insert into raktar (megnevezes) values ('Második')"));
    sql(QStringLiteral("insert into biztetel (fejtipus,fejid,raktarid,termekid,termeknev,mee,mennyiseg,afakod,keszletvaltozas,datum) values "
                       "('+',10,1,1,'Csavar','db',1,1,1,now()),('+',10,2,1,'Csavar','db',1,1,1,now()),('Z',11,1,1,'Csavar','db',1,1,-1,now())"));
    Futas.EngedelyezettRaktarak = QString();
    EXPECT_TRUE(BizonylatRaktarJogEllenorzes(QStringLiteral("ID"), QStringLiteral("BIZTETEL"), QStringLiteral("+"), 10));
    Futas.EngedelyezettRaktarak = QStringLiteral("1");
    EXPECT_TRUE(BizonylatRaktarJogEllenorzes(QStringLiteral("ID"), QStringLiteral("BIZTETEL"), QStringLiteral("Z"), 11));
    EXPECT_TRUE(m_messages->texts().isEmpty());
    EXPECT_FALSE(BizonylatRaktarJogEllenorzes(QStringLiteral("ID"), QStringLiteral("BIZTETEL"), QStringLiteral("+"), 10));
    EXPECT_EQ(m_messages->texts(), QStringList{RaktarNincs});
}

TEST(JogosultsagKodokTabla, EightyNineDistinctCodes)
{
    // The set drops duplicates, so equal sizes prove that no code occurs twice. The editor tests
    // rely on the same number, one check box for each code.
    QSet<QString> kodok;
    for (const Jogosultsag &d : Jog::Mind())
        kodok.insert(d.kod);
    EXPECT_EQ(Jog::Mind().size(), 89);
    EXPECT_EQ(kodok.size(), 89);
}

// Opens the real editor on top of three warehouses: Főraktár has id 1, Bolt 2 and Alma 3. The list
// shows them by name, so the order on screen differs from the order of the ids in the stored rows.
class JogosultsagSzerkeszto : public Jogok {
protected:
    void SetUp() override
    {
        Jogok::SetUp();
        sql(QStringLiteral("insert into raktar (megnevezes) values ('Bolt'),('Alma')"));   // 2 and 3
    }

    // Opens the editor for Kovács and runs steps in it.
    void szerkesztes(const std::function<void(TJogosultsagokForm *)> &steps)
    {
        // The steps must be registered before exec(), which blocks in its own event loop until the
        // dialog closes; they run inside that loop.
        HaMegnyilik([steps](QDialog *dialog) { steps(qobject_cast<TJogosultsagokForm *>(dialog)); });
        TJogosultsagokForm form;
        // The user and the label are set before the dialog is shown, since its title and the
        // loaded rights depend on them.
        form.SzerkesztettFelhasznaloID = m_kovacs;
        form.FelhasznaloFelirat = QStringLiteral("Kovács Béla");
        form.exec();
    }

    static void raktarPipa(TJogosultsagokForm *form, const QString &nev, bool pipa)
    {
        // The name must match exactly one item. ASSERT_EQ leaves only this helper when it fails,
        // so the calling steps would go on.
        const QList<QListWidgetItem *> items = form->RaktarCLB->findItems(nev, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.first()->setCheckState(pipa ? Qt::Checked : Qt::Unchecked);
    }

    static QStringList pipaltRaktarak(TJogosultsagokForm *form)
    {
        // Collects the ticked names in the order of the list, so a comparison checks the sorting
        // as well as the ticks.
        QStringList nevek;
        for (int i = 0; i < form->RaktarCLB->count(); ++i)
            if (form->RaktarCLB->item(i)->checkState() == Qt::Checked)
                nevek << form->RaktarCLB->item(i)->text();
        return nevek;
    }
};

TEST_F(JogosultsagSzerkeszto, SavesTheUntickedBoxesAndTheTickedWarehouses)
{
    // A row for which the editor has no box. Saving rewrites the user's rows in this company from
    // the boxes, so this one is gone afterwards.
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("NINCS_ILYEN_DOBOZ"));
    szerkesztes([this](TJogosultsagokForm *form) {
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Jogosultságok (Kovács Béla)"));
        EXPECT_EQ(form->KivalasztottCegID, m_cegId);
        EXPECT_EQ(form->findChildren<QCheckBox *>().size(), 89);
        // Active warehouses by name: Alma, Bolt, Főraktár; all ticked while no allow row exists.
        EXPECT_EQ(pipaltRaktarak(form), (QStringList{QStringLiteral("Alma"), QStringLiteral("Bolt"), QStringLiteral("Főraktár")}));
        // Loading sets the boxes too, but must not count as a change; only the clicks below may
        // set the flag.
        EXPECT_FALSE(form->Valtozott);
        form->Doboz(QStringLiteral("TERMEK_UJ"))->setChecked(false);
        form->Doboz(QStringLiteral("CEG_BELEPES"))->setChecked(false);
        EXPECT_TRUE(form->Valtozott);
        // Unticking Bolt, id 2, turns "all warehouses" into explicit allow rows for the other two,
        // ids 1 and 3. Boxes work the other way round: an unticked one writes a row.
        raktarPipa(form, QStringLiteral("Bolt"), false);
        form->OKBtn->click();
    });
    EXPECT_EQ(jogok(m_cegId, m_kovacs), (QStringList{QStringLiteral("CEG_BELEPES"), QStringLiteral("ROGZITESMEHET_RAKTARID|1"),
                                                     QStringLiteral("ROGZITESMEHET_RAKTARID|3"), QStringLiteral("TERMEK_UJ")}));

    // Loaded again; every warehouse ticked writes no allow row.
    szerkesztes([](TJogosultsagokForm *form) {
        EXPECT_FALSE(form->Doboz(QStringLiteral("TERMEK_UJ"))->isChecked());
        EXPECT_TRUE(form->Doboz(QStringLiteral("TERMEK_MODOSIT"))->isChecked());
        EXPECT_EQ(pipaltRaktarak(form), (QStringList{QStringLiteral("Alma"), QStringLiteral("Főraktár")}));
        // Ticks every box and every warehouse. Neither kind then needs a row, so the user's list
        // in the database ends up empty.
        form->TeljesJogBtn->click();
        form->OKBtn->click();
    });
    EXPECT_TRUE(jogok(m_cegId, m_kovacs).isEmpty());
}

TEST_F(JogosultsagSzerkeszto, RefusesToSaveWithoutAWarehouse)
{
    szerkesztes([this](TJogosultsagokForm *form) {
        // Starting from the first page makes the jump to page 2, where the warehouses are, visible
        // as an effect of the refused save.
        form->PageControl1->setCurrentIndex(0);
        form->Doboz(QStringLiteral("PARTNER_UJ"))->setChecked(false);
        // All warehouses are ticked when no allow row exists, so inverting once leaves none.
        form->Inverz1->click();   // every warehouse unticked
        form->OKBtn->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->PageControl1->currentIndex(), 2);
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Legalább 1 engedélyezett raktárt válasszon ki!")});
    });
    // The refusal stops the whole save: the unticked PARTNER_UJ is not stored either.
    EXPECT_TRUE(jogok(m_cegId, m_kovacs).isEmpty());
}

TEST_F(JogosultsagSzerkeszto, TakesOverAnotherUsersRightsWithoutWriting)
{
    // Each company has its own warehouses and its own ids. The rows with ids 2 and 1 below
    // therefore mean Bolt in the shown company and Főraktár in the other one.
    const int masik = masodikCeg(QStringLiteral("Másik Bt"));
    const int nagy = felhasznaloRogzites(QStringLiteral("nagy"), QStringLiteral("Nagy Éva"));
    jogRogzites(m_cegId, nagy, QStringLiteral("PARTNER_TOROL"));
    jogRogzites(m_cegId, nagy, QStringLiteral("ROGZITESMEHET_RAKTARID|2"));
    jogRogzites(masik, nagy, QStringLiteral("LELTAR_UJ"));
    jogRogzites(masik, nagy, QStringLiteral("ROGZITESMEHET_RAKTARID|1"));
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("TERMEK_TOROL"));

    szerkesztes([&](TJogosultsagokForm *form) {
        EXPECT_TRUE(form->GBAtvet->isVisible());
        EXPECT_EQ(form->ForrasFelhasznaloCombo->currentIndex(), -1);
        // The user is asked for first and the company second, each with its own message, and
        // nothing is taken over until both are chosen.
        form->ForrasBtn->click();
        EXPECT_EQ(m_messages->texts().last(),
                  QStringLiteral("Kérem, adja meg annak a felhasználónak a nevét, akinek a jogosultságait át szeretné venni!"));
        form->ForrasFelhasznaloCombo->setCurrentIndex(form->ForrasFelhasznaloCombo->findText(QStringLiteral("Nagy Éva")));
        form->ForrasBtn->click();
        EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Kérem, válassza ki azt a céget, melyből a jogosultságokat át szeretné venni!"));

        // From the shown company: its boxes and its warehouse ticks.
        form->ForrasCegCombo->setCurrentIndex(form->ForrasCegCombo->findData(m_cegId));
        form->ForrasBtn->click();
        EXPECT_FALSE(form->Doboz(QStringLiteral("PARTNER_TOROL"))->isChecked());
        // Kovács's own denial of TERMEK_TOROL disappears, which shows that a take-over replaces
        // the boxes instead of adding to them.
        EXPECT_TRUE(form->Doboz(QStringLiteral("TERMEK_TOROL"))->isChecked());
        EXPECT_EQ(pipaltRaktarak(form), QStringList{QStringLiteral("Bolt")});
        EXPECT_TRUE(form->Valtozott);

        // From another company: its boxes, and every warehouse of the shown company.
        form->ForrasCegCombo->setCurrentIndex(form->ForrasCegCombo->findData(masik));
        form->ForrasBtn->click();
        EXPECT_FALSE(form->Doboz(QStringLiteral("LELTAR_UJ"))->isChecked());
        EXPECT_TRUE(form->Doboz(QStringLiteral("PARTNER_TOROL"))->isChecked());
        // The warehouse row of the other company is not carried over, because its id would name a
        // different warehouse here. All three are ticked instead.
        EXPECT_EQ(pipaltRaktarak(form).size(), 3);
        EXPECT_EQ(jogok(m_cegId, m_kovacs), QStringList{QStringLiteral("TERMEK_TOROL")});   // nothing written yet

        // Switching company asks about the unsaved take-over; Yes saves it into the shown company.
        m_messages->answer(QMessageBox::Yes);
        form->CegCombo->setCurrentIndex(form->CegCombo->findData(masik));
        EXPECT_EQ(form->KivalasztottCegID, masik);
        EXPECT_EQ(m_messages->entries().last().caption, QStringLiteral("Figyelem, az adatok megváltoztak!"));
        // The other company's warehouse list comes from its own database: only its Főraktár.
        EXPECT_EQ(pipaltRaktarak(form), QStringList{QStringLiteral("Főraktár")});
    });
    // The save replaced TERMEK_TOROL with the LELTAR_UJ taken over last. With all three warehouses
    // ticked, no allow row was written.
    EXPECT_EQ(jogok(m_cegId, m_kovacs), QStringList{QStringLiteral("LELTAR_UJ")});
}

// Esc and the title bar's close button on the save question of a company switch stay on the shown
// company with the boxes as set: the switch is abandoned, and OK then saves them there.
TEST_F(JogosultsagSzerkeszto, LeavingTheSaveQuestionKeepsTheCompanyAndItsBoxes)
{
    const int masik = masodikCeg(QStringLiteral("Másik Bt"));
    szerkesztes([&](TJogosultsagokForm *form) {
        // One unsaved change is enough to bring up the question on a switch. It has to survive the
        // first way of leaving, or the second pass would get no question.
        form->Doboz(QStringLiteral("TERMEK_UJ"))->setChecked(false);
        for (const Elhagyas mod : {Elhagyas::Esc, Elhagyas::Bezaras}) {
            SCOPED_TRACE(mod == Elhagyas::Esc ? "Esc" : "close button");
            QString kerdes;
            {
                // Real message boxes are used only within this block, since Esc and the close
                // button need an actual window to act on. The leaving step is registered before
                // the switch that opens the question, and kerdes receives its text.
                const RealMessages valodi;
                HaMegnyilikElhagyas(mod, &kerdes);
                form->CegCombo->setCurrentIndex(form->CegCombo->findData(masik));
                EXPECT_FALSE(NemNyiltMeg());
            }
            EXPECT_EQ(kerdes, QStringLiteral("Szeretné elmenteni az eddig megadott beállításokat?"));
            // Both the company the form works on and the one the combo shows must be the old one;
            // if they differed, OK would save under a company other than the one displayed.
            EXPECT_EQ(form->KivalasztottCegID, m_cegId);
            EXPECT_EQ(form->CegCombo->currentData().toInt(), m_cegId);
            EXPECT_FALSE(form->Doboz(QStringLiteral("TERMEK_UJ"))->isChecked());
            EXPECT_TRUE(form->Valtozott);
        }
        EXPECT_TRUE(jogok(m_cegId, m_kovacs).isEmpty());
        form->OKBtn->click();
    });
    EXPECT_EQ(jogok(m_cegId, m_kovacs), QStringList{QStringLiteral("TERMEK_UJ")});
}

TEST_F(JogosultsagSzerkeszto, UnreachableWarehouseListOfAnotherCompany)
{
    // Only the registration of the company exists; its database cannot be reached. Nothing has
    // been changed yet, so the switch raises no save question and the two recorded messages are
    // both about the connection.
    const int masik = cegRogzites(QStringLiteral("Elveszett Bt"), QStringLiteral("kv_dulvemo_nincsilyen"));
    szerkesztes([&](TJogosultsagokForm *form) {
        form->CegCombo->setCurrentIndex(form->CegCombo->findData(masik));
        EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Nem sikerült a kapcsolódás az adatbázishoz (kv_dulvemo_nincsilyen)!"),
                                                    QStringLiteral("Kapcsolathiba miatt a raktárra vonatkozó beállítás betöltése nem sikerült!")}));
        // A list that could not be loaded stays empty, and the rule of at least one warehouse then
        // stops OK from saving for this company.
        EXPECT_EQ(form->RaktarCLB->count(), 0);
        form->OKBtn->click();
        EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Legalább 1 engedélyezett raktárt válasszon ki!"));
    });
}

// The rights editor as its user reaches it: the accounts' list of the main window's header link,
// Kovács chosen, Alt+J.
class JogokEnterrel : public Jogok {
protected:
    void jogokAltJ(const std::function<void(TJogosultsagokForm *)> &steps)
    {
        // Two dialogs are nested here. The handler for the list is registered before the click on
        // the header link, and the handler for the editor inside it, before the key press; each of
        // them runs while its dialog is open.
        HaMegnyilik([&](QDialog *lista) {
            auto *felhasznalok = qobject_cast<TFelhasznalokForm *>(lista);
            ASSERT_TRUE(felhasznalok);
            ASSERT_TRUE(felhasznalok->Lista->pozicionalas(m_kovacs));
            // Keys should go to a window that is already active, hence the wait here and again in
            // the editor before the steps start.
            ASSERT_TRUE(QTest::qWaitFor([felhasznalok] { return QApplication::activeWindow() == felhasznalok; }));
            bool megnyilt = false;
            HaMegnyilik([&](QDialog *d) {
                megnyilt = true;
                auto *jogok = qobject_cast<TJogosultsagokForm *>(d);
                ASSERT_TRUE(jogok);
                ASSERT_TRUE(QTest::qWaitFor([jogok] { return QApplication::activeWindow() == jogok; }));
                steps(jogok);
            });
            // The button's key presses it after a moment, as the button shows pressed.
            QTest::keyClick(felhasznalok->wwDBGrid1, Qt::Key_J, Qt::AltModifier);
            // The editor opens only after the button's delay, so the test keeps events running
            // until the flag is set. megnyilt lives in this handler and outlasts the wait that
            // uses it.
            EXPECT_TRUE(QTest::qWaitFor([&megnyilt] { return megnyilt; }));
            EXPECT_FALSE(NemNyiltMeg());
            // Closes the list of accounts, which lets the click on the header link below return.
            felhasznalok->reject();
        });
        m_mainForm->LabelUserKarbClick();
        EXPECT_FALSE(NemNyiltMeg());
    }

    // Every page by Enter as by Tab, from the company to the OK button: only the 89 boxes, the
    // lists and the warehouses, each in view; never the page's scroll area nor a button that ticks
    // boxes ("Átvét", "Mind kijelöl", "Inverz", "Teljes jog").
    void lancok()
    {
        jogokAltJ([](TJogosultsagokForm *jogok) {
            // Compares the Enter path with the Tab path page by page, up to the OK button. Cancel
            // then closes the editor without a save, and the empty message list afterwards shows
            // that no question came up.
            EnterMintTabLaponkent(jogok, jogok->OKBtn);
            jogok->MegseBtn->click();
        });
        EXPECT_EQ(m_messages->texts(), QStringList());
    }

    // Enter eight times from the company, Space, F10: the box the focus reached shows, and the one
    // right the user unticked is the one stored.
    void nyolcEnterSzokoz()
    {
        QString kod;
        jogokAltJ([&kod](TJogosultsagokForm *) {
            // The focused widget is looked up anew for each key, because every Enter moves the
            // focus on.
            for (int i = 0; i < 8; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The cast gives null if the eighth Enter did not land on a check box; the failure
            // then names the widget that was reached.
            auto *doboz = qobject_cast<QCheckBox *>(QApplication::focusWidget());
            ASSERT_TRUE(doboz) << VezerloNeve(QApplication::focusWidget()).toStdString();
            EXPECT_TRUE(Latszik(doboz)) << doboz->objectName().toStdString();
            // The object name of a box is the code of its right, which is why it can be compared
            // with the stored row below.
            kod = doboz->objectName();
            QTest::keyClick(doboz, Qt::Key_Space);
            EXPECT_FALSE(doboz->isChecked());
            // F10 saves and closes in one step. Kovács starts without rows, so the box was ticked
            // before Space and its code is the only row afterwards.
            QTest::keyClick(doboz, Qt::Key_F10);
        });
        // This name depends on the tab order: a control added or moved among the first ones
        // changes which box eight Enters reach.
        EXPECT_EQ(kod, QStringLiteral("BORITEK_CIMZESE"));
        EXPECT_EQ(jogok(m_cegId, m_kovacs), QStringList{kod});
    }
};

TEST_F(JogokEnterrel, EveryPageWalkedByEnterAsByTab)
{
    lancok();
}

// Google Test skips names starting with DISABLED_ in a normal run. This test and the other one so
// named repeat the walks above on a real screen.
TEST_F(JogokEnterrel, DISABLED_EveryPageWalkedByEnterAsByTabOnARealScreen)
{
    lancok();
}

TEST_F(JogokEnterrel, EightEntersAndASpaceUntickTheBoxInView)
{
    nyolcEnterSzokoz();
}

TEST_F(JogokEnterrel, DISABLED_EightEntersAndASpaceUntickTheBoxInViewOnARealScreen)
{
    nyolcEnterSzokoz();
}

// The rights editor on the two smallest screens the program is made for, where its pages scroll.
TEST(JogokEnterrelKepernyon, AtTheSmallScreens)
{
    // The pattern selects the tests by their DISABLED_ prefix, so a renamed one would silently
    // drop out of the small-screen run.
    KisKepernyokon(QStringLiteral("JogokEnterrel.DISABLED_*"));
}
