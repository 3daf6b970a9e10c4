#include "reports/raktarankentilistanyomt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "reports/raktarankentilista.h"
#include "reports/raktarankentilistasql.h"

#include <QCheckBox>
#include <QLabel>

using namespace report;

namespace {

const double SorMagassag = 4.5;   // one line of 8-point text
const double Hezag = 1;
const double SorszSzel = 12, KodSzel = 28, CikkSzel = 28, OsszSzel = 22, MeeSzel = 10, SlotSzel = 24;

FontSpec Betu(bool vastag = false)
{
    return FontSpec(QString(), 8, vastag);
}

QString Szam(const QVariant &v)
{
    return SzamFormat(Futas.MennyisegTizedes, v.toDouble());
}

// Moves an item so that its right edge stands at jobb.
void JobbSzelre(Item *item, double jobb)
{
    item->box.moveLeft(jobb - item->box.width());
}

} // namespace

TRaktarankentilistanyomtForm::TRaktarankentilistanyomtForm(TRaktarankentilistaForm *lista)
    : ListaNyomtatasAblak(QStringLiteral("Raktárankénti készlet nyomtatása"), QStringLiteral("kimutatas_raktarankentikeszlet_nyomtatas.htm"), lista)
    , m_lista(lista)
{
    setObjectName(QStringLiteral("RaktarankentilistanyomtForm"));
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
    m_sorok = std::make_unique<ModelSource>(m_lista->Lista->proxy());
    def.source = m_sorok.get();
    const double w = ListaSzelesseg(def);

    ListaCim cim;
    cim.cim = cimSzoveg;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = QStringLiteral("termék");
    cim.datum = CBDatum->isChecked();
    cim.szurt = !m_lista->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_lista->SzuresLeiras;
    ListaCimSav(def, cim);

    // The design: the five slots at the right edge, the fixed columns left of them.
    const auto slotX = [w](int k) { return w - (6 - k) * SlotSzel - (5 - k) * Hezag; };
    const double mee = slotX(1) - Hezag - MeeSzel;
    Band &fej = def.add(Band(BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), 7));
    Band &tetel = def.add(Band(BandKind::Detail, QStringLiteral("Tetel"), SorMagassag));
    Band &ossz = def.add(Band(BandKind::Summary, QStringLiteral("Osszesito"), 7));
    ListaSorStilusElemek(tetel, w);
    const auto cimElem = [&](const QString &nev, double x, double szel, const QString &szoveg, Qt::Alignment igazitas = Qt::AlignLeft) {
        fej.add(textItem(nev, QRectF(x, 1, szel, SorMagassag), szoveg, Betu(true), igazitas | Qt::AlignTop));
    };
    const auto mezo = [&](const QString &nev, double x, double szel, Qt::Alignment igazitas = Qt::AlignLeft,
                          std::function<QString(const QVariant &)> forma = {}) -> Item & {
        return tetel.add(fieldItem(nev, QRectF(x, 0, szel, SorMagassag), nev, Betu(), igazitas | Qt::AlignTop, std::move(forma)));
    };
    const auto osszElem = [&](const QString &nev, double x, double szel, const QString &szoveg, Qt::Alignment igazitas = Qt::AlignRight) {
        ossz.add(textItem(nev, QRectF(x, 1.5, szel, SorMagassag), szoveg, Betu(true), igazitas | Qt::AlignTop));
    };
    const double osszX = mee - Hezag - OsszSzel;
    const double cikkX = osszX - Hezag - CikkSzel;
    const double kodX = cikkX - Hezag - KodSzel;
    cimElem(QStringLiteral("SorszCim"), 0, SorszSzel, QStringLiteral("Sorsz."));
    cimElem(QStringLiteral("NevCim"), SorszSzel + Hezag, kodX - Hezag - SorszSzel - Hezag, QStringLiteral("Termék neve"));
    cimElem(QStringLiteral("KodCim"), kodX, KodSzel, QStringLiteral("Termékkód"));
    cimElem(QStringLiteral("CikkCim"), cikkX, CikkSzel, QStringLiteral("Cikkszám"));
    cimElem(QStringLiteral("OsszCim"), osszX, OsszSzel, QStringLiteral("Összesen"), Qt::AlignRight);
    cimElem(QStringLiteral("MeeCim"), mee, MeeSzel, QStringLiteral("Mee."), Qt::AlignHCenter);
    fej.add(lineItem(QStringLiteral("OszlopfejVonal"), QRectF(0, 6, w, 0.2), LinePosition::Bottom));
    mezo(QStringLiteral("ID"), 0, SorszSzel);
    Item &nev = mezo(QStringLiteral("TERMEKNEV"), SorszSzel + Hezag, kodX - Hezag - SorszSzel - Hezag);
    nev.wordWrap = true;
    nev.stretch = true;
    mezo(QStringLiteral("TERMEKKOD"), kodX, KodSzel);
    mezo(QStringLiteral("CIKKSZAM"), cikkX, CikkSzel);
    mezo(QStringLiteral("OSSZKESZLET"), osszX, OsszSzel, Qt::AlignRight, Szam);
    mezo(QStringLiteral("MEE"), mee, MeeSzel, Qt::AlignHCenter);
    ossz.add(lineItem(QStringLiteral("OsszesitoVonal"), QRectF(0, 0.5, w, 0.2), LinePosition::Top));
    // The totals only with one unit shared by every row, as the list's footer shows them.
    const bool kozos = !m_lista->KozosMee.trimmed().isEmpty();
    osszElem(QStringLiteral("OsszesenFelirat"), osszX - Hezag - 20, 20, QStringLiteral("Összesen:"));
    osszElem(QStringLiteral("OsszKeszlet"), osszX, OsszSzel, kozos ? SzamFormat(Futas.MennyisegTizedes, m_lista->OsszKeszlet) : QString());
    osszElem(QStringLiteral("KozosMee"), mee, MeeSzel, kozos ? m_lista->KozosMee : QString(), Qt::AlignHCenter);
    for (const QString &n : {QStringLiteral("OsszesenFelirat"), QStringLiteral("OsszKeszlet"), QStringLiteral("KozosMee")})
        def.item(n)->visible = kozos;
    for (int k = 1; k <= 5; ++k) {
        cimElem(QStringLiteral("RaktarCim%1").arg(k), slotX(k), SlotSzel, QStringLiteral("Raktár"), Qt::AlignRight);
        mezo(QStringLiteral("Raktar%1").arg(k), slotX(k), SlotSzel, Qt::AlignRight, Szam);
        osszElem(QStringLiteral("RaktarOssz%1").arg(k), slotX(k), SlotSzel, QString());
    }
    for (int k = 5; k >= 1; --k)
        RaktarOszlopBeallitas(k);
    OszlopokTomoritese();

    const bool racsozas = CBRacsozas->isChecked();
    const bool satirozas = CBSatirozas->isChecked();
    tetel.beforePrint = [=](BandInstance &sor) { ListaSorStilus(sor, racsozas, satirozas); };
    ListaLablecSav(def);
}

void TRaktarankentilistanyomtForm::RaktarOszlopBeallitas(int k)
{
    ReportDef &def = ppReport1.editDef();
    Item *cim = def.item(QStringLiteral("RaktarCim%1").arg(k));
    Item *adat = def.item(QStringLiteral("Raktar%1").arg(k));
    Item *ossz = def.item(QStringLiteral("RaktarOssz%1").arg(k));
    ossz->visible = false;
    const qsizetype n = m_lista->RaktarMezoNevek.size();
    if (n < 6 - k) {
        cim->visible = false;
        adat->visible = false;
        return;
    }
    const qsizetype i = n + k - 6;
    const QString mezo = m_lista->RaktarMezoNevek.at(i);
    adat->field = mezo;
    QString felirat = m_lista->Lista->oszlopFelirat(mezo);
    if (felirat.trimmed().size() > 12)
        felirat = felirat.left(12) + QLatin1Char('.');
    cim->text = felirat;
    cim->visible = true;
    adat->visible = true;
    JobbSzelre(def.item(QStringLiteral("MeeCim")), cim->box.left() - Hezag);
    if (!m_lista->KozosMee.trimmed().isEmpty() && i < m_lista->RaktarOsszKeszletek.size()) {
        ossz->text = SzamFormat(Futas.MennyisegTizedes, m_lista->RaktarOsszKeszletek.at(i));
        ossz->visible = true;
    }
}

void TRaktarankentilistanyomtForm::OszlopokTomoritese()
{
    ReportDef &def = ppReport1.editDef();
    const auto elem = [&def](const char *nev) { return def.item(QString::fromLatin1(nev)); };
    // Each title ends 1 mm left of the next; the data and totals take their titles' left edges.
    JobbSzelre(elem("OsszCim"), elem("MeeCim")->box.left() - Hezag);
    JobbSzelre(elem("CikkCim"), elem("OsszCim")->box.left() - Hezag);
    JobbSzelre(elem("KodCim"), elem("CikkCim")->box.left() - Hezag);
    const std::pair<const char *, const char *> parok[] = {{"MEE", "MeeCim"},         {"KozosMee", "MeeCim"},   {"OSSZKESZLET", "OsszCim"},
                                                           {"OsszKeszlet", "OsszCim"}, {"CIKKSZAM", "CikkCim"}, {"TERMEKKOD", "KodCim"}};
    for (const auto &[adat, cim] : parok)
        elem(adat)->box.moveLeft(elem(cim)->box.left());
    JobbSzelre(elem("OsszesenFelirat"), elem("OsszKeszlet")->box.left() - Hezag);
    for (const char *nev : {"TERMEKNEV", "NevCim"}) {
        Item *item = elem(nev);
        item->box.setRight(elem("KodCim")->box.left() - Hezag);
    }
}
