#include "app/alkalmazas.h"

#include "core/common.h"
#include "app/main.h"

#include <exception>

Alkalmazas::Alkalmazas(int &argc, char **argv)
    : QApplication(argc, argv)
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
