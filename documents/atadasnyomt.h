#pragma once

#include "documents/bizonylatnyomtatas.h"

// The printed transfer ("RAKTÁRAK KÖZÖTTI ÁTADÁS"), from ATADAS and the source rows of its BIZTETEL
// lines or from the transfer editor's temporary tables.
class TAtadasNyomtForm : public BizonylatNyomtatas {
    Q_OBJECT
public:
    explicit TAtadasNyomtForm(QWidget *parent = nullptr);
};
