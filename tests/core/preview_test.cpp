/*
 * Runs the preview window modally, as a print window would, and checks its keys, buttons, zoom,
 * stored settings, printing and PDF saving. show() starts the window and runs the test's actions
 * inside its event loop; since the window may be closed afterwards, values are copied into locals
 * there and compared later. Printing ends in RecordingPrinters, whose jobs keep the settings and
 * the produced PDF. The settings dialog is modal within the preview, so the actions on it are
 * always arranged before the key or click that opens it.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/print/nyomtbeall.h"
#include "core/print/preview.h"
#include "platform/report/reportviewer.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/printing.h"
#include "tests/fixture/programtest.h"
#include "tests/fixture/samplereports.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

using ZoomMode = report::ReportViewer::ZoomMode;

class Preview : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_printers = std::make_unique<RecordingPrinters>();
        m_preview = std::make_unique<TPreviewForm>();
        m_sample = sampleListReport();
        // The viewer keeps a plain pointer to the report; m_sample owns it.
        m_preview->ppViewer1->setReport(&m_sample->report);
    }
    void TearDown() override
    {
        // The preview goes before the report that its viewer points to, and the recorded printers
        // go after both.
        m_preview.reset();
        m_sample.reset();
        m_printers.reset();
        ProgramTest::TearDown();
    }

    // Shows the preview modally as a print window does; body runs while it is up. Returns the result.
    int show(const std::function<void()> &body, int elonezetTipus = 0)
    {
        // The kind has to be in place before exec(), as it decides which buttons appear.
        m_preview->ElonezetTipus = elonezetTipus;
        // exec() blocks, so the actions wait in a timer that fires once the window's event loop
        // runs. Capturing by reference is sound, because show() does not return before exec()
        // does.
        QTimer::singleShot(0, m_preview.get(), [&] {
            body();
            // Closes a window that the actions left open; otherwise exec() would never return. A
            // test therefore reads Rejected as "nothing closed it with OK".
            if (m_preview->isVisible())
                m_preview->reject();
        });
        return m_preview->exec();
    }
    // With no default given, a setting that was never stored comes back as an empty string.
    QString reg(const QString &name, const QString &defaultValue = QString()) const
    {
        return RegOlvas(true, Kulcs::Beallitasok, name, defaultValue);
    }
    // Runs body on the print settings dialog once it is up (it is modal inside the preview).
    static void onSettingsDialog(const std::function<void(TNyomtBeallForm &)> &body)
    {
        // Call this before the click that opens the dialog, since the click returns only after the
        // dialog is closed. The body is copied into the timer because this function returns at
        // once, but locals captured by the body itself must live until then.
        QTimer::singleShot(0, [body] {
            auto *dialog = qobject_cast<TNyomtBeallForm *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            body(*dialog);
        });
    }

    std::unique_ptr<RecordingPrinters> m_printers;
    std::unique_ptr<TPreviewForm> m_preview;
    std::unique_ptr<SampleReport> m_sample;
};

TEST_F(Preview, ButtonsFollowThePreviewKind)
{
    // Kind 1 is for viewing only; the others here offer settings, PDF and printing.
    const struct {
        int kind;
        bool printing;
    } cases[] = {{0, true}, {1, false}, {3, true}, {4, true}};
    for (const auto &c : cases) {
        // Filled while the window is up, because the buttons count as invisible once it has
        // closed.
        bool settings = false, pdf = false, print = false;
        const int result = show(
            [&] {
                settings = m_preview->BeallitasokBtn->isVisible();
                pdf = m_preview->PDFExportBtn->isVisible();
                print = m_preview->NyomtatasBtn->isVisible();
                QTest::keyClick(m_preview.get(), Qt::Key_F9);
            },
            c.kind);
        EXPECT_EQ(settings, c.printing) << c.kind;
        EXPECT_EQ(pdf, c.printing) << c.kind;
        EXPECT_EQ(print, c.printing) << c.kind;
        // F9 prints exactly when the print button is there; printing closes the preview with OK.
        EXPECT_EQ(result, c.printing ? QDialog::Accepted : QDialog::Rejected) << c.kind;
    }
    // One job from each of the kinds 0, 3 and 4; F9 in kind 1 sent nothing.
    EXPECT_EQ(m_printers->jobs().size(), 3);
}

TEST_F(Preview, PagingKeysAndButtons)
{
    // The page numbers expected below hold only for a report of two pages.
    ASSERT_EQ(m_sample->report.pageCount(), 2);
    QList<int> pages;
    show([&] {
        pages.append(m_preview->ppViewer1->currentPage());
        QTest::keyClick(m_preview.get(), Qt::Key_PageDown);
        pages.append(m_preview->ppViewer1->currentPage());
        QTest::keyClick(m_preview.get(), Qt::Key_PageDown);
        pages.append(m_preview->ppViewer1->currentPage());
        QTest::keyClick(m_preview.get(), Qt::Key_Home);
        pages.append(m_preview->ppViewer1->currentPage());
        QTest::keyClick(m_preview.get(), Qt::Key_End);
        pages.append(m_preview->ppViewer1->currentPage());
        QTest::keyClick(m_preview.get(), Qt::Key_PageUp);
        pages.append(m_preview->ppViewer1->currentPage());
        m_preview->UtolsoOldalBtn->click();
        pages.append(m_preview->ppViewer1->currentPage());
        m_preview->ElsoOldalBtn->click();
        pages.append(m_preview->ppViewer1->currentPage());
    });
    // Step by step: start on 1, PageDown to 2, PageDown again stays on 2, Home 1, End 2, PageUp 1,
    // last page button 2, first page button 1.
    EXPECT_EQ(pages, QList<int>({1, 2, 2, 1, 2, 1, 2, 1}));
}

TEST_F(Preview, ZoomStepsStopAtTheirLimitsAndAreStoredPerOrientation)
{
    QList<int> zooms;
    show([&] {
        zooms.append(m_preview->ppViewer1->zoomPercentage());
        // Each click adds 10, so five of them go from 100 to 150, and the keypad minus then gives
        // 140.
        for (int i = 0; i < 5; ++i)
            m_preview->NagyitBtn->click();
        zooms.append(m_preview->ppViewer1->zoomPercentage());
        QTest::keyClick(m_preview.get(), Qt::Key_Minus, Qt::KeypadModifier);
        zooms.append(m_preview->ppViewer1->zoomPercentage());
        QTest::keyClick(m_preview.get(), Qt::Key_Minus); // the main keyboard's minus does not zoom
        zooms.append(m_preview->ppViewer1->zoomPercentage());
        // At 500 zooming in changes nothing, and at 10 zooming out changes nothing, so both values
        // are recorded as they were set.
        m_preview->ppViewer1->setZoomPercentage(500);
        m_preview->NagyitBtn->click();
        zooms.append(m_preview->ppViewer1->zoomPercentage());
        m_preview->ppViewer1->setZoomPercentage(10);
        m_preview->KicsinyitBtn->click();
        zooms.append(m_preview->ppViewer1->zoomPercentage());
        // Leaves a value that differs from the ones tried before, to be found in the settings
        // after the window closes.
        m_preview->ppViewer1->setZoomPercentage(140);
    });
    EXPECT_EQ(zooms, QList<int>({100, 150, 140, 140, 500, 10}));
    EXPECT_EQ(reg(QStringLiteral("PreviewForm Zoomsetting (ALLO)")), QStringLiteral("zsPercentage"));
    EXPECT_EQ(reg(QStringLiteral("PreviewForm ZoomPercentage (ALLO)")), QStringLiteral("140"));

    // A landscape report starts with the landscape zoom and keeps its own.
    RegIras(true, Kulcs::Beallitasok, QStringLiteral("PreviewForm Zoomsetting (FEKVO)"), QStringLiteral("zsWholePage"));
    // The orientation chooses which stored zoom is read at opening and written at closing.
    m_sample->report.editDef().page.orientation = QPageLayout::Landscape;
    // Starts from another mode than the expected one, so a mode that was never read would fail the
    // test.
    ZoomMode mode = ZoomMode::Percent100;
    show([&] {
        mode = m_preview->ppViewer1->zoomMode();
        m_preview->IgazitSzBtn->click();
    });
    EXPECT_EQ(mode, ZoomMode::WholePage);
    EXPECT_EQ(reg(QStringLiteral("PreviewForm Zoomsetting (FEKVO)")), QStringLiteral("zsPageWidth"));
    // The landscape preview must not have touched the portrait setting.
    EXPECT_EQ(reg(QStringLiteral("PreviewForm Zoomsetting (ALLO)")), QStringLiteral("zsPercentage"));

    m_sample->report.editDef().page.orientation = QPageLayout::Portrait;
    int zoom = 0;
    show([&] {
        // Back in portrait, the 140 stored by the first show is in force again.
        zoom = m_preview->ppViewer1->zoomPercentage();
        m_preview->IgazitHBtn->click();
    });
    EXPECT_EQ(zoom, 140);
    EXPECT_EQ(reg(QStringLiteral("PreviewForm Zoomsetting (ALLO)")), QStringLiteral("zsWholePage"));
}

TEST_F(Preview, MouseWheelScrollsOrWithCtrlZooms)
{
    int scrolled = -1, zoomedIn = 0, zoomedOut = 0;
    show([&] {
        QWidget *viewport = m_preview->ppViewer1->viewport();
        // Sends the event straight to the viewport. A delta of 120 is one notch of a usual wheel,
        // and a negative one turns it towards the user.
        auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &event);
        };
        wheel(-120, Qt::NoModifier);
        scrolled = m_preview->ppViewer1->verticalScrollBar()->value();
        // With Ctrl a notch changes the zoom by 10: one up gives 110, and the two down that follow
        // give 90.
        wheel(120, Qt::ControlModifier);
        zoomedIn = m_preview->ppViewer1->zoomPercentage();
        wheel(-120, Qt::ControlModifier);
        wheel(-120, Qt::ControlModifier);
        zoomedOut = m_preview->ppViewer1->zoomPercentage();
    });
    EXPECT_EQ(scrolled, 20);
    EXPECT_EQ(zoomedIn, 110);
    EXPECT_EQ(zoomedOut, 90);
}

// The size left is stored; on this screen, narrower than the preview's minimum, the preview opens
// maximised again, as it could not stand whole at that size.
TEST_F(Preview, FirstPreviewOpensMaximisedAndTheSizeLeftIsStored)
{
    bool maximised = false;
    QSize left;
    show([&] {
        maximised = m_preview->isMaximized();
        // Brought out of the maximised state first, so that the new size applies to a normal
        // window.
        m_preview->showNormal();
        m_preview->resize(700, 500);
        // Read back instead of assumed: the minimum width may make the window wider than 700, and
        // the stored text must hold the real size.
        left = m_preview->size();
    });
    EXPECT_TRUE(maximised);
    EXPECT_EQ(left.height(), 500);
    // Closing the window stores the size as width, "x" and height, under the name PreviewForm.
    EXPECT_EQ(RegOlvas(true, QStringLiteral("AblakMeret"), QStringLiteral("PreviewForm"), QString()),
              QStringLiteral("%1x%2").arg(left.width()).arg(left.height()));
    show([&] {
        maximised = m_preview->isMaximized();
    });
    EXPECT_TRUE(maximised);
}

TEST_F(Preview, SimulatedCollationPrintsCopyByCopy)
{
    // Copies go out as separate jobs only when the setting is "2" and the report prints duplex:
    // three copies become three jobs of one copy. In the other cases one job carries all three.
    const struct {
        const char *duplexSetting;
        bool duplex;
        int jobs;
        int copiesPerJob;
    } cases[] = {{"2", true, 3, 1}, {"1", true, 1, 3}, {"2", false, 1, 3}};
    for (const auto &c : cases) {
        // A recorder of its own for each case receives the jobs while it lives, so the count
        // starts from zero.
        auto printers = std::make_unique<RecordingPrinters>();
        RegIras(true, Kulcs::Beallitasok, Kulcs::Duplex, QLatin1String(c.duplexSetting));
        m_sample->report.printerSetup().copies = 3;
        m_sample->report.printerSetup().duplex = c.duplex;
        EXPECT_EQ(show([&] { m_preview->NyomtatasBtn->click(); }), QDialog::Accepted);
        ASSERT_EQ(printers->jobs().size(), c.jobs) << c.duplexSetting;
        for (const RecordingPrinters::Job &job : printers->jobs()) {
            EXPECT_EQ(job.job.copies, c.copiesPerJob);
            // Every job holds the whole report of two pages, so the copies come out collated.
            EXPECT_EQ(job.pagesSent, 2);
        }
        // Printing copy by copy must not leave the report's own count changed.
        EXPECT_EQ(m_sample->report.printerSetup().copies, 3);
    }
}

TEST_F(Preview, PrintingErrorIsShownAndThePreviewStaysWithPrintingOff)
{
    // Makes the coming job fail with this text, which must reach the user unchanged.
    m_printers->failNextJob(QStringLiteral("A nyomtató nem válaszol."));
    bool open = false, enabled = true;
    const int result = show([&] {
        QTest::keyClick(m_preview.get(), Qt::Key_F9);
        open = m_preview->isVisible();
        enabled = m_preview->NyomtatasAct->isEnabled();
        // Printing is switched off by now, so the second F9 does nothing: there is still one
        // message, and the window closes with Rejected.
        QTest::keyClick(m_preview.get(), Qt::Key_F9);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(open);
    EXPECT_FALSE(enabled);
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Hibaüzenet"));
    EXPECT_EQ(m_messages->entries().first().text, QStringLiteral("A nyomtató nem válaszol."));
    // The failed attempt does not count as a job.
    EXPECT_TRUE(m_printers->jobs().isEmpty());
    // The next show may print again.
    EXPECT_EQ(show([&] { QTest::keyClick(m_preview.get(), Qt::Key_F9); }), QDialog::Accepted);
}

TEST_F(Preview, SettingsApplyToTheReportAndAPageRangeHoldsForOneShow)
{
    auto document = sampleDocumentReport();
    m_preview->ppViewer1->setReport(&document->report);
    document->report.printerSetup().copies = 2;
    const int result = show([&] {
        // Arranged first; the click on the settings button below then stays inside the dialog
        // until this body has pressed OK.
        onSettingsDialog([](TNyomtBeallForm &dialog) {
            dialog.NyomtatoCombo->setCurrentText(QStringLiteral("Irodai nyomtató"));
            dialog.TalcaCombo->setCurrentText(QStringLiteral("Tray1"));
            dialog.ComboDuplex->setCurrentIndex(1);
            dialog.RBResz->setChecked(true);
            dialog.EditOldaltol->setText(QStringLiteral("2"));
            dialog.EditOldalig->setText(QStringLiteral("3"));
            dialog.RendbenBtn->click();
        });
        m_preview->BeallitasokBtn->click();
        // The dialog is closed at this point, and the typed 2 and 3 have been joined into the
        // range the preview prints.
        EXPECT_EQ(m_preview->NyomtatandoOldalak, QStringLiteral("2-3"));
        m_preview->NyomtatasBtn->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(m_printers->jobs().size(), 1);
    const report::PrintJob &job = m_printers->jobs().first().job;
    EXPECT_EQ(job.printer, QStringLiteral("Irodai nyomtató"));
    EXPECT_EQ(job.tray, QStringLiteral("Tray1"));
    EXPECT_EQ(job.copies, 2);
    EXPECT_TRUE(job.duplex);
    // The range "2-3" is spelled out into single page numbers in the job.
    EXPECT_EQ(job.pages, QList<int>({2, 3}));
    // The first page of the printed PDF is page 2 of the report and keeps its original number and
    // the full page count.
    EXPECT_TRUE(pdfText(m_printers->jobs().first().pdf, 1).contains(QStringLiteral("Oldal: 2/3")));

    // The next show of the preview prints every page again.
    EXPECT_EQ(show([&] { m_preview->NyomtatasBtn->click(); }), QDialog::Accepted);
    // The range was dropped with the previous show, while job 0 belongs to that show and job 1 to
    // this one.
    EXPECT_EQ(m_printers->jobs().at(1).job.pages, QList<int>({1, 2, 3}));
}

TEST_F(Preview, CurrentPageChoiceAndNewMarginsRelayTheReport)
{
    // Counted before the margin changes, to compare with the new layout.
    const double rowsOnFirstPage = m_sample->report.pages().rows(0, report::BandKind::Detail).size();
    QString pages;
    show([&] {
        // The viewer stands on page 2 when the dialog opens, which is why the current page choice
        // gives "2".
        m_preview->ppViewer1->lastPage();
        onSettingsDialog([](TNyomtBeallForm &dialog) {
            dialog.RBAktualis->setChecked(true);
            dialog.RendbenBtn->click();
        });
        m_preview->BeallitasokBtn->click();
        // Read between the two dialogs, because the second one works on the page choice again.
        pages = m_preview->NyomtatandoOldalak;
        onSettingsDialog([](TNyomtBeallForm &dialog) {
            dialog.FelsoMargo->setText(QStringLiteral("40"));
            dialog.RendbenBtn->click();
        });
        m_preview->BeallitasokBtn->click();
    });
    EXPECT_EQ(pages, QStringLiteral("2"));
    EXPECT_EQ(m_sample->report.def().page.top, 40);
    // A top margin of 40 leaves less room, so fewer rows on page one prove that the report was
    // laid out again.
    EXPECT_LT(m_sample->report.pages().rows(0, report::BandKind::Detail).size(), rowsOnFirstPage);
}

// A number field of the print settings that the focus comes back to with the window (the user
// clicked into it, went to another program and came back) is typed over, as one entered by Tab:
// the figures typed are the ones the report takes.
TEST_F(Preview, PrintSettingsNumbersAreTypedOverWhenTheWindowComesBack)
{
    // Every field starts with a number, so a figure that is added to the old one instead of
    // replacing it shows up.
    m_sample->report.printerSetup().copies = 2;
    m_sample->report.editDef().page.top = 12;
    m_sample->report.editDef().page.bottom = 9;
    show([&] {
        HaMegnyilik([](QDialog *d) {
            auto &dialog = dynamic_cast<TNyomtBeallForm &>(*d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            const std::pair<QLineEdit *, QString> mezok[] = {
                {dialog.EditPeldanyszam, QStringLiteral("3")}, {dialog.FelsoMargo, QStringLiteral("15")}, {dialog.Alsomargo, QStringLiteral("7")}};
            for (const auto &[mezo, ertek] : mezok) {
                // A click near the left edge only places the cursor and selects nothing.
                QTest::mouseClick(mezo, Qt::LeftButton, {}, QPoint(2, mezo->height() / 2));
                // Losing and regaining the active window gives the field its focus back. Were its
                // text not selected then, typing 3 into a field holding 2 would give 32 or 23.
                QApplication::setActiveWindow(nullptr);
                QApplication::setActiveWindow(d);
                ASSERT_EQ(QApplication::focusWidget(), mezo);
                Gepeles(mezo, ertek);
            }
            // F10 accepts the dialog, and only then do the numbers reach the report.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        });
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_preview.get()));
        GombBillentyu(m_preview.get(), Qt::Key_B, Qt::AltModifier);
        EXPECT_FALSE(NemNyiltMeg());
    });
    EXPECT_EQ(m_sample->report.printerSetup().copies, 3);
    EXPECT_EQ(m_sample->report.def().page.top, 15);
    EXPECT_EQ(m_sample->report.def().page.bottom, 7);
}

// The arrows beside the number fields are for the mouse: Tab goes from a field to the next field,
// and so does Enter where the user navigates with Enter. A click on an arrow still steps its field.
TEST_F(Preview, PrintSettingsArrowsAreNoStopsOfTabOrEnter)
{
    // The stops in order after the printer choice, where the focus starts. The arrow buttons do
    // not appear among them.
    const QString mezok = QStringLiteral("Tálca, Példányszám, Duplex, Felső margó, Alsó margó, Oldalak, Oldaltól, Oldalig, Segítség, Rendben");
    // Tab is followed all the way round, past Mégse and back to the printer. Enter is followed as
    // far as Rendben, where the next press would act on the button.
    const struct {
        Qt::Key billentyu;
        bool enterNavigacio;
        QString megallok;
    } esetek[] = {
        {Qt::Key_Tab, false, mezok + QStringLiteral(", Mégse, Nyomtató")},
        {Qt::Key_Return, true, mezok},
    };
    for (const auto &eset : esetek) {
        Futas.EnterNavigacio = eset.enterNavigacio;
        QStringList megallok;
        QString lepes;
        show([&] {
            // A page range chosen before in this show puts the page fields into the chain. The page
            // choice is one stop, at whichever of its buttons Qt keeps in the chain.
            m_preview->NyomtatandoOldalak = QStringLiteral("3-5");
            HaMegnyilik([&](QDialog *d) {
                auto &dialog = dynamic_cast<TNyomtBeallForm &>(*d);
                // The focus must have arrived in this dialog before the first key is sent, or the
                // keys would go elsewhere.
                ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == d; }));
                // The three page choice buttons share one name, so whichever of them holds the
                // focus counts as the same stop.
                const std::pair<QWidget *, const char *> nevek[] = {
                    {dialog.NyomtatoCombo, "Nyomtató"},  {dialog.TalcaCombo, "Tálca"},        {dialog.EditPeldanyszam, "Példányszám"},
                    {dialog.ComboDuplex, "Duplex"},      {dialog.FelsoMargo, "Felső margó"},  {dialog.Alsomargo, "Alsó margó"},
                    {dialog.RBOsszes, "Oldalak"},        {dialog.RBAktualis, "Oldalak"},      {dialog.RBResz, "Oldalak"},
                    {dialog.EditOldaltol, "Oldaltól"},   {dialog.EditOldalig, "Oldalig"},     {dialog.HelpBtn, "Segítség"},
                    {dialog.RendbenBtn, "Rendben"},      {dialog.MegseBtn, "Mégse"}};
                const auto nev = [&](const QWidget *w) {
                    for (const auto &[vezerlo, felirat] : nevek)
                        if (vezerlo == w)
                            return QString::fromUtf8(felirat);
                    // An unexpected stop is named by its class and object name, so a failure tells
                    // which widget got into the chain.
                    return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() : QStringLiteral("semmi");
                };
                ASSERT_EQ(nev(QApplication::focusWidget()).toStdString(), "Nyomtató");
                // The number of stops is the number of commas plus one: 10 for Enter and 12 for
                // Tab.
                const qsizetype lepesek = eset.megallok.count(QLatin1Char(',')) + 1;
                while (megallok.size() < lepesek) {
                    // Sent each time to the widget that has the focus now, as the user's keyboard
                    // would.
                    QTest::keyClick(QApplication::focusWidget(), eset.billentyu);
                    megallok << nev(QApplication::focusWidget());
                }
                dialog.EditPeldanyszam->setText(QStringLiteral("5"));
                // The arrow is out of the Tab chain but still works by mouse: 5 becomes 6.
                QTest::mouseClick(dialog.UpDownPeldanyszam->findChild<QToolButton *>(QStringLiteral("Fel")), Qt::LeftButton);
                lepes = dialog.EditPeldanyszam->text();
            });
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_preview.get()));
            GombBillentyu(m_preview.get(), Qt::Key_B, Qt::AltModifier);
            EXPECT_FALSE(NemNyiltMeg());
        });
        EXPECT_EQ(megallok.join(QStringLiteral(", ")).toStdString(), eset.megallok.toStdString()) << (eset.enterNavigacio ? "Enter" : "Tab");
        EXPECT_EQ(lepes, QStringLiteral("6"));
    }
}

TEST_F(Preview, LabelSheetsKeepTheirMargins)
{
    bool enabled = true;
    show(
        [&] {
            onSettingsDialog([&](TNyomtBeallForm &dialog) {
                // Joined with "or", so a single enabled margin control is enough to fail the test.
                enabled = dialog.FelsoMargo->isEnabled() || dialog.Alsomargo->isEnabled() || dialog.UpDownFelsoMargo->isEnabled();
                dialog.RendbenBtn->click();
            });
            m_preview->BeallitasokBtn->click();
        },
        3);
    EXPECT_FALSE(enabled);
    // OK was pressed with the margins locked, so the sheet keeps its 8 at top and bottom.
    EXPECT_EQ(m_sample->report.def().page.top, 8);
    EXPECT_EQ(m_sample->report.def().page.bottom, 8);
}

TEST_F(Preview, PdfIsSavedWhereTheUserChoseAndThePreviewStays)
{
    QTemporaryDir folder;
    ScriptedFileDialogs dialogs;
    // Both replies are queued before the export: first the path for the file dialog, then No to
    // the question about opening the file.
    dialogs.answer(folder.filePath(QStringLiteral("lista.pdf")));
    m_messages->answer(QMessageBox::No);
    bool open = false;
    show([&] {
        m_preview->PDFExportBtn->click();
        open = m_preview->isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(m_messages->texts(), QStringList({QStringLiteral("Szeretné most megnyitni a PDF dokumentumot?")}));
    EXPECT_EQ(pdfPageCount(folder.filePath(QStringLiteral("lista.pdf"))), 2);
    EXPECT_TRUE(pdfText(folder.filePath(QStringLiteral("lista.pdf"))).contains(QStringLiteral("Terméknyilvántartás")));
    // The chosen folder is stored with a closing slash, ready for a file name to be added.
    EXPECT_EQ(reg(Kulcs::PdfPath), folder.path() + QLatin1Char('/'));
    // Saving as PDF does not go through a printer, so no job is recorded.
    EXPECT_TRUE(m_printers->jobs().isEmpty());
}

// The two sample printouts through the whole protocol: preview, print to a job, save as PDF.
TEST_F(Preview, SampleListAndDocumentPreviewPrintAndSave)
{
    QTemporaryDir folder;
    auto document = sampleDocumentReport();
    // Page count and a text to look for, for each report; the count also names the file, so 2.pdf
    // and 3.pdf do not overwrite each other.
    const struct {
        report::Report *report;
        int pages;
        const char *text;
    } samples[] = {{&m_sample->report, 2, "Termék 060"}, {&document->report, 3, "BEVÉTELEZÉSI BIZONYLAT"}};
    for (const auto &s : samples) {
        m_preview->ppViewer1->setReport(s.report);
        int shown = 0;
        EXPECT_EQ(show([&] {
                      shown = m_preview->ppViewer1->pageCount();
                      m_preview->NyomtatasBtn->click();
                  }),
                  QDialog::Accepted);
        EXPECT_EQ(shown, s.pages);
        // The recorder is shared by both rounds, so the job of this round is the last one.
        const RecordingPrinters::Job &job = m_printers->jobs().last();
        EXPECT_EQ(pdfPageCount(job.pdf), s.pages);
        EXPECT_TRUE(pdfText(job.pdf).contains(QString::fromUtf8(s.text)));

        ScriptedFileDialogs dialogs;
        const QString path = folder.filePath(QString::number(s.pages) + QStringLiteral(".pdf"));
        dialogs.answer(path);
        m_messages->answer(QMessageBox::No);
        show([&] { m_preview->PDFExportBtn->click(); });
        EXPECT_EQ(pdfPageCount(path), s.pages);
        EXPECT_TRUE(pdfText(path).contains(QString::fromUtf8(s.text)));
        // One argument fills both places of %1, so the last page must read "2/2" for the list and
        // "3/3" for the document.
        EXPECT_TRUE(pdfText(path, s.pages).contains(QStringLiteral("%1/%1").arg(s.pages)));
    }
}

TEST_F(Preview, NoPrinterIsRefusedByTheCallersCheck)
{
    // With the fixture's printers present the check passes without a message.
    EXPECT_TRUE(NyomtatoEllenorzes());
    EXPECT_TRUE(m_messages->entries().isEmpty());
    // An empty printer list takes the place of the fixture's printers while this object lives, so
    // the same call now fails and tells the user why.
    RecordingPrinters none{QStringList()};
    EXPECT_FALSE(NyomtatoEllenorzes());
    ASSERT_EQ(m_messages->entries().size(), 1);
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(m_messages->entries().first().text, QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!"));
}
