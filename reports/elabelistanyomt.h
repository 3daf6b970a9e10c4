#pragma once

#include "platform/report/reportsource.h"
#include "core/print/listanyomtatas.h"

#include <memory>

class QCheckBox;
class TELABElistaForm;

// The printout of the cost-of-goods-sold list: per issue line the purchase price, the unit margin,
// the purchase value and the margin, with the method in the title; the partner and the comment on
// a second line when asked for.
class TELABElistanyomtForm : public ListaNyomtatasAblak {
    Q_OBJECT
public:
    explicit TELABElistanyomtForm(TELABElistaForm *lista);
    ~TELABElistanyomtForm() override;

    QCheckBox *CBDatum = nullptr;
    QCheckBox *CBPartner = nullptr;
    QCheckBox *CBMegjegyzes = nullptr;

protected:
    void RiportKeszites() override;

private:
    TELABElistaForm *m_lista;
    std::unique_ptr<report::ModelSource> m_sorok;
};
