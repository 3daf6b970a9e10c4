/*
 * Shows one page of a report as an image in a label inside a scroll area. Changes of page, zoom or
 * layout store their new state and then call render, which paints from that state alone. The
 * report is only pointed to, so it must outlive its use here.
 */
#include "platform/report/reportviewer.h"

#include "platform/report/report.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

namespace report {

namespace {
// Room around the page inside the viewer, in pixels.
constexpr int Frame = 10;
} // namespace

ReportViewer::ReportViewer(QWidget *parent)
    : QScrollArea(parent)
    , m_label(new QLabel)
{
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMargin(Frame);
    setWidget(m_label);
    setWidgetResizable(true);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

void ReportViewer::setReport(Report *report)
{
    m_report = report;
    m_page = 1;
    render();
}

void ReportViewer::regenerate()
{
    if (m_report)
        m_report->invalidate();
    // The page may be gone after a new layout: page 5 of a report now 3 pages long becomes 3. The
    // inner qMax keeps the range valid when there are no pages.
    m_page = qBound(1, m_page, qMax(1, pageCount()));
    render();
}

int ReportViewer::pageCount() const
{
    return m_report ? m_report->pageCount() : 0;
}

void ReportViewer::gotoPage(int page)
{
    // priorPage on page 1 asks for 0, which becomes 1 and ends below without a repaint or signal.
    const int target = qBound(1, page, qMax(1, pageCount()));
    if (target == m_page)
        return;
    m_page = target;
    render();
    verticalScrollBar()->setValue(0);
    emit pageChanged(m_page);
}

void ReportViewer::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    render();
}

void ReportViewer::setZoomPercentage(int percentage)
{
    m_zoomMode = ZoomMode::Percentage;
    m_percentage = qMax(1, percentage);
    render();
}

double ReportViewer::screenDpi() const
{
    return logicalDpiX();
}

int ReportViewer::zoomPercentage() const
{
    if (m_zoomMode == ZoomMode::Percent100 || !m_report)
        return 100;
    if (m_zoomMode == ZoomMode::Percentage)
        return m_percentage;
    // Millimetres to pixels: a 210 mm width at 96 dpi is about 794 pixels, so 400 pixels of room
    // give 50 percent, rounded down.
    const QSizeF page = m_report->def().page.pageSize() * screenDpi() / 25.4;
    const QSize room = maximumViewportSize() - QSize(2 * Frame, 2 * Frame);
    const double width = room.width() / page.width();
    const double whole = qMin(width, room.height() / page.height());
    return qMax(1, int((m_zoomMode == ZoomMode::WholePage ? whole : width) * 100));
}

void ReportViewer::scrollBy(int pixels)
{
    verticalScrollBar()->setValue(verticalScrollBar()->value() + pixels);
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (m_zoomMode == ZoomMode::WholePage || m_zoomMode == ZoomMode::PageWidth)
        render();
}

void ReportViewer::render()
{
    if (!m_report || pageCount() == 0) {
        m_label->clear();
        return;
    }
    // Pages count from 0 in the report; 50 percent at 96 dpi paints at 48 dpi.
    m_label->setPixmap(QPixmap::fromImage(m_report->pageImage(m_page - 1, screenDpi() * zoomPercentage() / 100.0)));
}

} // namespace report
