#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/windows/main.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/localserver.h"
#include "platform/settings/settingsstore.h"
#include "tests/fixture/programtest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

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

    std::unique_ptr<QTemporaryDir> m_installation;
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
    // 830 grown with the font in use, but no wider than the 800-pixel screen.
    EXPECT_EQ(m_mainForm->minimumWidth(), screen.width());
    EXPECT_EQ(m_mainForm->minimumHeight(), 600);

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
              QStringLiteral("A Windows jelenlegi dátumformátuma (M/d/yy) eltér a magyar dátumformátumtól (yyyy.MM.dd.)!\r\n"
                             "Módosítsa a Windows területi beállítását, amennyiben szeretné, hogy a dátumok megjelenítése év-hó-nap szerint "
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
    emptyInstallation();
    QTemporaryDir data(QDir::tempPath() + QLatin1String("/dulvemo-elso-XXXXXX"));
    QFile::setPermissions(data.path(), QFile::permissions(data.path()) | QFileDevice::ExeGroup | QFileDevice::ReadGroup
                                           | QFileDevice::ExeOther | QFileDevice::ReadOther);
    const int port = freePort();
    RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, data.path());
    RegIras(false, QString(), Kulcs::SzerverPort, QString::number(port));
    RegIras(false, QString(), Kulcs::AlapSqlJelszo, QStringLiteral("Gyári'jelszó 1"));

    localserver::Instance instance;
    instance.folder = data.path() + QLatin1String("/KALVORENTA");
    instance.port = port;
    localserver::LocalServer server(instance);
    struct Stop {
        localserver::LocalServer &server;
        ~Stop() { server.stop(); }
    } stop{server};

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
