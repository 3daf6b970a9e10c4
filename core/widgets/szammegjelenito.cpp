/*
 * Formats a grid cell's value: null gives empty text, while anything else, zero included, becomes
 * a double, passes through SzamFormat and gets the suffix.
 */
#include "core/widgets/szammegjelenito.h"

#include "core/common.h"

SzamMegjelenito::SzamMegjelenito(int tizedes, const QString &utotag, QObject *parent)
    : IgazitoMegjelenito(Qt::AlignRight, parent)
    , m_tizedes(tizedes)
    , m_utotag(utotag)
{
}

QString SzamMegjelenito::displayText(const QVariant &value, const QLocale &) const
{
    if (value.isNull())
        return QString();
    return SzamFormat(m_tizedes, value.toDouble()) + m_utotag;
}
