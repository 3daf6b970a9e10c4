/*
 * Drives the product register window as a user would and compares the listed rows, captions, hints
 * and messages with the data stored beforehand. A test inserts products, warehouses and document
 * lines, sets the filter dialog or the start values, and shows the form, which lists at that
 * point. After that, a change in the warehouse box lists again by itself, while a change in the
 * filter fields or directly in the database needs a refresh. Dialogs and questions are prepared in
 * advance: a handler or an answer is registered before the step that opens them. The keyboard
 * tests also need the window to be really active, so they wait for activation first.
 */
#include "core/widgets/ablakfejlec.h"
#include "core/common.h"
#include "core/widgets/datumvalaszto.h"
#include "core/lists/keresolista.h"
#include "core/widgets/linkcimke.h"
#include "core/widgets/nagygomb.h"
#include "core/widgets/osszegmezo.h"
#include "core/widgets/listarendezo.h"
#include "core/szurescommon.h"
#include "platform/db/query.h"
#include "documents/atadaskiallit.h"
#include "core/futasiallapot.h"
#include "products/termeknyilv.h"
#include "products/termekszerk.h"
#include "core/filters/termekszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

// Inline because termeklista_test.cpp defines the same function, and identical inline definitions
// may coexist in one program.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// The register over a small company, made unshown with its filter dialog reset as every opener does;
// each opening shows it again over the filter as set.
class TermekNyilvantartas : public KeszletTeszt {
protected:
    void TearDown() override
    {
        // Destroys the form before the base class cleans up. As a member it would otherwise live
        // until the fixture's destructor, which runs after TearDown.
        m_nyilv.reset();
        KeszletTeszt::TearDown();
    }

    // Replaces an earlier form, so references returned by nyitas() or szures() before this call
    // dangle afterwards. Tests use it to start from an untouched register when a preset of the
    // previous one must not carry over.
    void szuresLetrehozas()
    {
        m_nyilv = std::make_unique<TTermeknyilvForm>();
        m_nyilv->Szures->SzuresTorlese();
    }
    // Creates the form on first use, so a test can set conditions before the first opening. The
    // dialog belongs to the form, and the reference lasts only as long as that form does.
    TTermekSzuresForm &szures()
    {
        if (!m_nyilv)
            szuresLetrehozas();
        return *m_nyilv->Szures;
    }

    // Opens the register (non-modally, so that the test can drive it).
    TTermeknyilvForm &nyitas(int kivalasztasId = -1, int kezdoRaktar = 0)
    {
        // A kivalasztasId of -1 opens the register for browsing, 0 or more as a picker. For
        // kezdoRaktar, 0 asks for the default warehouse, and an id that matches no warehouse, such
        // as -1, gives all of them.
        if (!m_nyilv)
            szuresLetrehozas();
        // show() does nothing on a visible window, so a repeated opening has to hide the form
        // first. The start values are set between the two calls because the form takes them up as
        // it is shown.
        m_nyilv->hide();
        m_nyilv->KivalasztasID = kivalasztasId;
        m_nyilv->KezdoRaktarID = kezdoRaktar;
        m_nyilv->show();
        return *m_nyilv;
    }

    // The register as the active window with the focus in its grid, as the user meets it.
    static bool aktivalas(TTermeknyilvForm &w)
    {
        w.activateWindow();
        // Activation is granted by the window system some time after the request. Without the wait
        // the simulated keys could arrive before the window has the focus; a timeout returns
        // false, and the caller's ASSERT ends the test.
        if (!QTest::qWaitForWindowActive(&w))
            return false;
        w.wwDBGrid1->setFocus();
        return true;
    }

    // The listed rows in grid order: column field of each.
    QStringList oszlop(int column) const
    {
        QStringList values;
        // Goes through the sorting proxy and not the source model, so the values come in the order
        // the grid shows them.
        const ListaRendezo *proxy = m_nyilv->Lista->proxy();
        for (int row = 0; row < proxy->rowCount(); ++row)
            values << proxy->index(row, column).data().toString();
        return values;
    }
    QStringList nevek() const { return oszlop(1); }
    // Finds the row by name in column 1 and reads the stock in column 6. Three outcomes are kept
    // apart: a number such as "0", an empty string for a null stock, and "(nincs)" when the
    // product is not listed.
    QString keszlet(const QString &nev) const
    {
        const ListaRendezo *proxy = m_nyilv->Lista->proxy();
        for (int row = 0; row < proxy->rowCount(); ++row)
            if (proxy->index(row, 1).data().toString() == nev)
                return proxy->index(row, 6).data().isNull() ? QString() : proxy->index(row, 6).data().toString();
        return QStringLiteral("(nincs)");
    }
    static void pipa(QListWidget *box, const QString &text, Qt::CheckState state)
    {
        // The text has to match an item exactly, because first() must not be called on an empty
        // result.
        box->findItems(text, Qt::MatchExactly).first()->setCheckState(state);
    }
    // The hint is the tooltip of the filter indicator; its first line is the heading
    // "Szűrőfeltételek:" and the conditions follow.
    QString hint() const { return m_nyilv->szurtlistajelzo->toolTip(); }
    void frissites() { m_nyilv->Frissites(); }

    std::unique_ptr<TTermeknyilvForm> m_nyilv;
};

// Alma has 10 pieces in the main warehouse from January and 5 in Bolt from February. The test
// walks from all warehouses (10 + 5 = 15) to Bolt alone (5) and then to Bolt at the end of January
// (0).
TEST_F(TermekNyilvantartas, StockPerWarehouseAndCutOffDateWithoutStockKeeping)
{
    const int bolt = raktar(QStringLiteral("Bolt"));
    const int alma = termek(QStringLiteral("Alma"));
    const int szolg = termek(QStringLiteral("Szállítás"), false);
    termek(QStringLiteral("Cukor"));
    const int fej1 = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10));
    sor(QStringLiteral("+"), fej1, m_foraktar, alma, 10, 10, 0, QDate(2024, 1, 10));
    sor(QStringLiteral("+"), fej1, bolt, alma, 5, 5, 0, QDate(2024, 2, 10));
    // The service gets a document line too, so its empty stock below comes from the missing stock
    // keeping and not from a lack of movements.
    sor(QStringLiteral("+"), fej1, bolt, szolg, 3, 3, 0, QDate(2024, 2, 10));

    // No warehouse has the id -1, so the box starts on "Összes raktár".
    TTermeknyilvForm &w = nyitas(-1, -1);
    EXPECT_FALSE(w.DBComboRaktar->isHidden());
    EXPECT_EQ(w.DBComboRaktar->currentText(), QStringLiteral("Összes raktár"));
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Alma"), QStringLiteral("Cukor"), QStringLiteral("Szállítás")}));
    EXPECT_EQ(keszlet(QStringLiteral("Alma")), QStringLiteral("15"));
    EXPECT_EQ(keszlet(QStringLiteral("Cukor")), QStringLiteral("0"));
    EXPECT_EQ(keszlet(QStringLiteral("Szállítás")), QString());   // no stock keeping, no stock
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("Terméknyilvántartás (3 tétel)"));
    EXPECT_TRUE(w.szurtlistajelzo->isHidden());

    // The change of the box's index is enough to list again; no refresh is called here.
    w.DBComboRaktar->setCurrentIndex(w.DBComboRaktar->findData(bolt));
    EXPECT_EQ(keszlet(QStringLiteral("Alma")), QStringLiteral("5"));

    // Setting a field of the filter dialog does not touch the list, hence the explicit refresh
    // after it. The 5 pieces in Bolt date from 10 February, so at 31 January the stock there is 0.
    szures().fordulonap->setDatum(QDate(2024, 1, 31));
    frissites();
    EXPECT_EQ(keszlet(QStringLiteral("Alma")), QStringLiteral("0"));
    // From here on this variable hides the fixture's sor() function, so no document line can be
    // added below it in this test.
    QStringList sor{QStringLiteral("fordulónap: ") + RovidDatum(QDate(2024, 1, 31)) + QLatin1Char(',')};
    // Closes the lines in place, giving the expected text the same ending as the tooltip; single
    // conditions end with a full stop there, not with the comma they are built with.
    SzuresLeirasLezarasa(sor);
    EXPECT_EQ(hint(), QStringLiteral("Szűrőfeltételek:\n") + sor.first());
    EXPECT_FALSE(w.szurtlistajelzo->isHidden());
    EXPECT_FALSE(w.labelszureskikapcs->isHidden());
}

// The same form is reopened with different start warehouses, and the value of the box is read
// after each opening; 0 as that value means every warehouse.
TEST_F(TermekNyilvantartas, StartWarehouseRule)
{
    const int bolt = raktar(QStringLiteral("Bolt"));
    termek(QStringLiteral("Alma"));
    // 0: the default warehouse ("Főraktár" is ALAPERTELMEZETT); an unknown id: every warehouse.
    EXPECT_EQ(nyitas(-1, 0).DBComboRaktarErtek(), m_foraktar);
    EXPECT_EQ(nyitas(-1, 999).DBComboRaktarErtek(), 0);
    EXPECT_EQ(nyitas(-1, bolt).DBComboRaktarErtek(), bolt);
    // Two settings work together: the first switches the stored default on, the second holds the
    // warehouse id under a name that contains the company id. With both written, the start value 0
    // leads to Bolt and no longer to the main warehouse.
    RegIras(true, QStringLiteral("Beállítások"), QStringLiteral("Alapértelmezett raktár készlete"), QStringLiteral("1"));
    RegIras(true, QStringLiteral("Beállítások"), QStringLiteral("Alapértelmezett raktár CÉGID%1").arg(m_cegId), QString::number(bolt));
    EXPECT_EQ(nyitas(-1, 0).DBComboRaktarErtek(), bolt);
}

// Only the fixture's main warehouse exists here, so there is nothing to choose, and both the box
// and its label are hidden.
TEST_F(TermekNyilvantartas, SingleWarehouseHidesTheSelector)
{
    termek(QStringLiteral("Alma"));
    TTermeknyilvForm &w = nyitas();
    EXPECT_TRUE(w.DBComboRaktar->isHidden());
    EXPECT_TRUE(w.LabelComboRaktar->isHidden());
}

// The warehouse box, filled as the register opens from the main window's button, shows every
// warehouse whole: the widest choice, "Összes raktár" or a long name, and the one chosen, also once
// the window is as narrow as it may be.
TEST_F(TermekNyilvantartas, WarehouseBoxShowsItsWidestItemWhole)
{
    raktar(QStringLiteral("Bolt"));
    termek(QStringLiteral("Alma"));
    // The first pass adds nothing, the second adds a long name. Warehouses stay between passes, so
    // the second measures the long name along with the earlier items.
    for (const QString &hosszu : {QString(), QStringLiteral("Külső raktár a hátsó udvarban")}) {
        SCOPED_TRACE(hosszu.toStdString());
        if (!hosszu.isEmpty())
            raktar(hosszu);
        QStringList szukek;
        // The handler is registered before the click because it runs while the dialog is open,
        // within the click. It collects the failures by reference, and they are judged after the
        // click has returned.
        HaMegnyilik([&szukek](QDialog *dialog) {
            auto *w = qobject_cast<TTermeknyilvForm *>(dialog);
            // An ASSERT inside a lambda leaves only the lambda. The test goes on, but the failure
            // is recorded.
            ASSERT_TRUE(w);
            w->resize(w->minimumSize());
            // Lets the resize and the layout take effect; otherwise the box could be measured at
            // its earlier width.
            QApplication::processEvents();
            const QComboBox *doboz = w->DBComboRaktar;
            ASSERT_TRUE(doboz->isVisible());
            QStyleOptionComboBox opt;
            opt.initFrom(doboz);
            // The style gives the width left for the text, without the frame and the arrow.
            // Comparing with the full width of the box would let a cut-off name pass.
            const int hely = doboz->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, doboz).width();
            // Gathers each item that does not fit, so one run reports all of them with the
            // available width.
            for (int i = 0; i < doboz->count(); ++i)
                if (doboz->fontMetrics().horizontalAdvance(doboz->itemText(i)) > hely)
                    szukek << QStringLiteral("%1 in %2 px").arg(doboz->itemText(i)).arg(hely);
        });
        m_mainForm->TermekekBtn->click();
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(szukek, QStringList());
    }
}

// Each condition of the filter dialog, with the line it adds to the hint.
TEST_F(TermekNyilvantartas, FilterConditionsAndTheirLines)
{
    sql(QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Gyümölcs','T')"));
    const int gyumolcs = db::scalar(mainDb(), QStringLiteral("select id from csoportok where megnevezes='Gyümölcs'")).toInt();
    const int alma = termek(QStringLiteral("Alma"));
    const int korte = termek(QStringLiteral("Körte"), false);
    const int cukor = termek(QStringLiteral("Cukor"));
    // Alma gets a value in nearly every filtered field, Körte gets the higher prices and the
    // hidden flag, and Cukor keeps what the fixture gave it. Most conditions can therefore tell
    // the three apart.
    sql(QStringLiteral("update termek set termekkod='K1', cikkszam='C-1', nettoar=100, bruttoar=127, vtsz='0808', csoport1=%1, "
                       "megjegyzes='piros alma', nincskedvezmeny='T' where id=%2").arg(gyumolcs).arg(alma));
    sql(QStringLiteral("update termek set nettoar=500, bruttoar=635, torolt='T', nincsarres='T' where id=%1").arg(korte));
    Q_UNUSED(cukor)
    szuresLetrehozas();
    nyitas();
    struct Eset {
        std::function<void(TTermekSzuresForm &)> beallitas;
        QStringList nevek;
        // Left empty where the case does not compare the wording of the hint; the indicator must
        // be visible even then.
        QString sor;
    };
    const Eset esetek[] = {
        {[&](TTermekSzuresForm &f) { f.kodtol->setText(QString::number(korte)); }, {QStringLiteral("Cukor"), QStringLiteral("Körte")},
         QStringLiteral("sorszám nagyobb egyenlő, mint %1.").arg(korte)},
        {[](TTermekSzuresForm &f) { f.megnevezes->setText(QStringLiteral("kö")); }, {QStringLiteral("Körte")}, QString()},
        {[](TTermekSzuresForm &f) {
             // Mode 3 asks only whether the code is filled in, so no search text is set beside it.
             f.termekkodszurmod->setCurrentIndex(3);
         },
         {QStringLiteral("Alma")}, QStringLiteral("a termékkód mező ki van töltve.")},
        {[](TTermekSzuresForm &f) { f.nettoartol->setText(QStringLiteral("200")); }, {QStringLiteral("Körte")},
         QStringLiteral("a nettó egységár nagyobb egyenlő, mint 200.")},
        // A bound left in its display form ("127,00 Ft") is the same plain number.
        {[](TTermekSzuresForm &f) { f.bruttoarig->setSzamSzoveg(QStringLiteral("127")); }, {QStringLiteral("Alma"), QStringLiteral("Cukor")},
         QStringLiteral("a bruttó egységár kisebb egyenlő, mint 127.")},
        {[](TTermekSzuresForm &f) { f.StatuszCombo->setCurrentIndex(0); }, {QStringLiteral("Alma"), QStringLiteral("Cukor")},
         QStringLiteral("csak aktív (nem rejtett) termékek megjelenítése.")},
        {[](TTermekSzuresForm &f) { f.StatuszCombo->setCurrentIndex(1); }, {QStringLiteral("Körte")},
         QStringLiteral("csak inaktív (rejtett) termékek megjelenítése.")},
        {[](TTermekSzuresForm &f) { f.KeszletkezelesCombo->setCurrentIndex(1); }, {QStringLiteral("Körte")},
         QStringLiteral("készletkezelés nélküli termékek (szolgáltatások).")},
        {[](TTermekSzuresForm &f) { f.NincsKedvezmenyCombo->setCurrentIndex(0); }, {QStringLiteral("Alma")},
         QStringLiteral("kedvezmény kikapcsolva.")},
        {[](TTermekSzuresForm &f) { f.NincsArresCombo->setCurrentIndex(1); }, {QStringLiteral("Alma"), QStringLiteral("Cukor")},
         QStringLiteral("árrés-számítás engedélyezve.")},
        {[](TTermekSzuresForm &f) { f.megjegyzes->setText(QStringLiteral("piros")); }, {QStringLiteral("Alma")}, QString()},
        {[](TTermekSzuresForm &f) { f.keszlettol->setText(QStringLiteral("0")); f.keszletig->setText(QStringLiteral("5")); },
         {QStringLiteral("Alma"), QStringLiteral("Cukor")}, QStringLiteral("a készletmennyiség 0 - 5.")},
    };
    for (const Eset &eset : esetek) {
        // Without the reset the conditions would add up from case to case. The order matters:
        // clear, set one condition, then refresh.
        szures().SzuresTorlese();
        eset.beallitas(szures());
        frissites();
        EXPECT_EQ(nevek(), eset.nevek) << eset.sor.toStdString();
        if (!eset.sor.isEmpty()) {
            EXPECT_EQ(hint(), QStringLiteral("Szűrőfeltételek:\n") + eset.sor);
        }
        EXPECT_FALSE(m_nyilv->szurtlistajelzo->isHidden());
    }
    // The group list: only "Gyümölcs" ticked.
    szures().SzuresTorlese();
    // The group boxes are ticked in the shown dialog and confirmed with OK, unlike the fields
    // above, which are set directly.
    szures().show();
    pipa(szures().TermekCsop1CLB, QStringLiteral("Gyümölcs"), Qt::Checked);
    szures().OKBtn->click();
    frissites();
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Alma")});
    // "(Üres)" selects the products of no group.
    szures().show();
    // The dialog is not reset between the two group checks, so the earlier tick is still there;
    // left on, it would bring Alma back into the list.
    pipa(szures().TermekCsop1CLB, QStringLiteral("Gyümölcs"), Qt::Unchecked);
    pipa(szures().TermekCsop1CLB, QStringLiteral("(Üres)"), Qt::Checked);
    szures().OKBtn->click();
    frissites();
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Cukor"), QStringLiteral("Körte")}));
}

// A product has one minimum for the whole stock and another for a single warehouse. Which one
// applies follows the warehouse box, so the same product can be short in one view and well stocked
// in another.
TEST_F(TermekNyilvantartas, MinimumStockConditionsUseTheChosenWarehouse)
{
    const int bolt = raktar(QStringLiteral("Bolt"));
    // The minimum is 10 for all warehouses together and 2 within one. With 4 and 1 pieces
    // received, the total of 5 is short, Bolt is short with 1, and the main warehouse is not with
    // 4.
    const int alma = termek(QStringLiteral("Alma"), true, 10, 2);
    // The service has minimums of 5 but no stock keeping, so it must not count as short.
    termek(QStringLiteral("Szolgáltatás"), false, 5, 5);
    const int fej1 = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10));
    sor(QStringLiteral("+"), fej1, m_foraktar, alma, 4, 4);
    sor(QStringLiteral("+"), fej1, bolt, alma, 1, 1);
    szuresLetrehozas();
    // Index 0 selects the products under their minimum, index 1 the ones that are not. It is set
    // before the opening, so the first listing already applies it.
    szures().MinKeszletCombo->setCurrentIndex(0);
    TTermeknyilvForm &w = nyitas(-1, -1);
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Alma")});   // 5 < 10; the service has no stock
    w.DBComboRaktar->setCurrentIndex(w.DBComboRaktar->findData(bolt));
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Alma")});   // 1 < 2
    w.DBComboRaktar->setCurrentIndex(w.DBComboRaktar->findData(m_foraktar));
    EXPECT_EQ(nevek(), QStringList());                          // 4 >= 2
    szures().MinKeszletCombo->setCurrentIndex(1);
    frissites();
    // The service belongs to this side: having no stock, it is not under its minimum, just as Alma
    // is not with 4 against 2.
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Alma"), QStringLiteral("Szolgáltatás")}));
    EXPECT_EQ(hint(), QStringLiteral("Szűrőfeltételek:\nkészletmennyiség nincs a minimum alatt."));
}

// Presets are members of the filter dialog that an opener sets before the register is shown. Each
// part builds a new form, so one preset cannot mix with the next.
TEST_F(TermekNyilvantartas, PresetsDuplicatesAndDocumentProducts)
{
    const int a1 = termek(QStringLiteral("Alma"));
    // Differs from the first name only in case and still counts as its duplicate, which gives the
    // two rows expected below.
    termek(QStringLiteral("alma"));
    const int k = termek(QStringLiteral("Körte"));
    termek(QStringLiteral("Szilva"));
    sql(QStringLiteral("update termek set termekkod='X1' where megnevezes in ('Körte','Szilva')"));
    // Gives every product the same empty item number, the input for the third part.
    sql(QStringLiteral("update termek set cikkszam='' where id>0"));
    szuresLetrehozas();
    szures().DuplaMegnevezes = true;
    nyitas();
    EXPECT_EQ(nevek().size(), 2);
    EXPECT_EQ(hint(), QStringLiteral("Szűrőfeltételek:\ntöbbször szereplő megnevezések."));

    szuresLetrehozas();
    szures().DuplaTermekkod = true;
    TTermeknyilvForm &w = nyitas();
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Körte"), QStringLiteral("Szilva")}));
    // The code preset also sorts by the code, whereas an ordinary opening sorts by name.
    EXPECT_EQ(w.Lista->RendezesiMezo, QStringLiteral("TERMEKKOD"));

    szuresLetrehozas();
    szures().DuplaCikkszam = true;   // empty item numbers never count
    nyitas();
    EXPECT_EQ(nevek(), QStringList());

    const int fej1 = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10));
    sor(QStringLiteral("+"), fej1, m_foraktar, a1, 1, 1);
    sor(QStringLiteral("+"), fej1, m_foraktar, k, 1, 1);
    szuresLetrehozas();
    // The document is given by its type, its header id and the caption that begins the hint line.
    // Only Alma and Körte have lines on it, so the other two products drop out.
    szures().IDLista = {QStringLiteral("+"), fej1, {}, QStringLiteral("X-1 bevételezés")};
    nyitas();
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Alma"), QStringLiteral("Körte")}));
    EXPECT_EQ(hint(), QStringLiteral("Szűrőfeltételek:\nX-1 bevételezés törzsben szereplő termékei."));
}

// Codes are compared as the editor stores them, trimmed and ignoring case: blanks alone are no code.
TEST_F(TermekNyilvantartas, DuplicateCodesAreComparedTrimmed)
{
    // The names are UTF-8 literals held as char pointers, so they are converted explicitly to keep
    // the accented letters.
    for (const char *nev : {"Alma", "Barack", "Dió", "Körte", "Szilva"})
        termek(QString::fromUtf8(nev));
    for (const QString &mezo : {QStringLiteral("termekkod"), QStringLiteral("cikkszam")}) {
        SCOPED_TRACE(mezo.toStdString());
        // Clears the column for all products first; the values below then decide alone what counts
        // as a duplicate.
        sql(QStringLiteral("update termek set %1=null").arg(mezo));
        // Two products hold the same two blanks. Compared as stored they would be duplicates;
        // trimmed, they are empty and must not be listed.
        sql(QStringLiteral("update termek set %1='  ' where megnevezes in ('Alma','Dió')").arg(mezo));
        sql(QStringLiteral("update termek set %1=E'\t' where megnevezes='Körte'").arg(mezo));
        // Together with the next value this is the one true pair: ' X-1 ' and 'x-1' become equal
        // once blanks and case are ignored.
        sql(QStringLiteral("update termek set %1=' X-1 ' where megnevezes='Barack'").arg(mezo));
        sql(QStringLiteral("update termek set %1='x-1' where megnevezes='Szilva'").arg(mezo));
        szuresLetrehozas();
        (mezo == QLatin1String("termekkod") ? szures().DuplaTermekkod : szures().DuplaCikkszam) = true;
        nyitas();
        QStringList talalt = nevek();
        // Sorted here because the register's own order depends on the preset; the code preset, for
        // one, sorts by the code. Only the set of products matters.
        talalt.sort();
        EXPECT_EQ(talalt, (QStringList{QStringLiteral("Barack"), QStringLiteral("Szilva")}));
    }
}

// With the quick filter on, a search narrows the list through the name condition of the filter
// dialog instead of only moving the cursor. The test also follows what happens to the other
// conditions when that search ends and when the filter is switched off.
TEST_F(TermekNyilvantartas, QuickFilterAndSwitchingTheFilterOff)
{
    termek(QStringLiteral("Alma"));
    termek(QStringLiteral("Banán"));
    termek(QStringLiteral("Almás rétes"));
    RegIras(true, QStringLiteral("Beállítások"), QStringLiteral("Villámszűrés"), QStringLiteral("1"));
    szuresLetrehozas();
    szures().StatuszCombo->setCurrentIndex(0);
    TTermeknyilvForm &w = nyitas();
    EXPECT_EQ(hint(), QStringLiteral("Szűrőfeltételek:\ncsak aktív (nem rejtett) termékek megjelenítése."));
    // Plain text is matched at the start of the name, which is mode 0 of the name condition, and
    // case is ignored: "alm" finds "Alma" and "Almás rétes".
    w.Lista->keresesInditas(QStringLiteral("alm"));
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Alma"), QStringLiteral("Almás rétes")}));
    EXPECT_EQ(szures().megnevezesszurmod->currentIndex(), 0);
    // A leading star switches the name condition to mode 2, which finds the text inside the name:
    // "*rét" matches "Almás rétes".
    w.Lista->keresesInditas(QStringLiteral("*rét"));
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Almás rétes")});
    EXPECT_EQ(szures().megnevezesszurmod->currentIndex(), 2);
    // An empty search lifts the name condition, and all three products are listed again, as they
    // are all active.
    w.Lista->keresesInditas(QString());
    EXPECT_EQ(nevek().size(), 3);

    // Written behind the register's back, so the list changes only with the refresh; the status
    // condition set at the start then leaves out the hidden product.
    sql(QStringLiteral("update termek set torolt='T' where megnevezes='Banán'"));
    frissites();
    EXPECT_EQ(nevek().size(), 2);
    // Emits the link's signal directly in place of a mouse click. It clears the conditions and
    // lists again at once, with the status back at 2, so the hidden product returns.
    w.labelszureskikapcs->clicked();
    EXPECT_EQ(nevek().size(), 3);
    EXPECT_TRUE(w.szurtlistajelzo->isHidden());
    EXPECT_EQ(szures().StatuszCombo->currentIndex(), 2);
}

// Deleting has two outcomes. Alma stands on a receipt, so it is only hidden and keeps its shelf;
// Körte has nothing but a shelf, so it is removed together with it.
TEST_F(TermekNyilvantartas, DeleteHidesAReferencedProduct)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int korte = termek(QStringLiteral("Körte"));
    // Both products get a shelf, which shows that a shelf alone does not count as a reference that
    // prevents deletion.
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1,%2,'A1'),(%1,%3,'B2')").arg(m_foraktar).arg(alma).arg(korte));
    sor(QStringLiteral("+"), fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10)), m_foraktar, alma, 1, 1);
    TTermeknyilvForm &w = nyitas();
    w.Lista->pozicionalas(alma);
    // The answer has to be queued before the command, which asks its question while it runs.
    m_messages->answer(QMessageBox::Yes);
    w.ToroltActExecute();
    EXPECT_EQ(m_messages->entries().at(0).caption, QStringLiteral("Törlés (Alma)"));
    // The first message was the question, so the explanation is the second one.
    EXPECT_EQ(m_messages->texts().at(1), QStringLiteral("Ez a tétel véglegesen nem törölhető, mert a rendszerben hivatkozás történik rá!\n"
                                                        "A tétel státusza rejtettre állítva, így alapesetben nem lesz látható!"));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select torolt from termek where id=?"), {alma}).toString(), QStringLiteral("T"));
    EXPECT_TRUE(db::exists(mainDb(), QStringLiteral("select 1 from polchely where termekid=?"), {alma}));

    w.Lista->pozicionalas(korte);
    m_messages->answer(QMessageBox::Yes);
    w.ToroltActExecute();
    EXPECT_FALSE(db::exists(mainDb(), QStringLiteral("select 1 from termek where id=?"), {korte}));
    EXPECT_FALSE(db::exists(mainDb(), QStringLiteral("select 1 from polchely where termekid=?"), {korte}));
    // Alma is hidden by now but still listed, because the register was opened without a status
    // condition.
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Alma")});

    w.Lista->pozicionalas(alma);
    w.RejtettVisszavonas();
    EXPECT_TRUE(db::scalar(mainDb(), QStringLiteral("select torolt from termek where id=?"), {alma}).isNull());
}

// The mass commands work on the listed products and only for the administrator. The first half
// checks the refusal with an ordinary user, the second the result for a deletable and a referenced
// product.
TEST_F(TermekNyilvantartas, MassDeleteAndUnhideOnlyForTheAdministrator)
{
    const int alma = termek(QStringLiteral("Alma"));
    termek(QStringLiteral("Körte"));
    sor(QStringLiteral("+"), fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10)), m_foraktar, alma, 1, 1);
    TTermeknyilvForm &w = nyitas();

    const int kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    // The commands look at the current user when they run, so changing it under the open register
    // is enough.
    Futas.AktFelhasznaloID = kovacs;
    w.TomegesTorles();
    w.TomegesVisszavonas();
    const QString csak = QStringLiteral("Ez a művelet csak Rendszergazda jogosultsággal érhető el!\n"
                                        "A funkció eléréséhez jelentkezzen be a programba Rendszergazda fiókkal!");
    // Each command gives the same refusal and asks nothing, and both products are still there.
    EXPECT_EQ(m_messages->texts(), (QStringList{csak, csak}));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from termek")).toInt(), 2);

    Futas.AktFelhasznaloID = 1;
    // Drops the two refusals, so that index 0 below is the first question of the new run.
    m_messages->clear();
    szures().StatuszCombo->setCurrentIndex(0);
    // Queued in advance, since the questions come up while the command is running.
    for (int i = 0; i < 3; ++i)
        m_messages->answer(QMessageBox::Yes);
    w.TomegesTorles();
    EXPECT_EQ(m_messages->entries().at(0).text,
              QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a táblázatban látható 2 terméket?"));
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A tömeges törlés művelet sikeresen befejeződött!"));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from termek")).toInt(), 1);
    // The run began with active products only. It ends with the status condition lifted; otherwise
    // Alma, which could only be hidden, would have vanished from the list.
    EXPECT_EQ(szures().StatuszCombo->currentIndex(), 2);
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Alma")});   // hidden, still listed

    m_messages->answer(QMessageBox::Yes);
    w.TomegesVisszavonas();
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A tömeges visszaállítás művelet sikeresen befejeződött!"));
    EXPECT_TRUE(db::scalar(mainDb(), QStringLiteral("select torolt from termek where id=?"), {alma}).isNull());
}

// A picker can start from an id or from a name to look for, and returns its product through the
// current row. Both ways are tried, then a list without rows.
TEST_F(TermekNyilvantartas, PickerPositionsAndReturnsTheProduct)
{
    termek(QStringLiteral("Alma"));
    const int banan = termek(QStringLiteral("Banán"));
    termek(QStringLiteral("Cukor"));
    TTermeknyilvForm &w = nyitas(banan);
    EXPECT_FALSE(w.KivalasztBtn->isHidden());
    EXPECT_EQ(w.TermekQID(), banan);
    EXPECT_EQ(w.TermekQMEGNEVEZES(), QStringLiteral("Banán"));

    // The form opened above is destroyed here, so w must not be used from this line on.
    szuresLetrehozas();
    // 0 means picker mode without a product to start on. The fields are set by hand because
    // nyitas() has no parameter for the name.
    m_nyilv->KivalasztasID = 0;
    m_nyilv->KeresendoNev = QStringLiteral("cu");
    m_nyilv->show();
    EXPECT_EQ(m_nyilv->TermekQMEGNEVEZES(), QStringLiteral("Cukor"));
    // In picker mode Enter in the grid accepts the dialog, as the "Kiválasztás" button does.
    QTest::keyClick(m_nyilv->wwDBGrid1, Qt::Key_Return);
    EXPECT_EQ(m_nyilv->result(), QDialog::Accepted);

    // An empty list still closes with OK, and the id reads 0.
    szuresLetrehozas();
    szures().megnevezes->setText(QStringLiteral("nincs ilyen"));
    TTermeknyilvForm &ures = nyitas(0);
    ures.KivalasztBtn->click();
    EXPECT_EQ(ures.result(), QDialog::Accepted);
    EXPECT_EQ(ures.TermekQID(), 0);
}

// The key labels under the buttons. "Kiválasztás" and its label show only in picker mode; the label
// of "Módosítás" names the key that runs it: Enter in browse mode, Alt+D in picker mode.
TEST_F(TermekNyilvantartas, KeyLabelsInBrowseAndPickerMode)
{
    termek(QStringLiteral("Alma"));
    // Finds the label through the layout and not by name: a column with exactly two items, the
    // button on top and its label below. It returns null when the button has no such column, hence
    // the ASSERT before the label is used in the loop.
    const auto billentyuCimke = [](QPushButton *gomb) -> QLabel * {
        for (QVBoxLayout *oszlop : gomb->parentWidget()->findChildren<QVBoxLayout *>())
            if (oszlop->count() == 2 && oszlop->itemAt(0)->widget() == gomb)
                return qobject_cast<QLabel *>(oszlop->itemAt(1)->widget());
        return nullptr;
    };
    // Both modes run on the same form, so the second pass also shows that reopening as a picker
    // changes the labels and shortcuts set for browsing.
    for (const int kivalasztasId : {-1, 0}) {
        const bool valasztas = kivalasztasId >= 0;
        SCOPED_TRACE(valasztas ? "picker" : "browse");
        TTermeknyilvForm &w = nyitas(kivalasztasId);
        EXPECT_EQ(billentyuCimke(w.ModositBtn), w.ModositKeyLabel);
        EXPECT_EQ(w.ModositKeyLabel->text(), valasztas ? QStringLiteral("[ Alt+D ]") : QStringLiteral("[ Enter ]"));
        // In browse mode Enter belongs to the grid and the button has no shortcut of its own, so
        // an empty key sequence is expected.
        EXPECT_EQ(w.ModositBtn->shortcut(), valasztas ? QKeySequence(Qt::ALT | Qt::Key_D) : QKeySequence());
        EXPECT_EQ(w.KivalasztBtn->isVisible(), valasztas);
        EXPECT_EQ(billentyuCimke(w.KivalasztBtn)->text(), QStringLiteral("[ Enter ]"));
        EXPECT_EQ(billentyuCimke(w.KivalasztBtn)->isVisible(), valasztas);

        // The label of "Módosítás" is taken from the form because it depends on the mode and its
        // text was checked above; the other labels are the same in both modes.
        const std::pair<QPushButton *, QString> cimkek[] = {
            {w.UjBtn, QStringLiteral("[ Ins ]")},        {w.ModositBtn, w.ModositKeyLabel->text()},
            {w.MasolasBtn, QStringLiteral("[ Ctrl+Ins ]")}, {w.TorlesBtn, QStringLiteral("[ Ctrl+Del ]")},
            {w.NyomtatasBtn, QStringLiteral("[ F9 ]")},  {w.ExcelBtn, QStringLiteral("[ Alt+X ]")},
            {w.EgyebBtn, QStringLiteral("[ F12 ]")},     {w.FrissitBtn, QStringLiteral("[ F5 ]")},
            {w.BezarasBtn, QStringLiteral("[ Esc ]")}};
        for (const auto &[gomb, szoveg] : cimkek) {
            SCOPED_TRACE(gomb->text().toStdString());
            const QLabel *cimke = billentyuCimke(gomb);
            ASSERT_TRUE(cimke);
            EXPECT_EQ(cimke->text(), szoveg);
            EXPECT_TRUE(cimke->isVisible());
            // Centred under its button.
            EXPECT_LE(qAbs(cimke->geometry().center().x() - gomb->geometry().center().x()), 1);
            EXPECT_GE(cimke->y(), gomb->geometry().bottom());
        }
        // "Frissítés" stands at the right before "Bezárás", in picker mode left of "Kiválasztás".
        w.layout()->activate();
        // The button that should stand directly before "Bezárás" in this mode; the gap measured
        // below must be a small one, with no stretch in it.
        QPushButton *utolso = valasztas ? w.KivalasztBtn : w.FrissitBtn;
        EXPECT_LT(w.FrissitBtn->x(), w.BezarasBtn->x());
        EXPECT_LE(w.BezarasBtn->x() - utolso->geometry().right(), 3 * w.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) + 20);
        if (valasztas) {
            EXPECT_LT(w.FrissitBtn->x(), w.KivalasztBtn->x());
        }
        // A stretch stands between the buttons on the left and "Frissítés"; on a narrow screen the
        // picker's buttons fill the row and it shrinks to the common spacing.
        EXPECT_GE(w.FrissitBtn->x() - w.EgyebBtn->geometry().right(), w.EgyebBtn->x() - w.ExcelBtn->geometry().right());
    }
}

// The main window's "&Termékek": only active products, shown as a filtered list; a second opening
// while the register is open is refused.
TEST_F(TermekNyilvantartas, MainWindowOpensTheActiveProducts)
{
    termek(QStringLiteral("Alma"));
    // Has no condition, so it hides every product stored so far. Banán has to be added after it to
    // stay active.
    sql(QStringLiteral("update termek set torolt='T'"));
    termek(QStringLiteral("Banán"));
    HaMegnyilik([this](QDialog *dialog) {
        auto *w = qobject_cast<TTermeknyilvForm *>(dialog);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->KivalasztBtn->isHidden());
        EXPECT_FALSE(w->szurtlistajelzo->isHidden());
        EXPECT_EQ(w->szurtlistajelzo->toolTip(), QStringLiteral("Szűrőfeltételek:\ncsak aktív (nem rejtett) termékek megjelenítése."));
        EXPECT_EQ(w->Fejlec->Felirat->text(), QStringLiteral("Terméknyilvántartás (1 tétel)"));
        // Called from the handler, while the first register is still open. It must only give the
        // message and leave the open window as it is.
        m_mainForm->TermeknyilvantartasMegnyitasa(QString(), TTermekIDLista());
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"Terméknyilvántartás\" "
                                                                  "ablak a háttérben nyitva van!")});
        // Lifting the status condition brings the hidden Alma in, and the number in the title goes
        // from 1 to 2.
        w->labelszureskikapcs->clicked();
        EXPECT_EQ(w->Fejlec->Felirat->text(), QStringLiteral("Terméknyilvántartás (2 tétel)"));
    });
    // The main window's "&Termékek" button is the opener.
    m_mainForm->TermekekBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
    // Once the click has returned, no register is left open, so a later opening would not be
    // refused.
    EXPECT_EQ(EgyPeldany<TTermeknyilvForm>(), nullptr);
}

// A document register opens the register on the products of one document, hidden ones included.
TEST_F(TermekNyilvantartas, MainWindowOpensTheProductsOfADocument)
{
    const int alma = termek(QStringLiteral("Alma"));
    termek(QStringLiteral("Banán"));
    const int korte = termek(QStringLiteral("Körte"));
    // Körte is hidden but stands on the document. It is expected in the list, so this way of
    // opening must not add the active-only condition, and the hint has no line for it.
    sql(QStringLiteral("update termek set torolt='T' where id=%1").arg(korte));
    const int fej1 = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 10));
    sor(QStringLiteral("+"), fej1, m_foraktar, alma, 1, 1);
    sor(QStringLiteral("+"), fej1, m_foraktar, korte, 1, 1);
    // Filled while the register is open and compared after it has closed, when its list can no
    // longer be read.
    QStringList listazott;
    HaMegnyilik([&listazott](QDialog *dialog) {
        auto *w = qobject_cast<TTermeknyilvForm *>(dialog);
        ASSERT_TRUE(w);
        for (int row = 0; row < w->Lista->proxy()->rowCount(); ++row)
            listazott << w->Lista->proxy()->index(row, 1).data().toString();
        EXPECT_EQ(w->szurtlistajelzo->toolTip(), QStringLiteral("Szűrőfeltételek:\nX-1 bevételezés törzsben szereplő termékei."));
    });
    m_mainForm->TermeknyilvantartasMegnyitasa(QString(), {QStringLiteral("+"), fej1, {}, QStringLiteral("X-1 bevételezés")});
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(listazott, (QStringList{QStringLiteral("Alma"), QStringLiteral("Körte")}));
}

// The order caption follows a click on a column title; hidden rows and rows under their minimum
// stock are painted in their colours.
TEST_F(TermekNyilvantartas, SortCaptionAndRowColours)
{
    // The minimum is 5 and nothing is received, so the stock of 0 makes Alma's row a warning row
    // once the setting below is on.
    const int alma = termek(QStringLiteral("Alma"), true, 5);
    const int banan = termek(QStringLiteral("Banán"));
    // The codes run like the names, A for Alma and B for Banán, so only the descending order by
    // code puts Banán first.
    sql(QStringLiteral("update termek set torolt='T', termekkod='B' where id=%1").arg(banan));
    sql(QStringLiteral("update termek set termekkod='A' where id=%1").arg(alma));
    BeallitasIras(QStringLiteral("Minimális készlet figyelmeztetés"), QStringLiteral("1"));
    Futas.AktualisSorSzin = Qt::white;
    TTermeknyilvForm &w = nyitas();
    EXPECT_EQ(w.SorrendFelirat->text(), QStringLiteral("Megnevezés szerint növekvő"));
    QHeaderView *fejlec = w.wwDBGrid1->horizontalHeader();
    const int termekkod = 2;
    // Aims at the middle of the title, in the coordinates of the header's viewport. A click near
    // the edge could take hold of the column border for resizing.
    const QPoint kozep(fejlec->sectionViewportPosition(termekkod) + fejlec->sectionSize(termekkod) / 2, fejlec->height() / 2);
    QTest::mouseClick(fejlec->viewport(), Qt::LeftButton, {}, kozep);
    // The first click sorts by the code, the second on the same title turns the order round.
    QTest::mouseClick(fejlec->viewport(), Qt::LeftButton, {}, kozep);
    EXPECT_EQ(w.SorrendFelirat->text(), QStringLiteral("Termékkód szerint csökkenő"));
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Banán"), QStringLiteral("Alma")}));

    const ListaRendezo *proxy = w.Lista->proxy();
    // Row 0 is Banán, hidden, and row 1 is Alma, active but short of stock; the indexes rely on
    // the order checked just above.
    EXPECT_EQ(proxy->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), Futas.ToroltSorSzin);
    EXPECT_EQ(proxy->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), Futas.FigyelemSorSzin);   // 0 < 5
}

// A picker opened with typed text searches it at once.
TEST_F(TermekNyilvantartas, PickerStartsTheSearchWithTheTypedText)
{
    termek(QStringLiteral("Alma"));
    termek(QStringLiteral("Banán"));
    termek(QStringLiteral("Cukor"));
    szuresLetrehozas();
    m_nyilv->KivalasztasID = 0;
    // Has to be set before the form is shown, since the search runs as part of the opening.
    m_nyilv->KezdoKeresoSzoveg = QStringLiteral("ban");
    m_nyilv->show();
    // The text stays in the box here, so the user can go on typing; the label names the column
    // being searched.
    EXPECT_EQ(m_nyilv->KeresoMezo->text(), QStringLiteral("ban"));
    EXPECT_EQ(m_nyilv->TermekQMEGNEVEZES(), QStringLiteral("Banán"));
    EXPECT_EQ(m_nyilv->KeresesInfoLabel->text(), QStringLiteral("(Keresés Megnevezés szerint.)"));
}

// Leaving the search box searches once more and empties it, so that the next search starts afresh.
TEST_F(TermekNyilvantartas, LeavingTheSearchBoxEmptiesIt)
{
    termek(QStringLiteral("Alma"));
    termek(QStringLiteral("Banán"));
    termek(QStringLiteral("Cukor"));
    TTermeknyilvForm &w = nyitas();
    ASSERT_TRUE(aktivalas(w));
    // A letter typed in the grid moves the focus to the search box and becomes its first
    // character, so the next letter is sent to the box itself.
    Gepeles(w.wwDBGrid1, QStringLiteral("b"));
    ASSERT_EQ(w.focusWidget(), w.KeresoMezo);
    Gepeles(w.KeresoMezo, QStringLiteral("a"));
    QTest::keyClick(w.KeresoMezo, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.wwDBGrid1);
    EXPECT_EQ(w.TermekQMEGNEVEZES(), QStringLiteral("Banán"));
    // The cursor stays on the product found; only the box and its information label go back to
    // their starting state.
    EXPECT_EQ(w.KeresoMezo->text(), QString());
    EXPECT_EQ(w.KeresesInfoLabel->text(), KeresoLista::AlapKeresesInfo);
    // Esc returns to the grid as well, and the window stays open.
    Gepeles(w.wwDBGrid1, QStringLiteral("c"));
    ASSERT_EQ(w.focusWidget(), w.KeresoMezo);
    QTest::keyClick(w.KeresoMezo, Qt::Key_Escape);
    EXPECT_EQ(w.focusWidget(), w.wwDBGrid1);
    EXPECT_EQ(w.TermekQMEGNEVEZES(), QStringLiteral("Cukor"));
    EXPECT_TRUE(w.isVisible());
}

// With the quick filter, leaving the box right after typing still filters by the whole text;
// another window taking the focus meanwhile is no leaving.
TEST_F(TermekNyilvantartas, LeavingTheSearchBoxRunsThePendingQuickFilter)
{
    termek(QStringLiteral("Alma"));
    termek(QStringLiteral("Banán"));
    termek(QStringLiteral("Bab"));
    // Turns typing into filtering, which runs after a short delay and not with each key.
    RegIras(true, QStringLiteral("Beállítások"), QStringLiteral("Villámszűrés"), QStringLiteral("1"));
    TTermeknyilvForm &w = nyitas();
    ASSERT_TRUE(aktivalas(w));
    Gepeles(w.wwDBGrid1, QStringLiteral("b"));
    Gepeles(w.KeresoMezo, QStringLiteral("an"));
    QTest::keyClick(w.KeresoMezo, Qt::Key_Return);   // within the search delay
    // The name condition holds all three letters, although the delay had not run out when Enter
    // was pressed. Leaving empties the box but keeps the filter.
    EXPECT_EQ(szures().megnevezes->text(), QStringLiteral("ban"));
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Banán")});
    EXPECT_EQ(w.KeresoMezo->text(), QString());

    Gepeles(w.wwDBGrid1, QStringLiteral("x"));
    // A plain second window takes the activation away from the register without any key or click
    // in the search box.
    QWidget masik;
    masik.show();
    masik.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&masik));
    // focusWidget() gives the child that holds the focus within the register even while another
    // window is active; hasFocus() would be false at this moment.
    EXPECT_EQ(w.focusWidget(), w.KeresoMezo);
    EXPECT_EQ(w.KeresoMezo->text(), QStringLiteral("x"));
    EXPECT_EQ(w.KeresesInfoLabel->text(), QStringLiteral("(Keresés Megnevezés szerint.)"));
    masik.close();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Erases the "x", so the box is empty when Esc leaves it. The name condition is then empty as
    // well, and all three products are listed again.
    QTest::keyClick(w.KeresoMezo, Qt::Key_Backspace);
    QTest::keyClick(w.KeresoMezo, Qt::Key_Escape);
    EXPECT_EQ(szures().megnevezes->text(), QString());
    EXPECT_EQ(nevek().size(), 3);
    EXPECT_EQ(w.KeresesInfoLabel->text(), KeresoLista::AlapKeresesInfo);
}

// A dialog opened from the search box (the filter, F4) hands the focus back to the grid while the
// register is still inactive: the box is left all the same.
TEST_F(TermekNyilvantartas, DialogFromTheSearchBoxLeavesIt)
{
    termek(QStringLiteral("Alma"));
    termek(QStringLiteral("Banán"));
    TTermeknyilvForm &w = nyitas();
    ASSERT_TRUE(aktivalas(w));
    Gepeles(w.wwDBGrid1, QStringLiteral("b"));
    ASSERT_EQ(w.focusWidget(), w.KeresoMezo);
    // Accepts the filter dialog as soon as it opens, without changing any condition; only the way
    // the focus travels matters here.
    HaMegnyilik([](QDialog *dialog) { dialog->accept(); });
    QTest::keyClick(w.KeresoMezo, Qt::Key_F4);
    EXPECT_FALSE(NemNyiltMeg());
    // Makes the register active again after the dialog, so the checks below see the settled state.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.focusWidget(), w.wwDBGrid1);
    EXPECT_EQ(w.KeresoMezo->text(), QString());
    EXPECT_EQ(w.KeresesInfoLabel->text(), KeresoLista::AlapKeresesInfo);
}

// Changing the warehouse lists again with the cursor on the first row, in the same column, so
// that the commands of the current product have one.
TEST_F(TermekNyilvantartas, WarehouseChangeLeavesTheCursorOnTheFirstRow)
{
    const int bolt = raktar(QStringLiteral("Bolt"));
    const int alma = termek(QStringLiteral("Alma"));
    const int banan = termek(QStringLiteral("Banán"));
    TTermeknyilvForm &w = nyitas(-1, -1);
    // Starts on the second row and on a column other than the name, so both a cursor that stays
    // behind and a column that is reset would be noticed.
    w.Lista->pozicionalas(banan);
    w.Lista->oszlopFokusz(2);
    w.DBComboRaktar->setCurrentIndex(w.DBComboRaktar->findData(bolt));
    EXPECT_EQ(w.TermekQID(), alma);
    EXPECT_EQ(w.wwDBGrid1->currentIndex().column(), 2);
    // The answer is No, since only the caption of the question is needed: it shows which product
    // the command would work on.
    m_messages->answer(QMessageBox::No);
    w.ToroltActExecute();
    EXPECT_EQ(m_messages->entries().at(0).caption, QStringLiteral("Törlés (Alma)"));
}

// The grid is disabled while the editor is open; the list keeps its order and the grid its focus.
TEST_F(TermekNyilvantartas, EditorLeavesTheListOrderAndTheFocus)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int banan = termek(QStringLiteral("Banán"));
    const int cukor = termek(QStringLiteral("Cukor"));
    // Alma gets C, Banán B and Cukor A, the reverse of the name order, so a list sorted by the
    // focused code column would be recognised at once.
    sql(QStringLiteral("update termek set termekkod=case id when %1 then 'C' when %2 then 'B' else 'A' end").arg(alma).arg(banan));
    Q_UNUSED(cukor)
    TTermeknyilvForm &w = nyitas();
    ASSERT_TRUE(aktivalas(w));
    w.Lista->pozicionalas(banan);
    w.Lista->oszlopFokusz(2);   // "Termékkód", not the sort field
    bool racsTiltva = false;
    // The state of the grid is read while the editor is open and kept in a variable, because it is
    // enabled again by the time the key press returns.
    HaMegnyilik([&](QDialog *dialog) {
        EXPECT_TRUE(qobject_cast<TTermekszerkForm *>(dialog));
        racsTiltva = !w.wwDBGrid1->isEnabled();
    });
    QTest::keyClick(w.wwDBGrid1, Qt::Key_Return);
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_TRUE(racsTiltva);
    EXPECT_EQ(w.Lista->RendezesiMezo, QStringLiteral("MEGNEVEZES"));
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("Alma"), QStringLiteral("Banán"), QStringLiteral("Cukor")}));
    // A disabled widget loses the focus, so the register has to give it back to the grid after the
    // editor closes.
    EXPECT_EQ(w.focusWidget(), w.wwDBGrid1);
    EXPECT_EQ(w.TermekQID(), banan);
}

// Both menus offer the stock items only for a stock-kept product, those of the transfers and the
// stock information only with more than one warehouse, the unhide items only for a hidden product.
TEST_F(TermekNyilvantartas, MenusFollowTheCurrentProductAndTheWarehouses)
{
    const int alma = termek(QStringLiteral("Alma"));
    const int szolg = termek(QStringLiteral("Szállítás"), false);
    // The service is both hidden and without stock keeping, Alma neither. One flag per product is
    // therefore enough to state all the expectations below.
    sql(QStringLiteral("update termek set torolt='T' where id=%1").arg(szolg));
    // The pass with one warehouse has to come first, as the second adds Bolt and nothing removes
    // it again.
    for (const bool tobbRaktar : {false, true}) {
        if (tobbRaktar)
            raktar(QStringLiteral("Bolt"));
        // Reopened in each pass so that the form takes notice of the new warehouse.
        TTermeknyilvForm &w = nyitas(-1, -1);
        for (const int id : {alma, szolg}) {
            const bool keszletkezelt = id == alma;
            ASSERT_TRUE(w.Lista->pozicionalas(id));
            for (QMenu *menu : {w.EgyebMenu, w.GridMenu}) {
                const bool egyeb = menu == w.EgyebMenu;
                SCOPED_TRACE(QStringLiteral("%1 raktár, %2, %3")
                                 .arg(tobbRaktar ? 2 : 1)
                                 .arg(w.TermekQMEGNEVEZES(), egyeb ? QStringLiteral("Egyéb") : QStringLiteral("jobb gomb"))
                                 .toStdString());
                // The menus set the visibility of their items on this signal. Emitting it does
                // that work without a popup on the screen, which would wait for input.
                emit menu->aboutToShow();
                // The two menus have different titles for the same submenu; the other texts looked
                // up here are the same in both.
                QAction *mozgas = MenuElem(menu, egyeb ? QStringLiteral("Kiválasztott termék készletmozgatása") : QStringLiteral("Készletmozgások"));
                ASSERT_TRUE(mozgas && mozgas->menu());
                const std::pair<QString, bool> lathato[] = {{QStringLiteral("Készlet-információ"), tobbRaktar && keszletkezelt},
                                                            {QStringLiteral("Bevételezések"), keszletkezelt},
                                                            {QStringLiteral("Kiadások"), true},
                                                            {QStringLiteral("Átadások"), tobbRaktar && keszletkezelt},
                                                            {QStringLiteral("Rejtett állapot visszavonása"), !keszletkezelt}};
                for (const auto &[text, vart] : lathato) {
                    // The item is checked for existence first, because the next line dereferences
                    // the result.
                    ASSERT_TRUE(MenuElem(menu, text)) << text.toStdString();
                    EXPECT_EQ(MenuElem(menu, text)->isVisible(), vart) << text.toStdString();
                }
                EXPECT_EQ(mozgas->isVisible(), keszletkezelt);
                // Follows the number of warehouses alone. For the service the item may count as
                // visible although the whole submenu is hidden.
                EXPECT_EQ(MenuElem(mozgas->menu(), QStringLiteral("Átadás rögzítése"))->isVisible(), tobbRaktar);
                // A hidden action is a disabled one.
                EXPECT_EQ(MenuElem(menu, QStringLiteral("Készlet-információ"))->isEnabled(), tobbRaktar && keszletkezelt);
            }
        }
    }
}

// With shelf handling on, the shelf column belongs to the chosen warehouse; a shelf condition
// without a chosen warehouse matches a shelf in any of them.
TEST_F(TermekNyilvantartas, ShelfColumnAndCondition)
{
    BeallitasIras(QStringLiteral("Polchely kezelése"), QStringLiteral("1"));
    const int bolt = raktar(QStringLiteral("Bolt"));
    const int alma = termek(QStringLiteral("Alma"));
    const int banan = termek(QStringLiteral("Banán"));
    // Each product has a shelf in a different warehouse: F-1 for Alma in the main one, B-7 for
    // Banán in Bolt.
    sql(QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (%1,%3,'F-1'),(%2,%4,'B-7')")
            .arg(m_foraktar)
            .arg(bolt)
            .arg(alma)
            .arg(banan));
    szuresLetrehozas();
    szures().polchely->setText(QStringLiteral("B-"));
    TTermeknyilvForm &w = nyitas(-1, -1);
    // With all warehouses shown, a product could have several shelves, so column 18 is hidden, yet
    // the condition still finds B-7.
    EXPECT_TRUE(w.wwDBGrid1->isColumnHidden(18));
    EXPECT_EQ(nevek(), QStringList{QStringLiteral("Banán")});
    EXPECT_EQ(hint(), QStringLiteral("Szűrőfeltételek:\na polchely \"B-\" részlettel kezdődik."));

    w.DBComboRaktar->setCurrentIndex(w.DBComboRaktar->findData(m_foraktar));
    // The condition now looks only at the main warehouse: Alma's F-1 does not begin with "B-", and
    // Banán's shelf is elsewhere.
    EXPECT_EQ(nevek(), QStringList());
    szures().polchely->clear();
    frissites();
    EXPECT_FALSE(w.wwDBGrid1->isColumnHidden(18));
    // Banán is listed with an empty shelf, because its only one belongs to Bolt.
    EXPECT_EQ(oszlop(18), (QStringList{QStringLiteral("F-1"), QString()}));
}

// "Átadás rögzítése" refuses a user allowed one warehouse alone before asking for the right, and
// otherwise moves the current product out of the warehouse the register shows.
TEST_F(TermekNyilvantartas, TransferOfTheCurrentProduct)
{
    const int bolt = raktar(QStringLiteral("Bolt"));
    const int alma = termek(QStringLiteral("Alma"));
    TTermeknyilvForm &w = nyitas(-1, bolt);
    ASSERT_TRUE(w.Lista->pozicionalas(alma));
    // Restricts the user to Bolt. A transfer involves two warehouses, so this user is refused even
    // though the register shows the permitted one.
    Futas.EngedelyezettRaktarak = QString::number(bolt);
    // An empty handler is registered just to learn whether a dialog opens at all; the check after
    // the trigger expects that none did.
    HaMegnyilik([](QDialog *) {});
    w.AtadasRogzitesAct->trigger();
    EXPECT_TRUE(NemNyiltMeg());
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!")});
    // Lifts the restriction, so the editor below opens for a user who may handle both warehouses.
    Futas.EngedelyezettRaktarak.clear();

    // The editor as the command opens it, without its line dialog.
    TAtadasKiallitForm atadas;
    // Set before show(), like the start values of the register. The register is still open on
    // Bolt, and the source warehouse is expected to be that one.
    atadas.SoloTermekID = alma;
    atadas.show();
    EXPECT_EQ(atadas.ForrasRaktarCombo->currentText(), QStringLiteral("Bolt"));
}
