#include "core/widgets/enternavigacio.h"

#include "core/futasiallapot.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QWidget>

namespace {

bool EnterBillentyu(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

class SzovegdobozLepteto : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_ujSor || !EnterBillentyu(event))
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->modifiers() & Qt::ShiftModifier) {
            UjSor(watched, k);
            return true;
        }
        if (!Futas.EnterNavigacio)
            return false;
        // Left unanswered, Enter goes on to the box's window.
        k->ignore();
        return true;
    }

private:
    // The box takes the Enter without Shift, which makes a paragraph ("\n"), where Shift+Enter of
    // its own would put a line separator (U+2028) inside the line.
    void UjSor(QObject *doboz, const QKeyEvent *k)
    {
        QKeyEvent enter(QEvent::KeyPress, k->key(), k->modifiers() & ~Qt::ShiftModifier, QStringLiteral("\r"));
        m_ujSor = true;
        QCoreApplication::sendEvent(doboz, &enter);
        m_ujSor = false;
    }

    bool m_ujSor = false;
};

// A button that Enter navigation passes by, set again each time it shows.
class MutatasraKivul : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            EnterNavigacionKivul({static_cast<QWidget *>(watched)});
        return false;
    }
};

// Qt marks a window for focus frames only when the Tab key itself moved the focus, and a scrolled
// page brings into view only the control that Tab reached from another control of the same page.
// Enter's move, one that enters the page from outside it, a label's Alt key and the program's own
// move (to a field a message is about) bring the control into view alike; a click does not, as it
// lands where the user sees.
class BillentyusLepes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        auto *mezo = static_cast<QWidget *>(watched);
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            mezo->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            Lathatova(mezo);
            break;
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            Lathatova(mezo);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Every scrolled page the control stands in, the innermost first, scrolls it into view.
    static void Lathatova(QWidget *mezo)
    {
        for (QWidget *w = mezo->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
            if (auto *terulet = qobject_cast<QScrollArea *>(w))
                terulet->ensureWidgetVisible(mezo);
    }
};

} // namespace

bool EnterLepes(QWidget *ablak, QKeyEvent *event)
{
    if (!Futas.EnterNavigacio || !EnterBillentyu(event))
        return false;
    // The move Tab makes, by Tab's own key, so that the window's chain and its focus frames hold for
    // Enter alike. A page tab holds no value and takes no typing: Enter passes it by to the shown
    // page's first control, or the value typed next would be dropped there and the one after it
    // land in the field past the tab. Each tab bar is passed once at most, should the chain hold
    // nothing else.
    const qsizetype lapfulek = ablak->findChildren<QTabBar *>().size();
    for (qsizetype i = 0; i <= lapfulek; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(ablak, &tab);
        if (!qobject_cast<QTabBar *>(QApplication::focusWidget()))
            break;
    }
    return true;
}

void NavigaltSzovegdoboz(QPlainTextEdit *doboz)
{
    doboz->setTabChangesFocus(true);
    doboz->installEventFilter(new SzovegdobozLepteto(doboz));
}

void EnterNavigacionKivul(const QList<QWidget *> &vezerlok)
{
    for (QWidget *w : vezerlok)
        w->setFocusPolicy(Futas.EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus);
}

void MezokKoztiGomb(QWidget *gomb)
{
    gomb->installEventFilter(new MutatasraKivul(gomb));
}

void EnterLepesFokuszJelzese(QApplication &app)
{
    app.installEventFilter(new BillentyusLepes(&app));
}
