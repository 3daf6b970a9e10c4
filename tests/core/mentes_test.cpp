/*
 * Backs up and restores companies through the real forms and a test database server, then checks
 * the files, the databases, the messages shown and the processes started. A test queues the
 * answers for the message boxes and file dialogs first, then calls a menu handler, which uses them
 * up in order, and finally reads the recorded texts. The base fixture handles a single company, a
 * derived one handles the whole system with two more companies, and another handles the unattended
 * daily backup of the main form. The process runner and the clock are global hooks, so a test that
 * replaces them affects all that runs until they are reset.
 */
#include "core/common.h"
#include "core/dmunit.h"
#include "core/lists/keresolista.h"
#include "app/cegek.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/pgarchive.h"
#include "platform/system/process.h"
#include "platform/system/system.h"
#include "tests/fixture/cegteszt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so comparisons
// against earlier content also catch a file that has disappeared.
QByteArray Tartalom(const QString &fajl)
{
    QFile f(fajl);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT leaves this function alone, not the calling test. The file is closed on return, so
// the content is on disk before the next step reads it.
void Iras(const QString &fajl, const QByteArray &tartalom)
{
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tartalom);
}

const QString GriHiba = QStringLiteral("A mentésállományt kísérő GRI kiterjesztésű információs fájl hiányzik vagy érvénytelen!\r\n(%1)");

} // namespace

// Holds the scripted file dialogs, a temporary folder for the backups, the form under test and a
// record of the processes started. Answers left unused by one step would be taken by the next, so
// a test queues just as many as the handler will ask for.
class Mentes : public CegTeszt {
protected:
    void SetUp() override
    {
        CegTeszt::SetUp();
        Futas.ProgramVerzio = ProgramVerzioSzoveg();
        m_dialogs = std::make_unique<ScriptedFileDialogs>();
        m_mappa = std::make_unique<QTemporaryDir>();
        // Records the process and then really runs it, so tests can inspect arguments and
        // environment without changing the outcome. It captures this, which is why TearDown has to
        // remove it before the fixture is gone.
        sys::setProcessRunner([this](const sys::Process &p) {
            m_inditott << p;
            return sys::startAndWait(p);
        });
        // Brings the warehouses of the company in use to two. Later tests count on that: 2 means
        // the state at backup time, 3 means a row added afterwards is still there.
        sql(QStringLiteral("insert into raktar (megnevezes) values ('Második raktár')"));
    }

    void TearDown() override
    {
        // Also removes the failing runners that some tests install, so they cannot reach the next
        // test.
        sys::setProcessRunner({});
        db::close(TDataModule1::SzerverConnectionNev);
        // Nothing of a restore may stay behind on the server.
        EXPECT_EQ(adatbazisok(QStringLiteral("%\\_visszatoltes")) + adatbazisok(QStringLiteral("%\\_regi")), QStringList());
        // The form is destroyed before the base class takes down the environment it was built in.
        m_urlap.reset();
        CegTeszt::TearDown();
    }

    // Creates the form on first use and keeps it for the rest of the test. The company list is
    // queried at creation, so a test that adds companies later calls GenerateQuery again before
    // selecting one.
    TCegekForm &urlap()
    {
        if (!m_urlap) {
            m_urlap = std::make_unique<TCegekForm>();
            m_urlap->GenerateQuery();
        }
        return *m_urlap;
    }

    QString ut(const QString &nev) const { return m_mappa->filePath(nev); }

    // Selects the company, queues a Yes and the file name, and runs the handler. The recorded
    // texts are cleared just before that, so the success message found can come from this run
    // alone. False covers any other end, and the caller reads the messages to learn which.
    bool cegMentes(int cegId, const QString &fajl)
    {
        urlap().Lista->pozicionalas(cegId);
        m_messages->answer(QMessageBox::Yes);
        m_dialogs->answer(fajl);
        m_messages->clear();
        urlap().Kivlasztottcgmentse1Click();
        return m_messages->texts().contains(QStringLiteral("A mentés sikeresen befejeződött!"));
    }

    // The first answer goes to the opening question; a second one is needed when the backup
    // belongs to another company. Callers look at texts().mid(1), because entry 0 is that opening
    // question.
    void cegVisszatoltes(int cegId, const QString &fajl, const QList<QMessageBox::StandardButton> &valaszok = {QMessageBox::Yes})
    {
        urlap().Lista->pozicionalas(cegId);
        for (const auto v : valaszok)
            m_messages->answer(v);
        m_dialogs->answer(fajl);
        m_messages->clear();
        urlap().Kivlasztottcgvisszatltse1Click();
    }

    // The argument is a LIKE pattern, in which an unescaped underscore matches any character;
    // TearDown escapes it to find the literal endings. A plain name passed here can match more
    // than itself, which makes an empty result all the stronger.
    QStringList adatbazisok(const QString &minta) const
    {
        QStringList nevek;
        TestServer::instance().onDatabase(QStringLiteral("postgres"), [&](const QSqlDatabase &conn) {
            QSqlQuery q = db::exec(conn, QStringLiteral("select datname from pg_database where datname like ? order by 1"), {minta});
            while (q.next())
                nevek << q.value(0).toString();
        });
        return nevek;
    }

    // Gives one string per row with the fields joined by "|", as in "1|true". A null field becomes
    // an empty text, so it cannot be told from an empty value unless the statement does so.
    static QStringList sorok(const QString &adatbazis, const QString &statement)
    {
        QStringList eredmeny;
        TestServer::instance().onDatabase(adatbazis, [&](const QSqlDatabase &conn) {
            QSqlQuery q = db::exec(conn, statement);
            while (q.next()) {
                QStringList mezok;
                for (int i = 0; i < q.record().count(); ++i)
                    mezok << q.value(i).toString();
                eredmeny << mezok.join(QLatin1Char('|'));
            }
        });
        return eredmeny;
    }

    // Changes a value of an information file, or removes it with an empty value.
    static void griModositas(const QString &gri, const QString &kulcs, const QString &ertek)
    {
        QStringList sorok = QString::fromUtf8(Tartalom(gri)).split(QStringLiteral("\r\n"));
        bool megvan = false;
        for (QString &sor : sorok) {
            // The equals sign is part of the prefix, so "Fajl1" does not also hit a line beginning
            // with "Fajl10=".
            if (sor.startsWith(kulcs + QLatin1Char('='))) {
                // It is a null QString that removes the entry, leaving a blank line in its place
                // so the other lines keep their positions. An empty but non-null value would keep
                // the key with nothing after it.
                sor = ertek.isNull() ? QString() : kulcs + QLatin1Char('=') + ertek;
                megvan = true;
            }
        }
        // A key the file does not have goes to index 1, directly below the first section header,
        // so it belongs to that section.
        if (!megvan)
            sorok.insert(1, kulcs + QLatin1Char('=') + ertek);
        Iras(gri, sorok.join(QStringLiteral("\r\n")).toUtf8());
    }

    std::unique_ptr<ScriptedFileDialogs> m_dialogs;
    std::unique_ptr<QTemporaryDir> m_mappa;
    std::unique_ptr<TCegekForm> m_urlap;
    QList<sys::Process> m_inditott;
};

// With no folder of its own yet, the backup's dialog offers the user's documents folder.
TEST_F(Mentes, FirstBackupOffersTheDocumentsFolder)
{
    QTemporaryDir otthon;
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(otthon.path()));
    // Restores the variable even when an ASSERT below ends the test early; the rest of the process
    // would otherwise go on with a home folder that has been deleted.
    const auto vissza = qScopeGuard([&] { qputenv("HOME", home); });
    ASSERT_TRUE(cegMentes(m_cegId, ut(QStringLiteral("teszt.grm"))));
    // The answer given to the dialog lies in the backup folder; what is under test is the path the
    // dialog was offered.
    ASSERT_EQ(m_dialogs->paths().size(), 1);
    EXPECT_EQ(QFileInfo(m_dialogs->paths().first()).absolutePath(), otthon.path() + QLatin1String("/Documents"));
}

TEST_F(Mentes, ACompanyBackupWritesAReadableArchiveTheInformationFileInOrderAndTheStamp)
{
    const QString fajl = ut(QStringLiteral("teszt.grm"));
    ASSERT_TRUE(cegMentes(m_cegId, fajl)) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_messages->entries().at(0).question);
    EXPECT_EQ(m_messages->entries().at(0).text, QStringLiteral("FIGYELEM!\r\n\r\nÖn a(z) Teszt Kft adatainak elmentésére készül!\r\n\r\n"
                                                               "Biztos benne, hogy szeretné elindítani a mentési folyamatot?"));
    EXPECT_TRUE(localserver::readArchive(fajl).ok);
    // Splitting at the line ends lets the order be checked by index: 0 to 5 are the fixed head, 6
    // is the date, and the version section starts after the blank line at 7.
    const QStringList gri = QString::fromUtf8(Tartalom(ut(QStringLiteral("teszt.gri")))).split(QStringLiteral("\r\n"));
    const QString verzio = AdatbazisVerzio(systemDb(), m_database);
    const QStringList kulcsok{QStringLiteral("[Mentés információ]"),
                              QStringLiteral("Program típus=R1"),
                              QStringLiteral("Program neve=KALVORENTA Dulvemo"),
                              QStringLiteral("Program verzió=") + ProgramVerzioSzoveg(),
                              QStringLiteral("Mentett cég neve=Teszt Kft"),
                              QStringLiteral("Adatbázis eredeti neve=") + m_database};
    EXPECT_EQ(gri.mid(0, 6), kulcsok);
    // Compared by its beginning, since what follows the date on this line is not known in advance.
    EXPECT_TRUE(gri.at(6).startsWith(QStringLiteral("Mentés dátuma=") + RovidDatum(sys::today()))) << gri.at(6).toStdString();
    // The two empty strings at the end stand for the line end of the last entry and one blank line
    // after it.
    EXPECT_EQ(gri.mid(7), (QStringList{QString(), QStringLiteral("[SQL Version]"), QStringLiteral("Master db version=") + verzio,
                                       QStringLiteral("DB version=") + localserver::readArchive(fajl).archiveVersion, QString(), QString()}));
    // The stamp is compared with the date on the server, so the row reads "1|true" when the build
    // number is 1 and the backup was recorded today.
    EXPECT_EQ(sorok(m_systemDatabase, QStringLiteral("select buildno, utolsomentes::date = current_date from cegek where id=%1").arg(m_cegId)),
              QStringList{QStringLiteral("1|true")});
    EXPECT_EQ(RegOlvas(true, QStringLiteral("Beállítások"), QStringLiteral("Mentés path"), QString()), m_mappa->path() + QLatin1Char('/'));
    // The password reaches the programs through their environment alone.
    ASSERT_GE(m_inditott.size(), 2);
    for (const sys::Process &p : std::as_const(m_inditott)) {
        EXPECT_FALSE(p.arguments.join(QLatin1Char(' ')).contains(TestServer::Password)) << p.arguments.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(m_inditott.at(0).environment.value(QStringLiteral("PGPASSWORD")), TestServer::Password);
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(m_mappa->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("teszt.gri"), QStringLiteral("teszt.grm")}));
}

TEST_F(Mentes, ASystemBackupKeepsCompaniesWhoseNamesCleanAlikeApart)
{
    // The slash here and the bar in the next name both turn into an underscore in the file name,
    // so both become "Alfa_Béta" and the company id is what tells the files apart.
    const int a = masodikCeg(QStringLiteral("Alfa/Béta"));
    const int b = masodikCeg(QStringLiteral("Alfa|Béta"));
    urlap().GenerateQuery();
    m_messages->answer(QMessageBox::Yes);
    m_dialogs->answer(ut(QStringLiteral("rendszer.grs")));
    // Fixes the date that goes into the company files' names, so a run around midnight cannot
    // change the expected names.
    sys::setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(10, 0)); });
    urlap().Teljesrendszersszescgmentse1Click();
    // Reset before the first ASSERT, so a failure does not leave the fixed clock to later tests.
    sys::setClock({});
    ASSERT_EQ(m_messages->texts().last(), QStringLiteral("A mentés sikeresen befejeződött!")) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    const QString utotag = QLatin1Char('_') + DatumSzamjegyek(QDate(2026, 3, 4));
    // This is also the order expected for Fajl1 to Fajl3 in the information file. Teszt Kft
    // carries no id, as no other name cleans to the same text.
    const QStringList cegFajlok{QStringLiteral("mentés_kv_dulvemo_Alfa_Béta_%1%2.grm").arg(a).arg(utotag),
                                QStringLiteral("mentés_kv_dulvemo_Alfa_Béta_%1%2.grm").arg(b).arg(utotag),
                                QStringLiteral("mentés_kv_dulvemo_Teszt Kft%1.grm").arg(utotag)};
    const QString gri = QString::fromUtf8(Tartalom(ut(QStringLiteral("rendszer.gri"))));
    EXPECT_TRUE(gri.contains(QStringLiteral("Rendszeradatbázis=1\r\nAdatbázis eredeti neve=") + m_systemDatabase));
    EXPECT_TRUE(gri.contains(QStringLiteral("Cégek száma=3\r\n\r\n[Cégek]\r\nFajl1=%1\r\nFajl2=%2\r\nFajl3=%3\r\n\r\n[SQL Version]")
                                 .arg(cegFajlok[0], cegFajlok[1], cegFajlok[2])))
        << gri.toStdString();
    for (const QString &fajl : cegFajlok) {
        EXPECT_TRUE(localserver::readArchive(ut(fajl)).ok) << fajl.toStdString();
        EXPECT_TRUE(QFile::exists(InformaciosFajlNev(ut(fajl), false))) << fajl.toStdString();
    }
    EXPECT_TRUE(localserver::readArchive(ut(QStringLiteral("rendszer.grs"))).ok);
}

TEST_F(Mentes, RefusalsAndCancelsWriteNothing)
{
    // A server name other than this computer's makes both functions refuse before any question, so
    // no answers are queued for them.
    Futas.SzerverNev = QStringLiteral("KISZOLGALO");
    urlap().MentActExecute();
    urlap().VisszatoltesActExecute();
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("A Mentés funkció csak a kiszolgáló gépről (KISZOLGALO) indítható!"),
                                                QStringLiteral("A Visszatöltés funkció csak a kiszolgáló gépről (KISZOLGALO) indítható!")}));
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    // An empty file name plays the cancelled file dialog.
    m_dialogs->answer(QString());
    urlap().Kivlasztottcgmentse1Click();
    m_messages->answer(QMessageBox::No);
    urlap().Kivlasztottcgmentse1Click();
    EXPECT_EQ(m_messages->texts().mid(1, 1), QStringList{QStringLiteral("Mentési folyamat megszakítva!")});
    // The three texts are the first question, the notice of interruption and the second question;
    // answering No adds no message of its own.
    EXPECT_EQ(m_messages->texts().size(), 3);
    EXPECT_TRUE(QDir(m_mappa->path()).isEmpty());
    EXPECT_TRUE(m_inditott.isEmpty());
}

TEST_F(Mentes, AFailedBackupLeavesTheOlderFilesAsTheyWere)
{
    // A good backup comes first, so that there are older files which the failing runs could
    // damage.
    const QString fajl = ut(QStringLiteral("teszt.grm"));
    ASSERT_TRUE(cegMentes(m_cegId, fajl));
    const QByteArray regi = Tartalom(fajl);
    const QByteArray regiInfo = Tartalom(ut(QStringLiteral("teszt.gri")));

    // pg_dump killed half-way through its file.
    sys::setProcessRunner([](const sys::Process &p) {
        // Other programs run normally, so the failure comes from the dump itself and not from a
        // step before it.
        if (!p.program.endsWith(QLatin1String("pg_dump")))
            return sys::startAndWait(p);
        // "--file=" is seven characters long, so mid(7) is the bare path, and the partial content
        // lands where pg_dump was told to write.
        for (const QString &a : p.arguments)
            if (a.startsWith(QLatin1String("--file=")))
                Iras(a.mid(7), QByteArray("PGDMP half"));
        sys::ProcessResult killed;
        // Just the started flag is set; the other fields keep their defaults, as for a process
        // that began but did not finish properly.
        killed.started = true;
        return killed;
    });
    EXPECT_FALSE(cegMentes(m_cegId, fajl));
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A Teszt Kft adatainak mentése során hiba lépett fel, a mentés nem sikerült!\r\n\r\n"
                                                         "Lehetséges okok:\r\n- korlátozott jogosultságú rendszermappákba (pl. Program "
                                                         "Files, Programfájlok mappák) nem lehet mentést készíteni"));
    EXPECT_EQ(Tartalom(fajl), regi);
    EXPECT_EQ(Tartalom(ut(QStringLiteral("teszt.gri"))), regiInfo);
    // Hidden entries are listed too, so a leftover temporary file would show up even if its name
    // began with a dot.
    EXPECT_EQ(QDir(m_mappa->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("teszt.gri"), QStringLiteral("teszt.grm")}));

    // A folder that cannot be made: a path below a regular file, unwritable even for root.
    const QString rossz = fajl + QLatin1String("/alatta/teszt.grm");
    EXPECT_FALSE(cegMentes(m_cegId, rossz));
    // The message names the information file, so that is the file whose creation is reported as
    // failing here.
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Hiba történt a mentés információs fájl (%1) létrehozása közben!\r\n"
                                                         "Ellenőrizze, hogy valóban van-e írási jogosultsága a megadott könyvtárban!")
                                              .arg(fajl + QLatin1String("/alatta/teszt.gri")));
    EXPECT_EQ(Tartalom(fajl), regi);
}

TEST_F(Mentes, TheInformationFileIsCheckedBeforeAnythingIsRestored)
{
    const QString fajl = ut(QStringLiteral("teszt.grm"));
    ASSERT_TRUE(cegMentes(m_cegId, fajl));
    const QString gri = ut(QStringLiteral("teszt.gri"));
    const QByteArray eredeti = Tartalom(gri);
    // One changed entry of the information file and the message it must lead to. A null ertek
    // removes the entry.
    struct Eset {
        const char *kulcs;
        QString ertek;
        QString uzenet;
    };
    const QString griHiba = GriHiba.arg(gri);
    const QList<Eset> esetek{
        {"Program típus", QString(), griHiba},
        {"Program típus", QStringLiteral("R2"), QStringLiteral("A mentésállomány (%1) nem kompatilibis ezzel a programmal!").arg(fajl)},
        {"Program verzió", QStringLiteral("1.0.0.%1").arg(BuildSzam(ProgramVerzioSzoveg()) + 1),
         QStringLiteral("A mentésállomány (%1) nem tölthető be, mert a program egy frissebb verziójával készült!").arg(fajl)},
        // The information file of a system backup beside a company file of the same name.
        {"Rendszeradatbázis", QStringLiteral("1"), griHiba},
        {"Adatbázis eredeti neve", QStringLiteral("kv_dulvemo_x\"; drop database x; --"), griHiba},
    };
    for (const Eset &e : esetek) {
        // Starts from the original bytes again, so that one case does not carry over into the
        // next.
        Iras(gri, eredeti);
        griModositas(gri, QString::fromUtf8(e.kulcs), e.ertek);
        cegVisszatoltes(m_cegId, fajl);
        EXPECT_EQ(m_messages->texts().mid(1), QStringList{e.uzenet}) << e.kulcs;
    }
    // A missing information file must give the same message as an invalid one.
    QFile::remove(gri);
    cegVisszatoltes(m_cegId, fajl);
    EXPECT_EQ(m_messages->texts().mid(1), QStringList{griHiba});
    // None of them touched the company.
    EXPECT_EQ(sorok(m_database, QStringLiteral("select count(*) from raktar")), QStringList{QStringLiteral("2")});
    // Two is the number of processes the backup at the start needed, so none of the refused
    // restores started any.
    EXPECT_TRUE(m_inditott.size() == 2);
}

// A pipe, a device or a folder in place of the backup, or a pipe in place of its information file,
// is refused at once, before any program reads it; a folder named as the information file cannot
// be read either.
TEST_F(Mentes, ANameThatIsNoPlainFileIsRefusedAtOnce)
{
    ASSERT_TRUE(cegMentes(m_cegId, ut(QStringLiteral("teszt.grm"))));
    const QString cso = ut(QStringLiteral("cso.grm"));
    // Opening a pipe for reading waits until somebody opens it for writing, and nobody does here,
    // so a restore that tried to read it would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(cso).constData(), 0600), 0);
    // The pipe and the folder get a valid information file, so the kind of the backup file itself
    // is the sole reason to refuse them. The next two pairs are the reverse: a good archive with a
    // pipe or a folder as its information file.
    ASSERT_TRUE(QFile::copy(ut(QStringLiteral("teszt.gri")), ut(QStringLiteral("cso.gri"))));
    const QString konyvtar = ut(QStringLiteral("konyvtar.grm"));
    ASSERT_TRUE(QDir().mkdir(konyvtar));
    ASSERT_TRUE(QFile::copy(ut(QStringLiteral("teszt.gri")), ut(QStringLiteral("konyvtar.gri"))));
    ASSERT_TRUE(QFile::copy(ut(QStringLiteral("teszt.grm")), ut(QStringLiteral("masik.grm"))));
    ASSERT_EQ(mkfifo(QFile::encodeName(ut(QStringLiteral("masik.gri"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::copy(ut(QStringLiteral("teszt.grm")), ut(QStringLiteral("mappa.grm"))));
    ASSERT_TRUE(QDir(m_mappa->path()).mkdir(QStringLiteral("mappa.gri")));
    // Forgets the processes of the backup above, so the empty list checked at the end speaks for
    // the restores alone.
    m_inditott.clear();
    const QString olvasasiHiba = QStringLiteral("Hiba történt a mentés információs fájl (%1) beolvasása közben!\r\n"
                                                "Ellenőrizze, hogy valóban van-e olvasási jogosultsága a megadott fájlhoz!");
    const QString nemFajl = QStringLiteral("A mentésállomány (%1) nem szabályos fájl!");
    // No information file is prepared for the device, and the expected message is still the one
    // about the kind of file, so that check has to come first.
    const QString eszkoz = QStringLiteral("/dev/null");
    for (const auto &[fajl, uzenet] : {std::pair{cso, nemFajl.arg(cso)}, std::pair{konyvtar, nemFajl.arg(konyvtar)},
                                       std::pair{eszkoz, nemFajl.arg(eszkoz)},
                                       std::pair{ut(QStringLiteral("masik.grm")), olvasasiHiba.arg(ut(QStringLiteral("masik.gri")))},
                                       std::pair{ut(QStringLiteral("mappa.grm")), olvasasiHiba.arg(ut(QStringLiteral("mappa.gri")))}}) {
        cegVisszatoltes(m_cegId, fajl);
        EXPECT_EQ(m_messages->texts().mid(1), QStringList{uzenet});
    }
    EXPECT_TRUE(m_inditott.isEmpty());
    EXPECT_EQ(sorok(m_database, QStringLiteral("select count(*) from raktar")), QStringList{QStringLiteral("2")});
}

TEST_F(Mentes, AnotherCompanysBackupIsRestoredOnlyAfterTheQuestion)
{
    const int masik = masodikCeg(QStringLiteral("Másik Bt"));
    // The database of the company just created is the last in the list; it has to be read before
    // another company is added.
    const QString masikDb = m_tovabbiAdatbazisok.last();
    urlap().GenerateQuery();
    const QString fajl = ut(QStringLiteral("teszt.grm"));
    ASSERT_TRUE(cegMentes(m_cegId, fajl));
    // The source rows serve as the yardstick for both runs: after the No the other company must
    // still differ from them, after the Yes it must match. They differ at the start because SetUp
    // adds its warehouse to the first company alone.
    const QStringList raktarak = sorok(m_database, QStringLiteral("select id, megnevezes from raktar order by id"));
    const QString kerdes = QStringLiteral("Figyelem! A mentésállomány \"Teszt Kft\" adatait tartalmazza!\r\nBiztos folytatni kívánja az adatok visszatöltését?");

    cegVisszatoltes(masik, fajl, {QMessageBox::Yes, QMessageBox::No});
    EXPECT_EQ(m_messages->texts().mid(1), QStringList{kerdes});
    EXPECT_NE(sorok(masikDb, QStringLiteral("select id, megnevezes from raktar order by id")), raktarak);

    cegVisszatoltes(masik, fajl, {QMessageBox::Yes, QMessageBox::Yes});
    EXPECT_EQ(m_messages->texts().mid(1), (QStringList{kerdes, QStringLiteral("A visszatöltés sikeresen befejeződött!")}));
    EXPECT_EQ(sorok(masikDb, QStringLiteral("select id, megnevezes from raktar order by id")), raktarak);
    // The identities go on after the restored rows.
    TestServer::instance().onDatabase(masikDb, [](const QSqlDatabase &conn) {
        db::exec(conn, QStringLiteral("insert into raktar (megnevezes) values ('Harmadik')"));
    });
    // The restored rows have the ids 1 and 2, so the insert without an id must get 3. A sequence
    // left at its old position would hand out a number already taken or skip ahead.
    EXPECT_EQ(sorok(masikDb, QStringLiteral("select max(id) from raktar")), QStringList{QStringLiteral("3")});
    // The restored company is not the one in use, so the program may go on running.
    EXPECT_FALSE(EgyPeldany<TMainForm>()->ProgramLeallitva());
}

TEST_F(Mentes, ACorruptOrTruncatedFileChangesNothing)
{
    const int masik = masodikCeg(QStringLiteral("Másik Bt"));
    const QString masikDb = m_tovabbiAdatbazisok.last();
    urlap().GenerateQuery();
    const QString fajl = ut(QStringLiteral("masik.grm"));
    ASSERT_TRUE(cegMentes(masik, fajl));
    const QByteArray ep = Tartalom(fajl);
    // A row added after the backup makes the present state differ from the archived one, so even a
    // restore that went through unnoticed would show in the comparison.
    TestServer::instance().onDatabase(masikDb, [](const QSqlDatabase &conn) {
        db::exec(conn, QStringLiteral("insert into raktar (megnevezes) values ('Mentés után')"));
    });
    const QStringList utana = sorok(masikDb, QStringLiteral("select id, megnevezes from raktar order by id"));
    QByteArray serult = ep;
    // Overwrites 64 bytes from the middle on: in a file of 10000 bytes those at 5000 to 5063. The
    // second bound keeps the loop inside a shorter file.
    for (int i = ep.size() / 2; i < ep.size() / 2 + 64 && i < ep.size(); ++i)
        serult[i] = char(0xA5);
    // Half an archive, a full-length one damaged inside, and content that is no archive at all.
    // The information file stays valid throughout, so the fault has to be found in the archive,
    // and all three lead to the same message.
    for (const QByteArray &tartalom : {ep.left(ep.size() / 2), serult, QByteArray("nem archívum")}) {
        Iras(fajl, tartalom);
        cegVisszatoltes(masik, fajl);
        EXPECT_EQ(m_messages->texts().mid(1), QStringList{QStringLiteral("A fájl (%1) visszatöltése során hiba lépett fel!\r\n\r\nLehetséges okok:\r\n"
                                                                         "- más felhasználó is használja a felülírni kívánt adatbázist\r\n"
                                                                         "- a mentésállomány megsérült")
                                                              .arg(fajl)});
        EXPECT_EQ(sorok(masikDb, QStringLiteral("select id, megnevezes from raktar order by id")), utana);
    }
}

TEST_F(Mentes, TheCompanyInUseIsReconnectedAfterAFailureAndTheProgramEndsAfterASuccess)
{
    const QString fajl = ut(QStringLiteral("teszt.grm"));
    ASSERT_TRUE(cegMentes(m_cegId, fajl));
    const QByteArray ep = Tartalom(fajl);
    // The third warehouse shows which state is present: 3 after the failed restore, 2 after the
    // successful one.
    sql(QStringLiteral("insert into raktar (megnevezes) values ('Mentés után')"));

    // Cuts off the last 100 bytes and keeps the beginning intact.
    Iras(fajl, ep.left(ep.size() - 100));
    cegVisszatoltes(m_cegId, fajl);
    ASSERT_EQ(m_messages->texts().size(), 2);
    EXPECT_TRUE(db::isOpen(TDataModule1::MainConnectionNev));
    // Read through the program's own connection, so it proves both that the connection works again
    // and that it leads to the untouched data.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from raktar")).toInt(), 3);

    Iras(fajl, ep);
    cegVisszatoltes(m_cegId, fajl);
    EXPECT_EQ(m_messages->texts().mid(1), (QStringList{QStringLiteral("A visszatöltés sikeresen befejeződött!"),
                                                       QStringLiteral("A visszatöltés után a program azonnali újraindítása szükséges!")}));
    EXPECT_TRUE(EgyPeldany<TMainForm>()->ProgramLeallitva());
    // Read over a connection of the test server, since the program has been told to stop by now.
    EXPECT_EQ(sorok(m_database, QStringLiteral("select count(*) from raktar")), QStringList{QStringLiteral("2")});
}

// Adds two more companies and a backup of the whole system. rendszerMentes has to run first in a
// test, because it creates the companies, fills in their ids and makes the list of databases that
// allapot reads.
class RendszerMentes : public Mentes {
protected:
    // A system backup of the company in use and two more; the name of the ".grs".
    QString rendszerMentes()
    {
        m_masik = masodikCeg(QStringLiteral("Másik Bt"));
        m_harmadik = masodikCeg(QStringLiteral("Harmadik Zrt"));
        for (const QString &adatbazis : m_tovabbiAdatbazisok)
            TestServer::instance().onDatabase(adatbazis, [&](const QSqlDatabase &conn) {
                // Each added database gets a row holding its own name, so a restore that mixed up
                // the company files would show in allapot.
                db::exec(conn, QStringLiteral("insert into raktar (megnevezes) values (?)"), {adatbazis});
            });
        urlap().GenerateQuery();
        const QString fajl = ut(QStringLiteral("rendszer.grs"));
        m_messages->answer(QMessageBox::Yes);
        m_dialogs->answer(fajl);
        urlap().Teljesrendszersszescgmentse1Click();
        EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A mentés sikeresen befejeződött!"));
        return fajl;
    }

    // The rows of every database of the system, keyed by database.
    QStringList allapot() const
    {
        // The company table comes first, so a renamed, added or missing company changes the result
        // as well as changed warehouse rows do.
        QStringList eredmeny = sorok(m_systemDatabase, QStringLiteral("select id, cegnev, adatbazis from cegek order by id"));
        // Reads the databases listed at the time of the call; one that has been dropped must be
        // taken off the list before, or it would be opened here.
        for (const QString &adatbazis : QStringList{m_database} + m_tovabbiAdatbazisok)
            eredmeny << adatbazis + QLatin1Char(':') + sorok(adatbazis, QStringLiteral("select id, megnevezes from raktar order by id")).join(QLatin1Char(','));
        return eredmeny;
    }

    void rendszerVisszatoltes(const QString &fajl)
    {
        m_messages->clear();
        m_messages->answer(QMessageBox::Yes);
        m_dialogs->answer(fajl);
        urlap().Teljesrendszervisszatltse1Click();
    }

    // Both ids stay 0 until rendszerMentes has created the companies.
    int m_masik = 0;
    int m_harmadik = 0;
};

TEST_F(RendszerMentes, TheWholeSystemComesBackAndItsIdentitiesGoOn)
{
    const QString fajl = rendszerMentes();
    // Taken after the backup and before any change, so it is the state the restore must bring
    // back.
    const QStringList mentett = allapot();
    // Changes after the backup, and a company made since, whose database goes too.
    sql(QStringLiteral("insert into raktar (megnevezes) values ('Mentés után')"));
    db::exec(systemDb(), QStringLiteral("update cegek set cegnev='Átnevezett' where id=?"), {m_masik});
    const int uj = masodikCeg(QStringLiteral("Új Kft"));
    // Taken off the list because the restore is expected to drop this database, and allapot below
    // must not try to read it.
    const QString ujDb = m_tovabbiAdatbazisok.takeLast();

    rendszerVisszatoltes(fajl);
    EXPECT_EQ(m_messages->texts().mid(1), (QStringList{QStringLiteral("A visszatöltés sikeresen befejeződött!"),
                                                       QStringLiteral("A visszatöltés után a program azonnali újraindítása szükséges!")}));
    EXPECT_TRUE(EgyPeldany<TMainForm>()->ProgramLeallitva());
    EXPECT_EQ(allapot(), mentett);
    EXPECT_EQ(adatbazisok(ujDb), QStringList());
    TestServer::instance().onDatabase(m_systemDatabase, [&](const QSqlDatabase &conn) {
        // The company numbering returns to where it stood at the backup. If the backup held the
        // ids 1 to 3, the company made later got 4; it is gone after the restore, so the next
        // insert must get 4 again.
        EXPECT_EQ(db::scalar(conn, QStringLiteral("insert into cegek (cegnev, adatbazis) values ('Utána', 'kv_dulvemo_utana') returning id")).toInt(),
                  uj);
    });
}

TEST_F(RendszerMentes, AMissingOrBrokenCompanyFileRestoresNothing)
{
    const QString fajl = rendszerMentes();
    sql(QStringLiteral("insert into raktar (megnevezes) values ('Mentés után')"));
    const QStringList most = allapot();
    // The file is looked up by pattern because its name ends in the date of the backup. With no
    // match value(0) is empty, which the next line catches before anything is renamed.
    const QString hianyzo = QDir(m_mappa->path()).entryList({QStringLiteral("mentés_kv_dulvemo_Másik*.grm")}).value(0);
    ASSERT_FALSE(hianyzo.isEmpty());
    // Moved aside under another name instead of deleted, so the second half of the test can put it
    // back.
    QFile::rename(ut(hianyzo), ut(QStringLiteral("elrakva")));
    rendszerVisszatoltes(fajl);
    EXPECT_EQ(m_messages->texts().mid(1), QStringList{QStringLiteral("A mentésállomány (%1) nem található!").arg(ut(hianyzo))});

    // A file that reads as an archive but breaks while it restores: the rest restored before it are dropped.
    QFile::rename(ut(QStringLiteral("elrakva")), ut(hianyzo));
    sys::setProcessRunner([](const sys::Process &p) {
        // Calls with --list still run normally, so the check of the archive before the restore
        // passes. It is the actual restore of the "Harmadik" file that ends with exit code 1.
        if (p.program.endsWith(QLatin1String("pg_restore")) && !p.arguments.contains(QStringLiteral("--list"))
            && p.arguments.last().contains(QLatin1String("Harmadik")))
            return sys::ProcessResult{true, true, 1, QStringLiteral("pg_restore: error")};
        return sys::startAndWait(p);
    });
    rendszerVisszatoltes(fajl);
    ASSERT_EQ(m_messages->texts().size(), 2);
    // Only the beginning is compared: the message has to name a file in the backup folder.
    EXPECT_TRUE(m_messages->texts().at(1).startsWith(QStringLiteral("A fájl (") + m_mappa->path())) << m_messages->texts().at(1).toStdString();
    EXPECT_FALSE(EgyPeldany<TMainForm>()->ProgramLeallitva());
    // Compared with the state before the restore, the row added after the backup included, so no
    // part of the backup may have replaced a database.
    EXPECT_EQ(allapot(), most);

    // Entries that leave the backup's folder, and a system backup's information file that says it is a company's.
    const QString gri = ut(QStringLiteral("rendszer.gri"));
    const QByteArray eredeti = Tartalom(gri);
    // A relative path that climbs out of the folder, an absolute path, and the system marker
    // removed by a null value. All three must be refused as an invalid information file.
    for (const auto &[kulcs, ertek] : {std::pair{QStringLiteral("Fajl1"), QStringLiteral("../kivul.grm")},
                                       std::pair{QStringLiteral("Fajl1"), QStringLiteral("/etc/passwd")},
                                       std::pair{QStringLiteral("Rendszeradatbázis"), QString()}}) {
        Iras(gri, eredeti);
        griModositas(gri, kulcs, ertek);
        rendszerVisszatoltes(fajl);
        EXPECT_EQ(m_messages->texts().mid(1), QStringList{GriHiba.arg(gri)}) << ertek.toStdString();
    }
    EXPECT_EQ(allapot(), most);
}

// Covers the backup that runs without questions. It takes its folder from a setting, which SetUp
// points at the temporary folder, and derives the file name from company and date, so the tests
// recognise a backup by its age in days.
class Automata : public Mentes {
protected:
    void SetUp() override
    {
        Mentes::SetUp();
        RegIras(true, QStringLiteral("Beállítások"), QStringLiteral("Automatamentés útvonal"), m_mappa->path());
    }

    void beallitas(const QString &kulcs, const QString &ertek)
    {
        RegIras(true, QStringLiteral("Beállítások"), kulcs, ertek);
    }

    // The path of the backup made the given number of days ago; 0 is today's.
    QString napi(int napja) const { return ut(AutomataMentesFajl(QStringLiteral("Teszt Kft"), sys::today().addDays(-napja))); }

    // The time of the last backup as text. A null stamp is turned into an empty text, so isEmpty
    // means that no backup has been recorded.
    QString belyeg() const
    {
        return sorok(m_systemDatabase, QStringLiteral("select coalesce(utolsomentes::text, '') from cegek where id=%1").arg(m_cegId)).value(0);
    }

    // Older backups (dummy files) of the given days ago, each with its information file.
    void regiMentesek(const QList<int> &napok)
    {
        for (int nap : napok) {
            Iras(napi(nap), "régi");
            Iras(InformaciosFajlNev(napi(nap), false), "régi");
        }
    }

    // Returns the ages in days, in rising order, of the backups still there. It looks back 400
    // days, so a test that uses an older file must raise this limit.
    QList<int> megmaradt() const
    {
        QList<int> napok;
        for (int nap = 0; nap <= 400; ++nap)
            if (QFile::exists(napi(nap)))
                napok << nap;
        return napok;
    }
};

TEST_F(Automata, TheModeAndTodaysFileDecideWhetherItBacksUp)
{
    // The mode setting, whether a file for today is already there, and whether a backup is
    // expected.
    struct Eset {
        QString mod;
        bool maiFajl;
        bool mentes;
    };
    // Mode 0 makes no backup, mode 1 makes one when today's file is missing, and mode 2 makes one
    // even when it exists.
    for (const Eset &e : {Eset{QStringLiteral("0"), false, false}, Eset{QStringLiteral("1"), true, false}, Eset{QStringLiteral("1"), false, true},
                          Eset{QStringLiteral("2"), true, true}}) {
        // The stamp and today's file are cleared for each case, otherwise the result of the
        // previous one would be taken for this one's.
        db::exec(systemDb(), QStringLiteral("update cegek set utolsomentes=null"));
        QFile::remove(napi(0));
        if (e.maiFajl)
            Iras(napi(0), "ma");
        beallitas(QStringLiteral("Automatamentés programból"), e.mod);
        EgyPeldany<TMainForm>()->Automatamentes(m_cegId);
        // The placeholder content "ma" is not a readable archive, so a true result means that a
        // real backup has replaced it or been made anew.
        EXPECT_EQ(localserver::readArchive(napi(0)).ok, e.mentes) << e.mod.toStdString();
        EXPECT_EQ(belyeg().isEmpty(), !e.mentes) << e.mod.toStdString();
    }
    EXPECT_TRUE(m_messages->texts().isEmpty());

    // A workstation that is not the server computer does nothing.
    QFile::remove(napi(0));
    // The mode is still 2 from the last case, which would make a backup on the server computer, so
    // the missing file is due to the server name alone.
    Futas.SzerverNev = QStringLiteral("KISZOLGALO");
    EgyPeldany<TMainForm>()->Automatamentes(m_cegId);
    EXPECT_FALSE(QFile::exists(napi(0)));
}

TEST_F(Automata, OnlyTheNewestBackupsOfTheLastYearAreKept)
{
    regiMentesek({1, 2, 3, 5, 8, 13, 21, 100, 365, 366, 400});
    // A limit of 0 means no limit: today's backup is added and nothing is deleted.
    beallitas(QStringLiteral("Automatamentés max fájlok"), QStringLiteral("0"));
    EgyPeldany<TMainForm>()->Automatamentes(m_cegId);
    EXPECT_EQ(megmaradt(), (QList<int>{0, 1, 2, 3, 5, 8, 13, 21, 100, 365, 366, 400}));

    // A failed backup deletes nothing.
    QFile::remove(napi(0));
    beallitas(QStringLiteral("Automatamentés max fájlok"), QStringLiteral("5"));
    // Lets every program end with exit code 1, so no new backup comes about although the limit of
    // 5 is already in force.
    sys::setProcessRunner([](const sys::Process &) { return sys::ProcessResult{true, true, 1, QString()}; });
    EgyPeldany<TMainForm>()->Automatamentes(m_cegId);
    EXPECT_EQ(megmaradt(), (QList<int>{1, 2, 3, 5, 8, 13, 21, 100, 365, 366, 400}));
    EXPECT_TRUE(m_messages->texts().isEmpty());

    // Today's and the four newest older ones stay; within a year the rest go with their information files.
    sys::setProcessRunner({});
    EgyPeldany<TMainForm>()->Automatamentes(m_cegId);
    // The limit of 5 is filled by today's file and those 1, 2, 3 and 5 days old. The ones from 8
    // to 365 days are deleted, while 366 and 400 are outside the year and stay although they
    // exceed the limit.
    EXPECT_EQ(megmaradt(), (QList<int>{0, 1, 2, 3, 5, 366, 400}));
    EXPECT_FALSE(QFile::exists(InformaciosFajlNev(napi(365), false)));
    EXPECT_TRUE(QFile::exists(InformaciosFajlNev(napi(366), false)));
}

TEST_F(Automata, TheBackupAtExitSparesTheReminder)
{
    // Switches off the message at exit, so any text recorded below would have to come from the
    // reminder or from the backup.
    beallitas(QStringLiteral("Program kilépéskor üzenet"), QStringLiteral("0"));
    EXPECT_TRUE(EgyPeldany<TMainForm>()->FormCloseQuery());
    // The backup is made during closing and counts as recent by the time the reminder would be
    // due, so closing goes through without a text.
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(localserver::readArchive(napi(0)).ok);
    EXPECT_FALSE(belyeg().isEmpty());
}
