// The program body: the long-lived objects in their order, then the message loop.
#include "app/alkalmazas.h"
#include "core/dmunit.h"
#include "app/main.h"
#include "core/print/preview.h"
#include "app/splash.h"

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
