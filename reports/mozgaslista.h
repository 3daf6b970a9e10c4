#pragma once

#include "core/egypeldany.h"
#include "reports/kimutatasablak.h"

class QAction;
class QMenu;
class QPushButton;
class TMozgaslistaSzuresForm;

// The stock movement list: the document lines of the four kinds with the data of their headers,
// chosen by its own filter dialog, with signed money totals, the common-unit quantity total and,
// when the lines are those of one product, its running balance along the lines in date order.
class TMozgaslistaForm : public KimutatasAblak, public EgyPeldanyos<TMozgaslistaForm> {
    Q_OBJECT
public:
    explicit TMozgaslistaForm(QWidget *parent = nullptr);

    // The main window's opening: the filter's dates are the user's default period and only
    // stock-kept products are listed.
    void InduloElsoalaphelyzet();
    void GenerateQuery() override;
    void CalcOsszesen() override;
    void SzuresKikapcsolas() override;
    // Enter: the row's document.
    void ModositActExecute() override;

    void BizonylatMegtekintesActExecute();
    void SzuresActExecute() override;
    void NyomtatasActExecute() override;
    void UAdatlapActExecute();

    bool TobbRaktar = false;
    bool PolchelyKezeles = false;
    bool OsszValtozasSzamolva = false;
    double OsszNetto = 0, OsszAfa = 0, OsszBrutto = 0, OsszMennyiseg = 0;
    QString KozosMee;

    // The list's filter, made with it and gone with it; the openers preset it before the list shows.
    TMozgaslistaSzuresForm *Szures = nullptr;
    QPushButton *BizonylatBtn = nullptr;
    QAction *BizonylatMegtekintesAct = nullptr;
    QAction *UAdatlapAct = nullptr;

protected:
    void FormShow() override;
    // The grid's width changed: the names give way again as far as they must.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A negative balance, while its column shows.
    QColor ModellSorSzin(int sor) const override;

private:
    // The listed rows are all of one product.
    bool EgyTermek() const;
    // The balance column stands after the quantity column and shows only while the list is sorted
    // by date ascending.
    void OsszValtozasOszlop();
    void BizonylatAllapot();
    void NevekSzukitese();

    // The balance's model column, found once a load.
    int m_egyenlegOszlop = -1;
};

// The main window's "Készletmozgások listája"; the caller has tested the rights.
void MozgaslistaMegnyitas(QWidget *hivo);
// "Termék készletmozgásainak áttekintése" of the product register: every line of the product,
// in warehouse raktarId alone when it is not 0.
void TermekMozgasaiMegnyitas(QWidget *hivo, int termekId, const QString &termekNev, int raktarId);
