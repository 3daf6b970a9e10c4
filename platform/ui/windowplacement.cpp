#include "platform/ui/windowplacement.h"

#include "platform/ui/windowframe.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

// The frames seen round windows, of a window not maximised and of a maximised one.
QMargins g_seenFrames[2];

// Where moveFrameTo put the content of a window with a native window.
constexpr char ContentPlace[] = "ui.contentPlace";
// The area centreOver centred the window over, while no other placing followed.
constexpr char CentredArea[] = "ui.centredArea";
// A dialog centred over its parent as it shows, unless its opener places it.
constexpr char OverParent[] = "ui.overParent";
// The frame a window was placed by as it was mapped, until it is framed.
constexpr char PlacedBy[] = "ui.placedBy";
// Where the frame's corner was meant to stand as the window was mapped.
constexpr char MeantCorner[] = "ui.meantCorner";
// The frame announced for the window, asked once.
constexpr char Announced[] = "ui.announcedFrame";
// The size a window had before sizeAsMaximised gave it the maximised one, until it is framed.
constexpr char NormalSize[] = "ui.normalSize";

int half(int value)
{
    return qRound(value / 2.0);
}

bool maximised(const QWidget *w)
{
    return w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The frame round the window: as the window manager says it has put it, else as Qt knows it now;
// none before the window is framed, nor while a frame still being built leaves the window partly
// outside it.
QMargins ownFrame(const QWidget *w)
{
    QWindow *window = w->testAttribute(Qt::WA_WState_Created) ? w->windowHandle() : nullptr;
    const QMargins declared = window && window->isVisible() ? declaredFrameMargins(window) : QMargins();
    if (!declared.isNull())
        return declared;
    const QMargins frame = window ? window->frameMargins() : QMargins();
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 ? frame : QMargins();
}

// The frame the window manager put round the last window framed, maximised or not as asked; before
// any, the frame Qt knows round another window shown.
QMargins otherWindowsFrame(const QWidget *w, bool full)
{
    if (!g_seenFrames[full].isNull())
        return g_seenFrames[full];
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == w || !other->isVisible() || maximised(other) != full)
            continue;
        if (const QMargins frame = ownFrame(other); !frame.isNull())
            return frame;
    }
    return QMargins();
}

// The frame the window manager announces for the window, asked once per window; none before the
// window has its native window.
QMargins announcedFrame(const QWidget *w)
{
    if (!w->testAttribute(Qt::WA_WState_Created))
        return QMargins();
    QVariant announced = w->property(Announced);
    if (!announced.isValid()) {
        announced = QVariant::fromValue(announcedFrameMargins(w->windowHandle()));
        const_cast<QWidget *>(w)->setProperty(Announced, announced);
    }
    return announced.value<QMargins>();
}

// The corner of a frame of the size centred over the area.
QPoint centredCorner(const QSize &size, const QRect &area)
{
    return QPoint(area.left() + half(area.width()) - half(size.width()), area.top() + half(area.height()) - half(size.height()));
}

// The corner moved as little as keeps a frame of the size whole on the area.
QPoint inside(const QPoint &corner, const QSize &size, const QRect &area)
{
    return QPoint(qMax(area.left(), qMin(corner.x(), area.left() + area.width() - size.width())),
                  qMax(area.top(), qMin(corner.y(), area.top() + area.height() - size.height())));
}

// Puts the frame's corner at the point. A window without its native window is placed by its frame's
// corner. Once it has one, move() places the content by the frame Qt knows for the widget, which is
// none until the window has moved after its framing: its content is placed here, inside the frame
// it has or will get.
void placeFrame(QWidget *w, const QPoint &corner)
{
    w->setProperty(CentredArea, QVariant());
    if (!w->testAttribute(Qt::WA_WState_Created)) {
        w->setProperty(ContentPlace, QVariant());
        w->move(corner);
        return;
    }
    const QMargins frame = frameMargins(w);
    const QPoint content = corner + QPoint(frame.left(), frame.top());
    w->setProperty(ContentPlace, content);
    w->move(content - (w->geometry().topLeft() - QPoint(w->x(), w->y())));
}

// Centres the frame over the area at the size the window stays at: fitted to the screen, or grown
// back to its content.
void placeCentred(QWidget *w, const QRect &area)
{
    keepWhole(w);
    placeFrame(w, centredCorner(frameGeometry(w).size(), area));
    keepWhole(w);
    w->setProperty(CentredArea, area);
}

// Where Qt centres a dialog: over its parent's window, without a shown one over the free area under
// the pointer. A maximised parent fills the free area of its screen, also while the window manager
// is still maximising it.
QRect parentArea(const QWidget *w)
{
    const QWidget *parent = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!parent || !parent->isVisible())
        return freeArea(w, QCursor::pos());
    const QRect frame = frameGeometry(parent);
    return parent->isMaximized() && !parent->isFullScreen() ? freeArea(parent, frame.center()) : frame;
}

// Makes the window's minimum final: every layout in it is asked its size anew, also a nested one
// whose content took its size as it was shown. Laid out at the window's size, content whose size
// hint follows its width (a row that wraps, a grid with its scroll bars) asks for another pass: the
// passes it sets off run here, so that no minimum reaches the window manager after the map.
void finalMinimum(QWidget *w)
{
    if (QLayout *layout = w->layout()) {
        layout->invalidate();
        layout->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// As the widget shows itself, before its own show event: a dialog or a window without a parent that
// its opener has not placed is centred as Qt would centre it, but here, before Qt does, so that Qt
// leaves it where it stays whole; a window without a parent (the main window) over the free area
// rather than where the window manager would put it.
void showing(QWidget *w)
{
    w->setProperty(OverParent, QVariant());
    if ((qobject_cast<QDialog *>(w) || !w->parentWidget()) && !w->testAttribute(Qt::WA_Moved) && !maximised(w)) {
        placeCentred(w, parentArea(w));
        w->setProperty(OverParent, true);
    } else {
        keepWhole(w);
    }
}

// Openbox and Xfwm4 maximise a window mapped maximised before they show it, and restore it to the
// place and size it was mapped at: such a window is mapped at its normal size (the one it had before
// it was sized as maximised, as large as its minimum, whole on the free area), centred over the
// window or area a dialog is centred over. Elsewhere it keeps the maximised size: KWin shows a
// window at the size it was mapped at before it maximises it, and keeps a size of its own to
// restore it to; where no window manager maximises it, the window stands as maximised.
void restoredSize(QWidget *w)
{
    static const QStringList restoreToMapped = {QStringLiteral("Openbox"), QStringLiteral("Xfwm4")};
    const QVariant normal = w->property(NormalSize);
    QWindow *window = w->windowHandle();
    if (!normal.isValid() || !restoreToMapped.contains(windowManagerName(window)))
        return;
    const QRect area = freeArea(w, frameGeometry(w).center());
    const QMargins frame = frameMargins(w);
    const QSize size = normal.toSize().expandedTo(w->minimumSize()).boundedTo(area.size().shrunkBy(frame));
    const QSize withFrame = size.grownBy(frame);
    const QPoint corner = inside(centredCorner(withFrame, parentArea(w)), withFrame, area);
    window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size));
}

// As its native window is about to be mapped, after the window's own show event has given it its
// state, size and minimum: the minimum is made final and the window placed at the size it shows at,
// by the frame it will get: centred again over the window or area it was centred over, unless its
// opener has placed it since.
void mapping(QWidget *w)
{
    finalMinimum(w);
    const bool overParent = w->property(OverParent).toBool();
    const QVariant area = overParent ? QVariant(parentArea(w)) : w->property(CentredArea);
    if (maximised(w)) {
        sizeAsMaximised(w);
        restoredSize(w);
    } else if (area.isValid())
        placeCentred(w, area.toRect());
    else
        keepWhole(w);
    w->setProperty(OverParent, overParent);
    w->setProperty(PlacedBy, QVariant::fromValue(frameMargins(w)));
    w->setProperty(MeantCorner, frameGeometry(w).topLeft());
}

// As the window is first drawn, framed: the frame it has is seen for the next windows. A window
// placed by a frame other than the one it got (the first of a run, where the window manager does
// not announce frames) is moved once where it was meant to stand, unless it is maximised.
void framed(QWidget *w)
{
    const QMargins placedBy = w->property(PlacedBy).value<QMargins>();
    const QPoint meantCorner = w->property(MeantCorner).toPoint();
    const QVariant over = w->property(OverParent).toBool() ? QVariant(parentArea(w)) : w->property(CentredArea);
    // What the window was placed by holds for this showing alone: shown again, it stands where it
    // was left.
    for (const char *mark : {PlacedBy, MeantCorner, CentredArea, OverParent, NormalSize})
        w->setProperty(mark, QVariant());
    const QMargins frame = declaredFrameMargins(w->windowHandle());
    if (frame.isNull())
        return;
    g_seenFrames[maximised(w)] = frame;
    if (maximised(w) || frame == placedBy)
        return;
    const QPoint content = w->windowHandle()->position();
    const QRect now(content - QPoint(frame.left(), frame.top()), w->windowHandle()->size().grownBy(frame));
    const QRect area = freeArea(w, now.center());
    if (now.width() > area.width() || now.height() > area.height()) {
        // Placed by a frame announced smaller than the one it got (openbox leaves a resizable
        // window's handle out of its answer): the window is made to fit, once.
        keepWhole(w);
        return;
    }
    const QPoint meant = over.isValid() ? centredCorner(now.size(), over.toRect()) : meantCorner;
    const QPoint corner = inside(meant, now.size(), area);
    if (corner != now.topLeft() && !moveFrame(w->windowHandle(), corner))
        w->windowHandle()->setPosition(content + corner - now.topLeft());
}

// The widget whose window a native window is; none for another object.
QWidget *windowOf(QObject *watched)
{
    const auto *window = static_cast<QWindow *>(watched);
    return window->handle() ? QWidget::find(window->winId()) : nullptr;
}

bool placedHere(const QWidget *w)
{
    return w && w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
}

class Placer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // A window shown again by the window manager (restored from its icon) stays as it stands.
        if (event->spontaneous() && type == QEvent::Show)
            return false;
        if (type == QEvent::Show && watched->isWidgetType()) {
            if (auto *w = static_cast<QWidget *>(watched); placedHere(w))
                showing(w);
        } else if ((type == QEvent::Show || type == QEvent::Expose) && watched->isWindowType()) {
            QWidget *w = windowOf(watched);
            if (!placedHere(w))
                return false;
            if (type == QEvent::Show)
                mapping(w);
            else if (static_cast<QWindow *>(watched)->isExposed() && w->property(PlacedBy).isValid())
                framed(w);
        }
        return false;
    }
};

// The frame of frameMargins, from the window's own (none before it is framed) asked already. Before
// the window is framed, the frame of other windows; before any other window is framed, the window
// manager's announcement; where only maximised windows were framed and it announces nothing,
// theirs: it lacks the borders, but a window placed or sized by it leaves room for its title bar.
QMargins frameAround(const QWidget *window, const QMargins &own)
{
    if (!own.isNull() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    const QMargins other = otherWindowsFrame(window, false);
    if (!other.isNull())
        return other;
    const QMargins announced = announcedFrame(window);
    return announced.isNull() ? otherWindowsFrame(window, true) : announced;
}

} // namespace

QRect freeArea(const QWidget *window, const QPoint &point)
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameMargins(const QWidget *window)
{
    return frameAround(window, ownFrame(window));
}

// The content of a framed window stands where Qt has it, and so does that of a window placed by its
// content here. Otherwise pos() is the frame's corner: where move() put it before the window had its
// native window (which Qt keeps apart from x() until it knows the frame), or where the window
// manager will place the window.
QRect frameGeometry(const QWidget *window)
{
    const QMargins own = ownFrame(window);
    const QMargins frame = frameAround(window, own);
    const QVariant content = window->property(ContentPlace);
    const bool byContent = window->testAttribute(Qt::WA_WState_Created) && window->pos() == QPoint(window->x(), window->y())
                           && (!own.isNull() || (content.isValid() && content.toPoint() == window->geometry().topLeft()));
    const QPoint corner = byContent ? window->geometry().topLeft() - QPoint(frame.left(), frame.top()) : window->pos();
    return QRect(corner, window->size().grownBy(frame));
}

bool onScreen(const QWidget *window)
{
    const QWindow *native = window->testAttribute(Qt::WA_WState_Created) ? window->windowHandle() : nullptr;
    return native && native->isVisible();
}

void moveFrameTo(QWidget *window, const QPoint &corner)
{
    window->setProperty(OverParent, QVariant());
    placeFrame(window, corner);
}

void centreOver(QWidget *window, const QRect &area)
{
    window->setProperty(OverParent, QVariant());
    placeCentred(window, area);
}

void keepWhole(QWidget *window)
{
    if (maximised(window))
        return;
    const QRect area = freeArea(window, frameGeometry(window).center());
    if (area.isEmpty())
        return;
    const QSize fits = area.size().shrunkBy(frameMargins(window));
    QLayout *layout = window->layout();
    if (window->width() > fits.width() || window->height() > fits.height()) {
        // The content's own minimum may not keep the window larger than the screen.
        if (layout)
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        window->setMinimumSize(window->minimumSize().boundedTo(fits));
        window->resize(window->size().boundedTo(fits));
    } else if (layout && layout->sizeConstraint() == QLayout::SetNoConstraint) {
        const QSize content = layout->minimumSize().boundedTo(fits);
        window->setMinimumSize(window->minimumSize().expandedTo(content));
        window->resize(window->size().expandedTo(content));
    }
    const QRect frame = frameGeometry(window);
    const QPoint corner = inside(frame.topLeft(), frame.size(), area);
    if (corner != frame.topLeft())
        placeFrame(window, corner);
}

void sizeAsMaximised(QWidget *window)
{
    const QRect area = freeArea(window, frameGeometry(window).center());
    QMargins frame = otherWindowsFrame(window, true);
    if (frame.isNull())
        frame = frameMargins(window);
    const QSize size = area.size().shrunkBy(frame).expandedTo(window->minimumSize());
    if (area.isEmpty())
        return;
    // Sizing or moving a window drops its maximised state.
    const Qt::WindowStates state = window->windowState();
    if (!window->property(NormalSize).isValid())
        window->setProperty(NormalSize, window->size());
    window->resize(size);
    // Where no window manager maximises it, the window stands whole where it would stand maximised;
    // elsewhere it keeps its place, where a window manager may restore it.
    if (!maximisesWindows(window->windowHandle()))
        placeFrame(window, area.topLeft());
    window->setWindowState(state);
}

bool fitsFreeArea(const QWidget *window, const QSize &size)
{
    const QRect area = freeArea(window, frameGeometry(window).center());
    const QSize fits = area.size().shrunkBy(frameMargins(window));
    // A window as large as the free area leaves no room for a title bar, though its frame may not
    // be known yet.
    return area.isEmpty()
           || (size.width() <= fits.width() && size.height() <= fits.height() && size.width() < area.width() && size.height() < area.height());
}

void placeWindowsAsShown(QApplication &app)
{
    app.installEventFilter(new Placer(&app));
}

void forgetSeenFrames()
{
    g_seenFrames[0] = g_seenFrames[1] = QMargins();
}

} // namespace ui
