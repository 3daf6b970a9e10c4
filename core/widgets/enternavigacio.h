#pragma once

class QAbstractButton;
class QApplication;

// A button that clears or overwrites what the user entered: Enter navigation never lands on it.
// While the user moves with Enter it stands out of the focus chain, and a click on it leaves the
// focus in the field; otherwise it is a Tab stop like any button of its kind. The setting counts
// as it stands when the button is shown.
void EnterNavigacionKivul(QAbstractButton *gomb);

// The "X" beside a chosen value, which clears the choice ("Kiválasztás törlése"); out of Enter
// navigation.
void TorloGomb(QAbstractButton *gomb);

// Enter navigation moves the focus along the chain Tab walks: the control it reaches shows its
// focus as one reached by Tab does (a list box draws its focus frame only after a move by key).
void EnterLepesFokuszJelzese(QApplication &app);
