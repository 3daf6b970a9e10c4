#include "platform/system/process.h"

#include "platform/system/accounttext.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <grp.h>
#include <spawn.h>
#include <sys/stat.h>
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

// Which processes of the session that the child leads stand stopped, by a signal or a tracer.
struct SessionStops {
    bool leader = false;   // the child: runuser, which stops itself when the program it runs stops
    bool others = false;   // the program it runs, or one of that program's
    bool running = false;  // a process of the session but the child runs
};

SessionStops sessionStops(pid_t session)
{
    SessionStops stops;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.read(1024);
        // After the name in parentheses: state, parent, group, session.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 4 || fields[3].toLongLong() != session)
            continue;
        const bool stopped = fields[0] == "T" || fields[0] == "t";
        if (pid.toLongLong() == session)
            stops.leader = stopped;
        else
            (stopped ? stops.others : stops.running) = true;
    }
    return stops;
}

// Measures how long in all the program run as an account stood stopped, looking twice a second, and
// tells process.notice once, the first time it finds it stopped. runuser, which is this process's own,
// is continued when it alone stands stopped: the program it runs was stopped and continued since.
class StopWatch {
public:
    StopWatch(pid_t pid, const Process &process) : m_pid(pid), m_process(process) {}
    // The bound passed.
    bool expired()
    {
        if (m_process.stoppedTimeoutMs <= 0 || (m_look.isValid() && m_look.elapsed() < 500))
            return false;
        const qint64 since = m_look.isValid() ? m_look.restart() : 0;
        if (!m_look.isValid())
            m_look.start();
        SessionStops stops = sessionStops(m_pid);
        if (stops.leader && stops.running && !stops.others)
            ::kill(m_pid, SIGCONT);
        else if (stops.leader && !stops.running)
            stops.others = true;
        if (!stops.others) {
            m_wasStopped = false;
            return false;
        }
        if (m_wasStopped)
            m_stoppedMs += since;
        m_wasStopped = true;
        if (!m_told && m_process.notice)
            m_process.notice(QStringLiteral("%1 meg van állítva (SIGSTOP); a program legfeljebb %2 másodpercig várja, hogy folytatódjon, "
                                            "aztán leállítja.")
                                 .arg(accountProgram(m_process.account, m_process.program))
                                 .arg(m_process.stoppedTimeoutMs / 1000));
        m_told = true;
        return m_stoppedMs >= m_process.stoppedTimeoutMs;
    }

private:
    pid_t m_pid;
    const Process &m_process;
    QElapsedTimer m_look;
    qint64 m_stoppedMs = 0;
    bool m_wasStopped = false;
    bool m_told = false;
};

// Reads what the child writes until it ends, its time runs out or it stood stopped too long, keeping
// at most limit bytes of its output; its standard error, when read apart (errors >= 0), goes to
// errorLine line by line.
void collect(pid_t pid, int output, int errors, const Process &process, bool asAccount, ProcessResult &result)
{
    QDeadlineTimer deadline(process.timeoutMs);
    StopWatch stops(pid, process);
    QByteArray kept;
    AccountLines errorLines;
    qsizetype handed = 0;
    const auto hand = [&](const QList<QByteArray> &lines) {
        for (const QByteArray &line : lines)
            if (handed++ < MessageLines)
                process.errorLine(QString::fromUtf8(line));
    };
    pollfd ready[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
    for (pollfd &fd : ready)
        if (fd.fd >= 0)
            ::fcntl(fd.fd, F_SETFL, ::fcntl(fd.fd, F_GETFL) | O_NONBLOCK);
    int status = 0;
    const auto drain = [&] {
        for (pollfd &fd : ready) {
            char buffer[65536];
            ssize_t n;
            while (fd.fd >= 0 && (n = ::read(fd.fd, buffer, sizeof buffer)) > 0) {
                if (fd.fd == errors)
                    hand(errorLines.add(QByteArrayView(buffer, n)));
                else
                    kept.append(buffer, qMin<qsizetype>(n, qMax<qsizetype>(0, process.outputLimit - kept.size())));
            }
            if (fd.fd >= 0 && n == 0)
                fd.fd = -1;
        }
    };
    for (;;) {
        if (ready[0].fd >= 0 || ready[1].fd >= 0) {
            ::poll(ready, 2, deadline.isForever() ? 50 : int(qMin<qint64>(deadline.remainingTime(), 50)));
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
        const bool stopped = asAccount && stops.expired();
        if (stopped || deadline.hasExpired()) {
            // The child leads a session of its own: its whole group ends with it.
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            drain();
            (stopped ? result.stopped : result.timedOut) = true;
            break;
        }
    }
    hand(errorLines.finish());
    result.output = asAccount ? accountMessage(kept) : QString::fromLocal8Bit(kept);
}

// The account runs the program through the descriptor: it needs the right to execute the file, as
// its owner, a member of its group, or another. Empty when it has it, else why not.
QString missingRight(int program, const Process &process)
{
    struct stat status {};
    const passwd *pw = getpwnam(QFile::encodeName(process.account).constData());
    if (!pw || ::fstat(program, &status) != 0)
        return QStringLiteral("%1: %2").arg(process.program, QString::fromLocal8Bit(strerror(errno)));
    mode_t right = S_IXOTH;
    if (pw->pw_uid == status.st_uid) {
        right = S_IXUSR;
    } else {
        int count = 64;
        std::vector<gid_t> groups(static_cast<size_t>(count));
        if (::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count) < 0) {
            groups.resize(size_t(count));
            ::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count);
        }
        groups.resize(size_t(qMax(count, 0)));
        if (std::find(groups.begin(), groups.end(), status.st_gid) != groups.end())
            right = S_IXGRP;
    }
    if (S_ISREG(status.st_mode) && (status.st_mode & right))
        return QString();
    const passwd *owner = getpwuid(status.st_uid);
    return QStringLiteral("A(z) %1 felhasználónak nincs futtatási joga a programra, amelyet a nevében kellene futtatni (tulajdonosa: %2, "
                          "jogai: %3): %4\nA rendszergazda így adhatja meg: chmod go+rx %4")
        .arg(process.account, owner ? QString::fromLocal8Bit(owner->pw_name) : QString::number(status.st_uid),
             QStringLiteral("%1").arg(status.st_mode & 07777, 4, 8, QLatin1Char('0')), process.program);
}

} // namespace

ProcessResult startAndWait(const Process &process)
{
    ProcessResult result;
    const bool asAccount = !process.account.isEmpty();
    Descriptor outputRead, outputWrite, errorRead, errorWrite, secretRead, secretWrite, program;
    if (!makePipe(outputRead, outputWrite) || (process.errorLine && !makePipe(errorRead, errorWrite))) {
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
        program = Descriptor(process.image >= 0 ? ::fcntl(process.image, F_DUPFD_CLOEXEC, 0)
                                                : ::open(QFile::encodeName(process.program).constData(), O_RDONLY | O_CLOEXEC));
        if (program.get() < 0) {
            result.output = QStringLiteral("%1: %2").arg(process.program, QString::fromLocal8Bit(strerror(errno)));
            return result;
        }
        result.output = missingRight(program.get(), process);
        if (!result.output.isEmpty())
            return result;
        // runuser, by its path whatever the caller's PATH, becomes the account; env then enters the
        // folder and leaves only the variables given.
        line = QStringList{QStringLiteral("/usr/sbin/runuser"), QStringLiteral("-u"), process.account, QStringLiteral("--"), QStringLiteral("env"),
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
    posix_spawn_file_actions_adddup2(&actions, process.errorLine ? errorWrite.get() : outputWrite.get(), 2);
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
    errorWrite.reset();
    secretRead.reset();
    program.reset();
    if (failed != 0) {
        result.output = QStringLiteral("%1: %2").arg(line.first(), QString::fromLocal8Bit(strerror(failed)));
        return result;
    }
    result.started = true;
    collect(pid, outputRead.get(), errorRead.get(), process, asAccount, result);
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
