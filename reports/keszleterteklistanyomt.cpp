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

namespace {

const double SorMagassag = 4.5;   // one line of 8-point text
const double Hezag = 1;
const double MasodikSlot = 45;    // width of a code in the second row

FontSpec Betu(bool vastag = false)
{
    return FontSpec(QString(), 8, vastag);
}

const QStringList MasodikFeliratok{QStringLiteral("Termékkód"), QStringLiteral("Cikkszám"), QStringLiteral("Polchely")};

} // namespace

struct TKeszleterteklistanyomtForm::Oszlopok {
    double szelesseg = 0;
    double sorsz = 0, nev = 0, ar = 0, menny = 0, mee = 0, osszeg = 0;
    static constexpr double SorszSzel = 12, ArSzel = 26, MennySzel = 22, MeeSzel = 10, OsszegSzel = 30;
};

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
    m_sorok = std::make_unique<ModelSource>(m_lista->Lista->proxy());
    def.source = m_sorok.get();

    Oszlopok o;
    o.szelesseg = ListaSzelesseg(def);
    o.osszeg = o.szelesseg - Oszlopok::OsszegSzel;
    o.mee = o.osszeg - Hezag - Oszlopok::MeeSzel;
    o.menny = o.mee - Hezag - Oszlopok::MennySzel;
    o.ar = o.menny - Hezag - Oszlopok::ArSzel;
    o.nev = o.sorsz + Oszlopok::SorszSzel + Hezag;

    ListaCim cim;
    cim.cim = cimSzoveg;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = QStringLiteral("termék");
    cim.datum = CBDatum->isChecked();
    cim.megjegyzesek << QStringLiteral("Készletérték számítás alapja:") + m_lista->ComboKeszletErtekAlapja->currentText();
    cim.szurt = !m_lista->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_lista->SzuresLeiras;
    ListaCimSav(def, cim);
    OszlopfejSav(o);
    TetelSav(o);
    OsszesitoSav(o);
    ListaLablecSav(def);
}

void TKeszleterteklistanyomtForm::OszlopfejSav(const Oszlopok &o)
{
    Band &band = ppReport1.editDef().add(Band(BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), 6));
    const auto cim = [&](const QString &nev, double x, double y, double szel, const QString &szoveg, Qt::Alignment igazitas = Qt::AlignLeft) {
        return &band.add(textItem(nev, QRectF(x, y, szel, SorMagassag), szoveg, Betu(true), igazitas | Qt::AlignTop));
    };
    cim(QStringLiteral("SorszCim"), o.sorsz, 1, Oszlopok::SorszSzel, QStringLiteral("Sorsz."));
    cim(QStringLiteral("NevCim"), o.nev, 1, o.ar - Hezag - o.nev, QStringLiteral("Termék neve"));
    cim(QStringLiteral("ArCim"), o.ar, 1, Oszlopok::ArSzel, QStringLiteral("Egységár (Ft)"), Qt::AlignRight);
    cim(QStringLiteral("MennyCim"), o.menny, 1, Oszlopok::MennySzel, QStringLiteral("Mennyiség"), Qt::AlignRight);
    cim(QStringLiteral("MeeCim"), o.mee, 1, Oszlopok::MeeSzel, QStringLiteral("Mee."));
    cim(QStringLiteral("OsszegCim"), o.osszeg, 1, Oszlopok::OsszegSzel, QStringLiteral("Készletérték (Ft)"), Qt::AlignRight);
    const bool ketSoros = CBTermekkodEsCikkszam->isChecked();
    const bool polchely = m_lista->PolchelyLatszik();
    for (int i = 0; i < 3; ++i) {
        const QString felirat = polchely ? MasodikFeliratok.at(i) : (i == 0 ? QString() : MasodikFeliratok.at(i - 1));
        Item *item = cim(QStringLiteral("MasodikCim%1").arg(i + 1), o.nev + i * MasodikSlot, 1 + SorMagassag, MasodikSlot - Hezag, felirat);
        item->visible = ketSoros && !felirat.isEmpty();
    }
    const double vonal = ketSoros ? 1 + 2 * SorMagassag : 1 + SorMagassag;
    Item &rule = band.add(lineItem(QStringLiteral("OszlopfejVonal"), QRectF(0, vonal, o.szelesseg, 0.2), LinePosition::Bottom));
    rule.visible = !CBRacsozas->isChecked();
    band.height = vonal + 0.5;
}

void TKeszleterteklistanyomtForm::TetelSav(const Oszlopok &o)
{
    Band &band = ppReport1.editDef().add(Band(BandKind::Detail, QStringLiteral("Tetel"), SorMagassag));
    ListaSorStilusElemek(band, o.szelesseg);
    const auto szam = [](int tizedes) { return [tizedes](const QVariant &v) { return SzamFormat(tizedes, v.toDouble()); }; };
    const auto mezo = [&](const QString &nev, double x, double szel, Qt::Alignment igazitas = Qt::AlignLeft,
                          std::function<QString(const QVariant &)> forma = {}) -> Item & {
        return band.add(fieldItem(nev, QRectF(x, 0, szel, SorMagassag), nev, Betu(), igazitas | Qt::AlignTop, std::move(forma)));
    };
    mezo(QStringLiteral("ID"), o.sorsz, Oszlopok::SorszSzel);
    Item &nev = mezo(QStringLiteral("TERMEKNEV"), o.nev, o.ar - Hezag - o.nev);
    nev.wordWrap = true;
    nev.stretch = true;
    mezo(QStringLiteral("EGYSEGAR"), o.ar, Oszlopok::ArSzel, Qt::AlignRight, szam(Futas.EgysegarTizedes));
    mezo(QStringLiteral("MENNYISEG"), o.menny, Oszlopok::MennySzel, Qt::AlignRight, szam(Futas.MennyisegTizedes));
    mezo(QStringLiteral("MEE"), o.mee, Oszlopok::MeeSzel);
    mezo(QStringLiteral("OSSZEG"), o.osszeg, Oszlopok::OsszegSzel, Qt::AlignRight, szam(Futas.VegosszegTizedes));

    const bool ketSoros = CBTermekkodEsCikkszam->isChecked();
    const QStringList mezok = MasodikSorMezok();
    for (int i = 0; i < 3; ++i) {
        if (mezok.at(i).isEmpty())
            continue;
        Item &item = band.add(fieldItem(mezok.at(i) + QStringLiteral("2"), QRectF(o.nev + i * MasodikSlot, SorMagassag, MasodikSlot - Hezag, SorMagassag),
                                        mezok.at(i), Betu()));
        item.shiftRelativeTo = QStringLiteral("TERMEKNEV");
    }
    const bool racsozas = CBRacsozas->isChecked();
    const bool satirozas = CBSatirozas->isChecked();
    QList<std::pair<QString, bool>> masodik;
    for (const QString &m : mezok)
        if (!m.isEmpty())
            masodik.append({m, ketSoros});
    band.beforePrint = [=](BandInstance &sor) {
        ListaMasodikSor(sor, masodik, SorMagassag);
        ListaSorStilus(sor, racsozas, satirozas);
    };
}

void TKeszleterteklistanyomtForm::OsszesitoSav(const Oszlopok &o)
{
    Band &band = ppReport1.editDef().add(Band(BandKind::Summary, QStringLiteral("Osszesito"), 7));
    band.add(lineItem(QStringLiteral("OsszesitoVonal"), QRectF(0, 0.5, o.szelesseg, 0.2), LinePosition::Top));
    const auto szoveg = [&](const QString &nev, double x, double szel, const QString &text, Qt::Alignment igazitas = Qt::AlignRight) {
        band.add(textItem(nev, QRectF(x, 1.5, szel, SorMagassag), text, Betu(true), igazitas | Qt::AlignTop));
    };
    const bool kozos = !m_lista->KozosMee.trimmed().isEmpty();
    szoveg(QStringLiteral("OsszesenFelirat"), o.ar, Oszlopok::ArSzel, QStringLiteral("Összesen:"), Qt::AlignLeft);
    szoveg(QStringLiteral("OsszMennyiseg"), o.menny, Oszlopok::MennySzel, kozos ? SzamFormat(Futas.MennyisegTizedes, m_lista->OsszMennyiseg) : QString());
    szoveg(QStringLiteral("KozosMee"), o.mee, Oszlopok::MeeSzel, kozos ? m_lista->KozosMee : QString(), Qt::AlignLeft);
    szoveg(QStringLiteral("OsszErtek"), o.osszeg, Oszlopok::OsszegSzel, SzamFormat(Futas.VegosszegTizedes, m_lista->OsszErtek));
}
