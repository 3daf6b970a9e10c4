#include "platform/xls/xlsolvaso.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cmath>
#include <freexl.h>
#include <vector>

namespace xls {

namespace {

// --- The compound file (the container of the workbook stream) -------------------------------------

quint8 U8(QByteArrayView b, qsizetype at)
{
    return at >= 0 && at < b.size() ? quint8(b[at]) : 0;
}

quint16 U16(QByteArrayView b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    return quint16(quint8(b[at])) | quint16(quint8(b[at + 1])) << 8;
}

quint32 U32(QByteArrayView b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    return quint32(U16(b, at)) | quint32(U16(b, at + 2)) << 16;
}

// At most n bytes of b from at, as QByteArray::mid cuts them; empty where at lies outside b.
QByteArrayView Part(QByteArrayView b, qsizetype at, qsizetype n)
{
    if (at < 0 || at >= b.size() || n <= 0)
        return {};
    return b.sliced(at, std::min(n, b.size() - at));
}

constexpr quint32 EndOfChain = 0xFFFFFFFE;

// The sectors a chain has passed. A chain that leaves its table, or comes back to a sector it passed,
// belongs to a damaged file: walked on, it would repeat its sectors without end.
class Walk {
public:
    explicit Walk(qsizetype sectors) : m_passed(size_t(sectors), false) {}
    // False when n lies outside the table or was passed before.
    bool enter(quint32 n)
    {
        if (n >= m_passed.size() || m_passed[n])
            return false;
        m_passed[n] = true;
        return true;
    }

private:
    std::vector<bool> m_passed;
};

// A stream of a compound file by its name ("Workbook", or "Book" of older files); empty when the
// file is no compound file, has no such stream, or is damaged: a chain that loops, a FAT of more
// sectors than the file has, or a directory entry cut off at the end of the file.
QByteArray CompoundStream(const QByteArray &file)
{
    static const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    if (file.size() < 512 || !file.startsWith(signature))
        return {};
    const int shift = U16(file, 0x1E);
    if (shift != 9 && shift != 12)
        return {};
    const qsizetype sectorSize = qsizetype(1) << shift;
    const qsizetype sectors = (file.size() - 512) / sectorSize + 1;
    const auto sectorAt = [&](quint32 n) -> qsizetype { return (qsizetype(n) + 1) * sectorSize; };

    // The FAT: its sectors are listed in the header and then in the DIFAT chain.
    const quint32 fatCount = U32(file, 0x2C);
    if (fatCount > quint64(sectors))
        return {};
    QList<quint32> fatSectors;
    for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
        fatSectors.append(U32(file, 0x4C + 4 * i));
    Walk difatWalk(sectors);
    for (quint32 difat = U32(file, 0x44); difat < EndOfChain && quint32(fatSectors.size()) < fatCount;) {
        if (!difatWalk.enter(difat))
            return {};
        const qsizetype at = sectorAt(difat);
        const qsizetype perSector = sectorSize / 4 - 1;
        for (qsizetype i = 0; i < perSector && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors.append(U32(file, at + 4 * i));
        difat = U32(file, at + 4 * perSector);
    }
    QList<quint32> fat;
    for (quint32 s : fatSectors) {
        if (qsizetype(s) >= sectors)
            return {};
        for (qsizetype i = 0; i < sectorSize / 4; ++i)
            fat.append(U32(file, sectorAt(s) + 4 * i));
    }
    // A chain's sectors appended in order, each cut at the end of where it lies; empty when the chain
    // leaves its table or loops.
    const auto chain = [](quint32 start, const QList<quint32> &table, QByteArrayView where, qsizetype size, qsizetype offset) {
        QByteArray data;
        Walk walk(table.size());
        for (; start < EndOfChain; start = table[start]) {
            if (!walk.enter(start))
                return QByteArray();
            data.append(Part(where, offset + qsizetype(start) * size, size));
        }
        return data;
    };
    // The big sectors are numbered from the one after the header.
    const auto bigChain = [&](quint32 start) { return chain(start, fat, file, sectorSize, sectorSize); };

    const QByteArray directory = bigChain(U32(file, 0x30));
    if (directory.size() < 128 || directory.size() % 128 != 0)
        return {};
    const QByteArray root = directory.left(128);
    // An entry's name holds at most 64 bytes; a longer length marks a damaged directory, which
    // FreeXL would read past.
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128)
        if (U16(directory, at + 0x40) > 64)
            return {};
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
        const int nameBytes = U16(directory, at + 0x40);
        if (nameBytes < 2 || nameBytes > 64 || directory[at + 0x42] != 2)
            continue;
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at), nameBytes / 2 - 1);
        if (name != QLatin1String("Workbook") && name != QLatin1String("Book"))
            continue;
        const quint32 start = U32(directory, at + 0x74);
        const quint32 size = U32(directory, at + 0x78);
        QByteArray data;
        if (size < U32(file, 0x38)) {
            // A small stream lives in the mini stream, which the root entry holds.
            const qsizetype miniSize = qsizetype(1) << U16(file, 0x20);
            const QByteArray ministream = bigChain(U32(root, 0x74));
            QList<quint32> minifat;
            const QByteArray minifatData = bigChain(U32(file, 0x3C));
            for (qsizetype i = 0; i + 4 <= minifatData.size(); i += 4)
                minifat.append(U32(minifatData, i));
            data = chain(start, minifat, ministream, miniSize, 0);
        } else {
            data = bigChain(start);
        }
        if (data.size() < qsizetype(size))
            return {};
        data.truncate(size);
        return data;
    }
    return {};
}

// --- The workbook's records --------------------------------------------------------------------------

// The number formats Excel does not store in the file.
QString BuiltInFormat(int index)
{
    switch (index) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 14: return QStringLiteral("m/d/yy");
    case 49: return QStringLiteral("@");
    default: return QStringLiteral("General");
    }
}

// A BIFF8 unicode string (16-bit length, option byte) starting at at.
QString UnicodeString(QByteArrayView b, qsizetype at)
{
    const int length = U16(b, at);
    const bool wide = U8(b, at + 2) & 1;
    const qsizetype start = at + 3;
    if (wide) {
        QString s;
        for (int i = 0; i < length && start + 2 * i + 2 <= b.size(); ++i)
            s += QChar(U16(b, start + 2 * i));
        return s;
    }
    return QString::fromLatin1(Part(b, start, length));
}

struct Records {
    bool encrypted = false;
    QHash<int, QString> formats;
    QList<int> styleFormats;
    QHash<quint32, int> cellStyles;
};

Records ReadRecords(const QByteArray &stream)
{
    Records r;
    qsizetype firstSheet = -1;
    qsizetype at = 0;
    // The workbook globals: up to their end-of-file record.
    while (at + 4 <= stream.size()) {
        const quint16 type = U16(stream, at);
        const quint16 length = U16(stream, at + 2);
        const QByteArrayView data = Part(stream, at + 4, length);
        at += 4 + length;
        if (type == 0x002F) {   // FILEPASS
            r.encrypted = true;
            return r;
        }
        if (type == 0x041E)   // FORMAT
            r.formats.insert(U16(data, 0), UnicodeString(data, 2));
        else if (type == 0x00E0)   // XF
            r.styleFormats.append(U16(data, 2));
        else if (type == 0x0085 && firstSheet < 0 && U8(data, 5) == 0)   // BOUNDSHEET of a worksheet
            firstSheet = U32(data, 0);
        else if (type == 0x000A)   // EOF
            break;
    }
    if (firstSheet < 0)
        return r;
    const auto style = [&r](quint32 row, quint32 column, int xf) { r.cellStyles.insert(row << 16 | column, xf); };
    at = firstSheet;
    for (int records = 0; at + 4 <= stream.size(); ++records) {
        const quint16 type = U16(stream, at);
        const quint16 length = U16(stream, at + 2);
        const QByteArrayView data = Part(stream, at + 4, length);
        at += 4 + length;
        switch (type) {
        case 0x0203:   // NUMBER
        case 0x027E:   // RK
        case 0x00FD:   // LABELSST
        case 0x0204:   // LABEL
        case 0x0006:   // FORMULA
        case 0x0201:   // BLANK
        case 0x0205:   // BOOLERR
            style(U16(data, 0), U16(data, 2), U16(data, 4));
            break;
        case 0x00BD:   // MULRK: (style, value) pairs of 6 bytes
        case 0x00BE: {   // MULBLANK: styles of 2 bytes
            const int step = type == 0x00BD ? 6 : 2;
            const quint16 row = U16(data, 0);
            const quint16 first = U16(data, 2);
            for (qsizetype i = 0; 4 + i * step + 2 <= data.size() - 2; ++i)
                style(row, first + i, U16(data, 4 + i * step));
            break;
        }
        default:
            break;
        }
        if (type == 0x000A && records > 0)
            break;
    }
    return r;
}

QString Shortest(double v, const QLocale &locale)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e17)
        return QString::number(v, 'f', 0);
    QString s = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('e')))
        s.replace(QLatin1Char('.'), locale.decimalPoint());
    return s;
}

} // namespace

ReadError::ReadError(Kind kind, const QString &detail)
    : std::runtime_error(detail.toStdString())
    , m_kind(kind)
{
}

QString Cell::toText(const QLocale &locale) const
{
    switch (type) {
    case Type::Number: return Shortest(number, locale);
    case Type::Text:
    case Type::Date: return text;
    case Type::Empty: break;
    }
    return {};
}

std::optional<double> Cell::toNumber(const QLocale &locale) const
{
    if (type == Type::Number)
        return number;
    if (type != Type::Text)
        return std::nullopt;
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Reader::Reader(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw ReadError(ReadError::Kind::NotXls, QStringLiteral("cannot open %1").arg(path));
    if (file.size() > MaxFileSize)
        throw ReadError(ReadError::Kind::NotXls, QStringLiteral("%1 is too large").arg(path));
    const QByteArray content = file.readAll();
    file.close();
    if (content.startsWith("PK\x03\x04"))
        throw ReadError(ReadError::Kind::Xlsx, QStringLiteral("%1 is a zip file").arg(path));
    const QByteArray stream = CompoundStream(content);
    if (stream.isEmpty())
        throw ReadError(ReadError::Kind::NotXls, QStringLiteral("%1 holds no workbook stream").arg(path));
    Records records = ReadRecords(stream);
    if (records.encrypted)
        throw ReadError(ReadError::Kind::Password, QStringLiteral("%1 is encrypted").arg(path));

    const QByteArray name = QFile::encodeName(path);
    const void *handle = nullptr;
    int rc = freexl_open(name.constData(), &handle);
    if (rc == FREEXL_OK && handle)
        rc = freexl_select_active_worksheet(handle, 0);
    if (rc != FREEXL_OK || !handle) {
        if (handle)
            freexl_close(handle);
        throw ReadError(ReadError::Kind::NotXls, QStringLiteral("FreeXL error %1 on %2").arg(rc).arg(path));
    }
    m_handle = handle;
    m_formats = std::move(records.formats);
    m_styleFormats = std::move(records.styleFormats);
    m_cellStyles = std::move(records.cellStyles);
}

Reader::~Reader()
{
    if (m_handle)
        freexl_close(m_handle);
}

Cell Reader::cell(int row, int column) const
{
    Cell c;
    FreeXL_CellValue value;
    if (row < 0 || column < 0 || column > 0xFFFF
        || freexl_get_cell_value(m_handle, unsigned(row), static_cast<unsigned short>(column), &value) != FREEXL_OK)
        return c;
    switch (value.type) {
    case FREEXL_CELL_INT:
        c.type = Cell::Type::Number;
        c.number = value.value.int_value;
        break;
    case FREEXL_CELL_DOUBLE:
        c.type = Cell::Type::Number;
        c.number = value.value.double_value;
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        c.type = Cell::Type::Text;
        c.text = QString::fromUtf8(value.value.text_value);
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        c.type = Cell::Type::Date;
        c.text = QString::fromUtf8(value.value.text_value);
        break;
    default:
        break;
    }
    return c;
}

Cell Reader::cell(const QString &address) const
{
    int row = 0;
    int column = 0;
    return parseAddress(address, row, column) ? cell(row, column) : Cell();
}

QString Reader::numberFormat(int row, int column) const
{
    const auto style = m_cellStyles.constFind(quint32(row) << 16 | quint32(column));
    if (row < 0 || column < 0 || style == m_cellStyles.constEnd() || *style >= m_styleFormats.size())
        return BuiltInFormat(0);
    const int format = m_styleFormats.at(*style);
    return m_formats.value(format, BuiltInFormat(format));
}

QString Reader::numberFormat(const QString &address) const
{
    int row = 0;
    int column = 0;
    return parseAddress(address, row, column) ? numberFormat(row, column) : BuiltInFormat(0);
}

bool parseAddress(const QString &address, int &row, int &column)
{
    qsizetype i = 0;
    int col = 0;
    while (i < address.size() && address[i] >= QLatin1Char('A') && address[i] <= QLatin1Char('Z') && i < 2) {
        col = col * 26 + (address[i].unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || col > 256)
        return false;
    const QString digits = address.mid(i);
    if (digits.isEmpty() || digits.size() > 5)
        return false;
    for (QChar ch : digits) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    const int r = digits.toInt();
    if (r < 1 || r > 65536)
        return false;
    row = r - 1;
    column = col - 1;
    return true;
}

} // namespace xls
