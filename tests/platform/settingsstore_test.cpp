#include "platform/settings/settingsstore.h"
#include "tests/fixture/testserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using settings::Scope;

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override { settings::setBaseFolder(m_folder.path()); }
    void TearDown() override { settings::setBaseFolder(QString()); }

    QTemporaryDir m_folder;
};

// Every value is text and comes back exactly as written, whatever the store's own syntax would
// make of it (lists, quotes, escapes, its marker of typed values).
TEST_F(SettingsStore, TextComesBackAsWritten)
{
    const QString values[] = {
        QString(),
        QStringLiteral("Enter"),
        QStringLiteral("MainForm=10,20|TTermeknyilvForm=5,6|"),
        QStringLiteral("a, b, c"),
        QStringLiteral("  blanks around  "),
        QStringLiteral("\"quoted\""),
        QStringLiteral("C:\\Program Files\\Dulvemo\\"),
        QStringLiteral("@Variant(\\0\\0\\0\\x7f)"),
        QStringLiteral("@Invalid()"),
        QStringLiteral("line1\r\nline2"),
        QStringLiteral("semi;colon = equals # hash"),
        QStringLiteral("Árvíztűrő tükörfúrógép ő Ő"),
    };
    int n = 0;
    for (const QString &value : values) {
        const QString name = QStringLiteral("Érték %1").arg(++n);
        ASSERT_TRUE(settings::write(Scope::User, QStringLiteral("Beállítások"), name, value));
        bool found = false;
        EXPECT_EQ(settings::read(Scope::User, QStringLiteral("Beállítások"), name, QStringLiteral("?"), &found), value)
            << name.toStdString();
        EXPECT_TRUE(found);
    }
}

TEST_F(SettingsStore, SectionsScopesAndDefaults)
{
    ASSERT_TRUE(settings::write(Scope::User, QStringLiteral("Beállítások\\"), QStringLiteral("Navigálás"), QStringLiteral("Tab")));
    EXPECT_EQ(settings::read(Scope::User, QStringLiteral("Beállítások"), QStringLiteral("Navigálás"), QStringLiteral("Enter")),
              QStringLiteral("Tab"));
    EXPECT_EQ(settings::read(Scope::User, QStringLiteral("Beállítások\\"), QStringLiteral("Navigálás"), QStringLiteral("Enter")),
              QStringLiteral("Tab"));
    // Another section, the top of the store and the other scope are other places.
    EXPECT_EQ(settings::read(Scope::User, QStringLiteral("Nyomtatás"), QStringLiteral("Navigálás"), QStringLiteral("Enter")),
              QStringLiteral("Enter"));
    EXPECT_EQ(settings::read(Scope::User, QString(), QStringLiteral("Navigálás"), QStringLiteral("Enter")), QStringLiteral("Enter"));
    EXPECT_EQ(settings::read(Scope::System, QStringLiteral("Beállítások"), QStringLiteral("Navigálás"), QStringLiteral("Enter")),
              QStringLiteral("Enter"));

    // A value that exists but is empty is not the default.
    ASSERT_TRUE(settings::write(Scope::System, QString(), QStringLiteral("SQLPASS"), QString()));
    bool found = false;
    EXPECT_EQ(settings::read(Scope::System, QString(), QStringLiteral("SQLPASS"), QStringLiteral("alap"), &found), QString());
    EXPECT_TRUE(found);
    EXPECT_EQ(settings::read(Scope::System, QString(), QStringLiteral("OLDSQLPASS"), QStringLiteral("alap"), &found),
              QStringLiteral("alap"));
    EXPECT_FALSE(found);

    // A later write replaces the value.
    ASSERT_TRUE(settings::write(Scope::User, QStringLiteral("Beállítások"), QStringLiteral("Navigálás"), QStringLiteral("Enter")));
    EXPECT_EQ(settings::read(Scope::User, QStringLiteral("Beállítások\\"), QStringLiteral("Navigálás"), QString()),
              QStringLiteral("Enter"));
}

// The stores are named after the application object's organisation and application.
TEST_F(SettingsStore, StoresAreNamedAfterTheApplication)
{
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    const auto restore = qScopeGuard([&] {
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);
    });
    QCoreApplication::setOrganizationName(QStringLiteral("Masik Ceg"));
    QCoreApplication::setApplicationName(QStringLiteral("Program"));
    ASSERT_TRUE(settings::write(Scope::User, QStringLiteral("Beállítások"), QStringLiteral("Navigálás"), QStringLiteral("Tab")));
    ASSERT_TRUE(settings::writeSecret(Scope::System, QString(), QStringLiteral("SQLPASS"), QStringLiteral("titok")));
    EXPECT_TRUE(QFile::exists(m_folder.path() + QLatin1String("/user/Masik Ceg/Program.conf")));
    EXPECT_TRUE(QFile::exists(m_folder.path() + QLatin1String("/system/Masik Ceg/Program.conf")));
    EXPECT_EQ(QDir(m_folder.path() + QLatin1String("/user")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("Masik Ceg")});
}

TEST_F(SettingsStore, ReadCreatesNothing)
{
    settings::read(Scope::System, QStringLiteral("Beállítások"), QStringLiteral("x"), QString());
    settings::read(Scope::User, QStringLiteral("Beállítások"), QStringLiteral("x"), QString());
    EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The installation store may not be writable; the write says so instead of losing the value quietly.
TEST_F(SettingsStore, FailedWriteIsDetected)
{
    QFile blocker(m_folder.path() + QLatin1String("/fajl"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings::setBaseFolder(blocker.fileName());
    EXPECT_FALSE(settings::write(Scope::System, QString(), QStringLiteral("OLDSQLPASS"), QStringLiteral("1")));
    EXPECT_FALSE(settings::write(Scope::User, QStringLiteral("Running"), QStringLiteral("SQLAgent"), QStringLiteral("0")));
    EXPECT_EQ(settings::read(Scope::System, QString(), QStringLiteral("OLDSQLPASS"), QStringLiteral("nincs")), QStringLiteral("nincs"));
}

namespace {

bool setMode(const QString &path, int bits)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(bits)) == 0;
}

int modeOf(const QString &file)
{
    struct stat status {};
    return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

// What another account of the computer gets when it reads the file.
bool nobodyReads(const QString &file)
{
    QProcess cat;
    cat.start(QStringLiteral("runuser"), {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), QStringLiteral("cat"), file});
    return cat.waitForFinished(10000) && cat.exitStatus() == QProcess::NormalExit && cat.exitCode() == 0;
}

} // namespace

// A password's file is closed to other accounts from its creation on, and stays so (and keeps its
// group) when the program writes other values into it, as root writes a file it does not own.
TEST_F(SettingsStore, PasswordFileIsClosedToOthersWhoeverWrites)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another account";
    // The installation store's folders are open to every account, as /etc/xdg is.
    ASSERT_TRUE(setMode(m_folder.path(), 0755));
    const QString file = m_folder.path() + QLatin1String("/system/KALVORENTA/Dulvemo.conf");

    ASSERT_TRUE(settings::writeSecret(Scope::System, QString(), QStringLiteral("SQLPASS_ALAP"), QStringLiteral("titok")));
    EXPECT_EQ(modeOf(file) & 0007, 0);
    EXPECT_FALSE(nobodyReads(file));

    // The installation gave the file to the group of the program's users (one nobody is in).
    const gid_t users = 54321;
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 0, users), 0);
    ASSERT_TRUE(setMode(file, 0640));
    ASSERT_TRUE(settings::write(Scope::System, QString(), QStringLiteral("OLDSQLPASS"), QStringLiteral("0")));
    ASSERT_TRUE(settings::writeSecret(Scope::System, QString(), QStringLiteral("SQLPASS"), QStringLiteral("uj")));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
    EXPECT_EQ(status.st_gid, users);
    EXPECT_EQ(int(status.st_mode & 0777), 0640);
    EXPECT_EQ(settings::readSecret(Scope::System, QString(), QStringLiteral("SQLPASS"), QString()), QStringLiteral("uj"));

    // A password written into an open file closes it.
    ASSERT_TRUE(setMode(file, 0646));
    ASSERT_TRUE(settings::writeSecret(Scope::System, QString(), QStringLiteral("SQLPASS"), QStringLiteral("harmadik")));
    EXPECT_EQ(modeOf(file), 0640);
    EXPECT_FALSE(nobodyReads(file));
}

// Root writes the installation file, which the program's accounts read through its group, again
// and again, as the set-up and the settings window do: a member reading it all the while is never
// refused, neither while the first write of a value adds it nor while later ones change it.
TEST_F(SettingsStore, TheGroupReadsTheInstallationFileAtEveryMoment)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another account";
    ASSERT_TRUE(setMode(m_folder.path(), 0755));
    const QString file = m_folder.path() + QLatin1String("/system/KALVORENTA/Dulvemo.conf");
    ASSERT_TRUE(settings::writeSecret(Scope::System, QString(), QStringLiteral("SQLPASS_ALAP"), QStringLiteral("titok")));
    const gid_t users = 54321;
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 0, users), 0);
    ASSERT_TRUE(setMode(file, 0640));

    // The member: nobody in the group alone, opening the file until the stop file appears; it
    // reports the opens refused.
    const QByteArray path = QFile::encodeName(file);
    const QByteArray stop = QFile::encodeName(m_folder.filePath(QStringLiteral("stop")));
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        ::close(report[0]);
        if (::setgroups(1, &users) != 0 || ::setgid(users) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        long refused = 0;
        long reads = 0;
        for (struct stat s {}; ::stat(stop.constData(), &s) != 0; ++reads) {
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            else
                ++refused;
        }
        const long counts[] = {refused, reads};
        (void)!::write(report[1], counts, sizeof counts);
        ::_exit(0);
    }
    ::close(report[1]);
    const auto stopReader = qScopeGuard([&] {
        QFile(QString::fromUtf8(stop)).open(QIODevice::WriteOnly);
        int status = 0;
        ::waitpid(reader, &status, 0);
        ::close(report[0]);
    });

    ASSERT_TRUE(settings::write(Scope::System, QString(), QStringLiteral("Szerver adatkönyvtár"), QStringLiteral("/var/lib/dulvemo")));
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(settings::write(Scope::System, QString(), QStringLiteral("Szerver port"), QString::number(5433 + i % 2)));
    QFile(QString::fromUtf8(stop)).open(QIODevice::WriteOnly);
    long counts[2] = {-1, 0};
    ASSERT_EQ(::read(report[0], counts, sizeof counts), ssize_t(sizeof counts));
    EXPECT_EQ(counts[0], 0) << "refused of " << counts[1] << " reads";
    struct stat status {};
    ASSERT_EQ(::stat(path.constData(), &status), 0);
    EXPECT_EQ(status.st_gid, users);
    EXPECT_EQ(int(status.st_mode & 0777), 0640);
}

// A password is not taken from a file that others can read or write: the default comes back and
// the file is named. Other values of such a file are still read.
TEST_F(SettingsStore, PasswordIsNotReadFromAnOpenFile)
{
    const struct {
        int bits;
        bool open;
    } cases[] = {{0644, true}, {0604, true}, {0602, true}, {0666, true}, {0600, false}, {0640, false}, {0660, false}};
    ASSERT_TRUE(settings::writeSecret(Scope::System, QString(), QStringLiteral("SQLPASS"), QStringLiteral("titok")));
    ASSERT_TRUE(settings::write(Scope::System, QString(), QStringLiteral("SQLUSER"), QStringLiteral("sa")));
    const QString file = m_folder.path() + QLatin1String("/system/KALVORENTA/Dulvemo.conf");
    for (const auto &c : cases) {
        ASSERT_TRUE(setMode(file, c.bits));
        settings::SecretRefusal refusal;
        const QString value = settings::readSecret(Scope::System, QString(), QStringLiteral("SQLPASS"), QStringLiteral("alap"), &refusal);
        EXPECT_EQ(value, c.open ? QStringLiteral("alap") : QStringLiteral("titok")) << std::oct << c.bits;
        EXPECT_EQ(refusal.reason, c.open ? settings::SecretRefusal::Reason::OpenToOthers : settings::SecretRefusal::Reason::None)
            << std::oct << c.bits;
        EXPECT_EQ(refusal.file, c.open ? file : QString()) << std::oct << c.bits;
        EXPECT_EQ(settings::read(Scope::System, QString(), QStringLiteral("SQLUSER"), QString()), QStringLiteral("sa"));
    }
    // A password that is not there is no reason to name the file.
    settings::SecretRefusal refusal;
    EXPECT_EQ(settings::readSecret(Scope::System, QString(), QStringLiteral("SQLPASS_REGI"), QStringLiteral("alap"), &refusal),
              QStringLiteral("alap"));
    EXPECT_EQ(refusal.reason, settings::SecretRefusal::Reason::None);
    EXPECT_EQ(refusal.file, QString());
}

// A password file this account cannot read, itself or through a closed folder (an account not yet
// in the file's group), is named instead of being taken for an empty store; a missing file is not.
TEST_F(SettingsStore, PasswordFileClosedToThisAccountIsNamed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another account";
    ASSERT_TRUE(settings::writeSecret(Scope::System, QString(), QStringLiteral("SQLPASS"), QStringLiteral("titok")));
    const QString file = m_folder.path() + QLatin1String("/system/KALVORENTA/Dulvemo.conf");
    const struct {
        int folderBits;
        int fileBits;
    } closed[] = {{0700, 0600}, {0755, 0600}, {0700, 0640}};
    for (const auto &c : closed) {
        ASSERT_TRUE(setMode(m_folder.path(), c.folderBits));
        ASSERT_TRUE(setMode(file, c.fileBits));
        settings::SecretRefusal refusal;
        const AsAnotherAccount other;
        ASSERT_TRUE(other.ok());
        EXPECT_EQ(settings::readSecret(Scope::System, QString(), QStringLiteral("SQLPASS"), QStringLiteral("alap"), &refusal),
                  QStringLiteral("alap"));
        EXPECT_EQ(refusal.reason, settings::SecretRefusal::Reason::Unreadable) << std::oct << c.folderBits << " " << c.fileBits;
        EXPECT_EQ(refusal.file, file);
    }

    ASSERT_TRUE(setMode(m_folder.path(), 0755));
    ASSERT_TRUE(QFile::remove(file));
    settings::SecretRefusal refusal;
    const AsAnotherAccount other;
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(settings::readSecret(Scope::System, QString(), QStringLiteral("SQLPASS"), QStringLiteral("alap"), &refusal),
              QStringLiteral("alap"));
    EXPECT_EQ(refusal.reason, settings::SecretRefusal::Reason::None);
}
