#pragma once

#include "platform/report/reportsource.h"
#include "core/print/listanyomtatas.h"

#include <memory>

class BizonylatNyilvantartas;
class QCheckBox;

// A text column of a register's list printout: its field, title and width in millimetres; the
// columns of width 0 share what the amounts and the others leave. A date prints short, centred.
struct BizonylatListaOszlop {
    QString mezo;
    QString cim;
    double szelesseg = 0;
    bool datum = false;
    bool jobbra = false;
};

// A figure column at the right of the list, with the register's total of the whole list under it
// (BizonylatNyilvantartas::ListaOsszeg): money with the decimals of totals, or a whole count
// followed by utotag.
struct BizonylatListaOsszeg {
    QString mezo;
    QString cim;
    QString nev;          // of the report's items: nev + "Cim" heads the column, "Ossz" + nev is its total
    bool penz = true;
    QString utotag;
};

// What makes the list printout of one document register.
struct BizonylatListaNyomtLeiras {
    QString ablakCim;        // "Bevételezések lista nyomtatása"
    QString objektumNev;
    QString sugo;
    QString cim;             // the printed title, also the print job's name
    QList<BizonylatListaOszlop> oszlopok;   // before the figures
    QString kulcsElotag;     // of the options in "Nyomtatás"
    QList<BizonylatListaOsszeg> osszegek = {{QStringLiteral("NETTO"), QStringLiteral("Nettó (Ft)"), QStringLiteral("Netto"), true, QString()},
                                            {QStringLiteral("AFA"), QStringLiteral("ÁFA (Ft)"), QStringLiteral("Afa"), true, QString()},
                                            {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó (Ft)"), QStringLiteral("Brutto"), true, QString()}};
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
