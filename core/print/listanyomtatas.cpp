/*
 * Prints lists: a dialog keeps the user's print options, and band functions turn a table of
 * columns into the bands of a report. The dialog loads its stored choices when shown; on OK it
 * saves them, has the report built and opens the preview. For the columns, one set of positions is
 * computed first, and the title, row and total bands are all drawn from it, which keeps them
 * aligned. What can differ from row to row is settled in the row band's beforePrint, which looks
 * items up by name, so those names must stay distinct within the band.
 */
#include "core/print/listanyomtatas.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/print/preview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace report;

namespace {

// ListaSorStilusElemek creates the two items under these names and ListaSorStilus finds them again
// by name, so both must use the same constants.
const QString Satirozas = QStringLiteral("Satirozas");
const QString Racsozas = QStringLiteral("Racsozas");

} // namespace

// The two option layouts start without a parent. OpciokElrendezese sets them on group boxes, which
// own them from then on.
ListaNyomtatasAblak::ListaNyomtatasAblak(const QString &cim, const QString &sugoTema, QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), sugoTema, parent)
    , m_tartalmi(new QVBoxLayout)
    , m_stilus(new QVBoxLayout)
{
    setWindowTitle(cim);
    Fejlec->setFelirat(cim);
}

// Only registers the box: nev is the key of its stored setting and alap the value used when
// nothing is stored, both applied later by FormShow. The order of the calls is the order on the
// screen within each group.
QCheckBox *ListaNyomtatasAblak::Opcio(const QString &felirat, const QString &sugo, const QString &nev, bool alap, bool stilus)
{
    auto *doboz = new QCheckBox(felirat, this);
    doboz->setToolTip(sugo);
    m_opciok.append({doboz, nev, alap});
    (stilus ? m_stilus : m_tartalmi)->addWidget(doboz);
    return doboz;
}

// OszlopSavok reads both boxes, so a dialog that uses it must call this first. The prefix keeps
// the settings of different lists apart; with nothing stored, the lines are off and the shading is
// on.
void ListaNyomtatasAblak::SorSegedOpciok(const QString &kulcsElotag)
{
    CBRacsozas = Opcio(QStringLiteral("Sor segéd rácsozás"), QStringLiteral("Minden sort vízszintes vonallal különít el egymástól."),
                       kulcsElotag + QStringLiteral("_rácsozás"), false, true);
    CBSatirozas = Opcio(QStringLiteral("Sor segéd satírozás"), QStringLiteral("Minden második sort halvány szürke színnel jelez."),
                        kulcsElotag + QStringLiteral("_satírozás"), true, true);
}

QList<QRadioButton *> ListaNyomtatasAblak::ListaTipusok(const QString &nev, const QStringList &feliratok)
{
    m_tipusNev = nev;
    for (const QString &felirat : feliratok)
        m_tipusok.append(new QRadioButton(felirat, this));
    return m_tipusok;
}

// Counts from 0, while the stored setting counts from 1. With no button checked the last type is
// returned, and with no buttons at all the result is -1.
int ListaNyomtatasAblak::ListaTipus() const
{
    for (int i = 0; i < m_tipusok.size(); ++i)
        if (m_tipusok.at(i)->isChecked())
            return i;
    return int(m_tipusok.size()) - 1;
}

// Call it after ListaTipusok, since the type box is made only when there are buttons by then.
void ListaNyomtatasAblak::OpciokElrendezese()
{
    auto *tartalom = new QVBoxLayout;
    if (!m_tipusok.isEmpty()) {
        auto *csoport = new QGroupBox(QStringLiteral("Lista típusa:"), this);
        // Putting the buttons in this layout makes the group box their parent, so they exclude
        // each other and no radio buttons elsewhere in the dialog.
        auto *tipusok = new QVBoxLayout(csoport);
        for (QRadioButton *tipus : std::as_const(m_tipusok))
            tipusok->addWidget(tipus);
        tartalom->addWidget(csoport);
    }
    const std::pair<QString, QVBoxLayout *> csoportok[] = {{QStringLiteral("Tartalmi beállítások:"), m_tartalmi},
                                                          {QStringLiteral("Stílus beállítások:"), m_stilus}};
    for (const auto &[cim, opciok] : csoportok) {
        auto *csoport = new QGroupBox(cim, this);
        csoport->setLayout(opciok);
        tartalom->addWidget(csoport);
    }
    Elrendezes(tartalom);
}

void ListaNyomtatasAblak::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigNyomtat"));
    AblakPozicioBetoltes(this);
    // A hidden box is skipped here and in OKBtnClick too, so its stored setting survives a run in
    // which the option was not offered.
    for (const Opcio_ &opcio : std::as_const(m_opciok))
        if (!opcio.doboz->isHidden())
            opcio.doboz->setChecked(RegOlvas(true, Beall::Nyomtatas, opcio.nev, BoolSzoveg(opcio.alap)) == QLatin1String("1"));
    if (!m_tipusok.isEmpty()) {
        bool ok = false;
        const int tipus = RegOlvas(true, Beall::Nyomtatas, m_tipusNev, QStringLiteral("1")).toInt(&ok);
        // With three buttons a stored "2" checks the second one; "7" or an unreadable text falls
        // back to the last, the same fallback that ListaTipus uses.
        m_tipusok.at(ok && tipus >= 1 && tipus <= m_tipusok.size() ? tipus - 1 : m_tipusok.size() - 1)->setChecked(true);
    }
    OKBtn->setFocus();
}

// The check boxes must be copied into savok before the bands are built, because the row band takes
// its own copy of both flags while it is made.
void ListaNyomtatasAblak::OszlopSavok(ReportDef &def, ListaSavok &savok) const
{
    savok.racsozas = CBRacsozas->isChecked();
    savok.satirozas = CBSatirozas->isChecked();
    ListaOszlopSavok(def, savok);
    ListaLablecSav(def);
}

void ListaNyomtatasAblak::OKBtnClick()
{
    // Saved before the report is built, so the choices are kept even if the user leaves the
    // preview without accepting it.
    for (const Opcio_ &opcio : std::as_const(m_opciok))
        if (!opcio.doboz->isHidden())
            RegIras(true, Beall::Nyomtatas, opcio.nev, BoolSzoveg(opcio.doboz->isChecked()));
    if (!m_tipusok.isEmpty())
        RegIras(true, Beall::Nyomtatas, m_tipusNev, QString::number(ListaTipus() + 1));
    {
        // The inner block destroys homokora before the preview opens. The fonts are set after
        // RiportKeszites because they apply to the finished report.
        HomokoraKurzor homokora;
        RiportKeszites();
        RiportBetutipusBeallitas({&ppReport1}, false);
    }
    // If the preview returns false the dialog stays open, and the user can change the options and
    // build the report again.
    if (RiportElonezet(ppReport1, 0))
        accept();
}

// --- Bands -----------------------------------------------------------------------------------------

void ListaRiportAlap(Report &report, const QString &docName, QPageLayout::Orientation irany)
{
    ReportDef &def = report.editDef();
    // Starting from an empty definition lets the same report be built repeatedly from one dialog
    // without its bands piling up.
    def = ReportDef();
    def.documentName = docName;
    def.page.paper = QSizeF(210, 297);
    def.page.orientation = irany;
    def.page.top = def.page.bottom = def.page.left = def.page.right = 8;
    NyomtatoBeallitas(report, false);
}

// The width between the margins, in millimetres: an upright page 210 wide with margins of 8 leaves
// 194. The page must be set before this is called, so ListaRiportAlap comes first.
double ListaSzelesseg(const ReportDef &def)
{
    return def.page.pageSize().width() - def.page.left - def.page.right;
}

void ListaCimSav(ReportDef &def, const ListaCim &cim)
{
    const double szelesseg = ListaSzelesseg(def);
    Band &band = def.add(Band(BandKind::Title, QStringLiteral("Cim"), 22));
    band.add(textItem(QStringLiteral("Lista1Sor"), QRectF(0, 0, 90, 4), BeallitasOlvas(Beall::Lista1Sor), FontSpec(QString(), 8)));
    band.add(textItem(QStringLiteral("Lista2Sor"), QRectF(0, 4, 90, 4), BeallitasOlvas(Beall::Lista2Sor), FontSpec(QString(), 8)));
    Item &datum = band.add(variableItem(QStringLiteral("Datum"), QRectF(szelesseg - 60, 0, 60, 4), QStringLiteral("{date} {time}"),
                                        FontSpec(QString(), 8), Qt::AlignRight | Qt::AlignTop));
    datum.visible = cim.datum;
    band.add(textItem(QStringLiteral("Cim"), QRectF(0, 5, szelesseg, 7), cim.cim, FontSpec(QString(), cim.cimMeret, true), Qt::AlignHCenter | Qt::AlignTop));
    band.add(textItem(QStringLiteral("SzurMod2"), QRectF(0, 12, szelesseg, 5), QStringLiteral("( %1 %2 )").arg(cim.sorSzam).arg(cim.tetelNev),
                      FontSpec(QString(), 9), Qt::AlignHCenter | Qt::AlignTop));
    // Notes begin 18 mm down and take 4 mm each. With two of them y ends at 26 and the band grows
    // from 22 to 30 mm.
    double y = 18;
    for (qsizetype i = 0; i < cim.megjegyzesek.size(); ++i, y += 4)
        band.add(textItem(QStringLiteral("Megjegyzes%1").arg(i + 1), QRectF(0, y, szelesseg, 4), cim.megjegyzesek.at(i), FontSpec(QString(), 8)));
    band.height += y - 18;
    if (!cim.raktarSor.isEmpty()) {
        FontSpec dolt(QString(), 8, false, true);
        band.add(textItem(QStringLiteral("RaktarSor"), QRectF(szelesseg - 90, 13, 90, 4), cim.raktarSor, dolt, Qt::AlignRight | Qt::AlignTop));
    }
    // The filter text is the last part of the band, so without a filter the height reached so far
    // is final.
    if (!cim.szurt || cim.szuresLeiras.isEmpty())
        return;
    band.add(textItem(QStringLiteral("SzuroFelirat"), QRectF(0, y, szelesseg, 4), QStringLiteral("Szűrőfeltételek:"), FontSpec(QString(), 8, true)));
    Item &memo = band.add(textItem(QStringLiteral("SzuroMemo"), QRectF(0, y + 4, szelesseg, 4), cim.szuresLeiras.join(QLatin1Char('\n')),
                                   FontSpec(QString(), 8)));
    // The box is designed one line high, but the text has one line per condition, so it must be
    // able to grow when printed. The band height below covers the heading, one line and 1 mm: 35
    // mm after two notes.
    memo.wordWrap = true;
    memo.stretch = true;
    band.height = y + 9;
}

// Returns the left edge of each column. The spare width is spread between the columns, but at most
// 1 mm per gap: widths 50, 60 and 40 give 0, 51 and 112 on 194 mm, and 0, 50.5 and 111 on 151 mm.
// Columns that are too wide together get no gap and are not shrunk.
QList<double> ListaOszlopok(const QList<double> &szelessegek, double szelesseg)
{
    double osszes = 0;
    for (double sz : szelessegek)
        osszes += sz;
    const double hezag = szelessegek.size() > 1 ? qBound(0.0, (szelesseg - osszes) / (szelessegek.size() - 1), 1.0) : 0;
    QList<double> balok;
    double x = 0;
    for (double sz : szelessegek) {
        balok.append(x);
        x += sz + hezag;
    }
    return balok;
}

// A null or empty value prints as nothing, so that it can be told from a real 0, which is
// formatted as a number.
std::function<QString(const QVariant &)> ListaSzam(int tizedes)
{
    return [tizedes](const QVariant &v) { return v.isNull() || v.toString().isEmpty() ? QString() : SzamFormat(tizedes, v.toDouble()); };
}

void ListaLablecSav(ReportDef &def)
{
    Band &band = def.add(Band(BandKind::PageFooter, QStringLiteral("Lablec"), 6));
    band.add(variableItem(QStringLiteral("Oldal"), QRectF(0, 1, ListaSzelesseg(def), 4), QStringLiteral("{page}/{pages} oldal"),
                          FontSpec(QString(), 8), Qt::AlignRight | Qt::AlignTop));
}

void ListaSorStilusElemek(Band &detail, double szelesseg)
{
    // Made first, so that the row's texts are painted over the shading.
    Item &satir = detail.add(rectItem(Satirozas, QRectF(0, 0, szelesseg, detail.height), QColor()));
    // A row whose text wraps becomes higher than designed, and the shading has to cover all of it.
    satir.growWithBand = true;
    detail.add(lineItem(Racsozas, QRectF(0, 0, szelesseg, 0.1), LinePosition::Top, 0.1));
}

// Needs a band prepared by ListaSorStilusElemek. Call it once the row's height is decided, because
// the shading takes its height from the band.
void ListaSorStilus(BandInstance &sor, bool racsozas, bool satirozas)
{
    sor.band.item(Racsozas)->visible = racsozas;
    Item *satir = sor.band.item(Satirozas);
    satir->fillColor = Futas.ListaSatirozasSzin;
    satir->box.setHeight(sor.band.height);
    // Rows are picked by their number on the page, not in the whole list, so the pattern is the
    // same on each page.
    satir->visible = satirozas && sor.detailOnPage % 2 == 0;
}

// A sum means something only when the rows share one unit. Without a common unit both texts are
// empty, but the entries are still returned, so the summary band has the same items either way.
QList<ListaOsszeg> ListaMennyisegOsszeg(const QString &mennyiseg, const QString &mee, double osszeg, const QString &kozosMee)
{
    const bool kozos = !kozosMee.trimmed().isEmpty();
    return {{mennyiseg, QStringLiteral("OsszMennyiseg"), kozos ? SzamFormat(Futas.MennyisegTizedes, osszeg) : QString()},
            {mee, QStringLiteral("KozosMee"), kozos ? kozosMee : QString()}};
}

// The list must print the columns NETTO, AFA and BRUTTO, or OsszesitoSav throws when it looks for
// the place of these totals.
QList<ListaOsszeg> ListaPenzOsszegek(int tizedes, double netto, double afa, double brutto)
{
    return {{QStringLiteral("NETTO"), QStringLiteral("OsszNetto"), SzamFormat(tizedes, netto)},
            {QStringLiteral("AFA"), QStringLiteral("OsszAfa"), SzamFormat(tizedes, afa)},
            {QStringLiteral("BRUTTO"), QStringLiteral("OsszBrutto"), SzamFormat(tizedes, brutto)}};
}

// --- Bands from the column table ------------------------------------------------------------------

namespace {

const double SorMagassag = 4.5;   // one line of 8-point text
// Millimetres between neighbouring columns, and also the distance a one-line filler keeps from the
// next printed column.
const double OszlopHezag = 1;
const double KarakterSzelesseg = 1.6;   // of 8-point text, in millimetres

FontSpec ListaBetu(const ListaSavok &savok, bool vastag = false)
{
    return FontSpec(QString(), savok.betuMeret, vastag);
}

// The result refers into tabla, and Helyek keeps its address, so the table must outlive the
// positions. An unknown field is a mistake in the list's definition and throws instead of dropping
// a column silently.
const ListaOszlopLeiras &TablaOszlop(const QList<ListaOszlopLeiras> &tabla, const QString &mezo)
{
    for (const ListaOszlopLeiras &oszlop : tabla)
        if (oszlop.mezo == mezo)
            return oszlop;
    throw std::logic_error("list printout: no column " + mezo.toStdString());
}

// The money suffix goes into the column's title; any other ("%", " db") follows each value.
bool Penz(const ListaOszlopLeiras &oszlop)
{
    return oszlop.utotag.trimmed() == QLatin1String("Ft");
}

// The title falls back to the grid's when no printed one is given. A money column "Netto" with the
// suffix " Ft" becomes "Netto (Ft)".
QString NyomtatottFelirat(const ListaOszlopLeiras &oszlop)
{
    const QString felirat = oszlop.nyomtatottFelirat.isEmpty() ? oszlop.felirat : oszlop.nyomtatottFelirat;
    if (!Penz(oszlop))
        return felirat;
    return QStringLiteral("%1 (%2)").arg(felirat, oszlop.utotag.trimmed());
}

// Wide enough for the longer of the grid's width and the printed title.
double NyomtatottSzelesseg(const ListaOszlopLeiras &oszlop, double betuMeret)
{
    // Widths are counted in characters. A grid width of 10 with a title of 12 characters gives 12
    // * 1.6 = 19.2 mm at 8 points and 24 mm at 10 points.
    return std::max<qsizetype>(oszlop.szelesseg, NyomtatottFelirat(oszlop).size()) * KarakterSzelesseg * betuMeret / 8;
}

std::function<QString(const QVariant &)> ListaErtek(const ListaOszlopLeiras &oszlop)
{
    // A column with 0 or more decimals is a number; a negative count marks any other kind of
    // value.
    if (oszlop.tizedes >= 0) {
        const QString utotag = Penz(oszlop) ? QString() : oszlop.utotag;
        return [szam = ListaSzam(oszlop.tizedes), utotag](const QVariant &v) {
            const QString szoveg = szam(v);
            // The suffix is left off an empty value, which would otherwise print as a lone "%" and
            // no longer count as blank when blank items are hidden.
            return szoveg.isEmpty() ? szoveg : szoveg + utotag;
        };
    }
    return [](const QVariant &v) {
        const int tipus = v.metaType().id();
        // A date with a time prints as the date alone.
        return tipus == QMetaType::QDate || tipus == QMetaType::QDateTime ? RovidDatum(v.toDate()) : v.toString();
    };
}

// The place of one printed column. The pointer leads into savok.tabla, so a Hely must not outlive
// the ListaSavok it was made from.
struct Hely {
    const ListaOszlopLeiras *oszlop;
    QString nev;   // of the row's item
    double x;
    double szelesseg;
};

bool Kitolto(const ListaSavok &savok, const QString &mezo)
{
    return mezo == savok.kitolto || savok.tarsKitoltok.contains(mezo);
}

// Places the columns in two passes: first the fixed widths are added up, then the fillers share
// what is left equally, and only then can the left edges be set.
QList<Hely> Helyek(const ListaSavok &savok, double szelesseg)
{
    QList<Hely> helyek;
    double foglalt = 0;
    int kitoltok = 0;
    for (qsizetype i = 0; i < savok.mezok.size(); ++i) {
        const QString &mezo = savok.mezok.at(i);
        const ListaOszlopLeiras &oszlop = TablaOszlop(savok.tabla, mezo);
        const bool kitolto = Kitolto(savok, mezo);
        // A field printed a second time gets a "2" after its name, because rows find their items
        // by name. A third use would get the same name as the second.
        const QString nev = savok.mezok.first(i).contains(mezo) ? mezo + QStringLiteral("2") : mezo;
        helyek.append({&oszlop, nev, 0, kitolto ? 0 : NyomtatottSzelesseg(oszlop, savok.betuMeret)});
        foglalt += helyek.last().szelesseg;
        kitoltok += kitolto ? 1 : 0;
    }
    // On 194 mm, fixed columns of 30 and 20 and one filler leave 194 - 50 - 2 = 142 mm for the
    // filler. The result can be negative when the fixed columns overfill the page; the title's
    // width then takes over below.
    const double maradek = kitoltok ? (szelesseg - foglalt - OszlopHezag * (helyek.size() - 1)) / kitoltok : 0;
    double x = 0;
    for (Hely &hely : helyek) {
        // Where the page is short, a filler gives up its grid width before the columns after it
        // are pushed over the margin; its title still fits.
        if (Kitolto(savok, hely.oszlop->mezo))
            hely.szelesseg = std::max(maradek, NyomtatottFelirat(*hely.oszlop).size() * KarakterSzelesseg * savok.betuMeret / 8);
        hely.x = x;
        x += hely.szelesseg + OszlopHezag;
    }
    return helyek;
}

// For a field printed twice this gives the first place. The reference is into helyek, which must
// stay unchanged while it is used.
const Hely &NyomtatottHely(const QList<Hely> &helyek, const QString &mezo)
{
    for (const Hely &hely : helyek)
        if (hely.oszlop->mezo == mezo)
            return hely;
    throw std::logic_error("list printout: no printed column " + mezo.toStdString());
}

// A part of the second line: its field (empty for an empty share), place and whether it shows.
struct Resz {
    QString mezo;
    bool be;
    double x;
    double szelesseg;
    // True when the part has no place of its own and lies under the filler; its title then joins
    // the filler's title.
    bool kitoltoAlatt;
};

// Finds the place of each part of the second line: under a given span of columns if one is named
// for its field, else in a share of the filler's width.
QList<Resz> Reszek(const ListaSavok &savok, const QList<Hely> &helyek)
{
    QList<Resz> reszek;
    const qsizetype n = savok.masodikSor.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString &mezo = savok.masodikSor.at(i).first;
        const bool be = savok.masodikSor.at(i).second;
        const auto hely = std::find_if(savok.masodikSorHelyek.begin(), savok.masodikSorHelyek.end(),
                                       [&mezo](const ListaSavok::Hely &h) { return h.mezo == mezo; });
        if (hely != savok.masodikSorHelyek.end()) {
            const Hely &elso = NyomtatottHely(helyek, hely->elso);
            const Hely &utolso = NyomtatottHely(helyek, hely->utolso);
            // The span runs from the left edge of the first column to the right edge of the last:
            // columns at 50 and at 80, the latter 20 wide, give a width of 50.
            reszek.append({mezo, be, elso.x, utolso.x + utolso.szelesseg - elso.x, false});
        } else {
            // The second line shares the filler's width, moving down with its wrapped text.
            const Hely &kitolto = NyomtatottHely(helyek, savok.kitolto);
            const double resz = savok.masodikSorResz > 0 ? savok.masodikSorResz : kitolto.szelesseg / n;
            // With a filler 90 mm wide and three parts, the shares start 0, 30 and 60 mm into it.
            // The index counts all parts, so one that is empty, switched off or placed elsewhere
            // leaves its share blank and the others do not move.
            reszek.append({mezo, be, kitolto.x + i * resz, resz, true});
        }
    }
    return reszek;
}

void OszlopfejSav(ReportDef &def, const ListaSavok &savok, const QList<Hely> &helyek, const QList<Resz> &reszek, double szelesseg)
{
    Band &band = def.add(Band(BandKind::ColumnHeader, QStringLiteral("Oszlopfej"), 6));
    const auto kozosCim = [&savok](const QString &mezo) {
        return std::find_if(savok.kozosCimek.begin(), savok.kozosCimek.end(), [&mezo](const QStringList &m) { return m.contains(mezo); });
    };
    for (const Hely &hely : helyek) {
        double cimSzelesseg = hely.szelesseg;
        Qt::Alignment igazitas = hely.oszlop->igazitas();
        if (const auto kozos = kozosCim(hely.oszlop->mezo); kozos != savok.kozosCimek.end()) {
            // Columns under a common title print it once, from the first field of the group,
            // centred over the width up to the last one.
            if (kozos->first() != hely.oszlop->mezo)
                continue;
            const Hely &utolso = NyomtatottHely(helyek, kozos->last());
            cimSzelesseg = utolso.x + utolso.szelesseg - hely.x;
            igazitas = Qt::AlignHCenter;
        }
        QStringList felirat{NyomtatottFelirat(*hely.oszlop)};
        // Without a title line of their own, the parts under the filler are named in its title,
        // joined by " / " in the order of the second line.
        if (hely.oszlop->mezo == savok.kitolto && !savok.masodikCimSor)
            for (const Resz &resz : reszek)
                if (resz.be && resz.kitoltoAlatt && !resz.mezo.isEmpty())
                    felirat << NyomtatottFelirat(TablaOszlop(savok.tabla, resz.mezo));
        ListaSavok::Felirat cim{hely.oszlop->mezo, hely.nev + QStringLiteral("Cim"), felirat.join(QStringLiteral(" / "))};
        // A title given for the field replaces the text, the item's name and the visibility, but
        // keeps the computed place.
        if (const auto sajat = std::find_if(savok.feliratok.begin(), savok.feliratok.end(),
                                            [&hely](const ListaSavok::Felirat &f) { return f.mezo == hely.oszlop->mezo; });
            sajat != savok.feliratok.end())
            cim = *sajat;
        Item &item = band.add(textItem(cim.nev, QRectF(hely.x, 1, cimSzelesseg, SorMagassag), cim.szoveg, ListaBetu(savok, true), igazitas | Qt::AlignTop));
        item.visible = cim.lathato;
    }
    bool masodikCimek = false;
    for (qsizetype i = 0; i < reszek.size() && savok.masodikCimSor; ++i) {
        const Resz &resz = reszek.at(i);
        if (!resz.be || resz.mezo.isEmpty())
            continue;
        band.add(textItem(QStringLiteral("MasodikCim%1").arg(i + 1), QRectF(resz.x, 1 + SorMagassag, resz.szelesseg, SorMagassag),
                          NyomtatottFelirat(TablaOszlop(savok.tabla, resz.mezo)), ListaBetu(savok, true), Qt::AlignLeft | Qt::AlignTop));
        masodikCimek = true;
    }
    // The rule lies under one or two lines of titles, at 5.5 or 10 mm, which makes the band 6 or
    // 10.5 mm high.
    const double vonal = masodikCimek ? 1 + 2 * SorMagassag : 1 + SorMagassag;
    Item &rule = band.add(lineItem(QStringLiteral("OszlopfejVonal"), QRectF(0, vonal, szelesseg, 0.2), LinePosition::Bottom));
    // With grid lines on, the first row draws a line at its own top, so the rule is left out
    // unless the list asks for both.
    rule.visible = savok.cimVonalRacsozasnal || !savok.racsozas;
    band.height = vonal + 0.5;
}

// The width of a row's text in the column: a filler on one line reaches over the empty columns
// after it to 1 mm short of the next printed one.
double SorSzelesseg(const ListaSavok &savok, const QList<Hely> &helyek, qsizetype i)
{
    const Hely &hely = helyek.at(i);
    if (hely.oszlop->mezo != savok.kitolto || savok.kitoltoTordel)
        return hely.szelesseg;
    qsizetype j = i + 1;
    while (j < helyek.size() && savok.uresOszlopok.contains(helyek.at(j).oszlop->mezo))
        ++j;
    // A filler at 20 mm followed by two empty columns and a printed one at 120 mm gets 120 - 1 -
    // 20 = 99 mm. It keeps its own width when no empty column follows or when nothing is printed
    // after them.
    return j == i + 1 || j == helyek.size() ? hely.szelesseg : helyek.at(j).x - OszlopHezag - hely.x;
}

// The text a row prints for a column of the table: made by its function when computed, else its
// value in the column's format.
std::function<QString(const BandInstance &)> SorSzoveg(const ListaSavok &savok, const QString &mezo)
{
    for (const ListaSavok::Szamitott &szamitott : savok.szamitottak)
        if (szamitott.mezo == mezo)
            return szamitott.szoveg;
    // The field name and the formatter are copied into the function, because it runs while rows
    // print, when savok may be gone.
    return [mezo, ertek = ListaErtek(TablaOszlop(savok.tabla, mezo))](const BandInstance &sor) { return ertek(sor.value(mezo)); };
}

bool Szamitott(const ListaSavok &savok, const QString &mezo)
{
    return std::any_of(savok.szamitottak.begin(), savok.szamitottak.end(), [&mezo](const ListaSavok::Szamitott &s) { return s.mezo == mezo; });
}

// A row's text item: a field of the list, or a computed column whose text the row fills in.
Item &SorElem(Band &band, const ListaSavok &savok, const QString &nev, const ListaOszlopLeiras &oszlop, const QRectF &hely, Qt::Alignment igazitas)
{
    // The item starts without text; beforePrint has to fill it, so a computed column must also be
    // listed in kitoltesek.
    if (Szamitott(savok, oszlop.mezo))
        return band.add(textItem(nev, hely, QString(), ListaBetu(savok), igazitas | Qt::AlignTop));
    return band.add(fieldItem(nev, hely, oszlop.mezo, ListaBetu(savok), igazitas | Qt::AlignTop, ListaErtek(oszlop)));
}

// What a row fills in before it prints: an item, its column's text, and whether it is of the
// second line (and asked for there).
struct SorKitoltes {
    QString nev;
    std::function<QString(const BandInstance &)> szoveg;
    bool szamitott;
    bool masodik;
    bool be;
};

// Makes the row band and the list of what each row must settle while printing. Items that need
// nothing per row are left out of that list, and the report fills them from their field.
void TetelSav(ReportDef &def, const ListaSavok &savok, const QList<Hely> &helyek, const QList<Resz> &reszek, double szelesseg)
{
    const double sorMagassag = savok.sorMagassag;
    Band &band = def.add(Band(BandKind::Detail, QStringLiteral("Tetel"), sorMagassag));
    ListaSorStilusElemek(band, szelesseg);
    QList<SorKitoltes> kitoltesek;
    for (qsizetype i = 0; i < helyek.size(); ++i) {
        const Hely &hely = helyek.at(i);
        // The column has a title but no item in the row, which leaves the space free for the
        // filler's text to run over.
        if (savok.uresOszlopok.contains(hely.oszlop->mezo))
            continue;
        if (savok.irasOszlopok.contains(hely.oszlop->mezo)) {
            Item &vonal = band.add(lineItem(hely.nev, QRectF(hely.x, sorMagassag - 0.3, hely.szelesseg, 0.1), LinePosition::Bottom, 0.2, Qt::DotLine));
            vonal.growWithBand = false;
            continue;
        }
        Item &item = SorElem(band, savok, hely.nev, *hely.oszlop, QRectF(hely.x, 0, SorSzelesseg(savok, helyek, i), sorMagassag), hely.oszlop->igazitas());
        // The main filler wraps only when asked to, as it may run over empty columns instead; the
        // companion fillers wrap in any case.
        if (Kitolto(savok, hely.oszlop->mezo) && (hely.oszlop->mezo != savok.kitolto || savok.kitoltoTordel)) {
            item.wordWrap = true;
            item.stretch = true;
        }
        if (savok.uresRejtve || Szamitott(savok, hely.oszlop->mezo))
            kitoltesek.append({hely.nev, SorSzoveg(savok, hely.oszlop->mezo), Szamitott(savok, hely.oszlop->mezo), false, true});
    }
    for (const Resz &resz : reszek) {
        if (resz.mezo.isEmpty())
            continue;
        const ListaOszlopLeiras &oszlop = TablaOszlop(savok.tabla, resz.mezo);
        // The "2" keeps the name apart from an item of the same field in the first line. With
        // plain field names the list must not print that field in both lines.
        const QString nev = savok.masodikSorMezoNevvel ? oszlop.mezo : oszlop.mezo + QStringLiteral("2");
        Item &item = SorElem(band, savok, nev, oszlop, QRectF(resz.x, sorMagassag, resz.szelesseg, sorMagassag), Qt::AlignLeft);
        item.wordWrap = true;
        item.stretch = true;
        // When the filler's text wraps, the second line moves down with it and is not printed
        // over.
        item.shiftRelativeTo = savok.kitolto;
        kitoltesek.append({nev, SorSzoveg(savok, resz.mezo), Szamitott(savok, resz.mezo), true, resz.be});
    }
    const bool vanMasodikSor = !reszek.isEmpty();
    // Everything is captured by value, because the function runs for each row when the report
    // prints, after TetelSav has returned.
    band.beforePrint = [kitoltesek, vanMasodikSor, sorMagassag, mindig = savok.masodikSorMindig, uresRejtve = savok.uresRejtve,
                        racsozas = savok.racsozas, satirozas = savok.satirozas](BandInstance &sor) {
        // The second line shows the parts asked for that are not blank; the row is two lines high
        // when any of them shows.
        bool masodikSor = mindig;
        for (const SorKitoltes &k : kitoltesek) {
            const QString szoveg = k.szoveg(sor);
            Item *item = sor.band.item(k.nev);
            if (k.szamitott)
                item->text = szoveg;
            const bool ures = szoveg.trimmed().isEmpty();
            // A second-line part needs to be asked for and to have text, while a first-line item
            // is hidden only if it is blank and the list hides blanks.
            item->visible = k.masodik ? k.be && !ures : !(uresRejtve && ures);
            masodikSor = masodikSor || (k.masodik && item->visible);
        }
        // With lines of 4.5 mm the row is 9 or 4.5 mm high. It is set for each row anew; a list
        // without a second line keeps its designed height.
        if (vanMasodikSor)
            sor.band.height = masodikSor ? 2 * sorMagassag : sorMagassag;
        // Comes last, since the shading is fitted to the height just set.
        ListaSorStilus(sor, racsozas, satirozas);
    };
}

void OsszesitoSav(ReportDef &def, const ListaSavok &savok, const QList<Hely> &helyek, double szelesseg)
{
    // A list without totals gets at most a closing line, and no summary band at all if that is not
    // wanted either.
    if (savok.osszegek.isEmpty()) {
        if (savok.zaroVonal)
            def.add(Band(BandKind::Summary, QStringLiteral("Zaro"), 2))
                .add(lineItem(QStringLiteral("ZaroVonal"), QRectF(0, 0.5, szelesseg, 0.2), LinePosition::Top));
        return;
    }
    Band &band = def.add(Band(BandKind::Summary, QStringLiteral("Osszesito"), 7));
    band.add(lineItem(QStringLiteral("OsszesitoVonal"), QRectF(0, 0.5, szelesseg, 0.2), LinePosition::Top));
    const auto szoveg = [&band, &savok](const QString &nev, const Hely &hely, const QString &text, Qt::Alignment igazitas) {
        Item &item = band.add(textItem(nev, QRectF(hely.x, 1.5, hely.szelesseg, SorMagassag), text, ListaBetu(savok, true), igazitas | Qt::AlignTop));
        item.visible = savok.osszegekLathatok;
    };
    const auto hely = [&helyek](const QString &mezo) {
        return std::find_if(helyek.begin(), helyek.end(), [&mezo](const Hely &h) { return h.oszlop->mezo == mezo; });
    };
    for (const ListaOsszeg &osszeg : savok.osszegek) {
        const auto alatta = hely(osszeg.mezo);
        // A total with no column above it could not be read, so a missing column is treated as an
        // error in the list's definition.
        if (alatta == helyek.end())
            throw std::logic_error("list printout: a total under no printed column " + osszeg.mezo.toStdString());
        szoveg(osszeg.nev, *alatta, osszeg.szoveg, alatta->oszlop->igazitas());
    }
    const auto elso = hely(savok.osszegek.first().mezo);
    // The label goes into the column just left of the first total in savok.osszegek, right-aligned
    // to end beside the number. If that total stands in the first column there is no room, and the
    // label is left out.
    if (elso != helyek.begin())
        szoveg(QStringLiteral("OsszesenFelirat"), *(elso - 1), QStringLiteral("Összesen:"), Qt::AlignRight);
}

} // namespace

// Needs the page settings in def. The positions point into savok only during this call; the bands
// keep copies, so savok may be a local of the caller.
void ListaOszlopSavok(ReportDef &def, const ListaSavok &savok)
{
    const double szelesseg = ListaSzelesseg(def);
    const QList<Hely> helyek = Helyek(savok, szelesseg);
    const QList<Resz> reszek = Reszek(savok, helyek);
    OszlopfejSav(def, savok, helyek, reszek, szelesseg);
    TetelSav(def, savok, helyek, reszek, szelesseg);
    OsszesitoSav(def, savok, helyek, szelesseg);
}

// Gives one value the same text as in a printed row, for use outside the bands. Money comes
// without its suffix, since that belongs to the title, and an unknown field throws.
QString ListaOszlopSzoveg(const QList<ListaOszlopLeiras> &tabla, const QString &mezo, const QVariant &ertek)
{
    return ListaErtek(TablaOszlop(tabla, mezo))(ertek);
}
