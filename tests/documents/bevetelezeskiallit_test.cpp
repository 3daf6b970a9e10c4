#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/memoszerkeszt.h"
#include "core/widgets/osszegmezo.h"
#include "core/widgets/szammegjelenito.h"
#include "core/lists/megnyitok.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bizonylatkiallittetel.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "products/termekszerk.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/kiallitasteszt.h"
#include "tests/fixture/munkaallomasok.h"
#include "tests/fixture/printing.h"
#include "tests/fixture/scripted.h"
#include "tests/fixture/valodikepernyo.h"
#include "app/main.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString Tetelek = QStringLiteral("#tempbevetbiztetel");

using BevetelezesKiallitas = KiallitasTeszt<TBevetelezesKiallitForm>;

} // namespace

// Each way of opening: caption, number, date, issuer block and the lines it starts with.
TEST_F(BevetelezesKiallitas, WaysOfOpening)
{
    const int forras = mentettBevetel(QDate(2024, 2, 1), 5);
    struct Eset {
        const char *nev;
        int modositando, forras;
        bool ellentetes;
        const char *cim, *szam, *kelt, *hivatkozas;
        double mennyiseg;
        int fejid;
    } esetek[] = {
        {"new", 0, 0, false, "Új bevételezés rögzítése", "B-2024/00008", "2024-03-10", "", 0, 0},
        {"modify", forras, forras, false, "Bevételezés módosítása", "B-2024/00007", "2024-02-01", "R-9", 5, forras},
        {"copy", 0, forras, false, "Új bevételezés rögzítése", "B-2024/00008", "2024-03-10", "R-9", 5, 0},
        {"storno", 0, forras, true, "Új bevételezés rögzítése", "B-2024/00008", "2024-03-10", "R-9", -5, 0},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        auto &f = nyitas(e.modositando, e.forras, e.ellentetes);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(e.cim));
        EXPECT_EQ(f.BizonylatszamLabel->text(), QLatin1String(e.szam));
        EXPECT_EQ(f.Kelt(), QDate::fromString(QLatin1String(e.kelt), Qt::ISODate));
        EXPECT_EQ(f.HivatkozasiSzam->text(), QLatin1String(e.hivatkozas));
        EXPECT_EQ(f.FejErtek(QStringLiteral("KIALLITOADATOK")).toString(), e.modositando ? QStringLiteral("1011 Budapest") : BizonylatkiallitoAdatok());
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select mennyiseg, netto, egysegarnetto, fejid from %1").arg(TempTablaNev(Tetelek)));
        if (e.mennyiseg == 0) {
            EXPECT_FALSE(q.next());
        } else {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toDouble(), e.mennyiseg);
            EXPECT_EQ(q.value(1).toDouble(), e.mennyiseg * 100);
            EXPECT_EQ(q.value(2).toDouble(), 100);
            EXPECT_EQ(q.value(3).toInt(), e.fejid);
        }
        EXPECT_EQ(m_messages->texts(), QStringList());
        m_form.reset();
    }
}

// A receipt to modify that has vanished closes at once with the message; a vanished source of a
// copy opens an empty new receipt.
TEST_F(BevetelezesKiallitas, VanishedReceiptOrSource)
{
    auto &f = nyitas(999, 999);
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ezt a bevételezést egy másik felhasználó törölte a rendszerből!")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
    m_messages->clear();
    auto &g = nyitas(0, 999);
    EXPECT_EQ(g.ForrasID, 0);
    EXPECT_EQ(g.BizonylatszamLabel->text(), QStringLiteral("B-2024/00001"));
    EXPECT_EQ(g.TetelekSzama(), 0);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(m_messages->texts(), QStringList());
}

TEST_F(BevetelezesKiallitas, MissingCompanyAddressClosesTheEditor)
{
    BeallitasIras(QStringLiteral("CEG_IRSZ"), QString());
    auto &f = nyitas();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Kérem, adja meg a beállításoknál cége címéhez tartozó irányítószámot!")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
}

// A modified receipt moved into another year takes that year's next number, and its own back
// when moved back.
TEST_F(BevetelezesKiallitas, NumberOnYearChangeAndBack)
{
    const int id = mentettBevetel(QDate(2023, 12, 20));
    const int masik = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 5));
    sql(QStringLiteral("update bevetbizonylat set bizonylatszam='B-2024/00003', sorszam=3, ev=2024 where id=%1").arg(masik));
    auto &f = nyitas(id, id);
    const auto datum = [&](const QDate &d) {
        f.KeltEdit->setDatum(d);
        emit f.KeltEdit->editingFinished();
        return f.BizonylatszamLabel->text();
    };
    EXPECT_EQ(f.BizonylatszamLabel->text(), QStringLiteral("B-2023/00007"));
    EXPECT_EQ(datum(QDate(2024, 1, 2)), QStringLiteral("B-2024/00004"));
    EXPECT_EQ(datum(QDate(2023, 11, 2)), QStringLiteral("B-2023/00007"));
}

// The footer counts the lines and sums the amounts; the quantity total shows only while every
// line has one unit, with the first line's unit.
TEST_F(BevetelezesKiallitas, FooterTotals)
{
    nyitas();
    EXPECT_EQ(lablec("TERMEKNEV"), QString());
    sorIras(m_alma, 2, 1000);
    sorIras(m_korte, 3.5, 501);
    EXPECT_EQ(lablec("TERMEKNEV"), QStringLiteral("Összesen 2 tétel"));
    EXPECT_EQ(lablec("MENNYISEG"), SzamFormat(2, 5.5));
    EXPECT_EQ(lablec("MEE"), QStringLiteral("db"));
    EXPECT_EQ(lablec("NETTO"), SzamFormat(0, 1501) + QStringLiteral(" Ft"));
    EXPECT_EQ(lablec("AFA"), SzamFormat(0, 270 + 135) + QStringLiteral(" Ft"));
    EXPECT_EQ(lablec("BRUTTO"), SzamFormat(0, 1501 + 405) + QStringLiteral(" Ft"));
    sorIras(m_korte, 1, 10, QStringLiteral(" DB "));   // the same unit, trimmed and without case
    EXPECT_EQ(lablec("MENNYISEG"), SzamFormat(2, 6.5));
    EXPECT_EQ(lablec("MEE"), QStringLiteral("db"));
    sorIras(m_korte, 1, 10, QStringLiteral("kg"));
    EXPECT_EQ(lablec("MENNYISEG"), QString());
    EXPECT_EQ(lablec("MEE"), QString());
}

// The item dialog writes its lines into the editor's table; the editor reloads them after it
// closes, also those written in continuous entry before a Cancel.
// Continuous entry follows the user's setting: off, the dialog closes after the first line.
TEST_F(BevetelezesKiallitas, ContinuousEntryFollowsTheSetting)
{
    BeallitasIras(Beall::FolyamatosRogzites, QStringLiteral("0"));
    auto &f = nyitas();
    bool nyitva = true;
    QTimer::singleShot(0, [&] {
        TBizonylatKiallitTetelForm *d = EgyPeldany<TBizonylatKiallitTetelForm>();
        d->TermekAdatokBeallitasa(m_alma, QString());
        d->EditMennyiseg->setErtek(2);
        emit d->EditMennyiseg->editingFinished();
        d->ActRendbenExecute();
        nyitva = d->isVisible();
        if (nyitva)
            d->reject();
    });
    f.UjTetel();
    EXPECT_FALSE(nyitva);
    EXPECT_EQ(f.TetelekSzama(), 1);
}

TEST_F(BevetelezesKiallitas, LinesThroughTheItemDialog)
{
    BeallitasIras(Beall::FolyamatosRogzites, QStringLiteral("1"));
    auto &f = nyitas();
    QTimer::singleShot(0, [&] {
        TBizonylatKiallitTetelForm *d = EgyPeldany<TBizonylatKiallitTetelForm>();
        for (int termek : {m_alma, m_korte}) {
            d->TermekAdatokBeallitasa(termek, QString());
            d->EditMennyiseg->setErtek(2);
            emit d->EditMennyiseg->editingFinished();
            d->EditOrigEgysegar->setErtek(50);
            emit d->EditOrigEgysegar->editingFinished();
            d->ActRendbenExecute();
        }
        d->reject();
    });
    f.UjTetel();
    EXPECT_EQ(f.TetelekSzama(), 2);
    EXPECT_EQ(lablec("NETTO"), SzamFormat(0, 200) + QStringLiteral(" Ft"));
    f.Grid->selectRow(0);
    m_messages->answer(QMessageBox::Yes);
    f.Torles();
    EXPECT_EQ(m_messages->entries().last().caption, QStringLiteral("Törlés (Alma)"));
    EXPECT_EQ(f.TetelekSzama(), 1);
    EXPECT_EQ(lablec("TERMEKNEV"), QStringLiteral("Összesen 1 tétel"));
}

// Each check of the save shows its message and writes nothing.
TEST_F(BevetelezesKiallitas, SaveChecks)
{
    struct Eset {
        const char *nev;
        std::function<void(TBevetelezesKiallitForm &)> elokeszites;
        QString uzenet;
    } esetek[] = {
        {"no line", [](TBevetelezesKiallitForm &) {}, QStringLiteral("Kérem, rögzítsen legalább egy tételt a bevételezéshez!")},
        {"partner text without partner", [this](TBevetelezesKiallitForm &f) { sorIras(m_alma, 1, 1); f.UgyfelAdatok->setPlainText(QStringLiteral("x")); },
         QStringLiteral("Kérem, válasszon ki egy partnert!")},
        {"partner memo 13 lines",
         [this](TBevetelezesKiallitForm &f) {
             sorIras(m_alma, 1, 1);
             const int p = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values ('P') returning id")).toInt();
             f.UgyfelAdatokBeallitasa(p);
             f.UgyfelAdatok->setPlainText(QStringLiteral("a\n").repeated(13));
         },
         QStringLiteral("A helyes bizonylatkép érdekében a partnerhez tartozó adatok maximum 12 sorból állhatnak!")},
        {"upper comment 21 lines",
         [this](TBevetelezesKiallitForm &f) {
             sorIras(m_alma, 1, 1);
             f.FelsoMegjegyzes->setPlainText(QStringLiteral("a\n").repeated(21));
         },
         QStringLiteral("A helyes bizonylatkép érdekében a felső megjegyzés maximum 20 sorból állhat!\r"
                        "Amennyiben ettől hosszabb megjegyzést kíván megadni, használja ehelyett az alsó megjegyzés rovatot!")},
        {"total too large", [this](TBevetelezesKiallitForm &) { sorIras(m_alma, 1, 8e10); }, QStringLiteral("A bruttó végösszeg túl nagy!")},
        {"date after today",
         [this](TBevetelezesKiallitForm &f) {
             sorIras(m_alma, 1, 1);
             f.setFejErtek(QStringLiteral("KELT"), QDateTime(Ma.addDays(1), QTime(0, 0)));
         },
         QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!")},
        {"partner deleted meanwhile",
         [this](TBevetelezesKiallitForm &f) {
             sorIras(m_alma, 1, 1);
             const int p = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values ('P') returning id")).toInt();
             f.UgyfelAdatokBeallitasa(p);
             sql(QStringLiteral("delete from ugyfel where id=%1").arg(p));
         },
         QStringLiteral("A kiválasztott partnert egy másik felhasználó kitörölte!")},
        {"product deleted meanwhile",
         [this](TBevetelezesKiallitForm &) {
             const int x = termek(QStringLiteral("Eltűnő"));
             sorIras(x, 1, 1);
             sql(QStringLiteral("delete from termek where id=%1").arg(x));
         },
         QStringLiteral("A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. raktár, termék, áfakulcs) egy másik felhasználó kitörölte!")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        auto &f = nyitas();
        e.elokeszites(f);
        m_messages->clear();
        f.Mentes();
        EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet});
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.isEnabled());
        EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("bevetbizonylat"), QString()), 0);
        m_form.reset();
    }
}

// The saved lines follow the grid's order after moves; the stock grows by the receipt and a
// storno copy takes it back.
TEST_F(BevetelezesKiallitas, SaveWritesLinesInGridOrderAndMovesStock)
{
    auto &f = nyitas();
    sorIras(m_alma, 2, 200);
    sorIras(m_korte, 1, 100);
    f.Grid->selectRow(1);
    f.BizonylatTetelSorrendAllitas(QStringLiteral("FEL"));
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const int id = f.MentettID;
    QSqlQuery h = db::exec(mainDb(), QStringLiteral("select bizonylatszam, netto, afa, brutto, kelt, buildno, felhasznalonev from bevetbizonylat where id=?"), {id});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("B-2024/00001"));
    EXPECT_EQ(h.value(1).toDouble(), 300);
    EXPECT_EQ(h.value(2).toDouble(), 81);
    EXPECT_EQ(h.value(3).toDouble(), 381);
    EXPECT_EQ(h.value(4).toDate(), Ma);
    EXPECT_EQ(h.value(5).toInt(), 0);
    QSqlQuery s = db::exec(mainDb(), QStringLiteral("select termeknev, keszletvaltozas, datum::date, fejtipus from biztetel where fejid=? order by id"), {id});
    QStringList sorok;
    while (s.next())
        sorok << QStringLiteral("%1 %2 %3 %4").arg(s.value(0).toString()).arg(s.value(1).toDouble()).arg(s.value(2).toDate().toString(Qt::ISODate), s.value(3).toString());
    EXPECT_EQ(sorok, (QStringList{QStringLiteral("Körte 1 2024-03-10 +"), QStringLiteral("Alma 2 2024-03-10 +")}));
    EXPECT_EQ(keszlet(), 2);
    m_form.reset();

    auto &g = nyitas(0, id, true);
    g.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(keszlet(), 0);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select bizonylatszam from bevetbizonylat where id=?"), {g.MentettID}).toString(),
              QStringLiteral("B-2024/00002"));
}

// The header's amounts are summed again when the lines were read again after the footer's totals:
// a line repriced and reloaded without them still counts at its new price.
TEST_F(BevetelezesKiallitas, SaveSumsLinesReloadedAfterTheTotals)
{
    auto &f = nyitas();
    sorIras(m_alma, 2, 200);
    sql(QStringLiteral("update %1 set netto=1000, afa=270, brutto=1270").arg(f.Tetelek().Tabla()));
    f.TeteladatokFrissitese();
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    QSqlQuery h = db::exec(mainDb(), QStringLiteral("select netto, afa, brutto from bevetbizonylat where id=?"), {f.MentettID});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toDouble(), 1000);
    EXPECT_EQ(h.value(1).toDouble(), 270);
    EXPECT_EQ(h.value(2).toDouble(), 1270);
}

// The company settings are those of the moment of the Save, also when changed while the editor
// stood open: the logo stored with the receipt, the minimum-stock warning after it. A Save cancelled
// at the print question and made again takes the logo afresh.
TEST_F(BevetelezesKiallitas, SaveTakesTheSettingsOfItsMoment)
{
    sql(QStringLiteral("insert into logo (logokep) values ('\\x00'), ('\\x01')"));
    const int logo = db::scalar(mainDb(), QStringLiteral("select max(id) from logo")).toInt();
    const int birs = termek(QStringLiteral("Birs"), true, 5);
    const QString figyelmeztetes =
        QStringLiteral("Az alábbi termék raktárkészlete a megadott minimum szint alatt van:\r\n\r\nBirs\r\n");
    const auto mentes = [&](const char *logoMegadva, const char *minimum) {
        auto &f = nyitas();
        sorIras(birs, 1, 10);
        BeallitasIras(Beall::LogoMegadva, QString::fromUtf8(logoMegadva));
        BeallitasIras(Beall::MinKeszletFigyelmeztetes, QString::fromUtf8(minimum));
        m_messages->clear();
        f.Mentes();
        return &f;
    };
    const struct {
        const char *logoMegadva, *minimum;
        int logoid;
        QStringList uzenetek;
    } esetek[] = {
        {"0", "0", 0, {}},
        {"1", "1", logo, {figyelmeztetes}},
        {"1", "0", logo, {}},
        {"0", "1", 0, {figyelmeztetes}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(std::string(e.logoMegadva) + e.minimum);
        const auto *f = mentes(e.logoMegadva, e.minimum);
        EXPECT_EQ(m_messages->texts(), e.uzenetek);
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select logoid from bevetbizonylat where id=?"), {f->MentettID}).toInt(), e.logoid);
    }

    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("1"));
    m_messages->answer(QMessageBox::Cancel);
    auto *f = mentes("0", "0");
    ASSERT_EQ(f->MentettID, 0);
    BeallitasIras(Beall::LogoMegadva, QStringLiteral("1"));
    m_messages->answer(QMessageBox::No);
    f->Mentes();
    ASSERT_NE(f->MentettID, 0);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select logoid from bevetbizonylat where id=?"), {f->MentettID}).toInt(), logo);
}

// Cancel at the print question saves nothing; Save again asks again and saves.
TEST_F(BevetelezesKiallitas, CancelAtThePrintQuestion)
{
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("1"));
    auto &f = nyitas();
    sorIras(m_alma, 1, 10);
    m_messages->answer(QMessageBox::Cancel);
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Szeretné most kinyomtatni a bevételezési bizonylatot?")});
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("bevetbizonylat"), QString()), 0);
    EXPECT_TRUE(f.isEnabled());
    m_messages->answer(QMessageBox::No);
    f.Mentes();
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("bevetbizonylat"), QString()), 1);
    EXPECT_EQ(keszlet(), 1);
}

// On a computer with no printer set up, a receipt printed as it is saved goes into a PDF file.
TEST_F(BevetelezesKiallitas, SavedReceiptPrintsIntoAPdfWithoutAPrinter)
{
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("1"));
    BeallitasIras(Beall::BizonylatFontName, QStringLiteral("Calibri"));
    ScriptedFileDialogs fajlok;
    QTemporaryDir mappa;
    const QString pdf = mappa.filePath(QStringLiteral("bevetel.pdf"));
    fajlok.answer(pdf);
    auto &f = nyitas();
    sorIras(m_alma, 1, 10);
    m_messages->answer(QMessageBox::Yes);
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Szeretné most kinyomtatni a bevételezési bizonylatot?")});
    EXPECT_EQ(fajlok.captions(), QStringList{QStringLiteral("Mentés PDF fájlba")});
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("id"), QStringLiteral("bevetbizonylat"), QString()), 1);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("B-2024/00001")));
}

// A number that another workstation took after the proposal: the save takes the next one.
TEST_F(BevetelezesKiallitas, NumberTakenByAnotherConnection)
{
    auto &f = nyitas();
    sorIras(m_alma, 1, 10);
    EXPECT_EQ(f.BizonylatszamLabel->text(), QStringLiteral("B-2024/00001"));
    sql(QStringLiteral("insert into bevetbizonylat (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok) "
                       "values ('B-2024/00001', 2024, 1, 'Más', 'x', '2024-03-09', '2200')"));
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select bizonylatszam from bevetbizonylat where id=?"), {f.MentettID}).toString(),
              QStringLiteral("B-2024/00002"));
}

// A modification refuses to overwrite another workstation's save or to revive its deletion,
// also when Save is pressed again, and writes nothing.
TEST_F(BevetelezesKiallitas, ModificationAfterAnotherSaveOrDelete)
{
    masikMunkaallomasUtaniModositas([this] { return mentettBevetel(QDate(2024, 2, 1), 5); }, QStringLiteral("bevetbizonylat"),
                                    QStringLiteral("Ezt a bevételezést egy másik felhasználó módosította, így a mentés nem lehetséges!"),
                                    QStringLiteral("Ezt a bevételezést egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));
}

// A modification saved over the loaded version raises BUILDNO, replaces the lines and stores the
// header as it was typed last, just before Save.
TEST_F(BevetelezesKiallitas, ModificationSaved)
{
    const int id = mentettBevetel(QDate(2024, 2, 1), 5);
    auto &f = nyitas(id, id);
    sorIras(m_korte, 1, 10);
    f.HivatkozasiSzam->setText(QStringLiteral("SZ-12"));
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(f.MentettID, id);
    EXPECT_EQ(RekordBuildno(mainDb(), id, QStringLiteral("bevetbizonylat")), 1);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select concat_ws('|', hivatkozasiszam, netto, bizonylatszam) "
                                                  "from bevetbizonylat where id=?"),
                         {id})
                  .toString(),
              QStringLiteral("SZ-12|510.0000|B-2024/00007"));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select string_agg(termeknev, ',' order by id) from biztetel where fejid=?"), {id}).toString(),
              QStringLiteral("Alma,Körte"));
    EXPECT_EQ(keszlet(), 5);
}

// A save whose every attempt fails (here a trigger refusing the lines) gives up after the third
// with the message and writes nothing: no header, no line, a modification's lines and BUILDNO
// kept. The editor stays open, and Save succeeds once the fault is gone.
TEST_F(BevetelezesKiallitas, ThreeFailedAttempts)
{
    sql(QStringLiteral("create sequence kiserletek; "
                       "create function sor_elutasitasa() returns trigger language plpgsql as "
                       "$$ begin perform nextval('kiserletek'); raise exception 'elutasítva'; end $$"));
    for (const bool modositas : {false, true}) {
        SCOPED_TRACE(modositas ? "modification" : "new");
        const int id = modositas ? mentettBevetel(QDate(2024, 2, 1), 5) : 0;
        sql(QStringLiteral("create trigger elutasitas before insert on biztetel for each row execute function sor_elutasitasa(); "
                           "alter sequence kiserletek restart"));
        auto &f = nyitas(id, id);
        sorIras(m_korte, 1, 10);
        f.Mentes();
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A bevételezés mentése során hiba lépett fel! A művelet visszavonva!")});
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select last_value from kiserletek")).toInt(), 3);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.isEnabled());
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from bevetbizonylat")).toInt(), modositas ? 1 : 0);
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select string_agg(termeknev, ',') from biztetel")).toString(), modositas ? QStringLiteral("Alma") : QString());
        if (modositas) {
            EXPECT_EQ(RekordBuildno(mainDb(), id, QStringLiteral("bevetbizonylat")), 0);
        }
        sql(QStringLiteral("drop trigger elutasitas on biztetel"));
        m_messages->clear();
        f.Mentes();
        EXPECT_EQ(m_messages->texts(), QStringList());
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel where fejid=? and termekid=?"), {f.MentettID, m_korte}).toInt(), 1);
        m_form.reset();
        sql(QStringLiteral("delete from biztetel; delete from bevetbizonylat"));
    }
}

// With negative stock forbidden, a storno copy that takes more than the stock is refused with the
// product and the warehouse named.
TEST_F(BevetelezesKiallitas, StornoBelowZeroRefused)
{
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    const int id = mentettBevetel(QDate(2024, 2, 1), 5);
    const int kiadas = fej(QStringLiteral("szallitolevel"), QDate(2024, 2, 2));
    sor(QStringLiteral("Z"), kiadas, m_foraktar, m_alma, 2, -2);
    auto &f = nyitas(0, id, true);
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Alma raktárkészlete a(z) Főraktár nevű raktárban nem mehet mínuszba!")});
    EXPECT_EQ(keszlet(), 3);
}

// "SOLO" (the product editor's opening stock, the product register's receipt): the item dialog
// opens at once with the product; cancelling the editor then asks the unsaved-data question.
TEST_F(BevetelezesKiallitas, SoloOpensTheItemDialogWithTheProduct)
{
    ASSERT_TRUE(Megnyito().NyitoKeszlet);
    EXPECT_TRUE(Megnyito().NyitoKeszlet->Elerheto());
    QString termek;
    bool elerheto = true;
    // Steps through the nested modal loops: the item dialog first, then the editor.
    QTimer lepes;
    lepes.setInterval(10);
    QObject::connect(&lepes, &QTimer::timeout, [&] {
        if (EgyPeldany<TBizonylatKiallitTetelForm>() && EgyPeldany<TBizonylatKiallitTetelForm>()->isVisible()) {
            termek = EgyPeldany<TBizonylatKiallitTetelForm>()->DBEditMegnevezes->text();
            elerheto = Megnyito().NyitoKeszlet->Elerheto();
            EgyPeldany<TBizonylatKiallitTetelForm>()->reject();
        } else if (TBevetelezesKiallitForm *szerkeszto = EgyPeldany<TBevetelezesKiallitForm>();
                   !termek.isEmpty() && szerkeszto && szerkeszto->isVisible()) {
            lepes.stop();
            m_messages->answer(QMessageBox::Yes);
            szerkeszto->reject();
        }
    });
    lepes.start();
    Megnyito().NyitoKeszlet->Rogzites(m_alma);
    EXPECT_EQ(termek, QStringLiteral("Alma"));
    EXPECT_FALSE(elerheto);
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")});
    EXPECT_FALSE(EgyPeldany<TBevetelezesKiallitForm>());
}

// The template combo shows only when there is a choice to make; a new receipt takes the default
// template's comments, a copy keeps its own, and a copy of a vanished receipt is a new one.
TEST_F(BevetelezesKiallitas, CommentTemplates)
{
    const int forras = mentettBevetel(QDate(2024, 2, 1));
    struct Eset {
        const char *nev;
        const char *sablonok;   // megnevezes:alapertelmezett, comma separated
        int forras;
        bool lathato;
        const char *felso;
    } esetek[] = {
        {"no template", "", 0, false, ""},
        {"one default", "Egy:T", 0, false, "Egy felül"},
        {"one not default", "Egy:F", 0, true, ""},
        {"two, the second default", "Egy:F,Kettő:T", 0, true, "Kettő felül"},
        {"other kind's default", "Másik:X", 0, false, ""},
        {"copy keeps its comments", "Egy:T", forras, false, "felül"},
        {"copy of a vanished receipt", "Egy:T", -1, false, "Egy felül"},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        sql(QStringLiteral("delete from megjegysablon"));
        for (const QString &t : QString::fromUtf8(e.sablonok).split(u',', Qt::SkipEmptyParts)) {
            const QString nev = t.section(u':', 0, 0), jel = t.section(u':', 1);
            db::exec(mainDb(), QStringLiteral("insert into megjegysablon (megnevezes, felsosablon, alsosablon, alapertelmezett, tipus) values (?,?,?,?,?)"),
                     {nev, nev + QStringLiteral(" felül"), nev + QStringLiteral(" alul"), jel == QLatin1String("X") ? QStringLiteral("T") : jel,
                      jel == QLatin1String("X") ? QStringLiteral("-") : QStringLiteral("+")});
        }
        auto &f = nyitas(0, e.forras < 0 ? forras + 1000 : e.forras);
        EXPECT_EQ(f.SablonCombo->isVisible(), e.lathato);
        EXPECT_EQ(f.SablonTorlesBtn->isVisible(), e.lathato);
        EXPECT_EQ(f.FelsoMegjegyzes->toPlainText(), QString::fromUtf8(e.felso));
        EXPECT_EQ(RichTextSimaSzoveg(f.FejErtek(QStringLiteral("FELSOMEGJEGYZES")).toString()), QString::fromUtf8(e.felso));
        m_form.reset();
    }
}

// The clear button of the template empties both comments.
TEST_F(BevetelezesKiallitas, TemplateClearButton)
{
    sql(QStringLiteral("insert into megjegysablon (megnevezes, felsosablon, alsosablon, alapertelmezett, tipus) values "
                       "('Egy', 'fent', 'lent', 'T', '+'), ('Kettő', 'x', 'y', null, '+')"));
    auto &f = nyitas();
    ASSERT_EQ(f.AlsoMegjegyzes->toPlainText(), QStringLiteral("lent"));
    f.SablonTorlesBtn->click();
    EXPECT_EQ(f.SablonCombo->currentIndex(), 0);
    EXPECT_EQ(f.FelsoMegjegyzes->toPlainText(), QString());
    EXPECT_EQ(f.AlsoMegjegyzes->toPlainText(), QString());
    EXPECT_TRUE(f.FejErtek(QStringLiteral("ALSOMEGJEGYZES")).toString().isEmpty());
}

namespace {

QStringList LathatoOszlopok(const QTableView *grid)
{
    QStringList mezok;
    const QHeaderView *h = grid->horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            mezok << GridMezoNev(grid, h->logicalIndex(v)).toUpper();
    return mezok;
}

} // namespace

// The columns the settings add stand next to the name in a fresh layout and in a saved one that
// lacks them; the user's own order survives a refresh of the lines; the name gives way to fit.
TEST_F(BevetelezesKiallitas, LineGridLayout)
{
    BeallitasIras(Beall::BevetelezesCikkszam, QStringLiteral("1"));
    BeallitasIras(Beall::BevetelezesTermekkod, QStringLiteral("1"));
    auto &f = nyitas();
    EXPECT_EQ(LathatoOszlopok(f.Grid), QStringList({"TERMEKNEV", "TERMEKKOD", "CIKKSZAM", "MENNYISEG", "MEE", "EGYSEGARNETTO", "AFAKULCS",
                                                    "NETTO", "AFA", "BRUTTO"}));
    const int nev = GridOszlop(f.Grid, QStringLiteral("TERMEKNEV"));
    EXPECT_TRUE(GridOszlopSzelesseg(f.Grid, nev) == 15 || f.Grid->horizontalHeader()->length() <= f.Grid->viewport()->width());
    EXPECT_LT(GridOszlopSzelesseg(f.Grid, nev), 77);
    EXPECT_TRUE(RegOlvas(true, QStringLiteral("GridParameter"), QStringLiteral("Bevetbizonylat_tetelek"), QString()).isEmpty());

    // The user moves the quantity to the front; adding a line keeps it there.
    QHeaderView *h = f.Grid->horizontalHeader();
    h->moveSection(h->visualIndex(GridOszlop(f.Grid, QStringLiteral("MENNYISEG"))), 0);
    sorIras(m_alma, 1, 100);
    EXPECT_EQ(LathatoOszlopok(f.Grid).first(), QStringLiteral("MENNYISEG"));
    m_form.reset();

    // VTSZ switched on later goes right after the name of the saved layout.
    BeallitasIras(Beall::BevetelezesVtsz, QStringLiteral("1"));
    auto &g = nyitas();
    EXPECT_EQ(LathatoOszlopok(g.Grid).mid(0, 5), QStringList({"MENNYISEG", "TERMEKNEV", "VTSZ", "TERMEKKOD", "CIKKSZAM"}));
}

namespace {

// The shown columns whose caption their section cuts, each with the width the header needs for it
// (in bold, as it writes the captions over a selected line) and the width it has.
QStringList LevagottFejlecek(const QTableView *grid)
{
    QStringList levagott;
    const QHeaderView *h = grid->horizontalHeader();
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c) && h->sectionSize(c) < h->sectionSizeHint(c))
            levagott << QStringLiteral("%1: needs %2 px, has %3 px")
                            .arg(grid->model()->headerData(c, Qt::Horizontal).toString())
                            .arg(h->sectionSizeHint(c))
                            .arg(h->sectionSize(c));
    return levagott;
}

} // namespace

// Once the lines of a receipt scroll, its columns still stand whole beside the scroll bar and the
// line numbers, with no scrolling sideways, and no caption is cut, also over the selected line and
// in the layout the user saved: on the real screen, where the editor fills the smallest one, in both
// families of fonts.
TEST(BevetelezesRacsKepernyon, At1024x600)
{
    for (const TestFonts betuk : {TestFonts::DejaVuSans, TestFonts::NotoSans})
        ValodiKepernyon(QStringLiteral("BevetelezesKiallitas.DISABLED_LineGridColumnsFitOnceTheLinesScroll"), QSize(1024, 600),
                        Asztal::Openbox, betuk);
}

TEST_F(BevetelezesKiallitas, DISABLED_LineGridColumnsFitOnceTheLinesScroll)
{
    // Lines entered one by one through "Új tétel" until they scroll.
    BeallitasIras(Beall::FolyamatosRogzites, QStringLiteral("0"));
    auto &uj = nyitas();
    Megjelenesig(&uj);
    QPushButton *ujTetel = FeliratuGomb(&uj, QStringLiteral("Új tétel"));
    ASSERT_TRUE(ujTetel);
    while (!uj.Grid->verticalScrollBar()->isVisible() && uj.TetelekSzama() < 20) {
        HaMegnyilik([&](QDialog *d) {
            auto *tetel = static_cast<TBizonylatKiallitTetelForm *>(d);
            tetel->TermekAdatokBeallitasa(m_alma, QString());
            tetel->EditMennyiseg->setErtek(1);
            emit tetel->EditMennyiseg->editingFinished();
            tetel->ActRendbenExecute();
        });
        QTest::mouseClick(ujTetel, Qt::LeftButton);
        ASSERT_FALSE(NemNyiltMeg());
        QApplication::processEvents();
        EXPECT_EQ(LevagottFejlecek(uj.Grid), QStringList()) << uj.TetelekSzama() << " lines";
    }
    ASSERT_TRUE(uj.Grid->verticalScrollBar()->isVisible());
    m_form.reset();

    // A stored long receipt, as it opens and once the keys page down its lines.
    const int id = mentettBevetel(Ma);
    for (int sor = 0; sor < 29; ++sor)
        KeszletTeszt::sor(QStringLiteral("+"), id, m_foraktar, m_alma, 1, 1, 100, Ma);
    auto &f = nyitas(id, id);
    Megjelenesig(&f);
    ASSERT_TRUE(f.Grid->verticalScrollBar()->isVisible());
    EXPECT_GT(GridOszlopSzelesseg(f.Grid, GridOszlop(f.Grid, QStringLiteral("TERMEKNEV"))), 15);
    EXPECT_LE(f.Grid->horizontalHeader()->length(), f.Grid->viewport()->width());
    EXPECT_FALSE(f.Grid->horizontalScrollBar()->isVisible());
    EXPECT_EQ(LevagottFejlecek(f.Grid), QStringList()) << "as opened";
    f.Grid->setFocus();
    QTest::keyClick(f.Grid, Qt::Key_PageDown);
    QApplication::processEvents();
    ASSERT_GT(f.Grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(LevagottFejlecek(f.Grid), QStringList()) << "paged down";

    // The user moves the quantity to the front, which saves the layout in whole characters; the
    // receipt opens again in it.
    QHeaderView *h = f.Grid->horizontalHeader();
    h->moveSection(h->visualIndex(GridOszlop(f.Grid, QStringLiteral("MENNYISEG"))), 0);
    ASSERT_FALSE(RegOlvas(true, QStringLiteral("GridParameter"), QStringLiteral("Bevetbizonylat_tetelek"), QString()).isEmpty());
    m_form.reset();
    auto &ujra = nyitas(id, id);
    Megjelenesig(&ujra);
    EXPECT_EQ(LevagottFejlecek(ujra.Grid), QStringList()) << "in the saved layout";
}

// A line's prices and amounts stand in the grid as the line dialog wrote them, grouped by thousands
// with the company's decimals and "Ft", at the right of their cells as their totals below: a receipt
// opened from the main window, its line entered through "Új tétel".
TEST_F(BevetelezesKiallitas, MoneyColumnsShowAsTheLineDialog)
{
    BeallitasIras(Beall::FolyamatosRogzites, QStringLiteral("0"));
    Futas.EgysegarTizedes = 2;
    Futas.ReszosszegTizedes = 1;
    const QStringList mezok = {"EGYSEGARNETTO", "NETTO", "AFA", "BRUTTO"};
    HaMegnyilik([&](QDialog *d) {
        auto *szerkeszto = qobject_cast<TBevetelezesKiallitForm *>(d);
        ASSERT_TRUE(szerkeszto);
        QPushButton *ujTetel = FeliratuGomb(szerkeszto, QStringLiteral("Új tétel"));
        ASSERT_TRUE(ujTetel);
        QStringList parbeszedben;
        HaMegnyilik([&](QDialog *t) {
            auto *tetel = static_cast<TBizonylatKiallitTetelForm *>(t);
            tetel->TermekAdatokBeallitasa(m_alma, QString());
            tetel->EditMennyiseg->setErtek(3);
            emit tetel->EditMennyiseg->editingFinished();
            tetel->EditOrigEgysegar->setErtek(1234.56);
            emit tetel->EditOrigEgysegar->editingFinished();
            tetel->EditMennyiseg->setFocus();
            for (const OsszegMezo *mezo : {tetel->EditEgysegar, tetel->EditNetto, tetel->EditAfa, tetel->EditBrutto})
                parbeszedben << mezo->text();
            tetel->ActRendbenExecute();
        });
        QTest::mouseClick(ujTetel, Qt::LeftButton);
        ASSERT_FALSE(NemNyiltMeg());
        ASSERT_EQ(parbeszedben, QStringList({SzamFormat(2, 1234.56) + " Ft", SzamFormat(1, 3703.7) + " Ft", SzamFormat(1, 1000) + " Ft",
                                             SzamFormat(1, 4703.7) + " Ft"}));

        const QTableView *grid = szerkeszto->Grid;
        QStringList racsban;
        for (const QString &mezo : mezok) {
            const QModelIndex cella = grid->model()->index(0, GridOszlop(grid, mezo));
            const auto *megjelenito = qobject_cast<const QStyledItemDelegate *>(grid->itemDelegateForIndex(cella));
            racsban << megjelenito->displayText(cella.data(), grid->locale());
            const auto *szam = qobject_cast<const SzamMegjelenito *>(megjelenito);
            EXPECT_TRUE(szam && szam->igazitas() == Qt::AlignRight) << mezo.toStdString();
            if (mezo != QLatin1String("EGYSEGARNETTO")) {
                EXPECT_EQ(szerkeszto->Lablec->cimke(mezo)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << mezo.toStdString();
            }
        }
        EXPECT_EQ(racsban, parbeszedben);
        m_messages->answer(QMessageBox::Yes);
        d->reject();
    });
    m_mainForm->UjBevetelezesAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
}

// The line last stood on is painted in the user's colour, unless that colour is white.
TEST_F(BevetelezesKiallitas, CurrentLineColour)
{
    auto &f = nyitas();
    sorIras(m_alma, 1, 100);
    sorIras(m_korte, 1, 100);
    for (const QColor &szin : {QColor(Qt::yellow), QColor(Qt::white)}) {
        SCOPED_TRACE(szin.name().toStdString());
        Futas.AktualisSorSzin = szin;
        f.Grid->selectRow(0);
        f.Grid->selectRow(1);
        const QAbstractItemModel *m = f.Grid->model();
        EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole), szin == Qt::white ? QVariant() : QVariant(szin));
        EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole), QVariant());
    }
    Futas.AktualisSorSzin = QColor();
}

// A double click on a comment opens the note editor on it; Esc inside a comment is Cancel.
TEST_F(BevetelezesKiallitas, CommentEditorAndEsc)
{
    auto &f = nyitas();
    QTimer::singleShot(0, [] {
        EloAblak<TMemoSzerkesztForm>()->DBRichEdit1->setPlainText(QStringLiteral("formázott"));
        EloAblak<TMemoSzerkesztForm>()->RendbenBtn->click();
    });
    QTest::mouseDClick(f.FelsoMegjegyzes->viewport(), Qt::LeftButton);
    EXPECT_EQ(f.FelsoMegjegyzes->toPlainText(), QStringLiteral("formázott"));

    m_messages->answer(QMessageBox::No);
    QTest::keyClick(f.AlsoMegjegyzes, Qt::Key_Escape);
    EXPECT_EQ(m_messages->texts(), QStringList({QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")}));
    EXPECT_TRUE(f.isVisible());
    m_messages->answer(QMessageBox::Yes);
    QTest::keyClick(f.FelsoMegjegyzes, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// With Enter navigation Enter moves on in the header; without it Save is the default button.
TEST_F(BevetelezesKiallitas, EnterNavigation)
{
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter);
        Futas.EnterNavigacio = enter;
        auto &f = nyitas();
        f.activateWindow();
        f.HivatkozasiSzam->setFocus();
        QTest::keyClick(f.HivatkozasiSzam, Qt::Key_Return);
        if (enter) {
            EXPECT_FALSE(f.HivatkozasiSzam->hasFocus());
        }
        EXPECT_EQ(f.MentesBtn->isDefault(), !enter);
        // Enter without navigation is the Save button's.
        EXPECT_EQ(m_messages->texts(), enter ? QStringList() : QStringList({QStringLiteral("Kérem, rögzítsen legalább egy tételt a bevételezéshez!")}));
        EXPECT_EQ(f.SablonCombo->focusPolicy(), enter ? Qt::ClickFocus : Qt::StrongFocus);
        m_form.reset();
    }
    Futas.EnterNavigacio = true;
}

// The issuer box stands left and the partner box right of the grid's centre line, at equal gaps.
TEST_F(BevetelezesKiallitas, HeaderBoxesAroundTheGridCentre)
{
    auto &f = nyitas();
    // The small test screen holds not its minimum: it opens maximised.
    f.showNormal();
    f.resize(1200, 700);
    QApplication::processEvents();
    const QList<QGroupBox *> dobozok = f.findChildren<QGroupBox *>();
    ASSERT_EQ(dobozok.size(), 2);
    const QRect kiallito(dobozok[0]->mapTo(&f, QPoint()), dobozok[0]->size());
    const QRect partner(dobozok[1]->mapTo(&f, QPoint()), dobozok[1]->size());
    const QRect grid(f.Grid->mapTo(&f, QPoint()), f.Grid->size());
    const int kozep = grid.left() + grid.width() / 2;
    EXPECT_EQ(kiallito.left(), grid.left());
    EXPECT_EQ(partner.right(), grid.right());
    EXPECT_GT(kozep - kiallito.right(), 0);
    EXPECT_LE(std::abs((kozep - kiallito.right()) - (partner.left() - kozep)), 2);
}

// 8 workstations save 50 two-line receipts each at the same moment, negative stock forbidden (so
// the products are locked too): none is refused or even retried, the numbers run from 1 without a
// gap or a duplicate, and every line belongs to a saved receipt.
TEST_F(BevetelezesKiallitas, ConcurrentSavesFromSeveralWorkstations)
{
    constexpr int Munkaallomasok = 8;
    constexpr int Mentesek = 50;
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    const int visszavonasok =
        MunkaallomasokFuttatasa(m_database, Munkaallomasok, Mentesek, QStringLiteral("BevetelezesKiallitas.DISABLED_SavesAsOneWorkstation"));
    QSqlQuery q = db::exec(mainDb(), QStringLiteral("select count(*), count(distinct bizonylatszam), min(sorszam), max(sorszam) from bevetbizonylat"));
    ASSERT_TRUE(q.next());
    constexpr int Osszes = Munkaallomasok * Mentesek;
    EXPECT_EQ(q.value(0).toInt(), Osszes);
    EXPECT_EQ(q.value(1).toInt(), Osszes);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), Osszes);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel t where not exists (select 1 from bevetbizonylat b where b.id=t.fejid)"))
                  .toInt(),
              0);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel")).toInt(), 2 * Osszes);
    EXPECT_EQ(keszlet(), Osszes);
    // The saves waited for each other: not one attempt was rolled back to be tried again.
    EXPECT_EQ(visszavonasok, 0);
}

// One workstation of the test above: it saves its receipts through the editor on the shared
// database as soon as the test lets it start.
TEST_F(BevetelezesKiallitas, DISABLED_SavesAsOneWorkstation)
{
    const int mentesek = MunkaallomasIndulasa();
    ASSERT_GT(mentesek, 0) << "run by ConcurrentSavesFromSeveralWorkstations";
    const auto termekId = [this](const char *nev) {
        return db::scalar(mainDb(), QStringLiteral("select id from termek where megnevezes=?"), {QString::fromUtf8(nev)}).toInt();
    };
    m_alma = termekId("Alma");
    m_korte = termekId("Körte");
    m_foraktar = db::scalar(mainDb(), QStringLiteral("select id from raktar where megnevezes='Főraktár'")).toInt();
    for (int i = mentesek; i > 0; --i) {
        auto &f = nyitas();
        sorIras(m_alma, 1, 10);
        sorIras(m_korte, 1, 10);
        f.Mentes();
        ASSERT_EQ(m_messages->texts(), QStringList());
        ASSERT_NE(f.MentettID, 0);
        m_form.reset();
    }
}
