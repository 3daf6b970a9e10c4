#include "core/widgets/korlatosmemo.h"

#include <QKeyEvent>
#include <QMimeData>

namespace {

// The text a key puts into the memo, as the edit inserts it: a line break for Enter, a printable
// text as it stands; nothing for a key that types nothing.
QString BeirtSzoveg(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    const QString szoveg = event->text();
    return !szoveg.isEmpty() && szoveg.at(0).isPrint() ? szoveg : QString();
}

} // namespace

KorlatosMemo::KorlatosMemo(int hossz, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_hossz(hossz)
{
}

int KorlatosMemo::Hely() const
{
    const int most = int(toPlainText().size());
    return qMax(m_hossz, most) - most + int(textCursor().selectedText().size());
}

void KorlatosMemo::keyPressEvent(QKeyEvent *event)
{
    if (BeirtSzoveg(event).size() > Hely()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void KorlatosMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().size() <= Hely()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent levagott(event->preeditString(), event->attributes());
    levagott.setCommitString(event->commitString().left(Hely()), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&levagott);
}

void KorlatosMemo::insertFromMimeData(const QMimeData *source)
{
    // The edit takes a Windows line break as one.
    QString szoveg = source->text();
    szoveg.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (szoveg.size() <= Hely()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData levagott;
    levagott.setText(szoveg.left(Hely()));
    QPlainTextEdit::insertFromMimeData(&levagott);
}
