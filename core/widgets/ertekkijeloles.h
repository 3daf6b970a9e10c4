#pragma once

class QFocusEvent;
class QLineEdit;

// A number field selects its whole value when the focus comes to it other than by the mouse: the
// program's setFocus (which often arrives only as its window becomes active), the window's
// activation, Tab, Backtab and a shortcut. The first key typed then replaces the value. A click
// places the cursor, and a closed popup (the field's own context menu) leaves the selection as it
// was. Called by the field's focusInEvent after the line edit's own.
void ErtekKijeloles(QLineEdit *mezo, const QFocusEvent *event);
// Whether the focus came other than by the mouse or a closed popup: the field is then to be typed
// over.
bool BeirasraKesz(const QFocusEvent *event);
