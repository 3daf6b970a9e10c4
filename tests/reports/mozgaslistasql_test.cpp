/*
 * Checks the movement list's statement builder by running what it builds against a small set of
 * documents in the database. A test fills a MozgasListaFeltetelek from alap(), changes some
 * fields, and passes it to epites(), which keeps the built statement in m_utasitas. The inherited
 * sorok() and the queries over listaSorok() work from that kept statement, so a build has to come
 * before them and they show the latest one. Along with the rows, the tests compare the description
 * lines, the running balance, and the two ways of listing a single product.
 */
#include "mozgasteszt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <functional>

namespace {

// Adds to the inherited fixture the steps the tests share: a starting set of conditions, the build
// that keeps its result, and a one-item group selection.
class MozgasListaEpites : public MozgasTeszt {
protected:
    // Starting conditions that filter nothing: just the decimals are filled in, from the run
    // state. Each call returns a fresh object, so what one case changes doesn't carry over to the
    // next.
    MozgasListaFeltetelek alap() const
    {
        MozgasListaFeltetelek f;
        f.mennyisegTizedes = Futas.MennyisegTizedes;
        f.reszosszegTizedes = Futas.ReszosszegTizedes;
        f.egysegarTizedes = Futas.EgysegarTizedes;
        return f;
    }
    // Keeps the statement in m_utasitas before returning it, because sorok() takes no argument and
    // lists whatever was kept last. Calling MozgasListaSQL() directly leaves the earlier statement
    // in place.
    MozgasListaUtasitas epites(const MozgasListaFeltetelek &f)
    {
        m_utasitas = MozgasListaSQL(f);
        return m_utasitas;
    }
    // A selection of one ticked item. The id is text, so callers convert numeric ids with
    // QString::number().
    static TSzuresCsopArray bejelolt(const QString &id, const QString &nev) { return {{id, nev, true}}; }
};

// Rows as sorok() gives them: kind, document number, product and signed stock change. The
// constants stand in the order of the unfiltered list, and the expected lists below keep that
// order, since the comparison covers order as well as content.
const QString B1Alma = QStringLiteral("Bevételezés B-1 Alma 10");
const QString B1Cukor = QStringLiteral("Bevételezés B-1 Cukor 5");
const QString K1Alma = QStringLiteral("Kiadás K-1 Alma -4");
const QString K1Korte = QStringLiteral("Kiadás K-1 Körte -1");
// Both lines of the one transfer, which goes from the main warehouse to Bolt: 3 arrive in Bolt and
// 3 leave the main warehouse. Conditions on source or target keep or drop the pair together, while
// a condition on the line's own warehouse can keep just one of them.
const QString A1Be = QStringLiteral("Átadás A-1 Alma 3");
const QString A1Ki = QStringLiteral("Átadás A-1 Alma -3");
const QString L7 = QStringLiteral("Leltárkorrekció 7 Alma -1");

} // namespace

// Without a condition every line of every kind is listed, a transfer as its two lines (the
// incoming one first on its day), a stocktake correction under its id, and nothing marks the list
// as filtered.
TEST_F(MozgasListaEpites, EveryLineWithoutACondition)
{
    const MozgasListaUtasitas u = epites(alap());
    EXPECT_TRUE(u.leiras.isEmpty());
    EXPECT_EQ(sorok(), (QStringList{B1Alma, B1Cukor, K1Alma, K1Korte, A1Be, A1Ki, L7}));
    // The list is queried as a table here to reach columns that sorok() leaves out. Its bound
    // values must be passed along with it, as the text from listaSorok() belongs to the same
    // statement.
    QSqlQuery leltar = db::exec(mainDb(), QStringLiteral("select ugyfelid, ugyfelnev, hivszam, calcsorrend from %1 where fejtipus='L'")
                                              .arg(listaSorok()),
                                 m_utasitas.ertekek);
    // A fatal check, because the values below can be read only when the query stands on a row.
    ASSERT_TRUE(leltar.next());
    // Reading through QVariant turns a null into 0 or an empty string, so these checks accept a
    // null as well as a stored 0 or blank.
    EXPECT_EQ(leltar.value(0).toInt(), 0);
    EXPECT_EQ(leltar.value(1).toString(), QString());
    EXPECT_EQ(leltar.value(2).toString(), QString());
    EXPECT_EQ(leltar.value(3).toInt(), 2);
}

// Each case: the conditions set, the description lines exactly, and the rows the built list holds.
TEST_F(MozgasListaEpites, EachConditionByItsRowsAndLine)
{
    // One row of the table below. The function changes a fresh set of starting conditions, so a
    // case names just the fields it is about.
    struct Eset {
        const char *nev;
        std::function<void(MozgasListaFeltetelek &)> beallitas;
        // Compared whole, with the closing comma of each line; the full stop that ends the last
        // one in print is not there yet. An empty list means the conditions left the list
        // unfiltered.
        QStringList leiras;
        QStringList sorok;
    };
    // A named local because the partner group case captures it by reference; it outlives the loop
    // that calls the case.
    const QString nagyker = QString::number(m_nagyker);
    // For the text conditions, mode 0 matches the beginning, 2 matches anywhere, and 3 takes the
    // picked record's id or, without one, the exact name: "Vevő" then finds nothing, though "vev"
    // as a beginning finds both K-1 lines. In tipusok, 0 is Kiadás, 1 Bevételezés, 2 Átadás and 3
    // Leltárkorrekció, so clearing 1 and 2 leaves K-1 and the stocktake line. The quantity range 4
    // - 5 looks at the line's quantity and not at its signed stock change: the K-1 Alma line, with
    // a change of -4, is in it. Several conditions in one case must all hold.
    const Eset esetek[] = {
        {"two kinds", [](MozgasListaFeltetelek &f) { f.tipusok[1] = f.tipusok[2] = false; },
         {QStringLiteral("a bizonylat típusa szerint: Kiadás, Leltárkorrekció,")}, {K1Alma, K1Korte, L7}},
        {"date range", [](MozgasListaFeltetelek &f) { f.kelttol = QDate(2024, 1, 12); f.keltig = QDate(2024, 1, 20); },
         {QStringLiteral("a dátum ") + RovidDatum(QDate(2024, 1, 12)) + QStringLiteral(" - ") + RovidDatum(QDate(2024, 1, 20)) + QLatin1Char(',')},
         {K1Alma, K1Korte, A1Be, A1Ki}},
        {"document number", [](MozgasListaFeltetelek &f) { f.bizonylatszam = QStringLiteral("b-1"); },
         {QStringLiteral("a bizonylatszám: \"b-1\" ,")}, {B1Alma, B1Cukor}},
        {"a stocktake correction's number is its id", [](MozgasListaFeltetelek &f) { f.bizonylatszam = QStringLiteral("7"); },
         {QStringLiteral("a bizonylatszám: \"7\" ,")}, {L7}},
        {"reference: no stocktake line has one", [](MozgasListaFeltetelek &f) { f.hivszam = QStringLiteral("H"); f.hivszamMod = 0; },
         {QStringLiteral("a hivatkozási szám \"H\" részlettel kezdődik,")}, {A1Be, A1Ki}},
        {"picked partner", [this](MozgasListaFeltetelek &f) { f.ugyfelnev = QStringLiteral("Beszállító Kft"); f.ugyfelnevMod = 3; f.partnerId = m_beszallito; },
         {QStringLiteral("partner kódja: %1,").arg(m_beszallito)}, {B1Alma, B1Cukor}},
        {"partner name: transfers and stocktakes drop out", [](MozgasListaFeltetelek &f) { f.ugyfelnev = QStringLiteral("vev"); },
         {QStringLiteral("a partner neve \"vev\" részlettel kezdődik,")}, {K1Alma, K1Korte}},
        {"\"törzsből:\" without a pick compares the name exactly", [](MozgasListaFeltetelek &f) { f.ugyfelnev = QStringLiteral("Vevő"); f.ugyfelnevMod = 3; },
         {QStringLiteral("a partner neve: \"Vevő\" ,")}, {}},
        {"partner group", [&](MozgasListaFeltetelek &f) { f.partnercsoportok = bejelolt(nagyker, QStringLiteral("Nagyker")); },
         {QStringLiteral("a partnercsoport \"Nagyker\",")}, {B1Alma, B1Cukor}},
        {"stock-kept products", [](MozgasListaFeltetelek &f) { f.keszletkezeles = 0; },
         {QStringLiteral("csak a készletkezeléses termékek,")}, {B1Alma, B1Cukor, K1Alma, A1Be, A1Ki, L7}},
        {"products without stock", [](MozgasListaFeltetelek &f) { f.keszletkezeles = 1; },
         {QStringLiteral("csak a nem készletkezeléses termékek,")}, {K1Korte}},
        {"transfer source: other kinds stay", [this](MozgasListaFeltetelek &f) { f.forrasRaktarak = bejelolt(QString::number(m_bolt), QStringLiteral("Bolt")); },
         {QStringLiteral("átadásnál árukiadó raktár \"Bolt\",")}, {B1Alma, B1Cukor, K1Alma, K1Korte, L7}},
        {"transfer target", [this](MozgasListaFeltetelek &f) { f.celRaktarak = bejelolt(QString::number(m_bolt), QStringLiteral("Bolt")); },
         {QStringLiteral("átadásnál bevételező raktár \"Bolt\",")}, {B1Alma, B1Cukor, K1Alma, K1Korte, A1Be, A1Ki, L7}},
        {"picked product", [this](MozgasListaFeltetelek &f) { f.termeknev = QStringLiteral("Cukor"); f.termeknevMod = 3; f.termekId = m_cukor; },
         {QStringLiteral("a termék belső sorszáma: %1,").arg(m_cukor)}, {B1Cukor}},
        {"product name", [](MozgasListaFeltetelek &f) { f.termeknev = QStringLiteral("ör"); f.termeknevMod = 2; },
         {QStringLiteral("a tétel neve \"ör\" részletet tartalmazza,")}, {K1Korte}},
        {"unit", [](MozgasListaFeltetelek &f) { f.mee = QStringLiteral("KG"); },
         {QStringLiteral("a tétel mennyiségi egysége: \"KG\" ,")}, {B1Cukor}},
        {"quantity", [](MozgasListaFeltetelek &f) { f.mennyisegtol = QStringLiteral("4"); f.mennyisegig = QStringLiteral("5"); },
         {QStringLiteral("a tételnél megadott mennyiség 4 - 5,")}, {B1Cukor, K1Alma}},
        {"net unit price", [](MozgasListaFeltetelek &f) { f.egysegartol = QStringLiteral("100"); },
         {QStringLiteral("a tétel nettó egységára nagyobb egyenlő, mint 100,")}, {B1Alma, B1Cukor, K1Alma, K1Korte, A1Be, A1Ki}},
        {"gross unit price", [](MozgasListaFeltetelek &f) { f.nettoEgysegar = false; f.egysegarig = QStringLiteral("127"); },
         {QStringLiteral("a tétel bruttó egységára kisebb egyenlő, mint 127,")}, {B1Alma, B1Cukor, K1Korte, A1Be, A1Ki, L7}},
        {"line amounts", [](MozgasListaFeltetelek &f) { f.tetelnettotol = QStringLiteral("500"); f.tetelafaig = QStringLiteral("200"); f.tetelbruttotol = QStringLiteral("600"); },
         {QStringLiteral("a tétel nettó összege nagyobb egyenlő, mint 500,"), QStringLiteral("a tétel ÁFA értéke kisebb egyenlő, mint 200,"),
          QStringLiteral("a tétel bruttó összege nagyobb egyenlő, mint 600,")},
         {B1Cukor}},
        {"a bound that is not a number sets none", [](MozgasListaFeltetelek &f) { f.mennyisegtol = QStringLiteral("4; drop table biztetel"); f.kedvezmenyig = QStringLiteral("1e20"); },
         {}, {B1Alma, B1Cukor, K1Alma, K1Korte, A1Be, A1Ki, L7}},
        {"comment", [](MozgasListaFeltetelek &f) { f.tetelmegjegyzes = QStringLiteral("szállítás"); },
         {QStringLiteral("a tételhez fűzött megjegyzés \"szállítás\" részletet tartalmazza,")}, {B1Alma}},
        {"warehouse of the line", [this](MozgasListaFeltetelek &f) { f.raktarak = bejelolt(QString::number(m_bolt), QStringLiteral("Bolt")); },
         {QStringLiteral("érintett raktár \"Bolt\",")}, {A1Be}},
    };
    // The checks are non-fatal, so a failing case doesn't stop the later ones, and the trace puts
    // its name in the message.
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        MozgasListaFeltetelek f = alap();
        eset.beallitas(f);
        const MozgasListaUtasitas u = epites(f);
        EXPECT_EQ(u.leiras, eset.leiras);
        EXPECT_EQ(sorok(), eset.sorok);
    }
}

// The shelf of a line's warehouse and product: listed and searched only with shelf handling.
TEST_F(MozgasListaEpites, ShelfOnlyWithShelfHandling)
{
    // A shelf belongs to a warehouse and a product together. Alma in Bolt occurs in one line of
    // the list, the incoming half of the transfer, so that is the single row a search for this
    // shelf can find.
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1, %2, 'P-12')").arg(m_bolt).arg(m_alma));
    MozgasListaFeltetelek f = alap();
    f.polchely = QStringLiteral("P-1");
    // The shelf text is set but handling is off: the condition must leave no description line and
    // drop no row. The build inside this check also renews m_utasitas for the two checks after it.
    EXPECT_TRUE(epites(f).leiras.isEmpty());
    EXPECT_EQ(sorok().size(), 7);
    // In SQL a null compared with '' is not true, so this holds whether the column is blank or
    // null.
    EXPECT_FALSE(db::exists(mainDb(), QStringLiteral("select 1 from %1 where polchelyazonosito<>''").arg(listaSorok()), m_utasitas.ertekek));

    f.polchelyKezeles = true;
    EXPECT_EQ(epites(f).leiras, QStringList{QStringLiteral("az aktuális polchely \"P-1\" részlettel kezdődik,")});
    EXPECT_EQ(sorok(), QStringList{A1Be});
    // Reads one value without naming a row, which is enough because the check above leaves a
    // single row in the list.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select polchelyazonosito from %1").arg(listaSorok()), m_utasitas.ertekek).toString(),
              QStringLiteral("P-12"));
}

// A user limited to some warehouses sees only their lines, and only transfers between them; the
// list always counts as filtered then.
TEST_F(MozgasListaEpites, AllowedWarehousesAlwaysFilter)
{
    // The limit comes from the shared run state and not from a condition set here, so it must be
    // in place before the list is built.
    Futas.EngedelyezettRaktarak = QString::number(m_foraktar);
    const MozgasListaUtasitas u = epites(alap());
    EXPECT_EQ(u.leiras, (QStringList{QStringLiteral("érintett raktár: kezelésre jogosult raktár \"Főraktár\","),
                                     QStringLiteral("átadásnál árukiadó raktár: kezelésre jogosult raktár \"Főraktár\","),
                                     QStringLiteral("átadásnál bevételező raktár: kezelésre jogosult raktár \"Főraktár\",")}));
    // The outgoing half of the transfer lies in the allowed main warehouse, yet it is missing too:
    // its target, Bolt, is not allowed, and both ends have to be.
    EXPECT_EQ(sorok(), (QStringList{B1Alma, B1Cukor, K1Alma, K1Korte, L7}));
    // The run state is shared, so the limit is lifted again for whatever runs next. The checks
    // above are non-fatal, which means this line is reached even if they fail.
    Futas.EngedelyezettRaktarak.clear();
}

// The running balance is the product's stock up to the row, rounded as the stock is: changes below
// the shown decimals add up in it, and its last row is the product's stock.
TEST_F(MozgasListaEpites, RunningBalanceIsTheStockUpToTheRow)
{
    const int b2 = bevetel(QStringLiteral("B-2"), QDate(2024, 2, 1), m_beszallito, QString());
    // Two identical lines on the same day: whichever is listed first, the expected balances are
    // the same. Each 0.4 is below half a unit, so it shows as 0 once the decimals are set to none.
    tetel(QStringLiteral("+"), b2, m_foraktar, m_cukor, 0.4, QDate(2024, 2, 1), 40, QStringLiteral("kg"));
    tetel(QStringLiteral("+"), b2, m_foraktar, m_cukor, 0.4, QDate(2024, 2, 1), 40, QStringLiteral("kg"));
    MozgasListaFeltetelek f = alap();
    f.mennyisegTizedes = 0;
    // Mode 3 with an id picks the product; the name can stay empty.
    f.termeknevMod = 3;
    f.termekId = m_cukor;
    epites(f);
    QStringList egyenlegek;
    QSqlQuery q = db::exec(mainDb(), m_utasitas.sql);
    while (q.next())
        egyenlegek << QStringLiteral("%1 %2").arg(q.value(QStringLiteral("keszletvaltozas")).toDouble()).arg(q.value(QStringLiteral("osszvaltozas")).toDouble());
    // Rounding comes after adding: 5, then 5.4 shown as 5, then 5.8 shown as 6, while both new
    // changes show as 0. Adding up the rounded changes would leave the last balance at 5.
    EXPECT_EQ(egyenlegek, (QStringList{QStringLiteral("5 5"), QStringLiteral("0 5"), QStringLiteral("0 6")}));
    // The stock itself keeps its decimals; the 6 above is this same 5.8 at the list's precision.
    EXPECT_EQ(TermekKeszlet(0, m_cukor), 5.8);
}

// A picked product's list reads its lines before their headers; under every other condition it
// holds what the list of the product's name holds: the same rows in the same order, every column and
// the running balance alike. A line whose header is missing is in neither.
TEST_F(MozgasListaEpites, PickedProductListsAsItsName)
{
    // Puts Alma in a group, so that the product group case below has a product to match. The shelf
    // added next does the same for the shelf cases.
    sql(QStringLiteral("update termek set csoport1=%1 where id=%2").arg(m_nagyker).arg(m_alma));
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1, %2, 'P-12')").arg(m_bolt).arg(m_alma));
    // A line pointing to a header id that has no document. It is an Alma line, so it would reach
    // the comparisons if either way of listing let it through.
    tetel(QStringLiteral("Z"), m_k1 + 1000, m_foraktar, m_alma, -2, QDate(2024, 1, 15), 400);
    const auto bolt = [this] { return bejelolt(QString::number(m_bolt), QStringLiteral("Bolt")); };
    // No expected rows here: each case is built twice, by name and by picked product, and the two
    // results are compared with each other.
    const std::pair<const char *, std::function<void(MozgasListaFeltetelek &)>> esetek[] = {
        {"no other condition", [](MozgasListaFeltetelek &) {}},
        {"no delivery notes", [](MozgasListaFeltetelek &f) { f.tipusok[0] = false; }},
        {"transfers alone", [](MozgasListaFeltetelek &f) { f.tipusok[0] = f.tipusok[1] = f.tipusok[3] = false; }},
        {"date range", [](MozgasListaFeltetelek &f) { f.kelttol = QDate(2024, 1, 12); f.keltig = QDate(2024, 1, 20); }},
        {"document number", [](MozgasListaFeltetelek &f) { f.bizonylatszam = QStringLiteral("a-1"); }},
        {"partner name", [](MozgasListaFeltetelek &f) { f.ugyfelnev = QStringLiteral("vev"); }},
        {"partner group", [this](MozgasListaFeltetelek &f) { f.partnercsoportok = bejelolt(QString::number(m_nagyker), QStringLiteral("Nagyker")); }},
        {"stock-kept products", [](MozgasListaFeltetelek &f) { f.keszletkezeles = 0; }},
        {"product group", [this](MozgasListaFeltetelek &f) { f.termekcsoportok = bejelolt(QString::number(m_nagyker), QStringLiteral("Nagyker")); }},
        {"transfer source", [&](MozgasListaFeltetelek &f) { f.forrasRaktarak = bolt(); }},
        {"warehouse of the line", [&](MozgasListaFeltetelek &f) { f.raktarak = bolt(); }},
        {"quantity, bound", [](MozgasListaFeltetelek &f) { f.mennyisegtol = QStringLiteral("3"); }},
        {"shelf", [](MozgasListaFeltetelek &f) { f.polchelyKezeles = true; f.polchely = QStringLiteral("P-1"); }},
        {"shelf shown", [](MozgasListaFeltetelek &f) { f.polchelyKezeles = true; }},
    };
    // Runs a statement and joins every column of each row into one text, in the order the query
    // returns them. A difference in a value, in the order of columns or in the order of rows
    // therefore makes the lists unequal. It works from its argument and leaves m_utasitas alone.
    const auto teljesSorok = [this](const MozgasListaUtasitas &u) {
        QStringList sorok;
        QSqlQuery q = db::exec(mainDb(), u.sql, u.ertekek);
        while (q.next()) {
            QStringList ertekek;
            for (int i = 0; i < q.record().count(); ++i)
                ertekek << q.value(i).toString();
            sorok << ertekek.join(QLatin1Char('|'));
        }
        return sorok;
    };
    for (const auto &[nev, beallitas] : esetek) {
        SCOPED_TRACE(nev);
        MozgasListaFeltetelek neve = alap();
        beallitas(neve);
        neve.termeknev = QStringLiteral("Alma");
        // Copied after the case's condition and the name are set, so the two sets differ in
        // nothing but the mode and the id. The name "Alma" must match no other product for the
        // lists to agree.
        MozgasListaFeltetelek valasztott = neve;
        valasztott.termeknevMod = 3;
        valasztott.termekId = m_alma;
        const MozgasListaUtasitas u = MozgasListaSQL(valasztott);
        // Confirms that the picked product was recognised as a single-product list; otherwise the
        // comparison below could pass without exercising that form.
        EXPECT_TRUE(u.egyTermek);
        EXPECT_EQ(teljesSorok(u), teljesSorok(MozgasListaSQL(neve)));
    }
    // The loop built its statements directly, so one has to be stored before sorok() can be used.
    // The count is still the original seven: the line without a header would have made it eight.
    m_utasitas = MozgasListaSQL(alap());
    EXPECT_EQ(sorok().size(), 7);
}
