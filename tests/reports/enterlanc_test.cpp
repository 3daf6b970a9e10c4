#include "mozgasteszt.h"

#include "app/main.h"
#include "reports/kimutatasablak.h"
#include "tests/fixture/listateszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAction>
#include <QPushButton>

namespace {

class EnterLanc : public MozgasTeszt {
protected:
    void listakSzuroi();
};

} // namespace

// The report lists' filters, opened by "Szűrés" of the list the main window's menu opens: Enter
// walks every page of them as Tab does, from the first field to the OK button, and changes nothing
// on the way (the date ranges, the text modes, the stock choices and check lists alike), each stop a
// field that shows whole on the page that scrolls, never a check list's button nor the period's "...".
void EnterLanc::listakSzuroi()
{
    const struct {
        const char *nev;
        QAction *TMainForm::*menu;
    } listak[] = {
        {"Készletmozgások", &TMainForm::MozgaslistaAct},
        {"Készletérték", &TMainForm::KeszletertekTeljesAct},
    };
    for (const auto &l : listak) {
        SCOPED_TRACE(l.nev);
        ListabolNyitottEnterLanc(m_mainForm.get()->*l.menu, [](QDialog *d) {
            auto *lista = dynamic_cast<KimutatasAblak *>(d);
            ASSERT_TRUE(lista);
            lista->SzuresBtn->click();
        });
    }
    EXPECT_EQ(m_messages->texts(), QStringList());
}

TEST_F(EnterLanc, EnterWalksTheFiltersAsTabDoes)
{
    listakSzuroi();
}

TEST_F(EnterLanc, DISABLED_EnterWalksTheFiltersAsTabDoesOnARealScreen)
{
    listakSzuroi();
}

// The filters on the two smallest screens the program is made for, where their pages scroll.
TEST(EnterLancKepernyon, AtTheSmallScreens)
{
    KisKepernyokon(QStringLiteral("EnterLanc.DISABLED_*"));
}
