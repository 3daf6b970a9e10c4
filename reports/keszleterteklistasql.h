#pragma once

#include "core/lists/keresolista.h"
#include "reports/keszletszures.h"

#include <QDate>
#include <functional>
#include <QString>
#include <QStringList>

// The stock value list: one row per stock-kept product with its stock at the cut-off date, a unit
// price of the chosen basis and the value; by the running average, the rows stand in the temporary
// table "#tempkeszleterteklista" for the walk to write their prices. Its statements come from the
// filter dialog's values without any window.

extern const QString KeszletErtekTabla;
// The price bases by index: list price, running average, weighted average and last purchase price,
// each net then gross.
extern const QStringList KeszletErtekAlapok;
// Index of a stored basis text; 0 for a text that is none of them.
int KeszletErtekAlapIndex(const QString &szoveg);
inline bool CsusztatottAlap(int alap)
{
    return alap == 2 || alap == 3;
}

// What the list is built from: a snapshot of the filter dialog and the list's state. The stock
// bounds are plain numbers ("0,01").
struct KeszletErtekFeltetelek {
    bool elfekvo = false;   // slow-moving stock
    bool leltar = false;    // only the stocktake corrections of the day
    QDate fordulonap;
    QDate ma;
    KeszletTermekFeltetelek termek;
    TSzuresCsopArray raktarak;
    int statusz = 2;
    QString statuszSzoveg;
    QString polchely;
    int polchelyMod = 0;
    bool polchelyKezeles = false;
    // The warehouse whose shelf the list shows; 0: none, the shelf filter matches any warehouse.
    int polchelyRaktar = 0;
    QString keszlettol, keszletig;
    int alap = 0;
    int mennyisegTizedes = 0, egysegarTizedes = 0, vegosszegTizedes = 0;

    // The cut-off of stock and prices: none in slow-moving mode.
    QDate hatarnap() const { return elfekvo ? QDate() : fordulonap; }
};

struct KeszletErtekUtasitas {
    QString letrehozas;   // the select that fills the temporary table; empty when the list needs none
    // Bound to the placeholders of the product select: in letrehozas when the list has a table, else
    // in lekerdezes.
    QVariantList ertekek;
    QString lekerdezes;   // the list's rows with their value, in the sort order asked for
    QStringList leiras;
};
KeszletErtekUtasitas KeszletErtekListaSQL(const KeszletErtekFeltetelek &f, const QString &rendezes);
void KeszletErtekListaLetrehozas(const QSqlDatabase &conn, const KeszletErtekUtasitas &utasitas);
// The stock lines of the running average of the listed products (within the stock bounds), in the
// walk's order; the products are read from the temporary table.
QString KeszletErtekAtlagSQL(const KeszletErtekFeltetelek &f);
// Walks those lines and writes every product's non-zero average into the temporary table by id, in
// one statement; sorUtan and beolvasva as CsusztatottAtlagSeta's (for a progress bar).
void KeszletErtekAtlagarak(const KeszletErtekFeltetelek &f, const std::function<void()> &sorUtan = {},
                           const std::function<void(qsizetype sorok)> &beolvasva = {});
QList<KeresoLista::Oszlop> KeszletErtekOszlopok(const KeszletErtekFeltetelek &f);
