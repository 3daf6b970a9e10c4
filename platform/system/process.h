#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// Starting another program and waiting for it, behind a replaceable runner, so that tests can see
// what was started and stand in for a program that fails or is killed.
namespace sys {

struct Process {
    QString program;
    QStringList arguments;
    // Added to (or replacing in) the program's own environment: the only way a secret reaches a child.
    QProcessEnvironment environment;
    QString workingFolder;
    int timeoutMs = 30000;
};

struct ProcessResult {
    bool started = false;
    bool finished = false;     // ended on its own, by exit rather than by a signal, within the time
    int exitCode = -1;
    QString output;            // standard output and error together
    bool ok() const { return started && finished && exitCode == 0; }
};

using ProcessRunner = std::function<ProcessResult(const Process &)>;

ProcessResult runProcess(const Process &process);
// Replaces the runner; an empty function restores the real one.
void setProcessRunner(ProcessRunner runner);
// The real runner, for a replacement that watches and passes on.
ProcessResult startAndWait(const Process &process);

} // namespace sys
