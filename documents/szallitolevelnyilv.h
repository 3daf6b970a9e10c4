#pragma once

#include "core/egypeldany.h"
#include "documents/bizonylatnyilv.h"

struct Megnyitok;

// The register of issues and delivery notes (SZALLITOLEVEL, lines of kind 'Z'), filtered by its
// own delivery-note filter. A sales list may open it under the values of its own filter
// (HivoFelirat, KolcsonzottSzures): the register then lists by those and neither resets nor shows a
// filter. With strict numbering ("Szállítólevél szigorú") notes are neither modified nor deleted
// here.
class TSzallitolevelnyilvForm : public BizonylatNyilvantartas, public EgyPeldanyos<TSzallitolevelnyilvForm> {
    Q_OBJECT
public:
    explicit TSzallitolevelnyilvForm(QWidget *parent = nullptr);

    void InduloElsoalaphelyzet() override;

    BizonylatSzuroAblak *Szuro() const override { return Szures; }

    TSzallitolevelSzuresForm *Szures = nullptr;
    // The caption of the list whose filter the register borrows, and that filter's values; empty:
    // its own.
    QString HivoFelirat;
    BizonylatSzuroAdatok KolcsonzottSzures;
    QAction *BoritekAct = nullptr;

protected:
    BizonylatListaFeltetelek ListaFeltetelek() const override;
    int Kiallitas(int modositandoId, int forrasId, bool storno) override;
    void BizonylatNyomtatasa(int id) override;
    void ListaNyomtatasa() override;
    bool ModositasEngedett() override;
    bool TorlesEngedett() override;
    bool SzuresElerheto() override;
};

// The openers; each tests its rights. The main window's "Kiadások áttekintése" lists the user's
// default period; the others list every date of one product, one partner or one number.
void KiadasokAttekintese(QWidget *hivo);
void TermekKiadasai(QWidget *hivo, int termekId, const QString &termekNev);
void PartnerSzallitolevelei(QWidget *hivo, int partnerId, const QString &partnerNev);
// A sales list shows the notes its filter chooses (szures, already preset); hivoFelirat is its caption.
void KiadasokKolcsonzottSzurovel(QWidget *hivo, const QString &hivoFelirat, const BizonylatSzuroAdatok &szures);

// Puts the windows of the kind that other subsystems open into the openers of the run.
void SzallitolevelMegnyitokFelvetele(Megnyitok &m);
