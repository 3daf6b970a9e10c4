/*
 * Builds the items and bands of a report definition and finds them again by name or kind. The item
 * builders start from newItem() and set what their kind needs, leaving the rest at Item's
 * defaults; the text-like ones go through textItem() and then change the kind. Adding stores a
 * copy, and lookups return a pointer to the stored object, or null when nothing matches. Where
 * names repeat, the first one added is found.
 */
#include "platform/report/reportdef.h"

#include "platform/report/reportsource.h"

#include <QMarginsF>
#include <QPageSize>

namespace report {

// The pointer leads into this band's own items. A beforePrint handler works on a copy of the band,
// so it has to look items up through its instance's band, or it would change the definition
// instead.
Item *Band::item(const QString &itemName)
{
    for (Item &candidate : items)
        if (candidate.name == itemName)
            return &candidate;
    return nullptr;
}

const Item *Band::item(const QString &itemName) const
{
    // Casting const away is sound here because the other overload only searches, and the result
    // becomes const again on return.
    return const_cast<Band *>(this)->item(itemName);
}

Item &Band::add(const Item &newItem)
{
    // Later changes to newItem have no effect on the band; use the returned reference.
    items.push_back(newItem);
    return items.back();
}

QVariant BandInstance::value(const QString &field) const
{
    // Bands without a row have row -1 or no source, and get an invalid QVariant instead of a
    // lookup.
    return source && row >= 0 ? source->value(row, field) : QVariant();
}

namespace {

// What every item has: its kind, its name and its place in the band.
Item newItem(ItemKind kind, const QString &name, const QRectF &box)
{
    Item item;
    item.kind = kind;
    item.name = name;
    item.box = box;
    return item;
}

} // namespace

Item textItem(const QString &name, const QRectF &box, const QString &text, const FontSpec &font, Qt::Alignment alignment)
{
    Item item = newItem(ItemKind::Text, name, box);
    item.text = text;
    item.font = font;
    item.alignment = alignment;
    return item;
}

Item fieldItem(const QString &name, const QRectF &box, const QString &field, const FontSpec &font, Qt::Alignment alignment,
               std::function<QString(const QVariant &)> format)
{
    // The text stays empty because what is shown comes from the field.
    Item item = textItem(name, box, QString(), font, alignment);
    item.kind = ItemKind::Field;
    item.field = field;
    item.format = std::move(format);
    return item;
}

Item variableItem(const QString &name, const QRectF &box, const QString &text, const FontSpec &font, Qt::Alignment alignment)
{
    Item item = textItem(name, box, text, font, alignment);
    item.kind = ItemKind::Variable;
    return item;
}

Item richTextItem(const QString &name, const QRectF &box, const QString &text, const FontSpec &font)
{
    Item item = textItem(name, box, text, font);
    item.kind = ItemKind::RichText;
    // Rich text grows with its content from the start. An item placed below it must name it in
    // shiftRelativeTo to move out of the way.
    item.stretch = true;
    return item;
}

Item lineItem(const QString &name, const QRectF &box, LinePosition position, double penWidth, Qt::PenStyle style)
{
    Item item = newItem(ItemKind::Line, name, box);
    item.linePosition = position;
    item.penWidth = penWidth;
    item.penStyle = style;
    return item;
}

Item rectItem(const QString &name, const QRectF &box, const QColor &fill, Qt::PenStyle pen)
{
    Item item = newItem(ItemKind::Rect, name, box);
    // An invalid colour leaves the rectangle unfilled, so only its pen shows.
    item.fillColor = fill;
    item.penStyle = pen;
    return item;
}

Item imageItem(const QString &name, const QRectF &box, const QImage &image, ImageFit fit)
{
    Item item = newItem(ItemKind::Image, name, box);
    item.image = image;
    item.fit = fit;
    return item;
}

Item barcodeItem(const QString &name, const QRectF &box, BarcodeType type, const QString &data, const QString &field)
{
    Item item = newItem(ItemKind::Barcode, name, box);
    item.barcodeType = type;
    // Both are stored; a field that is set takes precedence over the fixed text.
    item.text = data;
    item.field = field;
    item.font = FontSpec{QStringLiteral("Courier New"), 8};
    return item;
}

// The paper stays in portrait terms and the orientation turns it: 210 x 297 in landscape is a
// sheet 297 wide. ExactMatch keeps a size that is slightly off a standard one as given.
QPageLayout PageSetup::pageLayout() const
{
    // Our own margins are part of the layout: the device gets the whole sheet.
    return QPageLayout(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), orientation, QMarginsF(), QPageLayout::Millimeter);
}

Band &ReportDef::add(const Band &newBand)
{
    bands.push_back(newBand);
    return bands.back();
}

// Several bands may share a kind, such as nested group headers; to reach one after the first, look
// it up by name.
Band *ReportDef::band(BandKind kind)
{
    for (Band &candidate : bands)
        if (candidate.kind == kind)
            return &candidate;
    return nullptr;
}

Band *ReportDef::band(const QString &bandName)
{
    for (Band &candidate : bands)
        if (candidate.name == bandName)
            return &candidate;
    return nullptr;
}

// Hidden bands and items are visited too. The visitor may change an item but must not add or
// remove items or bands, which would invalidate the running loops.
void ReportDef::forEachItem(const std::function<void(Item &)> &visit)
{
    for (Band &each : bands)
        for (Item &item : each.items)
            visit(item);
}

Item *ReportDef::item(const QString &itemName)
{
    // Bands are searched in the order they were added, so a name used in two bands finds the item
    // of the earlier one. To reach the other, search its band directly.
    for (Band &each : bands)
        if (Item *found = each.item(itemName))
            return found;
    return nullptr;
}

} // namespace report
