/*
 * Prints the list of a document register from what its window holds at that moment: the rows
 * through the grid's proxy, the visible columns, the filter text and the totals already computed.
 * The constructor sets up the options, and RiportKeszites builds the whole report definition anew
 * on each call. The four window classes at the end add no behaviour; they hand the base a
 * description of titles, stretching columns and summed fields.
 */
#include "documents/bizonylatlistanyomt.h"

#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "documents/bizonylatnyilv.h"

#include <QCheckBox>
#include <QLabel>

using namespace report;

namespace {

// Filled in a function because cimMeret is the last member: setting it in the braces would mean
// repeating the defaults before it. The two warehouse names share the spare width.
BizonylatListaNyomtLeiras AtadasLista()
{
    BizonylatListaNyomtLeiras l{QStringLiteral("Átadások lista nyomtatása"),
                                QStringLiteral("AtadaslistanyomtForm"),
                                QStringLiteral("atadaslista_nyomtatas.htm"),
                                QStringLiteral("Átadások listája"),
                                {QStringLiteral("FORRASRAKTARNEVE"), QStringLiteral("CELRAKTARNEVE")},
                                QStringLiteral("Átadásnyilvántartás")};
    l.cimMeret = 16;
    return l;
}

// "NETTO" → "OsszNetto"
QString OsszegNev(const QString &mezo)
{
    // The first letter is kept as it comes and the rest is lowered, so the field name has to be in
    // capitals: "TETELSZAM" gives "OsszTetelszam".
    return QStringLiteral("Ossz") + mezo.left(1) + mezo.mid(1).toLower();
}

} // namespace

BizonylatListaNyomtatas::BizonylatListaNyomtatas(const BizonylatListaNyomtLeiras &leiras, BizonylatNyilvantartas *nyilv)
    : ListaNyomtatasAblak(leiras.ablakCim, leiras.sugo, nyilv)
    , m_leiras(leiras)
    , m_nyilv(nyilv)
{
    setObjectName(leiras.objektumNev);
    // The key begins with the register's own prefix, which keeps the date option of one register
    // apart from that of another.
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), leiras.kulcsElotag + QStringLiteral("_dátum"), true, false);
    SorSegedOpciok(leiras.kulcsElotag);
    // Comes last, once the options it has to arrange exist.
    OpciokElrendezese();
}

BizonylatListaNyomtatas::~BizonylatListaNyomtatas() = default;

void BizonylatListaNyomtatas::RiportKeszites()
{
    ListaRiportAlap(ppReport1, m_leiras.cim, m_leiras.allo ? QPageLayout::Portrait : QPageLayout::Landscape);
    ReportDef &def = ppReport1.editDef();
    // The register's rows as it shows them, in its order.
    m_sorok = std::make_unique<ModelSource>(m_nyilv->Lista->proxy());
    // The report gets a bare pointer while m_sorok keeps ownership, so this window must outlive
    // any use of the report. The next call replaces the source.
    def.source = m_sorok.get();

    ListaCim cim;
    cim.cim = m_leiras.cim;
    cim.cimMeret = m_leiras.cimMeret;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = m_leiras.tetelNev;
    cim.datum = CBDatum->isChecked();
    // isHidden looks at the mark's own state; isVisible would also depend on whether the
    // register's window is shown.
    cim.szurt = !m_nyilv->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_nyilv->SzuresLeiras;
    ListaCimSav(def, cim);

    ListaSavok savok;
    savok.tabla = m_nyilv->Lista->oszlopok();
    // Hidden columns stay in tabla but not in mezok, so they are not printed.
    for (const ListaOszlopLeiras &oszlop : std::as_const(savok.tabla))
        if (oszlop.latszik)
            savok.mezok << oszlop.mezo;
    // first() needs at least one name in kitoltok. With a single name mid(1) is empty and that
    // column takes the spare width alone.
    savok.kitolto = m_leiras.kitoltok.first();
    savok.tarsKitoltok = m_leiras.kitoltok.mid(1);
    // The totals come ready from the register and are formatted like their column, so nothing is
    // added up here.
    for (const QString &mezo : m_leiras.osszegek)
        savok.osszegek << ListaOsszeg{mezo, OsszegNev(mezo), ListaOszlopSzoveg(savok.tabla, mezo, m_nyilv->ListaOsszeg(mezo))};
    OszlopSavok(def, savok);
}

// The members not given keep their defaults: the three money totals, "bizonylat", landscape and a
// 14 point title.
TBevetelezeslistanyomtForm::TBevetelezeslistanyomtForm(BizonylatNyilvantartas *nyilv)
    : BizonylatListaNyomtatas({QStringLiteral("Bevételezések lista nyomtatása"), QStringLiteral("BevetelezeslistanyomtForm"),
                               QStringLiteral("bevetelezeseklista_nyomtatas.htm"), QStringLiteral("Bevételezések listája"),
                               {QStringLiteral("UGYFELNEV")},
                               QStringLiteral("Bevételezésnyilvántartás")},
                              nyilv)
{
}

TSzallitolevellistanyomtForm::TSzallitolevellistanyomtForm(BizonylatNyilvantartas *nyilv)
    : BizonylatListaNyomtatas({QStringLiteral("Kiadások lista nyomtatása"), QStringLiteral("SzallitolevellistanyomtForm"),
                               QStringLiteral("szallitoleveleklista_nyomtatas.htm"), QStringLiteral("Kiadások listája"),
                               {QStringLiteral("UGYFELNEV")},
                               QStringLiteral("Szállítólevélnyilvántartás")},
                              nyilv)
{
}

TAtadaslistanyomtForm::TAtadaslistanyomtForm(BizonylatNyilvantartas *nyilv)
    : BizonylatListaNyomtatas(AtadasLista(), nyilv)
{
}

// Sums the line count instead of money, on a portrait page. The values go by position, so their
// order must stay that of the struct's members.
TLeltarlistanyomtForm::TLeltarlistanyomtForm(BizonylatNyilvantartas *nyilv)
    : BizonylatListaNyomtatas({QStringLiteral("Leltárkorrekciók lista nyomtatása"),
                               QStringLiteral("LeltarlistanyomtForm"),
                               QStringLiteral("leltarnyilvlista_nyomtatas.htm"),
                               QStringLiteral("Leltárkorrekciók listája"),
                               {QStringLiteral("CIM")},
                               QStringLiteral("Leltárkorrekcióslista"),
                               {QStringLiteral("TETELSZAM")},
                               QStringLiteral("db"),
                               true},
                              nyilv)
{
}
