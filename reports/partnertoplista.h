#pragma once

#include "core/jogok.h"
#include "reports/toplista.h"

// "Partnerforgalom kimutatás": the issues' value per partner.
class TPartnertoplistaForm : public ForgalmiToplista {
    Q_OBJECT
public:
    explicit TPartnertoplistaForm(QWidget *parent = nullptr);

    void UAdatlapActExecute();

    QAction *UAdatlapAct = nullptr;
    QAction *BoritekAct = nullptr;

protected:
    ToplistaUtasitas Utasitas(const BizonylatSzuroAdatok &a) const override;
    QList<KeresoLista::Oszlop> Oszlopok() const override;
    QString KezdoMezo() const override { return QStringLiteral("UGYFELNEV"); }
    std::function<void()> KiadasokSzurese(TSzallitolevelSzuresForm &szuro, const QSqlRecord &sor) override;
    QString NyomtatasJog() const override { return Jog::PartnertoplistaNyomtatas.kod; }
    void ListaNyomtatas() override;
};

// The main window's "Partnerforgalom kimutatás"; the caller has tested the right.
void PartnertoplistaMegnyitas(QWidget *hivo);
