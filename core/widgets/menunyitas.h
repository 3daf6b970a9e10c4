#pragma once

class QMenu;
class QPushButton;

// A button's menu pops up where the mouse is, as the system opens a menu, with its first item that
// can be chosen active, as a menu bar's menu that its key opened: its first key answers as in any
// menu (Enter chooses that item, Down goes to the next) wherever the pointer stands. Without an
// active item Enter would only make the first item active, and Down too. A caption item is shown
// disabled, so that it is passed over here and by the arrow keys. A first item with a submenu
// opens it only when the user asks (Right, Enter), so that Down goes on in the menu itself.
void MenuNyitas(QMenu *menu);

// A button that pops up its menu so, by a click, its key or Space.
void GombMenu(QPushButton *gomb, QMenu *menu);
