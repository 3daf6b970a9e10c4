/*
 * Builds the dialog that edits the print settings of the report in its parent preview: the
 * constructor creates the controls once, FormShow fills them from that report at each show, and
 * the preview reads them back after OK. A number is tidied when its edit is left, while a changed
 * margin puts the page choice back to the whole report. OK tidies the edit in use once more, drops
 * zero page limits, asks about large margins and only then accepts. Nothing here writes to the
 * report, so a cancelled dialog leaves it as it was.
 */
#include "core/print/nyomtbeall.h"

#include "core/common.h"
#include "core/keptar.h"
#include "core/futasiallapot.h"
#include "core/editors/parbeszedablak.h"
#include "core/print/preview.h"
#include "core/widgets/szamjegymezo.h"
#include "platform/report/printerservice.h"
#include "platform/report/report.h"
#include "platform/report/reportviewer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString SugoTema = QStringLiteral("nyomtatasielokep_beallitasok.htm");

// The leading digits of an edit's text as a number; no digits count as 0.
int SzamErtek(const QLineEdit *edit)
{
    // Anchored at the start: "12a" gives 12 and "a12" gives 0, because a failed match captures an
    // empty text and toInt turns that into 0.
    static const QRegularExpression leading(QStringLiteral("^\\d+"));
    return leading.match(edit->text()).captured().toInt();
}

// The up-down buttons beside a number edit: one step up or down within min and max. They are the
// mouse's way to step: Tab and Enter go from the edit on to the next field, not through them.
QWidget *UpDown(QLineEdit *edit, int min, int max, QWidget *parent)
{
    // The value is clamped after the step, so whatever was typed is brought into range by one
    // click: within 1 to 50, a typed 80 stepped up gives 50, and an empty edit stepped down gives
    // 1.
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int step : {1, -1}) {
        auto *button = new QToolButton(box);
        button->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setFixedSize(16, 11);
        // The edit keeps the focus while its arrows are clicked, so editingFinished and the
        // leaving rule do not run between steps.
        button->setFocusPolicy(Qt::NoFocus);
        button->setObjectName(step > 0 ? QStringLiteral("Fel") : QStringLiteral("Le"));
        // With the edit as context the connection ends when the edit is destroyed. setText emits
        // textChanged, so an arrow beside a margin reaches MargoValtozas just as typing does.
        QObject::connect(button, &QToolButton::clicked, edit, [edit, min, max, step] {
            edit->setText(QString::number(qBound(min, SzamErtek(edit) + step, max)));
        });
        layout->addWidget(button);
    }
    return box;
}

// Puts an edit, its arrows and an optional unit on one line. The layout makes row the parent of
// both widgets, whatever parent they were created with, and the stretch keeps them together at the
// left.
QWidget *SzamSor(QLineEdit *edit, QWidget *upDown, const QString &unit, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edit->setFixedWidth(60);
    layout->addWidget(edit);
    layout->addWidget(upDown);
    if (!unit.isEmpty())
        layout->addWidget(new QLabel(unit, row));
    layout->addStretch();
    return row;
}

} // namespace

TNyomtBeallForm::TNyomtBeallForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NyomtBeallForm"));
    setWindowTitle(QStringLiteral("Nyomtató beállítások"));
    FeluletLetrehozasa();
}

// This body runs before the QWidget destructor deletes the child controls, so they still exist
// during the call.
TNyomtBeallForm::~TNyomtBeallForm()
{
    VezerlokLevalasztasa(this);
}

// Creates the controls and connects them; called once, from the constructor. The values come
// later, in FormShow.
void TNyomtBeallForm::FeluletLetrehozasa()
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    NyomtatoCombo = new QComboBox(this);
    TalcaCombo = new QComboBox(this);
    EditPeldanyszam = new SzamjegyMezo(3, this, SzamjegyMezo::SzerkesztoBillentyukkel);
    UpDownPeldanyszam = UpDown(EditPeldanyszam, 1, 999, this);
    ComboDuplex = new QComboBox(this);
    // The order matters: FormShow selects by index and the preview takes index 1 as duplex on.
    ComboDuplex->addItems({QStringLiteral("Letiltva"), QStringLiteral("Engedélyezve")});
    FelsoMargo = new SzamjegyMezo(2, this, SzamjegyMezo::SzerkesztoBillentyukkel);
    // The limits 1 and 50 bind the arrows only; a larger typed margin stays, and RendbenActExecute
    // asks about the sum of the two.
    UpDownFelsoMargo = UpDown(FelsoMargo, 1, 50, this);
    Alsomargo = new SzamjegyMezo(2, this, SzamjegyMezo::SzerkesztoBillentyukkel);
    UpDownAlsomargo = UpDown(Alsomargo, 1, 50, this);
    int row = 0;
    // A label takes row and the field beside it row++, so each pair shares a grid line and the
    // next pair starts a new one.
    grid->addWidget(new QLabel(QStringLiteral("Nyomtató:"), this), row, 0);
    grid->addWidget(NyomtatoCombo, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tálca:"), this), row, 0);
    grid->addWidget(TalcaCombo, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Példányszám:"), this), row, 0);
    grid->addWidget(SzamSor(EditPeldanyszam, UpDownPeldanyszam, QString(), this), row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Duplex (kétoldalas) nyomtatás:"), this), row, 0);
    grid->addWidget(ComboDuplex, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Felső margó:"), this), row, 0);
    grid->addWidget(SzamSor(FelsoMargo, UpDownFelsoMargo, QStringLiteral("mm"), this), row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Alsó margó:"), this), row, 0);
    grid->addWidget(SzamSor(Alsomargo, UpDownAlsomargo, QStringLiteral("mm"), this), row++, 1);
    layout->addLayout(grid);

    auto *oldalak = new QGroupBox(QStringLiteral("Nyomtatandó oldalak:"), this);
    auto *oldalakLayout = new QVBoxLayout(oldalak);
    // The three radio buttons exclude each other because they have the same parent, oldalak;
    // RBResz has to keep it although it sits in a nested layout.
    RBOsszes = new QRadioButton(QStringLiteral("Összes oldal"), oldalak);
    RBOsszes->setChecked(true);
    RBAktualis = new QRadioButton(QStringLiteral("Aktuális oldal"), oldalak);
    RBResz = new QRadioButton(QStringLiteral("Rész:"), oldalak);
    EditOldaltol = new SzamjegyMezo(4, oldalak, SzamjegyMezo::SzerkesztoBillentyukkel);
    // These arrows go down to 0, unlike the others: RendbenActExecute treats a 0 left here as a
    // blank limit.
    UpDownOldaltol = UpDown(EditOldaltol, 0, 9999, oldalak);
    EditOldalig = new SzamjegyMezo(4, oldalak, SzamjegyMezo::SzerkesztoBillentyukkel);
    UpDownOldalig = UpDown(EditOldalig, 0, 9999, oldalak);
    auto *resz = new QHBoxLayout;
    resz->addWidget(RBResz);
    resz->addWidget(SzamSor(EditOldaltol, UpDownOldaltol, QStringLiteral("oldaltól"), oldalak));
    resz->addWidget(SzamSor(EditOldalig, UpDownOldalig, QStringLiteral("oldalig"), oldalak));
    oldalakLayout->addWidget(RBOsszes);
    oldalakLayout->addWidget(RBAktualis);
    oldalakLayout->addLayout(resz);
    layout->addWidget(oldalak);

    auto *buttons = new QHBoxLayout;
    HelpBtn = new QPushButton(QStringLiteral("Segítség [F1]"), this);
    RendbenBtn = new QPushButton(QStringLiteral("&Rendben"), this);
    MegseBtn = new QPushButton(QStringLiteral("Mégse"), this);
    buttons->addWidget(HelpBtn);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise open the help from
    // here.
    HelpBtn->setAutoDefault(false);
    buttons->addStretch();
    BillentyusGomb(RendbenBtn, QStringLiteral("[ F10 ]"), buttons);
    BillentyusGomb(MegseBtn, QStringLiteral("[ Esc ]"), buttons);
    layout->addLayout(buttons);

    connect(RendbenBtn, &QPushButton::clicked, this, &TNyomtBeallForm::RendbenActExecute);
    connect(MegseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { HelpTemakor(SugoTema); });
    // editingFinished comes when the edit loses the focus or Enter is pressed in it, not at every
    // key, so a half-typed number is left alone.
    for (QLineEdit *edit : {EditPeldanyszam, FelsoMargo, Alsomargo, EditOldaltol, EditOldalig})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ElhagyasiSzabaly(edit); });
    // textChanged also fires when FormShow fills the margins; FormShow therefore enables the page
    // choices again after that.
    for (QLineEdit *edit : {FelsoMargo, Alsomargo})
        connect(edit, &QLineEdit::textChanged, this, &TNyomtBeallForm::MargoValtozas);
    for (QRadioButton *radio : {RBOsszes, RBAktualis, RBResz})
        connect(radio, &QRadioButton::toggled, this, &TNyomtBeallForm::OldalValasztas);
    // RBOsszes was checked before its signal was connected, so the page limits get their first,
    // disabled state here.
    OldalValasztas();
}

void TNyomtBeallForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Accepting and rejecting both hide the dialog, so its position is kept after a cancel too.
void TNyomtBeallForm::hideEvent(QHideEvent *event)
{
    AblakPozicioMentes(this);
    QDialog::hideEvent(event);
}

// Loads the controls from the report and the preview's page choice. The order counts: the margins
// come first, since setting them resets the choice, then the page buttons are enabled, and the
// stored choice is put back last.
void TNyomtBeallForm::FormShow()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Futas.HatterSzin);
    setPalette(pal);
    GombokStilusa(this);
    HelpBtn->setIcon(TarIkon(QStringLiteral("smhelp16")));
    // While Enter steps between the fields, OK is not made the default button, so Enter does not
    // accept the dialog early.
    RendbenBtn->setDefault(!Futas.EnterNavigacio);
    // Centring comes first, so that it cannot undo the position loaded after it.
    AblakKozepre(this, nullptr);
    AblakPozicioBetoltes(this);

    // Needs a preview as parent, with a report in its viewer, as BeallitasokBtnClick provides; the
    // rest of the method reads both.
    const auto *elonezet = qobject_cast<const TPreviewForm *>(parentWidget());
    const report::Report *riport = elonezet->Riport();
    const report::PrinterSetup &setup = riport->printerSetup();
    NyomtatoCombo->clear();
    NyomtatoCombo->addItem(AlapertelmezettCsere(report::DefaultName));
    for (const QString &name : report::printers().printerNames())
        NyomtatoCombo->addItem(AlapertelmezettCsere(name));
    // A name missing from the list changes nothing, and the first entry, the default printer,
    // stays selected. The preview passes the chosen text through AlapertelmezettCsere again when
    // it reads it.
    NyomtatoCombo->setCurrentText(AlapertelmezettCsere(setup.printerName));
    TalcaCombo->clear();
    for (const QString &name : report::printers().trayNames(setup.printerName))
        TalcaCombo->addItem(AlapertelmezettCsere(name));
    TalcaCombo->setCurrentText(AlapertelmezettCsere(setup.tray));
    EditPeldanyszam->setText(QString::number(setup.copies));
    ComboDuplex->setCurrentIndex(setup.duplex ? 1 : 0);

    // The edits hold whole millimetres: a margin of 12.4 is shown as 12.
    FelsoMargo->setText(QString::number(qRound(riport->def().page.top)));
    Alsomargo->setText(QString::number(qRound(riport->def().page.bottom)));
    RBAktualis->setEnabled(true);
    RBResz->setEnabled(true);
    EditOldaltol->clear();
    EditOldalig->clear();

    // The preview's stored choice has three forms: empty for the whole report, a range such as
    // "3-7", split here into 3 and 7, or a single page number. Either end of a range may be blank:
    // "3-" fills only the first edit.
    const QString oldalak = elonezet->NyomtatandoOldalak;
    if (oldalak.isEmpty()) {
        RBOsszes->setChecked(true);
    } else if (oldalak.contains(QLatin1Char('-'))) {
        RBResz->setChecked(true);
        EditOldaltol->setText(KarakterElottiResz(oldalak, QLatin1Char('-')).trimmed());
        EditOldalig->setText(KarakterUtaniResz(oldalak, QLatin1Char('-')).trimmed());
    } else {
        // The number itself is not shown; after OK the preview stores the page it is showing then.
        RBAktualis->setChecked(true);
    }
    NyomtatoCombo->setFocus();
}

// Tidies a number as its edit is left, and ignores other widgets, so RendbenActExecute can pass
// whatever has the focus. Copies become at least 1, so blank or 0 gives 1. A blank margin becomes
// 0. A blank page limit stays blank as an open end, while 0 becomes 1 and "007" becomes 7.
void TNyomtBeallForm::ElhagyasiSzabaly(QWidget *edit)
{
    if (edit == EditPeldanyszam)
        EditPeldanyszam->setText(QString::number(qMax(1, SzamErtek(EditPeldanyszam))));
    else if (edit == FelsoMargo || edit == Alsomargo)
        static_cast<QLineEdit *>(edit)->setText(QString::number(SzamErtek(static_cast<QLineEdit *>(edit))));
    else if ((edit == EditOldaltol || edit == EditOldalig) && !static_cast<QLineEdit *>(edit)->text().isEmpty())
        static_cast<QLineEdit *>(edit)->setText(QString::number(qMax(1, SzamErtek(static_cast<QLineEdit *>(edit)))));
}

// New margins lay the pages out again, so a page choice would no longer hold.
void TNyomtBeallForm::MargoValtozas()
{
    // Checked before the others are disabled, because disabling a checked radio button does not
    // uncheck it. They stay disabled until the next FormShow.
    RBOsszes->setChecked(true);
    RBAktualis->setEnabled(false);
    RBResz->setEnabled(false);
}

// Reads RBResz rather than the signal's argument, since one change of choice toggles two buttons
// and this runs for both.
void TNyomtBeallForm::OldalValasztas()
{
    const bool resz = RBResz->isChecked();
    // The casts give the list a single element type, as the loop's braced list needs.
    for (QWidget *widget : {static_cast<QWidget *>(EditOldaltol), UpDownOldaltol, static_cast<QWidget *>(EditOldalig), UpDownOldalig})
        widget->setEnabled(resz);
}

// The common end of the OK button and the key handler. It either accepts or, when the margin
// question is answered with No, leaves the dialog open with its values.
void TNyomtBeallForm::RendbenActExecute()
{
    // The edit being left applies its rule first.
    if (QWidget *focused = focusWidget())
        ElhagyasiSzabaly(focused);
    RendbenBtn->setFocus();
    // A 0 can still stand here when an arrow set it in an edit that never had the focus, because
    // the leaving rule did not run on it.
    for (QLineEdit *edit : {EditOldaltol, EditOldalig})
        if (edit->text() == QLatin1String("0"))
            edit->clear();
    // A range without limits would be stored as a bare "-", so it becomes the whole report.
    if (RBResz->isChecked() && EditOldaltol->text().isEmpty() && EditOldalig->text().isEmpty())
        RBOsszes->setChecked(true);
    // Only a sum above 100 mm asks: 50 and 50 pass silently, 60 and 45 bring up the question.
    if (SzamErtek(FelsoMargo) + SzamErtek(Alsomargo) > 100
        && Kerdes(QStringLiteral("A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elfogadja a beállításokat?"),
                  QStringLiteral("Figyelmeztetés"))
               == QMessageBox::No)
        return;
    accept();
}

void TNyomtBeallForm::keyPressEvent(QKeyEvent *event)
{
    // Keys the helper does not handle go on to QDialog, which rejects the dialog on Esc.
    if (!ParbeszedBillentyu(this, event, SugoTema, [this] { RendbenActExecute(); }))
        QDialog::keyPressEvent(event);
}
