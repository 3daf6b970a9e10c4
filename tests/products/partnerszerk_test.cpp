/*
 * Drives the partner editor through its own widgets and checks the result in three places: the
 * widgets, the messages collected by m_messages, and the ugyfel rows read back from the database.
 * Test data goes in through partner(), csoport() or plain SQL, then nyitas() shows the editor for
 * a new, existing or copied partner. The fixture owns one editor at a time, so a reference from
 * nyitas() dangles after the next nyitas(). Expected answers are queued with m_messages->answer()
 * before the click that raises the question. Messages pile up within a test until clear(), which
 * later text and index checks depend on.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/lists/keresolista.h"
#include "core/widgets/osszegmezo.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "products/partnerszerk.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"
#include "tests/fixture/scripted.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <memory>

// QString is a container of characters, so without this overload a failed comparison would not
// print as readable text. googletest finds it by argument-dependent lookup, hence it must stay in
// the global namespace beside QString.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

class PartnerSzerkesztes : public CegTeszt {
protected:
    // The editor goes before the base class tears down. As a member, m_szerk would otherwise live
    // until the fixture object itself is destroyed, after the base TearDown() has already run.
    void TearDown() override
    {
        m_szerk.reset();
        CegTeszt::TearDown();
    }

    // Inserts directly, bypassing the editor and its checks, so a test can set up rows the editor
    // would ask about. Columns not named here keep the table's defaults, and "returning id" hands
    // back the new key in the same statement.
    int partner(const QString &nev, const QString &adoszam = QString(), const QString &euAdoszam = QString())
    {
        return db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev, adoszam, euadoszam) values (?,?,?) returning id"),
                          {nev, SzovegErtek(adoszam), SzovegErtek(euAdoszam)})
            .toInt();
    }

    // The type defaults to 'P', the type the editor's group box is expected to offer. The first
    // test passes 'T' to get a group that must not be picked.
    int csoport(const QString &nev, const QString &tipus = QStringLiteral("P"))
    {
        return db::scalar(mainDb(), QStringLiteral("insert into csoportok (megnevezes, tipus) values (?,?) returning id"), {nev, tipus}).toInt();
    }

    // An id of 0 for szerkesztett means a new partner, and masolando then names the partner to
    // copy from. The ids, caller name and list are set before show(), because the tests expect the
    // fields to be loaded when this returns.
    TPartnerszerkForm &nyitas(int szerkesztett, int masolando = 0, KeresoLista *lista = nullptr)
    {
        // Assigning make_unique() alone would construct the new form while the old one still
        // exists; the reset makes sure two editors never overlap.
        m_szerk.reset();
        m_szerk = std::make_unique<TPartnerszerkForm>();
        m_szerk->SzerkesztettID = szerkesztett;
        m_szerk->MasolandoID = masolando;
        if (lista) {
            m_szerk->HivoNeve = QStringLiteral("PartnernyilvForm");
            m_szerk->NyilvantartasLista = lista;
        }
        m_szerk->show();
        // QApplication::focusWidget() reports a widget of the active window, so the focus checks,
        // and the fills that run when a field loses focus, need the editor activated here.
        QApplication::setActiveWindow(m_szerk.get());
        return *m_szerk;
    }

    // A column name cannot be a bound parameter, so it is spliced into the SQL text and must come
    // from a literal in the test; the id is bound. The raw QVariant is returned so that callers
    // can tell NULL from an empty string or 0.
    QVariant mezo(int id, const QString &oszlop) const
    {
        return db::scalar(mainDb(), QStringLiteral("select %1 from ugyfel where id=?").arg(oszlop), {id});
    }

    std::unique_ptr<TPartnerszerkForm> m_szerk;
};

// The partner register's list as the editor sees it: the partners by name, searched by name.
class PartnerLista {
public:
    // RendezesiMezo is set before the query is run, so the list starts out sorted and searched by
    // name. One test later changes it to ID to see the editor ignore the search text.
    explicit PartnerLista(const QSqlDatabase &conn)
        : lista(&grid, &kereso, &info, QStringLiteral("PartnerszerkTeszt"), nullptr)
    {
        lista.RendezesiMezo = QStringLiteral("SZLANEV");
        lista.lekerdezes(conn, QStringLiteral("select id, szlanev from ugyfel"));
    }

    // The three widgets are declared before lista because its constructor receives their
    // addresses. Members are destroyed in reverse order, so lista also goes before the widgets it
    // points to.
    QTableView grid;
    QLineEdit kereso;
    QLabel info;
    KeresoLista lista;
};

TEST_F(PartnerSzerkesztes, NewPartnerStartsWithTheDefaultsAndIsSaved)
{
    csoport(QStringLiteral("Termékcsoport"), QStringLiteral("T"));
    // Without a where clause this marks every group present, so it has to run before the partner
    // groups are inserted. The 'T' group is then a default too, yet the editor must not choose it.
    sql(QStringLiteral("update csoportok set alapertelmezett='T'"));
    // An ordinary group that comes before "Vevők" both by id and by name, so that the selection
    // checked below can only come from the default flag and not from the position in the box.
    csoport(QStringLiteral("Beszállítók"));
    const int vevok = csoport(QStringLiteral("Vevők"));
    sql(QStringLiteral("update csoportok set alapertelmezett='T' where id=%1").arg(vevok));
    BeallitasIras(Kulcs::AlapertelmezettOrszag, QStringLiteral("Ausztria"));
    TPartnerszerkForm &w = nyitas(0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Új partner rögzítése"));
    EXPECT_FALSE(w.UgyfelkodLabel->isVisible());
    EXPECT_FALSE(w.KovetkezoBtn->isVisible());
    EXPECT_EQ(w.DBCsoport1->currentData().toInt(), vevok);
    EXPECT_EQ(w.DBEditSZLAORSZAG->text(), QStringLiteral("Ausztria"));
    Gepeles(w.DBEditSZLANEV, QStringLiteral("Kovács Kft"));
    // Covers the clean-up at saving: outer spaces are trimmed and the line break becomes one
    // space, so " 06-1\n234 " is stored as "06-1 234". The negative discount below is a legal
    // value, as the check has an upper limit only at 100.
    w.DBEditTELEFON->setText(QStringLiteral(" 06-1\n234 "));
    w.EditKedvezmeny->setText(QStringLiteral("-50"));
    w.OKBtn->click();
    ASSERT_GT(w.MentettID, 0);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const int id = w.MentettID;
    EXPECT_EQ(mezo(id, QStringLiteral("szlanev")).toString(), QStringLiteral("Kovács Kft"));
    EXPECT_EQ(mezo(id, QStringLiteral("telefon")).toString(), QStringLiteral("06-1 234"));
    EXPECT_EQ(mezo(id, QStringLiteral("kedvezmeny")).toDouble(), -50);
    EXPECT_EQ(mezo(id, QStringLiteral("csoport1")).toInt(), vevok);
    // A field left blank is stored as NULL, not as an empty string.
    EXPECT_TRUE(mezo(id, QStringLiteral("fax")).isNull());
    EXPECT_EQ(mezo(id, QStringLiteral("buildno")).toInt(), 0);

    // Shown again: the code, the changed flag clear; the hidden partner says so.
    sql(QStringLiteral("update ugyfel set torolt='T' where id=%1").arg(id));
    TPartnerszerkForm &v = nyitas(id);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Partner adatainak módosítása"));
    EXPECT_EQ(v.UgyfelkodLabel->text(), QString::number(id));
    EXPECT_TRUE(v.Inaktivlabel->isVisible());
    EXPECT_EQ(v.EditKedvezmeny->ertek(), -50);
    v.reject();
    EXPECT_EQ(v.result(), QDialog::Rejected);
    // Nothing was cleared in this test, so the empty list covers both editors: the save raised no
    // message, and rejecting an unchanged partner asked no question.
    EXPECT_EQ(m_messages->texts(), QStringList());
}

// The checks in their order, each with its message and focus; the limits themselves pass.
TEST_F(PartnerSzerkesztes, ChecksInOrder)
{
    // Ten lines hold nine line breaks, as join() puts a break between the items only; tizenegy
    // adds a tenth break and an eleventh line.
    const QString tiz = QStringList(10, QStringLiteral("sor")).join(QLatin1Char('\n'));
    const QString tizenegy = tiz + QStringLiteral("\nsor");
    TPartnerszerkForm &w = nyitas(0);
    struct Eset {
        QString nev, megjegyzes, kedvezmeny;
        QString uzenet;
        QWidget *fokusz;
    };
    // Each row mends the fault the previous one stopped at and leaves the later ones in, so the
    // single message proves the order. The first row has three faults and reports the name. The
    // third ends in a line break after ten lines and still gets as far as the discount, so a
    // trailing break does not count as a line. In the last row exactly ten lines and 100 pass, and
    // focus moves from the discount to the OK button.
    const Eset esetek[] = {
        {QStringLiteral(" \n "), tizenegy, QStringLiteral("101"), QStringLiteral("Kérem, adja meg a partner nevét!"), w.DBEditSZLANEV},
        {QStringLiteral("Kovács"), tizenegy, QStringLiteral("101"), QStringLiteral("10 sornál hosszabb egyéni megjegyzés nem adható meg!"),
         w.MemoMegjegyzesSzla},
        {QStringLiteral("Kovács"), tiz + QLatin1Char('\n'), QStringLiteral("100,01"),
         QStringLiteral("100%-nál nagyobb kedvezmény nem adható a partner részére!"), w.EditKedvezmeny},
        {QStringLiteral("Kovács"), tiz, QStringLiteral("100"), QString(), w.OKBtn},
    };
    for (const Eset &e : esetek) {
        m_messages->clear();
        w.DBEditSZLANEV->setText(e.nev);
        w.MemoMegjegyzesSzla->setPlainText(e.megjegyzes);
        w.EditKedvezmeny->setText(e.kedvezmeny);
        EXPECT_EQ(w.Ellenorzesok(), e.uzenet.isEmpty()) << e.uzenet.toStdString();
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        if (!e.uzenet.isEmpty()) {
            EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Figyelmeztetés"));
        }
        EXPECT_EQ(QApplication::focusWidget(), e.fokusz) << e.uzenet.toStdString();
    }
    // A discount above 100 % is never stored.
    w.EditKedvezmeny->setText(QStringLiteral("150"));
    m_messages->clear();
    w.OKBtn->click();
    EXPECT_EQ(w.MentettID, 0);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from ugyfel")).toInt(), 0);
}

// Another partner's tax number, hidden or not, is asked about; a number of "-" only is none.
TEST_F(PartnerSzerkesztes, TaxNumberDuplicatesAreAskedAbout)
{
    const int forras = partner(QStringLiteral("Forrás Kft"), QStringLiteral("12345678-1-12"), QStringLiteral("HU12345678"));
    sql(QStringLiteral("update ugyfel set torolt='T' where id=%1").arg(forras));
    // The copy takes over both tax numbers, so it collides with its own source on both. The source
    // being hidden does not exempt it.
    TPartnerszerkForm &w = nyitas(0, forras);
    EXPECT_EQ(w.DBEditSZLANEV->text(), QStringLiteral("Forrás Kft"));
    const QString adoszamKerdes = QStringLiteral("Már létezik ilyen adószámmal (12345678-1-12) felrögzített partner!\r\nBiztosan folytatja?");
    const QString euKerdes = QStringLiteral("Már létezik ilyen EU adószámmal (HU12345678) felrögzített partner!\r\nBiztosan folytatja?");

    // No stops the checks at once: the EU number is a duplicate as well, but one question is
    // recorded and focus goes to the field it was about.
    m_messages->answer(QMessageBox::No);
    EXPECT_FALSE(w.Ellenorzesok());
    EXPECT_EQ(m_messages->texts(), QStringList{adoszamKerdes});
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Figyelem"));
    EXPECT_EQ(QApplication::focusWidget(), w.DBEditADOSZAM);

    m_messages->clear();
    // With the first number reduced to dashes, that check is passed silently and the EU number's
    // question comes up instead.
    w.DBEditADOSZAM->setText(QStringLiteral("---"));
    m_messages->answer(QMessageBox::No);
    EXPECT_FALSE(w.Ellenorzesok());
    EXPECT_EQ(m_messages->texts(), QStringList{euKerdes});
    EXPECT_EQ(QApplication::focusWidget(), w.DBEditEUADOSZAM);

    m_messages->clear();
    w.DBEditEUADOSZAM->setText(QStringLiteral("-"));
    EXPECT_TRUE(w.Ellenorzesok());
    EXPECT_EQ(m_messages->texts(), QStringList());

    // Yes keeps the duplicate; the copy is not hidden like its source.
    w.DBEditADOSZAM->setText(QStringLiteral("12345678-1-12"));
    // One Yes is enough, because the EU number is still "-" from the step above and raises no
    // second question.
    m_messages->answer(QMessageBox::Yes);
    w.OKBtn->click();
    ASSERT_GT(w.MentettID, forras);
    EXPECT_EQ(mezo(w.MentettID, QStringLiteral("adoszam")).toString(), QStringLiteral("12345678-1-12"));
    EXPECT_TRUE(mezo(w.MentettID, QStringLiteral("torolt")).isNull());
}

// A hidden group stays selectable for the partner that has it (and its copy), and for no other;
// a group hidden while the editor is open is dropped at saving.
TEST_F(PartnerSzerkesztes, HiddenGroupOnlyForThePartnerThatHasIt)
{
    const int regi = csoport(QStringLiteral("Régi vevők"));
    const int uj = csoport(QStringLiteral("Új vevők"));
    const int kovacs = partner(QStringLiteral("Kovács"));
    // arg() replaces both occurrences of %1 with the group's id, then %2 with the partner's. The
    // partner gets the group first and the group is hidden afterwards.
    sql(QStringLiteral("update ugyfel set csoport1=%1 where id=%2; update csoportok set torolt='T' where id=%1").arg(regi).arg(kovacs));
    EXPECT_EQ(nyitas(kovacs).DBCsoport1->currentData().toInt(), regi);
    EXPECT_EQ(nyitas(0, kovacs).DBCsoport1->currentData().toInt(), regi);
    // findData() returns -1 when no item carries the id, so the hidden group is absent from the
    // box and not merely unselected.
    EXPECT_EQ(nyitas(0).DBCsoport1->findData(regi), -1);

    TPartnerszerkForm &w = nyitas(0);
    Gepeles(w.DBEditSZLANEV, QStringLiteral("Szabó"));
    w.DBCsoport1->setCurrentIndex(w.DBCsoport1->findData(uj));
    // The box was filled while the group was still visible, so its selection is now stale. Saving
    // has to look at the group again; toInt() reads a NULL in the column as 0.
    sql(QStringLiteral("update csoportok set torolt='T' where id=%1").arg(uj));
    w.OKBtn->click();
    EXPECT_EQ(mezo(w.MentettID, QStringLiteral("csoport1")).toInt(), 0);
}

// Leaving a postcode fills the city of a domestic address only, once per change; leaving a city
// without a postcode fills the postcode; a new partner's mailing address takes what is blank.
TEST_F(PartnerSzerkesztes, AddressAutomationOnLeavingAField)
{
    sql(QStringLiteral("insert into irsz (irsz, varos) values ('6720', 'Szeged'), ('7621', 'Pécs')"));
    struct Eset {
        QString orszag;
        QString varos;   // after leaving the postcode
    };
    // A blank country counts as domestic, and so does " hungary " despite the spaces and lower
    // case. For Austria the city stays blank.
    const Eset esetek[] = {
        {QStringLiteral("Magyarország"), QStringLiteral("Szeged")},
        {QString(), QStringLiteral("Szeged")},
        {QStringLiteral(" hungary "), QStringLiteral("Szeged")},
        {QStringLiteral("Ausztria"), QString()},
    };
    for (const Eset &e : esetek) {
        TPartnerszerkForm &w = nyitas(0);
        w.DBEditSZLAORSZAG->setText(e.orszag);
        // The fill hangs on the focus leaving the field, so the postcode must have focus before
        // typing and the next setFocus() is what triggers it. Setting the text alone would test
        // nothing.
        w.DBEditSZLAIRSZ->setFocus();
        Gepeles(w.DBEditSZLAIRSZ, QStringLiteral("6720"));
        w.DBEditSZLAVAROS->setFocus();
        EXPECT_EQ(w.DBEditSZLAVAROS->text(), e.varos) << e.orszag.toStdString();
        // The mailing postcode follows the same condition: 6720 is copied for a domestic address,
        // while the foreign case leaves it blank.
        EXPECT_EQ(w.DBEditPOSIRSZ->text(), e.varos.isEmpty() ? QString() : QStringLiteral("6720")) << e.orszag.toStdString();
    }

    // A city edited by hand survives a pass through the unchanged postcode.
    TPartnerszerkForm &w = nyitas(0);
    w.DBEditSZLAIRSZ->setFocus();
    Gepeles(w.DBEditSZLAIRSZ, QStringLiteral("6720"));
    w.DBEditSZLAVAROS->setFocus();
    w.DBEditSZLAVAROS->setText(QStringLiteral("Szeged-Tápé"));
    // Goes back into the postcode and out again without typing. If the fill ran on each leave
    // instead of on a change, it would put "Szeged" back over the edited city.
    w.DBEditSZLAIRSZ->setFocus();
    w.DBEditSZLACIM->setFocus();
    EXPECT_EQ(w.DBEditSZLAVAROS->text(), QStringLiteral("Szeged-Tápé"));
    // The mailing city got "Szeged" when the postcode was first left. It was no longer blank when
    // the billing city was edited, so the edit does not carry over.
    EXPECT_EQ(w.DBEditPOSVAROS->text(), QStringLiteral("Szeged"));

    // A city fills its postcode; name and street go to the blank mailing ones; leaving the address
    // group gives the mailing address the country.
    TPartnerszerkForm &v = nyitas(0);
    v.DBEditSZLANEV->setFocus();
    Gepeles(v.DBEditSZLANEV, QStringLiteral("Kovács"));
    v.DBEditSZLAVAROS->setFocus();
    Gepeles(v.DBEditSZLAVAROS, QStringLiteral("Pécs"));
    v.DBEditSZLACIM->setFocus();
    EXPECT_EQ(v.DBEditSZLAIRSZ->text(), QStringLiteral("7621"));
    EXPECT_EQ(v.DBEditPOSIRSZ->text(), QStringLiteral("7621"));
    EXPECT_EQ(v.DBEditPOSVAROS->text(), QStringLiteral("Pécs"));
    EXPECT_EQ(v.DBEditPOSNEV->text(), QStringLiteral("Kovács"));
    Gepeles(v.DBEditSZLACIM, QStringLiteral("Fő utca 1."));
    // Focus is still on the street, inside the address group, so the country has not been copied
    // yet. Moving to the phone field leaves the group and copies both the street and the country.
    EXPECT_EQ(v.DBEditPOSORSZAG->text(), QString());
    v.DBEditTELEFON->setFocus();
    EXPECT_EQ(v.DBEditPOSCIM->text(), QStringLiteral("Fő utca 1."));
    EXPECT_EQ(v.DBEditPOSORSZAG->text(), QStringLiteral("Magyarország"));

    // An existing partner's mailing address is not filled; "&Cím átvétele >>" overwrites it.
    const int szabo = partner(QStringLiteral("Szabó"));
    sql(QStringLiteral("update ugyfel set szlaorszag='Magyarország', posnev='Régi', posirsz='1011' where id=%1").arg(szabo));
    TPartnerszerkForm &m = nyitas(szabo);
    m.DBEditSZLAIRSZ->setFocus();
    Gepeles(m.DBEditSZLAIRSZ, QStringLiteral("7621"));
    // For an existing partner the city lookup still works on the billing address, but nothing
    // spills into the mailing one until the button is pressed. The button then replaces "Régi" and
    // "1011" although they were not blank.
    m.DBEditSZLACIM->setFocus();
    EXPECT_EQ(m.DBEditSZLAVAROS->text(), QStringLiteral("Pécs"));
    EXPECT_EQ(m.DBEditPOSVAROS->text(), QString());
    m.BtnCimatvet->click();
    EXPECT_EQ(m.DBEditPOSNEV->text(), QStringLiteral("Szabó"));
    EXPECT_EQ(m.DBEditPOSIRSZ->text(), QStringLiteral("7621"));
    EXPECT_EQ(m.DBEditPOSVAROS->text(), QStringLiteral("Pécs"));
    EXPECT_EQ(QApplication::focusWidget(), m.DBEditPOSNEV);
}

// "&Előző" and "&Következő" walk the register's list and stay on its ends; a changed partner is
// saved first on Yes and dropped on No.
TEST_F(PartnerSzerkesztes, PreviousAndNextWalkTheRegisterList)
{
    const int alma = partner(QStringLiteral("Alma Kft"));
    const int barack = partner(QStringLiteral("Barack Bt"));
    PartnerLista nyilv(mainDb());
    // Stepping is relative to the list's current row, so the list has to stand on the partner
    // being edited before the editor opens.
    nyilv.lista.pozicionalas(alma);
    TPartnerszerkForm &w = nyitas(alma, 0, &nyilv.lista);
    EXPECT_TRUE(w.KovetkezoBtn->isVisible());
    w.DBEditFAX->setText(QStringLiteral("111"));
    m_messages->answer(QMessageBox::No);
    // Alma is first in the list, so there is nowhere to step back to. The No still takes effect:
    // the partner is loaded afresh and the typed fax is gone.
    w.ElozoBtn->click();
    EXPECT_EQ(w.SzerkesztettID, alma);
    EXPECT_EQ(w.DBEditFAX->text(), QString());

    w.DBEditFAX->setText(QStringLiteral("222"));
    m_messages->answer(QMessageBox::Yes);
    w.KovetkezoBtn->click();
    // Index 1 is the second question, as the one answered with No is still in the list at index 0.
    EXPECT_EQ(m_messages->entries().at(1).caption, QStringLiteral("Figyelem, az adatok megváltoztak!"));
    EXPECT_EQ(m_messages->entries().at(1).text, QStringLiteral("Szeretné elmenteni a partner adait érintő változásokat?"));
    EXPECT_EQ(mezo(alma, QStringLiteral("fax")).toString(), QStringLiteral("222"));
    EXPECT_EQ(w.SzerkesztettID, barack);
    EXPECT_EQ(w.DBEditSZLANEV->text(), QStringLiteral("Barack Bt"));
    EXPECT_EQ(w.UgyfelkodLabel->text(), QString::number(barack));

    m_messages->clear();
    w.KovetkezoBtn->click();   // nothing changed: no question
    EXPECT_EQ(w.SzerkesztettID, barack);
    EXPECT_EQ(m_messages->texts(), QStringList());

    // A failed save stays on the partner.
    w.DBEditSZLANEV->clear();
    // Yes leads into the same checks as the OK button. The blank name stops them, so the name
    // message follows the question as the last text and the step is not taken.
    m_messages->answer(QMessageBox::Yes);
    w.ElozoBtn->click();
    EXPECT_EQ(w.SzerkesztettID, barack);
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Kérem, adja meg a partner nevét!"));

    // Opened by another window: no walking.
    TPartnerszerkForm &v = nyitas(alma);
    v.HivoNeve = QStringLiteral("MozgaslistaForm");
    EXPECT_FALSE(v.ElozoBtn->isVisible());
}

// Esc and the title bar's close button on the save question of a step stay on the partner with
// its changes: the step is abandoned, nothing saved and nothing dropped.
TEST_F(PartnerSzerkesztes, LeavingTheSaveQuestionKeepsTheChanges)
{
    const int alma = partner(QStringLiteral("Alma Kft"));
    partner(QStringLiteral("Barack Bt"));
    PartnerLista nyilv(mainDb());
    nyilv.lista.pozicionalas(alma);
    TPartnerszerkForm &w = nyitas(alma, 0, &nyilv.lista);
    for (const Elhagyas mod : {Elhagyas::Esc, Elhagyas::Bezaras}) {
        SCOPED_TRACE(mod == Elhagyas::Esc ? "Esc" : "close button");
        w.DBEditFAX->setText(QStringLiteral("111"));
        QString kerdes;
        {
            // The way the question is left must be arranged before the click, since the click does
            // not return until the question is gone. The block ends valodi's life before the
            // checks below, and NemNyiltMeg() catches a question that never appeared.
            const RealMessages valodi;
            HaMegnyilikElhagyas(mod, &kerdes);
            w.KovetkezoBtn->click();
            EXPECT_FALSE(NemNyiltMeg());
        }
        EXPECT_EQ(kerdes, QStringLiteral("Szeretné elmenteni a partner adait érintő változásokat?"));
        EXPECT_EQ(w.SzerkesztettID, alma);
        EXPECT_EQ(w.DBEditFAX->text(), QStringLiteral("111"));
        EXPECT_EQ(mezo(alma, QStringLiteral("fax")).toString(), QString());
    }
}

// A new partner from the register takes the name it is searched by, with capitals.
TEST_F(PartnerSzerkesztes, NewPartnerTakesTheRegisterNameSearch)
{
    partner(QStringLiteral("Alma Kft"));
    PartnerLista nyilv(mainDb());
    // The search text is trimmed and each word gets a capital, giving "Kovács És Fiai Kft". Once
    // the list is ordered by ID the same text is no name, so the field stays blank.
    nyilv.kereso.setText(QStringLiteral("  kovács és fiai kft "));
    EXPECT_EQ(nyitas(0, 0, &nyilv.lista).DBEditSZLANEV->text(), QStringLiteral("Kovács És Fiai Kft"));
    nyilv.lista.RendezesiMezo = QStringLiteral("ID");
    EXPECT_EQ(nyitas(0, 0, &nyilv.lista).DBEditSZLANEV->text(), QString());
}

// Saving is refused once another workstation saved or deleted the partner; a partner deleted
// before the editor opens closes it.
TEST_F(PartnerSzerkesztes, SaveAfterAnotherWorkstation)
{
    // A second connection to the same database plays the other workstation, so its changes reach
    // the editor only through the stored rows.
    QSqlDatabase masik = QSqlDatabase::cloneDatabase(mainDb(), QStringLiteral("MasikMunkaallomas"));
    ASSERT_TRUE(masik.open());
    // removeDatabase() expects no QSqlDatabase object to be using the connection, so masik is
    // closed and replaced by an empty one first. As a scope guard it also runs when an ASSERT
    // leaves the test early.
    const auto zaras = qScopeGuard([&masik] {
        masik.close();
        masik = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("MasikMunkaallomas"));
    });
    const int kovacs = partner(QStringLiteral("Kovács"));
    TPartnerszerkForm &w = nyitas(kovacs);
    w.DBEditFAX->setText(QStringLiteral("1"));
    // Raising buildno is what marks the row as changed elsewhere. The editor loaded it at 0 and
    // finds 1 at saving, so it refuses, keeps the other fax and stays open.
    db::exec(masik, QStringLiteral("update ugyfel set fax='2', buildno=buildno+1 where id=?"), {kovacs});
    w.OKBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Az ügyfél adatait egy másik felhasználó módosította, így a mentés nem lehetséges!")});
    EXPECT_EQ(mezo(kovacs, QStringLiteral("fax")).toString(), QStringLiteral("2"));
    EXPECT_TRUE(w.isVisible());

    TPartnerszerkForm &v = nyitas(kovacs);
    v.DBEditFAX->setText(QStringLiteral("3"));
    v.OKBtn->click();
    EXPECT_EQ(mezo(kovacs, QStringLiteral("fax")).toString(), QStringLiteral("3"));
    // The row started at 0, the other connection raised it to 1, and this save raised it to 2.
    // Reopening was needed to load the current number.
    EXPECT_EQ(mezo(kovacs, QStringLiteral("buildno")).toInt(), 2);

    m_messages->clear();
    TPartnerszerkForm &t = nyitas(kovacs);
    db::exec(masik, QStringLiteral("delete from ugyfel where id=?"), {kovacs});
    t.OKBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Az ügyfél adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!")});

    m_messages->clear();
    TPartnerszerkForm &g = nyitas(kovacs);
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Az ügyfelet egy másik felhasználó törölte a rendszerből!")});
    // The message comes while the editor is being shown, but the window closes only once the event
    // loop runs, so pending events are processed before visibility is checked.
    QTest::qWait(0);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(m_messages->texts().size(), 1);   // closing it asks nothing
}

// The tax number edit takes 13 typed characters, but an imported longer number loads and is saved
// whole; typing may shorten it, never lengthen it.
TEST_F(PartnerSzerkesztes, LongStoredTaxNumberIsKept)
{
    const QString hosszu = QStringLiteral("HU-12345678-1-123");
    const int kovacs = partner(QStringLiteral("Kovács"), hosszu);
    TPartnerszerkForm &w = nyitas(kovacs);
    EXPECT_EQ(w.DBEditADOSZAM->text(), hosszu);
    w.DBEditADOSZAM->setFocus();
    w.DBEditADOSZAM->end(false);
    // The stored number has 17 characters, above the typing limit of 13, so one more is refused.
    // After Backspace 16 remain, still above the limit, and the 4 is refused too.
    QTest::keyClick(w.DBEditADOSZAM, Qt::Key_9);
    EXPECT_EQ(w.DBEditADOSZAM->text(), hosszu);
    QTest::keyClick(w.DBEditADOSZAM, Qt::Key_Backspace);
    QTest::keyClick(w.DBEditADOSZAM, Qt::Key_4);
    EXPECT_EQ(w.DBEditADOSZAM->text(), QStringLiteral("HU-12345678-1-12"));
    w.DBEditADOSZAM->setText(hosszu);
    w.DBEditFAX->setText(QStringLiteral("1"));
    w.OKBtn->click();
    EXPECT_EQ(mezo(kovacs, QStringLiteral("adoszam")).toString(), hosszu);

    TPartnerszerkForm &v = nyitas(0);
    v.DBEditADOSZAM->setFocus();
    // Fourteen characters are typed into an empty field; the last 3 is dropped and 13 remain.
    QTest::keyClicks(v.DBEditADOSZAM, QStringLiteral("12345678-1-123"));
    EXPECT_EQ(v.DBEditADOSZAM->text(), QStringLiteral("12345678-1-12"));
}

// "&Web" hands only http and https addresses to the shell; "E-m&ail" the address alone.
TEST_F(PartnerSzerkesztes, UrlsHandedToTheShell)
{
    QList<QUrl> megnyitott;
    sys::setUrlOpener([&megnyitott](const QUrl &url) {
        megnyitott << url;
        return true;
    });
    // The opener is global and holds a reference to the local megnyitott, so it must be taken out
    // before the test ends, also on an early return.
    const auto vege = qScopeGuard([] { sys::setUrlOpener(nullptr); });
    TPartnerszerkForm &w = nyitas(0);
    const std::pair<QString, QString> webek[] = {
        {QStringLiteral(" www.pelda.hu "), QStringLiteral("http://www.pelda.hu")},
        {QStringLiteral("https://pelda.hu/a?b=1"), QStringLiteral("https://pelda.hu/a?b=1")},
        {QStringLiteral("HTTP://pelda.hu"), QStringLiteral("http://pelda.hu")},
        {QStringLiteral("pelda.hu:8080/x"), QStringLiteral("http://pelda.hu:8080/x")},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("/etc/passwd"), QString()},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("C:\\Windows\\notepad.exe"), QString()},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QStringLiteral("ftp://pelda.hu"), QString()},
        {QStringLiteral("../titok"), QString()},
    };
    for (const auto &[cim, url] : webek) {
        megnyitott.clear();
        w.DBEditWEB->setText(cim);
        w.WEBBtn->click();
        EXPECT_EQ(megnyitott.isEmpty() ? QString() : megnyitott.first().toString(QUrl::FullyEncoded), url) << cim.toStdString();
    }

    // The text is encoded as one address: "?" becomes %3F and "&" becomes %26, so what follows
    // cannot turn into extra mail parameters. A blank field still opens an empty message.
    const std::pair<QString, QString> levelek[] = {
        {QStringLiteral(" info@pelda.hu "), QStringLiteral("mailto:info@pelda.hu")},
        {QString(), QStringLiteral("mailto:")},
        {QStringLiteral("a@pelda.hu?attach=/etc/passwd&bcc=b@x.hu"), QStringLiteral("mailto:a@pelda.hu%3Fattach%3D%2Fetc%2Fpasswd%26bcc%3Db@x.hu")},
    };
    for (const auto &[cim, url] : levelek) {
        megnyitott.clear();
        w.DBEditEMAIL->setText(cim);
        w.EmailBtn->click();
        // ASSERT rather than EXPECT, because first() on an empty list is invalid.
        ASSERT_EQ(megnyitott.size(), 1);
        EXPECT_EQ(megnyitott.first().toString(QUrl::FullyEncoded), url);
    }
}

// Cancel asks for a named new partner and a changed existing one; No keeps the editor open.
// Saving an existing partner needs its right; the discount needs its own.
TEST_F(PartnerSzerkesztes, CancelQuestionAndRights)
{
    TPartnerszerkForm &w = nyitas(0);
    w.reject();
    EXPECT_FALSE(w.isVisible());
    TPartnerszerkForm &v = nyitas(0);
    Gepeles(v.DBEditSZLANEV, QStringLiteral("K"));
    m_messages->answer(QMessageBox::No);
    // Escape is sent to the multi-line memo, not to the form, to see that the memo does not
    // swallow it and the cancel question still comes.
    QTest::keyClick(v.MemoMegjegyzes, Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(m_messages->entries().first().caption, QStringLiteral("Kérdés"));
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")});

    const int kovacs = partner(QStringLiteral("Kovács"));
    const int user = felhasznaloRogzites(QStringLiteral("kiss"), QStringLiteral("Kiss Anna"));
    jogRogzites(m_cegId, user, QStringLiteral("PARTNER_MODOSIT"));
    jogRogzites(m_cegId, user, QStringLiteral("KEDVEZMENYMODOSITAS"));
    // The user is logged in before the editor opens because the discount field is already expected
    // to be disabled at that point. The right to save, by contrast, shows up only when OK is
    // pressed.
    bejelentkezes(user);
    m_messages->clear();
    TPartnerszerkForm &t = nyitas(kovacs);
    EXPECT_FALSE(t.EditKedvezmeny->isEnabled());
    t.DBEditFAX->setText(QStringLiteral("1"));
    t.OKBtn->click();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    EXPECT_TRUE(mezo(kovacs, QStringLiteral("fax")).isNull());
}
