#pragma once

#include "platform/report/reportsource.h"
#include "core/print/listanyomtatas.h"

#include <memory>

class QCheckBox;
class QRadioButton;
class TPartnernyilvForm;

// The printout of the partner register's current list, in its order: a simple portrait list
// (code, name, billing address, phone) or a detailed landscape one that adds the mailing address,
// contact, phone and fax, e-mail and tax numbers on a second line.
class TPartnernyomtForm : public ListaNyomtatasAblak {
    Q_OBJECT
public:
    explicit TPartnernyomtForm(TPartnernyilvForm *nyilv);
    ~TPartnernyomtForm() override;

    QRadioButton *RB1 = nullptr;
    QRadioButton *RB2 = nullptr;
    QCheckBox *CBDatum = nullptr;
    QCheckBox *CBAzonosCimRejt = nullptr;

protected:
    void RiportKeszites() override;

private:
    TPartnernyilvForm *m_nyilv;
    std::unique_ptr<report::ModelSource> m_sorok;
};

// Postcode, city and street as one address line; empty when all three are.
QString PartnerCimSor(const QString &irsz, const QString &varos, const QString &cim);
// "Tel/Fax: " for one number given as both, else "Tel: " and "Fax: " for those given.
QString PartnerTelefonFax(const QString &telefon, const QString &fax);
