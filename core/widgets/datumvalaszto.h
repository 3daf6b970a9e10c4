#pragma once

#include <QAbstractSpinBox>
#include <QDate>
#include <QStringList>

class QAbstractButton;
class QCalendarWidget;
class QStyleOptionComboBox;

// A date field. One that has no lowest date may be empty ("no date", a null QDate), as the from-to
// dates of the filter dialogs need: Delete empties it; typing then begins a new date at its first
// part; stepping or the calendar start from today.
//
// A date is typed as it is shown, year, month and day, with or without its separators ("2026.12.15",
// "2026. 12. 15.", "2026-12-15", "20261215"): the digits typed replace the part the cursor stands in,
// a part that is full moves on by itself, and a separator moves on only from a part typed short
// ("2026.1.5", the keypad's comma too). Right, Left, Home, End, a click, a drag and a double click
// take a part whole, to be typed over; Backspace and Delete clear it (Delete empties a field that may
// be empty); after Ctrl+A the typing starts a new date from its first part. A day that the month or
// year typed lacks shows as that month's last day. The date is judged whole, as the parts show it,
// once its last part is typed or the typing ends in the window (the focus leaves for another field,
// Enter or a command's key, the calendar, a step by key, wheel or menu): a date the field cannot take
// is refused with a warning, a date past the latest one allowed with the window's own message, and the
// date goes back to what it was before the typing; a click that ended it does nothing else. A date
// taken once its last part is typed, or pasted, ends the typing: nothing after it gives back the date
// before it. Esc, the button that stands for Esc, and a window that closes or hides drop the typing
// unjudged, and so does the window's focus going to another field while the user is away in another
// window; a key that is no command and that the field does not take changes nothing. A part that
// cannot become a month or a day, a part left typed short that is none (a month "0", left by a
// separator, a key or the mouse), a character that is no digit or separator, or a digit past a full
// last part is refused at once; a digit past a date typed whole is refused alone, the date kept.
// Ctrl+V, the middle button and the field's menu paste a date written so. Up, Down, Page Up, Page
// Down, the wheel over the field that has the focus and the menu step the part chosen, within its
// month or year, the day cut to the month's last. Alt+Down and F4 open the calendar: only a day
// picked there changes the date, judged as a typed one; what is typed there is typed into the field,
// and any other close keeps the date. Focus that does not come from the mouse selects the year, so
// that the date is typed over.
//
// The field owns its one model, the date and the parts typed over it with the part chosen; every
// key, mouse event, paste, input method commit, step and pick is an operation on it, and the text
// shown is drawn from it. The line edit inside only shows that text: a text written into it past
// the field (by a screen reader or an automation tool, through the accessibility interface) is
// taken as a date pasted. A read-only field takes no typing, Delete, paste or step, and opens no
// calendar; its parts are still chosen and copied.
class DatumValaszto : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit DatumValaszto(QWidget *parent = nullptr);
    ~DatumValaszto() override;

    // A null date when empty.
    QDate datum() const;
    // A null date empties a field that may be empty; a date outside the range is brought inside it.
    void setDatum(const QDate &date);
    bool ures() const;

    // The dates the field takes. A field without a lowest date may be empty.
    void setMinimumDate(const QDate &datum);
    void setMaximumDate(const QDate &datum);
    void setDateRange(const QDate &tol, const QDate &ig);

    // Dates later than datum are refused with uzenet, whether typed, pasted, stepped to or picked
    // from the calendar.
    void setLegkesobbDatum(const QDate &datum, const QString &uzenet);
    QDate legkesobbDatum() const { return m_legkesobb; }

    // The calendar that F4, Alt+Down and the arrow open.
    QCalendarWidget *calendarWidget();

    // Empties a field that may be empty; a date that may not be empty has no empty state to go to.
    void clear() override;

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // As Ctrl+A: the next digit begins a new date at the first part.
    void selectAll();

protected:
    StepEnabled stepEnabled() const override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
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
    void ParancsFigyelese(bool figyel);
    void Figyeles();
    bool AlkalmazasEsemeny(QObject *watched, QEvent *event);
    bool Szerkesztes(QKeyEvent *event);
    void Gepeles(QChar c);
    void Szamjegy(QChar szamjegy);
    void Elvalaszto();
    void Torles(bool visszafele);
    void MindKijelolese();
    void Beillesztes(const QString &szoveg);
    void Lepes(int lepesek);
    int ReszAzEgerAlatt(const QMouseEvent *event) const;
    void NaptarNyitas();
    void NaptarZaras();
    void NaptarValasztas(const QDate &datum);
    void NaptarGepeles(QChar c);

    void GepelesKezdete();
    bool ReszKijelolese(int resz);
    bool ReszLezarasa();
    void ReszKesz();
    Ertekek ReszekErtekei() const;
    int IgazitottNap(const Ertekek &e) const;
    void NapIgazitasa();
    QString Kifogas(QDate &datum) const;
    bool Megiteles();
    void Elutasitas(const QString &uzenet);
    void VarakozasVege();
    void GepelesElvetese();
    void DatumBeallitas(const QDate &datum);
    void Megjelenites();
    QString ReszekSzovege(const QStringList &reszek, int gepeltResz, QList<Hatar> *hatarok) const;
    int ReszAPozicion(int pozicio) const;
    QStringList DatumReszei(const QDate &datum) const;
    int ReszHossz(int resz) const;
    void KomboStilus(QStyleOptionComboBox *opt) const;
    QRect SzovegHelye() const;
    QDate AlsoHatar() const;
    bool uresLehet() const;

    // The parts (year 0, month 1, day 2) in the order the locale shows them, and the texts before,
    // between and after them.
    QList<int> m_sorrend;
    QStringList m_elvalasztok;

    // The date the field holds; null when empty.
    QDate m_datum;
    // While the user types, the field shows these parts (in the order shown), not its date, which
    // stays what it was before the typing until the parts are judged.
    bool m_gepeles = false;
    QStringList m_reszek;
    // The part chosen, and the digits typed into it since it was taken whole.
    int m_resz = 0;
    int m_gepelt = 0;
    // The date typed was completed by its last part and taken, the cursor still after that part: a
    // digit then is past the date.
    bool m_lezarva = false;
    // Ctrl+A: the next digit begins a new date at the first part.
    bool m_mindKijelolve = false;
    // The date before the typing began, which a typing refused or dropped gives back.
    QDate m_elotte;
    // The user went to another window or a menu: the field goes on as they left it when they return.
    bool m_varakozik = false;
    // The left button is held down in the text: the part under it is chosen as it moves.
    bool m_huzas = false;
    // A key with Ctrl or Alt pressed in the middle of a date: the date is judged if a command of the
    // window takes it.
    bool m_parancsFigyeles = false;
    // A key whose command waited on the date and was refused with it, or the click (Kattintas) that
    // ended a refused date: its press goes nowhere.
    int m_elnyelendo = 0;
    int m_kerekMaradek = 0;
    QDate m_minimum;
    QDate m_maximum;
    QDate m_legkesobb;
    QString m_legkesobbUzenet;
    // Hears the application's events while a key or click waits on the date.
    QObject *m_figyelo = nullptr;
    QWidget *m_naptarAblak = nullptr;
    QCalendarWidget *m_naptar = nullptr;
};

// The window's button that does what Esc does ("Mégse"): a date half typed when it is clicked is
// dropped unjudged, as Esc drops it, and the window's own cancel runs.
void EscGomb(QAbstractButton *gomb);

// Reads a date written as a date field shows it (year, month and day, with dots, blanks, "-" or
// "/" between them, or eight digits alone); a null date when it is none.
QDate DatumSzovegbol(const QString &szoveg);

// Sets both pickers to the interval named by code around the first picker's date (IdoszakSzamitas).
void IdoszakBeallitas(DatumValaszto *pickFrom, DatumValaszto *pickTo, const QString &code);
