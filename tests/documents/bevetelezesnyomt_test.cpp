#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/windows/preview.h"
#include "documents/bevetelezesnyomt.h"
#include "platform/db/query.h"
#include "platform/report/reportviewer.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/printing.h"

#include <QPushButton>
#include <QTest>

using namespace report;

namespace {

const QString Fej = QStringLiteral("bevetbizonylat");
const QString Tetelek = QStringLiteral("biztetel");

// The lines of the first placed item of that name on a page (0-based), joined by "\n".
QString Szoveg(const ReportPages &lapok, int lap, const QString &nev)
{
    for (const PlacedItem &placed : lapok.pages.at(lap).items) {
        if (placed.item.name != nev)
            continue;
        QStringList sorok;
        for (const TextLine &line : placed.lines)
            sorok.append(line.text);
        return sorok.join(QLatin1Char('\n'));
    }
    return QStringLiteral("<nincs>");
}

} // namespace

class BevetelezesNyomtatas : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        m_printers = std::make_unique<RecordingPrinters>();
        m_preview = std::make_unique<TPreviewForm>();
        m_alma = termek(QStringLiteral("Alma"));
        BeallitasIras(Beall::BizonylatFontName, QStringLiteral("Calibri"));
    }
    void TearDown() override
    {
        m_preview.reset();
        m_printers.reset();
        KeszletTeszt::TearDown();
    }

    // A receipt from "Beszállító Kft" saved with the decimals given, its totals set.
    int bevetel(const QString &tizedes = QStringLiteral("2200"), const QString &tabla = Fej)
    {
        const int id = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 3, 5), 0, tizedes);
        if (tabla != Fej) {
            TempTablaLetrehozas(mainDb(), tabla, Fej);
            sql(QStringLiteral("insert into %1 select * from bevetbizonylat where id=%2; delete from bevetbizonylat where id=%2")
                    .arg(TempTablaNev(tabla))
                    .arg(id));
        }
        db::exec(mainDb(),
                 QStringLiteral("update %1 set ugyfelnev=' Beszállító Kft ', ugyfeladatok=?, kiallitoadatok=?, netto=200, afa=54, brutto=254, "
                                "hivatkozasiszam='SZ-77' where id=?")
                     .arg(tabla.startsWith(QLatin1Char('#')) ? TempTablaNev(tabla) : tabla),
                 {QStringLiteral("6720 Szeged\rKárász utca 5."), QStringLiteral("1111 Budapest\rFő utca 1."), id});
        return id;
    }
    // A receipt line of 1.5 units at 100 net, 127 gross.
    int tetel(int fejId, const QString &mee = QStringLiteral("db"), const QString &megjegyzes = QString(), const QString &tabla = Tetelek)
    {
        if (tabla != Tetelek && db::scalar(mainDb(), QStringLiteral("select to_regclass(?)::text"), {TempTablaNev(tabla)}).isNull())
            TempTablaLetrehozas(mainDb(), tabla, Tetelek);
        return db::scalar(mainDb(),
                          QStringLiteral("insert into %1 (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, "
                                         "egysegarnetto, egysegarbrutto, netto, afa, brutto, afakod, megjegyzes, datum) "
                                         "values ('+', ?, ?, ?, 'Alma', ?, 1.5, 1.5, 100, 127, 150, 40.5, 190.5, 1, ?, '2024-03-05') returning id")
                              .arg(tabla.startsWith(QLatin1Char('#')) ? TempTablaNev(tabla) : tabla),
                          {fejId, m_foraktar, m_alma, mee, megjegyzes.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(megjegyzes)})
            .toInt();
    }
    void set(const BeallitasTetel &beallitas, const QString &value) { BeallitasIras(beallitas, value); }

    // Prints the receipt; the form stays for the pages to be read.
    bool nyomtat(int id)
    {
        m_form = std::make_unique<TBevetelezesNyomtForm>();
        return m_form->Nyomtatas(id, false, 0, Fej, Tetelek);
    }
    const ReportPages &lapok() { return m_form->ppReport1.pages(); }
    // The placed items of that name on a page (0-based).
    QList<const PlacedItem *> elemek(int lap, const QString &nev)
    {
        QList<const PlacedItem *> talalt;
        for (const PlacedItem &placed : lapok().pages.at(lap).items)
            if (placed.item.name == nev)
                talalt.append(&placed);
        return talalt;
    }
    QString szoveg(int lap, const QString &nev) { return Szoveg(lapok(), lap, nev); }
    bool vanSav(int lap, const QString &nev)
    {
        for (const PlacedBand &band : lapok().pages.at(lap).bands)
            if (band.name == nev)
                return true;
        return false;
    }

    std::unique_ptr<RecordingPrinters> m_printers;
    std::unique_ptr<TPreviewForm> m_preview;
    std::unique_ptr<TBevetelezesNyomtForm> m_form;
    int m_alma = 0;
};

TEST_F(BevetelezesNyomtatas, NoPrinterOrAVanishedReceiptPrintsNothing)
{
    const int id = bevetel();
    tetel(id);
    EXPECT_FALSE(nyomtat(id + 1));
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(m_messages->entries().first().text, QStringLiteral("Ezt a bevételezési bizonylatot egy másik felhasználó törölte a rendszerből!"));

    m_messages->clear();
    RecordingPrinters nincs{QStringList()};
    EXPECT_FALSE(nyomtat(id));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!")});
    EXPECT_TRUE(m_printers->jobs().isEmpty());
    EXPECT_TRUE(nincs.jobs().isEmpty());
}

// Printed with the decimals the receipt was saved with, the copies of the company and the job named
// after the receipt and its partner.
TEST_F(BevetelezesNyomtatas, PrintsTheReceiptWithItsOwnDecimals)
{
    set(Beall::BevetelezesPeldany, QStringLiteral("3"));
    BeallitasIras(QStringLiteral("Mennyiség tizedes"), QStringLiteral("2"));
    const int id = bevetel(QStringLiteral("3211"));
    tetel(id);
    ASSERT_TRUE(nyomtat(id));
    EXPECT_TRUE(m_messages->entries().isEmpty());
    EXPECT_EQ(m_form->ppReport1.fontName(), QStringLiteral("Calibri"));
    ASSERT_EQ(m_printers->jobs().size(), 1);
    const PrintJob &job = m_printers->jobs().first().job;
    EXPECT_EQ(job.copies, 3);
    EXPECT_EQ(job.documentName, QStringLiteral("Bevételezési bizonylat (X-1) - Beszállító Kft"));
    EXPECT_TRUE(pdfText(m_printers->jobs().first().pdf).contains(QStringLiteral("BEVÉTELEZÉSI BIZONYLAT")));

    EXPECT_EQ(szoveg(0, QStringLiteral("MENNYISEG")), SzamFormat(3, 1.5));
    EXPECT_EQ(szoveg(0, QStringLiteral("EGYSEGARNETTO")), SzamFormat(2, 100));
    EXPECT_EQ(szoveg(0, QStringLiteral("NETTO")), SzamFormat(1, 150));
    EXPECT_EQ(szoveg(0, QStringLiteral("SUMAFA")), SzamFormat(1, 40.5));
    EXPECT_EQ(szoveg(0, QStringLiteral("OsszesenBRUTTO")), SzamFormat(1, 254));
    EXPECT_EQ(szoveg(0, QStringLiteral("OsszesenBrutto")), QStringLiteral("254 Ft"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Betuvel")), QStringLiteral("(kettőszázötvennégy forint)"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Sorszam")), QStringLiteral("1."));
    EXPECT_EQ(szoveg(0, QStringLiteral("Kiallitoadatok")), QStringLiteral("1111 Budapest\nFő utca 1."));
    EXPECT_EQ(szoveg(0, QStringLiteral("Hivatkozasiszam")), QStringLiteral("SZ-77"));
    EXPECT_EQ(szoveg(0, QStringLiteral("EgysegarCim")), QStringLiteral("Nettó egységár"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Alairas1")), QStringLiteral("Bevételező"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Alairas2")), QStringLiteral("Átadó"));
    EXPECT_TRUE(elemek(0, QStringLiteral("EGYSEGARBRUTTO")).isEmpty());
}

TEST_F(BevetelezesNyomtatas, PricesOffPrintDashesAndNoTotals)
{
    set(Beall::BevetelezesAr, QStringLiteral("0"));
    set(Beall::BevetelezesBruttoAr, QStringLiteral("1")); // no gross price without prices
    const int id = bevetel();
    tetel(id);
    ASSERT_TRUE(nyomtat(id));
    for (const char *mezo : {"EGYSEGARNETTO", "NETTO", "AFA", "BRUTTO"})
        EXPECT_EQ(szoveg(0, QString::fromLatin1(mezo)), QStringLiteral("-")) << mezo;
    EXPECT_EQ(szoveg(0, QStringLiteral("EgysegarCim")), QStringLiteral("Nettó egységár"));
    for (const char *nev : {"AfakodCim", "AFABETUKOD", "EGYSEGARBRUTTO", "HOSSZUNEV", "OsszesenBruttoCim", "Betuvel"})
        EXPECT_TRUE(elemek(0, QString::fromLatin1(nev)).isEmpty()) << nev;
    EXPECT_EQ(szoveg(0, QStringLiteral("Alairas1")), QStringLiteral("Bevételező"));
}

// The lower comment follows the rule under the lines directly when prices are off, the total
// block otherwise.
TEST_F(BevetelezesNyomtatas, LowerCommentFollowsTheLinesOrTheTotals)
{
    const int id = bevetel();
    tetel(id);
    sql(QStringLiteral("update bevetbizonylat set alsomegjegyzes='Köszönjük!'"));
    for (const bool arak : {true, false}) {
        set(Beall::BevetelezesAr, arak ? QStringLiteral("1") : QStringLiteral("0"));
        ASSERT_TRUE(nyomtat(id));
        QStringList osszesito;
        for (const PlacedBand &band : lapok().pages.at(0).bands)
            if (band.kind == BandKind::Summary)
                osszesito.append(band.name);
        EXPECT_EQ(osszesito, arak ? QStringList({QStringLiteral("Vonal"), QStringLiteral("Afabontas"), QStringLiteral("AfaOsszesen"),
                                                QStringLiteral("Vegosszeg"), QStringLiteral("AlsoMegjegyzes"), QStringLiteral("Alairas")})
                                  : QStringList({QStringLiteral("Vonal"), QStringLiteral("AlsoMegjegyzes"), QStringLiteral("Alairas")}));
    }
}

TEST_F(BevetelezesNyomtatas, GrossUnitPriceStandsUnderTheNetOneWithTheAmounts)
{
    set(Beall::BevetelezesBruttoAr, QStringLiteral("1"));
    const int id = bevetel();
    tetel(id);
    ASSERT_TRUE(nyomtat(id));
    EXPECT_EQ(szoveg(0, QStringLiteral("EgysegarCim")), QStringLiteral("Egységár (Ft)"));
    EXPECT_EQ(szoveg(0, QStringLiteral("EGYSEGARBRUTTO")), SzamFormat(2, 127));
    const QRectF netto = elemek(0, QStringLiteral("EGYSEGARNETTO")).first()->rect;
    const QRectF brutto = elemek(0, QStringLiteral("EGYSEGARBRUTTO")).first()->rect;
    EXPECT_EQ(brutto.left(), netto.left());
    EXPECT_GE(brutto.top(), netto.bottom());
    for (const char *nev : {"AFABETUKOD", "NETTO", "AFA", "BRUTTO"})
        EXPECT_EQ(elemek(0, QString::fromLatin1(nev)).first()->rect.top(), brutto.top()) << nev;
    EXPECT_EQ(elemek(0, QStringLiteral("MENNYISEG")).first()->rect.top(), netto.top());
}

// A long receipt: the column header on every page up to the one where the summary begins, the party
// block on page 1 unless it is asked on every page.
TEST_F(BevetelezesNyomtatas, ColumnHeaderUpToTheSummaryPage)
{
    const int id = bevetel();
    for (int i = 0; i < 70; ++i)
        tetel(id);
    QStringList bekezdesek;
    for (int i = 0; i < 60; ++i)
        bekezdesek.append(QStringLiteral("<p>%1. feltétel: az áru átvételekor a csomagolás sértetlen volt.</p>").arg(i + 1));
    db::exec(mainDb(), QStringLiteral("update bevetbizonylat set alsomegjegyzes=?"), {bekezdesek.join(QString())});
    for (const bool mindenOldalon : {false, true}) {
        set(Beall::FejlecMindenOldalon, mindenOldalon ? QStringLiteral("1") : QStringLiteral("0"));
        ASSERT_TRUE(nyomtat(id));
        int osszesitoLap = -1;
        for (int lap = 0; lap < lapok().count() && osszesitoLap < 0; ++lap)
            if (vanSav(lap, QStringLiteral("Vonal")))
                osszesitoLap = lap;
        ASSERT_GE(osszesitoLap, 1);
        ASSERT_GT(lapok().count(), osszesitoLap + 1); // a page with the rest of the summary alone
        for (int lap = 0; lap < lapok().count(); ++lap) {
            EXPECT_EQ(vanSav(lap, QStringLiteral("Oszlopfej")), lap <= osszesitoLap) << lap;
            EXPECT_EQ(vanSav(lap, QStringLiteral("Partnerek")), lap == 0 || mindenOldalon) << lap;
            EXPECT_EQ(vanSav(lap, QStringLiteral("Datumsor")), lap == 0 || mindenOldalon) << lap;
            EXPECT_TRUE(vanSav(lap, QStringLiteral("Fejlec"))) << lap;
        }
        // Line numbers run over the pages; no separator above a page's first line.
        EXPECT_EQ(szoveg(1, QStringLiteral("Sorszam")), QString::number(lapok().rows(0, BandKind::Detail).size() + 1) + QLatin1Char('.'));
        EXPECT_EQ(elemek(1, QStringLiteral("Elvalaszto")).size(), lapok().rows(1, BandKind::Detail).size() - 1);
    }
}

// The editor's preview shows the unsaved receipt from its temporary tables and offers no printing.
TEST_F(BevetelezesNyomtatas, EditorsPreviewWritesNothingAndCannotPrint)
{
    const int id = bevetel(QStringLiteral("2200"), QStringLiteral("#tempbevetbizonylat"));
    tetel(id, QStringLiteral("db"), QString(), QStringLiteral("#tempbevetbiztetel"));
    bool nyomtatoGomb = true;
    QString szam;
    HaMegnyilik([&](QDialog *dialog) {
        ASSERT_EQ(dialog, m_preview.get());
        nyomtatoGomb = m_preview->NyomtatasBtn->isVisible();
        szam = Szoveg(m_preview->ppViewer1->report()->pages(), 0, QStringLiteral("Bizonylatszam"));
        QTest::keyClick(dialog, Qt::Key_F9);
    });
    TBevetelezesNyomtForm form;
    EXPECT_FALSE(form.Nyomtatas(id, true, 1, QStringLiteral("#tempbevetbizonylat"), QStringLiteral("#tempbevetbiztetel")));
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_FALSE(nyomtatoGomb);
    EXPECT_EQ(szam, QStringLiteral("X-1"));
    EXPECT_TRUE(m_printers->jobs().isEmpty());
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from bevetbizonylat")).toInt(), 0);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel")).toInt(), 0);
    EXPECT_EQ(m_preview->ppViewer1->report(), nullptr);
}

// The text under a line: its remark, then the warehouse and the shelf, as the options ask.
TEST_F(BevetelezesNyomtatas, LineTextCarriesWarehouseAndShelf)
{
    const int id = bevetel();
    tetel(id, QStringLiteral("db"), QStringLiteral("Sérült doboz"));
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1, %2, 'A-12')").arg(m_foraktar).arg(m_alma));
    set(Beall::PolchelyKezelese, QStringLiteral("1"));
    const struct {
        const char *raktar;
        const char *polchely;
        const char *szoveg;
    } esetek[] = {{"0", "0", "Sérült doboz"},
                  {"1", "0", "Sérült doboz\nBevételező raktár: Főraktár"},
                  {"1", "1", "Sérült doboz\nBevételező raktár: Főraktár (polchely: A-12)"},
                  {"0", "1", "Sérült doboz\nPolchely: A-12"}};
    for (const auto &e : esetek) {
        set(Beall::BevetelezesRaktar, QString::fromLatin1(e.raktar));
        set(Beall::BevetelezesPolchely, QString::fromLatin1(e.polchely));
        ASSERT_TRUE(nyomtat(id));
        EXPECT_EQ(szoveg(0, QStringLiteral("Megjegyzes")), QString::fromUtf8(e.szoveg)) << e.raktar << e.polchely;
    }
}

// The quantity total stands on the first breakdown row only when every line has the same unit; an
// empty signature caption takes its dotted line with it.
TEST_F(BevetelezesNyomtatas, QuantityTotalAndSignatures)
{
    set(Beall::MennyisegekOsszegzese, QStringLiteral("1"));
    set(Beall::BevetelezesAlairas2, QString());
    const int id = bevetel();
    tetel(id);
    tetel(id);
    ASSERT_TRUE(nyomtat(id));
    EXPECT_EQ(szoveg(0, QStringLiteral("SumMennyiseg")), SzamFormat(2, 3));
    EXPECT_EQ(szoveg(0, QStringLiteral("SumMee")), QStringLiteral("db"));
    EXPECT_EQ(elemek(0, QStringLiteral("Alairas1Vonal")).size(), 1);
    EXPECT_TRUE(elemek(0, QStringLiteral("Alairas2Vonal")).isEmpty());
    EXPECT_TRUE(elemek(0, QStringLiteral("Alairas2")).isEmpty());

    tetel(id, QStringLiteral("kg"));
    ASSERT_TRUE(nyomtat(id));
    EXPECT_TRUE(elemek(0, QStringLiteral("SumMennyiseg")).isEmpty());
}
