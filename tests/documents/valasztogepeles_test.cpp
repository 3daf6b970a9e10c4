#include "core/lists/keresolista.h"
#include "core/lists/torzsnyilv.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bizonylatkiallittetel.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/kiallitasteszt.h"
#include "tests/fixture/testserver.h"
#include "tests/fixture/valodikepernyo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Products and partners whose codes and names a lost key would mistake for the one typed: a code
// without its last digit finds the first product, "Km" or "Ko" a partner before "Kompakt Kft.". The
// user scans: products are offered by their codes ("Termék felajánlás mező").
class ValasztoGepeles : public KiallitasTeszt<TBevetelezesKiallitForm> {
protected:
    void SetUp() override
    {
        KiallitasTeszt::SetUp();
        BeallitasIras(Beall::TermekFelajanlasMezo, QStringLiteral("TERMEKKOD"));
        sql(QStringLiteral("update termek set termekkod='5991234567890' where id=%1").arg(termek(QStringLiteral("Anya"))));
        m_csavar = termek(QStringLiteral("Csavar"));
        sql(QStringLiteral("update termek set termekkod='5991234567891' where id=%1").arg(m_csavar));
        sql(QStringLiteral("insert into ugyfel (szlanev) values ('Kmetty Kft.'), ('Kolbász Bt.'), ('Kompakt Kft.')"));
    }

    // Delivers szoveg and Enter to mezo as a scanner does: each key's press and release posted
    // into the event queue, all of them at once, or, lassan, the first key alone and the others
    // while the picker it opens builds its list (csoportokZarva). Meanwhile the events are pumped.
    // Returns what the picker's search box held when Enter came; a picker left open by the keys is
    // cancelled.
    QString szkenneles(QWidget *mezo, const QString &szoveg, bool lassan)
    {
        QString kereso = QStringLiteral("(no picker)");
        const auto tobbi = [mezo, szoveg, &kereso] {
            for (const QChar c : szoveg.mid(1))
                billentyu(mezo, 0, c);
            QMetaObject::invokeMethod(qApp, [&kereso] {
                if (auto *valaszto = EloAblak<TorzsNyilvantartas>())
                    kereso = valaszto->KeresoMezo->text();
            }, Qt::QueuedConnection);
            billentyu(mezo, Qt::Key_Return, QLatin1Char('\r'));
            elvetes();
        };
        if (lassan) {
            EXPECT_TRUE(csoportokZarva([mezo, szoveg] { billentyu(mezo, 0, szoveg.at(0)); }, tobbi));
            QCoreApplication::processEvents();
            return kereso;
        }
        billentyu(mezo, 0, szoveg.at(0));
        tobbi();
        QCoreApplication::processEvents();
        return kereso;
    }

    // Types szoveg and Enter into mezo through the X server, as a scanner does: with szunet (ms)
    // between the keys, or, when szunet is negative, the first key and the others while the picker
    // it opens builds its list. Returns what the search box of a picker the keys left open held;
    // that picker is cancelled.
    QString valodiSzkenneles(QWidget *mezo, const QString &szoveg, int szunet = -1)
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(mezo->window(), 5000));
        mezo->setFocus();
        const auto xdotool = [](const QString &parancs) {
            EXPECT_EQ(std::system(("xdotool " + parancs).toLocal8Bit().constData()), 0) << parancs.toStdString();
        };
        // The picker waits in its own event loop for keys that never come: once the typing has
        // ended and it stands open, it is cancelled.
        QString kereso;
        std::atomic<bool> begepelt = false;
        int nyitva = 0;
        QTimer ellenor;
        QObject::connect(&ellenor, &QTimer::timeout, [&] {
            auto *valaszto = qobject_cast<TorzsNyilvantartas *>(QApplication::activeModalWidget());
            if (!begepelt || !valaszto || ++nyitva < 20)
                return;
            kereso = valaszto->KeresoMezo->text();
            valaszto->reject();
        });
        ellenor.start(100);
        const auto tobbi = [&](const QString &gepelt, int kesleltetes) {
            xdotool(QStringLiteral("type --delay %1 ").arg(kesleltetes) + gepelt);
            xdotool(QStringLiteral("key Return"));
            begepelt = true;
        };
        if (szunet < 0) {
            EXPECT_TRUE(csoportokZarva([&] { xdotool(QStringLiteral("type --delay 0 ") + szoveg.left(1)); },
                                       [&] { tobbi(szoveg.mid(1), 0); }));
        } else {
            std::thread gepelo([&] { tobbi(szoveg, szunet); });
            while (!begepelt)
                QTest::qWait(1);
            gepelo.join();
        }
        QTest::qWait(200);
        return kereso;
    }

    // Runs elso once the groups both registers read are locked, and tobbi once the picker's query
    // waits for that lock (both in a thread of their own), then releases it; the events are
    // pumped meanwhile. False when the query did not come to wait.
    bool csoportokZarva(const std::function<void()> &elso, const std::function<void()> &tobbi)
    {
        // 0: running; 1: the keys given while the query waited, 2: after waiting in vain; -1: no
        // connection.
        std::atomic<int> allapot = 0;
        std::thread lassito([this, &allapot, &elso, &tobbi] {
            const QString nev = QStringLiteral("Lassito");
            if (!db::open(nev, TestServer::instance().params(m_database)).ok) {
                allapot = -1;
                return;
            }
            {
                QSqlDatabase conn = db::connection(nev);
                conn.transaction();
                db::exec(conn, QStringLiteral("lock table csoportok in access exclusive mode"));
                elso();
                bool varakozik = false;
                for (int i = 0; i < 3000 && !varakozik; ++i) {
                    varakozik = db::exists(conn, QStringLiteral("select 1 from pg_stat_activity where wait_event_type='Lock' "
                                                                "and datname=current_database() and pid<>pg_backend_pid()"));
                    if (!varakozik)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                tobbi();
                conn.commit();
                allapot = varakozik ? 1 : 2;
            }
            db::close(nev);
            QSqlDatabase::removeDatabase(nev);
        });
        while (allapot == 0) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        lassito.join();
        return allapot == 1;
    }

    // Cancels the picker the keys left open, once it stands modal and active.
    static void elvetes()
    {
        QMetaObject::invokeMethod(qApp, [] {
            auto *valaszto = EloAblak<TorzsNyilvantartas>();
            if (valaszto && valaszto->isVisible() && (QApplication::activeModalWidget() != valaszto || !valaszto->isActiveWindow()))
                elvetes();
            else if (valaszto && valaszto->isVisible())
                valaszto->reject();
        }, Qt::QueuedConnection);
    }

    // A key's press and release posted to w; a key given by its text alone is named by its letter.
    static void billentyu(QWidget *w, int key, QChar c)
    {
        if (key == 0)
            key = c.toUpper().unicode();
        for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(w, new QKeyEvent(t, key, Qt::NoModifier, QString(c)));
    }

    int m_csavar = 0;
};

const struct {
    const char *nev;
    bool lassan;
} Modok[] = {{"posted at once", false}, {"posted while the picker builds its list", true}};

} // namespace

// A scanner's code and Enter typed into the line's product name: the product picker opens on the
// first digit, its search takes every other one in order, and Enter chooses the product found.
TEST_F(ValasztoGepeles, ScannedCodeChoosesTheProductInTheLine)
{
    auto &f = nyitas();
    for (const auto &mod : Modok) {
        SCOPED_TRACE(mod.nev);
        QString kereso, nev;
        QTimer::singleShot(0, [&] {
            auto *d = EgyPeldany<TBizonylatKiallitTetelForm>();
            kereso = szkenneles(d->DBEditMegnevezes, QStringLiteral("5991234567891"), mod.lassan);
            nev = d->DBEditMegnevezes->text();
            d->reject();
        });
        f.UjTetel();
        EXPECT_EQ(kereso, QStringLiteral("5991234567891"));
        EXPECT_EQ(nev, QStringLiteral("Csavar"));
    }
    EXPECT_EQ(m_messages->texts(), QStringList());
}

// A name and Enter typed into the document's partner field: the partner picker takes every key
// after the first and Enter chooses the partner found.
TEST_F(ValasztoGepeles, TypedNameChoosesThePartnerOfTheDocument)
{
    for (const auto &mod : Modok) {
        SCOPED_TRACE(mod.nev);
        auto &f = nyitas();
        EXPECT_EQ(szkenneles(f.UgyfelNev, QStringLiteral("Kom"), mod.lassan), QStringLiteral("Kom"));
        EXPECT_EQ(f.UgyfelNev->text(), QStringLiteral("Kompakt Kft."));
        EXPECT_EQ(f.FejErtek(QStringLiteral("UGYFELID")).toInt(),
                  db::scalar(mainDb(), QStringLiteral("select id from ugyfel where szlanev='Kompakt Kft.'")).toInt());
        m_form.reset();
    }
    EXPECT_EQ(m_messages->texts(), QStringList());
}

// Enter in the search box of a picker opened by "Keresés [F3]": the search typed just before runs
// and the row it found is chosen; a text that finds nothing chooses nothing and stays.
TEST_F(ValasztoGepeles, EnterInTheSearchBoxChooses)
{
    const struct {
        const char *gepelt;
        bool nyitvaMarad;
        const char *termek;
    } esetek[] = {{"5991234567891", false, "Csavar"}, {"599x", true, ""}};
    auto &f = nyitas();
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.gepelt);
        bool nyitvaMaradt = false;
        QString nev;
        QTimer::singleShot(0, [&] {
            auto *d = EgyPeldany<TBizonylatKiallitTetelForm>();
            HaMegnyilik([&](QDialog *dialog) {
                auto *valaszto = qobject_cast<TorzsNyilvantartas *>(dialog);
                ASSERT_TRUE(valaszto);
                // The picker stands in its grid, whose first key moves into the search box.
                const QString gepelt = QLatin1String(e.gepelt);
                QTest::keyClicks(valaszto->wwDBGrid1, gepelt.left(1));
                QTest::keyClicks(valaszto->KeresoMezo, gepelt.mid(1));
                QTest::keyClick(valaszto->KeresoMezo, Qt::Key_Return);
                nyitvaMaradt = valaszto->isVisible();
                EXPECT_EQ(valaszto->KeresoMezo->text(), QLatin1String(e.gepelt));
            });
            d->KeresesBtn->click();
            EXPECT_FALSE(NemNyiltMeg());
            nev = d->DBEditMegnevezes->text();
            d->reject();
        });
        f.UjTetel();
        EXPECT_EQ(nyitvaMaradt, e.nyitvaMarad);
        EXPECT_EQ(nev, QLatin1String(e.termek));
    }
}

// The scanner's code and Enter, and a partner's name and Enter, typed through a real X server while
// the picker builds its list: there the keys wait as the window system's events of the window
// they were typed into, which the picker blocks once shown. Run by TheKeysReachThePickerOnARealScreen.
TEST_F(ValasztoGepeles, DISABLED_KeysTypedOnARealScreenReachThePicker)
{
    auto &f = nyitas();
    // The pause between keys in ms; -1: the keys come while the picker's query is held up.
    for (const int szunet : {-1, 0, 2, 5, 10}) {
        SCOPED_TRACE(szunet);
        QString kereso, nev;
        QTimer::singleShot(0, [&] {
            auto *d = EgyPeldany<TBizonylatKiallitTetelForm>();
            kereso = valodiSzkenneles(d->DBEditMegnevezes, QStringLiteral("5991234567891"), szunet);
            nev = d->DBEditMegnevezes->text();
            d->reject();
        });
        f.UjTetel();
        EXPECT_EQ(kereso, QString());
        EXPECT_EQ(nev, QStringLiteral("Csavar"));
    }

    EXPECT_EQ(valodiSzkenneles(f.UgyfelNev, QStringLiteral("Kom")), QString());
    EXPECT_EQ(f.UgyfelNev->text(), QStringLiteral("Kompakt Kft."));
    EXPECT_EQ(m_messages->texts(), QStringList());
}

TEST(ValasztoKepernyon, TheKeysReachThePickerOnARealScreen)
{
    for (const Asztal asztal : {Asztal::Openbox, Asztal::Xfwm4})
        ValodiKepernyon(QStringLiteral("ValasztoGepeles.DISABLED_*"), QSize(1366, 768), asztal);
}
