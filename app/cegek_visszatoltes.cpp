// Restore of a company database or of the whole system from pg_dump archives. Every archive is
// restored into a new database first; the databases in use are exchanged for the restored ones
// only when all of them restored, so that a failure leaves the server as it was.
#include "app/cegek.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/menunyitas.h"
#include "app/main.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/pgarchive.h"
#include "platform/settings/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSqlQueryModel>
#include <QSqlQuery>
#include <QThread>

namespace {

// Must be the same text as the section name used when the backup is written; otherwise every
// lookup comes back empty and the backup is refused as having no valid information file.
const QString MentesInfo = QStringLiteral("Mentés információ");
const QString Sikeres = QStringLiteral("A visszatöltés sikeresen befejeződött!");
const QString Ujrainditas = QStringLiteral("A visszatöltés után a program azonnali újraindítása szükséges!");

// The scratch names of a restore: never a generated company name, as those hold no "_".
QString UjNev(const QString &adatbazis)
{
    return adatbazis + QLatin1String("_visszatoltes");
}

QString RegiNev(const QString &adatbazis)
{
    return adatbazis + QLatin1String("_regi");
}

// Returns false so that a failed check can warn and leave in one statement.
bool Figyelmeztet(const QString &szoveg)
{
    Figyelmeztetes(szoveg, QStringLiteral("Figyelmeztetés"));
    return false;
}

// A "Cégek" entry names a file beside the system backup, nothing else.
bool PuszteFajlnev(const QString &nev)
{
    return !nev.isEmpty() && nev != QLatin1String(".") && nev != QLatin1String("..") && !nev.contains(QLatin1Char('/'))
        && !nev.contains(QLatin1Char('\\'));
}

// The connection opened by SzerverKapcsolodasCsendes(). The helpers below work through it, so they
// may be called only between that call and the scope guard that closes it. It must not be
// connected to a database being exchanged, because PostgreSQL does not rename the current database
// of a session.
QSqlDatabase Szerver()
{
    return DataModule1->SzerverConnection();
}

bool Letezik(const QString &adatbazis)
{
    return AdatbazisLetezik(Szerver(), adatbazis);
}

// Ends the other sessions of the databases and waits until the server has let them go.
bool KapcsolatokVege(const QStringList &adatbazisok)
{
    // All sessions are told to end first and are waited for together afterwards, so that one slow
    // session does not delay the request to the others.
    for (const QString &a : adatbazisok)
        KapcsolatokBontasa(Szerver(), a);
    // At most 500 rounds with a pause of 10 ms, so about five seconds plus the time of the
    // queries; after that the exchange is given up. The names travel as one text joined with "|"
    // and are split again by the server, so a name must not contain that character.
    for (int i = 0; i < 500; ++i) {
        if (!db::exists(Szerver(), QStringLiteral("select 1 from pg_stat_activity where datname = any(string_to_array(?, '|')) "
                                                  "and pid<>pg_backend_pid()"),
                        {adatbazisok.join(QLatin1Char('|'))}))
            return true;
        QThread::msleep(10);
    }
    return false;
}

// A database that does not exist counts as dropped, which lets callers clean up without checking
// first. "force" ends the sessions still connected, unlike the deletion of a company, which
// refuses when someone is using it.
bool Eldobas(const QString &adatbazis)
{
    return !Letezik(adatbazis) || db::tryExec(Szerver(), QStringLiteral("drop database %1 with (force)").arg(db::quoteIdentifier(adatbazis)));
}

// Does nothing for a connection that is still open. Otherwise it opens the connection with its
// stored parameters, which must therefore outlive the closing.
void KapcsolatVisszaallitas(const QString &nev)
{
    if (!db::isOpen(nev))
        db::open(nev, db::paramsOf(nev));
}

} // namespace

void TCegekForm::VisszatoltesActExecute()
{
    if (!KiszolgaloGeprol(QStringLiteral("Visszatöltés")))
        return;
    MenuNyitas(ToltMenu);
}

void TCegekForm::Kivlasztottcgvisszatltse1Click()
{
    if (Lista->ures())
        return;
    const CegSor ceg = AktualisCeg();
    if (Kerdes(QStringLiteral("FIGYELEM!\r\n\r\nÖn a(z) %1 adatainak fájlból történő visszatöltésére készül! A visszatöltés során a jelenlegi "
                              "adatok felülírásra kerülnek!\r\n\r\nAz adatok visszatöltését akkor ajánlott elindítani, amikor más felhasználók "
                              "nem használják a programot ebbe a cégbe bejelentkezve!\r\n\r\n"
                              "Biztos benne, hogy szeretné felülírni az eddigi adatokat?")
                   .arg(ceg.cegnev),
               QStringLiteral("Figyelem"))
        != QMessageBox::Yes)
        return;
    const QString fajl = FajlValasztas(false, MentesKonyvtar(), QStringLiteral("Összes cégadat mentés fájl (*.grm *._grm)"), QString());
    if (fajl.isEmpty())
        return;
    // Reads the target company from the current row again, which has to be the one named in the
    // question. Refusals are reported inside, so a false result needs no further message here.
    if (AdatbazisVisszatoltes(DataModule1->RendszerConnection(), fajl, false, false, false)) {
        Informacio(Sikeres, QStringLiteral("Információ"));
        // The connection of the company in use was closed for the exchange and is not reopened
        // after a success, so the program has to stop here. The window is enabled before the
        // shutdown, and the return keeps MunkaVege() from running twice.
        if (ceg.id == Futas.AktCegID) {
            Informacio(Ujrainditas, QStringLiteral("Információ"));
            MunkaVege();
            if (TMainForm *foablak = EgyPeldany<TMainForm>())
                foablak->ProgramLeallitas();
            return;
        }
    }
    MunkaVege();
}

// Works in two parts: checks of the information file that change nothing on the server, then the
// restore itself. CsakEllenorzes stops between them, which is how the system restore examines its
// files in advance. A false result means that a message was shown or that the user declined.
bool TCegekForm::AdatbazisVisszatoltes(const QSqlDatabase &Conn, const QString &FileName, bool Rendszer, bool Teljes, bool CsakEllenorzes)
{
    // A pipe or a device would keep its reader waiting: only a plain file is read.
    const QFileInfo mentes(FileName);
    if (!mentes.exists())
        return Figyelmeztet(QStringLiteral("A mentésállomány (%1) nem található!").arg(FileName));
    if (!mentes.isFile())
        return Figyelmeztet(QStringLiteral("A mentésállomány (%1) nem szabályos fájl!").arg(FileName));
    const QString infoFajl = InformaciosFajlNev(FileName, true);
    const QString griHiba = QStringLiteral("A mentésállományt kísérő GRI kiterjesztésű információs fájl hiányzik vagy érvénytelen!\r\n(%1)").arg(infoFajl);
    settings::IniFile info;
    // A missing information file is not caught here: the values then stay empty and the check of
    // the program type below refuses the backup. This message is for a file that exists but cannot
    // be read.
    if (QFileInfo::exists(infoFajl) && (!QFileInfo(infoFajl).isFile() || !info.load(infoFajl)))
        return Figyelmeztet(QStringLiteral("Hiba történt a mentés információs fájl (%1) beolvasása közben!\r\n"
                                           "Ellenőrizze, hogy valóban van-e olvasási jogosultsága a megadott fájlhoz!")
                                .arg(infoFajl));
    const QString tipus = info.value(MentesInfo, QStringLiteral("Program típus")).trimmed();
    // The information file must describe this kind of backup: x.grs and x.grm share x.gri.
    if (tipus.isEmpty() || (info.value(MentesInfo, QStringLiteral("Rendszeradatbázis")) == QLatin1String("1")) != Rendszer)
        return Figyelmeztet(griHiba);
    if (tipus != QLatin1String("R1"))
        return Figyelmeztet(QStringLiteral("A mentésállomány (%1) nem kompatilibis ezzel a programmal!").arg(FileName));
    if (BuildSzam(Futas.ProgramVerzio) < BuildSzam(info.value(MentesInfo, QStringLiteral("Program verzió"), QStringLiteral("0.0.0.0"))))
        return Figyelmeztet(QStringLiteral("A mentésállomány (%1) nem tölthető be, mert a program egy frissebb verziójával készült!").arg(FileName));

    const QString eredeti = info.value(MentesInfo, QStringLiteral("Adatbázis eredeti neve")).trimmed();
    const QString rendszerAdatbazis = DataModule1->RendszerConnection().databaseName();
    QString cel;
    // Files of a system backup go back under the database name they were saved from. A single
    // company backup goes into the database of the current row, whatever its original name, so one
    // company's data can be loaded into another after the question below.
    if (Rendszer || Teljes) {
        if (eredeti.isEmpty())
            return Figyelmeztet(
                QStringLiteral("A mentésállomány (%1) nem tölthető be, mert az adatbázis eredeti nevét tároló bejegyzés hiányos!").arg(FileName));
        cel = eredeti;
    } else {
        cel = AktualisCeg().adatbazis;
    }
    // The name goes into DDL: only a name this program generates, and a company file never names
    // the system database nor the system backup a company.
    if ((!eredeti.isEmpty() && !ErvenyesAdatbazisNev(eredeti)) || (Rendszer && eredeti != rendszerAdatbazis)
        || (Teljes && eredeti == rendszerAdatbazis) || !ErvenyesAdatbazisNev(cel))
        return Figyelmeztet(griHiba);
    if (!Rendszer && !Teljes) {
        const QString mentettNev = info.value(MentesInfo, QStringLiteral("Mentett cég neve"));
        // The comparison is exact, so a company renamed since the backup leads to the question as
        // well. Declining ends the restore without a further message.
        if (mentettNev != AktualisCeg().cegnev
            && Kerdes(QStringLiteral("Figyelem! A mentésállomány \"%1\" adatait tartalmazza!\r\nBiztos folytatni kívánja az adatok visszatöltését?")
                          .arg(mentettNev),
                      QStringLiteral("Figyelem"))
                   != QMessageBox::Yes)
            return false;
    }
    if (Rendszer) {
        // The list is refilled only by the check of a system backup; the checks of its company
        // files leave it alone. An entry looks like "Fajl1=a.grm".
        VisszatoltendoCegekListaja.clear();
        for (const auto &sor : info.section(QStringLiteral("Cégek"))) {
            if (!PuszteFajlnev(sor.second))
                return Figyelmeztet(griHiba);
            VisszatoltendoCegekListaja << sor.first + QLatin1Char('=') + sor.second;
        }
        if (VisszatoltendoCegekListaja.isEmpty())
            return Figyelmeztet(QStringLiteral("A mentésállomány (%1) nem tölthető be, mert a cégmentés fájlneveinek felsorolására vonatkozó "
                                               "bejegyzés hiányos!")
                                    .arg(FileName));
    }
    const QString mentettVerzio = info.value(QStringLiteral("SQL Version"), QStringLiteral("Master db version"));
    // Up to here nothing on the server has changed and the archive itself has not been opened; a
    // caller that only checks has to test the archive on its own.
    if (CsakEllenorzes)
        return true;

    HomokoraKurzor homokora;
    QApplication::processEvents();
    if (!localserver::readArchive(FileName).ok || !SzerverKapcsolodasCsendes())
        return VisszatoltesiHiba(FileName, mentettVerzio);
    // Set up only once the connection is open; from here on every return closes it.
    const auto szerverBezaras = qScopeGuard([] { db::close(TDataModule1::SzerverConnectionNev); });
    QString hiba;
    // The long part of the work runs beside the live database, which stays usable meanwhile. A
    // failure leaves it untouched, and Betoltes() has already dropped its scratch copy.
    if (!Betoltes(FileName, UjNev(cel), hiba))
        return VisszatoltesiHiba(FileName, mentettVerzio);
    // The company in use lets its database go just for the exchange.
    const bool hasznalatban = cel == db::paramsOf(TDataModule1::MainConnectionNev).database && db::isOpen(TDataModule1::MainConnectionNev);
    // PostgreSQL does not rename a database while another session is connected to it, and the
    // program's own connection would be one.
    if (hasznalatban)
        db::close(TDataModule1::MainConnectionNev);
    const bool ok = Csere({{UjNev(cel), cel}}, {});
    if (!ok) {
        // The exchange did not happen, so the restored copy is dropped and the old database, still
        // under its name, is connected again.
        Eldobas(UjNev(cel));
        if (hasznalatban)
            KapcsolatVisszaallitas(TDataModule1::MainConnectionNev);
        return VisszatoltesiHiba(FileName, mentettVerzio);
    }
    Q_UNUSED(Conn)
    return true;
}

// Creates the database uj and fills it from the archive. On success the caller owns it and has to
// exchange or drop it; on failure it has been dropped here and hiba names what failed: the
// database if it could not be created, the file if it could not be restored.
bool TCegekForm::Betoltes(const QString &fajl, const QString &uj, QString &hiba)
{
    // A scratch database left by a restore that was broken off is ours to drop.
    if (!Eldobas(uj) || !AdatbazisLetrehozas(uj)) {
        hiba = uj;
        return false;
    }
    // The login of the server connection is used, pointed at the new database.
    db::ConnectParams cel = db::paramsOf(TDataModule1::SzerverConnectionNev);
    cel.database = uj;
    if (localserver::restoreArchive(cel, fajl, -1).ok())
        return true;
    Eldobas(uj);
    hiba = fajl;
    return false;
}

// Puts restored databases in place of the live ones and removes those in eltavolitandok. For the
// pair "c1_visszatoltes", "c1" the live c1 becomes c1_regi, c1_visszatoltes becomes c1, and
// c1_regi is dropped at the end. On false the live databases keep their names, and the scratch
// copies are left for the caller to drop.
bool TCegekForm::Csere(const QList<QPair<QString, QString>> &parok, const QStringList &eltavolitandok)
{
    QStringList erintett = eltavolitandok;
    for (const auto &par : parok)
        erintett << par.first << par.second;
    // A "_regi" database left by an earlier exchange would block the rename to that name, so it
    // goes first. If it cannot be dropped, nothing has been renamed yet.
    for (const QString &a : std::as_const(erintett))
        if (!Eldobas(RegiNev(a)))
            return false;
    // Renaming needs both names of a pair free of sessions, so the restored copies are waited for
    // as well as the live databases.
    if (!KapcsolatokVege(erintett))
        return false;
    QStringList regiek;
    const auto atnevezes = [](const QString &mit, const QString &mire) {
        db::exec(Szerver(), QStringLiteral("alter database %1 rename to %2").arg(db::quoteIdentifier(mit), db::quoteIdentifier(mire)));
    };
    // The renames of one transaction take effect together or not at all.
    const bool ok = db::transaction(Szerver(), [&] {
        // Emptied inside the body, so that running it again would not collect the same names
        // twice.
        regiek.clear();
        for (const auto &par : parok) {
            // The old database has to move aside before the new one can take its name, as database
            // names are unique on a server. If the target is gone, as with a company deleted since
            // the backup, only the second rename is needed.
            if (Letezik(par.second)) {
                atnevezes(par.second, RegiNev(par.second));
                regiek << RegiNev(par.second);
            }
            atnevezes(par.first, par.second);
        }
        // These are only renamed here as well, so that a failure still brings them back; dropping
        // them now could not be undone.
        for (const QString &a : eltavolitandok) {
            if (Letezik(a)) {
                atnevezes(a, RegiNev(a));
                regiek << RegiNev(a);
            }
        }
    });
    if (!ok)
        return false;
    // DROP DATABASE cannot run inside a transaction block, so it waits for the commit. A failed
    // drop is ignored: the exchange is already complete, and the next exchange of the same
    // database removes the leftover at its start.
    for (const QString &regi : std::as_const(regiek))
        Eldobas(regi);
    return true;
}

// Shows the likely causes and returns false for the caller to pass on. It asks the system
// connection for the server's version, so that connection has to be open.
bool TCegekForm::VisszatoltesiHiba(const QString &file, const QString &mentettVerzio)
{
    // This variable holds the last cause in the message, not a success flag. The general wording
    // stays when either version is unknown.
    QString ok = QStringLiteral("\r\n- a mentésállomány SQL verziója újabb, mint a jelenleg használt SQL szerver verziója");
    const QString szerverVerzio = AdatbazisVerzio(DataModule1->RendszerConnection(), DataModule1->RendszerConnection().databaseName());
    if (!mentettVerzio.isEmpty() && !szerverVerzio.isEmpty()) {
        // With the server at 15 and the backup at 16 the message names both versions; with the
        // server at 16 and the backup at 15 this cause cannot apply and is left out. A text that
        // is not a number counts as 0.
        ok = szerverVerzio.toLongLong() < mentettVerzio.toLongLong()
               ? QStringLiteral("\r\n- a mentésállomány SQL verziója újabb (%1), mint a jelenleg használt SQL szerver verziója (%2)")
                     .arg(mentettVerzio, szerverVerzio)
               : QString();
    }
    return Figyelmeztet(QStringLiteral("A fájl (%1) visszatöltése során hiba lépett fel!\r\n\r\nLehetséges okok:\r\n"
                                       "- más felhasználó is használja a felülírni kívánt adatbázist\r\n- a mentésállomány megsérült")
                            .arg(file)
                        + ok);
}

// Restores in three stages: check all files, load each into a scratch database, then exchange them
// in one step. The live databases are touched only in the last stage, so a damaged file among many
// costs time but no data.
void TCegekForm::Teljesrendszervisszatltse1Click()
{
    if (Kerdes(QStringLiteral("FIGYELEM!\r\n\r\nÖn egy korábbi rendszerállapot helyreállítására készül!\r\n"
                              "A korábbi rendszerállapot helyreállításával a jelenlegi adatok az összes cégben el fognak veszni!\r\n\r\n"
                              "Kérjük a visszatöltést csak akkor indítsa el, ha más felhasználók jelenleg nem használják a programot!\r\n\r\n"
                              "Biztos benne, hogy szeretné felülírni az eddigi összes adatot a korábbi rendszerállapot szerint?"),
               QStringLiteral("Figyelem"))
        != QMessageBox::Yes)
        return;
    const QString fajl = FajlValasztas(false, MentesKonyvtar(), QStringLiteral("Összes rendszermentés fájl (*.grs)"), QString());
    if (fajl.isEmpty())
        return;
    QList<QPair<QString, QString>> fajlok;
    // The preparation reports its own errors. Nothing has been opened or created yet, so enabling
    // the window is all that remains to do.
    if (!RendszerVisszatoltesElokeszites(fajl, fajlok)) {
        MunkaVege();
        return;
    }
    Folyamatban().Mutat(QStringLiteral("Kapcsolódás a kiszolgálóhoz"));
    QApplication::processEvents();
    if (!SzerverKapcsolodasCsendes()) {
        Folyamatban().close();
        MunkaVege();
        return;
    }
    const auto szerverBezaras = qScopeGuard([] { db::close(TDataModule1::SzerverConnectionNev); });
    HomokoraKurzor homokora;
    // Every file into a database of its own; the first failure drops what was restored so far.
    Folyamatban().Uzenet(QStringLiteral("Cégadatok visszatöltése..."));
    Folyamatban().Lepesek(int(fajlok.size()));
    // Pairs of scratch name and final name, added only after a successful load; the list is thus
    // also the list of what has to be dropped on a failure.
    QList<QPair<QString, QString>> parok;
    for (const auto &[forras, cel] : std::as_const(fajlok)) {
        QApplication::processEvents();
        QString hiba;
        // Betoltes() has dropped the copy that failed; the loop below drops the ones finished
        // before it.
        if (!Betoltes(forras, UjNev(cel), hiba)) {
            for (const auto &par : std::as_const(parok))
                Eldobas(par.first);
            Folyamatban().close();
            VisszatoltesiHiba(forras, QString());
            MunkaVege();
            return;
        }
        parok.append({UjNev(cel), cel});
        Folyamatban().Lepes();
    }
    // The companies of today that the backup does not hold go as well, as the question said.
    QStringList eltavolitandok;
    // This reads today's companies, so it has to happen before the system connection is closed and
    // its database replaced by the one from the backup.
    for (const CegSor &ceg : CegekSorai()) {
        const bool visszatoltott = std::any_of(parok.begin(), parok.end(), [&](const auto &p) { return p.second == ceg.adatbazis; });
        // A database that was restored must not appear here: Csere() handles the removals after
        // the pairs and would move the fresh copy aside again. The name check keeps other names
        // out of the renaming, and a database shared by two rows is listed once.
        if (!visszatoltott && ErvenyesAdatbazisNev(ceg.adatbazis) && !eltavolitandok.contains(ceg.adatbazis))
            eltavolitandok << ceg.adatbazis;
    }
    Folyamatban().Uzenet(QStringLiteral("Rendszeradatbázis visszatöltése"));
    QApplication::processEvents();
    // The list's model still holds a query on the system connection, so it is cleared before that
    // connection is closed.
    Lista->modell()->clear();
    db::close(TDataModule1::MainConnectionNev);
    // The system database is itself among the pairs, so both connections have to be closed before
    // the exchange. The server connection carries on alone.
    db::close(TDataModule1::RendszerConnectionNev);
    const bool ok = Csere(parok, eltavolitandok);
    Folyamatban().close();
    if (!ok) {
        for (const auto &par : std::as_const(parok))
            Eldobas(par.first);
        // The connections come back before the list is refreshed and the error shown, because both
        // need the system connection.
        KapcsolatVisszaallitas(TDataModule1::RendszerConnectionNev);
        KapcsolatVisszaallitas(TDataModule1::MainConnectionNev);
        Frissites();
        VisszatoltesiHiba(fajl, QString());
        MunkaVege();
        return;
    }
    // The connections stay closed after a success, so the program can only shut down from here. A
    // fresh start connects to the restored databases.
    Informacio(Sikeres, QStringLiteral("Információ"));
    Informacio(Ujrainditas, QStringLiteral("Információ"));
    MunkaVege();
    if (TMainForm *foablak = EgyPeldany<TMainForm>())
        foablak->ProgramLeallitas();
}

// Checks the system backup and every company file it lists, and fills fajlok with pairs of file
// and target database, the system first. It creates nothing on the server, and a single bad file
// refuses the whole restore.
bool TCegekForm::RendszerVisszatoltesElokeszites(const QString &FileName, QList<QPair<QString, QString>> &fajlok)
{
    if (!AdatbazisVisszatoltes(DataModule1->RendszerConnection(), FileName, true, false, true))
        return false;
    // The check-only call above looked at the information file alone, so the archive is opened
    // here.
    if (!localserver::readArchive(FileName).ok)
        return VisszatoltesiHiba(FileName, QString());
    // The information file is read again because the check keeps its contents to itself; it has
    // just been found valid, with a non-empty database name.
    settings::IniFile info;
    info.load(InformaciosFajlNev(FileName, true));
    fajlok = {{FileName, info.value(MentesInfo, QStringLiteral("Adatbázis eredeti neve")).trimmed()}};
    const QStringList sorok = VisszatoltendoCegekListaja;
    const QDir mappa = QFileInfo(FileName).absoluteDir();
    for (const QString &sor : sorok) {
        // Company files are looked for beside the chosen system backup, so a whole set can be
        // moved to another folder. The entry "Fajl1=a.grm" leads to a.grm there.
        const QString ceg = mappa.filePath(KarakterUtaniResz(sor, QLatin1Char('=')));
        if (!AdatbazisVisszatoltes(DataModule1->RendszerConnection(), ceg, false, true, true))
            return false;
        if (!localserver::readArchive(ceg).ok)
            return VisszatoltesiHiba(ceg, QString());
        settings::IniFile cegInfo;
        cegInfo.load(InformaciosFajlNev(ceg, true));
        const QString cel = cegInfo.value(MentesInfo, QStringLiteral("Adatbázis eredeti neve")).trimmed();
        // Two files for one database would share a scratch name, and loading the second would drop
        // the first. The system database is already in the list, so it is covered by the same
        // test.
        if (std::any_of(fajlok.begin(), fajlok.end(), [&](const auto &f) { return f.second == cel; }))
            return Figyelmeztet(QStringLiteral("A mentésállományt kísérő GRI kiterjesztésű információs fájl hiányzik vagy érvénytelen!\r\n(%1)")
                                    .arg(InformaciosFajlNev(ceg, true)));
        fajlok.append({ceg, cel});
    }
    VisszatoltendoCegekListaja = sorok;
    return true;
}
