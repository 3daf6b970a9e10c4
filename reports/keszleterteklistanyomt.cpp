/*
 * Builds the printed report of the stock value list from the open list window, not from the
 * database: rows, totals, basis text and filter description are read from it when the report is
 * made. The constructor creates the option boxes, FormShow words one of them, and RiportKeszites
 * reads them to fill the title and the column bands. Only a plain pointer to the list is kept, so
 * the list must outlive this window.
 */
#include "reports/keszleterteklistanyomt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "reports/keszleterteklista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace report;

TKeszleterteklistanyomtForm::TKeszleterteklistanyomtForm(TKeszleterteklistaForm *lista)
    : ListaNyomtatasAblak(QStringLiteral("Készletérték kimutatás nyomtatása"), QStringLiteral("kimutatas_keszletertek_nyomtatas.htm"), lista)
    , m_lista(lista)
{
    setObjectName(QStringLiteral("KeszleterteklistanyomtForm"));
    CBTermekkodEsCikkszam = Opcio(QString(), QString(), QStringLiteral("Készletértéklista_termékkódcikkszám"), false, false);
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), QStringLiteral("Készletértéklista_dátum"), true, false);
    SorSegedOpciok(QStringLiteral("Készletértéklista"));
    OpciokElrendezese();
}

TKeszleterteklistanyomtForm::~TKeszleterteklistanyomtForm() = default;

void TKeszleterteklistanyomtForm::FormShow()
{
    // The caption is set at each show, not in the constructor, so that it follows the list's shelf
    // column as it is then.
    CBTermekkodEsCikkszam->setText(m_lista->PolchelyLatszik()
                                       ? QStringLiteral("Termékenként két soros megjelenítés (termékkód, cikkszám, polchely)")
                                       : QStringLiteral("Termékenként két soros megjelenítés (termékkód, cikkszám)"));
    ListaNyomtatasAblak::FormShow();
}

QStringList TKeszleterteklistanyomtForm::MasodikSorMezok() const
{
    if (m_lista->PolchelyLatszik())
        return {QStringLiteral("TERMEKKOD"), QStringLiteral("CIKKSZAM"), QStringLiteral("POLCHELYAZONOSITO")};
    return {QString(), QStringLiteral("TERMEKKOD"), QStringLiteral("CIKKSZAM")};
}

void TKeszleterteklistanyomtForm::RiportKeszites()
{
    const QString cimSzoveg = m_lista->windowTitle();
    ListaRiportAlap(ppReport1, cimSzoveg, QPageLayout::Portrait);
    ReportDef &def = ppReport1.editDef();
    // The report definition gets only a raw pointer, so this member must keep the source alive as
    // long as the report is used. A rebuild replaces the old source here and the next line points
    // the report at the new one.
    m_sorok = std::make_unique<ModelSource>(m_lista->Lista->proxy());
    def.source = m_sorok.get();

    ListaCim cim;
    cim.cim = cimSzoveg;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = QStringLiteral("termék");
    cim.datum = CBDatum->isChecked();
    cim.megjegyzesek << QStringLiteral("Készletérték számítás alapja:") + m_lista->ComboKeszletErtekAlapja->currentText();
    // isHidden() tells whether the marker itself was hidden; isVisible() would also be false
    // whenever the list window is not on screen.
    cim.szurt = !m_lista->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_lista->SzuresLeiras;
    ListaCimSav(def, cim);

    ListaSavok savok;
    savok.tabla = m_lista->Lista->oszlopok();
    savok.mezok = {QStringLiteral("ID"),        QStringLiteral("TERMEKNEV"), QStringLiteral("EGYSEGAR"),
                   QStringLiteral("MENNYISEG"), QStringLiteral("MEE"),       QStringLiteral("OSSZEG")};
    savok.kitolto = QStringLiteral("TERMEKNEV");
    const bool ketSoros = CBTermekkodEsCikkszam->isChecked();
    // The fields are added even when the box is off; the flag beside each one carries the choice.
    for (const QString &mezo : MasodikSorMezok())
        savok.masodikSor.append({mezo, ketSoros});
    // The codes stand in slots of their own width from the name's left edge, wherever the
    // columns leave the name's right edge.
    savok.masodikSorResz = 45;
    savok.masodikCimSor = true;
    savok.cimVonalRacsozasnal = false;
    savok.osszegek = ListaMennyisegOsszeg(QStringLiteral("MENNYISEG"), QStringLiteral("MEE"), m_lista->OsszMennyiseg, m_lista->KozosMee);
    savok.osszegek << ListaOsszeg{QStringLiteral("OSSZEG"), QStringLiteral("OsszErtek"), SzamFormat(Futas.VegosszegTizedes, m_lista->OsszErtek)};
    OszlopSavok(def, savok);
}
