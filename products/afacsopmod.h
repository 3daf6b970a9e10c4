#pragma once

#include "core/common.h"
#include "core/editors/parbeszedablak.h"

#include <QList>

class QComboBox;
class QRadioButton;
class TermekHataskor;

// Moves every product of one VAT key, or only those of the product register's current list, to
// another key, keeping either the net or the gross list price and computing the other one. The
// register stays open beneath it.
class TAfacsopmodForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TAfacsopmodForm(QWidget *parent = nullptr);

    QComboBox *Afakulcsrol = nullptr;
    QComboBox *Afakulcsra = nullptr;
    QComboBox *BruttoModeCombo = nullptr;
    TermekHataskor *Hataskor = nullptr;
    QRadioButton *RB1 = nullptr;   // every product of the key
    QRadioButton *RB2 = nullptr;   // only the register's current list

    void FormShow() override;
    void RendbenActExecute();

protected:
    void OKBtnClick() override { RendbenActExecute(); }
    void reject() override;

private:
    // Fills both combos with the active keys, keeping each one's choice while its key is active.
    void AfakulcsokBetoltese();
    // The chosen key of a combo; Id 0 when none.
    TAfakulcs Valasztott(const QComboBox *combo) const;
    bool Ellenorzes();
    // Moves the products from one key to the other; false when a product could not be changed.
    bool Atallitas(const TAfakulcs &rol, const TAfakulcs &ra);

    QList<TAfakulcs> m_afakulcsok;   // AfakulcsQ
    bool m_fut = false;
};

