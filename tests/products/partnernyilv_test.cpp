/*
 * Drives the partner register window, TPartnernyilvForm, as a user would and checks what it shows
 * and what it writes. Partners are put into the ugyfel table by SQL, the window is opened by the
 * fixture or by the program's own opener, and buttons, keys and menu items start the commands.
 * Results are read from the grid's proxy, the header, the recorded messages and the table. A
 * dialog that would block is handled by a function given to HaMegnyilik before the command that
 * opens it, and NemNyiltMeg tells afterwards whether it failed to open. Answers to questions are
 * likewise queued before the command that asks them.
 */
#include "core/widgets/ablakfejlec.h"
#include "core/common.h"
#include "core/lists/keresolista.h"
#include "core/widgets/linkcimke.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/nagygomb.h"
#include "core/widgets/szammegjelenito.h"
#include "app/main.h"
#include "platform/db/query.h"
#include "products/partnernyilv.h"
#include "products/partnerszerk.h"
#include "products/partnerszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

// GoogleTest finds this by argument-dependent lookup, hence its place outside the anonymous
// namespace. Failures then show readable text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class PartnerNyilvantartas : public KeszletTeszt {
protected:
    // The window must go while the base fixture is still set up. Left to the destructor of the
    // member, it would outlive the base class's TearDown.
    void TearDown() override
    {
        m_nyilv.reset();
        KeszletTeszt::TearDown();
    }

    // The text in tobbi becomes part of the update statement as it is, so it must be valid SQL
    // with its values already quoted.
    int partner(const QString &nev, const QString &tobbi = QString())
    {
        const int id = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values (?) returning id"), {nev}).toInt();
        if (!tobbi.isEmpty())
            sql(QStringLiteral("update ugyfel set %1 where id=%2").arg(tobbi).arg(id));
        return id;
    }

    // The register as the openers leave it: the filter reset, then status preset.
    TPartnernyilvForm &nyitas(int kivalasztasId = -1, int statusz = 0)
    {
        // The old window is destroyed before the new one is built; a plain assignment would
        // construct the new one while the old still lives. A reference returned by an earlier call
        // is dangling from here on.
        m_nyilv.reset();
        m_nyilv = std::make_unique<TPartnernyilvForm>();
        // The filter and the preselection are set before show(), because the tests expect the list
        // to be ready as soon as this method returns. Status 0 lists the active partners, and 2
        // lists the hidden ones too.
        m_nyilv->Szures->SzuresTorlese();
        m_nyilv->Szures->StatuszCombo->setCurrentIndex(statusz);
        m_nyilv->KivalasztasID = kivalasztasId;
        m_nyilv->show();
        return *m_nyilv;
    }

    QStringList nevek() const
    {
        QStringList values;
        // Reads through the proxy, so the names come in the order and selection that the grid
        // displays. The column is looked up by field name and does not depend on its position.
        const ListaRendezo *proxy = m_nyilv->Lista->proxy();
        for (int row = 0; row < proxy->rowCount(); ++row)
            values << proxy->index(row, m_nyilv->Lista->mezoOszlop(QStringLiteral("SZLANEV"))).data().toString();
        return values;
    }
    QString felirat() const { return m_nyilv->Fejlec->Felirat->text(); }

    // The register as the active window with the focus in its grid, as the user meets it.
    bool aktivalas()
    {
        // Keyboard focus takes effect in an active window alone, so the grid gets it after the
        // activation has been confirmed. Callers assert the result, since the key presses that
        // follow would otherwise prove nothing.
        m_nyilv->activateWindow();
        if (!QTest::qWaitForWindowActive(m_nyilv.get()))
            return false;
        m_nyilv->wwDBGrid1->setFocus();
        return true;
    }
    // A new user logged in, refused the rights tiltott.
    void felhasznalo(const QStringList &tiltott)
    {
        // The counter gives each user of a test a new login name: f1, f2 and so on. An empty
        // tiltott makes a user with no right refused.
        const int id = felhasznaloRogzites(QStringLiteral("f%1").arg(++m_felhasznalok), QStringLiteral("Felhasználó"));
        for (const QString &jog : tiltott)
            jogRogzites(m_cegId, id, jog);
        bejelentkezes(id);
    }
    // Returned as a QVariant to keep two states apart: null is an active partner, "T" a hidden
    // one.
    QVariant torolt(int id) const { return db::scalar(mainDb(), QStringLiteral("select torolt from ugyfel where id=?"), {id}); }
    bool letezik(int id) const { return db::exists(mainDb(), QStringLiteral("select 1 from ugyfel where id=?"), {id}); }
    // Counts the whole table, hidden partners included, unlike the header of the window.
    int ugyfelSzam() const { return db::scalar(mainDb(), QStringLiteral("select count(*) from ugyfel")).toInt(); }

    int m_felhasznalok = 0;

    // Empty until nyitas() is called. Tests that go through the program's opener leave it so, and
    // must not use the helpers that read from it.
    std::unique_ptr<TPartnernyilvForm> m_nyilv;
};

} // namespace

// The header counts the partners, 0 included; the discount shows the stored percentage.
TEST_F(PartnerNyilvantartas, CountAndDiscountColumn)
{
    TPartnernyilvForm &w = nyitas();
    EXPECT_EQ(felirat(), QStringLiteral("Partnernyilvántartás (0 partner)"));
    partner(QStringLiteral("Alfa"), QStringLiteral("kedvezmeny=12.5"));
    partner(QStringLiteral("Béta"));
    // The rows were written behind the window's back, so it has to be told to read them again.
    w.FrissitActExecute();
    EXPECT_EQ(felirat(), QStringLiteral("Partnernyilvántartás (2 partner)"));
    const int kedvezmeny = w.Lista->mezoOszlop(QStringLiteral("KEDVEZMENY"));
    // The model holds the bare number and the column's delegate makes the text, so the delegate is
    // asked directly: 12.5 becomes "12,50%". Row 0 is Alfa, as the list is in name order.
    EXPECT_EQ(static_cast<SzamMegjelenito *>(w.wwDBGrid1->itemDelegateForColumn(kedvezmeny))->displayText(w.Lista->proxy()->index(0, kedvezmeny).data(), QLocale()),
              QStringLiteral("12,50%"));
    EXPECT_EQ(w.SorrendFelirat->text(), QStringLiteral("Név szerint növekvő"));
    EXPECT_EQ(w.Lista->oszlopFelirat(QStringLiteral("UCSOP1")), QStringLiteral("Csoport"));
}

// Characters 33 to 125 and the accented capitals start a search from the grid; a blank or a tilde does
// not, nor a letter with Ctrl, Alt or the Windows key, which is a command.
TEST_F(PartnerNyilvantartas, TypedCharactersThatStartASearch)
{
    partner(QStringLiteral("Alfa"));
    TPartnernyilvForm &w = nyitas();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The cases sit on the edges of the range: "!" is 33 and "}" is 125, while the blank is 32 and
    // "~" is 126. Accented letters count in lower case too, but "ß" shows that not every letter
    // beyond the range does.
    const std::pair<QString, bool> esetek[] = {{QStringLiteral("a"), true},  {QStringLiteral("!"), true},  {QStringLiteral("}"), true},
                                               {QStringLiteral("ő"), true},  {QStringLiteral("ü"), true},  {QStringLiteral(" "), false},
                                               {QStringLiteral("~"), false}, {QStringLiteral("ß"), false}};
    for (const auto &[ch, indit] : esetek) {
        SCOPED_TRACE(ch.toStdString());
        // A search that started has moved the focus to the search field, so each round begins by
        // putting it back.
        w.wwDBGrid1->setFocus();
        Gepeles(w.wwDBGrid1, ch);
        EXPECT_EQ(w.focusWidget() == w.KeresoMezo, indit);
        if (indit) {
            // Equality shows that a new search replaces the old text: after "a", typing "!" leaves
            // "!" and not "a!".
            EXPECT_EQ(w.KeresoMezo->text(), ch);
        }
    }
    for (const Qt::KeyboardModifier parancs : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
        SCOPED_TRACE(parancs);
        w.wwDBGrid1->setFocus();
        // The event carries the text "q" along with the modifier, so a handler that looked at the
        // text alone would start a search here and fail the test.
        QTest::sendKeyEvent(QTest::Click, w.wwDBGrid1, Qt::Key_Q, QStringLiteral("q"), parancs);
        EXPECT_NE(w.focusWidget(), w.KeresoMezo);
    }
}

// With the quick filter a name search filters the list ("*": contains); "Szűrés kikapcsolása" then
// lists every partner, hidden ones too.
TEST_F(PartnerNyilvantartas, QuickFilterAndSwitchingTheFilterOff)
{
    partner(QStringLiteral("Alfa Kft"));
    partner(QStringLiteral("Alma Bt"));
    partner(QStringLiteral("Béta Kft"));
    partner(QStringLiteral("Rejtett Kft"), QStringLiteral("torolt='T'"));
    // The setting is stored before the window is built, so the window opens with the quick filter
    // on.
    RegIras(true, QStringLiteral("Beállítások"), QStringLiteral("Villámszűrés"), QStringLiteral("1"));
    TPartnernyilvForm &w = nyitas();
    EXPECT_EQ(nevek().size(), 3);
    // Without an asterisk the search means "begins with", mode 0, and letter case does not matter:
    // "al" finds Alfa and Alma.
    w.Lista->keresesInditas(QStringLiteral("al"));
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Alfa Kft"), QStringLiteral("Alma Bt")}));
    EXPECT_EQ(m_nyilv->Szures->nevszurmod->currentIndex(), 0);
    // The asterisk is not part of the text sought. It switches the mode to 2, "contains", and
    // leaves "kft". The new search replaces "al", so Béta Kft is listed again, while the hidden
    // Rejtett Kft stays out because of the status.
    w.Lista->keresesInditas(QStringLiteral("*kft"));
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Alfa Kft"), QStringLiteral("Béta Kft")}));
    EXPECT_EQ(m_nyilv->Szures->nevszurmod->currentIndex(), 2);
    // The tooltip joins the description lines of the filter, and the comma that ends the last one
    // becomes a full stop.
    EXPECT_EQ(w.szurtlistajelzo->toolTip(), QStringLiteral("Szűrőfeltételek:\na név \"kft\" részletet tartalmazza,\n"
                                                           "csak aktív (nem rejtett) partnerek megjelenítése."));
    w.labelszureskikapcs->clicked();
    EXPECT_EQ(nevek().size(), 4);
    EXPECT_TRUE(w.szurtlistajelzo->isHidden());
    EXPECT_TRUE(w.labelszureskikapcs->isHidden());
    // Row 3 is the last of the four in name order, Rejtett Kft, which must carry the colour of
    // hidden rows.
    EXPECT_EQ(w.Lista->proxy()->index(3, 1).data(Qt::BackgroundRole).value<QColor>(), Futas.ToroltSorSzin);
}

// A caller picks through the one opener routine: a preselected partner, a hidden one (not listed,
// so the first row), and one located by the beginning of its name in another letter case.
TEST_F(PartnerNyilvantartas, CallerPicksAPartner)
{
    const int alfa = partner(QStringLiteral("Alfa Kft"));
    const int beta = partner(QStringLiteral("Béta Bt"));
    const int rejtett = partner(QStringLiteral("Cézár Zrt"), QStringLiteral("torolt='T'"));
    struct Eset {
        const char *nev;
        int kivalasztas;
        QString keresendo;
        int id;
        QString ugyfelNev;
    };
    // An id of 0 means no preselection, and just then does the name count. In the last case "bé"
    // would lead to Béta, but the id given with it wins and Alfa is picked. A hidden partner is
    // not in the list of status 0, so the current row is the first, Alfa.
    const Eset esetek[] = {
        {"preselected", beta, QString(), beta, QStringLiteral("Béta Bt")},
        {"hidden", rejtett, QString(), alfa, QStringLiteral("Alfa Kft")},
        {"located by name", 0, QStringLiteral("BÉ"), beta, QStringLiteral("Béta Bt")},
        {"name ignored with an id", alfa, QStringLiteral("bé"), alfa, QStringLiteral("Alfa Kft")},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        HaMegnyilik([](QDialog *d) {
            auto *w = qobject_cast<TPartnernyilvForm *>(d);
            ASSERT_TRUE(w);
            // With a caller waiting for a partner, Enter picks the current row, so the label of
            // the modify command shows Alt+D instead of Enter.
            EXPECT_FALSE(w->KivalasztBtn->isHidden());
            EXPECT_EQ(w->ModositKeyLabel->text(), QStringLiteral("[ Alt+D ]"));
            EXPECT_EQ(w->Szures->StatuszCombo->currentIndex(), 0);
            QTest::keyClick(w->wwDBGrid1, Qt::Key_Return);
        });
        // Starts from a value that no partner has, so an output left unwritten would be noticed.
        int id = -1;
        QString nev;
        EXPECT_TRUE(PartnerNyilvantartasMegnyitasa(m_mainForm.get(), eset.kivalasztas, QString(), eset.keresendo, &id, &nev));
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(id, eset.id);
        EXPECT_EQ(nev, eset.ugyfelNev);
        // Neither the register nor its filter window may outlive the call, or the next round would
        // meet the instance left behind.
        EXPECT_EQ(EgyPeldany<TPartnernyilvForm>(), nullptr);
        EXPECT_EQ(EloAblak<TPartnerSzuresForm>(), nullptr);
    }

    // A typed key starts the search; closing without a choice picks nothing.
    HaMegnyilik([](QDialog *d) {
        // The key given to the opener must arrive as if typed in the grid: it stands in the search
        // field and has already moved the row to Béta.
        auto *w = static_cast<TPartnernyilvForm *>(d);
        EXPECT_EQ(w->KeresoMezo->text(), QStringLiteral("b"));
        EXPECT_EQ(w->UgyfelQSZLANEV(), QStringLiteral("Béta Bt"));
        w->BezarasBtn->click();
    });
    int id = -1;
    EXPECT_FALSE(PartnerNyilvantartasMegnyitasa(m_mainForm.get(), 0, QStringLiteral("b"), QString(), &id));
    // A refused or abandoned choice leaves the caller's variable as it was.
    EXPECT_EQ(id, -1);
}

// The register open in the background refuses a second opening; the right is tested first.
TEST_F(PartnerNyilvantartas, AlreadyOpenAndRight)
{
    partner(QStringLiteral("Alfa Kft"));
    partner(QStringLiteral("Régi Bt"), QStringLiteral("torolt='T'"));
    // Opened from the main window there is no one to pick for: the choosing button is hidden and
    // Enter belongs to modifying. The header counts one partner, as the hidden one is not listed.
    HaMegnyilik([this](QDialog *d) {
        auto *w = qobject_cast<TPartnernyilvForm *>(d);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->KivalasztBtn->isHidden());
        EXPECT_EQ(w->ModositKeyLabel->text(), QStringLiteral("[ Enter ]"));
        EXPECT_EQ(w->Fejlec->Felirat->text(), QStringLiteral("Partnernyilvántartás (1 partner)"));
        // Called from within the handler, while the first window is still open. That is the one
        // moment when the refusal can be seen.
        EXPECT_FALSE(PartnerNyilvantartasMegnyitasa(w, 0));
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"Partnernyilvántartás\" "
                                                                  "ablak a háttérben nyitva van!")});
    });
    m_mainForm->PartnerekBtn->click();
    EXPECT_FALSE(NemNyiltMeg());

    const int kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    jogRogzites(m_cegId, kovacs, QStringLiteral("PARTNERNYILV_BELEP"));
    bejelentkezes(kovacs);
    // The message about the window in the background is still recorded and would spoil the exact
    // comparison below.
    m_messages->clear();
    EXPECT_FALSE(PartnerNyilvantartasMegnyitasa(m_mainForm.get(), 0));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    // The refusal must come before the opener has made its filter window.
    EXPECT_EQ(EloAblak<TPartnerSzuresForm>(), nullptr);
}

namespace {
const QString NincsJog = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");
const QString CsakRendszergazda = QStringLiteral("Ez a művelet csak Rendszergazda jogosultsággal érhető el!\n"
                                                 "A funkció eléréséhez jelentkezzen be a programba Rendszergazda fiókkal!");
} // namespace

// Each command refused by the right it needs: the rights message alone, no editor, nothing written.
TEST_F(PartnerNyilvantartas, CommandsRefusedWithoutTheirRight)
{
    const int alfa = partner(QStringLiteral("Alfa Kft"));
    const int rejtett = partner(QStringLiteral("Béta Bt"), QStringLiteral("torolt='T'"));
    // A command together with the rights refused for it and the partner that must be current when
    // it runs.
    struct Eset {
        const char *nev;
        QStringList tiltott;
        int aktualis;
        std::function<void(TPartnernyilvForm &)> parancs;
    };
    // Copying needs two rights, viewing and recording, so it has a case for each with the other
    // one granted. Deletion is started through its action, since with two rows listed the button
    // would open its menu instead.
    const Eset esetek[] = {
        {"Új partner", {QStringLiteral("PARTNER_UJ")}, alfa, [](TPartnernyilvForm &w) { w.UjBtn->click(); }},
        {"Módosítás", {QStringLiteral("PARTNER_MEGTEKINT")}, alfa, [](TPartnernyilvForm &w) { w.ModositBtn->click(); }},
        {"Másolás without new", {QStringLiteral("PARTNER_UJ")}, alfa, [](TPartnernyilvForm &w) { w.MasolasBtn->click(); }},
        {"Másolás without view", {QStringLiteral("PARTNER_MEGTEKINT")}, alfa, [](TPartnernyilvForm &w) { w.MasolasBtn->click(); }},
        {"Törlés", {QStringLiteral("PARTNER_TOROL")}, alfa, [](TPartnernyilvForm &w) { w.ToroltActExecute(); }},
        {"Rejtett állapot visszavonása", {QStringLiteral("PARTNER_TOROL")}, rejtett, [](TPartnernyilvForm &w) { w.ToroltVisszaAct->trigger(); }},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        felhasznalo(eset.tiltott);
        // Status 2 is needed for the last case, where the current row is a hidden partner.
        TPartnernyilvForm &w = nyitas(-1, 2);
        // If this failed, the command would run on some other partner and the checks below would
        // mean nothing.
        ASSERT_TRUE(w.Lista->pozicionalas(eset.aktualis));
        m_messages->clear();
        // Should an editor open in spite of the missing right, this closes it, and the test fails
        // instead of waiting.
        HaMegnyilik([](QDialog *d) { d->reject(); });
        eset.parancs(w);
        EXPECT_TRUE(NemNyiltMeg());
        // One message exactly: the right is tested before any question is asked.
        EXPECT_EQ(m_messages->texts(), QStringList{NincsJog});
        EXPECT_EQ(ugyfelSzam(), 2);
        EXPECT_EQ(torolt(rejtett).toString(), QStringLiteral("T"));
    }
}

// "Módosítás" on an empty list records a new partner: the right of viewing first, then that of
// recording; the saved partner is the current row.
TEST_F(PartnerNyilvantartas, ModifyOnAnEmptyListRecordsANewPartner)
{
    // The table is still empty, so both rounds meet the case of no current row. Each right is
    // refused on its own and is enough to stop the command.
    for (const QString &tiltott : {QStringLiteral("PARTNER_MEGTEKINT"), QStringLiteral("PARTNER_UJ")}) {
        SCOPED_TRACE(tiltott.toStdString());
        felhasznalo({tiltott});
        TPartnernyilvForm &w = nyitas();
        m_messages->clear();
        HaMegnyilik([](QDialog *d) { d->reject(); });
        w.ModositBtn->click();
        EXPECT_TRUE(NemNyiltMeg());
        EXPECT_EQ(m_messages->texts(), QStringList{NincsJog});
    }

    // User 1 has the rights that the users above were refused.
    bejelentkezes(1);
    TPartnernyilvForm &w = nyitas();
    // Added after the window was opened and hidden besides, so the list is still empty for the
    // command, though the table is not.
    partner(QStringLiteral("Rejtett Bt"), QStringLiteral("torolt='T'"));
    HaMegnyilik([](QDialog *d) {
        auto *szerk = qobject_cast<TPartnerszerkForm *>(d);
        // A failed ASSERT leaves just this function, not the test; the checks after the command
        // still run.
        ASSERT_TRUE(szerk);
        // The id 0 stands for a partner not yet recorded.
        EXPECT_EQ(szerk->SzerkesztettID, 0);
        EXPECT_EQ(szerk->windowTitle(), QStringLiteral("Új partner rögzítése"));
        Gepeles(szerk->DBEditSZLANEV, QStringLiteral("Új Vevő Kft"));
        szerk->OKBtn->click();
    });
    w.ModositBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
    // Two partners are in the table by now, but the header counts the listed ones, and the hidden
    // one is not among them.
    EXPECT_EQ(felirat(), QStringLiteral("Partnernyilvántartás (1 partner)"));
    EXPECT_EQ(w.UgyfelQSZLANEV(), QStringLiteral("Új Vevő Kft"));
}

// The editor opened from the register walks the register's list in its order; a copy starts from
// the current partner; a new partner saved is the current row, among others.
TEST_F(PartnerNyilvantartas, EditorWalksTheRegisterListAndSavesAPartner)
{
    // Recorded out of name order on purpose. The walk has to go Alfa, Béta, Cézár, which differs
    // from the order of recording: Cézár, Alfa, Béta.
    const int cezar = partner(QStringLiteral("Cézár Zrt"));
    const int alfa = partner(QStringLiteral("Alfa Kft"), QStringLiteral("telefon='111'"));
    const int beta = partner(QStringLiteral("Béta Bt"));
    TPartnernyilvForm &w = nyitas();
    ASSERT_TRUE(aktivalas());
    w.Lista->pozicionalas(alfa);
    // The grid's state while the editor is open can be seen from the handler alone, so it is kept
    // for later. It starts as false, so a handler that never ran fails the check too.
    bool racsTiltva = false;
    HaMegnyilik([&](QDialog *d) {
        auto *szerk = qobject_cast<TPartnerszerkForm *>(d);
        ASSERT_TRUE(szerk);
        racsTiltva = !w.wwDBGrid1->isEnabled();
        EXPECT_EQ(szerk->HivoNeve, QStringLiteral("PartnernyilvForm"));
        // The editor gets the register's own list and not a copy of it, which is why its buttons
        // follow the order on the screen.
        EXPECT_EQ(szerk->NyilvantartasLista, w.Lista);
        EXPECT_EQ(szerk->SzerkesztettID, alfa);
        EXPECT_TRUE(szerk->KovetkezoBtn->isVisible());
        szerk->KovetkezoBtn->click();
        EXPECT_EQ(szerk->SzerkesztettID, beta);
        szerk->KovetkezoBtn->click();
        EXPECT_EQ(szerk->SzerkesztettID, cezar);
        szerk->KovetkezoBtn->click();   // the last row stays
        EXPECT_EQ(szerk->SzerkesztettID, cezar);
        szerk->ElozoBtn->click();
        EXPECT_EQ(szerk->DBEditSZLANEV->text(), QStringLiteral("Béta Bt"));
        szerk->MegseBtn->click();
    });
    // With no caller to pick for, Enter opens the editor of the current row.
    QTest::keyClick(w.wwDBGrid1, Qt::Key_Return);
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_TRUE(racsTiltva);
    EXPECT_TRUE(w.wwDBGrid1->isEnabled());
    EXPECT_EQ(w.focusWidget(), w.wwDBGrid1);

    // The window the editor left is active again, as the desktop makes it.
    ASSERT_TRUE(aktivalas());
    // The walk through the editor may have moved the current row, and the copy has to start from
    // Alfa.
    w.Lista->pozicionalas(alfa);
    HaMegnyilik([](QDialog *d) {
        auto *szerk = static_cast<TPartnerszerkForm *>(d);
        // A copy is a new partner: it has no id yet, but its fields are already filled, as the
        // telephone number shows.
        EXPECT_EQ(szerk->SzerkesztettID, 0);
        EXPECT_EQ(szerk->DBEditTELEFON->text(), QStringLiteral("111"));
        szerk->DBEditSZLANEV->setText(QStringLiteral("Alfa Másolat Kft"));
        szerk->OKBtn->click();
    });
    // Ctrl makes the difference: Insert alone starts an empty partner, Ctrl+Insert a copy of the
    // current one.
    GombBillentyu(w.wwDBGrid1, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(ugyfelSzam(), 4);
    EXPECT_EQ(w.UgyfelQSZLANEV(), QStringLiteral("Alfa Másolat Kft"));
}

// A partner a receipt or a delivery note refers to is hidden, any other deleted; the question names
// the partner. "Törlés" deletes directly on a list of one row and offers its menu on more, while
// Ctrl+Del always works on the current row.
TEST_F(PartnerNyilvantartas, DeleteOrHideByReference)
{
    // One partner is referred to by a receipt, one by a delivery note and one by nothing, so both
    // kinds of reference and the lack of one are covered.
    const int bevet = partner(QStringLiteral("Beszállító Kft"));
    const int szallito = partner(QStringLiteral("Vevő Bt"));
    const int szabad = partner(QStringLiteral("Szabad Zrt"));
    fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10), bevet);
    fej(QStringLiteral("szallitolevel"), QDate(2024, 1, 11), szallito);
    TPartnernyilvForm &w = nyitas();
    ASSERT_TRUE(aktivalas());
    const QString rejtve = QStringLiteral("Ez a partner véglegesen nem törölhető, mert a rendszerben hivatkozás történik rá!\n"
                                          "A partner státusza rejtettre állítva, így alapesetben nem lesz látható!");
    for (const int id : {bevet, szallito}) {
        w.Lista->pozicionalas(id);
        // Read before the deletion, since afterwards the current row is another partner.
        const QString nev = w.UgyfelQSZLANEV();
        SCOPED_TRACE(nev.toStdString());
        m_messages->clear();
        // One answer for two messages: the first is a question, the second a notice that needs no
        // choice.
        m_messages->answer(QMessageBox::Yes);
        QTest::keyClick(w.wwDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(m_messages->entries().size(), 2);
        EXPECT_EQ(m_messages->entries().at(0).caption, QStringLiteral("Törlés (%1)").arg(nev));
        EXPECT_EQ(m_messages->entries().at(0).text, QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a partnert?"));
        EXPECT_EQ(m_messages->entries().at(1).text, rejtve);
        EXPECT_EQ(m_messages->entries().at(1).caption, QStringLiteral("Figyelmeztetés"));
        // The row is still in the table and is merely marked, which tells hiding from deletion.
        EXPECT_EQ(torolt(id).toString(), QStringLiteral("T"));
        EXPECT_FALSE(nevek().contains(nev));   // status 0: the hidden partner leaves the list
    }
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Szabad Zrt")});

    // No keeps the partner; one row: the button deletes it.
    m_messages->clear();
    // The loop has taken two partners off the list, so one row is left and the button acts without
    // a menu. With No the question is the single message and nothing follows it.
    m_messages->answer(QMessageBox::No);
    w.TorlesBtn->click();
    EXPECT_EQ(m_messages->texts().size(), 1);
    EXPECT_TRUE(letezik(szabad));
    m_messages->answer(QMessageBox::Yes);
    w.TorlesBtn->click();
    EXPECT_FALSE(letezik(szabad));
    EXPECT_EQ(felirat(), QStringLiteral("Partnernyilvántartás (0 partner)"));

    // Two rows: the button offers the menu.
    w.labelszureskikapcs->clicked();
    // With the filter off, the two partners hidden above are listed again, which gives the button
    // more than one row.
    ASSERT_EQ(nevek().size(), 2);
    m_messages->clear();
    w.TorlesBtn->click();
    EXPECT_TRUE(w.TorlesMenu->isVisible());
    // Opening the menu must not ask or delete anything by itself.
    EXPECT_EQ(m_messages->texts(), QStringList());
    // The places of the items matter: the mass delete test starts its command through the second
    // one.
    EXPECT_EQ(w.TorlesMenu->actions().at(0)->text(), QStringLiteral("Kijelölt partner törlése"));
    EXPECT_EQ(w.TorlesMenu->actions().at(1)->text(), QStringLiteral("Táblázatban látható összes partner törlése"));
    // An open popup would hold on to the input, so it is closed before the test ends.
    w.TorlesMenu->close();
}

// The unhide items are offered for a hidden current partner alone; unhiding asks nothing and stays on it.
TEST_F(PartnerNyilvantartas, UnhideOfferedOnlyForAHiddenPartner)
{
    TPartnernyilvForm &w = nyitas(-1, 2);
    // Tells whether unhiding is offered. The menus set their items when about to show, so emitting
    // the signal is enough and nothing has to pop up. The submenu of the button and the item of
    // the grid's menu must agree each time.
    const auto kinalt = [&w] {
        emit w.EgyebMenu->aboutToShow();
        const bool egyeb = w.RejtettVisszavonasMenu->menuAction()->isVisible();
        emit w.GridMenu->aboutToShow();
        EXPECT_EQ(w.ToroltVisszaAct->isVisible(), egyeb);
        return egyeb;
    };
    EXPECT_FALSE(kinalt());   // empty list
    const int aktiv = partner(QStringLiteral("Aktív Kft"));
    const int rejtett = partner(QStringLiteral("Rejtett Bt"), QStringLiteral("torolt='T'"));
    // Needed for the two partners just inserted to appear. Status 2 keeps both in the list, so the
    // row can move between them.
    w.FrissitActExecute();
    w.Lista->pozicionalas(aktiv);
    EXPECT_FALSE(kinalt());
    w.Lista->pozicionalas(rejtett);
    EXPECT_TRUE(kinalt());
    ASSERT_TRUE(MenuElem(w.EgyebMenu, QStringLiteral("Kijelölt partnernél")));
    MenuElem(w.EgyebMenu, QStringLiteral("Kijelölt partnernél"))->trigger();
    EXPECT_TRUE(torolt(rejtett).isNull());
    // The partner stays the current row because the list of status 2 holds it before and after the
    // change.
    EXPECT_EQ(w.UgyfelQID(), rejtett);
    EXPECT_FALSE(kinalt());
    EXPECT_EQ(m_messages->texts(), QStringList());
}

// The mass commands are the administrator's alone, even against every right. The mass delete
// deletes the listed partners nothing refers to, hides the rest and then lists the hidden ones;
// partners not listed are untouched. The mass unhide makes every listed partner active.
TEST_F(PartnerNyilvantartas, MassDeleteAndUnhide)
{
    // The filter "alfa" with status 0 will list three of the five: the two referred to and Alfa
    // Szabad. Alfa Régi is hidden and Béta Kft does not match, and these two show what the mass
    // delete must leave alone.
    const int bevet = partner(QStringLiteral("Alfa Beszállító"));
    const int szallito = partner(QStringLiteral("Alfa Vevő"));
    const int szabad = partner(QStringLiteral("Alfa Szabad"));
    const int rejtett = partner(QStringLiteral("Alfa Régi"), QStringLiteral("torolt='T'"));
    const int kivul = partner(QStringLiteral("Béta Kft"));
    fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10), bevet);
    fej(QStringLiteral("szallitolevel"), QDate(2024, 1, 11), szallito);
    // No right is refused to this user, yet the mass commands must still turn him away, as he is
    // not the administrator.
    felhasznalo({});
    TPartnernyilvForm &w = nyitas();
    m_nyilv->Szures->nev->setText(QStringLiteral("alfa"));
    w.Frissites();
    ASSERT_EQ(nevek().size(), 3);
    m_messages->clear();
    w.TomegesTorles();
    MenuElem(w.EgyebMenu, QStringLiteral("Táblázatban látható összes rejtett partnernél"))->trigger();
    // One refusal for each of the two commands, with no question before it.
    EXPECT_EQ(m_messages->texts(), (QStringList{CsakRendszergazda, CsakRendszergazda}));
    EXPECT_EQ(ugyfelSzam(), 5);

    bejelentkezes(1);
    m_messages->clear();
    // Yes to the first question and No to the second: the command must stop there, with two
    // messages and all five partners kept.
    m_messages->answer(QMessageBox::Yes);
    m_messages->answer(QMessageBox::No);
    w.TomegesTorles();
    EXPECT_EQ(m_messages->texts().size(), 2);
    EXPECT_EQ(ugyfelSzam(), 5);

    m_messages->clear();
    // Three questions have to be answered with Yes; the fourth message is the report at the end.
    for (int i = 0; i < 3; ++i)
        m_messages->answer(QMessageBox::Yes);
    w.TorlesMenu->actions().at(1)->trigger();
    ASSERT_EQ(m_messages->entries().size(), 4);
    EXPECT_EQ(m_messages->entries().at(0).caption, QStringLiteral("Tömeges törlés"));
    EXPECT_EQ(m_messages->entries().at(0).text, QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a táblázatban látható 3 partnert?"));
    EXPECT_EQ(m_messages->entries().at(2).text,
              QStringLiteral("Azok a partnerek, amelyekre nem történt hivatkozás véglegesen törlésre kerülnek! A hivatkozással rendelkező "
                             "partnerek státuszai rejtettre lesznek állítva és nem törlődnek a rendszerből!\n"
                             "Biztos benne, hogy elindítja a tömeges törlés folyamatot?"));
    EXPECT_EQ(m_messages->entries().at(3).text, QStringLiteral("A tömeges törlés művelet sikeresen befejeződött!"));
    EXPECT_EQ(m_messages->entries().at(3).caption, QStringLiteral("Információ"));
    EXPECT_FALSE(letezik(szabad));
    EXPECT_EQ(torolt(bevet).toString(), QStringLiteral("T"));
    EXPECT_EQ(torolt(szallito).toString(), QStringLiteral("T"));
    // Not listed, so it must be neither deleted nor hidden, although nothing refers to it and it
    // could have been.
    EXPECT_TRUE(torolt(kivul).isNull());
    EXPECT_EQ(torolt(rejtett).toString(), QStringLiteral("T"));
    // The status moves to 2 so that the partners just hidden can be seen. The name filter stays in
    // force: Alfa Régi, hidden from the start, now joins the list and Béta Kft does not.
    EXPECT_EQ(m_nyilv->Szures->StatuszCombo->currentIndex(), 2);
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Alfa Beszállító"), QStringLiteral("Alfa Régi"), QStringLiteral("Alfa Vevő")}));
    EXPECT_TRUE(w.isEnabled());

    m_messages->clear();
    // Unlike the mass delete, the mass unhide asks once.
    m_messages->answer(QMessageBox::Yes);
    w.TomegesVisszavonas();
    EXPECT_EQ(m_messages->entries().at(0).caption, QStringLiteral("Tömeges visszaaktíválás"));
    EXPECT_EQ(m_messages->entries().at(0).text,
              QStringLiteral("Biztos benne, hogy a táblázatban látható összes rejtett partner állapotát aktívra állítja?"));
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A tömeges visszaállítás művelet sikeresen befejeződött!"));
    // Alfa Régi is made active as well. What counts is being in the list, not having been hidden
    // by the mass delete.
    for (const int id : {bevet, szallito, rejtett})
        EXPECT_TRUE(torolt(id).isNull());
}

// A failed mass delete is told, and the list is built again.
TEST_F(PartnerNyilvantartas, FailedMassDelete)
{
    partner(QStringLiteral("Alfa Kft"));
    TPartnernyilvForm &w = nyitas();
    // The mass delete relies on the temporary table of the list, so dropping it makes the command
    // fail after all the questions have been answered. The quotes are needed because of the "#" in
    // the name.
    sql(QStringLiteral("drop table pg_temp.\"#tempugyfelek\""));
    for (int i = 0; i < 3; ++i)
        m_messages->answer(QMessageBox::Yes);
    w.TomegesTorles();
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A tömeges törlés művelet nem sikerült!\nPróbálja meg ismét a folyamatot, illetve a "
                                                         "Szűrés funkció használatával szükség esetén több lépcsőben végezze el a tömeges "
                                                         "törlést!"));
    EXPECT_EQ(ugyfelSzam(), 1);
    // After a success the status would be 2; a failure leaves it at 0.
    EXPECT_EQ(m_nyilv->Szures->StatuszCombo->currentIndex(), 0);
    // The table was dropped, so the name can be listed again just because the list was built anew.
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Alfa Kft")});
    EXPECT_TRUE(w.isEnabled());
}

// A new user's day with partners, from the main window: create, edit, hide, unhide, then pick.
TEST_F(PartnerNyilvantartas, FromTheMainWindowToAPick)
{
    const int regi = partner(QStringLiteral("Régi Vevő"));
    // The delivery note makes sure that deleting this partner later hides it, so it can be brought
    // back.
    fej(QStringLiteral("szallitolevel"), QDate(2024, 1, 10), regi);
    HaMegnyilik([this, regi](QDialog *d) {
        auto *w = qobject_cast<TPartnernyilvForm *>(d);
        ASSERT_TRUE(w);
        // Set from within the handler of the register, since the editor opens on top of a window
        // that is itself still open.
        HaMegnyilik([](QDialog *e) {
            auto *szerk = qobject_cast<TPartnerszerkForm *>(e);
            ASSERT_TRUE(szerk);
            Gepeles(szerk->DBEditSZLANEV, QStringLiteral("Új Vevő Kft"));
            szerk->OKBtn->click();
        });
        GombBillentyu(w->wwDBGrid1, Qt::Key_Insert);
        ASSERT_FALSE(NemNyiltMeg());
        EXPECT_EQ(w->UgyfelQSZLANEV(), QStringLiteral("Új Vevő Kft"));
        // The id of the new partner, taken from the current row, so that the change made next can
        // be checked in the table.
        const int uj = w->UgyfelQID();

        HaMegnyilik([](QDialog *e) {
            auto *szerk = qobject_cast<TPartnerszerkForm *>(e);
            ASSERT_TRUE(szerk);
            szerk->DBEditTELEFON->setText(QStringLiteral("06 1 234 5678"));
            szerk->OKBtn->click();
        });
        QTest::keyClick(w->wwDBGrid1, Qt::Key_Return);
        ASSERT_FALSE(NemNyiltMeg());
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select telefon from ugyfel where id=?"), {uj}).toString(), QStringLiteral("06 1 234 5678"));

        // The window the editor left is active again, as the desktop makes it.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->wwDBGrid1->setFocus();
        w->Lista->pozicionalas(regi);
        m_messages->answer(QMessageBox::Yes);
        QTest::keyClick(w->wwDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(torolt(regi).toString(), QStringLiteral("T"));
        // Régi Vevő has left the list, and the partner recorded above is the one counted.
        EXPECT_EQ(w->Fejlec->Felirat->text(), QStringLiteral("Partnernyilvántartás (1 partner)"));

        // The hidden partner has to be listed before it can be made the current row.
        w->labelszureskikapcs->clicked();
        w->Lista->pozicionalas(regi);
        // Stands in for the opening of the grid's menu, which fits the unhide item to the current
        // row before it is used.
        emit w->GridMenu->aboutToShow();
        w->ToroltVisszaAct->trigger();
        EXPECT_TRUE(torolt(regi).isNull());
        w->BezarasBtn->click();
    });
    m_mainForm->PartnerekBtn->click();
    EXPECT_FALSE(NemNyiltMeg());

    HaMegnyilik([](QDialog *d) { QTest::keyClick(static_cast<TPartnernyilvForm *>(d)->wwDBGrid1, Qt::Key_Return); });
    int id = 0;
    QString nev;
    // The partner is found by the beginning of its name in lower case: "új" leads to "Új Vevő
    // Kft".
    EXPECT_TRUE(PartnerNyilvantartasMegnyitasa(m_mainForm.get(), 0, QString(), QStringLiteral("új"), &id, &nev));
    EXPECT_EQ(nev, QStringLiteral("Új Vevő Kft"));
    // The id is asked from the table, because the one seen earlier was local to the handler.
    EXPECT_EQ(id, db::scalar(mainDb(), QStringLiteral("select id from ugyfel where szlanev='Új Vevő Kft'")).toInt());
}

// The button band left to right.
TEST_F(PartnerNyilvantartas, ButtonBand)
{
    TPartnernyilvForm &w = nyitas();
    // Makes the layout place the buttons now; the positions compared below could otherwise be out
    // of date.
    w.layout()->activate();
    const QPushButton *sorrend[] = {w.UjBtn,        w.ModositBtn,     w.MasolasBtn, w.TorlesBtn,  w.SzuresBtn,
                                    w.NyomtatasBtn, w.ExcelBtn,       w.EgyebBtn,   w.FrissitBtn, w.BezarasBtn};
    // Starts at 1, as each button is compared with its left neighbour. Ten buttons give nine
    // comparisons.
    for (size_t i = 1; i < std::size(sorrend); ++i) {
        SCOPED_TRACE(sorrend[i]->text().toStdString());
        EXPECT_LT(sorrend[i - 1]->x(), sorrend[i]->x());
    }
    EXPECT_EQ(w.UjBtn->text(), QStringLiteral("Új partner"));
    EXPECT_EQ(w.SzuresBtn->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_TRUE(w.NyomtatasBtn->isEnabled());
    EXPECT_TRUE(w.ExcelBtn->isEnabled());
    EXPECT_TRUE(w.BoritekAct->isEnabled());
    EXPECT_EQ(w.BoritekAct->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    // The partner's documents open their registers.
    for (const QString &elem : {QStringLiteral("Bevételezések"), QStringLiteral("Szállítólevelek")})
        EXPECT_TRUE(MenuElem(w.EgyebMenu, elem)->isEnabled()) << elem.toStdString();
}
