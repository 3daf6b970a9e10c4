#pragma once

#include "core/egypeldany.h"
#include "documents/bizonylatnyilv.h"

struct Megnyitok;

// The register of goods receipts (BEVETBIZONYLAT, lines of kind '+'), filtered by its own
// Szures. Beyond the common commands a receipt can be turned into a delivery note.
class TBevetelezesnyilvForm : public BizonylatNyilvantartas, public EgyPeldanyos<TBevetelezesnyilvForm> {
    Q_OBJECT
public:
    explicit TBevetelezesnyilvForm(QWidget *parent = nullptr);

    BizonylatSzuroAblak *Szuro() const override { return Szures; }
    TBevetelezesSzuresForm *Szures = nullptr;

    // "Bevételezés alapján kiadás készítése".
    void KiadasMeghivActExecute();

    QAction *KiadasMeghivAct = nullptr;
    QMenu *VonalkodMenu = nullptr;

protected:
    BizonylatListaFeltetelek ListaFeltetelek() const override;
    int Kiallitas(int modositandoId, int forrasId, bool storno) override;
    void BizonylatNyomtatasa(int id) override;
    void ListaNyomtatasa() override;
};

// The names the receipt register's conditions are written against.
extern const BizonylatSzuresMezok BevetelezesMezok;

// The openers; each tests its rights. The main window's "Bevételezések áttekintése" lists the
// user's default period; the others list every date of one product, one partner or one number.
void BevetelezesekAttekintese(QWidget *hivo);
void TermekBevetelezesei(QWidget *hivo, int termekId, const QString &termekNev);
void PartnerBevetelezesei(QWidget *hivo, int partnerId, const QString &partnerNev);

// Puts the windows of the kind that other subsystems open into the openers of the run.
void BevetelezesMegnyitokFelvetele(Megnyitok &m);
