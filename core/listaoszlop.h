#pragma once

#include <QString>
#include <Qt>

// One row of a list's column table: the grid, the Excel export and the list printout all lay the
// column out from it. The rows stand in the designed order of the columns; the field names the
// column in the saved layout.
struct ListaOszlopLeiras {
    QString mezo;
    QString felirat;
    int szelesseg = 10;   // in characters
    bool latszik = true;  // a hidden field keeps its label for exports and prints
    int tizedes = -1;     // a number shown with this many decimals (SzamMegjelenito); -1: as it comes
    QString utotag = QString();   // after a number (" Ft")
    bool rendezheto = true;   // false for a calculated column: its title and the search do not sort by it
    bool kozepre = false;     // a short code shown centred
    // A column shown only at times: when the user's saved layout does not name it, it stands
    // right after this field instead of behind every saved column.
    QString elozoMezo = QString();
    // The title on a printout, where the page has less room than the grid; empty: felirat. A
    // money suffix follows either in brackets: "Nettó (Ft)".
    QString nyomtatottFelirat = QString();
    // A serial number: at the right on a printout, as it comes in the grid.
    bool jobbraNyomtatva = false;

    bool operator==(const ListaOszlopLeiras &) const = default;

    // Numbers at the right, a short code centred, text at the left.
    Qt::Alignment igazitas() const
    {
        return tizedes >= 0 || jobbraNyomtatva ? Qt::AlignRight : kozepre ? Qt::AlignHCenter : Qt::AlignLeft;
    }
};
