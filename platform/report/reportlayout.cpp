/*
 * Lays a report definition and its rows out on pages as placed bands and items in millimetres.
 * run() opens the first page, walks the detail rows with their group bands, then the summaries,
 * and closes the last page. Bands other than page footers go through place(), which measures the
 * band, moves it to a new page or slices it, and hands each slice to put(). They share the cursor
 * m_y, which put() advances and startPage() resets. Opening a page places bands too, so place()
 * and startPage() can call each other.
 */
#include "platform/report/reportlayout.h"

#include "platform/report/fonts.h"
#include "platform/report/reportsource.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <map>

namespace report {

namespace {

// Slack in millimetres for comparisons, so that rounding in sums of heights doesn't break a page
// or repeat a line.
constexpr double Epsilon = 0.001;

double toMm(double referencePixels)
{
    return referencePixels * 25.4 / referenceDpi();
}

double toReferencePixels(double mm)
{
    return mm * referenceDpi() / 25.4;
}

// Line tops count from 0 in steps of the line spacing. An empty text still gives one empty line,
// because split() returns one empty part.
QList<TextLine> breakText(const QString &text, const QFont &font, double widthMm, bool wrap)
{
    const QFontMetricsF metrics(font, referenceDevice());
    const double spacing = toMm(metrics.lineSpacing());
    const double ascent = toMm(metrics.ascent());
    QString normalized = text;
    // The pairs go first; otherwise "\r\n" would turn into two line breaks.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QList<TextLine> lines;
    auto add = [&](const QString &line) { lines.append({line, lines.size() * spacing, ascent}); };
    for (const QString &paragraph : normalized.split(QLatin1Char('\n'))) {
        if (!wrap || paragraph.isEmpty()) {
            add(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, font, referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(toReferencePixels(widthMm));
            // Without the trim, the space at a break would count in the width and shift
            // right-aligned and centred lines. Leading spaces of a wrapped paragraph go as well.
            add(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines;
}

double linesHeight(const QList<TextLine> &lines, const QFont &font)
{
    return lines.isEmpty() ? 0 : lines.size() * toMm(QFontMetricsF(font, referenceDevice()).lineSpacing());
}

// The tops of the lines of a rich text, from the text's top: the places where it may be cut.
std::vector<double> richTextLineTops(QTextDocument &document)
{
    std::vector<double> tops;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const double blockTop = document.documentLayout()->blockBoundingRect(block).top();
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            tops.push_back(toMm(blockTop + layout->lineAt(i).y()));
    }
    return tops;
}

// One band instance measured: the band after its beforePrint, its height and its items relative to
// the band's top.
struct Measured {
    bool visible = false;
    double height = 0;
    std::vector<PlacedItem> items;
    std::vector<std::vector<double>> cutPlaces; // per item: line tops from the item's top
};

// What an item or a beforePrint can learn about where its band stands. A row of -1 means no row:
// fields then resolve to an invalid value, which a format function still receives.
struct Context {
    const ReportSource *source = nullptr;
    int row = -1;
    int page = 1;
    int detailOnPage = 0;
    int detailIndex = -1;
    bool summaryStarted = false;
    int summaryPage = 0;
};

QString resolvedText(const Item &item, const Context &context)
{
    if (item.field.isEmpty())
        return item.text;
    const QVariant value = context.source && context.row >= 0 ? context.source->value(context.row, item.field) : QVariant();
    if (item.format)
        return item.format(value);
    return value.toString();
}

class Layouter {
public:
    Layouter(const ReportDef &def, const QString &fontName, const QDateTime &printedAt)
        : m_def(def)
        , m_fontName(fontName)
    {
        m_result.pageSize = def.page.pageSize();
        m_result.printedAt = printedAt;
    }

    ReportPages run();

private:
    Measured measure(const Band &design, const Context &context) const;
    void measureItem(PlacedItem &placed, std::vector<double> &cuts, const Context &context) const;
    void place(const Band &band, Context context);
    void put(const Measured &measured, const Band &band, int row, double from, double to, bool continued);
    double cutAt(const Measured &measured, double from, double limit) const;
    void startPage();
    void finishPage();
    void groupBands(int row, bool last);
    bool pageHasBody() const { return m_y > m_bodyTop + Epsilon; }
    double bodyBottom() const;

    const ReportDef &m_def;
    QString m_fontName;
    ReportPages m_result;
    double m_y = 0;
    // Where the body starts on this page, below the header bands; the top margin while these are
    // still being placed.
    double m_bodyTop = 0;
    int m_detailOnPage = 0;
    // Page on which the first visible summary began, counted from 1; 0 until then.
    int m_summaryPage = 0;
    // Value of each open group by its header band. The addresses stay valid because the definition
    // isn't changed during the run.
    std::map<const Band *, QVariant> m_groupKeys;
};

// The footers' room comes from their design heights, so stretching a footer or hiding it in
// beforePrint doesn't change where the body ends.
double Layouter::bodyBottom() const
{
    double footer = 0;
    for (const Band &band : m_def.bands)
        if (band.kind == BandKind::PageFooter && band.visible)
            footer += band.height;
    return m_result.pageSize.height() - m_def.page.bottom - footer;
}

void Layouter::measureItem(PlacedItem &placed, std::vector<double> &cuts, const Context &context) const
{
    Item &item = placed.item;
    if (!m_fontName.isEmpty() && (item.isText() || item.kind == ItemKind::RichText))
        item.font.family = m_fontName;
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Field:
    case ItemKind::Variable: {
        item.text = resolvedText(item, context);
        const QFont font = printFont(item.font);
        placed.lines = breakText(item.text, font, item.box.width(), item.wordWrap || item.stretch);
        const double needed = linesHeight(placed.lines, font);
        if (item.stretch && needed > placed.rect.height())
            placed.rect.setHeight(needed);
        // Negative when a fixed box is too low: 14 mm of text centred in 10 mm starts 2 mm above
        // the box and ends 2 mm below it.
        const double spare = placed.rect.height() - needed;
        const double offset = item.alignment & Qt::AlignVCenter ? spare / 2 : item.alignment & Qt::AlignBottom ? spare : 0;
        for (TextLine &line : placed.lines) {
            line.top += offset;
            cuts.push_back(line.top);
        }
        break;
    }
    case ItemKind::RichText: {
        item.text = resolvedText(item, context);
        QTextDocument document;
        prepareRichText(document, item.text, printFont(item.font), item.box.width());
        const double needed = toMm(document.size().height());
        if (item.stretch && needed > placed.rect.height())
            placed.rect.setHeight(needed);
        cuts = richTextLineTops(document);
        break;
    }
    case ItemKind::Barcode:
        item.text = resolvedText(item, context);
        break;
    case ItemKind::Image:
        if (!item.field.isEmpty() && context.source && context.row >= 0) {
            const QVariant value = context.source->value(context.row, item.field);
            // Values other than a QImage are read as encoded image bytes. Bytes that don't decode
            // leave a null image, which the painter skips.
            item.image = value.canConvert<QImage>() && value.typeId() == QMetaType::QImage ? value.value<QImage>()
                                                                                             : QImage::fromData(value.toByteArray());
        }
        break;
    case ItemKind::Line:
    case ItemKind::Rect:
        break;
    }
}

Measured Layouter::measure(const Band &design, const Context &context) const
{
    // Work on a copy, so that changes made for this row don't reach the next one.
    Band band = design;
    if (band.beforePrint) {
        BandInstance instance{band,           context.source, context.row,          context.page, context.detailOnPage,
                              context.detailIndex, context.summaryStarted, context.summaryPage};
        band.beforePrint(instance);
    }
    Measured measured;
    measured.visible = band.visible;
    if (!band.visible)
        return measured;
    // Each item moves down by the growth of the item it is tied to; the band grows with the lowest.
    QHash<QString, double> pushedBy;
    double growth = 0;
    for (const Item &item : band.items) {
        if (!item.visible)
            continue;
        PlacedItem placed{item, item.box, {}, {}, 0};
        // The item it is tied to must come earlier in the band and be visible; a name not found
        // gives a shift of 0.
        placed.rect.translate(0, pushedBy.value(item.shiftRelativeTo));
        std::vector<double> cuts;
        measureItem(placed, cuts, context);
        // The push holds the item's own shift plus its growth, so it passes down a chain. If A's
        // bottom goes from 10 to 16, B, tied to A and boxed at 12 to 17, lands at 18 to 23 and
        // hands on 6 as well.
        pushedBy.insert(item.name, placed.rect.bottom() - item.box.bottom());
        growth = std::max(growth, placed.rect.bottom() - item.box.bottom());
        measured.items.push_back(placed);
        measured.cutPlaces.push_back(cuts);
    }
    measured.height = band.height + growth;
    for (PlacedItem &placed : measured.items)
        if (placed.item.growWithBand)
            placed.rect.setBottom(placed.rect.bottom() + growth);
    return measured;
}

// The last place at or above limit where no line of text is cut in two.
double Layouter::cutAt(const Measured &measured, double from, double limit) const
{
    // Moving the cut up for one item can split a line of another, so the items are gone through
    // until nothing moves. With A's lines at 0, 5 and 10, B's at 1, 5 and 9, and a limit of 12
    // inside both, the cut goes to 10, then 9, then 5, where both have a line top. Each move is
    // larger than Epsilon, so the loop ends.
    double cut = limit;
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t i = 0; i < measured.items.size(); ++i) {
            const QRectF &rect = measured.items[i].rect;
            if (rect.top() >= cut || rect.bottom() <= cut)
                continue;
            double best = -1;
            for (double top : measured.cutPlaces[i])
                if (rect.top() + top <= cut + Epsilon)
                    best = rect.top() + top;
            // A line top at or before from would leave an empty slice, so a line taller than the
            // room is cut through. Images, barcodes and rectangles have no line tops and don't
            // move the cut.
            if (best > from + Epsilon && best < cut - Epsilon) {
                cut = best;
                moved = true;
            }
        }
    }
    return cut;
}

// Puts the part of the band between from and to, counted from the band's top, at m_y on the last
// page, which must exist. Room is not checked here; that is up to the caller.
void Layouter::put(const Measured &measured, const Band &band, int row, double from, double to, bool continued)
{
    Page &page = m_result.pages.back();
    const bool sliced = from > Epsilon || to < measured.height - Epsilon;
    page.bands.push_back({band.kind, band.name, row, m_y, to - from, continued});
    const QRectF clip(0, m_y, m_result.pageSize.width(), to - from);
    for (size_t i = 0; i < measured.items.size(); ++i) {
        PlacedItem placed = measured.items[i];
        const QRectF rect = placed.rect;
        // A flat item, such as a horizontal line, has no height to overlap the slice, so its top
        // alone decides: at a cut of 40 mm, a line at 40 goes with the next slice.
        const bool flat = rect.height() < Epsilon;
        if (flat ? (rect.top() < from - Epsilon || rect.top() >= to - Epsilon) : (rect.bottom() <= from + Epsilon || rect.top() >= to - Epsilon))
            continue;
        // An item begun in an earlier slice starts above m_y, and the clip hides that part: with
        // from at 40 and m_y at 20, an item at 30 lands at 10.
        placed.rect.translate(m_def.page.left, m_y - from);
        if (sliced) {
            placed.clip = clip;
            placed.contentTop = std::max(0.0, from - rect.top());
            QList<TextLine> shown;
            for (const TextLine &line : placed.lines)
                if (rect.top() + line.top >= from - Epsilon && rect.top() + line.top < to - Epsilon)
                    shown.append(line);
            if (!placed.lines.isEmpty() && shown.isEmpty())
                continue;
            placed.lines = shown;
        }
        page.items.push_back(placed);
    }
    m_y += to - from;
}

void Layouter::place(const Band &band, Context context)
{
    // Measures with the page as it now stands. It is called again after a page break, since
    // beforePrint may decide differently there.
    auto withPage = [&]() {
        context.page = m_result.count();
        context.summaryStarted = m_summaryPage > 0;
        context.summaryPage = m_summaryPage;
        if (band.kind == BandKind::Detail)
            context.detailOnPage = m_detailOnPage + 1;
        return measure(band, context);
    };
    Measured measured = withPage();
    if (!measured.visible)
        return;
    // A band that does not fit moves to the next page, unless no page could hold it: then it begins here.
    const bool fitsAPage = measured.height <= bodyBottom() - m_bodyTop + Epsilon;
    if (m_y + measured.height > bodyBottom() + Epsilon && pageHasBody() && fitsAPage) {
        finishPage();
        startPage();
        measured = withPage();
        if (!measured.visible)
            return;
    }
    // Counted only after a possible page break, since startPage() resets the count. A detail
    // continued from the previous page is not counted on the new one.
    if (band.kind == BandKind::Detail)
        ++m_detailOnPage;
    // Set after measuring, so the first summary's own beforePrint still sees summaryStarted as
    // false.
    if (band.kind == BandKind::Summary && m_summaryPage == 0)
        m_summaryPage = m_result.count();
    // A band taller than the room left goes on over as many pages as it needs.
    double from = 0;
    while (true) {
        const double room = bodyBottom() - m_y;
        double to = measured.height;
        if (to - from > room + Epsilon) {
            to = cutAt(measured, from, from + room);
            // With hardly any room left, cutAt() can return from itself. Going on by at least 1 mm
            // keeps the loop from standing still.
            if (to <= from + Epsilon)
                to = from + std::max(room, 1.0);
        }
        put(measured, band, context.row, from, to, from > Epsilon);
        from = to;
        if (from >= measured.height - Epsilon)
            break;
        finishPage();
        startPage();
    }
}

void Layouter::startPage()
{
    m_result.pages.emplace_back();
    m_y = m_def.page.top;
    m_bodyTop = m_y;
    m_detailOnPage = 0;
    // Placing a long title can open further pages from within the loop below; this number shows
    // whether that happened.
    const int page = m_result.count();
    for (BandKind kind : {BandKind::PageHeader, BandKind::Title, BandKind::ColumnHeader}) {
        // A title that went on over pages has had the column header of each of them.
        if ((kind == BandKind::Title && page > 1) || (kind == BandKind::ColumnHeader && m_result.count() != page))
            continue;
        for (const Band &band : m_def.bands)
            if (band.kind == kind)
                place(band, {m_def.source, -1});
    }
    m_bodyTop = m_y;
}

void Layouter::finishPage()
{
    const double saved = m_y;
    // Footers start at the end of the body area however short the body is. They skip place(), so a
    // footer can't start another page.
    m_y = bodyBottom();
    for (const Band &band : m_def.bands) {
        if (band.kind != BandKind::PageFooter)
            continue;
        Context context{m_def.source, -1};
        context.page = m_result.count();
        context.summaryStarted = m_summaryPage > 0;
        context.summaryPage = m_summaryPage;
        const Measured measured = measure(band, context);
        if (measured.visible)
            put(measured, band, -1, 0, measured.height, false);
    }
    m_y = saved;
}

// Group footers of the groups that end before row (innermost first), then the headers of the groups
// that begin at it (outermost first). last: only the footers after the final row.
void Layouter::groupBands(int row, bool last)
{
    const ReportSource *source = m_def.source;
    std::vector<const Band *> headers;
    for (const Band &band : m_def.bands)
        if (band.kind == BandKind::GroupHeader)
            headers.push_back(&band);
    // Index of the outermost group whose value changed; the groups inside it end too, even if
    // their own values stayed. With country and city, a new city gives 1 and closes only the city,
    // while a new country gives 0 and closes both. With no change it stays at the number of
    // headers, and nothing is placed.
    size_t changed = headers.size();
    for (size_t i = 0; i < headers.size(); ++i) {
        if (last || row == 0 || source->value(row, headers[i]->groupField) != m_groupKeys[headers[i]]) {
            changed = i;
            break;
        }
    }
    if (row > 0 || last) {
        // Walking backwards gives the innermost footer first when the definition lists the footers
        // outermost first, like the headers. A footer whose field has no header is not placed.
        for (auto it = m_def.bands.rbegin(); it != m_def.bands.rend(); ++it) {
            if (it->kind != BandKind::GroupFooter)
                continue;
            const auto header = std::find_if(headers.begin(), headers.end(),
                                             [&](const Band *h) { return h->groupField == it->groupField; });
            // row - 1 is the last row of the group that ends, so the footer's fields show that
            // group's values.
            if (header != headers.end() && size_t(header - headers.begin()) >= changed)
                place(*it, {source, row - 1});
        }
    }
    if (last)
        return;
    for (size_t i = changed; i < headers.size(); ++i) {
        m_groupKeys[headers[i]] = source->value(row, headers[i]->groupField);
        place(*headers[i], {source, row});
    }
}

ReportPages Layouter::run()
{
    startPage();
    const Band *detail = nullptr;
    // The last detail band wins; without one, neither rows nor group bands are placed.
    for (const Band &band : m_def.bands)
        if (band.kind == BandKind::Detail)
            detail = &band;
    const int rows = m_def.source ? m_def.source->rowCount() : 0;
    if (detail) {
        for (int row = 0; row < rows; ++row) {
            groupBands(row, false);
            Context context{m_def.source, row};
            context.detailIndex = row;
            place(*detail, context);
        }
        if (rows > 0)
            groupBands(rows, true);
    }
    for (const Band &band : m_def.bands) {
        if (band.kind != BandKind::Summary)
            continue;
        // A summary with its own source is placed once per row of it, so an empty source leaves it
        // out.
        if (!band.source) {
            place(band, {m_def.source, -1});
            continue;
        }
        for (int row = 0; row < band.source->rowCount(); ++row)
            place(band, {band.source, row});
    }
    finishPage();
    return std::move(m_result);
}

} // namespace

QPaintDevice *referenceDevice()
{
    // Built once, on first use; only its resolution counts, so one pixel is enough. QImage takes
    // whole dots per metre: 1200 / 0.0254 is 47244.09, stored as 47244.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(referenceDpi() / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

double referenceDpi()
{
    return 1200;
}

void prepareRichText(QTextDocument &document, const QString &text, const QFont &font, double widthMm)
{
    // With the reference device set, the layout works in reference pixels. A margin other than 0
    // would narrow the text inside its box and shift the line tops.
    document.documentLayout()->setPaintDevice(referenceDevice());
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    document.setTextWidth(toReferencePixels(widthMm));
}

ReportPages layoutReport(const ReportDef &def, const QString &fontName, const QDateTime &printedAt)
{
    return Layouter(def, fontName, printedAt).run();
}

QString fillVariables(const QString &text, int page, int pages, const QDateTime &printedAt)
{
    QString result = text;
    const QLocale locale;
    result.replace(QLatin1String("{pages}"), QString::number(pages));
    result.replace(QLatin1String("{page}"), QString::number(page));
    result.replace(QLatin1String("{date}"), locale.toString(printedAt.date(), QLocale::ShortFormat));
    result.replace(QLatin1String("{time}"), locale.toString(printedAt.time(), QLocale::LongFormat));
    return result;
}

QList<int> ReportPages::rows(int page, BandKind kind) const
{
    QList<int> result;
    // A band counts only on the page where it began. at() throws for a page out of range.
    for (const PlacedBand &band : pages.at(page).bands)
        if (band.kind == kind && !band.continued)
            result.append(band.row);
    return result;
}

QStringList ReportPages::texts(int page) const
{
    QStringList result;
    for (const PlacedItem &placed : pages.at(page).items) {
        if (!placed.item.isText())
            continue;
        QStringList lines;
        for (const TextLine &line : placed.lines)
            lines.append(line.text);
        result.append(lines.join(QLatin1Char('\n')));
    }
    return result;
}

} // namespace report
