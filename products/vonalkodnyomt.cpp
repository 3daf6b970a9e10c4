/*
 * Prints barcode labels for the products of a document or of the product list.
 * VonalkodNyomtatasInditas has VonalkodSorokKeszitese fill a temporary table, then runs the dialog
 * on it and drops the table at the end. The dialog loads its stored settings and the rows in
 * FormShow. On OK it checks the sizes, saves the settings, turns the rows into label contents and
 * lays them out as a report for preview. The public fields of the form, such as PeldanyszamMod and
 * PolchelyOszlop, steer what is loaded and shown, so they must be set before it opens.
 */
#include "products/vonalkodnyomt.h"

#include "core/bizonylattipusok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/print/preview.h"
#include "core/print/stilusbeallalap.h"
#include "platform/db/query.h"
#include "platform/report/barcode.h"
#include "platform/report/fonts.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportsource.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <cmath>

using namespace report;

namespace {

// Prefix of the setting names this window stores. The page controls get the same prefix, so the
// whole window's settings stay together.
const QString Elotag = QStringLiteral("Vonalkodnyomt_");
// The order follows the block numbers used to index Stilusok and StilusGombok. The names are also
// part of the stored setting keys, so renaming one would lose the style saved under it.
const char *const BlokkNevek[] = {"FormatumCikkszam", "FormatumTermeknev", "FormatumAr", "FormatumEgyediSzoveg", "FormatumPolchely"};
// The positions match the type and width tables in Tipus and VonalkodSzelesseg, so a new format
// must be added in all three places. The text itself is what gets stored as the chosen format.
const QStringList Formatumok{QStringLiteral("CODE 128"), QStringLiteral("CODE 39"), QStringLiteral("EAN-8"), QStringLiteral("EAN-13"),
                             QStringLiteral("UPC-A")};
// VonalkodArSzoveg picks its form by comparing with entries 1, 2 and 3 of this list and treats
// everything else as entry 0. Reordering the list would change the printed prices.
const QStringList ArFormatumok{QStringLiteral("ártípus felirattal"), QStringLiteral("csak ár feltüntetése"), QStringLiteral("egységárként (+mee.)"),
                               QStringLiteral("eladási ár felirattal")};
// Height of the price line in millimetres, the unit of the label layout. It also decides where the
// text lines below the price begin.
const double ArSorMagassag = 3.175;

// The barcode's type and its fixed width on the label.
BarcodeType Tipus(int formatum)
{
    // The index is held between 0 and 4, so a combo without a selection, index -1, counts as the
    // first format.
    static const BarcodeType tipusok[] = {BarcodeType::Code128, BarcodeType::Code39, BarcodeType::Ean8, BarcodeType::Ean13, BarcodeType::UpcA};
    return tipusok[qBound(0, formatum, 4)];
}
double VonalkodSzelesseg(int formatum)
{
    // Widths in millimetres, in the order of Formatumok. They do not depend on the code's length
    // or the label's size; RiportKeszites just centres the bars.
    static const double szelessegek[] = {47.498, 47.498, 28.617, 38.1, 38.1};
    return szelessegek[qBound(0, formatum, 4)];
}

QString Olvas(const QString &nev, const QString &alap)
{
    return RegOlvas(true, Beall::Nyomtatas, Elotag + nev, alap);
}
void Ir(const QString &nev, const QString &ertek)
{
    RegIras(true, Beall::Nyomtatas, Elotag + nev, ertek);
}
// Selects the stored text. A text that is no longer in the list, for example after an entry was
// reworded, falls back to the first item so the combo is not left empty.
void ComboSzoveg(QComboBox *combo, const QString &szoveg)
{
    const int index = combo->findText(szoveg);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// betuStilus is a set of bits, so several styles can be on at once. Bold and italic go through the
// constructor, underline and strikeout are set afterwards.
FontSpec Betu(const BlokkStilus &s)
{
    FontSpec font(s.betuNev, s.betuMeret, s.betuStilus & TStilusBeallAlapForm::Felkover, s.betuStilus & TStilusBeallAlapForm::Dolt);
    font.underline = s.betuStilus & TStilusBeallAlapForm::Alahuzott;
    font.strikeOut = s.betuStilus & TStilusBeallAlapForm::Athuzott;
    return font;
}
// Any value other than centre or right gives left alignment. The text is kept at the top of its
// box, which the stacking of the lines in RiportKeszites relies on.
Qt::Alignment Igazitas(const BlokkStilus &s)
{
    return (s.igazitas == TStilusBeallAlapForm::Kozepre  ? Qt::AlignHCenter
            : s.igazitas == TStilusBeallAlapForm::Jobbra ? Qt::AlignRight
                                                         : Qt::AlignLeft)
         | Qt::AlignTop;
}

// The height of a text broken into the width, as the report lays it out.
double SzovegMagassag(const QString &szoveg, const FontSpec &font, double szelesseg)
{
    // Pixels per millimetre on the report's reference device: at 254 dpi this is 10, so a width of
    // 40 mm is measured as 400 pixels and the height is divided by 10 again.
    const double mmPx = referenceDpi() / 25.4;
    // The font and device are the report's own. Measuring with screen metrics could break lines
    // elsewhere, and the computed heights would not fit the printed text.
    const QFontMetricsF metrics(printFont(font), referenceDevice());
    // The height of 1e6 is in effect unlimited, so the width alone decides where the text wraps.
    const QRectF terulet = metrics.boundingRect(QRectF(0, 0, szelesseg * mmPx, 1e6), Qt::TextWordWrap, szoveg);
    return terulet.height() / mmPx;
}

} // namespace

// --- Texts -----------------------------------------------------------------------------------------

QString VonalkodLekerdezesSQL(const VonalkodForras &f)
{
    // Builds the query that Termekek reads by column position. The shelf column must therefore be
    // present in each variant, as the eighth one.
    const bool termekLista = f.tabla.compare(QLatin1String("#temptermekek"), Qt::CaseInsensitive) == 0;
    QString sql = QStringLiteral("select tmp.ID, tmp.MEGNEVEZES, tmp.TERMEKKOD, tmp.CIKKSZAM, tmp.MEE, tmp.NETTOAR, tmp.BRUTTOAR ");
    // Without shelves the product code fills the eighth column just to keep the positions. With
    // shelves, the product list's own table already has the column, while for other tables it is
    // looked up by product and warehouse, which requires a raktarid column in the table.
    if (!f.polchely)
        sql += QStringLiteral(",tmp.TERMEKKOD as POLCHELYAZONOSITO ");
    else if (termekLista)
        sql += QStringLiteral(",tmp.POLCHELYAZONOSITO ");
    else
        sql += QStringLiteral(",(select p.azonosito from polchely p where p.termekid=tmp.id and p.raktarid=tmp.raktarid) as POLCHELYAZONOSITO ");
    sql += QStringLiteral("from ") + TempTablaNev(f.tabla) + QStringLiteral(" tmp ");
    // An id of 0 means no restriction, so every row of the table is read.
    if (f.termekId > 0)
        sql += QStringLiteral("where tmp.id=") + QString::number(f.termekId) + QLatin1Char(' ');
    // The sort field is pasted into the SQL text, so it must be one of these names. Anything else
    // leads to sorting by product name.
    QStringList oszlopok{QStringLiteral("ID"),  QStringLiteral("MEGNEVEZES"), QStringLiteral("TERMEKKOD"), QStringLiteral("CIKKSZAM"),
                         QStringLiteral("MEE"), QStringLiteral("NETTOAR"),    QStringLiteral("BRUTTOAR")};
    // Only the product list's table holds this column itself. Elsewhere it is the result of the
    // subquery, and a reference to it with the tmp prefix would fail.
    if (termekLista && f.polchely)
        oszlopok << QStringLiteral("POLCHELYAZONOSITO");
    const QString mezo = f.rendezesiMezo.toUpper();
    // Any direction other than DESC, in upper or lower case, is taken as ascending, including an
    // empty one.
    const QString irany = f.rendezesiIrany.toUpper() == QLatin1String("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (oszlopok.contains(mezo))
        sql += QStringLiteral("order by tmp.") + mezo + QLatin1Char(' ') + irany;
    else
        sql += QStringLiteral("order by tmp.megnevezes ");
    return sql;
}

// For a net price shown as "100 Ft" with unit "db", the four formats in list order give "Nettó 100
// Ft", "100 Ft+ÁFA", "100 Ft+ÁFA/db" and "Eladási ár: 100 Ft+ÁFA". For a gross price the "+ÁFA"
// part is left out and the first format starts with "Bruttó".
QString VonalkodArSzoveg(const QString &formatum, bool brutto, double ar, const QString &mee)
{
    const QString osszeg = SzamFormat(Futas.EgysegarTizedes, ar) + QStringLiteral(" Ft");
    const QString afa = brutto ? QString() : QStringLiteral("+ÁFA");
    if (formatum == ArFormatumok.at(1))
        return osszeg + afa;
    if (formatum == ArFormatumok.at(2))
        return osszeg + afa + QLatin1Char('/') + mee;
    if (formatum == ArFormatumok.at(3))
        return QStringLiteral("Eladási ár: ") + osszeg + afa;
    // Also the result for an unknown format. The word in front already says net or gross, so
    // "+ÁFA" is not added.
    return (brutto ? QStringLiteral("Bruttó ") : QStringLiteral("Nettó ")) + osszeg;
}

// Cuts the name to hossz characters; 0 or less keeps it whole. "Piros alma" cut to 6 gives "Piros
// ", which is trimmed and becomes "Piros...". The dots come on top of the limit, so the result can
// be three characters longer than hossz.
QString TermeknevRovidites(const QString &nev, int hossz)
{
    const QString teljes = nev.trimmed();
    if (hossz <= 0)
        return teljes;
    const QString rovid = teljes.left(hossz).trimmed();
    return rovid.size() < teljes.size() ? rovid + QStringLiteral("...") : rovid;
}

// Replaces the markers a user can type into the fixed text. The line break markers are needed
// because the text is entered in a single-line field.
QString FixSzovegHelyettesites(const QString &szoveg)
{
    QString s = szoveg;
    s.replace(QStringLiteral("#13"), QStringLiteral("\n"));
    s.replace(QStringLiteral("<br>"), QStringLiteral("\n"), Qt::CaseInsensitive);
    s.replace(QStringLiteral("#ÚJSOR"), QStringLiteral("\n"), Qt::CaseInsensitive);
    const QLocale helyi = QLocale::system();
    // The time is taken once, so all date and time markers in the text show the same moment.
    const QDateTime most = QDateTime::currentDateTime();
    // The longer marker must be handled before #DÁTUM, which is its beginning. In the other order
    // "#DÁTUMÉSIDŐ" would become the date followed by a stray "ÉSIDŐ".
    s.replace(QStringLiteral("#DÁTUMÉSIDŐ"), helyi.toString(most.date(), QLocale::ShortFormat) + QLatin1Char(' ') + helyi.toString(most.time(), QLocale::LongFormat),
              Qt::CaseInsensitive);
    s.replace(QStringLiteral("#DÁTUM"), helyi.toString(most.date(), QLocale::ShortFormat), Qt::CaseInsensitive);
    return s;
}

// --- Window ----------------------------------------------------------------------------------------

TVonalkodNyomtForm::TVonalkodNyomtForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), QStringLiteral("vonalkodnyomtatas.htm"), parent)
{
    setObjectName(QStringLiteral("VonalkodNyomtForm"));
    Fejlec->setFelirat(QStringLiteral("Vonalkód nyomtatása"));
    setWindowTitle(QStringLiteral("Vonalkód nyomtatása"));

    // Creates the style button of one block and enters it in StilusGombok. It has to be called for
    // each block, since FuggoVezerlok goes through the whole array without checking for null.
    const auto stilusGomb = [this](int blokk) {
        auto *gomb = new QPushButton(QStringLiteral("Stílus beállítása"), this);
        gomb->setAutoDefault(false);
        connect(gomb, &QPushButton::clicked, this, [this, blokk] { StilusMeghivas(blokk); });
        StilusGombok[blokk] = gomb;
        return gomb;
    };

    LapVezerlok = new EtikettLapVezerlok(this, 26, 5, true);

    FormatumCombo = new QComboBox(this);
    FormatumCombo->addItems(Formatumok);
    PeldanyFelirat = new QLabel(QStringLiteral("Vonalkód példányszám termékenként:"), this);
    VonalkodPeldany = new QSpinBox(this);
    VonalkodPeldany->setRange(1, 999);
    CBCikkszam = new QCheckBox(QStringLiteral("Cikkszám megjelenítése"), this);
    CBTermeknev = new QCheckBox(QStringLiteral("Terméknév megjelenítése:"), this);
    NevHosszCombo = new QComboBox(this);
    NevHosszCombo->addItem(QStringLiteral("minden karakter"));
    // The entries run from 15 to 95 in steps of 5 after "minden karakter" at index 0. Tartalmak
    // computes the limit back from the index, so a change of the start or step must be made there
    // too.
    for (int n = 15; n <= 95; n += 5)
        NevHosszCombo->addItem(QStringLiteral("max. %1 karakter").arg(n));
    CBEgysegar = new QCheckBox(QStringLiteral("Egységár megjelenítése:"), this);
    EarCombo = new QComboBox(this);
    // Index 1 must stay gross: Tartalmak tests for it, and the index itself is what is stored.
    EarCombo->addItems({QStringLiteral("nettó"), QStringLiteral("bruttó")});
    ArFormatumCombo = new QComboBox(this);
    ArFormatumCombo->addItems(ArFormatumok);
    CBFixSzoveg = new QCheckBox(QStringLiteral("Egyedi (fix) szöveg megjelenítése:"), this);
    FixSzoveg = new QLineEdit(this);
    FixSzoveg->setMaxLength(255);
    CBPolchely = new QCheckBox(QStringLiteral("Polchely megjelenítése"), this);
    auto *tartalmi = new QGroupBox(QStringLiteral("Tartalmi beállítások:"), this);
    auto *tartalmiRacs = new QGridLayout(tartalmi);
    Sor(tartalmiRacs, QStringLiteral("Vonalkód formátum:"), FormatumCombo);
    tartalmiRacs->addWidget(PeldanyFelirat, tartalmiRacs->rowCount(), 0);
    // Adding the label has just created a new row, so rowCount() - 1 is that same row.
    tartalmiRacs->addWidget(VonalkodPeldany, tartalmiRacs->rowCount() - 1, 1);
    // Adds a row with the check box on the left and up to two fields plus the style button on the
    // right. A null pointer means there is no such field.
    const auto sor = [&](QCheckBox *doboz, QWidget *a, QWidget *b, QPushButton *gomb) {
        const int r = tartalmiRacs->rowCount();
        tartalmiRacs->addWidget(doboz, r, 0);
        auto *mezok = new QHBoxLayout;
        for (QWidget *w : {a, b})
            if (w)
                mezok->addWidget(w);
        mezok->addWidget(gomb);
        tartalmiRacs->addLayout(mezok, r, 1);
    };
    sor(CBCikkszam, nullptr, nullptr, stilusGomb(FormatumCikkszam));
    sor(CBTermeknev, NevHosszCombo, nullptr, stilusGomb(FormatumTermeknev));
    auto *arFelirat = new QLabel(QStringLiteral("Árformátum:"), this);
    sor(CBEgysegar, EarCombo, arFelirat, stilusGomb(FormatumAr));
    tartalmiRacs->addWidget(ArFormatumCombo, tartalmiRacs->rowCount(), 1);
    sor(CBFixSzoveg, FixSzoveg, nullptr, stilusGomb(FormatumEgyediSzoveg));
    sor(CBPolchely, nullptr, nullptr, stilusGomb(FormatumPolchely));

    AbraMagassag = new QDoubleSpinBox(this);
    AbraMagassag->setRange(2, 99);
    AbraMagassag->setDecimals(1);
    SzovegHely = new QLabel(this);
    auto *egyeb = new QGroupBox(QStringLiteral("Egyéb beállítások:"), this);
    auto *egyebRacs = new QGridLayout(egyeb);
    Sor(egyebRacs, QStringLiteral("Vonalkód ábra mérete (magassága):"), AbraMagassag);
    Sor(egyebRacs, QStringLiteral("Az etiketten a szövegrésznek fennmaradó hely:"), SzovegHely);

    Elrendezes(LapVezerlok->Elrendezes({tartalmi, egyeb}));
    // The signals are connected last, so setting the ranges above does not start the handlers
    // while the window is still being put together.
    Kapcsolatok();
}

TVonalkodNyomtForm::~TVonalkodNyomtForm() = default;

void TVonalkodNyomtForm::Kapcsolatok()
{
    // One handler serves all the check boxes and works out the whole state anew, so the order of
    // clicks does not matter.
    for (QCheckBox *doboz : {CBCikkszam, CBTermeknev, CBEgysegar, CBFixSzoveg, CBPolchely})
        connect(doboz, &QCheckBox::toggled, this, &TVonalkodNyomtForm::FuggoVezerlok);
    connect(AbraMagassag, &QDoubleSpinBox::valueChanged, this, &TVonalkodNyomtForm::SzovegHelyFrissites);
    // A change in the page controls can alter the label's height, and with it the room left for
    // text.
    connect(LapVezerlok, &EtikettLapVezerlok::valtozas, this, &TVonalkodNyomtForm::SzovegHelyFrissites);
}

void TVonalkodNyomtForm::FuggoVezerlok()
{
    NevHosszCombo->setEnabled(CBTermeknev->isChecked());
    EarCombo->setEnabled(CBEgysegar->isChecked());
    ArFormatumCombo->setEnabled(CBEgysegar->isChecked());
    FixSzoveg->setEnabled(CBFixSzoveg->isChecked());
    const QCheckBox *dobozok[BlokkSzam] = {CBCikkszam, CBTermeknev, CBEgysegar, CBFixSzoveg, CBPolchely};
    // A style button shows when its block is ticked and the check box itself has not been hidden,
    // as the shelf one is without a shelf column. isHidden is used because isVisible would also be
    // false while the window is not on screen.
    for (int blokk = 0; blokk < BlokkSzam; ++blokk)
        StilusGombok[blokk]->setVisible(dobozok[blokk]->isChecked() && !dobozok[blokk]->isHidden());
}

// Shows the height left for text under the bars. With a 297 mm page, 13.5 mm page margins at top
// and bottom and 9 rows, a label is 270 / 9 = 30 mm high; label margins of 2 mm each and 10 mm
// bars leave 16 mm. The fraction is cut off, so 16.9 also shows as 16 mm.
void TVonalkodNyomtForm::SzovegHelyFrissites()
{
    const EtikettLap lap = LapVezerlok->Lap();
    const double hely = (lap.hosszusag - lap.lapFelso - lap.lapAlso) / lap.sorok - lap.felso - lap.also - AbraMagassag->value();
    SzovegHely->setText(QString::number(int(std::trunc(hely))) + QStringLiteral(" mm"));
}

void TVonalkodNyomtForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigNyomtat"));
    AblakPozicioBetoltes(this);
    // Only the number field is hidden. Its label PeldanyFelirat stays, because in the other modes
    // it tells where the number of labels comes from.
    VonalkodPeldany->setVisible(PeldanyszamMod);
    // Must precede FuggoVezerlok, which looks at whether this box is hidden to decide about its
    // style button.
    CBPolchely->setVisible(PolchelyOszlop);
    BeallitasokBetoltese();
    // Called directly as well as by signal: a check box whose loaded value equals its present one
    // sends no toggled signal, and its dependent controls would keep their initial state.
    FuggoVezerlok();
    SzovegHelyFrissites();
    Termekek();
    LapVezerlok->ElsoOszlop->setFocus();
}

void TVonalkodNyomtForm::BeallitasokBetoltese()
{
    // The company's id is added to the keys of the fixed text, so each company keeps its own. The
    // other settings read here have no such suffix and are shared by the companies.
    const QString ceg = QString::number(Futas.AktCegID);
    // Until a format has been stored for this window, the general barcode type setting supplies
    // it. The net or gross choice below falls back on a general setting in the same way.
    ComboSzoveg(FormatumCombo, Olvas(QStringLiteral("formátum"), BeallitasOlvas(Beall::VonalkodTipus)));
    // The copy count is read just in the mode that shows it. The spin box limits the value to its
    // range of 1 to 999, whatever was stored.
    if (PeldanyszamMod)
        VonalkodPeldany->setValue(int(TaroltSzam(Olvas(QStringLiteral("peldanypertermek"), QStringLiteral("1")), 1)));
    CBTermeknev->setChecked(Olvas(QStringLiteral("terméknév"), QStringLiteral("0")) == QLatin1String("1"));
    ComboSzoveg(NevHosszCombo, Olvas(QStringLiteral("terméknév_rövid"), QStringLiteral("minden karakter")));
    CBCikkszam->setChecked(Olvas(QStringLiteral("cikkszám"), QStringLiteral("0")) == QLatin1String("1"));
    CBEgysegar->setChecked(Olvas(QStringLiteral("egységár"), QStringLiteral("0")) == QLatin1String("1"));
    EarCombo->setCurrentIndex(Olvas(QStringLiteral("earcomboindex"), BeallitasOlvas(Beall::BruttoarHasznalat)) == QLatin1String("1") ? 1 : 0);
    ComboSzoveg(ArFormatumCombo, Olvas(QStringLiteral("árformátum"), ArFormatumok.first()));
    CBFixSzoveg->setChecked(Olvas(QStringLiteral("fixszöveg_CEGID") + ceg, QStringLiteral("0")) == QLatin1String("1"));
    FixSzoveg->setText(Olvas(QStringLiteral("fixszöveg_sor1_CEGID") + ceg, QString()));
    if (PolchelyOszlop)
        CBPolchely->setChecked(Olvas(QStringLiteral("polchely"), QStringLiteral("0")) == QLatin1String("1"));
    LapVezerlok->Betoltes(Elotag);
    AbraMagassag->setValue(TaroltSzam(Olvas(QStringLiteral("abra_magassag"), QStringLiteral("10")), 10));
    for (int blokk = 0; blokk < BlokkSzam; ++blokk) {
        const QString nev = QLatin1String(BlokkNevek[blokk]);
        BlokkStilus &s = Stilusok[blokk];
        s.betuNev = Olvas(nev + QStringLiteral("_betuneve"), QStringLiteral("Arial"));
        s.betuMeret = int(TaroltSzam(Olvas(nev + QStringLiteral("_betumeret"), QStringLiteral("8")), 8));
        // The alignment is stored as a Hungarian word. A missing or unknown word means centred.
        const QString igazitas = Olvas(nev + QStringLiteral("_igazitas"), QStringLiteral("közép"));
        s.igazitas = igazitas == QLatin1String("bal")    ? TStilusBeallAlapForm::Balra
                   : igazitas == QLatin1String("jobb") ? TStilusBeallAlapForm::Jobbra
                                                       : TStilusBeallAlapForm::Kozepre;
        // The style is stored as joined words, so "BOLDITALIC" sets both bits. Searching for the
        // parts works because none of the four words contains another.
        const QString stilus = Olvas(nev + QStringLiteral("_stilus"), QString()).toUpper();
        s.betuStilus = (stilus.contains(QLatin1String("BOLD")) ? TStilusBeallAlapForm::Felkover : 0)
                     | (stilus.contains(QLatin1String("ITALIC")) ? TStilusBeallAlapForm::Dolt : 0)
                     | (stilus.contains(QLatin1String("UNDERLINE")) ? TStilusBeallAlapForm::Alahuzott : 0)
                     | (stilus.contains(QLatin1String("STRIKEOUT")) ? TStilusBeallAlapForm::Athuzott : 0);
    }
}

// The counterpart of BeallitasokBetoltese: the key names and value formats must be kept the same
// in both, or a saved choice will come back as its default.
void TVonalkodNyomtForm::BeallitasokMentese()
{
    const QString ceg = QString::number(Futas.AktCegID);
    Ir(QStringLiteral("formátum"), FormatumCombo->currentText());
    // In the other modes the count was not loaded, so saving it would overwrite the user's stored
    // number with whatever the hidden field holds. The shelf check box is treated likewise.
    if (PeldanyszamMod)
        Ir(QStringLiteral("peldanypertermek"), QString::number(VonalkodPeldany->value()));
    Ir(QStringLiteral("terméknév"), BoolSzoveg(CBTermeknev->isChecked()));
    Ir(QStringLiteral("terméknév_rövid"), NevHosszCombo->currentText());
    Ir(QStringLiteral("cikkszám"), BoolSzoveg(CBCikkszam->isChecked()));
    Ir(QStringLiteral("egységár"), BoolSzoveg(CBEgysegar->isChecked()));
    Ir(QStringLiteral("earcomboindex"), QString::number(EarCombo->currentIndex()));
    Ir(QStringLiteral("árformátum"), ArFormatumCombo->currentText());
    Ir(QStringLiteral("fixszöveg_CEGID") + ceg, BoolSzoveg(CBFixSzoveg->isChecked()));
    Ir(QStringLiteral("fixszöveg_sor1_CEGID") + ceg, FixSzoveg->text());
    if (PolchelyOszlop)
        Ir(QStringLiteral("polchely"), BoolSzoveg(CBPolchely->isChecked()));
    LapVezerlok->Mentes(Elotag);
    Ir(QStringLiteral("abra_magassag"), QString::number(AbraMagassag->value()));
    for (int blokk = 0; blokk < BlokkSzam; ++blokk) {
        // Without a shelf column the style button of this block is hidden and its style cannot be
        // changed, so its stored values are left untouched.
        if (blokk == FormatumPolchely && !PolchelyOszlop)
            continue;
        const QString nev = QLatin1String(BlokkNevek[blokk]);
        const BlokkStilus &s = Stilusok[blokk];
        Ir(nev + QStringLiteral("_betuneve"), s.betuNev);
        Ir(nev + QStringLiteral("_betumeret"), QString::number(s.betuMeret));
        Ir(nev + QStringLiteral("_igazitas"), s.igazitas == TStilusBeallAlapForm::Balra    ? QStringLiteral("bal")
                                             : s.igazitas == TStilusBeallAlapForm::Jobbra ? QStringLiteral("jobb")
                                                                                          : QStringLiteral("közép"));
        // An empty text means plain type and is written too; otherwise a style switched off
        // earlier would return at the next loading.
        QString stilus;
        if (s.betuStilus & TStilusBeallAlapForm::Felkover)
            stilus += QStringLiteral("BOLD");
        if (s.betuStilus & TStilusBeallAlapForm::Dolt)
            stilus += QStringLiteral("ITALIC");
        if (s.betuStilus & TStilusBeallAlapForm::Alahuzott)
            stilus += QStringLiteral("UNDERLINE");
        if (s.betuStilus & TStilusBeallAlapForm::Athuzott)
            stilus += QStringLiteral("STRIKEOUT");
        Ir(nev + QStringLiteral("_stilus"), stilus);
    }
}

// The style window works on its own copy of the values, and Cancel leaves the block as it was. An
// accepted style is kept in Stilusok and reaches the stored settings when the barcode window is
// confirmed with OK.
void TVonalkodNyomtForm::StilusMeghivas(int blokk)
{
    BlokkStilus &s = Stilusok[blokk];
    TStilusBeallAlapForm form(this);
    form.BetuNev = s.betuNev;
    form.BetuMeret = s.betuMeret;
    form.Igazitas = s.igazitas;
    form.BetuStilus = s.betuStilus;
    if (form.exec() != QDialog::Accepted)
        return;
    s.betuNev = form.BetuNev;
    s.betuMeret = form.BetuMeret;
    s.igazitas = form.Igazitas;
    s.betuStilus = form.BetuStilus;
}

void TVonalkodNyomtForm::Termekek()
{
    // Emptied first, so that showing the window again does not double the rows.
    m_termekek.clear();
    VonalkodForras forras{VonalkodForrasTabla, NyomtatandoTermekID, PolchelyOszlop, RendezesiMezo, RendezesiIrany};
    QSqlQuery query = db::exec(DataModule1->MainConnection(), VonalkodLekerdezesSQL(forras));
    while (query.next()) {
        Termek t;
        // The values are taken by position as listed in VonalkodLekerdezesSQL; column 0 is the id,
        // which the label does not need. A NULL becomes an empty text or the price 0.
        t.megnevezes = query.value(1).toString();
        t.termekkod = query.value(2).toString();
        t.cikkszam = query.value(3).toString();
        t.mee = query.value(4).toString();
        t.nettoar = query.value(5).toDouble();
        t.bruttoar = query.value(6).toDouble();
        t.polchely = query.value(7).toString();
        m_termekek.append(t);
    }
}

bool TVonalkodNyomtForm::EllenorzesOk()
{
    FixSzoveg->setText(FixSzoveg->text().trimmed());
    // A ticked but blank fixed text is treated as not ticked, and the cleared tick is what gets
    // saved afterwards.
    if (CBFixSzoveg->isChecked() && FixSzoveg->text().isEmpty())
        CBFixSzoveg->setChecked(false);
    const EtikettLap lap = LapVezerlok->Lap();
    // The bars must fit between the label's own margins. With a 30 mm label and 2 mm margins, 26
    // mm is still accepted although it leaves no room for text, and 26.1 mm is refused.
    if (AbraMagassag->value() > (lap.hosszusag - lap.lapFelso - lap.lapAlso) / lap.sorok - lap.felso - lap.also)
        return Hiba(QStringLiteral("A megadott etikettmérethez a vonalkód ábra magassága túl nagy!"), AbraMagassag);
    return true;
}

// Returns one entry for each label to print, in the order of the loaded rows. Copies of one
// product follow each other.
QList<TVonalkodNyomtForm::Tartalom> TVonalkodNyomtForm::Tartalmak() const
{
    // Turns the list position back into a length: index 0 gives 0, which means the full name,
    // index 1 gives 15 and index 3 gives 25.
    const int hossz = NevHosszCombo->currentIndex() == 0 ? 0 : 15 + 5 * (NevHosszCombo->currentIndex() - 1);
    const bool brutto = EarCombo->currentIndex() == 1;
    const QString fix = CBFixSzoveg->isChecked() && !FixSzoveg->text().isEmpty() ? FixSzovegHelyettesites(FixSzoveg->text()) : QString();
    // Without the copy count mode the table already has one row per label, so each row is printed
    // once.
    const int peldany = PeldanyszamMod ? VonalkodPeldany->value() : 1;
    QList<Tartalom> tartalmak;
    for (const Termek &t : m_termekek) {
        Tartalom c;
        c.kod = t.termekkod;
        // An unticked price leaves the text empty, and RiportKeszites hides the price item on that
        // ground.
        if (CBEgysegar->isChecked())
            c.ar = VonalkodArSzoveg(ArFormatumCombo->currentText(), brutto, brutto ? t.bruttoar : t.nettoar, t.mee);
        if (CBCikkszam->isChecked())
            c.sorok[0] = t.cikkszam;
        if (CBTermeknev->isChecked()) {
            // An empty name still takes its line.
            const QString nev = TermeknevRovidites(t.megnevezes, hossz);
            c.sorok[1] = nev.isEmpty() ? QStringLiteral(" ") : nev;
        }
        // The fixed text is the same on every label. Its place, 2, matters: the order article
        // number, name, fixed text, shelf must match the style array in RiportKeszites.
        c.sorok[2] = fix;
        if (PolchelyOszlop && CBPolchely->isChecked())
            c.sorok[3] = t.polchely;
        for (int i = 0; i < peldany; ++i)
            tartalmak.append(c);
    }
    return tartalmak;
}

// Lays out the labels with two callbacks. The first, terv, creates the items of a label at their
// basic places; the second, kitoltes, writes in the content of a given label and stacks its text
// lines. EtikettRiport receives both along with the number of labels.
void TVonalkodNyomtForm::RiportKeszites()
{
    const EtikettLap lap = LapVezerlok->Lap();
    const QList<Tartalom> tartalmak = Tartalmak();
    const int formatum = FormatumCombo->currentIndex();
    const double szovegSzelesseg = lap.OszlopSzelesseg() - 1 - lap.bal - lap.jobb;
    const double vonalkodSzelesseg = VonalkodSzelesseg(formatum);
    const double abra = AbraMagassag->value();
    // The gap under the bars goes by the label height as entered.
    const double hezag = (lap.hosszusag - lap.lapFelso - lap.lapAlso) / lap.sorok >= 20 ? 1.5 : 0;
    const bool arral = CBEgysegar->isChecked();
    // With a top margin of 2 mm, 10 mm bars and a 1.5 mm gap the price starts at 13.5 mm. The text
    // then starts at 13.5 + 3.175 + 1.5 = 18.175 mm, or at 13.5 mm when no price is printed.
    const double arTeteje = lap.felso + abra + hezag;
    const double szovegTeteje = arral ? arTeteje + ArSorMagassag + 1.5 : arTeteje;
    const double szovegAlja = lap.EtikettMagassag() - lap.also;
    // The price style is missing here because the price has an item of its own. The rest follow
    // the order of Tartalom::sorok, not that of the block numbers.
    const BlokkStilus stilusok[4] = {Stilusok[FormatumCikkszam], Stilusok[FormatumTermeknev], Stilusok[FormatumEgyediSzoveg], Stilusok[FormatumPolchely]};

    // The order in which items are added is a contract with kitoltes, which finds them by number:
    // 0 the barcode, 1 the price, 2 to 5 the text lines.
    const auto terv = [&](Band &band, const QRectF &cimke) {
        const QPointF bal(cimke.left() + lap.bal, cimke.top());
        // The bars are centred in the text area: in a width of 60 mm a 38.1 mm code starts 10.95
        // mm from the left. The code itself is left empty until kitoltes supplies it.
        Item &kod = band.add(barcodeItem(QStringLiteral("Vonalkod"),
                                         QRectF(bal.x() + (szovegSzelesseg - vonalkodSzelesseg) / 2, bal.y() + lap.felso, vonalkodSzelesseg, abra),
                                         Tipus(formatum), QString()));
        kod.font = FontSpec(QStringLiteral("Courier New"), 8);
        band.add(textItem(QStringLiteral("Ar"), QRectF(bal.x(), bal.y() + arTeteje, szovegSzelesseg, ArSorMagassag), QString(),
                          Betu(Stilusok[FormatumAr]), Igazitas(Stilusok[FormatumAr])));
        // The four text items start at the same place with no height. Their real position depends
        // on the content above them, so kitoltes sets it for each label.
        for (int i = 0; i < 4; ++i) {
            Item &szoveg = band.add(textItem(QStringLiteral("Szoveg%1").arg(i), QRectF(bal.x(), bal.y() + szovegTeteje, szovegSzelesseg, 0), QString(),
                                             Betu(stilusok[i]), Igazitas(stilusok[i])));
            szoveg.wordWrap = true;
        }
    };
    // This lambda holds copies of what it needs, so it remains valid after the function returns.
    // The other one refers to local variables and can be used only while the function runs.
    const auto kitoltes = [tartalmak, szovegTeteje, szovegAlja, szovegSzelesseg, stilusok](const QList<Item *> &elemek, int szam) {
        const Tartalom &c = tartalmak.at(szam);
        elemek.at(0)->text = c.kod;
        elemek.at(0)->visible = true;
        elemek.at(1)->text = c.ar;
        elemek.at(1)->visible = !c.ar.isEmpty();
        // The lines one under the other, each in its block's style, down to the label's bottom margin.
        const double cimkeTeteje = elemek.at(2)->box.top() - szovegTeteje;
        // The label's top edge can be recovered from item 2 on repeated calls as well, because the
        // first line, when shown, is put back exactly at szovegTeteje.
        double y = szovegTeteje;
        for (int i = 0; i < 4; ++i) {
            Item *szoveg = elemek.at(2 + i);
            szoveg->text = c.sorok[i];
            // An empty line takes no height, so the next one moves up into its place. A line that
            // would begin at or below the bottom margin is left out.
            szoveg->visible = !c.sorok[i].isEmpty() && y < szovegAlja;
            if (!szoveg->visible)
                continue;
            // A line that is too tall gets just the remaining room. With y at 18, the bottom at 28
            // and a text of 12 mm, its height becomes 10; y then reaches 28 and the following
            // lines are hidden.
            const double magassag = qMin(SzovegMagassag(c.sorok[i], Betu(stilusok[i]), szovegSzelesseg), szovegAlja - y);
            szoveg->box.moveTop(cimkeTeteje + y);
            szoveg->box.setHeight(magassag);
            y += magassag;
        }
    };
    EtikettRiport(ppReport1, m_lapok, lap, QStringLiteral("Vonalkód nyomtatás"), int(tartalmak.size()), terv, kitoltes);
    BoritekNyomtatoBeallitas(ppReport1);
}

// A code the chosen symbology cannot draw leaves its labels without a barcode: the codes are named
// before the preview.
void TVonalkodNyomtForm::KihagyottKodokJelzese() const
{
    const BarcodeType tipus = Tipus(FormatumCombo->currentIndex());
    QStringList kodok;
    // Products without a code are passed over: their labels have no barcode in any format, so
    // changing the format would not help.
    for (const Termek &t : m_termekek)
        if (!t.termekkod.isEmpty() && !canEncodeBarcode(tipus, t.termekkod))
            kodok << t.termekkod + QStringLiteral(" (") + t.megnevezes + QLatin1Char(')');
    // A product has one row per label in the unit-by-unit modes, so the same code could otherwise
    // be listed many times.
    kodok.removeDuplicates();
    if (kodok.isEmpty())
        return;
    const bool egy = kodok.size() == 1;
    // The wording follows the Hungarian singular or plural according to the number of codes. The
    // list of codes is passed apart from the template, so a "%1" in a product's name is not taken
    // for a placeholder.
    Figyelmeztetes(TetelListaUzenet(QStringLiteral("Az alábbi %1 nem készíthető %2 vonalkód, ezért az %3 vonalkód nélkül készülnek:\r\n\r\n")
                                        .arg(egy ? QStringLiteral("termékkódból") : QStringLiteral("termékkódokból"), FormatumCombo->currentText(),
                                             egy ? QStringLiteral("etikettjei") : QStringLiteral("etikettjeik")),
                                    kodok, QStringLiteral("\r\n")),
                   QStringLiteral("Figyelmeztetés"));
}

// The settings are saved once the check has passed and before the preview, so they are kept even
// if the user then leaves without printing.
void TVonalkodNyomtForm::OKBtnClick()
{
    if (!EllenorzesOk())
        return;
    BeallitasokMentese();
    {
        // The block ends the life of the cursor object, so the hourglass covers the building of
        // the report and not the warning or the preview.
        HomokoraKurzor homokora;
        RiportKeszites();
    }
    KihagyottKodokJelzese();
    // The window closes only if the preview reports success; otherwise it stays open with its
    // settings for another try.
    if (RiportElonezet(ppReport1, 3))
        accept();
}

// --- Labels from documents and from the product list ------------------------------------------------

const QString VonalkodCimkeTabla = QStringLiteral("#tempbevettermekek");

// Creates the temporary table of label rows and returns their number, 0 when there is nothing to
// print. For the product list id is a warehouse; for a receipt or a transfer it is the document.
// With termekenkent a document's product gets one row, and the number of copies is asked in the
// window.
int VonalkodSorokKeszitese(const QString &forras, int id, bool termekenkent)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    const bool termekLista = forras == QLatin1String("TERMEKEK");
    const bool bevetelezes = forras == Bizonylat::Bevetelezes.tipus;
    // An unknown source returns before the table is touched, so an earlier table would still be
    // there.
    if (!termekLista && !bevetelezes && forras != Bizonylat::Atadas.tipus)
        return 0;
    // The table has a fixed name, so the one from a previous run must go before it can be created
    // again.
    TempTablaTorles(conn, VonalkodCimkeTabla);
    // The quantities per product (and warehouse), then one row per label: generate_series gives a
    // started unit its own label.
    QString mennyisegek;
    if (termekLista) {
        // The product list has no warehouse of its own in this query, so the given id is written
        // into each row for the later shelf lookup.
        mennyisegek = QStringLiteral("select mennyiseg as summennyiseg, id as termekid, %1 as raktarid from %2 where mennyiseg>0")
                          .arg(id)
                          .arg(TempTablaNev(QStringLiteral("#temptermekek")));
    } else {
        // Grouping by product alone merges the warehouses, and raktarid is then 0. Grouping by
        // warehouse too keeps the rows apart, so each label can show the shelf of its own
        // warehouse.
        const QString csoport = termekenkent ? QStringLiteral("bt.termekid") : QStringLiteral("bt.termekid, bt.raktarid");
        // The first arg call fills %1, used twice, together with %2 and %3, and the later ones
        // fill %4 and %5. For a receipt counted by units the lines with a positive quantity are
        // summed; in the other cases the lines that increase the stock are taken.
        mennyisegek = QStringLiteral("select sum(bt.mennyiseg) summennyiseg, %1%2 from biztetel bt where bt.fejtipus='%3' and bt.fejid=%4 and %5 group by %1")
                          .arg(csoport, termekenkent ? QStringLiteral(", 0 as raktarid") : QString(), forras)
                          .arg(id)
                          .arg(bevetelezes && !termekenkent ? QStringLiteral("bt.mennyiseg>0") : QStringLiteral("bt.keszletvaltozas>0"));
    }
    // The quantities are summed once, before the products are joined: the products with a code can
    // be a handful by the statistics, and the sum would then be recomputed for each of them.
    const bool egyenkent = !(termekenkent && !termekLista);
    QStringList feltetelek;
    // Needed just where the quantity sets the number of labels. A sum of 2.5 is rounded up to 3,
    // so generate_series yields three rows; per product there is one row regardless of the
    // quantity.
    if (egyenkent)
        feltetelek << QStringLiteral("m.summennyiseg>0");
    // For documents, products without a code or with a code of spaces are dropped. The product
    // list keeps them, and their labels come out without bars.
    if (!termekLista)
        feltetelek << QStringLiteral("t.termekkod is not null and length(rtrim(t.termekkod))>0");
    // The columns are the ones VonalkodLekerdezesSQL reads from the table. raktarid is not printed
    // but is needed there for the shelf subquery.
    TempTablaSelectbol(conn, VonalkodCimkeTabla,
                       QStringLiteral("with m as materialized (%1) "
                                      "select t.id, t.megnevezes, t.termekkod, t.cikkszam, t.mee, t.nettoar, t.bruttoar, m.raktarid "
                                      "from m join termek t on t.id=m.termekid%2%3")
                           .arg(mennyisegek,
                                egyenkent ? QStringLiteral(" cross join generate_series(1, ceil(m.summennyiseg)::integer) g") : QString(),
                                feltetelek.isEmpty() ? QString() : QStringLiteral(" where ") + feltetelek.join(QLatin1String(" and "))));
    return db::scalar(conn, QStringLiteral("select count(*) from ") + TempTablaNev(VonalkodCimkeTabla)).toInt();
}

// Entry point for printing from a document or from the product list: prepares the rows, runs the
// window and removes the table. A source it does not know is ignored without a message.
void VonalkodNyomtatasInditas(const QString &forras, int id, bool termekenkent)
{
    const bool termekLista = forras == QLatin1String("TERMEKEK");
    const bool bevetelezes = forras == Bizonylat::Bevetelezes.tipus;
    if (!termekLista && !bevetelezes && forras != Bizonylat::Atadas.tipus)
        return;
    const QSqlDatabase conn = DataModule1->MainConnection();
    // Drops the table on each way out from here on, including the early return below. The form is
    // created later than this guard and so is destroyed before the table goes.
    const auto takaritas = qScopeGuard([&] { TempTablaTorles(conn, VonalkodCimkeTabla); });
    // No rows means no window, just a message with the likely reasons. The line about negative
    // quantities appears for receipts counted by units, the case in which the quantity itself is
    // filtered.
    if (VonalkodSorokKeszitese(forras, id, termekenkent) == 0) {
        if (termekLista)
            Figyelmeztetes(QStringLiteral("A funkció csak akkor futtatható, ha Készlet oszlopban legalább 1 terméknek van készlete! "),
                           QStringLiteral("Figyelmeztetés"));
        else
            Figyelmeztetes(QStringLiteral("A megadott bizonylat alapján nem lehet vonalkódot nyomtatni! Lehetséges okok: \r"
                                          "- a bizonylat nem tartalmaz olyan terméket, melyhez lenne termékkód megadva a terméknyilvántartásban\r")
                               + (bevetelezes && !termekenkent ? QStringLiteral("- a bizonylat mínuszos mennyiséggel történt (pl. visszáru)\r") : QString())
                               + QStringLiteral("- a bizonylatot egy másik felhasználó törölte"),
                           QStringLiteral("Figyelmeztetés"));
        return;
    }
    TVonalkodNyomtForm form(QApplication::activeWindow());
    // Zero turns off the filter for a single product, so all prepared rows are printed.
    form.NyomtatandoTermekID = 0;
    form.VonalkodForrasTabla = VonalkodCimkeTabla;
    // A shelf belongs to a product in one warehouse. It is therefore not offered when the rows are
    // merged per product or when the product list was opened without a warehouse, as raktarid is 0
    // in both cases.
    form.PolchelyOszlop = !termekenkent && BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1") && !(termekLista && id == 0);
    // With one row per product the user enters the number of copies; otherwise the rows already
    // stand for single labels.
    form.PeldanyszamMod = termekenkent;
    form.RendezesiMezo = QStringLiteral("MEGNEVEZES");
    form.RendezesiIrany = QStringLiteral("ASC");
    // The text explains where the number of labels comes from. In the last two cases it stands
    // alone, without the number field.
    form.PeldanyFelirat->setText(termekenkent  ? QStringLiteral("Vonalkód példányszám termékenként:")
                                 : termekLista ? QStringLiteral("Vonalkód példányszám a készletmennyiség alapján!")
                                               : QStringLiteral("Vonalkód példányszám a bevételezett mennyiség alapján!"));
    // The result is not needed, because the report is built and previewed inside the window's own
    // OKBtnClick.
    form.exec();
}
