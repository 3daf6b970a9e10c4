#pragma once

#include <QList>

class QApplication;
class QKeyEvent;
class QPlainTextEdit;
class QWidget;

// Enter navigation of a window, for its keyPressEvent: while the user navigates with Enter, an Enter
// (or the keypad's) that reached the window unanswered moves the focus on along the chain Tab walks,
// past the page tabs of a window with pages (which the Alt keys of their captions and Ctrl+Tab
// reach), and the control it leaves keeps its value; true then. Every field but a multi-line box
// leaves Enter to its window: a list, a check box, a number or date field, a single-line edit.
// False otherwise, for the window's own handling (Enter presses the default button). A control that
// answers Enter itself (a line grid that opens the line, a name that opens its picker) keeps doing so.
bool EnterLepes(QWidget *ablak, QKeyEvent *event);

// A multi-line box among a window's fields (a partner's address block): Tab moves on from it, and
// while the user navigates with Enter the box leaves Enter to its window as the other fields do;
// Shift+Enter makes a new line, as Enter does otherwise. The box's own limits (a KorlatosMemo's
// length) hold for that line too.
void NavigaltSzovegdoboz(QPlainTextEdit *doboz);

// Controls that Enter navigation passes by (memos, buttons among the fields, the "X" that clears a
// choice): while the user navigates with Enter they take the focus by the mouse only, otherwise they
// are Tab stops. The setting counts as it stands now.
void EnterNavigacionKivul(const QList<QWidget *> &vezerlok);

// A button among a window's fields or beside its OK (one that fills, clears, picks or browses, or
// opens help): Enter navigation passes it by as EnterNavigacionKivul does, with the setting as it
// stands each time the button shows. Typing on such a stop would go nowhere and a space press it.
void MezokKoztiGomb(QWidget *gomb);

// Enter navigation moves the focus along the chain Tab walks: the control it reaches shows its
// focus as one reached by Tab does (a list box draws its focus frame only after a move by key), and
// comes into view on a page that scrolls, as does a control that Tab, a label's Alt key or the
// program moved the focus to.
void EnterLepesFokuszJelzese(QApplication &app);
