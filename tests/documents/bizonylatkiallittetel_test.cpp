/*
 * Drives the document line dialog through its widgets and methods, then checks the messages shown,
 * the values left in the fields and the rows in the temporary line table. A small fake header
 * answers what the dialog asks about its document, and its kind string decides which temporary
 * table is used. A test therefore prepares products, settings and the header first, opens the
 * dialog for a kind, and only then fills fields and confirms or rejects. One dialog object serves
 * a whole test, so reopening it also shows what it keeps from the opening before. Messages pile up
 * in the base fixture until they are cleared, which is why several tests empty them just before
 * the step they judge.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/widgets/osszegmezo.h"
#include "documents/bizonylatfej.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/bizonylatsor.h"
#include "platform/db/query.h"
#include "tests/fixture/keszletteszt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <memory>

// GoogleTest finds this overload through the namespace of QString, the global one, so it has to
// stay outside the anonymous namespace below. Without it a failed comparison would not show the
// string as readable text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The header side of an editor, over a temporary line table made like the editors make theirs.
class TesztFej : public BizonylatFej {
public:
    // The kind: "+" is a receipt, "Z" a delivery note, "A" a transfer. Both the table name and the
    // line object follow from it, so set it before using either.
    QString tipus = QStringLiteral("+");
    // 0 is a document that has not been saved; OkWritesOneLine expects the same 0 in the fejid of
    // the row written.
    int fejId = 0;
    int ugyfel = 0;
    int forras = 0;
    // Id of the row to load when the dialog opens for modification; it plays no part in the tests
    // that enter new lines.
    int aktualis = 0;

    QString FejTipus() const override { return tipus; }
    QString TetelTabla() const
    {
        // Anything other than "+" and "Z" falls through to the transfer's table, so a further kind
        // added to the tests needs its own branch here.
        return tipus == QLatin1String("+") ? QStringLiteral("#tempbevetbiztetel")
             : tipus == QLatin1String("Z") ? QStringLiteral("#tempszallitobiztetel")
                                           : QStringLiteral("#tempatadasbiztetel");
    }
    const BizonylatTetelek &Tetelek() const override
    {
        // The object is built again at each call, so a changed tipus takes effect at once. The
        // kind must occur in Bizonylat::Tipusok, and a reference from an earlier call must not be
        // kept, because emplace destroys the object it referred to.
        for (const BizonylatTipus &t : Bizonylat::Tipusok)
            if (t.tipus == tipus)
                sorok.emplace(t);
        return *sorok;
    }
    // Mutable because the const accessor above fills it; it owns the object whose reference is
    // handed out.
    mutable std::optional<BizonylatTetelek> sorok;
    int FejID() const override { return fejId; }
    int UgyfelID() const override { return ugyfel; }
    // A fixed day keeps the results independent of the date of the run. ProductLookups books its
    // purchase before it, on 5 January 2024.
    QDate Kelt() const override { return QDate(2024, 3, 1); }
    int ForrasRaktar() const override { return forras; }
    int AktualisTetelID() const override { return aktualis; }
    BizonylatTizedesek Tizedesek() const override { return {2, 2, 0}; }
};

// Fixture that owns the fake header and the dialog pointing at it, with helpers that open the
// dialog, enter values and confirm. The dialog is made in SetUp but not shown, so a test can still
// set its properties and the stored settings before nyitas.
class TetelDialogus : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        // All three tables are made in advance because a test may switch kinds between openings.
        // They take their columns from biztetel and are expected to start empty: Checks ends by
        // counting no rows.
        for (const char *tipus : {"+", "Z", "A"}) {
            m_fej.tipus = QLatin1String(tipus);
            TempTablaMasolas(mainDb(), m_fej.TetelTabla(), QStringLiteral("biztetel"),
                             QStringLiteral("select * from biztetel where fejtipus=%1 and fejid=0").arg(QLatin1Char('\'') + QLatin1String(tipus) + QLatin1Char('\'')));
        }
        // The loop leaves the kind at "A". Some tests insert a row through TetelTabla() before
        // they open the dialog as a receipt, so the kind must be back at "+" by then.
        m_fej.tipus = QStringLiteral("+");
        m_dlg = std::make_unique<TBizonylatKiallitTetelForm>();
        m_dlg->Fej = &m_fej;
    }
    void TearDown() override
    {
        // The dialog has to go while the base fixture's environment still stands, hence before its
        // TearDown.
        m_dlg.reset();
        KeszletTeszt::TearDown();
    }

    // Opens the dialog for a kind, as a new line unless uj is false. It returns the same object at
    // each call, so a reference from an earlier call remains usable after reopening;
    // IntraEuKeyAndItsLock relies on this.
    TBizonylatKiallitTetelForm &nyitas(const QString &tipus, bool uj = true)
    {
        // Kind and modes are set before show(), since the tests read labels, loaded values and
        // defaults directly after it.
        m_fej.tipus = tipus;
        m_dlg->UjTetelMod = uj;
        m_dlg->BevetelezesiKerekites = tipus == QLatin1String("+");
        m_dlg->show();
        return *m_dlg;
    }

    // Makes a product that can be looked up: the code A1 also gives the item number C-A1. The list
    // prices are 100 net and 127 gross whatever afakod is, so they match the rate only for the 27
    // % key.
    int kodosTermek(const QString &nev, const QString &kod, bool keszletkezeles = true, int afakod = 1)
    {
        const int id = termek(nev, keszletkezeles);
        sql(QStringLiteral("update termek set termekkod='%1', cikkszam='C-%1', nettoar=100, bruttoar=127, afakod=%2 where id=%3")
                .arg(kod).arg(afakod).arg(id));
        return id;
    }

    // Enters a value as a user leaving the field would. The signal is emitted by hand because the
    // dependent amounts are worked out on it; Checks calls setErtek alone where amounts that
    // contradict each other must stay as set.
    static void beir(OsszegMezo *mezo, double ertek)
    {
        mezo->setErtek(ertek);
        emit mezo->editingFinished();
    }

    // OK with a product of the given quantity; the messages shown.
    QStringList rendben(int termekId, double mennyiseg)
    {
        m_dlg->TermekAdatokBeallitasa(termekId, QString());
        beir(m_dlg->EditMennyiseg, mennyiseg);
        // Drops what choosing the product or entering the quantity may have shown, so the list
        // returned holds the messages of OK alone.
        m_messages->clear();
        m_dlg->ActRendbenExecute();
        return m_messages->texts();
    }

    // Counts the rows in the table of the kind set last, not those of all three tables.
    int sorokSzama() const
    {
        return db::scalar(mainDb(), QStringLiteral("select count(*) from %1").arg(TempTablaNev(m_fej.TetelTabla()))).toInt();
    }

    // Declared before the dialog, which keeps a pointer to it, so that it is also destroyed after
    // the dialog.
    TesztFej m_fej;
    std::unique_ptr<TBizonylatKiallitTetelForm> m_dlg;
};

} // namespace

// A new line is written once, with the computed amounts and both price bases, as a line of no
// document yet: header 0, day 0, no stock change.
TEST_F(TetelDialogus, OkWritesOneLine)
{
    const int alma = kodosTermek(QStringLiteral("Alma"), QStringLiteral("A1"));
    auto &d = nyitas(QStringLiteral("+"));
    EXPECT_EQ(d.ArTipusCombo->itemText(0), QStringLiteral("Nettó beszerzési ár:"));
    EXPECT_EQ(d.RaktarLabel->text(), QStringLiteral("Bevételező raktár:"));
    d.TermekAdatokBeallitasa(alma, QString());
    beir(d.EditMennyiseg, 3);
    beir(d.EditOrigEgysegar, 100);
    // 3 pieces at 100 net make 300; 27 % of that is 81, and together they are 381.
    EXPECT_EQ(d.EditNetto->ertek(), 300);
    EXPECT_EQ(d.EditAfa->ertek(), 81);
    EXPECT_EQ(d.EditBrutto->ertek(), 381);
    d.ActRendbenExecute();
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    QSqlQuery q = db::exec(mainDb(), QStringLiteral("select fejtipus, fejid, raktarid, termekid, termeknev, termekkod, mee, mennyiseg, netto, afa, "
                                                    "brutto, origegysegarnetto, origegysegarbrutto, egysegarbrutto, afakod, keszletvaltozas, datum from %1")
                                         .arg(TempTablaNev(m_fej.TetelTabla())));
    ASSERT_TRUE(q.next());
    QStringList sor;
    for (int i = 0; i < 16; ++i)
        sor << q.value(i).toString();
    // Columns 0 to 15 are compared as one text. The three prices after the gross total are the
    // undiscounted net 100 and gross 127 and the gross unit price, again 127 as there is no
    // discount.
    EXPECT_EQ(sor.join(QLatin1Char('|')), QStringLiteral("+|0|%1|%2|Alma|A1|db|3|300|81|381|100|127|127|1|0").arg(m_foraktar).arg(alma));
    // 30 December 1899 at midnight is day 0 of the serial day count, the value a line carries
    // until it belongs to a document.
    EXPECT_EQ(q.value(16).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_FALSE(q.next());
}

// Modifying a line updates it in place; Cancel leaves it as it was.
TEST_F(TetelDialogus, ModifyUpdatesInPlaceAndCancelKeepsTheLine)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int id = tempSor(m_fej.TetelTabla(), m_foraktar, alma, 2, 10);
    // Tells the dialog which row to load; it must be set before opening with uj false.
    m_fej.aktualis = id;
    auto &d = nyitas(QStringLiteral("+"), false);
    EXPECT_EQ(d.EditMennyiseg->ertek(), 2);
    beir(d.EditMennyiseg, 5);
    // The 5 was entered but not confirmed, so the row must still hold the 2 it was made with.
    d.reject();
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select mennyiseg from %1").arg(TempTablaNev(m_fej.TetelTabla()))).toDouble(), 2);
    nyitas(QStringLiteral("+"), false);
    beir(d.EditMennyiseg, 5);
    beir(d.EditOrigEgysegar, 10);
    d.ActRendbenExecute();
    EXPECT_EQ(m_messages->texts(), QStringList());
    // Joining all rows into one text checks two things together: the values, 5 pieces at 10 giving
    // 50, and that no second row was added. The id shows that the original row was updated rather
    // than replaced.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select string_agg(id || ':' || mennyiseg || ':' || netto, ',') from %1")
                                       .arg(TempTablaNev(m_fej.TetelTabla())))
                  .toString(),
              QStringLiteral("%1:5:50.0000").arg(id));
}

// Continuous entry writes a line at each OK and starts the next; Cancel keeps the written ones.
TEST_F(TetelDialogus, ContinuousEntryThenCancel)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int korte = termek(QStringLiteral("Körte"));
    // Turns on the confirmation after each stored line. IntraEuKeyAndItsLock also enters lines
    // continuously, but without this setting, and expects no message.
    BeallitasIras(Beall::FolyamatosRogzitesUzenet, QStringLiteral("1"));
    m_dlg->FolyamatosRogzites = true;
    auto &d = nyitas(QStringLiteral("+"));
    EXPECT_EQ(rendben(alma, 2), QStringList{QStringLiteral("A tétel adatai mentve lettek, rögzítheti a következőt!")});
    EXPECT_TRUE(d.isVisible());
    // After OK the dialog stays open and is back at its starting state: no product, an empty name
    // and a quantity of 1.
    EXPECT_EQ(d.Sor().TermekId, 0);
    EXPECT_EQ(d.DBEditMegnevezes->text(), QString());
    EXPECT_EQ(d.EditMennyiseg->ertek(), 1);
    rendben(korte, 1);
    // A third line is begun but never confirmed, so the reject drops it and two rows remain.
    d.TermekAdatokBeallitasa(alma, QString());
    d.reject();
    EXPECT_EQ(sorokSzama(), 2);
}

// The checks in their order, each with its message.
TEST_F(TetelDialogus, Checks)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int nemKedvezmenyes = termek(QStringLiteral("Akciós"));
    sql(QStringLiteral("update termek set nincskedvezmeny='T' where id=%1").arg(nemKedvezmenyes));
    // The id is looked up by the key's short name rather than written in. The case using it
    // expects even a VAT of 1 to be refused under this key.
    const int nulla = db::scalar(mainDb(), QStringLiteral("select id from afakulcs where rovidnev='MAA'")).toInt();
    struct Eset {
        const char *tipus;
        int termek;
        // Spoils one value after the product has been filled in, so that the check under test is
        // the first to fail. It may be empty, in which case the loop skips it.
        std::function<void(TBizonylatKiallitTetelForm &)> beallitas;
        // An empty text means that the checks must pass without a message.
        QString uzenet;
    };
    const Eset esetek[] = {
        {"+", 0, {}, QStringLiteral("Kérem, válasszon ki egy tételt!")},
        {"+", alma, [](auto &d) { d.EditMennyiseg->setErtek(0); }, QStringLiteral("Kérem, adja meg a mennyiséget!")},
        {"A", alma, [](auto &d) { d.EditMennyiseg->setErtek(-1); },
         QStringLiteral("Átadás esetén a mennyiség mezőben csak nullánál nagyobb értéket adhat meg!")},
        {"+", alma, [](auto &d) { d.EditOrigEgysegar->setErtek(1e11); }, QStringLiteral("A megadott egységár túl nagy!")},
        {"+", alma, [](auto &d) { d.EditBrutto->setErtek(1e11); }, QStringLiteral("A bruttó végösszeg túl nagy!")},
        {"+", alma, [](auto &d) { d.DBComboAfakulcs->setCurrentIndex(-1); },
         QStringLiteral("Kérem, határozza meg a tételhez tartozó ÁFA kulcsot!")},
        // 27 % key: 27.5 % passes, 26.3 % does not; below 100 net nothing is tested.
        {"+", alma, [](auto &d) { d.EditNetto->setErtek(1000); d.EditAfa->setErtek(263); },
         QStringLiteral("A kiválasztott ÁFA kulcs nem felel meg a megadott ÁFA értéknek!")},
        {"+", alma, [](auto &d) { d.EditNetto->setErtek(1000); d.EditAfa->setErtek(275); }, QString()},
        {"+", alma, [](auto &d) { d.EditNetto->setErtek(99); d.EditAfa->setErtek(50); }, QString()},
        {"+", alma, [nulla](auto &d) { d.DBComboAfakulcs->setCurrentIndex(d.DBComboAfakulcs->findData(nulla)); d.EditAfa->setErtek(1); },
         QStringLiteral("A kiválasztott ÁFA kulcs nem felel meg a megadott ÁFA értéknek!")},
        {"Z", nemKedvezmenyes, [](auto &d) { d.EditKedvezmeny->setErtek(10); }, QStringLiteral("Ennél a tételnél nem adható meg kedvezmény!")},
        {"Z", nemKedvezmenyes, [](auto &d) { d.EditKedvezmeny->setErtek(-10); }, QString()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.uzenet.toStdString());
        auto &d = nyitas(QLatin1String(e.tipus));
        if (e.termek)
            d.TermekAdatokBeallitasa(e.termek, QString());
        if (e.beallitas)
            e.beallitas(d);
        m_messages->clear();
        // The return value and the message must agree: true with nothing shown, or false with
        // exactly the one message expected.
        EXPECT_EQ(d.Ellenorzesok(), e.uzenet.isEmpty());
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        // Closing without OK lets the next case open the dialog afresh and stores nothing.
        d.reject();
    }
    EXPECT_EQ(sorokSzama(), 0);
}

// With "Készlet nem mehet mínuszba" a receipt line may give back at most the stock and an issue may
// take at most what the stock and the document's other lines leave.
TEST_F(TetelDialogus, NegativeStockLimitsPerKind)
{
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    const int alma = termek(QStringLiteral("Alma"));
    const int ures = termek(QStringLiteral("Üres"));
    // Puts 5 pieces of Alma in stock. Üres gets no movement, so the cases with it meet a stock of
    // 0.
    sor(QStringLiteral("+"), 1, m_foraktar, alma, 5, 5);
    struct Eset {
        const char *tipus;
        int termek;
        double mennyiseg;
        QString uzenet;
    };
    // The kind is set first so that the 2 pieces land in the delivery note's table. That leaves 5
    // - 2 = 3 for a further delivery line, while a transfer, whose own table is empty, may still
    // take all 5.
    m_fej.tipus = QStringLiteral("Z");
    tempSor(m_fej.TetelTabla(), m_foraktar, alma, 2);
    const Eset esetek[] = {
        {"+", alma, -5, QString()},
        {"+", alma, -6, QStringLiteral("A minimum megadható mennyiség: -5 db")},
        {"+", ures, -1, QStringLiteral("Adjon meg 0-nál nagyobb mennyiséget!")},
        {"Z", alma, 3, QString()},
        {"Z", alma, 3.5, QStringLiteral("A maximum kiadható mennyiség: 3 db")},
        {"A", alma, 5, QString()},
        {"A", alma, 6, QStringLiteral("A maximum kiadható mennyiség: 5 db")},
        {"Z", ures, 1, QStringLiteral("Ez a termék nem rendelkezik kiadható készlettel!")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.uzenet.toStdString() + " " + e.tipus);
        auto &d = nyitas(QLatin1String(e.tipus));
        // A transfer takes its goods from a source warehouse. It is set here after the opening, so
        // the product data are loaded again by hand before a product is chosen; otherwise the
        // limit would not be that of the main warehouse.
        if (QLatin1String(e.tipus) == QLatin1String("A")) {
            m_fej.forras = m_foraktar;
            d.TermekAdatokbetoltese();
        }
        d.TermekAdatokBeallitasa(e.termek, QString());
        beir(d.EditMennyiseg, e.mennyiseg);
        m_messages->clear();
        EXPECT_EQ(d.Ellenorzesok(), e.uzenet.isEmpty());
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        d.reject();
    }
    // The stock shown: a receipt adds the document's other lines, an issue takes them away.
    auto &d = nyitas(QStringLiteral("Z"));
    d.TermekAdatokBeallitasa(alma, QString());
    EXPECT_EQ(d.KeszletLabel->text(), QStringLiteral("(Kiadható mennyiség: 3,00 db)"));
    d.reject();
}

// Products by code, item number and id; what a kind accepts; the price offered.
TEST_F(TetelDialogus, ProductLookups)
{
    const int alma = kodosTermek(QStringLiteral("Alma"), QStringLiteral("A1"), true, 2);
    const int szolgaltatas = kodosTermek(QStringLiteral("Fuvar"), QStringLiteral("F1"), false);
    // A purchase of 4 at 80 net, 101.6 gross. Its price differs from the list price of 100, so the
    // offer checked below shows which of the two was taken.
    sor(QStringLiteral("+"), 1, m_foraktar, alma, 4, 4, 80, QDate(2024, 1, 5), 101.6);
    auto &d = nyitas(QStringLiteral("+"));
    d.DBEditTermekkod->setText(QStringLiteral("nincs"));
    // With id 0 the second argument names the field to search by, and the text is taken from the
    // matching edit box. With an id and an empty name the product is chosen directly.
    d.TermekAdatokBeallitasa(0, QStringLiteral("TERMEKKOD"));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ilyen termékkód nem található a terméknyilvántartásban!")});
    // A failed search leaves the typed text in place for correction and chooses no product.
    EXPECT_EQ(d.DBEditTermekkod->text(), QStringLiteral("nincs"));
    EXPECT_EQ(d.Sor().TermekId, 0);

    // Typed in lower case while the stored code is A1, so the search must ignore case.
    d.DBEditTermekkod->setText(QStringLiteral("a1"));
    d.TermekAdatokBeallitasa(0, QStringLiteral("TERMEKKOD"));
    EXPECT_EQ(d.Sor().TermekId, alma);
    EXPECT_EQ(d.DBEditMegnevezes->text(), QStringLiteral("Alma"));
    EXPECT_EQ(d.DBEditCikkszam->text(), QStringLiteral("C-A1"));
    EXPECT_EQ(d.DBComboAfakulcs->currentData().toInt(), 2);
    // The receipt offers the last purchase price.
    EXPECT_EQ(d.EditOrigEgysegar->ertek(), 80);
    EXPECT_EQ(d.KeszletLabel->text(), QStringLiteral("(Készleten: 4,00 db)"));

    m_messages->clear();
    d.DBEditCikkszam->setText(QStringLiteral("C-X"));
    d.TermekAdatokBeallitasa(0, QStringLiteral("CIKKSZAM"));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ilyen cikkszám nem található a terméknyilvántartásban!")});

    m_messages->clear();
    d.TermekAdatokBeallitasa(szolgaltatas, QString());
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("A kiválasztott terméknél nincs bekapcsolva a készletkezelés! Válasszon másik terméket!")});
    // The refused product does not replace the one chosen before it.
    EXPECT_EQ(d.Sor().TermekId, alma);
    d.reject();

    // A delivery note takes any product, and offers its list price.
    auto &z = nyitas(QStringLiteral("Z"));
    m_messages->clear();
    z.TermekAdatokBeallitasa(szolgaltatas, QString());
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(z.Sor().TermekId, szolgaltatas);
    EXPECT_EQ(z.EditOrigEgysegar->ertek(), 100);
    // A product without stock handling has no quantity to show, so the label is hidden.
    EXPECT_TRUE(z.KeszletLabel->isHidden());
    z.reject();
}

// A partner of another member state gets the intra-EU key, locked; a transfer never does. A
// locked key stays for the next lines and a product does not change it.
TEST_F(TetelDialogus, IntraEuKeyAndItsLock)
{
    BeallitasIras(Beall::EUAdomentes, QStringLiteral("1"));
    BeallitasIras(Beall::CegEUAdoszam, QStringLiteral("HU12345678"));
    // Gross entry is switched on only so that the change to net entry further down can be seen.
    BeallitasIras(Beall::BruttoarHasznalat, QStringLiteral("1"));
    // The number is stored with a lower-case country prefix, so "de" must be recognised as another
    // member state whatever its case.
    m_fej.ugyfel = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev, euadoszam) values ('Berlin GmbH', 'de123456789') returning id")).toInt();
    const int eua = db::scalar(mainDb(), QStringLiteral("select id from afakulcs where rovidnev='EUA'")).toInt();
    const int alma = termek(QStringLiteral("Alma"));

    // The same partner and settings as for the receipt below; only the kind differs, and the key
    // stays free.
    auto &a = nyitas(QStringLiteral("A"));
    EXPECT_TRUE(a.DBComboAfakulcs->isEnabled());
    EXPECT_TRUE(a.AfafixBtn->isHidden());
    a.reject();

    // Keeps the dialog open after the OK in rendben, so that the lock can be checked on the line
    // that follows.
    m_dlg->FolyamatosRogzites = true;
    auto &d = nyitas(QStringLiteral("+"));
    EXPECT_FALSE(d.DBComboAfakulcs->isEnabled());
    EXPECT_EQ(d.DBComboAfakulcs->currentData().toInt(), eua);
    EXPECT_EQ(d.RogzitettAfakod, eua);
    EXPECT_TRUE(d.AfafixBtn->isVisible());
    EXPECT_TRUE(d.AfafixBtn->isChecked());
    // Gross entry gives way to net entry.
    EXPECT_EQ(d.ArTipusCombo->currentIndex(), 0);
    EXPECT_EQ(rendben(alma, 1), QStringList());
    EXPECT_EQ(d.DBComboAfakulcs->currentData().toInt(), eua);
    d.TermekAdatokBeallitasa(alma, QString());
    EXPECT_EQ(d.DBComboAfakulcs->currentData().toInt(), eua);

    // Unlocked, the key follows the product again, and closing hides the button.
    d.AfafixBtn->click();
    EXPECT_TRUE(d.DBComboAfakulcs->isEnabled());
    EXPECT_FALSE(d.AfafixBtn->isChecked());
    d.TermekAdatokBeallitasa(alma, QString());
    // Key 1 is the product's own, taken over again now that the lock is off.
    EXPECT_EQ(d.DBComboAfakulcs->currentData().toInt(), 1);
    d.reject();
    EXPECT_TRUE(d.AfafixBtn->isHidden());

    // Changing the key shows the button; locking it keeps the key for the next line.
    m_fej.ugyfel = 0;
    nyitas(QStringLiteral("+"));
    const int otos = d.DBComboAfakulcs->findText(QStringLiteral("5%-os ÁFA"));
    d.DBComboAfakulcs->setCurrentIndex(otos);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the user,
    // so the test sends it itself.
    emit d.DBComboAfakulcs->activated(otos);
    EXPECT_TRUE(d.AfafixBtn->isVisible());
    d.AfafixBtn->click();
    EXPECT_FALSE(d.DBComboAfakulcs->isEnabled());
    d.reject();
    // Opened again after a reject: the locked key outlives the closing, unlike the unlocked state
    // above, after which the button was hidden.
    nyitas(QStringLiteral("+"));
    EXPECT_EQ(d.DBComboAfakulcs->currentText(), QStringLiteral("5%-os ÁFA"));
    EXPECT_TRUE(d.AfafixBtn->isVisible());
    d.reject();
}

// A copy starts from the copied line; a copied line deleted meanwhile gives an empty line.
TEST_F(TetelDialogus, CopiedLine)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int id = tempSor(m_fej.TetelTabla(), m_foraktar, alma, 4, 12.5);
    m_dlg->MasolandoTetelID = id;
    auto &d = nyitas(QStringLiteral("+"));
    EXPECT_EQ(d.Sor().TermekId, alma);
    EXPECT_EQ(d.EditMennyiseg->ertek(), 4);
    d.reject();
    // The remembered id now points to no row. The dialog must fall back to an ordinary new line
    // and set the id to 0.
    sql(QStringLiteral("delete from %1").arg(TempTablaNev(m_fej.TetelTabla())));
    m_dlg->MasolandoTetelID = id;
    nyitas(QStringLiteral("+"));
    EXPECT_EQ(d.MasolandoTetelID, 0);
    EXPECT_EQ(d.Sor().TermekId, 0);
    EXPECT_EQ(d.EditMennyiseg->ertek(), 1);
    d.reject();
}

// An overflow in the arithmetic is told and resets the numbers.
TEST_F(TetelDialogus, TooLargeNumbers)
{
    const int alma = termek(QStringLiteral("Alma"));
    auto &d = nyitas(QStringLiteral("+"));
    d.TermekAdatokBeallitasa(alma, QString());
    // Set without the signal, so the calculation first runs when the price arrives and meets both
    // numbers: 1e10 times 1e10 is 1e20.
    d.EditMennyiseg->setErtek(1e10);
    beir(d.EditOrigEgysegar, 1e10);
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Túl nagy számokat adott meg!")});
    // The reset values are those of a new line, quantity 1 and price 0, so the gross is 0 as well.
    EXPECT_EQ(d.EditMennyiseg->ertek(), 1);
    EXPECT_EQ(d.EditOrigEgysegar->ertek(), 0);
    EXPECT_EQ(d.EditBrutto->ertek(), 0);
    d.reject();
}
