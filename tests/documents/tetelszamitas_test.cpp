#include "documents/bizonylatsor.h"
#include "documents/tetelszamitas.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct SzamitasEset {
    const char *nev;
    TetelErtekek be;
    TetelSzabaly szabaly;
    bool osszegbol;   // the typed amount (net or gross by the entry) is the input
    bool sikeres;
    double ar, egysegar, netto, afa, brutto;
};

const double Vegtelen = std::numeric_limits<double>::infinity();

} // namespace

// One table of the line arithmetic: rate 27 %, price decimals 2, line decimals as given.
TEST(TetelSzamitas, AmountsFromPriceOrTypedAmount)
{
    const TetelSzabaly netto0{27, false, 2, 0, false};
    const TetelSzabaly brutto0Szallito{27, true, 2, 0, false};
    const TetelSzabaly brutto0Bevetel{27, true, 2, 0, true};
    const TetelSzabaly netto2{27, false, 2, 2, false};
    const SzamitasEset esetek[] = {
        {"net entry", {3, 100, 0, 0, 0, 0, 0}, netto0, false, true, 100, 100, 300, 81, 381},
        {"gross entry, delivery note", {3, 100, 0, 0, 0, 0, 0}, brutto0Szallito, false, true, 100, 100, 236, 64, 300},
        {"gross entry, receipt", {3, 100, 0, 0, 0, 0, 0}, brutto0Bevetel, false, true, 100, 100, 236, 64, 300},
        // At line decimals 0 the gross of other kinds is derived again from the net; a receipt keeps it.
        {"gross re-derived", {1, 2, 0, 0, 0, 0, 0}, brutto0Szallito, false, true, 2, 2, 2, 1, 3},
        {"gross kept by a receipt", {1, 2, 0, 0, 0, 0, 0}, brutto0Bevetel, false, true, 2, 2, 2, 0, 2},
        {"discount", {2, 100, 10, 0, 0, 0, 0}, netto0, false, true, 100, 90, 180, 49, 229},
        {"surcharge", {1, 100, -10, 0, 0, 0, 0}, netto0, false, true, 100, 110, 110, 30, 140},
        {"typed net, line decimals 0", {3, 0, 0, 0, 1000, 0, 0}, netto0, true, true, 333.33, 333.33, 1000, 270, 1270},
        {"typed net, line decimals 2", {3, 0, 0, 0, 1000, 0, 0}, netto2, true, true, 333.33, 333.33, 999.99, 270, 1269.99},
        {"typed gross", {2, 0, 0, 0, 0, 0, 254}, brutto0Szallito, true, true, 127, 127, 200, 54, 254},
        {"100 % discount drops the typed amount", {2, 100, 100, 0, 500, 0, 0}, netto0, true, true, 100, 0, 0, 0, 0},
        {"zero quantity drops the typed amount", {0, 100, 0, 0, 500, 0, 0}, netto0, true, true, 100, 100, 0, 0, 0},
        {"too large", {1e10, 1e10, 0, 0, 0, 0, 0}, netto0, false, false, 1e10, 0, 0, 0, 0},
        {"not finite", {Vegtelen, 1, 0, 0, 0, 0, 0}, netto0, false, false, 1, 0, 0, 0, 0},
        {"typed amount too large", {1e-9, 0, 0, 0, 1e14, 0, 0}, netto0, true, false, 0, 0, 1e14, 0, 0},
    };
    for (const SzamitasEset &e : esetek) {
        SCOPED_TRACE(e.nev);
        TetelErtekek t = e.be;
        EXPECT_EQ(e.osszegbol ? OsszegbolSzamitas(t, e.szabaly) : ArbolSzamitas(t, e.szabaly), e.sikeres);
        EXPECT_DOUBLE_EQ(t.OrigEgysegar, e.ar);
        EXPECT_DOUBLE_EQ(t.Egysegar, e.egysegar);
        EXPECT_DOUBLE_EQ(t.Netto, e.netto);
        EXPECT_DOUBLE_EQ(t.Afa, e.afa);
        EXPECT_DOUBLE_EQ(t.Brutto, e.brutto);
    }
}

// The line keeps both bases: the entered one rounded, the other before discount derived at the
// price decimals and after discount as the amount over the quantity.
TEST(TetelSzamitas, PostedUnitPricesOfBothBases)
{
    struct Eset {
        bool bruttoBevitel;
        double ar;
        double origNetto, netto, origBrutto, brutto;
    };
    // Quantity 3, rate 27 %: the net 10.01 is 30.03 and 38 gross; the gross 12.71 is 38.13 and 30 net.
    for (const Eset &e : {Eset{false, 10.01, 10.01, 10.01, 12.71, 38.0 / 3}, Eset{true, 12.71, 10.01, 10.0, 12.71, 12.71}}) {
        SCOPED_TRACE(e.bruttoBevitel ? "gross entry" : "net entry");
        BizonylatSor sor;
        TetelErtekek t{3, e.ar, 0, 0, 0, 0, 0};
        const TetelSzabaly szabaly{27, e.bruttoBevitel, 2, 0, true};
        ASSERT_TRUE(ArbolSzamitas(t, szabaly));
        TetelArakSorba(t, szabaly, sor);
        EXPECT_DOUBLE_EQ(sor.OrigEgysegarNetto, e.origNetto);
        EXPECT_DOUBLE_EQ(sor.EgysegarNetto, e.netto);
        EXPECT_DOUBLE_EQ(sor.OrigEgysegarBrutto, e.origBrutto);
        EXPECT_DOUBLE_EQ(sor.EgysegarBrutto, e.brutto);
        EXPECT_DOUBLE_EQ(sor.Mennyiseg, 3);
    }
}
