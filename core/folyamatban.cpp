/*
 * Shows a small frameless window with a message and an optional progress bar while long work keeps
 * the event loop busy. Callers get it from Folyamatban, open it with Mutat, and may then size the
 * bar with Lepesek and advance it with Lepes.
 */
#include "core/folyamatban.h"

#include "core/keptar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFolyamatbanForm::TFolyamatbanForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(false);
    setObjectName(QStringLiteral("FolyamatbanForm"));
    setStyleSheet(QStringLiteral("#FolyamatbanForm { border: 1px solid #808080; }"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    Kep = new QLabel(this);
    UzenetLabel = new QLabel(this);
    UzenetLabel->setWordWrap(true);
    UzenetLabel->setMinimumWidth(260);
    row->addWidget(Kep);
    row->addWidget(UzenetLabel, 1);
    layout->addLayout(row);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);
}

TFolyamatbanForm &Folyamatban()
{
    if (TFolyamatbanForm *nyitott = EgyPeldany<TFolyamatbanForm>())
        return *nyitott;
    return *new TFolyamatbanForm;
}

void TFolyamatbanForm::Mutat(const QString &uzenet)
{
    ProgressBar1->hide();
    show();
    if (!uzenet.isEmpty()) {
        // The text must follow show(), whose showEvent would overwrite it. The events are then
        // processed so that it is painted before the work goes on.
        Uzenet(uzenet);
        QApplication::processEvents();
    }
}

void TFolyamatbanForm::Uzenet(const QString &uzenet)
{
    UzenetLabel->setText(uzenet);
}

void TFolyamatbanForm::Lepesek(int darab)
{
    // A count of zero or less gives the range 0 to 0, which QProgressBar draws as a busy
    // indicator.
    ProgressBar1->setRange(0, qMax(0, darab));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
}

void TFolyamatbanForm::Lepes()
{
    // After Lepesek(3) a fourth step changes nothing, as QProgressBar ignores values beyond its
    // range.
    Lepes(ProgressBar1->value() + 1);
}

void TFolyamatbanForm::Lepes(int lepes)
{
    ProgressBar1->setValue(lepes);
}

void TFolyamatbanForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Kep->setPixmap(TarKep(QStringLiteral("Homokora")));
    UzenetLabel->setText(QStringLiteral("Kis türelmét kérem..."));
    QApplication::processEvents();
}

void TFolyamatbanForm::hideEvent(QHideEvent *event)
{
    ProgressBar1->hide();
    QDialog::hideEvent(event);
}
