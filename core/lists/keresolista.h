#pragma once

#include "core/listaoszlop.h"
#include "platform/db/columnmodel.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QTimer>
#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTableView;
class QStyledItemDelegate;
class ListaRendezo;

// The list of a list window: a grid over a query, sorted on the client by a click on a column
// title, searched by typing into the search box, its column layout kept per user, and the row the
// user last stood on marked. The user accounts, the companies, the master lists and the registers
// are built on it.
class KeresoLista : public QObject {
    Q_OBJECT
public:
    using Oszlop = ListaOszlopLeiras;

    // gridNev names the saved column layout.
    KeresoLista(QTableView *grid, QLineEdit *keresoMezo, QLabel *keresesInfoLabel, const QString &gridNev, QObject *parent);

    // The column table: every listing sets the titles, widths, visibility and number formats from
    // it; every other field of the query is hidden. Each field must be in the query's record.
    void setOszlopok(const QList<Oszlop> &oszlopok);
    const QList<Oszlop> &oszlopok() const { return m_oszlopok; }
    // On (the default), a click on a column title sorts by its field; off, the titles are no
    // buttons.
    void setFejlecRendezes(bool be);
    // A window that shows several lists in one grid keeps each list's layout under its own name.
    void setGridNev(const QString &gridNev) { m_gridNev = gridNev; }
    // The field that identifies a row ("id" unless set): the row to stand on after a refresh and
    // the row marked as the user's last one.
    void setIdMezo(const QString &mezo) { m_idMezo = mezo; }
    // In a list whose rows share ids, the fields that with the id tell the user's last row apart.
    void setKulcsMezok(const QStringList &mezok) { m_kulcsMezok = mezok; }

    // On: the list's statement orders its rows by RendezesiMezo and RendezesiIrany itself, then by
    // its own tie-breakers, and a listing shows them as they come instead of sorting them again.
    void setElorendezett(bool be) { m_elorendezett = be; }

    // The field the list is sorted by and its direction ("ASC" or "DESC").
    QString RendezesiMezo;
    QString RendezesiIrany = QStringLiteral("ASC");
    // The id of the row the user last stood on.
    int AktualisSorID = 0;

    // Runs the statement and lists its rows sorted, the cursor on the first row in the column it
    // stood in. Throws db::SqlError when the statement fails or its record lacks a field of the
    // column table. values are bound to the statement's placeholders. kicsi: the caller knows the rows are few, and they are taken in one answer.
    void lekerdezes(const QSqlDatabase &conn, const QString &sql, const QVariantList &values = {}, bool kicsi = false);
    // Sorts the listed rows by field (a field of the query) in direction, keeping the current row.
    void rendez(const QString &mezo, const QString &irany);
    // Set by a register with a quick filter: true when a search of the field filters the list
    // (through the signal villamszures) instead of moving the cursor.
    std::function<bool(const QString &mezo)> VillamszuresAlkalmazhato;
    // When set, leaving the search box empties it, so that the next search starts afresh.
    bool KilepeskorUrites = false;
    // When set (a picker), Enter in the search box finishes the search and chooses the row it found
    // as Enter on the grid does; else Enter moves to the grid.
    bool EnterValaszt = false;
    // Starts a search with text as if the user had typed it: the search box focused, the caret
    // after the trimmed text.
    void keresesInditas(const QString &text);
    // Puts the cursor on the row of id (false when it is not listed) in the focused column.
    bool pozicionalas(int id);
    // Puts the cursor on the first row, in the list's order, whose field mezo begins with text in
    // any letter case, in that field's column (false when none does).
    bool pozicionalasSzovegre(const QString &mezo, const QString &text);
    void elsoSor();
    // Moves the cursor one row back (irany -1) or forward (1), staying on the first or last row.
    void lepes(int irany);
    int fokuszaltOszlop() const;
    // The cursor moves to column in its row, unless the grid hides that column.
    void oszlopFokusz(int column);

    bool ures() const;
    int aktualisId() const;
    // The text of the search box.
    QString keresoSzoveg() const;
    QSqlRecord aktualisRekord() const;
    QString oszlopFelirat(const QString &mezo) const;
    // False for a field the column table marks as not sortable (a calculated column).
    bool rendezheto(const QString &mezo) const;
    // The grid column of a field of the query; -1 when it has none.
    int mezoOszlop(const QString &mezo) const;

    QTableView *grid() const { return m_grid; }
    // The columns stand as the user left them (the layout saved for the grid), not as the column
    // table designs them.
    bool mentettElrendezes() const { return m_mentettElrendezes; }
    db::ColumnModel *modell() const { return m_modell; }
    ListaRendezo *proxy() const { return m_proxy; }

    static const QString AlapKeresesInfo;

signals:
    // The rows of a statement are listed, in the designed or the user's column layout.
    void listaBetoltve();
    // Enter or a double click on a row.
    void kivalasztas();
    // The list's order changed.
    void rendezesValtozas();
    // A completed search of a quick-filtered field, with the text of the search box.
    void villamszures(const QString &szoveg);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // forrasSorrend: the rows stand in the statement's order, which is the list's order.
    void rendezes(bool forrasSorrend = false);
    void fejlecKattintas(int column);
    void keresoMezoBelepes();
    void keresoMezoKilepes();
    // True when the text is empty or a row was found (under the quick filter: the filtered list
    // has rows).
    bool kereses();
    bool villamszuresAlatt() const;
    // Enter in the search box.
    void keresoEnter();
    bool gridBillentyu(QKeyEvent *event);
    void oszlopTablaAlkalmazas(const QString &sql);
    void mentetlenOszlopokHelye(const QString &mentettElrendezes);
    void delegatokLevetele();
    QStyledItemDelegate *Megjelenito(const Oszlop &oszlop) const;
    QString rendezoMezo(int column) const;
    void aktualisSorValtozas();

    QTableView *m_grid;
    QLineEdit *m_keresoMezo;
    QLabel *m_keresesInfoLabel;
    QString m_gridNev;
    QString m_idMezo = QStringLiteral("id");
    QStringList m_kulcsMezok;
    db::ColumnModel *m_modell;
    ListaRendezo *m_proxy;
    QList<Oszlop> m_oszlopok;
    // The number formats of the column table, row by row (nullptr: not a number); the grid owns them.
    QList<QStyledItemDelegate *> m_delegatok;
    QTimer m_keresesIdozito;
    // Between the entry step and the leaving step of the search box; another window or a popup
    // taking the focus meanwhile is no leaving.
    bool m_keresoMezoben = false;
    // The box holds the opener's first key, which the next keys add to.
    bool m_kezdoSzoveg = false;
    bool m_elorendezett = false;
    bool m_mentettElrendezes = false;
};
