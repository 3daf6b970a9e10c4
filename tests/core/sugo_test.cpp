/*
 * Checks the help pages and the way the program opens them. The first part compares text: topics
 * collected from the sources and links found in the pages must each lead to a page, and to an
 * anchor where one is given, in the help folder of the build. The second part calls the help
 * command or presses F1 with sys::setUrlOpener replaced, so that no browser starts and the
 * requested address can be checked. That opener outlives a test, so the fixtures take it away in
 * TearDown.
 */
#include "core/common.h"
#include "core/futasiallapot.h"
#include "platform/system/system.h"
#include "core/lists/listaablak.h"
#include "app/cegek.h"
#include "app/felhasznalok.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

// Lets googletest print a QString as readable text in failures. It stands outside the unnamed
// namespace because googletest finds it through the namespace of QString.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A file that cannot be opened gives empty text, which TemakorHiba reports as a missing page.
QString fajlSzoveg(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every help topic the windows name: the "page.htm" and "page.htm#anchor" literals of the sources
// outside comments.
QSet<QString> KodTemakorok()
{
    // The first group holds the whole topic without the quotes. An anchor may contain any
    // character but a quote, so accented ones are found too.
    static const QRegularExpression minta(QStringLiteral("\"([A-Za-z0-9_]+\\.htm(#[^\"]*)?)\""));
    QSet<QString> temak;
    for (const char *mappa : {"core", "app", "products", "documents", "reports"}) {
        QDirIterator it(QStringLiteral(DULVEMO_SOURCE_DIR "/") + QLatin1String(mappa), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            for (const QString &sor : fajlSzoveg(it.next()).split(QLatin1Char('\n')))
                if (!sor.trimmed().startsWith(QLatin1String("//")))
                    for (const QRegularExpressionMatch &m : minta.globalMatch(sor))
                        temak << m.captured(1);
    }
    return temak;
}

// The page of a topic in the help folder beside the program, and whether it holds the anchor.
QString TemakorHiba(const QString &tema)
{
    // "altalanos_kezeles.htm#szűrés" splits into the page and "szűrés"; without "#" the anchor is
    // empty and only the page is checked.
    const QString oldal = tema.section(QLatin1Char('#'), 0, 0);
    const QString horgony = tema.section(QLatin1Char('#'), 1);
    const QString szoveg = fajlSzoveg(QStringLiteral(DULVEMO_BUILD_DIR "/help/") + oldal);
    if (szoveg.isEmpty())
        return QStringLiteral("no page for ") + tema;
    if (!szoveg.contains(QStringLiteral("<html lang=\"hu\">")) || !szoveg.contains(QStringLiteral("<h1>")))
        return QStringLiteral("not a Hungarian page with a title: ") + oldal;
    if (!horgony.isEmpty() && !szoveg.contains(QStringLiteral("id=\"%1\"").arg(horgony)))
        return QStringLiteral("no anchor in ") + tema;
    return QString();
}

} // namespace

TEST(Sugo, EveryTopicTheWindowsNameHasItsPageAndAnchor)
{
    const QSet<QString> temak = KodTemakorok();
    // The loop below would pass on an empty set; this stops the test when the search finds too few
    // topics.
    ASSERT_GT(temak.size(), 70);
    EXPECT_TRUE(temak.contains(QStringLiteral("altalanos_kezeles.htm#szűrés")));
    for (const QString &tema : temak)
        EXPECT_EQ(TemakorHiba(tema), QString());
}

TEST(Sugo, EveryLinkBetweenThePagesLeadsToAPageAndAnchor)
{
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    const QDir help(QStringLiteral(DULVEMO_BUILD_DIR "/help"));
    const QStringList oldalak = help.entryList({QStringLiteral("*.htm")}, QDir::Files);
    ASSERT_FALSE(oldalak.isEmpty());
    for (const QString &oldal : oldalak)
        for (const QRegularExpressionMatch &m : link.globalMatch(fajlSzoveg(help.filePath(oldal)))) {
            // The style sheet is no page, so only its existence is checked, at the end. Every
            // other href has to be a help page, so a link to an outside address would fail here.
            if (m.captured(1) == QLatin1String("sugo.css"))
                continue;
            EXPECT_EQ(TemakorHiba(m.captured(1)), QString()) << "linked from " << oldal.toStdString();
        }
    EXPECT_TRUE(QFile::exists(help.filePath(QStringLiteral("sugo.css"))));
}

class SugoMegnyitas : public ProgramTest {
protected:
    void TearDown() override
    {
        // The opener may refer to local variables of the finished test, so it must not stay in
        // place.
        sys::setUrlOpener(nullptr);
        ProgramTest::TearDown();
    }
};

TEST_F(SugoMegnyitas, AMissingPageIsToldInsteadOfOpeningNothing)
{
    bool megnyitva = false;
    // The assignment also yields true, so an attempt to open would count as successful and leave
    // only the flag as its trace.
    sys::setUrlOpener([&](const QUrl &) { return megnyitva = true; });
    // The test's program folder has no help pages.
    HelpTemakor(QStringLiteral("termek_rogzites.htm"));
    EXPECT_FALSE(megnyitva);
    const QString hianyzo = QDir::toNativeSeparators(QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("help/termek_rogzites.htm")));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A súgó ehhez az ablakhoz nem található!\nA hiányzó súgóoldal: ") + hianyzo});
}

TEST_F(SugoMegnyitas, APageNoProgramCanShowIsTold)
{
    // False tells the program that nothing on the computer could show the address.
    sys::setUrlOpener([](const QUrl &) { return false; });
    // The build folder does have the pages. Without this the missing page would be told, as in the
    // test above.
    Futas.ProgramUtvonal = QStringLiteral(DULVEMO_BUILD_DIR);
    HelpTemakor(QStringLiteral("altalanos_kezeles.htm#szűrés"));
    // The message names the file without the anchor.
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("A súgóoldalt nem sikerült megnyitni, mert a gépen nincs program a weboldalak megjelenítésére!\n"
                                         "A súgóoldal: ") +
                          QDir::toNativeSeparators(QStringLiteral(DULVEMO_BUILD_DIR "/help/altalanos_kezeles.htm"))});
}

class SugoAblakbol : public CegTeszt {
protected:
    void TearDown() override
    {
        // F1 leaves an opener behind that refers to its own local list, gone by now.
        sys::setUrlOpener(nullptr);
        CegTeszt::TearDown();
    }

    // The pages F1 opens in a list window.
    template <class Lista>
    QList<QUrl> F1(Lista &ablak)
    {
        QList<QUrl> megnyitott;
        sys::setUrlOpener([&megnyitott](const QUrl &url) {
            megnyitott << url;
            return true;
        });
        Futas.ProgramUtvonal = QStringLiteral(DULVEMO_BUILD_DIR);
        // exec() blocks until the window closes, so the key press has to be registered before it.
        HaMegnyilik([](QDialog *dialog) { QTest::keyClick(qobject_cast<Lista *>(dialog)->wwDBGrid1, Qt::Key_F1); });
        ablak.exec();
        // Tells a window that never opened apart from one that opened no page.
        EXPECT_FALSE(NemNyiltMeg());
        return megnyitott;
    }
};

TEST_F(SugoAblakbol, TheCompanyAndAccountListsOpenTheirPages)
{
    TCegekForm cegek;
    EXPECT_EQ(F1(cegek), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral(DULVEMO_BUILD_DIR "/help/cegek.htm"))});
    TFelhasznalokForm felhasznalok;
    EXPECT_EQ(F1(felhasznalok), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral(DULVEMO_BUILD_DIR "/help/felhasznalok.htm"))});
    EXPECT_TRUE(m_messages->texts().isEmpty());
}
