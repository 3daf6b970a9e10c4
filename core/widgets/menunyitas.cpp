#include "core/widgets/menunyitas.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

void MenuNyitas(QMenu *menu)
{
    menu->popup(QCursor::pos());
    // The first item is made active as the Down key makes it: setActiveAction would also open the
    // submenu of an item that has one, and that submenu would take the arrow keys and Enter.
    QKeyEvent le(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &le);
}

void GombMenu(QPushButton *gomb, QMenu *menu)
{
    QObject::connect(gomb, &QPushButton::clicked, menu, [menu] { MenuNyitas(menu); });
}
