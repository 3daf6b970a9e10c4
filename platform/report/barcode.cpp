#include "platform/report/barcode.h"

#include <QFontMetricsF>
#include <QPainter>
#include <memory>
#include <zint.h>

namespace report {

namespace {

bool digits(const QString &data)
{
    for (const QChar ch : data)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// The zint symbology that encodes data as the type asks, or 0 when it cannot: EAN and UPC codes
// of their exact length are checked against their check digit, and get it when it is missing;
// Code 39 takes its own characters only (zint would upper-case small letters).
int symbology(BarcodeType type, const QString &data)
{
    switch (type) {
    case BarcodeType::Code128:
        return BARCODE_CODE128;
    case BarcodeType::Code39: {
        static const QString allowed = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
        for (const QChar ch : data)
            if (!allowed.contains(ch))
                return 0;
        return BARCODE_CODE39;
    }
    case BarcodeType::Ean8:
        return !digits(data) ? 0 : data.size() == 7 ? BARCODE_EANX : data.size() == 8 ? BARCODE_EANX_CHK : 0;
    case BarcodeType::Ean13:
        return !digits(data) ? 0 : data.size() == 12 || data.size() == 13 ? BARCODE_EANX : 0;
    case BarcodeType::UpcA:
        return !digits(data) ? 0 : data.size() == 11 ? BARCODE_UPCA : data.size() == 12 ? BARCODE_UPCA_CHK : 0;
    }
    return 0;
}

using Symbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

// The symbol of data with its vector drawing, or null with the reason in error.
Symbol encode(BarcodeType type, const QString &data, QString *error)
{
    Symbol symbol(nullptr, &ZBarcode_Delete);
    const int symbologyId = data.isEmpty() ? 0 : symbology(type, data);
    if (!symbologyId) {
        if (error)
            *error = QStringLiteral("The data cannot be encoded in this symbology");
        return symbol;
    }
    symbol.reset(ZBarcode_Create());
    symbol->symbology = symbologyId;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    const QByteArray bytes = data.toUtf8();
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
    if (result >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        if (error)
            *error = QString::fromLatin1(symbol->errtxt);
        symbol.reset();
    }
    return symbol;
}

// zint measures its text with its own metrics, so the text is drawn here, shrunk to the bars' width.
void paintText(QPainter &painter, const QRectF &area, const QString &text, QFont font)
{
    QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(text);
    if (width > area.width() && width > 0) {
        font.setPointSizeF(font.pointSizeF() * area.width() / width);
        metrics = QFontMetricsF(font, painter.device());
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double x = area.left() + (area.width() - metrics.horizontalAdvance(text)) / 2;
    painter.drawText(QPointF(x, area.top() + metrics.ascent()), text);
}

} // namespace

bool paintBarcode(QPainter &painter, const QRectF &box, BarcodeType type, const QString &data, bool showText,
                  const QFont &textFont, QString *error)
{
    const Symbol symbol = encode(type, data, error);
    if (!symbol)
        return false;
    const QString text = symbol->text[0] ? QString::fromUtf8(reinterpret_cast<const char *>(symbol->text)) : data;
    const double textHeight = showText ? QFontMetricsF(textFont, painter.device()).height() : 0;
    const QRectF bars(box.left(), box.top(), box.width(), qMax(0.0, box.height() - textHeight));
    const double sx = bars.width() / symbol->vector->width;
    const double sy = bars.height() / symbol->vector->height;

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect *rect = symbol->vector->rectangles; rect; rect = rect->next)
        painter.drawRect(QRectF(bars.left() + rect->x * sx, bars.top() + rect->y * sy, rect->width * sx, rect->height * sy));
    if (showText)
        paintText(painter, QRectF(box.left(), bars.bottom(), box.width(), textHeight), text, textFont);
    painter.restore();
    return true;
}

bool canEncodeBarcode(BarcodeType type, const QString &data)
{
    return encode(type, data, nullptr) != nullptr;
}

} // namespace report
