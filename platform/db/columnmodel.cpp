#include "platform/db/columnmodel.h"

#include "platform/db/growingarray.h"
#include "platform/db/query.h"
#include "platform/db/result.h"

#include <QDateTime>
#include <QSqlQuery>
#include <cmath>
#include <libpq-fe.h>
#include <limits>
#include <optional>

namespace db {

namespace {

constexpr Oid TimeOid = 1083;
constexpr Oid TimestampOid = 1114;
constexpr Oid TimestamptzOid = 1184;
constexpr Oid NumericOid = 1700;
constexpr qint64 MsecsPerDay = 86400000;
// The Julian day of 1970-01-01.
constexpr qint64 EpochJulianDay = 2440588;

enum class Tarolas { Egesz, Hosszu, Valos, Szoveg };

// The value of the n decimal digits at text; -1 when one of them is not a digit.
int szamjegyek(const char *text, qsizetype n)
{
    int value = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned digit = unsigned(text[i] - '0');
        if (digit > 9)
            return -1;
        value = value * 10 + int(digit);
    }
    return value;
}

// The values below are read from the text the server writes in its usual form, the same as the
// driver's reading gives; any other form (a year before Christ or past 9999, infinity, an odd zone
// offset, a fraction that rounds up to the next second) is left to the driver's reading.

// "2024-03-31": its Julian day.
std::optional<qint64> isoDatum(const char *text)
{
    if (text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const int ev = szamjegyek(text, 4);
    const int ho = szamjegyek(text + 5, 2);
    const int nap = szamjegyek(text + 8, 2);
    if (ev < 1 || ho < 0 || nap < 0)
        return std::nullopt;
    const QDate datum(ev, ho, nap);
    return datum.isValid() ? std::optional<qint64>(datum.toJulianDay()) : std::nullopt;
}

// "13:02:03" with up to six decimals of the second: the milliseconds since midnight. The driver
// rounds the first four decimals to milliseconds.
std::optional<int> isoIdo(const char *text, qsizetype length)
{
    if (length < 8 || text[2] != ':' || text[5] != ':')
        return std::nullopt;
    const int ora = szamjegyek(text, 2);
    const int perc = szamjegyek(text + 3, 2);
    const int mp = szamjegyek(text + 6, 2);
    if (ora < 0 || ora > 23 || perc < 0 || perc > 59 || mp < 0 || mp > 59)
        return std::nullopt;
    int ezred = 0;
    if (length > 8) {
        const qsizetype tizedek = length - 9;
        if (text[8] != '.' || tizedek < 1 || tizedek > 6 || szamjegyek(text + 9, tizedek) < 0)
            return std::nullopt;
        const qsizetype olvasott = qMin<qsizetype>(tizedek, 4);
        ezred = qRound(szamjegyek(text + 9, olvasott) * std::pow(10.0, 3 - int(olvasott)));
        if (ezred > 999)
            return std::nullopt;
    }
    return ((ora * 60 + perc) * 60 + mp) * 1000 + ezred;
}

// A zone offset at the end of a point in time ("+02", "-05:30"): its seconds, east positive.
std::optional<int> isoEltolas(const char *text, qsizetype length)
{
    if ((length != 3 && length != 6) || (text[0] != '+' && text[0] != '-') || (length == 6 && text[3] != ':'))
        return std::nullopt;
    const int ora = szamjegyek(text + 1, 2);
    const int perc = length == 6 ? szamjegyek(text + 4, 2) : 0;
    if (ora < 0 || ora > 14 || perc < 0 || perc > 59)
        return std::nullopt;
    return (text[0] == '-' ? -1 : 1) * (ora * 3600 + perc * 60);
}

// "2024-03-31 13:02:03.25" (with zone: "...+02"): the milliseconds since the epoch of the same wall
// clock in UTC, the zone's offset taken off.
std::optional<qint64> isoIdopont(const char *text, qsizetype length, bool zonaval)
{
    if (length < 19 || text[10] != ' ')
        return std::nullopt;
    const std::optional<qint64> nap = isoDatum(text);
    qsizetype idoVege = length;
    int eltolas = 0;
    if (zonaval) {
        idoVege = 19;
        while (idoVege < length && text[idoVege] != '+' && text[idoVege] != '-')
            ++idoVege;
        const std::optional<int> zona = isoEltolas(text + idoVege, length - idoVege);
        if (!zona)
            return std::nullopt;
        eltolas = *zona;
    }
    const std::optional<int> ido = isoIdo(text + 11, idoVege - 11);
    if (!nap || !ido)
        return std::nullopt;
    return (*nap - EpochJulianDay) * MsecsPerDay + *ido - qint64(eltolas) * 1000;
}

} // namespace

// One column's values in row order, in the narrowest form that gives back the driver's value.
class ColumnModel::Column {
public:
    Column(Oid type, QSql::NumericalPrecisionPolicy precision)
        : m_oid(type)
        , m_type(Result::columnType(type))
        , m_precision(precision)
    {
        switch (m_type.id()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::QDate:
        case QMetaType::QTime:
            m_tarolas = Tarolas::Egesz;
            break;
        case QMetaType::LongLong:
        case QMetaType::QDateTime:
            m_tarolas = Tarolas::Hosszu;
            break;
        case QMetaType::Double:
            m_tarolas = type == NumericOid && precision == QSql::HighPrecision ? Tarolas::Szoveg : Tarolas::Valos;
            break;
        default:
            m_tarolas = Tarolas::Szoveg;
        }
    }

    // The cells of column of a whole answer that the model keeps: read from it when asked for.
    void keep(const PGresult *rows, int column)
    {
        m_valasz = rows;
        m_oszlop = column;
    }

    // The cell of row sor and column of rows.
    void append(const PGresult *row, int sor, int column)
    {
        const int length = PQgetlength(row, sor, column);
        // Only an empty cell may be NULL.
        const bool null = length == 0 && PQgetisnull(row, sor, column);
        if (m_sorok % 64 == 0)
            m_nulls.push_back(0);
        m_nulls.back() |= quint64(null) << (m_sorok % 64);
        ++m_sorok;
        const char *text = PQgetvalue(row, sor, column);
        switch (m_tarolas) {
        case Tarolas::Egesz:
            m_egesz.push_back(null ? 0 : egesz(text, length, row, sor, column));
            break;
        case Tarolas::Hosszu:
            m_hosszu.push_back(null ? 0 : hosszu(text, length, row, sor, column));
            break;
        case Tarolas::Valos:
            m_valos.push_back(null ? 0 : valosCella(text, length, row, sor, column));
            break;
        case Tarolas::Szoveg:
            if (!null)
                szoveg(text, length, row, sor, column);
            if (m_szoveg.size() > std::numeric_limits<quint32>::max())
                throw std::length_error("the text of a list column is over 4 GB");
            m_vegek.push_back(quint32(m_szoveg.size()));
            break;
        }
    }

    QVariant value(int row) const
    {
        if (isNull(row))
            return QVariant(m_type, nullptr);
        switch (m_type.id()) {
        case QMetaType::Bool:
            return QVariant(egeszErtek(row) != 0);
        case QMetaType::Int:
            return QVariant(egeszErtek(row));
        case QMetaType::QDate: {
            const qint32 nap = egeszErtek(row);
            return nap == Ervenytelen ? QVariant(QDate()) : QVariant(QDate::fromJulianDay(nap));
        }
        case QMetaType::QTime: {
            const qint32 ezred = egeszErtek(row);
            return ezred == Ervenytelen ? QVariant(QTime()) : QVariant(QTime::fromMSecsSinceStartOfDay(ezred));
        }
        case QMetaType::LongLong: {
            const qint64 v = hosszuErtek(row);
            return v < 0 ? QVariant(qlonglong(v)) : QVariant(qulonglong(v));
        }
        case QMetaType::QDateTime:
            return QVariant(idopont(hosszuErtek(row)));
        case QMetaType::Double:
            if (m_tarolas == Tarolas::Szoveg)
                return QString::fromLatin1(szovegResz(row));
            return valos(valosErtek(row));
        case QMetaType::QByteArray:
            if (m_valasz)
                return QVariant(Result::cell(m_valasz, row, m_oszlop, m_precision).toByteArray());
            return QVariant(szovegResz(row).toByteArray());
        default:
            return QString::fromUtf8(szovegResz(row));
        }
    }

    double number(int row) const
    {
        if (!isNull(row)) {
            if (m_tarolas == Tarolas::Valos && (m_oid != NumericOid || m_precision == QSql::LowPrecisionDouble))
                return valosErtek(row);
            if (m_type.id() == QMetaType::Int)
                return egeszErtek(row);
        }
        return value(row).toDouble();
    }

    QByteArrayView text(int row) const
    {
        return m_type.id() == QMetaType::QString ? szovegResz(row) : QByteArrayView();
    }

    void shrink()
    {
        m_nulls.shrink_to_fit();
        m_egesz.shrink_to_fit();
        m_hosszu.shrink_to_fit();
        m_valos.shrink_to_fit();
        m_vegek.shrink_to_fit();
        m_szoveg.shrink_to_fit();
    }

    qsizetype bytes() const
    {
        return qsizetype(m_nulls.capacity() * sizeof(quint64) + m_egesz.capacity() * sizeof(qint32) + m_hosszu.capacity() * sizeof(qint64)
                         + m_valos.capacity() * sizeof(double) + m_vegek.capacity() * sizeof(quint32))
             + m_szoveg.capacity();
    }

private:
    static constexpr qint32 Ervenytelen = std::numeric_limits<qint32>::min();

    static constexpr qint64 HosszuErvenytelen = std::numeric_limits<qint64>::min();

    bool isNull(int row) const
    {
        if (m_valasz)
            return PQgetisnull(m_valasz, row, m_oszlop);
        return (m_nulls[size_t(row) / 64] >> (size_t(row) % 64)) & 1;
    }

    // A row's value as held, from the kept answer or the arrays.
    qint32 egeszErtek(int row) const
    {
        if (m_valasz)
            return egesz(PQgetvalue(m_valasz, row, m_oszlop), PQgetlength(m_valasz, row, m_oszlop), m_valasz, row, m_oszlop);
        return m_egesz[size_t(row)];
    }

    qint64 hosszuErtek(int row) const
    {
        if (m_valasz)
            return hosszu(PQgetvalue(m_valasz, row, m_oszlop), PQgetlength(m_valasz, row, m_oszlop), m_valasz, row, m_oszlop);
        return m_hosszu[size_t(row)];
    }

    double valosErtek(int row) const
    {
        if (m_valasz)
            return valosCella(PQgetvalue(m_valasz, row, m_oszlop), PQgetlength(m_valasz, row, m_oszlop), m_valasz, row, m_oszlop);
        return m_valos[size_t(row)];
    }

    qint32 egesz(const char *text, int length, const PGresult *row, int sor, int column) const
    {
        switch (m_type.id()) {
        case QMetaType::Bool:
            return text[0] == 't';
        case QMetaType::Int:
            if (const std::optional<qint32> ertek = wholeText<qint32>(text, length))
                return *ertek;
            return std::atoi(text);
        case QMetaType::QDate: {
            if (length == 10)
                if (const std::optional<qint64> nap = isoDatum(text))
                    return qint32(*nap);
            const QDate d = Result::cell(row, sor, column, m_precision).toDate();
            return d.isValid() ? qint32(d.toJulianDay()) : Ervenytelen;
        }
        default: {
            if (m_oid == TimeOid)
                if (const std::optional<int> ido = isoIdo(text, length))
                    return *ido;
            const QTime t = Result::cell(row, sor, column, m_precision).toTime();
            return t.isValid() ? t.msecsSinceStartOfDay() : Ervenytelen;
        }
        }
    }

    // A point in time without a zone is kept as its wall clock (as if in UTC) and is made a local
    // time only when shown, as the driver makes it; one with a zone as the moment it names. Neither
    // goes through the time zone rules while the rows load.
    qint64 hosszu(const char *text, int length, const PGresult *row, int sor, int column) const
    {
        if (m_type.id() == QMetaType::LongLong) {
            if (const std::optional<qint64> ertek = wholeText<qint64>(text, length))
                return *ertek;
            return std::strtoll(text, nullptr, 10);
        }
        if (const std::optional<qint64> ertek = isoIdopont(text, length, m_oid == TimestamptzOid))
            return *ertek;
        const QDateTime t = Result::cell(row, sor, column, m_precision).toDateTime();
        if (!t.isValid())
            return HosszuErvenytelen;
        return m_oid == TimestampOid ? QDateTime(t.date(), t.time(), Qt::UTC).toMSecsSinceEpoch() : t.toMSecsSinceEpoch();
    }

    QDateTime idopont(qint64 ertek) const
    {
        if (ertek == HosszuErvenytelen)
            return QDateTime();
        if (m_oid != TimestampOid)
            return QDateTime::fromMSecsSinceEpoch(ertek);
        const QDateTime faliora = QDateTime::fromMSecsSinceEpoch(ertek, Qt::UTC);
        return QDateTime(faliora.date(), faliora.time());
    }

    // As TextRows::real reads it.
    double valosCella(const char *text, int length, const PGresult *row, int sor, int column) const
    {
        if (const std::optional<double> ertek = decimalText(text, length))
            return *ertek;
        return Result::cell(row, sor, column, QSql::LowPrecisionDouble).toDouble();
    }

    void szoveg(const char *text, int length, const PGresult *row, int sor, int column)
    {
        if (m_type.id() == QMetaType::QByteArray) {
            const QByteArray bajtok = Result::cell(row, sor, column, m_precision).toByteArray();
            m_szoveg.append(bajtok.constData(), size_t(bajtok.size()));
        } else {
            m_szoveg.append(text, size_t(length));
        }
    }

    QByteArrayView szovegResz(int row) const
    {
        if (m_valasz)
            return QByteArrayView(PQgetvalue(m_valasz, row, m_oszlop), PQgetlength(m_valasz, row, m_oszlop));
        const quint32 eleje = row == 0 ? 0 : m_vegek[size_t(row) - 1];
        return QByteArrayView(m_szoveg.data() + eleje, m_vegek[size_t(row)] - eleje);
    }

    // A number as the driver gives it under the precision policy.
    QVariant valos(double v) const
    {
        if (m_oid == NumericOid && m_precision == QSql::LowPrecisionInt64)
            return QVariant(qlonglong(v));
        if (m_oid == NumericOid && m_precision == QSql::LowPrecisionInt32)
            return QVariant(int(v));
        return QVariant(v);
    }

    Oid m_oid;
    QMetaType m_type;
    QSql::NumericalPrecisionPolicy m_precision;
    Tarolas m_tarolas = Tarolas::Szoveg;
    // A bit a row, set for a NULL.
    GrowingArray<quint64> m_nulls;
    size_t m_sorok = 0;
    GrowingArray<qint32> m_egesz;
    GrowingArray<qint64> m_hosszu;
    GrowingArray<double> m_valos;
    // The end of each row's text in m_szoveg.
    GrowingArray<quint32> m_vegek;
    // Plain bytes: QByteArray's append costs several times a copy, once a cell.
    GrowingArray<char> m_szoveg;
    // A kept whole answer and the column's place in it; the arrays are then empty.
    const PGresult *m_valasz = nullptr;
    int m_oszlop = 0;
};

ColumnModel::ColumnModel(QObject *parent)
    : QSqlQueryModel(parent)
{
}

ColumnModel::~ColumnModel() = default;

void ColumnModel::ValaszTorlo::operator()(pg_result *valasz) const
{
    PQclear(valasz);
}

void ColumnModel::load(const QSqlDatabase &conn, const QString &sql, const QVariantList &values, bool egyben)
{
    beginResetModel();
    clear();
    const QSql::NumericalPrecisionPolicy precision = conn.numericalPrecisionPolicy();
    try {
        QSqlResult *fejlec = streamRows(conn, sql, values, egyben, [&](PGresult *rows) {
            if (m_columns.empty()) {
                for (int i = 0; i < PQnfields(rows); ++i)
                    m_columns.push_back(std::make_unique<Column>(PQftype(rows, i), precision));
            }
            const int count = PQntuples(rows);
            // A whole answer is kept as it came and its cells are read when shown or summed: turning
            // each of them into the arrays first cost more than the statement's rows took to send.
            if (egyben) {
                for (int i = 0; i < int(m_columns.size()); ++i)
                    m_columns[size_t(i)]->keep(rows, i);
                m_rows = count;
                m_valasz.reset(rows);
                return true;
            }
            // Row by row, in the order the answer holds its cells: a column at a time read every row's
            // cells once per column, each pass over memory that no longer stood in the cache.
            for (int sor = 0; sor < count; ++sor)
                for (int i = 0; i < int(m_columns.size()); ++i)
                    m_columns[size_t(i)]->append(rows, sor, i);
            m_rows += count;
            return false;
        });
        for (const auto &column : m_columns)
            column->shrink();
        // The model's record and headers come from the closing result, which holds no row.
        setQuery(QSqlQuery(fejlec));
    } catch (...) {
        clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void ColumnModel::clear()
{
    beginResetModel();
    m_columns.clear();
    m_valasz.reset();
    m_rows = 0;
    QSqlQueryModel::clear();
    endResetModel();
}

int ColumnModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant ColumnModel::data(const QModelIndex &item, int role) const
{
    if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || item.row() >= m_rows
        || item.column() >= int(m_columns.size()))
        return QVariant();
    return m_columns[size_t(item.column())]->value(item.row());
}

double ColumnModel::number(int row, int column) const
{
    return m_columns[size_t(column)]->number(row);
}

QByteArrayView ColumnModel::text(int row, int column) const
{
    return m_columns[size_t(column)]->text(row);
}

qsizetype ColumnModel::rowBytes() const
{
    qsizetype bytes = m_valasz ? qsizetype(PQresultMemorySize(m_valasz.get())) : 0;
    for (const auto &column : m_columns)
        bytes += column->bytes();
    return bytes;
}

} // namespace db
