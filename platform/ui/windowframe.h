#pragma once

#include <QMargins>

class QWindow;

namespace ui {

// The frame the window manager will put round a window that is not on the screen yet, as it answers
// when asked (_NET_REQUEST_FRAME_EXTENTS): a window can then be placed by its frame before it is
// first drawn. None where the window system is not X11, where no window manager offers the answer,
// or where it does not come in time.
QMargins announcedFrameMargins(QWindow *window);

} // namespace ui
