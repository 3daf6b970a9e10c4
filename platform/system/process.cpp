#include "platform/system/process.h"

#include <QProcess>

namespace sys {

namespace {

ProcessRunner &runner()
{
    static ProcessRunner fn;
    return fn;
}

} // namespace

ProcessResult startAndWait(const Process &process)
{
    ProcessResult result;
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(process.environment);
    child.setProcessEnvironment(environment);
    if (!process.workingFolder.isEmpty())
        child.setWorkingDirectory(process.workingFolder);
    child.start(process.program, process.arguments);
    if (!child.waitForStarted(10000)) {
        result.output = child.errorString();
        return result;
    }
    result.started = true;
    if (!child.waitForFinished(process.timeoutMs)) {
        child.kill();
        child.waitForFinished(5000);
        result.output = QString::fromLocal8Bit(child.readAll());
        return result;
    }
    result.output = QString::fromLocal8Bit(child.readAll());
    result.finished = child.exitStatus() == QProcess::NormalExit;
    result.exitCode = result.finished ? child.exitCode() : -1;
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
