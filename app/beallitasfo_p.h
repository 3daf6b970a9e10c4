#pragma once

// The controls that the panels of the settings dialog share.

#include <QString>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QWidget;
struct BeallitasTetel;

namespace beallitasfo {

// A group box with a form layout of caption and control rows.
QGroupBox *Csoport(const QString &title, QWidget *parent, QFormLayout **rows);
QCheckBox *Jelolo(const QString &caption, QWidget *parent);
// A digit field of at most digits digits that takes the editing keys (SzamjegyMezo): its value is
// selected when the focus comes by key or by the program. Empty becomes "0" when left.
QLineEdit *SzamMezo(int digits, QWidget *parent);
QLineEdit *SzovegMezo(int maxLength, QWidget *parent);
QComboBox *Lenyilo(const QStringList &items, QWidget *parent);
// The number an edit of SzamMezo holds.
int SzamErtek(const QLineEdit *edit);

// Check boxes stored as "1" (checked) and "0".
void JeloloBetoltes(QCheckBox *box, const BeallitasTetel &beallitas);
void JeloloMentes(const QCheckBox *box, const BeallitasTetel &beallitas);
// Combos stored as their item index.
void IndexBetoltes(QComboBox *combo, const BeallitasTetel &beallitas, int invalidIndex);
void IndexMentes(const QComboBox *combo, const BeallitasTetel &beallitas);
// Combos whose items stand for codes, in item order; a code without its item selects fallbackIndex.
void KodBetoltes(QComboBox *combo, const BeallitasTetel &beallitas, const QStringList &codes, int fallbackIndex);
// No selection writes nothing.
void KodMentes(const QComboBox *combo, const BeallitasTetel &beallitas, const QStringList &codes);

} // namespace beallitasfo
