#include "core/common.h"

#include "core/beallitaskulcsok.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/fonts.h"
#include "platform/report/printerservice.h"
#include "platform/report/report.h"
#include "platform/ui/filedialogservice.h"
#include "platform/settings/settingsstore.h"
#include "platform/system/system.h"
#include "platform/ui/messageservice.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QFontInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>
#include <stdexcept>

// --- Settings stores -----------------------------------------------------------------------------

namespace {

// Told once per file in a run: every password read from the file would repeat it.
void NyitottJelszoFajl(const QString &file)
{
    static QSet<QString> jelzett;
    if (file.isEmpty() || jelzett.contains(file))
        return;
    jelzett.insert(file);
    Figyelmeztetes(QStringLiteral("A(z) %1 fájl jelszót tartalmaz, de más felhasználók is olvashatják vagy írhatják, ezért a program "
                                  "nem használja a benne tárolt jelszót!\r\nA rendszergazda vonja meg a többi felhasználó jogait a "
                                  "fájlhoz (chmod o-rwx %1)!")
                       .arg(file),
                   QStringLiteral("Figyelmeztetés"));
}

} // namespace

QString RegOlvas(bool hkcu, const QString &section, const QString &name, const QString &defaultValue)
{
    const settings::Scope scope = hkcu ? settings::Scope::User : settings::Scope::System;
    if (!Kulcs::JelszoKulcs(name))
        return settings::read(scope, section, name, defaultValue);
    QString nyitottFajl;
    const QString value = settings::readSecret(scope, section, name, defaultValue, &nyitottFajl);
    NyitottJelszoFajl(nyitottFajl);
    return value;
}

bool RegIras(bool hkcu, const QString &section, const QString &name, const QString &value)
{
    const settings::Scope scope = hkcu ? settings::Scope::User : settings::Scope::System;
    return Kulcs::JelszoKulcs(name) ? settings::writeSecret(scope, section, name, value) : settings::write(scope, section, name, value);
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
    // The key column ignores letter case, so the conflict finds the row however it is spelt.
    if (db::tryExec(DataModule1->MainConnection(),
                    QStringLiteral("insert into beallitasok (cim, ertek) values (?, ?) "
                                   "on conflict (cim) do update set ertek = excluded.ertek"),
                    {cim, value}))
        return true;
    Figyelmeztetes(QStringLiteral("A beállítást (%1) nem sikerült elmenteni!").arg(cim), QStringLiteral("Figyelmeztetés"));
    return false;
}

namespace {

int EgeszErtek(const QString &text, int defaultValue, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && minimum <= value && value <= maximum ? value : defaultValue;
}

} // namespace

int RegOlvasEgesz(bool hkcu, const QString &section, const QString &name, int defaultValue, int minimum, int maximum)
{
    return EgeszErtek(RegOlvas(hkcu, section, name, QString::number(defaultValue)), defaultValue, minimum, maximum);
}

int BeallitasOlvasEgesz(const QString &cim, int defaultValue, int minimum, int maximum)
{
    return EgeszErtek(BeallitasOlvas(cim, QString::number(defaultValue)), defaultValue, minimum, maximum);
}

QString BoolSzoveg(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// --- Messages and help ---------------------------------------------------------------------------

namespace {

void UzenetDoboz(ui::MessageIcon icon, const QString &msg, const QString &caption, const QString &reszletek = QString())
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    ui::messages().show(icon, caption, msg, reszletek);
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

void Hibauzenet(const QString &msg)
{
    UzenetDoboz(ui::MessageIcon::Critical, msg, QStringLiteral("Hibaüzenet"));
}

bool HatterbenNyitva(const QWidget *window)
{
    if (!window)
        return false;
    Figyelmeztetes(QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"%1\" ablak a háttérben nyitva van!").arg(window->windowTitle()),
                   QStringLiteral("Figyelmeztetés"));
    return true;
}

QMessageBox::StandardButton Kerdes(const QString &msg, const QString &caption, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    return Kerdes(ListasUzenet{msg, QString()}, caption, buttons, defaultButton);
}

ListasUzenet TetelListaUzenet(const QString &fejlec, const QStringList &sorok, const QString &sorTores)
{
    ListasUzenet uzenet{fejlec, QString()};
    for (const QString &sor : sorok.mid(0, UzenetTetelHatar))
        uzenet.szoveg += sor + sorTores;
    if (sorok.size() > UzenetTetelHatar) {
        uzenet.szoveg += QStringLiteral("... és még %1 tétel").arg(sorok.size() - UzenetTetelHatar);
        uzenet.reszletek = sorok.join(QLatin1Char('\n'));
    }
    return uzenet;
}

void Figyelmeztetes(const ListasUzenet &uzenet, const QString &caption)
{
    UzenetDoboz(ui::MessageIcon::Warning, uzenet.szoveg, caption, uzenet.reszletek);
}

QMessageBox::StandardButton Kerdes(const ListasUzenet &uzenet, const QString &caption, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QMessageBox::StandardButton answer = ui::messages().ask(caption, uzenet.szoveg, uzenet.reszletek, buttons, defaultButton);
    QApplication::restoreOverrideCursor();
    return answer;
}

void HelpTemakor(const QString &topic)
{
    // One page per topic in the help folder; a topic may name an anchor after "#".
    const QString page = KarakterElottiResz(topic + QLatin1Char('#'), QLatin1Char('#'));
    const QString anchor = KarakterUtaniResz(topic, QLatin1Char('#'));
    QUrl url = QUrl::fromLocalFile(QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("help/") + page));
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
        // A search text is one line: a pasted line break is a blank, and the line feed is free to
        // stand for the literal asterisk below.
        static const QRegularExpression sortores(QStringLiteral("\r\n|[\r\n]"));
        result.replace(sortores, QStringLiteral(" "));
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
    bool ok = false;
    const double value = number.match(text).hasMatch() ? text.toDouble(&ok) : 0;
    // The widest column a number meets is money, numeric(19,4): 15 digits before the point. Within
    // that a double keeps every digit of the whole part, and its shortest form is a literal the
    // server always reads (no exponent or scale beyond its limits).
    if (!ok || !(qAbs(value) < 1e15))
        throw std::invalid_argument(QStringLiteral("Érvénytelen szám: %1").arg(s).toStdString());
    text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // Written straight after a minus sign, "-5" would start a comment.
    return text.startsWith(QLatin1Char('-')) ? QLatin1Char('(') + text + QLatin1Char(')') : text;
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

// --- Window, grid and button layout --------------------------------------------------------------

QString BetuCsalad(const QString &windowsFamily)
{
    static QHash<QString, QString> chosen;
    auto found = chosen.constFind(windowsFamily);
    if (found == chosen.constEnd()) {
        QString family = report::installedFamily(windowsFamily);
        if (family.isEmpty())
            family = QFontInfo(QFont(windowsFamily)).family();
        found = chosen.insert(windowsFamily, family);
    }
    return *found;
}

namespace {

const QString AblakMeretSzakasz = QStringLiteral("AblakMeret");
const QString GridParameterSzakasz = QStringLiteral("GridParameter");

bool MeretBeolvasas(const QString &text, QSize *size)
{
    bool okWidth = false;
    bool okHeight = false;
    const int width = KarakterElottiResz(text, QLatin1Char('x')).trimmed().toInt(&okWidth);
    const int height = KarakterUtaniResz(text, QLatin1Char('x')).trimmed().toInt(&okHeight);
    if (!okWidth || !okHeight || !text.contains(QLatin1Char('x')))
        return false;
    *size = QSize(width, height);
    return true;
}

void AllapotBeallitas(QWidget *form, bool maximized)
{
    const Qt::WindowStates state = form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    form->setWindowState(maximized ? state | Qt::WindowMaximized : state);
}

// The entries of AblakPoziciok ("name=left,top|") other than the window's own.
QStringList MasAblakokPozicioi(const QString &name)
{
    QStringList kept;
    for (const QString &entry : Futas.AblakPoziciok.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (KarakterElottiResz(entry, QLatin1Char('=')) != name)
            kept << entry;
    return kept;
}

int Fele(int value)
{
    return qRound(value / 2.0);
}

int KarakterSzelesseg(const QTableView *grid)
{
    return qMax(1, grid->fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

const QSqlQueryModel *GridAdatModell(const QTableView *grid)
{
    const QAbstractItemModel *model = grid->model();
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    return qobject_cast<const QSqlQueryModel *>(model);
}

// Set while a stored layout is applied, so that its own moves are not saved half done.
bool g_gridParameterToltes = false;

} // namespace

void AblakMeretBetoltes(QWidget *form)
{
    const QString name = form->objectName();
    const QString defaultValue = name.toUpper() == QLatin1String("MAINFORM") ? QStringLiteral("830x720") : QString();
    const QString value = RegOlvas(true, AblakMeretSzakasz, name, defaultValue);
    if (value.isEmpty())
        return;
    if (value == QLatin1String("MAX")) {
        AllapotBeallitas(form, true);
        return;
    }
    AllapotBeallitas(form, false);
    QSize size;
    if (MeretBeolvasas(value, &size))
        form->resize(size);
}

void AblakMeretMentes(QWidget *form)
{
    const QString value = form->isMaximized() ? QStringLiteral("MAX")
                                              : QStringLiteral("%1x%2").arg(form->width()).arg(form->height());
    RegIras(true, AblakMeretSzakasz, form->objectName(), value);
    AblakPozicioMentes(form);
}

void AblakElhelyezes(QWidget *form)
{
    if (!form->isMaximized()) {
        AblakPozicioBetoltes(form);
        return;
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary || primary->virtualSize().width() == primary->size().width()) {
        const int edge = Futas.WindowsVerzio.contains(QLatin1String("WINDOWS 10")) ? -8 : -1;
        form->move(edge, edge);
    } else {
        // Maximised again on the monitor it is on now.
        AllapotBeallitas(form, false);
        AllapotBeallitas(form, true);
    }
}

void AblakPozicioBetoltes(QWidget *form)
{
    const QString prefix = form->objectName() + QLatin1Char('=');
    for (const QString &entry : Futas.AblakPoziciok.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (!entry.startsWith(prefix))
            continue;
        const QString position = entry.mid(prefix.size());
        bool okLeft = false;
        bool okTop = false;
        const int left = KarakterElottiResz(position, QLatin1Char(',')).toInt(&okLeft);
        const int top = KarakterUtaniResz(position, QLatin1Char(',')).toInt(&okTop);
        if (okLeft && okTop) {
            AllapotBeallitas(form, false);
            form->move(left, top);
        }
        return;
    }
}

void AblakPozicioMentes(QWidget *form)
{
    // Whole entries are compared: "SzuresForm" must not match inside "TermekSzuresForm".
    const QString name = form->objectName();
    QStringList entries = MasAblakokPozicioi(name);
    entries.prepend(QStringLiteral("%1=%2,%3").arg(name).arg(form->x()).arg(form->y()));
    Futas.AblakPoziciok = entries.join(QLatin1Char('|')) + QLatin1Char('|');
}

void AblakKozepre(QWidget *form, QWidget *parent)
{
    QRect area;
    if (parent)
        area = parent->frameGeometry();
    else if (Futas.FoAblak && Futas.FoAblak->isVisible())
        area = Futas.FoAblak->frameGeometry();
    else if (const QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen())
        area = screen->geometry();
    const QRect frame = form->frameGeometry();
    form->move(area.left() + Fele(area.width()) - Fele(frame.width()), area.top() + Fele(area.height()) - Fele(frame.height()));
}

void AblakKozeppont(const QWidget *form, int &x, int &y)
{
    x = form->x() + Fele(form->width());
    y = form->y() + Fele(form->height());
}

void AblakKozeppontra(QWidget *form, int x, int y)
{
    form->move(x - Fele(form->width()), y - Fele(form->height()));
}

QString GridMezoNev(const QTableView *grid, int column)
{
    const QSqlQueryModel *model = GridAdatModell(grid);
    if (!model || column < 0 || column >= model->record().count())
        return QString();
    return model->record().fieldName(column).toUpper();
}

int GridOszlop(const QTableView *grid, const QString &field)
{
    const int count = grid->model() ? grid->model()->columnCount() : 0;
    for (int column = 0; column < count; ++column)
        if (GridMezoNev(grid, column).compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

int GridOszlopSzelesseg(const QTableView *grid, int column)
{
    return qRound(double(grid->columnWidth(column)) / KarakterSzelesseg(grid));
}

void GridOszlopSzelessegBeallitas(QTableView *grid, int column, int characters)
{
    grid->setColumnWidth(column, characters * KarakterSzelesseg(grid));
}

void GridParameterMentes(const QTableView *grid, const QString &name)
{
    const QHeaderView *header = grid->horizontalHeader();
    QString text;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        const QString field = GridMezoNev(grid, column);
        if (!header->isSectionHidden(column) && !field.isEmpty())
            text += QStringLiteral("%1&%2|").arg(field).arg(GridOszlopSzelesseg(grid, column));
    }
    RegIras(true, GridParameterSzakasz, name, text);
}

QString GridParameterBetoltes(QTableView *grid, const QString &name)
{
    const QString text = RegOlvas(true, GridParameterSzakasz, name, QString());
    QHeaderView *header = grid->horizontalHeader();
    g_gridParameterToltes = true;
    // Entry i puts its field at position i; entries of fields the query no longer has still count.
    const QStringList entries = text.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
        const int column = GridOszlop(grid, KarakterElottiResz(entries.at(i), QLatin1Char('&')));
        if (column < 0)
            continue;
        header->moveSection(header->visualIndex(column), qMin(int(i), header->count() - 1));
        bool ok = false;
        const int width = KarakterUtaniResz(entries.at(i), QLatin1Char('&')).toInt(&ok);
        if (ok)
            GridOszlopSzelessegBeallitas(grid, column, width);
    }
    g_gridParameterToltes = false;
    return text;
}

void GridParameterKovetes(QTableView *grid, const QString &name)
{
    auto save = [grid, name] {
        if (!g_gridParameterToltes)
            GridParameterMentes(grid, name);
    };
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, grid, save);
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, grid, save);
}

void TablazatBetumeret(QTableView *grid)
{
    const int size = Futas.GridBetumeret;
    QFont title(BetuCsalad(QStringLiteral("Arial")));
    QFont body(BetuCsalad(size <= 8 ? QStringLiteral("Tahoma") : QStringLiteral("Arial")));
    body.setPointSize(size);
    title.setPointSize(size <= 8 ? size + 1 : size);
    const int percent = size <= 8 ? 120 : size == 9 ? 110 : 100;
    grid->setFont(body);
    grid->horizontalHeader()->setFont(title);
    const int rowHeight = qRound((QFontMetrics(body).height() + 3) * percent / 100.0);
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
}

void GombokStilusa(QWidget *control)
{
    for (QPushButton *button : control->findChildren<QPushButton *>()) {
        QColor color = Futas.GombSzin;
        if (button->height() == 70) {
            // The square toolbar buttons (75 wide) and the wide menu buttons (178 wide).
            button->setFocusPolicy(Qt::StrongFocus);
            if (button->width() == 75) {
                color = Futas.MunkateruletSzin;
                button->setStyleSheet(QStringLiteral("QPushButton { padding-top: 2px; }"));
            } else if (button->width() == 178) {
                button->setStyleSheet(QStringLiteral("QPushButton { padding-left: 5px; }"));
            }
        }
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, color);
        button->setPalette(palette);
    }
}

namespace {

// The key label under a button, shown and hidden with it.
class BillentyuCimke : public QLabel {
public:
    BillentyuCimke(const QString &text, QPushButton *gomb)
        : QLabel(text, gomb->parentWidget())
    {
        setAlignment(Qt::AlignCenter);
        gomb->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            show();
        else if (event->type() == QEvent::HideToParent)
            hide();
        return QLabel::eventFilter(watched, event);
    }
};

} // namespace

QLabel *BillentyusGomb(QPushButton *gomb, const QString &billentyu, QBoxLayout *sor)
{
    gomb->setAutoDefault(false);
    auto *oszlop = new QVBoxLayout;
    oszlop->setSpacing(1);
    auto *cimke = new BillentyuCimke(billentyu, gomb);
    oszlop->addWidget(gomb, 0, Qt::AlignHCenter);
    oszlop->addWidget(cimke);
    sor->addLayout(oszlop);
    return cimke;
}

void RendezesMenuFeltoltes(QMenu *popup, const QTableView *grid, const QString &sortField, const QString &sortDir,
                           const std::function<void(QAction *)> &onClick)
{
    static constexpr int MaxElem = 255;
    popup->clear();
    const QHeaderView *header = grid->horizontalHeader();
    int count = 0;
    for (int visual = 0; visual < header->count() && count < MaxElem; ++visual) {
        const int column = header->logicalIndex(visual);
        const QString field = GridMezoNev(grid, column);
        if (header->isSectionHidden(column) || field.isEmpty())
            continue;
        const QString label = grid->model()->headerData(column, Qt::Horizontal).toString();
        const bool sorted = field.compare(sortField, Qt::CaseInsensitive) == 0;
        const std::pair<QString, QString> items[] = {{QStringLiteral(" (növekvő)"), QStringLiteral("ASC")},
                                                     {QStringLiteral(" (csökkenő)"), QStringLiteral("DESC")}};
        for (const auto &[suffix, direction] : items) {
            if (count++ >= MaxElem)
                break;
            QAction *action = popup->addAction(label + suffix);
            action->setData(field);
            action->setCheckable(true);
            action->setChecked(sorted && sortDir.compare(direction, Qt::CaseInsensitive) == 0);
            QObject::connect(action, &QAction::triggered, popup, [onClick, action] { onClick(action); });
        }
    }
}

void RichTextBetoltes(QTextDocument *document, const QString &stored)
{
    if (Qt::mightBeRichText(stored))
        document->setHtml(stored);
    else
        document->setPlainText(stored);
}

QString RichTextSimaSzoveg(const QString &stored)
{
    QTextDocument document;
    RichTextBetoltes(&document, stored);
    return document.toPlainText();
}

namespace {

// The format of the first character of a stored note; empty for an empty note.
QTextCharFormat ElsoKarakterFormatum(const QString &stored)
{
    QTextDocument document;
    RichTextBetoltes(&document, stored);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().isValid())
                return fragment.fragment().charFormat();
    return QTextCharFormat();
}

} // namespace

void RichEditAlapBetu(QTextEdit *edit, const QString &richText)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{edit->font().family()});
    format.setFontPointSize(10);
    if (!richText.trimmed().isEmpty()) {
        const QTextCharFormat first = ElsoKarakterFormatum(richText);
        const QStringList families = first.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().trimmed().isEmpty())
            format.setFontFamilies(QStringList{families.first()});
        if (first.hasProperty(QTextFormat::FontPointSize) && first.fontPointSize() > 0)
            format.setFontPointSize(qRound(first.fontPointSize()));
    }
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::Start);
    edit->setTextCursor(cursor);
    // What is typed next takes the same font, also in an empty note.
    edit->mergeCurrentCharFormat(format);
}

// --- Numbers: rounding, formatting, VAT, amount in words, barcode digits -------------------------

double KerekitesEgeszre(long double value)
{
    const long double whole = std::trunc(value);
    long double result = whole;
    if (std::fabs(value - whole) * 10 >= 5)
        result += value >= 0 ? 1 : -1;
    // No negative zero: -0.4 rounds to a plain 0.
    return result == 0 ? 0.0 : static_cast<double>(result);
}

double Kerekites(int decimals, double value)
{
    if (decimals <= 0)
        return KerekitesEgeszre(value);
    long long scale = 1;
    for (int i = 0; i < qMin(decimals, 18); ++i)
        scale *= 10;
    // The scaled value is stored as a double before it is rounded: 2.345 * 100 becomes 234.5.
    const double product = static_cast<double>(static_cast<long double>(value) * scale);
    return static_cast<double>(static_cast<long double>(KerekitesEgeszre(product)) / scale);
}

QString SzamFormat(int decimals, double value)
{
    return QLocale().toString(Kerekites(decimals, value), 'f', qMax(0, decimals));
}

double AfaNettobol(int decimals, double net, double rate)
{
    return Kerekites(decimals, static_cast<double>(static_cast<long double>(rate) / 100 * net));
}

double NettoBruttobol(int decimals, double gross, double rate)
{
    const long double g = gross;
    double vat = Kerekites(decimals, static_cast<double>(g - g / (static_cast<long double>(rate) / 100 + 1)));
    const double net = Kerekites(decimals, static_cast<double>(g - vat));
    vat = Kerekites(decimals, static_cast<double>(g - net));
    return static_cast<double>(g - vat);
}

QString SzamBetuvelSzazas(const QString &digits)
{
    static const QStringList egyes = {QStringLiteral("nulla"), QStringLiteral("egy"),  QStringLiteral("kettő"),
                                      QStringLiteral("három"), QStringLiteral("négy"), QStringLiteral("öt"),
                                      QStringLiteral("hat"),   QStringLiteral("hét"),  QStringLiteral("nyolc"),
                                      QStringLiteral("kilenc")};
    static const QStringList tizesek = {QString(),           QStringLiteral("tizen"),   QStringLiteral("huszon"),
                                        QStringLiteral("harminc"), QStringLiteral("negyven"), QStringLiteral("ötven"),
                                        QStringLiteral("hatvan"),  QStringLiteral("hetven"),  QStringLiteral("nyolcvan"),
                                        QStringLiteral("kilencven")};
    static const QRegularExpression group(QStringLiteral("^[0-9]{1,3}$"));
    if (!group.match(digits).hasMatch())
        return QString();
    const qsizetype n = digits.size();
    const int last = digits.at(n - 1).digitValue();
    QString words = egyes.at(last);
    if (n >= 2) {
        const int tens = digits.at(n - 2).digitValue();
        if (last != 0)
            words = tizesek.at(tens) + words;
        else if (tens == 1)
            words = QStringLiteral("tíz");
        else if (tens == 2)
            words = QStringLiteral("húsz");
        else
            words = tizesek.at(tens);
    }
    const int hundreds = n == 3 ? digits.at(0).digitValue() : 0;
    if (hundreds > 0)
        words = egyes.at(hundreds) + QStringLiteral("száz") + words;
    return words;
}

namespace {

QString CsoportBetuvel(unsigned long long group)
{
    return SzamBetuvelSzazas(QString::number(group));
}

// The whole part below 10^12 in words; "nulla" for 0.
QString EgeszBetuvel(unsigned long long n)
{
    if (n == 0)
        return QStringLiteral("nulla");
    const unsigned long long ones = n % 1000;
    const unsigned long long thousands = n / 1000 % 1000;
    const unsigned long long millions = n / 1000000 % 1000;
    const unsigned long long milliards = n / 1000000000 % 1000;
    QString text;
    int k = 0;
    if (milliards > 0)
        text = CsoportBetuvel(milliards) + QStringLiteral(" milliárd ");
    if (millions > 0) {
        text += CsoportBetuvel(millions) + QStringLiteral("millió");
        ++k;
    }
    if (thousands > 0) {
        if (k > 0) {
            text += QLatin1Char('-');
            --k;
        }
        text += CsoportBetuvel(thousands) + QStringLiteral("ezer");
        ++k;
    }
    if (ones > 0) {
        if (k > 0)
            text += QLatin1Char('-');
        text += CsoportBetuvel(ones);
    }
    return text.trimmed();
}

} // namespace

QString SzamBetuvel(double value)
{
    const long double v = std::fabs(static_cast<long double>(value));
    long double whole = std::trunc(v);
    // Hundredths to the nearest, halves to the even neighbour; 2.999 carries into 3.
    long double hundredths = std::nearbyint((v - whole) * 100);
    if (hundredths >= 100) {
        whole += 1;
        hundredths = 0;
    }
    QString text = EgeszBetuvel(static_cast<unsigned long long>(std::fmod(whole, 1e12L)));
    const int c = static_cast<int>(hundredths);
    if (c > 0) {
        text += QStringLiteral(" egész ");
        if (c < 10)
            text += SzamBetuvel(c) + QStringLiteral(" század");
        else if (c % 10 == 0)
            text += SzamBetuvel(c / 10) + QStringLiteral(" tized");
        else
            text += SzamBetuvel(c);
    }
    return text;
}

namespace {

// Weights from the left: 3 and 1 for lengths 8 and 12, 1 and 3 for length 13.
QChar EllenorzoSzamjegy(const QString &digits, int length)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const bool odd = i % 2 == 0;
        const int weight = (length == 13) == odd ? 1 : 3;
        sum += digits.at(i).digitValue() * weight;
    }
    return QLatin1Char(char('0' + (10 - sum % 10) % 10));
}

} // namespace

QString VonalkodGeneralas(const QString &code, const QString &kind)
{
    const int length = kind == QLatin1String("EAN-8") ? 8 : kind == QLatin1String("EAN-13") ? 13 : 12;
    QString digits;
    if (code.trimmed().size() != length)
        for (const QChar ch : code.left(length - 1).trimmed())
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                digits += ch;
    // The generator is seeded once per run, so codes made in quick succession differ.
    while (digits.size() < length - 1)
        digits += QLatin1Char(char('0' + QRandomGenerator::global()->bounded(10)));
    return digits + EllenorzoSzamjegy(digits, length);
}

// --- Dates and preset intervals ------------------------------------------------------------------

void IdoszakSzamitas(QDate &dateFrom, QDate &dateTo, const QString &code)
{
    const QString kod = code.contains(QLatin1Char('_')) ? KarakterUtaniResz(code, QLatin1Char('_')) : code;
    const QDate a = dateFrom.isValid() ? dateFrom : sys::today();
    const int y = a.year();
    struct Idoszak {
        const char *kod;
        int fromMonth;
        int toMonth;
    };
    static const Idoszak fixed[] = {{"EV", 1, 12}, {"F1", 1, 6}, {"F2", 7, 12}, {"N1", 1, 3},
                                    {"N2", 4, 6},  {"N3", 7, 9}, {"N4", 10, 12}};
    for (const Idoszak &idoszak : fixed) {
        if (kod == QLatin1String(idoszak.kod)) {
            dateFrom = QDate(y, idoszak.fromMonth, 1);
            dateTo = QDate(y, idoszak.toMonth, 1);
            dateTo = dateTo.addDays(dateTo.daysInMonth() - 1);
            return;
        }
    }
    if (kod.startsWith(QLatin1String("HO"))) {
        bool ok = true;
        const int month = kod.size() == 4 ? kod.mid(2, 2).toInt(&ok) : a.month();
        if (!ok || month < 1 || month > 12)
            return;
        dateFrom = QDate(y, month, 1);
        dateTo = QDate(y, month, dateFrom.daysInMonth());
    } else if (kod == QLatin1String("HET")) {
        dateFrom = a.addDays(1 - a.dayOfWeek());
        dateTo = dateFrom.addDays(6);
    } else if (kod == QLatin1String("NAP")) {
        dateFrom = a;
        dateTo = a;
    }
}

int DatumEv(const QDate &date)
{
    return date.year();
}

QString HonapNev(int month, bool rovid)
{
    static const QStringList names = {QStringLiteral("január"),   QStringLiteral("február"), QStringLiteral("március"),
                                      QStringLiteral("április"),  QStringLiteral("május"),   QStringLiteral("június"),
                                      QStringLiteral("július"),   QStringLiteral("augusztus"), QStringLiteral("szeptember"),
                                      QStringLiteral("október"),  QStringLiteral("november"), QStringLiteral("december")};
    if (month < 1 || month > 12)
        return QString();
    const QString name = names.at(month - 1);
    if (!rovid)
        return name;
    const int letters = month == 9 ? 5 : month == 2 || month == 3 ? 4 : 3;
    return name.left(letters) + QLatin1Char('.');
}

QString NapNev(int dayOfWeek)
{
    static const QStringList names = {QStringLiteral("vasárnap"),  QStringLiteral("hétfő"),  QStringLiteral("kedd"),
                                      QStringLiteral("szerda"),    QStringLiteral("csütörtök"), QStringLiteral("péntek"),
                                      QStringLiteral("szombat"),   QStringLiteral("vasárnap")};
    return dayOfWeek >= 1 && dayOfWeek <= 8 ? names.at(dayOfWeek - 1) : QString();
}

QString RovidDatum(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString DatumSzamjegyek(const QDate &date)
{
    QString digits = RovidDatum(date);
    static const QRegularExpression nonDigit(QStringLiteral("[^0-9]"));
    return digits.remove(nonDigit);
}

// --- Report, print and Excel helpers -------------------------------------------------------------

namespace {

// Settings carried over from Windows name folders such as "C:\"; here they are the user's home.
QString HelyiKonyvtar(const QString &folder)
{
    static const QRegularExpression windowsPath(QStringLiteral("^[A-Za-z]:\\\\"));
    if (folder.trimmed().isEmpty() || windowsPath.match(folder).hasMatch())
        return QDir::homePath() + QLatin1Char('/');
    return folder;
}

// A margin in whole millimetres; a value that is not a number leaves the report's own margin.
void MargoBeallitas(double &margin, const QString &key, const QString &defaultValue)
{
    bool ok = false;
    const int value = RegOlvas(true, Kulcs::Beallitasok, key, defaultValue).trimmed().toInt(&ok);
    if (ok)
        margin = value;
}

void NyomtatasiHiba(const QString &error)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    ui::messages().show(ui::MessageIcon::Critical, QStringLiteral("Hibaüzenet"), error, QString());
    QApplication::restoreOverrideCursor();
}

} // namespace

bool NyomtatoEllenorzes()
{
    if (!report::printers().printerNames().isEmpty())
        return true;
    Figyelmeztetes(QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!"), QStringLiteral("Figyelmeztetés"));
    return false;
}

void NyomtatoBeallitas(report::Report &report, bool document)
{
    report::PrinterSetup &setup = report.printerSetup();
    setup.copies = 1;
    setup.printerName = RegOlvas(true, Kulcs::Beallitasok, Kulcs::Nyomtato, report::DefaultName);
    setup.tray = RegOlvas(true, Kulcs::Beallitasok, Kulcs::Talca, report::DefaultName);
    setup.duplex = RegOlvas(true, Kulcs::Beallitasok, Kulcs::Duplex, QStringLiteral("0")) != QLatin1String("0");
    setup.collate = true;
    report::PageSetup &page = report.editDef().page;
    const QString prefix = document ? QStringLiteral("BIZONYLAT ") : QString();
    MargoBeallitas(page.top, prefix + QStringLiteral("Margó felső"), QStringLiteral("8"));
    MargoBeallitas(page.bottom, prefix + QStringLiteral("Margó alsó"), QStringLiteral("8"));
    const bool landscape = page.orientation == QPageLayout::Landscape;
    const QString suffix = landscape ? QStringLiteral(" (FEKVO)") : QStringLiteral(" (ALLO)");
    const QString sideDefault = landscape ? QStringLiteral("8") : QStringLiteral("7");
    MargoBeallitas(page.left, QStringLiteral("Margó bal") + suffix, sideDefault);
    MargoBeallitas(page.right, QStringLiteral("Margó jobb") + suffix, sideDefault);
}

void RiportBetutipusBeallitas(const QList<report::Report *> &reports, bool document)
{
    QString font = document ? BeallitasOlvas(Kulcs::BizonylatFontName, Kulcs::AlapBizonylatBetu)
                            : RegOlvas(true, Kulcs::Nyomtatas, Kulcs::ListaFontName, Kulcs::AlapNyomtatasiBetu);
    if (font != Kulcs::AlapNyomtatasiBetu && !report::fontInstalled(font)) {
        Figyelmeztetes(QStringLiteral("A beállításokban megadott %1 betűtípus nincs telepítve ezen a gépen!\r"
                                      "A nyomtatáshoz használt helyettesítő betűtípus: Palatino Linotype")
                           .arg(font),
                       QStringLiteral("Figyelmeztetés"));
        font = Kulcs::AlapNyomtatasiBetu;
    }
    for (report::Report *each : reports)
        each->setFontName(font);
}

void BizonylatKeretBeallitas(report::Report &report, int frame)
{
    report.editDef().forEachItem([frame](report::Item &item) {
        if (item.kind != report::ItemKind::Line || (item.penStyle != Qt::SolidLine && item.penStyle != Qt::NoPen))
            return;
        const QString name = item.name.toUpper();
        const bool vertical = item.linePosition == report::LinePosition::Left || item.linePosition == report::LinePosition::Right;
        if (name == QLatin1String("PPFOOTERVONAL")) {
            item.visible = true;
        } else if (name == QLatin1String("PPDUPLAVONAL")) {
            item.visible = true;
            item.doubleLine = frame != 0;
        } else if (vertical) {
            item.visible = frame == 1;
        } else {
            item.penStyle = frame == 1 ? Qt::SolidLine : Qt::NoPen;
        }
    });
}

bool DuplexNyomtatas(report::Report &report, const QList<int> &pages)
{
    report::PrinterSetup &setup = report.printerSetup();
    const int copies = setup.copies;
    const bool copyByCopy =
        copies > 1 && setup.duplex && RegOlvas(true, Kulcs::Beallitasok, Kulcs::Duplex, QStringLiteral("0")) == QLatin1String("2");
    // No sheet may carry the last page of one copy and the first of the next.
    const int jobs = copyByCopy ? copies : 1;
    if (copyByCopy)
        setup.copies = 1;
    QString error;
    bool ok = true;
    for (int job = 0; ok && job < jobs; ++job)
        ok = report.print(report::printers(), pages, &error);
    setup.copies = copies;
    if (!ok)
        NyomtatasiHiba(error);
    return ok;
}

void MemoRichTextCsere(report::Item &memo, report::Item &rich)
{
    rich.visible = Futas.KepPDFParameter;
    if (rich.visible) {
        rich.text = memo.text;
        rich.field = memo.field;
        rich.format = memo.format;
        rich.box = QRectF(memo.box.left() - 0.8, memo.box.top(), memo.box.width(), memo.box.height());
        rich.font = memo.font;
        rich.stretch = true;
        rich.shiftRelativeTo = memo.shiftRelativeTo;
    }
    memo.visible = !rich.visible;
}

bool PDFMentes(report::Report &report, const QString &name)
{
    const QString folder = HelyiKonyvtar(RegOlvas(true, Kulcs::Beallitasok, Kulcs::PdfPath, QStringLiteral("C:\\")));
    const QString proposed = QDir(folder).filePath(QString(name).remove(QLatin1Char('.')) + QStringLiteral(".pdf"));
    const QString path =
        ui::fileDialogs().saveFileName(QApplication::activeWindow(), QStringLiteral("Mentés PDF fájlba"), proposed, QStringLiteral("PDF fájl (*.pdf)"));
    if (path.isEmpty())
        return false;
    RegIras(true, Kulcs::Beallitasok, Kulcs::PdfPath, QFileInfo(path).absolutePath() + QLatin1Char('/'));
    QString error;
    if (!report.exportPdf(path, Futas.ExtraOptions1, &error)) {
        Figyelmeztetes(QStringLiteral("A PDF fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a fájlhoz, vagy nincs "
                                      "jogosultsága a mentéshez!"),
                       QStringLiteral("Figyelmeztetés"));
        return false;
    }
    if (Kerdes(QStringLiteral("Szeretné most megnyitni a PDF dokumentumot?"), QStringLiteral("Kérdés")) == QMessageBox::Yes
        && !sys::openUrl(QUrl::fromLocalFile(path)))
        NyomtatasiHiba(QStringLiteral("A fájl nem nyitható meg: %1").arg(path));
    return true;
}

void PDFBeallitasokBetoltese()
{
    report::PdfOptions &options = Futas.ExtraOptions1;
    options.embedFonts = RegOlvas(true, Kulcs::Beallitasok, Kulcs::PdfAutoEmbedFonts, QStringLiteral("1")) == QLatin1String("1");
    const QString quality = RegOlvas(true, Kulcs::Beallitasok, Kulcs::PdfQuality, QStringLiteral("108"));
    options.richTextAsImage = quality != QLatin1String("DRAFT");
    bool ok = false;
    const int dpi = quality.trimmed().toInt(&ok);
    options.dpi = !options.richTextAsImage ? 150 : ok && dpi > 0 ? dpi : 108;
}

QString AlapertelmezettCsere(const QString &s)
{
    if (s == QLatin1String("Default"))
        return QStringLiteral("Alapértelmezett");
    if (s == QStringLiteral("Alapértelmezett"))
        return QStringLiteral("Default");
    return s;
}

QString BetuvagasKorrekcio(const QString &fontName, const QString &deviceType)
{
    if (!Futas.NyomtatasiFontKorrekcio || deviceType.toUpper() == QLatin1String("PDFFILE"))
        return QString();
    const QString font = fontName.toUpper();
    return font == QLatin1String("CALIBRI") || font == QLatin1String("TIMES NEW ROMAN") ? QStringLiteral(" ") : QString();
}

void BetutipusListaFeltoltes(QComboBox *combo)
{
    static const char *const fonts[] = {"Arial",           "Arial Narrow",      "Book Antiqua",    "Calibri",     "Garamond",
                                        "Helvetica Narrow", "Palatino Linotype", "Times New Roman", "Trebuchet MS"};
    combo->clear();
    for (const char *font : fonts)
        if (report::fontInstalled(QLatin1String(font)))
            combo->addItem(QLatin1String(font));
}

QString TempKonyvtar()
{
    return QDir::tempPath() + QLatin1Char('/');
}

void FajlTorles(const QString &fileName)
{
    if (QFileInfo::exists(fileName))
        QFile::remove(fileName);
}

QString KovetkezoOszlopBetu(const QString &col)
{
    if (col.isEmpty())
        return QStringLiteral("A");
    const QChar last = col.back();
    if (last != QLatin1Char('Z'))
        return col.left(col.size() - 1) + QChar(last.unicode() + 1);
    if (col.size() == 1)
        return QStringLiteral("AA");
    return KovetkezoOszlopBetu(col.left(col.size() - 1)) + QLatin1Char('A');
}

int ExcelIgazitas(int align)
{
    return align == 2 ? -4108 : align == 1 ? -4152 : -4131;
}

// --- Stock queries -------------------------------------------------------------------------------

namespace {

QSqlDatabase CegKapcsolat()
{
    return DataModule1->MainConnection();
}

// The line break of the lists inside a message.
const QString SorTores = QStringLiteral("\r\n");

// Comma-separated ids reach SQL text only when they are nothing else.
void EgeszListaEllenorzes(const QString &ids)
{
    if (!EgeszLista(ids))
        throw std::invalid_argument(QStringLiteral("Érvénytelen azonosítólista: %1").arg(ids).toStdString());
}

} // namespace

double TermekKeszlet(int raktarId, int termekId)
{
    QString sql = QStringLiteral("select round(sum(keszletvaltozas),6) as keszlet from biztetel where termekid=?");
    QVariantList values{termekId};
    if (raktarId > 0) {
        sql += QLatin1String(" and raktarid=?");
        values << raktarId;
    }
    return db::scalar(CegKapcsolat(), sql, values).toDouble();
}

QString BizonylatTermekIdk(const QString &fejTipus, int fejId)
{
    QStringList ids;
    QSqlQuery q = db::exec(CegKapcsolat(), QStringLiteral("select distinct(termekid) from biztetel where fejtipus=? and fejid=? "
                                                          "order by termekid"),
                           {fejTipus, fejId});
    while (q.next())
        ids << q.value(0).toString();
    return ids.join(QLatin1Char(','));
}

bool NegativKeszletVan(int termekId)
{
    QString sql = QStringLiteral("select bt.raktarid,bt.termekid from biztetel bt, termek t where t.id=bt.termekid ");
    QVariantList values;
    if (termekId != 0) {
        sql += QLatin1String("and bt.termekid=? ");
        values << termekId;
    } else {
        sql += QLatin1String("and t.keszletkezeles='T' ");
    }
    // Grouped in the order of the stock index, so that the walk can stop at the first negative pair.
    sql += QLatin1String("group by bt.termekid,bt.raktarid having round(sum(bt.keszletvaltozas),6)<0 limit 1");
    return db::exists(CegKapcsolat(), sql, values);
}

QString KeszletEllenorzoSQL(const QString &fejTipus, int fejId, bool withoutOwn, const QString &tempTable)
{
    const QString tipus = QLatin1Char('\'') + SQLSzoveg(fejTipus, false) + QLatin1Char('\'');
    const QString id = QString::number(fejId);
    const QString sajatNelkul = QStringLiteral("and (bt.fejtipus<>%1 or bt.fejid<>%2)").arg(tipus, id);
    if (tempTable.isEmpty())
        return QStringLiteral("select tmp.raktarid,r.megnevezes,tmp.termekid,tmp.termeknev,round(sum(tmp.mennyiseg),6) summennyiseg, "
                              "(select round(sum(bt.keszletvaltozas),6) from biztetel bt where bt.termekid=tmp.termekid "
                              "and bt.raktarid=tmp.raktarid %1) as keszlet "
                              "from biztetel tmp, termek t, raktar r where t.keszletkezeles='T' and t.id=tmp.termekid "
                              "and r.id=tmp.raktarid and tmp.fejtipus=%2 and tmp.fejid=%3 "
                              "group by tmp.raktarid,r.megnevezes,tmp.termekid,tmp.termeknev")
            .arg(withoutOwn ? sajatNelkul : QString(), tipus, id);
    const QString tabla = TempTablaNev(tempTable);
    if (fejId != 0)
        // Every product and warehouse of the edited or the saved lines takes part, so that a line
        // removed in the editor shows with an empty document quantity.
        return QStringLiteral("select r.id as raktarid,r.megnevezes,t.id as termekid,t.megnevezes as termeknev,"
                              "(select round(sum(tmp.mennyiseg),6) from %1 tmp where tmp.termekid=t.id and tmp.raktarid=r.id) "
                              "as summennyiseg, "
                              "(select round(sum(bt.keszletvaltozas),6) from biztetel bt where bt.termekid=t.id "
                              "and bt.raktarid=r.id %2) as keszlet "
                              "from raktar r, termek t where t.keszletkezeles='T' and "
                              "t.id in (select tmp2.termekid from %1 tmp2 union "
                              "select bt3.termekid from biztetel bt3 where bt3.fejtipus=%3 and bt3.fejid=%4) and "
                              "r.id in (select tmp2.raktarid from %1 tmp2 union "
                              "select bt3.raktarid from biztetel bt3 where bt3.fejtipus=%3 and bt3.fejid=%4)")
            .arg(tabla, sajatNelkul, tipus, id);
    return QStringLiteral("select tmp.raktarid,r.megnevezes,tmp.termekid,tmp.termeknev,round(sum(tmp.mennyiseg),6) summennyiseg, "
                          "(select round(sum(bt.keszletvaltozas),6) from biztetel bt where bt.termekid=tmp.termekid "
                          "and bt.raktarid=tmp.raktarid) as keszlet "
                          "from %1 tmp, termek t, raktar r where t.keszletkezeles='T' and t.id=tmp.termekid and r.id=tmp.raktarid "
                          "group by tmp.raktarid,r.megnevezes,tmp.termekid,tmp.termeknev")
        .arg(tabla);
}

bool KeszletMinuszbaMegy(const QString &fejTipus, int fejId, bool withoutOwn)
{
    QSqlQuery q = db::exec(CegKapcsolat(), KeszletEllenorzoSQL(fejTipus, fejId, withoutOwn, QString()));
    while (q.next()) {
        const double keszlet = q.value(QStringLiteral("keszlet")).toDouble();
        const double maradek = withoutOwn ? keszlet : Kerekites(6, keszlet - q.value(QStringLiteral("summennyiseg")).toDouble());
        if (maradek < 0) {
            Figyelmeztetes(QStringLiteral("Ez a funkció jelenleg nem elérhető, mert az aktuális raktárkészlet nem mehet mínuszba!"),
                           QStringLiteral("Figyelmeztetés"));
            return true;
        }
    }
    return false;
}

void MinimumKeszletFigyelmeztetes(const QString &fejTipus, int fejId, const QString &termekIds)
{
    EgeszListaEllenorzes(termekIds);
    const bool tobbRaktar = TobbRaktarVan(true);
    QString sql = QStringLiteral("select t.id,t.megnevezes,t.minkeszlet,t.rminkeszlet from termek t where t.keszletkezeles='T' ");
    QVariantList values;
    if (!fejTipus.isEmpty() && fejId > 0) {
        sql += QLatin1String("and t.id in (select bt.termekid from biztetel bt where bt.fejtipus=? and bt.fejid=?) ");
        values << fejTipus << fejId;
    }
    if (!termekIds.trimmed().isEmpty())
        sql += QStringLiteral("and t.id in (%1) ").arg(termekIds);
    sql += QLatin1String("order by t.id ");
    QSqlQuery termekek = db::exec(CegKapcsolat(), sql, values);
    QStringList ids;
    struct Termek {
        int id;
        QString nev;
        double minKeszlet;
        double raktarMinKeszlet;
    };
    QList<Termek> lista;
    while (termekek.next()) {
        lista.append({termekek.value(0).toInt(), termekek.value(1).toString(), termekek.value(2).toDouble(),
                      termekek.value(3).toDouble()});
        ids << termekek.value(0).toString();
    }
    if (lista.isEmpty())
        return;

    // Both lists are in product order: one pass pairs the warehouse sums with the products.
    // Summed per product and warehouse before the warehouse names join: grouping by the names would
    // sort every line by text.
    QSqlQuery keszletek = db::exec(CegKapcsolat(),
                                   QStringLiteral("select bt.termekid,bt.raktarid,r.megnevezes,r.torolt,bt.keszlet "
                                                  "from (select termekid,raktarid,round(sum(keszletvaltozas),6) keszlet from biztetel "
                                                  "where termekid in (%1) group by termekid,raktarid) bt, raktar r "
                                                  "where r.id=bt.raktarid order by bt.termekid,bt.raktarid ")
                                       .arg(ids.join(QLatin1Char(','))));
    bool vanSor = keszletek.next();
    QStringList sorok;
    for (const Termek &termek : lista) {
        while (vanSor && keszletek.value(0).toInt() < termek.id)
            vanSor = keszletek.next();
        double osszes = 0;
        for (; vanSor && keszletek.value(0).toInt() == termek.id; vanSor = keszletek.next()) {
            const double keszlet = keszletek.value(4).toDouble();
            osszes += keszlet;
            if (tobbRaktar && keszletek.value(3).toString() != QLatin1String("T") && termek.raktarMinKeszlet > keszlet
                && RaktarJogosult(keszletek.value(1).toInt())) {
                sorok << termek.nev + QStringLiteral(" (Raktár: ") + keszletek.value(2).toString() + QLatin1Char(')');
            }
        }
        if (termek.minKeszlet > Kerekites(6, osszes))
            sorok << termek.nev + (tobbRaktar ? QStringLiteral(" (Globális készlet)") : QString());
    }
    if (!sorok.isEmpty())
        Figyelmeztetes(TetelListaUzenet(QStringLiteral("Az alábbi %1 raktárkészlete a megadott minimum szint alatt van:")
                                                .arg(sorok.size() == 1 ? QStringLiteral("termék") : QStringLiteral("termékek"))
                                            + SorTores + SorTores,
                                        sorok, SorTores),
                       QStringLiteral("Figyelmeztetés"));
}

// --- Prices and price warnings -------------------------------------------------------------------

namespace {

// The date condition of the price look-ups; empty without a date limit.
QString DatumFeltetel(const QString &column, const QDate &date)
{
    return date.isValid() ? QStringLiteral("and %1<=%2 ").arg(column, SQLDatum(date)) : QString();
}

// The newest receipt line of product (an SQL expression) up to date, returns skipped: the last
// purchase price. from ends in "where " or in a join condition followed by "and ".
QString UtolsoBeszerzesSQL(const QString &columns, const QString &from, const QString &product, const QDate &date)
{
    return QStringLiteral("select %1 from %2bt.fejtipus='+' and bt.termekid=%3 and bt.mennyiseg>0 %4"
                          "order by bt.datum DESC, bt.fejid DESC, bt.id DESC limit 1")
        .arg(columns, from, product, DatumFeltetel(QStringLiteral("bt.datum"), date));
}

int TizedesJegy(const QString &tizedesBeallitasok, int index)
{
    int digits[4] = {0, 0, 0, 0};
    TizedesBeallitasBontas(tizedesBeallitasok, digits[0], digits[1], digits[2], digits[3]);
    return digits[index];
}

QString NettoBruttoSzoveg(int decimals, double net, double gross)
{
    return QStringLiteral("Nettó: ") + SzamFormat(decimals, net) + QStringLiteral(" Ft, Bruttó: ") + SzamFormat(decimals, gross)
         + QStringLiteral(" Ft");
}

const QString NincsArinformacio = QStringLiteral("Nincs megjeleníthető árinformáció!");

QString PartnerArInformacio(int partnerId, int termekId)
{
    QSqlQuery q = db::exec(CegKapcsolat(),
                           QStringLiteral("select sz.kelt,sz.tizedesbeallitasok,szt.origegysegarnetto,szt.origegysegarbrutto,"
                                          "szt.egysegarnetto,szt.egysegarbrutto,szt.kedvezmeny "
                                          "from biztetel szt, szallitolevel sz where sz.id=szt.fejid and szt.fejtipus='Z' "
                                          "and sz.ugyfelid=? and szt.termekid=? order by sz.kelt desc, sz.id desc limit 1"),
                           {partnerId, termekId});
    if (!q.next())
        return NincsArinformacio;
    const int e = TizedesJegy(q.value(1).toString(), 1);
    QString text = QStringLiteral("Ennél a partnernél alkalmazott legutóbbi eladási/kiadási ár (") + RovidDatum(q.value(0).toDate())
                 + QStringLiteral("):\r") + NettoBruttoSzoveg(e, q.value(4).toDouble(), q.value(5).toDouble());
    const double kedvezmeny = q.value(6).toDouble();
    if (std::trunc(kedvezmeny * 100) != 0)
        text += (kedvezmeny > 0 ? QStringLiteral("\rKedvezmény: ") : QStringLiteral("\rFelár: ")) + SzamFormat(2, std::fabs(kedvezmeny))
              + QStringLiteral("%, eredeti egységár:\r") + NettoBruttoSzoveg(e, q.value(2).toDouble(), q.value(3).toDouble());
    return text;
}

QString ListaarInformacio(int termekId)
{
    QSqlQuery q = db::exec(CegKapcsolat(), QStringLiteral("select nettoar, bruttoar from termek where id=?"), {termekId});
    if (!q.next())
        return NincsArinformacio;
    return QStringLiteral("Eladási ár:\r") + NettoBruttoSzoveg(Futas.EgysegarTizedes, q.value(0).toDouble(), q.value(1).toDouble());
}

QString BeszerzesiArInformacio(int termekId, const QDate &date)
{
    QSqlQuery q = db::exec(CegKapcsolat(),
                           UtolsoBeszerzesSQL(QStringLiteral("b.tizedesbeallitasok,bt.datum,bt.EGYSEGARNETTO,bt.EGYSEGARBRUTTO"),
                                              QStringLiteral("biztetel bt, bevetbizonylat b where b.id=bt.fejid and "),
                                              QStringLiteral("?"), date),
                           {termekId});
    if (!q.next())
        return QString();
    return (date.isValid() && date < sys::today() ? QStringLiteral("Utolsó - múltbéli -") : QStringLiteral("Utolsó"))
         + QStringLiteral(" beszerzési ár (") + RovidDatum(q.value(1).toDate()) + QStringLiteral("):\r")
         + NettoBruttoSzoveg(TizedesJegy(q.value(0).toString(), 1), q.value(2).toDouble(), q.value(3).toDouble());
}

struct ArFelajanlas {
    const char *kod;
    const char *felirat;
};

const ArFelajanlas ArFelajanlasok[] = {
    {"NINCS", "Nincs"},
    {"CIKKAR", "Cikktörzs egységár"},
    {"CSUSZTATOTT", "Csúsztatott átlagár"},
    {"MERLEGELT", "Súlyozott átlagár"},
    {"UTBESZAR", "Utolsó beszerzési ár"},
};

} // namespace

double PartnerKedvezmeny(int partnerId)
{
    if (partnerId == 0)
        return 0;
    return db::scalar(CegKapcsolat(), QStringLiteral("select kedvezmeny from ugyfel where id=?"), {partnerId}).toDouble();
}

void TermekListaar(int termekId, double &net, double &gross)
{
    net = 0;
    gross = 0;
    if (termekId == 0)
        return;
    QSqlQuery q = db::exec(CegKapcsolat(), QStringLiteral("select NETTOAR, BRUTTOAR from termek where id=?"), {termekId});
    if (q.next()) {
        net = q.value(0).toDouble();
        gross = q.value(1).toDouble();
    }
}

void UtolsoBeszerzesiAr(int termekId, double &net, double &gross, const QDate &date)
{
    net = 0;
    gross = 0;
    if (termekId == 0)
        return;
    QSqlQuery q = db::exec(CegKapcsolat(), UtolsoBeszerzesSQL(QStringLiteral("bt.EGYSEGARNETTO,bt.EGYSEGARBRUTTO"),
                                                              QStringLiteral("biztetel bt where "), QStringLiteral("?"), date),
                           {termekId});
    if (q.next()) {
        net = q.value(0).toDouble();
        gross = q.value(1).toDouble();
    }
}

void CsusztatottAtlag::Tetel(QChar fejTipus, double keszletvaltozas, double egysegar)
{
    if (fejTipus == QLatin1Char('+'))
        m_ertek += keszletvaltozas * egysegar;
    else if (m_mennyiseg != 0)
        m_ertek += keszletvaltozas * (m_ertek / m_mennyiseg);
    else
        m_ertek += keszletvaltozas * m_atlag;
    m_mennyiseg = Kerekites(6, m_mennyiseg + keszletvaltozas);
    if (m_mennyiseg > 0) {
        m_atlag = m_ertek / m_mennyiseg;
    } else if (m_mennyiseg < 0) {
        // A negative stock starts the walk again; the average keeps its last value.
        m_mennyiseg = 0;
        m_ertek = 0;
    }
}

QString CsusztatottAtlagarSQL(bool net, const QDate &date, const QString &termekFeltetel)
{
    return QStringLiteral("select termekid,id,fejtipus,keszletvaltozas,(CASE WHEN keszletvaltozas>0 THEN 1 ELSE 2 END) as CALCSORREND,"
                          "%1 as ear from biztetel where keszletvaltozas<>0 and fejtipus<>'A' and %2 %3"
                          "order by termekid,datum,calcsorrend,fejtipus,id")
        .arg(net ? QStringLiteral("egysegarnetto") : QStringLiteral("egysegarbrutto"), termekFeltetel,
             DatumFeltetel(QStringLiteral("datum"), date));
}

void CsusztatottAtlagSeta(const QString &sql, const std::function<void(const CsusztatottAtlagSor &sor, double atlag)> &sorUtan,
                          const std::function<void(int termekId, double atlag)> &termekVege)
{
    // The lines are read whole before the walk, 32 bytes each, so that the callbacks may run
    // statements on the connection: one ordered read is several times faster than a server cursor
    // over the same lines, which cannot sort in parallel.
    QList<CsusztatottAtlagSor> sorok;
    {
        QSqlQuery q = db::exec(CegKapcsolat(), sql);
        const QSqlRecord mezok = q.record();
        const int mezo[5] = {mezok.indexOf(QStringLiteral("termekid")), mezok.indexOf(QStringLiteral("id")),
                             mezok.indexOf(QStringLiteral("fejtipus")), mezok.indexOf(QStringLiteral("keszletvaltozas")),
                             mezok.indexOf(QStringLiteral("ear"))};
        while (q.next()) {
            const QString tipus = q.value(mezo[2]).toString();
            sorok.append({q.value(mezo[0]).toInt(), q.value(mezo[1]).toInt(), tipus.isEmpty() ? QChar() : tipus.at(0),
                          q.value(mezo[3]).toDouble(), q.value(mezo[4]).toDouble()});
        }
    }
    CsusztatottAtlag atlag;
    for (qsizetype i = 0; i < sorok.size(); ++i) {
        const CsusztatottAtlagSor &sor = sorok.at(i);
        if (i > 0 && sor.termekId != sorok.at(i - 1).termekId) {
            termekVege(sorok.at(i - 1).termekId, atlag.Atlagar());
            atlag = CsusztatottAtlag();
        }
        atlag.Tetel(sor.fejTipus, sor.keszletvaltozas, sor.egysegar);
        if (sorUtan)
            sorUtan(sor, atlag.Atlagar());
    }
    if (!sorok.isEmpty())
        termekVege(sorok.constLast().termekId, atlag.Atlagar());
}

double CsusztatottAtlagar(int termekId, bool net, const QDate &date)
{
    if (termekId == 0)
        return 0;
    double eredmeny = 0;
    CsusztatottAtlagSeta(CsusztatottAtlagarSQL(net, date, QStringLiteral("termekid=%1").arg(termekId)), {},
                         [&eredmeny](int, double atlag) { eredmeny = atlag; });
    return eredmeny;
}

double SulyozottAtlagar(int termekId, bool net, const QDate &date)
{
    if (termekId == 0)
        return 0;
    return db::scalar(CegKapcsolat(),
                      QStringLiteral("select coalesce(round(sum(bt.%1)/(CASE WHEN sum(bt.mennyiseg)<>0 THEN sum(bt.mennyiseg) ELSE NULL END),"
                                     "%2),0) as egysegar from biztetel bt where bt.fejtipus='+' and bt.termekid=? %3")
                          .arg(net ? QStringLiteral("NETTO") : QStringLiteral("BRUTTO"))
                          .arg(Futas.EgysegarTizedes)
                          .arg(DatumFeltetel(QStringLiteral("bt.datum"), date)),
                      {termekId})
        .toDouble();
}

QString ArInformacio(int partnerId, int termekId, const QDate &date)
{
    if (termekId <= 0)
        return NincsArinformacio;
    try {
        QString text = NincsArinformacio;
        if (partnerId > 0)
            text = PartnerArInformacio(partnerId, termekId);
        else if (partnerId < 0)
            text = ListaarInformacio(termekId);
        if (JogosultsagVizsgalat(QStringLiteral("BESZERZESIAR_MEGTEKINT"), Futas.AktCegID, Futas.AktFelhasznaloID, true)) {
            const QString beszerzes = BeszerzesiArInformacio(termekId, date);
            if (!beszerzes.isEmpty())
                text = (text == NincsArinformacio ? QString() : text + QStringLiteral("\r\r")) + beszerzes;
        }
        return text;
    } catch (const db::SqlError &) {
        return QString();
    }
}

void UtbeszarAlattiFigyelmeztetes(const QString &fejTipus, const QString &tempTable, const QDate &date)
{
    Q_UNUSED(fejTipus)
    if (BeallitasOlvas(Kulcs::UtbeszarFigyelmeztetes, Kulcs::UtbeszarFigyelmeztetesAlap) != QLatin1String("1"))
        return;
    // Prices are compared to four decimals on the server, in exact numbers: in binary floating point
    // 0.57 times 10000 truncates to 5699, level with a price of 0.5699.
    QSqlQuery q = db::exec(CegKapcsolat(),
                           QStringLiteral("select x.termeknev from (select tmp.id,tmp.termekid,tmp.termeknev,tmp.egysegarnetto,(%1) calcutbeszar "
                                          "from %2 tmp, termek t where t.id=tmp.termekid and t.keszletkezeles='T') x "
                                          "where trunc(x.egysegarnetto*10000)<trunc(x.calcutbeszar*10000) order by x.id")
                               .arg(UtolsoBeszerzesSQL(QStringLiteral("bt.egysegarnetto"), QStringLiteral("biztetel bt where "),
                                                       QStringLiteral("tmp.termekid"), date),
                                    TempTablaNev(tempTable)));
    QStringList lista;
    while (q.next())
        lista << q.value(0).toString();
    if (!lista.isEmpty())
        Figyelmeztetes(TetelListaUzenet(QStringLiteral("Az alábbi %1 egységára kisebb, mint az utolsó beszerzési ár:\r\r")
                                            .arg(lista.size() == 1 ? QStringLiteral("termék") : QStringLiteral("termékek")),
                                        lista, QStringLiteral("\r")),
                       QStringLiteral("Figyelmeztetés"));
}

int NemKedvezmenyezhetoTermek(int termekId, const QString &tempTable)
{
    try {
        if (termekId > 0)
            return db::exists(CegKapcsolat(), QStringLiteral("select t.id from termek t where t.id=? and t.nincskedvezmeny='T'"), {termekId})
                     ? termekId
                     : 0;
        return db::scalar(CegKapcsolat(), QStringLiteral("select tmp.id from %1 tmp, termek t where tmp.termekid=t.id "
                                                         "and t.nincskedvezmeny='T' and tmp.kedvezmeny>0 order by tmp.id limit 1")
                                              .arg(TempTablaNev(tempTable)))
            .toInt();
    } catch (const db::SqlError &) {
        return 0;
    }
}

bool EgysegarakUjraszamitasa(bool grossBase, int decimals)
{
    FolyamatbanForm->UzenetLabel->setText(QStringLiteral("Egységárak újraszámítása..."));
    FolyamatbanForm->show();
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QSqlDatabase conn = CegKapcsolat();
    // The prices are read inside the transaction, and a product changed meanwhile by another
    // workstation (its version counter moved) fails the whole run.
    const bool ok = db::transaction(conn, [&] {
        QList<QVariantList> termekek;
        QSqlQuery q = db::exec(conn, QStringLiteral("select t.id, t.nettoar, t.bruttoar, t.buildno,a.kulcs from termek t, afakulcs a "
                                                    "where t.afakod=a.id order by t.id"));
        while (q.next())
            termekek.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
        for (const QVariantList &termek : termekek) {
            const double kulcs = termek.at(4).toDouble();
            double netto = termek.at(1).toDouble();
            double brutto = termek.at(2).toDouble();
            if (grossBase) {
                brutto = Kerekites(decimals, brutto);
                netto = NettoBruttobol(decimals, brutto, kulcs);
            } else {
                netto = Kerekites(decimals, netto);
                brutto = Kerekites(decimals, netto + AfaNettobol(decimals, netto, kulcs));
            }
            QSqlQuery modositas = db::exec(conn, QStringLiteral("update termek set nettoar=?, bruttoar=?, buildno=buildno+1 "
                                                                "where id=? and buildno=?"),
                                           {netto, brutto, termek.at(0), termek.at(3)});
            if (modositas.numRowsAffected() != 1)
                throw db::SqlError(modositas.lastQuery(), QSqlError(QStringLiteral("A termék közben megváltozott.")));
        }
    });
    QApplication::restoreOverrideCursor();
    if (!ok)
        Figyelmeztetes(QStringLiteral("Az egységárak újraszámítása nem sikerült!"), QStringLiteral("Figyelmeztetés"));
    FolyamatbanForm->close();
    return ok;
}

void ArFelajanlasComboFeltolt(QComboBox *combo)
{
    combo->clear();
    for (const ArFelajanlas &item : ArFelajanlasok)
        combo->addItem(QString::fromUtf8(item.felirat));
}

int GetArFelajanlasComboItemindex(const QString &code)
{
    for (int i = 0; i < int(std::size(ArFelajanlasok)); ++i)
        if (code == QLatin1String(ArFelajanlasok[i].kod))
            return i;
    return 0;
}

QString GetArFelajanlasStrFromItemIndex(int index)
{
    if (index < 0 || index >= int(std::size(ArFelajanlasok)))
        return QStringLiteral("NINCS");
    return QLatin1String(ArFelajanlasok[index].kod);
}

// --- Document numbering, decimal settings, line order and document helpers -----------------------

namespace {

// Upper case as the Windows ANSI rules make it: letter by letter, so that ß stays one letter.
QString AnsiNagybetu(const QString &s)
{
    QString result = s;
    for (QChar &ch : result)
        ch = ch.toUpper();
    return result;
}

} // namespace

QString BizonylatszamFormat(int year, int serial, const QString &prefix)
{
    return prefix + QString::number(year) + QLatin1Char('/') + QString::number(serial).rightJustified(5, QLatin1Char('0'));
}

int KovetkezoSorszam(int year, const QString &prefix, const QString &table)
{
    const QVariant utolso = db::scalar(CegKapcsolat(),
                                       QStringLiteral("select sz.sorszam from %1 sz where sz.bizonylatszam like ? "
                                                      "order by sz.sorszam desc limit 1")
                                           .arg(table),
                                       {prefix + QString::number(year) + QStringLiteral("/%")});
    return utolso.isValid() ? utolso.toInt() + 1 : 1;
}

int KovetkezoAzonosito(const QString &table, const QString &field)
{
    const QVariant utolso =
        db::scalar(CegKapcsolat(), QStringLiteral("Select %1 from %2 order by %1 DESC limit 1").arg(field, table));
    if (utolso.isValid())
        return utolso.toInt() + 1;
    return BeallitasOlvasEgesz(QStringLiteral("Kezdő sorszám (") + table + QLatin1Char(')'), 1, 1);
}

QString TizedesBeallitasSzoveg()
{
    const FutasiAllapot &m = Futas;
    return QStringLiteral("%1%2%3%4").arg(m.MennyisegTizedes).arg(m.EgysegarTizedes).arg(m.ReszosszegTizedes).arg(m.VegosszegTizedes);
}

void TizedesBeallitasBontas(const QString &s, int &qty, int &unitPrice, int &line, int &total)
{
    int *values[4] = {&qty, &unitPrice, &line, &total};
    for (int i = 0; i < 4; ++i)
        *values[i] = i < s.size() ? qMax(0, s.at(i).digitValue()) : 0;
}

bool TizedesBeallitasEllenorzes(const QString &s)
{
    if (s.size() <= 3) {
        Figyelmeztetes(QStringLiteral("A funkció nem indítható, mert a bizonylathoz tartozó tizedesbeállítások nem állnak rendelkezésre! "
                                      "Ellenőrizze, hogy a bizonylat nem lett-e törölve!"),
                       QStringLiteral("Figyelmeztetés"));
        return false;
    }
    int bizonylat[4];
    TizedesBeallitasBontas(s, bizonylat[0], bizonylat[1], bizonylat[2], bizonylat[3]);
    const FutasiAllapot &m = Futas;
    const int jelenleg[4] = {m.MennyisegTizedes, m.EgysegarTizedes, m.ReszosszegTizedes, m.VegosszegTizedes};
    static const char *const nevek[4] = {"A mennyiség tizedes száma jelenleg: ", "Az egységár tizedes száma jelenleg: ",
                                         "A bizonylatsorok tizedes száma jelenleg: ", "A végösszeg tizedes száma jelenleg: "};
    QString sorok;
    for (int i = 0; i < 4; ++i)
        if (jelenleg[i] < bizonylat[i])
            sorok += QString::fromUtf8(nevek[i]) + QString::number(jelenleg[i]) + QStringLiteral(", a bizonylaton: ")
                   + QString::number(bizonylat[i]) + QStringLiteral(".\r");
    if (sorok.isEmpty())
        return true;
    Figyelmeztetes(QStringLiteral("Ez a funkció ennél a bizonylatnál jelenleg nem indítható, mert a tizedesbeállítások a bizonylat "
                                  "létrehozása óta meg lettek változtatva!\r")
                       + sorok,
                   QStringLiteral("Figyelmeztetés"));
    return false;
}

QString BizonylatTizedesBeallitas(int id, const QString &table)
{
    return db::scalar(CegKapcsolat(), QStringLiteral("select tizedesbeallitasok from %1 where id=?").arg(table), {id}).toString();
}

int SorMozgatas(int id, const QString &direction, const QString &table, const QString &condition)
{
    const QSqlDatabase conn = CegKapcsolat();
    const QString tabla = TempTablaNev(table);
    const QString feltetel = condition.trimmed().isEmpty() ? QString() : condition + QStringLiteral(" and ");
    const QString seged = QStringLiteral("#tempbizonylatsorrend");
    try {
        QSqlQuery sorok = db::exec(conn, QStringLiteral("select * from %1 %2order by id")
                                             .arg(tabla, feltetel.isEmpty() ? QString() : QStringLiteral("where ") + condition + QLatin1Char(' ')));
        QList<int> ids;
        while (sorok.next())
            ids << sorok.value(QStringLiteral("id")).toInt();
        const int hely = ids.indexOf(id);
        const bool le = direction == QLatin1String("LE");
        if (ids.size() < 2 || hely < 0 || (le && hely == ids.size() - 1) || (!le && hely == 0))
            return 0;
        // a is always the earlier row of the pair.
        const int a = le ? id : ids.at(hely - 1);
        const int b = le ? ids.at(hely + 1) : id;
        QStringList oszlopok;
        const QSqlRecord mezok = sorok.record();
        for (int i = 0; i < mezok.count(); ++i)
            if (mezok.fieldName(i).compare(QLatin1String("id"), Qt::CaseInsensitive) != 0)
                oszlopok << mezok.fieldName(i);
        if (oszlopok.isEmpty())
            return 0;
        const QString mezoLista = oszlopok.join(QLatin1Char(','));
        const QString masolat = TempTablaNev(seged);
        const auto beszuras = [&](const QString &which) {
            return QStringLiteral("insert into %1 (%2) select %2 from %3 where %4").arg(tabla, mezoLista, masolat, which);
        };
        int ujId = 0;
        TempTablaTorles(conn, seged);
        const bool ok = db::transaction(conn, [&] {
            TempTablaSelectbol(conn, seged, QStringLiteral("select * from %1 where %2id>=%3 order by id").arg(tabla, feltetel).arg(a));
            db::exec(conn, QStringLiteral("delete from %1 where %2id>=%3 ").arg(tabla, feltetel).arg(a));
            const int ujB = db::scalar(conn, beszuras(QStringLiteral("id=%1 returning id").arg(b))).toInt();
            const int ujA = db::scalar(conn, beszuras(QStringLiteral("id=%1 returning id").arg(a))).toInt();
            db::exec(conn, beszuras(QStringLiteral("id not in (%1,%2) order by id").arg(a).arg(b)));
            ujId = le ? ujA : ujB;
        });
        TempTablaTorles(conn, seged);
        return ok ? ujId : 0;
    } catch (const db::SqlError &) {
        return 0;
    }
}

int LogoId()
{
    if (BeallitasOlvas(Kulcs::LogoMegadva, Kulcs::LogoMegadvaAlap) != QLatin1String("1"))
        return 0;
    return db::scalar(CegKapcsolat(), QStringLiteral("select id from logo order by id desc limit 1")).toInt();
}

void BoritekCimKitoltes(QPlainTextEdit *memo, const QString &name, const QString &city, const QString &street,
                        const QString &irsz, const QString &country, int partnerId)
{
    memo->clear();
    QString nev = name, varos = city, cim = street, iranyitoszam = irsz, orszag = country;
    if (partnerId != 0) {
        QSqlQuery q = db::exec(CegKapcsolat(), QStringLiteral("select posnev,posvaros,poscim,posirsz,posorszag from ugyfel where id=?"),
                               {partnerId});
        if (q.next()) {
            nev = q.value(0).toString();
            varos = q.value(1).toString();
            cim = q.value(2).toString();
            iranyitoszam = q.value(3).toString();
            orszag = q.value(4).toString();
        }
    }
    if (orszag.trimmed().isEmpty())
        orszag = BeallitasOlvas(Kulcs::AlapertelmezettOrszag, Kulcs::AlapertelmezettOrszagAlap);
    const QStringList sorok = AnsiNagybetu(orszag.trimmed()) != QStringLiteral("MAGYARORSZÁG")
                                ? QStringList{nev, cim, iranyitoszam + QLatin1Char(' ') + varos, orszag}
                                : QStringList{nev, varos, cim, iranyitoszam};
    memo->setPlainText(AnsiNagybetu(sorok.join(QLatin1Char('\n'))));
}
