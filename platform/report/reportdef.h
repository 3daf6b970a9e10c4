#pragma once

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>

// The definition of a band report: page setup and bands of items, every length in millimetres.
// A definition is plain data; a layout reads it and never changes it.
namespace report {

class ReportSource;

enum class ItemKind {
    Text,     // text: the text
    Field,    // field: a value of the current row, shown through format
    RichText, // text (or field): Qt rich text (HTML); plain text without markup
    Line,     // a line along one side of the box
    Rect,     // a rectangle: fill and/or pen
    Image,    // image
    Barcode,  // text (or field): the data, drawn by zint
    Variable  // text: a template filled at paint time: {page}, {pages}, {date}, {time}
};

enum class LinePosition { Top, Bottom, Left, Right };

enum class ImageFit {
    Stretch,     // fills the box
    KeepAspect,  // as large as the box allows, aspect ratio kept
    ShrinkToFit  // its own size at 96 dots per inch; kept in the box (aspect ratio kept) when larger
};

enum class BarcodeType { Code128, Code39, Ean8, Ean13, UpcA };

struct FontSpec {
    FontSpec(const QString &family_ = {}, double pointSize_ = 9, bool bold_ = false, bool italic_ = false)
        : family(family_), pointSize(pointSize_), bold(bold_), italic(italic_)
    {
    }
    QString family;
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct Item {
    ItemKind kind = ItemKind::Text;
    QString name;
    QRectF box; // relative to the band's top left corner
    bool visible = true;

    QString text;
    QString field;
    std::function<QString(const QVariant &)> format;
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black;
    bool wordWrap = false;
    // Grows downward when its text needs more room than the box (and pushes the band with it).
    bool stretch = false;
    // Moves down by as much as the named item of the same band grew.
    QString shiftRelativeTo;
    // Its bottom follows the band's final height (shading and frame lines of stretching rows).
    bool growWithBand = false;

    // Line and Rect.
    LinePosition linePosition = LinePosition::Top;
    double penWidth = 0.2;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor penColor = Qt::black;
    bool doubleLine = false;
    QColor fillColor; // invalid: not filled

    // Image.
    QImage image;
    ImageFit fit = ImageFit::KeepAspect;

    // Barcode.
    BarcodeType barcodeType = BarcodeType::Code128;
    bool showBarcodeText = true;

    bool isText() const { return kind == ItemKind::Text || kind == ItemKind::Field || kind == ItemKind::Variable; }
};

enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct BandInstance;

struct Band {
    Band(BandKind kind_ = BandKind::Detail, const QString &name_ = {}, double height_ = 0)
        : kind(kind_), name(name_), height(height_)
    {
    }
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 0;
    bool visible = true;
    // A deque: the reference add() returns stays valid while further items are added.
    std::deque<Item> items;
    // Group bands: the field whose change starts a new group.
    QString groupField;
    // Summary bands with a source of their own print once per row of it (a breakdown table).
    const ReportSource *source = nullptr;
    // Runs before each instance is laid out, on a copy of the band: may change texts, visibility and
    // sizes. It may run more than once for one instance (when the instance moves to the next page),
    // so it must depend only on what the instance tells it.
    std::function<void(BandInstance &)> beforePrint;

    Item *item(const QString &itemName);
    const Item *item(const QString &itemName) const;
    // The item added, which stays where it is while the band grows.
    Item &add(const Item &newItem);
};

// What a band's beforePrint knows of the place it is printed in.
struct BandInstance {
    Band &band;
    const ReportSource *source; // the source whose row this is (null for bands without a row)
    int row;                    // -1 for bands without a row
    int page;                   // 1-based
    int detailOnPage;           // detail rows on this page including this one (0 outside details)
    int detailIndex;            // 0-based detail row over the whole report (-1 outside details)
    bool summaryStarted;        // a summary band is on this or an earlier page
    int summaryPage;            // the page on which the summary began, 0 before

    QVariant value(const QString &field) const;
};

// Items as the printouts build them.
Item textItem(const QString &name, const QRectF &box, const QString &text, const FontSpec &font = {},
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
Item fieldItem(const QString &name, const QRectF &box, const QString &field, const FontSpec &font = {},
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, std::function<QString(const QVariant &)> format = {});
// A text filled at paint time: {page}, {pages}, {date}, {time}.
Item variableItem(const QString &name, const QRectF &box, const QString &text, const FontSpec &font = {},
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
Item richTextItem(const QString &name, const QRectF &box, const QString &text, const FontSpec &font = {});
Item lineItem(const QString &name, const QRectF &box, LinePosition position, double penWidth = 0.2,
              Qt::PenStyle style = Qt::SolidLine);
Item rectItem(const QString &name, const QRectF &box, const QColor &fill, Qt::PenStyle pen = Qt::NoPen);
Item imageItem(const QString &name, const QRectF &box, const QImage &image, ImageFit fit = ImageFit::ShrinkToFit);
// data is the text to encode; with field set, the field's value is.
Item barcodeItem(const QString &name, const QRectF &box, BarcodeType type, const QString &data, const QString &field = {});

struct PageSetup {
    // The sheet in portrait terms; landscape turns it.
    QSizeF paper{210, 297};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double top = 8;
    double bottom = 8;
    double left = 8;
    double right = 8;

    QSizeF pageSize() const { return orientation == QPageLayout::Portrait ? paper : paper.transposed(); }
    QPageLayout pageLayout() const;
};

struct ReportDef {
    QString documentName;
    PageSetup page;
    // A deque, as a band's items: the reference add() returns stays valid while bands are added.
    std::deque<Band> bands;
    const ReportSource *source = nullptr;

    Band &add(const Band &band);
    Band *band(BandKind kind);
    Band *band(const QString &bandName);
    // Every item of every band.
    void forEachItem(const std::function<void(Item &)> &visit);
    Item *item(const QString &itemName);
};

} // namespace report
