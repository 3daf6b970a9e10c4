#pragma once

#include "core/lists/listaablak.h"

#include <QDateTime>

class QGroupBox;
class QSqlRecord;

// One stock-kept product's stock in every warehouse, hidden ones too, with its shelf location there
// and the total, optionally as of a cut-off date; what is below the minimum is coloured. The product
// register opens it for its current product.
class TKeszletInfoForm : public ListaAblak {
    Q_OBJECT
public:
    explicit TKeszletInfoForm(QWidget *parent = nullptr);

    int TermekID = 0;
    // The product filter's cut-off date; null: today's stock.
    QDateTime Fordulonap;

    void GenerateQuery() override;
    void CalcOsszesen() override;

    QGroupBox *TermekAdatok = nullptr;
    QLabel *LabelMegnevezes = nullptr;
    QLabel *LabelSorszam = nullptr;
    QLabel *LabelTermekkod = nullptr;
    QLabel *LabelCikkszam = nullptr;
    QPushButton *FrissitBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

    double OsszKeszlet = 0;

protected:
    void FormShow() override;

private:
    // The product's data (TermekQ); false when the product is gone.
    bool TermekBetoltes();
    QColor SorSzin(const QSqlRecord &rekord) const;
    // The server's order: the default one, or the field the user sorted the grid by.
    QString Sorrend() const;

    bool m_minKeszletFigyelmeztetes = false;
    bool m_polchelyKezeles = false;
    QString m_mee;
    double m_minKeszlet = 0;
    double m_raktarMinKeszlet = 0;
};

