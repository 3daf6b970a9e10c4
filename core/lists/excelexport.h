#pragma once

#include "core/lists/keresolista.h"

#include <QColor>
#include <QStringList>
#include <QVariant>
#include <functional>

class QSqlRecord;
class QTableView;

namespace xls {
class Writer;
}

// The cell a list's totals row puts under a column.
struct ExcelOsszeg {
    bool szumma = false;   // "=SUM(" of the column's data rows
    QVariant ertek;        // otherwise this number or text; invalid: an empty cell

    static ExcelOsszeg Szumma() { return {true, QVariant()}; }
};

// How a list saves itself into an .xls workbook (sheet "Munka1"): the grid's visible columns in
// their order on screen (and the hidden fields named here), a bold header row of their titles,
// one row per listed row in the list's order, and, when the list has one, a bold totals row.
// A column's number format, alignment and value follow its row of the column table: a number
// column right-aligned with its decimals and suffix (" %": the stored percentage written as a
// fraction under "0.00%"), a centred code centred, dates as "yyyy.mm.dd.", TOROLT 'T' as "Igen",
// line ends of notes as line breaks.
struct ExcelExportLeiras {
    QString jog;        // the right of exporting the list
    QString fajlNev;    // the file name the save dialog proposes; empty: the window's caption
    // Suffixes written as a currency code ("[$Ft]") rather than as literal text (" Ft").
    QStringList penznemKodok;
    // Hidden fields that are exported all the same.
    std::function<bool(const QString &mezo)> rejtettMezo;
    // The fill of a cell of a row; invalid: none.
    std::function<QColor(const QSqlRecord &rekord, const QString &mezo)> kitoltes;
    // The totals row under each column; unset: no totals row.
    std::function<ExcelOsszeg(const KeresoLista::Oszlop &oszlop)> osszesen;
};

// A money column of a list: its numbers end in " Ft".
bool ExcelPenzOszlop(const KeresoLista::Oszlop &oszlop);
// The quantity totals of a list, only under a common unit (kozosMee not empty): a quantity column
// (mennyiseg) summed, the unit under MEE; nothing under the other columns.
ExcelOsszeg ExcelMennyisegOsszeg(const KeresoLista::Oszlop &oszlop, bool mennyiseg, const QString &kozosMee);

// Writes the listed rows of lista, as grid shows them, into writer's sheet.
void ExcelLapKeszites(xls::Writer &writer, const KeresoLista &lista, const QTableView *grid, const ExcelExportLeiras &leiras);
