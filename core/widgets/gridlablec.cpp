#include "core/widgets/gridlablec.h"

#include "core/common.h"
#include "core/widgets/szammegjelenito.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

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
    QLabel *&cimke = m_cimkek[mezo.toUpper()];
    if (!cimke) {
        cimke = new QLabel(m_sav);
        const int margo = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
        cimke->setContentsMargins(margo, 0, margo, 0);
    }
    cimke->setText(szoveg);
    igazitas();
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
    return m_cimkek.value(mezo.toUpper());
}

void GridLablec::igazitas()
{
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
    for (auto it = m_cimkek.cbegin(); it != m_cimkek.cend(); ++it) {
        QLabel *cimke = it.value();
        const int oszlop = MezoOszlop(mezok, it.key());
        // A column being hidden is first sized to 0 and only then marked hidden.
        const bool latszik = oszlop >= 0 && !fejlec->isSectionHidden(oszlop) && fejlec->sectionSize(oszlop) > 0;
        if (latszik) {
            cimke->setGeometry(fejlec->sectionViewportPosition(oszlop), 0, fejlec->sectionSize(oszlop), height());
            const bool szam = qobject_cast<const SzamMegjelenito *>(m_grid->itemDelegateForColumn(oszlop));
            cimke->setAlignment((szam ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        cimke->setVisible(latszik);
    }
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
