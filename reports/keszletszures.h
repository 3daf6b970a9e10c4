#pragma once

#include "core/editors/szuroablak.h"
#include "core/filters/termekszures.h"
#include "core/szurescommon.h"

#include <QString>
#include <QStringList>

class DatumValaszto;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;

// The product conditions the stock lists share, as the filter dialog holds them: the product
// filter's data fields the dialog offers, and its two check lists.
struct KeszletTermekFeltetelek {
    TTermekSzuroAdatok adatok;
    TSzuresCsopArray termekcsoportok, afakulcsok;
};
// The conditions on the product table "t", each with its description line.
void KeszletTermekSzures(const KeszletTermekFeltetelek &f, SqlFeltetel &sql, QStringList &leiras);

// The filter dialog of a stock list: the cut-off date, the product's data, its groups, VAT keys and
// the warehouses. The list reads its controls and the entries of its three check lists each time
// it builds its rows. Every close, OK or not, passes EllenorzesOk first.
class KeszletSzuroAblak : public SzuroAblak {
    Q_OBJECT
public:
    // The product conditions as the controls hold them and the check lists' entries.
    KeszletTermekFeltetelek TermekFeltetelek() const;
    // The close check; the dialog stays open while it fails.
    virtual bool EllenorzesOk() { return true; }
    void done(int result) override;

    DatumValaszto *fordulonap = nullptr;
    QLabel *Label6 = nullptr;   // the note beside the date
    QLineEdit *kodtol = nullptr, *kodig = nullptr;
    QComboBox *megnevezesszurmod = nullptr, *termekkodszurmod = nullptr, *cikkszamszurmod = nullptr, *vtszszurmod = nullptr,
              *meeszurmod = nullptr, *megjegyzesszurmod = nullptr;
    QLineEdit *megnevezes = nullptr, *termekkod = nullptr, *cikkszam = nullptr, *vtsz = nullptr, *mee = nullptr, *megjegyzes = nullptr;
    QListWidget *RaktarCLB = nullptr, *TermekCsop1CLB = nullptr, *AfakulcsCLB = nullptr;
    TSzuresCsopArray Raktarak, TermekCsoportok, Afakulcsok;

protected:
    explicit KeszletSzuroAblak(QWidget *parent);

    // The date's row at the end of grid, with its note beside it.
    void DatumSor(QGridLayout *grid, const QString &megjegyzes);
    // The rows of the code range, the name, the product code and the item number, in this order.
    QList<SzuroSor> TermekSorok();
    SzuroSor MeeSor();
    SzuroSor VtszSor();
    SzuroSor MegjegyzesSor();
    // The three check lists, side by side below the rows.
    QList<SzuroSor> CsoportSorok();
    // Unticks the entries and empties the product conditions and the date.
    void TermekSzuresTorlese();
    // At a show: the lists filled (the warehouses with raktarFeltetel) and ticked as their entries.
    void CsoportokFeltoltese(const QString &raktarFeltetel);
    // The focus by the user's "Termék felajánlás mező".
    void TermekFokusz();
};
