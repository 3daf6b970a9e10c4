/*
 * Looks up product prices in the database, words them for the user and warns about selling below
 * purchase price. The small helpers at the top return SQL fragments that larger statements are
 * assembled from, so their leading and trailing blanks and their "and" words have to fit together.
 * The same fragments serve single look-ups, which run at once, and functions that hand finished
 * SQL to a caller for use in a bigger query. The moving average cannot be had from one aggregate:
 * its SQL delivers stock movements in a fixed order, a walk feeds them line by line to an
 * accumulator, and callbacks receive the averages. The remaining code recalculates list prices in
 * one transaction and maps price offer codes to combo box positions.
 */
#include "core/common.h"

#include "core/jogok.h"
#include "core/bizonylattipusok.h"
#include "core/beallitaskulcsok.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "platform/db/growingarray.h"
#include "platform/db/query.h"
#include "platform/db/result.h"
#include "platform/system/system.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <iterator>

// --- Prices and price warnings -------------------------------------------------------------------

namespace {

// The date condition of the price look-ups; empty without a date limit.
QString DatumFeltetel(const QString &column, const QString &datum)
{
    // The date goes into the statement as text, so it must already be a complete SQL expression.
    // The closing blank lets the next fragment follow directly.
    return datum.isEmpty() ? QString() : QStringLiteral("and %1<=%2 ").arg(column, datum);
}

QString DatumFeltetel(const QString &column, const QDate &date)
{
    // An invalid QDate becomes an empty text, which the other overload takes as no limit.
    return DatumFeltetel(column, date.isValid() ? SQLDatum(date) : QString());
}

QString Kerekitve(const QString &expr, int tizedes)
{
    // A negative tizedes asks for the unrounded expression; 0 is a real request and rounds to
    // whole numbers.
    return tizedes < 0 ? expr : QStringLiteral("round(%1,%2)").arg(expr).arg(tizedes);
}

// The receipt lines bt that a last purchase price may come from: returns are skipped.
QString BeszerzesFeltetel()
{
    // There is no leading "and" but there is a trailing blank: callers write the "and" themselves
    // and attach "order by" or a further condition right behind.
    return QStringLiteral("bt.fejtipus='%1' and bt.mennyiseg>0 ").arg(Bizonylat::Bevetelezes.tipus);
}

// The newest receipt line of product (an SQL expression) up to date: the last purchase price. from
// ends in "where " or in a join condition followed by "and ".
QString UtolsoBeszerzesSQL(const QString &columns, const QString &from, const QString &product, const QString &datum)
{
    // Receipts of the same date are ranked by document id and then by line id, so the result is a
    // single, repeatable row. The five texts are passed in one arg call, which does not search
    // inserted text for further place markers.
    return QStringLiteral("select %1 from %2bt.termekid=%3 and %5%4order by bt.datum DESC, bt.fejid DESC, bt.id DESC limit 1")
        .arg(columns, from, product, DatumFeltetel(QStringLiteral("bt.datum"), datum), BeszerzesFeltetel());
}

QString UtolsoBeszerzesSQL(const QString &columns, const QString &from, const QString &product, const QDate &date)
{
    return UtolsoBeszerzesSQL(columns, from, product, date.isValid() ? SQLDatum(date) : QString());
}

int TizedesJegy(const QString &tizedesBeallitasok, int index)
{
    // The index follows the order of the decimal text: 0 quantity, 1 unit price, 2 line amount, 3
    // total. Anything outside 0 to 3 would read past the array.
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
    // The newest issue line of this partner and product is taken, the higher document id deciding
    // between documents of one day.
    QSqlQuery q = db::exec(DataModule1->MainConnection(),
                           QStringLiteral("select sz.kelt,sz.tizedesbeallitasok,szt.origegysegarnetto,szt.origegysegarbrutto,"
                                          "szt.egysegarnetto,szt.egysegarbrutto,szt.kedvezmeny "
                                          "from biztetel szt, %1 sz where sz.id=szt.fejid and szt.fejtipus=? "
                                          "and sz.ugyfelid=? and szt.termekid=? order by sz.kelt desc, sz.id desc limit 1")
                               .arg(Bizonylat::Kiadas.fejTabla),
                           {Bizonylat::Kiadas.tipus, partnerId, termekId});
    if (!q.next())
        return NincsArinformacio;
    // The decimals come from the settings stored with that document, not from the current ones, so
    // an old price is shown as it was issued.
    const int e = TizedesJegy(q.value(1).toString(), 1);
    QString text = QStringLiteral("Ennél a partnernél alkalmazott legutóbbi eladási/kiadási ár (") + RovidDatum(q.value(0).toDate())
                 + QStringLiteral("):\r") + NettoBruttoSzoveg(e, q.value(4).toDouble(), q.value(5).toDouble());
    const double kedvezmeny = q.value(6).toDouble();
    // Percentages below one hundredth are ignored: 0.004 times 100 is 0.4, which truncates to 0. A
    // negative value is a surcharge, so -5 is worded as Felár with 5, the sign being carried by
    // the word.
    if (std::trunc(kedvezmeny * 100) != 0)
        text += (kedvezmeny > 0 ? QStringLiteral("\rKedvezmény: ") : QStringLiteral("\rFelár: ")) + SzamFormat(2, std::fabs(kedvezmeny))
              + QStringLiteral("%, eredeti egységár:\r") + NettoBruttoSzoveg(e, q.value(2).toDouble(), q.value(3).toDouble());
    return text;
}

QString ListaarInformacio(int termekId)
{
    QSqlQuery q = db::exec(DataModule1->MainConnection(), QStringLiteral("select nettoar, bruttoar from termek where id=?"), {termekId});
    if (!q.next())
        return NincsArinformacio;
    return QStringLiteral("Eladási ár:\r") + NettoBruttoSzoveg(Futas.EgysegarTizedes, q.value(0).toDouble(), q.value(1).toDouble());
}

// An empty text means that no receipt was found. ArInformacio depends on this to leave its own
// text untouched, unlike the partner and list price texts, which return the fixed "no information"
// sentence.
QString BeszerzesiArInformacio(int termekId, const QDate &date)
{
    // The product is passed as a "?" marker inside the built SQL, and the id is bound to it. The
    // from part ends in "and " because the builder continues it with the product condition.
    QSqlQuery q = db::exec(DataModule1->MainConnection(),
                           UtolsoBeszerzesSQL(QStringLiteral("b.tizedesbeallitasok,bt.datum,bt.EGYSEGARNETTO,bt.EGYSEGARBRUTTO"),
                                              QStringLiteral("biztetel bt, bevetbizonylat b where b.id=bt.fejid and "),
                                              QStringLiteral("?"), date),
                           {termekId});
    if (!q.next())
        return QString();
    // A limit before today may hide newer receipts, so the wording then says that this is a last
    // price as of the past.
    return (date.isValid() && date < sys::today() ? QStringLiteral("Utolsó - múltbéli -") : QStringLiteral("Utolsó"))
         + QStringLiteral(" beszerzési ár (") + RovidDatum(q.value(1).toDate()) + QStringLiteral("):\r")
         + NettoBruttoSzoveg(TizedesJegy(q.value(0).toString(), 1), q.value(2).toDouble(), q.value(3).toDouble());
}

struct ArFelajanlas {
    const char *kod;
    const char *felirat;
};

// The position in this table is the combo box index, and the three functions at the end of the
// section share it. Reordering the rows shifts the meaning of an index, and NINCS has to stay
// first because unknown codes fall back to 0.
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
    return db::scalar(DataModule1->MainConnection(), QStringLiteral("select kedvezmeny from ugyfel where id=?"), {partnerId}).toDouble();
}

void TermekListaar(int termekId, double &net, double &gross)
{
    // Both results are cleared first, so product 0 and a missing product leave zeros rather than
    // the caller's old values.
    net = 0;
    gross = 0;
    if (termekId == 0)
        return;
    QSqlQuery q = db::exec(DataModule1->MainConnection(), QStringLiteral("select NETTOAR, BRUTTOAR from termek where id=?"), {termekId});
    if (q.next()) {
        net = q.value(0).toDouble();
        gross = q.value(1).toDouble();
    }
}

QString UtolsoBeszerzesiArSQL(bool net, const QString &termek, const QString &datum, int tizedes)
{
    // The subselect yields no row for a product that was never received; coalesce turns that into
    // 0. The result is an expression that can stand in a column list, and termek may be a column
    // of the outer query or a "?".
    return QStringLiteral("coalesce((%1),0)")
        .arg(UtolsoBeszerzesSQL(Kerekitve(net ? QStringLiteral("bt.egysegarnetto") : QStringLiteral("bt.egysegarbrutto"), tizedes),
                                QStringLiteral("biztetel bt where "), termek, datum));
}

QString SulyozottAtlagarSQL(bool net, const QString &termek, const QString &datum, int tizedes)
{
    // The summed amounts are divided by the summed quantities, so large receipts weigh more: 1000
    // for 10 pieces and 1500 for 30 give 2500/40 = 62.5. Unlike the last purchase price, lines
    // with a negative quantity count here too. A zero total quantity becomes NULL, which avoids a
    // division error and ends as 0 through coalesce.
    return QStringLiteral("coalesce((select %1 from biztetel bt where bt.fejtipus='%4' and bt.termekid=%2 %3),0)")
        .arg(Kerekitve(QStringLiteral("sum(bt.%1)/(CASE WHEN sum(bt.mennyiseg)<>0 THEN sum(bt.mennyiseg) ELSE NULL END)")
                           .arg(net ? QStringLiteral("netto") : QStringLiteral("brutto")),
                       tizedes),
             termek, DatumFeltetel(QStringLiteral("bt.datum"), datum), Bizonylat::Bevetelezes.tipus);
}

QString BeszerzesekSQL(bool net, int tizedes)
{
    // The caller binds two dates, both exclusive: first the lower bound, then the upper. Within a
    // product the rows run from old to new with the same tie-break as the last price look-up, so
    // the final row of a product is its latest purchase in that range.
    return QStringLiteral("select bt.termekid,%1 datum,%2 ar from biztetel bt where %3and bt.datum>? and bt.datum<? "
                          "order by bt.termekid,bt.datum,bt.fejid,bt.id")
        .arg(IdopontSQL(QStringLiteral("bt.datum")),
             Kerekitve(net ? QStringLiteral("bt.egysegarnetto") : QStringLiteral("bt.egysegarbrutto"), tizedes), BeszerzesFeltetel());
}

QString IdopontSQL(const QString &oszlop)
{
    // Times become whole microseconds since 1970, so one second after the epoch is 1000000 and
    // times can be compared as integers.
    return QStringLiteral("(extract(epoch from %1)*1000000)::bigint").arg(oszlop);
}

void UtolsoBeszerzesiAr(int termekId, double &net, double &gross, const QDate &date)
{
    net = 0;
    gross = 0;
    if (termekId == 0)
        return;
    const QString datum = date.isValid() ? SQLDatum(date) : QString();
    // Net and gross are two separate subselects with a marker each, hence the id is bound twice.
    // The -1 keeps the stored prices unrounded.
    QSqlQuery q = db::exec(DataModule1->MainConnection(),
                           QStringLiteral("select %1,%2").arg(UtolsoBeszerzesiArSQL(true, QStringLiteral("?"), datum, -1),
                                                               UtolsoBeszerzesiArSQL(false, QStringLiteral("?"), datum, -1)),
                           {termekId, termekId});
    if (q.next()) {
        net = q.value(0).toDouble();
        gross = q.value(1).toDouble();
    }
}

void CsusztatottAtlag::Tetel(QChar fejTipus, double keszletvaltozas, double egysegar)
{
    // An issue line without a stock change is priced by the walk but moves nothing.
    if (keszletvaltozas == 0)
        return;
    // A receipt changes the value by its own price, other movements by the average so far.
    // Receiving 10 at 100 and 10 at 200 gives 3000/20 = 150; issuing 5 then takes off 750, leaving
    // 2250 for 15, still 150. With no stock to divide by, the last known average is used.
    if (fejTipus == Bizonylat::Bevetelezes.tipus.front())
        m_ertek += keszletvaltozas * egysegar;
    else if (m_mennyiseg != 0)
        m_ertek += keszletvaltozas * (m_ertek / m_mennyiseg);
    else
        m_ertek += keszletvaltozas * m_atlag;
    // Rounding to six decimals removes binary remainders. Without it 0.1 + 0.2 - 0.3 would leave
    // about 5.5e-17 in stock, and the value would be divided by that.
    m_mennyiseg = Kerekites(6, m_mennyiseg + keszletvaltozas);
    // At exactly zero neither branch runs, so the average survives an emptied stock and can price
    // a later movement.
    if (m_mennyiseg > 0) {
        m_atlag = m_ertek / m_mennyiseg;
    } else if (m_mennyiseg < 0) {
        // A negative stock starts the walk again; the average keeps its last value.
        m_mennyiseg = 0;
        m_ertek = 0;
    }
}

QString CsusztatottAtlagarSQL(bool net, const QDate &date, const QString &termekFeltetel, bool kiadasokIs)
{
    // CsusztatottAtlagSeta finds these columns by name, so the aliases must stay. On the same
    // date, incoming lines sort before outgoing ones, so goods received and issued in one day are
    // priced after the receipt. With kiadasokIs, issue lines that move no stock are delivered as
    // well, for callers that need an average beside them.
    return QStringLiteral("select termekid,id,fejtipus,keszletvaltozas,(CASE WHEN keszletvaltozas>0 THEN 1 ELSE 2 END) as CALCSORREND,"
                          "%1 as ear from biztetel where %4 and fejtipus<>'%5' and %2 %3"
                          "order by termekid,datum,calcsorrend,fejtipus,id")
        .arg(net ? QStringLiteral("egysegarnetto") : QStringLiteral("egysegarbrutto"), termekFeltetel,
             DatumFeltetel(QStringLiteral("datum"), date),
             kiadasokIs ? QStringLiteral("(keszletvaltozas<>0 or fejtipus='%1')").arg(Bizonylat::Kiadas.tipus) : QStringLiteral("keszletvaltozas<>0"),
             Bizonylat::Atadas.tipus);
}

QString CsusztatottAtlagTermekek(const QList<int> &termekIdk)
{
    QStringList idk;
    idk.reserve(termekIdk.size());
    for (const int id : termekIdk)
        idk << QString::number(id);
    // An empty list gives '{}', which matches no product, where an empty "in ()" would be a syntax
    // error.
    return QStringLiteral("termekid=any('{%1}'::integer[])").arg(idk.join(QLatin1Char(',')));
}

// The SQL must deliver the lines grouped by product and in time order, as CsusztatottAtlagarSQL
// does; the walk does not sort. sorUtan and beolvasva may be left empty, but termekVege is called
// without a test and has to be set.
void CsusztatottAtlagSeta(const QString &sql, const std::function<void(const CsusztatottAtlagSor &sor, double atlag)> &sorUtan,
                          const std::function<void(int termekId, double atlag)> &termekVege,
                          const std::function<void(qsizetype sorok)> &beolvasva, const QVariantList &ertekek)
{
    // The lines are read before the walk, 32 bytes each, so that the callbacks may run statements on
    // the connection: one ordered read is several times faster than a server cursor over the same
    // lines, which cannot sort in parallel. They arrive a row at a time, so that libpq never holds
    // the whole answer, and their cells are read from its text: a QVariant apiece would cost more
    // than the walk.
    db::GrowingArray<CsusztatottAtlagSor> sorok;
    int termek = -1;
    int id = -1;
    int tipus = -1;
    int valtozas = -1;
    int ar = -1;
    db::readRows(DataModule1->MainConnection(), sql, ertekek, [&](const db::TextRows &r) {
        // The column positions are looked up once, from the first batch of rows, and reused for
        // the later batches.
        if (termek < 0) {
            termek = r.column("termekid");
            id = r.column("id");
            tipus = r.column("fejtipus");
            valtozas = r.column("keszletvaltozas");
            ar = r.column("ear");
        }
        for (int i = 0; i < r.size(); ++i)
            sorok.push_back({r.integer(i, termek), r.integer(i, id), r.firstChar(i, tipus), r.real(i, valtozas), r.real(i, ar)});
    });
    // This runs once before the walk, even when nothing was read, and so can serve to set up a
    // progress display.
    if (beolvasva)
        beolvasva(qsizetype(sorok.size()));
    CsusztatottAtlag atlag;
    for (size_t i = 0; i < sorok.size(); ++i) {
        const CsusztatottAtlagSor &sor = sorok[i];
        // A new product id closes the previous product. The accumulator is then replaced, or the
        // stock and average of one product would flow into the next.
        if (i > 0 && sor.termekId != sorok[i - 1].termekId) {
            termekVege(sorok[i - 1].termekId, atlag.Atlagar());
            atlag = CsusztatottAtlag();
        }
        // The line is applied first, so sorUtan receives the average that holds after it.
        atlag.Tetel(sor.fejTipus, sor.keszletvaltozas, sor.egysegar);
        if (sorUtan)
            sorUtan(sor, atlag.Atlagar());
    }
    // The last product has no successor to close it, so it is reported here; without lines
    // termekVege is not called.
    if (!sorok.empty())
        termekVege(sorok.back().termekId, atlag.Atlagar());
}

double CsusztatottAtlagar(int termekId, bool net, const QDate &date)
{
    if (termekId == 0)
        return 0;
    // Stays 0 when the product has no movement up to the date, since the closing callback then
    // does not run.
    double eredmeny = 0;
    CsusztatottAtlagSeta(CsusztatottAtlagarSQL(net, date, QStringLiteral("termekid=%1").arg(termekId)), {},
                         [&eredmeny](int, double atlag) { eredmeny = atlag; });
    return eredmeny;
}

double SulyozottAtlagar(int termekId, bool net, const QDate &date)
{
    if (termekId == 0)
        return 0;
    // Rounded on the server to the current unit price decimals, whereas CsusztatottAtlagar returns
    // its average unrounded.
    return db::scalar(DataModule1->MainConnection(),
                      QStringLiteral("select ")
                          + SulyozottAtlagarSQL(net, QStringLiteral("?"), date.isValid() ? SQLDatum(date) : QString(), Futas.EgysegarTizedes),
                      {termekId})
        .toDouble();
}

QString ArInformacio(int partnerId, int termekId, const QDate &date)
{
    // The sign of partnerId selects the first part of the text: positive gives the partner's last
    // price, negative the list price, and 0 leaves room for the purchase price alone.
    if (termekId <= 0)
        return NincsArinformacio;
    try {
        QString text = NincsArinformacio;
        if (partnerId > 0)
            text = PartnerArInformacio(partnerId, termekId);
        else if (partnerId < 0)
            text = ListaarInformacio(termekId);
        // Purchase prices are added for users who hold this right. If nothing else was found, the
        // purchase price replaces the "no information" sentence instead of following it.
        if (JogosultsagVizsgalat(Jog::BeszerzesiarMegtekint.kod, Futas.AktCegID, Futas.AktFelhasznaloID, true)) {
            const QString beszerzes = BeszerzesiArInformacio(termekId, date);
            if (!beszerzes.isEmpty())
                text = (text == NincsArinformacio ? QString() : text + QStringLiteral("\r\r")) + beszerzes;
        }
        return text;
    } catch (const db::SqlError &) {
        // A failed query gives an empty text, which differs from the sentence for a product
        // without prices.
        return QString();
    }
}

// Compares the net prices in the temporary table with the last net purchase price, through a
// subselect tied to the product of the line. A product that was never received gives NULL there,
// the comparison is then not true, and no warning appears. Products without stock handling are
// left out as well.
void UtbeszarAlattiFigyelmeztetes(const QString &fejTipus, const QString &tempTable, const QDate &date)
{
    Q_UNUSED(fejTipus)
    if (BeallitasOlvas(Beall::UtbeszarFigyelmeztetes) != QLatin1String("1"))
        return;
    // Prices are compared to four decimals on the server, in exact numbers: in binary floating point
    // 0.57 times 10000 truncates to 5699, level with a price of 0.5699.
    QSqlQuery q = db::exec(DataModule1->MainConnection(),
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

// Has two modes. A positive termekId is returned unchanged when that product may not be
// discounted. Otherwise the temporary table is searched and the result is the id of the first
// offending line, not a product id. 0 means nothing found, or a failed query.
int NemKedvezmenyezhetoTermek(int termekId, const QString &tempTable)
{
    try {
        if (termekId > 0)
            return db::exists(DataModule1->MainConnection(), QStringLiteral("select t.id from termek t where t.id=? and t.nincskedvezmeny='T'"), {termekId})
                     ? termekId
                     : 0;
        return db::scalar(DataModule1->MainConnection(), QStringLiteral("select tmp.id from %1 tmp, termek t where tmp.termekid=t.id "
                                                         "and t.nincskedvezmeny='T' and tmp.kedvezmeny>0 order by tmp.id limit 1")
                                              .arg(TempTablaNev(tempTable)))
            .toInt();
    } catch (const db::SqlError &) {
        return 0;
    }
}

bool EgysegarakUjraszamitasa(bool grossBase, int decimals)
{
    Folyamatban().Mutat(QStringLiteral("Egységárak újraszámítása..."));
    // Lets the progress window paint before the work below occupies the event loop.
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QSqlDatabase conn = DataModule1->MainConnection();
    // The prices are read inside the transaction, and a product changed meanwhile by another
    // workstation (its version counter moved) fails the whole run.
    const bool ok = db::transaction(conn, [&] {
        // The rows are collected before the first update, so the query is not still being stepped
        // through while its table changes.
        QList<QVariantList> termekek;
        QSqlQuery q = db::exec(conn, QStringLiteral("select t.id, t.nettoar, t.bruttoar, t.buildno,a.kulcs from termek t, afakulcs a "
                                                    "where t.afakod=a.id order by t.id"));
        while (q.next())
            termekek.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
        for (const QVariantList &termek : termekek) {
            const double kulcs = termek.at(4).toDouble();
            double netto = termek.at(1).toDouble();
            double brutto = termek.at(2).toDouble();
            // The base price is rounded first and the other one derived from the rounded value, so
            // the stored pair belongs together: with 0 decimals a net price of 99.6 becomes 100,
            // and the tax is worked out from 100.
            if (grossBase) {
                brutto = Kerekites(decimals, brutto);
                netto = NettoBruttobol(decimals, brutto, kulcs);
            } else {
                netto = Kerekites(decimals, netto);
                brutto = Kerekites(decimals, netto + AfaNettobol(decimals, netto, kulcs));
            }
            // The version counter read with the row goes along with the update. The throw ends the
            // loop at the first product not written.
            if (db::updateVersioned(conn, QStringLiteral("termek"), QStringLiteral("nettoar=?, bruttoar=?"), {netto, brutto}, termek.at(0),
                                    termek.at(3).toInt())
                != db::Versioned::Written)
                throw db::SqlError(QStringLiteral("update termek"), QSqlError(QStringLiteral("A termék közben megváltozott.")));
        }
    });
    // Undoes the override cursor, which Qt keeps on a stack, before the message box can open;
    // otherwise the user would face it with a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok)
        Figyelmeztetes(QStringLiteral("Az egységárak újraszámítása nem sikerült!"), QStringLiteral("Figyelmeztetés"));
    Folyamatban().close();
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
    // An unknown or empty code selects the first entry, NINCS.
    return 0;
}

QString GetArFelajanlasStrFromItemIndex(int index)
{
    // Also covers -1, the index of a combo box without a selection.
    if (index < 0 || index >= int(std::size(ArFelajanlasok)))
        return QStringLiteral("NINCS");
    return QLatin1String(ArFelajanlasok[index].kod);
}
