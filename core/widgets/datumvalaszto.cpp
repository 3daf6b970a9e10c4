#include "core/widgets/datumvalaszto.h"

#include "core/common.h"
#include "core/widgets/ertekkijeloles.h"

#include "platform/system/system.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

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

bool ElvalasztoKarakter(QChar c)
{
    return QStringLiteral(". -/").contains(c);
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

void DatumValaszto::stepBy(int steps)
{
    if (ures()) {
        setDate(sys::today());
        return;
    }
    QDateEdit::stepBy(steps);
    if (m_legkesobb.isValid() && date() > m_legkesobb)
        setDate(m_legkesobb);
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
    QDateEdit::mousePressEvent(event);
}

void DatumValaszto::keyPressEvent(QKeyEvent *event)
{
    if (CsakModosito(event))
        return QDateEdit::keyPressEvent(event);
    if (Szerkesztes(event))
        return;
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        if (m_gepeles && !Megiteles())
            return;
        m_gepeles = false;
        setCurrentSectionIndex(m_resz);
        QDateEdit::keyPressEvent(event);
        if (hasFocus())
            ReszKijelolese(m_resz);
        return;
    }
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
        UjGepeles();
        GepelesKezdete();
        m_mindKijelolve = true;
        Megjelenites();
    } else if (event->matches(QKeySequence::Paste)) {
        Beillesztes();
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
        if (!uresenLatszik() || m_gepeles)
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
    if (uresenLatszik() && !m_gepeles)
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

void DatumValaszto::Beillesztes()
{
    const QDate datum = DatumSzovegbol(QGuiApplication::clipboard()->text());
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
    // An empty edit has no parts to type into: it starts from today.
    const QDate alap = uresenLatszik() ? sys::today() : date();
    m_reszek = DatumReszei(alap);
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
    if (uresenLatszik() && !m_gepeles)
        return true;
    if (m_gepeles && resz != m_resz && !ReszLezarasa())
        return false;
    GepelesKezdete();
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
    if (m_resz < sectionCount() - 1) {
        ++m_resz;
        m_gepelt = 0;
        Megjelenites();
    } else if (Megiteles()) {
        m_lezarva = true;
        Megjelenites();
    }
}

QString DatumValaszto::Kifogas(QDate &datum) const
{
    int ertekek[3] = {0, 0, 0};
    for (int i = 0; i < sectionCount(); ++i) {
        const QDateTimeEdit::Section resz = sectionAt(i);
        ertekek[resz == QDateTimeEdit::YearSection ? 0 : resz == QDateTimeEdit::MonthSection ? 1 : 2] = m_reszek.value(i).toInt();
    }
    datum = QDate(ertekek[0], ertekek[1], ertekek[2]);
    if (!datum.isValid() || datum < minimumDate() || datum > maximumDate() || (uresLehet() && datum == UresDatum))
        return HibasDatum;
    if (m_legkesobb.isValid() && datum > m_legkesobb)
        return m_legkesobbUzenet;
    return QString();
}

// The date the parts show becomes the edit's, or is refused.
bool DatumValaszto::Megiteles()
{
    if (!m_gepeles)
        return true;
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
    if (m_gepeles) {
        m_gepeles = false;
        setDate(m_gepelesElott);
    }
    if (hasFocus())
        ReszKijelolese(0);
    Figyelmeztetes(uzenet, FigyelmeztetesCim);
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

// The edit shows its lowest date as the blank of "no date".
bool DatumValaszto::uresenLatszik() const
{
    return date() == minimumDate();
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
        QDate datum;
        const bool elmegy = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
        if (elmegy && !Kifogas(datum).isEmpty()) {
            // The user went to another window with the date half typed: the typing waits for them,
            // with no message to call them back.
            m_varakozik = true;
        } else {
            Megiteles();
            m_gepeles = false;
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
    if (!m_gepeles || SzerkesztoBillentyu(event))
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
// installed after the refusal's message closed.
void DatumValaszto::Elnyeles(int billentyu)
{
    if (m_elnyelendo != 0)
        qApp->removeEventFilter(this);
    m_elnyelendo = billentyu;
    if (billentyu != 0)
        qApp->installEventFilter(this);
}

bool DatumValaszto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::KeyPress && m_elnyelendo != 0) {
            const bool elnyelendo = static_cast<QKeyEvent *>(event)->key() == m_elnyelendo;
            Elnyeles(0);
            return elnyelendo;
        }
        if (event->type() == QEvent::ShortcutOverride)
            return ParancsElott(static_cast<QKeyEvent *>(event));
        return false;
    }
    if (watched == lineEdit()) {
        // A click takes the part it falls into whole.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && !lineEdit()->hasSelectedText())
            ReszKijelolese(ReszAPozicion(lineEdit()->cursorPosition()));
        return false;
    }
    auto *naptar = qobject_cast<QCalendarWidget *>(watched);
    if (naptar && event->type() == QEvent::Show) {
        const QDate today = sys::today();
        if (ures())
            naptar->setCurrentPage(today.year(), today.month());
        if (m_legkesobb.isValid())
            naptar->setMaximumDate(qMin(m_legkesobb, maximumDate()));
    }
    return QDateEdit::eventFilter(watched, event);
}

QDate DatumSzovegbol(const QString &szoveg)
{
    static const QRegularExpression reszekkel(QStringLiteral("^\\s*(\\d{1,4})[. /-]+(\\d{1,2})[. /-]+(\\d{1,2})\\.?\\s*$"));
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
