#pragma once

#include "documents/bizonylatnyomtatas.h"

// The printed goods-receipt voucher ("BEVÉTELEZÉSI BIZONYLAT"), from BEVETBIZONYLAT and its
// BIZTETEL lines or from the receipt editor's temporary tables.
class TBevetelezesNyomtForm : public BizonylatNyomtatas {
    Q_OBJECT
public:
    explicit TBevetelezesNyomtForm(QWidget *parent = nullptr);
};
