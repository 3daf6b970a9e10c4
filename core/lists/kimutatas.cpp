/*
 * Totals the rows a list model holds and opens report lists behind their filter dialog. The totals
 * only read the model, cell by cell, so they describe the rows listed at the time of the call. The
 * two-argument opener just turns a stored setting into the flag the other one acts on.
 */
#include "core/lists/kimutatas.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "platform/db/columnmodel.h"

#include <QDialog>
#include <QSqlQueryModel>
#include <QSqlRecord>

// One pass both sums and checks the units: "kg" then " KG " give a total in "kg", while a further
// "db" gives no total.
KozosMennyiseg KozosMennyisegSzamitas(const db::ColumnModel *modell, const QString &mennyisegMezo, const QString &meeMezo)
{
    KozosMennyiseg eredmeny;
    if (modell->rowCount() == 0)
        return eredmeny;
    const int mennyiseg = modell->record().indexOf(mennyisegMezo);
    const int mee = modell->record().indexOf(meeMezo);
    const auto ertek = [modell](int sor, int oszlop) { return modell->data(modell->index(sor, oszlop), Qt::EditRole); };
    const QString elso = ertek(0, mee).toString();
    const QString kozos = elso.trimmed().toUpper();
    if (kozos.isEmpty())
        return eredmeny;
    const QByteArrayView elsoBajtok = modell->text(0, mee);
    for (int sor = 0; sor < modell->rowCount(); ++sor) {
        // Most rows write the unit as the first one does, byte for byte; only another spelling is
        // compared as text, folded.
        if (elsoBajtok.isNull() || modell->text(sor, mee) != elsoBajtok) {
            const QString sorMee = ertek(sor, mee).toString();
            // A differing unit, even on the last row, drops the sum gathered so far.
            if (sorMee != elso && sorMee.trimmed().toUpper() != kozos)
                return KozosMennyiseg();
        }
        eredmeny.osszeg += modell->number(sor, mennyiseg);
    }
    // Set only after the last row, so van() is true for a complete sum alone.
    eredmeny.mee = elso;
    return eredmeny;
}

QList<double> OszlopOsszegek(const db::ColumnModel *modell, const QStringList &mezok)
{
    QList<double> osszegek(mezok.size(), 0.0);
    const QSqlRecord rekord = modell->record();
    for (qsizetype i = 0; i < mezok.size(); ++i) {
        const int oszlop = rekord.indexOf(mezok.at(i));
        // The skipped field keeps its 0.0, so the results stay aligned with mezok.
        if (oszlop < 0)
            continue;
        for (int sor = 0; sor < modell->rowCount(); ++sor)
            osszegek[i] += modell->number(sor, oszlop);
    }
    return osszegek;
}

void KimutatasMegjelenites(QDialog *szuro, QDialog *lista, bool szuresElobb)
{
    if (szuresElobb && szuro->exec() != QDialog::Accepted)
        return;
    lista->exec();
}

void KimutatasMegjelenites(QDialog *szuro, QDialog *lista)
{
    KimutatasMegjelenites(szuro, lista, BeallitasOlvas(Beall::SzuresKimutatasElott) != QLatin1String("0"));
}
