#include "core/widgets/szammegjelenito.h"

#include "core/common.h"

SzamMegjelenito::SzamMegjelenito(int tizedes, const QString &utotag, QObject *parent)
    : QStyledItemDelegate(parent)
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

void SzamMegjelenito::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}
