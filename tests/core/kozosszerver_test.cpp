#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/localserver.h"
#include "platform/settings/settingsstore.h"
#include "tests/fixture/testserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>
#include <tuple>

#include <cstddef>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QString Source = QStringLiteral(DULVEMO_SOURCE_DIR);
const QString Ceg = QStringLiteral("kv_dulvemo_kozos");

struct Eredmeny {
    int kilepes = -1;
    QString kimenet;
    QString hiba;   // standard error
};

// Runs a program as the account (root when none is named), in the folder given; its exit code and
// its output.
Eredmeny Futtatas(const QString &program, const QStringList &arguments, const QString &fiok = QString(),
                  const QString &munkakonyvtar = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SUDO_USER"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(munkakonyvtar);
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

// A value of the unit file as systemd reads it for the instance KALVORENTA: "%i" is the instance,
// "%%" a percent sign; with dollars, "$$" is a dollar sign, as in a command line.
QString EgysegErtek(const QString &szoveg, const QString &kulcs, bool dollar = false)
{
    const QString nyers = QRegularExpression(QStringLiteral("^%1=(.*)$").arg(kulcs), QRegularExpression::MultilineOption).match(szoveg).captured(1);
    QString ertek;
    for (qsizetype i = 0; i < nyers.size(); ++i) {
        const QChar jel = nyers[i];
        const QChar kovetkezo = i + 1 < nyers.size() ? nyers[i + 1] : QChar();
        if (jel == QLatin1Char('%') && kovetkezo == QLatin1Char('i'))
            ertek += QLatin1String("KALVORENTA");
        else if ((jel == QLatin1Char('%') && kovetkezo == QLatin1Char('%')) || (dollar && jel == QLatin1Char('$') && kovetkezo == QLatin1Char('$')))
            ertek += jel;
        else if (jel == QLatin1Char('%'))
            return QStringLiteral("(a specifier the test does not know: %1)").arg(nyers.mid(i, 2));
        else {
            ertek += jel;
            continue;
        }
        ++i;
    }
    return ertek;
}

// The unit the set-up wrote in the folder, verified offline as the instance KALVORENTA (a copy of
// the template under the instance's name): the exit code and messages of the verification, and
// in its output the unit as systemd read it when dump is asked for.
Eredmeny EgysegEllenorzes(const QString &mappa, bool dump)
{
    const QString egyseg = mappa + QLatin1String("/dulvemo-server@KALVORENTA.service");
    QFile::remove(egyseg);
    if (!QFile::copy(mappa + QLatin1String("/dulvemo-server@.service"), egyseg))
        return {};
    QStringList verify{QStringLiteral("systemd-analyze"), QStringLiteral("verify"), egyseg};
    if (dump)
        verify.prepend(QStringLiteral("SYSTEMD_LOG_LEVEL=debug"));
    return Futtatas(QStringLiteral("env"), verify, QString(), mappa);
}

// A value of the unit in systemd's own dump of it.
QString DumpErtek(const QString &dump, const QString &kulcs)
{
    return QRegularExpression(QStringLiteral("^\\t+%1: (.*)$").arg(kulcs), QRegularExpression::MultilineOption).match(dump).captured(1);
}

// A command of the unit, ExecStart or ExecStop, run as systemd runs it: as the unit's account, in
// its working folder, or in the folder given instead.
Eredmeny EgysegParancs(const QString &egysegFajl, const QString &kulcs, const QString &mappa = QString())
{
    QFile egyseg(egysegFajl);
    if (!egyseg.open(QIODevice::ReadOnly))
        return {};
    const QString szoveg = QString::fromUtf8(egyseg.readAll());
    return Futtatas(QStringLiteral("sh"), {QStringLiteral("-c"), EgysegErtek(szoveg, kulcs, true)}, EgysegErtek(szoveg, QStringLiteral("User")),
                    mappa.isEmpty() ? EgysegErtek(szoveg, QStringLiteral("WorkingDirectory")) : mappa);
}

// The computer as ./run.sh run as root leaves it, in a folder of the test: the installation
// values (the shared store), the service account's data folder and its unit. The folder stands in
// /var/lib, whose levels are root's alone as the data folder's must be (a sticky /tmp is not). The
// set-up script runs from a tree of the test's own, whose tool starts the tests' build of the tool,
// which takes the installation values from the folder the test gives.
class KozosSzerver : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root to make accounts and to act as them";
        m_mappa = std::make_unique<QTemporaryDir>(QStringLiteral("/var/lib/dulvemo-kozos-XXXXXX"));
        QFile::setPermissions(m_mappa->path(), QFile::permissions(m_mappa->path()) | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                   | QFileDevice::ReadOther | QFileDevice::ExeOther);
        m_szkript = ut(QStringLiteral("fa/scripts/server-service.sh"));
        ASSERT_TRUE(QDir().mkpath(ut(QStringLiteral("fa/scripts"))) && QDir().mkpath(ut(QStringLiteral("fa/build")))
                    && QFile::copy(Source + QLatin1String("/scripts/server-service.sh"), m_szkript)
                    && QFile::copy(Source + QLatin1String("/scripts/clean-environment.sh"), ut(QStringLiteral("fa/scripts/clean-environment.sh"))));
        m_port = freePort();
        const Eredmeny beallitas = Beallitas(ut(QStringLiteral("kozos")), ut(QStringLiteral("var")), m_mappa->path(), m_port);
        ASSERT_EQ(beallitas.kilepes, 0) << beallitas.hiba.toStdString();
        m_peldany.folder = ut(QStringLiteral("var/KALVORENTA"));
        m_peldany.port = m_port;
    }

    // Root's set-up of the computer, with the installation values in the folder kozos and the
    // server's port given: the installation file, then the service in the data folder and the unit
    // folder given, run through the command given before it. A data folder stored earlier stands in
    // the installation values when one is given. Root runs both as su -c leaves it, with a user's
    // PATH (no /usr/sbin), and with the umask of a hardened root account. The set-up script keeps
    // none of the caller's environment: the tree's tool gives the tests' build the folder kozos.
    Eredmeny Beallitas(const QString &kozos, const QString &adat, const QString &egysegek, int port, const QStringList &elotag = {},
                       const QString &tarolt = QString()) const
    {
        const QStringList root{QStringLiteral("PATH=/usr/local/bin:/usr/bin:/bin"), QStringLiteral("bash"), QStringLiteral("-c"),
                               QStringLiteral("umask 077 && exec \"$@\""), QStringLiteral("bash")};
        const QString conf = kozos + QLatin1String("/system/KALVORENTA/Dulvemo.conf");
        const Eredmeny ertekek =
            Futtatas(QStringLiteral("env"), root + QStringList{QStringLiteral("bash"), Source + QLatin1String("/scripts/install-values.sh"), conf});
        if (ertekek.kilepes != 0)
            return ertekek;
        settings::setBaseFolder(kozos);
        const bool irva = settings::write(settings::Scope::System, QString(), Kulcs::SzerverPort, QString::number(port))
                       && (tarolt.isEmpty() || settings::write(settings::Scope::System, QString(), Kulcs::SzerverAdatkonyvtar, tarolt));
        settings::setBaseFolder(QString());
        const QString eszkoz = ut(QStringLiteral("fa/build/dulvemo-kiszolgalo"));
        QFile inditas(eszkoz);
        const QByteArray szoveg = "#!/bin/sh\nDULVEMO_BEALLITASOK='" + QFile::encodeName(kozos).replace("'", "'\\''") + "' exec '"
                                + QByteArray(DULVEMO_KISZOLGALO_PROBA) + "' \"$@\"\n";
        if (!irva || !inditas.open(QIODevice::WriteOnly | QIODevice::Truncate) || inditas.write(szoveg) != szoveg.size()
            || !inditas.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                       | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther))
            return {};
        inditas.close();
        return Futtatas(QStringLiteral("env"), root + elotag + QStringList{QStringLiteral("bash"), m_szkript, adat, egysegek});
    }

    // The instance's folder as the program computes it from the installation values in kozos.
    static QString ProgramMappa(const QString &kozos)
    {
        return Futtatas(QStringLiteral("env"), {QStringLiteral("DULVEMO_BEALLITASOK=") + kozos, QStringLiteral(DULVEMO_KISZOLGALO_PROBA),
                                                 QStringLiteral("mappa")})
            .kimenet.chopped(1);
    }

    // What the running server says of its port, the addresses and the socket folder it listens at,
    // asked with the installation's login.
    QStringList SzerverBeallitasok() const
    {
        settings::setBaseFolder(ut(QStringLiteral("kozos")));
        const db::ConnectParams params{QStringLiteral("127.0.0.1"), m_port, QStringLiteral("postgres"), Kulcs::SqlUserAlap,
                                       settings::read(settings::Scope::System, QString(), Kulcs::AlapSqlJelszo, QString())};
        settings::setBaseFolder(QString());
        const QString nev = QStringLiteral("kozos-beallitasok");
        QStringList ertekek;
        if (db::open(nev, params).ok) {
            const QSqlDatabase conn = QSqlDatabase::database(nev);
            for (const char *beallitas : {"port", "listen_addresses", "unix_socket_directories"}) {
                QSqlQuery query = db::exec(conn, QStringLiteral("show ") + QLatin1String(beallitas));
                ertekek << (query.next() ? query.value(0).toString() : QString());
            }
        }
        db::close(nev);
        return ertekek;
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
    Eredmeny Rendszerinditas() const { return EgysegParancs(egysegFajl(), QStringLiteral("ExecStart")); }

    QString egysegFajl() const { return m_mappa->filePath(QStringLiteral("dulvemo-server@.service")); }

    std::unique_ptr<QTemporaryDir> m_mappa;
    QString m_szkript;   // scripts/server-service.sh in the test's tree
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

// The unit starts and stops the cluster as the program's own start does it: the same port, the
// same addresses and socket folder, from the settings in the cluster's configuration.
TEST_F(KozosSzerver, TheServiceRunsTheServerAsTheProgramStartsIt)
{
    const QStringList program = SzerverBeallitasok();
    ASSERT_EQ(program.value(0), QString::number(m_port));
    EXPECT_EQ(program.value(1), QStringLiteral("*"));

    const Eredmeny leallitas = EgysegParancs(egysegFajl(), QStringLiteral("ExecStop"));
    ASSERT_EQ(leallitas.kilepes, 0) << leallitas.hiba.toStdString();
    EXPECT_EQ(localserver::LocalServer(m_peldany).portAnswer(), db::Answer::Nothing);
    const Eredmeny inditas = Rendszerinditas();
    ASSERT_EQ(inditas.kilepes, 0) << inditas.hiba.toStdString();
    EXPECT_EQ(SzerverBeallitasok(), program);
}

// The unit's start names no folder in its shell text and takes the version the cluster was made
// with: a cluster without a usable version, or of a version not installed, is left as it is, with
// a line that says why.
TEST_F(KozosSzerver, TheServiceStartsNoClusterItCannotRunAsMade)
{
    const QString nincs = QStringLiteral("data/PG_VERSION holds no PostgreSQL version: the cluster cannot be started.\n");
    const struct {
        const char *verzio;
        QString uzenet;
    } esetek[] = {
        {nullptr, nincs},
        {"", nincs},
        {"15 x\n", nincs},
        {"$(touch kint)\n", nincs},
        {"99\n", QStringLiteral("The cluster is of PostgreSQL 99, which is not installed: install the package postgresql-99 (the data is intact).\n")},
    };
    const QString mappa = ut(QStringLiteral("allo"));
    for (const auto &eset : esetek) {
        SCOPED_TRACE(eset.verzio ? eset.verzio : "(none)");
        QDir(mappa).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(mappa + QLatin1String("/data")));
        QFile verzio(mappa + QLatin1String("/data/PG_VERSION"));
        if (eset.verzio) {
            ASSERT_TRUE(verzio.open(QIODevice::WriteOnly) && verzio.write(eset.verzio) >= 0);
        }
        verzio.close();
        const QStringList elotte = QDir(mappa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const Eredmeny inditas = EgysegParancs(egysegFajl(), QStringLiteral("ExecStart"), mappa);
        EXPECT_EQ(inditas.kilepes, 1);
        EXPECT_EQ(inditas.hiba, eset.uzenet);
        EXPECT_EQ(QDir(mappa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), elotte);
    }
}

// Whatever the data folder's name holds, the unit that systemd reads (verified offline, with no
// warning) names the instance folder the program computes and the data folder as the one place the
// server writes, and the set-up makes nothing outside the data folder. A folder the program refuses
// is refused with its reason. The service runs hardened as a database server's should.
TEST_F(KozosSzerver, TheUnitNamesTheProgramsFolderWhateverItsName)
{
    const char *nevek[] = {"szóköz és pontos;vessző", "idéző\"jel és aposztróf'", "dollár$HOME$$ és száz%ék%i%%",
                           "vissza\\per $(touch kint)`touch kint2`", " mind ; \" ' $ % \\ "};
    int sorszam = 0;
    for (const char *nev : nevek) {
        SCOPED_TRACE(nev);
        const QString eset = ut(QStringLiteral("eset%1").arg(++sorszam));
        const QString adat = eset + QLatin1String("/adat/") + QString::fromUtf8(nev);
        const QString egysegek = eset + QLatin1String("/egysegek");
        ASSERT_TRUE(QDir().mkpath(egysegek));
        const QString egyseg = egysegek + QLatin1String("/dulvemo-server@.service");
        const Eredmeny beallitas = Beallitas(eset + QLatin1String("/kozos"), adat, egysegek, freePort());
        const auto leallitas = qScopeGuard([&] { EXPECT_EQ(EgysegParancs(egyseg, QStringLiteral("ExecStop")).kilepes, 0); });
        ASSERT_EQ(beallitas.kilepes, 0) << beallitas.hiba.toStdString();
        const QString mappa = ProgramMappa(eset + QLatin1String("/kozos"));
        EXPECT_EQ(mappa, adat + QLatin1String("/KALVORENTA"));
        EXPECT_TRUE(QFileInfo::exists(mappa + QLatin1String("/data/PG_VERSION")));

        const Eredmeny ellenorzes = EgysegEllenorzes(egysegek, false);
        EXPECT_EQ(ellenorzes.kilepes, 0);
        EXPECT_EQ(ellenorzes.kimenet + ellenorzes.hiba, QString());
        const QString dump = EgysegEllenorzes(egysegek, true).kimenet;
        EXPECT_EQ(DumpErtek(dump, QStringLiteral("WorkingDirectory")), mappa);
        EXPECT_EQ(DumpErtek(dump, QStringLiteral("PIDFile")), mappa + QLatin1String("/data/postmaster.pid"));
        EXPECT_EQ(DumpErtek(dump, QStringLiteral("ConditionPathExists")), mappa + QLatin1String("/data/PG_VERSION untested"));
        EXPECT_EQ(DumpErtek(dump, QStringLiteral("ReadWritePaths")), adat);

        EXPECT_EQ(QDir(eset).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("adat"), QStringLiteral("egysegek"), QStringLiteral("kozos")}));
        EXPECT_EQ(QDir(eset + QLatin1String("/adat")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QString::fromUtf8(nev)});
    }
    EXPECT_EQ(QDir(m_mappa->path()).entryList({QStringLiteral("kint*")}, QDir::AllEntries | QDir::Hidden), QStringList());

    // The service runs with the rights a database server needs, and no more: as systemd reads the
    // unit (its dump leaves out NoNewPrivileges, which is read from the unit's text).
    const QString dump = EgysegEllenorzes(m_mappa->path(), true).kimenet;
    const std::pair<const char *, const char *> vedelmek[] = {
        {"PrivateTmp", "yes"},           {"PrivateDevices", "yes"},       {"ProtectSystem", "strict"},
        {"ProtectHome", "yes"},          {"ProtectKernelTunables", "yes"}, {"ProtectKernelModules", "yes"},
        {"RestrictSUIDSGID", "yes"},     {"UMask", "0077"},
    };
    for (const auto &[kulcs, ertek] : vedelmek)
        EXPECT_EQ(DumpErtek(dump, QLatin1String(kulcs)), QLatin1String(ertek)) << kulcs;
    QFile egyseg(egysegFajl());
    ASSERT_TRUE(egyseg.open(QIODevice::ReadOnly));
    EXPECT_EQ(EgysegErtek(QString::fromUtf8(egyseg.readAll()), QStringLiteral("NoNewPrivileges")), QStringLiteral("yes"));
    EXPECT_EQ(DumpErtek(dump, QStringLiteral("ReadWritePaths")), ut(QStringLiteral("var")));

    // The server's socket folder setting cannot hold a comma.
    const QString vesszo = ut(QStringLiteral("vessző,benne"));
    const QString egysegek = ut(QStringLiteral("egysegek-vesszo"));
    ASSERT_TRUE(QDir().mkpath(egysegek));
    const Eredmeny beallitas = Beallitas(ut(QStringLiteral("kozos-vesszo")), vesszo, egysegek, freePort());
    EXPECT_EQ(beallitas.kilepes, 1);
    EXPECT_EQ(beallitas.hiba,
              QStringLiteral("A kiszolgáló mappájának útvonalában nem állhat vessző és vezérlőkarakter: %1/KALVORENTA\n").arg(vesszo));
    EXPECT_FALSE(QFileInfo::exists(vesszo + QLatin1String("/KALVORENTA/data")));
    EXPECT_EQ(QDir(egysegek).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Root's set-up takes a data folder that is there only when it is a real folder of the service's
// account that neither its group nor others may write (sticky or not): a link, a file, the folder
// of another account, root's too, or one open to others is refused by name (with the command that
// hands it over or closes it), and what it points at is left as it was. A link of root's own on
// the path (a folder moved to another disk) is named with where it leads. Nor does it take one
// with a level above it that another account may write, as owner, group or others (a sticky folder
// too): the account could put a link there, above the folder or in its place; that level is named
// whatever stands at the data folder, missing or a link, as the walk meets it first. A
// folder systemd would not take in the unit, given or stored earlier, or that the service would not
// see, is refused before anything is made in it. A unit that systemd's check refuses is not
// installed, and its verdict is told.
TEST_F(KozosSzerver, TheSetUpRefusesADataFolderItWouldHaveToFollow)
{
    // The server's account, which the set-up made.
    const QString fiok = QStringLiteral("dulvemo-server");
    const QString cel = ut(QStringLiteral("cel"));
    ASSERT_TRUE(QDir().mkpath(cel + QLatin1String("/titok")));
    ASSERT_TRUE(QFile::setPermissions(cel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString masike = ut(QStringLiteral("masike"));
    ASSERT_TRUE(QDir().mkpath(masike));
    ASSERT_EQ(Futtatas(QStringLiteral("chown"), {QStringLiteral("nobody"), masike}).kilepes, 0);
    const QString rootom = ut(QStringLiteral("root 'mappaja'"));
    ASSERT_TRUE(QDir().mkpath(rootom));
    const QString fajl = ut(QStringLiteral("fajl"));
    ASSERT_TRUE(QFile(fajl).open(QIODevice::WriteOnly));
    const QString link = ut(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(cel, link));
    const QString ures = ut(QStringLiteral("ures"));
    const QString bin = ut(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile elemzo(bin + QLatin1String("/systemd-analyze"));
    ASSERT_TRUE(elemzo.open(QIODevice::WriteOnly) && elemzo.write("#!/bin/sh\necho \"Unknown key name 'X' in section 'Service'.\" >&2\nexit 1\n") > 0);
    elemzo.close();
    ASSERT_TRUE(QFile::setPermissions(elemzo.fileName(), QFile::permissions(elemzo.fileName()) | QFileDevice::ExeOwner));
    // The set-up finds the system's programs in the system's folders alone: the stand-in takes the
    // place of systemd's in a mount namespace of the set-up's own.
    const QStringList elemzoHelyett = inPlaceOf({{elemzo.fileName(), QStringLiteral("/usr/bin/systemd-analyze")}});
    // Folders above the data folder that the server's account may write: its own, one of root's
    // open to its group, in which it has put a link to root's folder, and one open to all, sticky
    // as /tmp.
    const QString fiokja = ut(QStringLiteral("fiokja"));
    ASSERT_TRUE(QDir().mkpath(fiokja));
    ASSERT_EQ(Futtatas(QStringLiteral("chown"), {fiok, fiokja}).kilepes, 0);
    const QString irhato = ut(QStringLiteral("irhato"));
    ASSERT_TRUE(QDir().mkpath(irhato));
    ASSERT_EQ(Futtatas(QStringLiteral("chown"), {QStringLiteral("root:") + fiok, irhato}).kilepes, 0);
    ASSERT_EQ(Futtatas(QStringLiteral("chmod"), {QStringLiteral("0775"), irhato}).kilepes, 0);
    ASSERT_EQ(Futtatas(QStringLiteral("ln"), {QStringLiteral("-s"), cel, irhato + QLatin1String("/kozep")}, fiok).kilepes, 0);
    const QString ragados = ut(QStringLiteral("ragados"));
    ASSERT_TRUE(QDir().mkpath(ragados));
    ASSERT_EQ(Futtatas(QStringLiteral("chmod"), {QStringLiteral("1777"), ragados}).kilepes, 0);
    // The account's link in its own folder, where root's data folder would stand.
    const QString kesobb = fiokja + QLatin1String("/kesobb");
    ASSERT_EQ(Futtatas(QStringLiteral("ln"), {QStringLiteral("-s"), cel, kesobb}, fiok).kilepes, 0);
    // Data folders of the account's that others may write: the group, all, all with the sticky bit.
    QStringList nyitottak;
    for (const char *jogok : {"0775", "0777", "1777"}) {
        nyitottak << ut(QStringLiteral("nyitott") + QLatin1String(jogok));
        ASSERT_TRUE(QDir().mkpath(nyitottak.last()));
        ASSERT_EQ(Futtatas(QStringLiteral("chown"), {fiok + QLatin1Char(':') + fiok, nyitottak.last()}).kilepes, 0);
        ASSERT_EQ(Futtatas(QStringLiteral("chmod"), {QLatin1String(jogok), nyitottak.last()}).kilepes, 0);
    }

    const QString atadas = QStringLiteral("A kiszolgáló adatkönyvtára a(z) %1 felhasználóé, nem a kiszolgáló dulvemo-server felhasználójáé: %2\n"
                                          "A rendszergazda, aki tudja, mi van benne, így adhatja át: chown -R dulvemo-server:dulvemo-server %3\n");
    const auto nyitott = [](const QString &mappa, const char *jogok) {
        return QStringLiteral("A kiszolgáló adatkönyvtárát nem csak a(z) dulvemo-server felhasználó írhatja (jogai: %1), így más felhasználó "
                              "átnevezhetné vagy kicserélhetné benne a kiszolgáló mappáját: %2\nA rendszergazda így javíthatja: chmod 755 %2\n")
            .arg(QLatin1String(jogok), mappa);
    };
    const auto hivatkozas = [](const QString &ut, const QString &cel) {
        return QStringLiteral("A kiszolgáló adatkönyvtárának útvonalában hivatkozás (symlink) áll: %1 (ide mutat: %2). A rendszergazdaként "
                              "futó program nem követ hivatkozást az adatkönyvtár útvonalán: a „Szerver adatkönyvtár” a valódi útvonalával, "
                              "hivatkozás nélkül adható meg.\n")
            .arg(ut, cel);
    };
    const QString rejtettAdat = QDir::tempPath() + QLatin1String("/dulvemo-rejtett-adat");
    const QString utvonal = QStringLiteral("The data folder must be an absolute path without \".\", \"..\" or \"//\" in it: %1\n");
    const auto felette = [](const QString &mappa, const QString &tulajdonos, const char *jogok) {
        return QStringLiteral("A kiszolgáló adatkönyvtára fölötti mappát nem csak a rendszergazda (root) írhatja (tulajdonosa: %1, jogai: %2), "
                              "ezért a rendszergazdaként futó program nem hozza létre és nem adja át benne az adatkönyvtárat: %3\n")
            .arg(tulajdonos, QLatin1String(jogok), mappa);
    };
    const QString rejtett = QStringLiteral("The data folder cannot be under /home, /root, /run/user, /tmp or /var/tmp: the database server's "
                                           "service does not see them (ProtectHome, PrivateTmp) and would not start: %1\n");
    const struct {
        QString adat;
        QString uzenet;
        QString tarolt = QString();
        QStringList elotag = {};
        bool furt = false;   // the cluster is made: only the check of the unit comes after it
    } esetek[] = {
        {link, hivatkozas(link, cel)},
        {link + QLatin1String("/adat"), hivatkozas(link, cel)},
        {fajl, QStringLiteral("A kiszolgáló mappájának útvonalában nem mappa áll ott, ahol a rendszergazdaként futó program mappát hozna létre; "
                              "a program nem hozza létre a mappát: %1\n")
                   .arg(fajl)},
        {masike, atadas.arg(QStringLiteral("nobody"), masike, masike)},
        {rootom, atadas.arg(QStringLiteral("root"), rootom, QLatin1Char('\'') + ut(QStringLiteral("root '\\''mappaja'\\''")) + QLatin1Char('\''))},
        {nyitottak[0], nyitott(nyitottak[0], "0775")},
        {nyitottak[1], nyitott(nyitottak[1], "0777")},
        {nyitottak[2], nyitott(nyitottak[2], "1777")},
        {QStringLiteral("adat/dulvemo"), utvonal.arg(QStringLiteral("adat/dulvemo"))},
        {ures + QLatin1String("/./adat"), utvonal.arg(ures + QLatin1String("/./adat"))},
        {ures + QLatin1String("/x/../adat"), utvonal.arg(ures + QLatin1String("/x/../adat"))},
        {ures + QLatin1String("//adat"), utvonal.arg(ures + QLatin1String("//adat"))},
        {ures + QLatin1String("/adat/"), utvonal.arg(ures + QLatin1String("/adat/"))},
        {ures + QLatin1String("/adat"), utvonal.arg(ures + QLatin1String("/kezzel/.."))
         , ures + QLatin1String("/kezzel/..")},
        {ures + QLatin1String("/adat"),
         QStringLiteral("systemd refuses the unit of the database server:\nUnknown key name 'X' in section 'Service'.\n"),
         QString(), elemzoHelyett, true},
        {irhato + QLatin1String("/kozep/adat"), felette(irhato, QStringLiteral("root"), "0775")},
        {kesobb, felette(fiokja, fiok, "0755")},
        {fiokja + QLatin1String("/adat"), felette(fiokja, fiok, "0755")},
        {ragados + QLatin1String("/adat"), felette(ragados, QStringLiteral("root"), "1777")},
        {rejtettAdat, rejtett.arg(rejtettAdat)},
        {QStringLiteral("/home"), rejtett.arg(QStringLiteral("/home"))},
        {QStringLiteral("/root"), rejtett.arg(QStringLiteral("/root"))},
        {QStringLiteral("/var/tmp"), rejtett.arg(QStringLiteral("/var/tmp"))},
    };
    int sorszam = 0;
    for (const auto &eset : esetek) {
        SCOPED_TRACE(eset.adat.toStdString());
        const QString egysegek = ut(QStringLiteral("egysegek%1").arg(++sorszam));
        ASSERT_TRUE(QDir().mkpath(egysegek));
        const Eredmeny beallitas =
            Beallitas(ut(QStringLiteral("kozos%1").arg(sorszam)), eset.adat, egysegek, freePort(), eset.elotag, eset.tarolt);
        EXPECT_EQ(beallitas.kilepes, 1);
        EXPECT_EQ(beallitas.hiba, eset.uzenet);
        EXPECT_EQ(QFileInfo::exists(ures), eset.furt);
        QDir(ures).removeRecursively();
        EXPECT_EQ(QDir(egysegek).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    struct stat celAllapot {};
    ASSERT_EQ(::stat(QFile::encodeName(cel).constData(), &celAllapot), 0);
    EXPECT_EQ(celAllapot.st_uid, 0u);
    EXPECT_EQ(celAllapot.st_mode & 07777, 0700u);
    EXPECT_EQ(QDir(cel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("titok")});
    EXPECT_EQ(QFileInfo(masike).owner(), QStringLiteral("nobody"));
    EXPECT_EQ(QFileInfo(rootom).owner(), QStringLiteral("root"));
    EXPECT_EQ(QDir(rootom).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // Nothing is made above the data folder, nor in its place but the account's link.
    EXPECT_EQ(QDir(fiokja).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList{QStringLiteral("kesobb")});
    EXPECT_EQ(QDir(irhato).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList{QStringLiteral("kozep")});
    EXPECT_EQ(QDir(ragados).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(QFileInfo::exists(rejtettAdat));
    // The folders open to others are left open and empty: the administrator closes them.
    for (const QString &mappa : nyitottak) {
        struct stat allapot {};
        ASSERT_EQ(::stat(QFile::encodeName(mappa).constData(), &allapot), 0);
        EXPECT_EQ(QStringLiteral("%1").arg(allapot.st_mode & 07777, 4, 8, QLatin1Char('0')), mappa.right(4));
        EXPECT_EQ(QDir(mappa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList()) << mappa.toStdString();
    }
}

// Inside the data folder, the instance's folder and the cluster's folder in it are the server
// account's alone as the data folder is: opened to others after the set-up (through which one who
// is not in the group could move the cluster aside, and the next set-up would make an empty one),
// the next set-up refuses by name, with the mode and the command that closes it, and touches the
// cluster not; closed again, the set-up goes on with the cluster it had.
TEST_F(KozosSzerver, TheSetUpRefusesTheFoldersInsideTheDataFolderOpenToOthers)
{
    const QString peldany = ut(QStringLiteral("var/KALVORENTA"));
    const QString klaszter = peldany + QLatin1String("/data");
    const QString verzio = klaszter + QLatin1String("/PG_VERSION");
    ASSERT_TRUE(QFileInfo::exists(verzio));
    const auto nyitott = [](const QString &mit, const QString &benne, const QString &mappa, const char *jogok, const char *zart) {
        return QStringLiteral("%1 nem csak a(z) dulvemo-server felhasználó írhatja (jogai: %2), így más felhasználó átnevezhetné vagy "
                              "kicserélhetné benne %3: %4\nA rendszergazda így javíthatja: chmod %5 %4\n")
            .arg(mit, QLatin1String(jogok), benne, mappa, QLatin1String(zart));
    };
    const struct {
        QString mappa;
        const char *jogok;
        const char *zart;
        QString uzenet;
    } esetek[] = {
        {peldany, "0777", "0755",
         nyitott(QStringLiteral("A kiszolgáló mappáját"), QStringLiteral("az adatbázis-kiszolgáló adatkönyvtárát"), peldany, "0777", "755")},
        {peldany, "0775", "0755",
         nyitott(QStringLiteral("A kiszolgáló mappáját"), QStringLiteral("az adatbázis-kiszolgáló adatkönyvtárát"), peldany, "0775", "755")},
        {klaszter, "0777", "0700",
         nyitott(QStringLiteral("Az adatbázis-kiszolgáló adatkönyvtárát"), QStringLiteral("az adatbázis fájljait"), klaszter, "0777", "700")},
        {klaszter, "1770", "0700",
         nyitott(QStringLiteral("Az adatbázis-kiszolgáló adatkönyvtárát"), QStringLiteral("az adatbázis fájljait"), klaszter, "1770", "700")},
    };
    for (const auto &eset : esetek) {
        SCOPED_TRACE(eset.mappa.toStdString() + ' ' + eset.jogok);
        ASSERT_EQ(Futtatas(QStringLiteral("chmod"), {QLatin1String(eset.jogok), eset.mappa}).kilepes, 0);
        const Eredmeny nyitva = Beallitas(ut(QStringLiteral("kozos")), ut(QStringLiteral("var")), m_mappa->path(), m_port);
        EXPECT_EQ(nyitva.kilepes, 1);
        EXPECT_EQ(nyitva.hiba, eset.uzenet);
        EXPECT_TRUE(QFileInfo::exists(verzio));
        ASSERT_EQ(Futtatas(QStringLiteral("chmod"), {QLatin1String(eset.zart), eset.mappa}).kilepes, 0);
        const Eredmeny zarva = Beallitas(ut(QStringLiteral("kozos")), ut(QStringLiteral("var")), m_mappa->path(), m_port);
        EXPECT_EQ(zarva.kilepes, 0) << zarva.hiba.toStdString();
    }
    EXPECT_EQ(SzerverBeallitasok().value(0), QString::number(m_port));
}

// The set-up tool on a stand-in installation store: it prints the instance folder as the program
// computes it, refuses an instance name that cannot be a folder, stores the data folder only when
// none is stored and the server's socket fits in it, makes the cluster with the installation's
// login and the settings of "Szerver port" without starting it, and starts it.
TEST(KiszolgaloEszkoz, ComputesMakesAndStartsAsTheProgram)
{
    QTemporaryDir mappa(QDir::tempPath() + QLatin1String("/dulvemo-eszkoz-XXXXXX"));
    QFile::setPermissions(mappa.path(), QFile::permissions(mappa.path()) | QFileDevice::ExeOther);
    const QString tar = mappa.filePath(QStringLiteral("tar"));
    const auto eszkoz = [&](const QStringList &args, const QString &tarolo = QString()) {
        return Futtatas(QStringLiteral("env"), QStringList{QStringLiteral("DULVEMO_BEALLITASOK=") + (tarolo.isEmpty() ? tar : tarolo),
                                                           QStringLiteral(DULVEMO_KISZOLGALO_PROBA)}
                                                   + args);
    };
    const auto sor = [](const QString &szoveg) { return Eredmeny{0, szoveg + QLatin1Char('\n'), QString()}; };
    const QString adat = mappa.filePath(QStringLiteral("Saját 'adat' $x"));
    const QString masik = mappa.filePath(QStringLiteral("masik"));
    const int port = freePort();
    // Run as root, the tool makes and runs the cluster as the computer's server account, whoever owns
    // the folders above it.
    std::unique_ptr<Account> szerverFiok;
    if (geteuid() == 0)
        szerverFiok = std::make_unique<Account>(QStringLiteral("dulvemo-server"), QString());

    // The socket in the folder of KALVORENTA leaves 81 bytes for the data folder: one of 82 bytes,
    // though of fewer letters, is refused by name and not stored; one stored by hand is named
    // whenever it is used.
    QString hosszu = mappa.path() + QLatin1Char('/');
    while (hosszu.toUtf8().size() < 82)
        hosszu += hosszu.toUtf8().size() == 81 ? QLatin1Char('h') : QChar(0xE9);
    const QString tulHosszu = QStringLiteral("A „Szerver adatkönyvtár” (%1) nem használható: legfeljebb 81 bájt hosszú lehet (egy ékezetes betű "
                                             "2 bájt), hogy az adatbázis-kiszolgáló kapcsolódási fájlja (socket) elférjen benne.\n")
                                  .arg(hosszu);
    const QString kezzel = mappa.filePath(QStringLiteral("kezzel"));
    settings::setBaseFolder(kezzel);
    ASSERT_TRUE(settings::write(settings::Scope::System, QString(), Kulcs::SzerverAdatkonyvtar, hosszu));
    settings::setBaseFolder(QString());
    for (const auto &[args, tarolo, kilepes] : {std::tuple{QStringList{QStringLiteral("adatkonyvtar"), hosszu}, tar, 1},
                                                std::tuple{QStringList{QStringLiteral("adatkonyvtar"), adat}, kezzel, 1},
                                                std::tuple{QStringList{QStringLiteral("mappa")}, kezzel, 2}}) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const Eredmeny hosszuFutas = eszkoz(args, tarolo);
        EXPECT_EQ(hosszuFutas, (Eredmeny{kilepes, QString(), QString()}));
        EXPECT_EQ(hosszuFutas.hiba, tulHosszu);
    }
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
    if (szerverFiok) {
        EXPECT_EQ(QFileInfo(szerver.dataFolder()).ownerId(), szerverFiok->uid());
    }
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

namespace {

// What lstat sees of a path, with a small file's content, a link's target or a folder's entries:
// enough to tell that nothing of it was changed or removed, without reading a planted 4 GiB file.
QString Allapot(const QString &ut)
{
    struct stat allapot {};
    const QByteArray nev = QFile::encodeName(ut);
    if (::lstat(nev.constData(), &allapot) != 0)
        return QStringLiteral("nincs");
    QString leiras = QStringLiteral("%1 %2 %3").arg(allapot.st_uid).arg(allapot.st_mode, 0, 8).arg(allapot.st_size);
    if (S_ISLNK(allapot.st_mode))
        return leiras + QLatin1String(" -> ") + QFile::symLinkTarget(ut);
    if (S_ISDIR(allapot.st_mode)) {
        for (const QString &bent : QDir(ut).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            leiras += QLatin1Char(' ') + bent + QLatin1Char('=') + Allapot(ut + QLatin1Char('/') + bent);
        return leiras;
    }
    QFile fajl(ut);
    if (S_ISREG(allapot.st_mode) && allapot.st_size <= 4096 && fajl.open(QIODevice::ReadOnly))
        leiras += QLatin1Char(':') + QString::fromUtf8(fajl.readAll());
    return leiras;
}

// The installation values in the stand-in store tar: the data folder, a free port and the password.
bool TelepitesiErtekek(const QString &tar, const QString &adat, const QString &jelszo)
{
    settings::setBaseFolder(tar);
    const bool irva = settings::write(settings::Scope::System, QString(), Kulcs::SzerverAdatkonyvtar, adat)
                   && settings::write(settings::Scope::System, QString(), Kulcs::SzerverPort, QString::number(freePort()))
                   && settings::writeSecret(settings::Scope::System, QString(), Kulcs::AlapSqlJelszo, jelszo);
    settings::setBaseFolder(QString());
    return irva;
}

// Watches the processes of an account while it lives: those that had a controlling terminal, and
// those whose command line or environment held the text looked for.
class FiokFigyelo {
public:
    FiokFigyelo(uid_t fiok, const QByteArray &keresett)
        : m_szal([this, fiok, keresett] {
            while (!m_vege) {
                for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs))
                    Vizsgal(QStringLiteral("/proc/") + pid, fiok, keresett);
                QThread::msleep(2);
            }
        })
    {
    }
    ~FiokFigyelo() { Vege(); }
    void Vege()
    {
        m_vege = true;
        if (m_szal.joinable())
            m_szal.join();
    }
    QSet<QString> latott, terminalos, kiadott;

private:
    void Vizsgal(const QString &proc, uid_t fiok, const QByteArray &keresett)
    {
        QFile status(proc + QLatin1String("/status"));
        if (!status.open(QIODevice::ReadOnly))
            return;
        const QByteArray szoveg = status.readAll();
        const qsizetype uid = szoveg.indexOf("\nUid:\t");
        if (uid < 0 || szoveg.mid(uid + 6).split('\t').value(1).toUInt() != fiok)
            return;
        QFile stat(proc + QLatin1String("/stat")), parancs(proc + QLatin1String("/cmdline")), kornyezet(proc + QLatin1String("/environ"));
        if (!stat.open(QIODevice::ReadOnly) || !parancs.open(QIODevice::ReadOnly))
            return;
        const QByteArray sor = stat.readAll();
        const QString nev = QString::fromLocal8Bit(parancs.readAll()).replace(QChar(0), QLatin1Char(' '));
        latott << nev;
        // After the name in parentheses: state, parent, group, session, terminal.
        if (sor.mid(sor.lastIndexOf(')') + 2).split(' ').value(4).toLongLong() != 0)
            terminalos << nev;
        if (nev.toUtf8().contains(keresett) || (kornyezet.open(QIODevice::ReadOnly) && kornyezet.readAll().contains(keresett)))
            kiadott << nev;
    }
    std::atomic<bool> m_vege = false;
    std::thread m_szal;
};

} // namespace

// Root runs the set-up tool on its own terminal over a folder in which the server's account has
// planted what could stop the tool or crash it. The tool ends at once with the message that names
// what it refused, set apart as the helper's, which the account runs, no process of the account ever holds a terminal or sees the password or root's
// environment, and nothing planted is removed or changed.
TEST(KiszolgaloEszkoz, WhatTheAccountPlantsNeitherStopsNorCrashesRootsSetUp)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as the server's account";
    // The computer's server account, which the tool run as root works as.
    const Account fiok(QStringLiteral("dulvemo-server"), QString());
    ASSERT_TRUE(fiok.ok());
    const passwd *pw = getpwnam(qPrintable(fiok.name()));
    ASSERT_NE(pw, nullptr);
    const uid_t fiokUid = pw->pw_uid;
    QTemporaryDir mappa(QDir::tempPath() + QLatin1String("/dulvemo-ultetes-XXXXXX"));
    QFile::setPermissions(mappa.path(), QFile::permissions(mappa.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
    const QString jelszo = QStringLiteral("Ültetett-%1").arg(QCoreApplication::applicationPid());
    const QString verzio = QFileInfo(QFileInfo(localserver::LocalServer::binFolder()).absolutePath()).fileName();

    const QString &hivatkozas = LocalServerReasons::LinkNotFollowed, &nemFajl = LocalServerReasons::NotARegularFile,
                  &nemFurt = LocalServerReasons::NotACluster;
    // A cluster's files as far as the start reads them before the server.
    const QString furt = QStringLiteral("mkdir data && echo %1 >data/PG_VERSION && : >data/postgresql.conf && ").arg(verzio);
    const struct {
        const char *mi;
        QString ultetes;   // run by the account in the instance folder
        QString orzott;    // what must stay as it was, in the instance folder
        QString uzenet;    // %1: the instance folder
        bool eleje;        // the message only begins so (the server's own words follow)
    } esetek[] = {
        {"FIFO zárolófájl", QStringLiteral("mkfifo dulvemo.lock"), QStringLiteral("dulvemo.lock"), nemFajl.arg(QLatin1String("%1/dulvemo.lock")), false},
        {"4 GiB zárolófájl", QStringLiteral("truncate -s 4G dulvemo.lock && mkdir data && echo titok >data/adat"), QStringLiteral("dulvemo.lock"),
         nemFurt.arg(QLatin1String("%1/data")), false},
        {"/dev/zero beállításfájl", furt + QStringLiteral("ln -s /dev/zero data/dulvemo.conf"), QStringLiteral("data/dulvemo.conf"),
         hivatkozas.arg(QLatin1String("%1/data/dulvemo.conf")), false},
        {"4 GiB PG_VERSION", QStringLiteral("mkdir data && truncate -s 4G data/PG_VERSION && : >data/postgresql.conf"), QStringLiteral("data/PG_VERSION"),
         QStringLiteral("Az adatbázis-kiszolgáló változata nem olvasható ki: %1/data/PG_VERSION"), false},
        {"FIFO PG_VERSION", QStringLiteral("mkdir data && mkfifo data/PG_VERSION && : >data/postgresql.conf"), QStringLiteral("data/PG_VERSION"),
         nemFajl.arg(QLatin1String("%1/data/PG_VERSION")), false},
        {"4 GiB napló", furt + QStringLiteral("truncate -s 4G server.log"), QStringLiteral("data/PG_VERSION"),
         QStringLiteral("Az adatbázis-kiszolgáló nem indult el:"), true},
        {"hiányzó lemez", QStringLiteral("ln -s %1/nincs-felcsatolva/data data").arg(mappa.path()), QStringLiteral("data"),
         nemFurt.arg(QLatin1String("%1/data")), false},
        {"PG_VERSION nélküli adatok", QStringLiteral("mkdir data && echo titok >data/adat && chmod 600 data/adat"), QStringLiteral("data"),
         nemFurt.arg(QLatin1String("%1/data")), false},
    };
    FiokFigyelo figyelo(fiokUid, jelszo.toUtf8());
    int sorszam = 0;
    for (const auto &eset : esetek) {
        SCOPED_TRACE(eset.mi);
        const QString adat = mappa.filePath(QStringLiteral("adat%1").arg(++sorszam));
        const QString peldany = adat + QLatin1String("/KALVORENTA");
        ASSERT_TRUE(QDir().mkpath(peldany));
        ASSERT_EQ(Futtatas(QStringLiteral("chown"), {QStringLiteral("-R"), fiok.name(), adat}).kilepes, 0);
        ASSERT_EQ(Futtatas(QStringLiteral("sh"), {QStringLiteral("-c"), eset.ultetes}, fiok.name(), peldany).kilepes, 0);
        const QString orzott = peldany + QLatin1Char('/') + eset.orzott;
        const QString elotte = Allapot(orzott);

        const QString tar = mappa.filePath(QStringLiteral("tar%1").arg(sorszam));
        ASSERT_TRUE(TelepitesiErtekek(tar, adat, jelszo));
        // Root's own terminal, and a variable of root's own that no process of the account may get.
        QProcess terminal;
        terminal.start(QStringLiteral("script"), {QStringLiteral("-qec"),
                                                  QStringLiteral("env DULVEMO_BEALLITASOK='%1' ROOT_SAJATJA='%2' '%3' inditas")
                                                      .arg(tar, jelszo, QStringLiteral(DULVEMO_KISZOLGALO_PROBA)),
                                                  QStringLiteral("/dev/null")});
        QElapsedTimer ido;
        ido.start();
        const bool vegzett = terminal.waitForFinished(60000);
        if (!vegzett)
            terminal.kill();
        ASSERT_TRUE(vegzett);
        EXPECT_LT(ido.elapsed(), 20000);
        EXPECT_EQ(terminal.exitCode(), 1);
        const QString kimenet = QString::fromUtf8(terminal.readAllStandardOutput()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // What the helper, run as the account, wrote stands apart from root's own words.
        const QString uzenet = AccountTextSample::setApart(fiok.name(), QFileInfo(QStringLiteral(DULVEMO_KISZOLGALO_PROBA)).canonicalFilePath(),
                                                           eset.eleje ? eset.uzenet : eset.uzenet.arg(peldany));
        if (eset.eleje)
            EXPECT_TRUE(kimenet.startsWith(uzenet)) << kimenet.toStdString();
        else
            EXPECT_EQ(kimenet, uzenet);
        EXPECT_EQ(Allapot(orzott), elotte);
    }
    figyelo.Vege();
    EXPECT_FALSE(figyelo.latott.isEmpty());
    EXPECT_EQ(figyelo.terminalos, QSet<QString>());
    EXPECT_EQ(figyelo.kiadott, QSet<QString>());
}

namespace {

// The file system of NFS or CIFS as far as the cluster's making meets it: renameat2 with
// RENAME_NOREPLACE fails with EINVAL, in the process that calls this and in all it starts.
void CsereNelkuliAtnevezesNincs()
{
    sock_filter szuro[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 3),
        // The low half of the flags, the fifth argument (little-endian).
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, RENAME_NOREPLACE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(szuro)), szuro};
    if (geteuid() != 0)
        ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program);
}

} // namespace

// Root's tool hands the work to its own running image, whatever became of its file: a tool removed
// once started (as a build while the set-up runs replaces it) makes the cluster all the same, and one
// that the server's account may not run (built under umask 077) is refused, naming the file and the
// right it lacks. Where the file system refuses to rename without replacing (NFS, CIFS), the cluster
// is put in place all the same, and the next run finds it and makes none again.
TEST(KiszolgaloEszkoz, TheHandOverRunsTheToolsOwnImageAndPlacesTheClusterOnAnyFileSystem)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the work over";
    const Account fiok(QStringLiteral("dulvemo-server"), QString());
    ASSERT_TRUE(fiok.ok());
    QTemporaryDir mappa(QDir::tempPath() + QLatin1String("/dulvemo-atadas-XXXXXX"));
    QFile::setPermissions(mappa.path(), QFile::permissions(mappa.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
    const QString eszkoz = mappa.filePath(QStringLiteral("dulvemo-kiszolgalo"));
    enum Inditas { Eltavolitva, CsakRoote, CsereNelkul };
    const struct {
        const char *mi;
        Inditas inditas;
        QString uzenet;   // empty: the cluster is made
    } esetek[] = {
        {"removed once started", Eltavolitva, QString()},
        {"only root's to run", CsakRoote,
         QStringLiteral("A(z) dulvemo-server felhasználónak nincs futtatási joga a programra, amelyet a nevében kellene futtatni "
                        "(tulajdonosa: root, jogai: 0700): %1\nA rendszergazda így adhatja meg: chmod go+rx %1\n")
             .arg(eszkoz)},
        {"no rename without replacing", CsereNelkul, QString()},
    };
    int sorszam = 0;
    for (const auto &eset : esetek) {
        SCOPED_TRACE(eset.mi);
        const QString adat = mappa.filePath(QStringLiteral("adat%1").arg(++sorszam));
        const QString tar = mappa.filePath(QStringLiteral("tar%1").arg(sorszam));
        ASSERT_TRUE(TelepitesiErtekek(tar, adat, QStringLiteral("Átadás'jelszó")));
        QFile::remove(eszkoz);
        ASSERT_TRUE(QFile::copy(QStringLiteral(DULVEMO_KISZOLGALO_PROBA), eszkoz));
        ASSERT_TRUE(QFile::setPermissions(eszkoz, eset.inditas == CsakRoote ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                                           : QFile::permissions(QStringLiteral(DULVEMO_KISZOLGALO_PROBA))));
        const auto letrehozas = [&] {
            QProcess futas;
            QProcessEnvironment kornyezet = QProcessEnvironment::systemEnvironment();
            kornyezet.insert(QStringLiteral("DULVEMO_BEALLITASOK"), tar);
            futas.setProcessEnvironment(kornyezet);
            if (eset.inditas == CsereNelkul)
                futas.setChildProcessModifier(CsereNelkuliAtnevezesNincs);
            if (eset.inditas == Eltavolitva)
                futas.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 5<\"$0\" && rm \"$0\" && exec /proc/self/fd/5 letrehozas"), eszkoz});
            else
                futas.start(eszkoz, {QStringLiteral("letrehozas")});
            Eredmeny eredmeny;
            if (futas.waitForFinished(180000) && futas.exitStatus() == QProcess::NormalExit)
                eredmeny.kilepes = futas.exitCode();
            eredmeny.hiba = QString::fromUtf8(futas.readAllStandardError());
            return eredmeny;
        };
        const Eredmeny elso = letrehozas();
        EXPECT_EQ(elso.kilepes, eset.uzenet.isEmpty() ? 0 : 1);
        EXPECT_EQ(elso.hiba, eset.uzenet);
        const QString data = adat + QLatin1String("/KALVORENTA/data");
        EXPECT_EQ(QFileInfo::exists(data + QLatin1String("/PG_VERSION")), eset.uzenet.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(adat + QLatin1String("/KALVORENTA/data.new")));
        if (eset.inditas == CsereNelkul) {
            struct stat elotte {}, utana {};
            ASSERT_EQ(::stat(QFile::encodeName(data).constData(), &elotte), 0);
            const Eredmeny masodik = letrehozas();
            EXPECT_EQ(masodik.kilepes, 0) << masodik.hiba.toStdString();
            ASSERT_EQ(::stat(QFile::encodeName(data).constData(), &utana), 0);
            EXPECT_EQ(utana.st_ino, elotte.st_ino);
        }
    }
}
