#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyilv.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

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

    // The editor's Save, pressed as a click is handled: an error reaches the application's handler.
    static void mentesKattintas(BizonylatSzerkeszto *szerkeszto)
    {
        QTimer::singleShot(0, szerkeszto->MentesBtn, &QPushButton::click);
        QTest::qWait(100);
    }

    QStringList tetelek() const
    {
        return sorok(QStringLiteral("select mennyiseg from biztetel where fejtipus='+' and fejid=%1").arg(m_bevetel));
    }

    int m_alma = 0;
    int m_bevetel = 0;
    std::unique_ptr<TBevetelezesnyilvForm> m_nyilv;
};

// The edited copy went with the broken connection: after the reconnection Save tells the user so
// and closes the editor without writing anything.
TEST_F(KapcsolatVesztes, SaveAfterReconnectionWritesNothing)
{
    QStringList helyreallitas;
    bool nyitvaMaradt = true;
    HaMegnyilik([&](QDialog *d) {
        auto *szerkeszto = static_cast<BizonylatSzerkeszto *>(d);
        TestServer::instance().terminateConnections(m_database);
        TestServer::instance().terminateConnections(m_systemDatabase);
        mentesKattintas(szerkeszto);
        helyreallitas = m_messages->texts();
        m_messages->clear();
        szerkeszto->MentesBtn->click();
        nyitvaMaradt = szerkeszto->isVisible();
    });
    m_nyilv->ModositBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
    ASSERT_EQ(helyreallitas.size(), 3);
    EXPECT_EQ(helyreallitas.at(1), QStringLiteral("A hálózati kapcsolat helyreállítása sikeresen befejeződött!"));
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("A bizonylat mentése nem sikerült, mert időközben megszakadt a kapcsolat a kiszolgálóval, és a "
                                         "szerkesztett adatok elvesztek! Az ablak most bezárul, kérem, rögzítse újra a bizonylatot!")});
    EXPECT_FALSE(nyitvaMaradt);
    EXPECT_EQ(tetelek(), QStringList{QStringLiteral("5")});
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select buildno from bevetbizonylat where id=?"), {m_bevetel}).toInt(), 0);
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
        mentesKattintas(szerkeszto);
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

} // namespace
