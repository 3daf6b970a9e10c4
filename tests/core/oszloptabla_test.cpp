/*
 * Checks how KeresoLista turns a table of column descriptions into the layout of a grid.
 * setOszlopok hands over the table and lekerdezes then runs the statement and applies titles,
 * order, widths, visibility and cell formats to the result, so a new table shows after the next
 * query. All tests share one statement with a single row, which fixes the column numbers they use.
 * The sort state is read from the list's own fields, and refusals from the search edit and the
 * info label.
 */
#include "core/common.h"
#include "core/lists/keresolista.h"
#include "core/widgets/szammegjelenito.h"
#include "platform/db/query.h"
#include "tests/fixture/programtest.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

// GoogleTest finds this through the argument's type, so it has to stand in the global namespace
// beside QString and not in the unnamed one below. Failed comparisons then print readable text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The position in the select gives the column number: id 0, megnevezes 1, netto 2, torolt 3,
// szamitott 4. The column tables write these names in capitals and still match.
const QString Lekerdezes = QStringLiteral("select 1 as id, 'Alma' as megnevezes, 1000.5 as netto, 'T' as torolt, 'x' as szamitott");

// A list over one row, built from its column table.
class OszlopTabla : public ProgramTest {
protected:
    void SetUp() override
    {
        // The window is a member and is built before this call, so the QApplication must exist
        // before the fixture does.
        ProgramTest::SetUp();
        auto *layout = new QVBoxLayout(&m_ablak);
        m_grid = new QTableView(&m_ablak);
        m_kereso = new QLineEdit(&m_ablak);
        m_info = new QLabel(&m_ablak);
        for (QWidget *w : std::initializer_list<QWidget *>{m_kereso, m_info, m_grid})
            layout->addWidget(w);
        // The list gets the widgets from outside. They are children of m_ablak, which deletes
        // them, so the plain pointers hold for the whole test.
        m_lista = new KeresoLista(m_grid, m_kereso, m_info, QStringLiteral("Oszloptablaproba"), &m_ablak);
        m_ablak.show();
    }

    // Takes the column number of the model, which stays the same when the header shows the columns
    // in another order.
    QString felirat(int column) const { return m_grid->model()->headerData(column, Qt::Horizontal).toString(); }
    // Null both for a column without a delegate and for one with a delegate of another kind.
    const SzamMegjelenito *szamFormatum(int column) const { return qobject_cast<const SzamMegjelenito *>(m_grid->itemDelegateForColumn(column)); }

    QWidget m_ablak;
    QTableView *m_grid = nullptr;
    QLineEdit *m_kereso = nullptr;
    QLabel *m_info = nullptr;
    KeresoLista *m_lista = nullptr;
};

} // namespace

// Titles, order, widths, hidden fields and number formats come from the table; a new table takes
// the former number formats off.
TEST_F(OszlopTabla, TheListIsLaidOutFromItsTable)
{
    m_lista->setOszlopok({{QStringLiteral("NETTO"), QStringLiteral("Nettó"), 14, true, 2, QStringLiteral(" Ft")},
                          {QStringLiteral("MEGNEVEZES"), QStringLiteral("Megnevezés"), 20},
                          {QStringLiteral("TOROLT"), QStringLiteral("Törölt"), 0, false},
                          {.mezo = QStringLiteral("SZAMITOTT"), .felirat = QStringLiteral("Kód"), .szelesseg = 4, .kozepre = true}});
    m_lista->lekerdezes(mainDb(), Lekerdezes);
    const QHeaderView *fejlec = m_grid->horizontalHeader();
    EXPECT_EQ(felirat(2), QStringLiteral("Nettó"));
    EXPECT_EQ(felirat(3), QStringLiteral("Törölt"));   // hidden, but titled for the exports
    // Column 2 of the query stands first on the screen because NETTO is the first row of the
    // table; MEGNEVEZES follows as the second.
    EXPECT_EQ(fejlec->visualIndex(2), 0);
    EXPECT_EQ(fejlec->visualIndex(1), 1);
    EXPECT_TRUE(m_grid->isColumnHidden(0));   // not in the table
    EXPECT_TRUE(m_grid->isColumnHidden(3));
    EXPECT_FALSE(m_grid->isColumnHidden(1));
    // The width is read back in the unit of the table, not in pixels.
    EXPECT_EQ(GridOszlopSzelesseg(m_grid, 1), 20);
    ASSERT_TRUE(szamFormatum(2));
    EXPECT_EQ(szamFormatum(2)->displayText(1000.5, QLocale()), SzamFormat(2, 1000.5) + QStringLiteral(" Ft"));
    EXPECT_FALSE(szamFormatum(1));
    // Stronger than the check before it: a plain text column has no delegate of any kind.
    EXPECT_FALSE(m_grid->itemDelegateForColumn(1));
    const auto *kozepre = qobject_cast<const IgazitoMegjelenito *>(m_grid->itemDelegateForColumn(4));
    ASSERT_TRUE(kozepre);
    EXPECT_EQ(kozepre->igazitas(), Qt::AlignHCenter);
    EXPECT_EQ(szamFormatum(2)->igazitas(), Qt::AlignRight);

    // The same field again, now without decimals and unit: its number delegate must go, and
    // MEGNEVEZES, no longer listed, must be hidden.
    m_lista->setOszlopok({{QStringLiteral("NETTO"), QStringLiteral("Nettó"), 14}});
    m_lista->lekerdezes(mainDb(), Lekerdezes);
    EXPECT_FALSE(szamFormatum(2));
    EXPECT_TRUE(m_grid->isColumnHidden(1));
}

// A field the statement does not give is a failure on the SQL error path, named in its text.
TEST_F(OszlopTabla, AFieldMissingFromTheRecordIsCaught)
{
    m_lista->setOszlopok({{QStringLiteral("MEGNEVEZES"), QStringLiteral("Megnevezés"), 20},
                          {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó"), 14, true, 2, QStringLiteral(" Ft")}});
    // Caught by hand, since the text and the statement inside the error are checked too. FAIL ends
    // the test if lekerdezes returns normally.
    try {
        m_lista->lekerdezes(mainDb(), Lekerdezes);
        FAIL() << "no error for the missing field";
    } catch (const db::SqlError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("A lista BRUTTO mezője hiányzik a lekérdezésből."));
        EXPECT_EQ(error.statement(), Lekerdezes);
    }
}

// A calculated column neither sorts by a click on its title nor searches.
TEST_F(OszlopTabla, ACalculatedColumnDoesNotSort)
{
    // The closing false in the second row is what marks SZAMITOTT as a column that cannot be
    // sorted.
    m_lista->setOszlopok({{QStringLiteral("MEGNEVEZES"), QStringLiteral("Megnevezés"), 20},
                          {QStringLiteral("SZAMITOTT"), QStringLiteral("Számított"), 10, true, -1, QString(), false}});
    m_lista->RendezesiMezo = QStringLiteral("MEGNEVEZES");
    m_lista->lekerdezes(mainDb(), Lekerdezes);
    // The signal is raised directly, with the model's column number, so no mouse position is
    // needed. Column 4 is SZAMITOTT.
    emit m_grid->horizontalHeader()->sectionClicked(4);
    EXPECT_EQ(m_lista->RendezesiMezo, QStringLiteral("MEGNEVEZES"));
    // Asking for the sort by name is refused in the same way as the click.
    m_lista->rendez(QStringLiteral("SZAMITOTT"), QStringLiteral("DESC"));
    EXPECT_EQ(m_lista->RendezesiMezo, QStringLiteral("MEGNEVEZES"));
    // The list is already sorted by this field, so the click turns the direction instead of
    // choosing a new field.
    emit m_grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(m_lista->RendezesiIrany, QStringLiteral("DESC"));

    // With the calculated column in focus a search makes the edit read-only, explains why in the
    // label and leaves the sort field as it was.
    m_lista->oszlopFokusz(4);
    m_lista->keresesInditas(QStringLiteral("x"));
    EXPECT_TRUE(m_kereso->isReadOnly());
    EXPECT_EQ(m_info->text(), QStringLiteral("(FIGYELEM! A(z) Számított oszlopban a keresés funkció nem használható!)"));
    EXPECT_EQ(m_lista->RendezesiMezo, QStringLiteral("MEGNEVEZES"));
}
