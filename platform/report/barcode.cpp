#include "platform/report/barcode.h"

#include <QFontMetricsF>
#include <QPainter>
#include <memory>
#include <zint.h>

namespace report {

namespace {

int symbology(BarcodeType type)
{
    switch (type) {
    case BarcodeType::Code128:
        return BARCODE_CODE128;
    case BarcodeType::Code39:
        return BARCODE_CODE39;
    case BarcodeType::Ean8:
    case BarcodeType::Ean13:
        return BARCODE_EANX_CHK;
    case BarcodeType::UpcA:
        return BARCODE_UPCA_CHK;
    }
    return BARCODE_CODE128;
}

using Symbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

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
    Symbol symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = symbology(type);
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    const QByteArray bytes = data.toUtf8();
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
    if (result >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        if (error)
            *error = QString::fromLatin1(symbol->errtxt);
        return false;
    }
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

} // namespace report
