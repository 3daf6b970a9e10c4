#include "core/widgets/parancsbillentyu.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// A field takes a shortcut's key from its window by accepting the key's ShortcutOverride. Left
// unaccepted, the key runs the window's shortcut, or, where there is none, comes to the field as
// a key press.
class ParancsElsobbseg : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !ParancsBillentyu(static_cast<QKeyEvent *>(event)))
            return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }
};

// The fields that type the text of a key press, or look for it among their items. A spin box and a
// combo box hand the key to their line edit directly, past any filter.
bool GepeloMezo(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const QTextEdit *>(o) || qobject_cast<const QPlainTextEdit *>(o)
        || qobject_cast<const QAbstractSpinBox *>(o) || qobject_cast<const QComboBox *>(o);
}

// A command key comes to a field as a key press once no shortcut took it, with the text of its
// letter, which the field would type (Qt's fields leave out only the text of Ctrl). The field gets
// the key without its text instead, so that its own keys work and the key goes on to the window
// as one the field does not use.
class ParancsSzovegNelkul : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !GepeloMezo(watched))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!ParancsBillentyu(key) || key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        QKeyEvent szovegNelkul(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                               key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count(), key->device());
        QCoreApplication::sendEvent(watched, &szovegNelkul);
        // The key went its way up the windows with the copy.
        key->accept();
        return true;
    }
};

} // namespace

bool ParancsBillentyu(const QKeyEvent *event)
{
    // The Windows key (Meta on X11) counts as Alt.
    const Qt::KeyboardModifiers parancs = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return parancs && parancs != (Qt::ControlModifier | Qt::AltModifier);
}

void ParancsBillentyukElsobbsege(QWidget *ablak)
{
    auto *figyelo = new ParancsElsobbseg(ablak);
    for (QWidget *w : ablak->findChildren<QWidget *>())
        if (w->window() == ablak)
            w->installEventFilter(figyelo);
}

void ParancsBillentyukNemGepelnek(QApplication &app)
{
    app.installEventFilter(new ParancsSzovegNelkul(&app));
}
