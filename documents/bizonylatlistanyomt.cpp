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
const double SzamSzel = 26, KeltSzel = 20, NegyedikSzel = 30, OsszegSzel = 28;

FontSpec Betu(bool vastag = false)
{
    return FontSpec(QString(), 8, vastag);
}

} // namespace

BizonylatListaNyomtatas::BizonylatListaNyomtatas(const BizonylatListaNyomtLeiras &leiras, BizonylatNyilvantartas *nyilv)
    : ListaNyomtatasAblak(leiras.ablakCim, leiras.sugo, nyilv)
    , m_leiras(leiras)
    , m_nyilv(nyilv)
{
    setObjectName(leiras.objektumNev);
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), leiras.kulcsElotag + QStringLiteral("_dátum"), true, false);
    CBRacsozas = Opcio(QStringLiteral("Sor segéd rácsozás"), QStringLiteral("Minden sort vízszintes vonallal különít el egymástól."),
                       leiras.kulcsElotag + QStringLiteral("_rácsozás"), false, true);
    CBSatirozas = Opcio(QStringLiteral("Sor segéd satírozás"), QStringLiteral("Minden második sort halvány szürke színnel jelez."),
                        leiras.kulcsElotag + QStringLiteral("_satírozás"), true, true);
    OpciokElrendezese();
}

BizonylatListaNyomtatas::~BizonylatListaNyomtatas() = default;

void BizonylatListaNyomtatas::RiportKeszites()
{
    ListaRiportAlap(ppReport1, m_leiras.cim);
    ReportDef &def = ppReport1.editDef();
    // The register's rows as it shows them, in its order.
    m_sorok = std::make_unique<ModelSource>(m_nyilv->Lista->proxy());
    def.source = m_sorok.get();

    const double szelesseg = ListaSzelesseg(def);
    const double brutto = szelesseg - OsszegSzel;
    const double afa = brutto - Hezag - OsszegSzel;
    const double netto = afa - Hezag - OsszegSzel;
    const double negyedik = netto - Hezag - NegyedikSzel;
    const double kelt = negyedik - Hezag - KeltSzel;
    const double nev = SzamSzel + Hezag;
    const double nevSzel = kelt - Hezag - nev;

    ListaCim cim;
    cim.cim = m_leiras.cim;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = QStringLiteral("bizonylat");
    cim.datum = CBDatum->isChecked();
    cim.szurt = !m_nyilv->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_nyilv->SzuresLeiras;
    ListaCimSav(def, cim);

    Band &fej = def.add(Band(BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), 6));
    const auto fejCim = [&](const QString &nev_, double x, double szel, const QString &szoveg, Qt::Alignment igazitas = Qt::AlignLeft) {
        fej.add(textItem(nev_, QRectF(x, 1, szel, SorMagassag), szoveg, Betu(true), igazitas | Qt::AlignTop));
    };
    fejCim(QStringLiteral("SzamCim"), 0, SzamSzel, QStringLiteral("Bizonylatszám"));
    fejCim(QStringLiteral("NevCim"), nev, nevSzel, QStringLiteral("Partner neve"));
    fejCim(QStringLiteral("KeltCim"), kelt, KeltSzel, QStringLiteral("Kelt"), Qt::AlignHCenter);
    fejCim(QStringLiteral("NegyedikCim"), negyedik, NegyedikSzel, m_leiras.negyedikCim);
    fejCim(QStringLiteral("NettoCim"), netto, OsszegSzel, QStringLiteral("Nettó (Ft)"), Qt::AlignRight);
    fejCim(QStringLiteral("AfaCim"), afa, OsszegSzel, QStringLiteral("ÁFA (Ft)"), Qt::AlignRight);
    fejCim(QStringLiteral("BruttoCim"), brutto, OsszegSzel, QStringLiteral("Bruttó (Ft)"), Qt::AlignRight);
    fej.add(lineItem(QStringLiteral("OszlopfejVonal"), QRectF(0, 5.5, szelesseg, 0.2), LinePosition::Bottom));

    Band &sor = def.add(Band(BandKind::Detail, QStringLiteral("Tetel"), SorMagassag));
    ListaSorStilusElemek(sor, szelesseg);
    const int v = Futas.VegosszegTizedes;
    const auto osszeg = [v](const QVariant &ertek) { return SzamFormat(v, ertek.toDouble()); };
    const auto mezo = [&](const QString &nev_, double x, double szel, Qt::Alignment igazitas = Qt::AlignLeft,
                          std::function<QString(const QVariant &)> forma = {}) -> Item & {
        return sor.add(fieldItem(nev_, QRectF(x, 0, szel, SorMagassag), nev_, Betu(), igazitas | Qt::AlignTop, std::move(forma)));
    };
    mezo(QStringLiteral("BIZONYLATSZAM"), 0, SzamSzel);
    Item &partner = mezo(QStringLiteral("UGYFELNEV"), nev, nevSzel);
    partner.wordWrap = true;
    partner.stretch = true;
    mezo(QStringLiteral("KELT"), kelt, KeltSzel, Qt::AlignHCenter, [](const QVariant &ertek) { return RovidDatum(ertek.toDate()); });
    mezo(m_leiras.negyedikMezo, negyedik, NegyedikSzel);
    mezo(QStringLiteral("NETTO"), netto, OsszegSzel, Qt::AlignRight, osszeg);
    mezo(QStringLiteral("AFA"), afa, OsszegSzel, Qt::AlignRight, osszeg);
    mezo(QStringLiteral("BRUTTO"), brutto, OsszegSzel, Qt::AlignRight, osszeg);
    const bool racsozas = CBRacsozas->isChecked();
    const bool satirozas = CBSatirozas->isChecked();
    sor.beforePrint = [=](BandInstance &b) { ListaSorStilus(b, racsozas, satirozas); };

    Band &osszesito = def.add(Band(BandKind::Summary, QStringLiteral("Osszesito"), 7));
    osszesito.add(lineItem(QStringLiteral("OsszesitoVonal"), QRectF(0, 0.5, szelesseg, 0.2), LinePosition::Top));
    const auto osszesen = [&](const QString &nev_, double x, double szel, const QString &szoveg, Qt::Alignment igazitas = Qt::AlignRight) {
        osszesito.add(textItem(nev_, QRectF(x, 1.5, szel, SorMagassag), szoveg, Betu(true), igazitas | Qt::AlignTop));
    };
    // The register's totals of the whole list, whatever the page.
    osszesen(QStringLiteral("OsszesenFelirat"), negyedik, NegyedikSzel, QStringLiteral("Összesen:"), Qt::AlignLeft);
    osszesen(QStringLiteral("OsszNetto"), netto, OsszegSzel, SzamFormat(v, m_nyilv->NettoOsszesen));
    osszesen(QStringLiteral("OsszAfa"), afa, OsszegSzel, SzamFormat(v, m_nyilv->AfaOsszesen));
    osszesen(QStringLiteral("OsszBrutto"), brutto, OsszegSzel, SzamFormat(v, m_nyilv->BruttoOsszesen));
    ListaLablecSav(def);
}

TBevetelezeslistanyomtForm::TBevetelezeslistanyomtForm(BizonylatNyilvantartas *nyilv)
    : BizonylatListaNyomtatas({QStringLiteral("Bevételezések lista nyomtatása"), QStringLiteral("BevetelezeslistanyomtForm"),
                               QStringLiteral("bevetelezeseklista_nyomtatas.htm"), QStringLiteral("Bevételezések listája"),
                               QStringLiteral("HIVATKOZASISZAM"), QStringLiteral("Hivatkozási szám"), QStringLiteral("Bevételezésnyilvántartás")},
                              nyilv)
{
}

TSzallitolevellistanyomtForm::TSzallitolevellistanyomtForm(BizonylatNyilvantartas *nyilv)
    : BizonylatListaNyomtatas({QStringLiteral("Kiadások lista nyomtatása"), QStringLiteral("SzallitolevellistanyomtForm"),
                               QStringLiteral("szallitoleveleklista_nyomtatas.htm"), QStringLiteral("Kiadások listája"),
                               QStringLiteral("MEGRENDELESSZAMA"), QStringLiteral("Megrendelés száma"),
                               QStringLiteral("Szállítólevélnyilvántartás")},
                              nyilv)
{
}
