#include "app/alkalmazas.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "app/main.h"
#include "core/print/preview.h"
#include "app/splash.h"
#include "core/futasiallapot.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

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

// True while the program starts. The start's steps (the log-in, the company choice, the entry under
// way) hold what a lost connection had, so no reconnection can carry them on as it carries on the
// main window's work: the start ends instead.
bool g_indulas = false;

// Why the start cannot go on after losing its connection. A server that does not answer now is told
// as the first connection tells it; one that answers again (its computer restarted meanwhile) is
// told with its own words about the connection it ended.
void IndulasiKapcsolatVesztes(const db::SqlError &error)
{
    if (!SzerverKapcsolodasCsendes()) {
        SzerverKapcsolodasiHiba(Futas.Adatforras);
        return;
    }
    db::close(TDataModule1::SzerverConnectionNev);
    // The server's reason is its message's first line; the client library's explanations follow it.
    const QString indok = error.message().section(QLatin1Char('\n'), 0, 0).trimmed();
    Figyelmeztetes(QStringLiteral("Megszakadt a kapcsolat a kiszolgálóval (%1)!\r\n\r\nA kiszolgáló üzenete: %2\r\n\r\n"
                                  "A program leáll, indítsa el újra!")
                       .arg(Futas.Adatforras, indok),
                   QStringLiteral("Figyelmeztetés"));
}

// Every error that its code did not handle, whether an event handler or the start raised it.
void HibaKezeles(const std::exception &error)
{
    TMainForm *foablak = EgyPeldany<TMainForm>();
    if (!foablak) {
        Hibauzenet(QString::fromUtf8(error.what()));
        return;
    }
    const auto *sqlError = dynamic_cast<const db::SqlError *>(&error);
    if (g_indulas && sqlError && sqlError->connectionLost() && !foablak->ProgramLeallitva()) {
        IndulasiKapcsolatVesztes(*sqlError);
        foablak->ProgramLeallitas();
        return;
    }
    foablak->ApplicationEvents1Exception(error);
}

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
        HibaKezeles(error);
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
    bool ok = false;
    g_indulas = true;
    try {
        // The start's own steps query the server outside any event handler.
        ok = mainForm->FormCreate(arguments, splash);
    } catch (const std::exception &error) {
        HibaKezeles(error);
    }
    g_indulas = false;
    delete splash;
    if (!ok || mainForm->ProgramLeallitva()) {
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
