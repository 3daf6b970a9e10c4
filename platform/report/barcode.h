#pragma once

#include "platform/report/reportdef.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Barcodes drawn by zint. The data is encoded as given; an EAN or UPC code without its check digit
// gets it, one with a wrong check digit or of another length is not encoded.
namespace report {

// Paints data as a barcode filling box (device coordinates), with its text under the bars when
// showText. False, and nothing drawn, when the data is not valid for the symbology.
bool paintBarcode(QPainter &painter, const QRectF &box, BarcodeType type, const QString &data, bool showText,
                  const QFont &textFont, QString *error = nullptr);

// Whether paintBarcode draws data in this symbology.
bool canEncodeBarcode(BarcodeType type, const QString &data);

} // namespace report
