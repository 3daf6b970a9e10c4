/*
 * Prepares reports for print and PDF: it copies printer, margin, font and frame settings into a
 * report, then runs the output and tells the user about failures. Stored settings are read when a
 * method needs them, except the PDF options, which PDFBeallitasokBetoltese puts into Futas for
 * PDFMentes to use later. The setup methods change the report in place, so they have to run before
 * DuplexNyomtatas or PDFMentes. Small helpers for folders, font lists and spreadsheet columns
 * stand beside them.
 */
#include "core/common.h"

#include "core/beallitaskulcsok.h"
#include "core/futasiallapot.h"
#include "platform/report/fonts.h"
#include "platform/report/printerservice.h"
#include "platform/report/report.h"
#include "platform/system/system.h"
#include "platform/ui/filedialogservice.h"
#include "platform/ui/messageservice.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

// --- Report, print and Excel helpers -------------------------------------------------------------

QString HelyiKonyvtar(const QString &folder)
{
    // A drive path such as "D:\pdf" or a blank text gives the home folder with a closing slash.
    // Other text comes back unchanged, with or without that slash.
    static const QRegularExpression windowsPath(QStringLiteral("^[A-Za-z]:\\\\"));
    if (folder.trimmed().isEmpty() || windowsPath.match(folder).hasMatch())
        return QDir::homePath() + QLatin1Char('/');
    return folder;
}

namespace {

// A margin in whole millimetres; a value that is not a number leaves the report's own margin.
void MargoBeallitas(double &margin, const BeallitasTetel &beallitas)
{
    // toInt gives 0 for "abc"; without the ok test such a text would set the margin to 0.
    bool ok = false;
    const int value = BeallitasOlvas(beallitas).trimmed().toInt(&ok);
    if (ok)
        margin = value;
}

// The arrow goes on top of the cursor stack, so a wait cursor set by the caller is back after the
// restore. The two calls must stay a pair.
void NyomtatasiHiba(const QString &error)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    ui::messages().show(ui::MessageIcon::Critical, QStringLiteral("Hibaüzenet"), error, QString());
    QApplication::restoreOverrideCursor();
}

} // namespace

bool NyomtatoEllenorzes()
{
    if (!report::printers().printerNames().isEmpty())
        return true;
    Figyelmeztetes(QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!"), QStringLiteral("Figyelmeztetés"));
    return false;
}

// Resets copies to 1, so a caller that needs more sets them afterwards. A duplex setting other
// than "0", a blank one included, turns duplex on. The side margins follow the orientation the
// page has at this moment, so that has to be set earlier.
void NyomtatoBeallitas(report::Report &report, bool document)
{
    report::PrinterSetup &setup = report.printerSetup();
    setup.copies = 1;
    setup.printerName = BeallitasOlvas(Beall::Nyomtato);
    setup.tray = BeallitasOlvas(Beall::Talca);
    setup.duplex = BeallitasOlvas(Beall::Duplex) != QLatin1String("0");
    setup.collate = true;
    report::PageSetup &page = report.editDef().page;
    MargoBeallitas(page.top, document ? Beall::BizonylatMargoFelso : Beall::ListaMargoFelso);
    MargoBeallitas(page.bottom, document ? Beall::BizonylatMargoAlso : Beall::ListaMargoAlso);
    const bool landscape = page.orientation == QPageLayout::Landscape;
    MargoBeallitas(page.left, landscape ? Beall::MargoBalFekvo : Beall::MargoBalAllo);
    MargoBeallitas(page.right, landscape ? Beall::MargoJobbFekvo : Beall::MargoJobbAllo);
}

// Duplex, collate and the margins stay as they were.
void BoritekNyomtatoBeallitas(report::Report &report)
{
    report::PrinterSetup &setup = report.printerSetup();
    setup.printerName = BeallitasOlvas(Beall::BoritekNyomtato);
    setup.tray = BeallitasOlvas(Beall::BoritekTalca);
    setup.copies = 1;
}

void RiportBetutipusBeallitas(const QList<report::Report *> &reports, bool document)
{
    QString font = BeallitasOlvas(document ? Beall::BizonylatFontName : Beall::ListaFontName);
    // The substitute is not looked up, so no message offers to replace it with itself. The test
    // runs once for the whole list, which gives one message however many reports follow.
    if (font != HelyettesitoBetutipus && !report::fontInstalled(font)) {
        Figyelmeztetes(QStringLiteral("A beállításokban megadott %1 betűtípus nincs telepítve ezen a gépen!\r"
                                      "A nyomtatáshoz használt helyettesítő betűtípus: %2")
                           .arg(font, HelyettesitoBetutipus),
                       QStringLiteral("Figyelmeztetés"));
        font = HelyettesitoBetutipus;
    }
    for (report::Report *each : reports)
        each->setFontName(font);
}

void BizonylatKeretBeallitas(report::Report &report, int frame)
{
    report.editDef().forEachItem([frame](report::Item &item) {
        // NoPen passes the filter because the last branch hides lines that way, and a later call
        // with frame 1 has to find them again. Dashed and dotted lines stay untouched.
        if (item.kind != report::ItemKind::Line || (item.penStyle != Qt::SolidLine && item.penStyle != Qt::NoPen))
            return;
        const QString name = item.name.toUpper();
        const bool vertical = item.linePosition == report::LinePosition::Left || item.linePosition == report::LinePosition::Right;
        if (name == QLatin1String("PPFOOTERVONAL")) {
            item.visible = true;
        } else if (name == QLatin1String("PPDUPLAVONAL")) {
            item.visible = true;
            // Any nonzero frame doubles this line, while the other lines appear only with 1. With
            // frame 2 the double line therefore stands without them.
            item.doubleLine = frame != 0;
        } else if (vertical) {
            item.visible = frame == 1;
        } else {
            item.penStyle = frame == 1 ? Qt::SolidLine : Qt::NoPen;
        }
    });
}

// False means either a cancelled file choice, with no message, or a failed print, after one.
bool DuplexNyomtatas(report::Report &report, const QList<int> &pages)
{
    report::PrinterSetup &setup = report.printerSetup();
    const bool fajlba = report::printers().printsToFile(setup.printerName);
    if (fajlba) {
        setup.file = PDFFajlValasztas(FajlnevTisztitas(report.def().documentName));
        if (setup.file.isEmpty())
            return false;
    }
    const int copies = setup.copies;
    // With the setting "2", duplex on and three copies on paper, three jobs run with copies at 1;
    // otherwise one job carries the full count.
    const bool copyByCopy = !fajlba && copies > 1 && setup.duplex
                         && BeallitasOlvas(Beall::Duplex) == QLatin1String("2");
    // No sheet may carry the last page of one copy and the first of the next.
    const int jobs = copyByCopy ? copies : 1;
    if (copyByCopy)
        setup.copies = 1;
    QString error;
    bool ok = true;
    for (int job = 0; ok && job < jobs; ++job)
        ok = report.print(report::printers(), pages, &error);
    // setup belongs to the report, so the count goes back after a failure too; otherwise the next
    // print would give a single copy.
    setup.copies = copies;
    if (!ok)
        NyomtatasiHiba(error);
    return ok;
}

void MemoRichTextCsere(report::Item &memo, report::Item &rich)
{
    // Exactly one of the two items ends up visible. Content and place are copied as they are now,
    // so a later change to memo does not reach rich.
    rich.visible = Futas.KepPDFParameter;
    if (rich.visible) {
        rich.text = memo.text;
        rich.field = memo.field;
        rich.format = memo.format;
        rich.box = QRectF(memo.box.left() - 0.8, memo.box.top(), memo.box.width(), memo.box.height());
        rich.font = memo.font;
        rich.stretch = true;
        rich.shiftRelativeTo = memo.shiftRelativeTo;
    }
    memo.visible = !rich.visible;
}

QString PDFFajlValasztas(const QString &name)
{
    const QString folder = HelyiKonyvtar(BeallitasOlvas(Beall::PdfPath));
    // Dots are taken out of the name, so "A.12" is proposed as "A12.pdf".
    const QString proposed = QDir(folder).filePath(QString(name).remove(QLatin1Char('.')) + QStringLiteral(".pdf"));
    const QString path =
        ui::fileDialogs().saveFileName(QApplication::activeWindow(), QStringLiteral("Mentés PDF fájlba"), proposed, QStringLiteral("PDF fájl (*.pdf)"));
    // The chosen folder becomes the next proposal; a cancel keeps the old one and returns an empty
    // path.
    if (!path.isEmpty())
        BeallitasIras(Beall::PdfPath, QFileInfo(path).absolutePath() + QLatin1Char('/'));
    return path;
}

// False covers both a cancel and a failed export. Once the file is written the result is true,
// even if it cannot be opened afterwards.
bool PDFMentes(report::Report &report, const QString &name)
{
    const QString path = PDFFajlValasztas(name);
    if (path.isEmpty())
        return false;
    QString error;
    if (!report.exportPdf(path, Futas.ExtraOptions1, &error)) {
        Figyelmeztetes(QStringLiteral("A PDF fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a fájlhoz, vagy nincs "
                                      "jogosultsága a mentéshez!"),
                       QStringLiteral("Figyelmeztetés"));
        return false;
    }
    MentettFajlMegnyitasa(QStringLiteral("Szeretné most megnyitni a PDF dokumentumot?"), path);
    return true;
}

void MentettFajlMegnyitasa(const QString &kerdes, const QString &path)
{
    if (Kerdes(kerdes, QStringLiteral("Kérdés")) == QMessageBox::Yes && !sys::openUrl(QUrl::fromLocalFile(path)))
        NyomtatasiHiba(QStringLiteral("A fájl nem nyitható meg: %1").arg(path));
}

void PDFBeallitasokBetoltese()
{
    report::PdfOptions &options = Futas.ExtraOptions1;
    options.embedFonts = BeallitasOlvas(Beall::PdfAutoEmbedFonts) == QLatin1String("1");
    const QString quality = BeallitasOlvas(Beall::PdfQuality);
    options.richTextAsImage = quality != QLatin1String("DRAFT");
    bool ok = false;
    const int dpi = quality.trimmed().toInt(&ok);
    // "DRAFT" gives 150 and "300" gives 300, while a blank text, "0" or "abc" falls back to 108.
    options.dpi = !options.richTextAsImage ? 150 : ok && dpi > 0 ? dpi : 108;
}

// Swaps in both directions, so a second call undoes the first. Other names pass unchanged.
QString AlapertelmezettCsere(const QString &s)
{
    if (s == QLatin1String("Default"))
        return QStringLiteral("Alapértelmezett");
    if (s == QStringLiteral("Alapértelmezett"))
        return QStringLiteral("Default");
    return s;
}

QString BetuvagasKorrekcio(const QString &fontName, const QString &deviceType)
{
    if (!Futas.NyomtatasiFontKorrekcio || deviceType.toUpper() == QLatin1String("PDFFILE"))
        return QString();
    const QString font = fontName.toUpper();
    return font == QLatin1String("CALIBRI") || font == QLatin1String("TIMES NEW ROMAN") ? QStringLiteral(" ") : QString();
}

void BetutipusListaFeltoltes(QComboBox *combo)
{
    static const char *const fonts[] = {"Arial",           "Arial Narrow",      "Book Antiqua",    "Calibri",     "Garamond",
                                        "Helvetica Narrow", "Palatino Linotype", "Times New Roman", "Trebuchet MS"};
    combo->clear();
    for (const char *font : fonts)
        if (report::fontInstalled(QLatin1String(font)))
            combo->addItem(QLatin1String(font));
}

void BetutipusValasztoFeltoltes(QComboBox *combo, const QString &nev)
{
    QStringList nevek = report::printableFamilies();
    // A font missing from the list is added, so it stays selected instead of giving way to the
    // first entry. Both this test and findText ignore case.
    if (!nev.isEmpty() && !nevek.contains(nev, Qt::CaseInsensitive)) {
        nevek.append(nev);
        nevek.sort(Qt::CaseInsensitive);
    }
    combo->clear();
    combo->addItems(nevek);
    const int index = combo->findText(nev, Qt::MatchFixedString);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

QString TempKonyvtar()
{
    return QDir::tempPath() + QLatin1Char('/');
}

void FajlTorles(const QString &fileName)
{
    if (QFileInfo::exists(fileName))
        QFile::remove(fileName);
}

// Works like a carry: "AZ" calls itself with "A", gets "B" and returns "BA"; "ZZ" becomes "AAA".
// It expects capitals from A to Z.
QString KovetkezoOszlopBetu(const QString &col)
{
    if (col.isEmpty())
        return QStringLiteral("A");
    const QChar last = col.back();
    if (last != QLatin1Char('Z'))
        return col.left(col.size() - 1) + QChar(last.unicode() + 1);
    if (col.size() == 1)
        return QStringLiteral("AA");
    return KovetkezoOszlopBetu(col.left(col.size() - 1)) + QLatin1Char('A');
}

int ExcelIgazitas(int align)
{
    // Values other than 1 and 2, with 0 and negatives among them, give -4131.
    return align == 2 ? -4108 : align == 1 ? -4152 : -4131;
}
