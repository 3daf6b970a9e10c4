#include "core/widgets/igazitomegjelenito.h"

IgazitoMegjelenito::IgazitoMegjelenito(Qt::Alignment igazitas, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_igazitas(igazitas)
{
}

void IgazitoMegjelenito::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = m_igazitas | Qt::AlignVCenter;
}
