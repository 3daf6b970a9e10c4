#pragma once

#include "core/widgets/igazitomegjelenito.h"

// A numeric grid column: the typed value shown with the Hungarian separators, a fixed number of
// decimals and a unit after it ("#,###0.00 Ft"), right-aligned; an empty value stays empty.
class SzamMegjelenito : public IgazitoMegjelenito {
    Q_OBJECT
public:
    SzamMegjelenito(int tizedes, const QString &utotag, QObject *parent);

    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    int m_tizedes;
    QString m_utotag;
};
