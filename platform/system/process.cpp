#include "platform/system/process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sys {

namespace {

ProcessRunner &runner()
{
    static ProcessRunner fn;
    return fn;
}

// A descriptor this process holds while a child starts: closed with the object, and kept above the
// numbers the child's own descriptors get, so that setting those up never overwrites it.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
    {
        if (fd >= 0) {
            m_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
            ::close(fd);
        }
    }
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        reset();
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

bool makePipe(Descriptor &readEnd, Descriptor &writeEnd)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    readEnd = Descriptor(fds[0]);
    writeEnd = Descriptor(fds[1]);
    return readEnd.get() >= 0 && writeEnd.get() >= 0;
}

// The environment variables of an account's program: nothing of this process's own.
QStringList accountEnvironment(const QString &account, const QProcessEnvironment &added)
{
    const passwd *pw = getpwnam(QFile::encodeName(account).constData());
    QStringList variables{QStringLiteral("PATH=/usr/local/bin:/usr/bin:/bin"),
                          QStringLiteral("HOME=") + (pw ? QFile::decodeName(pw->pw_dir) : QStringLiteral("/")),
                          QStringLiteral("LANG=C.UTF-8")};
    return variables + added.toStringList();
}

// Reads what the child writes until it ends or its time runs out, keeping at most limit bytes.
void collect(pid_t pid, int output, const Process &process, ProcessResult &result)
{
    ::fcntl(output, F_SETFL, ::fcntl(output, F_GETFL) | O_NONBLOCK);
    QDeadlineTimer deadline(process.timeoutMs);
    QByteArray kept;
    bool open = true;
    int status = 0;
    const auto drain = [&] {
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(output, buffer, sizeof buffer)) > 0)
            kept.append(buffer, qMin<qsizetype>(n, qMax<qsizetype>(0, process.outputLimit - kept.size())));
        if (n == 0)
            open = false;
    };
    for (;;) {
        if (open) {
            pollfd ready{output, POLLIN, 0};
            ::poll(&ready, 1, deadline.isForever() ? 50 : int(qMin<qint64>(deadline.remainingTime(), 50)));
            drain();
        } else {
            QThread::msleep(5);
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            drain();
            result.finished = WIFEXITED(status);
            result.exitCode = result.finished ? WEXITSTATUS(status) : -1;
            break;
        }
        if (deadline.hasExpired()) {
            // The child leads a session of its own: its whole group ends with it.
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            drain();
            result.timedOut = true;
            break;
        }
    }
    result.output = QString::fromLocal8Bit(kept);
}

} // namespace

ProcessResult startAndWait(const Process &process)
{
    ProcessResult result;
    const bool asAccount = !process.account.isEmpty();
    Descriptor outputRead, outputWrite, secretRead, secretWrite, program;
    if (!makePipe(outputRead, outputWrite)) {
        result.output = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return result;
    }
    const bool secret = asAccount || !process.secret.isEmpty();
    // The secret waits in the pipe before the child starts, so that no write ever blocks on it.
    if (secret
        && (process.secret.size() > SecretBytes || !makePipe(secretRead, secretWrite)
            || ::write(secretWrite.get(), process.secret.constData(), size_t(process.secret.size())) != process.secret.size())) {
        result.output = QStringLiteral("A titok nem adható át: %1").arg(process.program);
        return result;
    }
    secretWrite.reset();

    QStringList line{process.program};
    line += process.arguments;
    QStringList environment;
    if (asAccount) {
        program = Descriptor(::open(QFile::encodeName(process.program).constData(), O_RDONLY | O_CLOEXEC));
        if (program.get() < 0) {
            result.output = QStringLiteral("%1: %2").arg(process.program, QString::fromLocal8Bit(strerror(errno)));
            return result;
        }
        // runuser becomes the account; env then enters the folder and leaves only the variables given.
        line = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), process.account, QStringLiteral("--"), QStringLiteral("env"),
                           QStringLiteral("-i"), QStringLiteral("-C"),
                           process.workingFolder.isEmpty() ? QStringLiteral("/") : process.workingFolder, QStringLiteral("--")}
             + accountEnvironment(process.account, process.environment) + QStringList{QStringLiteral("/proc/self/fd/4")} + process.arguments;
        environment = QStringList{QStringLiteral("PATH=/usr/sbin:/usr/bin:/sbin:/bin"), QStringLiteral("LANG=C.UTF-8")};
    } else {
        QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
        own.insert(process.environment);
        environment = own.toStringList();
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputWrite.get(), 1);
    posix_spawn_file_actions_adddup2(&actions, outputWrite.get(), 2);
    int next = 3;
    if (secret)
        posix_spawn_file_actions_adddup2(&actions, secretRead.get(), next++);
    if (asAccount)
        posix_spawn_file_actions_adddup2(&actions, program.get(), next++);
    posix_spawn_file_actions_addclosefrom_np(&actions, next);
    const QByteArray folder = QFile::encodeName(process.workingFolder);
    if (!asAccount && !folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<QByteArray> words, variables;
    for (const QString &word : std::as_const(line))
        words.push_back(QFile::encodeName(word));
    for (const QString &variable : std::as_const(environment))
        variables.push_back(variable.toLocal8Bit());
    std::vector<char *> argv, envp;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    for (QByteArray &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    outputWrite.reset();
    secretRead.reset();
    program.reset();
    if (failed != 0) {
        result.output = QStringLiteral("%1: %2").arg(line.first(), QString::fromLocal8Bit(strerror(failed)));
        return result;
    }
    result.started = true;
    collect(pid, outputRead.get(), process, result);
    return result;
}

ProcessResult runProcess(const Process &process)
{
    return runner() ? runner()(process) : startAndWait(process);
}

void setProcessRunner(ProcessRunner fn)
{
    runner() = std::move(fn);
}

} // namespace sys

#if defined(__SANITIZE_ADDRESS__)
// A program started again as another account has none of the caller's environment: the sanitizer
// build carries the leak setting of the test runs itself (Qt and libpq keep allocations until exit).
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}
#endif
