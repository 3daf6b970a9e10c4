#pragma once

class QApplication;
class QKeyEvent;
class QWidget;

// A key pressed with Ctrl, Alt or the Windows key is a command, never text typed: it does not
// become the first character of a picker that a field opens on typing. Ctrl and Alt together are
// AltGr where the system reports it so, and type.
bool ParancsBillentyu(const QKeyEvent *event);

// The keys with Ctrl or Alt are the commands of ablak in each of its fields made by now: a key the
// window holds as a shortcut (or as a button's or a label's underlined letter) runs it, even where
// the field has a use of its own for the key (a text or date field copies on Ctrl+Ins and, on X11,
// moves to the end of the line on Ctrl+E). A key the window holds no shortcut for still reaches the
// field, which types nothing of it (ParancsBillentyukNemGepelnek).
void ParancsBillentyukElsobbsege(QWidget *ablak);

// In every window of the program, a key with Ctrl, Alt or the Windows key that no command took types
// nothing into a text, number, date or list field (Alt+Q adds no "q", nor chooses a list's item
// beginning so); the field's own keys with them (copy, paste, undo, moving by words) still work.
void ParancsBillentyukNemGepelnek(QApplication &app);
