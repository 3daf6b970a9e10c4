/*
 * Supplies the partner-specific parts of the turnover top list whose common work is done in
 * ForgalmiToplista. The statement is built from the issue filter's values and the list's current
 * sort order, and Oszlopok() describes the fields it brings. From a row, KiadasokSzurese() narrows
 * the issues' filter to that row's partner and hands back the way to undo it. Rows with a partner
 * id of 0 or less stand for withdrawals without a partner, so the commands working on a row treat
 * them separately.
 */
#include "reports/partnertoplista.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/lists/kimutatas.h"
#include "core/filters/bizonylatszures.h"
#include "core/lists/megnyitok.h"
#include "reports/toplistanyomt.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSqlRecord>

TPartnertoplistaForm::TPartnertoplistaForm(QWidget *parent)
    : ForgalmiToplista(QStringLiteral("Partnerforgalom kimutatás"), QStringLiteral("Partnerforgalom kimutatás"), QStringLiteral("partner"),
                       QStringLiteral("UGYFELID"), QStringLiteral("kimutatas_partnerforgalom.htm"), parent)
{
    setObjectName(QStringLiteral("PartnertoplistaForm"));
    // A partner renamed between its issues has a row under each name; the withdrawals are partner 0.
    Lista->setKulcsMezok({QStringLiteral("UGYFELNEV")});
    // Both actions are added to the window as well as to the menus, so their shortcuts work
    // without a menu being opened.
    UAdatlapAct = new QAction(QStringLiteral("Partner adatlapjának megtekintése"), this);
    UAdatlapAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(UAdatlapAct, &QAction::triggered, this, &TPartnertoplistaForm::UAdatlapActExecute);
    addAction(UAdatlapAct);
    BoritekAct = new QAction(QStringLiteral("Boríték címzése"), this);
    BoritekAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // On an empty list there is no current record to read, so 0 is passed as the partner.
    connect(BoritekAct, &QAction::triggered, this,
            [this] { Megnyito().PartnerBoritek(this, Lista->ures() ? 0 : Lista->aktualisRekord().value(QStringLiteral("UGYFELID")).toInt()); });
    addAction(BoritekAct);
    EgyebMenu->addAction(UAdatlapAct);
    EgyebMenu->addAction(BoritekAct);
    GridMenu->addSection(QStringLiteral("Partnerhez kapcsolódó műveletek:"));
    GridMenu->addAction(MegtekintesAct);
    GridMenu->addSeparator();
    GridMenu->addAction(UAdatlapAct);
    GridMenu->addAction(BoritekAct);
}

void PartnertoplistaMegnyitas(QWidget *hivo)
{
    // The list is a local object, so it exists just until Megjelenites() returns.
    TPartnertoplistaForm lista(hivo);
    lista.Megjelenites();
}

ToplistaUtasitas TPartnertoplistaForm::Utasitas(const BizonylatSzuroAdatok &a) const
{
    return PartnerToplistaSQL(a, Lista->RendezesiMezo, Lista->RendezesiIrany);
}

QList<KeresoLista::Oszlop> TPartnertoplistaForm::Oszlopok() const
{
    const int v = Futas.VegosszegTizedes;
    const QString ft = QStringLiteral(" Ft");
    return {{.mezo = QStringLiteral("UGYFELID"), .felirat = QStringLiteral("Kód"), .szelesseg = 6, .jobbraNyomtatva = true},
            {QStringLiteral("UGYFELNEV"), QStringLiteral("Partner neve"), 87},
            {QStringLiteral("NETTO"), QStringLiteral("Nettó"), 18, true, v, ft},
            {QStringLiteral("AFA"), QStringLiteral("ÁFA"), 18, true, v, ft},
            {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó"), 18, true, v, ft}};
}

// Saves the four partner settings of the filter, overwrites them for the given row, and returns a
// function that puts the saved ones back. That function holds a plain pointer to the dialog, so it
// must run while the dialog still exists.
std::function<void()> TPartnertoplistaForm::KiadasokSzurese(TSzallitolevelSzuresForm &szuro, const QSqlRecord &sor)
{
    const int mod = szuro.ugyfelnevszurmod->currentIndex();
    const QString nev = szuro.ugyfelnev->text();
    const int partnerId = szuro.SzuresPartnerID;
    const int fajta = szuro.ComboPartnerNelkul->currentIndex();
    // A null id reads as 0 and so takes the same branch as the withdrawals.
    const int ugyfelId = sor.value(QStringLiteral("UGYFELID")).toInt();
    // The name clears a picked id, so the mode, the name, the id and the kind are set in this order.
    if (ugyfelId <= 0) {
        szuro.ugyfelnev->setText(QString());
        szuro.SzuresPartnerID = 0;
        szuro.ComboPartnerNelkul->setCurrentIndex(0);
    } else {
        szuro.ugyfelnevszurmod->setCurrentIndex(3);
        szuro.ugyfelnev->setText(sor.value(QStringLiteral("UGYFELNEV")).toString());
        szuro.SzuresPartnerID = ugyfelId;
        szuro.ComboPartnerNelkul->setCurrentIndex(2);
    }
    TSzallitolevelSzuresForm *p = &szuro;
    // The restoring keeps the same order as the setting: if id 12 were put back before the name,
    // setting the name would clear it again.
    return [p, mod, nev, partnerId, fajta] {
        p->ugyfelnevszurmod->setCurrentIndex(mod);
        p->ugyfelnev->setText(nev);
        p->SzuresPartnerID = partnerId;
        p->ComboPartnerNelkul->setCurrentIndex(fajta);
    };
}

void TPartnertoplistaForm::UAdatlapActExecute()
{
    SorPartnerAdatlapMegtekintes(
        this, QStringLiteral("Ez a sor a saját (partner nélküli) kivéteket összesíti, emiatt a partner adatlap funkció itt nem elérhető!"));
}

void TPartnertoplistaForm::ListaNyomtatas()
{
    // exec() returns when the print dialog is closed, so the local form can safely use this list
    // as its parent until then.
    TPartnertoplistanyomtForm form(this);
    form.exec();
}
