/*
 * Turns the filter values into the SQL of the stock value list, gathering a readable description
 * of the filter alongside. For most price bases the product select is embedded in the list query;
 * for the running average it fills a temporary table instead. In that case the order is
 * KeszletErtekListaSQL, KeszletErtekListaLetrehozas, KeszletErtekAtlagarak and then the list
 * query, which would otherwise still read the placeholder prices.
 */
#include "reports/keszleterteklistasql.h"

#include "core/bizonylattipusok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "platform/db/query.h"

const QString KeszletErtekTabla = QStringLiteral("#tempkeszleterteklista");

// The order carries meaning: index / 2 picks the kind of price and an even index is net. Index 5
// gives 5 / 2 = 2, the weighted average, and 5 % 2 = 1, gross. CsusztatottAlap and
// KeszletErtekAtlagSQL also rely on 2 and 3 being the running average.
const QStringList KeszletErtekAlapok{QStringLiteral("cikktörzs egységár (nettó)"),   QStringLiteral("cikktörzs egységár (bruttó)"),
                                     QStringLiteral("csúsztatott átlagár (nettó)"),  QStringLiteral("csúsztatott átlagár (bruttó)"),
                                     QStringLiteral("súlyozott átlagár (nettó)"),    QStringLiteral("súlyozott átlagár (bruttó)"),
                                     QStringLiteral("utolsó beszerzési ár (nettó)"), QStringLiteral("utolsó beszerzési ár (bruttó)")};

int KeszletErtekAlapIndex(const QString &szoveg)
{
    return int(qMax<qsizetype>(0, KeszletErtekAlapok.indexOf(szoveg)));
}

namespace {

QString Ar(const KeszletErtekFeltetelek &f)
{
    const bool netto = f.alap % 2 == 0;
    const QDate d = f.hatarnap();
    switch (f.alap / 2) {
    case 0:
        return netto ? QStringLiteral("t.nettoar") : QStringLiteral("t.bruttoar");
    case 1:
        // Filled in after the walk; the money type keeps the average's four decimals.
        return QStringLiteral("cast(t.nettoar-t.nettoar as numeric(19,4))");
    case 2:
        // Without a valid cut-off an empty date text is passed; slow-moving mode always comes this
        // way, because hatarnap() gives no date there.
        return SulyozottAtlagarSQL(netto, QStringLiteral("t.id"), d.isValid() ? SQLDatum(d) : QString(), f.egysegarTizedes);
    default:
        return UtolsoBeszerzesiArSQL(netto, QStringLiteral("t.id"), d.isValid() ? SQLDatum(d) : QString(), f.egysegarTizedes);
    }
}

// The stock of every product at the cut-off, summed in one pass over the lines and joined to the
// products as "s" (its column m), with its description.
QStringList Keszlet(const KeszletErtekFeltetelek &f, QStringList &leiras)
{
    // The parenthesis opened here is closed by the "group by" piece at the end, so the conditions
    // added between them limit the summed lines, not the products. The left join keeps products
    // that have no matching line, with m null.
    QStringList sql{QStringLiteral("left join (select bt.termekid,%1 as m from biztetel bt where bt.termekid>0 ")
                        .arg(KeszletKerekites(QStringLiteral("sum(bt.keszletvaltozas)")))};
    const QString datum = RovidDatum(f.fordulonap);
    // Slow-moving mode adds no date condition here: the full stock is summed and the date works
    // later, in Sorfeltetelek. The number of days is given only for a past date: 1 March seen on
    // 31 March reads as 30 days.
    if (f.elfekvo) {
        if (f.fordulonap.isValid()) {
            if (f.ma > f.fordulonap)
                leiras << QStringLiteral("%1 óta (%2 napja) nem fogyó, készleten lévő termékek,").arg(datum).arg(f.fordulonap.daysTo(f.ma));
            else
                leiras << QStringLiteral("%1 óta nem fogyó, készleten lévő termékek,").arg(datum);
        }
    } else if (f.leltar) {
        // The sum takes only stocktake lines of exactly that day, so m is the day's correction and
        // can be negative. The date is used without a test here; the filter dialog asks for it
        // before it closes.
        sql << QStringLiteral(" and bt.fejtipus='%1' and bt.datum=%2 ").arg(Bizonylat::Leltar.tipus, SQLDatum(f.fordulonap));
        leiras << QStringLiteral("leltárkorrekció (%1) készletértéke,").arg(datum);
    } else if (f.fordulonap.isValid()) {
        sql << QStringLiteral(" and bt.datum<=%1 ").arg(SQLDatum(f.fordulonap));
        leiras << QStringLiteral("fordulónap: %1,").arg(datum);
    }
    SzuresListaFeltetel(sql, leiras, f.raktarak, QStringLiteral("bt.raktarid"), QStringLiteral("érintett raktár"));
    sql << QStringLiteral("group by bt.termekid) s on s.termekid=t.id ");
    return sql;
}

// The conditions of the rows of the temporary table ("k").
QStringList Sorfeltetelek(const KeszletErtekFeltetelek &f, QStringList &leiras)
{
    QStringList sql;
    // With a shelf warehouse the product select has filled the shelf column, so that column is
    // tested. Without one the column holds just a constant, and the product passes if a shelf of
    // any warehouse matches.
    if (f.polchelyKezeles && !f.polchely.trimmed().isEmpty()) {
        if (f.polchelyRaktar != 0) {
            SzovegSzures(sql, leiras, f.polchely, f.polchelyMod, QStringLiteral("k.polchelyazonosito"), QStringLiteral("a polchely"));
        } else {
            sql << QStringLiteral(" AND k.id in (select p.termekid from polchely p where p.termekid>0 ");
            SzovegSzures(sql, leiras, f.polchely, f.polchelyMod, QStringLiteral("p.azonosito"), QStringLiteral("a polchely"));
            sql << QStringLiteral(" ) ");
        }
    }
    TolIgSzures(sql, leiras, f.keszlettol, f.keszletig, QStringLiteral("k.mennyiseg"), QStringLiteral("a készletmennyiség"));
    if (f.elfekvo) {
        // Takes the wording of the repeated warehouse conditions, which Keszlet has already put
        // into the description, so that it does not appear twice.
        QStringList eldobott;
        // Keeps products in stock with no issue line of positive quantity on or after the date;
        // without a date, a single such line at any time rules the product out.
        sql << QStringLiteral("and k.mennyiseg>0 ")
            << QStringLiteral("and k.id not in (select bt.termekid from biztetel bt where ((bt.fejtipus='%1') and (bt.mennyiseg>0)) ").arg(Bizonylat::Kiadas.tipus);
        if (f.fordulonap.isValid())
            sql << QStringLiteral("and bt.datum>=%1 ").arg(SQLDatum(f.fordulonap));
        SzuresListaFeltetel(sql, eldobott, f.raktarak, QStringLiteral("bt.raktarid"), QString());
        sql << QStringLiteral(") ");
        // The first stock increase must fall on or before the date. With 1 March as the date, a
        // product first received on 10 March has no earlier issues but is dropped, as it was not
        // yet lying there. If there was no increase at all, min() is null and the product is
        // dropped too.
        if (f.fordulonap.isValid()) {
            sql << QStringLiteral("and ((select min(bt2.datum) from biztetel bt2 where bt2.termekid=k.id and bt2.keszletvaltozas>0 ");
            SzuresListaFeltetel(sql, eldobott, f.raktarak, QStringLiteral("bt2.raktarid"), QString());
            sql << QStringLiteral(")<=%1) ").arg(SQLDatum(f.fordulonap));
        }
    }
    // The left join also brings products without a correction that day; this removes them and
    // keeps negative corrections.
    if (f.leltar && !f.elfekvo)
        sql << QStringLiteral("and k.mennyiseg<>0 ");
    return sql;
}

} // namespace

KeszletErtekUtasitas KeszletErtekListaSQL(const KeszletErtekFeltetelek &f, const QString &rendezes)
{
    KeszletErtekUtasitas u;
    SqlFeltetel sql;
    sql << QStringLiteral("select t.id,t.megnevezes as termeknev,t.mee,t.termekkod,t.cikkszam,t.torolt, ");
    // This is a scalar sub-select, so a product may have at most one shelf row in the warehouse; a
    // second would make the whole statement fail.
    if (f.polchelyRaktar != 0)
        sql << QStringLiteral("(select p.azonosito from polchely p where p.termekid=t.id and p.raktarid=%1) polchelyazonosito, ").arg(f.polchelyRaktar);
    else
        sql << QStringLiteral("cast('' as char(20)) as polchelyazonosito, ");
    sql << Ar(f) + QStringLiteral(" as egysegar, ");
    sql << ListaKeszlet(QStringLiteral("s.m"), f.mennyisegTizedes) + QStringLiteral(" as mennyiseg ");
    sql << QStringLiteral("from termek t ");
    sql << Keszlet(f, u.leiras);
    sql << QStringLiteral("where t.keszletkezeles='T' ");
    KeszletTermekSzures(f.termek, sql, u.leiras);
    // Status 0 keeps active products and 1 the inactive ones; any other value, such as the default
    // 2, adds neither a condition nor a description.
    if (f.statusz == 0 || f.statusz == 1) {
        sql << (f.statusz == 0 ? QStringLiteral(" AND t.torolt is null ") : QStringLiteral(" AND t.torolt='T' "));
        u.leiras << f.statuszSzoveg + QLatin1Char(',');
    }
    // Only the running average, walked on the client, needs a table to write its prices into; the
    // other bases are read straight from the select, kept whole ("offset 0") so that a price
    // sub-select is computed once a product and not again in the value.
    const QString termekek = sql.sql();
    u.ertekek = sql.ertekek;
    if (CsusztatottAlap(f.alap))
        u.letrehozas = termekek;
    // The value is computed in the outer query because the names mennyiseg and egysegar exist only
    // there. It is rounded row by row: 3 * 12.345 = 37.035 becomes 37 with no decimals.
    QStringList lekerdezes{QStringLiteral("select k.*,round(k.mennyiseg*k.egysegar,%1) as osszeg ").arg(f.vegosszegTizedes),
                           QStringLiteral("from %1 k where k.id>0 ")
                               .arg(u.letrehozas.isEmpty() ? QStringLiteral("(%1 offset 0)").arg(termekek) : TempTablaNev(KeszletErtekTabla))};
    lekerdezes << Sorfeltetelek(f, u.leiras);
    if (!rendezes.isEmpty())
        lekerdezes << QStringLiteral("order by ") + rendezes;
    u.lekerdezes = lekerdezes.join(QLatin1Char('\n'));
    return u;
}

void KeszletErtekListaLetrehozas(const QSqlDatabase &conn, const KeszletErtekUtasitas &utasitas)
{
    // The drop comes before the test, so a table left by an earlier running-average list goes away
    // even when the new basis needs none.
    TempTablaTorles(conn, KeszletErtekTabla);
    if (utasitas.letrehozas.isEmpty())
        return;
    TempTablaSelectbol(conn, KeszletErtekTabla, utasitas.letrehozas, utasitas.ertekek);
}

// Runs a query itself, so the temporary table must already be filled, and on the main connection.
// Only the stock bounds narrow the products here; the shelf and slow-moving conditions are left to
// the list query.
QString KeszletErtekAtlagSQL(const KeszletErtekFeltetelek &f)
{
    QStringList sql{QStringLiteral("select k.id from %1 k where k.id<>0 ").arg(TempTablaNev(KeszletErtekTabla))};
    QStringList eldobott;
    TolIgSzures(sql, eldobott, f.keszlettol, f.keszletig, QStringLiteral("k.mennyiseg"), QString());
    QList<int> termekek;
    QSqlQuery q = db::exec(DataModule1->MainConnection(), sql.join(QLatin1Char(' ')));
    while (q.next())
        termekek << q.value(0).toInt();
    return CsusztatottAtlagarSQL(f.alap == 2, f.hatarnap(), CsusztatottAtlagTermekek(termekek));
}

void KeszletErtekAtlagarak(const KeszletErtekFeltetelek &f, const std::function<void()> &sorUtan,
                           const std::function<void(qsizetype sorok)> &beolvasva)
{
    QStringList idk;
    QStringList arak;
    CsusztatottAtlagSeta(
        KeszletErtekAtlagSQL(f), sorUtan ? [&sorUtan](const CsusztatottAtlagSor &, double) { sorUtan(); }
                                         : std::function<void(const CsusztatottAtlagSor &, double)>(),
        [&](int termekId, double atlag) {
            // A product skipped here keeps the placeholder price from the product select.
            if (termekId <= 0 || atlag == 0)
                return;
            idk << QString::number(termekId);
            // Writes the fewest digits that read back as the same double, with a decimal point
            // whatever the user's locale, as the cast to numeric needs.
            arak << QString::number(atlag, 'g', QLocale::FloatingPointShortest);
        },
        beolvasva);
    if (idk.isEmpty())
        return;
    // unnest pairs the two arrays by position, so idk and arak must always be appended together.
    // One update then covers all the products.
    db::exec(DataModule1->MainConnection(),
             QStringLiteral("update %1 k set egysegar=v.a from unnest(cast(? as integer[]), cast(? as numeric[])) as v(id, a) where k.id=v.id")
                 .arg(TempTablaNev(KeszletErtekTabla)),
             {idk, arak});
}

// The shelf column is listed even when no warehouse is chosen, since the select always returns it;
// only its flag follows polchelyRaktar.
QList<KeresoLista::Oszlop> KeszletErtekOszlopok(const KeszletErtekFeltetelek &f)
{
    const QString ft = QStringLiteral(" Ft");
    return {{.mezo = QStringLiteral("ID"), .felirat = QStringLiteral("Sorszám"), .szelesseg = 8, .nyomtatottFelirat = QStringLiteral("Sorsz.")},
            {QStringLiteral("TERMEKNEV"), QStringLiteral("Termék neve"), 58},
            {QStringLiteral("TERMEKKOD"), QStringLiteral("Termékkód"), 13},
            {QStringLiteral("CIKKSZAM"), QStringLiteral("Cikkszám"), 15},
            {QStringLiteral("EGYSEGAR"), QStringLiteral("Egységár"), 15, true, f.egysegarTizedes, ft},
            {QStringLiteral("MENNYISEG"), QStringLiteral("Mennyiség"), 15, true, f.mennyisegTizedes},
            {QStringLiteral("MEE"), QStringLiteral("Mee."), 5},
            {.mezo = QStringLiteral("OSSZEG"), .felirat = QStringLiteral("Készletérték"), .szelesseg = 15, .tizedes = f.vegosszegTizedes,
             .utotag = ft},
            {QStringLiteral("TOROLT"), QStringLiteral("Törölt (inaktív)"), 1, false},
            {QStringLiteral("POLCHELYAZONOSITO"), QStringLiteral("Polchely"), 20, f.polchelyRaktar != 0}};
}
