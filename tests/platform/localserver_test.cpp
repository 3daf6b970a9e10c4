#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/localserver.h"
#include "tests/fixture/testserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <latch>
#include <thread>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder the server account can reach, as the program's own data folder is.
std::unique_ptr<QTemporaryDir> reachableFolder()
{
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1String("/dulvemo-ls-XXXXXX"));
    QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther);
    return folder;
}

QString postmasterPid(const localserver::LocalServer &server)
{
    QFile pid(server.dataFolder() + QLatin1String("/postmaster.pid"));
    return pid.open(QIODevice::ReadOnly) ? QString::fromLatin1(pid.readLine()).trimmed() : QString();
}

localserver::Instance instanceIn(const QString &folder)
{
    localserver::Instance instance;
    instance.folder = folder;
    instance.port = freePort();
    instance.superuser = QStringLiteral("sa");
    instance.password = QStringLiteral("Első'jelszó\\1");
    return instance;
}

// The superuser logs in through the socket in the instance folder.
bool logsIn(const localserver::Instance &instance)
{
    db::ConnectParams params;
    params.host = instance.folder;
    params.port = instance.port;
    params.database = QStringLiteral("postgres");
    params.user = instance.superuser;
    params.password = instance.password;
    const bool ok = db::open(QStringLiteral("LocalServerLogin"), params).ok;
    db::close(QStringLiteral("LocalServerLogin"));
    QSqlDatabase::removeDatabase(QStringLiteral("LocalServerLogin"));
    return ok;
}

// Runs a command (optionally as another account, with group as its group); true when it succeeded.
bool succeeds(const QStringList &command, const QString &account = QString(), const QString &group = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SUDO_USER"));
    environment.remove(QStringLiteral("PGPASSWORD"));
    process.setProcessEnvironment(environment);
    QStringList as;
    if (!account.isEmpty())
        as << QStringLiteral("runuser") << QStringLiteral("-u") << account;
    if (!group.isEmpty())
        as << QStringLiteral("-g") << group;
    if (!as.isEmpty())
        as << QStringLiteral("--");
    const QStringList all = as + command;
    process.start(all.first(), all.mid(1));
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// An account logs in as the administrator over TCP with the password it finds in the store file.
bool logsInWithPasswordFrom(const QString &file, int port, const QString &account = QString())
{
    const QString script = QStringLiteral("PGPASSWORD=$(sed -n 's/^SQLPASS_ALAP=//p' \"$1\") "
                                          "exec psql -h 127.0.0.1 -p \"$2\" -U sa -w -d postgres -tAc 'select 1'");
    return succeeds({QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), file, QString::number(port)}, account);
}

} // namespace

// First use creates and starts the cluster; a second start, also from another object, reuses the
// running server; the superuser logs in with its password through the socket in the folder. The
// folder name holds a blank and quotes, as a user's data folder may.
TEST(LocalServer, CreatesOnFirstUseAndReusesTheRunningServer)
{
    const auto base = reachableFolder();
    const localserver::Instance instance = instanceIn(base->path() + QLatin1String("/Saját 'adatok'/KALVORENTA"));
    localserver::LocalServer server(instance);
    EXPECT_FALSE(server.clusterExists());
    EXPECT_FALSE(server.isRunning());

    const localserver::Result first = server.ensureRunning(60);
    ASSERT_TRUE(first.ok) << first.reason.toStdString();
    EXPECT_TRUE(server.isRunning());
    const QString pid = postmasterPid(server);
    ASSERT_FALSE(pid.isEmpty());

    localserver::LocalServer again(instance);
    const localserver::Result second = again.ensureRunning(60);
    EXPECT_TRUE(second.ok) << second.reason.toStdString();
    EXPECT_EQ(postmasterPid(again), pid);

    db::ConnectParams params;
    params.host = server.socketFolder();
    params.port = instance.port;
    params.database = QStringLiteral("postgres");
    params.user = instance.superuser;
    params.password = instance.password;
    EXPECT_TRUE(db::open(QStringLiteral("LocalServerTest"), params).ok);
    params.password = QStringLiteral("rossz");
    const db::OpenResult refused = db::open(QStringLiteral("LocalServerTest"), params);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.kind, db::FailureKind::Authentication) << refused.errorText.toStdString();
    db::close(QStringLiteral("LocalServerTest"));
    QSqlDatabase::removeDatabase(QStringLiteral("LocalServerTest"));

    EXPECT_TRUE(server.stop().ok);
    EXPECT_FALSE(server.isRunning());
}

// The throwaway server of this binary was started by the same code: starting it again is a no-op.
TEST(LocalServer, SecondStartOfTheTestServerKeepsIt)
{
    localserver::Instance instance;
    instance.folder = TestServer::instance().baseFolder() + QLatin1Char('/') + TestServer::Instance;
    instance.port = TestServer::port();
    instance.superuser = TestServer::Superuser;
    instance.password = TestServer::Password;
    localserver::LocalServer server(instance);
    const QString pid = postmasterPid(server);
    const localserver::Result result = server.ensureRunning(30);
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(postmasterPid(server), pid);
}

TEST(LocalServer, FailuresGiveAReason)
{
    const auto base = reachableFolder();

    // No password: the superuser could not be given one.
    localserver::Instance noPassword = instanceIn(base->path() + QLatin1String("/A"));
    noPassword.password.clear();
    localserver::Result result = localserver::LocalServer(noPassword).ensureRunning(10);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("Az adatbázis-kiszolgáló létrehozásához meg kell adni az SQL jelszót."));

    // The folder cannot be made: its parent is a regular file.
    QFile blocker(base->path() + QLatin1String("/fajl"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const localserver::Instance underFile = instanceIn(blocker.fileName() + QLatin1String("/B"));
    result = localserver::LocalServer(underFile).ensureRunning(10);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("A kiszolgáló mappája nem hozható létre: %1").arg(underFile.folder));

    // A damaged cluster does not start; the reason says so.
    const localserver::Instance damaged = instanceIn(base->path() + QLatin1String("/C"));
    QDir().mkpath(damaged.folder + QLatin1String("/data"));
    QFile version(damaged.folder + QLatin1String("/data/PG_VERSION"));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.write("15\n");
    version.close();
    result = localserver::LocalServer(damaged).ensureRunning(10);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.reason.startsWith(QStringLiteral("Az adatbázis-kiszolgáló nem indult el:"))) << result.reason.toStdString();
}

// Two programs started together on a fresh folder: one creates and starts the cluster, the other
// waits for it and finds it running. Each round leaves one running cluster that takes logins.
TEST(LocalServer, TwoStartsAtOnceLeaveOneRunningCluster)
{
    const auto base = reachableFolder();
    int failures = 0;
    for (int round = 1; round <= 10; ++round) {
        const localserver::Instance instance = instanceIn(base->path() + QStringLiteral("/%1").arg(round));
        localserver::Result results[2];
        std::latch together(2);
        auto start = [&](int i) {
            localserver::LocalServer server(instance);
            together.arrive_and_wait();
            results[i] = server.ensureRunning(60);
        };
        std::thread other(start, 1);
        start(0);
        other.join();
        localserver::LocalServer server(instance);
        const bool good = results[0].ok && results[1].ok && server.isRunning() && logsIn(instance);
        EXPECT_TRUE(good) << "round " << round << ": " << results[0].reason.toStdString() << " / " << results[1].reason.toStdString();
        failures += good ? 0 : 1;
        server.stop();
    }
    EXPECT_EQ(failures, 0);
}

// Whatever answers at the instance's port is no place for a second server: a program that is not
// a database server, or another cluster (this binary's test server). Nothing is made or started,
// and the reason says so; the port's answer tells what holds it.
TEST(LocalServer, AnsweredPortStartsNothing)
{
    const auto base = reachableFolder();
    const ForeignListener foreign;
    const struct {
        int port;
        db::Answer answer;
    } cases[] = {{foreign.port(), db::Answer::OtherProgram}, {TestServer::port(), db::Answer::PostgreSql}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port);
        localserver::Instance instance = instanceIn(base->path() + QStringLiteral("/%1").arg(c.port));
        instance.port = c.port;
        localserver::LocalServer server(instance);
        EXPECT_EQ(server.portAnswer(), c.answer);
        const localserver::Result result = server.ensureRunning(30);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason,
                  QStringLiteral("A kiszolgáló portján (%1) már egy másik program figyel, ezért az adatbázis-kiszolgáló nem indul el.").arg(c.port));
        EXPECT_FALSE(server.clusterExists());
        EXPECT_FALSE(server.isRunning());
    }
    EXPECT_EQ(localserver::LocalServer(instanceIn(base->path() + QLatin1String("/szabad"))).portAnswer(), db::Answer::Nothing);
}

// What a creation cut short leaves behind (initdb killed before it wrote PG_VERSION, or in its own
// folder) is no cluster: the next start makes it again.
TEST(LocalServer, HalfMadeFolderIsMadeAgain)
{
    const auto base = reachableFolder();
    for (const char *leftover : {"data", "data.new"}) {
        const localserver::Instance instance = instanceIn(base->path() + QLatin1Char('/') + QLatin1String(leftover));
        const QString half = instance.folder + QLatin1Char('/') + QLatin1String(leftover);
        ASSERT_TRUE(QDir().mkpath(half + QLatin1String("/global")));
        QFile conf(half + QLatin1String("/postgresql.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.close();

        localserver::LocalServer server(instance);
        EXPECT_FALSE(server.clusterExists());
        const localserver::Result result = server.ensureRunning(60);
        EXPECT_TRUE(result.ok) << leftover << ": " << result.reason.toStdString();
        EXPECT_TRUE(server.isRunning()) << leftover;
        EXPECT_TRUE(logsIn(instance)) << leftover;
        EXPECT_FALSE(QFileInfo::exists(instance.folder + QLatin1String("/data.new"))) << leftover;
        server.stop();
    }
}

// The installation's password of the administrator: another account of the computer can neither
// read it nor log in with it over TCP, where the cluster still takes the administrator's login; an
// account of the program's group reads it, also when the install ran under a closed umask.
// A store file of an earlier installation, open to every account, is closed by the next install.
TEST(LocalServer, AnotherAccountCannotReadThePasswordNorLogIn)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another account";
    const auto base = reachableFolder();
    const QString conf = base->path() + QLatin1String("/xdg/KALVORENTA/Dulvemo.conf");
    const QString install = QStringLiteral(DULVEMO_SOURCE_DIR "/scripts/install-values.sh");
    ASSERT_TRUE(succeeds({QStringLiteral("bash"), QStringLiteral("-c"), QStringLiteral("umask 077 && exec bash \"$0\" \"$1\""), install, conf}));

    localserver::Instance instance = instanceIn(base->path() + QLatin1String("/KALVORENTA"));
    instance.password = QSettings(conf, QSettings::IniFormat).value(QStringLiteral("SQLPASS_ALAP")).toString();
    instance.listenAddresses = QStringLiteral("127.0.0.1");
    ASSERT_FALSE(instance.password.isEmpty());
    localserver::LocalServer server(instance);
    ASSERT_TRUE(server.ensureRunning(60).ok);

    EXPECT_TRUE(logsInWithPasswordFrom(conf, instance.port));
    EXPECT_TRUE(succeeds({QStringLiteral("cat"), conf}, QStringLiteral("nobody"), QStringLiteral("dulvemo")));
    EXPECT_FALSE(succeeds({QStringLiteral("cat"), conf}, QStringLiteral("nobody")));
    EXPECT_FALSE(logsInWithPasswordFrom(conf, instance.port, QStringLiteral("nobody")));

    ASSERT_TRUE(QFile::setPermissions(conf, QFile::permissions(conf) | QFileDevice::ReadOther));
    ASSERT_TRUE(succeeds({QStringLiteral("bash"), install, conf}));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(conf).constData(), &status), 0);
    EXPECT_EQ(int(status.st_mode & 0777), 0640);
    const group *users = getgrnam("dulvemo");
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(status.st_gid, users->gr_gid);
    EXPECT_EQ(QSettings(conf, QSettings::IniFormat).value(QStringLiteral("SQLPASS_ALAP")).toString(), instance.password);
    EXPECT_FALSE(logsInWithPasswordFrom(conf, instance.port, QStringLiteral("nobody")));
    server.stop();
}
