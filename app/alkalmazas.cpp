#include "app/alkalmazas.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "app/main.h"
#include "core/print/preview.h"
#include "app/splash.h"

#include <cstdio>
#include <exception>

namespace {

// Without TZ the C library looks at /etc/localtime again at every local-time conversion, a file
// system call for each timestamp a list loads; named, the zone is read once. It is the same zone
// either way. Set before the application starts its threads, which may read the environment.
int &ZonaMegnevezese(int &argc)
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    return argc;
}

// The bench times the start up to the main window's first painting: with DULVEMO_INDULASMERES in
// the environment, the run writes "megjelent" on its output then, and ends.
class ElsoRajzolasFigyelo : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::fputs("megjelent\n", stdout);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

Alkalmazas::Alkalmazas(int &argc, char **argv)
    : QApplication(ZonaMegnevezese(argc), argv)
{
}

bool Alkalmazas::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        if (TMainForm *foablak = EgyPeldany<TMainForm>())
            foablak->ApplicationEvents1Exception(error);
        else
            Hibauzenet(QString::fromUtf8(error.what()));
    }
    return true;
}

int ProgramFuttatas(const QStringList &arguments)
{
    auto *splash = new TSplashForm;
    splash->show();
    QApplication::processEvents();

    TDataModule1 dataModule;
    auto *mainForm = new TMainForm;
    const bool ok = mainForm->FormCreate(arguments, splash);
    delete splash;
    if (!ok) {
        delete mainForm;
        return 1;
    }
    // The one preview of the run: every print window hands its report to it.
    new TPreviewForm(mainForm);
    if (qEnvironmentVariableIsSet("DULVEMO_INDULASMERES"))
        mainForm->installEventFilter(new ElsoRajzolasFigyelo(mainForm));
    mainForm->show();
    const int result = QApplication::exec();
    delete mainForm;
    return result;
}
