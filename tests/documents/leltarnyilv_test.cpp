/*
 * Exercises the register of stocktake corrections from its filter dialog through the list to
 * deletion, opening and printing. A test sets conditions through szuro(), calls nyilv() to show
 * and list, then reads the listed ids with idk(); all three work on the one register held in
 * m_nyilv. Modal windows block their opener, so a handler is handed to HaMegnyilik before the
 * action that opens the window, and the checks inside it run while the window is up. The printing
 * tests further down reuse the same three corrections and read the laid-out report instead of the
 * grid.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/osszegmezo.h"
#include "app/main.h"
#include "core/print/preview.h"
#include "documents/bizonylatlistanyomt.h"
#include "core/filters/bizonylatszures.h"
#include "core/lists/megnyitok.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarnyilv.h"
#include "platform/db/query.h"
#include "platform/report/reportlayout.h"
#include "platform/system/system.h"
#include "reports/mozgaslista.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/listateszt.h"
#include "tests/fixture/printing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTabWidget>
#include <functional>
#include <memory>

// Stands in the global namespace beside QString, because GoogleTest finds PrintTo by
// argument-dependent lookup. With it a failed comparison shows the text as quoted UTF-8 and not as
// a run of separate characters.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Főraktár and Bolt; Alma and Körte (of the group Gyümölcs); three corrections:
// - 1 (2024-01-10) Főraktár "Januári leltár", note "éves zárás", saved by "anna": Alma +2;
// - 2 (2024-02-05) Bolt "Februári": Alma -1 and Körte +3;
// - 3 (2024-03-01) Főraktár "Márciusi": Körte +5.
class LeltarNyilvTeszt : public KeszletTeszt {
protected:
    // The order counts: warehouses and products are stored before the corrections that refer to
    // their ids, and the base fixture is set up before anything is written.
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_alma = termek(QStringLiteral("Alma"));
        m_korte = termek(QStringLiteral("Körte"));
        // "returning id" hands back the new group's key from the insert itself, so the product
        // group case can tick it later.
        m_csoport = db::scalar(mainDb(), QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Gyümölcs', 'T') returning id")).toInt();
        // Körte alone joins the group. Correction 1 holds nothing but Alma, so filtering by the
        // group must give 2 and 3 and leave 1 out.
        sql(QStringLiteral("update termek set csoport1=%1 where id=%2").arg(m_csoport).arg(m_korte));
        // The three corrections differ in date, title and number, and partly in warehouse, note,
        // user and line count, so a condition that had no effect would show up as a wrong list of
        // ids.
        leltar(1, QDate(2024, 1, 10), m_foraktar, QStringLiteral("Januári leltár"), {{m_alma, 2}}, QStringLiteral("éves zárás"),
               QStringLiteral("anna"));
        leltar(2, QDate(2024, 2, 5), m_bolt, QStringLiteral("Februári"), {{m_alma, -1}, {m_korte, 3}});
        leltar(3, QDate(2024, 3, 1), m_foraktar, QStringLiteral("Márciusi"), {{m_korte, 5}});
    }
    // The register goes before the base fixture is torn down. The permitted warehouses and the
    // clock are global state that would carry over into the next test, so both are put back here
    // whether or not this test changed them.
    void TearDown() override
    {
        m_nyilv.reset();
        Futas.EngedelyezettRaktarak.clear();
        sys::setClock({});
        KeszletTeszt::TearDown();
    }

    // Stores a header in leltar and then one line per pair through sor(), under the document type
    // 'L'. The signed difference is passed twice, as the quantity and as the stock change: Alma -1
    // is a line of -1 that also takes one from the stock.
    void leltar(int id, const QDate &kelt, int raktarId, const QString &cim, const QList<QPair<int, double>> &sorok,
                const QString &megjegyzes = QString(), const QString &felhasznalo = QString())
    {
        // A null string is bound as a typed null, so a correction made without a note or a user
        // has no value in that column, while an empty but non-null string would be stored as text.
        const auto ures = [](const QString &s) { return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
        db::exec(mainDb(),
                 QStringLiteral("insert into leltar (id, kelt, cim, megjegyzes, raktarid, tizedesbeallitasok, felhasznalonev) "
                                "values (?, ?, ?, ?, ?, '2000', ?)"),
                 {id, kelt, cim, ures(megjegyzes), raktarId, ures(felhasznalo)});
        for (const auto &[termekId, kulonbozet] : sorok)
            sor(QStringLiteral("L"), id, raktarId, termekId, kulonbozet, kulonbozet, 0, kelt);
    }

    // The register's filter dialog, reset as every opener does; the register is made unshown.
    TLeltarSzuresForm &szuro()
    {
        // The filter is cleared just once, when the register is made. Later calls return the
        // dialog with the conditions set so far, which lets a test set a field and then call
        // nyilv() without losing it.
        if (!m_nyilv) {
            m_nyilv = std::make_unique<TLeltarnyilvForm>();
            m_nyilv->Szures->SzuresTorlese();
        }
        // The reference points into the register, so it must not be used after m_nyilv is reset.
        return *m_nyilv->Szures;
    }
    // The register shown over its filter as set; shown again, it lists anew as when opened.
    TLeltarnyilvForm &nyilv()
    {
        // Called for its effect of making the register if there is none yet; the returned dialog
        // is not needed.
        szuro();
        // Showing a window that is already visible does nothing in Qt, so without hiding it first
        // a changed filter would not be listed.
        m_nyilv->hide();
        m_nyilv->show();
        return *m_nyilv;
    }
    // The ids come as text in the order of the rows, so comparing them checks the sorting as well
    // as the selection. The register must exist.
    QStringList idk() const { return ListaOszlop(m_nyilv.get(), QStringLiteral("ID")); }
    bool letezik(int id) const { return db::exists(mainDb(), QStringLiteral("select 1 from leltar where id=?"), {id}); }
    static QSqlRecord mozgasSor(const QString &szam)
    {
        QSqlRecord sor;
        sor.append(QSqlField(QStringLiteral("BIZONYLATSZAM"), QMetaType(QMetaType::QString)));
        sor.setValue(0, szam);
        return sor;
    }

    // Owns the register and, through it, the filter dialog. Its mere existence, shown or not,
    // makes the movement list's opener refuse, so tests that use the openers must mind when it is
    // set.
    std::unique_ptr<TLeltarnyilvForm> m_nyilv;
    int m_bolt = 0, m_alma = 0, m_korte = 0, m_csoport = 0;
};

} // namespace

// Each condition with the corrections it lists and its description line.
TEST_F(LeltarNyilvTeszt, ConditionsListAndDescribe)
{
    // One row of the table: the condition to set, the ids expected in order, and the description
    // lines. Empty leiras means that the wording is not compared, not that there must be none.
    struct Eset {
        const char *nev;
        std::function<void(TLeltarSzuresForm &)> beallitas;
        QStringList idk;
        QStringList leiras;
    };
    // Lambdas that need ids known only at run time capture by reference; they are called within
    // this test, while the fixture lives. Some limits by numbers: a quantity from 4 keeps
    // correction 3 (+5) and drops 2, whose largest line is +3; a line count from 2 keeps
    // correction 2 alone, the one with two lines.
    const QList<Eset> esetek{
        {"nothing", [](TLeltarSzuresForm &) {}, {"1", "2", "3"}, {}},
        {"serial range",
         [](TLeltarSzuresForm &s) {
             // Both ends belong to the range: from 2 to 3 lists 2 and 3.
             s.sorszamtol->setText(QStringLiteral("2"));
             s.sorszamig->setText(QStringLiteral("3"));
         },
         {"2", "3"}, {QStringLiteral("a sorszám 2 - 3.")}},
        {"dates", [](TLeltarSzuresForm &s) { s.kelttol->setDatum(QDate(2024, 2, 1)); }, {"2", "3"}, {}},
        {"title begins", [](TLeltarSzuresForm &s) { s.cim->setText(QStringLiteral("feb")); }, {"2"}, {}},
        {"note contains", [](TLeltarSzuresForm &s) { s.megjegyzes->setText(QStringLiteral("zár")); }, {"1"}, {}},
        {"warehouse", [&](TLeltarSzuresForm &s) { s.Raktarak = {{QString::number(m_bolt), QStringLiteral("Bolt"), true}}; }, {"2"},
         {QStringLiteral("érintett raktár \"Bolt\".")}},
        {"user", [](TLeltarSzuresForm &s) { s.Felhasznalok = {{QStringLiteral("anna"), QStringLiteral("Anna"), true}}; }, {"1"}, {}},
        {"picked product", [&](TLeltarSzuresForm &s) { s.TermekreSzukites(m_korte, QStringLiteral("Körte")); }, {"2", "3"},
         {QStringLiteral("a termék belső sorszáma: %1.").arg(m_korte)}},
        {"quantity", [](TLeltarSzuresForm &s) { s.mennyisegtol->setErtek(4); }, {"3"}, {QStringLiteral("a korrigált mennyiség nagyobb egyenlő, mint 4.")}},
        {"product group", [&](TLeltarSzuresForm &s) { s.Termekcsoportok = {{QString::number(m_csoport), QStringLiteral("Gyümölcs"), true}}; },
         {"2", "3"}, {}},
        {"line count", [](TLeltarSzuresForm &s) { s.tetelekdbtol->setText(QStringLiteral("2")); }, {"2"},
         {QStringLiteral("a korrigált tételek száma nagyobb egyenlő, mint 2.")}},
        {"line count 0 is no bound",
         [](TLeltarSzuresForm &s) {
             // Taken literally, an upper bound of 0 would drop all three corrections, since each
             // has at least one line. The full list shows that zero counts as not filled in.
             s.tetelekdbtol->setText(QStringLiteral("0"));
             s.tetelekdbig->setText(QStringLiteral("0"));
         },
         {"1", "2", "3"}, {}},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        // The same register serves the whole loop, so the previous case's condition has to be
        // cleared before this one is set.
        szuro().SzuresTorlese();
        eset.beallitas(szuro());
        TLeltarnyilvForm &w = nyilv();
        EXPECT_EQ(idk(), eset.idk);
        if (!eset.leiras.isEmpty()) {
            EXPECT_EQ(w.SzuresLeiras, eset.leiras);
        }
        // The marker of a filtered list must agree with the description in both directions.
        // isVisibleTo asks whether the label would show along with its window, so the answer does
        // not depend on the window being on screen.
        EXPECT_EQ(w.szurtlistajelzo->isVisibleTo(&w), !w.SzuresLeiras.isEmpty());
    }
}

// A user limited to some warehouses always gets a filtered list of those.
TEST_F(LeltarNyilvTeszt, RestrictedUserAlwaysFiltered)
{
    // The limit is kept as text holding the warehouse's id and has to be in place before nyilv()
    // makes and lists the register. No condition is set in the dialog here, so that correction 2
    // stands alone comes from the limit itself.
    Futas.EngedelyezettRaktarak = QString::number(m_bolt);
    TLeltarnyilvForm &w = nyilv();
    EXPECT_EQ(idk(), QStringList{"2"});
    EXPECT_EQ(w.SzuresLeiras, QStringList{QStringLiteral("érintett raktár: kezelésre jogosult raktár \"Bolt\".")});
    EXPECT_TRUE(w.szurtlistajelzo->isVisibleTo(&w));
}

// The dialog: Cancel keeps the old ticks, OK takes the new; "Szűrés KI" clears the dates and the
// ticks; serials take digits alone, and a longer preset stays whole.
TEST_F(LeltarNyilvTeszt, FilterDialog)
{
    TLeltarSzuresForm &s = szuro();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Leltárkorrekciók szűrése"));
    EXPECT_EQ(s.PageControl1->tabText(0), QStringLiteral("&Fejlécadatok szerint [ Alt+F ]"));
    // This control is expected not to exist at all, unlike the next three, which exist but are
    // hidden for corrections.
    EXPECT_FALSE(s.AfakulcsCLB);
    EXPECT_FALSE(s.bizonylatszam->isVisibleTo(&s));
    EXPECT_FALSE(s.nettoartol->isVisibleTo(&s));
    EXPECT_FALSE(s.vtsz->isVisibleTo(&s));
    EXPECT_TRUE(s.tetelekdbtol->isVisibleTo(&s));
    EXPECT_EQ(s.cimszurmod->currentIndex(), 0);
    // Cancel comes first while no warehouse is ticked yet: after it the list must still be empty,
    // and after OK it must not be. The other way round, the ticks taken by OK would hide what
    // Cancel did.
    for (const auto &[gomb, mentve] : {std::pair{&TLeltarSzuresForm::MegseBtn, false}, std::pair{&TLeltarSzuresForm::OKBtn, true}}) {
        // Armed before exec(), which does not return until the handler's click has closed the
        // dialog.
        HaMegnyilik([gomb](QDialog *d) {
            auto *sz = static_cast<TLeltarSzuresForm *>(d);
            EXPECT_EQ(ListaElemek(sz->RaktarCLB), (QStringList{"Bolt", "Főraktár"}));
            // Item 0 is Bolt, as the comparison just above establishes.
            sz->RaktarCLB->item(0)->setCheckState(Qt::Checked);
            sz->kelttol->setDatum(QDate(2024, 2, 1));
            (sz->*gomb)->click();
        });
        s.exec();
        EXPECT_EQ(SzuresListaUres(s.Raktarak), !mentve);
    }
    // The OK round has left a ticked warehouse and a start date behind, so clearing has something
    // to remove.
    s.SzuresTorlese();
    EXPECT_TRUE(SzuresListaUres(s.Raktarak));
    EXPECT_FALSE(s.kelttol->datum().isValid());

    s.show();
    // Typing passes through the field's input rule character by character: of "1a2-" the digits 1
    // and 2 remain, and of eight digits typed below the first six.
    Gepeles(s.sorszamtol, QStringLiteral("1a2-"));
    EXPECT_EQ(s.sorszamtol->text(), QStringLiteral("12"));
    Gepeles(s.tetelekdbig, QStringLiteral("12345678"));
    EXPECT_EQ(s.tetelekdbig->text(), QStringLiteral("123456"));
    // Text set from code is not cut to six digits. A maxLength on the field would shorten it too,
    // so limiting the typing that way would fail here.
    s.sorszamig->setText(QStringLiteral("1234567"));
    EXPECT_EQ(s.sorszamig->text(), QStringLiteral("1234567"));
    s.hide();
}

// Heading, line counts and their total, the commands a correction has, and the id as the second
// sort key in the sort's direction (none when sorting by the id).
TEST_F(LeltarNyilvTeszt, ListHeadingTotalsOrder)
{
    TLeltarnyilvForm &w = nyilv();
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("Leltárkorrekciók áttekintése (3 db)"));
    // The heading counts corrections (3) and the footer their lines: 1 + 2 + 1 = 4.
    EXPECT_EQ(ListaOszlop(&w, QStringLiteral("TETELSZAM")), (QStringList{"1", "2", "1"}));
    EXPECT_EQ(w.Lablec->cimke(QStringLiteral("TETELSZAM"))->text(), QStringLiteral("4 db"));
    EXPECT_FALSE(w.MasolasBtn->isVisibleTo(&w));
    EXPECT_FALSE(w.StornoAct->isVisible());
    EXPECT_TRUE(w.ExcelBtn->isEnabled());
    EXPECT_EQ(w.BizNyomtatasAct->text(), QStringLiteral("Jegyzőkönyv nyomtatása"));
    EXPECT_EQ(w.ErintettTermekekAct->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));

    // Bolt sorts before Főraktár, and corrections 1 and 3 share Főraktár, so their order shows the
    // second key: ascending gives 2, 1, 3 and descending 3, 1, 2. With a second key fixed as
    // ascending, the descending case would end up as 1, 3, 2.
    const struct {
        const char *mezo, *irany;
        QStringList idk;
    } rendezesek[] = {{"RAKTARNEVE", "ASC", {"2", "1", "3"}}, {"RAKTARNEVE", "DESC", {"3", "1", "2"}}, {"ID", "DESC", {"3", "2", "1"}}};
    for (const auto &r : rendezesek) {
        SCOPED_TRACE(std::string(r.mezo) + " " + r.irany);
        // Setting the two fields does not relist by itself here; the refresh command below lists
        // with them.
        w.Lista->RendezesiMezo = QLatin1String(r.mezo);
        w.Lista->RendezesiIrany = QLatin1String(r.irany);
        w.FrissitActExecute();
        EXPECT_EQ(idk(), r.idk);
    }
}

// The openers: the main window's lists the user's default period; the movement list's lists the
// one correction of any date and is refused while the register or its filter exists.
TEST_F(LeltarNyilvTeszt, Openers)
{
    QStringList listazott;
    // The opener's window is not at hand once the opener returns, so the ids are copied out while
    // it is open.
    const auto figyelo = [&](QDialog *d) { listazott = ListaOszlop(static_cast<TLeltarnyilvForm *>(d), QStringLiteral("ID")); };
    // Looks up the opener registered for type 'L' and calls it directly with a hand-made row, so
    // no movement list is needed.
    const auto mozgaslistabol = [this](const QString &id) {
        Megnyito().Bizonylat.value(QStringLiteral("L"))(nullptr, mozgasSor(id));
    };
    HaMegnyilik(figyelo);
    // The number carries a trailing blank and must still find correction 1.
    mozgaslistabol(QStringLiteral("1 "));
    EXPECT_EQ(listazott, QStringList{"1"});

    // Makes the register without showing it; that it exists is enough for the refusal.
    szuro();
    m_messages->clear();
    mozgaslistabol(QStringLiteral("2"));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"Leltárkorrekciók szűrése\" ablak a "
                                                              "háttérben nyitva van!")});
    // Ends the state that caused the refusal, so the main window's opener starts with no register
    // around.
    m_nyilv.reset();

    // With the day fixed at 2024-02-10, the preset period takes in correction 2 (02-05) and leaves
    // out 1 (01-10) and 3 (03-01). Clock and setting must both be in place before the command
    // runs.
    sys::setClock([] { return QDateTime(QDate(2024, 2, 10), QTime(9, 0)); });
    BeallitasIras(Beall::SzuresDatumIntervallum, QStringLiteral("HO"));
    HaMegnyilik(figyelo);
    m_mainForm->LeltarakAct->trigger();
    EXPECT_EQ(listazott, QStringList{"2"});
    // "Szűrés kikapcsolása" drops the date preset: every correction.
    HaMegnyilik([&](QDialog *d) {
        // The register has already listed with the preset when the handler gets it, so the ids are
        // read again after the filter is switched off.
        auto *w = static_cast<TLeltarnyilvForm *>(d);
        w->SzuresKikapcsolas();
        listazott = ListaOszlop(w, QStringLiteral("ID"));
    });
    m_mainForm->LeltarakAct->trigger();
    EXPECT_EQ(listazott, (QStringList{"1", "2", "3"}));
}

// Guards: the right first, then the own-document right; delete asks under the serial, refuses a
// correction whose stock was issued meanwhile, and removes the header and its lines.
TEST_F(LeltarNyilvTeszt, GuardsAndDelete)
{
    // Correction 1 was saved by "anna" and this user is "bela", so he works on another user's
    // document. Modify and delete must each end in one message, with the editor unopened and the
    // row still there.
    const int id = felhasznaloRogzites(QStringLiteral("bela"), QStringLiteral("Béla"));
    jogRogzites(m_cegId, id, QStringLiteral("LELTAR_MODOSIT"));
    jogRogzites(m_cegId, id, QStringLiteral("USER_OWNDELETE"));
    bejelentkezes(id);
    TLeltarnyilvForm &w = nyilv();
    w.Lista->pozicionalas(1);
    // An editor that opened after all would run this handler and fail the test; NemNyiltMeg()
    // below confirms that it was not reached.
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "editor opened"; });
    w.ModositActExecute();
    w.BizonylatTorlese();
    EXPECT_TRUE(NemNyiltMeg());
    EXPECT_EQ(m_messages->texts().size(), 2);
    EXPECT_EQ(m_messages->texts().first(), QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
    EXPECT_TRUE(letezik(1));
    // The rest of the test runs as user 1, so the rights of "bela" no longer play a part.
    bejelentkezes(1);

    // Körte +5 in Főraktár was issued meanwhile: deleting the correction would leave -4.
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    // The issue is a line of quantity 4 with a stock change of -4. Of the 5 Körte in Főraktár 1 is
    // left, and taking back the correction's +5 would make it 1 - 5 = -4.
    const int k = fej(QStringLiteral("szallitolevel"), QDate(2024, 3, 5));
    sor(QStringLiteral("Z"), k, m_foraktar, m_korte, 4, -4);
    w.Lista->pozicionalas(3);
    m_messages->clear();
    // The answer is queued before the call, as the question comes up inside it. Two messages are
    // expected: the question, answered Yes, and then the refusal.
    m_messages->answer(QMessageBox::Yes);
    w.BizonylatTorlese();
    EXPECT_EQ(m_messages->entries().at(0).caption, QStringLiteral("Sorszám (3)"));
    EXPECT_EQ(m_messages->entries().at(0).text, QStringLiteral("Biztos benne, hogy törölni szeretné ezt a leltárkorrekciót?"));
    EXPECT_EQ(m_messages->texts().size(), 2);
    EXPECT_TRUE(letezik(3));

    // Nothing was issued from Bolt, so deleting correction 2 returns Alma from -1 and Körte from 3
    // to zero, and the stock check lets it through.
    w.Lista->pozicionalas(2);
    m_messages->answer(QMessageBox::Yes);
    w.BizonylatTorlese();
    EXPECT_FALSE(letezik(2));
    // Lines of different document types share biztetel, so a correction's lines are found by type
    // and header id together.
    EXPECT_FALSE(db::exists(mainDb(), QStringLiteral("select 1 from biztetel where fejtipus='L' and fejid=2")));
    // Read without calling nyilv() again, so the deletion itself must have refreshed the list.
    EXPECT_EQ(idk(), (QStringList{"1", "3"}));
}

// Ctrl+T lists the correction's products in the product register, described by its serial.
TEST_F(LeltarNyilvTeszt, ProductsOfACorrection)
{
    TLeltarnyilvForm &w = nyilv();
    w.Lista->pozicionalas(2);
    QStringList termekek;
    QString cim;
    HaMegnyilik([&](QDialog *d) {
        // A failed ASSERT leaves just this lambda. termekek then stays empty, and the comparison
        // at the end fails too.
        auto *t = qobject_cast<Nyilvantartas *>(d);
        ASSERT_TRUE(t);
        termekek = ListaOszlop(t, QStringLiteral("MEGNEVEZES"));
        cim = t->SzuresLeiras.join(QLatin1Char(' '));
    });
    w.ErintettTermekekActExecute();
    EXPECT_FALSE(NemNyiltMeg());
    // Sorted because the order in the product register is not what is tested.
    termekek.sort();
    EXPECT_EQ(termekek, (QStringList{"Alma", "Körte"}));
    EXPECT_TRUE(cim.contains(QStringLiteral("2. sorszámú leltár törzsben szereplő termékei"))) << cim.toStdString();
}

// Modify opens the editor on the correction; after its save the list stands on it.
TEST_F(LeltarNyilvTeszt, ModifyReachesEditor)
{
    // Turned off so that the save inside the handler does not stop at a question about printing.
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
    TLeltarnyilvForm &w = nyilv();
    w.Lista->pozicionalas(2);
    int megnyitott = 0;
    HaMegnyilik([&](QDialog *d) {
        auto *f = static_cast<TLeltarKiallitForm *>(d);
        megnyitott = f->ModositandoID;
        f->Mentes();
    });
    w.ModositActExecute();
    EXPECT_EQ(megnyitott, 2);
    // leltar() writes no buildno, so the value 1 shows that the save reached the header row.
    EXPECT_EQ(RekordBuildno(mainDb(), 2, QStringLiteral("leltar")), 1);
    EXPECT_EQ(w.Lista->aktualisId(), 2);
}

// --- The list printout -----------------------------------------------------------------------------

namespace {

// Adds to the register's fixture a preview form and a way to run the list's print command and look
// into the report while the print window is open.
class LeltarListaNyomtatasTeszt : public LeltarNyilvTeszt {
protected:
    // The preview goes first, before the base class destroys the register and the rest of the
    // fixture.
    void TearDown() override
    {
        m_preview.reset();
        LeltarNyilvTeszt::TearDown();
    }
    // Call nyilv() beforehand, since the print command is run on m_nyilv. The window passed to
    // steps is for use inside it and must not be kept.
    void nyomtatas(const std::function<void(BizonylatListaNyomtatas &)> &steps)
    {
        ListaNyomtatasElonezet(QStringLiteral("Leltárkorrekciók lista nyomtatása"), [this] { m_nyilv->ListaNyomtatasActExecute(); },
                               [&](ListaNyomtatasAblak &f) { steps(static_cast<BizonylatListaNyomtatas &>(f)); });
    }
    static QStringList szovegek(BizonylatListaNyomtatas &f, int lap, const QString &nev) { return RiportSzovegek(f.ppReport1, lap, nev); }

    std::unique_ptr<TPreviewForm> m_preview = std::make_unique<TPreviewForm>();
};

} // namespace

// Portrait; the count is the rows', the total the lines'; the filter block only for a filtered
// list; the options under their own keys.
TEST_F(LeltarListaNyomtatasTeszt, CountTotalFilterBlock)
{
    // Declared before printing starts and kept to the end of the test, so both printouts below run
    // with the recording printers in place.
    RecordingPrinters nyomtatok;
    nyilv();
    nyomtatas([&](BizonylatListaNyomtatas &f) {
        EXPECT_EQ(f.ppReport1.editDef().page.orientation, QPageLayout::Portrait);
        EXPECT_EQ(RiportElemek(f.ppReport1, 0, QStringLiteral("Cim")).first()->item.font.pointSize, 14);
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("SzurMod2")), QStringList{"( 3 db )"});
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("TETELSZAM")), (QStringList{"1 db", "2 db", "1 db"}));
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("OsszTetelszam")), QStringList{"4 db"});
        // The serial number stands at the right under its title.
        EXPECT_TRUE(RiportElemek(f.ppReport1, 0, QStringLiteral("ID")).first()->item.alignment & Qt::AlignRight);
        EXPECT_TRUE(RiportElemek(f.ppReport1, 0, QStringLiteral("IDCim")).first()->item.alignment & Qt::AlignRight);
        EXPECT_TRUE(RiportElemek(f.ppReport1, 0, QStringLiteral("SzuroFelirat")).isEmpty());
        // The fallback "?" tells a missing key from a stored "1", so this fails if the option was
        // not written under this name.
        EXPECT_EQ(RegOlvas(true, QStringLiteral("Nyomtatás"), QStringLiteral("Leltárkorrekcióslista_satírozás"), QStringLiteral("?")),
                  QStringLiteral("1"));
    });
    // Dropping the register makes szuro() build a new one with a cleared filter. "Feb" then
    // matches "Februári" alone, a correction of two lines, hence the total of 2.
    m_nyilv.reset();
    szuro().cim->setText(QStringLiteral("Feb"));
    nyilv();
    nyomtatas([&](BizonylatListaNyomtatas &f) {
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("SzuroFelirat")), QStringList{"Szűrőfeltételek:"});
        EXPECT_EQ(szovegek(f, 0, QStringLiteral("OsszTetelszam")), QStringList{"2 db"});
    });
}

// Shading restarts on every page.
TEST_F(LeltarListaNyomtatasTeszt, ShadingPerPage)
{
    // Ids start at 10 to keep clear of the fixture's 1 to 3. The 130 extra rows carry the list
    // over several pages, without which a restart of the shading could not be seen.
    for (int i = 10; i < 140; ++i)
        leltar(i, QDate(2024, 4, 1), m_bolt, QStringLiteral("Tömeges"), {{m_alma, 1}});
    RecordingPrinters nyomtatok;
    nyilv();
    nyomtatas([&](BizonylatListaNyomtatas &f) { SatirozasLaponkent(f.ppReport1); });
}
