#include "core/lists/keresolista.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/szammegjelenito.h"
#include "core/widgets/listarendezo.h"
#include "platform/db/columnmodel.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

const QString KeresoLista::AlapKeresesInfo = QStringLiteral("(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)");

namespace {

// Typing one of these into the grid starts a search.
bool KeresoKarakter(const QString &text)
{
    if (text.size() != 1)
        return false;
    const QChar ch = text.at(0).toUpper();
    const ushort code = ch.unicode();
    return (code >= 0x21 && code <= 0x60) || (code >= 0x7B && code <= 0x7D) || QStringLiteral("ÁÉÍÓŐÖÚŰÜ").contains(ch);
}

// Another window or a popup took the focus: the user has not left the control.
bool AblakValtas(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

KeresoLista::KeresoLista(QTableView *grid, QLineEdit *keresoMezo, QLabel *keresesInfoLabel, const QString &gridNev, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_keresoMezo(keresoMezo)
    , m_keresesInfoLabel(keresesInfoLabel)
    , m_gridNev(gridNev)
    , m_modell(new db::ColumnModel(this))
    , m_proxy(new ListaRendezo(this))
{
    m_proxy->setSourceModel(m_modell);
    m_grid->setModel(m_proxy);
    // A column the table gives no format of its own shows a document's date as a date.
    m_grid->setItemDelegate(new IgazitoMegjelenito(Qt::AlignLeft, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    QHeaderView *fejlec = m_grid->horizontalHeader();
    setFejlecRendezes(true);
    fejlec->setSectionsMovable(true);
    fejlec->setHighlightSections(false);
    connect(fejlec, &QHeaderView::sectionClicked, this, &KeresoLista::fejlecKattintas);
    // The name is asked for when the user's move or resize of a column is saved.
    GridParameterKovetes(m_grid, [this] {
        m_mentettElrendezes = true;
        return m_gridNev;
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &KeresoLista::kivalasztas);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &KeresoLista::aktualisSorValtozas);
    m_grid->installEventFilter(this);

    m_keresoMezo->installEventFilter(this);
    m_keresesInfoLabel->setText(AlapKeresesInfo);
    m_keresesIdozito.setSingleShot(true);
    m_keresesIdozito.setInterval(300);
    connect(&m_keresesIdozito, &QTimer::timeout, this, &KeresoLista::kereses);
    connect(m_keresoMezo, &QLineEdit::textEdited, &m_keresesIdozito, qOverload<>(&QTimer::start));
}

void KeresoLista::setOszlopok(const QList<Oszlop> &oszlopok)
{
    if (oszlopok == m_oszlopok)
        return;
    delegatokLevetele();
    m_oszlopok = oszlopok;
    for (const Oszlop &oszlop : m_oszlopok)
        m_delegatok.append(Megjelenito(oszlop));
}

// A number column shows its decimals and suffix right-aligned, a code centred; other text as it comes.
QStyledItemDelegate *KeresoLista::Megjelenito(const Oszlop &oszlop) const
{
    if (oszlop.tizedes >= 0)
        return new SzamMegjelenito(oszlop.tizedes, oszlop.utotag, m_grid);
    if (oszlop.kozepre)
        return new IgazitoMegjelenito(Qt::AlignHCenter, m_grid);
    return nullptr;
}

// The grid keeps no delegate of a former column table.
void KeresoLista::delegatokLevetele()
{
    const int count = m_grid->model() ? m_grid->model()->columnCount() : 0;
    for (int column = 0; column < count; ++column) {
        QAbstractItemDelegate *delegate = m_grid->itemDelegateForColumn(column);
        if (delegate && m_delegatok.contains(delegate))
            m_grid->setItemDelegateForColumn(column, nullptr);
    }
    qDeleteAll(m_delegatok);
    m_delegatok.clear();
}

void KeresoLista::setFejlecRendezes(bool be)
{
    QHeaderView *fejlec = m_grid->horizontalHeader();
    fejlec->setSectionsClickable(be);
    fejlec->setSortIndicatorShown(be);
}

int KeresoLista::mezoOszlop(const QString &mezo) const
{
    return GridOszlop(m_grid, mezo);
}

QString KeresoLista::oszlopFelirat(const QString &mezo) const
{
    const int column = mezoOszlop(mezo);
    return column < 0 ? mezo : m_proxy->headerData(column, Qt::Horizontal).toString();
}

namespace {

// A statement of few rows runs without parallel workers and without JIT compilation: on a busy
// server starting the workers, and compiling the statement (50-100 ms), costs several times the
// statement itself, and the planner, misjudging how many header rows the lines join, reaches for
// them all the same.
const QList<std::pair<QString, QString>> KisListaBeallitasok{{QStringLiteral("max_parallel_workers_per_gather"), QStringLiteral("0")},
                                                             {QStringLiteral("jit"), QStringLiteral("off")}};

} // namespace

void KeresoLista::lekerdezes(const QSqlDatabase &conn, const QString &sql, const QVariantList &values, bool kicsi)
{
    const int oszlop = fokuszaltOszlop();
    // Fetched without the proxy and the grid, which would otherwise follow every block of rows.
    m_proxy->setSourceModel(nullptr);
    try {
        const auto betoltes = [&] { m_modell->load(conn, sql, values, kicsi); };
        if (kicsi)
            BeallitasokMellett(conn, KisListaBeallitasok, betoltes);
        else
            betoltes();
    } catch (...) {
        m_proxy->setSourceModel(m_modell);
        throw;
    }
    m_proxy->setSourceModel(m_modell);
    m_proxy->setIdOszlop(m_modell->record().indexOf(m_idMezo.toLower()));
    QList<int> kulcsOszlopok;
    for (const QString &mezo : std::as_const(m_kulcsMezok))
        kulcsOszlopok << m_modell->record().indexOf(mezo.toLower());
    m_proxy->setKulcsOszlopok(kulcsOszlopok);
    oszlopTablaAlkalmazas(sql);
    const QString mentett = GridParameterBetoltes(m_grid, m_gridNev);
    m_mentettElrendezes = !mentett.isEmpty();
    mentetlenOszlopokHelye(mentett);
    rendezes(m_elorendezett);
    // A reopened list stands on its first row, in the column the cursor stood in.
    elsoSor();
    oszlopFokusz(oszlop);
    aktualisSorValtozas();
    emit listaBetoltve();
}

void KeresoLista::oszlopTablaAlkalmazas(const QString &sql)
{
    const QSqlRecord rekord = m_modell->record();
    for (const Oszlop &oszlop : std::as_const(m_oszlopok))
        if (rekord.indexOf(oszlop.mezo) < 0)
            throw db::SqlError(sql, QSqlError(QStringLiteral("A lista %1 mezője hiányzik a lekérdezésből.").arg(oszlop.mezo), QString(),
                                              QSqlError::StatementError));
    // The designed layout must not be saved as if the user had made it.
    QHeaderView *fejlec = m_grid->horizontalHeader();
    const QSignalBlocker blocker(fejlec);
    for (int column = 0; column < m_modell->columnCount(); ++column) {
        m_grid->setColumnHidden(column, true);
        if (m_delegatok.contains(m_grid->itemDelegateForColumn(column)))
            m_grid->setItemDelegateForColumn(column, nullptr);
    }
    for (qsizetype i = 0; i < m_oszlopok.size(); ++i) {
        const Oszlop &oszlop = m_oszlopok.at(i);
        const int column = rekord.indexOf(oszlop.mezo);
        m_modell->setHeaderData(column, Qt::Horizontal, oszlop.felirat);
        if (m_delegatok.at(i))
            m_grid->setItemDelegateForColumn(column, m_delegatok.at(i));
        if (!oszlop.latszik)
            continue;
        m_grid->setColumnHidden(column, false);
        fejlec->moveSection(fejlec->visualIndex(column), int(i));
        GridOszlopTervezettSzelesseg(m_grid, column, oszlop.szelesseg);
    }
}

void KeresoLista::mentetlenOszlopokHelye(const QString &mentettElrendezes)
{
    QStringList mentett;
    for (const QString &bejegyzes : mentettElrendezes.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        mentett << KarakterElottiResz(bejegyzes, QLatin1Char('&'));
    QHeaderView *fejlec = m_grid->horizontalHeader();
    const GridElrendezesAlatt elrendezes;
    for (const Oszlop &oszlop : std::as_const(m_oszlopok)) {
        if (oszlop.elozoMezo.isEmpty() || !oszlop.latszik || mentett.contains(oszlop.mezo, Qt::CaseInsensitive))
            continue;
        const int column = mezoOszlop(oszlop.mezo);
        const int elozo = mezoOszlop(oszlop.elozoMezo);
        if (column < 0 || elozo < 0)
            continue;
        const int honnan = fejlec->visualIndex(column);
        const int elozoHelye = fejlec->visualIndex(elozo);
        fejlec->moveSection(honnan, honnan > elozoHelye ? elozoHelye + 1 : elozoHelye);
    }
}

QString KeresoLista::rendezoMezo(int column) const
{
    const QString mezo = GridMezoNev(m_grid, column);
    return rendezheto(mezo) ? mezo : QString();
}

bool KeresoLista::rendezheto(const QString &mezo) const
{
    for (const Oszlop &oszlop : m_oszlopok)
        if (!oszlop.rendezheto && oszlop.mezo.compare(mezo, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

void KeresoLista::rendezes(bool forrasSorrend)
{
    const int column = mezoOszlop(RendezesiMezo);
    if (column < 0)
        return;
    const int id = aktualisId();
    const int focus = fokuszaltOszlop();
    const Qt::SortOrder order = RendezesiIrany == QLatin1String("DESC") ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Sorting a year's lines again on the client costs a second for the values it converts.
    m_proxy->sort(forrasSorrend ? -1 : column, order);
    m_grid->horizontalHeader()->setSortIndicator(column, order);
    // The cursor follows its row through the sort; a row sharing its id with others stays itself.
    if (id != 0) {
        if (aktualisId() == id)
            m_grid->scrollTo(m_grid->currentIndex());
        else
            pozicionalas(id);
        oszlopFokusz(focus);
    }
    emit rendezesValtozas();
}

void KeresoLista::rendez(const QString &mezo, const QString &irany)
{
    if (rendezoMezo(mezoOszlop(mezo)).isEmpty())
        return;   // only the grid's own fields sort, calculated ones never
    RendezesiMezo = mezo;
    RendezesiIrany = irany;
    rendezes();
}

void KeresoLista::fejlecKattintas(int column)
{
    const QString mezo = rendezoMezo(column);
    if (mezo.isEmpty())
        return;   // a calculated column
    if (mezo.compare(RendezesiMezo, Qt::CaseInsensitive) == 0) {
        RendezesiIrany = RendezesiIrany == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    } else {
        RendezesiMezo = mezo;
        RendezesiIrany = QStringLiteral("ASC");
    }
    rendezes();
}

bool KeresoLista::pozicionalas(int id)
{
    const int row = m_proxy->sorAzonositoSzerint(id);
    if (row < 0)
        return false;
    const int column = qMax(0, fokuszaltOszlop());
    m_grid->setCurrentIndex(m_proxy->index(row, column));
    m_grid->scrollTo(m_grid->currentIndex());
    return true;
}

void KeresoLista::elsoSor()
{
    if (!ures())
        m_grid->setCurrentIndex(m_proxy->index(0, qMax(0, fokuszaltOszlop())));
}

void KeresoLista::lepes(int irany)
{
    if (ures())
        return;
    const int sor = qBound(0, m_grid->currentIndex().row() + irany, m_proxy->rowCount() - 1);
    m_grid->setCurrentIndex(m_proxy->index(sor, qMax(0, fokuszaltOszlop())));
}

int KeresoLista::fokuszaltOszlop() const
{
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid() && !m_grid->isColumnHidden(current.column()))
        return current.column();
    // The first visible column.
    const QHeaderView *fejlec = m_grid->horizontalHeader();
    for (int visual = 0; visual < fejlec->count(); ++visual)
        if (!fejlec->isSectionHidden(fejlec->logicalIndex(visual)))
            return fejlec->logicalIndex(visual);
    return -1;
}

void KeresoLista::oszlopFokusz(int column)
{
    const QModelIndex current = m_grid->currentIndex();
    const QModelIndex index = m_proxy->index(current.row(), column);
    if (current.isValid() && index.isValid() && !m_grid->isColumnHidden(column))
        m_grid->setCurrentIndex(index);
}

bool KeresoLista::ures() const
{
    return m_proxy->rowCount() == 0;
}

int KeresoLista::aktualisId() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? m_proxy->sorId(current.row()) : 0;
}

QString KeresoLista::keresoSzoveg() const
{
    return m_keresoMezo->text();
}

QSqlRecord KeresoLista::aktualisRekord() const
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return QSqlRecord();
    return m_modell->record(m_proxy->mapToSource(current).row());
}

void KeresoLista::aktualisSorValtozas()
{
    AktualisSorID = aktualisId();
    QVariantList kulcs;
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid())
        for (const QString &mezo : std::as_const(m_kulcsMezok))
            kulcs << aktualisRekord().value(mezo);
    m_proxy->setAktualisSor(AktualisSorID, Futas.AktualisSorSzin, kulcs);
}

// --- Keys and the search box ---------------------------------------------------------------------

bool KeresoLista::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress)
        return gridBillentyu(static_cast<QKeyEvent *>(event));
    // The box lost the focus to another window (a dialog opened from the list) and the focus came
    // back to the grid while the window was inactive, without a focus-out of the box.
    if (watched == m_grid && event->type() == QEvent::FocusIn && m_keresoMezoben && m_keresoMezo->isVisible())
        keresoMezoKilepes();
    if (watched == m_keresoMezo) {
        switch (event->type()) {
        // A closed window (being destroyed, its grid perhaps gone already) neither enters nor
        // leaves the box.
        case QEvent::FocusIn:
            // A window being shown gives the box it focused a Tab's focus, which selects its text: the
            // opener's first key would then be typed over.
            if (m_kezdoSzoveg && static_cast<QFocusEvent *>(event)->reason() == Qt::TabFocusReason) {
                m_kezdoSzoveg = false;
                QFocusEvent helyette(QEvent::FocusIn, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(m_keresoMezo, &helyette);
                return true;
            }
            if (!m_keresoMezoben && m_keresoMezo->isVisible())
                keresoMezoBelepes();
            break;
        case QEvent::FocusOut:
            if (!m_keresoMezoben || AblakValtas(event))
                break;
            if (m_keresoMezo->isVisible())
                keresoMezoKilepes();
            else
                m_keresoMezoben = false;
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                keresoEnter();
                return true;
            }
            if (key == Qt::Key_Escape) {
                m_grid->setFocus(Qt::OtherFocusReason);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool KeresoLista::gridBillentyu(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit kivalasztas();
        return true;
    case Qt::Key_Home:
        elsoSor();
        return true;
    case Qt::Key_End:
        if (!ures())
            m_grid->setCurrentIndex(m_proxy->index(m_proxy->rowCount() - 1, qMax(0, fokuszaltOszlop())));
        return true;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || !KeresoKarakter(event->text()))
        return false;
    m_keresoMezo->setFocus(Qt::OtherFocusReason);
    if (m_keresoMezo->isReadOnly())
        return true;
    m_keresoMezo->setText(event->text());
    m_keresoMezo->end(false);
    m_keresesIdozito.start();
    return true;
}

void KeresoLista::keresoMezoBelepes()
{
    m_keresoMezoben = true;
    const int column = fokuszaltOszlop();
    const QString mezo = rendezoMezo(column);
    if (mezo.isEmpty()) {
        m_keresoMezo->setReadOnly(true);
        m_keresoMezo->clear();
        m_keresesInfoLabel->setText(QStringLiteral("(FIGYELEM! A(z) %1 oszlopban a keresés funkció nem használható!)")
                                        .arg(m_proxy->headerData(column, Qt::Horizontal).toString()));
        return;
    }
    m_keresoMezo->setReadOnly(false);
    if (mezo.compare(RendezesiMezo, Qt::CaseInsensitive) != 0) {
        RendezesiMezo = mezo;
        RendezesiIrany = QStringLiteral("ASC");
        rendezes();
    }
    m_keresesInfoLabel->setText(QStringLiteral("(Keresés %1 szerint.)").arg(oszlopFelirat(RendezesiMezo)));
}

void KeresoLista::keresoMezoKilepes()
{
    m_keresoMezoben = false;
    m_kezdoSzoveg = false;
    // The typed text is searched for before the box empties: the pending search runs (under the
    // quick filter it filters the list), or else the text is searched once more.
    const bool fuggo = m_keresesIdozito.isActive();
    m_keresesIdozito.stop();
    if (fuggo || (!m_keresoMezo->text().isEmpty() && !villamszuresAlatt()))
        kereses();
    if (KilepeskorUrites)
        m_keresoMezo->clear();
    m_keresesInfoLabel->setText(AlapKeresesInfo);
}

void KeresoLista::keresesInditas(const QString &text)
{
    m_keresoMezo->setFocus(Qt::OtherFocusReason);
    if (!m_keresoMezoben)
        keresoMezoBelepes();   // an inactive window gets no focus event yet
    if (m_keresoMezo->isReadOnly())
        return;
    m_keresoMezo->setText(text);
    m_keresoMezo->setCursorPosition(int(text.trimmed().size()));
    m_kezdoSzoveg = !m_keresoMezo->isActiveWindow();
    kereses();
}

void KeresoLista::keresoEnter()
{
    if (!EnterValaszt) {
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A scanner's Enter follows its last digit at once: the search still waiting for a pause in the
    // typing runs now. A text that finds nothing chooses nothing and stays to be corrected.
    m_keresesIdozito.stop();
    if (kereses())
        emit kivalasztas();
}

bool KeresoLista::villamszuresAlatt() const
{
    return VillamszuresAlkalmazhato && VillamszuresAlkalmazhato(RendezesiMezo);
}

// Incremental search: the first row, in the list's order, whose sort field begins with the text.
bool KeresoLista::kereses()
{
    const int column = mezoOszlop(RendezesiMezo);
    const QString text = m_keresoMezo->text();
    if (column >= 0 && villamszuresAlatt()) {
        emit villamszures(text);
        return !ures();
    }
    return text.isEmpty() || pozicionalasSzovegre(RendezesiMezo, text);
}

bool KeresoLista::pozicionalasSzovegre(const QString &mezo, const QString &text)
{
    const int column = mezoOszlop(mezo);
    if (column < 0)
        return false;
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        if (m_proxy->index(row, column).data().toString().startsWith(text, Qt::CaseInsensitive)) {
            m_grid->setCurrentIndex(m_proxy->index(row, column));
            m_grid->scrollTo(m_grid->currentIndex());
            return true;
        }
    }
    return false;
}
