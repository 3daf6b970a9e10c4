#pragma once

#include "core/bizonylattipusok.h"
#include "platform/db/query.h"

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

// The line in a row read from an editor's line table or from BIZTETEL (its columns found by name).
BizonylatSor BizonylatSorRekordbol(const QSqlRecord &rekord);

// The lines of one document while an editor or an import works on them: the kind's temporary copy
// of BIZTETEL (tempTetel) on the company connection. It is filled from a stored document, written
// and read a line at a time, given the kind's stock change and saved back into BIZTETEL, always by
// the one column list of BizonylatSor. Statements throw db::SqlError.
class BizonylatTetelek {
public:
    explicit BizonylatTetelek(const BizonylatTipus &tipus) : m_tipus(tipus) {}

    // The copy's name in statements.
    QString Tabla() const;
    // Drops the copy and makes it again with the stored lines of document forrasId of forrasTipus
    // that feltetel (on the alias bt) selects, in their order; forrasId 0: empty. Lines of another
    // kind take this kind's stock change.
    void Masolas(const QString &forrasTipus, int forrasId, const QString &feltetel = QStringLiteral("true")) const;
    // Clears what a line of a kind without prices (a stocktake correction) does not carry: the
    // customs number, the prices and amounts, the VAT code and the discount.
    void ArakTorlese() const;
    // The copy, and the header copy each load makes just before it, went with a connection that was
    // opened again since the last Masolas (or there was none): told without asking the server.
    bool Elveszett() const;
    // The line id; none when it is gone.
    std::optional<BizonylatSor> Olvasas(int id) const;
    // Writes the line in one statement: a new line (Id 0) is inserted and gets the copy's next id,
    // an existing one is updated. The line's id; 0 when the line to update is gone.
    int Iras(const BizonylatSor &sor) const;
    // The warehouse of the last line; 0 without lines.
    int UtolsoRaktar() const;

    // The sign a line's quantity changes its warehouse's stock with: the kind's, and for the
    // target rows of a move between warehouses, which add to the stock, 1.
    int Elojel(bool celRaktar = false) const { return celRaktar ? 1 : m_tipus.keszletElojel; }
    // The stock change of a quantity column (an SQL expression) by that sign.
    QString Valtozas(const QString &mennyiseg, bool celRaktar = false) const;
    // The lines feltetel selects made lines of header fejId with the kind's stock change.
    void Belyegzes(int fejId, const QString &feltetel = QStringLiteral("true")) const;
    // Its statement, the header's id given as an SQL expression (a "?" bound before, or the select of
    // an id that the statement it goes into writes); the kind is appended to ertekek.
    QString BelyegzesSQL(const QString &fejId, const QString &feltetel, QVariantList &ertekek) const;
    // A move's target rows rebuilt from its source rows (those forrasFeltetel selects), in their
    // order: the same lines in warehouse celRaktar, adding to its stock.
    void CelSorok(int celRaktar, const QString &forrasFeltetel) const;
    // The lines feltetel selects into BIZTETEL as the lines of the stored document fejId, dated
    // datum, with the kind's stock change, in the order of their ids; with csere, the document's
    // stored lines go first. A move gives its target warehouse celRaktar: its target rows, the
    // same lines in that warehouse adding to its stock, follow in the same order. Inside the
    // save's transaction.
    void Mentes(int fejId, const QDateTime &datum, bool csere, const QString &feltetel = QStringLiteral("true"), int celRaktar = 0) const;
    // Its insert, its values appended to ertekek; without fejId, the header is the row that the
    // statement it goes into inserts and returns as fej.
    QString MentesSQL(std::optional<int> fejId, const QDateTime &datum, const QString &feltetel, int celRaktar,
                      QVariantList &ertekek) const;

private:
    QSqlDatabase Kapcsolat() const;

    const BizonylatTipus m_tipus;
    // The session of the last Masolas, which made the copy.
    mutable db::Session m_munkamenet;
};
