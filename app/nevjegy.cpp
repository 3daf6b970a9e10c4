/*
 * Builds the about dialog and lets the built-in administrator point the installation at another
 * data source. The constructor lays out the widgets, wires them and ends with FormShow, which
 * fills them, mostly from the shared run state Futas. The server name has two forms, a link and a
 * line edit, and AdatForrasButtonsRefresh shows one or the other by whether the edit is hidden. A
 * click on the link passes three checks before the edit opens; a successful save writes the new
 * name and then ends the program, since the change counts only from the next start.
 */
#include "app/nevjegy.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/keptar.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/linkcimke.h"
#include "app/main.h"
#include "app/splash.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The maker's block is content of the installation.
QString Keszito(const QString &kulcs, const QString &alap = QString())
{
    // The default goes along with the read: the maker's name falls back on a fixed text and the
    // support page on WebCim(), while the postal and e-mail addresses have nothing to stand in for
    // them.
    return RegOlvas(false, QString(), kulcs, alap);
}

} // namespace

// Without a parent the dialog belongs to the main window kept in Futas. FormShow and
// SzinekBeallitasa use the widget pointers unchecked, so the call of FormShow has to stay behind
// the creation of the widgets.
TNevjegyForm::TNevjegyForm(QWidget *parent)
    : QDialog(parent ? parent : Futas.FoAblak)
{
    setObjectName(QStringLiteral("NevjegyForm"));
    setWindowTitle(QStringLiteral("Névjegy"));
    // mid(1) drops the program's own path and gives an empty list when there are no arguments. The
    // field is public, so it can be replaced before fcLabelCsatlakozasInfoClick looks into it.
    Parancssor = QCoreApplication::arguments().mid(1);

    auto *fo = new QVBoxLayout(this);
    fo->setContentsMargins(0, 0, 0, 0);
    Fejlec = new AblakFejlec(this);
    LabelVerzio = new QLabel(Fejlec);
    Fejlec->SorHozzaadas(LabelVerzio);
    fo->addWidget(Fejlec);

    auto *racs = new QGridLayout;
    racs->setContentsMargins(12, 8, 12, 8);
    LabelComputerName = new QLabel(this);
    racs->addWidget(new QLabel(QStringLiteral("Számítógép neve:"), this), 0, 0);
    racs->addWidget(LabelComputerName, 0, 1);
    auto *forras = new QHBoxLayout;
    // The link, the edit and the two buttons share one row of the grid; which of them can be seen
    // is left to AdatForrasButtonsRefresh.
    fcLabelCsatlakozasInfo = new LinkCimke(QString(), this);
    EditAdatforras = new QLineEdit(this);
    EditAdatforras->setMaxLength(128);
    ButtonSave = new QToolButton(this);
    ButtonSave->setToolTip(QStringLiteral("Mentés"));
    ButtonCancel = new QToolButton(this);
    ButtonCancel->setToolTip(QStringLiteral("Mégse"));
    for (QWidget *w : std::initializer_list<QWidget *>{fcLabelCsatlakozasInfo, EditAdatforras, ButtonSave, ButtonCancel})
        forras->addWidget(w);
    forras->addStretch();
    racs->addWidget(new QLabel(QStringLiteral("Csatlakozik ehhez:"), this), 1, 0);
    racs->addLayout(forras, 1, 1);
    fo->addLayout(racs);

    auto *csoport = new QGroupBox(QStringLiteral("A programot készítette"), this);
    auto *keszito = new QGridLayout(csoport);
    KeszitoNev = new QLabel(Keszito(QStringLiteral("Készítő neve"), QStringLiteral("KALVORENTA")), csoport);
    KeszitoCim = new QLabel(Keszito(QStringLiteral("Készítő postacíme")), csoport);
    LabelTelefonFelirat = new QLabel(csoport);
    LinkUgyfelszolgalat = new LinkCimke(QStringLiteral("Kattintson erre a linkre!"), csoport);
    Email = new LinkCimke(Keszito(QStringLiteral("Készítő e-mail címe")), csoport);
    WEB = new LinkCimke(WebCim(), csoport);
    LogoImg = new QLabel(csoport);
    keszito->addWidget(KeszitoNev, 0, 0, 1, 2);
    keszito->addWidget(new QLabel(QStringLiteral("Postacím:"), csoport), 1, 0);
    keszito->addWidget(KeszitoCim, 1, 1);
    keszito->addWidget(LabelTelefonFelirat, 2, 0);
    keszito->addWidget(LinkUgyfelszolgalat, 2, 1);
    keszito->addWidget(new QLabel(QStringLiteral("E-mail cím:"), csoport), 3, 0);
    keszito->addWidget(Email, 3, 1);
    keszito->addWidget(new QLabel(QStringLiteral("Weboldal:"), csoport), 4, 0);
    keszito->addWidget(WEB, 4, 1);
    keszito->addWidget(LogoImg, 0, 2, 5, 1);
    auto *keret = new QHBoxLayout;
    keret->setContentsMargins(12, 0, 12, 0);
    keret->addWidget(csoport);
    fo->addLayout(keret);

    auto *also = new QHBoxLayout;
    also->setContentsMargins(12, 6, 12, 8);
    also->addStretch();
    also->addWidget(new QLabel(QStringLiteral("[ Esc ]"), this));
    KilepBtn = new QPushButton(QStringLiteral("Bezárás"), this);
    also->addWidget(KilepBtn);
    fo->addLayout(also);
    // The window is held at its layout's size hint: the user cannot resize it, and it fits itself
    // again when the link gives way to the edit and its buttons.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Esc needs no shortcut here, because QDialog answers it with reject, the slot this button
    // uses too.
    connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Email, &LinkCimke::clicked, this, &TNevjegyForm::EmailClick);
    connect(WEB, &LinkCimke::clicked, this, &TNevjegyForm::WEBClick);
    connect(LinkUgyfelszolgalat, &LinkCimke::clicked, this, &TNevjegyForm::LinkUgyfelszolgalatClick);
    connect(fcLabelCsatlakozasInfo, &LinkCimke::clicked, this, &TNevjegyForm::fcLabelCsatlakozasInfoClick);
    connect(ButtonSave, &QToolButton::clicked, this, &TNevjegyForm::ButtonSaveClick);
    connect(ButtonCancel, &QToolButton::clicked, this, &TNevjegyForm::ButtonCancelClick);
    FormShow();
}

// The colours are read from Futas at the call, so calling this again restyles an open dialog after
// they change.
void TNevjegyForm::SzinekBeallitasa()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("Ikon"));
    LabelVerzio->setStyleSheet(QStringLiteral("color: %1;").arg(Futas.FejlecBetuSzin.name()));
    for (QLabel *link : std::initializer_list<QLabel *>{Email, WEB, LinkUgyfelszolgalat, fcLabelCsatlakozasInfo})
        link->setStyleSheet(QStringLiteral("color: %1;").arg(Futas.LinkBetuSzin.name()));
    ButtonSave->setIcon(TarKep(QStringLiteral("Rendben20")));
    ButtonCancel->setIcon(TarKep(QStringLiteral("Megse20")));
    KilepBtn->setIcon(TarKep(QStringLiteral("Megse")));
    GombokStilusa(this);
    LogoImg->setPixmap(SplashLogo());
}

// Puts the dialog into its reading state. It can be called again: an edit left open is then closed
// without being saved.
void TNevjegyForm::FormShow()
{
    SzinekBeallitasa();
    Fejlec->setFelirat(QStringLiteral("KALVORENTA Dulvemo"));
    LabelVerzio->setText(QStringLiteral("Verziószám: ") + Futas.ProgramVerzio);
    LabelTelefonFelirat->setText(QStringLiteral("Ügyfélszolgálat:"));
    LabelComputerName->setText(Futas.SzamitogepNev);
    // Server "SRV" with instance "DEMO" is shown as "SRV\DEMO"; with a blank instance name only
    // "SRV" is shown.
    QString forras = Futas.SzerverNev;
    if (!Futas.PeldanyNev.trimmed().isEmpty())
        forras += QLatin1Char('\\') + Futas.PeldanyNev;
    fcLabelCsatlakozasInfo->setText(forras);
    // The edit is hidden before the refresh, which takes the state of the whole row from it.
    EditAdatforras->hide();
    AdatForrasButtonsRefresh();
}

void TNevjegyForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AblakPozicioBetoltes(this);
}

// Saving on hide covers the button, Esc and the close after a save alike, as all of them end in
// reject.
void TNevjegyForm::hideEvent(QHideEvent *event)
{
    AblakPozicioMentes(this);
    QDialog::hideEvent(event);
}

// The link's text is itself the address, so the label must hold the bare address without any
// caption.
void TNevjegyForm::EmailClick()
{
    LevelIras(Email->text());
}

void TNevjegyForm::WEBClick()
{
    WebCimMegnyitas(WEB->text());
}

void TNevjegyForm::LinkUgyfelszolgalatClick()
{
    WebCimMegnyitas(Keszito(QStringLiteral("Ügyfélszolgálati oldal"), WebCim()));
}

// Opens the edit only after three checks in turn: the user's id is 1, the server is not given on
// the command line, and the user confirms the warning. A failed check leaves the link as it was.
void TNevjegyForm::fcLabelCsatlakozasInfoClick()
{
    // The built-in administrator, as for the other commands of the whole installation.
    if (Futas.AktFelhasznaloID != 1) {
        Figyelmeztetes(QStringLiteral("A kiszolgáló gép megváltoztatása csak Rendszergazda jogosultsággal lehetséges!"), QStringLiteral("Figyelmeztetés"));
        return;
    }
    // One argument beginning with "-S" in either case, such as "-sSRV", is enough to stop here:
    // the name then has to be changed in the properties of the icon that starts the program.
    if (std::any_of(Parancssor.begin(), Parancssor.end(), [](const QString &a) { return a.startsWith(QLatin1String("-S"), Qt::CaseInsensitive); })) {
        Figyelmeztetes(QStringLiteral("Ezen a számítógépen a csatlakozási adatok ikonos paraméterezésként vannak megadva, így a kiszolgáló gép "
                                      "nevét az ikon tulajdonságainál tudja szerkeszteni!"),
                       QStringLiteral("Figyelmeztetés"));
        return;
    }
    if (Kerdes(QStringLiteral("Biztos benne, hogy módosítani kívánja a kiszolgáló gép nevét?\r\n"
                              "( Helytelen kiszolgáló gép megadása esetén a program nem fog elindulni! )"),
               QStringLiteral("Figyelem"))
        != QMessageBox::Yes)
        return;
    // The edit is a tenth wider than the link: 200 pixels give 220.
    EditAdatforras->setFixedWidth(qRound(1.1 * fcLabelCsatlakozasInfo->width()));
    EditAdatforras->setText(fcLabelCsatlakozasInfo->text());
    EditAdatforras->show();
    AdatForrasButtonsRefresh();
    EditAdatforras->setFocus();
}

void TNevjegyForm::AdatForrasButtonsRefresh()
{
    // isHidden tells whether the edit itself was hidden. isVisible would also be false while the
    // dialog is not yet on the screen, as during the constructor's call of FormShow.
    const bool szerkesztes = !EditAdatforras->isHidden();
    fcLabelCsatlakozasInfo->setVisible(!szerkesztes);
    ButtonSave->setVisible(szerkesztes);
    ButtonCancel->setVisible(szerkesztes);
}

// Hiding the edit is enough to drop the typed text: the link still holds the old name, and the
// next opening copies it into the edit again.
void TNevjegyForm::ButtonCancelClick()
{
    EditAdatforras->hide();
    AdatForrasButtonsRefresh();
}

void TNevjegyForm::ButtonSaveClick()
{
    QString forras = EditAdatforras->text();
    // The link's text is the value to compare with. An unchanged entry, or one that differs only
    // in upper and lower case, counts as a cancel: nothing is written and the program goes on
    // running.
    if (forras.toUpper() == fcLabelCsatlakozasInfo->text().toUpper()) {
        ButtonCancelClick();
        return;
    }
    // A leading double backslash, as in a network path, is cut off: "\\SRV\DEMO" becomes
    // "SRV\DEMO".
    const qsizetype ketto = forras.indexOf(QLatin1String("\\\\"));
    if (ketto >= 0)
        forras.remove(ketto, 2);
    // Tested after the cut, so that an entry of nothing but the double backslash counts as blank
    // too.
    if (forras.trimmed().isEmpty()) {
        EditAdatforras->setFocus();
        Figyelmeztetes(QStringLiteral("Kérem, adja meg a Kiszolgáló gép nevét vagy IP címét!"), QStringLiteral("Figyelmeztetés"));
        return;
    }
    // A name without an instance gets the default one: "SRV" becomes "SRV\KALVORENTA". An entry
    // that already has a backslash is kept as it is.
    if (!forras.contains(QLatin1Char('\\')))
        forras += QStringLiteral("\\KALVORENTA");
    // If the write fails, the edit stays open with the typed text and the link keeps the old name,
    // so the user can try again or cancel.
    if (!RegIras(false, QString(), Kulcs::Adatforras, forras)) {
        Figyelmeztetes(QStringLiteral("A kiszolgáló gép nevének elmentése nem sikerült!\r\n"
                                      "Futtassa újra a programot vagy a telepítőt Rendszergazdai jogosultságokkal!"),
                       QStringLiteral("Figyelmeztetés"));
        return;
    }
    EditAdatforras->hide();
    fcLabelCsatlakozasInfo->setText(forras);
    AdatForrasButtonsRefresh();
    Informacio(QStringLiteral("A beállítások életbelépéséhez indítsa újra a programot!\r\n\r\n"
                              "Amennyiben helytelenül adta meg a kiszolgáló gép nevét és a program ezt követően nem indul el, úgy futtassa újra "
                              "a program telepítőjét!"),
               QStringLiteral("Információ"));
    // The dialog closes before the main window is told to end the program. Without a main window
    // only the dialog closes.
    reject();
    if (TMainForm *foablak = EgyPeldany<TMainForm>())
        foablak->ProgramLeallitas();
}
