#pragma once

#include "core/editors/rekordszerkeszto.h"

class QCheckBox;
class QLineEdit;

// One user account: a new one, another account edited by the administrator, or the password of
// the logged-in user. Passwords are never shown: empty password fields leave the password as it is.
class TFelhasznalokModForm : public RekordSzerkeszto {
    Q_OBJECT
public:
    explicit TFelhasznalokModForm(QWidget *parent = nullptr);

    void SzinekBeallitasa();
    void FormShow() override;
    void MentesActExecute();
    bool Adatmentes();
    bool EllenorzesOK();

    QLineEdit *DBLoginname = nullptr;
    QLineEdit *DBFullname = nullptr;
    QLineEdit *DBPassword = nullptr;
    QLineEdit *IsmetPassword = nullptr;
    QCheckBox *CBJelszoMod = nullptr;

protected:
    void OKBtnClick() override { MentesActExecute(); }
    QSqlDatabase Kapcsolat() const override;
    QList<MezoErtek> Mezok() override;

private:
    void JelszoJogMentese();
};

