#pragma once

#include <QDialog>

#include <functional>

class AblakFejlec;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLayout;
class QPushButton;

// The keys of the program's dialogs, for the dialog's keyPressEvent: F10 runs ok, F1 opens the help
// topic (if any), and Enter moves on in the dialog when the user navigates with Enter (EnterLepes).
// False when the key is none of these, for the dialog's own handling.
bool ParbeszedBillentyu(QWidget *ablak, QKeyEvent *event, const QString &sugoTema, const std::function<void()> &ok);

// A modal dialog of the program: a header, its content, and a button row of help, OK and Cancel.
// F10 is OK, F1 opens the help topic, Enter moves to the next control when the user navigates
// with Enter (else OK is the default button), and the position is kept for the run.
class ParbeszedAblak : public QDialog {
    Q_OBJECT
public:
    AblakFejlec *Fejlec = nullptr;
    QPushButton *HelpBtn = nullptr;   // none without a help topic
    QPushButton *OKBtn = nullptr;
    QPushButton *MegseBtn = nullptr;

    virtual void FormShow() = 0;

protected:
    ParbeszedAblak(const QString &okFelirat, const QString &sugoTema, QWidget *parent);
    // No slot of a subclass runs once it is destroyed (see VezerlokLevalasztasa).
    ~ParbeszedAblak() override;

    // Puts the header, the content and the button row together; balGomb stands at the row's left.
    void Elrendezes(QLayout *tartalom, QWidget *balGomb = nullptr);
    // What OK and F10 do.
    virtual void OKBtnClick() = 0;
    // A dialog that serves several tables opens the topic of the one in hand; the topic given at
    // construction makes the help button.
    void setSugoTema(const QString &sugoTema) { m_sugoTema = sugoTema; }
    // A failed check: the warning, then the focus on the control concerned; false.
    bool Hiba(const QString &uzenet, QWidget *fokusz);
    // A labelled row at the end of grid: one control across both columns, or two side by side.
    // The label's buddy is the first control.
    static QLabel *Sor(QGridLayout *grid, const QString &felirat, QWidget *elso, QWidget *masodik = nullptr);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_sugoTema;
};
