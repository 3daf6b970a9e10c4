/*
 * Turns the values of filter windows into SQL conditions and, side by side, into a Hungarian
 * description of the same filter. Conditions are appended as fragments that begin with AND, so the
 * query must already have a condition before them, and description lines end in a comma until
 * SzuresLeirasLezarasa closes the last one. SzuresCel decides whether a text value enters the SQL
 * as a quoted literal or as a placeholder with its value kept apart. Tick lists live in a record
 * array and a list box that are matched by row number only, so both must keep the same order
 * between filling, saving and restoring.
 */
#include "core/szurescommon.h"

#include "core/bizonylattipusok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <QListWidget>
#include <stdexcept>

namespace {

const QString Es = QStringLiteral(" AND ");

// Serves the description lines only; SQL literals get their quotes in SzuresCel::ertek.
QString Idezve(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The SQL literal of a number typed in a range edit; empty when blank or not a number.
QString SzamHatar(const QString &value)
{
    // Blank text gives the same empty result as text that SQLSzam refuses, so TolIgSzures needs a
    // single test for a missing limit.
    if (value.trimmed().isEmpty())
        return QString();
    try {
        // The limit is put into the condition without quotes, so it has to be the output of
        // SQLSzam and not the typed text.
        return SQLSzam(value);
    } catch (const std::invalid_argument &) {
        return QString();
    }
}


// Looks for the name inside the field, in either letter case, so an alias does no harm:
// sz.forrasraktar is recognised as well as RAKTARID.
bool RaktarMezo(const QString &field)
{
    const QString upper = field.toUpper();
    return upper.contains(QLatin1String("RAKTARID")) || upper.contains(QLatin1String("FORRASRAKTAR"))
           || upper.contains(QLatin1String("CELRAKTAR"));
}

// The wildcard stands only behind the value, so abc becomes abc% and has to match from the start
// of the field. ilike ignores letter case.
void KezdodikFeltetel(SzuresCel &k, QStringList &desc, const QString &value, const QString &field, const QString &caption)
{
    k << Es + field + QStringLiteral(" ilike ") + k.minta(value, {}, QStringLiteral("%"));
    desc << caption + QLatin1Char(' ') + Idezve(value) + QStringLiteral(" részlettel kezdődik,");
}

// With a wildcard on both sides abc becomes %abc% and is found anywhere in the field.
void TartalmazzaFeltetel(SzuresCel &k, QStringList &desc, const QString &value, const QString &field, const QString &caption)
{
    k << Es + field + QStringLiteral(" ilike ") + k.minta(value, QStringLiteral("%"), QStringLiteral("%"));
    desc << caption + QLatin1Char(' ') + Idezve(value) + QStringLiteral(" részletet tartalmazza,");
}

} // namespace

// Either limit may be missing, and both are inclusive. From 10 to 20 adds " AND f>=10" and " AND
// f<=20" with the text "10 - 20"; only 10 adds the first condition alone. The order of the limits
// is not checked, so 20 to 10 is passed on as it is and matches no row. The SQL gets the converted
// numbers, the description the text as typed.
bool TolIgSzures(SzuresCel k, QStringList &desc, const QString &fromValue, const QString &toValue, const QString &field,
           const QString &caption)
{
    const QString from = SzamHatar(fromValue);
    const QString to = SzamHatar(toValue);
    if (from.isEmpty() && to.isEmpty())
        return false;
    QString text;
    if (!from.isEmpty()) {
        k << Es + field + QStringLiteral(">=") + from;
        text = QStringLiteral("nagyobb egyenlő, mint ") + fromValue;
    }
    if (!to.isEmpty()) {
        k << Es + field + QStringLiteral("<=") + to;
        // With both limits present this replaces the text made for the lower one, so the
        // description holds one phrase for the range.
        text = from.isEmpty() ? QStringLiteral("kisebb egyenlő, mint ") + toValue : fromValue + QStringLiteral(" - ") + toValue;
    }
    desc << caption + QLatin1Char(' ') + text + QLatin1Char(',');
    return true;
}

// An invalid QDate means that side is open; with both invalid nothing is added and the result is
// false. Both given dates belong to the range.
bool DatumSzures(SzuresCel k, QStringList &desc, const QString &field, const QDate &dateFrom, const QDate &dateTo, const QString &caption)
{
    if (!dateFrom.isValid() && !dateTo.isValid())
        return false;
    QString text;
    if (dateFrom.isValid()) {
        k << Es + field + QStringLiteral(">=") + SQLDatum(dateFrom);
        text = RovidDatum(dateFrom) + QStringLiteral(" dátumtól");
    }
    if (dateTo.isValid()) {
        k << Es + field + QStringLiteral("<=") + SQLDatum(dateTo);
        text = dateFrom.isValid() ? RovidDatum(dateFrom) + QStringLiteral(" - ") + RovidDatum(dateTo)
                                  : RovidDatum(dateTo) + QStringLiteral(" dátumig");
    }
    desc << caption + QLatin1Char(' ') + text + QLatin1Char(',');
    return true;
}

// Mode 0 is begins with, 2 is contains, 1 and 3 are exact match. An unknown mode adds nothing and
// returns false, so the return value tells whether a condition was written.
bool SzovegSzures(SzuresCel k, QStringList &desc, const QString &value, int mode, const QString &field, const QString &caption)
{
    if (value.isEmpty()) {
        // An empty value normally means no filter. The exception is mode 3 on a product code
        // field, which asks for the rows where the code is filled in.
        if (mode != 3 || !field.toUpper().contains(QLatin1String("TERMEKKOD")))
            return false;
        // Both tests are needed for "filled in": the first drops null, the second drops codes made
        // of blanks, which rtrim shortens to length 0.
        k << QStringLiteral(" AND (%1 is not null) and (length(rtrim(%1))>0) ").arg(field);
        desc << caption + QStringLiteral(" mező ki van töltve,");
        return true;
    }
    // These numbers differ from those of KezdodikTartalmazzaSzures, where contains is 1; a mode
    // must not be carried from one routine to the other.
    switch (mode) {
    case 0:
        KezdodikFeltetel(k, desc, value, field, caption);
        return true;
    case 2:
        TartalmazzaFeltetel(k, desc, value, field, caption);
        return true;
    case 1:
    case 3:
        // Trailing blanks do not count on either side, as users of the exact match expect; letter
        // case does not count either (rtrim gives plain text, so both sides go back to citext).
        k << Es + QStringLiteral("cast(rtrim(") + field + QStringLiteral(") as citext) = cast(rtrim(")
                       + k.szoveg(value) + QStringLiteral(") as citext)");
        desc << caption + QStringLiteral(": ") + Idezve(value) + QStringLiteral(" ,");
        return true;
    default:
        return false;
    }
}

// Knows only 0 for begins with and 1 for contains. A blank value or another mode adds nothing and
// returns false.
bool KezdodikTartalmazzaSzures(SzuresCel k, QStringList &desc, const QString &value, int mode, const QString &field,
                         const QString &caption)
{
    if (value.isEmpty())
        return false;
    if (mode == 0)
        KezdodikFeltetel(k, desc, value, field, caption);
    else if (mode == 1)
        TartalmazzaFeltetel(k, desc, value, field, caption);
    else
        return false;
    return true;
}

// Writes one "field = value OR" line for each ticked entry. Without brackets the caller has to
// open the group itself and close it with UtolsoVagyLezarasa, because the last line still ends in
// OR. For ticked ids 3 and 5 with brackets the lines are " AND (", "f = '3' OR", "f = '5' " and
// ")".
void SzuresListaSQL(const TSzuresCsopArray &list, SzuresCel k, const QString &field, bool brackets)
{
    // Without this test an unticked list would leave an empty pair of brackets, which is not valid
    // SQL.
    if (SzuresListaUres(list))
        return;
    if (brackets)
        k << QStringLiteral(" AND (");
    for (const TSzuresCsopRecord &entry : list) {
        if (!entry.Bejelolve)
            continue;
        // The text NULL is a marker set by FelhasznaloSzuresListaFeltoltes; comparing with = would
        // never find a null field, so it needs its own form.
        if (entry.Azonosito == QLatin1String("NULL"))
            k << field + QStringLiteral(" is NULL OR");
        else
            k << field + QStringLiteral(" = ") + k.szoveg(entry.Azonosito)
                           + QStringLiteral(" OR");
    }
    if (brackets)
        UtolsoVagyLezarasa(k.sorok());
}

// Can return true although the user ticked nothing, because the warehouse limit below counts as a
// condition and also appears in the description.
bool SzuresListaFeltetel(SzuresCel k, QStringList &desc, const TSzuresCsopArray &list, const QString &field, const QString &caption)
{
    if (!SzuresListaUres(list)) {
        SzuresListaSQL(list, k, field, true);
        SzuresListaLeiras(list, desc, caption);
        return true;
    }
    // Nothing ticked: a user limited to some warehouses still sees only those.
    const QString raktarak = EngedelyezettRaktarLista();
    // The limit concerns warehouse fields only; for other fields an unticked list means no
    // condition.
    if (raktarak.isEmpty() || !RaktarMezo(field))
        return false;
    k << QStringLiteral(" AND (%1 in (%2)) ").arg(field, raktarak);
    // A comma means several ids, which get a general text. Without one the list is a single
    // number, so toInt can look up the warehouse name.
    if (raktarak.contains(QLatin1Char(',')))
        desc << caption + QStringLiteral(": csak a kezelésre jogosult raktárak,");
    else
        desc << caption + QStringLiteral(": kezelésre jogosult raktár ") + Idezve(RaktarNev(raktarak.toInt()))
                    + QLatin1Char(',');
    return true;
}

// A picked id stands for its name.
bool AzonositoSzures(SzuresCel k, QStringList &desc, int id, const QString &field, const QString &caption, const QString &name)
{
    // The id is an integer and goes straight into the SQL. The caption must bring its own
    // separator, since none is put before the number: "partner kódja: " with 12 gives "partner
    // kódja: 12,".
    k << QStringLiteral("AND (%1=%2) ").arg(field).arg(id);
    desc << caption + QString::number(id) + (name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name)) + QLatin1Char(',');
    return true;
}

namespace {

// Passing the box to the constructor already appends the row, so no addItem follows. The check
// state has to be set, since an item without one shows no tick box.
void ListaElem(QListWidget *box, const QString &text)
{
    auto *item = new QListWidgetItem(text, box);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

} // namespace

// The raw value is meant for the bound form, the converted one for the literal form; ertek uses
// just one of them.
QString SzuresCel::szoveg(const QString &value) const
{
    return ertek(value, SQLSzoveg(value, false));
}

// The wildcards in elotte and utana are joined on after the value has been converted, so that
// conversion does not touch them.
QString SzuresCel::minta(const QString &value, const QString &elotte, const QString &utana) const
{
    return ertek(elotte + SQLMinta(value) + utana, elotte + SQLSzoveg(value, true) + utana);
}

// Without a value list the result is a quoted literal. With one, the value is appended and a ?
// returned, so each call must put exactly one placeholder into the SQL, in the order of the calls;
// otherwise values and placeholders no longer pair up. The list is reached through a pointer, so
// copies of a SzuresCel add to the same one.
QString SzuresCel::ertek(const QString &kotott, const QString &literalTorzs) const
{
    if (!m_ertekek)
        return QLatin1Char('\'') + literalTorzs + QLatin1Char('\'');
    *m_ertekek << kotott;
    return QStringLiteral("?");
}

// Callers read an empty result as no limit.
QString EngedelyezettRaktarLista()
{
    const QString list = Futas.EngedelyezettRaktarak.trimmed();
    // The list is pasted into "in (...)" without quotes, so anything that EgeszLista does not
    // accept is stopped here with an exception. The filter routines of this unit do not catch it,
    // so it reaches their callers.
    if (!EgeszLista(list))
        throw std::invalid_argument(QStringLiteral("Érvénytelen raktárlista: %1").arg(list).toStdString());
    return list;
}

// The column holds rich text, whose markup would disturb an SQL pattern, so each non-null row is
// read, turned into plain text and compared here; the matches become a list of ids. The cost
// therefore grows with the table. For sz.felsomegjegyzes with hits 4 and 9 the condition is " AND
// sz.id in (0,4,9)".
bool RichTextSzures(QStringList &where, QStringList &desc, const QString &value, int mode, const QString &table,
                    const QString &field, const QString &caption)
{
    if (value.isEmpty() || (mode != 0 && mode != 1))
        return false;
    const QString alias = KarakterElottiResz(field, QLatin1Char('.'));
    const QString column = KarakterUtaniResz(field, QLatin1Char('.'));
    // The leading 0 keeps the list valid when no row matches, as "in ()" would be a syntax error.
    QStringList ids{QStringLiteral("0")};
    try {
        QSqlQuery query = db::exec(DataModule1->MainConnection(),
                                   QStringLiteral("select ID,%1 from %2 where %1 is not null order by ID").arg(column, table));
        // Both sides are put in upper case, which makes the comparison independent of letter case.
        const QString searched = value.toUpper();
        while (query.next()) {
            const qsizetype pos = RichTextSimaSzoveg(query.value(1).toString()).trimmed().toUpper().indexOf(searched);
            // Position 0 means the text begins with the value, any position from 0 up means it
            // contains it, and -1 means not found.
            if ((mode == 0 && pos == 0) || (mode == 1 && pos >= 0))
                ids << QString::number(query.value(0).toInt());
        }
    } catch (const db::SqlError &) {
        // Nothing has been added to where or desc yet, so a failed query leaves both as they were.
        return false;
    }
    const QString idField = alias.isEmpty() ? QStringLiteral("id") : alias + QStringLiteral(".id");
    where << Es + idField + QStringLiteral(" in (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    desc << caption + QLatin1Char(' ') + Idezve(value)
                + (mode == 0 ? QStringLiteral(" részlettel kezdődik,") : QStringLiteral(" részletet tartalmazza,"));
    return true;
}

// To be called after the last condition, since it removes the final character of the last line,
// expected to be the comma: "a partner neve: ... ," loses its comma and gains a full stop. An
// empty description stays empty.
void SzuresLeirasLezarasa(QStringList &desc)
{
    if (desc.isEmpty())
        return;
    QString &last = desc.last();
    last.chop(1);
    // A text that already ends in a full stop does not get a second one.
    if (!last.endsWith(QLatin1Char('.')))
        last += QLatin1Char('.');
}

// Fills the array and the box row by row with the same entries, all unticked; earlier ticks are
// lost. Table, field and condition texts are joined into the SQL as they are, so they must come
// from the program and not from typed input.
void SzuresListaFeltoltes(const QString &table, const QString &where, const QString &orderBy, const QString &idField,
                          const QString &nameField, TSzuresCsopArray &list, QListWidget *box, bool addEmpty)
{
    list.clear();
    box->clear();
    QString condition = where;
    // Called outside the try block, so a malformed warehouse list throws out of this routine after
    // both lists were emptied.
    const QString raktarak = EngedelyezettRaktarLista();
    // A user limited to some warehouses gets those, hidden ones included.
    if (table.compare(QLatin1String("RAKTAR"), Qt::CaseInsensitive) == 0 && !raktarak.isEmpty()
        && (where.trimmed().isEmpty() || where.trimmed().compare(QLatin1String("TOROLT IS NULL"), Qt::CaseInsensitive) == 0))
        condition = QStringLiteral("id in (") + raktarak + QLatin1Char(')');
    // When id and name are the same column it is selected once, and column 0 then serves as both.
    const bool sameField = idField.compare(nameField, Qt::CaseInsensitive) == 0;
    QString sql = QStringLiteral("select ") + idField + (sameField ? QString() : QLatin1Char(',') + nameField)
                  + QStringLiteral(" from ") + table + QLatin1Char(' ');
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral("\nwhere ") + condition;
    // Without an order of its own the list is sorted by the name shown.
    sql += QStringLiteral("\norder by ") + (orderBy.trimmed().isEmpty() ? nameField : orderBy);
    try {
        QSqlQuery query = db::exec(DataModule1->MainConnection(), sql);
        TSzuresCsopArray entries;
        while (query.next()) {
            const TSzuresCsopRecord entry{query.value(0).toString(), query.value(sameField ? 0 : 1).toString(), false};
            entries << entry;
            ListaElem(box, entry.Nev);
        }
        if (addEmpty) {
            // The extra row comes last and has the id 0, so ticking it makes SzuresListaSQL look
            // for fields equal to '0'.
            entries << TSzuresCsopRecord{QStringLiteral("0"), QStringLiteral("(Üres)"), false};
            ListaElem(box, QStringLiteral("(Üres)"));
        }
        // Assigned only after every row was read, so the caller never gets a half-filled array.
        list = entries;
    } catch (const db::SqlError &) {
        list.clear();
    }
}

// The login name is the id here, because the registers are filtered by felhasznalonev. Logins
// containing -DELETED- are left out.
void FelhasznaloSzuresListaFeltoltes(TSzuresCsopArray &list, QListWidget *box)
{
    list.clear();
    box->clear();
    // Decides only what is shown: the administrator sees "login (full name)", other users the full
    // name alone.
    const bool adminLoggedIn = Futas.AktFelhasznaloNev.toUpper() == QLatin1String("RENDSZERGAZDA");
    try {
        QSqlQuery query = db::exec(DataModule1->RendszerConnection(),
                                   QStringLiteral("select loginname,fullname from felhasznalok "
                                                  "where LOGINNAME not ilike '%-DELETED-%' order by loginname "));
        TSzuresCsopArray entries;
        while (query.next()) {
            const QString login = query.value(0).toString();
            const QString fullName = query.value(1).toString();
            TSzuresCsopRecord entry;
            // The administrator's entry gets the id NULL, which SzuresListaSQL turns into "is
            // NULL" instead of a comparison with the login name.
            if (login.toUpper() == QLatin1String("RENDSZERGAZDA"))
                entry = {QStringLiteral("NULL"), login, false};
            else
                entry = {login, adminLoggedIn ? login + QStringLiteral(" (") + fullName + QLatin1Char(')') : fullName, false};
            entries << entry;
            ListaElem(box, entry.Nev);
        }
        list = entries;
    } catch (const db::SqlError &) {
        list.clear();
    }
}

// Rebuilds the rows without ticks; SzuresListaAllapotBetoltes has to follow to show the saved
// ones.
void SzuresListaMegjelenites(const TSzuresCsopArray &list, QListWidget *box)
{
    box->clear();
    for (const TSzuresCsopRecord &entry : list)
        ListaElem(box, entry.Nev);
}

// Rows are paired by position, so the box must not have been sorted or refilled since the array
// was built. The smaller count is the limit, which keeps the index valid in both.
void SzuresListaAllapotMentes(TSzuresCsopArray &list, const QListWidget *box)
{
    for (int i = 0; i < qMin(int(list.size()), box->count()); ++i)
        list[i].Bejelolve = box->item(i)->checkState() == Qt::Checked;
}

// The reverse of SzuresListaAllapotMentes, with the same pairing by position.
void SzuresListaAllapotBetoltes(const TSzuresCsopArray &list, QListWidget *box)
{
    for (int i = 0; i < qMin(int(list.size()), box->count()); ++i)
        box->item(i)->setCheckState(list.at(i).Bejelolve ? Qt::Checked : Qt::Unchecked);
}

// True for a list without entries as well as for one with no ticks; callers treat both as no
// filter.
bool SzuresListaUres(const TSzuresCsopArray &list)
{
    return std::none_of(list.begin(), list.end(), [](const TSzuresCsopRecord &entry) { return entry.Bejelolve; });
}

// Adds one line with the names of the ticked entries, for example: a partnercsoport "A", "B", and
// nothing when none is ticked.
void SzuresListaLeiras(const TSzuresCsopArray &list, QStringList &desc, const QString &caption)
{
    QStringList names;
    for (const TSzuresCsopRecord &entry : list)
        if (entry.Bejelolve)
            names << Idezve(entry.Nev);
    if (!names.isEmpty())
        desc << caption + QLatin1Char(' ') + names.join(QStringLiteral(", ")) + QLatin1Char(',');
}

void UtolsoVagyLezarasa(QStringList &where)
{
    // Removes the OR left dangling by the last alternative. Only the last line is looked at, so
    // this must come right after SzuresListaSQL.
    if (!where.isEmpty() && where.last().endsWith(QLatin1String("OR")))
        where.last().chop(2);
    where << QStringLiteral(")");
}

void OsszesBejelolese(QListWidget *box)
{
    for (int i = 0; i < box->count(); ++i)
        box->item(i)->setCheckState(Qt::Checked);
}

void JelolesekMegforditasa(QListWidget *box)
{
    for (int i = 0; i < box->count(); ++i) {
        QListWidgetItem *item = box->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// --- The document registers' conditions ------------------------------------------------------------

const BizonylatSzuresMezok SzallitolevelMezok{QStringLiteral("sz"), QStringLiteral("szt"), Bizonylat::Kiadas.fejTabla,
                                              QStringLiteral("a kiadás"), QStringLiteral("megrendelesszama"),
                                              QStringLiteral("a megrendelés száma")};

// Collects the conditions on the document head and returns whether there was at least one. Results
// are gathered with |=, which always evaluates its right side; a short-circuiting || would skip
// the remaining filters after the first hit. With head alias sz the fields become sz.sorszam,
// sz.kelt and so on.
bool BizonylatFejSzures(QStringList &where, QStringList &desc, const BizonylatSzuroAdatok &a, const BizonylatSzuresMezok &m)
{
    const QString f = m.fej + QLatin1Char('.');
    bool van = false;
    van |= TolIgSzures(where, desc, a.sorszamtol, a.sorszamig, f + QStringLiteral("sorszam"), m.fajta + QStringLiteral(" sorszáma"));
    van |= SzovegSzures(where, desc, a.bizonylatszam, a.bizonylatszamMod, f + QStringLiteral("bizonylatszam"), QStringLiteral("a bizonylatszám"));
    // For an exact match with a picked partner the id decides and the typed name is ignored.
    if (a.ugyfelnevMod == 3 && a.partnerId != 0)
        van |= AzonositoSzures(where, desc, a.partnerId, f + QStringLiteral("ugyfelid"), QStringLiteral("partner kódja: "));
    else
        van |= SzovegSzures(where, desc, a.ugyfelnev, a.ugyfelnevMod, f + QStringLiteral("ugyfelnev"), QStringLiteral("a partner neve"));
    // 0 asks for documents without a partner, 1 for those with one; other values add no condition.
    if (a.partnerNelkul == 0 || a.partnerNelkul == 1) {
        where << QStringLiteral(" AND (%1ugyfelid%2) ").arg(f, a.partnerNelkul == 0 ? QStringLiteral("=0") : QStringLiteral("<>0"));
        desc << a.partnerNelkulSzoveg + QLatin1Char(',');
        van = true;
    }
    van |= DatumSzures(where, desc, f + QStringLiteral("kelt"), a.kelttol, a.keltig, m.fajta + QStringLiteral(" kelte"));
    van |= SzovegSzures(where, desc, a.hivatkozas, a.hivatkozasMod, f + m.hivatkozasMezo, m.hivatkozasFelirat);
    van |= TolIgSzures(where, desc, a.nettotol, a.nettoig, f + QStringLiteral("netto"), m.fajta + QStringLiteral(" nettó végösszeg"));
    van |= TolIgSzures(where, desc, a.afatol, a.afaig, f + QStringLiteral("afa"), m.fajta + QStringLiteral(" ÁFA értéke"));
    van |= TolIgSzures(where, desc, a.bruttotol, a.bruttoig, f + QStringLiteral("brutto"), m.fajta + QStringLiteral(" bruttó végösszeg"));
    van |= RichTextSzures(where, desc, a.felsoMegjegyzes, a.felsoMegjegyzesMod, m.fejTabla, f + QStringLiteral("felsomegjegyzes"),
                          m.fajta + QStringLiteral(" felső megjegyzése"));
    van |= RichTextSzures(where, desc, a.alsoMegjegyzes, a.alsoMegjegyzesMod, m.fejTabla, f + QStringLiteral("alsomegjegyzes"),
                          m.fajta + QStringLiteral(" alsó megjegyzése"));
    // The alias u is fixed, so the query that takes these conditions must contain the partner
    // table under that name.
    van |= SzuresListaFeltetel(where, desc, a.partnercsoportok, QStringLiteral("u.csoport1"), QStringLiteral("a partnercsoport"));
    if (m.ketRaktar) {
        // A user limited to some warehouses sees only transfers both of whose ends are allowed.
        van |= SzuresListaFeltetel(where, desc, a.forrasRaktarak, f + QStringLiteral("forrasraktar"), QStringLiteral("az árukiadó raktár"));
        van |= SzuresListaFeltetel(where, desc, a.celRaktarak, f + QStringLiteral("celraktar"), QStringLiteral("a bevételező raktár"));
    }
    van |= SzuresListaFeltetel(where, desc, a.felhasznalok, f + QStringLiteral("felhasznalonev"), QStringLiteral("a felhasználó neve"));
    return van;
}

// Describes the item filters as data: each row joins an SQL expression and a caption to pointers
// to the members of TetelSzuroAdatok that hold the input. No input is read here;
// SzuroMezokFeltetele gets the record together with the table. The net and gross unit price rows
// share one pair of limits and the switch nettoEgysegar, with the gross row tied to its false
// state.
QList<SzuroMezo<TetelSzuroAdatok>> TetelSzuroMezok(const BizonylatSzuresMezok &m)
{
    using A = TetelSzuroAdatok;
    using F = SzuroMezoFajta;
    const QString t = m.tetel + QLatin1Char('.');
    QList<SzuroMezo<A>> mezok{
        {.fajta = F::Szoveg, .kifejezes = t + QStringLiteral("termeknev"), .leiras = QStringLiteral("a tétel neve"), .ertek = &A::termeknev,
         .mod = &A::termeknevMod, .azonosito = &A::termekId, .azonositoKifejezes = t + QStringLiteral("termekid"),
         .azonositoLeiras = QStringLiteral("a termék belső sorszáma: ")},
        {.fajta = F::Szoveg, .kifejezes = t + QStringLiteral("termekkod"), .leiras = QStringLiteral("a tétel termékkódja"),
         .ertek = &A::termekkod, .mod = &A::termekkodMod},
        {.fajta = F::Szoveg, .kifejezes = t + QStringLiteral("cikkszam"), .leiras = QStringLiteral("a tétel cikkszáma"), .ertek = &A::cikkszam,
         .mod = &A::cikkszamMod},
        {.fajta = F::Szoveg, .kifejezes = t + QStringLiteral("vtsz"), .leiras = QStringLiteral("a Vtsz/Teszor"), .ertek = &A::vtsz,
         .mod = &A::vtszMod},
        {.fajta = F::Szoveg, .kifejezes = t + QStringLiteral("mee"), .leiras = QStringLiteral("a tétel mennyiségi egysége"), .ertek = &A::mee,
         .mod = &A::meeMod},
        {.fajta = F::TolIg, .kifejezes = t + QStringLiteral("mennyiseg"), .leiras = m.mennyisegFelirat, .ertek = &A::mennyisegtol,
         .ig = &A::mennyisegig},
        {.fajta = F::TolIg, .kifejezes = t + QStringLiteral("egysegarnetto"), .leiras = QStringLiteral("a tétel nettó egységára"),
         .ertek = &A::egysegartol, .ig = &A::egysegarig, .kapcsolo = &A::nettoEgysegar},
        {.fajta = F::TolIg, .kifejezes = t + QStringLiteral("egysegarbrutto"), .leiras = QStringLiteral("a tétel bruttó egységára"),
         .ertek = &A::egysegartol, .ig = &A::egysegarig, .kapcsolo = &A::nettoEgysegar, .kapcsoloAllas = false},
        {.fajta = F::TolIg, .kifejezes = t + QStringLiteral("netto"), .leiras = QStringLiteral("a tétel nettó összege"),
         .ertek = &A::tetelnettotol, .ig = &A::tetelnettoig},
        {.fajta = F::TolIg, .kifejezes = t + QStringLiteral("afa"), .leiras = QStringLiteral("a tétel ÁFA értéke"), .ertek = &A::tetelafatol,
         .ig = &A::tetelafaig},
        {.fajta = F::TolIg, .kifejezes = t + QStringLiteral("brutto"), .leiras = QStringLiteral("a tétel bruttó összege"),
         .ertek = &A::tetelbruttotol, .ig = &A::tetelbruttoig},
        {.fajta = F::TolIg, .kifejezes = t + QStringLiteral("kedvezmeny"), .leiras = QStringLiteral("a tételre adott kedvezmény %-ban"),
         .ertek = &A::kedvezmenytol, .ig = &A::kedvezmenyig},
        {.fajta = F::KezdodikTartalmazza, .kifejezes = t + QStringLiteral("megjegyzes"), .leiras = QStringLiteral("a tételhez fűzött megjegyzés"),
         .ertek = &A::tetelmegjegyzes, .mod = &A::tetelmegjegyzesMod}};
    // Documents with two warehouses are filtered by source and destination in BizonylatFejSzures,
    // so the item's own warehouse is offered only for the others.
    if (!m.ketRaktar)
        mezok << SzuroMezo<A>{.fajta = F::Lista, .kifejezes = t + QStringLiteral("raktarid"), .leiras = QStringLiteral("érintett raktár"),
                              .lista = &A::raktarak};
    // The product group is read through the fixed alias t and not through m.tetel, so the query
    // must provide that alias too.
    mezok << SzuroMezo<A>{.fajta = F::Lista, .kifejezes = t + QStringLiteral("afakod"), .leiras = QStringLiteral("a tétel ÁFA kulcsa"),
                          .lista = &A::afakulcsok}
          << SzuroMezo<A>{.fajta = F::Lista, .kifejezes = QStringLiteral("t.csoport1"), .leiras = QStringLiteral("a termékcsoport"),
                          .lista = &A::termekcsoportok};
    return mezok;
}

// Takes a SzuresCel, unlike the head filter, whose RichTextSzures calls need a plain list of
// lines.
bool BizonylatTetelSzures(SzuresCel where, QStringList &desc, const TetelSzuroAdatok &a, const BizonylatSzuresMezok &m)
{
    return SzuroMezokFeltetele(TetelSzuroMezok(m), a, where, desc);
}

bool SzallitolevelFejSzures(QStringList &where, QStringList &desc, const BizonylatSzuroAdatok &a)
{
    return BizonylatFejSzures(where, desc, a, SzallitolevelMezok);
}

// The record that feeds the head filter is passed on here as the item data, so one filter window
// can serve both conditions.
bool SzallitolevelTetelSzures(SzuresCel where, QStringList &desc, const BizonylatSzuroAdatok &a)
{
    return BizonylatTetelSzures(where, desc, a, SzallitolevelMezok);
}
