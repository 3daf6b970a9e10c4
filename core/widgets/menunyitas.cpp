#include "core/widgets/menunyitas.h"

#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

void MenuNyitas(QMenu *menu)
{
    menu->popup(QCursor::pos());
    const QList<QAction *> elemek = menu->actions();
    const auto elso = std::find_if(elemek.begin(), elemek.end(),
                                   [](const QAction *a) { return a->isVisible() && a->isEnabled() && !a->isSeparator(); });
    if (elso != elemek.end())
        menu->setActiveAction(*elso);
}

void GombMenu(QPushButton *gomb, QMenu *menu)
{
    QObject::connect(gomb, &QPushButton::clicked, menu, [menu] { MenuNyitas(menu); });
}
