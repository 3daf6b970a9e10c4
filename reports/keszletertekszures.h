#pragma once

#include "reports/keszleterteklistasql.h"
#include "reports/keszletszures.h"

class QCheckBox;
class OsszegMezo;

// The filter dialog of the stock value list, in the normal or the slow-moving mode (ElfekvoMod,
// set by the opener). A stocktake day needs its date, and slow-moving stock bounds cannot be
// negative: no close passes until they hold.
class TKeszletertekSzuresForm : public KeszletSzuroAblak {
    Q_OBJECT
public:
    explicit TKeszletertekSzuresForm(QWidget *parent = nullptr);

    void SzuresTorlese() override;
    void FormShow() override;
    bool EllenorzesOk() override;
    void CBleltarkorrekcioClick();
    // The conditions the dialog shows; the list adds its own (shelf, value basis, decimals).
    KeszletErtekFeltetelek Feltetelek() const;

    bool ElfekvoMod = false;

    QComboBox *polchelyszurmod = nullptr;
    QLineEdit *polchely = nullptr;
    QLabel *LabelPolchely = nullptr;
    QComboBox *StatuszCombo = nullptr;
    OsszegMezo *keszlettol = nullptr, *keszletig = nullptr;
    QCheckBox *CBleltarkorrekcio = nullptr;

protected:
    void OKBtnClick() override;
};

