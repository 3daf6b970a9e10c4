#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QTableView;

// The footer row under a grid: a text under any column, named by the field of the grid's query
// (totals such as "Összesen 12 tétel" or a sum in forints). The texts stay under their columns when
// the user resizes, moves or hides a column or scrolls sideways; under a number column they are
// right-aligned like its cells.
class GridLablec : public QWidget {
    Q_OBJECT
public:
    GridLablec(QTableView *grid, QWidget *parent);

    // The text under the column of mezo; an empty text leaves the cell blank.
    void setSzoveg(const QString &mezo, const QString &szoveg);
    // The label under the column of mezo, for a window that colours it; null before its first text.
    QLabel *cimke(const QString &mezo) const;
    // Puts the texts under their columns again. Needed after a new list, whose designed column
    // layout is applied without the header's signals.
    void igazitas();
    // A row of the grid high.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableView *m_grid;
    QWidget *m_sav;   // spans the grid's viewport, so that a text is cut where the cells are
    QHash<QString, QLabel *> m_cimkek;   // by upper-case field name
};
