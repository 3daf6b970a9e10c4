#include "core/widgets/parancsbillentyu.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// A field takes a shortcut's key from its window by accepting the key's ShortcutOverride. Left
// unaccepted, the key runs the window's shortcut, or, where there is none, comes to the field as
// a key press.
class ParancsElsobbseg : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !ParancsBillentyu(static_cast<QKeyEvent *>(event)))
            return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }
};

} // namespace

bool ParancsBillentyu(const QKeyEvent *event)
{
    return event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
}

void ParancsBillentyukElsobbsege(QWidget *ablak)
{
    auto *figyelo = new ParancsElsobbseg(ablak);
    for (QWidget *w : ablak->findChildren<QWidget *>())
        if (w->window() == ablak)
            w->installEventFilter(figyelo);
}
