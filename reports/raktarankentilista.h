#pragma once

#include "core/egypeldany.h"
#include "reports/kimutatasablak.h"

#include <QList>
#include <QStringList>

class TRaktarankentilistaSzuresForm;

// The stock per warehouse list: every stock-kept active product's stock side by side in the
// warehouses chosen in its filter dialog (all of them when none is chosen), their sum,
// and the cells under their minimum marked, at a cut-off date.
class TRaktarankentilistaForm : public KimutatasAblak, public EgyPeldanyos<TRaktarankentilistaForm> {
    Q_OBJECT
public:
    explicit TRaktarankentilistaForm(QWidget *parent = nullptr);

    // The opener's presets of the filter: the cut-off today, only products in stock.
    void InduloElsoalaphelyzet();
    void GenerateQuery() override;
    void CalcOsszesen() override;
    void SzuresKikapcsolas() override;

    void SzuresActExecute() override;
    void NyomtatasActExecute() override;

    // The list's filter, made with it and gone with it; the openers preset it before the list shows.
    TRaktarankentilistaSzuresForm *Szures = nullptr;
    // The warehouse columns of the list, in column order.
    QStringList RaktarMezoNevek;
    bool MindenRaktar = true;
    bool MinKeszletJeloles = false;
    QString KozosMee;
    double OsszKeszlet = 0;
    QList<double> RaktarOsszKeszletek;

protected:
    void FormShow() override;

private:
    QColor CellaSzin(const QSqlRecord &rekord, const QString &mezo) const;
};

// The main window's "Raktárankénti készlet kimutatás"; the caller has tested the right.
void RaktarankentiListaMegnyitas(QWidget *hivo);
// RAKTAR holds more warehouses than one list shows: the filter cannot be switched off.
bool RaktarTulSok();
