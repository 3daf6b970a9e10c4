/*
 * Builds a one-sheet BIFF8 workbook in memory and wraps it in a compound file. Each setter turns
 * its value into a cell with an estimated width and hands it to keep(), which checks the position
 * and stores the cell in a map ordered by row, then column. workbook() first numbers the formats,
 * colours and strings in use, then writes the global records and the sheet's records, and
 * compoundFile() lays the joined bytes out in sectors. The records refer to one another by index
 * or byte position, so the order of collecting and the order of writing must stay in step. save()
 * refuses when a cell fell outside the sheet.
 */
#include "platform/xls/xlsiro.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QtEndian>
#include <QRegularExpression>
#include <climits>
#include <cmath>
#include <cstring>

namespace xls {

namespace {

// --- Bytes -----------------------------------------------------------------------------------------

class Bytes {
public:
    void u8(quint8 v) { m_data.append(char(v)); }
    // Low byte first, whatever the machine's own order: 0x0809 goes out as 09 08. u32() and f64()
    // build on this.
    void u16(quint16 v)
    {
        u8(quint8(v & 0xFF));
        u8(quint8(v >> 8));
    }
    void u32(quint32 v)
    {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(quint32(bits & 0xFFFFFFFFu));
        u32(quint32(bits >> 32));
    }
    void bytes(const QByteArray &b) { m_data.append(b); }
    void zeros(qsizetype n) { m_data.append(n, '\0'); }
    qsizetype size() const { return m_data.size(); }
    const QByteArray &data() const { return m_data; }
    // Overwrites four bytes already written and leaves the size as it was, so positions noted
    // earlier stay valid. The bytes at to at + 3 must exist.
    void put32(qsizetype at, quint32 v) { qToLittleEndian(v, m_data.data() + at); }

private:
    QByteArray m_data;
};

// BIFF8 keeps at most this many bytes in one record; more goes into CONTINUE records.
constexpr int RecordLimit = 8224;

namespace Rec {
constexpr quint16 Formula = 0x0006, Eof = 0x000A, Continue = 0x003C, Window1 = 0x003D, CodePage = 0x0042, ColInfo = 0x007D,
                  BoundSheet = 0x0085, Palette = 0x0092, Sst = 0x00FC, LabelSst = 0x00FD, ExtSst = 0x00FF, Xf = 0x00E0,
                  Blank = 0x0201, Number = 0x0203, Font = 0x0031, Dimensions = 0x0200, Window2 = 0x023E, Style = 0x0293,
                  Format = 0x041E, Bof = 0x0809;
}

// The length field has 16 bits and nothing is split here, so the caller keeps the body within
// RecordLimit. Only the shared strings can outgrow it, and sharedStrings() divides them itself.
void record(Bytes &out, quint16 type, const Bytes &body)
{
    out.u16(type);
    out.u16(quint16(body.size()));
    out.bytes(body.data());
}

// One character above U+00FF makes the whole string two bytes a character; the option byte written
// with the string says which form follows.
bool wide(const QString &text)
{
    for (const QChar ch : text)
        if (ch.unicode() > 0xFF)
            return true;
    return false;
}

// Characters one byte each (Latin-1) unless one lies above U+00FF.
void characters(Bytes &out, QStringView text, bool wideChars)
{
    for (const QChar ch : text) {
        if (wideChars)
            out.u16(ch.unicode());
        else
            out.u8(quint8(ch.unicode()));
    }
}

// A string with a 16-bit length (FORMAT) or an 8-bit one (FONT, BOUNDSHEET).
void string16(Bytes &out, const QString &text)
{
    const bool w = wide(text);
    out.u16(quint16(text.size()));
    out.u8(w ? 1 : 0);
    characters(out, text, w);
}

void string8(Bytes &out, const QString &text)
{
    // The length byte reaches 255, so the text is cut first. The width is judged on what is left:
    // a wide character beyond the cut does not matter.
    const QString t = text.left(255);
    const bool w = wide(t);
    out.u8(quint8(t.size()));
    out.u8(w ? 1 : 0);
    characters(out, t, w);
}

// --- Shared strings --------------------------------------------------------------------------------

// The shared-string table as SST and CONTINUE records. A string may run over into the next record;
// the part there starts with the option byte again. Each bucket of the EXTSST index notes where its
// first string starts: streamStart is the table's position in the stream.
void sharedStrings(Bytes &out, const QStringList &strings, quint32 total, qsizetype streamStart)
{
    // At least 8 strings a bucket, and more from 1025 strings on, so that there are never more
    // than 128 buckets and the index fits one record. 2000 strings give (2000 + 127) / 128 = 16 a
    // bucket, thus 125 buckets.
    const int perBucket = qMax(8, int((strings.size() + 127) / 128));
    struct BucketEntry {
        quint32 position;
        quint16 offset;
    };
    QList<BucketEntry> buckets;

    QList<Bytes> records(1);
    records[0].u32(total);
    records[0].u32(quint32(strings.size()));
    qsizetype recordStart = streamStart;   // the position of the current record's header
    const auto next = [&] {
        // The finished record takes its 4-byte header and its body. This must be added before the
        // new record is appended, as last() means the new one afterwards.
        recordStart += 4 + records.last().size();
        records.append(Bytes());
    };
    for (qsizetype i = 0; i < strings.size(); ++i) {
        const QString &s = strings.at(i);
        const bool w = wide(s);
        const int charSize = w ? 2 : 1;
        // The length and the option byte stay together with at least one character.
        if (RecordLimit - records.last().size() < 3 + charSize)
            next();
        // Noted only after a possible change of record, so that it points to where the string
        // really starts. The offset counts from the record's header: the first string lies at 12,
        // after the header and the two counts.
        if (i % perBucket == 0)
            buckets.append({quint32(recordStart + 4 + records.last().size()), quint16(4 + records.last().size())});
        records.last().u16(quint16(s.size()));
        records.last().u8(w ? 1 : 0);
        qsizetype done = 0;
        while (true) {
            // The division rounds down, so a two-byte character is never cut in half: with 5 bytes
            // left, 2 characters fit and one byte stays unused. The check before the string
            // ensures that at least one character fits the first time.
            const qsizetype fit = (RecordLimit - records.last().size()) / charSize;
            const qsizetype n = qMin(fit, s.size() - done);
            characters(records.last(), QStringView(s).mid(done, n), w);
            done += n;
            // Tested before the next record is begun, so a string that ends exactly at the limit
            // leaves no continuation without characters.
            if (done >= s.size())
                break;
            next();
            records.last().u8(w ? 1 : 0);
        }
    }
    for (qsizetype i = 0; i < records.size(); ++i)
        record(out, i == 0 ? Rec::Sst : Rec::Continue, records.at(i));

    Bytes ext;
    ext.u16(quint16(perBucket));
    for (const BucketEntry &b : buckets) {
        ext.u32(b.position);
        ext.u16(b.offset);
        ext.u16(0);
    }
    record(out, Rec::ExtSst, ext);
}

// --- Compound file ---------------------------------------------------------------------------------

constexpr quint32 FreeSect = 0xFFFFFFFF, EndOfChain = 0xFFFFFFFE, FatSect = 0xFFFFFFFD, DifSect = 0xFFFFFFFC, NoStream = 0xFFFFFFFF;
// The header gives the sector sizes as powers of two (9 and 6), and the tables below count 128
// entries of 4 bytes to a sector. A change here must be made there too.
constexpr int SectorSize = 512, MiniSectorSize = 64, MiniCutoff = 4096;

// Each entry comes to 128 bytes, so four fill a sector. The name has 64 bytes with its closing
// zero, which allows at most 31 characters.
void directoryEntry(Bytes &out, const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    Bytes entry;
    for (const QChar ch : name)
        entry.u16(ch.unicode());
    entry.zeros(64 - entry.size());
    // The length is in bytes and counts the closing zero: "Workbook" gives (8 + 1) * 2 = 18. An
    // unused entry has 0.
    entry.u16(quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
    entry.u8(type);
    entry.u8(1);   // black
    // No left and no right neighbour: the one stream hangs from the root entry as its child, so
    // the tree needs no more links.
    entry.u32(NoStream);
    entry.u32(NoStream);
    entry.u32(child);
    entry.zeros(16 + 4 + 8 + 8);   // class id, state bits, times
    entry.u32(start);
    entry.u32(size);
    entry.u32(0);
    out.bytes(entry.data());
}

// The compound file holding the one stream "Workbook". A stream below 4096 bytes lives in the mini
// stream of the root entry, in 64-byte sectors.
QByteArray compoundFile(const QByteArray &stream)
{
    const bool mini = stream.size() < MiniCutoff;
    const qsizetype miniSectors = mini ? (stream.size() + MiniSectorSize - 1) / MiniSectorSize : 0;
    // The mini stream is filled up to whole mini sectors, since the root entry states its size
    // with the padding. 1000 bytes take 16 mini sectors, so the content is 1024 bytes and takes
    // two big sectors.
    const QByteArray content = mini ? stream + QByteArray(miniSectors * MiniSectorSize - stream.size(), '\0') : stream;
    const qsizetype dataSectors = (content.size() + SectorSize - 1) / SectorSize;
    const qsizetype miniFatSectors = mini ? (miniSectors * 4 + SectorSize - 1) / SectorSize : 0;

    // The FAT covers every sector, its own and those of the DIFAT that lists it beyond 109.
    qsizetype fatSectors = 1, difatSectors = 0;
    // A FAT sector must itself be covered, so adding one may call for another; the count only
    // grows until it suffices. With 127 data sectors, one FAT sector and the directory make 129,
    // which needs 2; counted again it is 130, and 2 are enough.
    while (true) {
        // A DIFAT sector lists 127 FAT sectors and keeps its last slot for the link to the next
        // one. 110 to 236 FAT sectors need one, 237 need two.
        difatSectors = fatSectors > 109 ? (fatSectors - 109 + 126) / 127 : 0;
        const qsizetype total = fatSectors + difatSectors + 1 + miniFatSectors + dataSectors;
        const qsizetype needed = (total + 127) / 128;
        if (needed <= fatSectors)
            break;
        fatSectors = needed;
    }
    // Sectors are numbered from the one after the header: FAT, DIFAT, directory, mini FAT, data.
    // The output below must follow the same order, or the numbers point to the wrong sectors.
    const quint32 firstDifat = quint32(fatSectors);
    const quint32 directory = quint32(fatSectors + difatSectors);
    const quint32 firstMiniFat = directory + 1;
    const quint32 firstData = firstMiniFat + quint32(miniFatSectors);

    // Whole FAT sectors are filled; entries beyond the file's last sector stay marked as free.
    QList<quint32> fat(fatSectors * 128, FreeSect);
    for (qsizetype i = 0; i < fatSectors; ++i)
        fat[i] = FatSect;
    for (qsizetype i = 0; i < difatSectors; ++i)
        fat[firstDifat + i] = DifSect;
    fat[directory] = EndOfChain;
    // Each entry names the sector after it and the last one ends the chain: chain(5, 3) sets 5 to
    // 6, 6 to 7 and 7 to the end mark. A count of 0 writes nothing.
    const auto chain = [&fat](quint32 first, qsizetype count) {
        for (qsizetype i = 0; i < count; ++i)
            fat[first + i] = i + 1 < count ? quint32(first + i + 1) : EndOfChain;
    };
    chain(firstMiniFat, miniFatSectors);
    chain(firstData, dataSectors);

    Bytes out;
    // Header.
    out.bytes(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    out.zeros(16);
    out.u16(0x003E);
    out.u16(0x0003);
    out.u16(0xFFFE);
    out.u16(9);
    out.u16(6);
    out.zeros(6);
    out.u32(0);
    out.u32(quint32(fatSectors));
    out.u32(directory);
    out.u32(0);
    out.u32(MiniCutoff);
    out.u32(mini ? firstMiniFat : EndOfChain);
    out.u32(quint32(miniFatSectors));
    out.u32(difatSectors ? firstDifat : EndOfChain);
    out.u32(quint32(difatSectors));
    // The FAT begins at sector 0, so slot i simply holds i. The 109 slots bring the header to
    // exactly 512 bytes, one sector.
    for (qsizetype i = 0; i < 109; ++i)
        out.u32(i < fatSectors ? quint32(i) : FreeSect);

    for (const quint32 entry : std::as_const(fat))
        out.u32(entry);
    for (qsizetype d = 0; d < difatSectors; ++d) {
        for (qsizetype i = 0; i < 127; ++i) {
            // Goes on where the header's 109 slots end: the first DIFAT sector starts with FAT
            // sector 109, the second with 236.
            const qsizetype fatIndex = 109 + d * 127 + i;
            out.u32(fatIndex < fatSectors ? quint32(fatIndex) : FreeSect);
        }
        out.u32(d + 1 < difatSectors ? quint32(firstDifat + d + 1) : EndOfChain);
    }

    // The child is entry 1, the stream written next. For a small stream the root entry owns the
    // big sectors of the mini stream, and "Workbook" then starts at mini sector 0.
    directoryEntry(out, QStringLiteral("Root Entry"), 5, 1, mini ? firstData : EndOfChain, mini ? quint32(content.size()) : 0);
    // The size is the true length without padding, so that a reader stops where the records end.
    directoryEntry(out, QStringLiteral("Workbook"), 2, NoStream, mini ? 0 : firstData, quint32(stream.size()));
    // Two unused entries fill the directory up to its one sector of 512 bytes.
    directoryEntry(out, QString(), 0, NoStream, 0, 0);
    directoryEntry(out, QString(), 0, NoStream, 0, 0);

    if (mini) {
        Bytes miniFat;
        for (qsizetype i = 0; i < miniSectors; ++i)
            miniFat.u32(i + 1 < miniSectors ? quint32(i + 1) : EndOfChain);
        // The free marks fill the sector that was counted for the mini FAT. At most 64 mini
        // sectors are in use, 256 bytes of entries, so one sector is enough.
        while (miniFat.size() % SectorSize)
            miniFat.u32(FreeSect);
        out.bytes(miniFat.data());
    }
    out.bytes(content);
    out.zeros(dataSectors * SectorSize - content.size());
    return out.data();
}

// --- Cells -----------------------------------------------------------------------------------------

// Excel's day number: days since 30 December 1899, the time as the fraction of a day.
double serialDay(const QDateTime &value)
{
    static const QDate base(1899, 12, 30);
    // Noon on 1 March 2024 gives 45352.5. With this base 1 March 1900 is day 61, as Excel counts
    // it.
    return double(base.daysTo(value.date())) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

// How many characters a number takes in its format: its digits and group separators with the
// format's decimals, and the text around them.
int numberWidth(double value, const QString &format)
{
    // A format with a year is taken for a date, whose text is about as long as its pattern.
    if (format.contains(QLatin1String("yy")))
        return int(format.size());
    int decimals = 0;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    if (point >= 0)
        while (point + 1 + decimals < format.size() && format.at(point + 1 + decimals) == QLatin1Char('0'))
            ++decimals;
    // A percent format shows the value times 100: 0.125 in "0.0%" is measured as "12.5", and the
    // sign added at the end makes 5.
    const bool percent = format.contains(QLatin1Char('%'));
    const QString digits = QString::number(std::fabs(percent ? value * 100 : value), 'f', decimals);
    int width = int(digits.size()) + (value < 0 ? 1 : 0);
    if (format.contains(QLatin1Char(',')))
        width += int((digits.section(QLatin1Char('.'), 0, 0).size() - 1) / 3);
    QString rest = format;
    // What remains once the digit places and the marks round literals are gone is the text shown
    // beside the number: " Ft" in quotes leaves 3 characters.
    rest.remove(QRegularExpression(QStringLiteral("[#0,.%]"))).remove(QLatin1Char('"')).remove(QLatin1Char('[')).remove(QLatin1Char(']'))
        .remove(QLatin1Char('$'));
    return width + int(rest.size()) + (percent ? 1 : 0);
}

// The longest line decides, as the cell breaks at line ends: "abc" above "de" needs 3.
int textWidth(const QString &text)
{
    int width = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        width = qMax(width, int(line.size()));
    return width;
}

// The built-in number formats the file need not define.
int builtInFormat(const QString &format)
{
    static const QHash<QString, int> builtIn{{QStringLiteral("0"), 1},     {QStringLiteral("0.00"), 2},   {QStringLiteral("#,##0"), 3},
                                             {QStringLiteral("#,##0.00"), 4}, {QStringLiteral("0%"), 9}, {QStringLiteral("0.00%"), 10}};
    if (format.isEmpty())
        return 0;
    // -1 tells workbook() that the file must define this format itself.
    return builtIn.value(format, -1);
}

} // namespace

QString numberFormat(int decimals, const QString &suffix, bool currencyCode)
{
    QString format = QStringLiteral("#,##0");
    if (decimals > 0)
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    if (suffix.isEmpty())
        return format;
    // Only the currency form uses the trimmed text, as it puts its own blank before the bracket.
    // With 2 decimals " Ft" becomes #,##0.00 [$Ft] there, and #,##0.00" Ft" as a quoted literal.
    const QString text = suffix.trimmed();
    if (currencyCode)
        return format + QStringLiteral(" [$") + text + QLatin1Char(']');
    if (!suffix.contains(QLatin1Char('"')))
        return format + QLatin1Char('"') + suffix + QLatin1Char('"');
    // A quote cannot stand inside quotes: each character is escaped alone.
    for (const QChar ch : suffix)
        format += QLatin1Char('\\') + ch;
    return format;
}

Writer::Writer(const QString &sheetName)
    : m_sheetName(sheetName)
{
}

// The index is kept in the cells and becomes the number of a format record, so styles are only
// ever appended, never moved or removed.
int Writer::styleIndex(const Style &style)
{
    const qsizetype index = m_styles.indexOf(style);
    if (index >= 0)
        return int(index);
    m_styles.append(style);
    return int(m_styles.size() - 1);
}

bool Writer::keep(int row, int column, Cell cell, const Style &style)
{
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns) {
        // Nothing clears this again: one cell outside makes each later save() refuse, even if the
        // other cells are good.
        m_outside = true;
        return false;
    }
    cell.style = styleIndex(style);
    // Bold letters run wider: a tenth is added, rounded up, so 12 becomes 14 and 0 stays 0.
    if (style.bold)
        cell.width = cell.width + (cell.width + 9) / 10;
    // A second value for the same place replaces the first. The style of the replaced cell stays
    // in the list.
    m_cells[{row, column}] = cell;
    return true;
}

void Writer::setText(int row, int column, const QString &text, const Style &style)
{
    if (text.isEmpty()) {
        // No text, no cell; a styled one still shows its fill.
        if (!(style == Style()))
            setBlank(row, column, style);
        return;
    }
    Cell cell;
    cell.kind = Cell::Text;
    // Cut before it is measured, so that the width and the search for line ends see only the text
    // that is kept.
    cell.text = text.left(MaxTextLength);
    cell.width = textWidth(cell.text);
    // Wrapping is switched on in a copy, which counts as a style of its own if the caller's did
    // not wrap.
    Style s = style;
    if (cell.text.contains(QLatin1Char('\n')))
        s.wrap = true;
    keep(row, column, cell, s);
}

void Writer::setNumber(int row, int column, double value, const Style &style)
{
    Cell cell;
    cell.kind = Cell::Number;
    cell.number = value;
    cell.width = numberWidth(value, style.numberFormat);
    // Without a format numberWidth() would count no decimals, and 0.125 would be measured as one
    // character. The general form with up to 15 digits gives 5.
    if (style.numberFormat.isEmpty())
        cell.width = int(QString::number(value, 'g', 15).size());
    keep(row, column, cell, style);
}

void Writer::setDate(int row, int column, const QDateTime &value, const Style &style)
{
    Style s = style;
    if (s.numberFormat.isEmpty())
        s.numberFormat = QStringLiteral("yyyy.mm.dd.");
    Cell cell;
    // The file has no date cells here: a date is a plain number, and only its number format makes
    // it show as a date. That is why an empty format is replaced above.
    cell.kind = Cell::Number;
    cell.number = serialDay(value);
    cell.width = int(s.numberFormat.size());
    keep(row, column, cell, s);
}

void Writer::setBlank(int row, int column, const Style &style)
{
    keep(row, column, Cell(), style);
}

// Both rows count from 0 and belong to the range. keep() checks only the cell's own place, so the
// caller must give rows that lie within the sheet.
void Writer::setSum(int row, int column, int firstRow, int lastRow, double result, const Style &style)
{
    Cell cell;
    cell.kind = Cell::Sum;
    cell.number = result;
    cell.firstRow = firstRow;
    cell.lastRow = lastRow;
    cell.width = numberWidth(result, style.numberFormat);
    keep(row, column, cell, style);
}

QByteArray Writer::workbook() const
{
    // Number formats, palette colours and the shared strings, as the cells use them.
    QStringList formats;
    // This list and colourIndex run parallel to m_styles: entry i belongs to style i, and the
    // format records below are written from them in that order.
    QList<int> formatIndex;
    QList<QRgb> palette;
    QList<int> colourIndex;
    // Entries 8 and 9 stay black and white; the fills take the rest of the 56.
    constexpr int firstColour = 10, lastColour = 63;
    for (const Style &style : m_styles) {
        int f = builtInFormat(style.numberFormat);
        if (f < 0) {
            qsizetype i = formats.indexOf(style.numberFormat);
            if (i < 0) {
                formats.append(style.numberFormat);
                i = formats.size() - 1;
            }
            // The file's own formats are numbered from 164 in the order of the list; the FORMAT
            // records below count the same way. Styles with the same format share one number.
            f = 164 + int(i);
        }
        formatIndex.append(f);
        // 64 stands for no fill; the format records test for it.
        int colour = 64;
        if (style.fill.isValid()) {
            // The alpha part is dropped, so colours that differ only in it share one palette
            // entry.
            const QRgb rgb = style.fill.rgb() & 0xFFFFFF;
            qsizetype i = palette.indexOf(rgb);
            // There is room for 54 different fills, entries 10 to 63.
            if (i < 0 && palette.size() < lastColour - firstColour + 1) {
                palette.append(rgb);
                i = palette.size() - 1;
            }
            if (i < 0) {
                // The palette is full: the nearest colour stands in.
                int best = INT_MAX;
                for (qsizetype j = 0; j < palette.size(); ++j) {
                    const QColor c(palette.at(j));
                    // The distance is the sum of the differences in red, green and blue. On a tie
                    // the colour found first stays.
                    const int d = std::abs(c.red() - style.fill.red()) + std::abs(c.green() - style.fill.green()) + std::abs(c.blue() - style.fill.blue());
                    if (d < best) {
                        best = d;
                        i = j;
                    }
                }
            }
            colour = firstColour + int(i);
        }
        colourIndex.append(colour);
    }
    QStringList strings;
    QHash<QString, quint32> stringIndex;
    quint32 textCells = 0;
    for (const auto &[key, cell] : m_cells) {
        if (cell.kind != Cell::Text)
            continue;
        // Counts each text cell, while the list holds each text once: cells "a", "b", "a" give 3
        // cells and 2 strings. The table states both numbers.
        ++textCells;
        if (!stringIndex.contains(cell.text)) {
            stringIndex.insert(cell.text, quint32(strings.size()));
            strings.append(cell.text);
        }
    }

    // Workbook globals.
    Bytes globals;
    // Opens both parts of the stream; the kind tells the workbook globals (0x0005) from a
    // worksheet (0x0010).
    const auto bof = [](Bytes &out, quint16 kind) {
        Bytes b;
        b.u16(0x0600);
        b.u16(kind);
        b.u16(0x0DBB);
        b.u16(0x07CC);
        b.u32(0);
        b.u32(0x00000006);
        record(out, Rec::Bof, b);
    };
    bof(globals, 0x0005);
    {
        Bytes b;
        b.u16(1200);   // UTF-16
        record(globals, Rec::CodePage, b);
    }
    {
        Bytes b;
        b.u16(0);
        b.u16(0);
        b.u16(0x4000);
        b.u16(0x2000);
        b.u16(0x0038);
        b.u16(0);
        b.u16(0);
        b.u16(1);
        b.u16(600);
        record(globals, Rec::Window1, b);
    }
    // Fonts 0 to 3 (there is no font 4): 1 is the bold one.
    for (int i = 0; i < 4; ++i) {
        Bytes b;
        b.u16(200);
        b.u16(0);
        b.u16(0x7FFF);
        b.u16(i == 1 ? 700 : 400);
        b.u16(0);
        b.u8(0);
        b.u8(2);   // swiss
        b.u8(0xEE);   // East European
        b.u8(0);
        string8(b, QStringLiteral("Arial"));
        record(globals, Rec::Font, b);
    }
    for (qsizetype i = 0; i < formats.size(); ++i) {
        Bytes b;
        b.u16(quint16(164 + i));
        string16(b, formats.at(i));
        record(globals, Rec::Format, b);
    }
    // Fifteen style formats and the default cell format 15, then one per style of the cells.
    const auto xf = [&globals](quint16 font, quint16 format, bool styleXf, quint8 alignment, quint8 colour) {
        Bytes b;
        b.u16(font);
        b.u16(format);
        b.u16(styleXf ? 0xFFF5 : 0x0001);
        b.u8(alignment);
        b.u8(0);
        b.u8(0);
        b.u8(styleXf ? 0 : 0xFC);
        b.u32(0);
        b.u32(colour == 64 ? 0 : (1u << 26));
        // The fill colour takes the low 7 bits, the background colour 64 the next ones: colour 10
        // gives 10 + 8192 = 8202. The pattern written before it is solid only if there is a fill.
        b.u16(quint16(colour | (64 << 7)));
        record(globals, Rec::Xf, b);
    };
    // Exactly 16 records must come first: the columns refer to format 15, and the cells add 16 to
    // their style's index.
    for (int i = 0; i < 16; ++i)
        xf(0, 0, i < 15, 0x20, 64);
    for (qsizetype i = 0; i < m_styles.size(); ++i) {
        const Style &s = m_styles.at(i);
        // Alignment in the low bits, 0 for general, then 0x08 for wrapping: centred and wrapped
        // text gives 2 + 0x08 + 0x20 = 0x2A.
        const quint8 alc = s.align == Align::Left ? 1 : s.align == Align::Centre ? 2 : s.align == Align::Right ? 3 : 0;
        xf(s.bold ? 1 : 0, quint16(formatIndex.at(i)), false, quint8(alc | (s.wrap ? 0x08 : 0) | 0x20), quint8(colourIndex.at(i)));
    }
    {
        Bytes b;
        b.u16(0x8000);   // built-in "Normal" over format 0
        b.u8(0);
        b.u8(0xFF);
        record(globals, Rec::Style, b);
    }
    if (!palette.isEmpty()) {
        Bytes b;
        b.u16(56);
        for (int i = 8; i < 64; ++i) {
            // The fills stand from entry 10 on, just as their styles refer to them. Entry 8 is
            // black, and entry 9 and those after the last fill are white.
            const QRgb rgb = i >= firstColour && i - firstColour < palette.size() ? palette.at(i - firstColour) : i == 8 ? 0 : 0xFFFFFF;
            b.u8(quint8(qRed(rgb)));
            b.u8(quint8(qGreen(rgb)));
            b.u8(quint8(qBlue(rgb)));
            b.u8(0);
        }
        record(globals, Rec::Palette, b);
    }
    qsizetype sheetOffsetAt = 0;
    {
        Bytes b;
        b.u32(0);   // the sheet's position, filled in below
        b.u8(0);
        b.u8(0);
        string8(b, m_sheetName);
        // Must be noted before the record is appended: the position field is the first in the
        // body, 4 bytes after the record's start.
        sheetOffsetAt = globals.size() + 4;
        record(globals, Rec::BoundSheet, b);
    }
    // The globals open the stream, so their size so far is the table's position in it. A record
    // put in front of the table must be written before this call.
    sharedStrings(globals, strings, textCells, globals.size());
    record(globals, Rec::Eof, Bytes());

    // The sheet.
    Bytes sheet;
    bof(sheet, 0x0010);
    QList<int> widths;
    int lastRow = -1;
    for (const auto &[key, cell] : m_cells) {
        // Cells come row by row, so a later row may reach further right. Columns passed over get
        // width 0 and end up at the least width below.
        if (widths.size() <= key.second)
            widths.resize(key.second + 1, 0);
        widths[key.second] = qMax(widths.at(key.second), cell.width);
        lastRow = qMax(lastRow, key.first);
    }
    for (qsizetype c = 0; c < widths.size(); ++c) {
        Bytes b;
        b.u16(quint16(c));
        b.u16(quint16(c));
        // In 256ths of a character: at least 8 characters, two to spare, at most 255. A width of
        // 12 gives 14 * 256 = 3584; the limit gives 65280, which still fits 16 bits.
        b.u16(quint16(qMin(255, qMax(8, widths.at(c)) + 2) * 256));
        b.u16(15);
        b.u16(0);
        b.u16(0);
        record(sheet, Rec::ColInfo, b);
    }
    {
        Bytes b;
        b.u32(0);
        // The row after the last one used; a sheet without cells has lastRow -1 and so gives 0.
        b.u32(quint32(lastRow + 1));
        b.u16(0);
        b.u16(quint16(widths.size()));
        b.u16(0);
        record(sheet, Rec::Dimensions, b);
    }
    for (const auto &[key, cell] : m_cells) {
        Bytes b;
        b.u16(quint16(key.first));
        b.u16(quint16(key.second));
        b.u16(quint16(16 + cell.style));
        switch (cell.kind) {
        case Cell::Blank:
            record(sheet, Rec::Blank, b);
            break;
        case Cell::Text:
            b.u32(stringIndex.value(cell.text));
            record(sheet, Rec::LabelSst, b);
            break;
        case Cell::Number:
            b.f64(cell.number);
            record(sheet, Rec::Number, b);
            break;
        case Cell::Sum: {
            b.f64(cell.number);
            b.u16(0x0001);   // calculate again on opening
            b.u32(0);
            // An area reference (relative) and SUM with one argument.
            b.u16(13);
            // The 13 bytes announced above are 9 for the area and 4 for the call. The operand
            // stands before the function that takes it.
            b.u8(0x25);
            b.u16(quint16(cell.firstRow));
            b.u16(quint16(cell.lastRow));
            // The two top bits mark row and column as relative: column 2 becomes 0xC002. First and
            // last column are the same, as the sum runs down the cell's own column.
            b.u16(quint16(0xC000 | key.second));
            b.u16(quint16(0xC000 | key.second));
            b.u8(0x42);
            b.u8(1);
            b.u16(4);
            record(sheet, Rec::Formula, b);
            break;
        }
        }
    }
    {
        Bytes b;
        b.u16(0x06B6);
        b.u16(0);
        b.u16(0);
        b.u16(64);
        b.u16(0);
        b.u16(0);
        b.u16(0);
        b.u32(0);
        record(sheet, Rec::Window2, b);
    }
    record(sheet, Rec::Eof, Bytes());

    // The sheet follows the globals directly, so its position is known only once they are
    // complete.
    globals.put32(sheetOffsetAt, quint32(globals.size()));
    return compoundFile(globals.data() + sheet.data());
}

SaveResult Writer::save(const QString &path, QString *error) const
{
    if (m_outside) {
        if (error)
            *error = QStringLiteral("The sheet holds at most %1 rows and %2 columns.").arg(MaxRows).arg(MaxColumns);
        return SaveResult::TooLarge;
    }
    const QByteArray data = workbook();
    QSaveFile file(path);
    // The target is replaced only by commit(). If opening or writing fails, or fewer bytes are
    // written than given, commit() is not reached and the former file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return SaveResult::WriteFailed;
    }
    return SaveResult::Saved;
}

} // namespace xls
