/*
 * Fills an xls::Writer, saves it as an .xls file in a temporary folder and checks what another
 * program or the xls::Reader makes of that file. The table tests pair a lambda that writes one
 * cell with the values expected back, and the position in the table fixes the cell's row, so
 * writing and checking must use the same offset. Through TablazatCsv come the plain values,
 * through TablazatFods the types, formats and looks. The other tests cover long strings, the
 * sheet's limits, a target that cannot be written, and the format strings. Each test has its own
 * Writer and shares no state with the others.
 */
#include "platform/xls/xlsiro.h"
#include "platform/xls/xlsolvaso.h"
#include "tests/fixture/tablazat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace xls;

namespace {

// A file that cannot be opened gives an empty array, so a workbook that vanished would differ from
// its saved bytes just as a changed one would.
QByteArray Tartalom(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every kind of cell, read back through LibreOffice: the plain values from CSV, the kinds, number
// formats, bold, fills, alignment, wrapping, the formula and the column widths from flat ODF.
TEST(XlsIro, CellsReadBackAsWritten)
{
    // One written cell and what must come back for it. The lambda gets the row from the loop and
    // writes in column 0; the name goes beside it in column 1.
    struct Eset {
        const char *nev;
        std::function<void(Writer &, int sor)> iras;
        QString ertek;     // in the CSV of plain values (a percentage keeps its sign there)
        QString tipus;     // in flat ODF
        QString formatum;
    };
    // The third argument of numberFormat makes the suffix a currency, so this style reads back as
    // type "currency". The style called literal has the suffix as quoted text, and its cell stays
    // a plain "float".
    Style ft;
    ft.numberFormat = numberFormat(2, QStringLiteral(" Ft"), true);
    ft.align = Align::Right;
    Style literal;
    literal.numberFormat = numberFormat(0, QStringLiteral(" Ft"));
    Style szazalek;
    szazalek.numberFormat = QStringLiteral("0.00%");
    szazalek.align = Align::Centre;
    const QString hosszu = QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ €");
    // The order counts: the case at index i lands in row i + 1, and later checks name rows by
    // number. The fraction case holds 0.30000000000000004 as a double and must still show as 0.3.
    // Texts such as "=1+1" and "007" must stay strings, neither calculated nor stripped of their
    // zeros.
    const QList<Eset> esetek{
        {"accented text, 16-bit", [&](Writer &w, int s) { w.setText(s, 0, hosszu); }, hosszu, "string", ""},
        {"Latin-1 text", [](Writer &w, int s) { w.setText(s, 0, QStringLiteral("Ábécé áéíóöúü")); }, "Ábécé áéíóöúü", "string", ""},
        {"empty text", [](Writer &w, int s) { w.setText(s, 0, QString()); }, "", "", ""},
        {"zero", [](Writer &w, int s) { w.setNumber(s, 0, 0); }, "0", "float", ""},
        {"negative money", [&](Writer &w, int s) { w.setNumber(s, 0, -1234.5, ft); }, "-1234.5", "currency", "#,##0.00 [$Ft]"},
        {"literal text after the number", [&](Writer &w, int s) { w.setNumber(s, 0, 7, literal); }, "7", "float", "#,##0 Ft"},
        {"1e11", [](Writer &w, int s) { w.setNumber(s, 0, 1e11); }, "100000000000", "float", ""},
        {"fraction", [](Writer &w, int s) { w.setNumber(s, 0, 0.1 + 0.2); }, "0.3", "float", ""},
        {"date", [](Writer &w, int s) { w.setDate(s, 0, QDateTime(QDate(2024, 2, 29), QTime())); }, "", "date", "yyyy.mm.dd."},
        {"percent", [&](Writer &w, int s) { w.setNumber(s, 0, 0.125, szazalek); }, "12.5%", "percentage", "0.00%"},
        {"multi-line", [](Writer &w, int s) { w.setText(s, 0, QStringLiteral("első sor\nmásodik sor")); }, "első sor\nmásodik sor", "string", ""},
        {"formula-looking text", [](Writer &w, int s) { w.setText(s, 0, QStringLiteral("=1+1")); }, "=1+1", "string", ""},
        {"number-looking text", [](Writer &w, int s) { w.setText(s, 0, QStringLiteral("007")); }, "007", "string", ""},
    };
    QTemporaryDir mappa;
    const QString fajl = mappa.filePath(QStringLiteral("cellak.xls"));
    Writer w(QStringLiteral("Munka1"));
    Style fejlec;
    fejlec.bold = true;
    // The header takes row 0, which is why the cases start one row lower. Its bold is checked
    // against the cases, none of which is bold.
    w.setText(0, 0, QStringLiteral("Érték"), fejlec);
    w.setText(0, 1, QStringLiteral("Eset"), fejlec);
    for (int i = 0; i < esetek.size(); ++i) {
        esetek.at(i).iras(w, i + 1);
        w.setText(i + 1, 1, QString::fromUtf8(esetek.at(i).nev));
    }
    // Money in column C, summed below it; a filled cell with nothing in it.
    Style kitoltes;
    kitoltes.fill = QColor(255, 200, 100);
    w.setNumber(1, 2, 10.25, ft);
    w.setNumber(2, 2, -3, ft);
    w.setText(3, 2, QStringLiteral("kitöltött"), kitoltes);
    w.setBlank(4, 2, kitoltes);
    Style osszesen = ft;
    osszesen.bold = true;
    // Rows and columns count from 0: the sum stands in row 5 of column 2 and covers rows 1 to 2,
    // that is C2:C3. The caller supplies the result to store, here 10.25 - 3 = 7.25.
    w.setSum(5, 2, 1, 2, 7.25, osszesen);
    ASSERT_EQ(w.save(fajl), SaveResult::Saved);

    const QList<QStringList> csv = TablazatCsv(fajl, false);
    const TablazatLap lap = TablazatFods(fajl);
    // A header and 13 cases make 14 rows. The multi-line text must therefore stay within its own
    // cell, since a break taken as a row end would raise the count.
    ASSERT_EQ(csv.size(), esetek.size() + 1);
    for (int i = 0; i < esetek.size(); ++i) {
        const Eset &e = esetek.at(i);
        SCOPED_TRACE(e.nev);
        const TablazatCella c = lap.cella(i + 1, 0);
        // The date's plain text is not compared; its value is checked below from flat ODF, where
        // it has the fixed form 2024-02-29.
        if (e.tipus != QLatin1String("date")) {
            EXPECT_EQ(csv.at(i + 1).value(0), e.ertek);
        }
        EXPECT_EQ(c.tipus, e.tipus);
        EXPECT_EQ(c.formatum, e.formatum);
        EXPECT_FALSE(c.felkover);
    }
    // These rows are table positions plus one: negative money at index 4 is row 5, the date at 8
    // is row 9, the percentage at 9 is row 10 and the multi-line text at 10 is row 11. A case put
    // in above them shifts all four.
    EXPECT_EQ(lap.cella(9, 0).ertek, QStringLiteral("2024-02-29"));
    EXPECT_TRUE(lap.cella(11, 0).tordeles);
    // ODF calls right alignment "end" and centred "center".
    EXPECT_EQ(lap.cella(5, 0).igazitas, QStringLiteral("end"));
    EXPECT_EQ(lap.cella(10, 0).igazitas, QStringLiteral("center"));
    EXPECT_TRUE(lap.cella(0, 0).felkover);
    EXPECT_TRUE(lap.cella(0, 1).felkover);

    const TablazatCella szumma = lap.cella(5, 2);
    EXPECT_EQ(szumma.keplet, QStringLiteral("of:=SUM([.C2:.C3])"));
    EXPECT_EQ(szumma.ertek, QStringLiteral("7.25"));
    EXPECT_TRUE(szumma.felkover);
    EXPECT_EQ(szumma.formatum, QStringLiteral("#,##0.00 [$Ft]"));
    // The fill QColor(255, 200, 100) is ff, c8, 64 in hexadecimal. The cell with text and the
    // blank one must both carry it.
    EXPECT_EQ(lap.cella(3, 2).hatter, QStringLiteral("#ffc864"));
    EXPECT_EQ(lap.cella(4, 2).hatter, QStringLiteral("#ffc864"));
    // A blank cell keeps its fill but has no value type, so it does not turn into an empty string.
    EXPECT_EQ(lap.cella(4, 2).tipus, QString());
    // The widths follow the longest text of each column.
    ASSERT_GE(lap.oszlopSzelesseg.size(), 3);
    // The longest text in B is "literal text after the number" with 29 characters, in A the
    // accented one with 27, in C "kitöltött" with 9. A longer text in A or a shorter case name can
    // upset this order.
    EXPECT_GT(lap.oszlopSzelesseg.at(1), lap.oszlopSzelesseg.at(0));
    EXPECT_GT(lap.oszlopSzelesseg.at(0), lap.oszlopSzelesseg.at(2));
}

// The shared strings run over into CONTINUE records: one text longer than a record in 16-bit
// characters, another in Latin-1, and many short ones whose starts fall anywhere in the records.
TEST(XlsIro, StringsPastOneRecord)
{
    // U+0171 and U+0151 lie outside Latin-1, so those texts need two bytes a character: 9004
    // characters take 18008 bytes. The text of 12000 "a" and one "á" fits in one byte a character.
    // All three long texts are beyond the 8224 bytes of data that a BIFF8 record can hold.
    QStringList szovegek;
    szovegek << QString(9000, QChar(0x0171)) + QStringLiteral("vége") << QString(12000, QLatin1Char('a')) + QStringLiteral("á");
    // Every third text has an "ő" and so needs 16-bit characters, while the others fit in Latin-1.
    // The changing widths and number lengths move the string starts to ever different offsets.
    for (int i = 0; i < 3000; ++i)
        szovegek << (i % 3 == 0 ? QStringLiteral("ő sor %1") : QStringLiteral("sor %1")).arg(i);
    szovegek << QString(8300, QChar(0x0151));
    Writer w(QStringLiteral("Munka1"));
    for (int i = 0; i < szovegek.size(); ++i)
        w.setText(i, 0, szovegek.at(i));
    // The same text twice is stored once.
    w.setText(0, 1, szovegek.at(5));
    QTemporaryDir mappa;
    const QString fajl = mappa.filePath(QStringLiteral("hosszu.xls"));
    ASSERT_EQ(w.save(fajl), SaveResult::Saved);

    const QList<QStringList> csv = TablazatCsv(fajl, false);
    ASSERT_EQ(csv.size(), szovegek.size());
    // ASSERT stops at the first wrong row: once one string is misread, those after it are likely
    // wrong too, and thousands of failures would bury the first.
    for (int i = 0; i < szovegek.size(); ++i)
        ASSERT_EQ(csv.at(i).value(0), szovegek.at(i)) << "row " << i;
    // Index 5 is "ő sor 3", as two long texts stand before the numbered ones.
    EXPECT_EQ(csv.at(0).value(1), szovegek.at(5));
}

// A sheet of 65536 rows is written whole; a row more fails before anything is written, so the
// former file stays. A target below a regular file fails too, with nothing made.
TEST(XlsIro, SheetLimitsAndUnwritableTarget)
{
    QTemporaryDir mappa;
    const QString fajl = mappa.filePath(QStringLiteral("teli.xls"));
    Writer w(QStringLiteral("Munka1"));
    // Rows 0 to 65535 hold 1 to 65536, so the last row's value also proves that no row was lost.
    for (int sor = 0; sor < MaxRows; ++sor)
        w.setNumber(sor, 0, sor + 1);
    // Only the first row reaches the last column. It must come back MaxColumns wide, while the
    // last row has a single field.
    w.setText(0, MaxColumns - 1, QStringLiteral("utolsó oszlop"));
    ASSERT_EQ(w.save(fajl), SaveResult::Saved);
    // The bytes of the good file, against which each refused save is compared.
    const QByteArray regi = Tartalom(fajl);

    const QList<QStringList> csv = TablazatCsv(fajl, false);
    ASSERT_EQ(csv.size(), MaxRows);
    EXPECT_EQ(csv.last(), QStringList{QStringLiteral("65536")});
    EXPECT_EQ(csv.first().size(), MaxColumns);
    EXPECT_EQ(csv.first().last(), QStringLiteral("utolsó oszlop"));

    // MaxRows and MaxColumns are counts, so as indexes from 0 they are the first row and the first
    // column beyond the sheet.
    for (const auto &[sor, oszlop] : {std::pair{MaxRows, 0}, std::pair{0, MaxColumns}}) {
        // Each case works on a fresh copy of the full sheet, so that it breaks one limit only. The
        // excess shows up in the result of save, which must also fill in the error text.
        Writer tul = w;
        tul.setNumber(sor, oszlop, 1);
        QString hiba;
        EXPECT_EQ(tul.save(fajl, &hiba), SaveResult::TooLarge);
        EXPECT_FALSE(hiba.isEmpty());
        EXPECT_EQ(Tartalom(fajl), regi);
    }

    // A regular file stands where the path needs a folder. This fails for root too, whom missing
    // write permission would not stop.
    QFile akadaly(mappa.filePath(QStringLiteral("fajl")));
    ASSERT_TRUE(akadaly.open(QIODevice::WriteOnly));
    akadaly.close();
    Writer kicsi(QStringLiteral("Munka1"));
    kicsi.setText(0, 0, QStringLiteral("a"));
    QString hiba;
    EXPECT_EQ(kicsi.save(mappa.filePath(QStringLiteral("fajl/alatta.xls")), &hiba), SaveResult::WriteFailed);
    EXPECT_FALSE(hiba.isEmpty());
    // Besides the two known files nothing may be left, not even a partly written one. QDir lists
    // by name, hence this order.
    EXPECT_EQ(QDir(mappa.path()).entryList(QDir::Files), QStringList({QStringLiteral("fajl"), QStringLiteral("teli.xls")}));
}

// Number formats: a literal text goes in quotes, a currency code in "[$...]" after a blank.
TEST(XlsIro, NumberFormats)
{
    EXPECT_EQ(numberFormat(0), QStringLiteral("#,##0"));
    EXPECT_EQ(numberFormat(2, QStringLiteral(" Ft")), QStringLiteral("#,##0.00\" Ft\""));
    // In the currency form the suffix's leading blank stays outside the brackets: " Ft" becomes a
    // blank and [$Ft].
    EXPECT_EQ(numberFormat(2, QStringLiteral(" Ft"), true), QStringLiteral("#,##0.00 [$Ft]"));
    EXPECT_EQ(numberFormat(0, QStringLiteral(" db"), true), QStringLiteral("#,##0 [$db]"));
    // A suffix that itself holds a quotation mark cannot stand between quotes, so each of its
    // characters gets a backslash instead, the blank and the x included.
    EXPECT_EQ(numberFormat(1, QStringLiteral(" \"x\"")), QStringLiteral("#,##0.0\\ \\\"\\x\\\""));
}

// What the writer stores, the reader gives back: the imports read sheets the exports wrote.
TEST(XlsIro, CellsReadBackThroughTheReader)
{
    struct Eset {
        const char *nev;
        std::function<void(Writer &, int sor)> iras;
        Cell::Type tipus;
        QString szoveg;   // toText in the Hungarian locale
        QString formatum;
    };
    Style ft;
    ft.numberFormat = numberFormat(2, QStringLiteral(" Ft"), true);
    Style szazalek;
    szazalek.numberFormat = QStringLiteral("0.00%");
    const QString hosszu = QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ €");
    // There is no header here, so the case at index i is in row i. The percentage comes back as
    // the number 0,125, since a format does not change the value, while the date must come back
    // with a type of its own. An empty text reads as Empty, not as a Text of no length.
    const QList<Eset> esetek{
        {"accented text, 16-bit", [&](Writer &w, int s) { w.setText(s, 0, hosszu); }, Cell::Type::Text, hosszu, "General"},
        {"empty text", [](Writer &w, int s) { w.setText(s, 0, QString()); }, Cell::Type::Empty, "", "General"},
        {"zero", [](Writer &w, int s) { w.setNumber(s, 0, 0); }, Cell::Type::Number, "0", "General"},
        {"negative money", [&](Writer &w, int s) { w.setNumber(s, 0, -1234.5, ft); }, Cell::Type::Number, "-1234,5", ft.numberFormat},
        {"1e11, a code kept as a number", [](Writer &w, int s) { w.setNumber(s, 0, 1e11); }, Cell::Type::Number, "100000000000", "General"},
        {"date", [](Writer &w, int s) { w.setDate(s, 0, QDateTime(QDate(2024, 2, 29), QTime())); }, Cell::Type::Date, "2024-02-29", "yyyy.mm.dd."},
        {"percent", [&](Writer &w, int s) { w.setNumber(s, 0, 0.125, szazalek); }, Cell::Type::Number, "0,125", "0.00%"},
        {"multi-line", [](Writer &w, int s) { w.setText(s, 0, QStringLiteral("első\nmásodik")); }, Cell::Type::Text, "első\nmásodik", "General"},
        {"formula-looking text", [](Writer &w, int s) { w.setText(s, 0, QStringLiteral("=1+1")); }, Cell::Type::Text, "=1+1", "General"},
        {"number-looking text", [](Writer &w, int s) { w.setText(s, 0, QStringLiteral("007")); }, Cell::Type::Text, "007", "General"},
    };
    Writer w(QStringLiteral("Munka1"));
    for (int i = 0; i < esetek.size(); ++i)
        esetek.at(i).iras(w, i);
    w.setNumber(0, 1, 10.25, ft);
    w.setNumber(1, 1, -3, ft);
    // The sum goes into B3 over B1:B2 with 7.25 as its stored result, which the reader must not
    // hand out as the cell's value.
    w.setSum(2, 1, 0, 1, 7.25, ft);
    QTemporaryDir mappa;
    const QString fajl = mappa.filePath(QStringLiteral("olvasas.xls"));
    ASSERT_EQ(w.save(fajl), SaveResult::Saved);

    const QLocale magyar(QLocale::Hungarian, QLocale::Hungary);
    const Reader r(fajl);
    for (int i = 0; i < esetek.size(); ++i) {
        const Eset &e = esetek.at(i);
        SCOPED_TRACE(e.nev);
        const Cell c = r.cell(i, 0);
        EXPECT_EQ(c.type, e.tipus);
        // The text has the Hungarian decimal comma but neither grouping nor currency: -1234.5
        // gives "-1234,5" although its format has both.
        EXPECT_EQ(c.toText(magyar), e.szoveg);
        EXPECT_EQ(r.numberFormat(i, 0), e.formatum);
    }
    // A formula reads as empty, whatever its stored result.
    EXPECT_TRUE(r.cell(2, 1).isEmpty());
    // The address "B1" is row 0, column 1, the same cell that setNumber(0, 1, ...) filled.
    EXPECT_EQ(r.cell(QStringLiteral("B1")).toNumber(magyar), 10.25);
}
