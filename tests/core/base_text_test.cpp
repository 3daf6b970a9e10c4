/*
 * Checks the core's text helpers against tables of inputs and results, then the message boxes and
 * help pages the program opens for the user. The plain TEST cases call the helpers directly. The
 * Uzenetek cases run on the ProgramTest fixture, where m_messages gives the queued answers and
 * records the boxes in order. Two box tests create a RealMessages object instead and measure the
 * dialog that opens. One of them is disabled in an ordinary run, and UzenetekKepernyon starts it
 * by name.
 */
#include "core/common.h"
#include "platform/system/system.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/programtest.h"
#include "tests/fixture/scripted.h"
#include "tests/fixture/valodikepernyo.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char *input;
    const char *expected;
};

// Takes any callable from QString to a comparable text. Both sides are decoded from UTF-8, so
// accented letters compare as characters; the raw input is printed on failure, and EXPECT lets the
// remaining rows run.
template <typename F>
void expectAll(F f, std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(f(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

} // namespace

TEST(SzovegSegedek, PathsAndFileNames)
{
    // The folder part keeps its last separator, backslash or slash. A bare file name has no folder
    // part and gives an empty text.
    expectAll(KonyvtarResz, {{"C:\\a\\b.txt", "C:\\a\\"}, {"b.txt", ""}, {"", ""}, {"/home/x/y.pdf", "/home/x/"}, {"C:\\", "C:\\"}});
    // Nine characters, from the quote to the question mark, each become an underscore, while
    // control characters such as tab and 0x1f are dropped without one. Accents, spaces and points
    // stay.
    expectAll(FajlnevTisztitas, {{"a\"b\\c/d|e>f<g:h*i?j", "a_b_c_d_e_f_g_h_i_j"},
                                 {"tab\there\x1f", "tabhere"},
                                 {"Számla 2024.01.pdf", "Számla 2024.01.pdf"}});
    expectAll(UtolsoKarakterNelkul, {{"abc", "ab"}, {"a", ""}, {"", ""}});
    expectAll(ElsoBetuNagy, {{"árvíztűrő", "Árvíztűrő"}, {"őz", "Őz"}, {"x", "X"}, {"", ""}, {"1a", "1a"}});
    // A CR and an LF side by side, in either order, count as one break and give one space. In
    // "a\n\n\rb" the first LF is one break and the LF+CR pair another, hence two spaces.
    expectAll(SortoresekCsereje, {{"a\r\nb", "a b"}, {"a\n\rb", "a b"}, {"a\nb\rc", "a b c"}, {"a\r\n\r\nb", "a  b"}, {"a\n\n\rb", "a  b"}});
}

TEST(SzovegSegedek, SeparatorsAndMasks)
{
    EXPECT_EQ(KarakterUtaniResz(QStringLiteral("640x480"), QLatin1Char('x')), QStringLiteral("480"));
    EXPECT_EQ(KarakterElottiResz(QStringLiteral("640x480"), QLatin1Char('x')), QStringLiteral("640"));
    // Without the separator the two helpers differ: the part after is the whole text, the part
    // before is empty. With several separators the first one splits, so "a=b=c" gives "a" and
    // "b=c".
    EXPECT_EQ(KarakterUtaniResz(QStringLiteral("640*480"), QLatin1Char('x')), QStringLiteral("640*480"));
    EXPECT_EQ(KarakterElottiResz(QStringLiteral("640*480"), QLatin1Char('x')), QString());
    EXPECT_EQ(KarakterUtaniResz(QStringLiteral("a=b=c"), QLatin1Char('=')), QStringLiteral("b=c"));
    EXPECT_EQ(KarakterElottiResz(QStringLiteral("a=b=c"), QLatin1Char('=')), QStringLiteral("a"));
    // Zero decimals give no decimal point either, not a lone ".".
    EXPECT_EQ(TizedesMaszk(QLatin1Char('0'), 0), QString());
    EXPECT_EQ(TizedesMaszk(QLatin1Char('0'), 2), QStringLiteral(".00"));
    EXPECT_EQ(TizedesMaszk(QLatin1Char('#'), 3), QStringLiteral(".###"));
    EXPECT_EQ(BoolSzoveg(true), QStringLiteral("1"));
    EXPECT_EQ(BoolSzoveg(false), QStringLiteral("0"));
}

TEST(SzovegSegedek, DomesticCountry)
{
    // A blank country counts as domestic. Names match in several languages, with surrounding
    // spaces and letter case ignored.
    for (const char *domestic : {"", "   ", "Magyarország", " hungary ", "HUNGARY", "hu", "Hun", "magyarorszag", "Ungarn", "hongrie",
                                 "ungheria", "hungría", "Mađarska", "ungaria", "maďarsko", "MAGYAR"})
        EXPECT_TRUE(BelfoldiOrszag(QString::fromUtf8(domestic))) << domestic;
    // The whole name has to match: neither a longer text that begins with a known name nor a
    // shortened one such as "HUNG" is accepted.
    for (const char *foreign : {"Ausztria", "Magyarország Kft", "H", "HUNG", "Románia"})
        EXPECT_FALSE(BelfoldiOrszag(QString::fromUtf8(foreign))) << foreign;
}

TEST(SzovegSegedek, BuildNumber)
{
    const std::pair<const char *, int> cases[] = {{"2.1.0.163", 163}, {"1.0.0.100", 100}, {"163", 163}, {"abc", 0},
                                                  {"2.1.0.x", 0},     {"2.1.", 0},          {"", 0},     {"1.2.3.4a", 0}};
    for (const auto &[version, build] : cases)
        EXPECT_EQ(BuildSzam(QString::fromUtf8(version)), build) << version;
    // Tied to the program's own version text: a new build number there needs this figure changed
    // too.
    EXPECT_EQ(BuildSzam(ProgramVerzioSzoveg()), 100);
}

TEST(SzovegSegedek, ComponentByName)
{
    QWidget form;
    auto *a = new QLabel(&form);
    a->setObjectName(QStringLiteral("EditNev"));
    auto *inner = new QWidget(&form);
    auto *b = new QLabel(inner);
    b->setObjectName(QStringLiteral("EditKod"));
    // The name is matched without regard to case, and the result is a position in the form's
    // recursive findChildren list. The label inside the inner widget is therefore found too.
    const int index = KomponensIndex(&form, QStringLiteral("editkod"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(form.findChildren<QObject *>().at(index), b);
    EXPECT_EQ(KomponensIndex(&form, QStringLiteral("EDITNEV")), form.findChildren<QObject *>().indexOf(a));
    EXPECT_EQ(KomponensIndex(&form, QStringLiteral("EditNincs")), -1);
}

// Adds nothing to ProgramTest but the suite name, which the pattern in UzenetekKepernyon relies
// on.
class Uzenetek : public ProgramTest {};

TEST_F(Uzenetek, BoxesGoThroughTheMessageServiceWithTheArrowCursor)
{
    // Override cursors form a stack. The boxes must leave this wait cursor on it as they found it,
    // and the test takes it off again so that later tests start without one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Figyelmeztetes(QStringLiteral("Figyelem szöveg"), QStringLiteral("Figyelmeztetés"));
    Informacio(QStringLiteral("Info szöveg"), QStringLiteral("Információ"));
    m_messages->answer(QMessageBox::No);
    EXPECT_EQ(Kerdes(QStringLiteral("Kérdés?"), QStringLiteral("Figyelem")), QMessageBox::No);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();

    const auto &e = m_messages->entries();
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0].caption, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(e[0].text, QStringLiteral("Figyelem szöveg"));
    EXPECT_EQ(e[0].icon, ui::MessageIcon::Warning);
    EXPECT_EQ(e[1].caption, QStringLiteral("Információ"));
    EXPECT_EQ(e[1].icon, ui::MessageIcon::Information);
    EXPECT_TRUE(e[2].question);
    EXPECT_EQ(e[2].text, QStringLiteral("Kérdés?"));
}

// A question that lists rows takes the same form as a warning: its details reach the box too.
TEST_F(Uzenetek, AQuestionListingRowsCarriesTheWholeListInItsDetails)
{
    QStringList sorok;
    // One row more than the limit. The text then lists rows up to 30 and sums up the last as "1
    // tétel", while the details hold all 31.
    for (int i = 1; i <= UzenetTetelHatar + 1; ++i)
        sorok << QString::number(i);
    m_messages->answer(QMessageBox::Yes);
    EXPECT_EQ(Kerdes(TetelListaUzenet(QStringLiteral("Törli ezeket?\n"), sorok, QStringLiteral("\n")), QStringLiteral("Kérdés")),
              QMessageBox::Yes);
    const auto &e = m_messages->entries();
    ASSERT_EQ(e.size(), 1);
    EXPECT_TRUE(e[0].question);
    EXPECT_TRUE(e[0].text.endsWith(QStringLiteral("\n30\n... és még 1 tétel")));
    EXPECT_EQ(e[0].details, sorok.join(QLatin1Char('\n')));
}

namespace {

// The width a title bar needs for the title whole. A window manager writes a box's title in bold
// beside the buttons of its bar; openbox's default bar holds four (the window's icon, minimise,
// maximise, close), each as wide as the bar is high: the font's height and openbox's padding of 3
// pixels either side.
int cimSorSzelesseg(const QString &cim)
{
    QFont felkover = QApplication::font("QMdiSubWindowTitleBar");
    felkover.setBold(true);
    const QFontMetrics cimBetu(felkover);
    // Each of the four buttons is the font's height plus 3 pixels above and below. With a height
    // of 17 a button takes 23 pixels and the four take 92 beside the title.
    return cimBetu.horizontalAdvance(cim) + 4 * (cimBetu.height() + 6);
}

// Whether a label shows the whole of its text: one that wraps is as high as its lines at its width,
// one that does not as wide and as high as its line.
bool egeszSzoveg(const QLabel *cimke)
{
    if (cimke->wordWrap())
        return cimke->height() >= cimke->heightForWidth(cimke->width());
    return cimke->width() >= cimke->sizeHint().width() && cimke->height() >= cimke->sizeHint().height();
}

} // namespace

// A box narrower than its title bar needs shows its title cut. One already wider keeps the size Qt
// gives it.
TEST_F(Uzenetek, ABoxIsWideEnoughForItsWholeTitle)
{
    const RealMessages valodi;
    // The handler is set before the box is opened, because a modal box returns only once it is
    // closed. The handler notes the width and leaves with Esc; a box that never opened fails the
    // NemNyiltMeg() check.
    const auto szelesseg = [](const std::function<void()> &megnyitas) {
        int szeles = 0;
        HaMegnyilik([&szeles](QDialog *box) {
            szeles = box->width();
            Elhagy(box, Elhagyas::Esc);
        });
        megnyitas();
        EXPECT_FALSE(NemNyiltMeg());
        return szeles;
    };
    const QString cim = QStringLiteral("Figyelmeztetés");
    EXPECT_GE(szelesseg([&] { Figyelmeztetes(QStringLiteral("Hibás dátum!"), cim); }), cimSorSzelesseg(cim));
    const QString kerdesCim = QStringLiteral("Figyelem, az adatok megváltoztak!");
    EXPECT_GE(szelesseg([&] { Kerdes(QStringLiteral("Menti?"), kerdesCim); }), cimSorSzelesseg(kerdesCim));

    const QString hosszu = QStringLiteral("A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elfogadja a beállításokat?");
    // A plain QMessageBox with the same text shows the width Qt chooses by itself. It must already
    // exceed the title's need, or the equality below would not test the untouched case.
    QMessageBox qt(QMessageBox::Warning, cim, hosszu, QMessageBox::Ok, QApplication::activeWindow());
    const int qtSzelesseg = szelesseg([&] { qt.exec(); });
    EXPECT_GT(qtSzelesseg, cimSorSzelesseg(cim));
    EXPECT_EQ(szelesseg([&] { Figyelmeztetes(hosszu, cim); }), qtSzelesseg);
}

// A box over a window, widened for its short title, keeps the room its long text needs. The window
// manager may report the size the box's native window was made at after the box has shown at its
// own (openbox does, about once in twenty boxes): the box is shown over and over.
TEST_F(Uzenetek, DISABLED_AWidenedBoxShowsItsWholeText)
{
    const RealMessages valodi;
    QWidget szerkeszto;
    szerkeszto.resize(900, 600);
    szerkeszto.show();
    Megjelenesig(&szerkeszto);
    const QString szoveg = QStringLiteral("Átadás esetén az árukiadó- és a bevételező raktár nem lehet ugyanaz!");
    const QString cim = QStringLiteral("Figyelmeztetés");
    // At about one late report in twenty boxes, 128 rounds meet it some six times on average, and
    // all miss it with a chance of roughly 0.1 percent.
    for (int i = 1; i <= 128; ++i) {
        SCOPED_TRACE(i);
        szerkeszto.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&szerkeszto));
        HaMegnyilik([&](QDialog *box) {
            Megjelenesig(box);
            // This is the object name QMessageBox gives its text label.
            const auto *cimke = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(cimke, nullptr);
            EXPECT_TRUE(egeszSzoveg(cimke)) << "box " << box->width() << "x" << box->height() << ", its text " << cimke->width() << "x"
                                            << cimke->height() << " of " << cimke->sizeHint().width() << "x" << cimke->sizeHint().height();
            EXPECT_GE(box->width(), cimSorSzelesseg(cim));
            Elhagy(box, Elhagyas::Esc);
        });
        Figyelmeztetes(szoveg, cim);
        EXPECT_FALSE(NemNyiltMeg());
    }
}

TEST(UzenetekKepernyon, AWidenedBoxShowsItsWholeText)
{
    // The pattern picks tests by suite name and DISABLED_ prefix; one renamed or enabled would no
    // longer be run here.
    ValodiKepernyon(QStringLiteral("Uzenetek.DISABLED_*"), QSize(1366, 768));
}

TEST_F(Uzenetek, HelpTopicOpensItsPageInTheHelpFolder)
{
    QList<QUrl> opened;
    // Records the addresses in place of opening a browser.
    sys::setUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    Futas.ProgramUtvonal = QStringLiteral(DULVEMO_BUILD_DIR);
    HelpTemakor(QStringLiteral("termek_rogzites.htm"));
    HelpTemakor(QStringLiteral("altalanos_kezeles.htm#szűrés"));
    // The opener refers to the local list, so it is removed before the list goes, and before the
    // ASSERT that may end the test early.
    sys::setUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QStringLiteral(DULVEMO_BUILD_DIR "/help/termek_rogzites.htm")));
    // The part after "#" has to become the fragment. Left in the file name it would name a page
    // that does not exist.
    EXPECT_EQ(opened[1].toLocalFile(), QStringLiteral(DULVEMO_BUILD_DIR "/help/altalanos_kezeles.htm"));
    EXPECT_EQ(opened[1].fragment(), QStringLiteral("szűrés"));
}
