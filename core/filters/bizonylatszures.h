#pragma once

#include "core/filters/tetelszuroablak.h"
#include "core/egypeldany.h"

#include <QStringList>

class DatumValaszto;
class OsszegMezo;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

// What makes the filter dialog of one kind of document.
struct BizonylatSzuroLeiras {
    QString cim;                 // "Bevételezések szűrése"
    QString objektumNev;
    QStringList lapok;           // the captions of the header, line and group tabs
    QString hivatkozasFelirat;   // the header's fourth field ("Hivatkozási szám:")
    QStringList partnerNelkul;   // the partner combo: documents without, with a partner, every one
    bool kedvezmeny = false;     // lines carry a discount, with its range
    // A transfer: no partner, and a source and a target warehouse list on the header's tab in
    // place of the lines' warehouse and VAT-key lists.
    bool ketRaktar = false;
    // A stocktake correction: no number, partner, amounts or VAT keys. The header's page holds the
    // serial, the date, the title (in the fourth field), the note (in the upper note's place), the
    // range of the number of lines and the one warehouse list.
    bool leltar = false;
};

// The filter dialog of a document register: the header, line and group conditions of its kind. It
// stores nothing: the register (or sales list) that owns it reads its values (Adatok) each time it
// lists, and the owner's opener resets and presets it before the owner shows. The ticks of the check
// lists reach their entries only on OK, while edits, combos and dates left with "Mégse" count at
// the next refresh. A name picked with "Keresés [F3]" filters by its id until the name or its
// mode is changed. Some openings of a register are refused while a dialog of its kind stands open
// (EgyPeldany), the delivery-note one also a sales list's.
class BizonylatSzuroAblak : public TetelSzuroAblak {
    Q_OBJECT
public:
    void SzuresTorlese() override;
    void FormShow() override;
    BizonylatSzuroAdatok Adatok() const;

    // No partner search where the kind has no partner.
    void PartnerKeresesActExecute() override;
    // The presets of the openers: the documents of one product, of one partner, or with one number.
    void TermekreSzukites(int termekId, const QString &nev);
    void PartnerreSzukites(int partnerId, const QString &nev);
    void BizonylatszamraSzukites(const QString &szam);

    // Raktarak is a transfer's source warehouses, CelRaktarak its targets.
    TSzuresCsopArray Partnercsoportok, Raktarak, Afakulcsok, Termekcsoportok, Felhasznalok, CelRaktarak;

    QTabWidget *PageControl1 = nullptr;
    // The range of the number of lines of a stocktake correction.
    QLineEdit *tetelekdbtol = nullptr, *tetelekdbig = nullptr;
    QLineEdit *sorszamtol = nullptr, *sorszamig = nullptr, *bizonylatszam = nullptr, *Hivatkozas = nullptr, *felsomegjegyzes = nullptr,
              *alsomegjegyzes = nullptr;
    QComboBox *bizonylatszamszurmod = nullptr, *ComboPartnerNelkul = nullptr, *HivatkozasSzurmod = nullptr,
              *felsomegjegyzesszurmod = nullptr, *alsomegjegyzesszurmod = nullptr;
    DatumValaszto *kelttol = nullptr, *keltig = nullptr;
    OsszegMezo *nettoartol = nullptr, *nettoarig = nullptr, *afatol = nullptr, *afaig = nullptr, *bruttoartol = nullptr, *bruttoarig = nullptr;
    QListWidget *Partnercsop1CLB = nullptr, *RaktarCLB = nullptr, *AfakulcsCLB = nullptr, *Termekcsop1CLB = nullptr, *FelhasznalokCLB = nullptr,
                *Raktar2CLB = nullptr;
    QGroupBox *GBFelhasznalok = nullptr;

protected:
    BizonylatSzuroAblak(const BizonylatSzuroLeiras &leiras, QWidget *parent);

private:
    QWidget *BizonylatLap();
    QWidget *TetelLap();
    QWidget *CsoportLap();
    // Hides rows of the grid that a kind does not use: each control and its label.
    static void SorokRejtese(QGridLayout *grid, const QList<QWidget *> &vezerlok);
    QList<OsszegMezo *> Hatarok() const;

    const BizonylatSzuroLeiras m_leiras;
};

// The goods-receipt register's filter.
class TBevetelezesSzuresForm : public BizonylatSzuroAblak, public EgyPeldanyos<TBevetelezesSzuresForm> {
    Q_OBJECT
public:
    explicit TBevetelezesSzuresForm(QWidget *parent = nullptr);

    QLineEdit *&hivatkozasiszam = Hivatkozas;
    QComboBox *&hivatkozasiszamszurmod = HivatkozasSzurmod;
};

// The delivery-note (issue) register's filter, also that of the sales lists.
class TSzallitolevelSzuresForm : public BizonylatSzuroAblak, public EgyPeldanyos<TSzallitolevelSzuresForm> {
    Q_OBJECT
public:
    explicit TSzallitolevelSzuresForm(QWidget *parent = nullptr);

    QLineEdit *&megrendelesszama = Hivatkozas;
    QComboBox *&megrendelesszamaszurmod = HivatkozasSzurmod;
};

// The transfer register's filter: no partner, a source and a target warehouse list.
class TAtadasSzuresForm : public BizonylatSzuroAblak, public EgyPeldanyos<TAtadasSzuresForm> {
    Q_OBJECT
public:
    explicit TAtadasSzuresForm(QWidget *parent = nullptr);

    QLineEdit *&hivatkozasiszam = Hivatkozas;
    QComboBox *&hivatkozasiszamszurmod = HivatkozasSzurmod;
    TSzuresCsopArray &ForrasRaktarak = Raktarak;
};

// The stocktake-correction register's filter.
class TLeltarSzuresForm : public BizonylatSzuroAblak, public EgyPeldanyos<TLeltarSzuresForm> {
    Q_OBJECT
public:
    explicit TLeltarSzuresForm(QWidget *parent = nullptr);

    QLineEdit *&cim = Hivatkozas;
    QComboBox *&cimszurmod = HivatkozasSzurmod;
    QLineEdit *&megjegyzes = felsomegjegyzes;
    QComboBox *&megjegyzesszurmod = felsomegjegyzesszurmod;
};
