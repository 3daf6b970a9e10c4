/*
 * Paints one laid-out page with a QPainter, turning millimetres into the device's pixels.
 * paintPage() goes through the items in placing order, so later ones cover earlier ones. paint()
 * saves the painter, sets the clip of a sliced item, calls the method for the item's kind and
 * restores the painter, which is why those methods can leave pens, clips and transforms changed.
 * Plain text arrives already broken into lines; only the placeholders of variables are filled in
 * here.
 */
#include "platform/report/reportpainter.h"

#include "platform/report/barcode.h"
#include "platform/report/fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace report {

namespace {

class PagePainter {
public:
    // The painter must already be active, since its device is asked for the resolution. The
    // horizontal value serves both directions: 96 dpi gives about 3.78 pixels per millimetre.
    PagePainter(QPainter &painter, const ReportPages &pages, int index, const PaintOptions &options)
        : m_painter(painter)
        , m_pages(pages)
        , m_index(index)
        , m_options(options)
        , m_pxPerMm(painter.device()->logicalDpiX() / 25.4)
    {
    }

    void paint(const PlacedItem &placed);

private:
    QRectF device(const QRectF &mm) const
    {
        return QRectF(mm.left() * m_pxPerMm, mm.top() * m_pxPerMm, mm.width() * m_pxPerMm, mm.height() * m_pxPerMm);
    }
    QPen pen(const Item &item) const;
    void paintText(const PlacedItem &placed);
    void paintRichText(const PlacedItem &placed);
    void paintLine(const PlacedItem &placed);
    void paintImage(const PlacedItem &placed);

    QPainter &m_painter;
    const ReportPages &m_pages;
    int m_index;
    PaintOptions m_options;
    double m_pxPerMm;
};

// At least one pixel wide, so thin lines don't fade: 0.1 mm is 0.38 pixels at 96 dpi and becomes
// 1. The flat cap ends a line exactly at its end points, where a square one would add half the
// pen's width.
QPen PagePainter::pen(const Item &item) const
{
    QPen result(item.penColor, std::max(item.penWidth * m_pxPerMm, 1.0), item.penStyle);
    result.setCapStyle(Qt::FlatCap);
    return result;
}

void PagePainter::paintText(const PlacedItem &placed)
{
    const Item &item = placed.item;
    const QFont font = printFont(item.font);
    m_painter.setFont(font);
    m_painter.setPen(item.color);
    const QFontMetricsF metrics(font, m_painter.device());
    const QRectF box = device(placed.rect);
    // Cuts a fixed item at the sides of its box but lets it overhang above and below: a box from
    // 10 to 15 with a font height of 12 is clipped from 5 to 32. A sliced item is left out,
    // because setClipRect() would replace the slice's clip set in paint().
    if (placed.clip.isNull() && !item.stretch)
        m_painter.setClipRect(QRectF(box.left(), box.top() - box.height(), box.width(), 3 * box.height() + metrics.height()));
    for (const TextLine &line : placed.lines) {
        // The lines were broken with the placeholders still in them, so the width for the
        // alignment is taken from the filled text.
        const QString text = item.kind == ItemKind::Variable
                               ? fillVariables(line.text, m_index + 1, m_pages.count(), m_pages.printedAt)
                               : line.text;
        const double width = metrics.horizontalAdvance(text);
        double x = box.left();
        if (item.alignment & Qt::AlignRight)
            x = box.right() - width;
        else if (item.alignment & Qt::AlignHCenter)
            x = box.left() + (box.width() - width) / 2;
        // drawText() takes the baseline, so the ascent is added to the line's top.
        m_painter.drawText(QPointF(x, box.top() + (line.top + line.ascent) * m_pxPerMm), text);
    }
}

void PagePainter::paintRichText(const PlacedItem &placed)
{
    QTextDocument document;
    // The same preparation and width as in measuring, so the lines break where the layout counted
    // them.
    prepareRichText(document, placed.item.text, printFont(placed.item.font), placed.item.box.width());
    const double scale = m_painter.device()->logicalDpiX() / referenceDpi();
    const double offset = placed.contentTop * referenceDpi() / 25.4;
    const QRectF shown(0, offset, document.textWidth(), placed.rect.height() * referenceDpi() / 25.4);
    const QRectF box = device(placed.rect);
    if (m_options.richTextImageDpi > 0) {
        // The picture's resolution sets only its pixel count, not its size on the page: at 300 dpi
        // the text is drawn at 300 / 1200 = 0.25 and then stretched to the size it would have as
        // text.
        const double imageScale = m_options.richTextImageDpi / referenceDpi();
        QImage image((shown.size() * imageScale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter imagePainter(&image);
        imagePainter.scale(imageScale, imageScale);
        imagePainter.translate(0, -offset);
        document.drawContents(&imagePainter, shown);
        imagePainter.end();
        m_painter.drawImage(QRectF(box.topLeft(), shown.size() * scale), image);
        return;
    }
    m_painter.translate(box.topLeft());
    m_painter.scale(scale, scale);
    m_painter.translate(0, -offset);
    document.drawContents(&m_painter, shown);
}

void PagePainter::paintLine(const PlacedItem &placed)
{
    const Item &item = placed.item;
    if (item.penStyle == Qt::NoPen)
        return;
    const QRectF box = device(placed.rect);
    // Measured from centre to centre, so a blank as wide as the pen stays between the two lines:
    // with a 2 pixel pen the second lies 4 pixels further into the box.
    const double gap = 2 * std::max(item.penWidth * m_pxPerMm, 1.0);
    m_painter.setPen(pen(item));
    auto draw = [&](double shift) {
        switch (item.linePosition) {
        case LinePosition::Top:
            m_painter.drawLine(QPointF(box.left(), box.top() + shift), QPointF(box.right(), box.top() + shift));
            break;
        case LinePosition::Bottom:
            m_painter.drawLine(QPointF(box.left(), box.bottom() - shift), QPointF(box.right(), box.bottom() - shift));
            break;
        case LinePosition::Left:
            m_painter.drawLine(QPointF(box.left() + shift, box.top()), QPointF(box.left() + shift, box.bottom()));
            break;
        case LinePosition::Right:
            m_painter.drawLine(QPointF(box.right() - shift, box.top()), QPointF(box.right() - shift, box.bottom()));
            break;
        }
    };
    draw(0);
    if (item.doubleLine)
        draw(gap);
}

void PagePainter::paintImage(const PlacedItem &placed)
{
    const Item &item = placed.item;
    if (item.image.isNull())
        return;
    QRectF target = placed.rect;
    // Images count as 96 dpi whatever resolution they carry: 192 x 96 pixels are 50.8 x 25.4 mm.
    // In a box of 25.4 x 25.4 mm, ShrinkToFit makes that 25.4 x 12.7, anchored at the top left.
    // ShrinkToFit doesn't enlarge; the other modes do.
    const QSizeF natural(item.image.width() * 25.4 / 96, item.image.height() * 25.4 / 96);
    const bool fits = natural.width() <= target.width() && natural.height() <= target.height();
    if (item.fit == ImageFit::ShrinkToFit && fits)
        target.setSize(natural);
    else if (item.fit != ImageFit::Stretch)
        target.setSize(natural.scaled(target.size(), Qt::KeepAspectRatio));
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(device(target), item.image);
}

void PagePainter::paint(const PlacedItem &placed)
{
    const Item &item = placed.item;
    m_painter.save();
    if (!placed.clip.isNull())
        m_painter.setClipRect(device(placed.clip));
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Field:
    case ItemKind::Variable:
        paintText(placed);
        break;
    case ItemKind::RichText:
        paintRichText(placed);
        break;
    case ItemKind::Line:
        paintLine(placed);
        break;
    case ItemKind::Rect:
        // Without a valid fill colour the default brush paints nothing, and only the outline is
        // drawn.
        m_painter.setBrush(item.fillColor.isValid() ? QBrush(item.fillColor) : QBrush());
        m_painter.setPen(item.penStyle == Qt::NoPen ? QPen(Qt::NoPen) : pen(item));
        m_painter.drawRect(device(placed.rect));
        break;
    case ItemKind::Image:
        paintImage(placed);
        break;
    case ItemKind::Barcode:
        paintBarcode(m_painter, device(placed.rect), item.barcodeType, item.text, item.showBarcodeText, printFont(item.font));
        break;
    }
    m_painter.restore();
}

} // namespace

void paintPage(const ReportPages &pages, int index, QPainter &painter, const PaintOptions &options)
{
    // The index counts from 0; one out of range paints nothing.
    if (index < 0 || index >= pages.count())
        return;
    PagePainter pagePainter(painter, pages, index, options);
    for (const PlacedItem &placed : pages.pages.at(index).items)
        pagePainter.paint(placed);
}

} // namespace report
