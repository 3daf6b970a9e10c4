#include "platform/db/columnmodel.h"

#include "platform/db/query.h"
#include "platform/db/result.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <libpq-fe.h>
#include <limits>

namespace db {

namespace {

constexpr Oid NumericOid = 1700;

enum class Tarolas { Egesz, Hosszu, Valos, Szoveg };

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

    void append(const PGresult *row, int sor, int column)
    {
        const bool null = PQgetisnull(row, sor, column);
        m_nulls.push_back(null);
        switch (m_tarolas) {
        case Tarolas::Egesz:
            m_egesz.push_back(null ? 0 : egesz(row, sor, column));
            break;
        case Tarolas::Hosszu:
            m_hosszu.push_back(null ? 0 : hosszu(row, sor, column));
            break;
        case Tarolas::Valos:
            m_valos.push_back(null ? 0 : Result::cell(row, sor, column, QSql::LowPrecisionDouble).toDouble());
            break;
        case Tarolas::Szoveg:
            if (!null)
                szoveg(row, sor, column);
            if (m_szoveg.size() > std::numeric_limits<quint32>::max())
                throw std::length_error("the text of a list column is over 4 GB");
            m_vegek.push_back(quint32(m_szoveg.size()));
            break;
        }
    }

    QVariant value(int row) const
    {
        if (m_nulls[size_t(row)])
            return QVariant(m_type, nullptr);
        switch (m_type.id()) {
        case QMetaType::Bool:
            return QVariant(m_egesz[size_t(row)] != 0);
        case QMetaType::Int:
            return QVariant(m_egesz[size_t(row)]);
        case QMetaType::QDate:
            return m_egesz[size_t(row)] == Ervenytelen ? QVariant(QDate()) : QVariant(QDate::fromJulianDay(m_egesz[size_t(row)]));
        case QMetaType::QTime:
            return m_egesz[size_t(row)] == Ervenytelen ? QVariant(QTime()) : QVariant(QTime::fromMSecsSinceStartOfDay(m_egesz[size_t(row)]));
        case QMetaType::LongLong: {
            const qint64 v = m_hosszu[size_t(row)];
            return v < 0 ? QVariant(qlonglong(v)) : QVariant(qulonglong(v));
        }
        case QMetaType::QDateTime:
            return m_hosszu[size_t(row)] == HosszuErvenytelen ? QVariant(QDateTime())
                                                              : QVariant(QDateTime::fromMSecsSinceEpoch(m_hosszu[size_t(row)]));
        case QMetaType::Double:
            if (m_tarolas == Tarolas::Szoveg)
                return QString::fromLatin1(szovegResz(row));
            return valos(m_valos[size_t(row)]);
        case QMetaType::QByteArray:
            return QVariant(szovegResz(row).toByteArray());
        default:
            return QString::fromUtf8(szovegResz(row));
        }
    }

    void shrink()
    {
        m_nulls.shrink_to_fit();
        m_egesz.shrink_to_fit();
        m_hosszu.shrink_to_fit();
        m_valos.shrink_to_fit();
        m_vegek.shrink_to_fit();
        m_szoveg.squeeze();
        m_idopontok = {};
    }

    qsizetype bytes() const
    {
        return qsizetype(m_nulls.capacity() / 8 + m_egesz.capacity() * sizeof(qint32) + m_hosszu.capacity() * sizeof(qint64)
                         + m_valos.capacity() * sizeof(double) + m_vegek.capacity() * sizeof(quint32))
             + m_szoveg.capacity();
    }

private:
    static constexpr qint32 Ervenytelen = std::numeric_limits<qint32>::min();
    static constexpr qint64 HosszuErvenytelen = std::numeric_limits<qint64>::min();
    static constexpr qsizetype IdopontokMax = 65536;

    qint32 egesz(const PGresult *row, int sor, int column) const
    {
        const char *text = PQgetvalue(row, sor, column);
        switch (m_type.id()) {
        case QMetaType::Bool:
            return text[0] == 't';
        case QMetaType::Int:
            return std::atoi(text);
        case QMetaType::QDate: {
            const QDate d = Result::cell(row, sor, column, m_precision).toDate();
            return d.isValid() ? qint32(d.toJulianDay()) : Ervenytelen;
        }
        default: {
            const QTime t = Result::cell(row, sor, column, m_precision).toTime();
            return t.isValid() ? t.msecsSinceStartOfDay() : Ervenytelen;
        }
        }
    }

    qint64 hosszu(const PGresult *row, int sor, int column)
    {
        if (m_type.id() == QMetaType::LongLong)
            return std::strtoll(PQgetvalue(row, sor, column), nullptr, 10);
        // A timestamp is turned into local time through the time zone rules, which the C library
        // looks up on disk at each call: a list's lines share few timestamps, each is converted once.
        const QByteArray szoveg = QByteArray::fromRawData(PQgetvalue(row, sor, column), PQgetlength(row, sor, column));
        const auto talalt = m_idopontok.constFind(szoveg);
        if (talalt != m_idopontok.constEnd())
            return *talalt;
        const QDateTime t = Result::cell(row, sor, column, m_precision).toDateTime();
        const qint64 ertek = t.isValid() ? t.toMSecsSinceEpoch() : HosszuErvenytelen;
        if (m_idopontok.size() >= IdopontokMax)
            m_idopontok.clear();
        m_idopontok.insert(QByteArray(szoveg.constData(), szoveg.size()), ertek);
        return ertek;
    }

    void szoveg(const PGresult *row, int sor, int column)
    {
        if (m_type.id() == QMetaType::QByteArray)
            m_szoveg += Result::cell(row, sor, column, m_precision).toByteArray();
        else
            m_szoveg.append(PQgetvalue(row, sor, column), PQgetlength(row, sor, column));
    }

    QByteArrayView szovegResz(int row) const
    {
        const quint32 eleje = row == 0 ? 0 : m_vegek[size_t(row) - 1];
        return QByteArrayView(m_szoveg.constData() + eleje, m_vegek[size_t(row)] - eleje);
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
    std::vector<bool> m_nulls;
    std::vector<qint32> m_egesz;
    std::vector<qint64> m_hosszu;
    std::vector<double> m_valos;
    // The end of each row's text in m_szoveg.
    std::vector<quint32> m_vegek;
    QByteArray m_szoveg;
    // The timestamps converted so far, by their text.
    QHash<QByteArray, qint64> m_idopontok;
};

ColumnModel::ColumnModel(QObject *parent)
    : QSqlQueryModel(parent)
{
}

ColumnModel::~ColumnModel() = default;

void ColumnModel::load(const QSqlDatabase &conn, const QString &sql, const QVariantList &values, bool egyben)
{
    beginResetModel();
    clear();
    const QSql::NumericalPrecisionPolicy precision = conn.numericalPrecisionPolicy();
    try {
        QSqlResult *fejlec = streamRows(conn, sql, values, egyben, [&](const PGresult *row, int sor) {
            if (m_columns.empty()) {
                for (int i = 0; i < PQnfields(row); ++i)
                    m_columns.push_back(std::make_unique<Column>(PQftype(row, i), precision));
            }
            for (int i = 0; i < int(m_columns.size()); ++i)
                m_columns[size_t(i)]->append(row, sor, i);
            ++m_rows;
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

qsizetype ColumnModel::rowBytes() const
{
    qsizetype bytes = 0;
    for (const auto &column : m_columns)
        bytes += column->bytes();
    return bytes;
}

} // namespace db
