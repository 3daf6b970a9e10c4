#include "core/print/stilusbeallalap.h"
#include "platform/report/fonts.h"
#include "tests/fixture/programtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

class StilusBeallAlap : public ProgramTest {
protected:
    // Shows the dialog with the four values and presses "&Mentés" (or "Mégse").
    TStilusBeallAlapForm &nyitas(const QString &nev, int meret, int igazitas, int stilus)
    {
        m_form = std::make_unique<TStilusBeallAlapForm>(nullptr);
        m_form->BetuNev = nev;
        m_form->BetuMeret = meret;
        m_form->Igazitas = igazitas;
        m_form->BetuStilus = stilus;
        m_form->show();
        return *m_form;
    }
    std::unique_ptr<TStilusBeallAlapForm> m_form;
};

} // namespace

// What opens from the caller's four values, and what OK gives back.
TEST_F(StilusBeallAlap, ValuesInAndOut)
{
    struct Eset {
        int meret, igazitas, stilus;
        QString meretSzoveg, igazitasSzoveg;
        int vissza;   // the size OK returns
    };
    const Eset esetek[] = {
        {8, 0, 0, QStringLiteral("8"), QStringLiteral("balra"), 8},
        {15, 1, 5, QStringLiteral("7"), QStringLiteral("jobbra"), 7},   // 15 is not offered
        {72, 2, 15, QStringLiteral("72"), QStringLiteral("középre"), 72},
        {12, 9, 2, QStringLiteral("12"), QStringLiteral("balra"), 12},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.meret);
        TStilusBeallAlapForm &f = nyitas(QStringLiteral("DejaVu Sans"), e.meret, e.igazitas, e.stilus);
        EXPECT_EQ(f.BetutipusCombo->currentText(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(f.BetumeretCombo->currentText(), e.meretSzoveg);
        EXPECT_EQ(f.IgazitasCombo->currentText(), e.igazitasSzoveg);
        EXPECT_EQ(f.CBBold->isChecked(), bool(e.stilus & 1));
        EXPECT_EQ(f.CBItalic->isChecked(), bool(e.stilus & 2));
        EXPECT_EQ(f.CBUnderline->isChecked(), bool(e.stilus & 4));
        EXPECT_EQ(f.CBStrikeOut->isChecked(), bool(e.stilus & 8));
        f.OKBtn->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.BetuMeret, e.vissza);
        EXPECT_EQ(f.Igazitas, e.igazitas > 2 ? 0 : e.igazitas);
        EXPECT_EQ(f.BetuStilus, e.stilus);
    }
}

// Bold and underline give 5, nothing 0; Cancel leaves the fields as the caller set them.
TEST_F(StilusBeallAlap, StyleBitsAndCancel)
{
    TStilusBeallAlapForm &f = nyitas(QStringLiteral("DejaVu Sans"), 10, 0, 0);
    f.CBBold->setChecked(true);
    f.CBUnderline->setChecked(true);
    f.IgazitasCombo->setCurrentIndex(1);
    f.OKBtn->click();
    EXPECT_EQ(f.BetuStilus, 5);
    EXPECT_EQ(f.Igazitas, TStilusBeallAlapForm::Kozepre);

    TStilusBeallAlapForm &g = nyitas(QStringLiteral("DejaVu Sans"), 10, 1, 3);
    g.CBBold->setChecked(false);
    g.BetumeretCombo->setCurrentIndex(0);
    g.MegseBtn->click();
    EXPECT_EQ(g.result(), QDialog::Rejected);
    EXPECT_EQ(g.BetuStilus, 3);
    EXPECT_EQ(g.BetuMeret, 10);
    EXPECT_EQ(g.Igazitas, 1);
}

// Scalable fonts only, no symbol fonts; a name fontconfig answers with a stand-in stays chosen
// by the name it was stored under.
TEST_F(StilusBeallAlap, FontList)
{
    TStilusBeallAlapForm &f = nyitas(QStringLiteral("Arial"), 8, 0, 0);
    QStringList nevek;
    for (int i = 0; i < f.BetutipusCombo->count(); ++i)
        nevek << f.BetutipusCombo->itemText(i);
    EXPECT_TRUE(nevek.contains(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(nevek.contains(QStringLiteral("Standard Symbols PS")));
    EXPECT_FALSE(nevek.contains(QStringLiteral("D050000L")));   // dingbats
    EXPECT_EQ(f.BetutipusCombo->currentText(), QStringLiteral("Arial"));
    f.OKBtn->click();
    EXPECT_EQ(f.BetuNev, QStringLiteral("Arial"));
}
