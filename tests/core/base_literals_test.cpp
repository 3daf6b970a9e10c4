/*
 * Checks the SQL literals built by SQLSzoveg, SQLDatum and SQLSzam twice: first as plain strings,
 * then by what a PostgreSQL server makes of them. SQLSzoveg yields only the escaped body, so the
 * caller writes the quotes around it, while SQLDatum and SQLSzam yield a complete expression that
 * goes in bare. The plain cases need no database; the LiteralsOnServer ones splice the result into
 * a statement and compare the value or rows that come back.
 */
#include "core/common.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/fixture/programtest.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct TextCase {
    const char *input;
    bool likeMode;
    const char *expected;
};

} // namespace

TEST(SQLSzoveg, EscapesForPostgres)
{
    // In LIKE mode a single * or ? becomes % or _, ** stands for a real star, and %, _ and
    // backslash get a backslash in front. So \% turns into \\\%: the backslash is doubled, then
    // the percent escaped. A \r\n pair gives one blank, not two.
    const TextCase cases[] = {
        {"O'Brien", false, "O''Brien"},
        {"''", false, "''''"},
        {"50%_*?\\", false, "50%_*?\\"},          // outside LIKE only the apostrophe matters
        {"O'Brien", true, "O''Brien"},
        {"50%", true, "50\\%"},
        {"x_y", true, "x\\_y"},
        {"a*b", true, "a%b"},
        {"a**b", true, "a*b"},
        {"a?c", true, "a_c"},
        {"C:\\temp", true, "C:\\\\temp"},
        {"\\%", true, "\\\\\\%"},
        {"a\nb", true, "a b"},                   // a search text's line breaks are blanks
        {"a\r\nb**c\rd", true, "a b*c d"},
        {"a\nb", false, "a\nb"},
        {"*Kft.*", true, "%Kft.%"},
        {"", true, ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(SQLSzoveg(QString::fromUtf8(c.input), c.likeMode), QString::fromUtf8(c.expected)) << c.input << " like=" << c.likeMode;
}

TEST(SQLDatum, IsoDateOrNull)
{
    EXPECT_EQ(SQLDatum(QDate(2023, 11, 12)), QStringLiteral("'2023-11-12'"));
    EXPECT_EQ(SQLDatum(QDate(2024, 1, 1)), QStringLiteral("'2024-01-01'"));
    EXPECT_EQ(SQLDatum(QDate(2024, 3, 5)), QStringLiteral("'2024-03-05'"));
    // A null date comes out without quotes, as the SQL keyword and not as a string.
    EXPECT_EQ(SQLDatum(QDate()), QStringLiteral("NULL"));
}

TEST(SQLSzam, OnlyNumbersComeOut)
{
    // Comma and point both serve as the decimal sign, blanks between digits (the no-break one too)
    // are dropped, and exponents are written out. A negative result carries its own parentheses.
    const std::pair<const char *, const char *> numbers[] = {
        {"12,5", "12.5"}, {"12.5", "12.5"}, {"-3", "(-3)"}, {"- 2,5", "(-2.5)"}, {" 1 234,50 ", "1234.5"}, {"1\u00a0234", "1234"},
        {"0,27", "0.27"}, {"+7", "7"}, {",5", "0.5"}, {"1e3", "1000"}, {"999 999 999 999 999", "999999999999999"},
        {"-999999999999999", "(-999999999999999)"}, {"0e-999999", "0"}, {"0,1", "0.1"},
    };
    for (const auto &[input, expected] : numbers)
        EXPECT_EQ(SQLSzam(QString::fromUtf8(input)), QString::fromUtf8(expected)) << input;

    // Refused input throws, so no half-read number reaches a statement. The limit lies between
    // 999999999999999, accepted above, and 1e15. A tiny 1e-999999 is refused although 0e-999999
    // passes as 0.
    const char *notNumbers[] = {"", " ", "abc", "1;drop table afakulcs", "1 or 1=1", "1,2,3", "0x10", "1--", "12,5'", "--1", "1.234,5",
                                // beyond what a money column holds, or a double at all
                                "1e999999", "1e-999999", "1e15", "-1e15", "1 000 000 000 000 000", "1e308", "1e309"};
    for (const char *input : notNumbers)
        EXPECT_THROW(SQLSzam(QString::fromUtf8(input)), std::invalid_argument) << input;
}

// The literals as the server reads them.
class LiteralsOnServer : public ProgramTest {
protected:
    // Needs the table minta to exist already. The order by keeps the returned list comparable with
    // a fixed one.
    QStringList matches(const QString &userPattern)
    {
        QStringList found;
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select v from minta where v like '%1' order by v").arg(SQLSzoveg(userPattern, true)));
        while (q.next())
            found << q.value(0).toString();
        return found;
    }
};

TEST_F(LiteralsOnServer, TextRoundTripsExactly)
{
    const QString hostile[] = {
        QStringLiteral("O'Brien"), QStringLiteral("\\'; drop table minta; --"), QStringLiteral("\\"), QStringLiteral("'\\''"),
        QStringLiteral("ő Ő \"idézet\""), QStringLiteral("a\r\nb"),
    };
    for (const QString &s : hostile)
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select '%1'::text").arg(SQLSzoveg(s, false))).toString(), s);
}

// A database whose owner turned the standard string syntax off still reads a backslash as itself:
// the connection sets it back, so a doubled apostrophe can never be escaped away.
TEST_F(LiteralsOnServer, BackslashStaysLiteralWhateverTheDatabaseDefault)
{
    // A database-level setting reaches only sessions started afterwards, hence the new connection
    // before the checks.
    sql(QStringLiteral("alter database %1 set standard_conforming_strings = off").arg(db::quoteIdentifier(m_database)));
    ASSERT_TRUE(db::open(TDataModule1::MainConnectionNev, TestServer::instance().params(m_database)).ok);
    // Escaped, this starts with \''. Were the backslash an escape character, \' would be the
    // apostrophe and the second one would close the string, leaving select 1 to run as a statement
    // of its own.
    const QString s = QStringLiteral("\\'; select 1; --");
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select '%1'::text").arg(SQLSzoveg(s, false))).toString(), s);
    // The bound value bypasses SQLSzoveg and serves as the reference for the comparison that
    // follows.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select ?::text"), {s}).toString(), s);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select '%1' = ?").arg(SQLSzoveg(s, false)), {s}).toBool(), true);
}

TEST_F(LiteralsOnServer, LikeModeMatchesWhatTheUserMeant)
{
    // citext makes LIKE ignore case, which is why o'b* finds O'Brien below.
    sql(QStringLiteral("create table minta (v citext)"));
    // Most values have a near twin that only a wrongly escaped pattern would match: 500 for 50%,
    // xzy for x_y, C:temp for C:\temp. They are inserted as bound values, so the escaping under
    // test cannot alter the stored rows.
    for (const QString &v : {QStringLiteral("50%"), QStringLiteral("500"), QStringLiteral("x_y"), QStringLiteral("xzy"),
                             QStringLiteral("a*b"), QStringLiteral("axxb"), QStringLiteral("C:\\temp"), QStringLiteral("C:temp"),
                             QStringLiteral("O'Brien"), QStringLiteral("obrien")})
        db::exec(mainDb(), QStringLiteral("insert into minta values (?)"), {v});

    EXPECT_EQ(matches(QStringLiteral("50%")), QStringList{QStringLiteral("50%")});
    EXPECT_EQ(matches(QStringLiteral("x_y")), QStringList{QStringLiteral("x_y")});
    EXPECT_EQ(matches(QStringLiteral("x?y")), (QStringList{QStringLiteral("x_y"), QStringLiteral("xzy")}));
    EXPECT_EQ(matches(QStringLiteral("a**b")), QStringList{QStringLiteral("a*b")});
    EXPECT_EQ(matches(QStringLiteral("a*b")), (QStringList{QStringLiteral("a*b"), QStringLiteral("axxb")}));
    EXPECT_EQ(matches(QStringLiteral("C:\\temp")), QStringList{QStringLiteral("C:\\temp")});
    // Becomes %\\%, that is, a text with a backslash anywhere in it.
    EXPECT_EQ(matches(QStringLiteral("*\\*")), QStringList{QStringLiteral("C:\\temp")});
    EXPECT_EQ(matches(QStringLiteral("o'b*")), QStringList{QStringLiteral("O'Brien")});
    EXPECT_EQ(matches(QStringLiteral("5*")), (QStringList{QStringLiteral("50%"), QStringLiteral("500")}));
    // Unescaped, the condition would read v like '' or ''='' and return the whole table.
    EXPECT_EQ(matches(QStringLiteral("' or ''='")), QStringList());
    // A text pasted over two lines searches for its words with a blank between them.
    db::exec(mainDb(), QStringLiteral("insert into minta values (?)"), {QStringLiteral("két sor")});
    EXPECT_EQ(matches(QStringLiteral("két\nsor")), QStringList{QStringLiteral("két sor")});
    EXPECT_EQ(matches(QStringLiteral("két\r\ns*")), QStringList{QStringLiteral("két sor")});
}

// numeric(19,4) leaves 15 digits before the point, so the largest accepted number just fits. In
// the last check 10-(-2.5) gives 12.5, where 10--2.5 would be read as plain 10.
TEST_F(LiteralsOnServer, DatesAndNumbersAsTheServerReadsThem)
{
    // Whatever the session's date order, the literal is the same day.
    for (const char *style : {"ISO, MDY", "SQL, DMY", "German, DMY", "Postgres, YMD"}) {
        sql(QStringLiteral("set datestyle to '%1'").arg(QLatin1String(style)));
        // Day and month are both at most 12, so a swapped reading would give a valid but different
        // date, 11 December. make_date takes separate numbers and does not depend on the date
        // style.
        EXPECT_TRUE(db::scalar(mainDb(), QStringLiteral("select %1::date = make_date(2023, 11, 12)").arg(SQLDatum(QDate(2023, 11, 12)))).toBool())
            << style;
        EXPECT_TRUE(db::scalar(mainDb(), QStringLiteral("select %1::date = make_date(2024, 3, 5)").arg(SQLDatum(QDate(2024, 3, 5)))).toBool())
            << style;
    }
    sql(QStringLiteral("set datestyle to 'ISO, MDY'"));
    EXPECT_TRUE(db::scalar(mainDb(), QStringLiteral("select %1::date").arg(SQLDatum(QDate()))).isNull());
    EXPECT_DOUBLE_EQ(db::scalar(mainDb(), QStringLiteral("select 2 * %1").arg(SQLSzam(QStringLiteral("1 234,5")))).toDouble(), 2469.0);
    // Numbers at the edges of what is let through are read by the server, also as money.
    for (const char *n : {"999999999999999", "-999999999999999", "0e-999999", "0,0001", "1e-300"})
        EXPECT_NO_THROW(db::scalar(mainDb(), QStringLiteral("select %1::numeric(19,4)").arg(SQLSzam(QLatin1String(n))))) << n;
    // Written straight after a minus sign, a negative number must not start a comment.
    EXPECT_DOUBLE_EQ(db::scalar(mainDb(), QStringLiteral("select 10-%1").arg(SQLSzam(QStringLiteral("-2,5")))).toDouble(),
                     12.5);
}
