#include "core/lists/kimutatas.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"

#include <QDialog>
#include <QSqlQueryModel>
#include <QSqlRecord>

KozosMennyiseg KozosMennyisegSzamitas(const QSqlQueryModel *modell, const QString &mennyisegMezo, const QString &meeMezo)
{
    KozosMennyiseg eredmeny;
    if (modell->rowCount() == 0)
        return eredmeny;
    const QSqlRecord elso = modell->record(0);
    const int mennyiseg = elso.indexOf(mennyisegMezo);
    const int mee = elso.indexOf(meeMezo);
    const QString kozos = elso.value(mee).toString().trimmed().toUpper();
    if (kozos.isEmpty())
        return eredmeny;
    for (int sor = 0; sor < modell->rowCount(); ++sor) {
        const QSqlRecord rekord = modell->record(sor);
        if (rekord.value(mee).toString().trimmed().toUpper() != kozos)
            return KozosMennyiseg();
        eredmeny.osszeg += rekord.value(mennyiseg).toDouble();
    }
    eredmeny.mee = elso.value(mee).toString();
    return eredmeny;
}

void KimutatasMegjelenites(QDialog *szuro, QDialog *lista, bool szuresElobb)
{
    if ((szuresElobb || BeallitasOlvas(Beall::SzuresKimutatasElott) != QLatin1String("0")) && szuro->exec() != QDialog::Accepted)
        return;
    lista->exec();
}
