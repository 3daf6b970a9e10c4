#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyilv.h"
#include "documents/bizonylatszures.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"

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
        m_szuro = std::make_unique<TBevetelezesSzuresForm>();
        m_nyilv = std::make_unique<TBevetelezesnyilvForm>();
        m_nyilv->show();
    }
    void TearDown() override
    {
        m_nyilv.reset();
        m_szuro.reset();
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
    std::unique_ptr<TBevetelezesSzuresForm> m_szuro;
    std::unique_ptr<TBevetelezesnyilvForm> m_nyilv;
};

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
    TestServer::instance().startServer();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_TRUE(bezarult);
    ASSERT_FALSE(m_messages->texts().isEmpty());
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A hálózati kapcsolat helyreállítása nem sikerült, a program leáll!"));
    EXPECT_TRUE(m_mainForm->ProgramLeallitva());
}

} // namespace
