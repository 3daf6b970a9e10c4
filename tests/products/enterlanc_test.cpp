#include "app/main.h"
#include "core/lists/torzsnyilv.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/listateszt.h"

#include <QAction>

namespace {

class EnterLanc : public KeszletTeszt {};

} // namespace

// The product and partner editors, opened by "Új" and "Módosítás" of their registers, and the
// registers' filters, opened by "Szűrés": Enter walks every page of them as Tab does, from the first
// field to the OK button, and changes nothing on the way (the tax and group lists, the check boxes,
// the number fields, the filters' modes and check lists alike).
TEST_F(EnterLanc, EnterWalksTheEditorsAndFiltersAsTabDoes)
{
    termek(QStringLiteral("Alma"));
    sql(QStringLiteral("insert into ugyfel (szlanev, szlairsz, szlavaros, szlacim) values ('Kovács Kft.', '1011', 'Budapest', 'Fő utca 2.')"));
    const struct {
        const char *nev;
        QAction *TMainForm::*menu;
        void (TorzsNyilvantartas::*parancs)();
    } ablakok[] = {
        {"Termékek, Új", &TMainForm::TermekekAct, &TorzsNyilvantartas::UjActionExecute},
        {"Termékek, Módosítás", &TMainForm::TermekekAct, &TorzsNyilvantartas::ModositActExecute},
        {"Termékek, Szűrés", &TMainForm::TermekekAct, &TorzsNyilvantartas::SzuresActExecute},
        {"Partnerek, Új", &TMainForm::PartnerekAct, &TorzsNyilvantartas::UjActionExecute},
        {"Partnerek, Módosítás", &TMainForm::PartnerekAct, &TorzsNyilvantartas::ModositActExecute},
        {"Partnerek, Szűrés", &TMainForm::PartnerekAct, &TorzsNyilvantartas::SzuresActExecute},
    };
    for (const auto &a : ablakok) {
        SCOPED_TRACE(a.nev);
        ListabolNyitottEnterLanc(m_mainForm.get()->*a.menu, [&](QDialog *d) {
            auto *nyilv = dynamic_cast<TorzsNyilvantartas *>(d);
            ASSERT_TRUE(nyilv);
            (nyilv->*a.parancs)();
        });
    }
    EXPECT_EQ(m_messages->texts(), QStringList());
}
