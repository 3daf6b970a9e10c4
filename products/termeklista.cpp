/*
 * Turns the filter values and the state of the product register into SQL and builds the temporary
 * table the register shows. TermekListaSQL puts together one select over termek from the field
 * list, the callers' presets and the filter conditions, and a second one only when stock or shelf
 * conditions are set. TermekListaLetrehozas runs them in that order, the first into a helper table
 * when there is a second. The builders share two growing lists, the pieces of the statement and
 * the lines of the hint, and the conditions begin with AND, so a where clause must already stand
 * before them.
 */
#include "products/termeklista.h"

#include "core/bizonylattipusok.h"
#include "core/common.h"

const QString TermekListaTabla = QStringLiteral("#temptermekek");

namespace {

const QString SegedTabla = QStringLiteral("#tempsegedtermekek");

// A product without stock keeping has no stock value: its sub-select is not even run.
QString KeszletMezo(const TermekListaFeltetelek &f, const QString &fordulonap)
{
    const QString raktar = f.raktar > 0 ? QString::number(f.raktar) : QStringLiteral("null");
    const QString datum = fordulonap.isEmpty() ? QStringLiteral("null") : fordulonap;
    // The column is NULL for a product without stock keeping, and KeszletSzurok counts on that:
    // such a product fails the below-minimum test and passes the opposite one.
    return QStringLiteral("case when t.keszletkezeles='T' then %1 end as mennyiseg,")
        .arg(ListaKeszlet(KeszletKifejezes(QStringLiteral("t.id"), raktar, datum), f.mennyisegTizedes));
}

// The last purchase prices are looked up only for the extended export.
QStringList UtolsoBeszerzesiArak(const TermekListaFeltetelek &f, const QString &fordulonap)
{
    // The columns have to exist in either case, so without the purchase prices they carry the
    // product's own prices under the same names.
    if (!f.exportUtbeszarral)
        return {QStringLiteral("t.nettoar as utbeszarnetto,t.bruttoar as utbeszarbrutto,")};
    // One sub-select for each price: the newest receipt line with a positive quantity, up to the
    // cut-off date if there is one. Equal dates are decided by fejid, then by id, and a product
    // never received gets 0.
    QStringList mezok;
    for (const QString &ar : {QStringLiteral("NETTO"), QStringLiteral("BRUTTO")}) {
        mezok << QStringLiteral("coalesce((select round(bt2.EGYSEGAR%1,%2) from biztetel bt2 where bt2.fejtipus='%3' and bt2.termekid=t.id "
                                "and bt2.mennyiseg>0")
                     .arg(ar)
                     .arg(f.egysegarTizedes)
                     .arg(Bizonylat::Bevetelezes.tipus);
        if (!fordulonap.isEmpty())
            mezok << QStringLiteral(" and bt2.datum<=") + fordulonap;
        mezok << QStringLiteral(" order by bt2.datum DESC, bt2.fejid DESC, bt2.id DESC limit 1),0) as utbeszar%1,").arg(ar.toLower());
    }
    return mezok;
}

// The fields of the list, in the order of "#temptermekek".
QStringList Mezok(const TermekListaFeltetelek &f, const QString &fordulonap)
{
    // With a warehouse chosen, rminkeszlet takes the place of minkeszlet under the same alias, so
    // the minimum conditions and the row colour need not know which one they compare.
    QStringList sql{QStringLiteral("select t.id,t.megnevezes,t.termekkod,t.cikkszam,t.keszletkezeles,"),
                    f.raktar > 0 ? QStringLiteral("t.rminkeszlet as minkeszlet,") : QStringLiteral("t.minkeszlet,"), KeszletMezo(f, fordulonap),
                    QStringLiteral("t.mee,t.vtsz,t.nettoar,t.bruttoar,t.torolt, ")};
    sql << (f.exportMegjegyzessel ? QStringLiteral("t.megjegyzes,t.megjegyzesszla,")
                                  : QStringLiteral("cast(NULL as text) as megjegyzes,cast(NULL as text) as megjegyzesszla,"));
    sql << UtolsoBeszerzesiArak(f, fordulonap);
    sql << QStringLiteral("(select cs.megnevezes from csoportok cs where cs.id=t.csoport1) tcsop1, ")
        << QStringLiteral("(select a.rovidnev from afakulcs a where a.id=t.afakod) afakulcs ");
    // Used as a single value, this sub-select must find at most one shelf row for a product in a
    // warehouse.
    sql << (f.polchelyRaktar > 0
                ? QStringLiteral(",(select p.azonosito from polchely p where p.termekid=t.id and p.raktarid=%1) polchelyazonosito ").arg(f.polchelyRaktar)
                : QStringLiteral(",cast('' as varchar(20)) as polchelyazonosito "));
    return sql;
}

// A list with a document type is resolved in the database through biztetel, and its Idk are not
// looked at. Otherwise the ids go into the condition, 4, 7 and 9 as "in (4,7,9)"; Elore comes here
// only with a list that is not ures().
void IDListaFeltetel(const TTermekIDLista &lista, QStringList &feltetel, QStringList &leiras)
{
    leiras << lista.Leiras + QStringLiteral(" törzsben szereplő termékei,");
    if (!lista.FejTipus.isEmpty()) {
        feltetel << QStringLiteral(" AND t.id in (select termekid from biztetel where fejtipus='%1' and fejid=%2) ")
                        .arg(SQLSzoveg(lista.FejTipus, false))
                        .arg(lista.FejID);
        return;
    }
    QStringList idk;
    for (const int id : lista.Idk)
        idk << QString::number(id);
    feltetel << QStringLiteral(" AND t.id in (%1) ").arg(idk.join(QLatin1Char(',')));
}

// Products whose code in field occurs more than once; codes are compared trimmed, as the editor
// stores and checks them, so blanks alone make no code.
QString TobbszorSzereploKod(const QString &field)
{
    // The expression is a template filled twice, with t.termekkod for the tested product and
    // termekkod for the grouped ones. As citext ignores case, "AB1" and " ab1 " form one group of
    // two and both are listed.
    const QString kod = QStringLiteral("btrim(%1, E' \\t\\r\\n')::citext");
    return QStringLiteral(" AND %1 in (select %2 from termek where %2<>'' group by %2 having count(*)>1) ")
        .arg(kod.arg(QStringLiteral("t.") + field), kod.arg(field));
}

// The callers' presets (a document's products, the duplicates) stand in place of the warehouse's
// products.
void Elore(const TermekListaFeltetelek &f, QStringList &feltetel, QStringList &leiras)
{
    // One preset is enough to drop the warehouse condition. Several presets narrow each other,
    // since each adds its own AND.
    if (!f.idLista.ures() || f.duplaMegnevezes || f.duplaTermekkod || f.duplaCikkszam) {
        if (!f.idLista.ures())
            IDListaFeltetel(f.idLista, feltetel, leiras);
        if (f.duplaMegnevezes) {
            leiras << QStringLiteral("többször szereplő megnevezések,");
            feltetel << QStringLiteral(" AND t.megnevezes in (select megnevezes from termek group by megnevezes having count(megnevezes)>1) ");
        }
        if (f.duplaTermekkod) {
            leiras << QStringLiteral("többször szereplő termékkódok,");
            feltetel << TobbszorSzereploKod(QStringLiteral("termekkod"));
        }
        if (f.duplaCikkszam) {
            leiras << QStringLiteral("többször szereplő cikkszámok,");
            feltetel << TobbszorSzereploKod(QStringLiteral("cikkszam"));
        }
    } else if (f.raktar > 0 && f.adottRaktarTermekei) {
        // Any document line in the warehouse is enough, whatever its type or the stock left, so a
        // product without a line there is missing from the list.
        feltetel << QStringLiteral(" and (t.id in (select bt3.termekid from biztetel bt3 where bt3.raktarid=%1)) ").arg(f.raktar);
        leiras << f.raktarNev + QStringLiteral(" nevű raktárt érintő termékek,");
    }
}

// A flag of "nincs..." form: "kikapcsolva" (0) lists the products that have it, "engedélyezve" (1)
// those that do not.
void BeKiSzures(int mod, const QString &mezo, const QString &nev, QStringList &feltetel, QStringList &leiras)
{
    if (mod == 1) {
        feltetel << QStringLiteral(" AND t.%1 is null ").arg(mezo);
        leiras << nev + QStringLiteral(" engedélyezve,");
    } else if (mod == 0) {
        feltetel << QStringLiteral(" AND t.%1='T' ").arg(mezo);
        leiras << nev + QStringLiteral(" kikapcsolva,");
    }
}

// Stock keeping, discount, margin and status; the last item of each list sets no condition.
void AllapotSzurok(const TTermekSzuroAdatok &a, QStringList &feltetel, QStringList &leiras)
{
    // The index picks both the hint text and the condition, so the order of TermekKeszletkezelesek
    // has to match: 0 is stock-kept, 1 is not.
    if (a.Keszletkezeles < 2) {
        leiras << TermekKeszletkezelesek.at(a.Keszletkezeles) + QLatin1Char(',');
        feltetel << (a.Keszletkezeles == 0 ? QStringLiteral(" AND t.keszletkezeles='T' ") : QStringLiteral(" AND t.keszletkezeles is null "));
    }
    BeKiSzures(a.NincsKedvezmeny, QStringLiteral("nincskedvezmeny"), QStringLiteral("kedvezmény"), feltetel, leiras);
    BeKiSzures(a.NincsArres, QStringLiteral("nincsarres"), QStringLiteral("árrés-számítás"), feltetel, leiras);
    // Here 'T' belongs to 1, not to 0: 0 lists the products not marked as torolt, 1 the marked
    // ones. The pickers preset 0.
    if (a.Statusz < 2) {
        leiras << TermekStatuszok.at(a.Statusz) + QLatin1Char(',');
        feltetel << (a.Statusz == 1 ? QStringLiteral(" AND t.torolt='T' ") : QStringLiteral(" AND t.torolt is null "));
    }
}

// Decides whether the list is built in two steps, so it has to know every condition KeszletSzurok
// can add: one left out here would have no effect when set alone. A shelf text counts even with
// polchelyKezeles off; set alone, it then makes a second step that only copies the rows.
bool KeszletFeltetelVan(const TermekListaFeltetelek &f)
{
    const TTermekSzuroAdatok &a = f.szuro;
    return !a.Keszlettol.isEmpty() || !a.Keszletig.isEmpty() || a.MinKeszlet < 2 || !a.Polchely.trimmed().isEmpty();
}

// The conditions on the computed stock and on the shelf, over the rows of the first statement.
QString KeszletSzurok(const TermekListaFeltetelek &f, QStringList &leiras)
{
    const TTermekSzuroAdatok &a = f.szuro;
    QStringList sql{QStringLiteral("select * from %1 where id>0 ").arg(TempTablaNev(SegedTabla))};
    TolIgSzures(sql, leiras, a.Keszlettol, a.Keszletig, QStringLiteral("mennyiseg"), QStringLiteral("a készletmennyiség"));
    if (a.MinKeszlet == 0) {
        // With a minimum of 5, a stock of 3 is below it and a stock of 5 is not.
        sql << QStringLiteral(" AND minkeszlet>mennyiseg ");
        leiras << QStringLiteral("készletmennyiség a minimum alatt,");
    } else if (a.MinKeszlet == 1) {
        sql << QStringLiteral(" AND ((minkeszlet<=mennyiseg) or (mennyiseg is null)) ");
        leiras << QStringLiteral("készletmennyiség nincs a minimum alatt,");
    }
    if (f.polchelyKezeles && !a.Polchely.trimmed().isEmpty()) {
        // The listed shelf column holds the chosen warehouse's shelf; without it any shelf counts.
        if (f.polchelyRaktar > 0) {
            SzovegSzures(sql, leiras, a.Polchely, a.Polchelyszurmod, QStringLiteral("polchelyazonosito"), QStringLiteral("a polchely"));
        } else {
            // The sub-select is left open so that SzovegSzures can add its condition on
            // p.azonosito inside it; the closing bracket follows.
            sql << QStringLiteral(" AND id in (select p.termekid from polchely p where p.termekid>0 ");
            SzovegSzures(sql, leiras, a.Polchely, a.Polchelyszurmod, QStringLiteral("p.azonosito"), QStringLiteral("a polchely"));
            sql << QStringLiteral(" ) ");
        }
    }
    return sql.join(QLatin1Char('\n'));
}

} // namespace

TermekListaUtasitasok TermekListaSQL(const TermekListaFeltetelek &f)
{
    TermekListaUtasitasok u;
    const QDate fordulonap = f.szuro.Fordulonap.date();
    const QString fordulonapSQL = fordulonap.isValid() ? SQLDatum(fordulonap) : QString();
    if (fordulonap.isValid())
        u.leiras << QStringLiteral("fordulónap: ") + RovidDatum(fordulonap) + QLatin1Char(',');
    SqlFeltetel sql;
    sql << Mezok(f, fordulonapSQL) << QStringLiteral("from termek t where t.id>0 ");
    // Elore and AllapotSzurok get only the lines and write their values into the text.
    // TermekAdatSzures gets the whole SqlFeltetel, which also carries bound values, so the
    // statement and ertekek must be handed on together.
    Elore(f, sql.sorok, u.leiras);
    TermekAdatSzures(f.szuro, f.csoportok, f.afakulcsok, sql, u.leiras);
    AllapotSzurok(f.szuro, sql.sorok, u.leiras);
    u.termekek = sql.sql();
    u.termekErtekek = sql.ertekek;
    if (KeszletFeltetelVan(f))
        u.keszletFeltetelek = KeszletSzurok(f, u.leiras);
    return u;
}

// Stock and shelf are computed in the select list, and a where clause cannot refer to such a
// column by its alias in the same statement. Hence the helper table and a second select over it.
void TermekListaLetrehozas(const QSqlDatabase &conn, const TermekListaUtasitasok &utasitasok)
{
    const bool ketLepes = !utasitasok.keszletFeltetelek.isEmpty();
    const QString elso = ketLepes ? SegedTabla : TermekListaTabla;
    // The last build may have left a table of this name on the connection. The helper table also
    // stays after use, until the next two-step build drops it.
    TempTablaTorles(conn, elso);
    TempTablaSelectbol(conn, elso, utasitasok.termekek, utasitasok.termekErtekek);
    if (ketLepes) {
        TempTablaTorles(conn, TermekListaTabla);
        TempTablaSelectbol(conn, TermekListaTabla, utasitasok.keszletFeltetelek);
    }
}

// The fourth value says whether the column is seen. The field names must match the aliases given
// in Mezok. Some hidden fields serve the register itself: it reads KESZLETKEZELES for its menus,
// TOROLT and MINKESZLET for the row colours.
QList<KeresoLista::Oszlop> TermekListaOszlopok(int mennyisegTizedes, int egysegarTizedes, bool polchely)
{
    const QString ft = QStringLiteral(" Ft");
    // Hidden fields keep their titles for the exports.
    return {{.mezo = QStringLiteral("ID"), .felirat = QStringLiteral("Sorszám"), .szelesseg = 6, .nyomtatottFelirat = QStringLiteral("Sorsz."),
             .jobbraNyomtatva = true},
            {QStringLiteral("MEGNEVEZES"), QStringLiteral("Megnevezés"), 45},
            {QStringLiteral("TERMEKKOD"), QStringLiteral("Termékkód"), 13},
            {QStringLiteral("CIKKSZAM"), QStringLiteral("Cikkszám"), 15},
            {QStringLiteral("VTSZ"), QStringLiteral("Vtsz/Teszor"), 12},
            {QStringLiteral("NETTOAR"), QStringLiteral("Nettó ár"), 16, true, egysegarTizedes, ft},
            {QStringLiteral("BRUTTOAR"), QStringLiteral("Bruttó ár"), 16, true, egysegarTizedes, ft},
            {.mezo = QStringLiteral("AFAKULCS"), .felirat = QStringLiteral("ÁFA"), .szelesseg = 5, .kozepre = true},
            {QStringLiteral("MENNYISEG"), QStringLiteral("Készlet"), 8, true, mennyisegTizedes},
            {QStringLiteral("MEE"), QStringLiteral("Mee."), 5},
            {.mezo = QStringLiteral("TCSOP1"), .felirat = QStringLiteral("Csoport"), .szelesseg = 30, .nyomtatottFelirat = QStringLiteral("Csoport besorolás")},
            {QStringLiteral("POLCHELYAZONOSITO"), QStringLiteral("Polchely"), 20, polchely},
            {QStringLiteral("MINKESZLET"), QStringLiteral("Min. készlet"), 0, false, mennyisegTizedes},
            {QStringLiteral("UTBESZARNETTO"), QStringLiteral("Ut. beszer. ár (nettó)"), 0, false, egysegarTizedes, ft},
            {QStringLiteral("UTBESZARBRUTTO"), QStringLiteral("Ut. beszer. ár (bruttó)"), 0, false, egysegarTizedes, ft},
            {QStringLiteral("TOROLT"), QStringLiteral("Törölt (inaktív)"), 0, false},
            {QStringLiteral("MEGJEGYZESSZLA"), QStringLiteral("Bizonylat megjegyzés"), 0, false},
            {QStringLiteral("MEGJEGYZES"), QStringLiteral("Megjegyzés"), 0, false},
            {QStringLiteral("KESZLETKEZELES"), QString(), 0, false}};
}
