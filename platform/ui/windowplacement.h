#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QApplication;
class QWidget;

// Where a top-level window stands. A window is placed once, before it is mapped: its state, size
// and position are decided then, by the frame it will get, and nothing changes its size or state
// after the window manager has it. Only a window placed by a frame guessed wrong (the first of a
// run, under a window manager that does not tell a frame before it frames the window, or tells it
// without a resizable window's handle) is placed again once, as it is framed: moved where it was
// meant to stand, or made to fit where the frame it got leaves it too large. A maximised window
// never is.
namespace ui {

// The free area (without panels and task bars) of the screen that holds the point, else of the
// window's own screen.
QRect freeArea(const QWidget *window, const QPoint &point);

// The frame the window has, or will get: before it is framed, the frame other windows have or had,
// else the one the window manager announces, else a maximised window's.
QMargins frameMargins(const QWidget *window);

// Where the window stands, or will stand, with its frame.
QRect frameGeometry(const QWidget *window);

// Whether the window is on the screen: the window manager has it, and it is no longer placed.
bool onScreen(const QWidget *window);

// Puts the corner of the window's frame at the point, where the window stays as it shows.
void moveFrameTo(QWidget *window, const QPoint &corner);

// Centres the window's frame over the area; as it shows, it is centred there again at the size it
// shows at.
void centreOver(QWidget *window, const QRect &area);

// Keeps a window not maximised whole on the free area: one larger than it gets its size (its layout
// no longer holds it larger), one fitted so grows back to its content as far as the area holds it;
// then it is moved inside.
void keepWhole(QWidget *window);

// Gives a maximised window not yet shown the size the window manager will give it: the free area
// within the frame of a maximised window. Its layout is then laid out at that size as it shows, and
// it is first drawn so. Where no window manager maximises windows, it is put at the free area's
// corner too, so that it stands whole as large as it. The size it had before is the one it is
// restored to where the window manager takes that from the window as it maps it.
void sizeAsMaximised(QWidget *window);

// Whether a window of the size (without its frame) fits the free area with its frame.
bool fitsFreeArea(const QWidget *window, const QSize &size);

// From now on every window is placed as it shows: its layout's minimum made final; a dialog or a
// window without a parent that its opener has not placed centred over its parent's window (or the
// free area), at the size it shows at; every other kept whole on the screen.
void placeWindowsAsShown(QApplication &app);

// Forgets the frames seen round windows, as at a start.
void forgetSeenFrames();

} // namespace ui
