// The program: its application object, then the run.
#include "app/alkalmazas.h"
#include "app/main.h"

int main(int argc, char *argv[])
{
    Alkalmazas app(argc, argv);
    AlkalmazasElokeszitese(app);
    return ProgramFuttatas(QApplication::arguments().mid(1));
}
