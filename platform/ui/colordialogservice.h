#pragma once

#include <QColor>

class QWidget;

// The colour dialog behind a replaceable service; an invalid colour means cancelled.
namespace ui {

class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    // The full dialog, any colour, preset with initial.
    virtual QColor color(QWidget *parent, const QColor &initial) = 0;
};

ColorDialogService &colorDialogs();
// Installs a service; nullptr puts back the one that shows the real dialog.
void setColorDialogService(ColorDialogService *service);

} // namespace ui
