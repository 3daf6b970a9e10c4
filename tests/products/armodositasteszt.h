#pragma once

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "products/termeknyilv.h"
#include "core/filters/termekszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"

#include <QAction>
#include <QLineEdit>

#include <memory>

// A dialog that changes the prices of many products (Dialogus), over the product register it reads,
// which lists what the filter dialog selects; prices with no decimals unless a case says otherwise.
// A second workstation's connection is opened on request.
template <class Dialogus>
class ArModositasTeszt : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        Futas.EgysegarTizedes = 0;
        m_nyilv = std::make_unique<TTermeknyilvForm>();
        m_nyilv->Szures->SzuresTorlese();
    }
    void TearDown() override
    {
        m_dialog.reset();
        m_nyilv.reset();
        db::close(MasikKapcsolat);
        QSqlDatabase::removeDatabase(MasikKapcsolat);
        KeszletTeszt::TearDown();
    }

    int termek(const QString &nev, double netto, double brutto, int afakod = 1)
    {
        return db::scalar(mainDb(),
                          QStringLiteral("insert into termek (megnevezes, mee, nettoar, bruttoar, afakod) values (?, 'db', ?, ?, ?) returning id"),
                          {nev, netto, brutto, afakod})
            .toInt();
    }
    // The register with the dialog over it.
    Dialogus &nyitas()
    {
        m_dialog.reset();
        m_nyilv->hide();
        m_nyilv->show();
        m_dialog = std::make_unique<Dialogus>(m_nyilv.get());
        m_dialog->show();
        return *m_dialog;
    }
    QSqlDatabase masikKapcsolat()
    {
        const db::OpenResult opened = db::open(MasikKapcsolat, TestServer::instance().params(m_database));
        EXPECT_TRUE(opened.ok) << opened.errorText.toStdString();
        return db::connection(MasikKapcsolat);
    }

    // The register's command needs both its own right jog and the right of changing prices, and
    // offers nothing over an empty list; the dialog does not open then.
    void parancsFeltetelei(QAction *parancs, const QString &jog)
    {
        for (const QString &kod : {jog, QStringLiteral("ARMODOSITAS")}) {
            SCOPED_TRACE(kod.toStdString());
            const int felhasznalo = felhasznaloRogzites(kod.toLower(), kod);
            jogRogzites(m_cegId, felhasznalo, kod);
            bejelentkezes(felhasznalo);
            m_messages->clear();
            HaMegnyilik([](QDialog *) { ADD_FAILURE() << "opened without the right"; });
            parancs->trigger();
            EXPECT_TRUE(NemNyiltMeg());
            EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
        }
        bejelentkezes(1);
        m_nyilv->Szures->megnevezes->setText(QStringLiteral("nincs ilyen"));
        m_nyilv->Frissites();
        m_messages->clear();
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "opened over an empty list"; });
        parancs->trigger();
        EXPECT_TRUE(NemNyiltMeg());
        EXPECT_TRUE(m_messages->texts().isEmpty());
    }

    inline static const QString MasikKapcsolat = QStringLiteral("MasikMunkaallomas");
    std::unique_ptr<TTermeknyilvForm> m_nyilv;
    std::unique_ptr<Dialogus> m_dialog;
};
