#include "core/widgets/gridlablec.h"

#include "core/common.h"
#include "core/widgets/szammegjelenito.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QtMath>

GridLablec::GridLablec(QTableView *grid, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
    , m_sav(new QWidget(this))
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // As tall as a row of the grid from the start: the window's minimum counts it before it is shown.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const QHeaderView *fejlec = grid->horizontalHeader();
    connect(fejlec, &QHeaderView::sectionResized, this, &GridLablec::igazitas);
    connect(fejlec, &QHeaderView::sectionMoved, this, &GridLablec::igazitas);
    connect(fejlec, &QHeaderView::sectionCountChanged, this, &GridLablec::igazitas);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridLablec::igazitas);
    // The viewport moves with the frame and the row header and narrows with the vertical scroll bar.
    grid->viewport()->installEventFilter(this);
    grid->installEventFilter(this);
}

void GridLablec::setSzoveg(const QString &mezo, const QString &szoveg)
{
    Szoveg &sz = m_szovegek[mezo.toUpper()];
    if (!sz.cimke) {
        sz.cimke = new QLabel(m_sav);
        const int margo = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
        sz.cimke->setContentsMargins(margo, 0, margo, 0);
    }
    sz.egesz = szoveg;
    sz.cimke->setText(szoveg);
    sz.cimke->setToolTip(QString());
    const bool szelesedett = szelesites({mezo.toUpper()});
    igazitas();
    if (szelesedett)
        emit oszlopSzelesedett();
}

QSize GridLablec::sizeHint() const
{
    return QSize(0, m_grid->verticalHeader()->defaultSectionSize());
}

QSize GridLablec::minimumSizeHint() const
{
    return sizeHint();
}

QLabel *GridLablec::cimke(const QString &mezo) const
{
    return m_szovegek.value(mezo.toUpper()).cimke;
}

void GridLablec::igazitas()
{
    // A column widened calls back through the header's signal: the caller places the texts after.
    if (m_szelesites)
        return;
    // The program's own layout of the columns: it may have narrowed one below its text.
    if (GridElrendezesAlatt::Folyamatban())
        szelesites(m_szovegek.keys());
    if (!isVisible())
        return;   // showEvent places them
    if (font() != m_grid->font())
        setFont(m_grid->font());
    if (height() != sizeHint().height())
        updateGeometry();   // the grid's rows changed their height
    const QWidget *viewport = m_grid->viewport();
    const int bal = mapFrom(window(), viewport->mapTo(window(), QPoint())).x();
    m_sav->setGeometry(bal, 0, viewport->width(), height());

    const QHeaderView *fejlec = m_grid->horizontalHeader();
    const QStringList mezok = GridMezoNevek(m_grid);
    for (auto it = m_szovegek.cbegin(); it != m_szovegek.cend(); ++it) {
        QLabel *cimke = it->cimke;
        const int oszlop = MezoOszlop(mezok, it.key());
        // A column being hidden is first sized to 0 and only then marked hidden.
        const bool latszik = oszlop >= 0 && !fejlec->isSectionHidden(oszlop) && fejlec->sectionSize(oszlop) > 0;
        if (latszik) {
            cimke->setGeometry(fejlec->sectionViewportPosition(oszlop), 0, fejlec->sectionSize(oszlop), height());
            const bool szam = qobject_cast<const SzamMegjelenito *>(m_grid->itemDelegateForColumn(oszlop));
            cimke->setAlignment((szam ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            const QString latszo = cimke->fontMetrics().elidedText(it->egesz, m_grid->textElideMode(), cimke->contentsRect().width());
            cimke->setText(latszo);
            cimke->setToolTip(latszo == it->egesz ? QString() : it->egesz);
        }
        cimke->setVisible(latszik);
    }
}

bool GridLablec::szelesites(const QStringList &mezok)
{
    // A footer the window does not show widens nothing.
    if (isHidden() || m_szelesites)
        return false;
    m_szelesites = true;
    const auto vege = qScopeGuard([this] { m_szelesites = false; });
    const GridElrendezesAlatt elrendezes;
    const QHeaderView *fejlec = m_grid->horizontalHeader();
    const QFontMetricsF betu(m_grid->font());
    const QStringList oszlopok = GridMezoNevek(m_grid);
    bool szelesedett = false;
    for (const QString &mezo : mezok) {
        const Szoveg &sz = m_szovegek[mezo];
        const int oszlop = MezoOszlop(oszlopok, mezo);
        if (oszlop < 0 || fejlec->isSectionHidden(oszlop) || fejlec->sectionSize(oszlop) == 0
            || !qobject_cast<const SzamMegjelenito *>(m_grid->itemDelegateForColumn(oszlop)))
            continue;
        // The room of the label's margins and of the grid line, as a cell of the column has.
        const QMargins margok = sz.cimke->contentsMargins();
        const int kell = qCeil(betu.horizontalAdvance(sz.egesz)) + margok.left() + margok.right() + (m_grid->showGrid() ? 1 : 0);
        if (fejlec->sectionSize(oszlop) < kell) {
            GridOszlopSzelesites(m_grid, oszlop, kell);
            szelesedett = true;
        }
    }
    return szelesedett;
}

bool GridLablec::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::FontChange:
        igazitas();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void GridLablec::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    igazitas();
}

void GridLablec::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    igazitas();
}
