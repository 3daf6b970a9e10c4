#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "documents/bevetelezesnyomt.h"
#include "documents/szallitolevelnyomt.h"
#include "platform/db/query.h"
#include "tests/fixture/bizonylatnyomtatasteszt.h"

#include <stdexcept>

using namespace report;

namespace {

const QString Fej = QStringLiteral("szallitolevel");
const QString Tetelek = QStringLiteral("biztetel");
const QString Nincs = QStringLiteral("<nincs>");

} // namespace

class SzallitolevelNyomtatas : public BizonylatNyomtatasTeszt {
protected:
    // A delivery note to "Beszállító Kft" (partner 5 unless given) for order "RND-9", saved with
    // unit-price decimals 2.
    int szallitolevel(int ugyfelId = 5, const QString &tabla = Fej)
    {
        const int id = nyomtatandoFej(Fej, tabla, ugyfelId, QStringLiteral("2200"));
        sql(QStringLiteral("update %1 set megrendelesszama='RND-9' where id=%2").arg(tabla == Fej ? tabla : TempTablaNev(tabla)).arg(id));
        return id;
    }
    // A line of 1.5 units at 100 net before its discount (negative: surcharge), 27 % VAT.
    int tetel(int fejId, double kedvezmeny = 0, const QString &megjegyzes = QString(), const QString &tabla = Tetelek)
    {
        Sor sor;
        sor.kedvezmeny = kedvezmeny;
        sor.megjegyzes = megjegyzes;
        sor.netto = 100 * (100 - kedvezmeny) / 100;
        sor.brutto = sor.netto * 1.27;
        sor.osszegNetto = sor.netto * 1.5;
        sor.osszegAfa = sor.osszegNetto * 0.27;
        sor.osszegBrutto = sor.osszegNetto + sor.osszegAfa;
        return nyomtatandoSor(tabla, QStringLiteral("Z"), fejId, sor);
    }
    bool nyomtat(int id) { return BizonylatNyomtatasTeszt::nyomtat(std::make_unique<TSzallitolevelNyomtForm>(), id, Fej, Tetelek); }

    // The item stands on the row below the line's quantity.
    bool alsoSorban(int sor, const QString &nev) const
    {
        return sorElem(0, sor, nev)->rect.top() > sorElem(0, sor, QStringLiteral("MENNYISEG"))->rect.top();
    }
    QRectF hely(const QString &nev) const { return elemek(0, nev).first()->rect; }
};

TEST_F(SzallitolevelNyomtatas, NoPrinterOrAVanishedNotePrintsNothing)
{
    const int id = szallitolevel();
    tetel(id);
    nemNyomtathato([this](int nyomtatando) { return nyomtat(nyomtatando); }, id,
                   QStringLiteral("Ezt a bizonylatot egy másik felhasználó törölte a rendszerből!"));
}

// A note with a partner is a "SZÁLLÍTÓLEVÉL", one without a "KIADÁSI BIZONYLAT"; the job is named
// after it, its number and its partner, and printed in the company's number of copies.
TEST_F(SzallitolevelNyomtatas, TitleAndJobNameFollowThePartner)
{
    const struct {
        int ugyfelId;
        const char *ugyfelnev; // null: none
        const char *peldany;   // null: the default
        const char *cim;
        const char *munka;
        int peldanyszam;
    } esetek[] = {{5, " Vevő Kft ", nullptr, "SZÁLLÍTÓLEVÉL", "Szállítólevél (X-1) - Vevő Kft", 2},
                  {0, nullptr, "3", "KIADÁSI BIZONYLAT", "Kiadási bizonylat (X-2) - ", 3}};
    for (const auto &e : esetek) {
        if (e.peldany)
            set(Beall::SzallitolevelPeldany, QString::fromLatin1(e.peldany));
        const int id = szallitolevel(e.ugyfelId);
        db::exec(mainDb(), QStringLiteral("update szallitolevel set ugyfelnev=? where id=?"),
                 {e.ugyfelnev ? QVariant(QString::fromUtf8(e.ugyfelnev)) : QVariant(QMetaType(QMetaType::QString)), id});
        tetel(id);
        ASSERT_TRUE(nyomtat(id));
        EXPECT_EQ(szoveg(0, QStringLiteral("Cim")), QString::fromUtf8(e.cim));
        const RecordingPrinters::Job &job = m_printers->jobs().last();
        EXPECT_EQ(job.job.documentName, QString::fromUtf8(e.munka));
        EXPECT_EQ(job.job.copies, e.peldanyszam);
        EXPECT_TRUE(pdfText(job.pdf).contains(QString::fromUtf8(e.cim)));
    }
    EXPECT_TRUE(m_messages->entries().isEmpty());
    EXPECT_EQ(szoveg(0, QStringLiteral("HivatkozasCim")), QStringLiteral("Megrendelés száma"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Hivatkozasiszam")), QStringLiteral("RND-9"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Alairas1")), QStringLiteral("Kiállító"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Alairas2")), QStringLiteral("Átvevő"));
}

// A line with a 10 % discount, one with a 5 % surcharge and one with neither, in the three
// unit-price modes.
TEST_F(SzallitolevelNyomtatas, UnitPriceModes)
{
    const int id = szallitolevel();
    tetel(id, 10, QStringLiteral("Törékeny"));
    tetel(id, -5);
    tetel(id, 0);
    const struct {
        const char *mod;
        const char *fejlec;
        bool kedvOszlop;
        const char *kedv[3];   // the "Kedv." column
        const char *orig[3];   // the net unit price before the discount, on the quantity row
        const char *szoveg[3]; // the discount text
        const char *netto[3];  // the net unit price
        bool nettoLent[3];     // ... on the row below the quantity
        const char *brutto[3]; // the gross unit price, on the row below the quantity
        bool osszegLent[3];    // the amounts on the row below the quantity
    } esetek[] = {
        {"0", "Nettó egységár", true, {"10,00%", "", "<nincs>"}, {"<nincs>", "<nincs>", "<nincs>"}, {"<nincs>", "<nincs>", "<nincs>"},
         {"90,00", "105,00", "100,00"}, {false, false, false}, {"<nincs>", "<nincs>", "<nincs>"}, {false, false, false}},
        {"1", "Nettó egységár", false, {"<nincs>", "<nincs>", "<nincs>"}, {"100,00", "100,00", "<nincs>"}, {"10,00% kedv.", "5,00% felár", "<nincs>"},
         {"90,00", "105,00", "100,00"}, {true, true, false}, {"<nincs>", "<nincs>", "<nincs>"}, {true, true, false}},
        {"2", "Egységár (Ft)", true, {"10,00%", "", "<nincs>"}, {"<nincs>", "<nincs>", "<nincs>"}, {"<nincs>", "<nincs>", "<nincs>"},
         {"90,00", "105,00", "100,00"}, {false, false, false}, {"114,30", "133,35", "127,00"}, {true, true, true}},
    };
    for (const auto &e : esetek) {
        set(Beall::SzallitolevelEredetiAr, QString::fromLatin1(e.mod));
        ASSERT_TRUE(nyomtat(id));
        EXPECT_EQ(szoveg(0, QStringLiteral("EgysegarCim")), QString::fromUtf8(e.fejlec)) << e.mod;
        EXPECT_EQ(elemek(0, QStringLiteral("KedvCim")).size(), e.kedvOszlop ? 1 : 0) << e.mod;
        for (int sor = 0; sor < 3; ++sor) {
            EXPECT_EQ(sorSzoveg(sor, QStringLiteral("KEDVEZMENY")), QString::fromUtf8(e.kedv[sor])) << e.mod << sor;
            EXPECT_EQ(sorSzoveg(sor, QStringLiteral("ORIGEGYSEGARNETTO")), QString::fromUtf8(e.orig[sor])) << e.mod << sor;
            EXPECT_EQ(sorSzoveg(sor, QStringLiteral("KedvezmenySzoveg")), QString::fromUtf8(e.szoveg[sor])) << e.mod << sor;
            EXPECT_EQ(sorSzoveg(sor, QStringLiteral("EGYSEGARNETTO")), QString::fromUtf8(e.netto[sor])) << e.mod << sor;
            EXPECT_EQ(alsoSorban(sor, QStringLiteral("EGYSEGARNETTO")), e.nettoLent[sor]) << e.mod << sor;
            EXPECT_EQ(sorSzoveg(sor, QStringLiteral("EGYSEGARBRUTTO")), QString::fromUtf8(e.brutto[sor])) << e.mod << sor;
            for (const char *nev : {"AFABETUKOD", "NETTO", "AFA", "BRUTTO"})
                EXPECT_EQ(alsoSorban(sor, QString::fromLatin1(nev)), e.osszegLent[sor]) << e.mod << sor << nev;
            // The line's band holds its lowest row.
            const PlacedBand *sav = sorSav(0, sor);
            EXPECT_LE(sorElem(0, sor, QStringLiteral("NETTO"))->rect.bottom(), sav->top + sav->height + 0.01) << e.mod << sor;
        }
        // The discount text stands left of the discounted price; the line's text under the lowest row.
        if (const PlacedItem *kedvezmeny = sorElem(0, 0, QStringLiteral("KedvezmenySzoveg"))) {
            EXPECT_LE(kedvezmeny->rect.right(), sorElem(0, 0, QStringLiteral("EGYSEGARNETTO"))->rect.left());
        }
        EXPECT_GE(sorElem(0, 0, QStringLiteral("Megjegyzes"))->rect.top(), sorElem(0, 0, QStringLiteral("NETTO"))->rect.bottom()) << e.mod;
        EXPECT_EQ(sorSzoveg(0, QStringLiteral("Megjegyzes")), QStringLiteral("Törékeny"));
    }
}

// Without prices the mode of the gross unit price prints as mode "1" without a discount text:
// dashes for every price, no VAT column, breakdown or totals, the lower comment under the lines.
TEST_F(SzallitolevelNyomtatas, PricesOffPrintDashesOnOneRow)
{
    set(Beall::SzallitolevelAr, QStringLiteral("0"));
    set(Beall::SzallitolevelEredetiAr, QStringLiteral("2"));
    const int id = szallitolevel();
    tetel(id, 10);
    sql(QStringLiteral("update szallitolevel set alsomegjegyzes='Köszönjük!'"));
    ASSERT_TRUE(nyomtat(id));
    EXPECT_EQ(szoveg(0, QStringLiteral("EgysegarCim")), QStringLiteral("Nettó egységár"));
    for (const char *mezo : {"EGYSEGARNETTO", "NETTO", "AFA", "BRUTTO"})
        EXPECT_EQ(sorSzoveg(0, QString::fromLatin1(mezo)), QStringLiteral("-")) << mezo;
    EXPECT_FALSE(alsoSorban(0, QStringLiteral("NETTO")));
    for (const char *nev : {"KedvCim", "KEDVEZMENY", "KedvezmenySzoveg", "ORIGEGYSEGARNETTO", "EGYSEGARBRUTTO", "AfakodCim", "AFABETUKOD",
                            "HOSSZUNEV", "OsszesenBruttoCim", "Betuvel"})
        EXPECT_TRUE(elemek(0, QString::fromLatin1(nev)).isEmpty()) << nev;
    EXPECT_EQ(osszesitoSavok(0), QStringList({QStringLiteral("Vonal"), QStringLiteral("AlsoMegjegyzes"), QStringLiteral("Alairas")}));
}

// "Mee." stands left of "Kedv." when that column is shown, else left of the unit price, and
// "Menny." left of "Mee."; the code columns share the room from the name to the quantity in fixed
// slots, on a second header row, with the figures of a line on the row below its name.
TEST_F(SzallitolevelNyomtatas, ColumnLayout)
{
    const int id = szallitolevel();
    tetel(id);
    const double hezag = 0.5, res = 0.264;
    const struct {
        const char *mod;
        const char *sorszam;
        const char *kodok[3]; // product code, item number, VTSZ switches
        int helyek;           // slots of the code columns, 0: none shown
    } esetek[] = {{"0", "1", {"0", "0", "0"}, 0}, {"1", "0", {"1", "0", "0"}, 1}, {"0", "1", {"0", "1", "0"}, 2}, {"2", "1", {"0", "0", "1"}, 3}};
    const BeallitasTetel kodBeallitasok[3] = {Beall::SzallitolevelTermekkod, Beall::SzallitolevelCikkszam, Beall::SzallitolevelVtsz};
    const QString kodMezok[3] = {QStringLiteral("TERMEKKOD"), QStringLiteral("CIKKSZAM"), QStringLiteral("VTSZ")};
    const QString kodErtekek[3] = {QStringLiteral("ALMA-1"), QStringLiteral("C-77"), QStringLiteral("0808")};
    for (const auto &e : esetek) {
        set(Beall::SzallitolevelEredetiAr, QString::fromLatin1(e.mod));
        set(Beall::BizonylatSorszamozas, QString::fromLatin1(e.sorszam));
        for (int i = 0; i < 3; ++i)
            set(kodBeallitasok[i], QString::fromLatin1(e.kodok[i]));
        ASSERT_TRUE(nyomtat(id));
        const std::string eset = std::string(e.mod) + "/" + std::to_string(e.helyek);
        const QRectF mee = hely(QStringLiteral("MeeCim"));
        const QRectF jobbra = hely(QString::fromLatin1(e.mod) == QLatin1String("1") ? QStringLiteral("EgysegarCim") : QStringLiteral("KedvCim"));
        EXPECT_NEAR(mee.right() + hezag, jobbra.left(), 0.01) << eset;
        const QRectF menny = hely(QStringLiteral("MennyisegCim"));
        EXPECT_NEAR(menny.right() + hezag, mee.left(), 0.01) << eset;
        const QRectF nev = hely(QStringLiteral("NevCim"));
        EXPECT_NEAR(nev.left() - hely(QStringLiteral("FejDoboz")).left(), e.sorszam[0] == '1' ? 8 : 1.32, 0.01) << eset;
        EXPECT_EQ(menny.top() > nev.top(), e.helyek > 0) << eset;
        EXPECT_EQ(hely(QStringLiteral("MENNYISEG")).top() > hely(QStringLiteral("TERMEKNEV")).top(), e.helyek > 0) << eset;
        if (e.helyek == 0)
            continue;
        const double szel = (menny.left() - nev.left() - (e.helyek - 1) * res) / e.helyek;
        for (int i = 0; i < 3; ++i) {
            const bool latszik = e.kodok[i][0] == '1';
            ASSERT_EQ(elemek(0, QStringLiteral("KodCim%1").arg(i + 1)).size(), latszik ? 1 : 0) << eset << i;
            if (!latszik)
                continue;
            const QRectF cim = hely(QStringLiteral("KodCim%1").arg(i + 1));
            EXPECT_NEAR(cim.left(), nev.left() + i * (szel + res), 0.01) << eset << i;
            EXPECT_NEAR(cim.width(), szel, 0.01) << eset << i;
            EXPECT_EQ(sorSzoveg(0, kodMezok[i]), kodErtekek[i]) << eset << i;
            EXPECT_NEAR(sorElem(0, 0, kodMezok[i])->rect.left(), cim.left(), 0.01) << eset << i;
        }
    }
}

// The text under a line names the issuing warehouse and the shelf; the quantity total needs lines
// of one unit; an empty signature caption takes its dotted line with it.
TEST_F(SzallitolevelNyomtatas, WarehouseShelfQuantityTotalAndSignatures)
{
    set(Beall::PolchelyKezelese, QStringLiteral("1"));
    set(Beall::SzallitolevelRaktar, QStringLiteral("1"));
    set(Beall::MennyisegekOsszegzese, QStringLiteral("1"));
    set(Beall::SzallitolevelAlairas1, QString());
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1, %2, 'B-3')").arg(m_foraktar).arg(m_alma));
    const int id = szallitolevel();
    tetel(id, 0, QStringLiteral("Sérült doboz"));
    tetel(id);
    ASSERT_TRUE(nyomtat(id));
    EXPECT_EQ(sorSzoveg(0, QStringLiteral("Megjegyzes")), QStringLiteral("Sérült doboz\nÁrukiadó raktár: Főraktár (polchely: B-3)"));
    EXPECT_EQ(sorSzoveg(1, QStringLiteral("Megjegyzes")), QStringLiteral("Árukiadó raktár: Főraktár (polchely: B-3)"));
    EXPECT_EQ(szoveg(0, QStringLiteral("SumMennyiseg")), SzamFormat(2, 3));
    EXPECT_EQ(szoveg(0, QStringLiteral("SumMee")), QStringLiteral("db"));
    EXPECT_TRUE(elemek(0, QStringLiteral("Alairas1Vonal")).isEmpty());
    EXPECT_TRUE(elemek(0, QStringLiteral("Alairas1")).isEmpty());
    EXPECT_EQ(szoveg(0, QStringLiteral("Alairas2")), QStringLiteral("Átvevő"));

    set(Beall::SzallitolevelPolchely, QStringLiteral("0"));
    set(Beall::SzallitolevelRaktar, QStringLiteral("0"));
    ASSERT_TRUE(nyomtat(id));
    EXPECT_EQ(sorSzoveg(0, QStringLiteral("Megjegyzes")), QStringLiteral("Sérült doboz"));
    EXPECT_EQ(sorSzoveg(1, QStringLiteral("Megjegyzes")), Nincs);
}

// A long note of one- and two-row lines (mode "1", every other line discounted) keeps the page rules.
TEST_F(SzallitolevelNyomtatas, LongNoteKeepsThePageRules)
{
    set(Beall::SzallitolevelEredetiAr, QStringLiteral("1"));
    const int id = szallitolevel();
    for (int i = 0; i < 60; ++i)
        tetel(id, i % 2 ? 10 : 0);
    db::exec(mainDb(), QStringLiteral("update szallitolevel set alsomegjegyzes=?"), {HosszuMegjegyzes()});
    for (const bool mindenOldalon : {false, true}) {
        set(Beall::FejlecMindenOldalon, mindenOldalon ? QStringLiteral("1") : QStringLiteral("0"));
        ASSERT_TRUE(nyomtat(id));
        oldalSzabalyok(mindenOldalon);
    }
}

// The editor's preview shows the unsaved note from its temporary tables and offers no printing.
TEST_F(SzallitolevelNyomtatas, EditorsPreviewReadsItsTemporaryTables)
{
    const QString tempFej = QStringLiteral("#tempszallitolevel");
    const QString tempTetelek = QStringLiteral("#tempszallitobiztetel");
    const int id = szallitolevel(0, tempFej);
    tetel(id, 0, QString(), tempTetelek);
    TSzallitolevelNyomtForm form;
    const Elonezet e = elonezet(form, id, tempFej, tempTetelek);
    EXPECT_FALSE(e.eredmeny);
    EXPECT_FALSE(e.nyomtatoGomb);
    EXPECT_EQ(Szoveg(e.lapok, 0, QStringLiteral("Cim")), QStringLiteral("KIADÁSI BIZONYLAT"));
    EXPECT_EQ(Szoveg(e.lapok, 0, QStringLiteral("Hivatkozasiszam")), QStringLiteral("RND-9"));
    EXPECT_TRUE(m_printers->jobs().isEmpty());
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from szallitolevel")).toInt(), 0);
}

// Only a kind's saved tables or its editor's temporary tables reach the statements.
TEST_F(SzallitolevelNyomtatas, OtherTablesAreRefused)
{
    const int id = szallitolevel();
    tetel(id);
    const struct {
        const char *fej;
        const char *tetel;
    } esetek[] = {{"szallitolevel", "#tempszallitobiztetel"},
                  {"#tempszallitolevel", "biztetel"},
                  {"bevetbizonylat", "biztetel"},
                  {"#tempbevetbizonylat", "#tempbevetbiztetel"},
                  {"SZALLITOLEVEL", "BIZTETEL"},
                  {"szallitolevel sz; delete from termek; select * from szallitolevel", "biztetel"}};
    for (const auto &e : esetek) {
        TSzallitolevelNyomtForm form;
        EXPECT_THROW(form.Nyomtatas(id, false, 0, QString::fromLatin1(e.fej), QString::fromLatin1(e.tetel)), std::invalid_argument) << e.fej;
    }
    TBevetelezesNyomtForm bevetel;
    EXPECT_THROW(bevetel.Nyomtatas(id, false, 0, Fej, Tetelek), std::invalid_argument);
    EXPECT_TRUE(m_messages->entries().isEmpty());
    EXPECT_TRUE(m_printers->jobs().isEmpty());
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from termek")).toInt(), 1);
}
