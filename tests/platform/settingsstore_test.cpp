#include "platform/settings/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
