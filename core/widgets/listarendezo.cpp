/*
 * A sort proxy that compares a list's values by type, text by Hungarian collation, and lays bold
 * rows and the colours of the current row, of cells and of rows over the source's data. Sorting
 * first copies the column's values, collation keys and tie-breaking ids into arrays indexed by
 * source row, which lessThan reads while the sort runs; outside a sort it reads the model. The id
 * functions take proxy rows, while the weight and colour callbacks get source rows.
 */
#include "core/widgets/listarendezo.h"

#include <QDateTime>
#include <QFont>
#include <QLocale>

ListaRendezo::ListaRendezo(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_collator(QLocale(QLocale::Hungarian, QLocale::Hungary))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
    // A changed value does not move its row until the next sort.
    setDynamicSortFilter(false);
}

int ListaRendezo::sorId(int row) const
{
    // The result is 0 without an id column or for a row out of range, as for an id cell that holds
    // no number.
    if (m_idOszlop < 0 || row < 0 || row >= rowCount())
        return 0;
    const QModelIndex source = mapToSource(index(row, 0));
    return sourceModel()->index(source.row(), m_idOszlop).data().toInt();
}

int ListaRendezo::sorAzonositoSzerint(int id) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (sorId(row) == id)
            return row;
    return -1;
}

void ListaRendezo::setAktualisSor(int id, const QColor &color, const QVariantList &kulcs)
{
    if (id == m_aktualisId && color == m_aktualisSzin && kulcs == m_aktualisKulcs)
        return;
    m_aktualisId = id;
    m_aktualisKulcs = kulcs;
    m_aktualisSzin = color;
    // The whole list is announced, because the row that was current must lose its colour as the
    // new one gains it.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

QVariant ListaRendezo::data(const QModelIndex &index, int role) const
{
    // Only the weight is set: the view merges it into the grid's own font.
    if (role == Qt::FontRole && m_felkover && m_felkover(mapToSource(index).row())) {
        QFont font;
        font.setBold(true);
        return font;
    }
    // The order of these tests is the precedence: current row, then cell, then row. An invalid or
    // white current colour lets the later ones show.
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_aktualisSzin.isValid() && m_aktualisSzin != QColor(Qt::white)
        && aktualisSor(index.row()))
        return role == Qt::BackgroundRole ? QVariant(m_aktualisSzin) : QVariant(QColor(Qt::black));
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_cellaSzin) {
        const QModelIndex forras = mapToSource(index);
        const QColor color = m_cellaSzin(forras.row(), forras.column());
        if (color.isValid())
            return role == Qt::BackgroundRole ? QVariant(color) : QVariant(QColor(Qt::black));
    }
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_sorSzin) {
        const QColor color = m_sorSzin(mapToSource(index).row());
        if (color.isValid())
            return role == Qt::BackgroundRole ? QVariant(color) : QVariant(QColor(Qt::black));
    }
    return QSortFilterProxyModel::data(index, role);
}

bool ListaRendezo::aktualisSor(int row) const
{
    // Id 0 with an empty key means no current row; id 0 with a key still goes on to the key
    // columns.
    if ((m_aktualisId == 0 && m_aktualisKulcs.isEmpty()) || sorId(row) != m_aktualisId)
        return false;
    // Without a key the id alone decides; a key of the wrong length matches no row.
    if (m_aktualisKulcs.size() != m_kulcsOszlopok.size())
        return m_aktualisKulcs.isEmpty();
    const int forras = mapToSource(index(row, 0)).row();
    for (qsizetype i = 0; i < m_kulcsOszlopok.size(); ++i)
        if (sourceModel()->index(forras, m_kulcsOszlopok.at(i)).data(Qt::EditRole) != m_aktualisKulcs.at(i))
            return false;
    return true;
}

int ListaRendezo::ertekOsszevetes(const QVariant &a, const QVariant &b) const
{
    // Null sorts before any value: null against 5 gives 0 - 1 = -1, and two nulls give 0.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    switch (a.typeId()) {
    case QMetaType::QString:
        return m_collator.compare(a.toString(), b.toString());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: {
        const QPartialOrdering order = QVariant::compare(a, b);
        return order == QPartialOrdering::Less ? -1 : (order == QPartialOrdering::Greater ? 1 : 0);
    }
    default:
        break;
    }
    bool okA = false;
    bool okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    if (okA && okB)
        return x < y ? -1 : (x > y ? 1 : 0);
    return m_collator.compare(a.toString(), b.toString());
}

void ListaRendezo::sort(int column, Qt::SortOrder order)
{
    const QAbstractItemModel *source = sourceModel();
    const int rows = source && column >= 0 ? source->rowCount() : 0;
    m_ertekek.reserve(rows);
    m_kulcsok.reserve(rows);
    m_idk.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        QVariant value = source->index(row, column).data(Qt::EditRole);
        // A null or a value that is not text gets no key, and lessThan then compares the values
        // themselves.
        m_kulcsok.push_back(!value.isNull() && value.typeId() == QMetaType::QString
                                ? std::optional<QCollatorSortKey>(m_collator.sortKey(value.toString()))
                                : std::nullopt);
        m_ertekek.push_back(std::move(value));
        // Without an id column, or in source order, the row number stands in for the id, so equal
        // values keep the source's order.
        m_idk.push_back(m_idOszlop < 0 || m_forrasSorrend ? row : source->index(row, m_idOszlop).data().toInt());
    }
    QSortFilterProxyModel::sort(column, order);
    // Emptied so that a later comparison outside a sort reads the model, not old copies.
    m_ertekek.clear();
    m_kulcsok.clear();
    m_idk.clear();
}

bool ListaRendezo::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const auto l = size_t(left.row());
    const auto r = size_t(right.row());
    if (l < m_ertekek.size() && r < m_ertekek.size()) {
        const int c = m_kulcsok[l] && m_kulcsok[r] ? m_kulcsok[l]->compare(*m_kulcsok[r]) : ertekOsszevetes(m_ertekek[l], m_ertekek[r]);
        // Equal values with ids 7 and 3 put 3 first; a descending sort swaps the arguments, so 7
        // comes first there.
        return c != 0 ? c < 0 : m_idk[l] < m_idk[r];
    }
    const int c = ertekOsszevetes(left.data(Qt::EditRole), right.data(Qt::EditRole));
    if (c != 0)
        return c < 0;
    if (m_idOszlop < 0 || m_forrasSorrend)
        return left.row() < right.row();
    return sourceModel()->index(left.row(), m_idOszlop).data().toInt() < sourceModel()->index(right.row(), m_idOszlop).data().toInt();
}
