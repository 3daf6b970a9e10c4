/*
 * Shows the companies of the system database and runs the commands on them. The constructor binds
 * buttons, menus and keys to the handlers; FormShow() resets the sort order, loads the rows
 * through GenerateQuery() and moves to the company in use. The handlers take their company from
 * the current row of Lista, so the row position decides what is edited or deleted. Futas.AktCegID
 * marks the company in use, which may be renamed here but not deleted. A deletion drops the
 * company's database first and removes its rows from the system database afterwards.
 */
#include "app/cegek.h"

#include "core/widgets/ablakfejlec.h"
#include "app/cegekmod.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/lists/keresolista.h"
#include "core/widgets/linkcimke.h"
#include "app/main.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QShortcut>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Another workstation (or program) is connected to the database. The server itself would refuse to
// drop it only after waiting seconds for the sessions to end.
bool AdatbazisHasznalatban(const QSqlDatabase &rendszer, const QString &adatbazis)
{
    // Background processes such as autovacuum also appear in pg_stat_activity, so only client
    // backends count as users. The asking session is left out by its own pid.
    return db::exists(rendszer,
                      QStringLiteral("select 1 from pg_stat_activity where datname=? and backend_type='client backend' "
                                     "and pid<>pg_backend_pid()"),
                      {adatbazis});
}

} // namespace

TCegekForm::TCegekForm(QWidget *parent)
    : ListaAblak(QStringLiteral("Cégek karbantartása V2"), 661, parent)
{
    setObjectName(QStringLiteral("CegekForm"));
    Lista->setOszlopok({{QStringLiteral("CEGNEV"), QStringLiteral("Cég neve"), 48},
                        {QStringLiteral("UTOLSOMENTES"), QStringLiteral("Utolsó mentés dátuma"), 23}});
    Gomb(QStringLiteral("Új cég"), QStringLiteral("Uj"), QKeySequence(Qt::Key_Insert), QStringLiteral("[ Ins ]"), [this] { UjActExecute(); });
    // No key sequence is bound here although the label names Enter: the list's kivalasztas signal,
    // connected below, starts the same handler.
    Gomb(QStringLiteral("Módosítás"), QStringLiteral("Modosit"), QKeySequence(), QStringLiteral("[ Enter ]"), [this] { ModositActExecute(); });
    Gomb(QStringLiteral("Törlés"), QStringLiteral("Torles"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("[ Ctrl+Del ]"),
         [this] { TorlesActExecute(); });
    MentBtn = Gomb(QStringLiteral("Mentés"), QStringLiteral("cegmentes"), QKeySequence(Qt::ALT | Qt::Key_M), QStringLiteral("[ Alt+M ]"),
                   [this] { MentActExecute(); });
    VisszatoltesBtn = Gomb(QStringLiteral("Visszatöltés"), QStringLiteral("cegtoltes"), QKeySequence(Qt::ALT | Qt::Key_V),
                           QStringLiteral("[ Alt+V ]"), [this] { VisszatoltesActExecute(); });
    // Both menus are children of the form and are freed with it. The default action of each is the
    // command for the selected company, not the one for the whole system.
    MentMenu = new QMenu(this);
    MentMenu->setDefaultAction(MentMenu->addAction(QStringLiteral("Kiválasztott cég adatainak elmentése"), this, &TCegekForm::Kivlasztottcgmentse1Click));
    MentMenu->addAction(QStringLiteral("Aktuális rendszerállapot (összes cég) elmentése"), this, &TCegekForm::Teljesrendszersszescgmentse1Click);
    ToltMenu = new QMenu(this);
    ToltMenu->setDefaultAction(
        ToltMenu->addAction(QStringLiteral("Kiválasztott cég adatainak visszatöltése"), this, &TCegekForm::Kivlasztottcgvisszatltse1Click));
    ToltMenu->addAction(QStringLiteral("Korábbi rendszerállapot (összes cég) helyreállítása"), this, &TCegekForm::Teljesrendszervisszatltse1Click);
    Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(Qt::Key_F5), QStringLiteral("[ F5 ]"), [this] { FrissitActExecute(); });
    connect(Lista, &KeresoLista::kivalasztas, this, &TCegekForm::ModositActExecute);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [] { HelpTemakor(QStringLiteral("cegek.htm")); });
    Lista->RendezesiMezo = QStringLiteral("CEGNEV");
    Lista->RendezesiIrany = QStringLiteral("ASC");
}

void TCegekForm::SzinekBeallitasa()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigCegek"));
    TablazatBetumeret(wwDBGrid1);
}

void TCegekForm::FormShow()
{
    SzinekBeallitasa();
    Fejlec->setFelirat(QStringLiteral("Cégek karbantartása"));
    setWindowTitle(Fejlec->Felirat->text());
    Lista->RendezesiMezo = QStringLiteral("CEGNEV");
    Lista->RendezesiIrany = QStringLiteral("ASC");
    PozicioID = 0;
    // The rows must be loaded before the list can be moved to the company in use.
    GenerateQuery();
    Lista->pozicionalas(Futas.AktCegID);
    wwDBGrid1->setFocus();
}

void TCegekForm::GenerateQuery()
{
    // A column name and a sort direction cannot be bound as parameters, so both are put into the
    // statement as text. RendezesiMezo must therefore hold a column of cegek and RendezesiIrany a
    // sort direction, and neither may come from typed input.
    Lista->lekerdezes(DataModule1->RendszerConnection(),
                      QStringLiteral("select * from cegek \norder by %1 %2").arg(Lista->RendezesiMezo, Lista->RendezesiIrany));
    // The company switch is offered while there is more than one company.
    EgyPeldany<TMainForm>()->CegValasztasKinalas(Lista->modell()->rowCount() > 1);
}

void TCegekForm::UjActExecute()
{
    Szerkesztes<TCegekModForm>(0);
}

void TCegekForm::ModositActExecute()
{
    // With no row to modify, the command turns into creating a new company.
    if (Lista->ures()) {
        UjActExecute();
        return;
    }
    // The company in use renamed: the main window's caption follows at once.
    if (Szerkesztes<TCegekModForm>(Lista->aktualisId()) && PozicioID == Futas.AktCegID && Lista->aktualisId() == Futas.AktCegID)
        EgyPeldany<TMainForm>()->CegnevFelirat(Lista->aktualisRekord().value(QStringLiteral("cegnev")).toString());
}

// Deletes the current row's company in two stages: the database on the server, then the rows in
// the system database. DROP DATABASE cannot run inside a transaction block, so the two cannot be
// made one unit. The drop comes first, so that a refusal leaves the company listed and usable.
void TCegekForm::TorlesActExecute()
{
    if (Lista->ures())
        return;
    const int id = Lista->aktualisId();
    // The main window works in this company's database, so it is refused before the question is
    // asked.
    if (id == Futas.AktCegID) {
        Figyelmeztetes(QStringLiteral("Ez a cég nem törölhető, mert jelenleg is használatban van!"), QStringLiteral("Figyelmeztetés"));
        return;
    }
    if (Kerdes(QStringLiteral("FIGYELEM! A CÉG TÖRLÉSÉVEL A CÉG ÖSSZES ADATA EL FOG VESZNI!\r\n"
                              "Biztos benne, hogy véglegesen törölni szeretné ezt a céget?"),
               QStringLiteral("Törlés"))
        != QMessageBox::Yes)
        return;
    // The id, the database name and the connection are taken before anything changes, so the later
    // steps all speak of the same company.
    const QString adatbazis = Lista->aktualisRekord().value(QStringLiteral("adatbazis")).toString();
    const QSqlDatabase rendszer = DataModule1->RendszerConnection();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A database in use elsewhere cannot be dropped: then the company stays listed.
    const bool eldobva = !AdatbazisLetezik(rendszer, adatbazis)
                      || (ErvenyesAdatbazisNev(adatbazis) && !AdatbazisHasznalatban(rendszer, adatbazis)
                          && db::tryExec(rendszer, QStringLiteral("drop database %1").arg(db::quoteIdentifier(adatbazis))));
    // The cursor is restored before any message box, on success and on failure alike.
    QApplication::restoreOverrideCursor();
    if (!eldobva) {
        Figyelmeztetes(QStringLiteral("A cég adatbázisának eltávolítása a kiszolgálóról nem sikerült!\r\n"
                                      "(Ennek lehetséges oka, hogy az adatbázis épp használatban van!)"),
                       QStringLiteral("Figyelmeztetés"));
        return;
    }
    // The company and its permission rows go together, so no permission is left pointing to a
    // deleted company. If this fails, the company stays listed without a database; a second
    // attempt then finds no database, counts that as dropped and comes straight back here.
    const bool ok = db::transaction(rendszer, [&] {
        db::exec(rendszer, QStringLiteral("delete from cegek where id=?"), {id});
        db::exec(rendszer, QStringLiteral("delete from jogosultsagok where cegid=?"), {id});
    });
    if (!ok) {
        Figyelmeztetes(QStringLiteral("Hiba történt a céges bejegyzések eltávolítása közben! A cég törlése nem sikerült!"),
                       QStringLiteral("Figyelmeztetés"));
        return;
    }
    Frissites();
}
