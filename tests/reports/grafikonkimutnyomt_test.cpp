/*
 * Runs the chart's print dialog over a real chart window and compares its page layout, print job,
 * PDF and temporary picture with what the controls say. SetUp installs a recording printer
 * service, opens the chart window, then builds the dialog on it without showing it. Each test
 * calls show() itself, so it can first swap the printers or the environment. Outcomes are read
 * from the report definition, the recorded jobs and messages, the stored settings and the picture
 * file on disk.
 */
#include "grafikonteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/leptetomezo.h"
#include "platform/report/reportviewer.h"
#include "reports/grafikonkimutnyomt.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class GrafikonNyomtatas : public GrafikonTeszt {
protected:
    void SetUp() override
    {
        GrafikonTeszt::SetUp();
        m_printers = std::make_unique<RecordingPrinters>();
        // Creates m_ablak, which the next line hands to the dialog, so these two cannot change
        // places.
        nyitas();
        m_nyomt = std::make_unique<TGrafikonKimutNyomtForm>(m_ablak.get());
    }
    void TearDown() override
    {
        // The dialog was built on m_ablak, and the base TearDown destroys that window, so the
        // dialog has to go first.
        m_nyomt.reset();
        m_printers.reset();
        GrafikonTeszt::TearDown();
    }
    // Looks the picture up in the report definition at each call, so a test sees the box and image
    // as they stand after its last click. The result is dereferenced unchecked: the item must
    // exist.
    const report::Item &kep() { return *m_nyomt->ppReport1.editDef().item(QStringLiteral("ppImage1")); }
    // Empties the field before typing, so an empty szoveg leaves it blank when Return ends the
    // edit. That is how the tests reach the replacement values for blank fields.
    static void gepel(LeptetoMezo *mezo, const QString &szoveg)
    {
        mezo->setFocus();
        mezo->selectAll();
        QTest::keyClick(mezo, Qt::Key_Backspace);
        Gepeles(mezo, szoveg);
        QTest::keyClick(mezo, Qt::Key_Return);
    }

    std::unique_ptr<RecordingPrinters> m_printers;
    std::unique_ptr<TGrafikonKimutNyomtForm> m_nyomt;
};

} // namespace

// First use: one copy, 15 mm margins, landscape, centred, the chart's own background; the picture
// fills the printable area with its proportions and stands in its middle. The file goes at close.
TEST_F(GrafikonNyomtatas, FirstUseLayoutAndTheFileGoneAfterClose)
{
    TGrafikonKimutNyomtForm &f = *m_nyomt;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Grafikon nyomtatás beállítása"));
    EXPECT_EQ(f.EditPeldanyszam->text(), QStringLiteral("1"));
    for (LeptetoMezo *m : {f.BalMargo, f.JobbMargo, f.FelsoMargo, f.Alsomargo})
        EXPECT_EQ(m->text(), QStringLiteral("15"));
    EXPECT_TRUE(f.RBFekvo->isChecked());
    EXPECT_TRUE(f.CBCenter->isChecked());
    EXPECT_FALSE(f.CBNoHatter->isChecked());
    EXPECT_EQ(f.NyomtatoCombo->currentText(), QStringLiteral("Alapértelmezett"));
    EXPECT_EQ(f.TalcaCombo->count(), 3);
    EXPECT_EQ(f.ppReport1.def().documentName, m_ablak->GetGrafikonDocumentName());

    // A copy of the path, still needed once the dialog has closed and the file should be gone.
    const QString fajl = f.TempFajl;
    EXPECT_TRUE(QFileInfo(fajl).fileName().startsWith(QStringLiteral("tmpgraf")));
    EXPECT_TRUE(fajl.endsWith(QStringLiteral(".bmp")));
    EXPECT_TRUE(QFileInfo::exists(fajl));
    // The mask keeps three permission bits, read and write for others and read for the group; none
    // of them may be set.
    EXPECT_EQ(QFileInfo(fajl).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), QFile::Permissions());
    // A landscape A4 sheet less 15 mm on both sides and 1 mm more: 266 by 179 mm.
    const QSizeF hely(297 - 30 - 1, 210 - 30 - 1);
    const QRectF doboz = kep().box;
    // The chart's proportions decide which side reaches the limit first, so one exact match is
    // enough.
    EXPECT_TRUE(qFuzzyCompare(doboz.width(), hely.width()) || qFuzzyCompare(doboz.height(), hely.height()));
    // The box is measured from the corner of the printable area, not of the sheet, so the middle
    // is at 133 and 89.5.
    EXPECT_NEAR(doboz.center().x(), hely.width() / 2, 0.01);
    EXPECT_NEAR(doboz.center().y(), hely.height() / 2, 0.01);
    EXPECT_EQ(f.ppReport1.pageCount(), 1);
    EXPECT_EQ(f.ppViewer1->zoomMode(), report::ReportViewer::ZoomMode::WholePage);

    // The change reaches the report at once, without showing the dialog again.
    f.CBCenter->setChecked(false);
    EXPECT_EQ(kep().box.topLeft(), QPointF(0, 0));
    f.RBAllo->setChecked(true);
    EXPECT_EQ(f.ppReport1.def().page.orientation, QPageLayout::Portrait);
    f.reject();
    EXPECT_FALSE(QFileInfo::exists(fajl));
}

// Margins take what is typed, 0 too, and an empty one becomes 0; empty copies become 1. Printing
// writes the options and sends one job to the chosen printer and tray.
TEST_F(GrafikonNyomtatas, EditsAndPrint)
{
    TGrafikonKimutNyomtForm &f = *m_nyomt;
    f.show();
    gepel(f.BalMargo, QStringLiteral("0"));
    EXPECT_EQ(f.BalMargo->text(), QStringLiteral("0"));
    EXPECT_EQ(f.ppReport1.def().page.left, 0);
    gepel(f.FelsoMargo, QString());
    EXPECT_EQ(f.FelsoMargo->text(), QStringLiteral("0"));
    gepel(f.EditPeldanyszam, QString());
    EXPECT_EQ(f.EditPeldanyszam->text(), QStringLiteral("1"));
    f.JobbMargo->setFocus();
    // One step up from the untouched 15 gives the 16 that the stored settings must hold below.
    QTest::keyClick(f.JobbMargo, Qt::Key_Up);
    EXPECT_EQ(f.JobbMargo->text(), QStringLiteral("16"));

    f.NyomtatoCombo->setCurrentText(QStringLiteral("Irodai nyomtató"));
    f.TalcaCombo->setCurrentText(QStringLiteral("Tray1"));
    f.EditPeldanyszam->setErtek(2);
    f.CBNoHatter->setChecked(true);
    f.OKBtn->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(m_printers->jobs().size(), 1);
    const report::PrintJob &job = m_printers->jobs().first().job;
    EXPECT_EQ(job.printer, QStringLiteral("Irodai nyomtató"));
    EXPECT_EQ(job.tray, QStringLiteral("Tray1"));
    EXPECT_EQ(job.copies, 2);
    EXPECT_EQ(job.documentName, m_ablak->GetGrafikonDocumentName());
    EXPECT_EQ(pdfPageCount(m_printers->jobs().first().pdf), 1);
    // Left is the typed 0, top the 0 that replaced a blank, right the stepped 16. Landscape was
    // never touched here, so its "1" shows that defaults are written too.
    const std::pair<BeallitasTetel, QString> irt[] = {{Beall::GrafikonPeldanyszam, QStringLiteral("2")}, {Beall::GrafikonMargoBal, QStringLiteral("0")},
                                                      {Beall::GrafikonMargoJobb, QStringLiteral("16")}, {Beall::GrafikonMargoFelso, QStringLiteral("0")},
                                                      {Beall::GrafikonFekvo, QStringLiteral("1")}, {Beall::GrafikonHatterNelkul, QStringLiteral("1")}};
    for (const auto &[beallitas, ertek] : irt)
        EXPECT_EQ(BeallitasOlvas(beallitas), ertek) << beallitas.Kulcs().toStdString();
}

// Without a printer the print button says so and the dialog stays; a failed job shows its error;
// the PDF is made at 200 dpi without any printer, and the resolution is put back.
TEST_F(GrafikonNyomtatas, NoPrinterFailedJobAndPdf)
{
    m_printers.reset();   // one service at a time: each uninstalls itself
    // An empty list stands for a machine with no printers. The dialog already exists, but it is
    // shown and clicked only after the swap.
    m_printers = std::make_unique<RecordingPrinters>(QStringList{});
    TGrafikonKimutNyomtForm &f = *m_nyomt;
    f.show();
    f.OKBtn->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!")});

    QTemporaryDir mappa;
    ScriptedFileDialogs fajlok;
    // The file name and the answer are laid down before the click, because they are consumed while
    // click() is still running.
    fajlok.answer(mappa.filePath(QStringLiteral("grafikon.pdf")));
    m_messages->answer(QMessageBox::No);
    // Any value other than 200 would do: if the PDF left its own resolution behind, the check
    // after the click would see it.
    Futas.ExtraOptions1.dpi = 108;
    f.PDFBtn->click();
    EXPECT_EQ(pdfPageCount(mappa.filePath(QStringLiteral("grafikon.pdf"))), 1);
    EXPECT_EQ(Futas.ExtraOptions1.dpi, 108);
    EXPECT_TRUE(f.isEnabled());

    m_printers.reset();
    m_printers = std::make_unique<RecordingPrinters>();
    m_printers->failNextJob(QStringLiteral("A nyomtató nem válaszol."));
    // Drops the messages of the earlier steps, so that the single entry expected below can only
    // come from the failed job.
    m_messages->clear();
    f.OKBtn->click();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Hibaüzenet"));
    EXPECT_EQ(m_messages->entries().first().text, QStringLiteral("A nyomtató nem válaszol."));
}

// With the background removed the picture is white behind the chart while the chart keeps its own
// colour.
TEST_F(GrafikonNyomtatas, BackgroundRemoval)
{
    TGrafikonKimutNyomtForm &f = *m_nyomt;
    f.show();
    const QColor sajat = m_ablak->DBChart1->backgroundColor();
    // With a white chart the checks below could not tell a removed background from a kept one.
    ASSERT_NE(sajat, QColor(Qt::white));
    EXPECT_EQ(QImage(f.TempFajl).pixelColor(1, 1), sajat);
    // Switching the option writes a new file under another name and removes the old one, so both
    // paths are compared.
    const QString elozo = f.TempFajl;
    f.CBNoHatter->setChecked(true);
    EXPECT_NE(f.TempFajl, elozo);
    EXPECT_FALSE(QFileInfo::exists(elozo));
    EXPECT_EQ(QImage(f.TempFajl).pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(kep().image.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(m_ablak->DBChart1->backgroundColor(), sajat);
}

// A temporary folder that cannot be written: the warning, and the dialog closes by itself.
TEST_F(GrafikonNyomtatas, UnwritableTemporaryFolder)
{
    const QByteArray eredeti = qgetenv("TMPDIR");
    // Nobody may create files in /proc, not even root.
    qputenv("TMPDIR", "/proc");
    TGrafikonKimutNyomtForm &f = *m_nyomt;
    // The file is attempted during show(), so the variable has to be changed before it and can be
    // put back right after.
    f.show();
    qputenv("TMPDIR", eredeti);
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("A kért művelet nem lehetséges, mert a /proc/tmpgrafXXXXXX.bmp fájl nem hozható létre!\r\n"
                                         "Ellenőrizze, hogy van írási jogosultsága a megadott mappában!")});
    // Polled, because the closing may need the event loop to run after show() has returned.
    QTRY_VERIFY(!f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}
