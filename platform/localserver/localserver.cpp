#include "platform/localserver/localserver.h"

#include "platform/system/accounttext.h"
#include "platform/system/process.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <memory>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace localserver {

namespace {

const char *const DefaultAccount = "postgres";
// The longest initdb waited for, and the longest another program's creation and start is waited for.
constexpr int InitdbSeconds = 120;
constexpr int LockSeconds = InitdbSeconds + 90;
// The longest root waits for the helper while it stands stopped: nothing is done meanwhile.
constexpr int StoppedSeconds = 30;
// A server on this computer answers at once; libpq waits no less than this.
constexpr int ProbeSeconds = 2;
const char *const SettingsFile = "dulvemo.conf";
// The lock programs started together take turns through, in the instance folder.
const char *const LockFile = "/dulvemo.lock";
// What is read of the folder's files: a version number, the settings the program writes, the
// server's own configuration, the end of its log.
constexpr qsizetype VersionBytes = 16;
constexpr qsizetype ConfigurationBytes = 1024 * 1024;
constexpr qsizetype LogTailBytes = 8192;
// The first argument of a run as the helper.
const char *const HelperArgument = "--localserver-helper";

// The helper's file opened when it was named, and its name for messages.
struct Helper {
    QString name;
    int image = -1;
};

Helper &helperProgram()
{
    static Helper helper;
    return helper;
}

std::function<void(const QString &)> &noticeFunction()
{
    static std::function<void(const QString &)> notice;
    return notice;
}

void notice(const QString &text)
{
    if (noticeFunction())
        noticeFunction()(text);
    else
        std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

// The password reaches the helper through a pipe, with a bound.
QString passwordTooLong()
{
    return QStringLiteral("Az SQL jelszó túl hosszú: legfeljebb 64 KiB (%1 bájt) lehet.").arg(sys::SecretBytes);
}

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

// A file of the folder, opened as the program's own: no link followed, no wait on a pipe or a
// device, and nothing but a regular file kept open (a folder, with O_DIRECTORY). The path is taken
// in the folder opened as parent, when one is given. reason names, for a file, what was refused.
class OwnFile {
public:
    OwnFile(const QString &path, int flags, int parent = AT_FDCWD)
    {
        const QByteArray name = QFile::encodeName(path);
        m_fd = ::openat(parent, name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat status {};
        if (m_fd < 0) {
            m_missing = errno == ENOENT;
            // A link opened as a folder fails as no folder.
            m_link = errno == ELOOP
                  || (errno == ENOTDIR && ::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode));
            if (m_link)
                m_reason = QStringLiteral("A kiszolgáló mappájában hivatkozás (symlink) áll ott, ahol a program a saját fájlját nyitná meg; "
                                          "a program nem követi: %1")
                               .arg(path);
            else if (!m_missing)
                m_reason = QStringLiteral("A kiszolgáló mappájának fájlja nem nyitható meg: %1").arg(path);
            return;
        }
        if (::fstat(m_fd, &status) != 0 || !((flags & O_DIRECTORY) ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode))) {
            m_reason = QStringLiteral("A kiszolgáló mappájában nem közönséges fájl áll ott, ahol a program a saját fájlját nyitná meg; "
                                      "a program nem nyitja meg: %1")
                           .arg(path);
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_size = status.st_size;
    }
    ~OwnFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OwnFile(const OwnFile &) = delete;
    OwnFile &operator=(const OwnFile &) = delete;

    bool ok() const { return m_fd >= 0; }
    bool missing() const { return m_missing; }
    // A link stood in its place.
    bool link() const { return m_link; }
    const QString &reason() const { return m_reason; }
    int fd() const { return m_fd; }
    qint64 size() const { return m_size; }

    // At most limit bytes from offset.
    QByteArray read(qsizetype limit, qint64 offset = 0) const
    {
        QByteArray bytes(limit, Qt::Uninitialized);
        qsizetype got = 0;
        for (ssize_t n; got < limit && (n = ::pread(m_fd, bytes.data() + got, size_t(limit - got), offset + got)) > 0;)
            got += n;
        bytes.truncate(got);
        return bytes;
    }
    bool write(const QByteArray &bytes) const { return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size(); }

private:
    int m_fd = -1;
    bool m_missing = false;
    bool m_link = false;
    QString m_reason;
    qint64 m_size = 0;
};

// What the walk of madeFolder asks of the levels above the folder, and tells of the folder.
struct FolderWalk {
    // Every level above the folder must be root's and writable by no other account, as group or
    // others, sticky or not: no one but root can then change what the path names.
    bool rootsAlone = false;
    bool made = false;   // set by the walk: it made the folder itself
};

// Why a level above the folder fails the walk's rootsAlone; empty when it passes.
QString levelRefused(int level, const QString &path)
{
    struct stat status {};
    if (::fstat(level, &status) == 0 && status.st_uid == 0 && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return QString();
    return QStringLiteral("A kiszolgáló adatkönyvtára fölötti mappát nem csak a rendszergazda (root) írhatja (tulajdonosa: %1, jogai: %2), "
                          "ezért a rendszergazdaként futó program nem hozza létre és nem adja át benne az adatkönyvtárat: %3")
        .arg(accountName(status.st_uid))
        .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'))
        .arg(path);
}

// A link on the data folder's path, in a level that only root may write, is root's own (a folder
// moved to another disk, say): the walk does not follow it all the same, and names where it leads,
// so that the administrator gives the path without it.
QString linkOnPath(int level, const QString &name, const QString &path)
{
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(level, QFile::encodeName(name).constData(), target.data(), size_t(target.size()));
    target.truncate(length > 0 ? length : 0);
    QString leads = QString::fromUtf8(sys::accountText(target));
    if (!leads.startsWith(QLatin1Char('/')))
        leads = QDir::cleanPath(QFileInfo(path).path() + QLatin1Char('/') + leads);
    return QStringLiteral("A kiszolgáló adatkönyvtárának útvonalában hivatkozás (symlink) áll: %1 (ide mutat: %2). A rendszergazdaként "
                          "futó program nem követ hivatkozást az adatkönyvtár útvonalán: a „Szerver adatkönyvtár” a valódi útvonalával, "
                          "hivatkozás nélkül adható meg.")
        .arg(path, leads);
}

// Opens a folder, making each missing level (mode 0755: writable by others never; under a walk
// whose levels are root's alone, 0755 whatever root's umask, as the server's account must pass
// through them to its own folder), walking down from "/" through folders opened without following
// a link: a link planted on the way by an account that may write a folder above never leads root
// to make or open a folder elsewhere. The last level; none, with reason set, when a level is a link
// or no folder, or fails what walk asks of it.
std::unique_ptr<OwnFile> madeFolder(const QString &path, QString *reason, FolderWalk *walk = nullptr)
{
    auto level = std::make_unique<OwnFile>(QStringLiteral("/"), O_RDONLY | O_DIRECTORY);
    QString walked;
    for (const QString &name : QFileInfo(path).absoluteFilePath().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (walk && walk->rootsAlone) {
            *reason = levelRefused(level->fd(), walked.isEmpty() ? QStringLiteral("/") : walked);
            if (!reason->isEmpty())
                return nullptr;
        }
        walked += QLatin1Char('/') + name;
        auto next = std::make_unique<OwnFile>(name, O_RDONLY | O_DIRECTORY, level->fd());
        // mkdirat's own failure tells nothing: the second look finds what stands there, a link planted meanwhile too.
        bool made = false;
        if (next->missing()) {
            made = ::mkdirat(level->fd(), QFile::encodeName(name).constData(), 0755) == 0;
            next = std::make_unique<OwnFile>(name, O_RDONLY | O_DIRECTORY, level->fd());
            if (made && next->ok() && walk && walk->rootsAlone)
                ::fchmod(next->fd(), 0755);
        }
        if (next->link()) {
            *reason = walk && walk->rootsAlone
                        ? linkOnPath(level->fd(), name, walked)
                        : QStringLiteral("A kiszolgáló mappájának útvonalában hivatkozás (symlink) áll ott, ahol a rendszergazdaként futó "
                                         "program mappát hozna létre; a program nem követi: %1")
                              .arg(walked);
            return nullptr;
        }
        if (!next->ok()) {
            *reason = next->missing() ? QStringLiteral("A kiszolgáló mappája nem hozható létre: %1").arg(path)
                                      : QStringLiteral("A kiszolgáló mappájának útvonalában nem mappa áll ott, ahol a rendszergazdaként "
                                                       "futó program mappát hozna létre; a program nem hozza létre a mappát: %1")
                                            .arg(walked);
            return nullptr;
        }
        level = std::move(next);
        if (walk)
            walk->made = made;
    }
    return level;
}

// Moves the finished cluster into place, never over a data/ that stands there. NFS and CIFS refuse
// the flag that says so: there data/ is looked for first, which holds as the caller has the lock.
bool movedIntoPlace(const QByteArray &made, const QByteArray &data)
{
    if (::renameat2(AT_FDCWD, made.constData(), AT_FDCWD, data.constData(), RENAME_NOREPLACE) == 0)
        return true;
    struct stat status {};
    return (errno == EINVAL || errno == ENOSYS) && ::lstat(data.constData(), &status) != 0 && errno == ENOENT
        && ::rename(made.constData(), data.constData()) == 0;
}

// A path as one word of a shell command, quoted only when it needs to be.
QString shellWord(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+:@%=-]+$"));
    return plain.match(path).hasMatch() ? path : QLatin1Char('\'') + QString(path).replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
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

// Hands a folder root has made (or an earlier version made) to the server account: through the
// folder opened without following a link.
LocalServer::Result giveTo(const OwnFile &folder, const QString &path, const QString &account)
{
    const passwd *pw = getpwnam(QFile::encodeName(account).constData());
    if (pw && ::fchown(folder.fd(), pw->pw_uid, pw->pw_gid) == 0 && ::fchmod(folder.fd(), 0755) == 0)
        return success();
    return failure(QStringLiteral("A kiszolgáló mappája nem adható át a(z) %1 felhasználónak: %2").arg(account, path));
}

// A folder of the server account's as root's messages name it: the data folder, an instance's
// folder in it, the cluster's folder in that; what another account could rename or replace in it,
// and the mode that closes it.
struct AccountsFolder {
    const char *name;         // as the subject of a sentence
    const char *object;       // as its object
    const char *inside;
    const char *closedMode;
};
const AccountsFolder DataFolder{"A kiszolgáló adatkönyvtára", "A kiszolgáló adatkönyvtárát", "a kiszolgáló mappáját", "755"};
const AccountsFolder InstanceFolder{"A kiszolgáló mappája", "A kiszolgáló mappáját", "az adatbázis-kiszolgáló adatkönyvtárát", "755"};
const AccountsFolder ClusterFolder{"Az adatbázis-kiszolgáló adatkönyvtára", "Az adatbázis-kiszolgáló adatkönyvtárát", "az adatbázis fájljait",
                                   "700"};

// Why a folder that is there is not for the server account to use: it is another's (root's, an
// earlier installation's), which the administrator, who knows what it holds, hands over; or the
// group or others may write it, sticky or not, and could rename or replace what the server keeps
// in it between two starts of the server (an empty cluster would be made in place of one moved
// aside). Empty when it is the account's alone.
QString accountsFolderRefused(const OwnFile &folder, const QString &path, const QString &account, const AccountsFolder &kind)
{
    struct stat status {};
    const passwd *pw = getpwnam(QFile::encodeName(account).constData());
    if (!pw || ::fstat(folder.fd(), &status) != 0)
        return QStringLiteral("%1 nem vizsgálható meg: %2").arg(QString::fromUtf8(kind.name), path);
    if (status.st_uid != pw->pw_uid)
        return QStringLiteral("%1 a(z) %2 felhasználóé, nem a kiszolgáló %3 felhasználójáé: %4\n"
                              "A rendszergazda, aki tudja, mi van benne, így adhatja át: chown -R %3:%3 %5")
            .arg(QString::fromUtf8(kind.name), accountName(status.st_uid), account, path, shellWord(path));
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 nem csak a(z) %2 felhasználó írhatja (jogai: %3), így más felhasználó "
                              "átnevezhetné vagy kicserélhetné benne %4: %5\nA rendszergazda így javíthatja: chmod %6 %7")
            .arg(QString::fromUtf8(kind.object), account)
            .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'))
            .arg(QString::fromUtf8(kind.inside), path, QLatin1String(kind.closedMode), shellWord(path));
    return QString();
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
    if (!m_instance.account.isEmpty())
        return m_instance.account;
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

QString LocalServer::clusterVersion(QString *reason) const
{
    const QString path = dataFolder() + QLatin1String("/PG_VERSION");
    const OwnFile file(path, O_RDONLY);
    if (!file.ok()) {
        *reason = file.reason();
        return QString();
    }
    return QString::fromLatin1(file.read(VersionBytes)).trimmed();
}

QString LocalServer::programFolder(QString *reason) const
{
    if (!clusterExists()) {
        const QString newest = binFolder(m_instance.programRoot);
        if (newest.isEmpty())
            *reason = QStringLiteral("A PostgreSQL kiszolgáló programjai nincsenek telepítve.");
        return newest;
    }
    const QString version = clusterVersion(reason);
    if (!reason->isEmpty())
        return QString();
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

LocalServer::Run LocalServer::runInFolder(const QStringList &command, int timeoutMs) const
{
    sys::Process process;
    process.program = command.first();
    process.arguments = command.mid(1);
    process.workingFolder = m_instance.folder;
    process.timeoutMs = timeoutMs;
    process.outputLimit = 65536;
    const sys::ProcessResult result = sys::startAndWait(process);
    Run run;
    run.exitCode = result.finished ? result.exitCode : -1;
    run.output = result.timedOut ? QStringLiteral("A(z) %1 nem fejeződött be időben.").arg(QFileInfo(command.first()).fileName())
                                 : result.output;
    return run;
}

void LocalServer::setHelper(const QString &program)
{
    Helper &helper = helperProgram();
    if (helper.image >= 0)
        ::close(helper.image);
    helper.image = ::open(QFile::encodeName(program).constData(), O_RDONLY | O_CLOEXEC);
    char name[4096];
    const ssize_t n = helper.image < 0 ? -1 : ::readlink(qPrintable(QStringLiteral("/proc/self/fd/%1").arg(helper.image)), name, sizeof name);
    helper.name = n > 0 ? QFile::decodeName(QByteArray(name, int(n))) : QString();
}

void LocalServer::setNotice(std::function<void(const QString &)> notice)
{
    noticeFunction() = std::move(notice);
}

std::optional<int> LocalServer::helperRun(int argc, char *argv[])
{
    if (argc < 2 || qstrcmp(argv[1], HelperArgument) != 0) {
        // The running image itself: a file put in its place meanwhile (a build while the set-up runs)
        // is not what the account runs.
        setHelper(QStringLiteral("/proc/self/exe"));
        return std::nullopt;
    }
    // helper command folder port superuser listen-addresses program-root wait-seconds; the password at descriptor 3
    if (argc != 9 || runningAsRoot())
        return 2;
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance())
        application.emplace(argc, argv);
    // The whole password, to the end of its pipe: one longer than the runner sends is refused.
    QByteArray password;
    char buffer[4096];
    for (ssize_t n; password.size() <= sys::SecretBytes && (n = ::read(3, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno != EINTR)
            break;
        password.append(buffer, qMax<ssize_t>(n, 0));
    }
    ::close(3);
    if (password.size() > sys::SecretBytes) {
        std::fputs(qPrintable(passwordTooLong()), stdout);
        return 1;
    }
    Instance instance;
    instance.folder = QFile::decodeName(argv[3]);
    instance.port = QByteArray(argv[4]).toInt();
    instance.superuser = QString::fromUtf8(argv[5]);
    instance.password = QString::fromUtf8(password);
    instance.listenAddresses = QString::fromUtf8(argv[6]);
    instance.programRoot = QFile::decodeName(argv[7]);
    const int waitSeconds = QByteArray(argv[8]).toInt();
    LocalServer server(instance);
    const QByteArray command(argv[2]);
    const Result result = command == "ensureRunning" ? server.ensureRunning(waitSeconds)
                        : command == "stop"          ? server.stop(waitSeconds)
                                                     : server.ensureCluster();
    // Whole, also past a zero byte that a program's output held.
    const QByteArray reason = result.reason.toUtf8();
    std::fwrite(reason.constData(), 1, size_t(reason.size()), stdout);
    return result.ok ? 0 : 1;
}

LocalServer::Result LocalServer::handOver(const QString &command, int waitSeconds)
{
    if (helperProgram().image < 0)
        return failure(QStringLiteral("Rendszergazdaként (root) a program nem dolgozik az adatbázis-kiszolgáló mappájában: %1").arg(m_instance.folder));
    if (m_instance.password.toUtf8().size() > sys::SecretBytes)
        return failure(passwordTooLong());
    const Result prepared = prepareFolder();
    if (!prepared.ok)
        return prepared;
    sys::Process process;
    process.program = helperProgram().name;
    process.image = helperProgram().image;
    process.arguments = QStringList{QLatin1String(HelperArgument), command, m_instance.folder, QString::number(m_instance.port), m_instance.superuser,
                                    m_instance.listenAddresses, m_instance.programRoot, QString::number(waitSeconds)};
    process.account = serverAccount();
    process.secret = m_instance.password.toUtf8();
    process.timeoutMs = (LockSeconds + InitdbSeconds + waitSeconds + 30) * 1000;
    process.outputLimit = 65536;
    // What the helper tells as it goes (that it waits for another's lock) reaches root at once, set
    // apart, and so does root's word when the helper stands stopped.
    const QString writer = sys::accountHeading(process.account, process.program);
    process.errorLine = [&writer, told = false](const QString &line) mutable {
        if (!told)
            notice(writer);
        told = true;
        notice(sys::accountRows(line, sys::terminalColumns(STDERR_FILENO)));
    };
    process.notice = notice;
    process.stoppedTimeoutMs = StoppedSeconds * 1000;
    const sys::ProcessResult run = sys::startAndWait(process);
    if (run.ok())
        return success();
    if (run.timedOut)
        return failure(QStringLiteral("Az adatbázis-kiszolgáló mappájában dolgozó program nem végzett időben: %1").arg(m_instance.folder));
    if (run.stopped)
        return failure(QStringLiteral("Az adatbázis-kiszolgáló mappájában dolgozó program %1 másodpercig meg volt állítva (SIGSTOP), ezért a program "
                                      "leállította; a kiszolgáló felhasználójának egy programja állíthatta meg: %2")
                           .arg(StoppedSeconds)
                           .arg(m_instance.folder));
    // What stands in the output of a helper that did not start is root's own word.
    if (!run.started)
        return failure(run.output.trimmed());
    if (run.output.trimmed().isEmpty())
        return failure(QStringLiteral("Az adatbázis-kiszolgáló mappájában dolgozó program üzenet nélkül ért véget (kilépési kód: %1): %2")
                           .arg(run.exitCode)
                           .arg(m_instance.folder));
    Result result = failure(run.output.trimmed());
    result.writer = writer;
    return result;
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

// Root makes the folder itself only in a folder of its own, and gives it to the server account; in
// the server account's folder the helper makes it.
LocalServer::Result LocalServer::prepareFolderAsRoot() const
{
    const Status folder = statusOf(m_instance.folder);
    if (folder.link)
        return failure(QStringLiteral("A kiszolgáló mappájában hivatkozás (symlink) áll ott, ahol a rendszergazdaként futó program "
                                      "dolgozna; a program nem követi: %1")
                           .arg(m_instance.folder));
    if (folder.exists && folder.owner != 0 && !m_instance.account.isEmpty() && accountName(folder.owner) != m_instance.account)
        return failure(QStringLiteral("A kiszolgáló mappája a(z) %1 felhasználóé, nem a kiszolgáló %2 felhasználójáé: %3")
                           .arg(accountName(folder.owner), m_instance.account, m_instance.folder));
    const Status above = statusOf(QFileInfo(m_instance.folder).absolutePath());
    if (!folder.exists && above.exists && !above.link && above.owner != 0)
        return success();
    if (folder.exists && folder.owner != 0)
        return checkAccountsLevels();
    // An existing folder of root's is reached the same way: by its full path, a link planted above it
    // would have root give away a folder of its own elsewhere.
    QString reason;
    const std::unique_ptr<OwnFile> given = madeFolder(m_instance.folder, &reason);
    if (!given)
        return failure(reason);
    return giveTo(*given, m_instance.folder, serverAccount());
}

// The instance's folder and the cluster's folder in it, which the server account made, are its
// alone as the data folder above them is. What stands in place of the cluster's folder, or none,
// and a cluster's folder of another account's, are the helper's to tell, which works in the
// instance's folder.
LocalServer::Result LocalServer::checkAccountsLevels() const
{
    const OwnFile instance(m_instance.folder, O_RDONLY | O_DIRECTORY);
    if (!instance.ok())
        return failure(instance.reason());
    QString reason = accountsFolderRefused(instance, m_instance.folder, serverAccount(), InstanceFolder);
    const OwnFile cluster(QStringLiteral("data"), O_RDONLY | O_DIRECTORY, instance.fd());
    struct stat folders[2] {};
    if (reason.isEmpty() && cluster.ok() && ::fstat(instance.fd(), &folders[0]) == 0 && ::fstat(cluster.fd(), &folders[1]) == 0
        && folders[0].st_uid == folders[1].st_uid)
        reason = accountsFolderRefused(cluster, dataFolder(), serverAccount(), ClusterFolder);
    return reason.isEmpty() ? success() : failure(reason);
}

LocalServer::Result LocalServer::makeDataFolder(const QString &folder, const QString &account)
{
    FolderWalk walk;
    walk.rootsAlone = true;
    QString reason;
    const std::unique_ptr<OwnFile> made = madeFolder(folder, &reason, &walk);
    if (!made)
        return failure(reason);
    if (walk.made)
        return giveTo(*made, folder, account);
    reason = accountsFolderRefused(*made, folder, account, DataFolder);
    return reason.isEmpty() ? success() : failure(reason);
}

// A user's own data/ may be a link to another disk.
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
    const QString file = dataFolder() + QLatin1Char('/') + QLatin1String(SettingsFile);
    const QByteArray wanted = serverSettings();
    const QString cannotWrite = QStringLiteral("Az adatbázis-kiszolgáló beállításai nem írhatók: %1").arg(file);
    const OwnFile current(file, O_RDONLY);
    if (!current.ok() && !current.missing())
        return failure(current.reason());
    if (!current.ok() || current.size() != wanted.size() || current.read(wanted.size()) != wanted) {
        const QString fresh = file + QLatin1String(".new");
        ::unlink(QFile::encodeName(fresh).constData());
        const OwnFile written(fresh, O_WRONLY | O_CREAT | O_EXCL);
        if (!written.ok() || !written.write(wanted)
            || ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(file).constData()) != 0)
            return failure(written.reason().isEmpty() ? cannotWrite : written.reason());
    }
    const QString confPath = dataFolder() + QLatin1String("/postgresql.conf");
    const OwnFile conf(confPath, O_RDWR | O_APPEND | O_CREAT);
    if (!conf.ok())
        return failure(conf.reason().isEmpty() ? cannotWrite : conf.reason());
    if (conf.size() > ConfigurationBytes)
        return failure(QStringLiteral("A kiszolgáló mappájában túl nagy fájl áll: %1").arg(confPath));
    if (conf.read(ConfigurationBytes).split('\n').contains(includeLine().toUtf8()))
        return success();
    return conf.write(includeLine().toUtf8() + '\n') ? success() : failure(cannotWrite);
}

LocalServer::Result LocalServer::underLock(const std::function<Result()> &work)
{
    Result result = prepareFolder();
    if (!result.ok)
        return result;
    // The holder may be creating the cluster and then starting it, which takes its time; the lock of
    // a program that ended is let go with it.
    const OwnFile lock(m_instance.folder + QLatin1String(LockFile), O_RDWR | O_CREAT);
    if (!lock.ok())
        return failure(lock.reason().isEmpty()
                           ? QStringLiteral("A kiszolgáló mappájában nem hozható létre a zárolófájl: %1").arg(m_instance.folder + QLatin1String(LockFile))
                           : lock.reason());
    const QDeadlineTimer deadline(LockSeconds * 1000);
    if (::flock(lock.fd(), LOCK_EX | LOCK_NB) != 0)
        notice(QStringLiteral("Egy másik program most hozza létre vagy indítja az adatbázis-kiszolgálót; a program megvárja, legfeljebb "
                              "%1 másodpercig (zárolófájl: %2).")
                   .arg(LockSeconds)
                   .arg(m_instance.folder + QLatin1String(LockFile)));
    while (::flock(lock.fd(), LOCK_EX | LOCK_NB) != 0) {
        if (deadline.hasExpired())
            return failure(QStringLiteral("Az adatbázis-kiszolgálót egy másik program hozza létre vagy indítja, és nem végzett időben: %1")
                               .arg(m_instance.folder));
        QThread::msleep(50);
    }
    return work();
}

LocalServer::Result LocalServer::ensureCluster()
{
    if (runningAsRoot())
        return handOver(QStringLiteral("ensureCluster"), 0);
    return underLock([this] {
        const Result created = createCluster();
        return created.ok ? writeSettings() : created;
    });
}

LocalServer::Result LocalServer::ensureRunning(int waitSeconds)
{
    if (runningAsRoot())
        return handOver(QStringLiteral("ensureRunning"), waitSeconds);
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

// initdb fills a folder of its own that becomes data/ only when complete: what a creation cut short
// left in it is made again. A data/ without PG_VERSION (a disk not mounted under a link, a damaged
// cluster) is never removed nor replaced.
LocalServer::Result LocalServer::createCluster()
{
    if (clusterExists())
        return success();
    if (statusOf(dataFolder()).exists) {
        const QString unreadable = notOwnCluster();
        if (!unreadable.isEmpty())
            return failure(unreadable);
        return failure(QStringLiteral("Az adatbázis-kiszolgáló adatkönyvtárában nincs adatbázis (nincs benne PG_VERSION fájl): %1\n"
                                      "A program az adatokhoz nem nyúlt. Ellenőrizze, hogy csatlakoztatva van-e a lemez, amelyen az "
                                      "adatok állnak, és hogy nem sérült-e meg az adatbázis!")
                           .arg(dataFolder()));
    }
    if (m_instance.password.isEmpty())
        return failure(QStringLiteral("Az adatbázis-kiszolgáló létrehozásához meg kell adni az SQL jelszót."));
    QString reason;
    const QString bin = programFolder(&reason);
    if (bin.isEmpty())
        return failure(reason);
    const QString building = QStringLiteral("data.new");
    const QString pwFile = m_instance.folder + QLatin1String("/initdb.pw");
    ::unlink(QFile::encodeName(pwFile).constData());
    if (runInFolder({QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("--"), building}).exitCode != 0)
        return failure(QStringLiteral("A félbehagyott adatbázis-kiszolgáló mappája nem törölhető: %1").arg(m_instance.folder + QLatin1Char('/') + building));
    // The password reaches initdb through a file made new and closed to others, removed right after.
    {
        const OwnFile password(pwFile, O_WRONLY | O_CREAT | O_EXCL);
        if (!password.ok() || !password.write(m_instance.password.toUtf8()))
            return failure(QStringLiteral("Az ideiglenes jelszófájl nem írható: %1").arg(pwFile));
    }
    const Run run = runInFolder({bin + QLatin1String("/initdb"), QStringLiteral("-D"), building, QStringLiteral("-U"), m_instance.superuser,
                                 QStringLiteral("--pwfile=initdb.pw"), QStringLiteral("--auth-local=scram-sha-256"),
                                 QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                 QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--locale-provider=icu"), QStringLiteral("--icu-locale=hu-HU")},
                                InitdbSeconds * 1000);
    ::unlink(QFile::encodeName(pwFile).constData());
    if (run.exitCode != 0)
        return failure(QStringLiteral("Az adatbázis-kiszolgáló létrehozása nem sikerült:\n%1").arg(run.output.trimmed()));
    const QString made = m_instance.folder + QLatin1Char('/') + building;
    // Other workstations log in with their password over the network.
    if (!m_instance.listenAddresses.isEmpty()) {
        const OwnFile hba(made + QLatin1String("/pg_hba.conf"), O_WRONLY | O_APPEND);
        if (!hba.ok() || !hba.write("host    all             all             all                     scram-sha-256\n"))
            return failure(QStringLiteral("Az adatbázis-kiszolgáló beállításai nem írhatók: %1").arg(made + QLatin1String("/pg_hba.conf")));
    }
    if (!movedIntoPlace(QFile::encodeName(made), QFile::encodeName(dataFolder())))
        return failure(QStringLiteral("Az adatbázis-kiszolgáló mappája nem nevezhető át: %1").arg(made));
    return success();
}

// A data/ that an earlier version's account left (postgres's, closed to others) hides its PG_VERSION
// from this account: its owner is named, with the command that hands it over. A data/ that is a link
// is not: the folder it leads to is no cluster of the account's to hand over (a disk not mounted, or
// a link the account planted to a folder of root's).
QString LocalServer::notOwnCluster() const
{
    struct stat data {};
    const QByteArray version = QFile::encodeName(dataFolder() + QLatin1String("/PG_VERSION"));
    if (::access(version.constData(), F_OK) == 0 || errno != EACCES || ::lstat(QFile::encodeName(dataFolder()).constData(), &data) != 0
        || !S_ISDIR(data.st_mode) || data.st_uid == geteuid())
        return QString();
    const group *own = getgrgid(getegid());
    const QString account = accountName(geteuid());
    return QStringLiteral("Az adatbázis-kiszolgáló adatkönyvtára a(z) %1 felhasználóé, a kiszolgáló %2 felhasználója nem olvashatja: %3\n"
                          "A program az adatokhoz nem nyúlt. A rendszergazda ezzel a paranccsal adhatja át az adatokat a kiszolgáló "
                          "felhasználójának: chown -R %2:%4 %5")
        .arg(accountName(data.st_uid), account, dataFolder(), own ? QString::fromLocal8Bit(own->gr_name) : QString::number(getegid()),
             shellWord(dataFolder()));
}

QString LocalServer::logTail() const
{
    const OwnFile log(m_instance.folder + QLatin1String("/server.log"), O_RDONLY);
    if (!log.ok())
        return log.reason();
    const qint64 from = qMax<qint64>(0, log.size() - LogTailBytes);
    QByteArray tail = log.read(LogTailBytes, from);
    tail.replace('\0', QByteArray());
    const QList<QByteArray> lines = tail.trimmed().split('\n');
    return QString::fromUtf8(lines.mid(qMax<qsizetype>(0, lines.size() - 5)).join('\n'));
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
                                (waitSeconds + 10) * 1000);
    if (run.exitCode != 0)
        return failure(QStringLiteral("Az adatbázis-kiszolgáló nem indult el:\n%1\n%2").arg(run.output.trimmed(), logTail()));
    return success();
}

LocalServer::Result LocalServer::stop(int waitSeconds)
{
    if (!isRunning())
        return success();
    if (runningAsRoot())
        return handOver(QStringLiteral("stop"), waitSeconds);
    QString reason;
    const QString bin = programFolder(&reason);
    if (bin.isEmpty())
        return failure(reason);
    const Run run = runInFolder({bin + QLatin1String("/pg_ctl"), QStringLiteral("stop"), QStringLiteral("-D"), QStringLiteral("data"),
                                 QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"), QString::number(waitSeconds)},
                                (waitSeconds + 10) * 1000);
    return run.exitCode == 0 ? success() : failure(run.output.trimmed());
}

} // namespace localserver
