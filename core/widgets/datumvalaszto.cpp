#include "core/widgets/datumvalaszto.h"

#include "core/common.h"
#include "core/widgets/ertekkijeloles.h"

#include "platform/system/system.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>

namespace {

// The day before every date the edit takes stands for "no date" and shows as a blank.
const QDate UresDatum(1899, 12, 30);

const QString HibasDatum = QStringLiteral("Hibás dátum!");
const QString FigyelmeztetesCim = QStringLiteral("Figyelmeztetés");

// The display format split into its three parts and the text around them: "yyyy. MM. dd." gives
// the parts year, month, day, the widths 4, 2, 2 and the texts "", ". ", ". ", ".".
struct Formatum {
    QList<QDateTimeEdit::Section> reszek;
    QList<int> szelessegek;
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
            f.reszek << (c == u'y' ? QDateTimeEdit::YearSection : c == u'M' ? QDateTimeEdit::MonthSection : QDateTimeEdit::DaySection);
            f.szelessegek << (n >= 2 ? n : 0);
        } else if (c != u'\'') {
            szoveg += QString(n, c);
        }
        i += n;
    }
    f.szovegek << szoveg;
    if (f.reszek.size() != 3)
        return FormatumBontas(QStringLiteral("yyyy. MM. dd."));
    return f;
}

int ResztErtek(const QDate &datum, QDateTimeEdit::Section resz)
{
    return resz == QDateTimeEdit::YearSection ? datum.year() : resz == QDateTimeEdit::MonthSection ? datum.month() : datum.day();
}

// The most a part's value may be: a month 12, a day 31 (the whole date judges the rest).
int ReszMaximum(QDateTimeEdit::Section resz)
{
    return resz == QDateTimeEdit::YearSection ? 9999 : resz == QDateTimeEdit::MonthSection ? 12 : 31;
}

// Whether digits can still become the part: "1" a month, "3" a day, not "13" nor "00".
bool ReszKezdet(QDateTimeEdit::Section resz, const QString &szamjegyek, int hossz)
{
    const int ertek = szamjegyek.toInt();
    return ertek <= ReszMaximum(resz) && (ertek > 0 || szamjegyek.size() < hossz);
}

// Whether one more digit could still make the part a month or a day ("1" may go on to "12", "4" not).
bool Folytathato(QDateTimeEdit::Section resz, const QString &szamjegyek, int hossz)
{
    return szamjegyek.size() < hossz && szamjegyek.toInt() * 10 <= ReszMaximum(resz);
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

bool CsakModosito(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

// The keys that edit the date or move within it, judged with the date only when its typing ends.
bool SzerkesztoBillentyu(const QKeyEvent *event)
{
    if (CsakModosito(event) || GepeltKarakter(event) || event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Paste)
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

} // namespace

DatumValaszto::DatumValaszto(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setMinimumDate(UresDatum);
    setSpecialValueText(QStringLiteral(" "));
    setDate(UresDatum);
    lineEdit()->installEventFilter(this);
    // A date set by the program, or stepped to, is the one the next typing starts from.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_sajatValtozas)
            m_gepeles = m_varakozik = false;
    });
}

QDate DatumValaszto::datum() const
{
    return ures() ? QDate() : date();
}

void DatumValaszto::setDatum(const QDate &date)
{
    setDate(date.isValid() && date > UresDatum ? date : UresDatum);
}

bool DatumValaszto::ures() const
{
    return date() == UresDatum;
}

void DatumValaszto::setLegkesobbDatum(const QDate &datum, const QString &uzenet)
{
    m_legkesobb = datum;
    m_legkesobbUzenet = uzenet;
}

// Every step (Up, Down, Page Up, Page Down, the wheel, the menu) judges a date being typed first,
// then steps the part the cursor stands in; an empty date steps to today.
void DatumValaszto::stepBy(int steps)
{
    if (m_gepeles && !Megiteles())
        return;
    m_gepeles = false;
    if (ures()) {
        setDate(sys::today());
    } else {
        setCurrentSectionIndex(m_resz);
        QDateEdit::stepBy(steps);
        if (m_legkesobb.isValid() && date() > m_legkesobb)
            setDate(m_legkesobb);
    }
    if (hasFocus())
        ReszKijelolese(m_resz);
}

// Qt makes the calendar popup when its arrow is first clicked; made with every edit, it was most
// of the cost of building a filter dialog. Installing the filter again keeps a single one. A date
// being typed is judged before the calendar shows one.
void DatumValaszto::mousePressEvent(QMouseEvent *event)
{
    if (m_gepeles && !Megiteles())
        return;
    m_gepeles = false;
    calendarWidget()->installEventFilter(this);
    calendarWidget()->findChild<QTableView *>()->installEventFilter(this);
    QDateEdit::mousePressEvent(event);
}

void DatumValaszto::keyPressEvent(QKeyEvent *event)
{
    if (CsakModosito(event))
        return QDateEdit::keyPressEvent(event);
    if (Szerkesztes(event))
        return;
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        return QDateEdit::keyPressEvent(event);
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        // The edit's own undo, cut and word moves would change the text behind the parts.
        event->ignore();
        return;
    }
    if (m_gepeles && !Megiteles())
        return;
    m_gepeles = false;
    QDateEdit::keyPressEvent(event);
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
    QAction *beillesztes = elem(QLineEdit::tr("&Paste"), QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty());
    QAction *torles = elem(QLineEdit::tr("Delete"), QKeySequence(), !ures() || m_gepeles);
    menu.addSeparator();
    QAction *mind = elem(QLineEdit::tr("Select All"), QKeySequence::SelectAll, true);
    menu.addSeparator();
    QAction *fel = elem(QAbstractSpinBox::tr("&Step up"), QKeySequence(), stepEnabled() & StepUpEnabled);
    elem(QAbstractSpinBox::tr("Step &down"), QKeySequence(), stepEnabled() & StepDownEnabled);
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
        stepBy(valasztott == fel ? 1 : -1);   // the other item left: a step down
}

// The keys that type or move within the date; false for the others.
bool DatumValaszto::Szerkesztes(QKeyEvent *event)
{
    if (GepeltKarakter(event)) {
        const QChar c = event->text().at(0);
        if (c.isDigit())
            Szamjegy(c);
        else if (ElvalasztoKarakter(c))
            Elvalaszto();
        else
            Elutasitas(HibasDatum);
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        QDateEdit::keyPressEvent(event);
        return true;
    }
    if (event->matches(QKeySequence::SelectAll)) {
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
        const int utolso = sectionCount() - 1;
        const int key = event->key();
        const int resz = key == Qt::Key_Home ? 0
                         : key == Qt::Key_End ? utolso
                         : key == Qt::Key_Left ? (m_mindKijelolve ? 0 : qMax(0, m_resz - 1))
                                               : (m_mindKijelolve ? utolso : qMin(utolso, m_resz + 1));
        if (!ures() || m_gepeles)
            ReszKijelolese(resz);
    }
    event->accept();
    return true;
}

void DatumValaszto::Szamjegy(QChar szamjegy)
{
    GepelesKezdete();
    if (m_mindKijelolve) {
        m_resz = 0;
        m_gepelt = 0;
        m_mindKijelolve = false;
    }
    const int hossz = ReszHossz(m_resz);
    const QString szamjegyek = (m_gepelt == 0 ? QString() : m_reszek[m_resz]) + szamjegy;
    if (szamjegyek.size() > hossz || !ReszKezdet(sectionAt(m_resz), szamjegyek, hossz))
        return Elutasitas(HibasDatum);
    m_reszek[m_resz] = szamjegyek;
    m_gepelt = int(szamjegyek.size());
    if (Folytathato(sectionAt(m_resz), szamjegyek, hossz))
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
    UjGepeles();
    const bool egesz = m_gepeles && m_mindKijelolve;
    if (uresLehet() && (!visszafele || egesz)) {
        m_gepeles = false;
        setDatum(QDate());
        return;
    }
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
    UjGepeles();
    GepelesKezdete();
    m_mindKijelolve = true;
    Megjelenites();
}

void DatumValaszto::Beillesztes(const QString &szoveg)
{
    const QDate datum = DatumSzovegbol(szoveg);
    UjGepeles();
    GepelesKezdete();
    if (!datum.isValid())
        return Elutasitas(HibasDatum);
    m_reszek = DatumReszei(datum);
    if (Megiteles())
        ReszKijelolese(0);
}

// The calendar opens as a click on its arrow opens it, on the date judged first.
void DatumValaszto::NaptarNyitas()
{
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    const QPoint nyil = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent nyomas(QEvent::MouseButtonPress, nyil, mapToGlobal(nyil), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &nyomas);
}

void DatumValaszto::GepelesKezdete()
{
    if (m_gepeles)
        return;
    m_gepelesElott = date();
    // An empty date is typed anew from its first part, with nothing taken from another date.
    if (ures()) {
        m_reszek = QStringList(sectionCount(), QString());
        m_resz = 0;
    } else {
        m_reszek = DatumReszei(date());
    }
    m_gepelt = 0;
    m_mindKijelolve = false;
    m_lezarva = false;
    m_gepeles = true;
}

// After a date typed whole, what the user does next starts from that date.
void DatumValaszto::UjGepeles()
{
    if (m_lezarva)
        m_gepeles = false;
}

// The part is taken whole, to be typed over; a part left typed short must be one.
bool DatumValaszto::ReszKijelolese(int resz)
{
    UjGepeles();
    if (ures() && !m_gepeles)
        return true;
    if (m_gepeles && resz != m_resz && !ReszLezarasa())
        return false;
    GepelesKezdete();
    NapIgazitasa();
    m_resz = resz;
    m_gepelt = 0;
    m_mindKijelolve = false;
    Megjelenites();
    return true;
}

bool DatumValaszto::ReszLezarasa()
{
    const QString &szamjegyek = m_reszek[m_resz];
    if (m_gepelt == 0 || szamjegyek.isEmpty() || ReszKezdet(sectionAt(m_resz), szamjegyek, int(szamjegyek.size())))
        return true;
    Elutasitas(HibasDatum);
    return false;
}

// A part typed full moves on to the next; the last one completes the date, which is judged.
void DatumValaszto::ReszKesz()
{
    NapIgazitasa();
    if (m_resz < sectionCount() - 1) {
        ++m_resz;
        m_gepelt = 0;
        Megjelenites();
    } else if (Megiteles()) {
        m_lezarva = true;
        Megjelenites();
    }
}

DatumValaszto::Ertekek DatumValaszto::ReszekErtekei() const
{
    Ertekek e;
    for (int i = 0; i < sectionCount(); ++i) {
        const int ertek = m_reszek.value(i).toInt();
        switch (sectionAt(i)) {
        case QDateTimeEdit::YearSection:
            e.ev = ertek;
            break;
        case QDateTimeEdit::MonthSection:
            e.honap = ertek;
            break;
        default:
            e.nap = ertek;
            e.napResz = i;
        }
    }
    return e;
}

// A day that the month (or the year, for 29 February) lacks becomes that month's last day, as the
// field then shows it, when it is not the part being typed: a date typed whole is judged as typed.
void DatumValaszto::NapIgazitasa()
{
    const Ertekek e = ReszekErtekei();
    if (e.napResz == m_resz && m_gepelt > 0)
        return;
    const int napok = QDate(e.ev, e.honap, 1).daysInMonth();
    if (napok > 0 && e.nap > napok)
        m_reszek[e.napResz] = QString::number(napok);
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
    if (datum < minimumDate() || datum > maximumDate() || (uresLehet() && datum == UresDatum))
        return HibasDatum;
    return QString();
}

// The date the parts show becomes the edit's, or is refused.
bool DatumValaszto::Megiteles()
{
    if (!m_gepeles)
        return true;
    NapIgazitasa();
    QDate datum;
    const QString kifogas = Kifogas(datum);
    if (!kifogas.isEmpty()) {
        Elutasitas(kifogas);
        return false;
    }
    m_sajatValtozas = true;
    setDate(datum);
    m_sajatValtozas = false;
    return true;
}

void DatumValaszto::Elutasitas(const QString &uzenet)
{
    GepelesElvetese();
    if (hasFocus())
        ReszKijelolese(0);
    Figyelmeztetes(uzenet, FigyelmeztetesCim);
}

// The date goes back to what it was before the typing, and is shown so.
void DatumValaszto::GepelesElvetese()
{
    if (!m_gepeles)
        return;
    m_gepeles = m_varakozik = false;
    setDate(m_gepelesElott);
    DatumKiirasa();
}

// The edit shows its date, not the parts typed.
void DatumValaszto::DatumKiirasa()
{
    const QSignalBlocker csend(lineEdit());
    lineEdit()->setText(ures() ? specialValueText() : textFromDateTime(dateTime()));
}

void DatumValaszto::Megjelenites()
{
    QList<Hatar> hatarok;
    const QString szoveg = ReszekSzovege(m_reszek, &hatarok);
    QLineEdit *mezo = lineEdit();
    const QSignalBlocker csend(mezo);
    mezo->setText(szoveg);
    const Hatar h = hatarok.value(m_resz);
    if (m_mindKijelolve)
        mezo->selectAll();
    else if (m_gepelt == 0 && h.hossz > 0)
        mezo->setSelection(h.kezdet, h.hossz);
    else
        mezo->setCursorPosition(h.kezdet + h.hossz);
}

// The text of the parts as the display format writes them, a part being typed as typed; hatarok
// gets where each part stands.
QString DatumValaszto::ReszekSzovege(const QStringList &reszek, QList<Hatar> *hatarok) const
{
    const Formatum f = FormatumBontas(displayFormat());
    QString szoveg = f.szovegek.value(0);
    for (int i = 0; i < f.reszek.size(); ++i) {
        QString resz = reszek.value(i);
        const bool gepelesben = m_gepeles && i == m_resz && m_gepelt > 0 && Folytathato(f.reszek[i], resz, ReszHossz(i));
        if (!resz.isEmpty() && !gepelesben)
            resz = resz.rightJustified(f.szelessegek[i], u'0');
        if (hatarok)
            *hatarok << Hatar{int(szoveg.size()), int(resz.size())};
        szoveg += resz + f.szovegek.value(i + 1);
    }
    return szoveg;
}

int DatumValaszto::ReszAPozicion(int pozicio) const
{
    QList<Hatar> hatarok;
    ReszekSzovege(m_gepeles ? m_reszek : DatumReszei(date()), &hatarok);
    for (int i = int(hatarok.size()) - 1; i > 0; --i)
        if (pozicio >= hatarok[i].kezdet)
            return i;
    return 0;
}

// The date's year, month and day in the order the edit shows them.
QStringList DatumValaszto::DatumReszei(const QDate &datum) const
{
    QStringList reszek;
    for (int i = 0; i < sectionCount(); ++i)
        reszek << QString::number(ResztErtek(datum, sectionAt(i)));
    return reszek;
}

int DatumValaszto::ReszHossz(int resz) const
{
    return sectionAt(resz) == QDateTimeEdit::YearSection ? 4 : 2;
}

bool DatumValaszto::uresLehet() const
{
    return minimumDate() <= UresDatum;
}

// Only an edit that may be empty shows its lowest date as the blank of "no date": another shows
// every date it holds.
void DatumValaszto::showEvent(QShowEvent *event)
{
    setSpecialValueText(uresLehet() ? QStringLiteral(" ") : QString());
    QDateEdit::showEvent(event);
}

void DatumValaszto::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    // The date field hears a command's key before the window's filters do, to judge the date first.
    installEventFilter(this);
    if (m_varakozik) {
        m_varakozik = false;
        return Megjelenites();
    }
    m_gepeles = false;
    m_resz = 0;
    if (BeirasraKesz(event))
        ReszKijelolese(0);
}

void DatumValaszto::focusOutEvent(QFocusEvent *event)
{
    Elnyeles(0);
    if (m_gepeles) {
        const Qt::FocusReason ok = event->reason();
        if (ok == Qt::ActiveWindowFocusReason || ok == Qt::PopupFocusReason) {
            // The user went to another window, or a menu: the typing waits for them, whatever it
            // would make, and is judged when it ends here. Meanwhile the edit holds its date's text,
            // which its own leaving reads.
            m_varakozik = true;
            DatumKiirasa();
        } else {
            const bool elfogadva = Megiteles();
            m_gepeles = false;
            // The click that ended a refused date does nothing: its button stays up, its command
            // does not run, and the focus comes back to the date.
            if (!elfogadva && ok == Qt::MouseFocusReason)
                Elnyeles(Kattintas);
        }
    }
    QDateEdit::focusOutEvent(event);
}

// Tab and Backtab go on to the next field, not to the next part: the parts are reached by the arrows.
bool DatumValaszto::focusNextPrevChild(bool next)
{
    return QAbstractSpinBox::focusNextPrevChild(next);
}

// A command's key ends the typing: the date is judged first, and a date refused keeps the command
// from running and the key from going on.
bool DatumValaszto::ParancsElott(QKeyEvent *event)
{
    Elnyeles(0);
    // The calendar's keys are the field's, whatever the window's shortcuts.
    if (NaptarBillentyu(event)) {
        event->accept();
        return true;
    }
    if (!m_gepeles || SzerkesztoBillentyu(event))
        return false;
    // Esc leaves the window without what was typed: the date goes back as it was, unjudged.
    if (event->matches(QKeySequence::Cancel)) {
        GepelesElvetese();
        return false;
    }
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
    if (m_elnyelendo != 0)
        qApp->removeEventFilter(this);
    m_elnyelendo = billentyu;
    if (billentyu == 0)
        return;
    qApp->installEventFilter(this);
    if (billentyu == Kattintas)
        QTimer::singleShot(0, this, [this] {
            if (m_elnyelendo == Kattintas)
                Elnyeles(0);
        });
}

bool DatumValaszto::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type tipus = event->type();
    if (m_elnyelendo == Kattintas
        && (tipus == QEvent::MouseButtonPress || tipus == QEvent::MouseButtonRelease || tipus == QEvent::MouseButtonDblClick)) {
        if (tipus == QEvent::MouseButtonPress)
            setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == this) {
        if (tipus == QEvent::KeyPress && m_elnyelendo != 0) {
            const bool elnyelendo = static_cast<QKeyEvent *>(event)->key() == m_elnyelendo;
            Elnyeles(0);
            return elnyelendo;
        }
        if (tipus == QEvent::ShortcutOverride)
            return ParancsElott(static_cast<QKeyEvent *>(event));
        return false;
    }
    if (watched == lineEdit()) {
        if (tipus != QEvent::MouseButtonPress && tipus != QEvent::MouseButtonRelease)
            return false;
        const Qt::MouseButton gomb = static_cast<QMouseEvent *>(event)->button();
        // The middle button pastes the text selected elsewhere as Ctrl+V pastes.
        if (gomb == Qt::MiddleButton) {
            if (tipus == QEvent::MouseButtonRelease && QGuiApplication::clipboard()->supportsSelection())
                Beillesztes(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        // A click takes the part it falls into whole.
        if (tipus == QEvent::MouseButtonRelease && gomb == Qt::LeftButton && !lineEdit()->hasSelectedText())
            ReszKijelolese(ReszAPozicion(lineEdit()->cursorPosition()));
        return false;
    }
    auto *naptar = qobject_cast<QCalendarWidget *>(watched);
    if (naptar && tipus == QEvent::Show) {
        m_naptarElott = date();
        const QDate today = sys::today();
        if (ures())
            naptar->setCurrentPage(today.year(), today.month());
        if (m_legkesobb.isValid())
            naptar->setMaximumDate(qMin(m_legkesobb, maximumDate()));
    }
    // The calendar shows the day its arrows move to as the date; Esc closes it on the date it
    // opened on.
    if (tipus == QEvent::KeyPress && qobject_cast<QTableView *>(watched) && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)) {
        calendarWidget()->window()->close();
        setDate(m_naptarElott);
        return true;
    }
    return QDateEdit::eventFilter(watched, event);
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
