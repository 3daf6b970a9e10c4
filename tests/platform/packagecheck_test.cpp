#include "platform/system/process.h"
#include "tests/fixture/testrun.h"
#include "tests/fixture/testserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString Source = QStringLiteral(DULVEMO_SOURCE_DIR);

// The packages of the stand-in computer, each with its program, by the way the tests start it.
const std::pair<const char *, const char *> StandIns[] = {
    {"mailcap", "print"},   // QProcess
    {"sudo", "sudo"},       // sys::runProcess
    {"figlet", "figlet"},   // system()
    {"tree", "tree"},       // popen()
    {"units", "units"},     // execvp()
    {"toilet", "toilet"},   // execlp()
    {"pv", "pv"},           // a shell's command line, sh -c
    {"hello", "hello"},     // by a copy of the test binary that a test started
};

// A computer on which sudo and mailcap (whose print is in /usr/bin) are installed, as on most
// desktops, and a few small programs of packages that the list brings in neither, seen by the
// commands run through it in a mount namespace of their own: the programs are stand-ins that do
// nothing, the package database knows them, apt keeps its cache in a folder of the namespace's own,
// and the computer's files stay as they are.
class PackageCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root, for a mount namespace";
        ASSERT_TRUE(m_system.isValid());
        QFile status(QStringLiteral("/var/lib/dpkg/status"));
        ASSERT_TRUE(status.open(QIODevice::ReadOnly));
        QByteArray packages = status.readAll();
        ASSERT_TRUE(QDir().mkpath(m_system.filePath(QStringLiteral("info"))));
        for (const auto &[package, program] : StandIns) {
            const QString standIn = m_system.filePath(QStringLiteral("bin/") + QLatin1String(program));
            ASSERT_TRUE(write(standIn, "#!/bin/sh\nexit 0\n"));
            ASSERT_TRUE(QFile::setPermissions(standIn, QFile::permissions(standIn) | QFileDevice::ExeOwner | QFileDevice::ExeOther));
            if (packages.contains("\nPackage: " + QByteArray(package) + '\n'))
                continue;
            packages += "\nPackage: " + QByteArray(package) + "\nStatus: install ok installed\nPriority: optional\nSection: misc\n"
                        "Maintainer: nobody\nArchitecture: all\nVersion: 1.0\nDescription: stand-in\n";
            ASSERT_TRUE(write(m_system.filePath(QStringLiteral("info/%1.list").arg(QLatin1String(package))), "/usr/bin/" + QByteArray(program) + '\n'));
        }
        ASSERT_TRUE(write(m_system.filePath(QStringLiteral("status")), packages));
    }

    static bool write(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        return QDir().mkpath(QFileInfo(file).absolutePath()) && file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }

    // Runs the command on that computer; its standard error is kept.
    int run(const QStringList &command, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        process.start(QStringLiteral("unshare"),
                      QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                                  QStringLiteral("mount -t overlay overlay -o lowerdir=\"$0/bin\":/usr/bin /usr/bin"
                                                 " && mount -t overlay overlay -o lowerdir=\"$0/info\":/var/lib/dpkg/info /var/lib/dpkg/info"
                                                 " && mount --bind \"$0/status\" /var/lib/dpkg/status && mount -t tmpfs tmpfs /var/cache/apt"
                                                 " && exec \"$@\""),
                                  m_system.path()}
                          + command);
        if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        m_errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    // A tree with the project's scripts, in which the check runs, and a build folder of it.
    bool makeTree()
    {
        if (!m_tree.isValid())
            return false;
        QStringList files{QStringLiteral("run.sh"), QStringLiteral("test.sh")};
        for (const QString &script : QDir(Source + QLatin1String("/scripts")).entryList({QStringLiteral("*.sh")}, QDir::Files))
            files << QStringLiteral("scripts/") + script;
        for (const QString &config : QDir(Source + QLatin1String("/tests/fixture/fontconfig")).entryList(QDir::Files))
            files << QStringLiteral("tests/fixture/fontconfig/") + config;
        for (const QString &file : files) {
            if (!QDir().mkpath(QFileInfo(m_tree.filePath(file)).absolutePath()) || !QFile::copy(Source + QLatin1Char('/') + file, m_tree.filePath(file)))
                return false;
        }
        for (const char *folder : {"platform", "core", "app", "products", "documents", "reports"}) {
            if (!QDir(m_tree.path()).mkpath(QLatin1String(folder)))
                return false;
        }
        // What configuring, compiling and linking one object read of the system.
        const std::pair<const char *, QByteArray> build[] = {
            {"build/.cmake/api/v1/reply/cmakeFiles-v1-x.json", "{ \"path\" : \"/usr/share/cmake-3.25/Modules/CMakeCXXInformation.cmake\" }\n"},
            {"build/CMakeFiles/x.dir/x.d", "x.o: /usr/include/stdio.h\n"},
            {"build/CMakeFiles/x.dir/link.txt", "/usr/bin/c++ -o x x.o\n"},
        };
        return std::all_of(std::begin(build), std::end(build),
                           [this](const auto &file) { return write(m_tree.filePath(QLatin1String(file.first)), file.second); });
    }

    QTemporaryDir m_system;
    QTemporaryDir m_tree;
    QString m_errors;
};

} // namespace

// Words of the sources that name programs of this computer, in the code's strings and in a script's
// awk program, start nothing: the check passes over them.
TEST_F(PackageCheck, WordsThatStartNothingPass)
{
    ASSERT_TRUE(makeTree());
    ASSERT_TRUE(write(m_tree.filePath(QStringLiteral("platform/words.cpp")),
                      "#include <QProcess>\nconst QStringList names{QStringLiteral(\"sudo\"), QStringLiteral(\"print\"), \"print it\", \"Print it with sudo\"};\n"));
    ASSERT_TRUE(write(m_tree.filePath(QStringLiteral("scripts/words.sh")),
                      "#!/bin/bash\necho \"sudo (print it)\" | awk '\n  { print }\n  END { print \"done\" }\n'\n"));

    EXPECT_EQ(run({QStringLiteral("bash"), m_tree.filePath(QStringLiteral("scripts/check-packages.sh")), m_tree.filePath(QStringLiteral("build"))}), 0)
        << m_errors.toStdString();
}

// A program the tests started, from a package the list does not bring in, fails the check of what
// the tests used: whether a test started it through QProcess, sys::runProcess, system(), popen(),
// execvp(), execlp() or a shell's command line, or a copy of the test binary that a test started
// did. The copy's record is its own, apart from this run's.
TEST_F(PackageCheck, ProgramsTheTestsStartedAreChecked)
{
    ASSERT_TRUE(makeTree());
    const QString loaded = m_tree.filePath(QStringLiteral("build/tests/test_platform.loaded"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(loaded).absolutePath()));
    QProcessEnvironment copy = TestServer::instance().guestEnvironment();
    setUsedFilesRecord(copy, loaded);
    ASSERT_EQ(run({QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=StartedPrograms.DISABLED_EveryWay")},
                  copy),
              0)
        << m_errors.toStdString();

    EXPECT_EQ(run({QStringLiteral("bash"), m_tree.filePath(QStringLiteral("scripts/check-packages.sh")), QStringLiteral("--tests"),
                   m_tree.filePath(QStringLiteral("build"))}),
              1);
    EXPECT_EQ(m_errors, QStringLiteral("Used from this system, but scripts/packages.sh does not install it:\n"
                                       "  figlet (/usr/bin/figlet)\n"
                                       "  hello (/usr/bin/hello)\n"
                                       "  mailcap (/usr/bin/print)\n"
                                       "  pv (/usr/bin/pv)\n"
                                       "  sudo (/usr/bin/sudo)\n"
                                       "  toilet (/usr/bin/toilet)\n"
                                       "  tree (/usr/bin/tree)\n"
                                       "  units (/usr/bin/units)\n"));
}

namespace {

// Whether a child that becomes the program through the call given ends well.
bool childRuns(const std::function<void()> &exec)
{
    const pid_t child = ::fork();
    if (child == 0) {
        exec();
        ::_exit(127);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// Run by the test above in a copy of this binary, on the stand-in computer: each of its programs
// started one way. The names stand apart from the calls: the check of the build takes a program a
// test starts by its name in the call as one every machine that runs the tests must have, and these
// only the stand-in computer has.
TEST(StartedPrograms, DISABLED_EveryWay)
{
    const QString mailcaps = QStringLiteral("print");
    QProcess print;
    print.start(mailcaps, {QStringLiteral("x")});
    ASSERT_TRUE(print.waitForFinished());
    sys::Process sudo;
    sudo.program = QStringLiteral("sudo");
    EXPECT_TRUE(sys::runProcess(sudo).ok());
    EXPECT_EQ(std::system("figlet x"), 0);
    FILE *tree = ::popen("tree x", "r");
    ASSERT_TRUE(tree);
    EXPECT_EQ(::pclose(tree), 0);
    EXPECT_TRUE(childRuns([] {
        char *const argv[] = {const_cast<char *>("units"), nullptr};
        ::execvp(argv[0], argv);
    }));
    EXPECT_TRUE(childRuns([] { ::execlp("toilet", "toilet", "x", nullptr); }));
    const QString shell = QStringLiteral("sh");
    QProcess pv;
    pv.start(shell, {QStringLiteral("-c"), QStringLiteral("echo x |\npv -q")});
    ASSERT_TRUE(pv.waitForFinished());
    EXPECT_EQ(pv.exitCode(), 0);
    // A copy of the binary, on this run's server.
    QProcess copy;
    copy.setProcessEnvironment(TestServer::instance().guestEnvironment());
    copy.setProcessChannelMode(QProcess::ForwardedChannels);
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=StartedPrograms.DISABLED_InACopy")});
    ASSERT_TRUE(copy.waitForFinished(120000));
    EXPECT_EQ(copy.exitCode(), 0);
}

// Run by the copy the test above starts.
TEST(StartedPrograms, DISABLED_InACopy)
{
    const QString hellos = QStringLiteral("hello");
    QProcess hello;
    hello.start(hellos);
    ASSERT_TRUE(hello.waitForFinished());
    EXPECT_EQ(hello.exitCode(), 0);
}
