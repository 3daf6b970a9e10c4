#include "core/common.h"

#include "core/futasiallapot.h"
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/ui/windowframe.h"
#include "platform/ui/windowplacement.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlQueryModel>
#include <QSqlField>
#include <QSqlRecord>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtMath>
#include <functional>
#include <utility>

// --- Window, grid and button layout --------------------------------------------------------------

QString BetuCsalad(const QString &windowsFamily)
{
    static QHash<QString, QString> chosen;
    auto found = chosen.constFind(windowsFamily);
    if (found == chosen.constEnd()) {
        QString family = report::installedFamily(windowsFamily);
        if (family.isEmpty())
            family = QFontInfo(QFont(windowsFamily)).family();
        found = chosen.insert(windowsFamily, family);
    }
    return *found;
}

namespace {

const QString AblakMeretSzakasz = QStringLiteral("AblakMeret");
const QString GridParameterSzakasz = QStringLiteral("GridParameter");

bool MeretBeolvasas(const QString &text, QSize *size)
{
    bool okWidth = false;
    bool okHeight = false;
    const int width = KarakterElottiResz(text, QLatin1Char('x')).trimmed().toInt(&okWidth);
    const int height = KarakterUtaniResz(text, QLatin1Char('x')).trimmed().toInt(&okHeight);
    if (!okWidth || !okHeight || !text.contains(QLatin1Char('x')))
        return false;
    *size = QSize(width, height);
    return true;
}

// A window's state comes from one rule, before it shows: maximised where it was closed maximised
// or where its design does not fit the free area with a frame; otherwise at its saved size. The
// two routines that learn these keep what they learnt on the window, whichever runs first.
constexpr char MentettTeljesVar[] = "ablakMentettTeljes";
constexpr char NemFerVar[] = "ablakTervNemFer";

void AllapotSzabaly(QWidget *form)
{
    const bool maximized = form->property(MentettTeljesVar).toBool() || form->property(NemFerVar).toBool();
    const Qt::WindowStates state = form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    form->setWindowState(maximized ? state | Qt::WindowMaximized : state);
    if (maximized)
        ui::sizeAsMaximised(form);
}

// The entries of AblakPoziciok ("name=left,top|") other than the window's own.
QStringList MasAblakokPozicioi(const QString &name)
{
    QStringList kept;
    for (const QString &entry : Futas.AblakPoziciok.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (KarakterElottiResz(entry, QLatin1Char('=')) != name)
            kept << entry;
    return kept;
}

int Fele(int value)
{
    return qRound(value / 2.0);
}

// A digit's width, not rounded: a code of many digits takes that many times its fraction too.
qreal KarakterSzelesseg(const QTableView *grid)
{
    return qMax(1.0, QFontMetricsF(grid->font()).horizontalAdvance(QLatin1Char('0')));
}

// The room a cell leaves beside its text: the style's margin at either side and the grid line.
int CellaMargo(const QTableView *grid)
{
    const int margo = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return 2 * margo + (grid->showGrid() ? 1 : 0);
}

// A column's width for so many characters.
int KarakterekSzelessege(const QTableView *grid, int characters)
{
    return qCeil(characters * KarakterSzelesseg(grid)) + CellaMargo(grid);
}

// How wide the column's section must be for its caption: the caption's widest line as the header
// lays it out, in the weight it writes it (bold over a selected row where it highlights the
// sections of the selection), the style's margins at either side and the sort indicator's room.
int FejlecSzelesseg(const QTableView *grid, int column)
{
    const QHeaderView *fejlec = grid->horizontalHeader();
    const QStyle *stilus = fejlec->style();
    int kell = 2 * stilus->pixelMetric(QStyle::PM_HeaderMargin, nullptr, fejlec);
    if (fejlec->isSortIndicatorShown())
        kell += stilus->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, fejlec) + stilus->pixelMetric(QStyle::PM_HeaderMargin, nullptr, fejlec);
    QFont betu = fejlec->font();
    if (fejlec->highlightSections())
        betu.setBold(true);
    return QFontMetrics(betu).size(0, grid->model()->headerData(column, Qt::Horizontal).toString()).width() + kell;
}

// How wide the widest of the values is as the column's delegate writes it in the grid's locale:
// the text's own width, not rounded down, which the cell would cut by a pixel.
int MegjelenitettSzelesseg(const QTableView *grid, int column, const QVariantList &ertekek)
{
    const auto *megjelenito = qobject_cast<const QStyledItemDelegate *>(grid->itemDelegateForColumn(column));
    if (!megjelenito)
        megjelenito = qobject_cast<const QStyledItemDelegate *>(grid->itemDelegate());
    const QFontMetricsF betu(grid->font());
    qreal szelesseg = 0;
    for (const QVariant &ertek : ertekek)
        szelesseg = qMax(szelesseg, betu.horizontalAdvance(megjelenito ? megjelenito->displayText(ertek, grid->locale()) : ertek.toString()));
    return qCeil(szelesseg);
}

// The dates a date column shows at their widest (the 28th of each month of a year of wide
// digits); none for a column of another type.
QVariantList LegszelesebbDatumok(QMetaType tipus)
{
    QVariantList datumok;
    if (tipus.id() != QMetaType::QDate && tipus.id() != QMetaType::QDateTime)
        return datumok;
    for (int ho = 1; ho <= 12; ++ho) {
        const QDate datum(2088, ho, 28);
        datumok << (tipus.id() == QMetaType::QDate ? QVariant(datum) : QVariant(QDateTime(datum, QTime(0, 0))));
    }
    return datumok;
}

const QSqlQueryModel *GridAdatModell(const QTableView *grid)
{
    const QAbstractItemModel *model = grid->model();
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    return qobject_cast<const QSqlQueryModel *>(model);
}

// Set while a stored layout or a window's own column set-up is applied, so that those moves are
// not saved as the user's.
bool g_gridParameterToltes = false;

// A column the program widened for what it must show in it: the width it had before, the user's,
// and the width the program gave it. Once the column has another width, it was sized since.
struct Szelesites {
    int elotte = 0;
    int szeles = 0;
};
// By header, by column.
QHash<const QHeaderView *, QHash<int, Szelesites>> g_szelesitesek;

// The column's width in the user's layout: the one it had before the program widened it, where
// nothing sized it since.
int FelhasznaloiSzelesseg(const QHeaderView *fejlec, int column)
{
    const Szelesites sz = g_szelesitesek.value(fejlec).value(column);
    return sz.szeles > 0 && sz.szeles == fejlec->sectionSize(column) ? sz.elotte : fejlec->sectionSize(column);
}

// So many pixels of a column, in characters of the grid's font.
int KarakterekSzama(const QTableView *grid, int width)
{
    return qRound(double(width - CellaMargo(grid)) / KarakterSzelesseg(grid));
}

} // namespace

void VezerlokLevalasztasa(QObject *ablak)
{
    for (QObject *vezerlo : ablak->findChildren<QObject *>())
        QObject::disconnect(vezerlo, nullptr, ablak, nullptr);
}

void AblakMeretBetoltes(QWidget *form)
{
    if (ui::onScreen(form))
        return;
    const QString name = form->objectName();
    const QString defaultValue = name.toUpper() == QLatin1String("MAINFORM") ? QStringLiteral("830x720") : QString();
    const QString value = RegOlvas(true, AblakMeretSzakasz, name, defaultValue);
    form->setProperty(MentettTeljesVar, value == QLatin1String("MAX"));
    QSize size;
    if (MeretBeolvasas(value, &size)) {
        form->resize(size);
        ui::keepWhole(form);
    }
    AllapotSzabaly(form);
}

void AblakMeretMentes(QWidget *form)
{
    const QString value = form->isMaximized() ? QStringLiteral("MAX")
                                              : QStringLiteral("%1x%2").arg(form->width()).arg(form->height());
    RegIras(true, AblakMeretSzakasz, form->objectName(), value);
    AblakPozicioMentes(form);
}

double KepernyoSkala(const QWidget *form)
{
    const QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

double BetuArany(const QWidget *w)
{
    // The 52 Latin letters of Tahoma 8 points take 313 pixels at 96 dpi.
    static const QString betuk = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return qMax(1.0, QFontMetricsF(w->font()).horizontalAdvance(betuk) / 313.0);
}

int TervezettMeret(const QWidget *w, int pixel)
{
    return qRound(pixel * BetuArany(w));
}

QSize TervezettMeret(const QWidget *w, const QSize &pixel)
{
    return (QSizeF(pixel) * BetuArany(w)).toSize();
}

void SkalazottMinimumMeret(QWidget *form, int szelesseg, int magassag, bool magassagIs)
{
    if (ui::onScreen(form))
        return;
    const QSize tervezett(TervezettMeret(form, szelesseg), magassagIs ? TervezettMeret(form, magassag) : magassag);
    // Never more than the screen holds.
    const QRect area = ui::freeArea(form, ui::frameGeometry(form).center());
    const QSize fer = area.isEmpty() ? tervezett : area.size().shrunkBy(ui::frameMargins(form));
    // A window the user may maximise opens so where its minimum does not fit with its frame, and
    // keeps only its content's own minimum, as far as that fits with the frame too: a window
    // manager keeps a maximised window at its minimum size.
    const bool maximalis = !ui::fitsFreeArea(form, tervezett) && form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    const QSize tartalom = form->layout() ? form->layout()->minimumSize() : QSize(0, 0);
    form->setMinimumSize((maximalis ? tartalom : tervezett).boundedTo(fer));
    form->setProperty(NemFerVar, maximalis);
    AllapotSzabaly(form);
}

void KarakterSzelesseg(QLineEdit *mezo, int karakter)
{
    const int keret = 2 * mezo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, mezo) + 8;
    mezo->setMinimumWidth(mezo->fontMetrics().horizontalAdvance(QString(karakter, QLatin1Char('0'))) + keret);
}

void AblakElhelyezes(QWidget *form)
{
    if (!form->isMaximized())
        AblakPozicioBetoltes(form);
}

void AblakPozicioBetoltes(QWidget *form)
{
    if (ui::onScreen(form) || form->isMaximized())
        return;
    const QString prefix = form->objectName() + QLatin1Char('=');
    for (const QString &entry : Futas.AblakPoziciok.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (!entry.startsWith(prefix))
            continue;
        const QString position = entry.mid(prefix.size());
        bool okLeft = false;
        bool okTop = false;
        const int left = KarakterElottiResz(position, QLatin1Char(',')).toInt(&okLeft);
        const int top = KarakterUtaniResz(position, QLatin1Char(',')).toInt(&okTop);
        if (okLeft && okTop) {
            ui::moveFrameTo(form, QPoint(left, top));
            ui::keepWhole(form);
        }
        return;
    }
}

void AblakPozicioMentes(QWidget *form)
{
    // Whole entries are compared: "SzuresForm" must not match inside "TermekSzuresForm".
    const QString name = form->objectName();
    QStringList entries = MasAblakokPozicioi(name);
    const QPoint sarok = ui::frameGeometry(form).topLeft();
    entries.prepend(QStringLiteral("%1=%2,%3").arg(name).arg(sarok.x()).arg(sarok.y()));
    Futas.AblakPoziciok = entries.join(QLatin1Char('|')) + QLatin1Char('|');
}

void AblakKozepre(QWidget *form, QWidget *parent)
{
    QRect area;
    if (parent)
        area = ui::frameGeometry(parent);
    else if (Futas.FoAblak && Futas.FoAblak->isVisible())
        area = ui::frameGeometry(Futas.FoAblak);
    else
        area = ui::freeArea(form, QCursor::pos());
    ui::centreOver(form, area);
}

namespace {

// On X11 the window manager gives the focus of a closed window to the one beneath it. A window that
// closes right after a message box over it (the editor that tells that its copy went with the lost
// connection) goes before the manager has handed it the focus of the box: the manager then has no
// window to give it to, and the keys reach no window until the user clicks one. Nor does every
// window manager give it to the window beneath: IceWM gives it to the window that had it before the
// closed one, another program's where the user came back to the dialog from there by Alt+Tab. The
// window beneath is asked for by the program itself, but only while the keyboard is the program's.
// A window that closes by itself while the user works in another program (the import after its
// write, an editor after a long save) leaves the keyboard there. Work that held the event loop
// leaves Qt unaware that the user went to another program meanwhile: the X server and the window
// manager are asked where the keyboard is. They are asked as the window is about to leave the
// screen, before the window system hears of it: once it has, the window manager may have handed the
// keyboard on already. Qt's own view (the closing window has it, or the program is still active:
// between two of its windows Qt keeps it so for a moment) serves only where there is no X server to
// ask.
class AlattaLevoAktivalasa : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->spontaneous() || !watched->isWidgetType())
            return false;
        auto *ablak = static_cast<QWidget *>(watched);
        if (!ablak->isWindow() || !ablak->isModal())
            return false;
        // Shown to its parent once it is on the screen: the next change of its native window's
        // visibility is its leaving.
        if (event->type() == QEvent::ShowToParent && ablak->windowHandle())
            connect(
                ablak->windowHandle(), &QWindow::visibleChanged, this,
                [this, ablak = QPointer<QWidget>(ablak)] { m_atado = ablak && Atadja(ablak) ? ablak.data() : nullptr; },
                Qt::SingleShotConnection);
        else if (event->type() == QEvent::Hide && m_atado == ablak)
            AlattaLevotAktivalja(std::exchange(m_atado, nullptr));
        return false;
    }

private:
    // Whether the window leaving the screen hands the keyboard on: it is the program's, and no other
    // window of the program is active.
    static bool Atadja(QWidget *ablak)
    {
        const QWidget *aktiv = QApplication::activeWindow();
        if (aktiv && aktiv != ablak && aktiv->isVisible())
            return false;
        const std::optional<bool> mashol = ui::keyboardElsewhere(ablak->windowHandle());
        return mashol ? !*mashol : aktiv == ablak || QGuiApplication::applicationState() == Qt::ApplicationActive;
    }

    // Qt asks the window manager nothing while it still counts the window leaving as its focus,
    // which stands over the one beneath: the window manager is asked itself too where it hands the
    // keyboard elsewhere.
    static void AlattaLevotAktivalja(QWidget *ablak)
    {
        if (QWidget *alatta = Alatta(ablak)) {
            alatta->activateWindow();
            ui::activateUnlessHandedTo(alatta->windowHandle(), ablak->windowHandle());
        }
    }

    // The nearest of the window's parents still shown. A message box shown right after another
    // has none: no window of the program was active as it came, the one beneath the first not yet
    // having the keyboard back. A window manager hands the keyboard on from it itself, and a
    // request of the program's could take it from the next box; without one, nobody would: the
    // box stood over the modal window on top, or else the main window.
    static QWidget *Alatta(QWidget *ablak)
    {
        if (!ablak->parentWidget()) {
            if (ui::windowManagerRuns(ablak->windowHandle()))
                return nullptr;
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != ablak && modal->isVisible())
                return modal;
            return Futas.FoAblak && Futas.FoAblak->isVisible() ? Futas.FoAblak : nullptr;
        }
        for (QWidget *alatta = ablak->parentWidget(); alatta; alatta = alatta->parentWidget()) {
            alatta = alatta->window();
            if (alatta->isVisible())
                return alatta;
        }
        return nullptr;
    }

    // The window last leaving the screen, where it hands the keyboard on, until it has left.
    QPointer<QWidget> m_atado;
};

} // namespace

void AblakokKepernyonTartasa(QApplication &app)
{
    ui::placeWindowsAsShown(app);
}

void BezaraskorAlattaLevoAktivalasa(QApplication &app)
{
    app.installEventFilter(new AlattaLevoAktivalasa(&app));
    ui::keepKeyboardElsewhereOnLateLoss(app);
}

void AblakKozeppont(const QWidget *form, int &x, int &y)
{
    x = form->x() + Fele(form->width());
    y = form->y() + Fele(form->height());
}

void AblakKozeppontra(QWidget *form, int x, int y)
{
    ui::moveFrameTo(form, QPoint(x - Fele(form->width()), y - Fele(form->height())));
    ui::keepWhole(form);
}

QString GridMezoNev(const QTableView *grid, int column)
{
    const QSqlQueryModel *model = GridAdatModell(grid);
    if (!model || column < 0 || column >= model->record().count())
        return QString();
    return model->record().fieldName(column).toUpper();
}

QStringList GridMezoNevek(const QTableView *grid)
{
    const int count = grid->model() ? grid->model()->columnCount() : 0;
    const QSqlQueryModel *model = GridAdatModell(grid);
    // The model hands out a copy of its fields at every call: they are read once.
    const QSqlRecord mezok = model ? model->record() : QSqlRecord();
    QStringList nevek;
    nevek.reserve(count);
    for (int column = 0; column < count; ++column)
        nevek << (column < mezok.count() ? mezok.fieldName(column).toUpper() : QString());
    return nevek;
}

int MezoOszlop(const QStringList &nevek, const QString &field)
{
    for (int column = 0; column < nevek.size(); ++column)
        if (nevek.at(column).compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

int GridOszlop(const QTableView *grid, const QString &field)
{
    return MezoOszlop(GridMezoNevek(grid), field);
}

int GridOszlopSzelesseg(const QTableView *grid, int column)
{
    return KarakterekSzama(grid, grid->columnWidth(column));
}

void GridOszlopSzelessegBeallitas(QTableView *grid, int column, int characters)
{
    grid->setColumnWidth(column, KarakterekSzelessege(grid, characters));
}

void GridOszlopTervezettSzelesseg(QTableView *grid, int column, int characters, const QVariant &legszelesebb)
{
    // Reckoned whole before it is set: a hidden column tells its width as 0.
    int szelesseg = KarakterekSzelessege(grid, characters);
    QVariantList ertekek;
    if (legszelesebb.isValid())
        ertekek << legszelesebb;
    if (const QSqlQueryModel *model = GridAdatModell(grid); model && column < model->record().count())
        ertekek << LegszelesebbDatumok(model->record().field(column).metaType());
    if (!ertekek.isEmpty())
        szelesseg = qMax(szelesseg, MegjelenitettSzelesseg(grid, column, ertekek) + CellaMargo(grid));
    grid->setColumnWidth(column, qMax(szelesseg, FejlecSzelesseg(grid, column)));
}

void GridOszlopSzelesites(QTableView *grid, int column, int width)
{
    QHeaderView *fejlec = grid->horizontalHeader();
    if (!g_szelesitesek.contains(fejlec))
        QObject::connect(fejlec, &QObject::destroyed, [fejlec] { g_szelesitesek.remove(fejlec); });
    Szelesites &sz = g_szelesitesek[fejlec][column];
    sz.elotte = FelhasznaloiSzelesseg(fejlec, column);
    sz.szeles = width;
    fejlec->resizeSection(column, width);
}

void GridOszlopokSzukitese(QTableView *grid, const QList<int> &columns, int legkevesebb, const std::function<bool()> &nemFer,
                           const QList<int> &kitoltok)
{
    while (nemFer()) {
        int legszelesebb = -1;
        int szelesseg = legkevesebb;
        for (const int column : columns)
            if (const int w = GridOszlopSzelesseg(grid, column); w > szelesseg) {
                legszelesebb = column;
                szelesseg = w;
            }
        if (legszelesebb < 0)
            break;
        GridOszlopSzelessegBeallitas(grid, legszelesebb, szelesseg - 1);
    }
    const QHeaderView *fejlec = grid->horizontalHeader();
    // The width each column's cells want to show whole, which its own width does not change.
    const QAbstractItemView *cellak = grid;
    QHash<int, int> egesz;
    for (const int column : kitoltok)
        egesz.insert(column, cellak->sizeHintForColumn(column));
    for (;;) {
        int legkeskenyebb = -1;
        for (const int column : kitoltok)
            if (grid->columnWidth(column) < egesz.value(column)
                && (legkeskenyebb < 0 || grid->columnWidth(column) < grid->columnWidth(legkeskenyebb)))
                legkeskenyebb = column;
        if (legkeskenyebb < 0)
            break;
        const int elotte = grid->columnWidth(legkeskenyebb);
        GridOszlopSzelessegBeallitas(grid, legkeskenyebb, GridOszlopSzelesseg(grid, legkeskenyebb) + 1);
        if (fejlec->length() > grid->viewport()->width()) {
            grid->setColumnWidth(legkeskenyebb, elotte);
            break;
        }
    }
    if (const int maradek = grid->viewport()->width() - fejlec->length(); !kitoltok.isEmpty() && maradek > 0)
        grid->setColumnWidth(kitoltok.first(), grid->columnWidth(kitoltok.first()) + maradek);
}

void GridParameterMentes(const QTableView *grid, const QString &name)
{
    const QHeaderView *header = grid->horizontalHeader();
    QString text;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        const QString field = GridMezoNev(grid, column);
        if (!header->isSectionHidden(column) && !field.isEmpty())
            text += QStringLiteral("%1&%2|").arg(field).arg(KarakterekSzama(grid, FelhasznaloiSzelesseg(header, column)));
    }
    RegIras(true, GridParameterSzakasz, name, text);
}

GridElrendezesAlatt::GridElrendezesAlatt()
    : m_elozo(g_gridParameterToltes)
{
    g_gridParameterToltes = true;
}

GridElrendezesAlatt::~GridElrendezesAlatt()
{
    g_gridParameterToltes = m_elozo;
}

bool GridElrendezesAlatt::Folyamatban()
{
    return g_gridParameterToltes;
}

QString GridParameterBetoltes(QTableView *grid, const QString &name)
{
    const QString text = RegOlvas(true, GridParameterSzakasz, name, QString());
    QHeaderView *header = grid->horizontalHeader();
    const GridElrendezesAlatt elrendezes;
    // Entry i puts its field at position i; entries of fields the query no longer has still count.
    const QStringList entries = text.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
        const int column = GridOszlop(grid, KarakterElottiResz(entries.at(i), QLatin1Char('&')));
        if (column < 0)
            continue;
        header->moveSection(header->visualIndex(column), qMin(int(i), header->count() - 1));
        bool ok = false;
        const int width = KarakterUtaniResz(entries.at(i), QLatin1Char('&')).toInt(&ok);
        if (!ok)
            continue;
        // The width is saved in whole characters, rounded: a column as wide as its caption could come
        // back a few pixels narrower. Where the caption takes no more characters than were saved,
        // the column holds it whole again; one the user made narrower stays so. Reckoned whole
        // before it is set: a column still hidden tells its width as 0, and shows with the one set.
        int szelesseg = KarakterekSzelessege(grid, width);
        const int cim = FejlecSzelesseg(grid, column);
        if (KarakterekSzama(grid, cim) <= width)
            szelesseg = qMax(szelesseg, cim);
        grid->setColumnWidth(column, szelesseg);
    }
    return text;
}

void GridParameterKovetes(QTableView *grid, const QString &name)
{
    GridParameterKovetes(grid, [name] { return name; });
}

void GridParameterKovetes(QTableView *grid, std::function<QString()> name)
{
    auto save = [grid, name = std::move(name)] {
        if (!g_gridParameterToltes)
            GridParameterMentes(grid, name());
    };
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, grid, save);
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, grid, save);
}

void TablazatBetumeret(QTableView *grid)
{
    const int size = Futas.GridBetumeret;
    QFont title(BetuCsalad(QStringLiteral("Arial")));
    QFont body(BetuCsalad(size <= 8 ? QStringLiteral("Tahoma") : QStringLiteral("Arial")));
    body.setPointSize(size);
    title.setPointSize(size <= 8 ? size + 1 : size);
    const int percent = size <= 8 ? 120 : size == 9 ? 110 : 100;
    grid->setFont(body);
    grid->horizontalHeader()->setFont(title);
    // A row holds the text's ink, the accented capitals and the descenders of Hungarian words: a
    // face whose line reserves room above them for taller scripts (Noto Sans) does not make the
    // rows taller than the letters need.
    const QFontMetrics metrics(body);
    const int text = qMin(metrics.height(), metrics.tightBoundingRect(QStringLiteral("ÁÉÍÓÖŐÚÜŰgjpqy")).height());
    const int rowHeight = qRound((text + 3) * percent / 100.0);
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
}

void GombokStilusa(QWidget *control)
{
    for (QPushButton *button : control->findChildren<QPushButton *>()) {
        QColor color = Futas.GombSzin;
        if (button->height() == 70) {
            // The square toolbar buttons (75 wide) and the wide menu buttons (178 wide).
            button->setFocusPolicy(Qt::StrongFocus);
            if (button->width() == 75) {
                color = Futas.MunkateruletSzin;
                button->setStyleSheet(QStringLiteral("QPushButton { padding-top: 2px; }"));
            } else if (button->width() == 178) {
                button->setStyleSheet(QStringLiteral("QPushButton { padding-left: 5px; }"));
            }
        }
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, color);
        button->setPalette(palette);
    }
}

namespace {

// The key label under a button, shown and hidden with it.
class BillentyuCimke : public QLabel {
public:
    BillentyuCimke(const QString &text, QPushButton *gomb)
        : QLabel(text, gomb->parentWidget())
    {
        setAlignment(Qt::AlignCenter);
        gomb->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            show();
        else if (event->type() == QEvent::HideToParent)
            hide();
        return QLabel::eventFilter(watched, event);
    }
};

} // namespace

QLabel *BillentyusGomb(QPushButton *gomb, const QString &billentyu, QBoxLayout *sor)
{
    gomb->setAutoDefault(false);
    auto *oszlop = new QVBoxLayout;
    oszlop->setSpacing(1);
    auto *cimke = new BillentyuCimke(billentyu, gomb);
    oszlop->addWidget(gomb, 0, Qt::AlignHCenter);
    oszlop->addWidget(cimke);
    sor->addLayout(oszlop);
    return cimke;
}

QPlainTextEdit *FeliratosMemo(const QString &felirat, QWidget *parent, QBoxLayout *oszlop)
{
    auto *memo = new QPlainTextEdit(parent);
    auto *label = new QLabel(felirat, parent);
    label->setBuddy(memo);
    oszlop->addWidget(label);
    oszlop->addWidget(memo, 1);
    return memo;
}

void RendezesMenuFeltoltes(QMenu *popup, const QTableView *grid, const QString &sortField, const QString &sortDir,
                           const std::function<void(QAction *)> &onClick)
{
    static constexpr int MaxElem = 255;
    popup->clear();
    const QHeaderView *header = grid->horizontalHeader();
    int count = 0;
    for (int visual = 0; visual < header->count() && count < MaxElem; ++visual) {
        const int column = header->logicalIndex(visual);
        const QString field = GridMezoNev(grid, column);
        if (header->isSectionHidden(column) || field.isEmpty())
            continue;
        const QString label = grid->model()->headerData(column, Qt::Horizontal).toString();
        const bool sorted = field.compare(sortField, Qt::CaseInsensitive) == 0;
        const std::pair<QString, QString> items[] = {{QStringLiteral(" (növekvő)"), QStringLiteral("ASC")},
                                                     {QStringLiteral(" (csökkenő)"), QStringLiteral("DESC")}};
        for (const auto &[suffix, direction] : items) {
            if (count++ >= MaxElem)
                break;
            QAction *action = popup->addAction(label + suffix);
            action->setData(field);
            action->setCheckable(true);
            action->setChecked(sorted && sortDir.compare(direction, Qt::CaseInsensitive) == 0);
            QObject::connect(action, &QAction::triggered, popup, [onClick, action] { onClick(action); });
        }
    }
}

void RichTextBetoltes(QTextDocument *document, const QString &stored)
{
    if (Qt::mightBeRichText(stored))
        document->setHtml(stored);
    else
        document->setPlainText(stored);
}

QString RichTextSimaSzoveg(const QString &stored)
{
    QTextDocument document;
    RichTextBetoltes(&document, stored);
    return document.toPlainText();
}

namespace {

// The format of the first character of a stored note; empty for an empty note.
QTextCharFormat ElsoKarakterFormatum(const QString &stored)
{
    QTextDocument document;
    RichTextBetoltes(&document, stored);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().isValid())
                return fragment.fragment().charFormat();
    return QTextCharFormat();
}

} // namespace

void RichEditAlapBetu(QTextEdit *edit, const QString &richText)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{edit->font().family()});
    format.setFontPointSize(10);
    if (!richText.trimmed().isEmpty()) {
        const QTextCharFormat first = ElsoKarakterFormatum(richText);
        const QStringList families = first.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().trimmed().isEmpty())
            format.setFontFamilies(QStringList{families.first()});
        if (first.hasProperty(QTextFormat::FontPointSize) && first.fontPointSize() > 0)
            format.setFontPointSize(qRound(first.fontPointSize()));
    }
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::Start);
    edit->setTextCursor(cursor);
    // What is typed next takes the same font, also in an empty note.
    edit->mergeCurrentCharFormat(format);
}
