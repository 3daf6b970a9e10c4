#pragma once

class QKeyEvent;
class QWidget;

// A key pressed with Ctrl or Alt is a command, never text typed: it does not become the first
// character of a picker that a field opens on typing.
bool ParancsBillentyu(const QKeyEvent *event);

// The keys with Ctrl or Alt are the commands of ablak in each of its fields made by now: a key the
// window holds as a shortcut (or as a button's or a label's underlined letter) runs it, even where
// the field has a use of its own for the key (a text or date field copies on Ctrl+Ins and, on X11,
// moves to the end of the line on Ctrl+E). A key the window holds no shortcut for still reaches the
// field.
void ParancsBillentyukElsobbsege(QWidget *ablak);
