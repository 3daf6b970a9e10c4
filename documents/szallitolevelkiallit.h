#pragma once

#include "core/egypeldany.h"
#include "documents/bizonylatkiallit.h"

// Records and modifies one delivery note: a SZALLITOLEVEL header, lines of kind 'Z' that take
// from the stock, and the number "K-" + year + "/" + serial. It may be built from a goods receipt.
class TSzallitolevelKiallitForm : public BizonylatKiallitas, public EgyPeldanyos<TSzallitolevelKiallitForm> {
    Q_OBJECT
public:
    explicit TSzallitolevelKiallitForm(QWidget *parent = nullptr);

protected:
    bool PartnerAdatok(int ugyfelId, QString &nev, QString &adatok) const override;
    bool TovabbiEllenorzesok(int mod) override;
    bool Nyomtatas(int id, bool elonezet, int elonezetTipus, const QString &fejTabla, const QString &tetelTabla) override;
    QList<QPair<QString, BeallitasTetel>> OpcionalisOszlopok() const override;
    void ForrasBizonylatbolKeszult() override;
};

// Opens the delivery-note editor unless it or an item dialog is already open (after the
// warning); the callers test the rights first. The saved note's id after OK, else 0.
// forrasTabla "BEVETBIZONYLAT" builds a new note from the receipt forrasId.
int SzallitolevelRogzitese(QWidget *hivo, int modositandoId, int forrasId, bool ellentetes, int soloTermekId,
                           const QString &forrasTabla = QString());
