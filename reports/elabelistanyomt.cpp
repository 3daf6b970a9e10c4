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

namespace {

const double SorMagassag = 4.5;   // one line of 8-point text
const double Hezag = 0.5;

FontSpec Betu(bool vastag = false)
{
    return FontSpec(QString(), 8, vastag);
}

} // namespace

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
    m_sorok = std::make_unique<ModelSource>(m_lista->Lista->proxy());
    def.source = m_sorok.get();
    const double szelesseg = ListaSzelesseg(def);

    ListaCim cim;
    cim.cim = QStringLiteral("ELÁBÉ és árrés kimutatás");
    cim.sorSzam = m_sorok->rowCount();
    cim.datum = CBDatum->isChecked();
    cim.szurt = !m_lista->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_lista->SzuresLeiras;
    cim.megjegyzesek = {QStringLiteral("Beszerzési ár számítás alapja: ") + m_lista->ComboBeszarCalc->currentText()};
    ListaCimSav(def, cim);

    // Columns from the right edge: the four money columns, the unit and the quantity; the product
    // name takes what the number, date, code and item number leave.
    const double penzSzel = 24, meeSzel = 10, mennySzel = 18, szamSzel = 24, keltSzel = 18, kodSzel = 22;
    const double arresOssz = szelesseg - penzSzel;
    const double beszErtek = arresOssz - Hezag - penzSzel;
    const double arres = beszErtek - Hezag - penzSzel;
    const double beszar = arres - Hezag - penzSzel;
    const double mee = beszar - Hezag - meeSzel;
    const double menny = mee - Hezag - mennySzel;
    const double cikkszam = menny - Hezag - kodSzel;
    const double termekkod = cikkszam - Hezag - kodSzel;
    const double kelt = szamSzel + Hezag;
    const double nev = kelt + keltSzel + Hezag;
    const double nevSzel = termekkod - Hezag - nev;

    Band &fej = def.add(Band(BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), 6));
    const auto cimItem = [&](const QString &n, double x, double szel, const QString &szoveg, Qt::Alignment igazitas = Qt::AlignLeft) {
        fej.add(textItem(n, QRectF(x, 1, szel, SorMagassag), szoveg, Betu(true), igazitas | Qt::AlignTop));
    };
    cimItem(QStringLiteral("SzamCim"), 0, szamSzel, QStringLiteral("Bizonylatszám"));
    cimItem(QStringLiteral("KeltCim"), kelt, keltSzel, QStringLiteral("Kelt"), Qt::AlignHCenter);
    cimItem(QStringLiteral("NevCim"), nev, nevSzel, QStringLiteral("Termék neve"));
    cimItem(QStringLiteral("KodCim"), termekkod, kodSzel, QStringLiteral("Termékkód"));
    cimItem(QStringLiteral("CikkszamCim"), cikkszam, kodSzel, QStringLiteral("Cikkszám"));
    cimItem(QStringLiteral("MennyCim"), menny, mennySzel, QStringLiteral("Mennyiség"), Qt::AlignRight);
    cimItem(QStringLiteral("MeeCim"), mee, meeSzel, QStringLiteral("Mee."));
    cimItem(QStringLiteral("BeszarCim"), beszar, penzSzel, QStringLiteral("Besz. ár (Ft)"), Qt::AlignRight);
    cimItem(QStringLiteral("ArresCim"), arres, penzSzel, QStringLiteral("Árrés (Ft)"), Qt::AlignRight);
    cimItem(QStringLiteral("BeszertekCim"), beszErtek, penzSzel, QStringLiteral("Besz. érték (Ft)"), Qt::AlignRight);
    cimItem(QStringLiteral("ArresOsszCim"), arresOssz, penzSzel, QStringLiteral("Árrés össz. (Ft)"), Qt::AlignRight);
    fej.add(lineItem(QStringLiteral("OszlopfejVonal"), QRectF(0, 5.5, szelesseg, 0.2), LinePosition::Bottom));

    Band &tetel = def.add(Band(BandKind::Detail, QStringLiteral("Tetel"), SorMagassag));
    ListaSorStilusElemek(tetel, szelesseg);
    const auto szam = [](int tizedes) { return [tizedes](const QVariant &v) { return SzamFormat(tizedes, v.toDouble()); }; };
    const auto mezo = [&](const QString &n, double x, double szel, Qt::Alignment igazitas = Qt::AlignLeft,
                          std::function<QString(const QVariant &)> forma = {}) -> Item & {
        return tetel.add(fieldItem(n, QRectF(x, 0, szel, SorMagassag), n, Betu(), igazitas | Qt::AlignTop, std::move(forma)));
    };
    mezo(QStringLiteral("BIZONYLATSZAM"), 0, szamSzel);
    mezo(QStringLiteral("KELT"), kelt, keltSzel, Qt::AlignHCenter, [](const QVariant &v) { return RovidDatum(v.toDate()); });
    Item &nevItem = mezo(QStringLiteral("TERMEKNEV"), nev, nevSzel);
    nevItem.wordWrap = true;
    nevItem.stretch = true;
    mezo(QStringLiteral("TERMEKKOD"), termekkod, kodSzel);
    mezo(QStringLiteral("CIKKSZAM"), cikkszam, kodSzel);
    mezo(QStringLiteral("MENNYISEG"), menny, mennySzel, Qt::AlignRight, szam(Futas.MennyisegTizedes));
    mezo(QStringLiteral("MEE"), mee, meeSzel);
    mezo(QStringLiteral("BESZAR"), beszar, penzSzel, Qt::AlignRight, szam(Futas.EgysegarTizedes));
    mezo(QStringLiteral("ARRES"), arres, penzSzel, Qt::AlignRight, szam(Futas.EgysegarTizedes));
    mezo(QStringLiteral("BESZERTEK"), beszErtek, penzSzel, Qt::AlignRight, szam(Futas.ReszosszegTizedes));
    mezo(QStringLiteral("ARRESERTEK"), arresOssz, penzSzel, Qt::AlignRight, szam(Futas.ReszosszegTizedes));
    // Under the product name, moving down with it: the comment; under the quantity to the right
    // edge: the partner.
    const auto masodik = [&](const QString &n, double x, double szel) -> Item & {
        Item &item = tetel.add(fieldItem(n + QStringLiteral("2"), QRectF(x, SorMagassag, szel, SorMagassag), n, Betu()));
        item.wordWrap = true;
        item.stretch = true;
        item.shiftRelativeTo = QStringLiteral("TERMEKNEV");
        return item;
    };
    masodik(QStringLiteral("MEGJEGYZES"), nev, nevSzel);
    masodik(QStringLiteral("UGYFELNEV"), menny, szelesseg - menny);
    const bool partner = CBPartner->isChecked();
    const bool megjegyzes = CBMegjegyzes->isChecked();
    const bool racsozas = CBRacsozas->isChecked();
    const bool satirozas = CBSatirozas->isChecked();
    tetel.beforePrint = [=](BandInstance &sor) {
        const bool vanMegjegyzes = megjegyzes && !sor.value(QStringLiteral("MEGJEGYZES")).toString().trimmed().isEmpty();
        sor.band.item(QStringLiteral("MEGJEGYZES2"))->visible = vanMegjegyzes;
        sor.band.item(QStringLiteral("UGYFELNEV2"))->visible = partner;
        sor.band.height = vanMegjegyzes || partner ? 2 * SorMagassag : SorMagassag;
        ListaSorStilus(sor, racsozas, satirozas);
    };

    Band &ossz = def.add(Band(BandKind::Summary, QStringLiteral("Osszesito"), 7));
    ossz.add(lineItem(QStringLiteral("OsszesitoVonal"), QRectF(0, 0.5, szelesseg, 0.2), LinePosition::Top));
    const auto szoveg = [&](const QString &n, double x, double szel, const QString &text, Qt::Alignment igazitas = Qt::AlignRight) {
        ossz.add(textItem(n, QRectF(x, 1.5, szel, SorMagassag), text, Betu(true), igazitas | Qt::AlignTop));
    };
    const int r = Futas.ReszosszegTizedes;
    const bool kozos = !m_lista->KozosMee.trimmed().isEmpty();
    szoveg(QStringLiteral("OsszesenFelirat"), cikkszam, kodSzel, QStringLiteral("Összesen:"));
    szoveg(QStringLiteral("OsszMennyiseg"), menny, mennySzel, kozos ? SzamFormat(Futas.MennyisegTizedes, m_lista->OsszMennyiseg) : QString());
    szoveg(QStringLiteral("KozosMee"), mee, meeSzel, kozos ? m_lista->KozosMee : QString(), Qt::AlignLeft);
    szoveg(QStringLiteral("OsszBeszertek"), beszErtek, penzSzel, SzamFormat(r, m_lista->OsszBeszertek));
    szoveg(QStringLiteral("OsszArresertek"), arresOssz, penzSzel, SzamFormat(r, m_lista->OsszArresertek));
    ListaLablecSav(def);
}
