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

    // Creates the cluster on first use. A folder left by a creation that did not finish is made
    // again. Programs started together take turns through a lock file in the instance folder.
    Result ensureCluster();
    // Creates the cluster when missing and starts it when it is not running, waiting at most
    // waitSeconds for it to accept connections; under the same lock as ensureCluster.
    Result ensureRunning(int waitSeconds = 30);
    Result stop(int waitSeconds = 30);
    // The account the instance folder belongs to when this program may not manage its cluster (it
    // runs neither as that account nor as root): a system service's cluster. Empty otherwise.
    QString otherOwner() const;

    // The folder of the PostgreSQL server programs (initdb, pg_ctl), empty when none is installed.
    static QString binFolder();
    // The server refuses to run as root: then the cluster belongs to another account.
    static bool runningAsRoot();

private:
    struct Run {
        int exitCode = -1;
        QString output;
    };
    db::ConnectParams probe(const QString &host) const;
    // As root the server runs as another account: the owner of the instance folder or of the
    // folder holding it, the first of them that root does not own; the postgres account when root
    // owns both. A folder made for a service account thus hands its clusters to that account.
    QString serverAccount() const;
    Run runTool(const QString &tool, const QStringList &arguments, int timeoutMs) const;
    Result prepareFolder() const;
    // The settings the server runs with, given at each start and written into a new cluster's
    // configuration, so that a start by another means (a system service) runs it alike.
    QList<std::pair<QString, QString>> serverSettings() const;
    Result underLock(const std::function<Result()> &work);
    Result createCluster();
    Result start(int waitSeconds);
    QString logTail() const;

    Instance m_instance;
};

} // namespace localserver
