#include "core/widgets/datumvalaszto.h"

#include "core/common.h"

#include "platform/system/system.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace {

// The day before every date the edit takes stands for "no date" and shows as a blank.
const QDate UresDatum(1899, 12, 30);

} // namespace

DatumValaszto::DatumValaszto(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setMinimumDate(UresDatum);
    setSpecialValueText(QStringLiteral(" "));
    setDate(UresDatum);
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
    if (event->key() == Qt::Key_Delete) {
        setDatum(QDate());
        return;
    }
    QDateEdit::keyPressEvent(event);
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
