/*
 * Keeps the lines of one document in a temporary copy of the line table and moves them between
 * that copy, BizonylatSor values and the stored table. One column list drives the reading of a
 * row, the writing of a line and the copying inserts, so names, values and placeholders keep the
 * same order everywhere. Masolas has to come first, since it makes the copy and notes the session
 * owning it; edits then go line by line, and Mentes writes the result back. The stock change is
 * built as SQL text from the sign of the document kind, with the opposite warehouse of a move
 * handled as additional rows.
 */
#include "documents/bizonylatsor.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/editors/rekordszerkeszto.h"
#include "platform/db/query.h"

#include <QHash>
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

// A column bound to a field through a member pointer. On reading, NULL turns into the default
// value of T, such as 0 or an empty text.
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

// The order here is also the order of bound values in Iras and in the copying inserts, so moving a
// column may mean moving its value in MentesSQL. ID is left out on purpose: the table gives it on
// insert, and an update uses it only to find the row.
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

// An insert of the written columns from a select of the line table, with some columns given by
// other expressions, numbered in the order rendezes sorts them (SorrendtartoBeszuras): forras is
// the line table with what joins and conditions follow it.
QString SorokMasolasa(const QString &cel, const QString &forras, const QHash<QString, QString> &kifejezesek,
                      const QString &rendezes = QStringLiteral("id"))
{
    QStringList nevek, ertekek;
    for (const SorOszlop &oszlop : SorOszlopok()) {
        const QString nev = QLatin1String(oszlop.nev);
        nevek << nev;
        // A column without an expression is selected under its own name. Keys must match the
        // upper-case names of SorOszlopok exactly; any other key is ignored without an error.
        ertekek << kifejezesek.value(nev, nev);
    }
    return SorrendtartoBeszuras(cel, nevek, ertekek, forras, rendezes);
}

} // namespace

QDateTime NullaNap()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

BizonylatSor BizonylatSorRekordbol(const QSqlRecord &rekord)
{
    BizonylatSor sor;
    sor.Id = rekord.value(QStringLiteral("ID")).toInt();
    // A column absent from the record gives an invalid QVariant, so its field ends up with the
    // default value instead of raising an error.
    for (const SorOszlop &oszlop : SorOszlopok())
        oszlop.beallitas(sor, rekord.value(QLatin1String(oszlop.nev)));
    return sor;
}

QSqlDatabase BizonylatTetelek::Kapcsolat() const
{
    return DataModule1->MainConnection();
}

QString BizonylatTetelek::Tabla() const
{
    return TempTablaNev(m_tipus.tempTetel);
}

void BizonylatTetelek::Masolas(const QString &forrasTipus, int forrasId, const QString &feltetel) const
{
    const QSqlDatabase conn = Kapcsolat();
    // Forgotten before the drop, so that if a statement below throws, Elveszett reports the copy
    // as lost instead of trusting a half-made one.
    m_munkamenet = {};
    TempTablaTorles(conn, m_tipus.tempTetel);
    // The parentheses around feltetel keep an "or" in it from reaching lines of other documents.
    TempTablaMasolas(conn, m_tipus.tempTetel, QStringLiteral("biztetel"),
                     QStringLiteral("select bt.* from biztetel bt where bt.fejtipus='%1' and bt.fejid=%2 and (%3)")
                         .arg(SQLSzoveg(forrasTipus, false))
                         .arg(forrasId)
                         .arg(feltetel));
    // Lines of the same kind keep their stored stock change. For another kind it is recomputed:
    // with a sign of -1, a quantity of 5 becomes -5.
    if (forrasTipus != m_tipus.tipus && forrasId != 0)
        db::exec(conn, QStringLiteral("update %1 set keszletvaltozas=%2").arg(Tabla(), Valtozas(QStringLiteral("mennyiseg"))));
    m_munkamenet = db::session(conn);
}

bool BizonylatTetelek::Elveszett() const
{
    return m_munkamenet.handle == nullptr || db::session(Kapcsolat()) != m_munkamenet;
}

void BizonylatTetelek::ArakTorlese() const
{
    // There is no condition, so every line of the copy is cleared; names, quantities and stock
    // changes stay.
    db::exec(Kapcsolat(), QStringLiteral("update %1 set vtsz=null, egysegarnetto=0, egysegarbrutto=0, netto=0, afa=0, brutto=0, "
                                         "origegysegarnetto=0, origegysegarbrutto=0, afakod=0, kedvezmeny=0")
                              .arg(Tabla()));
}

std::optional<BizonylatSor> BizonylatTetelek::Olvasas(int id) const
{
    QSqlQuery query = db::exec(Kapcsolat(), QStringLiteral("select * from %1 where id=?").arg(Tabla()), {id});
    if (!query.next())
        return std::nullopt;
    return BizonylatSorRekordbol(query.record());
}

int BizonylatTetelek::Iras(const BizonylatSor &sor) const
{
    QStringList nevek;
    QVariantList ertekek;
    // Names and values are collected in one pass, which keeps each placeholder matched to its
    // column. KESZLETVALTOZAS is written as the line holds it, so the caller has to set it.
    for (const SorOszlop &oszlop : SorOszlopok()) {
        nevek << QLatin1String(oszlop.nev);
        ertekek << oszlop.ertek(sor);
    }
    if (sor.Id == 0)
        return db::scalar(Kapcsolat(), QStringLiteral("insert into %1 (%2) values (%3) returning id")
                                           .arg(Tabla(), nevek.join(QLatin1Char(',')),
                                                QStringList(nevek.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                          ertekek)
            .toInt();
    // The id is bound last because "where id=?" follows all the assignments. Joining A and B with
    // "=?," gives "A=?,B", and the "=?" in the statement text completes the last column.
    ertekek << sor.Id;
    return db::scalar(Kapcsolat(), QStringLiteral("update %1 set %2=? where id=? returning id").arg(Tabla(), nevek.join(QStringLiteral("=?,"))),
                      ertekek)
        .toInt();
}

int BizonylatTetelek::UtolsoRaktar() const
{
    // The highest id marks the last line, as ids carry the line order.
    return db::scalar(Kapcsolat(), QStringLiteral("select raktarid from %1 order by id desc limit 1").arg(Tabla())).toInt();
}

QString BizonylatTetelek::Valtozas(const QString &mennyiseg, bool celRaktar) const
{
    // Gives text such as "-1*mennyiseg". The expression is not put in parentheses, so pass a
    // single column or a product: in a sum, the sign would apply to the first term alone.
    return QStringLiteral("%1*%2").arg(Elojel(celRaktar)).arg(mennyiseg);
}

void BizonylatTetelek::Belyegzes(int fejId, const QString &feltetel) const
{
    // The header id goes first because its placeholder precedes that of the kind, which
    // BelyegzesSQL appends.
    QVariantList ertekek{fejId};
    const QString sql = BelyegzesSQL(QStringLiteral("?"), feltetel, ertekek);
    db::exec(Kapcsolat(), sql, ertekek);
}

QString BizonylatTetelek::BelyegzesSQL(const QString &fejId, const QString &feltetel, QVariantList &ertekek) const
{
    ertekek << m_tipus.tipus;
    return QStringLiteral("update %1 set fejid=%2, fejtipus=?, keszletvaltozas=%3 where %4")
        .arg(Tabla(), fejId, Valtozas(QStringLiteral("mennyiseg")), feltetel);
}

void BizonylatTetelek::Mentes(int fejId, const QDateTime &datum, bool csere, const QString &feltetel, int celRaktar) const
{
    const QSqlDatabase conn = Kapcsolat();
    // The delete and the insert belong in one transaction: if the insert failed by itself, the
    // document would be left without its stored lines.
    if (csere)
        db::exec(conn, QStringLiteral("delete from biztetel where fejtipus=? and fejid=?"), {m_tipus.tipus, fejId});
    QVariantList ertekek;
    db::exec(conn, MentesSQL(fejId, datum, feltetel, celRaktar, ertekek), ertekek);
}

QString BizonylatTetelek::MentesSQL(std::optional<int> fejId, const QDateTime &datum, const QString &feltetel, int celRaktar,
                                    QVariantList &ertekek) const
{
    // The kind, the document, the date and the stock change are the stored document's, whatever
    // the copy holds.
    const QString kerdojel = QStringLiteral("?");
    const QString mennyiseg = QStringLiteral("mennyiseg");
    QHash<QString, QString> kifejezesek{{QStringLiteral("FEJTIPUS"), kerdojel},
                                        {QStringLiteral("FEJID"), fejId ? kerdojel : QStringLiteral("(select id from fej)")},
                                        {QStringLiteral("KESZLETVALTOZAS"), Valtozas(mennyiseg)},
                                        {QStringLiteral("DATUM"), kerdojel}};
    // Values are appended in the column order of SorOszlopok: kind, header id, target warehouse,
    // date. With header 7 and target 3 that is kind, 7, 3, datum; without fejId the header
    // expression has no placeholder, so the 7 is simply missing.
    ertekek << m_tipus.tipus;
    if (fejId)
        ertekek << *fejId;
    QString forras = QStringLiteral("%1 where %2").arg(Tabla(), feltetel);
    QString rendezes = QStringLiteral("id");
    if (celRaktar > 0) {
        // Every line is read twice: first as itself, then as its target row.
        kifejezesek[QStringLiteral("RAKTARID")] = QStringLiteral("case when celsor.cel then ? else raktarid end");
        kifejezesek[QStringLiteral("KESZLETVALTOZAS")] =
            QStringLiteral("case when celsor.cel then %1 else %2 end").arg(Valtozas(mennyiseg, true), Valtozas(mennyiseg));
        ertekek << celRaktar;
        // The join doubles each selected line, once with cel false and once with true. For a
        // quantity of 5 and a sign of -1, the source row gets -5 and the target row 5.
        forras = QStringLiteral("%1 cross join (values (false), (true)) celsor(cel) where %2").arg(Tabla(), feltetel);
        rendezes = QStringLiteral("celsor.cel, id");
    }
    ertekek << datum;
    return SorokMasolasa(QStringLiteral("biztetel"), forras, kifejezesek, rendezes);
}

void BizonylatTetelek::CelSorok(int celRaktar, const QString &forrasFeltetel) const
{
    const QSqlDatabase conn = Kapcsolat();
    // Earlier target rows must go first, because the insert below copies whatever is left in the
    // table; otherwise they would be duplicated as if they were sources.
    db::exec(conn, QStringLiteral("delete from %1 where not (%2)").arg(Tabla(), forrasFeltetel));
    db::exec(conn,
             SorokMasolasa(Tabla(), Tabla(),
                           {{QStringLiteral("RAKTARID"), QStringLiteral("?")},
                            {QStringLiteral("KESZLETVALTOZAS"), Valtozas(QStringLiteral("mennyiseg"), true)}}),
             {celRaktar});
}
