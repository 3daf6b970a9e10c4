/*
 * Turns the filter's values into the statements of the warehouse stock list and runs those that
 * build its temporary table. RaktarankentiListaSQL() touches no database: it returns the select,
 * its bound values, the deletes and the final query together with the column names.
 * RaktarankentiListaLetrehozas() then creates the table and applies the deletes, after which the
 * caller runs the final query on the same connection. The stock conditions are deletes because
 * they compare the finished warehouse columns.
 */
#include "reports/raktarankentilistasql.h"

#include "core/common.h"
#include "platform/db/query.h"

const QString RaktarankentiTabla = QStringLiteral("#tempraktarankentlista");
// The position of each text in these two lists is the value of the matching filter field, so
// reordering them would describe the wrong condition.
const QStringList RaktarankentiKeszletenModok{QStringLiteral("csak a készleten lévő termékek"), QStringLiteral("minden termék megjelenítése")};
const QStringList RaktarankentiMinKeszletModok{QStringLiteral("készletmennyiség a minimum alatt"),
                                               QStringLiteral("készletmennyiség nincs a minimum alatt"),
                                               QStringLiteral("minden termék megjelenítése")};

namespace {

// The sum of the shown warehouses' columns; 0 without any.
QString Osszeg(const QStringList &mezok, int q)
{
    // For KESZLET_1 and KESZLET_4 with two decimals this gives round(KESZLET_1+KESZLET_4,2).
    return mezok.isEmpty() ? QStringLiteral("0") : QStringLiteral("round(%1,%2)").arg(mezok.join(QLatin1Char('+'))).arg(q);
}

} // namespace

RaktarankentiUtasitas RaktarankentiListaSQL(const RaktarankentiFeltetelek &f)
{
    RaktarankentiUtasitas u;
    SqlFeltetel sql;
    sql << QStringLiteral("select t.id,t.megnevezes as termeknev,t.termekkod,t.cikkszam,t.mee,t.minkeszlet,t.rminkeszlet ");
    if (f.fordulonap.isValid())
        u.leiras << QStringLiteral("fordulónap: %1,").arg(RovidDatum(f.fordulonap));
    // Nothing ticked means that all warehouses are shown, so the loop below then skips none of
    // them.
    u.mindenRaktar = SzuresListaUres(f.raktarak);
    // One pass over the lines gives every warehouse's sum: a column per warehouse.
    QStringList osszegek;
    for (const TSzuresCsopRecord &raktar : f.raktarak) {
        if (!u.mindenRaktar && !raktar.Bejelolve)
            continue;
        // The one number ties the parts together: warehouse 7 is summed where raktarid=7 as k7,
        // read as s.k7 and shown as KESZLET_7. The names and titles are appended in the same step,
        // so both lists keep the same order.
        const int id = raktar.Azonosito.toInt();
        const QString mezo = QStringLiteral("KESZLET_%1").arg(id);
        sql << QStringLiteral(",%1 as %2 ").arg(ListaKeszlet(QStringLiteral("s.k%1").arg(id), f.mennyisegTizedes), mezo);
        osszegek << QStringLiteral("sum(r.keszlet) filter (where r.raktarid=%1) as k%1").arg(id);
        u.raktarMezok << mezo;
        u.raktarNevek << raktar.Nev;
    }
    // Ticking each warehouse one by one counts as showing all: 3 columns out of 3 set the flag.
    // This has to be settled before the description and the minimum condition below use it.
    if (u.raktarMezok.size() == f.raktarak.size())
        u.mindenRaktar = true;
    if (!u.mindenRaktar)
        u.leiras << QStringLiteral("csak a táblázatban látható raktárak készlete,");
    sql << QStringLiteral("from termek t ");
    // Without a warehouse there are no sums to select, so the join is left out. With it, the left
    // join keeps products that have no stock line at all.
    if (!osszegek.isEmpty()) {
        // The sums by product and warehouse (read from the stock index alone without a cut-off),
        // then turned into a row per product: the warehouses not shown fall out there.
        sql << QStringLiteral("left join (select r.termekid,%1 from (select bt.termekid,bt.raktarid,%2 as keszlet from biztetel bt ")
                   .arg(osszegek.join(QLatin1Char(',')), KeszletKerekites(QStringLiteral("sum(bt.keszletvaltozas)")));
        // The cut-off day itself is included.
        if (f.fordulonap.isValid())
            sql << QStringLiteral(" where bt.datum<=%1 ").arg(SQLDatum(f.fordulonap));
        sql << QStringLiteral("group by bt.termekid,bt.raktarid) r group by r.termekid) s on s.termekid=t.id ");
    }
    sql << QStringLiteral("where t.keszletkezeles='T' and t.torolt is null ");
    KeszletTermekSzures(f.termek, sql, u.leiras);
    u.letrehozas = sql.sql();
    u.ertekek = sql.ertekek;

    const QString tabla = TempTablaNev(RaktarankentiTabla);
    if (f.keszleten == 0) {
        u.leiras << RaktarankentiKeszletenModok.at(0) + QLatin1Char(',');
        // A product stays with positive stock in some shown warehouse; without one, none stays.
        QStringList feltetelek;
        for (const QString &mezo : std::as_const(u.raktarMezok))
            feltetelek << mezo + QStringLiteral("<=0");
        // Stocks of 0 and 2 keep the product, because one of the conditions fails; 0 and -1 delete
        // it.
        u.torlesek << QStringLiteral("delete from %1").arg(tabla)
                          + (feltetelek.isEmpty() ? QString() : QStringLiteral(" where ") + feltetelek.join(QStringLiteral(" AND ")));
    }
    if (f.minKeszlet == 0 || f.minKeszlet == 1) {
        u.leiras << RaktarankentiMinKeszletModok.at(f.minKeszlet) + QLatin1Char(',');
        // The conditions name the rows to delete, so they are the reverse of what is kept. With a
        // minimum of 5 and stocks of 3 and 8, value 0 keeps the row, as 5<=3 fails and the AND
        // with it, while value 1 deletes it, as 5>3 is enough for the OR.
        const QString kotes = f.minKeszlet == 0 ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        const QString hasonlitas = f.minKeszlet == 0 ? QStringLiteral("<=") : QStringLiteral(">");
        QStringList feltetelek;
        for (const QString &mezo : std::as_const(u.raktarMezok))
            feltetelek << QStringLiteral("rminkeszlet") + hasonlitas + mezo;
        // The product's overall minimum is compared with the total only when all warehouses are in
        // it. This also leaves the where clause with a condition when there is no warehouse
        // column.
        if (u.mindenRaktar)
            feltetelek << QStringLiteral("minkeszlet") + hasonlitas + Osszeg(u.raktarMezok, f.mennyisegTizedes);
        u.torlesek << QStringLiteral("delete from %1 where %2").arg(tabla, feltetelek.join(kotes));
    }
    // The total is worked out while reading and is not a field of the table, which is why the
    // delete above repeats the sum.
    u.lekerdezes = QStringLiteral("select *, %1 as OSSZKESZLET from %2 where id>0").arg(Osszeg(u.raktarMezok, f.mennyisegTizedes), tabla);
    return u;
}

void RaktarankentiListaLetrehozas(const QSqlDatabase &conn, const RaktarankentiUtasitas &utasitas)
{
    // The earlier table goes first, as each query builds it anew under the same name and with
    // possibly different columns. The deletes need the filled table, so they come last.
    TempTablaTorles(conn, RaktarankentiTabla);
    TempTablaSelectbol(conn, RaktarankentiTabla, utasitas.letrehozas, utasitas.ertekek);
    for (const QString &torles : utasitas.torlesek)
        db::exec(conn, torles);
}

QList<KeresoLista::Oszlop> RaktarankentiOszlopok(const RaktarankentiUtasitas &u, int q)
{
    QList<KeresoLista::Oszlop> oszlopok{{.mezo = QStringLiteral("ID"), .felirat = QStringLiteral("Sorszám"), .szelesseg = 8,
                                         .nyomtatottFelirat = QStringLiteral("Sorsz.")},
                                        {QStringLiteral("TERMEKNEV"), QStringLiteral("Termék neve"), 50},
                                        {QStringLiteral("TERMEKKOD"), QStringLiteral("Termékkód"), 13},
                                        {QStringLiteral("CIKKSZAM"), QStringLiteral("Cikkszám"), 15},
                                        {QStringLiteral("OSSZKESZLET"), QStringLiteral("Összesen"), 12, true, q},
                                        {.mezo = QStringLiteral("MEE"), .felirat = QStringLiteral("Mee."), .szelesseg = 5, .kozepre = true},
                                        {QStringLiteral("MINKESZLET"), QStringLiteral("MINKESZLET"), 12, false},
                                        {QStringLiteral("RMINKESZLET"), QStringLiteral("RMINKESZLET"), 12, false}};
    // A long warehouse name is cut on the printout, where five columns share the page.
    for (qsizetype i = 0; i < u.raktarMezok.size(); ++i) {
        // Names and fields are paired by index, as RaktarankentiListaSQL() fills both lists
        // together.
        const QString &nev = u.raktarNevek.at(i);
        // A name of 12 characters is kept whole; one of 13 is printed as its first 12 and a dot.
        oszlopok.append({.mezo = u.raktarMezok.at(i), .felirat = nev, .szelesseg = 12, .tizedes = q,
                         .nyomtatottFelirat = nev.trimmed().size() > 12 ? nev.left(12) + QLatin1Char('.') : QString()});
    }
    return oszlopok;
}
