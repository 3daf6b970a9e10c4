#include "core/widgets/datumvalaszto.h"

#include "core/common.h"
#include "core/widgets/ertekkijeloles.h"
#include "core/widgets/parancsbillentyu.h"

#include "platform/system/system.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <functional>

namespace {

const int Ev = 0;
const int Honap = 1;
const int Nap = 2;

// The lowest date of a field that may be empty, and the latest date of any field.
const QDate LegkorabbiDatum(1900, 1, 1);
const QDate UtolsoDatum(9999, 12, 31);

const QString HibasDatum = QStringLiteral("Hibás dátum!");
const QString FigyelmeztetesCim = QStringLiteral("Figyelmeztetés");
const char *const EscGombJel = "escGomb";

// The display format split into its three parts and the text around them: "yyyy. MM. dd." gives
// the parts year, month, day and the texts "", ". ", ". ", ".".
struct Formatum {
    QList<int> reszek;
    QStringList szovegek;
};

Formatum FormatumBontas(const QString &format)
{
    Formatum f;
    QString szoveg;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        int n = 1;
        while (i + n < format.size() && format.at(i + n) == c)
            ++n;
        if (c == u'y' || c == u'M' || c == u'd') {
            f.szovegek << szoveg;
            szoveg.clear();
            f.reszek << (c == u'y' ? Ev : c == u'M' ? Honap : Nap);
        } else if (c != u'\'') {
            szoveg += QString(n, c);
        }
        i += n;
    }
    f.szovegek << szoveg;
    if (f.reszek.size() != 3 || !f.reszek.contains(Ev) || !f.reszek.contains(Honap) || !f.reszek.contains(Nap))
        return FormatumBontas(QStringLiteral("yyyy. MM. dd."));
    return f;
}

int ResztErtek(const QDate &datum, int resz)
{
    return resz == Ev ? datum.year() : resz == Honap ? datum.month() : datum.day();
}

// The most a part's value may be: a month 12, a day 31 (the whole date judges the rest).
int ReszMaximum(int resz)
{
    return resz == Ev ? 9999 : resz == Honap ? 12 : 31;
}

// Whether digits can still become the part: "1" a month, "3" a day, not "13" nor "00".
bool ReszKezdet(int resz, const QString &szamjegyek, int hossz)
{
    const int ertek = szamjegyek.toInt();
    return ertek <= ReszMaximum(resz) && (ertek > 0 || szamjegyek.size() < hossz);
}

// Whether one more digit could still make the part a month or a day ("1" may go on to "12", "4" not).
bool Folytathato(int resz, const QString &szamjegyek, int hossz)
{
    return szamjegyek.size() < hossz && szamjegyek.toInt() * 10 <= ReszMaximum(resz);
}

int HonapNapjai(int ev, int honap)
{
    return QDate(ev, honap, 1).daysInMonth();
}

// The date with its part stepped, within the part's own range (a month within the year, a day within
// the month), the day cut to the month's last, and the whole within also..felso.
QDate LepettDatum(const QDate &datum, int resz, int lepesek, const QDate &also, const QDate &felso)
{
    int ev = datum.year();
    int honap = datum.month();
    int nap = datum.day();
    if (resz == Ev)
        ev = qBound(also.year(), ev + lepesek, felso.year());
    else if (resz == Honap)
        honap = qBound(1, honap + lepesek, 12);
    else
        nap = qBound(1, nap + lepesek, HonapNapjai(ev, honap));
    return qBound(also, QDate(ev, honap, qMin(nap, HonapNapjai(ev, honap))), felso);
}

bool GepeltKarakter(const QKeyEvent *event)
{
    const QString szoveg = event->text();
    return szoveg.size() == 1 && szoveg.at(0).isPrint()
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The Hungarian keypad's decimal key types a comma.
bool ElvalasztoKarakter(QChar c)
{
    return QStringLiteral(". -/,").contains(c);
}

bool NaptarBillentyu(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)
           || (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
}

bool LepesBillentyu(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// The keys that change nothing of themselves: modifiers and locks.
bool Semleges(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

// The keys that edit the date or move within it, judged with the date only when its typing ends.
bool SzerkesztoBillentyu(const QKeyEvent *event)
{
    if (GepeltKarakter(event) || event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::Copy))
        return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

// A key with Ctrl or Alt that may be a command of the window or nothing at all (Ctrl+Z): the date
// waits to be judged until a command takes it. Enter, Tab and the function keys move on or run a
// command with any modifier.
bool TalanParancs(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return ParancsBillentyu(event) && !(event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35);
    }
}

bool EscGombE(const QWidget *w)
{
    return w && w->property(EscGombJel).toBool();
}

// Hears another object's events for a function of the date field's.
class Figyelo : public QObject {
public:
    Figyelo(std::function<bool(QObject *, QEvent *)> figyeles, QObject *parent)
        : QObject(parent)
        , m_figyeles(std::move(figyeles))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return m_figyeles(watched, event); }

private:
    std::function<bool(QObject *, QEvent *)> m_figyeles;
};

} // namespace

DatumValaszto::DatumValaszto(QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_maximum(UtolsoDatum)
{
    const Formatum f = FormatumBontas(QLocale().dateFormat(QLocale::ShortFormat));
    m_sorrend = f.reszek;
    m_elvalasztok = f.szovegek;
    // A wheel turned over a form on its way elsewhere neither takes the focus nor changes the date.
    setFocusPolicy(Qt::StrongFocus);
    // A click on the arrow while the calendar shows closes it, and does not open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    m_figyelo = new Figyelo([this](QObject *watched, QEvent *event) { return AlkalmazasEsemeny(watched, event); }, this);
    QLineEdit *mezo = lineEdit();
    mezo->setContextMenuPolicy(Qt::NoContextMenu);
    mezo->installEventFilter(this);
    // The field draws its own texts with the line edit's signals blocked: a text that comes here was
    // written past the field, and is a date pasted.
    connect(mezo, &QLineEdit::textChanged, this, &DatumValaszto::Beillesztes);
    // A typing left waiting ends when the focus comes back to another field of the window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *uj) {
        if (m_varakozik && uj && uj != this && uj->window() == window())
            VarakozasVege();
    });
    Megjelenites();
}

// The line edit that goes with the widget's teardown hands the focus on, and the application tells
// of it while this is no longer a date field: the field stops hearing it before.
DatumValaszto::~DatumValaszto()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QDate DatumValaszto::datum() const
{
    return m_datum;
}

void DatumValaszto::setDatum(const QDate &date)
{
    m_gepeles = m_varakozik = false;
    if (date.isValid())
        m_datum = qBound(AlsoHatar(), date, m_maximum);
    else
        m_datum = uresLehet() ? QDate() : AlsoHatar();
    Megjelenites();
}

bool DatumValaszto::ures() const
{
    return !m_datum.isValid();
}

void DatumValaszto::clear()
{
    if (uresLehet())
        setDatum(QDate());
}

void DatumValaszto::selectAll()
{
    MindKijelolese();
}

void DatumValaszto::setMinimumDate(const QDate &datum)
{
    setDateRange(datum, qMax(datum, m_maximum));
}

void DatumValaszto::setMaximumDate(const QDate &datum)
{
    setDateRange(m_minimum.isValid() ? qMin(m_minimum, datum) : m_minimum, datum);
}

void DatumValaszto::setDateRange(const QDate &tol, const QDate &ig)
{
    m_minimum = tol;
    m_maximum = ig;
    setDatum(m_datum);
}

void DatumValaszto::setLegkesobbDatum(const QDate &datum, const QString &uzenet)
{
    m_legkesobb = datum;
    m_legkesobbUzenet = uzenet;
}

// The text is the field's own: the line edit never judges nor mends it.
QValidator::State DatumValaszto::validate(QString &, int &) const
{
    return QValidator::Acceptable;
}

void DatumValaszto::fixup(QString &) const {}

// A step is possible where the part chosen can still move within its range; an empty date, or one
// being typed that is no date yet, steps in either direction (to today, or to its judgement).
QAbstractSpinBox::StepEnabled DatumValaszto::stepEnabled() const
{
    if (!isEnabled() || isReadOnly())
        return StepNone;
    QDate datum = m_datum;
    if (m_gepeles) {
        const Ertekek e = ReszekErtekei();
        datum = QDate(e.ev, e.honap, IgazitottNap(e));
    }
    if (!datum.isValid())
        return StepUpEnabled | StepDownEnabled;
    StepEnabled lehet = StepNone;
    const int resz = m_sorrend.value(m_resz);
    if (LepettDatum(datum, resz, 1, AlsoHatar(), m_maximum) != datum)
        lehet |= StepUpEnabled;
    if (LepettDatum(datum, resz, -1, AlsoHatar(), m_maximum) != datum)
        lehet |= StepDownEnabled;
    return lehet;
}

// Every step (Up, Down, Page Up, Page Down, the wheel, the menu) judges a date being typed first,
// then steps the part chosen; an empty date steps to today. A step past the latest date allowed is
// refused with the window's message, and the date stays.
void DatumValaszto::stepBy(int steps)
{
    if (m_gepeles && !Megiteles())
        return;
    m_gepeles = false;
    const QDate uj = ures() ? sys::today() : LepettDatum(m_datum, m_sorrend.value(m_resz), steps, AlsoHatar(), m_maximum);
    if (m_legkesobb.isValid() && uj > m_legkesobb) {
        Megjelenites();
        Figyelmeztetes(m_legkesobbUzenet, FigyelmeztetesCim);
        return;
    }
    m_datum = uj;
    m_gepelt = 0;
    m_mindKijelolve = false;
    Megjelenites();
}

void DatumValaszto::Lepes(int lepesek)
{
    if (stepEnabled() & (lepesek > 0 ? StepUpEnabled : StepDownEnabled))
        stepBy(lepesek);
}

bool DatumValaszto::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The field's own keys are its own whatever shortcuts the window has; the others are the
        // window's.
        auto *k = static_cast<QKeyEvent *>(event);
        k->setAccepted(SzerkesztoBillentyu(k) || NaptarBillentyu(k) || LepesBillentyu(k));
        return true;
    }
    case QEvent::Hide:
        // A window that closes or hides ends the typing: the date does not outlive it half typed.
        if (!event->spontaneous() && !window()->isVisible())
            VarakozasVege();
        break;
    case QEvent::InputMethod: {
        // What an input method commits is typed as keys type it.
        auto *im = static_cast<QInputMethodEvent *>(event);
        for (const QChar c : im->commitString())
            Gepeles(c);
        event->accept();
        return true;
    }
    default:
        break;
    }
    const bool kezelve = QAbstractSpinBox::event(event);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        lineEdit()->setGeometry(SzovegHelye());
        break;
    case QEvent::ReadOnlyChange:
        // A field made read-only keeps the date it holds, not one half typed.
        if (isReadOnly()) {
            GepelesElvetese();
            if (m_naptarAblak && m_naptarAblak->isVisible())
                NaptarZaras();
        }
        break;
    default:
        break;
    }
    return kezelve;
}

void DatumValaszto::keyPressEvent(QKeyEvent *event)
{
    ParancsFigyelese(false);
    if (Szerkesztes(event))
        return;
    const int key = event->key();
    if (LepesBillentyu(event)) {
        Lepes(key == Qt::Key_Up ? 1 : key == Qt::Key_Down ? -1 : key == Qt::Key_PageUp ? 10 : -10);
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_gepeles && !Megiteles()) {
            event->accept();
            return;
        }
        m_gepeles = false;
        Megjelenites();
        emit editingFinished();
    }
    // A key the field does not take goes on to its window, which may have a use for it.
    event->ignore();
}

// The keys that type or move within the date; false for the others.
bool DatumValaszto::Szerkesztes(QKeyEvent *event)
{
    if (GepeltKarakter(event)) {
        Gepeles(event->text().at(0));
    } else if (event->matches(QKeySequence::Copy)) {
        lineEdit()->copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        MindKijelolese();
    } else if (event->matches(QKeySequence::Paste)) {
        Beillesztes(QGuiApplication::clipboard()->text());
    } else if (NaptarBillentyu(event)) {
        NaptarNyitas();
    } else if (!SzerkesztoBillentyu(event)) {
        return false;
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        Torles(event->key() == Qt::Key_Backspace);
    } else {
        const int utolso = int(m_sorrend.size()) - 1;
        const int key = event->key();
        const int resz = key == Qt::Key_Home ? 0
                         : key == Qt::Key_End ? utolso
                         : key == Qt::Key_Left ? (m_mindKijelolve ? 0 : qMax(0, m_resz - 1))
                                               : (m_mindKijelolve ? utolso : qMin(utolso, m_resz + 1));
        ReszKijelolese(resz);
    }
    event->accept();
    return true;
}

// One character typed, by a key, an input method or in the calendar.
void DatumValaszto::Gepeles(QChar c)
{
    if (isReadOnly())
        return;
    if (c.isDigit())
        Szamjegy(c);
    else if (ElvalasztoKarakter(c))
        Elvalaszto();
    else
        Elutasitas(HibasDatum);
}

void DatumValaszto::Szamjegy(QChar szamjegy)
{
    // A digit past a date typed whole is refused alone: the date stays as typed.
    if (m_lezarva && m_gepelt > 0)
        return Elutasitas(HibasDatum);
    GepelesKezdete();
    if (m_mindKijelolve) {
        m_resz = 0;
        m_gepelt = 0;
        m_mindKijelolve = false;
    }
    const int hossz = ReszHossz(m_resz);
    const QString szamjegyek = (m_gepelt == 0 ? QString() : m_reszek[m_resz]) + szamjegy;
    const int resz = m_sorrend.value(m_resz);
    if (szamjegyek.size() > hossz || !ReszKezdet(resz, szamjegyek, hossz))
        return Elutasitas(HibasDatum);
    m_reszek[m_resz] = szamjegyek;
    m_gepelt = int(szamjegyek.size());
    if (Folytathato(resz, szamjegyek, hossz))
        Megjelenites();
    else
        ReszKesz();
}

// A separator ends a part typed short; after a part that moved on by itself, or before any digit
// of a part, it is the one shown there and changes nothing.
void DatumValaszto::Elvalaszto()
{
    if (!m_gepeles || m_mindKijelolve || m_gepelt == 0 || m_gepelt >= ReszHossz(m_resz))
        return;
    if (ReszLezarasa())
        ReszKesz();
}

void DatumValaszto::Torles(bool visszafele)
{
    if (isReadOnly())
        return;
    const bool egesz = m_gepeles && m_mindKijelolve;
    if (uresLehet() && (!visszafele || egesz))
        return setDatum(QDate());
    if (ures() && !m_gepeles)
        return;
    GepelesKezdete();
    if (egesz) {
        for (QString &resz : m_reszek)
            resz.clear();
        m_resz = 0;
        m_mindKijelolve = false;
    } else if (visszafele && m_gepelt > 0) {
        m_reszek[m_resz].chop(1);
        --m_gepelt;
        return Megjelenites();
    } else {
        m_reszek[m_resz].clear();
    }
    m_gepelt = 0;
    Megjelenites();
}

// Ctrl+A: the next digit begins a new date at the first part.
void DatumValaszto::MindKijelolese()
{
    GepelesKezdete();
    m_mindKijelolve = true;
    Megjelenites();
}

void DatumValaszto::Beillesztes(const QString &szoveg)
{
    if (isReadOnly())
        return Megjelenites();
    const QDate datum = DatumSzovegbol(szoveg);
    GepelesKezdete();
    if (!datum.isValid())
        return Elutasitas(HibasDatum);
    m_reszek = DatumReszei(datum);
    m_gepelt = 0;
    m_mindKijelolve = false;
    // A date pasted and taken ends the typing: nothing after it gives back the date before it.
    if (!Megiteles())
        return;
    m_gepeles = false;
    ReszKijelolese(0);
}

void DatumValaszto::GepelesKezdete()
{
    if (m_gepeles)
        return;
    m_elotte = m_datum;
    // An empty date is typed anew from its first part, with nothing taken from another date.
    if (ures()) {
        m_reszek = QStringList(int(m_sorrend.size()), QString());
        m_resz = 0;
    } else {
        m_reszek = DatumReszei(m_datum);
    }
    m_gepelt = 0;
    m_mindKijelolve = false;
    m_lezarva = false;
    m_gepeles = true;
}

// The part is taken whole, to be typed over; a part left typed short must be one.
bool DatumValaszto::ReszKijelolese(int resz)
{
    if (ures() && !m_gepeles)
        return true;
    if (m_gepeles) {
        if (!ReszLezarasa())
            return false;
        NapIgazitasa();
    }
    m_resz = resz;
    m_gepelt = 0;
    m_mindKijelolve = false;
    Megjelenites();
    return true;
}

bool DatumValaszto::ReszLezarasa()
{
    const QString &szamjegyek = m_reszek[m_resz];
    if (m_gepelt == 0 || szamjegyek.isEmpty() || ReszKezdet(m_sorrend.value(m_resz), szamjegyek, int(szamjegyek.size())))
        return true;
    Elutasitas(HibasDatum);
    return false;
}

// A part typed full moves on to the next; the last one completes the date, which is judged. A date
// so taken ends the typing: nothing after it gives back the date before it.
void DatumValaszto::ReszKesz()
{
    NapIgazitasa();
    if (m_resz < m_sorrend.size() - 1) {
        ++m_resz;
        m_gepelt = 0;
        Megjelenites();
    } else if (Megiteles()) {
        m_gepeles = false;
        m_lezarva = true;
        Megjelenites();
    }
}

DatumValaszto::Ertekek DatumValaszto::ReszekErtekei() const
{
    Ertekek e;
    for (int i = 0; i < m_sorrend.size(); ++i) {
        const int ertek = m_reszek.value(i).toInt();
        switch (m_sorrend[i]) {
        case Ev:
            e.ev = ertek;
            break;
        case Honap:
            e.honap = ertek;
            break;
        default:
            e.nap = ertek;
            e.napResz = i;
        }
    }
    return e;
}

// A day that the month (or the year, for 29 February) lacks becomes that month's last day, when it
// is not the part being typed: a date typed whole is judged as typed.
int DatumValaszto::IgazitottNap(const Ertekek &e) const
{
    const int napok = HonapNapjai(e.ev, e.honap);
    if ((e.napResz == m_resz && m_gepelt > 0) || napok <= 0)
        return e.nap;
    return qMin(e.nap, napok);
}

// The parts show the day as the field takes it.
void DatumValaszto::NapIgazitasa()
{
    const Ertekek e = ReszekErtekei();
    const int nap = IgazitottNap(e);
    if (nap != e.nap)
        m_reszek[e.napResz] = QString::number(nap);
}

QString DatumValaszto::Kifogas(QDate &datum) const
{
    const Ertekek e = ReszekErtekei();
    datum = QDate(e.ev, e.honap, e.nap);
    if (!datum.isValid())
        return HibasDatum;
    // A date past the latest one the window allows is told as the window tells it, however far.
    if (m_legkesobb.isValid() && datum > m_legkesobb)
        return m_legkesobbUzenet;
    if (datum < AlsoHatar() || datum > m_maximum)
        return HibasDatum;
    return QString();
}

// The date the parts show becomes the field's, or is refused. A field that may be empty takes
// parts all cleared as no date.
bool DatumValaszto::Megiteles()
{
    if (!m_gepeles)
        return true;
    NapIgazitasa();
    if (uresLehet() && std::all_of(m_reszek.cbegin(), m_reszek.cend(), [](const QString &r) { return r.isEmpty(); })) {
        m_datum = QDate();
        return true;
    }
    QDate datum;
    const QString kifogas = Kifogas(datum);
    if (!kifogas.isEmpty()) {
        Elutasitas(kifogas);
        return false;
    }
    m_datum = datum;
    return true;
}

// The typing is dropped, the year chosen, and the user told why.
void DatumValaszto::Elutasitas(const QString &uzenet)
{
    GepelesElvetese();
    m_resz = 0;
    m_gepelt = 0;
    m_mindKijelolve = false;
    Megjelenites();
    Figyelmeztetes(uzenet, FigyelmeztetesCim);
}

// The user does not come back to the field as they left it: the window hid, or its focus went to
// another field meanwhile. A typing left waiting is dropped as Esc drops it.
void DatumValaszto::VarakozasVege()
{
    m_varakozik = false;
    GepelesElvetese();
}

// The date goes back to what it was before the typing, and is shown so.
void DatumValaszto::GepelesElvetese()
{
    if (!m_gepeles)
        return;
    m_gepeles = false;
    m_datum = m_elotte;
    Megjelenites();
}

// The text drawn from the model: the parts typed, or the date; the part chosen selected while the
// field has the focus.
void DatumValaszto::Megjelenites()
{
    QLineEdit *mezo = lineEdit();
    const QSignalBlocker csend(mezo);
    if (ures() && !m_gepeles) {
        mezo->setText(QString());
        return;
    }
    QList<Hatar> hatarok;
    mezo->setText(ReszekSzovege(m_gepeles ? m_reszek : DatumReszei(m_datum), m_gepeles && m_gepelt > 0 ? m_resz : -1, &hatarok));
    if (!hasFocus()) {
        mezo->deselect();
        return;
    }
    const Hatar h = hatarok.value(m_resz);
    if (m_mindKijelolve)
        mezo->selectAll();
    else if (m_gepelt == 0 && h.hossz > 0)
        mezo->setSelection(h.kezdet, h.hossz);
    else
        mezo->setCursorPosition(h.kezdet + h.hossz);
}

// The text of the parts as the display format writes them, the part being typed (gepeltResz) as
// typed; hatarok gets where each part stands.
QString DatumValaszto::ReszekSzovege(const QStringList &reszek, int gepeltResz, QList<Hatar> *hatarok) const
{
    QString szoveg = m_elvalasztok.value(0);
    for (int i = 0; i < m_sorrend.size(); ++i) {
        QString resz = reszek.value(i);
        if (!resz.isEmpty() && i != gepeltResz)
            resz = resz.rightJustified(ReszHossz(i), u'0');
        if (hatarok)
            *hatarok << Hatar{int(szoveg.size()), int(resz.size())};
        szoveg += resz + m_elvalasztok.value(i + 1);
    }
    return szoveg;
}

int DatumValaszto::ReszAPozicion(int pozicio) const
{
    QList<Hatar> hatarok;
    ReszekSzovege(m_gepeles ? m_reszek : DatumReszei(m_datum), m_gepeles && m_gepelt > 0 ? m_resz : -1, &hatarok);
    for (int i = int(hatarok.size()) - 1; i > 0; --i)
        if (pozicio >= hatarok[i].kezdet)
            return i;
    return 0;
}

// The date's year, month and day in the order the field shows them.
QStringList DatumValaszto::DatumReszei(const QDate &datum) const
{
    QStringList reszek;
    for (const int resz : m_sorrend)
        reszek << QString::number(ResztErtek(datum, resz));
    return reszek;
}

int DatumValaszto::ReszHossz(int resz) const
{
    return m_sorrend.value(resz) == Ev ? 4 : 2;
}

QDate DatumValaszto::AlsoHatar() const
{
    return m_minimum.isValid() ? m_minimum : LegkorabbiDatum;
}

bool DatumValaszto::uresLehet() const
{
    return !m_minimum.isValid();
}

// --- Focus ----------------------------------------------------------------------------------------

void DatumValaszto::focusInEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusInEvent(event);
    // The date field hears a command's key before the window's filters do, to judge the date first.
    installEventFilter(this);
    // Back from another window or a menu, the field goes on as the user left it, a typing too.
    const Qt::FocusReason ok = event->reason();
    const bool vissza = m_varakozik && (ok == Qt::ActiveWindowFocusReason || ok == Qt::PopupFocusReason);
    m_varakozik = false;
    if (vissza)
        return Megjelenites();
    m_gepeles = false;
    m_gepelt = 0;
    m_mindKijelolve = false;
    // By the mouse, the part pressed is chosen; back from a menu or the calendar, the part chosen
    // before.
    if (BeirasraKesz(event))
        m_resz = 0;
    Megjelenites();
}

void DatumValaszto::focusOutEvent(QFocusEvent *event)
{
    Elnyeles(0);
    m_huzas = false;
    // The user went to another window, or a menu: the field waits for them as they left it, a typing
    // too, whatever it would make, judged when it ends here.
    const Qt::FocusReason ok = event->reason();
    m_varakozik = ok == Qt::ActiveWindowFocusReason || ok == Qt::PopupFocusReason;
    if (m_gepeles && !m_varakozik) {
        if (EscGombE(QApplication::focusWidget())) {
            // The button that stands for Esc, clicked or given the focus as the window closes,
            // drops the typing as Esc does.
            GepelesElvetese();
        } else {
            const bool elfogadva = Megiteles();
            m_gepeles = false;
            // The click that ended a refused date does nothing: its button stays up, its command
            // does not run, and the focus comes back to the date.
            if (!elfogadva && ok == Qt::MouseFocusReason)
                Elnyeles(Kattintas);
        }
    }
    QAbstractSpinBox::focusOutEvent(event);
    Megjelenites();
}

// --- Keys that end the typing ---------------------------------------------------------------------

// A command's key ends the typing: the date is judged first, and a date refused keeps the command
// from running and the key from going on.
bool DatumValaszto::ParancsElott(QKeyEvent *event)
{
    Elnyeles(0);
    ParancsFigyelese(false);
    // The calendar's keys are the field's, whatever the window's shortcuts.
    if (NaptarBillentyu(event)) {
        event->accept();
        return true;
    }
    if (!m_gepeles || Semleges(event) || LepesBillentyu(event))
        return false;
    // Esc leaves the window without what was typed: the date goes back as it was, unjudged.
    if (event->matches(QKeySequence::Cancel)) {
        GepelesElvetese();
        return false;
    }
    // A key with Ctrl or Alt waits on whether a command of the window takes it, also one the field
    // has a use of its own for (Ctrl+Ins copies): where none does, the field gets it.
    if (TalanParancs(event)) {
        ParancsFigyelese(true);
        return false;
    }
    if (SzerkesztoBillentyu(event))
        return false;
    if (Megiteles()) {
        m_gepeles = false;
        return false;
    }
    Elnyeles(event->key());
    event->accept();
    return true;
}

// The press of a key whose command was refused with the date is taken before any filter of the
// program's (Enter navigation among them) can move on with it: by a filter of the application,
// installed after the refusal's message closed. So is the click that ended a refused date, which
// the application delivers once the message closed, with what belongs to it before the next turn of
// the event loop.
void DatumValaszto::Elnyeles(int billentyu)
{
    m_elnyelendo = billentyu;
    Figyeles();
    if (billentyu == Kattintas)
        QTimer::singleShot(0, this, [this] {
            if (m_elnyelendo == Kattintas)
                Elnyeles(0);
        });
}

// A key with Ctrl or Alt in the middle of a date is watched: a command of the window that it runs
// judges the date first.
void DatumValaszto::ParancsFigyelese(bool figyel)
{
    m_parancsFigyeles = figyel;
    Figyeles();
}

void DatumValaszto::Figyeles()
{
    qApp->removeEventFilter(m_figyelo);
    if (m_elnyelendo != 0 || m_parancsFigyeles)
        qApp->installEventFilter(m_figyelo);
}

bool DatumValaszto::AlkalmazasEsemeny(QObject *watched, QEvent *event)
{
    const QEvent::Type tipus = event->type();
    if (m_elnyelendo == Kattintas
        && (tipus == QEvent::MouseButtonPress || tipus == QEvent::MouseButtonRelease || tipus == QEvent::MouseButtonDblClick)) {
        if (tipus == QEvent::MouseButtonPress)
            setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (m_elnyelendo > 0 && tipus == QEvent::KeyPress && watched == this) {
        const bool elnyelendo = static_cast<QKeyEvent *>(event)->key() == m_elnyelendo;
        Elnyeles(0);
        return elnyelendo;
    }
    if (m_parancsFigyeles && tipus == QEvent::Shortcut) {
        ParancsFigyelese(false);
        if (!m_gepeles)
            return false;
        if (!Megiteles())
            return true;
        m_gepeles = false;
    }
    return false;
}

// --- Mouse, wheel and menu ------------------------------------------------------------------------

// A press beside the text (on the arrow) opens the calendar.
void DatumValaszto::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        NaptarNyitas();
}

void DatumValaszto::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void DatumValaszto::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

// The part under the mouse.
int DatumValaszto::ReszAzEgerAlatt(const QMouseEvent *event) const
{
    return ReszAPozicion(lineEdit()->cursorPositionAt(event->position().toPoint()));
}

// Only a field that has the focus takes the wheel, one step a notch.
void DatumValaszto::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    m_kerekMaradek += event->angleDelta().y();
    const int lepesek = m_kerekMaradek / 120;
    m_kerekMaradek -= lepesek * 120;
    if (lepesek != 0)
        Lepes(lepesek);
    event->accept();
}

// The field's menu offers what its keys do, through the same paths: no undo and no cut, which the
// parts typed do not take.
void DatumValaszto::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    const auto elem = [&menu](const QString &szoveg, const QKeySequence &kulcs, bool lehet) {
        QAction *action = menu.addAction(kulcs.isEmpty() ? szoveg : szoveg + u'\t' + kulcs.toString(QKeySequence::NativeText));
        action->setEnabled(lehet);
        return action;
    };
    QAction *masolas = elem(QLineEdit::tr("&Copy"), QKeySequence::Copy, lineEdit()->hasSelectedText());
    const bool irhato = !isReadOnly();
    QAction *beillesztes = elem(QLineEdit::tr("&Paste"), QKeySequence::Paste, irhato && !QGuiApplication::clipboard()->text().isEmpty());
    QAction *torles = elem(QLineEdit::tr("Delete"), QKeySequence(), irhato && (!ures() || m_gepeles));
    menu.addSeparator();
    QAction *mind = elem(QLineEdit::tr("Select All"), QKeySequence::SelectAll, true);
    menu.addSeparator();
    const StepEnabled lepes = stepEnabled();
    QAction *fel = elem(QAbstractSpinBox::tr("&Step up"), QKeySequence(), lepes & StepUpEnabled);
    elem(QAbstractSpinBox::tr("Step &down"), QKeySequence(), lepes & StepDownEnabled);
    const QPoint hely = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center());
    const QPointer<DatumValaszto> el(this);
    const QAction *valasztott = menu.exec(hely);
    event->accept();
    if (!el || !valasztott)
        return;
    if (valasztott == masolas)
        lineEdit()->copy();
    else if (valasztott == beillesztes)
        Beillesztes(QGuiApplication::clipboard()->text());
    else if (valasztott == torles)
        Torles(false);
    else if (valasztott == mind)
        MindKijelolese();
    else
        Lepes(valasztott == fel ? 1 : -1);   // the other item left: a step down
}

bool DatumValaszto::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type tipus = event->type();
    if (watched == this) {
        if (tipus == QEvent::ShortcutOverride)
            return ParancsElott(static_cast<QKeyEvent *>(event));
        return false;
    }
    if (watched == lineEdit()) {
        // The line edit only shows the text: the mouse in it is the field's. A press or a double
        // click takes the part under it whole, Shift or not, and a drag the part it reaches.
        switch (tipus) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton)
                m_huzas = ReszKijelolese(ReszAzEgerAlatt(e));
            return true;
        }
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (m_huzas && (e->buttons() & Qt::LeftButton) && ReszAzEgerAlatt(e) != m_resz)
                m_huzas = ReszKijelolese(ReszAzEgerAlatt(e));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the text selected elsewhere as Ctrl+V pastes.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection())
                Beillesztes(QGuiApplication::clipboard()->text(QClipboard::Selection));
            m_huzas = false;
            return true;
        }
        default:
            return false;
        }
    }
    // In the calendar, Esc, F4, Alt+Up and Alt+Down close it without a pick, and what is typed is
    // typed into the field.
    if (m_naptar && m_naptarAblak->isVisible() && watched == m_naptar->findChild<QTableView *>() && tipus == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->matches(QKeySequence::Cancel) || NaptarBillentyu(k) || (k->key() == Qt::Key_Up && k->modifiers() == Qt::AltModifier)) {
            NaptarZaras();
            return true;
        }
        if (GepeltKarakter(k)) {
            NaptarGepeles(k->text().at(0));
            return true;
        }
    }
    return false;
}

// --- The calendar ---------------------------------------------------------------------------------

QCalendarWidget *DatumValaszto::calendarWidget()
{
    if (!m_naptar) {
        m_naptarAblak = new QWidget(this, Qt::Popup);
        auto *elrendezes = new QVBoxLayout(m_naptarAblak);
        elrendezes->setContentsMargins(0, 0, 0, 0);
        m_naptar = new QCalendarWidget(m_naptarAblak);
        m_naptar->setDateEditEnabled(false);
        elrendezes->addWidget(m_naptar);
        connect(m_naptar, &QCalendarWidget::clicked, this, &DatumValaszto::NaptarValasztas);
        connect(m_naptar, &QCalendarWidget::activated, this, &DatumValaszto::NaptarValasztas);
        m_naptar->findChild<QTableView *>()->installEventFilter(this);
    }
    return m_naptar;
}

// The calendar opens on the date judged first, or on today where the date is empty, below the field
// (above it where the screen ends).
void DatumValaszto::NaptarNyitas()
{
    if (isReadOnly() || (m_gepeles && !Megiteles()))
        return;
    m_gepeles = false;
    QCalendarWidget *naptar = calendarWidget();
    naptar->setDateRange(AlsoHatar(), m_maximum);
    const QDate kezdet = ures() ? sys::today() : m_datum;
    naptar->setSelectedDate(kezdet);
    naptar->setCurrentPage(kezdet.year(), kezdet.month());
    const QSize meret = m_naptarAblak->sizeHint();
    const QRect kepernyo = screen()->availableGeometry();
    QPoint hely = mapToGlobal(QPoint(0, height()));
    if (hely.y() + meret.height() > kepernyo.bottom() + 1)
        hely.setY(mapToGlobal(QPoint(0, 0)).y() - meret.height());
    hely.setX(qBound(kepernyo.left(), hely.x(), kepernyo.right() + 1 - meret.width()));
    m_naptarAblak->setGeometry(QRect(hely, meret));
    m_naptarAblak->show();
    naptar->setFocus(Qt::PopupFocusReason);
    update();
}

void DatumValaszto::NaptarZaras()
{
    m_naptarAblak->hide();
    if (!hasFocus() && window()->isActiveWindow())
        setFocus(Qt::PopupFocusReason);
    update();
}

// A day picked is judged as a date typed whole.
void DatumValaszto::NaptarValasztas(const QDate &datum)
{
    NaptarZaras();
    GepelesKezdete();
    m_reszek = DatumReszei(datum);
    m_gepelt = 0;
    m_mindKijelolve = false;
    if (Megiteles())
        m_gepeles = false;
    Megjelenites();
}

// Typing in the calendar closes it and types a new date into the field from its first part.
void DatumValaszto::NaptarGepeles(QChar c)
{
    NaptarZaras();
    m_gepeles = false;
    m_resz = 0;
    m_gepelt = 0;
    Gepeles(c);
}

// --- Look -----------------------------------------------------------------------------------------

// The field is drawn as an editable drop-down list: its text, and the arrow of its calendar.
void DatumValaszto::KomboStilus(QStyleOptionComboBox *opt) const
{
    QStyleOptionSpinBox spin;
    initStyleOption(&spin);
    opt->initFrom(this);
    opt->editable = true;
    opt->frame = spin.frame;
    opt->subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxEditField | QStyle::SC_ComboBoxArrow;
    opt->state = spin.state;
    if (m_naptarAblak && m_naptarAblak->isVisible())
        opt->state |= QStyle::State_On;
}

QRect DatumValaszto::SzovegHelye() const
{
    QStyleOptionComboBox opt;
    KomboStilus(&opt);
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
}

void DatumValaszto::paintEvent(QPaintEvent *)
{
    QStyleOptionComboBox opt;
    KomboStilus(&opt);
    QStylePainter p(this);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
}

void DatumValaszto::resizeEvent(QResizeEvent *event)
{
    QAbstractSpinBox::resizeEvent(event);
    lineEdit()->setGeometry(SzovegHelye());
}

QSize DatumValaszto::sizeHint() const
{
    ensurePolished();
    const QString minta = ReszekSzovege({QStringLiteral("8888"), QStringLiteral("88"), QStringLiteral("88")}, -1, nullptr) + u' ';
    // As high as an editable drop-down list of the same font and style, as the fields beside it.
    const QSize tartalom(fontMetrics().horizontalAdvance(minta) + 2, qMax(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2);
    QStyleOptionComboBox opt;
    KomboStilus(&opt);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, tartalom, this);
}

QSize DatumValaszto::minimumSizeHint() const
{
    return sizeHint();
}

void EscGomb(QAbstractButton *gomb)
{
    gomb->setProperty(EscGombJel, true);
}

QDate DatumSzovegbol(const QString &szoveg)
{
    static const QRegularExpression reszekkel(QStringLiteral("^\\s*(\\d{1,4})[. /,-]+(\\d{1,2})[. /,-]+(\\d{1,2})\\.?\\s*$"));
    static const QRegularExpression szamjegyek(QStringLiteral("^\\s*(\\d{4})(\\d{2})(\\d{2})\\s*$"));
    for (const QRegularExpression *minta : {&reszekkel, &szamjegyek}) {
        const QRegularExpressionMatch m = minta->match(szoveg);
        if (m.hasMatch())
            return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    return QDate();
}

void IdoszakBeallitas(DatumValaszto *pickFrom, DatumValaszto *pickTo, const QString &code)
{
    QDate dateFrom = pickFrom->datum();
    QDate dateTo = pickTo->datum();
    IdoszakSzamitas(dateFrom, dateTo, code);
    pickFrom->setDatum(dateFrom);
    pickTo->setDatum(dateTo);
}
