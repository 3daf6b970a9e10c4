/*
 * Checks the date helpers (preset intervals, month and day names, digit and short forms) and the
 * behaviour of the DatumValaszto field. Tests that depend on today replace the clock through
 * sys::setClock and the fixture resets it afterwards. The interval helpers take their first date
 * both as the anchor and as the place for the result, so successive calls build on each other. The
 * field tests send real key and mouse events, and the last one also needs windows that can become
 * active.
 */
#include "core/common.h"
#include "core/widgets/datumvalaszto.h"
#include "platform/system/system.h"
#include "platform/ui/messageservice.h"
#include "tests/fixture/scripted.h"

#include <QCalendarWidget>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Datumok : public ::testing::Test {
protected:
    void fixToday(const QDate &day)
    {
        // The day is captured by value because the clock function is used long after this call has
        // returned.
        sys::setClock([day] { return QDateTime(day, QTime(10, 30)); });
    }
    // TearDown also runs after a failed assertion, so a fixed day does not leak into the next
    // test.
    void TearDown() override { sys::setClock({}); }
};

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

} // namespace

TEST_F(Datumok, IdoszakSzamitasPresetIntervals)
{
    struct Case {
        QDate from;
        const char *code;
        QDate expectedFrom;
        QDate expectedTo;
    };
    // A code works with or without the DatumPopup_ prefix. A numbered month, quarter or half takes
    // only the year from the anchor, while HO and HET use the anchor's own month or week, Monday
    // to Sunday. February is tried in 2024, 2023, 2000 and 1900, as a century year is a leap year
    // only when divisible by 400.
    const Case cases[] = {
        {d(2024, 5, 15), "EV", d(2024, 1, 1), d(2024, 12, 31)},
        {d(2024, 5, 15), "DatumPopup_EV", d(2024, 1, 1), d(2024, 12, 31)},
        {d(2024, 5, 15), "F1", d(2024, 1, 1), d(2024, 6, 30)},
        {d(2024, 5, 15), "F2", d(2024, 7, 1), d(2024, 12, 31)},
        {d(2024, 5, 15), "N1", d(2024, 1, 1), d(2024, 3, 31)},
        {d(2024, 5, 15), "DatumPopup_N2", d(2024, 4, 1), d(2024, 6, 30)},
        {d(2024, 5, 15), "N3", d(2024, 7, 1), d(2024, 9, 30)},
        {d(2024, 5, 15), "N4", d(2024, 10, 1), d(2024, 12, 31)},
        {d(2024, 5, 15), "HO02", d(2024, 2, 1), d(2024, 2, 29)},
        {d(2023, 5, 15), "HO02", d(2023, 2, 1), d(2023, 2, 28)},
        {d(2000, 5, 15), "HO02", d(2000, 2, 1), d(2000, 2, 29)},
        {d(1900, 5, 15), "HO02", d(1900, 2, 1), d(1900, 2, 28)},
        {d(2024, 5, 15), "DatumPopup_HO03", d(2024, 3, 1), d(2024, 3, 31)},
        {d(2024, 5, 15), "HO04", d(2024, 4, 1), d(2024, 4, 30)},
        {d(2024, 5, 15), "HO12", d(2024, 12, 1), d(2024, 12, 31)},
        {d(2024, 5, 15), "HO", d(2024, 5, 1), d(2024, 5, 31)},
        {d(2024, 5, 15), "HET", d(2024, 5, 13), d(2024, 5, 19)},   // Wednesday
        {d(2024, 5, 19), "HET", d(2024, 5, 13), d(2024, 5, 19)},   // Sunday
        {d(2024, 5, 13), "HET", d(2024, 5, 13), d(2024, 5, 19)},   // Monday
        {d(2025, 1, 1), "HET", d(2024, 12, 30), d(2025, 1, 5)},    // the week across the new year
        {d(2024, 5, 15), "NAP", d(2024, 5, 15), d(2024, 5, 15)},
        // Unknown codes leave both dates alone.
        {d(2024, 5, 15), "XY", d(2024, 5, 15), d(1999, 9, 9)},
        {d(2024, 5, 15), "ev", d(2024, 5, 15), d(1999, 9, 9)},
        {d(2024, 5, 15), "HO13", d(2024, 5, 15), d(1999, 9, 9)},
    };
    for (const Case &c : cases) {
        QDate from = c.from;
        // This far-off value marks an untouched end date: an unknown code must leave it as it is.
        QDate to = d(1999, 9, 9);
        IdoszakSzamitas(from, to, QString::fromLatin1(c.code));
        EXPECT_EQ(from, c.expectedFrom) << c.code << " " << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(to, c.expectedTo) << c.code << " " << c.from.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(Datumok, IdoszakSzamitasWithoutDateStartsFromToday)
{
    // The invalid start date makes the year come from the clock, so EV has to give 2023.
    fixToday(d(2023, 7, 4));
    QDate from;
    QDate to;
    IdoszakSzamitas(from, to, QStringLiteral("EV"));
    EXPECT_EQ(from, d(2023, 1, 1));
    EXPECT_EQ(to, d(2023, 12, 31));
}

TEST_F(Datumok, IdoszakBeallitasOnEmptyDatePickers)
{
    fixToday(d(2024, 3, 10));
    DatumValaszto from;
    DatumValaszto to;
    // Both pickers are empty, so the year comes from today: February 2024, which has 29 days.
    IdoszakBeallitas(&from, &to, QStringLiteral("DatumPopup_HO02"));
    EXPECT_EQ(from.datum(), d(2024, 2, 1));
    EXPECT_EQ(to.datum(), d(2024, 2, 29));
    // The anchor is now the 1 February left by the first call, a Thursday, so its week runs from
    // 29 January to 4 February. Starting from today would give 4 to 10 March.
    IdoszakBeallitas(&from, &to, QStringLiteral("HET"));
    EXPECT_EQ(from.datum(), d(2024, 1, 29));
    EXPECT_EQ(to.datum(), d(2024, 2, 4));
}

TEST_F(Datumok, DatumValasztoShowsAndKeepsTheEmptyState)
{
    fixToday(d(2024, 3, 10));
    DatumValaszto edit;
    EXPECT_TRUE(edit.ures());
    EXPECT_FALSE(edit.datum().isValid());
    // The text is trimmed because the empty state may be shown as blanks rather than as an empty
    // string.
    EXPECT_TRUE(edit.text().trimmed().isEmpty());

    edit.setDatum(d(2024, 2, 29));
    EXPECT_EQ(edit.datum(), d(2024, 2, 29));
    EXPECT_EQ(edit.text(), QStringLiteral("2024. 02. 29."));

    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_FALSE(edit.datum().isValid());
    EXPECT_TRUE(edit.text().trimmed().isEmpty());

    // Stepping from the empty state starts at today.
    QTest::keyClick(&edit, Qt::Key_Up);
    // The first step gives today itself, not the day after it.
    EXPECT_EQ(edit.datum(), d(2024, 3, 10));
}

// The calendar popup opens on the shown date, and on today's month when the edit is empty.
TEST_F(Datumok, DatumValasztoCalendarOpensOnTodayWhenEmpty)
{
    fixToday(d(2024, 3, 10));
    // The invalid date leaves the field empty and so covers the fallback to today; the other lies
    // in a different year and month, so the two outcomes cannot be confused.
    for (const QDate &shown : {QDate(), d(2021, 7, 15)}) {
        DatumValaszto edit;
        edit.setDatum(shown);
        // The field needs a real size and has to be shown before the arrow's position can be
        // worked out and clicked.
        edit.resize(150, 24);
        edit.show();
        // The popup's arrow is laid out as an editable combo box's.
        QStyleOptionComboBox opt;
        opt.initFrom(&edit);
        opt.editable = true;
        // The style is asked where the arrow is, so the click lands on it whatever style the tests
        // run under.
        const QRect nyil = edit.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, &edit);
        QTest::mouseClick(&edit, Qt::LeftButton, {}, nyil.center());
        QCalendarWidget *naptar = edit.calendarWidget();
        ASSERT_TRUE(naptar->isVisible());
        const QDate oldal = shown.isValid() ? shown : d(2024, 3, 10);
        EXPECT_EQ(naptar->yearShown(), oldal.year());
        EXPECT_EQ(naptar->monthShown(), oldal.month());
        // The calendar sits in a popup window of its own, which is closed here so that it does not
        // stay open into the next round.
        naptar->window()->hide();
    }
}

TEST(DatumNevek, HonapNevNapNevAndDigits)
{
    const char *const longNames[] = {"január",  "február",   "március",    "április", "május",    "június",
                                     "július",  "augusztus", "szeptember", "október", "november", "december"};
    const char *const shortNames[] = {"jan.", "febr.", "márc.", "ápr.", "máj.", "jún.",
                                      "júl.", "aug.",  "szept.", "okt.", "nov.", "dec."};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(HonapNev(month, false), QString::fromUtf8(longNames[month - 1]));
        EXPECT_EQ(HonapNev(month, true), QString::fromUtf8(shortNames[month - 1]));
    }
    // Months outside 1 to 12 give an empty name.
    EXPECT_EQ(HonapNev(13, false), QString());
    EXPECT_EQ(HonapNev(0, true), QString());

    // Day 1 is Sunday and day 2 Monday, and 8 is Sunday again, so Sunday is found at either end of
    // the week. The numbers just outside, 0 and 9, give an empty name.
    const char *const days[] = {"", "vasárnap", "hétfő", "kedd", "szerda", "csütörtök", "péntek", "szombat", "vasárnap", ""};
    for (int day = 0; day <= 9; ++day)
        EXPECT_EQ(NapNev(day), QString::fromUtf8(days[day])) << day;

    EXPECT_EQ(DatumSzamjegyek(d(2024, 3, 5)), QStringLiteral("20240305"));
    EXPECT_EQ(RovidDatum(d(2024, 3, 5)), QStringLiteral("2024. 03. 05."));
    EXPECT_EQ(DatumEv(d(2024, 3, 5)), 2024);
}

// A user who goes to another window with a date half typed, one that the field would refuse as it
// stands (here a year typed over a late December, giving a date past the latest allowed), is not
// called back by a message: the typing waits, and goes on where it stood when they return.
TEST_F(Datumok, DatumValasztoTypingWaitsWhileTheUserIsInAnotherWindow)
{
    fixToday(d(2026, 12, 17));
    ScriptedMessages uzenetek;
    ui::setMessageService(&uzenetek);
    // The guard is declared after the message object and therefore runs before that is destroyed,
    // also when an assertion leaves the test early. The service never points at a dead object.
    const auto vissza = qScopeGuard([] { ui::setMessageService(nullptr); });
    QWidget ablak;
    auto *edit = new DatumValaszto(&ablak);
    edit->setMinimumDate(d(1980, 1, 1));
    edit->setDatum(d(2025, 12, 20));
    edit->setLegkesobbDatum(d(2026, 12, 17), QStringLiteral("Későbbi!"));
    QWidget masik;
    ablak.show();
    masik.show();
    ablak.activateWindow();
    // Activation is asynchronous, and the field can only get the keyboard focus once its window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ablak));
    edit->setFocus();
    // Typing the year over 2025-12-20 gives 2026-12-20, three days past the latest allowed date.
    QTest::keyClicks(edit, QStringLiteral("2026"));

    masik.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&masik));
    EXPECT_EQ(uzenetek.texts(), QStringList());
    // The half-typed year is not taken over: datum() still returns the last accepted date.
    EXPECT_EQ(edit->datum(), d(2025, 12, 20));

    ablak.activateWindow();
    // Focus has to come back to the field by itself, without another setFocus(), for the typing to
    // continue.
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
    // The digits go into the month and then the day, which works only if the field still remembers
    // that the year is done. The result, 2026-01-05, is within the limit and is accepted without a
    // message.
    QTest::keyClicks(edit, QStringLiteral("0105"));
    EXPECT_EQ(edit->datum(), d(2026, 1, 5));
    EXPECT_EQ(uzenetek.texts(), QStringList());
}
