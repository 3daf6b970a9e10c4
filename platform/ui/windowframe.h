#pragma once

#include <QMargins>

#include <optional>

class QGuiApplication;
class QPoint;
class QString;
class QWindow;

namespace ui {

// The frame the window manager will put round a window that is not on the screen yet, as it answers
// when asked (_NET_REQUEST_FRAME_EXTENTS): a window can then be placed by its frame before it is
// first drawn. None where the window system is not X11, where no window manager offers the answer,
// or where it does not come in time. A window manager that lists the request but leaves it
// unanswered is not asked again, with no wait, until that answer has come.
QMargins announcedFrameMargins(QWindow *window);

// The frame the window manager says it has put round the window (_NET_FRAME_EXTENTS); none before
// it has framed it, and where the window system is not X11.
QMargins declaredFrameMargins(QWindow *window);

// Whether a window manager runs that maximises a window by its state (_NET_WM_STATE_MAXIMIZED_*);
// false where none does, and where the window system is not X11.
bool maximisesWindows(QWindow *window);

// The name the window manager gives itself (_NET_WM_NAME on its _NET_SUPPORTING_WM_CHECK window);
// empty where none runs, and where the window system is not X11.
QString windowManagerName(QWindow *window);

// Asks the window manager to put the corner of the framed window's frame at the point, whatever the
// frame (_NET_MOVERESIZE_WINDOW); false where it offers no such request.
bool moveFrame(QWindow *window, const QPoint &corner);

// Whether a window manager manages the window's screen: a client takes the requests of the root
// window's children, as only a window manager does. True where the window system is not X11.
bool windowManagerRuns(QWindow *window);

// Whether the keyboard is another program's now, as the X server and the window manager hold it,
// whatever the program has still to hear of: the window the window manager names active
// (_NET_ACTIVE_WINDOW), or where none names it the window with the input focus, is another
// client's. None active, or the root, is no program's. Unknown where the window system is not X11.
std::optional<bool> keyboardElsewhere(QWindow *window);

// Once a window of the program left the screen over the window, hears, while the event loop runs on,
// where the window manager handed the keyboard on: the window it names active (_NET_ACTIVE_WINDOW)
// as it answers a request the program sends it right then (a configure request that changes
// nothing, which it answers with a notice of its own, ICCCM 4.1.5). Where that is another program's
// window, and the program is still active, asks it to make the window active (_NET_ACTIVE_WINDOW
// from an application, naming the window that left as the one active, with the time of the user's
// last action in it). Nothing is asked where it named none, the window that left, or a window of the
// program's (this one, or one it showed meanwhile); where a modal window other than this one shows;
// where it names another after its answer (the user went to another program or window); where it
// leaves the request unanswered for half a second; or where the window is hidden by then. The
// program hears of the change of the name, the answer and the X server's mark after the name was
// read as events, whenever its event loop comes to them. Qt (QWidget::activateWindow) does not ask
// the window manager while the window that has its focus is one over the window, as the window that
// left is until the program hears that it went. Nothing is asked where the window system is not X11
// or no window manager takes the request; a later call ends the wait of an earlier one.
void activateUnlessHandedTo(QWindow *window, QWindow *left);

// From now on a window that a modal window of the program blocks does not bring that modal window
// back when it hears late that it lost the keyboard. Qt answers such a loss by asking the window
// manager to make the modal window active; heard after work that held the event loop, the loss may
// be older than the user's move to another program, and the request would take the keyboard from
// it. Where the keyboard is another client's now (keyboardElsewhere), the loss is heard as the
// modal window's. Nothing changes where the window system is not X11.
void keepKeyboardElsewhereOnLateLoss(QGuiApplication &app);

} // namespace ui
