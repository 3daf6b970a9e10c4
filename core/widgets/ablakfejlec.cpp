/*
 * Lays out a window's header band and colours it. The constructor only arranges the widgets;
 * picture and colours come from SzinekBeallitasa, which reads the shared Futas, so later changes
 * there need another call.
 */
#include "core/widgets/ablakfejlec.h"
#include "core/futasiallapot.h"

#include "core/common.h"
#include "core/keptar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Changes one role in a copy of the widget's palette, so its other roles stay as they were.
void Fest(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

AblakFejlec::AblakFejlec(QWidget *parent)
    : QFrame(parent)
{
    // Without this a child widget leaves its Window colour unpainted and the form shows through.
    setAutoFillBackground(true);
    auto *oszlop = new QVBoxLayout(this);
    oszlop->setContentsMargins(0, 0, 0, 0);
    oszlop->setSpacing(0);
    auto *sor = new QHBoxLayout;
    sor->setContentsMargins(6, 4, 6, 4);
    Kep = new QLabel(this);
    Kep->setFixedSize(48, 48);
    Felirat = new QLabel(this);
    Felirat->setFont(QFont(BetuCsalad(QStringLiteral("Arial")), 14, QFont::Bold));
    sor->addWidget(Kep);
    m_szoveg = new QVBoxLayout;
    m_szoveg->setSpacing(0);
    m_szoveg->addWidget(Felirat);
    // Stretch 1 gives the text column the width left beside the picture.
    sor->addLayout(m_szoveg, 1);
    oszlop->addLayout(sor);
    Csik = new QFrame(this);
    Csik->setFixedHeight(3);
    Csik->setAutoFillBackground(true);
    oszlop->addWidget(Csik);
}

void AblakFejlec::SzinekBeallitasa(QWidget *form, const QString &kepNev)
{
    const FutasiAllapot &m = Futas;
    Fest(form, QPalette::Window, m.HatterSzin);
    Fest(this, QPalette::Window, m.FejlecSzin);
    Fest(Felirat, QPalette::WindowText, m.FejlecBetuSzin);
    Fest(Csik, QPalette::Window, m.FejlecCsikSzin);
    Kep->setPixmap(TarKep(kepNev));
    GombokStilusa(form);
}

void AblakFejlec::setFelirat(const QString &text)
{
    Felirat->setText(text);
}

void AblakFejlec::SorHozzaadas(QWidget *sor)
{
    // The layout makes the header the parent of sor, which is then deleted with it.
    m_szoveg->addWidget(sor);
}
