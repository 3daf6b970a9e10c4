#pragma once

#include "core/egypeldany.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress window of long work: shown modelessly, the caller writes its step and drives the bar.
class TFolyamatbanForm : public QDialog, public EgyPeldanyos<TFolyamatbanForm> {
    Q_OBJECT
public:
    explicit TFolyamatbanForm(QWidget *parent = nullptr);

    QLabel *Kep = nullptr;
    QLabel *UzenetLabel = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

// The run's one progress window, made at its first need (the main window frees it).
TFolyamatbanForm &Folyamatban();
