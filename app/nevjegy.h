#pragma once

#include <QDialog>
#include <QStringList>

class AblakFejlec;
class LinkCimke;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The about box: program, version, this computer, the server it connects to and the maker. The
// built-in administrator changes the installation's data source here.
class TNevjegyForm : public QDialog {
    Q_OBJECT
public:
    explicit TNevjegyForm(QWidget *parent = nullptr);

    void FormShow();
    void SzinekBeallitasa();
    void EmailClick();
    void WEBClick();
    void LinkUgyfelszolgalatClick();
    void fcLabelCsatlakozasInfoClick();
    void ButtonSaveClick();
    void ButtonCancelClick();
    void AdatForrasButtonsRefresh();

    // The program's command line (without the program): a data source given there is changed there.
    QStringList Parancssor;

    AblakFejlec *Fejlec = nullptr;
    QLabel *LabelVerzio = nullptr;
    QLabel *LabelComputerName = nullptr;
    LinkCimke *fcLabelCsatlakozasInfo = nullptr;
    QLineEdit *EditAdatforras = nullptr;
    QToolButton *ButtonSave = nullptr;
    QToolButton *ButtonCancel = nullptr;
    QLabel *KeszitoNev = nullptr;
    QLabel *KeszitoCim = nullptr;
    QLabel *LabelTelefonFelirat = nullptr;
    LinkCimke *LinkUgyfelszolgalat = nullptr;
    LinkCimke *Email = nullptr;
    LinkCimke *WEB = nullptr;
    QLabel *LogoImg = nullptr;
    QPushButton *KilepBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

