#pragma once

#include "core/bizonylattipusok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/egypeldany.h"
#include "core/filters/bizonylatszures.h"
#include "core/lists/keresolista.h"
#include "core/lists/kimutatas.h"
#include "core/lists/nyilvantartas.h"
#include "core/szurescommon.h"

#include <QKeySequence>
#include <QStringList>
#include <functional>
#include <type_traits>

class DatumValaszto;
class QAction;
class QMenu;
class QPushButton;

// What makes the register of one kind of stock document: its kind, aliases, columns and texts.
// The goods-receipt and delivery-note registers give one each.
struct BizonylatNyilvLeiras : BizonylatTipus {
    explicit BizonylatNyilvLeiras(const BizonylatTipus &tipus) : BizonylatTipus(tipus) {}

    QString fejAlias;       // in the list's statement ("b")
    QString tetelAlias;     // the lines' alias there ("bt")
    QString listaTabla;     // the temporary list ("#tempbevetek")
    QString mezok;          // the header columns copied into the list, with the alias
    QList<KeresoLista::Oszlop> oszlopok;   // in the designed order; the amounts are NETTO, AFA, BRUTTO
    QString cim;            // the caption, before the count in the header
    QString objektumNev;    // the window's name, also the partner editor's caller
    QString gridNev;        // the saved column layout
    QString sugo;
    QString szinSema;       // the palette's picture set of the window
    QString termekListaNev; // after the number in the product register's caption (" bevételezés")
    QString excelFajlNev;   // the file name the Excel export proposes
    QString ujFelirat, ujGomb, masolasFelirat, stornoFelirat, stornoRacsMenu, stornoEgyebMenu, torlesFelirat, atadasFelirat;
    QString racsCim;        // the heading of the grid's menu
    QString torlesKerdes;
    QString torlesHiba;
    QString toroltUzenet;   // the document vanished meanwhile
    QString tobbRaktarUzenet;   // a derived transfer of a document in several warehouses
    QString partnerNelkul;  // the partner card of a document without a partner
    // False for a transfer: no partner card, no storno copy, no derived transfer.
    bool partneres = true;
    // False for a stocktake correction: no copy, no other-actions button.
    bool masolhato = true;
    // The column naming a document to the user (in the delete question's caption "Bizonylatszám (...)"
    // and the product list's caption), the ties' sort key and the column the grid starts in.
    QString szamMezo = QStringLiteral("BIZONYLATSZAM");
    QString szamFelirat = QStringLiteral("Bizonylatszám");
    QString fokuszMezo;     // empty: the partner's name, or the number without a partner
    QString nyomtatasFelirat = QStringLiteral("Bizonylat nyomtatása");
    QString tetelNev = QStringLiteral("bizonylat");   // after the count in the heading
    int minSzelesseg = 1024;
    // After every refresh the list stands on its first row (else "Ugrás a lista elejére" decides).
    bool mindigElejere = false;
    QKeySequence termekekKulcs = QKeySequence(Qt::CTRL | Qt::Key_T);   // the products of the document
};

// The conditions of one listing, from the register's filter dialog: header and line lines in the
// builders' form, the description, and whether the statement must join the partner (u) or the
// product (t) table.
struct BizonylatListaFeltetelek {
    QStringList fej;
    SqlFeltetel tetel;
    QStringList leiras;
    bool partnerCsoport = false;
    bool termekCsoport = false;
};
// The conditions of a receipt or delivery-note filter dialog's values, for the names of m.
BizonylatListaFeltetelek BizonylatSzuroFeltetelek(const BizonylatSzuroAdatok &a, const BizonylatSzuresMezok &m);

// The register of a kind of stock document. It makes its filter dialog as the member Szures of its
// kind; its opener resets and presets that dialog, then shows the register modally. The list is
// a temporary table of the headers that pass the dialog's conditions (a document passes the line
// conditions when one of its lines meets all of them), with its net, VAT and gross totals. From it
// documents are created, modified, copied, copied with the opposite sign (storno), deleted and
// printed, each command behind its chain of checks; the kinds add what is theirs through hooks.
class BizonylatNyilvantartas : public Nyilvantartas {
    Q_OBJECT
public:
    ~BizonylatNyilvantartas() override;

    // The main window's opening: the filter's dates are the user's default period.
    virtual void InduloElsoalaphelyzet();
    void GenerateQuery() override;
    void CalcOsszesen() override;
    void SzuresKikapcsolas() override;
    void ModositActExecute() override;

    void UjActExecute();
    // Copy (storno false) or storno copy of the current document into a new one.
    void TetelMasolas(bool storno);
    void BizonylatTorlese();
    void SzuresActExecute();
    void BizNyomtatasActExecute();
    void ListaNyomtatasActExecute();
    void UAdatlapActExecute();
    void ErintettTermekekActExecute();
    void AtadasMeghivActExecute();

    const BizonylatNyilvLeiras &Leiras() const { return m_leiras; }
    // The register's own filter dialog.
    virtual BizonylatSzuroAblak *Szuro() const = 0;
    // The footer total of a figure column of the whole list.
    virtual double ListaOsszeg(const QString &mezo) const;
    // The footer totals of the whole list.
    double NettoOsszesen = 0, AfaOsszesen = 0, BruttoOsszesen = 0;

    QAction *UjAction = nullptr, *ModositAct = nullptr, *MasolasAct = nullptr, *StornoAct = nullptr, *ToroltAct = nullptr,
            *SzuresAct = nullptr, *FrissitAct = nullptr, *BizNyomtatasAct = nullptr, *ListaNyomtatasAct = nullptr, *ExcelAct = nullptr,
            *UAdatlapAct = nullptr, *ErintettTermekekAct = nullptr, *AtadasMeghivAct = nullptr;
    QPushButton *UjBtn = nullptr, *MasolasBtn = nullptr, *SzuresBtn = nullptr, *NyomtatasBtn = nullptr, *EgyebBtn = nullptr,
                *FrissitBtn = nullptr;
    QMenu *EgyebMenu = nullptr;
    QMenu *NyomtatasMenu = nullptr;

protected:
    BizonylatNyilvantartas(const BizonylatNyilvLeiras &leiras, QWidget *parent);

    virtual BizonylatListaFeltetelek ListaFeltetelek() const = 0;
    // The kind's editor; the saved document's id after OK, else 0.
    virtual int Kiallitas(int modositandoId, int forrasId, bool storno) = 0;
    virtual void BizonylatNyomtatasa(int id) = 0;
    virtual void ListaNyomtatasa() = 0;
    // Steps a kind adds to the chains of modify (after the warehouse rights) and delete (after the
    // own-document right): false refuses, after its warning.
    virtual bool ModositasEngedett() { return true; }
    virtual bool TorlesEngedett() { return true; }
    // False, after its warning, while the filter is not the register's own to show or reset.
    virtual bool SzuresElerheto() { return true; }
    // Conditions on the columns of the built list (the statement that reads it), with their
    // description lines added to leiras.
    virtual QStringList ListaSzukites(QStringList &leiras) const { Q_UNUSED(leiras); return {}; }

    // The grid's menu and "Egyéb": the common items, with the kind's derived documents after the
    // derived transfer and its further items after the product list.
    void MenukLetrehozasa(const std::function<void(QMenu *)> &szarmaztatott, const std::function<void(QMenu *)> &tovabbi);
    // The common guards of a command on the current document, in their order: a row, the rights,
    // the own-document right (jogKod), the warehouse rights of its lines; then the kind's step
    // (kiegeszites) and the check of the document's decimals. False after the first refusal.
    bool BizonylatOrok(const QStringList &jogok, const QString &sajatJog, const std::function<bool()> &kiegeszites = {});
    // The submenu (cim) of barcode labels for the current document's products: one item for a label
    // per unit of its lines (darabFelirat), one for the same number of each ("Azonos mennyiséggel").
    QMenu *VonalkodAlmenu(QMenu *menu, const QString &cim, const QString &darabFelirat);
    // The current document's id and number.
    int AktualisID() const;
    QString AktualisSzam() const;
    QString Jog(const char *utotag) const;

    void FormShow() override;

private:
    void Parancsok();
    QString Rendezes() const;
    // True when the statement orders the rows as the grid shows them.
    bool Elorendezett() const;

    const BizonylatNyilvLeiras m_leiras;
};

// How an opener opens a document register: its rights, tested first; whether an open filter dialog
// of the kind refuses the opening (the movement list's, and the delivery-note register's from the
// product and partner registers) rather than the open register; and whether it is the main
// window's opening (the dates are the user's default period and the filter dialog comes first when
// the user asked for that).
struct BizonylatNyilvNyitas {
    QStringList jogok;
    bool szuroIs = false;
    bool fomenubol = false;
};

// The filter dialog class of a register, that of its member Szures.
template <class Register>
using NyilvSzuro = std::remove_pointer_t<decltype(Register::Szures)>;

// The one way every opener opens a document register: after the rights and the refusal, the
// register is created, its filter dialog reset and preset by szuroBeallitas, and the register shown
// modally.
template <class Register>
void BizonylatNyilvMegnyitas(QWidget *hivo, const BizonylatNyilvNyitas &nyitas,
                             const std::function<void(NyilvSzuro<Register> &)> &szuroBeallitas = {})
{
    for (const QString &jog : nyitas.jogok)
        if (!JogosultsagEllenorzes(jog))
            return;
    const QWidget *nyitott = nyitas.szuroIs ? static_cast<const QWidget *>(EgyPeldany<NyilvSzuro<Register>>()) : EgyPeldany<Register>();
    if (HatterbenNyitva(nyitott))
        return;
    Register nyilv(hivo);
    nyilv.Szures->SzuresTorlese();
    if (szuroBeallitas)
        szuroBeallitas(*nyilv.Szures);
    if (nyitas.fomenubol) {
        nyilv.InduloElsoalaphelyzet();
        KimutatasMegjelenites(nyilv.Szures, &nyilv);
    } else {
        nyilv.exec();
    }
}
