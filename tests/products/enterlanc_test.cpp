#include "app/main.h"
#include "core/lists/torzsnyilv.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/billentyulanc.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/listateszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

namespace {

class EnterLanc : public KeszletTeszt {
protected:
    void szerkesztokEsSzurok();
    void ujTermek(const QString &nev, const std::function<void()> &gepeles);
    void ujTermekEnterrel();
    void termekKodokEnterrel();
};

// The characters of a text that the US keyboard of the real screen lacks (its accented letters), on
// spare keys of their own while the object lives. xdotool would put such a character on a spare key
// only for the moment of its press, and the program may read the key after it lost that meaning
// again. Made before the windows open, so that the program has read the new keys before it reads
// the presses. Offscreen it does nothing.
class KepernyoBetuk {
public:
    explicit KepernyoBetuk(const QString &szoveg)
    {
        if (ValodiKepernyo())
            Kiosztas(szoveg);
    }
    ~KepernyoBetuk()
    {
        if (!m_x)
            return;
        const xcb_keysym_t ures[] = {0, 0};
        for (const xcb_keycode_t kod : std::as_const(m_kodok))
            xcb_change_keyboard_mapping(m_x, 1, kod, 2, ures);
        Korbe();
        xcb_disconnect(m_x);
    }
    KepernyoBetuk(const KepernyoBetuk &) = delete;
    KepernyoBetuk &operator=(const KepernyoBetuk &) = delete;

private:
    void Kiosztas(const QString &szoveg)
    {
        m_x = xcb_connect(nullptr, nullptr);
        const xcb_setup_t *setup = xcb_get_setup(m_x);
        const int elso = setup->min_keycode;
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> terkep(
            xcb_get_keyboard_mapping_reply(m_x, xcb_get_keyboard_mapping(m_x, elso, setup->max_keycode - elso + 1), nullptr), &std::free);
        ASSERT_TRUE(terkep);
        const xcb_keysym_t *jelek = xcb_get_keyboard_mapping_keysyms(terkep.get());
        const int szelesseg = terkep->keysyms_per_keycode;
        const auto szabad = [&](int kod) {
            const xcb_keysym_t *sor = jelek + (kod - elso) * szelesseg;
            return std::all_of(sor, sor + szelesseg, [](xcb_keysym_t jel) { return jel == 0; });
        };
        QSet<xcb_keysym_t> van(jelek, jelek + xcb_get_keyboard_mapping_keysyms_length(terkep.get()));
        int kod = setup->max_keycode;
        for (const QChar c : szoveg) {
            // A Latin-1 character's keysym is its code, any other's its code in the Unicode range.
            const xcb_keysym_t jel = c.unicode() < 0x100 ? c.unicode() : 0x1000000 | c.unicode();
            if (van.contains(jel))
                continue;
            while (kod >= elso && !szabad(kod))
                --kod;
            ASSERT_GE(kod, elso) << "no spare key for U+" << std::hex << int(c.unicode());
            const xcb_keysym_t par[] = {jel, jel};
            xcb_change_keyboard_mapping(m_x, 1, xcb_keycode_t(kod), 2, par);
            m_kodok << xcb_keycode_t(kod--);
            van << jel;
        }
        Korbe();
    }
    void Korbe() const { std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr)); }

    xcb_connection_t *m_x = nullptr;
    QList<xcb_keycode_t> m_kodok;
};

const Billentyu Enter{"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};

} // namespace

// The product and partner editors, opened by "Új" and "Módosítás" of their registers, and the
// registers' filters, opened by "Szűrés": Enter walks every page of them as Tab does, from the first
// field to the OK button, and changes nothing on the way (the tax and group lists, the check boxes,
// the number fields, the filters' modes and check lists alike). Each stop is a field that shows
// whole, on the page that scrolls too: never the code's generator, the steps to another product, the
// check lists' buttons, nor the page's scroll area.
void EnterLanc::szerkesztokEsSzurok()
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

TEST_F(EnterLanc, EnterWalksTheEditorsAndFiltersAsTabDoes)
{
    szerkesztokEsSzurok();
}

TEST_F(EnterLanc, DISABLED_EnterWalksTheEditorsAndFiltersInViewOnARealScreen)
{
    szerkesztokEsSzurok();
}

// A new product recorded by key in the editor that "Új" of the register the main window's menu
// opens: its name typed where the focus stands, then the keys of gepeles, and F10.
void EnterLanc::ujTermek(const QString &nev, const std::function<void()> &gepeles)
{
    const KepernyoBetuk betuk(nev);
    HaMegnyilik([&](QDialog *lista) {
        auto *nyilv = dynamic_cast<TorzsNyilvantartas *>(lista);
        ASSERT_TRUE(nyilv);
        HaMegnyilik([&](QDialog *szerkeszto) {
            EXPECT_EQ(szerkeszto->windowTitle(), QStringLiteral("Új termék rögzítése"));
            ASSERT_TRUE(QTest::qWaitFor([szerkeszto] { return QApplication::activeWindow() == szerkeszto; }));
            GepelesFokuszba(nev);
            gepeles();
            NyomasFokuszba({"F10", Qt::Key_F10, Qt::NoModifier, QString()});
        });
        nyilv->UjBtn->click();
        EXPECT_FALSE(NemNyiltMeg());
    });
    m_mainForm->TermekekAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
}

// A new product recorded by key: its name, Enter, its unit, Enter, its net price, Enter, and F10.
// Enter goes from the name past the page tab to the unit, so each value stands in its own field
// when the product is saved.
void EnterLanc::ujTermekEnterrel()
{
    m_messages->answer(QMessageBox::No);
    ujTermek(QStringLiteral("Teszt körte"), [] {
        for (const QString &ertek : {QStringLiteral("kg"), QStringLiteral("300"), QString()}) {
            NyomasFokuszba(Enter);
            GepelesFokuszba(ertek);
        }
    });
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Szeretné most rögzíteni a nyitó készletet?")});
    EXPECT_EQ(sorok(QStringLiteral("select megnevezes, mee, nettoar from termek")), QStringList{QStringLiteral("Teszt körte kg 300")});
}

TEST_F(EnterLanc, ANewProductRecordedByEnter)
{
    ujTermekEnterrel();
}

TEST_F(EnterLanc, DISABLED_ANewProductRecordedByEnterOnARealScreen)
{
    ujTermekEnterrel();
}

// A new product's codes and its stock handling recorded by key: Enter after the product code goes
// past its generator "|||" to "Cikkszám", so the item number typed next is kept and no space can
// press the generator; Enter after "Vtsz/Teszor" reaches the stock box where the user sees it,
// scrolled into view on a short screen, and Space ticks that box.
void EnterLanc::termekKodokEnterrel()
{
    ujTermek(QStringLiteral("Jonatán alma"), [] {
        for (const QString &ertek : {QStringLiteral("kg"), QStringLiteral("250"), QString(), QStringLiteral("5"), QString(),
                                     QStringLiteral("5990001112223"), QStringLiteral("CK-77"), QStringLiteral("H-0808"), QString()}) {
            NyomasFokuszba(Enter);
            GepelesFokuszba(ertek);
        }
        const auto *doboz = qobject_cast<QCheckBox *>(QApplication::focusWidget());
        ASSERT_TRUE(doboz);
        EXPECT_EQ(doboz->text(), QStringLiteral("Ennél a tételnél ne legyen készletkezelés (pl. szolgáltatás)"));
        EXPECT_TRUE(Latszik(doboz));
        NyomasFokuszba({"space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")});
    });
    // A product without stock handling asks for no opening stock.
    EXPECT_EQ(m_messages->texts(), QStringList());
    EXPECT_EQ(sorok(QStringLiteral("select megnevezes, mee, nettoar, termekkod, cikkszam, vtsz, coalesce(keszletkezeles, '-') from termek")),
              QStringList{QStringLiteral("Jonatán alma kg 250 5990001112223 CK-77 H-0808 -")});
}

TEST_F(EnterLanc, ProductCodesAndStockBoxRecordedByEnter)
{
    termekKodokEnterrel();
}

TEST_F(EnterLanc, DISABLED_ProductCodesAndStockBoxRecordedByEnterOnARealScreen)
{
    termekKodokEnterrel();
}

// The walks and the products recorded by Enter with their keys through the X server of a real
// screen, of the two smallest sizes the program is made for.
TEST(EnterLancKepernyon, AtTheSmallScreens)
{
    KisKepernyokon(QStringLiteral("EnterLanc.DISABLED_*"));
}
