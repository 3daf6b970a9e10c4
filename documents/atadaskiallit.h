#pragma once

#include "core/egypeldany.h"
#include "documents/bizonylatkiallit.h"

// Records and modifies one transfer between two of the firm's warehouses: an ATADAS header with
// its source and target warehouse, lines of kind 'A' stored out of the source and into the target,
// and the number "A-" + year + "/" + serial. It may be built from a receipt or a delivery note.
class TAtadasKiallitForm : public BizonylatKiallitas, public EgyPeldanyos<TAtadasKiallitForm> {
    Q_OBJECT
public:
    explicit TAtadasKiallitForm(QWidget *parent = nullptr);

protected:
    bool Nyomtatas(int id, bool elonezet, int elonezetTipus, const QString &fejTabla, const QString &tetelTabla) override;
    QList<QPair<QString, BeallitasTetel>> OpcionalisOszlopok() const override;
    void IdegenForrasMasolasa(const QString &forrasTipus) override;
    void UjFejKezdoErtekek() override;
    void ForrasBizonylatbolKeszult() override;

private:
    int AlapRaktar() const;

    int m_alapRaktar = 0;
};

// Opens the transfer editor unless it or an item dialog is already open (after the warning); the
// callers test the rights first. The saved transfer's id after OK, else 0. forrasTabla
// "BEVETBIZONYLAT" or "SZALLITOLEVEL" builds a new transfer from that document.
int AtadasRogzitese(QWidget *hivo, int modositandoId, int forrasId, int soloTermekId, const QString &forrasTabla = QString());
