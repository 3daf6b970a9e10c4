#pragma once

#include "core/editors/parbeszedablak.h"
#include "platform/report/report.h"

#include <QImage>

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

// One envelope: the addressee's lines in the lower right half and, in the upper left corner, the
// company as sender (as text, its logo, or both). The caller fills the address box; the envelope
// size, the sender mode and the sender's country line are kept per user.
class TBoritekForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TBoritekForm(QWidget *parent);

    QPlainTextEdit *Memo1 = nullptr;
    QRadioButton *RBNincs = nullptr;
    QRadioButton *RBSzoveg = nullptr;
    QRadioButton *RBLogo = nullptr;
    QRadioButton *RBLogoSzoveg = nullptr;
    QCheckBox *CBOrszag = nullptr;
    // "LA4", "LC6", "LC6/5", "LC5": at most one down.
    QToolButton *MeretGombok[4] = {};

    report::Report ppReport1;

    void FormShow() override;
    // The stored value of the size button down; empty when none is.
    QString Meret() const;

protected:
    void OKBtnClick() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FeladoAllapot();
    void RiportKeszites(const QString &mod);
};

// "Boríték címzése" of a list of a partner's rows: behind BORITEK_CIMZESE, the envelope addressed to
// the partner ugyfelId by its mailing address, or an empty one for 0.
void PartnerBoritek(QWidget *hivo, int ugyfelId);
