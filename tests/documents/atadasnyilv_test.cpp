/*
 * Checks the register of transfers between warehouses, and its printed list, against a small data
 * set built before each test. A test sets conditions on the filter dialog through szuro(), shows
 * the register through nyilv(), then reads the listed numbers, the filter description and the
 * totals. Both helpers work on one shared register, so the conditions must be set before it is
 * shown. Dialogs and message boxes are modal, so handlers and answers are arranged before the
 * command that raises them. The warehouse limit and the clock are global state, which TearDown()
 * clears.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/osszegmezo.h"
#include "core/print/preview.h"
#include "documents/atadaskiallit.h"
#include "documents/atadasnyilv.h"
#include "documents/bizonylatlistanyomt.h"
#include "core/filters/bizonylatszures.h"
#include "core/lists/megnyitok.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "platform/report/reportlayout.h"
#include "reports/mozgaslista.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/listateszt.h"
#include "tests/fixture/printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QListWidget>
#include <QSqlField>
#include <QSqlRecord>
#include <QTimer>
#include <functional>
#include <memory>

// Google Test finds this overload through the argument's namespace, so it stands in the global one
// beside QString, outside the unnamed namespace below. Failures then show readable text instead of
// raw contents. It is inline so that equal definitions in several test sources can be linked
// together.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Three warehouses (Főraktár, Bolt and the hidden Régi) and three transfers, each line a source
// row (-q) and a target row (+q):
// - A-1 (2024-01-10) Főraktár -> Bolt, reference "H-1", saved by "anna": Alma 10 at 100;
// - A-2 (2024-02-05) Bolt -> Főraktár: Alma 2 at 100 and Körte 5 at 20;
// - A-3 (2024-03-01) Főraktár -> Régi: Körte 3 at 100.
class AtadasNyilvTeszt : public KeszletTeszt {
protected:
    void SetUp() override
    {
        // The base goes first: m_foraktar and the database the helpers write to come from it.
        KeszletTeszt::SetUp();
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_regi = raktar(QStringLiteral("Régi"), true);
        m_alma = termek(QStringLiteral("Alma"));
        m_korte = termek(QStringLiteral("Körte"));
        // The order of these three calls fixes the serial numbers 1, 2 and 3, which the serial
        // range condition counts on. The nets are 10 * 100 = 1000, 2 * 100 + 5 * 20 = 300 and 3 *
        // 100 = 300, so the whole list adds up to 1600.
        m_a1 = atadas(QStringLiteral("A-1"), QDate(2024, 1, 10), m_foraktar, m_bolt, {{m_alma, 10, 100}}, QStringLiteral("H-1"),
                      QStringLiteral("anna"));
        m_a2 = atadas(QStringLiteral("A-2"), QDate(2024, 2, 5), m_bolt, m_foraktar, {{m_alma, 2, 100}, {m_korte, 5, 20}});
        m_a3 = atadas(QStringLiteral("A-3"), QDate(2024, 3, 1), m_foraktar, m_regi, {{m_korte, 3, 100}});
    }
    void TearDown() override
    {
        // The register goes before the base is torn down; left to the fixture's destructor, it
        // would outlive TearDown().
        m_nyilv.reset();
        // The limit and the clock are process-wide, so a value left here would change what the
        // next test lists.
        Futas.EngedelyezettRaktarak.clear();
        sys::setClock({});
        KeszletTeszt::TearDown();
    }

    // The quantity is given as a positive number; atadas() applies the sign for each side.
    struct Tetel {
        int termek;
        double mennyiseg, egysegar;
    };
    // Writes the header first, because the rows need its id, then two rows for each line. For A-1
    // the net is 1000, the VAT 270 and the gross 1270; the rows are a stock change of -10 in
    // Főraktár and +10 in Bolt, both with quantity 10 and gross unit price 127.
    int atadas(const QString &szam, const QDate &kelt, int forras, int cel, const QList<Tetel> &tetelek, const QString &hivatkozas = QString(),
               const QString &felhasznalo = QString())
    {
        double netto = 0;
        for (const Tetel &t : tetelek)
            netto += t.mennyiseg * t.egysegar;
        // A null string becomes a typed SQL NULL, so an omitted reference or login is stored as
        // missing. An empty but non-null string would be stored as text.
        const auto ures = [](const QString &s) { return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
        // The serial is one above the highest in the table, or 1 when the table is empty.
        // "returning id" yields the new key from the same statement.
        const int id = db::scalar(mainDb(),
                                  QStringLiteral("insert into atadas (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, forrasraktar, celraktar, "
                                                 "kelt, netto, afa, brutto, tizedesbeallitasok, hivatkozasiszam, felhasznalonev) values (?, ?, "
                                                 "(select coalesce(max(sorszam),0)+1 from atadas), 'Teszt Kft', '', ?, ?, ?, ?, ?, ?, '2200', ?, ?) "
                                                 "returning id"),
                                  {szam, kelt.year(), forras, cel, kelt, netto, netto * 0.27, netto * 1.27, ures(hivatkozas), ures(felhasznalo)})
                           .toInt();
        for (const Tetel &t : tetelek) {
            // Quantity is positive on both rows; the sign of the stock change is what tells source
            // from target, and the remark test below selects by it.
            sor(QStringLiteral("A"), id, forras, t.termek, t.mennyiseg, -t.mennyiseg, t.egysegar, kelt, t.egysegar * 1.27);
            sor(QStringLiteral("A"), id, cel, t.termek, t.mennyiseg, t.mennyiseg, t.egysegar, kelt, t.egysegar * 1.27);
        }
        return id;
    }

    // The register's filter dialog, reset as every opener does; the register is made unshown.
    TAtadasSzuresForm &szuro()
    {
        // The reset happens at creation alone. Later calls return the dialog with its conditions
        // kept, which lets nyilv() call this without losing what a test has set.
        if (!m_nyilv) {
            m_nyilv = std::make_unique<TAtadasnyilvForm>();
            m_nyilv->Szures->SzuresTorlese();
        }
        return *m_nyilv->Szures;
    }
    // The register shown over its filter as set; shown again, it lists anew as when opened.
    TAtadasnyilvForm &nyilv()
    {
        // Called for its side effect: it makes the register if there is none yet.
        szuro();
        // Qt does nothing when show() is called on a visible widget, so the register is hidden
        // first to get a new show event and with it a new listing.
        m_nyilv->hide();
        m_nyilv->show();
        return *m_nyilv;
    }
    static QStringList oszlop(const Nyilvantartas *lista, const QString &mezo) { return ListaOszlop(lista, mezo); }
    // Needs an existing register, so szuro() or nyilv() must have run before.
    QStringList szamok() const { return oszlop(m_nyilv.get(), QStringLiteral("BIZONYLATSZAM")); }
    // Moves the list to the transfer with this number; the delete, copy and modify commands then
    // act on it.
    void allas(const QString &szam) { m_nyilv->Lista->pozicionalasSzovegre(QStringLiteral("BIZONYLATSZAM"), szam); }
    // A warehouse condition with one ticked entry; the id goes in as text.
    static TSzuresCsopArray Raktar(int id, const QString &nev) { return {{QString::number(id), nev, true}}; }
    // Asks the database rather than the list, so a row that merely vanished from the view does not
    // pass for deleted.
    bool letezik(int id) const { return db::exists(mainDb(), QStringLiteral("select 1 from atadas where id=?"), {id}); }
    // A user of the company with the given rights taken away.
    void felhasznalo(const QStringList &tiltott)
    {
        // The counter gives each user of a test a login of its own: f1, f2 and so on.
        const int id = felhasznaloRogzites(QStringLiteral("f%1").arg(++m_felhasznalok), QStringLiteral("Felhasználó"));
        for (const QString &jog : tiltott)
            jogRogzites(m_cegId, id, jog);
        // The login comes last, after the denied rights have been recorded.
        bejelentkezes(id);
    }
    static QSqlRecord mozgasSor(const QString &szam)
    {
        // A movement row cut down to the document number. The field has to be appended before its
        // value is set, as setValue() has no effect on an index that does not exist.
        QSqlRecord sor;
        sor.append(QSqlField(QStringLiteral("BIZONYLATSZAM"), QMetaType(QMetaType::QString)));
        sor.setValue(0, szam);
        return sor;
    }

    // Owned by the fixture. References handed out by szuro() and nyilv() are dead after a reset()
    // and must be fetched again.
    std::unique_ptr<TAtadasnyilvForm> m_nyilv;
    int m_bolt = 0, m_regi = 0, m_alma = 0, m_korte = 0;
    // Header ids of A-1, A-2 and A-3, for checks that go to the tables.
    int m_a1 = 0, m_a2 = 0, m_a3 = 0;
    int m_felhasznalok = 0;
};

// The refusal expected from all three openers when the user may handle a single warehouse.
const QString EgyRaktar = QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!");

} // namespace

// Each condition with the transfers it lists and its description.
TEST_F(AtadasNyilvTeszt, ConditionsListAndDescribe)
{
    // beallitas works on a freshly reset filter. An empty leiras means that the description is not
    // compared, not that it has to be empty.
    struct Eset {
        const char *nev;
        std::function<void(TAtadasSzuresForm &)> beallitas;
        QStringList szamok;
        QStringList leiras;
    };
    // Some results traced: serial from 2 leaves A-2 and A-3; "h-1" finds "H-1" whatever the case,
    // while the description keeps the text as typed; a net of at most 300 keeps A-2 and A-3, whose
    // nets are exactly 300, and drops A-1 with 1000.
    const QList<Eset> esetek{
        {"nothing", [](TAtadasSzuresForm &) {}, {"A-1", "A-2", "A-3"}, {}},
        // A source alone lists every transfer out of it, whatever its target.
        {"source", [&](TAtadasSzuresForm &s) { s.ForrasRaktarak = Raktar(m_foraktar, QStringLiteral("Főraktár")); }, {"A-1", "A-3"},
         {QStringLiteral("az árukiadó raktár \"Főraktár\".")}},
        {"source and target",
         [&](TAtadasSzuresForm &s) {
             // The two lists narrow each other: A-1 and A-3 leave Főraktár, and of these A-1 alone
             // arrives in Bolt. In the description a comma ends the first condition and a full
             // stop the last.
             s.ForrasRaktarak = Raktar(m_foraktar, QStringLiteral("Főraktár"));
             s.CelRaktarak = Raktar(m_bolt, QStringLiteral("Bolt"));
         },
         {"A-1"}, {QStringLiteral("az árukiadó raktár \"Főraktár\","), QStringLiteral("a bevételező raktár \"Bolt\".")}},
        {"reference", [](TAtadasSzuresForm &s) { s.hivatkozasiszam->setText(QStringLiteral("h-1")); }, {"A-1"},
         {QStringLiteral("a hivatkozási szám: \"h-1\" .")}},
        {"serial range", [](TAtadasSzuresForm &s) { s.sorszamtol->setText(QStringLiteral("2")); }, {"A-2", "A-3"}, {}},
        {"net total", [](TAtadasSzuresForm &s) { s.nettoarig->setErtek(300); }, {"A-2", "A-3"},
         {QStringLiteral("az átadás nettó végösszeg kisebb egyenlő, mint 300.")}},
        {"picked product", [&](TAtadasSzuresForm &s) { s.TermekreSzukites(m_alma, QStringLiteral("Alma")); }, {"A-1", "A-2"},
         {QStringLiteral("a termék belső sorszáma: %1.").arg(m_alma)}},
        // Körte 5 at 20 in A-2: both rows of the line have quantity 5 and net 100.
        {"line conditions on one line",
         [](TAtadasSzuresForm &s) {
             // Körte with a quantity of at least 4 fits A-2 with 5. A-3 has Körte, but 3 of it,
             // and A-1 has the quantity, but of Alma. A-2 is listed once although both of its
             // Körte rows fit.
             s.termeknevszurmod->setCurrentIndex(1);
             s.termeknev->setText(QStringLiteral("Körte"));
             s.mennyisegtol->setErtek(4);
         },
         {"A-2"}, {}},
        {"login", [](TAtadasSzuresForm &s) { s.Felhasznalok = {{QStringLiteral("anna"), QStringLiteral("Anna"), true}}; }, {"A-1"}, {}},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        // szuro() keeps earlier conditions, so without this reset each case would be narrowed by
        // the ones before it.
        szuro().SzuresTorlese();
        eset.beallitas(szuro());
        TAtadasnyilvForm &w = nyilv();
        EXPECT_EQ(szamok(), eset.szamok);
        if (!eset.leiras.isEmpty()) {
            EXPECT_EQ(w.SzuresLeiras, eset.leiras);
        }
        // Checked in every case, including those without an expected description: the filter
        // indicator has to agree with whether SzuresLeiras holds anything.
        EXPECT_EQ(w.szurtlistajelzo->isVisibleTo(&w), !w.SzuresLeiras.isEmpty());
    }
}

// Line conditions are met by either row of a line: the target row alone is in Bolt, and a stock
// change above 0 is the target's.
TEST_F(AtadasNyilvTeszt, EitherRowMeetsLineConditions)
{
    // A-1 has one line, so this changes a single row, the one that adds 10 Alma to Bolt. The
    // source row keeps its remark as it was.
    db::exec(mainDb(), QStringLiteral("update biztetel set megjegyzes='cél' where fejtipus='A' and fejid=? and keszletvaltozas>0"), {m_a1});
    szuro().tetelmegjegyzes->setText(QStringLiteral("cél"));
    nyilv();
    EXPECT_EQ(szamok(), QStringList{"A-1"});
}

// A user limited to two warehouses sees only the transfers between them, and always a filtered
// list with both warehouse fields described; the dialog's lists offer those two alone.
TEST_F(AtadasNyilvTeszt, RestrictedUserBothWarehouses)
{
    // The limit is a comma-separated list of warehouse ids, set before the register is built.
    Futas.EngedelyezettRaktarak = QStringLiteral("%1,%2").arg(m_foraktar).arg(m_bolt);
    TAtadasnyilvForm &w = nyilv();
    // A-3 starts from an allowed warehouse but ends in Régi, so it drops out: both ends have to be
    // allowed.
    EXPECT_EQ(szamok(), (QStringList{"A-1", "A-2"}));
    EXPECT_EQ(w.SzuresLeiras, (QStringList{QStringLiteral("az árukiadó raktár: csak a kezelésre jogosult raktárak,"),
                                           QStringLiteral("a bevételező raktár: csak a kezelésre jogosult raktárak.")}));
    EXPECT_TRUE(w.szurtlistajelzo->isVisibleTo(&w));

    // Registered before exec(), which does not return until the dialog closes; the click on Cancel
    // at the end of the handler is what lets the test go on.
    HaMegnyilik([](QDialog *d) {
        auto *s = static_cast<TAtadasSzuresForm *>(d);
        EXPECT_EQ(s->RaktarCLB->count(), 2);
        EXPECT_EQ(s->Raktar2CLB->count(), 2);
        s->MegseBtn->click();
    });
    szuro().exec();
}

// The dialog: no partner, no line warehouse or VAT lists; F3 on the first tab opens nothing;
// "Szűrés KI" clears the dates and the ticks of both warehouse lists.
TEST_F(AtadasNyilvTeszt, DialogLayoutAndReset)
{
    TAtadasSzuresForm &s = szuro();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Átadások szűrése"));
    // These pointers are null, so the controls do not exist on this dialog, while the partner name
    // exists and is just hidden. Code shared with other filters has to allow for both.
    EXPECT_FALSE(s.AfakulcsCLB);
    EXPECT_FALSE(s.Partnercsop1CLB);
    EXPECT_FALSE(s.ugyfelnev->isVisibleTo(&s));
    HaMegnyilik([](QDialog *d) {
        auto *sz = static_cast<TAtadasSzuresForm *>(d);
        sz->PartnerKeresesActExecute();
        sz->kelttol->setDatum(QDate(2024, 2, 1));
        // The ticks are made on the widgets; the test reads them from ForrasRaktarak and
        // CelRaktarak after OK has closed the dialog.
        sz->RaktarCLB->item(0)->setCheckState(Qt::Checked);
        sz->Raktar2CLB->item(0)->setCheckState(Qt::Checked);
        sz->OKBtn->click();
    });
    EXPECT_EQ(s.exec(), QDialog::Accepted);
    EXPECT_FALSE(SzuresListaUres(s.ForrasRaktarak));
    EXPECT_FALSE(SzuresListaUres(s.CelRaktarak));
    // The lists were shown to be filled just above, so finding them empty afterwards is the work
    // of the reset.
    s.SzuresTorlese();
    EXPECT_TRUE(SzuresListaUres(s.ForrasRaktarak));
    EXPECT_TRUE(SzuresListaUres(s.CelRaktarak));
    EXPECT_FALSE(s.kelttol->datum().isValid());
}

// Heading, totals, the commands a transfer has, and the number as the second sort key.
TEST_F(AtadasNyilvTeszt, ListHeadingTotalsOrder)
{
    // Inserted last but dated like A-1, so it can come first in the list only through the number
    // as second key.
    atadas(QStringLiteral("A-0"), QDate(2024, 1, 10), m_bolt, m_foraktar, {{m_alma, 1, 50}});
    TAtadasnyilvForm &w = nyilv();
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("Raktárak közötti átadások áttekintése (4 bizonylat)"));
    EXPECT_EQ(szamok(), (QStringList{"A-0", "A-1", "A-2", "A-3"}));
    EXPECT_EQ(oszlop(&w, QStringLiteral("FORRASRAKTARNEVE")), (QStringList{"Bolt", "Főraktár", "Bolt", "Főraktár"}));
    EXPECT_EQ(oszlop(&w, QStringLiteral("CELRAKTARNEVE")), (QStringList{"Főraktár", "Bolt", "Főraktár", "Régi"}));
    // In list order: A-0 gives 1 * 50, A-1 1000, A-2 and A-3 300 each, 1650 in all.
    EXPECT_DOUBLE_EQ(w.NettoOsszesen, 50 + 1000 + 300 + 300);
    EXPECT_FALSE(w.StornoAct->isVisible());
    EXPECT_FALSE(w.UAdatlapAct->isVisible());
    EXPECT_EQ(w.ErintettTermekekAct->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_TRUE(w.ExcelBtn->isEnabled());
    ASSERT_TRUE(w.VonalkodMenu);
    QStringList vonalkod;
    for (QAction *a : w.VonalkodMenu->actions()) {
        vonalkod << a->text();
        EXPECT_TRUE(a->isEnabled());
    }
    EXPECT_EQ(vonalkod, (QStringList{"Az átadott mennyiség alapján", "Azonos mennyiséggel"}));

    // Sorting is set on the list, but the rows change order when the register is refreshed.
    // Descending applies to the second key too: A-1 now stands before A-0 on their shared date.
    w.Lista->RendezesiMezo = QStringLiteral("KELT");
    w.Lista->RendezesiIrany = QStringLiteral("DESC");
    w.FrissitActExecute();
    EXPECT_EQ(szamok(), (QStringList{"A-3", "A-2", "A-1", "A-0"}));
}

// The openers: a user allowed one warehouse is refused by each before the right; the product's
// opener lists its transfers of every date, the movement list's the one number.
TEST_F(AtadasNyilvTeszt, Openers)
{
    // Three ways into the same register: the general one, by product, and by a movement row of
    // type "A".
    const std::function<void()> nyitok[] = {
        [&] { AtadasokAttekintese(nullptr); },
        [&] { TermekAtadasai(nullptr, m_alma, QStringLiteral("Alma")); },
        [&] { Megnyito().Bizonylat.value(QStringLiteral("A"))(nullptr, mozgasSor(QStringLiteral("A-1"))); },
    };
    // This user lacks the entry right and is also limited to one warehouse. Getting the warehouse
    // message shows which check runs first.
    felhasznalo({QStringLiteral("ATADAS_BELEP")});
    Futas.EngedelyezettRaktarak = QString::number(m_bolt);
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "register opened"; });
    for (const auto &nyito : nyitok) {
        // Cleared before each opener, so that the comparison sees the messages of that opener
        // alone.
        m_messages->clear();
        nyito();
        EXPECT_EQ(m_messages->texts(), QStringList{EgyRaktar});
    }
    EXPECT_TRUE(NemNyiltMeg());
    // With the limit lifted, the missing right is the obstacle that remains, and the message
    // changes accordingly.
    Futas.EngedelyezettRaktarak.clear();
    m_messages->clear();
    TermekAtadasai(nullptr, m_alma, QStringLiteral("Alma"));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    // Back to user 1, under whom the openers below are let through.
    bejelentkezes(1);

    QStringList listazott;
    // Copies the numbers while the register is open, since the opener that made the window returns
    // after it has closed. The handler is registered again before each opening.
    const auto figyelo = [&](QDialog *d) { listazott = oszlop(static_cast<TAtadasnyilvForm *>(d), QStringLiteral("BIZONYLATSZAM")); };
    HaMegnyilik(figyelo);
    TermekAtadasai(nullptr, m_alma, QStringLiteral("Alma"));
    EXPECT_EQ(listazott, (QStringList{"A-1", "A-2"}));
    HaMegnyilik(figyelo);
    Megnyito().Bizonylat.value(QStringLiteral("A"))(nullptr, mozgasSor(QStringLiteral("A-3")));
    EXPECT_EQ(listazott, QStringList{"A-3"});

    // The main window: the user's default period.
    sys::setClock([] { return QDateTime(QDate(2024, 2, 10), QTime(9, 0)); });
    // With the clock at 10 February 2024, this period takes in A-2 of 5 February and leaves out 10
    // January and 1 March.
    BeallitasIras(Beall::SzuresDatumIntervallum, QStringLiteral("HO"));
    HaMegnyilik(figyelo);
    m_mainForm->AtadasokAct->trigger();
    EXPECT_EQ(listazott, QStringList{"A-2"});
}

// Guards: the right first; delete asks, then removes the header and both rows of every line.
TEST_F(AtadasNyilvTeszt, GuardsAndDelete)
{
    // Both rights are denied, so modify and delete must each give one refusal, and neither may get
    // as far as the editor or the question.
    felhasznalo({QStringLiteral("ATADAS_MODOSIT"), QStringLiteral("ATADAS_TOROL")});
    TAtadasnyilvForm &w = nyilv();
    allas(QStringLiteral("A-1"));
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "editor opened"; });
    w.ModositActExecute();
    w.BizonylatTorlese();
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"),
                                                QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")}));
    EXPECT_TRUE(NemNyiltMeg());
    bejelentkezes(1);
    m_messages->clear();
    // The answer is queued before the command, because the question is raised inside
    // BizonylatTorlese().
    m_messages->answer(QMessageBox::Yes);
    w.BizonylatTorlese();
    EXPECT_EQ(m_messages->entries().at(0).text, QStringLiteral("Biztos benne, hogy törölni szeretné ezt az átadást?"));
    EXPECT_EQ(m_messages->entries().at(0).caption, QStringLiteral("Bizonylatszám (A-1)"));
    EXPECT_FALSE(letezik(m_a1));
    // Lines of several document types share this table, so a header id identifies its lines only
    // together with the type.
    EXPECT_FALSE(db::exists(mainDb(), QStringLiteral("select 1 from biztetel where fejtipus='A' and fejid=?"), {m_a1}));
    EXPECT_EQ(szamok(), (QStringList{"A-2", "A-3"}));
}

// With "Készlet nem mehet mínuszba" a transfer whose goods the target already issued stays.
TEST_F(AtadasNyilvTeszt, TargetStockRefusesDelete)
{
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    // A-1 brings 10 Alma into Bolt on 10 January, and this delivery note issues 8 of them on 20
    // January. Without A-1 those 8 would have no cover, so the stock of Bolt would go below zero.
    const int k = fej(QStringLiteral("szallitolevel"), QDate(2024, 1, 20));
    sor(QStringLiteral("Z"), k, m_bolt, m_alma, 8, -8);
    TAtadasnyilvForm &w = nyilv();
    allas(QStringLiteral("A-1"));
    m_messages->answer(QMessageBox::Yes);
    w.BizonylatTorlese();
    EXPECT_TRUE(letezik(m_a1));
    // The question and then the refusal: the stock is checked after the user has said yes.
    EXPECT_EQ(m_messages->entries().size(), 2);
}

// Copy and modify reach the transfer editor with the source, modify with the transfer itself.
TEST_F(AtadasNyilvTeszt, CopyAndModifyReachEditor)
{
    TAtadasnyilvForm &w = nyilv();
    allas(QStringLiteral("A-2"));
    // One pair per opening of the editor: the id to be modified, then the id of the source.
    QList<QPair<int, int>> megnyitasok;
    // The commands do not return while the editor is open, so a timer started beforehand has to
    // watch for it, read its ids and close it. It polls every 5 ms until the editor exists and is
    // visible.
    const auto figyeles = [&] {
        auto *timer = new QTimer(&w);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            if (!EgyPeldany<TAtadasKiallitForm>() || !EgyPeldany<TAtadasKiallitForm>()->isVisible())
                return;
            // Stopped before anything else: reject() may raise a question with an event loop of
            // its own, and a further tick there would record the same opening twice.
            timer->stop();
            megnyitasok.append({EgyPeldany<TAtadasKiallitForm>()->ModositandoID, EgyPeldany<TAtadasKiallitForm>()->ForrasID});
            // A copy holds unsaved lines: leaving it asks.
            if (EgyPeldany<TAtadasKiallitForm>()->ModositandoID == 0)
                m_messages->answer(QMessageBox::Yes);
            EgyPeldany<TAtadasKiallitForm>()->reject();
        });
        timer->start(5);
    };
    figyeles();
    w.TetelMasolas(false);
    figyeles();
    w.ModositActExecute();
    ASSERT_EQ(megnyitasok.size(), 2);
    // A copy has nothing to modify, hence 0, and takes A-2 as source; modifying gives A-2 in both
    // places.
    EXPECT_EQ(megnyitasok[0], qMakePair(0, m_a2));
    EXPECT_EQ(megnyitasok[1], qMakePair(m_a2, m_a2));
}

// --- The list printout -----------------------------------------------------------------------------

namespace {

// Adds the preview to the register's fixture; the steps of a test run on the print window while it
// is open.
class AtadasListaNyomtatasTeszt : public AtadasNyilvTeszt {
protected:
    void TearDown() override
    {
        // The preview is released first, before the register and the base beneath it.
        m_preview.reset();
        AtadasNyilvTeszt::TearDown();
    }
    // Prints from m_nyilv, so nyilv() has to be called first. The cast relies on this command
    // opening a BizonylatListaNyomtatas.
    void nyomtatas(const std::function<void(BizonylatListaNyomtatas &)> &steps)
    {
        ListaNyomtatasElonezet(QStringLiteral("Átadások lista nyomtatása"), [this] { m_nyilv->ListaNyomtatasActExecute(); },
                               [&](ListaNyomtatasAblak &f) { steps(static_cast<BizonylatListaNyomtatas &>(f)); });
    }
    // Pages count from 0. The pointers lead into the pages of the report and are not owned by the
    // caller.
    static QList<const report::PlacedItem *> elemek(BizonylatListaNyomtatas &f, int lap, const QString &nev)
    {
        return RiportElemek(f.ppReport1, lap, nev);
    }
    static QStringList szovegek(BizonylatListaNyomtatas &f, int lap, const QString &nev) { return RiportSzovegek(f.ppReport1, lap, nev); }

    std::unique_ptr<TPreviewForm> m_preview = std::make_unique<TPreviewForm>();
};

} // namespace

// Both warehouse columns; the options under their own keys; a restricted user's list always
// carries the filter block; the totals are the register's.
TEST_F(AtadasListaNyomtatasTeszt, ColumnsFilterBlockTotals)
{
    RecordingPrinters nyomtatok;
    nyilv();
    nyomtatas([&](BizonylatListaNyomtatas &f) {
        EXPECT_EQ(f.ppReport1.editDef().page.orientation, QPageLayout::Landscape);
        // The temporary list dies at the end of the statement, but the item belongs to the report,
        // so the reference stays good.
        const report::Item &cim = elemek(f, 0, QStringLiteral("Cim")).first()->item;
        EXPECT_EQ(cim.text, QStringLiteral("Átadások listája"));
        EXPECT_EQ(cim.font.pointSize, 16);
        EXPECT_TRUE(cim.font.bold);
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("FORRASRAKTARNEVE")), (QStringList{"Főraktár", "Bolt", "Főraktár"}));
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("CELRAKTARNEVE")), (QStringList{"Bolt", "Főraktár", "Régi"}));
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("FORRASRAKTARNEVECim")), QStringList{"Árukiadó raktár"});
        EXPECT_TRUE(elemek(f, 0, QStringLiteral("SzuroFelirat")).isEmpty());
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("SzurMod2")), QStringList{"( 3 bizonylat )"});
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("OsszNetto")), QStringList{SzamFormat(0, 1600)});
        // "?" is the value for a missing key, so the comparison with "1" also shows that the
        // option was really written.
        EXPECT_EQ(RegOlvas(true, QStringLiteral("Nyomtatás"), QStringLiteral("Átadásnyilvántartás_satírozás"), QStringLiteral("?")),
                  QStringLiteral("1"));
    });

    // Dropping the register makes nyilv() build a new one, filter included, with the limit already
    // in force.
    m_nyilv.reset();
    Futas.EngedelyezettRaktarak = QStringLiteral("%1,%2").arg(m_foraktar).arg(m_bolt);
    nyilv();
    nyomtatas([&](BizonylatListaNyomtatas &f) {
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("SzuroFelirat")), QStringList{"Szűrőfeltételek:"});
        // A-3 goes to Régi and falls out, leaving 1000 + 300.
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("OsszNetto")), QStringList{SzamFormat(0, 1300)});
    });
}

// Shading restarts on every page; the totals of the whole list stand on the last page only.
TEST_F(AtadasListaNyomtatasTeszt, ShadingAndLastPageTotals)
{
    // 120 transfers of net 1 each, enough to fill several pages.
    for (int i = 10; i < 130; ++i)
        atadas(QStringLiteral("Y-%1").arg(i), QDate(2024, 4, 1), m_bolt, m_foraktar, {{m_alma, 1, 1}});
    RecordingPrinters nyomtatok;
    nyilv();
    nyomtatas([&](BizonylatListaNyomtatas &f) {
        SatirozasLaponkent(f.ppReport1);
        const report::ReportPages &lapok = f.ppReport1.pages();
        for (int lap = 0; lap < lapok.count(); ++lap) {
            // The totals must be missing on a page exactly when it is not the last one.
            EXPECT_EQ(elemek(f, lap, QStringLiteral("OsszNetto")).isEmpty(), lap != lapok.count() - 1);
        }
        // 1600 from the three basic transfers and 120 * 1 from the added ones.
        EXPECT_EQ(szovegek(f, lapok.count() - 1, QStringLiteral("OsszNetto")), QStringList{SzamFormat(0, 1720)});
    });
}

// The two warehouse names share the width the other columns leave, up to the amounts, and wrap.
TEST_F(AtadasListaNyomtatasTeszt, WarehouseColumnsShareTheFreeWidth)
{
    RecordingPrinters nyomtatok;
    nyilv();
    nyomtatas([&](BizonylatListaNyomtatas &f) {
        // The column headings are measured, as they span the full width of their columns whatever
        // the rows hold.
        const QRectF forras = elemek(f, 0, QStringLiteral("FORRASRAKTARNEVECim")).first()->rect;
        const QRectF cel = elemek(f, 0, QStringLiteral("CELRAKTARNEVECim")).first()->rect;
        const QRectF hivatkozas = elemek(f, 0, QStringLiteral("HIVATKOZASISZAMCim")).first()->rect;
        EXPECT_NEAR(forras.width(), cel.width(), 0.01);
        // Neighbouring columns stand 1 unit apart, so the next one starts at the right edge plus
        // 1.
        EXPECT_NEAR(cel.right() + 1, hivatkozas.left(), 0.01);
        // The last amount column ends 8 units inside the right edge of the page, which shows that
        // the name columns took up the free width without pushing the amounts out.
        EXPECT_NEAR(elemek(f, 0, QStringLiteral("BRUTTOCim")).first()->rect.right(), f.ppReport1.def().page.pageSize().width() - 8, 0.01);
        EXPECT_TRUE(elemek(f, 0, QStringLiteral("CELRAKTARNEVE")).first()->item.wordWrap);
        EXPECT_FALSE(elemek(f, 0, QStringLiteral("HIVATKOZASISZAM")).first()->item.wordWrap);
    });
}
