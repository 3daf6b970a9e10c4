#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// Starting another program and waiting for it, behind a replaceable runner, so that tests can see
// what was started and stand in for a program that fails or is killed.
// Every program starts in a session of its own, with no terminal, its standard input /dev/null,
// none of this process's other descriptors, and its output read through a pipe with a bound; a
// timeout ends its whole process group.
namespace sys {

// The most a secret handed through its pipe may be: the runner refuses a longer one, and the program
// that reads it reads no more.
inline constexpr qsizetype SecretBytes = 65536;

struct Process {
    QString program;
    QStringList arguments;
    // Added to (or replacing in) the program's own environment: the only way a secret reaches a child
    // of the same account.
    QProcessEnvironment environment;
    QString workingFolder;
    int timeoutMs = 30000;
    // Run by root as this other account: its environment holds a fixed PATH, the account's HOME and
    // LANG and the variables of environment, nothing of root's own. program is then an absolute path,
    // run from a descriptor root opened, so that the account needs no way into its folder; the
    // account must have the right to execute the file, or the reason names it. What the program
    // writes becomes root's text through accountMessage (platform/system/accounttext.h).
    QString account;
    // With account: the program's file opened already (the running program's own image, whatever
    // became of its path), run in place of the file its path names now; program then only names it.
    int image = -1;
    // Handed to the program through a pipe it reads at descriptor 3 (at most SecretBytes).
    QByteArray secret;
    // The most of the output kept; what comes beyond it is read and dropped.
    qsizetype outputLimit = 1024 * 1024;
    // When set, the program's standard error is not part of its output: each of its lines is handed
    // here as it comes, under the rule of accountText, at most MessageLines of them.
    std::function<void(const QString &line)> errorLine;
    // With account: a program of its session stopped (SIGSTOP) for this long in all is no longer
    // waited for: its process group is killed, and the result says stopped. 0: no such bound.
    int stoppedTimeoutMs = 0;
    // With stoppedTimeoutMs: told at once when the program is found stopped, what it waits for.
    std::function<void(const QString &line)> notice;
};

struct ProcessResult {
    bool started = false;
    bool finished = false;     // ended on its own, by exit rather than by a signal, within the time
    int exitCode = -1;
    QString output;            // standard output and error together
    bool timedOut = false;     // its time ran out and its process group was killed
    bool stopped = false;      // it stood stopped past stoppedTimeoutMs and its process group was killed
    bool ok() const { return started && finished && exitCode == 0; }
};

using ProcessRunner = std::function<ProcessResult(const Process &)>;

ProcessResult runProcess(const Process &process);
// Replaces the runner; an empty function restores the real one.
void setProcessRunner(ProcessRunner runner);
// The real runner, for a replacement that watches and passes on.
ProcessResult startAndWait(const Process &process);

} // namespace sys
