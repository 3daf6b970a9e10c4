#pragma once

#include <QCollator>
#include <QColor>
#include <QSortFilterProxyModel>
#include <functional>
#include <optional>
#include <vector>

// The sorting layer of every list: typed values compare as numbers and dates, text in Hungarian
// order ignoring letter case, NULL before everything, and equal rows by their id so that the
// order is stable. It also marks the row the user last stood on, and paints rows by their data.
class ListaRendezo : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ListaRendezo(QObject *parent = nullptr);

    // The source column holding the row id (-1: none).
    void setIdOszlop(int column) { m_idOszlop = column; }
    int idOszlop() const { return m_idOszlop; }
    // The id of a proxy row; 0 when there is no id column or row.
    int sorId(int row) const;
    int sorAzonositoSzerint(int id) const;
    // On: equal rows keep the order the statement gave them (reversed in descending order) instead of
    // their id order, for a list whose statement orders its ties itself.
    void setForrasSorrend(bool be) { m_forrasSorrend = be; }

    // The row painted black on color (a white color switches the mark off). In a list whose rows
    // share ids, the values of the key columns (source columns, setKulcsOszlopok) tell the row
    // apart, and a row of id 0 is marked too while they are given.
    void setAktualisSor(int id, const QColor &color, const QVariantList &kulcs = {});
    void setKulcsOszlopok(const QList<int> &columns) { m_kulcsOszlopok = columns; }
    // The colour of a row of the source model (an invalid colour: the grid's own); the row painted
    // as the current one wins, and the text of a coloured row is black.
    void setSorSzin(std::function<QColor(int sourceRow)> sorSzin) { m_sorSzin = std::move(sorSzin); }
    // The colour of one cell of the source model, before its row's colour; the current row wins.
    void setCellaSzin(std::function<QColor(int sourceRow, int sourceColumn)> cellaSzin) { m_cellaSzin = std::move(cellaSzin); }
    // The rows of the source model written in bold (a default row); the grid's font otherwise.
    void setFelkoverSor(std::function<bool(int sourceRow)> felkover) { m_felkover = std::move(felkover); }

    QVariant data(const QModelIndex &index, int role) const override;
    // Reads the column and the ids once and compares text by collation keys: a list of tens of
    // thousands of rows sorts without asking the model again for every comparison.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    int ertekOsszevetes(const QVariant &a, const QVariant &b) const;

    QCollator m_collator;
    int m_idOszlop = -1;
    bool m_forrasSorrend = false;
    bool aktualisSor(int row) const;

    int m_aktualisId = 0;
    QVariantList m_aktualisKulcs;
    QList<int> m_kulcsOszlopok;
    QColor m_aktualisSzin;
    std::function<QColor(int)> m_sorSzin;
    std::function<QColor(int, int)> m_cellaSzin;
    std::function<bool(int)> m_felkover;
    // Filled only while sort runs, indexed by source row.
    std::vector<QVariant> m_ertekek;
    std::vector<std::optional<QCollatorSortKey>> m_kulcsok;
    std::vector<int> m_idk;
};
