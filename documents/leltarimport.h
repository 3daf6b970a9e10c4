#pragma once

#include "core/editors/excelimport.h"

class QComboBox;
class TLeltarKiallitForm;

// Turns a counted-stock sheet into lines of the stocktake correction being edited: each row's
// product, found by one of four keys among all products, its counted quantity and an optional
// note. The rows read wait in "#tempimportleltar"; every stock-kept product whose count differs
// from its machine stock gets a line of the difference, all of them at once or none.
class TLeltarImportForm : public ExcelImportAblak {
    Q_OBJECT
public:
    explicit TLeltarImportForm(TLeltarKiallitForm *editor);

    QComboBox *OszlopTermekAzon = nullptr;
    QComboBox *TermekAzonCombo = nullptr;
    QComboBox *OszlopValosKeszlet = nullptr;
    QComboBox *OszlopMegjegyzes = nullptr;
    QLabel *RaktarLabel = nullptr;

protected:
    QWidget *Oldal2Fokusz() const override;
    bool Oldal2Ellenorzes() override;
    void BeolvasasKezdete() override;
    void SorBeolvasas(int r) override;
    bool ImportalasVeglegesitese() override;
    void showEvent(QShowEvent *event) override;

private:
    TLeltarKiallitForm *m_editor;
    bool m_megjelenitve = false;
};

