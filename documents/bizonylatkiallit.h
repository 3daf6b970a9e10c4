#pragma once

#include "core/beallitaskulcsok.h"
#include "documents/bizonylatfej.h"

#include <QDialog>
#include <QSqlRecord>

class DatumValaszto;
class GridLablec;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ListaRendezo;
class QPushButton;
class QShortcut;
class QSqlQueryModel;
class QTableView;
class QTextEdit;
class QTimer;
class TBizonylatKiallitTetelForm;

// What makes one kind of stock document: its letter, tables, number prefix, texts and setting keys.
struct BizonylatFajta {
    QString tipus;        // "+", "Z", "A"
    QString fejTabla;     // the saved headers ("bevetbizonylat")
    QString tempFej;      // the editor's header copy ("#tempbevetbizonylat")
    QString tempTetel;    // the editor's line copy ("#tempbevetbiztetel")
    QString elotag;       // of the number ("B-")
    QString ujCim;        // captions of a new and of a modified document
    QString modositasCim;
    QString gridNev;      // the saved layout of the line grid
    BeallitasTetel keltAllithato;   // the date may be changed
    int keszletElojel = 1;   // a line's stock change is its quantity times this
    QString sugo;
    QString betoltesTorolte;   // the document to modify has vanished
    QString mentesTorolte;     // ... at the save
    QString mentesModositotta;
    QString nincsTetel;
    QString nyomtatasKerdes;
    QString nyomtatasHiba;
    QString mentesHiba;
    QString felsoFelirat;
    QString alsoFelirat;
    QString felsoMegjegyzesHiba;   // the upper comment is longer than 20 lines
    QString hivatkozasMezo = QStringLiteral("HIVATKOZASISZAM");   // the header's reference field
    QString hivatkozasFelirat = QStringLiteral("Hivatkozási szám:");
    int hivatkozasHossz = 15;
    bool jovobeliKeltTilos = true;   // the date may not be later than today
    bool kedvezmeny = false;         // lines carry a discount: its column, the discount on all lines, its check
    bool excelBeolvasas = false;     // lines may be read from an Excel file
    // A move between two of the firm's warehouses: a warehouse box in place of the partner, and
    // every line stored twice, taken from the source and added to the target warehouse. The
    // editor shows the source rows; the preparation builds the target rows from them.
    bool raktarakKozott = false;
    int minimumMagassag = 610;       // of the window at 96 pixels per inch
    BeallitasTetel arFelajanlas;     // the price offer a document built from another is repriced by
    QString forrasMegjegyzes;        // "Ez a kiadás a(z) ": the start of the text of a document built from another
    // The lines' master rows were deleted.
    QString hianyzoAdatok = QStringLiteral("A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. raktár, termék, áfakulcs) "
                                           "egy másik felhasználó kitörölte!");
};

// The editing model of the stock documents. The editor never edits the saved tables: it copies the
// document into two temporary tables of the company connection, lets the user change them (the
// lines through the shared item dialog) and writes them back in one transaction. One window serves
// a new document, a modification, a copy, a reversing copy and a new document for one product
// ("SOLO"). A kind configures it with its BizonylatFajta, partner block, extra checks and printout.
class BizonylatKiallitas : public QDialog, public BizonylatFej {
    Q_OBJECT
public:
    // Opening fields, set before the window is shown.
    int ModositandoID = 0;
    int ForrasID = 0;
    QString MeghivasiMod;
    bool EllentetesElojel = false;
    int SoloTermekID = 0;
    // Empty: ForrasID is a document of this kind; "BEVETBIZONYLAT" or "SZALLITOLEVEL": a goods
    // receipt or a delivery note to build from.
    QString ForrasBizonylatTabla;
    // The saved document's id after a successful save.
    int MentettID = 0;

    // Sets the opening fields, shows the editor modally and returns the saved document's id, 0
    // when nothing was saved. soloTermekId > 0 starts with a line for that product.
    int Megnyitas(int modositandoId, int forrasId, bool ellentetes, int soloTermekId);
    void BizonylatadatokBetoltese();
    void SablonValasztasKell();
    void UgyfelAdatokBeallitasa(int ugyfelId);
    void UgyfelTallozas(const QString &elsoKarakter);
    void PartnerSzerkMeghivas(int ugyfelId, int masolandoId);
    void BizonylatszamBeallitas();
    void TetelRogzitesMeghivas(bool ujTetel, int masolandoTetel);
    void TeteladatokFrissitese();
    void BizonylatTetelSorrendAllitas(const QString &irany);
    void CalcOsszesen();
    bool Ellenorzesok(int mod);
    bool AdatmentesElokeszitese();
    int VeglegesMentes();
    void Mentes();
    void Elonezet();
    void UjTetel() { TetelRogzitesMeghivas(true, 0); }
    void Modositas();
    void Masolas();
    void Torles();
    void KedvezmenyOsszesTetelre();
    void ArakUjraSzamolasa();
    // "Beolvasás Excel fájlból" (Ctrl+E), of the kinds whose lines may be read from a sheet.
    void ExcelImportActExecute();

    // The header as the temporary table holds it between posts.
    QVariant FejErtek(const QString &mezo) const;
    void setFejErtek(const QString &mezo, const QVariant &ertek);
    int TetelekSzama() const;

    // BizonylatFej, for the item dialog.
    QString FejTipus() const override { return m_fajta.tipus; }
    QString TetelTabla() const override { return m_fajta.tempTetel; }
    int FejID() const override { return ModositandoID; }
    int UgyfelID() const override;
    QDate Kelt() const override;
    int ForrasRaktar() const override;
    int AktualisTetelID() const override { return AktualisSorID; }
    BizonylatTizedesek Tizedesek() const override;

    QLineEdit *KiallitoNev = nullptr;
    QPlainTextEdit *KiallitoAdatok = nullptr;
    QLineEdit *UgyfelNev = nullptr;
    QPlainTextEdit *UgyfelAdatok = nullptr;
    DatumValaszto *KeltEdit = nullptr;
    QLineEdit *HivatkozasiSzam = nullptr;
    QComboBox *SablonCombo = nullptr;
    QComboBox *ForrasRaktarCombo = nullptr;   // of a move between warehouses
    QComboBox *CelRaktarCombo = nullptr;
    QLabel *SablonLabel = nullptr;
    QPushButton *SablonTorlesBtn = nullptr;
    QTextEdit *FelsoMegjegyzes = nullptr;
    QTextEdit *AlsoMegjegyzes = nullptr;
    QLabel *BizonylatszamLabel = nullptr;
    QTableView *Grid = nullptr;
    GridLablec *Lablec = nullptr;
    QPushButton *MentesBtn = nullptr;
    QPushButton *ElonezetBtn = nullptr;
    QPushButton *MegseBtn = nullptr;
    TBizonylatKiallitTetelForm *TetelForm = nullptr;
    int AktualisSorID = 0;
    int EredetiEv = 0;
    int EredetiSorszam = 0;
    QString EredetiBizonylatszam;
    // The text put into the upper comment of a document built from another one.
    QString ForrasMegjegyzes;
    // A template's upper comment whose font the source text took.
    QString SablonRtf;

public slots:
    void reject() override;

protected:
    BizonylatKiallitas(const BizonylatFajta &fajta, QWidget *parent);
    ~BizonylatKiallitas() override;

    // The partner's name and block for the header; false when the partner is gone or the kind has
    // no partner.
    virtual bool PartnerAdatok(int ugyfelId, QString &nev, QString &adatok) const
    {
        Q_UNUSED(ugyfelId); Q_UNUSED(nev); Q_UNUSED(adatok);
        return false;
    }
    // What a partner block shows beyond the billing address and the billing note.
    struct PartnerBlokkResz {
        bool adoszamok = false;
        bool szallitasiCim = false;
        bool telefon = false;
    };
    // The partner's name and block as the documents print it; false when the partner is gone.
    static bool PartnerBlokk(int ugyfelId, PartnerBlokkResz resz, QString &nev, QString &adatok);
    // Checks of the kind after the common ones of the mode.
    virtual bool TovabbiEllenorzesok(int mod) { Q_UNUSED(mod); return true; }
    // The kind's printout of the saved document or, in preview, of the temporary tables.
    virtual bool Nyomtatas(int id, bool elonezet, int elonezetTipus, const QString &fejTabla, const QString &tetelTabla) = 0;
    // The grid columns shown only when their print setting is "1": field and setting.
    virtual QList<QPair<QString, BeallitasTetel>> OpcionalisOszlopok() const = 0;
    // Copies the lines of a document of another kind (its FEJTIPUS) into the temporary line table:
    // by default all of them, with the stock change reversed for a receipt.
    virtual void IdegenForrasMasolasa(const QString &forrasTipus);
    // After a new document was built from a document of another kind (ForrasBizonylatTabla).
    virtual void ForrasBizonylatbolKeszult() {}
    // A new document's header before its number is set: kind-specific starting values.
    virtual void UjFejKezdoErtekek() {}
    // The kind's wizard that adds lines from a sheet into the temporary line table, shown modally.
    virtual void ExcelImportVarazslo() {}
    // The lines of a move's source warehouse. The preparation turns them into source rows.
    QString TetelSzuro() const;
    void AlapertelmezettSablon();
    // The warehouses the user may choose: the active ones and those the source document uses.
    // Each item's data is the id; AlapertelmezettSzerep marks the default warehouse.
    void RaktarListak();
    static constexpr int AlapertelmezettSzerep = Qt::UserRole + 1;
    void ForrasRaktarEngedelyezes();

    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // A failed check: the window is enabled again, the warning shown and the control focused.
    bool Hiba(const QString &uzenet, QWidget *fokusz);

    const BizonylatFajta m_fajta;

private:
    void FeluletLetrehozasa();
    QWidget *FejResz();
    QWidget *Gombsor();
    void Billentyuk();
    void EnterNavigacioBeallitas();
    void Kiiras();
    void Beolvasas();
    void FejIras();
    bool Bezarhato();
    void GridElrendezes();
    void SzamFormatumok(const QSqlRecord &rec);
    void OszlopMoge(const QString &mezo, const QString &utana);
    void TermeknevSzukites();
    void SorKereses(int id);
    void AzonnaliBezaras();
    void SablonValtozas();
    void KeltKilepes();
    bool MentesiKiserlet(int &id, QString &uzenet);
    bool FejMentese(int &id, QString &uzenet);
    bool KeszletRendben(QString &uzenet);
    void SzamUjraFelvetele();
    bool MentettNyomtatasa();
    void ForrasBetoltese();
    QString ForrasTipus() const;
    QWidget *RaktarResz(QWidget *szulo);
    QWidget *PartnerResz(QWidget *szulo);
    bool RaktarEllenorzesek(int mod);
    void CelRaktarTeteleinekFeltoltese();
    void Adatlap();

    QSqlRecord m_fej;
    int m_fejId = 0;        // the temporary header's id (0 before its first post)
    int m_betoltottBuildno = 0;
    QSqlQueryModel *m_tetelek = nullptr;
    ListaRendezo *m_rendezo = nullptr;   // paints the current line
    QList<QPushButton *> m_partnerGombok;
    QShortcut *m_modositasKulcs = nullptr;
    QLabel *m_modositasCimke = nullptr;
    QPushButton *m_egyebGomb = nullptr;
    QSqlQueryModel *m_sablonok = nullptr;
    QTimer *m_azonnaliBezaras = nullptr;
    QTimer *m_automataUjTetel = nullptr;
    bool m_betoltes = false;
    bool m_kellBezarni = false;
    double m_vegnetto = 0;
    double m_vegafa = 0;
};
