/*
 * Computes the price and amounts of a document line from whichever value the user typed.
 * OsszegbolSzamitas derives a price and hands over to ArbolSzamitas, which applies the discount
 * and hands over to EgysegarbolSzamitas, where net, VAT and gross arise. Each works on a copy and
 * assigns it only on success, so a failed calculation leaves the line as it was. TetelArakSorba
 * then writes the result into the document line, and FelajanlottAr proposes a starting price.
 */
#include "documents/tetelszamitas.h"

#include "core/common.h"
#include "documents/bizonylatsor.h"

#include <cmath>

namespace {

// Also false for NaN and the infinities, which a plain comparison with the limit would not sort
// out in both directions.
bool Ertelmes(double value)
{
    return std::isfinite(value) && std::fabs(value) < TetelOsszegHatar;
}

} // namespace

bool ArbolSzamitas(TetelErtekek &t, const TetelSzabaly &sz)
{
    if (!Ertelmes(t.Mennyiseg) || !Ertelmes(t.OrigEgysegar) || !Ertelmes(t.Kedvezmeny))
        return false;
    TetelErtekek uj = t;
    // With a price of 200 a discount of 15 gives 170, and a discount of -10, a surcharge, gives
    // 220.
    uj.Egysegar = Kerekites(sz.EgysegarTizedes, t.OrigEgysegar - t.OrigEgysegar * (t.Kedvezmeny / 100));
    if (!EgysegarbolSzamitas(uj, sz))
        return false;
    t = uj;
    return true;
}

bool EgysegarbolSzamitas(TetelErtekek &t, const TetelSzabaly &sz)
{
    const int L = sz.ReszosszegTizedes;
    const double osszeg = t.Mennyiseg * t.Egysegar;
    // The quantity needs no test of its own: one that is not finite makes the product infinite or
    // NaN.
    if (!Ertelmes(t.Egysegar) || !Ertelmes(osszeg))
        return false;
    TetelErtekek uj = t;
    if (sz.BruttoBevitel) {
        uj.Brutto = Kerekites(L, osszeg);
        uj.Netto = NettoBruttobol(L, uj.Brutto, sz.Kulcs);
        // Without line decimals the gross is rebuilt from the rounded net, so it may differ from
        // the typed one: a net of 787 and a VAT of 212 turn 1000 into 999. With
        // BevetelezesiKerekites the 1000 stays and the VAT becomes 213.
        if (L == 0 && !sz.BevetelezesiKerekites)
            uj.Brutto = Kerekites(L, uj.Netto + AfaNettobol(L, uj.Netto, sz.Kulcs));
    } else {
        uj.Netto = Kerekites(L, osszeg);
        uj.Brutto = Kerekites(L, uj.Netto + AfaNettobol(L, uj.Netto, sz.Kulcs));
    }
    // Taken as the difference, so that net and VAT always add up to the gross.
    uj.Afa = uj.Brutto - uj.Netto;
    if (!Ertelmes(uj.Netto) || !Ertelmes(uj.Brutto) || !Ertelmes(uj.Afa))
        return false;
    t = uj;
    return true;
}

bool OsszegbolSzamitas(TetelErtekek &t, const TetelSzabaly &sz)
{
    TetelErtekek uj = t;
    double &osszeg = sz.BruttoBevitel ? uj.Brutto : uj.Netto;
    // Guards both divisions. An amount of 900 for 3 pieces at a 10 % discount gives 900 / 3 / 0.9
    // = 333.33. Otherwise the old price stays and the amount is computed from it.
    if (t.Mennyiseg != 0 && t.Kedvezmeny != 100)
        uj.OrigEgysegar = Kerekites(sz.EgysegarTizedes, osszeg / t.Mennyiseg / (1 - t.Kedvezmeny / 100));
    else
        osszeg = 0;
    // The amount is computed again from the rounded price and may move: 100 for 3 pieces gives
    // 33.33 and, with two line decimals, 99.99.
    if (!ArbolSzamitas(uj, sz))
        return false;
    t = uj;
    return true;
}

void TetelArakSorba(const TetelErtekek &t, const TetelSzabaly &sz, BizonylatSor &sor)
{
    const int U = sz.EgysegarTizedes;
    sor.Mennyiseg = t.Mennyiseg;
    sor.Kedvezmeny = t.Kedvezmeny;
    if (sz.BruttoBevitel) {
        sor.OrigEgysegarBrutto = t.OrigEgysegar;
        sor.EgysegarBrutto = t.Egysegar;
        sor.OrigEgysegarNetto = NettoBruttobol(U, t.OrigEgysegar, sz.Kulcs);
        // Left unrounded, unlike the price before discount, so that price times quantity gives
        // back the line's net.
        sor.EgysegarNetto = t.Mennyiseg != 0 ? t.Netto / t.Mennyiseg : 0;
    } else {
        sor.OrigEgysegarNetto = t.OrigEgysegar;
        sor.EgysegarNetto = t.Egysegar;
        sor.OrigEgysegarBrutto = Kerekites(U, t.OrigEgysegar + AfaNettobol(U, t.OrigEgysegar, sz.Kulcs));
        sor.EgysegarBrutto = t.Mennyiseg != 0 ? t.Brutto / t.Mennyiseg : 0;
    }
    sor.Netto = t.Netto;
    sor.Afa = t.Afa;
    sor.Brutto = t.Brutto;
}

double FelajanlottAr(const QString &mod, int termekId, bool netto, const QDate &datum, int egysegarTizedes)
{
    if (mod == QLatin1String("CIKKAR")) {
        double n = 0, b = 0;
        TermekListaar(termekId, n, b);
        // The list price does not depend on datum and is returned with the decimals it is stored
        // with.
        return netto ? n : b;
    }
    if (mod == QLatin1String("CSUSZTATOTT"))
        return Kerekites(egysegarTizedes, CsusztatottAtlagar(termekId, netto, datum));
    if (mod == QLatin1String("MERLEGELT"))
        return Kerekites(egysegarTizedes, SulyozottAtlagar(termekId, netto, datum));
    if (mod == QLatin1String("UTBESZAR")) {
        double n = 0, b = 0;
        UtolsoBeszerzesiAr(termekId, n, b, datum);
        return Kerekites(egysegarTizedes, netto ? n : b);
    }
    return 0;
}
