#include "core/dmunit.h"
#include "core/dmunit_p.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/localserver.h"
#include "platform/system/system.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

TDataModule1 *DataModule1 = nullptr;

const QString TDataModule1::MainConnectionNev = QStringLiteral("MainConnection");
const QString TDataModule1::RendszerConnectionNev = QStringLiteral("RendszerConnection");
const QString TDataModule1::SzerverConnectionNev = QStringLiteral("SzerverConnection");
const QString RendszerAdatbazisNev = QStringLiteral("kv_dulvemo_rendszer");

// The server's maintenance database plays the part of "master".
const QString MesterAdatbazis = QStringLiteral("postgres");

void Allapot(QLabel *status, const QString &text)
{
    if (status)
        status->setText(text);
    QApplication::processEvents();
}

bool IgenNemKerdes(const QString &caption, const QString &text)
{
    return Kerdes(text, caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString WebCim()
{
    return RegOlvas(false, QString(), Kulcs::WebCim, Kulcs::WebCimAlap);
}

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

namespace {

// The folder that holds the local instances' folders.
QString HelyiAdatkonyvtar()
{
    const QString base = RegOlvas(false, QString(), Kulcs::SzerverAdatkonyvtar, QString());
    if (!base.isEmpty())
        return base;
    // The server account must reach the cluster: as root it lives outside root's home.
    return localserver::LocalServer::runningAsRoot()
             ? QStringLiteral("/var/lib/dulvemo")
             : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1String("/KALVORENTA/Dulvemo");
}

// The server's socket (<data folder>/<instance>/.s.PGSQL.<port>) must fit the 107 bytes of a
// socket's path, whatever the port: the bytes it leaves for the instance's name.
int PeldanyNevHelye(const QString &adatkonyvtar)
{
    return 107 - int((adatkonyvtar + QLatin1String("//.s.PGSQL.65535")).toUtf8().size());
}

// Why the last start of this computer's server failed, told when the connection fails too.
QString &HelyiInditasHibaja()
{
    static QString hiba;
    return hiba;
}

} // namespace

QString HelyiPeldanyKonyvtar(const QString &instance)
{
    return QDir(HelyiAdatkonyvtar()).filePath(instance);
}

QString AdatkonyvtarHiba(const QString &folder)
{
    const int leghosszabb = PeldanyNevHelye(QString()) - int(qstrlen("KALVORENTA"));
    if (folder.toUtf8().size() <= leghosszabb)
        return QString();
    return QStringLiteral("A „Szerver adatkönyvtár” (%1) nem használható: legfeljebb %2 bájt hosszú lehet (egy ékezetes betű 2 bájt), "
                          "hogy az adatbázis-kiszolgáló kapcsolódási fájlja (socket) elférjen benne.")
        .arg(folder)
        .arg(leghosszabb);
}

QString PeldanyNevHiba(const QString &instance)
{
    const int leghosszabb = PeldanyNevHelye(HelyiAdatkonyvtar());
    static const QRegularExpression minta(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (instance.isEmpty() || (minta.match(instance).hasMatch() && instance.size() <= leghosszabb))
        return QString();
    // Where the folder leaves no room even for KALVORENTA, the folder is at fault.
    const QString mappaHiba = minta.match(instance).hasMatch() ? AdatkonyvtarHiba(HelyiAdatkonyvtar()) : QString();
    if (!mappaHiba.isEmpty())
        return mappaHiba;
    return QStringLiteral("A példány neve (%1) nem használható: csak angol betűket, számjegyeket, aláhúzásjelet (_) és kötőjelet (-) "
                          "tartalmazhat, legfeljebb %2 karakter hosszan.")
        .arg(instance)
        .arg(qMax(0, leghosszabb));
}

localserver::Instance HelyiPeldany(const QString &instance)
{
    localserver::Instance peldany;
    peldany.folder = HelyiPeldanyKonyvtar(instance);
    peldany.port = RegOlvasEgesz(false, QString(), Kulcs::SzerverPort, Kulcs::SzerverPortAlap, 1, 65535);
    peldany.superuser = Futas.SQLFelhasznalo;
    peldany.password = Futas.SQLJelszo;
    peldany.listenAddresses = QStringLiteral("*");
    return peldany;
}

void SqlBejelentkezesBetoltese()
{
    Futas.SQLFelhasznalo = RegOlvas(false, QString(), Kulcs::SqlUser, Kulcs::SqlUserAlap);
    const QString alapJelszo = RegOlvas(false, QString(), Kulcs::OldSqlPass, QString()) == QLatin1String("1")
                                 ? RegOlvas(false, QString(), Kulcs::RegiAlapSqlJelszo, QString())
                                 : RegOlvas(false, QString(), Kulcs::AlapSqlJelszo, QString());
    Futas.SQLJelszo = RegOlvas(false, QString(), Kulcs::SqlPass, alapJelszo);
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
        // Every account of the computer reaches the instance over the loopback, whichever account
        // or service runs it.
        cim.host = QStringLiteral("127.0.0.1");
        cim.helyiPeldany = true;
    } else {
        cim.host = server;
    }
    return cim;
}

// --- Connections ---------------------------------------------------------------------------------

bool Kapcsolodas(const QSqlDatabase &conn, const QString &password, const QString &user, const QString &database,
                 const QString &source, bool silent, db::FailureKind *kudarc)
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
    if (kudarc)
        *kudarc = result.kind;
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

namespace {

// Who can start this computer's server that does not run.
QString HelyiSzerverInditasa(const QString &source, const SzerverCim &cim)
{
    if (!cim.helyiPeldany)
        return QStringLiteral("Indítsa el a gép PostgreSQL adatbázis-kiszolgálóját!");
    const QString nev = source.section(QLatin1Char('\\'), 1).trimmed();
    const localserver::Instance peldany = HelyiPeldany(nev);
    if (!localserver::LocalServer(peldany).otherOwner().isEmpty()) {
        // The service's cluster: systemd starts it where it runs the computer, else ./run.sh as root.
        if (QFileInfo::exists(QStringLiteral("/run/systemd/system")))
            return QStringLiteral("A gép kiszolgálóját a rendszergazda indítja el ezzel a paranccsal: systemctl start dulvemo-server@%1").arg(nev);
        return QStringLiteral("A gép kiszolgálóját a rendszergazda indítja el: a ./run.sh parancs rendszergazdaként (root) futtatva "
                              "beállítja és elindítja.");
    }
    if (!HelyiInditasHibaja().isEmpty())
        return HelyiInditasHibaja();
    return QStringLiteral("A program nem tudta elindítani; az okát a kiszolgáló naplója mondja meg: %1")
        .arg(peldany.folder + QLatin1String("/server.log"));
}

// Why this computer's server cannot be logged in to, found by asking its port what answers there,
// and what the user can do about it.
QStringList HelyiSzerverHibaOka(const QString &source)
{
    const SzerverCim cim = AdatforrasCim(source);
    db::ConnectParams params;
    params.host = cim.host;
    params.port = cim.port;
    params.connectTimeoutSeconds = 2;
    const QString port = QString::number(cim.port);
    switch (db::whatAnswers(params)) {
    case db::Answer::Nothing:
        return {QStringLiteral("Az adatbázis-kiszolgáló nem fut ezen a gépen: a portján (%1) semmi sem válaszol.").arg(port), QString(),
                HelyiSzerverInditasa(source, cim)};
    case db::Answer::OtherProgram:
        return {QStringLiteral("A kiszolgáló portját (%1) egy másik program foglalja, amely nem PostgreSQL adatbázis-kiszolgáló.").arg(port),
                QString(), QStringLiteral("Állítsa le azt a programot, vagy adjon meg más portot a „Szerver port” telepítési értékben!")};
    case db::Answer::PostgreSql:
        break;
    }
    return {QStringLiteral("A kiszolgáló portján (%1) egy PostgreSQL adatbázis-kiszolgáló válaszol, de nem fogadja el a program "
                           "bejelentkezését (%2): hibás a jelszó, vagy a portot egy másik PostgreSQL kiszolgáló foglalja.")
                .arg(port, Futas.SQLFelhasznalo),
            QString(),
            QStringLiteral("A gép kiszolgálójának jelszava az „SQLPASS_ALAP” telepítési érték; ha a portot másik kiszolgáló foglalja, "
                           "állítsa le, vagy adjon meg más portot a „Szerver port” telepítési értékben!")};
}

} // namespace

void SzerverKapcsolodasiHiba(const QString &source)
{
    QStringList lines{QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1)!").arg(source), QString()};
    if (!SzerverGepen(source.section(QLatin1Char('\\'), 0, 0))) {
        lines << QStringLiteral("Lehetséges okok:")
              << QStringLiteral("- a kiszolgáló tűzfala blokkolja a számítógép hálózaton keresztül történő kapcsolódását")
              << QStringLiteral("- a kiszolgáló gép neve nem megfelelően lett megadva a telepítés során")
              << QStringLiteral("- a kiszolgáló gép nincs bekapcsolva")
              << QStringLiteral("- a kiszolgáló gépen az adatok tárolásához szükséges PostgreSQL szerver nincs elindítva vagy nincs feltelepítve");
    } else {
        lines << HelyiSzerverHibaOka(source);
    }
    lines << QString() << QStringLiteral("További információk a Súgóban, illetve a %1 oldalon olvashatók!").arg(WebCim());
    Figyelmeztetes(lines.join(QLatin1String("\r\n")), QStringLiteral("Figyelmeztetés"));
}

void SzerverTizedesjelOlvasas(const QSqlDatabase &)
{
    // PostgreSQL reads a numeric literal with a decimal point whatever its locale.
    Futas.SzerverTizedesJel = QStringLiteral(".");
}

bool EkezetVizsgalat(const QSqlDatabase &conn)
{
    if (BeallitasOlvas(Beall::EkezetVizsgalat) != QLatin1String("1"))
        return true;
    const QString letter = QStringLiteral("ő");
    try {
        if (db::scalar(conn, QStringLiteral("select '%1' as test").arg(letter)).toString() == letter)
            return true;
    } catch (const db::SqlError &) {
        return true;
    }
    const QString quoted = QStringLiteral("\"client_encoding\"");
    const QString text =
        QStringLiteral("A PostgreSQL szerver %1 beállítása nem UTF8 kódolásra van állítva, emiatt bizonyos ékezetek (pl. ő betű) nem lesznek megfelelők!\r\n"
                       "Javasoljuk, hogy a program futtatása előtt feltétlen állítsa át a PostgreSQL szerver %1 beállítását (is) UTF8 kódolásra!\r\n\r\n"
                       "Biztosan futtatni kivánja a programot a nem megfelelő ékezet beállításokkal?")
            .arg(quoted);
    if (!IgenNemKerdes(QStringLiteral("Figyelem"), text))
        return false;
    BeallitasIras(Beall::EkezetVizsgalat, QStringLiteral("0"));
    return true;
}

int SQLSzolgaltatasInditas(const QString &computer, const QString &instance, QLabel *status)
{
    Allapot(status, QStringLiteral("SQL példány futásának ellenőrzése"));
    HelyiInditasHibaja().clear();
    if (!SzerverGepen(computer) || instance.isEmpty())
        return -1;
    HelyiInditasHibaja() = PeldanyNevHiba(instance);
    if (!HelyiInditasHibaja().isEmpty())
        return -1;
    localserver::LocalServer server(HelyiPeldany(instance));
    // The computer's one server is whatever answers at the instance's port, whichever account or
    // service started it: the connection that follows tells whether it lets the program in.
    if (server.portAnswer() != db::Answer::Nothing)
        return 1;
    // Root sets the computer up with ./run.sh and runs the program as no one's server.
    if (localserver::LocalServer::runningAsRoot()) {
        HelyiInditasHibaja() = QStringLiteral("Rendszergazdaként (root) a program nem hoz létre és nem indít adatbázis-kiszolgálót: a gépet "
                                              "a ./run.sh parancs rendszergazdaként futtatva állítja be, a programot pedig a „dulvemo” "
                                              "csoport egy felhasználója indítja el.");
        return -1;
    }
    if (localserver::LocalServer::binFolder().isEmpty()) {
        // This computer cannot run a local server at all: no more automatic start is tried here.
        BeallitasIras(Beall::SqlAgent, QStringLiteral("0"));
        return -1;
    }
    Allapot(status, QStringLiteral("SQL példány indítása"));
    // The reason is told when the connection that follows fails; the start itself goes on.
    const localserver::LocalServer::Result cluster = server.ensureCluster();
    if (!cluster.ok) {
        // A failure that may clear up (no password yet, a folder in the way, another program busy
        // with the cluster) leaves the next start to try again.
        HelyiInditasHibaja() = cluster.reason;
        return -1;
    }
    const localserver::LocalServer::Result started = server.ensureRunning(30);
    if (!started.ok) {
        HelyiInditasHibaja() = started.reason;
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

bool AdatbazisLetrehozas(const QString &database)
{
    const QSqlDatabase szerver = DataModule1->SzerverConnection();
    return db::tryExec(szerver, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                               "ICU_LOCALE 'hu-HU' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                                    .arg(db::quoteIdentifier(database)));
}

bool SzerverKapcsolodasCsendes()
{
    return Kapcsolodas(DataModule1->SzerverConnection(), Futas.SQLJelszo, Futas.SQLFelhasznalo, MesterAdatbazis, Futas.Adatforras, true);
}

namespace {

// A password was stored, or a first start found it: no fallback is tried.
bool JelszoMegadva()
{
    return !RegOlvas(false, QString(), Kulcs::SqlPass, QString()).isEmpty()
        || !RegOlvas(false, QString(), Kulcs::OldSqlPass, QString()).trimmed().isEmpty();
}

// The server connection, with the credential fallback of a first start.
bool SzerverKapcsolodas()
{
    FutasiAllapot &m = Futas;
    const QSqlDatabase szerver = DataModule1->SzerverConnection();
    if (JelszoMegadva())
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

// Case-insensitive text is needed before any table: ensured at every opening, so that a database
// whose creation was broken off gets it at the next one. A failure is told with the server's words.
// Two starts on a new database would both find it missing and the second would fail on the first's
// catalogue rows: it is made under the schema lock, held until the extension is committed.
bool CitextBiztositas(const QSqlDatabase &conn, const QString &database)
{
    try {
        db::execInOrder(conn, {{QStringLiteral("select pg_advisory_xact_lock(?)"), {SemaEpitesZar}},
                               {QStringLiteral("create extension if not exists citext"), {}}});
        return true;
    } catch (const db::SqlError &error) {
        if (error.connectionLost())
            throw;
        Figyelmeztetes(QStringLiteral("A(z) %1 adatbázisban nem hozható létre a citext bővítmény: %2").arg(database, error.message()),
                       QStringLiteral("Figyelmeztetés"));
        return false;
    }
}

} // namespace

bool AdatbazisKapcsolodas(const QSqlDatabase &conn, const QString &database, QLabel *status)
{
    FutasiAllapot &m = Futas;
    const QString kind = database == RendszerAdatbazisNev ? QStringLiteral("Rendszeradatbázis") : QStringLiteral("Céges adatbázis");
    // With the password known, an existing database is opened at once: a login costs as much as the
    // rest of the start, and the server connection is needed only to find a password or to create
    // the database. A server that does not answer is told here, without waiting for it once more.
    if (JelszoMegadva()) {
        Allapot(status, QStringLiteral("Kapcsolódás a %1hoz").arg(kind));
        db::FailureKind kudarc = db::FailureKind::None;
        if (Kapcsolodas(conn, m.SQLJelszo, m.SQLFelhasznalo, database, m.Adatforras, true, &kudarc)) {
            db::close(TDataModule1::SzerverConnectionNev);
            return CitextBiztositas(conn, database) && EkezetVizsgalat(conn);
        }
        if (kudarc == db::FailureKind::Unreachable) {
            SzerverKapcsolodasiHiba(m.Adatforras);
            db::close(TDataModule1::SzerverConnectionNev);
            return false;
        }
    }
    Allapot(status, QStringLiteral("Kapcsolódás a kiszolgálóhoz"));
    bool ok = SzerverKapcsolodas();
    db::close(conn.connectionName());
    const QSqlDatabase szerver = DataModule1->SzerverConnection();
    // A database the server has is opened saying why it cannot be: never created over.
    bool letezik = false;
    while (ok) {
        Allapot(status, QStringLiteral("Kapcsolódás a %1hoz").arg(kind));
        if (Kapcsolodas(conn, m.SQLJelszo, m.SQLFelhasznalo, database, m.Adatforras, !letezik)) {
            ok = CitextBiztositas(conn, database) && EkezetVizsgalat(conn);
            break;
        }
        if (letezik) {
            ok = false;
            break;
        }
        Allapot(status, kind + QStringLiteral(" létrehozása"));
        if (!ErvenyesAdatbazisNev(database)) {
            Figyelmeztetes(QStringLiteral("Nem sikerült a %1 létrehozása!").arg(kind), QStringLiteral("Figyelmeztetés"));
            ok = false;
            break;
        }
        HomokoraKurzor homokora;
        letezik = AdatbazisLetezik(szerver, database);
        if (letezik && m.ResetParameter && database != RendszerAdatbazisNev
            && IgenNemKerdes(QStringLiteral("Figyelem"), QStringLiteral("Biztos benne, hogy törölni kívánja ezt az adatbázist: %1\r\n"
                                                                 "(Az adatbázisban lévő összes adat el fog veszni!)")
                                                      .arg(database))) {
            KapcsolatokBontasa(szerver, database);
            db::tryExec(szerver, QStringLiteral("DROP DATABASE %1").arg(db::quoteIdentifier(database)));
            letezik = AdatbazisLetezik(szerver, database);
        }
        // There since the opening above when another workstation's first start has just created it;
        // otherwise it refuses the login or the right.
        if (letezik)
            continue;
        // Another workstation's first start may be creating it now: then the next round opens it.
        ok = AdatbazisLetrehozas(database) || AdatbazisLetezik(szerver, database);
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
    const QString cim = BeallitasOlvas(Beall::CegCim);
    const QString irsz = BeallitasOlvas(Beall::CegIrsz);
    const QString varos = BeallitasOlvas(Beall::CegVaros);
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
    const QString masodikSor = BeallitasOlvas(Beall::CegnevMasodikSor);
    if (!masodikSor.isEmpty())
        block += masodikSor + sor;
    block += irsz + QLatin1Char(' ') + varos;
    if (BeallitasOlvas(Beall::BizonylatonOrszag) == QLatin1String("1"))
        block += QStringLiteral(", ") + BeallitasOlvas(Beall::CegOrszag);
    block += sor + cim;
    // A tax number of blanks only is written as it is, without its label.
    auto adoszamSor = [&](const QString &label, const QString &value) {
        block += value.trimmed().isEmpty() ? value : sor + label + value;
    };
    adoszamSor(QStringLiteral("Adószám: "), BeallitasOlvas(Beall::CegAdoszam));
    adoszamSor(QStringLiteral("EU adószám: "), BeallitasOlvas(Beall::CegEUAdoszam));
    block += sor + BeallitasOlvas(Beall::KiallitoEgyebAdatok);
    return block;
}
