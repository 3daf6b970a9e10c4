#pragma once

#include "core/filters/termekszures.h"
#include "core/lists/megnyitok.h"
#include "core/szurescommon.h"
#include "core/editors/parbeszedablak.h"

#include <QSqlRecord>
#include <functional>
#include <optional>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The product of a document line: by id, or by the code or item number typed into its edit among
// the products not hidden (the lowest id when several share it). select lists the product's
// columns (alias t). When a typed code or item number is not found, its edit takes the focus and
// the warning is shown.
std::optional<QSqlRecord> TermekKereses(const QString &select, int id, const QString &lookup, QLineEdit *termekkod, QLineEdit *cikkszam);

// The product picker of a line dialog, with the product filter the user keeps from pick to pick of
// one editor window.
struct TermekValasztas : TermekSzuroMegtartas {
    using Eredmeny = ValasztottTermek;
    // Opens the product register as a picker on the active products (csakKeszletkezelt: the
    // stock-kept ones alone), standing on termekId, or on the last pick when the line has no
    // product and no first character was typed.
    Eredmeny Tallozas(QWidget *hivo, const QString &elsoKarakter, const QString &fokuszOszlop, int termekId, int raktarId,
                      const QString &nev, bool csakKeszletkezelt);
};

// The product row of a line dialog: the read-only bold name and the buttons "Új tétel [F2]" (a new
// product), "Keresés [F3]" and "Adatlap [F6]", each also pressed by its key while it is shown and
// enabled, and the fields of the product code and the item number. The fields are wide enough for
// a usual name and for a whole code and item number. The dialog connects the buttons and watches
// the fields.
struct TermekSorVezerlok {
    QLineEdit *nev = nullptr;
    QLineEdit *kod = nullptr;
    QLineEdit *cikkszam = nullptr;
    QPushButton *ujTermek = nullptr;
    QPushButton *kereses = nullptr;
    QPushButton *adatlap = nullptr;
    QHBoxLayout *gombok = nullptr;
};
TermekSorVezerlok TermekSorLetrehozas(QDialog *dialog);

// "Adatlap [F6]" of a line dialog: without a chosen product (id below 1) the warning that fits the
// name's text, else, with the right to view products, megnyitas.
void TermekAdatlap(int termekId, const QString &nev, const std::function<void()> &megnyitas);

// What the line dialogs of the document editors share: "&Rendben", also on F10, the product row
// made first, and the continuous recording that keeps the dialog open for the next line.
class BizonylatTetelAblak : public ParbeszedAblak {
public:
    // Set by the editor before every show.
    bool UjTetelMod = true;
    bool FolyamatosRogzites = false;

protected:
    BizonylatTetelAblak(const QString &nev, const QString &cim, const QString &sugoTema, QWidget *parent);
    // After a line was written: accepted, or with continuous recording the notice the settings
    // ask for and true, the dialog to take the next new line.
    bool KovetkezoTetel();

    const TermekSorVezerlok m_termekSor;

public:
    QPushButton *const UjTermekBtn = m_termekSor.ujTermek;
    QPushButton *const KeresesBtn = m_termekSor.kereses;
    QPushButton *const AdatlapBtn = m_termekSor.adatlap;
};
