#pragma once

#include "platform/report/reportdef.h"

#include <QFont>
#include <QString>
#include <QStringList>

// Fonts of reports. A font named by the settings ("Palatino Linotype", "Trebuchet MS", ...) is
// drawn with the family fontconfig resolves it to: the font itself or a metric-compatible alias.
namespace report {

// The family fontconfig draws for name; empty when only a generic fallback would stand in for it.
QString installedFamily(const QString &name);
bool fontInstalled(const QString &name);
// The installed families a user may choose for printing: scalable outlines, symbol fonts left out.
QStringList printableFamilies();

// The font for layout and painting: the resolved family, outlines only, no hinting, so that every
// device measures the same text alike, and no ligatures, so that printed text keeps its letters.
QFont printFont(const FontSpec &spec);

} // namespace report
