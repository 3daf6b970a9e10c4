#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

// The header band of a dialog or list window: its picture and caption on the header colour, with
// the thin strip under it.
class AblakFejlec : public QFrame {
    Q_OBJECT
public:
    explicit AblakFejlec(QWidget *parent);

    // Paints the window, this header and the window's buttons from the main window's palette.
    void SzinekBeallitasa(QWidget *form, const QString &kepNev);
    void setFelirat(const QString &text);
    // A line under the caption (the about box's version).
    void SorHozzaadas(QWidget *sor);

    QLabel *Kep = nullptr;
    QLabel *Felirat = nullptr;
    QFrame *Csik = nullptr;

private:
    QVBoxLayout *m_szoveg = nullptr;
};
