/*
 * Reads stock levels, builds the SQL text that computes them, and warns when stock falls below
 * zero or below a set minimum. The figures come from the server functions keszlet and keszletek;
 * the code here picks their arguments and judges the results. KeszletKifejezes writes the call as
 * text, which the checks set into larger statements over document lines. KeszletMinuszbaMegy runs
 * what KeszletEllenorzoSQL composes, while the minimum check merges two ordered result sets in
 * memory.
 */
#include "core/common.h"

#include "core/dmunit.h"
#include "platform/db/query.h"

#include <QSqlQuery>
#include <stdexcept>

// --- Stock queries -------------------------------------------------------------------------------

namespace {

// The line break of the lists inside a message.
const QString SorTores = QStringLiteral("\r\n");

// Comma-separated ids reach SQL text only when they are nothing else.
void EgeszListaEllenorzes(const QString &ids)
{
    // A blank text passes, since EgeszLista takes it as an empty list; the caller must then leave
    // out its "in (...)" part.
    if (!EgeszLista(ids))
        throw std::invalid_argument(QStringLiteral("Érvénytelen azonosítólista: %1").arg(ids).toStdString());
}

} // namespace

// A raktarId of 0 or below asks for the stock without naming a warehouse. The SQL function takes
// the product first, the reverse of the parameters here. A null result reads as 0.
double TermekKeszlet(int raktarId, int termekId)
{
    if (raktarId > 0)
        return db::scalar(DataModule1->MainConnection(), QStringLiteral("select k.keszlet from keszlet(?, ?) k"), {termekId, raktarId}).toDouble();
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select k.keszlet from keszlet(?) k"), {termekId}).toDouble();
}

// Gives SQL text, not a value: the arguments are column names, literals or null, pasted as they
// stand. With "p.termekid" the sub-select is worked out for each row of the outer p.
QString KeszletKifejezes(const QString &termek, const QString &raktar, const QString &datum, const QString &sajatTipus, const QString &sajatId)
{
    return QStringLiteral("(select k.keszlet from keszlet(%1, %2, %3, %4, %5) k)").arg(termek, raktar, datum, sajatTipus, sajatId);
}

QString KeszletKerekites(const QString &osszeg)
{
    return QStringLiteral("round(%1,6)").arg(osszeg);
}

QString ListaKeszlet(const QString &keszlet, int tizedes)
{
    // coalesce stands outside round, so a null stock ends as 0. The arg calls run one after the
    // other, so the expression must hold no place mark such as %2 itself.
    return QStringLiteral("coalesce(round(%1,%2),0)").arg(keszlet).arg(tizedes);
}

// Ids come once each and ascending, as in "3,5,9". No lines give an empty text, which
// MinimumKeszletFigyelmeztetes takes as no limit on products.
QString BizonylatTermekIdk(const QString &fejTipus, int fejId)
{
    QStringList ids;
    QSqlQuery q = db::exec(DataModule1->MainConnection(), QStringLiteral("select distinct(termekid) from biztetel where fejtipus=? and fejid=? "
                                                          "order by termekid"),
                           {fejTipus, fejId});
    while (q.next())
        ids << q.value(0).toString();
    return ids.join(QLatin1Char(','));
}

// The pairs come from biztetel, so a product without a line there is not examined. With termekId 0
// only products with keszletkezeles 'T' count; a given product is examined whatever its flag.
bool NegativKeszletVan(int termekId)
{
    QString parok = QStringLiteral("select distinct bt.termekid,bt.raktarid from biztetel bt, termek t where t.id=bt.termekid ");
    QVariantList values;
    if (termekId != 0) {
        parok += QLatin1String("and bt.termekid=?");
        values << termekId;
    } else {
        parok += QLatin1String("and t.keszletkezeles='T'");
    }
    return db::exists(DataModule1->MainConnection(),
                      QStringLiteral("select 1 from (%1) p where %2<0 limit 1")
                          .arg(parok, KeszletKifejezes(QStringLiteral("p.termekid"), QStringLiteral("p.raktarid"))),
                      values);
}

// The three statements return the same six columns, so a reader can fetch them by name. withoutOwn
// matters only without tempTable; with one and a nonzero fejId the document is handed to keszletek
// in either case, and with fejId 0 the temporary table stands alone.
QString KeszletEllenorzoSQL(const QString &fejTipus, int fejId, bool withoutOwn, const QString &tempTable)
{
    const QString tipus = QLatin1Char('\'') + SQLSzoveg(fejTipus, false) + QLatin1Char('\'');
    const QString id = QString::number(fejId);
    const QString nincs = QStringLiteral("null");
    if (tempTable.isEmpty())
        return QStringLiteral("select tmp.raktarid,r.megnevezes,tmp.termekid,tmp.termeknev,round(sum(tmp.mennyiseg),6) summennyiseg, "
                              "%1 as keszlet "
                              "from biztetel tmp, termek t, raktar r where t.keszletkezeles='T' and t.id=tmp.termekid "
                              "and r.id=tmp.raktarid and tmp.fejtipus=%2 and tmp.fejid=%3 "
                              "group by tmp.raktarid,r.megnevezes,tmp.termekid,tmp.termeknev")
            .arg(KeszletKifejezes(QStringLiteral("tmp.termekid"), QStringLiteral("tmp.raktarid"), nincs, withoutOwn ? tipus : nincs,
                                  withoutOwn ? id : nincs),
                 tipus, id);
    const QString tabla = TempTablaNev(tempTable);
    // The cross join pairs each warehouse with each product. Lines with product 1 in warehouse 5
    // and product 2 in warehouse 6 give four rows if both products have keszletkezeles 'T', two of
    // them with a null summennyiseg that the reader must expect.
    if (fejId != 0)
        // Every product and warehouse of the edited or the saved lines takes part, so that a line
        // removed in the editor shows with an empty document quantity. The edited lines are summed
        // once per pair, and the stock of all pairs is read in one pass, not looked up pair by pair.
        return QStringLiteral("with tetelek as (select tmp.termekid,tmp.raktarid from %1 tmp union "
                              "select bt.termekid,bt.raktarid from biztetel bt where bt.fejtipus=%2 and bt.fejid=%3), "
                              "termekek as (select t.id,t.megnevezes from termek t where t.keszletkezeles='T' "
                              "and t.id=any(array(select termekid from tetelek))), "
                              "raktarak as (select r.id,r.megnevezes from raktar r where r.id=any(array(select raktarid from tetelek))) "
                              "select r.id as raktarid,r.megnevezes,t.id as termekid,t.megnevezes as termeknev,m.summennyiseg,k.keszlet "
                              "from raktarak r cross join termekek t "
                              "left join (select tmp.termekid,tmp.raktarid,round(sum(tmp.mennyiseg),6) as summennyiseg from %1 tmp "
                              "group by tmp.termekid,tmp.raktarid) m on m.termekid=t.id and m.raktarid=r.id "
                              "left join (select k.* from (select array_agg(id) as idk from termekek) tk, "
                              "(select array_agg(id) as idk from raktarak) rk, lateral keszletek(tk.idk, rk.idk, %2, %3) k) k "
                              "on k.termekid=t.id and k.raktarid=r.id")
            .arg(tabla, tipus, id);
    return QStringLiteral("select tmp.raktarid,r.megnevezes,tmp.termekid,tmp.termeknev,round(sum(tmp.mennyiseg),6) summennyiseg, "
                          "%2 as keszlet "
                          "from %1 tmp, termek t, raktar r where t.keszletkezeles='T' and t.id=tmp.termekid and r.id=tmp.raktarid "
                          "group by tmp.raktarid,r.megnevezes,tmp.termekid,tmp.termeknev")
        .arg(tabla, KeszletKifejezes(QStringLiteral("tmp.termekid"), QStringLiteral("tmp.raktarid")));
}

bool KeszletMinuszbaMegy(const QString &fejTipus, int fejId, bool withoutOwn)
{
    QSqlQuery q = db::exec(DataModule1->MainConnection(), KeszletEllenorzoSQL(fejTipus, fejId, withoutOwn, QString()));
    while (q.next()) {
        const double keszlet = q.value(QStringLiteral("keszlet")).toDouble();
        // With withoutOwn the stock is judged as it comes. Otherwise the document's quantity is
        // taken off first: stock 5 and quantity 8 leave -3 and bring the message, 8 and 8 leave 0
        // and pass.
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
    // The merge below relies on this order. If only one of the two queries changed it, stock rows
    // would be skipped and totals would come out too low.
    sql += QLatin1String("order by t.id ");
    QSqlQuery termekek = db::exec(DataModule1->MainConnection(), sql, values);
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
    // Without products the next statement would contain "in ()", which the server rejects.
    if (lista.isEmpty())
        return;

    // Both lists are in product order: one pass pairs the warehouse stocks with the products.
    QSqlQuery keszletek = db::exec(DataModule1->MainConnection(),
                                   QStringLiteral("select bt.termekid,bt.raktarid,r.megnevezes,r.torolt,%2 "
                                                  "from (select distinct termekid,raktarid from biztetel where termekid in (%1)) bt, raktar r "
                                                  "where r.id=bt.raktarid order by bt.termekid,bt.raktarid ")
                                       .arg(ids.join(QLatin1Char(',')), KeszletKifejezes(QStringLiteral("bt.termekid"), QStringLiteral("bt.raktarid"))));
    // The query stands on the first stock row not yet used. With products 3, 5 and 9 and stock
    // rows for 3 and 9 only, the inner loop for 3 stops at the row of 9, product 5 keeps a total
    // of 0, and 9 takes up the waiting row.
    bool vanSor = keszletek.next();
    QStringList sorok;
    for (const Termek &termek : lista) {
        while (vanSor && keszletek.value(0).toInt() < termek.id)
            vanSor = keszletek.next();
        double osszes = 0;
        for (; vanSor && keszletek.value(0).toInt() == termek.id; vanSor = keszletek.next()) {
            const double keszlet = keszletek.value(4).toDouble();
            // Each warehouse adds to the total, deleted ones too; the conditions beneath decide
            // only whether it gets a line of its own.
            osszes += keszlet;
            if (tobbRaktar && keszletek.value(3).toString() != QLatin1String("T") && termek.raktarMinKeszlet > keszlet
                && RaktarJogosult(keszletek.value(1).toInt())) {
                sorok << termek.nev + QStringLiteral(" (Raktár: ") + keszletek.value(2).toString() + QLatin1Char(')');
            }
        }
        // Sums of doubles are inexact: 0.1 + 0.7 comes out just under 0.8, so a minimum of 0.8
        // would warn without the rounding. Stock equal to the minimum brings no warning.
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
