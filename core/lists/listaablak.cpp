/*
 * Builds a dialog around a searchable grid: a header, a row with the search box, the grid with its
 * footer, and a row of command buttons. The constructor nests the layouts and the other methods
 * add to them or move things between them. Each listing recomputes the totals and then adjusts the
 * footer. Showing the window sets its size and place before FormShow runs, and a refresh runs
 * GenerateQuery before it looks for the remembered row.
 */
#include "core/lists/listaablak.h"

#include "core/widgets/ablakfejlec.h"
#include "core/common.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/tordelosor.h"
#include "core/keptar.h"
#include "core/lists/keresolista.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ListaAblak::ListaAblak(const QString &gridNev, int minWidth, QWidget *parent, int minHeight)
    : QDialog(parent)
    , m_minWidth(minWidth)
    , m_minHeight(minHeight)
{
    Fejlec = new AblakFejlec(this);
    wwDBGrid1 = new QTableView(this);
    KeresoMezo = new QLineEdit(this);
    KeresesInfoLabel = new QLabel(this);
    // On a narrow screen the hint takes two lines rather than losing its end, and no more.
    KeresesInfoLabel->setWordWrap(true);
    // Three fifths of the one-line width leaves slack for the word break: a 500 pixel hint gets at
    // least 300, and two such lines hold 600.
    KeresesInfoLabel->setMinimumWidth(KeresesInfoLabel->fontMetrics().horizontalAdvance(KeresoLista::AlapKeresesInfo) * 3 / 5);
    Lista = new KeresoLista(wwDBGrid1, KeresoMezo, KeresesInfoLabel, gridNev, this);
    Lablec = new GridLablec(wwDBGrid1, this);
    Lablec->hide();
    connect(Lista, &KeresoLista::listaBetoltve, this, [this] {
        CalcOsszesen();
        Lablec->igazitas();
    });
    GridMenu = new QMenu(this);
    wwDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so the viewport maps it;
    // mapping through the grid would shift the menu by the headers.
    connect(wwDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { GridMenu->popup(wwDBGrid1->viewport()->mapToGlobal(pos)); });

    m_keresoSor = new QHBoxLayout;
    m_keresesCimke = new QLabel(QStringLiteral("Keresés:"), this);
    m_keresoSor->addWidget(m_keresesCimke);
    // A long search hint must not squeeze the box itself.
    KeresoMezo->setMinimumWidth(TervezettMeret(KeresoMezo, 150));
    m_keresoSor->addWidget(KeresoMezo);
    m_keresoSor->addWidget(KeresesInfoLabel, 1);
    m_sor = new TordeloSor;
    m_sor->csoportBeszuras(-1, m_keresoSor, true);

    m_parancsSor = new QHBoxLayout;
    auto *gombSor = new QHBoxLayout;
    // The stretch keeps the command buttons at the left and pushes m_jobbSor and the closing
    // button to the right edge.
    gombSor->addLayout(m_parancsSor);
    gombSor->addStretch();
    m_jobbSor = new QHBoxLayout;
    gombSor->addLayout(m_jobbSor);
    BezarasBtn = new QPushButton(QStringLiteral("Bezárás"), this);
    BezarasBtn->setIcon(TarIkon(QStringLiteral("Megse")));
    // QDialog itself answers Esc with reject, so the button and the key end the window the same
    // way.
    connect(BezarasBtn, &QPushButton::clicked, this, &QDialog::reject);
    BillentyusGomb(BezarasBtn, QStringLiteral("[ Esc ]"), gombSor);

    m_racsOszlop = new QVBoxLayout;
    m_racsOszlop->setSpacing(0);
    m_racsOszlop->addWidget(wwDBGrid1, 1);
    m_racsOszlop->addWidget(Lablec);
    auto *tartalom = new QVBoxLayout;
    tartalom->setContentsMargins(8, 4, 8, 8);
    tartalom->addLayout(m_sor);
    tartalom->addLayout(m_racsOszlop, 1);
    tartalom->addLayout(gombSor);
    m_foSor = new QHBoxLayout;
    m_foSor->setContentsMargins(0, 0, 0, 0);
    m_foSor->addLayout(tartalom, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Fejlec);
    layout->addLayout(m_foSor, 1);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

// key triggers the button while billentyu is only the text shown for it, so the caller must keep
// the two in step. muvelet must hold a callable, since a click on an empty one throws.
QPushButton *ListaAblak::Gomb(const QString &text, const QString &kepNev, const QKeySequence &key, const QString &billentyu,
                              std::function<void()> muvelet, QLabel **billentyuCimke)
{
    auto *gomb = new QPushButton(text, this);
    // A later setText on the button replaces this shortcut, which then has to be set again.
    gomb->setShortcut(key);
    gomb->setIcon(TarIkon(kepNev));
    QLabel *cimke = BillentyusGomb(gomb, billentyu, m_parancsSor);
    if (billentyuCimke)
        *billentyuCimke = cimke;
    connect(gomb, &QPushButton::clicked, this, muvelet);
    return gomb;
}

// Finds the column layout that directly holds the button and moves it whole, so its key label goes
// along. A button outside m_parancsSor is left where it is.
void ListaAblak::Jobbra(QPushButton *gomb)
{
    for (int i = 0; i < m_parancsSor->count(); ++i) {
        QLayout *oszlop = m_parancsSor->itemAt(i)->layout();
        if (oszlop && oszlop->indexOf(gomb) >= 0) {
            // The column must leave its old row first, because a layout can have only one parent.
            m_parancsSor->takeAt(i);
            m_jobbSor->addLayout(oszlop);
            return;
        }
    }
}

QHBoxLayout *ListaAblak::sorCsoport(bool elol)
{
    auto *csoport = new QHBoxLayout;
    // Index 0 places the group ahead of the search group that the constructor put in.
    m_sor->csoportBeszuras(elol ? 0 : -1, csoport);
    return csoport;
}

void ListaAblak::BalPanel(QWidget *panel)
{
    m_foSor->insertWidget(0, panel);
}

void ListaAblak::KeresesNelkul()
{
    // The widgets are hidden, not deleted, because Lista was given pointers to the box and the
    // hint.
    for (QWidget *w : {static_cast<QWidget *>(m_keresesCimke), static_cast<QWidget *>(KeresoMezo), static_cast<QWidget *>(KeresesInfoLabel)})
        w->hide();
}

void ListaAblak::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    SkalazottMinimumMeret(this, m_minWidth, m_minHeight);
    AblakMeretBetoltes(this);
    AblakElhelyezes(this);
    FormShow();
}

void ListaAblak::hideEvent(QHideEvent *event)
{
    AblakMeretMentes(this);
    QDialog::hideEvent(event);
}

void ListaAblak::Frissites()
{
    // The row can be looked for only among the rows already listed, so the query comes first. An
    // id that is no longer listed is no error here.
    GenerateQuery();
    Lista->pozicionalas(PozicioID);
}

void ListaAblak::FrissitActExecute()
{
    // An empty list has no current row, so the earlier PozicioID is kept and a later refresh can
    // still return to it.
    if (!Lista->ures())
        PozicioID = Lista->aktualisId();
    Frissites();
}
