#pragma once

#include <QDate>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QObject;

// Shared routines that every window of the program calls.

// --- Settings stores -----------------------------------------------------------------------------
// Per installation (hkcu false) or per user (hkcu true), section under the program's key.
QString RegOlvas(bool hkcu, const QString &section, const QString &name, const QString &defaultValue);
// Failures are not reported to the user; the result tells callers that must say so.
bool RegIras(bool hkcu, const QString &section, const QString &name, const QString &value);
// Per company: table BEALLITASOK of the company database.
QString BeallitasOlvas(const QString &cim, const QString &defaultValue);
QString BeallitasOlvasKapcsolaton(const QSqlDatabase &conn, const QString &cim, const QString &defaultValue);
bool BeallitasIras(const QString &cim, const QString &value);
QString BoolSzoveg(bool value);

// --- Messages and help ---------------------------------------------------------------------------
void Figyelmeztetes(const QString &msg, const QString &caption);
void Informacio(const QString &msg, const QString &caption);
void HelpTemakor(const QString &topic);
// A question box with the arrow cursor; returns the button pressed.
QMessageBox::StandardButton Kerdes(const QString &msg, const QString &caption,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::Yes);

// --- SQL literals --------------------------------------------------------------------------------
// The body of a text literal (apostrophes doubled); in LIKE mode the user's wildcards "*" and "?"
// become "%" and "_", "**" is a literal asterisk, and "%", "_" and "\" are literal.
QString SQLSzoveg(const QString &s, bool likeMode);
// An ISO date literal with its apostrophes; NULL for a null date.
QString SQLDatum(const QDate &date);
// A number typed on this workstation, as an SQL numeric literal. Throws std::invalid_argument when
// the text is not a number, so that nothing but a number ever reaches the statement.
QString SQLSzam(const QString &s);

// --- Text helpers --------------------------------------------------------------------------------
QString KonyvtarResz(const QString &path);
QString FajlnevTisztitas(const QString &s);
QString TizedesMaszk(QChar ch, int count);
QString KarakterUtaniResz(const QString &s, QChar ch);
QString KarakterElottiResz(const QString &s, QChar ch);
QString UtolsoKarakterNelkul(const QString &s);
QString ElsoBetuNagy(const QString &s);
QString SortoresekCsereje(const QString &s);
bool BelfoldiOrszag(const QString &orszag);
int BuildSzam(const QString &version);
QString GepNev();
int KomponensIndex(const QObject *form, const QString &name);

// --- Generic SQL helpers and master-data look-ups ------------------------------------------------
struct TAfakulcs {
    int Id = 0;
    QString RovidNev;
    QString HosszuNev;
    bool Alapertelmezett = false;
    double Kulcs = 0;
};

bool RekordLetezik(const QSqlDatabase &conn, int id, const QString &table, const QString &idField);
// Is value referenced in any of the comma-separated tables' field.
bool HivatkozasVan(const QSqlDatabase &conn, const QString &tables, const QString &field, const QVariant &value);
// where is SQL text built by the caller with the literal routines; blank for every row.
int RekordSzam(const QSqlDatabase &conn, const QString &countField, const QString &table, const QString &where);
// The row's version counter, or -1 when the row is gone; for BEALLITASOK the schema build.
int RekordBuildno(const QSqlDatabase &conn, int id, const QString &table);
// The last identity value generated on the company connection.
int UtolsoIdentity(const QString &field);

// Temporary tables of a connection ("#temp..." names).
QString TempTablaNev(const QString &name);
void TempTablaTorles(const QSqlDatabase &conn, const QString &name);
// A temporary copy of source's columns with their defaults, NOT NULL and identity, and no rows.
void TempTablaLetrehozas(const QSqlDatabase &conn, const QString &name, const QString &source);
// A temporary table holding the rows of a select.
void TempTablaSelectbol(const QSqlDatabase &conn, const QString &name, const QString &selectSql);

// The statement of a master-data combo: the active rows plus the hidden row the edited record uses.
QString ValaszthatoTorzsLekerdezes(const QString &selectSql, const QString &refCondition, const QString &orderBy, int id,
                                   int fallbackId, const QString &sourceType, const QString &defaultSourceType,
                                   const QString &idList);

QString VarosIrszbol(const QString &irsz);
QString IrszVarosbol(const QString &varos);
int CsoportAzonosito(const QString &name, const QString &kind, bool create);
TAfakulcs AfakulcsKereses(const QString &key, bool byId);
QString RaktarNev(int raktarId);
QString PartnerEUAdoszam(int partnerId);
int EUAAfakulcsId();
// 0: unused; 1: the tax number is another partner's; 2: the EU tax number is another partner's.
int AdoszamEllenorzes(const QSqlDatabase &conn, const QString &adoszam, const QString &euAdoszam, int partnerId);

// True when text is a comma-separated list of integers (or empty).
bool EgeszLista(const QString &text);
