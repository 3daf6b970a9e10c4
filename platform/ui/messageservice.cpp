#include "platform/ui/messageservice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>

namespace ui {

namespace {

// The width a window manager's title bar needs to show the title whole. They write the title in
// bold (openbox's default is bold sans 8 points): the application's title-bar font in bold stands
// for theirs. Beside the title the bar holds four buttons (openbox's default layout: the window's
// icon, minimise, maximise and close; Xfwm4's and KWin's hold as many), each about as wide as the
// bar is high, twice the font's height, and its padding takes one height more. Qt's own allowance
// (the plain font and 50 pixels) is too small: openbox wrote a short warning's title as "Fi… s".
int titleBarWidth(const QString &title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 9 * metrics.height();
}

// A message box at least as wide as its title bar needs, within the screen. QMessageBox fixes its
// size as it shows and at every layout request (the details shown or hidden); the box widens after,
// from the width fixed for its text. Its width() may still be one the window manager reported
// late: openbox at times confirms the size the native window was made at (Qt's 100 by 30 for a
// window over another) after the box has taken its own, and QMessageBox, fixing the size it fixed
// before, leaves that width in place until the next report.
class Box : public QMessageBox {
public:
    Box(Icon icon, const QString &caption, const QString &text, StandardButtons buttons)
        : QMessageBox(icon, caption, text, buttons, QApplication::activeWindow())
    {
    }

protected:
    bool event(QEvent *event) override
    {
        const bool result = QMessageBox::event(event);
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            widenForTitle();
        return result;
    }

private:
    void widenForTitle()
    {
        const int wanted = qMin(titleBarWidth(windowTitle()), screen()->availableGeometry().width());
        if (!isVisible() || minimumWidth() >= wanted)
            return;
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted) : layout()->totalMinimumSize().height();
        setFixedSize(wanted, height);
    }
};

// A question box that answers Esc and its close button with the escape answer named, whether one of
// its buttons shows it or not, in place of the button the box would pick itself.
class Question : public Box {
public:
    Question(const QString &caption, const QString &text, StandardButtons buttons, StandardButton escape)
        : Box(QMessageBox::Question, caption, text, buttons)
        , m_escape(escape)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            done(m_escape);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        done(m_escape);
        event->accept();
    }

private:
    StandardButton m_escape;
};

int execWithDetails(QMessageBox &box, const QString &details)
{
    if (!details.isEmpty())
        box.setDetailedText(details);
    return box.exec();
}

class BoxMessageService : public MessageService {
public:
    void show(MessageIcon icon, const QString &caption, const QString &text, const QString &details) override
    {
        const QMessageBox::Icon boxIcon = icon == MessageIcon::Warning ? QMessageBox::Warning
                                        : icon == MessageIcon::Critical ? QMessageBox::Critical
                                                                        : QMessageBox::Information;
        Box box(boxIcon, caption, text, QMessageBox::Ok);
        execWithDetails(box, details);
    }

    QMessageBox::StandardButton ask(const QString &caption, const QString &text, const QString &details, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton escapeButton) override
    {
        Question box(caption, text, buttons, escapeButton);
        box.setDefaultButton(defaultButton);
        return static_cast<QMessageBox::StandardButton>(execWithDetails(box, details));
    }
};

BoxMessageService &boxes()
{
    static BoxMessageService service;
    return service;
}

MessageService *&current()
{
    static MessageService *service = nullptr;
    return service;
}

} // namespace

MessageService &messages()
{
    return current() ? *current() : boxes();
}

void setMessageService(MessageService *service)
{
    current() = service;
}

} // namespace ui
