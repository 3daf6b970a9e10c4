#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/osszegmezo.h"
#include "documents/bizonylatatarazas.h"
#include "platform/db/query.h"
#include "tests/fixture/keszletteszt.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString Tetelek = QStringLiteral("#tempszallitobiztetel");
const QString Elutasitva = QStringLiteral("A bizonylat %1 olyan sort tartalmazott, ahol a kedvezményt nem lehetett alkalmazni, mivel az "
                                          "letiltásra került a tétel adatlapján!");
const QString Sikertelen = QStringLiteral("Nem sikerült a kedvezmény tömeges beállítása! Próbálja újra!");

class Atarazas : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        Futas.EnterNavigacio = false;
        m_alma = termek(QStringLiteral("Alma"));
        m_akcios = termek(QStringLiteral("Akciós körte"));
        sql(QStringLiteral("update termek set nincskedvezmeny='T' where id=%1").arg(m_akcios));
    }
    void TearDown() override
    {
        m_dlg.reset();
        KeszletTeszt::TearDown();
    }

    // A line of the editor's table priced before discount in both bases (VAT key 1: 27 %).
    int sor(int termekId, double mennyiseg, double origNetto, double origBrutto, double kedvezmeny = 0)
    {
        const int id = tempSor(Tetelek, m_foraktar, termekId, mennyiseg, origNetto, kedvezmeny);
        db::exec(mainDb(), QStringLiteral("update %1 set origegysegarnetto=?, origegysegarbrutto=?, egysegarbrutto=? where id=?").arg(TempTablaNev(Tetelek)),
                 {origNetto, origBrutto, origBrutto, id});
        return id;
    }

    // The dialog as the delivery-note editor shows it.
    TBizonylatAtarazasForm &nyitas(int egysegarTizedesek = 2, int reszosszegTizedesek = 0)
    {
        m_dlg = std::make_unique<TBizonylatAtarazasForm>();
        m_dlg->AtarazandoTabla = Tetelek;
        m_dlg->EgysegarTizedesek = egysegarTizedesek;
        m_dlg->ReszosszegTizedesek = reszosszegTizedesek;
        m_dlg->show();
        m_messages->clear();
        return *m_dlg;
    }

    // "&Rendben" with a percent; the messages shown.
    QStringList rendben(double szazalek)
    {
        m_dlg->EditKedvezmeny->setErtek(szazalek);
        m_dlg->RendbenActExecute();
        return m_messages->texts();
    }

    // Discount, unit prices net and gross, net, VAT, gross of each line in order; with all its columns
    // the undiscounted prices and the quantity too.
    QStringList sorok(bool mind = false) const
    {
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select kedvezmeny, egysegarnetto, egysegarbrutto, netto, afa, brutto, "
                                                        "origegysegarnetto, origegysegarbrutto, mennyiseg from %1 order by id")
                                             .arg(TempTablaNev(Tetelek)));
        QStringList eredmeny;
        while (q.next()) {
            QStringList ertekek;
            for (int i = 0; i < (mind ? 9 : 6); ++i)
                ertekek << q.value(i).toString();
            eredmeny << ertekek.join(QLatin1Char('|'));
        }
        return eredmeny;
    }

    int m_alma = 0;
    int m_akcios = 0;
    std::unique_ptr<TBizonylatAtarazasForm> m_dlg;
};

} // namespace

// The percent offered is the discount every line shares, else 0.
TEST_F(Atarazas, OffersTheCommonDiscount)
{
    struct Eset {
        QList<double> kedvezmenyek;
        double felajanlott;
    };
    const QList<Eset> esetek{{{5, 10}, 0}, {{5, 5}, 5}, {{-12.5}, -12.5}, {{}, 0}};
    for (const Eset &e : esetek) {
        TempTablaTorles(mainDb(), Tetelek);
        TempTablaLetrehozas(mainDb(), Tetelek, QStringLiteral("biztetel"));
        for (double k : e.kedvezmenyek)
            sor(m_alma, 1, 100, 127, k);
        auto &d = nyitas();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kedvezmény az összes tételre"));
        EXPECT_EQ(d.EditKedvezmeny->ertek(), e.felajanlott) << e.kedvezmenyek.size();
    }
}

// Net basis: each percent starts from the undiscounted price, so it replaces the previous one. A
// product that refuses discounts gets 0 and is counted, but takes a surcharge.
TEST_F(Atarazas, NetBasisReplacesTheDiscountAndCountsRefusedLines)
{
    sor(m_alma, 3, 100, 127);
    sor(m_akcios, 2, 50, 63.5, 10);
    const QStringList eredeti = sorok(true);
    const QString akciosNelkul = QStringLiteral("0|50|63.5|100|27|127");
    struct Eset {
        double szazalek;
        QStringList uzenetek;
        QStringList sorok;
    };
    const QList<Eset> esetek{
        {20, {Elutasitva.arg(1)}, {QStringLiteral("20|80|101.6667|240|65|305"), akciosNelkul}},
        {-20, {}, {QStringLiteral("-20|120|152.3333|360|97|457"), QStringLiteral("-20|60|76|120|32|152")}},
        // Applied again: the same prices, not a discount on the discounted ones.
        {20, {Elutasitva.arg(1)}, {QStringLiteral("20|80|101.6667|240|65|305"), akciosNelkul}},
        {20, {Elutasitva.arg(1)}, {QStringLiteral("20|80|101.6667|240|65|305"), akciosNelkul}},
        {100, {Elutasitva.arg(1)}, {QStringLiteral("100|0|0|0|0|0"), akciosNelkul}},
    };
    for (const Eset &e : esetek) {
        auto &d = nyitas();
        EXPECT_EQ(rendben(e.szazalek), e.uzenetek) << e.szazalek;
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(sorok(), e.sorok) << e.szazalek;
    }
    // The undiscounted prices and the quantities are never touched.
    for (int i = 0; i < eredeti.size(); ++i)
        EXPECT_EQ(sorok(true)[i].section(QLatin1Char('|'), 6), eredeti[i].section(QLatin1Char('|'), 6));
}

// Gross basis with whole-unit line totals: the gross is the net plus the VAT of the net, which may
// differ from the rounded gross unit price times the quantity; the net unit price is not rounded.
TEST_F(Atarazas, GrossBasisWithZeroLineDecimals)
{
    BeallitasIras(Beall::BruttoarHasznalat, QStringLiteral("1"));
    sor(m_alma, 1, 11.02, 14);
    sor(m_alma, 3, 11.02, 14);
    nyitas(2, 0);
    EXPECT_EQ(rendben(50), QStringList());
    EXPECT_EQ(sorok(), QStringList({QStringLiteral("50|6|7|6|2|8"), QStringLiteral("50|5.6667|7|17|5|22")}));

    // With two line decimals the gross is the unit price times the quantity.
    nyitas(2, 2);
    EXPECT_EQ(rendben(50), QStringList());
    EXPECT_EQ(sorok(), QStringList({QStringLiteral("50|5.51|7|5.51|1.49|7"), QStringLiteral("50|5.5133|7|16.54|4.46|21")}));
}

// A percent above 100 is refused however the user confirms it, and 0 must be confirmed: No returns
// to the dialog, Yes removes every discount.
TEST_F(Atarazas, RefusedAndConfirmedPercents)
{
    sor(m_alma, 3, 100, 127, 10);
    const QStringList eredeti = sorok();
    auto &d = nyitas();
    d.EditKedvezmeny->clear();
    QTest::keyClicks(d.EditKedvezmeny, QStringLiteral("150"));
    Futas.EnterNavigacio = true;
    QTest::keyClick(d.EditKedvezmeny, Qt::Key_Return);
    EXPECT_EQ(m_messages->texts(), QStringList());
    QTest::keyClick(d.EditKedvezmeny, Qt::Key_F10);
    Futas.EnterNavigacio = false;
    QTest::keyClick(d.EditKedvezmeny, Qt::Key_Return);
    const QString tulSok = QStringLiteral("100%-nál nagyobb kedvezmény nem adható meg!");
    EXPECT_EQ(m_messages->texts(), QStringList({tulSok, tulSok}));
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Figyelmeztetés"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(sorok(), eredeti);

    m_messages->clear();
    m_messages->answer(QMessageBox::No);
    EXPECT_EQ(rendben(0), QStringList({QStringLiteral("Biztos benne, hogy nem ad meg kedvezményt?")}));
    EXPECT_TRUE(m_messages->entries().first().question);
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Kérdés"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(sorok(), eredeti);

    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    rendben(0);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(sorok(), QStringList({QStringLiteral("0|100|127|300|81|381")}));
}

// A line of quantity 0 has no unit price from its amount: on either basis the run fails with the
// warning and Cancel, and no line of the table changes.
TEST_F(Atarazas, ZeroQuantityFailsAndChangesNothing)
{
    sor(m_alma, 3, 100, 127, 10);
    sor(m_alma, 0, 100, 127, 10);
    const QStringList eredeti = sorok(true);
    for (const char *brutto : {"0", "1"}) {
        BeallitasIras(Beall::BruttoarHasznalat, QLatin1String(brutto));
        auto &d = nyitas();
        EXPECT_EQ(rendben(20), QStringList({Sikertelen})) << brutto;
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(sorok(true), eredeti) << brutto;
    }
}
