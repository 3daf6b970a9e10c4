#pragma once

#include "core/egypeldany.h"
#include "documents/bizonylatkiallit.h"

class NyitoKeszletRogzito;

// Records and modifies one goods receipt: a BEVETBIZONYLAT header, lines of kind '+' that add to
// the stock, and the number "B-" + year + "/" + serial.
class TBevetelezesKiallitForm : public BizonylatKiallitas, public EgyPeldanyos<TBevetelezesKiallitForm> {
    Q_OBJECT
public:
    explicit TBevetelezesKiallitForm(QWidget *parent = nullptr);

protected:
    bool PartnerAdatok(int ugyfelId, QString &nev, QString &adatok) const override;
    bool Nyomtatas(int id, bool elonezet, int elonezetTipus, const QString &fejTabla, const QString &tetelTabla) override;
    QList<QPair<QString, BeallitasTetel>> OpcionalisOszlopok() const override;
};

// Opens the receipt editor unless it or an item dialog is already open (after the warning); the
// callers test the rights first. The saved receipt's id after OK, else 0. soloTermekId > 0 starts
// a receipt for that product alone.
int BevetelezesRogzitese(QWidget *hivo, int modositandoId, int forrasId, bool ellentetes, int soloTermekId);

// The receipt of a new product's opening stock, for the product editor.
NyitoKeszletRogzito &NyitoKeszletBevetelezese();
