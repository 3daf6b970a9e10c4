#pragma once

#include "platform/report/reportsource.h"
#include "core/print/listanyomtatas.h"

#include <memory>

class QCheckBox;
class TRaktarankentilistaForm;

// The printout of the stock per warehouse list on A4 landscape: the product's columns, then the
// list's warehouse columns (at most five fit) in list order, the name taking the width left.
class TRaktarankentilistanyomtForm : public ListaNyomtatasAblak {
    Q_OBJECT
public:
    explicit TRaktarankentilistanyomtForm(TRaktarankentilistaForm *lista);
    ~TRaktarankentilistanyomtForm() override;

    QCheckBox *CBDatum = nullptr;

protected:
    void RiportKeszites() override;

private:
    TRaktarankentilistaForm *m_lista;
    std::unique_ptr<report::ModelSource> m_sorok;
};
