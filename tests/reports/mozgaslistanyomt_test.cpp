#include "mozgasteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/print/preview.h"
#include "platform/report/reportlayout.h"
#include "reports/mozgaslista.h"
#include "reports/mozgaslistanyomt.h"
#include "reports/mozgaslistaszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/printing.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace report;

namespace {

class MozgasNyomtatas : public MozgasAblakTeszt {
protected:
    void SetUp() override
    {
        MozgasAblakTeszt::SetUp();
        m_printers = std::make_unique<RecordingPrinters>();
        m_preview = std::make_unique<TPreviewForm>();
    }
    void TearDown() override
    {
        m_form.reset();
        m_preview.reset();
        m_printers.reset();
        MozgasAblakTeszt::TearDown();
    }

    // The list over the filter as set, and its print window shown.
    TMozgaslistanyomtForm &nyitas()
    {
        m_form = std::make_unique<TMozgaslistanyomtForm>(&listaNyitas());
        m_form->show();
        return *m_form;
    }
    // "&Rendben" with the options as they stand; the preview is closed without printing.
    const ReportPages &lapok()
    {
        HaMegnyilik([](QDialog *d) { d->reject(); });
        m_form->OKBtn->click();
        EXPECT_FALSE(NemNyiltMeg());
        return m_form->ppReport1.pages();
    }
    // The placed items of that name on a page (0-based).
    QList<const PlacedItem *> elemek(int lap, const QString &nev)
    {
        QList<const PlacedItem *> talalt;
        for (const PlacedItem &placed : m_form->ppReport1.pages().pages.at(lap).items)
            if (placed.item.name == nev)
                talalt.append(&placed);
        return talalt;
    }
    QString szoveg(int lap, const QString &nev)
    {
        const QList<const PlacedItem *> talalt = elemek(lap, nev);
        if (talalt.isEmpty())
            return QStringLiteral("<nincs>");
        QStringList sorok;
        for (const TextLine &line : talalt.first()->lines)
            sorok << line.text;
        return sorok.join(QLatin1Char('\n'));
    }
    static QString opcio(const QString &nev) { return RegOlvas(true, QStringLiteral("Nyomtatás"), nev, QStringLiteral("?")); }

    std::unique_ptr<RecordingPrinters> m_printers;
    std::unique_ptr<TPreviewForm> m_preview;
    std::unique_ptr<TMozgaslistanyomtForm> m_form;
};

} // namespace

// The options start from their defaults, are stored at "&Rendben", and the window closes only
// once the user printed from the preview.
TEST_F(MozgasNyomtatas, OptionsAreKeptAndTheWindowClosesAfterPrinting)
{
    TMozgaslistanyomtForm &f = nyitas();
    EXPECT_TRUE(f.CBDatum->isChecked());
    EXPECT_FALSE(f.CBHivSzam->isChecked());
    EXPECT_FALSE(f.CBPartner->isChecked());
    EXPECT_FALSE(f.CBMegjegyzes->isChecked());
    EXPECT_FALSE(f.CBRacsozas->isChecked());
    EXPECT_TRUE(f.CBSatirozas->isChecked());
    f.CBDatum->setChecked(false);
    f.CBRacsozas->setChecked(true);
    const ReportPages &lapok = this->lapok();
    EXPECT_TRUE(f.isVisible());   // closed without printing: another try
    EXPECT_EQ(m_form->ppReport1.def().page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(m_form->ppReport1.def().documentName, QStringLiteral("Készletmozgások listája"));
    EXPECT_EQ(opcio(QStringLiteral("Készletmozgáslista_dátum")), QStringLiteral("0"));
    EXPECT_EQ(opcio(QStringLiteral("Készletmozgáslista_hivszam")), QStringLiteral("0"));
    EXPECT_EQ(opcio(QStringLiteral("Készletmozgáslista_rácsozás")), QStringLiteral("1"));
    EXPECT_EQ(opcio(QStringLiteral("Készletmozgáslista_satírozás")), QStringLiteral("1"));
    EXPECT_TRUE(elemek(0, QStringLiteral("Datum")).isEmpty());
    EXPECT_EQ(elemek(0, QStringLiteral("Racsozas")).size(), 7);
    EXPECT_EQ(lapok.rows(0, BandKind::Detail), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(szoveg(0, QStringLiteral("SzurMod2")), QStringLiteral("( 7 tétel )"));
    EXPECT_EQ(fillVariables(szoveg(0, QStringLiteral("Oldal")), 1, lapok.count(), QDateTime()), QStringLiteral("1/1 oldal"));

    f.hide();
    f.show();
    EXPECT_FALSE(f.CBDatum->isChecked());
    EXPECT_TRUE(f.CBRacsozas->isChecked());
    HaMegnyilik([](QDialog *d) { static_cast<TPreviewForm *>(d)->NyomtatasActExecute(); });
    f.OKBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(m_printers->jobs().size(), 1);
}

// Several warehouses: the warehouse column, the product name wrapping in its own column. One
// warehouse: no warehouse column, the name on one line up to the quantity, and "Partner neve"
// titles the partner's line at the warehouse column's place only with the partner shown.
// "Összesen:" stands under that column either way.
TEST_F(MozgasNyomtatas, ColumnsByTheWarehouses)
{
    BeallitasIras(Beall::Lista1Sor, QStringLiteral("Teszt Kft"));
    BeallitasIras(Beall::Lista2Sor, QStringLiteral("6720 Szeged"));
    nyitas();
    lapok();
    EXPECT_EQ(szoveg(0, QStringLiteral("Lista1Sor")), QStringLiteral("Teszt Kft"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Lista2Sor")), QStringLiteral("6720 Szeged"));
    const auto hely = [this](const QString &nev) { return elemek(0, nev).first()->rect; };
    EXPECT_EQ(szoveg(0, QStringLiteral("DinFelirat")), QStringLiteral("Érintett raktár"));
    EXPECT_EQ(szoveg(0, QStringLiteral("RAKTARNEVE")), QStringLiteral("Főraktár"));
    EXPECT_NEAR(hely(QStringLiteral("RAKTARNEVE")).left(), hely(QStringLiteral("DinFelirat")).left(), 0.01);
    EXPECT_NEAR(hely(QStringLiteral("OsszesenFelirat")).left(), hely(QStringLiteral("DinFelirat")).left(), 0.01);
    EXPECT_EQ(szoveg(0, QStringLiteral("EGYSEGARNETTOCim")), QStringLiteral("Egységár (Ft)"));
    EXPECT_TRUE(elemek(0, QStringLiteral("TERMEKNEV")).first()->item.wordWrap);

    m_form.reset();
    m_lista.reset();
    sql(QStringLiteral("delete from biztetel where fejtipus='A'; delete from raktar where id=%1").arg(m_bolt));
    BeallitasIras(Beall::BruttoarHasznalat, QStringLiteral("1"));
    TMozgaslistanyomtForm &f = nyitas();
    lapok();
    EXPECT_TRUE(elemek(0, QStringLiteral("RAKTARNEVE")).isEmpty());
    EXPECT_TRUE(elemek(0, QStringLiteral("DinFelirat")).isEmpty());
    EXPECT_EQ(szoveg(0, QStringLiteral("EGYSEGARBRUTTOCim")), QStringLiteral("Br. eár. (Ft)"));
    const PlacedItem *nev = elemek(0, QStringLiteral("TERMEKNEV")).first();
    EXPECT_FALSE(nev->item.wordWrap);
    EXPECT_NEAR(nev->rect.right(), hely(QStringLiteral("KESZLETVALTOZAS")).left() - 1, 0.01);
    f.CBPartner->setChecked(true);
    lapok();
    EXPECT_EQ(szoveg(0, QStringLiteral("DinFelirat")), QStringLiteral("Partner neve"));
    const QRectF partnerCim = hely(QStringLiteral("DinFelirat"));
    EXPECT_GT(partnerCim.left(), hely(QStringLiteral("TERMEKNEV")).left());
    EXPECT_NEAR(hely(QStringLiteral("UGYFELNEV2")).left(), partnerCim.left(), 0.01);
    EXPECT_NEAR(hely(QStringLiteral("UGYFELNEV2")).right(), partnerCim.right(), 0.01);
    EXPECT_NEAR(hely(QStringLiteral("OsszesenFelirat")).left(), partnerCim.left(), 0.01);
}

// The second line prints only the parts that are on and not blank; a row without any stays one
// line high.
TEST_F(MozgasNyomtatas, SecondLinePartsOnlyWhenNotBlank)
{
    TMozgaslistanyomtForm &f = nyitas();
    f.CBHivSzam->setChecked(true);
    f.CBPartner->setChecked(true);
    f.CBMegjegyzes->setChecked(true);
    const ReportPages &lapok = this->lapok();
    // Row 0: B-1 Alma with reference, partner and comment; row 6: the stocktake line, none.
    EXPECT_EQ(elemek(0, QStringLiteral("HIVSZAM2")).size(), 6);   // all but the stocktake line
    EXPECT_EQ(elemek(0, QStringLiteral("UGYFELNEV2")).size(), 4);   // receipt and delivery lines
    ASSERT_EQ(elemek(0, QStringLiteral("MEGJEGYZES2")).size(), 1);
    EXPECT_EQ(szoveg(0, QStringLiteral("MEGJEGYZES2")), QStringLiteral("első szállítás"));
    EXPECT_EQ(szoveg(0, QStringLiteral("HIVSZAM2")), QStringLiteral("SZ-77"));
    EXPECT_EQ(szoveg(0, QStringLiteral("UGYFELNEV2")), QStringLiteral("Beszállító Kft"));
    QList<double> magassagok;
    for (const PlacedBand &band : lapok.pages.at(0).bands)
        if (band.kind == BandKind::Detail)
            magassagok << band.height;
    ASSERT_EQ(magassagok.size(), 7);
    EXPECT_DOUBLE_EQ(magassagok.first(), 9);
    EXPECT_DOUBLE_EQ(magassagok.last(), 4.5);

    f.CBHivSzam->setChecked(false);
    f.CBPartner->setChecked(false);
    f.CBMegjegyzes->setChecked(false);
    this->lapok();
    for (const QString &nev : {QStringLiteral("HIVSZAM2"), QStringLiteral("UGYFELNEV2"), QStringLiteral("MEGJEGYZES2")})
        EXPECT_TRUE(elemek(0, nev).isEmpty());
}

// The quantity and its unit stand under one centred title; the columns fill the page to its right
// margin; the second line's parts print under their columns (the reference under the number, the
// comment from the price to the right edge) under the one title row.
TEST_F(MozgasNyomtatas, SecondLineUnderItsColumnsAndSharedTitle)
{
    TMozgaslistanyomtForm &f = nyitas();
    lapok();
    const auto hely = [this](const QString &nev) { return elemek(0, nev).first()->rect; };
    EXPECT_EQ(szoveg(0, QStringLiteral("KESZLETVALTOZASCim")), QStringLiteral("Készletváltozás"));
    EXPECT_TRUE(elemek(0, QStringLiteral("MEECim")).isEmpty());
    EXPECT_NEAR(hely(QStringLiteral("KESZLETVALTOZASCim")).left(), hely(QStringLiteral("KESZLETVALTOZAS")).left(), 0.01);
    EXPECT_NEAR(hely(QStringLiteral("KESZLETVALTOZASCim")).right(), hely(QStringLiteral("MEE")).right(), 0.01);
    const double cimVonal = hely(QStringLiteral("OszlopfejVonal")).top();
    // Beside the warehouse column the name gets less than its grid width, and the last column
    // still ends at the margin.
    EXPECT_NEAR(hely(QStringLiteral("BRUTTO")).right(), hely(QStringLiteral("OszlopfejVonal")).right(), 0.01);

    f.CBHivSzam->setChecked(true);
    f.CBMegjegyzes->setChecked(true);
    f.CBPartner->setChecked(true);
    lapok();
    for (const QString &cim : {QStringLiteral("MasodikCim1"), QStringLiteral("MasodikCim2"), QStringLiteral("MasodikCim3")})
        EXPECT_TRUE(elemek(0, cim).isEmpty()) << cim.toStdString();
    EXPECT_EQ(szoveg(0, QStringLiteral("TERMEKNEVCim")), QStringLiteral("Termék neve"));
    EXPECT_DOUBLE_EQ(hely(QStringLiteral("OszlopfejVonal")).top(), cimVonal);
    EXPECT_NEAR(hely(QStringLiteral("HIVSZAM2")).left(), hely(QStringLiteral("BIZONYLATSZAM")).left(), 0.01);
    EXPECT_NEAR(hely(QStringLiteral("HIVSZAM2")).right(), hely(QStringLiteral("BIZONYLATSZAM")).right(), 0.01);
    EXPECT_NEAR(hely(QStringLiteral("MEGJEGYZES2")).left(), hely(QStringLiteral("EGYSEGARNETTO")).left(), 0.01);
    EXPECT_NEAR(hely(QStringLiteral("MEGJEGYZES2")).right(), hely(QStringLiteral("BRUTTO")).right(), 0.01);
}

// Shading counts the rows of each page: the first row under the column titles is never shaded.
TEST_F(MozgasNyomtatas, ShadingRestartsOnEveryPage)
{
    sql(QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, afakod, datum) "
                       "select '+', %1, %2, %3, 'Alma', 'db', 1, 1, 1, '2024-02-01' from generate_series(1, 120)")
            .arg(m_b1)
            .arg(m_foraktar)
            .arg(m_alma));
    nyitas();
    const ReportPages &lapok = this->lapok();
    ASSERT_GE(lapok.count(), 2);
    for (int lap = 0; lap < lapok.count(); ++lap) {
        SCOPED_TRACE(lap);
        QList<double> satirozott;
        for (const PlacedItem *item : elemek(lap, QStringLiteral("Satirozas")))
            satirozott << item->rect.top();
        int n = 0;
        for (const PlacedBand &band : lapok.pages.at(lap).bands) {
            if (band.kind != BandKind::Detail)
                continue;
            ++n;
            EXPECT_EQ(satirozott.contains(band.top), n % 2 == 0) << "row " << n;
        }
    }
    EXPECT_EQ(fillVariables(szoveg(1, QStringLiteral("Oldal")), 2, lapok.count(), QDateTime()),
              QStringLiteral("2/%1 oldal").arg(lapok.count()));
}

// The filter's lines print only for a filtered list, the last ending in "."; without a common unit
// the quantity total is empty.
TEST_F(MozgasNyomtatas, FilterBlockAndTotals)
{
    nyitas();
    lapok();
    EXPECT_TRUE(elemek(0, QStringLiteral("SzuroFelirat")).isEmpty());
    EXPECT_TRUE(elemek(0, QStringLiteral("SzuroMemo")).isEmpty());
    EXPECT_EQ(szoveg(0, QStringLiteral("OsszMennyiseg")), QString());
    EXPECT_EQ(szoveg(0, QStringLiteral("KozosMee")), QString());
    EXPECT_EQ(szoveg(0, QStringLiteral("OsszNetto")), SzamFormat(0, -600));

    m_form.reset();
    m_lista.reset();
    szures().Mee->setText(QStringLiteral("db"));
    szures().CBTipusLeltarkorrekcio->setChecked(false);
    nyitas();
    lapok();
    EXPECT_EQ(szoveg(0, QStringLiteral("SzuroFelirat")), QStringLiteral("Szűrőfeltételek:"));
    EXPECT_EQ(szoveg(0, QStringLiteral("SzuroMemo")), QStringLiteral("a bizonylat típusa szerint: Kiadás, Bevételezés, Átadás,\n"
                                                                     "a tétel mennyiségi egysége: \"db\" ."));
    EXPECT_EQ(szoveg(0, QStringLiteral("OsszMennyiseg")), SzamFormat(2, 10 - 4 - 1 + 3 - 3));
    EXPECT_EQ(szoveg(0, QStringLiteral("KozosMee")), QStringLiteral("db"));
}
