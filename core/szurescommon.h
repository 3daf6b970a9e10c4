#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QListWidget;

// Filter builders. Every active condition adds SQL lines beginning " AND " to where, written
// against the caller's table aliases, and one description line ending in "," to desc; each builder
// returns true when it added a condition. After the last one the caller closes desc with
// SzuresLeirasLezarasa. Every value from the dialog reaches SQL through the literal routines.

// One entry of a filter check list: the row id as text ("0" for "(Üres)", "NULL" for the built-in
// administrator in user lists), the text shown, and whether it is ticked.
struct TSzuresCsopRecord {
    QString Azonosito;
    QString Nev;
    bool Bejelolve = false;
};
// The entries of one check-list box, entry i belonging to item i.
using TSzuresCsopArray = QList<TSzuresCsopRecord>;

// The warehouses the user may work with, comma-separated ("" for all): integers only, since the
// list is written into SQL.
QString EngedelyezettRaktarLista();

// A numeric range; a side that is not a number adds no condition.
bool TolIgSzures(QStringList &where, QStringList &desc, const QString &fromValue, const QString &toValue,
                 const QString &field, const QString &caption);
// A date range; a null date is not given.
bool DatumSzures(QStringList &where, QStringList &desc, const QString &field, const QDate &dateFrom, const QDate &dateTo,
                 const QString &caption);
// Mode: 0 "kezdődik:", 1 "pontosan:", 2 "tartalmazza:", 3 "törzsből:".
bool SzovegSzures(QStringList &where, QStringList &desc, const QString &value, int mode, const QString &field,
                  const QString &caption);
// Mode: 0 "kezdődik:", 1 "tartalmazza:".
bool KezdodikTartalmazzaSzures(QStringList &where, QStringList &desc, const QString &value, int mode, const QString &field,
                               const QString &caption);
// Searches the plain text of a rich-text column of table; field is alias + "." + column.
// Mode: 0 begins with, 1 contains.
bool RichTextSzures(QStringList &where, QStringList &desc, const QString &value, int mode, const QString &table,
                    const QString &field, const QString &caption);
bool SzuresListaFeltetel(QStringList &where, QStringList &desc, const TSzuresCsopArray &list, const QString &field,
                         const QString &caption);
// The last line's final "," becomes ".".
void SzuresLeirasLezarasa(QStringList &desc);

// Check lists: a list widget whose items are checked, unchecked or greyed (partially checked).
void SzuresListaFeltoltes(const QString &table, const QString &where, const QString &orderBy, const QString &idField,
                          const QString &nameField, TSzuresCsopArray &list, QListWidget *box, bool addEmpty);
void FelhasznaloSzuresListaFeltoltes(TSzuresCsopArray &list, QListWidget *box);
void SzuresListaMegjelenites(const TSzuresCsopArray &list, QListWidget *box);
// A greyed item counts as unchecked.
void SzuresListaAllapotMentes(TSzuresCsopArray &list, const QListWidget *box);
void SzuresListaAllapotBetoltes(const TSzuresCsopArray &list, QListWidget *box);
bool SzuresListaUres(const TSzuresCsopArray &list);
// One line per ticked entry ending in "OR"; with brackets an opening " AND (" and a closing ")".
void SzuresListaSQL(const TSzuresCsopArray &list, QStringList &where, const QString &field, bool brackets);
void SzuresListaLeiras(const TSzuresCsopArray &list, QStringList &desc, const QString &caption);
// Cuts the "OR" off the last line and closes the bracket.
void UtolsoVagyLezarasa(QStringList &where);
void OsszesBejelolese(QListWidget *box);
// Checked items become unchecked, every other item checked.
void JelolesekMegforditasa(QListWidget *box);

// --- The document registers' conditions ------------------------------------------------------------

// A snapshot of a document register's filter dialog (goods receipts, delivery notes), taken each
// time a list is built. The number bounds are plain numbers ("1270,5"), whatever the edits show;
// an empty bound sets no limit.
struct BizonylatSzuroAdatok {
    QString sorszamtol, sorszamig;
    QString bizonylatszam;
    int bizonylatszamMod = 1;
    QString ugyfelnev;
    int ugyfelnevMod = 0;
    int partnerId = 0;   // with mode 3 "törzsből:", the partner picked from its register
    // 0: documents without a partner, 1: with one, 2: every document; the item's text describes it.
    int partnerNelkul = 2;
    QString partnerNelkulSzoveg;
    QDate kelttol, keltig;
    QString hivatkozas;   // the header's fourth field: reference or order number
    int hivatkozasMod = 1;
    QString nettotol, nettoig, afatol, afaig, bruttotol, bruttoig;
    QString felsoMegjegyzes, alsoMegjegyzes;
    int felsoMegjegyzesMod = 1, alsoMegjegyzesMod = 1;

    QString termeknev;
    int termeknevMod = 0;
    int termekId = 0;     // with mode 3, the product picked from its register
    QString termekkod, cikkszam, vtsz, mee;
    int termekkodMod = 1, cikkszamMod = 0, vtszMod = 0, meeMod = 1;
    QString mennyisegtol, mennyisegig, egysegartol, egysegarig, tetelnettotol, tetelnettoig, tetelafatol, tetelafaig,
        tetelbruttotol, tetelbruttoig, kedvezmenytol, kedvezmenyig;
    bool nettoEgysegar = true;   // the unit-price bounds are net prices (else gross)
    QString tetelmegjegyzes;
    int tetelmegjegyzesMod = 1;

    TSzuresCsopArray partnercsoportok, raktarak, afakulcsok, termekcsoportok, felhasznalok;
    // A transfer's source and target warehouses, from its header.
    TSzuresCsopArray forrasRaktarak, celRaktarak;
};

// What a kind's conditions are written against and how they are described.
struct BizonylatSzuresMezok {
    QString fej;            // the header's alias ("b"); the partner is "u" and the product "t"
    QString tetel;          // the lines' alias ("bt")
    QString fejTabla;       // the headers' table, whose rich-text notes are searched
    QString fajta;          // the document in the descriptions ("a bevételezés")
    QString hivatkozasMezo; // the header's fourth field and its description
    QString hivatkozasFelirat;
    // A transfer: its two warehouses are the header's, its lines name no warehouse of their own.
    // (A stocktake correction's one warehouse is its header's too.)
    bool ketRaktar = false;
    QString mennyisegFelirat = QStringLiteral("a tételnél megadott mennyiség");
};
// Delivery notes: "sz", "szt", "szallitolevel", "a kiadás", the order number.
extern const BizonylatSzuresMezok SzallitolevelMezok;

// The header conditions in their order: serial range, number, partner (its id when picked), the
// partner combo, dates, the fourth field, the three totals, the two notes, partner groups, users.
bool BizonylatFejSzures(QStringList &where, QStringList &desc, const BizonylatSzuroAdatok &a, const BizonylatSzuresMezok &m);
// The line conditions in their order: product (its id when picked), code, item number, VTSZ, unit,
// quantity, unit price, the three amounts, discount, comment, warehouses, VAT keys, product groups.
bool BizonylatTetelSzures(QStringList &where, QStringList &desc, const BizonylatSzuroAdatok &a, const BizonylatSzuresMezok &m);
// The delivery-note filter of the registers and sales lists: header "sz", lines "szt".
bool SzallitolevelFejSzures(QStringList &where, QStringList &desc, const BizonylatSzuroAdatok &a);
bool SzallitolevelTetelSzures(QStringList &where, QStringList &desc, const BizonylatSzuroAdatok &a);
