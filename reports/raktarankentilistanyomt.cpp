/*
 * Builds the printed report of the warehouse stock list from what that list holds at the moment.
 * The rows come through the list's proxy model, and the totals are taken over from the list's
 * fields instead of being summed again. RiportKeszites() sets the page basics first, then the
 * title band, and last the column bands.
 */
#include "reports/raktarankentilistanyomt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "reports/raktarankentilista.h"

#include <QCheckBox>
#include <QLabel>

using namespace report;

TRaktarankentilistanyomtForm::TRaktarankentilistanyomtForm(TRaktarankentilistaForm *lista)
    : ListaNyomtatasAblak(QStringLiteral("Raktárankénti készlet nyomtatása"), QStringLiteral("kimutatas_raktarankentikeszlet_nyomtatas.htm"), lista)
    , m_lista(lista)
{
    setObjectName(QStringLiteral("RaktarankentilistanyomtForm"));
    // The option is created before the layout call at the end, which arranges the options made so
    // far.
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), QStringLiteral("Raktárankéntilista_dátum"), true, false);
    SorSegedOpciok(QStringLiteral("Raktárankéntilista"));
    OpciokElrendezese();
}

TRaktarankentilistanyomtForm::~TRaktarankentilistanyomtForm() = default;

void TRaktarankentilistanyomtForm::RiportKeszites()
{
    const QString cimSzoveg = QStringLiteral("Raktárankénti készlet kimutatás");
    ListaRiportAlap(ppReport1, cimSzoveg);
    ReportDef &def = ppReport1.editDef();
    // The report definition gets a plain pointer to the row source, so the member keeps the source
    // alive after this method has returned.
    m_sorok = std::make_unique<ModelSource>(m_lista->Lista->proxy());
    def.source = m_sorok.get();

    ListaCim cim;
    cim.cim = cimSzoveg;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = QStringLiteral("termék");
    cim.datum = CBDatum->isChecked();
    cim.szurt = !m_lista->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_lista->SzuresLeiras;
    ListaCimSav(def, cim);

    ListaSavok savok;
    savok.tabla = m_lista->Lista->oszlopok();
    // The two minimum fields are left out here, so they do not print; the warehouse fields follow
    // the fixed ones in the list's own order.
    savok.mezok = QStringList{QStringLiteral("ID"),       QStringLiteral("TERMEKNEV"),   QStringLiteral("TERMEKKOD"),
                              QStringLiteral("CIKKSZAM"), QStringLiteral("OSSZKESZLET"), QStringLiteral("MEE")}
                  + m_lista->RaktarMezoNevek;
    savok.kitolto = QStringLiteral("TERMEKNEV");
    savok.osszegek = ListaMennyisegOsszeg(QStringLiteral("OSSZKESZLET"), QStringLiteral("MEE"), m_lista->OsszKeszlet, m_lista->KozosMee);
    // The first total is the overall stock and gets a fixed name; the warehouse totals below are
    // named after their field, so KESZLET_3 gives KESZLET_3Ossz.
    savok.osszegek.first().nev = QStringLiteral("OsszKeszlet");
    // The names are set by GenerateQuery() and the sums by CalcOsszesen(), so the loop stops at
    // the shorter of the two lists.
    for (qsizetype i = 0; i < m_lista->RaktarMezoNevek.size() && i < m_lista->RaktarOsszKeszletek.size(); ++i) {
        const QString &mezo = m_lista->RaktarMezoNevek.at(i);
        savok.osszegek << ListaOsszeg{mezo, mezo + QStringLiteral("Ossz"), SzamFormat(Futas.MennyisegTizedes, m_lista->RaktarOsszKeszletek.at(i))};
    }
    // The totals only with one unit shared by every row, as the list's footer shows them.
    savok.osszegekLathatok = !m_lista->KozosMee.isEmpty();
    OszlopSavok(def, savok);
}
