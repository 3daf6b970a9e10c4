#pragma once

#include "platform/report/reportlayout.h"

class QPainter;

// The second pass: one laid-out page onto any painter. The painter works in the device's own
// pixels; millimetres are converted with the device's resolution, so fonts in points come out at
// their size on the screen, the printer and in PDF alike.
namespace report {

struct PaintOptions {
    // Rich texts as pictures at this resolution (PDF quality); 0: as text.
    int richTextImageDpi = 0;
};

void paintPage(const ReportPages &pages, int index, QPainter &painter, const PaintOptions &options = {});

} // namespace report
