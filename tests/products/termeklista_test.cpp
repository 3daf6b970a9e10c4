/*
 * Checks the product list builder in two ways for each set of conditions: by the SQL text it
 * produces and by the products that SQL finds on the test server. One small set of products,
 * document lines and shelves is stored first, and a table of cases then runs over it. In each case
 * TermekListaSQL turns the conditions into statements and hint lines, TermekListaLetrehozas runs
 * the statements, and the temporary table is read back by name. The list has to be built before it
 * is read, because the fixture's query selects from the table that the build leaves on the same
 * connection.
 */
#include "core/common.h"
#include "platform/db/query.h"
#include "products/termeklista.h"
#include "tests/fixture/keszletteszt.h"

#include <QSqlQuery>
#include <functional>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to stay in the
// namespace of QString; inside the unnamed namespace below it would not be found.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class TermekLista : public KeszletTeszt {
protected:
    // The names of "#temptermekek" in name order.
    QStringList nevek() const
    {
        QStringList nevek;
        // Reads through mainDb(), the connection the list is built on, since a temporary table is
        // visible only to the session that created it.
        QSqlQuery query = db::exec(mainDb(), QStringLiteral("select megnevezes from %1 order by megnevezes").arg(TempTablaNev(TermekListaTabla)));
        while (query.next())
            nevek << query.value(0).toString();
        return nevek;
    }
};

} // namespace

// Each case: the conditions set, text the statements must hold (and must not), the hint's lines
// exactly, and the products the built list holds on the server.
TEST_F(TermekLista, StatementAndLinesFromTheConditions)
{
    // Alma has 4 pieces in the main warehouse against a minimum of 10, Cukor has 20 in Bolt and a
    // shelf in the main warehouse, and Körte is hidden without stock keeping. Alma and Körte share
    // the code K1, but only Alma and Cukor stand on the document.
    const int bolt = raktar(QStringLiteral("Bolt"));
    const int alma = termek(QStringLiteral("Alma"), true, 10);
    const int korte = termek(QStringLiteral("Körte"), false);
    const int cukor = termek(QStringLiteral("Cukor"));
    sql(QStringLiteral("update termek set termekkod='K1', nettoar=100, nincskedvezmeny='T' where id=%1").arg(alma));
    sql(QStringLiteral("update termek set termekkod='K1', torolt='T' where id=%1").arg(korte));
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1,%2,'A1')").arg(m_foraktar).arg(cukor));
    const int fej1 = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10));
    sor(QStringLiteral("+"), fej1, m_foraktar, alma, 4, 4, 0, QDate(2024, 1, 10));
    sor(QStringLiteral("+"), fej1, bolt, cukor, 20, 20, 0, QDate(2024, 2, 10));

    struct Eset {
        const char *nev;
        std::function<void(TermekListaFeltetelek &)> beallitas;
        QStringList tartalmaz;
        QStringList nemTartalmaz;
        QStringList leiras;
        QStringList nevek;
    };
    const QString fordulo = QStringLiteral("fordulónap: ") + RovidDatum(QDate(2024, 1, 31)) + QLatin1Char(',');
    const Eset esetek[] = {
        {"no condition", [](TermekListaFeltetelek &) {}, {QStringLiteral("from termek t where t.id>0"), QStringLiteral("t.minkeszlet,")},
         {QStringLiteral(" AND "), QStringLiteral("bt.raktarid")}, {},
         {QStringLiteral("Alma"), QStringLiteral("Cukor"), QStringLiteral("Körte")}},
        {"warehouse, its products and the cut-off date",
         [&](TermekListaFeltetelek &f) {
             f.raktar = bolt;
             f.raktarNev = QStringLiteral("Bolt");
             f.adottRaktarTermekei = true;
             // Cukor came to Bolt on 10 February, after this date, and is still expected: the
             // cut-off goes into the stock calculation and does not narrow the products that touch
             // the warehouse.
             f.szuro.Fordulonap = QDateTime(QDate(2024, 1, 31), QTime());
         },
         {QStringLiteral("t.rminkeszlet as minkeszlet"), QStringLiteral("keszlet(t.id, %1, '2024-01-31', null, null)").arg(bolt),
          QStringLiteral("bt3.raktarid=%1").arg(bolt)},
         {},
         {fordulo, QStringLiteral("Bolt nevű raktárt érintő termékek,")},
         {QStringLiteral("Cukor")}},
        {"a document's products and duplicate codes win over the warehouse",
         [&](TermekListaFeltetelek &f) {
             f.idLista = {QStringLiteral("+"), fej1, {}, QStringLiteral("X-1 bevételezés")};
             // Alma and Körte both carry K1, and the document holds Alma and Cukor, so only Alma
             // meets both conditions.
             f.duplaTermekkod = true;
             f.raktar = bolt;
             f.adottRaktarTermekei = true;
         },
         {QStringLiteral("fejtipus='+' and fejid=%1").arg(fej1), QStringLiteral("group by btrim(termekkod")}, {QStringLiteral("bt3.")},
         {QStringLiteral("X-1 bevételezés törzsben szereplő termékei,"), QStringLiteral("többször szereplő termékkódok,")},
         {QStringLiteral("Alma")}},
        {"product data and flags",
         [](TermekListaFeltetelek &f) {
             // Both Alma and Körte begin with K; the price, stock keeping and status conditions
             // leave Alma alone.
             f.szuro.Termekkod = QStringLiteral("K");
             f.szuro.Nettoartol = QStringLiteral("50");
             f.szuro.Keszletkezeles = 0;
             f.szuro.NincsKedvezmeny = 0;
             f.szuro.NincsArres = 1;
             f.szuro.Statusz = 0;
             f.szuro.MinKeszlet = 2;
         },
         {QStringLiteral("t.nettoar>=50"), QStringLiteral("t.keszletkezeles='T'"), QStringLiteral("t.nincskedvezmeny='T'"),
          QStringLiteral("t.nincsarres is null"), QStringLiteral("t.torolt is null")},
         {},
         {QStringLiteral("a termékkód \"K\" részlettel kezdődik,"), QStringLiteral("a nettó egységár nagyobb egyenlő, mint 50,"),
          QStringLiteral("készletkezelést érintő termékek,"), QStringLiteral("kedvezmény kikapcsolva,"), QStringLiteral("árrés-számítás engedélyezve,"),
          QStringLiteral("csak aktív (nem rejtett) termékek megjelenítése,")},
         {QStringLiteral("Alma")}},
        {"stock range, minimum stock and any warehouse's shelf",
         [](TermekListaFeltetelek &f) {
             f.szuro.Keszlettol = QStringLiteral("0");
             f.szuro.Keszletig = QStringLiteral("25");
             // With 1 the stock must reach the minimum: Alma's 4 is under its 10 and drops out,
             // while Cukor's 20 lies within 0 - 25.
             f.szuro.MinKeszlet = 1;
             f.szuro.Polchely = QStringLiteral("A");
             f.polchelyKezeles = true;
         },
         {QStringLiteral("mennyiseg>=0"), QStringLiteral("minkeszlet<=mennyiseg"), QStringLiteral("select p.termekid from polchely p")},
         {},
         {QStringLiteral("a készletmennyiség 0 - 25,"), QStringLiteral("készletmennyiség nincs a minimum alatt,"),
          QStringLiteral("a polchely \"A\" részlettel kezdődik,")},
         {QStringLiteral("Cukor")}},
        {"the chosen warehouse's shelf column and the export's fields",
         [&](TermekListaFeltetelek &f) {
             f.szuro.Polchely = QStringLiteral("A1");
             f.szuro.Polchelyszurmod = 1;
             f.polchelyKezeles = true;
             // With a shelf warehouse given, the condition works on the selected shelf column, so
             // the subquery over every warehouse's shelves must be absent.
             f.polchelyRaktar = m_foraktar;
             f.exportMegjegyzessel = true;
             f.exportUtbeszarral = true;
         },
         {QStringLiteral("p.raktarid=%1) polchelyazonosito").arg(m_foraktar), QStringLiteral("bt2.EGYSEGARBRUTTO"),
          QStringLiteral("t.megjegyzes,t.megjegyzesszla,"), QStringLiteral("rtrim(polchelyazonosito)")},
         {QStringLiteral("select p.termekid")},
         {QStringLiteral("a polchely: \"A1\" ,")},
         {QStringLiteral("Cukor")}},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        TermekListaFeltetelek f;
        // In these selectors 2 stands for no restriction, so a case starts without conditions and
        // sets just the ones it tests.
        f.szuro.MinKeszlet = 2;
        f.szuro.Keszletkezeles = 2;
        f.szuro.NincsKedvezmeny = 2;
        f.szuro.NincsArres = 2;
        f.szuro.Statusz = 2;
        f.mennyisegTizedes = 2;
        f.egysegarTizedes = 2;
        eset.beallitas(f);
        const TermekListaUtasitasok u = TermekListaSQL(f);
        // The two statements are searched as one text, so a case need not say which of them holds
        // a fragment.
        const QString utasitas = u.termekek + QLatin1Char('\n') + u.keszletFeltetelek;
        for (const QString &resz : eset.tartalmaz)
            EXPECT_TRUE(utasitas.contains(resz)) << resz.toStdString() << "\n" << utasitas.toStdString();
        for (const QString &resz : eset.nemTartalmaz)
            EXPECT_FALSE(utasitas.contains(resz)) << resz.toStdString();
        EXPECT_EQ(u.leiras, eset.leiras);
        // Runs once per case on the same connection, so rows left over from the case before would
        // show up in the comparison below.
        TermekListaLetrehozas(mainDb(), u);
        EXPECT_EQ(nevek(), eset.nevek);
    }
}
