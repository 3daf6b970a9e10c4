#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/osszegmezo.h"
#include "documents/atadaskiallit.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyilv.h"
#include "documents/bizonylatlistanyomt.h"
#include "core/filters/bizonylatszures.h"
#include "documents/szallitolevelkiallit.h"
#include "documents/szallitolevelnyilv.h"
#include "products/boritek.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "reports/mozgaslista.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/listateszt.h"
#include "tests/fixture/printing.h"
#include "tests/fixture/scripted.h"
#include "core/print/preview.h"
#include "core/lists/megnyitok.h"
#include "platform/report/reportlayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString NincsJog = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");

// One kind of document register as the tests drive it.
struct Fajta {
    std::string nev;
    QString tipus;          // the lines' FEJTIPUS
    QString tabla;          // the headers
    QString hivatkozasMezo; // the fourth header field
    int elojel = 1;         // the lines' stock change per quantity
    std::function<BizonylatNyilvantartas *()> nyilv;
    QString cim;            // the register's caption
    QString nyomtatasCim;   // the list printout's window
    QString kulcsElotag;    // of its options
};

void PrintTo(const Fajta &f, std::ostream *os)
{
    *os << f.nev;
}

Fajta Bevetelezes()
{
    return {"Bevetelezes", QStringLiteral("+"), QStringLiteral("bevetbizonylat"), QStringLiteral("hivatkozasiszam"), 1,
            [] { return new TBevetelezesnyilvForm; },
            QStringLiteral("Bevételezések áttekintése"), QStringLiteral("Bevételezések lista nyomtatása"),
            QStringLiteral("Bevételezésnyilvántartás")};
}

Fajta Szallitolevel()
{
    return {"Szallitolevel", QStringLiteral("Z"), QStringLiteral("szallitolevel"), QStringLiteral("megrendelesszama"), -1,
            [] { return new TSzallitolevelnyilvForm; }, QStringLiteral("Kiadások áttekintése"),
            QStringLiteral("Kiadások lista nyomtatása"), QStringLiteral("Szállítólevélnyilvántartás")};
}

// Three documents of the kind in hand, numbered:
// - X-1 (2024-01-10) of "Beszállító Kft" (partner group "Nagyker"), reference "H-77", saved by
//   "anna", upper note "Sürgős <b>szállítás</b>": Alma 10 (comment "első") and Cukor 5 kg in Főraktár;
// - X-2 (2024-02-05) without a partner, saved by "o'neil": Alma 2 in Bolt, 10 % discount;
// - X-3 (2024-03-01) of "Vevő Bt": Körte 3 in Főraktár.
// Alma is in the product group "Gyümölcs".
class BizonylatNyilvTeszt : public KeszletTeszt, public ::testing::WithParamInterface<Fajta> {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_alma = termek(QStringLiteral("Alma"));
        m_korte = termek(QStringLiteral("Körte"));
        m_cukor = termek(QStringLiteral("Cukor"));
        m_gyumolcs = db::scalar(mainDb(), QStringLiteral("insert into csoportok (tipus, megnevezes) values ('T', 'Gyümölcs') returning id")).toInt();
        db::exec(mainDb(), QStringLiteral("update termek set csoport1=? where id=?"), {m_gyumolcs, m_alma});
        m_nagyker = db::scalar(mainDb(), QStringLiteral("insert into csoportok (tipus, megnevezes) values ('P', 'Nagyker') returning id")).toInt();
        m_beszallito = partner(QStringLiteral("Beszállító Kft"), m_nagyker);
        m_vevo = partner(QStringLiteral("Vevő Bt"), 0);

        m_x1 = fejlec(QStringLiteral("X-1"), QDate(2024, 1, 10), m_beszallito, QStringLiteral("H-77"), 1500, QStringLiteral("anna"),
                      QStringLiteral("<html><body><p>Sürgős <b>szállítás</b></p></body></html>"));
        tetel(m_x1, m_foraktar, m_alma, 10, 1000, QStringLiteral("db"), 0, QStringLiteral("első"));
        tetel(m_x1, m_foraktar, m_cukor, 5, 500, QStringLiteral("kg"));
        m_x2 = fejlec(QStringLiteral("X-2"), QDate(2024, 2, 5), 0, QString(), 200, QStringLiteral("o'neil"));
        tetel(m_x2, m_bolt, m_alma, 2, 200, QStringLiteral("db"), 10);
        m_x3 = fejlec(QStringLiteral("X-3"), QDate(2024, 3, 1), m_vevo, QStringLiteral("H-9"), 300, QString());
        tetel(m_x3, m_foraktar, m_korte, 3, 300);
    }
    void TearDown() override
    {
        m_nyilv.reset();
        sys::setClock({});
        KeszletTeszt::TearDown();
    }

    const Fajta &fajta() const { return GetParam(); }

    // A command that builds a new document from the current one (parancs), run twice: a user
    // allowed one warehouse alone is refused with no editor opened; then the editor (of class Form)
    // opens and is cancelled as soon as it shows. The source id and table it got.
    template <class Form>
    std::pair<int, QString> szarmaztatott(const std::function<void()> &parancs)
    {
        Futas.EngedelyezettRaktarak = QString::number(m_foraktar);
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "editor opened"; });
        parancs();
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!")});
        EXPECT_TRUE(NemNyiltMeg());
        Futas.EngedelyezettRaktarak.clear();

        std::pair<int, QString> forras;
        auto *timer = new QTimer(m_nyilv.get());
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            Form *szerkeszto = EgyPeldany<Form>();
            if (!szerkeszto || !szerkeszto->isVisible())
                return;
            timer->stop();
            forras = {szerkeszto->ForrasID, szerkeszto->ForrasBizonylatTabla};
            m_messages->answer(QMessageBox::Yes);
            szerkeszto->reject();
        });
        timer->start(5);
        parancs();
        return forras;
    }

    int partner(const QString &nev, int csoport)
    {
        return db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev, csoport1) values (?, ?) returning id"), {nev, csoport}).toInt();
    }
    int fejlec(const QString &szam, const QDate &kelt, int ugyfelId, const QString &hivatkozas, double netto, const QString &felhasznalo,
               const QString &felsoMegjegyzes = QString(), const QString &tizedes = QStringLiteral("2200"))
    {
        const QVariant nev = ugyfelId ? db::scalar(mainDb(), QStringLiteral("select szlanev from ugyfel where id=?"), {ugyfelId}) : QVariant();
        const auto ures = [](const QString &s) { return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
        return db::scalar(mainDb(),
                          QStringLiteral("insert into %1 (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok, ugyfelid, "
                                         "ugyfelnev, %2, netto, afa, brutto, felhasznalonev, felsomegjegyzes) values (?, ?, (select coalesce(max(sorszam),0)+1 "
                                         "from %1), 'Teszt Kft', '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning id")
                              .arg(fajta().tabla, fajta().hivatkozasMezo),
                          {szam, kelt.year(), kelt, tizedes, ugyfelId, nev.isValid() ? nev : QVariant(QMetaType(QMetaType::QString)), ures(hivatkozas),
                           netto, netto * 0.27, netto * 1.27, ures(felhasznalo), ures(felsoMegjegyzes)})
            .toInt();
    }
    int tetel(int fejId, int raktarId, int termekId, double mennyiseg, double netto, const QString &mee = QStringLiteral("db"),
              double kedvezmeny = 0, const QString &megjegyzes = QString())
    {
        return db::scalar(mainDb(),
                          QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, "
                                         "egysegarnetto, egysegarbrutto, netto, afa, brutto, afakod, kedvezmeny, megjegyzes, datum) values (?, ?, ?, ?, "
                                         "(select megnevezes from termek where id=?), ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, (select kelt from %1 where id=?)) "
                                         "returning id")
                              .arg(fajta().tabla),
                          {fajta().tipus, fejId, raktarId, termekId, termekId, mee, mennyiseg, mennyiseg * fajta().elojel, netto / mennyiseg,
                           netto * 1.27 / mennyiseg, netto, netto * 0.27, netto * 1.27, kedvezmeny,
                           megjegyzes.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(megjegyzes), fejId})
            .toInt();
    }

    // The register's filter dialog, reset as every opener does; the register is made unshown.
    BizonylatSzuroAblak &szuro()
    {
        if (!m_nyilv) {
            m_nyilv.reset(fajta().nyilv());
            m_nyilv->Szuro()->SzuresTorlese();
        }
        return *m_nyilv->Szuro();
    }
    // The register opened non-modally over the filter as set; shown again, it lists anew as when
    // opened.
    BizonylatNyilvantartas &nyilv()
    {
        szuro();
        m_nyilv->hide();
        m_nyilv->show();
        return *m_nyilv;
    }
    static QStringList oszlop(const Nyilvantartas *lista, const QString &mezo) { return ListaOszlop(lista, mezo); }
    // The listed document numbers in grid order.
    QStringList szamok() const { return oszlop(m_nyilv.get(), QStringLiteral("BIZONYLATSZAM")); }
    QString aktualisSzam() const { return m_nyilv->Lista->aktualisRekord().value(QStringLiteral("BIZONYLATSZAM")).toString().trimmed(); }
    void allas(const QString &szam) { m_nyilv->Lista->pozicionalasSzovegre(QStringLiteral("BIZONYLATSZAM"), szam); }
    int felhasznalo(const QStringList &tiltott, const QString &login = QString())
    {
        const int id = felhasznaloRogzites(login.isEmpty() ? QStringLiteral("f%1").arg(++m_felhasznalok) : login, QStringLiteral("Felhasználó"));
        for (const QString &jog : tiltott)
            jogRogzites(m_cegId, id, jog);
        bejelentkezes(id);
        return id;
    }
    bool letezik(int id) const
    {
        return db::exists(mainDb(), QStringLiteral("select 1 from %1 where id=?").arg(fajta().tabla), {id});
    }
    int sorokSzama(int id) const
    {
        return db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel where fejtipus=? and fejid=?"), {fajta().tipus, id}).toInt();
    }

    std::unique_ptr<BizonylatNyilvantartas> m_nyilv;
    int m_bolt = 0, m_alma = 0, m_korte = 0, m_cukor = 0, m_gyumolcs = 0, m_nagyker = 0, m_beszallito = 0, m_vevo = 0;
    int m_x1 = 0, m_x2 = 0, m_x3 = 0;
    int m_felhasznalok = 0;
};

std::string FajtaNev(const ::testing::TestParamInfo<Fajta> &info)
{
    return info.param.nev;
}

} // namespace

// Each condition kind with the documents it lists and its description line.
TEST_P(BizonylatNyilvTeszt, ConditionsListAndDescribe)
{
    const QString kind = fajta().tipus == QLatin1String("+") ? QStringLiteral("a bevételezés") : QStringLiteral("a kiadás");
    struct Eset {
        const char *nev;
        std::function<void(BizonylatSzuroAblak &)> beallitas;
        QStringList szamok;
        QStringList leiras;
    };
    const QString beszallito = QString::number(m_beszallito);
    const QList<Eset> esetek{
        {"nothing", [](BizonylatSzuroAblak &) {}, {"X-1", "X-2", "X-3"}, {}},
        {"exact number", [](BizonylatSzuroAblak &s) { s.bizonylatszam->setText(QStringLiteral("x-2")); }, {"X-2"},
         {QStringLiteral("a bizonylatszám: \"x-2\" .")}},
        {"picked partner", [&](BizonylatSzuroAblak &s) { s.PartnerreSzukites(m_beszallito, QStringLiteral("Beszállító")); }, {"X-1"},
         {QStringLiteral("partner kódja: %1.").arg(beszallito)}},
        {"typed over a picked partner",
         [&](BizonylatSzuroAblak &s) {
             s.PartnerreSzukites(m_beszallito, QStringLiteral("Beszállító Kft"));
             s.ugyfelnev->setText(QStringLiteral("Vevő Bt"));
         },
         {"X-3"},
         {QStringLiteral("a partner neve: \"Vevő Bt\" .")}},
        {"without partner", [](BizonylatSzuroAblak &s) { s.ComboPartnerNelkul->setCurrentIndex(0); }, {"X-2"}, {}},
        {"with partner", [](BizonylatSzuroAblak &s) { s.ComboPartnerNelkul->setCurrentIndex(1); }, {"X-1", "X-3"}, {}},
        {"open date range", [](BizonylatSzuroAblak &s) { s.kelttol->setDatum(QDate(2024, 2, 1)); }, {"X-2", "X-3"},
         {kind + QStringLiteral(" kelte %1 dátumtól.").arg(RovidDatum(QDate(2024, 2, 1)))}},
        {"zero from is no bound",
         [](BizonylatSzuroAblak &s) {
             s.nettoartol->setErtek(0);
             s.nettoarig->setErtek(250);
         },
         {"X-2"},
         {kind + QStringLiteral(" nettó végösszeg kisebb egyenlő, mint 250.")}},
        {"fourth field", [](BizonylatSzuroAblak &s) {
             s.HivatkozasSzurmod->setCurrentIndex(0);
             s.Hivatkozas->setText(QStringLiteral("H-7"));
         },
         {"X-1"}, {}},
        {"rich-text note", [](BizonylatSzuroAblak &s) { s.felsomegjegyzes->setText(QStringLiteral("SZÁLLÍTÁS")); }, {"X-1"},
         {kind + QStringLiteral(" felső megjegyzése \"SZÁLLÍTÁS\" részletet tartalmazza.")}},
        {"partner group drops partnerless",
         [&](BizonylatSzuroAblak &s) {
             s.Partnercsoportok = {{QString::number(m_nagyker), QStringLiteral("Nagyker"), true}, {QStringLiteral("0"), QStringLiteral("(Üres)"), true}};
         },
         {"X-1", "X-3"},
         {QStringLiteral("a partnercsoport \"Nagyker\", \"(Üres)\".")}},
        {"login with apostrophe", [](BizonylatSzuroAblak &s) { s.Felhasznalok = {{QStringLiteral("o'neil"), QStringLiteral("O'Neil"), true}}; },
         {"X-2"}, {QStringLiteral("a felhasználó neve \"O'Neil\".")}},
        {"picked product", [&](BizonylatSzuroAblak &s) { s.TermekreSzukites(m_alma, QStringLiteral("Alma")); }, {"X-1", "X-2"},
         {QStringLiteral("a termék belső sorszáma: %1.").arg(m_alma)}},
        // Both line conditions must hold on one line: X-1's Cukor line has 5, its Alma line 10.
        {"line conditions on one line",
         [](BizonylatSzuroAblak &s) {
             s.termeknevszurmod->setCurrentIndex(1);
             s.termeknev->setText(QStringLiteral("Cukor"));
             s.mennyisegtol->setErtek(6);
         },
         {}, {}},
        {"warehouse", [&](BizonylatSzuroAblak &s) { s.Raktarak = {{QString::number(m_bolt), QStringLiteral("Bolt"), true}}; }, {"X-2"},
         {QStringLiteral("érintett raktár \"Bolt\".")}},
        {"product group", [&](BizonylatSzuroAblak &s) { s.Termekcsoportok = {{QString::number(m_gyumolcs), QStringLiteral("Gyümölcs"), true}}; },
         {"X-1", "X-2"}, {}},
        {"line comment", [](BizonylatSzuroAblak &s) { s.tetelmegjegyzes->setText(QStringLiteral("els")); }, {"X-1"}, {}},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        szuro().SzuresTorlese();
        eset.beallitas(szuro());
        BizonylatNyilvantartas &w = nyilv();
        EXPECT_EQ(szamok(), eset.szamok);
        if (!eset.leiras.isEmpty()) {
            EXPECT_EQ(w.SzuresLeiras, eset.leiras);
        }
        EXPECT_EQ(w.szurtlistajelzo->isVisibleTo(&w), !w.SzuresLeiras.isEmpty());
    }
}

// Dates typed by key into the filter's from and to (F4 in the register, which puts the focus into
// the from date, the user's first filter field), as the field shows them or as digits alone, over
// the dates left there before, filter by those dates; a date the field cannot read is refused with
// a warning and leaves the field as it was (here empty).
TEST_P(BizonylatNyilvTeszt, DatesTypedIntoTheFilter)
{
    RegIras(true, Beall::ElsodlegesSzures.Szekcio(), Beall::ElsodlegesSzures.Kulcs(), QStringLiteral("KELT"));
    const struct {
        const char *tol, *ig;
        QStringList szamok, uzenetek;
    } esetek[] = {
        {"2024.02.30", "2024.01.31", {"X-1"}, {QStringLiteral("Hibás dátum!")}},
        {"2024.01.11", "2024.03.01", {"X-2", "X-3"}, {}},
        {"2024. 02. 05.", "2024. 02. 05.", {"X-2"}, {}},
        {"20240101", "20240210", {"X-1", "X-2"}, {}},
        {"2024.1.10.", "2024.2.4", {"X-1"}, {}},
    };
    BizonylatNyilvantartas &w = nyilv();
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.tol);
        HaMegnyilik([&](QDialog *d) {
            auto *sz = qobject_cast<BizonylatSzuroAblak *>(d);
            ASSERT_TRUE(sz);
            sz->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([sz] { return QApplication::activeWindow() == sz; }));
            ASSERT_EQ(QApplication::focusWidget(), sz->kelttol);
            QTest::keyClicks(sz->kelttol, QLatin1String(e.tol));
            QTest::keyClick(sz->kelttol, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), sz->keltig);
            QTest::keyClicks(sz->keltig, QLatin1String(e.ig));
            GombBillentyu(sz->keltig, Qt::Key_R, Qt::AltModifier);
        });
        AblakBillentyu(&w, Qt::Key_F4, Qt::NoModifier);
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(szamok(), e.szamok);
        EXPECT_EQ(m_messages->texts(), e.uzenetek);
        m_messages->clear();
    }
}

// A user limited to a warehouse always gets a filtered list, with nothing ticked.
TEST_P(BizonylatNyilvTeszt, RestrictedUserAlwaysFiltered)
{
    Futas.EngedelyezettRaktarak = QString::number(m_bolt);
    BizonylatNyilvantartas &w = nyilv();
    EXPECT_EQ(szamok(), QStringList{"X-2"});
    EXPECT_EQ(w.SzuresLeiras, QStringList{QStringLiteral("érintett raktár: kezelésre jogosult raktár \"Bolt\".")});
    EXPECT_TRUE(w.szurtlistajelzo->isVisibleTo(&w));
    Futas.EngedelyezettRaktarak.clear();
}

// Cancel keeps what was typed or chosen (the dates) but loses the ticks; "Szűrés KI" clears the
// dates too, and the register then lists every document.
TEST_P(BizonylatNyilvTeszt, CancelAndFilterOff)
{
    BizonylatSzuroAblak &s = szuro();
    HaMegnyilik([](QDialog *d) {
        auto *sz = static_cast<BizonylatSzuroAblak *>(d);
        sz->kelttol->setDatum(QDate(2024, 2, 1));
        sz->RaktarCLB->item(0)->setCheckState(Qt::Checked);
        sz->MegseBtn->click();
    });
    s.exec();
    EXPECT_EQ(s.Adatok().kelttol, QDate(2024, 2, 1));
    EXPECT_TRUE(SzuresListaUres(s.Raktarak));

    BizonylatNyilvantartas &w = nyilv();
    EXPECT_EQ(szamok(), (QStringList{"X-2", "X-3"}));
    w.SzuresKikapcsolas();
    EXPECT_FALSE(s.kelttol->datum().isValid());
    EXPECT_EQ(szamok(), (QStringList{"X-1", "X-2", "X-3"}));
    EXPECT_FALSE(w.szurtlistajelzo->isVisibleTo(&w));
}

// Heading and totals; the cursor on the last row unless the user asked for the first; sorting by
// any field adds the number in the same direction; a refresh stays on its row.
TEST_P(BizonylatNyilvTeszt, ListHeadingTotalsOrder)
{
    fejlec(QStringLiteral("X-0"), QDate(2024, 1, 10), 0, QString(), 100, QString());
    BizonylatNyilvantartas &w = nyilv();
    EXPECT_EQ(w.Fejlec->Felirat->text(), fajta().cim + QStringLiteral(" (4 bizonylat)"));
    EXPECT_EQ(szamok(), (QStringList{"X-0", "X-1", "X-2", "X-3"}));
    EXPECT_EQ(aktualisSzam(), QStringLiteral("X-3"));
    EXPECT_DOUBLE_EQ(w.NettoOsszesen, 2100);
    EXPECT_EQ(w.Lablec->cimke(QStringLiteral("NETTO"))->text(), SzamFormat(0, 2100) + QStringLiteral(" Ft"));

    w.Lista->RendezesiMezo = QStringLiteral("KELT");
    w.Lista->RendezesiIrany = QStringLiteral("DESC");
    allas(QStringLiteral("X-1"));
    w.FrissitActExecute();
    EXPECT_EQ(szamok(), (QStringList{"X-3", "X-2", "X-1", "X-0"}));
    EXPECT_EQ(aktualisSzam(), QStringLiteral("X-1"));

    BeallitasIras(Beall::UgrasElejere, QStringLiteral("1"));
    w.PozicioID = 0;
    w.Frissites();
    EXPECT_EQ(aktualisSzam(), QStringLiteral("X-3"));
}

// Delete asks first; No keeps the document, Yes removes its header and lines.
TEST_P(BizonylatNyilvTeszt, DeleteAsks)
{
    BizonylatNyilvantartas &w = nyilv();
    allas(QStringLiteral("X-1"));
    m_messages->answer(QMessageBox::No);
    w.BizonylatTorlese();
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries().at(0).caption, QStringLiteral("Bizonylatszám (X-1)"));
    EXPECT_TRUE(letezik(m_x1));
    m_messages->answer(QMessageBox::Yes);
    w.BizonylatTorlese();
    EXPECT_FALSE(letezik(m_x1));
    EXPECT_EQ(sorokSzama(m_x1), 0);
    EXPECT_EQ(szamok(), (QStringList{"X-2", "X-3"}));
}

// A delete that fails is rolled back whole and said so.
TEST_P(BizonylatNyilvTeszt, FailedDeleteRolledBack)
{
    sql(QStringLiteral("create function tiltott() returns trigger language plpgsql as $$ begin raise exception 'tiltva'; end $$;"
                       "create trigger tiltas before delete on biztetel for each row execute function tiltott();"));
    BizonylatNyilvantartas &w = nyilv();
    allas(QStringLiteral("X-1"));
    m_messages->answer(QMessageBox::Yes);
    w.BizonylatTorlese();
    EXPECT_TRUE(letezik(m_x1));
    EXPECT_EQ(sorokSzama(m_x1), 2);
    EXPECT_EQ(m_messages->texts().last(), w.Leiras().torlesHiba);
}

// Guards in their order: the right first, then the decimals of the document.
TEST_P(BizonylatNyilvTeszt, ModifyGuards)
{
    const int x4 = fejlec(QStringLiteral("X-4"), QDate(2024, 3, 2), 0, QString(), 10, QString(), QString(), QStringLiteral("4444"));
    tetel(x4, m_foraktar, m_alma, 1, 10);
    felhasznalo({fajta().tipus == QLatin1String("+") ? QStringLiteral("BEVETBIZONYLAT_MODOSIT") : QStringLiteral("SZALLITOLEVEL_MODOSIT")});
    BizonylatNyilvantartas &w = nyilv();
    allas(QStringLiteral("X-4"));
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "editor opened"; });
    w.ModositActExecute();
    EXPECT_EQ(m_messages->texts(), QStringList{NincsJog});
    bejelentkezes(1);
    m_messages->clear();
    w.ModositActExecute();
    ASSERT_EQ(m_messages->texts().size(), 1);
    EXPECT_TRUE(m_messages->texts().at(0).startsWith(QStringLiteral("Ez a funkció ennél a bizonylatnál jelenleg nem indítható")))
        << m_messages->texts().at(0).toStdString();
    EXPECT_TRUE(NemNyiltMeg());
}

// A document another workstation deleted: modify stops at the decimals check.
TEST_P(BizonylatNyilvTeszt, DeletedElsewhere)
{
    BizonylatNyilvantartas &w = nyilv();
    allas(QStringLiteral("X-3"));
    sql(QStringLiteral("delete from %1 where id=%2").arg(fajta().tabla).arg(m_x3));
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "editor opened"; });
    w.ModositActExecute();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A funkció nem indítható, mert a bizonylathoz tartozó tizedesbeállítások nem állnak "
                                                              "rendelkezésre! Ellenőrizze, hogy a bizonylat nem lett-e törölve!")});
    EXPECT_TRUE(NemNyiltMeg());
}

// The partner card of a partnerless document is refused with the kind's text; the products
// command lists the document's products; commands of later windows are shown disabled.
TEST_P(BizonylatNyilvTeszt, PartnerCardProductsAndLaterCommands)
{
    BizonylatNyilvantartas &w = nyilv();
    allas(QStringLiteral("X-2"));
    w.UAdatlapActExecute();
    EXPECT_EQ(m_messages->texts(), QStringList{w.Leiras().partnerNelkul});

    allas(QStringLiteral("X-1"));
    QStringList termekek;
    HaMegnyilik([&](QDialog *d) {
        auto *t = qobject_cast<Nyilvantartas *>(d);
        ASSERT_TRUE(t);
        termekek = oszlop(t, QStringLiteral("MEGNEVEZES"));
    });
    w.ErintettTermekekActExecute();
    EXPECT_FALSE(NemNyiltMeg());
    termekek.sort();
    EXPECT_EQ(termekek, (QStringList{"Alma", "Cukor"}));

    EXPECT_TRUE(w.ExcelBtn->isEnabled());
    EXPECT_TRUE(w.AtadasMeghivAct->isVisible());   // two warehouses
    for (const QString &elem : {w.Leiras().atadasFelirat, w.Leiras().stornoEgyebMenu, QStringLiteral("Partner adatlapjának megtekintése")})
        EXPECT_TRUE(MenuElem(w.EgyebMenu, elem)) << elem.toStdString();
}

// A document whose lines lie in one warehouse becomes a transfer; a user allowed one warehouse
// alone is refused first, and a document in two warehouses is refused with its kind's message.
TEST_P(BizonylatNyilvTeszt, DerivedTransfer)
{
    auto &w = nyilv();
    allas(QStringLiteral("X-1"));
    const auto [forras, forrasTabla] = szarmaztatott<TAtadasKiallitForm>([&w] { w.AtadasMeghivActExecute(); });
    EXPECT_EQ(forras, m_x1);
    EXPECT_EQ(forrasTabla, fajta().tabla.toUpper());

    m_messages->clear();
    tetel(m_x1, m_bolt, m_korte, 1, 100);
    w.AtadasMeghivActExecute();
    EXPECT_EQ(m_messages->texts(), QStringList{w.Leiras().tobbRaktarUzenet});
}

INSTANTIATE_TEST_SUITE_P(Fajtak, BizonylatNyilvTeszt, ::testing::Values(Bevetelezes(), Szallitolevel()), FajtaNev);

// --- Receipts alone --------------------------------------------------------------------------------

namespace {

class BevetelezesNyilv : public BizonylatNyilvTeszt {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Fajtak, BevetelezesNyilv, ::testing::Values(Bevetelezes()), FajtaNev);

// The main window lists the user's default period; with "Kimutatások előtt mindig legyen szűrés"
// the filter comes first and Cancel there opens nothing.
TEST_P(BevetelezesNyilv, MainWindowPresetsDates)
{
    sys::setClock([] { return QDateTime(QDate(2024, 2, 10), QTime(9, 0)); });
    BeallitasIras(Beall::SzuresDatumIntervallum, QStringLiteral("HO"));
    QStringList listazott;
    HaMegnyilik([&](QDialog *d) {
        auto *w = qobject_cast<TBevetelezesnyilvForm *>(d);
        ASSERT_TRUE(w);
        listazott = oszlop(w, QStringLiteral("BIZONYLATSZAM"));
    });
    m_mainForm->BevetelezesekAct->trigger();
    EXPECT_EQ(listazott, QStringList{"X-2"});

    BeallitasIras(Beall::SzuresKimutatasElott, QStringLiteral("1"));
    HaMegnyilik([](QDialog *d) {
        EXPECT_TRUE(qobject_cast<TBevetelezesSzuresForm *>(d));
        d->reject();
    });
    m_mainForm->BevetelezesekAct->trigger();
    EXPECT_FALSE(EgyPeldany<TBevetelezesnyilvForm>());
}

// The product's opener lists its receipts of every date; a second opening is refused while the
// register is open, as is the movement list's.
TEST_P(BevetelezesNyilv, ProductAndMovementOpeners)
{
    QStringList listazott;
    HaMegnyilik([&](QDialog *d) {
        auto *w = static_cast<TBevetelezesnyilvForm *>(d);
        listazott = oszlop(w, QStringLiteral("BIZONYLATSZAM"));
        // From the register's own menu the product register cannot open it again.
        TermekBevetelezesei(w, m_korte, QStringLiteral("Körte"));
    });
    TermekBevetelezesei(nullptr, m_alma, QStringLiteral("Alma"));
    EXPECT_EQ(listazott, (QStringList{"X-1", "X-2"}));
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"Bevételezések áttekintése\" ablak a háttérben nyitva van!")});

    listazott.clear();
    HaMegnyilik([&](QDialog *d) {
        auto *w = static_cast<TBevetelezesnyilvForm *>(d);
        listazott = oszlop(w, QStringLiteral("BIZONYLATSZAM"));
    });
    QSqlRecord sor;
    sor.append(QSqlField(QStringLiteral("BIZONYLATSZAM"), QMetaType(QMetaType::QString)));
    sor.setValue(0, QStringLiteral("X-3"));
    Megnyito().Bizonylat.value(QStringLiteral("+"))(nullptr, sor);
    EXPECT_EQ(listazott, QStringList{"X-3"});
}

// Copy and storno copy reach the editor with the source and the sign; modify with the document.
TEST_P(BevetelezesNyilv, CopiesReachEditor)
{
    BizonylatNyilvantartas &w = nyilv();
    allas(QStringLiteral("X-1"));
    struct Megnyitas {
        int modositando, forras;
        bool ellentetes;
    };
    QList<Megnyitas> megnyitasok;
    // The editor is caught as soon as it shows, and closed.
    const auto figyeles = [&] {
        auto *timer = new QTimer(&w);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            TBevetelezesKiallitForm *szerkeszto = EgyPeldany<TBevetelezesKiallitForm>();
            if (!szerkeszto || !szerkeszto->isVisible())
                return;
            timer->stop();
            megnyitasok.append({szerkeszto->ModositandoID, szerkeszto->ForrasID, szerkeszto->EllentetesElojel});
            if (szerkeszto->ForrasID != 0 && szerkeszto->ModositandoID == 0)
                m_messages->answer(QMessageBox::Yes);
            szerkeszto->reject();
        });
        timer->start(5);
    };
    figyeles();
    w.TetelMasolas(false);
    figyeles();
    w.TetelMasolas(true);
    figyeles();
    w.ModositActExecute();
    ASSERT_EQ(megnyitasok.size(), 3);
    EXPECT_EQ(megnyitasok[0].forras, m_x1);
    EXPECT_EQ(megnyitasok[0].modositando, 0);
    EXPECT_FALSE(megnyitasok[0].ellentetes);
    EXPECT_TRUE(megnyitasok[1].ellentetes);
    EXPECT_EQ(megnyitasok[2].modositando, m_x1);
}

// With "Készlet nem mehet mínuszba" a receipt whose goods were issued is not deleted.
TEST_P(BevetelezesNyilv, NegativeStockRefusesDelete)
{
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    const int k = fej(QStringLiteral("szallitolevel"), QDate(2024, 1, 20));
    sor(QStringLiteral("Z"), k, m_foraktar, m_alma, 8, -8);
    BizonylatNyilvantartas &w = nyilv();
    allas(QStringLiteral("X-1"));
    m_messages->answer(QMessageBox::Yes);
    w.BizonylatTorlese();
    EXPECT_TRUE(letezik(m_x1));
    EXPECT_EQ(m_messages->entries().size(), 2);
}

// --- Delivery notes alone --------------------------------------------------------------------------

namespace {

class SzallitolevelNyilv : public BizonylatNyilvTeszt {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Fajtak, SzallitolevelNyilv, ::testing::Values(Szallitolevel()), FajtaNev);

// A discount range lists the notes with a line whose discount lies in it.
// Ctrl+B addresses an envelope to the current note's partner; a note without one gives an empty
// envelope.
TEST_P(SzallitolevelNyilv, EnvelopeToThePartner)
{
    auto &w = static_cast<TSzallitolevelnyilvForm &>(nyilv());
    sql(QStringLiteral("update ugyfel set posnev='Vevő Bt', posirsz='6720', posvaros='Szeged', poscim='Kárász u. 1.' where id=%1").arg(m_vevo));
    for (const auto &[szam, vart] : {std::pair{"X-3", true}, std::pair{"X-2", false}}) {
        SCOPED_TRACE(szam);
        allas(QString::fromLatin1(szam));
        QString cimzes = QStringLiteral("<nem nyílt meg>");
        HaMegnyilik([&cimzes](QDialog *d) {
            auto *boritek = qobject_cast<TBoritekForm *>(d);
            ASSERT_TRUE(boritek);
            cimzes = boritek->Memo1->toPlainText();
        });
        w.BoritekAct->trigger();
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(cimzes.contains(QStringLiteral("Szeged"), Qt::CaseInsensitive), vart) << cimzes.toStdString();
        EXPECT_EQ(cimzes.trimmed().isEmpty(), !vart) << cimzes.toStdString();
    }
}

TEST_P(SzallitolevelNyilv, DiscountRange)
{
    szuro().kedvezmenytol->setErtek(5);
    szuro().kedvezmenyig->setErtek(10);
    BizonylatNyilvantartas &w = nyilv();
    EXPECT_EQ(szamok(), QStringList{"X-2"});
    EXPECT_EQ(w.SzuresLeiras, QStringList{QStringLiteral("a tételre adott kedvezmény %-ban 5 - 10.")});
}

// Strict numbering refuses modify and delete after the rights, but not copies.
TEST_P(SzallitolevelNyilv, StrictModeAfterRights)
{
    BeallitasIras(Beall::SzallitolevelSzigoru, QStringLiteral("1"));
    felhasznalo({QStringLiteral("SZALLITOLEVEL_TOROL")});
    BizonylatNyilvantartas &w = nyilv();
    allas(QStringLiteral("X-1"));
    w.BizonylatTorlese();
    EXPECT_EQ(m_messages->texts(), QStringList{NincsJog});
    bejelentkezes(1);
    m_messages->clear();
    w.BizonylatTorlese();
    w.ModositActExecute();
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Szigorú számadású bizonylat törlése nem lehetséges!"),
                                               QStringLiteral("Szigorú számadású bizonylat módosítása nem lehetséges!")}));
    EXPECT_TRUE(letezik(m_x1));
    bool megnyilt = false;
    auto *timer = new QTimer(&w);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (!EgyPeldany<TSzallitolevelKiallitForm>() || !EgyPeldany<TSzallitolevelKiallitForm>()->isVisible())
            return;
        timer->stop();
        megnyilt = true;
        m_messages->answer(QMessageBox::Yes);
        EgyPeldany<TSzallitolevelKiallitForm>()->reject();
    });
    timer->start(5);
    w.TetelMasolas(false);
    EXPECT_TRUE(megnyilt);
}

// A sales list's filter is borrowed: the register lists by it, and F4 and Shift+F4 refuse naming
// the list while its conditions stay.
TEST_P(SzallitolevelNyilv, BorrowedFilter)
{
    TSzallitolevelSzuresForm kolcsonzott;   // the sales list's
    kolcsonzott.ComboPartnerNelkul->setCurrentIndex(0);
    auto &w = static_cast<TSzallitolevelnyilvForm &>(*fajta().nyilv());
    m_nyilv.reset(&w);
    w.HivoFelirat = QStringLiteral("Partnerforgalom kimutatás");
    w.KolcsonzottSzures = kolcsonzott.Adatok();
    w.InduloElsoalaphelyzet();
    EXPECT_FALSE(szuro().kelttol->datum().isValid());
    w.show();
    EXPECT_EQ(szamok(), QStringList{"X-2"});
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "the borrowed filter opened"; });
    w.SzuresActExecute();
    w.SzuresKikapcsolas();
    const QString uzenet = QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"Partnerforgalom kimutatás\" ablak a háttérben nyitva van!");
    EXPECT_EQ(m_messages->texts(), (QStringList{uzenet, uzenet}));
    EXPECT_EQ(kolcsonzott.ComboPartnerNelkul->currentIndex(), 0);
    EXPECT_TRUE(NemNyiltMeg());
}

// --- List printouts --------------------------------------------------------------------------------

namespace {

class BizonylatListaNyomtatasTeszt : public BizonylatNyilvTeszt {
protected:
    void TearDown() override
    {
        m_preview.reset();
        BizonylatNyilvTeszt::TearDown();
    }
    // The register's print window, caught as it opens; steps run on it.
    void nyomtatas(const std::function<void(BizonylatListaNyomtatas &)> &steps)
    {
        HaMegnyilik([&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), fajta().nyomtatasCim);
            steps(*static_cast<BizonylatListaNyomtatas *>(d));
        });
        m_nyilv->ListaNyomtatasActExecute();
        EXPECT_FALSE(NemNyiltMeg());
    }
    // "&Rendben"; the preview is closed without printing.
    static void elonezet(BizonylatListaNyomtatas &f)
    {
        HaMegnyilik([](QDialog *d) { d->reject(); });
        f.OKBtn->click();
    }
    static QList<const report::PlacedItem *> elemek(BizonylatListaNyomtatas &f, int lap, const QString &nev)
    {
        return RiportElemek(f.ppReport1, lap, nev);
    }
    static QString szoveg(BizonylatListaNyomtatas &f, int lap, const QString &nev)
    {
        const auto talalt = elemek(f, lap, nev);
        if (talalt.isEmpty())
            return QStringLiteral("<nincs>");
        QStringList sorok;
        for (const report::TextLine &line : talalt.first()->lines)
            sorok << line.text;
        return sorok.join(QLatin1Char('\n'));
    }
    QString opcio(const QString &utotag) const
    {
        return RegOlvas(true, QStringLiteral("Nyomtatás"), fajta().kulcsElotag + utotag, QStringLiteral("?"));
    }

    std::unique_ptr<TPreviewForm> m_preview = std::make_unique<TPreviewForm>();
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Fajtak, BizonylatListaNyomtatasTeszt, ::testing::Values(Bevetelezes(), Szallitolevel()), FajtaNev);

// No printer: refused. The options are stored before the preview; an unprinted preview leaves the
// window open. Unfiltered: the count and no filter block; the totals are the register's.
TEST_P(BizonylatListaNyomtatasTeszt, OptionsTitleAndTotals)
{
    BizonylatNyilvantartas &w = nyilv();
    {
        RecordingPrinters nincs{QStringList()};
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "print window without a printer"; });
        w.ListaNyomtatasActExecute();
        EXPECT_TRUE(NemNyiltMeg());
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!")});
    }
    RecordingPrinters nyomtatok;
    nyomtatas([&](BizonylatListaNyomtatas &f) {
        EXPECT_TRUE(f.CBDatum->isChecked());
        EXPECT_FALSE(f.CBRacsozas->isChecked());
        EXPECT_TRUE(f.CBSatirozas->isChecked());
        f.CBDatum->setChecked(false);
        elonezet(f);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(opcio(QStringLiteral("_dátum")), QStringLiteral("0"));
        EXPECT_EQ(opcio(QStringLiteral("_satírozás")), QStringLiteral("1"));
        EXPECT_EQ(szoveg(f, 0, QStringLiteral("SzurMod2")), QStringLiteral("( 3 bizonylat )"));
        EXPECT_TRUE(elemek(f, 0, QStringLiteral("SzuroFelirat")).isEmpty());
        EXPECT_EQ(szoveg(f, 0, QStringLiteral("OsszNetto")), SzamFormat(0, 2000));
        EXPECT_EQ(szoveg(f, 0, QStringLiteral("BIZONYLATSZAM")), QStringLiteral("X-1"));
    });

    m_nyilv.reset();
    szuro().bizonylatszam->setText(QStringLiteral("X-3"));
    nyilv();
    nyomtatas([&](BizonylatListaNyomtatas &f) {
        EXPECT_FALSE(f.CBDatum->isChecked());
        elonezet(f);
        EXPECT_EQ(szoveg(f, 0, QStringLiteral("SzuroFelirat")), QStringLiteral("Szűrőfeltételek:"));
        EXPECT_EQ(szoveg(f, 0, QStringLiteral("SzuroMemo")), QStringLiteral("a bizonylatszám: \"X-3\" ."));
        EXPECT_EQ(szoveg(f, 0, QStringLiteral("SzurMod2")), QStringLiteral("( 1 bizonylat )"));
        EXPECT_EQ(szoveg(f, 0, QStringLiteral("OsszNetto")), SzamFormat(0, 300));
    });
}

// Shading counts the rows of each page: the first row under the column titles is never shaded.
TEST_P(BizonylatListaNyomtatasTeszt, ShadingRestartsOnEveryPage)
{
    for (int i = 10; i < 130; ++i)
        fejlec(QStringLiteral("Y-%1").arg(i), QDate(2024, 4, 1), 0, QString(), 1, QString());
    nyilv();
    RecordingPrinters nyomtatok;
    nyomtatas([&](BizonylatListaNyomtatas &f) {
        elonezet(f);
        SatirozasLaponkent(f.ppReport1);
        const report::ReportPages &lapok = f.ppReport1.pages();
        // The totals of the whole list stand at its end.
        EXPECT_EQ(szoveg(f, lapok.count() - 1, QStringLiteral("OsszNetto")), SzamFormat(0, 2120));
    });
}

// Labels of a receipt's products need their right; a receipt without coded products prints none.
TEST_P(BevetelezesNyilv, BarcodeLabelsOfTheReceipt)
{
    auto &w = static_cast<TBevetelezesnyilvForm &>(nyilv());
    allas(QStringLiteral("X-1"));
    ASSERT_TRUE(w.VonalkodMenu);
    QAction *darabonkent = w.VonalkodMenu->actions().first();
    EXPECT_EQ(darabonkent->text(), QStringLiteral("A bevételezett mennyiség alapján"));
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "label window opened"; });
    darabonkent->trigger();
    ASSERT_EQ(m_messages->texts().size(), 1);
    EXPECT_TRUE(m_messages->texts().first().startsWith(QStringLiteral("A megadott bizonylat alapján nem lehet vonalkódot nyomtatni! Lehetséges okok: ")));

    m_messages->clear();
    const int user = felhasznaloRogzites(QStringLiteral("cimke"), QStringLiteral("Címke Kata"));
    jogRogzites(m_cegId, user, QStringLiteral("TERMEK_VONALKODNYOMTATAS"));
    bejelentkezes(user);
    darabonkent->trigger();
    EXPECT_EQ(m_messages->texts(), QStringList{NincsJog});
    EXPECT_TRUE(NemNyiltMeg());
}

// On a computer with no printer set up a receipt is still printed from its register: the preview
// opens, its PDF button saves the receipt, and its print button prints it into a PDF file.
TEST_P(BevetelezesNyilv, ReceiptPreviewAndPdfWithoutAPrinter)
{
    BeallitasIras(Beall::BizonylatFontName, QStringLiteral("Calibri"));
    TPreviewForm elonezet;
    ScriptedFileDialogs fajlok;
    QTemporaryDir mappa;
    const QString mentett = mappa.filePath(QStringLiteral("mentett.pdf"));
    const QString nyomtatott = mappa.filePath(QStringLiteral("nyomtatott.pdf"));
    fajlok.answer(mentett);
    fajlok.answer(nyomtatott);
    m_messages->answer(QMessageBox::No);   // open the saved PDF now?
    BizonylatNyilvantartas &w = nyilv();
    allas(QStringLiteral("X-1"));
    bool nyomtatva = false;
    HaMegnyilik([&](QDialog *d) {
        ASSERT_EQ(d, &elonezet);
        ASSERT_TRUE(elonezet.NyomtatasBtn->isVisible());
        elonezet.PDFExportBtn->click();
        elonezet.NyomtatasBtn->click();
        nyomtatva = d->result() == QDialog::Accepted;
    });
    w.BizNyomtatasAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_TRUE(nyomtatva);
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Szeretné most megnyitni a PDF dokumentumot?")});
    EXPECT_EQ(fajlok.captions(), QStringList(2, QStringLiteral("Mentés PDF fájlba")));
    for (const QString &pdf : {mentett, nyomtatott}) {
        SCOPED_TRACE(pdf.toStdString());
        EXPECT_EQ(pdfPageCount(pdf), 1);
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("X-1")));
    }
}

// A receipt becomes a delivery note; a user allowed one warehouse alone is refused first, and a
// receipt deleted meanwhile is reported.
TEST_P(BevetelezesNyilv, DerivedDeliveryNote)
{
    auto &w = static_cast<TBevetelezesnyilvForm &>(nyilv());
    allas(QStringLiteral("X-1"));
    const auto [forras, forrasTabla] = szarmaztatott<TSzallitolevelKiallitForm>([&w] { w.KiadasMeghivActExecute(); });
    EXPECT_EQ(forras, m_x1);
    EXPECT_EQ(forrasTabla, QStringLiteral("BEVETBIZONYLAT"));
}

// A delivery note and a transfer built from a receipt of three lines, with repricing on, take the
// list price of every line's product.
TEST_P(BevetelezesNyilv, DerivedDocumentsRepriceEveryLine)
{
    for (const auto &[kulcs, ertek] : {std::pair{"CEG_CIM", "Fő utca 1."}, std::pair{"CEG_IRSZ", "1011"}, std::pair{"CEG_VAROS", "Budapest"}})
        BeallitasIras(QString::fromUtf8(kulcs), QString::fromUtf8(ertek));
    BeallitasIras(Beall::KiadasBevetbolAr, QStringLiteral("1"));
    BeallitasIras(Beall::AtadasBevetbolAr, QStringLiteral("1"));
    BeallitasIras(Beall::AtadasArFelajanlas, QStringLiteral("CIKKAR"));
    sql(QStringLiteral("update termek set nettoar=case megnevezes when 'Alma' then 11 when 'Cukor' then 22 else 33 end, bruttoar=nettoar*1.27"));
    const int x4 = fejlec(QStringLiteral("X-4"), QDate(2024, 3, 5), 0, QString(), 2000, QString());
    tetel(x4, m_foraktar, m_alma, 2, 200);
    tetel(x4, m_foraktar, m_cukor, 3, 600);
    tetel(x4, m_foraktar, m_korte, 4, 1200);
    auto &w = static_cast<TBevetelezesnyilvForm &>(nyilv());
    struct Eset {
        const char *nev;
        std::function<void()> parancs;
        QString tetelTabla;
    } esetek[] = {
        {"delivery note", [&w] { w.KiadasMeghivActExecute(); }, QStringLiteral("#tempszallitobiztetel")},
        {"transfer", [&w] { w.AtadasMeghivActExecute(); }, QStringLiteral("#tempatadasbiztetel")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        allas(QStringLiteral("X-4"));
        QStringList tetelek;
        HaMegnyilik([&](QDialog *) {
            tetelek = sorok(QStringLiteral("select termeknev, mennyiseg, egysegarnetto, netto from %1 order by id").arg(TempTablaNev(e.tetelTabla)));
            m_messages->answer(QMessageBox::Yes);
        });
        e.parancs();
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(tetelek, (QStringList{"Alma 2 11 22", "Cukor 3 22 66", "Körte 4 33 132"}));
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")});
        m_messages->clear();
    }
}
