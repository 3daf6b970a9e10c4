#pragma once

#include "core/editors/szuroablak.h"

struct PartnerListaFeltetelek;
class OsszegMezo;
class QComboBox;
class QLineEdit;
class QListWidget;

// Every condition of the partner list. It has no query of its own: the partner register that owns
// it reads its values each time it lists.
class TPartnerSzuresForm : public SzuroAblak {
    Q_OBJECT
public:
    explicit TPartnerSzuresForm(QWidget *parent = nullptr);

    // Every edit empty, every mode "kezdődik:" but the comments' "tartalmazza:", every group
    // unticked, and "minden partner megjelenítése"; the openers then preset the active partners.
    void SzuresTorlese() override;
    void FormShow() override;
    // The values the partner list is built from.
    PartnerListaFeltetelek Feltetelek() const;

    QLineEdit *kodtol = nullptr, *kodig = nullptr;
    QComboBox *nevszurmod = nullptr, *kapcsolattartoszurmod = nullptr, *telefonszamszurmod = nullptr, *faxszurmod = nullptr,
              *emailszurmod = nullptr, *webszurmod = nullptr, *adoszamszurmod = nullptr, *euadoszamszurmod = nullptr,
              *bankszamlaszamszurmod = nullptr, *megjegyzesszlaszurmod = nullptr, *megjegyzesszurmod = nullptr, *orszagszurmod = nullptr,
              *irszszurmod = nullptr, *varosszurmod = nullptr, *cimszurmod = nullptr, *posnevszurmod = nullptr,
              *posorszagszurmod = nullptr, *posirszszurmod = nullptr, *posvarosszurmod = nullptr, *poscimszurmod = nullptr;
    QLineEdit *nev = nullptr, *kapcsolattarto = nullptr, *telefonszam = nullptr, *fax = nullptr, *email = nullptr, *web = nullptr,
              *adoszam = nullptr, *euadoszam = nullptr, *bankszamlaszam = nullptr, *megjegyzesszla = nullptr, *megjegyzes = nullptr,
              *orszag = nullptr, *irsz = nullptr, *varos = nullptr, *cim = nullptr, *posnev = nullptr, *posorszag = nullptr,
              *posirsz = nullptr, *posvaros = nullptr, *poscim = nullptr;
    OsszegMezo *kedvtol = nullptr, *kedvig = nullptr;
    QListWidget *PartnerCsop1CLB = nullptr;
    QComboBox *StatuszCombo = nullptr;
    // The partner groups behind PartnerCsop1CLB; their ticks are what the register reads.
    TSzuresCsopArray PartnerCsoportok;

private:
    QWidget *AdatokOszlop();
    QWidget *CimekOszlop();
    // A labelled mode list and edit on a row of grid.
    void SzovegSor(QGridLayout *grid, const QString &label, QComboBox *&mod, QLineEdit *&edit, int maxLength,
                   const QStringList &modok = HaromMod);
};
