/*
 * Gives the dialogs their common frame and key handling. The constructor creates the header and
 * the buttons but places none of them; the subclass then passes its content to Elrendezes once,
 * which installs the dialog's layout. Each showing runs showEvent, where the subclass's FormShow
 * prepares the controls before the size is settled. A click on OK and F10 both end in OKBtnClick,
 * while Mégse goes straight to reject.
 */
#include "core/editors/parbeszedablak.h"

#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/enternavigacio.h"
#include "core/common.h"
#include "core/futasiallapot.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ParbeszedAblak::ParbeszedAblak(const QString &okFelirat, const QString &sugoTema, QWidget *parent)
    : QDialog(parent)
    , m_sugoTema(sugoTema)
{
    Fejlec = new AblakFejlec(this);
    if (!sugoTema.isEmpty()) {
        HelpBtn = new QPushButton(QStringLiteral("Segítség [F1]"), this);
        HelpBtn->setAutoDefault(false);
        MezokKoztiGomb(HelpBtn);
        // The topic is read at the click, so one set later by setSugoTema is what opens.
        connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpTemakor(m_sugoTema); });
    }
    OKBtn = new QPushButton(okFelirat, this);
    MegseBtn = new QPushButton(QStringLiteral("Mégse"), this);
    EscGomb(MegseBtn);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(MegseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

ParbeszedAblak::~ParbeszedAblak()
{
    VezerlokLevalasztasa(this);
}

void ParbeszedAblak::Elrendezes(QLayout *tartalom, QWidget *balGomb)
{
    auto *gombok = new QHBoxLayout;
    for (QWidget *gomb : {balGomb, static_cast<QWidget *>(HelpBtn)})
        if (gomb)
            gombok->addWidget(gomb);
    gombok->addStretch();
    gombok->addWidget(OKBtn);
    gombok->addWidget(MegseBtn);
    auto *also = new QVBoxLayout;
    also->setContentsMargins(8, 4, 8, 8);
    also->addLayout(tartalom, 1);
    also->addLayout(gombok);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Fejlec);
    layout->addLayout(also, 1);
}

bool ParbeszedAblak::Hiba(const QString &uzenet, QWidget *fokusz)
{
    Figyelmeztetes(uzenet, QStringLiteral("Figyelmeztetés"));
    if (fokusz)
        fokusz->setFocus();
    return false;
}

QLabel *ParbeszedAblak::Sor(QGridLayout *grid, const QString &felirat, QWidget *elso, QWidget *masodik)
{
    // An empty QGridLayout already reports one row, so the first call fills row 1 and the next one
    // row 2.
    const int row = grid->rowCount();
    auto *label = new QLabel(felirat, elso->parentWidget());
    label->setBuddy(elso);
    grid->addWidget(label, row, 0);
    // A lone control spans columns 1 and 2; with masodik it keeps to column 1.
    grid->addWidget(elso, row, 1, 1, masodik ? 1 : 2);
    if (masodik)
        grid->addWidget(masodik, row, 2);
    return label;
}

void ParbeszedAblak::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Decided at each showing, so a changed EnterNavigacio takes effect the next time the dialog
    // opens.
    OKBtn->setDefault(!Futas.EnterNavigacio);
    FormShow();
    // What FormShow showed or hid is laid out before the dialog reaches the screen, so that it is
    // placed and kept on the screen at its size. A dialog that takes its size from its content takes
    // it from what FormShow left, not from what stood before, and keeps it when shown again.
    if (layout()) {
        layout()->activate();
        // resize() sets WA_Resized, and adjustSize() goes through it, so a dialog is fitted once
        // and a size set beforehand is left alone.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
    }
}

void ParbeszedAblak::hideEvent(QHideEvent *event)
{
    AblakPozicioMentes(this);
    QDialog::hideEvent(event);
}

bool ParbeszedBillentyu(QWidget *ablak, QKeyEvent *event, const QString &sugoTema, const std::function<void()> &ok)
{
    switch (event->key()) {
    case Qt::Key_F10:
        ok();
        return true;
    case Qt::Key_F1:
        if (!sugoTema.isEmpty())
            HelpTemakor(sugoTema);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // False lets QDialog have the key, and it then clicks the default button.
        return EnterLepes(ablak, event);
    default:
        return false;
    }
}

void ParbeszedAblak::keyPressEvent(QKeyEvent *event)
{
    if (!ParbeszedBillentyu(this, event, m_sugoTema, [this] { OKBtnClick(); }))
        QDialog::keyPressEvent(event);
}
