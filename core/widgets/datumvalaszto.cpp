#include "core/widgets/datumvalaszto.h"

#include "core/common.h"
#include "core/widgets/ertekkijeloles.h"

#include "platform/system/system.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

#include <tuple>

namespace {

// The day before every date the edit takes stands for "no date" and shows as a blank.
const QDate UresDatum(1899, 12, 30);

bool GepeltKarakter(const QKeyEvent *event)
{
    const QString szoveg = event->text();
    return szoveg.size() == 1 && szoveg.at(0).isPrint()
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool Elvalaszto(const QKeyEvent *event)
{
    return QStringLiteral(". -/").contains(event->text().at(0));
}

} // namespace

DatumValaszto::DatumValaszto(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setMinimumDate(UresDatum);
    setSpecialValueText(QStringLiteral(" "));
    setDate(UresDatum);
    connect(this, &QDateEdit::editingFinished, this, &DatumValaszto::GepelesVege);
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

void DatumValaszto::stepBy(int steps)
{
    if (ures())
        setDate(sys::today());
    else
        QDateEdit::stepBy(steps);
}

// Qt makes the calendar popup when its arrow is first clicked; made with every edit, it was most
// of the cost of building a filter dialog. Installing the filter again keeps a single one.
void DatumValaszto::mousePressEvent(QMouseEvent *event)
{
    calendarWidget()->installEventFilter(this);
    QDateEdit::mousePressEvent(event);
}

void DatumValaszto::keyPressEvent(QKeyEvent *event)
{
    if (GepeltKarakter(event)) {
        if (Elvalaszto(event))
            ElvalasztoGepeles(event);
        else
            KarakterGepeles(event);
        return;
    }
    m_reszGepelt.clear();
    m_reszFolyamatban = false;
    if (event->key() == Qt::Key_Delete) {
        setDatum(QDate());
        return;
    }
    QDateEdit::keyPressEvent(event);
}

// The edit moves on to the next part when one is full, and again at the separator typed after it:
// here the separator moves on only from a part typed short.
void DatumValaszto::ElvalasztoGepeles(QKeyEvent *event)
{
    event->accept();
    if (!m_reszFolyamatban)
        return;
    const int resz = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    if (!m_reszGepelt.isEmpty() && !ReszEgyezik(resz, m_reszGepelt))
        return Elutasitas();
    m_reszGepelt.clear();
    m_reszFolyamatban = false;
}

void DatumValaszto::KarakterGepeles(QKeyEvent *event)
{
    // An empty edit has no parts to type into: it starts from today, its year selected.
    if (uresenLatszik()) {
        setDate(sys::today());
        ElsoReszKijelolese();
    }
    const int resz = currentSectionIndex();
    QLineEdit *mezo = lineEdit();
    const bool egeszKijelolve = mezo->hasSelectedText() && mezo->selectedText() == sectionText(sectionAt(resz));
    const QString gepelt = (egeszKijelolve ? QString() : m_reszGepelt) + event->text();
    const bool ismert = egeszKijelolve || !m_reszGepelt.isEmpty();
    const auto allapot = [mezo] { return std::make_tuple(mezo->text(), mezo->cursorPosition(), mezo->selectedText()); };
    const auto elotte = allapot();
    QDateEdit::keyPressEvent(event);
    if (allapot() == elotte || (ismert && !ReszEgyezik(resz, gepelt)))
        return Elutasitas();
    m_reszFolyamatban = currentSectionIndex() == resz;
    m_reszGepelt = m_reszFolyamatban && ismert ? gepelt : QString();
}

bool DatumValaszto::ReszEgyezik(int index, const QString &gepelt) const
{
    bool szam = false;
    const int ertek = sectionText(sectionAt(index)).toInt(&szam);
    return szam && ertek == gepelt.toInt();
}

// The edit shows its lowest date as the blank of "no date".
bool DatumValaszto::uresenLatszik() const
{
    return date() == minimumDate();
}

void DatumValaszto::ElsoReszKijelolese()
{
    setSelectedSection(sectionAt(0));
}

void DatumValaszto::Elutasitas()
{
    setDate(m_gepelesElott);
    ElsoReszKijelolese();
    m_reszGepelt.clear();
    m_reszFolyamatban = false;
    Figyelmeztetes(QStringLiteral("Hibás dátum!"), QStringLiteral("Figyelmeztetés"));
}

void DatumValaszto::GepelesVege()
{
    m_gepelesElott = date();
    m_reszGepelt.clear();
    m_reszFolyamatban = false;
}

void DatumValaszto::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    GepelesVege();
    if (BeirasraKesz(event) && !uresenLatszik())
        ElsoReszKijelolese();
}

bool DatumValaszto::eventFilter(QObject *watched, QEvent *event)
{
    auto *naptar = qobject_cast<QCalendarWidget *>(watched);
    if (naptar && event->type() == QEvent::Show && ures()) {
        const QDate today = sys::today();
        naptar->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

void IdoszakBeallitas(DatumValaszto *pickFrom, DatumValaszto *pickTo, const QString &code)
{
    QDate dateFrom = pickFrom->datum();
    QDate dateTo = pickTo->datum();
    IdoszakSzamitas(dateFrom, dateTo, code);
    pickFrom->setDatum(dateFrom);
    pickTo->setDatum(dateTo);
}
