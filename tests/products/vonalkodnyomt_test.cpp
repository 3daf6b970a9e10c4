/*
 * Checks label printing from the sheet geometry up to the barcodes read back from an exported PDF.
 * The window tests put products in the database, open the label window over the product list,
 * press OK and inspect the laid-out report and the recorded messages; others call the layout, text
 * and query functions directly or start printing from a receipt. Dialogs run modally, so a handler
 * for the next one has to be registered before the click that opens it. Stored print options and
 * Futas outlive a window, so the order of changes and openings matters.
 */
#include "nyomtatvanyteszt.h"

#include "core/futasiallapot.h"
#include "platform/report/reportsource.h"
#include "products/etikettlap.h"
#include "products/vonalkodnyomt.h"
#include "tests/fixture/scripted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace report;

namespace {

// Holds one label window at a time, built over the product register in m_termekNyilv. A test makes
// products with kodos(), opens the window with ablak(), sets its controls and prints with
// nyomtatas(), which needs a window from ablak().
class VonalkodTeszt : public NyomtatvanyTeszt {
protected:
    void TearDown() override
    {
        // The window was given a pointer to the register, so it goes before the base class tears
        // down.
        m_form.reset();
        NyomtatvanyTeszt::TearDown();
    }
    // A product with its code, item number and prices.
    int kodos(const QString &nev, const QString &kod, const QString &tobbi = QString())
    {
        const int id = termek(nev);
        // tobbi is further SQL assignments with their own quotes, joined by a comma: kodos("Alma",
        // "A1", "nettoar=1000") runs "set termekkod='A1' ,nettoar=1000". Left empty, it adds
        // nothing.
        sql(QStringLiteral("update termek set termekkod='%1' %2 where id=%3").arg(kod, tobbi.isEmpty() ? QString() : QLatin1Char(',') + tobbi).arg(id));
        return id;
    }
    // The label window over the product register's list, as its "Aktuális táblázat alapján" opens it.
    TVonalkodNyomtForm &ablak()
    {
        // The previous window is destroyed here, so a reference from an earlier call must not be
        // used any more. The register is kept if there is one; a test that changes products after
        // the first call resets it itself.
        m_form.reset();
        if (!m_termekNyilv)
            termekNyilv(-1);
        m_form = std::make_unique<TVonalkodNyomtForm>(m_termekNyilv.get());
        m_form->VonalkodForrasTabla = QStringLiteral("#temptermekek");
        m_form->RendezesiMezo = QStringLiteral("MEGNEVEZES");
        m_form->show();
        return *m_form;
    }
    // "&Rendben", the preview closed without printing.
    Report &nyomtatas()
    {
        // The handler has to be in place before the click, which returns only after the preview
        // has closed. The report belongs to the window, so it can still be inspected afterwards,
        // until the next ablak().
        HaMegnyilik([](QDialog *d) { d->reject(); });
        m_form->OKBtn->click();
        EXPECT_FALSE(NemNyiltMeg());
        return m_form->ppReport1;
    }
    // An option that was never stored reads as "?", which the tests use to prove that nothing was
    // written.
    QString opcio(const QString &nev) { return nyomtatasOpcio(QStringLiteral("Vonalkodnyomt_") + nev); }

    std::unique_ptr<TVonalkodNyomtForm> m_form;
};

// One sheet layout and the number of labels to print on it; nev names the case in a failure
// message.
struct LapEset {
    const char *nev;
    EtikettLap lap;
    int etikettek;
};

} // namespace

// Every label of a sheet where the model puts it, on the laid-out pages and in the PDF: labels
// fill column by column, the places before the first position stay empty.
TEST_F(VonalkodTeszt, SheetModel)
{
    // margo goes to all four sheet margins. elsoOszlop and elsoSor count from 1 and give the place
    // of the first label.
    const auto lap = [](double sz, double h, bool forgatott, double margo, int oszlop, int sor, int elsoOszlop, int elsoSor) {
        EtikettLap l;
        l.szelesseg = sz;
        l.hosszusag = h;
        l.elforgatott = forgatott;
        l.lapFelso = l.lapAlso = l.lapBal = l.lapJobb = margo;
        l.oszlopok = oszlop;
        l.sorok = sor;
        l.elsoOszlop = elsoOszlop;
        l.elsoSor = elsoSor;
        return l;
    };
    // Every case needs a further sheet, so the page break is covered each time. In "mid-sheet" the
    // first label stands in column 2, row 3, which leaves 8 + 2 = 10 places empty: 14 of the 16
    // labels fit on the first sheet and 2 go to the second.
    const LapEset esetek[] = {
        {"A4 3x8", lap(210, 297, false, 0, 3, 8, 1, 1), 30},
        {"roll", lap(60, 40, false, 2, 2, 1, 1, 1), 5},
        {"rotated", lap(210, 297, true, 5, 4, 3, 1, 1), 14},
        {"mid-sheet", lap(210, 297, false, 0, 3, 8, 2, 3), 16},
        {"1x1", lap(100, 100, false, 3, 1, 1, 1, 1), 2},
        {"9x50", lap(210, 297, false, 4.5, 9, 50, 1, 1), 460},
        {"thirds", lap(100, 100, false, 0, 1, 3, 1, 3), 3},
    };
    for (const LapEset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const EtikettLap &l = e.lap;
        // The label height may be rounded down but not up, or the last row would no longer fit. In
        // "thirds" 100 / 3 may become 33.333, as three rows take 99.999 mm; 33.334 would be within
        // the tolerance below, yet three rows would take 100.002 mm.
        EXPECT_LE(l.sorok * l.EtikettMagassag(), l.NyomtathatoMagassag());
        EXPECT_NEAR(l.EtikettMagassag(), l.NyomtathatoMagassag() / l.sorok, 0.002);
        Report riport;
        std::unique_ptr<TableSource> lapok;
        // The first callback puts one text item into the rectangle of a label, the second fills it
        // for label number szam. The numbers run from 0, so the printed "L0", "L1" and so on lead
        // each item back to its expected place.
        EtikettRiport(riport, lapok, l, QStringLiteral("Lap"), e.etikettek,
                      [](Band &band, const QRectF &cimke) { band.add(textItem(QStringLiteral("E"), cimke, QString(), FontSpec(QStringLiteral("DejaVu Sans"), 6))); },
                      [](const QList<Item *> &elemek, int szam) {
                          elemek.at(0)->text = QStringLiteral("L%1").arg(szam);
                          elemek.at(0)->visible = true;
                      });
        const ReportPages &pages = riport.pages();
        ASSERT_EQ(pages.count(), l.LapSzam(e.etikettek));
        // A rotated sheet swaps its sides: 210 x 297 becomes a page 297 wide and 210 high.
        EXPECT_EQ(riport.def().page.pageSize(), l.elforgatott ? QSizeF(l.hosszusag, l.szelesseg) : QSizeF(l.szelesseg, l.hosszusag));
        // Where each label should stand on its page.
        QMap<int, std::pair<int, QRectF>> vart;
        for (int k = 0; k < e.etikettek; ++k) {
            // hely counts places from 0 across all sheets. In "mid-sheet" label 14 gets 11 - 1 +
            // 14 = 24, and with 24 places a sheet that is page 1, place 0. The label rectangle is
            // relative to the printable area, hence the shift by the left and top margins.
            const int hely = l.KezdoPozicio() - 1 + k;
            vart.insert(k, {hely / l.HelyekLaponkent(), l.Etikett(hely % l.HelyekLaponkent()).translated(l.lapBal, l.lapFelso)});
        }
        int talalt = 0;
        for (int p = 0; p < pages.count(); ++p)
            for (const PlacedItem &placed : pages.pages.at(p).items) {
                const int k = placed.item.text.mid(1).toInt();
                ASSERT_TRUE(vart.contains(k));
                EXPECT_EQ(vart.value(k).first, p);
                EXPECT_NEAR(placed.rect.left(), vart.value(k).second.left(), 0.5);
                EXPECT_NEAR(placed.rect.top(), vart.value(k).second.top(), 0.5);
                ++talalt;
            }
        // The loop above looks only at items that were placed, so a missing label shows up in this
        // count alone.
        EXPECT_EQ(talalt, e.etikettek);

        QTemporaryDir mappa;
        const QString pdf = mappa.filePath(QStringLiteral("lap.pdf"));
        QString hiba;
        ASSERT_TRUE(riport.exportPdf(pdf, PdfOptions(), &hiba)) << hiba.toStdString();
        // The first two pages are enough to see a full sheet and the one after it. pdfWords counts
        // pages from 1, and a word counts as in place if its top left corner lies within the label
        // grown by 0.5 mm on each side.
        for (int p = 0; p < qMin(pages.count(), 2); ++p)
            for (const PdfWord &szo : pdfWords(pdf, p + 1)) {
                const int k = szo.text.mid(1).toInt();
                ASSERT_TRUE(vart.contains(k)) << szo.text.toStdString();
                EXPECT_TRUE(vart.value(k).second.adjusted(-0.5, -0.5, 0.5, 0.5).contains(szo.box.topLeft())) << szo.text.toStdString();
            }
    }
}

// Each symbology with a valid code reads back from the PDF at 300 dpi; a code it cannot encode
// prints no symbol but the label's other lines, and is named before the preview.
TEST_F(VonalkodTeszt, SymbologiesDecodeFromThePdf)
{
    struct Eset {
        QString formatum;
        QString kod;
        QString olvasott;   // empty: no symbol
    };
    // The EAN-13 check digit weights the first twelve digits 1 and 3 in turn. For 590123412345 the
    // sum is 83, so 7 completes it to 90; the same digits followed by 8 are not a valid code. CODE
    // 39 has no lower case letters in its basic set, so "abc" fails where "ABC-123" works.
    const Eset esetek[] = {
        {QStringLiteral("CODE 128"), QStringLiteral("Abc-123"), QStringLiteral("Abc-123")},
        {QStringLiteral("CODE 39"), QStringLiteral("ABC-123"), QStringLiteral("ABC-123")},
        {QStringLiteral("EAN-8"), QStringLiteral("12345670"), QStringLiteral("12345670")},
        {QStringLiteral("EAN-13"), QStringLiteral("5901234123457"), QStringLiteral("5901234123457")},
        {QStringLiteral("EAN-13"), QStringLiteral("590123412345"), QStringLiteral("5901234123457")},   // check digit added
        {QStringLiteral("UPC-A"), QStringLiteral("036000291452"), QStringLiteral("036000291452")},
        {QStringLiteral("EAN-13"), QStringLiteral("5901234123458"), QString()},   // wrong check digit
        {QStringLiteral("EAN-8"), QStringLiteral("1234"), QString()},
        {QStringLiteral("CODE 39"), QStringLiteral("abc"), QString()},
        {QStringLiteral("CODE 128"), QString(), QString()},
    };
    const int alma = kodos(QStringLiteral("Alma"), QString());
    for (const Eset &e : esetek) {
        SCOPED_TRACE((e.formatum + QLatin1Char(' ') + e.kod).toStdString());
        sql(QStringLiteral("update termek set termekkod='%1' where id=%2").arg(e.kod).arg(alma));
        // Both are dropped so that the next window lists the code just written, the window first
        // because it points to the register.
        m_form.reset();
        m_termekNyilv.reset();
        TVonalkodNyomtForm &f = ablak();
        f.FormatumCombo->setCurrentText(e.formatum);
        f.CBTermeknev->setChecked(true);
        m_messages->clear();
        Report &r = nyomtatas();
        // A warning is due only for a code that is there and cannot be encoded. The product
        // without a code prints without a symbol too, but silently.
        EXPECT_EQ(m_messages->texts(), e.olvasott.isEmpty() && !e.kod.isEmpty()
                                           ? QStringList{QStringLiteral("Az alábbi termékkódból nem készíthető %1 vonalkód, ezért az etikettjei vonalkód "
                                                                        "nélkül készülnek:\r\n\r\n%2 (Alma)\r\n")
                                                             .arg(e.formatum, e.kod)}
                                           : QStringList());
        EXPECT_EQ(m_preview->ElonezetTipus, 3);
        EXPECT_EQ(szovegek(r, 0, QStringLiteral("Szoveg1")).value(0), QStringLiteral("Alma"));
        QTemporaryDir mappa;
        const QString pdf = mappa.filePath(QStringLiteral("v.pdf"));
        ASSERT_TRUE(r.exportPdf(pdf, PdfOptions(), nullptr));
        const QStringList olvasott = barcodes(pdfPage(pdf, 1, 300));
        if (e.olvasott.isEmpty()) {
            EXPECT_TRUE(olvasott.isEmpty()) << olvasott.join(QLatin1Char(',')).toStdString();
        } else {
            ASSERT_EQ(olvasott.size(), 1);
            // The reader reports the type, a colon and the digits. A UPC-A symbol is the same as
            // an EAN-13 one with a leading zero, so 036000291452 may come back as 0036000291452.
            EXPECT_TRUE(olvasott.first().endsWith(QLatin1Char(':') + e.olvasott) || olvasott.first().endsWith(QLatin1String(":0") + e.olvasott))
                << olvasott.first().toStdString();
        }
        // Printing must not write back to the product: 590123412345 reads as thirteen digits from
        // the label but stays twelve in the table.
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select coalesce(termekkod,'') from termek where id=?"), {alma}).toString(), e.kod);
    }
}

// A sheet of several products names each code it prints without a barcode, once, and still
// prints every label; a symbology that draws them all says nothing.
TEST_F(VonalkodTeszt, CodesPrintedWithoutABarcodeAreNamed)
{
    kodos(QStringLiteral("Alma"), QStringLiteral("5901234123457"));
    kodos(QStringLiteral("Körte"), QStringLiteral("12345"));
    kodos(QStringLiteral("Szilva"), QStringLiteral("5901234123458"));
    termek(QStringLiteral("Dió"));
    TVonalkodNyomtForm &f = ablak();
    f.FormatumCombo->setCurrentText(QStringLiteral("EAN-13"));
    f.CBTermeknev->setChecked(true);
    f.VonalkodPeldany->setValue(2);
    m_messages->clear();
    Report &r = nyomtatas();
    // Körte's code is too short and Szilva's has a wrong check digit. Each is named once in spite
    // of the two copies, and Dió, having no code, is not named at all.
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Az alábbi termékkódokból nem készíthető EAN-13 vonalkód, ezért az etikettjeik "
                                                              "vonalkód nélkül készülnek:\r\n\r\n12345 (Körte)\r\n5901234123458 (Szilva)\r\n")});
    EXPECT_EQ(m_messages->entries().value(0).caption, QStringLiteral("Figyelmeztetés"));
    // Four products in two copies each give eight name lines, so the labels without a barcode are
    // printed as well.
    EXPECT_EQ(szovegek(r, 0, QStringLiteral("Szoveg1")).size(), 8);

    f.FormatumCombo->setCurrentText(QStringLiteral("CODE 128"));
    m_messages->clear();
    nyomtatas();
    EXPECT_TRUE(m_messages->texts().isEmpty());
}

// On a computer with no printer set up, EAN-13 labels of the product register go through the
// preview into a PDF file, which reads back at 300 dpi.
TEST_F(VonalkodTeszt, Ean13LabelsSaveToPdfWithoutAPrinter)
{
    m_printers.reset();   // the computer's own printers
    ScriptedFileDialogs fajlok;
    QTemporaryDir mappa;
    const QString pdf = mappa.filePath(QStringLiteral("etikett.pdf"));
    fajlok.answer(pdf);
    m_messages->answer(QMessageBox::No);   // open the PDF now?
    kodos(QStringLiteral("Alma"), QStringLiteral("5901234123457"));
    TTermeknyilvForm &nyilv = termekNyilv();
    // The outer handler runs when the menu item opens the label window. It registers the inner one
    // before pressing OK, so that the preview is answered in turn.
    HaMegnyilik([&](QDialog *d) {
        auto *f = qobject_cast<TVonalkodNyomtForm *>(d);
        ASSERT_TRUE(f);
        f->FormatumCombo->setCurrentText(QStringLiteral("EAN-13"));
        HaMegnyilik([&](QDialog *) { m_preview->PDFExportBtn->click(); });
        f->OKBtn->click();
    });
    MenuElem(nyilv.EgyebMenu, QStringLiteral("Kiválasztott termékhez"))->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    // The whole list is compared, so any further message, such as a warning about the code, would
    // fail here.
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Szeretné most megnyitni a PDF dokumentumot?")});
    EXPECT_EQ(fajlok.captions(), QStringList{QStringLiteral("Mentés PDF fájlba")});
    EXPECT_EQ(barcodes(pdfPage(pdf, 1, 300)), QStringList{QStringLiteral("EAN-13:5901234123457")});
}

// A barcode taller than the label's room is refused and nothing is stored; the settings are
// stored at OK and come back at the next show, the fixed text per company.
TEST_F(VonalkodTeszt, HeightRefusalAndSettings)
{
    kodos(QStringLiteral("Alma"), QStringLiteral("ABC"));
    TVonalkodNyomtForm &f = ablak();
    EXPECT_EQ(f.FormatumCombo->currentText(), QStringLiteral("EAN-8"));   // the company's barcode type
    EXPECT_EQ(f.LapVezerlok->Oszlopok->value(), 3);
    EXPECT_EQ(f.LapVezerlok->Sorok->value(), 8);
    EXPECT_DOUBLE_EQ(f.LapVezerlok->LapHosszusag->value(), 297);
    EXPECT_EQ(f.SzovegHely->text(), QStringLiteral("15 mm"));   // 37.125 - 6 - 6 - 10
    // With a label of 297 / 8 = 37.125 mm and 6 + 6 mm taken off, 25.125 mm is the most the bars
    // can have, so 25.2 is just too tall.
    f.AbraMagassag->setValue(25.2);
    f.OKBtn->click();
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A megadott etikettmérethez a vonalkód ábra magassága túl nagy!"));
    // Focus can be checked only while the window is active, which depends on the platform the test
    // runs on.
    EXPECT_TRUE(f.AbraMagassag->hasFocus() || !f.isActiveWindow());
    EXPECT_EQ(opcio(QStringLiteral("abra_magassag")), QStringLiteral("?"));
    EXPECT_EQ(opcio(QStringLiteral("formátum")), QStringLiteral("?"));

    f.AbraMagassag->setValue(12);
    f.FormatumCombo->setCurrentText(QStringLiteral("CODE 128"));
    f.CBFixSzoveg->setChecked(true);
    f.FixSzoveg->setText(QStringLiteral("  Akció  "));
    f.LapVezerlok->LapSzelesseg->setValue(100.25);
    f.LapVezerlok->Oszlopok->setValue(2);
    f.Stilusok[TVonalkodNyomtForm::FormatumAr].betuStilus = 5;
    f.Stilusok[TVonalkodNyomtForm::FormatumAr].igazitas = 1;
    nyomtatas();
    EXPECT_EQ(opcio(QStringLiteral("abra_magassag")), QStringLiteral("12"));
    EXPECT_EQ(opcio(QStringLiteral("formátum")), QStringLiteral("CODE 128"));
    // The width is stored in tenths of a millimetre and rounded: 100.25 mm is 1002.5 tenths,
    // stored as 1003.
    EXPECT_EQ(opcio(QStringLiteral("lapméret_szélesség")), QStringLiteral("1003"));
    EXPECT_EQ(opcio(QStringLiteral("oszlopok")), QStringLiteral("2"));
    // Style and alignment are stored as words, not as the numbers set above; the window opened
    // next has to turn BOLDUNDERLINE back into 5.
    EXPECT_EQ(opcio(QStringLiteral("FormatumAr_stilus")), QStringLiteral("BOLDUNDERLINE"));
    EXPECT_EQ(opcio(QStringLiteral("FormatumAr_igazitas")), QStringLiteral("jobb"));
    // The text is stored without the blanks around it, and the company id is part of the key, as
    // it is for the check box state.
    EXPECT_EQ(opcio(QStringLiteral("fixszöveg_sor1_CEGID%1").arg(Futas.AktCegID)), QStringLiteral("Akció"));
    EXPECT_EQ(opcio(QStringLiteral("fixszöveg_CEGID%1").arg(Futas.AktCegID)), QStringLiteral("1"));
    EXPECT_EQ(opcio(QStringLiteral("polchely")), QStringLiteral("?"));   // offered only with the shelf column

    TVonalkodNyomtForm &g = ablak();
    EXPECT_EQ(g.FormatumCombo->currentText(), QStringLiteral("CODE 128"));
    EXPECT_TRUE(g.CBFixSzoveg->isChecked());
    EXPECT_EQ(g.Stilusok[TVonalkodNyomtForm::FormatumAr].betuStilus, 5);
    // Another company starts without the fixed text.
    const int ceg = Futas.AktCegID;
    // Changing the id is enough, since the keys of the fixed text are built from it.
    Futas.AktCegID = ceg + 1;
    TVonalkodNyomtForm &h = ablak();
    EXPECT_FALSE(h.CBFixSzoveg->isChecked());
    EXPECT_EQ(h.FixSzoveg->text(), QString());
    // Futas is shared, so the id is put back for whatever runs next.
    Futas.AktCegID = ceg;
}

// The label texts: copies in source order, the name cut at its length, the fixed text's
// substitutions, the price masks with the row's unit, and the shelf line.
TEST_F(VonalkodTeszt, LabelContent)
{
    Futas.EgysegarTizedes = 2;
    kodos(QStringLiteral("Barack"), QStringLiteral("B1"), QStringLiteral("cikkszam='C-2', nettoar=100, bruttoar=127, mee='kg'"));
    kodos(QStringLiteral("Alma"), QStringLiteral("A1"), QStringLiteral("nettoar=1000, bruttoar=1270"));
    TVonalkodNyomtForm &f = ablak();
    f.FormatumCombo->setCurrentText(QStringLiteral("CODE 128"));
    // Two products in five copies make ten labels, which all fit on the first sheet of 24 places,
    // so page 0 holds everything checked below.
    f.VonalkodPeldany->setValue(5);
    f.CBCikkszam->setChecked(true);
    f.CBEgysegar->setChecked(true);
    f.EarCombo->setCurrentIndex(1);
    f.ArFormatumCombo->setCurrentText(QStringLiteral("egységárként (+mee.)"));
    f.CBFixSzoveg->setChecked(true);
    f.FixSzoveg->setText(QStringLiteral("Ár<BR>#dátum"));
    Report &r = nyomtatas();
    QStringList kodok;
    for (const PlacedItem *p : elemek(r, 0, QStringLiteral("Vonalkod")))
        kodok << p->item.text;
    // Barack was inserted first, but the window sorts by name, so Alma's five copies come first
    // and stay together.
    EXPECT_EQ(kodok, (QStringList{QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("A1"),
                                  QStringLiteral("B1"), QStringLiteral("B1"), QStringLiteral("B1"), QStringLiteral("B1"), QStringLiteral("B1")}));
    const QStringList arak = szovegek(r, 0, QStringLiteral("Ar"));
    // Index 1 of EarCombo picks the gross price, 1270 and not 1000. Alma was given no unit above
    // and prints with "db", Barack with its own "kg".
    EXPECT_EQ(arak.first(), SzamFormat(2, 1270) + QStringLiteral(" Ft/db"));
    EXPECT_EQ(arak.last(), QStringLiteral("127,00 Ft/kg"));
    EXPECT_EQ(szovegek(r, 0, QStringLiteral("Szoveg0")), QStringList(5, QStringLiteral("C-2")));   // Alma has no item number
    const QString ma = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(szovegek(r, 0, QStringLiteral("Szoveg2")).first(), QStringLiteral("Ár\n") + ma);
    // The lines stand one under the other, below the price line.
    const QList<const PlacedItem *> ar = elemek(r, 0, QStringLiteral("Ar"));
    const QList<const PlacedItem *> fix = elemek(r, 0, QStringLiteral("Szoveg2"));
    EXPECT_NEAR(fix.first()->rect.top(), ar.first()->rect.bottom() + 1.5, 0.01);   // Alma: no item number line
    // A label 20 mm high gets the gap under the bars; one lower does not.
    const QList<const PlacedItem *> kod = elemek(r, 0, QStringLiteral("Vonalkod"));
    EXPECT_NEAR(ar.first()->rect.top() - kod.first()->rect.bottom(), 1.5, 0.01);
    EXPECT_NEAR(kod.first()->rect.width(), 47.498, 0.01);

    // OK has closed the window. It is shown before the new values are set, because showing it
    // loads the stored settings over the controls.
    f.show();
    f.LapVezerlok->Sorok->setValue(15);   // 297 / 15 = 19.8 mm
    f.AbraMagassag->setValue(5);
    // Bars of 5 mm and 1 mm above and below leave 19.8 - 5 - 1 - 1 = 12.8 mm for the lines of
    // text.
    f.LapVezerlok->EtFelso->setValue(1);
    f.LapVezerlok->EtAlso->setValue(1);
    nyomtatas();
    // r is still the report of this window, which was not rebuilt, so it now holds the second
    // layout.
    const QList<const PlacedItem *> kod2 = elemek(r, 0, QStringLiteral("Vonalkod"));
    EXPECT_NEAR(elemek(r, 0, QStringLiteral("Ar")).first()->rect.top() - kod2.first()->rect.bottom(), 0, 0.01);
}

TEST_F(VonalkodTeszt, TextRules)
{
    // Without decimals the expected prices read "127 Ft".
    Futas.EgysegarTizedes = 0;
    struct ArEset {
        QString formatum;
        bool brutto;
        QString vart;
    };
    // A net price is marked with "+ÁFA", except in the first format, where the word "Nettó"
    // already says so. The unit is used by the "egységárként" format alone and comes after that
    // mark.
    const ArEset arak[] = {
        {QStringLiteral("ártípus felirattal"), true, QStringLiteral("Bruttó 127 Ft")},
        {QStringLiteral("ártípus felirattal"), false, QStringLiteral("Nettó 127 Ft")},
        {QStringLiteral("csak ár feltüntetése"), true, QStringLiteral("127 Ft")},
        {QStringLiteral("csak ár feltüntetése"), false, QStringLiteral("127 Ft+ÁFA")},
        {QStringLiteral("egységárként (+mee.)"), true, QStringLiteral("127 Ft/kg")},
        {QStringLiteral("egységárként (+mee.)"), false, QStringLiteral("127 Ft+ÁFA/kg")},
        {QStringLiteral("eladási ár felirattal"), true, QStringLiteral("Eladási ár: 127 Ft")},
        {QStringLiteral("eladási ár felirattal"), false, QStringLiteral("Eladási ár: 127 Ft+ÁFA")},
    };
    for (const ArEset &e : arak)
        EXPECT_EQ(VonalkodArSzoveg(e.formatum, e.brutto, 127, QStringLiteral("kg")), e.vart) << e.formatum.toStdString();

    EXPECT_EQ(TermeknevRovidites(QStringLiteral("Pontosan 15 kar"), 15), QStringLiteral("Pontosan 15 kar"));
    // The limit counts the characters kept, without the dots: 16 characters become 15 and "...". A
    // limit of 0 only trims the name. In the last case the fifteenth character is a blank, which
    // is dropped, so 14 letters stand before the dots.
    EXPECT_EQ(TermeknevRovidites(QStringLiteral("Pontosan 16 kara"), 15), QStringLiteral("Pontosan 16 kar..."));
    EXPECT_EQ(TermeknevRovidites(QStringLiteral("  Hosszú név itt  "), 0), QStringLiteral("Hosszú név itt"));
    EXPECT_EQ(TermeknevRovidites(QStringLiteral("Abcdefghijklmn opq"), 15), QStringLiteral("Abcdefghijklmn..."));

    const QLocale helyi = QLocale::system();
    const QString ma = helyi.toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(FixSzovegHelyettesites(QStringLiteral("a#13b<Br>c#újsor")), QStringLiteral("a\nb\nc\n"));
    EXPECT_EQ(FixSzovegHelyettesites(QStringLiteral("#13 x")), QStringLiteral("\n x"));
    EXPECT_EQ(FixSzovegHelyettesites(QStringLiteral("Dátum: #DÁTUM")), QStringLiteral("Dátum: ") + ma);
    // The longer mark has to be recognised before "#dátum", which it starts with; otherwise the
    // date would be followed by "ésIdő" instead of a blank and the time.
    EXPECT_TRUE(FixSzovegHelyettesites(QStringLiteral("#dátuMésIdő")).startsWith(ma + QLatin1Char(' ')));

    // A sort field that is not a known column does not reach the query; the order falls back to
    // the name and the given direction is dropped with it.
    VonalkodForras f{QStringLiteral("#temptermekek"), 7, false, QStringLiteral("nettoar; drop table termek"), QStringLiteral("ASC")};
    EXPECT_TRUE(VonalkodLekerdezesSQL(f).endsWith(QLatin1String("order by tmp.megnevezes ")));
    EXPECT_TRUE(VonalkodLekerdezesSQL(f).contains(QLatin1String("where tmp.id=7 ")));
    f.rendezesiMezo = QStringLiteral("polchelyazonosito");
    f.rendezesiIrany = QStringLiteral("desc");
    EXPECT_TRUE(VonalkodLekerdezesSQL(f).endsWith(QLatin1String("order by tmp.megnevezes ")));
    // The shelf column can be sorted by only when the shelf is part of the query. The direction is
    // then written in upper case.
    f.polchely = true;
    EXPECT_TRUE(VonalkodLekerdezesSQL(f).endsWith(QLatin1String("order by tmp.POLCHELYAZONOSITO DESC")));
    f.tabla = QStringLiteral("#tempbevettermekek");
    // Rows of this table carry their own warehouse, so the shelf is matched by it. Sorting by
    // shelf falls back to the name here, although polchely is still set.
    EXPECT_TRUE(VonalkodLekerdezesSQL(f).contains(QLatin1String("p.raktarid=tmp.raktarid")));
    EXPECT_TRUE(VonalkodLekerdezesSQL(f).endsWith(QLatin1String("order by tmp.megnevezes ")));
}

// Labels from a receipt: one per started unit of its positive lines, coded products only, or one
// row per product; the warnings when nothing is left; the stock-based labels of the product list.
TEST_F(VonalkodTeszt, LabelRowsFromDocumentsAndStock)
{
    BeallitasIras(QStringLiteral("Polchely kezelése"), QStringLiteral("1"));
    const int alma = kodos(QStringLiteral("Alma"), QStringLiteral("A1"));
    const int korte = kodos(QStringLiteral("Körte"), QStringLiteral("K1"));
    const int kodnelkul = termek(QStringLiteral("Kód nélküli"));
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1,%2,'F-1')").arg(m_foraktar).arg(alma));
    const int fej1 = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10));
    // 2.5 units of Alma count as three started ones and give three labels. Körte's negative line
    // gives none, and neither do the 4 units without a code.
    sor(QStringLiteral("+"), fej1, m_foraktar, alma, 2.5, 2.5);
    sor(QStringLiteral("+"), fej1, m_foraktar, korte, -1, -1);
    sor(QStringLiteral("+"), fej1, m_foraktar, kodnelkul, 4, 4);

    struct Eset {
        bool termekenkent;
        QStringList kodok;
        QString felirat;
        bool peldany;
        bool polchely;
    };
    // Counting by quantity hides the copies field and offers the shelf line; one row per product
    // does the opposite.
    const Eset esetek[] = {
        {false, {QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("A1")}, QStringLiteral("Vonalkód példányszám a bevételezett mennyiség alapján!"),
         false, true},
        {true, {QStringLiteral("A1")}, QStringLiteral("Vonalkód példányszám termékenként:"), true, false},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.termekenkent);
        // The temporary table is checked inside the handler, while the window is open, because it
        // is gone once VonalkodNyomtatasInditas returns.
        HaMegnyilik([&](QDialog *d) {
            auto *f = static_cast<TVonalkodNyomtForm *>(d);
            EXPECT_EQ(f->PeldanyFelirat->text(), e.felirat);
            EXPECT_EQ(f->VonalkodPeldany->isVisible(), e.peldany);
            EXPECT_EQ(f->CBPolchely->isVisible(), e.polchely);
            QStringList kodok;
            QSqlQuery q = db::exec(mainDb(), QStringLiteral("select termekkod from pg_temp.\"#tempbevettermekek\" order by 1"));
            while (q.next())
                kodok << q.value(0).toString();
            EXPECT_EQ(kodok, e.kodok);
            if (e.polchely) {
                f->CBPolchely->setChecked(true);
                HaMegnyilik([](QDialog *p) { p->reject(); });
                f->OKBtn->click();
                EXPECT_EQ(szovegek(f->ppReport1, 0, QStringLiteral("Szoveg3")), QStringList(3, QStringLiteral("F-1")));
            }
        });
        VonalkodNyomtatasInditas(QStringLiteral("+"), fej1, e.termekenkent);
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_FALSE(db::exists(mainDb(), QStringLiteral("select 1 from pg_tables where tablename like '#tempbevet%'")));
    }

    const int fej2 = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 11));
    sor(QStringLiteral("+"), fej2, m_foraktar, korte, -3, -3);
    // No dialog handler is registered, since a receipt with only a negative line ends in the
    // message and opens no window.
    VonalkodNyomtatasInditas(QStringLiteral("+"), fej2, false);
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A megadott bizonylat alapján nem lehet vonalkódot nyomtatni! Lehetséges okok: \r"
                                                         "- a bizonylat nem tartalmaz olyan terméket, melyhez lenne termékkód megadva a terméknyilvántartásban\r"
                                                         "- a bizonylat mínuszos mennyiséggel történt (pl. visszáru)\r"
                                                         "- a bizonylatot egy másik felhasználó törölte"));

    // The product list by its stock: the question names the labels, the codeless product gets them too.
    TTermeknyilvForm &nyilv = termekNyilv(-1);
    m_messages->answer(QMessageBox::Yes);
    HaMegnyilik([this](QDialog *d) {
        EXPECT_EQ(static_cast<TVonalkodNyomtForm *>(d)->PeldanyFelirat->text(), QStringLiteral("Vonalkód példányszám a készletmennyiség alapján!"));
        // Alma's stock of 2.5 gives 3 rows and the 4 units without a code give 4, which makes 7.
        // Körte's stock is negative and adds nothing.
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from pg_temp.\"#tempbevettermekek\"")).toInt(), 7);
    });
    nyilv.VonalkodKeszletSzerint();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Ön 7 db vonalkód nyomtatását kezdeményezte.\rBiztos benne, hogy folytatja?"));

    sql(QStringLiteral("delete from biztetel"));
    // The list has to be read again after the lines are deleted, or its stock column would still
    // show the old quantities.
    nyilv.Frissites();
    nyilv.VonalkodKeszletSzerint();
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A funkció csak akkor futtatható, ha Készlet oszlopban legalább 1 terméknek van készlete! "));
    // Started directly, without going through the register, the stock-based printing has to stop
    // with the same message.
    VonalkodNyomtatasInditas(QStringLiteral("TERMEKEK"), 0, false);
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A funkció csak akkor futtatható, ha Készlet oszlopban legalább 1 terméknek van készlete! "));
}
