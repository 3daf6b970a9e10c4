#include "tests/fixture/testrun.h"
#include "tests/fixture/testserver.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

// A test's account stands in the run's own /etc: the computer's accounts and groups never hold it.
// Its end ends its processes, also one that outlived the command that started it, and removes it.
TEST(TestAccount, LivesInTheRunsOwnEtcAndEndsWithItsProcesses)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make accounts";
    ASSERT_FALSE(computersEtc().isEmpty());
    const auto computers = [](const char *file) {
        QFile list(computersEtc() + QLatin1Char('/') + QLatin1String(file));
        return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
    };
    const QByteArray accounts = computers("passwd");
    const QByteArray groups = computers("group");
    ASSERT_TRUE(accounts.startsWith("root:"));
    uid_t uid = 0;
    {
        const Account account(QStringLiteral("dulvemo-proba"), QString());
        ASSERT_TRUE(account.ok());
        uid = account.uid();
        EXPECT_NE(getpwnam("dulvemo-proba"), nullptr);
        EXPECT_EQ(computers("passwd"), accounts);
        ASSERT_TRUE(QProcess::startDetached(QStringLiteral("runuser"), {QStringLiteral("-u"), account.name(), QStringLiteral("--"),
                                                                         QStringLiteral("sleep"), QStringLiteral("600")}));
        for (int i = 0; i < 500 && processesOf(uid, uid).isEmpty(); ++i)
            QThread::msleep(10);
        ASSERT_EQ(processesOf(uid, uid).size(), 1);
    }
    EXPECT_EQ(processesOf(uid, uid), QList<qint64>());
    EXPECT_EQ(getpwnam("dulvemo-proba"), nullptr);
    EXPECT_EQ(computers("passwd"), accounts);
    EXPECT_EQ(computers("group"), groups);
}
