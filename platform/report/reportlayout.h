#pragma once

#include "platform/report/reportdef.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <vector>

class QPaintDevice;
class QTextDocument;

// The first pass: a definition and its rows laid out on pages. The result is plain data in
// millimetres that the painter only reads; page numbers and counts are filled in at paint time.
namespace report {

struct TextLine {
    QString text;
    double top = 0;    // from the item's top
    double ascent = 0;
};

struct PlacedItem {
    Item item;          // texts, data and visibility resolved for this instance
    QRectF rect;        // on the page
    QList<TextLine> lines;
    QRectF clip;        // on the page; null: not clipped (a band that continues on the next page is)
    double contentTop = 0; // rich text: where the part shown on this page starts in the text
};

struct PlacedBand {
    BandKind kind;
    QString name;
    int row = -1;
    double top = 0;
    double height = 0;
    bool continued = false; // the rest of a band begun on an earlier page
};

struct Page {
    std::vector<PlacedBand> bands;
    std::vector<PlacedItem> items;
};

struct ReportPages {
    QSizeF pageSize;
    std::vector<Page> pages;
    QDateTime printedAt;

    int count() const { return int(pages.size()); }
    // The rows of the bands of that kind on a page (0-based page index).
    QList<int> rows(int page, BandKind kind) const;
    // The texts of the page's text items in placing order, lines joined by "\n".
    QStringList texts(int page) const;
};

// Text metrics come from this one device, so that screen, printer and PDF break lines alike.
QPaintDevice *referenceDevice();
double referenceDpi();

// Lays a rich text out for measuring and painting on the reference device.
void prepareRichText(QTextDocument &document, const QString &text, const QFont &font, double widthMm);

// fontName, when not empty, replaces the family of every text of the report.
ReportPages layoutReport(const ReportDef &def, const QString &fontName, const QDateTime &printedAt);

// The text of a variable with page number, page count and the printing time filled in.
QString fillVariables(const QString &text, int page, int pages, const QDateTime &printedAt);

} // namespace report
