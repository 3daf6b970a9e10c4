#include "app/main.h"
#include "core/lists/torzsnyilv.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/listateszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

class EnterLanc : public KeszletTeszt {
protected:
    void ujTermekEnterrel();
};

// Presses the key where the focus stands, whatever control that is.
void NyomasFokuszba(const Billentyu &b)
{
    QWidget *itt = QApplication::focusWidget();
    ASSERT_TRUE(itt);
    Nyomas(itt, b);
}

// Types the text key by key where the focus stands; xdotool is given each character by its code.
void GepelesFokuszba(const QString &szoveg)
{
    for (const QChar c : szoveg) {
        const QByteArray nev = QStringLiteral("U%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().toLatin1();
        NyomasFokuszba({nev.constData(), Qt::Key_unknown, Qt::NoModifier, QString(c)});
    }
}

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

// A new product recorded by key, from "Új" of the register the main window's menu opens: its name,
// Enter, its unit, Enter, its net price, Enter, and F10. Enter goes from the name past the page tab
// to the unit, so each value stands in its own field when the product is saved.
void EnterLanc::ujTermekEnterrel()
{
    const QString nev = QStringLiteral("Teszt körte");
    const KepernyoBetuk betuk(nev);
    m_messages->answer(QMessageBox::No);
    HaMegnyilik([&nev](QDialog *lista) {
        auto *nyilv = dynamic_cast<TorzsNyilvantartas *>(lista);
        ASSERT_TRUE(nyilv);
        HaMegnyilik([&nev](QDialog *szerkeszto) {
            EXPECT_EQ(szerkeszto->windowTitle(), QStringLiteral("Új termék rögzítése"));
            ASSERT_TRUE(QTest::qWaitFor([szerkeszto] { return QApplication::activeWindow() == szerkeszto; }));
            GepelesFokuszba(nev);
            NyomasFokuszba(Enter);
            GepelesFokuszba(QStringLiteral("kg"));
            NyomasFokuszba(Enter);
            GepelesFokuszba(QStringLiteral("300"));
            NyomasFokuszba(Enter);
            NyomasFokuszba({"F10", Qt::Key_F10, Qt::NoModifier, QString()});
        });
        nyilv->UjBtn->click();
        EXPECT_FALSE(NemNyiltMeg());
    });
    m_mainForm->TermekekAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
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

// The product recorded by Enter with its keys through the X server of a real screen.
TEST(EnterLancKepernyon, ANewProductRecordedByEnter)
{
    ValodiKepernyon(QStringLiteral("EnterLanc.DISABLED_*"), QSize(1366, 768));
}
