/*
 * Runs the dialog that moves products from one VAT key to another and checks the rows it leaves in
 * the database. A test makes products with termek, opens the dialog with nyitas, picks the keys
 * with kulcsok and presses F10 with rendben. Then it compares the messages shown and each
 * product's state as sor gives it. The version in that state tells a product the run wrote from
 * one it left alone. The products, the register and the scripted messages come from the
 * ArModositasTeszt base.
 */
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "products/afacsopmod.h"
#include "products/termeknyilv.h"
#include "core/filters/termekszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "armodositasteszt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// The dialog's messages, compared whole, so a changed word or accent in the dialog needs the same
// change here.
const QString Siker = QStringLiteral("Az ÁFA kulcs csoportos módosítása sikeresen befejeződött!");
const QString Megszakitva = QStringLiteral("Hiba történt az ÁFA kulcs csoportos módosítása során! A módosítás félbeszakítva!");
const QString NincsKulcs = QStringLiteral("Kérem, adja meg az ÁFA kulcsot!");
const QString Azonos = QStringLiteral("A két ÁFA kulcs nem lehet azonos! Kérem, adjon meg egy másik ÁFA kulcsot!");
// The texts of the keys in the two combo boxes, by which kulcsok finds them. In the database these
// are ids 1, 2 and 3.
const QString Huszonhet = QStringLiteral("27%-os ÁFA");
const QString Tizennyolc = QStringLiteral("18%-os ÁFA");
const QString Ot = QStringLiteral("5%-os ÁFA");

// The message for a product passed over because its new price is too large. It names the product
// by id, so one product's message can be told from another's.
QString Tulnagy(int id)
{
    return QStringLiteral("Az egyik tétel (sorszám: %1) áfakulcsának átállítása nem lehetséges, mert az egységár meghaladná a megengedett "
                          "értéket!")
        .arg(id);
}

// Scripted messages that also run a step when a given text is shown: what another workstation
// does while the run is going.
class KozbeniLepes : public ScriptedMessages {
public:
    QString szoveg;
    std::function<void()> lepes;

    void show(ui::MessageIcon icon, const QString &caption, const QString &text, const QString &details) override
    {
        ScriptedMessages::show(icon, caption, text, details);
        // The exchange empties lepes before the step runs, so the step happens once at most, even
        // if the text is shown again. The message has been recorded by then, so the step cannot
        // change its place in the list.
        if (text == szoveg && lepes)
            std::exchange(lepes, nullptr)();
    }
};

} // namespace

// Products of the VAT keys of a new company (1: 27 %, 2: 18 %, 3: 5 %) under the product register,
// which the dialog reads; prices with no decimals unless a case says otherwise.
class AfaCsoportosModositas : public ArModositasTeszt<TAfacsopmodForm> {
protected:
    // Key, net, gross and version of a product.
    QString sor(int id) const
    {
        // Read afresh from the database, not from the dialog or the register. A product with key
        // 3, net 1000 and gross 1050, written once, gives "3 1000 1050 v1". Very large prices come
        // out in exponent form, such as 9e+10.
        QSqlQuery q = db::exec(mainDb(), QStringLiteral("select afakod, nettoar, bruttoar, buildno from termek where id=?"), {id});
        q.next();
        return QStringLiteral("%1 %2 %3 v%4").arg(q.value(0).toInt()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble()).arg(q.value(3).toInt());
    }
    static void kulcsok(TAfacsopmodForm &d, const QString &rol, const QString &ra, bool bruttoMarad = false)
    {
        // A text that is not in the list gives -1, and index -1 leaves the box with nothing
        // chosen. The cases of a missing key pass an empty string for this.
        d.Afakulcsrol->setCurrentIndex(d.Afakulcsrol->findText(rol));
        d.Afakulcsra->setCurrentIndex(d.Afakulcsra->findText(ra));
        // Index 1 keeps the gross price and works out the net, index 0 the other way round.
        d.BruttoModeCombo->setCurrentIndex(bruttoMarad ? 1 : 0);
    }
    static void rendben(TAfacsopmodForm &d) { QTest::keyClick(&d, Qt::Key_F10); }
};

TEST_F(AfaCsoportosModositas, OpensWithNothingChosenAndTheActiveKeys)
{
    // The key must be hidden before the dialog opens, so that neither list may offer it.
    db::exec(mainDb(), QStringLiteral("update afakulcs set torolt='T' where id=2"));
    TAfacsopmodForm &d = nyitas();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ÁFA kulcs csoportos módosítása"));
    for (QComboBox *combo : {d.Afakulcsrol, d.Afakulcsra}) {
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->findText(Tizennyolc), -1);
        EXPECT_EQ(combo->itemText(0), Huszonhet);   // the highest rate first
    }
    EXPECT_EQ(d.BruttoModeCombo->currentText(), QStringLiteral("Nettó ár maradjon változatlan"));
    // The register has no filter here, so the whole key is the preset scope; with a filter it is
    // RB2.
    EXPECT_TRUE(d.RB1->isChecked());
    EXPECT_EQ(d.focusWidget(), d.Afakulcsrol);
}

// The new key's rate gives the other price, rounded to the unit-price decimals (half away from zero).
TEST_F(AfaCsoportosModositas, KeepsTheNetOrTheGrossPrice)
{
    struct Eset {
        int tizedes;
        QString ra;
        bool bruttoMarad;
        double netto;
        double brutto;
        QString utana;
    };
    // With the net kept, 1000 at 5 % gives 1050. With the gross kept, 1270 / 1.05 = 1209.52,
    // rounded to 1210 at no decimals, and 100 / 1.18 = 84.746, rounded to 84.75 at two. The
    // negative price must mirror the positive one.
    const Eset esetek[] = {
        {0, Ot, false, 1000, 1270, QStringLiteral("3 1000 1050 v1")},
        {0, Ot, true, 1000, 1270, QStringLiteral("3 1210 1270 v1")},
        {0, Ot, false, -1000, -1270, QStringLiteral("3 -1000 -1050 v1")},
        {0, Tizennyolc, false, 999, 1269, QStringLiteral("2 999 1179 v1")},   // 179.82 VAT
        {2, Ot, false, 10.01, 12.71, QStringLiteral("3 10.01 10.51 v1")},      // 0.5005 VAT
        {2, Tizennyolc, true, 84, 100, QStringLiteral("2 84.75 100 v1")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(testing::Message() << e.utana.toStdString());
        Futas.EgysegarTizedes = e.tizedes;
        // The messages pile up across cases, and the check below expects this case's single one.
        m_messages->clear();
        const int id = termek(QStringLiteral("Alma"), e.netto, e.brutto);
        TAfacsopmodForm &d = nyitas();
        kulcsok(d, Huszonhet, e.ra, e.bruttoMarad);
        rendben(d);
        EXPECT_EQ(sor(id), e.utana);
        EXPECT_EQ(m_messages->texts(), QStringList{Siker});
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The next case starts with no products, so its run meets only its own.
        db::exec(mainDb(), QStringLiteral("delete from termek"));
    }
}

// With a filtered register the run is offered for its list only; the user may widen it.
TEST_F(AfaCsoportosModositas, ScopeIsTheWholeKeyOrTheListedProducts)
{
    // Alma and Körte have key 1, the third product key 3. The filter "Alma" lists the first and
    // the third, so a run from 27 % over the list may change only the first: Körte is not listed
    // and the third has another key.
    const int alma = termek(QStringLiteral("Alma"), 100, 127);
    const int korte = termek(QStringLiteral("Körte"), 200, 254);
    const int masik = termek(QStringLiteral("Alma másik kulccsal"), 100, 105, 3);
    m_nyilv->Szures->megnevezes->setText(QStringLiteral("Alma"));

    TAfacsopmodForm &d = nyitas();
    EXPECT_TRUE(d.RB2->isChecked());
    kulcsok(d, Huszonhet, Ot);
    rendben(d);
    EXPECT_EQ(sor(alma), QStringLiteral("3 100 105 v1"));
    EXPECT_EQ(sor(korte), QStringLiteral("1 200 254 v0"));
    EXPECT_EQ(sor(masik), QStringLiteral("3 100 105 v0"));

    // After the first run both Alma products have key 3, so both move to 18 % and 100 becomes 118.
    // The first is now at v2, having been written twice, the other at v1. Körte still has key 1
    // and stays as it was.
    TAfacsopmodForm &d2 = nyitas();
    d2.RB1->setChecked(true);
    kulcsok(d2, Ot, Tizennyolc);
    rendben(d2);
    EXPECT_EQ(sor(alma), QStringLiteral("2 100 118 v2"));
    EXPECT_EQ(sor(korte), QStringLiteral("1 200 254 v0"));
    EXPECT_EQ(sor(masik), QStringLiteral("2 100 118 v1"));
}

TEST_F(AfaCsoportosModositas, RefusesMissingEqualOrMeanwhileHiddenKeys)
{
    struct Eset {
        QString rol;
        QString ra;
        int rejtett;   // the key another user hides after the choice; 0: none
        QString uzenet;
        bool fokuszRol;
    };
    // The focus must go to the box that has to be corrected: the one left empty or whose key was
    // hidden, and the target when both keys are equal.
    const Eset esetek[] = {
        {QString(), Ot, 0, NincsKulcs, true},
        {Huszonhet, QString(), 0, NincsKulcs, false},
        {Ot, Ot, 0, Azonos, false},
        {Huszonhet, Ot, 3, NincsKulcs, false},
        {Tizennyolc, Ot, 2, NincsKulcs, true},
    };
    const int alma = termek(QStringLiteral("Alma"), 100, 127);
    for (const Eset &e : esetek) {
        SCOPED_TRACE(testing::Message() << e.rol.toStdString() << " -> " << e.ra.toStdString() << ", rejtett " << e.rejtett);
        m_messages->clear();
        // Brings back the key an earlier case hid. Otherwise the last case would not find 5 % in
        // the list, as the case before it hides key 3.
        db::exec(mainDb(), QStringLiteral("update afakulcs set torolt=null"));
        TAfacsopmodForm &d = nyitas();
        d.activateWindow();
        // Focus is checked below, and a window takes keyboard focus only when it is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        kulcsok(d, e.rol, e.ra);
        // Comes after the choice, so the boxes still show a key that is no longer valid, and the
        // dialog has to notice it at F10. Id 0 matches no key, so those cases hide nothing.
        db::exec(mainDb(), QStringLiteral("update afakulcs set torolt='T' where id=?"), {e.rejtett});
        rendben(d);
        EXPECT_EQ(m_messages->texts(), QStringList{e.uzenet});
        EXPECT_EQ(d.focusWidget(), e.fokuszRol ? d.Afakulcsrol : d.Afakulcsra);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(sor(alma), QStringLiteral("1 100 127 v0"));
    }
}

TEST_F(AfaCsoportosModositas, APriceTooLargeIsSkippedAndTheRunGoesOn)
{
    // At 27 % the gross would be 90,000,000,000 * 1.27 = 114,300,000,000, more than the dialog
    // allows. The small product shows that the run carries on.
    const int nagy = termek(QStringLiteral("Nagy"), 90'000'000'000, 94'500'000'000, 3);
    const int kicsi = termek(QStringLiteral("Kicsi"), 100, 105, 3);
    TAfacsopmodForm &d = nyitas();
    kulcsok(d, Ot, Huszonhet);
    rendben(d);
    // Both texts are expected in this order: the skipped product is reported during the run, and
    // the run still ends as a success.
    EXPECT_EQ(m_messages->texts(), (QStringList{Tulnagy(nagy), Siker}));
    EXPECT_EQ(sor(nagy), QStringLiteral("3 9e+10 9.45e+10 v0"));
    EXPECT_EQ(sor(kicsi), QStringLiteral("1 100 127 v1"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// An empty selection is no error: the dialog reports success and closes, and the product with
// another key keeps its version.
TEST_F(AfaCsoportosModositas, NoProductOfTheKeyStillSucceeds)
{
    const int alma = termek(QStringLiteral("Alma"), 100, 127);
    TAfacsopmodForm &d = nyitas();
    kulcsok(d, Tizennyolc, Ot);
    rendben(d);
    EXPECT_EQ(m_messages->texts(), QStringList{Siker});
    EXPECT_EQ(sor(alma), QStringLiteral("1 100 127 v0"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// Another workstation changes a product the run has read but not yet written: the run stops there,
// keeps what it wrote before, and leaves that product as the other workstation saved it.
TEST_F(AfaCsoportosModositas, AProductChangedMeanwhileEndsTheRun)
{
    masikKapcsolat();
    const int elso = termek(QStringLiteral("Első"), 100, 127);
    // With its gross kept, this product's net at 5 % would be about 108,857,142,857, which is too
    // large. Its message is the hook: it comes after the first product is written and before the
    // third is, and there the other workstation steps in. The products' order therefore matters.
    const int nagy = termek(QStringLiteral("Nagy"), 90'000'000'000, 114'300'000'000);
    const int valtozott = termek(QStringLiteral("Változott"), 200, 254);
    const int utolso = termek(QStringLiteral("Utolsó"), 300, 381);
    // The old object goes before the new one is built. With a plain assignment its destructor
    // would run after the new one's constructor.
    m_messages.reset();
    auto uzenetek = std::make_unique<KozbeniLepes>();
    uzenetek->szoveg = Tulnagy(nagy);
    // The change goes through the second connection and raises buildno, as a save elsewhere would,
    // so the version the run has read is out of date.
    uzenetek->lepes = [valtozott] {
        db::exec(db::connection(MasikKapcsolat), QStringLiteral("update termek set nettoar=300, bruttoar=381, buildno=buildno+1 where id=?"),
                 {valtozott});
    };
    // The pointer is moved away on the next line, but the object stays where it is, so this
    // reference remains good while m_messages owns it.
    KozbeniLepes &figyelo = *uzenetek;
    m_messages = std::move(uzenetek);

    TAfacsopmodForm &d = nyitas();
    kulcsok(d, Huszonhet, Ot, true);
    rendben(d);
    EXPECT_EQ(figyelo.texts(), (QStringList{Tulnagy(nagy), Megszakitva}));
    EXPECT_EQ(figyelo.entries().last().caption, QStringLiteral("Figyelmeztetés"));
    // Written before the stop and kept: 127 / 1.05 = 120.95, rounded to 121.
    EXPECT_EQ(sor(elso), QStringLiteral("3 121 127 v1"));
    // This product and the last one both show key 1 and 300 381. Only the version tells them
    // apart: v1 is the other workstation's save, v0 a product the run never reached.
    EXPECT_EQ(sor(valtozott), QStringLiteral("1 300 381 v1"));
    EXPECT_EQ(sor(utolso), QStringLiteral("1 300 381 v0"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// The register's command needs rows and both rights, and lists again after OK.
TEST_F(AfaCsoportosModositas, TheRegistersCommandOpensItAndListsAgain)
{
    const int alma = termek(QStringLiteral("Alma"), 100, 127);
    // A new register is made after the product, so that its list has a row and the command can be
    // enabled.
    m_nyilv = std::make_unique<TTermeknyilvForm>();
    m_nyilv->show();
    QAction *parancs = nullptr;
    for (QAction *a : m_nyilv->EgyebMenu->actions())
        if (a->text() == QStringLiteral("ÁFA kulcs csoportos módosítása"))
            parancs = a;
    ASSERT_NE(parancs, nullptr);
    EXPECT_TRUE(parancs->isEnabled());
    const int afaOszlop = m_nyilv->Lista->mezoOszlop(QStringLiteral("AFAKULCS"));
    EXPECT_EQ(m_nyilv->Lista->proxy()->index(0, afaOszlop).data().toString(), QStringLiteral("27%"));

    // Set up before the trigger, because the dialog has to be filled in and accepted while it is
    // open.
    HaMegnyilik([](QDialog *dialog) {
        auto *d = qobject_cast<TAfacsopmodForm *>(dialog);
        ASSERT_NE(d, nullptr);
        kulcsok(*d, Huszonhet, Ot);
        rendben(*d);
    });
    parancs->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(sor(alma), QStringLiteral("3 100 105 v1"));
    // Read from the register's own list, not from the database, so it turns to 5% only if the
    // register has listed again.
    EXPECT_EQ(m_nyilv->Lista->proxy()->index(0, afaOszlop).data().toString(), QStringLiteral("5%"));

    parancsFeltetelei(parancs, QStringLiteral("AFAKULCS_CSOPMOD"));
}
