/*
 * Prints the stock movement list as it stands in its window. The constructor only sets up the
 * print options; the report itself is put together in RiportKeszites from the list window's model,
 * grid and totals. It first ties the rows to the report, then asks the grid which columns show,
 * and lets that and the ticked options shape the bands. The list window must therefore be loaded
 * and alive while the report is made.
 */
#include "reports/mozgaslistanyomt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "reports/mozgaslista.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableView>

using namespace report;

TMozgaslistanyomtForm::TMozgaslistanyomtForm(TMozgaslistaForm *lista)
    : ListaNyomtatasAblak(QStringLiteral("Készletmozgás lista nyomtatása"), QStringLiteral("kimutatas_mozgaslista_nyomtatas.htm"), lista)
    , m_lista(lista)
{
    setObjectName(QStringLiteral("MozgaslistanyomtForm"));
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), QStringLiteral("Készletmozgáslista_dátum"), true, false);
    CBHivSzam = Opcio(QStringLiteral("Hivatkozási szám megjelenítése"), QString(), QStringLiteral("Készletmozgáslista_hivszam"), false, false);
    CBPartner = Opcio(QStringLiteral("Partner nevének megjelenítése"), QString(), QStringLiteral("Készletmozgáslista_partner"), false, false);
    CBMegjegyzes = Opcio(QStringLiteral("Megjegyzés megjelenítése"),
                         QStringLiteral("Csak akkor jelenik meg a listán, ha van megjegyzés a bizonylatsorhoz!"),
                         QStringLiteral("Készletmozgáslista_megjegyzés"), false, false);
    SorSegedOpciok(QStringLiteral("Készletmozgáslista"));
    OpciokElrendezese();
}

TMozgaslistanyomtForm::~TMozgaslistanyomtForm() = default;

void TMozgaslistanyomtForm::RiportKeszites()
{
    ListaRiportAlap(ppReport1, QStringLiteral("Készletmozgások listája"));
    ReportDef &def = ppReport1.editDef();
    // The definition gets only a raw pointer, so the form owns the source as a member and it
    // outlives this method. A new run replaces the source, and the pointer must be set again with
    // it.
    m_sorok = std::make_unique<ModelSource>(m_lista->Lista->proxy());
    def.source = m_sorok.get();

    const QTableView *grid = m_lista->wwDBGrid1;
    // A field without a column gives a negative index; testing that first keeps it away from the
    // grid and counts the field as not shown.
    const auto latszik = [&](const QString &mezo) {
        const int oszlop = m_lista->Lista->mezoOszlop(mezo);
        return oszlop >= 0 && !grid->isColumnHidden(oszlop);
    };
    const bool tobbRaktar = latszik(QStringLiteral("RAKTARNEVE"));
    // The gross unit price is printed only when the net one is not shown, so the paper carries the
    // same price as the grid.
    const QString ar = latszik(QStringLiteral("EGYSEGARNETTO")) ? QStringLiteral("EGYSEGARNETTO") : QStringLiteral("EGYSEGARBRUTTO");

    ListaCim cim;
    cim.cim = QStringLiteral("Készletmozgások listája");
    cim.sorSzam = m_sorok->rowCount();
    cim.datum = CBDatum->isChecked();
    // isHidden tells the indicator's own state; isVisible would also be false whenever the window
    // around it is not showing.
    cim.szurt = !m_lista->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_lista->SzuresLeiras;
    ListaCimSav(def, cim);

    ListaSavok savok;
    savok.tabla = m_lista->Lista->oszlopok();
    const QString nev = QStringLiteral("TERMEKNEV");
    const QString raktar = QStringLiteral("RAKTARNEVE");
    savok.mezok = {QStringLiteral("DATUM"),
                   QStringLiteral("BIZONYLATTIPUS"),
                   QStringLiteral("BIZONYLATSZAM"),
                   nev,
                   raktar,
                   QStringLiteral("KESZLETVALTOZAS"),
                   QStringLiteral("MEE"),
                   ar,
                   QStringLiteral("NETTO"),
                   QStringLiteral("AFA"),
                   QStringLiteral("BRUTTO")};
    savok.kitolto = nev;
    // Beside a warehouse column the name wraps. With one warehouse the column's place holds the
    // partner's line, titled while it is asked for, and the name runs over it on one line.
    savok.kitoltoTordel = tobbRaktar;
    if (!tobbRaktar)
        savok.uresOszlopok = {raktar};
    savok.feliratok = {{raktar, QStringLiteral("DinFelirat"), tobbRaktar ? QStringLiteral("Érintett raktár") : QStringLiteral("Partner neve"),
                        tobbRaktar || CBPartner->isChecked()}};
    savok.kozosCimek = {{QStringLiteral("KESZLETVALTOZAS"), QStringLiteral("MEE")}};
    savok.masodikSor = {{QStringLiteral("HIVSZAM"), CBHivSzam->isChecked()},
                        {QStringLiteral("UGYFELNEV"), CBPartner->isChecked()},
                        {QStringLiteral("MEGJEGYZES"), CBMegjegyzes->isChecked()}};
    // Each entry gives a field and the first and last column it lies under: the comment runs from
    // the unit price to BRUTTO, four columns. The partner is tied to the warehouse column, which
    // therefore stays among the fields even with one warehouse.
    savok.masodikSorHelyek = {{QStringLiteral("HIVSZAM"), QStringLiteral("BIZONYLATSZAM"), QStringLiteral("BIZONYLATSZAM")},
                              {QStringLiteral("UGYFELNEV"), raktar, raktar},
                              {QStringLiteral("MEGJEGYZES"), ar, QStringLiteral("BRUTTO")}};
    const int r = Futas.ReszosszegTizedes;
    // The totals are the list window's own figures, not summed again here, so paper and screen
    // agree.
    savok.osszegek = ListaMennyisegOsszeg(QStringLiteral("KESZLETVALTOZAS"), QStringLiteral("MEE"), m_lista->OsszMennyiseg, m_lista->KozosMee);
    savok.osszegek << ListaPenzOsszegek(r, m_lista->OsszNetto, m_lista->OsszAfa, m_lista->OsszBrutto);
    OszlopSavok(def, savok);
}
