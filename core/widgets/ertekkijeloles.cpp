#include "core/widgets/ertekkijeloles.h"

#include <QFocusEvent>
#include <QLineEdit>

void ErtekKijeloles(QLineEdit *mezo, const QFocusEvent *event)
{
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        mezo->selectAll();
}
