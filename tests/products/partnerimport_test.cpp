/*
 * Runs the partner import wizard from a generated workbook to the rows it leaves in the ugyfel
 * table. A test writes the sheet, opens the wizard in mode U for new partners or M for updates,
 * lets beolvasas() go through file and column choice to the check log, and has iras() confirm the
 * writing. Between these two steps the checked rows are not yet written, which is where one test
 * changes them through a second connection. Rights are tested by logging in as a user without
 * them.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "products/partnerimport.h"
#include "products/partnernyilv.h"
#include "products/partnerszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"
#include "tests/fixture/importteszt.h"
#include "tests/fixture/testserver.h"

#include <memory>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// %1 is the sheet's row number, counted from 1; the tests fill it in with arg().
const QString Kihagyva = QStringLiteral("A táblázat %1. sora hiba miatt kihagyva!");
const QString Kesz = QStringLiteral("Az adatok beemelése befejeződött!");
const QString MasikKapcsolat = QStringLiteral("MasikMunkaallomas");

} // namespace

class PartnerImport : public CegTeszt {
protected:
    // Runs after every test, including those that did not open the second connection. The
    // connection is closed before it is removed, as Qt expects no use of it at that point, and the
    // wizard goes before the base fixture.
    void TearDown() override
    {
        m_form.reset();
        db::close(MasikKapcsolat);
        QSqlDatabase::removeDatabase(MasikKapcsolat);
        CegTeszt::TearDown();
    }
    // Replaces the wizard of an earlier call, so a reference from that call must not be used any
    // more.
    TPartnerImportForm &nyitas(QChar mod)
    {
        m_form = std::make_unique<TPartnerImportForm>(mod);
        m_form->show();
        return *m_form;
    }
    // Takes the wizard from the file page to the end of the check and returns its log. The columns
    // are set on page 2, and the second step forward then reads rows elso to utolso. If page 2 is
    // not reached, the failure shows the messages that appeared. Column letters are paired with
    // the names of their combos.
    QStringList beolvasas(TPartnerImportForm &w, const QString &fajl, int elso, int utolso, const QList<std::pair<QString, QString>> &oszlopok)
    {
        ImportFajl(w, fajl, elso, utolso);
        w.TovabbBtnClick();
        EXPECT_EQ(w.Oldal(), 2) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
        for (const auto &[nev, betu] : oszlopok)
            OszlopBetu(w.Oszlop(nev), betu);
        w.TovabbBtnClick();
        return ImportNaplo(w);
    }
    void iras(TPartnerImportForm &w)
    {
        // A wizard that stopped at page 3 needs one more confirmation to reach page 4; one already
        // there skips this. The answer is queued before the click, since the question comes up
        // during it.
        if (w.Oldal() == 3) {
            m_messages->answer(QMessageBox::Yes);
            w.TovabbBtnClick();
        }
        // A fatal assertion leaves just this helper, not the calling test, and it needs a void
        // function.
        ASSERT_EQ(w.Oldal(), 4);
        // From here the recorder holds the messages of the writing alone, beginning with the
        // confirmation question.
        m_messages->clear();
        m_messages->answer(QMessageBox::Yes);
        w.TovabbBtnClick();
    }
    int partner(const QString &nev)
    {
        return db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev, szlavaros) values (?, 'Pécs') returning id"), {nev}).toInt();
    }
    QStringList partnerek()
    {
        // concat_ws() skips nulls, which would shift the later fields to the left, so nulls become
        // "-". The cast prints the discount without padding zeros, and ordering by id gives the
        // order of insertion.
        return sorok(QStringLiteral("select concat_ws('|', szlanev, coalesce(szlaorszag, '-'), coalesce(szlavaros, '-'), coalesce(posnev, '-'), "
                                    "coalesce(posorszag, '-'), coalesce(posvaros, '-'), kedvezmeny::float8, coalesce(telefon, '-'), buildno) "
                                    "from ugyfel order by id"));
    }

    QTemporaryDir m_mappa;
    std::unique_ptr<TPartnerImportForm> m_form;
};

// New partners: the name rules, the discount read as a percentage when its cell is formatted so,
// the default country and the billing address copied to the mailing one; hostile text as read.
TEST_F(PartnerImport, NewPartnersEachRuleInOrder)
{
    // Already there when the import runs, so that "meglévő bt" in row 6 is reported as a duplicate
    // although its case differs.
    partner(QStringLiteral("Meglévő Bt"));
    // Five letters over the limit of 40: the import must cut the name and keep the row.
    const QString varos45 = QString(45, QLatin1Char('V'));
    // A name, B city, C discount, D phone.
    const QString fajl = XlsFajl(m_mappa.path(), QStringLiteral("uj"), {
        {"Alfa Kft", "Budapest", XlsCella::Szazalek(0.035), ""},
        {"Béta", "", 3.5, ""},
        {"Gamma", "", 150, ""},
        {"Delta", "", -5, ""},
        {"Epszilon", "", "abc", ""},
        {"meglévő bt", "", "", ""},
        {"", "Szeged", 1, ""},
        {"Zéta", varos45, "", ""},
        {"1 or 1=1", "O'Brien; 100%_", "", "=A1"},
    });
    TPartnerImportForm &w = nyitas(QLatin1Char('U'));
    // The log follows the sheet row by row and, inside a row, column by column, as A6 before C6
    // shows. Of the nine rows just the nameless seventh is skipped; the others get a message and
    // are imported.
    EXPECT_EQ(beolvasas(w, fajl, 1, 9,
                        {{QStringLiteral("OszlopSzlaNev"), "A"}, {QStringLiteral("OszlopSzlaVaros"), "B"}, {QStringLiteral("OszlopKedvezmeny"), "C"},
                         {QStringLiteral("OszlopTelefon"), "D"}}),
              (QStringList{QStringLiteral("Hibás cella (C3): a kedvezmény mértéke nem haladhatja meg a 100%-ot!"),
                           QStringLiteral("Hibás cella (C5): hiányzó/érvénytelen kedvezményérték!"),
                           QStringLiteral("Lehetséges duplikáció (A6): már van ilyen nevű ügyfél!"),
                           QStringLiteral("Hibás cella (C6): hiányzó/érvénytelen kedvezményérték!"),
                           QStringLiteral("Hibás cella (A7): hiányzó/érvénytelen megnevezés!"), Kihagyva.arg(7),
                           QStringLiteral("Csonkított cella (B8): 40 betűnél hosszabb városnév!"),
                           QStringLiteral("Hibás cella (C8): hiányzó/érvénytelen kedvezményérték!"),
                           QStringLiteral("Hibás cella (C9): hiányzó/érvénytelen kedvezményérték!")}));
    iras(w);
    EXPECT_EQ(m_messages->texts().last(), Kesz);
    const QString v40(40, QLatin1Char('V'));
    // 0.035 in a percentage cell and a plain 3.5 both become 3.5; 150 is lowered to 100, -5 stays,
    // and "abc" or an empty cell gives 0. Eight of nine rows arrive after the existing partner.
    // The possible duplicate is among them, as it is merely reported.
    EXPECT_EQ(partnerek(), (QStringList{
                               QStringLiteral("Meglévő Bt|-|Pécs|-|-|-|0|-|0"),
                               QStringLiteral("Alfa Kft|Magyarország|Budapest|Alfa Kft|Magyarország|Budapest|3.5|-|0"),
                               QStringLiteral("Béta|Magyarország|-|Béta|Magyarország|-|3.5|-|0"),
                               QStringLiteral("Gamma|Magyarország|-|Gamma|Magyarország|-|100|-|0"),
                               QStringLiteral("Delta|Magyarország|-|Delta|Magyarország|-|-5|-|0"),
                               QStringLiteral("Epszilon|Magyarország|-|Epszilon|Magyarország|-|0|-|0"),
                               QStringLiteral("meglévő bt|Magyarország|-|meglévő bt|Magyarország|-|0|-|0"),
                               QStringLiteral("Zéta|Magyarország|%1|Zéta|Magyarország|%1|0|-|0").arg(v40),
                               QStringLiteral("1 or 1=1|Magyarország|O'Brien; 100%_|1 or 1=1|Magyarország|O'Brien; 100%_|0|=A1|0"),
                           }));
}

// Updates by the partner code: only the chosen columns change; a code that is no whole number or
// no partner drops its row; a partner changed by another workstation since the check rolls the
// import back, a deleted one is passed over.
TEST_F(PartnerImport, UpdatesByCode)
{
    struct Eset {
        const char *nev;
        QString masik;   // %1: the second partner
        QStringList uzenetek;
        QString vart;
    };
    // Both partners start with Pécs and buildno 0. Undisturbed, each gets its new city and buildno
    // 1. After a foreign change even Egy keeps Pécs and 0, although its own row was not touched,
    // because the whole import is undone. After a deletion Egy is still updated and the run ends
    // normally.
    const Eset esetek[] = {
        {"nobody else", QString(), {Kesz}, QStringLiteral("Egy|Pécs|Győr|1,Kettő|Pécs|Eger|1")},
        {"changed", QStringLiteral("update ugyfel set szlavaros='Vác', buildno=buildno+1 where id=%1"),
         {QStringLiteral("Az ügyfél adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"),
          QStringLiteral("Az adatok beemelése során hiba lépett fel, a művelet megszakítva!")},
         QStringLiteral("Egy|Pécs|Pécs|0,Kettő|Vác|Pécs|1")},
        {"deleted", QStringLiteral("delete from ugyfel where id=%1"), {Kesz}, QStringLiteral("Egy|Pécs|Győr|1")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Every case starts from an empty table; the new ids are taken from the inserts, as the
        // sheet needs the current codes.
        db::exec(mainDb(), QStringLiteral("delete from ugyfel"));
        const int egy = partner(QStringLiteral("Egy"));
        const int ketto = partner(QStringLiteral("Kettő"));
        db::exec(mainDb(), QStringLiteral("update ugyfel set posvaros='Pécs'"));
        // The first code is a number cell and the last a text cell holding digits; both must be
        // accepted. The three between them cover a word, an unknown code and a text that merely
        // starts with a digit.
        const QString fajl = XlsFajl(m_mappa.path(), QStringLiteral("modositas"),
                                     {{egy, "Győr"}, {"abc", "X"}, {99999, "X"}, {"1 or 1=1", "X"}, {QString::number(ketto), "Eger"}});
        TPartnerImportForm &w = nyitas(QLatin1Char('M'));
        OszlopBetu(w.OszlopAzo, QStringLiteral("A"));
        EXPECT_EQ(beolvasas(w, fajl, 1, 5, {{QStringLiteral("OszlopPosVaros"), "B"}}),
                  (QStringList{QStringLiteral("Hibás cella (A2): hiányzó/érvénytelen ügyfélkód!"), Kihagyva.arg(2),
                               QStringLiteral("Hibás cella (A3): nincs ilyen ügyfélkód a rendszerben!"), Kihagyva.arg(3),
                               QStringLiteral("Hibás cella (A4): hiányzó/érvénytelen ügyfélkód!"), Kihagyva.arg(4)}));
        // The change has to fall between the check and the writing: made earlier, the check would
        // already have seen it.
        if (!e.masik.isEmpty()) {
            const db::OpenResult opened = db::open(MasikKapcsolat, TestServer::instance().params(m_database));
            ASSERT_TRUE(opened.ok);
            db::exec(db::connection(MasikKapcsolat), e.masik.arg(ketto));
        }
        iras(w);
        // mid(1) drops the confirmation question, which is the first message recorded by iras().
        EXPECT_EQ(m_messages->texts().mid(1), e.uzenetek);
        EXPECT_EQ(sorok(QStringLiteral("select concat_ws('|', szlanev, szlavaros, posvaros, buildno) from ugyfel order by id")).join(QLatin1Char(',')),
                  e.vart);
    }
}

// Without the right of changing discounts the discount column cannot be chosen, and new partners get 0.
TEST_F(PartnerImport, DiscountNeedsItsRight)
{
    // The entry recorded for this user leaves them without the right, as the disabled combo below
    // shows.
    const int felhasznalo = felhasznaloRogzites(QStringLiteral("kedvezmeny"), QStringLiteral("Kedvezmény Nélkül"));
    jogRogzites(m_cegId, felhasznalo, QStringLiteral("KEDVEZMENYMODOSITAS"));
    bejelentkezes(felhasznalo);
    // Stored before the wizard opens, so that the combo staying at -1 shows the stored choice
    // being ignored and not merely absent.
    RegIras(true, QStringLiteral("Partnerimport"), QStringLiteral("OszlopKedvezmeny"), QStringLiteral("B"));
    const QString fajl = XlsFajl(m_mappa.path(), QStringLiteral("kedvezmeny"), {{"Alfa", 20}});
    TPartnerImportForm &w = nyitas(QLatin1Char('U'));
    EXPECT_FALSE(w.OszlopKedvezmeny->isEnabled());
    EXPECT_EQ(w.OszlopKedvezmeny->currentIndex(), -1);
    // Without a discount column nothing is logged about it, whereas an empty cell in a chosen
    // column would be. The 20 in column B is simply not read.
    EXPECT_EQ(beolvasas(w, fajl, 1, 1, {{QStringLiteral("OszlopSzlaNev"), "A"}}), QStringList());
    iras(w);
    EXPECT_EQ(sorok(QStringLiteral("select szlanev, kedvezmeny::float8 from ugyfel")), QStringList{QStringLiteral("Alfa 0")});
    // The stored choice is kept for a user who holds the right.
    EXPECT_EQ(RegOlvas(true, QStringLiteral("Partnerimport"), QStringLiteral("OszlopKedvezmeny"), QString()), QStringLiteral("B"));
}

// The register's two items open the wizard in their modes after the import right.
TEST_F(PartnerImport, RegisterItemsNeedTheirRight)
{
    auto nyilv = std::make_unique<TPartnernyilvForm>();
    nyilv->Szures->SzuresTorlese();
    nyilv->show();
    const std::pair<QString, QString> elemek[] = {
        {QStringLiteral("Új partnerek beemelése"), QStringLiteral("Új partnerek beemelése")},
        {QStringLiteral("Meglévő partnerek adatainak frissítése"), QStringLiteral("Meglévő partnerek adatainak frissítése")},
    };
    for (const auto &[elem, cim] : elemek) {
        SCOPED_TRACE(elem.toStdString());
        // The handler closes the wizard again with reject(), so trigger() can return and the next
        // item can be tried.
        HaMegnyilik([&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), cim);
            d->reject();
        });
        MenuElem(nyilv->EgyebMenu, elem)->trigger();
        EXPECT_FALSE(NemNyiltMeg());
    }
    // The user changes while the register is already open, so the refusal shows that the right is
    // asked for when the item is triggered.
    const int felhasznalo = felhasznaloRogzites(QStringLiteral("import"), QStringLiteral("Import Nélkül"));
    jogRogzites(m_cegId, felhasznalo, QStringLiteral("PARTNER_XLS_IMPORT"));
    bejelentkezes(felhasznalo);
    m_messages->clear();
    // Here the handler must not run: it would record a failure, and NemNyiltMeg() is expected to
    // be true afterwards.
    HaMegnyilik([](QDialog *) { ADD_FAILURE() << "opened without the right"; });
    MenuElem(nyilv->EgyebMenu, elemek[1].first)->trigger();
    EXPECT_TRUE(NemNyiltMeg());
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    nyilv.reset();
}
