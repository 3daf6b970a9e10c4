#pragma once

#include "core/egypeldany.h"
#include "documents/bizonylatnyilv.h"

struct Megnyitok;

// The register of transfers between warehouses (ATADAS, two lines of kind 'A' per item: the
// source's and the target's), filtered by its own Szures. A transfer has no partner, so there is
// no partner card, storno copy or derived document.
class TAtadasnyilvForm : public BizonylatNyilvantartas, public EgyPeldanyos<TAtadasnyilvForm> {
    Q_OBJECT
public:
    explicit TAtadasnyilvForm(QWidget *parent = nullptr);

    BizonylatSzuroAblak *Szuro() const override { return Szures; }
    TAtadasSzuresForm *Szures = nullptr;

    QMenu *VonalkodMenu = nullptr;

protected:
    BizonylatListaFeltetelek ListaFeltetelek() const override;
    int Kiallitas(int modositandoId, int forrasId, bool storno) override;
    void BizonylatNyomtatasa(int id) override;
    void ListaNyomtatasa() override;
};

// The names the transfer register's conditions are written against.
extern const BizonylatSzuresMezok AtadasMezok;

// The openers. Each first refuses a user allowed exactly one warehouse, then tests its rights (the
// main window's were tested by the main window). The main window's "Raktárak közötti átadások
// áttekintése" lists the user's default period; the product's lists every date of that product.
void AtadasokAttekintese(QWidget *hivo);
void TermekAtadasai(QWidget *hivo, int termekId, const QString &termekNev);

// Puts the windows of the kind that other subsystems open into the openers of the run.
void AtadasMegnyitokFelvetele(Megnyitok &m);
