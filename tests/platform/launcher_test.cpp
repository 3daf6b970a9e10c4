#include "tests/fixture/testserver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Source = QStringLiteral(DULVEMO_SOURCE_DIR);

// Runs a script of the tree as this account, with the folder given first on its path and the
// package database given in place of the system's.
bool runScript(const QString &tree, const QString &script, const QString &path = QString(), const QString &packages = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SUDO_USER"));
    if (!path.isEmpty())
        environment.insert(QStringLiteral("PATH"), path + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    if (!packages.isEmpty())
        environment.insert(QStringLiteral("DULVEMO_PACKAGE_DB"), packages);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("bash"), {tree + QLatin1Char('/') + script});
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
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

// A folder every account may use.
std::unique_ptr<QTemporaryDir> openFolder()
{
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1String("/dulvemo-launcher-XXXXXX"));
    QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                              | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                              | QFileDevice::WriteOther | QFileDevice::ExeOther);
    return folder;
}

// A tree of the launcher's own, which every account may use: run.sh and the scripts, nothing built.
std::unique_ptr<QTemporaryDir> launcherTree()
{
    auto tree = openFolder();
    const QDir scripts(Source + QLatin1String("/scripts"));
    bool ok = QDir(tree->path()).mkdir(QStringLiteral("scripts"))
           && QFile::copy(Source + QLatin1String("/run.sh"), tree->filePath(QStringLiteral("run.sh")));
    for (const QString &script : scripts.entryList(QDir::Files))
        ok = ok && QFile::copy(scripts.filePath(script), tree->filePath(QStringLiteral("scripts/") + script));
    return ok ? std::move(tree) : nullptr;
}

// The launcher's tree as scripts/prepare.sh leaves it after a good check and build, with stand-ins
// that write to files in the folder logs: build/dulvemo, for the program, writes to program.log the
// account it runs as, whether that account reads the installation values and whether its home is
// its own (so that its settings are its own); the service's set-up writes "set up" to setup.log.
// The set-up tool is this build's. The stamp, newer than every file of the tree, is made last.
std::unique_ptr<QTemporaryDir> preparedTree(const QDir &logs)
{
    auto tree = launcherTree();
    const QByteArray program = "#!/bin/sh\n{ printf '%s ' \"$(id -un)\"\n  cat /etc/xdg/KALVORENTA/Dulvemo.conf >/dev/null 2>&1 && printf reads || printf 'cannot read'\n"
                               "  [ \"$HOME\" = \"$(getent passwd \"$(id -un)\" | cut -d: -f6)\" ] && echo ' at home' || echo\n} >> "
                               + QFile::encodeName(logs.filePath(QStringLiteral("program.log"))) + "\n";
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
// database (the file packages) older.
std::unique_ptr<QTemporaryDir> treeForRoot(const QDir &logs, const QString &program, const QString &packages)
{
    auto tree = preparedTree(logs);
    const QDateTime now = QDateTime::currentDateTime();
    QFile stamp(tree ? tree->filePath(QStringLiteral("build/.prepared")) : QString());
    QFile database(packages);
    if (!tree || !writeProgram(tree->filePath(QStringLiteral("scripts/install-values.sh")), "#!/bin/sh\n")
        || !QFile::remove(tree->filePath(QStringLiteral("build/dulvemo"))) || !QFile::link(program, tree->filePath(QStringLiteral("build/dulvemo")))
        || !stamp.open(QIODevice::ReadWrite) || !stamp.setFileTime(now.addSecs(60), QFileDevice::FileModificationTime)
        || !database.open(QIODevice::WriteOnly) || !database.setFileTime(now.addSecs(-60), QFileDevice::FileModificationTime))
        return nullptr;
    return tree;
}

// The text of a file, empty when there is none; the file is removed.
QString takeFile(const QString &file)
{
    QFile f(file);
    const QString text = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    f.remove();
    return text;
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

// The first ./run.sh builds the program's target (which brings the help pages) but not the tests,
// which ./test.sh builds; a later start builds nothing until a file of the tree changes. A stand-in
// for cmake, outside the tree, records the commands and the umask it runs under, and leaves a
// program behind. The build is for other accounts too (the program's, the server's): it runs under
// umask 022 when the one that starts it keeps 077, as a hardened root does.
TEST(Launcher, PrepareBuildsTheProgramAloneAndOnlyWhenTheTreeChanged)
{
    const mode_t own = ::umask(077);
    const auto restore = qScopeGuard([own] { ::umask(own); });
    const auto tree = launcherTree();
    ASSERT_TRUE(tree);
    const QTemporaryDir cmake;
    const QString bin = cmake.filePath(QStringLiteral("bin"));
    const QString log = cmake.filePath(QStringLiteral("cmake.log"));
    ASSERT_TRUE(writeProgram(bin + QLatin1String("/cmake"), "#!/bin/sh\necho \"$(umask) $@\" >> " + QFile::encodeName(log)
                                                               + "\n[ \"$1\" != --build ] || { : > \"$2/dulvemo\"; chmod +x \"$2/dulvemo\"; }\n"));
    // A package database of the test's, which no installation elsewhere on the computer changes.
    const QString packages = cmake.filePath(QStringLiteral("status"));
    ASSERT_TRUE(QFile(packages).open(QIODevice::WriteOnly));
    // The commands of one prepare, and it left the tree prepared.
    auto prepare = [&]() {
        EXPECT_TRUE(runScript(tree->path(), QStringLiteral("scripts/prepare.sh"), bin, packages));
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
// whole set-up and put no such account in the group. A member finding no program built is told so.
TEST(Launcher, EachAccountStartsTheProgramAsItMay)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make accounts";
    const auto folder = openFolder();
    const auto tree = preparedTree(QDir(folder->path()));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(runScript(tree->path(), QStringLiteral("scripts/install-values.sh")));
    const QString started = folder->filePath(QStringLiteral("program.log"));
    const QString setup = folder->filePath(QStringLiteral("setup.log"));
    const QString sudoLog = folder->filePath(QStringLiteral("sudo.log"));
    const QString sudo = folder->filePath(QStringLiteral("bin/sudo"));
    ASSERT_TRUE(writeProgram(sudo, "#!/bin/sh\necho \"$@\" >> " + QFile::encodeName(sudoLog) + "\nexit 1\n"));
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
    } cases[] = {
        {"dulvemo-tag", Person, "dulvemo", false, false, 0, QString(), "dulvemo-tag reads\n", "", ""},
        {"dulvemo-tag", Person, "dulvemo", false, true, 0, outdated, "dulvemo-tag reads\n", "", ""},
        {"dulvemo-kulso", Person, "", false, false, 1, outside, "", "usermod -aG dulvemo dulvemo-kulso\n", ""},
        {"dulvemo-kulso", Person, "", false, true, 1, outside, "", "usermod -aG dulvemo dulvemo-kulso\n", ""},
        {"dulvemo-tag", Person, "dulvemo", true, false, 0, QString(), "dulvemo-tag reads at home\n", "", "set up\n"},
        {"", NoAccount, "", true, false, 0,
         QStringLiteral("The set-up is done: an account of the group \"dulvemo\" starts the program with ./run.sh, without root.\n"), "", "",
         "set up\n"},
        // An account the program may not run as is neither put in the group nor started.
        {"root", NoAccount, "", true, false, 0, done.arg(QStringLiteral("root")), "", "", "set up\n"},
        {"dulvemo-rendszer", System, "", true, false, 0, done.arg(QStringLiteral("dulvemo-rendszer, a system account")), "", "", "set up\n"},
        {"dulvemo-nincs", NoAccount, "", true, false, 0, done.arg(QStringLiteral("dulvemo-nincs, which is no account of this computer")), "",
         "", "set up\n"},
        // Last, as the program is removed.
        {"dulvemo-tag", Person, "dulvemo", false, true, 1,
         QStringLiteral("No program is built here, and this account cannot build it: an administrator should run ./run.sh.\n"), "", "", "",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.root ? " through sudo" : "") + (c.packageInstalled ? ", a package installed" : ""));
        std::unique_ptr<Account> account;
        if (c.kind != NoAccount) {
            account = std::make_unique<Account>(QLatin1String(c.name), QLatin1String(c.group), c.kind == Person);
            ASSERT_TRUE(account->ok());
        }
        if (!c.built) {
            ASSERT_TRUE(QFile::remove(tree->filePath(QStringLiteral("build/dulvemo"))));
        }
        QFile database(packages);
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        database.close();
        const QDateTime stamp = QFileInfo(tree->filePath(QStringLiteral("build/.prepared"))).lastModified();
        ASSERT_TRUE(database.open(QIODevice::ReadWrite)
                    && database.setFileTime(c.packageInstalled ? stamp.addSecs(60) : stamp.addSecs(-60), QFileDevice::FileModificationTime));
        database.close();

        QStringList command{QStringLiteral("env"), QStringLiteral("-i"),
                            QStringLiteral("PATH=%1:/usr/bin:/bin:/usr/sbin:/sbin").arg(QFileInfo(sudo).absolutePath()),
                            QStringLiteral("HOME=") + folder->path(), QStringLiteral("DULVEMO_PACKAGE_DB=") + packages,
                            QStringLiteral("DISPLAY=:99"), tree->filePath(QStringLiteral("run.sh"))};
        if (!c.root) {
            command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + QLatin1String(c.name),
                                  QStringLiteral("--regid=") + QLatin1String(c.name), QStringLiteral("--init-groups")}
                    + command;
        } else if (*c.name) {
            command.insert(2, QStringLiteral("SUDO_USER=") + QLatin1String(c.name));
        }
        QProcess launcher;
        launcher.setProcessChannelMode(QProcess::MergedChannels);
        launcher.start(command.first(), command.mid(1));
        ASSERT_TRUE(launcher.waitForFinished(60000));
        EXPECT_EQ(launcher.exitCode(), c.exitCode);
        EXPECT_EQ(QString::fromUtf8(launcher.readAll()), c.output);
        EXPECT_EQ(takeFile(started), QLatin1String(c.started));
        EXPECT_EQ(takeFile(sudoLog), QLatin1String(c.sudoCalls));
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
// display and locale.
TEST(Launcher, TheProgramRootStartsHoldsNothingOfRootsTerminal)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make accounts";
    const auto folder = openFolder();
    const QString packages = folder->filePath(QStringLiteral("status"));
    // The stand-in itself is the program, started with the report's name as the program's argument.
    const auto tree = treeForRoot(QDir(folder->path()), QStringLiteral(DULVEMO_TERMINALPROBA), packages);
    ASSERT_TRUE(tree);
    const QString report = folder->filePath(QStringLiteral("terminal.log"));
    const Account account(QStringLiteral("dulvemo-tty"), QString(), true);
    ASSERT_TRUE(account.ok());

    // Root's PATH is a user's, as su -c leaves it: without /usr/sbin.
    const QString root = QStringLiteral("exec 7<>/dev/tty; exec env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root DULVEMO_PACKAGE_DB=%1 "
                                        "SUDO_USER=dulvemo-tty DISPLAY=:99 XAUTHORITY=/nincs/.Xauthority LC_TIME=hu_HU.UTF-8 "
                                        "ROOT_TITKA=titok %2 %3")
                             .arg(packages, tree->filePath(QStringLiteral("run.sh")), report);
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("script"), {QStringLiteral("-qec"), root, QStringLiteral("/dev/null")});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAll().toStdString();

    EXPECT_EQ(takeFile(report).toStdString(), std::string("TIOCSTI 0: Inappropriate ioctl for device\n"
                                                          "TIOCSTI 1: Inappropriate ioctl for device\n"
                                                          "TIOCSTI 2: Inappropriate ioctl for device\n"
                                                          "TIOCSTI /dev/tty: No such device or address\n"
                                                          "tty_nr: 0\n"
                                                          "PATH\nHOME\nUSER\nLOGNAME\nLANG\nDISPLAY\nLC_TIME\nXAUTHORITY\n"));
}

// What the program that root starts for an account prints reaches root's terminal line by line under
// the rule of what another account wrote (sys::accountText): no control, bidirectional or other
// invisible format character, the readable rest, and a line too long for one broken in pieces of 4096
// bytes; set apart from root's own words, indented under a line that names the account and the program.
TEST(Launcher, WhatTheProgramPrintsReachesRootReadable)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make accounts";
    const auto folder = openFolder();
    const QString program = folder->filePath(QStringLiteral("bin/program"));
    ASSERT_TRUE(writeProgram(program, "#!/bin/sh\nprintf '" + AccountTextSample::Printf + "'\nprintf '%05000d\\n' 0\n"));
    const QString packages = folder->filePath(QStringLiteral("status"));
    const auto tree = treeForRoot(QDir(folder->path()), program, packages);
    ASSERT_TRUE(tree);
    const Account account(QStringLiteral("dulvemo-kiir"), QString(), true);
    ASSERT_TRUE(account.ok());

    QProcess launcher;
    launcher.start(QStringLiteral("env"), {QStringLiteral("-i"), QStringLiteral("PATH=/usr/bin:/bin:/usr/sbin:/sbin"), QStringLiteral("HOME=/root"),
                                           QStringLiteral("DULVEMO_PACKAGE_DB=") + packages, QStringLiteral("SUDO_USER=dulvemo-kiir"),
                                           QStringLiteral("DISPLAY=:99"), tree->filePath(QStringLiteral("run.sh"))});
    ASSERT_TRUE(launcher.waitForFinished(60000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(launcher.readAllStandardOutput()),
              AccountTextSample::setApart(QStringLiteral("dulvemo-kiir"), QStringLiteral("build/dulvemo"),
                                          AccountTextSample::Shown + QString(4096, QLatin1Char('0')) + QLatin1Char('\n') + QString(904, QLatin1Char('0'))));
}
