#pragma once

#include <QHash>
#include <QString>
#include <functional>

class Nyilvantartas;
struct BizonylatSzuroAdatok;
class QSqlRecord;
class QWidget;
struct TTermekIDLista;
struct TermekSzuroMegtartas;

// The product a picker chose, and the warehouse its register showed; 0: nothing chosen.
struct ValasztottTermek {
    int termekId = 0;
    int raktarId = 0;
};

// The receipt of a new product's opening stock, which the product editor offers after saving a new
// stock-kept product.
class NyitoKeszletRogzito {
public:
    virtual ~NyitoKeszletRogzito() = default;
    // False while a document line dialog or the receipt editor is open.
    virtual bool Elerheto() const = 0;
    // Shows the receipt editor for the product alone and returns when it has closed.
    virtual void Rogzites(int termekId) = 0;
};

// How one subsystem opens the windows of another. Each subsystem puts its openers in at start-up
// (TermekMegnyitokFelvetele, BizonylatMegnyitokFelvetele, KimutatasMegnyitokFelvetele); a caller
// asks here and includes no window header of another subsystem. An opener that no subsystem put in
// is empty, and its caller offers nothing.
struct Megnyitok {
    // --- Documents, under their kind's letter (FEJTIPUS: "+", "Z", "A", "L") ---
    // The document a list row names (its BIZONYLATSZAM or FEJID), shown in its register.
    using BizonylatMegnyito = std::function<void(QWidget *hivo, const QSqlRecord &sor)>;
    QHash<QString, BizonylatMegnyito> Bizonylat;
    // The editor of a new document holding one product.
    using BizonylatRogzito = std::function<void(QWidget *hivo, int termekId)>;
    QHash<QString, BizonylatRogzito> UjBizonylat;
    NyitoKeszletRogzito *NyitoKeszlet = nullptr;

    // --- Registers with a filter preset ---
    // The documents of a kind that hold one product, or name one partner.
    using SzurtNyilvantartas = std::function<void(QWidget *hivo, int id, const QString &nev)>;
    QHash<QString, SzurtNyilvantartas> TermekBizonylatai;
    QHash<QString, SzurtNyilvantartas> PartnerBizonylatai;
    // The delivery notes under the filter values of the report that opens them (hivoFelirat: its
    // caption).
    std::function<void(QWidget *hivo, const QString &hivoFelirat, const BizonylatSzuroAdatok &szures)> KiadasokKolcsonzottSzurovel;
    // The product register browsing the products of a document.
    std::function<void(const TTermekIDLista &lista)> TermekNyilvantartas;
    // The warehouse the open product register shows (0: none, or no register open): a document
    // started there for one product takes its goods from it.
    std::function<int()> TermekRegiszterRaktar;
    // The product register as the picker of a filter dialog: after OK id and nev hold the product.
    std::function<bool(QWidget *hivo, int kivalasztasId, const QString &keresendoNev, int &id, QString &nev)> TermekValasztas;
    // The product register as the picker of a document line, keeping the line dialogs' filter.
    std::function<ValasztottTermek(QWidget *hivo, TermekSzuroMegtartas &megtartas, const QString &elsoKarakter,
                                   const QString &fokuszOszlop, int termekId, int raktarId, const QString &nev,
                                   bool csakKeszletkezelt)>
        TermekTallozas;
    // The partner register as a picker (kivalasztasId -1: browsing); true after a partner was picked.
    std::function<bool(QWidget *hivo, int kivalasztasId, const QString &kezdoKeresoSzoveg, const QString &keresendoNev, int *id,
                       QString *nev)>
        PartnerValasztas;

    // --- Sheets ---
    // A product's or partner's sheet (id 0: a new one, copied from masolandoId when given); the
    // saved id after OK, else 0 (also while the sheet is already open behind).
    using AdatlapMegnyito = std::function<int(QWidget *hivo, int id, int masolandoId, const QString &hivoNeve)>;
    AdatlapMegnyito TermekAdatlap;
    AdatlapMegnyito PartnerAdatlap;

    // --- Reports ---
    // The movements of one product, in one warehouse (0: all).
    std::function<void(QWidget *hivo, int termekId, const QString &termekNev, int raktarId)> TermekMozgasai;

    // --- Printouts ---
    std::function<void(QWidget *hivo, int ugyfelId)> PartnerBoritek;
    // The barcode labels of a document's products (forras: its kind).
    std::function<void(const QString &forras, int id, bool termekenkent)> Vonalkodok;
};

// The openers of the run.
Megnyitok &Megnyito();

// The sheet of the product whose id stands in mezo of the register's current row: refused on an
// empty list and without "TERMEK_MEGTEKINT"; with nincsTermek given, a row without a product (id
// not above 0) is told it.
void SorTermekAdatlapMegtekintes(Nyilvantartas *lista, const QString &mezo, const QString &nincsTermek = QString());
// The same for the partner of the current row (UGYFELID): refused on an empty list and without
// "PARTNER_MEGTEKINT"; a row without a partner is told nincsPartner.
void SorPartnerAdatlapMegtekintes(Nyilvantartas *lista, const QString &nincsPartner);
