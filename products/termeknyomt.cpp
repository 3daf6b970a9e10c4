#include "products/termeknyomt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "products/termeknyilv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

using namespace report;

namespace {

const double SorMagassag = 4.5;

struct Oszlop {
    QString cim;
    QString mezo;   // empty: the counted quantity's writing line
    double szelesseg;
    Qt::Alignment igazitas = Qt::AlignLeft;
    std::function<QString(const QVariant &)> forma = {};
};

} // namespace

TTermeknyomtForm::TTermeknyomtForm(TTermeknyilvForm *nyilv)
    : ListaNyomtatasAblak(QStringLiteral("Terméknyilvántartás nyomtatása"), QStringLiteral("termek_nyomtatas.htm"), nyilv)
    , m_nyilv(nyilv)
{
    setObjectName(QStringLiteral("TermeknyomtForm"));
    const QList<QRadioButton *> tipusok = ListaTipusok(QStringLiteral("Terméknyilvántartás_lista"),
                                                       {QStringLiteral("Egyszerű lista (álló)"), QStringLiteral("Részletes lista (fekvő) "),
                                                        QStringLiteral("Leltárív (álló)")});
    RB1 = tipusok.at(0);
    RB2 = tipusok.at(1);
    RB3 = tipusok.at(2);
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), QStringLiteral("Terméknyilvántartás_dátum"), true, false);
    CBPolchely = Opcio(QStringLiteral("Polchely megjelenítése a cikkszám helyett"), QString(), QStringLiteral("Terméknyilvántartás_polchely"),
                       false, false);
    SorSegedOpciok(QStringLiteral("Terméknyilvántartás"));
    OpciokElrendezese();
}

TTermeknyomtForm::~TTermeknyomtForm() = default;

bool TTermeknyomtForm::PolchelyLathato() const
{
    const int oszlop = m_nyilv->Lista->mezoOszlop(QStringLiteral("POLCHELYAZONOSITO"));
    return oszlop >= 0 && !m_nyilv->wwDBGrid1->isColumnHidden(oszlop);
}

void TTermeknyomtForm::FormShow()
{
    // The shelf option only while the register lists its shelf column.
    CBPolchely->setHidden(!PolchelyLathato());
    ListaNyomtatasAblak::FormShow();
}

void TTermeknyomtForm::RiportKeszites()
{
    const int tipus = ListaTipus();
    const bool leltariv = tipus == 2;
    ListaRiportAlap(ppReport1, leltariv ? QStringLiteral("Leltárív") : QStringLiteral("Terméknyilvántartás"),
                    tipus == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    ReportDef &def = ppReport1.editDef();
    m_sorok = std::make_unique<ModelSource>(m_nyilv->Lista->proxy());
    def.source = m_sorok.get();
    const double szelesseg = ListaSzelesseg(def);

    ListaCim cim;
    cim.cim = leltariv ? QStringLiteral("Leltárív") : QStringLiteral("Terméknyilvántartás");
    cim.cimMeret = 16;
    cim.sorSzam = m_sorok->rowCount();
    cim.datum = CBDatum->isChecked();
    cim.szurt = !m_nyilv->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_nyilv->SzuresLeiras;
    if (!m_nyilv->DBComboRaktar->isHidden())
        cim.raktarSor = (m_nyilv->DBComboRaktarErtek() > 0 ? m_nyilv->DBComboRaktar->currentText() : QStringLiteral("Összes raktár"))
                      + QStringLiteral(" szerinti készlet");
    ListaCimSav(def, cim);

    const auto ar = ListaSzam(Futas.EgysegarTizedes);
    const auto keszlet = ListaSzam(Futas.MennyisegTizedes);
    const bool polchely = !CBPolchely->isHidden() && CBPolchely->isChecked();
    const Oszlop cikkszam = polchely ? Oszlop{QStringLiteral("Polchely"), QStringLiteral("POLCHELYAZONOSITO"), 0}
                                     : Oszlop{QStringLiteral("Cikkszám"), QStringLiteral("CIKKSZAM"), 0};
    const auto cikk = [&](double sz) {
        Oszlop o = cikkszam;
        o.szelesseg = sz;
        return o;
    };
    const Oszlop sorszam{QStringLiteral("Sorsz."), QStringLiteral("ID"), 10.6, Qt::AlignRight};
    const Oszlop mee{QStringLiteral("Mee."), QStringLiteral("MEE"), 10.1};
    const Oszlop netto{QStringLiteral("Nettó ár (Ft)"), QStringLiteral("NETTOAR"), 24.0, Qt::AlignRight, ar};
    const Oszlop brutto{QStringLiteral("Bruttó ár (Ft)"), QStringLiteral("BRUTTOAR"), 24.0, Qt::AlignRight, ar};
    const Oszlop afa{QStringLiteral("ÁFA"), QStringLiteral("AFAKULCS"), 10.1, Qt::AlignHCenter};
    QList<Oszlop> oszlopok;
    if (tipus == 0)
        oszlopok = {sorszam,
                    {QStringLiteral("Megnevezés"), QStringLiteral("MEGNEVEZES"), 60.1},
                    cikk(33.3),
                    {QStringLiteral("Készlet"), QStringLiteral("MENNYISEG"), 18.5, Qt::AlignRight, keszlet},
                    mee, netto, brutto, afa};
    else if (tipus == 1)
        oszlopok = {sorszam,
                    {QStringLiteral("Megnevezés"), QStringLiteral("MEGNEVEZES"), 79.4},
                    {QStringLiteral("Termékkód"), QStringLiteral("TERMEKKOD"), 32.3},
                    cikk(32.3),
                    {QStringLiteral("Készlet"), QStringLiteral("MENNYISEG"), 19.6, Qt::AlignRight, keszlet},
                    mee, netto, brutto, afa,
                    {QStringLiteral("Csoport besorolás"), QStringLiteral("TCSOP1"), 35.0}};
    else
        oszlopok = {sorszam,
                    {QStringLiteral("Megnevezés"), QStringLiteral("MEGNEVEZES"), 58.2},
                    {QStringLiteral("Termékkód"), QStringLiteral("TERMEKKOD"), 29.9},
                    cikk(30.0),
                    {QStringLiteral("Gépi készlet"), QStringLiteral("MENNYISEG"), 20.1, Qt::AlignRight, keszlet},
                    mee,
                    {QStringLiteral("Valós készlet"), QString(), 20.1, Qt::AlignRight},
                    mee};
    QList<double> szelessegek;
    for (const Oszlop &o : oszlopok)
        szelessegek.append(o.szelesseg);
    const QList<double> balok = ListaOszlopok(szelessegek, szelesseg);

    Band &fej = def.add(Band(BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), 6));
    Band &tetel = def.add(Band(BandKind::Detail, QStringLiteral("Tetel"), SorMagassag));
    ListaSorStilusElemek(tetel, szelesseg);
    for (int i = 0; i < oszlopok.size(); ++i) {
        const Oszlop &o = oszlopok.at(i);
        const QRectF hely(balok.at(i), 0, o.szelesseg, SorMagassag);
        fej.add(textItem(o.cim + QStringLiteral("Cim"), hely.translated(0, 1), o.cim, FontSpec(QString(), 9, true), o.igazitas | Qt::AlignTop));
        if (o.mezo.isEmpty()) {
            // The counted quantity is written by hand on the dotted line in the row's lower half.
            Item &vonal = tetel.add(lineItem(QStringLiteral("ValosKeszlet"), QRectF(hely.left(), SorMagassag - 0.3, hely.width(), 0.1),
                                             LinePosition::Bottom, 0.2, Qt::DotLine));
            vonal.growWithBand = false;
            continue;
        }
        // Each column of the same field prints under its own name ("MEE" twice on the sheet).
        Item &mezo = tetel.add(fieldItem(i == oszlopok.size() - 1 && leltariv ? QStringLiteral("MEE2") : o.mezo, hely, o.mezo,
                                         FontSpec(QString(), 9), o.igazitas | Qt::AlignTop, o.forma));
        if (o.mezo == QLatin1String("MEGNEVEZES")) {
            mezo.wordWrap = true;
            mezo.stretch = true;
        }
    }
    fej.add(lineItem(QStringLiteral("OszlopfejVonal"), QRectF(0, 5.5, szelesseg, 0.2), LinePosition::Bottom));
    const bool racsozas = CBRacsozas->isChecked();
    const bool satirozas = CBSatirozas->isChecked();
    tetel.beforePrint = [=](BandInstance &sor) { ListaSorStilus(sor, racsozas, satirozas); };
    Band &zaro = def.add(Band(BandKind::Summary, QStringLiteral("Zaro"), 2));
    zaro.add(lineItem(QStringLiteral("ZaroVonal"), QRectF(0, 0.5, szelesseg, 0.2), LinePosition::Top));
    ListaLablecSav(def);
}
