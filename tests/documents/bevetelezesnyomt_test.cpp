#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "documents/bevetelezesnyomt.h"
#include "platform/db/query.h"
#include "tests/fixture/bizonylatnyomtatasteszt.h"

#include <QTemporaryDir>

using namespace report;

namespace {

const QString Fej = QStringLiteral("bevetbizonylat");
const QString Tetelek = QStringLiteral("biztetel");

} // namespace

class BevetelezesNyomtatas : public BizonylatNyomtatasTeszt {
protected:
    // A receipt from "Beszállító Kft" saved with the decimals given, its totals set.
    int bevetel(const QString &tizedes = QStringLiteral("2200"), const QString &tabla = Fej)
    {
        const int id = nyomtatandoFej(Fej, tabla, 0, tizedes);
        sql(QStringLiteral("update %1 set hivatkozasiszam='SZ-77' where id=%2").arg(tabla == Fej ? tabla : TempTablaNev(tabla)).arg(id));
        return id;
    }
    // A receipt line of 1.5 units at 100 net, 127 gross.
    int tetel(int fejId, const QString &mee = QStringLiteral("db"), const QString &megjegyzes = QString(), const QString &tabla = Tetelek)
    {
        Sor sor;
        sor.mee = mee;
        sor.megjegyzes = megjegyzes;
        return nyomtatandoSor(tabla, QStringLiteral("+"), fejId, sor);
    }

    // Prints the receipt; the form stays for the pages to be read.
    bool nyomtat(int id) { return BizonylatNyomtatasTeszt::nyomtat(std::make_unique<TBevetelezesNyomtForm>(), id, Fej, Tetelek); }
};

TEST_F(BevetelezesNyomtatas, NoPrinterOrAVanishedReceiptPrintsNothing)
{
    const int id = bevetel();
    tetel(id);
    nemNyomtathato([this](int nyomtatando) { return nyomtat(nyomtatando); }, id,
                   QStringLiteral("Ezt a bevételezési bizonylatot egy másik felhasználó törölte a rendszerből!"));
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

// The text of the printed and of the saved PDF reads back whole, letters that the document font
// would join ("tt", "ft") included, so that it can be searched and copied.
TEST_F(BevetelezesNyomtatas, PdfTextKeepsEveryLetter)
{
    const int id = bevetel();
    sql(QStringLiteral("update bevetbizonylat set bizonylatszam='BEV-2024/0017', ugyfelnev='Teszt Kft.' where id=%1").arg(id));
    tetel(id);
    ASSERT_TRUE(nyomtat(id));
    QTemporaryDir mappa;
    const QString mentett = mappa.filePath(QStringLiteral("bizonylat.pdf"));
    QString hiba;
    ASSERT_TRUE(m_form->ppReport1.exportPdf(mentett, PdfOptions(), &hiba)) << hiba.toStdString();
    for (const QString &pdf : {m_printers->jobs().first().pdf, mentett}) {
        const QString szoveg = pdfText(pdf);
        for (const QString &keresett : {QStringLiteral("Bruttó (Ft)"), QStringLiteral("Teszt Kft."), QStringLiteral("BEV-2024/0017")})
            EXPECT_TRUE(szoveg.contains(keresett)) << keresett.toStdString() << " in\n" << szoveg.toStdString();
    }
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
        EXPECT_EQ(osszesitoSavok(0), arak ? QStringList({QStringLiteral("Vonal"), QStringLiteral("Afabontas"), QStringLiteral("AfaOsszesen"),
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
    db::exec(mainDb(), QStringLiteral("update bevetbizonylat set alsomegjegyzes=?"), {HosszuMegjegyzes()});
    for (const bool mindenOldalon : {false, true}) {
        set(Beall::FejlecMindenOldalon, mindenOldalon ? QStringLiteral("1") : QStringLiteral("0"));
        ASSERT_TRUE(nyomtat(id));
        oldalSzabalyok(mindenOldalon);
    }
}

// The editor's preview shows the unsaved receipt from its temporary tables and offers no printing.
TEST_F(BevetelezesNyomtatas, EditorsPreviewWritesNothingAndCannotPrint)
{
    const int id = bevetel(QStringLiteral("2200"), QStringLiteral("#tempbevetbizonylat"));
    tetel(id, QStringLiteral("db"), QString(), QStringLiteral("#tempbevetbiztetel"));
    TBevetelezesNyomtForm form;
    const Elonezet e = elonezet(form, id, QStringLiteral("#tempbevetbizonylat"), QStringLiteral("#tempbevetbiztetel"));
    EXPECT_FALSE(e.eredmeny);
    EXPECT_FALSE(e.nyomtatoGomb);
    EXPECT_EQ(Szoveg(e.lapok, 0, QStringLiteral("Bizonylatszam")), QStringLiteral("X-1"));
    EXPECT_TRUE(m_printers->jobs().isEmpty());
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from bevetbizonylat")).toInt(), 0);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel")).toInt(), 0);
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
