#include "core/widgets/osszegmezo.h"

#include "core/common.h"
#include "core/widgets/ertekkijeloles.h"

#include <QFocusEvent>
#include <QLocale>
#include <QRegularExpressionValidator>

namespace {

QLocale SzerkesztoLocale()
{
    QLocale locale(QLocale::Hungarian, QLocale::Hungary);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

OsszegMezo::OsszegMezo(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(m_hossz);
    // Blanks and no-break blanks group the digits (a number copied from a Hungarian list has those).
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 \\x{00A0}\\x{202F}]*[,.]?[0-9]*")), this));
    connect(this, &QLineEdit::editingFinished, this, &OsszegMezo::kilepes);
}

double OsszegMezo::ertek() const
{
    QString text = this->text();
    if (m_kijelzoMod && !m_utotag.isEmpty() && text.endsWith(m_utotag))
        text.chop(m_utotag.size());
    // Group separators: typed blanks, and the no-break blanks of the display form.
    text.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).remove(QChar(0x202F)).replace(QLatin1Char('.'), QLatin1Char(','));
    return SzerkesztoLocale().toDouble(text);
}

void OsszegMezo::setErtek(double value)
{
    const double kerekitett = Kerekites(m_tizedes, value);
    QString szoveg;
    if (kerekitett == 0 && (!m_kijelzoMod || m_nullaUres))
        szoveg = QString();
    else if (kijelzes())
        szoveg = SzamFormat(m_tizedes, kerekitett) + m_utotag;
    else
        szoveg = SzerkesztoLocale().toString(kerekitett, 'f', m_tizedes);
    // A value set by the program may be longer than what can be typed (the display form, or many
    // decimals of a large amount): it is shown whole.
    setMaxLength(kijelzes() ? 32767 : qMax(m_hossz, int(szoveg.size())));
    // An unchanged text keeps the selection and the undo history.
    if (szoveg != text())
        setText(szoveg);
}

QString OsszegMezo::szamSzoveg() const
{
    if (text().trimmed().isEmpty())
        return QString();
    return SzerkesztoLocale().toString(ertek(), 'f', QLocale::FloatingPointShortest);
}

void OsszegMezo::setSzamSzoveg(const QString &szoveg)
{
    setText(szoveg);
    kilepes();
}

void OsszegMezo::setHossz(int hossz)
{
    m_hossz = hossz;
    setMaxLength(hossz);
}

void OsszegMezo::setErtekHatarok(double min, double max)
{
    m_min = min;
    m_max = max;
}

void OsszegMezo::setUtotag(const QString &utotag)
{
    const double value = ertek();
    m_kijelzoMod = true;
    m_utotag = utotag;
    setErtek(value);
}

// The edit's own context menu takes the focus for a while: the form does not change for it, or
// its copy and cut would find no selection.
void OsszegMezo::focusInEvent(QFocusEvent *event)
{
    if (m_kijelzoMod && event->reason() != Qt::PopupFocusReason)
        setErtek(ertek());
    QLineEdit::focusInEvent(event);
    ErtekKijeloles(this, event);
}

void OsszegMezo::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_kijelzoMod && event->reason() != Qt::PopupFocusReason)
        setErtek(ertek());
}

void OsszegMezo::kilepes()
{
    if (!text().isEmpty())
        setErtek(qBound(m_min, ertek(), m_max));
}
