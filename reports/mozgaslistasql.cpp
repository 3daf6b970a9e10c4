#include "reports/mozgaslistasql.h"

#include "core/common.h"

const QStringList MozgasKeszletkezelesek{QStringLiteral("csak a készletkezeléses termékek"),
                                         QStringLiteral("csak a nem készletkezeléses termékek"), QStringLiteral("minden tétel")};

MozgasFej MozgasFejKifejezesek(const QString &fejTipus)
{
    const QString ures = QStringLiteral("cast('' as citext)");
    if (fejTipus == Bizonylat::Kiadas.tipus)
        return {QStringLiteral("sz.ugyfelnev"), QStringLiteral("sz.ugyfelid"), QStringLiteral("sz.megrendelesszama"), QStringLiteral("sz.bizonylatszam")};
    if (fejTipus == Bizonylat::Bevetelezes.tipus)
        return {QStringLiteral("sz.ugyfelnev"), QStringLiteral("sz.ugyfelid"), QStringLiteral("sz.hivatkozasiszam"), QStringLiteral("sz.bizonylatszam")};
    if (fejTipus == Bizonylat::Atadas.tipus)
        return {ures, QStringLiteral("0"), QStringLiteral("sz.hivatkozasiszam"), QStringLiteral("sz.bizonylatszam")};
    return {ures, QStringLiteral("0"), ures, QStringLiteral("cast(cast(sz.id as text) as citext)")};
}

namespace {

// The rows are the lines of one picked product.
bool EgyTermek(const MozgasListaFeltetelek &f)
{
    return f.termeknevMod == 3 && f.termekId != 0;
}

bool TermekJoin(const MozgasListaFeltetelek &f)
{
    return !SzuresListaUres(f.termekcsoportok) || f.keszletkezeles < 2;
}

bool PolchelyJoin(const MozgasListaFeltetelek &f)
{
    return f.polchelyKezeles && !f.polchely.trimmed().isEmpty();
}

// What a line, written as sor, looks up by key, at most one row each: its VAT key, its warehouse
// and, with shelf handling, its shelf (without it, a blank of the shelf's text type).
struct Kikeresesek {
    QString mezok, kapcsolatok;
};

Kikeresesek Kikereses(const MozgasListaFeltetelek &f, const QString &sor)
{
    Kikeresesek k{QStringLiteral("a.rovidnev as afakulcs, r.megnevezes as raktarneve"),
                  QStringLiteral(" left join afakulcs a on a.id=%1.afakod left join raktar r on r.id=%1.raktarid ").arg(sor)};
    if (f.polchelyKezeles) {
        k.mezok += QStringLiteral(", p2.azonosito as polchelyazonosito");
        k.kapcsolatok += QStringLiteral("left join polchely p2 on p2.raktarid=%1.raktarid and p2.termekid=%1.termekid ").arg(sor);
    } else {
        k.mezok += QStringLiteral(", cast('' as citext) as polchelyazonosito");
    }
    return k;
}

// One product's lines carry the keys of their look-ups, which follow the union.
QStringList Mezok(const BizonylatTipus &t, const MozgasFej &k, const MozgasListaFeltetelek &f)
{
    const QString q = QString::number(f.mennyisegTizedes);
    const QString r = QString::number(f.reszosszegTizedes);
    const QString e = QString::number(f.egysegarTizedes);
    return {QStringLiteral("select cast('%1' as citext) as bizonylattipus,%2 as ugyfelid,%3 as ugyfelnev,%4 as bizonylatszam,%5 as hivszam,")
                .arg(t.nev, k.id, k.nev, k.szam, k.hivszam),
            QStringLiteral("szt.fejtipus,szt.datum,szt.id,szt.fejid,szt.termekid,szt.termeknev,szt.termekkod,szt.cikkszam,szt.vtsz,szt.mee,"),
            QStringLiteral("szt.kedvezmeny,substring(szt.megjegyzes,1,255) as megjegyzes, "),
            QStringLiteral("round(szt.keszletvaltozas,%1) keszletvaltozas, szt.keszletvaltozas as valtozas, ").arg(q),
            QStringLiteral("(CASE WHEN szt.keszletvaltozas>0 THEN 1 ELSE 2 END) as CALCSORREND,"),
            QStringLiteral("round(szt.netto,%1) netto, round(szt.afa,%1) afa, round(szt.brutto,%1) brutto, ").arg(r),
            QStringLiteral("round(szt.egysegarnetto,%1) egysegarnetto, round(szt.egysegarbrutto,%1) egysegarbrutto, ").arg(e),
            EgyTermek(f) ? QStringLiteral("szt.afakod, szt.raktarid ") : QStringLiteral("szt.afakulcs, szt.raktarneve, szt.polchelyazonosito ")};
}

// The lines with their look-ups; only the columns the kinds' statements and the line conditions read.
QString Tetelek(const MozgasListaFeltetelek &f)
{
    const Kikeresesek k = Kikereses(f, QStringLiteral("szt"));
    return QStringLiteral("select szt.id,szt.fejtipus,szt.fejid,szt.raktarid,szt.termekid,szt.termeknev,szt.termekkod,szt.cikkszam,"
                          "szt.vtsz,szt.mee,szt.mennyiseg,szt.egysegarnetto,szt.egysegarbrutto,szt.netto,szt.afa,szt.brutto,"
                          "szt.afakod,szt.megjegyzes,szt.kedvezmeny,szt.keszletvaltozas,szt.datum, %1 from biztetel szt%2")
        .arg(k.mezok, k.kapcsolatok);
}

// The document and partner conditions.
void FejFeltetelek(const MozgasFej &k, const MozgasListaFeltetelek &f, SqlFeltetel &sql, QStringList &leiras)
{
    DatumSzures(sql, leiras, QStringLiteral("szt.datum"), f.kelttol, f.keltig, QStringLiteral("a dátum"));
    SzovegSzures(sql, leiras, f.bizonylatszam, f.bizonylatszamMod, k.szam, QStringLiteral("a bizonylatszám"));
    SzovegSzures(sql, leiras, f.hivszam, f.hivszamMod, k.hivszam, QStringLiteral("a hivatkozási szám"));
    if (f.ugyfelnevMod == 3 && f.partnerId != 0)
        AzonositoSzures(sql, leiras, f.partnerId, k.id, QStringLiteral("partner kódja: "));
    else
        SzovegSzures(sql, leiras, f.ugyfelnev, f.ugyfelnevMod, k.nev, QStringLiteral("a partner neve"));
    SzuresListaFeltetel(sql, leiras, f.partnercsoportok, QStringLiteral("u.csoport1"), QStringLiteral("a partnercsoport"));
    SzuresListaFeltetel(sql, leiras, f.felhasznalok, QStringLiteral("sz.felhasznalonev"), QStringLiteral("a felhasználó neve"));
    if (f.keszletkezeles < 2) {
        sql << (f.keszletkezeles == 0 ? QStringLiteral(" AND (t.keszletkezeles='T') ") : QStringLiteral(" AND (t.keszletkezeles is null) "));
        leiras << MozgasKeszletkezelesek.at(f.keszletkezeles) + QLatin1Char(',');
    }
}

// The lines are written as "szt", whatever the kind.
const BizonylatSzuresMezok TetelMezok{.tetel = QStringLiteral("szt")};

// One kind's statement over the lines of sorok, named "szt"; its own description lines go into sajat,
// the transfer warehouses' straight into kozos.
SqlFeltetel TipusSelect(const BizonylatTipus &t, bool elso, const MozgasListaFeltetelek &f, const QString &sorok, QStringList &sajat,
                        QStringList &kozos)
{
    const MozgasFej k = MozgasFejKifejezesek(t.tipus);
    SqlFeltetel sql;
    if (!elso)
        sql << QStringLiteral("UNION ALL ");
    sql << Mezok(t, k, f);
    const bool ugyfel = !SzuresListaUres(f.partnercsoportok);
    const bool termek = TermekJoin(f);
    const bool polc = PolchelyJoin(f);
    QString from = QStringLiteral("from %1, %2 sz ").arg(sorok, t.fejTabla);
    if (ugyfel)
        from += QStringLiteral(",ugyfel u ");
    if (termek)
        from += QStringLiteral(",termek t ");
    if (polc)
        from += QStringLiteral(",polchely p ");
    sql << from;
    sql << QStringLiteral("where sz.id=szt.fejid AND szt.fejtipus='%1' ").arg(t.tipus);
    if (termek)
        sql << QStringLiteral("AND t.id=szt.termekid ");
    if (ugyfel)
        sql << QStringLiteral("AND u.id=%1 ").arg(k.id);
    if (polc) {
        sql << QStringLiteral("AND p.raktarid=szt.raktarid AND p.termekid=szt.termekid ");
        SzovegSzures(sql, sajat, f.polchely, f.polchelyMod, QStringLiteral("p.azonosito"), QStringLiteral("az aktuális polchely"));
    }
    FejFeltetelek(k, f, sql, sajat);
    if (t.tipus == Bizonylat::Atadas.tipus) {
        SzuresListaFeltetel(sql, kozos, f.forrasRaktarak, QStringLiteral("sz.forrasraktar"), QStringLiteral("átadásnál árukiadó raktár"));
        SzuresListaFeltetel(sql, kozos, f.celRaktarak, QStringLiteral("sz.celraktar"), QStringLiteral("átadásnál bevételező raktár"));
    }
    BizonylatTetelSzures(sql, sajat, f, TetelMezok);
    return sql;
}

} // namespace

MozgasListaUtasitas MozgasListaSQL(const MozgasListaFeltetelek &f)
{
    MozgasListaUtasitas u;
    QStringList tipusok, fejtipusok;
    for (qsizetype i = 0; i < MozgasBizonylatTipusok.size(); ++i)
        if (f.tipusok[i]) {
            tipusok << QLatin1Char(' ') + MozgasBizonylatTipusok.at(i).nev + QLatin1Char(',');
            fejtipusok << QStringLiteral("'%1'").arg(MozgasBizonylatTipusok.at(i).tipus);
        }
    if (tipusok.size() < MozgasBizonylatTipusok.size())
        u.leiras << QStringLiteral("a bizonylat típusa szerint:") + tipusok.join(QString());
    // One picked product's lines are few beside the headers of a kind, which the joins over all the
    // lines would each read and hash whole: its lines of the ticked kinds are read once, and each kind
    // looks its headers up by key.
    u.egyTermek = EgyTermek(f);
    const QString sorok = u.egyTermek ? QStringLiteral("szt") : QStringLiteral("(%1) szt").arg(Tetelek(f));
    SqlFeltetel sql;
    bool elso = true;
    for (qsizetype i = 0; i < MozgasBizonylatTipusok.size(); ++i) {
        if (!f.tipusok[i])
            continue;
        // Every statement carries the same conditions: the first one's lines describe them.
        QStringList sajat;
        sql << TipusSelect(MozgasBizonylatTipusok.at(i), elso, f, sorok, sajat, u.leiras);
        if (elso)
            u.leiras << sajat;
        elso = false;
    }
    // The running balance is the stock of the listed lines up to each row, in the list's order: one
    // sort serves the balance and the rows. It means something only when the rows are of one product.
    const QString sorrend = QStringLiteral("m.DATUM,m.CALCSORREND,m.FEJID,m.ID");
    // One product's lines are held once for the four kinds as they are stored: a whole row is kept
    // as it is, where choosing columns and looking up beside them made every line anew (some 10 ms
    // over 20,000 lines, and rows no narrower). The look-ups follow the union, for the lines that
    // have a header.
    Kikeresesek kikereses{QStringLiteral("m.afakulcs,m.raktarneve,m.polchelyazonosito"), QStringLiteral(" ")};
    if (u.egyTermek) {
        u.sql = QStringLiteral("with szt as materialized (select * from biztetel szt where szt.termekid=%1 and szt.fejtipus in (%2))\n")
                    .arg(QString::number(f.termekId), fejtipusok.join(QLatin1Char(',')));
        kikereses = Kikereses(f, QStringLiteral("m"));
    }
    u.sql += QStringLiteral("select m.bizonylattipus,m.ugyfelid,m.ugyfelnev,m.bizonylatszam,m.hivszam,m.fejtipus,m.datum,m.id,m.fejid,"
                           "m.termekid,m.termeknev,m.termekkod,m.cikkszam,m.vtsz,m.mee,m.kedvezmeny,m.megjegyzes,m.keszletvaltozas,"
                           "%1 as osszvaltozas,m.calcsorrend,m.netto,m.afa,m.brutto,m.egysegarnetto,m.egysegarbrutto,%2 from (\n%3\n) m%4"
                           "order by %5")
                .arg(ListaKeszlet(KeszletKerekites(QStringLiteral("sum(m.valtozas) over (order by %1)").arg(sorrend)), f.mennyisegTizedes),
                     kikereses.mezok, sql.sql(), kikereses.kapcsolatok, sorrend);
    u.ertekek = sql.ertekek;
    return u;
}

QList<KeresoLista::Oszlop> MozgasListaOszlopok(const MozgasListaFeltetelek &f, const MozgasListaOszlopAllapot &a)
{
    const QString ft = QStringLiteral(" Ft");
    const int q = f.mennyisegTizedes;
    return {{.mezo = QStringLiteral("DATUM"), .felirat = QStringLiteral("Dátum"), .szelesseg = 10, .kozepre = true},
            {.mezo = QStringLiteral("BIZONYLATTIPUS"), .felirat = QStringLiteral("Bizonylat típusa"), .szelesseg = 15, .nyomtatottFelirat = QStringLiteral("Típus")},
            {QStringLiteral("BIZONYLATSZAM"), QStringLiteral("Bizonylatszám"), 14},
            {QStringLiteral("HIVSZAM"), QStringLiteral("Hivatkozási szám"), 15},
            {QStringLiteral("UGYFELNEV"), QStringLiteral("Partner neve"), 35},
            {QStringLiteral("TERMEKNEV"), QStringLiteral("Termék neve"), 35},
            {QStringLiteral("TERMEKKOD"), QStringLiteral("Termékkód"), 13},
            {QStringLiteral("CIKKSZAM"), QStringLiteral("Cikkszám"), 15},
            {QStringLiteral("VTSZ"), QStringLiteral("Vtsz/Teszor"), 10},
            {QStringLiteral("RAKTARNEVE"), QStringLiteral("Érintett raktár"), 20, a.tobbRaktar},
            {QStringLiteral("KESZLETVALTOZAS"), QStringLiteral("Készletváltozás"), 7, true, q},
            {.mezo = QStringLiteral("OSSZVALTOZAS"), .felirat = QStringLiteral("Össz. változás"), .szelesseg = 7, .latszik = a.osszValtozas,
             .tizedes = q, .rendezheto = false},
            {QStringLiteral("MEE"), QStringLiteral("Mee."), 5},
            {QStringLiteral("KEDVEZMENY"), QStringLiteral("Kedv."), 8, true, 2, QStringLiteral("%")},
            {QStringLiteral("EGYSEGARNETTO"), QStringLiteral("Egységár"), 14, !a.bruttoAr, f.egysegarTizedes, ft},
            {.mezo = QStringLiteral("EGYSEGARBRUTTO"), .felirat = QStringLiteral("Br. egységár"), .szelesseg = 14, .latszik = a.bruttoAr,
             .tizedes = f.egysegarTizedes, .utotag = ft, .nyomtatottFelirat = QStringLiteral("Br. eár.")},
            {QStringLiteral("AFAKULCS"), QStringLiteral("ÁFA"), 3},
            {QStringLiteral("NETTO"), QStringLiteral("Nettó"), 14, true, f.reszosszegTizedes, ft},
            {.mezo = QStringLiteral("AFA"), .felirat = QStringLiteral("Áfa"), .szelesseg = 14, .tizedes = f.reszosszegTizedes, .utotag = ft,
             .nyomtatottFelirat = QStringLiteral("ÁFA")},
            {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó"), 14, true, f.reszosszegTizedes, ft},
            {QStringLiteral("MEGJEGYZES"), QStringLiteral("Megjegyzés (részlet)"), 50},
            {QStringLiteral("POLCHELYAZONOSITO"), QStringLiteral("Aktuális polchely"), 20, a.polchely}};
}
