#include "core/widgets/enternavigacio.h"

#include "core/futasiallapot.h"

#include <QAbstractButton>
#include <QEvent>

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
