#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QTextCharFormat;
class QTextEdit;

// The larger editor of rich-text notes, opened through MegjegyzesSzerkesztes on the text of a
// caller's note field.
class TMemoSzerkesztForm : public QDialog {
    Q_OBJECT
public:
    explicit TMemoSzerkesztForm(QWidget *parent = nullptr);

    void done(int result) override;

    QTextEdit *DBRichEdit1 = nullptr;
    QLabel *LabelSorokSzama = nullptr;
    QAction *ActBalraIgazit = nullptr;
    QAction *ActKozepreIgazit = nullptr;
    QAction *ActJobbraIgazit = nullptr;
    QAction *ActBold = nullptr;
    QAction *ActItalic = nullptr;
    QAction *ActUnderline = nullptr;
    QAction *ActStikeOut = nullptr;
    QAction *ActCut = nullptr;
    QAction *ActCopy = nullptr;
    QAction *ActPaste = nullptr;
    QAction *ActBetuSzin = nullptr;
    QComboBox *BetumeretCombo = nullptr;
    QFontComboBox *BetutipusCombo = nullptr;
    QPushButton *RendbenBtn = nullptr;
    QPushButton *MegseBtn = nullptr;
    QPushButton *SugoBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FeluletLetrehozasa();
    QAction *Parancs(const QString &text, const QString &buttonText, const QKeySequence &shortcut, bool checkable);
    void SzinekBeallitasa();
    // Brings the toolbar in line with the selection.
    void EszkoztarFrissites();
    void SorokSzamaFrissites();
    void Igazitas(Qt::Alignment alignment);
    void Formazas(const QTextCharFormat &format);
    void BetuSzin();
    void Rendben();

    // Set while the toolbar follows the selection: its own changes must not format the text.
    bool m_frissites = false;
    bool m_elsoMegjelenes = true;
};

// Opens the note editor on the text of edit; Cancel puts the old text back.
void MegjegyzesSzerkesztes(QTextEdit *edit);
// From now on a double click on edit first moves the focus to fokusz, so that the window stores
// its pending edits, and then opens the note editor on edit.
void DuplaKattintasraSzerkesztes(QTextEdit *edit, QWidget *fokusz);
