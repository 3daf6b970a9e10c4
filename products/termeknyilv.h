#pragma once

#include "core/egypeldany.h"
#include "core/lists/torzsnyilv.h"

struct TTermekIDLista;
struct TermekListaFeltetelek;
class QComboBox;
class QMenu;
class TTermekSzuresForm;

// The product register: browses the products from the main window and is the product picker of
// the whole program. Its list is "#temptermekek", built from the conditions of its own filter dialog.
class TTermeknyilvForm : public TorzsNyilvantartas, public EgyPeldanyos<TTermeknyilvForm> {
    Q_OBJECT
public:
    explicit TTermeknyilvForm(QWidget *parent = nullptr);

    // 0: the default-warehouse rule; -1 or an unknown id: every warehouse.
    int KezdoRaktarID = 0;
    QString FokuszOszlop;

    // The extended Excel export also lists the last purchase prices.
    bool ExportUtbeszarral = false;
    bool MinKeszletFigyelmeztetes = false;
    bool PolchelyKezeles = false;
    // The register's filter, made with it and gone with it; the openers preset it before it shows.
    TTermekSzuresForm *Szures = nullptr;

    // The current product; 0 and empty without one.
    int TermekQID() const;
    QString TermekQMEGNEVEZES() const;
    // The chosen warehouse; 0 for "Összes raktár".
    int DBComboRaktarErtek() const;
    // The warehouse the register shows while it is on screen with its warehouse choice; else 0.
    int MutatottRaktar() const;
    // The list is narrowed by a filter (its marker shows).
    bool SzurtLista() const;
    // Moves the list one row back (irany < 0) or on; the product it then stands on (0: none).
    int Lepes(int irany);

    QComboBox *DBComboRaktar = nullptr;
    QLabel *LabelComboRaktar = nullptr;
    QAction *KeszletInfoAct = nullptr;
    QAction *KeszletInfoElem = nullptr;
    QAction *AtadasRogzitesAct = nullptr;
    QAction *BevetelezesRogzitesAct = nullptr;
    QAction *KiadasRogzitesAct = nullptr;
    QAction *BevetelezesekAct = nullptr;
    QAction *AtadasokAct = nullptr;
    QAction *MozgasokAct = nullptr;
    QMenu *KeszletMozgatasMenu = nullptr;
    QMenu *KeszletMozgasokMenu = nullptr;

    void SzuresKikapcsolas() override;
    void BevetelezesRogzitesExecute();
    void KiadasRogzitesExecute();
    void AtadasRogzitesExecute();
    void MozgasokActExecute();
    void ModositActExecute() override;
    void NyomtatasActExecute() override;
    void ExcelImport(QChar mod) override;
    void AfakulcsCsoportosModositas();
    void TomegesAtarazas();
    void KeszletInfoActExecute();
    // Labels of the current product (kivalasztott) or of every listed one, the copies chosen per product.
    void VonalkodNyomtatasPro(bool kivalasztott);
    // One label per unit of the listed stock, after a question naming their number.
    void VonalkodKeszletSzerint();

protected:
    QColor SorSzin(const QSqlRecord &rekord) const override;
    QDialog *Szuro() const override;
    QStringList ListaLetrehozas(const QSqlDatabase &conn) override;
    // The product editor; true after OK.
    bool Szerkesztes(int szerkesztettId, int masolandoId) override;
    // After a new product, a word when the chosen warehouse may hide it.
    void Ujtetel(int masolandoId) override;
    void MegjelenitesElott() override;
    QString KezdoOszlop() const override;
    void BovitettExport(bool bovitett) override;
    bool RejtettExportMezo(const QString &mezo) const override;

private:
    void Menuk();
    void MenuAllapot();
    void RaktarakBetoltese();
    int KezdoRaktar() const;
    // The warehouse whose shelf column is listed; 0 when none.
    int PolchelyRaktar() const;
    template <class Dialogus>
    void ArModositas(const QString &jog);
    NyilvantartasTorles TorlesBeallitas() const;
    // The filter dialog's values and the register's state the list is built from.
    TermekListaFeltetelek ListaFeltetelek() const;

    struct Raktar {
        int id;
        QString nev;
        bool alapertelmezett;
    };
    QList<Raktar> m_raktarak;   // RaktarQ
};

// The main window's opening of the register to browse: Mode "DUPLA_MEGNEVEZES", "DUPLA_TERMEKKOD" or
// "DUPLA_CIKKSZAM" lists the duplicates, IDLista the products of a document. The caller has tested
// the right to open the register.
void TermekNyilvantartasBongeszes(const QString &Mode, const TTermekIDLista &IDLista);
// The product picker of a filter dialog ("Keresés [F3]"): the active products, positioned on
// kivalasztasId, else looking for keresendoNev. After OK id and nev hold the chosen product; false
// without the right, while the register is open, or after Cancel.
bool TermekValasztasSzurohoz(QWidget *hivo, int kivalasztasId, const QString &keresendoNev, int &id, QString &nev);
