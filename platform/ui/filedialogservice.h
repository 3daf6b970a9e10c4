#pragma once

#include <QString>

class QWidget;

// Open and save file dialogs behind a replaceable service; an empty result means cancelled. A save
// dialog tells the filter the user chose through selectedFilter when it is given.
namespace ui {

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &path, const QString &filter,
                                 QString *selectedFilter = nullptr) = 0;
    virtual QString existingFolder(QWidget *parent, const QString &caption, const QString &folder) = 0;
};

FileDialogService &fileDialogs();
// Installs a service; nullptr puts back the one that shows real dialogs.
void setFileDialogService(FileDialogService *service);

} // namespace ui
