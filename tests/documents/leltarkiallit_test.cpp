#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/osszegmezo.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarkiallittetel.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/kiallitasteszt.h"
#include "tests/fixture/munkaallomasok.h"
#include "tests/fixture/printing.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace {

// Főraktár (the default) and Bolt; Alma and Körte keep stock, Szolgáltatás does not. Alma has a
// receipt of 10 on 2024-02-01 and an issue of 3 on 2024-03-01 in Főraktár.
class LeltarKiallitas : public KiallitasTeszt<TLeltarKiallitForm> {
protected:
    void SetUp() override
    {
        KiallitasTeszt::SetUp();
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_szolgaltatas = termek(QStringLiteral("Szolgáltatás"), false);
        sql(QStringLiteral("update termek set termekkod='A1', cikkszam='C-1', mee='kg' where id=%1").arg(m_alma));
        const int bevetel = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 2, 1));
        sor(QStringLiteral("+"), bevetel, m_foraktar, m_alma, 10, 10, 100, QDate(2024, 2, 1));
        const int kiadas = fej(QStringLiteral("szallitolevel"), QDate(2024, 3, 1));
        sor(QStringLiteral("Z"), kiadas, m_foraktar, m_alma, 3, -3, 100, QDate(2024, 3, 1));
    }
    void TearDown() override
    {
        Futas.EngedelyezettRaktarak.clear();
        m_form.reset();
        if (QSqlDatabase::contains(MasikKapcsolat)) {
            QSqlDatabase::database(MasikKapcsolat, false).close();
            QSqlDatabase::removeDatabase(MasikKapcsolat);
        }
        KiallitasTeszt::TearDown();
    }

    // A second workstation's connection to the company, closed by TearDown.
    QSqlDatabase masikMunkaallomas()
    {
        QSqlDatabase masik = QSqlDatabase::cloneDatabase(mainDb(), MasikKapcsolat);
        EXPECT_TRUE(masik.open());
        return masik;
    }
    static inline const QString MasikKapcsolat = QStringLiteral("MasikMunkaallomas");

    TLeltarKiallitForm &nyit(int modositando = 0)
    {
        m_form = std::make_unique<TLeltarKiallitForm>();
        m_form->ModositandoID = modositando;
        m_form->show();
        return *m_form;
    }

    // A saved correction of one warehouse with lines of (product, difference).
    int mentettLeltar(int raktarId, const QDate &kelt, const QList<QPair<int, double>> &sorok, int id = 0)
    {
        if (id == 0)
            id = db::scalar(mainDb(), QStringLiteral("select coalesce(max(id),0)+1 from leltar")).toInt();
        db::exec(mainDb(), QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) values (?, ?, 'Havi', ?, '2000')"),
                 {id, kelt, raktarId});
        for (const auto &[termekId, kulonbozet] : sorok)
            sor(QStringLiteral("L"), id, raktarId, termekId, kulonbozet, kulonbozet, 0, kelt);
        return id;
    }

    // A line of the open editor (of form, when given), written as the line dialog writes it.
    int tetel(int termekId, double kulonbozet, const QString &mee = QStringLiteral("db"), TLeltarKiallitForm *form = nullptr)
    {
        TLeltarKiallitForm &f = form ? *form : *m_form;
        BizonylatSor s;
        s.TermekId = termekId;
        s.TermekNev = db::scalar(mainDb(), QStringLiteral("select megnevezes from termek where id=?"), {termekId}).toString();
        s.Mee = mee;
        s.Mennyiseg = kulonbozet;
        const int id = f.SorIras(s);
        f.TeteladatokFrissitese();
        return id;
    }

    void kitoltes(const QString &cim = QStringLiteral("Havi leltár"))
    {
        m_form->DBCim->setText(cim);
    }

    QStringList mentettSorok(int id) const
    {
        return sorok(QStringLiteral("select r.megnevezes, t.termeknev, t.mennyiseg, t.keszletvaltozas, t.datum::date, t.vtsz is null, "
                                    "t.egysegarnetto+t.netto+t.brutto+t.afakod+t.kedvezmeny from biztetel t join raktar r on r.id=t.raktarid "
                                    "where t.fejtipus='L' and t.fejid=? order by t.id"),
                     {id});
    }
    int leltarSzam() const { return db::scalar(mainDb(), QStringLiteral("select count(*) from leltar")).toInt(); }
    double keszletBen(int raktarId, int termekId) const { return TermekKeszlet(raktarId, termekId); }

    int m_bolt = 0;
    int m_szolgaltatas = 0;
};

} // namespace

// The id proposed is the company's starting number in an empty table, else the highest + 1; the
// warehouse is the user's default when listed, else the default one; the list holds the warehouses
// not hidden that the user may use, and a modified correction's own hidden one. A correction that
// vanished before its editor opened closes it.
TEST_F(LeltarKiallitas, Proposals)
{
    EXPECT_EQ(nyit().SorszamLabel->text(), QStringLiteral("1"));
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Új leltárkorrekció rögzítése"));
    EXPECT_EQ(m_form->DBKelt->datum(), Ma);
    EXPECT_EQ(m_form->DBRaktarCombo->currentText(), QStringLiteral("Főraktár"));
    BeallitasIras(QStringLiteral("Kezdő sorszám (LELTAR)"), QStringLiteral("500"));
    EXPECT_EQ(nyit().SorszamLabel->text(), QStringLiteral("500"));
    const int regi = raktar(QStringLiteral("Régi"), true);
    const int leltar = mentettLeltar(regi, QDate(2024, 1, 5), {{m_alma, 2}}, 41);
    EXPECT_EQ(nyit().SorszamLabel->text(), QStringLiteral("42"));

    const struct {
        const char *nev;
        int modositando;
        QString engedelyezett, alapertelmezett, raktar;
        QStringList lista;
    } esetek[] = {
        {"new", 0, QString(), QString(), QStringLiteral("Főraktár"), {QStringLiteral("Bolt"), QStringLiteral("Főraktár")}},
        {"users default", 0, QString(), QString::number(m_bolt), QStringLiteral("Bolt"), {QStringLiteral("Bolt"), QStringLiteral("Főraktár")}},
        {"hidden default", 0, QString(), QString::number(regi), QStringLiteral("Főraktár"), {QStringLiteral("Bolt"), QStringLiteral("Főraktár")}},
        {"restricted", 0, QString::number(m_bolt), QString(), QStringLiteral("Bolt"), {QStringLiteral("Bolt")}},
        {"modified", leltar, QString(), QString(), QStringLiteral("Régi"), {QStringLiteral("Bolt"), QStringLiteral("Főraktár"), QStringLiteral("Régi")}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        Futas.EngedelyezettRaktarak = e.engedelyezett;
        RegIras(true, QStringLiteral("Beállítások"), QStringLiteral("Alapértelmezett raktár CÉGID%1").arg(m_cegId), e.alapertelmezett);
        auto &f = nyit(e.modositando);
        EXPECT_EQ(f.DBRaktarCombo->currentText(), e.raktar);
        QStringList lista;
        for (int i = 0; i < f.DBRaktarCombo->count(); ++i)
            lista << f.DBRaktarCombo->itemText(i);
        EXPECT_EQ(lista, e.lista);
        EXPECT_EQ(f.DBRaktarCombo->isEnabled(), e.modositando == 0);
    }
    EXPECT_EQ(m_messages->texts(), QStringList());

    // A correction deleted before its editor opened: the warning, and the window closes itself.
    auto &torolt = nyit(4711);
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ezt a leltárkorrekciót egy másik felhasználó törölte a rendszerből!")});
    EXPECT_TRUE(QTest::qWaitFor([&torolt] { return !torolt.isVisible(); }, 10000));
}

// The warehouse is locked while a new correction has lines and free again without them; the footer
// counts the lines and sums them only in one unit.
TEST_F(LeltarKiallitas, WarehouseLockAndFooter)
{
    auto &f = nyit();
    EXPECT_EQ(lablec("TERMEKNEV"), QString());
    const int elso = tetel(m_alma, 2.5);
    EXPECT_FALSE(f.DBRaktarCombo->isEnabled());
    tetel(m_korte, -1);
    EXPECT_EQ(lablec("TERMEKNEV"), QStringLiteral("Összesen 2 tétel"));
    EXPECT_EQ(lablec("MENNYISEG"), QStringLiteral("1,50"));
    EXPECT_EQ(lablec("MEE"), QStringLiteral("db"));
    tetel(m_korte, 1, QStringLiteral("Db "));   // the same unit, trimmed and without case
    EXPECT_EQ(lablec("MENNYISEG"), QStringLiteral("2,50"));
    EXPECT_EQ(lablec("MEE"), QStringLiteral("db"));
    tetel(m_korte, 1, QStringLiteral("kg"));
    EXPECT_EQ(lablec("MENNYISEG"), QString());
    EXPECT_EQ(lablec("MEE"), QString());
    sql(QStringLiteral("delete from %1").arg(TempTablaNev(TLeltarKiallitForm::TetelTabla)));
    f.TeteladatokFrissitese();
    EXPECT_TRUE(f.DBRaktarCombo->isEnabled());
    EXPECT_NE(elso, 0);
}

// The checks of the input, in their order, each at its boundary; nothing is written.
TEST_F(LeltarKiallitas, InputChecksInOrder)
{
    const struct {
        const char *nev;
        bool datum;
        QString cim;
        bool tetellel;
        QDate kelt;
        QString uzenet;
    } esetek[] = {
        // The date cannot be emptied: the field keeps its lowest date, and the title is checked.
        {"no date", false, QString(), false, Ma, QStringLiteral("Kérem, adjon egy megnevezést a leltárkorrekciónak (pl. havi leltár)!")},
        {"line breaks only", true, QStringLiteral("\r\n \n"), true, Ma,
         QStringLiteral("Kérem, adjon egy megnevezést a leltárkorrekciónak (pl. havi leltár)!")},
        {"no line", true, QStringLiteral("Havi"), false, Ma, QStringLiteral("Kérem, rögzítsen legalább egy tételt a leltárkorrekcióhoz!")},
        {"tomorrow", true, QStringLiteral("Havi"), true, Ma.addDays(1), QStringLiteral("A korrekció dátuma nem lehet későbbi a mai napnál!")},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        m_messages->clear();
        auto &f = nyit();
        f.DBKelt->setMaximumDate(QDate(2099, 12, 31));
        if (e.datum)
            f.DBKelt->setDatum(e.kelt);
        else
            f.DBKelt->setDatum(QDate());
        EXPECT_FALSE(f.DBKelt->ures());
        f.DBCim->setText(e.cim);
        if (e.tetellel)
            tetel(m_alma, 1);
        f.Mentes();
        EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet});
        EXPECT_TRUE(f.isEnabled());
        EXPECT_EQ(leltarSzam(), 0);
    }
}

// A new correction is saved with its lines as stock changes on its date; the stock then equals
// the count. The print question's answers: Cancel saves nothing, No saves without printing, Yes
// prints the saved record.
TEST_F(LeltarKiallitas, SaveAndPrintQuestion)
{
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("1"));
    BeallitasIras(Beall::BizonylatFontName, QStringLiteral("Calibri"));
    m_nyomtatok = std::make_unique<RecordingPrinters>();
    const QString kerdes = QStringLiteral("Szeretné most kinyomtatni a korrekcióról készült jegyzőkönyvet?");
    const struct {
        QMessageBox::StandardButton valasz;
        bool mentve;
        int nyomtatas;
    } esetek[] = {{QMessageBox::Cancel, false, 0}, {QMessageBox::No, true, 0}, {QMessageBox::Yes, true, 1}};
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.valasz);
        sql(QStringLiteral("delete from biztetel where fejtipus='L'; delete from leltar"));
        m_messages->clear();
        const int elotte = m_nyomtatok->jobs().size();
        auto &f = nyit();
        kitoltes();
        f.DBMegjegyzes->setPlainText(QStringLiteral("számolta: Kati"));
        tetel(m_alma, -2);
        tetel(m_korte, 4);
        m_messages->answer(e.valasz);
        f.Mentes();
        EXPECT_EQ(m_messages->texts(), QStringList{kerdes});
        EXPECT_EQ(f.result(), e.mentve ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(m_nyomtatok->jobs().size() - elotte, e.nyomtatas);
        if (!e.mentve) {
            EXPECT_EQ(leltarSzam(), 0);
            EXPECT_TRUE(f.isVisible());
            continue;
        }
        EXPECT_EQ(f.MentettID, 1);
        EXPECT_EQ(sorok(QStringLiteral("select id, kelt::date, cim, megjegyzes, buildno, tizedesbeallitasok, raktarid from leltar")),
                  QStringList{QStringLiteral("1 2024-03-10 Havi leltár számolta: Kati 0 2000 %1").arg(m_foraktar)});
        EXPECT_EQ(mentettSorok(1), (QStringList{QStringLiteral("Főraktár Alma -2 -2 2024-03-10 true 0"),
                                                QStringLiteral("Főraktár Körte 4 4 2024-03-10 true 0")}));
        EXPECT_EQ(keszletBen(m_foraktar, m_alma), 5);
        if (e.nyomtatas) {
            EXPECT_EQ(m_nyomtatok->jobs().last().job.documentName, QStringLiteral("Leltárkorrekció (1)"));
        }
    }
}

// A modification is written under its id with BUILDNO + 1 and replaces its lines; another
// workstation's save or deletion meanwhile refuses it, also at a repeated Save, and writes nothing.
TEST_F(LeltarKiallitas, ModificationAndAnotherWorkstation)
{
    const QSqlDatabase masik = masikMunkaallomas();
    const int id = mentettLeltar(m_foraktar, QDate(2024, 3, 5), {{m_alma, 1}});
    auto &f = nyit(id);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Leltárkorrekció módosítása"));
    EXPECT_EQ(f.DBCim->text(), QStringLiteral("Havi"));
    tetel(m_korte, 2);
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(f.MentettID, id);
    EXPECT_EQ(RekordBuildno(mainDb(), id, QStringLiteral("leltar")), 1);
    EXPECT_EQ(mentettSorok(id), (QStringList{QStringLiteral("Főraktár Alma 1 1 2024-03-05 true 0"), QStringLiteral("Főraktár Körte 2 2 2024-03-05 true 0")}));

    const struct {
        QString masikMuvelet, uzenet;
    } esetek[] = {
        {QStringLiteral("update leltar set buildno=buildno+1 where id=%1"),
         QStringLiteral("Ezt a leltárkorrekciót egy másik felhasználó módosította, így a mentés nem lehetséges!")},
        {QStringLiteral("delete from biztetel where fejtipus='L' and fejid=%1; delete from leltar where id=%1"),
         QStringLiteral("Ezt a leltárkorrekciót egy másik felhasználó kitörölte, így a mentés nem lehetséges!")},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.uzenet.toStdString());
        sql(QStringLiteral("delete from biztetel where fejtipus='L'; delete from leltar"));
        const int lid = mentettLeltar(m_foraktar, QDate(2024, 3, 5), {{m_alma, 1}});
        auto &g = nyit(lid);
        tetel(m_korte, 7);
        for (const QString &s : e.masikMuvelet.arg(lid).split(QStringLiteral("; ")))
            db::exec(masik, s);
        for (int i = 0; i < 2; ++i) {
            m_messages->clear();
            g.Mentes();
            EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet});
        }
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel where termekid=?"), {m_korte}).toInt(), 0);
        EXPECT_TRUE(g.isVisible());
    }
}

// Two new corrections saved one after the other from two workstations get two ids: the id shown
// while editing is taken again at the save.
TEST_F(LeltarKiallitas, TwoNewCorrectionsGetTwoIds)
{
    auto &f = nyit();
    EXPECT_EQ(f.SorszamLabel->text(), QStringLiteral("1"));
    kitoltes();
    tetel(m_alma, 1);
    mentettLeltar(m_bolt, Ma, {{m_korte, 3}}, 1);
    f.Mentes();
    EXPECT_EQ(f.MentettID, 2);
    EXPECT_EQ(f.SorszamLabel->text(), QStringLiteral("2"));
    EXPECT_EQ(sorok(QStringLiteral("select id, raktarid from leltar order by id")),
              (QStringList{QStringLiteral("1 %1").arg(m_bolt), QStringLiteral("2 %1").arg(m_foraktar)}));
}

// 4 workstations save 25 new corrections each at the same moment, negative stock forbidden (so the
// products are locked too): none is refused or even retried, the ids run from the company's starting
// number without a gap or a duplicate, and every line belongs to a saved correction.
TEST_F(LeltarKiallitas, ConcurrentNewCorrectionsFromSeveralWorkstations)
{
    constexpr int Munkaallomasok = 4;
    constexpr int Mentesek = 25;
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    BeallitasIras(QStringLiteral("Kezdő sorszám (LELTAR)"), QStringLiteral("500"));
    const int visszavonasok =
        MunkaallomasokFuttatasa(m_database, Munkaallomasok, Mentesek, QStringLiteral("LeltarKiallitas.DISABLED_SavesAsOneWorkstation"));
    constexpr int Osszes = Munkaallomasok * Mentesek;
    EXPECT_EQ(sorok(QStringLiteral("select count(*), min(id), max(id) from leltar")),
              QStringList{QStringLiteral("%1 500 %2").arg(Osszes).arg(499 + Osszes)});
    EXPECT_EQ(sorok(QStringLiteral("select count(*), count(distinct t.fejid) from biztetel t join leltar l on l.id=t.fejid where t.fejtipus='L'")),
              QStringList{QStringLiteral("%1 %1").arg(Osszes)});
    // The saves waited for each other: not one attempt was rolled back to be tried again.
    EXPECT_EQ(visszavonasok, 0);
}

// One workstation of the test above: it opens new corrections as the menu command does and saves
// each with the Save button as soon as the test lets it start; the editor shows the id saved.
TEST_F(LeltarKiallitas, DISABLED_SavesAsOneWorkstation)
{
    const int mentesek = MunkaallomasIndulasa();
    ASSERT_GT(mentesek, 0) << "run by ConcurrentNewCorrectionsFromSeveralWorkstations";
    m_alma = db::scalar(mainDb(), QStringLiteral("select id from termek where megnevezes='Alma'")).toInt();
    for (int i = mentesek; i > 0; --i) {
        QString mentettSzam;
        HaMegnyilik([&](QDialog *d) {
            auto *f = qobject_cast<TLeltarKiallitForm *>(d);
            ASSERT_TRUE(f);
            f->DBCim->setText(QStringLiteral("Havi leltár"));
            tetel(m_alma, 1, QStringLiteral("db"), f);
            f->MentesBtn->click();
            mentettSzam = f->SorszamLabel->text();
        });
        const int id = LeltarRogzitese(nullptr, 0);
        ASSERT_FALSE(NemNyiltMeg());
        ASSERT_EQ(m_messages->texts(), QStringList());
        ASSERT_NE(id, 0);
        ASSERT_EQ(mentettSzam, QString::number(id));
    }
}

// What other users may have changed is checked at the save: the warehouse and the products still
// there, and, with negative stock forbidden, the stock over all dates without the correction's own
// stored lines; each refusal writes nothing.
TEST_F(LeltarKiallitas, FinalChecks)
{
    const int leltar = mentettLeltar(m_foraktar, QDate(2024, 3, 5), {{m_alma, 5}});
    const struct {
        const char *nev;
        int modositando;
        double kulonbozet;
        QString elotte;
        QString uzenet;
    } esetek[] = {
        {"warehouse deleted", 0, 1, QStringLiteral("delete from raktar where id=RAKTAR"), QStringLiteral("A kiválasztott raktárt egy másik felhasználó kitörölte!")},
        {"product deleted", 0, 1, QStringLiteral("delete from biztetel where termekid=KORTE; delete from termek where id=KORTE"),
         QStringLiteral("A mentés nem lehetséges mert a(z) Körte nevű terméket egy másik felhasználó kitörölte!")},
        {"below zero", 0, -12.01, QString(), QStringLiteral("Alma raktárkészlete a(z) Főraktár nevű raktárban nem mehet mínuszba!")},
        {"to zero", 0, -12, QString(), QString()},
        // Its stored +5 counts once, through the edited copy: 7 + 5 - 13 < 0.
        {"own lines once", leltar, -13, QString(), QStringLiteral("Alma raktárkészlete a(z) Főraktár nevű raktárban nem mehet mínuszba!")},
    };
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    const QSqlDatabase masik = masikMunkaallomas();
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        m_messages->clear();
        const int raktarSzam = db::scalar(mainDb(), QStringLiteral("select count(*) from raktar")).toInt();
        auto &f = nyit(e.modositando);
        if (e.modositando == 0)
            kitoltes();
        const int ideiglenes = raktar(QStringLiteral("Ideiglenes"));
        if (QString(e.nev) == QLatin1String("warehouse deleted")) {
            f.DBRaktarCombo->addItem(QStringLiteral("Ideiglenes"), ideiglenes);
            f.DBRaktarCombo->setCurrentIndex(f.DBRaktarCombo->count() - 1);
        }
        if (QString(e.nev) == QLatin1String("product deleted"))
            tetel(m_korte, e.kulonbozet);
        else
            tetel(m_alma, e.kulonbozet);
        if (!e.elotte.isEmpty())
            for (const QString &s : QString(e.elotte).split(QStringLiteral("; ")))
                db::exec(masik, QString(s).replace(QStringLiteral("RAKTAR"), QString::number(ideiglenes)).replace(QStringLiteral("KORTE"), QString::number(m_korte)));
        const int elotte = leltarSzam();
        f.Mentes();
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        EXPECT_EQ(leltarSzam(), elotte + (e.uzenet.isEmpty() && e.modositando == 0 ? 1 : 0));
        if (!e.uzenet.isEmpty()) {
            EXPECT_EQ(RekordBuildno(mainDb(), leltar, QStringLiteral("leltar")), 0);
        }
        m_form.reset();
        sql(QStringLiteral("delete from raktar where megnevezes='Ideiglenes'"));
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from raktar")).toInt(), raktarSzam);
        sql(QStringLiteral("delete from biztetel where fejtipus='L' and fejid<>%1; delete from leltar where id<>%1").arg(leltar));
    }
}

// Three failed attempts give up with the message and write nothing; the editor stays open.
TEST_F(LeltarKiallitas, ThreeFailedAttempts)
{
    sql(QStringLiteral("create sequence kiserletek; "
                       "create function sor_elutasitasa() returns trigger language plpgsql as "
                       "$$ begin perform nextval('kiserletek'); raise exception 'elutasítva'; end $$; "
                       "create trigger elutasitas before insert on biztetel for each row execute function sor_elutasitasa()"));
    auto &f = nyit();
    kitoltes();
    tetel(m_alma, 1);
    f.Mentes();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A leltárkorrekció mentése során hiba lépett fel! A művelet visszavonva!")});
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select last_value from kiserletek")).toInt(), 3);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(leltarSzam(), 0);
}

// The preview shows the unsaved correction without a print button and writes nothing.
TEST_F(LeltarKiallitas, PreviewWritesNothing)
{
    nyit();
    kitoltes();
    tetel(m_alma, 1);
    EXPECT_FALSE(elonezetNyomtatoGombbal());
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(leltarSzam(), 0);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel where fejtipus='L'")).toInt(), 0);
}

// --- The line dialog -------------------------------------------------------------------------------

// The machine stock: the warehouse up to and including the date, without the modified correction's
// stored lines, plus this correction's other lines of the product.
TEST_F(LeltarKiallitas, MachineStock)
{
    const int leltar = mentettLeltar(m_foraktar, QDate(2024, 3, 5), {{m_alma, 5}});
    const struct {
        const char *nev;
        int modositando;
        QDate kelt;
        double masikSor;   // another line of Alma on this correction (0: none)
        double gepi;
    } esetek[] = {
        {"before the receipt", 0, QDate(2024, 1, 31), 0, 0},
        {"on the receipt", 0, QDate(2024, 2, 1), 0, 10},
        {"after the issue", 0, QDate(2024, 3, 1), 0, 7},
        {"after a correction", 0, Ma, 0, 12},
        // Its stored +5 counts once, as a line of the edited copy.
        {"the modified one, a new line", leltar, Ma, 0, 12},
        {"a second line", 0, Ma, -2, 10},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        auto &f = nyit(e.modositando);
        f.DBKelt->setDatum(e.kelt);
        if (e.masikSor != 0)
            tetel(m_alma, e.masikSor);
        f.TetelForm->UjTetelMod = true;
        f.TetelForm->FormShow();
        f.TetelForm->TermekAdatokBeallitasa(m_alma, QString());
        EXPECT_EQ(f.TetelForm->GepiKeszletErtek(), e.gepi);
    }
}

// A stored correction's line edited again keeps its difference; its machine stock leaves the
// correction's stored lines and the line itself out and follows a moved date, so the counted stock
// shown changes. The two views are one value.
TEST_F(LeltarKiallitas, EditedLineAndTwoViews)
{
    const int leltar = mentettLeltar(m_foraktar, QDate(2024, 3, 5), {{m_alma, 3}});
    auto &f = nyit(leltar);
    const int sor = db::scalar(mainDb(), QStringLiteral("select id from %1").arg(TempTablaNev(TLeltarKiallitForm::TetelTabla))).toInt();
    f.TetelForm->UjTetelMod = false;
    f.AktualisSorID = sor;
    const struct {
        QDate kelt;
        double gepi, valos;
    } esetek[] = {{Ma, 7, 10}, {QDate(2024, 2, 15), 10, 13}};
    for (const auto &e : esetek) {
        f.DBKelt->setDatum(e.kelt);
        f.TetelForm->FormShow();
        EXPECT_EQ(f.TetelForm->GepiKeszletErtek(), e.gepi);
        EXPECT_EQ(f.TetelForm->EditKulonbozet->ertek(), 3);
        EXPECT_EQ(f.TetelForm->ValosKeszlet->ertek(), e.valos);
    }
    f.TetelForm->ValosKeszlet->setErtek(4);
    f.TetelForm->ValosKeszletKilepes();
    EXPECT_EQ(f.TetelForm->EditKulonbozet->ertek(), -6);
    f.TetelForm->EditKulonbozet->setErtek(1.5);
    f.TetelForm->KulonbozetKilepes();
    EXPECT_EQ(f.TetelForm->ValosKeszlet->ertek(), 11.5);
    ASSERT_TRUE(f.TetelForm->Adatmentes());
    EXPECT_EQ(sorok(QStringLiteral("select count(*), sum(mennyiseg) from %1").arg(TempTablaNev(TLeltarKiallitForm::TetelTabla))),
              QStringList{QStringLiteral("1 1.5")});
}

// The line's checks in order, and the lookups by code and item number: not hidden, stock-kept,
// the lowest id of several.
TEST_F(LeltarKiallitas, LineChecksAndLookups)
{
    const int masodikAlma = termek(QStringLiteral("Alma 2"));
    sql(QStringLiteral("update termek set termekkod='A1', cikkszam='C-1' where id=%1; "
                       "update termek set termekkod='H', torolt='T' where id=%2; update termek set cikkszam='SZ' where id=%3")
            .arg(masodikAlma)
            .arg(m_korte)
            .arg(m_szolgaltatas));
    auto &f = nyit();
    TLeltarKiallitTetelForm &t = *f.TetelForm;
    t.UjTetelMod = true;
    t.FormShow();
    const struct {
        const char *mezo;
        QString szoveg, uzenet, nev;
    } keresesek[] = {
        {"TERMEKKOD", QStringLiteral("X"), QStringLiteral("Ilyen termékkód nem található a terméknyilvántartásban!"), QString()},
        {"TERMEKKOD", QStringLiteral("H"), QStringLiteral("Ilyen termékkód nem található a terméknyilvántartásban!"), QString()},
        {"CIKKSZAM", QStringLiteral("SZ"), QStringLiteral("A kiválasztott terméknél nincs bekapcsolva a készletkezelés! Válasszon másik terméket!"), QString()},
        {"CIKKSZAM", QStringLiteral("Y"), QStringLiteral("Ilyen cikkszám nem található a terméknyilvántartásban!"), QString()},
        {"TERMEKKOD", QStringLiteral("A1"), QString(), QStringLiteral("Alma")},
    };
    for (const auto &k : keresesek) {
        SCOPED_TRACE(k.szoveg.toStdString());
        m_messages->clear();
        (QLatin1String(k.mezo) == QLatin1String("TERMEKKOD") ? t.DBTermekkod : t.DBCikkszam)->setText(k.szoveg);
        t.TermekAdatokBeallitasa(0, QLatin1String(k.mezo));
        EXPECT_EQ(m_messages->texts(), k.uzenet.isEmpty() ? QStringList() : QStringList{k.uzenet});
        EXPECT_EQ(t.DBTermeknev->text(), k.nev);
    }
    EXPECT_EQ(t.TermekID(), m_alma);
    EXPECT_TRUE(t.ValosKeszlet->text().endsWith(QStringLiteral(" kg"))) << t.ValosKeszlet->text().toStdString();

    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    const struct {
        bool termek;
        double valos;
        QString uzenet;
    } ellenorzesek[] = {
        {false, 1, QStringLiteral("Kérem, válasszon ki egy terméket!")},
        {true, -1, QStringLiteral("A raktárkészlet nem mehet mínuszba!")},
        {true, 7, QStringLiteral("A készlet korrigálásához kérem, adja meg a gépi- és a valós készlet közötti különbséget!")},
        {true, 0, QString()},
    };
    for (const auto &e : ellenorzesek) {
        SCOPED_TRACE(e.valos);
        m_messages->clear();
        t.UjTetelMod = true;
        t.FormShow();
        if (e.termek)
            t.TermekAdatokBeallitasa(m_alma, QString());
        t.ValosKeszlet->setErtek(e.valos);
        t.ValosKeszletKilepes();
        EXPECT_EQ(t.Ellenorzesok(), e.uzenet.isEmpty());
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
    }
}

// Continuous entry posts each line and starts the next one; Cancel keeps the posted lines. The
// second line of a product counts the first one's difference in its machine stock.
TEST_F(LeltarKiallitas, ContinuousEntry)
{
    BeallitasIras(Beall::FolyamatosRogzites, QStringLiteral("1"));
    BeallitasIras(Beall::FolyamatosRogzitesUzenet, QStringLiteral("1"));
    auto &f = nyit();
    HaMegnyilik([&](QDialog *) {
        TLeltarKiallitTetelForm &t = *f.TetelForm;
        for (double valos : {9.0, 9.0, 12.0}) {
            t.TermekAdatokBeallitasa(m_alma, QString());
            t.ValosKeszlet->setErtek(valos);
            t.ValosKeszletKilepes();
            t.OKBtn->click();
        }
        t.reject();
    });
    f.UjTetel();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(m_messages->texts(),
              (QStringList{QStringLiteral("A tétel adatai mentve lettek, rögzítheti a következőt!"),
                           QStringLiteral("A készlet korrigálásához kérem, adja meg a gépi- és a valós készlet közötti különbséget!"),
                           QStringLiteral("A tétel adatai mentve lettek, rögzítheti a következőt!")}));
    EXPECT_EQ(sorok(QStringLiteral("select mennyiseg from %1 order by id").arg(TempTablaNev(TLeltarKiallitForm::TetelTabla))),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(f.TetelekSzama(), 2);
    EXPECT_EQ(lablec("MEE"), QStringLiteral("kg"));
}
