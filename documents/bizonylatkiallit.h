#pragma once

#include "documents/bizonylatfej.h"
#include "documents/bizonylatszerkeszto.h"
#include "platform/db/columnmodel.h"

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
class QTableView;
class QTextEdit;
class QTimer;
class TBizonylatKiallitTetelForm;

// The editing model of the stock documents. The editor never edits the saved tables: it copies the
// document into two temporary tables of the company connection, lets the user change them (the
// lines through the shared item dialog) and writes them back in one transaction. One window serves
// a new document, a modification, a copy, a reversing copy and a new document for one product
// ("SOLO"). A kind configures it with its BizonylatFajta, partner block, extra checks and printout.
class BizonylatKiallitas : public BizonylatSzerkeszto, public BizonylatFej {
    Q_OBJECT
public:
    // Opening fields, set before the window is shown.
    int ForrasID = 0;
    QString MeghivasiMod;
    bool EllentetesElojel = false;
    int SoloTermekID = 0;
    // Empty: ForrasID is a document of this kind; "BEVETBIZONYLAT" or "SZALLITOLEVEL": a goods
    // receipt or a delivery note to build from.
    QString ForrasBizonylatTabla;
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
    void TeteladatokFrissitese() override;
    void CalcOsszesen() override;
    bool Ellenorzesok(int mod) override;
    void UjTetel() { TetelRogzitesMeghivas(true, 0); }
    void Modositas();
    void Masolas();
    void KedvezmenyOsszesTetelre();
    void ArakUjraSzamolasa();

    // The header as the temporary table holds it between posts.
    QVariant FejErtek(const QString &mezo) const;
    void setFejErtek(const QString &mezo, const QVariant &ertek);

    // BizonylatFej, for the item dialog.
    QString FejTipus() const override { return m_fajta.tipus; }
    QString TetelTabla() const { return m_fajta.tempTetel; }
    const BizonylatTetelek &Tetelek() const override { return m_sorok; }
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
    TBizonylatKiallitTetelForm *TetelForm = nullptr;
    int EredetiEv = 0;
    int EredetiSorszam = 0;
    QString EredetiBizonylatszam;
    // The text put into the upper comment of a document built from another one.
    QString ForrasMegjegyzes;
    // A template's upper comment whose font the source text took.
    QString SablonRtf;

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
    // The grid columns shown only when their print setting is "1": field and setting.
    virtual QList<QPair<QString, BeallitasTetel>> OpcionalisOszlopok() const = 0;
    // Copies the lines of a document of another kind (its FEJTIPUS) into the temporary line table:
    // by default all of them; they take this kind's stock change.
    virtual void IdegenForrasMasolasa(const QString &forrasTipus);
    // After a new document was built from a document of another kind (ForrasBizonylatTabla).
    virtual void ForrasBizonylatbolKeszult() {}
    // A new document's header before its number is set: kind-specific starting values.
    virtual void UjFejKezdoErtekek() {}
    // The lines of a move's source warehouse. The preparation turns them into source rows.
    QString TetelSzuro() const;
    void AlapertelmezettSablon();
    // The warehouses the user may choose: the active ones and those the source document uses.
    // Each item's data is the id; AlapertelmezettSzerep marks the default warehouse.
    void RaktarListak();
    static constexpr int AlapertelmezettSzerep = Qt::UserRole + 1;
    void ForrasRaktarEngedelyezes();

    void Betoltes() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    int ElonezetID() const override { return m_fejId; }
    bool MentesiKiserlet(int &id, QString &uzenet) override;
    int KeszletElojel(int raktarId) const override;
    QString SorMozgatasFeltetel() const override { return m_fajta.raktarakKozott ? TetelSzuro() : QString(); }

private:
    void FeluletLetrehozasa();
    QWidget *FejResz();
    void Billentyuk();
    void EnterNavigacioBeallitas();
    void Kiiras();
    void Beolvasas();
    QString FejIrasSQL(QVariantList &ertekek);
    void FejIras(const QString &feltetel);
    void UjFejIrasa();
    void FejOsszegek();
    void GridElrendezes();
    void OszlopMoge(const QString &mezo, const QString &utana);
    void SablonValtozas();
    void KeltKilepes();
    // A move's target rows are built beside the stamped lines.
    bool Elokeszites(bool sorokkal) override;
    // A move's target rows rebuilt from its source rows in the temporary line table.
    void CelSorokEpitese();
    bool FejMentese(int &id, QString &uzenet, bool sorokkal);
    // A move's target warehouse; 0 for other kinds.
    int CelRaktar() const;
    void SzamUjraFelvetele();
    void ForrasBetoltese();
    QString ForrasTipus() const;
    QWidget *RaktarResz(QWidget *szulo);
    QWidget *PartnerResz(QWidget *szulo);
    QLineEdit *HivatkozasiSzamMezo(QWidget *szulo);
    bool RaktarEllenorzesek();
    bool TorlesekEllenorzese();
    void Adatlap();

    QSqlRecord m_fej;
    int m_fejId = 0;        // the temporary header's id (0 before its first post)
    int m_betoltottBuildno = 0;
    QList<QPushButton *> m_partnerGombok;
    db::ColumnModel *m_sablonok = nullptr;
    QTimer *m_automataUjTetel = nullptr;
    double m_vegnetto = 0;
    double m_vegafa = 0;
    // The totals were computed after the grid last read the lines, which every change of a line
    // is followed by.
    bool m_osszesenErvenyes = false;
};
