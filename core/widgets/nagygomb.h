#pragma once

#include <QPushButton>

// A square button with its picture above its caption (the main window's button panel); the
// caption's "&" letter is its Alt shortcut, as on any button.
class NagyGomb : public QPushButton {
    Q_OBJECT
public:
    explicit NagyGomb(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
