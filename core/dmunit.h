#pragma once

#include "platform/db/connection.h"
#include "platform/localserver/localserver.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;

// The program's three database connections.
class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject *parent = nullptr);
    ~TDataModule1() override;

    static const QString MainConnectionNev;
    static const QString RendszerConnectionNev;
    static const QString SzerverConnectionNev;

    // The company in use; every list, editor and report works on it.
    QSqlDatabase MainConnection() const;
    // The system database, open from start-up to exit.
    QSqlDatabase RendszerConnection() const;
    // The server's maintenance database, open only while a database is opened or created.
    QSqlDatabase SzerverConnection() const;

signals:
    // Asked when the connections were found lost, before they are opened again: a window whose work
    // the loss broke off, and which tells the user of it itself once KapcsolatokHelyreallitva comes,
    // sets sajatUzenet. The reconnection then speaks only when it fails. Connect it directly.
    void KapcsolatVesztes(bool &sajatUzenet);
    // The connections were opened again after they had been lost: what lived in their old sessions
    // (the temporary tables, a document editor's edited copy among them) is gone.
    void KapcsolatokHelyreallitva();
};

extern TDataModule1 *DataModule1;

// The system database.
extern const QString RendszerAdatbazisNev;

// The maker's web address (installation value), printed in document footers.
QString WebCim();

// Where a data source "SERVER\INSTANCE" is reached.
struct SzerverCim {
    QString host;
    int port = 5432;
    bool helyiPeldany = false;   // a named instance of this computer, reached over the loopback
};

// True when server names this computer (compared whole, ignoring case).
bool SzerverGepen(const QString &server);
SzerverCim AdatforrasCim(const QString &source);
// The folder of a local instance's cluster.
QString HelyiPeldanyKonyvtar(const QString &instance);
// Why an instance name (the part after the backslash of the data source) cannot name a local
// instance's folder; empty for a usable name and for none. A name too long only because the data
// folder leaves no room for the instance KALVORENTA's gets the folder's reason.
QString PeldanyNevHiba(const QString &instance);
// Why a folder cannot be the installation's data folder ("Szerver adatkönyvtár"): the server's
// socket in the folder of the instance KALVORENTA, the set-up's, would not fit a socket's path.
// Empty when it can.
QString AdatkonyvtarHiba(const QString &folder);
// The local instance as this run starts it: its folder, the port of "Szerver port", the run's SQL login.
localserver::Instance HelyiPeldany(const QString &instance);
// The run's SQL login and password from the installation values.
void SqlBejelentkezesBetoltese();

// Opens conn; kudarc, when given, learns why an opening failed.
bool Kapcsolodas(const QSqlDatabase &conn, const QString &password, const QString &user, const QString &database,
                 const QString &source, bool silent, db::FailureKind *kudarc = nullptr);
// Tells that the server of source cannot be reached; for this computer's server, the cause found at
// its port (nothing there, another program, a PostgreSQL that refuses the login).
void SzerverKapcsolodasiHiba(const QString &source);
void SzerverTizedesjelOlvasas(const QSqlDatabase &conn);
bool EkezetVizsgalat(const QSqlDatabase &conn);
// 1: something answers at the local instance's port (found by connecting) or the server was
// started; 0: it could not be started; -1: it cannot be managed from here. A server is started only
// where nothing answers.
int SQLSzolgaltatasInditas(const QString &computer, const QString &instance, QLabel *status);
bool AdatbazisKapcsolodas(const QSqlDatabase &conn, const QString &database, QLabel *status);
QString AdatbazisNevGeneralas(const QString &companyName);
// True when name is a database name this program generates (safe to put into DDL quoted).
bool ErvenyesAdatbazisNev(const QString &name);
bool AdatbazisLetezik(const QSqlDatabase &serverConn, const QString &database);
// A new empty database on SzerverConnection with Hungarian order, as every company database is
// made; its citext comes with the opening (or the restore) that follows.
bool AdatbazisLetrehozas(const QString &database);
// Connects SzerverConnection to the server's maintenance database with the run's login, silently.
bool SzerverKapcsolodasCsendes();

bool KapcsolatokBontasa(const QSqlDatabase &conn, const QString &database);
QString AdatbazisVerzio(const QSqlDatabase &conn, const QString &database);

// The interactive update check (version only), run when a newer program has upgraded the company
// database; the main window sets it.
extern std::function<void()> FrissitesKereso;

// --- Scripts, tables and the schema check --------------------------------------------------------
// Runs a script batch by batch: a line "GO" ends a batch, text after the last one is not sent.
// False on a failed statement (rolled back when inTransaction), without a message; a lost
// connection is passed on as db::SqlError.
bool SQLScriptFuttatas(const QSqlDatabase &conn, const QStringList &script, bool inTransaction);
bool TablaLetezik(const QSqlDatabase &conn, const QString &table);
// Creates a table from its script in a transaction; a failure is reported.
bool TablaLetrehozas(const QSqlDatabase &conn, const QString &table, const QStringList &script);
bool OszlopLetezik(const QSqlDatabase &conn, const QString &table, const QString &column);
// The declared length of a text column; -1 when it cannot be told.
int OszlopHossz(const QSqlDatabase &conn, const QString &table, const QString &column);
// Creates the missing company tables, upgrades those of older databases, fills empty master tables
// with their default rows when fill, and records the program's build. False: the database cannot
// be used (the reason is already shown).
// When the schema is current the check reads the catalogue and the stored build alone; otherwise it
// builds under the session advisory lock SemaEpitesZar of the database, so that of two workstations
// that start on a new database at once one builds and the other waits.
bool CegesTablakEllenorzese(const QSqlDatabase &conn, QLabel *status, bool fill);
extern const qint64 SemaEpitesZar;
// A document header of an older database gets the saving user's login name in place of the user id.
bool FelhasznalonevOszlopAtallitas(const QSqlDatabase &conn, const QString &table, QLabel *status);
// Loads the postcodes from a CP1250 text file of the program folder ("postcode|city" lines); a
// file that cannot be opened or loaded is told in one warning.
bool IranyitoszamBetoltes(const QSqlDatabase &conn, const QString &fileName);
// Start-up: the system database's missing tables and the built-in administrator.
bool RendszerTablakEllenorzese(QLabel *status);

QString CegNevLekerdezes(int cegId);
QString FelhasznaloTeljesNev(const QString &loginName);
QString BizonylatkiallitoAdatok();

// --- Rights: JOGOSULTSAGOK holds deny rows per company and user, the password row (company 0)
// and the allowed-warehouse rows; the user with id 1 passes every check.
bool JogosultsagEllenorzes(const QString &kod);
bool JogosultsagVizsgalat(const QString &kod, int cegId, int felhasznaloId, bool csendes);
bool SajatBizonylatJog(const QString &kod, const QString &bizonylatFelhasznalo, bool csendes);
// The allowed warehouses of the user in the company in use, comma-separated: empty = all,
// NincsRaktarJog when every allowed warehouse has been deleted since.
QString RaktarJogokBetoltese();
extern const QString NincsRaktarJog;
bool RaktarJogosult(int raktarId);
// A user who may work in one warehouse alone moves no goods between warehouses and builds no
// document from another here: false after the warning.
bool TobbRaktarosMuveletJog();
bool BizonylatRaktarJogEllenorzes(const QString &countField, const QString &table, const QString &fejTipus, int fejId);
// The warehouse id of an allow row ("ROGZITESMEHET_RAKTARID|5"); 0 for any other row.
int RaktarJogAzonosito(const QString &letiltottFunkcio);
extern const QString RaktarJogElotag;

// --- Passwords: stored as a salted slow hash of the password as a login compares it (letter case
// and trailing blanks ignored); an empty stored value means no password.
QString JelszoTarolasiAlak(const QString &jelszo);
bool JelszoEgyezik(const QString &beirt, const QString &tarolt);
