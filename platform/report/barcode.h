#pragma once

#include "platform/report/reportdef.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Barcodes drawn by zint. The data is encoded as given: EAN and UPC codes carry their check digit.
namespace report {

// Paints data as a barcode filling box (device coordinates), with its text under the bars when
// showText. False, and nothing drawn, when the data is not valid for the symbology.
bool paintBarcode(QPainter &painter, const QRectF &box, BarcodeType type, const QString &data, bool showText,
                  const QFont &textFont, QString *error = nullptr);

} // namespace report
