/*
 * Two items painted over a chart: a darker depth underneath the series, and framed value boxes
 * above everything. Both are children of the view's QChart, so their coordinates are the chart's
 * own, as are those of plotArea(). They store no geometry: each paint reads the view's series,
 * drawn Qt Charts series and point positions again, so the result follows the current layout. The
 * depth item picks an offset from the plot size and hands it to the routine for the current style.
 */
#include "platform/chart/chart.h"
#include "platform/chart/chart_p.h"

#include <QAreaSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>

namespace chart {

namespace {

// Between the axes (3) and the series (4) of Qt Charts' own stacking, and above everything.
constexpr double DepthZ = 3.5;
constexpr double MarksZ = 100;

} // namespace

DepthItem::DepthItem(Chart *view)
    : QGraphicsItem(view->chart())
    , m_view(view)
{
    setZValue(DepthZ);
    // Accepting no buttons lets a press go on to the items beneath.
    setAcceptedMouseButtons(Qt::NoButton);
}

QRectF DepthItem::boundingRect() const
{
    // The whole chart, not just the plot area, because the shifted faces can reach past the plot's
    // top and right edges.
    return m_view->chart()->rect();
}

void DepthItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_view->view3D())
        return;
    const QRectF plot = m_view->chart()->plotArea();
    painter->save();
    painter->setPen(Qt::NoPen);
    if (m_view->style() == Style::Pie) {
        paintPie(painter, qMax(4.0, qMin(plot.width(), plot.height()) * 0.05));
    } else {
        // The depth is 12% of a category's width, at least 4 pixels: a 600 pixel plot with 6
        // categories gives 12, so d is (12, -9.6), right and up. Counting at least one category
        // keeps the division valid on an empty chart.
        const double depth = qMax(4.0, plot.width() / qMax<qsizetype>(1, m_view->m_categories.size()) * 0.12);
        const QPointF d(depth, -depth * 0.8);
        if (m_view->style() == Style::Bar)
            paintBars(painter, d);
        else
            paintAreas(painter, d);
    }
    painter->restore();
}

void DepthItem::paintBars(QPainter *painter, const QPointF &d) const
{
    for (int s = 0; s < m_view->m_series.size(); ++s) {
        const Series &series = m_view->m_series.at(s);
        if (!series.active || !m_view->m_drawn.value(s))
            continue;
        for (int p = 0; p < series.points.size(); ++p) {
            const QRectF r = m_view->barRect(s, p);
            // isEmpty() is also true for a negative width or height, so only a normalized
            // rectangle gets a block.
            if (r.isEmpty())
                continue;
            // The silhouette of the block: front, its copy behind, and the faces joining them.
            QPolygonF block;
            // Six corners suffice while d points right and up: the front's top right and the
            // copy's bottom left then fall inside the outline.
            block << r.bottomLeft() << r.topLeft() << r.topLeft() + d << r.topRight() + d << r.bottomRight() + d << r.bottomRight();
            painter->setBrush(m_view->pointColor(s, p).darker(150));
            painter->drawPolygon(block);
        }
    }
}

void DepthItem::paintAreas(QPainter *painter, const QPointF &d) const
{
    for (int s = 0; s < m_view->m_series.size(); ++s) {
        const Series &series = m_view->m_series.at(s);
        // The area below takes first() and last() of the line, which need at least one point.
        if (!series.active || !m_view->m_drawn.value(s) || series.points.isEmpty())
            continue;
        QPolygonF line;
        for (int p = 0; p < series.points.size(); ++p)
            line << m_view->pointPosition(s, p);
        painter->setBrush(series.color.darker(150));
        if (m_view->style() == Style::Line) {
            // A ribbon: each segment joined to its copy behind.
            for (int p = 0; p + 1 < line.size(); ++p)
                painter->drawPolygon(QPolygonF{line.at(p), line.at(p + 1), line.at(p + 1) + d, line.at(p) + d});
            continue;
        }
        QAbstractSeries *drawn = m_view->m_drawn.value(s);
        // The pixel height of value 0; the x of the mapped point is not used.
        const double baseline = m_view->chart()->mapToPosition(QPointF(0, 0), drawn).y();
        QPolygonF area = line;
        area << QPointF(line.last().x(), baseline) << QPointF(line.first().x(), baseline);
        QPolygonF back;
        for (const QPointF &pt : area)
            back << pt + d;
        painter->drawPolygon(back);
        for (int p = 0; p + 1 < line.size(); ++p)
            painter->drawPolygon(QPolygonF{line.at(p), line.at(p + 1), line.at(p + 1) + d, line.at(p) + d});
        // Only the right end needs a side face, since d leads to the right.
        const QPointF bottomRight(line.last().x(), baseline);
        painter->drawPolygon(QPolygonF{line.last(), line.last() + d, bottomRight + d, bottomRight});
    }
}

void DepthItem::paintPie(QPainter *painter, double depth) const
{
    QAbstractSeries *drawn = nullptr;
    for (QAbstractSeries *s : m_view->m_drawn)
        if (s)
            drawn = s;
    // With no drawn series the cast of null gives null, and nothing is painted.
    auto *pie = qobject_cast<QPieSeries *>(drawn);
    if (!pie)
        return;
    const QRectF plot = m_view->chart()->plotArea();
    // Taken from the pie's own size and position settings so that the rim lines up with the
    // slices: a 300 by 200 plot and a size of 0.7 give a radius of 70.
    const double radius = qMin(plot.width(), plot.height()) * pie->pieSize() / 2;
    const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(), plot.top() + plot.height() * pie->verticalPosition());
    const QList<QPieSlice *> slices = pie->slices();
    for (QPieSlice *slice : slices) {
        // Slice angles run clockwise from twelve o'clock, so the outward direction is (sin, -cos):
        // 90 degrees gives (1, 0), to the right.
        const double mid = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
        QPointF c = centre;
        if (slice->isExploded())
            c += QPointF(qSin(mid), -qCos(mid)) * radius * slice->explodeDistanceFactor();
        QPainterPath path;
        path.moveTo(c);
        // arcTo counts counterclockwise from three o'clock, hence the turned start and negated
        // span: a slice from 0 spanning 90 sweeps from 90 down to 0, the upper right quarter.
        path.arcTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), 90 - slice->startAngle(), -slice->angleSpan());
        path.closeSubpath();
        painter->setBrush(slice->color().darker(150));
        // The rim: the slice laid down again and again, one pixel lower each time.
        for (int y = 1; y <= int(depth); ++y)
            painter->drawPath(path.translated(0, y));
    }
}

MarksItem::MarksItem(Chart *view)
    : QGraphicsItem(view->chart())
    , m_view(view)
{
    setZValue(MarksZ);
    setAcceptedMouseButtons(Qt::NoButton);
}

QRectF MarksItem::boundingRect() const
{
    return m_view->chart()->rect();
}

void MarksItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_view->style() == Style::Pie)
        return;
    const double stem = m_view->style() == Style::Bar ? 20 : 8;
    painter->save();
    const QFontMetricsF metrics(painter->font());
    for (int s = 0; s < m_view->m_series.size(); ++s) {
        // The list is empty for a hidden or inactive series, and otherwise in point order, so p
        // serves as the point's index too.
        const QStringList texts = m_view->markTexts(s);
        for (int p = 0; p < texts.size(); ++p) {
            const QPointF at = m_view->pointPosition(s, p);
            const QPointF top = at - QPointF(0, stem);
            // Set for every mark, as the text of the one before leaves the pen black; the box's
            // frame uses this grey as well.
            painter->setPen(Qt::gray);
            painter->drawLine(at, top);
            QRectF box = metrics.boundingRect(texts.at(p)).adjusted(-3, -1, 3, 1);
            // The box rests on the stem's end: for a point at y 100 with a stem of 20, a box 16
            // high is centred at 72 and spans 64 to 80.
            box.moveCenter(QPointF(top.x(), top.y() - box.height() / 2));
            painter->setBrush(m_view->marksBackground());
            painter->drawRect(box);
            painter->setPen(Qt::black);
            painter->drawText(box, Qt::AlignCenter, texts.at(p));
        }
    }
    painter->restore();
}

} // namespace chart
