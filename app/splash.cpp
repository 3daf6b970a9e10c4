/*
 * Draws the program's logo in code and builds the frameless start-up window around it. SplashLogo
 * stands apart from the window so that the about dialog can show the same picture; TSplashForm
 * puts it above the captions and a message line.
 */
#include "app/splash.h"

#include "core/futasiallapot.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

// A QPixmap needs the running application object, so this cannot be called before that exists.
QPixmap SplashLogo()
{
    QPixmap logo(337, 158);
    logo.fill(WindowsSzin(16377055));
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WindowsSzin(12997632));
    // Stacked boxes: the warehouse.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(128 + i * 28, 72, 26, 26), 3, 3);
    // The upper boxes start at 142 and 170, half a step of 28 to the right of the lower ones at
    // 128 and 156, so they rest over the gaps of the lower row.
    p.setBrush(WindowsSzin(33023));
    p.drawRoundedRect(QRectF(142, 44, 26, 26), 3, 3);
    p.drawRoundedRect(QRectF(170, 44, 26, 26), 3, 3);
    return logo;
}

TSplashForm::TSplashForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(337, 290);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowsSzin(16377055));
    setPalette(pal);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TSplashForm { border: 1px solid #808080; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(2);
    LogoImg = new QLabel(this);
    LogoImg->setPixmap(SplashLogo());
    LogoImg->setAlignment(Qt::AlignCenter);
    layout->addWidget(LogoImg);

    auto felirat = [&](const QString &text, const QString &family, int points) {
        auto *label = new QLabel(text, this);
        QFont font(family, points);
        font.setBold(true);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        return label;
    };
    felirat(QStringLiteral("Dulvemo"), QStringLiteral("Book Antiqua"), 14);
    felirat(QStringLiteral("raktárkezelő program"), QStringLiteral("Book Antiqua"), 12);
    felirat(QStringLiteral("Kérem várjon..."), QStringLiteral("Tahoma"), 8);
    UzenetLabel = new QLabel(this);
    UzenetLabel->setAlignment(Qt::AlignCenter);
    UzenetLabel->setWordWrap(true);
    layout->addWidget(UzenetLabel);
    layout->addStretch();

    // rect() already has the fixed size here, so its centre is (168, 144); on a free area of 1920
    // by 1040 at the origin the window goes to (791, 375).
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    UzenetLabel->setText(QStringLiteral("Program indítása folyamatban"));
    QApplication::processEvents();
}
