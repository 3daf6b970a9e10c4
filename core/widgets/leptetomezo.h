#pragma once

#include "core/widgets/szamjegymezo.h"

// A whole number typed in digits, which the Up and Down arrow keys step by one between minimum and
// maximum; what is typed is kept as it stands (also outside that range) for the window to check.
class LeptetoMezo : public SzamjegyMezo {
    Q_OBJECT
public:
    LeptetoMezo(int maxLength, int minimum, int maximum, QWidget *parent = nullptr);

    int ertek() const { return text().toInt(); }
    void setErtek(int value) { setText(QString::number(value)); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_minimum;
    int m_maximum;
};
