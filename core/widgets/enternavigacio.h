#pragma once

#include <QList>

class QApplication;
class QWidget;

// Controls that Enter navigation passes by (memos, buttons among the fields, the "X" that clears a
// choice): while the user navigates with Enter they take the focus by the mouse only, otherwise they
// are Tab stops. The setting counts as it stands now.
void EnterNavigacionKivul(const QList<QWidget *> &vezerlok);

// Enter navigation moves the focus along the chain Tab walks: the control it reaches shows its
// focus as one reached by Tab does (a list box draws its focus frame only after a move by key).
void EnterLepesFokuszJelzese(QApplication &app);
