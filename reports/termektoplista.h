#pragma once

#include "core/jogok.h"
#include "reports/toplista.h"

// "Tételforgalom kimutatás": the issued quantity and value per product.
class TTermektoplistaForm : public ForgalmiToplista {
    Q_OBJECT
public:
    explicit TTermektoplistaForm(QWidget *parent = nullptr);

    void TermekAdatlapActExecute();

    QAction *TermekAdatlapAct = nullptr;

protected:
    ToplistaUtasitas Utasitas(const BizonylatSzuroAdatok &a) const override;
    QList<KeresoLista::Oszlop> Oszlopok() const override;
    QString KezdoMezo() const override;
    std::function<void()> KiadasokSzurese(TSzallitolevelSzuresForm &szuro, const QSqlRecord &sor) override;
    QString NyomtatasJog() const override { return Jog::TermektoplistaNyomtatas.kod; }
    void ListaNyomtatas() override;
    bool Mennyiseges() const override { return true; }
};

// The main window's "Tételforgalom kimutatás"; the caller has tested the right.
void TermektoplistaMegnyitas(QWidget *hivo);
