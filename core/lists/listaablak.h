#pragma once

#include <QDialog>
#include <QKeySequence>
#include <functional>

class AblakFejlec;
class GridLablec;
class KeresoLista;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QVBoxLayout;
class TordeloSor;

// A list window: header, the sortable and searchable grid with its search box, the grid's footer,
// a row of command buttons with their key labels ending in "Bezárás", and its size kept per user.
// Windows derive from it and build the list's statement in GenerateQuery.
class ListaAblak : public QDialog {
    Q_OBJECT
public:
    // gridNev names the saved column layout; minWidth is at 96 pixels per inch.
    ListaAblak(const QString &gridNev, int minWidth, QWidget *parent, int minHeight = 510);

    // Runs the list's statement through Lista.
    virtual void GenerateQuery() = 0;
    // A window with totals computes them here and writes them into Lablec; runs after every
    // listing of the statement.
    virtual void CalcOsszesen() {}
    // The one refresh of a list: keeps the focused column, lists again and puts the cursor on
    // PozicioID (else the first row).
    void Frissites();
    // Opens the edit dialog of a row (id 0: a new row); after OK the list shows the saved row.
    // elokeszites gives the dialog the rest of its inputs.
    template <class Szerkeszto>
    bool Szerkesztes(int id, const std::function<void(Szerkeszto &)> &elokeszites = {})
    {
        Szerkeszto form(this);
        form.SzerkesztettID = id;
        if (elokeszites)
            elokeszites(form);
        if (form.exec() != QDialog::Accepted)
            return false;
        PozicioID = form.MentettID;
        Frissites();
        return true;
    }
    // "Frissítés" (F5): the refresh that stays on the current row.
    void FrissitActExecute();

    AblakFejlec *Fejlec = nullptr;
    QTableView *wwDBGrid1 = nullptr;
    // Hidden unless the window shows it.
    GridLablec *Lablec = nullptr;
    QLineEdit *KeresoMezo = nullptr;
    QLabel *KeresesInfoLabel = nullptr;
    QPushButton *BezarasBtn = nullptr;
    QMenu *GridMenu = nullptr;
    KeresoLista *Lista = nullptr;
    int PozicioID = 0;

protected:
    // A command button with its picture, key and key label ("[ F5 ]"); the buttons stand in the order
    // they are made. billentyuCimke, when given, receives the label.
    QPushButton *Gomb(const QString &text, const QString &kepNev, const QKeySequence &key, const QString &billentyu,
                      std::function<void()> muvelet, QLabel **billentyuCimke = nullptr);
    // Moves a command button (with its key label) to the right end of the row, before "Bezárás";
    // buttons moved so keep their order.
    void Jobbra(QPushButton *gomb);
    // The window's own show; the base has restored the size and placed the window first.
    virtual void FormShow() = 0;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The row of the search box, for what a window shows beside it.
    QHBoxLayout *keresoSor() const { return m_keresoSor; }
    // A group of controls kept on one line beside the search box, before it (elol) or after it;
    // on a narrow window the groups go on under one another.
    QHBoxLayout *sorCsoport(bool elol);
    // The column of the grid and its footer, for what a window shows in place of the grid.
    QVBoxLayout *racsOszlop() const { return m_racsOszlop; }
    // Puts panel at the left of the search box, the grid and the buttons (a tree of lists).
    void BalPanel(QWidget *panel);
    // A window whose list is not searched hides the search box with its label and hint; its row
    // stays for what the window shows there.
    void KeresesNelkul();

private:
    QLabel *m_keresesCimke = nullptr;
    QHBoxLayout *m_keresoSor = nullptr;
    TordeloSor *m_sor = nullptr;
    QVBoxLayout *m_racsOszlop = nullptr;
    QHBoxLayout *m_foSor = nullptr;
    QHBoxLayout *m_parancsSor = nullptr;
    QHBoxLayout *m_jobbSor = nullptr;
    int m_minWidth;
    int m_minHeight;
};
