#pragma once

#include <QDate>
#include <QDateEdit>

// A date edit with a visible empty state ("no date", a null QDate), as the from-to dates of the
// filter dialogs need. Delete empties it; stepping or the calendar start from today when empty.
class DatumValaszto : public QDateEdit {
    Q_OBJECT
public:
    explicit DatumValaszto(QWidget *parent = nullptr);

    // A null date when empty.
    QDate datum() const;
    // A null date empties the edit.
    void setDatum(const QDate &date);
    bool ures() const;

    void stepBy(int steps) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Sets both pickers to the interval named by code around the first picker's date (IdoszakSzamitas).
void IdoszakBeallitas(DatumValaszto *pickFrom, DatumValaszto *pickTo, const QString &code);
