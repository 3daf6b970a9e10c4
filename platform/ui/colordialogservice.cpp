/*
 * Hands out the installed colour dialog service, or one built on QColorDialog while none is
 * installed.
 */
#include "platform/ui/colordialogservice.h"

#include <QColorDialog>

namespace ui {

namespace {

class QtColorDialogService : public ColorDialogService {
public:
    QColor color(QWidget *parent, const QColor &initial) override
    {
        return QColorDialog::getColor(initial, parent);
    }
};

ColorDialogService *&current()
{
    static ColorDialogService *service = nullptr;
    return service;
}

} // namespace

ColorDialogService &colorDialogs()
{
    static QtColorDialogService dialogs;
    return current() ? *current() : dialogs;
}

void setColorDialogService(ColorDialogService *service)
{
    // Only the pointer is kept and nothing here deletes it, so the service must outlive its
    // installation.
    current() = service;
}

} // namespace ui
