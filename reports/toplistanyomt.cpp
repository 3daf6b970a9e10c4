/*
 * Makes the printouts of the two top lists from what their window already holds: its rows,
 * columns, totals and filter description, with no query of its own. The derived constructors
 * choose the texts and add their options; RiportKeszites then builds the title and the column
 * bands, branching on m_termek.
 */
#include "reports/toplistanyomt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "reports/partnertoplista.h"
#include "reports/termektoplista.h"

#include <QCheckBox>
#include <QLabel>

using namespace report;

ToplistaNyomtatas::ToplistaNyomtatas(ForgalmiToplista *lista, const QString &cim, const QString &kulcs, const QString &sugo)
    : ListaNyomtatasAblak(cim + QStringLiteral(" nyomtatása"), sugo, lista)
    , m_lista(lista)
    , m_cim(cim)
    , m_kulcs(kulcs)
{
}

ToplistaNyomtatas::~ToplistaNyomtatas() = default;

// Called by the derived constructors, not the base's, because it ends by laying out the options:
// one added later would miss the layout.
void ToplistaNyomtatas::Stilusok()
{
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), m_kulcs + QStringLiteral("_dátum"), true, false);
    SorSegedOpciok(m_kulcs);
    OpciokElrendezese();
}

TPartnertoplistanyomtForm::TPartnertoplistanyomtForm(TPartnertoplistaForm *lista)
    : ToplistaNyomtatas(lista, QStringLiteral("Partnerforgalom kimutatás"), QStringLiteral("Partnerforgalom lista"),
                        QStringLiteral("kimutatas_partnerforgalom_nyomtatas.htm"))
{
    setObjectName(QStringLiteral("PartnertoplistanyomtForm"));
    Stilusok();
}

TTermektoplistanyomtForm::TTermektoplistanyomtForm(TTermektoplistaForm *lista)
    : ToplistaNyomtatas(lista, QStringLiteral("Tételforgalom kimutatás"), QStringLiteral("Termékforgalom lista"),
                        QStringLiteral("kimutatas_tetelforgalom_nyomtatas.htm"))
{
    setObjectName(QStringLiteral("TermektoplistanyomtForm"));
    m_termek = true;
    // Made before Stilusok for that reason. Its name is written out with the same beginning as
    // m_kulcs.
    m_ketSoros = Opcio(QStringLiteral("Termékkód és cikkszám megjelenítése (két soros lista)"), QString(),
                       QStringLiteral("Termékforgalom lista_termékkódcikkszám"), false, false);
    Stilusok();
}

void ToplistaNyomtatas::RiportKeszites()
{
    ListaRiportAlap(ppReport1, m_cim, QPageLayout::Portrait);
    ReportDef &def = ppReport1.editDef();
    // The report gets only a raw pointer to the rows, so m_sorok must live as long as the report
    // uses them. A rebuild destroys the former source, and the next line replaces the pointer to
    // it.
    m_sorok = std::make_unique<ModelSource>(m_lista->Lista->proxy());
    def.source = m_sorok.get();
    // m_termek is tested first because the partner list has no such box and m_ketSoros is null
    // there.
    const bool ketSoros = m_termek && m_ketSoros->isChecked();

    ListaCim cim;
    cim.cim = m_cim;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = m_termek ? QStringLiteral("tétel") : QStringLiteral("partner");
    cim.datum = CBDatum->isChecked();
    // isHidden gives the indicator's own state; isVisible would also be false whenever its window
    // is not shown.
    cim.szurt = !m_lista->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_lista->SzuresLeiras;
    ListaCimSav(def, cim);

    ListaSavok savok;
    savok.tabla = m_lista->Lista->oszlopok();
    const int v = Futas.VegosszegTizedes;
    if (m_termek) {
        // Without a common unit both total cells stay empty, so no sum of mixed units is printed.
        const bool kozos = !m_lista->KozosMee.trimmed().isEmpty();
        savok.mezok = {QStringLiteral("TERMEKID"), QStringLiteral("MEGNEVEZES"), QStringLiteral("MENNYISEG"), QStringLiteral("MEE")};
        savok.kitolto = QStringLiteral("MEGNEVEZES");
        savok.masodikSor = {{QStringLiteral("TERMEKKOD"), ketSoros}, {QStringLiteral("CIKKSZAM"), ketSoros}};
        savok.osszegek = {{QStringLiteral("MENNYISEG"), QStringLiteral("OsszMennyiseg"),
                           kozos ? SzamFormat(Futas.MennyisegTizedes, m_lista->OsszMennyiseg) : QString()},
                          {QStringLiteral("MEE"), QStringLiteral("KozosMee"), kozos ? m_lista->KozosMee : QString()}};
    } else {
        savok.mezok = {QStringLiteral("UGYFELID"), QStringLiteral("UGYFELNEV")};
        savok.kitolto = QStringLiteral("UGYFELNEV");
    }
    // The amounts come last in both lists. Their totals are those of CalcOsszesen, so paper and
    // footer agree.
    savok.mezok << QStringLiteral("NETTO") << QStringLiteral("AFA") << QStringLiteral("BRUTTO");
    savok.osszegek << ListaPenzOsszegek(v, m_lista->OsszNetto, m_lista->OsszAfa, m_lista->OsszBrutto);
    OszlopSavok(def, savok);
}
