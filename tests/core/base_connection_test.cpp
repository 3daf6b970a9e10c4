#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/settings/settingsstore.h"
#include "platform/system/system.h"
#include "tests/fixture/programtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <optional>

#include <unistd.h>

namespace {

const QString Admin = QStringLiteral("KapcsolatTesztAdmin");

QString localServerError(const QString &source, const QString &cause, const QString &remedy)
{
    return QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1)!\r\n\r\n%2\r\n\r\n%3\r\n\r\n"
                          "További információk a Súgóban, illetve a www.kalvorenta.hu oldalon olvashatók!")
        .arg(source, cause, remedy);
}

// A PostgreSQL answers at the port but does not let the program in.
QString refusedLoginError(const QString &source, int port = TestServer::port(), const QString &user = TestServer::Superuser)
{
    return localServerError(source,
                            QStringLiteral("A kiszolgáló portján (%1) egy PostgreSQL adatbázis-kiszolgáló válaszol, de nem fogadja el a program "
                                           "bejelentkezését (%2): hibás a jelszó, vagy a portot egy másik PostgreSQL kiszolgáló foglalja.")
                                .arg(port)
                                .arg(user),
                            QStringLiteral("A gép kiszolgálójának jelszava az „SQLPASS_ALAP” telepítési érték; ha a portot másik kiszolgáló "
                                           "foglalja, állítsa le, vagy adjon meg más portot a „Szerver port” telepítési értékben!"));
}

// Nothing answers at the port of the program's own instance, whose folder is given.
QString notRunningError(const QString &source, int port, const QString &folder)
{
    return localServerError(source, QStringLiteral("Az adatbázis-kiszolgáló nem fut ezen a gépen: a portján (%1) semmi sem válaszol.").arg(port),
                            QStringLiteral("A program nem tudta elindítani; az okát a kiszolgáló naplója mondja meg: %1/server.log").arg(folder));
}

QString otherProgramError(const QString &source, int port)
{
    return localServerError(source,
                            QStringLiteral("A kiszolgáló portját (%1) egy másik program foglalja, amely nem PostgreSQL adatbázis-kiszolgáló.").arg(port),
                            QStringLiteral("Állítsa le azt a programot, vagy adjon meg más portot a „Szerver port” telepítési értékben!"));
}

QString remoteServerError(const QString &source)
{
    return QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1)!\r\n\r\nLehetséges okok:\r\n"
                          "- a kiszolgáló tűzfala blokkolja a számítógép hálózaton keresztül történő kapcsolódását\r\n"
                          "- a kiszolgáló gép neve nem megfelelően lett megadva a telepítés során\r\n"
                          "- a kiszolgáló gép nincs bekapcsolva\r\n"
                          "- a kiszolgáló gépen az adatok tárolásához szükséges PostgreSQL szerver nincs elindítva vagy nincs feltelepítve\r\n\r\n"
                          "További információk a Súgóban, illetve a www.kalvorenta.hu oldalon olvashatók!")
        .arg(source);
}

} // namespace

// The run state points at the throwaway server; Admin is a superuser connection to its maintenance
// database for what the tests prepare there (roles, databases).
class Kapcsolat : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(db::open(Admin, TestServer::instance().params(QStringLiteral("postgres"))).ok);
    }

    void TearDown() override
    {
        sys::setClock(nullptr);
        ProgramTest::TearDown();
        for (const QString &database : m_databases)
            TestServer::instance().dropDatabase(database);
        for (const QString &role : m_roles)
            db::exec(admin(), QStringLiteral("drop role if exists %1").arg(db::quoteIdentifier(role)));
        db::close(Admin);
        QSqlDatabase::removeDatabase(Admin);
    }

    QSqlDatabase admin() const { return QSqlDatabase::database(Admin, false); }

    void createRole(const QString &role, const QString &password, const QString &options = QString())
    {
        m_roles << role;
        db::exec(admin(), QStringLiteral("create role %1 login %2 password '%3'")
                              .arg(db::quoteIdentifier(role), options, SQLSzoveg(password, false)));
    }

    // A database with a marker table; the name is dropped after the test.
    void createDatabase(const QString &name)
    {
        m_databases << name;
        db::exec(admin(), QStringLiteral("create database %1").arg(db::quoteIdentifier(name)));
        db::ConnectParams p = TestServer::instance().params(name);
        ASSERT_TRUE(db::open(QStringLiteral("KapcsolatTesztJelzo"), p).ok);
        db::exec(QSqlDatabase::database(QStringLiteral("KapcsolatTesztJelzo"), false), QStringLiteral("create table jelzo (id int)"));
        db::close(QStringLiteral("KapcsolatTesztJelzo"));
        QSqlDatabase::removeDatabase(QStringLiteral("KapcsolatTesztJelzo"));
    }

    void allowConnections(const QString &name, bool allow)
    {
        db::exec(admin(), QStringLiteral("alter database %1 allow_connections %2").arg(db::quoteIdentifier(name), allow ? "true" : "false"));
    }

    bool databaseExists(const QString &name) const { return AdatbazisLetezik(admin(), name); }

    bool hasMarker(const QString &name)
    {
        allowConnections(name, true);
        db::ConnectParams p = TestServer::instance().params(name);
        const QString conn = QStringLiteral("KapcsolatTesztJelzo");
        const bool found = db::open(conn, p).ok
                        && db::scalar(QSqlDatabase::database(conn, false), QStringLiteral("select to_regclass('jelzo') is not null")).toBool();
        db::close(conn);
        QSqlDatabase::removeDatabase(conn);
        return found;
    }

    // A first start's installation store: the test server's address, no password stored.
    void installationWithoutPassword(const QString &user, const QString &defaultPassword, const QString &oldDefaultPassword)
    {
        m_installation = std::make_unique<QTemporaryDir>();
        settings::setBaseFolder(m_installation->path());
        RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, TestServer::instance().baseFolder());
        RegIras(false, QString(), Kulcs::SzerverPort, QString::number(TestServer::port()));
        RegIras(false, QString(), Kulcs::SqlUser, user);
        RegIras(false, QString(), Kulcs::Adatforras, GepNev() + QLatin1Char('\\') + TestServer::Instance);
        RegIras(false, QString(), Kulcs::AlapSqlJelszo, defaultPassword);
        RegIras(false, QString(), Kulcs::RegiAlapSqlJelszo, oldDefaultPassword);
        m_mainForm->TelepitesiErtekekBetoltese();
        m_mainForm->AdatforrasNormalizalas();
    }

    // A clock that moves on by step at every reading after the first.
    void steppingClock(qint64 stepMs)
    {
        const QDateTime start = QDateTime::currentDateTime();
        auto readings = std::make_shared<int>(0);
        sys::setClock([=] { return start.addMSecs(stepMs * (*readings)++); });
    }

    QString source() const { return Futas.Adatforras; }

    QStringList m_databases;
    QStringList m_roles;
    std::unique_ptr<QTemporaryDir> m_installation;
};

// --- Messages of a failed connection --------------------------------------------------------------

TEST_F(Kapcsolat, FailedConnectionsSayWhichDatabase)
{
    const QString pw = Futas.SQLJelszo;
    const QString user = Futas.SQLFelhasznalo;
    EXPECT_FALSE(Kapcsolodas(systemDb(), pw, user, QStringLiteral("kv_dulvemo_nincs"), source(), false));
    EXPECT_FALSE(Kapcsolodas(mainDb(), pw, user, QStringLiteral("kv_dulvemo_nincs"), source(), false));
    EXPECT_FALSE(Kapcsolodas(mainDb(), pw, user, QStringLiteral("kv_dulvemo_nincs"), source(), true));
    EXPECT_FALSE(db::isOpen(TDataModule1::MainConnectionNev));
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Nem sikerült a kapcsolódás a rendszeradatbázishoz (kv_dulvemo_nincs)!"),
                                                QStringLiteral("Nem sikerült a kapcsolódás az adatbázishoz (kv_dulvemo_nincs)!")}));
    EXPECT_EQ(m_messages->entries()[0].caption, QStringLiteral("Figyelmeztetés"));

    EXPECT_TRUE(Kapcsolodas(mainDb(), pw, user, m_database, source(), false));
    EXPECT_EQ(m_messages->entries().size(), 2);
}

// A remote server's failure names the likely causes; this computer's names the one found at the
// port: nothing there, a program that is not a database server, or a PostgreSQL that refuses the
// login (the test server, which knows another password). The server's name is this computer when
// it names it whole, ignoring case.
TEST_F(Kapcsolat, ServerErrorNamesTheCause)
{
    Futas.SzamitogepNev = QStringLiteral("PC1");
    Futas.SQLJelszo = QStringLiteral("más jelszó");
    const ForeignListener idegen;
    const int szabad = freePort();
    const QString mappa = TestServer::instance().baseFolder();
    struct Eset {
        QString forras;
        int port;
        QString uzenet;
    } const esetek[] = {
        {QStringLiteral("PC1\\KALVORENTA"), TestServer::port(), refusedLoginError(QStringLiteral("PC1\\KALVORENTA"))},
        {QStringLiteral("LOCALHOST\\KALVORENTA"), szabad, notRunningError(QStringLiteral("LOCALHOST\\KALVORENTA"), szabad, mappa + QLatin1String("/KALVORENTA"))},
        {QStringLiteral("pc1\\TESZT"), idegen.port(), otherProgramError(QStringLiteral("pc1\\TESZT"), idegen.port())},
        {QStringLiteral("PC10\\KALVORENTA"), TestServer::port(), remoteServerError(QStringLiteral("PC10\\KALVORENTA"))},
        {QStringLiteral("XPC1\\KALVORENTA"), TestServer::port(), remoteServerError(QStringLiteral("XPC1\\KALVORENTA"))},
        {QStringLiteral("SRV\\KALVORENTA"), szabad, remoteServerError(QStringLiteral("SRV\\KALVORENTA"))},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.forras.toStdString());
        m_messages->clear();
        RegIras(false, QString(), Kulcs::SzerverPort, QString::number(eset.port));
        SzerverKapcsolodasiHiba(eset.forras);
        EXPECT_EQ(m_messages->texts(), QStringList{eset.uzenet});
        ASSERT_EQ(m_messages->entries().size(), 1);
        EXPECT_EQ(m_messages->entries()[0].caption, QStringLiteral("Figyelmeztetés"));
    }
}

TEST_F(Kapcsolat, UnreachableServersAreReportedOnce)
{
    // A local instance that is not running, and a remote server nobody answers at.
    const int port = freePort();
    RegIras(false, QString(), Kulcs::SzerverPort, QString::number(port));
    EXPECT_FALSE(AdatbazisKapcsolodas(mainDb(), m_database, nullptr));
    Futas.Adatforras = QStringLiteral("127.0.0.2\\KALVORENTA");
    EXPECT_FALSE(AdatbazisKapcsolodas(mainDb(), m_database, nullptr));
    EXPECT_EQ(m_messages->texts(),
              (QStringList{notRunningError(GepNev().toUpper() + QStringLiteral("\\TESZT"), port, TestServer::instance().baseFolder() + QLatin1String("/TESZT")),
                           remoteServerError(QStringLiteral("127.0.0.2\\KALVORENTA"))}));
    EXPECT_FALSE(db::isOpen(TDataModule1::MainConnectionNev));
    EXPECT_FALSE(db::isOpen(TDataModule1::SzerverConnectionNev));
}

// The local server is managed only on the server computer, for a named instance. Whatever answers
// at the instance's port is taken for the computer's server, found by connecting: no cluster is
// made or started beside it, whatever the data folder holds. Where nothing answers, a start that
// fails for a reason that may clear up (a damaged cluster, no password yet, a folder that cannot
// be made) leaves the automatic start on for the next one. Run as root, it starts nothing.
TEST_F(Kapcsolat, LocalServiceStart)
{
    QLabel status;
    const QString gep = Futas.SzamitogepNev;
    EXPECT_EQ(SQLSzolgaltatasInditas(gep, TestServer::Instance, &status), 1);
    EXPECT_EQ(status.text(), QStringLiteral("SQL példány futásának ellenőrzése"));
    EXPECT_EQ(SQLSzolgaltatasInditas(QStringLiteral("MASIKGEP"), TestServer::Instance, nullptr), -1);
    EXPECT_EQ(SQLSzolgaltatasInditas(gep, QString(), nullptr), -1);

    QTemporaryDir data;
    RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, data.path());
    const ForeignListener idegen;
    for (const int foglalt : {TestServer::port(), idegen.port()}) {
        RegIras(false, QString(), Kulcs::SzerverPort, QString::number(foglalt));
        EXPECT_EQ(SQLSzolgaltatasInditas(gep, QStringLiteral("UJ"), &status), 1) << foglalt;
        EXPECT_TRUE(QDir(data.path()).isEmpty()) << foglalt;
    }

    RegIras(false, QString(), Kulcs::SzerverPort, QString::number(freePort()));
    QDir().mkpath(data.filePath(QStringLiteral("SERULT/data")));
    QFile version(data.filePath(QStringLiteral("SERULT/data/PG_VERSION")));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.close();
    // Run as root, the program makes and starts no server, not even where a cluster stands, and
    // touches nothing in its folder.
    if (geteuid() == 0) {
        EXPECT_EQ(SQLSzolgaltatasInditas(gep, QStringLiteral("SERULT"), &status), -1);
        EXPECT_EQ(status.text(), QStringLiteral("SQL példány futásának ellenőrzése"));
        const QDir::Filters minden = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
        EXPECT_EQ(QDir(data.filePath(QStringLiteral("SERULT"))).entryList(minden), QStringList{QStringLiteral("data")});
        EXPECT_EQ(QDir(data.filePath(QStringLiteral("SERULT/data"))).entryList(minden), QStringList{QStringLiteral("PG_VERSION")});
        // The data folder of the account that the rest starts the server as; that account reads the
        // installation values through root's group, which it keeps.
        ASSERT_EQ(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody"), data.path()}), 0);
        ASSERT_TRUE(QFile::setPermissions(m_settings->path(), QFile::permissions(m_settings->path()) | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    }
    // The start as an account that is not root; root's test acts as another account for it.
    const auto inditas = [&gep](const QString &peldany, QLabel *allapot) {
        std::optional<AsAnotherAccount> masik;
        if (geteuid() == 0 && !masik.emplace().ok()) {
            ADD_FAILURE() << "root cannot act as the account nobody";
            return -2;
        }
        return SQLSzolgaltatasInditas(gep, peldany, allapot);
    };
    EXPECT_EQ(inditas(QStringLiteral("SERULT"), &status), 0);
    EXPECT_EQ(status.text(), QStringLiteral("SQL példány indítása"));
    EXPECT_EQ(RegOlvas(true, Kulcs::Running, QStringLiteral("SQLAgent"), QStringLiteral("nincs")), QStringLiteral("nincs"));

    Futas.SQLJelszo.clear();
    EXPECT_EQ(inditas(QStringLiteral("UJ"), nullptr), -1);
    EXPECT_EQ(RegOlvas(true, Kulcs::Running, QStringLiteral("SQLAgent"), QStringLiteral("nincs")), QStringLiteral("nincs"));
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("UJ/data/PG_VERSION"))));

    // The data folder is a file: the instance folder cannot be made.
    Futas.SQLJelszo = TestServer::Password;
    QFile blocker(data.filePath(QStringLiteral("fajl")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, blocker.fileName());
    EXPECT_EQ(inditas(QStringLiteral("UJ"), nullptr), -1);
    EXPECT_EQ(RegOlvas(true, Kulcs::Running, QStringLiteral("SQLAgent"), QStringLiteral("nincs")), QStringLiteral("nincs"));
    EXPECT_TRUE(m_messages->entries().isEmpty());
}

// A port held by another program, or by another PostgreSQL that knows another password: the start
// starts nothing and the user is told the cause, once.
TEST_F(Kapcsolat, ForeignServerOnThePortIsToldAndNothingStarts)
{
    QTemporaryDir data;
    RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, data.path());
    Futas.SQLJelszo = QStringLiteral("más jelszó");
    const ForeignListener idegen;
    struct Eset {
        int port;
        QString uzenet;
    } const esetek[] = {
        {idegen.port(), otherProgramError(source(), idegen.port())},
        {TestServer::port(), refusedLoginError(source())},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.port);
        m_messages->clear();
        RegIras(false, QString(), Kulcs::SzerverPort, QString::number(eset.port));
        EXPECT_FALSE(m_mainForm->RendszerKapcsolodas(nullptr));
        EXPECT_EQ(m_messages->texts(), QStringList{eset.uzenet});
        EXPECT_TRUE(QDir(data.path()).isEmpty());
    }
}

// --- The credential fallback of a first start ------------------------------------------------------

TEST_F(Kapcsolat, StoredPasswordIsUsedAlone)
{
    RegIras(false, QString(), Kulcs::RegiAlapSqlJelszo, TestServer::Password);
    Futas.SQLJelszo = QStringLiteral("rossz");
    EXPECT_FALSE(AdatbazisKapcsolodas(mainDb(), m_database, nullptr));
    EXPECT_EQ(m_messages->texts(), QStringList{refusedLoginError(source())});
    EXPECT_EQ(RegOlvas(false, QString(), Kulcs::OldSqlPass, QStringLiteral("nincs")), QStringLiteral("nincs"));
    EXPECT_EQ(Futas.SQLJelszo, QStringLiteral("rossz"));
}

TEST_F(Kapcsolat, DefaultPasswordConnectsAndIsRemembered)
{
    installationWithoutPassword(TestServer::Superuser, TestServer::Password, QStringLiteral("regi"));
    ASSERT_TRUE(AdatbazisKapcsolodas(mainDb(), m_database, nullptr));
    EXPECT_EQ(RegOlvas(false, QString(), Kulcs::OldSqlPass, QString()), QStringLiteral("0"));
    EXPECT_TRUE(db::isOpen(TDataModule1::MainConnectionNev));
    EXPECT_FALSE(db::isOpen(TDataModule1::SzerverConnectionNev));
    EXPECT_TRUE(m_messages->entries().isEmpty());
}

// A server that only knows the older default password: the first attempt fails quickly, the second
// connects and is remembered, and the next start uses that password straight away.
TEST_F(Kapcsolat, OlderDefaultPasswordIsTriedWhenTheFirstRefusalWasQuick)
{
    createRole(QStringLiteral("regi_sa"), QStringLiteral("Régi'alap\\jelszó"));
    for (const qint64 elapsed : {qint64(0), qint64(8640)}) {
        installationWithoutPassword(QStringLiteral("regi_sa"), QStringLiteral("Új alapjelszó"), QStringLiteral("Régi'alap\\jelszó"));
        steppingClock(elapsed);
        EXPECT_TRUE(AdatbazisKapcsolodas(mainDb(), m_database, nullptr)) << elapsed;
        EXPECT_EQ(Futas.SQLJelszo, QStringLiteral("Régi'alap\\jelszó"));
        EXPECT_EQ(RegOlvas(false, QString(), Kulcs::OldSqlPass, QString()), QStringLiteral("1"));
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select current_user")).toString(), QStringLiteral("regi_sa"));
        EXPECT_TRUE(m_messages->entries().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    }

    // The next start: the older default is the password, whatever the clock does.
    m_mainForm->TelepitesiErtekekBetoltese();
    EXPECT_EQ(Futas.SQLJelszo, QStringLiteral("Régi'alap\\jelszó"));
    steppingClock(60000);
    EXPECT_TRUE(AdatbazisKapcsolodas(mainDb(), m_database, nullptr));
    EXPECT_TRUE(m_messages->entries().isEmpty());
}

// A refusal that took longer than 8.64 seconds means a server that is not there: one error, and no
// other password is tried (the older default here would have been accepted).
TEST_F(Kapcsolat, SlowRefusalTriesNoOtherPassword)
{
    createRole(QStringLiteral("regi_sa"), QStringLiteral("regi-alap"));
    installationWithoutPassword(QStringLiteral("regi_sa"), QStringLiteral("uj-alap"), QStringLiteral("regi-alap"));
    steppingClock(8641);
    EXPECT_FALSE(AdatbazisKapcsolodas(mainDb(), m_database, nullptr));
    EXPECT_EQ(m_messages->texts(), QStringList{refusedLoginError(source(), TestServer::port(), QStringLiteral("regi_sa"))});
    EXPECT_EQ(Futas.SQLJelszo, QStringLiteral("uj-alap"));
    EXPECT_EQ(RegOlvas(false, QString(), Kulcs::OldSqlPass, QStringLiteral("nincs")), QStringLiteral("nincs"));
    EXPECT_FALSE(db::isOpen(TDataModule1::MainConnectionNev));
    EXPECT_FALSE(db::isOpen(TDataModule1::SzerverConnectionNev));
}

// Neither default works: the last try is an empty password, and only it reports.
TEST_F(Kapcsolat, NoDefaultWorksShowsOneError)
{
    installationWithoutPassword(TestServer::Superuser, QStringLiteral("uj-alap"), QStringLiteral("regi-alap"));
    EXPECT_FALSE(AdatbazisKapcsolodas(mainDb(), m_database, nullptr));
    EXPECT_EQ(m_messages->texts(), QStringList{refusedLoginError(source())});
    EXPECT_EQ(RegOlvas(false, QString(), Kulcs::OldSqlPass, QStringLiteral("nincs")), QStringLiteral("nincs"));
    EXPECT_EQ(RegOlvas(false, QString(), Kulcs::SqlPass, QStringLiteral("nincs")), QStringLiteral("nincs"));
    EXPECT_EQ(Futas.SQLJelszo, QStringLiteral("uj-alap"));
}

// --- Opening and creating databases ----------------------------------------------------------------

TEST_F(Kapcsolat, MissingDatabaseIsCreatedWithTheProgramsOptions)
{
    const QString name = QStringLiteral("kv_dulvemo_UjCeg");
    m_databases << name;
    ASSERT_TRUE(AdatbazisKapcsolodas(mainDb(), name, nullptr)) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_messages->entries().isEmpty());
    EXPECT_EQ(mainDb().databaseName(), name);
    EXPECT_FALSE(db::isOpen(TDataModule1::SzerverConnectionNev));
    EXPECT_TRUE(db::exists(mainDb(), QStringLiteral("select 1 from pg_extension where extname='citext'")));
    EXPECT_EQ(db::scalar(admin(), QStringLiteral("select datlocprovider::text || ' ' || daticulocale || ' ' || pg_encoding_to_char(encoding) "
                                                 "from pg_database where datname=?"),
                         {name})
                  .toString(),
              QStringLiteral("i hu-HU UTF8"));
    // Hungarian order and case-insensitive text.
    EXPECT_TRUE(db::scalar(mainDb(), QStringLiteral("select 'cukor'::citext < 'csoki'::citext and 'o' < 'ó' and 'ö' < 'ő' "
                                                    "and 'ÁRVÍZ'::citext = 'árvíz'::citext"))
                    .toBool());

    // The next time it is simply opened.
    db::exec(mainDb(), QStringLiteral("create table jelzo (id int)"));
    ASSERT_TRUE(AdatbazisKapcsolodas(mainDb(), name, nullptr));
    EXPECT_TRUE(db::exists(mainDb(), QStringLiteral("select to_regclass('jelzo')")));
}

TEST_F(Kapcsolat, SystemDatabaseIsCreatedUnderItsName)
{
    m_databases << RendszerAdatbazisNev;
    ASSERT_TRUE(AdatbazisKapcsolodas(systemDb(), RendszerAdatbazisNev, nullptr));
    EXPECT_EQ(systemDb().databaseName(), RendszerAdatbazisNev);
    EXPECT_TRUE(databaseExists(RendszerAdatbazisNev));
}

// A database that exists but cannot be opened is never created over (nor dropped without -RESET).
TEST_F(Kapcsolat, ExistingDatabaseThatCannotBeOpenedIsLeftAlone)
{
    const QString name = QStringLiteral("kv_dulvemo_Zart");
    createDatabase(name);
    allowConnections(name, false);
    EXPECT_FALSE(AdatbazisKapcsolodas(mainDb(), name, nullptr));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nem sikerült a kapcsolódás az adatbázishoz (kv_dulvemo_Zart)!")});
    EXPECT_FALSE(db::isOpen(TDataModule1::SzerverConnectionNev));
    EXPECT_TRUE(hasMarker(name));

    // -RESET asks first; No keeps it.
    allowConnections(name, false);
    m_messages->clear();
    Futas.ResetParameter = true;
    m_messages->answer(QMessageBox::No);
    EXPECT_FALSE(AdatbazisKapcsolodas(mainDb(), name, nullptr));
    ASSERT_EQ(m_messages->entries().size(), 2);
    EXPECT_TRUE(m_messages->entries()[0].question);
    EXPECT_EQ(m_messages->entries()[0].caption, QStringLiteral("Figyelem"));
    EXPECT_EQ(m_messages->entries()[0].text, QStringLiteral("Biztos benne, hogy törölni kívánja ezt az adatbázist: kv_dulvemo_Zart\r\n"
                                                            "(Az adatbázisban lévő összes adat el fog veszni!)"));
    EXPECT_EQ(m_messages->entries()[1].text, QStringLiteral("Nem sikerült a kapcsolódás az adatbázishoz (kv_dulvemo_Zart)!"));
    EXPECT_TRUE(hasMarker(name));
}

TEST_F(Kapcsolat, ResetDropsAndCreatesAnEmptyDatabaseAfterYes)
{
    const QString name = QStringLiteral("kv_dulvemo_Regi");
    createDatabase(name);
    allowConnections(name, false);
    Futas.ResetParameter = true;
    m_messages->answer(QMessageBox::Yes);
    ASSERT_TRUE(AdatbazisKapcsolodas(mainDb(), name, nullptr)) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(mainDb().databaseName(), name);
    EXPECT_FALSE(db::exists(mainDb(), QStringLiteral("select to_regclass('jelzo') where to_regclass('jelzo') is not null")));
    EXPECT_EQ(m_messages->entries().size(), 1);

    // The system database is never offered for dropping.
    createDatabase(RendszerAdatbazisNev);
    allowConnections(RendszerAdatbazisNev, false);
    m_messages->clear();
    EXPECT_FALSE(AdatbazisKapcsolodas(systemDb(), RendszerAdatbazisNev, nullptr));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nem sikerült a kapcsolódás a rendszeradatbázishoz (kv_dulvemo_rendszer)!")});
    EXPECT_TRUE(hasMarker(RendszerAdatbazisNev));
}

TEST_F(Kapcsolat, CreationFailureIsReported)
{
    // A login that may not create databases.
    createRole(QStringLiteral("nem_hoz_letre"), QStringLiteral("jelszo"));
    Futas.SQLFelhasznalo = QStringLiteral("nem_hoz_letre");
    Futas.SQLJelszo = QStringLiteral("jelszo");
    EXPECT_FALSE(AdatbazisKapcsolodas(mainDb(), QStringLiteral("kv_dulvemo_Tiltott"), nullptr));
    EXPECT_FALSE(AdatbazisKapcsolodas(systemDb(), RendszerAdatbazisNev, nullptr));
    // A name the program never generates does not reach the server's DDL.
    Futas.SQLFelhasznalo = TestServer::Superuser;
    Futas.SQLJelszo = TestServer::Password;
    EXPECT_FALSE(AdatbazisKapcsolodas(mainDb(), QStringLiteral("kv_dulvemo_x\"; drop database postgres; --"), nullptr));
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Nem sikerült a Céges adatbázis létrehozása!"),
                                                QStringLiteral("Nem sikerült a Rendszeradatbázis létrehozása!"),
                                                QStringLiteral("Nem sikerült a Céges adatbázis létrehozása!")}));
    EXPECT_FALSE(databaseExists(QStringLiteral("kv_dulvemo_Tiltott")));
    EXPECT_FALSE(databaseExists(RendszerAdatbazisNev));
    EXPECT_TRUE(databaseExists(QStringLiteral("postgres")));
}

// A database without citext that the login may not give it (no right to create in it): the entry
// stops there with the server's reason, instead of failing later at a table it cannot create.
TEST_F(Kapcsolat, CitextThatCannotBeCreatedStopsTheEntry)
{
    const QString name = QStringLiteral("kv_dulvemo_Citext");
    createDatabase(name);
    createRole(QStringLiteral("nem_bovithet"), QStringLiteral("jelszo"));
    Futas.SQLFelhasznalo = QStringLiteral("nem_bovithet");
    Futas.SQLJelszo = QStringLiteral("jelszo");
    EXPECT_FALSE(AdatbazisKapcsolodas(mainDb(), name, nullptr));
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries()[0].caption, QStringLiteral("Figyelmeztetés"));
    const QString text = m_messages->entries()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("A(z) kv_dulvemo_Citext adatbázisban nem hozható létre a citext bővítmény: ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("permission denied to create extension \"citext\""))) << text.toStdString();
}

// --- Database names --------------------------------------------------------------------------------

class AdatbazisNev : public Kapcsolat {
protected:
    void SetUp() override
    {
        Kapcsolat::SetUp();
        openSystemDatabase();
        db::exec(systemDb(), QStringLiteral("create table CEGEK (ID integer generated by default as identity primary key, "
                                            "CEGNEV citext not null unique, ADATBAZIS citext not null unique)"));
    }

    void company(const QString &name, const QString &database)
    {
        db::exec(systemDb(), QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?)"), {name, database});
    }
};

TEST_F(AdatbazisNev, PlainLettersAndDigitsOfTheCompanyName)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Kovács és Társa Kft.", "kv_dulvemo_KovcssTrsaKft"},
        {"Árvíztűrő Tükörfúrógép Kereskedelmi Kft.", "kv_dulvemo_rvztrTkrfrgpKer"},
        {"ABC-123 Bt.", "kv_dulvemo_ABC123Bt"},
        {"0123456789abcdefXYZ", "kv_dulvemo_0123456789abcde"},
        {"O'Brien; drop table CEGEK", "kv_dulvemo_OBriendroptable"},
    };
    for (const auto &[company, expected] : cases) {
        const QString name = AdatbazisNevGeneralas(QString::fromUtf8(company));
        EXPECT_EQ(name, QString::fromUtf8(expected)) << company;
        EXPECT_TRUE(ErvenyesAdatbazisNev(name)) << company;
    }
    static const QRegularExpression random(QStringLiteral("^kv_dulvemo_DB(\\d{1,5})$"));
    for (const char *company : {"", "   ", "ÁÉÍ Ő", "!!! ---"}) {
        const QRegularExpressionMatch m = random.match(AdatbazisNevGeneralas(QString::fromUtf8(company)));
        ASSERT_TRUE(m.hasMatch()) << company;
        EXPECT_LT(m.captured(1).toInt(), 99999);
    }
}

TEST_F(AdatbazisNev, TakenNamesGetANumber)
{
    company(QStringLiteral("Alfa Kft."), QStringLiteral("kv_dulvemo_AlfaKft"));
    EXPECT_EQ(AdatbazisNevGeneralas(QStringLiteral("Alfa-Kft")), QStringLiteral("kv_dulvemo_AlfaKft2"));
    company(QStringLiteral("Alfa-Kft"), QStringLiteral("kv_dulvemo_AlfaKft2"));
    EXPECT_EQ(AdatbazisNevGeneralas(QStringLiteral("ALFA kft")), QStringLiteral("kv_dulvemo_ALFAkft3"));
    EXPECT_EQ(AdatbazisNevGeneralas(QStringLiteral("Béta")), QStringLiteral("kv_dulvemo_Bta"));
}

// A database left on the server by an earlier installation is not in CEGEK, but its name is taken:
// a new company must not be opened onto someone else's data.
TEST_F(AdatbazisNev, LeftoverDatabaseOnTheServerIsNotReused)
{
    createDatabase(QStringLiteral("kv_dulvemo_MaradekKft"));
    EXPECT_EQ(AdatbazisNevGeneralas(QStringLiteral("Maradék Kft.")), QStringLiteral("kv_dulvemo_MaradkKft"));
    EXPECT_EQ(AdatbazisNevGeneralas(QStringLiteral("Maradek Kft.")), QStringLiteral("kv_dulvemo_MaradekKft2"));
    company(QStringLiteral("Maradek 2"), QStringLiteral("kv_dulvemo_MaradekKft2"));
    createDatabase(QStringLiteral("kv_dulvemo_MaradekKft3"));
    EXPECT_EQ(AdatbazisNevGeneralas(QStringLiteral("Maradek Kft.")), QStringLiteral("kv_dulvemo_MaradekKft4"));
}

// --- Server catalogue -------------------------------------------------------------------------------

TEST_F(Kapcsolat, EndingTheConnectionsOfADatabase)
{
    openSystemDatabase();
    EXPECT_TRUE(KapcsolatokBontasa(mainDb(), m_systemDatabase));
    EXPECT_THROW(
        {
            try {
                db::exec(systemDb(), QStringLiteral("select 1"));
            } catch (const db::SqlError &e) {
                EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
                throw;
            }
        },
        db::SqlError);
    // The caller's own connection stays.
    EXPECT_TRUE(KapcsolatokBontasa(mainDb(), m_database));
    EXPECT_NO_THROW(db::exec(mainDb(), QStringLiteral("select 1")));
    EXPECT_TRUE(KapcsolatokBontasa(mainDb(), QStringLiteral("x'; select pg_terminate_backend(pid) from pg_stat_activity; --")));
    EXPECT_NO_THROW(db::exec(admin(), QStringLiteral("select 1")));
}

TEST_F(Kapcsolat, DatabaseVersion)
{
    EXPECT_FALSE(AdatbazisVerzio(admin(), m_database).isEmpty());
    EXPECT_EQ(AdatbazisVerzio(admin(), QStringLiteral("kv_dulvemo_nincs")), QString());
}
