#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QDialog;
namespace db {
class ColumnModel;
}

// What the report lists share beyond the register: the quantity total of the listed lines and the
// opening with the filter dialog first.

// The quantity total of a list, shown in its footer, printout and Excel totals row only when every
// row has the same non-blank unit (compared trimmed and without case); otherwise the total and the
// unit stay empty.
struct KozosMennyiseg {
    double osszeg = 0;
    QString mee;   // the first row's unit as it stands; empty without a common unit

    bool van() const { return !mee.trimmed().isEmpty(); }
};
KozosMennyiseg KozosMennyisegSzamitas(const db::ColumnModel *modell, const QString &mennyisegMezo, const QString &meeMezo);

// The sums of fields over the listed rows, in the order of mezok (0 for a field the list lacks).
// Each field is read alone, as the number the model holds: a whole record of every row converts
// each of its columns, a date with a look-up of the time zone, and takes seconds over a year's lines.
QList<double> OszlopOsszegek(const db::ColumnModel *modell, const QStringList &mezok);

// Shows a report list created with its filter dialog: the dialog first, and the list only after
// its OK, when szuresElobb; otherwise the list at once.
void KimutatasMegjelenites(QDialog *szuro, QDialog *lista, bool szuresElobb);
// The same with the filter first when the user's "Kimutatások előtt mindig legyen szűrés" is
// anything but "0".
void KimutatasMegjelenites(QDialog *szuro, QDialog *lista);
