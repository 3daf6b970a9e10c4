#include "core/osszegmezo.h"

#include "core/common.h"

#include <QLocale>
#include <QRegularExpressionValidator>

OsszegMezo::OsszegMezo(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(14);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]*[,.]?[0-9]*")), this));
    connect(this, &QLineEdit::editingFinished, this, &OsszegMezo::kilepes);
}

double OsszegMezo::ertek() const
{
    QString text = this->text();
    text.remove(QLatin1Char(' ')).replace(QLatin1Char('.'), QLatin1Char(','));
    return QLocale(QLocale::Hungarian, QLocale::Hungary).toDouble(text);
}

void OsszegMezo::setErtek(double value)
{
    const double kerekitett = Kerekites(m_tizedes, value);
    QLocale locale(QLocale::Hungarian, QLocale::Hungary);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    setText(kerekitett == 0 ? QString() : locale.toString(kerekitett, 'f', m_tizedes));
}

void OsszegMezo::kilepes()
{
    if (!text().isEmpty())
        setErtek(ertek());
}
