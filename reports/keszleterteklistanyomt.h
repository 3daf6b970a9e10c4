#pragma once

#include "platform/report/reportsource.h"
#include "core/print/listanyomtatas.h"

#include <memory>

class QCheckBox;
class TKeszleterteklistaForm;

// The printout of the stock value list on A4 portrait: its rows in the list's current order, the
// price basis, the totals and the filter, with a second line per product for its codes (and
// shelf, when the list shows it) when asked for.
class TKeszleterteklistanyomtForm : public ListaNyomtatasAblak {
    Q_OBJECT
public:
    explicit TKeszleterteklistanyomtForm(TKeszleterteklistaForm *lista);
    ~TKeszleterteklistanyomtForm() override;

    void FormShow() override;

    QCheckBox *CBTermekkodEsCikkszam = nullptr;
    QCheckBox *CBDatum = nullptr;

protected:
    void RiportKeszites() override;

private:
    // The fields of the second row, in slots from the left: the first empty without the shelf.
    QStringList MasodikSorMezok() const;

    TKeszleterteklistaForm *m_lista;
    std::unique_ptr<report::ModelSource> m_sorok;
};
