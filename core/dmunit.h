#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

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
};

extern TDataModule1 *DataModule1;

// The system database.
extern const QString RendszerAdatbazisNev;

// Where a data source "SERVER\INSTANCE" is reached.
struct SzerverCim {
    QString host;
    int port = 5432;
    bool helyiPeldany = false;   // an instance that this program runs on this computer
};

// True when server names this computer (compared whole, ignoring case).
bool SzerverGepen(const QString &server);
SzerverCim AdatforrasCim(const QString &source);
// The folder of a local instance's cluster.
QString HelyiPeldanyKonyvtar(const QString &instance);

bool Kapcsolodas(const QSqlDatabase &conn, const QString &password, const QString &user, const QString &database,
                 const QString &source, bool silent);
void SzerverKapcsolodasiHiba(const QString &source);
void SzerverTizedesjelOlvasas(const QSqlDatabase &conn);
bool EkezetVizsgalat(const QSqlDatabase &conn);
// 1: the server runs; 0: it could not be started; -1: it cannot be managed from here.
int SQLSzolgaltatasInditas(const QString &computer, const QString &instance, QLabel *status);
bool AdatbazisKapcsolodas(const QSqlDatabase &conn, const QString &database, QLabel *status);
QString AdatbazisNevGeneralas(const QString &companyName);
// True when name is a database name this program generates (safe to put into DDL quoted).
bool ErvenyesAdatbazisNev(const QString &name);
bool AdatbazisLetezik(const QSqlDatabase &serverConn, const QString &database);

bool KapcsolatokBontasa(const QSqlDatabase &conn, const QString &database);
QString AdatbazisVerzio(const QSqlDatabase &conn, const QString &database);

QString CegNevLekerdezes(int cegId);
QString FelhasznaloTeljesNev(const QString &loginName);
QString BizonylatkiallitoAdatok();
