#include "platform/settings/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

QString &baseFolder()
{
    static QString folder;
    return folder;
}

std::unique_ptr<QSettings> open(Scope scope)
{
    const QSettings::Scope qscope = scope == Scope::System ? QSettings::SystemScope : QSettings::UserScope;
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    if (!baseFolder().isEmpty()) {
        const QString sub = scope == Scope::System ? QStringLiteral("/system/") : QStringLiteral("/user/");
        return std::make_unique<QSettings>(baseFolder() + sub + organisation + QLatin1Char('/') + application + QLatin1String(".conf"),
                                           QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::NativeFormat, qscope, organisation, application);
}

// A section may end in a separator; both spellings address the same group.
QString key(const QString &section, const QString &name)
{
    QString group = section;
    while (group.endsWith(QLatin1Char('\\')) || group.endsWith(QLatin1Char('/')))
        group.chop(1);
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

bool fileStatus(const QString &file, struct stat &status)
{
    return ::stat(QFile::encodeName(file).constData(), &status) == 0;
}

// The file is there but this account may not open it, or may not pass a folder on its way (where
// a missing file cannot be told from a closed one).
bool closedToThisAccount(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES;
}

// QSettings copies the mode of an existing file onto the one it writes: a password's file is
// made closed before it is first written, so that it is never open for a moment.
void createClosed(const QString &file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
}

// QSettings writes the new content into a copy that takes the old file's mode first: a password
// goes only into a file that is already closed to other accounts.
bool closeToOthers(const QString &file, const struct stat &status)
{
    return !(status.st_mode & S_IRWXO) || ::chmod(QFile::encodeName(file).constData(), status.st_mode & 07777 & ~S_IRWXO) == 0;
}

// QSettings replaces the file with a new one it writes beside it, with the old file's mode, and
// renames it into place. The new file takes the group of the writing thread's file-system identity:
// while this lives, that is the old file's group, so that the accounts that read the file through
// its group never meet a copy closed to them. Only the calling thread changes; an account that
// may not take the group (one it has only among its supplementary groups) keeps its own.
class WriteAsGroup {
public:
    explicit WriteAsGroup(gid_t group)
        : m_previous(static_cast<gid_t>(::setfsgid(group)))
    {
    }
    ~WriteAsGroup() { ::setfsgid(m_previous); }
    WriteAsGroup(const WriteAsGroup &) = delete;
    WriteAsGroup &operator=(const WriteAsGroup &) = delete;

private:
    gid_t m_previous;
};

// The file's group and mode after the write, for a writer that could not take the group beforehand
// (and a new file, which has the writer's). before is null for a new file.
bool keepAccess(const QString &file, const struct stat *before, bool secret)
{
    struct stat now {};
    if (!fileStatus(file, now))
        return false;
    const QByteArray path = QFile::encodeName(file);
    if (before && now.st_gid != before->st_gid && ::chown(path.constData(), static_cast<uid_t>(-1), before->st_gid) != 0)
        return false;
    mode_t mode = (before ? before->st_mode : now.st_mode) & 07777;
    if (secret)
        mode &= ~S_IRWXO;
    return ::chmod(path.constData(), mode) == 0;
}

bool writeValue(Scope scope, const QString &section, const QString &name, const QString &value, bool secret)
{
    const auto store = open(scope);
    // Closing a window writes its size: an unchanged value costs no rewrite of the file.
    if (!secret && store->contains(key(section, name)) && store->value(key(section, name)).toString() == value)
        return true;
    if (!store->isWritable())
        return false;
    const QString file = store->fileName();
    struct stat before {};
    const bool existed = fileStatus(file, before);
    if (!existed && secret)
        createClosed(file);
    if (existed && secret && !closeToOthers(file, before))
        return false;
    store->setValue(key(section, name), value);
    {
        const WriteAsGroup group(existed ? before.st_gid : getegid());
        store->sync();
    }
    return store->status() == QSettings::NoError && keepAccess(file, existed ? &before : nullptr, secret);
}

} // namespace

void setBaseFolder(const QString &folder)
{
    baseFolder() = folder;
}

QString read(Scope scope, const QString &section, const QString &name, const QString &defaultValue, bool *found)
{
    const auto store = open(scope);
    const QString k = key(section, name);
    const bool exists = store->contains(k);
    if (found)
        *found = exists;
    return exists ? store->value(k).toString() : defaultValue;
}

bool write(Scope scope, const QString &section, const QString &name, const QString &value)
{
    return writeValue(scope, section, name, value, false);
}

QString readSecret(Scope scope, const QString &section, const QString &name, const QString &defaultValue, SecretRefusal *refusal)
{
    const auto store = open(scope);
    const QString k = key(section, name);
    auto refused = [&](SecretRefusal::Reason reason) {
        if (refusal)
            *refusal = {reason, store->fileName()};
        return defaultValue;
    };
    // The store reads such a file as an empty one.
    if (closedToThisAccount(store->fileName()))
        return refused(SecretRefusal::Reason::Unreadable);
    if (!store->contains(k))
        return defaultValue;
    struct stat status {};
    if (fileStatus(store->fileName(), status) && (status.st_mode & (S_IROTH | S_IWOTH)))
        return refused(SecretRefusal::Reason::OpenToOthers);
    return store->value(k).toString();
}

bool writeSecret(Scope scope, const QString &section, const QString &name, const QString &value)
{
    return writeValue(scope, section, name, value, true);
}

} // namespace settings
