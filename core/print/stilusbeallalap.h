#pragma once

#include "core/editors/parbeszedablak.h"

#include <QString>

class QCheckBox;
class QComboBox;

// The look of one printed text block: font, size, alignment and emphasis. The caller fills the
// four fields, shows the dialog and reads them back after OK; the dialog stores nothing.
class TStilusBeallAlapForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TStilusBeallAlapForm(QWidget *parent);

    // The bits of BetuStilus.
    enum { Felkover = 1, Dolt = 2, Alahuzott = 4, Athuzott = 8 };
    // Values of Igazitas, in the order of left, right and centre justification.
    enum { Balra = 0, Jobbra = 1, Kozepre = 2 };

    QString BetuNev;
    int BetuMeret = 8;
    int Igazitas = Balra;
    int BetuStilus = 0;

    QComboBox *BetutipusCombo = nullptr;
    QComboBox *BetumeretCombo = nullptr;
    QComboBox *IgazitasCombo = nullptr;
    QCheckBox *CBBold = nullptr;
    QCheckBox *CBItalic = nullptr;
    QCheckBox *CBUnderline = nullptr;
    QCheckBox *CBStrikeOut = nullptr;

    void FormShow() override;
    void MentesActExecute();

protected:
    void OKBtnClick() override { MentesActExecute(); }
};

