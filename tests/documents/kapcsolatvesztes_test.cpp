#include "app/main.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "documents/atadasnyilv.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/bevetelezesnyilv.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarnyilv.h"
#include "documents/szallitolevelnyilv.h"
#include "platform/db/query.h"
#include "platform/ui/messageservice.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

const QString MasolatElveszett = QStringLiteral("A bizonylat mentése nem sikerült, mert időközben megszakadt a kapcsolat a kiszolgálóval, "
                                                "és a szerkesztett adatok elvesztek! Az ablak most bezárul, kérem, rögzítse újra a "
                                                "bizonylatot!");

// The reconnection's first message, on the server's own computer.
QString Megszakadt()
{
    return QStringLiteral("FIGYELEM! Megszakadt a hálózati kapcsolat a kiszolgálóval (%1)!\r\n\r\nLeggyakoribb okok:\r\n"
                          "- a számítógép készenléti állapotból indult el\r\n"
                          "- egy hálózati kapcsolat le lett tiltva vagy megszakadt\r\n"
                          "- megváltoztak a hálózati kapcsolatra vonatkozó beállítások\r\n\r\n"
                          "A program most megkísérli a kapcsolat helyreállítását!")
        .arg(Futas.Adatforras);
}
const QString Helyreallitva = QStringLiteral("A hálózati kapcsolat helyreállítása sikeresen befejeződött!");
const QString AblakokBezarasa = QStringLiteral("A munka folytatásához kérem, feltétlen zárja be a program minden ablakát és lépjen vissza "
                                               "a program főképernyőjére!");

// The server ends every session of the company and of the system database, and they are gone
// before the next statement.
void KapcsolatokBontasa(const QString &ceg, const QString &rendszer)
{
    for (const QString &adatbazis : {ceg, rendszer}) {
        TestServer::instance().terminateConnections(adatbazis);
        TestServer::instance().waitUntilUnused(adatbazis);
    }
}

// Another session holds the table locked; once a statement of the program comes to wait for it,
// the server ends the program's waiting process, as a network lost in that moment would, and the
// lock goes. varakozott tells whether a statement came to wait.
class VarakozasMegszakitasa {
public:
    VarakozasMegszakitasa(const QString &adatbazis, const QString &tabla)
    {
        m_szal = std::thread([this, adatbazis, tabla] {
            const QString nev = QStringLiteral("zarolo munkaallomas");
            if (db::open(nev, TestServer::instance().params(adatbazis)).ok) {
                QSqlDatabase conn = db::connection(nev);
                db::exec(conn, QStringLiteral("begin"));
                db::exec(conn, QStringLiteral("lock table %1 in access exclusive mode").arg(tabla));
                m_zarva = true;
                const QString varo = QStringLiteral("select pid from pg_stat_activity where wait_event_type='Lock' "
                                                    "and datname=current_database() and pid<>pg_backend_pid()");
                QVariant pid;
                for (QDeadlineTimer hatarido(10000); !pid.isValid() && !hatarido.hasExpired(); QThread::msleep(5))
                    pid = db::scalar(conn, varo);
                if (pid.isValid())
                    m_varakozott = db::scalar(conn, QStringLiteral("select pg_terminate_backend(?)"), {pid}).toBool();
                db::exec(conn, QStringLiteral("rollback"));
                conn = QSqlDatabase();
            }
            db::close(nev);
            QSqlDatabase::removeDatabase(nev);
            m_zarva = true;
        });
        while (!m_zarva)
            QThread::msleep(1);
    }
    ~VarakozasMegszakitasa()
    {
        if (m_szal.joinable())
            m_szal.join();
    }
    VarakozasMegszakitasa(const VarakozasMegszakitasa &) = delete;
    VarakozasMegszakitasa &operator=(const VarakozasMegszakitasa &) = delete;

    bool varakozott()
    {
        if (m_szal.joinable())
            m_szal.join();
        return m_varakozott;
    }

private:
    std::atomic<bool> m_zarva = false;
    std::atomic<bool> m_varakozott = false;
    std::thread m_szal;
};

// A statement of another window, run as an event is handled, meets the broken connection: the
// application's handler restores it.
void MasikAblakUtasitasa()
{
    QTimer::singleShot(0, [] { db::exec(DataModule1->MainConnection(), QStringLiteral("select 1")); });
    QTest::qWait(100);
}

// A saved receipt of Alma 5 open for modification from the receipt register when the connection
// to the server breaks.
class KapcsolatVesztes : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
        m_alma = termek(QStringLiteral("Alma"));
        m_bevetel = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 3, 1));
        sql(QStringLiteral("update bevetbizonylat set kiallitoadatok='1011 Budapest' where id=%1").arg(m_bevetel));
        sor(QStringLiteral("+"), m_bevetel, m_foraktar, m_alma, 5, 5, 100, QDate(2024, 3, 1), 127);
        m_nyilv = std::make_unique<TBevetelezesnyilvForm>();
        m_nyilv->show();
    }
    void TearDown() override
    {
        m_nyilv.reset();
        KeszletTeszt::TearDown();
    }

    QStringList tetelek() const
    {
        return sorok(QStringLiteral("select mennyiseg from biztetel where fejtipus='+' and fejid=%1").arg(m_bevetel));
    }

    int m_alma = 0;
    int m_bevetel = 0;
    std::unique_ptr<TBevetelezesnyilvForm> m_nyilv;
};

// The edited copy went with the broken connection: after the reconnection another window made,
// Save tells the user so and closes the editor without writing anything.
TEST_F(KapcsolatVesztes, SaveAfterReconnectionWritesNothing)
{
    QStringList helyreallitas;
    bool nyitvaMaradt = true;
    HaMegnyilik([&](QDialog *d) {
        auto *szerkeszto = static_cast<BizonylatSzerkeszto *>(d);
        KapcsolatokBontasa(m_database, m_systemDatabase);
        MasikAblakUtasitasa();
        helyreallitas = m_messages->texts();
        m_messages->clear();
        EXPECT_TRUE(szerkeszto->isVisible());
        szerkeszto->MentesBtn->click();
        nyitvaMaradt = szerkeszto->isVisible();
    });
    m_nyilv->ModositBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
    ASSERT_EQ(helyreallitas.size(), 3);
    EXPECT_EQ(helyreallitas.mid(1), (QStringList{Helyreallitva, AblakokBezarasa}));
    EXPECT_EQ(m_messages->texts(), QStringList{MasolatElveszett});
    EXPECT_FALSE(nyitvaMaradt);
    EXPECT_EQ(tetelek(), QStringList{QStringLiteral("5")});
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select buildno from bevetbizonylat where id=?"), {m_bevetel}).toInt(), 0);
}

// The connection breaks while a command's dialog is open and the dialog's own statement meets it:
// the reconnection ends the command at once. The line dialog and the editor close with Save's
// message and no raw error of the missing copy, and nothing is written.
TEST_F(KapcsolatVesztes, LineDialogMeetingTheBrokenConnectionClosesTheEditor)
{
    bool sorAblakNyitva = true;
    bool nyitvaMaradt = true;
    HaMegnyilik([&](QDialog *d) {
        auto *szerkeszto = static_cast<BizonylatSzerkeszto *>(d);
        szerkeszto->Grid->selectRow(0);
        HaMegnyilik([&](QDialog *sorAblak) {
            KapcsolatokBontasa(m_database, m_systemDatabase);
            QTimer::singleShot(0, static_cast<TBizonylatKiallitTetelForm *>(sorAblak)->OKBtn, &QPushButton::click);
            // The reconnection takes its time; the dialog closes from its own event loop after it.
            sorAblakNyitva = !QTest::qWaitFor([&] { return !sorAblak->isVisible(); }, 5000);
        });
        FeliratuGomb(szerkeszto, QStringLiteral("Módosítás"))->click();
        EXPECT_FALSE(NemNyiltMeg());
        nyitvaMaradt = szerkeszto->isVisible();
    });
    m_nyilv->ModositBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_FALSE(sorAblakNyitva);
    EXPECT_FALSE(nyitvaMaradt);
    EXPECT_EQ(m_messages->texts(), QStringList{MasolatElveszett});
    EXPECT_EQ(tetelek(), QStringList{QStringLiteral("5")});
}

// The server does not come back: the program ends, and the editor it closes on the way drops its
// temporary tables without an error leaving its destructor.
TEST_F(KapcsolatVesztes, FailedReconnectionClosesTheEditorCleanly)
{
    bool bezarult = false;
    HaMegnyilik([&](QDialog *d) {
        auto *szerkeszto = static_cast<BizonylatSzerkeszto *>(d);
        QObject::connect(szerkeszto, &QObject::destroyed, [&] { bezarult = true; });
        TestServer::instance().stopServer();
        QTimer::singleShot(0, szerkeszto->MentesBtn, &QPushButton::click);
        QTest::qWait(100);
    });
    m_nyilv->ModositBtn->click();
    // The shutdown told every event loop to end, and Qt refuses new ones until the application's
    // own loop has run: one short run lets the next tests open their windows again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    TestServer::instance().startServer();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_TRUE(bezarult);
    ASSERT_FALSE(m_messages->texts().isEmpty());
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A hálózati kapcsolat helyreállítása nem sikerült, a program leáll!"));
    EXPECT_TRUE(m_mainForm->ProgramLeallitva());
}

// A saved document of each kind, open for modification from its register, when the connection
// breaks. Restored before the command by another window's statement, or met first by the command
// itself: either way every command of the editor tells that the edited copy is lost and closes the
// window, as Save does, opens no other window and writes nothing: none reaches the temporary tables
// that went with the old connection. A loss the command meets itself is told by Save's message alone.
class ParancsKapcsolatVesztes : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
        // The reconnection reads the decimals anew: the documents' own, as the run state holds them.
        BeallitasIras(Beall::EgysegarTizedes, QStringLiteral("2"));
        // Alt+D modifies the line while Enter does not move on, now and after the reconnection.
        BeallitasIras(Beall::Navigalas, QStringLiteral("Tab"));
        Futas.EnterNavigacio = false;
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_alma = termek(QStringLiteral("Alma"));
    }

    enum Fajtak { Bevetel = 1, Kiadas = 2, Atadas = 4, Leltar = 8 };
    struct Fajta {
        const char *nev;
        Fajtak fajta;
        QString fejTabla;
        std::function<std::unique_ptr<BizonylatNyilvantartas>()> nyilv;
    };
    using Adas = std::function<void(BizonylatSzerkeszto &)>;

    int bizonylat(const QString &tabla, const QString &tipus, int elojel)
    {
        const int id = fej(tabla, Kelt);
        sql(QStringLiteral("update %1 set kiallitoadatok='1011 Budapest' where id=%2").arg(tabla).arg(id));
        sor(tipus, id, m_foraktar, m_alma, 5, 5 * elojel, 100, Kelt, 127);
        return id;
    }
    void atadas()
    {
        const int id = atadasFej(m_foraktar, m_bolt, Kelt);
        sor(QStringLiteral("A"), id, m_foraktar, m_alma, 5, -5, 100, Kelt, 127);
        sor(QStringLiteral("A"), id, m_bolt, m_alma, 5, 5, 100, Kelt, 127);
    }
    void leltar()
    {
        sql(QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) values (1, '2024-03-01', 'Leltár', %1, '2000')")
                .arg(m_foraktar));
        sor(QStringLiteral("L"), 1, m_foraktar, m_alma, 2, 2, 0, Kelt);
    }

    // What the commands could write: the documents, their lines and the partners.
    QStringList tablak(const QString &fejTabla) const
    {
        return sorok(QStringLiteral("select * from %1 order by id").arg(fejTabla)) + sorok(QStringLiteral("select * from biztetel order by id"))
             + sorok(QStringLiteral("select * from ugyfel order by id"));
    }


    static Adas gomb(const QString &felirat)
    {
        return [felirat](BizonylatSzerkeszto &f) {
            QPushButton *b = FeliratuGomb(&f, felirat);
            ASSERT_TRUE(b) << "no button " << felirat.toStdString();
            b->click();
        };
    }
    static Adas billentyu(Qt::Key kulcs, Qt::KeyboardModifiers modositok = Qt::NoModifier)
    {
        return [kulcs, modositok](BizonylatSzerkeszto &f) { QTest::keyClick(f.Grid, kulcs, modositok); };
    }
    // An item of the menu of "Egyéb".
    static Adas menu(const QString &elem)
    {
        return [elem](BizonylatSzerkeszto &f) {
            QPushButton *b = FeliratuGomb(&f, QStringLiteral("Egyéb"));
            ASSERT_TRUE(b) << "no Egyéb";
            QAction *a = MenuElem(b->findChild<QMenu *>(), elem);
            ASSERT_TRUE(a) << elem.toStdString();
            a->trigger();
        };
    }
    static void duplaKattintas(BizonylatSzerkeszto &f)
    {
        const QRect sor = f.Grid->visualRect(f.Grid->model()->index(0, GridOszlop(f.Grid, QStringLiteral("TERMEKNEV"))));
        QTest::mouseClick(f.Grid->viewport(), Qt::LeftButton, Qt::NoModifier, sor.center());
        QTest::mouseDClick(f.Grid->viewport(), Qt::LeftButton, Qt::NoModifier, sor.center());
    }

    static inline const QDate Kelt{2024, 3, 1};
    int m_bolt = 0;
    int m_alma = 0;
};

TEST_F(ParancsKapcsolatVesztes, EveryCommandTellsTheCopyIsLostAndWritesNothing)
{
    bizonylat(QStringLiteral("bevetbizonylat"), QStringLiteral("+"), 1);
    bizonylat(QStringLiteral("szallitolevel"), QStringLiteral("Z"), -1);
    atadas();
    leltar();
    const Fajta fajtak[] = {
        {"receipt", Bevetel, QStringLiteral("bevetbizonylat"), [] { return std::make_unique<TBevetelezesnyilvForm>(); }},
        {"delivery note", Kiadas, QStringLiteral("szallitolevel"), [] { return std::make_unique<TSzallitolevelnyilvForm>(); }},
        {"transfer", Atadas, QStringLiteral("atadas"), [] { return std::make_unique<TAtadasnyilvForm>(); }},
        {"stocktake correction", Leltar, QStringLiteral("leltar"), [] { return std::make_unique<TLeltarnyilvForm>(); }},
    };
    // The commands every editor shares are tried on the two editors of their own lines: a receipt's
    // (those of the delivery note and the transfer are the same) and a stocktake correction's; the
    // line dialog's ways in on every kind.
    const int mind = Bevetel | Kiadas | Atadas | Leltar;
    const int sajatSorok = Bevetel | Leltar;
    const struct {
        const char *nev;
        Adas adas;
        int fajtak;
    } parancsok[] = {
        {"Új tétel", gomb(QStringLiteral("Új tétel")), mind},
        {"Ins", billentyu(Qt::Key_Insert), mind},
        {"Módosítás", gomb(QStringLiteral("Módosítás")), mind},
        {"Alt+D", billentyu(Qt::Key_D, Qt::AltModifier), sajatSorok},
        {"Enter on the lines", billentyu(Qt::Key_Return), mind},
        {"double click on a line", duplaKattintas, mind},
        {"Másolás", gomb(QStringLiteral("Másolás")), Bevetel},
        {"Ctrl+Ins", billentyu(Qt::Key_Insert, Qt::ControlModifier), Bevetel},
        {"Törlés", gomb(QStringLiteral("Törlés")), sajatSorok},
        {"Ctrl+Del", billentyu(Qt::Key_Delete, Qt::ControlModifier), sajatSorok},
        {"Egy sorral feljebb", menu(QStringLiteral("Egy sorral feljebb")), sajatSorok},
        {"Ctrl+PgUp", billentyu(Qt::Key_PageUp, Qt::ControlModifier), sajatSorok},
        {"Egy sorral lejjebb", menu(QStringLiteral("Egy sorral lejjebb")), sajatSorok},
        {"Ctrl+PgDn", billentyu(Qt::Key_PageDown, Qt::ControlModifier), sajatSorok},
        {"Beolvasás Excel fájlból", menu(QStringLiteral("Beolvasás Excel fájlból")), sajatSorok},
        {"Ctrl+E", billentyu(Qt::Key_E, Qt::ControlModifier), sajatSorok},
        {"Kedvezmény az összes tételre", menu(QStringLiteral("Kedvezmény az összes tételre")), Kiadas},
        {"Ctrl+K", billentyu(Qt::Key_K, Qt::ControlModifier), Kiadas},
        {"Keresés", gomb(QStringLiteral("Keresés [F3]")), Bevetel},
        {"typing the partner's name", [](BizonylatSzerkeszto &f) { QTest::keyClick(static_cast<BizonylatKiallitas &>(f).UgyfelNev, Qt::Key_V); },
         Bevetel},
        {"F3", billentyu(Qt::Key_F3), Bevetel},
        {"Új partner", gomb(QStringLiteral("Új partner [F2]")), Bevetel},
        {"F2", billentyu(Qt::Key_F2), Bevetel},
        {"Adatlap", gomb(QStringLiteral("Adatlap [F6]")), Bevetel},
        {"F6", billentyu(Qt::Key_F6), Bevetel},
        {"Előnézet", gomb(QStringLiteral("Előnézet")), sajatSorok},
        {"F9", billentyu(Qt::Key_F9), sajatSorok},
        {"Mentés", gomb(QStringLiteral("&Mentés")), mind},
        {"F10", billentyu(Qt::Key_F10), sajatSorok},
    };
    for (const bool parancsTalalkozik : {false, true})
        for (const Fajta &fajta : fajtak)
            for (const auto &parancs : parancsok) {
                if (!(parancs.fajtak & fajta.fajta))
                    continue;
                SCOPED_TRACE(std::string(parancsTalalkozik ? "met by the command, " : "restored before, ") + fajta.nev + ": " + parancs.nev);
                const QStringList elotte = tablak(fajta.fejTabla);
                QStringList uzenetek;
                bool nyitvaMaradt = true;
                HaMegnyilik([&](QDialog *d) {
                    auto *szerkeszto = static_cast<BizonylatSzerkeszto *>(d);
                    szerkeszto->Grid->selectRow(0);
                    KapcsolatokBontasa(m_database, m_systemDatabase);
                    if (!parancsTalalkozik)
                        MasikAblakUtasitasa();
                    // A window the command opens is closed at once, and found out below.
                    HaMegnyilik([](QDialog *) {});
                    QTimer::singleShot(0, szerkeszto, [&] { parancs.adas(*szerkeszto); });
                    QTest::qWait(100);
                    EXPECT_TRUE(NemNyiltMeg());
                    uzenetek = m_messages->texts();
                    nyitvaMaradt = szerkeszto->isVisible();
                });
                const std::unique_ptr<BizonylatNyilvantartas> nyilv = fajta.nyilv();
                nyilv->show();
                nyilv->ModositBtn->click();
                EXPECT_FALSE(NemNyiltMeg());
                if (parancsTalalkozik) {
                    EXPECT_EQ(uzenetek, QStringList{MasolatElveszett});
                } else {
                    EXPECT_EQ(uzenetek.size(), 4);
                    EXPECT_EQ(uzenetek.mid(1), (QStringList{Helyreallitva, AblakokBezarasa, MasolatElveszett}));
                }
                EXPECT_FALSE(nyitvaMaradt);
                EXPECT_EQ(tablak(fajta.fejTabla), elotte);
                m_messages->clear();
            }
}

// A new document of each kind from the main window's menu, whose preparation is the first to meet
// the broken connection: the reconnection speaks, and no editor opens, nor a window of it half made.
TEST_F(ParancsKapcsolatVesztes, NewDocumentMeetingTheLossOpensNothing)
{
    const struct {
        const char *nev;
        QAction *TMainForm::*menu;
    } menuk[] = {
        {"receipt", &TMainForm::UjBevetelezesAct},
        {"delivery note", &TMainForm::UjKiadasAct},
        {"transfer", &TMainForm::UjAtadasAct},
        {"stocktake correction", &TMainForm::UjLeltarAct},
    };
    for (const auto &m : menuk) {
        SCOPED_TRACE(m.nev);
        QString megnyilt;
        HaMegnyilik([&](QDialog *d) {
            megnyilt = d->windowTitle();
            m_messages->answer(QMessageBox::Yes);
        });
        KapcsolatokBontasa(m_database, m_systemDatabase);
        // As the user's click comes, through the application's event handling.
        bool lefutott = false;
        QTimer::singleShot(0, m_mainForm.get(), [&] {
            const auto vege = qScopeGuard([&] { lefutott = true; });
            (m_mainForm.get()->*m.menu)->trigger();
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return lefutott; }, 10000));
        EXPECT_TRUE(NemNyiltMeg()) << megnyilt.toStdString();
        EXPECT_EQ(m_messages->texts(), (QStringList{Megszakadt(), Helyreallitva, AblakokBezarasa}));
        m_messages->clear();
    }
}

// The connection is lost while the editor loads: a table it reads is locked by another session, and
// the server ends the program's process that waits for it. A new document of each kind from the
// menu and from its register's "Új" waits for the header table; a saved one from its register's
// "Módosítás" for the lines (the register reads the header itself before the editor opens). The
// reconnection speaks, no editor opens, nothing is written, and the register is left to work with.
TEST_F(ParancsKapcsolatVesztes, EditorLosingTheConnectionWhileItLoadsOpensNothing)
{
    bizonylat(QStringLiteral("bevetbizonylat"), QStringLiteral("+"), 1);
    bizonylat(QStringLiteral("szallitolevel"), QStringLiteral("Z"), -1);
    atadas();
    leltar();
    const struct {
        Fajta fajta;
        QAction *TMainForm::*menu;
    } fajtak[] = {
        {{"receipt", Bevetel, QStringLiteral("bevetbizonylat"), [] { return std::make_unique<TBevetelezesnyilvForm>(); }},
         &TMainForm::UjBevetelezesAct},
        {{"delivery note", Kiadas, QStringLiteral("szallitolevel"), [] { return std::make_unique<TSzallitolevelnyilvForm>(); }},
         &TMainForm::UjKiadasAct},
        {{"transfer", Atadas, QStringLiteral("atadas"), [] { return std::make_unique<TAtadasnyilvForm>(); }}, &TMainForm::UjAtadasAct},
        {{"stocktake correction", Leltar, QStringLiteral("leltar"), [] { return std::make_unique<TLeltarnyilvForm>(); }},
         &TMainForm::UjLeltarAct},
    };
    enum Ut { Menu, NyilvantartasUj, NyilvantartasModositas };
    const char *const utak[] = {" from the menu", ", the register's Új", ", the register's Módosítás"};
    for (const auto &f : fajtak)
        for (const Ut ut : {Menu, NyilvantartasUj, NyilvantartasModositas}) {
            SCOPED_TRACE(std::string(f.fajta.nev) + utak[ut]);
            const QStringList elotte = tablak(f.fajta.fejTabla);
            std::unique_ptr<BizonylatNyilvantartas> nyilv;
            if (ut != Menu) {
                nyilv = f.fajta.nyilv();
                nyilv->show();
            }
            QString megnyilt;
            HaMegnyilik([&](QDialog *d) {
                megnyilt = d->windowTitle();
                m_messages->answer(QMessageBox::Yes);
            });
            VarakozasMegszakitasa megszakitas(m_database, ut == NyilvantartasModositas ? QStringLiteral("biztetel") : f.fajta.fejTabla);
            // As the user's click comes, through the application's event handling.
            bool lefutott = false;
            QTimer::singleShot(0, m_mainForm.get(), [&] {
                const auto vege = qScopeGuard([&] { lefutott = true; });
                if (ut == Menu)
                    (m_mainForm.get()->*f.menu)->trigger();
                else
                    (ut == NyilvantartasUj ? nyilv->UjBtn : nyilv->ModositBtn)->click();
            });
            ASSERT_TRUE(QTest::qWaitFor([&] { return lefutott; }, 20000));
            EXPECT_TRUE(megszakitas.varakozott());
            EXPECT_TRUE(NemNyiltMeg()) << megnyilt.toStdString();
            EXPECT_EQ(m_messages->texts(), (QStringList{Megszakadt(), Helyreallitva, AblakokBezarasa}));
            EXPECT_EQ(tablak(f.fajta.fejTabla), elotte);
            if (nyilv) {
                EXPECT_TRUE(nyilv->wwDBGrid1->isEnabled());
                EXPECT_TRUE(nyilv->isVisible());
            }
            m_messages->clear();
        }
}

// Through the menu: the connection breaks under a new stocktake correction and its command meets it.
// The user hears of it once, in Save's words, and the correction the menu opens next starts whole:
// with its title and warehouse, and no word of a copy it never had.
TEST_F(ParancsKapcsolatVesztes, MenuEditorTellsTheLossOnceAndTheNextStartsWhole)
{
    bool nyitvaMaradt = true;
    HaMegnyilik([&](QDialog *d) {
        auto *szerkeszto = static_cast<BizonylatSzerkeszto *>(d);
        KapcsolatokBontasa(m_database, m_systemDatabase);
        HaMegnyilik([](QDialog *) {});
        QTimer::singleShot(0, szerkeszto, [szerkeszto] { gomb(QStringLiteral("Új tétel"))(*szerkeszto); });
        QTest::qWait(100);
        EXPECT_TRUE(NemNyiltMeg());
        nyitvaMaradt = szerkeszto->isVisible();
    });
    m_mainForm->UjLeltarAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_FALSE(nyitvaMaradt);
    EXPECT_EQ(m_messages->texts(), QStringList{MasolatElveszett});
    m_messages->clear();

    QString cim, raktar;
    HaMegnyilik([&](QDialog *d) {
        auto *szerkeszto = static_cast<TLeltarKiallitForm *>(d);
        QTest::qWait(100);
        cim = szerkeszto->windowTitle();
        raktar = szerkeszto->DBRaktarCombo->currentText();
        m_messages->answer(QMessageBox::Yes);
        szerkeszto->reject();
    });
    m_mainForm->UjLeltarAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(cim, QStringLiteral("Új leltárkorrekció rögzítése"));
    EXPECT_EQ(raktar, QStringLiteral("Főraktár"));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")});
}

// The message boxes as the user sees them on a real screen, in place of the scripted answers, each
// closed with Enter once it has the focus; their texts in uzenetek.
class KepernyosUzenetek {
public:
    explicit KepernyosUzenetek(ui::MessageService *forgatokonyv)
        : m_forgatokonyv(forgatokonyv)
    {
        ui::setMessageService(nullptr);
        QObject::connect(&m_dobozok, &QTimer::timeout, [this] {
            auto *doboz = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!doboz || doboz == m_elozo || !doboz->isVisible())
                return;
            m_elozo = doboz;
            uzenetek << doboz->text();
            if (!QTest::qWaitForWindowActive(doboz)) {
                ADD_FAILURE() << "no focus on " << doboz->text().toStdString();
                doboz->accept();
                return;
            }
            KepernyoBillentyu("Return");
        });
        m_dobozok.start(20);
    }
    ~KepernyosUzenetek() { ui::setMessageService(m_forgatokonyv); }
    KepernyosUzenetek(const KepernyosUzenetek &) = delete;
    KepernyosUzenetek &operator=(const KepernyosUzenetek &) = delete;

    QStringList uzenetek;

private:
    ui::MessageService *m_forgatokonyv;
    QPointer<QMessageBox> m_elozo;
    QTimer m_dobozok;
};

// The window Qt counts active, for a failure's message.
std::string AktivAblak()
{
    return QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "no window active";
}

// On a real screen, where the window manager gives the focus, with the message boxes the user sees:
// after the messages of a lost connection the keys work at once, in the window the user was in while
// it stays, and in the main window once it closed.
// A new stocktake correction opened from the menu meets the loss with its command key, Ins, or
// another window met it first: then its three messages come while the user is in the correction,
// which keeps the keys, and Ins there tells that its copy is lost. Alt+L then opens the main
// window's "Leltár" menu.
TEST_F(ParancsKapcsolatVesztes, DISABLED_TheKeysWorkAfterTheMessages)
{
    KepernyosUzenetek dobozok(m_messages.get());
    m_mainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_mainForm.get()));

    for (const bool parancsTalalkozik : {true, false}) {
        SCOPED_TRACE(parancsTalalkozik ? "met by the command" : "restored before");
        dobozok.uzenetek.clear();
        bool aktivMaradt = false;
        bool nyitvaMaradt = true;
        HaMegnyilik([&](QDialog *d) {
            auto *szerkeszto = static_cast<BizonylatSzerkeszto *>(d);
            szerkeszto->Grid->setFocus();
            KapcsolatokBontasa(m_database, m_systemDatabase);
            if (!parancsTalalkozik) {
                MasikAblakUtasitasa();
                aktivMaradt = QTest::qWaitFor([&] { return dobozok.uzenetek.size() == 3 && szerkeszto->isActiveWindow(); }, 5000);
            }
            KepernyoBillentyu("Insert");
            nyitvaMaradt = !QTest::qWaitFor([&] { return !szerkeszto->isVisible(); }, 5000);
        });
        m_mainForm->UjLeltarAct->trigger();
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_FALSE(nyitvaMaradt);
        if (parancsTalalkozik) {
            EXPECT_EQ(dobozok.uzenetek, QStringList{MasolatElveszett});
        } else {
            EXPECT_TRUE(aktivMaradt);
            ASSERT_EQ(dobozok.uzenetek.size(), 4);
            EXPECT_EQ(dobozok.uzenetek.mid(1), (QStringList{Helyreallitva, AblakokBezarasa, MasolatElveszett}));
        }
        KepernyoBillentyu("alt+l");
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_mainForm->LeltarMenu->isVisible(); }, 5000)) << AktivAblak();
        m_mainForm->LeltarMenu->close();
    }
}

// A new receipt, delivery note or stocktake correction chosen by keys from the main window's menu
// meets the lost connection before its editor shows: its three messages come over the main window,
// each closed with Enter, and the main window has the keys again, with a window manager and without
// one: Alt+L opens its "Leltár" menu.
TEST_F(ParancsKapcsolatVesztes, DISABLED_TheMainWindowHasTheKeysAfterANewDocumentsMessages)
{
    KepernyosUzenetek dobozok(m_messages.get());
    m_mainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_mainForm.get()));
    const struct {
        const char *nev;
        const char *billentyu;
        QMenu *TMainForm::*menu;
        QAction *TMainForm::*parancs;
    } menuk[] = {
        {"receipt", "alt+b", &TMainForm::BevetelezesMenu, &TMainForm::UjBevetelezesAct},
        {"delivery note", "alt+k", &TMainForm::KiadasMenu, &TMainForm::UjKiadasAct},
        {"stocktake correction", "alt+l", &TMainForm::LeltarMenu, &TMainForm::UjLeltarAct},
    };
    for (const auto &m : menuk) {
        SCOPED_TRACE(m.nev);
        dobozok.uzenetek.clear();
        KapcsolatokBontasa(m_database, m_systemDatabase);
        QMenu *menu = m_mainForm.get()->*m.menu;
        QAction *parancs = m_mainForm.get()->*m.parancs;
        KepernyoBillentyu(m.billentyu);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000)) << AktivAblak();
        for (int i = 0; i < 3 && menu->activeAction() != parancs; ++i)
            KepernyoBillentyu("Down");
        ASSERT_EQ(menu->activeAction(), parancs);
        KepernyoBillentyu("Return");
        EXPECT_TRUE(QTest::qWaitFor([&] { return dobozok.uzenetek.size() == 3 && !QApplication::activeModalWidget(); }, 10000));
        EXPECT_EQ(dobozok.uzenetek, (QStringList{Megszakadt(), Helyreallitva, AblakokBezarasa}));
        KepernyoBillentyu("alt+l");
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_mainForm->LeltarMenu->isVisible(); }, 5000)) << AktivAblak();
        m_mainForm->LeltarMenu->close();
    }
}

} // namespace

TEST(KapcsolatVesztesKepernyon, KeysAfterTheMessages)
{
    ValodiKepernyon(QStringLiteral("ParancsKapcsolatVesztes.DISABLED_*"), QSize(1366, 768));
}

// Without a window manager nobody hands the keyboard on as a message box goes: the program does.
TEST(KapcsolatVesztesKepernyon, KeysAfterTheMessagesWithoutAWindowManager)
{
    ValodiKepernyon(QStringLiteral("ParancsKapcsolatVesztes.DISABLED_TheMainWindowHasTheKeys*"), QSize(1366, 768), Asztal::KezeloNelkul);
}
