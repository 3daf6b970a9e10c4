/*
 * Declares the window that edits what a user may do in each company; the caller sets the user's id
 * and caption, and the window then does the loading, company switching and saving itself.
 */
#pragma once

#include "core/editors/parbeszedablak.h"
#include "core/jogok.h"
#include "core/szurescommon.h"

#include <QList>
#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTabWidget;

// The rights editor of one user: one box per right code per company (ticked = allowed), the
// warehouses he may record in, and take-over from another user and company.
class TJogosultsagokForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TJogosultsagokForm(QWidget *parent = nullptr);
    ~TJogosultsagokForm() override;

    int SzerkesztettFelhasznaloID = 0;
    QString FelhasznaloFelirat;
    // The company whose rights are on screen, 0 until the first one is loaded.
    int KivalasztottCegID = 0;
    // Set by any toggled box and by a take-over, cleared after loading; it decides whether
    // switching companies asks about saving.
    bool Valtozott = false;
    // Warehouses of the company on screen with their ticks; a take-over changes the ticks but not
    // the list.
    TSzuresCsopArray RaktarLista;

    void SzinekBeallitasa();
    void FormShow() override;
    void Adatbetoltes(int CegId, int FelhasznaloId, bool Atvetel);
    bool Adatmentes();
    void MindenPipaBekapcs();
    void PipaKikapcs(const QString &Code);
    void CegComboChange();
    void ForrasBtnClick();
    void MentesActExecute();
    void TeljesJogBtnClick();

    // Gives null for a code that has no box.
    QCheckBox *Doboz(const QString &kod) const;

    QGroupBox *GBCegKival = nullptr;
    QComboBox *CegCombo = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QListWidget *RaktarCLB = nullptr;
    QPushButton *Mind1 = nullptr;
    QPushButton *Inverz1 = nullptr;
    QGroupBox *GBAtvet = nullptr;
    QComboBox *ForrasFelhasznaloCombo = nullptr;
    QComboBox *ForrasCegCombo = nullptr;
    QPushButton *ForrasBtn = nullptr;
    QPushButton *TeljesJogBtn = nullptr;

protected:
    void OKBtnClick() override { MentesActExecute(); }
    void hideEvent(QHideEvent *event) override;

private:
    void FeluletLetrehozasa();
    QWidget *Csoportok(int lap);
    bool RaktarakBetoltese(int cegId);
    void ForrasComboFeltoltes(QComboBox *combo, const QString &sql);
    QList<QCheckBox *> m_dobozok;   // in the order of Jog::Mind()
    // Used for companies other than the one in use.
    QSqlDatabase m_raktarConnection;
};

