/*
 * Checks the stock figures that the program derives from document lines. Tests write lines with
 * sor, whose last two numbers are the quantity on the line and its signed effect on stock, and
 * then call the stock functions on the same database. The functions covered give the stock itself,
 * the statement that sets a document's quantities beside the stock, the refusal when stock would
 * go negative, and the minimum stock warning. KeszletEllenorzoSQL returns only a statement, so
 * ellenorzoSorok runs it and turns its rows into text.
 */
#include "core/common.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"
#include "tests/fixture/keszletteszt.h"

#include <QSqlQuery>
#include <stdexcept>

namespace {
const QString MinuszbaMegy = QStringLiteral("Ez a funkció jelenleg nem elérhető, mert az aktuális raktárkészlet nem mehet mínuszba!");
// %1 takes "termék" when the warning has one line and "termékek" when it has more.
const QString MinimumFej = QStringLiteral("Az alábbi %1 raktárkészlete a megadott minimum szint alatt van:\r\n\r\n");
} // namespace

// Receipts, issues, a transfer and a stocktake line of one product in two warehouses.
class Keszlet : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_csavar = termek(QStringLiteral("Csavar"));
        // These lines fix the figures used by all tests of the class: the main warehouse holds 10
        // - 4 - 2 = 4, Bolt holds 5 + 2 + 1 = 8, together 12. The two "A" lines are the two ends
        // of one transfer and cancel out in the total.
        sor(QStringLiteral("+"), 1, m_foraktar, m_csavar, 10, 10);
        sor(QStringLiteral("+"), 1, m_bolt, m_csavar, 5, 5);
        sor(QStringLiteral("Z"), 1, m_foraktar, m_csavar, 4, -4);
        sor(QStringLiteral("A"), 1, m_foraktar, m_csavar, 2, -2);
        sor(QStringLiteral("A"), 1, m_bolt, m_csavar, 2, 2);
        sor(QStringLiteral("L"), 1, m_bolt, m_csavar, 1, 1);
    }

    // The rows of a stock-check statement as "warehouse|product|quantity|stock", in that order.
    QStringList ellenorzoSorok(const QString &sql)
    {
        QStringList sorok;
        // The statement has no order of its own that a test may count on, so it is wrapped and
        // sorted by ids. The main warehouse comes before Bolt, and products come in the order they
        // were created. A null prints as "-", so "no line" differs from a quantity of 0.
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select * from (%1) x order by raktarid, termekid").arg(sql));
        while (q.next())
            sorok << QStringLiteral("%1|%2|%3|%4")
                         .arg(q.value(QStringLiteral("megnevezes")).toString(), q.value(QStringLiteral("termeknev")).toString(),
                              q.value(QStringLiteral("summennyiseg")).isNull() ? QStringLiteral("-")
                                                                                 : q.value(QStringLiteral("summennyiseg")).toString(),
                              q.value(QStringLiteral("keszlet")).isNull() ? QStringLiteral("-") : q.value(QStringLiteral("keszlet")).toString());
        return sorok;
    }

    int m_bolt = 0;
    int m_csavar = 0;
};

TEST_F(Keszlet, StockPerWarehouseAndInTotalFromEveryKindOfLine)
{
    EXPECT_DOUBLE_EQ(TermekKeszlet(m_foraktar, m_csavar), 4);
    EXPECT_DOUBLE_EQ(TermekKeszlet(m_bolt, m_csavar), 8);
    // Warehouse 0 stands for all warehouses together.
    EXPECT_DOUBLE_EQ(TermekKeszlet(0, m_csavar), 12);
    // A product without a single line has stock 0.
    EXPECT_DOUBLE_EQ(TermekKeszlet(0, termek(QStringLiteral("Új termék"))), 0);
    // Sums are exact to six decimals: 0.1 + 0.2 - 0.3 leaves nothing.
    const int cukor = termek(QStringLiteral("Cukor"));
    sor(QStringLiteral("+"), 2, m_foraktar, cukor, 0.1, 0.1);
    sor(QStringLiteral("+"), 3, m_foraktar, cukor, 0.2, 0.2);
    sor(QStringLiteral("Z"), 2, m_foraktar, cukor, 0.3, -0.3);
    // EXPECT_EQ and not EXPECT_DOUBLE_EQ: plain double arithmetic would leave about 5.6e-17 here,
    // and a remainder of the other sign would make the product look negative.
    EXPECT_EQ(TermekKeszlet(m_foraktar, cukor), 0.0);
    EXPECT_FALSE(NegativKeszletVan(cukor));
}

TEST_F(Keszlet, DocumentProductsAndWarehouseCount)
{
    const int szog = termek(QStringLiteral("Szög"));
    sor(QStringLiteral("Z"), 7, m_foraktar, szog, 1, -1);
    sor(QStringLiteral("Z"), 7, m_bolt, m_csavar, 1, -1);
    sor(QStringLiteral("Z"), 7, m_foraktar, m_csavar, 1, -1);
    // The product standing in two warehouses is named once, and the ids do not follow the order of
    // the lines: the line of szog was written first.
    EXPECT_EQ(BizonylatTermekIdk(QStringLiteral("Z"), 7), QStringLiteral("%1,%2").arg(m_csavar).arg(szog));
    // Kind and number identify a document together; there is no receipt 7, so the list is empty.
    EXPECT_EQ(BizonylatTermekIdk(QStringLiteral("+"), 7), QString());

    EXPECT_TRUE(TobbRaktarVan(false));
    // Hiding Bolt leaves one visible warehouse. The argument tells whether hidden ones count as
    // well.
    sql(QStringLiteral("update raktar set torolt='T' where megnevezes='Bolt'"));
    EXPECT_FALSE(TobbRaktarVan(false));
    EXPECT_TRUE(TobbRaktarVan(true));
}

TEST_F(Keszlet, NegativeStockOfAllStockKeptProductsOrOfOneProduct)
{
    const int szolgaltatas = termek(QStringLiteral("Kiszállítás"), false);
    sor(QStringLiteral("Z"), 2, m_foraktar, szolgaltatas, 3, -3);
    // The service stands at -3, but with product 0 only stock-kept products are tested. Named by
    // its id, as on the next line, it is tested all the same.
    EXPECT_FALSE(NegativKeszletVan(0));
    EXPECT_TRUE(NegativKeszletVan(szolgaltatas));
    EXPECT_FALSE(NegativKeszletVan(m_csavar));

    // Negative in one warehouse is enough, whatever the total.
    sor(QStringLiteral("Z"), 3, m_foraktar, m_csavar, 5, -5);
    // The main warehouse is now at 4 - 5 = -1 while Bolt still has 8, so the total of 7 hides the
    // shortage.
    EXPECT_DOUBLE_EQ(TermekKeszlet(0, m_csavar), 7);
    EXPECT_TRUE(NegativKeszletVan(0));
    EXPECT_TRUE(NegativKeszletVan(m_csavar));
}

TEST_F(Keszlet, CheckOfASavedDocumentWithAndWithoutItsOwnLines)
{
    const int szolgaltatas = termek(QStringLiteral("Kiszállítás"), false);
    sor(QStringLiteral("Z"), 5, m_foraktar, m_csavar, 1, -1);
    sor(QStringLiteral("Z"), 5, m_foraktar, m_csavar, 2, -2);
    sor(QStringLiteral("Z"), 5, m_foraktar, szolgaltatas, 1, -1);
    // The two lines of the product are summed to 3. The stock is 4 - 3 = 1 with the document's own
    // lines, and 4 when the flag leaves them out. The service line gives no row in either case.
    EXPECT_EQ(ellenorzoSorok(KeszletEllenorzoSQL(QStringLiteral("Z"), 5, false, QString())), QStringList{QStringLiteral("Főraktár|Csavar|3|1")});
    EXPECT_EQ(ellenorzoSorok(KeszletEllenorzoSQL(QStringLiteral("Z"), 5, true, QString())), QStringList{QStringLiteral("Főraktár|Csavar|3|4")});
}

TEST_F(Keszlet, CheckOfAnEditedSavedDocumentTakesEveryProductAndWarehouseOfBothSides)
{
    const int szog = termek(QStringLiteral("Szög"));
    sor(QStringLiteral("+"), 2, m_bolt, szog, 6, 6);
    sor(QStringLiteral("Z"), 5, m_foraktar, m_csavar, 3, -3);
    sor(QStringLiteral("Z"), 5, m_bolt, szog, 1, -1);
    // The editor changed the quantity of the first line and removed the second.
    const QString tabla = QStringLiteral("#tempszallitobiztetel");
    // Only this line is in the editor's table, so its quantity of 5 replaces the saved 3.
    tempSor(tabla, m_foraktar, m_csavar, 5);
    // Two products and two warehouses give four rows, also for pairs that appear on neither side.
    // Stock is counted without the saved lines although the flag is false: the main warehouse
    // shows 4 and not 1, Bolt shows 6 of szog and not 5. A pair without a line in the editor has
    // no quantity, and a pair without any other stock line has no stock.
    EXPECT_EQ(ellenorzoSorok(KeszletEllenorzoSQL(QStringLiteral("Z"), 5, false, tabla)),
              (QStringList{QStringLiteral("Főraktár|Csavar|5|4"), QStringLiteral("Főraktár|Szög|-|-"), QStringLiteral("Bolt|Csavar|-|8"),
                           QStringLiteral("Bolt|Szög|-|6")}));
}

TEST_F(Keszlet, CheckOfANewDocumentSumsItsLinesPerWarehouseAndProduct)
{
    const int szolgaltatas = termek(QStringLiteral("Kiszállítás"), false);
    const QString tabla = QStringLiteral("#tempszallitobiztetel");
    tempSor(tabla, m_foraktar, m_csavar, 2);
    tempSor(tabla, m_foraktar, m_csavar, 3.5);
    tempSor(tabla, m_bolt, m_csavar, 1);
    tempSor(tabla, m_foraktar, szolgaltatas, 1);
    // Number 0 means a document not saved yet. The quantities 2 and 3.5 join into one row of 5.5,
    // the stock has no own lines to leave out, and the service is skipped.
    EXPECT_EQ(ellenorzoSorok(KeszletEllenorzoSQL(QStringLiteral("Z"), 0, false, tabla)),
              (QStringList{QStringLiteral("Főraktár|Csavar|5.5|4"), QStringLiteral("Bolt|Csavar|1|8")}));
}

TEST_F(Keszlet, DeletingAReceiptIsRefusedWhenItsGoodsHaveBeenIssued)
{
    const int alma = termek(QStringLiteral("Alma"));
    sor(QStringLiteral("+"), 20, m_foraktar, alma, 10, 10);
    // The issue bears the same number as the receipt, so a check that looked at the number alone
    // would mix the two documents.
    sor(QStringLiteral("Z"), 20, m_foraktar, alma, 4, -4);
    // Stock is 10 - 4 = 6, and without the receipt it would be -4. The answer and the warning have
    // to be the same for both values of the flag.
    for (const bool sajatNelkul : {true, false}) {
        // Messages add up within a test; without clearing, the second round would find two.
        m_messages->clear();
        EXPECT_TRUE(KeszletMinuszbaMegy(QStringLiteral("+"), 20, sajatNelkul));
        EXPECT_EQ(m_messages->texts(), QStringList{MinuszbaMegy});
        EXPECT_EQ(m_messages->entries().constFirst().caption, QStringLiteral("Figyelmeztetés"));
    }
    // A second receipt raises the stock to 12, so 2 remain without receipt 20 and it may go.
    sor(QStringLiteral("+"), 21, m_foraktar, alma, 6, 6);
    m_messages->clear();
    EXPECT_FALSE(KeszletMinuszbaMegy(QStringLiteral("+"), 20, true));
    EXPECT_FALSE(KeszletMinuszbaMegy(QStringLiteral("+"), 20, false));
    // Deleting an issue gives its goods back.
    EXPECT_FALSE(KeszletMinuszbaMegy(QStringLiteral("Z"), 20, true));
    EXPECT_TRUE(m_messages->texts().isEmpty());
}

// Minimum stock: one warehouse, then several.
class MinimumKeszlet : public KeszletTeszt {};

TEST_F(MinimumKeszlet, WithOneWarehouseOnlyTheTotalIsTestedWithoutSuffix)
{
    // The two numbers are the minimum of the total and the minimum per warehouse. With one
    // warehouse only the total is compared: 2 is below 5, and the product is listed once although
    // it is below 3 too.
    const int alma = termek(QStringLiteral("Alma"), true, 5, 3);
    termek(QStringLiteral("Körte"), true, 1, 0);   // no lines at all: stock 0
    const int szilva = termek(QStringLiteral("Szilva"));   // no minimum, negative stock
    termek(QStringLiteral("Kiszállítás"), false, 5, 5);
    sor(QStringLiteral("+"), 1, m_foraktar, alma, 2, 2);
    sor(QStringLiteral("Z"), 1, m_foraktar, szilva, 1, -1);
    MinimumKeszletFigyelmeztetes(QString(), 0, QString());
    // Szilva has no minimum, yet -1 is below 0 and so it is listed. The service is left out
    // although it has minimums and no stock.
    EXPECT_EQ(m_messages->texts(), QStringList{MinimumFej.arg(QStringLiteral("termékek")) + QStringLiteral("Alma\r\nKörte\r\nSzilva\r\n")});
    EXPECT_EQ(m_messages->entries().constFirst().caption, QStringLiteral("Figyelmeztetés"));

    m_messages->clear();
    // A document given by kind and number narrows the warning to its own products.
    MinimumKeszletFigyelmeztetes(QStringLiteral("+"), 1, QString());
    EXPECT_EQ(m_messages->texts(), QStringList{MinimumFej.arg(QStringLiteral("termék")) + QStringLiteral("Alma\r\n")});

    m_messages->clear();
    // The third argument narrows the test to the products whose ids it lists.
    MinimumKeszletFigyelmeztetes(QString(), 0, QString::number(szilva));
    EXPECT_EQ(m_messages->texts(), QStringList{MinimumFej.arg(QStringLiteral("termék")) + QStringLiteral("Szilva\r\n")});

    m_messages->clear();
    // The stock becomes 2 + 3 = 5, equal to the minimum, and equal is enough.
    sor(QStringLiteral("+"), 2, m_foraktar, alma, 3, 3);
    MinimumKeszletFigyelmeztetes(QStringLiteral("+"), 2, QString());
    EXPECT_TRUE(m_messages->texts().isEmpty());
    // Text that is not a list of ids is refused with an exception and never becomes part of a
    // condition.
    EXPECT_THROW(MinimumKeszletFigyelmeztetes(QString(), 0, QStringLiteral("1) or (1=1")), std::invalid_argument);
}

// Up to 30 lines the warning is the plain list; past them it keeps the first 30, counts the rest, and
// the box's details hold the whole list.
TEST_F(MinimumKeszlet, ALongListShowsThirtyLinesAndTheWholeListInTheDetails)
{
    QStringList nevek;
    // Two digits with a leading zero keep the order by name equal to the order of creation.
    for (int i = 1; i <= 32; ++i)
        nevek << QStringLiteral("Termék %1").arg(i, 2, 10, QLatin1Char('0'));
    // Every line ends with a line break, the thirtieth too, so the "... és még" text starts on a
    // line of its own.
    const QString elsoHarminc =
        MinimumFej.arg(QStringLiteral("termékek")) + nevek.mid(0, 30).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const struct {
        int termekek;
        QString szoveg;
        QString reszletek;
    } esetek[] = {
        {30, elsoHarminc, QString()},
        {31, elsoHarminc + QStringLiteral("... és még 1 tétel"), nevek.mid(0, 31).join(QLatin1Char('\n'))},
        {32, elsoHarminc + QStringLiteral("... és még 2 tétel"), nevek.join(QLatin1Char('\n'))},
    };
    // Products stay from case to case and only the missing ones are added, so the cases must stand
    // in growing order. Each product has a minimum of 1 and no lines, hence stock 0, and is
    // listed.
    int felvett = 0;
    for (const auto &eset : esetek) {
        SCOPED_TRACE(eset.termekek);
        while (felvett < eset.termekek)
            termek(nevek[felvett++], true, 1);
        m_messages->clear();
        MinimumKeszletFigyelmeztetes(QString(), 0, QString());
        ASSERT_EQ(m_messages->entries().size(), 1);
        EXPECT_EQ(m_messages->entries().constFirst().text, eset.szoveg);
        // The details carry the names only, without the heading, separated by a single line feed
        // and with none at the end. They are empty as long as the text shows everything.
        EXPECT_EQ(m_messages->entries().constFirst().details, eset.reszletek);
    }
}

TEST_F(MinimumKeszlet, SeveralWarehousesGiveOneLinePerWarehouseAndOneForTheTotal)
{
    const int bolt = raktar(QStringLiteral("Bolt"));
    const int regi = raktar(QStringLiteral("Régi raktár"), true);
    // The total should reach 10 and each warehouse 4. The stocks are 3, 2 and 1, so both visible
    // warehouses and the total of 6 fall short.
    const int korte = termek(QStringLiteral("Körte"), true, 10, 4);
    sor(QStringLiteral("+"), 1, m_foraktar, korte, 3, 3);
    sor(QStringLiteral("+"), 1, bolt, korte, 2, 2);
    sor(QStringLiteral("+"), 1, regi, korte, 1, 1);   // hidden: not tested itself, but counted in the total
    MinimumKeszletFigyelmeztetes(QStringLiteral("+"), 1, QString());
    // The heading is plural because it goes by lines: one product fills three of them.
    EXPECT_EQ(m_messages->texts(), QStringList{MinimumFej.arg(QStringLiteral("termékek"))
                                               + QStringLiteral("Körte (Raktár: Főraktár)\r\nKörte (Raktár: Bolt)\r\n"
                                                                "Körte (Globális készlet)\r\n")});

    // A warehouse the user may not handle is left out; hidden stock counts in the total (11).
    m_messages->clear();
    // From here on only the main warehouse is permitted. Bolt still has 2 of the required 4 but is
    // no longer named.
    Futas.EngedelyezettRaktarak = QString::number(m_foraktar);
    // The hidden warehouse rises to 6 and the total to 3 + 2 + 6 = 11, above the minimum of 10, so
    // the line of the total disappears and the heading turns singular.
    sor(QStringLiteral("+"), 2, regi, korte, 5, 5);
    MinimumKeszletFigyelmeztetes(QString(), 0, QString::number(korte));
    EXPECT_EQ(m_messages->texts(), QStringList{MinimumFej.arg(QStringLiteral("termék")) + QStringLiteral("Körte (Raktár: Főraktár)\r\n")});
}
