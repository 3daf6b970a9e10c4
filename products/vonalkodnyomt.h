#pragma once

#include "core/editors/parbeszedablak.h"
#include "platform/report/report.h"
#include "products/etikettlap.h"

#include <QList>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The look of one text block of a label: font, size, alignment (TStilusBeallAlapForm's values)
// and its style bits.
struct BlokkStilus {
    QString betuNev = QStringLiteral("Arial");
    int betuMeret = 8;
    int igazitas = 2;
    int betuStilus = 0;
};

// Where the labels' products come from and in which order.
struct VonalkodForras {
    QString tabla;         // "#temptermekek" or "#tempbevettermekek"
    int termekId = 0;      // one product; 0: every row
    bool polchely = false; // the shelf location may be printed
    QString rendezesiMezo;
    QString rendezesiIrany;
};
// The statement of the labels' rows; the order only by a column of the rows, else by name.
QString VonalkodLekerdezesSQL(const VonalkodForras &forras);

// The texts of a label.
// The price through its format ("ártípus felirattal", "csak ár feltüntetése", "egységárként (+mee.)",
// "eladási ár felirattal"), net or gross, with the unit of the row.
QString VonalkodArSzoveg(const QString &formatum, bool brutto, double ar, const QString &mee);
// The name trimmed and cut to hossz characters (0: whole), "..." after a cut one.
QString TermeknevRovidites(const QString &nev, int hossz);
// Line breaks ("#13", "<br>", "#ÚJSOR") and the date ("#DÁTUMÉSIDŐ", "#DÁTUM") in a fixed text.
QString FixSzovegHelyettesites(const QString &szoveg);

// Labels of products on sheets of self-adhesive labels: the product code as a barcode and, under
// it, the price and up to four text lines. The caller fills the source table and the fields below,
// then shows the window; every setting is kept per user ("Vonalkodnyomt_..." in "Nyomtatás").
class TVonalkodNyomtForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TVonalkodNyomtForm(QWidget *parent);
    ~TVonalkodNyomtForm() override;

    QString VonalkodForrasTabla = QStringLiteral("#temptermekek");
    int NyomtatandoTermekID = 0;
    // One row per product, the user choosing the copies; else one row per label.
    bool PeldanyszamMod = true;
    bool PolchelyOszlop = false;
    QString RendezesiMezo = QStringLiteral("MEGNEVEZES");
    QString RendezesiIrany = QStringLiteral("ASC");

    report::Report ppReport1;

    EtikettLapVezerlok *LapVezerlok = nullptr;
    QComboBox *FormatumCombo = nullptr;
    QLabel *PeldanyFelirat = nullptr;
    QSpinBox *VonalkodPeldany = nullptr;
    QCheckBox *CBCikkszam = nullptr;
    QCheckBox *CBTermeknev = nullptr;
    QComboBox *NevHosszCombo = nullptr;
    QCheckBox *CBEgysegar = nullptr;
    QComboBox *EarCombo = nullptr;
    QComboBox *ArFormatumCombo = nullptr;
    QCheckBox *CBFixSzoveg = nullptr;
    QLineEdit *FixSzoveg = nullptr;
    QCheckBox *CBPolchely = nullptr;
    QDoubleSpinBox *AbraMagassag = nullptr;
    QLabel *SzovegHely = nullptr;

    // The five text blocks: item number, name, price, fixed text, shelf.
    enum Blokk { FormatumCikkszam, FormatumTermeknev, FormatumAr, FormatumEgyediSzoveg, FormatumPolchely, BlokkSzam };
    BlokkStilus Stilusok[BlokkSzam];
    QPushButton *StilusGombok[BlokkSzam] = {};

    void FormShow() override;
    // The style dialog on a block; its values taken back after OK.
    void StilusMeghivas(int blokk);
    // Lays the sheets out from the rows and the settings as they stand.
    void RiportKeszites();

protected:
    void OKBtnClick() override;

private:
    struct Termek {
        QString megnevezes, termekkod, cikkszam, mee, polchely;
        double nettoar = 0, bruttoar = 0;
    };
    struct Tartalom {
        QString kod;
        QString ar;
        QString sorok[4];   // item number, name, fixed text, shelf; empty: none
    };

    void Kapcsolatok();
    void FuggoVezerlok();
    void SzovegHelyFrissites();
    void BeallitasokBetoltese();
    void BeallitasokMentese();
    bool EllenorzesOk();
    void Termekek();
    QList<Tartalom> Tartalmak() const;
    void KihagyottKodokJelzese() const;

    QList<Termek> m_termekek;
    std::unique_ptr<report::TableSource> m_lapok;
};

// Labels from a document or from the product list. forras is a document kind ("+" a receipt,
// "A" a transfer) with its id, or "TERMEKEK" with the product list's warehouse (0: all). With
// termekenkent each product gets one row and the user chooses the copies; else one label per unit
// received, moved or in stock (a started unit counts). Documents list coded products only.
void VonalkodNyomtatasInditas(const QString &forras, int id, bool termekenkent);
// Its label rows, written into VonalkodCimkeTabla; their number (0 for an unknown source).
int VonalkodSorokKeszitese(const QString &forras, int id, bool termekenkent);
extern const QString VonalkodCimkeTabla;
