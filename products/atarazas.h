#pragma once

#include "core/editors/parbeszedablak.h"

class OsszegMezo;
class QCheckBox;
class QComboBox;
class QRadioButton;
class TermekHataskor;

// How the list prices change: on the net or the gross price, up or down, by an amount or a
// percentage, with negative prices allowed or not.
struct AtarazasModja {
    bool bruttoAlapon = false;
    bool emeles = true;
    bool szazalek = true;
    double ertek = 0;
    int tizedes = 0;   // the unit-price decimals
    bool negativTiltva = false;
};

// A product's new list prices under its VAT rate (kulcs, in percent).
void TermekAtarazasa(const AtarazasModja &mod, double kulcs, double &netto, double &brutto);

// Changes the list prices of every product, or only of those in the product register's current
// list, in one transaction. The register stays open beneath it and lists again after OK.
class TAtarazasForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TAtarazasForm(QWidget *parent = nullptr);

    QComboBox *NettoBruttoCombo = nullptr;
    QComboBox *IranyCombo = nullptr;
    QComboBox *ModCombo = nullptr;
    QLabel *LabelAr = nullptr;
    OsszegMezo *EditErtek = nullptr;
    QCheckBox *CBNegativArMehet = nullptr;
    TermekHataskor *Hataskor = nullptr;
    QRadioButton *RB1 = nullptr;   // every product
    QRadioButton *RB2 = nullptr;   // only the register's current list

    void FormShow() override;
    void RendbenActExecute();

protected:
    void OKBtnClick() override { RendbenActExecute(); }
    void reject() override;

private:
    void IranyValtozas();
    void ModValtozas();
    bool NegativArValaszthato() const;
    bool Ellenorzes();
    AtarazasModja Mod() const;
    // Reprices the rows in one transaction; false when it was rolled back.
    bool Atarazas();

    bool m_fut = false;
};

