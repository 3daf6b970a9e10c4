#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A private PostgreSQL cluster that the program creates and starts itself on the server computer.
namespace localserver {

struct Instance {
    QString folder;            // the instance's own folder: data/, the socket and server.log live here
    int port = 5433;
    QString superuser;         // the login created by initdb
    QString password;          // its password (scram-sha-256)
    QString listenAddresses;   // "*" to serve other workstations, empty for the socket only
    // Who makes and runs the cluster when root sets it up; empty: the owner of the folder, or of
    // the folder above it.
    QString account;
    // Where the server programs of each major version stand (<root>/<version>/bin), as Debian keeps them.
    QString programRoot = QString::fromLatin1(DefaultProgramRoot);

    static constexpr const char *DefaultProgramRoot = "/usr/lib/postgresql";
};

struct Result {
    bool ok = false;
    QString reason;            // why it failed, in words for the user
    // Set when another account's program wrote reason (root's helper, run as the server's account):
    // the line naming it, under which root shows reason set apart (sys::accountBlock).
    QString writer;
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
    // means listens alike. What a creation that did not finish left in data.new is made again; a
    // data/ that holds no cluster is never touched: the reason names it. Programs started together
    // take turns through a lock on dulvemo.lock in the instance folder. Every file of the folder is
    // opened without following a link or waiting on a pipe, and read with a bound: anything but a
    // regular file is refused, naming it.
    // Run as root, root only makes the instance folder and gives it to the account the cluster
    // belongs to; everything inside it is done by the helper (setHelper) started again as that
    // account.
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
    // Root's making of the folder that holds the instances' folders (the installation's data folder)
    // for the server account: walked from "/" without following a link, with every level above it
    // root's and writable by no other account (a sticky one too), so that no one else can change what
    // its path names; the reason names the level refused, or the link met and where it leads. A
    // missing folder is made and given to the account through the folder opened; one that is there
    // is taken as it is only when it is the account's and neither its group nor others may write it
    // (the reason names the command that mends it).
    static Result makeDataFolder(const QString &folder, const QString &account);

    // The program that does root's work in the folder, started again as the server account in a
    // session of its own with a clean environment, the password handed through a pipe. It is opened
    // here, and that file is what runs, whatever becomes of its path. Without one, root makes and
    // starts no cluster.
    static void setHelper(const QString &program);
    // Called first in main() of a program that may manage a cluster as root: makes the program's
    // running image its own helper, and when this run is that helper, does the work and gives the
    // exit code.
    static std::optional<int> helperRun(int argc, char *argv[]);
    // Where the program's word while it works goes (that it waits for another program's lock): to
    // standard error when none is set. Run as root, what the helper says reaches it at once, under
    // the rule of sys::accountText and set apart (sys::accountHeading, each line indented), and so
    // does root's own word when the helper stands stopped (SIGSTOP): root waits for it 30 seconds at
    // most, then ends it.
    static void setNotice(std::function<void(const QString &)> notice);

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
    // Runs a program in the instance folder, as the account this program runs as.
    Run runInFolder(const QStringList &command, int timeoutMs = 30000) const;
    // Root's part: the folder made and given, then the helper started as the server account.
    Result handOver(const QString &command, int waitSeconds);
    Result prepareFolder() const;
    Result prepareFolderAsRoot() const;
    Result checkAccountsLevels() const;
    QString clusterVersion(QString *reason) const;
    // The settings the server runs with: data/dulvemo.conf as the configuration syntax quotes them.
    QByteArray serverSettings() const;
    Result writeSettings() const;
    Result underLock(const std::function<Result()> &work);
    Result createCluster();
    // Why this account cannot see into a data/ of another's; empty when that is not the case.
    QString notOwnCluster() const;
    Result start(int waitSeconds);
    QString logTail() const;

    Instance m_instance;
};

} // namespace localserver
