/*
 * Prints a chart, or writes it to PDF, as one picture on a page, with a live preview. FormShow
 * loads the settings, TempGrafFajlGeneralas turns the chart into the bitmap m_kep through a
 * temporary file, and ViewerFrissites fits that bitmap into the page of ppReport1. Preview,
 * printing and PDF all use this one report, so a changed option must pass through ViewerFrissites
 * to reach the output. Betoltes holds back the handlers while the controls are being filled.
 */
#include "reports/grafikonkimutnyomt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/leptetomezo.h"
#include "platform/report/printerservice.h"
#include "platform/report/reportviewer.h"
#include "reports/grafikonkimut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The constructor creates the picture and its band under these names and ViewerFrissites finds
// them again by name.
const QString KepNev = QStringLiteral("ppImage1");
const QString CimSav = QStringLiteral("Title");

} // namespace

// Builds the controls and their links but loads no settings; FormShow does that. Without a parent
// the dialog belongs to the chart form.
TGrafikonKimutNyomtForm::TGrafikonKimutNyomtForm(TGrafikonKimutForm *grafikon, QWidget *parent)
    : ParbeszedAblak(QStringLiteral("Nyomtatás"), QStringLiteral("grafikonkimutnyomt.htm"), parent ? parent : grafikon)
    , m_grafikon(grafikon)
{
    setObjectName(QStringLiteral("GrafikonKimutNyomtForm"));
    setWindowTitle(QStringLiteral("Grafikon nyomtatás beállítása"));
    Fejlec->setFelirat(windowTitle());

    // The band height and the 1 by 1 box are placeholders that ViewerFrissites replaces with real
    // sizes. The picture stretches to its box, so keeping its proportions is up to the size
    // calculated there.
    report::ReportDef &def = ppReport1.editDef();
    def.add(report::Band(report::BandKind::Title, CimSav, 1)).add(report::imageItem(KepNev, QRectF(0, 0, 1, 1), QImage(), report::ImageFit::Stretch));
    def.add(report::Band(report::BandKind::Detail, QStringLiteral("Detail"), 0));

    NyomtatoCombo = new QComboBox(this);
    TalcaCombo = new QComboBox(this);
    EditPeldanyszam = new LeptetoMezo(3, 1, 999, this);
    BalMargo = new LeptetoMezo(2, 1, 50, this);
    JobbMargo = new LeptetoMezo(2, 1, 50, this);
    FelsoMargo = new LeptetoMezo(2, 1, 50, this);
    Alsomargo = new LeptetoMezo(2, 1, 50, this);
    RBFekvo = new QRadioButton(QStringLiteral("Fekvő"), this);
    RBAllo = new QRadioButton(QStringLiteral("Álló"), this);
    CBCenter = new QCheckBox(QStringLiteral("Középre igazítás"), this);
    CBNoHatter = new QCheckBox(QStringLiteral("Háttérszín eltávolítása"), this);
    PDFBtn = new QPushButton(QStringLiteral("&PDF készítés"), this);
    // Buttons in a dialog are auto-default in Qt; without this, Enter could start the PDF export.
    PDFBtn->setAutoDefault(false);
    ppViewer1 = new report::ReportViewer(this);
    ppViewer1->setMinimumSize(420, 420);

    auto *grid = new QGridLayout;
    Sor(grid, QStringLiteral("Nyomtató:"), NyomtatoCombo);
    Sor(grid, QStringLiteral("Tálca:"), TalcaCombo);
    Sor(grid, QStringLiteral("Példányszám:"), EditPeldanyszam);
    Sor(grid, QStringLiteral("Bal margó:"), BalMargo);
    Sor(grid, QStringLiteral("Jobb margó:"), JobbMargo);
    Sor(grid, QStringLiteral("Felső margó:"), FelsoMargo);
    Sor(grid, QStringLiteral("Alsó margó:"), Alsomargo);
    auto *tajolas = new QHBoxLayout;
    tajolas->addWidget(RBFekvo);
    tajolas->addWidget(RBAllo);
    auto *tajolasDoboz = new QWidget(this);
    tajolasDoboz->setLayout(tajolas);
    Sor(grid, QStringLiteral("Tájolás:"), tajolasDoboz);
    grid->addWidget(CBCenter, grid->rowCount(), 0, 1, 3);
    grid->addWidget(CBNoHatter, grid->rowCount(), 0, 1, 3);
    grid->setRowStretch(grid->rowCount(), 1);
    auto *tartalom = new QHBoxLayout;
    tartalom->addLayout(grid);
    tartalom->addWidget(ppViewer1, 1);
    Elrendezes(tartalom, PDFBtn);

    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, [this] { OKBtnClick(); });
    connect(PDFBtn, &QPushButton::clicked, this, &TGrafikonKimutNyomtForm::PDFKeszites);
    // Trays belong to a printer, so a new printer needs a new tray list.
    connect(NyomtatoCombo, &QComboBox::currentIndexChanged, this, &TGrafikonKimutNyomtForm::TalcakFeltoltese);
    for (LeptetoMezo *margo : {BalMargo, JobbMargo, FelsoMargo, Alsomargo}) {
        // editingFinished also fires when the field just loses the focus. The modified flag lets
        // through real edits, and clearing it keeps one edit from redrawing the preview twice.
        connect(margo, &QLineEdit::editingFinished, this, [this, margo] {
            if (!margo->isModified())
                return;
            margo->setModified(false);
            // An empty or negative margin becomes 0 before the layout uses it.
            if (margo->text().isEmpty() || margo->ertek() < 0)
                margo->setErtek(0);
            ViewerFrissites();
        });
    }
    connect(EditPeldanyszam, &QLineEdit::editingFinished, this, [this] {
        if (EditPeldanyszam->ertek() < 1)
            EditPeldanyszam->setErtek(1);
    });
    // The two orientation buttons exclude each other, so watching RBFekvo covers a change in
    // either direction.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{RBFekvo, CBCenter})
        connect(b, &QAbstractButton::toggled, this, [this] {
            if (!Betoltes)
                ViewerFrissites();
        });
    connect(CBNoHatter, &QCheckBox::toggled, this, [this] {
        if (Betoltes)
            return;
        // The background is part of the bitmap, so the picture has to be made again before the
        // layout is redrawn; the other options need the layout alone.
        TempGrafFajlGeneralas();
        ViewerFrissites();
    });
}

TGrafikonKimutNyomtForm::~TGrafikonKimutNyomtForm() = default;

// Betoltes stays set until the end, so filling the controls does not redraw the preview each time;
// one ViewerFrissites call near the end does it.
void TGrafikonKimutNyomtForm::FormShow()
{
    Betoltes = true;
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigNyomtat"));
    AblakPozicioBetoltes(this);
    // Must come before the picture is made, because TempGrafFajlGeneralas reads this box.
    CBNoHatter->setChecked(BeallitasOlvas(Beall::GrafikonHatterNelkul) == QLatin1String("1"));
    TempFajl.clear();
    if (!TempGrafFajlGeneralas()) {
        Betoltes = false;
        // The close is left to the event loop, so it happens after this method has returned and
        // not while the dialog is still being shown.
        QTimer::singleShot(1, this, &QDialog::reject);   // AzonnaliBezaras
        return;
    }
    ppReport1.editDef().documentName = m_grafikon->GetGrafikonDocumentName();
    {
        // Without the block, clearing and filling the printer list would reload the trays on the
        // way; they are loaded once, after the printer is chosen.
        const QSignalBlocker blokk(NyomtatoCombo);
        NyomtatoCombo->clear();
        NyomtatoCombo->addItem(AlapertelmezettCsere(report::DefaultName));
        for (const QString &nev : report::printers().printerNames())
            if (nev != report::ScreenDevice)
                NyomtatoCombo->addItem(nev);
        // A saved printer that is no longer listed gives -1 from findText, which becomes 0, the
        // default printer.
        NyomtatoCombo->setCurrentIndex(qMax(0, NyomtatoCombo->findText(AlapertelmezettCsere(BeallitasOlvas(Beall::Nyomtato)))));
    }
    TalcakFeltoltese();
    // The trays of the chosen printer must already be in the list for the saved one to be found.
    TalcaCombo->setCurrentIndex(qMax(0, TalcaCombo->findText(AlapertelmezettCsere(BeallitasOlvas(Beall::Talca)))));
    const std::pair<LeptetoMezo *, const BeallitasTetel *> szamok[] = {{EditPeldanyszam, &Beall::GrafikonPeldanyszam},
                                                                      {BalMargo, &Beall::GrafikonMargoBal},
                                                                      {JobbMargo, &Beall::GrafikonMargoJobb},
                                                                      {FelsoMargo, &Beall::GrafikonMargoFelso},
                                                                      {Alsomargo, &Beall::GrafikonMargoAlso}};
    for (const auto &[mezo, beallitas] : szamok) {
        bool ok = false;
        const int ertek = BeallitasOlvas(*beallitas).toInt(&ok);
        // A stored text that is not a whole number falls back to the setting's own default.
        mezo->setErtek(ok ? ertek : beallitas->Alap().toInt());
    }
    (BeallitasOlvas(Beall::GrafikonFekvo) == QLatin1String("1") ? RBFekvo : RBAllo)->setChecked(true);
    CBCenter->setChecked(BeallitasOlvas(Beall::GrafikonKozepre) == QLatin1String("1"));
    ppViewer1->setReport(&ppReport1);
    ppViewer1->setZoomMode(report::ReportViewer::ZoomMode::WholePage);
    ViewerFrissites();
    NyomtatoCombo->setFocus();
    Betoltes = false;
}

// AlapertelmezettCsere is applied both to names going into the combos and to texts read from them.
// If the printer reports no trays, a default entry is added, so there is something to select.
void TGrafikonKimutNyomtForm::TalcakFeltoltese()
{
    TalcaCombo->clear();
    for (const QString &talca : report::printers().trayNames(AlapertelmezettCsere(NyomtatoCombo->currentText())))
        TalcaCombo->addItem(AlapertelmezettCsere(talca));
    if (TalcaCombo->count() == 0)
        TalcaCombo->addItem(AlapertelmezettCsere(report::DefaultName));
}

// Destroying the QTemporaryFile object also deletes the file from disk, so the object has to live
// as long as the file is needed.
void TGrafikonKimutNyomtForm::TempGrafFajlTorles()
{
    m_tempFajl.reset();
    TempFajl.clear();
}

// Replaces the previous picture and gives false, after a message, if the file cannot be written or
// read back.
bool TGrafikonKimutNyomtForm::TempGrafFajlGeneralas()
{
    TempGrafFajlTorles();
    // QTemporaryFile replaces the XXXXXX part with unique characters and keeps the extension.
    const QString minta = TempKonyvtar() + QStringLiteral("tmpgrafXXXXXX.bmp");
    auto fajl = std::make_unique<QTemporaryFile>(minta);
    chart::Chart *grafikon = m_grafikon->DBChart1;
    // The picture is taken from the live chart, so its background is changed for the moment of
    // drawing and put back before the result is examined, whether or not the write succeeded.
    const QColor hatter = grafikon->backgroundColor();
    if (CBNoHatter->isChecked())
        grafikon->setBackgroundColor(Qt::white);
    // The steps run in order and stop at the first failure. The flush makes a late write error
    // show up here.
    const bool irva = fajl->open() && grafikon->toImage().save(fajl.get(), "BMP") && fajl->flush();
    grafikon->setBackgroundColor(hatter);
    if (!irva) {
        // fileName() is empty until the file has been opened, in which case the message shows the
        // name pattern instead.
        Figyelmeztetes(QStringLiteral("A kért művelet nem lehetséges, mert a ") + (fajl->fileName().isEmpty() ? minta : fajl->fileName())
                           + QStringLiteral(" fájl nem hozható létre!\r\nEllenőrizze, hogy van írási jogosultsága a megadott mappában!"),
                       QStringLiteral("Figyelmeztetés"));
        return false;
    }
    // Closing does not remove the file; that happens when m_tempFajl is reset.
    fajl->close();
    TempFajl = fajl->fileName();
    m_tempFajl = std::move(fajl);
    m_kep = QImage(TempFajl, "BMP");
    if (m_kep.isNull()) {
        Figyelmeztetes(QStringLiteral("A grafikon képfájl (") + TempFajl + QStringLiteral(") betöltése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
        return false;
    }
    return true;
}

// Recalculates the page and the picture box from the controls and redraws the preview. It uses the
// bitmap in m_kep as it stands.
void TGrafikonKimutNyomtForm::ViewerFrissites()
{
    report::ReportDef &def = ppReport1.editDef();
    def.page.paper = QSizeF(210, 297);
    def.page.left = BalMargo->ertek();
    def.page.right = JobbMargo->ertek();
    def.page.top = FelsoMargo->ertek();
    def.page.bottom = Alsomargo->ertek();
    // Margins and orientation must be in the definition before the page size is asked for.
    def.page.orientation = RBFekvo->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QSizeF lap = def.page.pageSize();
    // With A4 portrait and margins of 10, the area is 210 - 10 - 10 - 1 = 189 by 297 - 10 - 10 - 1
    // = 276. The lower limit of 1 keeps the area positive when the margins use up the page.
    const QSizeF hely(qMax(1.0, lap.width() - def.page.left - def.page.right - 1), qMax(1.0, lap.height() - def.page.top - def.page.bottom - 1));
    // The picture as large as the area allows, its proportions kept; at the origin or centred.
    const QSizeF meret = m_kep.isNull() ? QSizeF(1, 1) : QSizeF(m_kep.size()).scaled(hely, Qt::KeepAspectRatio);
    // In an area of 189 by 276, a picture of 1000 by 500 is scaled to 189 by 94.5; centring puts
    // it at 0 across and (276 - 94.5) / 2 = 90.75 down.
    const QPointF hol = CBCenter->isChecked() ? QPointF((hely.width() - meret.width()) / 2, (hely.height() - meret.height()) / 2) : QPointF();
    report::Band *cim = def.band(CimSav);
    // The band takes the whole height of the area, so a centred picture still lies inside it.
    cim->height = hely.height();
    report::Item *kep = cim->item(KepNev);
    kep->box = QRectF(hol, meret);
    kep->image = m_kep;
    ppViewer1->regenerate();
}

// Saves the options of the picture and the page; the chosen printer and tray are not among them.
// Printing and PDF both call this first, so cancelling the dialog discards changes made since.
void TGrafikonKimutNyomtForm::BeallitasokMentese()
{
    BeallitasIras(Beall::GrafikonPeldanyszam, EditPeldanyszam->text());
    BeallitasIras(Beall::GrafikonMargoBal, BalMargo->text());
    BeallitasIras(Beall::GrafikonMargoJobb, JobbMargo->text());
    BeallitasIras(Beall::GrafikonMargoFelso, FelsoMargo->text());
    BeallitasIras(Beall::GrafikonMargoAlso, Alsomargo->text());
    BeallitasIras(Beall::GrafikonFekvo, BoolSzoveg(RBFekvo->isChecked()));
    BeallitasIras(Beall::GrafikonKozepre, BoolSzoveg(CBCenter->isChecked()));
    BeallitasIras(Beall::GrafikonHatterNelkul, BoolSzoveg(CBNoHatter->isChecked()));
}

// The settings are kept even if printing does not follow. When the printer check or the printing
// itself returns false, the dialog stays open for another try.
void TGrafikonKimutNyomtForm::OKBtnClick()
{
    BeallitasokMentese();
    if (!NyomtatoEllenorzes())
        return;
    report::PrinterSetup &setup = ppReport1.printerSetup();
    setup.copies = qMax(1, EditPeldanyszam->ertek());
    setup.printerName = AlapertelmezettCsere(NyomtatoCombo->currentText());
    setup.tray = AlapertelmezettCsere(TalcaCombo->currentText());
    if (DuplexNyomtatas(ppReport1))
        accept();
}

void TGrafikonKimutNyomtForm::PDFKeszites()
{
    BeallitasokMentese();
    HomokoraKurzor homokora;
    TFolyamatbanForm &folyamat = Folyamatban();
    folyamat.Mutat(QStringLiteral("Grafikon konvertálása PDF fájlba"));
    // Keeps the user from changing options or starting a second export while this one runs.
    setEnabled(false);
    const int felbontas = Futas.ExtraOptions1.dpi;
    // The guard restores the resolution, enables the dialog and closes the progress window on
    // every way out, an exception included. It is set up before the resolution changes.
    const auto vege = qScopeGuard([&] {
        Futas.ExtraOptions1.dpi = felbontas;
        setEnabled(true);
        folyamat.close();
    });
    // The resolution is a setting shared with other code, so the value 200 may hold just for this
    // export.
    Futas.ExtraOptions1.dpi = 200;
    PDFMentes(ppReport1, FajlnevTisztitas(ppReport1.def().documentName));
}

// accept() and reject() both end here, so the temporary file is removed however the dialog is
// closed.
void TGrafikonKimutNyomtForm::done(int result)
{
    TempGrafFajlTorles();
    ParbeszedAblak::done(result);
}
