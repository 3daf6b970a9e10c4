#include "core/dmunit.h"
#include "core/dmunit_p.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/scriptform.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>

// --- Scripts, tables and the schema check --------------------------------------------------------

bool SQLScriptFuttatas(const QSqlDatabase &conn, const QStringList &script, bool inTransaction)
{
    const auto futtatas = [&] {
        QString batch;
        for (const QString &line : script) {
            if (line.trimmed() != QLatin1String("GO")) {
                batch += line + QLatin1String("\r\n");
                continue;
            }
            if (!batch.trimmed().isEmpty())
                db::exec(conn, batch);
            batch.clear();
        }
    };
    if (inTransaction)
        return db::transaction(conn, futtatas);
    // A failed statement fails the script; a lost connection is the application's.
    try {
        futtatas();
    } catch (const db::SqlError &error) {
        if (error.connectionLost())
            throw;
        return false;
    }
    return true;
}

bool TablaLetezik(const QSqlDatabase &conn, const QString &table)
{
    if (table.trimmed().isEmpty())
        return false;
    return db::exists(conn, QStringLiteral("select 1 from pg_class where oid=to_regclass(?) and relkind in ('r','p')"), {table});
}

bool TablaLetrehozas(const QSqlDatabase &conn, const QString &table, const QStringList &script)
{
    if (SQLScriptFuttatas(conn, script, true))
        return true;
    Figyelmeztetes(QStringLiteral("Nem sikerült a %1 tábla létrehozása!").arg(table), QStringLiteral("Figyelmeztetés"));
    return false;
}

bool OszlopLetezik(const QSqlDatabase &conn, const QString &table, const QString &column)
{
    try {
        return db::exec(conn, QStringLiteral("select * from %1 where 0<>0").arg(table)).record().indexOf(column) >= 0;
    } catch (const db::SqlError &) {
        return false;
    }
}

int OszlopHossz(const QSqlDatabase &conn, const QString &table, const QString &column)
{
    // A citext column keeps its length in its check CK_<table>_<column>; a varchar column declares it.
    try {
        const QVariant hossz = db::scalar(
            conn,
            QStringLiteral("select coalesce(c.character_maximum_length, "
                           "(select substring(pg_get_constraintdef(k.oid) from '<= *([0-9]+)')::int from pg_constraint k "
                           "where k.conrelid=to_regclass(?) and k.conname=lower(?))) "
                           "from information_schema.columns c "
                           "where c.table_schema=current_schema() and c.table_name=lower(?) and c.column_name=lower(?)"),
            {table, QStringLiteral("CK_%1_%2").arg(table, column), table, column});
        return hossz.isNull() ? -1 : hossz.toInt();
    } catch (const db::SqlError &) {
        return -1;
    }
}

std::function<void()> FrissitesKereso;

namespace {

// Statements as a script: each one a batch of its own.
QStringList Szkript(const QStringList &statements)
{
    QStringList lines;
    for (const QString &statement : statements)
        lines << statement << QStringLiteral("GO");
    return lines;
}

// Creates table from its stored script when it is missing.
bool TablaBiztositas(const QSqlDatabase &conn, const QString &table, const QString &scriptName)
{
    return TablaLetezik(conn, table) || TablaLetrehozas(conn, table, EgyPeldany<TScriptForm>()->Script(scriptName));
}

// A change of an existing table's structure, in one transaction; a failure is reported.
bool TablaFrissites(const QSqlDatabase &conn, QLabel *status, const QString &table, const QStringList &statements,
                    const QString &hiba)
{
    Allapot(status, table + QStringLiteral(" tábla frissítése"));
    if (SQLScriptFuttatas(conn, Szkript(statements), true))
        return true;
    Figyelmeztetes(hiba, QStringLiteral("Figyelmeztetés"));
    return false;
}

// The hidden-row flag, which master tables of older databases lack.
bool ToroltOszlop(const QSqlDatabase &conn, QLabel *status, const QString &table)
{
    return OszlopLetezik(conn, table, QStringLiteral("TOROLT"))
        || TablaFrissites(conn, status, table, {QStringLiteral("ALTER TABLE %1 ADD TOROLT char(1) NULL").arg(table)},
                          QStringLiteral("A %1 tábla frissítése (TOROLT mező hozzáadása) nem sikerült!").arg(table));
}

// The default rows of an empty table, in one transaction; a failure is reported.
bool AlapSorokRogzitese(const QSqlDatabase &conn, QLabel *status, const QString &table, const QString &statusText,
                        const QString &scriptName, const QString &hiba)
{
    if (RekordSzam(conn, QStringLiteral("*"), table, QString()) > 0)
        return true;
    Allapot(status, statusText);
    if (SQLScriptFuttatas(conn, EgyPeldany<TScriptForm>()->Script(scriptName), true))
        return true;
    Figyelmeztetes(hiba, QStringLiteral("Figyelmeztetés"));
    return false;
}

bool TermekFrissites(const QSqlDatabase &conn, QLabel *status)
{
    const QString termek = QStringLiteral("TERMEK");
    if (!OszlopLetezik(conn, termek, QStringLiteral("MEGJEGYZESSZLA"))) {
        if (!TablaFrissites(conn, status, termek, {QStringLiteral("ALTER TABLE TERMEK ADD MEGJEGYZESSZLA citext NULL")},
                            QStringLiteral("Az TERMEK tábla frissítése (MEGJEGYZESSZLA mező hozzáadása) nem sikerült!")))
            return false;
        // Where the product comment was printed on delivery notes, it becomes the document comment.
        if (BeallitasOlvasKapcsolaton(conn, Beall::TermekMegjegyzesSzallitolevel.Kulcs(), Beall::TermekMegjegyzesSzallitolevel.Alap()) == QLatin1String("1"))
            SQLScriptFuttatas(conn,
                              Szkript({QStringLiteral("UPDATE TERMEK SET BUILDNO=BUILDNO+1, MEGJEGYZESSZLA=MEGJEGYZES"),
                                       QStringLiteral("UPDATE TERMEK SET BUILDNO=BUILDNO+1, MEGJEGYZES=NULL")}),
                              true);
    }
    // Every product of an older database keeps taking part in stock keeping.
    return OszlopLetezik(conn, termek, QStringLiteral("NINCSARRES"))
        || TablaFrissites(conn, status, termek,
                          {QStringLiteral("ALTER TABLE TERMEK ADD NINCSARRES char(1) NULL, ADD NINCSKEDVEZMENY char(1) NULL, "
                                          "ADD KESZLETKEZELES char(1) NULL"),
                           QStringLiteral("UPDATE TERMEK SET KESZLETKEZELES='T'")},
                          QStringLiteral("A TERMEK tábla frissítése (NINCSARRES mező hozzáadása) nem sikerült!"));
}

bool UgyfelFrissites(const QSqlDatabase &conn, QLabel *status)
{
    const QString ugyfel = QStringLiteral("UGYFEL");
    if (!OszlopLetezik(conn, ugyfel, QStringLiteral("MEGJEGYZESSZLA"))
        && !TablaFrissites(conn, status, ugyfel, {QStringLiteral("ALTER TABLE UGYFEL ADD MEGJEGYZESSZLA citext NULL")},
                           QStringLiteral("Az UGYFEL tábla frissítése (MEGJEGYZESSZLA mező hozzáadása) nem sikerült!")))
        return false;
    return OszlopHossz(conn, ugyfel, QStringLiteral("EMAIL")) != 100
        || TablaFrissites(conn, status, ugyfel,
                          {QStringLiteral("ALTER TABLE UGYFEL DROP CONSTRAINT IF EXISTS CK_UGYFEL_EMAIL, ALTER COLUMN EMAIL TYPE citext, "
                                          "ADD CONSTRAINT CK_UGYFEL_EMAIL CHECK (char_length(EMAIL) <= 255)")},
                          QStringLiteral("A UGYFEL tábla frissítése (EMAIL mező hosszának változtatása) nem sikerült!"));
}

// Tables and columns, in the order of their dependencies; older databases get what they lack.
bool CegesTablakSzerkezete(const QSqlDatabase &conn, QLabel *status)
{
    if (!TablaBiztositas(conn, QStringLiteral("CSOPORTOK"), QStringLiteral("CreateTableCsoportok"))
        || !ToroltOszlop(conn, status, QStringLiteral("CSOPORTOK"))
        || !TablaBiztositas(conn, QStringLiteral("LOGO"), QStringLiteral("CreateTableLogo")))
        return false;
    static const char *const fejlecek[][2] = {{"ATADAS", "CreateTableAtadas"},
                                              {"BEVETBIZONYLAT", "CreateTableBevetbizonylat"},
                                              {"LELTAR", "CreateTableLeltar"},
                                              {"SZALLITOLEVEL", "CreateTableSzallitolevel"}};
    for (const auto &fejlec : fejlecek) {
        const QString table = QLatin1String(fejlec[0]);
        if (!TablaBiztositas(conn, table, QLatin1String(fejlec[1])) || !FelhasznalonevOszlopAtallitas(conn, table, status))
            return false;
    }
    return TablaBiztositas(conn, QStringLiteral("BIZTETEL"), QStringLiteral("CreateTableBizTetel"))
        && TablaBiztositas(conn, QStringLiteral("POLCHELY"), QStringLiteral("CreateTablePolchely"))
        && TablaBiztositas(conn, QStringLiteral("TERMEK"), QStringLiteral("CreateTableTermek")) && TermekFrissites(conn, status)
        && TablaBiztositas(conn, QStringLiteral("UGYFEL"), QStringLiteral("CreateTableUgyfel")) && UgyfelFrissites(conn, status);
}

// No postcode file comes with the program: its absence is told when a company's database is new
// and otherwise once on the computer, whichever user enters whichever company; the list is loaded
// silently once the file is there. A file that is there but cannot be loaded is told at every
// entry. The mark is an installation value; an account that cannot write the installation store
// keeps it among its own values.
void IranyitoszamokFeltoltese(const QSqlDatabase &conn, QLabel *status, bool ujAdatbazis)
{
    const QString fajl = QStringLiteral("irsz.dat");
    const QString jelezve = QStringLiteral("1");
    const bool hianyzik = !QFileInfo::exists(QDir(Futas.ProgramUtvonal).filePath(fajl));
    if (hianyzik && !ujAdatbazis
        && (RegOlvas(false, QString(), Kulcs::IrszFajlHianyJelezve, QString()) == jelezve
            || RegOlvas(true, Kulcs::Beallitasok, Kulcs::IrszFajlHianyJelezve, QString()) == jelezve))
        return;
    Allapot(status, QStringLiteral("Irányítószámok feltöltése"));
    IranyitoszamBetoltes(conn, fajl);
    if (hianyzik && !RegIras(false, QString(), Kulcs::IrszFajlHianyJelezve, jelezve))
        RegIras(true, Kulcs::Beallitasok, Kulcs::IrszFajlHianyJelezve, jelezve);
}

// The master tables whose default rows the program brings, and the postcodes.
bool TorzsTablakEsAlapSorok(const QSqlDatabase &conn, QLabel *status, bool fill, int stored)
{
    if (!TablaBiztositas(conn, QStringLiteral("RAKTAR"), QStringLiteral("CreateTableRaktar"))
        || !ToroltOszlop(conn, status, QStringLiteral("RAKTAR"))
        || (fill && !AlapSorokRogzitese(conn, status, QStringLiteral("RAKTAR"), QStringLiteral("Alapértelmezett raktár rögzítése"),
                                        QStringLiteral("FeltoltesRaktar"), QStringLiteral("Az alapértelmezett raktár rögzítése nem sikerült!")))
        || !TablaBiztositas(conn, QStringLiteral("AFAKULCS"), QStringLiteral("CreateTableAfakulcs"))
        || !ToroltOszlop(conn, status, QStringLiteral("AFAKULCS"))
        || (fill && !AlapSorokRogzitese(conn, status, QStringLiteral("AFAKULCS"), QStringLiteral("ÁFA kulcsok feltöltése"),
                                        QStringLiteral("FeltoltesAfakulcs"), QStringLiteral("Az ÁFA kulcsok feltöltése nem sikerült!"))))
        return false;

    // The comment templates come with the table, also when the master data is copied from elsewhere.
    if (!TablaLetezik(conn, QStringLiteral("MEGJEGYSABLON"))) {
        const TScriptForm &scriptek = *EgyPeldany<TScriptForm>();
        if (!TablaLetrehozas(conn, QStringLiteral("MEGJEGYSABLON"), scriptek.Script(QStringLiteral("CreateTableMegjegySablon"))))
            return false;
        Allapot(status, QStringLiteral("Megjegyzés sablon feltöltése"));
        SQLScriptFuttatas(conn, scriptek.Script(QStringLiteral("FeltoltesMegjegySablon")), true);
    }

    if (!TablaBiztositas(conn, QStringLiteral("IRSZ"), QStringLiteral("CreateTableIrsz")))
        return false;
    if (fill && stored < 50) {
        Allapot(status, QStringLiteral("Irányítószámok frissítése"));
        if (!db::tryExec(conn, QStringLiteral("truncate table irsz"))) {
            Figyelmeztetes(QStringLiteral("Az irányítószámok frissítése jelenleg nem lehetséges! Próbálja újra!"), QStringLiteral("Figyelmeztetés"));
            return false;
        }
    }
    if (fill && RekordSzam(conn, QStringLiteral("*"), QStringLiteral("IRSZ"), QString()) == 0)
        IranyitoszamokFeltoltese(conn, status, stored < 0);
    return true;
}

// Data fixes for databases last checked by an older program; their errors are ignored.
void BuildFuggoJavitasok(const QSqlDatabase &conn, QLabel *status, int stored)
{
    if (stored < 17) {
        Allapot(status, QStringLiteral("Tizedesbeállítások ellenőrzése"));
        db::tryExec(conn, QStringLiteral("UPDATE BEALLITASOK set ERTEK='4' where CIM='Egységár tizedes' and (ERTEK='5' or ERTEK='6')"));
    }
    // Databases from before the warehouse print switches keep printing the warehouse.
    if (0 < stored && stored < 25) {
        Allapot(status, QStringLiteral("Beállítások ellenőrzése"));
        QStringList &script = EgyPeldany<TScriptForm>()->CommonSQLMemo;
        script.clear();
        for (const QString &key : {QStringLiteral("Raktár nyomtatása bevételezésnél"), QStringLiteral("Raktár nyomtatása a szállítólevélen")}) {
            const QString literal = SQLSzoveg(key, false);
            if (RekordSzam(conn, QStringLiteral("*"), QStringLiteral("BEALLITASOK"), QStringLiteral("cim='%1'").arg(literal)) == 0)
                script << QStringLiteral("INSERT INTO BEALLITASOK (CIM,ERTEK) VALUES ('%1','1');").arg(literal);
        }
        if (!script.isEmpty()) {
            script << QStringLiteral("GO");
            SQLScriptFuttatas(conn, script, false);
        }
    }
}

bool BuildMentese(const QSqlDatabase &conn, int program)
{
    QStringList &script = EgyPeldany<TScriptForm>()->CommonSQLMemo;
    script = QStringList{QStringLiteral("DELETE FROM BEALLITASOK WHERE CIM='Build';"),
                         QStringLiteral("INSERT INTO BEALLITASOK (CIM,ERTEK) VALUES ('Build','%1');").arg(program), QStringLiteral("GO")};
    if (SQLScriptFuttatas(conn, script, true))
        return true;
    Figyelmeztetes(QStringLiteral("Az adatbázis verziószámának elmentése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
    return false;
}

// The one place where a user of an outdated program is offered the newer version at once: the
// interactive update check that the main window registers.
void FrissitesKereseseAzonnal()
{
    if (FrissitesKereso)
        FrissitesKereso();
}

void UjabbAdatbazisElutasitasa()
{
    Figyelmeztetes(QStringLiteral("Az adatbázis verziója frissebb, mint a program verziója, ezért a belépés nem lehetséges!\r\n"
                                  "Ezt az üzenetet azért kapja, mert a hálózatos változat egyik felhasználója frissítette a programot, "
                                  "Ön viszont még egy régebbi verzióval (%1) próbál belépni!\r\n"
                                  "Frissítse a programot az új verzióra ezen a gépen!")
                       .arg(ProgramVerzioSzoveg()),
                   QStringLiteral("Figyelmeztetés"));
    FrissitesKereseseAzonnal();
}

} // namespace

const qint64 SemaEpitesZar = 0x44756c76656d6f;

namespace {

// The indexes and functions that the check adds or replaces each time, as its scripts name them;
// a function with its bodies as the server keeps them.
struct IsmetloltObjektumok {
    QStringList indexek;
    QStringList fuggvenyek;
    QStringList torzsek;
};

IsmetloltObjektumok EllenorzesObjektumai()
{
    static const QRegularExpression index(QStringLiteral("create\\s+(?:unique\\s+)?index\\s+if\\s+not\\s+exists\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fuggveny(QStringLiteral("create\\s+or\\s+replace\\s+function\\s+(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression torzs(QStringLiteral("\\$\\$(.*?)\\$\\$"), QRegularExpression::DotMatchesEverythingOption);
    IsmetloltObjektumok o;
    const TScriptForm &scriptek = *EgyPeldany<TScriptForm>();
    const QString indexek = scriptek.Script(QStringLiteral("IndexekUpgrade")).join(QLatin1Char('\n'));
    for (const QRegularExpressionMatch &m : index.globalMatch(indexek))
        o.indexek << m.captured(1).toLower();
    const QString fuggvenyek = scriptek.Script(QStringLiteral("Keszlet")).join(QLatin1Char('\n'));
    for (const QRegularExpressionMatch &m : fuggveny.globalMatch(fuggvenyek))
        o.fuggvenyek << m.captured(1).toLower();
    for (const QRegularExpressionMatch &m : torzs.globalMatch(fuggvenyek))
        o.torzsek << m.captured(1);
    o.fuggvenyek.removeDuplicates();
    return o;
}

// True when the check has nothing to build: this program's build is stored (so every table and
// column is there) and each index and function of the scripts run at every check stands as they
// give it. With fill an empty warehouse or VAT table wants the whole check too; an empty postcode
// table is filled here, as the whole check would.
bool SemaNaprakesz(const QSqlDatabase &conn, QLabel *status, bool fill, int program)
{
    const IsmetloltObjektumok o = EllenorzesObjektumai();
    // A script runs its lines joined with CR LF: the bodies are compared with plain line ends.
    QSqlQuery katalogus = db::exec(
        conn,
        QStringLiteral("select to_regclass('beallitasok') is not null and to_regclass('raktar') is not null "
                       "and to_regclass('afakulcs') is not null and to_regclass('irsz') is not null, "
                       "(select count(*) from pg_class c where c.relkind='i' and c.relnamespace=current_schema()::regnamespace "
                       "and c.relname=any(?::text[])), "
                       "(select count(*) from pg_proc p where p.pronamespace=current_schema()::regnamespace and p.proname=any(?::text[])), "
                       "(select count(*) from pg_proc p where p.pronamespace=current_schema()::regnamespace and p.proname=any(?::text[]) "
                       "and replace(p.prosrc, E'\\r\\n', E'\\n')=any(?::text[]))"),
        {o.indexek, o.fuggvenyek, o.fuggvenyek, o.torzsek});
    katalogus.next();
    if (!katalogus.value(0).toBool() || katalogus.value(1).toInt() != o.indexek.size() || katalogus.value(2).toInt() != o.torzsek.size()
        || katalogus.value(3).toInt() != o.torzsek.size())
        return false;
    QSqlQuery adatok = db::exec(conn, QStringLiteral("select (select ertek from beallitasok where cim='Build'), exists (select 1 from raktar), "
                                                     "exists (select 1 from afakulcs), exists (select 1 from irsz)"));
    adatok.next();
    if (adatok.value(0).toString() != QString::number(program) || (fill && !(adatok.value(1).toBool() && adatok.value(2).toBool())))
        return false;
    if (fill && !adatok.value(3).toBool())
        IranyitoszamokFeltoltese(conn, status, false);
    return true;
}

bool TeljesEllenorzes(const QSqlDatabase &conn, QLabel *status, bool fill, int program);
bool RendszerTablak(const QSqlDatabase &conn, QLabel *status);

// Two workstations that open a new or older database at once: one builds, the other waits for it
// and then finds the work done.
bool SemaZarral(const QSqlDatabase &conn, const std::function<bool()> &epites)
{
    db::exec(conn, QStringLiteral("select pg_advisory_lock(?)"), {SemaEpitesZar});
    const auto feloldas = qScopeGuard([&conn] { db::cleanupExec(conn, QStringLiteral("select pg_advisory_unlock(?)"), {SemaEpitesZar}); });
    return epites();
}

} // namespace

bool CegesTablakEllenorzese(const QSqlDatabase &conn, QLabel *status, bool fill)
{
    Allapot(status, QStringLiteral("Céges adatbázis tábláinak ellenőrzése"));
    HomokoraKurzor homokora;
    const int program = BuildSzam(ProgramVerzioSzoveg());
    return SemaNaprakesz(conn, status, fill, program)
        || SemaZarral(conn, [&] { return SemaNaprakesz(conn, status, fill, program) || TeljesEllenorzes(conn, status, fill, program); });
}

namespace {

bool TeljesEllenorzes(const QSqlDatabase &conn, QLabel *status, bool fill, int program)
{
    if (!TablaBiztositas(conn, QStringLiteral("BEALLITASOK"), QStringLiteral("CreateTableBeallitasok")))
        return false;
    const int stored = RekordBuildno(conn, 0, QStringLiteral("BEALLITASOK"));
    if (program < stored) {
        UjabbAdatbazisElutasitasa();
        return false;
    }
    if (!CegesTablakSzerkezete(conn, status) || !TorzsTablakEsAlapSorok(conn, status, fill, stored))
        return false;
    BuildFuggoJavitasok(conn, status, stored);
    Allapot(status, QStringLiteral("Indexállományok ellenőrzése"));
    const TScriptForm &scriptek = *EgyPeldany<TScriptForm>();
    SQLScriptFuttatas(conn, scriptek.Script(QStringLiteral("IndexekUpgrade")), false);
    // Replaced at every check, so that a database made by an older program reads its stock the same way.
    SQLScriptFuttatas(conn, scriptek.Script(QStringLiteral("Keszlet")), false);
    // The build moves forward only at the end of a complete check, so a failed one is repeated.
    return stored >= program || BuildMentese(conn, program);
}

} // namespace

bool FelhasznalonevOszlopAtallitas(const QSqlDatabase &conn, const QString &table, QLabel *status)
{
    if (OszlopLetezik(conn, table, QStringLiteral("FELHASZNALONEV")))
        return true;
    QStringList statements{QStringLiteral("ALTER TABLE %1 ADD FELHASZNALONEV citext NULL "
                                          "CONSTRAINT CK_%1_FELHASZNALONEV CHECK (char_length(FELHASZNALONEV) <= 30)")
                               .arg(table)};
    if (OszlopLetezik(conn, table, QStringLiteral("FELHASZNALOID"))) {
        // Documents of the built-in administrator keep an empty user name.
        try {
            QSqlQuery users = db::exec(DataModule1->RendszerConnection(),
                                       QStringLiteral("select id,loginname from felhasznalok where id<>1 order by id"));
            while (users.next())
                statements << QStringLiteral("UPDATE %1 SET FELHASZNALONEV='%2' where felhasznaloid=%3")
                                  .arg(table, SQLSzoveg(users.value(1).toString(), false), QString::number(users.value(0).toInt()));
            statements << QStringLiteral("ALTER TABLE %1 ALTER COLUMN FELHASZNALOID DROP DEFAULT").arg(table)
                       << QStringLiteral("ALTER TABLE %1 DROP COLUMN FELHASZNALOID").arg(table);
        } catch (const db::SqlError &) {
            // Without the user list only the new column is added.
        }
    }
    return TablaFrissites(conn, status, table, statements,
                          QStringLiteral("A %1 tábla frissítése (FELHASZNALONEV mező hozzáadása) nem sikerült!").arg(table));
}

bool IranyitoszamBetoltes(const QSqlDatabase &conn, const QString &fileName)
{
    QFile file(QDir(Futas.ProgramUtvonal).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        Figyelmeztetes(QStringLiteral("Az irányítószámokat tartalmazó fájl (%1) megnyitása nem sikerült!").arg(fileName), QStringLiteral("Figyelmeztetés"));
        return false;
    }
    QStringDecoder cp1250("windows-1250");
    QStringList lines = QString(cp1250(file.readAll())).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    // A line break at the end of the file ends the last line; it starts no empty postcode.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    QStringList script;
    for (const QString &line : std::as_const(lines))
        script << QStringLiteral("INSERT INTO IRSZ (IRSZ,VAROS) VALUES ('%1','%2');")
                      .arg(SQLSzoveg(KarakterElottiResz(line, QLatin1Char('|')), false),
                           SQLSzoveg(KarakterUtaniResz(line, QLatin1Char('|')), false));
    script << QStringLiteral("GO");
    if (SQLScriptFuttatas(conn, script, true))
        return true;
    Figyelmeztetes(QStringLiteral("Az irányítószámok feltöltése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
    return false;
}

bool RendszerTablakEllenorzese(QLabel *status)
{
    const QSqlDatabase conn = DataModule1->RendszerConnection();
    Allapot(status, QStringLiteral("Rendszeradatbázis tábláinak ellenőrzése"));
    HomokoraKurzor homokora;
    return SemaZarral(conn, [&] { return RendszerTablak(conn, status); });
}

namespace {

bool RendszerTablak(const QSqlDatabase &conn, QLabel *status)
{
    if (!TablaBiztositas(conn, QStringLiteral("CEGEK"), QStringLiteral("CreateTableRendszerCegek")))
        return false;
    if (!OszlopLetezik(conn, QStringLiteral("CEGEK"), QStringLiteral("UTOLSOMENTES"))
        && !TablaFrissites(conn, status, QStringLiteral("CEGEK"), {QStringLiteral("ALTER TABLE CEGEK ADD UTOLSOMENTES timestamp NULL")},
                           QStringLiteral("A CEGEK tábla frissítése (UTOLSOMENTES mező hozzáadása) nem sikerült!")))
        return false;
    return TablaBiztositas(conn, QStringLiteral("JOGOSULTSAGOK"), QStringLiteral("CreateTableRendszerJogosultsagok"))
        && TablaBiztositas(conn, QStringLiteral("FELHASZNALOK"), QStringLiteral("CreateTableRendszerFelhasznalok"))
        && AlapSorokRogzitese(conn, status, QStringLiteral("FELHASZNALOK"), QStringLiteral("Rendszergazda felhasználó rögzítése"),
                              QStringLiteral("FeltoltesFelhasznalok"), QStringLiteral("A Rendszergazda felhasználó rögzítése nem sikerült!"));
}

} // namespace
