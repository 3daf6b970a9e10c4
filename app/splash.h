#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

// The window shown while the program starts.
class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget *parent = nullptr);

    QLabel *LogoImg = nullptr;
    QLabel *UzenetLabel = nullptr;
};

// The program's logo, as the splash window shows it.
QPixmap SplashLogo();
