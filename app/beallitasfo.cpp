/*
 * Builds the settings dialog, moves it between the category page and the panels, and supplies the
 * helpers that tie one control to one stored setting. A category button checks the permission,
 * shows its panel and then runs that panel's load routine. Saving, closing and the help topic all
 * go by which panel is not hidden, a state that PanelMegjelenit sets. RendbenActExecute runs the
 * save routine of the open panel and returns to the category page only when that routine answers
 * true.
 */
#include "app/beallitasfo.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/editors/parbeszedablak.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/gorgetoterulet.h"
#include "core/widgets/szamjegymezo.h"
#include "app/beallitasfo_p.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace beallitasfo {

// The form layout goes back through rows, and the box it is built on owns it. The caller adds its
// rows there and places only the box.
QGroupBox *Csoport(const QString &title, QWidget *parent, QFormLayout **rows)
{
    auto *box = new QGroupBox(title, parent);
    *rows = new QFormLayout(box);
    return box;
}

QCheckBox *Jelolo(const QString &caption, QWidget *parent)
{
    return new QCheckBox(caption, parent);
}

QLineEdit *SzamMezo(int digits, QWidget *parent)
{
    auto *edit = new SzamjegyMezo(digits, parent, SzamjegyMezo::SzerkesztoBillentyukkel);
    edit->setFixedWidth(40);
    // The edit is also the context object of the connection, so the handler goes away together
    // with the field.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    });
    return edit;
}

QLineEdit *SzovegMezo(int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    return edit;
}

QComboBox *Lenyilo(const QStringList &items, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

// toInt gives 0 for an empty or unreadable text, so an empty field counts as 0 in the callers'
// range checks.
int SzamErtek(const QLineEdit *edit)
{
    return edit->text().toInt();
}

// Only the exact text "1" ticks the box; an empty or unexpected value loads as unticked.
void JeloloBetoltes(QCheckBox *box, const BeallitasTetel &beallitas)
{
    box->setChecked(BeallitasOlvas(beallitas) == QLatin1String("1"));
}

void JeloloMentes(const QCheckBox *box, const BeallitasTetel &beallitas)
{
    BeallitasIras(beallitas, BoolSzoveg(box->isChecked()));
}

// The combo must already hold its items, because count() is the upper limit. With two items a
// stored "1" selects the second, while "2", "-1" and "" all select invalidIndex.
void IndexBetoltes(QComboBox *combo, const BeallitasTetel &beallitas, int invalidIndex)
{
    bool ok = false;
    const int index = BeallitasOlvas(beallitas).toInt(&ok);
    combo->setCurrentIndex(ok && index >= 0 && index < combo->count() ? index : invalidIndex);
}

// The position itself is stored, so reordering the items or inserting one changes the meaning of
// values already saved. With nothing selected "-1" is written, which IndexBetoltes answers with
// its invalidIndex.
void IndexMentes(const QComboBox *combo, const BeallitasTetel &beallitas)
{
    BeallitasIras(beallitas, QString::number(combo->currentIndex()));
}

// For settings whose stored codes do not follow the item order. The codes must stand in the order
// of the combo's items: with {"1", "0", "2"} a stored "0" selects item 1.
void KodBetoltes(QComboBox *combo, const BeallitasTetel &beallitas, const QStringList &codes, int fallbackIndex)
{
    const int index = codes.indexOf(BeallitasOlvas(beallitas));
    combo->setCurrentIndex(index >= 0 ? index : fallbackIndex);
}

void KodMentes(const QComboBox *combo, const BeallitasTetel &beallitas, const QStringList &codes)
{
    // An index with no code, such as -1 for no selection, writes nothing, and the stored value
    // stays as it was.
    if (combo->currentIndex() >= 0 && combo->currentIndex() < codes.size())
        BeallitasIras(beallitas, codes.at(combo->currentIndex()));
}

} // namespace beallitasfo

using namespace beallitasfo;

TBeallitasFoForm::TBeallitasFoForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BeallitasFoForm"));
    setWindowTitle(QStringLiteral("Beállítások"));
    FeluletLetrehozasa();
}

TBeallitasFoForm::~TBeallitasFoForm()
{
    // Runs here because the child controls still exist; the base class destructor deletes them
    // after this body.
    VezerlokLevalasztasa(this);
}

void TBeallitasFoForm::FeluletLetrehozasa()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Fejlec = new AblakFejlec(this);
    Fejlec->setFelirat(QStringLiteral("Beállítások"));
    layout->addWidget(Fejlec);
    // All nine panels have to exist before the loop below, since Panelek() hands out the member
    // pointers, which are null until then.
    FoPanelLetrehozasa();
    CimadatokPanelLetrehozasa();
    AltBeallPanelLetrehozasa();
    SzallitolevelPanelLetrehozasa();
    BevetelezesPanelLetrehozasa();
    AtadasPanelLetrehozasa();
    KezelesPanelLetrehozasa();
    NyomtPanelLetrehozasa();
    SzinPanelLetrehozasa();
    // A panel taller than a small screen scrolls instead of squeezing its fields.
    auto *lapok = new QWidget(this);
    auto *lapokSor = new QVBoxLayout(lapok);
    lapokSor->setContentsMargins(0, 0, 0, 0);
    for (QFrame *panel : Panelek()) {
        // Makes the panel paint its own palette's Window colour, the one SzinekBeallitasa sets;
        // otherwise its parent's background would show through.
        panel->setAutoFillBackground(true);
        lapokSor->addWidget(panel);
    }
    m_lapok = new GorgetoTerulet(lapok, this);
    layout->addWidget(m_lapok, 1);

    auto *gombsor = new QHBoxLayout;
    gombsor->setContentsMargins(8, 4, 8, 8);
    HelpBtn = new QPushButton(QStringLiteral("Segítség [F1]"), this);
    // Buttons of a QDialog are auto-default unless told otherwise, and Enter would then press this
    // one while it has the focus.
    HelpBtn->setAutoDefault(false);
    // The topic is asked for at the click, not at the connection, so it follows the panel shown at
    // that moment.
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpTemakor(SugoTema()); });
    gombsor->addWidget(HelpBtn, 0, Qt::AlignTop);
    gombsor->addStretch();
    OkBtn = new QPushButton(QStringLiteral("&Mentés"), this);
    // The key label is kept because PanelMegjelenit hides it together with its button; the one for
    // Esc stays visible and needs no member.
    OkBillentyu = BillentyusGomb(OkBtn, QStringLiteral("[ F10 ]"), gombsor);
    MegseBtn = new QPushButton(QStringLiteral("Bezárás"), this);
    BillentyusGomb(MegseBtn, QStringLiteral("[ Esc ]"), gombsor);
    layout->addLayout(gombsor);

    RendbenAct = new QAction(this);
    connect(RendbenAct, &QAction::triggered, this, &TBeallitasFoForm::RendbenActExecute);
    // The button goes through the action, which does nothing while disabled, so a click cannot
    // save on the category page.
    connect(OkBtn, &QPushButton::clicked, RendbenAct, &QAction::trigger);
    connect(MegseBtn, &QPushButton::clicked, this, &TBeallitasFoForm::MegseBtnClick);

    // PanelGomb copies the button and panel pointers into its handler, so these calls must come
    // after both have been created.
    PanelGomb(CegesBeallBtn, Jog::BeallitCegescimadatok.kod, CimadatokPanel, &TBeallitasFoForm::CegesBeallBtnClick);
    PanelGomb(AltBeallBtn, Jog::BeallitAltalanos.kod, AltBeallPanel, &TBeallitasFoForm::AltBeallBtnClick);
    PanelGomb(BevetelezesBeallBtn, Jog::BeallitBevetbizonylat.kod, BevetelezesPanel, &TBeallitasFoForm::BevetelezesBeallBtnClick);
    PanelGomb(SzallitolevelBeallBtn, Jog::BeallitSzallitolevel.kod, SzallitolevelPanel, &TBeallitasFoForm::SzallitolevelBeallBtnClick);
    PanelGomb(AtadasBeallBtn, Jog::BeallitAtadas.kod, AtadasPanel, &TBeallitasFoForm::AtadasBeallBtnClick);
    PanelGomb(KezelesBeallBtn, Jog::BeallitKezeles.kod, KezelesPanel, &TBeallitasFoForm::KezelesBeallBtnClick);
    PanelGomb(NyomtBeallBtn, Jog::BeallitNyomtato.kod, NyomtPanel, &TBeallitasFoForm::NyomtBeallBtnClick);
    PanelGomb(SzinBeallBtn, Jog::BeallitSzinek.kod, SzinPanel, &TBeallitasFoForm::SzinBeallBtnClick);
}

void TBeallitasFoForm::FoPanelLetrehozasa()
{
    FoPanel = new QFrame(this);
    auto *layout = new QVBoxLayout(FoPanel);
    auto *cim = new QLabel(QStringLiteral("Válasszon kategóriát!"), FoPanel);
    QFont felkover = cim->font();
    felkover.setBold(true);
    cim->setFont(felkover);
    layout->addWidget(cim);

    auto csoport = [&](const QString &title) {
        auto *box = new QGroupBox(title, FoPanel);
        auto *sor = new QHBoxLayout(box);
        layout->addWidget(box);
        return sor;
    };
    // The button starts as a child of FoPanel, and adding it to the row moves it into the group
    // box that owns the row.
    auto gomb = [this](const QString &caption, QHBoxLayout *sor) {
        auto *button = new QPushButton(caption, FoPanel);
        button->setAutoDefault(false);
        button->setMinimumSize(110, 60);
        sor->addWidget(button);
        return button;
    };
    QHBoxLayout *fo = csoport(QStringLiteral("Fő beállítási lehetőségek"));
    CegesBeallBtn = gomb(QStringLiteral("Céges címadatok"), fo);
    AltBeallBtn = gomb(QStringLiteral("Általános beállítások"), fo);
    BevetelezesBeallBtn = gomb(QStringLiteral("Bevételezés beállításai"), fo);
    SzallitolevelBeallBtn = gomb(QStringLiteral("Kiadás beállításai"), fo);
    AtadasBeallBtn = gomb(QStringLiteral("Átadás beállításai"), fo);
    QHBoxLayout *egyeni = csoport(QStringLiteral("Gépre vonatkozó (egyéni) beállítások"));
    KezelesBeallBtn = gomb(QStringLiteral("Kezelési beállítások"), egyeni);
    NyomtBeallBtn = gomb(QStringLiteral("Nyomtató beállítások"), egyeni);
    SzinBeallBtn = gomb(QStringLiteral("Színek testre szabása"), egyeni);
    egyeni->addStretch();

    auto *megjegyzes = new QLabel(QStringLiteral("A beállítások érvénybe lépéséhez nincs szükség a program újraindítására!"), FoPanel);
    // SzinekBeallitasa finds the label by this object name, so the two texts must stay the same.
    megjegyzes->setObjectName(QStringLiteral("FigyelemDoboz"));
    megjegyzes->setAutoFillBackground(true);
    megjegyzes->setMargin(8);
    layout->addWidget(megjegyzes);
}

// Without the permission the category page stays as it is. Otherwise the panel is shown first and
// loaded last, so that the load routine can place the focus in a panel already visible. The
// permission code is captured by value, as the handler runs long after this call has returned.
void TBeallitasFoForm::PanelGomb(QPushButton *button, const QString &jog, QFrame *panel, void (TBeallitasFoForm::*betoltes)())
{
    connect(button, &QPushButton::clicked, this, [this, button, jog, panel, betoltes] {
        if (!JogosultsagEllenorzes(jog))
            return;
        PanelMegjelenit(panel);
        AblakFejFrissites(button);
        (this->*betoltes)();
    });
}

void TBeallitasFoForm::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, for example after minimising. Resetting
    // then would throw the user out of a half-filled panel.
    if (!event->spontaneous()) {
        SzinekBeallitasa();
        PanelMegjelenit(FoPanel);
        AblakKozepre(this, nullptr);
        AblakPozicioBetoltes(this);
        CegesBeallBtn->setFocus();
    }
    QDialog::showEvent(event);
}

// Every way of closing the dialog hides it, so the position is saved here whether or not anything
// was stored.
void TBeallitasFoForm::hideEvent(QHideEvent *event)
{
    AblakPozicioMentes(this);
    QDialog::hideEvent(event);
}

// Takes the colours from the run state, so it serves both to apply newly saved colours and to put
// back the valid ones when the colour panel is left without saving.
void TBeallitasFoForm::SzinekBeallitasa()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("beallitasok"));
    for (QFrame *panel : Panelek()) {
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, Futas.HatterSzin);
        panel->setPalette(pal);
    }
    auto *doboz = FoPanel->findChild<QLabel *>(QStringLiteral("FigyelemDoboz"));
    QPalette pal = doboz->palette();
    pal.setColor(QPalette::Window, Futas.FigyelemDobozSzin);
    doboz->setPalette(pal);
    doboz->setStyleSheet(QStringLiteral("border: 1px dotted %1;").arg(Futas.FigyelemKeretSzin.name()));
    // While Enter steps between the fields, it must not press the save button as the dialog's
    // default.
    OkBtn->setDefault(!Futas.EnterNavigacio);
    // Navigating with Enter, the buttons that overwrite the company's address, set or clear its logo
    // or open the document style, and the help, are reached by the mouse only.
    EnterNavigacionKivul({BtnCimatvet, KepMegadasaBtn, KepTorleseBtn, BizonylatStilusBtn, HelpBtn});
}

void TBeallitasFoForm::PanelMegjelenit(QFrame *panel)
{
    // The centre is read before the panels change and restored after the resize. Going from 800 to
    // 600 wide, the dialog moves its left edge 100 to the right instead of shrinking towards one
    // corner.
    int x = 0, y = 0;
    const bool lathato = isVisible();
    if (lathato)
        AblakKozeppont(this, x, y);
    for (QFrame *p : Panelek())
        p->setVisible(p == panel);
    const bool fo = panel == FoPanel;
    // Only the category page sets its heading here; for a panel, PanelGomb calls AblakFejFrissites
    // afterwards.
    if (fo) {
        Fejlec->setFelirat(QStringLiteral("Beállítások"));
        if (lathato)
            Fejlec->SzinekBeallitasa(this, QStringLiteral("beallitasok"));
    }
    MegseBtn->setText(fo ? QStringLiteral("Bezárás") : QStringLiteral("Mégse"));
    OkBtn->setVisible(!fo);
    OkBillentyu->setVisible(!fo);
    RendbenAct->setEnabled(!fo);
    // The scroll area's size hint depends on the visible panel. Without renewing it and the
    // layout, sizeHint() below could still answer for the previous panel.
    m_lapok->updateGeometry();
    layout()->activate();
    resize(sizeHint());
    if (lathato)
        AblakKozeppontra(this, x, y);
}

// A panel left out of this list would get no place in the scroll area and would not be hidden when
// another is shown. A new one also needs its entry in SugoTema and RendbenActExecute.
QList<QFrame *> TBeallitasFoForm::Panelek() const
{
    return {FoPanel, CimadatokPanel, AltBeallPanel, SzallitolevelPanel, BevetelezesPanel, AtadasPanel, KezelesPanel, NyomtPanel, SzinPanel};
}

void TBeallitasFoForm::AblakFejFrissites(QPushButton *button)
{
    Fejlec->setFelirat(button->text());
}

QString TBeallitasFoForm::SugoTema() const
{
    const std::pair<const QFrame *, const char *> temak[] = {
        {CimadatokPanel, "beallitasok_cimadatok.htm"}, {AltBeallPanel, "beallitasok_altalanos.htm"},
        {SzallitolevelPanel, "beallitasok_kiadas.htm"}, {BevetelezesPanel, "beallitasok_bevetelezes.htm"},
        {AtadasPanel, "beallitasok_atadas.htm"},      {KezelesPanel, "beallitasok_kezeles.htm"},
        {NyomtPanel, "beallitasok_nyomtato.htm"},     {SzinPanel, "beallitasok_szinek.htm"}};
    for (const auto &[panel, tema] : temak)
        if (!panel->isHidden())
            return QString::fromLatin1(tema);
    return QStringLiteral("beallitasok.htm");
}

void TBeallitasFoForm::RendbenActExecute()
{
    // The key handler calls this method directly, past the action, so the enabled state has to be
    // checked here too.
    if (!RendbenAct->isEnabled())
        return;
    // Leaving the edit runs its exit handler (an empty number becomes "0").
    OkBtn->setFocus();
    // A validator is what tells a number field from a text field here; text fields may stay empty.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        if (edit->validator() && edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    const std::pair<const QFrame *, bool (TBeallitasFoForm::*)()> mentesek[] = {
        {CimadatokPanel, &TBeallitasFoForm::CimadatokMentes},
        {AltBeallPanel, &TBeallitasFoForm::AltBeallMentes},
        {SzallitolevelPanel, &TBeallitasFoForm::SzallitolevelBeallMentes},
        {BevetelezesPanel, &TBeallitasFoForm::BevetelezesBeallMentes},
        {AtadasPanel, &TBeallitasFoForm::AtadasBeallMentes},
        {KezelesPanel, &TBeallitasFoForm::KezelesMentes},
        {NyomtPanel, &TBeallitasFoForm::NyomtMentes},
        {SzinPanel, &TBeallitasFoForm::SzinMentes}};
    for (const auto &[panel, mentes] : mentesek) {
        if (panel->isHidden())
            continue;
        // The routine refused the input: the panel stays open with what was typed, so the user can
        // correct it.
        if (!(this->*mentes)())
            return;
        // The run state has the new colours by now, so the dialog takes them on before the
        // category page appears.
        if (panel == SzinPanel)
            SzinekBeallitasa();
        PanelMegjelenit(FoPanel);
        return;
    }
}

void TBeallitasFoForm::MegseBtnClick()
{
    if (!SzinPanel->isHidden())
        SzinekBeallitasa();
    // The first press leaves the panel, the second closes the dialog. The base version is named
    // explicitly because the overridden reject() calls this method and would recurse without end.
    if (FoPanel->isHidden())
        PanelMegjelenit(FoPanel);
    else
        QDialog::reject();
}

// QDialog calls this for Esc, which therefore steps back from a panel just as the button does.
void TBeallitasFoForm::reject()
{
    MegseBtnClick();
}

void TBeallitasFoForm::closeEvent(QCloseEvent *event)
{
    // With a panel open the window's close button does nothing. On the category page the base
    // class calls reject(), which ends in QDialog::reject() through MegseBtnClick.
    if (FoPanel->isHidden()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TBeallitasFoForm::keyPressEvent(QKeyEvent *event)
{
    // Only keys that the shared handler did not take reach QDialog.
    if (!ParbeszedBillentyu(this, event, SugoTema(), [this] { RendbenActExecute(); }))
        QDialog::keyPressEvent(event);
}
