#pragma once

#include "core/editors/parbeszedablak.h"

#include <QSqlQuery>

class QLineEdit;
class QListWidget;

// Login (mode "FELHASZNALOK") and company choice (any other mode, callers pass "CEGEK"). On OK it
// has written the logged-in user or the chosen company into the main window.
class TBejelentkezesForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TBejelentkezesForm(QWidget *parent = nullptr);

    QString BelepesiMod;

    // The companies the user may enter (ID, CEGNEV), by name.
    static QSqlQuery ValaszthatoCegek(int felhasznaloId);

    void SzinekBeallitasa();
    void FormShow() override;
    void RendbenActExecute();
    void CegekListaDblClick();

    QWidget *JelszoPanel = nullptr;
    QLineEdit *EditLogin = nullptr;
    QLineEdit *EditPassword = nullptr;
    QWidget *CegvalPanel = nullptr;
    QListWidget *CegekLista = nullptr;

protected:
    void OKBtnClick() override { RendbenActExecute(); }

private:
    bool Bejelentkezesmod() const;
    void Bejelentkeztetes();
    void CegValasztas();
};

