/*
 * Keeps the one table of openers for the run, and opens a product's or partner's sheet from a
 * register's current row. The sheet helpers read the id from the current record and pass the
 * register on as parent and its object name as the caller.
 */
#include "core/lists/megnyitok.h"

#include "core/jogok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/lists/keresolista.h"
#include "core/lists/nyilvantartas.h"

#include <QSqlRecord>

Megnyitok &Megnyito()
{
    static Megnyitok megnyitok;
    return megnyitok;
}

void SorTermekAdatlapMegtekintes(Nyilvantartas *lista, const QString &mezo, const QString &nincsTermek)
{
    // The empty test stands first, so on a list without rows no right is asked for and no record
    // is read.
    if (lista->Lista->ures() || !JogosultsagEllenorzes(Jog::TermekMegtekint.kod) || !Megnyito().TermekAdatlap)
        return;
    const int termekId = lista->Lista->aktualisRekord().value(mezo).toInt();
    // Without nincsTermek even an id of 0 goes on to the opener.
    if (!nincsTermek.isEmpty() && termekId <= 0) {
        Figyelmeztetes(nincsTermek, QStringLiteral("Figyelmeztetés"));
        return;
    }
    Megnyito().TermekAdatlap(lista, termekId, 0, lista->objectName());
}

void SorPartnerAdatlapMegtekintes(Nyilvantartas *lista, const QString &nincsPartner)
{
    if (lista->Lista->ures() || !JogosultsagEllenorzes(Jog::PartnerMegtekint.kod) || !Megnyito().PartnerAdatlap)
        return;
    const int ugyfelId = lista->Lista->aktualisRekord().value(QStringLiteral("UGYFELID")).toInt();
    if (ugyfelId <= 0) {
        Figyelmeztetes(nincsPartner, QStringLiteral("Figyelmeztetés"));
        return;
    }
    Megnyito().PartnerAdatlap(lista, ugyfelId, 0, lista->objectName());
}
