#include "tests/fixture/testserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString Source = QStringLiteral(DULVEMO_SOURCE_DIR);

// Runs a script of the tree as this account, with the folder given first on its path.
bool runScript(const QString &tree, const QString &script, const QString &path = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SUDO_USER"));
    if (!path.isEmpty())
        environment.insert(QStringLiteral("PATH"), path + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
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

// The launcher's tree as scripts/prepare.sh leaves it after a good check and build: this build's
// program in build/ and the stamp, newer than every file of the tree, made last.
std::unique_ptr<QTemporaryDir> preparedTree()
{
    auto tree = launcherTree();
    if (!tree || !QDir(tree->path()).mkdir(QStringLiteral("build"))
        || !QFile::link(QStringLiteral(DULVEMO_BUILD_DIR "/dulvemo"), tree->filePath(QStringLiteral("build/dulvemo"))))
        return nullptr;
    QFile stamp(tree->filePath(QStringLiteral("build/.prepared")));
    return stamp.open(QIODevice::WriteOnly) ? std::move(tree) : nullptr;
}

} // namespace

// The first ./run.sh builds the program's target (which brings the help pages) but not the tests,
// which ./test.sh builds; a later start builds nothing until a file of the tree changes. A stand-in
// for cmake, outside the tree, records the commands and leaves a program behind.
TEST(Launcher, PrepareBuildsTheProgramAloneAndOnlyWhenTheTreeChanged)
{
    const auto tree = launcherTree();
    ASSERT_TRUE(tree);
    const QTemporaryDir cmake;
    const QString bin = cmake.filePath(QStringLiteral("bin"));
    const QString log = cmake.filePath(QStringLiteral("cmake.log"));
    ASSERT_TRUE(writeProgram(bin + QLatin1String("/cmake"), "#!/bin/sh\necho \"$@\" >> " + QFile::encodeName(log)
                                                               + "\n[ \"$1\" != --build ] || { : > \"$2/dulvemo\"; chmod +x \"$2/dulvemo\"; }\n"));
    // The commands of one prepare, and it left the tree prepared.
    auto prepare = [&]() {
        EXPECT_TRUE(runScript(tree->path(), QStringLiteral("scripts/prepare.sh"), bin));
        EXPECT_TRUE(QFileInfo::exists(tree->filePath(QStringLiteral("build/.prepared"))));
        QFile file(log);
        const QString commands = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        file.remove();
        return commands;
    };
    const QRegularExpression programBuilt(QStringLiteral("\\A-S \\. -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo\n"
                                                         "--build build -j[0-9]+ --target dulvemo\n\\z"));
    EXPECT_TRUE(programBuilt.match(prepare()).hasMatch());
    EXPECT_EQ(prepare(), QString());
    ASSERT_TRUE(writeProgram(tree->filePath(QStringLiteral("app/uj.cpp")), "int x;\n"));
    EXPECT_TRUE(programBuilt.match(prepare()).hasMatch());
    EXPECT_EQ(prepare(), QString());
}

// On a computer where everything is in place (packages, a checked build, the installation values),
// an ordinary account in the group "dulvemo" starts the program with ./run.sh and no root at all:
// a sudo that records its calls stands first on its path. An account outside the group is put in
// it first, which asks for root. The launcher runs from a prepared tree of its own, whichever build
// folder the tests run from, so that it starts this build's program and builds nothing.
TEST(Launcher, AGroupMemberStartsTheProgramWithoutRoot)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make accounts";
    const auto tree = preparedTree();
    ASSERT_TRUE(tree);
    ASSERT_TRUE(runScript(tree->path(), QStringLiteral("scripts/install-values.sh")));

    const auto folder = openFolder();
    const QString log = folder->filePath(QStringLiteral("sudo.log"));
    const QString sudo = folder->filePath(QStringLiteral("bin/sudo"));
    ASSERT_TRUE(writeProgram(sudo, "#!/bin/sh\necho \"$@\" >> " + QFile::encodeName(log) + "\nexit 1\n"));
    const QString program = QFileInfo(QStringLiteral(DULVEMO_BUILD_DIR "/dulvemo")).canonicalFilePath();

    struct Case {
        const char *name;
        const char *group;
        bool started;
        const char *sudoCalls;
    } cases[] = {
        {"dulvemo-tag", "dulvemo", true, ""},
        {"dulvemo-kulso", "", false, "usermod -aG dulvemo dulvemo-kulso\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(log);
        Account account(QLatin1String(c.name), QLatin1String(c.group));
        ASSERT_TRUE(account.ok());
        QProcess launcher;
        launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The display is named, so that the launcher starts the program itself, which draws offscreen.
        launcher.start(QStringLiteral("setpriv"),
                       {QStringLiteral("--reuid=") + account.name(), QStringLiteral("--regid=") + account.name(), QStringLiteral("--init-groups"),
                        QStringLiteral("env"), QStringLiteral("-i"), QStringLiteral("PATH=%1:/usr/bin:/bin:/usr/sbin:/sbin").arg(QFileInfo(sudo).absolutePath()),
                        QStringLiteral("HOME=") + folder->path(), QStringLiteral("XDG_DATA_HOME=") + folder->filePath(QStringLiteral("data")),
                        QStringLiteral("DISPLAY=:99"), QStringLiteral("QT_QPA_PLATFORM=offscreen"), tree->filePath(QStringLiteral("run.sh"))});
        ASSERT_TRUE(launcher.waitForStarted());
        const QString exe = QStringLiteral("/proc/%1/exe").arg(launcher.processId());
        bool started = false;
        for (QDeadlineTimer deadline(60000); !started && launcher.state() == QProcess::Running && !deadline.hasExpired(); QThread::msleep(5))
            started = QFileInfo(exe).symLinkTarget() == program;
        launcher.kill();
        launcher.waitForFinished();
        EXPECT_EQ(started, c.started);
        QFile calls(log);
        EXPECT_EQ(calls.open(QIODevice::ReadOnly) ? QString::fromUtf8(calls.readAll()) : QString(), QLatin1String(c.sudoCalls));
    }
}
