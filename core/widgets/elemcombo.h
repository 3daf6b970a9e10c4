#pragma once

#include <QComboBox>

// A box filled as its window opens, after its first showing, that shows its widest item whole. A
// QComboBox keeps the width it took when first measured, empty (seven letters), and its minimum
// never follows the items it gets later: this one's width follows its items, and its minimum holds
// the widest, so that a window held at its minimum width does not cut its choice.
class ElemCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ElemCombo(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
};
