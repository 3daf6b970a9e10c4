/*
 * Drives the account editor, the account list and the rights dialog through their widgets, then
 * checks the messages shown and the rows left in the system database. Since exec() blocks until a
 * dialog closes, the steps for it are registered with HaMegnyilik beforehand and run while it is
 * open; fiok and lista wrap that order for the editor and the list. Tests start with one ordinary
 * account, its id in m_kovacs, beside the built-in administrator with id 1. Some tests also change
 * rows behind an open dialog to see how a save reacts.
 */
#include "core/common.h"
#include "core/dmunit.h"
#include "app/felhasznalok.h"
#include "app/felhasznalokmod.h"
#include "app/jogosultsagok.h"
#include "core/lists/keresolista.h"
#include "core/widgets/linkcimke.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

class Felhasznalok : public CegTeszt {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the account below is inserted through its
        // helpers.
        CegTeszt::SetUp();
        m_kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"), QStringLiteral("régi"));
    }

    // Opens the account dialog and runs steps in it; the dialog's result.
    int fiok(int id, const std::function<void(TFelhasznalokModForm *)> &steps)
    {
        // With null steps no handler is registered, so such a call returns only if the dialog
        // closes by itself.
        if (steps)
            HaMegnyilik([steps](QDialog *dialog) { steps(qobject_cast<TFelhasznalokModForm *>(dialog)); });
        TFelhasznalokModForm form;
        form.SzerkesztettID = id;
        const int eredmeny = form.exec();
        // The form is local to this call, so the saved id is copied out before it is destroyed.
        // The next call overwrites it.
        m_mentett = form.MentettID;
        return eredmeny;
    }

    // Fills the four text fields in the order given, replacing what they hold. The password-change
    // box is left alone, so callers set it themselves before clicking OK.
    static void kitoltes(TFelhasznalokModForm *form, const QString &login, const QString &nev, const QString &jelszo, const QString &ismet)
    {
        const std::pair<QLineEdit *, QString> mezok[] = {
            {form->DBLoginname, login}, {form->DBFullname, nev}, {form->DBPassword, jelszo}, {form->IsmetPassword, ismet}};
        for (const auto &[edit, text] : mezok) {
            // When an existing account is edited the name fields come prefilled, so the old text
            // must go before the new text is typed.
            edit->clear();
            Gepeles(edit, text);
        }
    }

    // Reads the stored password value, not the typed one. A NULL column comes back as an empty
    // string, so "no password" compares equal to QString().
    QString jelszo(int id) const
    {
        return db::scalar(systemDb(), QStringLiteral("select password from felhasznalok where id=?"), {id}).toString();
    }

    int m_kovacs = 0;
    // Id reported by the editor in the latest fiok call.
    int m_mentett = 0;
};

// Several cases break more than one rule at once, and exactly one message is expected, which pins
// the order of the checks. The first case has a blank login, no full name and differing passwords,
// yet only the login message may appear.
TEST_F(Felhasznalok, ValidationRulesInOrder)
{
    // The expected focus is a pointer to a data member, so the table can be built before any form
    // exists; form->*e.fokusz later picks the field on the open dialog.
    struct Eset {
        QString login, nev, jelszo, ismet, uzenet;
        QLineEdit *TFelhasznalokModForm::*fokusz;
    };
    const Eset esetek[] = {
        {QStringLiteral("  "), QString(), QString(), QStringLiteral("x"), QStringLiteral("Kérem, adja meg a felhasználó bejelentkezési nevét!"),
         &TFelhasznalokModForm::DBLoginname},
        {QStringLiteral("kiss-deleted-"), QString(), QString(), QString(), QStringLiteral("A megadott felhasználónév nem megengedett!"),
         &TFelhasznalokModForm::DBLoginname},
        {QStringLiteral("kiss"), QStringLiteral("  "), QString(), QString(),
         QStringLiteral("Kérem, adja meg a felhasználó teljes nevét (vezeték- és keresztnév)!"), &TFelhasznalokModForm::DBFullname},
        {QStringLiteral("kiss"), QStringLiteral(" rendszerGAZDA "), QString(), QStringLiteral("x"),
         QStringLiteral("A teljes névhez nem adhatja meg a Rendszergazda szót!"), &TFelhasznalokModForm::DBFullname},
        {QStringLiteral("kiss"), QStringLiteral("Kiss Anna"), QStringLiteral("titok"), QStringLiteral("Titok"),
         QStringLiteral("A két jelszó mező tartalma nem egyezik!"), &TFelhasznalokModForm::IsmetPassword},
        {QStringLiteral("KOVACS "), QStringLiteral("Kiss Anna"), QString(), QString(),
         QStringLiteral("Ilyen felhasználónév már szerepel a nyilvántartásban!"), &TFelhasznalokModForm::DBLoginname},
    };
    // One dialog serves all the cases: each refused save must leave it open for the next. The
    // messages are cleared per case so that the comparison sees only the latest click.
    fiok(0, [&](TFelhasznalokModForm *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Új felhasználói fiók rögzítése"));
        EXPECT_TRUE(form->CBJelszoMod->isChecked());
        for (const Eset &e : esetek) {
            m_messages->clear();
            kitoltes(form, e.login, e.nev, e.jelszo, e.ismet);
            form->OKBtn->click();
            EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet}) << e.login.toStdString();
            EXPECT_EQ(form->focusWidget(), form->*e.fokusz) << e.login.toStdString();
            EXPECT_TRUE(form->isVisible());
        }
    });
    // No refused case may have inserted a row: the two are the administrator and the account from
    // SetUp.
    EXPECT_EQ(db::scalar(systemDb(), QStringLiteral("select count(*) from felhasznalok")).toInt(), 2);
}

TEST_F(Felhasznalok, NewAccountsPasswordsAndThePasswordRow)
{
    // An empty password saves as no password; the unticked box writes the password row.
    EXPECT_EQ(fiok(0,
                   [](TFelhasznalokModForm *form) {
                       kitoltes(form, QStringLiteral("kiss"), QStringLiteral("Kiss Anna"), QString(), QString());
                       form->CBJelszoMod->setChecked(false);
                       form->OKBtn->click();
                   }),
              QDialog::Accepted);
    // Kept in a local because the fiok calls below overwrite m_mentett.
    const int kiss = m_mentett;
    ASSERT_GT(kiss, 0);
    EXPECT_EQ(jelszo(kiss), QString());
    // The stored row is a restriction: it exists while the box is unticked, and ticking the box in
    // the edit below removes it. It is filed under company 0, not under a particular company.
    EXPECT_EQ(jogok(0, kiss), QStringList{QStringLiteral("JELSZO_MODOSITAS")});

    // Editing shows empty password fields; a new password is stored as a hash only.
    fiok(kiss, [](TFelhasznalokModForm *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Felhasználói fiók módosítása"));
        EXPECT_EQ(form->DBLoginname->text(), QStringLiteral("kiss"));
        EXPECT_TRUE(form->DBPassword->text().isEmpty());
        EXPECT_FALSE(form->CBJelszoMod->isChecked());
        form->CBJelszoMod->setChecked(true);
        kitoltes(form, QStringLiteral("kiss"), QStringLiteral("Kiss Anna Mária"), QStringLiteral("Új Jelszó"), QStringLiteral("Új Jelszó"));
        form->OKBtn->click();
    });
    EXPECT_TRUE(jogok(0, kiss).isEmpty());
    const QString hash = jelszo(kiss);
    EXPECT_FALSE(hash.contains(QStringLiteral("Jelszó")));
    // Matching ignores case and trailing spaces, so "új jelszó  " fits the saved "Új Jelszó".
    // Accents still count, so "uj jelszo" does not. The two dialog fields, by contrast, must agree
    // in case too.
    EXPECT_TRUE(JelszoEgyezik(QStringLiteral("új jelszó  "), hash));
    EXPECT_FALSE(JelszoEgyezik(QStringLiteral("uj jelszo"), hash));
    EXPECT_EQ(db::scalar(systemDb(), QStringLiteral("select fullname from felhasznalok where id=?"), {kiss}).toString(),
              QStringLiteral("Kiss Anna Mária"));

    // Empty password fields leave the password as it is.
    fiok(kiss, [](TFelhasznalokModForm *form) { form->OKBtn->click(); });
    // An unchanged hash shows that the blank fields were skipped; saving them would have replaced
    // it with an empty password.
    EXPECT_EQ(jelszo(kiss), hash);
}

TEST_F(Felhasznalok, ChangesOfOtherWorkstationsAreNotOverwritten)
{
    fiok(m_kovacs, [this](TFelhasznalokModForm *form) {
        // Raising buildno while the dialog is open imitates a save made elsewhere: the dialog
        // loaded the old number, the row now holds one more, and the save is refused.
        db::exec(systemDb(), QStringLiteral("update felhasznalok set buildno=buildno+1 where id=?"), {m_kovacs});
        form->OKBtn->click();
        EXPECT_EQ(m_messages->texts().last(),
                  QStringLiteral("A felhasználói fiók adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"));
        // The refused save left the dialog open, so the same form can be tried again, now with its
        // row gone. A missing row must give a different message from a changed one.
        db::exec(systemDb(), QStringLiteral("delete from felhasznalok where id=?"), {m_kovacs});
        form->OKBtn->click();
        EXPECT_EQ(m_messages->texts().last(),
                  QStringLiteral("Ezt a felhasználói fiókot egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));
    });
    // Drops the messages of both refused saves, since the next check compares the whole list.
    m_messages->clear();
    EXPECT_EQ(fiok(m_kovacs, nullptr), QDialog::Rejected);   // it closes itself
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ezt a felhasználói fiókot egy másik felhasználó törölte a rendszerből!")});
}

TEST_F(Felhasznalok, UsersChangeOnlyTheirOwnPassword)
{
    bejelentkezes(m_kovacs);
    // The main form creates this dialog itself, so fiok cannot be used; the handler still has to
    // be registered before the click that opens it.
    HaMegnyilik([](QDialog *dialog) {
        auto *form = qobject_cast<TFelhasznalokModForm *>(dialog);
        EXPECT_FALSE(form->DBLoginname->isEnabled());
        EXPECT_FALSE(form->DBFullname->isEnabled());
        EXPECT_TRUE(form->CBJelszoMod->isHidden());
        Gepeles(form->DBPassword, QStringLiteral("uj"));
        Gepeles(form->IsmetPassword, QStringLiteral("uj"));
        form->OKBtn->click();
    });
    m_mainForm->LabelJelszoModClick();
    EXPECT_TRUE(JelszoEgyezik(QStringLiteral("UJ"), jelszo(m_kovacs)));
    // The hidden box must not count as unticked, or changing one's own password would write a
    // restriction row.
    EXPECT_TRUE(jogok(0, m_kovacs).isEmpty());
}

class FelhasznaloLista : public Felhasznalok {
protected:
    void lista(const std::function<void(TFelhasznalokForm *)> &steps)
    {
        HaMegnyilik([steps](QDialog *dialog) { steps(qobject_cast<TFelhasznalokForm *>(dialog)); });
        TFelhasznalokForm form;
        form.exec();
    }

    // Returns one field's values from top to bottom as the grid shows them. Rows come from the
    // grid's model, so sorting is reflected, while the column number comes from the record of the
    // list's model; the two must number their columns alike.
    static QStringList oszlop(TFelhasznalokForm *form, const QString &mezo)
    {
        QStringList ertekek;
        const QAbstractItemModel *model = form->wwDBGrid1->model();
        const int column = form->Lista->modell()->record().indexOf(mezo);
        for (int row = 0; row < model->rowCount(); ++row)
            ertekek << model->index(row, column).data().toString();
        return ertekek;
    }
};

// Four accounts join the two existing ones, but five names are expected: the login carrying the
// deleted marker is left out, whatever the marker's case. Plain code-point order would put Csonka
// before Cukor and Ábel last, so the expected list also proves the collation.
TEST_F(FelhasznaloLista, SortsAndSearchesOnTheClient)
{
    felhasznaloRogzites(QStringLiteral("zoli"), QStringLiteral("Ábel Zoltán"));
    felhasznaloRogzites(QStringLiteral("cs"), QStringLiteral("Csonka Éva"));
    felhasznaloRogzites(QStringLiteral("c"), QStringLiteral("Cukor Ede"));
    felhasznaloRogzites(QStringLiteral("regi-DELETED-"), QStringLiteral("Régi"));
    lista([this](TFelhasznalokForm *form) {
        // Hungarian order of the full names: Á with A, cukor before csonka.
        EXPECT_EQ(oszlop(form, QStringLiteral("fullname")),
                  (QStringList{QStringLiteral("Ábel Zoltán"), QStringLiteral("Cukor Ede"), QStringLiteral("Csonka Éva"),
                               QStringLiteral("Kovács Béla"), QStringLiteral("Rendszergazda")}));
        EXPECT_EQ(form->KeresesInfoLabel->text(), KeresoLista::AlapKeresesInfo);
        const int login = form->Lista->modell()->record().indexOf(QStringLiteral("loginname"));
        // Emits the header's signal directly instead of simulating a mouse click. The first click
        // on the column sorts ascending, the second reverses it.
        form->wwDBGrid1->horizontalHeader()->sectionClicked(login);
        EXPECT_EQ(oszlop(form, QStringLiteral("loginname")).constFirst(), QStringLiteral("c"));
        form->wwDBGrid1->horizontalHeader()->sectionClicked(login);
        EXPECT_EQ(oszlop(form, QStringLiteral("loginname")).constFirst(), QStringLiteral("zoli"));
        EXPECT_EQ(form->Lista->RendezesiIrany, QStringLiteral("DESC"));

        // Typing in the full-name column searches by full name.
        const int nev = form->Lista->modell()->record().indexOf(QStringLiteral("fullname"));
        form->wwDBGrid1->setFocus();
        // The current cell's column decides which field is searched, so it is set before typing.
        // The list is still sorted by login here, and the first key must switch it to the full
        // name.
        form->wwDBGrid1->setCurrentIndex(form->wwDBGrid1->model()->index(0, nev));
        Gepeles(form->wwDBGrid1, QStringLiteral("C"));
        EXPECT_EQ(form->focusWidget(), form->KeresoMezo);
        EXPECT_EQ(form->KeresoMezo->text(), QStringLiteral("C"));
        EXPECT_EQ(form->Lista->RendezesiMezo, QStringLiteral("FULLNAME"));
        EXPECT_EQ(form->KeresesInfoLabel->text(), QStringLiteral("(Keresés Teljes név szerint.)"));
        // The box now holds "Cs", which fits Csonka but no longer Cukor.
        Gepeles(form->KeresoMezo, QStringLiteral("s"));
        QTest::keyClick(form->KeresoMezo, Qt::Key_Return);   // leaves the box, searching once more
        EXPECT_EQ(form->Lista->aktualisRekord().value(QStringLiteral("fullname")).toString(), QStringLiteral("Csonka Éva"));
        EXPECT_EQ(form->KeresesInfoLabel->text(), KeresoLista::AlapKeresesInfo);

        // Moving a column keeps the layout for the user.
        form->wwDBGrid1->horizontalHeader()->moveSection(form->wwDBGrid1->horizontalHeader()->visualIndex(nev), 0);
    });
    // Read after the dialog has closed. FULLNAME leads the saved layout because its column was
    // moved to the first position.
    EXPECT_TRUE(RegOlvas(true, QStringLiteral("GridParameter"), QStringLiteral("Felhasználói fiókok karbantartása"), QString())
                    .startsWith(QStringLiteral("FULLNAME&")));
}

// The account gets one right under a company and one under company 0, so the final check shows
// that deletion clears both kinds.
TEST_F(FelhasznaloLista, DeleteAndRights)
{
    jogRogzites(m_cegId, m_kovacs, QStringLiteral("TERMEK_UJ"));
    jogRogzites(0, m_kovacs, QStringLiteral("JELSZO_MODOSITAS"));
    lista([this](TFelhasznalokForm *form) {
        // The built-in administrator can be neither deleted nor restricted.
        ASSERT_TRUE(form->Lista->pozicionalas(1));
        form->TorlesActExecute();
        form->JogokActExecute();
        EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("A Rendszergazda felhasználói fiók nem törölhető!"),
                                                    QStringLiteral("A Rendszergazda jogosultságai nem korlátozhatóak!")}));

        // A failed ASSERT here leaves only the lambda; the checks after lista still run.
        ASSERT_TRUE(form->Lista->pozicionalas(m_kovacs));
        // Starts false and is set only by the handler, so the test also fails if no rights dialog
        // opens.
        bool jogokMegnyilt = false;
        HaMegnyilik([&jogokMegnyilt](QDialog *dialog) {
            auto *jogok = qobject_cast<TJogosultsagokForm *>(dialog);
            jogokMegnyilt = jogok && jogok->windowTitle() == QStringLiteral("Jogosultságok (Kovács Béla)");
        });
        form->JogokActExecute();
        EXPECT_TRUE(jogokMegnyilt);

        // The answer is queued before the action because the question is asked inside it.
        m_messages->answer(QMessageBox::No);
        form->TorlesActExecute();
        EXPECT_EQ(m_messages->entries().last().caption, QStringLiteral("Törlés"));
        m_messages->answer(QMessageBox::Yes);
        form->TorlesActExecute();
        // Only the administrator's row remains.
        EXPECT_EQ(form->wwDBGrid1->model()->rowCount(), 1);
    });
    EXPECT_FALSE(db::exists(systemDb(), QStringLiteral("select 1 from jogosultsagok where felhasznaloid=?"), {m_kovacs}));
    EXPECT_FALSE(db::exists(systemDb(), QStringLiteral("select 1 from felhasznalok where id=?"), {m_kovacs}));
}
