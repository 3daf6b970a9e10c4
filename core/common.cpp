/*
 * Shared helpers for the rest of the program: settings access, message boxes, opening help pages
 * and addresses, building SQL text, and small string functions. A setting described by a
 * BeallitasTetel is routed by its tarolo either to the beallitasok table over the main connection
 * of DataModule1 or to the user's settings store, and the integer readers pass the text they get
 * through one range check. Message and question functions end in the ui::messages() service with a
 * normal arrow cursor. The SQL helpers return text to be put into a statement, so what each one
 * quotes or escapes is part of its contract. DataModule1 must exist before a setting is read from
 * or written to the table.
 */
#include "core/common.h"

#include "core/beallitaskulcsok.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"
#include "platform/settings/settingsstore.h"
#include "platform/system/system.h"
#include "platform/ui/messageservice.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QUrl>
#include <cmath>
#include <stdexcept>

// --- Settings stores -----------------------------------------------------------------------------

namespace {

// Told once per file in a run: every password read from the file would repeat it.
void JelszoFajlHiba(const settings::SecretRefusal &hiba)
{
    // Lives as long as the process, so a file is reported again only after a restart.
    static QSet<QString> jelzett;
    if (hiba.reason == settings::SecretRefusal::Reason::None || jelzett.contains(hiba.file))
        return;
    // Marked before the message is shown, so a password read from the same file while the box is
    // open finds it already reported.
    jelzett.insert(hiba.file);
    const QString szoveg =
        hiba.reason == settings::SecretRefusal::Reason::OpenToOthers
            ? QStringLiteral("A(z) %1 fájl jelszót tartalmaz, de más felhasználók is olvashatják vagy írhatják, ezért a program "
                             "nem használja a benne tárolt jelszót!\r\nA rendszergazda vonja meg a többi felhasználó jogait a "
                             "fájlhoz (chmod o-rwx %1)!")
            : QStringLiteral("A(z) %1 fájl jelszót tartalmaz, de a program nem tudja olvasni, ezért nem használhatja a benne tárolt "
                             "jelszót!\r\nA programot használó felhasználónak a \"dulvemo\" csoport tagjának kell lennie (a csoportba "
                             "felvétel után újra be kell jelentkeznie)!");
    // arg() fills every %1 at once, so the file name also lands in the chmod command of the first
    // text.
    Figyelmeztetes(szoveg.arg(hiba.file), QStringLiteral("Figyelmeztetés"));
}

} // namespace

// The name of the setting alone decides the path: names that Kulcs::JelszoKulcs accepts go through
// the secret reader, which can refuse a file and say why. The refusal is shown to the user here,
// so callers just get a value back.
QString RegOlvas(bool hkcu, const QString &section, const QString &name, const QString &defaultValue)
{
    const settings::Scope scope = hkcu ? settings::Scope::User : settings::Scope::System;
    if (!Kulcs::JelszoKulcs(name))
        return settings::read(scope, section, name, defaultValue);
    settings::SecretRefusal hiba;
    const QString value = settings::readSecret(scope, section, name, defaultValue, &hiba);
    JelszoFajlHiba(hiba);
    return value;
}

// Must use the same JelszoKulcs test as RegOlvas, otherwise a password would be written by one
// route and looked for by the other.
bool RegIras(bool hkcu, const QString &section, const QString &name, const QString &value)
{
    const settings::Scope scope = hkcu ? settings::Scope::User : settings::Scope::System;
    return Kulcs::JelszoKulcs(name) ? settings::writeSecret(scope, section, name, value) : settings::write(scope, section, name, value);
}

// Takes the connection as a parameter, so it does not depend on DataModule1. The default is
// returned only when there is no row for cim; a row holding NULL gives an empty text.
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

// A single upsert covers both a new and an existing key, so no prior lookup is needed. On failure
// the user is told here, and the false result lets the caller stop without a second message.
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

QString BeallitasOlvas(const BeallitasTetel &beallitas)
{
    return BeallitasOlvas(beallitas, beallitas.Alap());
}

// Settings of Tarolo::Ceg are found in the table by key alone; the others are read from the user's
// store, where the section is needed too. The caller's alap takes the place of the item's own
// default.
QString BeallitasOlvas(const BeallitasTetel &beallitas, const QString &alap)
{
    if (beallitas.tarolo == Tarolo::Ceg)
        return BeallitasOlvas(beallitas.Kulcs(), alap);
    return RegOlvas(true, beallitas.Szekcio(), beallitas.Kulcs(), alap);
}

// Has to choose the store by the same rule as BeallitasOlvas, so that a saved value is found
// again.
bool BeallitasIras(const BeallitasTetel &beallitas, const QString &value)
{
    if (beallitas.tarolo == Tarolo::Ceg)
        return BeallitasIras(beallitas.Kulcs(), value);
    return RegIras(true, beallitas.Szekcio(), beallitas.Kulcs(), value);
}

QString AutomatikusMentesAlapHelye()
{
    // The program folder belongs to the installation, not to the user who runs the program.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Automatikus mentés"));
}

namespace {

// A number outside the range is not pulled to the nearest limit but dropped for the default: with
// a default of 10 and a range of 1 to 100, "500" gives 10, as do "abc" and an empty text. Both
// limits are allowed values. The default itself is not checked against the range.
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

// The default comes from the item's text, so an Alap() that is not a whole number counts as 0
// here.
int BeallitasOlvasEgesz(const BeallitasTetel &beallitas, int minimum, int maximum)
{
    return EgeszErtek(BeallitasOlvas(beallitas), beallitas.Alap().toInt(), minimum, maximum);
}

// Gives an SQL expression with two placeholders and appends their values, key first and default
// second. The caller must place the expression so that its question marks come in the same order
// as the values in ertekek. It reads only the beallitasok table and does not look at tarolo, so it
// suits settings kept there.
QString BeallitasKifejezes(const BeallitasTetel &beallitas, QVariantList &ertekek)
{
    // A stored NULL reads as an empty text, as the reader of one value has it; no row gives the default.
    ertekek << beallitas.Kulcs() << beallitas.Alap();
    return QStringLiteral("coalesce((select coalesce(ertek, '') from beallitasok where cim=?), ?)");
}

QString BoolSzoveg(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// --- Messages and help ---------------------------------------------------------------------------

namespace {

// The override cursor is a stack in Qt: the arrow covers a wait cursor set by a running operation,
// and restoring it brings that cursor back. Each set therefore needs exactly one restore.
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

// True means the caller must not go on; the user has already been told which window is in the way.
// Any non-null pointer counts as open, so the caller has to pass null once the window is gone.
bool HatterbenNyitva(const QWidget *window)
{
    if (!window)
        return false;
    Figyelmeztetes(QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"%1\" ablak a háttérben nyitva van!").arg(window->windowTitle()),
                   QStringLiteral("Figyelmeztetés"));
    return true;
}

QMessageBox::StandardButton Kerdes(const QString &msg, const QString &caption, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton escape)
{
    return Kerdes(ListasUzenet{msg, QString()}, caption, buttons, defaultButton, escape);
}

// True means the caller may go on, for example close the window. Yes gives the result of mentes(),
// so a failed save holds the caller back as well; No goes on without saving.
bool ValtozasokMentese(const QString &kerdes, const std::function<bool()> &mentes)
{
    // Cancel is passed as the escape answer though no such button is offered, so dismissing the
    // question differs from No and ends in the default branch, which keeps the changes and stops
    // the caller.
    switch (Kerdes(kerdes, QStringLiteral("Figyelem, az adatok megváltoztak!"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                   QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return mentes();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

// The shown text holds at most UzenetTetelHatar lines; with three lines more than that it ends in
// "... és még 3 tétel", and reszletek receives the whole list. With a shorter list reszletek stays
// empty. Nothing is put between fejlec and the first line, so fejlec must bring its own line
// break.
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
                                   QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton escape)
{
    // Without an explicit escape answer, dismissing the question counts as Cancel if that button
    // is offered and as No otherwise, never as consent.
    if (escape == QMessageBox::NoButton)
        escape = buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QMessageBox::StandardButton answer = ui::messages().ask(caption, uzenet.szoveg, uzenet.reszletek, buttons, defaultButton, escape);
    QApplication::restoreOverrideCursor();
    return answer;
}

// For "lap.html#resz" the page is "lap.html" and the anchor "resz". The "#" added to the topic
// makes sure KarakterElottiResz finds one, since it returns an empty text when the character is
// missing.
void HelpTemakor(const QString &topic)
{
    // One page per topic in the help folder; a topic may name an anchor after "#".
    const QString page = KarakterElottiResz(topic + QLatin1Char('#'), QLatin1Char('#'));
    const QString anchor = KarakterUtaniResz(topic, QLatin1Char('#'));
    const QString file = QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("help/") + page);
    if (!QFileInfo::exists(file)) {
        Figyelmeztetes(QStringLiteral("A súgó ehhez az ablakhoz nem található!\nA hiányzó súgóoldal: %1").arg(QDir::toNativeSeparators(file)),
                       QStringLiteral("Figyelmeztetés"));
        return;
    }
    QUrl url = QUrl::fromLocalFile(file);
    // Without a "#" KarakterUtaniResz returns the whole topic, so the anchor is valid only under
    // this condition.
    if (topic.contains(QLatin1Char('#')))
        url.setFragment(anchor);
    if (!sys::openUrl(url))
        Figyelmeztetes(QStringLiteral("A súgóoldalt nem sikerült megnyitni, mert a gépen nincs program a weboldalak megjelenítésére!\n"
                                      "A súgóoldal: %1").arg(QDir::toNativeSeparators(file)),
                       QStringLiteral("Figyelmeztetés"));
}

bool WebCimMegnyitas(const QString &cim)
{
    // The lookahead rejects a digit after the colon, which is how a port is told from a scheme.
    static const QRegularExpression semaMinta(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    // Matched against the encoded host, where accented names are already in ASCII form. An empty
    // host does not match, nor does a numeric IPv6 address, because of its colons.
    static const QRegularExpression gepNevMinta(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    QString szoveg = cim.trimmed();
    if (szoveg.isEmpty())
        return false;
    // "host:8080" is an address with a port, not a scheme.
    if (!szoveg.contains(QLatin1String("://")) && !semaMinta.match(szoveg).hasMatch())
        szoveg.prepend(QLatin1String("http://"));
    const QUrl url(szoveg, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    if (!url.isValid() || (sema != QLatin1String("http") && sema != QLatin1String("https")) || !gepNevMinta.match(url.host(QUrl::FullyEncoded)).hasMatch())
        return false;
    return sys::openUrl(url);
}

// Everything but unreserved characters and "@" is percent-encoded, so a "?" in the text becomes
// %3F and stays part of the address instead of starting mail fields such as a subject.
bool LevelIras(const QString &cim)
{
    return sys::openUrl(QUrl::fromEncoded(QByteArray("mailto:") + QUrl::toPercentEncoding(cim.trimmed(), "@"), QUrl::StrictMode));
}

// --- SQL literals --------------------------------------------------------------------------------

QString SQLSzoveg(const QString &s, bool likeMode)
{
    // The wildcards are converted first and the quotes doubled last: "O'Neil*" in likeMode becomes
    // "O''Neil%". The enclosing quotes are left to the caller, unlike in SQLDatum.
    QString result = likeMode ? SQLMinta(s) : s;
    return result.replace(QLatin1Char('\''), QLatin1String("''"));
}

// Turns the user's wildcards into those of LIKE: "*" is any text, "?" one character, "**" a
// literal asterisk. "50%*" becomes "50\%%", and "a**b?" becomes "a*b_". Quotes are not doubled
// here; SQLSzoveg does that.
QString SQLMinta(const QString &s)
{
    QString result = s;
    // A search text is one line: a pasted line break is a blank, and the line feed is free to
    // stand for the literal asterisk below.
    static const QRegularExpression sortores(QStringLiteral("\r\n|[\r\n]"));
    result.replace(sortores, QStringLiteral(" "));
    // Backslash is the LIKE escape character, so it goes first.
    result.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    // The user's own "%" and "_" must be escaped before "*" and "?" are turned into those same
    // signs, or the new wildcards would be escaped too.
    result.replace(QLatin1Char('%'), QLatin1String("\\%"));
    result.replace(QLatin1Char('_'), QLatin1String("\\_"));
    result.replace(QLatin1String("**"), QLatin1String("\n"));
    result.replace(QLatin1Char('*'), QLatin1Char('%'));
    result.replace(QLatin1Char('\n'), QLatin1Char('*'));
    result.replace(QLatin1Char('?'), QLatin1Char('_'));
    return result;
}

// The result brings its own quotes, except for an invalid date, which gives a bare NULL. That
// suits an assigned value, but a comparison with "=" would match no row.
QString SQLDatum(const QDate &date)
{
    if (!date.isValid())
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + date.toString(Qt::ISODate) + QLatin1Char('\'');
}

// "1 234,50" gives 1234.5 and "-5" gives (-5). Text that is not a number, an empty one included,
// throws std::invalid_argument, so callers must be ready for it.
QString SQLSzam(const QString &s)
{
    // The workstation writes a decimal comma and groups digits with blanks; SQL wants a point.
    QString text = s.trimmed();
    // Besides the plain blank, the no-break space and the narrow no-break space are removed, as
    // both occur as digit group separators.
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

// Meant for a bare file name, because slashes are replaced as well: "a/b:c" becomes "a_b_c". Tabs
// and character 31 are dropped without a replacement.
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

// For the character "0" and a count of 2 the result is ".00"; with no decimals the point is left
// out too.
QString TizedesMaszk(QChar ch, int count)
{
    return count <= 0 ? QString() : QLatin1Char('.') + QString(count, ch);
}

// Splits at the first occurrence. When ch is missing the whole text comes back, whereas
// KarakterElottiResz gives an empty one, so the two are not symmetrical.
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

// Only a blank starts a new word, so "nagy-kis utca" becomes "Nagy-kis Utca". The other letters
// keep their case, and blanks at both ends are lost.
QString KezdobetukNagyitasa(const QString &s)
{
    QString result = s.trimmed();
    for (qsizetype i = 0; i < result.size(); ++i)
        if (i == 0 || result.at(i - 1) == QLatin1Char(' '))
            result[i] = result.at(i).toUpper();
    return result;
}

QString SortoresekCsereje(const QString &s)
{
    QString result = s;
    // The two-character breaks go first; otherwise one of them would leave two blanks instead of
    // one.
    result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    result.replace(QLatin1String("\n\r"), QLatin1String(" "));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return result;
}

// Counts the breaks and adds one for a last line without a break: "a\nb" and "a\nb\n" are both 2,
// an empty text is 0.
int SorokSzama(const QString &text)
{
    return int(text.count(QLatin1Char('\n'))) + (text.isEmpty() || text.endsWith(QLatin1Char('\n')) ? 0 : 1);
}

// An empty country counts as domestic. The input is trimmed and upper-cased before the lookup, so
// new names must be added in capitals.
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

// The index is a position in the list findChildren returns, which includes nested children, so it
// changes when objects are added or removed. The first match wins, letter case is ignored, and -1
// means none. The form must not be null.
int KomponensIndex(const QObject *form, const QString &name)
{
    const QList<QObject *> children = form->findChildren<QObject *>();
    for (qsizetype i = 0; i < children.size(); ++i)
        if (children.at(i)->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}
