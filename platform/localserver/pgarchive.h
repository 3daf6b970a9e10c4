#pragma once

#include "platform/db/connection.h"
#include "platform/system/process.h"

#include <QString>

// One database in an archive file of pg_dump's custom format, and back. The client programs
// connect with the values of a program connection; the password reaches them only through their
// environment, never their arguments.
namespace localserver {

struct ArchiveInfo {
    bool ok = false;
    QString archiveVersion;    // the format's version ("1.14-0")
    QString serverVersion;     // the version of the server the database was dumped from
    QString output;            // what pg_restore said
};

// Dumps params.database into file (made or replaced); false when pg_dump did not finish well.
// The file may then hold part of an archive: callers write to a name of their own and rename.
sys::ProcessResult dumpDatabase(const db::ConnectParams &params, const QString &file, int timeoutMs);
// Reads the archive's table of contents: it opens as an archive of this server's programs.
ArchiveInfo readArchive(const QString &file);
// Restores the archive into the existing empty database params.database, all or nothing
// (one transaction, stopping at the first error). Owners and grants of the source are left out.
sys::ProcessResult restoreArchive(const db::ConnectParams &params, const QString &file, int timeoutMs);

} // namespace localserver
