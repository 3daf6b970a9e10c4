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

// The run after the application object is made: the start (the splash, the data module, the main
// window's log-in and company entry), then the message loop; the program's exit code. A start that
// did not reach the main window ends with 1: it has told the user why (a connection it lost
// included), or the user closed the log-in or the company choice.
int ProgramFuttatas(const QStringList &arguments);
