#pragma once

#include "core/filters/tetelszuroablak.h"

struct MozgasListaFeltetelek;
class DatumValaszto;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class OsszegMezo;
class QTabWidget;

// The filter dialog of the stock movement list. It lives as long as the list, which reads its
// values each time it builds its rows; the ticks of its check lists reach their entries only on OK,
// while what was typed or chosen elsewhere and left with "Mégse" takes effect at the next refresh.
// It cannot close, in any way, while no document kind is ticked.
class TMozgaslistaSzuresForm : public TetelSzuroAblak {
    Q_OBJECT
public:
    explicit TMozgaslistaSzuresForm(QWidget *parent = nullptr);

    void SzuresTorlese() override;
    // True, after the warning, when no document kind is ticked.
    bool TipusVizsgalatHibaOk();
    void FormShow() override;
    void done(int result) override;
    // The values the list is built from.
    MozgasListaFeltetelek Feltetelek() const;

    TSzuresCsopArray Partnercsoportok, Raktarak, ForrasRaktarak, CelRaktarak, Afakulcsok, Termekcsoportok, Felhasznalok;

    QTabWidget *PageControl1 = nullptr;
    DatumValaszto *kelttol = nullptr, *keltig = nullptr;
    QComboBox *bizonylatszamszurmod = nullptr, *hivszamszurmod = nullptr, *combokeszletkezeles = nullptr, *polchelyszurmod = nullptr;
    QLineEdit *bizonylatszam = nullptr, *hivszam = nullptr, *polchely = nullptr;
    QCheckBox *CBTipusBevetelezes = nullptr, *CBTipusSzallitolevel = nullptr, *CBTipusAtadas = nullptr, *CBTipusLeltarkorrekcio = nullptr;
    QGroupBox *GBAtadasRaktarKI = nullptr, *GBAtadasRaktarBE = nullptr, *GBFelhasznalok = nullptr;
    QLabel *LabelPolchely = nullptr;
    QListWidget *Partnercsop1CLB = nullptr, *RaktarCLB = nullptr, *RaktarKICLB = nullptr, *RaktarBECLB = nullptr, *AfakulcsCLB = nullptr,
                *Termekcsop1CLB = nullptr, *FelhasznalokCLB = nullptr;

protected:
    void OKBtnClick() override;

private:
    QWidget *BizonylatLap();
    QWidget *TetelLap();
    QWidget *CsoportLap();
};

