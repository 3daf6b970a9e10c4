/*
 * Lays out a report when its pages are first needed and paints them as an image, a print job or a
 * PDF. All outputs get their pages from pagesFor(), which keeps one layout for one device at a
 * time and drops it when the device changes. Edits drop it as well, through invalidate(), so a
 * ReportPages reference is good only until the next edit or change of device. print() and
 * exportPdf() switch the device for their own run and then return to the screen layout.
 */
#include "platform/report/report.h"

#include "platform/report/printerservice.h"
#include "platform/report/reportpainter.h"
#include "platform/system/system.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

namespace report {

Report::Report(ReportDef def)
    : m_def(std::move(def))
{
}

// The pages are dropped at this call, not when the reference is written to. Call it again for
// changes made after a later layout.
ReportDef &Report::editDef()
{
    invalidate();
    return m_def;
}

void Report::setFontName(const QString &name)
{
    m_fontName = name;
    invalidate();
}

void Report::setBeforeLayout(std::function<void(Report &)> handler)
{
    m_beforeLayout = std::move(handler);
    invalidate();
}

const ReportPages &Report::pagesFor(const QString &device)
{
    if (device != m_deviceType) {
        m_deviceType = device;
        invalidate();
    }
    if (!m_pages) {
        // The device type is already set, so the handler can read it. Its own edits cost no second
        // layout, since m_pages is still empty; for the same reason it must not ask for pages() or
        // pageCount(), which would call it again without end.
        if (m_beforeLayout)
            m_beforeLayout(*this);
        m_pages = layoutReport(m_def, m_fontName, sys::now());
    }
    return *m_pages;
}

const ReportPages &Report::pages()
{
    return pagesFor(ScreenDevice);
}

// index is 0-based. Millimetres become pixels through 25.4 mm to the inch: a 210 mm width at 96
// dpi is 793.7, rounded to 794.
QImage Report::pageImage(int index, double dpi)
{
    const ReportPages &laid = pages();
    const QSizeF size = laid.pageSize * dpi / 25.4;
    QImage image(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage has uninitialised pixels, so the paper has to be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(laid, index, painter);
    return image;
}

// The progress callback must not edit the report: that would drop the pages still being painted.
bool Report::print(PrinterService &service, const QList<int> &pageList, QString *error, const std::function<bool(int, int)> &progress)
{
    const ReportPages &laid = pagesFor(PrinterDevice);
    PrintJob job;
    job.printer = m_printerSetup.printerName;
    job.tray = m_printerSetup.tray;
    job.copies = qMax(1, m_printerSetup.copies);
    job.duplex = m_printerSetup.duplex;
    job.collate = m_printerSetup.collate;
    job.documentName = m_def.documentName;
    job.pageLayout = m_def.page.pageLayout();
    job.pages = pageList;
    job.file = m_printerSetup.file;
    if (job.pages.isEmpty())
        for (int page = 1; page <= laid.count(); ++page)
            job.pages.append(page);

    bool ok = false;
    if (std::unique_ptr<PrintTarget> target = service.begin(job, error)) {
        QPainter painter;
        ok = painter.begin(target->device());
        for (int i = 0; ok && i < job.pages.size(); ++i) {
            // Beginning the painter opens the first page, so a new one is asked for only before
            // the second and later pages.
            if (i > 0)
                target->newPage();
            paintPage(laid, job.pages.at(i) - 1, painter);
            // Stopping leaves ok true: the pages painted so far are still finished as a job.
            if (progress && !progress(i + 1, int(job.pages.size())))
                break;
        }
        if (ok) {
            // The painter has to end first, because finish() judges the completed job.
            painter.end();
            ok = target->finish(error);
        } else if (error) {
            *error = QStringLiteral("A nyomtatás nem indítható el: %1").arg(job.printer);
        }
    }
    // Lays the report out for the screen again, whatever the outcome, so the beforeLayout handler
    // runs once more.
    pagesFor(ScreenDevice);
    return ok;
}

bool Report::exportPdf(const QString &path, const PdfOptions &options, QString *error)
{
    const ReportPages &laid = pagesFor(PdfDevice);
    bool ok = false;
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageLayout(m_def.page.pageLayout());
        writer.setTitle(m_def.documentName);
        writer.setCreator(QCoreApplication::applicationName());
        PaintOptions paintOptions;
        // 0 means rich text is not turned into an image, so a requested image gets at least 1 dpi.
        paintOptions.richTextImageDpi = options.richTextAsImage ? qMax(1, options.dpi) : 0;
        QPainter painter;
        ok = painter.begin(&writer);
        for (int index = 0; ok && index < laid.count(); ++index) {
            if (index > 0)
                writer.newPage();
            paintPage(laid, index, painter, paintOptions);
        }
        if (ok)
            ok = painter.end();
    }
    if (!ok && error)
        *error = QStringLiteral("A PDF fájl nem írható: %1").arg(path);
    pagesFor(ScreenDevice);
    return ok;
}

QList<int> parsePageList(const QString &text, int pageCount)
{
    QList<int> pages;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return pages;
    const int dash = int(trimmed.indexOf(QLatin1Char('-')));
    const QString from = (dash < 0 ? trimmed : trimmed.left(dash)).trimmed();
    const QString to = dash < 0 ? from : trimmed.mid(dash + 1).trimmed();
    const int first = from.isEmpty() ? 1 : from.toInt();
    const int last = to.isEmpty() ? pageCount : to.toInt();
    // Both ends are clamped to the report: "4-9" with 6 pages gives 4, 5, 6, and "-2" gives 1, 2.
    // A single number serves as both ends.
    for (int page = qMax(1, first); page <= qMin(last, pageCount); ++page)
        pages.append(page);
    return pages;
}

} // namespace report
