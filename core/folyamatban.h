#pragma once

#include "core/egypeldany.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress window of long work: shown modelessly, the caller names its step and drives the bar.
class TFolyamatbanForm : public QDialog, public EgyPeldanyos<TFolyamatbanForm> {
    Q_OBJECT
public:
    explicit TFolyamatbanForm(QWidget *parent = nullptr);

    // Shows the window without its bar; a step given replaces "Kis türelmét kérem...", which
    // showing writes.
    void Mutat(const QString &uzenet = QString());
    void Uzenet(const QString &uzenet);
    // The bar from 0 to darab, shown.
    void Lepesek(int darab);
    // The bar one step further, or at lepes.
    void Lepes();
    void Lepes(int lepes);

    QLabel *Kep = nullptr;
    QLabel *UzenetLabel = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

// The run's one progress window, made at its first need (the main window frees it).
TFolyamatbanForm &Folyamatban();
