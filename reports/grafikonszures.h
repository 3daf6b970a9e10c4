#pragma once

#include "core/editors/szuroablak.h"
#include "reports/grafikonsql.h"

class DatumValaszto;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QShortcut;
class QTabWidget;

// The check lists of the chart filter, each with its table.
enum class GrafikonSzuresDoboz { Partnercsoport, Afakulcs, Termekcsoport, Raktar, Felhasznalo };

// The conditions of the turnover charts. It builds no SQL: the chart reads its controls, its five
// check-list arrays and its two picked ids at every rebuild, and the chart's quick filter writes into
// them. The chart's opener creates it after the chart and frees it after the chart.
class TGrafikonSzuresForm : public SzuroAblak {
    Q_OBJECT
public:
    explicit TGrafikonSzuresForm(QWidget *parent = nullptr);

    void SzuresTorlese() override;
    void FormShow() override;
    // Fills the box and its array from the box's table (also for the chart's quick filter).
    void SzimplaCheckBoxFeltoltesEljaras(GrafikonSzuresDoboz doboz);
    QListWidget *Doboz(GrafikonSzuresDoboz doboz) const;
    TSzuresCsopArray &Lista(GrafikonSzuresDoboz doboz);
    // The conditions the dialog shows, for the chart's figures.
    GrafikonFeltetelek Feltetelek() const;

    void PartnerKeresesActExecute();
    void TermekKeresesActExecute();

    TSzuresCsopArray PartnerCsoportok, Afakulcsok, TermekCsoportok, Raktarak, Felhasznalok;
    int SzuresPartnerID = 0;
    int SzuresTermekID = 0;

    QTabWidget *PageControl1 = nullptr;
    DatumValaszto *datumtol = nullptr, *datumig = nullptr;
    QComboBox *ugyfelnevszurmod = nullptr, *termeknevszurmod = nullptr, *termekkodszurmod = nullptr, *cikkszamszurmod = nullptr,
              *vtszszurmod = nullptr, *meeszurmod = nullptr;
    QLineEdit *ugyfelnev = nullptr, *termeknev = nullptr, *termekkod = nullptr, *cikkszam = nullptr, *vtsz = nullptr, *mee = nullptr;
    QPushButton *PartnerKeresesBtn = nullptr, *TermekKeresesBtn = nullptr;
    QListWidget *RaktarCLB = nullptr, *AfakulcsCLB = nullptr, *Partnercsop1CLB = nullptr, *Termekcsop1CLB = nullptr,
                *FelhasznalokCLB = nullptr;
    QGroupBox *GBFelhasznalok = nullptr;
    QShortcut *PartnerKeresesKey = nullptr, *TermekKeresesKey = nullptr;

private:
    QWidget *AlapLap();
    QWidget *CsoportLap();
    void LapValtas(int lap);
};

