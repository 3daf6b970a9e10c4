/*
 * Paints a push button in two passes: the style draws the frame from an option emptied of text and
 * icon, then the icon and the caption are drawn over it, one below the other.
 */
#include "core/widgets/nagygomb.h"

#include <QStyleOptionButton>
#include <QStylePainter>

NagyGomb::NagyGomb(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

void NagyGomb::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString text = option.text;
    const QIcon icon = option.icon;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect area = rect().adjusted(2, 4, -2, -4);
    const QSize iconSize = option.iconSize;
    // Centred across: in a button 100 wide, a 48 wide icon starts at 2 + (96 - 48) / 2 = 26.
    const QRect iconRect(area.left() + (area.width() - iconSize.width()) / 2, area.top(), iconSize.width(), iconSize.height());
    icon.paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QRect textRect(area.left(), iconRect.bottom() + 2, area.width(), area.bottom() - iconRect.bottom() - 2);
    painter.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, palette(), isEnabled(), text, QPalette::ButtonText);
}
