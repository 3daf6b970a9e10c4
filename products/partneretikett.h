#pragma once

#include "core/editors/parbeszedablak.h"
#include "platform/report/report.h"
#include "products/etikettlap.h"

#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class TPartnernyilvForm;

// Mailing addresses of partners on sheets of self-adhesive labels, one address per label: the
// partner under the register's cursor or its whole current list, in the list's order. The sheet
// is kept per user ("Partneretikett_..." in "Nyomtatás").
class TPartnerEtikettForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TPartnerEtikettForm(TPartnernyilvForm *nyilv);
    ~TPartnerEtikettForm() override;

    // Every partner of the register's list; else the current one.
    bool TeljesLista = false;

    report::Report ppReport1;

    EtikettLapVezerlok *LapVezerlok = nullptr;
    QComboBox *BetutipusCombo = nullptr;
    QComboBox *BetumeretCombo = nullptr;
    QCheckBox *CBNagybetu = nullptr;

    void FormShow() override;
    // The lines of the labels to print, in order.
    QList<QStringList> Cimek() const;

protected:
    void OKBtnClick() override;

private:
    void RiportKeszites();

    TPartnernyilvForm *m_nyilv;
    std::unique_ptr<report::TableSource> m_lapok;
};

