/*
 * Edits one user account, or only its password, depending on who is logged in and which account is
 * open. FormShow loads the row and decides which fields are open; saving then runs from
 * MentesActExecute through Adatmentes, which checks the input, writes the record from Mezok and
 * last stores the password right. SzerkesztettID is 0 for a new account, and MentettID carries the
 * id of the saved record to the step that stores the right.
 */
#include "app/felhasznalokmod.h"

#include "core/jogok.h"
#include "core/widgets/ablakfejlec.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>

namespace {

QLineEdit *Mezo(QWidget *parent, int maxLength, bool password = false)
{
    // The length limit also cuts text set by code. A limit below the length of a stored name would
    // make FormShow load it shortened, and the next save would write it back that way.
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TFelhasznalokModForm::TFelhasznalokModForm(QWidget *parent)
    : RekordSzerkeszto(QStringLiteral("felhasznalok"),
                       {QStringLiteral("Ezt a felhasználói fiókot egy másik felhasználó kitörölte, így a mentés nem lehetséges!"),
                        QStringLiteral("A felhasználói fiók adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"),
                        QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!")},
                       QStringLiteral("&Mentés"), QStringLiteral("felhasznalok_rogzites.htm"), parent)
{
    setObjectName(QStringLiteral("FelhasznalokModForm"));
    setMinimumWidth(420);
    DBLoginname = Mezo(this, 30);
    DBFullname = Mezo(this, 50);
    DBPassword = Mezo(this, 30, true);
    IsmetPassword = Mezo(this, 30, true);
    CBJelszoMod = new QCheckBox(Jog::JelszoModositas.felirat, this);
    auto *mezok = new QFormLayout;
    mezok->addRow(QStringLiteral("Felhasználónév:"), DBLoginname);
    mezok->addRow(QStringLiteral("Teljes név:"), DBFullname);
    mezok->addRow(QStringLiteral("Jelszó:"), DBPassword);
    mezok->addRow(QStringLiteral("Jelszó ismételt megadása:"), IsmetPassword);
    mezok->addRow(QString(), CBJelszoMod);
    Elrendezes(mezok);
}

void TFelhasznalokModForm::SzinekBeallitasa()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigBejelentkezes"));
}

void TFelhasznalokModForm::FormShow()
{
    SzinekBeallitasa();
    QString login;
    if (SzerkesztettID != 0) {
        setWindowTitle(QStringLiteral("Felhasználói fiók módosítása"));
        // The row is read again on opening, because the list may be older than the database. When
        // it is gone, the window is closed by a timer, after this method has returned, and the
        // rest of the set-up is skipped.
        const QSqlRecord fiok = SzerkesztettSor();
        if (fiok.isEmpty()) {
            Figyelmeztetes(QStringLiteral("Ezt a felhasználói fiókot egy másik felhasználó törölte a rendszerből!"), QStringLiteral("Figyelmeztetés"));
            QTimer::singleShot(1, this, &QDialog::reject);   // AzonnaliBezaras
            return;
        }
        login = fiok.value(QStringLiteral("loginname")).toString();
        DBLoginname->setText(login);
        DBFullname->setText(fiok.value(QStringLiteral("fullname")).toString());
        // The right is looked up under company 0, the same one JelszoJogMentese writes. What is
        // stored is the ban, not the permission, so a ticked box stands for no row.
        CBJelszoMod->setChecked(JogosultsagVizsgalat(Jog::JelszoModositas.kod, 0, SzerkesztettID, true));
    } else {
        setWindowTitle(QStringLiteral("Új felhasználói fiók rögzítése"));
        CBJelszoMod->setChecked(true);
    }
    DBPassword->clear();
    IsmetPassword->clear();
    // The administrator edits every field of other accounts; his own account and a user's own
    // password change open only the two password fields.
    const bool teljes = login != QLatin1String("Rendszergazda") && Futas.AktFelhasznaloID == 1;
    // User 1 opening another account gets every field; user 1 opening Rendszergazda, or user 7
    // opening any account, gets the passwords only. For a new account login is still empty, so the
    // user's id alone decides. Disabled fields keep their loaded text, which the checks and Mezok
    // still read.
    DBLoginname->setEnabled(teljes);
    DBFullname->setEnabled(teljes);
    CBJelszoMod->setVisible(teljes);
    Fejlec->setFelirat(windowTitle());
    (teljes ? DBLoginname : DBPassword)->setFocus();
    MentettID = 0;
    // The size is settled only after the checkbox is shown or hidden, and centring depends on the
    // size.
    adjustSize();
    AblakKozepre(this, nullptr);
    AblakPozicioBetoltes(this);
}

bool TFelhasznalokModForm::EllenorzesOK()
{
    // Taking the focus away ends the editing of the current field before its text is read.
    OKBtn->setFocus();
    const QString login = DBLoginname->text().trimmed();
    if (login.isEmpty())
        return Hiba(QStringLiteral("Kérem, adja meg a felhasználó bejelentkezési nevét!"), DBLoginname);
    // Lists and logins skip such names whatever their letter case.
    if (DBLoginname->text().contains(QLatin1String("-DELETED-"), Qt::CaseInsensitive))
        return Hiba(QStringLiteral("A megadott felhasználónév nem megengedett!"), DBLoginname);
    if (DBFullname->text().trimmed().isEmpty())
        return Hiba(QStringLiteral("Kérem, adja meg a felhasználó teljes nevét (vezeték- és keresztnév)!"), DBFullname);
    if (login.toUpper() != QLatin1String("RENDSZERGAZDA") && DBFullname->text().trimmed().toUpper() == QLatin1String("RENDSZERGAZDA"))
        return Hiba(QStringLiteral("A teljes névhez nem adhatja meg a Rendszergazda szót!"), DBFullname);
    // Two empty fields also match, which lets an account be changed without touching its password.
    if (IsmetPassword->text() != DBPassword->text())
        return Hiba(QStringLiteral("A két jelszó mező tartalma nem egyezik!"), IsmetPassword);
    const QSqlDatabase rendszer = DataModule1->RendszerConnection();
    // The account's own row is left out, or saving it under an unchanged name would fail. Letter
    // case and trailing spaces do not count: "Raktar " clashes with "raktar". The name is put in
    // after the number, so a %1 typed in it is not taken for a place marker.
    if (RekordSzam(rendszer, QStringLiteral("id"), QStringLiteral("felhasznalok"),
                   QStringLiteral("id<>%1 and rtrim(loginname)::citext=rtrim('%2')::citext").arg(SzerkesztettID).arg(SQLSzoveg(DBLoginname->text(), false)))
        > 0)
        return Hiba(QStringLiteral("Ilyen felhasználónév már szerepel a nyilvántartásban!"), DBLoginname);
    return true;
}

QSqlDatabase TFelhasznalokModForm::Kapcsolat() const
{
    return DataModule1->RendszerConnection();
}

// An empty password field keeps the stored password of an account.
QList<MezoErtek> TFelhasznalokModForm::Mezok()
{
    QList<MezoErtek> mezok{{QStringLiteral("loginname"), DBLoginname->text()}, {QStringLiteral("fullname"), DBFullname->text()}};
    if (SzerkesztettID == 0 || !DBPassword->text().isEmpty())
        mezok.append({QStringLiteral("password"), JelszoTarolasiAlak(DBPassword->text())});
    return mezok;
}

bool TFelhasznalokModForm::Adatmentes()
{
    if (!EllenorzesOK() || !RekordMentes())
        return false;
    // isHidden() tells whether the box itself was hidden by FormShow, while isVisible() would also
    // depend on the window being shown. Users who were not offered the box therefore leave the
    // stored right alone.
    if (!CBJelszoMod->isHidden())
        JelszoJogMentese();
    return true;
}

// The account itself stays saved when its password right cannot be.
void TFelhasznalokModForm::JelszoJogMentese()
{
    const QSqlDatabase rendszer = DataModule1->RendszerConnection();
    // Deleting first and inserting only for an unticked box leaves one row at most, however often
    // the account is saved. MentettID is used because SzerkesztettID is 0 for a new account.
    // Rights of other names or companies are not touched.
    const bool ok = db::transaction(rendszer, [&] {
        db::exec(rendszer,
                 QStringLiteral("DELETE FROM JOGOSULTSAGOK where cegid=0 and felhasznaloid=? and letiltottfunkcio='JELSZO_MODOSITAS'"),
                 {MentettID});
        if (!CBJelszoMod->isChecked())
            db::exec(rendszer, QStringLiteral("INSERT INTO JOGOSULTSAGOK (CEGID,FELHASZNALOID,LETILTOTTFUNKCIO) VALUES (0,?,'JELSZO_MODOSITAS')"),
                     {MentettID});
    });
    if (!ok)
        Figyelmeztetes(QStringLiteral("A jelszó módosításra vonatkozó jogosultság elmentése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
}

void TFelhasznalokModForm::MentesActExecute()
{
    // After a failed check or save the window stays open with what was typed.
    if (Adatmentes())
        accept();
}
