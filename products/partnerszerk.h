#pragma once

#include "core/editors/rekordszerkeszto.h"
#include "core/egypeldany.h"

class Nyilvantartas;
class KeresoLista;
class OsszegMezo;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSqlRecord;
class QToolButton;

// Creates, copies, shows and modifies one partner. Opened from the partner register (HivoNeve
// "PartnernyilvForm"), it steps through the register's list; the document editors, document
// registers and report lists open it to record a partner or to show the partner of a row.
class TPartnerszerkForm : public RekordSzerkeszto, public EgyPeldanyos<TPartnerszerkForm> {
    Q_OBJECT
public:
    explicit TPartnerszerkForm(QWidget *parent = nullptr);

    // The partner register's list, set by the register when it opens the editor: "&Előző" and
    // "&Következő" walk it, and a name it is searched by starts a new partner's name.
    KeresoLista *NyilvantartasLista = nullptr;

    void FormShow() override;
    void UgyfelAdatokbetoltese();
    bool Ellenorzesok();
    bool Adatmentes();

    QLabel *UgyfelkodFelirat = nullptr;
    QLabel *UgyfelkodLabel = nullptr;
    QLabel *Inaktivlabel = nullptr;
    QLineEdit *DBEditSZLANEV = nullptr;
    QGroupBox *CimGroup = nullptr;
    QLineEdit *DBEditSZLAORSZAG = nullptr;
    QLineEdit *DBEditSZLAIRSZ = nullptr;
    QLineEdit *DBEditSZLAVAROS = nullptr;
    QLineEdit *DBEditSZLACIM = nullptr;
    QLineEdit *DBEditKAPCSOLATTARTO = nullptr;
    QLineEdit *DBEditTELEFON = nullptr;
    QLineEdit *DBEditFAX = nullptr;
    QLineEdit *DBEditEMAIL = nullptr;
    QPushButton *EmailBtn = nullptr;
    QLineEdit *DBEditWEB = nullptr;
    QPushButton *WEBBtn = nullptr;
    QLineEdit *DBEditADOSZAM = nullptr;
    QLineEdit *DBEditEUADOSZAM = nullptr;
    QLineEdit *DBEditBANKSZAMLASZAM = nullptr;
    QComboBox *DBCsoport1 = nullptr;
    QToolButton *Csoport1ClearBtn = nullptr;
    OsszegMezo *EditKedvezmeny = nullptr;
    QPushButton *BtnCimatvet = nullptr;
    QLineEdit *DBEditPOSNEV = nullptr;
    QLineEdit *DBEditPOSORSZAG = nullptr;
    QLineEdit *DBEditPOSIRSZ = nullptr;
    QLineEdit *DBEditPOSVAROS = nullptr;
    QLineEdit *DBEditPOSCIM = nullptr;
    QPlainTextEdit *MemoMegjegyzesSzla = nullptr;
    QPlainTextEdit *MemoMegjegyzes = nullptr;
    QPushButton *ElozoBtn = nullptr;
    QPushButton *KovetkezoBtn = nullptr;

public slots:
    void reject() override;

protected:
    void OKBtnClick() override;
    QSqlDatabase Kapcsolat() const override;
    QList<MezoErtek> Mezok() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The edits of the saved text columns, with their columns.
    struct SzovegMezo {
        QLineEdit *edit;
        QString oszlop;
    };

    QLineEdit *Mezo(QGridLayout *grid, const QString &felirat, int hossz, const QString &oszlop, QWidget *gomb = nullptr);
    QGroupBox *CimCsoport();
    QGroupBox *EgyebCsoport();
    QGroupBox *LevelezesiCsoport();
    QGroupBox *MegjegyzesCsoport();
    void TabSorrend();
    void CsoportBetoltes();
    void RekordBetoltes(const QSqlRecord &r);
    void UjPartnerAlapadatai();
    void Belepes(QObject *mezo);
    void Kilepes(QObject *mezo);
    void IrszKilepes(QLineEdit *irsz, QLineEdit *orszag, QLineEdit *varos, bool masolas);
    void VarosKilepes(QLineEdit *varos, QLineEdit *irsz, bool masolas);
    void PostaiCimMasolas();
    void UresreMasol(QLineEdit *cel, const QLineEdit *forras);
    void Cimatvetel();
    void KedvezmenyKilepes();
    bool EllenorzoSzabalyok();
    bool AdoszamKerdes(int eredmeny);
    void Lepes(int irany);
    void Valtozas();
    bool Uj() const { return SzerkesztettID == 0; }

    QList<SzovegMezo> m_szovegMezok;
    // The trimmed postcode when its edit took the focus.
    QString m_belepoIrsz;
    bool m_valtozott = false;
    bool m_betoltes = false;
};

// The partner's sheet (id 0: a new partner, copied from masolandoId when given) named after the
// caller hivoNeve; the saved id after OK, else 0, also while one is open behind.
int PartnerAdatlapNyitas(QWidget *hivo, int id, int masolandoId, const QString &hivoNeve);
