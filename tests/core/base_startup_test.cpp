#include "app/alkalmazas.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "app/main.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/localserver.h"
#include "platform/settings/settingsstore.h"
#include "tests/fixture/programtest.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkInterface>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <grp.h>
#include <iostream>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct CommandLineCase {
    QStringList arguments;
    const char *user;
    const char *password;
    const char *source;
    bool reset;
    bool keppdf;
};

struct SourceCase {
    const char *source;
    const char *normalised;
    const char *server;
    const char *instance;
};

} // namespace

class Inditas : public ProgramTest {
protected:
    // An installation store holding nothing but what the test writes.
    void emptyInstallation()
    {
        m_installation = std::make_unique<QTemporaryDir>();
        settings::setBaseFolder(m_installation->path());
    }

    // Start-up up to the system database: the run state from the installation and the command
    // line, then the local server and the system database. The login and company entry follow.
    bool startToSystemDatabase(const QStringList &arguments)
    {
        TMainForm &m = *m_mainForm;
        m.TelepitesiErtekekBetoltese();
        Futas.SzamitogepNev = GepNev().toUpper();
        m.ParancssorFeldolgozas(arguments);
        m.AdatforrasNormalizalas();
        return m.RendszerKapcsolodas(nullptr);
    }

    // This computer's own server in a new data folder, with the installation's default password, as
    // a first start makes it (or, as root, ensureRunning); stopped at the end of the test.
    localserver::LocalServer &sajatSzerver(const QString &jelszo)
    {
        emptyInstallation();
        m_data = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1String("/dulvemo-elso-XXXXXX"));
        QFile::setPermissions(m_data->path(), QFile::permissions(m_data->path()) | QFileDevice::ExeGroup | QFileDevice::ReadGroup
                                                  | QFileDevice::ExeOther | QFileDevice::ReadOther);
        m_port = freePort();
        RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, m_data->path());
        RegIras(false, QString(), Kulcs::SzerverPort, QString::number(m_port));
        RegIras(false, QString(), Kulcs::AlapSqlJelszo, jelszo);
        localserver::Instance instance;
        instance.folder = m_data->path() + QLatin1String("/KALVORENTA");
        instance.port = m_port;
        instance.superuser = Kulcs::SqlUserAlap;
        instance.password = jelszo;
        instance.listenAddresses = QStringLiteral("*");
        m_server = std::make_unique<localserver::LocalServer>(instance);
        return *m_server;
    }

    // The installation store's file, as the program finds it.
    QString installationFile() const
    {
        return m_installation->filePath(QStringLiteral("system/%1/%2.conf")
                                            .arg(QCoreApplication::organizationName(), QCoreApplication::applicationName()));
    }

    // Runs scripts/join-server.sh on the installation store, the password typed as one line, piped
    // or at a terminal (which takes the script's messages among its output); its exit code, and its
    // messages in error.
    int joinServer(const QString &server, int port, const QByteArray &password, QString *error = nullptr, bool terminal = false)
    {
        QProcess join;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("SUDO_USER"));
        join.setProcessEnvironment(environment);
        const QStringList command{QStringLiteral("bash"), QStringLiteral(DULVEMO_SOURCE_DIR "/scripts/join-server.sh"), server,
                                  QString::number(port), installationFile()};
        if (terminal) {
            QStringList quoted;
            for (const QString &word : command)
                quoted << QLatin1Char('\'') + QString(word).replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
            join.start(QStringLiteral("script"), {QStringLiteral("-qec"), quoted.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
        } else {
            join.start(command.first(), command.mid(1));
        }
        join.write(password + '\n');
        join.closeWriteChannel();
        if (!join.waitForFinished(60000))
            return -1;
        if (error)
            *error = QString::fromUtf8(join.readAllStandardError());
        return join.exitStatus() == QProcess::NormalExit ? join.exitCode() : -1;
    }

    void TearDown() override
    {
        if (m_server)
            m_server->stop();
        ProgramTest::TearDown();
    }

    std::unique_ptr<QTemporaryDir> m_installation;
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<localserver::LocalServer> m_server;
    int m_port = 0;
};

TEST_F(Inditas, CommandLine)
{
    const CommandLineCase cases[] = {
        {{}, "sa", "jelszo", "SRV\\INST", false, false},
        {{"-RESET", "-KEPPDF"}, "sa", "jelszo", "SRV\\INST", true, true},
        {{"-reset", "-keppdfx"}, "sa", "jelszo", "SRV\\INST", true, true},
        {{"-UKovacs.Bela", "-PTitok'Jelszó", "-S  szerver\\\\  "}, "Kovacs.Bela", "Titok'Jelszó", "SZERVER\\\\", false, false},
        {{"-uelso", "-umasodik", "-p", "-sgep\\peldany"}, "masodik", "", "GEP\\PELDANY", false, false},
        {{"/RESET", "RESET", "-X", "-", "--RESET"}, "sa", "jelszo", "SRV\\INST", false, false},
    };
    TMainForm &form = *m_mainForm;
    for (const CommandLineCase &c : cases) {
        Futas.ResetParameter = false;
        Futas.KepPDFParameter = false;
        Futas.SQLFelhasznalo = QStringLiteral("sa");
        Futas.SQLJelszo = QStringLiteral("jelszo");
        Futas.Adatforras = QStringLiteral("SRV\\INST");
        form.ParancssorFeldolgozas(c.arguments);
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(Futas.SQLFelhasznalo, QString::fromUtf8(c.user)) << what;
        EXPECT_EQ(Futas.SQLJelszo, QString::fromUtf8(c.password)) << what;
        EXPECT_EQ(Futas.Adatforras, QString::fromUtf8(c.source)) << what;
        EXPECT_EQ(Futas.ResetParameter, c.reset) << what;
        EXPECT_EQ(Futas.KepPDFParameter, c.keppdf) << what;
    }
}

TEST_F(Inditas, DataSourceNormalisation)
{
    const SourceCase cases[] = {
        {"", "GEP1\\KALVORENTA", "GEP1", "KALVORENTA"},
        {"   ", "GEP1\\KALVORENTA", "GEP1", "KALVORENTA"},
        {"SZERVER", "SZERVER\\KALVORENTA", "SZERVER", "KALVORENTA"},
        {"SZERVER\\\\", "SZERVER", "SZERVER", ""},
        {"SZERVER\\SQLEXPRESS", "SZERVER\\SQLEXPRESS", "SZERVER", "SQLEXPRESS"},
        {"SZERVER\\", "SZERVER\\", "SZERVER", ""},
        {"SZERVER\\A\\B", "SZERVER\\A\\B", "SZERVER", "A\\B"},
        {"192.168.1.10\\KALVORENTA", "192.168.1.10\\KALVORENTA", "192.168.1.10", "KALVORENTA"},
    };
    TMainForm &form = *m_mainForm;
    for (const SourceCase &c : cases) {
        Futas.SzamitogepNev = QStringLiteral("GEP1");
        Futas.Adatforras = QString::fromUtf8(c.source);
        form.AdatforrasNormalizalas();
        EXPECT_EQ(Futas.Adatforras, QString::fromUtf8(c.normalised)) << c.source;
        EXPECT_EQ(Futas.SzerverNev, QString::fromUtf8(c.server)) << c.source;
        EXPECT_EQ(Futas.PeldanyNev, QString::fromUtf8(c.instance)) << c.source;
    }
}

TEST_F(Inditas, InstallationValues)
{
    emptyInstallation();
    RegIras(false, QString(), Kulcs::AlapSqlJelszo, QStringLiteral("uj-alap"));
    RegIras(false, QString(), Kulcs::RegiAlapSqlJelszo, QStringLiteral("regi-alap"));
    m_mainForm->TelepitesiErtekekBetoltese();
    EXPECT_EQ(Futas.SQLFelhasznalo, QStringLiteral("sa"));
    EXPECT_EQ(Futas.SQLJelszo, QStringLiteral("uj-alap"));
    EXPECT_EQ(Futas.Adatforras, QString());

    RegIras(false, QString(), Kulcs::OldSqlPass, QStringLiteral("0"));
    m_mainForm->TelepitesiErtekekBetoltese();
    EXPECT_EQ(Futas.SQLJelszo, QStringLiteral("uj-alap"));

    RegIras(false, QString(), Kulcs::OldSqlPass, QStringLiteral("1"));
    RegIras(false, QString(), Kulcs::SqlUser, QStringLiteral("Kovacs"));
    RegIras(false, QString(), Kulcs::Adatforras, QStringLiteral("szerver\\kalvorenta"));
    m_mainForm->TelepitesiErtekekBetoltese();
    EXPECT_EQ(Futas.SQLJelszo, QStringLiteral("regi-alap"));
    EXPECT_EQ(Futas.SQLFelhasznalo, QStringLiteral("Kovacs"));
    EXPECT_EQ(Futas.Adatforras, QStringLiteral("SZERVER\\KALVORENTA"));

    // Values that exist are taken as stored, even when empty.
    RegIras(false, QString(), Kulcs::SqlPass, QString());
    RegIras(false, QString(), Kulcs::SqlUser, QString());
    m_mainForm->TelepitesiErtekekBetoltese();
    EXPECT_EQ(Futas.SQLJelszo, QString());
    EXPECT_EQ(Futas.SQLFelhasznalo, QString());
}

// The installation store holds the server's passwords: none is taken from a file that other
// accounts can read or write, and the start says why, once for the file.
TEST_F(Inditas, PasswordsAreNotTakenFromAnOpenInstallationStore)
{
    emptyInstallation();
    RegIras(false, QString(), Kulcs::AlapSqlJelszo, QStringLiteral("uj-alap"));
    RegIras(false, QString(), Kulcs::SqlPass, QStringLiteral("titok"));
    RegIras(false, QString(), Kulcs::SqlUser, QStringLiteral("Kovacs"));
    m_mainForm->TelepitesiErtekekBetoltese();
    EXPECT_EQ(Futas.SQLJelszo, QStringLiteral("titok"));
    EXPECT_TRUE(m_messages->entries().isEmpty());

    const QString file = m_installation->path() + QLatin1String("/system/KALVORENTA/Dulvemo.conf");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadOther));
    m_mainForm->TelepitesiErtekekBetoltese();
    m_mainForm->TelepitesiErtekekBetoltese();
    EXPECT_EQ(Futas.SQLJelszo, QString());
    EXPECT_EQ(Futas.SQLFelhasznalo, QStringLiteral("Kovacs"));
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries()[0].caption, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(m_messages->entries()[0].text,
              QStringLiteral("A(z) %1 fájl jelszót tartalmaz, de más felhasználók is olvashatják vagy írhatják, ezért a program nem "
                             "használja a benne tárolt jelszót!\r\nA rendszergazda vonja meg a többi felhasználó jogait a fájlhoz "
                             "(chmod o-rwx %1)!")
                  .arg(file));
}

// An account that cannot read the installation store (not yet in the program's group) is told why
// the stored password is not used, once for the file.
TEST_F(Inditas, PasswordsOfAStoreClosedToTheUserAreNotTakenSilently)
{
    emptyInstallation();
    RegIras(false, QString(), Kulcs::AlapSqlJelszo, QStringLiteral("uj-alap"));
    RegIras(false, QString(), Kulcs::SqlPass, QStringLiteral("titok"));
    const QString file = m_installation->path() + QLatin1String("/system/KALVORENTA/Dulvemo.conf");
    ASSERT_TRUE(QFile::setPermissions(m_installation->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    {
        const AsAnotherAccount other;
        if (!other.ok())
            GTEST_SKIP() << "needs root to act as another account";
        m_mainForm->TelepitesiErtekekBetoltese();
        m_mainForm->TelepitesiErtekekBetoltese();
    }
    EXPECT_EQ(Futas.SQLJelszo, QString());
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("A(z) %1 fájl jelszót tartalmaz, de a program nem tudja olvasni, ezért nem használhatja a benne "
                                         "tárolt jelszót!\r\nA programot használó felhasználónak a \"dulvemo\" csoport tagjának kell "
                                         "lennie (a csoportba felvétel után újra be kell jelentkeznie)!")
                              .arg(file)});
    for (const auto &e : m_messages->entries())
        EXPECT_EQ(e.caption, QStringLiteral("Figyelmeztetés"));
}

TEST_F(Inditas, UserValuesAndPalette)
{
    m_mainForm->FelhasznaloiErtekekBetoltese();
    m_mainForm->SzinekBeallitasa();
    EXPECT_TRUE(Futas.EnterNavigacio);
    EXPECT_EQ(Futas.GridBetumeret, 8);
    EXPECT_FALSE(Futas.TermekSzuresMegtartas);
    EXPECT_EQ(Futas.HatterSzin, QColor(0xE4, 0xEB, 0xFC));   // 16575460
    EXPECT_EQ(Futas.FejlecCsikSzin, QColor(0xFF, 0x80, 0x00)); // 33023
    EXPECT_EQ(WindowsSzinErtek(Futas.ToroltSorSzin), 8421631);
    EXPECT_EQ(WindowsSzinErtek(Futas.FigyelemSorSzin), 12582911);
    EXPECT_EQ(WindowsSzinErtek(Futas.AktualisSorSzin), 16777215);
    EXPECT_EQ(WindowsSzinErtek(Futas.ListaSatirozasSzin), 14474460);
    EXPECT_EQ(m_mainForm->palette().color(QPalette::Window), Futas.HatterSzin);

    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Navigálás"), QStringLiteral("Tab"));
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Táblázat betűméret"), QStringLiteral("12"));
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Termék szűrés megtartása"), QStringLiteral("1"));
    RegIras(true, Kulcs::Szinek, QStringLiteral("TöröltLabel"), QStringLiteral("255"));
    RegIras(true, Kulcs::Szinek, QStringLiteral("Aktuális sor"), QStringLiteral("65280"));
    m_mainForm->FelhasznaloiErtekekBetoltese();
    m_mainForm->SzinekBeallitasa();
    EXPECT_FALSE(Futas.EnterNavigacio);
    EXPECT_EQ(Futas.GridBetumeret, 12);
    EXPECT_TRUE(Futas.TermekSzuresMegtartas);
    EXPECT_EQ(Futas.ToroltSorSzin, QColor(Qt::red));
    EXPECT_EQ(Futas.AktualisSorSzin, QColor(0, 0xFF, 0));
    EXPECT_EQ(WindowsSzinErtek(Futas.FigyelemSorSzin), 12582911);
}

// A stored value the program cannot use is as good as none: the default stands in for it.
TEST_F(Inditas, UnusableStoredNumbersFallBackToTheDefault)
{
    struct Eset {
        const char *tarolt;
        int betumeret;
        int port;
    };
    const Eset esetek[] = {
        {"abc", 8, 5433}, {"", 8, 5433}, {"0", 8, 5433}, {"-12", 8, 5433}, {"99999", 8, 5433}, {"12,5", 8, 5433},
        {" 12 ", 12, 12}, {"7", 7, 7}, {"14", 14, 14}, {"6", 8, 6}, {"15", 8, 15}, {"65535", 8, 65535}, {"65536", 8, 5433},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.tarolt);
        RegIras(true, Kulcs::Beallitasok, QStringLiteral("Táblázat betűméret"), QString::fromUtf8(eset.tarolt));
        RegIras(false, QString(), Kulcs::SzerverPort, QString::fromUtf8(eset.tarolt));
        m_mainForm->FelhasznaloiErtekekBetoltese();
        EXPECT_EQ(Futas.GridBetumeret, eset.betumeret);
        EXPECT_EQ(AdatforrasCim(QStringLiteral("MASIKGEP\\KALVORENTA")).port, eset.port);
    }
}

TEST(ElsoMegjelenes, ScreenChecks)
{
    EXPECT_FALSE(AlacsonyFelbontas(QSize(1024, 600)));
    EXPECT_TRUE(AlacsonyFelbontas(QSize(1023, 768)));
    EXPECT_TRUE(AlacsonyFelbontas(QSize(1280, 599)));
    EXPECT_FALSE(NagyBetumeret(QSize(1024, 600), 96));
    EXPECT_TRUE(NagyBetumeret(QSize(1280, 768), 120));    // 1024 * 120 / 96 = 1280
    EXPECT_FALSE(NagyBetumeret(QSize(1281, 751), 120));   // 1280 < 1281 and 750 < 751
    EXPECT_TRUE(NagyBetumeret(QSize(1920, 750), 120));
    EXPECT_FALSE(NagyBetumeret(QSize(1920, 1080), 144));
    EXPECT_TRUE(NagyBetumeret(QSize(1536, 864), 144));
}

TEST_F(Inditas, FirstShowWarnsOfASmallScreenAndAsksAboutTheDateFormat)
{
    const QSize screen = QApplication::primaryScreen()->size();
    ASSERT_TRUE(AlacsonyFelbontas(screen)) << "the offscreen screen is expected to be small";
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Felbontás ellenőrzés"), QStringLiteral("1"));
    m_mainForm->FormShow();
    EXPECT_EQ(Futas.RovidDatumFormatum.toUpper().left(2), QStringLiteral("YY"));
    EXPECT_EQ(Futas.RovidDatumFormatum.indexOf(QLatin1Char(' ')), -1);
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries()[0].text,
              QStringLiteral("FIGYELEM!\r\nÖn olyan alacsony képernyőfelbontást használ, mellyel a program nem használható!\r\n"
                             "A program futtatásához legalább 1024x600 képernyőfelbontás szükséges!"));
    // 830 grown with the font in use does not fit the 800-pixel screen: the window opens maximised,
    // with a minimum that the screen holds.
    EXPECT_TRUE(m_mainForm->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_LE(m_mainForm->minimumWidth(), screen.width());
    EXPECT_LT(m_mainForm->minimumHeight(), screen.height());

    // A month-first date format asks once; No switches the question off.
    m_messages->clear();
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Felbontás ellenőrzés"), QStringLiteral("0"));
    const QLocale hungarian;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_messages->answer(QMessageBox::Yes);
    m_mainForm->FormShow();
    m_messages->answer(QMessageBox::No);
    m_mainForm->FormShow();
    m_mainForm->FormShow();
    QLocale::setDefault(hungarian);
    ASSERT_EQ(m_messages->entries().size(), 2);
    EXPECT_EQ(m_messages->entries()[0].caption, QStringLiteral("Figyelem"));
    EXPECT_EQ(m_messages->entries()[0].text,
              QStringLiteral("A rendszer jelenlegi dátumformátuma (M/d/yy) eltér a magyar dátumformátumtól (yyyy.MM.dd.)!\r\n"
                             "Módosítsa a rendszer területi beállítását (LC_TIME), amennyiben szeretné, hogy a dátumok megjelenítése év-hó-nap szerint "
                             "történjen!\r\n\r\nSzeretné, hogy ez az üzenet a program következő indulásakor is megjelenjen?"));
    EXPECT_EQ(RegOlvas(true, Kulcs::Beallitasok, QStringLiteral("Dátumformátum vizsgálat induláskor"), QString()), QStringLiteral("0"));
}

// Start-up against the installation's server: the system database is created on the first start
// and opened on the next one.
TEST_F(Inditas, StartCreatesThenOpensTheSystemDatabase)
{
    ASSERT_TRUE(startToSystemDatabase({}));
    EXPECT_TRUE(db::isOpen(TDataModule1::RendszerConnectionNev));
    EXPECT_FALSE(db::isOpen(TDataModule1::SzerverConnectionNev));
    EXPECT_EQ(systemDb().databaseName(), RendszerAdatbazisNev);
    EXPECT_EQ(Futas.Adatforras, GepNev().toUpper() + QStringLiteral("\\TESZT"));
    db::exec(systemDb(), QStringLiteral("create table jelzo (id int)"));

    db::close(TDataModule1::RendszerConnectionNev);
    EXPECT_TRUE(startToSystemDatabase({QStringLiteral("-s") + GepNev().toLower() + QStringLiteral("\\teszt")}));
    EXPECT_NO_THROW(db::exec(systemDb(), QStringLiteral("select * from jelzo")));
    EXPECT_TRUE(m_messages->entries().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    db::close(TDataModule1::RendszerConnectionNev);
    TestServer::instance().dropDatabase(RendszerAdatbazisNev);
}

// A system database whose creation was broken off before citext and the tables gets them at the
// next start.
TEST_F(Inditas, HalfMadeSystemDatabaseIsCompletedAtTheNextStart)
{
    ASSERT_TRUE(startToSystemDatabase({}));
    db::exec(systemDb(), QStringLiteral("drop extension citext"));
    db::close(TDataModule1::RendszerConnectionNev);

    ASSERT_TRUE(startToSystemDatabase({}));
    EXPECT_TRUE(RendszerTablakEllenorzese(nullptr));
    EXPECT_TRUE(m_messages->entries().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(db::exists(systemDb(), QStringLiteral("select 1 from pg_extension where extname='citext'")));
    EXPECT_TRUE(db::exists(systemDb(), QStringLiteral("select to_regclass('cegek') where to_regclass('cegek') is not null")));
    db::close(TDataModule1::RendszerConnectionNev);
    TestServer::instance().dropDatabase(RendszerAdatbazisNev);
}

// Two first starts at once: the other one's database appears while this start's CREATE DATABASE
// waits for the template that the other start holds; this start opens it instead of failing.
TEST_F(Inditas, SystemDatabaseCreatedMeanwhileByAnotherStartIsOpened)
{
    const db::ConnectParams p = TestServer::instance().params(QStringLiteral("postgres"));
    const auto kapcsolat = [&p] {
        const QByteArray port = QByteArray::number(p.port);
        const QByteArray host = p.host.toUtf8(), database = p.database.toUtf8(), user = p.user.toUtf8(), password = p.password.toUtf8();
        const char *kulcsok[] = {"host", "port", "dbname", "user", "password", nullptr};
        const char *ertekek[] = {host.constData(), port.constData(), database.constData(), user.constData(), password.constData(), nullptr};
        return PQconnectdbParams(kulcsok, ertekek, 0);
    };
    // A statement's first value, "t" for true; an empty text for a failed statement.
    const auto parancs = [](PGconn *c, const char *sql) {
        PGresult *r = PQexec(c, sql);
        QByteArray ertek;
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            ertek = "ok";
        else if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
            ertek = PQgetvalue(r, 0, 0);
        PQclear(r);
        return ertek;
    };
    std::atomic<bool> zarva = false, masikKesz = false, vege = false;
    std::thread masik([&] {
        PGconn *zar = kapcsolat();
        PGconn *iro = kapcsolat();
        // The comment's lock on template0 keeps every CREATE DATABASE from it waiting.
        parancs(zar, "begin");
        zarva = parancs(zar, "comment on database template0 is 'foglalt'") == "ok";
        for (int i = 0; i < 3000 && parancs(iro, "select exists (select 1 from pg_stat_activity where wait_event_type='Lock' "
                                                   "and query ilike 'create database%')") != "t";
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        masikKesz = parancs(iro, "create database kv_dulvemo_rendszer") == "ok";
        parancs(zar, "rollback");
        PQfinish(iro);
        PQfinish(zar);
        vege = true;
    });
    while (!zarva && !vege)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool ok = startToSystemDatabase({});
    masik.join();
    const auto takaritas = qScopeGuard([] {
        db::close(TDataModule1::RendszerConnectionNev);
        TestServer::instance().dropDatabase(RendszerAdatbazisNev);
    });
    ASSERT_TRUE(masikKesz);
    ASSERT_TRUE(ok) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_messages->entries().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(systemDb().databaseName(), RendszerAdatbazisNev);
    EXPECT_TRUE(db::exists(systemDb(), QStringLiteral("select 1 from pg_extension where extname='citext'")));
}

// Another start creates the system database just after this start found it missing: this start
// sees it there when it would create it, and opens it without a word.
TEST_F(Inditas, SystemDatabaseCreatedJustAfterTheOpeningFailedIsOpened)
{
    QLabel allapot;
    QTimer masikInditas;
    masikInditas.setInterval(0);
    QObject::connect(&masikInditas, &QTimer::timeout, [&] {
        if (allapot.text() != QStringLiteral("Rendszeradatbázis létrehozása"))
            return;
        masikInditas.stop();
        TestServer::instance().onDatabase(QStringLiteral("postgres"), [](const QSqlDatabase &conn) {
            db::exec(conn, QStringLiteral("create database kv_dulvemo_rendszer"));
        });
    });
    masikInditas.start();
    const auto takaritas = qScopeGuard([] {
        db::close(TDataModule1::RendszerConnectionNev);
        TestServer::instance().dropDatabase(RendszerAdatbazisNev);
    });
    EXPECT_TRUE(AdatbazisKapcsolodas(systemDb(), RendszerAdatbazisNev, &allapot));
    EXPECT_FALSE(masikInditas.isActive());
    EXPECT_TRUE(m_messages->entries().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(db::exists(systemDb(), QStringLiteral("select 1 from pg_extension where extname='citext'")));
}

namespace {

// The company database the starts of the race below enter, and the lock that releases them.
const char VersenyCeg[] = "DULVEMO_VERSENY_CEG";
constexpr qint64 VersenyZar = 55;

} // namespace

// Two workstations started together on a server with no system database yet, round after round:
// both reach a usable system and company database, and neither says anything, also the one that
// waited for the other's database, its citext or its tables.
TEST_F(Inditas, TwoFirstStartsAtOnceBothSucceed)
{
    const QString ceg = QStringLiteral("kv_dulvemo_verseny");
    QProcessEnvironment kornyezet = TestServer::instance().guestEnvironment();
    kornyezet.insert(QLatin1String(VersenyCeg), ceg);
    const QString zarKapcsolat = QStringLiteral("Versenyzar");
    const db::OpenResult nyitott = db::open(zarKapcsolat, TestServer::instance().params(QStringLiteral("postgres")));
    ASSERT_TRUE(nyitott.ok) << nyitott.errorText.toStdString();
    const QSqlDatabase zar = db::connection(zarKapcsolat);
    const auto takaritas = qScopeGuard([&] {
        db::close(zarKapcsolat);
        TestServer::instance().dropDatabase(RendszerAdatbazisNev);
        TestServer::instance().dropDatabase(ceg);
    });
    for (int kor = 0; kor < 20; ++kor) {
        SCOPED_TRACE(kor);
        TestServer::instance().dropDatabase(RendszerAdatbazisNev);
        TestServer::instance().dropDatabase(ceg);
        db::exec(zar, QStringLiteral("select pg_advisory_lock(?)"), {VersenyZar});
        std::vector<std::unique_ptr<QProcess>> inditasok;
        for (int i = 0; i < 2; ++i) {
            auto &p = inditasok.emplace_back(std::make_unique<QProcess>());
            p->setProcessEnvironment(kornyezet);
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=Inditas.DISABLED_OneOfTwoFirstStarts")});
        }
        bool varnak = false;
        for (QDeadlineTimer hatarido(60000); !varnak && !hatarido.hasExpired(); QThread::msleep(5))
            varnak = db::scalar(zar, QStringLiteral("select count(*) from pg_locks where locktype='advisory' and objid=? and not granted"),
                                {VersenyZar})
                         .toInt()
                  == 2;
        db::exec(zar, QStringLiteral("select pg_advisory_unlock(?)"), {VersenyZar});
        ASSERT_TRUE(varnak);
        for (auto &p : inditasok) {
            ASSERT_TRUE(p->waitForFinished(120000));
            const QString kimenet = QString::fromUtf8(p->readAll());
            EXPECT_EQ(p->exitCode(), 0) << kimenet.toStdString();
            EXPECT_TRUE(kimenet.contains(QStringLiteral("KÉSZ"))) << kimenet.toStdString();
            EXPECT_FALSE(kimenet.contains(QStringLiteral("ÜZENET"))) << kimenet.toStdString();
        }
        if (HasFailure())
            break;
    }
}

// One workstation of the race above: the start as the main window makes it, the row of the first
// company standing in for the one that a user registers meanwhile.
TEST_F(Inditas, DISABLED_OneOfTwoFirstStarts)
{
    const QString ceg = qEnvironmentVariable(VersenyCeg);
    ASSERT_FALSE(ceg.isEmpty()) << "run by TwoFirstStartsAtOnceBothSucceed";
    TestServer::instance().onDatabase(QStringLiteral("postgres"), [](const QSqlDatabase &conn) {
        db::exec(conn, QStringLiteral("select pg_advisory_lock_shared(?)"), {VersenyZar});
        db::exec(conn, QStringLiteral("select pg_advisory_unlock_shared(?)"), {VersenyZar});
    });
    Folyamatban();   // as the start makes it
    TMainForm &m = *m_mainForm;
    const auto cegRogzites = [&] {
        return db::tryExec(systemDb(), QStringLiteral("insert into cegek (id, cegnev, adatbazis) values (1, 'Verseny Kft', ?) on conflict do nothing"),
                           {ceg});
    };
    const bool ok = startToSystemDatabase({}) && RendszerTablakEllenorzese(nullptr) && m.Bejelentkezes() && cegRogzites()
                 && m.Cegvalasztas(nullptr) && m.Cegbelepes();
    for (const QString &uzenet : m_messages->texts())
        std::cout << "ÜZENET: " << uzenet.toStdString() << std::endl;
    ASSERT_TRUE(ok);
    EXPECT_EQ(mainDb().databaseName(), ceg);
    EXPECT_EQ(db::scalar(systemDb(), QStringLiteral("select loginname from felhasznalok")).toString(), Futas.AktLoginNev);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select ertek from beallitasok where cim='Build'")).toInt(), BuildSzam(ProgramVerzioSzoveg()));
    EXPECT_TRUE(db::exists(mainDb(), QStringLiteral("select 1 from raktar")));
    if (!HasFailure())
        std::cout << "KÉSZ" << std::endl;
}

// A start that cannot go on has said why, and the program ends with 1.
TEST_F(Inditas, AFailedStartEndsTheProgramWithOne)
{
    // The run makes its own data module and main window, as the program does.
    m_mainForm.reset();
    m_dataModule.reset();
    EXPECT_EQ(ProgramFuttatas({QStringLiteral("-Prossz")}), 1);
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_TRUE(m_messages->entries()[0].text.startsWith(
        QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1\\TESZT)!").arg(GepNev().toUpper())));
    EXPECT_EQ(DataModule1, nullptr);
    EXPECT_EQ(EgyPeldany<TMainForm>(), nullptr);
}

// The server computer restarts at each step of the start: the server ends the program's
// connections and is back at once, or it stops and stays down. The start says why and the program
// ends with 1, never aborting. The start runs as the program runs it, in a process of its own, on
// a server that it reaches as another computer's, so that it does not start it again.
TEST_F(Inditas, AConnectionLostDuringTheStartIsToldAndEndsTheProgram)
{
    localserver::LocalServer &server = sajatSzerver(QStringLiteral("jelszó"));
    // Run as root, the program finds the server started for it.
    ASSERT_TRUE(server.ensureRunning().ok);
    ASSERT_TRUE(startToSystemDatabase({})) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(RendszerTablakEllenorzese(nullptr));
    db::exec(systemDb(), QStringLiteral("insert into felhasznalok (loginname,password,fullname) values ('kovacs',?,'Kovács Béla')"),
             {JelszoTarolasiAlak(QString())});
    db::exec(systemDb(), QStringLiteral("insert into cegek (cegnev,adatbazis) values ('Alfa Zrt','kv_dulvemo_alfa'),('Béta Bt','kv_dulvemo_beta')"));
    db::close(TDataModule1::RendszerConnectionNev);
    const QString forras = QStringLiteral("127.0.0.2\\KALVORENTA");
    ASSERT_TRUE(RegIras(false, QString(), Kulcs::Adatforras, forras));

    const QString visszajott = QStringLiteral("Megszakadt a kapcsolat a kiszolgálóval (127.0.0.2\\KALVORENTA)!\r\n\r\n"
                                              "A kiszolgáló üzenete: FATAL:  terminating connection due to administrator command\r\n\r\n"
                                              "A program leáll, indítsa el újra!\n--\n");
    const QString leallt = QStringList{QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (127.0.0.2\\KALVORENTA)!"),
                                       QString(),
                                       QStringLiteral("Lehetséges okok:"),
                                       QStringLiteral("- a kiszolgáló tűzfala blokkolja a számítógép hálózaton keresztül történő kapcsolódását"),
                                       QStringLiteral("- a kiszolgáló gép neve nem megfelelően lett megadva a telepítés során"),
                                       QStringLiteral("- a kiszolgáló gép nincs bekapcsolva"),
                                       QStringLiteral("- a kiszolgáló gépen az adatok tárolásához szükséges PostgreSQL szerver nincs elindítva "
                                                      "vagy nincs feltelepítve"),
                                       QString(),
                                       QStringLiteral("További információk a Súgóban, illetve a www.kalvorenta.hu oldalon olvashatók!")}
                                .join(QLatin1String("\r\n"))
                           + QLatin1String("\n--\n");
    for (const char *mod : {"bontas", "leallitas"}) {
        for (const char *lepes : {"bejelentkezes", "cegvalasztas", "cegbelepes"}) {
            SCOPED_TRACE(std::string(mod) + " " + lepes);
            ASSERT_TRUE(server.ensureRunning().ok);
            QProcess inditas;
            inditas.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            inditas.start(QStringLiteral(DULVEMO_INDULASSZAKADAS),
                          {m_installation->path(), QString::fromLatin1(lepes), QString::fromLatin1(mod)});
            ASSERT_TRUE(inditas.waitForFinished(60000));
            EXPECT_EQ(inditas.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(inditas.exitCode(), 1);
            EXPECT_EQ(inditas.readAllStandardOutput().toStdString(), (qstrcmp(mod, "bontas") == 0 ? visszajott : leallt).toStdString());
        }
    }
}

TEST_F(Inditas, WrongPasswordOnTheCommandLineEndsTheStart)
{
    EXPECT_FALSE(m_mainForm->FormCreate({QStringLiteral("-Prossz")}, nullptr));
    EXPECT_EQ(Futas.ProgramVerzio, ProgramVerzioSzoveg());
    EXPECT_EQ(m_mainForm->windowTitle(), QStringLiteral("KALVORENTA Dulvemo"));
    EXPECT_FALSE(Futas.WindowsVerzio.isEmpty());
    EXPECT_EQ(Futas.SQLJelszo, QStringLiteral("rossz"));
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_TRUE(m_messages->entries()[0].text.startsWith(
        QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1\\TESZT)!").arg(GepNev().toUpper())));
    EXPECT_FALSE(db::isOpen(TDataModule1::RendszerConnectionNev));
}

// A fresh computer: no data source, no password stored. The program creates and starts its own
// server, connects with the installation's default password and creates the system database; a
// second start reuses the running server.
TEST_F(Inditas, FirstStartOnAFreshComputerCreatesItsServer)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "run as root the program makes no server (RootMakesAndStartsNoServer)";
    localserver::LocalServer &server = sajatSzerver(QStringLiteral("Gyári'jelszó 1"));
    ASSERT_TRUE(startToSystemDatabase({})) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Futas.Adatforras, GepNev().toUpper() + QStringLiteral("\\KALVORENTA"));
    EXPECT_TRUE(server.isRunning());
    EXPECT_EQ(systemDb().databaseName(), RendszerAdatbazisNev);
    EXPECT_TRUE(db::isOpen(TDataModule1::RendszerConnectionNev));
    EXPECT_EQ(RegOlvas(false, QString(), Kulcs::OldSqlPass, QString()), QStringLiteral("0"));
    QFile pidFile(server.dataFolder() + QLatin1String("/postmaster.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const QByteArray pid = pidFile.readLine();
    pidFile.close();

    db::close(TDataModule1::RendszerConnectionNev);
    ASSERT_TRUE(startToSystemDatabase({}));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(pidFile.readLine(), pid);
    EXPECT_TRUE(m_messages->entries().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    db::close(TDataModule1::RendszerConnectionNev);
}

// Run as root, the program makes and starts no server, not even on a fresh computer: it says who
// sets the computer up and who starts the program, and leaves the data folder empty.
TEST_F(Inditas, RootMakesAndStartsNoServer)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const localserver::LocalServer &server = sajatSzerver(QStringLiteral("Gyári'jelszó 1"));
    EXPECT_FALSE(startToSystemDatabase({}));
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1\\KALVORENTA)!\r\n\r\n"
                                         "Az adatbázis-kiszolgáló nem fut ezen a gépen: a portján (%2) semmi sem válaszol.\r\n\r\n"
                                         "Rendszergazdaként (root) a program nem hoz létre és nem indít adatbázis-kiszolgálót: a gépet a "
                                         "./run.sh parancs rendszergazdaként futtatva állítja be, a programot pedig a „dulvemo” csoport egy "
                                         "felhasználója indítja el.\r\n\r\n"
                                         "További információk a Súgóban, illetve a www.kalvorenta.hu oldalon olvashatók!")
                              .arg(GepNev().toUpper())
                              .arg(m_port)});
    EXPECT_FALSE(server.isRunning());
    EXPECT_EQ(QDir(m_data->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

namespace {

// Every file and folder under folder but those under inside.
QStringList filesOutside(const QString &folder, const QString &inside)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path != inside && !path.startsWith(inside + QLatin1Char('/')))
            found << path;
    }
    found.sort();
    return found;
}

} // namespace

// Instance names that would reach a shell or climb out of the data folder, given by -S and by
// "Adatforrás", are refused at start with the rule; data folders ("Szerver adatkönyvtár") are used
// as they are written, or refused with the real cause. Nothing appears outside the data folder.
TEST_F(Inditas, HostileInstanceNamesAndDataFoldersAreRefusedOrTakenLiterally)
{
    sajatSzerver(QStringLiteral("Gyári'jelszó 1"));
    const QString adat = m_data->filePath(QStringLiteral("a/b/adat"));
    ASSERT_TRUE(QDir().mkpath(adat));
    RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, adat);
    const QStringList before = filesOutside(m_data->path(), adat);
    const int leghosszabb = 107 - int((adat + QLatin1String("//.s.PGSQL.65535")).toUtf8().size());
    const QString szabaly = QStringLiteral("A példány neve (%1) nem használható: csak angol betűket, számjegyeket, aláhúzásjelet (_) és "
                                           "kötőjelet (-) tartalmazhat, legfeljebb %2 karakter hosszan.");
    for (const QString &nev : {QStringLiteral("$(>KIFELE)"), QStringLiteral("../../X"), QStringLiteral("A\"B"), QString(250, QLatin1Char('A'))}) {
        for (const bool parancssor : {true, false}) {
            SCOPED_TRACE(nev.toStdString() + (parancssor ? " -S" : " Adatforrás"));
            m_messages->clear();
            RegIras(false, QString(), Kulcs::Adatforras, parancssor ? QString() : QStringLiteral(".\\") + nev);
            EXPECT_FALSE(startToSystemDatabase(parancssor ? QStringList{QStringLiteral("-S.\\") + nev} : QStringList()));
            EXPECT_EQ(m_messages->texts(), QStringList{szabaly.arg(nev).arg(leghosszabb)});
        }
    }
    EXPECT_EQ(filesOutside(m_data->path(), adat), before);
    EXPECT_TRUE(QDir(adat).isEmpty());
    if (geteuid() == 0)
        GTEST_SKIP() << "run as root the program makes no server (RootMakesAndStartsNoServer), which the rest needs";

    // The longest name that fits is taken as it is.
    RegIras(false, QString(), Kulcs::Adatforras, QString());
    const QString hosszu = QStringLiteral("UJ_1-") + QString(leghosszabb - 5, QLatin1Char('B'));
    m_messages->clear();
    EXPECT_TRUE(startToSystemDatabase({QStringLiteral("-S.\\") + hosszu.toLower()})) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    db::close(TDataModule1::RendszerConnectionNev);
    EXPECT_TRUE(localserver::LocalServer(HelyiPeldany(hosszu)).stop().ok);
    EXPECT_EQ(QDir(adat).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{hosszu});
    EXPECT_EQ(filesOutside(m_data->path(), adat), before);

    // Data folders: blanks, quotes, a semicolon and a shell's signs are part of the name; a comma
    // or a control character cannot name the server's socket folder; a folder under a file cannot
    // be made. The user is told the cause.
    QFile fajl(m_data->filePath(QStringLiteral("fajl")));
    ASSERT_TRUE(fajl.open(QIODevice::WriteOnly));
    fajl.close();
    const QString forras = GepNev().toUpper() + QLatin1String("\\KALVORENTA");
    const QString nemFut = QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1)!\r\n\r\nAz adatbázis-kiszolgáló nem fut ezen a gépen: "
                                          "a portján (%2) semmi sem válaszol.\r\n\r\n%3\r\n\r\nTovábbi információk a Súgóban, illetve a "
                                          "www.kalvorenta.hu oldalon olvashatók!");
    const QString vesszo = QStringLiteral("A kiszolgáló mappájának útvonalában nem állhat vessző és vezérlőkarakter: %1/KALVORENTA");
    const struct {
        QString mappa;
        QString ok;   // empty: the server runs in the folder, taken as it is
    } mappak[] = {
        {m_data->filePath(QStringLiteral("Saját 'a' \"b\"; $(>KIFELE) `touch X` $HOME")), QString()},
        {m_data->filePath(QStringLiteral("a,b")), vesszo.arg(m_data->filePath(QStringLiteral("a,b")))},
        {m_data->filePath(QStringLiteral("új\nsor")), vesszo.arg(m_data->filePath(QStringLiteral("új\nsor")))},
        {fajl.fileName() + QLatin1String("/adat"),
         QStringLiteral("A kiszolgáló mappája nem hozható létre: %1/adat/KALVORENTA").arg(fajl.fileName())},
    };
    for (const auto &eset : mappak) {
        SCOPED_TRACE(eset.mappa.toStdString());
        m_messages->clear();
        RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, eset.mappa);
        const QStringList elotte = filesOutside(m_data->path(), eset.mappa);
        EXPECT_EQ(startToSystemDatabase({}), eset.ok.isEmpty());
        EXPECT_EQ(m_messages->texts(), eset.ok.isEmpty() ? QStringList() : QStringList{nemFut.arg(forras).arg(m_port).arg(eset.ok)});
        db::close(TDataModule1::RendszerConnectionNev);
        if (eset.ok.isEmpty()) {
            localserver::LocalServer szerver(HelyiPeldany(QStringLiteral("KALVORENTA")));
            EXPECT_EQ(szerver.dataFolder(), eset.mappa + QLatin1String("/KALVORENTA/data"));
            EXPECT_TRUE(szerver.stop().ok);
        }
        EXPECT_EQ(filesOutside(m_data->path(), eset.mappa), elotte);
    }
}

// A workstation on another computer joins the server computer with nothing but the installation
// values that scripts/join-server.sh writes: it reaches that computer's database server through
// its network address (not the socket), logs in with the server computer's password and enters
// its company. The values' file is closed as run.sh closes it.
TEST_F(Inditas, AWorkstationJoinsTheServerComputerOverTheNetwork)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to write installation values closed to the group";
    QString cim;
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (cim.isEmpty() && a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            cim = a.toString();
    if (cim.isEmpty())
        GTEST_SKIP() << "this computer has no network address";

    // The server computer: its server, made with its own password as the computer's set-up makes it,
    // runs; the program started there enters its company once.
    const QString jelszo = QStringLiteral("@Szerver\"jel\\szó; 1,=");
    ASSERT_TRUE(sajatSzerver(jelszo).ensureRunning().ok);
    const int port = m_port;
    ASSERT_TRUE(startToSystemDatabase({})) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(RendszerTablakEllenorzese(nullptr));
    const QString adatbazis = QStringLiteral("kv_dulvemo_halozat");
    ASSERT_TRUE(SzerverKapcsolodasCsendes());
    ASSERT_TRUE(AdatbazisLetrehozas(adatbazis));
    const int ceg = db::scalar(systemDb(), QStringLiteral("insert into cegek (cegnev, adatbazis) values ('Hálózati Kft', ?) returning id"),
                               {adatbazis})
                        .toInt();
    Futas.AktCegID = ceg;
    Folyamatban();   // as the start makes it
    ASSERT_TRUE(m_mainForm->Cegbelepes());
    for (const QString &nev : {TDataModule1::MainConnectionNev, TDataModule1::RendszerConnectionNev, TDataModule1::SzerverConnectionNev})
        db::close(nev);
    m_messages->clear();

    // The workstation: the values the join writes, and nothing else; its user looks for no updates.
    emptyInstallation();
    BeallitasIras(Beall::FrissitesekKeresese, QStringLiteral("0"));
    BeallitasIras(Beall::RendszeruzenetEngedelyezes, QStringLiteral("0"));
    QString hiba;
    ASSERT_EQ(joinServer(cim, port, jelszo.toUtf8(), &hiba), 0) << hiba.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(installationFile()).constData(), &status), 0);
    EXPECT_EQ(int(status.st_mode & 0777), 0640);
    const group *csoport = getgrnam("dulvemo");
    ASSERT_NE(csoport, nullptr);
    EXPECT_EQ(status.st_gid, csoport->gr_gid);

    ASSERT_TRUE(m_mainForm->FormCreate({}, nullptr)) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Futas.Adatforras, cim + QStringLiteral("\\KALVORENTA"));
    EXPECT_EQ(Futas.AktCegID, ceg);
    EXPECT_EQ(mainDb().databaseName(), adatbazis);
    for (const QSqlDatabase &conn : {mainDb(), systemDb()}) {
        EXPECT_EQ(conn.hostName(), cim);
        EXPECT_EQ(db::scalar(conn, QStringLiteral("select host(inet_client_addr())")).toString(), cim);
    }
    EXPECT_EQ(m_mainForm->FeliratCegnev->toolTip(), QStringLiteral("Hálózati Kft"));
    // No postcode file came with this program folder: the entry says so, as on any computer.
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Az irányítószámokat tartalmazó fájl (irsz.dat) megnyitása nem sikerült!")});
    for (const QString &nev : {TDataModule1::MainConnectionNev, TDataModule1::RendszerConnectionNev, TDataModule1::SzerverConnectionNev})
        db::close(nev);
}

// Each time scripts/join-server.sh writes the installation file it replaces it whole: a reader that
// reads the file all the while always finds the server's password in it, and the file keeps its
// owner (here an account other than root), group and mode, and nothing is left beside it.
TEST_F(Inditas, JoinServerNeverLeavesTheInstallationFileWithoutThePassword)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to write installation values closed to the group";
    emptyInstallation();
    ASSERT_EQ(joinServer(QStringLiteral("szerver"), 5433, "elso"), 0);
    const QString file = installationFile();
    const QByteArray path = QFile::encodeName(file);
    const passwd *nobody = getpwnam("nobody");
    ASSERT_TRUE(nobody);
    ASSERT_EQ(chown(path.constData(), nobody->pw_uid, -1), 0);
    struct stat elotte {};
    ASSERT_EQ(stat(path.constData(), &elotte), 0);

    std::atomic<bool> vege{false};
    std::atomic<int> olvasas{0};
    std::atomic<int> jelszoNelkul{0};
    std::thread olvaso([&] {
        while (!vege) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly) || !f.readAll().contains("\nSQLPASS_ALAP="))
                ++jelszoNelkul;
            ++olvasas;
        }
    });
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(joinServer(QStringLiteral("szerver"), 5433, "jelszo" + QByteArray::number(i)), 0);
    vege = true;
    olvaso.join();
    EXPECT_GT(olvasas.load(), 30);
    EXPECT_EQ(jelszoNelkul.load(), 0);

    struct stat utana {};
    ASSERT_EQ(stat(path.constData(), &utana), 0);
    EXPECT_EQ(utana.st_uid, nobody->pw_uid);
    EXPECT_EQ(utana.st_gid, elotte.st_gid);
    EXPECT_EQ(utana.st_mode, elotte.st_mode);
    EXPECT_EQ(QFileInfo(file).dir().entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
    EXPECT_EQ(RegOlvas(false, QString(), Kulcs::AlapSqlJelszo, QString()), QStringLiteral("jelszo29"));
}

// scripts/join-server.sh stores the server computer's password so that the program reads it back
// unchanged: values its settings store would read as another type ("@..."), quotes, separators,
// blanks at either end and letters beyond ASCII, piped or typed at a terminal. A password the file
// cannot hold as typed is refused, and nothing is written.
TEST_F(Inditas, JoinServerStoresThePasswordAsTheProgramReadsIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to write installation values closed to the group";
    struct Tarolhato {
        const char *jelszo;
        bool terminal;
    } tarolhato[] = {
        {"@", false}, {"@@at", false}, {"@Invalid()", false}, {"@ByteArray(x)", false}, {"@String(y)", false},
        {"@Variant(z)", false}, {"@Rect(1 2 3 4)", false}, {"  szóköz elöl és hátul  ", false}, {"\"idézett\"", false},
        {"'aposztróf'", false}, {"a=b", false}, {"a;b", false}, {";eleje", false}, {"#eleje", false}, {"a#b", false},
        {"a,b, c", false}, {"vissza\\per\\", false}, {"\\", false}, {"\\x41\\n\\0", false},
        {"árvíztűrő TÜKÖRFÚRÓGÉP", false}, {"€ ő ű ß 🔑", false},
        {"  jelszo  ", true}, {" \"a b\" ", true}, {"\\ ő 🔑 ", true},
    };
    for (const Tarolhato &c : tarolhato) {
        SCOPED_TRACE(std::string(c.jelszo) + (c.terminal ? " (terminal)" : ""));
        emptyInstallation();
        QString hiba;
        ASSERT_EQ(joinServer(QStringLiteral("szerver"), 5433, c.jelszo, &hiba, c.terminal), 0) << hiba.toStdString();
        EXPECT_EQ(RegOlvas(false, QString(), Kulcs::AlapSqlJelszo, QStringLiteral("nincs")), QString::fromUtf8(c.jelszo));
        EXPECT_EQ(RegOlvas(false, QString(), Kulcs::Adatforras, QString()), QStringLiteral("szerver\\KALVORENTA"));
    }
    EXPECT_TRUE(m_messages->entries().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();

    // Empty, control characters (of ASCII and the two-byte U+0085 and U+009F), and letters of a
    // terminal that does not speak UTF-8 (Latin-2 "ő").
    const QByteArray elutasitott[] = {"", "jel\tszo", "tit\x7fok", "sor\xc2\x85vege", "\xc2\x9f", "jelsz\xf5"};
    for (const QByteArray &jelszo : elutasitott) {
        SCOPED_TRACE(jelszo.toStdString());
        emptyInstallation();
        QString hiba;
        EXPECT_EQ(joinServer(QStringLiteral("szerver"), 5433, jelszo, &hiba), 2);
        EXPECT_EQ(hiba, QStringLiteral("The password must be printable UTF-8 text.\n"));
        EXPECT_FALSE(QFile::exists(installationFile()));
    }
}
