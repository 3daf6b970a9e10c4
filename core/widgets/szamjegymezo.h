#pragma once

#include <QLineEdit>

// An edit that takes the digits 0-9 and Backspace from the keyboard and nothing else: no other
// typed character, no paste, cut or copy (neither by key, nor by the middle button or a drop),
// and no context menu. Keys that type nothing (arrows, Delete, Enter, Esc) work as usual. At most
// maxLength digits can be typed; a text set by the program is kept whole. Focus that does not come
// from the mouse selects the whole value (ErtekKijeloles).
//
// One given SzerkesztoBillentyukkel takes the editing keys too: select all, copy, cut, undo, redo,
// and paste of digits that fit within maxLength (other text is refused whole).
class SzamjegyMezo : public QLineEdit {
    Q_OBJECT
public:
    enum Billentyuk { CsakSzamjegyek, SzerkesztoBillentyukkel };

    SzamjegyMezo(int maxLength, QWidget *parent = nullptr, Billentyuk billentyuk = CsakSzamjegyek);

    // The most digits the user can type (QLineEdit's maxLength stays open for the program's text).
    int Hossz() const { return m_hossz; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Whether that many more digits fit in place of the selection.
    bool Befer(qsizetype szamjegyek) const;

    int m_hossz;
    Billentyuk m_billentyuk;
};
