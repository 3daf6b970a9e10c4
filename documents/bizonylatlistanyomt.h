#pragma once

#include "platform/report/reportsource.h"
#include "core/print/listanyomtatas.h"

#include <memory>

class BizonylatNyilvantartas;
class QCheckBox;

// What makes the list printout of one document register. Its columns are the register's own,
// in their order, with the register's totals of the whole list
// (BizonylatNyilvantartas::ListaOsszeg) under the summed ones as "Ossz" + the field's name
// ("OsszNetto").
struct BizonylatListaNyomtLeiras {
    QString ablakCim;        // "Bevételezések lista nyomtatása"
    QString objektumNev;
    QString sugo;
    QString cim;             // the printed title, also the print job's name
    QStringList kitoltok;    // the columns that share what the others leave, their names wrapping
    QString kulcsElotag;     // of the options in "Nyomtatás"
    QStringList osszegek = {QStringLiteral("NETTO"), QStringLiteral("AFA"), QStringLiteral("BRUTTO")};
    QString tetelNev = QStringLiteral("bizonylat");   // after the row count
    bool allo = false;       // a portrait page
    double cimMeret = 14;    // the title's size in points
};

// The printout of a document register's list: its rows in the register's current order, with its
// filter lines and its footer totals of the whole list, on an A4 landscape (or portrait) page.
class BizonylatListaNyomtatas : public ListaNyomtatasAblak {
    Q_OBJECT
public:
    ~BizonylatListaNyomtatas() override;

    QCheckBox *CBDatum = nullptr;

protected:
    BizonylatListaNyomtatas(const BizonylatListaNyomtLeiras &leiras, BizonylatNyilvantartas *nyilv);

    void RiportKeszites() override;

private:
    const BizonylatListaNyomtLeiras m_leiras;
    BizonylatNyilvantartas *m_nyilv;
    std::unique_ptr<report::ModelSource> m_sorok;
};

class TBevetelezeslistanyomtForm : public BizonylatListaNyomtatas {
    Q_OBJECT
public:
    explicit TBevetelezeslistanyomtForm(BizonylatNyilvantartas *nyilv);
};

class TSzallitolevellistanyomtForm : public BizonylatListaNyomtatas {
    Q_OBJECT
public:
    explicit TSzallitolevellistanyomtForm(BizonylatNyilvantartas *nyilv);
};

class TAtadaslistanyomtForm : public BizonylatListaNyomtatas {
    Q_OBJECT
public:
    explicit TAtadaslistanyomtForm(BizonylatNyilvantartas *nyilv);
};

class TLeltarlistanyomtForm : public BizonylatListaNyomtatas {
    Q_OBJECT
public:
    explicit TLeltarlistanyomtForm(BizonylatNyilvantartas *nyilv);
};
