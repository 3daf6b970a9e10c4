#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QListWidget;

// Filter builders. Every active condition adds SQL lines beginning " AND " to where, written
// against the caller's table aliases, and one description line ending in "," to desc; each builder
// returns true when it added a condition. After the last one the caller closes desc with
// SzuresLeirasLezarasa.

// SQL lines whose "?" placeholders take the values in order. Lines and values are appended
// together, so conditions may be put together in any order.
struct SqlFeltetel {
    QStringList sorok;
    QVariantList ertekek;

    SqlFeltetel &operator<<(const QString &sor)
    {
        sorok << sor;
        return *this;
    }
    // Lines without placeholders (conditions written as literals).
    SqlFeltetel &operator<<(const QStringList &literalSorok)
    {
        sorok << literalSorok;
        return *this;
    }
    SqlFeltetel &operator<<(const SqlFeltetel &masik)
    {
        sorok << masik.sorok;
        ertekek << masik.ertekek;
        return *this;
    }
    bool ures() const { return sorok.isEmpty(); }
    QString sql() const { return sorok.join(QLatin1Char('\n')); }
};

// Where a builder writes its lines: a bare list, each text value written in as its literal, or an
// SqlFeltetel, each text value bound. Numbers, dates and ids are checked values and go in as their
// literals either way.
class SzuresCel {
public:
    SzuresCel(QStringList &sorok)
        : m_sorok(sorok)
    {
    }
    SzuresCel(SqlFeltetel &feltetel)
        : m_sorok(feltetel.sorok)
        , m_ertekek(&feltetel.ertekek)
    {
    }

    SzuresCel &operator<<(const QString &sor)
    {
        m_sorok << sor;
        return *this;
    }
    QStringList &sorok() const { return m_sorok; }
    // A text compared as it is, and a search text as a LIKE pattern between elotte and utana.
    QString szoveg(const QString &value) const;
    QString minta(const QString &value, const QString &elotte, const QString &utana) const;

private:
    QString ertek(const QString &kotott, const QString &literalTorzs) const;

    QStringList &m_sorok;
    QVariantList *m_ertekek = nullptr;
};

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
bool TolIgSzures(SzuresCel where, QStringList &desc, const QString &fromValue, const QString &toValue, const QString &field,
                 const QString &caption);
// A date range; a null date is not given.
bool DatumSzures(SzuresCel where, QStringList &desc, const QString &field, const QDate &dateFrom, const QDate &dateTo,
                 const QString &caption);
// Mode: 0 "kezdődik:", 1 "pontosan:", 2 "tartalmazza:", 3 "törzsből:".
bool SzovegSzures(SzuresCel where, QStringList &desc, const QString &value, int mode, const QString &field, const QString &caption);
// Mode: 0 "kezdődik:", 1 "tartalmazza:".
bool KezdodikTartalmazzaSzures(SzuresCel where, QStringList &desc, const QString &value, int mode, const QString &field,
                               const QString &caption);
// A row picked from its register: its id stands for the name (the caption ends in ": "); a name
// given follows the id in brackets in the description.
bool AzonositoSzures(SzuresCel where, QStringList &desc, int id, const QString &field, const QString &caption,
                     const QString &name = {});
// Searches the plain text of a rich-text column of table; field is alias + "." + column.
// Mode: 0 begins with, 1 contains.
bool RichTextSzures(QStringList &where, QStringList &desc, const QString &value, int mode, const QString &table,
                    const QString &field, const QString &caption);
bool SzuresListaFeltetel(SzuresCel where, QStringList &desc, const TSzuresCsopArray &list, const QString &field,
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
void SzuresListaSQL(const TSzuresCsopArray &list, SzuresCel where, const QString &field, bool brackets);
void SzuresListaLeiras(const TSzuresCsopArray &list, QStringList &desc, const QString &caption);
// Cuts the "OR" off the last line and closes the bracket.
void UtolsoVagyLezarasa(QStringList &where);
void OsszesBejelolese(QListWidget *box);
// Checked items become unchecked, every other item checked.
void JelolesekMegforditasa(QListWidget *box);

// --- Filter-field tables ----------------------------------------------------------------------------

// How a filter field is entered: a text with its mode list (SzovegSzures), a text that begins or
// is contained (KezdodikTartalmazzaSzures), a numeric range, a check list.
enum class SzuroMezoFajta { Szoveg, KezdodikTartalmazza, TolIg, Lista };

// One field of a filter over the snapshot struct Adatok: its kind, the SQL expression its condition
// is written on, the caption of its description line, and the snapshot's members holding its value.
// A filter is the list of its fields; SzuroMezokFeltetele writes their conditions in order.
template <class Adatok>
struct SzuroMezo {
    SzuroMezoFajta fajta;
    QString kifejezes;
    QString leiras;
    QString Adatok::*ertek = nullptr;   // the text, or the range's lower bound
    QString Adatok::*ig = nullptr;      // the range's upper bound
    int Adatok::*mod = nullptr;
    TSzuresCsopArray Adatok::*lista = nullptr;
    // A text whose mode 3 "törzsből:" picked a row: the row's id, its expression and caption.
    int Adatok::*azonosito = nullptr;
    QString azonositoKifejezes = QString();
    QString azonositoLeiras = QString();
    bool azonositoNevvel = false;   // the description names the picked row too
    // A field that counts only while this switch of the snapshot stands at kapcsoloAllas.
    bool Adatok::*kapcsolo = nullptr;
    bool kapcsoloAllas = true;
};

template <class Adatok>
bool SzuroMezoFeltetele(const SzuroMezo<Adatok> &m, const Adatok &a, SzuresCel where, QStringList &desc)
{
    if (m.kapcsolo && a.*m.kapcsolo != m.kapcsoloAllas)
        return false;
    const int mod = m.mod ? a.*m.mod : 0;
    switch (m.fajta) {
    case SzuroMezoFajta::Szoveg:
        if (m.azonosito && mod == 3 && a.*m.azonosito != 0)
            return AzonositoSzures(where, desc, a.*m.azonosito, m.azonositoKifejezes, m.azonositoLeiras,
                                   m.azonositoNevvel ? a.*m.ertek : QString());
        return SzovegSzures(where, desc, a.*m.ertek, mod, m.kifejezes, m.leiras);
    case SzuroMezoFajta::KezdodikTartalmazza:
        return KezdodikTartalmazzaSzures(where, desc, a.*m.ertek, mod, m.kifejezes, m.leiras);
    case SzuroMezoFajta::TolIg:
        return TolIgSzures(where, desc, a.*m.ertek, a.*m.ig, m.kifejezes, m.leiras);
    case SzuroMezoFajta::Lista:
        return SzuresListaFeltetel(where, desc, a.*m.lista, m.kifejezes, m.leiras);
    }
    return false;
}

template <class Adatok>
bool SzuroMezokFeltetele(const QList<SzuroMezo<Adatok>> &mezok, const Adatok &a, SzuresCel where, QStringList &desc)
{
    bool van = false;
    for (const SzuroMezo<Adatok> &m : mezok)
        van |= SzuroMezoFeltetele(m, a, where, desc);
    return van;
}

// --- The document registers' conditions ------------------------------------------------------------

// The conditions on a document's lines, as a filter dialog's line page holds them. The number
// bounds are plain numbers ("1270,5"), whatever the edits show; an empty bound sets no limit.
struct TetelSzuroAdatok {
    QString termeknev;
    int termeknevMod = 0;
    int termekId = 0;     // with mode 3 "törzsből:", the product picked from its register
    QString termekkod, cikkszam, vtsz, mee;
    int termekkodMod = 1, cikkszamMod = 0, vtszMod = 0, meeMod = 1;
    QString mennyisegtol, mennyisegig, egysegartol, egysegarig, tetelnettotol, tetelnettoig, tetelafatol, tetelafaig,
        tetelbruttotol, tetelbruttoig, kedvezmenytol, kedvezmenyig;
    bool nettoEgysegar = true;   // the unit-price bounds are net prices (else gross)
    QString tetelmegjegyzes;
    int tetelmegjegyzesMod = 1;
    TSzuresCsopArray raktarak, afakulcsok, termekcsoportok;
};

// A snapshot of a document register's filter dialog (goods receipts, delivery notes), taken each
// time a list is built.
struct BizonylatSzuroAdatok : TetelSzuroAdatok {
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

    TSzuresCsopArray partnercsoportok, felhasznalok;
    // A transfer's source and target warehouses, from its header.
    TSzuresCsopArray forrasRaktarak, celRaktarak;
};

// What a kind's conditions are written against and how they are described.
struct BizonylatSzuresMezok {
    QString fej = QString();            // the header's alias ("b"); the partner is "u" and the product "t"
    QString tetel = QString();          // the lines' alias ("bt")
    QString fejTabla = QString();       // the headers' table, whose rich-text notes are searched
    QString fajta = QString();          // the document in the descriptions ("a bevételezés")
    QString hivatkozasMezo = QString(); // the header's fourth field and its description
    QString hivatkozasFelirat = QString();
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
// quantity, unit price, the three amounts, discount, comment, warehouses (not of a kind whose
// warehouses are its header's), VAT keys, product groups.
QList<SzuroMezo<TetelSzuroAdatok>> TetelSzuroMezok(const BizonylatSzuresMezok &m);
bool BizonylatTetelSzures(SzuresCel where, QStringList &desc, const TetelSzuroAdatok &a, const BizonylatSzuresMezok &m);
// The delivery-note filter of the registers and sales lists: header "sz", lines "szt".
bool SzallitolevelFejSzures(QStringList &where, QStringList &desc, const BizonylatSzuroAdatok &a);
bool SzallitolevelTetelSzures(SzuresCel where, QStringList &desc, const BizonylatSzuroAdatok &a);
