#pragma once

#include "core/lists/nyilvantartas.h"

#include <functional>

class QMenu;
class QPushButton;

// What sets the product or the partner register apart in what they set up alike.
struct TorzsNyilvLeiras {
    QString objektumNev;
    QString cim;              // the caption, also before the count in the header
    QString gridNev;          // the saved column layout
    QString tetelNev;         // after the count in the header
    QString listaTabla;       // the temporary list, as TempTablaNev takes it
    // The field naming a row: the quick filter's, the list's first order and column, and the one a
    // picker looks for KeresendoNev in.
    QString nevMezo;
    QString szinSema;         // the palette's picture set of the window
    QString sugo;             // the F1 page
    QString ujFelirat;        // the "new" button
    QString ujTipp = {};      // its hint, none when empty
    // F4 opens the filter dialog through a "Szűrés" button, or through the key alone.
    bool szuresGomb = false;
    QString excelEgyszeru, excelBovitett;   // the items of the two exports
    QString importUj, importMeglevo;        // of "Adatok beemelése Excel-ből"
    QString racsCim;                        // the heading of the grid's menu
    QString rejtettKijelolt, rejtettOsszes; // of "Rejtett állapot visszavonása"
    QString ujJog, megtekintJog;            // recording a new row, viewing one
};

// A register of master data (products, partners): browsed from the main window and the picker of
// its rows for the whole program. Its list is a temporary table built from the conditions of its
// own filter dialog; it records, modifies, copies, deletes, imports and exports rows. A picker
// (KivalasztasID 0 or more) stands on the given row or name and may start a search; the keys typed
// on in the window it was opened from while it opened reach its own focus, in order.
class TorzsNyilvantartas : public Nyilvantartas {
    Q_OBJECT
public:
    ~TorzsNyilvantartas() override;

    // Picker mode: put into the search box on show.
    QString KezdoKeresoSzoveg;
    // With KivalasztasID 0: the row whose name begins with it is positioned on.
    QString KeresendoNev;
    // The extended Excel export lists the two comment columns.
    bool ExportMegjegyzessel = false;

    QPushButton *UjBtn = nullptr;
    QPushButton *MasolasBtn = nullptr;
    QPushButton *SzuresBtn = nullptr;   // where the register has one
    QPushButton *NyomtatasBtn = nullptr;
    QPushButton *EgyebBtn = nullptr;
    QPushButton *FrissitBtn = nullptr;
    QMenu *EgyebMenu = nullptr;

    void GenerateQuery() override;
    void SzuresActExecute();
    void UjActionExecute();
    void MasolasActExecute();
    // "Nyomtatás" (F9): the list printout.
    virtual void NyomtatasActExecute() = 0;
    // "Adatok beemelése Excel-ből": new rows ('U') or updates of existing ones ('M').
    virtual void ExcelImport(QChar mod) = 0;

protected:
    TorzsNyilvantartas(const TorzsNyilvLeiras &leiras, QWidget *parent);

    // The register's own filter dialog.
    virtual QDialog *Szuro() const = 0;
    // Builds the temporary list from the filter's conditions and gives the grid its columns; returns
    // the conditions' description lines.
    virtual QStringList ListaLetrehozas(const QSqlDatabase &conn) = 0;
    // The record editor on row szerkesztettId (0: a new row, a copy of masolandoId when that is not
    // 0); true after OK.
    virtual bool Szerkesztes(int szerkesztettId, int masolandoId) = 0;
    // A new row, a copy of masolandoId when that is not 0.
    virtual void Ujtetel(int masolandoId);
    // What the register reads and resets at every show before it lists.
    virtual void MegjelenitesElott() {}
    // The column the grid starts in.
    virtual QString KezdoOszlop() const;
    // The extended export (bovitett) or the plain one is chosen; the comments are handled already.
    virtual void BovitettExport(bool bovitett) { Q_UNUSED(bovitett); }
    // A further field the Excel export leaves out.
    virtual bool RejtettExportMezo(const QString &mezo) const { Q_UNUSED(mezo); return false; }

    // The command buttons in their order, made by the register's constructor after its filter
    // dialog and whatever stands before them in the tab order.
    void GombokLetrehozasa(const NyilvantartasTorles &torles);
    // "Egyéb" and the grid's menu: each with its heading, the register's items (egyeb, racs) and the
    // unhide items; "Egyéb" also the imports, followed by the register's further items (tovabbi).
    void MenukLetrehozasa(const std::function<void(QMenu *)> &egyeb, const std::function<void(QMenu *)> &tovabbi,
                          const std::function<void(QMenu *)> &racs);
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void setVisible(bool visible) override;
    void done(int r) override;

    const TorzsNyilvLeiras &Leiras() const { return m_leiras; }

private:
    void GepeltBillentyukAtvetele();
    void AktivalasVarasa();

    const TorzsNyilvLeiras m_leiras;
    // While a picker opens, the keys typed into other windows go to its focus (eventFilter); from
    // the first key that does not type on, they wait until it stands modal.
    bool m_nyilik = false;
    bool m_halasztott = false;
    // While a shown picker waits for the window manager's focus (AktivalasVarasa), a closing
    // waits with it (the first result, -1: none): the modal loop that ends it has not started yet.
    bool m_aktivalasraVar = false;
    int m_varoValasz = -1;
};
