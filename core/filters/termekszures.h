#pragma once

#include "core/editors/szuroablak.h"

#include <QDateTime>
#include <QList>
#include <QString>

class DatumValaszto;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class OsszegMezo;
class QTabWidget;

// The products a caller limits the register to: those of one document (kind and id), or the ids
// given; Leiras says where they come from ("X-2024/00001 bevételezés").
struct TTermekIDLista {
    QString FejTipus;
    int FejID = 0;
    QList<int> Idk;
    QString Leiras;

    bool ures() const { return FejTipus.isEmpty() && Idk.isEmpty(); }
};

// A snapshot of the product filter dialog, kept by the document line dialogs between picks. The
// amount bounds are plain numbers ("1270,5"), whatever the edits show.
struct TTermekSzuroAdatok {
    QString Megnevezes, Termekkod, Cikkszam, Vtsz, Mee, Megjegyzes, Megjegyzesszla, Polchely, Kodtol, Kodig, Nettoartol,
        Nettoarig, Bruttoartol, Bruttoarig, Keszlettol, Keszletig;
    int Megnevezesszurmod = 0, Termekkodszurmod = 0, Cikkszamszurmod = 0, Vtszszurmod = 0, Meeszurmod = 0, Megjegyzesszurmod = 0,
        Megjegyzesszlaszurmod = 0, Polchelyszurmod = 0;
    quint8 MinKeszlet = 0, NincsKedvezmeny = 0, NincsArres = 0, Keszletkezeles = 0, Statusz = 0;
    QDateTime Fordulonap;
    bool Ervenyes = false;
};

// The conditions on the product table "t" of a product filter's data page (code range, the text
// fields, the two notes, the two prices), then its product groups and VAT keys; fields a filter
// does not offer stay empty and set nothing. The product register and the stock lists write them.
QList<SzuroMezo<TTermekSzuroAdatok>> TermekAdatMezok();
bool TermekAdatSzures(const TTermekSzuroAdatok &a, const TSzuresCsopArray &csoportok, const TSzuresCsopArray &afakulcsok, SzuresCel where,
                      QStringList &leiras);

// The product filter a document editor keeps from pick to pick of its line dialogs ("Termék szűrés
// megtartása"), and its last pick.
struct TermekSzuroMegtartas {
    TTermekSzuroAdatok SzuroAdatok;
    TSzuresCsopArray Csoportok;
    TSzuresCsopArray Afakulcsok;
    int UtolsoTermekID = 0;
};

// The items of the dialog's status and stock-keeping lists, which the product list's hint quotes.
extern const QStringList TermekStatuszok;
extern const QStringList TermekKeszletkezelesek;

// Every condition of the product list. The product register reads the controls, the hidden
// presets and the two check lists each time it builds its list.
class TTermekSzuresForm : public SzuroAblak {
    Q_OBJECT
public:
    explicit TTermekSzuresForm(QWidget *parent = nullptr);

    void SzuresTorlese() override;
    void TermekSzuroAdatokElmentese(TTermekSzuroAdatok &adatok, TSzuresCsopArray &csoportok, TSzuresCsopArray &afakulcsok) const;
    void TermekSzuroAdatokBetoltese(const TTermekSzuroAdatok &adatok, const TSzuresCsopArray &csoportok,
                                    const TSzuresCsopArray &afakulcsok);
    void FormShow() override;

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *kodtol = nullptr, *kodig = nullptr;
    QComboBox *megnevezesszurmod = nullptr, *termekkodszurmod = nullptr, *cikkszamszurmod = nullptr, *vtszszurmod = nullptr,
              *meeszurmod = nullptr, *megjegyzesszlaszurmod = nullptr, *megjegyzesszurmod = nullptr, *polchelyszurmod = nullptr;
    QLineEdit *megnevezes = nullptr, *termekkod = nullptr, *cikkszam = nullptr, *vtsz = nullptr, *mee = nullptr,
              *megjegyzesszla = nullptr, *megjegyzes = nullptr, *polchely = nullptr;
    OsszegMezo *nettoartol = nullptr, *nettoarig = nullptr, *bruttoartol = nullptr, *bruttoarig = nullptr;
    OsszegMezo *keszlettol = nullptr, *keszletig = nullptr;
    QComboBox *StatuszCombo = nullptr, *MinKeszletCombo = nullptr, *KeszletkezelesCombo = nullptr, *NincsKedvezmenyCombo = nullptr,
              *NincsArresCombo = nullptr;
    QListWidget *TermekCsop1CLB = nullptr, *AfakulcsCLB = nullptr;
    DatumValaszto *fordulonap = nullptr;
    QLabel *LabelPolchely = nullptr;

    // Presets of the callers.
    bool DuplaMegnevezes = false;
    bool DuplaTermekkod = false;
    bool DuplaCikkszam = false;
    TTermekIDLista IDLista;
    // The entries behind the two check lists; their ticks are what the register reads.
    TSzuresCsopArray TermekCsoportok;
    TSzuresCsopArray Afakulcsok;

private:
    QWidget *TermekAdataiLap();
    QWidget *EgyebLap();
};
