/*
 * Adjusts two steps of the styled delegate's painting: the text of a value and its alignment.
 */
#include "core/widgets/igazitomegjelenito.h"

#include <QDateTime>

IgazitoMegjelenito::IgazitoMegjelenito(Qt::Alignment igazitas, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_igazitas(igazitas)
{
}

void IgazitoMegjelenito::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base call, which fills the alignment from the model's own role and would
    // overwrite it.
    option->displayAlignment = m_igazitas | Qt::AlignVCenter;
}

QString IgazitoMegjelenito::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().time() == QTime(0, 0))
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    return QStyledItemDelegate::displayText(value, locale);
}
