#pragma once

#include <QLabel>

// A label that acts as a link: the hand cursor over it (the hourglass still wins), a click signal.
class LinkCimke : public QLabel {
    Q_OBJECT
public:
    explicit LinkCimke(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
