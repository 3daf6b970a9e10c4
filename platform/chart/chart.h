#pragma once

#include <QChartView>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QBarCategoryAxis;
class QPainter;
class QValueAxis;

// A chart of a few series of one style over the rows (position, value, label) of a query: bars,
// lines and areas on a category axis, or a pie. Marks, the depth drawing and the pictures are ours;
// Qt Charts draws the rest.
namespace chart {

enum class Style { Bar, Line, Area, Pie };
enum class MarksStyle { Value, Percent };

// One row: the place on the category axis (rows are ordered by it), the value and the axis label.
struct Point {
    double x = 0;
    double value = 0;
    QString label;
};

struct Series {
    QString title;
    QList<Point> points;
    bool active = true;
    QColor color;
    bool marksVisible = true;
    // Each point (each category's bar) in the next colour of the palette.
    bool colorEachPoint = false;
    int decimals = 0;
    // Written after the value in the marks, with a space ("Ft"); empty for none.
    QString unit;
};

// The palette the chart starts with, replaced by the program's own.
QList<QColor> defaultPalette();
// A value as the marks show it: thousands grouped, decimals fixed, the unit after a space.
QString formatValue(double value, int decimals, const QString &unit = {});
// A share as the percent marks show it: at most two decimals, then " %".
QString formatPercent(double percent);

class DepthItem;
class MarksItem;

class Chart : public QChartView {
    Q_OBJECT
public:
    explicit Chart(QWidget *parent = nullptr);
    ~Chart() override;

    // The series, changed through series() and shown by refresh().
    void setSeriesList(const QList<Series> &list);
    QList<Series> &seriesList() { return m_series; }
    const QList<Series> &seriesList() const { return m_series; }
    Series &series(int index) { return m_series[index]; }

    Style style() const { return m_style; }
    void setStyle(Style style);
    MarksStyle marksStyle() const { return m_marksStyle; }
    void setMarksStyle(MarksStyle style);
    // The depth: darker side and top faces behind bars, areas and slices.
    bool view3D() const { return m_view3D; }
    void setView3D(bool on);
    bool legendVisible() const { return m_legendVisible; }
    void setLegendVisible(bool on);
    const QList<QColor> &palette() const { return m_palette; }
    void setPalette(const QList<QColor> &colors);
    // The background of the whole chart.
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    // The colour and frame of the mark boxes.
    void setMarksBackground(const QColor &color) { m_marksBackground = color; }
    QColor marksBackground() const { return m_marksBackground; }
    // The pie's slices below percent of the whole are drawn together as one slice named text
    // (0: none are).
    void setOtherSlice(const QString &text, double percent);

    const QStringList &titleLines() const { return m_title; }
    void setTitleLines(const QStringList &lines);
    QString leftAxisTitle() const { return m_leftTitle; }
    QString bottomAxisTitle() const { return m_bottomTitle; }
    void setAxisTitles(const QString &left, const QString &bottom);

    // Builds the chart again from the series and settings.
    void refresh();

    // The category labels along the axis, in order.
    QStringList categories() const;
    // The texts of a series' marks, in point order; empty when its marks are hidden or it is inactive.
    QStringList markTexts(int index) const;
    // The pie's slices as drawn: label and value (the "other" slice last).
    QList<QPair<QString, double>> pieSlices() const;
    // Whether the series shows in the legend.
    bool inLegend(int index) const;
    // The colour of a point as drawn (the series colour unless each point has its own).
    QColor pointColor(int series, int point) const;

    // Pictures of the chart at its current size.
    QImage toImage();
    bool saveBmp(const QString &path);
    bool saveSvg(const QString &path);
    void copyToClipboard();
    // The chart painted into target on any painter (a printed page).
    void paintTo(QPainter &painter, const QRectF &target);

signals:
    // A click on a series (its index in the list) or on the background.
    void seriesClicked(int index);
    void backgroundClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class DepthItem;
    friend class MarksItem;

    struct Category {
        double x;
        QString label;
    };
    void layoutNow();
    QList<Category> categoryList() const;
    int categoryIndex(double x) const;
    void addAxisSeries();
    void addPieSeries();
    // Where a point's top sits on the plot, and its bar's rectangle for bars.
    QRectF barRect(int series, int point) const;
    QPointF pointPosition(int series, int point) const;
    QString markText(int series, int point) const;
    int activeBarIndex(int series) const;
    int activeBarCount() const;

    QList<Series> m_series;
    Style m_style = Style::Bar;
    MarksStyle m_marksStyle = MarksStyle::Value;
    bool m_view3D = false;
    bool m_legendVisible = true;
    QList<QColor> m_palette;
    QColor m_background{240, 240, 240};
    QColor m_marksBackground{255, 255, 180};
    QString m_otherText;
    double m_otherPercent = 0;
    QStringList m_title;
    QString m_leftTitle, m_bottomTitle;
    QList<Category> m_categories;
    QList<QPair<QString, double>> m_slices;
    // The series of the chart for each of ours (null while inactive).
    QList<QAbstractSeries *> m_drawn;
    QBarCategoryAxis *m_axisX = nullptr;
    QValueAxis *m_axisY = nullptr;
    DepthItem *m_depth = nullptr;
    MarksItem *m_marks = nullptr;
    bool m_clickHandled = false;
};

} // namespace chart
