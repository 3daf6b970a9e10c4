/*
 * Ties the minimum width to the current size hint, leaving the minimum height to QComboBox.
 */
#include "core/widgets/elemcombo.h"

ElemCombo::ElemCombo(QWidget *parent)
    : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QSize ElemCombo::minimumSizeHint() const
{
    return QSize(sizeHint().width(), QComboBox::minimumSizeHint().height());
}
