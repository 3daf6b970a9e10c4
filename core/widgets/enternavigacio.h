#pragma once

class QApplication;

// Enter navigation moves the focus along the chain Tab walks: the control it reaches shows its
// focus as one reached by Tab does (a list box draws its focus frame only after a move by key).
void EnterLepesFokuszJelzese(QApplication &app);
