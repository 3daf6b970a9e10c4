/*
 * Declares the company dialog, which plugs into RekordSzerkeszto through overrides: OKBtnClick
 * starts the save, while Kapcsolat and Mezok supply the connection and the field values for it.
 * The steps after the save are private, as they depend on state left behind by it.
 */
#pragma once

#include "core/editors/rekordszerkeszto.h"

#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// Creates a company (its row, its database with every company table, and optionally the master
// data of another company with their ids) or renames one.
class TCegekModForm : public RekordSzerkeszto {
    Q_OBJECT
public:
    explicit TCegekModForm(QWidget *parent = nullptr);
    ~TCegekModForm() override;

    void SzinekBeallitasa();
    void FormShow() override;
    void MentesActExecute();
    bool Adatmentes();
    bool EllenorzesOK();
    void CBAtvetClick();
    void CBAllapotAllitas(bool Enabled);
    // Needs both connections open. False means the table was not taken over, and the caller then
    // skips tables that depend on it.
    bool CopySQLTable(const QString &IdField, const QString &Table, const QString &Caption);

    QLineEdit *DBCegekCegnev = nullptr;
    QGroupBox *GBAdatatvet = nullptr;
    QCheckBox *CBAtvet = nullptr;
    QComboBox *ForrasCegCombo = nullptr;
    QCheckBox *CBTablaRaktar = nullptr;
    QCheckBox *CBTablaAFAKULCS = nullptr;
    QCheckBox *CBTablaCSOPORTOKP = nullptr;
    QCheckBox *CBTablaCSOPORTOKT = nullptr;
    QCheckBox *CBTablaIRSZ = nullptr;
    QCheckBox *CBTablaMEGJEGYSABLON = nullptr;
    QCheckBox *CBTablaUGYFEL = nullptr;
    QCheckBox *CBTablaTERMEK = nullptr;
    QCheckBox *CBTablaBEALLITASOK = nullptr;

protected:
    void OKBtnClick() override { MentesActExecute(); }
    void hideEvent(QHideEvent *event) override;
    QSqlDatabase Kapcsolat() const override;
    QList<MezoErtek> Mezok() override;

private:
    void CegLetrehozas();
    void TablakAtvetele();
    // The CBTabla boxes in order of creation, for handling them together; Qt parents own them.
    QList<QCheckBox *> m_tablaDobozok;
    // Set by Mezok for a new company only, then read by CegLetrehozas.
    QString m_adatbazis;
    QSqlDatabase m_cegLetrehozConnection;
    QSqlDatabase m_forrasConnection;
};

