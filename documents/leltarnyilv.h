#pragma once

#include "core/egypeldany.h"
#include "documents/bizonylatnyilv.h"

struct Megnyitok;

// The register of stocktake corrections (LELTAR, lines of kind 'L'), filtered by its own Szures,
// with the number of corrected lines of each correction and their total. A correction has no
// number, partner or amounts: its id is its serial, and there is no copy or derived document.
class TLeltarnyilvForm : public BizonylatNyilvantartas, public EgyPeldanyos<TLeltarnyilvForm> {
    Q_OBJECT
public:
    explicit TLeltarnyilvForm(QWidget *parent = nullptr);

    BizonylatSzuroAblak *Szuro() const override { return Szures; }
    TLeltarSzuresForm *Szures = nullptr;

    void CalcOsszesen() override;
    double ListaOsszeg(const QString &mezo) const override;

    double TetelszamOsszesen = 0;

protected:
    BizonylatListaFeltetelek ListaFeltetelek() const override;
    QStringList ListaSzukites(QStringList &leiras) const override;
    int Kiallitas(int modositandoId, int forrasId, bool storno) override;
    void BizonylatNyomtatasa(int id) override;
    void ListaNyomtatasa() override;
};

// The header conditions of the stocktake-correction filter in their order: serial range, dates,
// title, note, warehouses (a user limited to some warehouses always), users; then the line
// conditions. The values come from the filter dialog.
BizonylatListaFeltetelek LeltarSzuroFeltetelek(const BizonylatSzuroAdatok &a);

// The main window's "Leltárkorrekciók áttekintése": the user's default period (rights tested by
// the main window).
void LeltarkorrekciokAttekintese(QWidget *hivo);

// Puts the windows of the kind that other subsystems open into the openers of the run.
void LeltarMegnyitokFelvetele(Megnyitok &m);
