#pragma once

#include "core/editors/szuroablak.h"

class OsszegMezo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The searches of a filter's partner and product names: the row picked from its register (offered
// with the id picked before and the name typed) fills the name, sets mode 3 "törzsből:" and keeps
// its id.
void PartnerKereses(QWidget *hivo, QLineEdit *nev, QComboBox *mod, int &id);
void TermekKereses(QWidget *hivo, QLineEdit *nev, QComboBox *mod, int &id);

// A filter dialog with a page of document-line conditions (the document registers' and the movement
// list's): the partner's name on its first page and the lines' product name, each with the id
// picked by its "Keresés [F3]"; the four text conditions, the ranges of quantity, unit price, the
// three amounts and (where lines carry one) the discount, and the line comment.
class TetelSzuroAblak : public SzuroAblak {
    Q_OBJECT
public:
    virtual void PartnerKeresesActExecute();
    void TermekKeresesActExecute();

    int SzuresPartnerID = 0;
    int SzuresTermekID = 0;
    QComboBox *ugyfelnevszurmod = nullptr;
    QLineEdit *ugyfelnev = nullptr;
    QPushButton *PartnerKeresesBtn = nullptr, *TermekKeresesBtn = nullptr;
    QComboBox *termeknevszurmod = nullptr, *termekkodszurmod = nullptr, *cikkszamszurmod = nullptr, *vtszszurmod = nullptr,
              *meeszurmod = nullptr, *tetelmegjegyzesszurmod = nullptr;
    QLineEdit *termeknev = nullptr, *termekkod = nullptr, *cikkszam = nullptr, *vtsz = nullptr, *Mee = nullptr, *tetelmegjegyzes = nullptr;
    // The discount range exists only where lines carry a discount.
    OsszegMezo *mennyisegtol = nullptr, *mennyisegig = nullptr, *egysegartol = nullptr, *egysegarig = nullptr, *tetelnettotol = nullptr,
               *tetelnettoig = nullptr, *tetelafatol = nullptr, *tetelafaig = nullptr, *tetelbruttotol = nullptr, *tetelbruttoig = nullptr,
               *kedvezmenytol = nullptr, *kedvezmenyig = nullptr;
    QLabel *egysegarfelirat = nullptr;
    bool NettoEgysegar = true;   // what egysegarfelirat says

protected:
    explicit TetelSzuroAblak(QWidget *parent);

    // The partner's name, its mode and its search button.
    SzuroSor PartnerSor();
    // The rows of the line conditions; the discount range only with kedvezmeny.
    QList<SzuroSor> TetelSorok(bool kedvezmeny);
    // Their reset values; the unit-price bounds and label follow "Bruttóár használat".
    void TetelTorles();
    // The line conditions as the controls hold them, with the picked product's id; the check lists
    // aside.
    void TetelAdatok(TetelSzuroAdatok &a) const;
    // At a show: the ranges take the current decimals.
    void TetelFormatumok();
    // F3 runs the search of the tab in hand (the first tab's partner, the second's product), and a
    // change of a name or of its mode forgets the id picked with it. After the rows are made.
    void KeresesekBekotese(QTabWidget *lapok);
};
