#pragma once

#include <QApplication>

// The program's application object: an error that no window handled reaches the main window's
// error handler here instead of ending the program.
class Alkalmazas : public QApplication {
    Q_OBJECT
public:
    Alkalmazas(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
