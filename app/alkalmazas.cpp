#include "app/alkalmazas.h"

#include "core/common.h"
#include "app/main.h"

#include <exception>

Alkalmazas::Alkalmazas(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Without TZ the C library looks at /etc/localtime again at every local-time conversion, a
    // file system call for each timestamp a list loads; named, the zone is read once. It is the
    // same zone either way.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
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
