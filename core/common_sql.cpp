/*
 * Holds SQL building blocks and look-ups: existence and count checks, temporary tables, session
 * settings changed for one operation, and searches in the tables of rates, warehouses, towns and
 * partners. Table names, field names and conditions are pasted into the statements, so they must
 * come from program code, while searched values are mostly bound. When nothing fits, the look-ups
 * answer 0, -1, an empty text or a default record, and callers have to test for that. A temporary
 * table belongs to its session, so it must be created, filled and dropped on the same connection.
 */
#include "core/common.h"

#include "core/dmunit.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <stdexcept>

// --- Generic SQL helpers and master-data look-ups ------------------------------------------------

bool RekordLetezik(const QSqlDatabase &conn, int id, const QString &table, const QString &idField)
{
    if (id == 0)
        return false;
    return db::exists(conn, QStringLiteral("select %1 from %2 where %1=? limit 1").arg(idField, table), {id});
}

bool HivatkozasVan(const QSqlDatabase &conn, const QString &tables, const QString &field, const QVariant &value)
{
    QStringList selects;
    QVariantList values;
    for (const QString &table : tables.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // "a, b" gives two bracketed selects and the value twice, once per place mark. The
        // brackets let each branch carry its own limit. The list has to name at least one table,
        // and each must have this field.
        selects << QStringLiteral("(select %1 from %2 where %1=? limit 1)").arg(field, table.trimmed());
        values << value;
    }
    return db::exists(conn, selects.join(QLatin1String(" UNION ")), values);
}

int RekordSzam(const QSqlDatabase &conn, const QString &countField, const QString &table, const QString &where)
{
    // count skips rows where countField is null. The condition comes without the word where; a
    // blank one counts over the whole table.
    QString sql = QStringLiteral("select count(%1) as temprecordszam from %2 ").arg(countField, table);
    if (!where.trimmed().isEmpty())
        sql += QLatin1String("where ") + where;
    return db::scalar(conn, sql).toInt();
}

int RekordBuildno(const QSqlDatabase &conn, int id, const QString &table)
{
    QVariant value;
    // This table keeps its number in the row with cim 'Build', so id is not used for it.
    if (table.compare(QLatin1String("BEALLITASOK"), Qt::CaseInsensitive) == 0)
        value = db::scalar(conn, QStringLiteral("select ertek as buildno from %1 where cim='Build'").arg(table));
    else
        value = db::scalar(conn, QStringLiteral("select buildno from %1 where id=?").arg(table), {id});
    // -1 keeps "no value" apart from a build number of 0.
    return value.isValid() ? value.toInt() : -1;
}

int UtolsoIdentity(const QString &field)
{
    if (field.trimmed().isEmpty())
        return 0;
    // lastval() gives the last sequence value drawn on this connection, whatever the table. Call
    // it right after the insert, before anything else draws a number; field only names the result
    // column.
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select lastval() as %1").arg(field)).toInt();
}

QString TempTablaNev(const QString &name)
{
    // The pg_temp prefix ties the name to the session's temporary schema, so a permanent table of
    // the same name is not hit by a drop or an insert. Pass the bare name, as the quoting happens
    // here.
    return QStringLiteral("pg_temp.") + db::quoteIdentifier(name);
}

void TempTablaTorles(const QSqlDatabase &conn, const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    db::exec(conn, QStringLiteral("drop table if exists ") + TempTablaNev(name));
}

// noexcept means that an exception leaving this method would end the program, so it uses
// cleanupExec where TempTablaTorles uses exec. Without DataModule1 it does nothing.
void TempTablaElengedes(const QString &name) noexcept
{
    if (DataModule1 && !name.trimmed().isEmpty())
        db::cleanupExec(DataModule1->MainConnection(), QStringLiteral("drop table if exists ") + TempTablaNev(name));
}

void TempTablaLetrehozas(const QSqlDatabase &conn, const QString &name, const QString &source)
{
    // Columns, defaults and identity come over; rows and indexes do not. The identity gets a
    // sequence of its own, which is why ids copied in later need IdentitasTovabbleptetes.
    db::exec(conn, QStringLiteral("create temp table %1 (like %2 including defaults including identity)")
                       .arg(db::quoteIdentifier(name), source));
}

void TempTablaSelectbol(const QSqlDatabase &conn, const QString &name, const QString &selectSql, const QVariantList &values)
{
    // The columns take their names and types from the select; unlike in TempTablaLetrehozas, there
    // are no defaults and no identity.
    db::exec(conn, QStringLiteral("create temp table %1 as %2").arg(db::quoteIdentifier(name), selectSql), values);
}

// Needs at least one setting, as an empty list would leave the select parts of the statement
// empty.
void BeallitasokMellett(const QSqlDatabase &conn, const QList<std::pair<QString, QString>> &beallitasok,
                        const std::function<void()> &muvelet)
{
    // One statement reads and sets every setting, one sets them back. The values are read in a
    // subquery, which the server evaluates before the outer list that sets them:
    // select r.e0,..., set_config(?,?,false),... from (select current_setting(?) e0,... offset 0) r
    QStringList olvasas;
    QStringList regiek;
    QStringList iras;
    QVariantList nevek;
    QVariantList ujErtekek;
    for (qsizetype i = 0; i < beallitasok.size(); ++i) {
        const auto &[nev, ertek] = beallitasok.at(i);
        olvasas << QStringLiteral("current_setting(?) e%1").arg(i);
        regiek << QStringLiteral("r.e%1").arg(i);
        iras << QStringLiteral("set_config(?,?,false)");
        nevek << nev;
        ujErtekek << nev << ertek;
    }
    // Values are bound in text order, so the outer name and value pairs come before the names of
    // the subquery: for one setting that is name, value, name. "offset 0" keeps the server from
    // merging the subquery into the outer select.
    QSqlQuery q = db::exec(conn,
                           QStringLiteral("select %1,%2 from (select %3 offset 0) r").arg(regiek.join(QLatin1Char(',')), iras.join(QLatin1Char(',')),
                                                                                          olvasas.join(QLatin1Char(','))),
                           ujErtekek + nevek);
    q.next();
    QVariantList korabbiak;
    for (qsizetype i = 0; i < beallitasok.size(); ++i)
        korabbiak << beallitasok.at(i).first << q.value(int(i)).toString();
    // The guard puts the old values back when muvelet returns and also when it throws. It is made
    // only after the new values are in force, so a failed change leaves nothing to undo.
    const auto vissza = qScopeGuard([&] {
        db::cleanupExec(conn, QStringLiteral("select ") + iras.join(QLatin1Char(',')), korabbiak);
    });
    muvelet();
}

void IdokorlatNelkul(const QSqlDatabase &conn, const std::function<void()> &muvelet)
{
    // A statement_timeout of "0" switches the limit off in PostgreSQL.
    BeallitasokMellett(conn, {{QStringLiteral("statement_timeout"), QStringLiteral("0")}}, muvelet);
}

void TempTablaMasolas(const QSqlDatabase &conn, const QString &name, const QString &source, const QString &selectSql)
{
    // The insert names no columns, so selectSql has to deliver those of source in the same order.
    TempTablaLetrehozas(conn, name, source);
    db::exec(conn, QStringLiteral("insert into %1 %2").arg(TempTablaNev(name), selectSql));
    IdentitasTovabbleptetes(conn, TempTablaNev(name));
}

void TempTablaMasolas(const QSqlDatabase &conn, const QString &name, const QString &source, const QString &selectSql,
                      const QStringList &columns)
{
    // The table is made in full and then loses the columns not listed. The insert names the rest,
    // so selectSql must follow the order of columns, not that of source.
    TempTablaLetrehozas(conn, name, source);
    const QString table = TempTablaNev(name);
    QStringList drop;
    QSqlQuery query = db::exec(conn, QStringLiteral("select attname from pg_attribute where attrelid=to_regclass(?) and attnum>0 and not attisdropped"),
                               {table});
    while (query.next())
        if (!columns.contains(query.value(0).toString(), Qt::CaseInsensitive))
            drop << QStringLiteral("drop column ") + db::quoteIdentifier(query.value(0).toString());
    query.finish();
    // With nothing to drop, the alter statement would have no action in it.
    if (!drop.isEmpty())
        db::exec(conn, QStringLiteral("alter table %1 %2").arg(table, drop.join(u',')));
    db::exec(conn, QStringLiteral("insert into %1 (%2) %3").arg(table, columns.join(u','), selectSql));
    IdentitasTovabbleptetes(conn, table);
}

// Ids copied in do not move the sequence. With 4 and 9 in the table, setval at 9 makes the next id
// 10; an empty table yields no row and leaves the sequence alone.
void IdentitasTovabbleptetes(const QSqlDatabase &conn, const QString &table)
{
    QStringList oszlopok;
    QSqlQuery query = db::exec(conn, QStringLiteral("select attname from pg_attribute where attrelid=to_regclass(?) "
                                                    "and attidentity<>'' and not attisdropped"),
                               {table});
    while (query.next())
        oszlopok << query.value(0).toString();
    for (const QString &oszlop : oszlopok) {
        // pg_get_serial_sequence reads its first argument as an identifier and its second
        // literally, so the table goes in with its quotes and the column without.
        db::exec(conn, QStringLiteral("select setval(pg_get_serial_sequence(?, ?), max(%1)) from %2 having max(%1) is not null")
                           .arg(db::quoteIdentifier(oszlop), table),
                 {table, oszlop});
    }
}

// If the sequence yields 11, 12 and 13, the first row by rendezes gets 11 and the last gets 13.
// forras stands twice in the text and must give the same rows both times. kifejezesek has to match
// oszlopok one to one, with id in neither.
QString SorrendtartoBeszuras(const QString &cel, const QStringList &oszlopok, const QStringList &kifejezesek, const QString &forras,
                             const QString &rendezes)
{
    // The ids are drawn once for the statement, as many as forras has rows, and sorted; each row
    // takes the one at its place. The sequence is looked up once, in a sub-select of its own that
    // the server runs before the rows. The expressions stand in the insert's own select list, where
    // the values they bind take the types of the columns they fill.
    return QStringLiteral("insert into %1 (id,%2) select (select array_agg(id order by id) from "
                          "(select nextval((select pg_get_serial_sequence('%3', 'id')::regclass)) as id from %4) azonositok)"
                          "[row_number() over (order by %5)],%6 from %4")
        .arg(cel, oszlopok.join(u','), SQLSzoveg(cel, false), forras, rendezes, kifejezesek.join(u','));
}

bool EgeszLista(const QString &text)
{
    // "12, -3" and a blank text pass, "1,,2" and "1 2" do not. Only the form is tested, not
    // whether a number fits an int.
    static const QRegularExpression list(QStringLiteral("^\\s*(-?\\d+\\s*(,\\s*-?\\d+\\s*)*)?$"));
    return list.match(text).hasMatch();
}

bool TobbRaktarVan(bool withDeleted)
{
    return RekordSzam(DataModule1->MainConnection(), QStringLiteral("ID"), QStringLiteral("raktar"),
                      withDeleted ? QString() : QStringLiteral("torolt is null"))
         > 1;
}

QString ValaszthatoTorzsLekerdezes(const QString &selectSql, const QString &refCondition, const QString &orderBy, int id,
                                   int fallbackId, const QString &sourceType, const QString &defaultSourceType,
                                   const QString &idList)
{
    QStringList lines{selectSql + QLatin1Char(' ')};
    // Finds WHERE only with a space on both sides, so selectSql has to be written that way.
    QString word = selectSql.toUpper().contains(QLatin1String(" WHERE ")) ? QStringLiteral("and") : QStringLiteral("where");
    if (!idList.isEmpty()) {
        // The list comes from the allowed warehouses; anything but integers would be SQL of its own.
        if (!EgeszLista(idList))
            throw std::invalid_argument(QStringLiteral("Érvénytelen azonosítólista: %1").arg(idList).toStdString());
        lines << word + QStringLiteral(" id in (") + idList + QStringLiteral(") ");
        word = QStringLiteral("and");
    }
    // Deleted rows stay out unless refCondition picks them for id, or for fallbackId when id is
    // not positive: id 0 and fallbackId 7 put 7 in place of [paramid]. With a blank refCondition,
    // deleted rows are not filtered here at all.
    if (!refCondition.trimmed().isEmpty()) {
        if (id > 0 || fallbackId > 0) {
            QString condition = refCondition;
            const QString type = sourceType.trimmed().isEmpty() ? defaultSourceType : sourceType;
            condition.replace(QLatin1String("[paramforrastipus]"), type);
            condition.replace(QLatin1String("[paramid]"), QString::number(id > 0 ? id : fallbackId));
            lines << word + QStringLiteral(" ( (torolt is null) or (") + condition + QStringLiteral(") ) ");
        } else {
            lines << word + QStringLiteral(" torolt is null ");
        }
    }
    if (!orderBy.trimmed().isEmpty())
        lines << orderBy + QLatin1Char(' ');
    return lines.join(QLatin1Char('\n'));
}

QString VarosIrszbol(const QString &irsz)
{
    // Only the length and the first character count, and no query runs in this case.
    if (irsz.size() == 4 && irsz.startsWith(QLatin1Char('1')))
        return QStringLiteral("Budapest");
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select varos from irsz where irsz=? order by varos"), {irsz})
        .toString();
}

QString IrszVarosbol(const QString &varos)
{
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select irsz from irsz where varos=?"), {varos}).toString();
}

// 0 stands for a blank name, for a missing group when create is false, and for a failed insert.
// The look-up binds the name first, the insert binds the kind first.
int CsoportAzonosito(const QString &name, const QString &kind, bool create)
{
    if (name.trimmed().isEmpty())
        return 0;
    const QSqlDatabase conn = DataModule1->MainConnection();
    const QVariant found = db::scalar(conn, QStringLiteral("select id from csoportok where megnevezes=? and tipus=?"), {name, kind});
    if (found.isValid())
        return found.toInt();
    if (!create)
        return 0;
    try {
        return db::scalar(conn, QStringLiteral("insert into csoportok (tipus, megnevezes) values (?, ?) returning id"), {kind, name})
            .toInt();
    } catch (const db::SqlError &) {
        return 0;
    }
}

TAfakulcs AfakulcsSorbol(const QSqlQuery &query)
{
    // query must already stand on a row. Null columns read as 0 or as an empty text.
    TAfakulcs result;
    result.Id = query.value(QStringLiteral("id")).toInt();
    result.RovidNev = query.value(QStringLiteral("rovidnev")).toString();
    result.HosszuNev = query.value(QStringLiteral("hosszunev")).toString();
    result.Alapertelmezett = query.value(QStringLiteral("alapertelmezett")).toString() == QLatin1String("T");
    result.Kulcs = query.value(QStringLiteral("kulcs")).toDouble();
    return result;
}

namespace {

// A rate as typed in an import file: a point or a comma as decimal mark; below 1 it is a fraction.
bool KulcsSzambol(const QString &key, QString *rate)
{
    QString text = key.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok)
        return false;
    // "0,27" and "27" both give "27.000000", while "1" stays 1. Six fixed decimals also drop the
    // residue of the product, as 0.07 * 100 comes out slightly above 7.
    if (value < 1)
        value *= 100;
    *rate = QString::number(value, 'f', 6);
    return true;
}

} // namespace

TAfakulcs AfakulcsKereses(const QString &key, bool byId)
{
    TAfakulcs result;
    if (key.trimmed().isEmpty())
        return result;
    const QSqlDatabase conn = DataModule1->MainConnection();
    if (byId) {
        bool ok = false;
        const int id = key.trimmed().toInt(&ok);
        if (!ok)
            return result;
        // PostgreSQL puts nulls first in a descending sort; "nulls last" keeps a row with a null
        // flag from coming ahead of the marked one.
        if (id == 0) {
            // The default key, or the first one when none is marked.
            QSqlQuery query = db::exec(conn, QStringLiteral("select * from afakulcs order by (alapertelmezett = 'T') desc nulls last, id"));
            if (query.next())
                result = AfakulcsSorbol(query);
        } else {
            QSqlQuery query = db::exec(conn, QStringLiteral("select * from afakulcs where id=?"), {id});
            if (query.next())
                result = AfakulcsSorbol(query);
        }
        return result;
    }
    QString rate;
    if (KulcsSzambol(key, &rate)) {
        try {
            QSqlQuery query = db::exec(conn, QStringLiteral("select * from afakulcs where kulcs=cast(? as numeric) order by id"), {rate});
            if (query.next()) {
                const TAfakulcs first = AfakulcsSorbol(query);
                // A rate decides only if a single row has it. The first row is copied before this
                // second next() moves off it. With two rows at 0, the key "0" goes on to the
                // search by name.
                if (!query.next())
                    return first;
            }
        } catch (const db::SqlError &) {
        }
    }
    QSqlQuery query = db::exec(conn, QStringLiteral("select * from afakulcs where rovidnev=? or hosszunev=? order by id"), {key, key});
    if (query.next())
        result = AfakulcsSorbol(query);
    return result;
}

QString RaktarNev(int raktarId)
{
    if (raktarId <= 0)
        return QString();
    // torolt is not asked, so a deleted warehouse still gives its name.
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select megnevezes from raktar where id=?"), {raktarId}).toString();
}

QString PartnerEUAdoszam(int partnerId)
{
    if (partnerId == 0)
        return QString();
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select euadoszam from ugyfel where id=?"), {partnerId})
        .toString()
        .trimmed();
}

int EUAAfakulcsId()
{
    QSqlQuery query = db::exec(DataModule1->MainConnection(), QStringLiteral("select id from afakulcs where rovidnev='EUA' and kulcs=0"));
    if (!query.next())
        return 0;
    const int id = query.value(0).toInt();
    // Two matching rows count as none: the answer is an id only when it is unambiguous.
    return query.next() ? 0 : id;
}

// Gives 1 if another partner has the adoszam, 2 if one has the euAdoszam, and 0 otherwise, a
// failed query included. A positive partnerId leaves that partner out, so it does not match
// itself. Texts made only of dashes count as blank.
int AdoszamEllenorzes(const QSqlDatabase &conn, const QString &adoszam, const QString &euAdoszam, int partnerId)
{
    static const QRegularExpression onlyDashes(QStringLiteral("^-*$"));
    QString a = adoszam.trimmed();
    QString e = euAdoszam.trimmed();
    if (onlyDashes.match(a).hasMatch())
        a.clear();
    if (onlyDashes.match(e).hasMatch())
        e.clear();
    if (a.isEmpty() && e.isEmpty())
        return 0;
    QString sql = QStringLiteral("select id,adoszam,euadoszam from ugyfel where id>0 ");
    QVariantList values;
    if (partnerId > 0) {
        sql += QStringLiteral("and id<>? ");
        values << partnerId;
    }
    if (!a.isEmpty() && !e.isEmpty()) {
        sql += QStringLiteral("and (adoszam=? or euadoszam=?) ");
        values << a << e;
    } else if (!a.isEmpty()) {
        sql += QStringLiteral("and adoszam=? ");
        values << a;
    } else {
        sql += QStringLiteral("and euadoszam=? ");
        values << e;
    }
    try {
        QSqlQuery query = db::exec(conn, sql, values);
        if (!query.next())
            return 0;
        // The SQL may have matched on either field, so the row is compared again to tell which.
        // Only the first row is judged, and a match in both fields gives 1.
        if (!a.isEmpty() && a.compare(query.value(1).toString(), Qt::CaseInsensitive) == 0)
            return 1;
        if (!e.isEmpty() && e.compare(query.value(2).toString(), Qt::CaseInsensitive) == 0)
            return 2;
        return 0;
    } catch (const db::SqlError &) {
        return 0;
    }
}
