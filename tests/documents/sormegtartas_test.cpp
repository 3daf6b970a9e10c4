/*
 * Checks what happens to an editor's lines when an Excel import is started over them, for receipts
 * and stocktake corrections alike. The windows open inside one another: the register's button
 * opens the editor, Ctrl+E there brings up the question, and the answer "Nem" leads to the wizard.
 * The handlers are therefore nested the same way, each armed before the click or key that opens
 * its window. Each case compares the editor's temporary lines before saving, and the stored lines
 * after it, with one expected line.
 */
#include "core/beallitaskulcsok.h"
#include "core/bizonylattipusok.h"
#include "core/common.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyilv.h"
#include "documents/bevetelimport.h"
#include "documents/leltarimport.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarnyilv.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/importteszt.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/scripted.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

const QDate Kelt(2024, 3, 1);
const QString Megtartas = QStringLiteral("Szeretné megtartani a táblázatban jelenleg látható sorokat?");
const QString Hiba = QStringLiteral("Az adatok beemelése során hiba lépett fel, a művelet megszakítva!");

// Cancels the import wizard whenever it opens, and tells whether it did.
class VarazsloFigyelo {
public:
    // Polls every 5 ms. The event loop of a modal window keeps timers running, so the check works
    // even while the key press that opened the wizard has not returned. Rejecting the wizard ends
    // its loop, and the test goes on to report the fault instead of hanging.
    VarazsloFigyelo()
    {
        QObject::connect(&m_ora, &QTimer::timeout, [this] {
            // The cast gives null both when no modal window is open and when it is another kind,
            // such as the question box, which is left alone.
            if (auto *w = qobject_cast<ExcelImportAblak *>(QApplication::activeModalWidget())) {
                megnyilt = true;
                w->reject();
            }
        });
        m_ora.start(5);
    }
    bool megnyilt = false;

private:
    // Being a member, the timer ends with the watcher, so the lambda cannot run on a destroyed
    // object.
    QTimer m_ora;
};

// The question of "Beolvasás Excel fájlból" in each editor that reads lines from a sheet: a saved
// document with a line of Alma, opened for modification from its register's "Módosítás" button;
// Ctrl+E in the editor, over a sheet of Körte, 4 pieces at 10. The document is saved at the end and
// its stored lines read back.
class SorokMegtartasa : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
        cegCim();
        m_alma = termek(QStringLiteral("Alma"));
        termek(QStringLiteral("Körte"));
        // One row: name in column A, quantity 4 in B, price 10 in C. The file lies in the
        // fixture's temporary folder and is removed with it.
        m_fajl = XlsFajl(m_mappa.path(), QStringLiteral("korte"), {{"Körte", 4, 10}});
    }

    // Holds what differs between the two editors, so that one loop can test both. The parts are
    // functions because every case needs a newly stored document and a new register.
    struct Fajta {
        const char *nev;
        QString tipus;
        std::function<int()> mentett;   // the saved document's id
        std::function<std::unique_ptr<BizonylatNyilvantartas>()> nyilv;
        QString tetelTabla;             // the editor's temporary lines
        std::function<void(ExcelImportAblak *)> oszlopok;   // page 2: the key by name in A, the quantity in B
        // The saved line as "name:quantity", expected unchanged whenever the import does not
        // finish.
        QString mentettSor;
    };

    int m_alma = 0;
    QTemporaryDir m_mappa;
    QString m_fajl;
};

// The first two leave the question without an answer. The other three answer "Nem" and differ in
// how the wizard ends: cancelled, failing to write, or finished.
enum class Valasz { Esc, Bezaras, NemMegse, NemHiba, NemBeolvasas };

// Esc and the title bar's close button on the real box abandon the import with the lines as they
// were; "Nem" drops them only together with the lines a finished import brings in: a wizard
// cancelled, or one whose writing fails, leaves them.
TEST_F(SorokMegtartasa, LinesGoOnlyWithAFinishedImport)
{
    const Fajta fajtak[] = {
        {"receipt", QStringLiteral("+"),
         [this] {
             const int id = fej(QStringLiteral("bevetbizonylat"), Kelt);
             sql(QStringLiteral("update bevetbizonylat set kiallitoadatok='1011 Budapest' where id=%1").arg(id));
             sor(QStringLiteral("+"), id, m_foraktar, m_alma, 5, 5, 100, Kelt, 127);
             return id;
         },
         [] { return std::make_unique<TBevetelezesnyilvForm>(); }, Bizonylat::Bevetelezes.tempTetel,
         [](ExcelImportAblak *d) {
             auto *w = qobject_cast<TBevetelImportForm *>(d);
             ASSERT_TRUE(w);
             OszlopBetu(w->OszlopTermekAzon, QStringLiteral("A"));
             w->TermekAzonCombo->setCurrentIndex(1);
             OszlopBetu(w->OszlopNyitoKeszlet, QStringLiteral("B"));
             OszlopBetu(w->OszlopNyitoKeszletEar, QStringLiteral("C"));
         },
         QStringLiteral("Alma:5")},
        {"stocktake correction", QStringLiteral("L"),
         [this] {
             // The id is fixed at 1; this works for several cases because the tables are emptied
             // after each.
             sql(QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) values (1, '2024-03-01', 'Leltár', %1, '2000')")
                     .arg(m_foraktar));
             sor(QStringLiteral("L"), 1, m_foraktar, m_alma, 2, 2, 0, Kelt);
             return 1;
         },
         [] { return std::make_unique<TLeltarnyilvForm>(); }, TLeltarKiallitForm::TetelTabla,
         [](ExcelImportAblak *d) {
             auto *w = qobject_cast<TLeltarImportForm *>(d);
             ASSERT_TRUE(w);
             OszlopBetu(w->OszlopTermekAzon, QStringLiteral("A"));
             w->TermekAzonCombo->setCurrentIndex(1);
             OszlopBetu(w->OszlopValosKeszlet, QStringLiteral("B"));
             // The sheet has no column of notes, so this choice is cleared.
             OszlopBetu(w->OszlopMegjegyzes, QString());
         },
         QStringLiteral("Alma:2")},
    };
    const struct {
        const char *nev;
        Valasz valasz;
    } esetek[] = {
        {"Esc", Valasz::Esc},
        {"close button", Valasz::Bezaras},
        {"Nem, the wizard cancelled", Valasz::NemMegse},
        {"Nem, the lines cannot be written", Valasz::NemHiba},
        {"Nem, the import finished", Valasz::NemBeolvasas},
    };
    for (const Fajta &fajta : fajtak) {
        for (const auto &e : esetek) {
            SCOPED_TRACE(std::string(fajta.nev) + ", " + e.nev);
            const int id = fajta.mentett();
            const auto nyilv = fajta.nyilv();
            nyilv->show();
            // The cast to float8 drops trailing zeros, so a quantity stored as 4.0000 reads as
            // "Körte:4".
            const QString tetelek =
                QStringLiteral("select termeknev || ':' || mennyiseg::float8 from %1 order by id").arg(TempTablaNev(fajta.tetelTabla));
            // Filled while the editor is open and compared after it has closed.
            QStringList szerkesztett;
            HaMegnyilik([&](QDialog *szerkeszto) {
                auto *f = static_cast<BizonylatSzerkeszto *>(szerkeszto);
                if (e.valasz == Valasz::Esc || e.valasz == Valasz::Bezaras) {
                    // No handler waits for a wizard in this branch, so if one opened by mistake
                    // the watcher would close it and record it.
                    VarazsloFigyelo figyelo;
                    QString kerdes;
                    {
                        // Real message boxes are needed here, since Esc and the close button
                        // cannot be tried on a scripted answer. The inner block limits them to the
                        // question, so saving below runs with the scripted messages again.
                        const RealMessages valodi;
                        HaMegnyilikElhagyas(e.valasz == Valasz::Esc ? Elhagyas::Esc : Elhagyas::Bezaras, &kerdes);
                        AblakBillentyu(f, Qt::Key_E, Qt::ControlModifier);
                        EXPECT_FALSE(NemNyiltMeg());
                    }
                    EXPECT_EQ(kerdes, Megtartas);
                    EXPECT_FALSE(figyelo.megnyilt);
                } else {
                    // Queued before Ctrl+E, because the question is asked while the key press is
                    // being handled.
                    m_messages->answer(QMessageBox::No);
                    HaMegnyilik([&](QDialog *d) {
                        auto *w = static_cast<ExcelImportAblak *>(d);
                        ImportFajl(*w, m_fajl, 1, 1);
                        w->TovabbBtnClick();
                        ASSERT_EQ(w->Oldal(), 2);
                        fajta.oszlopok(w);
                        if (e.valasz == Valasz::NemMegse) {
                            w->MegseBtn->click();
                            return;
                        }
                        // The constraint refuses Körte alone. The Alma line already in the table
                        // satisfies it, so adding it succeeds and it is the import's own insert
                        // that fails.
                        if (e.valasz == Valasz::NemHiba)
                            sql(QStringLiteral("alter table %1 add constraint hibas check (termeknev <> 'Körte')").arg(TempTablaNev(fajta.tetelTabla)));
                        w->TovabbBtnClick();
                        // After a failed write the wizard stays open; after a finished import it
                        // has closed.
                        EXPECT_EQ(w->isVisible(), e.valasz == Valasz::NemHiba);
                    });
                    AblakBillentyu(f, Qt::Key_E, Qt::ControlModifier);
                    EXPECT_FALSE(NemNyiltMeg());
                    EXPECT_EQ(m_messages->texts(), e.valasz == Valasz::NemHiba ? (QStringList{Megtartas, Hiba}) : QStringList{Megtartas});
                }
                // Read before saving, while the editor and its temporary table are in use. The
                // count below checks that the editor shows as many lines as the table holds.
                szerkesztett = sorok(tetelek);
                EXPECT_EQ(f->TetelekSzama(), szerkesztett.size());
                f->MentesBtn->click();
            });
            // Does not return until the editor is closed, so the handler above, saving included,
            // has run by the next line.
            nyilv->ModositBtn->click();
            EXPECT_FALSE(NemNyiltMeg());
            // One line in either outcome: a finished import replaces Alma with Körte:4 and does
            // not add to it, and in the other four cases the saved line stays.
            const QStringList vart{e.valasz == Valasz::NemBeolvasas ? QStringLiteral("Körte:4") : fajta.mentettSor};
            EXPECT_EQ(szerkesztett, vart);
            EXPECT_EQ(sorok(QStringLiteral("select termeknev || ':' || mennyiseg::float8 from biztetel where fejtipus=? and fejid=? order by id"),
                            {fajta.tipus, id}),
                      vart);
            // Messages and tables are emptied for the next case, which compares the whole list of
            // messages and stores its document anew.
            m_messages->clear();
            sql(QStringLiteral("delete from biztetel; delete from bevetbizonylat; delete from leltar"));
        }
    }
}

} // namespace
