#pragma once

#include "documents/bizonylatszerkeszto.h"

#include <QDate>

class DatumValaszto;
class GridLablec;
class ListaRendezo;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QShortcut;
class QSqlQueryModel;
class QTableView;
class QTimer;
class TLeltarKiallitTetelForm;

// Records or modifies one stocktake correction: a LELTAR header for one warehouse and a date, whose
// id is its visible serial, and lines of kind 'L' holding the difference between the counted and
// the machine stock of one product each. A saved line changes the stock by its difference on the
// header's date. The correction is edited in "#templeltarfej" and "#templeltartetel"; its lines
// through its own line dialog.
class TLeltarKiallitForm : public BizonylatSzerkeszto {
    Q_OBJECT
public:
    explicit TLeltarKiallitForm(QWidget *parent = nullptr);
    ~TLeltarKiallitForm() override;

    void BizonylatadatokBetoltese();
    bool Ellenorzesok(int mod) override;
    void TeteladatokFrissitese() override;
    void CalcOsszesen() override;
    void TetelRogzitesMeghivas(bool uj);
    void UjTetel() { TetelRogzitesMeghivas(true); }
    void Modositas();

    // The header as the line dialog reads it.
    int FejID() const { return m_id; }
    QDate Kelt() const;
    int RaktarID() const;
    QString RaktarNev() const;
    // The product's machine stock in the correction's warehouse on its date, as a line of it sees
    // it; kihagyottSor is the line being edited (0: none).
    double GepiKeszlet(int termekId, int kihagyottSor = 0) const;
    // Writes a line of the edited copy (new when its Id is 0) in the correction's warehouse; its id.
    int SorIras(BizonylatSor sor);
    const BizonylatTetelek &Tetelek() const { return m_sorok; }

    static inline const QString &FejTabla = Bizonylat::Leltar.tempFej;
    static inline const QString &TetelTabla = Bizonylat::Leltar.tempTetel;

    DatumValaszto *DBKelt = nullptr;
    QComboBox *DBRaktarCombo = nullptr;
    QLineEdit *DBCim = nullptr;
    QPlainTextEdit *DBMegjegyzes = nullptr;
    QLabel *SorszamLabel = nullptr;
    TLeltarKiallitTetelForm *TetelForm = nullptr;

protected:
    bool Nyomtatas(int id, bool elonezet, int elonezetTipus, const QString &fejTabla, const QString &tetelTabla) override;
    int ElonezetID() const override { return m_id; }
    bool MentesiKiserlet(int &id, QString &uzenet) override;
    void Betoltes() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FeluletLetrehozasa();
    void RaktarLista();
    int AlapRaktar() const;
    // The header into its temporary table; with sorokkal the lines stamped as its lines too.
    void FejIras(bool sorokkal);
    bool Elokeszites(bool sorokkal) override;
    void GridElrendezes();
    void RaktarEngedelyezes();
    void KeltKilepes();

    int m_id = 0;
    int m_betoltottBuildno = 0;
    QString m_felhasznalo;
};

// Opens the editor of a new (0) or a stored correction unless one is already open (after the
// warning); the callers test the rights first. The saved correction's id after OK, else 0.
int LeltarRogzitese(QWidget *hivo, int modositandoId);
