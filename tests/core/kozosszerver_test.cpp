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
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const QString Source = QStringLiteral(DULVEMO_SOURCE_DIR);
const QString Ceg = QStringLiteral("kv_dulvemo_kozos");

struct Eredmeny {
    int kilepes = -1;
    QString kimenet;
};

Eredmeny Futtatas(const QString &program, const QStringList &arguments, const QString &fiok = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SUDO_USER"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (fiok.isEmpty() || fiok == QLatin1String("root"))
        process.start(program, arguments);
    else
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), fiok, QStringLiteral("--"), program} + arguments);
    Eredmeny futas;
    if (process.waitForFinished(180000) && process.exitStatus() == QProcess::NormalExit)
        futas.kilepes = process.exitCode();
    futas.kimenet = QString::fromUtf8(process.readAllStandardOutput());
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

    static Eredmeny Rendben(const QStringList &sorok) { return {0, sorok.join(QLatin1Char('\n')) + QLatin1Char('\n')}; }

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
    *os << futas.kilepes << ": " << futas.kimenet.toStdString();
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
                                                .arg(Inditja)}));
    EXPECT_EQ(localserver::LocalServer(m_peldany).portAnswer(), db::Answer::Nothing);
    EXPECT_FALSE(QFileInfo::exists(ut(m + QLatin1String("/data/KALVORENTA"))));

    ASSERT_EQ(Rendszerinditas().kilepes, 0);
    EXPECT_EQ(Inditas(m), Rendben({root, e, m, m}));
    EXPECT_EQ(Inditas(e), Rendben({root, e, m, m, e}));
}
