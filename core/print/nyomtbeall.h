#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The print settings of one print from the preview: printer, tray, copies, duplex, top and bottom
// margins and the pages. Made by the preview as its child, it shows that preview's report and page
// choice and writes no store; the preview reads its controls after OK.
class TNyomtBeallForm : public QDialog {
    Q_OBJECT
public:
    explicit TNyomtBeallForm(QWidget *parent = nullptr);
    ~TNyomtBeallForm() override;

    QComboBox *NyomtatoCombo = nullptr;
    QComboBox *TalcaCombo = nullptr;
    QLineEdit *EditPeldanyszam = nullptr;
    QWidget *UpDownPeldanyszam = nullptr;
    QComboBox *ComboDuplex = nullptr;
    QLineEdit *FelsoMargo = nullptr;
    QWidget *UpDownFelsoMargo = nullptr;
    QLineEdit *Alsomargo = nullptr;
    QWidget *UpDownAlsomargo = nullptr;
    QRadioButton *RBOsszes = nullptr;
    QRadioButton *RBAktualis = nullptr;
    QRadioButton *RBResz = nullptr;
    QLineEdit *EditOldaltol = nullptr;
    QWidget *UpDownOldaltol = nullptr;
    QLineEdit *EditOldalig = nullptr;
    QWidget *UpDownOldalig = nullptr;
    QPushButton *RendbenBtn = nullptr;
    QPushButton *MegseBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

    void RendbenActExecute();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FeluletLetrehozasa();
    void FormShow();
    void ElhagyasiSzabaly(QWidget *edit);
    void MargoValtozas();
    void OldalValasztas();
};
