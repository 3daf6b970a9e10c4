#pragma once

#include "platform/report/reportsource.h"
#include "core/print/listanyomtatas.h"

#include <memory>

class QCheckBox;
class TMozgaslistaForm;

// The printout of the stock movement list: its rows in the list's current order, its totals and
// its filter, with a second line per row for the reference, partner and comment when asked for.
class TMozgaslistanyomtForm : public ListaNyomtatasAblak {
    Q_OBJECT
public:
    explicit TMozgaslistanyomtForm(TMozgaslistaForm *lista);
    ~TMozgaslistanyomtForm() override;

    QCheckBox *CBDatum = nullptr;
    QCheckBox *CBHivSzam = nullptr;
    QCheckBox *CBPartner = nullptr;
    QCheckBox *CBMegjegyzes = nullptr;

protected:
    void RiportKeszites() override;

private:
    TMozgaslistaForm *m_lista;
    std::unique_ptr<report::ModelSource> m_sorok;
};
