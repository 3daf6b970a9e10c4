#pragma once

#include "core/editors/excelimport.h"

class BizonylatFej;
class QCheckBox;
class QComboBox;

// Reads receipt lines from a sheet into the goods receipt being edited: each row's product, found
// by one of four keys among the stock-kept products, its quantity and an optional purchase price
// taken as net or gross, for one warehouse. The rows read wait in "#tempimportbev"; the lines are
// added to the editor's line table all at once or not at all.
class TBevetelImportForm : public ExcelImportAblak {
    Q_OBJECT
public:
    TBevetelImportForm(BizonylatFej *fej, QWidget *parent = nullptr);

    // The receipt's partner (0: none yet), for the intra-EU VAT exemption.
    int UgyfelID = 0;

    QComboBox *RaktarCombo = nullptr;
    QComboBox *OszlopTermekAzon = nullptr;
    QComboBox *TermekAzonCombo = nullptr;
    QComboBox *OszlopNyitoKeszlet = nullptr;
    QComboBox *OszlopNyitoKeszletEar = nullptr;
    QComboBox *NyitoEarTipus = nullptr;
    QCheckBox *CBNegativMehet = nullptr;

protected:
    QWidget *Oldal2Fokusz() const override;
    bool Oldal2Ellenorzes() override;
    void BeolvasasKezdete() override;
    void SorBeolvasas(int r) override;
    bool ImportalasVeglegesitese() override;
    void showEvent(QShowEvent *event) override;

private:
    BizonylatFej *m_fej;
    int m_mentesKulcs = 0;   // the intra-EU exemption key of this receipt; 0: none
    bool m_megjelenitve = false;
};

