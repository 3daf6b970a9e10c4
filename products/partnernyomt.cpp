#include "products/partnernyomt.h"

#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "products/partnernyilv.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace report;

namespace {

const double SorMagassag = 4.5;

FontSpec Betu(bool vastag = false)
{
    return FontSpec(QString(), 9, vastag);
}

QString Szoveg(const BandInstance &sor, const char *mezo)
{
    return sor.value(QLatin1String(mezo)).toString();
}

} // namespace

QString PartnerCimSor(const QString &irsz, const QString &varos, const QString &cim)
{
    const QString sor = irsz + QLatin1Char(' ') + varos + QStringLiteral(", ") + cim;
    return sor.trimmed() == QLatin1String(",") ? QString() : sor;
}

QString PartnerTelefonFax(const QString &telefon, const QString &fax)
{
    const bool vanTelefon = !telefon.trimmed().isEmpty();
    if (vanTelefon && telefon == fax)
        return QStringLiteral("Tel/Fax: ") + telefon;
    QString szoveg;
    if (vanTelefon)
        szoveg = QStringLiteral("Tel: ") + telefon + QLatin1Char(' ');
    if (!fax.trimmed().isEmpty())
        szoveg += QStringLiteral("Fax: ") + fax;
    return szoveg;
}

TPartnernyomtForm::TPartnernyomtForm(TPartnernyilvForm *nyilv)
    : ListaNyomtatasAblak(QStringLiteral("Partnernyilvántartás nyomtatása"), QStringLiteral("partner_nyomtatas.htm"), nyilv)
    , m_nyilv(nyilv)
{
    setObjectName(QStringLiteral("PartnernyomtForm"));
    const QList<QRadioButton *> tipusok = ListaTipusok(
        QStringLiteral("Partnernyilvántartás_lista"), {QStringLiteral("Egyszerű partner lista (álló)"), QStringLiteral("Részletes partner lista (fekvő)")});
    RB1 = tipusok.at(0);
    RB2 = tipusok.at(1);
    CBDatum = Opcio(QStringLiteral("Lista dátumának megjelenítése"), QString(), QStringLiteral("Partnernyilvántartás_dátum"), true, false);
    CBAzonosCimRejt = Opcio(QStringLiteral("Levelezési (szállítási) cím elrejtése, ha az elsődleges címmel azonos"),
                            QStringLiteral("Csak a részletes partner listára van hatással!"),
                            QStringLiteral("Partnernyilvántartás azonos cím rejtése"), true, false);
    SorSegedOpciok(QStringLiteral("Partnernyilvántartás"));
    OpciokElrendezese();
}

TPartnernyomtForm::~TPartnernyomtForm() = default;

void TPartnernyomtForm::RiportKeszites()
{
    const bool reszletes = ListaTipus() == 1;
    ListaRiportAlap(ppReport1, QStringLiteral("Partnernyilvántartás"), reszletes ? QPageLayout::Landscape : QPageLayout::Portrait);
    ReportDef &def = ppReport1.editDef();
    m_sorok = std::make_unique<ModelSource>(m_nyilv->Lista->proxy());
    def.source = m_sorok.get();
    const double szelesseg = ListaSzelesseg(def);

    ListaCim cim;
    cim.cim = QStringLiteral("Partnernyilvántartás");
    cim.cimMeret = 16;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = QStringLiteral("partner");
    cim.datum = CBDatum->isChecked();
    cim.szurt = !m_nyilv->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_nyilv->SzuresLeiras;
    ListaCimSav(def, cim);

    Band &fej = def.add(Band(BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), reszletes ? 6 + SorMagassag + 0.5 : 6));
    Band &tetel = def.add(Band(BandKind::Detail, QStringLiteral("Tetel"), reszletes ? 10 : SorMagassag));
    ListaSorStilusElemek(tetel, szelesseg);
    const auto oszlop = [&](const QString &cimSzoveg, const QString &nev, double bal, double szel, double felso = 0,
                            Qt::Alignment igazitas = Qt::AlignLeft) -> Item & {
        if (!cimSzoveg.isEmpty())
            fej.add(textItem(nev + QStringLiteral("Cim"), QRectF(bal, 1 + felso, szel, SorMagassag), cimSzoveg, Betu(true), igazitas | Qt::AlignTop));
        Item &item = tetel.add(textItem(nev, QRectF(bal, felso == 0 ? 0 : 5, szel, SorMagassag), QString(), Betu(), igazitas | Qt::AlignTop));
        item.wordWrap = true;
        if (felso != 0)
            item.shiftRelativeTo = QStringLiteral("SZLANEV");   // under a name that took more lines
        return item;
    };
    if (!reszletes) {
        oszlop(QStringLiteral("Kód"), QStringLiteral("ID"), 0, 9.0, 0, Qt::AlignRight);
        oszlop(QStringLiteral("Név"), QStringLiteral("SZLANEV"), 10.6, 73.3).stretch = true;
        oszlop(QStringLiteral("Cím"), QStringLiteral("Cim"), 84.4, 78.3).stretch = true;
        oszlop(QStringLiteral("Telefon"), QStringLiteral("TELEFON"), 163.2, 31.0);
    } else {
        oszlop(QStringLiteral("Kód"), QStringLiteral("ID"), 0, 9.0, 0, Qt::AlignRight);
        oszlop(QStringLiteral("Név"), QStringLiteral("SZLANEV"), 10.6, 73.0).stretch = true;
        oszlop(QStringLiteral("Cím"), QStringLiteral("Cim"), 84.4, 74.9);
        oszlop(QStringLiteral("Levelezési (szállítási) cím"), QStringLiteral("PostaCim"), 84.4, 74.9, SorMagassag);
        oszlop(QStringLiteral("Kapcsolattartó"), QStringLiteral("KAPCSOLATTARTO"), 159.8, 73.3);
        oszlop(QStringLiteral("Telefon / Fax"), QStringLiteral("TelefonFax"), 159.8, 73.3, SorMagassag);
        oszlop(QStringLiteral("Adószám"), QStringLiteral("ADOSZAM"), 233.9, 24.9);
        oszlop(QStringLiteral("E-mail cím"), QStringLiteral("EMAIL"), 233.9, 47.4, SorMagassag);
        oszlop(QStringLiteral("EU adószám"), QStringLiteral("EUADOSZAM"), 259.3, 22.0);
    }
    fej.add(lineItem(QStringLiteral("OszlopfejVonal"), QRectF(0, fej.height - 0.5, szelesseg, 0.2), LinePosition::Bottom));

    const bool racsozas = CBRacsozas->isChecked();
    const bool satirozas = CBSatirozas->isChecked();
    const bool azonosRejt = CBAzonosCimRejt->isChecked();
    tetel.beforePrint = [=](BandInstance &sor) {
        const auto tolt = [&](const QString &nev, const QString &szoveg) {
            Item *item = sor.band.item(nev);
            item->text = szoveg;
            item->visible = !szoveg.trimmed().isEmpty();
        };
        for (const char *mezo : {"ID", "SZLANEV", "TELEFON", "KAPCSOLATTARTO", "ADOSZAM", "EMAIL", "EUADOSZAM"})
            if (sor.band.item(QLatin1String(mezo)))
                tolt(QLatin1String(mezo), Szoveg(sor, mezo));
        const QString cimSor = PartnerCimSor(Szoveg(sor, "SZLAIRSZ"), Szoveg(sor, "SZLAVAROS"), Szoveg(sor, "SZLACIM"));
        tolt(QStringLiteral("Cim"), cimSor);
        if (reszletes) {
            const QString postaCim = PartnerCimSor(Szoveg(sor, "POSIRSZ"), Szoveg(sor, "POSVAROS"), Szoveg(sor, "POSCIM"));
            tolt(QStringLiteral("PostaCim"), azonosRejt && postaCim == cimSor ? QString() : postaCim);
            tolt(QStringLiteral("TelefonFax"), PartnerTelefonFax(Szoveg(sor, "TELEFON"), Szoveg(sor, "FAX")));
        }
        ListaSorStilus(sor, racsozas, satirozas);
    };
    Band &zaro = def.add(Band(BandKind::Summary, QStringLiteral("Zaro"), 2));
    zaro.add(lineItem(QStringLiteral("ZaroVonal"), QRectF(0, 0.5, szelesseg, 0.2), LinePosition::Top));
    ListaLablecSav(def);
}
