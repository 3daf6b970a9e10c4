#pragma once

#include <QString>

class QDate;
struct BizonylatSor;

// The amounts of a document line as the line dialog holds them.
struct TetelErtekek {
    double Mennyiseg = 1;      // q
    double OrigEgysegar = 0;   // o: unit price before discount, in the entry basis
    double Kedvezmeny = 0;     // d: percent; negative is a surcharge
    double Egysegar = 0;       // u: unit price after discount
    double Netto = 0;
    double Afa = 0;
    double Brutto = 0;
};

// How a line's amounts are computed.
struct TetelSzabaly {
    double Kulcs = 0;               // the VAT rate in percent
    bool BruttoBevitel = false;     // prices are entered gross
    int EgysegarTizedes = 2;
    int ReszosszegTizedes = 0;
    // With line decimals 0 a gross-entered receipt line keeps its gross amount.
    bool BevetelezesiKerekites = false;
};

// Amounts at or above this no amount column holds.
constexpr double TetelOsszegHatar = 1e15;

// The amounts from the price, quantity and discount. False when a result is not finite or too large:
// the values are then left as they were.
bool ArbolSzamitas(TetelErtekek &t, const TetelSzabaly &sz);
// The amounts from the discounted unit price t.Egysegar and the quantity, the same way; false and
// nothing changed as above.
bool EgysegarbolSzamitas(TetelErtekek &t, const TetelSzabaly &sz);
// The price from the typed amount (the net in net entry, the gross in gross entry), then the
// amounts from that price. A zero quantity or a 100 % discount drops the typed amount.
bool OsszegbolSzamitas(TetelErtekek &t, const TetelSzabaly &sz);
// Puts the quantity, the discount, the unit prices of both bases and the amounts into the line; the
// unit price of the other basis is the amount over the quantity, 0 for a zero quantity.
void TetelArakSorba(const TetelErtekek &t, const TetelSzabaly &sz, BizonylatSor &sor);
// The unit price before discount that a price-offer setting proposes for a product, in the entry
// basis: "CIKKAR" the list price as stored, "UTBESZAR" the last purchase price, "CSUSZTATOTT" the
// running and "MERLEGELT" the weighted average price at the date, these three rounded to the
// unit-price decimals; 0 for any other setting.
double FelajanlottAr(const QString &mod, int termekId, bool netto, const QDate &datum, int egysegarTizedes);
