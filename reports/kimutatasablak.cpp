/*
 * Gives the report lists their common shell: the constructor sets up the product sheet action, the
 * "Egyéb" menu and F1. A derived list calls Gombok from its own constructor, at the point where
 * the shared buttons should follow its own. The buttons for F4 and F9 end in the commands the
 * derived list implements. The table name and the product id field are kept from construction, for
 * the destructor and for the product sheet.
 */
#include "reports/kimutatasablak.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/lists/keresolista.h"
#include "core/widgets/gridlablec.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/menunyitas.h"
#include "platform/db/query.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSqlRecord>

KimutatasAblak::KimutatasAblak(const QString &cim, const QString &gridNev, int minWidth, const QString &tetelNev, const QString &tabla,
                               const QString &sugoTema, const QString &termekMezo, QWidget *parent)
    : Nyilvantartas(cim, gridNev, minWidth, 600, parent, tetelNev)
    , m_tabla(tabla)
    , m_termekMezo(termekMezo)
{
    setWindowTitle(cim);
    KeresoMezo->setMaxLength(50);
    // The lists name their file after their caption and write their money in "[$Ft]".
    ExcelLeiras.penznemKodok = {QStringLiteral("Ft")};
    Lablec->show();
    TermekAdatlapAct = new QAction(QStringLiteral("Termék adatlapjának megtekintése"), this);
    TermekAdatlapAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(TermekAdatlapAct, &QAction::triggered, this, &KimutatasAblak::TermekAdatlapActExecute);
    // Added to the window besides the menu, so that Ctrl+A also works while the menu is closed.
    addAction(TermekAdatlapAct);
    EgyebMenu = new QMenu(this);
    EgyebMenu->addSection(QStringLiteral("Egyéb funkciók:"));
    EgyebMenu->addAction(TermekAdatlapAct);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [sugoTema] { HelpTemakor(sugoTema); });
}

KimutatasAblak::~KimutatasAblak()
{
    // The name can be empty: the movement list passes none.
    TempTablaElengedes(m_tabla);
}

void KimutatasAblak::Gombok()
{
    SzuresBtn = Gomb(QStringLiteral("Szűrés"), QStringLiteral("Szures"), QKeySequence(Qt::Key_F4), QStringLiteral("[ F4 ]"),
                     [this] { SzuresActExecute(); });
    NyomtatasBtn = Gomb(QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtat"), QKeySequence(Qt::Key_F9), QStringLiteral("[ F9 ]"),
                        [this] { NyomtatasActExecute(); });
    ExcelGombLetrehozas();
    EgyebBtn = Gomb(QStringLiteral("Egyéb"), QStringLiteral("Egyeb"), QKeySequence(Qt::Key_F12), QStringLiteral("[ F12 ]"),
                    [this] { MenuNyitas(EgyebMenu); });
    FrissitBtn = Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(Qt::Key_F5), QStringLiteral("[ F5 ]"),
                      [this] { FrissitActExecute(); });
    Jobbra(FrissitBtn);
}

void KimutatasAblak::TermekOszlopFokusz()
{
    // The setting's value doubles as the field name when it is TERMEKKOD or CIKKSZAM; anything
    // else, an empty value included, leads to TERMEKNEV.
    const QString mezo = BeallitasOlvas(Beall::TermekFelajanlasMezo);
    Lista->oszlopFokusz(Lista->mezoOszlop(mezo == QLatin1String("TERMEKKOD") || mezo == QLatin1String("CIKKSZAM") ? mezo : QStringLiteral("TERMEKNEV")));
}

void KimutatasAblak::TermekAdatlapActExecute()
{
    SorTermekAdatlapMegtekintes(this, m_termekMezo);
}
