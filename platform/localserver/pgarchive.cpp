/*
 * Runs pg_dump and pg_restore as child processes to write, inspect and restore the archive of one
 * database. Each operation gets its program from clientTool and adds its own options; the two that
 * talk to a server take their login from connectTo, while the listing needs only the file. No
 * state is kept between calls, and a failure comes back in the returned result.
 */
#include "platform/localserver/pgarchive.h"

#include "platform/localserver/localserver.h"

#include <QRegularExpression>

namespace localserver {

namespace {

// The client programs stand beside the server's in Debian's versioned folder.
sys::Process clientTool(const QString &tool, int timeoutMs)
{
    sys::Process process;
    // The newest installed version is used, whatever the server's own; pg_dump refuses a server
    // newer than itself. With no versioned folder the bare tool name is passed on.
    const QString bin = LocalServer::binFolder();
    process.program = bin.isEmpty() ? tool : bin + QLatin1Char('/') + tool;
    process.timeoutMs = timeoutMs;
    return process;
}

void connectTo(sys::Process &process, const db::ConnectParams &params)
{
    // --no-password makes a tool fail instead of waiting at a prompt nobody would answer.
    process.arguments << QStringLiteral("--host=") + params.host << QStringLiteral("--port=") + QString::number(params.port)
                      << QStringLiteral("--username=") + params.user << QStringLiteral("--no-password")
                      << QStringLiteral("--dbname=") + params.database;
    process.environment.insert(QStringLiteral("PGPASSWORD"), params.password);
    process.environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(params.connectTimeoutSeconds));
    // A password file or service of the account must not change whom the tool logs in as.
    process.environment.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/dev/null"));
    process.environment.insert(QStringLiteral("PGSERVICEFILE"), QStringLiteral("/dev/null"));
}

// Finds one "; label: value" line of the listing: "; Dump Version: 1.14-0" gives "1.14-0". A label
// that is not there gives an empty string.
QString headerValue(const QString &output, const QString &label)
{
    const QRegularExpression line(QStringLiteral("^;\\s*%1:\\s*(.*)$").arg(QRegularExpression::escape(label)),
                                  QRegularExpression::MultilineOption);
    return line.match(output).captured(1).trimmed();
}

} // namespace

sys::ProcessResult dumpDatabase(const db::ConnectParams &params, const QString &file, int timeoutMs)
{
    sys::Process process = clientTool(QStringLiteral("pg_dump"), timeoutMs);
    process.arguments << QStringLiteral("--format=custom") << QStringLiteral("--file=") + file;
    connectTo(process, params);
    return sys::runProcess(process);
}

ArchiveInfo readArchive(const QString &file)
{
    sys::Process process = clientTool(QStringLiteral("pg_restore"), 120000);
    // After "--" a file name that begins with a dash is still read as a file.
    process.arguments << QStringLiteral("--list") << QStringLiteral("--") << file;
    const sys::ProcessResult run = sys::runProcess(process);
    ArchiveInfo info;
    info.output = run.output;
    info.archiveVersion = headerValue(run.output, QStringLiteral("Dump Version"));
    info.serverVersion = headerValue(run.output, QStringLiteral("Dumped from database version"));
    // pg_restore also lists tar and directory archives, so a good exit alone does not prove the
    // custom format.
    info.ok = run.ok() && headerValue(run.output, QStringLiteral("Format")) == QLatin1String("CUSTOM");
    return info;
}

sys::ProcessResult restoreArchive(const db::ConnectParams &params, const QString &file, int timeoutMs)
{
    sys::Process process = clientTool(QStringLiteral("pg_restore"), timeoutMs);
    process.arguments << QStringLiteral("--exit-on-error") << QStringLiteral("--single-transaction") << QStringLiteral("--no-owner")
                      << QStringLiteral("--no-privileges");
    connectTo(process, params);
    // This must follow connectTo, since options added after "--" would be taken as file names.
    process.arguments << QStringLiteral("--") << file;
    return sys::runProcess(process);
}

} // namespace localserver
