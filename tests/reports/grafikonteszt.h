#pragma once

#include "mozgasteszt.h"
#include "reports/grafikonkimut.h"
#include "reports/grafikonszures.h"

#include <memory>

// The movement fixture with issues and receipts in three years, header totals summed from the lines:
// - 2024: K-1 (15 January, Monday, "Vevő Bt") 900; K-2 (10 March, Sunday, "Beszállító Kft" of group
//   "Nagyker") Cukor 300; K-3 (20 May, Monday, no partner) two Alma lines 200 + 50 and Cukor 100
//   from "Bolt", 350 in all;
// - 2023: K-4 (14 May, Sunday, "Vevő Bt") Alma 600; receipt B-2 (1 February) Alma 2000;
// - 2022: K-5 (7 March, Monday, "Vevő Bt") Körte 150.
// The chart window over it, with its filter dialog reset as the opener does.
class GrafikonTeszt : public MozgasTeszt {
protected:
    void SetUp() override;
    void TearDown() override;

    TGrafikonKimutForm &nyitas(const QString &tabla = QStringLiteral("SZALLITOLEVEL"));
    // The values of a series of the open window, in axis order.
    QList<double> ertekek(int sorozat = 3) const;
    QStringList feliratok(int sorozat = 3) const;

    // The open window's filter dialog.
    TGrafikonSzuresForm *m_szures = nullptr;
    std::unique_ptr<TGrafikonKimutForm> m_ablak;
    int m_k3 = 0;
};
