/*
 * Reads product rows from a spreadsheet into a temporary table for preview, then writes them to
 * the product table, as new products in mode 'U' or as changes of existing ones in mode 'M'.
 * SorokMegjelenitese loads the warehouse and shelf settings that later decisions use.
 * BeolvasasKezdete prepares the table, bans and caches, ElozetesEllenorzes compares the sheet's
 * names and codes with the stored products in one query, and SorBeolvasas uses that result row by
 * row. ImportalasVeglegesitese repeats the comparison on the stored rows and passes them in blocks
 * to TermekekIrasa.
 */
#include "products/termekimport.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The temporary table helpers and the base window take this name as it is, while SQL text gets it
// through TempTablaNev.
const QString Tabla = QStringLiteral("#temptermek");

} // namespace

// The base window is built before the member ImportMod gets its value, so the title is chosen from
// the parameter. The fields are created in both modes, which keeps the pointers valid for the code
// that reads them; SorokMegjelenitese later hides the rows that do not apply.
TTermekImportForm::TTermekImportForm(QChar importMod, QWidget *parent)
    : ExcelImportAblak(NyilvantartasLeiras(importMod == QLatin1Char('U') ? QStringLiteral("Új tételek beemelése")
                                                                         : QStringLiteral("Meglévő tételek adatainak frissítése"),
                                           QStringLiteral("Termekimport"), QStringLiteral("termek_import.htm"), 624, Tabla),
                       parent)
    , ImportMod(importMod)
{
    setObjectName(QStringLiteral("TermekImportForm"));
    const bool uj = ImportMod == QLatin1Char('U');
    ModHint->setText(uj ? QStringLiteral("(A kötelezően megadandó mező *-al jelölve!) ")
                        : QStringLiteral("(Kizárólag csak azokat az adatokat adja meg, melyeket frissíteni kíván!) "));

    OszlopMegnevezes = OszlopCombo(QStringLiteral("OszlopMegnevezes"));
    MezoSor(uj ? QStringLiteral("Megnevezés*:") : QStringLiteral("Megnevezés:"), OszlopMegnevezes);
    OszlopMee = OszlopCombo(QStringLiteral("OszlopMee"));
    MezoSor(QStringLiteral("Mennyiségi egység:"), OszlopMee);
    OszlopNettoar = OszlopCombo(QStringLiteral("OszlopNettoar"));
    MezoSor(QStringLiteral("Nettó egységár:"), OszlopNettoar);
    OszlopBruttoar = OszlopCombo(QStringLiteral("OszlopBruttoar"));
    MezoSor(QStringLiteral("Bruttó egységár:"), OszlopBruttoar);
    OszlopAfakulcs = OszlopCombo(QStringLiteral("OszlopAfakulcs"));
    MezoSor(QStringLiteral("ÁFA kulcs neve:"), OszlopAfakulcs, QStringLiteral("(ÁFA-törzsben lévő nevekkel pl. 27%-os ÁFA, AAM, stb.)"));
    OszlopTermekkod = OszlopCombo(QStringLiteral("OszlopTermekkod"));
    MezoSor(QStringLiteral("Termékkód:"), OszlopTermekkod, QStringLiteral("(pl. vonalkód)"));
    OszlopCikkszam = OszlopCombo(QStringLiteral("OszlopCikkszam"));
    MezoSor(QStringLiteral("Cikkszám:"), OszlopCikkszam, QStringLiteral("(pl. egyéb egyedi azonosító)"));
    OszlopVTSZ = OszlopCombo(QStringLiteral("OszlopVTSZ"));
    MezoSor(QStringLiteral("Vtsz/Teszor:"), OszlopVTSZ);
    OszlopCsoport1 = OszlopCombo(QStringLiteral("OszlopCsoport1"));
    MezoSor(QStringLiteral("Csoport besorolás neve:"), OszlopCsoport1, QStringLiteral("(pl. Termékcsoport1, Termékcsoport2, stb.)"));
    OszlopMegjegyzesSzla = OszlopCombo(QStringLiteral("OszlopMegjegyzesSzla"));
    MezoSor(QStringLiteral("Bizonylat megjegyzés:"), OszlopMegjegyzesSzla, QStringLiteral("(bizonylatokon megjelenő tetszőleges megjegyzés)"));
    OszlopMegjegyzes = OszlopCombo(QStringLiteral("OszlopMegjegyzes"));
    MezoSor(QStringLiteral("Általános megjegyzés:"), OszlopMegjegyzes, QStringLiteral("(általános feljegyzések a termékkel kapcsolatosan)"));
    OszlopMinKeszlet = OszlopCombo(QStringLiteral("OszlopMinkeszlet"));
    LabelMinKeszlet = MezoSor(QStringLiteral("Minimum készlet:"), OszlopMinKeszlet);
    OszlopRMinKeszlet = OszlopCombo(QStringLiteral("OszlopRMinkeszlet"));
    // The label that MezoSor returns is kept because SorokMegjelenitese shows or hides the row
    // through it; the stock-keeping and shelf rows below do the same.
    m_rminSor << MezoSor(QStringLiteral("Raktárankénti min. készlet:"), OszlopRMinKeszlet);
    OszlopKeszletkezeles = OszlopCombo(QStringLiteral("OszlopKeszletkezeles"));
    m_keszletSor << MezoSor(QStringLiteral("Készletkezelés nélkül:"), OszlopKeszletkezeles,
                            QStringLiteral("(cella bármilyen értéke esetén, nem lesz készletkezelés a tételnél)"));
    OszlopPolchely = OszlopCombo(QStringLiteral("OszlopPolchely"));
    RaktarCombo = new QComboBox(Oldal2Lap);
    auto *raktarCimke = new QLabel(QStringLiteral("Ebben a raktárban:"), Oldal2Lap);
    m_polchelySor << MezoSor(QStringLiteral("Polchely:"), OszlopPolchely, QString(), raktarCimke);
    // The warehouse list joins the row MezoSor has just added, found as the last one: with 17 rows
    // in the grid that is index 16. No other row may be added between the two calls.
    Mezok->addWidget(RaktarCombo, Mezok->rowCount() - 1, 3);
    m_raktarSor << raktarCimke << RaktarCombo;

    // The key of an update, on page 1.
    TermekAzonCombo = new QComboBox(this);
    // The position in this list is what Oldal1Ellenorzes saves and what SorBeolvasas passes to
    // TermekCella as the kind of key, so a change in the order of the keys changes the meaning of
    // a saved choice.
    TermekAzonCombo->addItems(TermekKulcsok());
    OszlopAzo = OszlopCombo(QStringLiteral("OszlopAzo"));
    auto *kulcs = new QGridLayout;
    kulcs->addWidget(new QLabel(QStringLiteral("Mi alapján történjen a termék beazonosítása?"), this), 0, 0);
    kulcs->addWidget(TermekAzonCombo, 0, 1);
    kulcs->addWidget(new QLabel(QStringLiteral("Az azonosításra szolgáló adat mely oszlopban található?"), this), 1, 0);
    kulcs->addWidget(OszlopAzo, 1, 1);
    auto *kulcsDoboz = new QWidget(this);
    kulcsDoboz->setLayout(kulcs);
    kulcsDoboz->setVisible(!uj);
    Oldal1Kiegeszites->addWidget(kulcsDoboz);
}

bool TTermekImportForm::RMinkeszletes() const
{
    return m_tobbRaktar;
}

// Shelves can be imported when shelf handling is on and the target warehouse is clear. An update
// qualifies with one warehouse or several, as it offers a warehouse list; new products qualify
// only when there are not several warehouses.
bool TTermekImportForm::Polchelyes() const
{
    return m_polchelyKezeles && (ImportMod == QLatin1Char('M') || !m_tobbRaktar);
}

// Reads the two settings into members first, because RMinkeszletes and Polchelyes answer from
// them, then adapts the rows of page 2. Until this has run, those two methods do not reflect the
// settings.
void TTermekImportForm::SorokMegjelenitese()
{
    m_tobbRaktar = TobbRaktarVan(true);
    m_polchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    const bool uj = ImportMod == QLatin1Char('U');
    LabelMinKeszlet->setText(m_tobbRaktar ? QStringLiteral("Globális min. készlet:") : QStringLiteral("Minimum készlet:"));
    SorLathato(m_rminSor.first(), m_tobbRaktar);
    OszlopRMinKeszlet->setEnabled(m_tobbRaktar);
    SorLathato(m_keszletSor.first(), uj);
    OszlopKeszletkezeles->setEnabled(uj);
    const bool polc = Polchelyes();
    SorLathato(m_polchelySor.first(), polc);
    OszlopPolchely->setEnabled(polc);
    // The warehouse list is needed only where there is a choice to make. When it stays hidden,
    // TermekekIrasa takes the first entry, so the list is filled below in that case too.
    const bool raktar = polc && m_tobbRaktar && !uj;
    for (QWidget *w : std::as_const(m_raktarSor))
        w->setVisible(raktar);
    RaktarComboFeltoltes(RaktarCombo, AktGepRaktarID());
}

// New products have no key to check. An update needs the column that holds the key; without its
// letter the method returns false and saves nothing.
bool TTermekImportForm::Oldal1Ellenorzes()
{
    if (ImportMod != QLatin1Char('M'))
        return true;
    if (OszlopBetujelHiany(OszlopAzo))
        return false;
    // Saved under the same name that showEvent reads back.
    ErtekMentes(QStringLiteral("TermekAzonCombo"), QString::number(TermekAzonCombo->currentIndex()));
    OszlopMentes(OszlopAzo);
    return true;
}

// The name column is the one obligatory choice, and only for new products. The check comes before
// the saving, so a refused page leaves the saved choices as they were.
bool TTermekImportForm::Oldal2Ellenorzes()
{
    if (ImportMod == QLatin1Char('U') && OszlopBetujelHiany(OszlopMegnevezes))
        return false;
    for (QComboBox *c : {OszlopMegnevezes, OszlopMee, OszlopNettoar, OszlopBruttoar, OszlopAfakulcs, OszlopTermekkod, OszlopCikkszam,
                         OszlopVTSZ, OszlopCsoport1, OszlopMegjegyzesSzla, OszlopMegjegyzes, OszlopMinKeszlet, OszlopKeszletkezeles})
        OszlopMentes(c);
    // The choice of a row that does not apply is not saved, so one saved while the row did apply
    // is not overwritten. The same holds for the shelf column below.
    if (m_tobbRaktar)
        OszlopMentes(OszlopRMinKeszlet);
    if (Polchelyes())
        OszlopMentes(OszlopPolchely);
    return true;
}

void TTermekImportForm::showEvent(QShowEvent *event)
{
    // Qt sends a show event again whenever the window is shown after being hidden or minimised.
    // The flag limits the preparation to the first one, so that the user's key and warehouse
    // choices are not reset later.
    if (!m_megjelenitve) {
        m_megjelenitve = true;
        SorokMegjelenitese();
        TermekAzonCombo->setCurrentIndex(IndexBetoltes(QStringLiteral("TermekAzonCombo"), QStringLiteral("0"), TermekAzonCombo->count(), 0));
    }
    ExcelImportAblak::showEvent(event);
}

// Sets up one reading. It has to run before ElozetesEllenorzes and SorBeolvasas, which depend on
// the bans, defaults and empty caches set here.
void TTermekImportForm::BeolvasasKezdete()
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    // Dropping the table first lets a repeated reading start without the rows and added columns of
    // the previous one.
    TempTablaTorles(conn, Tabla);
    TempTablaLetrehozas(conn, Tabla, QStringLiteral("termek"));
    // These columns carry what a product row itself lacks: the product to update, the build number
    // seen at reading, the group and shelf as text, and the VAT rate. TermekekIrasa turns the
    // group name into an id and uses the seen build number to detect changes made in the meantime.
    db::exec(conn, QStringLiteral("alter table %1 add column termekid integer not null default 0, add column latottbuildno integer, "
                                  "add column tcsop1 citext, add column polchelyazonosito citext, add column afaszazalek numeric")
                       .arg(TempTablaNev(Tabla)));
    m_afakulcsok.clear();
    // Keys left from an earlier reading would make the same sheet's rows look like duplicates of
    // themselves.
    for (QSet<QString> &kulcsok : m_kulcsok)
        kulcsok.clear();
    // The tests differ on purpose in their default: an empty setting counts as gross prices in
    // use, but as no ban for the three settings below.
    m_bruttoar = BeallitasOlvas(Beall::BruttoarHasznalat) != QLatin1String("0");
    m_nevTiltas = BeallitasOlvas(Beall::AzonosTermeknevTiltas) == QLatin1String("1");
    m_kodTiltas = BeallitasOlvas(Beall::AzonosTermekkodTiltas) == QLatin1String("1");
    m_cikkszamTiltas = BeallitasOlvas(Beall::AzonosCikkszamTiltas) == QLatin1String("1");
    m_alapMee = BeallitasOlvas(Beall::AlapertelmezettMee);
    if (m_alapMee.isEmpty())
        m_alapMee = QStringLiteral("db");
    m_alapAfakod = 0;
    m_alapKulcs = 0;
    // The default VAT key is needed only without a VAT column. With one, the row's own cell must
    // name a key, and a row whose cell does not is dropped rather than given the default.
    if (!Valasztott(OszlopAfakulcs)) {
        const TAfakulcs alap = AfakulcsKereses(QStringLiteral("0"), true);
        m_alapAfakod = alap.Id;
        m_alapKulcs = alap.Kulcs;
    }
}

// Turns sheet row r into one row of the temporary table. The values start from defaults, in an
// update they are replaced by the product's own, and then the chosen cells overwrite them in the
// order of the numbered rules. A rule that must reject the row clears an obligatory field, and
// rule 17 at the end drops such rows, so one pass can report several faults of a row.
// ElozetesEllenorzes must have covered r before.
void TTermekImportForm::SorBeolvasas(int r)
{
    const bool uj = ImportMod == QLatin1Char('U');
    ImportSor sor;
    sor.set(QStringLiteral("termekid"), 0);
    sor.set(QStringLiteral("nettoar"), 0.0);
    sor.set(QStringLiteral("bruttoar"), 0.0);
    sor.set(QStringLiteral("buildno"), 0);
    sor.set(QStringLiteral("csoport1"), 0);
    sor.set(QStringLiteral("keszletkezeles"), QStringLiteral("T"));
    sor.set(QStringLiteral("minkeszlet"), 0.0);
    sor.set(QStringLiteral("rminkeszlet"), 0.0);
    double kulcs = 0;
    int termekId = 0;
    if (uj) {
        // These stand in for columns that are not chosen. An update takes both values from the
        // product instead.
        sor.set(QStringLiteral("mee"), m_alapMee);
        sor.set(QStringLiteral("afakod"), m_alapAfakod);
        kulcs = m_alapKulcs;
    }
    const int tizedes = Futas.EgysegarTizedes;

    // 1. The product to update.
    if (!uj) {
        if (const std::optional<QSqlRecord> termek =
                TermekCella(OszlopAzo, r, TermekAzonCombo->currentIndex(), QString(), QStringLiteral("): azonosító alapján nem található termék!"),
                            QStringLiteral("): rossz (több termékre mutató) azonosító!"))) {
            // The product's values are loaded even for columns that are not chosen, because the
            // price completion and rule 17 need them. With only a gross price column chosen, for
            // example, the net price is still calculated with the product's own VAT key.
            termekId = termek->value(QStringLiteral("id")).toInt();
            sor.set(QStringLiteral("termekid"), termekId);
            sor.set(QStringLiteral("latottbuildno"), termek->value(QStringLiteral("buildno")));
            for (const char *mezo : {"keszletkezeles", "megnevezes", "mee", "nettoar", "bruttoar", "afakod"})
                sor.set(QLatin1String(mezo), termek->value(QLatin1String(mezo)));
            kulcs = AfakulcsKereses(termek->value(QStringLiteral("afakod")).toString(), true).Kulcs;
        }
        // Without a product there is nothing to update, so the remaining cells are not examined.
        if (termekId == 0) {
            Kihagyva(r);
            return;
        }
    }
    // The duplicate tests leave out the product itself; the rows read so far count too. Their lines
    // follow in the order of the rules.
    const bool nevLetezik = Foglalt(r, 0, termekId);
    const bool kodLetezik = Foglalt(r, 1, termekId);
    const bool cikkszamLetezik = Foglalt(r, 2, termekId);

    // 2. Name.
    if (Valasztott(OszlopMegnevezes)) {
        const QString nev = Csonkitas(CellaSzoveg(OszlopMegnevezes, r), 100, OszlopMegnevezes, r, QStringLiteral(" betűnél hosszabb megnevezés!"));
        sor.set(QStringLiteral("megnevezes"), nev);
        // Clearing the name makes rule 17 drop the row. This holds for an update too: a chosen but
        // empty name cell does not fall back to the product's present name.
        if (nev.isEmpty()) {
            sor.urites(QStringLiteral("megnevezes"));
            HibasCella(OszlopMegnevezes, r, QStringLiteral("): hiányzó/érvénytelen megnevezés!"));
        } else if (nevLetezik) {
            HibasCella(OszlopMegnevezes, r, QStringLiteral("): már létező megnevezés!"));
            sor.urites(QStringLiteral("megnevezes"));
        }
    }
    // 3. Unit.
    if (Valasztott(OszlopMee)) {
        const QString mee = Csonkitas(CellaSzoveg(OszlopMee, r), 5, OszlopMee, r, QStringLiteral(" betűnél hosszabb mennyiségi egység!"));
        sor.set(QStringLiteral("mee"), mee);
        if (mee.isEmpty()) {
            sor.urites(QStringLiteral("mee"));
            HibasCella(OszlopMee, r, QStringLiteral("): hiányzó/érvénytelen mennyiségi egység!"));
        }
    }
    // 4, 5. Prices; an empty or unreadable cell keeps the price.
    const auto ar = [&](QComboBox *combo, const char *mezo, const QString &hiba) {
        if (!Valasztott(combo))
            return;
        // The price kept is the 0.0 set at the start for a new product, and the product's own
        // price for an update. The completion under rule 6 may still recalculate it from the other
        // price.
        if (const std::optional<double> v = CellaSzam(combo, r))
            sor.set(QLatin1String(mezo), Kerekites(tizedes, *v));
        else
            HibasCella(combo, r, hiba);
    };
    ar(OszlopNettoar, "nettoar", QStringLiteral("): hiányzó/érvénytelen nettó egységár!"));
    ar(OszlopBruttoar, "bruttoar", QStringLiteral("): hiányzó/érvénytelen bruttó egységár!"));
    // 6. VAT key, then the price completion whenever a key is known.
    if (Valasztott(OszlopAfakulcs)) {
        // A key name is looked up once per reading and then served from the hash, including names
        // that were not found. Those come back with Id 0, so the error is still reported for each
        // row that uses them.
        const QString nev = CellaSzoveg(OszlopAfakulcs, r);
        auto talalt = m_afakulcsok.constFind(nev);
        if (talalt == m_afakulcsok.constEnd())
            talalt = m_afakulcsok.insert(nev, AfakulcsKereses(nev, false));
        const TAfakulcs afa = *talalt;
        sor.set(QStringLiteral("afakod"), afa.Id);
        kulcs = afa.Kulcs;
        if (afa.Id == 0) {
            HibasCella(OszlopAfakulcs, r, QStringLiteral("): hiányzó/érvénytelen ÁFA kulcs megnevezés!"));
            sor.urites(QStringLiteral("afakod"));
        }
    }
    if (sor.ertek(QStringLiteral("afakod")).toInt() != 0) {
        const bool netto = Valasztott(OszlopNettoar);
        const bool brutto = Valasztott(OszlopBruttoar);
        // If just one price column is chosen, the other price is calculated from it. If both or
        // neither are chosen, the setting decides: with gross prices in use the net price is
        // recalculated from the gross one, otherwise the gross from the net. An update of the VAT
        // key alone therefore keeps one price and moves the other.
        const bool bruttobolNetto = netto != brutto ? brutto : m_bruttoar;
        double n = sor.ertek(QStringLiteral("nettoar")).toDouble();
        double b = sor.ertek(QStringLiteral("bruttoar")).toDouble();
        if (bruttobolNetto)
            n = NettoBruttobol(tizedes, b, kulcs);
        else
            b = Kerekites(tizedes, n + AfaNettobol(tizedes, n, kulcs));
        // Both prices are tested after the completion, since the calculated one can pass the limit
        // when the read one does not. They are zeroed together so that they still agree; the row
        // itself stays, with an error line.
        if (std::fabs(n) >= ArHatar || std::fabs(b) >= ArHatar) {
            n = 0;
            b = 0;
            HibasSor(r, QStringLiteral("): túl nagy egységár!"));
        }
        sor.set(QStringLiteral("nettoar"), n);
        sor.set(QStringLiteral("bruttoar"), b);
    }
    // 7, 8. Product code and item number.
    const auto kod = [&](QComboBox *combo, const char *mezo, bool letezik, const QString &vegzodes, const QString &hiba) {
        if (!Valasztott(combo))
            return;
        const QString s = Csonkitas(CellaSzoveg(combo, r), 20, combo, r, vegzodes);
        sor.set(QLatin1String(mezo), s);
        // The name is cleared here, not the code, because rule 17 examines the name and not the
        // codes. That is what drops a row with a taken code, even if its name is good.
        if (letezik) {
            HibasCella(combo, r, hiba);
            sor.urites(QStringLiteral("megnevezes"));
        }
    };
    kod(OszlopTermekkod, "termekkod", kodLetezik, QStringLiteral(" betűnél hosszabb termékkód!"), QStringLiteral("): már létező termékkód!"));
    kod(OszlopCikkszam, "cikkszam", cikkszamLetezik, QStringLiteral(" betűnél hosszabb cikkszám!"), QStringLiteral("): már létező cikkszám!"));
    // 9 to 12.
    if (Valasztott(OszlopVTSZ))
        sor.set(QStringLiteral("vtsz"), Csonkitas(CellaSzoveg(OszlopVTSZ, r), 15, OszlopVTSZ, r, QStringLiteral(" betűnél hosszabb Vtsz/Teszor szám!")));
    if (Valasztott(OszlopMegjegyzesSzla))
        sor.set(QStringLiteral("megjegyzesszla"), CellaNyers(OszlopMegjegyzesSzla, r));
    if (Valasztott(OszlopMegjegyzes))
        sor.set(QStringLiteral("megjegyzes"), CellaNyers(OszlopMegjegyzes, r));
    if (Valasztott(OszlopCsoport1))
        sor.set(QStringLiteral("tcsop1"),
                Csonkitas(CellaSzoveg(OszlopCsoport1, r), 30, OszlopCsoport1, r, QStringLiteral(" betűnél hosszabb csoport megnevezés!")));
    // 13. Any text in the stock-keeping cell makes a product without stock keeping.
    if (uj && Valasztott(OszlopKeszletkezeles) && !CellaSzoveg(OszlopKeszletkezeles, r).isEmpty())
        sor.urites(QStringLiteral("keszletkezeles"));
    // 14, 15. Minimum stocks of stock-kept products; an unreadable cell gives 0.
    if (sor.ertek(QStringLiteral("keszletkezeles")).toString() == QLatin1String("T")) {
        const auto minimum = [&](QComboBox *combo, const char *mezo) {
            if (Valasztott(combo))
                sor.set(QLatin1String(mezo), Kerekites(Futas.MennyisegTizedes, CellaSzam(combo, r).value_or(0)));
        };
        minimum(OszlopMinKeszlet, "minkeszlet");
        if (RMinkeszletes())
            minimum(OszlopRMinKeszlet, "rminkeszlet");
    }
    // 16. Shelf.
    if (Polchelyes() && Valasztott(OszlopPolchely))
        sor.set(QStringLiteral("polchelyazonosito"),
                Csonkitas(CellaSzoveg(OszlopPolchely, r), 20, OszlopPolchely, r, QStringLiteral(" betűnél hosszabb polchely elnevezés!")));
    // 17. A row without name, unit or VAT key is not stored.
    sor.set(QStringLiteral("afaszazalek"), kulcs);
    if (sor.ures(QStringLiteral("megnevezes")) || sor.ures(QStringLiteral("mee")) || sor.ertek(QStringLiteral("afakod")).toInt() == 0) {
        Kihagyva(r);
        return;
    }
    // The keys are recorded only once the row is certain to be stored, so a dropped row does not
    // block a later one with the same name or code. If row 5 is dropped for a missing unit, row 9
    // may still use its name.
    for (int i = 0; i < 3; ++i)
        if (const QString &kulcs = m_ellenorzott.at(r - m_elsoSor).mezok[i].kulcs; !kulcs.isNull())
            m_kulcsok[i].insert(kulcs);
    SorTarolas(sor);
}

// The positions are a contract: 0 is the name, 1 the product code, 2 the item number, in Foglalt,
// the key sets, the query of Foglaltsagok and the messages of TermekekIrasa. The lengths must
// equal those SorBeolvasas cuts the cells to, or the tested value would differ from the stored
// one.
std::array<TTermekImportForm::TiltottMezo, 3> TTermekImportForm::TiltottMezok() const
{
    return {{{m_nevTiltas, OszlopMegnevezes, 100, "megnevezes"},
             {m_kodTiltas, OszlopTermekkod, 20, "termekkod"},
             {m_cikkszamTiltas, OszlopCikkszam, 20, "cikkszam"}}};
}

// Tells whether a product other than termekId has the value, from the smallest and largest id
// alone. With 7 and 7, product 7 is free to keep its value; with 7 and 12 it is not, as 12 has it
// too. A new product comes with termekId 0, so any match counts.
bool TTermekImportForm::Foglaltsag::masikTermek(int termekId) const
{
    return !kulcs.isNull() && elsoTermek != 0 && (elsoTermek != termekId || utolsoTermek != termekId);
}

// Looks up all the values in one query and returns one entry per row, in the order of the input.
// Each list in ertekek must be empty, for a column not tested, or hold exactly sorok values, with
// null strings for blanks.
QList<TTermekImportForm::EllenorzottSor> TTermekImportForm::Foglaltsagok(const std::array<QStringList, 3> &ertekek, qsizetype sorok) const
{
    QList<EllenorzottSor> eredmeny(sorok);
    // For each tested value: the first and last product that has it, and the key it is compared
    // by. The columns compare case-insensitively, and every comparison of theirs lowers both sides,
    // at each step of an index lookup or of a sort. Lowered once into "C" keys, which compare byte
    // by byte exactly as the lowered values do, a column's values and the products' keys meet in
    // one hash join.
    QStringList oszlopok;
    QStringList termekek;
    const std::array<TiltottMezo, 3> mezok = TiltottMezok();
    for (int i = 0; i < 3; ++i) {
        const QLatin1String mezo(mezok.at(i).mezo);
        if (ertekek.at(i).isEmpty()) {
            // The placeholders keep three result columns per field, so that field i is found at
            // position 3 * i even when an earlier field is not tested.
            oszlopok << QStringLiteral("0, 0, null");
            continue;
        }
        oszlopok << QStringLiteral("%1.elso, %1.utolso, v.%1").arg(mezo);
        // Grouping by the lowered value leaves one row per key, so the join cannot multiply the
        // input rows. Products 7 \"Alma\" and 12 \"ALMA\" become the key alma with elso 7 and
        // utolso 12.
        termekek << QStringLiteral("left join (select lower(t.%1::text) collate \"C\" kulcs, min(t.id) elso, max(t.id) utolso from termek t "
                                   "group by 1) %1 on %1.kulcs=v.%1")
                        .arg(mezo);
    }
    // With nothing to test the query is spared. The entries returned have null keys, which Foglalt
    // and masikTermek take as not occupied.
    if (termekek.isEmpty() || sorok == 0)
        return eredmeny;
    // unnest fills the shorter arrays with NULL, so an untested column's empty list does no harm.
    // The offset 0 keeps PostgreSQL from merging the subquery into the outer one, and the final
    // order by makes the n-th result row belong to the n-th input row.
    QSqlQuery q = db::exec(DataModule1->MainConnection(),
                           QStringLiteral("select %1 from (select i, lower(megnevezes) collate \"C\" megnevezes, lower(termekkod) collate \"C\" termekkod, "
                                          "lower(cikkszam) collate \"C\" cikkszam from unnest(?::text[], ?::text[], ?::text[]) "
                                          "with ordinality u(megnevezes, termekkod, cikkszam, i) offset 0) v %2 order by v.i")
                               .arg(oszlopok.join(QStringLiteral(", ")), termekek.join(QLatin1Char(' '))),
                           {ertekek[0], ertekek[1], ertekek[2]});
    for (EllenorzottSor &sor : eredmeny) {
        q.next();
        for (int i = 0; i < 3; ++i) {
            Foglaltsag &f = sor.mezok[i];
            // A value that no product has gives NULL here, which becomes 0, and masikTermek reads
            // 0 as no product.
            f.elsoTermek = q.value(3 * i).toInt();
            f.utolsoTermek = q.value(3 * i + 1).toInt();
            f.kulcs = q.isNull(3 * i + 2) ? QString() : q.value(3 * i + 2).toString();
        }
    }
    return eredmeny;
}

// Tests the sheet rows elso to utolso together, before SorBeolvasas goes through them, so that the
// duplicate tests need no query per row. It relies on the bans read by BeolvasasKezdete.
void TTermekImportForm::ElozetesEllenorzes(int elso, int utolso)
{
    // Foglalt subtracts this to find a row's entry: with elso 2, sheet row 5 is entry 3.
    m_elsoSor = elso;
    // The values the bans test, NULL where the cell is empty; no values for a column not tested.
    std::array<QStringList, 3> ertekek;
    const std::array<TiltottMezo, 3> mezok = TiltottMezok();
    for (int i = 0; i < 3; ++i) {
        const TiltottMezo &m = mezok.at(i);
        // The ban and the column choice stand in the loop condition, so a column not tested keeps
        // an empty list, as Foglaltsagok expects.
        for (int r = elso; m.tiltas && Valasztott(m.combo) && r <= utolso; ++r) {
            const QString v = CellaSzoveg(m.combo, r).left(m.meret);
            ertekek[i] << (v.isEmpty() ? QString() : v);
        }
    }
    // Rows 2 to 5 give 4 entries; a range that ends before it starts gives 0 and not a negative
    // size.
    m_ellenorzott = Foglaltsagok(ertekek, std::max(0, utolso - elso + 1));
}

// The value is taken if another stored product has it or a row accepted earlier in this reading
// does. The second test does not look at termekId, so two update rows with the same new name clash
// even if they mean the same product. Blank and untested values have a null key and are not taken.
bool TTermekImportForm::Foglalt(int r, int mezo, int termekId) const
{
    const Foglaltsag &f = m_ellenorzott.at(r - m_elsoSor).mezok[mezo];
    return f.masikTermek(termekId) || (!f.kulcs.isNull() && m_kulcsok[mezo].contains(f.kulcs));
}

QString TTermekImportForm::ElonezetSQL() const
{
    // The VAT name comes from a subselect, so a row whose key has no match would still appear,
    // with an empty name. Both notes are cut to 255 characters for display only; the table keeps
    // them whole.
    return QStringLiteral(
               "select t.id, t.megnevezes, t.termekkod, t.cikkszam, t.vtsz, t.nettoar, t.bruttoar, "
               "(select a.rovidnev from afakulcs a where a.id=t.afakod) as afakulcs, t.tcsop1, t.mee, t.minkeszlet, t.rminkeszlet, "
               "case when t.keszletkezeles='T' then 'Igen' else 'Nem' end as calckeszletkezeles, "
               "trim(left(t.megjegyzesszla, 255)) as calcmegjegyzesszla, trim(left(t.megjegyzes, 255)) as calcmegjegyzes, "
               "t.polchelyazonosito from %1 t order by t.id")
        .arg(TempTablaNev(Tabla));
}

void TTermekImportForm::BeolvasasVege()
{
    const bool uj = ImportMod == QLatin1Char('U');
    // Prices and VAT key appear together, since a change of one recalculates another.
    // TermekekIrasa uses the same condition, so the preview shows these columns exactly when they
    // are written.
    const bool arak = uj || Valasztott(OszlopNettoar) || Valasztott(OszlopBruttoar) || Valasztott(OszlopAfakulcs);
    const int d = Futas.EgysegarTizedes;
    const int m = Futas.MennyisegTizedes;
    ElonezetOszlopBeallitas(QStringLiteral("id"), QString(), 0, false);
    ElonezetOszlopBeallitas(QStringLiteral("megnevezes"), QStringLiteral("Megnevezés"), 35, true);
    ElonezetOszlopBeallitas(QStringLiteral("termekkod"), QStringLiteral("Termékkód"), 13, Valasztott(OszlopTermekkod));
    ElonezetOszlopBeallitas(QStringLiteral("cikkszam"), QStringLiteral("Cikkszám"), 15, Valasztott(OszlopCikkszam));
    ElonezetOszlopBeallitas(QStringLiteral("vtsz"), QStringLiteral("Vtsz/Teszor"), 15, Valasztott(OszlopVTSZ));
    ElonezetOszlopBeallitas(QStringLiteral("nettoar"), QStringLiteral("Nettó egységár"), 12, arak, d, QStringLiteral("Ft"));
    ElonezetOszlopBeallitas(QStringLiteral("bruttoar"), QStringLiteral("Bruttó egységár"), 12, arak, d, QStringLiteral("Ft"));
    ElonezetOszlopBeallitas(QStringLiteral("afakulcs"), QStringLiteral("ÁFA"), 5, arak, -1, QString(), true);
    ElonezetOszlopBeallitas(QStringLiteral("tcsop1"), QStringLiteral("Csoport"), 30, Valasztott(OszlopCsoport1));
    ElonezetOszlopBeallitas(QStringLiteral("mee"), QStringLiteral("Mee."), 5, uj || Valasztott(OszlopMee));
    ElonezetOszlopBeallitas(QStringLiteral("minkeszlet"), QStringLiteral("Min. készlet"), 10, Valasztott(OszlopMinKeszlet), m);
    ElonezetOszlopBeallitas(QStringLiteral("rminkeszlet"), QStringLiteral("Raktárankénti min."), 10,
                            RMinkeszletes() && Valasztott(OszlopRMinKeszlet), m);
    // In mode 'M' the letter stored by an earlier run counts: the column shows the current stock keeping.
    ElonezetOszlopBeallitas(QStringLiteral("calckeszletkezeles"), QStringLiteral("Készletkezelés"), 12,
                            OszlopKeszletkezeles->currentIndex() > 0, -1, QString(), true);
    ElonezetOszlopBeallitas(QStringLiteral("calcmegjegyzesszla"), QStringLiteral("Bizonylat megjegyzés"), 50, Valasztott(OszlopMegjegyzesSzla));
    ElonezetOszlopBeallitas(QStringLiteral("calcmegjegyzes"), QStringLiteral("Megjegyzés"), 50, Valasztott(OszlopMegjegyzes));
    ElonezetOszlopBeallitas(QStringLiteral("polchelyazonosito"), QStringLiteral("Polchely"), 20, Polchelyes() && Valasztott(OszlopPolchely));
}

// Hands VeglegesIras two callbacks, one for writing a block and one for preparing from all the
// rows. They share the local variables by reference, so both must run before this method returns.
bool TTermekImportForm::ImportalasVeglegesitese()
{
    // What other workstations may have done since the check is tested again, for all the rows at
    // once before the first block is written.
    QList<EllenorzottSor> tesztek;
    QSet<int> afakulcsok;
    qsizetype kovetkezo = 0;
    QHash<QString, int> csoportok;
    return VeglegesIras(
        QStringLiteral("Biztos benne, hogy a táblázatban szereplő adatokat szeretné beemelni a terméknyilvántartásba?"),
        [&](const QList<QSqlRecord> &blokk, QStringList &figyelmeztetesek) {
            // The tests were made for all the rows together, so each block takes its own slice.
            // With blocks of 100 rows the first takes entries 0 to 99 and the second 100 to 199;
            // this needs the blocks to come in the order of the rows given to the preparation.
            const QList<EllenorzottSor> blokkTesztek = tesztek.mid(kovetkezo, blokk.size());
            kovetkezo += blokk.size();
            return TermekekIrasa(blokk, blokkTesztek, afakulcsok, csoportok, figyelmeztetesek);
        },
        [&](const QList<QSqlRecord> &sorok) {
            tesztek = IrasElottiTesztek(sorok);
            afakulcsok.clear();
            QSqlQuery q = db::exec(DataModule1->MainConnection(), QStringLiteral("select id from afakulcs"));
            while (q.next())
                afakulcsok.insert(q.value(0).toInt());
            kovetkezo = 0;
        });
}

// Same test as ElozetesEllenorzes, but on the rows of the temporary table instead of the cells, so
// rows dropped at reading no longer count and entry i belongs to row i of sorok.
QList<TTermekImportForm::EllenorzottSor> TTermekImportForm::IrasElottiTesztek(const QList<QSqlRecord> &sorok) const
{
    // The values stored for the banned columns, NULL where blank; none for a column not tested.
    std::array<QStringList, 3> ertekek;
    const std::array<TiltottMezo, 3> mezok = TiltottMezok();
    for (int i = 0; i < 3; ++i) {
        if (!mezok.at(i).tiltas || !Valasztott(mezok.at(i).combo))
            continue;
        // The field's position is found once, from the first record, and used for the others, as
        // they all come with the same columns. For an empty list the -1 is not used.
        const int mezo = sorok.isEmpty() ? -1 : sorok.first().indexOf(QLatin1String(mezok.at(i).mezo));
        for (const QSqlRecord &sor : sorok) {
            const QString v = sor.value(mezo).toString();
            ertekek[i] << (v.isEmpty() ? QString() : v);
        }
    }
    return Foglaltsagok(ertekek, sorok.size());
}

// Writes one block and returns false at the first row that must not be saved, with the reasons in
// figyelmeztetesek. A column that was not chosen is left out of an update, so the product keeps
// its value there. Updates are written row by row as they come, while new products are collected
// and inserted together at the end. tesztek must hold the entries of exactly these rows.
bool TTermekImportForm::TermekekIrasa(const QList<QSqlRecord> &blokk, const QList<EllenorzottSor> &tesztek, const QSet<int> &afakulcsok,
                                      QHash<QString, int> &csoportok, QStringList &figyelmeztetesek)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    const bool uj = ImportMod == QLatin1Char('U');
    const bool nev = Valasztott(OszlopMegnevezes);
    const bool kod = Valasztott(OszlopTermekkod);
    const bool cikkszam = Valasztott(OszlopCikkszam);
    const bool arak = uj || Valasztott(OszlopNettoar) || Valasztott(OszlopBruttoar) || Valasztott(OszlopAfakulcs);
    const auto ertek = [](const QSqlRecord &sor, const char *mezo) { return sor.value(QLatin1String(mezo)); };
    // Blank optional texts are written as NULL. Name and unit use the plain form, as rule 17 has
    // let no row through without them.
    const auto szoveg = [](const QSqlRecord &sor, const char *mezo) { return UresbolNull(sor.value(QLatin1String(mezo))); };

    // The shelf location goes to the chosen warehouse (or the list's first).
    int raktar = 0;
    if (Polchelyes() && Valasztott(OszlopPolchely)) {
        // The list's current entry counts only while the list is visible, that is, in an update
        // with several warehouses. An empty list gives 0, and so does a warehouse that no longer
        // exists; with 0 the products are written without their shelves.
        raktar = RaktarCombo->currentIndex() >= 0 && RaktarCombo->isVisible() ? RaktarCombo->currentData().toInt() : RaktarCombo->itemData(0).toInt();
        if (raktar > 0 && !RekordLetezik(conn, raktar, QStringLiteral("raktar"), QStringLiteral("id")))
            raktar = 0;
    }
    ImportSorKoteg ujTermekek;
    QStringList polcok;
    for (const QSqlRecord &sor : blokk) {
        const int termekId = ertek(sor, "termekid").toInt();
        ImportSor iras;
        if (nev)
            iras.set(QStringLiteral("megnevezes"), ertek(sor, "megnevezes"));
        if (kod)
            iras.set(QStringLiteral("termekkod"), szoveg(sor, "termekkod"));
        if (cikkszam)
            iras.set(QStringLiteral("cikkszam"), szoveg(sor, "cikkszam"));
        if (uj || Valasztott(OszlopMee))
            iras.set(QStringLiteral("mee"), ertek(sor, "mee"));
        if (Valasztott(OszlopVTSZ))
            iras.set(QStringLiteral("vtsz"), szoveg(sor, "vtsz"));
        if (Valasztott(OszlopMegjegyzes))
            iras.set(QStringLiteral("megjegyzes"), szoveg(sor, "megjegyzes"));
        if (Valasztott(OszlopMegjegyzesSzla))
            iras.set(QStringLiteral("megjegyzesszla"), szoveg(sor, "megjegyzesszla"));
        if (uj || Valasztott(OszlopMinKeszlet))
            iras.set(QStringLiteral("minkeszlet"), ertek(sor, "minkeszlet"));
        if (uj || (RMinkeszletes() && Valasztott(OszlopRMinKeszlet)))
            iras.set(QStringLiteral("rminkeszlet"), ertek(sor, "rminkeszlet"));
        // Stock keeping is set only when a product is created. It is stored as 'T' or as a NULL of
        // string type, not as an empty string.
        if (uj)
            iras.set(QStringLiteral("keszletkezeles"), ertek(sor, "keszletkezeles").toString().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                                                                        : QVariant(QStringLiteral("T")));
        if (arak) {
            iras.set(QStringLiteral("nettoar"), ertek(sor, "nettoar"));
            iras.set(QStringLiteral("bruttoar"), ertek(sor, "bruttoar"));
            iras.set(QStringLiteral("afakod"), ertek(sor, "afakod"));
        }
        if (uj || Valasztott(OszlopCsoport1)) {
            // Within one write a group name gives the same group each time.
            const QString csoport = ertek(sor, "tcsop1").toString().left(30).trimmed();
            // The hash outlives the block, so a group name that returns in a later block gets the
            // same id without another call of CsoportMentes.
            auto talalt = csoportok.constFind(csoport);
            if (talalt == csoportok.constEnd())
                talalt = csoportok.insert(csoport, CsoportMentes(conn, csoport, QStringLiteral("T")));
            iras.set(QStringLiteral("csoport1"), *talalt);
        }
        // The loop runs over the list's own elements by reference, so the distance from the first
        // element is the row's index. A loop over copies would break this.
        const EllenorzottSor &teszt = tesztek.at(&sor - blokk.constData());
        const std::pair<bool, QString> hibak[] = {
            {teszt.mezok[0].masikTermek(termekId), QStringLiteral("Már létező megnevezés!")},
            {teszt.mezok[1].masikTermek(termekId), QStringLiteral("Már létező termékkód!")},
            {teszt.mezok[2].masikTermek(termekId), QStringLiteral("Már létező cikkszám!")},
            {arak && !afakulcsok.contains(ertek(sor, "afakod").toInt()), QStringLiteral("Az ÁFA kulcs nem található meg az ÁFA törzsben!")},
        };
        bool rendben = true;
        // All the tests are gone through before the row is refused, so the user sees every reason
        // that applies to it at once.
        for (const auto &[hiba, uzenet] : hibak) {
            if (hiba) {
                figyelmeztetesek << uzenet;
                rendben = false;
            }
        }
        if (!rendben)
            return false;
        const QString polc = ertek(sor, "polchelyazonosito").toString().trimmed();
        if (uj) {
            // New products go in one statement for the block; their shelves follow.
            iras.set(QStringLiteral("buildno"), 0);
            ujTermekek.hozzaadas(iras);
            // One entry is added for each new product, an empty one too, to keep polcok in step
            // with ujTermekek.
            polcok << polc;
            continue;
        }
        // The build number seen at reading goes along, so a product changed since then is reported
        // as Changed and not overwritten. One deleted since then is passed over without a message,
        // and the block goes on.
        const db::Versioned e = iras.modositas(conn, QStringLiteral("termek"), termekId, ertek(sor, "latottbuildno").toInt());
        if (e == db::Versioned::Deleted)
            continue;
        if (e == db::Versioned::Changed) {
            figyelmeztetesek << QStringLiteral("A termék adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
            return false;
        }
        if (raktar > 0) {
            // The old location is deleted before the new one is inserted, so the product has at
            // most one in this warehouse afterwards. An empty shelf cell therefore removes the
            // location.
            db::exec(conn, QStringLiteral("delete from polchely where raktarid=? and termekid=?"), {raktar, termekId});
            if (!polc.isEmpty())
                db::exec(conn, QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (?, ?, ?)"), {raktar, termekId, polc});
        }
    }
    // The shelves need the ids of the new products, so the insert comes first. The loop below
    // pairs the i-th id with the i-th shelf text, which requires the ids in the order in which the
    // products were added.
    const QList<int> ujAzonositok = ujTermekek.iras(conn, QStringLiteral("termek"), true);
    if (raktar > 0) {
        ImportSorKoteg polchelyek;
        for (qsizetype i = 0; i < ujAzonositok.size(); ++i) {
            if (polcok.at(i).isEmpty())
                continue;
            ImportSor p;
            p.set(QStringLiteral("raktarid"), raktar);
            p.set(QStringLiteral("termekid"), ujAzonositok.at(i));
            p.set(QStringLiteral("azonosito"), polcok.at(i));
            polchelyek.hozzaadas(p);
        }
        polchelyek.iras(conn, QStringLiteral("polchely"));
    }
    return true;
}
