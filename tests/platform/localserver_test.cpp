#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/localserver.h"
#include "tests/fixture/testserver.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>

#include <csignal>
#include <grp.h>
#include <sys/file.h>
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

// What the server account left in an instance folder: made by the test, then given to that account
// when the test runs as root.
// The running test binary, which root's helper is, as the helper's heading names it.
QString helperName()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

// What root's notice shows of a line the helper tells: set apart under the heading naming the
// server's account when the helper runs as that account for root; as it stands otherwise.
QStringList toldByHelper(const QString &line)
{
    if (geteuid() != 0)
        return {line};
    return {QStringLiteral("A(z) postgres felhasználó nevében futó program (%1) írja:").arg(helperName()), QLatin1String("    ") + line};
}

// The process of root's helper at work in the folder, 0 when there is none.
pid_t helperOf(const QString &folder)
{
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!command.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> words = command.readAll().split('\0');
        if (words.value(1) == "--localserver-helper" && words.value(3) == QFile::encodeName(folder))
            return pid.toInt();
    }
    return 0;
}

void leftByTheServerAccount(const QString &folder)
{
    if (geteuid() == 0) {
        ASSERT_TRUE(succeeds({QStringLiteral("chown"), QStringLiteral("-Rh"), QStringLiteral("postgres:postgres"), folder}));
    }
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

    // The folder cannot be made: its parent is a regular file, which root, making each level itself,
    // names.
    QFile blocker(base->path() + QLatin1String("/fajl"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const localserver::Instance underFile = instanceIn(blocker.fileName() + QLatin1String("/B"));
    result = localserver::LocalServer(underFile).ensureRunning(10);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, geteuid() == 0 ? QStringLiteral("A kiszolgáló mappájának útvonalában nem mappa áll ott, ahol a rendszergazdaként "
                                                             "futó program mappát hozna létre; a program nem hozza létre a mappát: %1")
                                                  .arg(blocker.fileName())
                                            : QStringLiteral("A kiszolgáló mappája nem hozható létre: %1").arg(underFile.folder));

    // A damaged cluster does not start; the reason says so.
    const localserver::Instance damaged = instanceIn(base->path() + QLatin1String("/C"));
    QDir().mkpath(damaged.folder + QLatin1String("/data"));
    QFile version(damaged.folder + QLatin1String("/data/PG_VERSION"));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.write("15\n");
    version.close();
    leftByTheServerAccount(damaged.folder);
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

namespace {

// What a path holds, as lstat and a read see it: owner, mode, and the content of a file or the
// names and contents of a folder's files.
QString snapshot(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nincs");
    QString text = QStringLiteral("%1 %2:").arg(status.st_uid).arg(status.st_mode, 0, 8);
    if (S_ISDIR(status.st_mode)) {
        for (const QString &name : QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            text += QLatin1Char(' ') + name + QLatin1Char('=') + snapshot(path + QLatin1Char('/') + name);
        return text;
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? text + QString::fromUtf8(file.readAll()) : text;
}

// Every entry under folder, the folder too, with the owner it has; the names of those root owns.
QStringList ownedByRoot(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QStringList paths{folder};
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths) {
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid == 0)
            found << path;
    }
    return found;
}

bool writeFile(const QString &path, const QByteArray &content, QFileDevice::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.setPermissions(permissions);
}

} // namespace

// What a creation cut short leaves in its own folder (initdb killed before it wrote PG_VERSION) is
// made again. A data folder without PG_VERSION (a damaged cluster, a link to a disk not mounted) is
// no cluster the program made: it is left as it is, and the start is refused, naming it. One the
// server's account cannot see into (an earlier version's account's) is left too, its owner named
// with the command that hands it over.
TEST(LocalServer, OnlyTheCreationsOwnFolderIsMadeAgain)
{
    const auto base = reachableFolder();
    const struct {
        const char *leftover;
        bool link;    // data/ points at a folder that is not there
        bool made;
        bool foreign = false;   // data/ holds a cluster another account left, closed to others
    } cases[] = {{"data.new", false, true}, {"data", false, false}, {"data", true, false}, {"data", false, false, true}};
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.leftover) + (c.link ? " link" : "") + (c.foreign ? " of another account" : ""));
        if (c.foreign && geteuid() != 0)
            continue;
        const localserver::Instance instance = instanceIn(base->path() + QStringLiteral("/%1").arg(++round));
        const QString half = instance.folder + QLatin1Char('/') + QLatin1String(c.leftover);
        if (c.link) {
            ASSERT_TRUE(QDir().mkpath(instance.folder));
            ASSERT_TRUE(QFile::link(base->path() + QLatin1String("/nincs-felcsatolva/data"), half));
        } else {
            ASSERT_TRUE(QDir().mkpath(half + QLatin1String("/global")));
            ASSERT_TRUE(writeFile(half + QLatin1String("/postgresql.conf"), "# a felhasználó beállításai\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            if (c.foreign) {
                ASSERT_TRUE(writeFile(half + QLatin1String("/PG_VERSION"), "15\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            }
        }
        leftByTheServerAccount(instance.folder);
        if (c.foreign) {
            ASSERT_TRUE(succeeds({QStringLiteral("chown"), QStringLiteral("-R"), QStringLiteral("nobody"), half}));
            ASSERT_TRUE(QFile::setPermissions(half, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }
        const QString before = snapshot(instance.folder + QLatin1String("/data"));

        localserver::LocalServer server(instance);
        // Root, which runs this, sees into the cluster of another account; the server's account does not.
        EXPECT_EQ(server.clusterExists(), c.foreign);
        const localserver::Result result = server.ensureRunning(60);
        EXPECT_EQ(result.ok, c.made) << result.reason.toStdString();
        EXPECT_EQ(server.isRunning(), c.made);
        EXPECT_FALSE(QFileInfo::exists(instance.folder + QLatin1String("/data.new")));
        if (c.made) {
            EXPECT_TRUE(logsIn(instance));
        } else if (c.foreign) {
            EXPECT_EQ(result.reason, QStringLiteral("Az adatbázis-kiszolgáló adatkönyvtára a(z) nobody felhasználóé, a kiszolgáló postgres "
                                                    "felhasználója nem olvashatja: %1\nA program az adatokhoz nem nyúlt. A rendszergazda ezzel "
                                                    "a paranccsal adhatja át az adatokat a kiszolgáló felhasználójának: chown -R "
                                                    "postgres:postgres %1")
                                         .arg(server.dataFolder()));
            EXPECT_EQ(snapshot(instance.folder + QLatin1String("/data")), before);
        } else {
            EXPECT_EQ(result.reason, LocalServerReasons::NotACluster.arg(server.dataFolder()));
            EXPECT_EQ(snapshot(instance.folder + QLatin1String("/data")), before);
        }
        server.stop();
    }
}

// Root in a folder the server account owns: a link the account planted in place of the instance
// folder, which root would give away, or in place of a folder above it that root would make first
// or pass through to a folder of its own, is refused by root, naming it, and nothing is made at its target; inside the folder only the
// account acts, which follows no link to a file of its own (the lock file) and takes a data/ without
// PG_VERSION for no cluster. No link is a way to root's files: whatever happens, the root-only files
// and folder the links point at keep their owner, mode and content, and root leaves nothing of its
// own in the instance folder.
TEST(LocalServer, RootFollowsNoLinkTheServerAccountPlanted)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const Account account(QStringLiteral("dulvemo-ls-szerver"), QString());
    ASSERT_TRUE(account.ok());
    const auto base = reachableFolder();
    const QString standIn = base->path() + QLatin1String("/rootfolder");
    ASSERT_TRUE(QDir().mkdir(standIn));
    ASSERT_TRUE(QFile::setPermissions(standIn, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(writeFile(standIn + QLatin1String("/titok"), "root titka\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString standInFile = base->path() + QLatin1String("/rootfile");
    ASSERT_TRUE(writeFile(standInFile, "csak a root olvashatja\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // A root-only folder holding one of the instance folder's name, which a link can make look like it.
    const QString standInParent = base->path() + QLatin1String("/rootparent");
    ASSERT_TRUE(QDir().mkpath(standInParent + QLatin1String("/KALVORENTA")));
    for (const QString &folder : {standInParent, standInParent + QLatin1String("/KALVORENTA")})
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const auto rootsOwn = [&] {
        return snapshot(standIn) + QLatin1Char('|') + snapshot(standInFile) + QLatin1Char('|') + snapshot(standInParent);
    };

    const QString rootRefuses = QStringLiteral("A kiszolgáló mappájában hivatkozás (symlink) áll ott, ahol a rendszergazdaként futó "
                                               "program dolgozna; a program nem követi: %1");
    const QString rootMakesNoFolder = QStringLiteral("A kiszolgáló mappájának útvonalában hivatkozás (symlink) áll ott, ahol a "
                                                     "rendszergazdaként futó program mappát hozna létre; a program nem követi: %1");
    struct Case {
        const char *link;     // under the data folder
        QString target;
        QString reason;       // %1: the link's path; empty: not looked at
        bool starts;
        const char *folder = "KALVORENTA";   // the instance folder, under the data folder
    } const cases[] = {
        {"KALVORENTA", standIn, rootRefuses, false},
        {"uj", standIn, rootMakesNoFolder, false, "uj/KALVORENTA"},
        {"uj", standIn, rootMakesNoFolder, false, "uj/masik/KALVORENTA"},
        {"uj", standInParent, rootMakesNoFolder, false, "uj/KALVORENTA"},
        {"KALVORENTA/data", standIn, LocalServerReasons::NotACluster, false},
        {"KALVORENTA/dulvemo.lock", standInFile, LocalServerReasons::LinkNotFollowed, false},
        {"KALVORENTA/initdb.pw", standInFile, QString(), true},
        {"KALVORENTA/data.new", standIn, QString(), true},
        {"KALVORENTA/server.log", standInFile, QString(), false},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.link) + " for " + c.folder);
        const QString data = base->path() + QStringLiteral("/adat%1").arg(++round);
        ASSERT_TRUE(QDir().mkdir(data));
        ASSERT_TRUE(succeeds({QStringLiteral("chown"), account.name(), data}));
        const bool linkInside = QString::fromLatin1(c.link).startsWith(QLatin1String(c.folder) + QLatin1Char('/'));
        if (linkInside) {
            ASSERT_TRUE(succeeds({QStringLiteral("mkdir"), data + QLatin1Char('/') + QLatin1String(c.folder)}, account.name()));
        }
        ASSERT_TRUE(succeeds({QStringLiteral("ln"), QStringLiteral("-s"), c.target, data + QLatin1Char('/') + QLatin1String(c.link)}, account.name()));
        const QString before = rootsOwn();

        const localserver::Instance instance = instanceIn(data + QLatin1Char('/') + QLatin1String(c.folder));
        localserver::LocalServer server(instance);
        const localserver::Result result = server.ensureRunning(60);
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(result.reason, c.reason.arg(data + QLatin1Char('/') + QLatin1String(c.link)));
        }
        EXPECT_EQ(result.ok, c.starts) << result.reason.toStdString();
        EXPECT_EQ(rootsOwn(), before);
        if (linkInside) {
            EXPECT_EQ(ownedByRoot(instance.folder), QStringList());
        }
        server.stop();
    }
}

// While a cluster is made, no file of the instance folder that holds the password is ever open to
// the group or to others; once made, no file holds it at all (the cluster keeps a hash of it), and
// the cluster takes the whole of a long one.
TEST(LocalServer, PasswordIsNeverInAFileOthersCanRead)
{
    const auto base = reachableFolder();
    localserver::Instance instance = instanceIn(base->path() + QLatin1String("/KALVORENTA"));
    // Longer than one read of the pipe that hands it to the server's account.
    instance.password = QStringLiteral("Jelszó-%1-").arg(QDateTime::currentMSecsSinceEpoch()) + QString(5000, QLatin1Char('j'));
    const QByteArray password = instance.password.toUtf8();
    std::atomic<bool> done = false;
    std::atomic<int> seen = 0;
    QStringList open;
    std::thread watcher([&] {
        while (!done) {
            for (const QFileInfo &file : QDir(instance.folder).entryInfoList(QDir::Files | QDir::Hidden)) {
                QFile f(file.filePath());
                struct stat status {};
                if (::stat(QFile::encodeName(file.filePath()).constData(), &status) != 0 || !f.open(QIODevice::ReadOnly)
                    || !f.readAll().contains(password))
                    continue;
                ++seen;
                if (status.st_mode & 077)
                    open << QStringLiteral("%1 %2").arg(file.fileName()).arg(status.st_mode & 0777, 0, 8);
            }
        }
    });
    const localserver::Result result = localserver::LocalServer(instance).ensureCluster();
    done = true;
    watcher.join();
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(open, QStringList());
    QStringList holding;
    QDirIterator it(instance.folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(password))
            holding << file.fileName();
    }
    EXPECT_EQ(holding, QStringList());
    // The password file stands as long as initdb runs: the watcher has met it.
    EXPECT_GT(seen, 0);
    // The cluster takes the whole password.
    localserver::LocalServer server(instance);
    ASSERT_TRUE(server.ensureRunning(60).ok);
    EXPECT_TRUE(logsIn(instance));
    server.stop();
}

// The programs that run a cluster are those of its own version; a new cluster is made by the newest
// installed; a version with no programs is named with its package, and its data is left alone.
TEST(LocalServer, ClusterRunsWithItsOwnVersion)
{
    const QString real = localserver::LocalServer::binFolder();
    ASSERT_FALSE(real.isEmpty());
    const QString realVersion = QFileInfo(QFileInfo(real).absolutePath()).fileName();
    const auto base = reachableFolder();
    // A stand-in for /usr/lib/postgresql: the installed version, and a newer one that cannot run.
    const QString root = base->path() + QLatin1String("/postgresql");
    ASSERT_TRUE(QDir().mkpath(root + QLatin1String("/99/bin")));
    ASSERT_TRUE(QFile::link(QFileInfo(real).absolutePath(), root + QLatin1Char('/') + realVersion));
    for (const char *tool : {"pg_ctl", "initdb"})
        ASSERT_TRUE(writeFile(root + QLatin1String("/99/bin/") + QLatin1String(tool), "#!/bin/sh\nexit 3\n",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                  | QFileDevice::ExeOther));

    const QString missing = QStringLiteral("Az adatbázis-kiszolgáló adatait a PostgreSQL 14-s változata kezeli, de ennek programjai nincsenek "
                                           "telepítve ezen a gépen. Az adatok épek: telepítse a postgresql-14 csomagot, és indítsa újra a programot!");
    const struct {
        QString version;   // in data/PG_VERSION; empty: no cluster yet
        QString folder;
        QString reason;
    } cases[] = {
        {QString(), root + QLatin1String("/99/bin"), QString()},
        {QStringLiteral("99"), root + QLatin1String("/99/bin"), QString()},
        {realVersion, root + QLatin1Char('/') + realVersion + QLatin1String("/bin"), QString()},
        {QStringLiteral("14"), QString(), missing},
        {QStringLiteral("../14"), QString(), QStringLiteral("Az adatbázis-kiszolgáló változata nem olvasható ki: %1/x/data/PG_VERSION").arg(base->path())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        const QString folder = base->path() + QLatin1String("/x");
        QDir(folder).removeRecursively();
        localserver::Instance instance = instanceIn(folder);
        instance.programRoot = root;
        if (!c.version.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(folder + QLatin1String("/data")));
            ASSERT_TRUE(writeFile(folder + QLatin1String("/data/PG_VERSION"), c.version.toUtf8() + '\n', QFileDevice::ReadOwner | QFileDevice::ReadOther));
        }
        QString reason;
        EXPECT_EQ(localserver::LocalServer(instance).programFolder(&reason), c.folder);
        EXPECT_EQ(reason, c.reason);
    }

    // Started through the stand-in, a cluster of the installed version runs with its own programs,
    // not with the newer ones; one of a version not installed is refused, its data untouched.
    const localserver::Instance made = instanceIn(base->path() + QLatin1String("/sajat"));
    ASSERT_TRUE(localserver::LocalServer(made).ensureCluster().ok);
    localserver::Instance throughStandIn = made;
    throughStandIn.programRoot = root;
    localserver::LocalServer server(throughStandIn);
    const localserver::Result started = server.ensureRunning(60);
    EXPECT_TRUE(started.ok) << started.reason.toStdString();
    EXPECT_TRUE(logsIn(made));
    EXPECT_TRUE(server.stop().ok);

    ASSERT_TRUE(QFile::remove(made.folder + QLatin1String("/data/PG_VERSION")));
    ASSERT_TRUE(writeFile(made.folder + QLatin1String("/data/PG_VERSION"), "14\n", QFileDevice::ReadOwner | QFileDevice::ReadOther));
    const QString before = snapshot(made.folder + QLatin1String("/data"));
    EXPECT_EQ(server.ensureRunning(60).reason, missing);
    EXPECT_EQ(snapshot(made.folder + QLatin1String("/data")), before);
}

// The server listens as the instance says whoever starts it: the settings stand in the cluster's
// configuration, written again when "the port" changes. A cluster made by an earlier version, whose
// settings were appended to postgresql.conf, gets the include after them.
TEST(LocalServer, SettingsFollowTheInstanceAlsoInAnEarlierCluster)
{
    const auto base = reachableFolder();
    localserver::Instance instance = instanceIn(base->path() + QLatin1String("/KALVORENTA"));
    ASSERT_TRUE(localserver::LocalServer(instance).ensureCluster().ok);
    const QString conf = instance.folder + QLatin1String("/data/postgresql.conf");
    QFile earlier(conf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    QByteArray text = earlier.readAll();
    earlier.close();
    text.replace("include 'dulvemo.conf'\n", QStringLiteral("port = '%1'\n").arg(freePort()).toUtf8());
    ASSERT_TRUE(QFile::remove(instance.folder + QLatin1String("/data/dulvemo.conf")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    earlier.write(text);
    earlier.close();

    for (int round = 0; round < 2; ++round) {
        instance.port = freePort();
        localserver::LocalServer server(instance);
        const localserver::Result started = server.ensureRunning(60);
        ASSERT_TRUE(started.ok) << started.reason.toStdString();
        EXPECT_TRUE(logsIn(instance)) << round;
        EXPECT_TRUE(server.stop().ok);
    }
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll().count("include 'dulvemo.conf'"), 1);
}

// Root's word of a failure of the server's account: what initdb wrote, and what pg_ctl and the end
// of server.log say of a start that failed, reach root under the rule of sys::accountText (no
// control, bidirectional or other invisible format character of the account's, and the readable
// rest), a long text bounded, with the line that names whose text it is. The programs are
// stand-ins that write each kind.
TEST(LocalServer, WhatTheAccountWritesReachesRootReadable)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: an account's own text reaches its own terminal as it is";
    const auto base = reachableFolder();
    const QString root = base->path() + QLatin1String("/postgresql");
    const QFileDevice::Permissions runnable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                            | QFileDevice::ExeOther;
    const QByteArray sample = "printf '" + AccountTextSample::Printf + "'";
    ASSERT_TRUE(QDir().mkpath(root + QLatin1String("/99/bin")));
    ASSERT_TRUE(writeFile(root + QLatin1String("/99/bin/initdb"), "#!/bin/sh\n" + sample + " >&2\nprintf '%0600d\\n' 0\nseq 100\nexit 1\n", runnable));
    ASSERT_TRUE(writeFile(root + QLatin1String("/99/bin/pg_ctl"), "#!/bin/sh\n" + sample + "\nexit 1\n", runnable));
    QStringList numbers;
    for (int i = 1; i <= 46; ++i)
        numbers << QString::number(i);
    const QString sampleLines = AccountTextSample::Shown.trimmed();
    const QStringList logLines = sampleLines.split(QLatin1Char('\n'));
    const struct {
        const char *what;
        bool cluster;   // a cluster of the stand-in's version, with the sample at the end of its server.log
        QString reason;
    } cases[] = {
        {"initdb", false,
         QStringLiteral("Az adatbázis-kiszolgáló létrehozása nem sikerült:\n") + sampleLines + QLatin1Char('\n') + QString(500, QLatin1Char('0'))
             + QChar(0x2026) + QLatin1Char('\n') + numbers.join(QLatin1Char('\n')) + QStringLiteral("\n… (további 54 sor)")},
        {"pg_ctl and server.log", true,
         QStringLiteral("Az adatbázis-kiszolgáló nem indult el:\n") + sampleLines + QLatin1Char('\n')
             + logLines.mid(logLines.size() - 5).join(QLatin1Char('\n'))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        localserver::Instance instance = instanceIn(base->path() + QLatin1Char('/') + QLatin1String(c.what).left(6));
        instance.programRoot = root;
        if (c.cluster) {
            ASSERT_TRUE(QDir().mkpath(instance.folder + QLatin1String("/data")));
            ASSERT_TRUE(writeFile(instance.folder + QLatin1String("/data/PG_VERSION"), "99\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            ASSERT_TRUE(succeeds({QStringLiteral("sh"), QStringLiteral("-c"), QString::fromUtf8(sample + " >\"$0\""), instance.folder + QLatin1String("/server.log")}));
            leftByTheServerAccount(instance.folder);
        }
        const localserver::Result result = localserver::LocalServer(instance).ensureRunning(10);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(result.writer, QStringLiteral("A(z) postgres felhasználó nevében futó program (%1) írja:").arg(helperName()));
    }
}

// A made cluster whose lock the test holds while another program makes the cluster, waiting for the
// lock, and the notices told meanwhile.
class HeldLock {
public:
    explicit HeldLock(const QString &base)
        : instance(instanceIn(base + QLatin1String("/KALVORENTA")))
        , m_lock(instance.folder + QLatin1String("/dulvemo.lock"))
    {
        held = localserver::LocalServer(instance).ensureCluster().ok && m_lock.open(QIODevice::ReadWrite) && ::flock(m_lock.handle(), LOCK_EX) == 0;
        if (!held)
            return;
        localserver::LocalServer::setNotice([this](const QString &line) {
            const std::lock_guard locked(m_guard);
            m_notices << line;
            m_told.notify_all();
        });
        m_other = std::thread([this] { m_result = localserver::LocalServer(instance).ensureCluster(); });
    }
    ~HeldLock() { letGo(); }

    // The notices once there are count of them, or after 30 seconds.
    QStringList notices(qsizetype count)
    {
        std::unique_lock locked(m_guard);
        m_told.wait_for(locked, std::chrono::seconds(30), [&] { return m_notices.size() >= count; });
        return m_notices;
    }
    // Lets the lock go: the other program's result once it ended.
    localserver::Result letGo()
    {
        if (m_other.joinable()) {
            ::flock(m_lock.handle(), LOCK_UN);
            m_other.join();
            localserver::LocalServer::setNotice({});
        }
        return m_result;
    }

    const localserver::Instance instance;
    bool held = false;

private:
    QFile m_lock;
    std::mutex m_guard;
    std::condition_variable m_told;
    QStringList m_notices;
    std::thread m_other;
    localserver::Result m_result;
};

// A program that finds the server's lock held by another says so at once, naming what it waits for
// and how long, and goes on once the lock is let go.
TEST(LocalServer, AWaitForAnotherProgramsLockIsToldAtOnce)
{
    const auto base = reachableFolder();
    HeldLock lock(base->path());
    ASSERT_TRUE(lock.held);
    const QStringList expected = toldByHelper(QStringLiteral("Egy másik program most hozza létre vagy indítja az adatbázis-kiszolgálót; a program "
                                                             "megvárja, legfeljebb 210 másodpercig (zárolófájl: %1/dulvemo.lock).")
                                                  .arg(lock.instance.folder));
    EXPECT_EQ(lock.notices(expected.size()), expected);
    const localserver::Result result = lock.letGo();
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
}

// Root's set-up whose helper the server's account stops (SIGSTOP), as a member's COPY … FROM PROGRAM
// could, says at once what it waits for and how long, and goes on when the account continues it.
TEST(LocalServer, AStoppedHelperIsToldAtOnceAndWaitedForAWhile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: only root's set-up hands the work to a helper";
    const auto base = reachableFolder();
    // The helper waits for the lock, so that it is still at work when it is stopped.
    HeldLock lock(base->path());
    ASSERT_TRUE(lock.held);
    lock.notices(2);
    const pid_t helper = helperOf(lock.instance.folder);
    ASSERT_GT(helper, 0);
    QElapsedTimer stopped;
    stopped.start();
    ::kill(helper, SIGSTOP);
    const QStringList seen = lock.notices(3);
    // Told at once, not at the end of the helper's 30 seconds: a ceiling with room for a busy machine.
    EXPECT_LT(stopped.elapsed(), 15000);
    // The account continues its helper; root's own runuser, which stopped with it, goes on too.
    ::kill(helper, SIGCONT);
    const localserver::Result result = lock.letGo();
    EXPECT_EQ(seen.mid(2), QStringList{QStringLiteral("A(z) postgres felhasználó nevében futó program (%1) meg van állítva (SIGSTOP); a program "
                                                      "legfeljebb 30 másodpercig várja, hogy folytatódjon, aztán leállítja.")
                                           .arg(helperName())});
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_LT(stopped.elapsed(), 20000);
}

// A password longer than the pipe to root's helper takes is refused by root, naming the password and
// the bound, before anything is made.
TEST(LocalServer, RootNamesAPasswordTooLongForItsHelper)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: only root's set-up hands the password to a helper";
    const auto base = reachableFolder();
    localserver::Instance instance = instanceIn(base->path() + QLatin1String("/KALVORENTA"));
    instance.password = QString(65537, QLatin1Char('j'));
    const localserver::Result result = localserver::LocalServer(instance).ensureCluster();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("Az SQL jelszó túl hosszú: legfeljebb 64 KiB (65536 bájt) lehet."));
    EXPECT_EQ(result.writer, QString());
    EXPECT_FALSE(QFileInfo::exists(instance.folder));
}
