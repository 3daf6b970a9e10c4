#pragma once

#include "platform/report/reportsource.h"
#include "core/print/listanyomtatas.h"

#include <memory>

class QCheckBox;
class ForgalmiToplista;
class TPartnertoplistaForm;
class TTermektoplistaForm;

// The printout of a turnover top list, on a portrait page: the row's id, its name, for the product
// list the quantity and unit (and with the two-line option the code and item number under the
// name), and the three money columns with their totals.
class ToplistaNyomtatas : public ListaNyomtatasAblak {
    Q_OBJECT
public:
    ~ToplistaNyomtatas() override;

    QCheckBox *CBDatum = nullptr;

protected:
    // kulcs starts the option names ("Partnerforgalom lista"); tetelNev follows the row count.
    ToplistaNyomtatas(ForgalmiToplista *lista, const QString &cim, const QString &kulcs, const QString &sugo);
    void Stilusok();
    void RiportKeszites() override;

    // The product list's columns, absent from the partner list's printout.
    bool m_termek = false;
    QCheckBox *m_ketSoros = nullptr;

private:
    ForgalmiToplista *m_lista;
    QString m_cim;
    QString m_kulcs;
    std::unique_ptr<report::ModelSource> m_sorok;
};

class TPartnertoplistanyomtForm : public ToplistaNyomtatas {
    Q_OBJECT
public:
    explicit TPartnertoplistanyomtForm(TPartnertoplistaForm *lista);
};

class TTermektoplistanyomtForm : public ToplistaNyomtatas {
    Q_OBJECT
public:
    explicit TTermektoplistanyomtForm(TTermektoplistaForm *lista);

    QCheckBox *&CBTermekkodEsCikkszam = m_ketSoros;
};
