#include "core/widgets/enternavigacio.h"

#include "core/futasiallapot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>

namespace {

class EnterenKivuliGomb : public QObject {
public:
    explicit EnterenKivuliGomb(QAbstractButton *gomb)
        : QObject(gomb)
        , m_sajat(gomb->focusPolicy())
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            static_cast<QWidget *>(watched)->setFocusPolicy(Futas.EnterNavigacio ? Qt::NoFocus : m_sajat);
        return false;
    }

private:
    const Qt::FocusPolicy m_sajat;
};

// Qt marks a window for focus frames only when the Tab key itself moved the focus.
class BillentyusLepes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const Qt::FocusReason ok = static_cast<QFocusEvent *>(event)->reason();
            if (ok == Qt::TabFocusReason || ok == Qt::BacktabFocusReason)
                static_cast<QWidget *>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }
};

} // namespace

void EnterNavigacionKivul(QAbstractButton *gomb)
{
    gomb->installEventFilter(new EnterenKivuliGomb(gomb));
}

void TorloGomb(QAbstractButton *gomb)
{
    gomb->setText(QStringLiteral("X"));
    gomb->setToolTip(QStringLiteral("Kiválasztás törlése"));
    EnterNavigacionKivul(gomb);
}

void EnterLepesFokuszJelzese(QApplication &app)
{
    app.installEventFilter(new BillentyusLepes(&app));
}
