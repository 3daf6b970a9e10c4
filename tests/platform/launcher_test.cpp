#include "tests/fixture/testserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString Source = QStringLiteral(DULVEMO_SOURCE_DIR);

bool runAsRoot(const QString &script)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SUDO_USER"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("bash"), {Source + QLatin1Char('/') + script});
    return process.waitForFinished(1800000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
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

} // namespace

// On a computer where everything is in place (packages, a checked build, the installation values),
// an ordinary account in the group "dulvemo" starts the program with ./run.sh and no root at all:
// a sudo that records its calls stands first on its path. An account outside the group is put in
// it first, which asks for root.
TEST(Launcher, AGroupMemberStartsTheProgramWithoutRoot)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make accounts";
    ASSERT_TRUE(runAsRoot(QStringLiteral("scripts/install-values.sh")));
    ASSERT_TRUE(runAsRoot(QStringLiteral("scripts/prepare.sh")));

    const auto folder = openFolder();
    const QString log = folder->filePath(QStringLiteral("sudo.log"));
    const QString sudo = folder->filePath(QStringLiteral("bin/sudo"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sudo).absolutePath()));
    QFile fake(sudo);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\necho \"$@\" >> " + QFile::encodeName(log) + "\nexit 1\n");
    fake.close();
    QFile::setPermissions(sudo, QFile::permissions(sudo) | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther
                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString program = QFileInfo(Source + QLatin1String("/build/dulvemo")).canonicalFilePath();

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
                        QStringLiteral("DISPLAY=:99"), QStringLiteral("QT_QPA_PLATFORM=offscreen"), Source + QLatin1String("/run.sh")});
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
