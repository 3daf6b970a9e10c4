/*
 * Builds and runs the grouped query behind the turnover charts and puts its labels and titles into
 * words. ForgalomStatAdatok drives the work: ForgalomStatSQL first turns the filter snapshot into
 * conditions, and these decide which tables join the header table; then the rows are placed into
 * one series of points per year. Aliases tie the pieces together: sz is the header, szt the lines,
 * ug the partner and te the product, so a condition may name an alias only if the matching join is
 * added. The yearly breakdown goes its own way in both steps, with no year range and no filling of
 * gaps.
 */
#include "reports/grafikonsql.h"

#include "core/bizonylattipusok.h"
#include "core/common.h"
#include "platform/db/query.h"

#include <QSqlQuery>
#include <utility>

const QStringList GrafikonBontasok{QStringLiteral("Hét napjai"), QStringLiteral("Hónap napjai"), QStringLiteral("Havi"),
                                   QStringLiteral("Negyedéves"), QStringLiteral("Éves")};

QStringList GrafikonListak(const QString &tabla)
{
    // Letter case in the table name does not matter, and a name other than SZALLITOLEVEL gets the
    // receipt texts.
    if (tabla.compare(QLatin1String("SZALLITOLEVEL"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Nettó fogyás értéke"), QStringLiteral("Bruttó fogyás értéke"), QStringLiteral("Bizonylatok darabszáma"),
                QStringLiteral("Kiadott mennyiségek")};
    return {QStringLiteral("Nettó bevételezés"), QStringLiteral("Bruttó bevételezés"), QStringLiteral("Bizonylatok darabszáma"),
            QStringLiteral("Beszerzett mennyiségek")};
}

GrafikonMertek GrafikonMertekSzovegbol(const QString &lista)
{
    // The test looks for a word inside the texts of GrafikonListak, so rewording an item there
    // must keep "darabszáma" or "mennyiségek" in it. A text with neither word counts as a value
    // measure.
    if (lista.contains(QStringLiteral("darabszáma")))
        return GrafikonMertek::Darab;
    if (lista.contains(QStringLiteral("mennyiségek")))
        return GrafikonMertek::Mennyiseg;
    return GrafikonMertek::Ertek;
}

namespace {

bool Kiadas(const QString &tabla)
{
    return tabla.compare(QLatin1String("SZALLITOLEVEL"), Qt::CaseInsensitive) == 0;
}

// The conditions, each telling which tables its alias needs.
struct Feltetelek {
    QStringList where;
    QStringList leiras;
    // Each flag stands for one join: ugyfel for ug, termek for te, tetel for szt. ForgalomStatSQL
    // reads them to extend the from clause.
    bool ugyfel = false, termek = false, tetel = false;
};

using F = SzuroMezoFajta;
using A = GrafikonFeltetelek;

const QList<SzuroMezo<A>> &FejMezok()
{
    // The entries hold pointers to members, not values, so one list built at the first call serves
    // every later filter snapshot.
    static const QList<SzuroMezo<A>> mezok{
        {.fajta = F::Szoveg, .kifejezes = QStringLiteral("sz.ugyfelnev"), .leiras = QStringLiteral("a partner neve"), .ertek = &A::ugyfelnev,
         .mod = &A::ugyfelnevMod, .azonosito = &A::partnerId, .azonositoKifejezes = QStringLiteral("sz.ugyfelid"),
         .azonositoLeiras = QStringLiteral("partner kódja: "), .azonositoNevvel = true}};
    return mezok;
}

// The conditions that need the issue or receipt lines.
const QList<SzuroMezo<A>> &TetelMezok()
{
    static const QList<SzuroMezo<A>> mezok{
        {.fajta = F::Szoveg, .kifejezes = QStringLiteral("szt.termeknev"), .leiras = QStringLiteral("a termék neve"), .ertek = &A::termeknev,
         .mod = &A::termeknevMod, .azonosito = &A::termekId, .azonositoKifejezes = QStringLiteral("szt.termekid"),
         .azonositoLeiras = QStringLiteral("a termék belső sorszáma: "), .azonositoNevvel = true},
        {.fajta = F::Szoveg, .kifejezes = QStringLiteral("szt.termekkod"), .leiras = QStringLiteral("a termékkód"), .ertek = &A::termekkod,
         .mod = &A::termekkodMod},
        {.fajta = F::Szoveg, .kifejezes = QStringLiteral("szt.cikkszam"), .leiras = QStringLiteral("a cikkszám"), .ertek = &A::cikkszam,
         .mod = &A::cikkszamMod},
        {.fajta = F::Szoveg, .kifejezes = QStringLiteral("szt.vtsz"), .leiras = QStringLiteral("a Vtsz/Szj/Teszor"), .ertek = &A::vtsz,
         .mod = &A::vtszMod},
        {.fajta = F::Szoveg, .kifejezes = QStringLiteral("szt.mee"), .leiras = QStringLiteral("a mennyiségi egység"), .ertek = &A::mee,
         .mod = &A::meeMod},
        {.fajta = F::Lista, .kifejezes = QStringLiteral("szt.raktarid"), .leiras = QStringLiteral("érintett raktár"), .lista = &A::raktarak},
        {.fajta = F::Lista, .kifejezes = QStringLiteral("szt.afakod"), .leiras = QStringLiteral("az ÁFA kulcs"), .lista = &A::afakulcsok}};
    return mezok;
}

// Collects the conditions and their descriptions side by side, in the order of the calls, which is
// also the order in which the user reads them. The results of the calls on line, partner and
// product fields become the join flags; those on sz fields are dropped, because the header table
// is in every statement.
Feltetelek FeltetelekEpitese(const GrafikonFeltetelek &f)
{
    Feltetelek k;
    QStringList &w = k.where;
    QStringList &d = k.leiras;
    DatumSzures(w, d, QStringLiteral("sz.kelt"), f.datumtol, f.datumig, QStringLiteral("a bizonylat kelte"));
    SzuroMezokFeltetele(FejMezok(), f, w, d);
    k.tetel = SzuroMezokFeltetele(TetelMezok(), f, w, d);
    k.ugyfel = SzuresListaFeltetel(w, d, f.partnercsoportok, QStringLiteral("ug.csoport1"), QStringLiteral("a partnercsoport"));
    k.termek = SzuresListaFeltetel(w, d, f.termekcsoportok, QStringLiteral("te.csoport1"), QStringLiteral("a termékcsoport"));
    // Products are reached through szt.termekid, so a product group condition needs the lines even
    // when no line field is filtered.
    k.tetel |= k.termek;
    SzuresListaFeltetel(w, d, f.felhasznalok, QStringLiteral("sz.felhasznalonev"), QStringLiteral("a felhasználó neve"));
    return k;
}

// The position of a row on the axis.
QString Tengely(GrafikonBontas bontas)
{
    // PostgreSQL counts dow from 0 for Sunday, so adding 1 gives Sunday 1, Monday 2 and Saturday
    // 7. The other parts of the date are used as they come.
    switch (bontas) {
    case GrafikonBontas::HetNapjai:
        return QStringLiteral("(extract(dow from sz.kelt)::int + 1)");
    case GrafikonBontas::HonapNapjai:
        return QStringLiteral("extract(day from sz.kelt)::int");
    case GrafikonBontas::Havi:
        return QStringLiteral("extract(month from sz.kelt)::int");
    case GrafikonBontas::Negyedeves:
        return QStringLiteral("extract(quarter from sz.kelt)::int");
    case GrafikonBontas::Eves:
        break;
    }
    // For the yearly breakdown the position equals the ev column, so grouping by both still gives
    // one row per year.
    return QStringLiteral("extract(year from sz.kelt)::int");
}

// The kelt range of the years first to last.
QString Idoszak(int elso, int utolso)
{
    // The upper bound is the first day after the range and is excluded: for 2022 to 2023 it is 1
    // January 2024, so the whole of 31 December 2023 is kept even if kelt carries a time.
    return QStringLiteral("and sz.kelt>=%1 and sz.kelt<%2 ").arg(SQLDatum(QDate(elso, 1, 1)), SQLDatum(QDate(utolso + 1, 1, 1)));
}

} // namespace

GrafikonUtasitas ForgalomStatSQL(const GrafikonLekerdezes &l, int elsoEv, int utolsoEv, const GrafikonFeltetelek &f)
{
    GrafikonUtasitas u;
    const Feltetelek k = FeltetelekEpitese(f);
    u.leiras = k.leiras;
    // Tells whether the user's filter narrowed the figures. The year range is added later and does
    // not count.
    u.szurt = !k.where.isEmpty();
    // Quantities exist only on the lines, so that measure joins them even without a line
    // condition.
    const bool tetel = k.tetel || l.mertek == GrafikonMertek::Mennyiseg;

    QString from = QStringLiteral("from ") + l.tabla + QStringLiteral(" sz");
    QString relacio;
    if (k.ugyfel) {
        from += QStringLiteral(", ugyfel ug");
        relacio += QStringLiteral("and sz.ugyfelid=ug.id ");
    }
    if (k.termek) {
        from += QStringLiteral(", termek te");
        relacio += QStringLiteral("and szt.termekid=te.id ");
    }
    if (tetel) {
        from += QStringLiteral(", biztetel szt");
        // Issue and receipt lines are both read from biztetel, so fejid alone does not pick the
        // right header; the type has to match as well.
        relacio += QStringLiteral("and sz.id=szt.fejid and szt.fejtipus='%1' ").arg(Kiadas(l.tabla) ? Bizonylat::Kiadas.tipus : Bizonylat::Bevetelezes.tipus);
    }
    from += QLatin1Char(' ');
    const QString feltetelek = relacio + k.where.join(QStringLiteral("\n "));

    const QString oszlop = (l.brutto ? QStringLiteral("brutto") : QStringLiteral("netto"));
    QString ertek;
    switch (l.mertek) {
    case GrafikonMertek::Ertek:
        // Each amount is rounded before summing: with 0 decimals, 10.4 and 10.4 give 20, not 21.
        // Once the lines are joined the amount must come from szt, since a header amount would be
        // repeated for each matching line and would include lines the filter left out.
        ertek = QStringLiteral("coalesce(sum(round(%1,%2)),0)").arg((tetel ? QStringLiteral("szt.") : QStringLiteral("sz.")) + oszlop).arg(l.tizedes);
        break;
    case GrafikonMertek::Mennyiseg:
        ertek = QStringLiteral("coalesce(sum(szt.mennyiseg),0)");
        break;
    case GrafikonMertek::Darab:
        // The join gives one row per line, so a document with three matching lines would count
        // three times without distinct.
        ertek = QStringLiteral("cast(count(%1) as decimal(19,0))").arg(tetel ? QStringLiteral("distinct szt.fejid") : QStringLiteral("sz.id"));
        break;
    }
    ertek += QStringLiteral(" ertek ");

    const bool eves = l.bontas == GrafikonBontas::Eves;
    // The constant condition on sz.id lets every later part begin with "and", whether or not there
    // are any. Column order matters: ForgalomStatAdatok reads ev, xtengely and ertek by position.
    u.sql = QStringLiteral("select extract(year from sz.kelt)::int ev, ") + Tengely(l.bontas) + QStringLiteral(" xtengely,") + ertek
            + QLatin1Char('\n') + from + QStringLiteral("\nwhere sz.id>0 ") + (eves ? QString() : Idoszak(elsoEv, utolsoEv)) + feltetelek
            + QStringLiteral("\ngroup by 1, 2\norder by 1, 2");
    u.hezagKitoltes = !eves;
    return u;
}

QString GrafikonTengelyFelirat(GrafikonBontas bontas, int x)
{
    switch (bontas) {
    case GrafikonBontas::HetNapjai:
        return NapNev(x);
    case GrafikonBontas::Havi:
        return HonapNev(x, true);
    case GrafikonBontas::Negyedeves:
        return QStringLiteral("%1. negyedév").arg(x);
    case GrafikonBontas::HonapNapjai:
    case GrafikonBontas::Eves:
        break;
    }
    // Days and years are shown as the number with a full stop, such as "15. ".
    return QStringLiteral("%1. ").arg(x);
}

GrafikonAdatok ForgalomStatAdatok(const QSqlDatabase &conn, const GrafikonLekerdezes &l, int elsoEv, int utolsoEv,
                                  const GrafikonFeltetelek &f)
{
    const GrafikonUtasitas u = ForgalomStatSQL(l, elsoEv, utolsoEv, f);
    GrafikonAdatok adatok{{}, u.leiras, u.szurt};
    // Every position of the breakdown starts at 0; Sunday (1) comes after Saturday as 8, so that
    // the axis runs from Monday (2) to Sunday (8).
    const auto [elso, utolso] = !u.hezagKitoltes                             ? std::pair(1, 0)
                                : l.bontas == GrafikonBontas::HetNapjai   ? std::pair(2, 8)
                                : l.bontas == GrafikonBontas::HonapNapjai ? std::pair(1, 31)
                                : l.bontas == GrafikonBontas::Negyedeves  ? std::pair(1, 4)
                                                                          : std::pair(1, 12);
    // With the yearly breakdown elso is 1 and utolso 0, so the loop does not run and the series
    // start empty.
    QList<chart::Point> ures;
    for (int x = elso; x <= utolso; ++x)
        ures.append({double(x), 0, GrafikonTengelyFelirat(l.bontas, x)});
    // There is one series for each year asked for, even where the year has no rows: 2021 to 2023
    // gives three, each a copy of the prepared points.
    adatok.sorozatok = QList<QList<chart::Point>>(utolsoEv - elsoEv + 1, ures);
    QSqlQuery query = db::exec(conn, u.sql);
    while (query.next()) {
        const int x = query.value(1).toInt();
        const double ertek = query.value(2).toDouble();
        if (!u.hezagKitoltes) {
            // A yearly row belongs to no single series, so its point is appended to all of them,
            // in the year order of the query.
            for (QList<chart::Point> &pontok : adatok.sorozatok)
                pontok.append({double(x), ertek, GrafikonTengelyFelirat(l.bontas, x)});
            continue;
        }
        const int hely = l.bontas == GrafikonBontas::HetNapjai && x == 1 ? 8 : x;
        // Both indexes rely on the statement: its year range keeps the first within the series,
        // and the breakdown keeps the second within the prepared points. For weekdays elso is 2,
        // so Monday lands at 0 and Sunday, moved from 1 to 8, at 6.
        adatok.sorozatok[query.value(0).toInt() - elsoEv][hely - elso].value = ertek;
    }
    return adatok;
}

QString GrafikonCimSzoveg(const GrafikonLekerdezes &l, const QString &lista, const QString &yl)
{
    const QString w = Kiadas(l.tabla) ? QStringLiteral("fogyás értéke") : QStringLiteral("bevételezés");
    const QString n = l.brutto ? QStringLiteral("bruttó") : QStringLiteral("nettó");
    const QString ev = QStringLiteral(" (") + yl + QLatin1Char(')');
    // Day breakdowns name the measure first and the breakdown after it, so here the measure text
    // opens the title.
    const auto napok = [&](const QString &szerint) {
        switch (l.mertek) {
        case GrafikonMertek::Ertek:
            return ElsoBetuNagy(n) + QLatin1Char(' ') + w + szerint + ev;
        case GrafikonMertek::Mennyiseg:
            return lista + szerint + ev;
        case GrafikonMertek::Darab:
            break;
        }
        return QStringLiteral("Bizonylat darabszámok") + szerint + ev;
    };
    // Here the breakdown opens the title and the measure follows in lower case: monthly net issues
    // with yl "2023" give "Havi nettó fogyás értéke (2023)".
    const auto idoszak = [&](const QString &elotag, const QString &vege) {
        switch (l.mertek) {
        case GrafikonMertek::Ertek:
            return elotag + n + QLatin1Char(' ') + w + vege;
        case GrafikonMertek::Mennyiseg:
            return elotag + lista.toLower() + vege;
        case GrafikonMertek::Darab:
            break;
        }
        return elotag + QStringLiteral("bizonylat darabszámok") + vege;
    };
    switch (l.bontas) {
    case GrafikonBontas::HetNapjai:
        return napok(QStringLiteral(" a hét napjai szerint"));
    case GrafikonBontas::HonapNapjai:
        return napok(QStringLiteral(" a hónap napjai szerint"));
    case GrafikonBontas::Havi:
        return idoszak(QStringLiteral("Havi "), ev);
    case GrafikonBontas::Negyedeves:
        return idoszak(QStringLiteral("Negyedéves "), ev);
    case GrafikonBontas::Eves:
        break;
    }
    // No year is appended, because the yearly figures are not limited to the chosen years.
    return idoszak(QStringLiteral("Éves "), QString());
}
