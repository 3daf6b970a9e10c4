/*
 * Runs a register window: the texts around its filter and order, the Excel export, and the
 * deleting, hiding and unhiding of rows. A listing is framed by SzuresLeirasKezdes and
 * SzuresLeirasLezaras, between which the condition lines gather in SzuresLeiras. Commands that
 * change rows follow one path: check the right, ask where a question is due, write to the
 * database, set PozicioID and call Frissites. They take their table, texts and callbacks from
 * m_torles, so TorlesGombLetrehozas has to run before any of them is used. A row counts as hidden
 * when its TOROLT field holds "T".
 */
#include "core/lists/nyilvantartas.h"

#include "core/widgets/ablakfejlec.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/linkcimke.h"
#include "core/szurescommon.h"
#include "core/widgets/listarendezo.h"
#include "core/beallitaskulcsok.h"
#include "core/widgets/menunyitas.h"
#include "platform/db/query.h"
#include "platform/ui/filedialogservice.h"
#include "platform/xls/xlsiro.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>

Nyilvantartas::Nyilvantartas(const QString &fejlecCim, const QString &gridNev, int minWidth, int minHeight, QWidget *parent,
                             const QString &tetelNev)
    : ListaAblak(gridNev, minWidth, parent, minHeight)
    , m_fejlecCim(fejlecCim)
    , m_tetelNev(tetelNev)
{
    szurtlistajelzo = new QLabel(QStringLiteral("( Szűrt lista! )"), this);
    labelszureskikapcs = new LinkCimke(QStringLiteral("Szűrés kikapcsolása"), this);
    labelszureskikapcs->setToolTip(QStringLiteral("Szűrés kikapcsolása [ Shift+F4 ]"));
    SorrendLabel = new QLabel(QStringLiteral("Sorrend:"), this);
    SorrendFelirat = new LinkCimke(QString(), this);
    RendezPopup = new QMenu(this);
    QFont bold = szurtlistajelzo->font();
    bold.setBold(true);
    szurtlistajelzo->setFont(bold);
    szurtlistajelzo->hide();
    labelszureskikapcs->hide();

    // Both groups are asked for after the search box, the filter marker first and the order
    // second; they are separate groups so that each stays on one line when the row wraps.
    QHBoxLayout *szures = sorCsoport(false);
    szures->addWidget(szurtlistajelzo);
    szures->addWidget(labelszureskikapcs);
    QHBoxLayout *sorrend = sorCsoport(false);
    sorrend->addWidget(SorrendLabel);
    sorrend->addSpacing(5);
    sorrend->addWidget(SorrendFelirat);

    connect(labelszureskikapcs, &LinkCimke::clicked, this, [this] { SzuresKikapcsolas(); });
    // The shortcut belongs to the window and not to the link, so it calls SzuresKikapcsolas even
    // while the link is hidden.
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this), &QShortcut::activated, this, [this] { SzuresKikapcsolas(); });
    connect(SorrendFelirat, &LinkCimke::clicked, this, &Nyilvantartas::RendezPopupMegnyitas);
    connect(Lista, &KeresoLista::rendezesValtozas, this, &Nyilvantartas::SorrendFeliratFrissites);
    // The lambda calls the virtual ModellSorSzin only when a colour is asked for, after
    // construction, so a derived window's override takes effect although it is set here in the
    // base constructor.
    Lista->proxy()->setSorSzin([this](int sourceRow) { return ModellSorSzin(sourceRow); });
}

// Takes a row of the source model, not the position seen in the sorted grid. It builds the whole
// record for each call, which is the cost an override can avoid by reading a single field.
QColor Nyilvantartas::ModellSorSzin(int sor) const
{
    return SorSzin(Lista->modell()->record(sor));
}

QColor Nyilvantartas::SorSzin(const QSqlRecord &rekord) const
{
    if (rekord.value(QStringLiteral("TOROLT")).toString() == QLatin1String("T"))
        return Futas.ToroltSorSzin;
    return QColor();
}

// Clears what the previous listing left. Without it the condition lines of each refresh would be
// added to the earlier ones, and the marker would stay visible after the filter was emptied.
void Nyilvantartas::SzuresLeirasKezdes()
{
    szurtlistajelzo->hide();
    labelszureskikapcs->hide();
    szurtlistajelzo->setToolTip(QString());
    SzuresLeiras.clear();
}

// Has to run after the model has been filled, because the header takes its row count from it. With
// the title X, 12 rows and the default word the header reads "X (12 tétel)". Marker and link
// depend only on whether SzuresLeiras has lines once SzuresLeirasLezarasa has closed it.
void Nyilvantartas::SzuresLeirasLezaras()
{
    SzuresLeirasLezarasa(SzuresLeiras);
    szurtlistajelzo->setToolTip(QStringLiteral("Szűrőfeltételek:\n") + SzuresLeiras.join(QLatin1Char('\n')));
    szurtlistajelzo->setVisible(!SzuresLeiras.isEmpty());
    labelszureskikapcs->setVisible(!SzuresLeiras.isEmpty());
    Fejlec->setFelirat(QStringLiteral("%1 (%2 %3)").arg(m_fejlecCim).arg(Lista->modell()->rowCount()).arg(m_tetelNev));
    SorrendFeliratFrissites();
}

// Runs after each listing and on each rendezesValtozas signal, so the label follows a sort started
// elsewhere too. Only the exact text "DESC" reads as descending; any other value, an empty one
// included, reads as ascending.
void Nyilvantartas::SorrendFeliratFrissites()
{
    SorrendFelirat->setText(QStringLiteral("%1 szerint %2")
                                .arg(Lista->oszlopFelirat(Lista->RendezesiMezo),
                                     Lista->RendezesiIrany == QLatin1String("DESC") ? QStringLiteral("csökkenő") : QStringLiteral("növekvő")));
}

// The popup is filled anew at each opening, so it matches the grid's present columns and order.
// The loop that drops columns walks the list actions() returned by value; deleting an action
// removes it from the menu without disturbing the loop.
void Nyilvantartas::RendezPopupMegnyitas()
{
    // An item carries its column in data() but its direction only in its text: one containing
    // "(csökkenő)" sorts DESC, any other ASC. Changing that wording in the menu's items would turn
    // descending choices into ascending ones.
    RendezesMenuFeltoltes(RendezPopup, wwDBGrid1, Lista->RendezesiMezo, Lista->RendezesiIrany, [this](QAction *action) {
        Lista->rendez(action->data().toString(),
                      action->text().contains(QStringLiteral("(csökkenő)")) ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    });
    // A calculated column is never offered.
    for (QAction *action : RendezPopup->actions())
        if (!Lista->rendezheto(action->data().toString()))
            delete action;
    MenuNyitas(RendezPopup);
}

void Nyilvantartas::SzuresMegnyitas(QDialog *szuro)
{
    // The search box is left before the dialog opens: the dialog, a child of the list, hands the
    // focus back to the list when it closes, and the box would take it again with the typed text.
    wwDBGrid1->setFocus();
    UjraListazoAblak(*szuro);
}

void Nyilvantartas::UjraListazoAblak(QDialog &ablak)
{
    if (ablak.exec() != QDialog::Accepted)
        return;
    // Position 0 gives up the old row, which the new conditions may no longer list. A cancelled
    // dialog returns earlier and leaves list, position and focus alone.
    PozicioID = 0;
    Frissites();
    wwDBGrid1->setFocus();
}

void Nyilvantartas::VillamszuresBeallitas(const QString &mezo, std::function<std::pair<QComboBox *, QLineEdit *>()> szuroMezok)
{
    // VillamszuresBe is read at each call and not captured, so switching the quick filter takes
    // effect without calling this method again.
    Lista->VillamszuresAlkalmazhato = [this, mezo](const QString &keresett) { return VillamszuresBe && keresett == mezo; };
    connect(Lista, &KeresoLista::villamszures, this, [this, szuroMezok](const QString &szoveg) {
        // The fields are asked for at each search, not once at set-up, so no pointer to them is
        // kept here.
        const auto [mod, edit] = szuroMezok();
        const bool tartalmazza = szoveg.startsWith(QLatin1Char('*'));
        // "*alma" gives mode 2 with the text "alma", and "alma" gives mode 0 with the text
        // unchanged. A lone "*" gives mode 2 with an empty text.
        mod->setCurrentIndex(tartalmazza ? 2 : 0);
        edit->setText(tartalmazza ? szoveg.mid(1) : szoveg);
        Frissites();
    });
}

// --- Excel export ----------------------------------------------------------------------------------

QPushButton *Nyilvantartas::ExcelGombLetrehozas(QMenu *menu)
{
    // The menu pointer is captured by value when the button is made, so a menu has to exist before
    // this call; one created later would not be opened.
    ExcelBtn = Gomb(QStringLiteral("Excelbe ment"), QStringLiteral("Excel"), QKeySequence(Qt::ALT | Qt::Key_X), QStringLiteral("[ Alt+X ]"),
                    [this, menu] {
                        if (menu)
                            MenuNyitas(menu);
                        else
                            ExcelExport();
                    });
    return ExcelBtn;
}

void Nyilvantartas::ExcelMenuLetrehozas(const QString &egyszeru, const QString &bovitett, const std::function<void(bool)> &bovites)
{
    ExcelMenu = new QMenu(this);
    QMenu *menu = ExcelMenu;
    menu->addSection(QStringLiteral("Excelbe menteni kívánt oszlopok:"));
    // The simple variant does not list again: it only switches the extra fields off and writes the
    // rows already in the list.
    connect(menu->addAction(egyszeru), &QAction::triggered, this, [this, bovites] {
        bovites(false);
        ExcelExport();
    });
    connect(menu->addAction(bovitett), &QAction::triggered, this, [this, bovites] {
        // The guard switches the extra fields off on leaving the handler, also when the user
        // cancels the save dialog. It has to stand before bovites(true), and the refresh before
        // the export, because the export reads the list as last filled. Nothing here lists again
        // after the guard has run.
        const auto vege = qScopeGuard([&bovites] { bovites(false); });
        bovites(true);
        FrissitActExecute();
        ExcelExport();
    });
    ExcelGombLetrehozas(menu);
}

// The tests stop at the first that fails, so an empty list asks about neither the right nor the
// printer.
bool Nyilvantartas::ListaNyomtathato(const QString &jog)
{
    return !Lista->ures() && JogosultsagEllenorzes(jog) && NyomtatoEllenorzes();
}

void Nyilvantartas::ExcelExport()
{
    if (Lista->ures() || !JogosultsagEllenorzes(ExcelLeiras.jog))
        return;
    const QString mappa = HelyiKonyvtar(BeallitasOlvas(Beall::XlsPath));
    const QString nev = ExcelLeiras.fajlNev.isEmpty() ? windowTitle() : ExcelLeiras.fajlNev;
    QString fajl = ui::fileDialogs().saveFileName(this, QStringLiteral("Fájlnév megadása"), QDir(mappa).filePath(nev + QStringLiteral(".xls")),
                                                  QStringLiteral("Excel fájlok (*.xls)"));
    if (fajl.isEmpty())
        return;
    // Only a name without any suffix is completed: "lista" becomes "lista.xls", while "lista.txt"
    // stays as typed.
    if (QFileInfo(fajl).suffix().isEmpty())
        fajl += QStringLiteral(".xls");
    // Stored before the file is written, so the chosen folder is remembered even when the writing
    // fails.
    BeallitasIras(Beall::XlsPath, QFileInfo(fajl).absolutePath() + QLatin1Char('/'));
    ExcelFajlKeszites(fajl);
    Lista->elsoSor();
}

bool Nyilvantartas::ExcelFajlKeszites(const QString &fajlNev)
{
    // The result is declared outside the inner block so that the guard has already restored the
    // cursor and the search box when the messages below appear; otherwise they would show under
    // the wait cursor.
    xls::SaveResult eredmeny;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        KeresoMezo->setEnabled(false);
        const auto vege = qScopeGuard([this] {
            KeresoMezo->setEnabled(true);
            QApplication::restoreOverrideCursor();
        });
        xls::Writer munkafuzet(QStringLiteral("Munka1"));
        ExcelLapKeszites(munkafuzet, *Lista, wwDBGrid1, ExcelLeiras);
        eredmeny = munkafuzet.save(fajlNev);
    }
    if (eredmeny == xls::SaveResult::TooLarge) {
        Figyelmeztetes(QStringLiteral("Hiba történt az Excel fájl elkészítése közben!"), QStringLiteral("Figyelmeztetés"));
        return false;
    }
    if (eredmeny == xls::SaveResult::WriteFailed) {
        Figyelmeztetes(QStringLiteral("Az Excel fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a fájlhoz, vagy nincs "
                                      "jogosultsága a mentéshez!"),
                       QStringLiteral("Figyelmeztetés"));
        return false;
    }
    MentettFajlMegnyitasa(QStringLiteral("Szeretné most megnyitni az XLS táblázatot?"), fajlNev);
    return true;
}

// --- Delete, hide and unhide -----------------------------------------------------------------------

void Nyilvantartas::TorlesGombLetrehozas(const NyilvantartasTorles &torles)
{
    // The copy is what deleting, hiding and unhiding work from later, so changes made to the
    // caller's struct after this call have no effect.
    m_torles = torles;
    TorlesBtn = Gomb(QStringLiteral("Törlés"), QStringLiteral("Torles"), QKeySequence(), QStringLiteral("[ Ctrl+Del ]"),
                     [this] { TorlesGombKattintas(); });
    TorlesMenu = new QMenu(this);
    connect(TorlesMenu->addAction(torles.kijeloltMenu), &QAction::triggered, this, &Nyilvantartas::ToroltActExecute);
    connect(TorlesMenu->addAction(torles.osszesMenu), &QAction::triggered, this, &Nyilvantartas::TomegesTorles);
    // The key is a separate shortcut because it differs from the button: Ctrl+Del goes straight to
    // the current row, while a click on a list of two or more rows opens the menu. This is why the
    // button itself gets an empty key sequence.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this), &QShortcut::activated, this, &Nyilvantartas::ToroltActExecute);
}

// One row needs no choice between the current row and the whole list. With no rows
// ToroltActExecute returns at once.
void Nyilvantartas::TorlesGombKattintas()
{
    if (Lista->modell()->rowCount() < 2)
        ToroltActExecute();
    else
        MenuNyitas(TorlesMenu);
}

// Items appear in the order they are added, so this call has to precede the window's own additions
// to GridMenu for the heading to stand on top.
void Nyilvantartas::RacsMenuKezdes(const QString &cim, const std::function<void()> &modositas, const std::function<void()> &masolas)
{
    GridMenu->addSection(cim);
    connect(GridMenu->addAction(QStringLiteral("Módosítás")), &QAction::triggered, this, modositas);
    connect(GridMenu->addAction(QStringLiteral("Másolás")), &QAction::triggered, this, masolas);
    connect(GridMenu->addAction(QStringLiteral("Törlés")), &QAction::triggered, this, &Nyilvantartas::ToroltActExecute);
    GridMenu->addSeparator();
}

void Nyilvantartas::RejtettVisszavonasMenuk(QMenu *egyeb, const QString &kijelolt, const QString &osszes)
{
    egyeb->addSeparator();
    RejtettVisszavonasMenu = egyeb->addMenu(QStringLiteral("Rejtett állapot visszavonása"));
    connect(RejtettVisszavonasMenu->addAction(kijelolt), &QAction::triggered, this, &Nyilvantartas::RejtettVisszavonas);
    connect(RejtettVisszavonasMenu->addAction(osszes), &QAction::triggered, this, &Nyilvantartas::TomegesVisszavonas);
    GridMenu->addSeparator();
    ToroltVisszaAct = GridMenu->addAction(QStringLiteral("Rejtett állapot visszavonása"));
    connect(ToroltVisszaAct, &QAction::triggered, this, &Nyilvantartas::RejtettVisszavonas);
    // Both menus share one handler that sets the items of both, and the items it touches are
    // created above, before the connections are made.
    for (QMenu *menu : {egyeb, GridMenu})
        connect(menu, &QMenu::aboutToShow, this, &Nyilvantartas::RejtettMenuAllapot);
}

// Looks at the current row alone. The submenu therefore disappears with its whole-list item too
// when the current row is not hidden, even if other listed rows are.
void Nyilvantartas::RejtettMenuAllapot()
{
    const bool rejtett = !Lista->ures() && Lista->aktualisRekord().value(QStringLiteral("TOROLT")).toString() == QLatin1String("T");
    ToroltVisszaAct->setVisible(rejtett);
    // A submenu's entry in its parent menu is shown or hidden through its menuAction.
    RejtettVisszavonasMenu->menuAction()->setVisible(rejtett);
}

QAction *Nyilvantartas::KesobbiParancs(const QString &text)
{
    auto *action = new QAction(text, this);
    action->setEnabled(false);
    return action;
}

void Nyilvantartas::KesobbiParancsok(QWidget *menu, const QStringList &items)
{
    for (const QString &item : items)
        menu->addAction(KesobbiParancs(item));
}

void Nyilvantartas::ToroltActExecute()
{
    if (Lista->ures() || !JogosultsagEllenorzes(m_torles.jog))
        return;
    // Id and name are read before the question is asked, so the delete works on the row the user
    // was asked about.
    const int id = Lista->aktualisId();
    const QString nev = Lista->aktualisRekord().value(m_torles.nevMezo).toString();
    if (Kerdes(m_torles.kerdes, QStringLiteral("Törlés (%1)").arg(nev)) != QMessageBox::Yes)
        return;
    const QSqlDatabase conn = DataModule1->MainConnection();
    // hivatkozott decides the branch: a row that documents refer to is only marked with "T" and
    // the user is told, any other row is really deleted.
    if (m_torles.hivatkozott(conn, id)) {
        db::exec(conn, QStringLiteral("update %1 set torolt='T' where id=?").arg(m_torles.tabla), {id});
        Figyelmeztetes(m_torles.rejtve, QStringLiteral("Figyelmeztetés"));
    } else {
        m_torles.torles(conn, id);
    }
    // A hidden row is found again by its id if the filter still lists it. A deleted one no longer
    // exists, so Frissites falls back to the first row.
    PozicioID = id;
    Frissites();
}

// The test is on the user id 1 itself and not on a right, so granting rights to another user does
// not open the mass operations.
bool Nyilvantartas::AdminMuvelet() const
{
    if (Futas.AktFelhasznaloID == 1)
        return true;
    Figyelmeztetes(QStringLiteral("Ez a művelet csak Rendszergazda jogosultsággal érhető el!\n"
                                  "A funkció eléréséhez jelentkezzen be a programba Rendszergazda fiókkal!"),
                   QStringLiteral("Figyelmeztetés"));
    return false;
}

void Nyilvantartas::TomegesTorles()
{
    if (!AdminMuvelet())
        return;
    const QString cim = QStringLiteral("Tömeges törlés");
    const QStringList kerdesek{m_torles.tomegesKerdes.arg(Lista->modell()->rowCount()),
                               QStringLiteral("FONTOS! Ezt a műveletet akkor javasolt elvégezni, ha senki más nincs belépve a programba!\n"
                                              "Biztos benne, hogy jelenleg csak és kizárólag Ön használja a rendszert?"),
                               m_torles.tomegesMuvelet};
    // Anything but Yes to any of the questions ends the operation before the window is disabled or
    // the database touched. The first names the row count, so 250 listed rows put 250 in place of
    // %1.
    for (const QString &kerdes : kerdesek)
        if (Kerdes(kerdes, cim) != QMessageBox::Yes)
            return;

    // The window takes no input while the rows are being deleted. The guard in the block below
    // undoes this, closes the progress window and restores the cursor before the result is
    // announced.
    setEnabled(false);
    TFolyamatbanForm &folyamat = Folyamatban();
    folyamat.Mutat(m_torles.folyamat);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool sikeres = false;
    {
        const auto vege = qScopeGuard([&] {
            setEnabled(true);
            folyamat.close();
            QApplication::restoreOverrideCursor();
        });
        // The hiding runs only when tomegesTorles returned true; after a failed delete, rows
        // nothing refers to could still be there and would be hidden as well. The update picks its
        // ids from the temporary list, so rows outside the listing stay untouched, and ids already
        // deleted match nothing.
        const QSqlDatabase conn = DataModule1->MainConnection();
        // The listed rows left after the delete are the ones referred to.
        sikeres = m_torles.tomegesTorles(conn)
               && db::tryExec(conn, QStringLiteral("update %1 set torolt='T' where id in (select id from %2)").arg(m_torles.tabla, m_torles.listaTabla));
    }
    if (sikeres) {
        Informacio(QStringLiteral("A tömeges törlés művelet sikeresen befejeződött!"), QStringLiteral("Információ"));
        // Has to come before Frissites below, so that the new listing is built with the changed
        // filter and shows the rows just hidden.
        m_torles.rejtettekMutatasa();
    } else {
        Figyelmeztetes(QStringLiteral("A tömeges törlés művelet nem sikerült!\nPróbálja meg ismét a folyamatot, illetve a Szűrés funkció "
                                      "használatával szükség esetén több lépcsőben végezze el a tömeges törlést!"),
                       QStringLiteral("Figyelmeztetés"));
    }
    // The list is built again after a failure too, from its first row.
    PozicioID = 0;
    Frissites();
}

void Nyilvantartas::RejtettVisszavonas()
{
    if (Lista->ures() || !JogosultsagEllenorzes(m_torles.jog))
        return;
    const int id = Lista->aktualisId();
    // Null is the state of an active row here: SorSzin and RejtettMenuAllapot look only for "T".
    db::exec(DataModule1->MainConnection(), QStringLiteral("update %1 set torolt=null where id=?").arg(m_torles.tabla), {id});
    PozicioID = id;
    Frissites();
}

void Nyilvantartas::TomegesVisszavonas()
{
    if (Lista->ures() || !AdminMuvelet())
        return;
    if (Kerdes(m_torles.visszaallitasKerdes, QStringLiteral("Tömeges visszaaktíválás")) != QMessageBox::Yes)
        return;
    // The condition goes through the temporary list, so the rows reached are those of the last
    // listing, not the whole table.
    if (db::tryExec(DataModule1->MainConnection(),
                    QStringLiteral("update %1 set torolt=null where id in (select id from %2)").arg(m_torles.tabla, m_torles.listaTabla)))
        Informacio(QStringLiteral("A tömeges visszaállítás művelet sikeresen befejeződött!"), QStringLiteral("Információ"));
    else
        Figyelmeztetes(QStringLiteral("A tömeges visszaállítás művelet nem sikerült!"), QStringLiteral("Figyelmeztetés"));
    PozicioID = 0;
    Frissites();
}

// --- The record editor -----------------------------------------------------------------------------

bool Nyilvantartas::RacsTiltva(bool valasztas, const std::function<bool()> &lepes)
{
    // Qt would hand the focus of the disabled grid on to the search box, whose entry step sorts the
    // list by the grid's column: the window holds the focus meanwhile.
    const bool racsFokusz = focusWidget() == wwDBGrid1;
    // Done before the grid is disabled, since disabling it is what makes Qt move the focus on.
    if (racsFokusz)
        setFocus(Qt::OtherFocusReason);
    wwDBGrid1->setEnabled(false);
    bool ok = false;
    // The guard reads ok by reference, so it sees the result of the step. The grid is enabled
    // first because a disabled widget cannot take the focus. Picking with the focus elsewhere, an
    // accepted step moves it to the grid and a cancelled one leaves it.
    const auto vege = qScopeGuard([&] {
        wwDBGrid1->setEnabled(true);
        if (racsFokusz || (ok && valasztas))
            wwDBGrid1->setFocus();
    });
    ok = lepes();
    return ok;
}

// KivalasztasID 0 already means picking, without a row to stand on; only a negative value means
// browsing. The window must have made KivalasztBtn, ModositBtn and ModositKeyLabel before this
// runs. Both states are set in full, so a window shown again in the other mode keeps nothing of
// the former one.
void Nyilvantartas::ValasztoModBeallitas()
{
    const bool valasztas = KivalasztasID >= 0;
    KivalasztBtn->setVisible(valasztas);
    KivalasztBtn->setDefault(valasztas);
    Lista->EnterValaszt = valasztas;
    // When browsing, the button has no shortcut although its label says Enter: the key arrives
    // through GridEnter, which calls ModositActExecute.
    ModositBtn->setShortcut(valasztas ? QKeySequence(Qt::ALT | Qt::Key_D) : QKeySequence());
    ModositKeyLabel->setText(valasztas ? QStringLiteral("[ Alt+D ]") : QStringLiteral("[ Enter ]"));
}

// Uses the same limit as ValasztoModBeallitas, so the key does what the label shows. Picking only
// closes the window with Accepted; the opener then reads the chosen row.
void Nyilvantartas::GridEnter()
{
    if (KivalasztasID >= 0)
        accept();
    else
        ModositActExecute();
}
