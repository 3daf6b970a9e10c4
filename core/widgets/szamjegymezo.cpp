#include "core/widgets/szamjegymezo.h"

#include "core/widgets/ertekkijeloles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

namespace {

bool VagolapBillentyu(QKeyEvent *event)
{
    for (const QKeySequence::StandardKey key : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Undo,
                                                QKeySequence::Redo, QKeySequence::SelectAll})
        if (event->matches(key))
            return true;
    return false;
}

} // namespace

SzamjegyMezo::SzamjegyMezo(int maxLength, QWidget *parent, Billentyuk billentyuk)
    : QLineEdit(parent), m_hossz(maxLength), m_billentyuk(billentyuk)
{
    // Input methods do not pass keyPressEvent, nor does a paste: whatever holds another character
    // is refused.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAcceptDrops(false);
}

void SzamjegyMezo::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    ErtekKijeloles(this, event);
}

void SzamjegyMezo::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool szamjegy = text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')
                          && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    bool atengedett = true;
    if (szamjegy)
        atengedett = Befer(1);
    else if (VagolapBillentyu(event))
        atengedett = m_billentyuk == SzerkesztoBillentyukkel
                     && (!event->matches(QKeySequence::Paste) || Befer(QGuiApplication::clipboard()->text().size()));
    else
        atengedett = text.isEmpty() || !text.at(0).isPrint();   // Backspace too
    if (atengedett)
        QLineEdit::keyPressEvent(event);
    else
        event->accept();   // discarded
}

// The limit holds for typing and pasting alone: a longer number the program puts in stays whole.
bool SzamjegyMezo::Befer(qsizetype szamjegyek) const
{
    return QLineEdit::text().size() - selectedText().size() + szamjegyek <= m_hossz;
}

// The middle button pastes the selection on X11.
void SzamjegyMezo::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
