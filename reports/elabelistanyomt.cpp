/*
 * Builds the printout of the cost-of-goods-sold list from the open list window, without a query of
 * its own. The constructor makes the option boxes, and RiportKeszites reads them together with the
 * list's rows, columns, filter text and totals to fill the title and the column bands. The list
 * must therefore outlive this window and have its totals ready before the report is built.
 */
#include "reports/elabelistanyomt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "reports/elabelista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace report;

TELABElistanyomtForm::TELABElistanyomtForm(TELABElistaForm *lista)
    : ListaNyomtatasAblak(QStringLiteral("ELÁBÉ és árrés kimutatás nyomtatása"), QStringLiteral("kimutatas_elabelista_nyomtatas.htm"), lista)
    , m_lista(lista)
{
    setObjectName(QStringLiteral("ELABElistanyomtForm"));
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), QStringLiteral("ELÁBÉlista_dátum"), true, false);
    CBPartner = Opcio(QStringLiteral("Partner nevének megjelenítése"), QString(), QStringLiteral("ELÁBÉlista_partner"), false, false);
    CBMegjegyzes = Opcio(QStringLiteral("Megjegyzés megjelenítése"),
                         QStringLiteral("Csak akkor jelenik meg a listán, ha van megjegyzés a számlatételhez!"),
                         QStringLiteral("ELÁBÉlista_megjegyzés"), false, false);
    SorSegedOpciok(QStringLiteral("ELÁBÉlista"));
    OpciokElrendezese();
}

TELABElistanyomtForm::~TELABElistanyomtForm() = default;

void TELABElistanyomtForm::RiportKeszites()
{
    ListaRiportAlap(ppReport1, QStringLiteral("ELÁBÉ és árrés kimutatás"));
    ReportDef &def = ppReport1.editDef();
    // The definition gets a raw pointer, so the row source is a member and lives as long as the
    // window. A rebuild frees the previous source here, and the next line has to replace the
    // pointer before anything reads it.
    m_sorok = std::make_unique<ModelSource>(m_lista->Lista->proxy());
    def.source = m_sorok.get();

    ListaCim cim;
    cim.cim = QStringLiteral("ELÁBÉ és árrés kimutatás");
    cim.sorSzam = m_sorok->rowCount();
    cim.datum = CBDatum->isChecked();
    // isHidden() asks only about the label itself; isVisible() would also be false whenever the
    // list window is not on screen.
    cim.szurt = !m_lista->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_lista->SzuresLeiras;
    cim.megjegyzesek = {QStringLiteral("Beszerzési ár számítás alapja: ") + m_lista->ComboBeszarCalc->currentText()};
    ListaCimSav(def, cim);

    ListaSavok savok;
    savok.tabla = m_lista->Lista->oszlopok();
    savok.mezok = {QStringLiteral("BIZONYLATSZAM"), QStringLiteral("KELT"),      QStringLiteral("TERMEKNEV"), QStringLiteral("TERMEKKOD"),
                   QStringLiteral("CIKKSZAM"),      QStringLiteral("MENNYISEG"), QStringLiteral("MEE"),       QStringLiteral("BESZAR"),
                   QStringLiteral("ARRES"),         QStringLiteral("BESZERTEK"), QStringLiteral("ARRESERTEK")};
    savok.kitolto = QStringLiteral("TERMEKNEV");
    savok.masodikSor = {{QStringLiteral("MEGJEGYZES"), CBMegjegyzes->isChecked()}, {QStringLiteral("UGYFELNEV"), CBPartner->isChecked()}};
    const int r = Futas.ReszosszegTizedes;
    // The totals come from the list's fields and are not summed again from the printed rows.
    savok.osszegek = ListaMennyisegOsszeg(QStringLiteral("MENNYISEG"), QStringLiteral("MEE"), m_lista->OsszMennyiseg, m_lista->KozosMee);
    savok.osszegek << ListaOsszeg{QStringLiteral("BESZERTEK"), QStringLiteral("OsszBeszertek"), SzamFormat(r, m_lista->OsszBeszertek)}
                   << ListaOsszeg{QStringLiteral("ARRESERTEK"), QStringLiteral("OsszArresertek"), SzamFormat(r, m_lista->OsszArresertek)};
    OszlopSavok(def, savok);
}
