#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "platform/localserver/localserver.h"
#include "platform/settings/settingsstore.h"
#include "tests/fixture/testserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const QString Source = QStringLiteral(DULVEMO_SOURCE_DIR);
const QString Ceg = QStringLiteral("kv_dulvemo_kozos");

struct Eredmeny {
    int kilepes = -1;
    QString kimenet;
    QString hiba;   // standard error
};

Eredmeny Futtatas(const QString &program, const QStringList &arguments, const QString &fiok = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SUDO_USER"));
    process.setProcessEnvironment(environment);
    if (fiok.isEmpty() || fiok == QLatin1String("root"))
        process.start(program, arguments);
    else
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), fiok, QStringLiteral("--"), program} + arguments);
    Eredmeny futas;
    if (process.waitForFinished(180000) && process.exitStatus() == QProcess::NormalExit)
        futas.kilepes = process.exitCode();
    futas.kimenet = QString::fromUtf8(process.readAllStandardOutput());
    futas.hiba = QString::fromUtf8(process.readAllStandardError());
    return futas;
}

// The computer as ./run.sh run as root leaves it, in a folder of the test: the installation
// values (the shared store), the service account's data folder and its unit.
class KozosSzerver : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root to make accounts and to act as them";
        m_mappa = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1String("/dulvemo-kozos-XXXXXX"));
        QFile::setPermissions(m_mappa->path(), QFile::permissions(m_mappa->path()) | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                   | QFileDevice::ReadOther | QFileDevice::ExeOther);
        const QString conf = ut(QStringLiteral("kozos/system/KALVORENTA/Dulvemo.conf"));
        ASSERT_EQ(Futtatas(QStringLiteral("bash"), {Source + QLatin1String("/scripts/install-values.sh"), conf}).kilepes, 0);
        m_port = freePort();
        settings::setBaseFolder(ut(QStringLiteral("kozos")));
        const bool irva = settings::write(settings::Scope::System, QString(), Kulcs::SzerverPort, QString::number(m_port));
        settings::setBaseFolder(QString());
        ASSERT_TRUE(irva);
        const Eredmeny beallitas = Futtatas(QStringLiteral("bash"), {Source + QLatin1String("/scripts/server-service.sh"), conf, ut(QStringLiteral("var")),
                                                                  m_mappa->path()});
        ASSERT_EQ(beallitas.kilepes, 0) << beallitas.kimenet.toStdString();
        m_peldany.folder = ut(QStringLiteral("var/KALVORENTA"));
        m_peldany.port = m_port;
    }

    void TearDown() override
    {
        if (m_mappa)
            localserver::LocalServer(m_peldany).stop();
    }

    QString ut(const QString &nev) const { return m_mappa->filePath(nev); }

    // The program's start as the account: its own settings folder, which shares the installation
    // store, and its own data folder.
    Eredmeny Inditas(const QString &fiok)
    {
        const QString sajat = ut(fiok);
        if (!QFileInfo::exists(sajat)) {
            QDir().mkpath(sajat + QLatin1String("/user"));
            QFile::link(ut(QStringLiteral("kozos/system")), sajat + QLatin1String("/system"));
            Futtatas(QStringLiteral("chown"), {QStringLiteral("-R"), fiok, sajat});
        }
        return Futtatas(QStringLiteral("env"),
                        {QStringLiteral("HOME=") + sajat, QStringLiteral("XDG_DATA_HOME=") + sajat + QLatin1String("/data"),
                         QStringLiteral(DULVEMO_FIOKINDITAS), sajat, Ceg},
                        fiok);
    }

    static Eredmeny Rendben(const QStringList &sorok) { return {0, sorok.join(QLatin1Char('\n')) + QLatin1Char('\n'), QString()}; }

    // The computer starts: the service's own command, as its account.
    Eredmeny Rendszerinditas() const
    {
        QFile unit(m_mappa->filePath(QStringLiteral("dulvemo-server@.service")));
        if (!unit.open(QIODevice::ReadOnly))
            return {};
        const QString szoveg = QString::fromUtf8(unit.readAll());
        const QString fiok = QRegularExpression(QStringLiteral("^User=(.*)$"), QRegularExpression::MultilineOption).match(szoveg).captured(1);
        const QString parancs = QRegularExpression(QStringLiteral("^ExecStart=(.*)$"), QRegularExpression::MultilineOption).match(szoveg).captured(1);
        return Futtatas(QStringLiteral("sh"), {QStringLiteral("-c"), QString(parancs).replace(QLatin1String("%i"), QLatin1String("KALVORENTA"))},
                        fiok);
    }

    std::unique_ptr<QTemporaryDir> m_mappa;
    int m_port = 0;
    localserver::Instance m_peldany;
};

bool operator==(const Eredmeny &a, const Eredmeny &b)
{
    return a.kilepes == b.kilepes && a.kimenet == b.kimenet;
}

void PrintTo(const Eredmeny &futas, std::ostream *os)
{
    *os << futas.kilepes << ": " << futas.kimenet.toStdString() << futas.hiba.toStdString();
}

} // namespace

// Root sets the computer up; then two accounts of the group, one after the other, reach the one
// server of the computer, its system database and the company's rows. After a reboot, while the
// server is down, an account of the group starts no server of its own and is told why; once the
// service has started it, both accounts, in the other order, reach the same rows.
TEST_F(KozosSzerver, EveryAccountOfTheGroupUsesTheComputersOneServer)
{
    const Account elso(QStringLiteral("dulvemo-elso"), QStringLiteral("dulvemo"));
    const Account masodik(QStringLiteral("dulvemo-masodik"), QStringLiteral("dulvemo"));
    ASSERT_TRUE(elso.ok() && masodik.ok());
    const QString root = QStringLiteral("root"), e = elso.name(), m = masodik.name();

    ASSERT_EQ(Inditas(root), Rendben({root}));
    EXPECT_EQ(QFileInfo(m_peldany.folder + QLatin1String("/data")).owner(), QStringLiteral("dulvemo-server"));
    EXPECT_EQ(Inditas(e), Rendben({root, e}));
    EXPECT_EQ(Inditas(m), Rendben({root, e, m}));

    ASSERT_TRUE(localserver::LocalServer(m_peldany).stop().ok);
    const QString forras = GepNev().toUpper() + QLatin1String("\\KALVORENTA");
    // What starts the service's server: its unit where systemd runs the computer.
    const QString Inditja = QFileInfo::exists(QStringLiteral("/run/systemd/system"))
                              ? QStringLiteral("A gép kiszolgálóját a rendszergazda indítja el ezzel a paranccsal: systemctl start dulvemo-server@KALVORENTA")
                              : QStringLiteral("A gép kiszolgálóját a rendszergazda indítja el: a ./run.sh parancs rendszergazdaként (root) "
                                               "futtatva beállítja és elindítja.");
    EXPECT_EQ(Inditas(m), (Eredmeny{1, QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1)!\r\n\r\n"
                                                   "Az adatbázis-kiszolgáló nem fut ezen a gépen: a portján (%2) semmi sem válaszol.\r\n\r\n"
                                                   "%3\r\n\r\n"
                                                   "További információk a Súgóban, illetve a www.kalvorenta.hu oldalon olvashatók!\n")
                                                .arg(forras)
                                                .arg(m_port)
                                                .arg(Inditja),
                                    QString()}));
    EXPECT_EQ(localserver::LocalServer(m_peldany).portAnswer(), db::Answer::Nothing);
    EXPECT_FALSE(QFileInfo::exists(ut(m + QLatin1String("/data/KALVORENTA"))));

    ASSERT_EQ(Rendszerinditas().kilepes, 0);
    EXPECT_EQ(Inditas(m), Rendben({root, e, m, m}));
    EXPECT_EQ(Inditas(e), Rendben({root, e, m, m, e}));
}

// The set-up tool on a stand-in installation store: it prints the instance folder as the program
// computes it, refuses an instance name that cannot be a folder, stores the data folder only when
// none is stored, makes the cluster with the installation's login and the settings of "Szerver
// port" without starting it, and starts it.
TEST(KiszolgaloEszkoz, ComputesMakesAndStartsAsTheProgram)
{
    QTemporaryDir mappa(QDir::tempPath() + QLatin1String("/dulvemo-eszkoz-XXXXXX"));
    QFile::setPermissions(mappa.path(), QFile::permissions(mappa.path()) | QFileDevice::ExeOther);
    const QString tar = mappa.filePath(QStringLiteral("tar"));
    const auto eszkoz = [&](const QStringList &args) {
        return Futtatas(QStringLiteral("env"), QStringList{QStringLiteral("DULVEMO_BEALLITASOK=") + tar, QStringLiteral(DULVEMO_KISZOLGALO)} + args);
    };
    const auto sor = [](const QString &szoveg) { return Eredmeny{0, szoveg + QLatin1Char('\n'), QString()}; };
    const QString adat = mappa.filePath(QStringLiteral("Saját 'adat' $x"));
    const QString masik = mappa.filePath(QStringLiteral("masik"));
    const int port = freePort();

    EXPECT_EQ(eszkoz({QStringLiteral("adatkonyvtar"), adat}), sor(adat));
    EXPECT_EQ(eszkoz({QStringLiteral("adatkonyvtar"), masik}), sor(adat));
    EXPECT_EQ(eszkoz({QStringLiteral("mappa")}), sor(adat + QLatin1String("/KALVORENTA")));
    EXPECT_EQ(eszkoz({QStringLiteral("mappa"), QStringLiteral("MASIK_1")}), sor(adat + QLatin1String("/MASIK_1")));
    const Eredmeny rossz = eszkoz({QStringLiteral("mappa"), QStringLiteral("../X")});
    EXPECT_EQ(rossz.kilepes, 2);
    EXPECT_EQ(rossz.hiba, QStringLiteral("A példány neve (../X) nem használható: csak angol betűket, számjegyeket, aláhúzásjelet (_) és "
                                         "kötőjelet (-) tartalmazhat, legfeljebb %1 karakter hosszan.\n")
                              .arg(107 - (adat + QLatin1String("//.s.PGSQL.65535")).toUtf8().size()));

    // The installation values as install-values.sh and the administrator leave them.
    settings::setBaseFolder(tar);
    const bool irva = settings::write(settings::Scope::System, QString(), Kulcs::SzerverPort, QString::number(port))
                   && settings::writeSecret(settings::Scope::System, QString(), Kulcs::AlapSqlJelszo, QStringLiteral("Telepítési'jelszó"));
    settings::setBaseFolder(QString());
    ASSERT_TRUE(irva);
    localserver::Instance peldany;
    peldany.folder = adat + QLatin1String("/KALVORENTA");
    peldany.port = port;
    localserver::LocalServer szerver(peldany);
    EXPECT_EQ(eszkoz({QStringLiteral("letrehozas")}), (Eredmeny{0, QString(), QString()}));
    EXPECT_TRUE(szerver.clusterExists());
    EXPECT_FALSE(szerver.isRunning());
    QFile beallitasok(szerver.dataFolder() + QLatin1String("/dulvemo.conf"));
    ASSERT_TRUE(beallitasok.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(beallitasok.readAll()).contains(QStringLiteral("\nport = %1\n").arg(port)));

    EXPECT_EQ(eszkoz({QStringLiteral("inditas")}), (Eredmeny{0, QString(), QString()}));
    EXPECT_TRUE(szerver.isRunning());
    db::ConnectParams params;
    params.host = QStringLiteral("127.0.0.1");
    params.port = port;
    params.database = QStringLiteral("postgres");
    params.user = Kulcs::SqlUserAlap;
    params.password = QStringLiteral("Telepítési'jelszó");
    EXPECT_TRUE(db::open(QStringLiteral("EszkozTeszt"), params).ok);
    db::close(QStringLiteral("EszkozTeszt"));
    QSqlDatabase::removeDatabase(QStringLiteral("EszkozTeszt"));
    EXPECT_TRUE(szerver.stop().ok);
}
