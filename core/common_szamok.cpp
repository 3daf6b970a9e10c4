/*
 * Turns amounts into rounded, formatted and spelled-out text, splits gross sums into net and VAT,
 * and builds barcode digits. The VAT and formatting functions pass through Kerekites, which scales
 * the value and leaves the half-way decision to KerekitesEgeszre. Amounts in words take a separate
 * path: SzamBetuvel splits off the hundredths itself, EgeszBetuvel cuts the whole part into groups
 * of three digits, and SzamBetuvelSzazas spells each group. The two paths treat halves
 * differently, so 0.125 prints as 0.13 at two decimals but is spelled with 12 hundredths.
 */
#include "core/common.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>

// --- Numbers: rounding, formatting, VAT, amount in words, barcode digits -------------------------

double KerekitesEgeszre(long double value)
{
    const long double whole = std::trunc(value);
    long double result = whole;
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (std::fabs(value - whole) * 10 >= 5)
        result += value >= 0 ? 1 : -1;
    // No negative zero: -0.4 rounds to a plain 0.
    return result == 0 ? 0.0 : static_cast<double>(result);
}

double Kerekites(int decimals, double value)
{
    if (decimals <= 0)
        return KerekitesEgeszre(value);
    // The exponent stops at 18 because 10^19 no longer fits a long long.
    long long scale = 1;
    for (int i = 0; i < qMin(decimals, 18); ++i)
        scale *= 10;
    // The scaled value is stored as a double before it is rounded: 2.345 * 100 becomes 234.5.
    const double product = static_cast<double>(static_cast<long double>(value) * scale);
    return static_cast<double>(static_cast<long double>(KerekitesEgeszre(product)) / scale);
}

// Rounding comes before formatting, so halves follow Kerekites; the separators come from the
// default locale.
QString SzamFormat(int decimals, double value)
{
    return QLocale().toString(Kerekites(decimals, value), 'f', qMax(0, decimals));
}

double AfaNettobol(int decimals, double net, double rate)
{
    return Kerekites(decimals, static_cast<double>(static_cast<long double>(rate) / 100 * net));
}

// The rate is a percentage. The VAT is rounded first and the net is what remains, so the two add
// up to the gross: 100 at 27% with 0 decimals has 21.26 VAT, rounded to 21, and returns 79.
double NettoBruttobol(int decimals, double gross, double rate)
{
    const long double g = gross;
    double vat = Kerekites(decimals, static_cast<double>(g - g / (static_cast<long double>(rate) / 100 + 1)));
    const double net = Kerekites(decimals, static_cast<double>(g - vat));
    vat = Kerekites(decimals, static_cast<double>(g - net));
    return static_cast<double>(g - vat);
}

QString SzamBetuvelSzazas(const QString &digits)
{
    static const QStringList egyes = {QStringLiteral("nulla"), QStringLiteral("egy"),  QStringLiteral("kettő"),
                                      QStringLiteral("három"), QStringLiteral("négy"), QStringLiteral("öt"),
                                      QStringLiteral("hat"),   QStringLiteral("hét"),  QStringLiteral("nyolc"),
                                      QStringLiteral("kilenc")};
    // Entries 1 and 2 are the forms used before another digit, as in "tizenegy" and "huszonöt"; a
    // plain 10 or 20 gets its own word below. Entry 0 is empty so that 105 becomes "egyszázöt".
    static const QStringList tizesek = {QString(),           QStringLiteral("tizen"),   QStringLiteral("huszon"),
                                        QStringLiteral("harminc"), QStringLiteral("negyven"), QStringLiteral("ötven"),
                                        QStringLiteral("hatvan"),  QStringLiteral("hetven"),  QStringLiteral("nyolcvan"),
                                        QStringLiteral("kilencven")};
    static const QRegularExpression group(QStringLiteral("^[0-9]{1,3}$"));
    if (!group.match(digits).hasMatch())
        return QString();
    const qsizetype n = digits.size();
    const int last = digits.at(n - 1).digitValue();
    // "nulla" survives only for a single digit; with two or more, a final 0 is replaced by the
    // tens word, which may be empty, so 100 is just "egyszáz".
    QString words = egyes.at(last);
    if (n >= 2) {
        const int tens = digits.at(n - 2).digitValue();
        if (last != 0)
            words = tizesek.at(tens) + words;
        else if (tens == 1)
            words = QStringLiteral("tíz");
        else if (tens == 2)
            words = QStringLiteral("húsz");
        else
            words = tizesek.at(tens);
    }
    const int hundreds = n == 3 ? digits.at(0).digitValue() : 0;
    if (hundreds > 0)
        words = egyes.at(hundreds) + QStringLiteral("száz") + words;
    return words;
}

namespace {

// The group must be below 1000, otherwise the result is an empty string.
QString CsoportBetuvel(unsigned long long group)
{
    return SzamBetuvelSzazas(QString::number(group));
}

// The whole part below 10^12 in words; "nulla" for 0.
QString EgeszBetuvel(unsigned long long n)
{
    if (n == 0)
        return QStringLiteral("nulla");
    const unsigned long long ones = n % 1000;
    const unsigned long long thousands = n / 1000 % 1000;
    const unsigned long long millions = n / 1000000 % 1000;
    const unsigned long long milliards = n / 1000000000 % 1000;
    QString text;
    // k is 1 while a millions or thousands group waits for a hyphen before the next one: 2345678
    // becomes "kettőmillió-háromszáznegyvenötezer-hatszázhetvennyolc". Milliards end in a space
    // instead and leave k at 0.
    int k = 0;
    if (milliards > 0)
        text = CsoportBetuvel(milliards) + QStringLiteral(" milliárd ");
    if (millions > 0) {
        text += CsoportBetuvel(millions) + QStringLiteral("millió");
        ++k;
    }
    if (thousands > 0) {
        if (k > 0) {
            text += QLatin1Char('-');
            --k;
        }
        text += CsoportBetuvel(thousands) + QStringLiteral("ezer");
        ++k;
    }
    if (ones > 0) {
        if (k > 0)
            text += QLatin1Char('-');
        text += CsoportBetuvel(ones);
    }
    return text.trimmed();
}

} // namespace

QString SzamBetuvel(double value)
{
    // The sign is dropped here, so a caller that needs it must add it.
    const long double v = std::fabs(static_cast<long double>(value));
    long double whole = std::trunc(v);
    // Hundredths to the nearest, halves to the even neighbour; 2.999 carries into 3.
    long double hundredths = std::nearbyint((v - whole) * 100);
    if (hundredths >= 100) {
        whole += 1;
        hundredths = 0;
    }
    // The remainder keeps the value within the four groups EgeszBetuvel reads; anything from 10^12
    // up is cut off.
    QString text = EgeszBetuvel(static_cast<unsigned long long>(std::fmod(whole, 1e12L)));
    const int c = static_cast<int>(hundredths);
    if (c > 0) {
        text += QStringLiteral(" egész ");
        // 0.05 reads "öt század", 0.5 reads "öt tized", and 0.25 just "huszonöt". The recursive
        // calls pass whole numbers, so they go one level deep.
        if (c < 10)
            text += SzamBetuvel(c) + QStringLiteral(" század");
        else if (c % 10 == 0)
            text += SzamBetuvel(c / 10) + QStringLiteral(" tized");
        else
            text += SzamBetuvel(c);
    }
    return text;
}

namespace {

// Weights from the left: 3 and 1 for lengths 8 and 12, 1 and 3 for length 13.
QChar EllenorzoSzamjegy(const QString &digits, int length)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const bool odd = i % 2 == 0;
        // Either way the last digit before the check digit weighs 3. For 123456789012 and length
        // 13 the sum is 26 + 22 * 3 = 92.
        const int weight = (length == 13) == odd ? 1 : 3;
        sum += digits.at(i).digitValue() * weight;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten; a sum of 92 gives 8.
    return QLatin1Char(char('0' + (10 - sum % 10) % 10));
}

} // namespace

QString VonalkodGeneralas(const QString &code, const QString &kind)
{
    // Any other kind, including different letter case, gets 12 digits.
    const int length = kind == QLatin1String("EAN-8") ? 8 : kind == QLatin1String("EAN-13") ? 13 : 12;
    QString digits;
    // A code already of full length contributes nothing, and the result is then all random. A
    // shorter or longer one gives its leading digits: "599" as EAN-8 keeps 599, then gets four
    // random digits and the check digit.
    if (code.trimmed().size() != length)
        for (const QChar ch : code.left(length - 1).trimmed())
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                digits += ch;
    // The generator is seeded once per run, so codes made in quick succession differ.
    while (digits.size() < length - 1)
        digits += QLatin1Char(char('0' + QRandomGenerator::global()->bounded(10)));
    return digits + EllenorzoSzamjegy(digits, length);
}
