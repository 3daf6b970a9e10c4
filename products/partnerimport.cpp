/*
 * Imports partners from a spreadsheet, adding new ones (mode 'U') or updating existing ones found
 * by their code (mode 'M'). The page checks validate and save the column choices, BeolvasasKezdete
 * makes an empty temporary table, and SorBeolvasas checks one sheet row and stores it there.
 * ElonezetSQL and BeolvasasVege present that table as a preview, and ImportalasVeglegesitese
 * writes its rows to ugyfel through PartnerIras. The column combos are the shared state: whether
 * one is chosen decides what is read, previewed and written, so the choices must not change
 * between reading and writing.
 */
#include "products/partnerimport.h"

#include "core/jogok.h"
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
#include <algorithm>

namespace {

// The logical name, as the temporary table helpers take it; SQL text needs the result of
// TempTablaNev(Tabla) instead.
const QString Tabla = QStringLiteral("#tempugyfel");

// A text field of the partner: its combo's settings name, label, column, size and truncation
// ending, the preview's title and width, and the block of page 2 it stands in.
struct Mezo {
    // Also the object name by which Oszlop finds the combo, so it ties the field to its widget.
    const char *combo;
    // Holds accented text and is therefore read with fromUtf8, unlike the plain ASCII combo and
    // column names.
    const char *felirat;
    // Names the column in the temporary table and, except for ucsop1, in ugyfel as well, which
    // lets PartnerIras copy a value under the same name.
    const char *oszlop;
    int meret;
    const char *vegzodes;
    const char *cim;
    int szelesseg;
};

// In the order of page 2 and of the preview; the rules of reading go in their own order.
const Mezo SzamlazasiMezok[] = {
    {"OszlopSzlaNev", "Név:", "szlanev", 100, " betűnél hosszabb név!", "Név", 50},
    {"OszlopSzlaOrszag", "Ország:", "szlaorszag", 40, " betűnél hosszabb országnév!", "Ország", 20},
    {"OszlopSzlaIrsz", "Irányítószám:", "szlairsz", 10, " betűnél hosszabb irányítószám!", "Irsz.", 6},
    {"OszlopSzlaVaros", "Város:", "szlavaros", 40, " betűnél hosszabb városnév!", "Város", 20},
    {"OszlopSzlaCim", "Cím:", "szlacim", 100, " betűnél hosszabb cím!", "Cím", 40},
};
// Must have as many entries as SzamlazasiMezok: the preview loops put the addresses of both arrays
// in one braced list, which compiles only if the array types are equal. The column names must also
// differ only in the prefix, "pos" for "szla", because a missing mailing address is filled by
// swapping it.
const Mezo PostaiMezok[] = {
    {"OszlopPosNev", "Név (címzett):", "posnev", 100, " betűnél hosszabb név!", "Levelezési név", 50},
    {"OszlopPosOrszag", "Ország:", "posorszag", 40, " betűnél hosszabb országnév!", "Levelezési ország", 20},
    {"OszlopPosIrsz", "Irányítószám:", "posirsz", 10, " betűnél hosszabb irányítószám!", "Lev. irsz.", 6},
    {"OszlopPosVaros", "Város:", "posvaros", 40, " betűnél hosszabb városnév!", "Levelezési város", 20},
    {"OszlopPosCim", "Cím:", "poscim", 100, " betűnél hosszabb cím!", "Levelezési cím", 40},
};
const Mezo EgyebMezok[] = {
    {"OszlopKapcsolattarto", "Kapcsolattartó:", "kapcsolattarto", 100, " betűnél hosszabb név!", "Kapcsolattartó", 30},
    {"OszlopTelefon", "Telefonszám:", "telefon", 50, " betűnél hosszabb telefonszám!", "Telefon", 15},
    {"OszlopFax", "FAX:", "fax", 50, " betűnél hosszabb fax-szám!", "Fax", 15},
    {"OszlopEmail", "E-mail cím:", "email", 255, " betűnél hosszabb e-mail cím!", "E-mail", 20},
    {"OszlopWeb", "Weboldal címe:", "web", 50, " betűnél hosszabb webcím!", "Weboldal címe", 30},
    {"OszlopAdoszam", "Adószám:", "adoszam", 20, " betűnél hosszabb adószám!", "Adószám", 15},
    {"OszlopEUAdoszam", "EU adószám:", "euadoszam", 20, " betűnél hosszabb EU adószám!", "EU adószám", 15},
    {"OszlopBankszamlaszam", "Bankszámlaszám:", "bankszamlaszam", 40, " betűnél hosszabb bankszámlaszám!", "Bankszámlaszám", 26},
};
// ucsop1 holds the group's name and exists only in the temporary table; PartnerIras turns it into
// the csoport1 value of ugyfel.
const Mezo CsoportMezo{"OszlopCsoport1", "Csoport besorolás neve:", "ucsop1", 30, " betűnél hosszabb csoport megnevezés!", "Csoport", 20};
// Step 8's order of reading.
const char *const EgyebSorrend[] = {"OszlopKapcsolattarto", "OszlopTelefon", "OszlopFax", "OszlopBankszamlaszam",
                                    "OszlopEmail", "OszlopWeb", "OszlopAdoszam", "OszlopEUAdoszam"};

// The comments, taken as they stand: column and combo.
const std::pair<const char *, const char *> Megjegyzesek[] = {{"megjegyzesszla", "OszlopMegjegyzesSzla"}, {"megjegyzes", "OszlopMegjegyzes"}};

// Never returns null: a name found in none of the three arrays yields the group field, so the
// names passed in must match the tables exactly. The pointer refers to static data and stays
// valid.
const Mezo *MezoNevbol(const char *combo)
{
    for (const Mezo &m : SzamlazasiMezok)
        if (qstrcmp(m.combo, combo) == 0)
            return &m;
    for (const Mezo &m : PostaiMezok)
        if (qstrcmp(m.combo, combo) == 0)
            return &m;
    for (const Mezo &m : EgyebMezok)
        if (qstrcmp(m.combo, combo) == 0)
            return &m;
    return &CsoportMezo;
}

} // namespace

TPartnerImportForm::TPartnerImportForm(QChar importMod, QWidget *parent)
    : ExcelImportAblak(NyilvantartasLeiras(importMod == QLatin1Char('U') ? QStringLiteral("Új partnerek beemelése")
                                                                         : QStringLiteral("Meglévő partnerek adatainak frissítése"),
                                           QStringLiteral("Partnerimport"), QStringLiteral("partner_import.htm"), 658, Tabla),
                       parent)
    , ImportMod(importMod)
{
    setObjectName(QStringLiteral("PartnerImportForm"));
    const bool uj = ImportMod == QLatin1Char('U');
    ModHint->setText(uj ? QStringLiteral("(A kötelezően megadandó mező *-al jelölve!) ")
                        : QStringLiteral("(Kizárólag csak azokat az adatokat adja meg, melyeket frissíteni kíván!) "));
    // Adds a bold heading across four grid columns, then one row per field. The auto parameter
    // keeps the array type, so blocks of five and of eight fields both work.
    const auto blokk = [this](const QString &cim, const auto &mezok) {
        auto *l = new QLabel(cim, Oldal2Lap);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        Mezok->addWidget(l, Mezok->rowCount(), 0, 1, 4);
        for (const Mezo &m : mezok) {
            QString felirat = QString::fromUtf8(m.felirat);
            // The name is marked as required only for new partners; an update may leave its column
            // unchosen.
            if (qstrcmp(m.combo, "OszlopSzlaNev") == 0 && ImportMod == QLatin1Char('U'))
                felirat = QStringLiteral("Név*:");
            MezoSor(felirat, OszlopCombo(QString::fromLatin1(m.combo)));
        }
    };
    blokk(QStringLiteral("Cím:"), SzamlazasiMezok);
    blokk(QStringLiteral("Levelezési (szállítási) cím:"), PostaiMezok);
    blokk(QStringLiteral("Egyéb adatok:"), EgyebMezok);
    MezoSor(QString::fromUtf8(CsoportMezo.felirat), OszlopCombo(QStringLiteral("OszlopCsoport1")),
            QStringLiteral("(pl. Partnercsoport1, Partnercsoport2, stb.)"));
    OszlopKedvezmeny = OszlopCombo(QStringLiteral("OszlopKedvezmeny"));
    MezoSor(QStringLiteral("Kedvezmény:"), OszlopKedvezmeny, QStringLiteral("(pl. 0%, 3.5%, 20%, stb.)"));
    MezoSor(QStringLiteral("Bizonylat megjegyzés:"), OszlopCombo(QStringLiteral("OszlopMegjegyzesSzla")),
            QStringLiteral("(bizonylatokon megjelenő tetszőleges megjegyzés)"));
    MezoSor(QStringLiteral("Általános megjegyzés:"), OszlopCombo(QStringLiteral("OszlopMegjegyzes")),
            QStringLiteral("(általános feljegyzések a partnerrel kapcsolatosan)"));
    // Has to come after the blocks above, which create this combo; before them the search would
    // find nothing.
    OszlopSzlaNev = Oszlop(QStringLiteral("OszlopSzlaNev"));

    OszlopAzo = OszlopCombo(QStringLiteral("OszlopAzo"));
    auto *kulcs = new QWidget(this);
    auto *kl = new QGridLayout(kulcs);
    kl->addWidget(new QLabel(QStringLiteral("A táblázat mely oszlopa tartalmazza az ügyfélkódot?"), kulcs), 0, 0);
    kl->addWidget(OszlopAzo, 0, 1);
    kl->addWidget(new QLabel(QStringLiteral("(A partnerek egyedi azonosítása csak kód alapján lehetséges!)"), kulcs), 1, 0, 1, 2);
    // New partners have no code yet, so the question about the code column is shown only for
    // updates.
    kulcs->setVisible(!uj);
    Oldal1Kiegeszites->addWidget(kulcs);
}

// Searches the window's children by object name on each call and gives null for a name that no
// combo has.
QComboBox *TPartnerImportForm::Oszlop(const QString &nev) const
{
    return findChild<QComboBox *>(nev);
}

// The right is checked on the first showing only. The base class handles the event first, so that
// nothing it does to the combos can undo the clearing of the discount column.
void TPartnerImportForm::showEvent(QShowEvent *event)
{
    const bool elso = !m_megjelenitve;
    m_megjelenitve = true;
    ExcelImportAblak::showEvent(event);
    if (elso && !JogosultsagVizsgalat(Jog::Kedvezmenymodositas.kod, Futas.AktCegID, Futas.AktFelhasznaloID, true)) {
        // Without the right no discount is imported: the combo shows no column.
        OszlopKedvezmeny->setCurrentIndex(-1);
        // The disabled state is also what Oldal2Ellenorzes looks at: it skips this combo then, and
        // the empty choice does not replace the saved one.
        OszlopKedvezmeny->setEnabled(false);
    }
}

// An update cannot go on without the code column, as the partner is looked up by it; the choice is
// saved once it has passed the check. New partners need nothing here.
bool TPartnerImportForm::Oldal1Ellenorzes()
{
    if (ImportMod != QLatin1Char('M'))
        return true;
    if (OszlopBetujelHiany(OszlopAzo))
        return false;
    OszlopMentes(OszlopAzo);
    return true;
}

// Only the name column is compulsory, and only for new partners. The choices are saved after that
// check, so a refused page saves none of them.
bool TPartnerImportForm::Oldal2Ellenorzes()
{
    if (ImportMod == QLatin1Char('U') && OszlopBetujelHiany(OszlopSzlaNev))
        return false;
    for (QComboBox *c : Oldal2Lap->findChildren<QComboBox *>())
        if (c != OszlopKedvezmeny || c->isEnabled())
            OszlopMentes(c);
    return true;
}

void TPartnerImportForm::BeolvasasKezdete()
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    // Dropped first, so that reading the sheet again starts from an empty table and not from the
    // rows of the previous run.
    TempTablaTorles(conn, Tabla);
    TempTablaLetrehozas(conn, Tabla, QStringLiteral("ugyfel"));
    // These columns are not part of ugyfel: ugyfelid is the partner to update, 0 for a new one,
    // latottbuildno the buildno it had when the row was read, and ucsop1 the group's name as typed
    // in the sheet.
    db::exec(conn, QStringLiteral("alter table %1 add column ugyfelid integer not null default 0, add column latottbuildno integer, "
                                  "add column ucsop1 citext")
                       .arg(TempTablaNev(Tabla)));
    // Read once here, before the rows, because SorBeolvasas uses it for each new partner whose
    // country column is not chosen.
    m_alapOrszag = BeallitasOlvas(Beall::AlapertelmezettOrszag);
}

// Collects one sheet row in sor and stores it at the end. An unknown code or a missing name drops
// the whole row through Kihagyva, while an overlong text or a bad discount is reported and the row
// is kept.
void TPartnerImportForm::SorBeolvasas(int r)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    const bool uj = ImportMod == QLatin1Char('U');
    ImportSor sor;
    // Starting values for the numeric columns; a step below replaces them only if it has something
    // to put there.
    sor.set(QStringLiteral("ugyfelid"), 0);
    sor.set(QStringLiteral("buildno"), 0);
    sor.set(QStringLiteral("csoport1"), 0);
    sor.set(QStringLiteral("kedvezmeny"), 0.0);
    // 1. The partner to update, by its code.
    if (!uj) {
        const std::optional<QVariant> kod = EgeszSzam(CellaSzoveg(OszlopAzo, r));
        int ugyfelId = 0;
        if (!kod) {
            HibasCella(OszlopAzo, r, QStringLiteral("): hiányzó/érvénytelen ügyfélkód!"));
        } else {
            QSqlQuery q = db::exec(conn, QStringLiteral("select id, szlanev, buildno from ugyfel where id=?"), {*kod});
            if (q.next()) {
                ugyfelId = q.value(0).toInt();
                sor.set(QStringLiteral("ugyfelid"), ugyfelId);
                // The stored name gives the preview something to show and lets the row pass the
                // name check in step 13 when the name column is not chosen.
                sor.set(QStringLiteral("szlanev"), q.value(1));
                // Remembers the version seen now; PartnerIras compares it at writing time to
                // notice a change made in between.
                sor.set(QStringLiteral("latottbuildno"), q.value(2));
            } else {
                HibasCella(OszlopAzo, r, QStringLiteral("): nincs ilyen ügyfélkód a rendszerben!"));
            }
        }
        // Still 0 after either error above, whether the code was unreadable or not found, so both
        // end here and no update is attempted.
        if (ugyfelId == 0) {
            Kihagyva(r);
            return;
        }
    }
    // Leaves the field unset if its column is not chosen; otherwise the text is cut to the field's
    // size with the ending as the message.
    const auto szoveg = [&](const char *combo) {
        const Mezo *m = MezoNevbol(combo);
        QComboBox *c = Oszlop(QString::fromLatin1(combo));
        if (Valasztott(c))
            sor.set(QLatin1String(m->oszlop), Csonkitas(CellaSzoveg(c, r), m->meret, c, r, QString::fromUtf8(m->vegzodes)));
    };
    // A chosen column wins even if its cell is empty. The default country is used only for a new
    // partner with no country column, so an update never gets it.
    const auto orszag = [&](const char *combo) {
        const Mezo *m = MezoNevbol(combo);
        if (Valasztott(Oszlop(QString::fromLatin1(combo))))
            szoveg(combo);
        else if (uj)
            sor.set(QLatin1String(m->oszlop), m_alapOrszag);
    };
    // 2. Name; an existing one is a warning only.
    if (Valasztott(OszlopSzlaNev)) {
        const QString nev = CellaSzoveg(OszlopSzlaNev, r);
        if (uj && !nev.isEmpty() && db::scalar(conn, QStringLiteral("select count(*) from ugyfel where szlanev=?"), {nev}).toInt() > 0)
            Naplo(QStringLiteral("Lehetséges duplikáció (") + CellaCim(OszlopSzlaNev, r) + QStringLiteral("): már van ilyen nevű ügyfél!"));
        szoveg("OszlopSzlaNev");
        if (nev.isEmpty()) {
            // Emptied explicitly so that step 13 drops the row; in an update this also removes the
            // stored name set in step 1.
            sor.urites(QStringLiteral("szlanev"));
            HibasCella(OszlopSzlaNev, r, QStringLiteral("): hiányzó/érvénytelen megnevezés!"));
        }
    }
    // 3 to 8.
    orszag("OszlopSzlaOrszag");
    for (const char *c : {"OszlopSzlaIrsz", "OszlopSzlaVaros", "OszlopSzlaCim", "OszlopPosNev"})
        szoveg(c);
    orszag("OszlopPosOrszag");
    for (const char *c : {"OszlopPosIrsz", "OszlopPosVaros", "OszlopPosCim"})
        szoveg(c);
    for (const char *c : EgyebSorrend)
        szoveg(c);
    // 9. Group.
    szoveg("OszlopCsoport1");
    // 10. Discount: a percent cell holds the fraction.
    if (Valasztott(OszlopKedvezmeny)) {
        if (std::optional<double> v = CellaSzam(OszlopKedvezmeny, r)) {
            double k = *v;
            // The cell's format decides the scale: a cell showing 3.5% holds 0.035 and becomes
            // 3.5, while a plain 20 stays 20. The rounding removes the binary noise of the
            // multiplication.
            if (CellaFormatum(OszlopKedvezmeny, r).contains(QLatin1Char('%')))
                k = Kerekites(6, k * 100);
            // Tested after the scaling, so 120% and a plain 120 are both reported and stored as
            // 100.
            if (k > 100) {
                k = 100;
                HibasCella(OszlopKedvezmeny, r, QStringLiteral("): a kedvezmény mértéke nem haladhatja meg a 100%-ot!"));
            }
            sor.set(QStringLiteral("kedvezmeny"), k);
        } else {
            HibasCella(OszlopKedvezmeny, r, QStringLiteral("): hiányzó/érvénytelen kedvezményérték!"));
        }
    }
    // 11. Comments as they stand.
    for (const auto &[mezo, combo] : Megjegyzesek) {
        QComboBox *c = Oszlop(QLatin1String(combo));
        if (Valasztott(c))
            sor.set(QLatin1String(mezo), CellaNyers(c, r));
    }
    // 12. A new partner without a mailing address gets its billing address.
    if (uj && sor.ures(QStringLiteral("posnev")) && sor.ures(QStringLiteral("posirsz")) && sor.ures(QStringLiteral("posvaros"))
        && sor.ures(QStringLiteral("poscim"))) {
        // Builds the names in pairs, such as posvaros from szlavaros. The country is not among the
        // fields tested above, since the default may already have filled it, but it is overwritten
        // here together with them so that the address stays consistent.
        for (const char *mezo : {"nev", "orszag", "irsz", "varos", "cim"})
            sor.set(QStringLiteral("pos") + QLatin1String(mezo), sor.ertek(QStringLiteral("szla") + QLatin1String(mezo)));
    }
    // 13. A row without a name is not stored.
    if (sor.ures(QStringLiteral("szlanev"))) {
        // An update gets here when the chosen name cell is empty, as step 1 has otherwise supplied
        // the stored name.
        Kihagyva(r);
        return;
    }
    SorTarolas(sor);
}

// The aliases and column names must match those set up in BeolvasasVege. Comments have no length
// limit when read, so the preview takes only their first 255 characters; the full text stays in
// the table for writing.
QString TPartnerImportForm::ElonezetSQL() const
{
    QStringList oszlopok{QStringLiteral("u.id")};
    for (const auto *lista : {&SzamlazasiMezok, &PostaiMezok})
        for (const Mezo &m : *lista)
            oszlopok << QStringLiteral("u.") + QLatin1String(m.oszlop);
    for (const Mezo &m : EgyebMezok)
        oszlopok << QStringLiteral("u.") + QLatin1String(m.oszlop);
    oszlopok << QStringLiteral("u.ucsop1") << QStringLiteral("u.kedvezmeny") << QStringLiteral("trim(left(u.megjegyzesszla, 255)) as calcmegjegyzesszla")
             << QStringLiteral("trim(left(u.megjegyzes, 255)) as calcmegjegyzes");
    return QStringLiteral("select %1 from %2 u order by u.id").arg(oszlopok.join(QStringLiteral(", ")), TempTablaNev(Tabla));
}

// Sets title, width and visibility for the columns selected by ElonezetSQL; a field whose column
// was not chosen is hidden.
void TPartnerImportForm::BeolvasasVege()
{
    ElonezetOszlopBeallitas(QStringLiteral("id"), QString(), 0, false);
    // The name is the exception and stays visible, because an update without a name column still
    // carries the stored name and the user can recognise the partner by it.
    for (const auto *lista : {&SzamlazasiMezok, &PostaiMezok})
        for (const Mezo &m : *lista)
            ElonezetOszlopBeallitas(QLatin1String(m.oszlop), QString::fromUtf8(m.cim), m.szelesseg,
                                    qstrcmp(m.oszlop, "szlanev") == 0 || Valasztott(Oszlop(QString::fromLatin1(m.combo))));
    for (const Mezo &m : EgyebMezok)
        ElonezetOszlopBeallitas(QLatin1String(m.oszlop), QString::fromUtf8(m.cim), m.szelesseg, Valasztott(Oszlop(QString::fromLatin1(m.combo))));
    ElonezetOszlopBeallitas(QStringLiteral("ucsop1"), QStringLiteral("Csoport"), 20, Valasztott(Oszlop(QStringLiteral("OszlopCsoport1"))));
    ElonezetOszlopBeallitas(QStringLiteral("kedvezmeny"), QStringLiteral("Kedvezmény"), 5, Valasztott(OszlopKedvezmeny), 2, QStringLiteral("%"));
    ElonezetOszlopBeallitas(QStringLiteral("calcmegjegyzesszla"), QStringLiteral("Bizonylat megjegyzés"), 50,
                            Valasztott(Oszlop(QStringLiteral("OszlopMegjegyzesSzla"))));
    ElonezetOszlopBeallitas(QStringLiteral("calcmegjegyzes"), QStringLiteral("Megjegyzés"), 50, Valasztott(Oszlop(QStringLiteral("OszlopMegjegyzes"))));
}

bool TPartnerImportForm::ImportalasVeglegesitese()
{
    return VeglegesIras(QStringLiteral("Biztos benne, hogy a táblázatban szereplő adatokat szeretné beemelni a partnernyilvántartásba?"),
                        [this](const QList<QSqlRecord> &blokk, QStringList &figyelmeztetesek) {
                            // all_of stops at the first row that PartnerIras refuses, so the
                            // remaining rows of the block are not tried and the block reports
                            // failure.
                            return std::all_of(blokk.begin(), blokk.end(), [&](const QSqlRecord &sor) { return PartnerIras(sor, figyelmeztetesek); });
                        });
}

// Writes one row of the temporary table to ugyfel, setting only the fields that the import
// supplies, so that an update leaves the others as they are. Returns false only when the partner
// was changed by someone else since reading.
bool TPartnerImportForm::PartnerIras(const QSqlRecord &sor, QStringList &figyelmeztetesek)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    const bool uj = ImportMod == QLatin1Char('U');
    ImportSor iras;
    // ujbanIs is true for fields that SorBeolvasas may fill without a chosen column: the default
    // country and the mailing address copied from the billing one. Without it these values would
    // appear in the temporary table but never reach a new partner. In an update only the chosen
    // columns count, and an empty cell in one of them replaces the stored value.
    const auto mezo = [&](const char *combo, bool ujbanIs) {
        const Mezo *m = MezoNevbol(combo);
        if (Valasztott(Oszlop(QString::fromLatin1(combo))) || (uj && ujbanIs))
            iras.set(QLatin1String(m->oszlop), UresbolNull(sor.value(QLatin1String(m->oszlop))));
    };
    mezo("OszlopSzlaNev", false);
    mezo("OszlopSzlaOrszag", true);
    for (const char *c : {"OszlopSzlaIrsz", "OszlopSzlaVaros", "OszlopSzlaCim"})
        mezo(c, false);
    for (const Mezo &m : PostaiMezok)
        mezo(m.combo, true);
    for (const char *c : {"OszlopKapcsolattarto", "OszlopTelefon", "OszlopFax", "OszlopEmail", "OszlopAdoszam", "OszlopEUAdoszam"})
        mezo(c, false);
    // Inside this loop mezo is the column name and hides the lambda of the same name, so the value
    // is set directly.
    for (const auto &[mezo, combo] : Megjegyzesek) {
        if (Valasztott(Oszlop(QLatin1String(combo))))
            iras.set(QLatin1String(mezo), UresbolNull(sor.value(QLatin1String(mezo))));
    }
    for (const char *c : {"OszlopBankszamlaszam", "OszlopWeb"})
        mezo(c, false);
    // A new partner gets a discount in any case, 0 if no column was chosen; an update touches it
    // only when the column is chosen.
    if (uj || Valasztott(OszlopKedvezmeny))
        iras.set(QStringLiteral("kedvezmeny"), sor.value(QStringLiteral("kedvezmeny")));
    // The sheet holds a name but ugyfel stores what CsoportMentes returns for it. The limit of 30
    // equals the size in CsoportMezo.
    if (uj || Valasztott(Oszlop(QStringLiteral("OszlopCsoport1"))))
        iras.set(QStringLiteral("csoport1"), CsoportMentes(conn, sor.value(QStringLiteral("ucsop1")).toString().left(30).trimmed(), QStringLiteral("P")));
    if (uj) {
        iras.set(QStringLiteral("buildno"), 0);
        iras.beszuras(conn, QStringLiteral("ugyfel"));
        return true;
    }
    // The update goes through only against the version seen at reading: if the row was read with
    // buildno 4 and the partner now has 5, the result is Changed and the other user's data is
    // kept.
    const db::Versioned e =
        iras.modositas(conn, QStringLiteral("ugyfel"), sor.value(QStringLiteral("ugyfelid")).toInt(), sor.value(QStringLiteral("latottbuildno")).toInt());
    if (e == db::Versioned::Changed) {
        figyelmeztetesek << QStringLiteral("Az ügyfél adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
        return false;
    }
    return true;
}
