/*
 * Checks the printed product and partner lists by laying them out for real and reading the placed
 * items back by name. A test writes rows to the database, opens a register, builds the print
 * dialog on that register and has elonezet() press its OK button. The preview is turned away, but
 * the form's ppReport1 still holds the laid-out pages, which the expectations then read. The
 * chosen options travel through the stored settings, so a dialog is also judged by what it picks
 * up and what it leaves there. The last test calls the text functions directly, without a dialog.
 */
#include "nyomtatvanyteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/futasiallapot.h"
#include "products/partnernyomt.h"
#include "products/termeknyomt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace report;

namespace {

class ListaNyomtatas : public NyomtatvanyTeszt {
protected:
    // "&Rendben" with the options as they stand; the preview closed without printing.
    void elonezet(ListaNyomtatasAblak &form)
    {
        // The handler has to be set before the click, because the preview opens during it.
        // NemNyiltMeg() being false afterwards proves that a window did open, so a button that
        // does nothing fails here and not in some later text check.
        HaMegnyilik([](QDialog *d) { d->reject(); });
        form.OKBtn->click();
        EXPECT_FALSE(NemNyiltMeg());
    }
    // Collects the column titles of the first page in placing order, using the first line of each.
    // Items are picked by the ending "Cim": ADOSZAMCim counts, the plain "Cim" is left out, and so
    // is MasodikCim1, which ends in a digit. A data item such as PostaCim matches as well, so
    // callers must allow for it.
    QStringList oszlopCimek(Report &r) const
    {
        QStringList cimek;
        for (const PlacedItem &placed : r.pages().pages.at(0).items)
            if (placed.item.name.endsWith(QLatin1String("Cim")) && placed.item.name != QLatin1String("Cim") && !placed.lines.isEmpty())
                cimek << placed.lines.first().text;
        return cimek;
    }
};

} // namespace

// Each product layout by its stored value: page, title, columns, formats; the shelf takes the
// item number's place only while the register lists its shelf column.
TEST_F(ListaNyomtatas, ProductLayoutsByStoredValue)
{
    // The shelf setting, the stock and the shelf row are written before the register is opened
    // further down. The whole movement of 12.5 goes to m_foraktar and none to the second
    // warehouse, so the total and the main warehouse's own stock are the same number.
    BeallitasIras(QStringLiteral("Polchely kezelése"), QStringLiteral("1"));
    raktar(QStringLiteral("Bolt"));
    const int alma = termek(QStringLiteral("Alma"));
    sql(QStringLiteral("update termek set termekkod='599', cikkszam='C-1', nettoar=1234.5, bruttoar=1567.82 where id=%1").arg(alma));
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1,%2,'F-1')").arg(m_foraktar).arg(alma));
    const int fej1 = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10));
    sor(QStringLiteral("+"), fej1, m_foraktar, alma, 12.5, 12.5);
    // The expected texts depend on these two: with two decimals a stock of 12.5 prints as "12,50".
    Futas.EgysegarTizedes = 2;
    Futas.MennyisegTizedes = 2;

    struct Eset {
        QString tarolt;
        QPageLayout::Orientation tajolas;
        QString cim;
        QStringList oszlopok;
        // The value found in the settings after the run. It differs from tarolt in one case: "7"
        // prints the same sheet as "3" and is written back as "3".
        QString taroltUtana;
    };
    const QStringList egyszeru{QStringLiteral("Sorsz."), QStringLiteral("Megnevezés"), QStringLiteral("Cikkszám"), QStringLiteral("Készlet"),
                               QStringLiteral("Mee."), QStringLiteral("Nettó ár (Ft)"), QStringLiteral("Bruttó ár (Ft)"), QStringLiteral("ÁFA")};
    const QStringList leltariv{QStringLiteral("Sorsz."), QStringLiteral("Megnevezés"), QStringLiteral("Termékkód"), QStringLiteral("Cikkszám"),
                               QStringLiteral("Gépi készlet"), QStringLiteral("Mee."), QStringLiteral("Valós készlet"), QStringLiteral("Mee.")};
    const Eset esetek[] = {
        {QStringLiteral("1"), QPageLayout::Portrait, QStringLiteral("Terméknyilvántartás"), egyszeru, QStringLiteral("1")},
        {QStringLiteral("2"), QPageLayout::Landscape, QStringLiteral("Terméknyilvántartás"),
         {QStringLiteral("Sorsz."), QStringLiteral("Megnevezés"), QStringLiteral("Termékkód"), QStringLiteral("Cikkszám"), QStringLiteral("Készlet"),
          QStringLiteral("Mee."), QStringLiteral("Nettó ár (Ft)"), QStringLiteral("Bruttó ár (Ft)"), QStringLiteral("ÁFA"),
          QStringLiteral("Csoport besorolás")},
         QStringLiteral("2")},
        {QStringLiteral("3"), QPageLayout::Portrait, QStringLiteral("Leltárív"), leltariv, QStringLiteral("3")},
        {QStringLiteral("7"), QPageLayout::Portrait, QStringLiteral("Leltárív"), leltariv, QStringLiteral("3")},
    };
    // With -1 the register starts without a chosen warehouse, which is why the printed stock line
    // below speaks of all warehouses.
    TTermeknyilvForm &nyilv = termekNyilv(-1);
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.tarolt.toStdString());
        // The value is stored before the dialog is constructed, and the dialog is built anew in
        // every round, so that it starts from this case's value and not from the previous one.
        RegIras(true, QStringLiteral("Nyomtatás"), QStringLiteral("Terméknyilvántartás_lista"), e.tarolt);
        TTermeknyomtForm form(&nyilv);
        form.show();
        EXPECT_FALSE(form.CBPolchely->isVisible());   // the register lists no shelf column without a warehouse
        elonezet(form);
        Report &r = form.ppReport1;
        EXPECT_EQ(r.def().page.orientation, e.tajolas);
        EXPECT_EQ(szoveg(r, 0, QStringLiteral("Cim")), e.cim);
        EXPECT_EQ(elemek(r, 0, QStringLiteral("Cim")).first()->item.font.pointSize, 16);
        EXPECT_EQ(szoveg(r, 0, QStringLiteral("SzurMod2")), QStringLiteral("( 1 tétel )"));
        EXPECT_EQ(oszlopCimek(r), e.oszlopok);
        EXPECT_EQ(szoveg(r, 0, QStringLiteral("ID")), QString::number(alma));
        EXPECT_EQ(szoveg(r, 0, QStringLiteral("MENNYISEG")), QStringLiteral("12,50"));
        EXPECT_EQ(szoveg(r, 0, QStringLiteral("CIKKSZAM")), QStringLiteral("C-1"));
        EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Terméknyilvántartás_lista")), e.taroltUtana);
        EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Terméknyilvántartás_polchely")), QStringLiteral("?"));   // hidden: not stored
        if (e.tarolt == QLatin1String("1")) {
            EXPECT_EQ(szoveg(r, 0, QStringLiteral("NETTOAR")), SzamFormat(2, 1234.5));
            EXPECT_EQ(szoveg(r, 0, QStringLiteral("RaktarSor")), QStringLiteral("Összes raktár szerinti készlet"));
        } else if (e.tajolas == QPageLayout::Portrait) {
            // Reached by "3" and "7": "1" took the branch above and "2" is landscape. On the
            // stocktaking sheet the real stock is a dotted line instead of a number, and no price
            // is placed.
            EXPECT_EQ(elemek(r, 0, QStringLiteral("ValosKeszlet")).first()->item.penStyle, Qt::DotLine);
            EXPECT_TRUE(elemek(r, 0, QStringLiteral("NETTOAR")).isEmpty());
        }
    }

    // A chosen warehouse shows its shelf column and names itself.
    nyilv.DBComboRaktar->setCurrentIndex(nyilv.DBComboRaktar->findData(m_foraktar));
    RegIras(true, QStringLiteral("Nyomtatás"), QStringLiteral("Terméknyilvántartás_lista"), QStringLiteral("2"));
    TTermeknyomtForm form(&nyilv);
    form.show();
    ASSERT_TRUE(form.CBPolchely->isVisible());
    EXPECT_FALSE(form.CBPolchely->isChecked());
    form.CBPolchely->setChecked(true);
    elonezet(form);
    // Layout "2" has the titles Sorsz., Megnevezés, Termékkód, Cikkszám and so on; index 3 is
    // therefore the item number's place, now taken by the shelf.
    EXPECT_EQ(oszlopCimek(form.ppReport1).value(3), QStringLiteral("Polchely"));
    EXPECT_EQ(szoveg(form.ppReport1, 0, QStringLiteral("POLCHELYAZONOSITO")), QStringLiteral("F-1"));
    EXPECT_EQ(szoveg(form.ppReport1, 0, QStringLiteral("RaktarSor")), QStringLiteral("Főraktár szerinti készlet"));
    EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Terméknyilvántartás_polchely")), QStringLiteral("1"));
}

// The filter block only on a filtered list; shading restarts on every page; the dialog stays
// after an unprinted preview and closes once printed; the options are kept.
TEST_F(ListaNyomtatas, ProductFilterShadingAndClosing)
{
    // Padding to two digits gives "Termék 01" to "Termék 80". The filter at the end of the test
    // relies on it, and 80 rows are enough to run over to a second page.
    for (int i = 1; i <= 80; ++i)
        termek(QStringLiteral("Termék %1").arg(i, 2, 10, QLatin1Char('0')));
    TTermeknyilvForm &nyilv = termekNyilv();
    {
        TTermeknyomtForm form(&nyilv);
        form.show();
        // The state the dialog opens in before this test has stored any option.
        EXPECT_TRUE(form.RB1->isChecked());
        EXPECT_TRUE(form.CBDatum->isChecked());
        EXPECT_FALSE(form.CBRacsozas->isChecked());
        EXPECT_TRUE(form.CBSatirozas->isChecked());
        elonezet(form);
        EXPECT_TRUE(form.isVisible());
        Report &r = form.ppReport1;
        // Fatal on purpose: the loop below reads the page with index 1, which must exist.
        ASSERT_GE(r.pageCount(), 2);
        EXPECT_EQ(szoveg(r, 0, QStringLiteral("SzurMod2")), QStringLiteral("( 80 tétel )"));
        EXPECT_TRUE(elemek(r, 0, QStringLiteral("SzuroFelirat")).isEmpty());
        // The stock line goes with the warehouse combo: it is missing exactly when the register
        // hides that combo.
        EXPECT_TRUE(elemek(r, 0, QStringLiteral("RaktarSor")).isEmpty() == nyilv.DBComboRaktar->isHidden());
        for (int lap = 0; lap < 2; ++lap) {
            const QList<const PlacedItem *> satir = elemek(r, lap, QStringLiteral("Satirozas"));
            // The rows of this page alone. Halving is done in integers, so a page of 35 rows would
            // need 17 shaded ones, the last row staying plain.
            const QList<int> sorok = r.pages().rows(lap, BandKind::Detail);
            // Shaded behind the 2nd, 4th, ... row of each page.
            ASSERT_EQ(satir.size(), sorok.size() / 2);
            const QList<const PlacedItem *> ids = elemek(r, lap, QStringLiteral("ID"));
            // The first shading must lie at the height of the page's second row. Checked on page
            // two as well, this shows that the counting does not carry on from page one.
            EXPECT_NEAR(satir.first()->rect.top(), ids.at(1)->rect.top(), 0.01);
        }
        // The placed text still holds its variables, so they are filled in here with page number 2
        // for index 1. With three pages the result would be "2/3 oldal".
        EXPECT_EQ(fillVariables(szoveg(r, 1, QStringLiteral("Oldal")), 2, r.pageCount(), QDateTime()),
                  QStringLiteral("2/%1 oldal").arg(r.pageCount()));

        form.CBSatirozas->setChecked(false);
        form.CBRacsozas->setChecked(true);
        // The cast relies on the preview being the window that the OK button opens. Printing from
        // inside it is what lets the dialog close, unlike the rejected preview above.
        HaMegnyilik([](QDialog *d) { static_cast<TPreviewForm *>(d)->NyomtatasActExecute(); });
        form.OKBtn->click();
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(m_printers->jobs().size(), 1);
        EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Terméknyilvántartás_satírozás")), QStringLiteral("0"));
        EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Terméknyilvántartás_rácsozás")), QStringLiteral("1"));
        // r still refers to the form's own report, which the second run has laid out again, now
        // without shading.
        EXPECT_TRUE(elemek(r, 0, QStringLiteral("Satirozas")).isEmpty());
    }

    // "Termék 1" matches "Termék 10" to "Termék 19", ten products; number 1 itself is stored as
    // "Termék 01" and stays out.
    nyilv.Szures->megnevezes->setText(QStringLiteral("Termék 1"));
    nyilv.Frissites();
    nyilv.GenerateQuery();
    TTermeknyomtForm form(&nyilv);
    form.show();
    EXPECT_FALSE(form.CBSatirozas->isChecked());
    elonezet(form);
    EXPECT_EQ(szoveg(form.ppReport1, 0, QStringLiteral("SzuroFelirat")), QStringLiteral("Szűrőfeltételek:"));
    // szoveg() joins the laid-out lines with a newline too, so this holds as long as no condition
    // is wrapped on the page.
    EXPECT_EQ(szoveg(form.ppReport1, 0, QStringLiteral("SzuroMemo")), nyilv.SzuresLeiras.join(QLatin1Char('\n')));
    EXPECT_EQ(szoveg(form.ppReport1, 0, QStringLiteral("SzurMod2")), QStringLiteral("( 10 tétel )"));
}

// F9 in the product register: nothing on an empty list, the right, then the printer.
TEST_F(ListaNyomtatas, ProductCommandChecks)
{
    TTermeknyilvForm &nyilv = termekNyilv();
    nyilv.NyomtatasActExecute();   // empty list: nothing opens
    // One product gets the command past the empty-list check, so that the printer check is what
    // stops it next.
    termek(QStringLiteral("Alma"));
    nyilv.Frissites();
    // Assigning directly would construct the new recorder while the old one still exists; the
    // reset keeps the two from overlapping.
    m_printers.reset();
    m_printers = std::make_unique<RecordingPrinters>(QStringList());
    nyilv.NyomtatasActExecute();
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!"));
    m_printers.reset();
    m_printers = std::make_unique<RecordingPrinters>();
    HaMegnyilik([](QDialog *d) { EXPECT_EQ(d->windowTitle(), QStringLiteral("Terméknyilvántartás nyomtatása")); });
    nyilv.NyomtatasActExecute();
    EXPECT_FALSE(NemNyiltMeg());
}

// The partner layouts: the address and phone texts, the equal mailing address hidden only in the
// detailed list, only with the option, and only when identical.
TEST_F(ListaNyomtatas, PartnerLayouts)
{
    // Alfa has equal addresses and equal numbers, Béta differs from it in the case of one city and
    // has a fax alone, Gamma has two different numbers and no address.
    partner(QStringLiteral("Alfa"), QStringLiteral("szlairsz='6720', szlavaros='Szeged', szlacim='Fő u. 1', posirsz='6720', posvaros='Szeged', "
                                                   "poscim='Fő u. 1', telefon='111', fax='111', kapcsolattarto='Kis Anna', email='a@b.hu'"));
    partner(QStringLiteral("Béta"), QStringLiteral("szlairsz='6720', szlavaros='Szeged', szlacim='Fő u. 1', posirsz='6720', posvaros='szeged', "
                                                   "poscim='Fő u. 1', fax='222'"));
    partner(QStringLiteral("Gamma"), QStringLiteral("telefon='333', fax='444'"));
    TPartnernyilvForm &nyilv = partnerNyilv();

    TPartnernyomtForm form(&nyilv);
    form.show();
    EXPECT_TRUE(form.RB1->isChecked());
    EXPECT_TRUE(form.CBAzonosCimRejt->isChecked());
    elonezet(form);
    Report &r = form.ppReport1;
    EXPECT_EQ(r.def().page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(elemek(r, 0, QStringLiteral("Cim")).first()->item.font.pointSize, 16);   // the title's
    EXPECT_EQ(szoveg(r, 0, QStringLiteral("SzurMod2")), QStringLiteral("( 3 partner )"));
    // The title and the address field share the name "Cim". The title is placed first, so mid(1)
    // leaves the addresses of Alfa and Béta.
    EXPECT_EQ(szovegek(r, 0, QStringLiteral("Cim")).mid(1), (QStringList{QStringLiteral("6720 Szeged, Fő u. 1"), QStringLiteral("6720 Szeged, Fő u. 1")}));
    EXPECT_EQ(elemek(r, 0, QStringLiteral("Cim")).size(), 3);   // the title, and Gamma's empty address prints nothing
    EXPECT_TRUE(elemek(r, 0, QStringLiteral("PostaCim")).isEmpty());
    EXPECT_EQ(oszlopCimek(r), (QStringList{QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Cím"), QStringLiteral("Telefon")}));

    form.RB2->setChecked(true);
    elonezet(form);
    EXPECT_EQ(r.def().page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Partnernyilvántartás_lista")), QStringLiteral("2"));
    EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Partnernyilvántartás azonos cím rejtése")), QStringLiteral("1"));
    // Alfa's equal address is hidden, Béta's differs in case.
    EXPECT_EQ(szovegek(r, 0, QStringLiteral("PostaCim")), QStringList{QStringLiteral("6720 szeged, Fő u. 1")});
    // Equal numbers merge into one label, a missing phone leaves the fax alone, and two different
    // numbers are printed one after the other.
    EXPECT_EQ(szovegek(r, 0, QStringLiteral("TelefonFax")),
              (QStringList{QStringLiteral("Tel/Fax: 111"), QStringLiteral("Fax: 222"), QStringLiteral("Tel: 333 Fax: 444")}));
    EXPECT_EQ(szovegek(r, 0, QStringLiteral("EMAIL")), QStringList{QStringLiteral("a@b.hu")});
    // The second line's titles in a second title row, each over its part of the second line (the
    // mailing addresses after the titles end in "Cim" too).
    EXPECT_EQ(oszlopCimek(r).first(6), (QStringList{QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Cím"), QStringLiteral("Kapcsolattartó"),
                                           QStringLiteral("Adószám"), QStringLiteral("EU adószám")}));
    EXPECT_EQ((QStringList{szoveg(r, 0, QStringLiteral("MasodikCim1")), szoveg(r, 0, QStringLiteral("MasodikCim2")), szoveg(r, 0, QStringLiteral("MasodikCim3"))}),
              (QStringList{QStringLiteral("Levelezési (szállítási) cím"), QStringLiteral("Telefon / Fax"), QStringLiteral("E-mail cím")}));
    // The e-mail title spans two columns of the first title row: its left edge is that of
    // ADOSZAMCim, its right edge that of EUADOSZAMCim, and the address below starts at the same
    // left edge.
    const QRectF emailCim = elemek(r, 0, QStringLiteral("MasodikCim3")).first()->rect;
    EXPECT_NEAR(elemek(r, 0, QStringLiteral("EMAIL")).first()->rect.left(), emailCim.left(), 0.01);
    EXPECT_NEAR(emailCim.left(), elemek(r, 0, QStringLiteral("ADOSZAMCim")).first()->rect.left(), 0.01);
    EXPECT_NEAR(emailCim.right(), elemek(r, 0, QStringLiteral("EUADOSZAMCim")).first()->rect.right(), 0.01);
    // Both first items belong to Alfa, because every partner here has a name and a phone text; the
    // difference is thus measured within one record.
    const PlacedItem *nev = elemek(r, 0, QStringLiteral("SZLANEV")).first();
    // The second line 5 mm under the first, lower when the name took more room.
    const double masodik = elemek(r, 0, QStringLiteral("TelefonFax")).first()->rect.top() - nev->rect.top();
    EXPECT_GE(masodik, 5 - 0.01);
    EXPECT_LT(masodik, 6);

    // With the option off Alfa's equal address appears beside Béta's. Gamma has none, which makes
    // two and not three.
    form.CBAzonosCimRejt->setChecked(false);
    elonezet(form);
    EXPECT_EQ(szovegek(r, 0, QStringLiteral("PostaCim")).size(), 2);
    EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Partnernyilvántartás azonos cím rejtése")), QStringLiteral("0"));
}

TEST_F(ListaNyomtatas, PartnerAddressAndPhoneTexts)
{
    EXPECT_EQ(PartnerCimSor(QString(), QString(), QString()), QString());
    // The separators stay once any part is given: the postcode alone still brings the space, the
    // comma and the closing space.
    EXPECT_EQ(PartnerCimSor(QStringLiteral("1011"), QString(), QString()), QStringLiteral("1011 , "));
    EXPECT_EQ(PartnerTelefonFax(QStringLiteral("1"), QStringLiteral("1")), QStringLiteral("Tel/Fax: 1"));
    EXPECT_EQ(PartnerTelefonFax(QString(), QStringLiteral("2")), QStringLiteral("Fax: 2"));
    EXPECT_EQ(PartnerTelefonFax(QStringLiteral("1"), QString()), QStringLiteral("Tel: 1 "));
    // Blanks count as empty, and this is decided before equality: two equal blanks give no text,
    // not a bare "Tel/Fax: ".
    EXPECT_EQ(PartnerTelefonFax(QStringLiteral(" "), QStringLiteral(" ")), QString());
}
