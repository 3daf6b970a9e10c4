#pragma once

#include "core/beallitaskulcsok.h"
#include "core/bizonylattipusok.h"
#include "platform/report/report.h"
#include "platform/report/reportsource.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QSqlRecord>

// How a kind's unit-price setting is read: the receipt's switch of the gross unit price, or the
// delivery note's unit-price mode ("0": the net unit price and the "Kedv." column, "1": a
// discounted line's net unit price before and after its discount with the discount as text, "2":
// the net and the gross unit price and the "Kedv." column).
enum class EgysegarBeallitas { BruttoKapcsolo, KedvezmenyMod };

// What a document kind gives the common document printout: its tables, its texts, the kind of its
// lines and the company settings that switch its columns. Every member has a default, so that a
// kind names only what it uses.
struct BizonylatNyomtatasLeiras {
    QString cim{};                 // the title at the top of every page
    QString munkaNev{};            // the print job's name, before the document number
    QString cimPartnerNelkul{};    // both for a document without a partner; empty: the same
    QString munkaNevPartnerNelkul{};
    BizonylatTipus fajta{};        // its saved headers (the lines in "biztetel") and the editor's copies
    QString toroltUzenet{};        // the warning when the document is gone
    QString hivatkozasCim{};       // the date row's second cell: its caption and header column
    QString hivatkozasMezo{};
    QString raktarFelirat{};       // before the warehouse's name under a line
    // A move between two warehouses: each line is stored as a source row (negative stock change)
    // and a target row. Only the source rows print; the party block names the two warehouses and a
    // line's shelves are its shelf in each of them.
    bool raktarakKozott = false;
    // A record of a count (a stocktake correction): no partner, prices or amounts; the header
    // names the serial, the date, the title and the warehouse, each line its product's id, name,
    // codes, quantity and unit; the quantity total prints whenever more than one line share one
    // unit, and one signature line (alairas1) closes it.
    bool jegyzokonyv = false;
    BeallitasTetel arNyomtatas{};
    EgysegarBeallitas egysegarBeallitas = EgysegarBeallitas::BruttoKapcsolo;
    BeallitasTetel egysegar{};
    BeallitasTetel raktarNyomtatas{};
    BeallitasTetel polchelyNyomtatas{};
    BeallitasTetel termekkod{};
    BeallitasTetel cikkszam{};
    BeallitasTetel vtsz{};
    BeallitasTetel alairas1{};
    BeallitasTetel alairas2{};
    BeallitasTetel peldanyszam{};
};

// The company's print options, read afresh at every print.
struct BizonylatNyomtatasOpciok {
    bool fejlecMindenOldalon = false;
    bool tetelnevVastag = true;
    bool megjegyzesItalic = true;
    bool racsozas = true;
    int keret = 0;
    bool polchely = false;
    bool keszito = false;
    QColor brush;
    bool raktar = false;
    bool arak = true;
    bool bruttoEgysegar = false;   // the gross unit price under the net one
    bool kedvezmenyOszlop = false; // the "Kedv." column
    bool kedvezmenySzoveg = false; // a discounted line's price before its discount, and its discount as text
    bool sorszamozas = true;
    bool termekkod = false;
    bool cikkszam = false;
    bool vtsz = false;
    QString alairas1;
    QString alairas2;
    bool mennyisegOsszeg = false;
};

// The decimals a document was saved with (its TIZEDESBEALLITASOK).
struct MentettTizedesek {
    int mennyiseg = 0;
    int egysegar = 0;
    int reszosszeg = 0;
    int vegosszeg = 0;
};

// The printout of one stock document: header, party and date blocks, one band per line, the VAT
// breakdown with the totals, the comments and the signatures. A document kind's print window
// configures it with its description; the window is never shown: its caller creates it, calls
// Nyomtatas once and frees it.
class BizonylatNyomtatas : public QDialog {
    Q_OBJECT
public:
    // Prints (preview false) or previews one document from headerTable and lineTable: the kind's
    // saved tables or its editor's temporary tables; any other pair is refused (invalid_argument),
    // so that no other text reaches the statements. previewMode is the preview's ElonezetTipus (1: no
    // print button). False when no printer is installed or the document is gone (after the
    // warning), and in preview unless the user printed from it.
    bool Nyomtatas(int id, bool preview, int previewMode, const QString &headerTable, const QString &lineTable);

    report::Report ppReport1;

protected:
    BizonylatNyomtatas(const BizonylatNyomtatasLeiras &leiras, QWidget *parent);

private:
    void TablakEllenorzese(const QString &fejTabla, const QString &tetelTabla) const;
    void OpciokOlvasasa();
    bool AdatokBetoltese(int id, const QString &fejTabla, const QString &tetelTabla);
    bool JegyzokonyvBetoltese(int id, const QString &tetelTabla);
    void KeszitoEsTizedesek();
    void MennyisegOsszegzes(int id, const QString &tetelTabla, const QString &sorFeltetel);
    QString FejSzoveg(const QString &mezo) const;
    double FejSzam(const QString &mezo) const;

    // The layout (bizonylatnyomtatas_elrendezes.cpp).
    struct Oszlopok;
    Oszlopok OszlopHelyek() const;
    void Elrendezes();
    void FejlecSav(double szelesseg);
    void PartnerSav(double szelesseg);
    QString ErintettRaktarak() const;
    void DatumSav(double szelesseg);
    void FelsoMegjegyzesSav(double szelesseg);
    void OszlopfejSav(const Oszlopok &o);
    void TetelSav(const Oszlopok &o);
    void TetelElott(report::BandInstance &b, double szamSor) const;
    void TetelSorok(report::Band &sav, bool kedvezmenySzoveg, double szamSor) const;
    void OsszesitoSavok(const Oszlopok &o);
    void AlairasSav(double szelesseg);
    void LablecSav(double szelesseg);
    // The record's layout.
    void JegyzokonyvElrendezes(double szelesseg);
    QString Ar(int tizedes, const QVariant &ertek) const;

    const BizonylatNyomtatasLeiras m_leiras;
    BizonylatNyomtatasOpciok m_opciok;
    MentettTizedesek m_tizedesek;
    QSqlRecord m_fej;
    report::TableSource m_tetelek;
    report::TableSource m_afabontas;
    QString m_cim;
    QImage m_logo;
    QString m_keszito;
    QString m_osszMennyiseg;
    QString m_osszMee;
};
