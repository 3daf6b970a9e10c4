#pragma once

#include "core/lists/nyilvantartas.h"

class QAction;
class QMenu;
class QPushButton;

// A report list: a register over its temporary table (dropped with the window) with the commands
// the reports share: "Szűrés" (F4), "Nyomtatás" (F9), "Excelbe ment" (Alt+X), "Egyéb" (F12) with its
// menu headed "Egyéb funkciók:", "Frissítés" (F5), the product sheet (Ctrl+A) of the row's product
// and the help topic on F1.
class KimutatasAblak : public Nyilvantartas {
    Q_OBJECT
public:
    ~KimutatasAblak() override;

    virtual void SzuresActExecute() = 0;
    virtual void NyomtatasActExecute() = 0;
    // The product editor on the row's product, for viewing; the list is not refreshed after it.
    void TermekAdatlapActExecute();
    // Enter in the grid does nothing unless the list says otherwise.
    void ModositActExecute() override {}

    QPushButton *SzuresBtn = nullptr;
    QPushButton *NyomtatasBtn = nullptr;
    QPushButton *EgyebBtn = nullptr;
    QPushButton *FrissitBtn = nullptr;
    QMenu *EgyebMenu = nullptr;
    QAction *TermekAdatlapAct = nullptr;

protected:
    // tabla is the list's temporary table; termekMezo the field of the row's product id.
    KimutatasAblak(const QString &cim, const QString &gridNev, int minWidth, const QString &tetelNev, const QString &tabla,
                   const QString &sugoTema, const QString &termekMezo, QWidget *parent);
    // Makes the command buttons, after the buttons the window puts before them.
    void Gombok();
    // At show: the grid's column by the user's "Termék felajánlás mező" (the name unless the code or
    // the item number).
    void TermekOszlopFokusz();

private:
    QString m_tabla;
    QString m_termekMezo;
};
