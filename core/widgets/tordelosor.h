#pragma once

#include <QLayout>
#include <QList>

// A row of groups of controls (each a layout kept on one line) that goes on under itself between
// groups when the width is short, rather than squeezing its texts. The spare width of a line goes
// to its stretching group (a search box's hint that wraps into fewer lines).
class TordeloSor : public QLayout {
    Q_OBJECT
public:
    explicit TordeloSor(QWidget *parent = nullptr);
    ~TordeloSor() override;

    // A group at index (-1: at the end); nyulik: it takes the spare width of its line.
    void csoportBeszuras(int index, QLayout *csoport, bool nyulik = false);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Csoport {
        QLayoutItem *elem;
        bool nyulik;
    };
    // Places the visible groups in lines of width (only measuring unless rect is given); the height.
    int elrendezes(int width, const QRect *rect) const;

    QList<Csoport> m_csoportok;
};
