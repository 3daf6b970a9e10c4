#include "platform/localserver/localserver.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

#include <grp.h>
#include <optional>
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

bool giveTo(const QString &path, const QString &account)
{
    const passwd *pw = getpwnam(QFile::encodeName(account).constData());
    return pw && chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) == 0;
}

std::optional<uid_t> ownerOf(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status.st_uid;
}

QString accountName(uid_t uid)
{
    const passwd *pw = getpwuid(uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

// pg_ctl hands the server options to the shell: a folder with blanks or quotes must stay one word.
QString shellWord(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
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
        const std::optional<uid_t> owner = ownerOf(folder);
        if (owner && *owner != 0)
            return accountName(*owner);
    }
    return QString::fromLatin1(DefaultAccount);
}

QString LocalServer::otherOwner() const
{
    const std::optional<uid_t> owner = ownerOf(m_instance.folder);
    return owner && !runningAsRoot() && *owner != geteuid() ? accountName(*owner) : QString();
}

QString LocalServer::binFolder()
{
    // Debian keeps each major version apart; take the newest installed one.
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), [&](const QString &a, const QString &b) { return numeric.compare(a, b) > 0; });
    for (const QString &v : versions) {
        const QString bin = root.filePath(v + QLatin1String("/bin"));
        if (QFileInfo::exists(bin + QLatin1String("/pg_ctl")))
            return bin;
    }
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("pg_ctl"));
    return onPath.isEmpty() ? QString() : QFileInfo(onPath).absolutePath();
}

LocalServer::Run LocalServer::runTool(const QString &tool, const QStringList &arguments, int timeoutMs) const
{
    Run run;
    const QString bin = binFolder();
    if (bin.isEmpty()) {
        run.output = QStringLiteral("A PostgreSQL kiszolgáló programjai nincsenek telepítve.");
        return run;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_instance.folder);
    const QString program = bin + QLatin1Char('/') + tool;
    if (runningAsRoot())
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), serverAccount(), QStringLiteral("--"), program} + arguments);
    else
        process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        run.output = process.errorString();
        return run;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        run.output = QStringLiteral("A(z) %1 nem fejeződött be időben.").arg(tool);
        return run;
    }
    run.output = QString::fromLocal8Bit(process.readAll());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

LocalServer::Result LocalServer::prepareFolder() const
{
    Result result;
    QDir folder(m_instance.folder);
    const QString owner = otherOwner();
    if (!owner.isEmpty()) {
        result.reason = QStringLiteral("Az adatbázis-kiszolgáló a(z) %1 felhasználóé, ez a felhasználó nem indíthatja el: %2")
                            .arg(owner, m_instance.folder);
        return result;
    }
    if (!folder.exists() && !QDir().mkpath(m_instance.folder)) {
        result.reason = QStringLiteral("A kiszolgáló mappája nem hozható létre: %1").arg(m_instance.folder);
        return result;
    }
    QFile::setPermissions(m_instance.folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                 | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (runningAsRoot() && !giveTo(m_instance.folder, serverAccount())) {
        result.reason = QStringLiteral("A kiszolgáló mappája nem adható át a(z) %1 felhasználónak: %2")
                            .arg(serverAccount(), m_instance.folder);
        return result;
    }
    result.ok = true;
    return result;
}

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

QList<std::pair<QString, QString>> LocalServer::serverSettings() const
{
    return {{QStringLiteral("port"), QString::number(m_instance.port)},
            {QStringLiteral("listen_addresses"), m_instance.listenAddresses},
            {QStringLiteral("unix_socket_directories"), m_instance.folder},
            {QStringLiteral("unix_socket_permissions"), QStringLiteral("0700")}};
}

LocalServer::Result LocalServer::underLock(const std::function<Result()> &work)
{
    Result result = prepareFolder();
    if (!result.ok)
        return result;
    QLockFile lock(m_instance.folder + QLatin1String("/dulvemo.lock"));
    // The holder may be creating the cluster and then starting it, which takes its time: only the
    // lock of a program that no longer runs is taken over.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(LockSeconds * 1000)) {
        result.ok = false;
        result.reason = lock.error() == QLockFile::LockFailedError
                          ? QStringLiteral("Az adatbázis-kiszolgálót egy másik program hozza létre vagy indítja, és nem végzett időben: %1")
                                .arg(m_instance.folder)
                          : QStringLiteral("A kiszolgáló mappájában nem hozható létre a zárolófájl: %1").arg(lock.fileName());
        return result;
    }
    return work();
}

LocalServer::Result LocalServer::ensureCluster()
{
    return underLock([this] { return createCluster(); });
}

LocalServer::Result LocalServer::ensureRunning(int waitSeconds)
{
    return underLock([this, waitSeconds] {
        Result result;
        result.ok = isRunning();
        if (result.ok)
            return result;
        // Whatever answers at the port is no place for a second server: the caller connects to it.
        if (portAnswer() != db::Answer::Nothing) {
            result.reason = QStringLiteral("A kiszolgáló portján (%1) már egy másik program figyel, ezért az adatbázis-kiszolgáló nem indul el.")
                                .arg(m_instance.port);
            return result;
        }
        const Result created = createCluster();
        return created.ok ? start(waitSeconds) : created;
    });
}

LocalServer::Result LocalServer::createCluster()
{
    Result result;
    if (clusterExists()) {
        result.ok = true;
        return result;
    }
    if (m_instance.password.isEmpty()) {
        result.reason = QStringLiteral("Az adatbázis-kiszolgáló létrehozásához meg kell adni az SQL jelszót.");
        return result;
    }
    // initdb fills a folder of its own that becomes data/ only when complete: what a creation cut
    // short left behind (either folder without PG_VERSION) is no cluster and is made again.
    const QString building = m_instance.folder + QLatin1String("/data.new");
    if (!QDir(building).removeRecursively() || !QDir(dataFolder()).removeRecursively()) {
        result.reason = QStringLiteral("A félbehagyott adatbázis-kiszolgáló mappája nem törölhető: %1").arg(m_instance.folder);
        return result;
    }

    // The password reaches initdb through a file only its owner can read, removed right after.
    const QString pwFile = m_instance.folder + QLatin1String("/initdb.pw");
    {
        QFile f(pwFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            result.reason = QStringLiteral("Az ideiglenes jelszófájl nem írható: %1").arg(pwFile);
            return result;
        }
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(m_instance.password.toUtf8());
    }
    if (runningAsRoot())
        giveTo(pwFile, serverAccount());
    const Run run = runTool(QStringLiteral("initdb"),
                            {QStringLiteral("-D"), building, QStringLiteral("-U"), m_instance.superuser,
                             QStringLiteral("--pwfile=") + pwFile, QStringLiteral("--auth-local=scram-sha-256"),
                             QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                             QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--locale-provider=icu"),
                             QStringLiteral("--icu-locale=hu-HU")},
                            InitdbSeconds * 1000);
    QFile::remove(pwFile);
    if (run.exitCode != 0) {
        result.reason = QStringLiteral("Az adatbázis-kiszolgáló létrehozása nem sikerült:\n%1").arg(run.output.trimmed());
        return result;
    }
    if (!m_instance.listenAddresses.isEmpty()) {
        // Other workstations log in with their password over the network.
        QFile hba(building + QLatin1String("/pg_hba.conf"));
        if (hba.open(QIODevice::Append))
            hba.write("host    all             all             all                     scram-sha-256\n");
    }
    QFile conf(building + QLatin1String("/postgresql.conf"));
    if (conf.open(QIODevice::Append)) {
        for (const auto &[name, value] : serverSettings())
            conf.write(QStringLiteral("%1 = '%2'\n").arg(name, QString(value).replace(QLatin1Char('\''), QLatin1String("''"))).toUtf8());
    }
    if (!QDir().rename(building, dataFolder())) {
        result.reason = QStringLiteral("Az adatbázis-kiszolgáló mappája nem nevezhető át: %1").arg(building);
        return result;
    }
    result.ok = true;
    return result;
}

QString LocalServer::logTail() const
{
    QFile log(m_instance.folder + QLatin1String("/server.log"));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(qMax(0, lines.size() - 5)).join(QLatin1Char('\n'));
}

LocalServer::Result LocalServer::start(int waitSeconds)
{
    Result result;
    result.ok = true;
    // Given again at each start: a cluster made before its settings were written into its
    // configuration, and a port changed since, start as the instance says.
    QStringList options;
    for (const auto &[name, value] : serverSettings())
        options << QStringLiteral("-c") << shellWord(name + QLatin1Char('=') + value);
    const Run run = runTool(QStringLiteral("pg_ctl"),
                            {QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"), m_instance.folder + QLatin1String("/server.log"),
                             QStringLiteral("-w"), QStringLiteral("-t"), QString::number(waitSeconds), QStringLiteral("-o"), options.join(QLatin1Char(' ')),
                             QStringLiteral("start")},
                            (waitSeconds + 10) * 1000);
    if (run.exitCode != 0) {
        result.ok = false;
        result.reason = QStringLiteral("Az adatbázis-kiszolgáló nem indult el:\n%1\n%2").arg(run.output.trimmed(), logTail());
    }
    return result;
}

LocalServer::Result LocalServer::stop(int waitSeconds)
{
    Result result;
    if (!isRunning()) {
        result.ok = true;
        return result;
    }
    const Run run = runTool(QStringLiteral("pg_ctl"),
                            {QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                             QStringLiteral("-t"), QString::number(waitSeconds), QStringLiteral("stop")},
                            (waitSeconds + 10) * 1000);
    result.ok = run.exitCode == 0;
    if (!result.ok)
        result.reason = run.output.trimmed();
    return result;
}

} // namespace localserver
