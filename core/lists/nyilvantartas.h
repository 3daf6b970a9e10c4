#pragma once

#include "core/common.h"
#include "core/lists/excelexport.h"
#include "core/lists/listaablak.h"

#include <QColor>
#include <QStringList>
#include <functional>
#include <type_traits>

class LinkCimke;
class QAction;
class QComboBox;
class QPushButton;
class QSqlDatabase;
class QSqlRecord;

// What a register deletes, hides and unhides, in its own words.
struct NyilvantartasTorles {
    QString tabla;        // the register's table
    QString listaTabla;   // its temporary list, as TempTablaNev gives it
    QString jog;          // the right of deleting, hiding and unhiding a row
    QString nevMezo;      // the list's field named in the caption of the question
    QString kijeloltMenu;  // the items of the "Törlés" button's menu
    QString osszesMenu;
    QString kerdes;       // deleting the current row
    QString rejtve;       // the warning after a referenced row was hidden
    // Whether documents refer to the row, and the delete of a row they do not.
    std::function<bool(const QSqlDatabase &, int)> hivatkozott;
    std::function<void(const QSqlDatabase &, int)> torles;
    QString tomegesKerdes;   // the first question of the mass delete, %1 the row count
    QString tomegesMuvelet;  // its third question
    QString folyamat;        // its progress text
    // Deletes the listed rows nothing refers to; false when that failed.
    std::function<bool(const QSqlDatabase &)> tomegesTorles;
    // After a mass delete the filter dialog lists the hidden rows too.
    std::function<void()> rejtettekMutatasa;
    QString visszaallitasKerdes;   // the question of the mass unhide
};

// A register: a list window over a temporary table built on the server from the conditions of its
// filter dialog. Beside the list window's grid and search it shows the order of the list with its
// popup ("Sorrend:"), the "( Szűrt lista! )" marker whose hint lists the conditions, the link that
// switches the filter off (Shift+F4), the row count in the header, and paints rows by their data.
// The product, partner and document registers and the report lists configure it.
class Nyilvantartas : public ListaAblak {
    Q_OBJECT
public:
    // fejlecCim is the header text before the row count, tetelNev the word after it ("tétel").
    Nyilvantartas(const QString &fejlecCim, const QString &gridNev, int minWidth, int minHeight, QWidget *parent,
                  const QString &tetelNev = QStringLiteral("tétel"));

    // The lines of the active conditions, filled by GenerateQuery through the filter builders.
    QStringList SzuresLeiras;

    QLabel *szurtlistajelzo = nullptr;
    LinkCimke *labelszureskikapcs = nullptr;
    QLabel *SorrendLabel = nullptr;
    LinkCimke *SorrendFelirat = nullptr;
    QMenu *RendezPopup = nullptr;

    // "Szűrés kikapcsolása": the window resets its filter dialog and lists again.
    virtual void SzuresKikapcsolas() = 0;

    // Set by the opener before showing. -1: browse; 0 or more: pick (a positive id is positioned on).
    int KivalasztasID = -1;
    // Made by the window where it places them.
    QPushButton *ModositBtn = nullptr;
    QPushButton *KivalasztBtn = nullptr;
    QLabel *ModositKeyLabel = nullptr;
    // The window's "Módosítás".
    virtual void ModositActExecute() = 0;

    // The quick filter (per-user "Villámszűrés"), read at every show.
    bool VillamszuresBe = false;

    QPushButton *TorlesBtn = nullptr;
    QMenu *TorlesMenu = nullptr;

    // "Excelbe ment" (Alt+X) and what the list writes.
    QPushButton *ExcelBtn = nullptr;
    QMenu *ExcelMenu = nullptr;   // the variants of the export, where the list offers them
    ExcelExportLeiras ExcelLeiras;
    // With rows and the list's right: the save dialog in the user's "XLS path", which keeps the
    // chosen folder, then the file; the cursor goes back to the first row.
    void ExcelExport();
    // Writes the list into fajlNev; a failure is told to the user. After a success the user may
    // open the file. False on failure.
    bool ExcelFajlKeszites(const QString &fajlNev);
    // The unhide items: the grid menu's for the current row, the submenu of the "Egyéb" menu.
    QAction *ToroltVisszaAct = nullptr;
    QMenu *RejtettVisszavonasMenu = nullptr;

    // Ctrl+Del: deletes the current row after a question, or hides it when documents refer to it.
    void ToroltActExecute();
    // The listed rows deleted, those referred to hidden; the administrator's alone.
    void TomegesTorles();
    // The current row made active again, without a question.
    void RejtettVisszavonas();
    // Every listed row made active again; the administrator's alone.
    void TomegesVisszavonas();

protected:
    // A list prints with rows, the user's right jog and an installed printer; a refusal is told.
    bool ListaNyomtathato(const QString &jog);
    // The "Törlés" button [ Ctrl+Del ], standing where it is made: with fewer than two rows it deletes
    // the current one, else it offers the menu of the current row and of the whole list.
    void TorlesGombLetrehozas(const NyilvantartasTorles &torles);
    // The "Excelbe ment" button [ Alt+X ], standing where it is made: it exports the list, or drops
    // down menu (the variants of the export) when one is given.
    QPushButton *ExcelGombLetrehozas(QMenu *menu = nullptr);
    // The button with its menu "Excelbe menteni kívánt oszlopok:" of two exports: egyszeru the list
    // as it stands; bovitett after bovites(true) and a refresh (the list then holds the extra
    // fields), bovites(false) following whatever happens.
    void ExcelMenuLetrehozas(const QString &egyszeru, const QString &bovitett, const std::function<void(bool)> &bovites);
    // The grid menu's heading cim, then "Módosítás" and "Másolás" (the window's commands) and "Törlés".
    void RacsMenuKezdes(const QString &cim, const std::function<void()> &modositas, const std::function<void()> &masolas);
    // Closes the grid menu and egyeb with the unhide items: the current row's in the grid menu, the
    // submenu "Rejtett állapot visszavonása" of egyeb with kijelolt (the current row) and osszes (the
    // list). Either menu offers them only for a hidden current row.
    void RejtettVisszavonasMenuk(QMenu *egyeb, const QString &kijelolt, const QString &osszes);
    // A menu item of a command whose window comes later: disabled until then.
    QAction *KesobbiParancs(const QString &text);
    void KesobbiParancsok(QWidget *menu, const QStringList &items);
    // Opens the register's record editor on row szerkesztettId (0: a new row, a copy of masolandoId
    // when that is not 0), named the register as its caller; elokeszites gives it the rest. Refused
    // while one is open lower in the stack. The grid is disabled meanwhile and takes the focus back
    // when it had it, or after OK in picker mode (valasztas). After OK the list stands on the saved row.
    template <class Szerkeszto>
    bool RekordSzerkesztes(const Szerkeszto *nyitott, int szerkesztettId, int masolandoId, bool valasztas,
                           const std::function<void(Szerkeszto &)> &elokeszites = {})
    {
        if (HatterbenNyitva(nyitott))
            return false;
        Szerkeszto form(this);
        form.SzerkesztettID = szerkesztettId;
        form.MasolandoID = masolandoId;
        form.HivoNeve = objectName();
        if (elokeszites)
            elokeszites(form);
        if (!RacsTiltva(valasztas, [&form] { return form.exec() == QDialog::Accepted; }))
            return false;
        PozicioID = form.MentettID;
        Frissites();
        return true;
    }

    // At every show: picking, "Kiválasztás" shows as the default button, Enter in the search box
    // chooses and "Módosítás" moves from [ Enter ] to [ Alt+D ].
    void ValasztoModBeallitas();
    // Enter or a double click on a row: picks it when picking, else "Módosítás".
    void GridEnter();
    // A list whose caption follows its mode names it before listing.
    void setFejlecCim(const QString &fejlecCim) { m_fejlecCim = fejlecCim; }
    // At the start of GenerateQuery: no condition yet.
    void SzuresLeirasKezdes();
    // At its end: closes the condition lines, shows the marker and the link when there is any
    // condition, and the header with the row count.
    void SzuresLeirasLezaras();
    // The colour of a listed row (invalid: the grid's own). The base paints hidden rows (TOROLT 'T').
    virtual QColor SorSzin(const QSqlRecord &rekord) const;
    // The colour the grid paints the model's row sor in: by default SorSzin of its record. The grid
    // asks for every painted cell, so a list whose colour rests on one field reads that field alone.
    virtual QColor ModellSorSzin(int sor) const;
    // F4: the filter dialog; after OK the list is built again from its first row.
    void SzuresMegnyitas(QDialog *szuro);
    // Shows ablak, a dialog that changes the listed rows (an import, a price change), modally; after
    // OK the list is built again from its first row, with the focus in the grid.
    void UjraListazoAblak(QDialog &ablak);
    // The quick filter on field mezo: a completed search of it writes its text into the filter
    // dialog's edit and mode list that szuroMezok gives (a text starting with "*": the rest, mode 2
    // "tartalmazza:"; else mode 0 "kezdődik:") and lists again.
    void VillamszuresBeallitas(const QString &mezo, std::function<std::pair<QComboBox *, QLineEdit *>()> szuroMezok);

private:
    void SorrendFeliratFrissites();
    void RendezPopupMegnyitas();
    bool AdminMuvelet() const;
    void TorlesGombKattintas();
    void RejtettMenuAllapot();
    // Runs a modal step (true: OK) with the grid disabled; see RekordSzerkesztes for the focus.
    bool RacsTiltva(bool valasztas, const std::function<bool()> &lepes);

    NyilvantartasTorles m_torles;

    QString m_fejlecCim;
    QString m_tetelNev;
};

// The opening of a register with its own filter dialog (its member Szures), the one way every
// opener takes: refused while a register of the class is open (nyitott); the register is created,
// its dialog reset (SzuresTorlese) and szuroBeallitas sets the opener's presets, beallitas sets the
// register's fields, and it is shown modally; after OK eredmeny reads the chosen row. The register
// and its dialog are freed before it returns. True after OK.
template <class Register>
bool NyilvantartasMegnyitas(QWidget *parent, const Register *nyitott,
                            const std::function<void(std::remove_pointer_t<decltype(Register::Szures)> &)> &szuroBeallitas,
                            const std::function<void(Register &)> &beallitas, const std::function<void(Register &)> &eredmeny = {})
{
    if (HatterbenNyitva(nyitott))
        return false;
    Register nyilv(parent);
    nyilv.Szures->SzuresTorlese();
    szuroBeallitas(*nyilv.Szures);
    beallitas(nyilv);
    if (nyilv.exec() != QDialog::Accepted)
        return false;
    if (eredmeny)
        eredmeny(nyilv);
    return true;
}
