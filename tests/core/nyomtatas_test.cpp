/*
 * Checks how stored settings become a report's printer, margins, font and PDF options, and how
 * helpers reshape report items before output. The tests that depend on settings write them first,
 * then call one function on a sample report, and read the outcome from the report, from the global
 * Futas state or from the recorded message boxes. A call works with the settings as they are at
 * that moment, so a changed setting is followed by a new call. Answers to dialogs and message
 * boxes are queued beforehand, because PDFMentes asks for them while it runs.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "platform/system/system.h"
#include "tests/fixture/printing.h"
#include "tests/fixture/programtest.h"
#include "tests/fixture/samplereports.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

using namespace report;

class Nyomtatas : public ProgramTest {
protected:
    // Values go in as text, even numbers and switches, so a test can also store something that
    // does not parse, such as "abc" for a margin.
    void set(const QString &name, const QString &value) { RegIras(true, Kulcs::Beallitasok, name, value); }
};

// The margin names carry conditions. A BIZONYLAT name counts when the second argument of
// NyomtatoBeallitas is true, and a name ending in (FEKVO) or (ALLO) counts for that orientation. A
// margin with no matching name keeps the report's own value.
TEST_F(Nyomtatas, PrinterSetupFromTheUsersSettings)
{
    set(Kulcs::Nyomtato, QStringLiteral("Irodai nyomtató"));
    set(Kulcs::Talca, QStringLiteral("Tray2"));
    set(Kulcs::Duplex, QStringLiteral("2"));
    set(QStringLiteral("Margó felső"), QStringLiteral("11"));
    set(QStringLiteral("BIZONYLAT Margó alsó"), QStringLiteral("14"));
    set(QStringLiteral("Margó bal (FEKVO)"), QStringLiteral("5"));
    set(QStringLiteral("Margó jobb (ALLO)"), QStringLiteral("abc"));
    auto sample = sampleListReport(1);
    // Four copies are set beforehand to show that NyomtatoBeallitas puts the count back to 1.
    sample->report.printerSetup().copies = 4;
    NyomtatoBeallitas(sample->report, false);
    const PrinterSetup &setup = sample->report.printerSetup();
    EXPECT_EQ(setup.printerName, QStringLiteral("Irodai nyomtató"));
    EXPECT_EQ(setup.tray, QStringLiteral("Tray2"));
    EXPECT_EQ(setup.copies, 1);
    EXPECT_TRUE(setup.duplex);
    const PageSetup &page = sample->report.def().page;
    EXPECT_EQ(page.top, 11);
    // The 14 is stored under the BIZONYLAT name and this call passes false, so the bottom margin
    // stays 8.
    EXPECT_EQ(page.bottom, 8);
    // The 5 is stored for FEKVO and the report is still portrait here, so the left margin stays 7.
    EXPECT_EQ(page.left, 7);
    EXPECT_EQ(page.right, 8); // not a number: the report keeps its margin

    sample->report.editDef().page.orientation = QPageLayout::Landscape;
    set(Kulcs::Duplex, QStringLiteral("0"));
    // Now landscape and true: bottom takes the BIZONYLAT 14 and left takes the FEKVO 5.
    NyomtatoBeallitas(sample->report, true);
    EXPECT_FALSE(sample->report.printerSetup().duplex);
    // The plain name does not count for a document, and the 11 from the first call must not
    // linger: the margin is 8 again.
    EXPECT_EQ(sample->report.def().page.top, 8);
    EXPECT_EQ(sample->report.def().page.bottom, 14);
    EXPECT_EQ(sample->report.def().page.left, 5);
    EXPECT_EQ(sample->report.def().page.right, 8);
}

// Both reports go through one call, so the warning must come once per call and not once per
// report, while each report gets the replacement font.
TEST_F(Nyomtatas, ListFontNotInstalledWarnsOnceAndPalatinoIsUsed)
{
    auto first = sampleListReport(1);
    auto second = sampleListReport(1);
    BeallitasIras(Beall::ListaFontName, QStringLiteral("Trebuchet MS"));
    RiportBetutipusBeallitas({&first->report, &second->report}, false);
    EXPECT_EQ(m_messages->texts(), QStringList({QStringLiteral("A beállításokban megadott Trebuchet MS betűtípus nincs telepítve ezen a gépen!\r"
                                                               "A nyomtatáshoz használt helyettesítő betűtípus: Palatino Linotype")}));
    EXPECT_EQ(first->report.fontName(), QStringLiteral("Palatino Linotype"));
    EXPECT_EQ(second->report.fontName(), QStringLiteral("Palatino Linotype"));

    // Drops the first warning, so that the empty list below speaks for the Arial call alone.
    m_messages->clear();
    BeallitasIras(Beall::ListaFontName, QStringLiteral("Arial"));
    RiportBetutipusBeallitas({&first->report}, false);
    EXPECT_TRUE(m_messages->entries().isEmpty());
    EXPECT_EQ(first->report.fontName(), QStringLiteral("Arial"));
}

// The true flag selects BizonylatFontName, where the list test passes false and stores
// ListaFontName. Calibri is among the fonts of the test, so no warning comes.
TEST_F(Nyomtatas, DocumentFontComesFromTheCompany)
{
    companySchema();
    BeallitasIras(Beall::BizonylatFontName, QStringLiteral("Calibri"));
    auto sample = sampleDocumentReport(1, 1);
    RiportBetutipusBeallitas({&sample->report}, true);
    EXPECT_TRUE(m_messages->entries().isEmpty());
    EXPECT_EQ(sample->report.fontName(), QStringLiteral("Calibri"));
}

// With frame 0 the solid vertical line is hidden and the solid horizontal one stays visible but
// loses its pen; with frame 1 both are drawn. A dotted line is left alone either way.
TEST_F(Nyomtatas, FrameLinesOfDocuments)
{
    for (int frame : {0, 1}) {
        Report report;
        Band band(BandKind::Summary, QStringLiteral("Keret"), 10);
        // The two pp lines start invisible, so finding them visible proves that
        // BizonylatKeretBeallitas switched them on.
        band.add(lineItem(QStringLiteral("ppFooterVonal"), QRectF(0, 0, 10, 0), LinePosition::Top)).visible = false;
        band.add(lineItem(QStringLiteral("ppDuplaVonal"), QRectF(0, 0, 10, 0), LinePosition::Bottom)).visible = false;
        band.add(lineItem(QStringLiteral("Fuggoleges"), QRectF(0, 0, 0, 10), LinePosition::Left));
        band.add(lineItem(QStringLiteral("Vizszintes"), QRectF(0, 0, 10, 0), LinePosition::Top));
        band.add(lineItem(QStringLiteral("Pontozott"), QRectF(0, 0, 0, 10), LinePosition::Right, 0.2, Qt::DotLine));
        report.editDef().add(band);
        BizonylatKeretBeallitas(report, frame);
        // Read from the report, which is what the function was given; the local band does not show
        // its changes.
        const Band &result = report.def().bands.front();
        EXPECT_TRUE(result.item(QStringLiteral("ppFooterVonal"))->visible);
        EXPECT_TRUE(result.item(QStringLiteral("ppDuplaVonal"))->visible);
        EXPECT_EQ(result.item(QStringLiteral("ppDuplaVonal"))->doubleLine, frame != 0);
        EXPECT_EQ(result.item(QStringLiteral("Fuggoleges"))->visible, frame == 1);
        EXPECT_TRUE(result.item(QStringLiteral("Vizszintes"))->visible);
        EXPECT_EQ(result.item(QStringLiteral("Vizszintes"))->penStyle, frame == 1 ? Qt::SolidLine : Qt::NoPen);
        EXPECT_TRUE(result.item(QStringLiteral("Pontozott"))->visible);
        EXPECT_EQ(result.item(QStringLiteral("Pontozott"))->penStyle, Qt::DotLine);
    }
}

// Exactly one of the pair is visible at a time, chosen by the global Futas.KepPDFParameter. When
// the rich text takes over, it must also take the memo's field, place, font and shift reference.
TEST_F(Nyomtatas, MemoAndItsRichTextTwin)
{
    Item memo = fieldItem(QStringLiteral("Memo"), QRectF(10, 5, 80, 4), QStringLiteral("UGYFELADATOK"), FontSpec(QStringLiteral("Arial"), 10, true));
    memo.shiftRelativeTo = QStringLiteral("Nev");
    // The twin starts with an empty box and no field, so what is found in it later can only have
    // come from the memo.
    Item rich = richTextItem(QStringLiteral("Rich"), QRectF(), QString());
    Futas.KepPDFParameter = false;
    MemoRichTextCsere(memo, rich);
    EXPECT_TRUE(memo.visible);
    EXPECT_FALSE(rich.visible);

    Futas.KepPDFParameter = true;
    MemoRichTextCsere(memo, rich);
    EXPECT_FALSE(memo.visible);
    EXPECT_TRUE(rich.visible);
    EXPECT_EQ(rich.field, QStringLiteral("UGYFELADATOK"));
    // The left edge moves by 0.8, from 10 to 9.2; top, width and height are the memo's own.
    EXPECT_EQ(rich.box, QRectF(9.2, 5, 80, 4));
    EXPECT_EQ(rich.font.family, QStringLiteral("Arial"));
    EXPECT_TRUE(rich.font.bold);
    EXPECT_TRUE(rich.stretch);
    EXPECT_EQ(rich.shiftRelativeTo, QStringLiteral("Nev"));
}

TEST_F(Nyomtatas, PdfOptions)
{
    // A numeric quality is used as the dpi itself and turns richTextAsImage on. DRAFT gives 150
    // dpi with it off.
    const struct {
        const char *quality;
        int dpi;
        bool richTextAsImage;
    } cases[] = {{"300", 300, true}, {"DRAFT", 150, false}, {"108", 108, true}};
    for (const auto &c : cases) {
        set(Kulcs::PdfQuality, QLatin1String(c.quality));
        // The options in Futas.ExtraOptions1 are refreshed by this call, so it follows each stored
        // value.
        PDFBeallitasokBetoltese();
        EXPECT_EQ(Futas.ExtraOptions1.dpi, c.dpi) << c.quality;
        EXPECT_EQ(Futas.ExtraOptions1.richTextAsImage, c.richTextAsImage) << c.quality;
    }
    // This test has stored no PdfAutoEmbedFonts yet, so this is the result without it; "0" then
    // turns embedding off.
    EXPECT_TRUE(Futas.ExtraOptions1.embedFonts);
    set(Kulcs::PdfAutoEmbedFonts, QStringLiteral("0"));
    PDFBeallitasokBetoltese();
    EXPECT_FALSE(Futas.ExtraOptions1.embedFonts);
}

namespace {
// Remembers the proposed path of the save dialog and answers with a path of its own.
class ProposalDialogs : public ScriptedFileDialogs {
public:
    // The path is noted before the base class gives the scripted answer, so the proposal is known
    // even when the answer stands for a cancelled dialog.
    QString saveFileName(QWidget *parent, const QString &caption, const QString &path, const QString &filter,
                         QString *selectedFilter = nullptr) override
    {
        proposed = path;
        return ScriptedFileDialogs::saveFileName(parent, caption, path, filter, selectedFilter);
    }
    // Holds the latest proposal only, as the next call overwrites it.
    QString proposed;
};
} // namespace

TEST_F(Nyomtatas, PdfSaveProposesTheNameWithoutPointsInTheHomeFolderFirst)
{
    auto sample = sampleListReport(2);
    ProposalDialogs dialogs;
    // An empty path is what a cancelled file dialog returns, and PDFMentes then reports false.
    dialogs.answer(QString());
    EXPECT_FALSE(PDFMentes(sample->report, QStringLiteral("Bev. biz. 2024.01")));
    // The points go from the name before the extension is added: "Bev. biz. 2024.01" becomes "Bev
    // biz 202401" and then "Bev biz 202401.pdf".
    EXPECT_EQ(dialogs.proposed, QDir::home().filePath(QStringLiteral("Bev biz 202401.pdf")));

    QTemporaryDir folder;
    dialogs.answer(folder.filePath(QStringLiteral("a.pdf")));
    m_messages->answer(QMessageBox::Yes);
    QUrl opened;
    // Stands in for the desktop's viewer and notes the address. It captures a local by reference,
    // so it has to be taken off again before the test ends.
    sys::setUrlOpener([&](const QUrl &url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(PDFMentes(sample->report, QStringLiteral("Lista")));
    sys::setUrlOpener({});
    EXPECT_EQ(opened, QUrl::fromLocalFile(folder.filePath(QStringLiteral("a.pdf"))));
    // After saving, the report must be set for the screen again, not left on the PDF device.
    EXPECT_EQ(sample->report.deviceType(), ScreenDevice);

    // The next save starts in the folder of the last one.
    dialogs.answer(QDir(folder.path()).filePath(QStringLiteral("nincs/b.pdf")));
    // The subfolder "nincs" was never created, so the file cannot be written. The earlier question
    // is cleared to leave just the failure message.
    m_messages->clear();
    EXPECT_FALSE(PDFMentes(sample->report, QStringLiteral("Lista")));
    EXPECT_EQ(dialogs.proposed, folder.filePath(QStringLiteral("Lista.pdf")));
    EXPECT_EQ(m_messages->texts(), QStringList({QStringLiteral("A PDF fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is "
                                                               "kapcsolódik a fájlhoz, vagy nincs jogosultsága a mentéshez!")}));
}

TEST_F(Nyomtatas, SmallHelpers)
{
    // The exchange works in both directions, and other names pass through unchanged.
    EXPECT_EQ(AlapertelmezettCsere(QStringLiteral("Default")), QStringLiteral("Alapértelmezett"));
    EXPECT_EQ(AlapertelmezettCsere(QStringLiteral("Alapértelmezett")), QStringLiteral("Default"));
    EXPECT_EQ(AlapertelmezettCsere(QStringLiteral("HP")), QStringLiteral("HP"));

    // The correction is one space, and it needs this switch, a font such as Calibri or Times New
    // Roman in any letter case, and a device other than the PDF file. Otherwise the result is
    // empty.
    Futas.NyomtatasiFontKorrekcio = true;
    EXPECT_EQ(BetuvagasKorrekcio(QStringLiteral("Calibri"), PrinterDevice), QStringLiteral(" "));
    EXPECT_EQ(BetuvagasKorrekcio(QStringLiteral("times new roman"), ScreenDevice), QStringLiteral(" "));
    EXPECT_EQ(BetuvagasKorrekcio(QStringLiteral("Calibri"), QStringLiteral("PDFFile")), QString());
    EXPECT_EQ(BetuvagasKorrekcio(QStringLiteral("Arial"), PrinterDevice), QString());
    Futas.NyomtatasiFontKorrekcio = false;
    EXPECT_EQ(BetuvagasKorrekcio(QStringLiteral("Calibri"), PrinterDevice), QString());

    // Letters carry like digits: in "AZ" the Z turns to A and the A steps to B, giving "BA". When
    // every letter wraps, the name grows, so "Z" gives "AA".
    const struct {
        const char *col;
        const char *next;
    } columns[] = {{"", "A"}, {"A", "B"}, {"Y", "Z"}, {"Z", "AA"}, {"AA", "AB"}, {"AZ", "BA"}};
    for (const auto &c : columns)
        EXPECT_EQ(KovetkezoOszlopBetu(QLatin1String(c.col)), QLatin1String(c.next)) << c.col;
    EXPECT_EQ(ExcelIgazitas(0), -4131);
    EXPECT_EQ(ExcelIgazitas(1), -4152);
    EXPECT_EQ(ExcelIgazitas(2), -4108);

    EXPECT_TRUE(TempKonyvtar().endsWith(QLatin1Char('/')));
    // No expectation follows: the point is that deleting a file that is not there passes quietly.
    FajlTorles(TempKonyvtar() + QStringLiteral("nincs-ilyen-fajl.tmp"));

    QComboBox combo;
    // The old entry must be gone afterwards, as the filling replaces the list instead of adding to
    // it.
    combo.addItem(QStringLiteral("régi"));
    BetutipusListaFeltoltes(&combo);
    QStringList fonts;
    for (int i = 0; i < combo.count(); ++i)
        fonts.append(combo.itemText(i));
    EXPECT_EQ(fonts, QStringList({QStringLiteral("Arial"), QStringLiteral("Arial Narrow"), QStringLiteral("Calibri"), QStringLiteral("Helvetica Narrow"),
                                  QStringLiteral("Palatino Linotype"), QStringLiteral("Times New Roman")}));
}
