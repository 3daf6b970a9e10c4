/*
 * Handles the two steps of entering the program in one dialog: checking a user's name and
 * password, and choosing the company to work in. BelepesiMod selects the step and has to be set
 * before FormShow, which shows and fills the matching panel. The user step puts the user's id in
 * Futas, and the company step builds its list and checks the right from that id, so the user must
 * come first. RendbenActExecute leads to the check of the current step; the dialog is accepted
 * only on success and otherwise stays open for another try.
 */
#include "app/bejelentkezes.h"

#include "core/jogok.h"
#include "core/widgets/ablakfejlec.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TBejelentkezesForm::TBejelentkezesForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), QString(), parent)
{
    setObjectName(QStringLiteral("BejelentkezesForm"));
    setMinimumWidth(360);

    JelszoPanel = new QWidget(this);
    auto *jelszo = new QFormLayout(JelszoPanel);
    EditLogin = new QLineEdit(JelszoPanel);
    EditLogin->setMaxLength(30);
    EditPassword = new QLineEdit(JelszoPanel);
    EditPassword->setMaxLength(30);
    EditPassword->setEchoMode(QLineEdit::Password);
    jelszo->addRow(QStringLiteral("Felhasználónév:"), EditLogin);
    jelszo->addRow(QStringLiteral("Jelszó:"), EditPassword);

    CegvalPanel = new QWidget(this);
    auto *cegval = new QVBoxLayout(CegvalPanel);
    CegekLista = new QListWidget(CegvalPanel);
    cegval->addWidget(new QLabel(QStringLiteral("Cégek listája:"), CegvalPanel));
    cegval->addWidget(CegekLista);

    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(JelszoPanel);
    tartalom->addWidget(CegvalPanel);
    Elrendezes(tartalom);
    // A double click takes the same path as the OK button, so the same checks apply to it.
    connect(CegekLista, &QListWidget::itemDoubleClicked, this, &TBejelentkezesForm::CegekListaDblClick);
}

QSqlQuery TBejelentkezesForm::ValaszthatoCegek(int felhasznaloId)
{
    // The rights table holds prohibitions: a company is left out only if the user has a
    // CEG_BELEPES row for it, and no row means it may be entered. With companies 1, 2 and 3 and
    // one such row for 2, the result is 1 and 3. FormShow reads the columns by position, id first
    // and name second.
    return db::exec(DataModule1->RendszerConnection(),
                    QStringLiteral("select c.ID,c.CEGNEV from CEGEK c where c.ID not in "
                                   "(select j.CEGID from JOGOSULTSAGOK j where j.felhasznaloid=? and j.LETILTOTTFUNKCIO='CEG_BELEPES') "
                                   "order by c.CEGNEV"),
                    {felhasznaloId});
}

bool TBejelentkezesForm::Bejelentkezesmod() const
{
    // Any other value, an empty one included, means choosing a company.
    return BelepesiMod == QLatin1String("FELHASZNALOK");
}

void TBejelentkezesForm::SzinekBeallitasa()
{
    Fejlec->SzinekBeallitasa(this, Bejelentkezesmod() ? QStringLiteral("BigBejelentkezes") : QStringLiteral("BigCegek"));
}

void TBejelentkezesForm::FormShow()
{
    SzinekBeallitasa();
    // Both panels are hidden first, so the dialog can be shown again in the other mode without
    // leaving the earlier panel visible.
    JelszoPanel->hide();
    CegvalPanel->hide();
    if (Bejelentkezesmod()) {
        Fejlec->setFelirat(QStringLiteral("Bejelentkezés"));
        JelszoPanel->show();
        EditLogin->setText(BeallitasOlvas(Beall::LegutolsoFelhasznalo));
        EditPassword->setFocus();
    } else {
        Fejlec->setFelirat(QStringLiteral("Cég kiválasztása"));
        CegvalPanel->show();
        CegekLista->clear();
        QSqlQuery cegek = ValaszthatoCegek(Futas.AktFelhasznaloID);
        while (cegek.next()) {
            auto *item = new QListWidgetItem(cegek.value(1).toString(), CegekLista);
            // The list is ordered by name, so a row number says nothing about the company; its id
            // travels with the item for CegValasztas.
            item->setData(Qt::UserRole, cegek.value(0).toInt());
        }
        const int legutolso = BeallitasOlvas(Beall::LegutolsoCeg).toInt();
        // Clears the current row first. If the last used company is no longer offered, nothing
        // stays selected and CegValasztas asks for a choice.
        CegekLista->setCurrentRow(-1);
        for (int row = 0; row < CegekLista->count(); ++row) {
            if (CegekLista->item(row)->data(Qt::UserRole).toInt() == legutolso) {
                CegekLista->setCurrentRow(row);
                CegekLista->setFocus();
            }
        }
    }
    setWindowTitle(Fejlec->Felirat->text());
    // The size must settle after the panels are switched and before centring. The stored position
    // is loaded last, as centring after it would overwrite it.
    adjustSize();
    AblakKozepre(this, nullptr);
    AblakPozicioBetoltes(this);
}

void TBejelentkezesForm::CegekListaDblClick()
{
    RendbenActExecute();
}

void TBejelentkezesForm::RendbenActExecute()
{
    // Takes the focus from the field being edited, so its focus-out handling is done before the
    // values are read.
    OKBtn->setFocus();
    if (Bejelentkezesmod())
        Bejelentkeztetes();
    else
        CegValasztas();
}

void TBejelentkezesForm::CegValasztas()
{
    const QListWidgetItem *item = CegekLista->currentItem();
    // In a list widget the current item need not be selected, so both are required.
    if (!item || !item->isSelected()) {
        Figyelmeztetes(QStringLiteral("Kérem, válasszon ki egy céget!"), QStringLiteral("Figyelmeztetés"));
        return;
    }
    const int id = item->data(Qt::UserRole).toInt();
    // The right is checked again at the moment of choosing, because the list was read when the
    // dialog was shown. Futas and the stored last company change only after this.
    if (!JogosultsagVizsgalat(Jog::CegBelepes.kod, id, Futas.AktFelhasznaloID, false))
        return;
    Futas.AktCegID = id;
    BeallitasIras(Beall::LegutolsoCeg, QString::number(id));
    accept();
}

// Letter case and trailing blanks count neither in the login name nor in the password.
void TBejelentkezesForm::Bejelentkeztetes()
{
    QSqlQuery felhasznalo = db::exec(DataModule1->RendszerConnection(),
                                     QStringLiteral("select id,loginname,fullname,password from FELHASZNALOK "
                                                    "where LOGINNAME not like '%-DELETED-%' "
                                                    "and rtrim(LOGINNAME)::citext=rtrim(?)::citext"),
                                     {EditLogin->text()});
    // The order matters: the password column can be read only after next() has found a row. An
    // unknown name and a wrong password both end in the same message below.
    if (felhasznalo.next() && JelszoEgyezik(EditPassword->text(), felhasznalo.value(3).toString())) {
        FutasiAllapot &m = Futas;
        m.AktFelhasznaloID = felhasznalo.value(0).toInt();
        m.AktLoginNev = felhasznalo.value(1).toString();
        m.AktFelhasznaloNev = felhasznalo.value(2).toString();
        // Stores the name as it was typed, while AktLoginNev above takes the form kept in the
        // database; FormShow offers this text next time.
        BeallitasIras(Beall::LegutolsoFelhasznalo, EditLogin->text());
        accept();
        return;
    }
    EditLogin->setFocus();
    Figyelmeztetes(QStringLiteral("A felhasználónév és jelszó páros nem megfelelő!"), QStringLiteral("Figyelmeztetés"));
}
