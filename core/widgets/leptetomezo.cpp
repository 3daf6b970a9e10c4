/*
 * Steps the number on the arrow keys; other keys go to the base field.
 */
#include "core/widgets/leptetomezo.h"

#include <QKeyEvent>

LeptetoMezo::LeptetoMezo(int maxLength, int minimum, int maximum, QWidget *parent)
    : SzamjegyMezo(maxLength, parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
}

void LeptetoMezo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const int lepes = event->key() == Qt::Key_Up ? 1 : -1;
        // An empty text steps from 0; with bounds 1 and 12, Up from 40 gives 12.
        setErtek(qBound(m_minimum, ertek() + lepes, m_maximum));
        return;
    }
    SzamjegyMezo::keyPressEvent(event);
}
