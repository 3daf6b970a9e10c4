/*
 * Drives the settings dialog TBeallitasFoForm through its buttons, fields and keys, and checks
 * what reaches the stores, the run state Futas and the screen. The BeallitasFo tests begin with an
 * empty beallitasok table. A category button opens a panel, which is then saved with mentes() or
 * left with MegseBtn, and Ertek() reads the settings back. Printers, file and colour dialogs and
 * message boxes are scripted, so an answer is queued before the step that asks for it. Tests of
 * the way in from the main window drop m_form first and act on the new dialog from a handler or a
 * zero timer.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/widgets/nagygomb.h"
#include "app/beallitasfo.h"
#include "app/main.h"
#include "platform/db/query.h"
#include "products/termeknyilv.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/billentyulanc.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/printing.h"
#include "tests/fixture/valodikepernyo.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

namespace {

const QString FigyelmeztetesFelirat = QStringLiteral("Figyelmeztetés");

// Reads through the program's own lookup, which gives the default for a setting that was never
// stored. An expected value alone therefore does not prove that a row was written; tests that need
// to know ask cegKulcsok() as well.
QString Ertek(const BeallitasTetel &beallitas)
{
    return BeallitasOlvas(beallitas);
}

} // namespace

// Keeps the scripted devices and one open settings dialog for each test. The dialog is made after
// the devices it uses and dropped before them.
class BeallitasFo : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        // Comes after the base set-up, so that company settings present by then are gone too and
        // the panels show their defaults.
        sql(QStringLiteral("delete from beallitasok"));
        m_printers = std::make_unique<RecordingPrinters>();
        m_files = std::make_unique<ScriptedFileDialogs>();
        m_colors = std::make_unique<ScriptedColorDialogs>();
        // A fixed starting point that later tests count on: the unit price has 0 decimals until a
        // save changes it, and a failed save must leave it at 0.
        Futas.MennyisegTizedes = 2;
        Futas.EgysegarTizedes = 0;
        m_form = std::make_unique<TBeallitasFoForm>(m_mainForm.get());
        m_form->show();
        // Qt gives a widget the keyboard focus only within the active window, and many of the
        // tests check hasFocus() or focusWidget().
        QApplication::setActiveWindow(m_form.get());
    }
    void TearDown() override
    {
        // The dialog goes first, while the devices and the main window it was built on are still
        // there. If a parent widget were destroyed earlier it would delete the dialog, and the
        // unique_ptr would then delete it a second time.
        m_form.reset();
        m_colors.reset();
        m_files.reset();
        m_printers.reset();
        KeszletTeszt::TearDown();
    }

    // Lists the settings that really have a row in the company's table. An empty list is how the
    // tests show that a refused or cancelled save wrote nothing there.
    QStringList cegKulcsok() const
    {
        QStringList kulcsok;
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select cim from beallitasok order by cim"));
        while (q.next())
            kulcsok.append(q.value(0).toString());
        // Sorted again here because the database may collate differently from QStringList::sort(),
        // which also orders the expected lists.
        kulcsok.sort();
        return kulcsok;
    }
    // The panel is open: its button was pressed and the rights let it.
    bool nyitva(const QFrame *panel) const { return !panel->isHidden() && m_form->FoPanel->isHidden(); }
    // Calls the save handler directly, so it works whether or not the action is enabled. The tests
    // that press F10 cover the way through the keyboard.
    void mentes() { m_form->RendbenActExecute(); }
    // Fills the three fields without which the company panel refuses to save. Call it after the
    // panel is opened, since opening loads the fields again.
    void cimKitoltes()
    {
        m_form->EditCegIrsz->setText(QStringLiteral("1111"));
        m_form->EditCegVaros->setText(QStringLiteral("Budapest"));
        m_form->EditCegCim->setText(QStringLiteral("Fő utca 1."));
    }
    // Writes a plain red picture of the given size to the test's settings folder and returns its
    // path. The format serves both as the file's extension and as the encoder's name, and the size
    // in the name keeps pictures of different sizes apart.
    QString kepFajl(int w, int h, const char *format)
    {
        QImage kep(w, h, QImage::Format_RGB32);
        kep.fill(Qt::red);
        const QString nev = m_settings->filePath(QStringLiteral("logo%1x%2.%3").arg(w).arg(h).arg(QLatin1String(format)));
        kep.save(nev, format);
        return nev;
    }

    std::unique_ptr<RecordingPrinters> m_printers;
    std::unique_ptr<ScriptedFileDialogs> m_files;
    std::unique_ptr<ScriptedColorDialogs> m_colors;
    // Declared after the devices, so that it is also destroyed before them if only the members'
    // own destruction runs.
    std::unique_ptr<TBeallitasFoForm> m_form;

    // Shared by the ordinary test and the disabled one meant for real screens, so that both walk
    // the same panels.
    void panelekEnterrel();
};

// Each panel on empty stores shows the catalogue's defaults and saves them back under exactly its
// own company keys.
TEST_F(BeallitasFo, EmptyStoresShowTheDefaultsAndSaveTheirKeys)
{
    using namespace Beall;
    // A panel's button as a pointer to member, with the settings whose value after saving must
    // equal the catalogue's default.
    struct Eset {
        QPushButton *TBeallitasFoForm::*gomb;
        QList<BeallitasTetel> kulcsok;
    };
    const QList<Eset> esetek{
        {&TBeallitasFoForm::CegesBeallBtn,
         {CegOrszag, CegAdoszam, CegEUAdoszam, BizonylatonOrszag, KiallitoEgyebAdatok, CegPosOrszag, CegPosCim,
          Lista1Sor, Lista2Sor, KeszitoNyomtatasa, LogoMegadva}},
        {&TBeallitasFoForm::AltBeallBtn,
         {MennyisegTizedes, EgysegarTizedes, ReszosszegTizedes, VegosszegTizedes, KeszletNemMinusz, MinKeszletFigyelmeztetes,
          AlapertelmezettOrszag, EUAdomentes, AlapertelmezettMee, VonalkodTipus, BruttoarHasznalat, PolchelyKezelese,
          AzonosTermeknevTiltas, AzonosTermekkodTiltas, AzonosCikkszamTiltas}},
        {&TBeallitasFoForm::SzallitolevelBeallBtn,
         {SzallitolevelKelte, SzallitolevelSzigoru, SzallitolevelPartnerTel, UtbeszarFigyelmeztetes, SzallitolevelArFelajanlas,
          KiadasBevetbolAr, SzallitolevelPeldany, SzallitolevelRaktar, SzallitolevelTermekkod, SzallitolevelCikkszam,
          SzallitolevelVtsz, SzallitolevelAr, SzallitolevelEredetiAr, SzallitolevelAlairas1, SzallitolevelAlairas2}},
        {&TBeallitasFoForm::BevetelezesBeallBtn,
         {BevetelezesKelte, BevetelezesArFelajanlas, BevetelezesPeldany, BevetelezesRaktar, BevetelezesTermekkod,
          BevetelezesCikkszam, BevetelezesVtsz, BevetelezesAr, BevetelezesBruttoAr, BevetelezesAlairas1, BevetelezesAlairas2}},
        {&TBeallitasFoForm::AtadasBeallBtn,
         {AtadasKelte, AtadasArFelajanlas, AtadasBevetbolAr, AtadasKiadasbolAr, AtadasPeldany, AtadasTermekkod, AtadasCikkszam,
          AtadasVtsz, AtadasAr, AtadasBruttoAr, AtadasAlairas1, AtadasAlairas2}},
        {&TBeallitasFoForm::KezelesBeallBtn,
         {Navigalas, FolyamatosRogzitesUzenet, UgrasElejere, KilepesKerdes, FolyamatosRogzites, NyomtatasKerdes,
          SzuresKimutatasElott, TermekSzuresMegtartas, Villamszures, TermekFelajanlasMezo, ElsodlegesSzures,
          SzuresDatumIntervallum, MentesFigyelmeztetesNap, AutomataMentes, AutomataMentesFajlok, AdottRaktarTermekei,
          AlapraktarKeszlete, MouseWheelRoutingCheck}},
        {&TBeallitasFoForm::NyomtBeallBtn,
         {Nyomtato, Talca, Duplex, BoritekNyomtato, BoritekTalca, PdfAutoEmbedFonts, PdfQuality, ListaMargoFelso, ListaMargoAlso,
          BizonylatMargoFelso, BizonylatMargoAlso, ListaSatirozas}},
        {&TBeallitasFoForm::SzinBeallBtn, {ToroltSor, AktualisSor, FigyelemSor, Beall::TablazatBetumeret}},
    };
    Futas.EnterNavigacio = true;
    for (const Eset &eset : esetek) {
        // Each panel starts from an empty table, so that the rows found after its save can only be
        // its own.
        sql(QStringLiteral("delete from beallitasok"));
        (m_form.get()->*eset.gomb)->click();
        // The company panel cannot be saved entirely untouched: without an address it would be
        // refused.
        if (eset.gomb == &TBeallitasFoForm::CegesBeallBtn)
            cimKitoltes();
        mentes();
        SCOPED_TRACE((m_form.get()->*eset.gomb)->text().toStdString());
        EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(m_form->FoPanel->isHidden());
        QStringList vartCeg;
        for (const BeallitasTetel &b : eset.kulcsok) {
            EXPECT_EQ(Ertek(b), b.Alap()) << b.kulcs;
            // Only settings kept in the company's store have a row in beallitasok. For the others
            // the value is compared, but no key is expected.
            if (b.tarolo == Tarolo::Ceg)
                vartCeg.append(b.Kulcs());
        }
        // The company panel writes six further keys for the two addresses. They are expected by
        // name only, because the address typed above means they need not hold their defaults.
        if (eset.gomb == &TBeallitasFoForm::CegesBeallBtn)
            vartCeg << CegIrsz.Kulcs() << CegVaros.Kulcs() << CegCim.Kulcs() << CegPosNev.Kulcs() << CegPosIrsz.Kulcs()
                    << CegPosVaros.Kulcs();
        vartCeg.sort();
        EXPECT_EQ(cegKulcsok(), vartCeg);
    }
    // The values the catalogue has no fixed default for.
    EXPECT_EQ(Ertek(AutomataMentesUtvonal), AutomatikusMentesAlapHelye());
    // If the font list begins with a blank item, an empty text is expected in the store, otherwise
    // the font the list shows.
    EXPECT_EQ(Ertek(ListaFontName), m_form->BetutipusLista->itemText(0).isEmpty() ? QString() : m_form->BetutipusLista->currentText());
}

TEST_F(BeallitasFo, DeniedPanelKeepsTheCategoryPage)
{
    const int kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    // The entry works as a ban, not as a permission: with it the printer panel is refused, while
    // the colour panel, for which the user has no entry, opens.
    jogRogzites(m_cegId, kovacs, QStringLiteral("BEALLIT_NYOMTATO"));
    bejelentkezes(kovacs);
    m_form->NyomtBeallBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    EXPECT_FALSE(m_form->FoPanel->isHidden());
    // On the category page there is nothing to save, so the save action is disabled until a panel
    // opens. The cancel button changes its role in the same way, from Bezárás to Mégse.
    EXPECT_FALSE(m_form->RendbenAct->isEnabled());
    m_form->SzinBeallBtn->click();
    EXPECT_TRUE(nyitva(m_form->SzinPanel));
    EXPECT_EQ(m_form->MegseBtn->text(), QStringLiteral("Mégse"));
    EXPECT_TRUE(m_form->RendbenAct->isEnabled());
}

// Esc and Mégse return to the category page without saving; the close box does nothing on a panel;
// only Bezárás on the category page ends the dialog.
TEST_F(BeallitasFo, ClosesOnlyFromTheCategoryPage)
{
    m_form->AltBeallBtn->click();
    m_form->alapmee->setText(QStringLiteral("kg"));
    // close() stands for the title bar's close box. The panel and the unsaved "kg" must survive
    // it, so that one click does not throw the user's entries away.
    m_form->close();
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_TRUE(nyitva(m_form->AltBeallPanel));
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_form->FoPanel->isHidden());
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(m_form->MegseBtn->text(), QStringLiteral("Bezárás"));
    EXPECT_TRUE(cegKulcsok().isEmpty());
    m_form->AltBeallBtn->click();
    EXPECT_EQ(m_form->alapmee->text(), QStringLiteral("db"));   // each visit reloads
    // The same button does two things: the first click leaves the panel, the second, now on the
    // category page, closes the dialog as rejected.
    m_form->MegseBtn->click();
    EXPECT_TRUE(m_form->isVisible());
    m_form->MegseBtn->click();
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(m_form->result(), QDialog::Rejected);
}

// Stored values that none of a combo's items stands for.
TEST_F(BeallitasFo, StoredValuesOutsideTheItems)
{
    // One stored value with the panel and the combo that show it. latszik is the item the combo
    // must fall back to, and mentve is what an otherwise untouched save then stores. The setting
    // is held by reference, so it has to be a catalogue entry that outlives the table.
    struct Eset {
        const BeallitasTetel &kulcs;
        const char *tarolt;
        QPushButton *TBeallitasFoForm::*gomb;
        QComboBox *TBeallitasFoForm::*combo;
        const char *latszik;
        const char *mentve;
    };
    using F = TBeallitasFoForm;
    // The fallback belongs to each combo. A stored 4 for the kept backups shows as the last 5 and
    // is saved as "5". The "0" in the row after it is a valid value, keep everything, and must not
    // be taken for an unknown one.
    const Eset esetek[] = {
        {Beall::SzallitolevelArFelajanlas, "XYZ", &F::SzallitolevelBeallBtn, &F::SzallitolevelArAjanlasCombo, "Nincs", "NINCS"},
        {Beall::SzallitolevelEredetiAr, "7", &F::SzallitolevelBeallBtn, &F::CBSzallitolevelEarCombo, "Kedvezményes nettó és bruttó ár", "2"},
        {Beall::BevetelezesBruttoAr, "x", &F::BevetelezesBeallBtn, &F::CBBevetelezesEarCombo, "Nettó és bruttó egységár", "1"},
        {Beall::VonalkodTipus, "QR", &F::AltBeallBtn, &F::VonalkodGenCombo, "EAN-8", "EAN-8"},
        {Beall::AutomataMentesFajlok, "4", &F::KezelesBeallBtn, &F::ComboAutMentesFajlok, "Utolsó 5 mentés", "5"},
        {Beall::AutomataMentesFajlok, "0", &F::KezelesBeallBtn, &F::ComboAutMentesFajlok, "Minden megtartása", "0"},
        {Beall::MentesFigyelmeztetesNap, "40", &F::KezelesBeallBtn, &F::MentesFigyelemCombo, "Kikapcsolva", "0"},
        {Beall::AutomataMentes, "9", &F::KezelesBeallBtn, &F::ComboAutMentes, "Napi egyszer", "1"},
        {Beall::TermekFelajanlasMezo, "VONALKOD", &F::KezelesBeallBtn, &F::ComboTermekTallozas, "Cikkszám", "CIKKSZAM"},
        {Beall::SzuresDatumIntervallum, "F1", &F::KezelesBeallBtn, &F::ComboKimutIdoszak, "Nincs dátum szűrés", "-"},
        {Beall::PdfQuality, "999", &F::NyomtBeallBtn, &F::PDFComboQual, "Gyors", "108"},
        {Beall::Duplex, "5", &F::NyomtBeallBtn, &F::ComboDuplex, "Kikapcsolva", "0"},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.kulcs.kulcs);
        // Stored before the panel is opened, because the combos are filled from the store at that
        // moment.
        BeallitasIras(e.kulcs, QString::fromUtf8(e.tarolt));
        (m_form.get()->*e.gomb)->click();
        EXPECT_EQ((m_form.get()->*e.combo)->currentText(), QString::fromUtf8(e.latszik));
        mentes();
        EXPECT_EQ(Ertek(e.kulcs), QString::fromUtf8(e.mentve));
    }
    // A printer no longer installed selects nothing and stays stored.
    BeallitasIras(Beall::Nyomtato, QStringLiteral("Régi nyomtató"));
    // The store holds the fixed word "Default", while the list shows its Hungarian name. The two
    // have to be translated in both directions.
    BeallitasIras(Beall::BoritekNyomtato, QStringLiteral("Default"));
    m_form->NyomtBeallBtn->click();
    EXPECT_EQ(m_form->NyomtatoCombo->currentIndex(), -1);
    EXPECT_EQ(m_form->BoritekNyomtatoCombo->currentText(), QStringLiteral("Alapértelmezett"));
    m_form->BoritekNyomtatoCombo->setCurrentText(QStringLiteral("Irodai nyomtató"));
    mentes();
    // Unlike the combos above, an empty printer selection must not be saved. Otherwise opening and
    // saving the panel while a printer is missing would lose the user's choice.
    EXPECT_EQ(Ertek(Beall::Nyomtato), QStringLiteral("Régi nyomtató"));
    EXPECT_EQ(Ertek(Beall::BoritekNyomtato), QStringLiteral("Irodai nyomtató"));
}

TEST_F(BeallitasFo, CompanyPanelRefusalsInOrder)
{
    m_form->CegesBeallBtn->click();
    // The steps build on each other: each one mends the field complained of before, so the next
    // refusal shows which check follows. The focus has to land on the field the message is about.
    struct Eset {
        std::function<void()> beallit;
        QString uzenet;
        QWidget *fokusz;
    };
    const QList<Eset> esetek{
        {[] {}, QStringLiteral("Kérem, adja meg az irányítószámot!"), m_form->EditCegIrsz},
        {[this] { m_form->EditCegIrsz->setText(QStringLiteral("0001")); }, QStringLiteral("Kérem, adja meg a város nevét!"),
         m_form->EditCegVaros},
        {[this] { m_form->EditCegVaros->setText(QStringLiteral("Budapest")); }, QStringLiteral("Kérem, adja meg a címet!"),
         m_form->EditCegCim},
        {[this] {
             // Eight lines, one more than allowed. The address is complete by now, so the memo is
             // the only thing left to refuse.
             m_form->EditCegCim->setText(QStringLiteral("Fő utca 1."));
             m_form->EditKiallitoMemo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
         },
         QStringLiteral("A helyes bizonylatkép érdekében az egyéb adatok maximum 7 sorból állhatnak!"), m_form->EditKiallitoMemo},
    };
    for (const Eset &e : esetek) {
        m_messages->clear();
        e.beallit();
        mentes();
        EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet});
        EXPECT_EQ(m_messages->entries().constFirst().caption, FigyelmeztetesFelirat);
        EXPECT_TRUE(nyitva(m_form->CimadatokPanel));
        EXPECT_TRUE(e.fokusz->hasFocus());
    }
    // Four refused saves have left no row, so the checks all come before the first write.
    EXPECT_TRUE(cegKulcsok().isEmpty());
    m_messages->clear();
    // Seven lines are the most that pass, and they are stored with their line breaks.
    m_form->EditKiallitoMemo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
    mentes();
    EXPECT_TRUE(m_messages->texts().isEmpty());
    EXPECT_EQ(Ertek(Beall::KiallitoEgyebAdatok), QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
}

// The memo's lines are counted as the user sees them: a last Enter opens no eighth line, an empty
// line after it does.
TEST_F(BeallitasFo, IssuerMemoLastLineBreakOpensNoLine)
{
    // Seven numbered lines closed by a break are still seven, and seven bare breaks are seven
    // empty lines. With two breaks after the "7" there is an empty eighth line, which is refused.
    const struct {
        QString memo;
        bool elfogadva;
    } esetek[] = {
        {QStringLiteral("1\n2\n3\n4\n5\n6\n7\n"), true},
        {QStringLiteral("\n\n\n\n\n\n\n"), true},
        {QStringLiteral("1\n2\n3\n4\n5\n6\n7\n\n"), false},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.memo.toStdString());
        sql(QStringLiteral("delete from beallitasok"));
        m_messages->clear();
        m_form->CegesBeallBtn->click();
        cimKitoltes();
        m_form->EditKiallitoMemo->setPlainText(e.memo);
        mentes();
        if (e.elfogadva) {
            EXPECT_TRUE(m_messages->texts().isEmpty());
            EXPECT_EQ(Ertek(Beall::KiallitoEgyebAdatok), e.memo);
        } else {
            EXPECT_EQ(m_messages->texts(),
                      QStringList{QStringLiteral("A helyes bizonylatkép érdekében az egyéb adatok maximum 7 sorból állhatnak!")});
            EXPECT_TRUE(nyitva(m_form->CimadatokPanel));
            EXPECT_TRUE(cegKulcsok().isEmpty());
            // A refused save leaves the panel open, so the way back to the category page has to be
            // taken here. An accepted save returns by itself.
            m_form->MegseBtn->click();
        }
    }
}

// The issuer memo is kept in one setting of at most 255 characters: typing, Shift+Enter (its new
// line), an input method's text and a paste stop there, while a longer text the program sets stays
// whole and its failed write is told.
TEST_F(BeallitasFo, IssuerMemoTakesAtMost255Characters)
{
    m_form->CegesBeallBtn->click();
    cimKitoltes();
    QPlainTextEdit *memo = m_form->EditKiallitoMemo;
    // 250 letters leave room for 5 characters. The line break takes one of them, and of the 7
    // letters the input method commits only "bcde" fits, which makes 255.
    const QString eleje(250, QLatin1Char('a'));
    QTest::keyClicks(memo, eleje);
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QInputMethodEvent bevitel;
    bevitel.setCommitString(QStringLiteral("bcdefgh"));
    QApplication::sendEvent(memo, &bevitel);
    EXPECT_EQ(memo->toPlainText(), eleje + QStringLiteral("\nbcde"));
    // The memo is full now, so a further letter and a further line break must both be ignored.
    QTest::keyClicks(memo, QStringLiteral("f"));
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(memo->toPlainText(), eleje + QStringLiteral("\nbcde"));

    // A paste over the last two characters puts in as much as fits, a Windows line break as one.
    memo->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    memo->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    // The two selected letters, "de", make room for two characters. "X" takes one and the CR+LF
    // pair, counted as one break, takes the other, so "YZ" is cut off and the length is 255 again.
    QApplication::clipboard()->setText(QStringLiteral("X\r\nYZ"));
    memo->paste();
    EXPECT_EQ(memo->toPlainText(), eleje + QStringLiteral("\nbcX\n"));
    mentes();
    EXPECT_TRUE(m_messages->texts().isEmpty());
    EXPECT_EQ(Ertek(Beall::KiallitoEgyebAdatok), eleje + QStringLiteral("\nbcX\n"));

    m_form->CegesBeallBtn->click();
    // Text set by the program is not cut. At 300 characters the typed "y" is refused, while
    // Backspace still works and leaves 299, so a user can always shorten a text that is too long.
    memo->setPlainText(QString(300, QLatin1Char('x')));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("y"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->toPlainText(), QString(299, QLatin1Char('x')));
    // A setting written after the memo, changed so that the test can see whether the save goes on
    // past the failed write.
    m_form->EditListaSor2->setText(QStringLiteral("utána"));
    mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A beállítást (Bizonylatkiállító egyéb adatok) nem sikerült elmenteni!")});
    EXPECT_FALSE(m_form->FoPanel->isHidden());   // the keys after it were still written
    // The 299 characters do not fit in the setting, so the earlier text stays as it was and is not
    // replaced by a shortened one.
    EXPECT_EQ(Ertek(Beall::KiallitoEgyebAdatok), eleje + QStringLiteral("\nbcX\n"));
    EXPECT_EQ(Ertek(Beall::Lista2Sor), QStringLiteral("utána"));
}

TEST_F(BeallitasFo, LogoSizeLimitsAndAppendedRows)
{
    // The rows are counted below, so the table has to start empty.
    sql(QStringLiteral("delete from logo"));
    m_form->CegesBeallBtn->click();
    cimKitoltes();
    // One pixel too wide while the height is well within its limit, so the width alone must be
    // enough for a refusal.
    m_files->answer(kepFajl(641, 200, "bmp"));
    m_form->KepMegadasa();
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("A LOGO mérete nem haladhatja meg a 640x480 pixel méretet!\r\nKérem, adjon meg egy másik képet!")});
    EXPECT_TRUE(m_form->Logo.isNull());
    m_files->answer(m_settings->filePath(QStringLiteral("nincs.jpg")));
    m_messages->clear();
    m_form->KepMegadasa();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A kép betöltése nem sikerült!")});

    // Both rounds choose and save a picture, and each save adds a row to the logo table. The
    // earlier row is not overwritten, hence the count of 2.
    for (int i = 0; i < 2; ++i) {
        m_messages->clear();
        if (i == 1) {
            m_form->CegesBeallBtn->click();
            EXPECT_FALSE(m_form->Logo.isNull());   // the stored logo is shown again
        }
        // Exactly the largest size allowed. It is accepted, with a note that the preview shows
        // only a part of it.
        m_files->answer(kepFajl(640, 480, "jpg"));
        m_form->KepMegadasa();
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Az előkép ablakban csak a LOGO egy részlete látható, de természetesen "
                                                                  "a bizonylaton majd a teljes kép látható lesz!")});
        mentes();
    }
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from logo")).toInt(), 2);
    QImage tarolt;
    // The row with the highest id is the current logo. A BMP file begins with the letters "BM", so
    // this also shows that the chosen JPG was converted before it was stored.
    const QByteArray bajtok = db::scalar(mainDb(), QStringLiteral("select logokep from logo order by id desc limit 1")).toByteArray();
    EXPECT_TRUE(bajtok.startsWith("BM"));
    ASSERT_TRUE(tarolt.loadFromData(bajtok));
    EXPECT_EQ(tarolt.size(), QSize(640, 480));
    EXPECT_EQ(Ertek(Beall::LogoMegadva), QStringLiteral("1"));

    // Saving without a new picture appends nothing; clearing the preview turns the logo off.
    m_form->CegesBeallBtn->click();
    m_form->KepTorlese();
    mentes();
    // Clearing the logo deletes no rows. Only the LogoMegadva setting tells whether the logo is in
    // use.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from logo")).toInt(), 2);
    EXPECT_EQ(Ertek(Beall::LogoMegadva), QStringLiteral("0"));
}

TEST_F(BeallitasFo, AddressLookUpsLeaveHandTypedCity)
{
    sql(QStringLiteral("delete from irsz; insert into irsz (irsz, varos) values ('6720', 'Szeged')"));
    m_form->CegesBeallBtn->click();
    m_form->EditCegIrsz->setFocus();
    m_form->EditCegIrsz->setText(QStringLiteral("6720"));
    // Moving the focus away from the postcode is what starts the look-up; setText() alone does
    // not. The result fills the city, and the postcode and city of the mailing address as well.
    m_form->EditCegVaros->setFocus();
    EXPECT_EQ(m_form->EditCegVaros->text(), QStringLiteral("Szeged"));
    EXPECT_EQ(m_form->EditPosIrsz->text(), QStringLiteral("6720"));
    EXPECT_EQ(m_form->EditPosVaros->text(), QStringLiteral("Szeged"));
    // Unchanged postcode: the city typed by hand stays.
    m_form->EditCegVaros->setText(QStringLiteral("Szeged-Tápé"));
    // Enters and leaves the postcode without a change. A look-up made on every leave would put
    // "Szeged" back over the typed name.
    m_form->EditCegIrsz->setFocus();
    m_form->EditCegCim->setFocus();
    EXPECT_EQ(m_form->EditCegVaros->text(), QStringLiteral("Szeged-Tápé"));
}

// The label of the issuer's other data is that note's Alt+E, not a text with an "&" in it.
TEST_F(BeallitasFo, OtherDataLabelLeadsToItsNote)
{
    m_form->CegesBeallBtn->click();
    m_form->EditCegIrsz->setFocus();
    // A QLabel answers its Alt key by giving the focus to its buddy, so this depends on the memo
    // being set as the label's buddy. The focus starts in another field to show that it really
    // moves.
    QTest::keyClick(m_form.get(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), m_form->EditKiallitoMemo);
}

// A field entered by Tab, or by Enter with Enter navigation, has its text selected: a city filled
// from the postcode is typed over, not added to.
TEST_F(BeallitasFo, FieldEnteredByKeySelectsItsText)
{
    sql(QStringLiteral("delete from irsz; insert into irsz (irsz, varos) values ('6720', 'Szeged')"));
    m_form->CegesBeallBtn->click();
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "Tab");
        Futas.EnterNavigacio = enter;
        // Both fields are emptied for the second round, so that the postcode counts as changed
        // again and the look-up fills the city anew.
        m_form->EditCegVaros->clear();
        m_form->EditCegIrsz->clear();
        m_form->EditCegIrsz->setFocus();
        Gepeles(m_form->EditCegIrsz, QStringLiteral("6720"));
        QTest::keyClick(QApplication::focusWidget(), enter ? Qt::Key_Return : Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), m_form->EditCegVaros);
        // The look-up has already put "Szeged" in the field. Typing over selected text gives the
        // same word once, whereas typing at the cursor would give "SzegedSzeged".
        Gepeles(m_form->EditCegVaros, QStringLiteral("Szeged"));
        EXPECT_EQ(m_form->EditCegVaros->text(), QStringLiteral("Szeged"));
    }
}

TEST_F(BeallitasFo, GeneralPanelLimitsRefuseBeforeAnyWrite)
{
    struct Eset {
        QLineEdit *TBeallitasFoForm::*mezo;
        const char *ertek;
        const char *uzenet;
    };
    using F = TBeallitasFoForm;
    // Each figure is one above the limit its message names: 7 over 6, 5 over 4, and 3 over 2
    // twice.
    const Eset esetek[] = {
        {&F::EditMennyiTizedes, "7", "A mennyiség tizedesek száma nem haladhatja meg a 6-ot!"},
        {&F::EditEarTizedes, "5", "Az egységár tizedesek száma nem haladhatja meg a 4-et!"},
        {&F::EditReszosszegTizedes, "3", "A részösszegek tizedesek száma nem haladhatja meg a 2-t!"},
        {&F::EditVegosszegTizedes, "3", "A végösszeg tizedesek száma nem haladhatja meg a 2-t!"},
    };
    for (const Eset &e : esetek) {
        m_messages->clear();
        // Opening the panel again loads the stored values, so only one field is out of range in
        // each round and its own message is the one expected.
        m_form->AltBeallBtn->click();
        (m_form.get()->*e.mezo)->setText(QString::fromLatin1(e.ertek));
        mentes();
        EXPECT_EQ(m_messages->texts(), QStringList{QString::fromUtf8(e.uzenet)});
        EXPECT_TRUE((m_form.get()->*e.mezo)->hasFocus());
        EXPECT_TRUE(cegKulcsok().isEmpty());
        m_form->MegseBtn->click();
    }
    m_form->AltBeallBtn->click();
    // The limits themselves are allowed.
    m_form->EditMennyiTizedes->setText(QStringLiteral("6"));
    m_form->EditEarTizedes->setText(QStringLiteral("4"));
    m_form->EditReszosszegTizedes->setText(QStringLiteral("2"));
    m_form->EditVegosszegTizedes->setText(QStringLiteral("2"));
    m_messages->clear();
    mentes();
    EXPECT_TRUE(m_messages->texts().isEmpty());
    // The run state's copies change at once.
    EXPECT_EQ(Futas.MennyisegTizedes, 6);
    EXPECT_EQ(Futas.EgysegarTizedes, 4);
    EXPECT_EQ(Futas.ReszosszegTizedes, 2);
    EXPECT_EQ(Futas.VegosszegTizedes, 2);
}

TEST_F(BeallitasFo, GrossPricingAdviceBothAnswers)
{
    const QString kerdes = QStringLiteral("Bruttó szerinti árképzés esetén a beírt bruttó árak pontos megtartása végett javasolt az "
                                          "egységár, a részösszeg és a végösszeg tizedesek számát legalább 2-re állítani!\r\n"
                                          "Szeretné a javasolt beállítást használni?");
    const int termekId = termek(QStringLiteral("Alma"));
    // With 0 decimals for the unit price, a gross price of 127.5 is rounded to 128, which is the
    // figure checked after the first save.
    sql(QStringLiteral("update termek set nettoar=100.4, bruttoar=127.5 where id=%1").arg(termekId));
    m_form->AltBeallBtn->click();
    m_form->CBBruttosAr->setChecked(true);
    // No refuses the advice only, not the save: gross pricing is stored as on and the decimals
    // stay as they are in the fields.
    m_messages->answer(QMessageBox::No);
    mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{kerdes});
    EXPECT_EQ(Ertek(Beall::EgysegarTizedes), QStringLiteral("0"));
    EXPECT_EQ(Ertek(Beall::BruttoarHasznalat), QStringLiteral("1"));
    // Only the pricing changed: every price was computed again from the gross one.
    EXPECT_DOUBLE_EQ(db::scalar(mainDb(), QStringLiteral("select bruttoar from termek where id=?"), {termekId}).toDouble(), 128);

    m_messages->clear();
    m_form->AltBeallBtn->click();
    // More than the advised 2 decimals. Yes may raise the figures that are lower, but it must not
    // cut this one back.
    m_form->EditEarTizedes->setText(QStringLiteral("3"));
    m_messages->answer(QMessageBox::Yes);
    mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{kerdes});
    EXPECT_EQ(Ertek(Beall::EgysegarTizedes), QStringLiteral("3"));   // 3 is kept
    EXPECT_EQ(Ertek(Beall::ReszosszegTizedes), QStringLiteral("2"));
    EXPECT_EQ(Ertek(Beall::VegosszegTizedes), QStringLiteral("2"));
}

// A failed price recalculation stops the save after the keys already written.
TEST_F(BeallitasFo, PriceRecalculationFailureKeepsThePriceKeys)
{
    // The trigger below fires once for each row, so without a product in the table it would never
    // fail.
    termek(QStringLiteral("Alma"));
    sql(QStringLiteral("create function tilt() returns trigger language plpgsql as $$ begin raise exception 'tiltva'; end $$;"
                       "create trigger tilt before update of nettoar on termek for each row execute function tilt();"));
    m_form->AltBeallBtn->click();
    // Going from 0 to 2 unit price decimals is what makes the save compute the prices again, and
    // so run into the trigger.
    m_form->EditEarTizedes->setText(QStringLiteral("2"));
    m_form->alapmee->setText(QStringLiteral("kg"));
    mentes();
    EXPECT_FALSE(m_messages->texts().isEmpty());
    EXPECT_TRUE(nyitva(m_form->AltBeallPanel));
    // The settings are not saved in one transaction: those written before the recalculation stay.
    // The price settings come after it, so neither they nor the run state's copy may change, and
    // the panel stays open for another try.
    EXPECT_EQ(Ertek(Beall::AlapertelmezettMee), QStringLiteral("kg"));
    EXPECT_EQ(Ertek(Beall::MennyisegTizedes), QStringLiteral("2"));
    EXPECT_FALSE(cegKulcsok().contains(Beall::EgysegarTizedes.Kulcs()));
    EXPECT_FALSE(cegKulcsok().contains(Beall::BruttoarHasznalat.Kulcs()));
    EXPECT_EQ(Futas.EgysegarTizedes, 0);
}

TEST_F(BeallitasFo, FewerQuantityDecimalsRoundMinimumStocks)
{
    Futas.MennyisegTizedes = 3;
    // The last two figures are the product's two minimum stocks, read back below as minkeszlet and
    // rminkeszlet.
    const int termekId = termek(QStringLiteral("Alma"), true, 1.234, 2.345);
    const int build = db::scalar(mainDb(), QStringLiteral("select buildno from termek where id=?"), {termekId}).toInt();
    m_form->AltBeallBtn->click();
    // From 3 to 4 decimals nothing needs rounding, so the product must not be touched. buildno,
    // which goes up when a save rounds the product, shows that.
    m_form->EditMennyiTizedes->setText(QStringLiteral("4"));
    mentes();
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select buildno from termek where id=?"), {termekId}).toInt(), build);
    m_form->AltBeallBtn->click();
    // From 4 decimals to 1, 1.234 becomes 1.2 and 2.345 becomes 2.3. buildno rises by exactly one,
    // so both columns are changed in a single update.
    m_form->EditMennyiTizedes->setText(QStringLiteral("1"));
    mentes();
    QSqlQuery q = db::exec(mainDb(), QStringLiteral("select minkeszlet, rminkeszlet, buildno from termek where id=?"), {termekId});
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2.3);
    EXPECT_EQ(q.value(2).toInt(), build + 1);
    EXPECT_EQ(Futas.MennyisegTizedes, 1);
}

TEST_F(BeallitasFo, NegativeStockBanRefusedOnlyWhenTurnedOn)
{
    const int termekId = termek(QStringLiteral("Alma"));
    // Two pieces are delivered though none was ever received, which takes the stock of the main
    // store below zero.
    sor(QStringLiteral("S"), fej(QStringLiteral("szallitolevel"), QDate(2024, 1, 10)), m_foraktar, termekId, 2, -2);
    m_form->AltBeallBtn->click();
    m_form->CBKeszletNemMinusz->setChecked(true);
    mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A mínuszos raktárkészlet tiltását jelenleg nem lehet bekapcsolni, mert a "
                                                              "raktárkészlet mínuszban van!")});
    EXPECT_TRUE(cegKulcsok().isEmpty());
    // Already on: the test is skipped.
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    m_messages->clear();
    m_form->MegseBtn->click();
    // The panel has to be opened again, because the check box is loaded from the store at that
    // moment. The save then sees no change from off to on, even though the stock is still
    // negative.
    m_form->AltBeallBtn->click();
    mentes();
    EXPECT_TRUE(m_messages->texts().isEmpty());
    EXPECT_EQ(Ertek(Beall::KeszletNemMinusz), QStringLiteral("1"));
}

TEST_F(BeallitasFo, DuplicateNamesOpenTheRegister)
{
    termek(QStringLiteral("Alma"));
    // The names differ in letter case only, and that already counts as a duplicate.
    termek(QStringLiteral("ALMA"));
    m_form->AltBeallBtn->click();
    m_form->CBAzonosTermeknevTilt->setChecked(true);
    bool nyilvNyitva = false;
    // Queued before mentes(), because the register opens within that call. The timer runs once
    // events are processed there, notes that the window exists and closes it so that the test can
    // go on.
    QTimer::singleShot(0, [&] {
        nyilvNyitva = EgyPeldany<TTermeknyilvForm>() != nullptr;
        if (EgyPeldany<TTermeknyilvForm>())
            EgyPeldany<TTermeknyilvForm>()->close();
    });
    mentes();
    EXPECT_EQ(m_messages->texts().value(0), QStringLiteral("Az azonos termék megnevezés tiltásának bekapcsolása előtt, távolítsa el az "
                                                           "azonos megnevezéseket a nyilvántartásból!"));
    EXPECT_TRUE(nyilvNyitva);
    EXPECT_TRUE(nyitva(m_form->AltBeallPanel));
    EXPECT_TRUE(cegKulcsok().isEmpty());
}

TEST_F(BeallitasFo, DocumentPanelsCopiesAndShelfBox)
{
    m_form->SzallitolevelBeallBtn->click();
    // The shelf box is offered only while shelf handling is switched on, which it is not by
    // default.
    EXPECT_TRUE(m_form->CBPolchelySzallitolevel->isHidden());
    m_form->EditSzallitolevelPeldany->setText(QStringLiteral("0"));
    mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A példányszám nem lehet 1-nél kisebb érték!")});
    EXPECT_TRUE(cegKulcsok().isEmpty());
    // After the refusal the "0" is typed over by the "1", and the "2" finds no room.
    Gepeles(m_form->EditSzallitolevelPeldany, QStringLiteral("12"));
    EXPECT_EQ(m_form->EditSzallitolevelPeldany->text(), QStringLiteral("1"));   // one digit

    // Written to the store while another panel is open. The transfer panel reads it when it is
    // opened, so no new dialog is needed.
    BeallitasIras(Beall::PolchelyKezelese, QStringLiteral("1"));
    m_form->MegseBtn->click();
    m_form->AtadasBeallBtn->click();
    EXPECT_FALSE(m_form->CBPolchelyAtadas->isHidden());
    EXPECT_TRUE(m_form->CBPolchelyAtadas->isChecked());
    m_form->CBPolchelyAtadas->setChecked(false);
    m_form->EditAtadasPeldany->setText(QStringLiteral("9"));
    m_form->EditAlairas1Atadas->setText(QStringLiteral(" Kiadó "));
    mentes();
    EXPECT_EQ(Ertek(Beall::AtadasPolchely), QStringLiteral("0"));
    EXPECT_EQ(Ertek(Beall::AtadasPeldany), QStringLiteral("9"));
    // The spaces at both ends belong to the value, so the save must not trim them.
    EXPECT_EQ(Ertek(Beall::AtadasAlairas1), QStringLiteral(" Kiadó "));   // stored as typed
}

// A number field that the program gives the focus, as its panel opens and again after the warning
// of a figure out of range, is typed over: the figure typed is the one stored. The dialog is opened
// by the main window's key and driven by keys alone.
TEST_F(BeallitasFo, NumberFieldsGivenTheFocusAreTypedOver)
{
    using F = TBeallitasFoForm;
    const QString peldanyszam = QStringLiteral("A példányszám nem lehet 1-nél kisebb érték!");
    // For each panel, the field that gets the focus on opening, a figure out of range with its
    // message, and a good one. Each good figure differs from the bad one, so a mixture of the two
    // would show in the store.
    const struct {
        QPushButton *F::*gomb;
        QLineEdit *F::*mezo;
        const BeallitasTetel &kulcs;
        const char *rossz;
        QString uzenet;
        const char *jo;
    } esetek[] = {
        {&F::AltBeallBtn, &F::EditMennyiTizedes, Beall::MennyisegTizedes, "7",
         QStringLiteral("A mennyiség tizedesek száma nem haladhatja meg a 6-ot!"), "3"},
        {&F::SzallitolevelBeallBtn, &F::EditSzallitolevelPeldany, Beall::SzallitolevelPeldany, "0", peldanyszam, "3"},
        {&F::BevetelezesBeallBtn, &F::EditBevetelezesPeldany, Beall::BevetelezesPeldany, "0", peldanyszam, "2"},
        {&F::AtadasBeallBtn, &F::EditAtadasPeldany, Beall::AtadasPeldany, "0", peldanyszam, "4"},
        {&F::SzinBeallBtn, &F::EditTablazatBetuMeret, Beall::TablazatBetumeret, "15",
         QStringLiteral("A táblázat betűméretének 7 és 14 között kell lennie!"), "10"},
    };
    // The fixture's own dialog would stand beside the one opened by key, so it is dropped first.
    m_form.reset();
    m_mainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_mainForm.get()));
    // The main window waits while its dialog is open, so the whole course of keys is handed over
    // before the dialog is opened.
    HaMegnyilik([&](QDialog *d) {
        auto *form = dynamic_cast<F *>(d);
        ASSERT_TRUE(form);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
        for (const auto &e : esetek) {
            SCOPED_TRACE(e.kulcs.kulcs);
            m_messages->clear();
            QTest::mouseClick(form->*e.gomb, Qt::LeftButton);
            QLineEdit *mezo = form->*e.mezo;
            // The focus is not set by the test: the panel must place it by itself on opening, and
            // again after the warning.
            ASSERT_EQ(QApplication::focusWidget(), mezo);
            Gepeles(mezo, QString::fromLatin1(e.rossz));
            QTest::keyClick(mezo, Qt::Key_F10);
            EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet});
            ASSERT_EQ(QApplication::focusWidget(), mezo);
            Gepeles(mezo, QString::fromLatin1(e.jo));
            QTest::keyClick(mezo, Qt::Key_F10);
            // Still the one message from the first F10, so the second save raised no objection.
            EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet});
            EXPECT_EQ(Ertek(e.kulcs), QString::fromLatin1(e.jo));
            EXPECT_FALSE(form->FoPanel->isHidden());
        }
        // On the category page Esc ends the dialog, which lets the main window's key command
        // return.
        QTest::keyClick(form, Qt::Key_Escape);
    });
    GombBillentyu(m_mainForm->BeallBtn, Qt::Key_E, Qt::AltModifier);
    EXPECT_FALSE(NemNyiltMeg());
    // The figures typed for the quantity decimals and the table's font size have reached the run
    // state as well.
    EXPECT_EQ(Futas.MennyisegTizedes, 3);
    EXPECT_EQ(Futas.GridBetumeret, 10);
}

TEST_F(BeallitasFo, MouseWheelQuestionAndOneWayRule)
{
    m_form->KezelesBeallBtn->click();
    EXPECT_TRUE(m_form->CBMouseWheelRouting->isEnabled());
    m_form->CBMouseWheelRouting->setChecked(true);
    // A second change made in the same visit. It shows that the answer No stops the whole save and
    // not just the one setting.
    m_form->CBKilepKerdes->setChecked(false);
    m_messages->answer(QMessageBox::No);
    mentes();
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_TRUE(m_messages->entries().constFirst().text.startsWith(QStringLiteral("FIGYELEM!\r\n\r\nAz \"Inaktív ablakok görgetése")));
    // No takes the tick out again but leaves the panel open, so the box has to be ticked anew
    // before the second try.
    EXPECT_FALSE(m_form->CBMouseWheelRouting->isChecked());
    EXPECT_TRUE(nyitva(m_form->KezelesPanel));
    EXPECT_EQ(Ertek(Beall::KilepesKerdes), QStringLiteral("1"));   // nothing written

    m_form->CBMouseWheelRouting->setChecked(true);
    m_messages->answer(QMessageBox::Yes);
    mentes();
    // "0" is the value a ticked box is stored as. On the next visit it shows ticked and disabled,
    // so it cannot be turned off again from this panel.
    EXPECT_EQ(Ertek(Beall::MouseWheelRoutingCheck), QStringLiteral("0"));
    EXPECT_EQ(Ertek(Beall::KilepesKerdes), QStringLiteral("0"));
    m_form->KezelesBeallBtn->click();
    EXPECT_TRUE(m_form->CBMouseWheelRouting->isChecked());
    EXPECT_FALSE(m_form->CBMouseWheelRouting->isEnabled());
    m_messages->clear();
    mentes();
    EXPECT_TRUE(m_messages->texts().isEmpty());   // asked only once
}

TEST_F(BeallitasFo, HandlingPanelChangesTheRunStateAtOnce)
{
    // Starts with Enter navigation on, so that the change to off can be seen.
    Futas.EnterNavigacio = true;
    m_form->KezelesBeallBtn->click();
    m_form->CBENTERNEMKELL->setChecked(true);
    m_form->CBTermekSzurMemo->setChecked(true);
    // The box is worded as a ban, so a tick stores the print question as "0".
    m_form->CBNyomtTilt->setChecked(true);
    // With the first item there is no automatic backup, and choosing a folder for it has no use.
    // The third item, picked next, is stored as its index, "2".
    m_form->ComboAutMentes->setCurrentIndex(0);
    EXPECT_FALSE(m_form->EditAutMentesHelye->isEnabled());
    m_form->ComboAutMentes->setCurrentIndex(2);
    m_form->ComboAutMentesFajlok->setCurrentText(QStringLiteral("Utolsó 14 mentés"));
    // The dialog gives back a file name, but only its folder is stored.
    m_files->answer(m_settings->filePath(QStringLiteral("mentesek/x.grm")));
    m_form->AutMentesHelyeValasztas();
    EXPECT_EQ(m_messages->entries().value(0).caption, QStringLiteral("Információ"));
    mentes();
    EXPECT_FALSE(Futas.EnterNavigacio);
    EXPECT_TRUE(Futas.TermekSzuresMegtartas);
    // Without Enter navigation the Enter key is free to press the default button, so OK takes that
    // role at once.
    EXPECT_TRUE(m_form->OkBtn->isDefault());
    EXPECT_EQ(Ertek(Beall::Navigalas), QStringLiteral("Tab"));
    EXPECT_EQ(Ertek(Beall::NyomtatasKerdes), QStringLiteral("0"));
    EXPECT_EQ(Ertek(Beall::AutomataMentesFajlok), QStringLiteral("14"));
    EXPECT_EQ(Ertek(Beall::AutomataMentes), QStringLiteral("2"));
    EXPECT_EQ(Ertek(Beall::AutomataMentesUtvonal), m_settings->filePath(QStringLiteral("mentesek")));
}

TEST_F(BeallitasFo, PrinterMarginsQuestionBothAnswers)
{
    const QString kerdes = QStringLiteral("A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elmenti a megadott "
                                          "margó beállításokat?");
    m_form->NyomtBeallBtn->click();
    // 50 and 50 pass without a question. The 60 and 41 used further on, 101 together, bring it up.
    m_form->EditListaFelsoMargo->setText(QStringLiteral("50"));
    m_form->EditListaAlsoMargo->setText(QStringLiteral("50"));
    m_form->NyomtatoCombo->setCurrentText(QStringLiteral("Alapértelmezett"));
    mentes();
    EXPECT_TRUE(m_messages->texts().isEmpty());
    EXPECT_EQ(Ertek(Beall::Nyomtato), QStringLiteral("Default"));
    m_form->NyomtBeallBtn->click();
    m_form->EditSzamlaFelsoMargo->setText(QStringLiteral("60"));
    m_form->EditSzamlaAlsoMargo->setText(QStringLiteral("41"));
    m_messages->answer(QMessageBox::No);
    mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{kerdes});
    // No leaves the stored margin at its default of 8, and the panel stays open with the typed
    // values for the second try.
    EXPECT_EQ(Ertek(Beall::BizonylatMargoFelso), QStringLiteral("8"));
    m_colors->answer(QColor(0x11, 0x22, 0x33));
    m_form->SzinValasztas(m_form->CO_listasatir);
    m_messages->answer(QMessageBox::Yes);
    mentes();
    EXPECT_EQ(Ertek(Beall::BizonylatMargoFelso), QStringLiteral("60"));
    // Colours are stored as one number with red in the lowest byte, so red 0x11, green 0x22 and
    // blue 0x33 become 0x332211. The number is kept as decimal text.
    EXPECT_EQ(Ertek(Beall::ListaSatirozas), QString::number(0x332211));
    EXPECT_EQ(Futas.ListaSatirozasSzin, QColor(0x11, 0x22, 0x33));
}

TEST_F(BeallitasFo, ColourPanelSizeLimitsAndPalette)
{
    // The nearest sizes outside the range at either end, 7 and 14 being the first and last
    // allowed.
    for (const char *meret : {"6", "15"}) {
        m_messages->clear();
        m_form->SzinBeallBtn->click();
        m_form->EditTablazatBetuMeret->setText(QString::fromLatin1(meret));
        mentes();
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A táblázat betűméretének 7 és 14 között kell lennie!")});
        m_form->MegseBtn->click();
    }
    m_form->SzinBeallBtn->click();
    m_form->EditTablazatBetuMeret->setText(QStringLiteral("14"));
    m_colors->answer(QColor(0, 0, 255));
    m_form->SzinValasztas(m_form->CO_toroltfelirat);
    mentes();
    EXPECT_EQ(Futas.GridBetumeret, 14);
    EXPECT_EQ(Futas.ToroltSorSzin, QColor(0, 0, 255));   // the main window reloaded its palette
    // Blue sits in the highest of the three bytes, so pure blue is 0xFF0000 here and not 0x0000FF.
    EXPECT_EQ(Ertek(Beall::ToroltSor), QString::number(0xFF0000));
    // Mégse after picking a colour stores nothing.
    m_form->SzinBeallBtn->click();
    m_colors->answer(QColor(0, 255, 0));
    m_form->SzinValasztas(m_form->CO_aktsor);
    m_form->MegseBtn->click();
    // Still the default, 0xFFFFFF or white: the picked green lived only on the panel.
    EXPECT_EQ(Ertek(Beall::AktualisSor), QStringLiteral("16777215"));
}

TEST_F(BeallitasFo, MainWindowButtonOpensTheDialog)
{
    // EloAblak would otherwise find the fixture's dialog and not the one the button opens.
    m_form.reset();
    EXPECT_TRUE(m_mainForm->BeallitasokAct->isEnabled());
    bool nyitott = false;
    // The click below does not return until the dialog is closed, so the closing has to be queued
    // first. One click is enough, because the dialog opens on its category page.
    QTimer::singleShot(0, [&] {
        auto *beallitasok = EloAblak<TBeallitasFoForm>();
        nyitott = beallitasok != nullptr;
        if (beallitasok)
            beallitasok->MegseBtn->click();
    });
    m_mainForm->BeallBtn->click();
    EXPECT_TRUE(nyitott);
    // The dialog must not linger hidden after it is closed.
    EXPECT_EQ(EloAblak<TBeallitasFoForm>(), nullptr);
}

// Every panel of the settings, opened from the main window's command: Enter walks its fields as
// Tab does, from the field the panel gives the focus to the dialog's OK button, and changes none
// (the radio pairs, the lists, the check boxes, the number fields and the issuer memo alike). Each
// stop shows whole on the page that scrolls, and none is a button that fills the mailing address,
// sets or clears the logo, or opens the help.
void BeallitasFo::panelekEnterrel()
{
    m_form.reset();
    const struct {
        const char *nev;
        QPushButton *TBeallitasFoForm::*gomb;
    } panelek[] = {
        {"Céges címadatok", &TBeallitasFoForm::CegesBeallBtn},      {"Általános", &TBeallitasFoForm::AltBeallBtn},
        {"Bevételezés", &TBeallitasFoForm::BevetelezesBeallBtn},    {"Kiadás", &TBeallitasFoForm::SzallitolevelBeallBtn},
        {"Átadás", &TBeallitasFoForm::AtadasBeallBtn},              {"Kezelés", &TBeallitasFoForm::KezelesBeallBtn},
        {"Nyomtató", &TBeallitasFoForm::NyomtBeallBtn},             {"Színek", &TBeallitasFoForm::SzinBeallBtn},
    };
    HaMegnyilik([&](QDialog *d) {
        auto *beallitasok = dynamic_cast<TBeallitasFoForm *>(d);
        ASSERT_TRUE(beallitasok);
        for (const auto &p : panelek) {
            SCOPED_TRACE(p.nev);
            // A real mouse click, so that the focus lands where it does for a user. The walk then
            // starts from that field.
            QTest::mouseClick(beallitasok->*p.gomb, Qt::LeftButton);
            EnterMintTab(beallitasok->focusWidget(), beallitasok->OkBtn);
            // Back to the category page, whose buttons are needed for the next panel. Nothing is
            // saved on the way.
            beallitasok->MegseBtn->click();
        }
        beallitasok->MegseBtn->click();
    });
    m_mainForm->BeallitasokAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    // A message here would mean that Enter pressed a button or set off a check during the walk.
    EXPECT_EQ(m_messages->texts(), QStringList());
}

TEST_F(BeallitasFo, EnterWalksEveryPanelAsTabDoes)
{
    panelekEnterrel();
}

// Left out of an ordinary run because it needs a real screen. BeallitasokKepernyon starts it by a
// pattern, so the suite name and the DISABLED_ prefix have to stay as they are.
TEST_F(BeallitasFo, DISABLED_EnterWalksEveryPanelInViewOnARealScreen)
{
    panelekEnterrel();
}

// The settings on the two smallest screens the program is made for, where their panels scroll.
TEST(BeallitasokKepernyon, AtTheSmallScreens)
{
    KisKepernyokon(QStringLiteral("BeallitasFo.DISABLED_*"));
}

// The company's address typed by key from the main window's command: after "Ország" Enter reaches
// the box drawn beside it, and after "Cím" the tax number, which is stored as typed.
TEST_F(BeallitasFo, TaxNumberTypedAfterTheAddressByEnter)
{
    m_form.reset();
    HaMegnyilik([&](QDialog *d) {
        auto *b = dynamic_cast<TBeallitasFoForm *>(d);
        ASSERT_TRUE(b);
        QTest::mouseClick(b->CegesBeallBtn, Qt::LeftButton);
        b->EditCegOrszag->setFocus();
        QTest::keyClick(b->EditCegOrszag, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), b->CBKiallitoOrszag);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Each value goes to whichever field has the focus, so the order itself is under test. If
        // Enter skipped or swapped a field, the values checked at the end would be in the wrong
        // settings.
        for (const QString &ertek : {QStringLiteral("1111"), QStringLiteral("Budapest"), QStringLiteral("Kossuth utca 1."), QStringLiteral("12345678-1-42")}) {
            QTest::keyClicks(QApplication::focusWidget(), ertek);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    });
    m_mainForm->BeallitasokAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    // An address left incomplete would have been refused with a message on F10, so an empty list
    // shows that the required fields were all reached.
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(Ertek(Beall::CegCim), QStringLiteral("Kossuth utca 1."));
    EXPECT_EQ(Ertek(Beall::CegAdoszam), QStringLiteral("12345678-1-42"));
}

TEST_F(BeallitasFo, StyleButtonOpensTheDocumentStyleDialog)
{
    m_form->CegesBeallBtn->click();
    QString felirat;
    // The title is read while the dialog is open. If none opens, the text stays empty and the
    // comparison below fails.
    HaMegnyilik([&](QDialog *dialog) { felirat = dialog->windowTitle(); });
    m_form->BizonylatStilusBtn->click();
    EXPECT_EQ(felirat, QStringLiteral("Bizonylat stílus beállítása"));
}
