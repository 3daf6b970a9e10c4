/*
 * Runs the program's table check against real PostgreSQL databases and compares what it leaves
 * behind, structure, default rows, stored build and messages, with expected texts. The helpers
 * read the catalogue and turn columns, keys, indexes and rows into lines of text, and the
 * constants hold the expected state in exactly that wording, so one list comparison covers a whole
 * database. A typical test builds or ages a database, calls the check through Ellenorzes, then
 * compares the catalogue, the rows and the messages recorded in m_messages. Many tables of cases
 * run in sequence on one database, so a case either resets the state first or relies on what the
 * earlier ones left.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "app/main.h"
#include "core/scriptform.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/settings/settingsstore.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/programtest.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

namespace {

// Texts compared as UTF-8, so that a failure shows them readably.
std::string Txt(const QString &text)
{
    return text.toStdString();
}

// One element per line makes a failure readable as a line by line difference. An empty list and a
// list holding one empty string both give an empty text, so they compare as equal.
std::string Txt(const QStringList &texts)
{
    return texts.join(QLatin1Char('\n')).toStdString();
}

// Both sides go through the Txt overload for their type, and the expansion ends in EXPECT_EQ, so
// further text can be streamed after it. An expected list with commas in braces must stand in
// parentheses, because the preprocessor would otherwise split it into several macro arguments.
#define EXPECT_TXT(actual, expected) EXPECT_EQ(Txt(actual), Txt(expected))

using Oszloplista = QList<QPair<QString, QStringList>>;

// A column in the words of the table descriptions: "NAME type null|not null [default x]", where a
// citext column with a length check reads varchar(N) and one without it text.
QString OszlopLeiras(const QSqlDatabase &conn, const QString &table, const QSqlRecord &q)
{
    // The numbers passed to value() are positions in the select list of Oszlopok: 0 name, 1 type,
    // 2 character length, 3 and 4 numeric precision and scale, 5 identity, 6 nullable, 7 default.
    // A change to that list must be followed here.
    const QString name = q.value(0).toString().toUpper();
    const QString udt = q.value(1).toString();
    QString type;
    // The identity mark is looked at for int4 alone. A numeric without a precision reads as float,
    // and a type that no branch knows comes out under its PostgreSQL name, so an unexpected column
    // type shows up in the comparison instead of being hidden.
    if (udt == QLatin1String("int4"))
        type = q.value(5).toString() == QLatin1String("YES") ? QStringLiteral("int identity") : QStringLiteral("int");
    else if (udt == QLatin1String("int2"))
        type = QStringLiteral("smallint");
    else if (udt == QLatin1String("citext"))
        type = OszlopHossz(conn, table, name) > 0 ? QStringLiteral("varchar(%1)").arg(OszlopHossz(conn, table, name)) : QStringLiteral("text");
    else if (udt == QLatin1String("varchar"))
        type = QStringLiteral("varchar(%1) case-sensitive").arg(q.value(2).toInt());
    else if (udt == QLatin1String("bpchar"))
        type = QStringLiteral("char(%1)").arg(q.value(2).toInt());
    else if (udt == QLatin1String("numeric"))
        type = q.value(3).isNull() ? QStringLiteral("float") : QStringLiteral("numeric(%1,%2)").arg(q.value(3).toInt()).arg(q.value(4).toInt());
    else if (udt == QLatin1String("timestamp"))
        type = QStringLiteral("datetime");
    else if (udt == QLatin1String("bytea"))
        type = QStringLiteral("image");
    else
        type = udt;
    // Precision 19 with scale 4 first becomes "numeric(19,4)" in the chain above and is renamed
    // here, so this has to follow the chain. Any other precision keeps its numeric(p,s) form.
    type.replace(QLatin1String("numeric(19,4)"), QLatin1String("money"));
    QString text = name + QLatin1Char(' ') + type + (q.value(6).toString() == QLatin1String("YES") ? QStringLiteral(" null") : QStringLiteral(" not null"));
    // The default is appended as the expression text PostgreSQL returns, so "default 0" matches a
    // plain 0. Identity columns have no column default, which is why the Id description ends at
    // "not null".
    if (!q.value(7).isNull())
        text += QStringLiteral(" default ") + q.value(7).toString();
    return text;
}

QStringList Oszlopok(const QSqlDatabase &conn, const QString &table)
{
    // Ordering by position gives the columns as the table holds them, with later additions at the
    // end. The name is lowered in the query, so callers can pass the upper case names of the
    // expected lists. An unknown table gives an empty list rather than an error.
    QSqlQuery q = db::exec(conn,
                           QStringLiteral("select column_name, udt_name, character_maximum_length, numeric_precision, numeric_scale, "
                                          "is_identity, is_nullable, column_default from information_schema.columns "
                                          "where table_schema='public' and table_name=lower(?) order by ordinal_position"),
                           {table});
    // The length look-up needs the connection: the rows are read first.
    QList<QSqlRecord> rows;
    while (q.next())
        rows << q.record();
    QStringList columns;
    for (const QSqlRecord &row : std::as_const(rows))
        columns << OszlopLeiras(conn, table, row);
    return columns;
}

QStringList Sorok(const QSqlDatabase &conn, const QString &sql)
{
    // Gives one line per row with the values joined by bars: the row 1, null, '' becomes
    // "1|NULL|". Writing NULL as a word keeps it apart from an empty text. A bar inside a value is
    // not escaped, so "2000|Szentendre|Pest" can come from a two column query.
    QSqlQuery q = db::exec(conn, sql);
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList Tablak(const QSqlDatabase &conn)
{
    // Views are left out by the table type. The sorted upper case names are what
    // SzerkezetEllenorzes compares with its expected tables.
    return Sorok(conn, QStringLiteral("select upper(table_name) from information_schema.tables where table_schema='public' and table_type='BASE TABLE' order by 1"));
}

// Primary keys and unique constraints: "NAME p|u TABLE(COLUMNS)".
QStringList Kulcsok(const QSqlDatabase &conn)
{
    // Unnesting conkey with its ordinality keeps the columns in the order of the constraint and
    // not of the table, so a key declared as (RAKTARID,TERMEKID) differs from one with the two
    // swapped. The type filter takes primary keys and unique constraints; check constraints do not
    // appear here.
    return Sorok(conn, QStringLiteral("select upper(c.conname) || ' ' || c.contype::text || ' ' || upper(t.relname) || '(' || "
                                      "(select string_agg(upper(a.attname), ',' order by k.ord) from unnest(c.conkey) with ordinality k(attnum, ord) "
                                      " join pg_attribute a on a.attrelid=c.conrelid and a.attnum=k.attnum) || ')' "
                                      "from pg_constraint c join pg_class t on t.oid=c.conrelid join pg_namespace n on n.oid=t.relnamespace "
                                      "where n.nspname='public' and c.contype in ('p','u') order by 1"));
}

// Indexes that belong to no constraint: "NAME TABLE(COLUMNS)".
QStringList Indexek(const QSqlDatabase &conn)
{
    // indkey has to be cast to an array before it can be unnested, and the ordinality keeps the
    // index's own column order, which decides what look-ups it can serve. The line holds the name,
    // the table and the columns; uniqueness and sort direction are not part of it, so a change in
    // those does not alter the text.
    return Sorok(conn, QStringLiteral("select upper(i.relname) || ' ' || upper(t.relname) || '(' || "
                                      "(select string_agg(upper(a.attname), ',' order by k.ord) from unnest(x.indkey::int2[]) with ordinality k(attnum, ord) "
                                      " join pg_attribute a on a.attrelid=t.oid and a.attnum=k.attnum) || ')' "
                                      "from pg_index x join pg_class i on i.oid=x.indexrelid join pg_class t on t.oid=x.indrelid "
                                      "join pg_namespace n on n.oid=t.relnamespace "
                                      "where n.nspname='public' and not exists (select 1 from pg_constraint c where c.conindid=x.indexrelid) "
                                      "order by 1"));
}

// Everything a run could change: structure, and every row with its row version.
QStringList Pillanatkep(const QSqlDatabase &conn)
{
    // xmin is the id of the transaction that wrote a row version, so even an update that stores
    // the same values changes the snapshot, while a change that was rolled back does not. Tables
    // and rows are read in sorted order, which makes two snapshots comparable. Functions, views
    // and check constraints as such are not recorded, although a length check shows through its
    // column's varchar(N).
    QStringList all = Kulcsok(conn) + Indexek(conn);
    for (const QString &table : Tablak(conn))
        all << Oszlopok(conn, table) << Sorok(conn, QStringLiteral("select xmin::text || ' ' || t::text from %1 t order by 1").arg(table));
    return all;
}

// These texts must match the wording of OszlopLeiras to the character. They also have to stay
// above the lists that use them: objects at namespace scope in one source file are constructed
// from top to bottom, and a list placed earlier would copy strings that do not exist yet.
const QString Id = QStringLiteral("ID int identity not null");
const QString Buildno = QStringLiteral("BUILDNO int not null default 0");
const QString Alapertelmezett = QStringLiteral("ALAPERTELMEZETT char(1) null");
const QString Torolt = QStringLiteral("TOROLT char(1) null");

// The numbered document headers: the shared columns around the kind's own ones.
QStringList Fejlec(const QStringList &sajat, const QString &hivatkozas)
{
    // Six shared columns come first, then the kind's own, then twelve more, among them the
    // reference column, which is passed as a whole description because both its name and its
    // length differ between the kinds. ATADAS passes two own columns and so gets 6 + 2 + 12 = 20.
    // The order counts, since a new database is compared column by column in place.
    return QStringList{Id, QStringLiteral("BIZONYLATSZAM varchar(13) not null"), QStringLiteral("EV int not null"),
                       QStringLiteral("SORSZAM int not null"), QStringLiteral("KIALLITONEV varchar(100) not null"),
                       QStringLiteral("KIALLITOADATOK text not null")}
         + sajat
         + QStringList{QStringLiteral("KELT datetime not null"), QStringLiteral("NETTO money not null default 0"),
                       QStringLiteral("AFA money not null default 0"), QStringLiteral("BRUTTO money not null default 0"),
                       QStringLiteral("FELSOMEGJEGYZES text null"), QStringLiteral("ALSOMEGJEGYZES text null"),
                       QStringLiteral("PELDANYSZAM smallint not null default 0"), Buildno,
                       QStringLiteral("TIZEDESBEALLITASOK varchar(5) not null"), QStringLiteral("LOGOID int not null default 0"),
                       hivatkozas, QStringLiteral("FELHASZNALONEV varchar(30) null")};
}

// The own columns of the two headers that carry a partner, BEVETBIZONYLAT and SZALLITOLEVEL.
// ATADAS has a source and a target warehouse in their place.
const QStringList PartnerOszlopok{QStringLiteral("UGYFELID int not null default 0"), QStringLiteral("UGYFELNEV varchar(100) null"),
                                  QStringLiteral("UGYFELADATOK text null")};

// The tables stand in alphabetical order because their names are compared as a list with the
// sorted result of Tablak; a new table has to be put in at its sorted place. The columns follow
// the order of creation. Two tables depart from the usual identity column: LELTAR has an ID
// supplied from outside, and BEALLITASOK has no ID at all and is keyed by CIM.
const Oszloplista CegesOszlopok{
    {QStringLiteral("AFAKULCS"),
     {Id, QStringLiteral("ROVIDNEV varchar(3) not null"), QStringLiteral("HOSSZUNEV varchar(20) not null"), Alapertelmezett, Torolt,
      QStringLiteral("KULCS float not null"), Buildno}},
    {QStringLiteral("ATADAS"),
     Fejlec({QStringLiteral("FORRASRAKTAR int not null"), QStringLiteral("CELRAKTAR int not null")},
            QStringLiteral("HIVATKOZASISZAM varchar(15) null"))},
    {QStringLiteral("BEALLITASOK"), {QStringLiteral("CIM varchar(50) not null"), QStringLiteral("ERTEK varchar(255) null")}},
    {QStringLiteral("BEVETBIZONYLAT"), Fejlec(PartnerOszlopok, QStringLiteral("HIVATKOZASISZAM varchar(15) null"))},
    {QStringLiteral("BIZTETEL"),
     {Id, QStringLiteral("FEJTIPUS char(1) not null"), QStringLiteral("FEJID int not null"), QStringLiteral("RAKTARID int not null"),
      QStringLiteral("TERMEKID int not null default 0"), QStringLiteral("TERMEKNEV varchar(100) not null"),
      QStringLiteral("TERMEKKOD varchar(20) null"), QStringLiteral("CIKKSZAM varchar(20) null"), QStringLiteral("VTSZ varchar(15) null"),
      QStringLiteral("MEE varchar(5) not null"), QStringLiteral("MENNYISEG float not null"),
      QStringLiteral("EGYSEGARNETTO money not null default 0"), QStringLiteral("EGYSEGARBRUTTO money not null default 0"),
      QStringLiteral("NETTO money not null default 0"), QStringLiteral("AFA money not null default 0"),
      QStringLiteral("BRUTTO money not null default 0"), QStringLiteral("ORIGEGYSEGARNETTO money not null default 0"),
      QStringLiteral("ORIGEGYSEGARBRUTTO money not null default 0"), QStringLiteral("AFAKOD int not null"),
      QStringLiteral("MEGJEGYZES text null"), QStringLiteral("KEDVEZMENY float not null default 0"),
      QStringLiteral("KESZLETVALTOZAS float not null default 0"), QStringLiteral("DATUM datetime not null")}},
    {QStringLiteral("CSOPORTOK"),
     {Id, QStringLiteral("MEGNEVEZES varchar(30) not null"), Alapertelmezett, Torolt, QStringLiteral("TIPUS char(1) not null"), Buildno}},
    {QStringLiteral("IRSZ"), {Id, QStringLiteral("IRSZ varchar(4) not null"), QStringLiteral("VAROS varchar(50) not null"), Alapertelmezett, Buildno}},
    {QStringLiteral("LELTAR"),
     {QStringLiteral("ID int not null"), QStringLiteral("KELT datetime not null"), QStringLiteral("CIM varchar(50) not null"),
      QStringLiteral("MEGJEGYZES text null"), Buildno, QStringLiteral("TIZEDESBEALLITASOK varchar(5) null"),
      QStringLiteral("RAKTARID int not null"), QStringLiteral("FELHASZNALONEV varchar(30) null")}},
    {QStringLiteral("LOGO"), {Id, QStringLiteral("LOGOKEP image not null")}},
    {QStringLiteral("MEGJEGYSABLON"),
     {Id, QStringLiteral("MEGNEVEZES varchar(50) not null"), QStringLiteral("FELSOSABLON text null"), QStringLiteral("ALSOSABLON text null"),
      Alapertelmezett, Buildno, QStringLiteral("TIPUS char(1) not null")}},
    {QStringLiteral("POLCHELY"),
     {Id, QStringLiteral("RAKTARID int not null"), QStringLiteral("TERMEKID int not null"), QStringLiteral("AZONOSITO varchar(20) not null")}},
    {QStringLiteral("RAKTAR"), {Id, QStringLiteral("MEGNEVEZES varchar(30) not null"), Alapertelmezett, Torolt, Buildno}},
    {QStringLiteral("SZALLITOLEVEL"), Fejlec(PartnerOszlopok, QStringLiteral("MEGRENDELESSZAMA varchar(13) null"))},
    {QStringLiteral("TERMEK"),
     {Id, QStringLiteral("MEGNEVEZES varchar(100) not null"), QStringLiteral("TERMEKKOD varchar(20) null"),
      QStringLiteral("CIKKSZAM varchar(20) null"), QStringLiteral("MEE varchar(5) not null"), QStringLiteral("VTSZ varchar(15) null"),
      QStringLiteral("MEGJEGYZES text null"), QStringLiteral("MEGJEGYZESSZLA text null"), QStringLiteral("NETTOAR money not null"),
      QStringLiteral("BRUTTOAR money not null"), QStringLiteral("AFAKOD int not null default 0"),
      QStringLiteral("CSOPORT1 int not null default 0"), QStringLiteral("KESZLETKEZELES char(1) null"), Torolt,
      QStringLiteral("NINCSARRES char(1) null"), QStringLiteral("NINCSKEDVEZMENY char(1) null"), Buildno,
      QStringLiteral("MINKESZLET float not null default 0"), QStringLiteral("RMINKESZLET float not null default 0")}},
    {QStringLiteral("UGYFEL"),
     {Id, QStringLiteral("SZLANEV varchar(100) not null"), QStringLiteral("SZLAORSZAG varchar(40) null"),
      QStringLiteral("SZLAIRSZ varchar(10) null"), QStringLiteral("SZLAVAROS varchar(40) null"), QStringLiteral("SZLACIM varchar(100) null"),
      QStringLiteral("POSNEV varchar(100) null"), QStringLiteral("POSORSZAG varchar(40) null"), QStringLiteral("POSIRSZ varchar(10) null"),
      QStringLiteral("POSVAROS varchar(40) null"), QStringLiteral("POSCIM varchar(100) null"),
      QStringLiteral("KAPCSOLATTARTO varchar(100) null"), QStringLiteral("TELEFON varchar(50) null"), QStringLiteral("FAX varchar(50) null"),
      QStringLiteral("BANKSZAMLASZAM varchar(40) null"), QStringLiteral("EMAIL varchar(255) null"), QStringLiteral("WEB varchar(50) null"),
      QStringLiteral("ADOSZAM varchar(20) null"), QStringLiteral("EUADOSZAM varchar(20) null"),
      QStringLiteral("CSOPORT1 int not null default 0"), QStringLiteral("KEDVEZMENY float not null default 0"),
      QStringLiteral("MEGJEGYZES text null"), QStringLiteral("MEGJEGYZESSZLA text null"), Torolt, Buildno}},
};

// Compared as a whole with Kulcsok, so an extra constraint fails just as a lacking one does, and
// the entries must keep the sort order of the full text. The primary key of CSOPORTOK is named
// PK_UGYFELCSOP, which is why it stands last and not among the names with C.
const QStringList CegesKulcsok{
    QStringLiteral("IX_AFAKULCS_HOSSZUNEV u AFAKULCS(HOSSZUNEV)"),   QStringLiteral("IX_AFAKULCS_ROVIDNEV u AFAKULCS(ROVIDNEV)"),
    QStringLiteral("IX_ATADAS_BIZONYLATSZAM u ATADAS(BIZONYLATSZAM)"),
    QStringLiteral("IX_BEVETBIZONYLAT_BIZONYLATSZAM u BEVETBIZONYLAT(BIZONYLATSZAM)"),
    QStringLiteral("IX_POLCHELY u POLCHELY(RAKTARID,TERMEKID)"),     QStringLiteral("IX_RAKTAR_MEGNEVEZES u RAKTAR(MEGNEVEZES)"),
    QStringLiteral("IX_SZALLITOLEVEL_BIZONYLATSZAM u SZALLITOLEVEL(BIZONYLATSZAM)"),
    QStringLiteral("PK_AFAKULCS p AFAKULCS(ID)"),                    QStringLiteral("PK_ATADAS p ATADAS(ID)"),
    QStringLiteral("PK_BEALLITASOK p BEALLITASOK(CIM)"),             QStringLiteral("PK_BEVETBIZONYLAT p BEVETBIZONYLAT(ID)"),
    QStringLiteral("PK_BIZTETEL p BIZTETEL(ID)"),                    QStringLiteral("PK_IRSZ p IRSZ(ID)"),
    QStringLiteral("PK_LELTAR p LELTAR(ID)"),                        QStringLiteral("PK_LOGO p LOGO(ID)"),
    QStringLiteral("PK_MEGJEGYSABLON p MEGJEGYSABLON(ID)"),          QStringLiteral("PK_POLCHELY p POLCHELY(ID)"),
    QStringLiteral("PK_RAKTAR p RAKTAR(ID)"),                        QStringLiteral("PK_SZALLITOLEVEL p SZALLITOLEVEL(ID)"),
    QStringLiteral("PK_TERMEK p TERMEK(ID)"),                        QStringLiteral("PK_UGYFEL p UGYFEL(ID)"),
    QStringLiteral("PK_UGYFELCSOP p CSOPORTOK(ID)"),
};

// The part before the first blank must be the bare index name: the upgrade test cuts it off there
// to drop the indexes one by one. The order of the entries does not matter, because each is looked
// up on its own.
const QStringList MasodlagosIndexek{
    // The next document number of a year is read from these.
    QStringLiteral("IX_ATADAS_EV_ES_SORSZAM ATADAS(EV,SORSZAM)"),
    QStringLiteral("IX_BEVETBIZONYLAT_EV_ES_SORSZAM BEVETBIZONYLAT(EV,SORSZAM)"),
    QStringLiteral("IX_SZALLITOLEVEL_EV_ES_SORSZAM SZALLITOLEVEL(EV,SORSZAM)"),
    QStringLiteral("IX_BEVETBIZONYLAT_UGYFELID BEVETBIZONYLAT(UGYFELID)"),
    QStringLiteral("IX_BIZTETEL_FEJTIPUS_ES_FEJID BIZTETEL(FEJTIPUS,FEJID)"),
    QStringLiteral("IX_BIZTETEL_TERMEKID_ES_RAKTARID BIZTETEL(TERMEKID,RAKTARID)"),
    // Covers the stock sums, so that they are read from the index alone.
    QStringLiteral("IX_BIZTETEL_KESZLET BIZTETEL(TERMEKID,RAKTARID,KESZLETVALTOZAS,FEJTIPUS,FEJID)"),
    // The receipt lines newest first: the purchase prices of a product up to a day.
    QStringLiteral("IX_BIZTETEL_BESZERZES BIZTETEL(TERMEKID,DATUM,FEJID,ID,MENNYISEG,EGYSEGARNETTO,EGYSEGARBRUTTO,NETTO,BRUTTO)"),
    QStringLiteral("IX_CSOPORTOK_TIPUS CSOPORTOK(TIPUS)"),
    QStringLiteral("IX_IRSZ_IRSZ IRSZ(IRSZ)"),
    QStringLiteral("IX_SZALLITOLEVEL_KELT SZALLITOLEVEL(KELT)"),
    QStringLiteral("IX_SZALLITOLEVEL_UGYFELID SZALLITOLEVEL(UGYFELID)"),
    // The duplicate tests and the imports' look-ups by name, code and item number.
    QStringLiteral("IX_TERMEK_MEGNEVEZES TERMEK(MEGNEVEZES)"),
    QStringLiteral("IX_TERMEK_TERMEKKOD TERMEK(TERMEKKOD)"),
    QStringLiteral("IX_TERMEK_CIKKSZAM TERMEK(CIKKSZAM)"),
    QStringLiteral("IX_UGYFEL_SZLANEV UGYFEL(SZLANEV)"),
};

// Every secondary index of the program is there, among any others.
void MasodlagosIndexekEllenorzes(const QSqlDatabase &conn)
{
    // The whole line has to match, so an index with the right name but other columns, or the same
    // columns in another order, counts as absent.
    const QStringList indexes = Indexek(conn);
    for (const QString &index : MasodlagosIndexek)
        EXPECT_TRUE(indexes.contains(index)) << Txt(index);
}

// PASSWORD is the one plain varchar here and reads as case-sensitive; the other text columns
// ignore letter case. UTOLSOMENTES stands last in CEGEK, so a database that gets it by an upgrade
// has the same column order as a new one.
const Oszloplista RendszerOszlopok{
    {QStringLiteral("CEGEK"),
     {Id, QStringLiteral("CEGNEV varchar(100) not null"), QStringLiteral("ADATBAZIS varchar(50) not null"), Buildno,
      QStringLiteral("UTOLSOMENTES datetime null")}},
    {QStringLiteral("FELHASZNALOK"),
     {Id, QStringLiteral("LOGINNAME varchar(30) not null"), QStringLiteral("PASSWORD varchar(255) case-sensitive not null"),
      QStringLiteral("FULLNAME varchar(50) not null"), Buildno}},
    {QStringLiteral("JOGOSULTSAGOK"),
     {Id, QStringLiteral("CEGID int not null"), QStringLiteral("FELHASZNALOID int not null"),
      QStringLiteral("LETILTOTTFUNKCIO varchar(50) not null")}},
};

// JOGOSULTSAGOK has its primary key and no unique constraint, so these tables do not themselves
// stop the same function from being entered twice for one user and company.
const QStringList RendszerKulcsok{
    QStringLiteral("IX_CEGEK_ADATBAZIS u CEGEK(ADATBAZIS)"), QStringLiteral("IX_CEGEK_CEGNEV u CEGEK(CEGNEV)"),
    QStringLiteral("IX_FELHASZNALOK_LOGINNAME u FELHASZNALOK(LOGINNAME)"), QStringLiteral("PK_CEGEK p CEGEK(ID)"),
    QStringLiteral("PK_FELHASZNALOK p FELHASZNALOK(ID)"), QStringLiteral("PK_JOGOSULTSAGOK p JOGOSULTSAGOK(ID)"),
};

// Every table of the database, with its columns in order (sorted when ordered is false: columns
// that an upgrade adds stand at the end).
void SzerkezetEllenorzes(const QSqlDatabase &conn, const Oszloplista &expected, bool ordered)
{
    // The names are compared first and as a full list, so a table too many is reported as well as
    // one too few. The column loop then runs over the expected tables, and a table that does not
    // exist shows there as an empty column list.
    QStringList tables;
    for (const auto &table : expected)
        tables << table.first;
    EXPECT_TXT(Tablak(conn), tables);
    for (const auto &[table, columns] : expected) {
        QStringList actual = Oszlopok(conn, table);
        QStringList wanted = columns;
        // Sorting both sides ignores the position of a column but still catches one that is
        // absent, extra or of another type. After an upgrade CSOPORTOK may hold TOROLT behind
        // BUILDNO, while the expected list has it before TIPUS. Copies are sorted, so the shared
        // constants stay as they are.
        if (!ordered) {
            actual.sort();
            wanted.sort();
        }
        EXPECT_TXT(actual, wanted) << table.toStdString();
    }
}

// The messages are compared to the character, so a change of wording in the program must be
// repeated here. FajlHiba belongs to a postcode file that cannot be opened, BetoltesHiba to one
// whose lines the table refuses.
const QString FigyelmeztetesFelirat = QStringLiteral("Figyelmeztetés");
const QString FajlHiba = QStringLiteral("Az irányítószámokat tartalmazó fájl (irsz.dat) megnyitása nem sikerült!");
const QString BetoltesHiba = QStringLiteral("Az irányítószámok feltöltése nem sikerült!");

} // namespace

// Ellenorzes is the step under test; the other helpers prepare its surroundings or read its
// result. They work on the main connection of the fixture, so a test that deals with a second
// company has to go through its own connection.
class Schema : public ProgramTest {
protected:
    // Taken from the program's version text, so the tests follow a new version without an edit.
    // Cases that need an older or a newer database use fixed small numbers or this value plus one.
    int ProgramBuild() const { return BuildSzam(ProgramVerzioSzoveg()); }

    // The setting is stored as text, so callers compare it with the build number turned into a
    // string.
    QString Build() const
    {
        return db::scalar(mainDb(), QStringLiteral("select ertek from beallitasok where cim='Build'")).toString();
    }

    // The postcode file of the program folder, written in the Central European Windows code page.
    void IrszFajl(const QString &text) const
    {
        // Truncating lets a test write the file again with other content. The file is flushed and
        // closed when it goes out of scope, which is before the check reads it. In this code page
        // "Győr" takes four bytes, while in UTF-8 it would take five, so a reader with the wrong
        // encoding would spoil the accented names.
        QFile file(QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("irsz.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringEncoder cp1250("windows-1250");
        file.write(cp1250(text));
    }

    // Ids are given out on insertion, so ordering by them also checks that the lines were loaded
    // in the order of the file.
    QStringList Irsz() const { return Sorok(mainDb(), QStringLiteral("select irsz, varos from irsz order by id")); }

    // True means that the company can be entered, which is not the same as a run without messages:
    // a postcode file that cannot be used is reported and the result is still true.
    bool Ellenorzes(bool fill = true) const { return CegesTablakEllenorzese(mainDb(), nullptr, fill); }

    // The company database as it was created, without any table.
    void UresAdatbazis() const { sql(QStringLiteral("drop schema public cascade; create schema public; create extension citext")); }
};

TEST_F(Schema, CompanyDatabaseFromNothing)
{
    companySchema();
    EXPECT_TRUE(m_messages->texts().isEmpty());
    // A database built from nothing must have its columns in the designed order, so the strict
    // comparison is used here. Upgraded databases are compared with the loose one.
    SzerkezetEllenorzes(mainDb(), CegesOszlopok, true);
    EXPECT_TXT(Kulcsok(mainDb()), CegesKulcsok);
    MasodlagosIndexekEllenorzes(mainDb());

    // Reading in id order checks the sequence of the default rates too. In "27%|27%-os
    // ÁFA|T|27|NULL|0" the T marks the default rate, and the last two values are the unset
    // deletion mark and the build number 0; no other rate carries the T.
    EXPECT_TXT(Sorok(mainDb(), QStringLiteral("select rovidnev, hosszunev, alapertelmezett, kulcs, torolt, buildno from afakulcs order by id")),
              (QStringList{QStringLiteral("27%|27%-os ÁFA|T|27|NULL|0"), QStringLiteral("18%|18%-os ÁFA|NULL|18|NULL|0"),
                           QStringLiteral("5%|5%-os ÁFA|NULL|5|NULL|0"), QStringLiteral("EUA|EU adómentes|NULL|0|NULL|0"),
                           QStringLiteral("MAA|Mentes az adó alól|NULL|0|NULL|0"), QStringLiteral("AAM|Alanyi adómentes|NULL|0|NULL|0"),
                           QStringLiteral("ÁKK|Áfakörön kívüli|NULL|0|NULL|0"), QStringLiteral("FAD|Fordított ÁFA|NULL|0|NULL|0")}));
    EXPECT_TXT(Sorok(mainDb(), QStringLiteral("select megnevezes, alapertelmezett, torolt from raktar")), QStringList{QStringLiteral("Főraktár|T|NULL")});
    // The lower text of each default template is four carriage returns without line feeds, while
    // the upper text is NULL and not empty. There is one such template for each of the types Z, +
    // and A, and each is the default of its type.
    const QString negyCR = QStringLiteral("\r\r\r\r");
    EXPECT_TXT(Sorok(mainDb(), QStringLiteral("select megnevezes, felsosablon, alsosablon, alapertelmezett, tipus from megjegysablon order by id")),
              (QStringList{QStringLiteral("Üres sablon|NULL|%1|T|Z").arg(negyCR), QStringLiteral("Üres sablon|NULL|%1|T|+").arg(negyCR),
                           QStringLiteral("Üres sablon|NULL|%1|T|A").arg(negyCR)}));
    // A new database gets no warehouse print switches: only databases from before them do.
    EXPECT_TXT(Sorok(mainDb(), QStringLiteral("select cim, ertek from beallitasok")), QStringList{QStringLiteral("Build|%1").arg(ProgramBuild())});
    EXPECT_TRUE(Irsz().isEmpty());
}

// Two workstations opening a new database at once: while the other one holds the build, this
// one's check waits for it, and builds what it finds missing afterwards.
TEST_F(Schema, SecondWorkstationWaitsForTheBuildOfTheFirst)
{
    // zarolva tells the main thread that it may go on, either because the lock is held or because
    // the connection failed. varakozott records that a waiting session was really seen. Both are
    // atomic because the two threads share them without any other lock.
    std::atomic<bool> zarolva{false};
    std::atomic<bool> varakozott{false};
    // The thread uses the flags by reference, so it has to be joined before they go out of scope.
    std::thread masik([&] {
        const QString nev = QStringLiteral("MasikMunkaallomas");
        {
            // A Qt database connection may be used only in the thread that created it, so this
            // thread opens one under its own name. If that fails the flag is still raised;
            // otherwise the main thread would loop for good. The test then fails because no
            // waiting was seen.
            if (!db::open(nev, TestServer::instance().params(m_database)).ok) {
                zarolva = true;
                return;
            }
            const QSqlDatabase conn = db::connection(nev);
            // The lock belongs to the session, not to a transaction, so it is held across the
            // following statements until it is released below.
            db::exec(conn, QStringLiteral("select pg_advisory_lock(?)"), {SemaEpitesZar});
            zarolva = true;
            // Looks up to 500 times with 10 ms between, about five seconds, and then releases the
            // lock whatever was seen. A check that never waits therefore gives a failed
            // expectation and not a test that hangs.
            for (int i = 0; i < 500 && !varakozott; ++i) {
                // A lock that is asked for but not granted is the proof that the check is waiting.
                // The filter on the current database keeps out advisory locks of other databases
                // on the same server, which pg_locks lists as well.
                varakozott = db::exists(conn, QStringLiteral("select 1 from pg_locks where locktype='advisory' and not granted "
                                                             "and database=(select oid from pg_database where datname=current_database())"));
                QThread::msleep(10);
            }
            db::exec(conn, QStringLiteral("select pg_advisory_unlock(?)"), {SemaEpitesZar});
            db::close(nev);
        }
        // Has to stand outside the inner block: conn must be destroyed first, as Qt warns about a
        // connection that is still in use when it is removed.
        QSqlDatabase::removeDatabase(nev);
    });
    // Without this wait the check could finish before the other thread has the lock, and nothing
    // would be tested.
    while (!zarolva)
        QThread::msleep(1);
    // The result is kept and asserted after the join. A failed ASSERT returns from the test at
    // once, and destroying a thread that has not been joined ends the whole process.
    const bool ellenorizve = Ellenorzes();
    masik.join();
    EXPECT_TRUE(varakozott);
    ASSERT_TRUE(ellenorizve);
    EXPECT_TRUE(m_messages->texts().isEmpty());
    // The other session held the lock but created nothing, so the complete structure shows that
    // this check did the building itself after its wait.
    SzerkezetEllenorzes(mainDb(), CegesOszlopok, true);
    EXPECT_TXT(Build(), QString::number(ProgramBuild()));
}

TEST_F(Schema, SecondRunChangesNothing)
{
    companySchema();
    // The snapshot carries row versions, so a second run that only rewrote a default row or the
    // build with the same value would fail here.
    const QStringList before = Pillanatkep(mainDb());
    EXPECT_TRUE(Ellenorzes());
    EXPECT_TXT(Pillanatkep(mainDb()), before);
    EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(Schema, UniqueConstraintsIgnoreLetterCase)
{
    companySchema();
    openSystemDatabase();
    ASSERT_TRUE(RendszerTablakEllenorzese(nullptr));
    // system chooses the database the statement runs in, and accepted is the expected outcome, not
    // a wish for an error text.
    struct Eset {
        bool system;
        const char *statement;
        bool accepted;
    };
    // The cases run in order on the same two databases and build on each other: the lower case
    // document number is refused because the line before stored it in capitals, and stocktake 2
    // can be inserted again because it was deleted just above. In the VAT cases one name is new
    // and the other differs from a default in letter case alone, so each refusal points to one
    // constraint. The five character postcode is refused by the length limit of 4.
    const Eset esetek[] = {
        {false, "insert into raktar (megnevezes) values ('FŐRAKTÁR')", false},
        {false, "insert into raktar (megnevezes) values ('Fóraktár')", true},   // accents count
        {false, "insert into afakulcs (rovidnev, hosszunev, kulcs) values ('eua', 'Más', 0)", false},
        {false, "insert into afakulcs (rovidnev, hosszunev, kulcs) values ('X', '27%-OS áfa', 27)", false},
        {false, "insert into csoportok (megnevezes, tipus) values ('Vegyes', 'T'), ('VEGYES', 'T')", true},
        {false, "insert into polchely (raktarid, termekid, azonosito) values (1, 1, 'A1')", true},
        {false, "insert into polchely (raktarid, termekid, azonosito) values (1, 1, 'B2')", false},
        {false, "insert into polchely (raktarid, termekid, azonosito) values (2, 1, 'B2')", true},
        {false, "insert into bevetbizonylat (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok) "
                "values ('B-2024/00001', 2024, 1, 'Cég', '', now(), '2222')", true},
        {false, "insert into bevetbizonylat (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok) "
                "values ('b-2024/00001', 2024, 1, 'Cég', '', now(), '2222')", false},
        {false, "insert into szallitolevel (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok) "
                "values ('B-2024/00001', 2024, 1, 'Cég', '', now(), '2222')", true},
        {false, "insert into beallitasok (cim, ertek) values ('BUILD', '1')", false},
        {false, "insert into irsz (irsz, varos) values ('12345', 'Túl hosszú')", false},
        {false, "insert into leltar (id, kelt, cim, raktarid) values (1, now(), 'Év vége', 1), (2, now(), 'Év vége', 1)", true},
        // Stocktake ids are given by the program: the newest one's id can be used again.
        {false, "delete from leltar where id=2", true},
        {false, "insert into leltar (id, kelt, cim, raktarid) values (2, now(), 'Újra', 1)", true},
        {true, "insert into cegek (cegnev, adatbazis) values ('Alfa Kft.', 'kv_dulvemo_AlfaKft')", true},
        {true, "insert into cegek (cegnev, adatbazis) values ('ALFA KFT.', 'kv_dulvemo_Masik')", false},
        {true, "insert into cegek (cegnev, adatbazis) values ('Béta Kft.', 'KV_DULVEMO_ALFAKFT')", false},
        {true, "insert into felhasznalok (loginname, password, fullname) values ('RENDSZERGAZDA', '', 'Más')", false},
    };
    // A refused statement comes back as false and does not end the loop. The text is decoded as
    // UTF-8, as the accented letters are what several of the cases are about.
    for (const Eset &eset : esetek)
        EXPECT_EQ(db::tryExec(eset.system ? systemDb() : mainDb(), QString::fromUtf8(eset.statement)), eset.accepted) << eset.statement;
}

TEST_F(Schema, DataFixesFollowTheStoredBuild)
{
    // The three flags stand for three separate corrections, each with its own build limit, and
    // tell what must have happened to a database that was last written by the stored build.
    struct Eset {
        int stored;
        bool postcodesReloaded;
        bool decimalsCapped;
        bool printSwitchesAdded;
    };
    // The builds are chosen in pairs around each limit: 16 and 17 for the cap on decimals, 24 and
    // 25 for the print switches, 49 and 50 for the postcodes. When a limit moves, its pair has to
    // move with it. The last case is a database that is already up to date, where nothing may be
    // changed.
    const Eset esetek[] = {{16, true, true, true},     {17, true, false, true},   {24, true, false, true},
                           {25, true, false, false},   {49, true, false, false},  {50, false, false, false},
                           {ProgramBuild(), false, false, false}};
    companySchema();
    IrszFajl(QStringLiteral("1011|Budapest\r\n9021|Győr\r\n"));
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.stored);
        // Every case starts from the same rows, since the run before has changed them. 9999 is not
        // in the file, so its survival shows that no reload took place; six decimals lie above the
        // cap of 4; and the one switch that is present is set to 0, against the 1 that an added
        // switch gets.
        sql(QStringLiteral("truncate table irsz; insert into irsz (irsz, varos) values ('9999', 'Régi');"
                           "delete from beallitasok; insert into beallitasok (cim, ertek) values ('Build', '%1'), ('Egységár tizedes', '6'),"
                           "('Raktár nyomtatása a szállítólevélen', '0')")
                .arg(eset.stored));
        // The row version of the build, not its value, shows whether the check wrote it. With the
        // current build stored, the value would be the same either way.
        const QString buildRow = db::scalar(mainDb(), QStringLiteral("select xmin::text from beallitasok where cim='Build'")).toString();

        ASSERT_TRUE(Ellenorzes());
        EXPECT_TRUE(m_messages->texts().isEmpty());
        const QStringList reloaded{QStringLiteral("1011|Budapest"), QStringLiteral("9021|Győr")};
        // A reload replaces the old rows and does not add to them: 9999 is gone when the two rows
        // of the file are there.
        EXPECT_TXT(Irsz(), eset.postcodesReloaded ? reloaded : QStringList{QStringLiteral("9999|Régi")});
        EXPECT_TXT(BeallitasOlvas(QStringLiteral("Egységár tizedes"), QString()), eset.decimalsCapped ? QStringLiteral("4") : QStringLiteral("6"));
        // A switch already set keeps its value.
        EXPECT_TXT(BeallitasOlvas(QStringLiteral("Raktár nyomtatása bevételezésnél"), QStringLiteral("nincs")),
                  eset.printSwitchesAdded ? QStringLiteral("1") : QStringLiteral("nincs"));
        EXPECT_TXT(BeallitasOlvas(QStringLiteral("Raktár nyomtatása a szállítólevélen"), QString()), QStringLiteral("0"));
        EXPECT_TXT(Build(), QString::number(ProgramBuild()));
        const bool written = db::scalar(mainDb(), QStringLiteral("select xmin::text from beallitasok where cim='Build'")).toString() != buildRow;
        // The build is written when the stored one is lower than the program's, and the row is
        // left untouched when they are equal.
        EXPECT_EQ(written, eset.stored < ProgramBuild());
    }
}

TEST_F(Schema, WithoutFillOnlyTheCommentTemplatesGetDefaultRows)
{
    // The file holds a usable line, so an empty IRSZ shows that the load was skipped and not that
    // there was nothing to load.
    IrszFajl(QStringLiteral("1011|Budapest\r\n"));
    ASSERT_TRUE(Ellenorzes(false));
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("*"), QStringLiteral("RAKTAR"), QString()), 0);
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("*"), QStringLiteral("AFAKULCS"), QString()), 0);
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("*"), QStringLiteral("IRSZ"), QString()), 0);
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("*"), QStringLiteral("MEGJEGYSABLON"), QString()), 3);
    EXPECT_TXT(Build(), QString::number(ProgramBuild()));
}

TEST_F(Schema, OlderDatabaseGetsItsMissingColumnsAndIndexes)
{
    // The old database is made by taking parts away from a current one, so nothing but the removed
    // parts separates it from the target. The system database is needed too, because the old
    // headers hold user ids whose names are found there.
    companySchema();
    openSystemDatabase();
    ASSERT_TRUE(RendszerTablakEllenorzese(nullptr));
    // The administrator has id 1, so these two get 2 and 3, the ids used in the stocktakes below.
    // The apostrophe in O'Brien checks that the name survives being carried from one database to
    // the other.
    db::exec(systemDb(), QStringLiteral("insert into felhasznalok (loginname, password, fullname) values ('O''Brien', '', 'Pat O''Brien'), "
                                        "('kati', '', 'Kiss Katalin')"));
    // Besides the columns, the e-mail limit is set back to 100 and a product is given a comment in
    // the old single field. The setting about product comments on delivery notes is stored as '1'
    // before the check runs, and the build is put back to 30 so that the check sees an older
    // database.
    sql(QStringLiteral("alter table csoportok drop column torolt; alter table raktar drop column torolt; alter table afakulcs drop column torolt;"
                       "alter table termek drop column megjegyzesszla, drop column nincsarres, drop column nincskedvezmeny, "
                       "drop column keszletkezeles;"
                       "alter table ugyfel drop column megjegyzesszla, drop constraint ck_ugyfel_email, "
                       "add constraint ck_ugyfel_email check (char_length(email) <= 100);"
                       "insert into termek (megnevezes, mee, nettoar, bruttoar, megjegyzes) values ('Csavar', 'db', 10, 12.7, 'Rozsdamentes');"
                       "insert into beallitasok (cim, ertek) values ('Termék megjegyzés szállítólevélnél', '1');"
                       "update beallitasok set ertek='30' where cim='Build'"));
    for (const char *header : {"ATADAS", "BEVETBIZONYLAT", "LELTAR", "SZALLITOLEVEL"})
        sql(QStringLiteral("alter table %1 drop column felhasznalonev, add column felhasznaloid integer not null default 0").arg(QLatin1String(header)));
    // The index name is the text up to the first blank: "IX_IRSZ_IRSZ IRSZ(IRSZ)" gives
    // IX_IRSZ_IRSZ.
    for (const QString &index : MasodlagosIndexek)
        sql(QStringLiteral("drop index %1").arg(index.section(QLatin1Char(' '), 0, 0)));
    sql(QStringLiteral("insert into leltar (id, kelt, cim, raktarid, felhasznaloid) values (1, now(), 'a', 1, 2), (2, now(), 'b', 1, 3), "
                       "(3, now(), 'c', 1, 1)"));
    // Confirms the starting point. The structure comparison after the check expects varchar(255),
    // which proves a widening only if the limit was 100 before.
    EXPECT_EQ(OszlopHossz(mainDb(), QStringLiteral("UGYFEL"), QStringLiteral("EMAIL")), 100);

    ASSERT_TRUE(Ellenorzes());
    EXPECT_TRUE(m_messages->texts().isEmpty());
    SzerkezetEllenorzes(mainDb(), CegesOszlopok, false);
    // The comment has moved from MEGJEGYZES to MEGJEGYZESSZLA, leaving the old field NULL, and
    // stock keeping is switched on for the existing product. BUILDNO has gone from its default 0
    // to 2.
    EXPECT_TXT(Sorok(mainDb(), QStringLiteral("select megjegyzes, megjegyzesszla, keszletkezeles, buildno from termek")),
              QStringList{QStringLiteral("NULL|Rozsdamentes|T|2")});
    // User ids 2 and 3 have become login names, while the stocktake of user 1 ends with NULL.
    EXPECT_TXT(Sorok(mainDb(), QStringLiteral("select id, felhasznalonev from leltar order by id")),
              (QStringList{QStringLiteral("1|O'Brien"), QStringLiteral("2|kati"), QStringLiteral("3|NULL")}));
    MasodlagosIndexekEllenorzes(mainDb());
    EXPECT_TXT(Build(), QString::number(ProgramBuild()));
}

// A database made before the stock function gets it at the check: the sum of a product's lines
// rounded to 6 decimals, in a warehouse, up to a day and without one document's lines; no lines, no stock.
TEST_F(Schema, OlderDatabaseGetsTheStockFunction)
{
    companySchema();
    // Both overloads are dropped by their full argument lists, since PostgreSQL tells functions of
    // one name apart by their argument types. If a signature changes, this line must change too.
    sql(QStringLiteral("drop function keszlet(integer); drop function keszlet(integer, integer, timestamptz, char, integer)"));
    ASSERT_TRUE(Ellenorzes());
    // The quantities differ from the stock changes on purpose: by quantity the product would add
    // up to 7, by stock change to 5.7500004. The surplus 0.0000004 is there to be rounded away.
    sql(QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, afakod, keszletvaltozas, datum) "
                       "values ('+', 1, 1, 7, 'a', 'db', 1, 1, 1.0000004, '2024-01-01'), ('Z', 2, 1, 7, 'a', 'db', 1, 1, -0.25, '2024-02-01'), "
                       "('+', 3, 2, 7, 'a', 'db', 5, 1, 5, '2024-01-01')"));
    // Product 7 has 1.0000004 - 0.25 + 5, rounded to 5.750000, and 0.750000 in warehouse 1 alone.
    // Up to 15 January the February line drops out, and leaving out document Z 2 removes the same
    // line, so both give 1.000000. Product 8 has no lines and gives NULL, not zero. The cast to
    // text makes the six decimals visible.
    EXPECT_TXT(Sorok(mainDb(), QStringLiteral("select (select k.keszlet::text from keszlet(7) k), (select k.keszlet::text from keszlet(7, 1) k), "
                                              "(select k.keszlet::text from keszlet(7, 1, '2024-01-15') k), "
                                              "(select k.keszlet::text from keszlet(7, 1, null, 'Z', 2) k), "
                                              "(select k.keszlet::text from keszlet(8, 1) k)")),
               QStringList{QStringLiteral("5.750000|0.750000|1.000000|1.000000|NULL")});
}

TEST_F(Schema, FailedColumnChangeStopsTheCheckAndKeepsTheBuild)
{
    struct Eset {
        const char *legacy;
        QString message;
    };
    // In the first case NINCSKEDVEZMENY is left in the table while the other two are gone, so the
    // three cannot be added together. In the second the view depends on the old column, and
    // PostgreSQL refuses to drop a column that a view reads.
    const Eset esetek[] = {
        // Half of an old product upgrade: the three columns come together or not at all.
        {"alter table termek drop column nincsarres, drop column keszletkezeles",
         QStringLiteral("A TERMEK tábla frissítése (NINCSARRES mező hozzáadása) nem sikerült!")},
        // The old user id column cannot be dropped while a view reads it.
        {"alter table atadas drop column felhasznalonev, add column felhasznaloid integer not null default 0;"
         "create view atadas_nezet as select felhasznaloid from atadas",
         QStringLiteral("A ATADAS tábla frissítése (FELHASZNALONEV mező hozzáadása) nem sikerült!")},
    };
    openSystemDatabase();
    ASSERT_TRUE(RendszerTablakEllenorzese(nullptr));
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.legacy);
        m_messages->clear();
        // Each case needs an unspoilt company, as the one before leaves its table half upgraded.
        // Dropping the schema with cascade also takes away the view of the second case.
        UresAdatbazis();
        companySchema();
        sql(QString::fromUtf8(eset.legacy) + QStringLiteral("; update beallitasok set ertek='30' where cim='Build'"));
        // Taken after the ageing and before the check, so equality means that the failed step was
        // rolled back and that build 30 is still stored. At the next entry the upgrade is
        // therefore tried again.
        const QStringList before = Pillanatkep(mainDb());
        EXPECT_FALSE(Ellenorzes());
        EXPECT_TXT(m_messages->texts(), QStringList{eset.message});
        // An ASSERT and not an EXPECT, because constFirst below must not be called on an empty
        // list.
        ASSERT_EQ(m_messages->entries().size(), 1);
        EXPECT_TXT(m_messages->entries().constFirst().caption, FigyelmeztetesFelirat);
        EXPECT_TXT(Pillanatkep(mainDb()), before);
    }
}

TEST_F(Schema, NewerDatabaseIsRefusedBeforeAnythingIsTouched)
{
    // Only the settings table is created, which is enough to hold a build. If the check went on
    // after the refusal, its other tables would show up in the list compared at the end.
    ASSERT_TRUE(SQLScriptFuttatas(mainDb(), EgyPeldany<TScriptForm>()->Script(QStringLiteral("CreateTableBeallitasok")), false));
    // One above the program's own build is the smallest number that counts as newer.
    sql(QStringLiteral("insert into beallitasok (cim, ertek) values ('Build', '%1')").arg(ProgramBuild() + 1));
    // The update check follows the refusal at once; without a download address it fails and offers the page.
    m_messages->answer(QMessageBox::No);
    EXPECT_FALSE(Ellenorzes());
    EXPECT_TXT(m_messages->texts(),
              (QStringList{QStringLiteral("Az adatbázis verziója frissebb, mint a program verziója, ezért a belépés nem lehetséges!\r\n"
                                          "Ezt az üzenetet azért kapja, mert a hálózatos változat egyik felhasználója frissítette a programot, "
                                          "Ön viszont még egy régebbi verzióval (%1) próbál belépni!\r\n"
                                          "Frissítse a programot az új verzióra ezen a gépen!")
                               .arg(ProgramVerzioSzoveg()),
                           QStringLiteral("Nem sikerült az Interneten keresztül történő kapcsolódás!\r\n\r\n"
                                          "Kívánja megnyitni a frissítés letöltésére szolgáló weboldalt?")}));
    ASSERT_EQ(m_messages->entries().size(), 2);
    EXPECT_TXT(m_messages->entries().constFirst().caption, FigyelmeztetesFelirat);
    // The settings table is still alone and the higher build is unchanged, so an older program
    // neither builds in nor marks down a newer database.
    EXPECT_TXT(Tablak(mainDb()), QStringList{QStringLiteral("BEALLITASOK")});
    EXPECT_TXT(Build(), QString::number(ProgramBuild() + 1));
}

TEST_F(Schema, PostcodesLoadFromTheCentralEuropeanFile)
{
    // A line is divided at its first bar: "2000|Szentendre|Pest" gives postcode 2000 and the town
    // "Szentendre|Pest". A line without a bar becomes a town with an empty postcode, hence
    // "|Tanya". The empty line at the end gives no row, and the apostrophe in Hat'van must reach
    // the table as it is.
    IrszFajl(QStringLiteral("1011|Budapest\r\n9021|Győr\r\n3000|Hat'van\r\n2000|Szentendre|Pest\r\nTanya\r\n8000|Székesfehérvár\r\n\r\n"));
    ASSERT_TRUE(Ellenorzes());
    EXPECT_TRUE(m_messages->texts().isEmpty());
    EXPECT_TXT(Irsz(), (QStringList{QStringLiteral("1011|Budapest"), QStringLiteral("9021|Győr"), QStringLiteral("3000|Hat'van"),
                                   QStringLiteral("2000|Szentendre|Pest"), QStringLiteral("|Tanya"), QStringLiteral("8000|Székesfehérvár")}));
}

TEST_F(Schema, MissingOrFaultyPostcodeFileLeavesIrszEmpty)
{
    struct Eset {
        const char *content;   // nullptr: no file
        QStringList messages;
    };
    const Eset esetek[] = {
        {nullptr, {FajlHiba}},
        // One postcode too long for the column: the whole load is rolled back.
        {"1011|Budapest\r\n12345|Túl hosszú\r\n", {BetoltesHiba}},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.messages.size());
        m_messages->clear();
        // The database is emptied for each case, so the check runs as at the creation of a
        // company, and the postcodes are due to be loaded.
        UresAdatbazis();
        // The file lies in the program folder and not in the database, so it has to be removed
        // separately for the case without one.
        QFile::remove(QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("irsz.dat")));
        if (eset.content)
            IrszFajl(QString::fromUtf8(eset.content));
        // The company can still be entered.
        EXPECT_TRUE(Ellenorzes());
        EXPECT_TXT(m_messages->texts(), eset.messages);
        for (const auto &entry : m_messages->entries())
            EXPECT_TXT(entry.caption, FigyelmeztetesFelirat);
        EXPECT_TRUE(Irsz().isEmpty());
        EXPECT_TXT(Build(), QString::number(ProgramBuild()));
    }
}

// The program comes without a postcode file: after a company's creation the computer is told once,
// whichever of its users enters whichever company. A user who cannot write the installation store
// is told once too, and keeps the mark among his own values.
TEST_F(Schema, MissingPostcodeFileIsToldOnceOnTheComputer)
{
    companySchema();   // the company as created, with an empty postcode file
    const QString masikCeg = preparedCompanyDatabase();
    // Dropped by a guard so that the second database also goes away when an ASSERT ends the test
    // early.
    const auto torles = qScopeGuard([&masikCeg] { TestServer::instance().dropDatabase(masikCeg); });
    QFile::remove(QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("irsz.dat")));
    const QString jelzes = QStringLiteral("Irányítószám fájl hiánya jelezve");

    // The users' own folders: a second user shares the installation store; a third one's store
    // cannot be written, as when it is closed to his account.
    QTemporaryDir masodik, harmadik;
    QDir().mkpath(masodik.filePath(QStringLiteral("user")));
    // The link gives the second user the same installation store under his own base folder, while
    // his "user" folder stays separate. What the first user marks there is thus visible to him.
    ASSERT_TRUE(QFile::link(m_settings->filePath(QStringLiteral("system")), masodik.filePath(QStringLiteral("system"))));
    // An ordinary file takes the name where the store's folder should be, so nothing can be
    // written below it.
    QFile(harmadik.filePath(QStringLiteral("system"))).open(QIODevice::WriteOnly);

    struct Eset {
        const char *nev;
        QString felhasznalo;   // the settings folder
        QString ceg;
        QStringList uzenetek;
    };
    // The order matters, as each entry sees the marks left by the earlier ones. The first entry
    // tells and marks the installation store, which silences the next four. The third user's store
    // has no mark, so he is told once, and his second entry is silent because of the mark among
    // his own values.
    const Eset esetek[] = {
        {"the first entry", m_settings->path(), m_database, {FajlHiba}},
        {"the same user again", m_settings->path(), m_database, {}},
        {"the same user, another company", m_settings->path(), masikCeg, {}},
        {"another user", masodik.path(), m_database, {}},
        {"another user, another company", masodik.path(), masikCeg, {}},
        {"a user who cannot write the installation store", harmadik.path(), m_database, {FajlHiba}},
        {"he again, another company", harmadik.path(), masikCeg, {}},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        settings::setBaseFolder(eset.felhasznalo);
        m_messages->clear();
        // The check runs on a connection to the company of the case, since the main connection of
        // the fixture stays with the first one.
        TestServer::instance().onDatabase(eset.ceg, [](const QSqlDatabase &conn) { EXPECT_TRUE(CegesTablakEllenorzese(conn, nullptr, true)); });
        EXPECT_TXT(m_messages->texts(), eset.uzenetek);
    }
    // The base folder is still that of the third user from the last case, so this reads his own
    // values. It must come before the folder is set back.
    EXPECT_TXT(RegOlvas(true, Kulcs::Beallitasok, jelzes, QString()), QStringLiteral("1"));
    // Back with the first user, the mark is found in the installation store and not among his own
    // values. The wider place is used first, and the user's own serves when it cannot be written.
    settings::setBaseFolder(m_settings->path());
    EXPECT_TXT(RegOlvas(false, QString(), jelzes, QString()), QStringLiteral("1"));
    EXPECT_TXT(RegOlvas(true, Kulcs::Beallitasok, jelzes, QString()), QString());
    // The silence covers the message alone. The table is still empty, so a later entry tries the
    // file again, as the next lines show.
    EXPECT_TRUE(Irsz().isEmpty());

    // The file put in later is loaded at the next entry, without a word.
    IrszFajl(QStringLiteral("1011|Budapest\r\n"));
    m_messages->clear();
    EXPECT_TRUE(Ellenorzes());
    EXPECT_TXT(m_messages->texts(), QStringList());
    EXPECT_TXT(Irsz(), QStringList{QStringLiteral("1011|Budapest")});
}

// Creating a company tells of a missing file even on a computer told before; a file that is there
// but cannot be read, or holds a line the table refuses, is told at every entry.
TEST_F(Schema, PostcodeFileFaultsThatStayLoud)
{
    const QString fajl = QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("irsz.dat"));
    QFile::remove(fajl);
    // Sets the mark by hand, as if the computer had already been told, before the company is
    // created. The message must come nevertheless.
    RegIras(false, QString(), QStringLiteral("Irányítószám fájl hiánya jelezve"), QStringLiteral("1"));
    companySchema();
    EXPECT_TXT(m_messages->texts(), (QStringList{FajlHiba}));

    // The preparation runs once for a case, and the two entries after it meet the same fault.
    struct Eset {
        const char *nev;
        std::function<void()> elokeszites;
        QStringList uzenetek;
    };
    // The second case first removes the folder that the first one put in the place of the file, so
    // the two cannot be swapped. The folder exists but cannot be opened as a file, which is a
    // fault of another kind than an absent file and is not silenced by the mark.
    const Eset esetek[] = {
        {"a folder in its place", [&] { QDir().mkpath(fajl); }, {FajlHiba}},
        {"a postcode too long", [&] { QDir(fajl).removeRecursively(); IrszFajl(QStringLiteral("12345|Túl hosszú\r\n")); }, {BetoltesHiba}},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        eset.elokeszites();
        // Two entries are needed: a message that was held back after its first showing would be
        // absent in the second round.
        for (int belepes = 0; belepes < 2; ++belepes) {
            m_messages->clear();
            EXPECT_TRUE(Ellenorzes());
            EXPECT_TXT(m_messages->texts(), eset.uzenetek);
        }
    }
}

TEST_F(Schema, ScriptRunnerSendsBatchesEndedByGo)
{
    struct Eset {
        QStringList script;
        bool inTransaction;
        bool result;
        QStringList rows;
    };
    // The third statement names a table that does not exist, so its batch fails on the server and
    // not in the runner.
    const QString egy = QStringLiteral("insert into proba values (1)");
    const QString ketto = QStringLiteral("insert into proba values (2)");
    const QString hibas = QStringLiteral("insert into nincsilyen values (3)");
    const QString go = QStringLiteral("GO");
    // Inside a transaction the failed second batch also takes back the row of the first, so no row
    // remains. Without one the first row stays, and the batch after the failure is not sent, so 2
    // is absent. In the last case the lower case "go" is sent as part of the statement, which
    // makes it a syntax error.
    const Eset esetek[] = {
        // Text after the last "GO" is not sent.
        {{egy, go, ketto}, true, true, {QStringLiteral("1")}},
        // A batch may span lines; "GO" may stand between blanks.
        {{QStringLiteral("insert into proba"), QStringLiteral("values (1)"), QStringLiteral("  GO\t"), ketto, go}, false, true,
         {QStringLiteral("1"), QStringLiteral("2")}},
        {{egy, go, hibas, go}, true, false, {}},
        {{egy, go, hibas, go, ketto, go}, false, false, {QStringLiteral("1")}},
        // Only "GO" in capitals ends a batch: "go" stays in the batch and spoils it.
        {{egy, QStringLiteral("go"), go}, false, false, {}},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.script.join(QLatin1Char('/')).toStdString());
        // The table is made anew for each case, because the runs without a transaction leave rows
        // behind.
        sql(QStringLiteral("drop table if exists proba; create table proba (n integer)"));
        EXPECT_EQ(SQLScriptFuttatas(mainDb(), eset.script, eset.inTransaction), eset.result);
        EXPECT_TXT(Sorok(mainDb(), QStringLiteral("select n from proba order by n")), eset.rows);
        // The connection is usable again, outside any transaction.
        EXPECT_FALSE(db::inTransaction(mainDb()));
    }
    EXPECT_TRUE(m_messages->texts().isEmpty());
}

// A script cut off by a lost connection is no failed table: the loss reaches the application,
// which reconnects, and no "tábla létrehozása" message is shown.
TEST_F(Schema, LostConnectionIsPassedOnByTheScriptRunner)
{
    const QStringList script{QStringLiteral("create table proba (n integer)"), QStringLiteral("GO")};
    // Both ways are tried, since a failure inside a transaction also involves a rollback on a
    // connection that is no longer there, and the loss must still be what the caller sees.
    for (const bool inTransaction : {true, false}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "without a transaction");
        // Opened again in each round, because the round before ended with its connection cut.
        ASSERT_TRUE(db::open(TDataModule1::MainConnectionNev, TestServer::instance().params(m_database)).ok);
        // The server ends the session, and the client notices this at its next statement, which is
        // the first one of the script.
        TestServer::instance().terminateConnections(m_database);
        try {
            if (inTransaction)
                TablaLetrehozas(mainDb(), QStringLiteral("PROBA"), script);
            else
                SQLScriptFuttatas(mainDb(), script, false);
            // Reached only when no exception came. The catch below also checks the kind of error,
            // so an ordinary SQL error would not pass as a lost connection.
            ADD_FAILURE() << "the lost connection was swallowed";
        } catch (const db::SqlError &error) {
            EXPECT_TRUE(error.connectionLost()) << error.what();
        }
    }
    EXPECT_TRUE(m_messages->texts().isEmpty()) << Txt(m_messages->texts());
}

TEST_F(Schema, TableAndColumnTests)
{
    companySchema();
    openSystemDatabase();
    ASSERT_TRUE(RendszerTablakEllenorzese(nullptr));
    const QSqlDatabase c = mainDb();
    // An empty or blank name counts as a table that does not exist, not as an error.
    EXPECT_FALSE(TablaLetezik(c, QString()));
    EXPECT_FALSE(TablaLetezik(c, QStringLiteral("  ")));
    EXPECT_TRUE(TablaLetezik(c, QStringLiteral("termek")));
    // Indexes share their name space with tables in PostgreSQL, so the test must look at the kind
    // as well as the name. CEGEK below lives in the system database and is not seen from the
    // company's.
    EXPECT_FALSE(TablaLetezik(c, QStringLiteral("IX_IRSZ_IRSZ")));
    EXPECT_FALSE(TablaLetezik(c, QStringLiteral("CEGEK")));
    EXPECT_TRUE(TablaLetezik(systemDb(), QStringLiteral("CEGEK")));

    EXPECT_TRUE(OszlopLetezik(c, QStringLiteral("TERMEK"), QStringLiteral("megjegyzesszla")));
    EXPECT_FALSE(OszlopLetezik(c, QStringLiteral("TERMEK"), QStringLiteral("NINCSILYEN")));
    EXPECT_FALSE(OszlopLetezik(c, QStringLiteral("NINCSILYEN"), QStringLiteral("ID")));

    // The length comes back for a citext column with a length check and for the plain varchar
    // PASSWORD alike. -1 stands both for a column without a limit and for one that does not exist;
    // OszlopLeiras relies on this when it takes a positive length to mean varchar(N).
    EXPECT_EQ(OszlopHossz(c, QStringLiteral("UGYFEL"), QStringLiteral("EMAIL")), 255);
    EXPECT_EQ(OszlopHossz(c, QStringLiteral("irsz"), QStringLiteral("irsz")), 4);
    EXPECT_EQ(OszlopHossz(systemDb(), QStringLiteral("FELHASZNALOK"), QStringLiteral("PASSWORD")), 255);
    EXPECT_EQ(OszlopHossz(c, QStringLiteral("TERMEK"), QStringLiteral("MEGJEGYZES")), -1);
    EXPECT_EQ(OszlopHossz(c, QStringLiteral("TERMEK"), QStringLiteral("NINCSILYEN")), -1);
    EXPECT_TRUE(m_messages->texts().isEmpty());

    // The unknown type makes the script fail. The result is false, one message names the table as
    // it was passed in, and no table is left behind.
    EXPECT_FALSE(TablaLetrehozas(c, QStringLiteral("HIBAS"), {QStringLiteral("create table hibas (n nincsilyentipus)"), QStringLiteral("GO")}));
    EXPECT_TXT(m_messages->texts(), QStringList{QStringLiteral("Nem sikerült a HIBAS tábla létrehozása!")});
    EXPECT_FALSE(TablaLetezik(c, QStringLiteral("HIBAS")));
}

// The first start of the program on a server that has nothing of it yet: the administrator is
// logged in alone and offered the first company, which is cancelled here (the start then ends).
class FirstStart : public Schema {
protected:
    // The program's own connection is closed first, because PostgreSQL does not drop a database
    // that still has sessions. The base clean-up comes last, as the server helper is still needed
    // before it.
    void TearDown() override
    {
        db::close(TDataModule1::RendszerConnectionNev);
        TestServer::instance().dropDatabase(RendszerAdatbazisNev);
        Schema::TearDown();
    }

    void StartToTheFirstCompany()
    {
        // The handler does nothing with the dialog, so no company is created and FormCreate
        // returns false. That false alone could also come from an earlier failure; the check that
        // a dialog did open, the empty message list and user 1 being logged in show that the start
        // got as far as the offer.
        HaMegnyilik([](QDialog *) {});
        EXPECT_FALSE(EgyPeldany<TMainForm>()->FormCreate({}, nullptr));
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_TXT(m_messages->texts(), QStringList());
        EXPECT_EQ(Futas.AktFelhasznaloID, 1);
    }
};

TEST_F(FirstStart, CreatesTheSystemDatabaseWithItsAdministrator)
{
    // Removes a system database that an earlier run may have left, so that this start really has
    // to create it.
    TestServer::instance().dropDatabase(RendszerAdatbazisNev);
    StartToTheFirstCompany();
    // Shows that the connection under the system name was opened on the system database itself.
    EXPECT_EQ(db::paramsOf(TDataModule1::RendszerConnectionNev).database, RendszerAdatbazisNev);
    SzerkezetEllenorzes(systemDb(), RendszerOszlopok, true);
    EXPECT_TXT(Kulcsok(systemDb()), RendszerKulcsok);
    // The administrator has id 1 and an empty password, and his login name is also his full name.
    // The same row is expected after the second start, so an added or rewritten administrator
    // would be noticed.
    const QStringList administrator{QStringLiteral("1|Rendszergazda||Rendszergazda|0")};
    EXPECT_TXT(Sorok(systemDb(), QStringLiteral("select id, loginname, password, fullname, buildno from felhasznalok")), administrator);

    // A system database of an older program lacks the backup date; the administrator is not added twice.
    db::exec(systemDb(), QStringLiteral("alter table cegek drop column utolsomentes"));
    // The second start finds the database in place and upgrades it. The strict column order can
    // still be asked for afterwards, because the dropped UTOLSOMENTES was the last column and is
    // added back at the end.
    StartToTheFirstCompany();
    SzerkezetEllenorzes(systemDb(), RendszerOszlopok, true);
    EXPECT_TXT(Sorok(systemDb(), QStringLiteral("select id, loginname, password, fullname, buildno from felhasznalok")), administrator);
}
