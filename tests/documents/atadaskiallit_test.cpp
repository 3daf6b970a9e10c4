/*
 * Drives the form that moves goods from one warehouse to another and checks what it proposes, what
 * it refuses and which rows it writes. The fixture seeds warehouses and earlier documents by SQL;
 * a test then opens a form, types lines, picks a target and calls the check, the preview or the
 * save. Results are read back from the recorded messages, from the form's temporary line table and
 * from the saved tables atadas and biztetel. The order of steps matters: settings, queued answers
 * and another workstation's changes have to be in place at the moment the form is meant to meet
 * them.
 */
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/datumvalaszto.h"
#include "core/print/preview.h"
#include "documents/atadaskiallit.h"
#include "documents/bizonylatkiallittetel.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/kiallitasteszt.h"
#include "tests/fixture/printing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace {

// Base name of the form's temporary line table. SQL in the tests passes it through TempTablaNev()
// to get the name to query.
const QString Tetelek = QStringLiteral("#tempatadasbiztetel");

// Three warehouses: Főraktár (the default), Bolt, and the hidden Régi.
class AtadasKiallitas : public KiallitasTeszt<TAtadasKiallitForm> {
protected:
    void SetUp() override
    {
        // The base set-up comes first, before the two raktar() calls add this fixture's own
        // warehouses to what it prepared.
        KiallitasTeszt::SetUp();
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_regi = raktar(QStringLiteral("Régi"), true);
    }
    void TearDown() override
    {
        // The permission list lives in a global object, so a test that stops early at a failed
        // ASSERT would otherwise leave its restriction to the tests after it.
        Futas.EngedelyezettRaktarak.clear();
        KiallitasTeszt::TearDown();
    }

    // A saved transfer of Alma from one warehouse to another: its source and its target row.
    int mentettAtadas(int forras, int cel, double mennyiseg = 2, const QDate &kelt = QDate(2024, 2, 1))
    {
        // The sequence number is fixed at 3 and the year is taken from kelt. A new form opened in
        // 2024 beside this transfer is therefore expected to offer A-2024/00004, and a second call
        // for the same year would repeat the number.
        const int id = db::scalar(mainDb(), QStringLiteral("insert into atadas (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, forrasraktar, "
                                                           "celraktar, kelt, tizedesbeallitasok, hivatkozasiszam, felsomegjegyzes) "
                                                           "values (?, ?, 3, 'Cég', '1011 Budapest', ?, ?, ?, '2200', 'H-1', 'fent') returning id"),
                                  {QStringLiteral("A-%1/00003").arg(kelt.year()), kelt.year(), forras, cel, kelt})
                           .toInt();
        // The source row goes in before the target row, because the tests read rows back ordered
        // by id. The quantity is positive in both; the sign of the stock change tells them apart,
        // so 2 gives -2 here and +2 in the target.
        sor(QStringLiteral("A"), id, forras, m_alma, mennyiseg, -mennyiseg, 100, kelt);
        sor(QStringLiteral("A"), id, cel, m_alma, mennyiseg, mennyiseg, 100, kelt);
        // Fills in the amounts for a unit price of 100 and 27% VAT: a quantity of 2 gives net 200,
        // VAT 54 and gross 254.
        sql(QStringLiteral("update biztetel set netto=mennyiseg*100, afa=mennyiseg*27, brutto=mennyiseg*127, afakod=1 where fejid=%1 and fejtipus='A'")
                .arg(id));
        return id;
    }

    TAtadasKiallitForm &forrasbol(const QString &tabla, int forras)
    {
        m_form = std::make_unique<TAtadasKiallitForm>();
        m_form->ForrasBizonylatTabla = tabla;
        m_form->ForrasID = forras;
        m_form->show();
        return *m_form;
    }

    // Counts from 1, so the entry at index 0 is left out and the expected lists name just the
    // warehouses after it. A combo box with no more than one entry gives an empty list.
    static QStringList elemek(const QComboBox *combo)
    {
        QStringList nevek;
        for (int i = 1; i < combo->count(); ++i)
            nevek << combo->itemText(i);
        return nevek;
    }
    QString raktarNev(const QVariant &id) const
    {
        return db::scalar(mainDb(), QStringLiteral("select megnevezes from raktar where id=?"), {id}).toString();
    }
    // The rows of the temporary line table: warehouse, quantity, stock change, net unit price,
    // discount.
    QStringList tetelek() const
    {
        // The left join keeps a line whose warehouse is missing from raktar, so such a line still
        // shows up in a comparison. Ordering by id shows the order in which the form built the
        // rows.
        return sorok(QStringLiteral("select r.megnevezes, t.mennyiseg, t.keszletvaltozas, t.egysegarnetto, t.kedvezmeny "
                                    "from %1 t left join raktar r on r.id=t.raktarid order by t.id")
                         .arg(TempTablaNev(Tetelek)));
    }
    // Reads the saved rows of one transfer with their amounts. The filter needs both fejtipus and
    // fejid, since biztetel also holds the lines of receipts and delivery notes, whose ids may
    // coincide with a transfer's.
    QStringList mentettSorok(int id) const
    {
        return sorok(QStringLiteral("select r.megnevezes, t.mennyiseg, t.keszletvaltozas, t.egysegarnetto, t.netto, t.brutto "
                                    "from biztetel t join raktar r on r.id=t.raktarid where t.fejtipus='A' and t.fejid=? order by t.id"),
                     {id});
    }
    // Picks the target as a user would. Qt emits activated only on user interaction, not from
    // setCurrentIndex(), so the signal is sent by hand for whatever the form has connected to it.
    // An id that is not offered gives index -1 and leaves nothing selected.
    void celRaktar(TAtadasKiallitForm &f, int id)
    {
        const int i = f.CelRaktarCombo->findData(id);
        f.CelRaktarCombo->setCurrentIndex(i);
        emit f.CelRaktarCombo->activated(i);
    }

    int m_bolt = 0;
    int m_regi = 0;
};

} // namespace

// Each caller's proposals: the warehouses offered (the hidden one only when the source uses it),
// the source and target chosen, whether the source may still change, the lines and the upper
// comment. A receipt or note lends its stock-kept lines of positive quantity, without discount.
TEST_F(AtadasKiallitas, WaysOfOpening)
{
    // The source is the hidden warehouse, which is why the "modify" and "copy" cases expect Régi
    // in both lists while the other cases do not.
    const int atadas = mentettAtadas(m_regi, m_bolt);
    const int nemKeszletes = termek(QStringLiteral("Szolgáltatás"), false);
    const int bevetel = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 2, 3));
    sql(QStringLiteral("update bevetbizonylat set bizonylatszam='B-2024/00007' where id=%1").arg(bevetel));
    // Of the receipt's three lines this is the one expected to be taken over. The next is a
    // product without stock keeping and the third has a negative quantity.
    sor(QStringLiteral("+"), bevetel, m_bolt, m_alma, 5, 5, 100);
    sor(QStringLiteral("+"), bevetel, m_bolt, nemKeszletes, 1, 0, 100);
    sor(QStringLiteral("+"), bevetel, m_bolt, m_korte, -1, -1, 100);
    // Gives the receipt lines a 10% discount and a net price of 90. The transfer is expected to
    // show 90 with discount 0: the reduced price is kept and the discount is not applied a second
    // time.
    sql(QStringLiteral("update biztetel set kedvezmeny=10, egysegarnetto=90 where fejid=%1 and fejtipus='+'").arg(bevetel));
    const int kiadas = fej(QStringLiteral("szallitolevel"), QDate(2024, 2, 4));
    sql(QStringLiteral("update szallitolevel set bizonylatszam='K-2024/00002' where id=%1").arg(kiadas));
    // The delivery note took its goods out of Bolt, and the proposal expects Bolt as the target
    // and Főraktár as the source. With a receipt it is the reverse: the warehouse that received
    // the goods becomes the source.
    sor(QStringLiteral("Z"), kiadas, m_bolt, m_alma, 2, -2, 100);

    const QStringList aktivak{QStringLiteral("Bolt"), QStringLiteral("Főraktár")};
    const QStringList regivel{QStringLiteral("Bolt"), QStringLiteral("Főraktár"), QStringLiteral("Régi")};
    // One way of opening and its expected outcome. Both ids 0 means a new transfer, both set a
    // modification, and forras alone a copy; with forrasTabla filled, forras is the id of a
    // document in that table.
    struct Eset {
        const char *nev;
        int modositando, forras;
        const char *forrasTabla;
        QString cim, szam, forrasRaktar, celRaktar;
        QStringList forrasLista, celLista;
        bool forrasValaszthato;
        QStringList sorok;
        QString felso;
    } esetek[] = {
        {"new", 0, 0, "", QStringLiteral("Új átadás rögzítése"), QStringLiteral("A-2024/00004"), QStringLiteral("Főraktár"), QString(), aktivak, aktivak,
         true, {}, QString()},
        {"modify", atadas, atadas, "", QStringLiteral("Átadás módosítása"), QStringLiteral("A-2024/00003"), QStringLiteral("Régi"), QStringLiteral("Bolt"),
         regivel, regivel, false, {QStringLiteral("Régi 2 -2 100 0"), QStringLiteral("Bolt 2 2 100 0")}, QStringLiteral("fent")},
        {"copy", 0, atadas, "", QStringLiteral("Új átadás rögzítése"), QStringLiteral("A-2024/00004"), QStringLiteral("Régi"), QStringLiteral("Bolt"),
         regivel, regivel, false, {QStringLiteral("Régi 2 -2 100 0"), QStringLiteral("Bolt 2 2 100 0")}, QStringLiteral("fent")},
        {"receipt", 0, bevetel, "BEVETBIZONYLAT", QStringLiteral("Új átadás rögzítése"), QStringLiteral("A-2024/00004"), QStringLiteral("Bolt"),
         QStringLiteral("Főraktár"), aktivak, aktivak, false, {QStringLiteral("Bolt 5 -5 90 0")},
         QStringLiteral("Ez az átadás a(z) B-2024/00007 számú bevételezés alapján készült.")},
        {"delivery note", 0, kiadas, "SZALLITOLEVEL", QStringLiteral("Új átadás rögzítése"), QStringLiteral("A-2024/00004"), QStringLiteral("Főraktár"),
         QStringLiteral("Bolt"), aktivak, aktivak, false, {QStringLiteral("Főraktár 2 -2 100 0")},
         QStringLiteral("Ez az átadás a(z) K-2024/00002 számú kiadás alapján készült.")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The source table and both ids are set before show(), and the checks straight after it
        // expect the whole proposal to be in place.
        m_form = std::make_unique<TAtadasKiallitForm>();
        m_form->ForrasBizonylatTabla = QString::fromUtf8(e.forrasTabla);
        m_form->ModositandoID = e.modositando;
        m_form->ForrasID = e.forras;
        m_form->show();
        auto &f = *m_form;
        EXPECT_EQ(m_messages->texts(), QStringList());
        EXPECT_EQ(f.windowTitle(), e.cim);
        EXPECT_EQ(f.BizonylatszamLabel->text(), e.szam);
        EXPECT_EQ(f.ForrasRaktarCombo->currentText(), e.forrasRaktar);
        EXPECT_EQ(f.CelRaktarCombo->currentText(), e.celRaktar);
        EXPECT_EQ(elemek(f.ForrasRaktarCombo), e.forrasLista);
        EXPECT_EQ(elemek(f.CelRaktarCombo), e.celLista);
        EXPECT_EQ(f.ForrasRaktarCombo->isEnabled(), e.forrasValaszthato);
        EXPECT_TRUE(f.CelRaktarCombo->isEnabled());
        EXPECT_EQ(tetelek(), e.sorok);
        EXPECT_EQ(f.FelsoMegjegyzes->toPlainText(), e.felso);
        // A line counts once even where the temporary table holds both its source and its target
        // row, so the two rows of "modify" and "copy" still give 1.
        EXPECT_EQ(f.TetelekSzama(), e.sorok.isEmpty() ? 0 : 1);
        m_form.reset();
    }
}

// The user's own default warehouse comes first when it may be chosen; a transfer that vanished
// before it opened closes at once.
TEST_F(AtadasKiallitas, UsersDefaultWarehouseAndAVanishedTransfer)
{
    // The setting's name contains the company id, so the default warehouse is stored per company.
    RegIras(true, QStringLiteral("Beállítások"), QStringLiteral("Alapértelmezett raktár CÉGID%1").arg(m_cegId), QString::number(m_bolt));
    EXPECT_EQ(nyitas().ForrasRaktarCombo->currentText(), QStringLiteral("Bolt"));
    // A hidden warehouse may not be chosen for a new transfer, so this default is passed over and
    // the form falls back to Főraktár.
    RegIras(true, QStringLiteral("Beállítások"), QStringLiteral("Alapértelmezett raktár CÉGID%1").arg(m_cegId), QString::number(m_regi));
    EXPECT_EQ(nyitas().ForrasRaktarCombo->currentText(), QStringLiteral("Főraktár"));
    m_form.reset();

    // No transfer has this id, which stands for one deleted between picking it in a list and
    // opening it.
    auto &f = nyitas(4711, 4711);
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ezt az átadást egy másik felhasználó törölte a rendszerből!")});
    // Waits with the event loop running, up to ten seconds, so a close that is carried out only
    // after show() has returned is seen too.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, 10000));
}

// A user allowed one warehouse alone moves no goods.
TEST_F(AtadasKiallitas, OneWarehouseUsersAreRefused)
{
    // An empty list means no restriction, so it passes just as two listed warehouses do; exactly
    // one is refused, because a transfer touches two.
    const struct {
        const char *engedelyezett;
        bool szabad;
    } jogok[] = {{"", true}, {"3,4", true}, {"3", false}};
    for (const auto &j : jogok) {
        SCOPED_TRACE(j.engedelyezett);
        // Each case has to see its own messages alone; the last one expects exactly one.
        m_messages->clear();
        Futas.EngedelyezettRaktarak = QString::fromUtf8(j.engedelyezett);
        EXPECT_EQ(TobbRaktarosMuveletJog(), j.szabad);
        EXPECT_EQ(m_messages->texts(),
                  j.szabad ? QStringList() : QStringList{QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!")});
    }
    Futas.EngedelyezettRaktarak.clear();
}

// The source warehouse is fixed while lines exist and free again once the last one is deleted;
// the date is capped at today and settable only by the company's switch.
TEST_F(AtadasKiallitas, SourceLockAndDateRule)
{
    auto &f = nyitas();
    EXPECT_EQ(f.KeltEdit->legkesobbDatum(), Ma);
    EXPECT_TRUE(f.KeltEdit->isEnabled());
    EXPECT_TRUE(f.ForrasRaktarCombo->isEnabled());
    // The first line locks the source: lines already entered are booked against that warehouse.
    sorIras(m_alma, 1, 10);
    EXPECT_FALSE(f.ForrasRaktarCombo->isEnabled());
    f.Grid->selectRow(0);
    // The answer is queued before Torles(), which needs it during the call.
    m_messages->answer(QMessageBox::Yes);
    f.Torles();
    EXPECT_EQ(f.TetelekSzama(), 0);
    EXPECT_TRUE(f.ForrasRaktarCombo->isEnabled());
    m_form.reset();

    // Written before the second form is opened, so that the form starts with the switch off.
    BeallitasIras(Beall::AtadasKelte, QStringLiteral("0"));
    EXPECT_FALSE(nyitas().KeltEdit->isEnabled());
}

// The checks before the save, in their order, each at its boundary.
TEST_F(AtadasKiallitas, ChecksBeforeSaving)
{
    // Builds a text of n lines, with n-1 line breaks between them, so sorok(21) is one line over
    // the limit of 20. Inside this test the name hides the fixture's sorok(), which runs a query.
    const auto sorok = [](int n) { return QStringList(n, QStringLiteral("x")).join(u'\n'); };
    // One spoiled input and the message it must bring; an empty uzenet means the checks pass. Some
    // cases break two rules to pin the order: "no issuer" and "no source" also lack a target, and
    // the case with 21 upper lines has no product line either, yet the earlier check's message is
    // expected.
    struct Eset {
        const char *nev;
        bool tetel;
        std::function<void(TAtadasKiallitForm &)> beallitas;
        QString uzenet;
    } esetek[] = {
        {"complete", true, [this](auto &f) { celRaktar(f, m_bolt); }, QString()},
        {"no issuer", true, [](auto &f) { f.setFejErtek(QStringLiteral("KIALLITONEV"), QStringLiteral(" ")); }, QStringLiteral("Hiányzik a kiállító neve!")},
        {"no source", true, [](auto &f) { f.setFejErtek(QStringLiteral("FORRASRAKTAR"), 0); },
         QStringLiteral("Kérem, válassza ki az árukiadó raktárt!")},
        {"no target", true, [](auto &) {}, QStringLiteral("Kérem, válassza ki a bevételező raktárt!")},
        {"same warehouse", true, [this](auto &f) { celRaktar(f, m_foraktar); },
         QStringLiteral("Átadás esetén az árukiadó- és a bevételező raktár nem lehet ugyanaz!")},
        {"21 upper lines before the lines", false, [&](auto &f) { celRaktar(f, m_bolt), f.FelsoMegjegyzes->setPlainText(sorok(21)); },
         QStringLiteral("A helyes bizonylatkép érdekében a felső megjegyzése maximum 20 sorból állhat!\r"
                        "Amennyiben ettől hosszabb megjegyzést kíván megadni, használja ehelyett az alsó megjegyzés rovatot!")},
        {"no line", false, [this](auto &f) { celRaktar(f, m_bolt); }, QStringLiteral("Kérem, adjon meg legalább egy terméket az átadáshoz!")},
        {"total of 10^11", true,
         [this](auto &f) { celRaktar(f, m_bolt), sql(QStringLiteral("update %1 set netto=1e11-27, afa=27").arg(TempTablaNev(Tetelek))); },
         QStringLiteral("A bruttó végösszeg túl nagy!")},
        {"dated tomorrow", true,
         [this](auto &f) { celRaktar(f, m_bolt), f.setFejErtek(QStringLiteral("KELT"), QDateTime(Ma.addDays(1), QTime(0, 0))); },
         QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        auto &f = nyitas();
        if (e.tetel)
            sorIras(m_alma, 1, 10);
        // Before the item dialog could open on an empty grid.
        HaMegnyilik([](QDialog *d) { d->reject(); });
        e.beallitas(f);
        // Some cases change the line table by SQL behind the form's back, so the totals are worked
        // out again before the check. In the 10^11 case net 1e11-27 plus VAT 27 makes exactly
        // 1e11, the first total that is refused.
        f.CalcOsszesen();
        // Drops anything reported while the case was being set up, so that the comparison below
        // covers the checks alone.
        m_messages->clear();
        EXPECT_EQ(f.Ellenorzesok(0), e.uzenet.isEmpty());
        NemNyiltMeg();
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        m_form.reset();
    }
}

// The checks inside the save against what another workstation changed: either warehouse, a
// product or VAT key of any row gone, and the stock of the source warehouse.
TEST_F(AtadasKiallitas, ChecksInsideTheSave)
{
    // Forbids negative stock, without which the last case would have nothing to refuse.
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    // Five pieces in stock put the limit between two cases: moving 5 is saved, moving 6 is
    // refused.
    mentettBevetel(QDate(2024, 1, 2), 5);
    // masik is the other workstation's change and vissza undoes it. Moving a row to another id
    // makes the id held by the form disappear while the row itself survives, so it can be put back
    // for the next case.
    struct Eset {
        const char *nev;
        double mennyiseg;
        const char *masik, *vissza;
        QString uzenet;
    } esetek[] = {
        {"saves", 5, "", "", QString()},
        {"source deleted", 1, "update raktar set id=id+1000 where megnevezes='Főraktár'", "update raktar set id=id-1000 where megnevezes='Főraktár'",
         QStringLiteral("A kiválasztott raktárt egy másik felhasználó kitörölte!")},
        {"target deleted", 1, "update raktar set id=id+1000 where megnevezes='Bolt'", "update raktar set id=id-1000 where megnevezes='Bolt'",
         QStringLiteral("A kiválasztott raktárt egy másik felhasználó kitörölte!")},
        {"VAT key deleted", 1, "update afakulcs set id=99 where id=1", "update afakulcs set id=1 where id=99",
         QStringLiteral("A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. termék, áfakulcs) egy másik felhasználó kitörölte!")},
        {"more than the source holds", 6, "", "", QStringLiteral("Alma raktárkészlete a(z) Főraktár nevű raktárban nem mehet mínuszba!")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        auto &f = nyitas();
        sorIras(m_alma, e.mennyiseg, 10 * e.mennyiseg);
        // The form is complete before masik runs, so the missing record is first met inside the
        // save and not while the lines are being entered.
        celRaktar(f, m_bolt);
        if (*e.masik)
            sql(QString::fromUtf8(e.masik));
        f.Mentes();
        // Undone before the results are checked, so the next case starts with the original ids
        // whatever the outcome here.
        if (*e.vissza)
            sql(QString::fromUtf8(e.vissza));
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        // A refusal has to leave no header behind, not merely show its message.
        EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("atadas"), QString()), e.uzenet.isEmpty() ? 1 : 0);
        m_form.reset();
        m_messages->clear();
        // Removes what the first case saved. Otherwise its header would still be counted in the
        // later cases, which expect none.
        sql(QStringLiteral("delete from biztetel where fejtipus='A'; delete from atadas"));
    }
}

// A line is stored twice: taken from the source at -q and added to the target at +q, with the same
// prices; the totals count it once and the stock moves between the warehouses.
TEST_F(AtadasKiallitas, SaveStoresSourceAndTargetRows)
{
    mentettBevetel(QDate(2024, 1, 2), 5);
    auto &f = nyitas();
    // The last argument is the net total of the line, not the unit price: 300 for 3 pieces gives
    // the 100 seen in the rows below.
    sorIras(m_alma, 3, 300);
    sorIras(m_korte, 1, 50);
    celRaktar(f, m_bolt);
    EXPECT_EQ(lablec("NETTO"), QStringLiteral("350 Ft"));
    // A preview prepares the rows, a second preparation rebuilds the target rows.
    ASSERT_TRUE(f.AdatmentesElokeszitese());
    ASSERT_TRUE(f.AdatmentesElokeszitese());
    // Sources come first, then the targets in the same order. Four rows after two preparations
    // show that the target rows were replaced; appending them again would have given six.
    EXPECT_EQ(tetelek(), (QStringList{QStringLiteral("Főraktár 3 -3 100 0"), QStringLiteral("Főraktár 1 -1 50 0"), QStringLiteral("Bolt 3 3 100 0"),
                                      QStringLiteral("Bolt 1 1 50 0")}));
    EXPECT_EQ(f.TetelekSzama(), 2);
    // The space and the line break around the number have to be gone in the saved header.
    f.HivatkozasiSzam->setText(QStringLiteral(" H-7\n"));
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    const int id = f.MentettID;
    // Stops the test here if nothing was saved, as the queries below depend on this id.
    ASSERT_GT(id, 0);
    QSqlQuery h = db::exec(mainDb(), QStringLiteral("select bizonylatszam, forrasraktar, celraktar, netto, afa, brutto, hivatkozasiszam from atadas where id=?"),
                           {id});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("A-2024/00001"));
    EXPECT_EQ(h.value(1).toInt(), m_foraktar);
    EXPECT_EQ(h.value(2).toInt(), m_bolt);
    EXPECT_EQ(h.value(3).toDouble(), 350);
    // VAT is 81 on 300 and 13.5, rounded to 14, on 50, which makes 95 and a gross total of 445.
    // Counting the target rows as well would double all three totals.
    EXPECT_EQ(h.value(4).toDouble(), 95);
    EXPECT_EQ(h.value(5).toDouble(), 445);
    EXPECT_EQ(h.value(6).toString(), QStringLiteral("H-7"));
    EXPECT_EQ(mentettSorok(id), (QStringList{QStringLiteral("Főraktár 3 -3 100 300 381"), QStringLiteral("Főraktár 1 -1 50 50 64"),
                                             QStringLiteral("Bolt 3 3 100 300 381"), QStringLiteral("Bolt 1 1 50 50 64")}));
    // Five received less three moved leaves 2 in the source, and the 3 turn up in Bolt.
    EXPECT_EQ(keszlet(), 2);
    EXPECT_EQ(TermekKeszlet(m_bolt, m_alma), 3);
    m_form.reset();

    // The saved transfer's target changed: its target rows move to the new warehouse.
    const int harmadik = raktar(QStringLiteral("Műhely"));
    auto &g = nyitas(id, id);
    // Four rows were saved, yet the reopened form counts two lines, since the target rows are not
    // lines of their own.
    EXPECT_EQ(g.TetelekSzama(), 2);
    celRaktar(g, harmadik);
    g.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(mentettSorok(id), (QStringList{QStringLiteral("Főraktár 3 -3 100 300 381"), QStringLiteral("Főraktár 1 -1 50 50 64"),
                                             QStringLiteral("Műhely 3 3 100 300 381"), QStringLiteral("Műhely 1 1 50 50 64")}));
    // Back to 0 in Bolt shows that the earlier target rows were replaced and not left beside the
    // new ones.
    EXPECT_EQ(TermekKeszlet(m_bolt, m_alma), 0);
    EXPECT_EQ(TermekKeszlet(harmadik, m_alma), 3);
}

// The target rows a preview built stay behind in the editor when their line is deleted: the save
// stores the lines the editor shows and their target rows alone, and a product that only such a
// row still names may be gone, with negative stock allowed or not.
TEST_F(AtadasKiallitas, SaveIgnoresTargetRowsOfDeletedLines)
{
    // Both passes draw on these five pieces and their transfers stay saved: 2 and 2 make 4, so the
    // second pass, which forbids negative stock, still has enough.
    mentettBevetel(QDate(2024, 1, 2), 5);
    for (const char *tilos : {"0", "1"}) {
        SCOPED_TRACE(tilos);
        BeallitasIras(Beall::KeszletNemMinusz, QString::fromLatin1(tilos));
        // Each pass needs a product of its own, because the pass deletes it from the database
        // further down.
        const int korte = termek(QStringLiteral("Körte %1").arg(QString::fromLatin1(tilos)));
        auto &f = nyitas();
        sorIras(m_alma, 2, 200);
        sorIras(korte, 1, 50);
        celRaktar(f, m_bolt);
        // The preview is what creates the target rows; it has to run after the target is chosen
        // and before the line is deleted, or no leftover row would arise.
        EXPECT_FALSE(elonezetNyomtatoGombbal());
        // Rows count from 0, so this is the second line, the product created for this pass.
        f.Grid->selectRow(1);
        m_messages->answer(QMessageBox::Yes);
        f.Torles();
        // Now just the leftover target row still names the product. A save that checked that row
        // would report missing data.
        sql(QStringLiteral("delete from termek where id=%1").arg(korte));
        m_messages->clear();
        f.Mentes();
        EXPECT_EQ(m_messages->texts(), QStringList());
        EXPECT_EQ(mentettSorok(f.MentettID),
                  (QStringList{QStringLiteral("Főraktár 2 -2 100 200 254"), QStringLiteral("Bolt 2 2 100 200 254")}));
        m_form.reset();
    }
}

// A modification refuses another workstation's save or deletion and writes no row.
TEST_F(AtadasKiallitas, ModificationAgainstOtherWorkstations)
{
    // The transfer is handed over as a function, so the helper can create a saved one itself
    // whenever it needs it. The two texts are the refusals expected after a change and after a
    // deletion.
    masikMunkaallomasUtaniModositas([this] { return mentettAtadas(m_foraktar, m_bolt); }, QStringLiteral("atadas"),
                                    QStringLiteral("Ezt az átadást egy másik felhasználó módosította, így a mentés nem lehetséges!"),
                                    QStringLiteral("Ezt az átadást egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));
}

// A number another workstation took meanwhile makes the attempt take the next one.
TEST_F(AtadasKiallitas, NumberTakenMeanwhile)
{
    auto &f = nyitas();
    sorIras(m_alma, 1, 10);
    celRaktar(f, m_bolt);
    EXPECT_EQ(f.BizonylatszamLabel->text(), QStringLiteral("A-2024/00001"));
    // Inserted after the form has already shown 00001, so the clash can come to light only during
    // the save.
    mentettAtadas(m_bolt, m_foraktar, 1, QDate(2024, 1, 5));
    // Needs no where clause: the form has saved nothing yet, so the transfer just inserted is the
    // only row.
    sql(QStringLiteral("update atadas set bizonylatszam='A-2024/00001', sorszam=1"));
    f.Mentes();
    // The change of number is expected to pass without any message to the user.
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select bizonylatszam from atadas where id=?"), {f.MentettID}).toString(),
              QStringLiteral("A-2024/00002"));
}

// The print question's answers, and a preview that shows the unsaved transfer without a print
// button and stores nothing.
TEST_F(AtadasKiallitas, PrintQuestionAndPreview)
{
    auto &f = nyitas();
    sorIras(m_alma, 1, 10);
    celRaktar(f, m_bolt);
    EXPECT_FALSE(elonezetNyomtatoGombbal());
    EXPECT_EQ(m_messages->texts(), QStringList());
    // The preview works from the temporary table, so no transfer row may have reached biztetel.
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("biztetel"), QStringLiteral("fejtipus='A'")), 0);

    // The form is already open when this is switched on, yet the next save is expected to ask, so
    // the setting has to take effect without reopening.
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("1"));
    // Cancel gives up the save itself, not just the printing: the question appears but no header
    // is written.
    m_messages->answer(QMessageBox::Cancel);
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Szeretné most kinyomtatni az átadásról készült bizonylatot?")});
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("atadas"), QString()), 0);
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    // The same form is saved again after the cancelled attempt, which must have left its lines and
    // target intact.
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Szeretné most kinyomtatni az átadásról készült bizonylatot?")});
    // Ends the test if there is not exactly one job, because first() on an empty list is not
    // allowed.
    ASSERT_EQ(m_nyomtatok->jobs().size(), 1);
    EXPECT_EQ(m_nyomtatok->jobs().first().job.documentName, QStringLiteral("Raktárak közötti átadás (A-2024/00001)"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // One line makes two stored rows, source and target; the cancelled attempt and the preview
    // added none.
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("biztetel"), QStringLiteral("fejtipus='A'")), 2);
}
