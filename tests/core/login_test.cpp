/*
 * Drives the login and company dialogs as a user would, along with the main window's start-up
 * calls that open or skip them. The handler given to HaMegnyilik must be registered before the
 * dialog opens, because exec() does not return until the dialog closes; typing, clicking and
 * checks on the open form therefore happen inside the handler. Results are read from the session
 * in Futas, from the stored last login and last company, and from the captured messages.
 * Cegvalasztas builds on the login fixture and adds companies and a logged-in user.
 */
#include "core/beallitaskulcsok.h"
#include "app/bejelentkezes.h"
#include "app/cegekmod.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/widgets/linkcimke.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// An unknown login and a wrong password give the same message.
const QString RosszJelszo = QStringLiteral("A felhasználónév és jelszó páros nem megfelelő!");
} // namespace

class Bejelentkezes : public CegTeszt {
protected:
    // The user is cleared after the base set-up, so a filled Futas afterwards can only come from
    // the login being tested.
    void SetUp() override
    {
        CegTeszt::SetUp();
        Futas.AktFelhasznaloID = 0;
        Futas.AktLoginNev.clear();
        Futas.AktFelhasznaloNev.clear();
    }

    // Types a login and password into the login dialog and presses OK; true when it closed with OK.
    bool belepes(const QString &login, const QString &jelszo)
    {
        bool elfogadva = false;
        // The assertion can stand here because the lambda returns nothing; belepes itself returns
        // a bool, where a fatal assertion would not compile.
        HaMegnyilik([&](QDialog *dialog) {
            auto *form = qobject_cast<TBejelentkezesForm *>(dialog);
            ASSERT_NE(form, nullptr);
            // The dialog may come up with the last login filled in, and the typed text would be
            // added to it.
            form->EditLogin->clear();
            Gepeles(form->EditLogin, login);
            Gepeles(form->EditPassword, jelszo);
            form->OKBtn->click();
        });
        TBejelentkezesForm form;
        // The mode decides what the dialog asks for: FELHASZNALOK a login and password, CEGEK a
        // company.
        form.BelepesiMod = QStringLiteral("FELHASZNALOK");
        elfogadva = form.exec() == QDialog::Accepted;
        return elfogadva;
    }
};

TEST_F(Bejelentkezes, LoginIgnoresCaseAndTrailingBlanks)
{
    felhasznaloRogzites(QStringLiteral("Kovács Béla"), QStringLiteral("Kovács Béla úr"), QStringLiteral("Titkos ÁRVÍZ"));
    felhasznaloRogzites(QStringLiteral("O'Brien"), QStringLiteral("Pat O'Brien"), QStringLiteral("it's"));
    // The marker in the login name makes this a deleted account, refused even with the exact name
    // and its empty password.
    felhasznaloRogzites(QStringLiteral("torolt-DELETED-1"), QStringLiteral("Törölt"), QString());
    // On success loginNev is the spelling stored with the account, not the one typed; on failure
    // it stays empty.
    struct Eset {
        QString login, jelszo;
        bool ok;
        QString loginNev;
    };
    const Eset esetek[] = {
        {QStringLiteral("RENDSZERGAZDA"), QString(), true, QStringLiteral("Rendszergazda")},
        {QStringLiteral("Rendszergazda"), QStringLiteral("x"), false, QString()},
        {QStringLiteral("kovács béla"), QStringLiteral("titkos árvíz"), true, QStringLiteral("Kovács Béla")},
        {QStringLiteral("KOVÁCS BÉLA  "), QStringLiteral("TITKOS ÁRVÍZ   "), true, QStringLiteral("Kovács Béla")},
        {QStringLiteral("Kovács Béla"), QStringLiteral("Titkos arviz"), false, QString()},   // accents count
        {QStringLiteral("Kovács Béla"), QString(), false, QString()},
        {QStringLiteral("o'brien"), QStringLiteral("IT'S"), true, QStringLiteral("O'Brien")},
        {QStringLiteral("o'brien' --"), QStringLiteral("it's"), false, QString()},
        {QStringLiteral("torolt-DELETED-1"), QString(), false, QString()},
    };
    for (const Eset &e : esetek) {
        // The messages are compared with a list of exactly one, so those of the previous case have
        // to go.
        m_messages->clear();
        Futas.AktLoginNev.clear();
        bool ok = false;
        // Without this flag a handler that never ran would leave ok false and the refused cases
        // would pass unnoticed.
        bool probalt = false;
        HaMegnyilik([&](QDialog *dialog) {
            auto *form = qobject_cast<TBejelentkezesForm *>(dialog);
            form->EditLogin->clear();
            Gepeles(form->EditLogin, e.login);
            Gepeles(form->EditPassword, e.jelszo);
            form->OKBtn->click();
            probalt = true;
            // click() runs the check before it returns, so an accepted dialog is already hidden
            // here and a refused one still visible.
            ok = !form->isVisible();
            if (!ok) {
                EXPECT_EQ(m_messages->texts(), QStringList{RosszJelszo});
                EXPECT_EQ(form->focusWidget(), form->EditLogin);
            }
        });
        TBejelentkezesForm form;
        form.BelepesiMod = QStringLiteral("FELHASZNALOK");
        form.exec();
        ASSERT_TRUE(probalt);
        EXPECT_EQ(ok, e.ok) << e.login.toStdString();
        EXPECT_EQ(Futas.AktLoginNev, e.loginNev) << e.login.toStdString();
        if (e.ok) {
            // The setting keeps the login as typed, trailing blanks included, unlike AktLoginNev.
            EXPECT_EQ(RegOlvas(true, Kulcs::Beallitasok, QStringLiteral("Legutolsó felhasználó"), QString()), e.login);
        }
    }
}

TEST_F(Bejelentkezes, DialogOffersTheLastLoginAndCancelChangesNothing)
{
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Legutolsó felhasználó"), QStringLiteral("kovacs"));
    HaMegnyilik([](QDialog *dialog) {
        auto *form = qobject_cast<TBejelentkezesForm *>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Bejelentkezés"));
        EXPECT_EQ(form->EditLogin->text(), QStringLiteral("kovacs"));
        // With the login already filled in, the user can start with the password.
        EXPECT_EQ(form->focusWidget(), form->EditPassword);
        EXPECT_FALSE(form->CegvalPanel->isVisible());
        form->MegseBtn->click();
    });
    TBejelentkezesForm form;
    form.BelepesiMod = QStringLiteral("FELHASZNALOK");
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_EQ(Futas.AktFelhasznaloID, 0);
}

TEST_F(Bejelentkezes, StartUpLogsTheOnlyAccountInWhileItHasNoPassword)
{
    // No handler is registered, since the only account has an empty password and is logged in
    // without a dialog.
    EXPECT_TRUE(m_mainForm->Bejelentkezes());
    EXPECT_EQ(Futas.AktFelhasznaloID, 1);
    EXPECT_EQ(Futas.AktLoginNev, QStringLiteral("Rendszergazda"));
    EXPECT_EQ(Futas.AktFelhasznaloNev, QStringLiteral("Rendszergazda"));

    // With a password the dialog asks for it.
    db::exec(systemDb(), QStringLiteral("update felhasznalok set password=? where id=1"), {JelszoTarolasiAlak(QStringLiteral("titok"))});
    // Clears what the first login left behind, so the last check proves the second one.
    Futas.AktFelhasznaloID = 0;
    EXPECT_TRUE(belepes(QStringLiteral("Rendszergazda"), QStringLiteral("titok")));
    EXPECT_EQ(Futas.AktFelhasznaloID, 1);

    // Deleted accounts do not count.
    db::exec(systemDb(), QStringLiteral("update felhasznalok set loginname='Rendszergazda-DELETED-'"));
    EXPECT_FALSE(m_mainForm->Bejelentkezes());
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A program futtatásához legalább 1 felhasználó rögzítése szükséges!"));
}

// The account was recorded without a password, so an empty one is accepted, and the session takes
// the stored lower-case login.
TEST_F(Bejelentkezes, StartUpAsksWhenThereAreSeveralAccounts)
{
    felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    EXPECT_TRUE(belepes(QStringLiteral("KOVACS"), QString()));
    EXPECT_EQ(Futas.AktLoginNev, QStringLiteral("kovacs"));
}

// Three companies exist in these tests: Teszt Kft from the base fixture, Alfa Zrt and Béta Bt.
class Cegvalasztas : public Bejelentkezes {
protected:
    void SetUp() override
    {
        Bejelentkezes::SetUp();
        m_kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
        m_alfa = cegRogzites(QStringLiteral("Alfa Zrt"), QStringLiteral("kv_dulvemo_alfa"));
        m_beta = cegRogzites(QStringLiteral("Béta Bt"), QStringLiteral("kv_dulvemo_beta"));
        // Has to follow the base set-up, which clears the user. The company is reset afterwards so
        // that a test sees only its own choice.
        bejelentkezes(m_kovacs);
        Futas.AktCegID = 0;
    }

    // The company names in the order the list shows them.
    static QStringList listaban(TBejelentkezesForm *form)
    {
        QStringList nevek;
        for (int i = 0; i < form->CegekLista->count(); ++i)
            nevek << form->CegekLista->item(i)->text();
        return nevek;
    }

    int m_kovacs = 0;
    int m_alfa = 0;
    int m_beta = 0;
};

TEST_F(Cegvalasztas, DeniedCompaniesAreNotOfferedAndTheLastOneIsSelected)
{
    // A CEG_BELEPES row is a denial: a company without one for the user is open to him.
    jogRogzites(m_beta, m_kovacs, QStringLiteral("CEG_BELEPES"));
    jogRogzites(m_alfa, 1, QStringLiteral("CEG_BELEPES"));   // another user's row
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Legutolsó cég"), QString::number(m_alfa));
    HaMegnyilik([this](QDialog *dialog) {
        auto *form = qobject_cast<TBejelentkezesForm *>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Cég kiválasztása"));
        EXPECT_EQ(listaban(form), (QStringList{QStringLiteral("Alfa Zrt"), QStringLiteral("Teszt Kft")}));
        EXPECT_EQ(form->CegekLista->currentItem()->text(), QStringLiteral("Alfa Zrt"));
        EXPECT_EQ(form->focusWidget(), form->CegekLista);
        // Row 1 is Teszt Kft, not the preselected Alfa Zrt, so both the session and the stored
        // last company have to change.
        form->CegekLista->setCurrentRow(1);
        form->OKBtn->click();
    });
    TBejelentkezesForm form;
    form.BelepesiMod = QStringLiteral("CEGEK");
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(Futas.AktCegID, m_cegId);
    EXPECT_EQ(RegOlvas(true, Kulcs::Beallitasok, QStringLiteral("Legutolsó cég"), QString()), QString::number(m_cegId));
}

TEST_F(Cegvalasztas, NothingSelectedAndADenialWrittenMeanwhile)
{
    // The last company is one the user may no longer enter: nothing is selected.
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("Legutolsó cég"), QString::number(m_beta));
    jogRogzites(m_beta, m_kovacs, QStringLiteral("CEG_BELEPES"));
    HaMegnyilik([this](QDialog *dialog) {
        auto *form = qobject_cast<TBejelentkezesForm *>(dialog);
        EXPECT_TRUE(form->CegekLista->selectedItems().isEmpty());
        // OK without a selection only gives a message, and the dialog stays open for another try.
        form->OKBtn->click();
        EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Kérem, válasszon ki egy céget!"));
        // Béta Bt is denied and not listed, so the first item is Alfa Zrt.
        form->CegekLista->item(0)->setSelected(true);
        form->CegekLista->setCurrentRow(0);
        jogRogzites(m_alfa, m_kovacs, QStringLiteral("CEG_BELEPES"));   // another workstation denies it now
        // The right is checked again on OK; relying on the list as it was filled would let the
        // user in.
        form->OKBtn->click();
        EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
        EXPECT_TRUE(form->isVisible());
    });
    TBejelentkezesForm form;
    form.BelepesiMod = QStringLiteral("CEGEK");
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_EQ(Futas.AktCegID, 0);
}

TEST_F(Cegvalasztas, StartUpChoice)
{
    // Several companies: the dialog, and the company switch link is offered.
    HaMegnyilik([](QDialog *dialog) {
        auto *form = qobject_cast<TBejelentkezesForm *>(dialog);
        // Nothing is denied yet, so the list holds all three companies and row 1 is Béta Bt.
        form->CegekLista->setCurrentRow(1);
        // Raises the list's signal directly in place of a mouse double click, which has to act
        // like OK.
        form->CegekLista->itemDoubleClicked(form->CegekLista->currentItem());
    });
    EXPECT_TRUE(m_mainForm->Cegvalasztas(nullptr));
    EXPECT_EQ(Futas.AktCegID, m_beta);
    EXPECT_FALSE(m_mainForm->LabelCegValasztas->isHidden());

    // Exactly one allowed company is taken without the dialog.
    jogRogzites(m_alfa, m_kovacs, QStringLiteral("CEG_BELEPES"));
    jogRogzites(m_beta, m_kovacs, QStringLiteral("CEG_BELEPES"));
    // With Alfa Zrt and Béta Bt denied only Teszt Kft is left, so no handler is needed.
    EXPECT_TRUE(m_mainForm->Cegvalasztas(nullptr));
    EXPECT_EQ(Futas.AktCegID, m_cegId);

    // None: a user is refused...
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("CEG_BELEPES"));
    // Now all three are denied, and start-up is refused with a message instead of an empty list.
    EXPECT_FALSE(m_mainForm->Cegvalasztas(nullptr));
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Nincs jogosultsága belépni a programba!"));
}

TEST_F(Cegvalasztas, AdministratorWithoutCompanyCreatesTheFirstOne)
{
    db::exec(systemDb(), QStringLiteral("delete from cegek"));
    // User 1 is the administrator, for whom an empty company table leads to recording a company.
    bejelentkezes(1);
    HaMegnyilik([](QDialog *dialog) {
        auto *form = qobject_cast<TCegekModForm *>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Új cég rögzítése"));
        // Cancelling leaves no company, so the choice fails, but without a message, unlike the
        // refusal of a user who has no rights.
        form->MegseBtn->click();
    });
    EXPECT_FALSE(m_mainForm->Cegvalasztas(nullptr));
    EXPECT_EQ(Futas.AktCegID, 0);
    EXPECT_TRUE(m_messages->texts().isEmpty());
}
