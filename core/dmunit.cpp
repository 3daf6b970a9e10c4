#include "core/dmunit.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/scriptform.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/localserver.h"
#include "platform/system/system.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <sodium.h>
#include <stdexcept>
#include <QStringDecoder>

TDataModule1 *DataModule1 = nullptr;

const QString TDataModule1::MainConnectionNev = QStringLiteral("MainConnection");
const QString TDataModule1::RendszerConnectionNev = QStringLiteral("RendszerConnection");
const QString TDataModule1::SzerverConnectionNev = QStringLiteral("SzerverConnection");
const QString RendszerAdatbazisNev = QStringLiteral("kv_dulvemo_rendszer");

namespace {

// The server's maintenance database plays the part of "master".
const QString MesterAdatbazis = QStringLiteral("postgres");

void Allapot(QLabel *status, const QString &text)
{
    if (status)
        status->setText(text);
    QApplication::processEvents();
}

// Keeps the hourglass for the life of a step, also when it leaves by an exception.
struct HomokoraKurzor {
    HomokoraKurzor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HomokoraKurzor() { QApplication::restoreOverrideCursor(); }
};

bool IgenNemKerdes(const QString &caption, const QString &text)
{
    return Kerdes(text, caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString WebCim()
{
    return RegOlvas(false, QString(), Kulcs::WebCim, Kulcs::WebCimAlap);
}

} // namespace

TDataModule1::TDataModule1(QObject *parent)
    : QObject(parent)
{
    db::connection(MainConnectionNev);
    db::connection(RendszerConnectionNev);
    db::connection(SzerverConnectionNev);
    DataModule1 = this;
}

TDataModule1::~TDataModule1()
{
    for (const QString &name : {MainConnectionNev, RendszerConnectionNev, SzerverConnectionNev})
        db::close(name);
    if (DataModule1 == this)
        DataModule1 = nullptr;
}

QSqlDatabase TDataModule1::MainConnection() const
{
    return db::connection(MainConnectionNev);
}

QSqlDatabase TDataModule1::RendszerConnection() const
{
    return db::connection(RendszerConnectionNev);
}

QSqlDatabase TDataModule1::SzerverConnection() const
{
    return db::connection(SzerverConnectionNev);
}

// --- Server address ------------------------------------------------------------------------------

bool SzerverGepen(const QString &server)
{
    const QString name = server.trimmed();
    static const QStringList local{QStringLiteral("."), QStringLiteral("localhost"), QStringLiteral("127.0.0.1")};
    if (local.contains(name, Qt::CaseInsensitive))
        return true;
    const QString computer = !Futas.SzamitogepNev.isEmpty() ? Futas.SzamitogepNev : GepNev();
    return !name.isEmpty() && name.compare(computer, Qt::CaseInsensitive) == 0;
}

QString HelyiPeldanyKonyvtar(const QString &instance)
{
    QString base = RegOlvas(false, QString(), Kulcs::SzerverAdatkonyvtar, QString());
    if (base.isEmpty()) {
        // The server account must reach the cluster: as root it lives outside root's home.
        base = localserver::LocalServer::runningAsRoot()
                 ? QStringLiteral("/var/lib/dulvemo")
                 : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1String("/KALVORENTA/Dulvemo");
    }
    return QDir(base).filePath(instance);
}

SzerverCim AdatforrasCim(const QString &source)
{
    SzerverCim cim;
    const QString server = source.section(QLatin1Char('\\'), 0, 0).trimmed();
    const QString instance = source.contains(QLatin1Char('\\')) ? source.section(QLatin1Char('\\'), 1).trimmed() : QString();
    if (instance.isEmpty()) {
        // The server's default instance.
        cim.host = SzerverGepen(server) ? QStringLiteral("localhost") : server;
        cim.port = 5432;
        return cim;
    }
    cim.port = RegOlvasEgesz(false, QString(), Kulcs::SzerverPort, Kulcs::SzerverPortAlap, 1, 65535);
    if (SzerverGepen(server)) {
        cim.host = HelyiPeldanyKonyvtar(instance);
        cim.helyiPeldany = true;
    } else {
        cim.host = server;
    }
    return cim;
}

// --- Connections ---------------------------------------------------------------------------------

bool Kapcsolodas(const QSqlDatabase &conn, const QString &password, const QString &user, const QString &database,
                 const QString &source, bool silent)
{
    HomokoraKurzor homokora;
    const SzerverCim cim = AdatforrasCim(source);
    db::ConnectParams params;
    params.host = cim.host;
    params.port = cim.port;
    params.database = database;
    params.user = user;
    params.password = password;
    const db::OpenResult result = db::open(conn.connectionName(), params);
    if (result.ok) {
        if (conn.connectionName().toUpper() == QLatin1String("SZERVERCONNECTION"))
            SzerverTizedesjelOlvasas(conn);
        return true;
    }
    if (!silent) {
        const QString name = conn.connectionName().toUpper();
        if (name == QLatin1String("SZERVERCONNECTION"))
            SzerverKapcsolodasiHiba(source);
        else if (name == QLatin1String("RENDSZERCONNECTION"))
            Figyelmeztetes(QStringLiteral("Nem sikerült a kapcsolódás a rendszeradatbázishoz (%1)!").arg(database),
                           QStringLiteral("Figyelmeztetés"));
        else
            Figyelmeztetes(QStringLiteral("Nem sikerült a kapcsolódás az adatbázishoz (%1)!").arg(database),
                           QStringLiteral("Figyelmeztetés"));
    }
    return false;
}

void SzerverKapcsolodasiHiba(const QString &source)
{
    QStringList lines{QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1)!").arg(source), QString(),
                      QStringLiteral("Lehetséges okok:")};
    const QString help = QStringLiteral("További információk a Súgóban, illetve a %1 oldalon olvashatók!").arg(WebCim());
    if (!SzerverGepen(source.section(QLatin1Char('\\'), 0, 0))) {
        lines << QStringLiteral("- a kiszolgáló tűzfala blokkolja a számítógép hálózaton keresztül történő kapcsolódását")
              << QStringLiteral("- a kiszolgáló gép neve nem megfelelően lett megadva a telepítés során")
              << QStringLiteral("- a kiszolgáló gép nincs bekapcsolva")
              << QStringLiteral("- a kiszolgáló gépen az adatok tárolásához szükséges Microsoft SQL szerver nincs elindítva vagy nincs feltelepítve")
              << QString() << help;
    } else if (!RegOlvas(false, QString(), Kulcs::OldSqlPass, QString()).trimmed().isEmpty()) {
        lines << QStringLiteral("- az Ön gépe éppen Windows frissítést telepít és újraindítást igényel") << QString()
              << QStringLiteral("Lehetséges megoldások:")
              << QStringLiteral("- Kattintson a program ikonjára jobb egér gombbal, majd válassza a Futtatás rendszergazdaként üzemmódot és nyomja meg az Igen gombot!")
              << QStringLiteral("- Indítsa többször újra a számítógépet, illetve telepítse az összes Windows frissítést!") + QStringLiteral("\r\n")
              << QStringLiteral("Amennyiben ezek után sem tudja elindítani a programot, akkor az adatok tárolásához szükséges Microsoft SQL szerver alkalmazás megsérült, hívja ügyfélszolgálatunkat a díjmentes helyreállításhoz!");
    } else {
        lines << QStringLiteral("- az adatok tárolásához szükséges Microsoft SQL szerver nincs elindítva vagy nincs feltelepítve")
              << QStringLiteral("- a Windows (vagy egyéb) tűzfal blokkolja a program indítását") << QString() << help;
    }
    Figyelmeztetes(lines.join(QLatin1String("\r\n")), QStringLiteral("Figyelmeztetés"));
}

void SzerverTizedesjelOlvasas(const QSqlDatabase &)
{
    // PostgreSQL reads a numeric literal with a decimal point whatever its locale.
    Futas.SzerverTizedesJel = QStringLiteral(".");
}

bool EkezetVizsgalat(const QSqlDatabase &conn)
{
    if (RegOlvas(true, Kulcs::Beallitasok, Kulcs::EkezetVizsgalat, QStringLiteral("1")) != QLatin1String("1"))
        return true;
    const QString letter = QStringLiteral("ő");
    try {
        if (db::scalar(conn, QStringLiteral("select '%1' as test").arg(letter)).toString() == letter)
            return true;
    } catch (const db::SqlError &) {
        return true;
    }
    const QString quoted = QStringLiteral("\"non-Unicode\"");
    const QString text =
        QStringLiteral("A Windows %1 területi beállítása nem magyar nyelvre van állítva, emiatt bizonyos ékezetek (pl. ő betű) nem lesznek megfelelők!\r\n"
                       "Javasoljuk, hogy a program futtatása előtt feltétlen állítsa át a Windows %1 területi beállítását (is) magyar nyelvre!\r\n\r\n"
                       "Biztosan futtatni kivánja a programot a nem megfelelő ékezet beállításokkal?")
            .arg(quoted);
    if (!IgenNemKerdes(QStringLiteral("Figyelem"), text))
        return false;
    RegIras(true, Kulcs::Beallitasok, Kulcs::EkezetVizsgalat, QStringLiteral("0"));
    return true;
}

int SQLSzolgaltatasInditas(const QString &computer, const QString &instance, QLabel *status)
{
    Allapot(status, QStringLiteral("SQL példány futásának ellenőrzése"));
    if (!SzerverGepen(computer) || instance.isEmpty() || localserver::LocalServer::binFolder().isEmpty())
        return -1;
    localserver::Instance peldany;
    peldany.folder = HelyiPeldanyKonyvtar(instance);
    peldany.port = RegOlvasEgesz(false, QString(), Kulcs::SzerverPort, Kulcs::SzerverPortAlap, 1, 65535);
    peldany.superuser = Futas.SQLFelhasznalo;
    peldany.password = Futas.SQLJelszo;
    peldany.listenAddresses = QStringLiteral("*");
    localserver::LocalServer server(peldany);
    if (server.isRunning())
        return 1;
    Allapot(status, QStringLiteral("SQL példány indítása"));
    // The reason goes where an administrator looks; the start itself goes on.
    const localserver::LocalServer::Result cluster = server.ensureCluster();
    if (!cluster.ok) {
        qWarning("%s", qPrintable(cluster.reason));
        // Another program still busy with the same cluster is no reason to stop starting it here.
        if (!cluster.busy)
            RegIras(true, Kulcs::Running, QStringLiteral("SQLAgent"), QStringLiteral("0"));
        return -1;
    }
    const localserver::LocalServer::Result started = server.ensureRunning(30);
    if (!started.ok) {
        qWarning("%s", qPrintable(started.reason));
        return 0;
    }
    return 1;
}

// --- Databases -----------------------------------------------------------------------------------

bool ErvenyesAdatbazisNev(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^kv_dulvemo_[A-Za-z0-9]{1,20}$"));
    return pattern.match(name).hasMatch();
}

bool AdatbazisLetezik(const QSqlDatabase &serverConn, const QString &database)
{
    return db::exists(serverConn, QStringLiteral("select 1 from pg_database where datname=?"), {database});
}

namespace {

// The server connection, with the credential fallback of a first start.
bool SzerverKapcsolodas()
{
    FutasiAllapot &m = Futas;
    const QSqlDatabase szerver = DataModule1->SzerverConnection();
    const bool jelszoMegadva = !RegOlvas(false, QString(), Kulcs::SqlPass, QString()).isEmpty()
                            || !RegOlvas(false, QString(), Kulcs::OldSqlPass, QString()).trimmed().isEmpty();
    if (jelszoMegadva)
        return Kapcsolodas(szerver, m.SQLJelszo, m.SQLFelhasznalo, MesterAdatbazis, m.Adatforras, false);

    const QDateTime kezdes = sys::now();
    if (Kapcsolodas(szerver, m.SQLJelszo, m.SQLFelhasznalo, MesterAdatbazis, m.Adatforras, true)) {
        RegIras(false, QString(), Kulcs::OldSqlPass, QStringLiteral("0"));
        return true;
    }
    // A server that took long to refuse is not there: other passwords would only wait again.
    if (kezdes.msecsTo(sys::now()) > 8640) {
        SzerverKapcsolodasiHiba(m.Adatforras);
        return false;
    }
    const QString regi = RegOlvas(false, QString(), Kulcs::RegiAlapSqlJelszo, QString());
    if (Kapcsolodas(szerver, regi, m.SQLFelhasznalo, MesterAdatbazis, m.Adatforras, true)) {
        m.SQLJelszo = regi;
        RegIras(false, QString(), Kulcs::OldSqlPass, QStringLiteral("1"));
        return true;
    }
    if (Kapcsolodas(szerver, QString(), m.SQLFelhasznalo, MesterAdatbazis, m.Adatforras, false)) {
        m.SQLJelszo.clear();
        RegIras(false, QString(), Kulcs::SqlPass, QString());
        return true;
    }
    return false;
}

// A new database with Hungarian order; its citext comes with the opening that follows.
bool AdatbazisLetrehozas(const QString &database)
{
    const QSqlDatabase szerver = DataModule1->SzerverConnection();
    return db::tryExec(szerver, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                               "ICU_LOCALE 'hu-HU' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                                    .arg(db::quoteIdentifier(database)));
}

} // namespace

bool AdatbazisKapcsolodas(const QSqlDatabase &conn, const QString &database, QLabel *status)
{
    FutasiAllapot &m = Futas;
    Allapot(status, QStringLiteral("Kapcsolódás a kiszolgálóhoz"));
    bool ok = SzerverKapcsolodas();
    db::close(conn.connectionName());
    const QString kind = database == RendszerAdatbazisNev ? QStringLiteral("Rendszeradatbázis") : QStringLiteral("Céges adatbázis");
    const QSqlDatabase szerver = DataModule1->SzerverConnection();
    while (!db::isOpen(conn.connectionName()) && ok) {
        Allapot(status, QStringLiteral("Kapcsolódás a %1hoz").arg(kind));
        if (Kapcsolodas(conn, m.SQLJelszo, m.SQLFelhasznalo, database, m.Adatforras, true)) {
            // Case-insensitive text is needed before any table: ensured at every opening, so that a
            // database whose creation was broken off gets it at the next one.
            db::tryExec(conn, QStringLiteral("create extension if not exists citext"));
            ok = EkezetVizsgalat(conn);
            break;
        }
        Allapot(status, kind + QStringLiteral(" létrehozása"));
        if (!ErvenyesAdatbazisNev(database)) {
            Figyelmeztetes(QStringLiteral("Nem sikerült a %1 létrehozása!").arg(kind), QStringLiteral("Figyelmeztetés"));
            ok = false;
            break;
        }
        HomokoraKurzor homokora;
        bool letezik = AdatbazisLetezik(szerver, database);
        if (letezik && m.ResetParameter && database != RendszerAdatbazisNev
            && IgenNemKerdes(QStringLiteral("Figyelem"), QStringLiteral("Biztos benne, hogy törölni kívánja ezt az adatbázist: %1\r\n"
                                                                 "(Az adatbázisban lévő összes adat el fog veszni!)")
                                                      .arg(database))) {
            KapcsolatokBontasa(szerver, database);
            db::tryExec(szerver, QStringLiteral("DROP DATABASE %1").arg(db::quoteIdentifier(database)));
            letezik = AdatbazisLetezik(szerver, database);
        }
        if (letezik) {
            // It is there but cannot be opened (refused login, no right): never create over it.
            Kapcsolodas(conn, m.SQLJelszo, m.SQLFelhasznalo, database, m.Adatforras, false);
            ok = false;
            break;
        }
        ok = AdatbazisLetrehozas(database);
        if (!ok)
            Figyelmeztetes(QStringLiteral("Nem sikerült a %1 létrehozása!").arg(kind), QStringLiteral("Figyelmeztetés"));
    }
    db::close(TDataModule1::SzerverConnectionNev);
    return ok;
}

QString AdatbazisNevGeneralas(const QString &companyName)
{
    QString name;
    for (const QChar ch : companyName) {
        if (name.size() >= 15)
            break;
        if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')))
            name += ch;
    }
    if (name.isEmpty())
        name = QStringLiteral("DB") + QString::number(QRandomGenerator::global()->bounded(99999));
    name.prepend(QStringLiteral("kv_dulvemo_"));

    // A name already given to a company, or a database left on the server, is never reused.
    const QSqlDatabase rendszer = DataModule1->RendszerConnection();
    auto foglalt = [&](const QString &candidate) {
        return RekordSzam(rendszer, QStringLiteral("*"), QStringLiteral("CEGEK"),
                          QStringLiteral("ADATBAZIS='%1'").arg(SQLSzoveg(candidate, false)))
                   > 0
            || AdatbazisLetezik(rendszer, candidate);
    };
    QString candidate = name;
    for (int n = 2; foglalt(candidate); ++n)
        candidate = name + QString::number(n);
    return candidate;
}

bool KapcsolatokBontasa(const QSqlDatabase &conn, const QString &database)
{
    return db::tryExec(conn,
                       QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname=? and pid<>pg_backend_pid()"),
                       {database});
}

QString AdatbazisVerzio(const QSqlDatabase &conn, const QString &database)
{
    // The nearest counterpart of a database's on-disk version: the server's version number.
    try {
        return db::scalar(conn, QStringLiteral("select current_setting('server_version_num') from pg_database where datname=?"), {database})
            .toString();
    } catch (const db::SqlError &) {
        return QString();
    }
}

// --- Scripts, tables and the schema check --------------------------------------------------------

bool SQLScriptFuttatas(const QSqlDatabase &conn, const QStringList &script, bool inTransaction)
{
    QSqlDatabase kapcsolat = conn;
    if (inTransaction && !kapcsolat.transaction())
        return false;
    try {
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
    } catch (const db::SqlError &) {
        if (inTransaction)
            kapcsolat.rollback();
        return false;
    }
    return !inTransaction || kapcsolat.commit();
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
    return TablaLetezik(conn, table) || TablaLetrehozas(conn, table, ScriptForm->Script(scriptName));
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
    if (SQLScriptFuttatas(conn, ScriptForm->Script(scriptName), true))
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
        if (BeallitasOlvasKapcsolaton(conn, QStringLiteral("Termék megjegyzés szállítólevélnél"), QStringLiteral("0")) == QLatin1String("1"))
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

// No postcode file comes with the program: its absence is told when the company's database is new
// and then once to each user of the company, and the list is loaded silently once the file is
// there. A file that is there but cannot be loaded is told at every entry.
void IranyitoszamokFeltoltese(const QSqlDatabase &conn, QLabel *status, bool ujAdatbazis)
{
    const QString fajl = QStringLiteral("irsz.dat");
    const QString jelezve = Kulcs::IrszFajlHianyJelezve + conn.databaseName();
    const bool hianyzik = !QFileInfo::exists(QDir(Futas.ProgramUtvonal).filePath(fajl));
    if (hianyzik && !ujAdatbazis && RegOlvas(true, Kulcs::Beallitasok, jelezve, QStringLiteral("0")) == QLatin1String("1"))
        return;
    Allapot(status, QStringLiteral("Irányítószámok feltöltése"));
    if (!IranyitoszamBetoltes(conn, fajl))
        Figyelmeztetes(QStringLiteral("Az irányítószámok feltöltése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
    if (hianyzik)
        RegIras(true, Kulcs::Beallitasok, jelezve, QStringLiteral("1"));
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
        if (!TablaLetrehozas(conn, QStringLiteral("MEGJEGYSABLON"), ScriptForm->Script(QStringLiteral("CreateTableMegjegySablon"))))
            return false;
        Allapot(status, QStringLiteral("Megjegyzés sablon feltöltése"));
        SQLScriptFuttatas(conn, ScriptForm->Script(QStringLiteral("FeltoltesMegjegySablon")), true);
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
        QStringList &script = ScriptForm->CommonSQLMemo;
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
    QStringList &script = ScriptForm->CommonSQLMemo;
    script = QStringList{QStringLiteral("DELETE FROM BEALLITASOK WHERE CIM='Build';"),
                         QStringLiteral("INSERT INTO BEALLITASOK (CIM,ERTEK) VALUES ('Build','%1');").arg(program), QStringLiteral("GO")};
    if (SQLScriptFuttatas(conn, script, true))
        return true;
    Figyelmeztetes(QStringLiteral("Az adatbázis verziószámának elmentése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
    return false;
}

// The one place where a user of an outdated program is offered the newer version at once: the
// interactive update check (TMainForm::FrissitesKeresese, not automatic, version check only, no
// remote messages) is called from here when the program gets its online update check.
void FrissitesKereseseAzonnal()
{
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

bool CegesTablakEllenorzese(const QSqlDatabase &conn, QLabel *status, bool fill)
{
    Allapot(status, QStringLiteral("Céges adatbázis tábláinak ellenőrzése"));
    HomokoraKurzor homokora;
    if (!TablaBiztositas(conn, QStringLiteral("BEALLITASOK"), QStringLiteral("CreateTableBeallitasok")))
        return false;
    const int stored = RekordBuildno(conn, 0, QStringLiteral("BEALLITASOK"));
    const int program = BuildSzam(ProgramVerzioSzoveg());
    if (program < stored) {
        UjabbAdatbazisElutasitasa();
        return false;
    }
    if (!CegesTablakSzerkezete(conn, status) || !TorzsTablakEsAlapSorok(conn, status, fill, stored))
        return false;
    BuildFuggoJavitasok(conn, status, stored);
    Allapot(status, QStringLiteral("Indexállományok ellenőrzése"));
    SQLScriptFuttatas(conn, ScriptForm->Script(QStringLiteral("IndexekUpgrade")), false);
    // The build moves forward only at the end of a complete check, so a failed one is repeated.
    return stored >= program || BuildMentese(conn, program);
}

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
    return SQLScriptFuttatas(conn, script, true);
}

bool RendszerTablakEllenorzese(QLabel *status)
{
    const QSqlDatabase conn = DataModule1->RendszerConnection();
    Allapot(status, QStringLiteral("Rendszeradatbázis tábláinak ellenőrzése"));
    HomokoraKurzor homokora;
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

// --- Look-ups ------------------------------------------------------------------------------------

QString CegNevLekerdezes(int cegId)
{
    return db::scalar(DataModule1->RendszerConnection(), QStringLiteral("select CEGNEV from CEGEK where id=?"), {cegId}).toString();
}

QString FelhasznaloTeljesNev(const QString &loginName)
{
    try {
        const QVariant name = db::scalar(DataModule1->RendszerConnection(), QStringLiteral("select fullname from felhasznalok where loginname=?"),
                                         {loginName});
        return name.isValid() ? name.toString() : loginName;
    } catch (const db::SqlError &) {
        return loginName;
    }
}

QString BizonylatkiallitoAdatok()
{
    const QString cim = BeallitasOlvas(QStringLiteral("CEG_CIM"), QString());
    const QString irsz = BeallitasOlvas(QStringLiteral("CEG_IRSZ"), QString());
    const QString varos = BeallitasOlvas(QStringLiteral("CEG_VAROS"), QString());
    if (cim.trimmed().isEmpty()) {
        Figyelmeztetes(QStringLiteral("Kérem, adja meg a beállításoknál cége címét!"), QStringLiteral("Figyelmeztetés"));
        return QString();
    }
    if (irsz.trimmed().isEmpty()) {
        Figyelmeztetes(QStringLiteral("Kérem, adja meg a beállításoknál cége címéhez tartozó irányítószámot!"), QStringLiteral("Figyelmeztetés"));
        return QString();
    }
    if (varos.trimmed().isEmpty()) {
        Figyelmeztetes(QStringLiteral("Kérem, adja meg a beállításoknál cége címéhez tartozó város nevét!"), QStringLiteral("Figyelmeztetés"));
        return QString();
    }
    const QChar sor = QLatin1Char('\r');
    QString block;
    const QString masodikSor = BeallitasOlvas(QStringLiteral("CEGNEV_MASODIK_SOR"), QString());
    if (!masodikSor.isEmpty())
        block += masodikSor + sor;
    block += irsz + QLatin1Char(' ') + varos;
    if (BeallitasOlvas(QStringLiteral("Bizonylaton ország megjelenítése"), QStringLiteral("0")) == QLatin1String("1"))
        block += QStringLiteral(", ") + BeallitasOlvas(QStringLiteral("CEG_ORSZAG"), QStringLiteral("Magyarország"));
    block += sor + cim;
    // A tax number of blanks only is written as it is, without its label.
    auto adoszamSor = [&](const QString &label, const QString &value) {
        block += value.trimmed().isEmpty() ? value : sor + label + value;
    };
    adoszamSor(QStringLiteral("Adószám: "), BeallitasOlvas(QStringLiteral("CEG_ADOSZAM"), QString()));
    adoszamSor(QStringLiteral("EU adószám: "), BeallitasOlvas(QStringLiteral("CEG_EUADOSZAM"), QString()));
    block += sor + BeallitasOlvas(QStringLiteral("Bizonylatkiállító egyéb adatok"), QString());
    return block;
}

// --- Rights --------------------------------------------------------------------------------------

const QString NincsRaktarJog = QStringLiteral("0");
const QString RaktarJogElotag = QStringLiteral("ROGZITESMEHET_RAKTARID|");

bool JogosultsagEllenorzes(const QString &kod)
{
    return JogosultsagVizsgalat(kod, Futas.AktCegID, Futas.AktFelhasznaloID, false);
}

bool JogosultsagVizsgalat(const QString &kod, int cegId, int felhasznaloId, bool csendes)
{
    if (felhasznaloId == 1)
        return true;
    const int tiltas = RekordSzam(DataModule1->RendszerConnection(), QStringLiteral("ID"), QStringLiteral("JOGOSULTSAGOK"),
                                  QStringLiteral("letiltottfunkcio='%1' and cegid=%2 and felhasznaloid=%3")
                                      .arg(SQLSzoveg(kod, false))
                                      .arg(cegId)
                                      .arg(felhasznaloId));
    if (tiltas == 0)
        return true;
    if (!csendes)
        Figyelmeztetes(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"), QStringLiteral("Figyelmeztetés"));
    return false;
}

bool SajatBizonylatJog(const QString &kod, const QString &bizonylatFelhasznalo, bool csendes)
{
    if (JogosultsagVizsgalat(kod, Futas.AktCegID, Futas.AktFelhasznaloID, true))
        return true;
    if (bizonylatFelhasznalo.trimmed().toUpper() == Futas.AktLoginNev.trimmed().toUpper())
        return true;
    if (!csendes) {
        const QString k = kod.toUpper();
        QString uzenet = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");
        if (k == QLatin1String("USER_OWNVIEW"))
            uzenet = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!");
        else if (k == QLatin1String("USER_OWNEDIT"))
            uzenet = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!");
        else if (k == QLatin1String("USER_OWNDELETE"))
            uzenet = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának törléséhez!");
        Figyelmeztetes(uzenet, QStringLiteral("Figyelmeztetés"));
    }
    return false;
}

int RaktarJogAzonosito(const QString &letiltottFunkcio)
{
    if (!letiltottFunkcio.contains(RaktarJogElotag, Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int id = KarakterUtaniResz(letiltottFunkcio, QLatin1Char('|')).trimmed().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

QString RaktarJogokBetoltese()
{
    const FutasiAllapot &m = Futas;
    if (m.AktFelhasznaloNev == QLatin1String("Rendszergazda"))
        return QString();
    QStringList ids;
    QSqlQuery sorok = db::exec(DataModule1->RendszerConnection(),
                               QStringLiteral("select letiltottfunkcio from jogosultsagok where letiltottfunkcio like 'ROGZITESMEHET\\_RAKTARID%' "
                                              "and cegid=? and felhasznaloid=?"),
                               {m.AktCegID, m.AktFelhasznaloID});
    while (sorok.next())
        if (const int id = RaktarJogAzonosito(sorok.value(0).toString()))
            ids << QString::number(id);
    if (ids.isEmpty())
        return QString();
    QStringList letezok;
    QSqlQuery raktarak = db::exec(DataModule1->MainConnection(), QStringLiteral("select id from raktar where id in (%1) "
                                                                                "order by alapertelmezett desc nulls last, megnevezes")
                                                                     .arg(ids.join(QLatin1Char(','))));
    while (raktarak.next())
        letezok << raktarak.value(0).toString();
    // Only deleted warehouses were allowed: the user may record in none, not in all of them.
    return letezok.isEmpty() ? NincsRaktarJog : letezok.join(QLatin1Char(','));
}

bool RaktarJogosult(int raktarId)
{
    const QString &lista = Futas.EngedelyezettRaktarak;
    if (lista.isEmpty())
        return true;
    return (QLatin1Char(',') + lista + QLatin1Char(',')).contains(QStringLiteral(",%1,").arg(raktarId));
}

bool BizonylatRaktarJogEllenorzes(const QString &countField, const QString &table, const QString &fejTipus, int fejId)
{
    const QString &lista = Futas.EngedelyezettRaktarak;
    if (lista.isEmpty())
        return true;
    if (!EgeszLista(lista))
        throw std::invalid_argument(QStringLiteral("Érvénytelen raktárlista: %1").arg(lista).toStdString());
    const int kivul = RekordSzam(DataModule1->MainConnection(), countField, table,
                                 QStringLiteral("fejtipus='%1' and fejid=%2 and raktarid not in (%3)")
                                     .arg(SQLSzoveg(fejTipus, false))
                                     .arg(fejId)
                                     .arg(lista));
    if (kivul == 0)
        return true;
    Figyelmeztetes(QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!"), QStringLiteral("Figyelmeztetés"));
    return false;
}

// --- Passwords -----------------------------------------------------------------------------------

namespace {

// Logins compare passwords ignoring letter case and trailing blanks.
QByteArray JelszoOsszehasonlitasiAlak(const QString &jelszo)
{
    QString s = jelszo;
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s.toUpper().toUtf8();
}

} // namespace

QString JelszoTarolasiAlak(const QString &jelszo)
{
    const QByteArray alak = JelszoOsszehasonlitasiAlak(jelszo);
    if (alak.isEmpty())
        return QStringLiteral("");   // empty, not NULL: the column holds '' for no password
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, alak.constData(), quint64(alak.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(hash);
}

bool JelszoEgyezik(const QString &beirt, const QString &tarolt)
{
    const QByteArray alak = JelszoOsszehasonlitasiAlak(beirt);
    if (tarolt.isEmpty())
        return alak.isEmpty();
    if (sodium_init() < 0)
        return false;
    const QByteArray hash = tarolt.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), alak.constData(), quint64(alak.size())) == 0;
}
