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

namespace {

const double SorMagassag = 4.5;   // one line of 8-point text
const double Hezag = 0.5;

FontSpec Betu(bool vastag = false)
{
    return FontSpec(QString(), 8, vastag);
}

} // namespace

// Left edges and widths of the columns.
struct TMozgaslistanyomtForm::Oszlopok {
    double szelesseg = 0;
    double datum = 0, tipus = 0, szam = 0, nev = 0, raktar = 0, menny = 0, mee = 0, ar = 0, netto = 0, afa = 0, brutto = 0;
    static constexpr double DatumSzel = 18, TipusSzel = 22, SzamSzel = 22, RaktarSzel = 35, MennySzel = 20, MeeSzel = 10, ArSzel = 22,
                            NettoSzel = 22, AfaSzel = 20, BruttoSzel = 22;
};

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
    m_sorok = std::make_unique<ModelSource>(m_lista->Lista->proxy());
    def.source = m_sorok.get();

    Oszlopok o;
    o.szelesseg = ListaSzelesseg(def);
    o.brutto = o.szelesseg - Oszlopok::BruttoSzel;
    o.afa = o.brutto - Hezag - Oszlopok::AfaSzel;
    o.netto = o.afa - Hezag - Oszlopok::NettoSzel;
    o.ar = o.netto - Hezag - Oszlopok::ArSzel;
    o.mee = o.ar - Hezag - Oszlopok::MeeSzel;
    o.menny = o.mee - Hezag - Oszlopok::MennySzel;
    o.raktar = o.menny - Hezag - Oszlopok::RaktarSzel;
    o.tipus = o.datum + Oszlopok::DatumSzel + Hezag;
    o.szam = o.tipus + Oszlopok::TipusSzel + Hezag;
    o.nev = o.szam + Oszlopok::SzamSzel + Hezag;

    const QTableView *grid = m_lista->wwDBGrid1;
    const auto latszik = [&](const QString &mezo) {
        const int oszlop = m_lista->Lista->mezoOszlop(mezo);
        return oszlop >= 0 && !grid->isColumnHidden(oszlop);
    };
    const bool tobbRaktar = latszik(QStringLiteral("RAKTARNEVE"));
    const bool netto = latszik(QStringLiteral("EGYSEGARNETTO"));

    ListaCim cim;
    cim.cim = QStringLiteral("Készletmozgások listája");
    cim.sorSzam = m_sorok->rowCount();
    cim.datum = CBDatum->isChecked();
    cim.szurt = !m_lista->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_lista->SzuresLeiras;
    ListaCimSav(def, cim);
    OszlopfejSav(o, tobbRaktar, netto);
    TetelSav(o, tobbRaktar, netto);
    OsszesitoSav(o);
    ListaLablecSav(def);
}

void TMozgaslistanyomtForm::OszlopfejSav(const Oszlopok &o, bool tobbRaktar, bool netto)
{
    Band &band = ppReport1.editDef().add(Band(BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), 6));
    const auto cim = [&](const QString &nev, double x, double szel, const QString &szoveg, Qt::Alignment igazitas = Qt::AlignLeft) {
        return &band.add(textItem(nev, QRectF(x, 1, szel, SorMagassag), szoveg, Betu(true), igazitas | Qt::AlignTop));
    };
    cim(QStringLiteral("DatumCim"), o.datum, Oszlopok::DatumSzel, QStringLiteral("Dátum"), Qt::AlignHCenter);
    cim(QStringLiteral("TipusCim"), o.tipus, Oszlopok::TipusSzel, QStringLiteral("Típus"));
    cim(QStringLiteral("SzamCim"), o.szam, Oszlopok::SzamSzel, QStringLiteral("Bizonylatszám"));
    cim(QStringLiteral("NevCim"), o.nev, o.raktar - o.nev, QStringLiteral("Termék neve"));
    // The shared title: the warehouse column, or the partner line under it.
    Item *din = cim(QStringLiteral("DinFelirat"), o.raktar, Oszlopok::RaktarSzel,
                    tobbRaktar ? QStringLiteral("Érintett raktár") : QStringLiteral("Partner neve"));
    din->visible = tobbRaktar || CBPartner->isChecked();
    cim(QStringLiteral("ValtozasCim"), o.menny, o.ar - Hezag - o.menny, QStringLiteral("Készletváltozás"), Qt::AlignHCenter);
    cim(QStringLiteral("ArCim"), o.ar, Oszlopok::ArSzel, netto ? QStringLiteral("Egységár (Ft)") : QStringLiteral("Br. eár. (Ft)"), Qt::AlignRight);
    cim(QStringLiteral("NettoCim"), o.netto, Oszlopok::NettoSzel, QStringLiteral("Nettó (Ft)"), Qt::AlignRight);
    cim(QStringLiteral("AfaCim"), o.afa, Oszlopok::AfaSzel, QStringLiteral("ÁFA (Ft)"), Qt::AlignRight);
    cim(QStringLiteral("BruttoCim"), o.brutto, Oszlopok::BruttoSzel, QStringLiteral("Bruttó (Ft)"), Qt::AlignRight);
    band.add(lineItem(QStringLiteral("OszlopfejVonal"), QRectF(0, 5.5, o.szelesseg, 0.2), LinePosition::Bottom));
}

void TMozgaslistanyomtForm::TetelSav(const Oszlopok &o, bool tobbRaktar, bool netto)
{
    Band &band = ppReport1.editDef().add(Band(BandKind::Detail, QStringLiteral("Tetel"), SorMagassag));
    ListaSorStilusElemek(band, o.szelesseg);
    const int q = Futas.MennyisegTizedes;
    const int e = Futas.EgysegarTizedes;
    const int r = Futas.ReszosszegTizedes;
    const auto szam = [](int tizedes) { return [tizedes](const QVariant &v) { return SzamFormat(tizedes, v.toDouble()); }; };
    const auto mezo = [&](const QString &nev, double x, double szel, Qt::Alignment igazitas = Qt::AlignLeft,
                          std::function<QString(const QVariant &)> forma = {}) -> Item & {
        return band.add(fieldItem(nev, QRectF(x, 0, szel, SorMagassag), nev, Betu(), igazitas | Qt::AlignTop, std::move(forma)));
    };
    mezo(QStringLiteral("DATUM"), o.datum, Oszlopok::DatumSzel, Qt::AlignHCenter, [](const QVariant &v) { return RovidDatum(v.toDate()); });
    mezo(QStringLiteral("BIZONYLATTIPUS"), o.tipus, Oszlopok::TipusSzel);
    mezo(QStringLiteral("BIZONYLATSZAM"), o.szam, Oszlopok::SzamSzel);
    if (tobbRaktar) {
        Item &nev = mezo(QStringLiteral("TERMEKNEV"), o.nev, o.raktar - Hezag - o.nev);
        nev.wordWrap = true;
        nev.stretch = true;
        mezo(QStringLiteral("RAKTARNEVE"), o.raktar, Oszlopok::RaktarSzel);
    } else {
        mezo(QStringLiteral("TERMEKNEV"), o.nev, o.menny - 1 - o.nev);
    }
    mezo(QStringLiteral("KESZLETVALTOZAS"), o.menny, Oszlopok::MennySzel, Qt::AlignRight, szam(q));
    mezo(QStringLiteral("MEE"), o.mee, Oszlopok::MeeSzel);
    mezo(netto ? QStringLiteral("EGYSEGARNETTO") : QStringLiteral("EGYSEGARBRUTTO"), o.ar, Oszlopok::ArSzel, Qt::AlignRight, szam(e));
    mezo(QStringLiteral("NETTO"), o.netto, Oszlopok::NettoSzel, Qt::AlignRight, szam(r));
    mezo(QStringLiteral("AFA"), o.afa, Oszlopok::AfaSzel, Qt::AlignRight, szam(r));
    mezo(QStringLiteral("BRUTTO"), o.brutto, Oszlopok::BruttoSzel, Qt::AlignRight, szam(r));

    // The second line, under the first (which a long product name pushes down).
    const auto masodik = [&](const QString &nev, double x, double szel) -> Item & {
        Item &item = band.add(fieldItem(nev + QStringLiteral("2"), QRectF(x, SorMagassag, szel, SorMagassag), nev, Betu()));
        item.wordWrap = true;
        item.stretch = true;
        item.shiftRelativeTo = QStringLiteral("TERMEKNEV");
        return item;
    };
    masodik(QStringLiteral("HIVSZAM"), o.szam, Oszlopok::SzamSzel);
    masodik(QStringLiteral("UGYFELNEV"), o.raktar, Oszlopok::RaktarSzel);
    masodik(QStringLiteral("MEGJEGYZES"), o.ar, o.szelesseg - o.ar);

    const bool hivszam = CBHivSzam->isChecked();
    const bool partner = CBPartner->isChecked();
    const bool megjegyzes = CBMegjegyzes->isChecked();
    const bool racsozas = CBRacsozas->isChecked();
    const bool satirozas = CBSatirozas->isChecked();
    const QList<std::pair<QString, bool>> reszek{
        {QStringLiteral("HIVSZAM"), hivszam}, {QStringLiteral("UGYFELNEV"), partner}, {QStringLiteral("MEGJEGYZES"), megjegyzes}};
    band.beforePrint = [=](BandInstance &sor) {
        ListaMasodikSor(sor, reszek, SorMagassag);
        ListaSorStilus(sor, racsozas, satirozas);
    };
}

void TMozgaslistanyomtForm::OsszesitoSav(const Oszlopok &o)
{
    Band &band = ppReport1.editDef().add(Band(BandKind::Summary, QStringLiteral("Osszesito"), 7));
    band.add(lineItem(QStringLiteral("OsszesitoVonal"), QRectF(0, 0.5, o.szelesseg, 0.2), LinePosition::Top));
    const auto szoveg = [&](const QString &nev, double x, double szel, const QString &text, Qt::Alignment igazitas = Qt::AlignRight) {
        band.add(textItem(nev, QRectF(x, 1.5, szel, SorMagassag), text, Betu(true), igazitas | Qt::AlignTop));
    };
    const int r = Futas.ReszosszegTizedes;
    const bool kozos = !m_lista->KozosMee.trimmed().isEmpty();
    szoveg(QStringLiteral("OsszesenFelirat"), o.raktar, Oszlopok::RaktarSzel, QStringLiteral("Összesen:"), Qt::AlignLeft);
    szoveg(QStringLiteral("OsszMennyiseg"), o.menny, Oszlopok::MennySzel, kozos ? SzamFormat(Futas.MennyisegTizedes, m_lista->OsszMennyiseg) : QString());
    szoveg(QStringLiteral("KozosMee"), o.mee, Oszlopok::MeeSzel, kozos ? m_lista->KozosMee : QString(), Qt::AlignLeft);
    szoveg(QStringLiteral("OsszNetto"), o.netto, Oszlopok::NettoSzel, SzamFormat(r, m_lista->OsszNetto));
    szoveg(QStringLiteral("OsszAfa"), o.afa, Oszlopok::AfaSzel, SzamFormat(r, m_lista->OsszAfa));
    szoveg(QStringLiteral("OsszBrutto"), o.brutto, Oszlopok::BruttoSzel, SzamFormat(r, m_lista->OsszBrutto));
}
