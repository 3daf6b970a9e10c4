#pragma once

#include "core/lists/keresolista.h"
#include "reports/keszletszures.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The stock per warehouse list, "#tempraktarankentlista": one row per stock-kept active product
// with its stock in each shown warehouse at the cut-off date ("KESZLET_" + the warehouse's id),
// their sum and its minimums. Its statements come from the filter dialog's values.

extern const QString RaktarankentiTabla;
// At most this many warehouses in one list; at most RaktarankentiNyomtatasMax of them print.
constexpr int RaktarankentiMax = 150;
constexpr int RaktarankentiNyomtatasMax = 5;
extern const QStringList RaktarankentiKeszletenModok;
extern const QStringList RaktarankentiMinKeszletModok;

struct RaktarankentiFeltetelek {
    QDate fordulonap;
    // Every warehouse that can be shown, in the filter's order; none ticked means all of them.
    TSzuresCsopArray raktarak;
    KeszletTermekFeltetelek termek;
    int keszleten = 1;      // 0: only products in stock in a shown warehouse
    int minKeszlet = 2;     // 0: below a minimum, 1: at or above every minimum, 2: all
    int mennyisegTizedes = 0;
};

struct RaktarankentiUtasitas {
    QString letrehozas;          // the select that fills the temporary table
    QVariantList ertekek;   // bound to its placeholders
    QStringList torlesek;        // the stock conditions, as deletes from it
    QString lekerdezes;          // its rows with OSSZKESZLET
    QStringList leiras;
    QStringList raktarMezok;     // "KESZLET_" + id, in column order
    QStringList raktarNevek;     // their titles
    bool mindenRaktar = true;    // every warehouse is a column
};
RaktarankentiUtasitas RaktarankentiListaSQL(const RaktarankentiFeltetelek &f);
void RaktarankentiListaLetrehozas(const QSqlDatabase &conn, const RaktarankentiUtasitas &utasitas);
QList<KeresoLista::Oszlop> RaktarankentiOszlopok(const RaktarankentiUtasitas &u, int mennyisegTizedes);
