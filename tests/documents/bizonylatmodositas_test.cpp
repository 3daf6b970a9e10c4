/*
 * Gives commands in the document registers, works in the editor that opens and compares the stored
 * header and lines with what was entered. The command returns only after the editor has closed, so
 * a handler is armed with HaMegnyilik beforehand and does the editing and saving while the command
 * is still running; changing a line nests a second handler for the line dialog. NemNyiltMeg
 * afterwards shows whether an armed handler was left waiting. Both tests walk through tables of
 * document kinds and commands, and each round deletes its documents so that the next starts from
 * empty tables.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/egypeldany.h"
#include "core/widgets/osszegmezo.h"
#include "documents/atadaskiallit.h"
#include "documents/atadasnyilv.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyilv.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarkiallittetel.h"
#include "documents/leltarnyilv.h"
#include "documents/szallitolevelkiallit.h"
#include "documents/szallitolevelnyilv.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Day of the saved documents. The stocktake's insert below spells the same day as text, so the two
// have to be changed together.
const QDate Kelt(2024, 3, 1);

// A saved document of each kind, opened for modification from its own register the way a user
// does it: the register's "Módosítás" button or Enter on its row. The line of Alma (5 pieces, or a
// stocktake difference of +2) is changed to 7 (+3) in the line dialog, the header's reference (a
// stocktake's title) is typed anew, and the document is saved: the header keeps its number under a
// raised BUILDNO, with what was typed.
class BizonylatModositas : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        // Switched off because the tests expect saving to bring up no question or message.
        BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
        // The issuer's address that a new document's header takes.
        BeallitasIras(QStringLiteral("CEG_CIM"), QStringLiteral("Fő utca 1."));
        BeallitasIras(QStringLiteral("CEG_IRSZ"), QStringLiteral("1011"));
        BeallitasIras(QStringLiteral("CEG_VAROS"), QStringLiteral("Budapest"));
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_alma = termek(QStringLiteral("Alma"));
    }

    // One document kind in the table of the first test: how to store the document, which register
    // shows it, what to do in its editor and what must be found in the database afterwards.
    struct Fajta {
        const char *nev;
        QString tipus;
        std::function<int()> mentett;           // the saved document's id
        std::function<std::unique_ptr<BizonylatNyilvantartas>()> nyilv;
        std::function<void(QDialog *)> sorModositas;                 // in the editor: the line changed
        // F and B stand for the main warehouse and the shop, whose ids are known only at run time;
        // raktarak puts them in. The order must follow the ids, as the query sorts by raktarid.
        QStringList tarolt;                                          // raktarid:mennyiseg:keszletvaltozas
        QString fejTabla, szamMezo, hivatkozasMezo;                  // the header: its number and what was typed
    };

    // Stores a header and one line of 5 pieces directly in the database and returns the header's
    // id. elojel is the direction of the stock movement: with -1 the quantity stays 5 and the
    // stock change becomes -5.
    int bizonylat(const QString &tabla, const QString &tipus, int elojel)
    {
        const int id = fej(tabla, Kelt);
        sql(QStringLiteral("update %1 set kiallitoadatok='1011 Budapest' where id=%2").arg(tabla).arg(id));
        sor(tipus, id, m_foraktar, m_alma, 5, 5 * elojel, 100, Kelt, 127);
        return id;
    }

    // Changes the reference and the only line in the editors for receipts, delivery notes and
    // transfers. The cast needs an editor derived from BizonylatKiallitas, so the stocktake has
    // its own version in the table.
    static void tetelModositas(QDialog *szerkeszto)
    {
        auto *f = static_cast<BizonylatKiallitas *>(szerkeszto);
        f->HivatkozasiSzam->setText(QStringLiteral("H-9"));
        // Modositas works on the selected row, so one must be selected first.
        f->Grid->selectRow(0);
        // Armed before Modositas, which does not return until the line dialog is closed. The
        // signal is emitted by hand so that the amounts follow the new quantity before OK.
        HaMegnyilik([f](QDialog *) {
            f->TetelForm->EditMennyiseg->setErtek(7);
            emit f->TetelForm->EditMennyiseg->editingFinished();
            f->TetelForm->ActRendbenExecute();
        });
        f->Modositas();
        // Fails if Modositas came back without the line dialog having opened, in which case the
        // handler would still be waiting.
        EXPECT_FALSE(NemNyiltMeg());
    }

    // With warehouse id 1, "F:7:-7" becomes "1:7:-7". Plain replacement is enough because the rest
    // of the text is digits, signs and colons.
    QString raktarak(const QString &s) const
    {
        return QString(s).replace(QLatin1String("F"), QString::number(m_foraktar)).replace(QLatin1String("B"), QString::number(m_bolt));
    }

    int m_bolt = 0;
    int m_alma = 0;
};

TEST_F(BizonylatModositas, RegisterModifiesTheSavedDocument)
{
    const Fajta fajtak[] = {
        {"receipt", QStringLiteral("+"), [this] { return bizonylat(QStringLiteral("bevetbizonylat"), QStringLiteral("+"), 1); },
         [] { return std::make_unique<TBevetelezesnyilvForm>(); }, tetelModositas,
         {QStringLiteral("F:7:7")}, QStringLiteral("bevetbizonylat"), QStringLiteral("bizonylatszam"),
         QStringLiteral("hivatkozasiszam")},
        {"delivery note", QStringLiteral("Z"),
         [this] { return bizonylat(QStringLiteral("szallitolevel"), QStringLiteral("Z"), -1); },
         [] { return std::make_unique<TSzallitolevelnyilvForm>(); },
         tetelModositas, {QStringLiteral("F:7:-7")}, QStringLiteral("szallitolevel"),
         QStringLiteral("bizonylatszam"), QStringLiteral("megrendelesszama")},
        {"transfer", QStringLiteral("A"),
         [this] {
             const int id = atadasFej(m_foraktar, m_bolt, Kelt);
             // A transfer is stored as two lines, -5 at the source and +5 at the target. Changing
             // the one line seen in the editor must bring both to 7.
             sor(QStringLiteral("A"), id, m_foraktar, m_alma, 5, -5, 100, Kelt, 127);
             sor(QStringLiteral("A"), id, m_bolt, m_alma, 5, 5, 100, Kelt, 127);
             return id;
         },
         [] { return std::make_unique<TAtadasnyilvForm>(); }, tetelModositas,
         {QStringLiteral("F:7:-7"), QStringLiteral("B:7:7")}, QStringLiteral("atadas"),
         QStringLiteral("bizonylatszam"), QStringLiteral("hivatkozasiszam")},
        {"stocktake correction", QStringLiteral("L"),
         [this] {
             sql(QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) values (1, '2024-03-01', 'Leltár', %1, '2000')")
                       .arg(m_foraktar));
             // A stocktake line holds the difference found, here +2, as both its quantity and its
             // stock change.
             sor(QStringLiteral("L"), 1, m_foraktar, m_alma, 2, 2, 0, Kelt);
             return 1;
         },
         [] { return std::make_unique<TLeltarnyilvForm>(); },
         [](QDialog *szerkeszto) {
             // This editor has a title instead of a reference number, so the title takes the "H-9"
             // that is looked for in the header.
             auto *f = static_cast<TLeltarKiallitForm *>(szerkeszto);
             f->DBCim->setText(QStringLiteral("H-9"));
             f->Grid->selectRow(0);
             HaMegnyilik([f](QDialog *) {
                 // The counted stock is entered relative to the stock the program shows, so the
                 // difference is 3 whatever that stock is. Setting the value does not run the
                 // field's leave handling, so it is called before OK.
                 f->TetelForm->ValosKeszlet->setErtek(f->TetelForm->GepiKeszletErtek() + 3);
                 f->TetelForm->ValosKeszletKilepes();
                 f->TetelForm->OKBtn->click();
             });
             f->Modositas();
             EXPECT_FALSE(NemNyiltMeg());
         },
         {QStringLiteral("F:3:3")}, QStringLiteral("leltar"), QStringLiteral("id"),
         QStringLiteral("cim")},
    };
    const struct {
        const char *nev;
        std::function<void(BizonylatNyilvantartas &)> parancs;
    } parancsok[] = {
        {"Módosítás button", [](BizonylatNyilvantartas &w) { w.ModositBtn->click(); }},
        {"Enter on the row",
         [](BizonylatNyilvantartas &w) {
             w.wwDBGrid1->setFocus();
             QTest::keyClick(w.wwDBGrid1, Qt::Key_Return);
         }},
    };
    for (const Fajta &fajta : fajtak) {
        for (const auto &parancs : parancsok) {
            SCOPED_TRACE(std::string(fajta.nev) + ", " + parancs.nev);
            const int id = fajta.mentett();
            // Read before the change, so that the number can be compared after saving. The
            // stocktake has no separate number here and uses its id.
            const QString szam = db::scalar(mainDb(), QStringLiteral("select %1 from %2").arg(fajta.szamMezo, fajta.fejTabla)).toString();
            const auto nyilv = fajta.nyilv();
            nyilv->show();
            bool megnyilt = false;
            HaMegnyilik([&](QDialog *szerkeszto) {
                megnyilt = true;
                // Opening a saved document must not show a message; this is checked before the
                // handler does anything else.
                EXPECT_EQ(m_messages->texts(), QStringList());
                fajta.sorModositas(szerkeszto);
                // BizonylatSzerkeszto is the base shared by the stocktake editor and the others,
                // so one cast serves all four kinds.
                static_cast<BizonylatSzerkeszto *>(szerkeszto)->MentesBtn->click();
            });
            parancs.parancs(*nyilv);
            // The handler has already run when the command returns. This catches a command that
            // opened nothing.
            EXPECT_TRUE(megnyilt);
            EXPECT_FALSE(NemNyiltMeg());
            EXPECT_EQ(m_messages->texts(), QStringList());
            QStringList tarolt;
            for (const QString &s : fajta.tarolt)
                tarolt << raktarak(s);
            // The casts to float8 drop the trailing zeros of the numeric columns, so 7 is read as
            // "7" and not with decimals.
            EXPECT_EQ(sorok(QStringLiteral("select raktarid || ':' || mennyiseg::float8 || ':' || keszletvaltozas::float8 from biztetel "
                                           "where fejtipus='%1' and fejid=%2 order by raktarid")
                                .arg(fajta.tipus)
                                .arg(id)),
                      tarolt);
            // Counts over all headers of the kind, so lines left behind or written under another
            // header are noticed too.
            EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel where fejtipus=?"), {fajta.tipus}).toInt(), fajta.tarolt.size());
            // Expects the old number, a BUILDNO of 1 after one modification, and the typed text.
            // concat_ws leaves out nulls, so a reference that was not stored would shorten the
            // text and fail the comparison.
            EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select concat_ws('|', %1, buildno, %2) from %3")
                                               .arg(fajta.szamMezo, fajta.hivatkozasMezo, fajta.fejTabla))
                          .toString(),
                      szam + QStringLiteral("|1|H-9"));
            m_messages->clear();
            // Lines and headers are both removed, as the next round stores a new document and
            // counts the lines of the whole table.
            sql(QStringLiteral("delete from biztetel; delete from bevetbizonylat; delete from szallitolevel; delete from atadas; delete from leltar"));
        }
    }
}

// A new document, a copy and a storno of a saved one, and a transfer derived from a receipt, each
// opened from the register's own command and saved from its editor with the reference typed in it:
// the stored header takes the next number of its kind and what was typed, the lines their stock
// change.
TEST_F(BizonylatModositas, RegisterSavesNewCopyAndStorno)
{
    const struct {
        const char *nev;
        QString tipus, fejTabla, elotag, hivatkozasMezo;
        // Direction of the stock movement: the stored change must equal the quantity times this
        // sign.
        int elojel;
        std::function<std::unique_ptr<BizonylatNyilvantartas>()> nyilv;
    } fajtak[] = {
        {"receipt", QStringLiteral("+"), QStringLiteral("bevetbizonylat"), QStringLiteral("B-"), QStringLiteral("hivatkozasiszam"), 1,
         [] { return std::make_unique<TBevetelezesnyilvForm>(); }},
        {"delivery note", QStringLiteral("Z"), QStringLiteral("szallitolevel"), QStringLiteral("K-"), QStringLiteral("megrendelesszama"), -1,
         [] { return std::make_unique<TSzallitolevelnyilvForm>(); }},
    };
    const struct {
        const char *nev;
        std::function<void(BizonylatNyilvantartas &)> parancs;
        // Needed only for a new document, which opens without lines; a copy and a storno bring
        // theirs from the source.
        std::function<void(BizonylatKiallitas &)> sorok;   // in the editor, before Save
        double mennyiseg;                                   // of the stored line: a storno's is the source's negated
    } parancsok[] = {
        {"Új", [](BizonylatNyilvantartas &w) { w.UjBtn->click(); },
         [this](BizonylatKiallitas &f) {
             // UjTetel does not return while the line dialog is open, so the entry is queued first
             // and runs in the dialog's own event loop. It reaches the dialog through EgyPeldany,
             // the shared instance the editor uses.
             QTimer::singleShot(0, [this] {
                 TBizonylatKiallitTetelForm *d = EgyPeldany<TBizonylatKiallitTetelForm>();
                 d->TermekAdatokBeallitasa(m_alma, QString());
                 d->EditMennyiseg->setErtek(2);
                 emit d->EditMennyiseg->editingFinished();
                 d->ActRendbenExecute();
                 // OK has stored the line of 2 and the dialog waits for another; rejecting it ends
                 // the entry and keeps the stored line.
                 d->reject();
             });
             f.UjTetel();
         },
         2},
        {"Másolás", [](BizonylatNyilvantartas &w) { w.MasolasBtn->click(); }, [](BizonylatKiallitas &) {}, 5},
        {"storno", [](BizonylatNyilvantartas &w) { w.StornoAct->trigger(); }, [](BizonylatKiallitas &) {}, -5},
    };
    for (const auto &fajta : fajtak) {
        for (const auto &parancs : parancsok) {
            SCOPED_TRACE(std::string(fajta.nev) + ", " + parancs.nev);
            // Also made for "Új", so that all three commands start from a register with one row.
            // The id serves to leave this document out of the query below.
            const int forras = bizonylat(fajta.fejTabla, fajta.tipus, fajta.elojel);
            const auto nyilv = fajta.nyilv();
            nyilv->show();
            bool megnyilt = false;
            HaMegnyilik([&](QDialog *szerkeszto) {
                megnyilt = true;
                auto *f = static_cast<BizonylatKiallitas *>(szerkeszto);
                parancs.sorok(*f);
                f->HivatkozasiSzam->setText(QStringLiteral("H-9"));
                f->MentesBtn->click();
            });
            parancs.parancs(*nyilv);
            EXPECT_TRUE(megnyilt);
            EXPECT_FALSE(NemNyiltMeg());
            EXPECT_EQ(m_messages->texts(), QStringList());
            // Leaves out the source, so the one remaining header must be the newly saved one; the
            // second next() below confirms that there is no other.
            QSqlQuery fej = db::exec(mainDb(), QStringLiteral("select id, bizonylatszam, ev, sorszam, %1, buildno from %2 where id<>?")
                                                   .arg(fajta.hivatkozasMezo, fajta.fejTabla),
                                     {forras});
            ASSERT_TRUE(fej.next());
            const int id = fej.value(0).toInt();
            const int ev = fej.value(2).toInt();
            EXPECT_EQ(fej.value(1).toString(), BizonylatszamFormat(ev, 1, fajta.elotag));
            // Serial number 1 is expected in each round, as the header tables are emptied at the
            // end of the round before.
            EXPECT_EQ(fej.value(3).toInt(), 1);
            EXPECT_EQ(fej.value(4).toString(), QStringLiteral("H-9"));
            // A first save starts at BUILDNO 0, unlike the modification test, where saving again
            // raises it to 1.
            EXPECT_EQ(fej.value(5).toInt(), 0);
            EXPECT_FALSE(fej.next());
            // For the storno of a delivery note the quantity is -5 and the change -1 times -5,
            // which is 5: the goods return to stock. A new delivery note of 2 gives -2.
            EXPECT_EQ(sorok(QStringLiteral("select raktarid || ':' || mennyiseg::float8 || ':' || keszletvaltozas::float8 from biztetel "
                                           "where fejtipus='%1' and fejid=%2")
                                .arg(fajta.tipus)
                                .arg(id)),
                      QStringList{QStringLiteral("%1:%2:%3")
                                      .arg(m_foraktar)
                                      .arg(parancs.mennyiseg)
                                      .arg(fajta.elojel * parancs.mennyiseg)});
            m_messages->clear();
            sql(QStringLiteral("delete from biztetel; delete from bevetbizonylat; delete from szallitolevel"));
        }
    }

    // Derived: a transfer built from the receipt by the receipt register's command, into the shop.
    SCOPED_TRACE("transfer from a receipt");
    // Again the only document in the register, so the command below has just this row to work
    // from.
    bizonylat(QStringLiteral("bevetbizonylat"), QStringLiteral("+"), 1);
    TBevetelezesnyilvForm nyilv;
    nyilv.show();
    bool megnyilt = false;
    HaMegnyilik([&](QDialog *szerkeszto) {
        megnyilt = true;
        auto *f = static_cast<TAtadasKiallitForm *>(szerkeszto);
        const int cel = f->CelRaktarCombo->findData(m_bolt);
        f->CelRaktarCombo->setCurrentIndex(cel);
        // The target has to be announced as a user's choice, because setting the index in code
        // does not emit activated.
        emit f->CelRaktarCombo->activated(cel);
        f->HivatkozasiSzam->setText(QStringLiteral("H-9"));
        f->MentesBtn->click();
    });
    nyilv.AtadasMeghivAct->trigger();
    EXPECT_TRUE(megnyilt);
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(m_messages->texts(), QStringList());
    QSqlQuery atadas = db::exec(mainDb(), QStringLiteral("select id, bizonylatszam, ev, forrasraktar, celraktar, hivatkozasiszam from atadas"));
    ASSERT_TRUE(atadas.next());
    const int id = atadas.value(0).toInt();
    EXPECT_EQ(atadas.value(1).toString(), BizonylatszamFormat(atadas.value(2).toInt(), 1, QStringLiteral("A-")));
    EXPECT_EQ(QStringLiteral("%1>%2 %3").arg(atadas.value(3).toInt()).arg(atadas.value(4).toInt()).arg(atadas.value(5).toString()),
              QStringLiteral("%1>%2 H-9").arg(m_foraktar).arg(m_bolt));
    // Sorted by stock change, the source's -5 comes before the target's 5. Both lines keep the
    // receipt's quantity of 5.
    EXPECT_EQ(sorok(QStringLiteral("select raktarid || ':' || mennyiseg::float8 || ':' || keszletvaltozas::float8 from biztetel "
                                   "where fejtipus='A' and fejid=%1 order by keszletvaltozas")
                        .arg(id)),
              (QStringList{QStringLiteral("%1:5:-5").arg(m_foraktar), QStringLiteral("%1:5:5").arg(m_bolt)}));
}

} // namespace
