#pragma once

#include <QMessageBox>
#include <QString>

// Every message box and question of the program goes through one replaceable service, so that
// tests can record what was said and answer the questions. details, when not empty, is shown in the
// box's scrollable details: the whole of a list too long for the text itself.
namespace ui {

enum class MessageIcon { Warning, Information, Critical };

class MessageService {
public:
    virtual ~MessageService() = default;
    // An OK box.
    virtual void show(MessageIcon icon, const QString &caption, const QString &text, const QString &details) = 0;
    // A question; returns the button pressed. Escape and the window's close button give escapeButton,
    // which need not be one of buttons: one not shown tells the caller that the question was left
    // unanswered.
    virtual QMessageBox::StandardButton ask(const QString &caption, const QString &text, const QString &details,
                                            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                            QMessageBox::StandardButton escapeButton) = 0;
};

MessageService &messages();
// Installs a service; nullptr puts back the one that shows real message boxes.
void setMessageService(MessageService *service);

} // namespace ui
