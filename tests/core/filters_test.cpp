/*
 * Feeds the filter builders with what a user could type, pick or tick and checks both of their
 * products: lines of SQL conditions and a Hungarian description of them. The fixture seeds
 * products, delivery notes and warehouses; its query helpers append the built lines to a select
 * ending in "where 1=1", run it and return the names found in id order. Builders append to the
 * lists they are given and return whether they added a condition, so the tests start from fresh
 * lists or rely on the accumulation. The permitted warehouses and the current user come from the
 * global Futas, which some tests set before the call.
 */
#include "core/common.h"
#include "core/filters/termekszures.h"
#include "core/szurescommon.h"
#include "platform/db/query.h"
#include "tests/fixture/programtest.h"

#include <QListWidget>
#include <functional>
#include <stdexcept>

namespace {

// The builders' conditions run on the server over a few products, delivery notes and warehouses.
class Szures : public ProgramTest {
protected:
    QString companyDatabase() override { return preparedCompanyDatabase(); }
    void SetUp() override
    {
        // The base set-up runs first, because the inserts below need the tables of the company
        // database.
        ProgramTest::SetUp();
        // The products come in pairs that differ only where a condition could go wrong. "Alma 100%
        // lé" and "Alma 1000 lé" tell a literal % from a wildcard, and the codes A_1 and AB1 do
        // the same for the underscore. One code is null and one is three blanks, for the test of a
        // filled-in field. The net prices 50, 99.5, 100, 150, 200 and 250 lie on and around the
        // range limits used later.
        sql(QStringLiteral(
            "insert into termek (megnevezes, termekkod, cikkszam, mee, nettoar, bruttoar) values "
            "('Alma 100% lé', 'A_1', 'C1', 'db', 50, 63.5), "
            "('Alma 1000 lé', 'AB1', null, 'db', 99.5, 126.37), "
            "('Almás pite', null, null, 'db', 100, 127), "
            "('Körte''s', 'K''1', null, 'db', 150, 190.5), "
            "('ÉDES ÉLET', '   ', null, 'db', 200, 254), "
            "('Back\\Slash', 'B\\1', null, 'db', 250, 317.5)"));
        // Each note has another kind of text: a whole HTML document, plain text, and plain text
        // with an inline tag. The users are null, a login with an apostrophe and a plain one, and
        // the dates fall in three different months.
        sql(QStringLiteral(
            "insert into szallitolevel (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok, "
            "felsomegjegyzes, felhasznalonev) values "
            "('K-2024/00001', 2024, 1, 'Cég', '', '2024-01-10', '0022', "
            "'<html><body><p><b>Szállítás</b> holnap</p></body></html>', null), "
            "('K-2024/00002', 2024, 2, 'Cég', '', '2024-02-15', '0022', 'szállítás ma', 'o''brien'), "
            "('K-2024/00003', 2024, 3, 'Cég', '', '2024-03-20', '0022', 'Ez a kiadás <i>sürgős</i>', 'kata')"));
        // The tests count on the ids that follow from this order: Főraktár is already there with
        // id 1, so Bolt gets 2, Régi raktár 3 and Autó 4. Only Régi raktár is marked as deleted.
        sql(QStringLiteral("insert into raktar (megnevezes, torolt) values ('Bolt', null), ('Régi raktár', 'T'), ('Autó', null)"));
    }

    // The names the conditions select, in id order.
    QStringList termekek(const QStringList &where) const { return nevek("select megnevezes from termek t where 1=1", where); }
    // The alias sz must agree with the field names that the tests hand to the builders, such as
    // sz.kelt. The same holds for t in termekek().
    QStringList kiadasok(const QStringList &where) const
    {
        return nevek("select bizonylatszam from szallitolevel sz where 1=1", where);
    }
    // Expects a select that already has a where clause, since the condition lines bring their own
    // leading AND. An empty list is therefore valid too and selects all rows. The values are for
    // statements with bound parameters and stay empty for conditions written as literals.
    QStringList nevek(const char *select, const QStringList &where, const QVariantList &values = {}) const
    {
        // The line breaks also separate the conditions: a check list gives lines such as
        // "t.csoport1 = '1' OR" and "t.csoport1 = '4' ", which would run into each other if joined
        // with nothing between them.
        QSqlQuery query = db::exec(mainDb(), QString::fromUtf8(select) + QLatin1Char('\n') + where.join(QLatin1Char('\n'))
                                                 + QStringLiteral("\norder by id"), values);
        QStringList result;
        while (query.next())
            result << query.value(0).toString();
        return result;
    }
};

QStringList L(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result << QString::fromUtf8(item);
    return result;
}

// The entries of a check list as "id|name".
QStringList bejegyzesek(const TSzuresCsopArray &list)
{
    QStringList result;
    // Bejelolve is not part of the string, so comparing these entries says nothing about the
    // ticks.
    for (const TSzuresCsopRecord &entry : list)
        result << entry.Azonosito + QLatin1Char('|') + entry.Nev;
    return result;
}

} // namespace

// In this builder mode 0 matches the beginning, mode 2 any part, and modes 1 and 3 the whole
// value. In modes 0 and 2 the user's * and ? work as wildcards, while %, _ and the backslash stand
// for themselves: "alma 100%" must find only "Alma 100% lé", although as a raw LIKE pattern it
// would find "Alma 1000 lé" as well.
TEST_F(Szures, SzovegSzuresOnTheServer)
{
    struct Case {
        const char *value;
        int mode;
        const char *field;
        QStringList expected;
        // Descriptions of single filters end in a comma so that several can follow each other;
        // SzuresLeirasLezarasa() later turns the last comma into a full stop.
        const char *description;
    };
    const Case cases[] = {
        // Letter case is ignored, accents are not.
        {"alma", 0, "t.megnevezes", L({"Alma 100% lé", "Alma 1000 lé"}), "a termék neve \"alma\" részlettel kezdődik,"},
        {"ALMÁ", 0, "t.megnevezes", L({"Almás pite"}), "a termék neve \"ALMÁ\" részlettel kezdődik,"},
        {"alma 100%", 0, "t.megnevezes", L({"Alma 100% lé"}), "a termék neve \"alma 100%\" részlettel kezdődik,"},
        {"A_", 0, "t.termekkod", L({"Alma 100% lé"}), "a termék neve \"A_\" részlettel kezdődik,"},
        {"al*lé", 0, "t.megnevezes", L({"Alma 100% lé", "Alma 1000 lé"}), "a termék neve \"al*lé\" részlettel kezdődik,"},
        {"?lma", 2, "t.megnevezes", L({"Alma 100% lé", "Alma 1000 lé"}), "a termék neve \"?lma\" részletet tartalmazza,"},
        {"e's", 2, "t.megnevezes", L({"Körte's"}), "a termék neve \"e's\" részletet tartalmazza,"},
        {"Körte's", 1, "t.megnevezes", L({"Körte's"}), "a termék neve: \"Körte's\" ,"},
        {"k'1", 3, "t.termekkod", L({"Körte's"}), "a termék neve: \"k'1\" ,"},
        {"k\\s", 2, "t.megnevezes", L({"Back\\Slash"}), "a termék neve \"k\\s\" részletet tartalmazza,"},
        {"back\\slash", 1, "t.megnevezes", L({"Back\\Slash"}), "a termék neve: \"back\\slash\" ,"},
        {"édes é", 0, "t.megnevezes", L({"ÉDES ÉLET"}), "a termék neve \"édes é\" részlettel kezdődik,"},
        {"édes élet", 1, "t.megnevezes", L({"ÉDES ÉLET"}), "a termék neve: \"édes élet\" ,"},
        {"ás p", 2, "t.megnevezes", L({"Almás pite"}), "a termék neve \"ás p\" részletet tartalmazza,"},
        // Trailing blanks count on neither side of an exact match.
        {"édes élet  ", 1, "t.megnevezes", L({"ÉDES ÉLET"}), "a termék neve: \"édes élet  \" ,"},
        // Exact modes take the user's wildcards literally.
        {"alma*", 1, "t.megnevezes", L({}), "a termék neve: \"alma*\" ,"},
    };
    for (const Case &c : cases) {
        // New lists for each case, since a condition left over from the previous one would narrow
        // the next result.
        QStringList where;
        QStringList desc;
        // Has to stop the test on failure: without a condition the query would return all products
        // and the comparison below would only confuse.
        ASSERT_TRUE(SzovegSzures(where, desc, QString::fromUtf8(c.value), c.mode, QString::fromUtf8(c.field),
                                 QStringLiteral("a termék neve")));
        EXPECT_EQ(termekek(where), c.expected) << c.value;
        // The description repeats the value as typed, with its wildcards, letter case and trailing
        // blanks, even where the condition treats them differently.
        EXPECT_EQ(desc, QStringList{QString::fromUtf8(c.description)}) << c.value;
    }
}

// An empty value normally means that the filter is not used. Mode 3 on the product code is the
// exception: there it asks for the products whose code is filled in.
TEST_F(Szures, SzovegSzuresEmptyValue)
{
    QStringList where;
    QStringList desc;
    EXPECT_TRUE(SzovegSzures(where, desc, QString(), 3, QStringLiteral("t.termekkod"), QStringLiteral("a termékkód")));
    // Two products drop out: "Almás pite" with a null code and "ÉDES ÉLET" with a code of three
    // blanks, so a blank code counts as not filled in.
    EXPECT_EQ(termekek(where), L({"Alma 100% lé", "Alma 1000 lé", "Körte's", "Back\\Slash"}));
    EXPECT_EQ(desc, QStringList{QStringLiteral("a termékkód mező ki van töltve,")});

    QStringList where2;
    QStringList desc2;
    // The same empty value and mode on the article number give no condition, although one product
    // has C1 there. The mode alone does not bring in the filled-in test.
    EXPECT_FALSE(SzovegSzures(where2, desc2, QString(), 3, QStringLiteral("t.cikkszam"), QStringLiteral("a cikkszám")));
    EXPECT_FALSE(SzovegSzures(where2, desc2, QString(), 0, QStringLiteral("t.termekkod"), QStringLiteral("a termékkód")));
    // An unknown mode is refused even with a value to search for, and it must leave both lists
    // untouched, as the two checks below confirm.
    EXPECT_FALSE(SzovegSzures(where2, desc2, QStringLiteral("x"), 7, QStringLiteral("t.termekkod"), QStringLiteral("a termékkód")));
    EXPECT_TRUE(where2.isEmpty());
    EXPECT_TRUE(desc2.isEmpty());
}

// The mode numbers differ from those of SzovegSzures(): here 0 means the beginning and 1 any part,
// whereas there 1 is an exact match and 2 any part. A mode passed on from one builder to the other
// would change its meaning.
TEST_F(Szures, KezdodikTartalmazzaSzures)
{
    QStringList where;
    QStringList desc;
    EXPECT_FALSE(KezdodikTartalmazzaSzures(where, desc, QString(), 0, QStringLiteral("t.megnevezes"), QStringLiteral("a név")));
    EXPECT_TRUE(KezdodikTartalmazzaSzures(where, desc, QStringLiteral("lé"), 1, QStringLiteral("t.megnevezes"), QStringLiteral("a név")));
    EXPECT_EQ(termekek(where), L({"Alma 100% lé", "Alma 1000 lé"}));
    where.clear();
    // Only the conditions were cleared before this call. The descriptions go on collecting, which
    // is why the last check finds both sentences in the order of the calls.
    EXPECT_TRUE(KezdodikTartalmazzaSzures(where, desc, QStringLiteral("lé"), 0, QStringLiteral("t.megnevezes"), QStringLiteral("a név")));
    EXPECT_EQ(termekek(where), L({}));
    EXPECT_EQ(desc, L({"a név \"lé\" részletet tartalmazza,", "a név \"lé\" részlettel kezdődik,"}));
}

// The limits arrive as text from the form. Both ends are inclusive, a blank or non-numeric end is
// left open, and the function returns false only when neither end is usable. A decimal comma
// becomes a point in the SQL but stays a comma in the description: "99,5" gives "<=99.5" and "mint
// 99,5".
TEST_F(Szures, TolIgSzuresRanges)
{
    struct Case {
        const char *from;
        const char *to;
        // Compared as text besides the query result, because the selected rows alone would not
        // show how a number was written, for instance that a negative limit goes into brackets as
        // "(-10)".
        QStringList where;
        QStringList expected;
        const char *description;
    };
    const Case cases[] = {
        {"100", "200", L({" AND t.nettoar>=100", " AND t.nettoar<=200"}), L({"Almás pite", "Körte's", "ÉDES ÉLET"}),
         "a nettó ár 100 - 200,"},
        {"150", "", L({" AND t.nettoar>=150"}), L({"Körte's", "ÉDES ÉLET", "Back\\Slash"}), "a nettó ár nagyobb egyenlő, mint 150,"},
        {" ", "99,5", L({" AND t.nettoar<=99.5"}), L({"Alma 100% lé", "Alma 1000 lé"}), "a nettó ár kisebb egyenlő, mint 99,5,"},
        {"-10", "50", L({" AND t.nettoar>=(-10)", " AND t.nettoar<=50"}), L({"Alma 100% lé"}), "a nettó ár -10 - 50,"},
        // Text that is not a number adds no condition.
        {"abc", "100", L({" AND t.nettoar<=100"}), L({"Alma 100% lé", "Alma 1000 lé", "Almás pite"}),
         "a nettó ár kisebb egyenlő, mint 100,"},
        {"200", "0); delete from termek; --", L({" AND t.nettoar>=200"}), L({"ÉDES ÉLET", "Back\\Slash"}),
         "a nettó ár nagyobb egyenlő, mint 200,"},
    };
    for (const Case &c : cases) {
        QStringList where;
        QStringList desc;
        // Each case has at least one usable limit, so true is expected even where the other end is
        // text such as "abc".
        ASSERT_TRUE(TolIgSzures(where, desc, QString::fromUtf8(c.from), QString::fromUtf8(c.to), QStringLiteral("t.nettoar"),
                                QStringLiteral("a nettó ár")));
        EXPECT_EQ(where, c.where) << c.from << " " << c.to;
        EXPECT_EQ(termekek(where), c.expected) << c.from << " " << c.to;
        EXPECT_EQ(desc, QStringList{QString::fromUtf8(c.description)}) << c.from << " " << c.to;
    }
    QStringList where;
    QStringList desc;
    EXPECT_FALSE(TolIgSzures(where, desc, QStringLiteral("  "), QString(), QStringLiteral("t.nettoar"), QStringLiteral("x")));
    // The whole text has to be a number. "1 OR 1=1" begins with one and still counts as no limit,
    // and since the other end is "x", nothing is added at all.
    EXPECT_FALSE(TolIgSzures(where, desc, QStringLiteral("x"), QStringLiteral("1 OR 1=1"), QStringLiteral("t.nettoar"), QStringLiteral("x")));
    EXPECT_TRUE(where.isEmpty());
    EXPECT_TRUE(desc.isEmpty());
}

// An invalid QDate leaves that end of the range open, and two of them mean no filter. The limits
// belong to the range: the note dated 2024-02-15 is found both with that day as the start and with
// it as the end.
TEST_F(Szures, DatumSzuresRanges)
{
    struct Case {
        QDate from;
        QDate to;
        QStringList expected;
        const char *description;
    };
    const Case cases[] = {
        {QDate(2024, 2, 1), QDate(2024, 2, 29), L({"K-2024/00002"}), "a kiadás kelte 2024. 02. 01. - 2024. 02. 29.,"},
        {QDate(2024, 2, 15), QDate(), L({"K-2024/00002", "K-2024/00003"}), "a kiadás kelte 2024. 02. 15. dátumtól,"},
        {QDate(), QDate(2024, 2, 15), L({"K-2024/00001", "K-2024/00002"}), "a kiadás kelte 2024. 02. 15. dátumig,"},
    };
    for (const Case &c : cases) {
        QStringList where;
        QStringList desc;
        // The field comes before the dates here, and the label last, unlike in TolIgSzures(),
        // where the limits come first.
        ASSERT_TRUE(DatumSzures(where, desc, QStringLiteral("sz.kelt"), c.from, c.to, QStringLiteral("a kiadás kelte")));
        EXPECT_EQ(kiadasok(where), c.expected) << c.description;
        EXPECT_EQ(desc, QStringList{QString::fromUtf8(c.description)});
    }
    QStringList where;
    QStringList desc;
    EXPECT_FALSE(DatumSzures(where, desc, QStringLiteral("sz.kelt"), QDate(), QDate(), QStringLiteral("a kiadás kelte")));
    EXPECT_TRUE(where.isEmpty());
}

// The stored notes may be HTML, so the search cannot be left to a plain condition on the column.
// The builder reads the given table itself, compares the text without its tags and writes the ids
// of the matching rows into the condition. Mode 0 means the beginning of the plain text and mode 1
// any part of it.
TEST_F(Szures, RichTextSzuresSearchesThePlainText)
{
    struct Case {
        const char *value;
        int mode;
        QStringList expected;
    };
    // The first note starts with tags, yet "szállítás" is found at its beginning, while "<b>" is
    // found nowhere although the markup has it. "sürgős" stands at the end of the third note, so
    // mode 1 finds it and mode 0 does not.
    const Case cases[] = {
        {"szállítás", 0, L({"K-2024/00001", "K-2024/00002"})},
        {"SÜRGŐS", 1, L({"K-2024/00003"})},
        {"sürgős", 0, L({})},
        {"<b>", 1, L({})},
        {"holnap", 1, L({"K-2024/00001"})},
    };
    for (const Case &c : cases) {
        QStringList where;
        QStringList desc;
        ASSERT_TRUE(RichTextSzures(where, desc, QString::fromUtf8(c.value), c.mode, QStringLiteral("szallitolevel"),
                                   QStringLiteral("sz.felsomegjegyzes"), QStringLiteral("a kiadás felső megjegyzése")));
        // The list of ids always starts with 0, which belongs to no note here. When nothing
        // matches, the condition is still valid SQL and selects no row, instead of ending in an
        // empty bracket.
        EXPECT_TRUE(where.value(0).startsWith(QStringLiteral(" AND sz.id in (0"))) << where.value(0).toStdString();
        EXPECT_EQ(kiadasok(where), c.expected) << c.value;
    }
    QStringList where;
    QStringList desc;
    // Two filters written into the same lists, to see the wording of both modes side by side;
    // their conditions are not run.
    RichTextSzures(where, desc, QStringLiteral("holnap"), 1, QStringLiteral("szallitolevel"), QStringLiteral("sz.felsomegjegyzes"),
                   QStringLiteral("a kiadás felső megjegyzése"));
    RichTextSzures(where, desc, QStringLiteral("Ez"), 0, QStringLiteral("szallitolevel"), QStringLiteral("sz.felsomegjegyzes"),
                   QStringLiteral("a kiadás felső megjegyzése"));
    EXPECT_EQ(desc, L({"a kiadás felső megjegyzése \"holnap\" részletet tartalmazza,",
                       "a kiadás felső megjegyzése \"Ez\" részlettel kezdődik,"}));
    // A failing read adds nothing.
    QStringList failed;
    // The table does not exist, so the read behind the filter fails. The caller gets false and no
    // condition, not an exception.
    EXPECT_FALSE(RichTextSzures(failed, desc, QStringLiteral("x"), 1, QStringLiteral("nincsilyentabla"), QStringLiteral("sz.megjegyzes"),
                                QStringLiteral("x")));
    EXPECT_FALSE(RichTextSzures(failed, desc, QString(), 1, QStringLiteral("szallitolevel"), QStringLiteral("sz.felsomegjegyzes"),
                                QStringLiteral("x")));
    EXPECT_TRUE(failed.isEmpty());
}

// Follows a check list from its ticks to the finished sentence. The condition is built from the
// ids of the ticked entries and the description from their names.
TEST_F(Szures, CheckListLinesAndDescription)
{
    const TSzuresCsopArray list{{"1", "Egy", true}, {"2", "Kettő", false}, {"3", "Három", false}, {"4", "Négy", true}};
    QStringList where;
    QStringList desc;
    EXPECT_TRUE(SzuresListaFeltetel(where, desc, list, QStringLiteral("t.csoport1"), QStringLiteral("a termékcsoport")));
    // The OR chain is enclosed in brackets, because other conditions may be joined to it with AND.
    // The last entry ends in a blank instead of OR, so that the closing bracket can follow.
    EXPECT_EQ(where, L({" AND (", "t.csoport1 = '1' OR", "t.csoport1 = '4' ", ")"}));
    EXPECT_EQ(desc, L({"a termékcsoport \"Egy\", \"Négy\","}));

    SzuresLeirasLezarasa(desc);
    EXPECT_EQ(desc, L({"a termékcsoport \"Egy\", \"Négy\"."}));
    // Only the last description is closed, and a full stop already before its comma is not
    // doubled: "vége.," becomes "vége." while "első," keeps its comma.
    QStringList dotted = L({"első,", "vége.,"});
    SzuresLeirasLezarasa(dotted);
    EXPECT_EQ(dotted, L({"első,", "vége."}));
    QStringList empty;
    SzuresLeirasLezarasa(empty);
    EXPECT_TRUE(empty.isEmpty());

    // Without brackets the caller gets the OR chain to close itself.
    QStringList open;
    SzuresListaSQL(list, open, QStringLiteral("f"), false);
    EXPECT_EQ(open, L({"f = '1' OR", "f = '4' OR"}));
}

// With no tick a check list normally adds nothing. For a user limited to certain warehouses, a
// warehouse field must still be restricted, or leaving the list unticked would show the stock
// movements of all warehouses.
TEST_F(Szures, NothingTickedRestrictsOnlyWarehouseFields)
{
    const TSzuresCsopArray list{{"1", "Főraktár", false}, {"2", "Bolt", false}};
    // The inner select gives the id a second name, raktarid, so that a condition on szt.raktarid
    // can run against the plain warehouse table.
    const char *const select = "select megnevezes from (select id, id as raktarid, megnevezes from raktar) szt where 1=1";
    QStringList where;
    QStringList desc;
    // No permitted warehouses have been set up to this point, which means no limit, so even a
    // warehouse field gets no condition.
    EXPECT_FALSE(SzuresListaFeltetel(where, desc, list, QStringLiteral("szt.raktarid"), QStringLiteral("érintett raktár")));

    // The permitted ids are one comma-separated text. Warehouse 4 is not among the entries of the
    // list, and the condition must include it all the same, because it is built from this text.
    Futas.EngedelyezettRaktarak = QStringLiteral("1,4");
    // The limit concerns warehouse fields only; a product group with no tick stays unrestricted.
    EXPECT_FALSE(SzuresListaFeltetel(where, desc, list, QStringLiteral("t.csoport1"), QStringLiteral("a termékcsoport")));
    EXPECT_TRUE(SzuresListaFeltetel(where, desc, list, QStringLiteral("szt.raktarid"), QStringLiteral("érintett raktár")));
    EXPECT_EQ(where, L({" AND (szt.raktarid in (1,4)) "}));
    EXPECT_EQ(nevek(select, where), L({"Főraktár", "Autó"}));
    EXPECT_EQ(desc, L({"érintett raktár: csak a kezelésre jogosult raktárak,"}));

    // With a single permitted warehouse the description gives its name instead of the general
    // wording.
    Futas.EngedelyezettRaktarak = QStringLiteral("2");
    where.clear();
    desc.clear();
    EXPECT_TRUE(SzuresListaFeltetel(where, desc, list, QStringLiteral("b.forrasraktar"), QStringLiteral("a forrás raktár")));
    EXPECT_EQ(desc, L({"a forrás raktár: kezelésre jogosult raktár \"Bolt\","}));

    // The text goes into the statement as it is, so it has to consist of ids. Anything else must
    // throw before a condition is made of it.
    Futas.EngedelyezettRaktarak = QStringLiteral("1) or (1=1");
    EXPECT_THROW(SzuresListaFeltetel(where, desc, list, QStringLiteral("szt.raktarid"), QStringLiteral("x")), std::invalid_argument);
}

// The loader fills the list and the box together, and a new call replaces the former entries. The
// same table is read with and without a limit on the warehouses, with a condition of its own, and
// finally under a name that does not exist.
TEST_F(Szures, SzuresListaFeltoltesWarehouses)
{
    QListWidget box;
    TSzuresCsopArray list;
    SzuresListaFeltoltes(QStringLiteral("RAKTAR"), QStringLiteral("torolt is null"), QString(), QStringLiteral("id"),
                         QStringLiteral("megnevezes"), list, &box, true);
    // With no order given the entries come by name. Régi raktár is missing because of its deleted
    // mark, and the last argument adds the "(Üres)" entry with id 0 at the end.
    EXPECT_EQ(bejegyzesek(list), L({"4|Autó", "2|Bolt", "1|Főraktár", "0|(Üres)"}));
    ASSERT_EQ(box.count(), 4);
    EXPECT_EQ(box.item(3)->text(), QStringLiteral("(Üres)"));
    EXPECT_EQ(box.item(0)->checkState(), Qt::Unchecked);
    // Freshly loaded entries are unticked, and that is what this function reports: a list without
    // a tick, not one without entries.
    EXPECT_TRUE(SzuresListaUres(list));

    // A limited user gets the permitted warehouses, a hidden one included.
    const QString regi = db::scalar(mainDb(), QStringLiteral("select id from raktar where megnevezes='Régi raktár'")).toString();
    Futas.EngedelyezettRaktarak = QStringLiteral("1,") + regi;
    // The deleted-mark condition is recognised in spite of its capitals and outer blanks, and the
    // permitted ids take its place. That is how the deleted Régi raktár gets into the list, so
    // that its user can still filter for it.
    SzuresListaFeltoltes(QStringLiteral("raktar"), QStringLiteral(" TOROLT IS NULL "), QStringLiteral("id"), QStringLiteral("id"),
                         QStringLiteral("megnevezes"), list, &box, false);
    EXPECT_EQ(bejegyzesek(list), QStringList({QStringLiteral("1|Főraktár"), regi + QStringLiteral("|Régi raktár")}));
    // Any other condition is kept as given.
    SzuresListaFeltoltes(QStringLiteral("RAKTAR"), QStringLiteral("megnevezes <> 'Bolt'"), QString(), QStringLiteral("id"),
                         QStringLiteral("megnevezes"), list, &box, false);
    // All warehouses but Bolt come back, though only 1 and 3 are permitted: the limit replaces the
    // deleted-mark condition and is not added to others.
    EXPECT_EQ(list.size(), 3);

    // After a failed read the list must not keep its old entries, and the "(Üres)" entry is not
    // added either, although it was asked for.
    SzuresListaFeltoltes(QStringLiteral("nincsilyentabla"), QString(), QString(), QStringLiteral("id"), QStringLiteral("nev"), list,
                         &box, true);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(Szures, UserListWithAdministratorAndApostrophe)
{
    // The users are in the system database, not in the company's, so it has to be opened and its
    // tables checked before the insert.
    openSystemDatabase();
    ASSERT_TRUE(RendszerTablakEllenorzese(nullptr));
    db::exec(systemDb(), QStringLiteral("insert into felhasznalok (loginname, password, fullname) values "
                                        "('kata', '', 'Kiss Kata'), ('o''brien', '', 'O''Brien Pál'), "
                                        "('zoli-DELETED-1', '', 'Törölt Zoli')"));
    QListWidget box;
    TSzuresCsopArray list;
    FelhasznaloSzuresListaFeltoltes(list, &box);
    // A login with the DELETED mark is left out, and the administrator, who has no row of its own,
    // is added at the end with the id NULL. The check has to stop the test on failure, since the
    // entries are indexed below.
    ASSERT_EQ(bejegyzesek(list), L({"kata|Kiss Kata", "o'brien|O'Brien Pál", "NULL|Rendszergazda"}));
    EXPECT_EQ(box.count(), 3);

    // Ticking the administrator and a login with an apostrophe.
    list[1].Bejelolve = true;
    list[2].Bejelolve = true;
    QStringList where;
    QStringList desc;
    EXPECT_TRUE(SzuresListaFeltetel(where, desc, list, QStringLiteral("sz.felhasznalonev"), QStringLiteral("a felhasználó neve")));
    // The id NULL turns into "is NULL" instead of a comparison with a text, which would never
    // match. The apostrophe of the other login is doubled. Together they find the note without a
    // user and the one of o'brien.
    EXPECT_EQ(where, L({" AND (", "sz.felhasznalonev = 'o''brien' OR", "sz.felhasznalonev is NULL ", ")"}));
    EXPECT_EQ(kiadasok(where), L({"K-2024/00001", "K-2024/00002"}));
    EXPECT_EQ(desc, L({"a felhasználó neve \"O'Brien Pál\", \"Rendszergazda\","}));

    // The administrator sees the login names too.
    Futas.AktFelhasznaloNev = QStringLiteral("Rendszergazda");
    // Only the displayed names change for the administrator; the ids stay the same, so the
    // conditions built from the list do too.
    FelhasznaloSzuresListaFeltoltes(list, &box);
    EXPECT_EQ(bejegyzesek(list), L({"kata|kata (Kiss Kata)", "o'brien|o'brien (O'Brien Pál)", "NULL|Rendszergazda"}));
    EXPECT_EQ(box.item(0)->text(), QStringLiteral("kata (Kiss Kata)"));
}

// The list holds the confirmed ticks and the box the ones being edited. Loading copies from the
// list to the box and saving copies back, while the select-all and invert functions change the box
// alone.
TEST(SzuresLista, BoxStatesSelectAllAndInvert)
{
    TSzuresCsopArray list{{"1", "Egy", false}, {"2", "Kettő", true}, {"3", "Három", false}};
    QListWidget box;
    SzuresListaMegjelenites(list, &box);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.item(1)->text(), QStringLiteral("Kettő"));
    SzuresListaAllapotBetoltes(list, &box);
    EXPECT_EQ(box.item(1)->checkState(), Qt::Checked);

    // A greyed item counts as unchecked when the states are kept, and inverting checks it.
    box.item(0)->setCheckState(Qt::PartiallyChecked);
    box.item(2)->setCheckState(Qt::Checked);
    // Saves unticked, ticked, ticked. The later checks after switching the filter off depend on
    // these states.
    SzuresListaAllapotMentes(list, &box);
    EXPECT_FALSE(list.at(0).Bejelolve);
    EXPECT_TRUE(list.at(1).Bejelolve);
    EXPECT_TRUE(list.at(2).Bejelolve);
    JelolesekMegforditasa(&box);
    EXPECT_EQ(box.item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(box.item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(box.item(2)->checkState(), Qt::Unchecked);
    OsszesBejelolese(&box);
    for (int i = 0; i < box.count(); ++i)
        EXPECT_EQ(box.item(i)->checkState(), Qt::Checked);
    // Switching the filter off puts back the confirmed states.
    SzuresListaAllapotBetoltes(list, &box);
    // The box had everything checked just before, so an unchecked first item shows that the states
    // came from the list and that neither inverting nor selecting all had written into it.
    EXPECT_EQ(box.item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(box.item(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(SzuresListaUres(TSzuresCsopArray{}));
}

// A filter-field table writes the same conditions and descriptions with its values bound as with
// them written as literals, and no text typed into the filter reaches the statement itself.
TEST_F(Szures, FieldTableBindsTheValues)
{
    // Each case sets only the fields it needs on a fresh filter record; the fields left at their
    // defaults must add neither a condition nor a description. The mode numbers depend on the
    // field: 1 is an exact match for the name but any part for the note.
    struct Case {
        std::function<void(TTermekSzuroAdatok &)> set;
        QStringList expected;
        const char *description;
    };
    const Case cases[] = {
        {[](TTermekSzuroAdatok &a) { a.Megnevezes = QStringLiteral("Körte's"); a.Megnevezesszurmod = 1; }, L({"Körte's"}),
         "a megnevezés: \"Körte's\" ."},
        {[](TTermekSzuroAdatok &a) { a.Megnevezes = QStringLiteral("100%"); a.Megnevezesszurmod = 2; }, L({"Alma 100% lé"}),
         "a megnevezés \"100%\" részletet tartalmazza."},
        {[](TTermekSzuroAdatok &a) { a.Termekkod = QStringLiteral("B\\"); }, L({"Back\\Slash"}),
         "a termékkód \"B\\\" részlettel kezdődik."},
        {[](TTermekSzuroAdatok &a) { a.Megnevezes = QStringLiteral("alm*lé"); }, L({"Alma 100% lé", "Alma 1000 lé"}),
         "a megnevezés \"alm*lé\" részlettel kezdődik."},
        {[](TTermekSzuroAdatok &a) { a.Nettoartol = QStringLiteral("-10"); a.Nettoarig = QStringLiteral("99,5"); },
         L({"Alma 100% lé", "Alma 1000 lé"}), "a nettó egységár -10 - 99,5."},
        {[](TTermekSzuroAdatok &a) { a.Megjegyzes = QStringLiteral("x' or '1'='1"); a.Megjegyzesszurmod = 1; }, L({}),
         "a megjegyzés \"x' or '1'='1\" részletet tartalmazza."},
    };
    // Stands for both check lists of the filter. Without entries they have no tick and add
    // nothing, so the result depends on the text fields only.
    const TSzuresCsopArray nincs;
    for (const Case &c : cases) {
        TTermekSzuroAdatok a;
        c.set(a);
        SqlFeltetel kotott;
        QStringList kotottLeiras;
        // The type of the output argument picks the variant: an SqlFeltetel collects the lines and
        // their values apart, while the QStringList below gets the values written into the lines.
        ASSERT_TRUE(TermekAdatSzures(a, nincs, nincs, kotott, kotottLeiras));
        QStringList literal;
        QStringList literalLeiras;
        ASSERT_TRUE(TermekAdatSzures(a, nincs, nincs, literal, literalLeiras));
        const char *const select = "select megnevezes from termek t where 1=1";
        EXPECT_EQ(nevek(select, kotott.sorok, kotott.ertekek), c.expected) << c.description;
        EXPECT_EQ(nevek(select, literal), c.expected) << c.description;
        // A value written into the statement as text would need quotes, so a statement without any
        // apostrophe shows that the values went the other way, also for input such as "x' or
        // '1'='1".
        EXPECT_FALSE(kotott.sql().contains(QLatin1Char('\''))) << kotott.sql().toStdString();
        // Compared before the closing call, which changes only the bound variant's description.
        EXPECT_EQ(kotottLeiras, literalLeiras);
        SzuresLeirasLezarasa(kotottLeiras);
        EXPECT_EQ(kotottLeiras, QStringList{QString::fromUtf8(c.description)});
    }
}
