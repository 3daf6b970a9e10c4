#pragma once

#include "reports/keszletszures.h"
#include "reports/raktarankentilistasql.h"

// The filter dialog of the stock per warehouse list: the cut-off, the warehouses shown as columns
// (none ticked: all, when there are at most 150), the product conditions and the two stock states.
// No close passes with one warehouse ticked, or with more than 150 in the list.
class TRaktarankentilistaSzuresForm : public KeszletSzuroAblak {
    Q_OBJECT
public:
    explicit TRaktarankentilistaSzuresForm(QWidget *parent = nullptr);

    void SzuresTorlese() override;
    void FormShow() override;
    bool EllenorzesOk() override;
    // Fills the warehouse list (with its box) when it has never been shown: every warehouse that is
    // not hidden, whatever the user's allowed warehouses.
    void RaktarakFeltoltese();
    // The conditions the dialog shows, for the list's statement (the warehouses filled first).
    RaktarankentiFeltetelek Feltetelek();

    QComboBox *KeszletenCombo = nullptr;
    QComboBox *MinKeszletCombo = nullptr;

protected:
    void OKBtnClick() override;
};

