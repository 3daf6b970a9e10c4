#pragma once

#include <QStyledItemDelegate>

// Shows a grid column's values with the alignment its column table gives (a centred code, a
// right-aligned number). A moment at midnight, the date of a document, shows as the locale's date
// alone, as the list printouts show it.
class IgazitoMegjelenito : public QStyledItemDelegate {
    Q_OBJECT
public:
    IgazitoMegjelenito(Qt::Alignment igazitas, QObject *parent);
    Qt::Alignment igazitas() const { return m_igazitas; }
    QString displayText(const QVariant &value, const QLocale &locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    Qt::Alignment m_igazitas;
};
