#include "platform/ui/messageservice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace ui {

namespace {

// A question box that answers Esc and its close button with the escape answer named, whether one of
// its buttons shows it or not, in place of the button the box would pick itself.
class Question : public QMessageBox {
public:
    Question(const QString &caption, const QString &text, StandardButtons buttons, StandardButton escape)
        : QMessageBox(QMessageBox::Question, caption, text, buttons, QApplication::activeWindow())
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
        QMessageBox box(boxIcon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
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
