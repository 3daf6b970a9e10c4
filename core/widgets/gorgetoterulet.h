#pragma once

#include <QScrollArea>

// A page that a window lays out at its whole size while the screen has room for it, and that
// scrolls, rather than squeezing its fields, on a screen too short or narrow for it.
class GorgetoTerulet : public QScrollArea {
    Q_OBJECT
public:
    // The page is owned by the area and follows its width.
    GorgetoTerulet(QWidget *lap, QWidget *parent);

    // The page's own size, with room for the bar that scrolls it up and down: Qt's scroll area caps
    // its hint at a few dozen lines. Never narrower than the page: it scrolls only up and down.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // A page whose content changed asks the window for its new size.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
