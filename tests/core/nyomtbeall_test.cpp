/*
 * Drives the print settings dialog with keys and clicks, on top of a preview that holds a small
 * list report. SetUp gives the report a known printer, copy count and margins, and open() hands
 * the page range to the preview before it builds the dialog, which takes its starting values from
 * both. A test that needs other values therefore changes the report before calling open(). What
 * the user sees is read from the widgets, and questions are answered through the queued message
 * box replies.
 */
#include "core/print/nyomtbeall.h"
#include "core/print/preview.h"
#include "platform/report/reportviewer.h"
#include "tests/fixture/printing.h"
#include "tests/fixture/programtest.h"
#include "tests/fixture/samplereports.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

class NyomtBeall : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // While this object lives, its printer is the one the dialog lists; a test without
        // printers simply drops it.
        m_printers = std::make_unique<RecordingPrinters>();
        m_preview = std::make_unique<TPreviewForm>();
        m_sample = sampleListReport(3);
        // The viewer gets a plain pointer and m_sample stays the owner, so the report has to
        // outlive its use in the preview.
        m_preview->ppViewer1->setReport(&m_sample->report);
        report::PrinterSetup &setup = m_sample->report.printerSetup();
        setup.printerName = QStringLiteral("Irodai nyomtató");
        // The report holds the tray as "Default", while the dialog shows it as "Alapértelmezett".
        setup.tray = QStringLiteral("Default");
        setup.copies = 2;
        setup.duplex = true;
        m_sample->report.editDef().page.top = 12;
        m_sample->report.editDef().page.bottom = 9;
    }
    // Goes from user to used: the dialog points to the preview and the preview's viewer points to
    // the report. The base fixture is taken down last.
    void TearDown() override
    {
        m_dialog.reset();
        m_preview.reset();
        m_sample.reset();
        m_printers.reset();
        ProgramTest::TearDown();
    }
    // Each call replaces the former dialog and destroys it, so a reference from an earlier open()
    // must not be used afterwards.
    TNyomtBeallForm &open(const QString &oldalak = QString())
    {
        // Set before the dialog is built, since the page choice it starts with comes from here.
        m_preview->NyomtatandoOldalak = oldalak;
        m_dialog = std::make_unique<TNyomtBeallForm>(m_preview.get());
        m_dialog->show();
        // Without an active window Qt reports no focus widget and the edits get no focus changes,
        // on which the tests below depend.
        QApplication::setActiveWindow(m_dialog.get());
        return *m_dialog;
    }
    // Types into an edit and leaves it, as the user does.
    static void typeAndLeave(QLineEdit *edit, const QString &text, QWidget *next)
    {
        edit->setFocus();
        edit->selectAll();
        // Backspace removes the selected text, so the edit is emptied even when the new text is
        // empty and keyClicks sends nothing.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        // Moving the focus away is what sets off the dialog's tidying of the number.
        next->setFocus();
    }

    std::unique_ptr<RecordingPrinters> m_printers;
    std::unique_ptr<TPreviewForm> m_preview;
    std::unique_ptr<SampleReport> m_sample;
    std::unique_ptr<TNyomtBeallForm> m_dialog;
};

TEST_F(NyomtBeall, ShowsTheReportsSetup)
{
    TNyomtBeallForm &dialog = open();
    QStringList printers;
    for (int i = 0; i < dialog.NyomtatoCombo->count(); ++i)
        printers.append(dialog.NyomtatoCombo->itemText(i));
    // The default entry comes first, followed by the installed printers.
    EXPECT_EQ(printers, QStringList({QStringLiteral("Alapértelmezett"), QStringLiteral("Irodai nyomtató")}));
    EXPECT_EQ(dialog.NyomtatoCombo->currentText(), QStringLiteral("Irodai nyomtató"));
    EXPECT_EQ(dialog.TalcaCombo->itemText(0), QStringLiteral("Alapértelmezett"));
    EXPECT_EQ(dialog.TalcaCombo->currentText(), QStringLiteral("Alapértelmezett"));
    EXPECT_EQ(dialog.EditPeldanyszam->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.ComboDuplex->currentText(), QStringLiteral("Engedélyezve"));
    EXPECT_EQ(dialog.FelsoMargo->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog.Alsomargo->text(), QStringLiteral("9"));
    // Loading the margins does not take away the page choice.
    EXPECT_TRUE(dialog.RBAktualis->isEnabled());
    EXPECT_TRUE(dialog.RBResz->isEnabled());
    // The focus starts on the printer choice, the first stop of the dialog.
    EXPECT_EQ(QApplication::focusWidget(), dialog.NyomtatoCombo);
}

// On a computer with no printer set up the dialog offers the program's own PDF output, which has
// no paper sources.
TEST_F(NyomtBeall, TheComputerWithoutPrintersOffersThePdfOutput)
{
    // Has to happen before open(), which fills the printer list. The reset in TearDown then meets
    // an empty pointer and does nothing.
    m_printers.reset();
    m_sample->report.printerSetup().printerName = report::PdfPrinterName;
    TNyomtBeallForm &dialog = open();
    QStringList printers;
    for (int i = 0; i < dialog.NyomtatoCombo->count(); ++i)
        printers.append(dialog.NyomtatoCombo->itemText(i));
    EXPECT_EQ(printers, QStringList({QStringLiteral("Alapértelmezett"), QStringLiteral("PDF fájl")}));
    EXPECT_EQ(dialog.NyomtatoCombo->currentText(), QStringLiteral("PDF fájl"));
    EXPECT_EQ(dialog.TalcaCombo->count(), 1);
    EXPECT_EQ(dialog.TalcaCombo->currentText(), QStringLiteral("Alapértelmezett"));
}

TEST_F(NyomtBeall, PageChoiceComesFromThePreview)
{
    // No range means all pages, a range fills both edits with blanks around the numbers dropped,
    // and a single page selects the current page with the edits left empty.
    const struct {
        const char *oldalak;
        QRadioButton *TNyomtBeallForm::*radio;
        const char *from;
        const char *to;
    } cases[] = {{"", &TNyomtBeallForm::RBOsszes, "", ""},
                 {"3-5", &TNyomtBeallForm::RBResz, "3", "5"},
                 {" 3 - 5", &TNyomtBeallForm::RBResz, "3", "5"},
                 {"4", &TNyomtBeallForm::RBAktualis, "", ""}};
    for (const auto &c : cases) {
        // A fresh dialog for each case; the member pointer then picks the expected radio button
        // out of it.
        TNyomtBeallForm &dialog = open(QString::fromLatin1(c.oldalak));
        EXPECT_TRUE((dialog.*c.radio)->isChecked()) << c.oldalak;
        EXPECT_EQ(dialog.EditOldaltol->text(), QLatin1String(c.from)) << c.oldalak;
        EXPECT_EQ(dialog.EditOldalig->text(), QLatin1String(c.to)) << c.oldalak;
        // The range can be typed only while the range button is the chosen one.
        EXPECT_EQ(dialog.EditOldaltol->isEnabled(), dialog.RBResz->isChecked()) << c.oldalak;
    }
}

TEST_F(NyomtBeall, LeavingAnEditWritesBackItsNumber)
{
    TNyomtBeallForm &dialog = open(QStringLiteral("3-5"));
    // An empty copy count turns into 1 on leaving, and so does a first page of 0. An empty last
    // page is allowed and stays empty.
    typeAndLeave(dialog.EditPeldanyszam, QString(), dialog.ComboDuplex);
    EXPECT_EQ(dialog.EditPeldanyszam->text(), QStringLiteral("1"));
    typeAndLeave(dialog.EditOldaltol, QStringLiteral("0"), dialog.ComboDuplex);
    EXPECT_EQ(dialog.EditOldaltol->text(), QStringLiteral("1"));
    typeAndLeave(dialog.EditOldalig, QString(), dialog.ComboDuplex);
    EXPECT_EQ(dialog.EditOldalig->text(), QString());
    // Only digits are taken.
    typeAndLeave(dialog.EditPeldanyszam, QStringLiteral("1a2"), dialog.ComboDuplex);
    EXPECT_EQ(dialog.EditPeldanyszam->text(), QStringLiteral("12"));
    // The up-down keeps its range.
    dialog.EditPeldanyszam->setText(QStringLiteral("999"));
    // The count is already at the top of the range, so one more step up leaves 999.
    QTest::mouseClick(dialog.UpDownPeldanyszam->findChild<QToolButton *>(QStringLiteral("Fel")), Qt::LeftButton);
    EXPECT_EQ(dialog.EditPeldanyszam->text(), QStringLiteral("999"));
}

// The dialog opens with the range 3-5, but a changed margin moves the choice to all pages and
// disables the other two buttons together with the range edits.
TEST_F(NyomtBeall, EditingAMarginTakesAwayThePageChoice)
{
    TNyomtBeallForm &dialog = open(QStringLiteral("3-5"));
    typeAndLeave(dialog.FelsoMargo, QStringLiteral("15"), dialog.ComboDuplex);
    EXPECT_TRUE(dialog.RBOsszes->isChecked());
    EXPECT_FALSE(dialog.RBAktualis->isEnabled());
    EXPECT_FALSE(dialog.RBResz->isEnabled());
    EXPECT_FALSE(dialog.EditOldaltol->isEnabled());
}

TEST_F(NyomtBeall, OkTidiesThePageRange)
{
    // Pages count from 1, so 0-0 names none. OK turns it into all pages and empties the first page
    // edit.
    TNyomtBeallForm &dialog = open(QStringLiteral("0-0"));
    dialog.RendbenBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.RBOsszes->isChecked());
    EXPECT_EQ(dialog.EditOldaltol->text(), QString());
}

TEST_F(NyomtBeall, ExtremeMarginsAskFirst)
{
    TNyomtBeallForm &dialog = open();
    dialog.FelsoMargo->setText(QStringLiteral("60"));
    dialog.Alsomargo->setText(QStringLiteral("45"));
    // The reply has to be waiting before the click, because the question comes up during it.
    m_messages->answer(QMessageBox::No);
    dialog.RendbenBtn->click();
    // A No keeps the dialog open with the entered margins, so they can be corrected.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.FelsoMargo->text(), QStringLiteral("60"));
    // An ASSERT, as first() below must not be called on an empty list.
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(m_messages->entries().first().text,
              QStringLiteral("A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elfogadja a beállításokat?"));
    m_messages->answer(QMessageBox::Yes);
    // F10 takes the same way as the OK button: the margins are still extreme, and the Yes lets the
    // dialog close.
    QTest::keyClick(&dialog, Qt::Key_F10);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NyomtBeall, EnterMovesOnOrPressesOk)
{
    TNyomtBeallForm &dialog = open();
    // With this switch on, Enter moves the focus to another field and leaves the dialog open.
    Futas.EnterNavigacio = true;
    dialog.NyomtatoCombo->setFocus();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(QApplication::focusWidget(), dialog.NyomtatoCombo);

    Futas.EnterNavigacio = false;
    // This destroys the first dialog. The switch is off before the new one is built, and OK is
    // then the default button, which Enter presses.
    TNyomtBeallForm &second = open();
    EXPECT_TRUE(second.RendbenBtn->isDefault());
    QTest::keyClick(&second, Qt::Key_Return);
    EXPECT_EQ(second.result(), QDialog::Accepted);
}
