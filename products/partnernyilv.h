#pragma once

#include "core/egypeldany.h"
#include "core/lists/torzsnyilv.h"

struct PartnerListaFeltetelek;
class QAction;
class TPartnerSzuresForm;

// The partner register: browses the partners from the main window and is the partner picker of
// the whole program. Its list is "#tempugyfelek", built from the conditions of its own filter dialog.
class TPartnernyilvForm : public TorzsNyilvantartas, public EgyPeldanyos<TPartnernyilvForm> {
    Q_OBJECT
public:
    explicit TPartnernyilvForm(QWidget *parent = nullptr);

    // The register's filter, made with it and gone with it; the openers preset it before it shows.
    TPartnerSzuresForm *Szures = nullptr;

    // The current partner; 0 and empty without one.
    int UgyfelQID() const;
    QString UgyfelQSZLANEV() const;

    QAction *BoritekAct = nullptr;

    void SzuresKikapcsolas() override;
    // With an empty list it records a new partner instead, the right of viewing tested first.
    void ModositActExecute() override;
    void NyomtatasActExecute() override;
    void ExcelImport(QChar mod) override;
    // Ctrl+B: an envelope to the current partner's mailing address.
    void BoritekActExecute();
    // Address labels of the current partner, or of the whole list.
    void EtikettNyomtatas(bool teljesLista);

protected:
    QDialog *Szuro() const override;
    QStringList ListaLetrehozas(const QSqlDatabase &conn) override;
    bool Szerkesztes(int szerkesztettId, int masolandoId) override;
    bool RejtettExportMezo(const QString &mezo) const override;

private:
    void Menuk();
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
