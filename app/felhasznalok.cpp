/*
 * Lists the user accounts of the system database and leads from the current row to editing,
 * deleting or restricting that account. FormShow sets the sort order and refreshes, and
 * GenerateQuery builds the query from that order. Editing is handed to TFelhasznalokModForm and
 * rights to TJogosultsagokForm, while deletion is done here. The account named Rendszergazda is
 * kept out of deletion and of the rights window.
 */
#include "app/felhasznalok.h"

#include "core/widgets/ablakfejlec.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "app/felhasznalokmod.h"
#include "app/jogosultsagok.h"
#include "core/lists/keresolista.h"
#include "platform/db/query.h"

#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QSqlRecord>
#include <QTableView>

TFelhasznalokForm::TFelhasznalokForm(QWidget *parent)
    : ListaAblak(QStringLiteral("Felhasználói fiókok karbantartása"), 601, parent)
{
    setObjectName(QStringLiteral("FelhasznalokForm"));
    // id and buildno are fetched by GenerateQuery but not shown; a column added here needs its
    // field in that query too.
    Lista->setOszlopok({{QStringLiteral("LOGINNAME"), QStringLiteral("Bejelentkezési név"), 30},
                        {QStringLiteral("FULLNAME"), QStringLiteral("Teljes név"), 59}});
    Gomb(QStringLiteral("Új fiók"), QStringLiteral("Uj"), QKeySequence(Qt::Key_Insert), QStringLiteral("[ Ins ]"), [this] { UjActExecute(); });
    Gomb(QStringLiteral("Módosítás"), QStringLiteral("Modosit"), QKeySequence(), QStringLiteral("[ Enter ]"), [this] { ModositActExecute(); });
    Gomb(QStringLiteral("Törlés"), QStringLiteral("Torles"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("[ Ctrl+Del ]"),
         [this] { TorlesActExecute(); });
    Gomb(QStringLiteral("Jogosultság"), QStringLiteral("Jogosultsag"), QKeySequence(Qt::ALT | Qt::Key_J), QStringLiteral("[ Alt+J ]"),
         [this] { JogokActExecute(); });
    Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(Qt::Key_F5), QStringLiteral("[ F5 ]"), [this] { FrissitActExecute(); });
    connect(Lista, &KeresoLista::kivalasztas, this, &TFelhasznalokForm::ModositActExecute);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [] { HelpTemakor(QStringLiteral("felhasznalok.htm")); });
    // The menu entries call the same methods as the buttons, so the checks inside those methods
    // hold whichever way an action is started.
    GridMenu->setTitle(QStringLiteral("Felhasználóhoz kapcsolódó műveletek:"));
    connect(GridMenu->addAction(QStringLiteral("Módosítás")), &QAction::triggered, this, &TFelhasznalokForm::ModositActExecute);
    connect(GridMenu->addAction(QStringLiteral("Törlés")), &QAction::triggered, this, &TFelhasznalokForm::TorlesActExecute);
    GridMenu->addSeparator();
    connect(GridMenu->addAction(QStringLiteral("Jogosultság")), &QAction::triggered, this, &TFelhasznalokForm::JogokActExecute);
}

void TFelhasznalokForm::SzinekBeallitasa()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigBejelentkezes"));
    TablazatBetumeret(wwDBGrid1);
}

void TFelhasznalokForm::FormShow()
{
    SzinekBeallitasa();
    Fejlec->setFelirat(QStringLiteral("Felhasználói fiókok karbantartása"));
    setWindowTitle(Fejlec->Felirat->text());
    // GenerateQuery puts these two texts into its order by, so they are filled before Frissites().
    Lista->RendezesiMezo = QStringLiteral("FULLNAME");
    Lista->RendezesiIrany = QStringLiteral("ASC");
    PozicioID = 0;
    Frissites();
    wwDBGrid1->setFocus();
}

// The password hashes never reach the window.
void TFelhasznalokForm::GenerateQuery()
{
    // A column name and a sort direction cannot be bound as values, so they are put in as text and
    // the two fields must hold nothing else. The percent signs around -DELETED- are no place
    // markers, since no digit follows them.
    Lista->lekerdezes(DataModule1->RendszerConnection(),
                      QStringLiteral("select id,loginname,fullname,buildno from felhasznalok where loginname not like '%-DELETED-%' \n"
                                     "order by %1 %2")
                          .arg(Lista->RendezesiMezo, Lista->RendezesiIrany));
}

bool TFelhasznalokForm::BeepitettFiok() const
{
    return Lista->aktualisRekord().value(QStringLiteral("loginname")).toString() == QLatin1String("Rendszergazda");
}

void TFelhasznalokForm::UjActExecute()
{
    Szerkesztes<TFelhasznalokModForm>(0);
}

void TFelhasznalokForm::ModositActExecute()
{
    // With no row to edit the action starts a new account; the editor takes id 0 as new.
    if (Lista->ures())
        UjActExecute();
    else
        Szerkesztes<TFelhasznalokModForm>(Lista->aktualisId());
}

void TFelhasznalokForm::TorlesActExecute()
{
    if (Lista->ures())
        return;
    if (BeepitettFiok()) {
        Figyelmeztetes(QStringLiteral("A Rendszergazda felhasználói fiók nem törölhető!"), QStringLiteral("Figyelmeztetés"));
        return;
    }
    if (Kerdes(QStringLiteral("Biztos benne, hogy törölni szeretné ezt a felhasználói fiókot?"), QStringLiteral("Törlés")) != QMessageBox::Yes)
        return;
    const int id = Lista->aktualisId();
    const QSqlDatabase conn = DataModule1->RendszerConnection();
    // One transaction covers both deletes, so an account cannot go while its rights rows stay
    // behind, nor lose them while it remains. An account already removed by someone else matches
    // no row, which SQL does not treat as an error.
    const bool ok = db::transaction(conn, [&] {
        db::exec(conn, QStringLiteral("delete from felhasznalok where id=?"), {id});
        db::exec(conn, QStringLiteral("delete from jogosultsagok where felhasznaloid=?"), {id});
    });
    if (!ok) {
        Figyelmeztetes(QStringLiteral("Hiba történt a felhasználói fiók eltávolítása közben! A felhasználói fiók törlése nem sikerült!"),
                       QStringLiteral("Figyelmeztetés"));
        return;
    }
    Frissites();
}

void TFelhasznalokForm::JogokActExecute()
{
    if (Lista->ures())
        return;
    if (BeepitettFiok()) {
        Figyelmeztetes(QStringLiteral("A Rendszergazda jogosultságai nem korlátozhatóak!"), QStringLiteral("Figyelmeztetés"));
        return;
    }
    TJogosultsagokForm form(this);
    // Both members are filled before exec(), which returns only when the window closes. No refresh
    // follows, as the list shows nothing of the rights.
    form.SzerkesztettFelhasznaloID = Lista->aktualisId();
    form.FelhasznaloFelirat = Lista->aktualisRekord().value(QStringLiteral("fullname")).toString();
    form.exec();
}
