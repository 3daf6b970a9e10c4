#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>

// A private PostgreSQL cluster that the program creates and starts itself on the server computer.
namespace localserver {

struct Instance {
    QString folder;            // the instance's own folder: data/, the socket and server.log live here
    int port = 5433;
    QString superuser;         // the login created by initdb
    QString password;          // its password (scram-sha-256)
    QString listenAddresses;   // "*" to serve other workstations, empty for the socket only
    // Where the server programs of each major version stand (<root>/<version>/bin), as Debian keeps them.
    QString programRoot = QString::fromLatin1(DefaultProgramRoot);

    static constexpr const char *DefaultProgramRoot = "/usr/lib/postgresql";
};

struct Result {
    bool ok = false;
    QString reason;            // why it failed, in words for the user
};

class LocalServer {
public:
    using Result = localserver::Result;

    explicit LocalServer(Instance instance);

    const Instance &instance() const { return m_instance; }
    QString dataFolder() const;
    // The Unix socket lives in the instance folder; connect with it as the host.
    QString socketFolder() const { return m_instance.folder; }

    bool clusterExists() const;
    // This cluster answers at the socket in its folder: found by connecting, without logging in.
    bool isRunning() const;
    // What answers at the instance's TCP port on this computer, whichever server it is.
    db::Answer portAnswer() const;

    // Creates the cluster on first use and writes the server's settings into its configuration
    // (data/dulvemo.conf, included from postgresql.conf) when they differ, so that a start by any
    // means listens alike. A folder left by a creation that did not finish is made again. Programs
    // started together take turns through a lock file in the instance folder.
    // Run as root, everything inside the folder is done as the account the cluster belongs to, and
    // a symbolic link found where root would act is refused, naming it.
    Result ensureCluster();
    // Creates the cluster when missing and starts it when it is not running, waiting at most
    // waitSeconds for it to accept connections; under the same lock as ensureCluster.
    Result ensureRunning(int waitSeconds = 30);
    Result stop(int waitSeconds = 30);
    // The account the instance folder belongs to when this program may not manage its cluster (it
    // runs neither as that account nor as root): a system service's cluster. Empty otherwise.
    QString otherOwner() const;

    // The folder of the newest installed PostgreSQL server programs (initdb, pg_ctl, pg_dump), empty
    // when none is installed.
    static QString binFolder(const QString &root = QString::fromLatin1(Instance::DefaultProgramRoot));
    // The programs that run this cluster: those of the version in its data/PG_VERSION, the newest
    // for a cluster not made yet. Empty when they are not installed; reason then says why.
    QString programFolder(QString *reason) const;
    // The server refuses to run as root: then the cluster belongs to another account.
    static bool runningAsRoot();

private:
    struct Run {
        int exitCode = -1;
        QByteArray output;
    };
    db::ConnectParams probe(const QString &host) const;
    // As root the server runs as another account: the owner of the instance folder or of the
    // folder holding it, the first of them that root does not own; the postgres account when root
    // owns both. A folder made for a service account thus hands its clusters to that account.
    QString serverAccount() const;
    // Runs a command in folder (the instance folder when empty) with input on its standard input,
    // under umask 077; as root, as the server account, which also enters the folder: root opens
    // nothing there itself.
    Run runInFolder(const QStringList &command, const QByteArray &input = QByteArray(), int timeoutMs = 30000,
                    const QString &folder = QString()) const;
    Result prepareFolder() const;
    Result prepareFolderAsRoot() const;
    // As root: refuses a symbolic link in place of the folder or of what root itself touches there.
    Result refuseLinks() const;
    QString clusterVersion() const;
    // The settings the server runs with: data/dulvemo.conf as the configuration syntax quotes them.
    QByteArray serverSettings() const;
    Result writeSettings() const;
    Result underLock(const std::function<Result()> &work);
    Result createCluster();
    Result start(int waitSeconds);
    QString logTail() const;

    Instance m_instance;
};

} // namespace localserver
