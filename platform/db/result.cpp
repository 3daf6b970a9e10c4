/*
 * Turns the text-format answers of libpq into Qt values, in two ways. Result owns an answer and
 * lets QSqlQuery move over it in any order; its cells pass through cell, which picks the parser
 * from the column's type and keeps the numeric precision policy. TextRows borrows an answer and
 * parses common numbers and texts in place, falling back on cell for number forms the short way
 * does not take. readRows joins the second way to streamRows, so rows are read as they arrive and
 * each is gone after its callback.
 */
#include "platform/db/result.h"

#include <QDateTime>
#include <QSqlField>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>

namespace db {

namespace {

// The type numbers of pg_type that the driver reads as something other than text.
enum TypeOid : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    RegprocOid = 24,
    XidOid = 28,
    CidOid = 29,
    Float4Oid = 700,
    Float8Oid = 701,
    AbstimeOid = 702,
    ReltimeOid = 703,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    TimetzOid = 1266,
    NumericOid = 1700,
    OidOid = 2278,
};

// A variable-length column's declared length is told with a 4-byte header added.
constexpr int VarHeaderSize = 4;

// Reads numeric and float text under the precision policy. The policy changes numeric columns
// alone: float4 and float8 come back as double whatever it says. Text that does not parse gives an
// invalid QVariant.
QVariant number(const char *text, Oid type, QSql::NumericalPrecisionPolicy precision)
{
    // Kept as text, since a double would lose digits of a long numeric.
    if (type == NumericOid && precision == QSql::HighPrecision)
        return QString::fromLatin1(text);
    double value = 0;
    if (qstricmp(text, "NaN") == 0)
        value = qQNaN();
    else if (qstricmp(text, "Infinity") == 0)
        value = qInf();
    else if (qstricmp(text, "-Infinity") == 0)
        value = -qInf();
    else {
        bool ok = false;
        value = QByteArray::fromRawData(text, qstrlen(text)).toDouble(&ok);
        if (!ok)
            return QVariant();
    }
    // The cast drops the fraction instead of rounding: 12.75 becomes 12.
    if (type == NumericOid && precision == QSql::LowPrecisionInt64)
        return QVariant(qlonglong(value));
    if (type == NumericOid && precision == QSql::LowPrecisionInt32)
        return QVariant(int(value));
    return QVariant(value);
}

QVariant dateTime(const char *text)
{
    // PostgreSQL's "infinity" (8 characters) and "-infinity" (9) fall under the limit of 10 and
    // become a null QDateTime. The limit also keeps the look at the third character from the end
    // within the text.
    QString value = QString::fromLatin1(text);
    if (value.size() < 10)
        return QVariant(QDateTime());
    // An offset of whole hours ("+02") is not an ISO offset until it has its minutes.
    const QChar sign = value.at(value.size() - 3);
    // "2024-05-01 12:30:00+02" has its sign third from the end and gets ":00" added. Without an
    // offset, or with one such as "+05:30", a colon stands there and the text stays as it is.
    if (sign == QLatin1Char('-') || sign == QLatin1Char('+'))
        value += QLatin1String(":00");
    return QVariant(QDateTime::fromString(value, Qt::ISODate).toLocalTime());
}

} // namespace

// cell switches on the type returned here, so a type given a new Qt type also needs a case there,
// or its values are still read as text. Types not listed are strings.
QMetaType Result::columnType(unsigned int typeOid)
{
    switch (typeOid) {
    case BoolOid:
        return QMetaType(QMetaType::Bool);
    case Int8Oid:
        return QMetaType(QMetaType::LongLong);
    case Int2Oid:
    case Int4Oid:
    case OidOid:
    case RegprocOid:
    case XidOid:
    case CidOid:
        return QMetaType(QMetaType::Int);
    case NumericOid:
    case Float4Oid:
    case Float8Oid:
        return QMetaType(QMetaType::Double);
    case AbstimeOid:
    case ReltimeOid:
    case DateOid:
        return QMetaType(QMetaType::QDate);
    case TimeOid:
    case TimetzOid:
        return QMetaType(QMetaType::QTime);
    case TimestampOid:
    case TimestamptzOid:
        return QMetaType(QMetaType::QDateTime);
    case ByteaOid:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

QVariant Result::cell(const pg_result *rows, int row, int column, QSql::NumericalPrecisionPolicy precision)
{
    const Oid type = PQftype(rows, column);
    const QMetaType metaType = columnType(type);
    // This test has to come before the text is read: libpq gives an empty string for a NULL, which
    // would otherwise pass for false or 0. The null QVariant still carries the column's type.
    if (PQgetisnull(rows, row, column))
        return QVariant(metaType, nullptr);
    const char *text = PQgetvalue(rows, row, column);
    switch (metaType.id()) {
    case QMetaType::Bool:
        return QVariant(text[0] == 't');
    case QMetaType::LongLong: {
        // The driver hands back a non-negative bigint as an unsigned one.
        const QByteArray digits = QByteArray::fromRawData(text, qstrlen(text));
        return text[0] == '-' ? QVariant(digits.toLongLong()) : QVariant(digits.toULongLong());
    }
    case QMetaType::Int:
        return QVariant(std::atoi(text));
    case QMetaType::Double:
        return number(text, type, precision);
    case QMetaType::QDate:
        return QVariant(QDate::fromString(QString::fromLatin1(text), Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(text), Qt::ISODate));
    case QMetaType::QDateTime:
        return dateTime(text);
    case QMetaType::QByteArray: {
        size_t length = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
        // The bytes are copied, with their length since they may contain zeros, before libpq's
        // buffer is freed.
        const QByteArray value(reinterpret_cast<const char *>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return QVariant(value);
    }
    default:
        return QVariant(QString::fromUtf8(text));
    }
}

Result::Result(const QSqlDriver *driver, pg_result *rows, const QString &statement, QSql::NumericalPrecisionPolicy precision)
    : QSqlResult(driver)
    , m_rows(rows)
{
    setQuery(statement);
    setNumericalPrecisionPolicy(precision);
    // An answer of a command without rows is not a select: size then gives -1 and record stays
    // empty.
    setSelect(PQresultStatus(rows) == PGRES_TUPLES_OK);
    setActive(true);
}

Result::~Result()
{
    PQclear(m_rows);
}

// Gives an invalid QVariant for a column out of range or while no row is current, so libpq is not
// asked for a cell that does not exist.
QVariant Result::data(int column)
{
    if (column < 0 || column >= PQnfields(m_rows) || !isValid())
        return QVariant();
    return cell(m_rows, at(), column, numericalPrecisionPolicy());
}

bool Result::isNull(int column)
{
    return !isValid() || PQgetisnull(m_rows, at(), column);
}

bool Result::reset(const QString &)
{
    // The rows are those of one statement run already: the result is never run again.
    return false;
}

// A refused row leaves the current position unchanged.
bool Result::fetch(int row)
{
    if (!isActive() || row < 0 || row >= PQntuples(m_rows))
        return false;
    setAt(row);
    return true;
}

bool Result::fetchFirst()
{
    return fetch(0);
}

bool Result::fetchLast()
{
    // With no rows this asks for row -1, which fetch refuses.
    return fetch(PQntuples(m_rows) - 1);
}

int Result::size()
{
    return isSelect() ? PQntuples(m_rows) : -1;
}

int Result::numRowsAffected()
{
    // libpq gives an empty string for commands that count no rows, and that reads as 0.
    const char *count = PQcmdTuples(m_rows);
    return QByteArray::fromRawData(count, qstrlen(count)).toInt();
}

// Builds the field descriptions at the first call and keeps them, since the columns of an answer
// cannot change.
QSqlRecord Result::record() const
{
    if (m_recordRead || !isSelect())
        return m_record;
    for (int i = 0; i < PQnfields(m_rows); ++i) {
        const Oid type = PQftype(m_rows, i);
        QSqlField field(QString::fromUtf8(PQfname(m_rows, i)), columnType(type));
        int length = PQfsize(m_rows, i);
        int precision = PQfmod(m_rows, i);
        if (type == TimestampOid || type == TimestamptzOid) {
            precision = 3;
        } else if (type == NumericOid) {
            // A numeric's modifier packs both numbers, plus the header: numeric(10,2) gives 10 *
            // 65536 + 2 + 4 = 655366, whose upper half is the length 10 and whose lower half less
            // 4 is the precision 2. An undeclared numeric has -1 and is left so.
            if (precision != -1) {
                length = precision >> 16;
                precision = (precision - VarHeaderSize) & 0xffff;
            }
        } else if (length == -1 && precision >= VarHeaderSize) {
            length = precision - VarHeaderSize;
            precision = -1;
        }
        field.setLength(length);
        field.setPrecision(precision);
        m_record.append(field);
    }
    m_recordRead = true;
    return m_record;
}

QVariant Result::handle() const
{
    // The pointer is only lent: the rows are still freed with this result.
    return QVariant::fromValue(static_cast<void *>(m_rows));
}

// Borrows the rows, which must outlive this object.
TextRows::TextRows(const pg_result *rows, QSql::NumericalPrecisionPolicy precision)
    : m_rows(rows)
    , m_precision(precision)
{
}

int TextRows::size() const
{
    return PQntuples(m_rows);
}

int TextRows::column(const char *name) const
{
    // PQfnumber folds the name to lower case unless it is in double quotes.
    return PQfnumber(m_rows, name);
}

// A whole number within int's range is read here; any other form (a fraction, a bigint out of range,
// a NULL) as the driver reads it.
int TextRows::integer(int row, int column) const
{
    // A NULL has length 0, so wholeText refuses it, and "12.5" is refused because parsing stops at
    // the point; both go on to cell.
    if (const std::optional<int> value = wholeText<int>(PQgetvalue(m_rows, row, column), PQgetlength(m_rows, row, column)))
        return *value;
    return Result::cell(m_rows, row, column, m_precision).toInt();
}

// A number of digits with an optional sign and fraction is read to the nearest double, as the
// driver reads it; other forms (NaN, Infinity, an exponent) and NULL go through the driver.
double TextRows::real(int row, int column) const
{
    if (const std::optional<double> value = decimalText(PQgetvalue(m_rows, row, column), PQgetlength(m_rows, row, column)))
        return *value;
    return Result::cell(m_rows, row, column, m_precision).toDouble();
}

QChar TextRows::firstChar(int row, int column) const
{
    const char *text = PQgetvalue(m_rows, row, column);
    if (text[0] == 0)
        return QChar();
    // A byte below 0x80 is a whole character in UTF-8, so decoding is needed only for the others.
    if (uchar(text[0]) < 0x80)
        return QLatin1Char(text[0]);
    return QString::fromUtf8(text, PQgetlength(m_rows, row, column)).front();
}

QByteArrayView TextRows::text(int row, int column) const
{
    return QByteArrayView(PQgetvalue(m_rows, row, column), PQgetlength(m_rows, row, column));
}

std::optional<double> decimalText(const char *text, qsizetype length)
{
    const qsizetype jel = length > 0 && text[0] == '-' ? 1 : 0;
    // The unsigned difference is above 9 for any character that is not a digit, those before '0'
    // included. This keeps "NaN" and "-Infinity" from reaching from_chars, which would accept such
    // words.
    if (length <= jel || unsigned(text[jel] - '0') > 9)
        return std::nullopt;
    // Digits up to 2^53 and at most 22 decimals, as a money or quantity column holds them: both the
    // digits and the power of ten are exact doubles, and their quotient is the double nearest to the
    // number, which is what a full reading gives.
    constexpr quint64 Pontos = quint64(1) << 53;
    static constexpr double Hatvanyok[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    quint64 szamjegyek = 0;
    int jegyek = 0;
    // Counts the decimals; -1 means no point was seen yet, so digits before it are not counted.
    int tizedesek = -1;
    qsizetype i = jel;
    // Nineteen digits fit in the integer whatever they are.
    for (; i < length && jegyek < 19; ++i) {
        const unsigned jegy = unsigned(text[i] - '0');
        if (jegy <= 9) {
            szamjegyek = szamjegyek * 10 + jegy;
            ++jegyek;
            tizedesek += tizedesek >= 0;
        } else if (text[i] == '.' && tizedesek < 0 && i + 1 < length) {
            tizedesek = 0;
        } else {
            break;
        }
    }
    // "-12.50" gives the digits 1250 and 2 decimals, so 1250 / 100 = 12.5, then the sign. Text
    // left over after nineteen digits, or digits beyond 2^53, would make the quotient inexact and
    // goes to from_chars.
    if (i == length && szamjegyek <= Pontos && tizedesek < int(std::size(Hatvanyok))) {
        const double value = double(szamjegyek) / Hatvanyok[qMax(tizedesek, 0)];
        return jel ? -value : value;
    }
    double value = 0;
    const std::from_chars_result r = std::from_chars(text, text + length, value);
    // The whole text must be consumed; a number followed by anything else is refused.
    if (r.ec == std::errc() && r.ptr == text + length)
        return value;
    return std::nullopt;
}

void readRows(const QSqlDatabase &conn, const QString &sql, const QVariantList &values, const std::function<void(const TextRows &rows)> &rows)
{
    const QSql::NumericalPrecisionPolicy precision = conn.numericalPrecisionPolicy();
    // Returning false leaves each answer for streamRows to free, so the TextRows, and any view
    // taken from it, must not be kept after the callback returns.
    const auto atadas = [&](const pg_result *answer) {
        rows(TextRows(answer, precision));
        return false;
    };
    // The closing result holds no row; it is owned here only to be freed.
    const std::unique_ptr<QSqlResult> vege(streamRows(conn, sql, values, false, atadas));
}

} // namespace db
