#pragma once

#include "core/editors/parbeszedablak.h"
#include "core/szurescommon.h"

#include <QList>
#include <QPair>
#include <QStringList>

class DatumValaszto;
class OsszegMezo;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;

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
    // The name modes with the exact match on a picked id ("törzsből:", mode 3).
    static const QStringList NegyMod;

    // A pick puts the name, then the mode "törzsből:", then the id (after the changes that clear it).
    static void Valasztott(QComboBox *mod, QLineEdit *nev, int *id, int ujId, const QString &ujNev);

protected:
    explicit SzuroAblak(QWidget *parent);

    void OKBtnClick() override;

    static QComboBox *ModLista(QWidget *parent, const QStringList &items);
    static QLineEdit *Mezo(QWidget *parent, int maxLength);
    // A code bound: at most six digits, typed only.
    static QLineEdit *KodMezo(QWidget *parent);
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
    // A picked id stands only for the name it was picked with: a change of the name or its mode
    // clears *id.
    void ValasztottAzonosito(QComboBox *mod, QLineEdit *nev, int *id);

    // A group box with a check list over lista and its "Mind kijelöl" and "Inverz" buttons (named
    // "Mind" and "Inverz" + n).
    QGroupBox *CsekkLista(QWidget *parent, const QString &title, QListWidget *&box, TSzuresCsopArray &lista, int n);
    // At a show: fills an empty box (and an empty list from table), then puts the list's ticks on it.
    static void CsekkListaFeltoltes(QListWidget *box, TSzuresCsopArray &list, const QString &table, const QString &where,
                                    const QString &orderBy, const QString &nameField, bool addEmpty);

private:
    void SzuresKiActExecute();

    QList<QPair<QListWidget *, TSzuresCsopArray *>> m_csekkListak;
};
