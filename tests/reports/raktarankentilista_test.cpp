#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "app/main.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "reports/raktarankentilista.h"
#include "reports/raktarankentilistanyomt.h"
#include "reports/raktarankentilistasql.h"
#include "reports/raktarankentiszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "listanyomtatasteszt.h"
#include "tests/fixture/scripted.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

QDate Nap(int month, int day)
{
    return QDate(2024, month, day);
}

// Warehouses "Bolt", "Főraktár", "Raktár C" and a hidden one; today is 2024-06-01.
// - Alma (minimum 10, per warehouse 4): Főraktár +5, Bolt +3 and, after the cut-off 2024-01-31, -1;
// - Körte: Raktár C +1 (a "kg" product when a test says so);
// - Szilva: no line.
class RaktarankentiLista : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        sys::setClock([] { return QDateTime(QDate(2024, 6, 1), QTime(10, 0)); });
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_c = raktar(QStringLiteral("Raktár C"));
        m_rejtett = raktar(QStringLiteral("Rejtett"), true);
        m_alma = termek(QStringLiteral("Alma"), true, 10, 4);
        m_korte = termek(QStringLiteral("Körte"));
        termek(QStringLiteral("Szilva"));
        sor(QStringLiteral("+"), 1, m_foraktar, m_alma, 5, 5);
        sor(QStringLiteral("+"), 1, m_bolt, m_alma, 3, 3);
        sor(QStringLiteral("Z"), 2, m_bolt, m_alma, 1, -1, 0, Nap(2, 1));
        sor(QStringLiteral("+"), 1, m_c, m_korte, 1, 1);
        sor(QStringLiteral("+"), 1, m_rejtett, m_korte, 7, 7);
    }
    void TearDown() override
    {
        m_lista.reset();
        sys::setClock({});
        KeszletTeszt::TearDown();
    }
    TRaktarankentilistaSzuresForm &szures()
    {
        if (!m_lista) {
            m_lista = std::make_unique<TRaktarankentilistaForm>();
            m_lista->Szures->SzuresTorlese();
            m_lista->InduloElsoalaphelyzet();
        }
        return *m_lista->Szures;
    }
    TRaktarankentilistaForm &nyitas()
    {
        szures();
        m_lista->show();
        return *m_lista;
    }
    // Ticks the named warehouses in the dialog and confirms.
    void raktarak(const QStringList &nevek)
    {
        szures().show();
        for (int i = 0; i < szures().RaktarCLB->count(); ++i)
            szures().RaktarCLB->item(i)->setCheckState(nevek.contains(szures().RaktarCLB->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
        szures().OKBtn->click();
    }
    QString k(int raktarId) const { return QStringLiteral("KESZLET_%1").arg(raktarId); }
    // The warehouse columns' field names, lower-case as the server gives them, then their titles.
    QStringList oszlopok() const
    {
        QStringList eredmeny;
        const QSqlRecord r = m_lista->Lista->modell()->record();
        const QHeaderView *fejlec = m_lista->wwDBGrid1->horizontalHeader();
        for (int v = 0; v < fejlec->count(); ++v) {
            const int oszlop = fejlec->logicalIndex(v);
            if (!m_lista->wwDBGrid1->isColumnHidden(oszlop))
                eredmeny << r.fieldName(oszlop).toLower();
        }
        return eredmeny;
    }
    // "name: column values" of each row in the list's order.
    QStringList sorok() const
    {
        QStringList eredmeny;
        const ListaRendezo *proxy = m_lista->Lista->proxy();
        for (int row = 0; row < proxy->rowCount(); ++row) {
            const QSqlRecord r = m_lista->Lista->modell()->record(proxy->mapToSource(proxy->index(row, 0)).row());
            QStringList ertekek;
            for (const QString &mezo : m_lista->RaktarMezoNevek)
                ertekek << QString::number(r.value(mezo).toDouble());
            eredmeny << QStringLiteral("%1: %2 = %3").arg(r.value(QStringLiteral("termeknev")).toString(), ertekek.join(QLatin1Char(' ')))
                            .arg(r.value(QStringLiteral("osszkeszlet")).toDouble());
        }
        return eredmeny;
    }
    QColor szin(int row, const QString &mezo) const
    {
        return m_lista->Lista->proxy()->index(row, m_lista->Lista->mezoOszlop(mezo)).data(Qt::BackgroundRole).value<QColor>();
    }
    QString lablec(const QString &mezo) const
    {
        const QLabel *cimke = m_lista->Lablec->cimke(mezo);
        return cimke ? cimke->text() : QString();
    }

    std::unique_ptr<TRaktarankentilistaForm> m_lista;
    int m_bolt = 0, m_c = 0, m_rejtett = 0, m_alma = 0, m_korte = 0;
};

} // namespace

// First show: every warehouse that is not hidden as a column by name, only products in stock in one
// of them, today's stock; the total stands before the unit.
TEST_F(RaktarankentiLista, FirstShowColumnsAndStock)
{
    Futas.EngedelyezettRaktarak = QString::number(m_bolt);   // not a limit of this list
    TRaktarankentilistaForm &w = nyitas();
    EXPECT_EQ(oszlopok(), (QStringList{"id", "termeknev", "termekkod", "cikkszam", "osszkeszlet", "mee", k(m_bolt).toLower(),
                                       k(m_foraktar).toLower(), k(m_c).toLower()}));
    EXPECT_EQ(w.Lista->oszlopFelirat(k(m_foraktar)), QStringLiteral("Főraktár"));
    EXPECT_EQ(sorok(), (QStringList{"Alma: 2 5 0 = 7", "Körte: 0 0 1 = 1"}));
    EXPECT_TRUE(w.MindenRaktar);
    EXPECT_TRUE(w.szurtlistajelzo->isVisible());
    EXPECT_EQ(w.SzuresLeiras, (QStringList{QStringLiteral("fordulónap: %1,").arg(RovidDatum(Nap(6, 1))), QStringLiteral("csak a készleten lévő termékek.")}));
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("Raktárankénti készlet kimutatás (2 termék)"));
    EXPECT_EQ(lablec(QStringLiteral("OSSZKESZLET")), SzamFormat(2, 8));
    EXPECT_EQ(lablec(k(m_bolt)), SzamFormat(2, 2));

    // The cut-off ignores later lines in every column; all products with the in-stock filter off.
    szures().fordulonap->setDatum(Nap(1, 31));
    szures().KeszletenCombo->setCurrentIndex(1);
    w.FrissitActExecute();
    EXPECT_EQ(sorok(), (QStringList{"Alma: 3 5 0 = 8", "Körte: 0 0 1 = 1", "Szilva: 0 0 0 = 0"}));

    // Mixed units: no totals.
    sql(QStringLiteral("update termek set mee='kg' where megnevezes='Körte'"));
    w.FrissitActExecute();
    EXPECT_EQ(lablec(QStringLiteral("OSSZKESZLET")), QString());
    EXPECT_EQ(lablec(QStringLiteral("MEE")), QString());
    EXPECT_EQ(lablec(k(m_bolt)), QString());
}

// Every warehouse ticked is the same as none; some ticked sum only those and drop the total
// minimum; the minimum choices keep the products below or at every minimum.
TEST_F(RaktarankentiLista, SomeWarehousesAndMinimums)
{
    TRaktarankentilistaForm &w = nyitas();
    const QStringList mezok = w.RaktarMezoNevek;
    const QStringList minden = sorok();
    raktarak({"Bolt", "Főraktár", "Raktár C"});
    w.FrissitActExecute();
    EXPECT_TRUE(w.MindenRaktar);
    EXPECT_EQ(w.RaktarMezoNevek, mezok);
    EXPECT_EQ(sorok(), minden);

    szures().MinKeszletCombo->setCurrentIndex(0);
    w.FrissitActExecute();
    // Alma: Bolt 2 under its 4. Körte: nothing under its minimums of 0.
    EXPECT_EQ(sorok(), QStringList{"Alma: 2 5 0 = 7"});
    szures().MinKeszletCombo->setCurrentIndex(1);
    w.FrissitActExecute();
    EXPECT_EQ(sorok(), QStringList{"Körte: 0 0 1 = 1"});

    raktarak({"Főraktár", "Raktár C"});
    szures().MinKeszletCombo->setCurrentIndex(0);
    w.FrissitActExecute();
    EXPECT_FALSE(w.MindenRaktar);
    EXPECT_TRUE(w.SzuresLeiras.contains(QStringLiteral("csak a táblázatban látható raktárak készlete,")));
    // Főraktár 5 and Raktár C 0 against Alma's 4: C is under; the total against 10 is not asked.
    EXPECT_EQ(sorok(), QStringList{"Alma: 5 0 = 5"});
    sql(QStringLiteral("update termek set rminkeszlet=0"));
    w.FrissitActExecute();
    EXPECT_TRUE(sorok().isEmpty());
}

// Cells under their minimum are marked when the company asks for it; the total only while every
// warehouse is shown.
TEST_F(RaktarankentiLista, CellsUnderTheirMinimum)
{
    BeallitasIras(Beall::MinKeszletFigyelmeztetes, QStringLiteral("1"));
    nyitas();
    EXPECT_EQ(szin(0, k(m_bolt)), Futas.FigyelemSorSzin);          // 2 < 4
    EXPECT_FALSE(szin(0, k(m_foraktar)).isValid());                 // 5
    EXPECT_EQ(szin(0, QStringLiteral("OSSZKESZLET")), Futas.FigyelemSorSzin);   // 7 < 10
    raktarak({"Bolt", "Főraktár"});
    m_lista->FrissitActExecute();
    EXPECT_FALSE(szin(0, QStringLiteral("OSSZKESZLET")).isValid());
    EXPECT_EQ(szin(0, k(m_bolt)), Futas.FigyelemSorSzin);
}

// Sorting by a warehouse that is then filtered out goes back to the name ascending.
TEST_F(RaktarankentiLista, SortFallsBackToTheName)
{
    TRaktarankentilistaForm &w = nyitas();
    w.Lista->rendez(k(m_c), QStringLiteral("DESC"));
    EXPECT_EQ(sorok().first(), QStringLiteral("Körte: 0 0 1 = 1"));
    raktarak({"Bolt", "Főraktár"});
    w.FrissitActExecute();
    EXPECT_EQ(w.Lista->RendezesiMezo, QStringLiteral("TERMEKNEV"));
    EXPECT_EQ(w.Lista->RendezesiIrany, QStringLiteral("ASC"));
}

// With every warehouse hidden there is no warehouse column, the total is 0 and the in-stock filter
// keeps nothing.
TEST_F(RaktarankentiLista, NoWarehouseToShow)
{
    sql(QStringLiteral("update raktar set torolt='T'"));
    TRaktarankentilistaForm &w = nyitas();
    EXPECT_TRUE(w.RaktarMezoNevek.isEmpty());
    EXPECT_TRUE(sorok().isEmpty());
    szures().KeszletenCombo->setCurrentIndex(1);
    szures().MinKeszletCombo->setCurrentIndex(0);
    w.FrissitActExecute();
    EXPECT_EQ(sorok(), (QStringList{"Alma:  = 0"}));   // the minimum 10 above the total 0
}

// The warehouse count on every close: one ticked cannot even be cancelled; 0 and 2 pass.
TEST_F(RaktarankentiLista, FilterWarehouseCount)
{
    TRaktarankentilistaSzuresForm &f = szures();
    const std::pair<const char *, std::function<void()>> utak[] = {
        {"OK", [&] { f.OKBtn->click(); }},
        {"Mégse", [&] { f.MegseBtn->click(); }},
        {"Esc", [&] { QTest::keyClick(&f, Qt::Key_Escape); }},
    };
    for (const auto &[nev, zaras] : utak) {
        SCOPED_TRACE(nev);
        f.show();
        for (int i = 0; i < f.RaktarCLB->count(); ++i)
            f.RaktarCLB->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
        m_messages->clear();
        zaras();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A kimutatáshoz legalább 2 raktár kijelölése szükséges!")});
        f.RaktarCLB->item(1)->setCheckState(Qt::Checked);
        m_messages->clear();
        zaras();
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(m_messages->texts().isEmpty());
    }
    // Cancelled ticks are dropped; the committed ones (from OK) come back.
    f.show();
    EXPECT_EQ(f.RaktarCLB->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(f.RaktarCLB->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(ListaElemek(f.RaktarCLB), (QStringList{"Bolt", "Főraktár", "Raktár C"}));
    f.SzuresKiBtn->click();
    EXPECT_TRUE(f.fordulonap->ures());
    EXPECT_EQ(f.RaktarCLB->item(0)->checkState(), Qt::Unchecked);
    f.OKBtn->click();
    EXPECT_FALSE(f.isVisible());
}

// 151 warehouses: nothing ticked is refused, 150 pass, 151 are refused; the filter comes first, and
// it cannot be switched off.
TEST_F(RaktarankentiLista, ManyWarehouses)
{
    sql(QStringLiteral("insert into raktar (megnevezes) select 'R' || lpad(g::text, 3, '0') from generate_series(1, 147) g"));
    const QString max = QStringLiteral("Egy kimutatásban egyszerre maximum 150 raktár megjelenítése lehetséges!");
    TRaktarankentilistaSzuresForm &f = szures();
    f.show();
    ASSERT_EQ(f.RaktarCLB->count(), 150);
    m_messages->clear();
    f.OKBtn->click();
    EXPECT_FALSE(f.isVisible());   // 150 warehouses, none ticked: all of them
    sql(QStringLiteral("insert into raktar (megnevezes) values ('R999')"));
    f.RaktarCLB->clear();
    f.Raktarak.clear();
    f.show();
    ASSERT_EQ(f.RaktarCLB->count(), 151);
    f.OKBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList{max + QStringLiteral("\nJelölje ki a lekérdezni kívánt raktárakat!")});
    OsszesBejelolese(f.RaktarCLB);
    m_messages->clear();
    f.OKBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList{max});
    f.RaktarCLB->item(150)->setCheckState(Qt::Unchecked);
    m_messages->clear();
    f.OKBtn->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(m_messages->texts().isEmpty());

    // The opener shows the filter first; Shift+F4 in the list is refused.
    m_lista.reset();
    HaMegnyilik([&](QDialog *d) {
        auto *sz = qobject_cast<TRaktarankentilistaSzuresForm *>(d);
        ASSERT_NE(sz, nullptr);
        for (int i = 0; i < 2; ++i)
            sz->RaktarCLB->item(i)->setCheckState(Qt::Checked);
        HaMegnyilik([&](QDialog *lista) {
            m_messages->clear();
            QTest::keyClick(lista, Qt::Key_F4, Qt::ShiftModifier);
            EXPECT_EQ(m_messages->texts(),
                      QStringList{QStringLiteral("A szűrés nem kapcsolható ki, mert egy kimutatásban egyszerre maximum 150 raktár megjelenítése "
                                                 "lehetséges!\nKattintson a Szűrés gombra a szűrés megváltoztatásához!")});
            EXPECT_EQ(EgyPeldany<TRaktarankentilistaForm>()->RaktarMezoNevek.size(), 2);
        });
        sz->OKBtn->click();
    });
    RaktarankentiListaMegnyitas(nullptr);
    EXPECT_FALSE(NemNyiltMeg());
}

// The main window's command shows the filter first only for the switch "1", unlike the other lists.
TEST_F(RaktarankentiLista, FilterFirstOnlyForTheSwitchOne)
{
    m_lista.reset();
    for (const auto &[ertek, szuresElobb] : {std::pair{"0", false}, {"2", false}, {"igen", false}, {"1", true}}) {
        SCOPED_TRACE(ertek);
        BeallitasIras(Beall::SzuresKimutatasElott, QString::fromLatin1(ertek));
        bool szuroNyilt = false;
        HaMegnyilik([&](QDialog *d) {
            szuroNyilt = qobject_cast<TRaktarankentilistaSzuresForm *>(d) != nullptr;
            // The opener's presets: today's stock, the products in stock.
            const TRaktarankentilistaForm *lista = EgyPeldany<TRaktarankentilistaForm>();
            ASSERT_NE(lista, nullptr);
            EXPECT_EQ(lista->Szures->fordulonap->datum(), sys::today());
            EXPECT_EQ(lista->Szures->KeszletenCombo->currentIndex(), 0);
        });
        m_mainForm->RaktarankentiKeszletMenu->trigger();
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(szuroNyilt, szuresElobb);
        EXPECT_EQ(EgyPeldany<TRaktarankentilistaForm>(), nullptr);
    }
}

// Six warehouse columns do not fit the page.
TEST_F(RaktarankentiLista, SixColumnsAreRefusedForPrint)
{
    RecordingPrinters printers;
    for (int i = 0; i < 3; ++i)
        raktar(QStringLiteral("Új %1").arg(i));
    TRaktarankentilistaForm &w = nyitas();
    ASSERT_EQ(w.RaktarMezoNevek.size(), 6);
    m_messages->clear();
    w.NyomtatasActExecute();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Egy A4-es fekvő lapra maximum csak 5 raktár oszlop fér rá!\n"
                                                              "A nyomtatás előtt szűrje be a listát max. 5 raktárra vagy mentse el a táblázatot Excel fájlba!")});
}

// --- The printout ----------------------------------------------------------------------------------

namespace {

class RaktarankentiNyomtatas : public RaktarankentiLista {
protected:
    void SetUp() override
    {
        RaktarankentiLista::SetUp();
        m_kornyezet = std::make_unique<ListaNyomtatasKornyezet>();
    }
    void TearDown() override
    {
        m_form.reset();
        m_kornyezet.reset();
        RaktarankentiLista::TearDown();
    }
    // The report of the list as it stands, the preview closed without printing.
    void nyomtatas()
    {
        m_form = std::make_unique<TRaktarankentilistanyomtForm>(m_lista.get());
        m_form->show();
        Elonezet(*m_form);
    }
    const report::PlacedItem *elem(const QString &nev) const
    {
        const QList<const report::PlacedItem *> talalt = Elemek(m_form->ppReport1, 0, nev);
        return talalt.isEmpty() ? nullptr : talalt.first();
    }
    QString szoveg(const QString &nev) const
    {
        const QStringList szovegek = Szovegek(m_form->ppReport1, 0, nev);
        return szovegek.isEmpty() ? QStringLiteral("<nincs>") : szovegek.first();
    }
    double bal(const QString &nev) const { return elem(nev)->rect.left(); }
    double jobb(const QString &nev) const { return elem(nev)->rect.right(); }

    std::unique_ptr<ListaNyomtatasKornyezet> m_kornyezet;
    std::unique_ptr<TRaktarankentilistanyomtForm> m_form;
};

} // namespace

// Two to five warehouses print in list order after the fixed columns, the last at the page's right
// margin; "Mee." ends 1 mm left of the first warehouse and the fixed columns close up to it, the
// name taking the width left.
TEST_F(RaktarankentiNyomtatas, SlotsFromTheRight)
{
    raktar(QStringLiteral("Negyedik"));
    raktar(QStringLiteral("Ötödik"));
    const QStringList nevek{"Bolt", "Főraktár", "Negyedik", "Ötödik", "Raktár C"};   // in Hungarian order
    nyitas();
    for (int n = 2; n <= 5; ++n) {
        SCOPED_TRACE(n);
        raktarak(nevek.mid(0, n));
        m_lista->FrissitActExecute();
        nyomtatas();
        const QStringList &mezok = m_lista->RaktarMezoNevek;
        ASSERT_EQ(mezok.size(), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(szoveg(mezok.at(i) + QStringLiteral("Cim")), nevek.at(i)) << i;
        const QString elso = mezok.first() + QStringLiteral("Cim");
        EXPECT_NEAR(jobb(mezok.last() + QStringLiteral("Cim")), jobb(QStringLiteral("OszlopfejVonal")), 0.01);
        EXPECT_NEAR(jobb(mezok.last()), jobb(QStringLiteral("OszlopfejVonal")), 0.01);
        EXPECT_NEAR(jobb(QStringLiteral("MEECim")), bal(elso) - 1, 0.01);
        EXPECT_NEAR(jobb(QStringLiteral("OSSZKESZLETCim")), bal(QStringLiteral("MEECim")) - 1, 0.01);
        EXPECT_NEAR(jobb(QStringLiteral("CIKKSZAMCim")), bal(QStringLiteral("OSSZKESZLETCim")) - 1, 0.01);
        EXPECT_NEAR(jobb(QStringLiteral("TERMEKKODCim")), bal(QStringLiteral("CIKKSZAMCim")) - 1, 0.01);
        EXPECT_NEAR(jobb(QStringLiteral("TERMEKNEVCim")), bal(QStringLiteral("TERMEKKODCim")) - 1, 0.01);
        EXPECT_NEAR(bal(QStringLiteral("OSSZKESZLET")), bal(QStringLiteral("OSSZKESZLETCim")), 0.01);
        EXPECT_NEAR(bal(QStringLiteral("MEE")), bal(QStringLiteral("MEECim")), 0.01);
    }
    // The two-warehouse print: Bolt's and Főraktár's stock and totals.
    raktarak(nevek.mid(0, 2));
    m_lista->FrissitActExecute();
    nyomtatas();
    const QStringList &mezok = m_lista->RaktarMezoNevek;
    EXPECT_EQ(szoveg(mezok.at(0)), SzamFormat(2, 2));
    EXPECT_EQ(szoveg(mezok.at(1)), SzamFormat(2, 5));
    EXPECT_EQ(szoveg(mezok.at(0) + QStringLiteral("Ossz")), SzamFormat(2, 2));
    EXPECT_EQ(szoveg(QStringLiteral("OsszKeszlet")), SzamFormat(2, 7));
    EXPECT_EQ(szoveg(QStringLiteral("KozosMee")), QStringLiteral("db"));
    EXPECT_EQ(m_form->ppReport1.def().page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(m_form->ppReport1.def().documentName, QStringLiteral("Raktárankénti készlet kimutatás"));
    EXPECT_EQ(szoveg(QStringLiteral("SzurMod2")), QStringLiteral("( 1 termék )"));
}

// A long warehouse name prints cut to 12 characters and "."; mixed units print no totals, but the
// summary's rule still closes the list.
TEST_F(RaktarankentiNyomtatas, CutTitlesAndTotalsOnlyWithACommonUnit)
{
    sql(QStringLiteral("update raktar set megnevezes='Bolt a sarkon túl' where megnevezes='Bolt'"));
    sql(QStringLiteral("update termek set mee='kg' where megnevezes='Körte'"));
    nyitas();
    raktarak({"Bolt a sarkon túl", "Raktár C"});
    m_lista->FrissitActExecute();
    nyomtatas();
    const QStringList &mezok = m_lista->RaktarMezoNevek;
    ASSERT_EQ(mezok.size(), 2);
    EXPECT_EQ(szoveg(mezok.at(0) + QStringLiteral("Cim")), QStringLiteral("Bolt a sarko."));
    EXPECT_EQ(szoveg(mezok.at(1) + QStringLiteral("Cim")), QStringLiteral("Raktár C"));
    for (const QString &nev : {QStringLiteral("OsszKeszlet"), QStringLiteral("KozosMee"), QStringLiteral("OsszesenFelirat"),
                               mezok.at(0) + QStringLiteral("Ossz"), mezok.at(1) + QStringLiteral("Ossz")})
        EXPECT_EQ(elem(nev), nullptr) << nev.toStdString();
    EXPECT_NE(elem(QStringLiteral("OsszesitoVonal")), nullptr);
}
