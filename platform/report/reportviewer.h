#pragma once

#include <QScrollArea>

class QLabel;

// The preview device: shows one page of a report at a time, zoomed, painted on demand.
namespace report {

class Report;

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { WholePage, PageWidth, Percent100, Percentage };

    explicit ReportViewer(QWidget *parent = nullptr);

    // Shows the report's first page; the report stays the caller's.
    void setReport(Report *report);
    Report *report() const { return m_report; }
    // Lays the report out again (page setup changed) and shows the same page where it still exists.
    void regenerate();

    int currentPage() const { return m_page; } // 1-based
    int pageCount() const;
    void gotoPage(int page);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(m_page - 1); }
    void nextPage() { gotoPage(m_page + 1); }
    void lastPage() { gotoPage(pageCount()); }

    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomMode(ZoomMode mode);
    // The zoom in effect, whatever the mode.
    int zoomPercentage() const;
    // Percentage mode at that zoom.
    void setZoomPercentage(int percentage);

    void scrollBy(int pixels);

signals:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    double screenDpi() const;

    Report *m_report = nullptr;
    QLabel *m_label;
    int m_page = 1;
    ZoomMode m_zoomMode = ZoomMode::Percent100;
    int m_percentage = 100;
};

} // namespace report
