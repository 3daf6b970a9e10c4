#include "core/common.h"
#include "core/dmunit.h"
#include "core/widgets/gridlablec.h"
#include "core/lists/keresolista.h"
#include "core/lists/listaablak.h"
#include "core/widgets/szammegjelenito.h"
#include "platform/db/query.h"
#include "tests/fixture/programtest.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSqlQueryModel>
#include <QTableView>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString Tabla = QStringLiteral("\"#templablec\"");

// A list over a temporary table that writes its row count and its net total into the footer, the
// way the document registers do.
class LablecesLista : public ListaAblak {
public:
    LablecesLista()
        : ListaAblak(QStringLiteral("Lablecproba"), 400, nullptr, 300)
    {
        setObjectName(QStringLiteral("LablecesLista"));
        Lista->setOszlopok({{QStringLiteral("ID"), QStringLiteral("Sorszám"), 6},
                            {QStringLiteral("MEGNEVEZES"), QStringLiteral("Megnevezés"), 20},
                            {QStringLiteral("NETTO"), QStringLiteral("Nettó"), 14},
                            {QStringLiteral("MEE"), QStringLiteral("Mee."), 5}});
        wwDBGrid1->setItemDelegateForColumn(2, new SzamMegjelenito(2, QStringLiteral(" Ft"), wwDBGrid1));
    }

    void GenerateQuery() override
    {
        Lista->lekerdezes(DataModule1->MainConnection(), QStringLiteral("select id,megnevezes,netto,mee from %1").arg(Tabla));
    }

    void CalcOsszesen() override
    {
        ++Szamitasok;
        const double netto = db::scalar(DataModule1->MainConnection(), QStringLiteral("select coalesce(sum(netto),0) from %1").arg(Tabla)).toDouble();
        Lablec->setSzoveg(QStringLiteral("MEGNEVEZES"), QStringLiteral("Összesen %1 tétel").arg(Lista->modell()->rowCount()));
        Lablec->setSzoveg(QStringLiteral("netto"), SzamFormat(2, netto) + QStringLiteral(" Ft"));
    }

    int Szamitasok = 0;

protected:
    void FormShow() override { GenerateQuery(); }
};

} // namespace

class RacsLablec : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        sql(QStringLiteral("create temp table %1 (id integer, megnevezes text, netto numeric(19,4), mee text);"
                           "insert into %1 values (1,'Alma',1000.5,'kg'),(2,'Banán',250,'kg')")
                .arg(Tabla));
        m_lista = std::make_unique<LablecesLista>();
        m_lista->resize(600, 400);
        m_lista->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        m_lista.reset();
        ProgramTest::TearDown();
    }

    QLabel *cimke(const char *mezo) const { return m_lista->Lablec->cimke(QString::fromLatin1(mezo)); }

    // The label of mezo stands exactly under the cells of column.
    void alatta(const char *mezo, int column) const
    {
        SCOPED_TRACE(mezo);
        const QTableView *grid = m_lista->wwDBGrid1;
        const QLabel *label = cimke(mezo);
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->isVisible());
        const QPoint cella = grid->viewport()->mapTo(m_lista.get(), QPoint(grid->columnViewportPosition(column), 0));
        EXPECT_EQ(label->mapTo(m_lista.get(), QPoint()).x(), cella.x());
        EXPECT_EQ(label->width(), grid->columnWidth(column));
    }

    std::unique_ptr<LablecesLista> m_lista;
};

// The footer is hidden until the window shows it; the totals are computed after every listing,
// the first one at show and each refresh, and land in the footer.
TEST_F(RacsLablec, TotalsAfterEveryListingAndHiddenByDefault)
{
    EXPECT_TRUE(m_lista->Lablec->isHidden());
    EXPECT_EQ(m_lista->Szamitasok, 1);
    EXPECT_EQ(cimke("MEGNEVEZES")->text(), QStringLiteral("Összesen 2 tétel"));
    EXPECT_EQ(cimke("NETTO")->text(), SzamFormat(2, 1250.5) + QStringLiteral(" Ft"));

    sql(QStringLiteral("insert into %1 values (3,'Cukor',100,'db')").arg(Tabla));
    m_lista->FrissitActExecute();
    EXPECT_EQ(m_lista->Szamitasok, 2);
    EXPECT_EQ(cimke("MEGNEVEZES")->text(), QStringLiteral("Összesen 3 tétel"));
    EXPECT_EQ(cimke("NETTO")->text(), SzamFormat(2, 1350.5) + QStringLiteral(" Ft"));
    m_lista->GenerateQuery();
    EXPECT_EQ(m_lista->Szamitasok, 3);

    m_lista->Lablec->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_lista->Lablec->isVisible());
    EXPECT_EQ(m_lista->Lablec->height(), m_lista->wwDBGrid1->verticalHeader()->defaultSectionSize());
    alatta("MEGNEVEZES", 1);
    alatta("NETTO", 2);
    EXPECT_TRUE(cimke("MEGNEVEZES")->alignment().testFlag(Qt::AlignLeft));
    EXPECT_TRUE(cimke("NETTO")->alignment().testFlag(Qt::AlignRight));

    // A new listing lays the columns out afresh without the header's signals.
    m_lista->Lista->setOszlopok({{QStringLiteral("NETTO"), QStringLiteral("Nettó"), 14},
                                 {QStringLiteral("MEGNEVEZES"), QStringLiteral("Megnevezés"), 30}});
    m_lista->FrissitActExecute();
    alatta("NETTO", 2);
    alatta("MEGNEVEZES", 1);
    EXPECT_LT(cimke("NETTO")->x(), cimke("MEGNEVEZES")->x());
}

// The texts follow the columns through resizing, moving, hiding, sideways scrolling and a row
// header that moves the cells right; a field the grid does not have shows nothing.
TEST_F(RacsLablec, TextsFollowTheirColumns)
{
    m_lista->Lablec->show();
    m_lista->Lablec->setSzoveg(QStringLiteral("MEE"), QStringLiteral("kg"));
    m_lista->Lablec->setSzoveg(QStringLiteral("NINCSILYEN"), QStringLiteral("x"));
    QCoreApplication::processEvents();
    QTableView *grid = m_lista->wwDBGrid1;
    QHeaderView *fejlec = grid->horizontalHeader();
    const int elotte = cimke("NETTO")->x();
    EXPECT_FALSE(cimke("NINCSILYEN")->isVisible());

    grid->setColumnWidth(1, grid->columnWidth(1) + 40);
    alatta("MEGNEVEZES", 1);
    alatta("NETTO", 2);
    EXPECT_EQ(cimke("NETTO")->x(), elotte + 40);

    fejlec->moveSection(fejlec->visualIndex(2), 0);
    alatta("MEGNEVEZES", 1);
    alatta("NETTO", 2);
    EXPECT_LT(cimke("NETTO")->x(), cimke("MEGNEVEZES")->x());

    grid->setColumnHidden(2, true);
    EXPECT_FALSE(cimke("NETTO")->isVisible());
    alatta("MEGNEVEZES", 1);
    grid->setColumnHidden(2, false);
    alatta("NETTO", 2);

    grid->verticalHeader()->show();
    QCoreApplication::processEvents();
    ASSERT_GT(grid->verticalHeader()->width(), 0);
    alatta("MEGNEVEZES", 1);
    alatta("NETTO", 2);

    grid->setColumnWidth(1, 2000);
    QCoreApplication::processEvents();
    ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);
    const int gorgetes = cimke("MEGNEVEZES")->x();
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    EXPECT_LT(cimke("MEGNEVEZES")->x(), gorgetes);
    alatta("MEGNEVEZES", 1);
    alatta("MEE", 3);
}

// A figure wider than its column's design widens the column when it is written, so that it reads
// whole; under a column the user narrows, and as a text wider than its column, it shows cut with
// "…", whole in its tooltip; the next listing writes the figure whole again.
TEST_F(RacsLablec, NothingCutWithoutASign)
{
    m_lista->Lablec->show();
    sql(QStringLiteral("update %1 set netto=2693991319.12 where id=2").arg(Tabla));
    m_lista->FrissitActExecute();
    QTableView *grid = m_lista->wwDBGrid1;
    const QString osszeg = SzamFormat(2, 2693992319.62) + QStringLiteral(" Ft");
    const auto egeszen = [this](const char *mezo, const QString &szoveg) {
        SCOPED_TRACE(mezo);
        const QLabel *c = cimke(mezo);
        EXPECT_EQ(c->text(), szoveg);
        EXPECT_LE(c->fontMetrics().horizontalAdvance(c->text()), c->contentsRect().width());
        EXPECT_EQ(c->toolTip(), QString());
    };
    const auto elvagva = [this](const char *mezo, const QString &szoveg) {
        SCOPED_TRACE(mezo);
        const QLabel *c = cimke(mezo);
        EXPECT_TRUE(c->text().endsWith(QChar(0x2026))) << c->text().toStdString();
        EXPECT_LE(c->fontMetrics().horizontalAdvance(c->text()), c->contentsRect().width());
        EXPECT_EQ(c->toolTip(), szoveg);
    };
    egeszen("NETTO", osszeg);
    alatta("NETTO", 2);

    grid->setColumnWidth(2, grid->columnWidth(2) / 2);
    grid->setColumnWidth(1, grid->fontMetrics().horizontalAdvance(QStringLiteral("Összesen")));
    elvagva("NETTO", osszeg);
    elvagva("MEGNEVEZES", QStringLiteral("Összesen 2 tétel"));
    alatta("NETTO", 2);
    EXPECT_EQ(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(QStringLiteral("Összesen")));

    grid->setColumnWidth(1, 400);
    egeszen("MEGNEVEZES", QStringLiteral("Összesen 2 tétel"));
    m_lista->FrissitActExecute();
    egeszen("NETTO", osszeg);
    alatta("NETTO", 2);
}
