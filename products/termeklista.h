#pragma once

#include "core/lists/keresolista.h"
#include "core/szurescommon.h"
#include "core/filters/termekszures.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The list of the product register, "#temptermekek": its statements come from the filter dialog's
// values and the register's own state, without any window, and its column table says how the
// register shows it.

extern const QString TermekListaTabla;

// What the list is built from.
struct TermekListaFeltetelek {
    TTermekSzuroAdatok szuro;
    TSzuresCsopArray csoportok;
    TSzuresCsopArray afakulcsok;
    // The callers' presets of the filter dialog.
    bool duplaMegnevezes = false;
    bool duplaTermekkod = false;
    bool duplaCikkszam = false;
    TTermekIDLista idLista;
    // The chosen warehouse (0: every one) and its name for the hint.
    int raktar = 0;
    QString raktarNev;
    // "Adott raktár termékei": a chosen warehouse lists only the products it has moved.
    bool adottRaktarTermekei = false;
    bool polchelyKezeles = false;
    // The warehouse whose shelf column is listed; 0: none.
    int polchelyRaktar = 0;
    bool exportMegjegyzessel = false;
    bool exportUtbeszarral = false;
    int mennyisegTizedes = 0;
    int egysegarTizedes = 0;
};

struct TermekListaUtasitasok {
    // The products with their data, under every condition on the product itself, and the values
    // bound to its placeholders.
    QString termekek;
    QVariantList termekErtekek;
    // The stock and shelf conditions over the rows of the first statement; empty when none is set.
    QString keszletFeltetelek;
    // One line per active condition, in the filter builders' form (SzuresLeirasLezarasa closes them).
    QStringList leiras;
};

TermekListaUtasitasok TermekListaSQL(const TermekListaFeltetelek &f);
// Builds "#temptermekek" on conn, through "#tempsegedtermekek" when the stock or shelf conditions apply.
void TermekListaLetrehozas(const QSqlDatabase &conn, const TermekListaUtasitasok &utasitasok);
// The register's columns; the shelf column shows when the list holds one (polchely).
QList<KeresoLista::Oszlop> TermekListaOszlopok(int mennyisegTizedes, int egysegarTizedes, bool polchely);
