#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class QSqlRecord;

// One line of a document (a row of BIZTETEL or of an editor's temporary copy of it).
struct BizonylatSor {
    int Id = 0;   // 0: not written yet
    QString FejTipus;
    int FejId = 0;
    int RaktarId = 0;
    int TermekId = 0;
    QString TermekNev, TermekKod, Cikkszam, Vtsz, Mee, Megjegyzes;
    double Mennyiseg = 0;
    double EgysegarNetto = 0, EgysegarBrutto = 0;
    double OrigEgysegarNetto = 0, OrigEgysegarBrutto = 0;
    double Netto = 0, Afa = 0, Brutto = 0;
    int AfaKod = 0;
    double Kedvezmeny = 0;
    double KeszletValtozas = 0;
    QDateTime Datum;
};

// The date of a line not yet saved with its document: day 0 of the Delphi day count. The save
// stamps the document's date.
QDateTime NullaNap();

// The line id of table ("#temp..." name); none when it is gone.
std::optional<BizonylatSor> BizonylatSorOlvasas(const QSqlDatabase &conn, const QString &table, int id);
// The line in a row read from such a table (its columns found by name).
BizonylatSor BizonylatSorRekordbol(const QSqlRecord &rekord);
// Writes the line in one statement: a new line (Id 0) is inserted and gets the table's next id,
// an existing one is updated. The line's id; 0 when the line to update is gone. Throws db::SqlError.
int BizonylatSorIras(const QSqlDatabase &conn, const QString &table, const BizonylatSor &sor);
// The warehouse of the table's last line; 0 without lines.
int UtolsoSorRaktar(const QSqlDatabase &conn, const QString &table);
