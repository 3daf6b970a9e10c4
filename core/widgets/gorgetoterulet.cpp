#include "core/widgets/gorgetoterulet.h"

#include <QEvent>
#include <QScrollBar>

GorgetoTerulet::GorgetoTerulet(QWidget *lap, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Typing goes nowhere in the area itself: Tab and Enter go from the last control before it to
    // the page's first field, which the key's move brings into view (see EnterLepesFokuszJelzese).
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(lap);
}

QSize GorgetoTerulet::sizeHint() const
{
    const int keret = 2 * frameWidth();
    return widget()->sizeHint() + QSize(keret + verticalScrollBar()->sizeHint().width(), keret);
}

QSize GorgetoTerulet::minimumSizeHint() const
{
    const int keret = 2 * frameWidth();
    return {widget()->minimumSizeHint().width() + keret + verticalScrollBar()->sizeHint().width(),
            QScrollArea::minimumSizeHint().height()};
}

bool GorgetoTerulet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
