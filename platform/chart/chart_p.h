#pragma once

#include <QGraphicsItem>

namespace chart {

class Chart;

// The depth of the 3D look: every bar, area and slice drawn again, darker, a few pixels behind and
// above (below for slices), and the space between filled, under the series themselves.
class DepthItem : public QGraphicsItem {
public:
    explicit DepthItem(Chart *view);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void paintBars(QPainter *painter, const QPointF &d) const;
    void paintAreas(QPainter *painter, const QPointF &d) const;
    void paintPie(QPainter *painter, double depth) const;

    Chart *m_view;
};

// The marks of bars, lines and areas: a short stem up from the point and the value (or share) in
// a framed box, above the series. The pie's marks are its slice labels.
class MarksItem : public QGraphicsItem {
public:
    explicit MarksItem(Chart *view);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    Chart *m_view;
};

} // namespace chart
