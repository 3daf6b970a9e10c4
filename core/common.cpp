#include "core/common.h"

#include "core/dmunit.h"
#include "core/main.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/settings/settingsstore.h"
#include "platform/system/system.h"
#include "platform/ui/messageservice.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrl>
#include <stdexcept>

// --- Settings stores -----------------------------------------------------------------------------

QString RegOlvas(bool hkcu, const QString &section, const QString &name, const QString &defaultValue)
{
    return settings::read(hkcu ? settings::Scope::User : settings::Scope::System, section, name, defaultValue);
}

bool RegIras(bool hkcu, const QString &section, const QString &name, const QString &value)
{
    return settings::write(hkcu ? settings::Scope::User : settings::Scope::System, section, name, value);
}

QString BeallitasOlvasKapcsolaton(const QSqlDatabase &conn, const QString &cim, const QString &defaultValue)
{
    QSqlQuery query = db::exec(conn, QStringLiteral("select ertek from beallitasok where cim=?"), {cim});
    if (!query.next())
        return defaultValue;
    return query.value(0).toString();
}

QString BeallitasOlvas(const QString &cim, const QString &defaultValue)
{
    return BeallitasOlvasKapcsolaton(DataModule1->MainConnection(), cim, defaultValue);
}

bool BeallitasIras(const QString &cim, const QString &value)
{
    try {
        // The key column ignores letter case, so the conflict finds the row however it is spelt.
        db::exec(DataModule1->MainConnection(),
                 QStringLiteral("insert into beallitasok (cim, ertek) values (?, ?) "
                                "on conflict (cim) do update set ertek = excluded.ertek"),
                 {cim, value});
        return true;
    } catch (const db::SqlError &) {
        Figyelmeztetes(QStringLiteral("A beállítást (%1) nem sikerült elmenteni!").arg(cim), QStringLiteral("Figyelmeztetés"));
        return false;
    }
}

QString BoolSzoveg(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// --- Messages and help ---------------------------------------------------------------------------

namespace {

void UzenetDoboz(ui::MessageIcon icon, const QString &msg, const QString &caption)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    ui::messages().show(icon, caption, msg);
    QApplication::restoreOverrideCursor();
}

} // namespace

void Figyelmeztetes(const QString &msg, const QString &caption)
{
    UzenetDoboz(ui::MessageIcon::Warning, msg, caption);
}

void Informacio(const QString &msg, const QString &caption)
{
    UzenetDoboz(ui::MessageIcon::Information, msg, caption);
}

QMessageBox::StandardButton Kerdes(const QString &msg, const QString &caption, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QMessageBox::StandardButton answer = ui::messages().ask(caption, msg, buttons, defaultButton);
    QApplication::restoreOverrideCursor();
    return answer;
}

void HelpTemakor(const QString &topic)
{
    // One page per topic in the help folder; a topic may name an anchor after "#".
    const QString page = KarakterElottiResz(topic + QLatin1Char('#'), QLatin1Char('#'));
    const QString anchor = KarakterUtaniResz(topic, QLatin1Char('#'));
    QUrl url = QUrl::fromLocalFile(QDir(MainForm->ProgramUtvonal).filePath(QStringLiteral("help/") + page));
    if (topic.contains(QLatin1Char('#')))
        url.setFragment(anchor);
    sys::openUrl(url);
}

// --- SQL literals --------------------------------------------------------------------------------

QString SQLSzoveg(const QString &s, bool likeMode)
{
    QString result = s;
    result.replace(QLatin1Char('\''), QLatin1String("''"));
    if (likeMode) {
        // Backslash is the LIKE escape character, so it goes first.
        result.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        result.replace(QLatin1Char('%'), QLatin1String("\\%"));
        result.replace(QLatin1Char('_'), QLatin1String("\\_"));
        result.replace(QLatin1String("**"), QLatin1String("\n"));
        result.replace(QLatin1Char('*'), QLatin1Char('%'));
        result.replace(QLatin1Char('\n'), QLatin1Char('*'));
        result.replace(QLatin1Char('?'), QLatin1Char('_'));
    }
    return result;
}

QString SQLDatum(const QDate &date)
{
    if (!date.isValid())
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + date.toString(Qt::ISODate) + QLatin1Char('\'');
}

QString SQLSzam(const QString &s)
{
    // The workstation writes a decimal comma and groups digits with blanks; SQL wants a point.
    QString text = s.trimmed();
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x00A0));
    text.remove(QChar(0x202F));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(text).hasMatch())
        throw std::invalid_argument(QStringLiteral("Érvénytelen szám: %1").arg(s).toStdString());
    return text;
}

// --- Text helpers --------------------------------------------------------------------------------

QString KonyvtarResz(const QString &path)
{
    const qsizetype pos = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return pos < 0 ? QString() : path.left(pos + 1);
}

QString FajlnevTisztitas(const QString &s)
{
    QString result;
    result.reserve(s.size());
    for (const QChar ch : s) {
        if (ch == QChar(9) || ch == QChar(31))
            continue;
        result += QStringLiteral("\"\\/|><:*?").contains(ch) ? QChar(QLatin1Char('_')) : ch;
    }
    return result;
}

QString TizedesMaszk(QChar ch, int count)
{
    return count <= 0 ? QString() : QLatin1Char('.') + QString(count, ch);
}

QString KarakterUtaniResz(const QString &s, QChar ch)
{
    const qsizetype pos = s.indexOf(ch);
    return pos < 0 ? s : s.mid(pos + 1);
}

QString KarakterElottiResz(const QString &s, QChar ch)
{
    const qsizetype pos = s.indexOf(ch);
    return pos < 0 ? QString() : s.left(pos);
}

QString UtolsoKarakterNelkul(const QString &s)
{
    return s.left(qMax<qsizetype>(0, s.size() - 1));
}

QString ElsoBetuNagy(const QString &s)
{
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1);
}

QString SortoresekCsereje(const QString &s)
{
    QString result = s;
    result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    result.replace(QLatin1String("\n\r"), QLatin1String(" "));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return result;
}

bool BelfoldiOrszag(const QString &orszag)
{
    static const QStringList names{
        QStringLiteral("MAGYARORSZÁG"), QStringLiteral("MAGYARORSZAG"), QStringLiteral("MAGYAR"), QStringLiteral("HUNGARY"),
        QStringLiteral("HU"), QStringLiteral("HUN"), QStringLiteral("UNGARN"), QStringLiteral("HONGRIE"),
        QStringLiteral("UNGHERIA"), QStringLiteral("HUNGRÍA"), QStringLiteral("MAĐARSKA"), QStringLiteral("UNGARIA"),
        QStringLiteral("MAĎARSKO")};
    const QString text = orszag.trimmed().toUpper();
    return text.isEmpty() || names.contains(text);
}

int BuildSzam(const QString &version)
{
    const qsizetype pos = version.lastIndexOf(QLatin1Char('.'));
    bool ok = false;
    const int build = version.mid(pos + 1).trimmed().toInt(&ok);
    return ok ? build : 0;
}

QString GepNev()
{
    return sys::computerName();
}

int KomponensIndex(const QObject *form, const QString &name)
{
    const QList<QObject *> children = form->findChildren<QObject *>();
    for (qsizetype i = 0; i < children.size(); ++i)
        if (children.at(i)->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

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
        selects << QStringLiteral("(select %1 from %2 where %1=? limit 1)").arg(field, table.trimmed());
        values << value;
    }
    return db::exists(conn, selects.join(QLatin1String(" UNION ")), values);
}

int RekordSzam(const QSqlDatabase &conn, const QString &countField, const QString &table, const QString &where)
{
    QString sql = QStringLiteral("select count(%1) as temprecordszam from %2 ").arg(countField, table);
    if (!where.trimmed().isEmpty())
        sql += QLatin1String("where ") + where;
    return db::scalar(conn, sql).toInt();
}

int RekordBuildno(const QSqlDatabase &conn, int id, const QString &table)
{
    QVariant value;
    if (table.compare(QLatin1String("BEALLITASOK"), Qt::CaseInsensitive) == 0)
        value = db::scalar(conn, QStringLiteral("select ertek as buildno from %1 where cim='Build'").arg(table));
    else
        value = db::scalar(conn, QStringLiteral("select buildno from %1 where id=?").arg(table), {id});
    return value.isValid() ? value.toInt() : -1;
}

int UtolsoIdentity(const QString &field)
{
    if (field.trimmed().isEmpty())
        return 0;
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select lastval() as %1").arg(field)).toInt();
}

QString TempTablaNev(const QString &name)
{
    return QStringLiteral("pg_temp.") + db::quoteIdentifier(name);
}

void TempTablaTorles(const QSqlDatabase &conn, const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    db::exec(conn, QStringLiteral("drop table if exists ") + TempTablaNev(name));
}

void TempTablaLetrehozas(const QSqlDatabase &conn, const QString &name, const QString &source)
{
    db::exec(conn, QStringLiteral("create temp table %1 (like %2 including defaults including identity)")
                       .arg(db::quoteIdentifier(name), source));
}

void TempTablaSelectbol(const QSqlDatabase &conn, const QString &name, const QString &selectSql)
{
    db::exec(conn, QStringLiteral("create temp table %1 as %2").arg(db::quoteIdentifier(name), selectSql));
}

bool EgeszLista(const QString &text)
{
    static const QRegularExpression list(QStringLiteral("^\\s*(-?\\d+\\s*(,\\s*-?\\d+\\s*)*)?$"));
    return list.match(text).hasMatch();
}

QString ValaszthatoTorzsLekerdezes(const QString &selectSql, const QString &refCondition, const QString &orderBy, int id,
                                   int fallbackId, const QString &sourceType, const QString &defaultSourceType,
                                   const QString &idList)
{
    QStringList lines{selectSql + QLatin1Char(' ')};
    QString word = selectSql.toUpper().contains(QLatin1String(" WHERE ")) ? QStringLiteral("and") : QStringLiteral("where");
    if (!idList.isEmpty()) {
        // The list comes from the allowed warehouses; anything but integers would be SQL of its own.
        if (!EgeszLista(idList))
            throw std::invalid_argument(QStringLiteral("Érvénytelen azonosítólista: %1").arg(idList).toStdString());
        lines << word + QStringLiteral(" id in (") + idList + QStringLiteral(") ");
        word = QStringLiteral("and");
    }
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
    if (irsz.size() == 4 && irsz.startsWith(QLatin1Char('1')))
        return QStringLiteral("Budapest");
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select varos from irsz where irsz=? order by varos"), {irsz})
        .toString();
}

QString IrszVarosbol(const QString &varos)
{
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select irsz from irsz where varos=?"), {varos}).toString();
}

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

namespace {

TAfakulcs AfakulcsSorbol(const QSqlQuery &query)
{
    TAfakulcs result;
    result.Id = query.value(QStringLiteral("id")).toInt();
    result.RovidNev = query.value(QStringLiteral("rovidnev")).toString();
    result.HosszuNev = query.value(QStringLiteral("hosszunev")).toString();
    result.Alapertelmezett = query.value(QStringLiteral("alapertelmezett")).toString() == QLatin1String("T");
    result.Kulcs = query.value(QStringLiteral("kulcs")).toDouble();
    return result;
}

// A rate as typed in an import file: a point or a comma as decimal mark; below 1 it is a fraction.
bool KulcsSzambol(const QString &key, QString *rate)
{
    QString text = key.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok)
        return false;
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
    return query.next() ? 0 : id;
}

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
        if (!a.isEmpty() && a.compare(query.value(1).toString(), Qt::CaseInsensitive) == 0)
            return 1;
        if (!e.isEmpty() && e.compare(query.value(2).toString(), Qt::CaseInsensitive) == 0)
            return 2;
        return 0;
    } catch (const db::SqlError &) {
        return 0;
    }
}
