/*
 * Drives the company list and the company form as a user would, then checks the result in the
 * system database and in the company's own database. Steps for a dialog are handed to HaMegnyilik
 * before exec() or an execute method opens it, because that call blocks until the dialog closes.
 * Expected messages are read from m_messages, and checks on another company's database go through
 * a separate, short-lived connection. The tests cover creation, validation, copying tables from an
 * existing company, renaming and deletion.
 */
#include "app/cegek.h"
#include "app/cegekmod.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/lists/keresolista.h"
#include "core/widgets/linkcimke.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

// The two dialog helpers build a fresh form for each call, so no widget state passes from one use
// to the next. Steps may open a further dialog themselves if they register its steps first, as the
// renaming test does.
class Cegek : public CegTeszt {
protected:
    // Opens the company dialog and runs steps in it; returns the saved id.
    int cegDialog(int id, const std::function<void(TCegekModForm *)> &steps)
    {
        // The steps are captured by copy and must be registered before exec(). The cast yields
        // null if a dialog of another type opens first, and the steps use the pointer unchecked.
        HaMegnyilik([steps](QDialog *dialog) { steps(qobject_cast<TCegekModForm *>(dialog)); });
        TCegekModForm form;
        // An id of 0 makes the form record a new company.
        form.SzerkesztettID = id;
        form.exec();
        // A new company brings a database of its own, so its name is noted for the fixture. An
        // abandoned form leaves no positive MentettID, and then there is nothing to note.
        if (id == 0 && form.MentettID > 0)
            m_tovabbiAdatbazisok << adatbazisNev(form.MentettID);
        return form.MentettID;
    }

    void cegLista(const std::function<void(TCegekForm *)> &steps)
    {
        HaMegnyilik([steps](QDialog *dialog) { steps(qobject_cast<TCegekForm *>(dialog)); });
        TCegekForm form;
        form.exec();
    }

    QString adatbazisNev(int cegId) const
    {
        return db::scalar(systemDb(), QStringLiteral("select adatbazis from cegek where id=?"), {cegId}).toString();
    }

    // The rows of a statement on another database, each row's columns joined by "|".
    static QStringList sorok(const QString &adatbazis, const QString &statement)
    {
        QStringList eredmeny;
        // The connection name is fixed, so each call has to close and remove it before the next
        // one can open it for a different database.
        const QString kapcsolat = QStringLiteral("CegekEllenorzes");
        {
            // The inner block ends the life of the query before removeDatabase() is called. Qt
            // warns that the connection is still in use, and the query stops working, if one
            // outlives it.
            EXPECT_TRUE(db::open(kapcsolat, TestServer::instance().params(adatbazis)).ok);
            QSqlQuery q = db::exec(db::connection(kapcsolat), statement);
            while (q.next()) {
                QStringList mezok;
                // The column count comes from the result itself, so the helper suits any statement
                // that returns rows, including an insert with a returning clause. A null column
                // becomes an empty string between the bars.
                for (int i = 0; i < q.record().count(); ++i)
                    mezok << q.value(i).toString();
                eredmeny << mezok.join(QLatin1Char('|'));
            }
            db::close(kapcsolat);
        }
        QSqlDatabase::removeDatabase(kapcsolat);
        return eredmeny;
    }
};

TEST_F(Cegek, TheFirstCompanyGetsItsDatabaseWithTheDefaultRows)
{
    // With no company registered and none in use, there is nothing to copy from, which is why the
    // form is expected to hide its copy group.
    db::exec(systemDb(), QStringLiteral("delete from cegek"));
    Futas.AktCegID = 0;
    const int id = cegDialog(0, [](TCegekModForm *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Új cég rögzítése"));
        EXPECT_TRUE(form->GBAdatatvet->isHidden());
        // The blanks around the name check that it is trimmed before it is stored.
        Gepeles(form->DBCegekCegnev, QStringLiteral("  Első Cég Kft.  "));
        form->OKBtn->click();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(db::scalar(systemDb(), QStringLiteral("select cegnev from cegek where id=?"), {id}).toString(), QStringLiteral("Első Cég Kft."));
    // The database name keeps only the plain letters of the company name: "Első Cég Kft." loses ő,
    // é, the spaces and the full stop, leaving ElsCgKft behind the prefix.
    EXPECT_EQ(adatbazisNev(id), QStringLiteral("kv_dulvemo_ElsCgKft"));
    // Without copying, the new database starts with one warehouse and eight VAT keys.
    EXPECT_EQ(sorok(adatbazisNev(id), QStringLiteral("select megnevezes from raktar")), QStringList{QStringLiteral("Főraktár")});
    EXPECT_EQ(sorok(adatbazisNev(id), QStringLiteral("select count(*) from afakulcs")), QStringList{QStringLiteral("8")});
}

// Without a postcode file in the program folder the new company's creation says so in one message.
TEST_F(Cegek, ANewCompanyWithoutThePostcodeFileIsToldOnce)
{
    // The assertion also proves that the file was there beforehand, so the message below can only
    // come from its removal.
    ASSERT_TRUE(QFile::remove(QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("irsz.dat"))));
    // The later check compares the whole message list, so anything logged during setup has to go
    // first.
    m_messages->clear();
    const int id = cegDialog(0, [](TCegekModForm *form) {
        Gepeles(form->DBCegekCegnev, QStringLiteral("Új Kft"));
        form->OKBtn->click();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Az irányítószámokat tartalmazó fájl (irsz.dat) megnyitása nem sikerült!")});
    // The missing file does not stop the creation: the table exists but stays empty.
    EXPECT_EQ(sorok(adatbazisNev(id), QStringLiteral("select count(*) from irsz")), QStringList{QStringLiteral("0")});
}

// Each case is refused, so the form stays open and one instance serves them all. The cases follow
// the order of the checks: a later case has to satisfy the earlier rules to reach its own message.
TEST_F(Cegek, ValidationRulesInOrder)
{
    cegDialog(0, [this](TCegekModForm *form) {
        EXPECT_FALSE(form->GBAdatatvet->isHidden());
        // The table boxes stay disabled until CBAtvet is ticked; the copying test below checks the
        // enabled state.
        EXPECT_FALSE(form->CBTablaRaktar->isEnabled());
        struct Eset {
            QString nev;
            QList<QCheckBox *> pipak;
            QString uzenet;
            QWidget *fokusz;
        };
        // The first name is blank once trimmed, and the second differs from the existing "Teszt
        // Kft" only in case. The third ticks the product groups (CBTablaCSOPORTOKT) rather than
        // the partner groups, so the wrong kind must not satisfy the rule. The fourth has
        // everything the products need except the settings.
        const Eset esetek[] = {
            {QStringLiteral("   "), {}, QStringLiteral("Kérem, adja meg a cég nevét!"), form->DBCegekCegnev},
            {QStringLiteral("teszt KFT"), {}, QStringLiteral("Ilyen cégnév már szerepel a nyilvántartásban!"), form->DBCegekCegnev},
            {QStringLiteral("Új Kft"), {form->CBAtvet, form->CBTablaUGYFEL, form->CBTablaCSOPORTOKT},
             QStringLiteral("A partnernyilvántartás átvétele csak a partnercsoportok átvételével együtt lehetséges!"), form->CBTablaUGYFEL},
            {QStringLiteral("Új Kft"), {form->CBAtvet, form->CBTablaTERMEK, form->CBTablaAFAKULCS, form->CBTablaCSOPORTOKT},
             QStringLiteral("A terméknyilvántartás átvétele csak az ÁFA kulcsok, a termékcsoportok és a beállítások átvételével együtt "
                            "lehetséges!"),
             form->CBTablaTERMEK},
        };
        for (const Eset &e : esetek) {
            m_messages->clear();
            // Every box is set, not just the listed ones, so that ticks from the previous case are
            // cleared. setChecked() also works on a disabled box.
            for (QCheckBox *box : form->findChildren<QCheckBox *>())
                box->setChecked(e.pipak.contains(box));
            form->DBCegekCegnev->setText(e.nev);
            form->OKBtn->click();
            EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet}) << e.nev.toStdString();
            // focusWidget() gives the form's own focus child even when its window is not the
            // active one, so the check does not depend on window activation.
            EXPECT_EQ(form->focusWidget(), e.fokusz) << e.nev.toStdString();
        }
    });
    // Only the fixture's company remains: none of the refused attempts left a row behind.
    EXPECT_EQ(db::scalar(systemDb(), QStringLiteral("select count(*) from cegek")).toInt(), 1);
}

TEST_F(Cegek, CopyKeepsTheIdsOfTheChosenTables)
{
    // Deleting warehouses 3 and 4 leaves a gap, so a copy that renumbered its rows would show up.
    // The groups mix partner (P) and product (T) types, and the partner refers to group 7. The
    // doubled backslash reaches the server as one, giving a bytea literal in hex form.
    sql(QStringLiteral("insert into raktar (id,megnevezes) values (2,'Bolt'),(3,'Három'),(4,'Négy'),(5,'Öt');"
                       "delete from raktar where id in (3,4);"
                       "insert into csoportok (id,megnevezes,tipus) values (3,'Viszonteladók','P'),(4,'Italok','T'),(7,'Nagyker','P');"
                       "insert into ugyfel (id,szlanev,csoport1,buildno) values (10,'Vevő Kft',7,5);"
                       "insert into logo (id,logokep) values (2,'\\x0102'::bytea);"
                       "insert into beallitasok (cim,ertek) values ('CEGNEV_MASODIK_SOR','Második sor'),('CEG_CIM','Fő utca 1.');"
                       "update beallitasok set ertek='90' where cim='Build'"));
    const int id = cegDialog(0, [](TCegekModForm *form) {
        Gepeles(form->DBCegekCegnev, QStringLiteral("Másolat Kft"));
        // This tick comes first because it enables the table boxes checked next.
        form->CBAtvet->setChecked(true);
        EXPECT_TRUE(form->CBTablaRaktar->isEnabled());
        EXPECT_EQ(form->ForrasCegCombo->currentText(), QStringLiteral("Teszt Kft"));
        for (QCheckBox *box : {form->CBTablaRaktar, form->CBTablaCSOPORTOKP, form->CBTablaUGYFEL, form->CBTablaBEALLITASOK})
            box->setChecked(true);
        form->OKBtn->click();
    });
    ASSERT_GT(id, 0);
    const QString uj = adatbazisNev(id);
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sorok(uj, QStringLiteral("select id,megnevezes from raktar order by id")),
              (QStringList{QStringLiteral("1|Főraktár"), QStringLiteral("2|Bolt"), QStringLiteral("5|Öt")}));
    // The highest copied id is 5, so the next generated one must be 6. If the sequence had not
    // been moved past the copied rows, this insert would collide with an existing id. It also adds
    // a row, so it has to follow the comparison above.
    EXPECT_EQ(sorok(uj, QStringLiteral("insert into raktar (megnevezes) values ('Új') returning id")), QStringList{QStringLiteral("6")});
    // Partner groups only, with their ids; the partner keeps its group and starts a new version count.
    EXPECT_EQ(sorok(uj, QStringLiteral("select id,tipus from csoportok order by id")), (QStringList{QStringLiteral("3|P"), QStringLiteral("7|P")}));
    EXPECT_EQ(sorok(uj, QStringLiteral("select id,csoport1,buildno from ugyfel")), QStringList{QStringLiteral("10|7|0")});
    // Not copied and not filled: no VAT key; the comment templates come with their table.
    EXPECT_EQ(sorok(uj, QStringLiteral("select count(*) from afakulcs")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(sorok(uj, QStringLiteral("select count(*) from megjegysablon")), QStringList{QStringLiteral("3")});
    // The settings: the address comes along, the second name line does not, and the build is this program's.
    EXPECT_EQ(sorok(uj, QStringLiteral("select ertek from beallitasok where cim in ('CEG_CIM','CEGNEV_MASODIK_SOR')")),
              QStringList{QStringLiteral("Fő utca 1.")});
    // The source was set to 90 beforehand, so a plain copy of the settings would be noticed here.
    EXPECT_EQ(sorok(uj, QStringLiteral("select ertek from beallitasok where cim='Build'")),
              QStringList{QString::number(BuildSzam(Futas.ProgramVerzio))});
    // The logo arrives with the chosen tables although no separate box is ticked for it. Encoding
    // it as hex lets the bytes be compared as text.
    EXPECT_EQ(sorok(uj, QStringLiteral("select id,encode(logokep,'hex') from logo")), QStringList{QStringLiteral("2|0102")});
}

TEST_F(Cegek, AnOutdatedSourceTableIsRefusedWithItsDependants)
{
    // The extra column makes the source table's structure differ from the one in a newly created
    // database.
    sql(QStringLiteral("alter table csoportok add column regi integer;"
                       "insert into ugyfel (szlanev) values ('Vevő Kft')"));
    const int id = cegDialog(0, [](TCegekModForm *form) {
        Gepeles(form->DBCegekCegnev, QStringLiteral("Harmadik"));
        form->CBAtvet->setChecked(true);
        // Both boxes are needed to get past validation, since partners may only be copied along
        // with their groups.
        form->CBTablaCSOPORTOKP->setChecked(true);
        form->CBTablaUGYFEL->setChecked(true);
        form->OKBtn->click();
        EXPECT_FALSE(form->isVisible());   // the company exists even so
    });
    ASSERT_GT(id, 0);
    // A single message names the refused table; the partners depending on it are left out without
    // a message of their own.
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Az átvenni kívánt CSOPORTOK tábla adatstruktúrája elavult vagy nem "
                                                              "megfelelő, ezért annak tartalma nem vehető át!")});
    EXPECT_EQ(sorok(adatbazisNev(id), QStringLiteral("select count(*) from ugyfel")), QStringList{QStringLiteral("0")});
}

TEST_F(Cegek, RenamingTheCompanyInUseUpdatesTheCaption)
{
    const int masik = cegRogzites(QStringLiteral("Másik Bt"), QStringLiteral("kv_dulvemo_masik"));
    // The caption's tooltip gets a known starting value, so the change after the rename can be
    // told apart from the initial state.
    m_mainForm->FeliratCegnev->setToolTip(QStringLiteral("Teszt Kft"));
    cegLista([&](TCegekForm *form) {
        EXPECT_EQ(form->Lista->aktualisId(), m_cegId);   // the cursor starts on the company in use
        EXPECT_TRUE(form->MentBtn->isEnabled());
        // The form opens from inside the list's steps, so its own steps are registered here, just
        // before ModositActExecute() blocks on it.
        HaMegnyilik([](QDialog *dialog) {
            auto *mod = qobject_cast<TCegekModForm *>(dialog);
            EXPECT_EQ(mod->windowTitle(), QStringLiteral("Cég módosítása"));
            EXPECT_TRUE(mod->GBAdatatvet->isHidden());
            // This clashes with "Másik Bt" when case is ignored, accented letters included. The
            // refusal leaves the form open, so the second name can be entered in the same run.
            mod->DBCegekCegnev->setText(QStringLiteral("MÁSIK BT"));
            mod->OKBtn->click();
            mod->DBCegekCegnev->setText(QStringLiteral("Teszt Zrt"));
            mod->OKBtn->click();
        });
        form->ModositActExecute();
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ilyen cégnév már szerepel a nyilvántartásban!")});
        EXPECT_EQ(m_mainForm->FeliratCegnev->toolTip(), QStringLiteral("Teszt Zrt"));

        // Another company's new name leaves the caption alone.
        ASSERT_TRUE(form->Lista->pozicionalas(masik));
        // Steps are registered again for this second opening of the form.
        HaMegnyilik([](QDialog *dialog) {
            auto *mod = qobject_cast<TCegekModForm *>(dialog);
            mod->DBCegekCegnev->setText(QStringLiteral("Másik Zrt"));
            mod->OKBtn->click();
        });
        form->ModositActExecute();
        EXPECT_EQ(form->Lista->aktualisId(), masik);
    });
    EXPECT_EQ(m_mainForm->FeliratCegnev->toolTip(), QStringLiteral("Teszt Zrt"));
    // One refused and one accepted save leave the version count at 1, so the refused attempt did
    // not raise it.
    EXPECT_EQ(db::scalar(systemDb(), QStringLiteral("select buildno from cegek where id=?"), {m_cegId}).toInt(), 1);
}

TEST_F(Cegek, Deletion)
{
    const int masik = masodikCeg(QStringLiteral("Másik Bt"));
    const QString masikAdatbazis = adatbazisNev(masik);
    // This permission row exists so that the end of the test can prove it goes away with the
    // company.
    jogRogzites(masik, 5, QStringLiteral("TERMEK_UJ"));
    const QString foglalo = QStringLiteral("MasikMunkaallomas");
    // The open session stands in for another workstation: PostgreSQL refuses to drop a database
    // while someone is connected to it.
    ASSERT_TRUE(db::open(foglalo, TestServer::instance().params(masikAdatbazis)).ok);
    cegLista([&](TCegekForm *form) {
        EXPECT_FALSE(m_mainForm->LabelCegValasztas->isHidden());   // two companies to choose from
        // The cursor starts on the company in use, so this first attempt is refused at once, with
        // one message and no question.
        form->TorlesActExecute();
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a cég nem törölhető, mert jelenleg is használatban van!")});

        // Its database is open on another workstation: it stays.
        ASSERT_TRUE(form->Lista->pozicionalas(masik));
        // The answer has to be set before the deletion asks for confirmation.
        m_messages->answer(QMessageBox::Yes);
        form->TorlesActExecute();
        // Entry 0 is the earlier refusal, entry 1 the confirmation question, and the last one the
        // report of the failed removal.
        EXPECT_EQ(m_messages->entries().at(1).caption, QStringLiteral("Törlés"));
        EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A cég adatbázisának eltávolítása a kiszolgálóról nem sikerült!\r\n"
                                                             "(Ennek lehetséges oka, hogy az adatbázis épp használatban van!)"));
        // When the database cannot be removed, the company stays in the list, so the deletion can
        // be tried again.
        EXPECT_EQ(form->wwDBGrid1->model()->rowCount(), 2);

        db::close(foglalo);
        // The server may end a session slightly after the client closes it, so the retry waits
        // until the database is really free.
        TestServer::instance().waitUntilUnused(masikAdatbazis);
        m_messages->answer(QMessageBox::Yes);
        form->TorlesActExecute();
        EXPECT_EQ(form->wwDBGrid1->model()->rowCount(), 1);
    });
    QSqlDatabase::removeDatabase(foglalo);
    // With a single company left there is nothing to choose from, so the label is hidden again.
    EXPECT_TRUE(m_mainForm->LabelCegValasztas->isHidden());
    EXPECT_FALSE(db::exists(systemDb(), QStringLiteral("select 1 from jogosultsagok where cegid=?"), {masik}));
    EXPECT_FALSE(AdatbazisLetezik(systemDb(), masikAdatbazis));
}
