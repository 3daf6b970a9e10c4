/*
 * Builds the print window of the product register's list and the report behind it. The constructor
 * sets up the list types and options, FormShow decides whether the shelf option is offered, and
 * RiportKeszites reads these choices to fill ppReport1. Rows, columns, filter text and warehouse
 * come straight from the register's own widgets through m_nyilv, so the register must outlive this
 * window.
 */
#include "products/termeknyomt.h"

#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "products/termeknyilv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

using namespace report;

TTermeknyomtForm::TTermeknyomtForm(TTermeknyilvForm *nyilv)
    : ListaNyomtatasAblak(QStringLiteral("Terméknyilvántartás nyomtatása"), QStringLiteral("termek_nyomtatas.htm"), nyilv)
    , m_nyilv(nyilv)
{
    setObjectName(QStringLiteral("TermeknyomtForm"));
    // The order of the labels matters: RiportKeszites takes type 0 as the simple list, 1 as the
    // landscape one and 2 as the stock-taking sheet.
    const QList<QRadioButton *> tipusok = ListaTipusok(QStringLiteral("Terméknyilvántartás_lista"),
                                                       {QStringLiteral("Egyszerű lista (álló)"), QStringLiteral("Részletes lista (fekvő) "),
                                                        QStringLiteral("Leltárív (álló)")});
    RB1 = tipusok.at(0);
    RB2 = tipusok.at(1);
    RB3 = tipusok.at(2);
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), QStringLiteral("Terméknyilvántartás_dátum"), true, false);
    CBPolchely = Opcio(QStringLiteral("Polchely megjelenítése a cikkszám helyett"), QString(), QStringLiteral("Terméknyilvántartás_polchely"),
                       false, false);
    SorSegedOpciok(QStringLiteral("Terméknyilvántartás"));
    OpciokElrendezese();
}

TTermeknyomtForm::~TTermeknyomtForm() = default;

// True when the list has the shelf column and the grid shows it; a negative index means there is
// no such column, so it is tested before the grid is asked.
bool TTermeknyomtForm::PolchelyLathato() const
{
    const int oszlop = m_nyilv->Lista->mezoOszlop(QStringLiteral("POLCHELYAZONOSITO"));
    return oszlop >= 0 && !m_nyilv->wwDBGrid1->isColumnHidden(oszlop);
}

void TTermeknyomtForm::FormShow()
{
    // The shelf option only while the register lists its shelf column.
    CBPolchely->setHidden(!PolchelyLathato());
    ListaNyomtatasAblak::FormShow();
}

void TTermeknyomtForm::RiportKeszites()
{
    const int tipus = ListaTipus();
    const bool leltariv = tipus == 2;
    ListaRiportAlap(ppReport1, leltariv ? QStringLiteral("Leltárív") : QStringLiteral("Terméknyilvántartás"),
                    tipus == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    ReportDef &def = ppReport1.editDef();
    // The source reads the proxy, so it follows the list's filter and order. The report gets a
    // bare pointer while m_sorok owns the object; replacing it frees the previous run's source, so
    // def.source must be set again straight after.
    m_sorok = std::make_unique<ModelSource>(m_nyilv->Lista->proxy());
    def.source = m_sorok.get();

    ListaCim cim;
    cim.cim = leltariv ? QStringLiteral("Leltárív") : QStringLiteral("Terméknyilvántartás");
    cim.cimMeret = 16;
    cim.sorSzam = m_sorok->rowCount();
    cim.datum = CBDatum->isChecked();
    cim.szurt = !m_nyilv->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_nyilv->SzuresLeiras;
    // isHidden() asks for the combo's own state, whereas isVisible() would also be false if the
    // register window were not on screen. Value 0 prints "Összes raktár szerinti készlet".
    if (!m_nyilv->DBComboRaktar->isHidden())
        cim.raktarSor = (m_nyilv->DBComboRaktarErtek() > 0 ? m_nyilv->DBComboRaktar->currentText() : QStringLiteral("Összes raktár"))
                      + QStringLiteral(" szerinti készlet");
    ListaCimSav(def, cim);

    ListaSavok savok;
    savok.tabla = m_nyilv->Lista->oszlopok();
    // A ticked shelf option counts only while it is offered; the shelf then takes the place of
    // CIKKSZAM in all three layouts.
    const QString cikk = !CBPolchely->isHidden() && CBPolchely->isChecked() ? QStringLiteral("POLCHELYAZONOSITO") : QStringLiteral("CIKKSZAM");
    const QString id = QStringLiteral("ID"), nev = QStringLiteral("MEGNEVEZES"), kod = QStringLiteral("TERMEKKOD"),
                  keszlet = QStringLiteral("MENNYISEG"), mee = QStringLiteral("MEE");
    const QStringList arak{QStringLiteral("NETTOAR"), QStringLiteral("BRUTTOAR"), QStringLiteral("AFAKULCS")};
    if (tipus == 0) {
        savok.mezok = QStringList{id, nev, cikk, keszlet, mee} + arak;
    } else if (tipus == 1) {
        savok.mezok = QStringList{id, nev, kod, cikk, keszlet, mee} + arak + QStringList{QStringLiteral("TCSOP1")};
    } else {
        // The counted quantity is written by hand beside the stock the program knows.
        const QString valos = QStringLiteral("ValosKeszlet");
        for (ListaOszlopLeiras &oszlop : savok.tabla)
            if (oszlop.mezo == keszlet)
                oszlop.nyomtatottFelirat = QStringLiteral("Gépi készlet");
        savok.tabla.append({.mezo = valos, .felirat = QStringLiteral("Valós készlet"), .szelesseg = 13, .jobbraNyomtatva = true});
        savok.irasOszlopok = {valos};
        // The unit is listed twice, once after each quantity, and prices are left out.
        savok.mezok = {id, nev, kod, cikk, keszlet, mee, valos, mee};
    }
    savok.kitolto = nev;
    savok.betuMeret = 9;
    savok.zaroVonal = true;
    OszlopSavok(def, savok);
}
