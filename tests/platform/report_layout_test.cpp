/*
 * Builds small reports in memory, lays them out with pages() and checks where their bands, items
 * and text lines land. A test fills a data source, describes the bands through editDef(), then
 * reads the ReportPages that come back, by page index and band kind. Lengths are in millimetres:
 * on A4 with 8 mm margins and a 6 mm footer, the body ends at 297 - 8 - 6 = 283. The later tests
 * cover what the layout relies on: page lists, font lookup and rows read from a Qt model.
 */
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/report/reportsource.h"
#include "tests/fixture/samplereports.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A list of one-line rows: a title, a column header and a footer around them.
struct Rows {
    // The definition keeps the address of this object's own source member, so a Rows has to stay
    // where it was built. Source is declared before report and so is destroyed after it.
    explicit Rows(int count, double rowHeight = 5)
    {
        source = TableSource({QStringLiteral("N"), QStringLiteral("CSOPORT")});
        // Integer division puts four rows in a group: rows 0 to 3 get CSOPORT 0, rows 4 to 7 get
        // 1. The group test counts on this.
        for (int i = 0; i < count; ++i)
            source.addRow({i + 1, i / 4});
        ReportDef &def = report.editDef();
        def.source = &source;
        Band title{BandKind::Title, QStringLiteral("Cim"), 20};
        title.add(textItem(QStringLiteral("Cim"), QRectF(0, 0, 100, 10), QStringLiteral("Lista")));
        def.add(title);
        Band header{BandKind::ColumnHeader, QStringLiteral("Fej"), 6};
        header.add(textItem(QStringLiteral("Oszlop"), QRectF(0, 0, 50, 5), QStringLiteral("Sorszám")));
        def.add(header);
        Band detail{BandKind::Detail, QStringLiteral("Sor"), rowHeight};
        detail.add(fieldItem(QStringLiteral("N"), QRectF(0, 0, 50, rowHeight), QStringLiteral("N")));
        def.add(detail);
        Band footer{BandKind::PageFooter, QStringLiteral("Lab"), 6};
        footer.add(variableItem(QStringLiteral("Oldal"), QRectF(0, 0, 100, 5), QStringLiteral("{page}/{pages} oldal")));
        def.add(footer);
    }
    TableSource source;
    Report report;
};

// Joins the row indexes of one band kind in page order, so a row that is lost, repeated or out of
// place shows up in a single comparison. A band printed without a source row counts as -1.
QList<int> allRows(const ReportPages &pages, BandKind kind = BandKind::Detail)
{
    QList<int> rows;
    for (int page = 0; page < pages.count(); ++page)
        rows += pages.rows(page, kind);
    return rows;
}

} // namespace

TEST(ReportLayout, RowsFillPagesInOrderUnderARepeatedColumnHeader)
{
    Rows list(60);
    const ReportPages &pages = list.report.pages();
    // A4, 8 mm margins: 281 mm of body less the footer, the title on page 1 and the header on each.
    ASSERT_EQ(pages.count(), 2);
    // That leaves 249 mm, and integer division by 5 mm gives 49 rows. The row that would fit only
    // in part moves to page 2 with the rest, 11 of the 60.
    EXPECT_EQ(pages.rows(0, BandKind::Detail).size(), (297 - 16 - 6 - 20 - 6) / 5);
    QList<int> expected;
    for (int i = 0; i < 60; ++i)
        expected.append(i);
    EXPECT_EQ(allRows(pages), expected);
    for (int page = 0; page < pages.count(); ++page) {
        EXPECT_EQ(pages.rows(page, BandKind::ColumnHeader).size(), 1) << page;
        EXPECT_EQ(pages.rows(page, BandKind::PageFooter).size(), 1) << page;
        EXPECT_EQ(pages.rows(page, BandKind::Title).size(), page == 0 ? 1 : 0) << page;
    }
    // The footer stands at the bottom margin; no row reaches into it.
    for (const PlacedBand &band : pages.pages.at(0).bands) {
        if (band.kind == BandKind::PageFooter)
            EXPECT_DOUBLE_EQ(band.top, 297 - 8 - 6);
        else
            EXPECT_LE(band.top + band.height, 297 - 8 - 6 + 1e-6);
    }
}

// A printout fills in an item or a band it was handed after adding more: what it was handed must
// still be the one in the definition.
TEST(ReportDefinition, AddedItemsAndBandsStayPutWhileMoreAreAdded)
{
    ReportDef def;
    Band &first = def.add(Band(BandKind::Title, QStringLiteral("Elso")));
    Item &firstItem = first.add(textItem(QStringLiteral("Elso"), QRectF(0, 0, 10, 5), QStringLiteral("a")));
    // A hundred additions make a container that moves its elements as it grows do so, which would
    // leave both references dangling. The writes after the loop go through those references, and
    // the lookups by name must find the same addresses and the new values.
    for (int i = 0; i < 100; ++i) {
        first.add(textItem(QStringLiteral("Tobbi%1").arg(i), QRectF(0, 0, 10, 5), QString()));
        def.add(Band(BandKind::Detail, QStringLiteral("Sav%1").arg(i)));
    }
    firstItem.text = QStringLiteral("b");
    first.height = 12;
    EXPECT_EQ(&first, def.band(QStringLiteral("Elso")));
    EXPECT_EQ(&firstItem, def.item(QStringLiteral("Elso")));
    EXPECT_EQ(def.item(QStringLiteral("Elso"))->text, QStringLiteral("b"));
    EXPECT_EQ(def.band(QStringLiteral("Elso"))->height, 12);
}

// With no rows the report still has one page, since the title does not depend on the data.
TEST(ReportLayout, EmptySourceGivesOneBlankPageWithTitle)
{
    Rows list(0);
    const ReportPages &pages = list.report.pages();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_TRUE(pages.rows(0, BandKind::Detail).isEmpty());
    EXPECT_EQ(pages.rows(0, BandKind::Title).size(), 1);
}

TEST(ReportLayout, StretchingTextPushesTheItemsTiedToItAndTheBand)
{
    TableSource source({QStringLiteral("NEV")});
    source.addRow({QStringLiteral("rövid")});
    source.addRow({QStringLiteral("hosszú név, amely egy keskeny oszlopban sok sorra tördelődik szóhatárokon")});
    Report report;
    ReportDef &def = report.editDef();
    def.source = &source;
    Band detail{BandKind::Detail, QStringLiteral("Sor"), 5};
    // The three items start as a stack: the text fills 0 to 4 mm, the tied item follows at 4 to 5
    // mm, and the rectangle covers the whole 5 mm band. The checks below expect the same
    // arrangement after the text has grown.
    Item &name = detail.add(fieldItem(QStringLiteral("Nev"), QRectF(0, 0, 25, 4), QStringLiteral("NEV")));
    name.stretch = name.wordWrap = true;
    Item &below = detail.add(textItem(QStringLiteral("Alatta"), QRectF(0, 4, 25, 1), QStringLiteral("x")));
    below.shiftRelativeTo = QStringLiteral("Nev");
    Item &shade = detail.add(rectItem(QStringLiteral("Satir"), QRectF(0, 0, 25, 5), Qt::gray));
    shade.growWithBand = true;
    def.add(detail);

    const ReportPages &pages = report.pages();
    const std::vector<PlacedBand> &bands = pages.pages.at(0).bands;
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_DOUBLE_EQ(bands.at(0).height, 5);
    EXPECT_GT(bands.at(1).height, 12);
    const std::vector<PlacedItem> &items = pages.pages.at(0).items;
    // Each row places its three items in the order they were added, so items 0 to 2 belong to the
    // short name and 3 to 5 to the long one. Adding an item to the band shifts these indexes.
    const PlacedItem &longName = items.at(3);
    const PlacedItem &pushed = items.at(4);
    const PlacedItem &shading = items.at(5);
    EXPECT_GT(longName.lines.size(), 3);
    for (const TextLine &line : longName.lines)
        EXPECT_FALSE(line.text.isEmpty());
    // The tied item began exactly at the bottom of the text, so with a gap of 0 it must still
    // touch it after the stretch.
    EXPECT_NEAR(pushed.rect.top(), longName.rect.bottom(), 1e-6);
    EXPECT_NEAR(shading.rect.bottom(), bands.at(1).top + bands.at(1).height, 1e-6);
}

TEST(ReportLayout, BandTallerThanThePageGoesOnOverThePageBreakWithoutCuttingALine)
{
    auto sample = sampleListReport(5, 90);
    const ReportPages &pages = sample->report.pages();
    ASSERT_GE(pages.count(), 2);
    // The title's note continues on the next page, then the rows follow.
    EXPECT_EQ(pages.rows(0, BandKind::Title).size(), 1);
    bool continued = false;
    for (const PlacedBand &band : pages.pages.at(1).bands)
        continued = continued || (band.kind == BandKind::Title && band.continued);
    EXPECT_TRUE(continued);

    // Gathers the note's lines over all pages and compares them with the source text. A line
    // dropped or printed twice at the page break would change the joined string; simplified()
    // evens out the spaces lost where lines wrap.
    QStringList noteLines;
    for (const Page &page : pages.pages)
        for (const PlacedItem &placed : page.items)
            if (placed.item.name == QLatin1String("Szures"))
                for (const TextLine &line : placed.lines) {
                    noteLines.append(line.text);
                    // The top of a line is relative to its item's rectangle. At least 4 mm must
                    // remain below it before the footer begins at 283 mm, so a line that does not
                    // fit has to go to the next page whole.
                    EXPECT_LE(placed.rect.top() + line.top + 4, 297 - 8 - 6 + 1e-6) << line.text.toStdString();
                }
    EXPECT_EQ(noteLines.join(QLatin1Char(' ')).simplified(), sampleNote(90).simplified());
    EXPECT_EQ(allRows(pages), QList<int>({0, 1, 2, 3, 4}));
}

TEST(ReportLayout, ColumnHeaderRunsUpToThePageWhereTheSummaryBegins)
{
    auto sample = sampleDocumentReport();
    const ReportPages &pages = sample->report.pages();
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(allRows(pages).size(), 60);
    EXPECT_EQ(allRows(pages, BandKind::Title), QList<int>({-1}));
    // The summary begins on the second page, after the last row, so that page still has the column
    // header. The third page holds only the rest of the summary and goes without.
    EXPECT_EQ(pages.rows(0, BandKind::ColumnHeader).size(), 1);
    EXPECT_EQ(pages.rows(1, BandKind::ColumnHeader).size(), 1);
    EXPECT_TRUE(pages.rows(2, BandKind::ColumnHeader).isEmpty());
    // The breakdown prints once per row of its own source; rows are numbered over the whole report.
    EXPECT_EQ(allRows(pages, BandKind::Summary), QList<int>({-1, 0, 1, -1, -1, -1}));
    EXPECT_TRUE(pages.texts(1).contains(QStringLiteral("60.")));
    EXPECT_TRUE(pages.texts(1).contains(QStringLiteral("5%-os áfakulcs")));
}

TEST(ReportLayout, GroupHeadersAndFootersFollowTheGroupField)
{
    Rows list(10);
    ReportDef &def = list.report.editDef();
    Band groupHeader{BandKind::GroupHeader, QStringLiteral("CsoportFej"), 5};
    groupHeader.groupField = QStringLiteral("CSOPORT");
    Band groupFooter{BandKind::GroupFooter, QStringLiteral("CsoportLab"), 5};
    groupFooter.groupField = QStringLiteral("CSOPORT");
    def.add(groupHeader);
    def.add(groupFooter);
    const ReportPages &pages = list.report.pages();
    // Ten rows make the groups 0-3, 4-7 and 8-9. A header reports the first row of its group and a
    // footer the last, and the end of the data closes the short third group at row 9. All of it
    // takes 106 mm, so page 0 is enough.
    EXPECT_EQ(pages.rows(0, BandKind::GroupHeader), QList<int>({0, 4, 8}));
    EXPECT_EQ(pages.rows(0, BandKind::GroupFooter), QList<int>({3, 7, 9}));
}

TEST(ReportLayout, CustomPaperAndLandscapeTurnThePage)
{
    Rows list(3);
    PageSetup &page = list.report.editDef().page;
    page.paper = QSizeF(2100 / 10.0, 1485 / 10.0);
    EXPECT_EQ(list.report.pages().pageSize, QSizeF(210, 148.5));
    // Landscape swaps the two sides of the paper instead of making the longer one the width: this
    // sheet is already wider than tall, so it becomes 148.5 by 210. The change comes after a
    // finished layout, and the next pages() must take it up.
    list.report.editDef().page.orientation = QPageLayout::Landscape;
    EXPECT_EQ(list.report.pages().pageSize, QSizeF(148.5, 210));
    const QPageLayout layout = list.report.def().page.pageLayout();
    EXPECT_NEAR(layout.fullRect(QPageLayout::Millimeter).width(), 148.5, 0.1);
}

TEST(ReportLayout, PageListsTypedByTheUser)
{
    // The report has 5 pages, counted from 1. An open end runs to the last page and an open start
    // begins at the first; "4-9" is cut to 4 and 5, and "7" leaves nothing, the same result as
    // empty text.
    const struct {
        const char *text;
        QList<int> pages;
    } cases[] = {{"", {}}, {"3", {3}}, {"2-4", {2, 3, 4}}, {" 2 - 3 ", {2, 3}}, {"4-9", {4, 5}}, {"4-", {4, 5}}, {"-2", {1, 2}}, {"7", {}}};
    for (const auto &c : cases)
        EXPECT_EQ(parsePageList(QString::fromLatin1(c.text), 5), c.pages) << c.text;
}

TEST(ReportLayout, FontsResolveThroughFontconfigAliases)
{
    // These expectations need the Liberation and Carlito fonts and the matching fontconfig aliases
    // on the machine that runs the test.
    EXPECT_EQ(installedFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(installedFamily(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(installedFamily(QStringLiteral("Calibri")), QStringLiteral("Carlito"));
    EXPECT_FALSE(installedFamily(QStringLiteral("Palatino Linotype")).isEmpty());
    EXPECT_TRUE(installedFamily(QStringLiteral("Liberation Sans")) == QStringLiteral("Liberation Sans"));
    // A name that only the generic fallback would draw is not installed.
    EXPECT_FALSE(fontInstalled(QStringLiteral("Nincs Ilyen Betűtípus")));
    EXPECT_FALSE(fontInstalled(QStringLiteral("sans-serif")));
    EXPECT_EQ(printFont(FontSpec{QStringLiteral("Arial"), 9, true}).family(), QStringLiteral("Liberation Sans"));
}

TEST(ReportLayout, ReportFontReplacesEveryTextFamily)
{
    Rows list(2);
    list.report.setFontName(QStringLiteral("Times New Roman"));
    // Placed items keep the name that was asked for, not the installed family it resolves to.
    for (const PlacedItem &placed : list.report.pages().pages.at(0).items)
        EXPECT_EQ(placed.item.font.family, QStringLiteral("Times New Roman"));
}

TEST(ReportLayout, ModelSourceReadsRowsInTheProxysOrder)
{
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("NEV"), QStringLiteral("AR")});
    const QStringList names = {QStringLiteral("csoki"), QStringLiteral("alma"), QStringLiteral("banán")};
    for (int row = 0; row < 3; ++row) {
        model.setData(model.index(row, 0), names.at(row));
        model.setData(model.index(row, 1), row * 10.0);
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // Sorting by name gives alma, banán, csoki, so source row 2 is model row 0, whose price is 0 *
    // 10. Column names come from the header labels and match in either case; an unknown one gives
    // an invalid QVariant.
    proxy.sort(0);
    const ModelSource source(&proxy);
    ASSERT_EQ(source.rowCount(), 3);
    EXPECT_EQ(source.value(0, QStringLiteral("nev")).toString(), QStringLiteral("alma"));
    EXPECT_EQ(source.value(2, QStringLiteral("AR")).toDouble(), 0.0);
    EXPECT_FALSE(source.value(0, QStringLiteral("NINCS")).isValid());
}
