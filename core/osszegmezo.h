#pragma once

#include <QLineEdit>

// An amount edit: digits, one decimal separator and a sign. The value 0 shows as an empty text,
// so that in a filter it sets no bound; leaving the edit rounds the value to its decimals.
class OsszegMezo : public QLineEdit {
    Q_OBJECT
public:
    explicit OsszegMezo(QWidget *parent = nullptr);

    // 0 for an empty or unreadable text.
    double ertek() const;
    void setErtek(double value);
    void setTizedes(int tizedes) { m_tizedes = tizedes; }

private:
    void kilepes();

    int m_tizedes = 2;
};
