#include "app/main.h"
#include "documents/bizonylatnyilv.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/listateszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAction>
#include <QPushButton>

namespace {

class EnterLanc : public KeszletTeszt {
protected:
    void nyilvantartasokSzuroi();
};

} // namespace

// The document registers' filters, opened by "Szűrés" of the register the main window's menu
// opens: Enter walks every page of them as Tab does, from the first field to the OK button, and
// changes nothing on the way (the date and number ranges, the partner's and the products' text
// modes, the warehouse and group check lists alike), each stop a
// field that shows whole on the page that scrolls, never a check list's button nor the period's "...".
void EnterLanc::nyilvantartasokSzuroi()
{
    const struct {
        const char *nev;
        QAction *TMainForm::*menu;
    } nyilvantartasok[] = {
        {"Bevételezések", &TMainForm::BevetelezesekAct},
        {"Kiadások", &TMainForm::KiadasokAct},
        {"Átadások", &TMainForm::AtadasokAct},
        {"Leltárak", &TMainForm::LeltarakAct},
    };
    for (const auto &n : nyilvantartasok) {
        SCOPED_TRACE(n.nev);
        ListabolNyitottEnterLanc(m_mainForm.get()->*n.menu, [](QDialog *d) {
            auto *nyilv = dynamic_cast<BizonylatNyilvantartas *>(d);
            ASSERT_TRUE(nyilv);
            nyilv->SzuresBtn->click();
        });
    }
    EXPECT_EQ(m_messages->texts(), QStringList());
}

TEST_F(EnterLanc, EnterWalksTheRegistersFiltersAsTabDoes)
{
    nyilvantartasokSzuroi();
}

TEST_F(EnterLanc, DISABLED_EnterWalksTheRegistersFiltersAsTabDoesOnARealScreen)
{
    nyilvantartasokSzuroi();
}

// The filters on the two smallest screens the program is made for, where their pages scroll.
TEST(EnterLancKepernyon, AtTheSmallScreens)
{
    KisKepernyokon(QStringLiteral("EnterLanc.DISABLED_*"));
}
