#pragma once

#include <QDate>
#include <QString>

class BizonylatTetelek;

// The decimals a document line is entered with: quantity, unit price and line amount.
struct BizonylatTizedesek {
    int Mennyiseg = 0;
    int Egysegar = 0;
    int Reszosszeg = 0;
};

// The document open in an editor, as its line dialog sees it. The editor implements it over its
// temporary header; the dialog reads it at every show and writes lines only through Tetelek().
class BizonylatFej {
public:
    virtual ~BizonylatFej() = default;

    // "+" receipt, "Z" delivery note, "A" transfer.
    virtual QString FejTipus() const = 0;
    // The editor's lines, in its temporary line table ("#tempbevetbiztetel", "#tempszallitobiztetel",
    // "#tempatadasbiztetel"): the dialog reads and writes them through it.
    virtual const BizonylatTetelek &Tetelek() const = 0;
    // The saved document being modified (0: a new one); its saved lines are left out of the stock shown.
    virtual int FejID() const = 0;
    virtual int UgyfelID() const = 0;
    virtual QDate Kelt() const = 0;
    // The source warehouse of a transfer; 0 for the other kinds.
    virtual int ForrasRaktar() const = 0;
    // The line the editor's grid stands on (0: none): the line a modification edits.
    virtual int AktualisTetelID() const = 0;
    virtual BizonylatTizedesek Tizedesek() const = 0;
};
