#pragma once

#include "core/print/preview.h"
#include "platform/report/reportlayout.h"
#include "core/print/listanyomtatas.h"
#include "tests/fixture/printing.h"

#include <QList>
#include <QString>
#include <QStringList>

// The ground of a list printout's test: recording printers and the preview window, with readers of
// the laid-out pages.
struct ListaNyomtatasKornyezet {
    RecordingPrinters printers;
    TPreviewForm preview;
};

// "&Rendben" with the options as they stand; the preview is closed without printing.
const report::ReportPages &Elonezet(ListaNyomtatasAblak &form);
// The placed items of that name on a page (0-based), and their texts (lines joined by "\n").
QList<const report::PlacedItem *> Elemek(report::Report &riport, int lap, const QString &nev);
QStringList Szovegek(report::Report &riport, int lap, const QString &nev);
