/*
 * Shows a report in a modal window until the user prints it or closes the window. RiportElonezet
 * lends the caller's report to the viewer, runs the window and returns whether it was printed.
 * FormShow prepares each show: the commands on offer, the zoom kept for the page's orientation, a
 * fresh layout and an empty page choice. Buttons, keys and the mouse wheel lead to the same small
 * methods that drive the viewer. The settings dialog's values go into the report and
 * NyomtatandoOldalak, which printing then uses, and done stores the zoom however the window is
 * left.
 */
#include "core/print/preview.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/keptar.h"
#include "core/futasiallapot.h"
#include "core/print/nyomtbeall.h"
#include "core/widgets/tordelosor.h"
#include "platform/report/report.h"
#include "platform/report/reportviewer.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

using ZoomMode = report::ReportViewer::ZoomMode;

// Ties a zoom mode to the name it is stored under. done writes these names and FormShow compares
// with the same texts, so a changed name has to change in both places.
struct ZoomNev {
    ZoomMode mode;
    const char *name;
};
const ZoomNev ZoomNevek[] = {{ZoomMode::WholePage, "zsWholePage"},
                             {ZoomMode::PageWidth, "zsPageWidth"},
                             {ZoomMode::Percent100, "zs100Percent"},
                             {ZoomMode::Percentage, "zsPercentage"}};

} // namespace

TPreviewForm::TPreviewForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Nyomtatási előkép"));
    // Set before the window is first shown, as changing the flags of a visible window hides it.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    FeluletLetrehozasa();
}

// A button reached by Tab but not focused by a click, so after a click on a paging or zoom button
// the focus stays where it was, on the print button from FormShow on. BillentyusGomb puts it in
// the row with its key label, which is empty for the help button.
QPushButton *TPreviewForm::Gomb(const QString &text, const QString &keyLabel, QHBoxLayout *row)
{
    auto *button = new QPushButton(text, this);
    button->setFocusPolicy(Qt::TabFocus);
    BillentyusGomb(button, keyLabel, row);
    return button;
}

void TPreviewForm::FeluletLetrehozasa()
{
    auto *layout = new QVBoxLayout(this);
    ppViewer1 = new report::ReportViewer(this);
    // Without the focus the viewer does not take Home, End or the page keys, which keyPressEvent
    // turns into page steps.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    // Wheel events arrive at the viewport, not at the window, so eventFilter has to watch it.
    ppViewer1->viewport()->installEventFilter(this);
    layout->addWidget(ppViewer1, 1);

    // The buttons in groups that go on under one another on a screen too narrow for the row; the
    // printing commands keep to the right.
    auto *row = new TordeloSor;
    const auto csoport = [row](bool nyulik) {
        auto *gombok = new QHBoxLayout;
        row->csoportBeszuras(-1, gombok, nyulik);
        return gombok;
    };
    QHBoxLayout *sugo = csoport(false);
    HelpBtn = Gomb(QStringLiteral("Segítség [F1]"), QString(), sugo);
    QHBoxLayout *lapozas = csoport(false);
    ElsoOldalBtn = Gomb(QStringLiteral("Első oldal"), QStringLiteral("[ Home ]"), lapozas);
    ElozoOldalBtn = Gomb(QStringLiteral("Előre lapoz"), QStringLiteral("[ PgUp ]"), lapozas);
    KovOldalBtn = Gomb(QStringLiteral("Hátra lapoz"), QStringLiteral("[ PgDn ]"), lapozas);
    UtolsoOldalBtn = Gomb(QStringLiteral("Utolsó oldal"), QStringLiteral("[ End ]"), lapozas);
    QHBoxLayout *nagyitas = csoport(false);
    // The Alt keys on the labels come from the "&" in the button texts; keyPressEvent has no case
    // for them.
    IgazitHBtn = Gomb(QStringLiteral("Igazít &hossz."), QStringLiteral("[ Alt+H ]"), nagyitas);
    IgazitSzBtn = Gomb(QStringLiteral("Igazít &szél."), QStringLiteral("[ Alt+S ]"), nagyitas);
    NagyitBtn = Gomb(QStringLiteral("Nagyítás"), QStringLiteral("[ + ]"), nagyitas);
    KicsinyitBtn = Gomb(QStringLiteral("Kicsinyítés"), QStringLiteral("[ - ]"), nagyitas);
    QHBoxLayout *nyomtatas = csoport(true);
    nyomtatas->addStretch();
    BeallitasokBtn = Gomb(QStringLiteral("&Beállítások"), QStringLiteral("[ Alt+B ]"), nyomtatas);
    PDFExportBtn = Gomb(QStringLiteral("&PDF készítés"), QStringLiteral("[ Alt+P ]"), nyomtatas);
    NyomtatasBtn = Gomb(QStringLiteral("Nyomtatás"), QStringLiteral("[ F9 ]"), nyomtatas);
    BezarasBtn = Gomb(QStringLiteral("Bezárás"), QStringLiteral("[ Esc ]"), nyomtatas);
    NyomtatasBtn->setDefault(true);
    layout->addLayout(row);

    // The print button and F9 both go through this action, so its enabled state is the one switch
    // for printing: FormShow sets it and NyomtatasActExecute turns it off.
    NyomtatasAct = new QAction(QStringLiteral("Nyomtatás"), this);
    connect(NyomtatasAct, &QAction::triggered, this, &TPreviewForm::NyomtatasActExecute);
    connect(NyomtatasBtn, &QPushButton::clicked, NyomtatasAct, &QAction::trigger);
    connect(ElsoOldalBtn, &QPushButton::clicked, this, &TPreviewForm::ElsoOldalActExecute);
    connect(ElozoOldalBtn, &QPushButton::clicked, this, &TPreviewForm::ElozoOldalActExecute);
    connect(KovOldalBtn, &QPushButton::clicked, this, &TPreviewForm::KovOldalActExecute);
    connect(UtolsoOldalBtn, &QPushButton::clicked, this, &TPreviewForm::UtolsoOldalActExecute);
    connect(IgazitHBtn, &QPushButton::clicked, this, &TPreviewForm::IgazitHBtnClick);
    connect(IgazitSzBtn, &QPushButton::clicked, this, &TPreviewForm::IgazitSzBtnClick);
    connect(NagyitBtn, &QPushButton::clicked, this, &TPreviewForm::NagyitBtnClick);
    connect(KicsinyitBtn, &QPushButton::clicked, this, &TPreviewForm::KicsinyitBtnClick);
    connect(BeallitasokBtn, &QPushButton::clicked, this, &TPreviewForm::BeallitasokBtnClick);
    connect(PDFExportBtn, &QPushButton::clicked, this, &TPreviewForm::PDFExportBtnClick);
    connect(BezarasBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { HelpTemakor(QStringLiteral("nyomtatasielokep.htm")); });
}

// The report belongs to the caller of RiportElonezet and is in the viewer only while that function
// runs.
report::Report *TPreviewForm::Riport() const
{
    return ppViewer1->report();
}

// Without a report the page counts as portrait. The answer picks which of the two stored zooms is
// read and written, so landscape and portrait lists each keep their own.
bool TPreviewForm::Fekvo() const
{
    return Riport() && Riport()->def().page.orientation == QPageLayout::Landscape;
}

void TPreviewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; skipping them keeps the page, the zoom and the page choice.
    if (!event->spontaneous())
        FormShow();
}

// Sets the window up for the report now in the viewer. RiportElonezet has to set the report and
// ElonezetTipus before the show, since the buttons, the zoom and the layout depend on them.
void TPreviewForm::FormShow()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Futas.HatterSzin);
    setPalette(pal);
    GombokStilusa(this);
    HelpBtn->setIcon(TarIkon(QStringLiteral("smhelp16")));
    BezarasBtn->setIcon(TarIkon(QStringLiteral("Megse20")));

    // The first preview ever opens maximised.
    if (RegOlvas(true, QStringLiteral("AblakMeret"), objectName(), QString()).isEmpty())
        RegIras(true, QStringLiteral("AblakMeret"), objectName(), QStringLiteral("MAX"));
    // Comes after the write above, so that the first show already finds "MAX" as the stored size.
    AblakMeretBetoltes(this);
    SkalazottMinimumMeret(this, 1024, 500);
    AblakElhelyezes(this);

    // Type 1 is for viewing only: the settings, PDF and print buttons are hidden, and the action
    // is disabled as well because F9 works without a visible button. For the other types this also
    // turns printing on again after an earlier print command switched it off.
    const bool nyomtathato = ElonezetTipus != 1;
    BeallitasokBtn->setVisible(nyomtathato);
    PDFExportBtn->setVisible(nyomtathato);
    NyomtatasBtn->setVisible(nyomtathato);
    NyomtatasAct->setEnabled(nyomtathato);

    // The percentage is read only for "zsPercentage", within 1 to 1000. An unknown or empty name
    // falls to the last branch and shows the page at 100%.
    const QString mod = BeallitasOlvas(Fekvo() ? Beall::ZoomFekvo : Beall::ZoomAllo);
    if (mod == QLatin1String("zsPercentage"))
        ppViewer1->setZoomPercentage(BeallitasOlvasEgesz(Fekvo() ? Beall::ZoomSzazalekFekvo : Beall::ZoomSzazalekAllo, 1, 1000));
    else if (mod == QLatin1String("zsWholePage"))
        ppViewer1->setZoomMode(ZoomMode::WholePage);
    else if (mod == QLatin1String("zsPageWidth"))
        ppViewer1->setZoomMode(ZoomMode::PageWidth);
    else
        ppViewer1->setZoomMode(ZoomMode::Percent100);

    // The pages are laid out before the first one is chosen, so paging starts in the layout of
    // this show.
    ppViewer1->regenerate();
    ppViewer1->firstPage();
    // A page choice does not outlive a show; empty stands for the whole report.
    NyomtatandoOldalak.clear();
    NyomtatasBtn->setFocus();
}

// Accept, reject and the title bar's close button end here, so the zoom and the size are kept
// after printing and closing alike. Fekvo needs the report, which is still in the viewer now:
// RiportElonezet removes it only after exec returns.
void TPreviewForm::done(int result)
{
    const ZoomMode mode = ppViewer1->zoomMode();
    for (const ZoomNev &zoom : ZoomNevek)
        if (zoom.mode == mode)
            BeallitasIras(Fekvo() ? Beall::ZoomFekvo : Beall::ZoomAllo, QLatin1String(zoom.name));
    // The other modes store their name alone, so the last percentage of this orientation stays in
    // the settings.
    if (mode == ZoomMode::Percentage)
        BeallitasIras(Fekvo() ? Beall::ZoomSzazalekFekvo : Beall::ZoomSzazalekAllo, QString::number(ppViewer1->zoomPercentage()));
    AblakMeretMentes(this);
    QDialog::done(result);
}

void TPreviewForm::ElsoOldalActExecute()
{
    ppViewer1->firstPage();
}

void TPreviewForm::ElozoOldalActExecute()
{
    ppViewer1->priorPage();
}

void TPreviewForm::KovOldalActExecute()
{
    ppViewer1->nextPage();
}

void TPreviewForm::UtolsoOldalActExecute()
{
    ppViewer1->lastPage();
}

void TPreviewForm::IgazitHBtnClick()
{
    ppViewer1->setZoomMode(ZoomMode::WholePage);
}

void TPreviewForm::IgazitSzBtnClick()
{
    ppViewer1->setZoomMode(ZoomMode::PageWidth);
}

// The limit is tested before the step: 490 goes to 500 and stops there, while 495 still goes to
// 505.
void TPreviewForm::NagyitBtnClick()
{
    const int zoom = ppViewer1->zoomPercentage();
    if (zoom < 500)
        ppViewer1->setZoomPercentage(zoom + 10);
}

// Steps by 10 while the zoom is above 10: 20 goes to 10 and stops, while 15 still goes to 5.
void TPreviewForm::KicsinyitBtnClick()
{
    const int zoom = ppViewer1->zoomPercentage();
    if (zoom > 10)
        ppViewer1->setZoomPercentage(zoom - 10);
}

// With Ctrl the wheel zooms by the buttons' steps and limits, otherwise it scrolls; a positive
// amount moves down, a negative one up.
void TPreviewForm::FormMouseWheelDown(bool ctrl)
{
    if (ctrl)
        KicsinyitBtnClick();
    else
        ppViewer1->scrollBy(20);
}

void TPreviewForm::FormMouseWheelUp(bool ctrl)
{
    if (ctrl)
        NagyitBtnClick();
    else
        ppViewer1->scrollBy(-20);
}

// Handles the viewport's wheel events in the viewer's place. One event is one step whatever the
// size of its delta, so 120 and 240 both scroll by 20.
bool TPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ppViewer1->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const bool ctrl = wheel->modifiers() & Qt::ControlModifier;
        if (wheel->angleDelta().y() < 0)
            FormMouseWheelDown(ctrl);
        else if (wheel->angleDelta().y() > 0)
            FormMouseWheelUp(ctrl);
        // Taken even when the vertical delta is 0, so the viewer does not scroll by its own rule
        // as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The window's keys. What is not handled here goes to QDialog, which presses the default button on
// Enter and rejects on Esc.
void TPreviewForm::keyPressEvent(QKeyEvent *event)
{
    // Plus and minus zoom from the numeric keypad only; from the main keys they go on to QDialog.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Home:
        ElsoOldalActExecute();
        return;
    case Qt::Key_PageUp:
        ElozoOldalActExecute();
        return;
    case Qt::Key_PageDown:
        KovOldalActExecute();
        return;
    case Qt::Key_End:
        UtolsoOldalActExecute();
        return;
    case Qt::Key_F9:
        // F9 is used up even while printing is off, so it does not reach QDialog.
        if (NyomtatasAct->isEnabled())
            NyomtatasAct->trigger();
        return;
    case Qt::Key_F1:
        HelpTemakor(QStringLiteral("nyomtatasielokep.htm"));
        return;
    case Qt::Key_Plus:
        if (keypad) {
            NagyitBtnClick();
            return;
        }
        break;
    case Qt::Key_Minus:
        if (keypad) {
            KicsinyitBtnClick();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void TPreviewForm::NyomtatasActExecute()
{
    // A second F9 while printing does nothing; after an error printing stays off until the next show.
    NyomtatasAct->setEnabled(false);
    // The stored choice is turned into a page list against the current page count, so it follows
    // the latest layout. Only a true result accepts the window, and that is what makes
    // RiportElonezet return true; otherwise the preview stays open.
    if (DuplexNyomtatas(*Riport(), report::parsePageList(NyomtatandoOldalak, Riport()->pageCount())))
        accept();
}

// The page choice is not passed on, and the window stays open afterwards. The document name,
// cleaned by FajlnevTisztitas, serves as the file name.
void TPreviewForm::PDFExportBtnClick()
{
    PDFMentes(*Riport(), FajlnevTisztitas(Riport()->def().documentName));
}

// Opens the settings for the report in the viewer and, after OK, copies them into it. The dialog
// lives until this method returns, so its controls can still be read once exec has closed it.
void TPreviewForm::BeallitasokBtnClick()
{
    TNyomtBeallForm dialog(this);
    // Type 3 keeps its margins fixed. Disabling them before exec is enough, because the dialog's
    // FormShow fills these controls without enabling them.
    if (ElonezetTipus == 3)
        for (QWidget *widget : {static_cast<QWidget *>(dialog.FelsoMargo), dialog.UpDownFelsoMargo,
                                static_cast<QWidget *>(dialog.Alsomargo), dialog.UpDownAlsomargo})
            widget->setEnabled(false);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // A reference, so the assignments below change the report's own setup, which the dialog shows
    // again at its next opening.
    report::PrinterSetup &setup = Riport()->printerSetup();
    setup.copies = dialog.EditPeldanyszam->text().toInt();
    setup.printerName = AlapertelmezettCsere(dialog.NyomtatoCombo->currentText());
    setup.tray = AlapertelmezettCsere(dialog.TalcaCombo->currentText());
    setup.duplex = dialog.ComboDuplex->currentIndex() == 1;
    // There is no control for collating; each OK turns it on.
    setup.collate = true;

    // The text stored is empty for the whole report, a number such as "4" for the page on show, or
    // a range such as "3-7". A blank limit leaves an open end, "3-" or "-7"; the dialog has
    // already turned a range with both ends blank into the whole report.
    if (dialog.RBOsszes->isChecked())
        NyomtatandoOldalakBeallitasa(QString());
    else if (dialog.RBAktualis->isChecked())
        NyomtatandoOldalakBeallitasa(QString::number(ppViewer1->currentPage()));
    else
        NyomtatandoOldalakBeallitasa(dialog.EditOldaltol->text() + QLatin1Char('-') + dialog.EditOldalig->text());

    const double top = dialog.FelsoMargo->text().toInt();
    const double bottom = dialog.Alsomargo->text().toInt();
    const report::PageSetup &page = Riport()->def().page;
    // Only a real change lays the pages out again, so OK with the same margins keeps the page on
    // show. A margin edited in the dialog has already put the choice back to the whole report, so
    // no page number of the old layout remains.
    if (top != page.top || bottom != page.bottom) {
        report::PageSetup &changed = Riport()->editDef().page;
        changed.top = top;
        changed.bottom = bottom;
        ppViewer1->regenerate();
    }
}

// The page choice holds for the next print command of this show, all its copies included.
void TPreviewForm::NyomtatandoOldalakBeallitasa(const QString &oldalak)
{
    NyomtatandoOldalak = oldalak;
}

// Blocks until the window closes, and report has to live that long. The type is set before exec
// because FormShow reads it during the show.
bool RiportElonezet(report::Report &report, int tipus)
{
    TPreviewForm *elonezet = EgyPeldany<TPreviewForm>();
    elonezet->ppViewer1->setReport(&report);
    elonezet->ElonezetTipus = tipus;
    const bool nyomtatva = elonezet->exec() == QDialog::Accepted;
    // The window is not deleted here, so the viewer must let go of a report that the caller may
    // destroy next.
    elonezet->ppViewer1->setReport(nullptr);
    return nyomtatva;
}
