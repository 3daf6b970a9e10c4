#include "platform/system/process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QStringList>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

// A program that root runs as another account and that stands stopped (SIGSTOP) is told at once,
// naming the account, the program and the bound, and is ended once the bound has passed, long
// before its own time.
TEST(ProcessAsAccount, AProgramStoppedPastItsBoundIsEnded)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a program as another account";
    sys::Process process;
    process.program = QStringLiteral("/bin/sh");
    process.arguments = {QStringLiteral("-c"), QStringLiteral("kill -STOP $$; echo folytatva")};
    process.account = QStringLiteral("nobody");
    process.timeoutMs = 60000;
    process.stoppedTimeoutMs = 2000;
    QStringList notices;
    process.notice = [&](const QString &line) { notices << line; };
    QElapsedTimer took;
    took.start();
    const sys::ProcessResult result = sys::startAndWait(process);
    EXPECT_LT(took.elapsed(), 10000);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.output, QString());
    EXPECT_EQ(notices, QStringList{QStringLiteral("A(z) nobody felhasználó nevében futó program (/bin/sh) meg van állítva (SIGSTOP); a program "
                                                  "legfeljebb 2 másodpercig várja, hogy folytatódjon, aztán leállítja.")});
}

// A program that root runs as another account gets a fixed PATH, the account's home and the locale,
// and the variables given for it: nothing of root's own environment.
TEST(ProcessAsAccount, TheProgramGetsNothingOfRootsEnvironment)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a program as another account";
    const passwd *nobody = getpwnam("nobody");
    ASSERT_TRUE(nobody);
    const QString home = QFile::decodeName(nobody->pw_dir);
    qputenv("ROOT_SAJATJA", "titok");
    const auto unset = qScopeGuard([] { qunsetenv("ROOT_SAJATJA"); });
    sys::Process process;
    process.program = QStringLiteral("/usr/bin/env");
    process.account = QStringLiteral("nobody");
    process.environment.insert(QStringLiteral("ADOTT"), QStringLiteral("neki"));
    const sys::ProcessResult result = sys::startAndWait(process);
    EXPECT_TRUE(result.ok()) << result.output.toStdString();
    EXPECT_EQ(result.output, QStringLiteral("PATH=/usr/local/bin:/usr/bin:/bin\nHOME=%1\nLANG=C.UTF-8\nADOTT=neki\n").arg(home));
}
