/*
 * Declares the dialog that edits one product and the function that opens it by id. The general
 * record handling sits in the base class, which reaches this product form through the overridden
 * hooks FormShow, OKBtnClick, Kapcsolat, Mezok and TovabbiMentes. The controls are public members,
 * while the working state of the form (shelf mode, loading and change flags, loaded unit, stock)
 * stays private.
 */
#pragma once

#include "core/editors/rekordszerkeszto.h"
#include "core/egypeldany.h"

// Forward declarations are enough for these types because the class holds or passes them by
// pointer or reference. QPushButton and QSqlDatabase are not listed, so their declarations have to
// arrive through the two included headers.
struct BeallitasTetel;
class Nyilvantartas;
class OsszegMezo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSqlRecord;
class QTabWidget;
class QToolButton;

// Creates, copies, shows and modifies one product with its shelf locations. Opened from the product
// register (HivoNeve "TermeknyilvForm"), it steps through the register's list.
class TTermekszerkForm : public RekordSzerkeszto, public EgyPeldanyos<TTermekszerkForm> {
    Q_OBJECT
public:
    explicit TTermekszerkForm(QWidget *parent = nullptr);
    ~TTermekszerkForm() override;

    void FormShow() override;
    void TermekAdatokbetoltese();
    bool Ellenorzesok();
    bool Adatmentes();

    // The controls start as null pointers, so code that reaches them from outside must run after
    // the form has created them.
    QLineEdit *DBEditMegnevezes = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QLineEdit *DBMee = nullptr;
    OsszegMezo *NettoAr = nullptr;
    OsszegMezo *BruttoAr = nullptr;
    QComboBox *DBAfakod = nullptr;
    QLabel *LabelAktualisKeszlet = nullptr;
    QLabel *AktualisKeszlet = nullptr;
    QLabel *LabelMinimalisKeszlet = nullptr;
    OsszegMezo *MinimalisKeszlet = nullptr;
    QLabel *LabelRakMinimalisKeszlet = nullptr;
    OsszegMezo *RakMinimalisKeszlet = nullptr;
    QComboBox *DBCsoport1 = nullptr;
    QToolButton *Csoport1ClearBtn = nullptr;
    QLineEdit *DBTermekkod = nullptr;
    QToolButton *VonalkodBtn = nullptr;
    QLineEdit *DBCikkszam = nullptr;
    QLineEdit *DBEditVTSZ = nullptr;
    QLabel *LabelPolchely = nullptr;
    QLineEdit *EditPolchely = nullptr;
    QPushButton *PolchelyTallozBtn = nullptr;
    QCheckBox *CBNincsKeszletkezeles = nullptr;
    QCheckBox *CBNincsKedvezmeny = nullptr;
    QCheckBox *CBNincsArres = nullptr;
    QLabel *LabelUtolsoBeszarFelirat = nullptr;
    QLabel *LabelUtolsoBeszarNetto = nullptr;
    QLabel *LabelUtolsoBeszarBrutto = nullptr;
    QPlainTextEdit *MemoMegjegyzesSzla = nullptr;
    QPlainTextEdit *MemoMegjegyzes = nullptr;
    QLabel *SorszamLabel = nullptr;
    QLabel *Inaktivlabel = nullptr;
    QPushButton *ElozoBtn = nullptr;
    QPushButton *KovetkezoBtn = nullptr;

public slots:
    // In a Qt dialog Escape and the window's close button both end in reject, so this override
    // sees those ways of leaving as well as a Cancel button.
    void reject() override;

protected:
    void OKBtnClick() override;
    QSqlDatabase Kapcsolat() const override;
    QList<MezoErtek> Mezok() override;
    bool TovabbiMentes(int id) override;

private:
    // The shelf location has three cases, not a yes or no: no shelf handling, one warehouse, or
    // several. Code that branches on it has to cover all three values.
    enum class PolchelyMod { Nincs, EgyRaktar, TobbRaktar };

    QWidget *AltalanosLap();
    QWidget *MegjegyzesLap();
    void ListaBetoltes(QComboBox *combo);
    void PolchelyekBetoltese();
    void UjTermekAlapadatai();
    void MasolatAdatai();
    void RekordBetoltes(const QSqlRecord &r);
    void AfakulcsValtozas();
    void BruttoSzamitas();
    void NettoSzamitas();
    void ArBeallitas(OsszegMezo *ar, double ertek);
    double AfaKulcs() const;
    void KeszletkezelesValtozas();
    void KeszletFelirat();
    void FigyelemSzinOnOff();
    void VonalkodGeneralasa();
    void PolchelyTallozas();
    void Lepes(int irany);
    bool LapHiba(const QString &uzenet, QWidget *fokusz);
    bool AzonosErtek(const BeallitasTetel &beallitas, const QString &mezo, const QString &ertek, const QString &uzenet, QWidget *fokusz);
    void Valtozas();
    bool NyitoKeszletFelajanlhato() const;

    // Starts as Nincs, so until another mode is set the form behaves as one without shelf
    // locations.
    PolchelyMod m_polchelyMod = PolchelyMod::Nincs;
    bool m_bruttoMod = false;
    bool m_minFigyelmeztetes = false;
    bool m_valtozott = false;
    bool m_betoltes = false;
    QString m_betoltottMee;
    double m_keszlet = 0;
};

// The product's sheet (id 0: a new product, copied from masolandoId when given) named after the
// caller hivoNeve; the saved id after OK, else 0, also while one is open behind.
int TermekAdatlapNyitas(QWidget *hivo, int id, int masolandoId, const QString &hivoNeve);
