#pragma once

#include "core/lists/keresolista.h"
#include "core/lists/nyilvantartas.h"
#include "core/szurescommon.h"

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class TSzallitolevelSzuresForm;

// The statement of a turnover top list over the issue lines that the delivery-note filter chooses,
// with the description lines of its conditions; rendezesiMezo and rendezesiIrany are the list's
// order, a field of its column table.
struct ToplistaUtasitas {
    QString sql;
    QVariantList ertekek;   // bound to the statement's placeholders
    QStringList leiras;
};
// One row per partner (issues without a partner make one row of partner 0). The partner and the
// product are joined only when a group of theirs is ticked.
ToplistaUtasitas PartnerToplistaSQL(const BizonylatSzuroAdatok &a, const QString &rendezesiMezo, const QString &rendezesiIrany);
// One row per product; the header conditions select the lines' documents in a sub-select.
ToplistaUtasitas TermekToplistaSQL(const BizonylatSzuroAdatok &a, const QString &rendezesiMezo, const QString &rendezesiIrany);

// A turnover top list over its own delivery-note filter, best first: the money totals, the filter,
// and the drill-down into the delivery-note register under the same filter narrowed to the current
// row. The partner and the product list configure it.
class ForgalmiToplista : public Nyilvantartas {
    Q_OBJECT
public:
    // The main window's opening: the user's default period, issues with a partner.
    void InduloElsoalaphelyzet();
    // The main window's opening shown: the filter reset and preset, the list shown modally (the
    // filter first when the user asked for that).
    void Megjelenites();

    void GenerateQuery() override;
    void CalcOsszesen() override;
    void SzuresKikapcsolas() override;
    // Enter: the drill-down.
    void ModositActExecute() override { MegtekintesActExecute(); }

    // "Kiadások": the register of the issues of the current row.
    void MegtekintesActExecute();
    void SzuresActExecute();
    void NyomtatasActExecute();

    double OsszNetto = 0, OsszAfa = 0, OsszBrutto = 0, OsszMennyiseg = 0;
    QString KozosMee;

    // The list's filter, made with it and gone with it; the openers preset it before the list shows.
    TSzallitolevelSzuresForm *Szures = nullptr;
    QAction *MegtekintesAct = nullptr;
    QPushButton *MegtekintesBtn = nullptr;
    QPushButton *SzuresBtn = nullptr;
    QPushButton *NyomtatasBtn = nullptr;
    QPushButton *EgyebBtn = nullptr;
    QPushButton *FrissitBtn = nullptr;
    QMenu *EgyebMenu = nullptr;

protected:
    // cim is the caption and header text, idMezo the field naming a row, sugo the help topic.
    ForgalmiToplista(const QString &cim, const QString &gridNev, const QString &tetelNev, const QString &idMezo, const QString &sugo,
                     QWidget *parent);

    void FormShow() override;
    // What differs per list.
    virtual ToplistaUtasitas Utasitas(const BizonylatSzuroAdatok &a) const = 0;
    virtual QList<KeresoLista::Oszlop> Oszlopok() const = 0;
    // The column the cursor stands in after the show.
    virtual QString KezdoMezo() const = 0;
    // Narrows the filter dialog to the current row for the drill-down; returns the undoing.
    virtual std::function<void()> KiadasokSzurese(TSzallitolevelSzuresForm &szuro, const QSqlRecord &sor) = 0;
    // The right of printing and export, and the print window.
    virtual QString NyomtatasJog() const = 0;
    virtual void ListaNyomtatas() = 0;
    // The list has a quantity column with a common-unit total.
    virtual bool Mennyiseges() const { return false; }

private:
    QString m_cim;
};
