#pragma once

#include "core/szurescommon.h"
#include "platform/chart/chart.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The figures of the turnover charts: one series (a year, or every year) of issues or receipts,
// summed by a breakdown, from the chart filter's values, without any window.

enum class GrafikonBontas { HetNapjai, HonapNapjai, Havi, Negyedeves, Eves };
enum class GrafikonMertek { Ertek, Darab, Mennyiseg };

// The items of the breakdown combo, in the order of GrafikonBontas.
extern const QStringList GrafikonBontasok;
// The items of the measure combo of a header table ("SZALLITOLEVEL" or "BEVETBIZONYLAT").
QStringList GrafikonListak(const QString &tabla);
// The measure named by a measure combo text.
GrafikonMertek GrafikonMertekSzovegbol(const QString &lista);

// A snapshot of the chart filter dialog.
struct GrafikonFeltetelek {
    QDate datumtol, datumig;
    QString ugyfelnev, termeknev, termekkod, cikkszam, vtsz, mee;
    int ugyfelnevMod = 0, termeknevMod = 0, termekkodMod = 1, cikkszamMod = 0, vtszMod = 0, meeMod = 1;
    int partnerId = 0, termekId = 0;
    TSzuresCsopArray raktarak, afakulcsok, partnercsoportok, termekcsoportok, felhasznalok;
};

struct GrafikonLekerdezes {
    QString tabla;   // the header table
    GrafikonBontas bontas = GrafikonBontas::Havi;
    GrafikonMertek mertek = GrafikonMertek::Ertek;
    bool brutto = false;
    int tizedes = 0;   // of the summed values
};

struct GrafikonUtasitas {
    QString sql;
    // The breakdown's gaps are filled where the rows are read.
    bool hezagKitoltes = false;
    QStringList leiras;
    bool szurt = false;
};

// The statement of the series of years elsoEv to utolsoEv: a row (ev, xtengely, ertek) per year and
// position that has documents. "Éves" ignores the years and sums every year. Each condition joins
// the table its alias names, so a typed text never changes the joins or the summed column.
GrafikonUtasitas ForgalomStatSQL(const GrafikonLekerdezes &l, int elsoEv, int utolsoEv, const GrafikonFeltetelek &f);

struct GrafikonAdatok {
    // The points of each year, elsoEv first.
    QList<QList<chart::Point>> sorozatok;
    QStringList leiras;
    bool szurt = false;
};
// Runs the statement on conn: weekdays run from Monday (2) to Sunday (8), and every position of the
// weekday, day, month and quarter breakdowns gets a point in each year (0 where nothing was issued
// or received). "Éves" gives each year the same series of every year.
GrafikonAdatok ForgalomStatAdatok(const QSqlDatabase &conn, const GrafikonLekerdezes &l, int elsoEv, int utolsoEv,
                                  const GrafikonFeltetelek &f);
// The axis label of a position.
QString GrafikonTengelyFelirat(GrafikonBontas bontas, int x);
// The first title line; yl is the year or the years' span, lista the measure combo's text.
QString GrafikonCimSzoveg(const GrafikonLekerdezes &l, const QString &lista, const QString &yl);
