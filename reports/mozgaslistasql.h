#pragma once

#include "core/bizonylattipusok.h"
#include "core/lists/keresolista.h"
#include "core/szurescommon.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The stock movement list: one row per document line of the ticked kinds, with the data of its
// header. Its statement comes from the filter dialog's values without any window, and its column
// table says how the list shows it.

// The document kinds in the order of their statements.
inline const QList<BizonylatTipus> &MozgasBizonylatTipusok = Bizonylat::Tipusok;
// The items of the stock-keeping list of the filter dialog.
extern const QStringList MozgasKeszletkezelesek;

// What the list is built from: a snapshot of the filter dialog, its line page as the document
// registers' line conditions.
struct MozgasListaFeltetelek : TetelSzuroAdatok {
    // Ticked kinds, in the order of MozgasBizonylatTipusok.
    bool tipusok[4] = {true, true, true, true};
    QDate kelttol, keltig;
    QString bizonylatszam, hivszam, ugyfelnev;
    int bizonylatszamMod = 1, hivszamMod = 1, ugyfelnevMod = 0;
    int partnerId = 0;
    int keszletkezeles = 2;
    QString polchely;
    int polchelyMod = 0;
    TSzuresCsopArray partnercsoportok, forrasRaktarak, celRaktarak, felhasznalok;

    bool polchelyKezeles = false;
    int mennyisegTizedes = 0;
    int reszosszegTizedes = 0;
    int egysegarTizedes = 0;
};

// The header columns of a kind, written over its header "sz". Transfers and stocktake corrections
// have no partner; a stocktake correction no number either, so its id stands for it. The blanks
// take the header columns' text type, since a UNION does not mix citext with other text types.
struct MozgasFej {
    QString nev, id, hivszam, szam;
};
MozgasFej MozgasFejKifejezesek(const QString &fejTipus);

struct MozgasListaUtasitas {
    // The rows in the order of the running balance: by date, the incoming lines of a day first, then
    // by header and line; OSSZVALTOZAS is the balance up to the row.
    QString sql;
    QVariantList ertekek;   // bound to the statement's placeholders
    // One line per active condition, in the filter builders' form (SzuresLeirasLezarasa closes them).
    QStringList leiras;
    // The rows are the lines of one picked product: few, they are taken in one answer.
    bool egyTermek = false;
};

// At least one kind must be ticked.
MozgasListaUtasitas MozgasListaSQL(const MozgasListaFeltetelek &f);

struct MozgasListaOszlopAllapot {
    bool tobbRaktar = false;
    bool bruttoAr = false;
    bool polchely = false;
    bool osszValtozas = false;
};
QList<KeresoLista::Oszlop> MozgasListaOszlopok(const MozgasListaFeltetelek &f, const MozgasListaOszlopAllapot &allapot);
