#include "core/widgets/szamjegymezo.h"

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

SzamjegyMezo::SzamjegyMezo(int maxLength, QWidget *parent)
    : QLineEdit(parent), m_hossz(maxLength)
{
    // Input methods do not pass keyPressEvent.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAcceptDrops(false);
}

void SzamjegyMezo::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool szamjegy = text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')
                          && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (szamjegy) {
        // The limit holds for typing alone: a longer number the program puts in stays whole.
        if (QLineEdit::text().size() - selectedText().size() < m_hossz)
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    if (VagolapBillentyu(event) || (!text.isEmpty() && text.at(0).isPrint())) {
        event->accept();   // discarded
        return;
    }
    QLineEdit::keyPressEvent(event);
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
