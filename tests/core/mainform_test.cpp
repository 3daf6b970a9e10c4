/*
 * Drives the main window end to end: entering and switching companies, rights checks on commands,
 * the exit questions, and recovery from a lost database connection. The tests share the global
 * Futas, the stored settings and m_messages, which collects the message boxes and gives out
 * answers queued beforehand. Queue an answer, or register a dialog handler with HaMegnyilik,
 * before the call that opens the box or dialog. Errors meant for the application's own handler are
 * raised from zero-delay timers, and a following QTest::qWait lets the event loop deliver them.
 */
#include "core/beallitaskulcsok.h"
#include "app/bejelentkezes.h"
#include "app/cegek.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/widgets/linkcimke.h"
#include "core/widgets/nagygomb.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "core/filters/termekszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

// Entering the company is left to each test, so that settings, rights and warehouses can be
// written first. A test that needs the loaded company values calls belepes() before it checks
// them.
class FoAblak : public CegTeszt {
protected:
    void SetUp() override
    {
        CegTeszt::SetUp();
        // The id is kept because the log-in, the rights and the password update all refer to this
        // user by id, not by name.
        m_kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    }

    // Enters the company in use as start-up does for the logged-in user.
    bool belepes()
    {
        // The label has to follow the user now logged in before the entry runs, so a test that
        // changes the user calls belepes() again, or sets the label by hand as the exit test does.
        m_mainForm->LabelCegKarb->setVisible(m_mainForm->RendszergazdaBelepve());
        return m_mainForm->Cegbelepes();
    }

    // The name comes from the parameters of the main connection, not from a query, so it tells
    // which company database the program has been pointed at.
    QString mainAdatbazis() const { return db::paramsOf(TDataModule1::MainConnectionNev).database; }

    // What a lost connection shows on the server computer, when the reconnection succeeds.
    QStringList helyreallitasUzenetei() const
    {
        // Tests compare the whole list, so a further message or another order fails them. The data
        // source name is filled in at the time of the call. When the reconnection fails, the first
        // text is followed by a different one and only two messages appear.
        return {QStringLiteral("FIGYELEM! Megszakadt a hálózati kapcsolat a kiszolgálóval (%1)!\r\n\r\nLeggyakoribb okok:\r\n"
                               "- a számítógép készenléti állapotból indult el\r\n"
                               "- egy hálózati kapcsolat le lett tiltva vagy megszakadt\r\n"
                               "- megváltoztak a hálózati kapcsolatra vonatkozó beállítások\r\n\r\n"
                               "A program most megkísérli a kapcsolat helyreállítását!")
                    .arg(Futas.Adatforras),
                QStringLiteral("A hálózati kapcsolat helyreállítása sikeresen befejeződött!"),
                QStringLiteral("A munka folytatásához kérem, feltétlen zárja be a program minden ablakát és lépjen vissza a "
                               "program főképernyőjére!")};
    }

    int m_kovacs = 0;
};

TEST_F(FoAblak, CompanyEntryShowsTheCompanyAndItsValues)
{
    // Settings are written before the entry because the entry loads them into Futas: the stored
    // "3" arrives as MennyisegTizedes 3, while the unit price decimals, not written here, are
    // expected as 0.
    BeallitasIras(QStringLiteral("Mennyiség tizedes"), QStringLiteral("3"));
    // Three spaces count as no address, so the warning must still show.
    BeallitasIras(QStringLiteral("CEG_CIM"), QStringLiteral("   "));
    ASSERT_TRUE(belepes());
    // The tooltip is compared because it holds the full name. The label's own text may be cut to
    // the width of the header.
    EXPECT_EQ(m_mainForm->FeliratCegnev->toolTip(), QStringLiteral("Teszt Kft"));
    EXPECT_FALSE(m_mainForm->FigyelemShape->isHidden());   // no company address yet
    EXPECT_EQ(Futas.MennyisegTizedes, 3);
    EXPECT_EQ(Futas.EgysegarTizedes, 0);
    EXPECT_FALSE(m_mainForm->LabelUserKarb->isHidden());
    EXPECT_TRUE(m_mainForm->LabelJelszoMod->isHidden());
    EXPECT_TRUE(m_mainForm->RaktarankentiKeszletMenu->isVisible() == false);
    EXPECT_EQ(mainAdatbazis(), m_database);

    // Another user: his name in the caption, the password link unless he is denied it.
    BeallitasIras(QStringLiteral("CEG_CIM"), QStringLiteral("Fő utca 1."));
    sql(QStringLiteral("insert into raktar (megnevezes,torolt) values ('Régi','T')"));   // a hidden second warehouse counts
    bejelentkezes(m_kovacs);
    // The part after the bar is the list of warehouses the user may handle: "|1" here ends up as
    // "1" in Futas.EngedelyezettRaktarak after the entry.
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("ROGZITESMEHET_RAKTARID|1"));
    ASSERT_TRUE(belepes());
    EXPECT_EQ(m_mainForm->FeliratCegnev->toolTip(), QStringLiteral("Teszt Kft (Kovács Béla)"));
    EXPECT_TRUE(m_mainForm->FigyelemShape->isHidden());
    EXPECT_TRUE(m_mainForm->LabelUserKarb->isHidden());
    EXPECT_FALSE(m_mainForm->LabelJelszoMod->isHidden());
    EXPECT_TRUE(m_mainForm->RaktarankentiKeszletMenu->isVisible());
    EXPECT_EQ(Futas.EngedelyezettRaktarak, QStringLiteral("1"));
    // This row is recorded under company 0 instead of m_cegId, and the entry into the company
    // still obeys it: the password link disappears.
    jogRogzites(0, m_kovacs, QStringLiteral("JELSZO_MODOSITAS"));
    ASSERT_TRUE(belepes());
    EXPECT_TRUE(m_mainForm->LabelJelszoMod->isHidden());

    // No company has the id 999, so the entry returns false. The comparison with a list of one
    // message also proves that the three entries above showed none.
    Futas.AktCegID = 999;
    EXPECT_FALSE(m_mainForm->Cegbelepes());
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A céges adatbázis nem található!")});
}

// The settings button takes away the warning of a missing company address before the dialog shows.
TEST_F(FoAblak, SettingsButtonHidesTheAddressWarning)
{
    BeallitasIras(QStringLiteral("CEG_CIM"), QString());
    ASSERT_TRUE(belepes());
    ASSERT_FALSE(m_mainForm->FigyelemShape->isHidden());
    // The state is read inside the handler, while the dialog is open. A check after the click
    // alone could not tell whether the warning went before or after the dialog.
    bool rejtettMegnyitaskor = false;
    HaMegnyilik([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Beállítások"));
        rejtettMegnyitaskor = m_mainForm->FigyelemShape->isHidden();
    });
    m_mainForm->BeallBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_TRUE(rejtettMegnyitaskor);
    EXPECT_TRUE(m_mainForm->FigyelemShape->isHidden());
}

// The shortened text is worked out from the tooltip, which stays whole. The name is 78 characters
// taken three times, 234 in all, far too long for a window 830 pixels wide, so it must end in
// three dots. A short name must come back unchanged.
TEST_F(FoAblak, LongCompanyNameIsShortenedToFitTheHeader)
{
    m_mainForm->resize(830, 720);
    m_mainForm->show();
    // The label gets its real width only once the shown window has been laid out, and the
    // shortening depends on that width.
    QTest::qWait(20);
    const QString hosszu = QString(QStringLiteral("Nagyon hosszú nevű kereskedelmi és szolgáltató korlátolt felelősségű társaság ")).repeated(3);
    m_mainForm->FeliratCegnev->setToolTip(hosszu);
    m_mainForm->FeliratCegnevKiirasFrissites();
    const QString kiirt = m_mainForm->FeliratCegnev->text();
    EXPECT_TRUE(kiirt.endsWith(QStringLiteral("...")));
    // Without its last three characters, the dots, the text must be a beginning of the full name:
    // it is cut at the end, not in the middle.
    EXPECT_TRUE(hosszu.startsWith(kiirt.chopped(3)));
    EXPECT_LT(kiirt.size(), hosszu.size());
    EXPECT_EQ(m_mainForm->FeliratCegnev->toolTip(), hosszu);

    m_mainForm->FeliratCegnev->setToolTip(QStringLiteral("Teszt Kft"));
    m_mainForm->FeliratCegnevKiirasFrissites();
    EXPECT_EQ(m_mainForm->FeliratCegnev->text(), QStringLiteral("Teszt Kft"));
    m_mainForm->hide();
}

TEST_F(FoAblak, CompanySwitchEntersTheChosenCompany)
{
    const int masik = masodikCeg(QStringLiteral("Második Kft"));
    ASSERT_TRUE(belepes());
    // The handler answers one opening of the log-in dialog, so it is registered again before each
    // switch. If the name is not in the list, value(0) gives a null item and nothing is selected.
    const auto valasztas = [](const QString &nev) {
        HaMegnyilik([nev](QDialog *dialog) {
            auto *form = qobject_cast<TBejelentkezesForm *>(dialog);
            form->CegekLista->setCurrentItem(form->CegekLista->findItems(nev, Qt::MatchExactly).value(0));
            form->OKBtn->click();
        });
    };
    valasztas(QStringLiteral("Második Kft"));
    m_mainForm->LabelCegValasztasClick();
    EXPECT_EQ(Futas.AktCegID, masik);
    EXPECT_EQ(mainAdatbazis(), m_tovabbiAdatbazisok.constFirst());
    EXPECT_EQ(m_mainForm->FeliratCegnev->toolTip(), QStringLiteral("Második Kft"));
    EXPECT_TRUE(m_mainForm->isEnabled());

    // The company in use again: nothing is entered anew.
    db::close(TDataModule1::MainConnectionNev);
    valasztas(QStringLiteral("Második Kft"));
    m_mainForm->LabelCegValasztasClick();
    EXPECT_FALSE(db::isOpen(TDataModule1::MainConnectionNev));
    EXPECT_FALSE(m_mainForm->ProgramLeallitva());
}

// A row in jogosultsagok takes a right away rather than granting it: the commands are refused
// while rows exist and run once the rows are deleted. The counter bound in place of the real
// command shows whether a trigger got past the checks.
TEST_F(FoAblak, CommandsTestTheirRightsInOrderBeforeAnything)
{
    EXPECT_TRUE(m_mainForm->LeltarakAct->isEnabled());
    // The stocktake sheet is printed from the product register, which can be opened.
    EXPECT_TRUE(m_mainForm->LeltarivAct->isEnabled());

    int futott = 0;
    m_mainForm->ParancsBekotes(m_mainForm->UjBevetelezesAct, [&futott] { ++futott; });
    EXPECT_TRUE(m_mainForm->UjBevetelezesAct->isEnabled());
    bejelentkezes(m_kovacs);
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("BESZERZESIAR_MEGTEKINT"));
    m_mainForm->UjBevetelezesAct->trigger();
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("BEVETBIZONYLAT_UJ"));
    // Now both rights are denied, yet this trigger adds just one message, which makes two for the
    // two triggers. Showing one message per denied right would give three.
    m_mainForm->UjBevetelezesAct->trigger();
    EXPECT_EQ(futott, 0);
    // Each refusal is one message: the first denied right ends the command.
    EXPECT_EQ(m_messages->texts(), QStringList(2, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")));
    db::exec(systemDb(), QStringLiteral("delete from jogosultsagok"));
    m_mainForm->UjBevetelezesAct->trigger();
    EXPECT_EQ(futott, 1);

    // The transfers refuse a user of one warehouse before any right is tested.
    m_messages->clear();
    m_mainForm->ParancsBekotes(m_mainForm->AtadasokAct, [&futott] { ++futott; });
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("ATADAS_BELEP"));
    // With "2" alone the warehouse message comes although ATADAS_BELEP is denied too, which proves
    // the order. With "1,2" the warehouse check passes and the denied right is reached.
    Futas.EngedelyezettRaktarak = QStringLiteral("2");
    m_mainForm->AtadasokAct->trigger();
    Futas.EngedelyezettRaktarak = QStringLiteral("1,2");
    m_mainForm->AtadasokAct->trigger();
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!"),
                                                QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")}));
    // Still 1 from the receipt command above: neither transfer ran.
    EXPECT_EQ(futott, 1);

    // The product register opener tests its right first.
    m_messages->clear();
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("TERMEKNYILV_BELEP"));
    m_mainForm->TermeknyilvantartasMegnyitasa(QString(), TTermekIDLista());
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
}

// The stocktake command has no window of its own: it asks, and on Yes triggers the product
// register command. A counter bound to that command stands for the register window.
TEST_F(FoAblak, StocktakeSheetLeadsToTheProductRegister)
{
    int termekek = 0;
    m_mainForm->ParancsBekotes(m_mainForm->TermekekAct, [&termekek] { ++termekek; });
    EXPECT_TRUE(m_mainForm->TermekekBtn->isEnabled());
    EXPECT_TRUE(m_mainForm->LeltarivAct->isEnabled());
    // Answers are used in the order they were queued, so the first trigger gets No and the second
    // Yes. A count of 1 therefore means that No opened nothing.
    m_messages->answer(QMessageBox::No);
    m_messages->answer(QMessageBox::Yes);
    m_mainForm->LeltarivAct->trigger();
    m_mainForm->LeltarivAct->trigger();
    EXPECT_EQ(termekek, 1);
    EXPECT_EQ(m_messages->entries().constFirst().caption, QStringLiteral("Kérdés"));
    EXPECT_EQ(m_messages->texts().constFirst(), QStringLiteral("A leltárív a Terméknyilvántartás ablak Nyomtatás funkcióját használva "
                                                               "nyomtatható ki!\r\n\r\nSzeretné megnyitni a Terméknyilvántartás ablakot?"));
}

// A warehouse marked as deleted with 'T' does not count here, unlike at the company entry, where
// such a second warehouse is enough to show the stock by warehouse menu. The inserted 'Bolt' is
// active and makes two.
TEST_F(FoAblak, TransferNeedsTwoActiveWarehouses)
{
    sql(QStringLiteral("insert into raktar (megnevezes,torolt) values ('Régi','T')"));
    m_mainForm->AtadasBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A raktárak közötti átadás funkció csak több raktár esetén érhető el!")});
    EXPECT_FALSE(m_mainForm->AtadasMenu->isVisible());
    sql(QStringLiteral("insert into raktar (megnevezes) values ('Bolt')"));
    m_mainForm->AtadasBtn->click();
    EXPECT_TRUE(m_mainForm->AtadasMenu->isVisible());
    m_mainForm->AtadasMenu->close();
}

// The steps build on each other: the user, the date of the last backup and the reminder days carry
// over from one to the next. A reminder without a question does not hold back the exit, so
// FormCloseQuery still returns true after it.
TEST_F(FoAblak, ExitAsksAndRemindsOfTheBackup)
{
    // No: the program goes on.
    m_messages->answer(QMessageBox::No);
    EXPECT_FALSE(m_mainForm->FormCloseQuery());
    EXPECT_EQ(m_messages->entries().constFirst().caption, QStringLiteral("Kilépés"));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy ki szeretne lépni a programból?")});
    // Value "0" turns off the exit question, so every message after this belongs to the reminder
    // and no answer has to be queued for the question.
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Program kilépéskor üzenet"), QStringLiteral("0"));
    // The reminder alone: no automatic backup sets the stamp at these exits.
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Automatamentés programból"), QStringLiteral("0"));

    const QString visszaallithato = QStringLiteral("A mentésállomány alapján a jelenlegi állapot a későbbiekben bármikor visszaállítható!");
    // A user other than the administrator, a company never backed up: reminded without a date.
    bejelentkezes(m_kovacs);
    // belepes() is not called in this test, so the label that goes with the administrator is
    // hidden by hand after the change of user.
    m_mainForm->LabelCegKarb->hide();
    m_messages->clear();
    EXPECT_TRUE(m_mainForm->FormCloseQuery());
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Értesítse a Rendszergazdát, hogy készítsen biztonsági mentést a program "
                                                              "adatairól!\r\n")
                                               + visszaallithato});

    // Backed up yesterday: no reminder within 7 days; with 1 day it reminds, with the date.
    db::exec(systemDb(), QStringLiteral("update cegek set utolsomentes=now() - interval '1 day' where id=?"), {m_cegId});
    m_messages->clear();
    EXPECT_TRUE(m_mainForm->FormCloseQuery());
    EXPECT_TRUE(m_messages->texts().isEmpty());
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Mentés figyelmeztetés nap"), QStringLiteral("1"));
    // The backup is one day old and the limit is now 1, so the limit itself already reminds. The
    // same backup was quiet with 7 days.
    EXPECT_TRUE(m_mainForm->FormCloseQuery());
    ASSERT_EQ(m_messages->texts().size(), 1);
    EXPECT_TRUE(m_messages->texts().constFirst().contains(visszaallithato + QStringLiteral("\r\rAz utolsó mentés dátuma: ")));
    // Zero days switches the reminder off: the same backup that reminded with 1 must now give no
    // message.
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Mentés figyelmeztetés nap"), QStringLiteral("0"));
    m_messages->clear();
    EXPECT_TRUE(m_mainForm->FormCloseQuery());
    EXPECT_TRUE(m_messages->texts().isEmpty());

    // The administrator on another computer than the server.
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Mentés figyelmeztetés nap"), QStringLiteral("7"));
    db::exec(systemDb(), QStringLiteral("update cegek set utolsomentes=null"));
    bejelentkezes(1);
    m_mainForm->LabelCegKarb->show();
    // The real server name is put aside because the last steps need it back to count as running on
    // the server computer.
    const QString szerver = Futas.SzerverNev;
    Futas.SzerverNev = QStringLiteral("KISZOLGALO");
    EXPECT_TRUE(m_mainForm->FormCloseQuery());
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("KISZOLGALO nevű kiszolgáló gépre bejelentkezve készítsen biztonsági mentést a "
                                                         "program adatairól!\r\n")
                                              + visszaallithato);

    // On the server computer he may open the company window instead of leaving.
    Futas.SzerverNev = szerver;
    m_messages->answer(QMessageBox::Yes);
    bool cegekMegnyilt = false;
    HaMegnyilik([&cegekMegnyilt](QDialog *dialog) { cegekMegnyilt = qobject_cast<TCegekForm *>(dialog) != nullptr; });
    // Yes opens the company window and cancels the exit, so the result is false. With No, below,
    // the program may close although no backup was made.
    EXPECT_FALSE(m_mainForm->FormCloseQuery());
    EXPECT_TRUE(cegekMegnyilt);
    EXPECT_EQ(m_messages->entries().last().caption, QStringLiteral("Kérdés"));
    m_messages->answer(QMessageBox::No);
    EXPECT_TRUE(m_mainForm->FormCloseQuery());
}

TEST_F(FoAblak, ErrorsNobodyHandledAreShown)
{
    // Through the application object, as any error of an event handler.
    QTimer::singleShot(0, [] { throw std::runtime_error("Váratlan hiba"); });
    // The timer fires only while the event loop runs, so the wait is what raises the error, inside
    // event delivery and outside any try block of the test.
    QTest::qWait(20);
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries().constFirst().caption, QStringLiteral("Hibaüzenet"));
    EXPECT_EQ(m_messages->entries().constFirst().icon, ui::MessageIcon::Critical);
    EXPECT_EQ(m_messages->texts().constFirst(), QStringLiteral("Váratlan hiba"));

    m_messages->clear();
    try {
        db::exec(mainDb(), QStringLiteral("select * from nincsilyen"));
    } catch (const db::SqlError &error) {
        // The handler is called directly here. For a database error it adds the SQL state to the
        // text: 42P01 is PostgreSQL's code for a table that does not exist.
        m_mainForm->ApplicationEvents1Exception(error);
    }
    ASSERT_EQ(m_messages->texts().size(), 1);
    EXPECT_TRUE(m_messages->texts().constFirst().endsWith(QStringLiteral("\rOLE error code: 42P01")));
    EXPECT_TRUE(m_messages->texts().constFirst().contains(QStringLiteral("nincsilyen")));
}

TEST_F(FoAblak, LostConnectionIsRecovered)
{
    ASSERT_TRUE(belepes());
    // Written after the entry, so Futas cannot hold 4 yet. Finding 4 at the end proves that the
    // recovery loaded the company values again.
    BeallitasIras(QStringLiteral("Mennyiség tizedes"), QStringLiteral("4"));
    TestServer::instance().terminateConnections(m_database);
    TestServer::instance().terminateConnections(m_systemDatabase);
    // The program does not notice the cut until it next uses a connection. The statement runs from
    // the event loop so that its error reaches the application's handler instead of the test.
    QTimer::singleShot(0, [] { db::exec(DataModule1->MainConnection(), QStringLiteral("select 1")); });
    QTest::qWait(50);
    EXPECT_EQ(m_messages->texts(), helyreallitasUzenetei());
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select 1")).toInt(), 1);
    // Only the main connection met the error, but the system connection was cut as well, so both
    // must answer again.
    EXPECT_EQ(db::scalar(systemDb(), QStringLiteral("select count(*) from cegek")).toInt(), 1);
    EXPECT_EQ(Futas.MennyisegTizedes, 4);   // the company values were loaded again
    EXPECT_FALSE(m_mainForm->ProgramLeallitva());
}

// A server that dies without a word (killed, power cut) and is started again: the statement that
// meets the dead connection, inside a transaction or not, leads to the reconnection, and the next
// command works again. Nothing of the broken transaction is left.
TEST_F(FoAblak, KilledServerIsReconnected)
{
    ASSERT_TRUE(belepes());
    // The server is started again at once, so it is already up when the program tries to
    // reconnect.
    const auto ujraindulas = [] {
        TestServer::instance().killServer();
        TestServer::instance().startServer();
    };
    const auto raktar = [](const QString &nev) {
        db::exec(DataModule1->MainConnection(), QStringLiteral("insert into raktar (megnevezes) values (?)"), {nev});
    };
    // In the first round the server dies before the insert, in the second between two inserts of
    // one transaction. The timer callbacks capture locals by reference, so the wait in the same
    // round has to run them.
    for (const bool tranzakcioban : {false, true}) {
        SCOPED_TRACE(tranzakcioban ? "inside a transaction" : "outside a transaction");
        m_messages->clear();
        if (tranzakcioban) {
            QTimer::singleShot(0, [&] {
                db::transaction(DataModule1->MainConnection(), [&] {
                    raktar(QStringLiteral("Félkész 1"));
                    ujraindulas();
                    raktar(QStringLiteral("Félkész 2"));
                });
            });
        } else {
            ujraindulas();
            QTimer::singleShot(0, [&] { raktar(QStringLiteral("Félkész 3")); });
        }
        QTest::qWait(50);
        EXPECT_EQ(m_messages->texts(), helyreallitasUzenetei());
        EXPECT_FALSE(m_mainForm->ProgramLeallitva());

        m_messages->clear();
        QTimer::singleShot(0, [&] { raktar(tranzakcioban ? QStringLiteral("Kész bent") : QStringLiteral("Kész kint")); });
        QTest::qWait(20);
        EXPECT_EQ(m_messages->texts().join(QLatin1Char('\n')).toStdString(), "");
        // The rows add up over the rounds: "Kész kint" after the first, "Kész kint,Kész bent"
        // after the second. No 'Félkész' row may appear, so the open transaction is lost as a
        // whole and the failed insert is not repeated after the reconnection.
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select string_agg(megnevezes, ',' order by id) from raktar where megnevezes in "
                                                      "('Félkész 1','Félkész 2','Félkész 3','Kész kint','Kész bent')"))
                      .toString()
                      .toStdString(),
                  tranzakcioban ? "Kész kint,Kész bent" : "Kész kint");
        EXPECT_EQ(db::scalar(systemDb(), QStringLiteral("select count(*) from cegek")).toInt(), 1);
    }
}

TEST_F(FoAblak, FailedReconnectionEndsTheProgram)
{
    ASSERT_TRUE(belepes());
    // The server stays down while the handler runs, so the reconnection has nothing to reach. The
    // program must then mark itself as stopped.
    TestServer::instance().stopServer();
    try {
        db::exec(mainDb(), QStringLiteral("select 1"));
        ADD_FAILURE() << "the server answered";
    } catch (const db::SqlError &error) {
        EXPECT_TRUE(error.connectionLost());
        m_mainForm->ApplicationEvents1Exception(error);
    }
    // Started again before the checks, because a failing ASSERT leaves the test at once and would
    // leave the server down for the tests that follow.
    TestServer::instance().startServer();
    ASSERT_EQ(m_messages->texts().size(), 2);
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A hálózati kapcsolat helyreállítása nem sikerült, a program leáll!"));
    EXPECT_TRUE(m_mainForm->ProgramLeallitva());
}

// A company database whose creation was broken off after the database itself (no citext, no
// tables) is completed at the next entry.
TEST_F(FoAblak, HalfMadeCompanyDatabaseIsCompletedAtEntry)
{
    const QString adatbazis = TestServer::instance().freshDatabase();
    m_tovabbiAdatbazisok << adatbazis;
    // PostgreSQL refuses to drop an extension that other objects depend on, so this works only
    // while no table uses citext.
    sqlAdatbazison(adatbazis, QStringLiteral("drop extension citext"));
    Futas.AktCegID = cegRogzites(QStringLiteral("Félbemaradt Kft"), adatbazis);
    ASSERT_TRUE(belepes()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_messages->entries().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(mainAdatbazis(), adatbazis);
    // Exactly one main warehouse shows that the entry made the tables and filled in the starting
    // data once.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from raktar where megnevezes = 'FŐRAKTÁR'")).toInt(), 1);
}

TEST_F(FoAblak, HintsAndTheBackgroundPicture)
{
    QLabel cimke;
    QString hint = QStringLiteral("Segítség");
    EXPECT_EQ(m_mainForm->DoShowHint(&cimke, hint), 2500);
    EXPECT_EQ(hint, QStringLiteral("Segítség"));

    const QString alap = QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("hatter-kv-uj.jpg"));
    // The default picture has not been written yet, so an empty name has nothing to fall back on
    // and the result is false.
    EXPECT_FALSE(m_mainForm->HatterkepBetoltese(QString()));
    // The two pictures differ in size, 40x30 for the default and 20x10 for the chosen one, so the
    // size alone tells which is loaded.
    QImage kep(40, 30, QImage::Format_RGB32);
    kep.fill(Qt::darkCyan);
    ASSERT_TRUE(kep.save(alap, "JPG"));
    // A picture that does not load falls back to the default one.
    EXPECT_TRUE(m_mainForm->HatterkepBetoltese(QStringLiteral("/nincs/ilyen.jpg")));
    EXPECT_EQ(m_mainForm->ImgHatterkep->pixmap().size(), QSize(40, 30));

    ScriptedFileDialogs fajlok;
    const QString sajat = QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("sajat.bmp"));
    ASSERT_TRUE(QImage(20, 10, QImage::Format_RGB32).save(sajat, "BMP"));
    fajlok.answer(sajat);
    m_mainForm->HatterkepAct->trigger();
    EXPECT_EQ(fajlok.captions(), QStringList{QStringLiteral("Háttérkép választása")});
    // The chosen path must also be stored in the settings, not just shown.
    EXPECT_EQ(RegOlvas(true, Kulcs::Beallitasok, QStringLiteral("Háttérkép"), QString()), sajat);
    EXPECT_EQ(m_mainForm->ImgHatterkep->pixmap().size(), QSize(20, 10));
}

// The check goes by the pointer, not by visibility: the widget is never shown and still counts as
// open. A null pointer gives false without a message, as the single message at the end confirms.
// The window title is put into the text.
TEST_F(FoAblak, WindowOpenInTheBackgroundRefuses)
{
    EXPECT_FALSE(HatterbenNyitva(nullptr));
    QWidget ablak;
    ablak.setWindowTitle(QStringLiteral("Terméknyilvántartás"));
    EXPECT_TRUE(HatterbenNyitva(&ablak));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"Terméknyilvántartás\" "
                                                              "ablak a háttérben nyitva van!")});
}

// On an X server with no window manager, where nobody hands the windows the keyboard, the keys go
// to the main window once it shows after the log-in, without a click: the password typed into the
// log-in and Alt+R, then Alt+B opens the receipts menu.
TEST_F(FoAblak, DISABLED_TheMainWindowTakesTheKeysAfterTheLogIn)
{
    db::exec(systemDb(), QStringLiteral("update felhasznalok set password=? where id=?"), {JelszoTarolasiAlak(QStringLiteral("titok")), m_kovacs});
    // With kovacs stored as the last user, the log-in needs just the password, so no key is spent
    // on the name.
    BeallitasIras(Beall::LegutolsoFelhasznalo, QStringLiteral("kovacs"));
    HaMegnyilik([](QDialog *d) {
        // Keys sent before the dialog is active would not reach it. A failing ASSERT here leaves
        // only the handler, so the result of the log-in is checked again outside.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        for (const char *billentyu : {"t", "i", "t", "o", "k", "alt+r"})
            KepernyoBillentyu(billentyu);
        // The button clicks itself a moment after its key, having shown its press.
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 5000));
    });
    ASSERT_TRUE(m_mainForm->Bejelentkezes()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(Futas.AktLoginNev, QStringLiteral("kovacs"));
    m_mainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_mainForm.get()));
    KepernyoBillentyu("alt+b");
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_mainForm->BevetelezesMenu->isVisible(); }, 10000));
    EXPECT_EQ(QApplication::activeWindow(), m_mainForm.get());
    m_mainForm->BevetelezesMenu->close();
}

// Tests with the DISABLED_ prefix are skipped in a normal run, and this one hands them to
// ValodiKepernyon with a screen of 1024x768. The filter ends in a wildcard, so another FoAblak
// test given the same prefix would be selected too.
TEST(FoAblakKepernyon, KeysWithoutAWindowManager)
{
    ValodiKepernyon(QStringLiteral("FoAblak.DISABLED_*"), QSize(1024, 768), Asztal::KezeloNelkul);
}
