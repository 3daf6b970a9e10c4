/*
 * Exercises the master data window and its entry dialog for warehouses, VAT keys, groups, note
 * templates and postcodes. The helpers dialogus and mentes work the entry dialog and ablak works
 * the list window; both dialogs block in exec, so their steps are registered with HaMegnyilik
 * beforehand. Results are read from the message list, from m_mentett and from the tables, where
 * buildno counts the changes of a row. A second connection, used through masik, changes rows
 * behind an open dialog, which is how the refusals of outdated saves and deletes are reached.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/osszegmezo.h"
#include "app/torzsfo.h"
#include "app/torzsmod.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// A name of its own keeps this connection apart from the one behind mainDb().
const QString MasikKapcsolat = QStringLiteral("MasikMunkaallomas");
const QString NincsJog = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");
const QString InaktivAlap = QStringLiteral("Alapértelmezettnek kijelölt tétel nem lehet inaktív!");
const QString Modositotta = QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
const QString TorlesKerdes = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?");

// What is typed into the dialog: edits by name, the percent (when set) and the boxes by name.
struct Kitoltes {
    // The keys are object names of the edits. An edit that is not named keeps the text the dialog
    // loaded.
    QList<std::pair<QString, QString>> mezok;
    // A negative value leaves the percent alone; 0 cannot mean that, because 0% is a real rate.
    double szazalek = -1;
    // The full set of ticked boxes, not a list of changes: a box missing here is unticked.
    QStringList bejelolt = {};
};

// Fills the dialog as a user would, by typing. Each name must be that of an existing edit, since
// the pointer found is used directly. Saving an existing row with an empty Kitoltes is not
// neutral: the texts stay, but every box is cleared, the default mark included.
void Kitolt(TTorzsModForm *form, const Kitoltes &k)
{
    for (const auto &[nev, szoveg] : k.mezok) {
        auto *edit = form->findChild<QLineEdit *>(nev);
        edit->clear();
        Gepeles(edit, szoveg);
    }
    if (k.szazalek >= 0)
        form->AfakulcsSzazalek->setErtek(k.szazalek);
    // This runs over all boxes of the form, also those belonging to other lists.
    for (QCheckBox *doboz : form->findChildren<QCheckBox *>())
        doboz->setChecked(k.bejelolt.contains(doboz->objectName()));
}

} // namespace

// The company's master lists with their default rows; a second workstation on the same database.
class Torzsadatok : public CegTeszt {
protected:
    void SetUp() override
    {
        CegTeszt::SetUp();
        // It opens the same database as the main connection, so a change made through one is seen
        // by the other.
        const db::OpenResult opened = db::open(MasikKapcsolat, TestServer::instance().params(m_database));
        ASSERT_TRUE(opened.ok) << opened.errorText.toStdString();
        // With this server name the computer counts as the server itself, where the per-machine
        // warehouse box is hidden. PerMachineWarehouse sets other names.
        Futas.SzerverNev = QStringLiteral("localhost");
    }

    void TearDown() override
    {
        // The connection is closed and then removed before the base class tears down, so this
        // class holds nothing open on the company's database.
        db::close(MasikKapcsolat);
        QSqlDatabase::removeDatabase(MasikKapcsolat);
        CegTeszt::TearDown();
    }

    // Writes directly through the second connection, without the checks of the dialogs. A caller
    // that imitates a real save has to raise buildno itself.
    static void masik(const QString &statement, const QVariantList &values = {})
    {
        db::exec(db::connection(MasikKapcsolat), statement, values);
    }

    // Opens the entry dialog of a list on row id (0: a new one) and runs steps in it; its result.
    int dialogus(const QString &felirat, int id, const std::function<void(TTorzsModForm *)> &steps)
    {
        // Nothing is registered when steps is empty. That suits a dialog that closes by itself, as
        // for a row deleted in the meantime.
        if (steps)
            HaMegnyilik([steps](QDialog *dialog) { steps(qobject_cast<TTorzsModForm *>(dialog)); });
        TTorzsModForm form;
        // The table follows from the caption. Table, caption and row id all have to be set before
        // exec() loads the row.
        form.TorzsTabla = TorzsListaFeliratbol(felirat)->tabla();
        form.TorzsFelirat = felirat;
        form.SzerkesztettID = id;
        const int eredmeny = form.exec();
        // The id is kept here because the form ends with this function, while the return value is
        // only the dialog's result.
        m_mentett = form.MentettID;
        return eredmeny;
    }

    // Saves a new entry or a change; the saved id (0 when refused).
    int mentes(const QString &felirat, int id, const Kitoltes &k)
    {
        // Capturing k by reference holds because dialogus returns only after the dialog has
        // closed.
        dialogus(felirat, id, [&k](TTorzsModForm *form) {
            Kitolt(form, k);
            form->OKBtn->click();
        });
        // After a refused save the form has no saved id, so this is 0; after a change it is the id
        // that was passed in.
        return m_mentett;
    }

    // Opens the master lists window on a tree node and runs steps in it.
    void ablak(const QString &node, const std::function<void(TTorzsfoForm *)> &steps)
    {
        HaMegnyilik([node, steps](QDialog *dialog) {
            auto *form = qobject_cast<TTorzsfoForm *>(dialog);
            // The search is recursive because the template kinds sit below a parent node. Exactly
            // one match is required, so that a renamed node fails here and not later in the steps.
            const QList<QTreeWidgetItem *> talalt = form->TorzsFa->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(talalt.size(), 1) << node.toStdString();
            // Choosing the node switches the window to that list, so the steps find its rows in
            // form->Lista.
            form->TorzsFa->setCurrentItem(talalt.first());
            steps(form);
        });
        TTorzsfoForm form;
        form.exec();
    }

    // A failed ASSERT leaves only this function; the caller's steps go on with the row that was
    // current before.
    static void sorra(TTorzsfoForm *form, int id) { ASSERT_TRUE(form->Lista->pozicionalas(id)); }

    int id(const QString &table, const QString &where) const
    {
        return db::scalar(mainDb(), QStringLiteral("select id from %1 where %2").arg(table, where)).toInt();
    }

    int sorokSzama(const QString &table) const
    {
        return db::scalar(mainDb(), QStringLiteral("select count(*) from %1").arg(table)).toInt();
    }

    // "name|default|hidden|buildno" of a row; empty when it is gone.
    QString sor(const QString &table, int rowId, const QString &nev = QStringLiteral("megnevezes")) const
    {
        // The hidden mark is read only for the tables named here; for the others that part stays
        // empty. The coalesce calls are needed because in SQL one null would turn the whole joined
        // text into null.
        const QString torolt = table.compare(QLatin1String("raktar"), Qt::CaseInsensitive) == 0
                                    || table.compare(QLatin1String("afakulcs"), Qt::CaseInsensitive) == 0
                                    || table.compare(QLatin1String("csoportok"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("coalesce(torolt,'')")
                                : QStringLiteral("''");
        // A hidden warehouse that is not the default and was changed once reads "Leltáros||T|1".
        return db::scalar(mainDb(),
                          QStringLiteral("select %1 || '|' || coalesce(alapertelmezett,'') || '|' || %2 || '|' || buildno from %3 where id=?")
                              .arg(nev, torolt, table),
                          {rowId})
            .toString();
    }

    // Inserted without the dialog: neither default nor hidden, with buildno at 0, so a later 1
    // means exactly one change.
    int ujRaktar(const QString &nev) const
    {
        return db::scalar(mainDb(), QStringLiteral("insert into raktar (megnevezes) values (?) returning id"), {nev}).toInt();
    }

    // Set by each dialogus call when its dialog closes. With nested dialogs the outer one closes
    // last and overwrites the value of the inner one.
    int m_mentett = 0;
};

TEST_F(Torzsadatok, ChecksOfEveryListInOrder)
{
    // A partner group and a postcode to collide with; the other lists already have rows of their
    // own.
    sql(QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Vevők', 'P'); insert into irsz (irsz, varos) values ('1011', 'Budapest')"));
    const int afa27 = id(QStringLiteral("afakulcs"), QStringLiteral("rovidnev='27%'"));
    struct Eset {
        QString felirat;
        Kitoltes k;
        QString uzenet;
        QString fokusz;   // the edit focused; empty: none asserted
    };
    // Several entries break more than one rule, which pins down the order of the checks. The first
    // has a blank name and a hidden default, and the name is reported. "27%-OS áfa" with "eua"
    // repeats both names, and the long one is reported. "Új kulcs" with "eua" is also a hidden
    // default, and the repeated short name comes first. " főraktár " shows that names are compared
    // without outer spaces and without regard to case.
    const Eset esetek[] = {
        {QStringLiteral("Raktár"), {{{"DBRaktarMegnevezes", " "}}, -1, {"CBRaktarTorolt", "CBRaktarAlapertelmezett"}},
         QStringLiteral("Kérem, adja meg a raktár nevét!"), QStringLiteral("DBRaktarMegnevezes")},
        {QStringLiteral("Raktár"), {{{"DBRaktarMegnevezes", "Új raktár"}}, -1, {"CBRaktarTorolt", "CBRaktarAlapertelmezett"}}, InaktivAlap, {}},
        {QStringLiteral("Raktár"), {{{"DBRaktarMegnevezes", " főraktár "}}},
         QStringLiteral("Ilyen nevű raktár már szerepel a nyilvántartásban!"), QStringLiteral("DBRaktarMegnevezes")},
        {QStringLiteral("ÁFA kulcs"), {{{"DBAfakulcsHOSSZUNEV", ""}, {"DBAfakulcsROVIDNEV", ""}}},
         QStringLiteral("Kérem, adja meg az ÁFA kulcs nevét!"), QStringLiteral("DBAfakulcsHOSSZUNEV")},
        {QStringLiteral("ÁFA kulcs"), {{{"DBAfakulcsHOSSZUNEV", "27%-OS áfa"}, {"DBAfakulcsROVIDNEV", ""}}},
         QStringLiteral("Kérem, adja meg az ÁFA kulcs rövidített nevét!"), QStringLiteral("DBAfakulcsROVIDNEV")},
        {QStringLiteral("ÁFA kulcs"), {{{"DBAfakulcsHOSSZUNEV", "fordított áfa"}, {"DBAfakulcsROVIDNEV", "fad"}}, 5},
         QStringLiteral("Fordított adózás hatálya alá eső ÁFA kulcs értéke csak 0% lehet!"), QStringLiteral("AfakulcsSzazalek")},
        {QStringLiteral("ÁFA kulcs"), {{{"DBAfakulcsHOSSZUNEV", "27%-OS áfa"}, {"DBAfakulcsROVIDNEV", "eua"}}},
         QStringLiteral("Ilyen nevű ÁFA kulcs már szerepel a nyilvántartásban!"), QStringLiteral("DBAfakulcsHOSSZUNEV")},
        {QStringLiteral("ÁFA kulcs"), {{{"DBAfakulcsHOSSZUNEV", "Új kulcs"}, {"DBAfakulcsROVIDNEV", "eua"}}, 0, {"CBAfakulcsTorolt", "CBAfakulcsAlapertelmezett"}},
         QStringLiteral("Ilyen nevű rövidítés már szerepel a nyilvántartásban!"), QStringLiteral("DBAfakulcsROVIDNEV")},
        {QStringLiteral("ÁFA kulcs"), {{{"DBAfakulcsHOSSZUNEV", "Új kulcs"}, {"DBAfakulcsROVIDNEV", "ÚK"}}, 0, {"CBAfakulcsTorolt", "CBAfakulcsAlapertelmezett"}},
         InaktivAlap, {}},
        {QStringLiteral("Partnercsoport"), {{{"DBCsoportokMegnevezes", ""}}}, QStringLiteral("Kérem, adja meg a csoport nevét!"),
         QStringLiteral("DBCsoportokMegnevezes")},
        {QStringLiteral("Partnercsoport"), {{{"DBCsoportokMegnevezes", "VEVŐK"}}},
         QStringLiteral("Ilyen nevű csoport megnevezés már szerepel a nyilvántartásban!"), QStringLiteral("DBCsoportokMegnevezes")},
        {QStringLiteral("Termékcsoport"), {{{"DBCsoportokMegnevezes", "Áru"}}, -1, {"CBCsoportokTorolt", "CBCsoportokAlapertelmezett"}}, InaktivAlap, {}},
        {QStringLiteral("Kiadás sablon"), {{{"DBMegjegySablonMegnevezes", "  "}}}, QStringLiteral("Kérem, adja meg a sablon nevét!"),
         QStringLiteral("DBMegjegySablonMegnevezes")},
        {QStringLiteral("Kiadás sablon"), {{{"DBMegjegySablonMegnevezes", "üres SABLON"}}},
         QStringLiteral("Ilyen nevű sablon megnevezés már szerepel a nyilvántartásban!"), QStringLiteral("DBMegjegySablonMegnevezes")},
        {QStringLiteral("Irányítószám"), {{{"DBIrszVaros", ""}, {"DBIrszIrsz", ""}}}, QStringLiteral("Kérem, adja meg a város nevét!"),
         QStringLiteral("DBIrszVaros")},
        {QStringLiteral("Irányítószám"), {{{"DBIrszVaros", "Budapest"}, {"DBIrszIrsz", ""}}}, QStringLiteral("Kérem, adja meg az irányítószámot!"),
         QStringLiteral("DBIrszIrsz")},
    };
    const QStringList tablak{QStringLiteral("raktar"), QStringLiteral("afakulcs"), QStringLiteral("csoportok"), QStringLiteral("megjegysablon"),
                             QStringLiteral("irsz")};
    // Row counts from before the refused saves, in the order of tablak.
    QList<int> elotte;
    for (const QString &t : tablak)
        elotte << sorokSzama(t);
    for (const Eset &e : esetek) {
        m_messages->clear();
        dialogus(e.felirat, 0, [&](TTorzsModForm *form) {
            Kitolt(form, e.k);
            form->OKBtn->click();
            // Checking stops at the first broken rule: one message, even when several rules are
            // broken.
            EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet}) << e.uzenet.toStdString();
            if (!e.fokusz.isEmpty()) {
                EXPECT_EQ(form->focusWidget()->objectName(), e.fokusz) << e.uzenet.toStdString();
            }
            // The dialog stays open, so what was typed can be corrected.
            EXPECT_TRUE(form->isVisible());
        });
    }
    // None of the refused entries may have left a row behind.
    for (qsizetype i = 0; i < tablak.size(); ++i)
        EXPECT_EQ(sorokSzama(tablak.at(i)), elotte.at(i)) << tablak.at(i).toStdString();

    // The other kind may repeat a name, and postcodes repeat freely; a changed row is no duplicate of itself.
    EXPECT_GT(mentes(QStringLiteral("Termékcsoport"), 0, {{{"DBCsoportokMegnevezes", "vevők"}}}), 0);
    EXPECT_GT(mentes(QStringLiteral("Irányítószám"), 0, {{{"DBIrszVaros", "Budapest"}, {"DBIrszIrsz", "1011"}}}), 0);
    // The long name differs from the stored one only in case. The duplicate check has to leave out
    // the edited row, or no key could be saved again under its own name.
    EXPECT_EQ(mentes(QStringLiteral("ÁFA kulcs"), afa27, {{{"DBAfakulcsHOSSZUNEV", "27%-os ÁFA"}}, 27}), afa27);
    // The name in small letters and the highest id pick the row just saved, not the "Vevők"
    // entered at the start. The kind comes from the list the dialog was opened for: "T" for
    // product groups.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select tipus from csoportok where megnevezes='vevők' order by id desc limit 1")).toString(),
              QStringLiteral("T"));
}

TEST_F(Torzsadatok, OneDefaultPerListOrKind)
{
    const int foraktar = id(QStringLiteral("raktar"), QStringLiteral("alapertelmezett='T'"));
    // Templates of all kinds share one table and tipus tells them apart: "Z" for issues, "+" for
    // receipts. Each of these two kinds starts with a default of its own.
    const int ures = id(QStringLiteral("megjegysablon"), QStringLiteral("tipus='Z'"));
    const int uresBevet = id(QStringLiteral("megjegysablon"), QStringLiteral("tipus='+'"));
    // Saving a new default also takes the mark away from the former one, which the next checks
    // look at.
    const int mellek = mentes(QStringLiteral("Raktár"), 0, {{{"DBRaktarMegnevezes", "Mellékraktár"}}, -1, {"CBRaktarAlapertelmezett"}});
    ASSERT_GT(mellek, 0);
    // The former default counts as changed: its buildno goes up.
    EXPECT_EQ(sor(QStringLiteral("raktar"), foraktar), QStringLiteral("Főraktár|||1"));
    EXPECT_EQ(sor(QStringLiteral("raktar"), mellek), QStringLiteral("Mellékraktár|T||0"));

    // A template of one kind takes the default of its own kind only; its notes are kept.
    const int sablon = dialogus(QStringLiteral("Kiadás sablon"), 0, [](TTorzsModForm *form) {
        Kitolt(form, {{{"DBMegjegySablonMegnevezes", "Számla"}}, -1, {"CBMegjegySablonAlapertelmezett"}});
        // The note box is a rich text edit, so what is stored is not the bare sentence. The check
        // below turns it back into plain text before comparing.
        form->DBMegjegySablonAlsosablon->setPlainText(QStringLiteral("Köszönjük!"));
        form->OKBtn->click();
    });
    EXPECT_EQ(sablon, QDialog::Accepted);
    // Only the issue template lost its mark and went to buildno 1; the receipt template was not
    // touched.
    EXPECT_EQ(sor(QStringLiteral("megjegysablon"), ures), QStringLiteral("Üres sablon|||1"));
    EXPECT_EQ(sor(QStringLiteral("megjegysablon"), uresBevet), QStringLiteral("Üres sablon|T||0"));
    // dialogus returned the dialog's result, so the id of the new row comes from m_mentett.
    QSqlQuery uj = db::exec(mainDb(), QStringLiteral("select tipus, felsosablon, alsosablon from megjegysablon where id=?"), {m_mentett});
    ASSERT_TRUE(uj.next());
    EXPECT_EQ(uj.value(0).toString(), QStringLiteral("Z"));
    EXPECT_EQ(uj.value(1).toString(), QString());
    EXPECT_EQ(RichTextSimaSzoveg(uj.value(2).toString()), QStringLiteral("Köszönjük!"));

    // A dialog open on the former default elsewhere cannot save it as a second default.
    dialogus(QStringLiteral("Raktár"), mellek, [&](TTorzsModForm *form) {
        EXPECT_TRUE(form->CBRaktarAlapertelmezett->isChecked());
        // A second dialog opens while the first is still open. Saving the main warehouse as
        // default takes the mark from mellek and raises its buildno, so the outer dialog now holds
        // outdated data.
        EXPECT_GT(mentes(QStringLiteral("Raktár"), foraktar, {{}, -1, {"CBRaktarAlapertelmezett"}}), 0);
        m_messages->clear();
        form->OKBtn->click();
        // The save is refused because the row has changed since it was loaded. Otherwise its
        // ticked box would take the default back without a word.
        EXPECT_EQ(m_messages->texts(), QStringList{Modositotta});
    });
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("raktar"), QStringLiteral("alapertelmezett='T'")), 1);
    // The main warehouse was changed twice: it lost the mark, then got it back.
    EXPECT_EQ(sor(QStringLiteral("raktar"), foraktar), QStringLiteral("Főraktár|T||2"));
}

TEST_F(Torzsadatok, DeleteHideOrRefuse)
{
    const int foraktar = id(QStringLiteral("raktar"), QStringLiteral("alapertelmezett='T'"));
    // Leltáros will be used by a stocktake and Polcos only by shelf locations. The first may only
    // be hidden, the second may be deleted.
    const int leltaros = ujRaktar(QStringLiteral("Leltáros"));
    const int polcos = ujRaktar(QStringLiteral("Polcos"));
    // Polcos gets two shelf locations and Leltáros one, so that a delete taking too many would be
    // noticed.
    sql(QStringLiteral("insert into leltar (id, kelt, cim, raktarid) values (1, now(), 'Év vége', %1);"
                       "insert into polchely (raktarid, termekid, azonosito) values (%2, 1, 'A1'), (%2, 2, 'A2'), (%1, 1, 'B1')")
            .arg(leltaros)
            .arg(polcos));
    const QString torolheto = QStringLiteral("Alapértelmezettnek kijelölt tétel biztonsági okokból nem törölhető!\r\n"
                                             "Amennyiben mindenképp szeretné törölni ezt a tételt, úgy szüntesse meg az alapértelmezett kijelölést!");
    ablak(QStringLiteral("Raktár"), [&](TTorzsfoForm *form) {
        sorra(form, foraktar);
        form->TorlesActExecute();
        // The only message is the refusal: a default row is turned down before the question is
        // asked.
        EXPECT_EQ(m_messages->texts(), QStringList{torolheto});

        // Referenced by a stocktake: hidden, with the stocktake kept.
        m_messages->clear();
        sorra(form, leltaros);
        // The answer is queued first because the question opens and closes within the command.
        m_messages->answer(QMessageBox::Yes);
        form->TorlesActExecute();
        EXPECT_EQ(m_messages->texts(), (QStringList{TorlesKerdes, QStringLiteral("Ez a tétel nem törölhető, mert a rendszerben hivatkozás történik rá!\r\n"
                                                                                 "A tétel státusza rejtettre állítva, így alapesetben nem lesz látható!")}));
        // Hiding is a change like any other, so buildno rises to 1.
        EXPECT_EQ(sor(QStringLiteral("raktar"), leltaros), QStringLiteral("Leltáros||T|1"));
        // The hidden row stays in the list as the current one, painted in the colour for deleted
        // rows.
        EXPECT_EQ(form->Lista->aktualisId(), leltaros);
        EXPECT_EQ(form->wwDBGrid1->currentIndex().data(Qt::BackgroundRole).value<QColor>(), Futas.ToroltSorSzin);

        // No answer keeps the row; Yes deletes it with its own shelf locations.
        m_messages->clear();
        sorra(form, polcos);
        m_messages->answer(QMessageBox::No);
        form->TorlesActExecute();
        EXPECT_FALSE(sor(QStringLiteral("raktar"), polcos).isEmpty());
        m_messages->answer(QMessageBox::Yes);
        form->TorlesActExecute();
        EXPECT_TRUE(sor(QStringLiteral("raktar"), polcos).isEmpty());
        // Both locations of Polcos went with it, while that of Leltáros is still there.
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select string_agg(azonosito, ',') from polchely")).toString(), QStringLiteral("B1"));
        // The main warehouse and the hidden Leltáros.
        EXPECT_EQ(form->Lista->modell()->rowCount(), 2);
    });

    // The last active warehouse stays, whatever hides the others.
    sql(QStringLiteral("update raktar set alapertelmezett=null, torolt='T' where id=%1").arg(foraktar));
    sql(QStringLiteral("update raktar set torolt=null where id=%1").arg(leltaros));
    m_messages->clear();
    ablak(QStringLiteral("Raktár"), [&](TTorzsfoForm *form) {
        sorra(form, leltaros);
        // No answer is queued: this refusal comes without a question.
        form->TorlesActExecute();
    });
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a tétel nem törölhető, mert legalább 1 aktív tételnek kell szerepelnie ebben a törzsben!")});

    // A group may lose its last row; a template is deleted whoever uses it.
    sql(QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Egyetlen', 'P')"));
    for (const QString &node : {QStringLiteral("Partnercsoport"), QStringLiteral("Átadás sablon")}) {
        // A default row cannot be deleted, so the template has to lose its mark first.
        sql(QStringLiteral("update megjegysablon set alapertelmezett=null"));
        ablak(node, [this](TTorzsfoForm *form) {
            m_messages->answer(QMessageBox::Yes);
            form->TorlesActExecute();
            // Both lists end up empty, so the rule of one active row does not hold for groups and
            // templates.
            EXPECT_TRUE(form->Lista->ures());
        });
    }
}

TEST_F(Torzsadatok, ReferencedKeysAndGroupsAreHidden)
{
    const int afa5 = id(QStringLiteral("afakulcs"), QStringLiteral("rovidnev='5%'"));
    // The product refers to the VAT key and to the group, which is what should turn both deletes
    // into hiding.
    sql(QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Italok', 'T');"
                       "insert into termek (megnevezes, mee, nettoar, bruttoar, afakod, csoport1) "
                       "values ('Víz', 'db', 100, 105, %1, (select id from csoportok where megnevezes='Italok'))")
            .arg(afa5));
    const int italok = id(QStringLiteral("csoportok"), QStringLiteral("megnevezes='Italok'"));
    const std::pair<QString, int> sorok[] = {{QStringLiteral("ÁFA kulcs"), afa5}, {QStringLiteral("Termékcsoport"), italok}};
    for (const auto &sorAdat : sorok)
        ablak(sorAdat.first, [&](TTorzsfoForm *form) {
            sorra(form, sorAdat.second);
            m_messages->answer(QMessageBox::Yes);
            form->TorlesActExecute();
        });
    // VAT keys have their name in hosszunev, so the column is passed instead of the default one.
    EXPECT_EQ(sor(QStringLiteral("afakulcs"), afa5, QStringLiteral("hosszunev")), QStringLiteral("5%-os ÁFA||T|1"));
    EXPECT_EQ(sor(QStringLiteral("csoportok"), italok), QStringLiteral("Italok||T|1"));
}

TEST_F(Torzsadatok, DeleteOfARowThatBecameTheDefaultKeepsItsShelfLocations)
{
    const int polcos = ujRaktar(QStringLiteral("Polcos"));
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1, 1, 'A1')").arg(polcos));
    ablak(QStringLiteral("Raktár"), [&](TTorzsfoForm *form) {
        sorra(form, polcos);
        // The other workstation makes Polcos the default after the list was loaded. The case
        // expression gives null for every other row, so a single default remains, and every row's
        // buildno rises.
        masik(QStringLiteral("update raktar set alapertelmezett=case when id=? then 'T' end, buildno=buildno+1"), {polcos});
        m_messages->answer(QMessageBox::Yes);
        form->TorlesActExecute();
        // The list still shows an ordinary row, so the question is asked and answered with Yes.
        // The delete then fails on the changed row, and its message comes last.
        EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A tétel törlése nem sikerült! Próbálja újra!"));
    });
    // buildno 1 comes from the other workstation alone; the failed delete changed nothing.
    EXPECT_EQ(sor(QStringLiteral("raktar"), polcos), QStringLiteral("Polcos|T||1"));
    // The location has to survive as well: a delete that fails must not have removed what belongs
    // to the row.
    EXPECT_EQ(sorokSzama(QStringLiteral("polchely")), 1);
}

TEST_F(Torzsadatok, ReverseChargeKey)
{
    // The company starts with a FAD key. While it exists, a new key with that short name would
    // count as a duplicate.
    sql(QStringLiteral("delete from afakulcs where rovidnev='FAD'"));
    const QString kerdes = QStringLiteral("Figyelem ez a rövidítés a fordított adózáshoz van fenntartva!\r\n"
                                          "Biztosan a fordított adózása hatálya alá eső kulcsot akar rögzíteni?");
    // The short name in small letters is recognised as the reserved one too.
    const Kitoltes mas{{{"DBAfakulcsHOSSZUNEV", "Különleges"}, {"DBAfakulcsROVIDNEV", "fad"}}, 0};

    m_messages->answer(QMessageBox::No);
    // No stops the save, so the id is 0 and there is no further message.
    EXPECT_EQ(mentes(QStringLiteral("ÁFA kulcs"), 0, mas), 0);
    EXPECT_EQ(m_messages->texts(), QStringList{kerdes});
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Figyelem"));

    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    // Yes only answers the question; the rule of 0% is checked after it, and 5 breaks that rule.
    EXPECT_EQ(mentes(QStringLiteral("ÁFA kulcs"), 0, {mas.mezok, 5}), 0);
    EXPECT_EQ(m_messages->texts(), (QStringList{kerdes, QStringLiteral("Fordított adózás hatálya alá eső ÁFA kulcs értéke csak 0% lehet!")}));

    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    const int kulonleges = mentes(QStringLiteral("ÁFA kulcs"), 0, mas);
    EXPECT_GT(kulonleges, 0);
    EXPECT_EQ(m_messages->texts(), QStringList{kerdes});
    // Removed so that the next entry, with the same short name, is not a duplicate.
    sql(QStringLiteral("delete from afakulcs where id=%1").arg(kulonleges));

    // The reserved long name asks nothing.
    m_messages->clear();
    EXPECT_GT(mentes(QStringLiteral("ÁFA kulcs"), 0, {{{"DBAfakulcsHOSSZUNEV", "Fordított ÁFA"}, {"DBAfakulcsROVIDNEV", "FAD"}}, 0}), 0);
    EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(Torzsadatok, UsedVatKeysKeepTheirNamesAndRates)
{
    const int afa5 = id(QStringLiteral("afakulcs"), QStringLiteral("rovidnev='5%'"));
    const int afa18 = id(QStringLiteral("afakulcs"), QStringLiteral("rovidnev='18%'"));
    // The 5% key is used by a product and the 18% key by a document line; the two uses lock
    // different things.
    sql(QStringLiteral("insert into termek (megnevezes, mee, nettoar, bruttoar, afakod) values ('Víz', 'db', 100, 105, %1);"
                       "insert into biztetel (fejtipus, fejid, raktarid, termeknev, mee, mennyiseg, afakod, datum) "
                       "values ('Z', 1, 1, 'Só', 'db', 1, %2, now())")
            .arg(afa5)
            .arg(afa18));
    const QString nev = QStringLiteral("A megnevezés nem módosítható, mert a rendszerben hivatkozás történik rá!");
    const QString szazalek = QStringLiteral("Az ÁFA kulcs százaléka nem módosítható, mert a rendszerben hivatkozás történik rá!");
    struct Eset {
        int kulcs;
        Kitoltes k;
        QString uzenet;   // empty: saved
    };
    // A key on a document line keeps both names and its rate. A key used only by a product keeps
    // its rate, but its long name may change, as the last case shows.
    const Eset esetek[] = {
        {afa18, {{{"DBAfakulcsROVIDNEV", "18"}}}, nev},
        {afa18, {{{"DBAfakulcsHOSSZUNEV", "18%-OS ÁFA"}}}, nev},
        {afa18, {{}, 20}, szazalek},
        {afa5, {{}, 6}, szazalek},
        {afa5, {{{"DBAfakulcsHOSSZUNEV", "Kedvezményes"}}}, {}},
    };
    for (const Eset &e : esetek) {
        m_messages->clear();
        // An entry without a percent leaves the rate as loaded, so each case changes a single
        // thing.
        const int mentett = mentes(QStringLiteral("ÁFA kulcs"), e.kulcs, e.k);
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet}) << e.uzenet.toStdString();
        EXPECT_EQ(mentett, e.uzenet.isEmpty() ? e.kulcs : 0);
    }
    // Name and rate in one text: the new name was saved, and the rate is still 5 after the refused
    // 6.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select hosszunev || kulcs from afakulcs where id=?"), {afa5}).toString(),
              QStringLiteral("Kedvezményes5"));
}

TEST_F(Torzsadatok, TheLastActiveKeyCannotBeHidden)
{
    // The first statement hides all but the default key and the second removes the default mark.
    // In the reverse order every key would be hidden. What remains is one active key that is not
    // the default, so no other rule gets in the way.
    sql(QStringLiteral("update afakulcs set torolt='T' where alapertelmezett is null; update afakulcs set alapertelmezett=null"));
    const int afa27 = id(QStringLiteral("afakulcs"), QStringLiteral("rovidnev='27%'"));
    // Here the row is hidden with the box in the dialog and not by a delete; the same minimum of
    // one active row holds.
    EXPECT_EQ(mentes(QStringLiteral("ÁFA kulcs"), afa27, {{}, -1, {"CBAfakulcsTorolt"}}), 0);
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("Ez a tétel nem inaktíválható, mert legalább 1 aktív tételnek kell szerepelnie ebben a törzsben!")});
}

TEST_F(Torzsadatok, RightsAndTheWarehouseLimitedUser)
{
    const int kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    // A recorded code takes the right away. With PARTNERCSOP1_UJ recorded, a new partner group is
    // refused, while a new product group, for which nothing is recorded, is allowed.
    for (const char *kod : {"PARTNERCSOP1_UJ", "TERMEKCSOP1_TOROL", "IRSZ_MODOSIT", "MEGJEGYSABLON_UJ"})
        jogRogzites(m_cegId, kovacs, QString::fromLatin1(kod));
    bejelentkezes(kovacs);
    // Change and delete need a row to work on; without one they could not get as far as the entry
    // dialog.
    sql(QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Áru', 'T'); insert into irsz (irsz, varos) values ('1011', 'Budapest')"));
    struct Eset {
        QString node;
        void (TTorzsfoForm::*parancs)();
        // True when the command should open the entry dialog, false when it should only give the
        // message about the missing right.
        bool enged;
    };
    const Eset esetek[] = {
        {QStringLiteral("Partnercsoport"), &TTorzsfoForm::UjActExecute, false},
        {QStringLiteral("Termékcsoport"), &TTorzsfoForm::UjActExecute, true},
        {QStringLiteral("Termékcsoport"), &TTorzsfoForm::TorlesActExecute, false},
        {QStringLiteral("Irányítószám"), &TTorzsfoForm::ModositActExecute, false},
        {QStringLiteral("Irányítószám"), &TTorzsfoForm::UjActExecute, true},
        {QStringLiteral("Kiadás sablon"), &TTorzsfoForm::UjActExecute, false},
        {QStringLiteral("Raktár"), &TTorzsfoForm::ModositActExecute, true},
    };
    for (const Eset &e : esetek) {
        m_messages->clear();
        ablak(e.node, [&](TTorzsfoForm *form) {
            // An allowed command opens a dialog that blocks, so a step is registered for it even
            // though it does nothing. A refused command opens none, and nothing may be left
            // waiting.
            if (e.enged)
                HaMegnyilik([](QDialog *) {});
            (form->*e.parancs)();
        });
        EXPECT_EQ(m_messages->texts(), e.enged ? QStringList() : QStringList{NincsJog}) << e.node.toStdString();
    }

    // Limited to some warehouses: the warehouses can be browsed only; the other lists stay open.
    Futas.EngedelyezettRaktarak = QStringLiteral("1");
    ablak(QStringLiteral("Raktár"), [this](TTorzsfoForm *form) {
        EXPECT_FALSE(form->Lista->ures());
        for (auto parancs : {&TTorzsfoForm::UjActExecute, &TTorzsfoForm::ModositActExecute, &TTorzsfoForm::TorlesActExecute}) {
            m_messages->clear();
            (form->*parancs)();
            EXPECT_EQ(m_messages->texts(), QStringList{NincsJog});
        }
    });
    ablak(QStringLiteral("ÁFA kulcs"), [](TTorzsfoForm *form) {
        // The VAT keys are not affected: the dialog opens here.
        HaMegnyilik([](QDialog *) {});
        form->ModositActExecute();
    });
}

TEST_F(Torzsadatok, PerMachineWarehouse)
{
    const int foraktar = id(QStringLiteral("raktar"), QStringLiteral("alapertelmezett='T'"));
    const int mellek = ujRaktar(QStringLiteral("Mellékraktár"));
    // The company id is part of the name, so each company has its own value on a computer.
    const QString kulcs = Beall::AlapertelmezettRaktar.Kulcs() + QString::number(m_cegId);
    // Reads the stored value anew at each call. "nincs" means that nothing was ever stored, unlike
    // "0", which means that the value was cleared.
    auto tarolt = [&] { return RegOlvas(true, Kulcs::Beallitasok, kulcs, QStringLiteral("nincs")); };

    // A workstation: this computer's own default, shown in bold in place of the company's default.
    Futas.SzerverNev = QStringLiteral("KISZOLGALO");
    dialogus(QStringLiteral("Raktár"), mellek, [&](TTorzsModForm *form) {
        EXPECT_FALSE(form->CBAktGepRaktar->isHidden());
        EXPECT_EQ(form->CBRaktarAlapertelmezett->text(), QStringLiteral("Alapértelmezett felajánlás központi beállítás szerint"));
        // This computer's default may not be hidden either, just as the company's default may not.
        Kitolt(form, {{}, -1, {"CBAktGepRaktar", "CBRaktarTorolt"}});
        form->OKBtn->click();
        EXPECT_EQ(m_messages->texts(), QStringList{InaktivAlap});
        // The refused dialog is still open, so one box is corrected and the same dialog saved.
        form->CBRaktarTorolt->setChecked(false);
        form->OKBtn->click();
    });
    EXPECT_EQ(tarolt(), QString::number(mellek));
    ablak(QStringLiteral("Raktár"), [&](TTorzsfoForm *form) {
        const QAbstractItemModel *model = form->wwDBGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // The view may be sorted, so the id is asked from the proxy by the row shown. Exactly
            // the row of mellek has to be bold, and the company's default is not.
            const int sorId = form->Lista->proxy()->sorId(row);
            EXPECT_EQ(model->index(row, form->Lista->mezoOszlop(QStringLiteral("megnevezes"))).data(Qt::FontRole).value<QFont>().bold(), sorId == mellek);
        }
    });
    dialogus(QStringLiteral("Raktár"), mellek, [](TTorzsModForm *form) { EXPECT_TRUE(form->CBAktGepRaktar->isChecked()); });
    // Another warehouse saved keeps it; the warehouse itself saved without the box clears it.
    EXPECT_EQ(mentes(QStringLiteral("Raktár"), foraktar, {{}, -1, {"CBRaktarAlapertelmezett"}}), foraktar);
    EXPECT_EQ(tarolt(), QString::number(mellek));
    // The empty Kitoltes unticks every box, the one for this computer included, and so the stored
    // value becomes "0".
    EXPECT_EQ(mentes(QStringLiteral("Raktár"), mellek, {}), mellek);
    EXPECT_EQ(tarolt(), QStringLiteral("0"));

    // On the server computer the box is absent and every save forgets the value.
    RegIras(true, Kulcs::Beallitasok, kulcs, QString::number(mellek));
    // Three ways to name the computer itself; the name in small letters shows that case does not
    // matter.
    for (const QString &szerver : {QStringLiteral("."), QStringLiteral("localhost"), Futas.SzamitogepNev.toLower()}) {
        Futas.SzerverNev = szerver;
        // The main warehouse is saved here while the stored value points to mellek: any warehouse
        // saved clears it.
        dialogus(QStringLiteral("Raktár"), foraktar, [](TTorzsModForm *form) {
            EXPECT_TRUE(form->CBAktGepRaktar->isHidden());
            EXPECT_EQ(form->CBRaktarAlapertelmezett->text(), QStringLiteral("Alapértelmezett felajánlásnak kijelöl"));
            form->OKBtn->click();
        });
        EXPECT_EQ(tarolt(), QStringLiteral("0")) << szerver.toStdString();
        // Set again, so that the next server name has a value to clear.
        RegIras(true, Kulcs::Beallitasok, kulcs, QString::number(mellek));
    }
}

TEST_F(Torzsadatok, ChangeAndDeleteFromASecondWorkstation)
{
    const int irsz = db::scalar(mainDb(), QStringLiteral("insert into irsz (irsz, varos) values ('1011', 'Budapest') returning id")).toInt();
    dialogus(QStringLiteral("Irányítószám"), irsz, [&](TTorzsModForm *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Irányítószám módosítása"));
        EXPECT_EQ(form->DBIrszVaros->text(), QStringLiteral("Budapest"));
        // The other workstation changes the row after the dialog has loaded it. The raised buildno
        // is what marks the dialog's data as outdated.
        masik(QStringLiteral("update irsz set varos='Buda', buildno=buildno+1 where id=?"), {irsz});
        Kitolt(form, {{{"DBIrszVaros", "Pest"}}});
        form->OKBtn->click();
        EXPECT_EQ(m_messages->texts(), QStringList{Modositotta});
        masik(QStringLiteral("delete from irsz where id=?"), {irsz});
        // The dialog is still open after the first refusal. With the row gone, the second save has
        // to name the deletion and not a change.
        form->OKBtn->click();
        EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Ezt a tételt egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));
    });
    m_messages->clear();
    // The row is already missing when the dialog opens: it gives its own message and rejects
    // without any step, so none is passed.
    EXPECT_EQ(dialogus(QStringLiteral("Irányítószám"), irsz, nullptr), QDialog::Rejected);
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!")});
}

TEST_F(Torzsadatok, TheWindowFromTheMainWindow)
{
    // The hidden key stays in the list and serves the check of the row colour below.
    sql(QStringLiteral("update afakulcs set torolt='T' where rovidnev='5%'"));
    HaMegnyilik([this](QDialog *dialog) {
        auto *form = qobject_cast<TTorzsfoForm *>(dialog);
        ASSERT_TRUE(form);
        // The window opens on the first node, and its header names the list shown.
        EXPECT_EQ(form->Fejlec->Felirat->text(), QStringLiteral("Törzsadatok karbantartása (Raktár)"));
        QStringList csomopontok;
        // The iterator visits a parent before its children, so the three template kinds follow
        // "Megjegyzés sablonok".
        for (QTreeWidgetItemIterator it(form->TorzsFa); *it; ++it)
            csomopontok << (*it)->text(0);
        EXPECT_EQ(csomopontok.join(QLatin1Char(',')), QStringLiteral("Raktár,ÁFA kulcs,Partnercsoport,Termékcsoport,Megjegyzés sablonok,"
                                                                      "Bevételezés sablon,Kiadás sablon,Átadás sablon,Irányítószám"));

        // The VAT keys by rate, highest first; the hidden one painted, the default one bold.
        form->TorzsFa->setCurrentItem(form->TorzsFa->findItems(QStringLiteral("ÁFA kulcs"), Qt::MatchExactly).first());
        const QAbstractItemModel *model = form->wwDBGrid1->model();
        const int nev = form->Lista->mezoOszlop(QStringLiteral("hosszunev"));
        EXPECT_EQ(model->index(0, nev).data().toString(), QStringLiteral("27%-os ÁFA"));
        EXPECT_TRUE(model->index(0, nev).data(Qt::FontRole).value<QFont>().bold());
        // Row 2 is the 5% key: the order goes by rate, and being hidden does not move it to the
        // end.
        EXPECT_EQ(model->index(2, nev).data().toString(), QStringLiteral("5%-os ÁFA"));
        EXPECT_EQ(model->index(2, nev).data(Qt::BackgroundRole).value<QColor>(), Futas.ToroltSorSzin);
        // The rate column has to use the number delegate; the class is compared by name.
        EXPECT_EQ(form->wwDBGrid1->itemDelegateForColumn(form->Lista->mezoOszlop(QStringLiteral("kulcs")))->metaObject()->className(),
                  QByteArray("SzamMegjelenito"));

        // The templates' parent node: no list, every command says to choose a kind.
        form->TorzsFa->setCurrentItem(form->TorzsFa->findItems(QStringLiteral("Megjegyzés sablonok"), Qt::MatchExactly).first());
        EXPECT_FALSE(form->wwDBGrid1->isVisibleTo(form));
        EXPECT_TRUE(form->SablonTipusLabel->isVisibleTo(form));
        m_messages->clear();
        form->UjActExecute();
        form->TorlesActExecute();
        // Two commands were run, so the same message is expected twice and no dialog opens.
        EXPECT_EQ(m_messages->texts(), QStringList(2, QStringLiteral("Kérem, válassza ki a megjegyzés sablon típusát a bal oldali felsorolásból!")));
    });
    m_mainForm->TorzsadatokAct->trigger();
}

// A new row's dialog, opened as the user opens it (the main window's "Törzsadatok", a list, "Új
// tétel"), is as tall as its one panel needs, not as all the lists' panels together.
TEST_F(Torzsadatok, TheEntryDialogIsAsTallAsItsPanel)
{
    HaMegnyilik([](QDialog *dialog) {
        auto *form = qobject_cast<TTorzsfoForm *>(dialog);
        ASSERT_TRUE(form);
        // The real button is looked up by its caption, so the dialog opens the way a user opens
        // it.
        QPushButton *uj = FeliratuGomb(form, QStringLiteral("Új tétel"));
        ASSERT_TRUE(uj);
        for (const QString &lista : {QStringLiteral("Raktár"), QStringLiteral("ÁFA kulcs"), QStringLiteral("Kiadás sablon"),
                                     QStringLiteral("Irányítószám")}) {
            SCOPED_TRACE(lista.toStdString());
            form->TorzsFa->setCurrentItem(form->TorzsFa->findItems(lista, Qt::MatchExactly | Qt::MatchRecursive).first());
            // Registered anew for each list, before the click that opens the dialog.
            HaMegnyilik([](QDialog *d) {
                // The height counts only once the dialog is on screen, so it is awaited first.
                Megjelenesig(d);
                // The size hint is what the panel in use needs. If the hidden panels of other
                // lists still took up room, the window would be taller than that.
                EXPECT_LE(d->height(), d->sizeHint().height());
                d->reject();
            });
            uj->click();
            // Had the dialog not opened, the height check inside the step would never have run and
            // the test would pass without it.
            EXPECT_FALSE(NemNyiltMeg());
        }
    });
    m_mainForm->TorzsadatokAct->trigger();
}
