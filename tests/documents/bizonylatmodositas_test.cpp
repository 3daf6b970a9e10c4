#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/widgets/osszegmezo.h"
#include "documents/atadaskiallit.h"
#include "documents/atadasnyilv.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyilv.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarkiallittetel.h"
#include "documents/leltarnyilv.h"
#include "documents/szallitolevelkiallit.h"
#include "documents/szallitolevelnyilv.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"

#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

namespace {

const QDate Kelt(2024, 3, 1);

// A saved document of each kind, opened for modification from its own register the way a user
// does it: the register's "Módosítás" button or Enter on its row. The line of Alma (5 pieces, or a
// stocktake difference of +2) is changed to 7 (+3) in the line dialog and the document is saved.
class BizonylatModositas : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_alma = termek(QStringLiteral("Alma"));
    }

    struct Fajta {
        const char *nev;
        QString tipus;
        std::function<int()> mentett;           // the saved document's id
        std::function<std::unique_ptr<BizonylatNyilvantartas>()> nyilv;
        std::function<void(QDialog *)> sorModositas;                 // in the editor: the line changed
        QStringList tarolt;                                          // raktarid:mennyiseg:keszletvaltozas
    };

    int bizonylat(const QString &tabla, const QString &tipus, int elojel)
    {
        const int id = fej(tabla, Kelt);
        sql(QStringLiteral("update %1 set kiallitoadatok='1011 Budapest' where id=%2").arg(tabla).arg(id));
        sor(tipus, id, m_foraktar, m_alma, 5, 5 * elojel, 100, Kelt, 127);
        return id;
    }

    static void tetelModositas(QDialog *szerkeszto)
    {
        auto *f = static_cast<BizonylatKiallitas *>(szerkeszto);
        f->Grid->selectRow(0);
        HaMegnyilik([f](QDialog *) {
            f->TetelForm->EditMennyiseg->setErtek(7);
            emit f->TetelForm->EditMennyiseg->editingFinished();
            f->TetelForm->ActRendbenExecute();
        });
        f->Modositas();
        EXPECT_FALSE(NemNyiltMeg());
    }

    QString raktarak(const QString &s) const
    {
        return QString(s).replace(QLatin1String("F"), QString::number(m_foraktar)).replace(QLatin1String("B"), QString::number(m_bolt));
    }

    int m_bolt = 0;
    int m_alma = 0;
};

TEST_F(BizonylatModositas, RegisterModifiesTheSavedDocument)
{
    const Fajta fajtak[] = {
        {"receipt", QStringLiteral("+"), [this] { return bizonylat(QStringLiteral("bevetbizonylat"), QStringLiteral("+"), 1); },
         [] { return std::make_unique<TBevetelezesnyilvForm>(); }, tetelModositas,
         {QStringLiteral("F:7:7")}},
        {"delivery note", QStringLiteral("Z"),
         [this] { return bizonylat(QStringLiteral("szallitolevel"), QStringLiteral("Z"), -1); },
         [] { return std::make_unique<TSzallitolevelnyilvForm>(); },
         tetelModositas, {QStringLiteral("F:7:-7")}},
        {"transfer", QStringLiteral("A"),
         [this] {
             const int id = db::scalar(mainDb(), QStringLiteral("insert into atadas (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, "
                                                                  "forrasraktar, celraktar, kelt, tizedesbeallitasok) values ('A-1', 2024, 1, "
                                                                  "'Teszt Kft', '1011 Budapest', ?, ?, ?, '2200') returning id"),
                                         {m_foraktar, m_bolt, Kelt})
                                .toInt();
             sor(QStringLiteral("A"), id, m_foraktar, m_alma, 5, -5, 100, Kelt, 127);
             sor(QStringLiteral("A"), id, m_bolt, m_alma, 5, 5, 100, Kelt, 127);
             return id;
         },
         [] { return std::make_unique<TAtadasnyilvForm>(); }, tetelModositas,
         {QStringLiteral("F:7:-7"), QStringLiteral("B:7:7")}},
        {"stocktake correction", QStringLiteral("L"),
         [this] {
             sql(QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) values (1, '2024-03-01', 'Leltár', %1, '2000')")
                       .arg(m_foraktar));
             sor(QStringLiteral("L"), 1, m_foraktar, m_alma, 2, 2, 0, Kelt);
             return 1;
         },
         [] { return std::make_unique<TLeltarnyilvForm>(); },
         [](QDialog *szerkeszto) {
             auto *f = static_cast<TLeltarKiallitForm *>(szerkeszto);
             f->Grid->selectRow(0);
             HaMegnyilik([f](QDialog *) {
                 f->TetelForm->ValosKeszlet->setErtek(f->TetelForm->GepiKeszletErtek() + 3);
                 f->TetelForm->ValosKeszletKilepes();
                 f->TetelForm->OKBtn->click();
             });
             f->Modositas();
             EXPECT_FALSE(NemNyiltMeg());
         },
         {QStringLiteral("F:3:3")}},
    };
    const struct {
        const char *nev;
        std::function<void(BizonylatNyilvantartas &)> parancs;
    } parancsok[] = {
        {"Módosítás button", [](BizonylatNyilvantartas &w) { w.ModositBtn->click(); }},
        {"Enter on the row",
         [](BizonylatNyilvantartas &w) {
             w.wwDBGrid1->setFocus();
             QTest::keyClick(w.wwDBGrid1, Qt::Key_Return);
         }},
    };
    for (const Fajta &fajta : fajtak) {
        for (const auto &parancs : parancsok) {
            SCOPED_TRACE(std::string(fajta.nev) + ", " + parancs.nev);
            const int id = fajta.mentett();
            const auto nyilv = fajta.nyilv();
            nyilv->show();
            bool megnyilt = false;
            HaMegnyilik([&](QDialog *szerkeszto) {
                megnyilt = true;
                EXPECT_EQ(m_messages->texts(), QStringList());
                fajta.sorModositas(szerkeszto);
                static_cast<BizonylatSzerkeszto *>(szerkeszto)->MentesBtn->click();
            });
            parancs.parancs(*nyilv);
            EXPECT_TRUE(megnyilt);
            EXPECT_FALSE(NemNyiltMeg());
            EXPECT_EQ(m_messages->texts(), QStringList());
            QStringList tarolt;
            for (const QString &s : fajta.tarolt)
                tarolt << raktarak(s);
            EXPECT_EQ(sorok(QStringLiteral("select raktarid || ':' || mennyiseg::float8 || ':' || keszletvaltozas::float8 from biztetel "
                                           "where fejtipus='%1' and fejid=%2 order by raktarid")
                                .arg(fajta.tipus)
                                .arg(id)),
                      tarolt);
            EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from biztetel where fejtipus=?"), {fajta.tipus}).toInt(), fajta.tarolt.size());
            m_messages->clear();
            sql(QStringLiteral("delete from biztetel; delete from bevetbizonylat; delete from szallitolevel; delete from atadas; delete from leltar"));
        }
    }
}

} // namespace
