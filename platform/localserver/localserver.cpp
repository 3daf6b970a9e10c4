#include "platform/localserver/localserver.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace localserver {

namespace {

const char *const DefaultAccount = "postgres";
// The longest initdb waited for, and the longest another program's creation and start is waited for.
constexpr int InitdbSeconds = 120;
constexpr int LockSeconds = InitdbSeconds + 90;
// A server on this computer answers at once; libpq waits no less than this.
constexpr int ProbeSeconds = 2;
const char *const SettingsFile = "dulvemo.conf";
// The lock programs started together take turns through, in the instance folder.
const char *const LockFile = "/dulvemo.lock";

struct Status {
    bool exists = false;
    bool link = false;
    uid_t owner = 0;
};

Status statusOf(const QString &path)
{
    struct stat status {};
    Status result;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return result;
    result.exists = true;
    result.link = S_ISLNK(status.st_mode);
    result.owner = status.st_uid;
    return result;
}

QString accountName(uid_t uid)
{
    const passwd *pw = getpwuid(uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

// Hands a folder root has made (or an earlier version made) to the server account: through the
// folder it opened without following a link.
bool giveTo(const QString &folder, const QString &account)
{
    const passwd *pw = getpwnam(QFile::encodeName(account).constData());
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (!pw || fd < 0)
        return false;
    const bool given = ::fchown(fd, pw->pw_uid, pw->pw_gid) == 0 && ::fchmod(fd, 0755) == 0;
    ::close(fd);
    return given;
}

// A value in PostgreSQL's configuration syntax.
QString configValue(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// One element of a folder list the server splits at commas: quoted whole.
QString listElement(const QString &folder)
{
    return QLatin1Char('"') + QString(folder).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString includeLine()
{
    return QStringLiteral("include %1").arg(configValue(QString::fromLatin1(SettingsFile)));
}

LocalServer::Result failure(const QString &reason)
{
    LocalServer::Result result;
    result.reason = reason;
    return result;
}

LocalServer::Result success()
{
    LocalServer::Result result;
    result.ok = true;
    return result;
}

} // namespace

LocalServer::LocalServer(Instance instance)
    : m_instance(std::move(instance))
{
}

QString LocalServer::dataFolder() const
{
    return m_instance.folder + QLatin1String("/data");
}

bool LocalServer::runningAsRoot()
{
    return geteuid() == 0;
}

QString LocalServer::serverAccount() const
{
    for (const QString &folder : {m_instance.folder, QFileInfo(m_instance.folder).absolutePath()}) {
        const Status status = statusOf(folder);
        if (status.exists && !status.link && status.owner != 0)
            return accountName(status.owner);
    }
    return QString::fromLatin1(DefaultAccount);
}

QString LocalServer::otherOwner() const
{
    const Status status = statusOf(m_instance.folder);
    return status.exists && !runningAsRoot() && status.owner != geteuid() ? accountName(status.owner) : QString();
}

QString LocalServer::binFolder(const QString &root)
{
    // Debian keeps each major version apart; take the newest installed one.
    QDir folder(root);
    QStringList versions = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), [&](const QString &a, const QString &b) { return numeric.compare(a, b) > 0; });
    for (const QString &v : versions) {
        const QString bin = folder.filePath(v + QLatin1String("/bin"));
        if (QFileInfo::exists(bin + QLatin1String("/pg_ctl")))
            return bin;
    }
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("pg_ctl"));
    return onPath.isEmpty() ? QString() : QFileInfo(onPath).absolutePath();
}

QString LocalServer::clusterVersion() const
{
    const Run run = runInFolder({QStringLiteral("cat"), QStringLiteral("--"), QStringLiteral("data/PG_VERSION")});
    return run.exitCode == 0 ? QString::fromLocal8Bit(run.output).trimmed() : QString();
}

QString LocalServer::programFolder(QString *reason) const
{
    if (!clusterExists()) {
        const QString newest = binFolder(m_instance.programRoot);
        if (newest.isEmpty())
            *reason = QStringLiteral("A PostgreSQL kiszolgáló programjai nincsenek telepítve.");
        return newest;
    }
    const QString version = clusterVersion();
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,4}$"));
    if (!number.match(version).hasMatch()) {
        *reason = QStringLiteral("Az adatbázis-kiszolgáló változata nem olvasható ki: %1").arg(dataFolder() + QLatin1String("/PG_VERSION"));
        return QString();
    }
    const QString bin = m_instance.programRoot + QLatin1Char('/') + version + QLatin1String("/bin");
    if (QFileInfo::exists(bin + QLatin1String("/pg_ctl")))
        return bin;
    *reason = QStringLiteral("Az adatbázis-kiszolgáló adatait a PostgreSQL %1-s változata kezeli, de ennek programjai nincsenek telepítve "
                             "ezen a gépen. Az adatok épek: telepítse a postgresql-%1 csomagot, és indítsa újra a programot!")
                  .arg(version);
    return QString();
}

LocalServer::Run LocalServer::runInFolder(const QStringList &command, const QByteArray &input, int timeoutMs, const QString &folder) const
{
    Run run;
    // env enters the folder after runuser became the account, so that root never enters it.
    QStringList line = QStringList{QStringLiteral("env"), QStringLiteral("-C"), folder.isEmpty() ? m_instance.folder : folder,
                                   QStringLiteral("--")}
                     + command;
    if (runningAsRoot())
        line = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), serverAccount(), QStringLiteral("--")} + line;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // What the command creates (the password file above all) is closed to others from the start.
    process.setChildProcessModifier([] { ::umask(077); });
    process.start(line.first(), line.mid(1));
    if (!process.waitForStarted(10000)) {
        run.output = process.errorString().toLocal8Bit();
        return run;
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        run.output = QStringLiteral("A(z) %1 nem fejeződött be időben.").arg(QFileInfo(command.first()).fileName()).toLocal8Bit();
        return run;
    }
    run.output = process.readAll();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

LocalServer::Result LocalServer::prepareFolder() const
{
    static const QRegularExpression unusable(QStringLiteral("[,\\x00-\\x1f\\x7f-\\x9f]"));
    if (unusable.match(m_instance.folder).hasMatch())
        return failure(QStringLiteral("A kiszolgáló mappájának útvonalában nem állhat vessző és vezérlőkarakter: %1").arg(m_instance.folder));
    const QString owner = otherOwner();
    if (!owner.isEmpty())
        return failure(QStringLiteral("Az adatbázis-kiszolgáló a(z) %1 felhasználóé, ez a felhasználó nem indíthatja el: %2")
                           .arg(owner, m_instance.folder));
    if (runningAsRoot())
        return prepareFolderAsRoot();
    if (!QFileInfo::exists(m_instance.folder) && !QDir().mkpath(m_instance.folder))
        return failure(QStringLiteral("A kiszolgáló mappája nem hozható létre: %1").arg(m_instance.folder));
    QFile::setPermissions(m_instance.folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                 | QFileDevice::ReadOther | QFileDevice::ExeOther);
    return success();
}

// Root makes the folder itself only in a folder of its own; in the server account's folder the
// account makes it.
LocalServer::Result LocalServer::prepareFolderAsRoot() const
{
    const Result links = refuseLinks();
    if (!links.ok)
        return links;
    const Status folder = statusOf(m_instance.folder);
    const QString parent = QFileInfo(m_instance.folder).absolutePath();
    const Status above = statusOf(parent);
    const QString account = serverAccount();
    const QString cannotMake = QStringLiteral("A kiszolgáló mappája nem hozható létre: %1").arg(m_instance.folder);
    if (!folder.exists && above.exists && !above.link && above.owner != 0) {
        if (runInFolder({QStringLiteral("mkdir"), QStringLiteral("-m"), QStringLiteral("0755"), QStringLiteral("--"), m_instance.folder},
                        QByteArray(), 30000, parent)
                .exitCode
            != 0)
            return failure(cannotMake);
        return success();
    }
    if (!folder.exists && !QDir().mkpath(m_instance.folder))
        return failure(cannotMake);
    if ((!folder.exists || folder.owner == 0) && !giveTo(m_instance.folder, account))
        return failure(QStringLiteral("A kiszolgáló mappája nem adható át a(z) %1 felhasználónak: %2").arg(account, m_instance.folder));
    return success();
}

LocalServer::Result LocalServer::refuseLinks() const
{
    for (const QString &path : {m_instance.folder, dataFolder(), m_instance.folder + QLatin1String(LockFile)}) {
        if (statusOf(path).link)
            return failure(QStringLiteral("A kiszolgáló mappájában hivatkozás (symlink) áll ott, ahol a rendszergazdaként futó program "
                                          "dolgozna; a program nem követi: %1")
                               .arg(path));
    }
    return success();
}

// A user's own data/ may be a link to another disk; root has refused one before it asks.
bool LocalServer::clusterExists() const
{
    return QFileInfo::exists(dataFolder() + QLatin1String("/PG_VERSION"));
}

db::ConnectParams LocalServer::probe(const QString &host) const
{
    db::ConnectParams params;
    params.host = host;
    params.port = m_instance.port;
    params.connectTimeoutSeconds = ProbeSeconds;
    return params;
}

bool LocalServer::isRunning() const
{
    return db::whatAnswers(probe(socketFolder())) == db::Answer::PostgreSql;
}

db::Answer LocalServer::portAnswer() const
{
    return db::whatAnswers(probe(QStringLiteral("127.0.0.1")));
}

QByteArray LocalServer::serverSettings() const
{
    const std::pair<const char *, QString> settings[] = {
        {"port", QString::number(m_instance.port)},
        {"listen_addresses", configValue(m_instance.listenAddresses)},
        {"unix_socket_directories", configValue(listElement(m_instance.folder))},
        {"unix_socket_permissions", QStringLiteral("0700")},
    };
    QString text = QStringLiteral("# The settings Dulvemo gives its server, written again when they change.\n");
    for (const auto &[name, value] : settings)
        text += QStringLiteral("%1 = %2\n").arg(QLatin1String(name), value);
    return text.toUtf8();
}

// The file is replaced whole by a rename, so that a start never reads half of it; a cluster made
// by an earlier version, whose settings stand at the end of postgresql.conf, gets the include
// after them.
LocalServer::Result LocalServer::writeSettings() const
{
    const QString file = QStringLiteral("data/") + QLatin1String(SettingsFile);
    const QByteArray wanted = serverSettings();
    const Run current = runInFolder({QStringLiteral("cat"), QStringLiteral("--"), file});
    const QString cannotWrite = QStringLiteral("Az adatbázis-kiszolgáló beállításai nem írhatók: %1").arg(m_instance.folder + QLatin1Char('/') + file);
    if (current.exitCode != 0 || current.output != wanted) {
        if (runInFolder({QStringLiteral("tee"), QStringLiteral("--"), file + QLatin1String(".new")}, wanted).exitCode != 0
            || runInFolder({QStringLiteral("mv"), QStringLiteral("-f"), QStringLiteral("-T"), QStringLiteral("--"), file + QLatin1String(".new"), file})
                       .exitCode
                   != 0)
            return failure(cannotWrite);
    }
    const QStringList conf{QStringLiteral("--"), QStringLiteral("data/postgresql.conf")};
    if (runInFolder(QStringList{QStringLiteral("grep"), QStringLiteral("-qxF"), includeLine()} + conf).exitCode != 0
        && runInFolder(QStringList{QStringLiteral("tee"), QStringLiteral("-a")} + conf, includeLine().toUtf8() + '\n').exitCode != 0)
        return failure(cannotWrite);
    return success();
}

LocalServer::Result LocalServer::underLock(const std::function<Result()> &work)
{
    Result result = prepareFolder();
    if (!result.ok)
        return result;
    QLockFile lock(m_instance.folder + QLatin1String(LockFile));
    // The holder may be creating the cluster and then starting it, which takes its time: only the
    // lock of a program that no longer runs is taken over.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(LockSeconds * 1000)) {
        return failure(lock.error() == QLockFile::LockFailedError
                           ? QStringLiteral("Az adatbázis-kiszolgálót egy másik program hozza létre vagy indítja, és nem végzett időben: %1")
                                 .arg(m_instance.folder)
                           : QStringLiteral("A kiszolgáló mappájában nem hozható létre a zárolófájl: %1").arg(lock.fileName()));
    }
    return work();
}

LocalServer::Result LocalServer::ensureCluster()
{
    return underLock([this] {
        const Result created = createCluster();
        return created.ok ? writeSettings() : created;
    });
}

LocalServer::Result LocalServer::ensureRunning(int waitSeconds)
{
    return underLock([this, waitSeconds] {
        if (isRunning())
            return success();
        // Whatever answers at the port is no place for a second server: the caller connects to it.
        if (portAnswer() != db::Answer::Nothing)
            return failure(QStringLiteral("A kiszolgáló portján (%1) már egy másik program figyel, ezért az adatbázis-kiszolgáló nem indul el.")
                               .arg(m_instance.port));
        Result result = createCluster();
        if (result.ok)
            result = writeSettings();
        return result.ok ? start(waitSeconds) : result;
    });
}

LocalServer::Result LocalServer::createCluster()
{
    if (clusterExists())
        return success();
    if (m_instance.password.isEmpty())
        return failure(QStringLiteral("Az adatbázis-kiszolgáló létrehozásához meg kell adni az SQL jelszót."));
    QString reason;
    const QString bin = programFolder(&reason);
    if (bin.isEmpty())
        return failure(reason);
    // initdb fills a folder of its own that becomes data/ only when complete: what a creation cut
    // short left behind (either folder without PG_VERSION) is no cluster and is made again.
    const QString building = QStringLiteral("data.new");
    const QString pwFile = QStringLiteral("initdb.pw");
    if (runInFolder({QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("--"), building, QStringLiteral("data"), pwFile}).exitCode != 0)
        return failure(QStringLiteral("A félbehagyott adatbázis-kiszolgáló mappája nem törölhető: %1").arg(m_instance.folder));
    // The password reaches initdb through a file its owner creates closed (umask 077) and new,
    // removed right after.
    if (runInFolder({QStringLiteral("dd"), QStringLiteral("of=") + pwFile, QStringLiteral("conv=excl"), QStringLiteral("status=none")},
                    m_instance.password.toUtf8())
            .exitCode
        != 0)
        return failure(QStringLiteral("Az ideiglenes jelszófájl nem írható: %1").arg(m_instance.folder + QLatin1Char('/') + pwFile));
    const Run run = runInFolder({bin + QLatin1String("/initdb"), QStringLiteral("-D"), building, QStringLiteral("-U"), m_instance.superuser,
                                 QStringLiteral("--pwfile=") + pwFile, QStringLiteral("--auth-local=scram-sha-256"),
                                 QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                 QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--locale-provider=icu"), QStringLiteral("--icu-locale=hu-HU")},
                                QByteArray(), InitdbSeconds * 1000);
    runInFolder({QStringLiteral("rm"), QStringLiteral("-f"), QStringLiteral("--"), pwFile});
    if (run.exitCode != 0)
        return failure(QStringLiteral("Az adatbázis-kiszolgáló létrehozása nem sikerült:\n%1").arg(QString::fromLocal8Bit(run.output).trimmed()));
    // Other workstations log in with their password over the network.
    if (!m_instance.listenAddresses.isEmpty())
        runInFolder({QStringLiteral("tee"), QStringLiteral("-a"), QStringLiteral("--"), building + QLatin1String("/pg_hba.conf")},
                    "host    all             all             all                     scram-sha-256\n");
    if (runInFolder({QStringLiteral("mv"), QStringLiteral("-T"), QStringLiteral("--"), building, QStringLiteral("data")}).exitCode != 0)
        return failure(QStringLiteral("Az adatbázis-kiszolgáló mappája nem nevezhető át: %1").arg(m_instance.folder + QLatin1Char('/') + building));
    return success();
}

QString LocalServer::logTail() const
{
    const Run tail = runInFolder({QStringLiteral("tail"), QStringLiteral("-n"), QStringLiteral("5"), QStringLiteral("--"), QStringLiteral("server.log")});
    return tail.exitCode == 0 ? QString::fromLocal8Bit(tail.output).trimmed() : QString();
}

// pg_ctl runs in the instance folder with relative paths and no server options: the shell it
// starts the server with reads no folder name, and the settings come from the configuration.
LocalServer::Result LocalServer::start(int waitSeconds)
{
    QString reason;
    const QString bin = programFolder(&reason);
    if (bin.isEmpty())
        return failure(reason);
    const Run run = runInFolder({bin + QLatin1String("/pg_ctl"), QStringLiteral("start"), QStringLiteral("-D"), QStringLiteral("data"),
                                 QStringLiteral("-l"), QStringLiteral("server.log"), QStringLiteral("-w"), QStringLiteral("-t"),
                                 QString::number(waitSeconds)},
                                QByteArray(), (waitSeconds + 10) * 1000);
    if (run.exitCode != 0)
        return failure(QStringLiteral("Az adatbázis-kiszolgáló nem indult el:\n%1\n%2").arg(QString::fromLocal8Bit(run.output).trimmed(), logTail()));
    return success();
}

LocalServer::Result LocalServer::stop(int waitSeconds)
{
    if (!isRunning())
        return success();
    QString reason;
    const QString bin = programFolder(&reason);
    if (bin.isEmpty())
        return failure(reason);
    const Run run = runInFolder({bin + QLatin1String("/pg_ctl"), QStringLiteral("stop"), QStringLiteral("-D"), QStringLiteral("data"),
                                 QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"), QString::number(waitSeconds)},
                                QByteArray(), (waitSeconds + 10) * 1000);
    return run.exitCode == 0 ? success() : failure(QString::fromLocal8Bit(run.output).trimmed());
}

} // namespace localserver
