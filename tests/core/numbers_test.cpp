/*
 * Tests the calculating helpers that need no database: rounding, number format, VAT, numbers in
 * words and barcodes. The cases stand mostly in tables of input and expected result, and a failure
 * prints its input. Rounding goes by the double as it is stored, and the formatted texts follow
 * the same half away from zero rule. Generated barcodes are partly unpredictable, so they are
 * judged by length, kept digits and a check digit computed here a second time.
 */
#include "core/common.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(Szamok, KerekitesHalfAwayFromZeroOnStoredDoubles)
{
    struct Case {
        int decimals;
        double value;
        double expected;
    };
    // 1.125 is exact in binary, so it is a true half and goes to 1.13. 1.005 is stored slightly
    // below its written value and gives 1.00, while 2.345 is stored slightly above and gives 2.35.
    const Case cases[] = {
        {2, 1.125, 1.13}, {0, -2.5, -3}, {1, 0.25, 0.3}, {2, 2.345, 2.35}, {2, 1.005, 1.00}, {0, 2.5, 3},
        {0, 2.4999, 2},   {2, -1.125, -1.13}, {4, 0.00005, 0.0001}, {2, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Kerekites(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
    EXPECT_EQ(KerekitesEgeszre(2.5), 3);
    EXPECT_EQ(KerekitesEgeszre(-2.5), -3);
    EXPECT_EQ(KerekitesEgeszre(2.4999), 2);
    // No negative zero: it would print as "-0,00".
    EXPECT_FALSE(std::signbit(Kerekites(2, -0.004)));
    // signbit is needed because -0.0 equals 0.0, so a comparison would not notice the sign.
    EXPECT_FALSE(std::signbit(KerekitesEgeszre(-0.4)));
}

TEST(Szamok, SzamFormatHungarianSeparators)
{
    // The thousands are grouped with a no-break space.
    auto hu = [](QString text) { return text.replace(QLatin1Char(' '), QChar(0x00A0)); };
    EXPECT_EQ(SzamFormat(2, 1234567.891), hu(QStringLiteral("1 234 567,89")));
    EXPECT_EQ(SzamFormat(0, 2.5), QStringLiteral("3"));
    EXPECT_EQ(SzamFormat(2, 5), QStringLiteral("5,00"));
    EXPECT_EQ(SzamFormat(2, -0.004), QStringLiteral("0,00"));
    // 1234.25 is exact, so the half moves away from zero to -1 234,3.
    EXPECT_EQ(SzamFormat(1, -1234.25), hu(QStringLiteral("-1 234,3")));
}

TEST(Szamok, VatPairs)
{
    // 1000 / 1.27 is 787.40, so the net is 787 and the rest 213. Taking the VAT from that net
    // gives 787 * 0.27 = 212.49, rounded to 212: the two ways can differ by one.
    EXPECT_EQ(NettoBruttobol(0, 1000, 27), 787);
    EXPECT_EQ(1000 - NettoBruttobol(0, 1000, 27), 213);
    EXPECT_EQ(AfaNettobol(0, 787, 27), 212);
    EXPECT_DOUBLE_EQ(NettoBruttobol(2, 100, 5), 95.24);
    EXPECT_EQ(AfaNettobol(2, 100, 27), 27);
    EXPECT_EQ(NettoBruttobol(2, 0, 27), 0);
}

TEST(Szamok, SzamBetuvel)
{
    struct Case {
        double value;
        const char *words;
    };
    // Millions and thousands are joined with hyphens, milliards with blanks. The sign is dropped:
    // -15 reads like 15. Decimals of .5 get the word for tenths and .07 the one for hundredths,
    // while .34 stands without a unit.
    const Case cases[] = {
        {0, "nulla"},
        {1000, "egyezer"},
        {1234, "egyezer-kettőszázharmincnégy"},
        {2000000, "kettőmillió"},
        {1000001, "egymillió-egy"},
        {3000000005, "három milliárd öt"},
        {1.5, "egy egész öt tized"},
        {3.07, "három egész hét század"},
        {12.34, "tizenkettő egész harmincnégy"},
        {-15, "tizenöt"},
        {21, "huszonegy"},
        {110, "egyszáztíz"},
        {1200300, "egymillió-kettőszázezer-háromszáz"},
        {2500000000, "kettő milliárd ötszázmillió"},
        // Hundredths that round up to a whole carry into the whole part.
        {2.999, "három"},
        // No blank after the last word.
        {3000000000, "három milliárd"},
        {3000000000.5, "három milliárd egész öt tized"},
        {0.5, "nulla egész öt tized"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SzamBetuvel(c.value), QString::fromUtf8(c.words)) << c.value;
}

TEST(Szamok, SzamBetuvelSzazas)
{
    struct Case {
        const char *digits;
        const char *words;
    };
    // Leading zeros are ignored, so 05 reads as 5. An empty text or one with a letter gives an
    // empty result.
    const Case cases[] = {
        {"7", "hét"},          {"12", "tizenkettő"}, {"20", "húsz"},   {"45", "negyvenöt"},   {"100", "egyszáz"},
        {"210", "kettőszáztíz"}, {"30", "harminc"},  {"0", "nulla"},   {"05", "öt"},          {"999", "kilencszázkilencvenkilenc"},
        {"10", "tíz"},         {"300", "háromszáz"}, {"", ""},         {"12a", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SzamBetuvelSzazas(QString::fromUtf8(c.digits)), QString::fromUtf8(c.words)) << c.digits;
}

namespace {

// The check digit recomputed independently: alternate weights ending with 3 on the digit next to it.
bool EllenorzoSzamjegyJo(const QString &code)
{
    int sum = 0;
    // 4 - weight switches between 3 and 1. For 96385074 the weighted sum is 86, and the check
    // digit 4 makes it 90. The code must not be empty, since its last character is read.
    for (qsizetype i = code.size() - 2, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += code.at(i).digitValue() * int(weight);
    return (sum + code.back().digitValue()) % 10 == 0;
}

} // namespace

TEST(Szamok, VonalkodGeneralasCheckDigits)
{
    // These inputs are one digit short of their kind, so only the check digit is added.
    EXPECT_EQ(VonalkodGeneralas(QStringLiteral("590123412345"), QStringLiteral("EAN-13")), QStringLiteral("5901234123457"));
    EXPECT_EQ(VonalkodGeneralas(QStringLiteral("9638507"), QStringLiteral("EAN-8")), QStringLiteral("96385074"));
    EXPECT_EQ(VonalkodGeneralas(QStringLiteral("03600029145"), QStringLiteral("UPC-A")), QStringLiteral("036000291452"));

    // The hyphen is dropped and 1234 kept. Three filling digits and the check digit bring it to 8.
    const QString kept = VonalkodGeneralas(QStringLiteral("12-34"), QStringLiteral("EAN-8"));
    EXPECT_EQ(kept.size(), 8);
    EXPECT_TRUE(kept.startsWith(QStringLiteral("1234"))) << kept.toStdString();
    EXPECT_TRUE(EllenorzoSzamjegyJo(kept)) << kept.toStdString();

    // A code already as long as the kind's is replaced by a new one.
    const QString full = QStringLiteral("5901234123457");
    const QString fresh = VonalkodGeneralas(full, QStringLiteral("EAN-13"));
    EXPECT_EQ(fresh.size(), 13);
    EXPECT_NE(fresh, full);
    EXPECT_TRUE(EllenorzoSzamjegyJo(fresh)) << fresh.toStdString();
}

TEST(Szamok, VonalkodGeneralasQuickCallsDiffer)
{
    QSet<QString> codes;
    for (int i = 0; i < 200; ++i) {
        const QString code = VonalkodGeneralas(QString(), QStringLiteral("EAN-13"));
        // The length is asserted first, as the check digit test reads the last character.
        ASSERT_EQ(code.size(), 13);
        ASSERT_TRUE(EllenorzoSzamjegyJo(code)) << code.toStdString();
        codes.insert(code);
    }
    // A set keeps equal codes once, so a single repetition among the 200 quick calls would lower
    // the size.
    EXPECT_EQ(codes.size(), 200);
}
