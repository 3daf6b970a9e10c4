#include "platform/settings/settingsstore.h"
#include "tests/fixture/testserver.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Source = QStringLiteral(DULVEMO_SOURCE_DIR);

const QString PackageDatabase = QStringLiteral("/var/lib/dpkg/status");

// The first level, from "/" down to the folder and then everything in it (no link followed: a link
// in a test's folder leads to this build's own programs), that another account than root may write:
// one owned by another account, or that its group or others may write (sticky or not: another
// account could put a folder of its own in the place of one that root has not made yet); with its
// owner and mode. Empty when the folder is root's alone.
QString writableByAnother(const QString &folder)
{
    const auto another = [](const QString &path) {
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return path + QLatin1String(" (not found)");
        if (S_ISLNK(status.st_mode) || (status.st_uid == 0 && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0))
            return QString();
        const passwd *owner = getpwuid(status.st_uid);
        return QStringLiteral("%1 (owner %2, mode %3)")
            .arg(path, owner ? QString::fromLocal8Bit(owner->pw_name) : QString::number(status.st_uid))
            .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    };
    QString level;
    for (const QString &name : QDir::cleanPath(folder).split(QLatin1Char('/'))) {
        level += name.isEmpty() ? QString() : QLatin1Char('/') + name;
        const QString found = another(level.isEmpty() ? QStringLiteral("/") : level);
        if (!found.isEmpty())
            return found;
    }
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString found = another(entries.next());
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// Starts what root runs in a test, from the folder given: a level of it, or anything in it, that
// another account may write fails the test, as that account could put its own code there for root
// to run between the test's writing and root's run.
void startAsRoot(QProcess &process, const QStringList &command, const QString &folder)
{
    EXPECT_EQ(writableByAnother(folder), QString()) << "root would run from there";
    process.start(command.first(), command.mid(1));
}

// Runs a script of the tree in the folder as root, with the files given in place of the computer's.
bool runScript(const QString &folder, const QString &tree, const QString &script, const QList<std::pair<QString, QString>> &standIns = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SUDO_USER"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    startAsRoot(process, inPlaceOf(standIns) + QStringList{QStringLiteral("bash"), tree + QLatin1Char('/') + script}, folder);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A copy of the computer's package database, which stands in its place for a launcher that compares
// its time with the stamp of the last build: its time is the test's, and what is installed the same.
bool copyPackageDatabase(const QString &file, const QDateTime &time)
{
    QFile::remove(file);
    QFile copy(file);
    return QFile::copy(PackageDatabase, file) && copy.open(QIODevice::ReadWrite) && copy.setFileTime(time, QFileDevice::FileModificationTime);
}

// Writes a program, with its folders, that every account may run.
bool writeProgram(const QString &file, const QByteArray &text)
{
    QFile program(file);
    if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !program.open(QIODevice::WriteOnly) || program.write(text) != text.size())
        return false;
    program.close();
    return QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther
                                           | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// A folder of the test's in the folder given (/var/lib for a test's own, whose levels are root's
// alone, not the sticky /tmp), root's alone and passable by every account: root runs the trees and
// stand-ins in it, and starts the program as an account from there.
std::unique_ptr<QTemporaryDir> rootsFolder(const QString &in = QStringLiteral("/var/lib"))
{
    auto folder = std::make_unique<QTemporaryDir>(in + QLatin1String("/dulvemo-launcher-XXXXXX"));
    QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    return folder;
}

// A tree of the launcher's own in the test's folder: the entries root starts (run.sh, test.sh,
// .ci/run) and the scripts, nothing built; root's alone, whatever the modes of the source tree's files.
std::unique_ptr<QTemporaryDir> launcherTree(const QString &folder)
{
    auto tree = rootsFolder(folder);
    const QDir scripts(Source + QLatin1String("/scripts"));
    QStringList files{QStringLiteral("run.sh"), QStringLiteral("test.sh"), QStringLiteral(".ci/run")};
    for (const QString &script : scripts.entryList(QDir::Files))
        files << QStringLiteral("scripts/") + script;
    bool ok = QDir(tree->path()).mkdir(QStringLiteral("scripts")) && QDir(tree->path()).mkdir(QStringLiteral(".ci"));
    for (const QString &file : std::as_const(files)) {
        const QString copy = tree->filePath(file);
        ok = ok && QFile::copy(Source + QLatin1Char('/') + file, copy)
          && QFile::setPermissions(copy, QFile::permissions(copy) & ~(QFileDevice::WriteGroup | QFileDevice::WriteOther));
    }
    return ok ? std::move(tree) : nullptr;
}

// A command of the shell's that names the home of the account that runs it, where it writes.
const QByteArray AccountsHome = "\"$(getent passwd \"$(id -un)\" | cut -d: -f6)\"";

// The launcher's tree, in the test's folder logs, as scripts/prepare.sh leaves it after a good check
// and build, with stand-ins that write what they did: build/dulvemo, for the program, writes to
// program.log in the home of the account it runs as that account, whether it reads the
// installation values and whether its home is its own (so that its settings are its own), and to
// locale.log there the locale it got; the service's set-up writes "set up" to setup.log in logs.
// The set-up tool is this build's. The stamp, newer than every file of the tree, is made last.
std::unique_ptr<QTemporaryDir> preparedTree(const QDir &logs)
{
    auto tree = launcherTree(logs.path());
    const QByteArray program = "#!/bin/sh\nhome=" + AccountsHome + "\n{ printf '%s ' \"$(id -un)\"\n"
                               "  cat /etc/xdg/KALVORENTA/Dulvemo.conf >/dev/null 2>&1 && printf reads || printf 'cannot read'\n"
                               "  [ \"$HOME\" = \"$home\" ] && echo ' at home' || echo\n} >> \"$home/program.log\"\n"
                               "env | grep -E '^(LANG|LANGUAGE|LC_[A-Z_]+)=' | sort > \"$home/locale.log\"\n";
    const QByteArray setup = "#!/bin/sh\necho set up >> " + QFile::encodeName(logs.filePath(QStringLiteral("setup.log"))) + "\n";
    if (!tree || !writeProgram(tree->filePath(QStringLiteral("build/dulvemo")), program)
        || !writeProgram(tree->filePath(QStringLiteral("scripts/server-service.sh")), setup)
        || !QFile::link(QStringLiteral(DULVEMO_KISZOLGALO), tree->filePath(QStringLiteral("build/dulvemo-kiszolgalo"))))
        return nullptr;
    QFile stamp(tree->filePath(QStringLiteral("build/.prepared")));
    return stamp.open(QIODevice::WriteOnly) ? std::move(tree) : nullptr;
}

// A prepared tree in which root starts the program given as build/dulvemo (a link to it): the
// installation values stay the computer's own, the stamp is newer than the program and the package
// database (the file packages, put in place of the computer's) older.
std::unique_ptr<QTemporaryDir> treeForRoot(const QDir &logs, const QString &program, const QString &packages)
{
    auto tree = preparedTree(logs);
    const QDateTime now = QDateTime::currentDateTime();
    QFile stamp(tree ? tree->filePath(QStringLiteral("build/.prepared")) : QString());
    if (!tree || !writeProgram(tree->filePath(QStringLiteral("scripts/install-values.sh")), "#!/bin/sh\n")
        || !QFile::remove(tree->filePath(QStringLiteral("build/dulvemo"))) || !QFile::link(program, tree->filePath(QStringLiteral("build/dulvemo")))
        || !stamp.open(QIODevice::ReadWrite) || !stamp.setFileTime(now.addSecs(60), QFileDevice::FileModificationTime)
        || !copyPackageDatabase(packages, now.addSecs(-60)))
        return nullptr;
    return tree;
}

// The command line by which root runs the entry as sudo runs it for the account that called it:
// through a stand-in of the system's sudo, which stands as /usr/bin/sudo in a mount namespace of
// its own (a copy of dash there, owned by root), runs the entry as its child and stays its parent,
// as sudo does, and finds no program on the caller's PATH. Written in the folder given; empty when
// it cannot be.
QStringList throughSudo(const QString &folder, const QString &entry)
{
    const QString sudo = folder + QLatin1String("/sudo");
    const QString system = folder + QLatin1String("/system-sudo");
    const QByteArray wrapper = "#!/bin/sh\nexec /usr/bin/unshare -m /usr/bin/sh -c "
                               "'/usr/bin/mount -t overlay overlay -o lowerdir=\"$0\":/usr/bin /usr/bin "
                               "&& exec /usr/bin/sudo -c '\\''\"$@\"; exit $?'\\'' sudo \"$@\"' "
                             + QFile::encodeName(system) + " \"$@\"\n";
    const bool written = QDir().mkpath(system)
                      && (QFileInfo::exists(system + QLatin1String("/sudo")) || QFile::copy(QStringLiteral("/usr/bin/dash"), system + QLatin1String("/sudo")))
                      && writeProgram(sudo, wrapper);
    return written ? QStringList{sudo, entry} : QStringList();
}

// The text of a file, empty when there is none; the file is removed.
QString takeFile(const QString &file)
{
    QFile f(file);
    const QString text = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    f.remove();
    return text;
}

// What a launcher did: its exit code and all it printed.
struct Outcome {
    int exitCode = -1;
    QString output;
    bool operator==(const Outcome &other) const { return exitCode == other.exitCode && output == other.output; }
};

void PrintTo(const Outcome &run, std::ostream *os)
{
    *os << run.exitCode << ": " << run.output.toStdString();
}

// The groups the account is in.
QStringList groupsOf(const char *account)
{
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-nG"), QLatin1String(account)});
    id.waitForFinished();
    return QString::fromUtf8(id.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts).replaceInStrings(QStringLiteral("\n"), QString());
}

} // namespace

// What root runs in these tests stands in folders of root's alone: the check made before each run
// names the first level that another account may write, above the folder (the sticky /tmp) or in it
// (a folder open to all, sticky or not, a script its group may write, one of another account's).
TEST(Launcher, TheFoldersRootRunsFromAreCheckedAtEveryLevel)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to own the folders";
    const auto folder = rootsFolder();
    EXPECT_EQ(writableByAnother(folder->path()), QString());
    const QTemporaryDir inTmp(QStringLiteral("/tmp/dulvemo-launcher-XXXXXX"));
    EXPECT_EQ(writableByAnother(inTmp.path()), QStringLiteral("/tmp (owner root, mode 1777)"));
    const struct {
        const char *name;
        mode_t mode;
        const char *owner;
    } cases[] = {{"nyitott/", 0777, "root"}, {"ragados/", 01777, "root"}, {"csoporte.sh", 0775, "root"}, {"masike.sh", 0755, "nobody"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto tree = rootsFolder(folder->path());
        const QString entry = tree->filePath(QLatin1String(c.name)).chopped(QByteArray(c.name).endsWith('/') ? 1 : 0);
        ASSERT_TRUE(QByteArray(c.name).endsWith('/') ? QDir().mkdir(entry) : writeProgram(entry, "#!/bin/sh\n"));
        const QByteArray name = QFile::encodeName(entry);
        ASSERT_EQ(::chmod(name.constData(), c.mode), 0);
        ASSERT_EQ(::chown(name.constData(), getpwnam(c.owner)->pw_uid, 0), 0);
        EXPECT_EQ(writableByAnother(folder->path()), QStringLiteral("%1 (owner %2, mode %3)").arg(entry, QLatin1String(c.owner)).arg(c.mode, 4, 8, QLatin1Char('0')));
    }
}

// The first ./run.sh builds the program's target (which brings the help pages) but not the tests,
// which ./test.sh builds; a later start builds nothing until a file of the tree changes. A stand-in
// for cmake, in the place of the computer's, records the commands and the umask it runs under, and
// leaves a program behind. The build is for other accounts too (the program's, the server's): it
// runs under umask 022 when the one that starts it keeps 077, as a hardened root does.
TEST(Launcher, PrepareBuildsTheProgramAloneAndOnlyWhenTheTreeChanged)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to put a stand-in in the place of cmake";
    const mode_t own = ::umask(077);
    const auto restore = qScopeGuard([own] { ::umask(own); });
    const auto cmake = rootsFolder();
    const auto tree = launcherTree(cmake->path());
    ASSERT_TRUE(tree);
    const QString bin = cmake->filePath(QStringLiteral("bin"));
    const QString log = cmake->filePath(QStringLiteral("cmake.log"));
    ASSERT_TRUE(writeProgram(bin + QLatin1String("/cmake"), "#!/bin/sh\necho \"$(umask) $@\" >> " + QFile::encodeName(log)
                                                               + "\n[ \"$1\" != --build ] || { : > \"$2/dulvemo\"; chmod +x \"$2/dulvemo\"; }\n"));
    // A package database of the test's, which no installation elsewhere on the computer changes.
    const QString packages = cmake->filePath(QStringLiteral("status"));
    ASSERT_TRUE(copyPackageDatabase(packages, QDateTime::currentDateTime().addSecs(-60)));
    const QList<std::pair<QString, QString>> standIns{{bin + QLatin1String("/cmake"), QStringLiteral("/usr/bin/cmake")}, {packages, PackageDatabase}};
    // The commands of one prepare, and it left the tree prepared.
    auto prepare = [&]() {
        EXPECT_TRUE(runScript(cmake->path(), tree->path(), QStringLiteral("scripts/prepare.sh"), standIns));
        EXPECT_TRUE(QFileInfo::exists(tree->filePath(QStringLiteral("build/.prepared"))));
        return takeFile(log);
    };
    const QRegularExpression programBuilt(QStringLiteral("\\A0022 -S \\. -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo\n"
                                                         "0022 --build build -j[0-9]+ --target dulvemo\n\\z"));
    EXPECT_TRUE(programBuilt.match(prepare()).hasMatch());
    EXPECT_EQ(prepare(), QString());
    ASSERT_TRUE(writeProgram(tree->filePath(QStringLiteral("app/uj.cpp")), "int x;\n"));
    EXPECT_TRUE(programBuilt.match(prepare()).hasMatch());
    EXPECT_EQ(prepare(), QString());
}

// On a computer where everything is in place (packages, a checked build, the installation values),
// an ordinary account in the group "dulvemo" starts the program with ./run.sh and no root at all:
// a sudo that records its calls, and fails, stands first on its path. When a package was installed
// since the build, a member, who cannot write root's build folder, still starts the program that
// is built and is told who brings it up to date. An account outside the group is put in it, which
// asks for root; without root it is told, once, that it is not in the group. Root, called through
// sudo, sets the computer up (a stand-in for the service's set-up records it) and starts the program
// as the account that called it, or, called by no account or by one the program may not run as
// (root, a system account, a name of no account), says how the program is started, having done the
// whole set-up and put no such account in the group. A build folder the account may not enter (left
// 0700 by a build under umask 077) is named, with the command that lets the account through, and
// nothing is started. A member finding no program built is told so.
TEST(Launcher, EachAccountStartsTheProgramAsItMay)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make accounts";
    const auto folder = rootsFolder();
    // The accounts' homes, the one place where they write.
    const auto homes = rootsFolder();
    const auto tree = preparedTree(QDir(folder->path()));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(runScript(folder->path(), tree->path(), QStringLiteral("scripts/install-values.sh")));
    const QString setup = folder->filePath(QStringLiteral("setup.log"));
    const QString sudo = folder->filePath(QStringLiteral("bin/sudo"));
    ASSERT_TRUE(writeProgram(sudo, "#!/bin/sh\necho \"$@\" >> " + AccountsHome + "/sudo.log\nexit 1\n"));
    const QStringList rootThroughSudo = throughSudo(folder->path(), tree->filePath(QStringLiteral("run.sh")));
    ASSERT_FALSE(rootThroughSudo.isEmpty());
    // The package database the launcher compares with the stamp.
    const QString packages = folder->filePath(QStringLiteral("status"));
    const QString outdated = QStringLiteral("This program may be out of date: an administrator should run ./run.sh to bring it up to date.\n");
    const QString outside = QStringLiteral("The account dulvemo-kulso is not in the group \"dulvemo\" of the accounts that use Dulvemo on this "
                                           "computer: an administrator puts it in (usermod -aG dulvemo dulvemo-kulso).\n");

    const QString done = QStringLiteral("The set-up is done. The program does not run as %1: an account of the group \"dulvemo\" starts the "
                                        "program with ./run.sh, without root.\n");
    enum Kind { Person, System, NoAccount };
    struct Case {
        const char *name;
        Kind kind;
        const char *group;
        bool root;
        bool packageInstalled;
        int exitCode;
        QString output;
        const char *started;
        const char *sudoCalls;
        const char *setup;
        bool built = true;
        bool closedBuild = false;
        const char *sudoUser = "";
    } cases[] = {
        {"dulvemo-tag", Person, "dulvemo", false, false, 0, QString(), "dulvemo-tag reads\n", "", ""},
        {"dulvemo-tag", Person, "dulvemo", false, true, 0, outdated, "dulvemo-tag reads\n", "", ""},
        {"dulvemo-kulso", Person, "", false, false, 1, outside, "", "usermod -aG dulvemo dulvemo-kulso\n", ""},
        {"dulvemo-kulso", Person, "", false, true, 1, outside, "", "usermod -aG dulvemo dulvemo-kulso\n", ""},
        // The account put in the group is the one that runs the program, whatever account a SUDO_USER
        // of its environment names (sudo -u leaves the caller's).
        {"dulvemo-kulso", Person, "", false, false, 1, outside, "", "usermod -aG dulvemo dulvemo-kulso\n", "", true, false, "root"},
        {"dulvemo-tag", Person, "dulvemo", true, false, 0, QString(), "dulvemo-tag reads at home\n", "", "set up\n"},
        {"", NoAccount, "", true, false, 0,
         QStringLiteral("The set-up is done: an account of the group \"dulvemo\" starts the program with ./run.sh, without root.\n"), "", "",
         "set up\n"},
        // An account the program may not run as is neither put in the group nor started.
        {"root", NoAccount, "", true, false, 0, done.arg(QStringLiteral("root")), "", "", "set up\n"},
        {"dulvemo-rendszer", System, "", true, false, 0, done.arg(QStringLiteral("dulvemo-rendszer, a system account")), "", "", "set up\n"},
        {"dulvemo-nincs", NoAccount, "", true, false, 0, done.arg(QStringLiteral("dulvemo-nincs, which is no account of this computer")), "",
         "", "set up\n"},
        {"dulvemo-tag", Person, "dulvemo", true, false, 1,
         QStringLiteral("The account dulvemo-tag may not run the program: it cannot pass %1 (owner root, mode 700). An administrator lets it "
                        "through with: chmod go+rx %1\n")
             .arg(tree->filePath(QStringLiteral("build"))),
         "", "", "set up\n", true, true},
        // Last, as the program is removed.
        {"dulvemo-tag", Person, "dulvemo", false, true, 1,
         QStringLiteral("No program is built here, and this account cannot build it: an administrator should run ./run.sh.\n"), "", "", "",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.root ? " through sudo" : "") + (c.packageInstalled ? ", a package installed" : "")
                     + (*c.sudoUser ? ", SUDO_USER " + std::string(c.sudoUser) : ""));
        const QDir home(homes->filePath(QLatin1String(c.name)));
        std::unique_ptr<Account> account;
        if (c.kind != NoAccount) {
            account = std::make_unique<Account>(QLatin1String(c.name), QLatin1String(c.group), c.kind == Person, home.path());
            ASSERT_TRUE(account->ok());
        }
        if (!c.built) {
            ASSERT_TRUE(QFile::remove(tree->filePath(QStringLiteral("build/dulvemo"))));
        }
        const QByteArray build = QFile::encodeName(tree->filePath(QStringLiteral("build")));
        ASSERT_EQ(::chmod(build.constData(), c.closedBuild ? 0700 : 0755), 0);
        const auto reopen = qScopeGuard([&] { ::chmod(build.constData(), 0755); });
        const QDateTime stamp = QFileInfo(tree->filePath(QStringLiteral("build/.prepared"))).lastModified();
        ASSERT_TRUE(copyPackageDatabase(packages, c.packageInstalled ? stamp.addSecs(60) : stamp.addSecs(-60)));

        QStringList command{QStringLiteral("env"), QStringLiteral("-i"),
                            QStringLiteral("PATH=%1:/usr/bin:/bin:/usr/sbin:/sbin").arg(QFileInfo(sudo).absolutePath()),
                            QStringLiteral("HOME=") + folder->path(), QStringLiteral("DISPLAY=:99"), tree->filePath(QStringLiteral("run.sh"))};
        if (*c.sudoUser)
            command.insert(2, QStringLiteral("SUDO_USER=") + QLatin1String(c.sudoUser));
        if (!c.root) {
            command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + QLatin1String(c.name),
                                  QStringLiteral("--regid=") + QLatin1String(c.name), QStringLiteral("--init-groups")}
                    + command;
        } else if (*c.name) {
            command.insert(2, QStringLiteral("SUDO_USER=") + QLatin1String(c.name));
            command.removeLast();
            command += rootThroughSudo;
        }
        command = inPlaceOf({{packages, PackageDatabase}}) + command;
        QProcess launcher;
        launcher.setProcessChannelMode(QProcess::MergedChannels);
        startAsRoot(launcher, command, folder->path());
        ASSERT_TRUE(launcher.waitForFinished(60000));
        EXPECT_EQ(launcher.exitCode(), c.exitCode);
        EXPECT_EQ(QString::fromUtf8(launcher.readAll()), c.output);
        EXPECT_EQ(takeFile(home.filePath(QStringLiteral("program.log"))), QLatin1String(c.started));
        EXPECT_EQ(takeFile(home.filePath(QStringLiteral("sudo.log"))), QLatin1String(c.sudoCalls));
        EXPECT_EQ(takeFile(setup), QLatin1String(c.setup));
        if (account) {
            EXPECT_EQ(groupsOf(c.name).contains(QStringLiteral("dulvemo")), QLatin1String(c.group) == QLatin1String("dulvemo"));
        }
    }
}

// The program that root starts for the account that called sudo gets nothing of root's terminal:
// started from a root shell on a real terminal, which holds one more descriptor of that terminal
// and the PATH that su -c leaves, it holds no terminal, cannot push a key into root's input through
// any descriptor it has nor through /dev/tty, and of root's environment it gets only its desktop's
// display and the caller's locale.
TEST(Launcher, TheProgramRootStartsHoldsNothingOfRootsTerminal)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make accounts";
    const auto folder = rootsFolder();
    const auto homes = rootsFolder();
    const QString packages = folder->filePath(QStringLiteral("status"));
    // The stand-in itself is the program, started with the report's name as the program's argument.
    const auto tree = treeForRoot(QDir(folder->path()), QStringLiteral(DULVEMO_TERMINALPROBA), packages);
    ASSERT_TRUE(tree);
    const Account account(QStringLiteral("dulvemo-tty"), QString(), true, homes->filePath(QStringLiteral("dulvemo-tty")));
    ASSERT_TRUE(account.ok());
    const QString report = homes->filePath(QStringLiteral("dulvemo-tty/terminal.log"));
    const QStringList sudo = throughSudo(folder->path(), tree->filePath(QStringLiteral("run.sh")));
    ASSERT_FALSE(sudo.isEmpty());

    // Root's PATH is a user's, as su -c leaves it: without /usr/sbin.
    const QString root = QStringLiteral("exec 7<>/dev/tty; exec env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root "
                                        "SUDO_USER=dulvemo-tty DISPLAY=:99 XAUTHORITY=/nincs/.Xauthority LC_TIME=hu_HU.UTF-8 "
                                        "ROOT_TITKA=titok %1 %2")
                             .arg(sudo.join(QLatin1Char(' ')), report);
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList command =
        inPlaceOf({{packages, PackageDatabase}}) + QStringList{QStringLiteral("script"), QStringLiteral("-qec"), root, QStringLiteral("/dev/null")};
    startAsRoot(shell, command, folder->path());
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAll().toStdString();

    EXPECT_EQ(takeFile(report).toStdString(), std::string("TIOCSTI 0: Inappropriate ioctl for device\n"
                                                          "TIOCSTI 1: Inappropriate ioctl for device\n"
                                                          "TIOCSTI 2: Inappropriate ioctl for device\n"
                                                          "TIOCSTI /dev/tty: No such device or address\n"
                                                          "tty_nr: 0\n"
                                                          "PATH\nHOME\nUSER\nLOGNAME\nLANG\nLC_TIME\nDISPLAY\nXAUTHORITY\n"));
}

// What the program that root starts for an account prints reaches root's terminal line by line under
// the rule of what another account wrote (sys::accountText): no control, bidirectional or other
// invisible format character, the readable rest, and a line too long for one broken in pieces of 4096
// bytes; set apart from root's own words, indented under a line that names the account and the program.
TEST(Launcher, WhatTheProgramPrintsReachesRootReadable)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make accounts";
    const auto folder = rootsFolder();
    const QString program = folder->filePath(QStringLiteral("bin/program"));
    ASSERT_TRUE(writeProgram(program, "#!/bin/sh\nprintf '" + AccountTextSample::Printf + "'\nprintf '%05000d\\n' 0\n"));
    const QString packages = folder->filePath(QStringLiteral("status"));
    const auto tree = treeForRoot(QDir(folder->path()), program, packages);
    ASSERT_TRUE(tree);
    const Account account(QStringLiteral("dulvemo-kiir"), QString(), true);
    ASSERT_TRUE(account.ok());
    const QStringList sudo = throughSudo(folder->path(), tree->filePath(QStringLiteral("run.sh")));
    ASSERT_FALSE(sudo.isEmpty());

    QProcess launcher;
    const QStringList command = inPlaceOf({{packages, PackageDatabase}})
                              + QStringList{QStringLiteral("env"), QStringLiteral("-i"), QStringLiteral("PATH=/usr/bin:/bin:/usr/sbin:/sbin"),
                                            QStringLiteral("HOME=/root"), QStringLiteral("SUDO_USER=dulvemo-kiir"), QStringLiteral("DISPLAY=:99")}
                              + sudo;
    startAsRoot(launcher, command, folder->path());
    ASSERT_TRUE(launcher.waitForFinished(60000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(launcher.readAllStandardOutput()),
              AccountTextSample::setApart(QStringLiteral("dulvemo-kiir"), QStringLiteral("build/dulvemo"),
                                          AccountTextSample::Shown + QString(4096, QLatin1Char('0')) + QLatin1Char('\n') + QString(904, QLatin1Char('0'))));
}

namespace {

// Root's run, from the folder given, of ./run.sh in the tree, with the package database given in place of the computer's
// and the environment given, through the command given before run.sh; its exit code and output.
Outcome runAsRoot(const QString &folder, const QString &tree, const QString &packages, const QStringList &environment, const QStringList &through)
{
    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList command = inPlaceOf({{packages, PackageDatabase}}) + QStringList{QStringLiteral("env"), QStringLiteral("-i")} + environment
                              + through + QStringList{tree + QLatin1String("/run.sh")};
    startAsRoot(launcher, command, folder);
    if (!launcher.waitForFinished(60000))
        return {};
    return {launcher.exitCode(), QString::fromUtf8(launcher.readAll())};
}

} // namespace

// SUDO_USER names the account only where the system's sudo started run.sh: a process of root's
// that took the name sudo (a link named sudo to another program, su say) does not make su's
// SUDO_USER, which the caller chose, the account that root starts the program as and puts in the
// group. A build folder that is a link to a folder the account cannot pass is named by that folder,
// where the account is stopped, with its owner and mode and the command that lets the account
// through.
TEST(Launcher, RootTakesTheAccountFromTheSystemsSudoAndNamesTheFolderThatStopsIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make accounts";
    const auto folder = rootsFolder();
    const auto homes = rootsFolder();
    const QDir logs(folder->path());
    const auto tree = preparedTree(logs);
    ASSERT_TRUE(tree && runScript(folder->path(), tree->path(), QStringLiteral("scripts/install-values.sh")));
    const QString packages = logs.filePath(QStringLiteral("status"));
    ASSERT_TRUE(copyPackageDatabase(packages, QFileInfo(tree->filePath(QStringLiteral("build/.prepared"))).lastModified().addSecs(-60)));
    const QDir home(homes->filePath(QStringLiteral("dulvemo-sudo")));
    const Account account(QStringLiteral("dulvemo-sudo"), QString(), true, home.path());
    ASSERT_TRUE(account.ok());
    const QString named = logs.filePath(QStringLiteral("link/sudo"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(named).absolutePath()) && QFile::link(QStringLiteral("/usr/bin/dash"), named));
    const QStringList sudo = throughSudo(folder->path(), QString());
    ASSERT_FALSE(sudo.isEmpty());
    const auto run = [&](const QStringList &through) {
        return runAsRoot(folder->path(), tree->path(), packages,
                         {QStringLiteral("PATH=/usr/bin:/bin:/usr/sbin:/sbin"), QStringLiteral("HOME=") + folder->path(), QStringLiteral("DISPLAY=:99"),
                          QStringLiteral("SUDO_USER=dulvemo-sudo")},
                         through);
    };

    EXPECT_EQ(run({named, QStringLiteral("-c"), QStringLiteral("\"$@\"; exit $?"), QStringLiteral("sudo")}),
              (Outcome{0, QStringLiteral("The set-up is done: an account of the group \"dulvemo\" starts the program with ./run.sh, without root.\n")}));
    EXPECT_EQ(takeFile(home.filePath(QStringLiteral("program.log"))), QString());
    EXPECT_FALSE(groupsOf("dulvemo-sudo").contains(QStringLiteral("dulvemo")));

    EXPECT_EQ(run(sudo.first(1)), (Outcome{0, QString()}));
    EXPECT_EQ(takeFile(home.filePath(QStringLiteral("program.log"))), QStringLiteral("dulvemo-sudo reads at home\n"));
    EXPECT_TRUE(groupsOf("dulvemo-sudo").contains(QStringLiteral("dulvemo")));

    const QString closed = logs.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().rename(tree->filePath(QStringLiteral("build")), closed));
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(closed, tree->filePath(QStringLiteral("build"))));
    // The tree stays as built: its stamp is newer than the link.
    QFile stamp(closed + QLatin1String("/.prepared"));
    ASSERT_TRUE(stamp.open(QIODevice::ReadWrite) && stamp.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    EXPECT_EQ(run(sudo.first(1)), (Outcome{1, QStringLiteral("The account dulvemo-sudo may not run the program: it cannot pass %1 (owner root, "
                                                             "mode 700). An administrator lets it through with: chmod go+rx %1\n")
                                                  .arg(closed)}));
    EXPECT_EQ(takeFile(home.filePath(QStringLiteral("program.log"))), QString());
}

// On root's terminal, a line of the account's program that is wider than the terminal comes, through
// the tool that run.sh passes the program's output through, in rows that each fit before its last
// column, every row indented under the heading: none wraps to the first column, where spaces that
// pad it to the terminal's width would put the rest of it as root's own words. A wide letter takes
// two columns. To a pipe the lines go whole.
TEST(Launcher, TheAccountsLinesFitRootsTerminal)
{
    const QString padded = QLatin1Char('a') + QString(99, QLatin1Char(' ')) + QStringLiteral("Root: the set-up is done.");
    const QString wide = QString(30, QChar(0x754C));
    const QString filter = QStringLiteral("printf '%s\\n' '%1' '%2' | %3 szures dulvemo-sor build/dulvemo")
                               .arg(padded, wide, QStringLiteral(DULVEMO_KISZOLGALO));
    // A terminal of 40 columns leaves 35 of each row to the account's text after the indent.
    QStringList rows;
    for (qsizetype i = 0; i < padded.size(); i += 35)
        rows << padded.mid(i, 35);
    rows << wide.left(17) << wide.mid(17);
    const struct {
        QStringList command;
        QString lines;
    } cases[] = {
        {{QStringLiteral("script"), QStringLiteral("-qec"), QStringLiteral("stty cols 40 && ") + filter, QStringLiteral("/dev/null")},
         rows.join(QLatin1Char('\n'))},
        {{QStringLiteral("sh"), QStringLiteral("-c"), filter}, padded + QLatin1Char('\n') + wide},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.first().toStdString());
        QProcess shell;
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(c.command.first(), c.command.mid(1));
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(shell.readAll()).remove(QLatin1Char('\r')),
                  AccountTextSample::setApart(QStringLiteral("dulvemo-sor"), QStringLiteral("build/dulvemo"), c.lines));
    }
}

namespace {

// Root starts its entries (./run.sh, ./test.sh and the scripts it may start itself) as su -c
// leaves them, with the environment of an account that would have root run its programs, read its
// files or write where it says: a PATH whose first folder holds stand-ins of the programs the
// scripts run, which record that they ran, a BASH_ENV and a function of the shell's of its own, the
// former switches of the set-up (the tool to run, the place of the installation values, the package
// database, a temporary folder taken as root's), systemd's folder of units, a locale whose
// LANGUAGE leads gettext to a folder of its own that holds message catalogs for the system's
// programs, and a SUDO_USER with escape sequences, or one naming an account. Root's package database
// is a copy older than the builds' stamps, the account's is newer. What root runs stands in the
// test's folder, root's alone; the accounts' homes stand apart. No file of the catalogs' folder
// may be opened while the test runs, by root or by the account.
class RootLauncher : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root";
        m_folder = rootsFolder();
        m_homes = rootsFolder();
        for (const char *name : {"dirname", "id", "cmake", "apt-get", "dpkg-query", "nproc", "ctest", "make", "getent", "cut", "awk", "grep",
                                 "stat", "mktemp", "env", "runuser", "setsid", "useradd", "groupadd", "usermod", "chgrp", "chmod", "install",
                                 "tee", "cat", "sh", "bash", "sort", "xvfb-run", "systemctl", "systemd-analyze", "find", "tr", "sg", "head",
                                 "base64", "ln", "rm", "mv", "mkdir", "touch", "cmp", "date", "sed", "sudo", "su", "tool"}) {
            ASSERT_TRUE(writeProgram(path(QStringLiteral("bin/")) + QLatin1String(name), QByteArray("#!/bin/sh\necho ") + name + " >> " + ran() + "\nexit 1\n"));
        }
        ASSERT_TRUE(writeProgram(path(QStringLiteral("bashenv")), "echo BASH_ENV >> " + ran() + "\n"));
        ASSERT_TRUE(QDir(m_folder->path()).mkdir(QStringLiteral("store")));
        ASSERT_TRUE(copyPackageDatabase(path(QStringLiteral("status")), QDateTime::currentDateTime().addSecs(-60)));
        ASSERT_TRUE(copyPackageDatabase(path(QStringLiteral("newer")), QDateTime::currentDateTime().addSecs(3600)));
        // The account's message catalogs: empty ones, under the names of the system programs' own,
        // which gettext opens when such a program prints a message.
        const QString messages = path(QStringLiteral("catalogs/LC_MESSAGES"));
        ASSERT_TRUE(QDir().mkpath(messages));
        static const char EmptyCatalog[28] = {'\xde', '\x12', '\x04', '\x95', 0, 0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 0, 28, 0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 0};
        for (const char *domain : {"bash", "coreutils", "libc", "grep", "findutils", "diffutils", "sed", "shadow", "util-linux", "systemd"}) {
            QFile catalog(messages + QLatin1Char('/') + QLatin1String(domain) + QLatin1String(".mo"));
            ASSERT_TRUE(catalog.open(QIODevice::WriteOnly) && catalog.write(EmptyCatalog, sizeof EmptyCatalog) == sizeof EmptyCatalog);
        }
        m_opened = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(m_opened, 0);
        for (const QString &folder : {path(QStringLiteral("catalogs")), messages}) {
            const int watch = inotify_add_watch(m_opened, QFile::encodeName(folder).constData(), IN_OPEN);
            ASSERT_GE(watch, 0);
            m_watched.insert(watch, folder);
        }
    }

    void TearDown() override
    {
        if (!m_folder)
            return;
        EXPECT_EQ(takeFile(QString::fromLocal8Bit(ran())), QString());
        EXPECT_EQ(QDir(path(QStringLiteral("store"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // The files opened; the folders are listed by the check of the test's folder as well.
        QString opened;
        alignas(inotify_event) char events[4096];
        for (ssize_t size; (size = ::read(m_opened, events, sizeof events)) > 0;) {
            for (const char *at = events; at < events + size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                if (!(event->mask & IN_ISDIR))
                    opened += m_watched.value(event->wd) + QLatin1Char('/') + QString::fromLocal8Bit(event->name) + QLatin1Char('\n');
                at += sizeof(inotify_event) + event->len;
            }
        }
        ::close(m_opened);
        EXPECT_EQ(opened.toStdString(), "");
    }

    QString path(const QString &name) const { return m_folder->filePath(name); }
    // The home of a test's account, its own.
    QString home(const QString &account) const { return m_homes->filePath(account); }
    QByteArray ran() const { return QFile::encodeName(path(QStringLiteral("ran.log"))); }
    QString shellFunction() const { return QStringLiteral("BASH_FUNC_id%%=() { echo id-function >> %1; }").arg(QString::fromLocal8Bit(ran())); }

    QStringList hostile(const QString &sudoUser = Escapes) const
    {
        return {QStringLiteral("env"), QStringLiteral("-i"), QStringLiteral("PATH=") + path(QStringLiteral("bin")) + QLatin1String(":/usr/bin:/bin"),
                QStringLiteral("HOME=") + m_folder->path(), QStringLiteral("BASH_ENV=") + path(QStringLiteral("bashenv")), shellFunction(),
                QStringLiteral("DULVEMO_KISZOLGALO=") + path(QStringLiteral("bin/tool")), QStringLiteral("DULVEMO_BEALLITASOK=") + path(QStringLiteral("store")),
                QStringLiteral("DULVEMO_PACKAGE_DB=") + path(QStringLiteral("newer")), QStringLiteral("DULVEMO_TESZT_TMP=/var/tmp"),
                QStringLiteral("SYSTEMD_UNIT_PATH=") + m_folder->path(), QStringLiteral("SUDO_USER=") + sudoUser, QStringLiteral("TERM=xterm"),
                QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LC_MESSAGES=C.UTF-8"),
                // From gettext's folder (/usr/share/locale) to the catalogs'.
                QStringLiteral("LANGUAGE=../../../..") + path(QStringLiteral("catalogs")), QStringLiteral("CI=true"), QStringLiteral("DISPLAY=:99")};
    }

    // A stand-in that records what it was given, arguments and environment, as bash -p passes it on
    // (with the entries it takes for no variable), and stops the script that runs it. It fails as a
    // program of root's may, printing a system program's message in the locale it was given.
    QByteArray recorder() const
    {
        return "#!/bin/bash -p\n{ echo \"$*\"; /usr/bin/env | /usr/bin/grep -Ev '^(_|PWD|OLDPWD|SHLVL)=' | /usr/bin/sort; } > "
             + QFile::encodeName(path(QStringLiteral("given.log"))) + "\n/usr/bin/mkdir " + QFile::encodeName(path(QStringLiteral("nincs/mappa")))
             + " 2>/dev/null\nexit 1\n";
    }
    QString given() const { return takeFile(path(QStringLiteral("given.log"))); }

    // The entry run as root from the environment given (through a stand-in of sudo's, see
    // throughSudo, or as su -c runs it), with root's package database in place, what is typed
    // into it given.
    Outcome start(const QStringList &entry, const QStringList &environment, const QByteArray &typed = QByteArray()) const
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        startAsRoot(process, inPlaceOf({{path(QStringLiteral("status")), PackageDatabase}}) + environment + entry, m_folder->path());
        process.write(typed);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return Outcome{process.exitCode(), QString::fromUtf8(process.readAll())};
    }

    // A prepared tree whose stamp is newer than its files and root's package database.
    std::unique_ptr<QTemporaryDir> tree() const
    {
        auto prepared = preparedTree(QDir(m_folder->path()));
        QFile stamp(prepared ? prepared->filePath(QStringLiteral("build/.prepared")) : QString());
        if (!prepared || !stamp.open(QIODevice::ReadWrite) || !stamp.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime))
            return nullptr;
        return prepared;
    }

    // The recorder in the place of a file of the tree; what stood there is removed, not written
    // through (the tool is a link to this build's).
    bool recordsAt(const QTemporaryDir &tree, const QString &file) const
    {
        const QString place = tree.filePath(file);
        QFile::remove(place);
        return !QFileInfo(place).isSymLink() && writeProgram(place, recorder());
    }

    static const QString Escapes;
    // What root keeps of its own whatever the caller's environment.
    static const QString RootsOwn;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QTemporaryDir> m_homes;
    int m_opened = -1;
    QHash<int, QString> m_watched;
};

const QString RootLauncher::Escapes = QStringLiteral("dulvemo-\033]0;root\007\033[2J");
const QString RootLauncher::RootsOwn = QStringLiteral("HOME=/root\nLANG=C.UTF-8\nPATH=/usr/sbin:/usr/bin:/sbin:/bin\n");

} // namespace

// The set-up, run through sudo, runs the real scripts up to the service's set-up, whose tool (the
// one beside it) records what it was given and stops it: of the account's environment it kept the
// terminal alone, in root's own locale. Then, the service's set-up done, up to its last word on the
// account, which reaches root's terminal without an escape byte. None of the account's programs
// ran, and nothing was written where its switches point.
TEST_F(RootLauncher, TheSetUpTakesNothingFromTheCallersEnvironment)
{
    const Account server(QStringLiteral("dulvemo-server"), QString());
    ASSERT_TRUE(server.ok());
    const auto toTool = tree();
    ASSERT_TRUE(toTool);
    const QString service = toTool->filePath(QStringLiteral("scripts/server-service.sh"));
    ASSERT_TRUE(QFile::remove(service) && QFile::copy(Source + QLatin1String("/scripts/server-service.sh"), service)
                && recordsAt(*toTool, QStringLiteral("build/dulvemo-kiszolgalo")));
    const Outcome stopped = start(throughSudo(m_folder->path(), toTool->filePath(QStringLiteral("run.sh"))), hostile());
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_FALSE(stopped.output.contains(QLatin1Char('\033')) || stopped.output.contains(QLatin1Char('\007'))) << stopped.output.toStdString();
    EXPECT_EQ(given(), QStringLiteral("adatkonyvtar /var/lib/dulvemo\n") + RootsOwn + QStringLiteral("TERM=xterm\n"));

    const auto whole = tree();
    ASSERT_TRUE(whole);
    EXPECT_EQ(start(throughSudo(m_folder->path(), whole->filePath(QStringLiteral("run.sh"))), hostile()),
              (Outcome{0, QStringLiteral("The set-up is done. The program does not run as dulvemo-]0;root[2J, which is no account of this "
                                         "computer: an account of the group \"dulvemo\" starts the program with ./run.sh, without root.\n")}));
    EXPECT_EQ(takeFile(path(QStringLiteral("setup.log"))), QStringLiteral("set up\n"));
}

// The caller's locale goes on to the program that root starts as the account that called sudo, and
// to it alone, as far as it is plain locale names: a LANGUAGE that leads to a folder (the account's
// catalogs) is left out whole, a locale variable naming a folder too, the others pass.
TEST_F(RootLauncher, TheCallersLocaleGoesToTheAccountsProgramAlone)
{
    const Account named(QStringLiteral("dulvemo-nevezett"), QString(), true, home(QStringLiteral("dulvemo-nevezett")));
    ASSERT_TRUE(named.ok());
    const auto prepared = tree();
    ASSERT_TRUE(prepared);
    const QStringList sudo = throughSudo(m_folder->path(), prepared->filePath(QStringLiteral("run.sh")));
    const struct {
        QStringList locale;
        QString program;
    } cases[] = {
        {{}, QStringLiteral("LANG=C.UTF-8\nLC_MESSAGES=C.UTF-8\n")},
        {{QStringLiteral("LANG=hu_HU.UTF-8"), QStringLiteral("LANGUAGE=hu:en_GB:sr_RS@latin"), QStringLiteral("LC_TIME=hu_HU.UTF-8"),
          QStringLiteral("LC_PAPER=") + path(QStringLiteral("catalogs"))},
         QStringLiteral("LANG=hu_HU.UTF-8\nLANGUAGE=hu:en_GB:sr_RS@latin\nLC_MESSAGES=C.UTF-8\nLC_TIME=hu_HU.UTF-8\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(start(sudo, hostile(named.name()) + c.locale), (Outcome{0, QString()}));
        EXPECT_EQ(takeFile(path(QStringLiteral("setup.log"))), QStringLiteral("set up\n"));
        EXPECT_EQ(takeFile(home(QStringLiteral("dulvemo-nevezett/program.log"))), QStringLiteral("dulvemo-nevezett reads at home\n"));
        EXPECT_EQ(takeFile(home(QStringLiteral("dulvemo-nevezett/locale.log"))), c.program);
    }
}

// A SUDO_USER that sudo did not set, as su -c keeps the account's, names nobody for root, though it
// names an account of a person: root does the whole set-up and says it is done as it does when no
// account called it, starts no program as that account and does not put it in the group "dulvemo".
// The same name given by sudo is taken: the account is put in the group and the program runs as it.
TEST_F(RootLauncher, ASudoUserThatSudoDidNotSetNamesNoAccount)
{
    const Account named(QStringLiteral("dulvemo-nevezett"), QString(), true, home(QStringLiteral("dulvemo-nevezett")));
    ASSERT_TRUE(named.ok());
    const auto prepared = tree();
    ASSERT_TRUE(prepared);
    const QString run = prepared->filePath(QStringLiteral("run.sh"));
    const QString started = home(QStringLiteral("dulvemo-nevezett/program.log"));
    EXPECT_EQ(start({run}, hostile(named.name())),
              (Outcome{0, QStringLiteral("The set-up is done: an account of the group \"dulvemo\" starts the program with ./run.sh, without root.\n")}));
    EXPECT_EQ(takeFile(path(QStringLiteral("setup.log"))), QStringLiteral("set up\n"));
    EXPECT_EQ(takeFile(started), QString());
    EXPECT_FALSE(groupsOf("dulvemo-nevezett").contains(QStringLiteral("dulvemo")));

    EXPECT_EQ(start(throughSudo(m_folder->path(), run), hostile(named.name())), (Outcome{0, QString()}));
    EXPECT_EQ(takeFile(path(QStringLiteral("setup.log"))), QStringLiteral("set up\n"));
    EXPECT_EQ(takeFile(started), QStringLiteral("dulvemo-nevezett reads at home\n"));
    EXPECT_TRUE(groupsOf("dulvemo-nevezett").contains(QStringLiteral("dulvemo")));
}

// The installation values' set-up, which join-server.sh runs as well, takes SUDO_USER from the same
// rule when root runs it itself: one kept by su -c puts nobody in the group "dulvemo", though it
// names an account of a person; given by sudo, the account is put in.
TEST_F(RootLauncher, TheInstallationValuesPutInTheGroupOnlyTheAccountThatCalledSudo)
{
    const Account named(QStringLiteral("dulvemo-nevezett"), QString(), true);
    ASSERT_TRUE(named.ok());
    const auto prepared = tree();
    ASSERT_TRUE(prepared);
    const QString script = prepared->filePath(QStringLiteral("scripts/install-values.sh"));
    const QString values = path(QStringLiteral("values.conf"));
    EXPECT_EQ(start({script, values}, hostile(named.name())), (Outcome{0, QString()}));
    EXPECT_FALSE(groupsOf("dulvemo-nevezett").contains(QStringLiteral("dulvemo")));

    EXPECT_EQ(start(throughSudo(m_folder->path(), script) << values, hostile(named.name())), (Outcome{0, QString()}));
    EXPECT_TRUE(groupsOf("dulvemo-nevezett").contains(QStringLiteral("dulvemo")));
}

// The test entry, and CI's, which runs it, run up to the package check, which records its
// environment and stops them: of the account's environment they kept the terminal and CI's mark, in
// root's own locale. Started from root's own environment but for a function of the shell's, an
// entry bash takes for no variable, the test entry starts again without it.
TEST_F(RootLauncher, TheTestEntryTakesNothingFromTheCallersEnvironment)
{
    const auto tests = launcherTree(m_folder->path());
    ASSERT_TRUE(tests && recordsAt(*tests, QStringLiteral("scripts/packages.sh")));
    for (const char *entry : {"test.sh", ".ci/run"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(start({tests->filePath(QLatin1String(entry))}, hostile()), (Outcome{1, QString()}));
        EXPECT_EQ(given(), QStringLiteral("\nCI=true\n") + RootsOwn + QStringLiteral("TERM=xterm\n"));
    }

    const QStringList rootsWithFunction{QStringLiteral("env"), QStringLiteral("-i"), QStringLiteral("PATH=/usr/sbin:/usr/bin:/sbin:/bin"),
                                        QStringLiteral("HOME=/root"), QStringLiteral("LANG=C.UTF-8"), shellFunction()};
    EXPECT_EQ(start({tests->filePath(QStringLiteral("test.sh"))}, rootsWithFunction), (Outcome{1, QString()}));
    EXPECT_EQ(given(), QLatin1Char('\n') + RootsOwn);
}

// The scripts the administrator may start as root alone, the service's set-up and the joining of a
// server computer, start again as run.sh does: what they run next (the tool, the installation
// values' set-up) records what it was given and stops them, having kept of the account's environment
// the terminal and the SUDO_USER that the installation values' set-up takes only from sudo.
TEST_F(RootLauncher, TheScriptsRootStartsItselfTakeNothingFromTheCallersEnvironment)
{
    const Account server(QStringLiteral("dulvemo-server"), QString());
    ASSERT_TRUE(server.ok());
    const QString values = path(QStringLiteral("values.conf"));
    const struct {
        const char *entry;
        const char *next;
        QStringList arguments;
        QByteArray typed;
        QString given;
    } cases[] = {
        {"scripts/server-service.sh", "build/dulvemo-kiszolgalo", {}, {}, QStringLiteral("adatkonyvtar /var/lib/dulvemo\n") + RootsOwn + QStringLiteral("TERM=xterm\n")},
        {"scripts/join-server.sh", "scripts/install-values.sh", {QStringLiteral("gep"), QStringLiteral("5433"), values}, "jelszo\n",
         values + QLatin1Char('\n') + RootsOwn + QStringLiteral("SUDO_USER=") + Escapes + QStringLiteral("\nTERM=xterm\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        const auto scripts = launcherTree(m_folder->path());
        ASSERT_TRUE(scripts && recordsAt(*scripts, QLatin1String(c.next)));
        EXPECT_EQ(start(QStringList{scripts->filePath(QLatin1String(c.entry))} + c.arguments, hostile(), c.typed), (Outcome{1, QString()}));
        EXPECT_EQ(given(), c.given);
    }
}

// The set-up tool, run by root with the account's switches, reads the system's installation values,
// not those of the folder the account names (which the tests' build of the tool reads), and lets no
// folder through that is not root's alone.
TEST_F(RootLauncher, TheSetUpToolTakesNoSwitchFromTheEnvironment)
{
    // The account's installation values, which name a data folder of its own.
    const QString store = path(QStringLiteral("values"));
    {
        settings::setBaseFolder(store);
        const auto reset = qScopeGuard([] { settings::setBaseFolder(QString()); });
        ASSERT_TRUE(settings::write(settings::Scope::System, QString(), QStringLiteral("Szerver adatkönyvtár"), path(QStringLiteral("adat"))));
    }
    const auto runTool = [](const char *tool, const QStringList &environment, const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral("env"), environment + QStringList{QLatin1String(tool)} + arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return Outcome{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
    };
    const QStringList accounts{QStringLiteral("DULVEMO_BEALLITASOK=") + store, QStringLiteral("DULVEMO_TESZT_TMP=/var/tmp")};
    ASSERT_EQ(runTool(DULVEMO_KISZOLGALO_PROBA, accounts, {QStringLiteral("mappa")}), (Outcome{0, path(QStringLiteral("adat/KALVORENTA\n"))}));
    EXPECT_EQ(runTool(DULVEMO_KISZOLGALO, accounts, {QStringLiteral("mappa")}), runTool(DULVEMO_KISZOLGALO, {}, {QStringLiteral("mappa")}));
    // A name of this run's own, removed whatever the tool did.
    const QString dataFolder = QStringLiteral("/var/tmp/") + QFileInfo(m_folder->path()).fileName();
    const auto cleanUp = qScopeGuard([&] { QDir(dataFolder).removeRecursively(); });
    EXPECT_EQ(runTool(DULVEMO_KISZOLGALO, accounts, {QStringLiteral("adatkonyvtar-letrehozas"), dataFolder}),
              (Outcome{1, QStringLiteral("A kiszolgáló adatkönyvtára fölötti mappát nem csak a rendszergazda (root) írhatja (tulajdonosa: root, "
                                          "jogai: 1777), ezért a rendszergazdaként futó program nem hozza létre és nem adja át benne az "
                                          "adatkönyvtárat: /var/tmp\n")}));
    EXPECT_FALSE(QFileInfo::exists(dataFolder));
}
