#pragma once

#include <QStyledItemDelegate>

// Shows a grid column's values with the alignment its column table gives (a centred code, a
// right-aligned number).
class IgazitoMegjelenito : public QStyledItemDelegate {
    Q_OBJECT
public:
    IgazitoMegjelenito(Qt::Alignment igazitas, QObject *parent);
    Qt::Alignment igazitas() const { return m_igazitas; }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    Qt::Alignment m_igazitas;
};
