// The server computer's set-up tool: what the set-up scripts need of the local server, computed by
// the program's own code, so that the folder, the settings and the cluster's making live in one place.
//   dulvemo-kiszolgalo mappa [INSTANCE]          prints the instance's folder
//   dulvemo-kiszolgalo adatkonyvtar FOLDER       stores FOLDER as "Szerver adatkönyvtár" when none is
//                                                stored; prints the value in effect. A folder the
//                                                server's socket would not fit is refused, unstored
//   dulvemo-kiszolgalo adatkonyvtar-letrehozas FOLDER
//                                                run by root: makes FOLDER for the server's account
//                                                when missing, every level above it root's alone
//   dulvemo-kiszolgalo letrehozas [INSTANCE]     makes the cluster when missing, writes its settings
//   dulvemo-kiszolgalo inditas [INSTANCE]        as letrehozas, then starts it when it does not run
//   dulvemo-kiszolgalo szures [ACCOUNT PROGRAM]  copies standard input to standard output a line at a
//                                                time, under the rule by which root's terminal shows
//                                                what another account wrote; with ACCOUNT and
//                                                PROGRAM set apart under a line naming them (run.sh's
//                                                root branch passes the output of the program it runs
//                                                as the account through it, and its own messages that
//                                                name a value from outside without them)
// INSTANCE defaults to KALVORENTA. Exit 0; 1 with the reason on standard error; 2 for an instance
// name that cannot be used, or a wrong command line. The installation values are the system's own:
// nothing of the environment changes where the tool reads and writes, and run by root it keeps none
// of the environment it was started with. The tests' build of the tool
// (dulvemo-kiszolgalo-proba, tests/CMakeLists.txt), which no script of a computer runs, alone takes
// the folder of the settings stores from DULVEMO_BEALLITASOK.
// Run by root, adatkonyvtar-letrehozas makes the data folder and gives it to the account, or checks
// the one that is there, walking from "/" without following a link (LocalServer::makeDataFolder);
// letrehozas and inditas make and give only the instance folder: the tool starts itself again as the
// account, in a session of its own with no terminal and a clean environment, hands it the password
// through a pipe, and that run does everything inside the folder.
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "platform/localserver/localserver.h"
#include "platform/settings/settingsstore.h"
#include "platform/system/accounttext.h"
#include "platform/ui/messageservice.h"

#include <QCoreApplication>
#include <cstdio>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// The program's messages (a store file open to others, say) go to standard error: no window here.
class KonzolUzenetek : public ui::MessageService {
public:
    void show(ui::MessageIcon, const QString &, const QString &text, const QString &) override
    {
        std::fputs(qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n')), stderr);
    }
    QMessageBox::StandardButton ask(const QString &, const QString &text, const QString &, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton) override
    {
        show(ui::MessageIcon::Warning, QString(), text, QString());
        return defaultButton;
    }
};

int Hiba(const QString &szoveg, int kod)
{
    std::fputs(qPrintable(szoveg + QLatin1Char('\n')), stderr);
    return kod;
}

int Kiir(const QString &szoveg)
{
    std::fputs(qPrintable(szoveg + QLatin1Char('\n')), stdout);
    return 0;
}

// The computer's server is made and run by the account scripts/server-service.sh makes for it,
// never by another that happens to own a folder above it.
const char *const SzerverFiok = "dulvemo-server";

// The value in effect, the one stored or else the one given (before it is stored), must leave the
// server's socket room.
int Adatkonyvtar(const QString &mappa)
{
    const QString tarolt = RegOlvas(false, QString(), Kulcs::SzerverAdatkonyvtar, QString());
    const QString hiba = AdatkonyvtarHiba(tarolt.isEmpty() ? mappa : tarolt);
    if (!hiba.isEmpty())
        return Hiba(hiba, 1);
    if (tarolt.isEmpty() && !RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, mappa))
        return Hiba(QStringLiteral("A „Szerver adatkönyvtár” telepítési érték nem írható."), 1);
    return Kiir(RegOlvas(false, QString(), Kulcs::SzerverAdatkonyvtar, QString()));
}

int AdatkonyvtarLetrehozas(const QString &mappa)
{
    const localserver::Result eredmeny = localserver::LocalServer::makeDataFolder(mappa, QLatin1String(SzerverFiok));
    return eredmeny.ok ? 0 : Hiba(eredmeny.reason, 1);
}

int Kiszolgalo(const QString &parancs, const QString &peldany)
{
    SqlBejelentkezesBetoltese();
    localserver::Instance helyi = HelyiPeldany(peldany);
    if (localserver::LocalServer::runningAsRoot())
        helyi.account = QLatin1String(SzerverFiok);
    localserver::LocalServer server(helyi);
    const localserver::Result eredmeny = parancs == QLatin1String("inditas") ? server.ensureRunning(300) : server.ensureCluster();
    if (eredmeny.ok)
        return 0;
    return Hiba(eredmeny.writer.isEmpty() ? eredmeny.reason : sys::accountBlock(eredmeny.writer, eredmeny.reason, sys::terminalColumns(STDERR_FILENO)), 1);
}

// Run by root, the tool keeps nothing of the environment it was started with (su -c keeps a user's,
// whose variables of Qt's and libpq's would choose files for root to read): root's own home, the
// system's PATH and a UTF-8 locale, before anything reads it.
void RootKornyezete()
{
    if (geteuid() != 0)
        return;
    const passwd *root = getpwuid(0);
    const QByteArray otthon = root ? QByteArray(root->pw_dir) : QByteArray("/root");
    clearenv();
    setenv("HOME", otthon.constData(), 1);
    setenv("PATH", "/usr/sbin:/usr/bin:/sbin:/bin", 1);
    setenv("LANG", "C.UTF-8", 1);
}

} // namespace

int main(int argc, char *argv[])
{
    if (const auto kilepes = localserver::LocalServer::helperRun(argc, argv))
        return *kilepes;
    // Root's own words that carry a value from outside pass as they are; the output of a program run
    // as the account stands under a line naming the account and the program.
    if ((argc == 2 || argc == 4) && qstrcmp(argv[1], "szures") == 0)
        return sys::copyAccountText(STDIN_FILENO, STDOUT_FILENO,
                                    argc == 4 ? sys::accountHeading(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) : QString())
                 ? 0
                 : 1;
#ifdef DULVEMO_KISZOLGALO_PROBA
    settings::setBaseFolder(qEnvironmentVariable("DULVEMO_BEALLITASOK"));
#endif
    RootKornyezete();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KALVORENTA"));
    QCoreApplication::setApplicationName(QStringLiteral("Dulvemo"));
    KonzolUzenetek uzenetek;
    ui::setMessageService(&uzenetek);
    const QStringList args = app.arguments().mid(1);
    const QString parancs = args.value(0);
    if (parancs == QLatin1String("adatkonyvtar") && args.size() == 2)
        return Adatkonyvtar(args[1]);
    if (parancs == QLatin1String("adatkonyvtar-letrehozas") && args.size() == 2)
        return AdatkonyvtarLetrehozas(args[1]);
    const QStringList peldanyos{QStringLiteral("mappa"), QStringLiteral("letrehozas"), QStringLiteral("inditas")};
    if (!peldanyos.contains(parancs) || args.size() > 2)
        return Hiba(QStringLiteral("Használat: dulvemo-kiszolgalo mappa|letrehozas|inditas [PÉLDÁNY] | adatkonyvtar MAPPA | "
                                   "adatkonyvtar-letrehozas MAPPA | szures [FIÓK PROGRAM]"),
                    2);
    const QString peldany = args.value(1, QStringLiteral("KALVORENTA"));
    const QString nevHiba = PeldanyNevHiba(peldany);
    if (!nevHiba.isEmpty())
        return Hiba(nevHiba, 2);
    return parancs == QLatin1String("mappa") ? Kiir(HelyiPeldanyKonyvtar(peldany)) : Kiszolgalo(parancs, peldany);
}
