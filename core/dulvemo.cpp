// The program body: the long-lived objects in their order, then the message loop.
#include "core/dmunit.h"
#include "core/main.h"
#include "core/splash.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AlkalmazasElokeszitese(app);

    auto *splash = new TSplashForm;
    splash->show();
    QApplication::processEvents();

    TDataModule1 dataModule;
    auto *mainForm = new TMainForm;
    const bool ok = mainForm->FormCreate(QApplication::arguments().mid(1), splash);
    delete splash;
    if (!ok) {
        delete mainForm;
        return 0;
    }
    mainForm->show();
    const int result = QApplication::exec();
    delete mainForm;
    return result;
}
