/*
 * Edits the look of one printed text block through combo boxes and tick boxes. FormShow copies the
 * four public fields into the controls and MentesActExecute copies the controls back, so the
 * caller must fill the fields before the dialog is shown and read them only after it was accepted.
 */
#include "core/print/stilusbeallalap.h"

#include "core/common.h"
#include "core/widgets/ablakfejlec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

TStilusBeallAlapForm::TStilusBeallAlapForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Mentés"), QString(), parent)
{
    setObjectName(QStringLiteral("StilusBeallAlapForm"));
    Fejlec->setFelirat(QStringLiteral("Stílus beállítása"));
    setWindowTitle(QStringLiteral("Stílus beállítása"));

    BetutipusCombo = new QComboBox(this);
    BetumeretCombo = new QComboBox(this);
    // A size outside this list cannot be shown; FormShow then falls back to the first entry.
    for (int meret : {7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        BetumeretCombo->addItem(QString::number(meret));
    IgazitasCombo = new QComboBox(this);
    // The order on screen is left, centre, right, which differs from the values of Igazitas, so an
    // index must be translated both ways.
    IgazitasCombo->addItems({QStringLiteral("balra"), QStringLiteral("középre"), QStringLiteral("jobbra")});
    CBBold = new QCheckBox(QStringLiteral("Félkövér"), this);
    CBItalic = new QCheckBox(QStringLiteral("Dőlt"), this);
    CBUnderline = new QCheckBox(QStringLiteral("Aláhúzott"), this);
    CBStrikeOut = new QCheckBox(QStringLiteral("Áthúzott"), this);

    auto *grid = new QGridLayout;
    Sor(grid, QStringLiteral("Betűtípus és méret:"), BetutipusCombo, BetumeretCombo);
    Sor(grid, QStringLiteral("Igazítás:"), IgazitasCombo);
    auto *stilus = new QHBoxLayout;
    for (QCheckBox *doboz : {CBBold, CBItalic, CBUnderline, CBStrikeOut})
        stilus->addWidget(doboz);
    auto *stilusSor = new QWidget(this);
    stilusSor->setLayout(stilus);
    Sor(grid, QStringLiteral("Stílus:"), stilusSor);
    Elrendezes(grid);
}

void TStilusBeallAlapForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigBeallitasok"));
    AblakKozepre(this, nullptr);
    AblakPozicioBetoltes(this);
    BetutipusValasztoFeltoltes(BetutipusCombo, BetuNev);
    const int meret = BetumeretCombo->findText(QString::number(BetuMeret));
    // A BetuMeret of 15 is not found, so index 0, size 7, is selected, and saving would then store
    // 7.
    BetumeretCombo->setCurrentIndex(meret >= 0 ? meret : 0);
    // Kozepre is 2 but stands at index 1, and Jobbra is 1 but stands at index 2.
    IgazitasCombo->setCurrentIndex(Igazitas == Kozepre ? 1 : Igazitas == Jobbra ? 2 : 0);
    CBBold->setChecked(BetuStilus & Felkover);
    CBItalic->setChecked(BetuStilus & Dolt);
    CBUnderline->setChecked(BetuStilus & Alahuzott);
    CBStrikeOut->setChecked(BetuStilus & Athuzott);
}

void TStilusBeallAlapForm::MentesActExecute()
{
    BetuNev = BetutipusCombo->currentText();
    BetuMeret = BetumeretCombo->currentText().toInt();
    Igazitas = IgazitasCombo->currentIndex() == 1 ? Kozepre : IgazitasCombo->currentIndex() == 2 ? Jobbra : Balra;
    // Bold and underlined together give 1 | 4 = 5.
    BetuStilus = (CBBold->isChecked() ? Felkover : 0) | (CBItalic->isChecked() ? Dolt : 0) | (CBUnderline->isChecked() ? Alahuzott : 0)
               | (CBStrikeOut->isChecked() ? Athuzott : 0);
    accept();
}
