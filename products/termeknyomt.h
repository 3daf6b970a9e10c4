#pragma once

#include "platform/report/reportsource.h"
#include "core/print/listanyomtatas.h"

#include <memory>

class QCheckBox;
class QRadioButton;
class TTermeknyilvForm;

// The printout of the product register's current list, in its order and with its stock column: a
// simple portrait list, a detailed landscape one, or a stock-taking sheet with an empty column for
// the counted quantity.
class TTermeknyomtForm : public ListaNyomtatasAblak {
    Q_OBJECT
public:
    explicit TTermeknyomtForm(TTermeknyilvForm *nyilv);
    ~TTermeknyomtForm() override;

    QRadioButton *RB1 = nullptr;
    QRadioButton *RB2 = nullptr;
    QRadioButton *RB3 = nullptr;
    QCheckBox *CBDatum = nullptr;
    QCheckBox *CBPolchely = nullptr;

    void FormShow() override;

protected:
    void RiportKeszites() override;

private:
    bool PolchelyLathato() const;

    TTermeknyilvForm *m_nyilv;
    std::unique_ptr<report::ModelSource> m_sorok;
};
