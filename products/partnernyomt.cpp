/*
 * Lays out the register's current list as a report, in a simple portrait or a detailed landscape
 * form. RiportKeszites takes its rows from the register's proxy model and its columns from a copy
 * of the register's column table, then adds computed columns for the addresses and the joined
 * phone and fax. The two free functions build those joined texts, and the lambdas in the band
 * settings call them row by row. The register must outlive the form, which reads the list, the
 * filter hint and the filter indicator through m_nyilv.
 */
#include "products/partnernyomt.h"

#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "products/partnernyilv.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

using namespace report;

namespace {

QString Szoveg(const BandInstance &sor, const char *mezo)
{
    return sor.value(QLatin1String(mezo)).toString();
}

// The printout's copy of a register column, to fit it to the page.
ListaOszlopLeiras &Oszlop(QList<ListaOszlopLeiras> &tabla, const QString &mezo)
{
    // Returns a reference so that the caller can change the width in place. The field must be in
    // tabla, because the search result is dereferenced directly.
    return *std::find_if(tabla.begin(), tabla.end(), [&mezo](const ListaOszlopLeiras &o) { return o.mezo == mezo; });
}

} // namespace

QString PartnerCimSor(const QString &irsz, const QString &varos, const QString &cim)
{
    // "1011", "Budapest" and "Fő u. 1" give "1011 Budapest, Fő u. 1". Three empty parts leave " ,
    // ", which trims to a lone comma and is turned into an empty text, so no stray punctuation is
    // printed.
    const QString sor = irsz + QLatin1Char(' ') + varos + QStringLiteral(", ") + cim;
    return sor.trimmed() == QLatin1String(",") ? QString() : sor;
}

QString PartnerTelefonFax(const QString &telefon, const QString &fax)
{
    // The same number in both fields prints once, as "Tel/Fax: 123". Otherwise each filled one
    // gets its own label: "Tel: 123 Fax: 456". The equality test runs on the text as stored, so
    // "123" and "12 3" count as two numbers.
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
    // The order matters: RiportKeszites takes type 1, the second item, as the detailed list.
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
    // Reading through the proxy gives the rows and the order of the grid. The source is kept in a
    // member because the report holds only a plain pointer to it, so it has to live on after this
    // method returns.
    m_sorok = std::make_unique<ModelSource>(m_nyilv->Lista->proxy());
    def.source = m_sorok.get();

    ListaCim cim;
    cim.cim = QStringLiteral("Partnernyilvántartás");
    cim.cimMeret = 16;
    cim.sorSzam = m_sorok->rowCount();
    cim.tetelNev = QStringLiteral("partner");
    cim.datum = CBDatum->isChecked();
    // isHidden asks whether the indicator itself was hidden, whereas isVisible would also be false
    // whenever the register's window is not shown.
    cim.szurt = !m_nyilv->szurtlistajelzo->isHidden();
    cim.szuresLeiras = m_nyilv->SzuresLeiras;
    ListaCimSav(def, cim);

    const QString id = QStringLiteral("ID"), nev = QStringLiteral("SZLANEV"), cimMezo = QStringLiteral("Cim"), telefon = QStringLiteral("TELEFON"),
                  postaCim = QStringLiteral("PostaCim"), kapcsolat = QStringLiteral("KAPCSOLATTARTO"), telefonFax = QStringLiteral("TelefonFax"),
                  adoszam = QStringLiteral("ADOSZAM"), euAdoszam = QStringLiteral("EUADOSZAM"), email = QStringLiteral("EMAIL");
    ListaSavok savok;
    // A copy, so the widths set below leave the register's grid alone. The three appended columns
    // are not fields of the list; their values come from the computed entries.
    savok.tabla = m_nyilv->Lista->oszlopok();
    savok.tabla.append({.mezo = cimMezo, .felirat = QStringLiteral("Cím"), .szelesseg = 42});
    savok.tabla.append({.mezo = postaCim, .felirat = QStringLiteral("Levelezési (szállítási) cím"), .szelesseg = 42});
    savok.tabla.append({.mezo = telefonFax, .felirat = QStringLiteral("Telefon / Fax"), .szelesseg = 41});
    Oszlop(savok.tabla, id).szelesseg = 5;
    Oszlop(savok.tabla, id).jobbraNyomtatva = true;
    // Named because it is used twice: as the content of the address column and as the text the
    // mailing address is compared with.
    const auto cimSor = [](const BandInstance &sor) { return PartnerCimSor(Szoveg(sor, "SZLAIRSZ"), Szoveg(sor, "SZLAVAROS"), Szoveg(sor, "SZLACIM")); };
    savok.szamitottak = {{cimMezo, cimSor}};
    if (!reszletes) {
        Oszlop(savok.tabla, telefon).szelesseg = 17;
        savok.mezok = {id, nev, cimMezo, telefon};
        savok.tarsKitoltok = {cimMezo};
    } else {
        Oszlop(savok.tabla, kapcsolat).szelesseg = 41;   // the phone and fax line under it needs the room
        savok.mezok = {id, nev, cimMezo, kapcsolat, adoszam, euAdoszam};
        const bool azonosRejt = CBAzonosCimRejt->isChecked();
        // Captured by value, so the lambda needs none of this method's locals later. With the
        // option on, a mailing address whose joined line equals the billing one prints as blank;
        // the country and the addressee's name take no part in the comparison.
        savok.szamitottak.append({postaCim, [=](const BandInstance &sor) {
                                      const QString posta = PartnerCimSor(Szoveg(sor, "POSIRSZ"), Szoveg(sor, "POSVAROS"), Szoveg(sor, "POSCIM"));
                                      return azonosRejt && posta == cimSor(sor) ? QString() : posta;
                                  }});
        savok.szamitottak.append({telefonFax, [](const BandInstance &sor) { return PartnerTelefonFax(Szoveg(sor, "TELEFON"), Szoveg(sor, "FAX")); }});
        savok.masodikSor = {{postaCim, true}, {telefonFax, true}, {email, true}};
        // Each entry places a second-line field under a range of first-line columns: the mailing
        // address under the address, the phone and fax under the contact, and the e-mail from the
        // tax number across to the EU tax number.
        savok.masodikSorHelyek = {{postaCim, cimMezo, cimMezo}, {telefonFax, kapcsolat, kapcsolat}, {email, adoszam, euAdoszam}};
        savok.masodikCimSor = true;
        savok.masodikSorMezoNevvel = true;
        savok.masodikSorMindig = true;
        savok.sorMagassag = 5;
    }
    savok.kitolto = nev;
    savok.uresRejtve = true;
    savok.betuMeret = 9;
    savok.zaroVonal = true;
    OszlopSavok(def, savok);
}
