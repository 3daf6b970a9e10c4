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

namespace {

const double SorMagassag = 4.5;
const double Hezag = 0.5;

FontSpec Betu(bool vastag = false)
{
    return FontSpec(QString(), 8, vastag);
}

} // namespace

ToplistaNyomtatas::ToplistaNyomtatas(ForgalmiToplista *lista, const QString &cim, const QString &kulcs, const QString &sugo)
    : ListaNyomtatasAblak(cim + QStringLiteral(" nyomtatása"), sugo, lista)
    , m_lista(lista)
    , m_cim(cim)
    , m_kulcs(kulcs)
{
}

ToplistaNyomtatas::~ToplistaNyomtatas() = default;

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
    m_ketSoros = Opcio(QStringLiteral("Termékkód és cikkszám megjelenítése (két soros lista)"), QString(),
                       QStringLiteral("Termékforgalom lista_termékkódcikkszám"), false, false);
    Stilusok();
}

void ToplistaNyomtatas::RiportKeszites()
{
    ListaRiportAlap(ppReport1, m_cim, QPageLayout::Portrait);
    ReportDef &def = ppReport1.editDef();
    m_sorok = std::make_unique<ModelSource>(m_lista->Lista->proxy());
    def.source = m_sorok.get();
    const double szelesseg = ListaSzelesseg(def);
    const bool ketSoros = m_termek && m_ketSoros->isChecked();

    ListaCim cim;
    cim.cim = m_cim;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = m_termek ? QStringLiteral("tétel") : QStringLiteral("partner");
    cim.datum = CBDatum->isChecked();
    cim.szurt = !m_lista->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_lista->SzuresLeiras;
    ListaCimSav(def, cim);

    const double penzSzel = 26, idSzel = 12, mennySzel = 20, meeSzel = 10;
    const double brutto = szelesseg - penzSzel;
    const double afa = brutto - Hezag - penzSzel;
    const double netto = afa - Hezag - penzSzel;
    const double mee = m_termek ? netto - Hezag - meeSzel : netto;
    const double menny = m_termek ? mee - Hezag - mennySzel : netto;
    const double nev = idSzel + Hezag;
    const double nevSzel = menny - Hezag - nev;
    const QString idMezo = m_termek ? QStringLiteral("TERMEKID") : QStringLiteral("UGYFELID");
    const QString nevMezo = m_termek ? QStringLiteral("MEGNEVEZES") : QStringLiteral("UGYFELNEV");

    Band &fej = def.add(Band(BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), 6));
    const auto cimItem = [&](const QString &n, double x, double szel, const QString &szoveg, Qt::Alignment igazitas = Qt::AlignRight) {
        fej.add(textItem(n, QRectF(x, 1, szel, SorMagassag), szoveg, Betu(true), igazitas | Qt::AlignTop));
    };
    cimItem(QStringLiteral("IdCim"), 0, idSzel, m_termek ? QStringLiteral("Sorsz.") : QStringLiteral("Kód"));
    cimItem(QStringLiteral("NevCim"), nev, nevSzel,
            !m_termek ? QStringLiteral("Partner neve") : ketSoros ? QStringLiteral("Termék neve / Termékkód / Cikkszám") : QStringLiteral("Termék neve"),
            Qt::AlignLeft);
    if (m_termek) {
        cimItem(QStringLiteral("MennyCim"), menny, mennySzel, QStringLiteral("Mennyiség"));
        cimItem(QStringLiteral("MeeCim"), mee, meeSzel, QStringLiteral("Mee."), Qt::AlignLeft);
    }
    cimItem(QStringLiteral("NettoCim"), netto, penzSzel, QStringLiteral("Nettó (Ft)"));
    cimItem(QStringLiteral("AfaCim"), afa, penzSzel, QStringLiteral("ÁFA (Ft)"));
    cimItem(QStringLiteral("BruttoCim"), brutto, penzSzel, QStringLiteral("Bruttó (Ft)"));
    fej.add(lineItem(QStringLiteral("OszlopfejVonal"), QRectF(0, 5.5, szelesseg, 0.2), LinePosition::Bottom));

    Band &tetel = def.add(Band(BandKind::Detail, QStringLiteral("Tetel"), SorMagassag));
    ListaSorStilusElemek(tetel, szelesseg);
    const int v = Futas.VegosszegTizedes;
    const auto szam = [](int tizedes) { return [tizedes](const QVariant &x) { return SzamFormat(tizedes, x.toDouble()); }; };
    const auto mezo = [&](const QString &n, double x, double szel, Qt::Alignment igazitas = Qt::AlignLeft,
                          std::function<QString(const QVariant &)> forma = {}) -> Item & {
        return tetel.add(fieldItem(n, QRectF(x, 0, szel, SorMagassag), n, Betu(), igazitas | Qt::AlignTop, std::move(forma)));
    };
    mezo(idMezo, 0, idSzel, Qt::AlignRight);
    Item &nevItem = mezo(nevMezo, nev, nevSzel);
    nevItem.wordWrap = true;
    nevItem.stretch = true;
    if (m_termek) {
        mezo(QStringLiteral("MENNYISEG"), menny, mennySzel, Qt::AlignRight, szam(Futas.MennyisegTizedes));
        mezo(QStringLiteral("MEE"), mee, meeSzel);
        for (const auto &[n, x] : {std::pair{QStringLiteral("TERMEKKOD"), nev}, std::pair{QStringLiteral("CIKKSZAM"), nev + nevSzel / 2}}) {
            Item &item = tetel.add(fieldItem(n + QStringLiteral("2"), QRectF(x, SorMagassag, nevSzel / 2, SorMagassag), n, Betu()));
            item.shiftRelativeTo = nevMezo;
        }
    }
    mezo(QStringLiteral("NETTO"), netto, penzSzel, Qt::AlignRight, szam(v));
    mezo(QStringLiteral("AFA"), afa, penzSzel, Qt::AlignRight, szam(v));
    mezo(QStringLiteral("BRUTTO"), brutto, penzSzel, Qt::AlignRight, szam(v));
    const bool termek = m_termek;
    const bool racsozas = CBRacsozas->isChecked();
    const bool satirozas = CBSatirozas->isChecked();
    tetel.beforePrint = [=](BandInstance &sor) {
        if (termek) {
            bool masodik = false;
            for (const QString &n : {QStringLiteral("TERMEKKOD"), QStringLiteral("CIKKSZAM")}) {
                const bool lathato = ketSoros && !sor.value(n).toString().trimmed().isEmpty();
                sor.band.item(n + QStringLiteral("2"))->visible = lathato;
                masodik = masodik || lathato;
            }
            sor.band.height = masodik ? 2 * SorMagassag : SorMagassag;
        }
        ListaSorStilus(sor, racsozas, satirozas);
    };

    Band &ossz = def.add(Band(BandKind::Summary, QStringLiteral("Osszesito"), 7));
    ossz.add(lineItem(QStringLiteral("OsszesitoVonal"), QRectF(0, 0.5, szelesseg, 0.2), LinePosition::Top));
    const auto szoveg = [&](const QString &n, double x, double szel, const QString &text, Qt::Alignment igazitas = Qt::AlignRight) {
        ossz.add(textItem(n, QRectF(x, 1.5, szel, SorMagassag), text, Betu(true), igazitas | Qt::AlignTop));
    };
    szoveg(QStringLiteral("OsszesenFelirat"), nev, menny - Hezag - nev, QStringLiteral("Összesen:"));
    if (m_termek) {
        const bool kozos = !m_lista->KozosMee.trimmed().isEmpty();
        szoveg(QStringLiteral("OsszMennyiseg"), menny, mennySzel, kozos ? SzamFormat(Futas.MennyisegTizedes, m_lista->OsszMennyiseg) : QString());
        szoveg(QStringLiteral("KozosMee"), mee, meeSzel, kozos ? m_lista->KozosMee : QString(), Qt::AlignLeft);
    }
    szoveg(QStringLiteral("OsszNetto"), netto, penzSzel, SzamFormat(v, m_lista->OsszNetto));
    szoveg(QStringLiteral("OsszAfa"), afa, penzSzel, SzamFormat(v, m_lista->OsszAfa));
    szoveg(QStringLiteral("OsszBrutto"), brutto, penzSzel, SzamFormat(v, m_lista->OsszBrutto));
    ListaLablecSav(def);
}
