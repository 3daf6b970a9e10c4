/*
 * Drives the document style dialog on a company database and checks what it shows, refuses and
 * stores. SetUp removes the nine style keys, tarolt may then store some of them, and only after
 * that does nyitas build the dialog, so stored values have to be in place first. After a click or
 * F10, stilus and beallitasok read the settings table back and the tests compare it with what the
 * widgets held.
 */
#include "core/common.h"
#include "app/stilusbeall.h"
#include "platform/db/query.h"
#include "platform/report/fonts.h"
#include "tests/fixture/cegteszt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

const QString DoltSzabaly = QStringLiteral("Esztétikai okok miatt a dőlt betűs megjegyzést csak akkor kapcsolhatja ki, ha a tétel elnevezés "
                                           "kiemelése vastag betűs!");

// The order is a rule: stilus() returns its values by it, so index 0 is the font, 1 and 2 are bold
// names and italic notes, and the last is the hatching colour. A key inserted in the middle shifts
// every expected list below.
const QStringList StilusKulcsok{QStringLiteral("Bizonylat font name"),
                                QStringLiteral("Tételnév vastag kiemelés"),
                                QStringLiteral("Tétel megjegyzés italic"),
                                QStringLiteral("Bizonylat rácsozás"),
                                QStringLiteral("Bizonylat sorok sorszamozasa"),
                                QStringLiteral("Mennyisegek osszegzese"),
                                QStringLiteral("Keret megjelenitese"),
                                QStringLiteral("Fejléc minden oldalon"),
                                QStringLiteral("Bizonylat nyomtatás brush")};

} // namespace

// The style dialog of the entered company, whose style keys are not stored yet.
class StilusBeallitas : public CegTeszt {
protected:
    void SetUp() override
    {
        CegTeszt::SetUp();
        // Without these rows the dialog has to fall back on its own defaults, which the first test
        // relies on.
        for (const QString &kulcs : StilusKulcsok)
            db::exec(mainDb(), QStringLiteral("delete from beallitasok where cim=?"), {kulcs});
    }
    void TearDown() override
    {
        // The dialog goes while the company set up by the base class still exists.
        m_dialog.reset();
        CegTeszt::TearDown();
    }

    TStilusBeallForm &nyitas()
    {
        // The new dialog is built before the assignment destroys the former one, so a reference
        // from an earlier call is dead after this line.
        m_dialog = std::make_unique<TStilusBeallForm>(nullptr);
        m_dialog->show();
        return *m_dialog;
    }
    // A plain insert: the key must not be stored yet, which SetUp ensures for the style keys.
    void tarolt(const QString &kulcs, const QString &ertek) const
    {
        db::exec(mainDb(), QStringLiteral("insert into beallitasok (cim, ertek) values (?, ?)"), {kulcs, ertek});
    }
    // Every company setting, key to value.
    QMap<QString, QString> beallitasok() const
    {
        QMap<QString, QString> sorok;
        QSqlQuery query = db::exec(mainDb(), QStringLiteral("select cim, ertek from beallitasok"));
        while (query.next())
            sorok.insert(query.value(0).toString(), query.value(1).toString());
        return sorok;
    }
    // The stored values in the order of StilusKulcsok. "(nincs)" marks a key with no row, which
    // keeps it apart from a key stored with an empty value.
    QStringList stilus() const
    {
        const QMap<QString, QString> sorok = beallitasok();
        QStringList ertekek;
        for (const QString &kulcs : StilusKulcsok)
            ertekek << sorok.value(kulcs, QStringLiteral("(nincs)"));
        return ertekek;
    }

    std::unique_ptr<TStilusBeallForm> m_dialog;
};

TEST_F(StilusBeallitas, ShowsTheDefaultsAndSavesEveryKeyInOrder)
{
    ScriptedColorDialogs szinek;
    // The answer is queued now because the colour dialog opens inside the later click.
    szinek.answer(QColor(1, 2, 3));
    TStilusBeallForm &d = nyitas();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Bizonylat stílus beállítása"));
    EXPECT_EQ(d.focusWidget(), d.BetutipusBiz);
    const QList<QCheckBox *> dobozok{d.CBNevVastag, d.CBMegjegyDolt, d.CBRacsozas, d.CBSorszamozas, d.CBMennySum, d.CBkeret,
                                     d.CBFejlecMindenOldalon};
    QList<bool> pipak;
    for (QCheckBox *doboz : dobozok)
        pipak << doboz->isChecked();
    // In the order of dobozok: the first four are ticked by default, the last three are not.
    EXPECT_EQ(pipak, (QList<bool>{true, true, true, true, false, false, false}));
    EXPECT_EQ(d.SatirSzin(), QColor(0xD3, 0xDB, 0xF8));

    d.CBRacsozas->setChecked(false);
    d.CBkeret->setChecked(true);
    QTest::mouseClick(d.CO_bizonylatsatir, Qt::LeftButton);
    // The colour dialog starts from the colour in use, here still the default.
    EXPECT_EQ(szinek.initials(), QList<QColor>{QColor(0xD3, 0xDB, 0xF8)});
    QTest::keyClick(&d, Qt::Key_F10);

    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(m_messages->texts().isEmpty());
    // Colours are stored as one decimal number with red in the lowest byte: 1 + 2*256 + 3*65536 =
    // 197121.
    EXPECT_EQ(stilus(), (QStringList{d.BetutipusBiz->currentText(), "1", "1", "0", "1", "0", "1", "0", "197121"}));
}

// The font list holds only installed fonts: a stored font that is missing here shows the
// print default, and saving stores the font shown.
TEST_F(StilusBeallitas, AFontNotInstalledShowsPalatinoAndSavingStoresIt)
{
    // The case needs a stored font that is missing; where Garamond exists there is nothing to
    // test.
    if (report::fontInstalled(QStringLiteral("Garamond")))
        GTEST_SKIP() << "Garamond is installed here";
    ASSERT_TRUE(report::fontInstalled(QStringLiteral("Palatino Linotype")));
    tarolt(QStringLiteral("Bizonylat font name"), QStringLiteral("Garamond"));
    TStilusBeallForm &d = nyitas();
    EXPECT_EQ(d.BetutipusBiz->findText(QStringLiteral("Garamond")), -1);
    EXPECT_EQ(d.BetutipusBiz->currentText(), QStringLiteral("Palatino Linotype"));
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    EXPECT_EQ(stilus().first(), QStringLiteral("Palatino Linotype"));
}

TEST_F(StilusBeallitas, ItalicNotesMayBeSwitchedOffOnlyWithBoldNames)
{
    struct Eset {
        bool vastag;
        bool dolt;
        bool elfogadva;
    };
    // Bold off with italic off is the one refused pair; both on is what the first test saves as
    // the default.
    for (const Eset e : {Eset{false, true, true}, Eset{true, false, true}, Eset{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "vastag " << e.vastag << ", dőlt " << e.dolt);
        m_messages->clear();
        // An accepted round leaves its rows behind, and the refused round expects all nine keys to
        // be absent.
        for (const QString &kulcs : StilusKulcsok)
            db::exec(mainDb(), QStringLiteral("delete from beallitasok where cim=?"), {kulcs});
        TStilusBeallForm &d = nyitas();
        d.activateWindow();
        // The focus is checked further down, so the round goes on only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.CBNevVastag->setChecked(e.vastag);
        d.CBMegjegyDolt->setChecked(e.dolt);
        QTest::keyClick(&d, Qt::Key_F10);
        if (e.elfogadva) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_TRUE(m_messages->texts().isEmpty());
            EXPECT_EQ(stilus().mid(1, 2), (QStringList{BoolSzoveg(e.vastag), BoolSzoveg(e.dolt)}));
        } else {
            // A refusal leaves the dialog open, with the focus on the box to correct and no key
            // written, not even those that were in order.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(m_messages->texts(), QStringList{DoltSzabaly});
            EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Figyelmeztetés"));
            EXPECT_EQ(d.focusWidget(), d.CBMegjegyDolt);
            EXPECT_EQ(stilus(), QStringList(StilusKulcsok.size(), QStringLiteral("(nincs)")));
        }
    }
}

TEST_F(StilusBeallitas, CancelWritesNothing)
{
    tarolt(QStringLiteral("Mennyisegek osszegzese"), QStringLiteral("1"));
    tarolt(QStringLiteral("Bizonylat nyomtatás brush"), QStringLiteral("255"));
    // The whole settings table is kept for comparison, so a write to a key outside the style list
    // would show too.
    const QMap<QString, QString> elotte = beallitasok();
    ScriptedColorDialogs szinek;
    szinek.answer(QColor(0, 0, 255));
    TStilusBeallForm &d = nyitas();
    EXPECT_TRUE(d.CBMennySum->isChecked());
    // 255 is 0x0000FF; the low byte is red, so the stored number reads as pure red and not as
    // blue.
    EXPECT_EQ(d.SatirSzin(), QColor(255, 0, 0));
    d.CBMennySum->setChecked(false);
    d.CBFejlecMindenOldalon->setChecked(true);
    QTest::mouseClick(d.CO_bizonylatsatir, Qt::LeftButton);
    // The chosen colour changes the dialog at once, which proves that there was something for
    // Cancel to drop.
    EXPECT_EQ(d.SatirSzin(), QColor(0, 0, 255));
    QTest::mouseClick(d.MegseBtn, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(beallitasok(), elotte);
}
