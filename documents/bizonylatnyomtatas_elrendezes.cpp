/*
 * Builds the bands of ppReport1's definition from the loaded header record, lines, VAT breakdown
 * and options, either as a priced document or as a count record. Elrendezes is the entry: it
 * empties the definition, has the column edges worked out once and passes them to the band
 * builders, which append their bands in call order. Header texts and options are mostly copied
 * into items during the layout, so the data must be loaded before it. What depends on the line or
 * the page is settled in beforePrint callbacks. Some callbacks and the price formatters read this
 * object, so it must outlive the printing.
 */
#include "documents/bizonylatnyomtatas.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace report;

namespace {

const double Sor = 3.8;      // one row of 8-point text
const double Res = 0.264;    // the gap between neighbouring columns
const double Hezag = 0.5;    // the gap between the figure columns
const double NevSor = 0.6;   // the top of a line's name
// Names the field and also the item of a line's name in both layouts. Items below it point here
// through shiftRelativeTo, so the item must keep this name or they would no longer move with a
// wrapped name.
const QString Nev = QStringLiteral("TERMEKNEV");

FontSpec Betu(double meret, bool vastag = false, bool dolt = false)
{
    return FontSpec(QString(), meret, vastag, dolt);
}

// Returns the item it was given, so that the call can wrap a Band::add and the caller can still
// bind or change the result.
Item &Nyujthato(Item &item)
{
    item.wordWrap = true;
    item.stretch = true;
    return item;
}

// A multi-line text of the header as a memo, with the rich-text copy that takes its place on
// pictures saved as PDF.
void Memo(Band &band, const QString &nev, const QRectF &box, const QString &szoveg, const FontSpec &betu)
{
    // The rich copy starts empty, with the memo's box and font, under the memo's name plus "Rich",
    // and MemoRichTextCsere pairs the two. The memo's reference is used again after the second
    // add, so Band::add must leave earlier items in place.
    Item &memo = Nyujthato(band.add(textItem(nev, box, szoveg, betu)));
    Item &rich = band.add(richTextItem(nev + QStringLiteral("Rich"), box, QString(), betu));
    MemoRichTextCsere(memo, rich);
}

// The text under a line: its remark, then its warehouse and shelf when they are printed; a move's
// line names its shelf in the source and in the target warehouse.
QString TovabbiSzoveg(const BandInstance &sor, const BizonylatNyomtatasOpciok &opciok, const BizonylatNyomtatasLeiras &leiras)
{
    const QString megjegyzes = sor.value(QStringLiteral("megjegyzes")).toString();
    // A remark of blanks counts as none, but one with text goes in untrimmed and keeps its own
    // spacing and line breaks.
    QString szoveg = megjegyzes.trimmed().isEmpty() ? QString() : megjegyzes;
    // Breaks the row only when something already stands before it, so that a line without a remark
    // does not begin with an empty row.
    const auto ujSor = [&szoveg] {
        if (!szoveg.isEmpty())
            szoveg += QStringLiteral("\r\n");
    };
    const QString polc = sor.value(QStringLiteral("polchelyazonosito")).toString();
    // A move returns from this branch with its shelves alone, because its warehouses already stand
    // in the party block. With the remark "x" and the shelves A1 and B2 the second row reads
    // "Polchely (ki): A1, polchely (be): B2"; without a source shelf it reads "Polchely (be): B2".
    if (leiras.raktarakKozott) {
        const QString celPolc = sor.value(QStringLiteral("polchelyazonosito2")).toString();
        const bool ki = !polc.trimmed().isEmpty(), be = !celPolc.trimmed().isEmpty();
        if (opciok.polchely && (ki || be)) {
            ujSor();
            if (ki)
                szoveg += QStringLiteral("Polchely (ki): ") + polc;
            if (be)
                szoveg += (ki ? QStringLiteral(", polchely (be): ") : QStringLiteral("Polchely (be): ")) + celPolc;
        }
        return szoveg;
    }
    if (opciok.raktar) {
        ujSor();
        szoveg += leiras.raktarFelirat + sor.value(QStringLiteral("raktarneve")).toString();
    }
    // The shelf follows the warehouse's name in brackets, as " (polchely: A1)", when the warehouse
    // prints; otherwise it gets a row of its own, as "Polchely: A1". A blank shelf adds nothing in
    // either case.
    if (opciok.polchely && !polc.trimmed().isEmpty()) {
        if (opciok.raktar) {
            szoveg += QStringLiteral(" (polchely: ") + polc + QLatin1Char(')');
        } else {
            ujSor();
            szoveg += QStringLiteral("Polchely: ") + polc;
        }
    }
    return szoveg;
}

} // namespace

// Left edges and widths of the columns, shared by the column header, the lines and the breakdown.
struct BizonylatNyomtatas::Oszlopok {
    double szelesseg = 0;
    // True when at least one code column prints. The name then has a row to itself, and the codes
    // and figures stand in the row under it.
    bool kodok = false;
    double nev = 0;
    double kod[3] = {0, 0, 0};
    double kodSzel = 0;
    double menny = 0, mee = 0, kedv = 0, egysegar = 0, afakod = 0, netto = 0, afa = 0, brutto = 0;
    // These widths are fixed; only the left edges depend on the page and the options. The name and
    // the codes share whatever the figure columns leave free.
    static constexpr double MennySzel = 16, MeeSzel = 9, KedvSzel = 12, EgysegarSzel = 22, AfakodSzel = 9, NettoSzel = 20, AfaSzel = 17,
                            BruttoSzel = 20;
};

// Places the figure columns from the right edge leftwards, each from the one after it, so a change
// of one width moves all the columns to its left. At a printable width of 190: brutto 170, afa
// 152.5, netto 132, afakod 122.5, egysegar 100.
BizonylatNyomtatas::Oszlopok BizonylatNyomtatas::OszlopHelyek() const
{
    Oszlopok o;
    const PageSetup &lap = ppReport1.def().page;
    o.szelesseg = lap.pageSize().width() - lap.left - lap.right;
    o.brutto = o.szelesseg - Oszlopok::BruttoSzel;
    o.afa = o.brutto - Hezag - Oszlopok::AfaSzel;
    o.netto = o.afa - Hezag - Oszlopok::NettoSzel;
    o.afakod = o.netto - Hezag - Oszlopok::AfakodSzel;
    o.egysegar = o.afakod - Hezag - Oszlopok::EgysegarSzel;
    o.kedv = o.egysegar - Hezag - Oszlopok::KedvSzel;
    // Without the discount column the unit and the quantity move right into its place: at a width
    // of 190 mee is 90.5 instead of 78 and menny 74 instead of 61.5. kedv keeps its edge, but its
    // items are then hidden.
    o.mee = (m_opciok.kedvezmenyOszlop ? o.kedv : o.egysegar) - Hezag - Oszlopok::MeeSzel;
    o.menny = o.mee - Hezag - Oszlopok::MennySzel;
    // With numbering the name starts at 8, which leaves a gap of 1 after the running number's box
    // of 7.
    o.nev = m_opciok.sorszamozas ? 8 : 1.32;
    o.kodok = m_opciok.termekkod || m_opciok.cikkszam || m_opciok.vtsz;
    // The code columns keep fixed slots: a hidden one leaves its slot empty.
    const int helyek = !m_opciok.cikkszam && !m_opciok.vtsz ? 1 : m_opciok.cikkszam && !m_opciok.vtsz ? 2 : 3;
    // The last printed code decides the number of slots: 1 for the product code alone, 2 with
    // CIKKSZAM, 3 with VTSZ even when it stands alone. With menny 74, nev 8 and three slots the
    // width is (66 - 0.528) / 3 = 21.824 and the edges are 8, 30.088 and 52.176. Edges beyond the
    // counted slots run into the figures, but their columns are hidden then.
    o.kodSzel = (o.menny - o.nev - (helyek - 1) * Res) / helyek;
    for (int i = 0; i < 3; ++i)
        o.kod[i] = o.nev + i * (o.kodSzel + Res);
    return o;
}

// Formats a line's unit prices and amounts. With prices switched off it gives a dash, so those
// columns stay in place and only their content goes; the total bands are hidden as a whole
// instead.
QString BizonylatNyomtatas::Ar(int tizedes, const QVariant &ertek) const
{
    return m_opciok.arak ? SzamFormat(tizedes, ertek.toDouble()) : QStringLiteral("-");
}

void BizonylatNyomtatas::Elrendezes()
{
    ReportDef &def = ppReport1.editDef();
    // Without this a second layout would add its bands to those of the first.
    def.bands.clear();
    def.source = &m_tetelek;
    const Oszlopok o = OszlopHelyek();
    // The record takes only the width from the shared columns and works out its own, since it has
    // no prices.
    if (m_leiras.jegyzokonyv) {
        JegyzokonyvElrendezes(o.szelesseg);
        return;
    }
    FejlecSav(o.szelesseg);
    PartnerSav(o.szelesseg);
    DatumSav(o.szelesseg);
    FelsoMegjegyzesSav(o.szelesseg);
    OszlopfejSav(o);
    TetelSav(o);
    OsszesitoSavok(o);
    AlairasSav(o.szelesseg);
    LablecSav(o.szelesseg);
}

void BizonylatNyomtatas::FejlecSav(double szelesseg)
{
    Band sav{BandKind::PageHeader, QStringLiteral("Fejlec"), 25};
    Item &logo = sav.add(imageItem(QStringLiteral("ppLogo"), QRectF(0, 0, 50, 23.3), m_logo, ImageFit::ShrinkToFit));
    // Without a loaded picture the item is hidden, but the band keeps its height, so the other
    // blocks stand at the same place with or without a logo.
    logo.visible = !m_logo.isNull();
    // The title leaves 50 free on both sides and so stays centred on the page, clear of the logo
    // on the left and of the number, 48 wide, on the right. At a width of 190 it runs from 50 to
    // 140 and the number from 142.
    sav.add(textItem(QStringLiteral("Cim"), QRectF(50, 7, szelesseg - 100, 8), m_cim, Betu(16, true), Qt::AlignHCenter));
    sav.add(textItem(QStringLiteral("SzamCim"), QRectF(szelesseg - 48, 2, 48, 4), QStringLiteral("Bizonylatszám:"), Betu(9), Qt::AlignRight));
    sav.add(textItem(QStringLiteral("Bizonylatszam"), QRectF(szelesseg - 48, 6.5, 48, 6), FejSzoveg(QStringLiteral("bizonylatszam")), Betu(12, true),
                     Qt::AlignRight));
    ppReport1.editDef().add(sav);
}

void BizonylatNyomtatas::PartnerSav(double szelesseg)
{
    const double fel = szelesseg / 2;
    Band sav{BandKind::PageHeader, QStringLiteral("Partnerek"), 26};
    sav.add(rectItem(QStringLiteral("PartnerCsik"), QRectF(0, 0, szelesseg, 5), m_opciok.brush));
    sav.add(textItem(QStringLiteral("KiallitoCim"), QRectF(1, 0.7, fel - 2, 4), QStringLiteral("Kiállító adatai:"), Betu(8, false, true)));
    sav.add(textItem(QStringLiteral("PartnerCim"), QRectF(fel + 1, 0.7, fel - 2, 4),
                     m_leiras.raktarakKozott ? QStringLiteral("Érintett raktárak:") : QStringLiteral("Partner adatai:"), Betu(8, false, true)));
    sav.add(textItem(QStringLiteral("Kiallitonev"), QRectF(1, 6, fel - 2, 5), FejSzoveg(QStringLiteral("kiallitonev")), Betu(10, true)));
    Memo(sav, QStringLiteral("Kiallitoadatok"), QRectF(1, 11, fel - 2, 13), FejSzoveg(QStringLiteral("kiallitoadatok")), Betu(10));
    if (m_leiras.raktarakKozott) {
        // One text takes the place of both the partner's name and the partner's data, so its box
        // runs from 6 to 24, ending where the data's box (11 + 13) ends in the other branch.
        sav.add(richTextItem(QStringLiteral("Raktarak"), QRectF(fel + 1, 6, fel - 2, 18), ErintettRaktarak(), FontSpec(ppReport1.fontName(), 10)))
            .stretch = true;
    } else {
        sav.add(textItem(QStringLiteral("Ugyfelnev"), QRectF(fel + 1, 6, fel - 2, 5), FejSzoveg(QStringLiteral("ugyfelnev")), Betu(10, true)));
        Memo(sav, QStringLiteral("Ugyfeladatok"), QRectF(fel + 1, 11, fel - 2, 13), FejSzoveg(QStringLiteral("ugyfeladatok")), Betu(10));
    }
    const bool mindenOldalon = m_opciok.fejlecMindenOldalon;
    // The page is known only at printing, so the choice between the first page and every page is
    // made here. The title band has no such callback, and DatumSav repeats this one so that the
    // two blocks appear on the same pages.
    sav.beforePrint = [mindenOldalon](BandInstance &b) { b.band.visible = b.page == 1 || mindenOldalon; };
    ppReport1.editDef().add(sav);
}

// The two warehouses of a move, each name bold by its own character format, so that a name
// that contains the other is never mistaken for it.
QString BizonylatNyomtatas::ErintettRaktarak() const
{
    QTextDocument dokumentum;
    QTextCursor kurzor(&dokumentum);
    QTextCharFormat normal;
    // The text leaves as HTML, so the formats name the family and the size themselves; otherwise
    // the text document's default font would come into it.
    normal.setFontFamilies({ppReport1.fontName()});
    normal.setFontPointSize(10);
    normal.setFontWeight(QFont::Normal);
    // A copy, so that the bold names differ from the captions in weight alone.
    QTextCharFormat vastag = normal;
    vastag.setFontWeight(QFont::Bold);
    kurzor.insertText(QStringLiteral("Árukiadó raktár:\n"), normal);
    kurzor.insertText(FejSzoveg(QStringLiteral("forrasraktarneve")), vastag);
    kurzor.insertText(QStringLiteral("\n\nBevételező raktár:\n"), normal);
    kurzor.insertText(FejSzoveg(QStringLiteral("celraktarneve")), vastag);
    kurzor.insertText(QStringLiteral("\n\n"), normal);
    return dokumentum.toHtml();
}

void BizonylatNyomtatas::DatumSav(double szelesseg)
{
    // The width is cut into four cells and the two captions use the middle two: at 190 they stand
    // at 47.5 and 95, each 47.5 wide, and the outer cells stay empty.
    const double cella = szelesseg / 4;
    Band sav{BandKind::PageHeader, QStringLiteral("Datumsor"), 12};
    sav.add(rectItem(QStringLiteral("DatumCsik"), QRectF(0, 1, szelesseg, 4.6), m_opciok.brush));
    const Qt::Alignment kozep = Qt::AlignHCenter;
    sav.add(textItem(QStringLiteral("KeltCim"), QRectF(cella, 1.4, cella, 4), QStringLiteral("Bizonylat kelte"), Betu(9), kozep));
    sav.add(textItem(QStringLiteral("HivatkozasCim"), QRectF(2 * cella, 1.4, cella, 4), m_leiras.hivatkozasCim, Betu(9), kozep));
    sav.add(textItem(QStringLiteral("Kelt"), QRectF(cella, 6.5, cella, 4.5), RovidDatum(m_fej.value(QStringLiteral("kelt")).toDate()), Betu(9, true),
                     kozep));
    sav.add(textItem(QStringLiteral("Hivatkozasiszam"), QRectF(2 * cella, 6.5, cella, 4.5), FejSzoveg(m_leiras.hivatkozasMezo),
                     Betu(9, true), kozep));
    const bool mindenOldalon = m_opciok.fejlecMindenOldalon;
    sav.beforePrint = [mindenOldalon](BandInstance &b) { b.band.visible = b.page == 1 || mindenOldalon; };
    ppReport1.editDef().add(sav);
}

void BizonylatNyomtatas::FelsoMegjegyzesSav(double szelesseg)
{
    const QString megjegyzes = FejSzoveg(QStringLiteral("felsomegjegyzes"));
    Band sav{BandKind::PageHeader, QStringLiteral("FelsoMegjegyzes"), 5};
    Item &rich = sav.add(richTextItem(QStringLiteral("FelsoMegjegyzesRich"), QRectF(0, 1, szelesseg, 3), megjegyzes, Betu(8)));
    rich.stretch = true;
    // Emptiness is judged on the plain text, because a rich text without a single visible
    // character can still hold markup. The band would then take up space for nothing.
    const bool van = !RichTextSimaSzoveg(megjegyzes).trimmed().isEmpty();
    sav.beforePrint = [van](BandInstance &b) { b.band.visible = van && b.page == 1; };
    ppReport1.editDef().add(sav);
}

void BizonylatNyomtatas::OszlopfejSav(const Oszlopok &o)
{
    const double also = o.kodok ? Sor : 0; // the second row of a two-row header
    Band sav{BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), also + Sor + 2};
    sav.add(rectItem(QStringLiteral("FejDoboz"), QRectF(0, 0, o.szelesseg, also + Sor + 1.2), m_opciok.brush));
    sav.add(lineItem(QStringLiteral("FejDobozAlso"), QRectF(0, also + Sor + 1.2, o.szelesseg, 0), LinePosition::Top));
    const FontSpec vastag = Betu(8, true);
    const double y = 0.6 + also;
    auto cim = [&](const QString &nev, double bal, double szel, const QString &szoveg, Qt::Alignment igazitas, double top) -> Item & {
        return sav.add(textItem(nev, QRectF(bal, top, szel, Sor), szoveg, vastag, igazitas));
    };
    cim(QStringLiteral("SorszamCim"), 0, 7, QStringLiteral("#"), Qt::AlignRight, 0.6).visible = m_opciok.sorszamozas;
    cim(QStringLiteral("NevCim"), o.nev, o.menny - o.nev, QStringLiteral("Megnevezés"), Qt::AlignLeft, 0.6);
    const QString kodCimek[3] = {QStringLiteral("Termékkód"), QStringLiteral("Cikkszám"), QStringLiteral("Vtsz/Teszor")};
    const bool kodLatszik[3] = {m_opciok.termekkod, m_opciok.cikkszam, m_opciok.vtsz};
    for (int i = 0; i < 3; ++i)
        cim(QStringLiteral("KodCim%1").arg(i + 1), o.kod[i], o.kodSzel, kodCimek[i], Qt::AlignLeft, y).visible = kodLatszik[i];
    cim(QStringLiteral("MennyisegCim"), o.menny, Oszlopok::MennySzel, QStringLiteral("Menny."), Qt::AlignRight, y);
    cim(QStringLiteral("MeeCim"), o.mee, Oszlopok::MeeSzel, QStringLiteral("Mee."), Qt::AlignLeft, y);
    cim(QStringLiteral("KedvCim"), o.kedv, Oszlopok::KedvSzel, QStringLiteral("Kedv."), Qt::AlignRight, y).visible = m_opciok.kedvezmenyOszlop;
    // With the gross price printed the column holds a net and a gross figure one under the other,
    // so the caption must not call it net.
    cim(QStringLiteral("EgysegarCim"), o.egysegar, Oszlopok::EgysegarSzel,
        m_opciok.bruttoEgysegar ? QStringLiteral("Egységár (Ft)") : QStringLiteral("Nettó egységár"), Qt::AlignRight, y);
    // The VAT key is hidden without prices, both here and in the lines, while the amount columns
    // keep their captions above the dashes that Ar gives.
    cim(QStringLiteral("AfakodCim"), o.afakod, Oszlopok::AfakodSzel, QStringLiteral("ÁFA"), Qt::AlignHCenter, y).visible = m_opciok.arak;
    cim(QStringLiteral("NettoCim"), o.netto, Oszlopok::NettoSzel, QStringLiteral("Nettó (Ft)"), Qt::AlignRight, y);
    cim(QStringLiteral("AfaCim"), o.afa, Oszlopok::AfaSzel, QStringLiteral("ÁFA (Ft)"), Qt::AlignRight, y);
    cim(QStringLiteral("BruttoCim"), o.brutto, Oszlopok::BruttoSzel, QStringLiteral("Bruttó (Ft)"), Qt::AlignRight, y);
    // Up to and including the page on which the summary begins.
    sav.beforePrint = [](BandInstance &b) { b.band.visible = !b.summaryStarted || b.page <= b.summaryPage; };
    ppReport1.editDef().add(sav);
}

// Defines the items of a line once, with their fields, formats and widths. Rows that can differ
// between lines are set by TetelSorok, here for a plain line and again from TetelElott for the
// line being printed. An item added below the name needs shiftRelativeTo, or a wrapped name would
// run into it.
void BizonylatNyomtatas::TetelSav(const Oszlopok &o)
{
    const double szamSor = o.kodok ? NevSor + Sor : NevSor; // quantity, unit and the first unit price
    const double alsoSor = szamSor + Sor + Res;              // the second unit price, under the first
    Band sav{BandKind::Detail, QStringLiteral("Tetel"), 0};
    Item &elvalaszto = sav.add(lineItem(QStringLiteral("Elvalaszto"), QRectF(0, 0, o.szelesseg, 0), LinePosition::Top, 0.2, Qt::DotLine));
    elvalaszto.penColor = Qt::gray;
    sav.add(textItem(QStringLiteral("Sorszam"), QRectF(0, NevSor + 0.3, 7, Sor), QString(), Betu(7), Qt::AlignRight)).visible = m_opciok.sorszamozas;
    // In a row of its own the name may run to the right edge; otherwise it must stop before the
    // quantity. With nev 8 and a width of 190 that is 182 against 65.736 (menny 74).
    const double nevSzel = (o.kodok ? o.szelesseg : o.menny - Res) - o.nev;
    Nyujthato(sav.add(fieldItem(Nev, QRectF(o.nev, NevSor, nevSzel, Sor), Nev, Betu(8, m_opciok.tetelnevVastag), Qt::AlignLeft,
                                [](const QVariant &v) { return SortoresekCsereje(v.toString()); })));
    // Everything below the name's row moves down with a name that wraps.
    auto mezo = [&](const QString &nev, double bal, double szel, double top, Qt::Alignment igazitas,
                    std::function<QString(const QVariant &)> formatum = {}) -> Item & {
        Item &item = sav.add(fieldItem(nev, QRectF(bal, top, szel, Sor), nev, Betu(8), igazitas, formatum));
        // Without code columns szamSor is NevSor itself, so the figures stand beside the name's
        // first row and must not move when the name wraps.
        if (top > NevSor)
            item.shiftRelativeTo = Nev;
        return item;
    };
    const QString kodMezok[3] = {QStringLiteral("TERMEKKOD"), QStringLiteral("CIKKSZAM"), QStringLiteral("VTSZ")};
    const bool kodLatszik[3] = {m_opciok.termekkod, m_opciok.cikkszam, m_opciok.vtsz};
    for (int i = 0; i < 3; ++i)
        mezo(kodMezok[i], o.kod[i], o.kodSzel, szamSor, Qt::AlignLeft).visible = kodLatszik[i];
    const MentettTizedesek t = m_tizedesek;
    mezo(QStringLiteral("MENNYISEG"), o.menny, Oszlopok::MennySzel, szamSor, Qt::AlignRight,
         [t](const QVariant &v) { return SzamFormat(t.mennyiseg, v.toDouble()); });
    mezo(QStringLiteral("MEE"), o.mee, Oszlopok::MeeSzel, szamSor, Qt::AlignLeft);
    // A surcharge leaves the column empty.
    mezo(QStringLiteral("KEDVEZMENY"), o.kedv, Oszlopok::KedvSzel, szamSor, Qt::AlignRight, [](const QVariant &v) {
        return v.toDouble() > 0 ? SzamFormat(2, v.toDouble()) + QLatin1Char('%') : QString();
    }).visible = m_opciok.kedvezmenyOszlop;
    // Every price and amount of a line goes through Ar at printing, each with the decimals saved
    // for its kind of figure.
    auto ar = [this](int tizedes) { return [this, tizedes](const QVariant &v) { return Ar(tizedes, v); }; };
    // Starts in the same box as EGYSEGARNETTO. TetelSorok either hides this item or moves the
    // other one to the second row, so that the two never print over each other.
    mezo(QStringLiteral("ORIGEGYSEGARNETTO"), o.egysegar, Oszlopok::EgysegarSzel, szamSor, Qt::AlignRight, ar(t.egysegar));
    // Runs from the quantity's left edge to just before the unit price, since nothing else stands
    // there in the second row. At a width of 190 without the discount column that is 74 to 99.5.
    sav.add(textItem(QStringLiteral("KedvezmenySzoveg"), QRectF(o.menny, alsoSor, o.egysegar - Hezag - o.menny, Sor), QString(), Betu(8),
                     Qt::AlignRight))
        .shiftRelativeTo = Nev;
    mezo(QStringLiteral("EGYSEGARNETTO"), o.egysegar, Oszlopok::EgysegarSzel, szamSor, Qt::AlignRight, ar(t.egysegar));
    // TetelSorok does not move this item. It relies on bruttoEgysegar and kedvezmenySzoveg not
    // being set together, because both put a price in this place of the second row.
    mezo(QStringLiteral("EGYSEGARBRUTTO"), o.egysegar, Oszlopok::EgysegarSzel, alsoSor, Qt::AlignRight, ar(t.egysegar)).visible =
        m_opciok.bruttoEgysegar;
    mezo(QStringLiteral("AFABETUKOD"), o.afakod, Oszlopok::AfakodSzel, szamSor, Qt::AlignHCenter).visible = m_opciok.arak;
    mezo(QStringLiteral("NETTO"), o.netto, Oszlopok::NettoSzel, szamSor, Qt::AlignRight, ar(t.reszosszeg));
    mezo(QStringLiteral("AFA"), o.afa, Oszlopok::AfaSzel, szamSor, Qt::AlignRight, ar(t.reszosszeg));
    mezo(QStringLiteral("BRUTTO"), o.brutto, Oszlopok::BruttoSzel, szamSor, Qt::AlignRight, ar(t.reszosszeg));

    // Has no height of its own: it stretches with its text, so a line without further text stays
    // as low as its figures allow. The top given here is provisional, and TetelSorok puts it under
    // the last row.
    Item &memo = Nyujthato(sav.add(textItem(QStringLiteral("Megjegyzes"), QRectF(o.nev, szamSor, o.szelesseg - o.nev, 0), QString(),
                                            Betu(8, false, m_opciok.megjegyzesItalic))));
    memo.shiftRelativeTo = Nev;
    Item &rich = sav.add(richTextItem(QStringLiteral("MegjegyzesRich"), memo.box, QString(), memo.font));
    MemoRichTextCsere(memo, rich);
    // Gives the band, created with height 0, its real height and the items their places for a line
    // without a discount text.
    TetelSorok(sav, false, szamSor);
    sav.beforePrint = [this, szamSor](BandInstance &b) { TetelElott(b, szamSor); };
    ppReport1.editDef().add(sav);
}

// Adjusts the band to the line about to print: the separator, the running number, the discount in
// its column or as text, the rows, and the text below. Visibility is mostly narrowed from what the
// layout set, so an item switched off by an option is not brought back here.
void BizonylatNyomtatas::TetelElott(BandInstance &b, double szamSor) const
{
    // The first line on a page needs no separator, because it follows the column header's own
    // closing line.
    b.band.item(QStringLiteral("Elvalaszto"))->visible = m_opciok.racsozas && b.detailOnPage > 1;
    b.band.item(QStringLiteral("Sorszam"))->text = QString::number(b.detailIndex + 1) + QLatin1Char('.');
    const double kedvezmeny = b.value(QStringLiteral("kedvezmeny")).toDouble();
    Item *oszlop = b.band.item(QStringLiteral("KEDVEZMENY"));
    // A line without a discount leaves the column empty instead of showing zero percent. The
    // item's earlier state is kept in the condition, since the option may have hidden the whole
    // column.
    oszlop->visible = oszlop->visible && kedvezmeny != 0;
    const bool kedvezmenySzoveg = m_opciok.kedvezmenySzoveg && kedvezmeny != 0;
    // The sign chooses the wording and the number prints without it: 10 gives a "% kedv." text
    // with 10, and -5 gives a "% felár" text with 5. For 0 a text is set as well, but TetelSorok
    // hides it.
    b.band.item(QStringLiteral("KedvezmenySzoveg"))->text = kedvezmeny > 0 ? SzamFormat(2, kedvezmeny) + QStringLiteral("% kedv.")
                                                                           : SzamFormat(2, -kedvezmeny) + QStringLiteral("% felár");
    TetelSorok(b.band, kedvezmenySzoveg, szamSor);
    const QString szoveg = TovabbiSzoveg(b, m_opciok, m_leiras);
    for (const QString &nev : {QStringLiteral("Megjegyzes"), QStringLiteral("MegjegyzesRich")}) {
        Item *item = b.band.item(nev);
        // Both the memo and its rich copy get the text, since either may be the one that prints.
        item->text = szoveg;
        item->visible = item->visible && !szoveg.isEmpty();
    }
}

// The rows of a line under its name. The quantity row holds the figures; a second row under it
// holds the gross unit price, or a discounted line's discount text and net unit price after its
// discount (the price before it staying on the quantity row), and then also the VAT key and the
// amounts. The additional text follows the last row.
void BizonylatNyomtatas::TetelSorok(Band &sav, bool kedvezmenySzoveg, double szamSor) const
{
    // Without code columns szamSor is 0.6 and the second row starts at 0.6 + 3.8 + 0.264 = 4.664;
    // with them the two rows start at 4.4 and 8.464.
    const double alsoSor = szamSor + Sor + Res;
    // The gross price gives every line a second row, while the discount text does so only for the
    // lines that have a discount or a surcharge.
    const bool ketSor = m_opciok.bruttoEgysegar || kedvezmenySzoveg;
    const double osszegSor = ketSor ? alsoSor : szamSor;
    // What stands below the name's row moves down with a name that wraps.
    const auto hely = [&sav](const QString &nev, double top) {
        Item *item = sav.item(nev);
        item->box.moveTop(top);
        // The anchor is cleared as well as set, because the same item can stand beside the name on
        // one line and below it on another.
        item->shiftRelativeTo = top > NevSor ? Nev : QString();
    };
    sav.item(QStringLiteral("ORIGEGYSEGARNETTO"))->visible = kedvezmenySzoveg;
    sav.item(QStringLiteral("KedvezmenySzoveg"))->visible = kedvezmenySzoveg;
    hely(QStringLiteral("EGYSEGARNETTO"), kedvezmenySzoveg ? alsoSor : szamSor);
    for (const QString &nev : {QStringLiteral("AFABETUKOD"), QStringLiteral("NETTO"), QStringLiteral("AFA"), QStringLiteral("BRUTTO")})
        hely(nev, osszegSor);
    for (const QString &nev : {QStringLiteral("Megjegyzes"), QStringLiteral("MegjegyzesRich")})
        hely(nev, osszegSor + Sor);
    // Without code columns the height is 4.8 for one row of figures and 8.864 for two. It leaves
    // out the remark and a wrapped name, which stretch beyond it.
    sav.height = osszegSor + Sor + 0.4;
}

// Appends the closing bands: the double line, the VAT breakdown, the totals, the gross amount in
// figures and in words, and the lower comment. Without prices only the double line and the comment
// remain, so the quantity total, which sits in the breakdown, goes too.
void BizonylatNyomtatas::OsszesitoSavok(const Oszlopok &o)
{
    ReportDef &def = ppReport1.editDef();
    Band vonal{BandKind::Summary, QStringLiteral("Vonal"), 1.5};
    vonal.add(lineItem(QStringLiteral("ppDuplaVonal"), QRectF(0, 0.3, o.szelesseg, 0), LinePosition::Top, 0.3));
    def.add(vonal);

    const bool arak = m_opciok.arak;
    const MentettTizedesek t = m_tizedesek;
    const auto osszeg = [](int tizedes) { return [tizedes](const QVariant &v) { return SzamFormat(tizedes, v.toDouble()); }; };
    Band afabontas{BandKind::Summary, QStringLiteral("Afabontas"), Sor + 0.8};
    // The band has its own source, so it repeats for each row of the breakdown and not for the
    // document's lines.
    afabontas.source = &m_afabontas;
    afabontas.add(fieldItem(QStringLiteral("HOSSZUNEV"), QRectF(o.egysegar, 0.4, o.netto - o.egysegar, Sor), QStringLiteral("hosszunev"), Betu(8)));
    afabontas.add(textItem(QStringLiteral("SumMennyiseg"), QRectF(o.menny, 0.4, Oszlopok::MennySzel, Sor), m_osszMennyiseg, Betu(8), Qt::AlignRight));
    afabontas.add(textItem(QStringLiteral("SumMee"), QRectF(o.mee, 0.4, Oszlopok::MeeSzel, Sor), m_osszMee, Betu(8)));
    afabontas.add(fieldItem(QStringLiteral("SUMNETTO"), QRectF(o.netto, 0.4, Oszlopok::NettoSzel, Sor), QStringLiteral("sumnetto"), Betu(8),
                            Qt::AlignRight, osszeg(t.reszosszeg)));
    afabontas.add(fieldItem(QStringLiteral("SUMAFA"), QRectF(o.afa, 0.4, Oszlopok::AfaSzel, Sor), QStringLiteral("sumafa"), Betu(8), Qt::AlignRight,
                            osszeg(t.reszosszeg)));
    afabontas.add(fieldItem(QStringLiteral("SUMBRUTTO"), QRectF(o.brutto, 0.4, Oszlopok::BruttoSzel, Sor), QStringLiteral("sumbrutto"), Betu(8),
                            Qt::AlignRight, osszeg(t.reszosszeg)));
    const bool mennyisegOsszeg = m_opciok.mennyisegOsszeg;
    afabontas.beforePrint = [arak, mennyisegOsszeg](BandInstance &b) {
        b.band.visible = arak;
        // The quantity total is a fixed text in a repeating band, so it is limited to the first
        // row; otherwise it would stand beside every VAT rate.
        b.band.item(QStringLiteral("SumMennyiseg"))->visible = b.band.item(QStringLiteral("SumMee"))->visible = mennyisegOsszeg && b.row == 0;
    };
    def.add(afabontas);

    Band afaOsszesen{BandKind::Summary, QStringLiteral("AfaOsszesen"), Sor + 1};
    afaOsszesen.visible = arak;
    afaOsszesen.add(textItem(QStringLiteral("OsszesenCim"), QRectF(o.egysegar, 0.5, o.netto - o.egysegar, Sor), QStringLiteral("Összesen:"), Betu(8, true)));
    const struct {
        const char *mezo;
        double bal, szel;
    } osszegek[] = {{"netto", o.netto, Oszlopok::NettoSzel}, {"afa", o.afa, Oszlopok::AfaSzel}, {"brutto", o.brutto, Oszlopok::BruttoSzel}};
    // The totals come from the document's header and are not added up from the lines, so they show
    // what was saved, with the decimals saved for totals. The field's name also makes the item's
    // name: "netto" gives "OsszesenNETTO".
    for (const auto &e : osszegek)
        afaOsszesen.add(textItem(QStringLiteral("Osszesen") + QString::fromLatin1(e.mezo).toUpper(), QRectF(e.bal, 0.5, e.szel, Sor),
                                 SzamFormat(t.vegosszeg, FejSzam(QString::fromLatin1(e.mezo))), Betu(8, true), Qt::AlignRight));
    def.add(afaOsszesen);

    const double brutto = FejSzam(QStringLiteral("brutto"));
    Band vegosszeg{BandKind::Summary, QStringLiteral("Vegosszeg"), 13};
    vegosszeg.visible = arak;
    vegosszeg.add(textItem(QStringLiteral("OsszesenBruttoCim"), QRectF(o.egysegar - 30, 2, 50, 6), QStringLiteral("Összesen bruttó:"), Betu(12, true)));
    // Uses the program's decimals for payable amounts and not the document's saved ones, so this
    // figure can be rounded differently from the gross total in the band above.
    vegosszeg.add(textItem(QStringLiteral("OsszesenBrutto"), QRectF(o.netto, 2, o.szelesseg - o.netto, 6),
                           SzamFormat(Futas.FizetendoTizedes, brutto) + QStringLiteral(" Ft"), Betu(12, true), Qt::AlignRight));
    vegosszeg.add(textItem(QStringLiteral("Betuvel"), QRectF(0, 8, o.szelesseg, 4.5), QString(), Betu(8, false, true), Qt::AlignRight));
    vegosszeg.beforePrint = [this, brutto](BandInstance &b) {
        // The amount is rounded to the same decimals as the figure above before it is put into
        // words, so that the two agree. The text is made at printing because its correction
        // depends on the device being printed to.
        b.band.item(QStringLiteral("Betuvel"))->text = QStringLiteral("(") + SzamBetuvel(Kerekites(Futas.FizetendoTizedes, brutto))
                                                        + QStringLiteral(" forint)") + BetuvagasKorrekcio(ppReport1.fontName(), ppReport1.deviceType());
    };
    def.add(vegosszeg);

    const QString megjegyzes = FejSzoveg(QStringLiteral("alsomegjegyzes"));
    Band also{BandKind::Summary, QStringLiteral("AlsoMegjegyzes"), 5};
    also.visible = !RichTextSimaSzoveg(megjegyzes).trimmed().isEmpty();
    also.add(richTextItem(QStringLiteral("AlsoMegjegyzesRich"), QRectF(0, 2, o.szelesseg, 3), megjegyzes, Betu(8))).stretch = true;
    def.add(also);
}

// Shared by both layouts. A signature with an empty caption loses its line too, but the band keeps
// its height of 22.
void BizonylatNyomtatas::AlairasSav(double szelesseg)
{
    Band sav{BandKind::Summary, QStringLiteral("Alairas"), 22};
    const QString feliratok[2] = {m_opciok.alairas1, m_opciok.alairas2};
    // Both lines are 60 wide and stand 10 in from their edge: at a width of 190 they run from 10
    // to 70 and from 120 to 180.
    const double balok[2] = {10, szelesseg - 70};
    for (int i = 0; i < 2; ++i) {
        const bool van = !feliratok[i].isEmpty();
        Item &vonal = sav.add(lineItem(QStringLiteral("Alairas%1Vonal").arg(i + 1), QRectF(balok[i], 15, 60, 0), LinePosition::Top, 0.2, Qt::DotLine));
        vonal.visible = van;
        sav.add(textItem(QStringLiteral("Alairas%1").arg(i + 1), QRectF(balok[i], 16, 60, 5), feliratok[i], Betu(10), Qt::AlignHCenter)).visible = van;
    }
    ppReport1.editDef().add(sav);
}

void BizonylatNyomtatas::LablecSav(double szelesseg)
{
    Band sav{BandKind::PageFooter, QStringLiteral("Lablec"), 11};
    sav.add(textItem(QStringLiteral("Keszito"), QRectF(0, 0.5, szelesseg / 2, 4), m_keszito, Betu(8)));
    // The placeholders stay in the text as they are; the report fills them in, as the number of
    // pages is not known during the layout.
    sav.add(variableItem(QStringLiteral("Oldal"), QRectF(szelesseg / 2, 0.5, szelesseg / 2, 4), QStringLiteral("Oldal: {page}/{pages}"), Betu(8),
                         Qt::AlignRight));
    sav.add(lineItem(QStringLiteral("ppFooterVonal"), QRectF(0, 5, szelesseg, 0), LinePosition::Top));
    sav.add(textItem(QStringLiteral("Program"), QRectF(0, 6, szelesseg, 4),
                     QStringLiteral("KALVORENTA Dulvemo %1 - (%2)").arg(Futas.ProgramVerzio, WebCim()), Betu(7), Qt::AlignHCenter));
    ppReport1.editDef().add(sav);
}

// The record: the serial, the company's two header lines, the title, date, name and warehouse, the
// note; then one band per line, the quantity total, the signature and the common footer.
void BizonylatNyomtatas::JegyzokonyvElrendezes(double szelesseg)
{
    ReportDef &def = ppReport1.editDef();
    Band cim{BandKind::Title, QStringLiteral("Cimsav"), 44};
    cim.add(textItem(QStringLiteral("SorszamCim"), QRectF(szelesseg - 48, 0, 30, 5), QStringLiteral("Sorszám:"), Betu(9), Qt::AlignRight));
    cim.add(textItem(QStringLiteral("Sorszam"), QRectF(szelesseg - 18, 0, 18, 5), FejSzoveg(QStringLiteral("id")), Betu(12, true), Qt::AlignRight));
    cim.add(textItem(QStringLiteral("Lista1Sor"), QRectF(0, 0, 90, 4), BeallitasOlvas(Beall::Lista1Sor), Betu(8)));
    cim.add(textItem(QStringLiteral("Lista2Sor"), QRectF(0, 4, 90, 4), BeallitasOlvas(Beall::Lista2Sor), Betu(8)));
    // Takes the title straight from the description, where the priced document prints m_cim.
    cim.add(textItem(QStringLiteral("Cim"), QRectF(0, 9, szelesseg, 8), m_leiras.cim, Betu(16, true), Qt::AlignHCenter));
    cim.add(textItem(QStringLiteral("Kelt"), QRectF(0, 18, szelesseg, 5), RovidDatum(m_fej.value(QStringLiteral("kelt")).toDate()), Betu(10),
                     Qt::AlignHCenter));
    cim.add(textItem(QStringLiteral("Megnevezes"), QRectF(0, 23, szelesseg, 5), FejSzoveg(QStringLiteral("cim")), Betu(10), Qt::AlignHCenter));
    // The caption ends 1 before the middle of the page and the name begins 1 after it, so the pair
    // looks centred however long the name is.
    cim.add(textItem(QStringLiteral("RaktarCim"), QRectF(0, 29, szelesseg / 2 - 1, 5), QStringLiteral("Érintett raktár neve:"), Betu(10),
                     Qt::AlignRight));
    cim.add(textItem(QStringLiteral("Raktar"), QRectF(szelesseg / 2 + 1, 29, szelesseg / 2 - 1, 5), FejSzoveg(QStringLiteral("raktarneve")),
                     Betu(10, true)));
    const QString megjegyzes = FejSzoveg(QStringLiteral("megjegyzes"));
    const bool vanMegjegyzes = !megjegyzes.trimmed().isEmpty();
    cim.add(textItem(QStringLiteral("MegjegyzesCim"), QRectF(0, 35, 30, 4), QStringLiteral("Megjegyzés:"), Betu(8, false, true))).visible = vanMegjegyzes;
    Memo(cim, QStringLiteral("FejMegjegyzes"), QRectF(0, 39, szelesseg, 4), megjegyzes, Betu(8));
    // Memo returns nothing, so the item is found by its name. An empty note also hides its
    // caption, but the band keeps its height.
    cim.item(QStringLiteral("FejMegjegyzes"))->visible = vanMegjegyzes;
    def.add(cim);

    // The record's columns are also reckoned from the right edge: the unit 9 wide, the quantity
    // 24, two codes of 32 each, and the name takes the rest. At a width of 190 mee is 181, menny
    // 156.5, kod 91.972 and cikkszam 124.236, so the name runs from 14 to 91.708.
    const double menny = szelesseg - 9 - Hezag - 24, mee = szelesseg - 9;
    const double kod = menny - 2 * (32 + Res), cikkszam = kod + 32 + Res, nev = 14;
    // The right-aligned number ends a space short of the name.
    const double sorsz = nev - 1.5;
    // The column captions: under the title on the first page, at the top of the next ones.
    Band fej{BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), Sor + 2};
    fej.add(rectItem(QStringLiteral("FejDoboz"), QRectF(0, 0, szelesseg, Sor + 1.2), m_opciok.brush));
    fej.add(lineItem(QStringLiteral("FejDobozFelso"), QRectF(0, 0, szelesseg, 0), LinePosition::Top));
    fej.add(lineItem(QStringLiteral("FejDobozAlso"), QRectF(0, Sor + 1.2, szelesseg, 0), LinePosition::Top));
    const auto oszlopCim = [&](const QString &n, double bal, double szel, const QString &szoveg, Qt::Alignment igazitas) {
        fej.add(textItem(n, QRectF(bal, 0.6, szel, Sor), szoveg, Betu(8, true), igazitas));
    };
    oszlopCim(QStringLiteral("SorszamCim"), 0, sorsz, QStringLiteral("Sorsz."), Qt::AlignRight);
    oszlopCim(QStringLiteral("NevCim"), nev, kod - nev - Res, QStringLiteral("Termék neve, megjegyzés"), Qt::AlignLeft);
    oszlopCim(QStringLiteral("KodCim"), kod, 32, QStringLiteral("Termékkód"), Qt::AlignLeft);
    oszlopCim(QStringLiteral("CikkszamCim"), cikkszam, 32, QStringLiteral("Cikkszám"), Qt::AlignLeft);
    oszlopCim(QStringLiteral("MennyisegCim"), menny, 24, QStringLiteral("Készletkorrekció"), Qt::AlignRight);
    oszlopCim(QStringLiteral("MeeCim"), mee, 9, QStringLiteral("Mee."), Qt::AlignLeft);
    def.add(fej);

    // Unlike the document's lines, these have a fixed height of 0.6 + 7.6 + 0.4 = 8.6, so room for
    // one row of remark is kept even when there is none.
    Band sav{BandKind::Detail, QStringLiteral("Tetel"), NevSor + 2 * Sor + 0.4};
    // The column captioned "Sorsz." holds the product's id and not a running number, so the
    // figures need not follow one another.
    sav.add(fieldItem(QStringLiteral("TERMEKID"), QRectF(0, NevSor, sorsz, Sor), QStringLiteral("termekid"), Betu(8), Qt::AlignRight));
    Nyujthato(sav.add(fieldItem(Nev, QRectF(nev, NevSor, kod - nev - Res, Sor), QStringLiteral("termeknev"), Betu(8, m_opciok.tetelnevVastag),
                                Qt::AlignLeft, [](const QVariant &v) { return SortoresekCsereje(v.toString()); })));
    sav.add(fieldItem(QStringLiteral("TERMEKKOD"), QRectF(kod, NevSor, 32, Sor), QStringLiteral("termekkod"), Betu(8)));
    sav.add(fieldItem(QStringLiteral("CIKKSZAM"), QRectF(cikkszam, NevSor, 32, Sor), QStringLiteral("cikkszam"), Betu(8)));
    const int tizedes = m_tizedesek.mennyiseg;
    sav.add(fieldItem(QStringLiteral("MENNYISEG"), QRectF(menny, NevSor, 24, Sor), QStringLiteral("mennyiseg"), Betu(8), Qt::AlignRight,
                      [tizedes](const QVariant &v) { return SzamFormat(tizedes, v.toDouble()); }));
    sav.add(fieldItem(QStringLiteral("MEE"), QRectF(mee, NevSor, 9, Sor), QStringLiteral("mee"), Betu(8)));
    // Starts one row under the name, at 4.4, is as wide as the name and moves down with it when
    // the name wraps, so it stays clear of the code and quantity columns.
    Item &memo = Nyujthato(sav.add(textItem(QStringLiteral("Megjegyzes"), QRectF(nev, NevSor + Sor, kod - nev - Res, 0), QString(),
                                            Betu(8, false, m_opciok.megjegyzesItalic))));
    memo.shiftRelativeTo = Nev;
    Item &rich = sav.add(richTextItem(QStringLiteral("MegjegyzesRich"), memo.box, QString(), memo.font));
    MemoRichTextCsere(memo, rich);
    // Builds the text as the priced lines do, so the warehouse and shelf options act here too. The
    // rows are fixed in this layout, so only the text and its visibility change from line to line.
    sav.beforePrint = [this](BandInstance &b) {
        const QString szoveg = TovabbiSzoveg(b, m_opciok, m_leiras);
        for (const QString &n : {QStringLiteral("Megjegyzes"), QStringLiteral("MegjegyzesRich")}) {
            Item *item = b.band.item(n);
            item->text = szoveg;
            item->visible = item->visible && !szoveg.isEmpty();
        }
    };
    def.add(sav);

    Band osszesito{BandKind::Summary, QStringLiteral("Osszesito"), Sor + 2};
    osszesito.add(lineItem(QStringLiteral("ppDuplaVonal"), QRectF(0, 0.3, szelesseg, 0), LinePosition::Top, 0.3));
    // The option hides the two total items only; the double line above them closes the list in any
    // case.
    const bool osszeg = m_opciok.mennyisegOsszeg;
    osszesito.add(textItem(QStringLiteral("SumMennyiseg"), QRectF(menny, 1, 24, Sor), m_osszMennyiseg, Betu(8, true), Qt::AlignRight)).visible = osszeg;
    osszesito.add(textItem(QStringLiteral("SumMee"), QRectF(mee, 1, 9, Sor), m_osszMee, Betu(8, true))).visible = osszeg;
    def.add(osszesito);
    AlairasSav(szelesseg);
    LablecSav(szelesseg);
}
