#include "documents/bizonylatsor.h"

#include "core/common.h"
#include "core/editors/rekordszerkeszto.h"
#include "platform/db/query.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

namespace {

// The written columns, each with its value in a line and its reading back.
struct SorOszlop {
    const char *nev;
    std::function<QVariant(const BizonylatSor &)> ertek;
    std::function<void(BizonylatSor &, const QVariant &)> beallitas;
};

template <class T>
SorOszlop Oszlop(const char *nev, T BizonylatSor::*mezo)
{
    return {nev, [mezo](const BizonylatSor &s) { return QVariant::fromValue(s.*mezo); },
            [mezo](BizonylatSor &s, const QVariant &v) { s.*mezo = v.value<T>(); }};
}

// Optional text columns store NULL for an empty text.
SorOszlop SzovegOszlop(const char *nev, QString BizonylatSor::*mezo)
{
    return {nev, [mezo](const BizonylatSor &s) { return SzovegErtek(s.*mezo); },
            [mezo](BizonylatSor &s, const QVariant &v) { s.*mezo = v.toString(); }};
}

const QList<SorOszlop> &SorOszlopok()
{
    static const QList<SorOszlop> oszlopok{
        Oszlop("FEJTIPUS", &BizonylatSor::FejTipus),
        Oszlop("FEJID", &BizonylatSor::FejId),
        Oszlop("RAKTARID", &BizonylatSor::RaktarId),
        Oszlop("TERMEKID", &BizonylatSor::TermekId),
        Oszlop("TERMEKNEV", &BizonylatSor::TermekNev),
        SzovegOszlop("TERMEKKOD", &BizonylatSor::TermekKod),
        SzovegOszlop("CIKKSZAM", &BizonylatSor::Cikkszam),
        SzovegOszlop("VTSZ", &BizonylatSor::Vtsz),
        Oszlop("MEE", &BizonylatSor::Mee),
        Oszlop("MENNYISEG", &BizonylatSor::Mennyiseg),
        Oszlop("EGYSEGARNETTO", &BizonylatSor::EgysegarNetto),
        Oszlop("EGYSEGARBRUTTO", &BizonylatSor::EgysegarBrutto),
        Oszlop("ORIGEGYSEGARNETTO", &BizonylatSor::OrigEgysegarNetto),
        Oszlop("ORIGEGYSEGARBRUTTO", &BizonylatSor::OrigEgysegarBrutto),
        Oszlop("NETTO", &BizonylatSor::Netto),
        Oszlop("AFA", &BizonylatSor::Afa),
        Oszlop("BRUTTO", &BizonylatSor::Brutto),
        Oszlop("AFAKOD", &BizonylatSor::AfaKod),
        SzovegOszlop("MEGJEGYZES", &BizonylatSor::Megjegyzes),
        Oszlop("KEDVEZMENY", &BizonylatSor::Kedvezmeny),
        Oszlop("KESZLETVALTOZAS", &BizonylatSor::KeszletValtozas),
        Oszlop("DATUM", &BizonylatSor::Datum),
    };
    return oszlopok;
}

} // namespace

QDateTime NullaNap()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

std::optional<BizonylatSor> BizonylatSorOlvasas(const QSqlDatabase &conn, const QString &table, int id)
{
    QSqlQuery query = db::exec(conn, QStringLiteral("select * from %1 where id=?").arg(TempTablaNev(table)), {id});
    if (!query.next())
        return std::nullopt;
    return BizonylatSorRekordbol(query.record());
}

BizonylatSor BizonylatSorRekordbol(const QSqlRecord &rekord)
{
    BizonylatSor sor;
    sor.Id = rekord.value(QStringLiteral("ID")).toInt();
    for (const SorOszlop &oszlop : SorOszlopok())
        oszlop.beallitas(sor, rekord.value(QLatin1String(oszlop.nev)));
    return sor;
}

int BizonylatSorIras(const QSqlDatabase &conn, const QString &table, const BizonylatSor &sor)
{
    QStringList nevek;
    QVariantList ertekek;
    for (const SorOszlop &oszlop : SorOszlopok()) {
        nevek << QLatin1String(oszlop.nev);
        ertekek << oszlop.ertek(sor);
    }
    if (sor.Id == 0)
        return db::scalar(conn, QStringLiteral("insert into %1 (%2) values (%3) returning id")
                                    .arg(TempTablaNev(table), nevek.join(QLatin1Char(',')),
                                         QStringList(nevek.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                          ertekek)
            .toInt();
    ertekek << sor.Id;
    return db::scalar(conn, QStringLiteral("update %1 set %2=? where id=? returning id")
                                .arg(TempTablaNev(table), nevek.join(QStringLiteral("=?,"))),
                      ertekek)
        .toInt();
}

int UtolsoSorRaktar(const QSqlDatabase &conn, const QString &table)
{
    return db::scalar(conn, QStringLiteral("select raktarid from %1 order by id desc limit 1").arg(TempTablaNev(table))).toInt();
}
