#include "platform/ui/messageservice.h"

#include <QApplication>

namespace ui {

namespace {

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
                                    QMessageBox::StandardButton defaultButton) override
    {
        QMessageBox box(QMessageBox::Question, caption, text, buttons, QApplication::activeWindow());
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
