#pragma once

#include "core/editors/parbeszedablak.h"
#include "core/listaoszlop.h"
#include "platform/report/report.h"

#include <QList>
#include <QStringList>
#include <functional>

class QCheckBox;
class QRadioButton;
class QVBoxLayout;
struct ListaSavok;

// The print window of a report list: a small dialog of options, each a check box kept per user in
// "Nyomtatás" as "1" or "0", under "Tartalmi beállítások:" (content) and "Stílus beállítások:"
// (style), and a choice of layouts under "Lista típusa:" for a list printed in more than one way.
// An option the window hides is neither read nor stored. "&Rendben" (F10) stores them, lets the window lay its report out (RiportKeszites) and
// previews it; the window closes once the user printed from the preview, else it stays for another
// try. The list's creator has already refused an empty list, a missing right and a missing printer.
class ListaNyomtatasAblak : public ParbeszedAblak {
    Q_OBJECT
public:
    report::Report ppReport1;

    void FormShow() override;

    // The style options every list has, made by SorSegedOpciok.
    QCheckBox *CBRacsozas = nullptr;
    QCheckBox *CBSatirozas = nullptr;

protected:
    ListaNyomtatasAblak(const QString &cim, const QString &sugoTema, QWidget *parent);

    // An option in its group (stilus: the style group), read at every show.
    QCheckBox *Opcio(const QString &felirat, const QString &sugo, const QString &nev, bool alap, bool stilus);
    // "Sor segéd rácsozás" (off) and "Sor segéd satírozás" (on), kept as kulcsElotag + "_rácsozás"
    // and "_satírozás".
    void SorSegedOpciok(const QString &kulcsElotag);
    // The layouts, stored under nev as "1", "2", ...; any other stored value chooses the last one.
    QList<QRadioButton *> ListaTipusok(const QString &nev, const QStringList &feliratok);
    // The chosen layout, 0-based.
    int ListaTipus() const;
    // Puts the two groups together; call after the last option.
    void OpciokElrendezese();
    // The report of the list's current state: bands, source and texts.
    virtual void RiportKeszites() = 0;
    // The end of every RiportKeszites: the columns laid out from savok with the window's style
    // options, and the page footer.
    void OszlopSavok(report::ReportDef &def, ListaSavok &savok) const;
    void OKBtnClick() override;

private:
    struct Opcio_ {
        QCheckBox *doboz;
        QString nev;
        bool alap;
    };
    QList<Opcio_> m_opciok;
    QString m_tipusNev;
    QList<QRadioButton *> m_tipusok;
    QVBoxLayout *m_tartalmi;
    QVBoxLayout *m_stilus;
};

// The bands every list printout shares, on an A4 landscape page in millimetres.
struct ListaCim {
    QString cim;            // centred at the top, bold
    double cimMeret = 14;   // its size in points
    int sorSzam = 0;        // "( n tétel )" under it
    QString tetelNev = QStringLiteral("tétel");
    QStringList megjegyzesek;   // lines under the row count, before the filter
    bool datum = true;      // the date and time of printing, top right
    QStringList szuresLeiras;   // printed under "Szűrőfeltételek:" when the list is filtered
    bool szurt = false;
    QString raktarSor;   // the warehouse whose stock is listed, italic at the right; empty: none
};
// An A4 page (landscape unless told) named docName, without bands, with the user's list margins
// and printer.
void ListaRiportAlap(report::Report &report, const QString &docName, QPageLayout::Orientation irany = QPageLayout::Landscape);
// The width between the margins.
double ListaSzelesseg(const report::ReportDef &def);
// The title: the company's two list lines top left, the title and the row count centred, the
// printing time top right, and the filter's lines while the list is filtered.
void ListaCimSav(report::ReportDef &def, const ListaCim &cim);
// The left edges of columns of these widths side by side across szelesseg, the gaps between them
// shared out up to 1 mm each.
QList<double> ListaOszlopok(const QList<double> &szelessegek, double szelesseg);
// The number formats of the lists: empty for a missing value.
std::function<QString(const QVariant &)> ListaSzam(int tizedes);
// "n/m oldal" at the right of every page's foot.
void ListaLablecSav(report::ReportDef &def);
// The grid line across the top of a row and the shading behind every second row of a page (it
// restarts on each page, so the first row under the column titles is never shaded). The detail
// band's beforePrint calls ListaSorStilus.
void ListaSorStilusElemek(report::Band &detail, double szelesseg);
void ListaSorStilus(report::BandInstance &sor, bool racsozas, bool satirozas);

// A figure under a column of a list printout, bold in the column's alignment; nev names the item.
struct ListaOsszeg {
    QString mezo;
    QString nev;
    QString szoveg;
};

// The quantity total under mennyiseg and its unit under mee, both blank unless every row shares
// the unit kozosMee.
QList<ListaOsszeg> ListaMennyisegOsszeg(const QString &mennyiseg, const QString &mee, double osszeg, const QString &kozosMee);
// The net, VAT and gross totals under NETTO, AFA and BRUTTO, with tizedes decimals.
QList<ListaOsszeg> ListaPenzOsszegek(int tizedes, double netto, double afa, double brutto);

// The columns of a list printout, taken from the list's own column table, which gives each its
// title (the printed one where set; a money suffix goes into it as "(Ft)"), width, decimals and
// alignment.
struct ListaSavok {
    QList<ListaOszlopLeiras> tabla;
    QStringList mezok;   // the printed columns, left to right
    QString kitolto;     // of mezok: takes the width the others leave, its text wrapping
    // Fields printed in the filler's column under it, side by side, when on and not blank; the
    // filler's title names them while any is on.
    QList<std::pair<QString, bool>> masodikSor;
    QList<ListaOsszeg> osszegek;   // none: no totals band; "Összesen:" stands left of the first
    bool racsozas = false;
    bool satirozas = true;

    // Layouts beyond one title row over columns; every default keeps the plain layout.
    // A part of the second line printed under the printed columns elso to utolso instead of in a
    // share of the filler's width. A part with no field in masodikSor keeps its share empty.
    struct Hely {
        QString mezo;
        QString elso;
        QString utolso;
    };
    QList<Hely> masodikSorHelyek;
    // The parts' titles in a second title row over them ("MasodikCim<n>", n counting the parts
    // from 1) while the part is on, rather than in the filler's title.
    bool masodikCimSor = false;
    // Adjacent printed columns under one centred title, the first one's ("<first field>Cim").
    QList<QStringList> kozosCimek;
    bool kitoltoTordel = true;   // the filler's text wraps and pushes the row down
    // A column's title under an item name and text of the list's own, shown or hidden.
    struct Felirat {
        QString mezo;
        QString nev;
        QString szoveg;
        bool lathato = true;
    };
    QList<Felirat> feliratok;
    // Printed columns that keep only their place and title: the rows print nothing there, and a
    // filler that does not wrap runs over them to 1 mm short of the next column.
    QStringList uresOszlopok;
    // The width of each part of the second line under the filler; 0: an equal share of its width.
    double masodikSorResz = 0;
    // false: the summary keeps its rule but hides the totals and "Összesen:".
    bool osszegekLathatok = true;
    bool cimVonalRacsozasnal = true;   // false: the rule under the titles gives way to the row lines
    QStringList tarsKitoltok;   // of mezok: share the filler's width with it evenly, wrapping too
    // Of mezok: columns left blank, with a dotted line in the row's lower half to write on.
    QStringList irasOszlopok;
    double betuMeret = 8;   // of the titles, rows and totals, in points; the widths follow it
    bool zaroVonal = false;   // without totals: a line closes the list
    // Columns of the table made from the row rather than read from the list: their items print
    // the text szoveg makes of the row.
    struct Szamitott {
        QString mezo;
        std::function<QString(const report::BandInstance &)> szoveg;
    };
    QList<Szamitott> szamitottak;
    bool uresRejtve = false;   // a blank value of the first line prints no item at all
    bool masodikSorMezoNevvel = false;   // the second line's items named by their field, not field + "2"
    bool masodikSorMindig = false;   // every row keeps the second line's room, even with none of it shown
    double sorMagassag = 4.5;   // of a line of the rows, in millimetres
};
// The column titles ("<field>Cim"), the rows (items named by their fields, a field printed a
// second time by field + "2") and the totals of a list printout.
void ListaOszlopSavok(report::ReportDef &def, const ListaSavok &savok);
// A value (a total) as the row of the table's column mezo prints it.
QString ListaOszlopSzoveg(const QList<ListaOszlopLeiras> &tabla, const QString &mezo, const QVariant &ertek);
