/*
 * Prints or previews one stock document, read either from the saved tables or from the editor's
 * temporary ones. Nyomtatas runs the whole job: it checks the table pair and the printer, resets
 * the report, reads the options, loads the data, lays out the page and then previews or prints.
 * The steps share the header record, the lines, the decimals and the options through members, so
 * their order matters: the loaders test the options and may overwrite some of them.
 */
#include "documents/bizonylatnyomtatas.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/print/preview.h"
#include "platform/db/query.h"
#include "platform/report/reportviewer.h"

#include <stdexcept>

namespace {

// Only the exact text "1" counts as on; an empty or any other value is off.
bool Kapcsolo(const BeallitasTetel &beallitas)
{
    return BeallitasOlvas(beallitas) == QLatin1String("1");
}

// The editor's temporary tables are named "#temp...": they live on the company connection.
QString TablaNev(const QString &tabla)
{
    // Saved tables pass through unchanged, so the same loading code serves both sources.
    return tabla.startsWith(QLatin1Char('#')) ? TempTablaNev(tabla) : tabla;
}

} // namespace

BizonylatNyomtatas::BizonylatNyomtatas(const BizonylatNyomtatasLeiras &leiras, QWidget *parent)
    : QDialog(parent)
    , m_leiras(leiras)
{
}

// False means that the printer check failed, the header row was not found, or the preview or
// printing itself returned false. A wrong table pair throws instead.
bool BizonylatNyomtatas::Nyomtatas(int id, bool preview, int previewMode, const QString &headerTable, const QString &lineTable)
{
    TablakEllenorzese(headerTable, lineTable);
    if (!NyomtatoEllenorzes())
        return false;
    {
        // The block ends this object's life before the preview or the printing starts.
        HomokoraKurzor homokora;
        // Each run starts from an empty definition, so a second call on the same object does not
        // build on the layout of the first.
        ppReport1.editDef() = report::ReportDef();
        NyomtatoBeallitas(ppReport1, true);
        RiportBetutipusBeallitas({&ppReport1}, true);
        // Must precede the loading, which chooses its shelf columns and quantity total by these
        // options.
        OpciokOlvasasa();
        if (!AdatokBetoltese(id, headerTable, lineTable)) {
            Figyelmeztetes(m_leiras.toroltUzenet, QStringLiteral("Figyelmeztetés"));
            return false;
        }
        Elrendezes();
        BizonylatKeretBeallitas(ppReport1, m_opciok.keret);
    }
    if (preview) {
        // A preview starts with one copy whatever the kind's copy setting says; that setting is
        // read for direct printing only.
        ppReport1.printerSetup().copies = 1;
        return RiportElonezet(ppReport1, previewMode);
    }
    ppReport1.printerSetup().copies = BeallitasOlvasEgesz(m_leiras.peldanyszam, 1, std::numeric_limits<int>::max());
    return DuplexNyomtatas(ppReport1);
}

// The table names are written into the statements: only the kind's own pairs may stand there.
void BizonylatNyomtatas::TablakEllenorzese(const QString &fejTabla, const QString &tetelTabla) const
{
    // The two names are tested as a pair: a saved header with the editor's temporary lines matches
    // neither case and is refused.
    const bool mentett = fejTabla == m_leiras.fajta.fejTabla && tetelTabla == QLatin1String("biztetel");
    const bool szerkesztett = fejTabla == m_leiras.fajta.tempFej && tetelTabla == m_leiras.fajta.tempTetel;
    if (!mentett && !szerkesztett)
        throw std::invalid_argument(QStringLiteral("Érvénytelen bizonylattáblák: %1, %2").arg(fejTabla, tetelTabla).toStdString());
}

void BizonylatNyomtatas::OpciokOlvasasa()
{
    BizonylatNyomtatasOpciok &o = m_opciok;
    o.fejlecMindenOldalon = Kapcsolo(Beall::FejlecMindenOldalon);
    o.tetelnevVastag = Kapcsolo(Beall::TetelnevVastag);
    o.megjegyzesItalic = Kapcsolo(Beall::TetelMegjegyzesItalic);
    o.racsozas = Kapcsolo(Beall::BizonylatRacsozas);
    o.keret = BeallitasOlvasEgesz(Beall::KeretMegjelenitese.Kulcs(), 0);
    // Shelves need both the general switch and the kind's own one.
    o.polchely = Kapcsolo(Beall::PolchelyKezelese) && Kapcsolo(m_leiras.polchelyNyomtatas);
    o.keszito = Kapcsolo(Beall::KeszitoNyomtatasa);
    o.brush = WindowsSzin(BeallitasOlvasEgesz(Beall::BizonylatBrush.Kulcs(), Beall::BizonylatBrush.Alap().toInt()));
    // A move between warehouses never sets this; its two warehouse names are loaded with the
    // header instead.
    o.raktar = !m_leiras.raktarakKozott && Kapcsolo(m_leiras.raktarNyomtatas);
    // Unlike the switches above, prices are on unless the setting is exactly "0", so an empty
    // value prints them.
    o.arak = BeallitasOlvas(m_leiras.arNyomtatas) != QLatin1String("0");
    const QString egysegar = BeallitasOlvas(m_leiras.egysegar);
    // For this sort of kind the setting is a plain gross switch without discounts; for the others
    // it holds one of several modes.
    if (m_leiras.egysegarBeallitas == EgysegarBeallitas::BruttoKapcsolo) {
        o.bruttoEgysegar = o.arak && egysegar == QLatin1String("1");
        o.kedvezmenyOszlop = o.kedvezmenySzoveg = false;
    } else {
        // Without prices the mode of the net and gross unit prices is the mode of the discount text.
        const QString mod = egysegar == QLatin1String("2") && !o.arak ? QStringLiteral("1") : egysegar;
        // With prices, mode "2" gives gross unit prices and the discount column, "1" gives net
        // prices and the discount text, and another value gives net prices and the column. With
        // prices off, "2" is turned into "1" and all three flags end up false.
        o.bruttoEgysegar = mod == QLatin1String("2");
        o.kedvezmenyOszlop = o.arak && mod != QLatin1String("1");
        o.kedvezmenySzoveg = o.arak && mod == QLatin1String("1");
    }
    o.sorszamozas = Kapcsolo(Beall::BizonylatSorszamozas);
    o.termekkod = Kapcsolo(m_leiras.termekkod);
    o.cikkszam = Kapcsolo(m_leiras.cikkszam);
    o.vtsz = Kapcsolo(m_leiras.vtsz);
    o.alairas1 = BeallitasOlvas(m_leiras.alairas1);
    o.alairas2 = BeallitasOlvas(m_leiras.alairas2);
    o.mennyisegOsszeg = Kapcsolo(Beall::MennyisegekOsszegzese);
}

// The header, its lines, the VAT breakdown, the logo and the preparer; false when the header is gone.
bool BizonylatNyomtatas::AdatokBetoltese(int id, const QString &fejTabla, const QString &tetelTabla)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    const QString raktarNevek = m_leiras.raktarakKozott ? QStringLiteral(", (select r1.megnevezes from raktar r1 where r1.id=b.forrasraktar) forrasraktarneve, "
                                                                         "(select r2.megnevezes from raktar r2 where r2.id=b.celraktar) celraktarneve")
                                                        : QString();
    // A record takes the name of its single warehouse, a move those of its source and target, and
    // other kinds add nothing to the header statement.
    const QString raktarNev = m_leiras.jegyzokonyv ? QStringLiteral(", (select r.megnevezes from raktar r where r.id=b.raktarid) raktarneve") : raktarNevek;
    QSqlQuery fej = db::exec(conn, QStringLiteral("select b.*%1 from %2 b where b.id=?").arg(raktarNev, TablaNev(fejTabla)), {id});
    if (!fej.next())
        return false;
    // The record is kept, so FejSzoveg and FejSzam can read header fields later without another
    // query.
    m_fej = fej.record();
    if (m_leiras.jegyzokonyv)
        return JegyzokonyvBetoltese(id, tetelTabla);
    // A null partner id reads as 0. A kind with no separate title for that case always uses its
    // normal title.
    const bool partnerrel = m_fej.value(QStringLiteral("ugyfelid")).toInt() != 0 || m_leiras.cimPartnerNelkul.isEmpty();
    m_cim = partnerrel ? m_leiras.cim : m_leiras.cimPartnerNelkul;
    QString munkaNev = QStringLiteral("%1 (%2)").arg(partnerrel ? m_leiras.munkaNev : m_leiras.munkaNevPartnerNelkul,
                                                     FejSzoveg(QStringLiteral("bizonylatszam")));
    if (!m_leiras.raktarakKozott)
        munkaNev += QStringLiteral(" - ") + FejSzoveg(QStringLiteral("ugyfelnev")).trimmed();
    ppReport1.editDef().documentName = munkaNev;

    const QString tetelek = TablaNev(tetelTabla);
    // A move's line prints once, from its source row.
    const QString sorFeltetel = m_leiras.raktarakKozott ? QStringLiteral(" and bt.keszletvaltozas<0") : QString();
    // Without shelves the product code stands in under the shelf aliases.
    QString polchely = QStringLiteral("bt.termekkod as polchelyazonosito, bt.termekkod as polchelyazonosito2");
    QVariantList parameterek;
    if (m_opciok.polchely && m_leiras.raktarakKozott) {
        polchely = QStringLiteral("(select p1.azonosito from polchely p1 where p1.raktarid=? and p1.termekid=bt.termekid) as polchelyazonosito, "
                                  "(select p2.azonosito from polchely p2 where p2.raktarid=? and p2.termekid=bt.termekid) as polchelyazonosito2");
        // The placeholders are bound by position, and these two stand in the select list, ahead of
        // those in the where clause. The order for a move is therefore source warehouse, target
        // warehouse, document type, id.
        parameterek = {m_fej.value(QStringLiteral("forrasraktar")).toInt(), m_fej.value(QStringLiteral("celraktar")).toInt()};
    } else if (m_opciok.polchely) {
        polchely = QStringLiteral("(select p.azonosito from polchely p where p.raktarid=bt.raktarid and p.termekid=bt.termekid) as polchelyazonosito");
    }
    parameterek << m_leiras.fajta.tipus << id;
    QSqlQuery sorok = db::exec(conn,
                               QStringLiteral("select bt.*, %1, "
                                              "(select a.rovidnev from afakulcs a where a.id=bt.afakod) afabetukod, "
                                              "(select r.megnevezes from raktar r where r.id=bt.raktarid) raktarneve "
                                              "from %2 bt where bt.fejtipus=? and bt.fejid=?%3 order by bt.id")
                                   .arg(polchely, tetelek, sorFeltetel),
                               parameterek);
    m_tetelek = report::TableSource::fromQuery(sorok);
    // The breakdown takes the same line condition as the list. Of a move's two rows with stock
    // changes of -5 and +5 only the first is summed; otherwise its amounts would be counted from
    // both.
    QSqlQuery afabontas = db::exec(conn,
                                   QStringLiteral("select bt.afakod,a.rovidnev,a.hosszunev,sum(bt.netto) sumnetto,sum(bt.afa) sumafa,"
                                                  "sum(bt.brutto) sumbrutto from %1 bt, afakulcs a "
                                                  "where bt.afakod=a.id and bt.fejtipus=? and bt.fejid=?%2 "
                                                  "group by bt.afakod,a.rovidnev,a.hosszunev order by a.rovidnev")
                                       .arg(tetelek, sorFeltetel),
                                   {m_leiras.fajta.tipus, id});
    m_afabontas = report::TableSource::fromQuery(afabontas);
    // When there is no picture data, fromData gives a null image.
    m_logo = QImage::fromData(db::scalar(conn, QStringLiteral("select logokep from logo where id=?"), {m_fej.value(QStringLiteral("logoid")).toInt()})
                                  .toByteArray());

    // The decimals must be split before the total is made, because MennyisegOsszegzes formats with
    // them; it also needs the lines already loaded.
    KeszitoEsTizedesek();
    MennyisegOsszegzes(id, tetelek, sorFeltetel);
    return true;
}

// A record's lines with their shelf, when shelves are kept, in the place of a code.
bool BizonylatNyomtatas::JegyzokonyvBetoltese(int id, const QString &tetelTabla)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    ppReport1.editDef().documentName = QStringLiteral("%1 (%2)").arg(m_leiras.munkaNev, FejSzoveg(QStringLiteral("id")));
    // Here the general shelf switch decides alone, without the kind's print setting.
    const QString polchely = Kapcsolo(Beall::PolchelyKezelese)
                               ? QStringLiteral("(select p.azonosito from polchely p where p.raktarid=bt.raktarid and p.termekid=bt.termekid)")
                               : QStringLiteral("bt.termekkod");
    const QString tetelek = TablaNev(tetelTabla);
    QSqlQuery sorok = db::exec(conn,
                               QStringLiteral("select bt.id,bt.termekid,bt.termeknev,bt.termekkod,bt.cikkszam,bt.mee,bt.mennyiseg,bt.megjegyzes,"
                                              "%1 as polchelyazonosito from %2 bt where bt.fejtipus=? and bt.fejid=? order by bt.id")
                                   .arg(polchely, tetelek),
                               {m_leiras.fajta.tipus, id});
    m_tetelek = report::TableSource::fromQuery(sorok);
    // These values replace what OpciokOlvasasa read, and must be set before the total below, which
    // tests mennyisegOsszeg.
    m_opciok.polchely = Kapcsolo(Beall::PolchelyKezelese);
    m_opciok.raktar = false;
    m_opciok.mennyisegOsszeg = true;
    m_opciok.alairas1 = QStringLiteral("Leltáros aláírása");
    m_opciok.alairas2.clear();
    KeszitoEsTizedesek();
    MennyisegOsszegzes(id, tetelek, QString());
    return true;
}

// The preparer's line stays empty unless the setting is on, the header names a user and a full
// name is found for that user. The decimals come from the document's own header field.
void BizonylatNyomtatas::KeszitoEsTizedesek()
{
    m_keszito.clear();
    const QString felhasznalo = FejSzoveg(QStringLiteral("felhasznalonev")).trimmed();
    if (!felhasznalo.isEmpty() && m_opciok.keszito) {
        const QString nev = FelhasznaloTeljesNev(felhasznalo);
        if (!nev.isEmpty())
            m_keszito = QStringLiteral("Készítette: ") + nev;
    }
    TizedesBeallitasBontas(FejSzoveg(QStringLiteral("tizedesbeallitasok")), m_tizedesek.mennyiseg, m_tizedesek.egysegar, m_tizedesek.reszosszeg,
                           m_tizedesek.vegosszeg);
}

// The quantity total is printed only when every line has the same unit.
void BizonylatNyomtatas::MennyisegOsszegzes(int id, const QString &tetelTabla, const QString &sorFeltetel)
{
    // Cleared before the early returns, so no total of a previous document remains.
    m_osszMennyiseg.clear();
    m_osszMee.clear();
    // With a single line the total would only repeat its quantity, so the option is switched off
    // as well.
    if (!m_opciok.mennyisegOsszeg || m_tetelek.rowCount() <= 1) {
        m_opciok.mennyisegOsszeg = false;
        return;
    }
    // The alias is added here because the conditions refer to the lines as bt.
    const auto kozos = BizonylatKozosMennyiseg(DataModule1->MainConnection(), tetelTabla + QStringLiteral(" bt"),
                                               QStringLiteral("bt.fejtipus=? and bt.fejid=?") + sorFeltetel, {m_leiras.fajta.tipus, id});
    // Lines of 2 kg and 3 kg give the total 5 with the unit kg; 2 kg and 3 m give no value, which
    // turns the option off.
    m_opciok.mennyisegOsszeg = kozos.has_value();
    if (!m_opciok.mennyisegOsszeg)
        return;
    m_osszMennyiseg = SzamFormat(m_tizedesek.mennyiseg, kozos->osszeg);
    m_osszMee = kozos->mee;
}

// A null field or a name the record does not have gives an empty text.
QString BizonylatNyomtatas::FejSzoveg(const QString &mezo) const
{
    return m_fej.value(mezo).toString();
}

// A null, missing or non-numeric field gives 0, which cannot be told from a real zero.
double BizonylatNyomtatas::FejSzam(const QString &mezo) const
{
    return m_fej.value(mezo).toDouble();
}
