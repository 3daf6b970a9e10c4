/*
 * Hands out the installed file dialog service, or one built on QFileDialog's static functions
 * while none is installed. The choice is made at each call of fileDialogs(), so a reference kept
 * from an earlier call does not follow a later change.
 */
#include "platform/ui/filedialogservice.h"

#include <QFileDialog>

namespace ui {

namespace {

class QtFileDialogService : public FileDialogService {
public:
    QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &path, const QString &filter, QString *selectedFilter) override
    {
        // selectedFilter works both ways: a filter it already holds is preselected, and the user's
        // choice is written back; null is accepted.
        return QFileDialog::getSaveFileName(parent, caption, path, filter, selectedFilter);
    }
    QString existingFolder(QWidget *parent, const QString &caption, const QString &folder) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, folder);
    }
};

FileDialogService *&current()
{
    static FileDialogService *service = nullptr;
    return service;
}

} // namespace

FileDialogService &fileDialogs()
{
    static QtFileDialogService dialogs;
    return current() ? *current() : dialogs;
}

void setFileDialogService(FileDialogService *service)
{
    current() = service;
}

} // namespace ui
