#include "core/widgets/gepelesikorlat.h"

#include <QLineEdit>

void GepelesiKorlat::Beallitas(QLineEdit *edit, int hossz)
{
    edit->setValidator(new GepelesiKorlat(edit, hossz));
}

GepelesiKorlat::GepelesiKorlat(QLineEdit *edit, int hossz)
    : QValidator(edit)
    , m_edit(edit)
    , m_hossz(hossz)
    , m_elozoHossz(int(edit->text().size()))
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_elozoHossz = int(text.size()); });
}

// The edit validates a text set by the program too, before its change signal: such a text is never
// modified (setting a text clears the flag), and is taken whole.
QValidator::State GepelesiKorlat::validate(QString &input, int &) const
{
    if (input.size() <= m_hossz || !m_edit->isModified() || input.size() <= m_elozoHossz)
        return Acceptable;
    return Invalid;
}
