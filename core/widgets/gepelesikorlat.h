#pragma once

#include <QValidator>

class QLineEdit;

// Limits what can be typed into a line edit to a number of characters, unlike the edit's maximum
// length, which also cuts a longer text set by the program: a longer stored value (an imported tax
// number) is shown, kept and saved whole, and typing may shorten it but never lengthen it.
class GepelesiKorlat : public QValidator {
    Q_OBJECT
public:
    // Installs the limit on edit, which owns it.
    static void Beallitas(QLineEdit *edit, int hossz);

    State validate(QString &input, int &pos) const override;

private:
    GepelesiKorlat(QLineEdit *edit, int hossz);

    QLineEdit *m_edit;
    int m_hossz;
    // The length of the edit's text before the change being validated.
    int m_elozoHossz = 0;
};
