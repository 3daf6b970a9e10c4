#include "platform/chart/chart.h"

#include <QApplication>
#include <QClipboard>
#include <QImageReader>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace chart;

namespace {

class ChartLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_chart.resize(640, 400);
        m_chart.show();
    }

    // Two years of months: the earlier lacks May, the later lacks March.
    void twoYears(Style style)
    {
        Series earlier{QStringLiteral("2023. év"), {{1, 100, QStringLiteral("jan")}, {3, 300, QStringLiteral("márc")}}, true, Qt::blue, true, false, 0, {}};
        Series later{QStringLiteral("2024. év"), {{1, 1000, QStringLiteral("jan")}, {5, 3000, QStringLiteral("máj")}}, true, Qt::red, true, false, 0, {}};
        later.unit = QStringLiteral("Ft");
        m_chart.setSeriesList({earlier, later});
        m_chart.setStyle(style);
        m_chart.refresh();
    }

    Chart m_chart;
    QTemporaryDir m_folder;
};

} // namespace

// The axis carries every position of the active series once, in order, labelled by the first
// series that has it; an inactive series adds none.
TEST_F(ChartLayer, CategoriesAreTheUnionOfTheActiveSeries)
{
    twoYears(Style::Bar);
    EXPECT_EQ(m_chart.categories(), (QStringList{QStringLiteral("jan"), QStringLiteral("márc"), QStringLiteral("máj")}));
    m_chart.series(0).active = false;
    m_chart.refresh();
    EXPECT_EQ(m_chart.categories(), (QStringList{QStringLiteral("jan"), QStringLiteral("máj")}));
    EXPECT_TRUE(m_chart.markTexts(0).isEmpty());
    EXPECT_FALSE(m_chart.inLegend(0));
    EXPECT_TRUE(m_chart.inLegend(1));
}

// Value marks are grouped with the unit; percent marks are the share of the series' total; hidden
// marks give no text.
TEST_F(ChartLayer, MarksShowValueOrShare)
{
    twoYears(Style::Line);
    EXPECT_EQ(m_chart.markTexts(1), (QStringList{QStringLiteral("1\u00a0000 Ft"), QStringLiteral("3\u00a0000 Ft")}));
    m_chart.setMarksStyle(MarksStyle::Percent);
    EXPECT_EQ(m_chart.markTexts(1), (QStringList{QStringLiteral("25 %"), QStringLiteral("75 %")}));
    m_chart.series(1).marksVisible = false;
    m_chart.refresh();
    EXPECT_TRUE(m_chart.markTexts(1).isEmpty());
    EXPECT_EQ(formatPercent(100.0 / 3), QStringLiteral("33,33 %"));
    EXPECT_EQ(formatValue(1234.5, 2), QStringLiteral("1\u00a0234,50"));
}

// The pie shows the last active series, slices ascending, marks with the label, the small ones
// put together as the "other" slice, and stays out of the legend.
TEST_F(ChartLayer, PieOrdersSlicesAndGathersTheSmallOnes)
{
    Series s{QStringLiteral("2024. év"),
             {{1, 50, QStringLiteral("a")}, {2, 900, QStringLiteral("b")}, {3, 10, QStringLiteral("c")}, {4, 40, QStringLiteral("d")}}, true, {}, true, false, 0, {}};
    s.unit = QStringLiteral("db");
    m_chart.setSeriesList({s});
    m_chart.setStyle(Style::Pie);
    m_chart.setOtherSlice(QStringLiteral("Egyéb"), 4.5);
    m_chart.refresh();
    const QList<QPair<QString, double>> slices{{QStringLiteral("a"), 50}, {QStringLiteral("b"), 900}, {QStringLiteral("Egyéb"), 50}};
    EXPECT_EQ(m_chart.pieSlices(), slices);
    EXPECT_EQ(m_chart.markTexts(0).at(1), QStringLiteral("b 900 db"));
    EXPECT_FALSE(m_chart.inLegend(0));
    EXPECT_EQ(m_chart.pointColor(0, 2), m_chart.palette().at(2));
}

// One colour per category from the program's palette; a plain series keeps its colour.
TEST_F(ChartLayer, PerPointColoursComeFromThePalette)
{
    QList<QColor> palette;
    for (int i = 0; i < 16; ++i)
        palette << QColor(i * 10, 0, 0);
    m_chart.setPalette(palette);
    Series s{QStringLiteral("2024. év"), {{1, 5, QStringLiteral("a")}, {2, 7, QStringLiteral("b")}}, true, Qt::green, true, false, 0, {}};
    s.colorEachPoint = true;
    m_chart.setSeriesList({s});
    m_chart.setStyle(Style::Bar);
    m_chart.refresh();
    EXPECT_EQ(m_chart.pointColor(0, 1), QColor(10, 0, 0));
    m_chart.series(0).colorEachPoint = false;
    EXPECT_EQ(m_chart.pointColor(0, 1), QColor(Qt::green));
}

// The depth changes the picture in every style; the pictures have the chart's size, the BMP reads
// back, the SVG parses, the clipboard holds the picture.
TEST_F(ChartLayer, PicturesAndDepth)
{
    for (Style style : {Style::Bar, Style::Line, Style::Area, Style::Pie}) {
        SCOPED_TRACE(int(style));
        twoYears(style);
        m_chart.setView3D(false);
        const QImage flat = m_chart.toImage();
        m_chart.setView3D(true);
        const QImage deep = m_chart.toImage();
        EXPECT_EQ(flat.size(), QSize(640, 400));
        EXPECT_NE(flat, deep);
    }
    const QString bmp = m_folder.filePath(QStringLiteral("grafikon.bmp"));
    ASSERT_TRUE(m_chart.saveBmp(bmp));
    QImageReader reader(bmp);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    EXPECT_EQ(reader.size(), QSize(640, 400));
    const QString svg = m_folder.filePath(QStringLiteral("grafikon.svg"));
    ASSERT_TRUE(m_chart.saveSvg(svg));
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 640, 400));
    EXPECT_FALSE(m_chart.saveSvg(m_folder.filePath(QStringLiteral("nincs/grafikon.svg"))));
    m_chart.copyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(640, 400));
}
