/*
 * Sets up the turnover top list for products. The opener makes the window and starts it; the base
 * class then calls back for the statement and the columns at each query, for the narrowed filter
 * at the drill-down and for the print window. The column fields have to match the names that
 * TermekToplistaSQL selects.
 */
#include "reports/termektoplista.h"

#include "core/beallitaskulcsok.h"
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

TTermektoplistaForm::TTermektoplistaForm(QWidget *parent)
    : ForgalmiToplista(QStringLiteral("Tételforgalom kimutatás"), QStringLiteral("Tételforgalom kimutatás V2"), QStringLiteral("tétel"),
                       QStringLiteral("TERMEKID"), QStringLiteral("kimutatas_tetelforgalom.htm"), parent)
{
    setObjectName(QStringLiteral("TermektoplistaForm"));
    Lista->setKulcsMezok({QStringLiteral("MEGNEVEZES"), QStringLiteral("MEE"), QStringLiteral("TERMEKKOD"), QStringLiteral("CIKKSZAM")});
    TermekAdatlapAct = new QAction(QStringLiteral("Termék adatlapjának megtekintése"), this);
    TermekAdatlapAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(TermekAdatlapAct, &QAction::triggered, this, &TTermektoplistaForm::TermekAdatlapActExecute);
    // The action belongs to the window too, so Ctrl+A works while both menus are closed.
    addAction(TermekAdatlapAct);
    EgyebMenu->addAction(TermekAdatlapAct);
    GridMenu->addSection(QStringLiteral("Tételhez kapcsolódó műveletek:"));
    GridMenu->addAction(MegtekintesAct);
    GridMenu->addSeparator();
    GridMenu->addAction(TermekAdatlapAct);
}

void TermektoplistaMegnyitas(QWidget *hivo)
{
    // The list lives on the stack, so Megjelenites may return only after the window is closed.
    TTermektoplistaForm lista(hivo);
    lista.Megjelenites();
}

ToplistaUtasitas TTermektoplistaForm::Utasitas(const BizonylatSzuroAdatok &a) const
{
    // The order is read from the list at each call, so FormShow has to set it before the first
    // query.
    return TermekToplistaSQL(a, Lista->RendezesiMezo, Lista->RendezesiIrany);
}

QList<KeresoLista::Oszlop> TTermektoplistaForm::Oszlopok() const
{
    const int v = Futas.VegosszegTizedes;
    const QString ft = QStringLiteral(" Ft");
    // This column shows the product's id, not a running number. The decimals below are the ones
    // the statement rounds to.
    return {{.mezo = QStringLiteral("TERMEKID"), .felirat = QStringLiteral("Sorszám"), .szelesseg = 8, .nyomtatottFelirat = QStringLiteral("Sorsz."),
             .jobbraNyomtatva = true},
            {QStringLiteral("MEGNEVEZES"), QStringLiteral("Termék neve"), 53},
            {QStringLiteral("TERMEKKOD"), QStringLiteral("Termékkód"), 13},
            {QStringLiteral("CIKKSZAM"), QStringLiteral("Cikkszám"), 15},
            {QStringLiteral("MENNYISEG"), QStringLiteral("Mennyiség"), 11, true, Futas.MennyisegTizedes},
            {QStringLiteral("MEE"), QStringLiteral("Mee."), 5},
            {QStringLiteral("NETTO"), QStringLiteral("Nettó"), 17, true, v, ft},
            {QStringLiteral("AFA"), QStringLiteral("ÁFA"), 17, true, v, ft},
            {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó"), 17, true, v, ft}};
}

QString TTermektoplistaForm::KezdoMezo() const
{
    return BeallitasOlvas(Beall::TermekFelajanlasMezo);
}

// Saves the three product fields, then overwrites them with the row's product. With id 12 picked
// in the filter and a row of product 40, the drill-down sees 40 and the undoing brings back 12.
std::function<void()> TTermektoplistaForm::KiadasokSzurese(TSzallitolevelSzuresForm &szuro, const QSqlRecord &sor)
{
    const int mod = szuro.termeknevszurmod->currentIndex();
    const QString nev = szuro.termeknev->text();
    const int termekId = szuro.SzuresTermekID;
    // The name clears a picked id: mode, name and id in this order.
    szuro.termeknevszurmod->setCurrentIndex(3);
    szuro.termeknev->setText(sor.value(QStringLiteral("MEGNEVEZES")).toString());
    szuro.SzuresTermekID = sor.value(QStringLiteral("TERMEKID")).toInt();
    TSzallitolevelSzuresForm *p = &szuro;
    // The old values are captured by value but the filter by pointer, so this must run while the
    // filter exists. It keeps the same order, or setting the name would clear the restored id.
    return [p, mod, nev, termekId] {
        p->termeknevszurmod->setCurrentIndex(mod);
        p->termeknev->setText(nev);
        p->SzuresTermekID = termekId;
    };
}

void TTermektoplistaForm::TermekAdatlapActExecute()
{
    SorTermekAdatlapMegtekintes(this, QStringLiteral("TERMEKID"), QStringLiteral("Ennek a tételnek nincs adatlapja!"));
}

void TTermektoplistaForm::ListaNyomtatas()
{
    // The print window reads the rows and totals of this list, which stays alive behind it until
    // exec returns.
    TTermektoplistanyomtForm form(this);
    form.exec();
}
