#pragma once

#include "reports/keszleterteklista.h"
#include "reports/keszletertekszures.h"
#include "tests/fixture/keszletteszt.h"

#include <QDate>
#include <QStringList>
#include <memory>

// Stock lines with their amounts, today fixed at 2024-06-01, and the stock value list's windows:
// its filter dialog reset and preset as the opener does, and the list opened non-modally.
class KeszletertekTeszt : public KeszletTeszt {
protected:
    void SetUp() override;
    void TearDown() override;

    // A line of kind fejTipus (stocktake 'L', issue 'Z', receipt '+', transfer 'A') on day, its amounts
    // from the net unit price (gross 1.27 times it); valtozas is the signed stock change.
    int mozgas(const QString &fejTipus, int termekId, double valtozas, double egysegar, const QDate &datum, int raktarId = 0, int fejId = 1);

    TKeszletertekSzuresForm &szures(bool elfekvo = false);
    TKeszleterteklistaForm &listaNyitas();
    // The listed rows as "name stock price value" in the list's order.
    QStringList sorok() const;
    // A field of a product's row.
    QVariant ertek(const QString &termek, const QString &mezo) const;

    std::unique_ptr<TKeszleterteklistaForm> m_lista;
};
