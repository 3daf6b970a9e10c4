/*
 * Sends the sample reports to PDF files, recorded print jobs and page images, then reads the
 * results back to check text, fonts, barcodes and job settings. Page numbers are 1-based in print
 * lists and PDF text but 0-based for pageImage(). Failures are expected as a false return with a
 * message in the error string.
 */
#include "platform/report/report.h"
#include "tests/fixture/printing.h"
#include "tests/fixture/samplereports.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Each test gets a fresh temporary folder, removed with the fixture. path() only builds a name
// inside it and creates nothing.
class ReportOutput : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(ReportOutput, ListPdfHasEveryPageWithItsNumberAndEmbeddedFonts)
{
    auto sample = sampleListReport();
    // The font is set before the pages are counted, because text widths can change the layout and
    // the count is compared with the PDF below.
    sample->report.setFontName(QStringLiteral("Palatino Linotype"));
    const int pages = sample->report.pageCount();
    ASSERT_GE(pages, 2);
    QString error;
    ASSERT_TRUE(sample->report.exportPdf(path(QStringLiteral("lista.pdf")), PdfOptions(), &error)) << error.toStdString();
    EXPECT_EQ(pdfPageCount(path(QStringLiteral("lista.pdf"))), pages);
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(path(QStringLiteral("lista.pdf")), page);
        EXPECT_TRUE(text.contains(QStringLiteral("%1/%2 oldal").arg(page).arg(pages))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Bruttó ár (Ft)"))) << page;
        EXPECT_EQ(text.contains(QStringLiteral("Terméknyilvántartás")), page == 1) << page;
    }
    const QString all = pdfText(path(QStringLiteral("lista.pdf")));
    EXPECT_TRUE(all.contains(QStringLiteral("Termék 060")));
    EXPECT_TRUE(all.contains(QStringLiteral("7 620,00")));
    EXPECT_TRUE(all.contains(QStringLiteral("árvíztűrő tükörfúrógép")));
    const QStringList fonts = pdfFonts(path(QStringLiteral("lista.pdf")));
    ASSERT_FALSE(fonts.isEmpty());
    // An entry ending in " yes" marks an embedded font. The requested Palatino Linotype has to
    // appear as P052, the family it resolves to here.
    for (const QString &font : fonts)
        EXPECT_TRUE(font.endsWith(QLatin1String(" yes"))) << font.toStdString();
    EXPECT_TRUE(fonts.join(QLatin1Char(' ')).contains(QLatin1String("P052"))) << fonts.join(QLatin1Char(',')).toStdString();
}

TEST_F(ReportOutput, UnwritablePdfFails)
{
    auto sample = sampleListReport(3);
    QString error;
    // The folders in this path do not exist, and the export must fail instead of creating them.
    EXPECT_FALSE(sample->report.exportPdf(path(QStringLiteral("nincs/ilyen/mappa.pdf")), PdfOptions(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ReportOutput, BarcodesDecodeFromThePage)
{
    auto list = sampleListReport(3);
    EXPECT_TRUE(barcodes(list->report.pageImage(0, 300)).contains(QStringLiteral("CODE-128:LISTA-2024")));
    auto document = sampleDocumentReport(3, 1);
    EXPECT_TRUE(barcodes(document->report.pageImage(0, 300)).contains(QStringLiteral("EAN-13:5901234123457")));
}

TEST_F(ReportOutput, InvalidBarcodeDataDrawsNothingAndTheRestPrints)
{
    auto document = sampleDocumentReport(3, 1);
    document->report.editDef().item(QStringLiteral("Vonalkod"))->text = QStringLiteral("59012341234"); // too short, no check digit
    const QImage image = document->report.pageImage(0, 150);
    // No code may be drawn at all for bad data, and the export below must still succeed.
    EXPECT_TRUE(barcodes(image).isEmpty());
    QString error;
    EXPECT_TRUE(document->report.exportPdf(path(QStringLiteral("b.pdf")), PdfOptions(), &error));
}

TEST_F(ReportOutput, PrintSendsOneJobWithTheSetupAndTheChosenPages)
{
    RecordingPrinters printers;
    auto sample = sampleDocumentReport();
    PrinterSetup &setup = sample->report.printerSetup();
    setup.printerName = QStringLiteral("Irodai nyomtató");
    setup.tray = QStringLiteral("Tray2");
    setup.copies = 2;
    setup.duplex = true;
    QString error;
    ASSERT_TRUE(sample->report.print(printers, {2, 3}, &error)) << error.toStdString();
    ASSERT_EQ(printers.jobs().size(), 1);
    const RecordingPrinters::Job &job = printers.jobs().first();
    EXPECT_EQ(job.job.printer, QStringLiteral("Irodai nyomtató"));
    EXPECT_EQ(job.job.tray, QStringLiteral("Tray2"));
    EXPECT_EQ(job.job.copies, 2);
    EXPECT_TRUE(job.job.duplex);
    EXPECT_TRUE(job.job.collate);
    // The list holds page numbers of the whole report, so the two sheets keep "2/3" and "3/3" and
    // are not renumbered. The two copies travel as a job setting: pagesSent stays 2, not 4.
    EXPECT_EQ(job.job.pages, QList<int>({2, 3}));
    EXPECT_EQ(job.job.documentName, sample->report.def().documentName);
    EXPECT_EQ(job.pagesSent, 2);
    EXPECT_EQ(pdfPageCount(job.pdf), 2);
    EXPECT_TRUE(pdfText(job.pdf, 1).contains(QStringLiteral("Oldal: 2/3")));
    EXPECT_TRUE(pdfText(job.pdf, 2).contains(QStringLiteral("Oldal: 3/3")));
    // The page is the sheet: no margins of the device are added to our own.
    EXPECT_NEAR(job.job.pageLayout.fullRect(QPageLayout::Millimeter).width(), 210, 0.1);
    EXPECT_EQ(job.job.pageLayout.margins(), QMarginsF());
}

TEST_F(ReportOutput, PrintToAMissingPrinterFailsWithItsName)
{
    // The empty list leaves no printer to find. The test sets no printer name, and the message
    // then speaks of Default.
    RecordingPrinters printers{QStringList()};
    auto sample = sampleListReport(3);
    QString error;
    EXPECT_FALSE(sample->report.print(printers, {}, &error));
    EXPECT_EQ(error, QStringLiteral("A nyomtató nem érhető el: Default"));
    EXPECT_TRUE(printers.jobs().isEmpty());
}

TEST_F(ReportOutput, ProgressCanStopThePrintLoop)
{
    RecordingPrinters printers;
    auto sample = sampleDocumentReport();
    QString error;
    QList<int> seen;
    // An empty page list prints the whole report, hence the total of 3. The callback hears of a
    // page once it has been sent; returning false at 2 keeps the third from going out, while the
    // job stays recorded with two pages.
    sample->report.print(printers, {}, &error, [&](int done, int total) {
        seen.append(done);
        EXPECT_EQ(total, 3);
        return done < 2;
    });
    EXPECT_EQ(seen, QList<int>({1, 2}));
    EXPECT_EQ(printers.jobs().first().pagesSent, 2);
}

TEST_F(ReportOutput, DeviceTypeIsSeenByTheLayoutOfEachOutput)
{
    RecordingPrinters printers;
    auto sample = sampleListReport(2);
    QStringList devices;
    sample->report.setBeforeLayout([&](Report &report) { devices.append(report.deviceType()); });
    sample->report.pages();
    QString error;
    sample->report.print(printers, {}, &error);
    sample->report.exportPdf(path(QStringLiteral("d.pdf")), PdfOptions(), &error);
    // Printing and PDF export each lay the report out for their own device and then return it to
    // the screen, so the hook runs five times although pages() is called here only once.
    EXPECT_EQ(devices, QStringList({ScreenDevice, PrinterDevice, ScreenDevice, PdfDevice, ScreenDevice}));
}

TEST_F(ReportOutput, PageImagesAtTheZoomsResolution)
{
    auto sample = sampleListReport(3);
    const QImage image = sample->report.pageImage(0, 96);
    // At 96 dots per inch A4 comes to 793.7 by 1122.5 pixels, rounded to 794 by 1123; at 48 the
    // width is 397.
    EXPECT_EQ(image.size(), QSize(qRound(210 * 96 / 25.4), qRound(297 * 96 / 25.4)));
    EXPECT_EQ(sample->report.pageImage(0, 48).width(), qRound(210 * 48 / 25.4));
}
