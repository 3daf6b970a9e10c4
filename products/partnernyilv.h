#pragma once

#include "core/egypeldany.h"
#include "core/lists/nyilvantartas.h"

struct PartnerListaFeltetelek;
class QAction;
class QMenu;
class QPushButton;
class TPartnerSzuresForm;

// The partner register: browses the partners from the main window and is the partner picker of
// the whole program. Its list is "#tempugyfelek", built from the conditions of its own filter dialog.
class TPartnernyilvForm : public Nyilvantartas, public EgyPeldanyos<TPartnernyilvForm> {
    Q_OBJECT
public:
    explicit TPartnernyilvForm(QWidget *parent = nullptr);
    ~TPartnernyilvForm() override;

    // Picker mode: put into the search box on show.
    QString KezdoKeresoSzoveg;
    // With KivalasztasID 0: the partner whose name begins with it is positioned on.
    QString KeresendoNev;
    // The Excel export lists the two comment columns.
    bool ExportMegjegyzessel = false;
    // The register's filter, made with it and gone with it; the openers preset it before it shows.
    TPartnerSzuresForm *Szures = nullptr;

    // The current partner; 0 and empty without one.
    int UgyfelQID() const;
    QString UgyfelQSZLANEV() const;

    QPushButton *UjBtn = nullptr;
    QPushButton *MasolasBtn = nullptr;
    QPushButton *SzuresBtn = nullptr;
    QPushButton *NyomtatasBtn = nullptr;
    QPushButton *EgyebBtn = nullptr;
    QPushButton *FrissitBtn = nullptr;
    QMenu *EgyebMenu = nullptr;
    QAction *BoritekAct = nullptr;

    void GenerateQuery() override;
    void SzuresKikapcsolas() override;
    void SzuresActExecute();
    void UjActionExecute();
    // With an empty list it records a new partner instead, the right of viewing tested first.
    void ModositActExecute() override;
    void MasolasActExecute();
    // "Nyomtatás" (F9): the list printout.
    void NyomtatasActExecute();
    // Ctrl+B: an envelope to the current partner's mailing address.
    // "Adatok beemelése Excel-ből": new partners ('U') or updates of existing ones ('M').
    void ExcelImport(QChar mod);
    void BoritekActExecute();
    // Address labels of the current partner, or of the whole list.
    void EtikettNyomtatas(bool teljesLista);

protected:
    void FormShow() override;

private:
    void GombokLetrehozasa();
    void MenukLetrehozasa();
    // The partner editor on a new partner (a copy of masolandoId when that is not 0).
    void Ujtetel(int masolandoId);
    bool Szerkesztes(int szerkesztettId, int masolandoId);
    NyilvantartasTorles TorlesBeallitas() const;
    PartnerListaFeltetelek ListaFeltetelek() const;
};

// Opens the partner register, the one way every window does: the right PARTNERNYILV_BELEP, refused
// while the register is open, the filter dialog reset and preset to the active partners. With
// KivalasztasID -1 it browses; 0 or more picks (a positive id is preselected, with 0 the partner
// whose name begins with KeresendoNev), starting a search with KezdoKeresoSzoveg. True after a
// partner was picked, with its id and name in UgyfelID and UgyfelNev.
bool PartnerNyilvantartasMegnyitasa(QWidget *hivo, int KivalasztasID, const QString &KezdoKeresoSzoveg = QString(),
                                    const QString &KeresendoNev = QString(), int *UgyfelID = nullptr, QString *UgyfelNev = nullptr);
