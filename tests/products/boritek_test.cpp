/*
 * Checks the printed partner address labels and the printed envelopes, from the stored settings
 * and addresses to the items placed on the report pages. The fixture writes partners with a postal
 * address into the main database, opens a label or envelope window on them and presses its OK
 * button with a handler waiting to dismiss the preview. The tests then read the window's
 * ppReport1, the messages and the settings left behind. Settings are written before a window is
 * made where its opening state depends on them. Each helper replaces the window it made before, so
 * references to the old window or its report end there.
 */
#include "nyomtatvanyteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "platform/report/reportlayout.h"
#include "products/boritek.h"
#include "products/etikettlap.h"
#include "products/partneretikett.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

using namespace report;

namespace {

// Owns at most one label window and one envelope window at a time. boritekNyomtatas() and hely()
// work on the current m_boritek, so boritek() has to be called before them.
class CimzesTeszt : public NyomtatvanyTeszt {
protected:
    // The label window is built over the partner register held by the base fixture, so both
    // windows are destroyed before the base fixture's own teardown.
    void TearDown() override
    {
        m_etikett.reset();
        m_boritek.reset();
        NyomtatvanyTeszt::TearDown();
    }
    // Creates the partner by name, then fills the postal columns with an update. The bound values
    // follow the order of the question marks, with the id last. The country has no default, so
    // each test states it; an empty QString() stands for a partner with no country of its own.
    // Returns the partner's id.
    int cimzett(const QString &nev, const QString &orszag, const QString &irsz = QStringLiteral("6720"), const QString &varos = QStringLiteral("Szeged"),
                const QString &cim = QStringLiteral("Fő u. 1"))
    {
        const int id = partner(nev);
        db::exec(mainDb(), QStringLiteral("update ugyfel set posnev=?, posorszag=?, posirsz=?, posvaros=?, poscim=? where id=?"),
                 {nev, orszag, irsz, varos, cim, id});
        return id;
    }
    // Needs partnerNyilv() called first, as the form gets the register's pointer. teljes is set
    // before show() and chooses between the register's whole list and its current partner.
    TPartnerEtikettForm &etikett(bool teljes)
    {
        // Destroys the earlier window before the next is constructed; a plain assignment would
        // construct the new one while the old still lived.
        m_etikett.reset();
        m_etikett = std::make_unique<TPartnerEtikettForm>(m_partnerNyilv.get());
        m_etikett->TeljesLista = teljes;
        m_etikett->show();
        return *m_etikett;
    }
    TBoritekForm &boritek(const QString &cim = QString())
    {
        m_boritek.reset();
        m_boritek = std::make_unique<TBoritekForm>(nullptr);
        m_boritek->Memo1->setPlainText(cim);
        m_boritek->show();
        return *m_boritek;
    }
    // Prints with the window's present choices. The handler is set before the click because the
    // preview opens during it; rejecting the preview lets click() return. The expectation fails if
    // no dialog came. The report belongs to m_boritek and is valid until that window is replaced.
    Report &boritekNyomtatas()
    {
        HaMegnyilik([](QDialog *d) { d->reject(); });
        m_boritek->OKBtn->click();
        EXPECT_FALSE(NemNyiltMeg());
        return m_boritek->ppReport1;
    }
    // The rectangle of an item within the printable area of the envelope.
    QRectF hely(const QString &nev)
    {
        // Looks at the first page only. Item rectangles are measured from the page's corner, so 15
        // is taken off both coordinates: a block at (120, 70) on the page gives (105, 55). A
        // missing item gives an empty rectangle at (0, 0), so a test that expects 0 must check
        // separately that the item exists.
        const QList<const PlacedItem *> talalt = elemek(m_boritek->ppReport1, 0, nev);
        return talalt.isEmpty() ? QRectF() : talalt.first()->rect.translated(-15, -15);
    }
    // Encodes a plain red picture of the given pixel size as PNG in memory and adds it as a new
    // row of the logo table. Earlier rows stay.
    void logo(const QSize &meret)
    {
        QImage kep(meret, QImage::Format_RGB32);
        kep.fill(Qt::red);
        QByteArray bajtok;
        QBuffer puffer(&bajtok);
        puffer.open(QIODevice::WriteOnly);
        kep.save(&puffer, "PNG");
        db::exec(mainDb(), QStringLiteral("insert into logo (logokep) values (?)"), {bajtok});
    }

    std::unique_ptr<TPartnerEtikettForm> m_etikett;
    std::unique_ptr<TBoritekForm> m_boritek;
};

} // namespace

// The address order by the country rule (only "Magyarország", in any case, is domestic), the
// default country for a blank one, capitals with accents.
TEST_F(CimzesTeszt, AddressLabelLines)
{
    cimzett(QStringLiteral("Alfa"), QString());
    cimzett(QStringLiteral("Béta"), QStringLiteral("magyarORSZÁG"));
    cimzett(QStringLiteral("Gamma"), QStringLiteral("HUNGARY"), QStringLiteral("1010"), QStringLiteral("Wien"), QStringLiteral("Ring 2"));
    cimzett(QStringLiteral("Árvíztűrő tükörfúrógép"), QStringLiteral("HU"));
    partnerNyilv();
    TPartnerEtikettForm &f = etikett(true);
    // The domestic order after the name: city, street, postcode, and no country line. The foreign
    // order is street, then postcode and city on one line, then the country.
    const QStringList hazai{QStringLiteral("Szeged"), QStringLiteral("Fő u. 1"), QStringLiteral("6720")};
    // The labels in the register's order, by their first line.
    const auto cimek = [&f] {
        // Reads Cimek() again at each call, so later changes of the check box or the settings show
        // in the result. Equal first lines would overwrite each other, so the partners' names must
        // differ for the count of 4 to hold.
        QMap<QString, QStringList> eredmeny;
        for (const QStringList &cim : f.Cimek())
            eredmeny.insert(cim.first(), cim);
        return eredmeny;
    };
    ASSERT_EQ(cimek().size(), 4);
    EXPECT_EQ(cimek().value(QStringLiteral("Alfa")), QStringList{QStringLiteral("Alfa")} + hazai);
    EXPECT_EQ(cimek().value(QStringLiteral("Béta")), QStringList{QStringLiteral("Béta")} + hazai);
    EXPECT_EQ(cimek().value(QStringLiteral("Gamma")),
              (QStringList{QStringLiteral("Gamma"), QStringLiteral("Ring 2"), QStringLiteral("1010 Wien"), QStringLiteral("HUNGARY")}));
    // The map sorts by its keys, so the order of the labels is checked on Cimek() itself.
    EXPECT_EQ(f.Cimek().first().first(), QStringLiteral("Alfa"));

    // The name is put in capitals too, so the lookup key changes with it. "HU" is not the domestic
    // name, so this address has the foreign order and keeps its country.
    f.CBNagybetu->setChecked(true);
    EXPECT_EQ(cimek().value(QStringLiteral("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP")),
              (QStringList{QStringLiteral("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"), QStringLiteral("FŐ U. 1"), QStringLiteral("6720 SZEGED"), QStringLiteral("HU")}));
    // Alfa has no country, so it takes the default. Once that is Ausztria the same partner becomes
    // a foreign one and gains a country line, in capitals because the box is still ticked. The
    // open window follows the setting without being made again.
    BeallitasIras(Beall::AlapertelmezettOrszag, QStringLiteral("Ausztria"));
    EXPECT_EQ(cimek().value(QStringLiteral("ALFA")).last(), QStringLiteral("AUSZTRIA"));
}

// The first address on the last place of a 3 x 8 sheet; one partner alone leaves the register on
// it with its whole list; the settings are kept.
TEST_F(CimzesTeszt, AddressLabelSheet)
{
    cimzett(QStringLiteral("Alfa"), QString());
    const int beta = cimzett(QStringLiteral("Béta"), QString());
    TPartnernyilvForm &nyilv = partnerNyilv();
    // Makes Béta the current partner although the first print takes the whole list; the single
    // label at the end depends on this position.
    ASSERT_TRUE(nyilv.Lista->pozicionalas(beta));
    TPartnerEtikettForm &f = etikett(true);
    EXPECT_EQ(f.BetumeretCombo->currentText(), QStringLiteral("10"));
    // Column 3 of row 8 is the last of the 24 places: counted from zero, (8 - 1) * 3 + (3 - 1) =
    // 23, the index given to Etikett() below. Alfa fills it and Béta starts a second page, hence
    // two pages.
    f.LapVezerlok->ElsoOszlop->setValue(3);
    f.LapVezerlok->ElsoSor->setValue(8);
    f.BetumeretCombo->setCurrentText(QStringLiteral("12"));
    HaMegnyilik([](QDialog *d) { d->reject(); });
    f.OKBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(m_preview->ElonezetTipus, 3);
    Report &r = f.ppReport1;
    ASSERT_EQ(r.pageCount(), 2);
    const EtikettLap lap = f.LapVezerlok->Lap();
    const QList<const PlacedItem *> elso = elemek(r, 0, QStringLiteral("Cim"));
    ASSERT_EQ(elso.size(), 1);
    // The text starts 6 inside the label's left and top edges. The label's place comes from the
    // same Lap() as the print, so the check holds whatever the sheet's margins are.
    EXPECT_NEAR(elso.first()->rect.left(), lap.Etikett(23).left() + 6, 0.01);
    EXPECT_NEAR(elso.first()->rect.top(), lap.Etikett(23).top() + 6, 0.01);
    EXPECT_EQ(elso.first()->item.font.pointSize, 12);
    // Béta has no country and the default makes it domestic, so its lines stand in the domestic
    // order.
    EXPECT_EQ(szoveg(r, 1, QStringLiteral("Cim")), QStringLiteral("Béta\nSzeged\nFő u. 1\n6720"));
    // Printing stores the choices as text, even though the preview was rejected.
    EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Partneretikett_elsooszlop")), QStringLiteral("3"));
    EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Partneretikett_betumeret")), QStringLiteral("12"));
    EXPECT_EQ(nyomtatasOpcio(QStringLiteral("Partneretikett_lapméret_hosszúság")), QStringLiteral("2970"));

    // A stored size outside the list opens as "7".
    RegIras(true, QStringLiteral("Nyomtatás"), QStringLiteral("Partneretikett_betumeret"), QStringLiteral("15"));
    // The window that printed is destroyed first; the register opens its own below, which has to
    // read the size written just now.
    m_etikett.reset();
    HaMegnyilik([](QDialog *d) {
        // The cast is unchecked and relies on EtikettNyomtatas() opening this type of window.
        auto *g = static_cast<TPartnerEtikettForm *>(d);
        EXPECT_EQ(g->BetumeretCombo->currentText(), QStringLiteral("7"));
        EXPECT_EQ(g->Cimek().size(), 1);
        EXPECT_EQ(g->Cimek().first().first(), QStringLiteral("Béta"));
    });
    // With false the labels are for the current partner alone. The register must still stand on
    // Béta and list both partners afterwards, so the choice of one partner may not narrow or move
    // its list.
    nyilv.EtikettNyomtatas(false);
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(nyilv.Lista->aktualisId(), beta);
    EXPECT_EQ(nyilv.Lista->proxy()->rowCount(), 2);
}

// The addressee's block and the sender by the envelope's size, as computed from the page.
TEST_F(CimzesTeszt, EnvelopeGeometry)
{
    // tarolt is the stored size name, lap the page size expected for it, and cimzett the
    // addressee's rectangle as hely() gives it, without the 15 margin.
    struct Eset {
        QString tarolt;
        QSizeF lap;
        QRectF cimzett;
    };
    // The rectangles follow from the page size: left is half the width less 5, top is half the
    // height, and the block ends 21 before the page width and 31 before the page height. For LA4,
    // 220 x 110: left 110 - 5 = 105, top 55, width 220 - 21 - 105 = 94, height 110 - 31 - 55 = 24.
    const Eset esetek[] = {
        {QStringLiteral("LA4"), QSizeF(220, 110), QRectF(105, 55, 94, 24)},
        {QStringLiteral("LC5"), QSizeF(229, 162), QRectF(109.5, 81, 98.5, 50)},
        {QStringLiteral("LC6"), QSizeF(162, 114), QRectF(76, 57, 65, 26)},
        {QStringLiteral("LC6/5"), QSizeF(229, 114), QRectF(109.5, 57, 98.5, 26)},
        {QStringLiteral("C4"), QSizeF(229, 162), QRectF(109.5, 81, 98.5, 50)},   // unknown: all buttons up, LC5 printed
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.tarolt.toStdString());
        BeallitasIras(Beall::BoritekMeret, e.tarolt);
        TBoritekForm &f = boritek(QStringLiteral("Kovács Kft\nSzeged"));
        // A stored name that matches no button gives an empty Meret(), while the page printed
        // below still has the LC5 size.
        EXPECT_EQ(f.Meret(), e.tarolt == QLatin1String("C4") ? QString() : e.tarolt);
        Report &r = boritekNyomtatas();
        EXPECT_EQ(m_preview->ElonezetTipus, 3);
        EXPECT_EQ(r.def().page.pageSize(), e.lap);
        EXPECT_EQ(r.pageCount(), 1);
        const QRectF c = hely(QStringLiteral("CimzettMemo"));
        EXPECT_NEAR(c.left(), e.cimzett.left(), 0.01);
        EXPECT_NEAR(c.top(), e.cimzett.top(), 0.01);
        EXPECT_NEAR(c.width(), e.cimzett.width(), 0.01);
        EXPECT_NEAR(c.height(), e.cimzett.height(), 0.01);
        // The sender's block is 5 narrower than the distance to the addressee's left edge, so 100
        // on LA4.
        EXPECT_NEAR(hely(QStringLiteral("FeladoMemo")).width(), e.cimzett.left() - 5, 0.01);
        EXPECT_EQ(szoveg(r, 0, QStringLiteral("CimzettMemo")), QStringLiteral("Kovács Kft\nSzeged"));
        // Printing keeps the stored name, the unknown "C4" included; the fallback size is not
        // written over it.
        EXPECT_EQ(BeallitasOlvas(Beall::BoritekMeret), e.tarolt);
        EXPECT_TRUE(f.isVisible());   // stays for another try
    }
}

// The sender modes with and without a logo, the logo downgrade, the country line, no printer.
TEST_F(CimzesTeszt, EnvelopeSender)
{
    // Only the name and the city are given. The missing street and postcode keep their empty
    // lines, which is why the expected sender text ends in two line breaks.
    BeallitasIras(Beall::CegPosNev, QStringLiteral("Teszt Kft"));
    BeallitasIras(Beall::CegPosVaros, QStringLiteral("Szeged"));
    // mod and logoMegadva are the settings before the window opens; logo tells whether a picture
    // is expected on the page; taroltUtana is the sender mode stored after printing. It differs
    // from mod only where a logo is asked for but not configured.
    struct Eset {
        QString mod;
        bool logoMegadva;
        bool logo;
        double feladoTeteje;   // -1: no sender text
        QString taroltUtana;
    };
    const Eset esetek[] = {
        {QStringLiteral("nincs"), true, false, -1, QStringLiteral("nincs")},
        {QStringLiteral("szöveg"), true, false, 0, QStringLiteral("szöveg")},
        {QStringLiteral("logo"), true, true, -1, QStringLiteral("logo")},
        {QStringLiteral("logo-szöveg"), true, true, 21, QStringLiteral("logo-szöveg")},
        {QStringLiteral("logo-szöveg"), false, false, 0, QStringLiteral("szöveg")},
        {QStringLiteral("más"), true, false, -1, QStringLiteral("más")},
    };
    // The picture is in the table for all the cases, so the downgrade to text in the fifth case
    // comes from the LogoMegadva setting and not from a missing row.
    logo(QSize(150, 60));
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.mod.toStdString() + (e.logoMegadva ? "" : " no logo"));
        BeallitasIras(Beall::BoritekFelado, e.mod);
        BeallitasIras(Beall::LogoMegadva, e.logoMegadva ? QStringLiteral("1") : QStringLiteral("0"));
        boritek();
        // The messages add up over the loop, so the count is taken after the window opens and
        // before printing. Just one more may come, and only in the case without a configured logo.
        const int uzenetek = int(m_messages->texts().size());
        Report &r = boritekNyomtatas();
        EXPECT_EQ(m_messages->texts().size(), uzenetek + (e.logoMegadva ? 0 : 1));
        if (!e.logoMegadva) {
            EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A nyomtatás során a feladó csak szövegként fog megjelenni, mert jelenleg a "
                                                                 "beállításokban nincs megadva céges logo!"));
        }
        EXPECT_EQ(r.pageCount(), 1);
        EXPECT_EQ(!elemek(r, 0, QStringLiteral("ppLogo")).isEmpty(), e.logo);
        if (e.logo) {
            // The item carries the picture in its stored pixel size, 150 x 60, not scaled to its
            // place on the paper.
            EXPECT_EQ(elemek(r, 0, QStringLiteral("ppLogo")).first()->item.image.size(), QSize(150, 60));
        }
        // Presence is checked apart from position, since hely() would give a top of 0 for a
        // missing sender too, the very value two cases expect.
        EXPECT_EQ(elemek(r, 0, QStringLiteral("FeladoMemo")).isEmpty(), e.feladoTeteje < 0);
        if (e.feladoTeteje >= 0) {
            EXPECT_NEAR(hely(QStringLiteral("FeladoMemo")).top(), e.feladoTeteje, 0.01);
            EXPECT_EQ(elemek(r, 0, QStringLiteral("FeladoMemo")).first()->item.text, QStringLiteral("Teszt Kft\nSzeged\n\n"));
        }
        EXPECT_EQ(BeallitasOlvas(Beall::BoritekFelado), e.taroltUtana);
    }

    // The country line; an undecodable logo prints none.
    BeallitasIras(Beall::BoritekFelado, QStringLiteral("logo-szöveg"));
    // The last case left LogoMegadva at "1", so the logo modes are not downgraded here. The
    // earlier good picture is still in the table, and the empty image below shows that the row
    // added later is the one used.
    db::exec(mainDb(), QStringLiteral("insert into logo (logokep) values (?)"), {QByteArray("nem kép")});
    TBoritekForm &f = boritek();
    EXPECT_TRUE(f.CBOrszag->isEnabled());
    f.CBOrszag->setChecked(true);
    Report &r = boritekNyomtatas();
    // The country comes after the empty postcode line, on a line of its own and with a space
    // behind it.
    EXPECT_EQ(elemek(r, 0, QStringLiteral("FeladoMemo")).first()->item.text, QStringLiteral("Teszt Kft\nSzeged\n\n\nMagyarország "));
    EXPECT_TRUE(elemek(r, 0, QStringLiteral("ppLogo")).first()->item.image.isNull());
    // With the logo alone there is no sender text to carry a country, so the box is disabled.
    f.RBLogo->setChecked(true);
    EXPECT_FALSE(f.CBOrszag->isEnabled());

    // The old recorder is destroyed before the new one is constructed, which a plain assignment
    // would do the other way round. The empty list means that no printer is installed.
    m_printers.reset();
    m_printers = std::make_unique<RecordingPrinters>(QStringList());
    // No handler is set, as printing must stop at the message before any preview. The logo mode
    // chosen above is not stored either: the setting still reads "logo-szöveg".
    f.OKBtn->click();
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!"));
    EXPECT_EQ(BeallitasOlvas(Beall::BoritekFelado), QStringLiteral("logo-szöveg"));
}

// Ctrl+B in the partner register fills the address from the current partner's mailing address.
TEST_F(CimzesTeszt, EnvelopeFromThePartnerRegister)
{
    // The only partner, so the register stands on it when it opens. The foreign country gives the
    // order street, postcode with city, country.
    cimzett(QStringLiteral("Gamma"), QStringLiteral("Ausztria"), QStringLiteral("1010"), QStringLiteral("Wien"), QStringLiteral("Ring 2"));
    TPartnernyilvForm &nyilv = partnerNyilv();
    // Set before the action is triggered, because the envelope window opens within trigger(). The
    // address must already be in the memo, in capitals, when the handler runs.
    HaMegnyilik([](QDialog *d) {
        EXPECT_EQ(static_cast<TBoritekForm *>(d)->Memo1->toPlainText(), QStringLiteral("GAMMA\nRING 2\n1010 WIEN\nAUSZTRIA"));
    });
    nyilv.BoritekAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
}
