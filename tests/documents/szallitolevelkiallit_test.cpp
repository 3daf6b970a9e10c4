/*
 * Drives the delivery-note editor TSzallitolevelKiallitForm against a database and checks what it
 * shows, what it refuses and what it stores. A test opens the editor with nyitas(), writes lines
 * into the editor's temporary table with sorIras(), and then calls Ellenorzesok(), Mentes() or
 * sends a key. Message boxes end up in m_messages, and stored rows are read back with SQL. The
 * editor lives in m_form, so loops reset it between cases and put back the settings and rows they
 * changed. The race test runs this same executable twice more, with an advisory lock as the
 * starting gate.
 */
#include "core/dmunit.h"
#include "core/widgets/datumvalaszto.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/szallitolevelkiallit.h"
#include "core/lists/keresolista.h"
#include "products/partnernyilv.h"
#include "tests/fixture/kiallitasteszt.h"
#include "core/print/preview.h"
#include "platform/report/report.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/printing.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlRecord>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <iostream>

namespace {

// The logical name of the editor's line table; the SQL below gets the real name through
// TempTablaNev().
const QString Tetelek = QStringLiteral("#tempszallitobiztetel");

// Adds saved notes, partners and a view of the editor's unsaved lines to the shared editor
// fixture.
class SzallitolevelKiallitas : public KiallitasTeszt<TSzallitolevelKiallitForm> {
protected:
    // A saved note of the given date with one line of Alma.
    int mentettSzallitolevel(const QDate &kelt, double mennyiseg = 2, int ugyfel = 0)
    {
        // The header has to exist first: its id ties the update below and the line to it.
        const int id = fej(QStringLiteral("szallitolevel"), kelt, ugyfel);
        // Both uses of %1 take the year and %2 the id. With a date in 2024 the note becomes
        // K-2024/00004, so the next new note of that year is expected as K-2024/00005.
        sql(QStringLiteral("update szallitolevel set bizonylatszam='K-%1/00004', ev=%1, sorszam=4, kiallitoadatok='1011 Budapest', "
                           "megrendelesszama='M-1' where id=%2")
                .arg(kelt.year())
                .arg(id));
        // A note takes goods out, so the stock change is the negated quantity: 2 sold is stored as
        // 2 and -2.
        sor(QStringLiteral("Z"), id, m_foraktar, m_alma, mennyiseg, -mennyiseg, 100, kelt);
        // Amounts follow from a unit price of 100 and 27 % VAT: quantity 2 gives net 200, VAT 54
        // and gross 254.
        sql(QStringLiteral("update biztetel set netto=mennyiseg*100, afa=mennyiseg*27, brutto=mennyiseg*127, afakod=1 where fejid=%1").arg(id));
        return id;
    }

    // Inserts a partner and returns its id. Both arguments are pasted in as SQL text, so the
    // caller quotes the values and keeps them in the order of the columns.
    int partner(const QString &mezok, const QString &ertekek)
    {
        // The two-argument arg() fills both places in one pass, so a percent sign with a digit
        // inside the values would not be replaced again.
        return db::scalar(mainDb(), QStringLiteral("insert into ugyfel (%1) values (%2) returning id").arg(mezok, ertekek)).toInt();
    }

    // The unsaved lines in id order, one string per row with its columns parted by blanks, for
    // example "Z 0 2 100 200 -2": type, header id, quantity, net unit price, net amount, stock
    // change.
    QStringList tetelek() const
    {
        return sorok(QStringLiteral("select fejtipus, fejid, mennyiseg, egysegarnetto, netto, keszletvaltozas from %1 order by id")
                         .arg(TempTablaNev(Tetelek)));
    }
};

} // namespace

// Every way of opening: caption, number, the lines it starts with and the upper comment. A note
// built from a receipt takes the receipt's lines with the stock change reversed, repriced by the
// note's price offer unless switched off.
TEST_F(SzallitolevelKiallitas, WaysOfOpening)
{
    // The product price is moved to 150 while the receipt's lines cost 100, so the two receipt
    // cases can tell repricing (5 at 150 is 750) from the receipt's own price (5 at 100 is 500).
    sql(QStringLiteral("update termek set nettoar=150, bruttoar=190.5"));
    const int note = mentettSzallitolevel(QDate(2024, 2, 1), 2);
    const int bevetel = mentettBevetel(QDate(2024, 2, 3), 5);
    // A nonzero modositando edits that note in place, and its lines keep the note's id; with 0 a
    // new note is made from forras and its lines carry header id 0. An empty forrasTabla means the
    // source is a delivery note. The storno case turns quantity and net amount around, yet its
    // stock change still reads -2 on opening; the goods return with the save, as
    // SaveWritesRowsAndTakesStock checks. Ids raised by 1000 match no row, and the editor then
    // opens as an empty new note without a message.
    struct Eset {
        const char *nev;
        int modositando, forras;
        bool ellentetes;
        const char *forrasTabla, *ujraszamolas;
        const char *cim, *szam, *megrendeles, *felso;
        QStringList sorok;
    } esetek[] = {
        {"new", 0, 0, false, "", "1", "Új kiadás rögzítése", "K-2024/00005", "", "", {}},
        {"modify", note, note, false, "", "1", "Kiadás módosítása", "K-2024/00004", "M-1", "", {QStringLiteral("Z %1 2 100 200 -2").arg(note)}},
        {"copy", 0, note, false, "", "1", "Új kiadás rögzítése", "K-2024/00005", "M-1", "", {QStringLiteral("Z 0 2 100 200 -2")}},
        {"storno", 0, note, true, "", "1", "Új kiadás rögzítése", "K-2024/00005", "M-1", "", {QStringLiteral("Z 0 -2 100 -200 -2")}},
        {"vanished note", 0, note + 1000, false, "", "1", "Új kiadás rögzítése", "K-2024/00005", "", "", {}},
        {"receipt, repriced", 0, bevetel, false, "BEVETBIZONYLAT", "1", "Új kiadás rögzítése", "K-2024/00005", "",
         "Ez a kiadás a(z) B-2024/00007 számú bevételezés alapján készült.", {QStringLiteral("Z 0 5 150 750 -5")}},
        {"receipt, own prices", 0, bevetel, false, "BEVETBIZONYLAT", "0", "Új kiadás rögzítése", "K-2024/00005", "",
         "Ez a kiadás a(z) B-2024/00007 számú bevételezés alapján készült.", {QStringLiteral("Z 0 5 100 500 -5")}},
        {"vanished receipt", 0, bevetel + 1000, false, "BEVETBIZONYLAT", "1", "Új kiadás rögzítése", "K-2024/00005", "", "", {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The repricing setting is written before the editor is built, so that the opening under
        // test already finds it.
        BeallitasIras(Beall::KiadasBevetbolAr, QString::fromUtf8(e.ujraszamolas));
        m_form = std::make_unique<TSzallitolevelKiallitForm>();
        // The source fields are filled before show(), because the caption, number and lines are
        // checked straight after it.
        m_form->ForrasBizonylatTabla = QString::fromUtf8(e.forrasTabla);
        m_form->ModositandoID = e.modositando;
        m_form->ForrasID = e.forras;
        m_form->EllentetesElojel = e.ellentetes;
        m_form->show();
        auto &f = *m_form;
        EXPECT_EQ(m_messages->texts(), QStringList());
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(e.cim));
        EXPECT_EQ(f.BizonylatszamLabel->text(), QString::fromUtf8(e.szam));
        EXPECT_EQ(f.HivatkozasiSzam->text(), QString::fromUtf8(e.megrendeles));
        EXPECT_EQ(f.FelsoMegjegyzes->toPlainText(), QString::fromUtf8(e.felso));
        EXPECT_EQ(tetelek(), e.sorok);
        EXPECT_EQ(f.UgyfelID(), 0);
        // Destroys the editor before the next round; otherwise make_unique would build the new one
        // while the old one still existed.
        m_form.reset();
    }
}

// The partner block: tax numbers, a shipping address only when it differs from the billing one
// (ignoring case and blanks), a foreign country, and the phone when the company wants it.
TEST_F(SzallitolevelKiallitas, PartnerBlock)
{
    // Ends in a comma because the five shipping values of each case are appended to it; these
    // eight values match the first eight columns of mezok.
    const QString szla = QStringLiteral("'Vevő Kft.', 'Magyarország', '6720', 'Szeged', 'Kárász u. 1.', '12345678-2-06', 'HU12345678', '+36 1 234', ");
    const QString mezok =
        QStringLiteral("szlanev, szlaorszag, szlairsz, szlavaros, szlacim, adoszam, euadoszam, telefon, posnev, posorszag, posirsz, posvaros, poscim");
    // The cases differ in the shipping part. Differences in case and outer blanks give no shipping
    // block; a new street alone repeats neither name nor country; a different name and country are
    // both printed, the country after the city. Without a postal code the block is left out, even
    // though the name differs.
    struct Eset {
        const char *nev;
        QString pos;
        const char *telefon;
        QString blokk;
    } esetek[] = {
        {"same shipping address", QStringLiteral("' vevő kft. ', 'MAGYARORSZÁG', '6720', 'szeged', 'kárász u. 1. '"), "0",
         QStringLiteral("6720 Szeged\nKárász u. 1.\nAdószám: 12345678-2-06\nEU adószám: HU12345678")},
        {"other street, phone", QStringLiteral("'Vevő Kft.', 'Magyarország', '6720', 'Szeged', 'Tisza L. krt. 2.'"), "1",
         QStringLiteral("6720 Szeged\nKárász u. 1.\nAdószám: 12345678-2-06\nEU adószám: HU12345678\n\nSzállítási cím:\n6720 Szeged\n"
                        "Tisza L. krt. 2.\n+36 1 234")},
        {"other name and country", QStringLiteral("'Raktár', 'Ausztria', '1010', 'Wien', 'Ring 1'"), "0",
         QStringLiteral("6720 Szeged\nKárász u. 1.\nAdószám: 12345678-2-06\nEU adószám: HU12345678\n\nSzállítási cím:\nRaktár\n1010 Wien, Ausztria\nRing 1")},
        {"incomplete shipping address", QStringLiteral("'Raktár', 'Ausztria', '', 'Wien', 'Ring 1'"), "0",
         QStringLiteral("6720 Szeged\nKárász u. 1.\nAdószám: 12345678-2-06\nEU adószám: HU12345678")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        BeallitasIras(Beall::SzallitolevelPartnerTel, QString::fromUtf8(e.telefon));
        const int id = partner(mezok, szla + e.pos);
        auto &f = nyitas();
        f.UgyfelAdatokBeallitasa(id);
        EXPECT_EQ(f.UgyfelNev->text(), QStringLiteral("Vevő Kft."));
        EXPECT_EQ(f.UgyfelAdatok->toPlainText(), e.blokk);
        // The header field keeps the block with carriage returns where the widget has line feeds.
        // The text is copied first because replace() changes the string it is called on.
        EXPECT_EQ(f.FejErtek(QStringLiteral("UGYFELADATOK")).toString(), QString(e.blokk).replace(u'\n', u'\r'));
        m_form.reset();
    }
}

// A name typed into the partner field searches the picker for every key typed, the first one
// that opened it included.
TEST_F(SzallitolevelKiallitas, PartnerPickerSearchesFromTheFirstKey)
{
    // "Csa" fits both Csap Bt and Csavar Kft, so the v has to arrive as well; if the opening C
    // were lost, "sav" would lead to Savanyú Kft.
    for (const char *nev : {"Csap Bt", "Csavar Kft", "Savanyú Kft"})
        partner(QStringLiteral("szlanev"), QStringLiteral("'%1'").arg(QLatin1String(nev)));
    auto &f = nyitas();
    QString kereso, sor;
    // Registered before the key press that opens the picker, since the callback has to run while
    // the picker is open.
    HaMegnyilik([&](QDialog *d) {
        auto *nyilv = qobject_cast<TPartnernyilvForm *>(d);
        ASSERT_TRUE(nyilv);
        // The keys go to whatever widget has the focus, so this also checks that the opened picker
        // is ready for typing without a click.
        Gepeles(QApplication::focusWidget(), QStringLiteral("sav"));
        kereso = nyilv->Lista->keresoSzoveg();
        // The search runs once the typing pauses.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return nyilv->Lista->aktualisRekord().value(QStringLiteral("SZLANEV")).toString() == QLatin1String("Csavar Kft"); }));
        sor = nyilv->Lista->aktualisRekord().value(QStringLiteral("SZLANEV")).toString();
    });
    f.UgyfelNev->setFocus();
    Gepeles(f.UgyfelNev, QStringLiteral("C"));
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(kereso, QStringLiteral("Csav"));
    EXPECT_EQ(sor, QStringLiteral("Csavar Kft"));
}

// A modified note moved into another year takes that year's next number at once, and its own
// number back when moved back.
TEST_F(SzallitolevelKiallitas, NumberAcrossYears)
{
    const int id = mentettSzallitolevel(QDate(2023, 6, 1));
    fej(QStringLiteral("szallitolevel"), QDate(2024, 1, 5));
    auto &f = nyitas(id, id);
    EXPECT_EQ(f.BizonylatszamLabel->text(), QStringLiteral("K-2023/00004"));
    // Worked out before the date is changed, so the expected number does not depend on what the
    // editor does next.
    const int kovetkezo = KovetkezoSorszam(2024, QStringLiteral("K-"), QStringLiteral("szallitolevel"));
    f.KeltEdit->setDatum(QDate(2024, 2, 1));
    // The test sends editingFinished itself after setDatum(), standing in for a user who leaves
    // the field.
    emit f.KeltEdit->editingFinished();
    EXPECT_EQ(f.BizonylatszamLabel->text(), BizonylatszamFormat(2024, kovetkezo, QStringLiteral("K-")));
    // A different day from the original 1 June: the year alone decides that the note gets its old
    // number back.
    f.KeltEdit->setDatum(QDate(2023, 7, 1));
    emit f.KeltEdit->editingFinished();
    EXPECT_EQ(f.BizonylatszamLabel->text(), QStringLiteral("K-2023/00004"));
}

// The checks before the save, each at its boundary, in their order; a note dated after today is
// valid.
TEST_F(SzallitolevelKiallitas, ChecksBeforeSaving)
{
    const QString felso = QStringLiteral("A helyes bizonylatkép érdekében a felső megjegyzése maximum 20 sorból állhat!\r"
                                         "Amennyiben ettől hosszabb megjegyzést kíván megadni, használja ehelyett az alsó megjegyzés rovatot!");
    // Builds a text of n lines, so sorok(12) has eleven line breaks. Inside this test the name
    // hides the fixture's sorok(), which runs a query.
    const auto sorok = [](int n) { return QStringList(n, QStringLiteral("x")).join(u'\n'); };
    // An empty uzenet means the checks must pass. The line-count cases set a partner id first, or
    // the missing partner would be reported instead. The total case changes only net and VAT,
    // 99999999973 + 27 = 10^11, so the refusal rests on their sum and not on the line's gross
    // column.
    struct Eset {
        const char *nev;
        std::function<void(TSzallitolevelKiallitForm &)> beallitas;
        QString uzenet;
    } esetek[] = {
        {"no partner data at all", [](auto &) {}, QString()},
        {"typed partner block", [](auto &f) { f.UgyfelAdatok->setPlainText(QStringLiteral("kézzel")); },
         QStringLiteral("Kérem, válasszon ki egy partnert!")},
        {"12 partner lines", [&](auto &f) { f.setFejErtek(QStringLiteral("UGYFELID"), 1), f.UgyfelAdatok->setPlainText(sorok(12)); }, QString()},
        {"13 partner lines", [&](auto &f) { f.setFejErtek(QStringLiteral("UGYFELID"), 1), f.UgyfelAdatok->setPlainText(sorok(13)); },
         QStringLiteral("A helyes bizonylatkép érdekében a partnerhez tartozó adatok maximum 12 sorból állhatnak!")},
        {"20 upper lines", [&](auto &f) { f.FelsoMegjegyzes->setPlainText(sorok(20)); }, QString()},
        {"21 upper lines", [&](auto &f) { f.FelsoMegjegyzes->setPlainText(sorok(21)); }, felso},
        {"total of 10^11", [this](auto &) { sql(QStringLiteral("update %1 set netto=1e11-27, afa=27").arg(TempTablaNev(Tetelek))); },
         QStringLiteral("A bruttó végösszeg túl nagy!")},
        {"dated tomorrow", [](auto &f) { f.setFejErtek(QStringLiteral("KELT"), QDateTime(Ma.addDays(1), QTime(0, 0))); }, QString()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Partner 1 is needed by the line-count cases; the conflict clause lets the insert repeat
        // in later rounds.
        sql(QStringLiteral("insert into ugyfel (id, szlanev) values (1, 'P') on conflict do nothing"));
        auto &f = nyitas();
        // The line goes in before beallitas, because the total case updates a row that must exist
        // already.
        sorIras(m_alma, 1, 10);
        e.beallitas(f);
        // Totals are worked out again since a case may have changed the table by SQL behind the
        // editor's back. Messages are cleared next, so that what is compared comes from
        // Ellenorzesok() alone.
        f.CalcOsszesen();
        m_messages->clear();
        EXPECT_EQ(f.Ellenorzesok(0), e.uzenet.isEmpty());
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        m_form.reset();
    }
    // A fresh editor without lines: here the full save is called, and it stops at the missing
    // lines.
    auto &f = nyitas();
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Kérem, rögzítsen legalább egy tételt a bizonylatra!")});
}

// The checks inside the save, against what another workstation changed meanwhile.
TEST_F(SzallitolevelKiallitas, ChecksInsideTheSave)
{
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    // Five units in stock set the limit: the case with 5 is saved, the one with 6 would go below
    // zero.
    const int bevetel = mentettBevetel(QDate(2024, 1, 2), 5);
    Q_UNUSED(bevetel);
    const int ugyfel = partner(QStringLiteral("szlanev"), QStringLiteral("'Vevő'"));
    // masik is the SQL the other workstation runs after this editor was opened and filled but
    // before it saves. A negative kedvezmeny is a surcharge and passes even where discounts are
    // switched off. The VAT key is renumbered to 99 instead of deleted, so the end of the round
    // can put it back.
    struct Eset {
        const char *nev;
        double mennyiseg, kedvezmeny;
        const char *masik;
        QString uzenet;
    } esetek[] = {
        {"saves", 5, 0, "", QString()},
        {"discount on a product that takes none", 1, 10, "update termek set nincskedvezmeny='T'",
         QStringLiteral("A megadott tételhez nem adható meg kedvezmény, mivel az letiltásra került a tétel adatlapján!")},
        {"surcharge on it", 1, -10, "update termek set nincskedvezmeny='T'", QString()},
        {"partner deleted", 1, 0, "delete from ugyfel", QStringLiteral("A kiválasztott partnert egy másik felhasználó kitörölte!")},
        {"VAT key deleted", 1, 0, "update afakulcs set id=99 where id=1",
         QStringLiteral("A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. raktár, termék, áfakulcs) egy másik felhasználó kitörölte!")},
        {"below zero", 6, 0, "", QStringLiteral("Alma raktárkészlete a(z) Főraktár nevű raktárban nem mehet mínuszba!")},
        {"strict, dated before the year's latest", 1, 0, "insert into szallitolevel (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, "
                                                         "tizedesbeallitasok) values ('K-2024/00009', 2024, 9, 'x', 'x', '2024-03-11', '2200')",
         QStringLiteral("Már kiállított szállítólevelek miatt a bizonylat kelte nem lehet korábbi a következő dátumnál: 2024. 03. 11.")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        BeallitasIras(Beall::SzallitolevelSzigoru, QStringLiteral("1"));
        auto &f = nyitas();
        f.UgyfelAdatokBeallitasa(ugyfel);
        sorIras(m_alma, e.mennyiseg, 10 * e.mennyiseg, QStringLiteral("db"), e.kedvezmeny);
        // Tests the first character, so an empty string runs no SQL.
        if (*e.masik)
            sql(QString::fromUtf8(e.masik));
        f.Mentes();
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        // The date limit leaves out the rival note of the last case, dated 2024-03-11, so a
        // refused save counts 0 there too.
        EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("szallitolevel"), QStringLiteral("kelt<'2024-03-11'")),
                  e.uzenet.isEmpty() ? 1 : 0);
        m_form.reset();
        m_messages->clear();
        // Undoes what a round changed. Deleting the Z lines gives the units back while the
        // receipt's line stays, and the partner returns under the same id because later rounds
        // still use it.
        sql(QStringLiteral("delete from biztetel where fejtipus='Z'; delete from szallitolevel; update termek set nincskedvezmeny='F'; "
                           "update afakulcs set id=1 where id=99; "
                           "insert into ugyfel (id, szlanev) values (%1, 'Vevő') on conflict do nothing")
                .arg(ugyfel));
    }
}

// A saved note: header, lines in grid order taking from the stock, the order number; its storno
// copy gives the goods back.
TEST_F(SzallitolevelKiallitas, SaveWritesRowsAndTakesStock)
{
    mentettBevetel(QDate(2024, 1, 2), 5);
    auto &f = nyitas();
    // Net 200 here and 100 on the next line make the expected header: net 300, VAT 81, gross 381.
    sorIras(m_alma, 2, 200);
    sorIras(m_korte, 1, 100);
    f.HivatkozasiSzam->setText(QStringLiteral(" R-1\n"));
    // The second line is selected and moved up, so Körte must be stored first although it was
    // entered last; the query ordered by id below shows this.
    f.Grid->selectRow(1);
    f.BizonylatTetelSorrendAllitas(QStringLiteral("FEL"));
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const int id = f.MentettID;
    QSqlQuery h = db::exec(mainDb(), QStringLiteral("select bizonylatszam, netto, afa, brutto, megrendelesszama from szallitolevel where id=?"), {id});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("K-2024/00001"));
    EXPECT_EQ(h.value(1).toDouble(), 300);
    EXPECT_EQ(h.value(2).toDouble(), 81);
    EXPECT_EQ(h.value(3).toDouble(), 381);
    EXPECT_EQ(h.value(4).toString(), QStringLiteral("R-1"));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select string_agg(termeknev || ' ' || keszletvaltozas || ' ' || fejtipus, ',' order by id) "
                                                  "from biztetel where fejid=? and fejtipus='Z'"),
                         {id})
                  .toString(),
              QStringLiteral("Körte -1 Z,Alma -2 Z"));
    // Five received less the two Alma sold; the unit of Körte does not count here.
    EXPECT_EQ(keszlet(), 3);
    // The id was copied out above, as the editor is gone after this.
    m_form.reset();

    // Opens a new note from the saved one with the signs reversed. Saving it brings the stock from
    // 3 back to 5, and the gross amounts 381 and -381 add up to 0.
    auto &g = nyitas(0, id, true);
    g.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(keszlet(), 5);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select sum(brutto) from szallitolevel")).toDouble(), 0);
}

// A modification refuses another workstation's save or deletion and writes nothing; moved into a
// year whose shown number another workstation took meanwhile, it takes the next free one.
TEST_F(SzallitolevelKiallitas, ModificationAgainstOtherWorkstations)
{
    // The note is handed over as a function, so the helper itself decides when to create one.
    masikMunkaallomasUtaniModositas([this] { return mentettSzallitolevel(QDate(2024, 2, 1)); }, QStringLiteral("szallitolevel"),
                                    QStringLiteral("Ezt a kiadást egy másik felhasználó módosította, így a mentés nem lehetséges!"),
                                    QStringLiteral("Ezt a kiadást egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));
    const int id = mentettSzallitolevel(QDate(2023, 6, 1));
    auto &f = nyitas(id, id);
    f.KeltEdit->setDatum(QDate(2024, 2, 1));
    emit f.KeltEdit->editingFinished();
    // The number shown is provisional: the rival insert below takes it, and the save moves on to
    // 00002 without a message.
    EXPECT_EQ(f.BizonylatszamLabel->text(), QStringLiteral("K-2024/00001"));
    sql(QStringLiteral("insert into szallitolevel (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok) "
                       "values ('K-2024/00001', 2024, 1, 'Más', 'x', '2024-01-09', '2200')"));
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select bizonylatszam from szallitolevel where id=?"), {id}).toString(),
              QStringLiteral("K-2024/00002"));
}

// The print question: Cancel saves nothing; Yes without a printer saves, warns and still closes
// the editor, so that a second Save cannot store the note twice.
TEST_F(SzallitolevelKiallitas, PrintQuestion)
{
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("1"));
    auto &f = nyitas();
    sorIras(m_alma, 1, 10);
    // The answer is set before Mentes(), because the question appears during that call.
    m_messages->answer(QMessageBox::Cancel);
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Szeretné most kinyomtatni a kiadásról készült bizonylatot?")});
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("szallitolevel"), QString()), 0);
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    // Has to exist before the second save and stay in scope through it, so that printing finds no
    // printer.
    RecordingPrinters nincs{QStringList()};   // no output at all
    f.Mentes();
    // The question, one more message and the closing warning. The size is asserted first because
    // last() needs a list that is not empty.
    ASSERT_EQ(m_messages->texts().size(), 3);
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A kiadás sikeresen el lett mentve, de a nyomtatás nem sikerült!\r"
                                                         "Amennyiben elhárította a nyomtatást akadályozó problémát, úgy a bizonylatot bármikor "
                                                         "utólag kinyomtathatja!"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_NE(f.MentettID, 0);
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("szallitolevel"), QString()), 1);
}

// The preview shows the unsaved note without a print button and writes nothing.
TEST_F(SzallitolevelKiallitas, PreviewWritesNothing)
{
    // The returned reference is not needed, since the calls below work on the editor held by the
    // fixture.
    nyitas();
    sorIras(m_alma, 1, 10);
    EXPECT_FALSE(elonezetNyomtatoGombbal());
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("szallitolevel"), QString()), 0);
    // The line exists in the temporary table, so a preview that saved would show up here as a Z
    // row.
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("biztetel"), QStringLiteral("fejtipus='Z'")), 0);
}

// Ctrl+K gives the discount on all lines: it needs lines and its right.
TEST_F(SzallitolevelKiallitas, DiscountOnAllLinesByItsKey)
{
    auto &f = nyitas();
    AblakBillentyu(&f, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Először rögzítsen tételeket a bizonylatra az Új tétel gombra kattintva!")});
    m_messages->clear();
    sorIras(m_alma, 1, 10);
    QString cim;
    HaMegnyilik([&](QDialog *d) { cim = d->windowTitle(); });
    AblakBillentyu(&f, Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(cim, QStringLiteral("Kedvezmény az összes tételre"));
    EXPECT_EQ(m_messages->texts(), QStringList());
    // The user changes while the editor stays open, so the answer to the key depends on who is
    // logged in when it is pressed.
    const int user = felhasznaloRogzites(QStringLiteral("elado"), QStringLiteral("Eladó"));
    jogRogzites(m_cegId, user, QStringLiteral("KEDVEZMENYMODOSITAS"));
    bejelentkezes(user);
    AblakBillentyu(&f, Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(m_messages->texts().size(), 1);
    // The note has a line by now, so the message must be a different one from the missing-lines
    // message.
    EXPECT_NE(m_messages->texts().first(), QStringLiteral("Először rögzítsen tételeket a bizonylatra az Új tétel gombra kattintva!"));
}

namespace {

// Environment variable through which the parent test tells its child processes the name of its
// database.
const char VersenyAdatbazis[] = "DULVEMO_VERSENY_ADATBAZIS";
// Key of the advisory lock that parent and children share; as a small number it appears whole in
// the objid column of pg_locks.
constexpr qint64 VersenyZar = 18;

} // namespace

// Two workstations issue the last five units at the same moment with negative stock forbidden:
// one note is saved, the other refused with the product named, and the stock stays at zero.
TEST_F(SzallitolevelKiallitas, TwoWorkstationsRaceForTheLastUnits)
{
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    mentettBevetel(QDate(2024, 1, 2), 5);
    // Taken exclusively before the children start, so both stop at their shared request until the
    // parent lets go.
    db::exec(mainDb(), QStringLiteral("select pg_advisory_lock(?)"), {VersenyZar});
    QProcessEnvironment kornyezet = TestServer::instance().guestEnvironment();
    kornyezet.insert(QLatin1String(VersenyAdatbazis), m_database);
    // Held by pointer because a QProcess can be neither copied nor moved when the vector grows.
    std::vector<std::unique_ptr<QProcess>> folyamatok;
    for (int i = 0; i < 2; ++i) {
        auto &p = folyamatok.emplace_back(std::make_unique<QProcess>());
        p->setProcessEnvironment(kornyezet);
        // Error output is merged in, so a failed expectation below prints everything the children
        // wrote.
        p->setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same test program with one test selected; the extra switch is needed because
        // GoogleTest skips names that begin with DISABLED_.
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                           QStringLiteral("--gtest_filter=SzallitolevelKiallitas.DISABLED_IssuesFiveAlma")});
    }
    // Two requests not yet granted mean both children have opened their editor and written their
    // line, so only the save is left to race. Gives up after 60 seconds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return db::scalar(mainDb(), QStringLiteral("select count(*) from pg_locks where locktype='advisory' and objid=? and not granted"), {VersenyZar})
                       .toInt()
                == 2;
        },
        60000));
    // One unlock releases both children at once, because shared locks do not exclude each other.
    db::exec(mainDb(), QStringLiteral("select pg_advisory_unlock(?)"), {VersenyZar});
    QString kimenet;
    for (auto &p : folyamatok) {
        EXPECT_TRUE(p->waitForFinished(60000));
        // The refused child must exit with 0 as well: it reports its outcome as text and leaves
        // the judgement to this test.
        EXPECT_EQ(p->exitCode(), 0);
        kimenet += QString::fromUtf8(p->readAll());
    }
    EXPECT_EQ(kimenet.count(QStringLiteral("ÜZENET: Alma raktárkészlete a(z) Főraktár nevű raktárban nem mehet mínuszba!")), 1) << kimenet.toStdString();
    EXPECT_EQ(kimenet.count(QStringLiteral("MENTVE")), 1) << kimenet.toStdString();
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("szallitolevel"), QString()), 1);
    // Exactly one save of five leaves 0; two would have left -5.
    EXPECT_EQ(keszlet(), 0);
}

// One workstation of the race above.
TEST_F(SzallitolevelKiallitas, DISABLED_IssuesFiveAlma)
{
    // Empty when the test is started by hand, and the assertion then ends it with the name of the
    // test that runs it.
    const QString adatbazis = qEnvironmentVariable(VersenyAdatbazis);
    ASSERT_FALSE(adatbazis.isEmpty()) << "run by TwoWorkstationsRaceForTheLastUnits";
    // Points the main connection of this process at the parent's database, so both children work
    // on the same stock.
    const db::OpenResult nyitott = db::open(TDataModule1::MainConnectionNev, TestServer::instance().params(adatbazis));
    ASSERT_TRUE(nyitott.ok) << nyitott.errorText.toStdString();
    // The ids are read again by name, because those from this process's own setup need not match
    // the parent's database.
    m_alma = db::scalar(mainDb(), QStringLiteral("select id from termek where megnevezes='Alma'")).toInt();
    m_foraktar = db::scalar(mainDb(), QStringLiteral("select id from raktar where megnevezes='Főraktár'")).toInt();
    auto &f = nyitas();
    sorIras(m_alma, 5, 50);
    // The gate: this waits while the parent holds the lock. It is released at once because it
    // serves only as a starting signal, and the save then runs without it.
    db::exec(mainDb(), QStringLiteral("select pg_advisory_lock_shared(?)"), {VersenyZar});
    db::exec(mainDb(), QStringLiteral("select pg_advisory_unlock_shared(?)"), {VersenyZar});
    f.Mentes();
    // The prefix and the text have to stay as the parent counts them in the output.
    for (const QString &t : m_messages->texts())
        std::cout << "ÜZENET: " << t.toStdString() << std::endl;
    // Stays 0 when the save was refused, so one of the two children prints this line.
    if (f.MentettID != 0)
        std::cout << "MENTVE" << std::endl;
}
