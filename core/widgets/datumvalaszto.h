#pragma once

#include <QDate>
#include <QDateEdit>
#include <QStringList>

// A date edit with a visible empty state ("no date", a null QDate), as the from-to dates of the
// filter dialogs need, where its lowest date is left as the edit makes it. Delete empties it; typing
// then begins a new date at its first part; stepping or the calendar start from today.
//
// A date is typed as it is shown, year, month and day, with or without its separators ("2026.12.15",
// "2026. 12. 15.", "2026-12-15", "20261215"): the digits typed replace the part the cursor stands in,
// a part that is full moves on by itself, and a separator moves on only from a part typed short
// ("2026.1.5", the keypad's comma too). Right, Left, Home, End and a click take a part whole, to be
// typed over; Backspace and Delete clear it (Delete empties a field that may be empty); after Ctrl+A
// the typing starts a new date from its first part. A day that the month or year typed lacks shows
// as that month's last day. The date is judged whole, as the parts show it, once its last part is
// typed or the typing ends in the window (the focus leaves for another field, Enter or a command
// key, the calendar, a step by key, wheel or menu): a date the edit cannot take is refused with a
// warning, a date past the latest one allowed with the window's own message, and the date goes back
// to what it was before the typing; a click that ended it does nothing else. Esc drops the typing
// unjudged. A part that cannot become a month or a day, a character that is no digit or separator,
// or a digit past a full last part is refused at once. Ctrl+V, the middle button and the field's
// menu paste a date written so. Alt+Down and F4 open the calendar, whose Esc keeps the date. Focus
// that does not come from the mouse selects the year, so that the date is typed over.
class DatumValaszto : public QDateEdit {
    Q_OBJECT
public:
    explicit DatumValaszto(QWidget *parent = nullptr);

    // A null date when empty.
    QDate datum() const;
    // A null date empties the edit.
    void setDatum(const QDate &date);
    bool ures() const;

    // Dates later than datum are refused with uzenet, whether typed, pasted, stepped to or picked
    // from the calendar; the edit itself takes dates up to its maximum.
    void setLegkesobbDatum(const QDate &datum, const QString &uzenet);
    QDate legkesobbDatum() const { return m_legkesobb; }

    void stepBy(int steps) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Hatar {
        int kezdet;
        int hossz;
    };
    // The values the parts hold, and where the day stands.
    struct Ertekek {
        int ev = 0;
        int honap = 0;
        int nap = 0;
        int napResz = 0;
    };
    // What Elnyeles takes for the click that ended a refused date, beside the keys.
    static constexpr int Kattintas = -1;

    bool ParancsElott(QKeyEvent *event);
    void Elnyeles(int billentyu);
    bool Szerkesztes(QKeyEvent *event);
    void Szamjegy(QChar szamjegy);
    void Elvalaszto();
    void Torles(bool visszafele);
    void MindKijelolese();
    void Beillesztes(const QString &szoveg);
    void NaptarNyitas();

    void GepelesKezdete();
    void UjGepeles();
    bool ReszKijelolese(int resz);
    bool ReszLezarasa();
    void ReszKesz();
    Ertekek ReszekErtekei() const;
    void NapIgazitasa();
    QString Kifogas(QDate &datum) const;
    bool Megiteles();
    void Elutasitas(const QString &uzenet);
    void GepelesElvetese();
    void DatumKiirasa();
    void Megjelenites();
    QString ReszekSzovege(const QStringList &reszek, QList<Hatar> *hatarok) const;
    int ReszAPozicion(int pozicio) const;
    QStringList DatumReszei(const QDate &datum) const;
    int ReszHossz(int resz) const;
    bool uresLehet() const;

    // The date before the user began typing over it, restored when the typing is refused.
    QDate m_gepelesElott;
    // While the user types, the edit shows these parts (in the order shown), not its date.
    bool m_gepeles = false;
    QStringList m_reszek;
    // The part the cursor stands in, and the digits typed into it since it was taken whole.
    int m_resz = 0;
    int m_gepelt = 0;
    // The date typed was completed and taken: a key that moves or clears begins a new typing over it.
    bool m_lezarva = false;
    // Ctrl+A: the next digit begins a new date at the first part.
    bool m_mindKijelolve = false;
    // The user went to another window in the middle of a date: the typing goes on when they return.
    bool m_varakozik = false;
    // The edit's own changes of its date, which keep the typing going.
    bool m_sajatValtozas = false;
    // A key whose command waited on the date and was refused with it, or the click (Kattintas) that
    // ended a refused date: its press goes nowhere.
    int m_elnyelendo = 0;
    // The date the calendar opened on.
    QDate m_naptarElott;
    QDate m_legkesobb;
    QString m_legkesobbUzenet;
};

// Reads a date written as a date field shows it (year, month and day, with dots, blanks, "-" or
// "/" between them, or eight digits alone); a null date when it is none.
QDate DatumSzovegbol(const QString &szoveg);

// Sets both pickers to the interval named by code around the first picker's date (IdoszakSzamitas).
void IdoszakBeallitas(DatumValaszto *pickFrom, DatumValaszto *pickTo, const QString &code);
