#pragma once

#include "documents/bizonylatnyomtatas.h"

// The record ("jegyzőkönyv") of one stocktake correction, from the saved tables or the editor's.
class TLeltarNyomtForm : public BizonylatNyomtatas {
    Q_OBJECT
public:
    explicit TLeltarNyomtForm(QWidget *parent = nullptr);
};
