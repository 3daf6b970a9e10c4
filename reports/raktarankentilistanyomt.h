#pragma once

#include "platform/report/reportsource.h"
#include "core/print/listanyomtatas.h"

#include <memory>

class QCheckBox;
class TRaktarankentilistaForm;

// The printout of the stock per warehouse list on A4 landscape. Its five warehouse slots are bound
// before each print to the list's warehouse columns, which fill the rightmost slots in list order;
// the fixed columns then close up to the left of them.
class TRaktarankentilistanyomtForm : public ListaNyomtatasAblak {
    Q_OBJECT
public:
    explicit TRaktarankentilistanyomtForm(TRaktarankentilistaForm *lista);
    ~TRaktarankentilistanyomtForm() override;

    QCheckBox *CBDatum = nullptr;

protected:
    void RiportKeszites() override;

private:
    // Binds slot k (1 to 5) to its warehouse column, or hides it.
    void RaktarOszlopBeallitas(int k);
    void OszlopokTomoritese();

    TRaktarankentilistaForm *m_lista;
    std::unique_ptr<report::ModelSource> m_sorok;
};
