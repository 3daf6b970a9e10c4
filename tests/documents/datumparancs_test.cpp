#include "app/main.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/widgets/datumvalaszto.h"
#include "documents/bizonylatkiallit.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/scripted.h"
#include "tests/fixture/valodikepernyo.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// A new receipt opened by its menu item on 2026.11.30, the latest date it takes, with a line of
// Alma chosen in its grid and a partner, saved by F10 without the print question.
class DatumParancs : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        cegCim();
        BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
        sys::setClock([] { return QDateTime(QDate(2026, 11, 30), QTime(9, 0)); });
        m_alma = termek(QStringLiteral("Alma"));
        m_partner = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values ('Vasko Kft') returning id")).toInt();
        m_mainForm->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_mainForm.get()));
    }
    void TearDown() override
    {
        sys::setClock({});
        KeszletTeszt::TearDown();
    }

    void parancsBillentyuk();

    int m_alma = 0;
    int m_partner = 0;
};

} // namespace

// A key that runs a command of the receipt waits on the date being typed, also one the date field
// has a use of its own for (Ctrl+Ins, the copy of the chosen line, copies text too): a date refused
// keeps the command from running, a date taken lets it run, and where no command takes the key
// (Ctrl+C) the field copies the part chosen and the typing goes on. Each receipt is saved by F10:
// the date stored is the one taken, with its one line.
void DatumParancs::parancsBillentyuk()
{
    const QString kesobbi = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    const Billentyu ctrlIns{"ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, QString()};
    const Billentyu ctrlC{"ctrl+c", Qt::Key_C, Qt::ControlModifier, QStringLiteral("c")};
    const struct {
        const char *nev;
        QString elotte;   // typed from the year before the key
        Billentyu billentyu;
        QStringList uzenetek;
        QString megnyilt;   // the title of the window the key opened
        QString vagolap;
        QString utana;   // typed after the key
        QDate kelt;
    } esetek[] = {
        {"Ctrl+Ins on a year refused", QStringLiteral("2027"), ctrlIns, {kesobbi}, QString(), QStringLiteral("-"), QString(), QDate(2026, 11, 30)},
        {"Ctrl+Ins on a year taken", QStringLiteral("2025"), ctrlIns, {}, QStringLiteral("Új tétel rögzítése"), QStringLiteral("-"), QString(),
         QDate(2025, 11, 30)},
        {"Ctrl+C, no command of the receipt", QStringLiteral("2026"), ctrlC, {}, QString(), QStringLiteral("11"), QStringLiteral("1005"),
         QDate(2026, 10, 5)},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        QGuiApplication::clipboard()->setText(QStringLiteral("-"));
        const int bizonylatok = db::scalar(mainDb(), QStringLiteral("select count(*) from bevetbizonylat")).toInt();
        HaMegnyilik([&](QDialog *d) {
            auto *b = dynamic_cast<BizonylatKiallitas *>(d);
            ASSERT_TRUE(b);
            Aktivalasig(b);
            b->UgyfelAdatokBeallitasa(m_partner);
            tempSor(b->TetelTabla(), m_foraktar, m_alma, 1, 100);
            b->TeteladatokFrissitese();
            b->Grid->selectRow(0);
            b->KeltEdit->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(b->KeltEdit->datum(), QDate(2026, 11, 30));

            GepelesFokuszba(e.elotte);
            QString megnyilt;
            HaMegnyilik([&](QDialog *ablak) { megnyilt = ablak->windowTitle(); });
            Nyomas(b->KeltEdit, e.billentyu);
            NemNyiltMeg();
            EXPECT_EQ(megnyilt.toStdString(), e.megnyilt.toStdString());
            EXPECT_EQ(m_messages->texts().join(u'|').toStdString(), e.uzenetek.join(u'|').toStdString());
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), e.vagolap.toStdString());
            Aktivalasig(b);
            if (e.megnyilt.isEmpty()) {
                EXPECT_TRUE(b->KeltEdit->hasFocus());
            }
            GepelesFokuszba(e.utana);
            EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from %1").arg(TempTablaNev(b->TetelTabla()))).toInt(), 1);

            m_messages->clear();
            Nyomas(b->KeltEdit, {"F10", Qt::Key_F10, Qt::NoModifier, QString()});
            EXPECT_TRUE(QTest::qWaitFor([b] { return !b->isVisible(); }, 5000));
            EXPECT_EQ(m_messages->texts().join(u'|').toStdString(), "");
        });
        m_mainForm->UjBevetelezesAct->trigger();
        EXPECT_FALSE(NemNyiltMeg());
        m_messages->clear();
        ASSERT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from bevetbizonylat")).toInt(), bizonylatok + 1);
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select b.kelt, count(t.id) from bevetbizonylat b join biztetel t on t.fejid = b.id "
                                                        "where b.id = (select max(id) from bevetbizonylat) group by b.kelt"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDate().toString(Qt::ISODate).toStdString(), e.kelt.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(q.value(1).toInt(), 1);
    }
}

TEST_F(DatumParancs, ACommandKeyDoesNotRunOnARefusedDate)
{
    parancsBillentyuk();
}

TEST_F(DatumParancs, DISABLED_ACommandKeyDoesNotRunOnARefusedDateOnARealScreen)
{
    parancsBillentyuk();
}

// The keys through the X server, whose key bindings make Ctrl+Ins a copy key.
TEST(DatumParancsKepernyon, ACommandKeyDoesNotRunOnARefusedDate)
{
    ValodiKepernyon(QStringLiteral("DatumParancs.DISABLED_*"), QSize(1366, 768));
}
