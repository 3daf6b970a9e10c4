#include "core/lists/torzsnyilv.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/menunyitas.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSqlRecord>
#include <QTableView>
#include <QWindow>
#include <memory>
#include <utility>

TorzsNyilvantartas::TorzsNyilvantartas(const TorzsNyilvLeiras &leiras, QWidget *parent)
    : Nyilvantartas(leiras.cim, leiras.gridNev, 1024, 600, parent, leiras.tetelNev)
    , m_leiras(leiras)
{
    setObjectName(leiras.objektumNev);
    setWindowTitle(leiras.cim);
    KeresoMezo->setMaxLength(50);
    QFont bold = KeresoMezo->font();
    bold.setBold(true);
    KeresoMezo->setFont(bold);
    connect(Lista, &KeresoLista::kivalasztas, this, &TorzsNyilvantartas::GridEnter);
    Lista->KilepeskorUrites = true;
}

TorzsNyilvantartas::~TorzsNyilvantartas()
{
    TempTablaElengedes(m_leiras.listaTabla);
}

void TorzsNyilvantartas::GombokLetrehozasa(const NyilvantartasTorles &torles)
{
    UjBtn = Gomb(m_leiras.ujFelirat, QStringLiteral("Uj"), QKeySequence(Qt::Key_Insert), QStringLiteral("[ Ins ]"), [this] { UjActionExecute(); });
    if (!m_leiras.ujTipp.isEmpty())
        UjBtn->setToolTip(m_leiras.ujTipp);
    // Its key and key label follow the mode (FormShow).
    ModositBtn = Gomb(QStringLiteral("Módosítás"), QStringLiteral("Modosit"), QKeySequence(), QString(), [this] { ModositActExecute(); },
                      &ModositKeyLabel);
    MasolasBtn = Gomb(QStringLiteral("Másolás"), QStringLiteral("Masol"), QKeySequence(Qt::CTRL | Qt::Key_Insert), QStringLiteral("[ Ctrl+Ins ]"),
                      [this] { MasolasActExecute(); });
    TorlesGombLetrehozas(torles);
    if (m_leiras.szuresGomb)
        SzuresBtn = Gomb(QStringLiteral("Szűrés"), QStringLiteral("Szures"), QKeySequence(Qt::Key_F4), QStringLiteral("[ F4 ]"),
                         [this] { SzuresActExecute(); });
    NyomtatasBtn = Gomb(QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtat"), QKeySequence(Qt::Key_F9), QStringLiteral("[ F9 ]"),
                        [this] { NyomtatasActExecute(); });
    ExcelMenuLetrehozas(m_leiras.excelEgyszeru, m_leiras.excelBovitett, [this](bool bovitett) {
        ExportMegjegyzessel = bovitett;
        BovitettExport(bovitett);
    });
    ExcelLeiras.rejtettMezo = [this](const QString &mezo) {
        return mezo == QLatin1String("TOROLT")
            || (ExportMegjegyzessel && (mezo == QLatin1String("MEGJEGYZES") || mezo == QLatin1String("MEGJEGYZESSZLA")))
            || RejtettExportMezo(mezo);
    };
    ExcelLeiras.kitoltes = [this](const QSqlRecord &rekord, const QString &) { return SorSzin(rekord); };
    EgyebBtn = Gomb(QStringLiteral("Egyéb"), QStringLiteral("Egyeb"), QKeySequence(Qt::Key_F12), QStringLiteral("[ F12 ]"),
                    [this] { MenuNyitas(EgyebMenu); });
    FrissitBtn = Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(Qt::Key_F5), QStringLiteral("[ F5 ]"),
                      [this] { FrissitActExecute(); });
    KivalasztBtn = Gomb(QStringLiteral("Kiválasztás"), QStringLiteral("Rendben"), QKeySequence(), QStringLiteral("[ Enter ]"), [this] { accept(); });
    // In browse mode "Frissítés" stands where "Kiválasztás" does when picking.
    Jobbra(FrissitBtn);
    Jobbra(KivalasztBtn);
    if (!m_leiras.szuresGomb)
        connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this, &TorzsNyilvantartas::SzuresActExecute);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [sugo = m_leiras.sugo] { HelpTemakor(sugo); });
}

void TorzsNyilvantartas::MenukLetrehozasa(const std::function<void(QMenu *)> &egyeb, const std::function<void(QMenu *)> &tovabbi,
                                          const std::function<void(QMenu *)> &racs)
{
    EgyebMenu = new QMenu(this);
    EgyebMenu->addSection(QStringLiteral("Egyéb funkciók:"));
    egyeb(EgyebMenu);
    EgyebMenu->addSeparator();
    QMenu *import = EgyebMenu->addMenu(QStringLiteral("Adatok beemelése Excel-ből"));
    connect(import->addAction(m_leiras.importUj), &QAction::triggered, this, [this] { ExcelImport(QLatin1Char('U')); });
    connect(import->addAction(m_leiras.importMeglevo), &QAction::triggered, this, [this] { ExcelImport(QLatin1Char('M')); });
    if (tovabbi)
        tovabbi(EgyebMenu);

    RacsMenuKezdes(m_leiras.racsCim, [this] { ModositActExecute(); }, [this] { MasolasActExecute(); });
    racs(GridMenu);
    RejtettVisszavonasMenuk(EgyebMenu, m_leiras.rejtettKijelolt, m_leiras.rejtettOsszes);
}

// --- Opening ---------------------------------------------------------------------------------------

void TorzsNyilvantartas::FormShow()
{
    Fejlec->SzinekBeallitasa(this, m_leiras.szinSema);
    TablazatBetumeret(wwDBGrid1);
    ValasztoModBeallitas();
    VillamszuresBe = BeallitasOlvas(Beall::Villamszures) == QLatin1String("1");
    Lista->RendezesiMezo = m_leiras.nevMezo;
    Lista->RendezesiIrany = QStringLiteral("ASC");
    PozicioID = 0;
    ExportMegjegyzessel = false;
    MegjelenitesElott();
    GenerateQuery();

    if (KivalasztasID > 0)
        Lista->pozicionalas(KivalasztasID);
    else if (KivalasztasID == 0 && !KeresendoNev.trimmed().isEmpty())
        Lista->pozicionalasSzovegre(m_leiras.nevMezo, KeresendoNev);
    wwDBGrid1->setFocus();
    Lista->oszlopFokusz(Lista->mezoOszlop(KezdoOszlop()));
    if (KivalasztasID >= 0 && !KezdoKeresoSzoveg.trimmed().isEmpty())
        Lista->keresesInditas(KezdoKeresoSzoveg);
    // Only a picker takes the keys typed into other windows (eventFilter): a register browsed
    // leaves the application's events alone.
    if (KivalasztasID >= 0) {
        qApp->installEventFilter(this);
        GepeltBillentyukAtvetele();
    } else {
        qApp->removeEventFilter(this);
    }
}

// A picker opens on the first key typed into a field of another window; the keys typed on after it
// (a scanner sends a whole code and Enter at once) wait in the event queue while the list is built
// and are then delivered to that field, while the picker opens or once it blocks that window. The
// picker takes them into its own focus: the search box that holds the first key, or the grid,
// which starts a search.
bool TorzsNyilvantartas::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || KivalasztasID < 0 || !watched->isWidgetType()
        || !(m_nyilik || (QApplication::activeModalWidget() == this && !QApplication::activePopupWidget())))
        return Nyilvantartas::eventFilter(watched, event);
    auto *cimzett = static_cast<QWidget *>(watched);
    if (cimzett->window() == this || isAncestorOf(cimzett))
        return Nyilvantartas::eventFilter(watched, event);
    const auto *k = static_cast<QKeyEvent *>(event);
    auto atvett = std::make_unique<QKeyEvent>(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
    // While opening, a key that does not type (Enter chooses, Esc closes) and every key after it
    // wait until this window stands modal, in order.
    m_halasztott = m_halasztott || (m_nyilik && (k->text().isEmpty() || !k->text().at(0).isPrint()));
    if (m_nyilik && m_halasztott)
        QCoreApplication::postEvent(cimzett, atvett.release());
    else
        QCoreApplication::sendEvent(focusWidget() ? focusWidget() : this, atvett.get());
    return true;
}

// A window system (X) queues the keys typed while the list was built as events of the window they
// were typed into, and Qt drops them, before any filter, once this window shows and blocks that
// one. FormShow runs as this window shows, before it blocks: the keys are delivered now and kept
// for this window.
void TorzsNyilvantartas::GepeltBillentyukAtvetele()
{
    m_nyilik = true;
    m_halasztott = false;
    QGuiApplication::sync();
    m_nyilik = false;
}

void TorzsNyilvantartas::setVisible(bool visible)
{
    Nyilvantartas::setVisible(visible);
    if (visible && KivalasztasID >= 0 && isModal())
        AktivalasVarasa();
}

// Shown, this window blocks the one the keys were typed into, but the window system still sends
// the keys typed on to that one until the window manager gives this window the focus, and Qt
// drops them. Until then (or a bound, for a screen without a window manager) only the window
// system's events other than input and the posted ones run, no timers: the keys stay in the window
// system's queue and reach this window once it holds the focus.
void TorzsNyilvantartas::AktivalasVarasa()
{
    const QDeadlineTimer hatar(300);
    m_aktivalasraVar = true;
    m_nyilik = true;
    while (!(windowHandle() && QGuiApplication::focusWindow() == windowHandle()) && !hatar.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    m_nyilik = false;
    m_aktivalasraVar = false;
    if (m_varoValasz >= 0)
        QMetaObject::invokeMethod(this, [this, r = std::exchange(m_varoValasz, -1)] { done(r); }, Qt::QueuedConnection);
}

void TorzsNyilvantartas::done(int r)
{
    if (!m_aktivalasraVar)
        Nyilvantartas::done(r);
    else if (m_varoValasz < 0)
        m_varoValasz = r;
}

QString TorzsNyilvantartas::KezdoOszlop() const
{
    return m_leiras.nevMezo;
}

// --- The list --------------------------------------------------------------------------------------

void TorzsNyilvantartas::GenerateQuery()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto kurzor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    SzuresLeirasKezdes();
    const QSqlDatabase conn = DataModule1->MainConnection();
    SzuresLeiras = ListaLetrehozas(conn);
    // The grid sorts the rows itself (by Lista->RendezesiMezo), so the server does not order them.
    Lista->lekerdezes(conn, QStringLiteral("select * from %1 where id>0 ").arg(TempTablaNev(m_leiras.listaTabla)));
    SzuresLeirasLezaras();
}

void TorzsNyilvantartas::SzuresActExecute()
{
    SzuresMegnyitas(Szuro());
}

// --- Commands --------------------------------------------------------------------------------------

void TorzsNyilvantartas::UjActionExecute()
{
    if (JogosultsagEllenorzes(m_leiras.ujJog))
        Ujtetel(0);
}

void TorzsNyilvantartas::MasolasActExecute()
{
    if (!Lista->ures() && JogosultsagEllenorzes(m_leiras.ujJog) && JogosultsagEllenorzes(m_leiras.megtekintJog))
        Ujtetel(Lista->aktualisId());
}

void TorzsNyilvantartas::Ujtetel(int masolandoId)
{
    Szerkesztes(0, masolandoId);
}
