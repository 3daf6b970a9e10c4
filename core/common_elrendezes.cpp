#include "core/common.h"

#include "core/futasiallapot.h"
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/ui/windowframe.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCursor>
#include <QDialog>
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
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtMath>
#include <functional>
#include <memory>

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

void AllapotBeallitas(QWidget *form, bool maximized)
{
    const Qt::WindowStates state = form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    form->setWindowState(maximized ? state | Qt::WindowMaximized : state);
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

// The free area (without panels and task bars) of the screen that holds the point, else of the
// window's own screen.
QRect KepernyoTerulet(const QWidget *form, const QPoint &pont)
{
    const QScreen *screen = QGuiApplication::screenAt(pont);
    if (!screen)
        screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame the window manager has put round the window, as the window system tells it now; none
// before the window is framed. The widget's own frame geometry can keep what Qt read before.
QMargins SajatKeret(const QWidget *w)
{
    const QWindow *ablak = w->testAttribute(Qt::WA_WState_Created) ? w->windowHandle() : nullptr;
    const QMargins keret = ablak ? ablak->frameMargins() : QMargins();
    // A frame still being built can leave the window partly outside it.
    return keret.left() >= 0 && keret.top() >= 0 && keret.right() >= 0 && keret.bottom() >= 0 ? keret : QMargins();
}

bool TeljesMeretu(const QWidget *w)
{
    return w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The frame of a window shown other than form, maximised or not as asked; else the last such frame
// seen standing, also round a window since hidden; none before any.
QMargins MasAblakKerete(const QWidget *form, bool teljesMeretu)
{
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != form && w->isVisible() && TeljesMeretu(w) == teljesMeretu && !SajatKeret(w).isNull())
            return SajatKeret(w);
    return Futas.LatottKeret[teljesMeretu];
}

// Where the window manager told the frame a window about to be shown will get.
constexpr char BejelentettKeretVar[] = "kepernyonTartoBejelentettKeret";

// The frame the window manager says the window will get, asked once per window, before it is
// framed; none before the window has its native window. The first window of a run is placed by it.
QMargins BejelentettKeret(const QWidget *form)
{
    if (!form->testAttribute(Qt::WA_WState_Created))
        return QMargins();
    QVariant bejelentett = form->property(BejelentettKeretVar);
    if (!bejelentett.isValid()) {
        bejelentett = QVariant::fromValue(ui::announcedFrameMargins(form->windowHandle()));
        const_cast<QWidget *>(form)->setProperty(BejelentettKeretVar, bejelentett);
    }
    return bejelentett.value<QMargins>();
}

// The window's frame; before it has one, the frame other windows have or had, which it will get
// too (as Qt also reckons when it centres a dialog); before any, the one the window manager says it
// will get. Where only maximised windows were framed and the window manager says nothing, theirs:
// it lacks the borders, but a window placed or sized by it leaves room for its title bar.
QMargins Keret(const QWidget *form)
{
    const QMargins sajat = SajatKeret(form);
    if (!sajat.isNull() || form->windowFlags().testFlag(Qt::FramelessWindowHint))
        return sajat;
    const QMargins masik = MasAblakKerete(form, false);
    if (!masik.isNull())
        return masik;
    const QMargins bejelentett = BejelentettKeret(form);
    return bejelentett.isNull() ? MasAblakKerete(form, true) : bejelentett;
}

// Where KeretSarokba put the content of a window with a native window.
constexpr char TartalomHelyeVar[] = "kepernyonTartoTartalomHelye";
// Where KeretSarokba put the frame's corner.
constexpr char KeretSarkaVar[] = "kepernyonTartoKeretSarka";
// The area KozepreTeglalapon centred the window over, while no other placing followed and the
// window has not settled on the screen since.
constexpr char TeruletVar[] = "kepernyonTartoTerulet";

// Where the window stands with its frame. The content of a framed window stands where Qt has it,
// and so does that of a window KeretSarokba has placed by its content. Otherwise pos() is the
// frame's corner: where move() put it before the window had its native window (which Qt keeps
// apart from x() until it knows the frame), or where the window manager will place the window.
QRect KeretHelye(const QWidget *form)
{
    const QMargins keret = Keret(form);
    const QVariant tartalomHelye = form->property(TartalomHelyeVar);
    const bool tartalom = form->testAttribute(Qt::WA_WState_Created) && form->pos() == QPoint(form->x(), form->y())
                          && (!SajatKeret(form).isNull() || (tartalomHelye.isValid() && tartalomHelye.toPoint() == form->geometry().topLeft()));
    const QPoint sarok = tartalom ? form->geometry().topLeft() - QPoint(keret.left(), keret.top()) : form->pos();
    return QRect(sarok, form->size().grownBy(keret));
}

// Puts the corner of the window's frame at the point. A window without its native window is placed
// by its frame's corner. Once it has one, move() places the content by the frame Qt knows for the
// widget, which is none until the window has moved after its framing: its content is placed here,
// inside the frame it has or will get.
void KeretSarokba(QWidget *form, const QPoint &sarok)
{
    form->setProperty(TeruletVar, QVariant());
    form->setProperty(KeretSarkaVar, sarok);
    if (!form->testAttribute(Qt::WA_WState_Created)) {
        form->setProperty(TartalomHelyeVar, QVariant());
        form->move(sarok);
        return;
    }
    const QMargins keret = Keret(form);
    const QPoint tartalom = sarok + QPoint(keret.left(), keret.top());
    form->setProperty(TartalomHelyeVar, tartalom);
    form->move(tartalom - (form->geometry().topLeft() - QPoint(form->x(), form->y())));
}

// The corner of a frame of the size centred over the area.
QPoint KozepenSarok(const QSize &meret, const QRect &terulet)
{
    return QPoint(terulet.left() + Fele(terulet.width()) - Fele(meret.width()), terulet.top() + Fele(terulet.height()) - Fele(meret.height()));
}

// The corner moved as little as keeps a frame of the size whole on the area.
QPoint Teruleten(const QPoint &sarok, const QSize &meret, const QRect &terulet)
{
    return QPoint(qMax(terulet.left(), qMin(sarok.x(), terulet.left() + terulet.width() - meret.width())),
                  qMax(terulet.top(), qMin(sarok.y(), terulet.top() + terulet.height() - meret.height())));
}

// A window placed or sized by the routines below, or shown, stays whole on the screen: a window
// larger than the free area gets its size, then it is moved inside it.
void KepernyonTartas(QWidget *form)
{
    if (TeljesMeretu(form))
        return;
    const QRect area = KepernyoTerulet(form, KeretHelye(form).center());
    if (area.isEmpty())
        return;
    const QSize fer = area.size().shrunkBy(Keret(form));
    QLayout *layout = form->layout();
    if (form->width() > fer.width() || form->height() > fer.height()) {
        // The content's own minimum may not keep the window larger than the screen.
        if (layout)
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        form->setMinimumSize(form->minimumSize().boundedTo(fer));
        form->resize(form->size().boundedTo(fer));
    } else if (layout && layout->sizeConstraint() == QLayout::SetNoConstraint) {
        // Its layout no longer sizes a window once fitted to the screen: content that has grown
        // since (a line dialog given its product) gets its room here, as far as the screen has it.
        const QSize tartalom = layout->minimumSize().boundedTo(fer);
        form->setMinimumSize(form->minimumSize().expandedTo(tartalom));
        form->resize(form->size().expandedTo(tartalom));
    }
    const QRect frame = KeretHelye(form);
    const QPoint sarok = Teruleten(frame.topLeft(), frame.size(), area);
    if (sarok != frame.topLeft())
        KeretSarokba(form, sarok);
}

// Centres the window's frame over the area, at the size it stays at: fitted to the screen, or grown
// back to its content.
void KozepreTeglalapon(QWidget *form, const QRect &area)
{
    KepernyonTartas(form);
    KeretSarokba(form, KozepenSarok(KeretHelye(form).size(), area));
    KepernyonTartas(form);
    form->setProperty(TeruletVar, area);
}

// Marks a dialog centred over its parent as it shows itself, to be centred again at its size once
// it is on the screen, unless its opener places it before.
constexpr char KozepreVar[] = "kepernyonTartoKozepre";

// The opener has placed the window where it wants it.
void Elhelyezve(QWidget *form)
{
    form->setProperty(KozepreVar, QVariant());
}

// Set while a stored layout or a window's own column set-up is applied, so that those moves are
// not saved as the user's.
bool g_gridParameterToltes = false;

} // namespace

void VezerlokLevalasztasa(QObject *ablak)
{
    for (QObject *vezerlo : ablak->findChildren<QObject *>())
        QObject::disconnect(vezerlo, nullptr, ablak, nullptr);
}

void AblakMeretBetoltes(QWidget *form)
{
    const QString name = form->objectName();
    const QString defaultValue = name.toUpper() == QLatin1String("MAINFORM") ? QStringLiteral("830x720") : QString();
    const QString value = RegOlvas(true, AblakMeretSzakasz, name, defaultValue);
    if (value.isEmpty())
        return;
    if (value == QLatin1String("MAX")) {
        AllapotBeallitas(form, true);
        return;
    }
    AllapotBeallitas(form, false);
    QSize size;
    if (MeretBeolvasas(value, &size)) {
        form->resize(size);
        KepernyonTartas(form);
    }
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
    const QSize tervezett(TervezettMeret(form, szelesseg), magassagIs ? TervezettMeret(form, magassag) : magassag);
    // Never more than the screen holds.
    const QRect area = KepernyoTerulet(form, KeretHelye(form).center());
    if (area.isEmpty()) {
        form->setMinimumSize(tervezett);
        return;
    }
    const QSize fer = area.size().shrunkBy(Keret(form));
    // A window the user may maximise opens so where its minimum does not fit with its frame, and
    // keeps only its content's own minimum, as far as that fits with the frame too: a minimum as
    // large as the free area leaves no room for a title bar, though the frame is not known yet,
    // and a window manager keeps a maximised window at its minimum size.
    const bool kifer = tervezett.width() <= fer.width() && tervezett.height() <= fer.height() && tervezett.width() < area.width()
                       && tervezett.height() < area.height();
    const bool maximalis = !kifer && form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    const QSize tartalom = form->layout() ? form->layout()->minimumSize() : QSize(0, 0);
    form->setMinimumSize((maximalis ? tartalom : tervezett).boundedTo(fer));
    if (maximalis)
        AllapotBeallitas(form, true);
}

void KarakterSzelesseg(QLineEdit *mezo, int karakter)
{
    const int keret = 2 * mezo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, mezo) + 8;
    mezo->setMinimumWidth(mezo->fontMetrics().horizontalAdvance(QString(karakter, QLatin1Char('0'))) + keret);
}

void AblakElhelyezes(QWidget *form)
{
    if (!form->isMaximized()) {
        AblakPozicioBetoltes(form);
        return;
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary || primary->virtualSize().width() == primary->size().width()) {
        const int edge = Futas.WindowsVerzio.contains(QLatin1String("WINDOWS 10")) ? -8 : -1;
        form->move(edge, edge);
    } else {
        // Maximised again on the monitor it is on now.
        AllapotBeallitas(form, false);
        AllapotBeallitas(form, true);
    }
}

void AblakPozicioBetoltes(QWidget *form)
{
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
            AllapotBeallitas(form, false);
            KeretSarokba(form, QPoint(left, top));
            Elhelyezve(form);
            KepernyonTartas(form);
        }
        return;
    }
}

void AblakPozicioMentes(QWidget *form)
{
    // Whole entries are compared: "SzuresForm" must not match inside "TermekSzuresForm".
    const QString name = form->objectName();
    QStringList entries = MasAblakokPozicioi(name);
    const QPoint sarok = KeretHelye(form).topLeft();
    entries.prepend(QStringLiteral("%1=%2,%3").arg(name).arg(sarok.x()).arg(sarok.y()));
    Futas.AblakPoziciok = entries.join(QLatin1Char('|')) + QLatin1Char('|');
}

void AblakKozepre(QWidget *form, QWidget *parent)
{
    QRect area;
    if (parent)
        area = KeretHelye(parent);
    else if (Futas.FoAblak && Futas.FoAblak->isVisible())
        area = KeretHelye(Futas.FoAblak);
    else
        area = KepernyoTerulet(form, QCursor::pos());
    Elhelyezve(form);
    KozepreTeglalapon(form, area);
}

namespace {

// Where Qt centres a dialog: over its parent's window, without a shown one over the screen. A
// maximised parent fills the free area of its screen, also while the window manager is still
// maximising it: a dialog opened as its editor shows itself is centred over where it will stand.
QRect SzuloTerulete(const QWidget *form)
{
    const QWidget *szulo = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!szulo || !szulo->isVisible())
        return KepernyoTerulet(form, QCursor::pos());
    const QRect keret = KeretHelye(szulo);
    return szulo->isMaximized() && !szulo->isFullScreen() ? KepernyoTerulet(szulo, keret.center()) : keret;
}

// Every window shown stays whole on the screen. A dialog that its opener has not placed is centred
// as Qt would centre it, but here, before Qt does, so that Qt leaves it where it stays whole; a
// window without a parent that nothing has placed (the main window) is centred over the screen's
// free area rather than left where the window manager would put it. As a window may grow or be
// kept on the screen at another size while it shows itself (its own show event sets its minimum
// and the size the user left it at), it is centred again at its size, unless its opener has placed
// it meanwhile, as its native window is shown: after the widget's show event, before Qt asks the
// window system to map it. Placed after that, it would be mapped where it stood and moved then,
// drawn first elsewhere for as long as the window manager took to come to the move. That is done
// with the frame it will get rather than after the window manager has framed it: Qt learns a new
// window's frame late, and may take the half-built frame for it.
class KepernyonTarto : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type esemeny = event->type();
        if (esemeny != QEvent::Show && esemeny != QEvent::ShowToParent)
            return false;
        QWidget *w = Ablak(watched);
        if (!w || !w->isWindow() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
            return false;
        if (watched->isWindowType())
            Igazitas(w);
        else if (esemeny == QEvent::Show)
            Megjelenes(w);
        else
            Megjelent(w);
        return false;
    }

private:
    // The widget, or the widget whose window a native window is; none for another object.
    static QWidget *Ablak(QObject *watched)
    {
        if (watched->isWidgetType())
            return static_cast<QWidget *>(watched);
        const auto *ablak = watched->isWindowType() ? static_cast<QWindow *>(watched) : nullptr;
        return ablak && ablak->handle() ? QWidget::find(ablak->winId()) : nullptr;
    }

    static void Megjelenes(QWidget *w)
    {
        Elhelyezve(w);
        if ((qobject_cast<QDialog *>(w) || !w->parentWidget()) && !w->testAttribute(Qt::WA_Moved) && !TeljesMeretu(w)) {
            KozepreTeglalapon(w, SzuloTerulete(w));
            w->setProperty(KozepreVar, true);
        } else {
            KepernyonTartas(w);
        }
    }

    static void Megjelent(QWidget *w)
    {
        if (!w->windowFlags().testFlag(Qt::FramelessWindowHint) && !s_keretNelkul)
            KeretreVaras(w);
        else
            Elhelyezve(w);
    }

    // A window centred as it showed itself is centred again at the size it showed itself at, before it
    // is mapped: its own showing may size it from its content after it was placed.
    static void Igazitas(QWidget *w)
    {
        const QVariant terulet = w->property(KozepreVar).toBool() ? QVariant(SzuloTerulete(w)) : w->property(TeruletVar);
        // A window maximised while it showed itself keeps its state.
        if (terulet.isValid() && !TeljesMeretu(w))
            KozepreTeglalapon(w, terulet.toRect());
        else
            KepernyonTartas(w);
    }

    // A window is placed before the window manager has framed it. Shown while no other stands framed,
    // it was placed without knowing its frame, its content at the frame's corner meant, so it stands
    // a frame's width off; a window manager may also take a corner asked before the frame a pixel or
    // two off, and a parent that opened a dialog as it showed itself may be maximised meanwhile. Once
    // its frame, and the frame of the parent it is centred over, have stood for a moment (one still
    // being built can be read before), it is placed again: a dialog centred over its parent over the
    // parent as it stands now, a window centred over an area over the same area, also where the
    // window manager has pushed the frame back onto the screen (xfwm4 does), or at the same corner
    // unless it has been moved meanwhile. Where no frame comes to a window that stays shown, there
    // is no window manager to frame windows.
    static void KeretreVaras(QWidget *w)
    {
        constexpr int Idokoz = 50;
        constexpr int Lepesek = 60;
        constexpr int Javitasok = 4;
        auto *figyelo = new QTimer(w);
        struct Allapot {
            int lepes = 0;
            int javitas = 0;
            bool meretezve = false;
            QMargins keret;
            QRect szulo;
            QRect ablak;
            std::function<QPoint(const QSize &)> cel;
        };
        auto allapot = std::make_shared<Allapot>();
        const QPoint megjelenesHelye = w->pos();
        const auto vege = [w, figyelo] {
            figyelo->stop();
            figyelo->deleteLater();
            // What the window was meant for as it showed itself; a later showing means anew.
            w->setProperty(KeretSarkaVar, QVariant());
            w->setProperty(TeruletVar, QVariant());
            Elhelyezve(w);
        };
        QObject::connect(figyelo, &QTimer::timeout, w, [w, allapot, megjelenesHelye, vege] {
            QWindow *ablak = w->windowHandle();
            const QMargins keret = SajatKeret(w);
            const QRect szulo = w->property(KozepreVar).toBool() ? SzuloTerulete(w) : QRect();
            const QRect most = ablak->frameGeometry();
            const bool all = !keret.isNull() && keret == allapot->keret && szulo == allapot->szulo && most == allapot->ablak;
            allapot->keret = keret;
            allapot->szulo = szulo;
            allapot->ablak = most;
            const bool lejart = ++allapot->lepes >= Lepesek;
            if (!all && !lejart && w->isVisible())
                return;
            if (all)
                Futas.LatottKeret[TeljesMeretu(w)] = keret;
            if (keret.isNull())
                s_keretNelkul = w->isVisible();
            if (keret.isNull() || !w->isVisible() || TeljesMeretu(w))
                return vege();
            if (!allapot->cel)
                allapot->cel = Cel(w, megjelenesHelye);
            const QRect terulet = KepernyoTerulet(w, most.center());
            if (!allapot->meretezve && (most.width() > terulet.width() || most.height() > terulet.height()) && !lejart) {
                // Sized to the free area first; placed once the new size has come.
                allapot->meretezve = true;
                allapot->ablak = QRect();
                KepernyonTartas(w);
                return;
            }
            if (!allapot->cel) {
                KepernyonTartas(w);
                return vege();
            }
            const QPoint sarok = Teruleten(allapot->cel(most.size()), most.size(), terulet);
            if (sarok == most.topLeft() || allapot->javitas >= Javitasok || lejart)
                return vege();
            // The window manager has the last word on where a frame stands: the window is moved by what
            // its frame still lacks, until it stands there.
            ++allapot->javitas;
            allapot->ablak = QRect();
            ablak->setPosition(ablak->position() + sarok - most.topLeft());
        });
        figyelo->start(Idokoz);
    }

    // Where the frame of a window of the size is to stand, from the way it was placed as it showed
    // itself: a dialog centred over its parent over the parent as it stands now, a window centred over
    // an area over that area, a window put at a corner there (the window manager may have pushed it
    // meanwhile, a frame's height off, to keep the frame it did not know of on the screen), unless it
    // was moved past the routines here before it was shown; none for a window placed otherwise.
    static std::function<QPoint(const QSize &)> Cel(QWidget *w, const QPoint &megjelenesHelye)
    {
        const QVariant tartalomHelye = w->property(TartalomHelyeVar);
        const QVariant keretSarka = w->property(KeretSarkaVar);
        const QVariant terulet = w->property(TeruletVar);
        if (w->property(KozepreVar).toBool())
            return [w](const QSize &meret) { return KozepenSarok(meret, SzuloTerulete(w)); };
        if (terulet.isValid())
            return [area = terulet.toRect()](const QSize &meret) { return KozepenSarok(meret, area); };
        if (keretSarka.isValid() && (tartalomHelye.isValid() || keretSarka.toPoint() == megjelenesHelye))
            return [sarok = keretSarka.toPoint()](const QSize &) { return sarok; };
        return {};
    }

    static inline bool s_keretNelkul = false;
};

// On X11 the window manager gives the focus of a closed window to the one beneath it. A window that
// closes right after a message box over it (the editor that tells that its copy went with the lost
// connection) goes before the manager has handed it the focus of the box: the manager then has no
// window to give it to, and the keys reach no window until the user clicks one. The window beneath
// is asked for by the program itself, but only while the keyboard is the program's: the closing
// window has it, or the program is still active (between two of its windows Qt keeps it so for a
// moment). A window that closes by itself while the user works in another program (the import after
// its write, an editor after a long save) leaves the keyboard there.
class AlattaLevoAktivalasa : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto *ablak = static_cast<QWidget *>(watched);
        const QWidget *aktiv = QApplication::activeWindow();
        if (!ablak->isWindow() || !ablak->isModal() || (aktiv && aktiv != ablak && aktiv->isVisible()))
            return false;
        if (aktiv != ablak && QGuiApplication::applicationState() != Qt::ApplicationActive)
            return false;
        for (QWidget *alatta = ablak->parentWidget(); alatta; alatta = alatta->parentWidget()) {
            alatta = alatta->window();
            if (alatta->isVisible()) {
                alatta->activateWindow();
                break;
            }
        }
        return false;
    }
};

} // namespace

void AblakokKepernyonTartasa(QApplication &app)
{
    app.installEventFilter(new KepernyonTarto(&app));
}

void BezaraskorAlattaLevoAktivalasa(QApplication &app)
{
    app.installEventFilter(new AlattaLevoAktivalasa(&app));
}

void AblakKozeppont(const QWidget *form, int &x, int &y)
{
    x = form->x() + Fele(form->width());
    y = form->y() + Fele(form->height());
}

void AblakKozeppontra(QWidget *form, int x, int y)
{
    form->move(x - Fele(form->width()), y - Fele(form->height()));
    Elhelyezve(form);
    KepernyonTartas(form);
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
    return qRound(double(grid->columnWidth(column) - CellaMargo(grid)) / KarakterSzelesseg(grid));
}

void GridOszlopSzelessegBeallitas(QTableView *grid, int column, int characters)
{
    grid->setColumnWidth(column, qCeil(characters * KarakterSzelesseg(grid)) + CellaMargo(grid));
}

void GridOszlopTervezettSzelesseg(QTableView *grid, int column, int characters, const QVariant &legszelesebb)
{
    GridOszlopSzelessegBeallitas(grid, column, characters);
    QVariantList ertekek;
    if (legszelesebb.isValid())
        ertekek << legszelesebb;
    if (const QSqlQueryModel *model = GridAdatModell(grid); model && column < model->record().count())
        ertekek << LegszelesebbDatumok(model->record().field(column).metaType());
    if (!ertekek.isEmpty())
        grid->setColumnWidth(column, qMax(grid->columnWidth(column), MegjelenitettSzelesseg(grid, column, ertekek) + CellaMargo(grid)));
    grid->setColumnWidth(column, qMax(grid->columnWidth(column), FejlecSzelesseg(grid, column)));
}

void GridParameterMentes(const QTableView *grid, const QString &name)
{
    const QHeaderView *header = grid->horizontalHeader();
    QString text;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        const QString field = GridMezoNev(grid, column);
        if (!header->isSectionHidden(column) && !field.isEmpty())
            text += QStringLiteral("%1&%2|").arg(field).arg(GridOszlopSzelesseg(grid, column));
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
        GridOszlopSzelessegBeallitas(grid, column, width);
        // The width is saved in whole characters, rounded: a column as wide as its caption could come
        // back a few pixels narrower. Where the caption takes no more characters than were saved,
        // the column holds it whole again; one the user made narrower stays so.
        const int cim = FejlecSzelesseg(grid, column);
        if (qRound((cim - CellaMargo(grid)) / KarakterSzelesseg(grid)) <= width)
            grid->setColumnWidth(column, qMax(grid->columnWidth(column), cim));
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
