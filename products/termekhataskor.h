#pragma once

#include <QGroupBox>

class QRadioButton;

// "Módosítás hatásköre:" of a change of many products: every product, or only those of the product
// register's current list ("#temptermekek").
class TermekHataskor : public QGroupBox {
    Q_OBJECT
public:
    explicit TermekHataskor(QWidget *parent);

    QRadioButton *RB1 = nullptr;   // every product
    QRadioButton *RB2 = nullptr;   // only the register's current list

    // Proposes the register's list while the register shows a filtered one, else every product.
    void Ajanlas();
    // The condition that limits a statement on products to the chosen ones, on their id column
    // idMezo; empty for every product.
    QString Feltetel(const QString &idMezo) const;
};
