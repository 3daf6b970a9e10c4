/*
 * Converts between the text of an amount edit and a double rounded to m_tizedes decimals. ertek
 * parses the text in either form and setErtek writes it back, so the focus handlers and the suffix
 * setter redraw an amount by reading it and setting it again.
 */
#include "core/osszegmezo.h"

#include "core/common.h"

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
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]*[,.]?[0-9]*")), this));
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
    // The display form may be longer than what can be typed.
    setMaxLength(kijelzes() ? 32767 : m_hossz);
    // Tested after rounding: with 2 decimals, 0.004 counts as zero and can empty the edit.
    if (kerekitett == 0 && (!m_kijelzoMod || m_nullaUres))
        setText(QString());
    else if (kijelzes())
        setText(SzamFormat(m_tizedes, kerekitett) + m_utotag);
    else
        setText(SzerkesztoLocale().toString(kerekitett, 'f', m_tizedes));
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

void OsszegMezo::setUtotag(const QString &utotag)
{
    // Read before the suffix changes, because ertek cuts off the suffix that stands in the text
    // now and would not recognise the old one later.
    const double value = ertek();
    m_kijelzoMod = true;
    m_utotag = utotag;
    setErtek(value);
}

void OsszegMezo::focusInEvent(QFocusEvent *event)
{
    if (m_kijelzoMod)
        setErtek(ertek());
    QLineEdit::focusInEvent(event);
}

void OsszegMezo::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_kijelzoMod)
        setErtek(ertek());
}

void OsszegMezo::kilepes()
{
    // An emptied edit stays empty; otherwise a display-mode edit that shows zeros would turn it
    // into 0.
    if (!text().isEmpty())
        setErtek(ertek());
}
