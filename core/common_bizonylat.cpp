/*
 * Provides what documents need around their content: the next number, the decimal settings kept
 * with a document, the order of lines in a temporary table, address blocks and a common quantity.
 * Numbers are found by reading the highest one in use, optionally after taking an advisory lock in
 * the same round trip. The decimal settings travel as a text of four digits that one function
 * writes, another splits and a third compares with the current settings. Several functions return
 * SQL pieces along with the function that reads their result, so that callers can build them into
 * larger queries.
 */
#include "core/common.h"

#include "core/beallitaskulcsok.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>

// --- Document numbering, decimal settings, line order and document helpers -----------------------

QString AnsiNagybetu(const QString &s)
{
    // Converting character by character keeps the length of the text, unlike QString::toUpper,
    // which turns "ß" into "SS".
    QString result = s;
    for (QChar &ch : result)
        ch = ch.toUpper();
    return result;
}

QString BizonylatszamFormat(int year, int serial, const QString &prefix)
{
    // Year 2024, serial 37 and prefix "A" give "A2024/00037". The padding does not cut, so serial
    // 100000 keeps its six digits.
    return prefix + QString::number(year) + QLatin1Char('/') + QString::number(serial).rightJustified(5, QLatin1Char('0'));
}

QString KovetkezoSorszamSQL(const QString &table)
{
    // EV is the year that stands in the number, so its condition only narrows the search to the
    // rows of the index (EV, SORSZAM) that the number pattern can match, walked from the highest.
    return QStringLiteral("select sz.sorszam from %1 sz where sz.ev = ? and sz.bizonylatszam like ? "
                          "order by sz.sorszam desc limit 1")
        .arg(table);
}

namespace {

// The rows of a look-up of the last number; with zar read under the transaction's advisory lock
// (zar, kulcs), taken in the same round trip, once the lock is granted.
QSqlQuery UtolsoSzam(const db::Statement &kereses, std::optional<int> zar, int kulcs)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    // The lock lasts until the surrounding transaction ends. The caller must therefore have one
    // open and store the new number in it, or two workstations could read the same last number.
    return zar ? db::execInOrder(conn, {{QStringLiteral("select pg_advisory_xact_lock(?, ?)"), {*zar, kulcs}}, kereses})
               : db::exec(conn, kereses.sql, kereses.values);
}

} // namespace

int KovetkezoSorszam(int year, const QString &prefix, const QString &table, std::optional<int> zar)
{
    // The year is the second lock key, so numbering in different years does not block each other.
    // A last serial of 41 gives 42, and a year without documents starts at 1.
    QSqlQuery utolso = UtolsoSzam({KovetkezoSorszamSQL(table), {year, prefix + QString::number(year) + QStringLiteral("/%")}}, zar, year);
    return utolso.next() ? utolso.value(0).toInt() + 1 : 1;
}

int KovetkezoAzonosito(const QString &table, const QString &field, std::optional<int> zar)
{
    QSqlQuery utolso = UtolsoSzam({QStringLiteral("Select %1 from %2 order by %1 DESC limit 1").arg(field, table), {}}, zar, 0);
    if (utolso.next())
        return utolso.value(0).toInt() + 1;
    // An empty table has no last value, so the starting number comes from a setting whose key
    // contains the table name.
    return BeallitasOlvasEgesz(QStringLiteral("Kezdő sorszám (") + table + QLatin1Char(')'), 1, 1);
}

QString TizedesBeallitasSzoveg()
{
    const FutasiAllapot &m = Futas;
    // The order is quantity, unit price, line amount, total. Each setting must be a single digit,
    // because the text is read back by position: a 10 would shift the values behind it.
    return QStringLiteral("%1%2%3%4").arg(m.MennyisegTizedes).arg(m.EgysegarTizedes).arg(m.ReszosszegTizedes).arg(m.VegosszegTizedes);
}

void TizedesBeallitasBontas(const QString &s, int &qty, int &unitPrice, int &line, int &total)
{
    int *values[4] = {&qty, &unitPrice, &line, &total};
    // Missing positions count as 0, and so do characters that are not digits, for which digitValue
    // returns -1. "203" is read as 2, 0, 3, 0.
    for (int i = 0; i < 4; ++i)
        *values[i] = i < s.size() ? qMax(0, s.at(i).digitValue()) : 0;
}

bool TizedesBeallitasEllenorzes(const QString &s)
{
    // Fewer than four characters means that no usable settings came with the document.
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
    // Only a decrease is refused, since amounts on the document would then lose digits. A document
    // with "2200" fails when the unit price now has 0 decimals; one with "2000" passes when it has
    // 2.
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
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select tizedesbeallitasok from %1 where id=?").arg(table), {id}).toString();
}

// The line order is the order of the ids, so a move rewrites rows under new ids. With ids 3, 5, 8,
// 9, moving 5 by "LE" copies and deletes 5, 8, 9 and inserts them again as 8, 5, 9. A direction
// other than "LE" moves the row up. The moved row's new id is returned, or 0 when nothing was
// moved; ids the caller kept for the rewritten rows are no longer valid.
int SorMozgatas(int id, const QString &direction, const QString &table, const QString &condition)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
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
        // Nothing to do for a single row, an id outside the condition, or a row already at the end
        // it should move towards.
        if (ids.size() < 2 || hely < 0 || (le && hely == ids.size() - 1) || (!le && hely == 0))
            return 0;
        // a is always the earlier row of the pair.
        const int a = le ? id : ids.at(hely - 1);
        const int b = le ? ids.at(hely + 1) : id;
        // The id is left out of the column list, so the table assigns fresh ids on insert.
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
        // Removes a copy left over from an earlier call, whose name would collide with the new
        // one.
        TempTablaTorles(conn, seged);
        const bool ok = db::transaction(conn, [&] {
            TempTablaSelectbol(conn, seged, QStringLiteral("select * from %1 where %2id>=%3 order by id").arg(tabla, feltetel).arg(a));
            db::exec(conn, QStringLiteral("delete from %1 where %2id>=%3 ").arg(tabla, feltetel).arg(a));
            // The later row goes in first and so gets the lower id; these two inserts are the
            // actual swap. The rows behind the pair must follow them to stay behind.
            const int ujB = db::scalar(conn, beszuras(QStringLiteral("id=%1 returning id").arg(b))).toInt();
            const int ujA = db::scalar(conn, beszuras(QStringLiteral("id=%1 returning id").arg(a))).toInt();
            db::exec(conn, SorrendtartoBeszuras(tabla, oszlopok, oszlopok, QStringLiteral("%1 where id not in (%2,%3)").arg(masolat).arg(a).arg(b),
                                                QStringLiteral("id")));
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
    QVariantList ertekek;
    // The expression is built in its own statement because it fills ertekek. C++ does not fix the
    // order in which arguments are evaluated, so within one call the list could be read too early.
    const QString kifejezes = LogoIdKifejezes(ertekek);
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select ") + kifejezes, ertekek).toInt();
}

QString LogoIdKifejezes(QVariantList &ertekek)
{
    // The values for the expression are returned through ertekek and must be bound with it. The
    // result is the newest logo id, or 0 when the setting is not '1' or no logo is stored.
    return QStringLiteral("case when %1='1' then coalesce((select id from logo order by id desc limit 1), 0) else 0 end")
        .arg(BeallitasKifejezes(Beall::LogoMegadva, ertekek));
}

void BoritekCimKitoltes(QPlainTextEdit *memo, const QString &name, const QString &city, const QString &street,
                        const QString &irsz, const QString &country, int partnerId)
{
    memo->clear();
    QString nev = name, varos = city, cim = street, iranyitoszam = irsz, orszag = country;   // the partner's when found
    if (partnerId != 0) {
        QSqlQuery q = db::exec(DataModule1->MainConnection(), QStringLiteral("select posnev,posvaros,poscim,posirsz,posorszag from ugyfel where id=?"),
                               {partnerId});
        // A partner that is found replaces the five parts together, even where its postal fields
        // are empty, so two addresses are not mixed.
        if (q.next()) {
            nev = q.value(0).toString();
            varos = q.value(1).toString();
            cim = q.value(2).toString();
            iranyitoszam = q.value(3).toString();
            orszag = q.value(4).toString();
        }
    }
    memo->setPlainText(AnsiNagybetu(CimzesSorok(nev, varos, cim, iranyitoszam, orszag).join(QLatin1Char('\n'))));
}

QStringList CimzesSorok(const QString &name, const QString &city, const QString &street, const QString &irsz, const QString &country)
{
    // A blank country stands for the default one. The comparison ignores case and outer blanks, so
    // "Magyarország" takes the domestic order, with the postcode last and no country line.
    const QString orszag = country.trimmed().isEmpty() ? BeallitasOlvas(Beall::AlapertelmezettOrszag) : country;
    return AnsiNagybetu(orszag.trimmed()) != QStringLiteral("MAGYARORSZÁG") ? QStringList{name, street, irsz + QLatin1Char(' ') + city, orszag}
                                                                          : QStringList{name, city, street, irsz};
}

std::optional<BizonylatMennyiseg> BizonylatKozosMennyiseg(const QSqlDatabase &conn, const QString &table, const QString &condition,
                                                          const QVariantList &values)
{
    QSqlQuery q = db::exec(conn, QStringLiteral("select %1 from %2 where %3").arg(BizonylatKozosMennyisegOszlopok(), table, condition), values);
    if (!q.next())
        return std::nullopt;
    return BizonylatKozosMennyisegErtek(q, 0);
}

QString BizonylatKozosMennyisegOszlopok()
{
    // Units are compared without case and outer blanks: "kg" and "KG " count as one, "kg" and "db"
    // as two, and a missing unit equals an empty one. BizonylatKozosMennyisegErtek reads the three
    // columns by position, so their order is fixed.
    return QStringLiteral("count(distinct lower(btrim(coalesce(mee, '')))), sum(mennyiseg), (array_agg(mee order by id))[1]");
}

std::optional<BizonylatMennyiseg> BizonylatKozosMennyisegErtek(const QSqlQuery &row, int first)
{
    // Differing units have no meaningful sum, and a count of 0 means that there were no lines;
    // both give no value.
    if (row.value(first).toInt() != 1)
        return std::nullopt;
    // The unit is spelled as on the line with the lowest id, not in the normalised form used for
    // counting.
    return BizonylatMennyiseg{row.value(first + 1).toDouble(), row.value(first + 2).toString()};
}
