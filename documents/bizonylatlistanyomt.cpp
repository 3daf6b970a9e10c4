#include "documents/bizonylatlistanyomt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "documents/bizonylatnyilv.h"

#include <QCheckBox>
#include <QLabel>

using namespace report;

namespace {

const double SorMagassag = 4.5;   // one line of 8-point text
const double Hezag = 1;
const double OsszegSzel = 28;

FontSpec Betu(bool vastag = false)
{
    return FontSpec(QString(), 8, vastag);
}

// Number, partner, date and the document's fourth field.
QList<BizonylatListaOszlop> PartnerOszlopok(const QString &negyedikMezo, const QString &negyedikCim)
{
    return {{QStringLiteral("BIZONYLATSZAM"), QStringLiteral("Bizonylatszám"), 26},
            {QStringLiteral("UGYFELNEV"), QStringLiteral("Partner neve")},
            {QStringLiteral("KELT"), QStringLiteral("Kelt"), 20, true},
            {negyedikMezo, negyedikCim, 30}};
}

BizonylatListaNyomtLeiras AtadasLista()
{
    BizonylatListaNyomtLeiras l{QStringLiteral("Átadások lista nyomtatása"),
                                QStringLiteral("AtadaslistanyomtForm"),
                                QStringLiteral("atadaslista_nyomtatas.htm"),
                                QStringLiteral("Átadások listája"),
                                {{QStringLiteral("BIZONYLATSZAM"), QStringLiteral("Bizonylatszám"), 26},
                                 {QStringLiteral("KELT"), QStringLiteral("Kelt"), 20, true},
                                 {QStringLiteral("FORRASRAKTARNEVE"), QStringLiteral("Árukiadó raktár")},
                                 {QStringLiteral("CELRAKTARNEVE"), QStringLiteral("Bevételező raktár")},
                                 {QStringLiteral("HIVATKOZASISZAM"), QStringLiteral("Hivatkozási szám"), 30}},
                                QStringLiteral("Átadásnyilvántartás")};
    l.cimMeret = 16;
    return l;
}

} // namespace

BizonylatListaNyomtatas::BizonylatListaNyomtatas(const BizonylatListaNyomtLeiras &leiras, BizonylatNyilvantartas *nyilv)
    : ListaNyomtatasAblak(leiras.ablakCim, leiras.sugo, nyilv)
    , m_leiras(leiras)
    , m_nyilv(nyilv)
{
    setObjectName(leiras.objektumNev);
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), leiras.kulcsElotag + QStringLiteral("_dátum"), true, false);
    SorSegedOpciok(leiras.kulcsElotag);
    OpciokElrendezese();
}

BizonylatListaNyomtatas::~BizonylatListaNyomtatas() = default;

void BizonylatListaNyomtatas::RiportKeszites()
{
    ListaRiportAlap(ppReport1, m_leiras.cim, m_leiras.allo ? QPageLayout::Portrait : QPageLayout::Landscape);
    ReportDef &def = ppReport1.editDef();
    // The register's rows as it shows them, in its order.
    m_sorok = std::make_unique<ModelSource>(m_nyilv->Lista->proxy());
    def.source = m_sorok.get();

    const double szelesseg = ListaSzelesseg(def);
    // The figures from the right edge leftwards, then the text columns left to right, the ones
    // without a width sharing the rest evenly.
    QList<double> osszegHelyek;
    double jobb = szelesseg;
    for (int i = m_leiras.osszegek.count() - 1; i >= 0; --i) {
        jobb -= OsszegSzel;
        osszegHelyek.prepend(jobb);
        jobb -= Hezag;
    }
    const double szovegVege = m_leiras.osszegek.isEmpty() ? szelesseg : osszegHelyek.constFirst();
    double foglalt = 0;
    int rugalmas = 0;
    for (const BizonylatListaOszlop &oszlop : m_leiras.oszlopok) {
        foglalt += oszlop.szelesseg + Hezag;
        rugalmas += oszlop.szelesseg == 0 ? 1 : 0;
    }
    const double maradek = rugalmas ? (szovegVege - foglalt) / rugalmas : 0;
    QList<QPair<double, double>> helyek;   // x and width of each text column
    double x = 0;
    for (const BizonylatListaOszlop &oszlop : m_leiras.oszlopok) {
        const double szel = oszlop.szelesseg == 0 ? maradek : oszlop.szelesseg;
        helyek << qMakePair(x, szel);
        x += szel + Hezag;
    }

    ListaCim cim;
    cim.cim = m_leiras.cim;
    cim.cimMeret = m_leiras.cimMeret;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = m_leiras.tetelNev;
    cim.datum = CBDatum->isChecked();
    cim.szurt = !m_nyilv->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_nyilv->SzuresLeiras;
    ListaCimSav(def, cim);

    Band &fej = def.add(Band(BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), 6));
    const auto fejCim = [&](const QString &nev_, double x, double szel, const QString &szoveg, Qt::Alignment igazitas = Qt::AlignLeft) {
        fej.add(textItem(nev_, QRectF(x, 1, szel, SorMagassag), szoveg, Betu(true), igazitas | Qt::AlignTop));
    };
    const auto igazitas = [](const BizonylatListaOszlop &oszlop) {
        return oszlop.datum ? Qt::AlignHCenter : oszlop.jobbra ? Qt::AlignRight : Qt::AlignLeft;
    };
    for (int i = 0; i < m_leiras.oszlopok.count(); ++i) {
        const BizonylatListaOszlop &oszlop = m_leiras.oszlopok.at(i);
        fejCim(oszlop.mezo + QStringLiteral("Cim"), helyek.at(i).first, helyek.at(i).second, oszlop.cim, igazitas(oszlop));
    }
    for (int i = 0; i < m_leiras.osszegek.count(); ++i)
        fejCim(m_leiras.osszegek.at(i).nev + QStringLiteral("Cim"), osszegHelyek.at(i), OsszegSzel, m_leiras.osszegek.at(i).cim, Qt::AlignRight);
    fej.add(lineItem(QStringLiteral("OszlopfejVonal"), QRectF(0, 5.5, szelesseg, 0.2), LinePosition::Bottom));

    Band &sor = def.add(Band(BandKind::Detail, QStringLiteral("Tetel"), SorMagassag));
    ListaSorStilusElemek(sor, szelesseg);
    const int v = Futas.VegosszegTizedes;
    const auto szam = [v](const BizonylatListaOsszeg &o, double ertek) { return SzamFormat(o.penz ? v : 0, ertek) + o.utotag; };
    const auto mezo = [&](const QString &nev_, double x, double szel, Qt::Alignment igazitas = Qt::AlignLeft,
                          std::function<QString(const QVariant &)> forma = {}) -> Item & {
        return sor.add(fieldItem(nev_, QRectF(x, 0, szel, SorMagassag), nev_, Betu(), igazitas | Qt::AlignTop, std::move(forma)));
    };
    for (int i = 0; i < m_leiras.oszlopok.count(); ++i) {
        const BizonylatListaOszlop &oszlop = m_leiras.oszlopok.at(i);
        if (oszlop.datum) {
            mezo(oszlop.mezo, helyek.at(i).first, helyek.at(i).second, Qt::AlignHCenter,
                 [](const QVariant &ertek) { return RovidDatum(ertek.toDate()); });
        } else {
            // The shared columns hold names: they wrap and the row grows.
            Item &elem = mezo(oszlop.mezo, helyek.at(i).first, helyek.at(i).second, igazitas(oszlop));
            elem.wordWrap = oszlop.szelesseg == 0;
            elem.stretch = oszlop.szelesseg == 0;
        }
    }
    for (int i = 0; i < m_leiras.osszegek.count(); ++i) {
        const BizonylatListaOsszeg o = m_leiras.osszegek.at(i);
        mezo(o.mezo, osszegHelyek.at(i), OsszegSzel, Qt::AlignRight, [szam, o](const QVariant &ertek) { return szam(o, ertek.toDouble()); });
    }
    const bool racsozas = CBRacsozas->isChecked();
    const bool satirozas = CBSatirozas->isChecked();
    sor.beforePrint = [=](BandInstance &b) { ListaSorStilus(b, racsozas, satirozas); };

    Band &osszesito = def.add(Band(BandKind::Summary, QStringLiteral("Osszesito"), 7));
    osszesito.add(lineItem(QStringLiteral("OsszesitoVonal"), QRectF(0, 0.5, szelesseg, 0.2), LinePosition::Top));
    const auto osszesen = [&](const QString &nev_, double x, double szel, const QString &szoveg, Qt::Alignment igazitas = Qt::AlignRight) {
        osszesito.add(textItem(nev_, QRectF(x, 1.5, szel, SorMagassag), szoveg, Betu(true), igazitas | Qt::AlignTop));
    };
    // The register's totals of the whole list, whatever the page.
    osszesen(QStringLiteral("OsszesenFelirat"), helyek.last().first, helyek.last().second, QStringLiteral("Összesen:"), Qt::AlignLeft);
    for (int i = 0; i < m_leiras.osszegek.count(); ++i) {
        const BizonylatListaOsszeg &o = m_leiras.osszegek.at(i);
        osszesen(QStringLiteral("Ossz") + o.nev, osszegHelyek.at(i), OsszegSzel, szam(o, m_nyilv->ListaOsszeg(o.mezo)));
    }
    ListaLablecSav(def);
}

TBevetelezeslistanyomtForm::TBevetelezeslistanyomtForm(BizonylatNyilvantartas *nyilv)
    : BizonylatListaNyomtatas({QStringLiteral("Bevételezések lista nyomtatása"), QStringLiteral("BevetelezeslistanyomtForm"),
                               QStringLiteral("bevetelezeseklista_nyomtatas.htm"), QStringLiteral("Bevételezések listája"),
                               PartnerOszlopok(QStringLiteral("HIVATKOZASISZAM"), QStringLiteral("Hivatkozási szám")),
                               QStringLiteral("Bevételezésnyilvántartás")},
                              nyilv)
{
}

TSzallitolevellistanyomtForm::TSzallitolevellistanyomtForm(BizonylatNyilvantartas *nyilv)
    : BizonylatListaNyomtatas({QStringLiteral("Kiadások lista nyomtatása"), QStringLiteral("SzallitolevellistanyomtForm"),
                               QStringLiteral("szallitoleveleklista_nyomtatas.htm"), QStringLiteral("Kiadások listája"),
                               PartnerOszlopok(QStringLiteral("MEGRENDELESSZAMA"), QStringLiteral("Megrendelés száma")),
                               QStringLiteral("Szállítólevélnyilvántartás")},
                              nyilv)
{
}

TAtadaslistanyomtForm::TAtadaslistanyomtForm(BizonylatNyilvantartas *nyilv)
    : BizonylatListaNyomtatas(AtadasLista(), nyilv)
{
}

TLeltarlistanyomtForm::TLeltarlistanyomtForm(BizonylatNyilvantartas *nyilv)
    : BizonylatListaNyomtatas({QStringLiteral("Leltárkorrekciók lista nyomtatása"),
                               QStringLiteral("LeltarlistanyomtForm"),
                               QStringLiteral("leltarnyilvlista_nyomtatas.htm"),
                               QStringLiteral("Leltárkorrekciók listája"),
                               {{QStringLiteral("ID"), QStringLiteral("Sorszám"), 16, false, true},
                                {QStringLiteral("KELT"), QStringLiteral("Kelt"), 20, true},
                                {QStringLiteral("RAKTARNEVE"), QStringLiteral("Raktár"), 45},
                                {QStringLiteral("CIM"), QStringLiteral("Cím, megnevezés")}},
                               QStringLiteral("Leltárkorrekcióslista"),
                               {{QStringLiteral("TETELSZAM"), QStringLiteral("Korrigált tételek"), QStringLiteral("Tetelszam"), false,
                                 QStringLiteral(" db")}},
                               QStringLiteral("db"),
                               true},
                              nyilv)
{
}
