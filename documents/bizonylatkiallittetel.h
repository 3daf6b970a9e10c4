#pragma once

#include "core/bizonylattipusok.h"
#include "core/editors/parbeszedablak.h"
#include "core/egypeldany.h"
#include "core/filters/termekszures.h"
#include "core/szurescommon.h"
#include "documents/bizonylatsor.h"
#include "documents/termekvalasztas.h"
#include "documents/tetelszamitas.h"

#include <QList>

class BizonylatFej;
class OsszegMezo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
struct TAfakulcs;

// Enters a new line or changes one line of the document open in an editor: a goods receipt ("+"),
// a delivery note ("Z") or a transfer ("A"). It proposes the product's data, warehouse, price, VAT
// key and discount, shows the stock, computes the amounts, checks the line and writes it into the
// editor's temporary line table in one statement; Cancel writes nothing. The editor creates one
// instance with itself, so the locked VAT key, the kept product filter and the entry basis carry
// over from line to line.
class TBizonylatKiallitTetelForm : public BizonylatTetelAblak, public EgyPeldanyos<TBizonylatKiallitTetelForm> {
    Q_OBJECT
public:
    explicit TBizonylatKiallitTetelForm(QWidget *parent = nullptr);

    // Set by the editor before every show.
    BizonylatFej *Fej = nullptr;
    int MasolandoTetelID = 0;
    bool ArTipusValaszthato = true;
    bool BevetelezesiKerekites = false;
    int SoloTermekID = 0;

    // The line being entered: written by OK, dropped by Cancel.
    const BizonylatSor &Sor() const { return m_sor; }

    void FormShow() override;
    void MezokElrendezese(const QString &keszletkezeles);
    void TermekAdatokbetoltese();
    // lookup: empty (by id), "TERMEKKOD" or "CIKKSZAM" (by the typed text).
    void TermekAdatokBeallitasa(int id, const QString &lookup);
    void TermekTallozas(const QString &elsoKarakter, const QString &fokuszOszlop);
    void KeszletKijelzes(int termekId);
    void EditOrigEgysegarExit();
    void EgysegarSzamitasa();
    void KedvezmenyesLabelKiiratas();
    void AfafixBtnKepbetoltese();
    void TermekSzerkMeghivas(int id, int masolandoId);
    bool Ellenorzesok();
    bool Adatmentes();
    void ActRendbenExecute();
    // The price information of the hint and of a click on ArHintBtn.
    QString ArInformacioSzoveg() const;

    double KeszletMennyiseg = 0;
    int RogzitettAfakod = 0;
    TermekValasztas TermekValaszto;
    double ElozoMennyiseg = 0;
    bool TermekkodValtozott = false;
    bool CikkszamValtozott = false;

    QLineEdit *DBEditMegnevezes = nullptr;
    QLineEdit *DBEditTermekkod = nullptr;
    QLineEdit *DBEditCikkszam = nullptr;
    QLineEdit *DBEditVTSZ = nullptr;
    QLabel *RaktarLabel = nullptr;
    QComboBox *DBComboRaktar = nullptr;
    OsszegMezo *EditMennyiseg = nullptr;
    QLabel *KeszletLabel = nullptr;
    QComboBox *ArTipusCombo = nullptr;
    QLabel *EgysegarLabel = nullptr;
    OsszegMezo *EditOrigEgysegar = nullptr;
    QToolButton *ArHintBtn = nullptr;
    OsszegMezo *EditNetto = nullptr;
    OsszegMezo *EditAfa = nullptr;
    OsszegMezo *EditBrutto = nullptr;
    QComboBox *DBComboAfakulcs = nullptr;
    QToolButton *AfafixBtn = nullptr;
    QLabel *KedvezmenyLabel = nullptr;
    OsszegMezo *EditKedvezmeny = nullptr;
    QLabel *KedvezmenyesLabel = nullptr;
    OsszegMezo *EditEgysegar = nullptr;
    QPlainTextEdit *DBMemoMegjegyzes = nullptr;

public slots:
    void reject() override;

protected:
    void OKBtnClick() override { ActRendbenExecute(); }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLayout *Mezok();
    void Kapcsolatok();
    QString Tipus() const;
    bool Bevetelezes() const { return Tipus() == Bizonylat::Bevetelezes.tipus; }
    bool Szallitolevel() const { return Tipus() == Bizonylat::Kiadas.tipus; }
    bool Atadas() const { return Tipus() == Bizonylat::Atadas.tipus; }
    bool BruttoBevitel() const;
    TetelSzabaly Szabaly() const;
    TetelErtekek Ertekek() const;
    void ErtekekKiirasa(const TetelErtekek &t);
    void ErtekekAlaphelyzetbe();
    void Szamitas(bool (*szamitas)(TetelErtekek &, const TetelSzabaly &));
    void ArTipusBeallitas();
    void ArTipusValtozas();
    void FormatumokBeallitasa();
    void MennyisegFormatum();
    void EUAfakulcsFelajanlas();
    void RaktarakBetoltese();
    void AfakulcsokBetoltese(int kulcsId);
    void AfakulcsBeallitas(int kulcsId);
    double AfaKulcs() const;
    int RaktarJavaslat() const;
    void UjSorRaktara(int javaslat);
    void TetelMasolasa();
    bool TermekSorba(int id, const QString &lookup);
    double FelajanlottAr(int termekId) const;
    bool UtbeszarEllenorzes();
    bool KeszletEllenorzes();
    bool AfaEllenorzes();
    void Fokuszba();

    BizonylatSor m_sor;
    QList<TAfakulcs> m_afakulcsok;   // AfakulcsQ
    QString m_keszletkezeles;
    bool m_arTipusBeallitva = false;
};

