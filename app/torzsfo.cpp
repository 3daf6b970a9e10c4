/*
 * Shows the program's master data lists in one window, with a tree to choose the list and a grid
 * for its rows. Valasztas turns the chosen node into AktLista, the description of a list, and the
 * query, the rights, the editing and the deletion all take their table names and rules from it.
 * AktLista is null while a node that only groups lists is chosen, so the commands start with
 * SablonTipusHiany, which stops them in that case. Deleting either removes a row or, when other
 * tables refer to it, hides it.
 */
#include "app/torzsfo.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/listarendezo.h"
#include "app/main.h"
#include "app/torzsmod.h"
#include "platform/db/query.h"

#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Felirat = QStringLiteral("Törzsadatok karbantartása");
const QString FigyelmeztetesCim = QStringLiteral("Figyelmeztetés");
const QString NincsJog = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");

// Flags are stored as "T" for set and null for not set; null reads as an empty text and so counts
// as not set.
bool Jelolt(const QSqlRecord &rekord, const QString &mezo)
{
    return rekord.value(mezo).toString() == QLatin1String("T");
}

} // namespace

TTorzsfoForm::TTorzsfoForm(QWidget *parent)
    : ListaAblak(QStringLiteral("Torzsadatok_RaktarQ"), 682, parent)
{
    setObjectName(QStringLiteral("TorzsfoForm"));
    TorzsFa = new QTreeWidget(this);
    TorzsFa->setHeaderHidden(true);
    TorzsFa->setMaximumWidth(190);
    BalPanel(TorzsFa);
    SablonTipusLabel = new QLabel(QStringLiteral("Kérem, válassza ki a megjegyzés sablon típusát a bal oldali felsorolásból!"), this);
    SablonTipusLabel->setAlignment(Qt::AlignCenter);
    SablonTipusLabel->setWordWrap(true);
    SablonTipusLabel->hide();
    // The hint takes the grid's place in the same column; Valasztas shows exactly one of the two.
    racsOszlop()->insertWidget(0, SablonTipusLabel, 1);
    FaFeltoltes();
    // Connected after the tree is filled; the first list is opened by FormShow, which sets the
    // current item.
    connect(TorzsFa, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) { Valasztas(node); });

    Gomb(QStringLiteral("Új tétel"), QStringLiteral("Uj"), QKeySequence(Qt::Key_Insert), QStringLiteral("[ Ins ]"), [this] { UjActExecute(); });
    // The button gets no key of its own, the caption only names it; the list's kivalasztas signal
    // runs the same command.
    Gomb(QStringLiteral("Módosítás"), QStringLiteral("Modosit"), QKeySequence(), QStringLiteral("[ Enter ]"), [this] { ModositActExecute(); });
    Gomb(QStringLiteral("Törlés"), QStringLiteral("Torles"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("[ Ctrl+Del ]"),
         [this] { TorlesActExecute(); });
    // The refresh needs the same guard as the other commands, since there is no list to query
    // while a grouping node is chosen.
    Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(Qt::Key_F5), QStringLiteral("[ F5 ]"), [this] {
        if (!SablonTipusHiany())
            FrissitActExecute();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [] { HelpTemakor(QStringLiteral("torzsadatok.htm")); });
    connect(Lista, &KeresoLista::kivalasztas, this, &TTorzsfoForm::ModositActExecute);
    GridMenu->setTitle(QStringLiteral("Tételhez kapcsolódó műveletek:"));
    connect(GridMenu->addAction(QStringLiteral("Módosítás")), &QAction::triggered, this, &TTorzsfoForm::ModositActExecute);
    connect(GridMenu->addAction(QStringLiteral("Törlés")), &QAction::triggered, this, &TTorzsfoForm::TorlesActExecute);
    // Both functions get row numbers of the source model, not of the sorted view, so they can read
    // the record directly from modell().
    Lista->proxy()->setSorSzin([this](int sourceRow) { return SorSzin(sourceRow); });
    Lista->proxy()->setFelkoverSor([this](int sourceRow) { return Felkover(sourceRow); });
}

// The lists in their order; a list with a parent node stands under it.
void TTorzsfoForm::FaFeltoltes()
{
    for (const TorzsLista &lista : TorzsListak()) {
        QTreeWidgetItem *szulo = nullptr;
        if (!lista.szulo.isEmpty()) {
            // Without the recursive flag only top-level nodes are searched. The first list that
            // names a parent not yet there creates it and the later ones find it, so two lists
            // with the same parent share one node. A parent that is a list itself must come
            // earlier in the order.
            const QList<QTreeWidgetItem *> talalt = TorzsFa->findItems(lista.szulo, Qt::MatchExactly);
            szulo = talalt.isEmpty() ? new QTreeWidgetItem(TorzsFa, {lista.szulo}) : talalt.first();
        }
        if (szulo)
            new QTreeWidgetItem(szulo, {lista.felirat});
        else
            new QTreeWidgetItem(TorzsFa, {lista.felirat});
    }
}

void TTorzsfoForm::SzinekBeallitasa()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigTorzsKarb"));
    TablazatBetumeret(wwDBGrid1);
}

void TTorzsfoForm::FormShow()
{
    SzinekBeallitasa();
    setWindowTitle(Felirat);
    TorzsFa->expandAll();
    TorzsFa->setFocus();
    // Setting the current item fires Valasztas and so loads the first list. On a later call the
    // chosen node is kept.
    if (!TorzsFa->currentItem())
        TorzsFa->setCurrentItem(TorzsFa->topLevelItem(0));
}

void TTorzsfoForm::Valasztas(QTreeWidgetItem *node)
{
    // The tree reports a null node when it has no current item.
    if (!node)
        return;
    Fejlec->setFelirat(QStringLiteral("%1 (%2)").arg(Felirat, node->text(0)));
    // The list is found by its caption, so the captions must differ from each other and from those
    // of the grouping nodes.
    AktLista = TorzsListaFeliratbol(node->text(0));
    wwDBGrid1->setVisible(AktLista);
    SablonTipusLabel->setVisible(!AktLista);
    if (!AktLista) {
        node->setExpanded(true);
        return;
    }
    // GenerateQuery reads AktLista and the sort fields, so they are set before the refresh. An id
    // from the list just left means nothing in another table, hence PozicioID is cleared as well.
    Lista->RendezesiMezo = AktLista->rendezesMezo;
    Lista->RendezesiIrany = AktLista->rendezesIrany;
    Lista->setOszlopok(AktLista->oszlopok);
    Lista->setGridNev(QStringLiteral("Torzsadatok_") + AktLista->lekerdezes);
    PozicioID = 0;
    Frissites();
}

void TTorzsfoForm::GenerateQuery()
{
    if (!AktLista)
        return;
    // 0 for lists that are not warehouses. Otherwise Felkover would compare the warehouse's id
    // with the ids of another table and mark an unrelated row.
    AktGepRaktar = AktLista->raktarak ? AktGepRaktarID() : 0;
    QString sql = QStringLiteral("select * from %1 \n").arg(AktLista->tabla());
    if (!AktLista->tipus.isEmpty())
        sql += QStringLiteral("where %1 \n").arg(AktLista->tipusFeltetel());
    // The order comes from Lista, not from AktLista, so the query follows whatever sorting Lista
    // holds at that moment.
    sql += QStringLiteral("order by %1 %2").arg(Lista->RendezesiMezo, Lista->RendezesiIrany);
    Lista->lekerdezes(DataModule1->MainConnection(), sql);
}

// Hidden rows of the lists that hide rows.
QColor TTorzsfoForm::SorSzin(int sourceRow) const
{
    if (AktLista && AktLista->rejtheto && Jelolt(Lista->modell()->record(sourceRow), QStringLiteral("torolt")))
        return Futas.ToroltSorSzin;
    // An invalid colour leaves the row without a colour of its own.
    return QColor();
}

// The row offered first: this computer's own warehouse when it has one, else the default row.
bool TTorzsfoForm::Felkover(int sourceRow) const
{
    const QSqlRecord rekord = Lista->modell()->record(sourceRow);
    if (AktGepRaktar != 0)
        return rekord.value(QStringLiteral("id")).toInt() == AktGepRaktar;
    return Jelolt(rekord, QStringLiteral("alapertelmezett"));
}

// While the templates' parent node is chosen every command only says to choose a kind.
bool TTorzsfoForm::SablonTipusHiany() const
{
    if (AktLista)
        return false;
    // The warning repeats the text of the hint shown in the grid's place.
    Figyelmeztetes(SablonTipusLabel->text(), FigyelmeztetesCim);
    return true;
}

// A user limited to some warehouses can only browse the warehouses: true, after the warning.
bool TTorzsfoForm::RaktarKorlat() const
{
    // An empty EngedelyezettRaktarak means no limit, not that no warehouse is allowed.
    if (!AktLista->raktarak || Futas.EngedelyezettRaktarak.isEmpty())
        return false;
    Figyelmeztetes(NincsJog, FigyelmeztetesCim);
    return true;
}

// The limit is tested first, so a limited user gets its warning and the right is not looked at.
// AktLista must not be null: callers put SablonTipusHiany before this in the same condition.
bool TTorzsfoForm::Jogosult(const QString &muvelet) const
{
    return !RaktarKorlat() && JogosultsagEllenorzes(AktLista->jog(muvelet));
}

// Id 0 stands for a new row. The form serves all the lists, so it is told the table and the
// caption before it is used.
bool TTorzsfoForm::TetelSzerkesztes(int id)
{
    return Szerkesztes<TTorzsModForm>(id, [this](TTorzsModForm &form) {
        form.TorzsTabla = AktLista->tabla();
        form.TorzsFelirat = AktLista->felirat;
    });
}

// A change among the warehouses can alter whether the main window offers its commands for several
// warehouses. The main window may be missing, so the pointer is tested.
void TTorzsfoForm::RaktarakValtozasa()
{
    TMainForm *foablak = EgyPeldany<TMainForm>();
    if (AktLista->raktarak && foablak)
        foablak->TobbRaktarMenuOnOff();
}

void TTorzsfoForm::UjActExecute()
{
    if (SablonTipusHiany() || !Jogosult(QStringLiteral("_UJ")))
        return;
    if (TetelSzerkesztes(0))
        RaktarakValtozasa();
}

void TTorzsfoForm::ModositActExecute()
{
    if (SablonTipusHiany() || !Jogosult(QStringLiteral("_MODOSIT")))
        return;
    // On an empty list the command becomes a new entry. UjActExecute tests its own right again, so
    // the user then needs both the modifying and the adding right.
    if (Lista->ures())
        UjActExecute();
    else
        TetelSzerkesztes(Lista->aktualisId());
}

// Refuses the default row and the last active one, asks for confirmation, and only then decides
// between hiding and removing. An empty list ends the command without a message.
void TTorzsfoForm::TorlesActExecute()
{
    if (SablonTipusHiany() || RaktarKorlat() || Lista->ures() || !JogosultsagEllenorzes(AktLista->jog(QStringLiteral("_TOROL"))))
        return;
    const int id = Lista->aktualisId();
    const QSqlDatabase conn = DataModule1->MainConnection();
    if (Jelolt(Lista->aktualisRekord(), QStringLiteral("alapertelmezett"))) {
        Figyelmeztetes(QStringLiteral("Alapértelmezettnek kijelölt tétel biztonsági okokból nem törölhető!\r\n"
                                      "Amennyiben mindenképp szeretné törölni ezt a tételt, úgy szüntesse meg az alapértelmezett kijelölést!"),
                       FigyelmeztetesCim);
        return;
    }
    // Counts the active rows other than this one. With rows 1 and 2 active and 3 hidden, deleting
    // 2 finds one and goes on; deleting 1 after that finds none and is refused.
    if (AktLista->aktivMarad
        && RekordSzam(conn, QStringLiteral("id"), AktLista->tabla(), QStringLiteral("torolt is null and id<>%1").arg(id)) < 1) {
        Figyelmeztetes(QStringLiteral("Ez a tétel nem törölhető, mert legalább 1 aktív tételnek kell szerepelnie ebben a törzsben!"),
                       FigyelmeztetesCim);
        return;
    }
    if (Kerdes(QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?"), QStringLiteral("Törlés")) != QMessageBox::Yes)
        return;
    // A list that names no referring tables is taken as unreferenced, so its rows go straight to
    // Torles.
    const bool hivatkozott =
        !AktLista->hivatkozoTablak.isEmpty() && HivatkozasVan(conn, AktLista->hivatkozoTablak, AktLista->hivatkozoMezo, id);
    // A failed removal returns here without a refresh, while hiding goes on to it whatever its
    // result.
    if (hivatkozott)
        Elrejtes(id);
    else if (!Torles(id))
        return;
    FrissitActExecute();
    RaktarakValtozasa();
}

// A referenced row stays for the rows that refer to it, hidden.
void TTorzsfoForm::Elrejtes(int id)
{
    // The default mark is cleared along with the hiding, in case the row got it after the list was
    // loaded. Table names cannot be bound in SQL, so the name is put into the text and only the id
    // is a parameter.
    const bool ok = db::tryExec(DataModule1->MainConnection(),
                                QStringLiteral("update %1 set torolt='T', alapertelmezett=null,buildno=buildno+1 where id=?").arg(AktLista->tabla()),
                                {id});
    const QString elso = QStringLiteral("Ez a tétel nem törölhető, mert a rendszerben hivatkozás történik rá!");
    // The second sentence, which says that the row is now hidden, is added only if the update
    // succeeded.
    Figyelmeztetes(ok ? elso + QStringLiteral("\r\nA tétel státusza rejtettre állítva, így alapesetben nem lesz látható!") : elso,
                   FigyelmeztetesCim);
}

// The row with the rows that go with it. A row that became the default meanwhile (or is gone)
// removes nothing: then nothing else is removed either.
bool TTorzsfoForm::Torles(int id)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    const bool ok = db::transactionIf(conn, [&] {
        // TorlesActExecute judged the default mark by the loaded record, which may be old by now;
        // here the delete itself tests it. One affected row is the only good result.
        if (db::exec(conn, QStringLiteral("delete from %1 where alapertelmezett is null and id=?").arg(AktLista->tabla()), {id}).numRowsAffected()
            != 1)
            return false;
        // Linked rows go in the same transaction, and only for lists that name a linked table.
        if (!AktLista->kapcsoltTabla.isEmpty())
            db::exec(conn, QStringLiteral("delete from %1 where %2=?").arg(AktLista->kapcsoltTabla, AktLista->kapcsoltMezo), {id});
        return true;
    });
    if (!ok)
        Figyelmeztetes(QStringLiteral("A tétel törlése nem sikerült! Próbálja újra!"), FigyelmeztetesCim);
    return ok;
}
