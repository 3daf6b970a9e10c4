#pragma once

#include "documents/bizonylatnyomtatas.h"

// The printed delivery note ("SZÁLLÍTÓLEVÉL", or "KIADÁSI BIZONYLAT" without a partner), from
// SZALLITOLEVEL and its BIZTETEL lines or from the delivery-note editor's temporary tables.
class TSzallitolevelNyomtForm : public BizonylatNyomtatas {
    Q_OBJECT
public:
    explicit TSzallitolevelNyomtForm(QWidget *parent = nullptr);
};
