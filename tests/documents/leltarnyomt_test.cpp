/*
 * Prints a single stocktake correction and checks what ends up on the page. A test stores the
 * header with leltar(), adds lines with tetel() and prints with nyomtat(); then it reads the
 * laid-out report by item name, or the words of the recorded PDF. The header id 7 is fixed in both
 * helpers, so there is one correction at a time, and a test that needs another one empties the
 * tables first.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "documents/leltarnyomt.h"
#include "platform/db/query.h"
#include "tests/fixture/bizonylatnyomtatasteszt.h"

namespace {

// Expected in place of a text when the named item is not on the page, which keeps it apart from an
// item printed empty.
const QString Nincs = QStringLiteral("<nincs>");

// A correction of Főraktár dated 2024-03-05 whose quantities print with one decimal.
class LeltarNyomtatas : public BizonylatNyomtatasTeszt {
protected:
    // Returns the fixed id, the same one that tetel() writes into its lines. A note left out is
    // stored as null and not as empty text.
    int leltar(const QString &megjegyzes = QString())
    {
        db::exec(mainDb(),
                 QStringLiteral("insert into leltar (id, kelt, cim, megjegyzes, raktarid, tizedesbeallitasok) values (7, '2024-03-05', 'Havi leltár', ?, ?, "
                                "'1000')"),
                 {megjegyzes.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(megjegyzes), m_foraktar});
        return 7;
    }
    // The signed difference goes into both the quantity and the stock change. Product name and
    // code are written on the line itself, and the date repeats the header's.
    void tetel(double kulonbozet, const QString &mee = QStringLiteral("db"), const QString &megjegyzes = QString())
    {
        db::exec(mainDb(),
                 QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, termekkod, mee, mennyiseg, keszletvaltozas, "
                                "megjegyzes, afakod, datum) values ('L', 7, ?, ?, 'Alma', 'A-1', ?, ?, ?, ?, 0, '2024-03-05')"),
                 {m_foraktar, m_alma, mee, kulonbozet, kulonbozet, megjegyzes});
    }
    // This method hides the base class's method of the same name, so the call has to name the
    // base. Each print gets a new form, which lets a test print the same correction twice.
    bool nyomtat(int id) { return BizonylatNyomtatasTeszt::nyomtat(std::make_unique<TLeltarNyomtForm>(), id, QStringLiteral("leltar"), QStringLiteral("biztetel")); }
};

} // namespace

TEST_F(LeltarNyomtatas, NoPrinterOrAVanishedCorrectionPrintsNothing)
{
    // The correction is stored complete with a line, so an empty document cannot be the reason
    // that nothing prints.
    const int id = leltar();
    tetel(1);
    nemNyomtathato([this](int nyomtatando) { return nyomtat(nyomtatando); }, id,
                   QStringLiteral("Ezt a leltárkorrekciót egy másik felhasználó törölte a rendszerből!"));
}

// The header, the job's name, the lines with their own decimals and sign, and the signature.
TEST_F(LeltarNyomtatas, HeaderLinesAndSignature)
{
    const int id = leltar(QStringLiteral("számolta: Kati"));
    // 2.25 is exact in binary and thus a true tie at one decimal. The expected -2.3 asks for
    // rounding away from zero with the sign kept; rounding to even would give -2.2.
    tetel(-2.25);
    ASSERT_TRUE(nyomtat(id));
    EXPECT_EQ(m_printers->jobs().last().job.documentName, QStringLiteral("Leltárkorrekció (7)"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Cim")), QStringLiteral("LELTÁRKORREKCIÓ"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Sorszam")), QStringLiteral("7"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Megnevezes")), QStringLiteral("Havi leltár"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Raktar")), QStringLiteral("Főraktár"));
    EXPECT_EQ(szoveg(0, QStringLiteral("FejMegjegyzes")), QStringLiteral("számolta: Kati"));
    EXPECT_EQ(sorSzoveg(0, QStringLiteral("MENNYISEG")), SzamFormat(1, -2.3));
    EXPECT_EQ(sorSzoveg(0, QStringLiteral("TERMEKID")), QString::number(m_alma));
    EXPECT_EQ(szoveg(0, QStringLiteral("Alairas1")), QStringLiteral("Leltáros aláírása"));
    // The correction has a single line, so no total may print.
    EXPECT_EQ(szoveg(0, QStringLiteral("SumMennyiseg")), Nincs);
}

// The column captions stand under the title, and a line's number apart from its product's name.
TEST_F(LeltarNyomtatas, CaptionsUnderTheTitleNumberApartFromTheName)
{
    const int id = leltar();
    tetel(1);
    ASSERT_TRUE(nyomtat(id));
    // Maps each band's name to its top edge. Both names are asserted first, because value()
    // returns 0 for a missing one and the comparison could then pass by accident.
    QMap<QString, double> tetejek;
    for (const report::PlacedBand &sav : lapok().pages.at(0).bands)
        tetejek.insert(sav.name, sav.top);
    ASSERT_TRUE(tetejek.contains(QStringLiteral("Cimsav")));
    ASSERT_TRUE(tetejek.contains(QStringLiteral("Oszlopfej")));
    EXPECT_LT(tetejek.value(QStringLiteral("Cimsav")), tetejek.value(QStringLiteral("Oszlopfej")));
    // Read from the PDF and not from the layout: were the number and the name printed run
    // together, neither would be found as a word of its own.
    QStringList szavak;
    for (const PdfWord &szo : pdfWords(m_printers->jobs().last().pdf, 1))
        szavak.append(szo.text);
    for (const QString &szo : {QStringLiteral("Sorsz."), QStringLiteral("Termék"), QString::number(m_alma), QStringLiteral("Alma")})
        EXPECT_TRUE(szavak.contains(szo)) << szo.toStdString() << " in " << szavak.join(QLatin1Char(' ')).toStdString();
}

// The quantity total prints only for more than one line, all in one unit.
TEST_F(LeltarNyomtatas, TotalRules)
{
    // With one unit the sum is 3 - 5 = -2. " DB " counts as the same unit as "db", so blanks and
    // case do not matter, and the unit prints as the first line has it.
    const struct {
        const char *nev;
        QList<QPair<double, QString>> sorok;
        QString osszeg, mee;
    } esetek[] = {
        {"one line", {{3, "db"}}, Nincs, Nincs},
        {"one unit", {{3, "db"}, {-5, "db"}}, SzamFormat(1, -2), QStringLiteral("db")},
        {"one unit in other case and blanks", {{3, "db"}, {-5, " DB "}}, SzamFormat(1, -2), QStringLiteral("db")},
        {"two units", {{3, "db"}, {1, "kg"}}, Nincs, Nincs},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The next case stores correction 7 again, and lines left from the previous case would be
        // added to its total.
        sql(QStringLiteral("delete from biztetel; delete from leltar"));
        const int id = leltar();
        for (const auto &[kulonbozet, mee] : e.sorok)
            tetel(kulonbozet, mee);
        ASSERT_TRUE(nyomtat(id));
        EXPECT_EQ(szoveg(0, QStringLiteral("SumMennyiseg")), e.osszeg);
        EXPECT_EQ(szoveg(0, QStringLiteral("SumMee")), e.mee);
    }
}

// With shelves kept, a line's shelf follows its note; a product without a shelf in the warehouse
// prints its note alone.
TEST_F(LeltarNyomtatas, ShelfText)
{
    set(Beall::PolchelyKezelese, QStringLiteral("1"));
    const int id = leltar();
    tetel(1, QStringLiteral("db"), QStringLiteral("sérült"));
    // Shelves are switched on but the product has none yet, so the note must print without a shelf
    // line.
    ASSERT_TRUE(nyomtat(id));
    EXPECT_EQ(sorSzoveg(0, QStringLiteral("Megjegyzes")), QStringLiteral("sérült"));
    // The shelf belongs to this warehouse and product together. The second print of the same
    // correction picks it up and puts it on a line of its own below the note.
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1, %2, 'P-12')").arg(m_foraktar).arg(m_alma));
    ASSERT_TRUE(nyomtat(id));
    EXPECT_EQ(sorSzoveg(0, QStringLiteral("Megjegyzes")), QStringLiteral("sérült\nPolchely: P-12"));
}
