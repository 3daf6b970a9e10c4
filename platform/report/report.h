#pragma once

#include "platform/report/reportdef.h"
#include "platform/report/reportlayout.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A report: its definition, the printer setup it is sent with, and its pages, laid out again
// whenever the definition, the font or the device changed. Every output paints the same pages.
namespace report {

class PrinterService;

inline const QString ScreenDevice = QStringLiteral("Screen");
inline const QString PrinterDevice = QStringLiteral("Printer");
inline const QString PdfDevice = QStringLiteral("PDFFile");

struct PrinterSetup {
    QString printerName = QStringLiteral("Default");
    QString tray = QStringLiteral("Default");
    int copies = 1;
    bool duplex = false;
    bool collate = true;
    QString file; // where a printer that writes a file writes the job
};

struct PdfOptions {
    bool embedFonts = true;  // fonts are always embedded (as subsets) by the PDF writer
    int dpi = 108;           // resolution of the pictures in the file
    bool richTextAsImage = true;
};

class Report {
public:
    explicit Report(ReportDef def = {});

    const ReportDef &def() const { return m_def; }
    // The definition to change: the pages are laid out again on their next use.
    ReportDef &editDef();
    PrinterSetup &printerSetup() { return m_printerSetup; }
    const PrinterSetup &printerSetup() const { return m_printerSetup; }

    // One font family for every text of the report (empty: each text keeps its own).
    void setFontName(const QString &name);
    const QString &fontName() const { return m_fontName; }
    // The device being produced: ScreenDevice but while printing or saving a PDF.
    const QString &deviceType() const { return m_deviceType; }
    // Runs before every layout (the report's own preparation: titles, formats, totals).
    void setBeforeLayout(std::function<void(Report &)> handler);

    const ReportPages &pages();
    int pageCount() { return pages().count(); }
    void invalidate() { m_pages.reset(); }

    // The page as a picture at dpi (the preview's zoom).
    QImage pageImage(int index, double dpi);

    // Sends the pages (1-based; empty: all) to the printer of the setup as one job. progress gets
    // the pages done and their number and may return false to stop.
    bool print(PrinterService &service, const QList<int> &pageList, QString *error,
               const std::function<bool(int, int)> &progress = {});
    bool exportPdf(const QString &path, const PdfOptions &options, QString *error);

private:
    const ReportPages &pagesFor(const QString &device);

    ReportDef m_def;
    PrinterSetup m_printerSetup;
    QString m_fontName;
    QString m_deviceType = ScreenDevice;
    std::function<void(Report &)> m_beforeLayout;
    std::optional<ReportPages> m_pages;
};

// A page list typed by the user: "" all pages, "3" one page, "2-5" pages 2 to 5 ("2-" to the last
// page, "-5" from the first); pages beyond the report are dropped.
QList<int> parsePageList(const QString &text, int pageCount);

} // namespace report
