#include "core/widgets/ablakfejlec.h"
#include "core/common.h"
#include "core/lists/keresolista.h"
#include "core/widgets/linkcimke.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/nagygomb.h"
#include "core/widgets/szammegjelenito.h"
#include "core/windows/main.h"
#include "platform/db/query.h"
#include "products/partnernyilv.h"
#include "products/partnerszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class PartnerNyilvantartas : public CegTeszt {
protected:
    void TearDown() override
    {
        m_nyilv.reset();
        m_szures.reset();
        CegTeszt::TearDown();
    }

    int partner(const QString &nev, const QString &tobbi = QString())
    {
        const int id = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values (?) returning id"), {nev}).toInt();
        if (!tobbi.isEmpty())
            sql(QStringLiteral("update ugyfel set %1 where id=%2").arg(tobbi).arg(id));
        return id;
    }

    // The register as the openers leave it: the filter reset, then status preset.
    TPartnernyilvForm &nyitas(int kivalasztasId = -1, int statusz = 0)
    {
        m_nyilv.reset();
        m_szures = std::make_unique<TPartnerSzuresForm>();
        m_szures->SzuresTorlese();
        m_szures->StatuszCombo->setCurrentIndex(statusz);
        m_nyilv = std::make_unique<TPartnernyilvForm>();
        m_nyilv->KivalasztasID = kivalasztasId;
        m_nyilv->show();
        return *m_nyilv;
    }

    QStringList nevek() const
    {
        QStringList values;
        const ListaRendezo *proxy = m_nyilv->Lista->proxy();
        for (int row = 0; row < proxy->rowCount(); ++row)
            values << proxy->index(row, m_nyilv->Lista->mezoOszlop(QStringLiteral("SZLANEV"))).data().toString();
        return values;
    }
    QString felirat() const { return m_nyilv->Fejlec->Felirat->text(); }

    std::unique_ptr<TPartnerSzuresForm> m_szures;
    std::unique_ptr<TPartnernyilvForm> m_nyilv;
};

} // namespace

// The header counts the partners, 0 included; the discount shows the stored percentage.
TEST_F(PartnerNyilvantartas, CountAndDiscountColumn)
{
    TPartnernyilvForm &w = nyitas();
    EXPECT_EQ(felirat(), QStringLiteral("Partnernyilvántartás (0 partner)"));
    partner(QStringLiteral("Alfa"), QStringLiteral("kedvezmeny=12.5"));
    partner(QStringLiteral("Béta"));
    w.FrissitActExecute();
    EXPECT_EQ(felirat(), QStringLiteral("Partnernyilvántartás (2 partner)"));
    const int kedvezmeny = w.Lista->mezoOszlop(QStringLiteral("KEDVEZMENY"));
    EXPECT_EQ(static_cast<SzamMegjelenito *>(w.wwDBGrid1->itemDelegateForColumn(kedvezmeny))->displayText(w.Lista->proxy()->index(0, kedvezmeny).data(), QLocale()),
              QStringLiteral("12,50%"));
    EXPECT_EQ(w.SorrendFelirat->text(), QStringLiteral("Név szerint növekvő"));
    EXPECT_EQ(w.Lista->oszlopFelirat(QStringLiteral("UCSOP1")), QStringLiteral("Csoport"));
}

// Characters 33 to 125 and the accented capitals start a search from the grid; a blank or a tilde does not.
TEST_F(PartnerNyilvantartas, TypedCharactersThatStartASearch)
{
    partner(QStringLiteral("Alfa"));
    TPartnernyilvForm &w = nyitas();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const std::pair<QString, bool> esetek[] = {{QStringLiteral("a"), true},  {QStringLiteral("!"), true},  {QStringLiteral("}"), true},
                                               {QStringLiteral("ő"), true},  {QStringLiteral("ü"), true},  {QStringLiteral(" "), false},
                                               {QStringLiteral("~"), false}, {QStringLiteral("ß"), false}};
    for (const auto &[ch, indit] : esetek) {
        SCOPED_TRACE(ch.toStdString());
        w.wwDBGrid1->setFocus();
        Gepeles(w.wwDBGrid1, ch);
        EXPECT_EQ(w.focusWidget() == w.KeresoMezo, indit);
        if (indit) {
            EXPECT_EQ(w.KeresoMezo->text(), ch);
        }
    }
}

// With the quick filter a name search filters the list ("*": contains); "Szűrés kikapcsolása" then
// lists every partner, hidden ones too.
TEST_F(PartnerNyilvantartas, QuickFilterAndSwitchingTheFilterOff)
{
    partner(QStringLiteral("Alfa Kft"));
    partner(QStringLiteral("Alma Bt"));
    partner(QStringLiteral("Béta Kft"));
    partner(QStringLiteral("Rejtett Kft"), QStringLiteral("torolt='T'"));
    RegIras(true, QStringLiteral("Beállítások"), QStringLiteral("Villámszűrés"), QStringLiteral("1"));
    TPartnernyilvForm &w = nyitas();
    EXPECT_EQ(nevek().size(), 3);
    w.Lista->keresesInditas(QStringLiteral("al"));
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Alfa Kft"), QStringLiteral("Alma Bt")}));
    EXPECT_EQ(m_szures->nevszurmod->currentIndex(), 0);
    w.Lista->keresesInditas(QStringLiteral("*kft"));
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Alfa Kft"), QStringLiteral("Béta Kft")}));
    EXPECT_EQ(m_szures->nevszurmod->currentIndex(), 2);
    EXPECT_EQ(w.szurtlistajelzo->toolTip(), QStringLiteral("Szűrőfeltételek:\na név \"kft\" részletet tartalmazza,\n"
                                                           "csak aktív (nem rejtett) partnerek megjelenítése."));
    w.labelszureskikapcs->clicked();
    EXPECT_EQ(nevek().size(), 4);
    EXPECT_TRUE(w.szurtlistajelzo->isHidden());
    EXPECT_TRUE(w.labelszureskikapcs->isHidden());
    EXPECT_EQ(w.Lista->proxy()->index(3, 1).data(Qt::BackgroundRole).value<QColor>(), Futas.ToroltSorSzin);
}

// A caller picks through the one opener routine: a preselected partner, a hidden one (not listed,
// so the first row), and one located by the beginning of its name in another letter case.
TEST_F(PartnerNyilvantartas, CallerPicksAPartner)
{
    const int alfa = partner(QStringLiteral("Alfa Kft"));
    const int beta = partner(QStringLiteral("Béta Bt"));
    const int rejtett = partner(QStringLiteral("Cézár Zrt"), QStringLiteral("torolt='T'"));
    struct Eset {
        const char *nev;
        int kivalasztas;
        QString keresendo;
        int id;
        QString ugyfelNev;
    };
    const Eset esetek[] = {
        {"preselected", beta, QString(), beta, QStringLiteral("Béta Bt")},
        {"hidden", rejtett, QString(), alfa, QStringLiteral("Alfa Kft")},
        {"located by name", 0, QStringLiteral("BÉ"), beta, QStringLiteral("Béta Bt")},
        {"name ignored with an id", alfa, QStringLiteral("bé"), alfa, QStringLiteral("Alfa Kft")},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        HaMegnyilik([](QDialog *d) {
            auto *w = qobject_cast<TPartnernyilvForm *>(d);
            ASSERT_TRUE(w);
            EXPECT_FALSE(w->KivalasztBtn->isHidden());
            EXPECT_EQ(w->ModositKeyLabel->text(), QStringLiteral("[ Alt+D ]"));
            EXPECT_EQ(PartnerSzuresForm->StatuszCombo->currentIndex(), 0);
            QTest::keyClick(w->wwDBGrid1, Qt::Key_Return);
        });
        int id = -1;
        QString nev;
        EXPECT_TRUE(PartnerNyilvantartasMegnyitasa(m_mainForm.get(), eset.kivalasztas, QString(), eset.keresendo, &id, &nev));
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(id, eset.id);
        EXPECT_EQ(nev, eset.ugyfelNev);
        EXPECT_EQ(PartnernyilvForm, nullptr);
        EXPECT_EQ(PartnerSzuresForm, nullptr);
    }

    // A typed key starts the search; closing without a choice picks nothing.
    HaMegnyilik([](QDialog *d) {
        auto *w = static_cast<TPartnernyilvForm *>(d);
        EXPECT_EQ(w->KeresoMezo->text(), QStringLiteral("b"));
        EXPECT_EQ(w->UgyfelQSZLANEV(), QStringLiteral("Béta Bt"));
        w->BezarasBtn->click();
    });
    int id = -1;
    EXPECT_FALSE(PartnerNyilvantartasMegnyitasa(m_mainForm.get(), 0, QStringLiteral("b"), QString(), &id));
    EXPECT_EQ(id, -1);
}

// The register open in the background refuses a second opening; the right is tested first.
TEST_F(PartnerNyilvantartas, AlreadyOpenAndRight)
{
    partner(QStringLiteral("Alfa Kft"));
    partner(QStringLiteral("Régi Bt"), QStringLiteral("torolt='T'"));
    HaMegnyilik([this](QDialog *d) {
        auto *w = qobject_cast<TPartnernyilvForm *>(d);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->KivalasztBtn->isHidden());
        EXPECT_EQ(w->ModositKeyLabel->text(), QStringLiteral("[ Enter ]"));
        EXPECT_EQ(w->Fejlec->Felirat->text(), QStringLiteral("Partnernyilvántartás (1 partner)"));
        EXPECT_FALSE(PartnerNyilvantartasMegnyitasa(w, 0));
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"Partnernyilvántartás\" "
                                                                  "ablak a háttérben nyitva van!")});
    });
    m_mainForm->PartnerekBtn->click();
    EXPECT_FALSE(NemNyiltMeg());

    const int kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    jogRogzites(m_cegId, kovacs, QStringLiteral("PARTNERNYILV_BELEP"));
    bejelentkezes(kovacs);
    m_messages->clear();
    EXPECT_FALSE(PartnerNyilvantartasMegnyitasa(m_mainForm.get(), 0));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    EXPECT_EQ(PartnerSzuresForm, nullptr);
}
