// Backup of a company database or of the whole system into pg_dump archives with their
// information files.
#include "app/cegek.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/menunyitas.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/pgarchive.h"
#include "platform/settings/inifile.h"
#include "platform/system/system.h"
#include "platform/ui/filedialogservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// Section name of the information file. The restore looks its keys up under the same text, so a
// change on one side only would make it see an empty program type and refuse the backup.
const QString MentesInfo = QStringLiteral("Mentés információ");
const QString Megszakitva = QStringLiteral("Mentési folyamat megszakítva!");
const QString Sikeres = QStringLiteral("A mentés sikeresen befejeződött!");

// The name is cut to 50 characters before it is cleaned, so two long names that differ only after
// the 50th character give the same stem. RendszerMentesCegFajl() resolves such clashes with the
// id.
QString CegFajlTorzs(const QString &cegnev)
{
    return FajlnevTisztitas(cegnev.left(50));
}

// The chosen name with the dialog's default extension when it has none.
QString Kiterjesztessel(const QString &fajl, const QString &kiterjesztes)
{
    // "adat" becomes "adat.grm", while "adat.grs" is kept as typed, because any existing suffix
    // counts.
    return QFileInfo(fajl).suffix().isEmpty() ? fajl + QLatin1Char('.') + kiterjesztes : fajl;
}

} // namespace

// Exchanges the ending of the backup's name: "a.grm" and "a.grs" both give "a.gri". For reading,
// "a._grm" gives "a._gri", in any letter case. The ending is cut by length, five characters for
// "._grm" and otherwise four, so the name must carry a three-letter extension.
QString InformaciosFajlNev(const QString &backup, bool olvasashoz)
{
    if (olvasashoz && backup.toUpper().endsWith(QLatin1String("_GRM")))
        return backup.left(backup.size() - 5) + QLatin1String("._gri");
    return backup.left(backup.size() - 4) + QLatin1String(".gri");
}

// Needs the names of all companies, including this one, since the count below expects to find the
// company itself once. The system backup's information file and the company backups both get their
// names here; they agree only when both pass the same names and suffix.
QString RendszerMentesCegFajl(const QString &cegnev, int id, const QStringList &osszesCegnev, const QString &Utotag)
{
    const QString torzs = CegFajlTorzs(cegnev);
    // Compared without regard to case, because some file systems treat such names as one file. If
    // cleaning leaves the names unchanged, "Alfa" (id 3) and "alfa" (id 7) are counted twice and
    // become "Alfa_3" and "alfa_7", while a lone "Alfa" stays "Alfa".
    const auto azonos = std::count_if(osszesCegnev.begin(), osszesCegnev.end(),
                                      [&](const QString &masik) { return CegFajlTorzs(masik).compare(torzs, Qt::CaseInsensitive) == 0; });
    const QString azonosito = azonos > 1 ? QLatin1Char('_') + QString::number(id) : QString();
    return QStringLiteral("mentés_kv_dulvemo_") + torzs + azonosito + Utotag + QLatin1String(".grm");
}

QString AutomataMentesFajl(const QString &cegnev, const QDate &nap)
{
    return QStringLiteral("automata_mentés_kv_dulvemo_") + CegFajlTorzs(cegnev) + QLatin1Char('_') + DatumSzamjegyek(nap) + QLatin1String(".grm");
}

// Reads the companies straight from the database in the order the list shows. The result is a
// copy, so callers may move or reload Lista while they walk through it.
QList<TCegekForm::CegSor> TCegekForm::CegekSorai() const
{
    QList<CegSor> sorok;
    const QString rendezes = Lista->RendezesiMezo.isEmpty() ? QStringLiteral("CEGNEV") : Lista->RendezesiMezo;
    // The id as the last sort key gives companies of equal name a fixed order. A direction other
    // than exactly "DESC" counts as ascending.
    QSqlQuery q = db::exec(DataModule1->RendszerConnection(),
                           QStringLiteral("select id, cegnev, adatbazis from cegek order by %1 %2, id")
                               .arg(rendezes, Lista->RendezesiIrany == QLatin1String("DESC") ? QStringLiteral("desc") : QStringLiteral("asc")));
    while (q.next())
        sorok.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return sorok;
}

// Follows the current row of Lista: a caller that wants a certain company has to move the list
// there first.
TCegekForm::CegSor TCegekForm::AktualisCeg() const
{
    const QSqlRecord sor = Lista->aktualisRekord();
    return {sor.value(QStringLiteral("id")).toInt(), sor.value(QStringLiteral("cegnev")).toString(),
            sor.value(QStringLiteral("adatbazis")).toString()};
}

QString TCegekForm::MentesKonyvtar() const
{
    // The program's folder belongs to the installation: its users may not write there.
    return BeallitasOlvas(Beall::MentesPath, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// After a choice the window is left disabled, so that nothing else can be started during the work.
// Every caller that receives a name must therefore end with MunkaVege(), on its error paths too;
// after a cancel the window was never disabled.
QString TCegekForm::FajlValasztas(bool mentes, const QString &alap, const QString &szuro, const QString &kiterjesztes)
{
    QString fajl = mentes ? ui::fileDialogs().saveFileName(this, QStringLiteral("Mentés helye"), alap, szuro)
                          : ui::fileDialogs().openFileName(this, QStringLiteral("Visszatölteni kívánt állomány megadása"), alap, szuro);
    if (fajl.isEmpty()) {
        Informacio(mentes ? Megszakitva : QStringLiteral("Visszatöltési folyamat megszakítva!"), QStringLiteral("Információ"));
        return fajl;
    }
    if (mentes)
        fajl = Kiterjesztessel(fajl, kiterjesztes);
    // The folder is remembered as soon as it is chosen, whether or not the work then succeeds.
    // MentesKonyvtar() offers it next time.
    BeallitasIras(Beall::MentesPath, QFileInfo(fajl).absolutePath() + QLatin1Char('/'));
    setEnabled(false);
    return fajl;
}

// Counterpart of FajlValasztas(): enables the window again and brings it back to the front.
void TCegekForm::MunkaVege()
{
    setEnabled(true);
    raise();
    activateWindow();
}

bool TCegekForm::KiszolgaloGeprol(const QString &funkcio)
{
    // The archives are written and read by the server's own programs beside its data.
    if (SzerverGepen(Futas.SzerverNev))
        return true;
    Figyelmeztetes(QStringLiteral("A %1 funkció csak a kiszolgáló gépről (%2) indítható!").arg(funkcio, Futas.SzerverNev), QStringLiteral("Figyelmeztetés"));
    return false;
}

void TCegekForm::MentActExecute()
{
    if (!KiszolgaloGeprol(QStringLiteral("Mentés")))
        return;
    // With a single company there is nothing to choose from, so the whole system is backed up
    // without showing the menu. An empty list still opens the menu.
    if (Lista->modell()->rowCount() == 1)
        Teljesrendszersszescgmentse1Click();
    else
        MenuNyitas(MentMenu);
}

void TCegekForm::Kivlasztottcgmentse1Click()
{
    if (Lista->ures())
        return;
    const CegSor ceg = AktualisCeg();
    if (Kerdes(QStringLiteral("FIGYELEM!\r\n\r\nÖn a(z) %1 adatainak elmentésére készül!\r\n\r\n"
                              "Biztos benne, hogy szeretné elindítani a mentési folyamatot?")
                   .arg(ceg.cegnev),
               QStringLiteral("Figyelem"))
        != QMessageBox::Yes)
        return;
    const QString alap = QDir(MentesKonyvtar()).filePath(QStringLiteral("mentés_kv_dulvemo_") + CegFajlTorzs(ceg.cegnev) + QLatin1String(".grm"));
    const QString fajl = FajlValasztas(true, alap, QStringLiteral("Összes cégadat mentés fájl (*.grm)"), QStringLiteral("grm"));
    if (fajl.isEmpty())
        return;
    PozicioID = ceg.id;
    // AdatbazisMentes() reads the company from the current row again, so the list must not move
    // between the question and this call. It reports its own errors, and only success is announced
    // here.
    if (AdatbazisMentes(fajl, false, QString(), 0)) {
        Informacio(Sikeres, QStringLiteral("Információ"));
        Frissites();
    }
    MunkaVege();
}

// Backs up the system database first and then each company into the same folder. The first failure
// ends the run; files already finished stay where they are.
void TCegekForm::Teljesrendszersszescgmentse1Click()
{
    if (Kerdes(QStringLiteral("FIGYELEM!\r\n\r\nÖn a teljes rendszer elmentésére készül!\r\n"
                              "A teljes mentés magába foglalja az összes cég adatainak, valamint a rendszeradatbázis tartalmának mentését is!\r\n\r\n"
                              "A későbbi teljes visszatöltéshez a mentés folyamán létrehozott összes fájlra szükség lesz!\r\n\r\n"
                              "Biztos benne, hogy szeretné elindítani a mentési folyamatot?"),
               QStringLiteral("Figyelem"))
        != QMessageBox::Yes)
        return;
    const QString fajl = FajlValasztas(true, QDir(MentesKonyvtar()).filePath(QStringLiteral("KALVORENTA Dulvemo rendszerállomány mentés.grs")),
                                       QStringLiteral("Összes rendszermentés fájl (*.grs)"), QStringLiteral("grs"));
    if (fajl.isEmpty())
        return;
    Frissites();
    // One suffix for the whole run: the system backup writes it into the file names it lists, and
    // the company files below are saved with it. Taking the date anew for each file could make the
    // names differ around midnight.
    const QString utotag = QLatin1Char('_') + DatumSzamjegyek(sys::today());
    bool ok = AdatbazisMentes(fajl, true, utotag, 0);
    if (ok) {
        const QList<CegSor> cegek = CegekSorai();
        QStringList nevek;
        for (const CegSor &ceg : cegek)
            nevek << ceg.cegnev;
        Folyamatban().Mutat();
        Folyamatban().Lepesek(int(cegek.size()));
        for (const CegSor &ceg : cegek) {
            Folyamatban().Lepes();
            // The list is moved because AdatbazisMentes(), called with CegId 0, backs up the
            // company of the current row. Without this step the same company would be written
            // under every name.
            Lista->pozicionalas(ceg.id);
            PozicioID = ceg.id;
            ok = AdatbazisMentes(QDir(QFileInfo(fajl).absolutePath()).filePath(RendszerMentesCegFajl(ceg.cegnev, ceg.id, nevek, utotag)), false,
                                 QString(), 0);
            if (!ok)
                break;
        }
        Folyamatban().close();
        if (!ok)
            Figyelmeztetes(QStringLiteral("A felmerült hiba miatt a mentési folyamat meg lett szakítva!\r\n"
                                          "Hárítsa el a problémát, majd indítsa el újra a teljes rendszer lementését!"),
                           QStringLiteral("Figyelmeztetés"));
    }
    if (ok) {
        Informacio(Sikeres, QStringLiteral("Információ"));
        Frissites();
    }
    MunkaVege();
}

// Finds out which database is meant, lets MentesFajlokIrasa() write the files and then stamps the
// company's row. The company comes from CegId when that is positive, otherwise from the current
// row; a system backup uses none. With a positive CegId failures show no message and only the
// return value tells of them.
bool TCegekForm::AdatbazisMentes(const QString &FileName, bool Rendszer, const QString &Utotag, int CegId)
{
    QApplication::processEvents();
    HomokoraKurzor homokora;
    const bool automata = CegId > 0;
    CegSor ceg;
    if (automata) {
        // The company is read by its id, so an automatic backup does not depend on what the list
        // shows. An id that no longer exists ends it quietly.
        QSqlQuery q = db::exec(DataModule1->RendszerConnection(), QStringLiteral("select id, cegnev, adatbazis from cegek where id=?"), {CegId});
        if (!q.next())
            return false;
        ceg = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    } else if (!Rendszer) {
        ceg = AktualisCeg();
    }
    const QString adatbazis = Rendszer ? DataModule1->RendszerConnection().databaseName() : ceg.adatbazis;
    const QString hiba = (Rendszer ? QStringLiteral("A rendszerállomány mentése során hiba lépett fel, a mentés nem sikerült!")
                                   : QStringLiteral("A %1 adatainak mentése során hiba lépett fel, a mentés nem sikerült!").arg(ceg.cegnev))
                       + QStringLiteral("\r\n\r\nLehetséges okok:\r\n- korlátozott jogosultságú rendszermappákba (pl. Program Files, "
                                        "Programfájlok mappák) nem lehet mentést készíteni");
    // The name is checked before the dump is started with it; an empty name from a missing row is
    // meant to stop here as well.
    if (!ErvenyesAdatbazisNev(adatbazis)) {
        if (!automata)
            Figyelmeztetes(hiba, QStringLiteral("Figyelmeztetés"));
        return false;
    }
    if (!MentesFajlokIrasa(FileName, Rendszer, ceg, Utotag, adatbazis, automata, hiba))
        return false;
    // Only a company has a row to stamp. The order of the conditions matters: the update runs for
    // an automatic backup too, and only the message is held back. A failed stamp does not undo the
    // backup, since its files are already in place, so the result remains true.
    if (!Rendszer
        && !db::tryExec(DataModule1->RendszerConnection(),
                        QStringLiteral("update cegek set buildno=coalesce(buildno,0)+1, utolsomentes=now() where id=?"), {ceg.id})
        && !automata)
        Figyelmeztetes(QStringLiteral("A mentés időpontjának elmentése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
    return true;
}

bool TCegekForm::MentesFajlokIrasa(const QString &FileName, bool Rendszer, const CegSor &ceg, const QString &Utotag, const QString &adatbazis,
                                   bool csendes, const QString &hiba)
{
    const QString infoFajl = InformaciosFajlNev(FileName, false);
    // Returns false so that a failing step can report and leave in one statement; a silent backup
    // gets the same result without the message.
    const auto figyelmeztetes = [csendes](const QString &szoveg) {
        if (!csendes)
            Figyelmeztetes(szoveg, QStringLiteral("Figyelmeztetés"));
        return false;
    };
    const QString irasiHiba = QStringLiteral("Hiba történt a mentés információs fájl (%1) létrehozása közben!\r\n"
                                             "Ellenőrizze, hogy valóban van-e írási jogosultsága a megadott könyvtárban!")
                                  .arg(infoFajl);
    // Both files are written under names of their own in the target folder and renamed into place
    // only when the archive reads back: a failure leaves an older backup of the name as it was.
    QTemporaryFile archivum(QFileInfo(FileName).absolutePath() + QLatin1String("/.dulvemo-mentes-XXXXXX"));
    if (!archivum.open())
        return figyelmeztetes(irasiHiba);
    // open() has created the file under a unique name; closing it frees the handle for the dump,
    // which writes to that name. The object still removes the file when it goes out of scope,
    // until that is switched off below.
    archivum.close();
    // The information file has no temporary object of its own, so the guard removes it on every
    // way out. After a successful rename nothing is left under this name and the removal has no
    // effect.
    const QString ideiglenesInfo = archivum.fileName() + QLatin1String(".gri");
    const auto takaritas = qScopeGuard([&] { QFile::remove(ideiglenesInfo); });

    // Server and login are those of the system connection; only the database is exchanged. A
    // company can thus be backed up without being the one in use.
    db::ConnectParams kapcsolat = db::paramsOf(TDataModule1::RendszerConnectionNev);
    kapcsolat.database = adatbazis;
    if (!localserver::dumpDatabase(kapcsolat, archivum.fileName(), -1).ok())
        return figyelmeztetes(hiba);
    // Reading the archive back shows that the dump can be opened, and also yields the version
    // written below as "DB version".
    const localserver::ArchiveInfo olvasott = localserver::readArchive(archivum.fileName());
    if (!olvasott.ok)
        return figyelmeztetes(hiba);

    settings::IniFile info;
    // The restore accepts only this exact program type, and it compares the program version below
    // with its own to refuse backups from a newer build.
    info.setValue(MentesInfo, QStringLiteral("Program típus"), QStringLiteral("R1"));
    info.setValue(MentesInfo, QStringLiteral("Program neve"), QStringLiteral("KALVORENTA Dulvemo"));
    info.setValue(MentesInfo, QStringLiteral("Program verzió"), Futas.ProgramVerzio);
    // The restore tells the two kinds apart by this key: it must be "1" for a system backup and
    // anything else for a company. That matters because "a.grs" and "a.grm" share the information
    // file "a.gri".
    if (Rendszer)
        info.setValue(MentesInfo, QStringLiteral("Rendszeradatbázis"), QStringLiteral("1"));
    else
        info.setValue(MentesInfo, QStringLiteral("Mentett cég neve"), ceg.cegnev);
    info.setValue(MentesInfo, QStringLiteral("Adatbázis eredeti neve"), adatbazis);
    const QDateTime most = sys::now();
    info.setValue(MentesInfo, QStringLiteral("Mentés dátuma"), RovidDatum(most.date()) + QLatin1Char(' ') + most.time().toString(QStringLiteral("H:mm:ss")));
    if (Rendszer) {
        const QList<CegSor> cegek = CegekSorai();
        QStringList nevek;
        for (const CegSor &c : cegek)
            nevek << c.cegnev;
        // The company files do not exist yet; their names are worked out with the same function
        // and suffix that the caller uses afterwards. The keys run from Fajl1, so three companies
        // give Fajl1 to Fajl3.
        for (int i = 0; i < cegek.size(); ++i)
            info.setValue(QStringLiteral("Cégek"), QStringLiteral("Fajl") + QString::number(i + 1),
                          RendszerMentesCegFajl(cegek[i].cegnev, cegek[i].id, nevek, Utotag));
        info.setValue(MentesInfo, QStringLiteral("Cégek száma"), QString::number(cegek.size()));
    }
    info.setValue(QStringLiteral("SQL Version"), QStringLiteral("Master db version"), AdatbazisVerzio(DataModule1->RendszerConnection(), adatbazis));
    info.setValue(QStringLiteral("SQL Version"), QStringLiteral("DB version"), olvasott.archiveVersion);
    if (!info.save(ideiglenesInfo))
        return figyelmeztetes(irasiHiba);

    // Both names lie in the same folder, so this is a rename within one file system and no data is
    // copied. Until this line a failure has not touched the target names.
    if (std::rename(QFile::encodeName(archivum.fileName()).constData(), QFile::encodeName(FileName).constData()) != 0)
        return figyelmeztetes(hiba);
    // The archive now belongs to the target name, so the temporary object must no longer delete
    // anything.
    archivum.setAutoRemove(false);
    if (std::rename(QFile::encodeName(ideiglenesInfo).constData(), QFile::encodeName(infoFajl).constData()) != 0)
        return figyelmeztetes(irasiHiba);
    return true;
}
