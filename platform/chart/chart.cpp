/*
 * Draws bar, line, area and pie charts on top of Qt Charts and exports them as pictures. The
 * series list, style and palette are only stored by their setters; refresh() then throws away the
 * Qt series, collects the categories and builds new ones through addAxisSeries or addPieSeries.
 * m_drawn runs parallel to m_series and m_slices holds the pie as drawn, and the mark texts and
 * positions are worked out from these, so they are valid only after a refresh. The picture
 * functions first force the pending layout through layoutNow().
 */
#include "platform/chart/chart.h"
#include "platform/chart/chart_p.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QClipboard>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <map>

namespace chart {

// Used in a circle: with these 16 colours, point 16 is red again.
QList<QColor> defaultPalette()
{
    return {Qt::red,        Qt::green,       Qt::yellow,  Qt::blue,     Qt::white,    Qt::gray,
            Qt::magenta,    Qt::darkMagenta, Qt::darkBlue, Qt::darkGreen, Qt::darkYellow, Qt::cyan,
            Qt::darkRed,    Qt::darkCyan,    Qt::lightGray, Qt::black};
}

QString formatValue(double value, int decimals, const QString &unit)
{
    const QString text = QLocale().toString(value, 'f', decimals);
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

// Shows at most two decimals and drops closing zeros: 12.50 becomes "12.5 %" and 7.00 becomes "7
// %". The zeros are cut only behind a decimal point, so that 100 could not shrink to 1.
QString formatPercent(double percent)
{
    QString text = QLocale().toString(percent, 'f', 2);
    const QChar point = QLocale().decimalPoint().at(0);
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text + QStringLiteral(" %");
}

Chart::Chart(QWidget *parent)
    : QChartView(new QChart, parent)
    , m_palette(defaultPalette())
{
    setRenderHint(QPainter::Antialiasing);
    // An animated chart would be caught halfway by a picture taken right after a change.
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->setBackgroundRoundness(0);
    chart()->setDropShadowEnabled(false);
    // The two axes live as long as the chart: Qt Charts leaves the texts of a removed axis drawn.
    m_axisX = new QBarCategoryAxis(this);
    m_axisY = new QValueAxis(this);
    m_axisY->setLabelFormat(QStringLiteral("%.0f"));
    chart()->addAxis(m_axisX, Qt::AlignBottom);
    chart()->addAxis(m_axisY, Qt::AlignLeft);
    // Both items must exist before the first refresh(), which updates them. They are also updated
    // when the plot area moves, since that moves what they have to follow.
    m_depth = new DepthItem(this);
    m_marks = new MarksItem(this);
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        m_depth->update();
        m_marks->update();
    });
    refresh();
}

Chart::~Chart() = default;

// Only stores the list. Until refresh() is called, m_drawn and the categories still belong to the
// previous list, so marks and positions must not be asked for in between.
void Chart::setSeriesList(const QList<Series> &list)
{
    m_series = list;
}

// Takes effect with the next refresh(), which picks the kind of Qt series.
void Chart::setStyle(Style style)
{
    m_style = style;
}

void Chart::setMarksStyle(MarksStyle style)
{
    m_marksStyle = style;
    refresh();
}

void Chart::setView3D(bool on)
{
    m_view3D = on;
    refresh();
}

void Chart::setLegendVisible(bool on)
{
    m_legendVisible = on;
    chart()->legend()->setVisible(on);
}

// An empty list is ignored, because the colours are picked modulo the size of the palette.
void Chart::setPalette(const QList<QColor> &colors)
{
    if (!colors.isEmpty())
        m_palette = colors;
}

// Also kept in a member, since refresh() sets the brush again and toImage() fills the picture with
// it.
void Chart::setBackgroundColor(const QColor &color)
{
    m_background = color;
    chart()->setBackgroundBrush(color);
}

// Pie slices whose share is below percent are merged into one slice named text. A percent of 0 or
// less turns the merging off. Shown after the next refresh().
void Chart::setOtherSlice(const QString &text, double percent)
{
    m_otherText = text;
    m_otherPercent = percent;
}

void Chart::setTitleLines(const QStringList &lines)
{
    m_title = lines;
    QStringList html;
    // The lines are joined as HTML, so characters such as < and & in a title must be escaped to
    // appear as typed.
    for (const QString &line : lines)
        html << line.toHtmlEscaped();
    chart()->setTitle(html.join(QStringLiteral("<br>")));
}

void Chart::setAxisTitles(const QString &left, const QString &bottom)
{
    m_leftTitle = left;
    m_bottomTitle = bottom;
    for (QAbstractAxis *axis : chart()->axes(Qt::Vertical))
        axis->setTitleText(left);
    for (QAbstractAxis *axis : chart()->axes(Qt::Horizontal))
        axis->setTitleText(bottom);
}

// Collects the positions of the active series in ascending order of x. Where several points share
// an x, the label met first stays: with 1 "Jan" and 3 "Mar" in one series and 1 "I" and 2 "Feb" in
// the next, the result is Jan, Feb, Mar.
QList<Chart::Category> Chart::categoryList() const
{
    std::map<double, QString> positions;
    for (const Series &s : m_series) {
        if (!s.active)
            continue;
        for (const Point &p : s.points)
            positions.emplace(p.x, p.label);
    }
    QList<Category> list;
    for (const auto &[x, label] : positions)
        list.append({x, label});
    return list;
}

// Turns an x into the place of its category on the axis, counted from 0, or -1 if no active series
// had it at the last refresh. The exact comparison works because the categories hold copies of the
// points' own x values.
int Chart::categoryIndex(double x) const
{
    for (qsizetype i = 0; i < m_categories.size(); ++i)
        if (m_categories.at(i).x == x)
            return int(i);
    return -1;
}

QStringList Chart::categories() const
{
    QStringList labels;
    for (const Category &c : m_categories)
        labels << c.label;
    return labels;
}

void Chart::refresh()
{
    QChart *c = chart();
    // This deletes the Qt series, so the pointers in m_drawn are dead from here and are replaced
    // at once.
    c->removeAllSeries();
    // One entry per series, active or not. A null entry means that the series is not drawn, and
    // the position functions rely on that.
    m_drawn = QList<QAbstractSeries *>(m_series.size(), nullptr);
    // Needed before the series are added, which place their points by category index.
    m_categories = categoryList();
    m_slices.clear();
    c->setBackgroundBrush(m_background);
    c->setPlotAreaBackgroundVisible(false);
    // The pie has no axes, but they are hidden and not removed, since they are kept for the life
    // of the chart.
    m_axisX->setVisible(m_style != Style::Pie);
    m_axisY->setVisible(m_style != Style::Pie);
    if (m_style == Style::Pie)
        addPieSeries();
    else
        addAxisSeries();
    setAxisTitles(m_leftTitle, m_bottomTitle);
    c->legend()->setVisible(m_legendVisible);
    m_depth->update();
    m_marks->update();
}

int Chart::activeBarCount() const
{
    return int(std::count_if(m_series.begin(), m_series.end(), [](const Series &s) { return s.active; }));
}

// The place of a series within a group of bars: the number of active series before it. With series
// 0 and 2 active, series 2 has place 1.
int Chart::activeBarIndex(int series) const
{
    int k = 0;
    for (int i = 0; i < series; ++i)
        if (m_series.at(i).active)
            ++k;
    return k;
}

void Chart::addAxisSeries()
{
    QChart *c = chart();
    QBarCategoryAxis *axisX = m_axisX;
    QValueAxis *axisY = m_axisY;
    axisX->clear();
    axisX->append(categories());
    // Starting both limits at 0 keeps the zero line in the range, from which the bars grow.
    double low = 0, high = 0;
    for (const Series &s : m_series)
        if (s.active)
            for (const Point &p : s.points) {
                low = std::min(low, p.value);
                high = std::max(high, p.value);
            }
    // Happens when every value is 0 or there are no points; the axis then runs from 0 to 1 and not
    // over an empty range.
    if (high <= low)
        high = low + 1;
    // From the default ticks each time, as the nice numbers change their count.
    axisY->setTickCount(5);
    // Leaves room above the highest value: 200 gives about 220 for bars and 210 for the other
    // styles, before the limits are adjusted to round numbers.
    axisY->setRange(low, high * (m_style == Style::Bar ? 1.1 : 1.05));
    axisY->applyNiceNumbers();

    QBarSeries *bars = nullptr;
    for (int i = 0; i < m_series.size(); ++i) {
        const Series &s = m_series.at(i);
        if (!s.active)
            continue;
        QAbstractSeries *drawn = nullptr;
        // Colours per point are possible only for a single active series. With several, each
        // series gets one colour so that the bars of a group can be told apart.
        if (m_style == Style::Bar && s.colorEachPoint && activeBarCount() == 1) {
            // One set per category, each in its own colour, stacked so that they share the place.
            auto *stacked = new QStackedBarSeries;
            for (int p = 0; p < s.points.size(); ++p) {
                auto *set = new QBarSet(s.points.at(p).label);
                // Each set has its value in its own category and 0 elsewhere. Three points make
                // the sets (a, 0, 0), (0, b, 0) and (0, 0, c), and stacking puts every bar at full
                // width in its place.
                for (qsizetype k = 0; k < m_categories.size(); ++k)
                    *set << (k == categoryIndex(s.points.at(p).x) ? s.points.at(p).value : 0);
                set->setColor(pointColor(i, p));
                set->setBorderColor(Qt::transparent);
                connect(set, &QBarSet::pressed, this, [this, i] {
                    // Tells mousePressEvent that the press hit a series. It is set before the
                    // signal, here and in the other handlers.
                    m_clickHandled = true;
                    emit seriesClicked(i);
                });
                stacked->append(set);
            }
            drawn = stacked;
        } else if (m_style == Style::Bar) {
            // All bar series share one QBarSeries, which sets their bars side by side within a
            // category. It is created with the first one and added to the chart after the loop.
            if (!bars)
                bars = new QBarSeries;
            auto *set = new QBarSet(s.title);
            QList<double> values(m_categories.size(), 0);
            // The index is valid because the categories were collected from the active series,
            // this one included. Categories without a point stay 0, and of two points with the
            // same x the later one counts.
            for (const Point &p : s.points)
                values[categoryIndex(p.x)] = p.value;
            for (double v : values)
                *set << v;
            set->setColor(s.color);
            set->setBorderColor(Qt::transparent);
            connect(set, &QBarSet::pressed, this, [this, i] {
                m_clickHandled = true;
                emit seriesClicked(i);
            });
            bars->append(set);
            m_drawn[i] = bars;
            // Skips the common part below: the shared bars are added and attached to the axes only
            // once, when all sets are in them.
            continue;
        } else {
            auto *line = new QLineSeries;
            // The points are joined in the order given, not sorted by x.
            for (const Point &p : s.points)
                line->append(categoryIndex(p.x), p.value);
            line->setName(s.title);
            if (m_style == Style::Line) {
                line->setPen(QPen(s.color, 2));
                drawn = line;
            } else {
                // With a single boundary line, the area is filled down to zero.
                auto *area = new QAreaSeries(line);
                area->setName(s.title);
                area->setBrush(s.color);
                area->setPen(QPen(Qt::gray));
                drawn = area;
            }
            connect(static_cast<QXYSeries *>(line), &QXYSeries::pressed, this, [this, i] {
                m_clickHandled = true;
                emit seriesClicked(i);
            });
            if (auto *area = qobject_cast<QAreaSeries *>(drawn))
                connect(area, &QAreaSeries::pressed, this, [this, i] {
                    m_clickHandled = true;
                    emit seriesClicked(i);
                });
        }
        // A series has to be in the chart before axes can be attached to it, and its legend
        // markers exist only from then on.
        c->addSeries(drawn);
        drawn->attachAxis(axisX);
        drawn->attachAxis(axisY);
        m_drawn[i] = drawn;
        // The sets stand for categories here, so their markers would fill the legend with point
        // labels.
        if (qobject_cast<QStackedBarSeries *>(drawn))
            for (QLegendMarker *marker : c->legend()->markers(drawn))
                marker->setVisible(false);
    }
    if (bars) {
        c->addSeries(bars);
        bars->attachAxis(axisX);
        bars->attachAxis(axisY);
    }
}

// Merges the small values, orders the slices and labels them. The order of steps matters:
// markTexts() reads m_slices and needs a non-null entry in m_drawn, so both are filled before the
// labels are set.
void Chart::addPieSeries()
{
    // The pie shows the last active series.
    int index = -1;
    for (int i = 0; i < m_series.size(); ++i)
        if (m_series.at(i).active)
            index = i;
    if (index < 0)
        return;
    const Series &s = m_series.at(index);
    QList<QPair<QString, double>> slices;
    double total = 0;
    for (const Point &p : s.points)
        total += p.value;
    double other = 0;
    // Ascending by value, as the slices are ordered.
    QList<Point> points = s.points;
    std::stable_sort(points.begin(), points.end(), [](const Point &a, const Point &b) { return a.value < b.value; });
    for (const Point &p : points) {
        // With a limit of 5 and the values 60, 2 and 38, the share of the 2 is 2 %, so it goes
        // into the common slice. The slices are then 38, 60 and the common one, which comes last
        // whatever its size.
        if (m_otherPercent > 0 && total > 0 && p.value * 100 / total < m_otherPercent)
            other += p.value;
        else
            slices.append({p.label, p.value});
    }
    if (other > 0)
        slices.append({m_otherText, other});
    m_slices = slices;

    auto *pie = new QPieSeries;
    pie->setName(s.title);
    pie->setPieSize(0.7);
    QPieSlice *biggest = nullptr;
    for (int p = 0; p < slices.size(); ++p) {
        QPieSlice *slice = pie->append(slices.at(p).first, slices.at(p).second);
        slice->setColor(m_palette.at(p % m_palette.size()));
        slice->setBorderColor(Qt::transparent);
        slice->setExplodeDistanceFactor(0.15);
        slice->setLabelArmLengthFactor(0.08);
        // Among equal slices the first one is pulled out. The common slice can be the biggest too.
        if (!biggest || slice->value() > biggest->value())
            biggest = slice;
    }
    if (biggest)
        biggest->setExploded(true);
    connect(pie, &QPieSeries::pressed, this, [this, index] {
        m_clickHandled = true;
        emit seriesClicked(index);
    });
    chart()->addSeries(pie);
    m_drawn[index] = pie;
    const QStringList marks = markTexts(index);
    for (int p = 0; p < pie->slices().size(); ++p) {
        QPieSlice *slice = pie->slices().at(p);
        // Without marks the list is empty and the slice keeps its plain name as its label.
        slice->setLabel(marks.value(p, slice->label()));
        slice->setLabelVisible(s.marksVisible);
    }
    for (QLegendMarker *marker : chart()->legend()->markers(pie))
        marker->setVisible(false);
}

// For a pie, point counts the slices in m_slices, which are sorted and merged, not the points of
// the series. The percentage is taken of the sum of all points: 30 of 120 gives "25 %". A sum of 0
// gives 0 % and avoids the division.
QString Chart::markText(int series, int point) const
{
    const Series &s = m_series.at(series);
    double total = 0;
    for (const Point &p : s.points)
        total += p.value;
    const bool pie = m_style == Style::Pie;
    const QString label = pie ? m_slices.value(point).first : s.points.at(point).label;
    const double value = pie ? m_slices.value(point).second : s.points.at(point).value;
    const QString shown = m_marksStyle == MarksStyle::Value ? formatValue(value, s.decimals, s.unit)
                                                            : formatPercent(total != 0 ? value * 100 / total : 0);
    return pie ? label + QLatin1Char(' ') + shown : shown;
}

// Empty when the series is inactive, has its marks switched off or is not drawn, so callers need
// not test for these cases.
QStringList Chart::markTexts(int index) const
{
    const Series &s = m_series.at(index);
    QStringList texts;
    if (!s.active || !s.marksVisible || !m_drawn.value(index))
        return texts;
    const int count = m_style == Style::Pie ? int(m_slices.size()) : int(s.points.size());
    for (int p = 0; p < count; ++p)
        texts << markText(index, p);
    return texts;
}

QList<QPair<QString, double>> Chart::pieSlices() const
{
    return m_slices;
}

bool Chart::inLegend(int index) const
{
    QAbstractSeries *drawn = m_drawn.value(index);
    if (!drawn)
        return false;
    // Neither the pie nor the per-category sets of a bar series name a series in the legend.
    return !qobject_cast<QPieSeries *>(drawn) && !qobject_cast<QStackedBarSeries *>(drawn);
}

// Pie slices and series coloured by point take the palette in turn; other series have one colour
// for all points.
QColor Chart::pointColor(int series, int point) const
{
    const Series &s = m_series.at(series);
    if (m_style == Style::Pie || s.colorEachPoint)
        return m_palette.at(point % m_palette.size());
    return s.color;
}

// Gives the bar of a point in chart coordinates, or an empty rectangle if it is not drawn. It is
// meant for the bar style, as the cast below relies on it.
QRectF Chart::barRect(int series, int point) const
{
    const Series &s = m_series.at(series);
    QAbstractSeries *drawn = m_drawn.value(series);
    const int c = categoryIndex(s.points.at(point).x);
    if (!drawn || c < 0)
        return {};
    const bool stacked = qobject_cast<QStackedBarSeries *>(drawn) != nullptr;
    const int n = stacked ? 1 : activeBarCount();
    const int k = stacked ? 0 : activeBarIndex(series);
    const double width = static_cast<QAbstractBarSeries *>(drawn)->barWidth();
    // A category is centred on its index and the group of bars shares barWidth(). With a width of
    // 0.5 and two active series, in category 3 the first bar runs from 2.75 to 3 and the second
    // from 3 to 3.25.
    const double left = c - width / 2 + k * width / n;
    const QPointF topLeft = chart()->mapToPosition(QPointF(left, s.points.at(point).value), drawn);
    const QPointF bottomRight = chart()->mapToPosition(QPointF(left + width / n, 0), drawn);
    // A negative value lies below the zero line, which swaps the two corners; normalized() puts
    // them right.
    return QRectF(topLeft, bottomRight).normalized();
}

QPointF Chart::pointPosition(int series, int point) const
{
    const Series &s = m_series.at(series);
    QAbstractSeries *drawn = m_drawn.value(series);
    if (!drawn)
        return {};
    if (m_style == Style::Bar) {
        const QRectF r = barRect(series, point);
        // The free end of the bar: its top, or its bottom for a negative value.
        return QPointF(r.center().x(), s.points.at(point).value >= 0 ? r.top() : r.bottom());
    }
    QAbstractSeries *mapped = drawn;
    if (auto *area = qobject_cast<QAreaSeries *>(drawn))
        mapped = area;
    return chart()->mapToPosition(QPointF(categoryIndex(s.points.at(point).x), s.points.at(point).value), mapped);
}

void Chart::mousePressEvent(QMouseEvent *event)
{
    // Cleared before the base class passes the press on to the series, whose handlers may set it
    // during that call. What is still unset afterwards was a press beside every series.
    m_clickHandled = false;
    QChartView::mousePressEvent(event);
    if (!m_clickHandled)
        emit backgroundClicked();
}

void Chart::layoutNow()
{
    // Qt Charts lays its texts and axes out on posted events: a picture taken right after a change
    // would show the previous layout.
    QCoreApplication::sendPostedEvents();
    // Objects waiting in deleteLater() are deleted now and not on return to the event loop, so
    // that they are not painted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (chart()->layout())
        chart()->layout()->activate();
    // Activating the layout can post further events, which must be handled before painting.
    QCoreApplication::sendPostedEvents();
}

// Paints the view at its present size. layoutNow() delivers posted events, so other handlers of
// the program may run during this call.
QImage Chart::toImage()
{
    layoutNow();
    QImage image(size(), QImage::Format_RGB32);
    // The format has no transparency and a new image is uninitialised, so it has to be filled
    // first.
    image.fill(m_background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    render(&painter);
    return image;
}

bool Chart::saveBmp(const QString &path)
{
    return toImage().save(path, "BMP");
}

bool Chart::saveSvg(const QString &path)
{
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(size());
    generator.setViewBox(rect());
    generator.setTitle(m_title.value(0));
    layoutNow();
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    render(&painter);
    // The painter must be ended before the size is read, because the drawing is complete in the
    // file only then. A file that is missing or empty counts as a failure.
    return painter.end() && QFileInfo(path).size() > 0;
}

void Chart::copyToClipboard()
{
    QGuiApplication::clipboard()->setImage(toImage());
}

// Scales the whole view into target with its proportions kept, so a target of another shape is not
// filled completely.
void Chart::paintTo(QPainter &painter, const QRectF &target)
{
    layoutNow();
    render(&painter, target, rect(), Qt::KeepAspectRatio);
}

} // namespace chart
