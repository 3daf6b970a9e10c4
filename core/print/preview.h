#pragma once

#include "core/egypeldany.h"

#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QPushButton;

namespace report {
class Report;
class ReportViewer;
} // namespace report

// The one preview window of the program: created at start-up, shown modally by every print window
// with its report. Accepted means the user printed.
class TPreviewForm : public QDialog, public EgyPeldanyos<TPreviewForm> {
    Q_OBJECT
public:
    explicit TPreviewForm(QWidget *parent = nullptr);

    report::ReportViewer *ppViewer1 = nullptr;
    // 0 normal, 1 an unsaved document (no printing), 3 label sheets and envelopes (fixed top and
    // bottom margins).
    int ElonezetTipus = 0;
    // "" all pages, "3" one page, "2-5" a range: set by the print settings, cleared at every show.
    QString NyomtatandoOldalak;

    QPushButton *ElsoOldalBtn = nullptr;
    QPushButton *ElozoOldalBtn = nullptr;
    QPushButton *KovOldalBtn = nullptr;
    QPushButton *UtolsoOldalBtn = nullptr;
    QPushButton *IgazitHBtn = nullptr;
    QPushButton *IgazitSzBtn = nullptr;
    QPushButton *NagyitBtn = nullptr;
    QPushButton *KicsinyitBtn = nullptr;
    QPushButton *BeallitasokBtn = nullptr;
    QPushButton *PDFExportBtn = nullptr;
    QPushButton *NyomtatasBtn = nullptr;
    QPushButton *BezarasBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    QAction *NyomtatasAct = nullptr;

    void ElsoOldalActExecute();
    void ElozoOldalActExecute();
    void KovOldalActExecute();
    void UtolsoOldalActExecute();
    void IgazitHBtnClick();
    void IgazitSzBtnClick();
    void NagyitBtnClick();
    void KicsinyitBtnClick();
    void NyomtatasActExecute();
    void PDFExportBtnClick();
    void BeallitasokBtnClick();
    void FormMouseWheelDown(bool ctrl);
    void FormMouseWheelUp(bool ctrl);

    void done(int result) override;
    // The report shown.
    report::Report *Riport() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FeluletLetrehozasa();
    QPushButton *Gomb(const QString &text, const QString &keyLabel, class QHBoxLayout *row);
    void FormShow();
    void NyomtatandoOldalakBeallitasa(const QString &oldalak);
    bool Fekvo() const;
};

// Shows report in the preview of kind tipus (ElonezetTipus); true when the user printed it.
bool RiportElonezet(report::Report &report, int tipus);
