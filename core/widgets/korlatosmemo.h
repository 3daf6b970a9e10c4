#pragma once

#include <QPlainTextEdit>

// A plain-text memo that limits what can be typed, pasted or dropped into it to a number of
// characters (a line break counts as one), the memo's counterpart of GepelesiKorlat: a longer text
// set by the program is shown and kept whole, and editing may shorten it but never lengthen it.
// Typing at the limit is refused; a paste or a drop puts in as much as fits.
class KorlatosMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    KorlatosMemo(int hossz, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // How many characters may replace the selection.
    int Hely() const;

    int m_hossz;
};
