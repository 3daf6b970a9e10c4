#include "core/widgets/enternavigacio.h"

#include "core/futasiallapot.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

// Qt marks a window for focus frames only when the Tab key itself moved the focus.
class BillentyusLepes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const Qt::FocusReason ok = static_cast<QFocusEvent *>(event)->reason();
            if (ok == Qt::TabFocusReason || ok == Qt::BacktabFocusReason)
                static_cast<QWidget *>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }
};

} // namespace

void EnterNavigacionKivul(const QList<QWidget *> &vezerlok)
{
    for (QWidget *w : vezerlok)
        w->setFocusPolicy(Futas.EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus);
}

void EnterLepesFokuszJelzese(QApplication &app)
{
    app.installEventFilter(new BillentyusLepes(&app));
}
