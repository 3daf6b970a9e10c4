// The program body: the long-lived objects in their order, then the message loop.
#include "core/windows/alkalmazas.h"
#include "core/dmunit.h"
#include "core/windows/main.h"
#include "core/windows/preview.h"
#include "core/windows/splash.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Alkalmazas app(argc, argv);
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
    // The one preview of the run: every print window hands its report to it.
    new TPreviewForm(mainForm);
    mainForm->show();
    const int result = QApplication::exec();
    delete mainForm;
    return result;
}
