/*
 * Decides from the focus event's reason alone whether a line edit's whole text gets selected.
 */
#include "core/widgets/ertekkijeloles.h"

#include <QFocusEvent>
#include <QLineEdit>

void ErtekKijeloles(QLineEdit *mezo, const QFocusEvent *event)
{
    if (BeirasraKesz(event))
        mezo->selectAll();
}

bool BeirasraKesz(const QFocusEvent *event)
{
    return event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason;
}
