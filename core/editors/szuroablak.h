#pragma once

#include "core/editors/parbeszedablak.h"
#include "core/szurescommon.h"

#include <QList>
#include <QPair>
#include <QStringList>

class DatumValaszto;
class OsszegMezo;
class QBoxLayout;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;

// How a row of a filter dialog is entered: a text with its mode list, a range of two codes or of
// two amounts, a choice from a combo, a check list.
enum class SzuroVezerlo { Szoveg, Kod, Hatar, Valasztas, Lista };

// One row of a filter dialog as SzuroAblak::Sorok makes it: its control kind, its label (a check
// list's title) and the dialog's members that take its controls. Made by SzuroAblak's SzovegSor,
// KodSor, HatarSor, ValasztasSor and ListaSor; Cimkevel, Gombbal and Csoporttal keep more of it.
struct SzuroSor {
    SzuroVezerlo fajta;
    QString felirat;
    QStringList elemek = {};        // a text's modes, a choice's items
    QComboBox **combo = nullptr;    // the mode list, or the choice
    QLineEdit **szoveg = nullptr;
    QLineEdit **kodtol = nullptr, **kodig = nullptr;
    OsszegMezo **tol = nullptr, **ig = nullptr;
    int hossz = 0;                  // a text's length, or the amounts' (0: their own)
    int tizedes = 0;
    QString utotag = QString();
    QListWidget **lista = nullptr;
    TSzuresCsopArray *bejegyzesek = nullptr;
    int listaSzam = 0;              // the buttons are "Mind" and "Inverz" + listaSzam
    QLabel **cimke = nullptr;       // the row's label, for a row hidden or relabelled later
    QGroupBox **csoport = nullptr;  // a check list's group box
    QPushButton **gomb = nullptr;   // a search button at the row's end
    QString gombFelirat = QString();

    SzuroSor &Cimkevel(QLabel *&c)
    {
        cimke = &c;
        return *this;
    }
    SzuroSor &Gombbal(QPushButton *&g, const QString &f = QStringLiteral("Keresés [F3]"))
    {
        gomb = &g;
        gombFelirat = f;
        return *this;
    }
    SzuroSor &Csoporttal(QGroupBox *&g)
    {
        csoport = &g;
        return *this;
    }
};

// A filter dialog of a register: the register reads its controls and the ticks of its check lists
// each time it lists. "&Rendben" (F10) stores the boxes' ticks into their entries and closes with
// OK; "Mégse" keeps the entries, and the next show puts the boxes back to them; "Szűrés KI"
// (Shift+F4) resets every condition (SzuresTorlese) and leaves the dialog open.
class SzuroAblak : public ParbeszedAblak {
    Q_OBJECT
public:
    // The dialog's reset state; the entries of the check lists are unticked, the boxes untouched.
    virtual void SzuresTorlese() = 0;

    QPushButton *SzuresKiBtn = nullptr;

    // The items of a text condition's mode list: modes 0 to 2, or 0 and 1 of the comment fields.
    static const QStringList HaromMod;
    static const QStringList KetMod;
    // The name modes, with "törzsből:" (mode 3) for a row picked from its register.
    static const QStringList NegyMod;
    // A row picked from its register: the name, then mode 3 "törzsből:", then the id, since a
    // change of the name or of its mode forgets the id.
    static void Valasztott(QLineEdit *nev, QComboBox *mod, int &id, const QString &szoveg, int ujId);

protected:
    explicit SzuroAblak(QWidget *parent);

    void OKBtnClick() override;
    // The header, the content and the button row, as ParbeszedAblak lays them out, but the content
    // scrolls, rather than squeezing its rows, on a screen too short for it; the dialog at its
    // TeljesMeret. "Szűrés KI" stands at the left of the button row, never scrolled away with the
    // content nor cut by its edge.
    void Elrendezes(QLayout *tartalom);
    // The dialog at the size its rows and lists ask for, which the keep-on-screen rule bounds to the
    // screen: adjustSize() would stop at two thirds of the screen and so scroll the rows where the
    // screen holds them.
    void TeljesMeret();

    // The rows of sorok in order, each control made with szulo: the labelled rows at the end of
    // grid, the check lists at the end of listak.
    void Sorok(QWidget *szulo, QGridLayout *grid, QBoxLayout *listak, const QList<SzuroSor> &sorok);
    // A page of a grid of rows above its check lists, which take the rest of its height (a stretch
    // where there are none); lap null for a layout to put in place later.
    static QBoxLayout *Oldal(QWidget *lap, QGridLayout *grid, QBoxLayout *listak);
    // The rows: a text with its modes (the three of HaromMod unless given) and its length, the
    // six-digit codes of a range, the amounts of a range (their decimals, suffix, and length where
    // not their own), a choice, a check list (with its number n).
    static SzuroSor SzovegSor(const QString &felirat, QComboBox *&mod, QLineEdit *&szoveg, int hossz, const QStringList &modok = HaromMod);
    static SzuroSor KodSor(const QString &felirat, QLineEdit *&tol, QLineEdit *&ig);
    static SzuroSor HatarSor(const QString &felirat, OsszegMezo *&tol, OsszegMezo *&ig, int tizedes, const QString &utotag, int hossz = 0);
    static SzuroSor ValasztasSor(const QString &felirat, QComboBox *&combo, const QStringList &elemek);
    static SzuroSor ListaSor(const QString &cim, QListWidget *&box, TSzuresCsopArray &lista, int n);

    static QComboBox *ModLista(QWidget *parent, const QStringList &items);
    static QLineEdit *Mezo(QWidget *parent, int maxLength);
    // A code bound: at most six digits, typed only.
    static QLineEdit *KodMezo(QWidget *parent);
    // A search button at the end of the grid's last row.
    static QPushButton *KeresesGomb(QWidget *parent, QGridLayout *grid, const QString &felirat);
    // A bound of a range, shown with its decimals and utotag while not being edited; 0 and empty
    // both set no bound, so 0 shows as an empty text.
    static OsszegMezo *Hatar(QWidget *parent, int tizedes, const QString &utotag);
    // The two bounds with "-tól" and "-ig".
    static QWidget *TolIg(QWidget *parent, QWidget *tol, QWidget *ig);
    // The two dates with "-tól" and "-ig" and the button (hint "Gyakran használt időszakok") whose
    // menu of months, quarters, half-years and the whole year sets both to that period of the
    // year of tol (today's year when it is empty). The items are named "DatumPopup_" + the
    // period's code (HO01 to HO12, N1 to N4, F1, F2, EV).
    static QWidget *Idoszak(QWidget *parent, DatumValaszto *tol, DatumValaszto *ig);
    // A group box with a check list over lista and its "Mind kijelöl" and "Inverz" buttons (named
    // "Mind" and "Inverz" + n).
    QGroupBox *CsekkLista(QWidget *parent, const QString &title, QListWidget *&box, TSzuresCsopArray &lista, int n);
    // A picked id stands only for the name it was picked with: a change of the name or its mode
    // clears id.
    void ValasztottAzonosito(QComboBox *mod, QLineEdit *nev, int &id);
    // At a show: the focus goes to the field the user chose to filter first ("Elsődleges szűrés
    // felajánlás mező"), else to the first date; the search buttons take the focus only without
    // Enter navigation.
    static void ElsoFokusz(QWidget *ugyfelnev, QWidget *bizonylatszam, QWidget *kelttol, const QList<QPushButton *> &keresesek);
    // The users' check list, filled once per dialog.
    static void FelhasznaloCsekkLista(QListWidget *box, TSzuresCsopArray &list);
    // At a show: fills an empty box (and an empty list from table), then puts the list's ticks on it.
    static void CsekkListaFeltoltes(QListWidget *box, TSzuresCsopArray &list, const QString &table, const QString &where,
                                    const QString &orderBy, const QString &nameField, bool addEmpty);

private:
    void SzuresKiActExecute();

    QList<QPair<QListWidget *, TSzuresCsopArray *>> m_csekkListak;
};
