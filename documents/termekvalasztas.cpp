/*
 * Holds what the line dialogs of the document editors share around choosing a product.
 * TermekKereses loads a product by id or by typed text, Tallozas opens the picker, and
 * TermekSorLetrehozas builds the row of fields and buttons that BizonylatTetelAblak takes into
 * every dialog derived from it. The dialogs connect the buttons themselves; only the function keys
 * are wired here, and they act by pressing the buttons.
 */
#include "documents/termekvalasztas.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QLineEdit>
#include <QSqlQuery>

// A lookup other than the two field names means a search by id, and then the edits are not
// touched. A failed search by id returns nothing without a warning, so the caller has to handle
// that case.
std::optional<QSqlRecord> TermekKereses(const QString &select, int id, const QString &lookup, QLineEdit *termekkod, QLineEdit *cikkszam)
{
    // The condition is appended to select, which must therefore end before any where clause and
    // name the product table t.
    QString sql = select + QLatin1Char(' ');
    QVariant ertek = id;
    if (lookup == QLatin1String("TERMEKKOD")) {
        sql += QStringLiteral("where t.termekkod=? and t.torolt is null");
        ertek = termekkod->text();
    } else if (lookup == QLatin1String("CIKKSZAM")) {
        sql += QStringLiteral("where t.cikkszam=? and t.torolt is null");
        ertek = cikkszam->text();
    } else {
        // Hidden products are not excluded here, so a line that already refers to one can still
        // load it by its id.
        sql += QStringLiteral("where t.id=?");
    }
    QSqlQuery query = db::exec(DataModule1->MainConnection(), sql + QStringLiteral(" order by t.id limit 1"), {ertek});
    if (query.next())
        return query.record();
    if (lookup == QLatin1String("TERMEKKOD")) {
        // The focus is set before the message, so that the user is back in the wrong field once it
        // is closed.
        termekkod->setFocus();
        Figyelmeztetes(QStringLiteral("Ilyen termékkód nem található a terméknyilvántartásban!"), QStringLiteral("Figyelmeztetés"));
    } else if (lookup == QLatin1String("CIKKSZAM")) {
        cikkszam->setFocus();
        Figyelmeztetes(QStringLiteral("Ilyen cikkszám nem található a terméknyilvántartásban!"), QStringLiteral("Figyelmeztetés"));
    }
    return std::nullopt;
}

// Passes itself along, so that the picker works on the filter kept in this object from one pick to
// the next.
TermekValasztas::Eredmeny TermekValasztas::Tallozas(QWidget *hivo, const QString &elsoKarakter, const QString &fokuszOszlop, int termekId,
                                                    int raktarId, const QString &nev, bool csakKeszletkezelt)
{
    return Megnyito().TermekTallozas(hivo, *this, elsoKarakter, fokuszOszlop, termekId, raktarId, nev, csakKeszletkezelt);
}

// Qt's default tab order follows the order of creation, so moving these constructions changes how
// the keyboard walks through the dialog.
TermekSorVezerlok TermekSorLetrehozas(QDialog *dialog)
{
    TermekSorVezerlok v;
    v.nev = new QLineEdit(dialog);
    v.nev->setReadOnly(true);
    QFont vastag = v.nev->font();
    vastag.setBold(true);
    v.nev->setFont(vastag);
    KarakterSzelesseg(v.nev, 40);
    v.ujTermek = new QPushButton(QStringLiteral("Új tétel [F2]"), dialog);
    v.ujTermek->setToolTip(QStringLiteral("Új termék felvitele [F2]"));
    v.kereses = new QPushButton(QStringLiteral("Keresés [F3]"), dialog);
    v.adatlap = new QPushButton(QStringLiteral("Adatlap [F6]"), dialog);
    // Made without a parent: the dialog has to add it to its own layout.
    v.gombok = new QHBoxLayout;
    const std::pair<Qt::Key, QPushButton *> kulcsok[] = {{Qt::Key_F2, v.ujTermek}, {Qt::Key_F3, v.kereses}, {Qt::Key_F6, v.adatlap}};
    for (const auto &[kulcs, gomb] : kulcsok) {
        // In a dialog, Enter presses an auto-default button; without this, Enter in a field could
        // start one of these instead of "Rendben".
        gomb->setAutoDefault(false);
        v.gombok->addWidget(gomb);
        // The shortcut belongs to the dialog and stays active whatever the state of the button.
        // click() ignores a disabled button but would press a hidden one, hence the test of
        // visibility.
        QObject::connect(new QShortcut(QKeySequence(kulcs), dialog), &QShortcut::activated, gomb, [gomb] {
            if (gomb->isVisible() && gomb->isEnabled())
                gomb->click();
        });
    }
    // After the buttons, in the order of the keyboard; the columns hold 20 characters.
    v.kod = new QLineEdit(dialog);
    v.cikkszam = new QLineEdit(dialog);
    for (QLineEdit *mezo : {v.kod, v.cikkszam}) {
        mezo->setMaxLength(20);
        KarakterSzelesseg(mezo, 20);
    }
    return v;
}

// The missing product is reported before the right is tested. An empty name means nothing was
// chosen yet; a name with no id is a product without a data sheet.
void TermekAdatlap(int termekId, const QString &nev, const std::function<void()> &megnyitas)
{
    if (termekId < 1)
        Figyelmeztetes(nev.trimmed().isEmpty() ? QStringLiteral("A Keresés gombra kattintva előbb válasszon ki egy tételt a nyilvántartásból!")
                                               : QStringLiteral("Ennek a terméknek jelenleg nincs adatlapja!"),
                       QStringLiteral("Figyelmeztetés"));
    else if (JogosultsagEllenorzes(Jog::TermekMegtekint.kod))
        megnyitas();
}

// The product row is built in the initialiser list because the public button pointers are
// initialised from m_termekSor. It must stay declared before them.
BizonylatTetelAblak::BizonylatTetelAblak(const QString &nev, const QString &cim, const QString &sugoTema, QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), sugoTema, parent), m_termekSor(TermekSorLetrehozas(this))
{
    setObjectName(nev);
    setWindowTitle(cim);
    // A shortcut of its own: the button's shortcut is its underlined letter, Alt+R.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, OKBtn, &QPushButton::animateClick);
}

// False means that the dialog was accepted and is closing. True means that it stays open and the
// derived dialog has to clear its fields; UjTetelMod is set, so the next save adds a line even if
// this one modified an existing line.
bool BizonylatTetelAblak::KovetkezoTetel()
{
    if (!FolyamatosRogzites) {
        accept();
        return false;
    }
    if (BeallitasOlvas(Beall::FolyamatosRogzitesUzenet) == QLatin1String("1"))
        Informacio(QStringLiteral("A tétel adatai mentve lettek, rögzítheti a következőt!"), QStringLiteral("Információ"));
    UjTetelMod = true;
    return true;
}
