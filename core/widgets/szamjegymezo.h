#pragma once

#include <QLineEdit>

// An edit that takes the digits 0-9 and Backspace from the keyboard and nothing else: no other
// typed character, no paste, cut or copy (neither by key, nor by the middle button or a drop),
// and no context menu. Keys that type nothing (arrows, Delete, Enter, Esc) work as usual. At most
// maxLength digits can be typed; a text set by the program is kept whole.
class SzamjegyMezo : public QLineEdit {
    Q_OBJECT
public:
    SzamjegyMezo(int maxLength, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_hossz;
};
