#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "products/termekimport.h"
#include "products/termeknyilv.h"
#include "core/filters/termekszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/importteszt.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/scripted.h"
#include "tests/fixture/testserver.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString Kihagyva = QStringLiteral("A táblázat %1. sora hiba miatt kihagyva!");
const QString NincsSor = QStringLiteral("A táblázat egyetlen beemelhető sort sem tartalmaz!");
const QString Hibaval = QStringLiteral("Az adatok beemelése során hiba lépett fel, a művelet megszakítva!");
const QString Kesz = QStringLiteral("Az adatok beemelése befejeződött!");
const QString MasikKapcsolat = QStringLiteral("MasikMunkaallomas");

} // namespace

// The product import over sheets made by LibreOffice; VAT key 1 is the default 27 %, prices with two
// decimals, quantities with none.
class TermekImport : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        Futas.EgysegarTizedes = 2;
        Futas.MennyisegTizedes = 0;
    }
    void TearDown() override
    {
        m_form.reset();
        db::close(MasikKapcsolat);
        QSqlDatabase::removeDatabase(MasikKapcsolat);
        KeszletTeszt::TearDown();
    }

    QString lap(const QString &nev, const XlsLap &sorok) { return XlsFajl(m_mappa.path(), nev, sorok); }

    TTermekImportForm &nyitas(QChar mod)
    {
        m_form = std::make_unique<TTermekImportForm>(mod);
        m_form->show();
        return *m_form;
    }
    // Page 1 (and the key of an update), page 2's columns, then the reading; the log.
    QStringList beolvasas(TTermekImportForm &w, const QString &fajl, int elso, int utolso,
                          const QList<std::pair<QComboBox *, QString>> &oszlopok, int kulcs = 0, const QString &kulcsOszlop = QStringLiteral("A"))
    {
        ImportFajl(w, fajl, elso, utolso);
        if (w.ImportMod == QLatin1Char('M')) {
            w.TermekAzonCombo->setCurrentIndex(kulcs);
            OszlopBetu(w.OszlopAzo, kulcsOszlop);
        }
        w.TovabbBtnClick();
        EXPECT_EQ(w.Oldal(), 2) << m_messages->texts().join(QLatin1Char('\n')).toStdString();
        for (const auto &[combo, betu] : oszlopok)
            OszlopBetu(combo, betu);
        w.TovabbBtnClick();
        return ImportNaplo(w);
    }
    // On to the preview (the log's question answered) and the final write's question answered Yes.
    void iras(TTermekImportForm &w)
    {
        if (w.Oldal() == 3) {
            m_messages->answer(QMessageBox::Yes);
            w.TovabbBtnClick();
        }
        ASSERT_EQ(w.Oldal(), 4);
        m_messages->clear();
        m_messages->answer(QMessageBox::Yes);
        w.TovabbBtnClick();
    }
    QStringList termekek(const QString &feltetel = QStringLiteral("true"))
    {
        return sorok(QStringLiteral("select concat_ws('|', megnevezes, mee, nettoar::float8, bruttoar::float8, afakod, coalesce(termekkod, '-'), "
                                    "coalesce(keszletkezeles, '-'), minkeszlet::float8, "
                                    "coalesce((select c.megnevezes from csoportok c where c.id=t.csoport1), '-'), coalesce(megjegyzes, '-'), buildno) "
                                    "from termek t where %1 order by id")
                         .arg(feltetel));
    }
    QSqlDatabase masikKapcsolat()
    {
        const db::OpenResult opened = db::open(MasikKapcsolat, TestServer::instance().params(m_database));
        EXPECT_TRUE(opened.ok) << opened.errorText.toStdString();
        return db::connection(MasikKapcsolat);
    }

    QTemporaryDir m_mappa;
    std::unique_ptr<TTermekImportForm> m_form;
};

// New products, row by row: each rule's log line and its effect on the row, then the rows written.
TEST_F(TermekImport, NewProductsEachRuleInOrder)
{
    BeallitasIras(Beall::AzonosTermeknevTiltas, QStringLiteral("1"));
    BeallitasIras(Beall::AzonosTermekkodTiltas, QStringLiteral("1"));
    db::exec(mainDb(), QStringLiteral("insert into termek (megnevezes, mee, nettoar, bruttoar, afakod, termekkod) values ('Meglévő', 'db', 1, 1, 1, 'K-1')"));
    const QString hosszu = QString(120, QLatin1Char('N'));
    // A name, B unit, C net price, D VAT key, E code, F group, G no stock keeping, H minimum, I comment.
    const QString fajl = lap(QStringLiteral("uj"), {
        {"Megnevezés", "Mee", "Nettó", "ÁFA", "Kód", "Csoport", "Nincs", "Min", "Megjegyzés"},
        {"Alma", "kg", 100, "27%", "A-1", "", "", 3, ""},
        {hosszu, "db", 10, "5%", "", "", "", "", ""},
        {"", "db", 10, "27%", "", "", "", "", ""},
        {"alma", "db", 10, "27%", "", "", "", "", ""},
        {"Meglévő", "db", 10, "27%", "", "", "", "", ""},
        {"Körte", "", 10, "27%", "", "", "", "", ""},
        {"Barack", "db", "abc", "27%", "", "", "", "", ""},
        {"Dinnye", "db", 1e11, "27%", "", "", "", "", ""},
        {"Szilva", "db", 10, "nincs ilyen", "", "", "", "", ""},
        {"Meggy", "db", 10, "27%", "k-1", "", "", "", ""},
        {"Eper", "db", 10, "AAM", "", "", "x", 5, ""},
        {"Málna", "db", 12.125, "Alanyi adómentes", "", "Bogyós", "", 5, "első\nmásodik"},
    });
    TTermekImportForm &w = nyitas(QLatin1Char('U'));
    const QStringList naplo = beolvasas(w, fajl, 2, 13,
                                        {{w.OszlopMegnevezes, "A"}, {w.OszlopMee, "B"}, {w.OszlopNettoar, "C"}, {w.OszlopAfakulcs, "D"},
                                         {w.OszlopTermekkod, "E"}, {w.OszlopCsoport1, "F"}, {w.OszlopKeszletkezeles, "G"},
                                         {w.OszlopMinKeszlet, "H"}, {w.OszlopMegjegyzes, "I"}});
    EXPECT_EQ(naplo, (QStringList{
                         QStringLiteral("Csonkított cella (A3): 100 betűnél hosszabb megnevezés!"),
                         QStringLiteral("Hibás cella (A4): hiányzó/érvénytelen megnevezés!"), Kihagyva.arg(4),
                         QStringLiteral("Hibás cella (A5): már létező megnevezés!"), Kihagyva.arg(5),
                         QStringLiteral("Hibás cella (A6): már létező megnevezés!"), Kihagyva.arg(6),
                         QStringLiteral("Hibás cella (B7): hiányzó/érvénytelen mennyiségi egység!"), Kihagyva.arg(7),
                         QStringLiteral("Hibás cella (C8): hiányzó/érvénytelen nettó egységár!"),
                         QStringLiteral("Hibás sor (9): túl nagy egységár!"),
                         QStringLiteral("Hibás cella (D10): hiányzó/érvénytelen ÁFA kulcs megnevezés!"), Kihagyva.arg(10),
                         QStringLiteral("Hibás cella (E11): már létező termékkód!"), Kihagyva.arg(11),
                     }));
    EXPECT_EQ(w.LabelFolyamatjelzo->text(), QStringLiteral("Sorok beolvasása kész (12 db)"));
    iras(w);
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Biztos benne, hogy a táblázatban szereplő adatokat szeretné beemelni a "
                                                               "terméknyilvántartásba?\n(Figyelem: A művelet nem visszavonható!)"),
                                                Kesz}));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(termekek(QStringLiteral("megnevezes<>'Meglévő'")),
              (QStringList{
                  QStringLiteral("Alma|kg|100|127|1|A-1|T|3|-|-|0"),
                  QString(100, QLatin1Char('N')) + QStringLiteral("|db|10|10.5|3|-|T|0|-|-|0"),
                  QStringLiteral("Barack|db|0|0|1|-|T|0|-|-|0"),
                  QStringLiteral("Dinnye|db|0|0|1|-|T|0|-|-|0"),
                  QStringLiteral("Eper|db|10|10|6|-|-|0|-|-|0"),
                  QStringLiteral("Málna|db|12.13|12.13|6|-|T|5|Bogyós|első\nmásodik|0"),
              }));
}

// A sheet longer than a block of rows: a name taken by a row read before counts whether that row
// stands in the same block or in an earlier one, and a code already in the register as well; the
// rows accepted are written in their order, the shelves of the new products with them.
TEST_F(TermekImport, DuplicatesAcrossTheBlocksOfRows)
{
    BeallitasIras(Beall::AzonosTermeknevTiltas, QStringLiteral("1"));
    BeallitasIras(Beall::AzonosTermekkodTiltas, QStringLiteral("1"));
    BeallitasIras(Beall::PolchelyKezelese, QStringLiteral("1"));
    db::exec(mainDb(), QStringLiteral("insert into termek (megnevezes, mee, nettoar, bruttoar, afakod, termekkod) values ('Meglévő', 'db', 1, 1, 1, 'K-1')"));
    XlsLap tabla;
    for (int i = 1; i <= 503; ++i)
        tabla << QList<XlsCella>{QStringLiteral("Termék %1").arg(i), QStringLiteral("T-%1").arg(i), QStringLiteral("P-%1").arg(i)};
    tabla[2][0] = QStringLiteral("termék 1");     // the same block
    tabla[500][0] = QStringLiteral("TERMÉK 2");   // the first row of the second block
    tabla[501][1] = QStringLiteral("k-1");        // the register's code
    tabla[502][0] = QStringLiteral("termék 502");
    TTermekImportForm &w = nyitas(QLatin1Char('U'));
    EXPECT_EQ(beolvasas(w, lap(QStringLiteral("hosszu"), tabla), 1, 503,
                        {{w.OszlopMegnevezes, "A"}, {w.OszlopTermekkod, "B"}, {w.OszlopPolchely, "C"}}),
              (QStringList{QStringLiteral("Hibás cella (A3): már létező megnevezés!"), Kihagyva.arg(3),
                           QStringLiteral("Hibás cella (A501): már létező megnevezés!"), Kihagyva.arg(501),
                           QStringLiteral("Hibás cella (B502): már létező termékkód!"), Kihagyva.arg(502)}));
    EXPECT_EQ(w.ElonezetSorok(), 500);
    iras(w);
    EXPECT_EQ(m_messages->texts().value(1), Kesz);
    const QStringList irtak = sorok(QStringLiteral("select t.megnevezes || ' ' || t.termekkod || ' ' || p.azonosito from termek t "
                                                   "join polchely p on p.termekid=t.id where t.megnevezes<>'Meglévő' order by t.id"));
    ASSERT_EQ(irtak.size(), 500);
    EXPECT_EQ(irtak.mid(0, 3), (QStringList{QStringLiteral("Termék 1 T-1 P-1"), QStringLiteral("Termék 2 T-2 P-2"), QStringLiteral("Termék 4 T-4 P-4")}));
    EXPECT_EQ(irtak.mid(497), (QStringList{QStringLiteral("Termék 499 T-499 P-499"), QStringLiteral("Termék 500 T-500 P-500"),
                                          QStringLiteral("termék 502 T-503 P-503")}));
}

// The dependent price comes from the VAT key whenever one is known, the default key too when no VAT
// column is chosen: from the net price, or from the gross when only that column is chosen.
TEST_F(TermekImport, PriceCompletionWithTheDefaultKey)
{
    const QString fajl = lap(QStringLiteral("ar"), {{"Egyes", 1000}, {"Kettes", 127}});
    struct Eset {
        const char *nev;
        bool brutto;
        QString vart;
    };
    const Eset esetek[] = {
        {"net column", false, QStringLiteral("Egyes|db|1000|1270|1|-|T|0|-|-|0")},
        {"gross column", true, QStringLiteral("Kettes|db|100|127|1|-|T|0|-|-|0")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        db::exec(mainDb(), QStringLiteral("delete from termek"));
        TTermekImportForm &w = nyitas(QLatin1Char('U'));
        const int sor = e.brutto ? 2 : 1;
        EXPECT_EQ(beolvasas(w, fajl, sor, sor,
                            {{w.OszlopMegnevezes, "A"}, {w.OszlopNettoar, e.brutto ? "" : "B"}, {w.OszlopBruttoar, e.brutto ? "B" : ""}}),
                  QStringList());
        iras(w);
        EXPECT_EQ(termekek(), QStringList{e.vart});
    }
}

// Updates found by each key: only the chosen columns change; the key lines drop their rows.
TEST_F(TermekImport, UpdatesByKeyWriteOnlyTheChosenColumns)
{
    BeallitasIras(Beall::AzonosTermekkodTiltas, QStringLiteral("1"));
    const int alma = termek(QStringLiteral("Alma"));
    const int korte = termek(QStringLiteral("Körte"));
    termek(QStringLiteral("Iker"));
    termek(QStringLiteral("Iker"));
    db::exec(mainDb(), QStringLiteral("update termek set termekkod='K-'||id, megjegyzes='marad'"));
    // A key, B net price, C product code.
    const QString fajl = lap(QStringLiteral("modositas"), {
        {alma, 200, QStringLiteral("K-%1").arg(alma)},
        {"12a", 1, "X"},
        {"1 or 1=1", 1, "X"},
        {99999, 1, "X"},
        {"", 1, "X"},
        {QString::number(korte), 300, "Új kód"},
    });
    TTermekImportForm &w = nyitas(QLatin1Char('M'));
    EXPECT_EQ(beolvasas(w, fajl, 1, 6, {{w.OszlopNettoar, "B"}, {w.OszlopTermekkod, "C"}}),
              (QStringList{QStringLiteral("Hibás cella (A2): hiányzó/érvénytelen termék azonosító mező!"), Kihagyva.arg(2),
                           QStringLiteral("Hibás cella (A3): hiányzó/érvénytelen termék azonosító mező!"), Kihagyva.arg(3),
                           QStringLiteral("Hibás cella (A4): azonosító alapján nem található termék!"), Kihagyva.arg(4),
                           QStringLiteral("Hibás cella (A5): hiányzó/érvénytelen termék azonosító mező!"), Kihagyva.arg(5)}));
    iras(w);
    EXPECT_EQ(m_messages->texts().last(), Kesz);
    EXPECT_EQ(termekek(QStringLiteral("megnevezes<>'Iker'")),
              (QStringList{QStringLiteral("Alma|db|200|254|1|K-%1|T|0|-|marad|1").arg(alma), QStringLiteral("Körte|db|300|381|1|Új kód|T|0|-|marad|1")}));

    // By name: a name two products share, and text that would be a pattern matches nothing.
    const QString nevek = lap(QStringLiteral("nevek"), {{"Iker", 5}, {"%", 5}, {"_lma", 5}, {"alma", 7}});
    TTermekImportForm &n = nyitas(QLatin1Char('M'));
    EXPECT_EQ(beolvasas(n, nevek, 1, 4, {{n.OszlopNettoar, "B"}, {n.OszlopTermekkod, ""}}, 1),
              (QStringList{QStringLiteral("Hibás cella (A1): rossz (több termékre mutató) azonosító!"), Kihagyva.arg(1),
                           QStringLiteral("Hibás cella (A2): azonosító alapján nem található termék!"), Kihagyva.arg(2),
                           QStringLiteral("Hibás cella (A3): azonosító alapján nem található termék!"), Kihagyva.arg(3)}));
    iras(n);
    EXPECT_EQ(termekek(QStringLiteral("megnevezes='Alma'")), QStringList{QStringLiteral("Alma|db|7|8.89|1|K-%1|T|0|-|marad|2").arg(alma)});
}

// Hostile text reaches the database as read, in names, codes and comments.
TEST_F(TermekImport, HostileTextIsStoredAsRead)
{
    const QStringList szovegek{QStringLiteral("O'Brien"), QStringLiteral("100%"), QStringLiteral("a_b"), QStringLiteral("x;y"),
                               QStringLiteral("=A1"), QStringLiteral("1 or 1=1"), QStringLiteral("'); drop table x;--")};
    XlsLap cellak;
    for (const QString &s : szovegek)
        cellak.append({s, s, s});
    const QString fajl = lap(QStringLiteral("ellenseges"), cellak);
    BeallitasIras(Beall::AzonosTermeknevTiltas, QStringLiteral("1"));
    TTermekImportForm &w = nyitas(QLatin1Char('U'));
    EXPECT_EQ(beolvasas(w, fajl, 1, int(szovegek.size()), {{w.OszlopMegnevezes, "A"}, {w.OszlopTermekkod, "B"}, {w.OszlopMegjegyzes, "C"}}),
              QStringList());
    iras(w);
    EXPECT_EQ(sorok(QStringLiteral("select megnevezes from termek order by id")), szovegek);
    EXPECT_EQ(sorok(QStringLiteral("select termekkod from termek order by id")), szovegek);
    EXPECT_EQ(sorok(QStringLiteral("select megjegyzes from termek order by id")), szovegek);
}

// Another workstation between the check and the write: a product changed since it was read rolls the
// import back with the editor's message, a deleted one is passed over, and a name taken or a VAT key
// deleted meanwhile fails the repeated test. Warnings come after the rollback.
TEST_F(TermekImport, AnotherWorkstationBeforeTheWrite)
{
    BeallitasIras(Beall::AzonosTermeknevTiltas, QStringLiteral("1"));
    struct Eset {
        const char *nev;
        QChar mod;
        QString masik;   // what the other workstation does; %1 the second product
        QStringList uzenetek;
        QString vart;    // the products afterwards
    };
    const Eset esetek[] = {
        {"changed", QLatin1Char('M'), QStringLiteral("update termek set nettoar=5, buildno=buildno+1 where id=%1"),
         {QStringLiteral("A termék adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"), Hibaval},
         QStringLiteral("Alma 0 0|Körte 5 1")},
        {"deleted", QLatin1Char('M'), QStringLiteral("delete from termek where id=%1"), {Kesz}, QStringLiteral("Alma 50 1")},
        {"name taken", QLatin1Char('U'), QStringLiteral("insert into termek (megnevezes, mee, nettoar, bruttoar, afakod) values ('Új', 'db', 0, 0, 1)"),
         {QStringLiteral("Már létező megnevezés!"), Hibaval}, QStringLiteral("Alma 0 0|Körte 0 0|Új 0 0")},
        // Last: the default VAT key of the new rows stays deleted.
        {"VAT key deleted", QLatin1Char('U'), QStringLiteral("delete from afakulcs where id=1"),
         {QStringLiteral("Az ÁFA kulcs nem található meg az ÁFA törzsben!"), Hibaval}, QStringLiteral("Alma 0 0|Körte 0 0")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        db::exec(mainDb(), QStringLiteral("delete from termek"));
        const int alma = termek(QStringLiteral("Alma"));
        const int korte = termek(QStringLiteral("Körte"));
        const QString fajl = lap(QStringLiteral("masik"), {{alma, 50, "Új"}, {korte, 60, "Másik új"}});
        TTermekImportForm &w = nyitas(e.mod);
        if (e.mod == QLatin1Char('M'))
            EXPECT_EQ(beolvasas(w, fajl, 1, 2, {{w.OszlopNettoar, "B"}}), QStringList());
        else
            EXPECT_EQ(beolvasas(w, fajl, 1, 1, {{w.OszlopMegnevezes, "C"}}), QStringList());
        db::exec(masikKapcsolat(), e.masik.contains(QLatin1String("%1")) ? e.masik.arg(korte) : e.masik);
        iras(w);
        EXPECT_EQ(m_messages->texts().mid(1), e.uzenetek);
        EXPECT_EQ(sorok(QStringLiteral("select megnevezes, nettoar::float8, buildno from termek order by id")).join(QLatin1Char('|')), e.vart);
        EXPECT_EQ(w.result(), e.uzenetek.last() == Kesz ? QDialog::Accepted : QDialog::Rejected);
    }
}

// Page 1 refuses what is no readable .xls workbook, by its name and then by its content.
TEST_F(TermekImport, FirstPageRefusesFiles)
{
    const QString jo = lap(QStringLiteral("jo"), {{"Alma"}});
    const auto fajl = [this](const QString &nev, const QByteArray &tartalom) {
        QFile f(m_mappa.filePath(nev));
        f.open(QIODevice::WriteOnly);
        f.write(tartalom);
        return f.fileName();
    };
    QFile joFajl(jo);
    joFajl.open(QIODevice::ReadOnly);
    const QByteArray joTartalom = joFajl.readAll();
    // A directory entry beside the workbook's whose name length is beyond the 64 bytes it holds.
    QByteArray hosszuNev = joTartalom;
    const qsizetype compObj = joTartalom.indexOf(QByteArray("C\0o\0m\0p\0O\0b\0j\0", 14)) - 2;
    ASSERT_GT(compObj, 0);
    hosszuNev[compObj + 0x40] = hosszuNev[compObj + 0x41] = char(0xFF);
    const QString minta = QStringLiteral(DULVEMO_SOURCE_DIR "/tests/fixture/xls/");
    const QString xlsx = QStringLiteral("A megadott fájl nem XLS, hanem XLSX formátumú!\nNyissa meg az állományt egy táblázatkezelőben és a Mentés "
                                        "másként funkciót használva mentse le a táblázatot hagyományos XLS formátumban!");
    const QString nemXls = QStringLiteral("A megadott fájl nem Excel (XLS) formátumú!");
    struct Eset {
        const char *nev;
        QString utvonal;
        QString uzenet;   // empty: accepted
    };
    const Eset esetek[] = {
        {"no file", QString(), QStringLiteral("Kérem, adja meg, hogy mely Excel fájl adatait szeretné beemelni!")},
        {"missing", m_mappa.filePath(QStringLiteral("nincs.xls")), QStringLiteral("A megadott fájl nem található!")},
        {"xlsx by name", fajl(QStringLiteral("a.XlsX"), "x"), xlsx},
        {"other name", fajl(QStringLiteral("a.xls.bak"), joTartalom), nemXls},
        {"csv", fajl(QStringLiteral("a.csv"), "a;b"), nemXls},
        {"xlsx content", fajl(QStringLiteral("zip.xls"), [&] {
             QFile f(minta + QStringLiteral("munkafuzet.xlsx"));
             f.open(QIODevice::ReadOnly);
             return f.readAll();
         }()),
         xlsx},
        {"password", minta + QStringLiteral("jelszavas.xls"), QStringLiteral("A megadott Excel fájl jelszóval védett, így nem olvasható be!")},
        {"truncated", fajl(QStringLiteral("csonka.xls"), joTartalom.left(joTartalom.size() - 700)), nemXls},
        {"random bytes", fajl(QStringLiteral("zaj.xls"), QByteArray(6000, '\x5a')), nemXls},
        {"entry name too long", fajl(QStringLiteral("hosszunev.xls"), hosszuNev), nemXls},
        {"DIFAT looping as far as its FAT count", fajl(QStringLiteral("korbe.xls"), RongaltXls(joTartalom, XlsRongalas::TulNagyFat)), nemXls},
        {"upper-case name", fajl(QStringLiteral("NAGY.XLS"), joTartalom), QString()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        TTermekImportForm &w = nyitas(QLatin1Char('U'));
        m_messages->clear();
        ImportFajl(w, e.utvonal, 2, 2);
        w.TovabbBtnClick();
        EXPECT_EQ(m_messages->texts(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        EXPECT_EQ(w.Oldal(), e.uzenet.isEmpty() ? 2 : 1);
    }
}

// The first run offers rows 2 to 2 and no columns but the key "A"; a start row of 0 becomes 1; an end
// row before the start reads nothing and goes straight to an empty preview, whose write refuses.
// Back and forth re-reads the sheet; the choices are kept for the next run.
TEST_F(TermekImport, FirstRunRowsAndAnEmptyRange)
{
    const QString fajl = lap(QStringLiteral("ures"), {{"Alma"}, {"Körte"}});
    TTermekImportForm &w = nyitas(QLatin1Char('M'));
    EXPECT_EQ(w.EditInduloSor->text(), QStringLiteral("2"));
    EXPECT_EQ(w.EditZaroSor->text(), QStringLiteral("2"));
    EXPECT_EQ(w.OszlopAzo->currentText(), QStringLiteral("A"));
    EXPECT_EQ(w.OszlopMegnevezes->currentIndex(), -1);
    EXPECT_EQ(w.OszlopNettoar->count(), 257);
    EXPECT_EQ(w.OszlopNettoar->itemText(256), QStringLiteral("IV"));
    EXPECT_TRUE(w.VisszaBtn->isHidden());
    w.EditInduloSor->setText(QStringLiteral("0"));
    emit w.EditInduloSor->editingFinished();
    EXPECT_EQ(w.EditInduloSor->text(), QStringLiteral("1"));

    // "Tallózás" starts in the folder of the file named and takes the chosen one.
    {
        ScriptedFileDialogs fajlok;
        fajlok.answer(fajl);
        w.TallozBtn->click();
        EXPECT_EQ(fajlok.captions(), QStringList{QStringLiteral("Fájlnév megadása")});
        EXPECT_EQ(w.FilenevKiir->text(), fajl);
    }

    TTermekImportForm &u = nyitas(QLatin1Char('U'));
    ImportFajl(u, fajl, 5, 4);
    u.TovabbBtnClick();
    // The name is the one column a new product needs.
    u.TovabbBtnClick();
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("Kérem, adja meg az oszlop betűjelét!"));
    EXPECT_EQ(u.Oldal(), 2);
    OszlopBetu(u.OszlopMegnevezes, QStringLiteral("A"));
    u.TovabbBtnClick();
    EXPECT_EQ(u.Oldal(), 4);
    EXPECT_EQ(u.LabelFolyamatjelzo->text(), QStringLiteral("Sorok beolvasása kész (0 db)"));
    EXPECT_EQ(u.ImportFolyamatjelzo->text(), NincsSor);
    m_messages->clear();
    u.TovabbBtnClick();
    EXPECT_EQ(m_messages->texts(), QStringList{NincsSor});
    EXPECT_EQ(u.Oldal(), 4);
    // Back to page 1, a range with two rows: read again.
    u.VisszaBtnClick();
    u.VisszaBtnClick();
    u.VisszaBtnClick();
    EXPECT_EQ(u.Oldal(), 1);
    ImportFajl(u, fajl, 1, 2);
    u.TovabbBtnClick();
    u.TovabbBtnClick();
    EXPECT_EQ(u.ImportFolyamatjelzo->text(), QStringLiteral("2 sor megtekintése:"));
    EXPECT_EQ(u.ImportQuery->headerData(u.ImportQuery->record().indexOf(QStringLiteral("megnevezes")), Qt::Horizontal).toString(),
              QStringLiteral("Megnevezés"));
    EXPECT_TRUE(u.wwDBGrid1->isColumnHidden(u.ImportQuery->record().indexOf(QStringLiteral("termekkod"))));
    // The row under the cursor in the current-row colour.
    Futas.AktualisSorSzin = QColor(Qt::yellow);
    const int nevOszlop = u.ImportQuery->record().indexOf(QStringLiteral("megnevezes"));
    u.wwDBGrid1->setCurrentIndex(u.wwDBGrid1->model()->index(1, nevOszlop));
    EXPECT_EQ(u.wwDBGrid1->model()->index(1, nevOszlop).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_NE(u.wwDBGrid1->model()->index(0, nevOszlop).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    // Cancel writes nothing; the choices stay for the next run.
    u.reject();
    EXPECT_EQ(sorok(QStringLiteral("select count(*) from termek")), QStringList{QStringLiteral("0")});
    TTermekImportForm &ujra = nyitas(QLatin1Char('U'));
    EXPECT_EQ(ujra.FilenevKiir->text(), fajl);
    EXPECT_EQ(ujra.EditZaroSor->text(), QStringLiteral("2"));
    EXPECT_EQ(ujra.OszlopMegnevezes->currentText(), QStringLiteral("A"));
    EXPECT_EQ(ujra.OszlopNettoar->currentIndex(), 0);
}

// The register's two items open the wizard in their modes, each after both of its rights; the
// register lists again after a write.
TEST_F(TermekImport, RegisterItemsNeedBothRights)
{
    auto nyilv = std::make_unique<TTermeknyilvForm>();
    nyilv->Szures->SzuresTorlese();
    nyilv->show();
    const std::pair<QString, QString> elemek[] = {
        {QStringLiteral("Új tételek beemelése"), QStringLiteral("Új tételek beemelése")},
        {QStringLiteral("Meglévő tételek adatainak (pl. árak) frissítése"), QStringLiteral("Meglévő tételek adatainak frissítése")},
    };
    for (const auto &[elem, cim] : elemek) {
        SCOPED_TRACE(elem.toStdString());
        QAction *parancs = MenuElem(nyilv->EgyebMenu, elem);
        ASSERT_TRUE(parancs);
        EXPECT_TRUE(parancs->isEnabled());
        HaMegnyilik([&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), cim);
            d->reject();
        });
        parancs->trigger();
        EXPECT_FALSE(NemNyiltMeg());
    }
    for (const QString &kod : {QStringLiteral("TERMEK_XLS_IMPORT"), QStringLiteral("ARMODOSITAS")}) {
        SCOPED_TRACE(kod.toStdString());
        const int felhasznalo = felhasznaloRogzites(kod.toLower(), kod);
        jogRogzites(m_cegId, felhasznalo, kod);
        bejelentkezes(felhasznalo);
        m_messages->clear();
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "opened without the right"; });
        MenuElem(nyilv->EgyebMenu, elemek[0].first)->trigger();
        EXPECT_TRUE(NemNyiltMeg());
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    }
    // After a write the new product is listed.
    bejelentkezes(1);
    const QString fajl = lap(QStringLiteral("nyilv"), {{"Listázott"}});
    HaMegnyilik([&](QDialog *d) {
        auto *w = qobject_cast<TTermekImportForm *>(d);
        ASSERT_TRUE(w);
        m_messages->answer(QMessageBox::Yes);
        EXPECT_EQ(beolvasas(*w, fajl, 1, 1, {{w->OszlopMegnevezes, "A"}}), QStringList());
        w->TovabbBtnClick();
    });
    MenuElem(nyilv->EgyebMenu, elemek[0].first)->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(nyilv->TermekQMEGNEVEZES(), QStringLiteral("Listázott"));
    nyilv.reset();
}

// While the rows are read the wizard can be neither paged nor closed.
TEST_F(TermekImport, BusyWhileReading)
{
    const QString fajl = lap(QStringLiteral("foglalt"), {{"Alma"}, {"Körte"}, {"Barack"}});
    TTermekImportForm &w = nyitas(QLatin1Char('U'));
    ImportFajl(w, fajl, 1, 3);
    w.TovabbBtnClick();
    OszlopBetu(w.OszlopMegnevezes, QStringLiteral("A"));
    bool kozben = false;
    QTimer::singleShot(0, &w, [&] {
        kozben = w.Fut();
        w.VisszaBtnClick();
        w.TovabbBtnClick();
        w.reject();
        w.close();
        EXPECT_EQ(w.Oldal(), 3);
        EXPECT_TRUE(w.isVisible());
    });
    w.TovabbBtnClick();
    EXPECT_TRUE(kozben);
    EXPECT_FALSE(w.Fut());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Oldal(), 4);
    EXPECT_EQ(w.ImportFolyamatjelzo->text(), QStringLiteral("3 sor megtekintése:"));
    w.close();
    EXPECT_FALSE(w.isVisible());
}

// With shelf locations kept, a new product gets its shelf in the only warehouse; an update replaces
// the product's shelf there, and an empty cell leaves it without one.
TEST_F(TermekImport, ShelfLocations)
{
    BeallitasIras(Beall::PolchelyKezelese, QStringLiteral("1"));
    const QString uj = lap(QStringLiteral("polc"), {{"Alma", "P-1"}, {"Körte", "P-2"}});
    TTermekImportForm &w = nyitas(QLatin1Char('U'));
    EXPECT_TRUE(w.OszlopPolchely->isEnabled());
    EXPECT_EQ(beolvasas(w, uj, 1, 2, {{w.OszlopMegnevezes, "A"}, {w.OszlopPolchely, "B"}}), QStringList());
    iras(w);
    const QString polcok = QStringLiteral("select t.megnevezes, p.azonosito from polchely p join termek t on t.id=p.termekid where p.raktarid=%1 "
                                          "order by t.megnevezes")
                               .arg(m_foraktar);
    EXPECT_EQ(sorok(polcok), (QStringList{QStringLiteral("Alma P-1"), QStringLiteral("Körte P-2")}));

    const QString modositas = lap(QStringLiteral("polcmod"), {{"Alma", ""}, {"Körte", "K-9"}});
    TTermekImportForm &m = nyitas(QLatin1Char('M'));
    EXPECT_EQ(beolvasas(m, modositas, 1, 2, {{m.OszlopMegnevezes, ""}, {m.OszlopPolchely, "B"}}, 1), QStringList());
    iras(m);
    EXPECT_EQ(sorok(polcok), QStringList{QStringLiteral("Körte K-9")});
}

// A workbook spoiled after page 1 is refused at the reading with the same message; the wizard stays
// on page 3 with nothing read.
TEST_F(TermekImport, WorkbookSpoiledBeforeTheReading)
{
    const QString fajl = lap(QStringLiteral("romlott"), {{"Alma"}});
    TTermekImportForm &w = nyitas(QLatin1Char('U'));
    ImportFajl(w, fajl, 1, 1);
    w.TovabbBtnClick();
    ASSERT_EQ(w.Oldal(), 2);
    OszlopBetu(w.OszlopMegnevezes, QStringLiteral("A"));
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 no longer a workbook");
    f.close();
    m_messages->clear();
    w.TovabbBtnClick();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A megadott fájl nem XLS, hanem XLSX formátumú!\nNyissa meg az állományt egy "
                                                              "táblázatkezelőben és a Mentés másként funkciót használva mentse le a "
                                                              "táblázatot hagyományos XLS formátumban!")});
    EXPECT_EQ(w.Oldal(), 3);
    EXPECT_FALSE(w.Fut());
    EXPECT_EQ(w.ElonezetSorok(), 0);
}
