/*
 * Prints single transfers between warehouses and checks the texts on the pages and the recorded
 * print jobs. atadas() writes a header and tetel() adds to it a pair of rows, one per warehouse;
 * nyomtat() then sends the stored transfer through the print form. The same two helpers can write
 * to temporary tables, from which the preview of an unsaved transfer is read. Settings are changed
 * through set() before printing, as they decide which prices, shelves and totals appear.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "documents/atadasnyomt.h"
#include "platform/db/query.h"
#include "tests/fixture/bizonylatnyomtatasteszt.h"

#include <QTextBlock>
#include <QTextDocument>

using namespace report;

namespace {

// These names also act as switches: a helper given a different table name treats it as a temporary
// one.
const QString Fej = QStringLiteral("atadas");
const QString Tetelek = QStringLiteral("biztetel");
// What sorSzoveg() is expected to give where a printed line has no such item, as opposed to an
// empty text.
const QString Nincs = QStringLiteral("<nincs>");

} // namespace

// A transfer from Főraktár into Bolt; each line has its source row (printed) and its target row.
class AtadasNyomtatas : public BizonylatNyomtatasTeszt {
protected:
    void SetUp() override
    {
        BizonylatNyomtatasTeszt::SetUp();
        m_bolt = raktar(QStringLiteral("Bolt"));
    }

    // The amounts are fixed and do not follow the lines: net 450 matches three lines of 1.5 at
    // 100, with 27% VAT of 121.5. A test that compares totals therefore needs three lines.
    int atadas(const QString &tabla = Fej)
    {
        // A temporary table is reached under a translated name and has to be created, modelled on
        // the real header table, before the insert. Table names cannot be bound as parameters, so
        // the name is put into the SQL text.
        const QString nev = tabla == Fej ? tabla : TempTablaNev(tabla);
        if (tabla != Fej)
            TempTablaLetrehozas(mainDb(), tabla, Fej);
        return db::scalar(mainDb(),
                          QStringLiteral("insert into %1 (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, forrasraktar, celraktar, kelt, "
                                         "netto, afa, brutto, tizedesbeallitasok, hivatkozasiszam) "
                                         "values ('A-2024/00004', 2024, 4, 'Cég', '1111 Budapest', ?, ?, '2024-03-05', 450, 121.5, 571.5, '2200', "
                                         "'H-17') returning id")
                              .arg(nev),
                          {m_foraktar, m_bolt})
            .toInt();
    }
    // A line of 1.5 Alma as a source row in Főraktár and its target row in Bolt.
    void tetel(int fejId, const QString &megjegyzes = QString(), const QString &tabla = Tetelek)
    {
        Sor sor;
        sor.megjegyzes = megjegyzes;
        // Both rows start out the same; the update below makes the first the source, with a
        // negative stock change, and moves the second to Bolt.
        const int forras = nyomtatandoSor(tabla, QStringLiteral("A"), fejId, sor);
        const int cel = nyomtatandoSor(tabla, QStringLiteral("A"), fejId, sor);
        const QString nev = tabla == Tetelek ? tabla : TempTablaNev(tabla);
        // The arg() calls fill the lowest remaining number in turn, so their order must follow %1
        // to %4; the first one fills both places of the table name.
        sql(QStringLiteral("update %1 set keszletvaltozas=-mennyiseg where id=%2; update %1 set raktarid=%3 where id=%4")
                .arg(nev)
                .arg(forras)
                .arg(m_bolt)
                .arg(cel));
    }
    // This overload hides the one in the base, so the call has to name the base class.
    bool nyomtat(int id) { return BizonylatNyomtatasTeszt::nyomtat(std::make_unique<TAtadasNyomtForm>(), id, Fej, Tetelek); }
    // The warehouse block's text, and its bold parts.
    QPair<QString, QStringList> raktarak() const
    {
        // The item holds HTML, so it is parsed back into a document instead of being compared as
        // markup. A fragment is a run of one character format, so a name set in bold throughout
        // comes back as one entry, in reading order.
        QTextDocument doc;
        doc.setHtml(elemek(0, QStringLiteral("Raktarak")).first()->item.text);
        QStringList vastag;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontWeight() >= QFont::Bold)
                    vastag << it.fragment().text();
        return {doc.toPlainText(), vastag};
    }

    int m_bolt = 0;
};

TEST_F(AtadasNyomtatas, NoPrinterOrAVanishedTransferPrintsNothing)
{
    // The shared check receives the print call as a function of the id, with the message expected
    // once the transfer is gone.
    const int id = atadas();
    tetel(id);
    nemNyomtathato([this](int nyomtatando) { return nyomtat(nyomtatando); }, id,
                   QStringLiteral("Ezt az átadást egy másik felhasználó törölte a rendszerből!"));
}

// Three lines print three: the target rows print nothing and count in no total. The party block
// names both warehouses, the date row the reference, and the job its number alone.
TEST_F(AtadasNyomtatas, PrintsTheSourceRowsOnce)
{
    set(Beall::MennyisegekOsszegzese, QStringLiteral("1"));
    // Three calls of tetel() make six rows in the table. Counting the target rows would give six
    // product names and a quantity of 9 instead of 3 and 3 * 1.5 = 4.5.
    const int id = atadas();
    for (int i = 0; i < 3; ++i)
        tetel(id);
    ASSERT_TRUE(nyomtat(id));
    ASSERT_EQ(m_printers->jobs().size(), 1);
    EXPECT_EQ(m_printers->jobs().first().job.documentName, QStringLiteral("Raktárak közötti átadás (A-2024/00004)"));
    EXPECT_EQ(m_printers->jobs().first().job.copies, 2);
    EXPECT_EQ(szoveg(0, QStringLiteral("Cim")), QStringLiteral("RAKTÁRAK KÖZÖTTI ÁTADÁS"));
    EXPECT_EQ(szoveg(0, QStringLiteral("PartnerCim")), QStringLiteral("Érintett raktárak:"));
    EXPECT_EQ(szoveg(0, QStringLiteral("HivatkozasCim")), QStringLiteral("Hivatkozási szám"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Hivatkozasiszam")), QStringLiteral("H-17"));
    EXPECT_EQ(elemek(0, QStringLiteral("TERMEKNEV")).size(), 3);
    EXPECT_EQ(szoveg(0, QStringLiteral("SUMNETTO")), SzamFormat(0, 450));
    EXPECT_EQ(szoveg(0, QStringLiteral("SumMennyiseg")), SzamFormat(2, 4.5));
    EXPECT_TRUE(elemek(0, QStringLiteral("KedvCim")).isEmpty());
    EXPECT_EQ(szoveg(0, QStringLiteral("Alairas1")), QStringLiteral("Árukiadó"));
    EXPECT_EQ(szoveg(0, QStringLiteral("Alairas2")), QStringLiteral("Bevételező"));
    // From here on the local szoveg hides the method of that name, so the checks that call
    // szoveg() have to come before this line.
    const auto [szoveg, vastag] = raktarak();
    EXPECT_EQ(szoveg, QStringLiteral("Árukiadó raktár:\nFőraktár\n\nBevételező raktár:\nBolt\n\n"));
    EXPECT_EQ(vastag, (QStringList{QStringLiteral("Főraktár"), QStringLiteral("Bolt")}));
}

// A source whose name holds the target's: each name is bold in its own place, nothing else.
TEST_F(AtadasNyomtatas, WarehouseNamesBoldInTheirOwnPlaces)
{
    // "Bolt 2" contains "Bolt", so finding the target's name by a plain search would hit the
    // source's name first and embolden the wrong part.
    sql(QStringLiteral("update raktar set megnevezes='Bolt 2' where id=%1").arg(m_foraktar));
    const int id = atadas();
    tetel(id);
    ASSERT_TRUE(nyomtat(id));
    const auto [szoveg, vastag] = raktarak();
    EXPECT_EQ(szoveg, QStringLiteral("Árukiadó raktár:\nBolt 2\n\nBevételező raktár:\nBolt\n\n"));
    EXPECT_EQ(vastag, (QStringList{QStringLiteral("Bolt 2"), QStringLiteral("Bolt")}));
}

// The shelves of both warehouses under a line, after its remark.
TEST_F(AtadasNyomtatas, ShelvesOfBothWarehouses)
{
    set(Beall::PolchelyKezelese, QStringLiteral("1"));
    // ki is the shelf in the source warehouse, be the one in the target; an empty string means
    // that no shelf is stored. The shelf text starts with a capital when it stands first, and
    // "polchely (be)" is in lower case after a source shelf.
    const struct {
        const char *nev, *ki, *be, *megjegyzes, *szoveg;
    } esetek[] = {
        {"both", "A1", "B2", "", "Polchely (ki): A1, polchely (be): B2"},
        {"target only", "", "B2", "Törékeny", "Törékeny\nPolchely (be): B2"},
        {"source only", "A1", "", "", "Polchely (ki): A1"},
        {"neither", "", "", "Törékeny", "Törékeny"},
        {"neither, no remark", "", "", "", "<nincs>"},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The cases share one database, so the shelves, lines and header of the previous case are
        // removed before the next one is written.
        sql(QStringLiteral("delete from polchely; delete from biztetel; delete from atadas"));
        for (const auto &[raktarId, polc] : {std::pair{m_foraktar, e.ki}, std::pair{m_bolt, e.be}})
            if (*polc)
                db::exec(mainDb(), QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (?, ?, ?)"),
                         {raktarId, m_alma, QString::fromUtf8(polc)});
        const int id = atadas();
        tetel(id, QString::fromUtf8(e.megjegyzes));
        ASSERT_TRUE(nyomtat(id));
        EXPECT_EQ(sorSzoveg(0, QStringLiteral("Megjegyzes")), QString::fromUtf8(e.szoveg));
    }
    set(Beall::AtadasPolchely, QStringLiteral("0"));
    ASSERT_TRUE(nyomtat(db::scalar(mainDb(), QStringLiteral("select id from atadas")).toInt()));
    EXPECT_EQ(sorSzoveg(0, QStringLiteral("Megjegyzes")), Nincs);
}

// The gross unit price needs prices: with prices off every price prints "-" and no gross line
// shows; with prices on it stands under the net one.
TEST_F(AtadasNyomtatas, GrossUnitPriceFollowsThePrices)
{
    set(Beall::AtadasBruttoAr, QStringLiteral("1"));
    // The line is priced at 100 net, so the gross unit price is 100 * 1.27 = 127.
    const int id = atadas();
    tetel(id);
    ASSERT_TRUE(nyomtat(id));
    EXPECT_EQ(szoveg(0, QStringLiteral("EgysegarCim")), QStringLiteral("Egységár (Ft)"));
    EXPECT_EQ(sorSzoveg(0, QStringLiteral("EGYSEGARBRUTTO")), SzamFormat(2, 127));
    // Page coordinates grow downwards, so a top below the other's bottom means the gross price
    // stands under the net one without overlap.
    EXPECT_GT(sorElem(0, 0, QStringLiteral("EGYSEGARBRUTTO"))->rect.top(), sorElem(0, 0, QStringLiteral("EGYSEGARNETTO"))->rect.bottom());

    set(Beall::AtadasAr, QStringLiteral("0"));
    // The same transfer is printed again, so the differences come from the setting alone. The
    // gross price setting is still on, yet gives way when prices are off.
    ASSERT_TRUE(nyomtat(id));
    EXPECT_EQ(szoveg(0, QStringLiteral("EgysegarCim")), QStringLiteral("Nettó egységár"));
    EXPECT_EQ(sorSzoveg(0, QStringLiteral("EGYSEGARBRUTTO")), Nincs);
    for (const char *mezo : {"EGYSEGARNETTO", "NETTO", "AFA", "BRUTTO"})
        EXPECT_EQ(sorSzoveg(0, QString::fromLatin1(mezo)), QStringLiteral("-")) << mezo;
    EXPECT_TRUE(elemek(0, QStringLiteral("AfakodCim")).isEmpty());
    EXPECT_TRUE(elemek(0, QStringLiteral("SUMNETTO")).isEmpty());
}

// The editor's preview shows the unsaved transfer from its temporary tables.
TEST_F(AtadasNyomtatas, EditorsPreviewReadsItsTemporaryTables)
{
    const QString tempFej = QStringLiteral("#tempatadas");
    const QString tempTetelek = QStringLiteral("#tempatadasbiztetel");
    // Header and lines go to temporary tables, and the two calls of tetel() make four rows there.
    const int id = atadas(tempFej);
    tetel(id, QString(), tempTetelek);
    tetel(id, QString(), tempTetelek);
    TAtadasNyomtForm form;
    const Elonezet e = elonezet(form, id, tempFej, tempTetelek);
    // An unsaved transfer can be looked at but not printed from here, so the preview has no print
    // button.
    EXPECT_FALSE(e.nyomtatoGomb);
    EXPECT_EQ(Szoveg(e.lapok, 0, QStringLiteral("Bizonylatszam")), QStringLiteral("A-2024/00004"));
    int sorok = 0;
    // Counts the product names on the first page: two for four rows, as the target rows are left
    // out here too.
    for (const PlacedItem &p : e.lapok.pages.at(0).items)
        sorok += p.item.name == QLatin1String("TERMEKNEV");
    EXPECT_EQ(sorok, 2);
    EXPECT_TRUE(m_printers->jobs().isEmpty());
    // The real table is still empty, so what the preview showed can only have come from the
    // temporary ones.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from atadas")).toInt(), 0);
}
