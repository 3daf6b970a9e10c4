#pragma once

#include <QDate>
#include <QDateEdit>

// A date edit with a visible empty state ("no date", a null QDate), as the from-to dates of the
// filter dialogs need. Delete empties it; stepping or the calendar start from today when empty.
//
// A date is typed as it is shown, year, month and day, with or without its separators ("2026.12.15",
// "2026. 12. 15.", "20261215"): a part that is full moves on by itself, and a separator moves on
// only from a part typed short ("2026.1.5"). A typed character the date cannot take, or a part the
// edit would read as another value (2026.02.29 as the 28th), is refused with a warning, and the date
// goes back to what it was before the typing. Focus that does not come from the mouse selects the
// year, so that the date is typed over.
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
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ElvalasztoGepeles(QKeyEvent *event);
    void KarakterGepeles(QKeyEvent *event);
    // Whether the part the edit shows at index holds the number typed into it.
    bool ReszEgyezik(int index, const QString &gepelt) const;
    bool uresenLatszik() const;
    void ElsoReszKijelolese();
    void Elutasitas();
    void GepelesVege();

    // The date before the user began typing over it, restored when the typing is refused.
    QDate m_gepelesElott;
    // The digits typed into the current part since it was selected whole; empty when not known.
    QString m_reszGepelt;
    // The current part has been typed into and the edit stayed in it: a separator ends it.
    bool m_reszFolyamatban = false;
};

// Sets both pickers to the interval named by code around the first picker's date (IdoszakSzamitas).
void IdoszakBeallitas(DatumValaszto *pickFrom, DatumValaszto *pickTo, const QString &code);
