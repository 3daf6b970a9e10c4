#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QTableView;

// The footer row under a grid: a text under any column, named by the field of the grid's query
// (totals such as "Összesen 12 tétel" or a sum in forints). The texts stay under their columns when
// the user resizes, moves or hides a column or scrolls sideways; under a number column they are
// right-aligned like its cells. No text is cut unseen: a number column too narrow for its figure
// widens to hold it whole when the figure is set and when the program lays the columns out; a text
// wider than its column, or a figure under a column the user made narrower, shows cut as the cells
// do ("…"), whole in the label's tooltip.
class GridLablec : public QWidget {
    Q_OBJECT
public:
    GridLablec(QTableView *grid, QWidget *parent);

    // The text under the column of mezo; an empty text leaves the cell blank.
    void setSzoveg(const QString &mezo, const QString &szoveg);
    // The label under the column of mezo, for a window that colours it; null before its first text.
    // Its text is the one set, or that text cut to the column's width.
    QLabel *cimke(const QString &mezo) const;
    // Puts the texts under their columns again. Needed after a new list, whose designed column
    // layout is applied without the header's signals.
    void igazitas();
    // A row of the grid high.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A text set anew widened its column, so that the grid is wider.
    void oszlopSzelesedett();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Szoveg {
        QLabel *cimke = nullptr;
        QString egesz;   // as set; the label may show it cut
    };
    // Widens the number columns of the fields given that are too narrow for their figures; whether
    // any widened.
    bool szelesites(const QStringList &mezok);

    QTableView *m_grid;
    QWidget *m_sav;   // spans the grid's viewport, so that a text is cut where the cells are
    QHash<QString, Szoveg> m_szovegek;   // by upper-case field name
    bool m_szelesites = false;
};
