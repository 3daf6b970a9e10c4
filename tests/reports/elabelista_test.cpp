#include "mozgasteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/linkcimke.h"
#include "core/filters/bizonylatszures.h"
#include "platform/db/query.h"
#include "app/main.h"
#include "core/print/preview.h"
#include "platform/report/reportlayout.h"
#include "reports/elabelista.h"
#include "reports/elabelistanyomt.h"
#include "tests/fixture/printing.h"
#include "tests/fixture/ablakkezeles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

QDate Nap(int month, int day)
{
    return QDate(2024, month, day);
}

// Over the movement fixture (Alma: +10 at 100, issued 4 on 01-15), one product per case of the
// purchase price, each with its issue lines on delivery notes to "Vevő Bt".
class ElabeLista : public MozgasTeszt {
protected:
    void SetUp() override
    {
        MozgasTeszt::SetUp();
        // Two receipts on one day: the later header wins the last price.
        m_bab = termek(QStringLiteral("Bab"));
        beszerzes(m_bab, 10, Nap(2, 1), 100);
        beszerzes(m_bab, 10, Nap(2, 1), 200);
        kiadas(m_bab, 5, Nap(2, 5), 250);
        // An issue before any receipt, then a receipt after it.
        m_dio = termek(QStringLiteral("Dió"));
        kiadas(m_dio, 1, Nap(3, 1), 50);
        beszerzes(m_dio, 5, Nap(3, 10), 150);
        kiadas(m_dio, 1, Nap(3, 15), 50);
        // A storno receipt between two receipts.
        m_eper = termek(QStringLiteral("Eper"));
        beszerzes(m_eper, 10, Nap(2, 1), 100);
        beszerzes(m_eper, -10, Nap(2, 2), -100);
        beszerzes(m_eper, 10, Nap(2, 3), 200);
        kiadas(m_eper, 1, Nap(2, 5), 40);
        // Stock below zero, then a receipt at a new price.
        m_fuge = termek(QStringLiteral("Füge"));
        beszerzes(m_fuge, 2, Nap(1, 1), 20);
        kiadas(m_fuge, 5, Nap(1, 2), 250);
        beszerzes(m_fuge, 4, Nap(1, 3), 120);
        kiadas(m_fuge, 1, Nap(1, 4), 50);
        // A stocktake surplus moves value at the average.
        m_gomba = termek(QStringLiteral("Gomba"));
        beszerzes(m_gomba, 10, Nap(1, 1), 100);
        leltar(8, Nap(1, 2), m_foraktar);
        tetel(QStringLiteral("L"), 8, m_foraktar, m_gomba, 10, Nap(1, 2), 0);
        beszerzes(m_gomba, 10, Nap(1, 3), 400);
        kiadas(m_gomba, 1, Nap(1, 4), 50);
        // Never received.
        m_hagyma = termek(QStringLiteral("Hagyma"));
        kiadas(m_hagyma, 2, Nap(1, 4), 100);
        // Receipts summing to zero.
        m_ibolya = termek(QStringLiteral("Ibolya"));
        beszerzes(m_ibolya, 5, Nap(1, 1), 50);
        beszerzes(m_ibolya, -5, Nap(1, 2), -50);
        kiadas(m_ibolya, 1, Nap(1, 4), 30);
        // A product without margin.
        m_jacint = termek(QStringLiteral("Jácint"));
        sql(QStringLiteral("update termek set nincsarres='T' where id=%1").arg(m_jacint));
        beszerzes(m_jacint, 10, Nap(1, 1), 100);
        kiadas(m_jacint, 2, Nap(1, 4), 100);
    }
    void TearDown() override
    {
        m_lista.reset();
        MozgasTeszt::TearDown();
    }

    void beszerzes(int termekId, double mennyiseg, const QDate &nap, double netto)
    {
        const int fej = bevetel(QStringLiteral("B-%1").arg(++m_szam), nap, m_beszallito, QString());
        tetel(QStringLiteral("+"), fej, m_foraktar, termekId, mennyiseg, nap, netto);
        // A storno line keeps its sign in the quantity too.
        if (mennyiseg < 0)
            sql(QStringLiteral("update biztetel set mennyiseg=keszletvaltozas, egysegarnetto=-egysegarnetto, egysegarbrutto=-egysegarbrutto "
                               "where fejid=%1 and fejtipus='+'")
                    .arg(fej));
    }
    void kiadas(int termekId, double mennyiseg, const QDate &nap, double netto)
    {
        const int fej = szallitolevel(QStringLiteral("K-%1").arg(++m_szam), nap, m_vevo, QString());
        tetel(QStringLiteral("Z"), fej, m_foraktar, termekId, -mennyiseg, nap, netto);
    }

    // The list's filter, reset as the opener does; the list is made unshown.
    TSzallitolevelSzuresForm &szures()
    {
        if (!m_lista) {
            m_lista = std::make_unique<TELABElistaForm>();
            m_lista->Szures->SzuresTorlese();
        }
        return *m_lista->Szures;
    }
    TELABElistaForm &nyitas(const QString &modszer = QString())
    {
        szures();
        if (!modszer.isNull())
            RegIras(true, Beall::ElabeBeszarMod.Szekcio(), Beall::ElabeBeszarMod.Kulcs(), modszer);
        m_lista->show();
        return *m_lista;
    }
    void modszerValtas(int modszer)
    {
        m_lista->ComboBeszarCalc->setCurrentIndex(modszer);
        m_lista->ComboBeszarCalc->activated(modszer);
    }
    QString lablec(const QString &mezo) const
    {
        const QLabel *cimke = m_lista->Lablec->cimke(mezo);
        return cimke ? cimke->text() : QString();
    }
    // The listed rows by line id.
    QHash<int, QSqlRecord> sorok() const
    {
        QHash<int, QSqlRecord> eredmeny;
        const QSqlQueryModel *modell = m_lista->Lista->modell();
        for (int sor = 0; sor < modell->rowCount(); ++sor)
            eredmeny.insert(modell->record(sor).value(QStringLiteral("ID")).toInt(), modell->record(sor));
        return eredmeny;
    }
    // The list refreshed by its button: its prices reach it in the form named ("array": one array
    // indexed by line id), and every line but the margin-free one has the routine's net price of the
    // method at its date.
    QHash<int, QSqlRecord> frissitettArak(BeszarModszer modszer, const QString &forma, int darab)
    {
        SCOPED_TRACE(forma.toStdString());
        m_lista->FrissitBtn->click();
        const QString utasitas = m_lista->Lista->modell()->query().lastQuery();
        EXPECT_EQ(utasitas.contains(QStringLiteral("bigint[]")), forma == QLatin1String("array"));
        const QHash<int, QSqlRecord> lista = sorok();
        EXPECT_EQ(lista.size(), darab);
        for (auto it = lista.cbegin(); it != lista.cend(); ++it) {
            const int termekId = it->value(QStringLiteral("TERMEKID")).toInt();
            if (termekId == m_jacint)
                continue;
            SCOPED_TRACE(it->value(QStringLiteral("TERMEKNEV")).toString().toStdString());
            const QDate kelt = it->value(QStringLiteral("KELT")).toDate();
            double rutin = 0;
            if (modszer == BeszarModszer::CsusztatottNetto) {
                rutin = Kerekites(4, CsusztatottAtlagar(termekId, true, kelt));
            } else {
                double brutto = 0;
                UtolsoBeszerzesiAr(termekId, rutin, brutto, kelt);
                rutin = Kerekites(Futas.EgysegarTizedes, rutin);
            }
            EXPECT_NEAR(it->value(QStringLiteral("BESZAR")).toDouble(), rutin, 1e-9);
        }
        return lista;
    }
    // A product received at 30 and issued once, then ten lines of another product: its later lines
    // lie scattered among them.
    int kelkaposzta()
    {
        const int kel = termek(QStringLiteral("Kelkáposzta"));
        beszerzes(kel, 10, Nap(4, 1), 300);
        kiadas(kel, 1, Nap(4, 2), 50);
        for (int i = 0; i < 10; ++i)
            kiadas(m_bab, 0.1, Nap(4, 3), 30);
        return kel;
    }
    // The listed purchase prices of a product, in ascending order.
    QList<double> termekArai(const QHash<int, QSqlRecord> &lista, int termekId) const
    {
        QList<double> arak;
        for (const QSqlRecord &sor : lista)
            if (sor.value(QStringLiteral("TERMEKID")).toInt() == termekId)
                arak << sor.value(QStringLiteral("BESZAR")).toDouble();
        std::sort(arak.begin(), arak.end());
        return arak;
    }

    int m_szam = 100;
    int m_bab = 0, m_dio = 0, m_eper = 0, m_fuge = 0, m_gomba = 0, m_hagyma = 0, m_ibolya = 0, m_jacint = 0;
    std::unique_ptr<TELABElistaForm> m_lista;
};

struct ArEset {
    const char *termek;
    QDate kelt;
    double csusztatott, sulyozott, utolso;   // net purchase prices
};

} // namespace

// Every method through the list and through the price routines: the two agree row by row, rounded
// as the list rounds, and the net prices are those worked out by hand.
TEST_F(ElabeLista, PricesAgreeWithTheRoutines)
{
    const ArEset esetek[] = {
        {"Alma", Nap(1, 15), 100, 100, 100},
        {"Bab", Nap(2, 5), 15, 15, 20},
        {"Dió", Nap(3, 1), 0, 0, 0},
        {"Dió", Nap(3, 15), 30, 30, 30},
        {"Eper", Nap(2, 5), 20, 20, 20},
        {"Füge", Nap(1, 2), 10, 10, 10},
        {"Füge", Nap(1, 4), 30, 23.33, 30},
        {"Gomba", Nap(1, 4), 20, 25, 40},
        {"Hagyma", Nap(1, 4), 0, 0, 0},
        {"Ibolya", Nap(1, 4), 10, 0, 10},
        {"Jácint", Nap(1, 4), 50, 50, 50},   // its own selling price
    };
    nyitas(BeszarModszerek.at(0));
    for (int modszer = 0; modszer < 6; ++modszer) {
        SCOPED_TRACE(BeszarModszerek.at(modszer).toStdString());
        modszerValtas(modszer);
        const bool netto = !BeszarBrutto(modszer);
        const QHash<int, QSqlRecord> lista = sorok();
        for (const ArEset &eset : esetek) {
            const QString nev = QString::fromUtf8(eset.termek);
            SCOPED_TRACE(nev.toStdString() + " " + eset.kelt.toString(Qt::ISODate).toStdString());
            const int termekId = db::scalar(mainDb(), QStringLiteral("select id from termek where megnevezes=?"), {nev}).toInt();
            const int id = db::scalar(mainDb(), QStringLiteral("select id from biztetel where fejtipus='Z' and termekid=? and datum=?"),
                                      {termekId, eset.kelt})
                               .toInt();
            ASSERT_TRUE(lista.contains(id));
            const QSqlRecord sor = lista.value(id);
            const double beszar = sor.value(QStringLiteral("BESZAR")).toDouble();
            const double ar = sor.value(netto ? QStringLiteral("EGYSEGARNETTO") : QStringLiteral("EGYSEGARBRUTTO")).toDouble();
            const bool nincsArres = nev == QStringLiteral("Jácint");
            double rutin = 0;
            if (nincsArres)
                rutin = ar;
            else if (modszer < 2)
                rutin = Kerekites(4, CsusztatottAtlagar(termekId, netto, eset.kelt));
            else if (modszer < 4)
                rutin = SulyozottAtlagar(termekId, netto, eset.kelt);
            else {
                double n = 0, b = 0;
                UtolsoBeszerzesiAr(termekId, n, b, eset.kelt);
                rutin = Kerekites(Futas.EgysegarTizedes, netto ? n : b);
            }
            EXPECT_NEAR(beszar, rutin, 1e-9);
            if (netto) {
                const double vart = modszer < 2 ? eset.csusztatott : modszer < 4 ? eset.sulyozott : eset.utolso;
                EXPECT_NEAR(beszar, vart, modszer < 2 ? 0.00005 : 1e-9);
            }
            // The derived columns, on the base of the method.
            const double mennyiseg = sor.value(QStringLiteral("MENNYISEG")).toDouble();
            const double ertek = sor.value(netto ? QStringLiteral("NETTO") : QStringLiteral("BRUTTO")).toDouble();
            const double beszertek = Kerekites(0, mennyiseg * beszar);
            EXPECT_NEAR(sor.value(QStringLiteral("BESZERTEK")).toDouble(), beszertek, 1e-9);
            EXPECT_NEAR(sor.value(QStringLiteral("ARRESERTEK")).toDouble(), Kerekites(0, ertek - beszertek), 1e-9);
            const double arres = Kerekites(2, ar - beszar);
            EXPECT_NEAR(sor.value(QStringLiteral("ARRES")).toDouble(), arres, 1e-9);
            EXPECT_NEAR(sor.value(QStringLiteral("ARRESSZAZALEK")).toDouble(), ar == 0 ? 0 : arres / ar * 100, 1e-6);
            EXPECT_NEAR(sor.value(QStringLiteral("HASZONSZAZALEK")).toDouble(), beszar == 0 ? 100 : arres / beszar * 100, 1e-6);
            if (nincsArres) {
                EXPECT_EQ(sor.value(QStringLiteral("ARRESERTEK")).toDouble(), 0);
                EXPECT_EQ(sor.value(QStringLiteral("HASZONSZAZALEK")).toDouble(), 0);
            }
        }
    }
}

// Net and gross: the unit-price column, the titles, the margin's base and the stored text; an
// unknown stored text selects the last net price, and no stored text follows "Bruttóár használat".
TEST_F(ElabeLista, NetAndGrossMethods)
{
    TELABElistaForm &w = nyitas(QStringLiteral("valami más"));
    EXPECT_EQ(w.ComboBeszarCalc->currentIndex(), 4);
    const auto latszik = [&](const QString &mezo) { return !w.wwDBGrid1->isColumnHidden(w.Lista->mezoOszlop(mezo)); };
    EXPECT_TRUE(latszik(QStringLiteral("EGYSEGARNETTO")));
    EXPECT_FALSE(latszik(QStringLiteral("EGYSEGARBRUTTO")));
    EXPECT_EQ(w.Lista->oszlopFelirat(QStringLiteral("BESZAR")), QStringLiteral("Beszerzési ár"));
    EXPECT_EQ(w.Lista->oszlopFelirat(QStringLiteral("ARRESERTEK")), QStringLiteral("Árrés összesen"));
    // Net: Alma issued 4 for 800 net, bought at 100.
    const double nettoArres = w.OsszArresertek;

    modszerValtas(5);
    EXPECT_EQ(RegOlvas(true, Beall::ElabeBeszarMod.Szekcio(), Beall::ElabeBeszarMod.Kulcs(), QString()), QStringLiteral("utolsó beszerzési ár (bruttó)"));
    EXPECT_FALSE(latszik(QStringLiteral("EGYSEGARNETTO")));
    EXPECT_TRUE(latszik(QStringLiteral("EGYSEGARBRUTTO")));
    EXPECT_EQ(w.Lista->oszlopFelirat(QStringLiteral("BESZAR")), QStringLiteral("Br. beszerzési ár"));
    EXPECT_EQ(w.Lista->oszlopFelirat(QStringLiteral("ARRES")), QStringLiteral("Br. árrés"));
    EXPECT_EQ(w.Lista->oszlopFelirat(QStringLiteral("BESZERTEK")), QStringLiteral("Br. beszerzés értéke"));
    EXPECT_EQ(w.Lista->oszlopFelirat(QStringLiteral("ARRESERTEK")), QStringLiteral("Br. árrés összesen"));
    EXPECT_NEAR(w.OsszArresertek, w.OsszBrutto - w.OsszBeszertek, 1e-6);
    EXPECT_GT(w.OsszArresertek, nettoArres);
}

// A layout saved before the list had a warehouse column, and under the net method: the warehouse
// stands right after VTSZ and the gross unit price right after the discount, wherever the user put
// those; a column the layout names keeps its saved place.
TEST_F(ElabeLista, ColumnsMissingFromTheSavedLayout)
{
    const QStringList mentett = {"VTSZ",     "BIZONYLATSZAM", "KELT",          "MEGRENDELESSZAMA", "UGYFELNEV",      "TERMEKNEV",
                                 "KEDVEZMENY", "TERMEKKOD",   "CIKKSZAM",      "MENNYISEG",        "MEE",            "EGYSEGARNETTO",
                                 "BESZAR",   "ARRES",         "AFAKULCS",      "NETTO",            "AFA",            "BRUTTO",
                                 "BESZERTEK", "ARRESERTEK",   "ARRESSZAZALEK", "HASZONSZAZALEK",   "MEGJEGYZES"};
    const auto elrendezes = [](const QStringList &mezok) {
        QString text;
        for (const QString &mezo : mezok)
            text += mezo + QStringLiteral("&10|");
        RegIras(true, QStringLiteral("GridParameter"), QStringLiteral("ELÁBÉ kimutatás V2"), text);
    };
    elrendezes(mentett);
    TELABElistaForm &w = nyitas(BeszarModszerek.at(4));
    ASSERT_TRUE(w.TobbRaktar);
    const auto sorrend = [&] {
        QStringList mezok;
        const QHeaderView *fejlec = w.wwDBGrid1->horizontalHeader();
        for (int hely = 0; hely < fejlec->count(); ++hely)
            if (!fejlec->isSectionHidden(fejlec->logicalIndex(hely)))
                mezok << GridMezoNev(w.wwDBGrid1, fejlec->logicalIndex(hely));
        return mezok;
    };
    QStringList vart = mentett;
    vart.insert(1, QStringLiteral("RAKTARNEVE"));
    EXPECT_EQ(sorrend(), vart);

    modszerValtas(5);
    vart.removeOne(QStringLiteral("EGYSEGARNETTO"));
    vart.insert(vart.indexOf(QStringLiteral("KEDVEZMENY")) + 1, QStringLiteral("EGYSEGARBRUTTO"));
    EXPECT_EQ(sorrend(), vart);

    elrendezes(QStringList(mentett) << QStringLiteral("RAKTARNEVE"));
    modszerValtas(4);
    EXPECT_EQ(sorrend(), QStringList(mentett) << QStringLiteral("RAKTARNEVE"));
}

// The lines of one day stand by document number, then by line, in the list's direction, whatever
// the order they were entered in; a refresh orders by the list's field on the server.
TEST_F(ElabeLista, SameDayLinesByDocumentNumber)
{
    const int fej = szallitolevel(QStringLiteral("K-001"), Nap(2, 5), m_vevo, QString());
    tetel(QStringLiteral("Z"), fej, m_foraktar, m_bab, -1, Nap(2, 5), 50);
    szures().kelttol->setDatum(Nap(2, 5));
    szures().keltig->setDatum(Nap(2, 5));
    TELABElistaForm &w = nyitas(BeszarModszerek.at(4));
    const auto szamok = [&] {
        QStringList eredmeny;
        const int oszlop = w.Lista->mezoOszlop(QStringLiteral("BIZONYLATSZAM"));
        for (int sor = 0; sor < w.Lista->proxy()->rowCount(); ++sor)
            eredmeny << w.Lista->proxy()->index(sor, oszlop).data().toString();
        return eredmeny;
    };
    EXPECT_EQ(szamok(), (QStringList{"K-001", "K-103", "K-110"}));
    w.Lista->RendezesiIrany = QStringLiteral("DESC");
    w.FrissitActExecute();
    EXPECT_EQ(szamok(), (QStringList{"K-110", "K-103", "K-001"}));
}

// Each line shows its own VAT key and warehouse, by either shape of the statement (the running
// average's and the others'); a line whose VAT key is gone is listed all the same, without one.
TEST_F(ElabeLista, VatKeyAndWarehouseOfEachLine)
{
    const int kulcs = db::scalar(mainDb(), QStringLiteral("insert into afakulcs (rovidnev, hosszunev, kulcs) "
                                                          "values ('K5', 'Kedvezményes', 5) returning id"))
                          .toInt();
    const int fej = szallitolevel(QStringLiteral("K-001"), Nap(2, 6), m_vevo, QString());
    const int bolti = tetel(QStringLiteral("Z"), fej, m_bolt, m_bab, -1, Nap(2, 6), 50);
    const int kulcsNelkul = tetel(QStringLiteral("Z"), fej, m_foraktar, m_bab, -1, Nap(2, 6), 50);
    sql(QStringLiteral("update biztetel set afakod=%1 where id=%2").arg(kulcs).arg(bolti));
    sql(QStringLiteral("update biztetel set afakod=%1 where id=%2").arg(kulcs + 1).arg(kulcsNelkul));
    const QString alapKulcs = db::scalar(mainDb(), QStringLiteral("select rovidnev from afakulcs where id=1")).toString();
    ASSERT_FALSE(alapKulcs.isEmpty());
    szures().kelttol->setDatum(Nap(2, 5));
    szures().keltig->setDatum(Nap(2, 6));
    nyitas(BeszarModszerek.at(0));
    for (const int modszer : {0, 4}) {
        SCOPED_TRACE(BeszarModszerek.at(modszer).toStdString());
        modszerValtas(modszer);
        const QHash<int, QSqlRecord> lista = sorok();
        ASSERT_EQ(lista.size(), 4);
        const int korabbi = db::scalar(mainDb(), QStringLiteral("select id from biztetel where fejtipus='Z' and termekid=? and datum=?"),
                                       {m_bab, Nap(2, 5)})
                                .toInt();
        const auto oszlopok = [&](int id) {
            const QSqlRecord sor = lista.value(id);
            return QStringList{sor.value(QStringLiteral("AFAKULCS")).toString(), sor.value(QStringLiteral("RAKTARNEVE")).toString()};
        };
        EXPECT_EQ(oszlopok(korabbi), (QStringList{alapKulcs, QStringLiteral("Főraktár")}));
        EXPECT_EQ(oszlopok(bolti), (QStringList{QStringLiteral("K5"), QStringLiteral("Bolt")}));
        EXPECT_EQ(oszlopok(kulcsNelkul), (QStringList{QString(), QStringLiteral("Főraktár")}));
    }
}

// Sorted by a case-insensitive column, the list stands in the order the server gives that column:
// names equal but for case fall to the document number.
TEST_F(ElabeLista, CaseInsensitiveColumnOrder)
{
    sql(QStringLiteral("update biztetel set termeknev='bab' where fejtipus='Z' and termekid=%1").arg(m_bab));
    const int fej = szallitolevel(QStringLiteral("K-001"), Nap(2, 6), m_vevo, QString());
    tetel(QStringLiteral("Z"), fej, m_foraktar, m_bab, -1, Nap(2, 6), 50);
    sql(QStringLiteral("update biztetel set termeknev='BAB' where fejid=%1 and fejtipus='Z'").arg(fej));
    TELABElistaForm &w = nyitas(BeszarModszerek.at(4));
    for (const char *irany : {"ASC", "DESC"}) {
        SCOPED_TRACE(irany);
        w.Lista->RendezesiMezo = QStringLiteral("TERMEKNEV");
        w.Lista->RendezesiIrany = QString::fromLatin1(irany);
        w.FrissitActExecute();
        QList<int> lista;
        const int oszlop = w.Lista->mezoOszlop(QStringLiteral("ID"));
        for (int sor = 0; sor < w.Lista->proxy()->rowCount(); ++sor)
            lista << w.Lista->proxy()->index(sor, oszlop).data().toInt();
        QList<int> szerver;
        QSqlQuery q(mainDb());
        q.exec(QStringLiteral("select szt.id from biztetel szt join szallitolevel sz on sz.id=szt.fejid where szt.fejtipus='Z' "
                              "order by szt.termeknev %1, sz.bizonylatszam %1, szt.id %1")
                   .arg(QString::fromLatin1(irany)));
        while (q.next())
            szerver << q.value(0).toInt();
        EXPECT_EQ(lista, szerver);
    }
}

// Nothing stored: the method follows the company's "Bruttóár használat".
TEST_F(ElabeLista, DefaultMethodFollowsGrossPricing)
{
    EXPECT_EQ(nyitas().ComboBeszarCalc->currentIndex(), 4);
    m_lista.reset();
    BeallitasIras(Beall::BruttoarHasznalat, QStringLiteral("1"));
    EXPECT_EQ(nyitas().ComboBeszarCalc->currentIndex(), 5);
}

// The footer: money totals and both percentages; the quantity only under one common unit; an empty
// list shows "Árrés %" 0 and "Haszon %" 100.
TEST_F(ElabeLista, FooterTotals)
{
    szures().termeknev->setText(QStringLiteral("Bab"));
    TELABElistaForm &w = nyitas(BeszarModszerek.at(4));
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("ELÁBÉ és árrés kimutatás (1 tétel)"));
    EXPECT_EQ(lablec(QStringLiteral("BESZERTEK")), SzamFormat(0, 100) + QStringLiteral(" Ft"));
    EXPECT_EQ(lablec(QStringLiteral("ARRESERTEK")), SzamFormat(0, 150) + QStringLiteral(" Ft"));
    EXPECT_EQ(lablec(QStringLiteral("ARRESSZAZALEK")), SzamFormat(2, 60) + QStringLiteral("%"));
    EXPECT_EQ(lablec(QStringLiteral("HASZONSZAZALEK")), SzamFormat(2, 150) + QStringLiteral("%"));
    EXPECT_EQ(lablec(QStringLiteral("MENNYISEG")), SzamFormat(2, 5));
    EXPECT_EQ(lablec(QStringLiteral("MEE")), QStringLiteral("db"));

    // Units differing in case and blanks are one unit; another unit leaves the total empty.
    szures().termeknev->setText(QStringLiteral("Dió"));
    sql(QStringLiteral("update biztetel set mee=' DB ' where fejtipus='Z' and termekid=%1 and datum='2024-03-01'").arg(m_dio));
    w.FrissitActExecute();
    EXPECT_EQ(lablec(QStringLiteral("MENNYISEG")), SzamFormat(2, 2));
    sql(QStringLiteral("update biztetel set mee='kg' where fejtipus='Z' and termekid=%1 and datum='2024-03-01'").arg(m_dio));
    w.FrissitActExecute();
    EXPECT_EQ(lablec(QStringLiteral("MENNYISEG")), QString());
    EXPECT_EQ(lablec(QStringLiteral("MEE")), QString());

    szures().termeknev->setText(QStringLiteral("Nincs ilyen"));
    w.FrissitActExecute();
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("ELÁBÉ és árrés kimutatás (0 tétel)"));
    EXPECT_EQ(lablec(QStringLiteral("ARRESSZAZALEK")), SzamFormat(2, 0) + QStringLiteral("%"));
    EXPECT_EQ(lablec(QStringLiteral("HASZONSZAZALEK")), SzamFormat(2, 100) + QStringLiteral("%"));
    EXPECT_EQ(lablec(QStringLiteral("BESZERTEK")), SzamFormat(0, 0) + QStringLiteral(" Ft"));
}

// The filter marker and its reset; a partner group joins the partner table; the statement time-out
// and the JIT setting the connection had are back after the build, also after a failed one.
TEST_F(ElabeLista, FilterAndTimeout)
{
    sql(QStringLiteral("set statement_timeout='45s'; set jit=on"));
    const auto beallitasok = [this] {
        return db::scalar(mainDb(), QStringLiteral("select current_setting('statement_timeout')||' '||current_setting('jit')")).toString();
    };
    szures().kelttol->setDatum(Nap(3, 1));
    TELABElistaForm &w = nyitas(BeszarModszerek.at(2));
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("ELÁBÉ és árrés kimutatás (2 tétel)"));
    EXPECT_TRUE(w.szurtlistajelzo->isVisibleTo(&w));
    EXPECT_TRUE(w.labelszureskikapcs->isVisibleTo(&w));
    EXPECT_EQ(beallitasok(), QStringLiteral("45s on"));
    w.SzuresKikapcsolas();
    EXPECT_FALSE(w.szurtlistajelzo->isVisibleTo(&w));
    EXPECT_EQ(w.Lista->modell()->rowCount(), 12);

    const ElabeListaUtasitas nincs = ElabeListaSQL(szures().Adatok(), 4);
    EXPECT_FALSE(nincs.sql.contains(QStringLiteral("ugyfel u")));
    BizonylatSzuroAdatok a = szures().Adatok();
    a.partnercsoportok = {{QString::number(m_nagyker), QStringLiteral("Nagyker"), true}};
    const ElabeListaUtasitas csoport = ElabeListaSQL(a, 4);
    EXPECT_TRUE(csoport.sql.contains(QStringLiteral(",ugyfel u ")));
    EXPECT_TRUE(csoport.sql.contains(QStringLiteral("AND u.id=sz.ugyfelid ")));

    EXPECT_THROW(BeallitasokMellett(mainDb(), {{QStringLiteral("statement_timeout"), QStringLiteral("0")}, {QStringLiteral("jit"), QStringLiteral("off")}},
                                    [] { throw db::SqlError(QStringLiteral("x"), QSqlError()); }),
                 db::SqlError);
    EXPECT_EQ(beallitasok(), QStringLiteral("45s on"));
}

// Filter first: Cancel of the dialog opens no list; the opener is wired to the main window.
TEST_F(ElabeLista, FilterFirstAndCancel)
{
    BeallitasIras(Beall::SzuresKimutatasElott, QStringLiteral("2"));
    QStringList nyilt;
    HaMegnyilik([&](QDialog *d) {
        nyilt << d->objectName();
        d->reject();
    });
    ElabelistaMegnyitas(nullptr);
    EXPECT_EQ(nyilt.size(), 1);
    EXPECT_NE(nyilt.value(0), QStringLiteral("ELABElistaForm"));
    EXPECT_EQ(EloAblak<TELABElistaForm>(), nullptr);
    EXPECT_EQ(EloAblak<TSzallitolevelSzuresForm>(), nullptr);
}

// The running average's progress window names the listed lines and its bar counts the walked
// ones: the stock lines of the listed products but the one without margin, transfers left out, and
// their issue lines, 26 in all; the screen is served during the walk, not after every line.
TEST_F(ElabeLista, RunningAverageProgress)
{
    QStringList szovegek;
    QList<std::pair<int, int>> allasok;   // value and maximum of the bar
    QTimer figyelo;
    figyelo.setInterval(0);
    QObject::connect(&figyelo, &QTimer::timeout, [&] {
        if (!EgyPeldany<TFolyamatbanForm>() || !Folyamatban().ProgressBar1->isVisible())
            return;
        szovegek << Folyamatban().UzenetLabel->text();
        allasok.append({Folyamatban().ProgressBar1->value(), Folyamatban().ProgressBar1->maximum()});
        EXPECT_FALSE(m_lista && m_lista->isEnabled());
    });
    figyelo.start();
    TELABElistaForm &w = nyitas(BeszarModszerek.at(0));
    figyelo.stop();
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(Folyamatban().isVisible());
    ASSERT_FALSE(allasok.isEmpty());
    EXPECT_EQ(szovegek.constFirst(), QStringLiteral("12 tétel csúsztatott átlagárának számítása"));
    EXPECT_EQ(allasok.constFirst(), std::make_pair(0, 26));
    EXPECT_EQ(allasok.constLast(), std::make_pair(26, 26));
    EXPECT_LT(allasok.size(), 26);
}

// A filtered list by running average: the walk goes through the earlier, unlisted lines of the
// listed products, and only the listed lines come back priced; a filter without lines lists none.
TEST_F(ElabeLista, RunningAverageOfAFilteredList)
{
    szures().kelttol->setDatum(Nap(3, 10));
    TELABElistaForm &w = nyitas(BeszarModszerek.at(0));
    const QHash<int, QSqlRecord> lista = sorok();
    ASSERT_FALSE(lista.isEmpty());
    for (const QSqlRecord &sor : lista)
        EXPECT_GE(sor.value(QStringLiteral("KELT")).toDate(), Nap(3, 10));
    const int dio = db::scalar(mainDb(), QStringLiteral("select id from biztetel where fejtipus='Z' and termekid=? and datum=?"),
                               {m_dio, Nap(3, 15)})
                        .toInt();
    ASSERT_TRUE(lista.contains(dio));
    EXPECT_NEAR(lista.value(dio).value(QStringLiteral("BESZAR")).toDouble(), 30, 0.00005);

    szures().kelttol->setDatum(Nap(12, 30));
    szures().keltig->setDatum(Nap(12, 31));
    w.GenerateQuery();
    EXPECT_EQ(w.Lista->modell()->rowCount(), 0);
    EXPECT_TRUE(w.isEnabled());
}

// The walked prices reach the list by each line's place in the span of the listed ids while the
// listed lines fill it, and as pairs of id and price when they are scattered (one product's lines with
// ten others between) or when an average is too large for the array; each way lists the routine's
// price on every line.
TEST_F(ElabeLista, RunningAverageOfDenseAndScatteredLines)
{
    const int kel = kelkaposzta();
    beszerzes(kel, 10, Nap(4, 4), 600);
    kiadas(kel, 2, Nap(4, 5), 90);
    const BeszarModszer modszer = BeszarModszer::CsusztatottNetto;
    nyitas(BeszarModszerek.at(int(modszer)));
    frissitettArak(modszer, QStringLiteral("array"), 24);

    szures().TermekreSzukites(kel, QStringLiteral("Kelkáposzta"));
    // 30 before the second receipt, then (9 * 30 + 600) / 19.
    EXPECT_EQ(termekArai(frissitettArak(modszer, QStringLiteral("pairs"), 2), kel), (QList<double>{30, 45.7895}));

    const int draga = termek(QStringLiteral("Drága"));
    beszerzes(draga, 1, Nap(4, 6), 500000000000000);
    kiadas(draga, 1, Nap(4, 7), 600000000000000);
    szures().SzuresTorlese();
    const QHash<int, QSqlRecord> lista = frissitettArak(modszer, QStringLiteral("pairs past the array's numbers"), 25);
    EXPECT_EQ(termekArai(lista, draga), QList<double>{500000000000000.0});
}

// The last purchase prices of lines that fill their span are found by the program as one array: a
// filtered list takes a product's price from before its first day (a receipt of that very day
// counts), or from a receipt after it, of the line's own day too, the later of two on a day winning.
// Scattered lines, and a price too large for the array, leave the prices to the server. Each way
// lists the routine's price on every line.
TEST_F(ElabeLista, LastPurchaseOfDenseAndScatteredLines)
{
    const int kel = kelkaposzta();
    beszerzes(kel, 10, Nap(4, 4), 600);
    beszerzes(kel, 10, Nap(4, 4), 700);
    kiadas(kel, 2, Nap(4, 4), 90);
    beszerzes(kel, 10, Nap(4, 6), 800);
    beszerzes(kel, -10, Nap(4, 7), -900);
    kiadas(kel, 2, Nap(4, 7), 90);
    const BeszarModszer modszer = BeszarModszer::UtolsoNetto;
    nyitas(BeszarModszerek.at(int(modszer)));
    EXPECT_EQ(termekArai(frissitettArak(modszer, QStringLiteral("array"), 25), kel), (QList<double>{30, 70, 80}));

    szures().kelttol->setDatum(Nap(4, 3));
    const QHash<int, QSqlRecord> ev = frissitettArak(modszer, QStringLiteral("array"), 12);
    EXPECT_EQ(termekArai(ev, kel), (QList<double>{70, 80}));
    EXPECT_EQ(termekArai(ev, m_bab), QList<double>(10, 20));
    szures().kelttol->setDatum(Nap(4, 4));
    EXPECT_EQ(termekArai(frissitettArak(modszer, QStringLiteral("array"), 2), kel), (QList<double>{70, 80}));

    szures().SzuresTorlese();
    szures().TermekreSzukites(kel, QStringLiteral("Kelkáposzta"));
    EXPECT_EQ(termekArai(frissitettArak(modszer, QStringLiteral("server"), 3), kel), (QList<double>{30, 70, 80}));

    const int draga = termek(QStringLiteral("Drága"));
    beszerzes(draga, 1, Nap(4, 8), 100);
    // Past 2^63 ten-thousandths; its gross value would not fit the line.
    sql(QStringLiteral("update biztetel set egysegarnetto=950000000000000 where termekid=%1").arg(draga));
    kiadas(draga, 1, Nap(4, 9), 100);
    szures().SzuresTorlese();
    const QHash<int, QSqlRecord> lista = frissitettArak(modszer, QStringLiteral("server past the array's numbers"), 26);
    EXPECT_EQ(termekArai(lista, draga), QList<double>{950000000000000.0});
}

// The walked average as listed: the text of ten decimals, rounded to four half away from zero.
TEST(ElabeTizezredek, RoundsItsTextOfTenDecimals)
{
    const std::pair<double, std::optional<qint64>> esetek[] = {
        {0, 0},
        {30, 300000},
        {45.78947368421, 457895},
        {1.23454999996, 12346},   // "1.2345500000": rounded at the tenth decimal first
        {1.2345499999, 12345},
        {-1.23455, -12346},
        {0.00004, 0},
        {0.00005, 1},
        {12345678901234.5678, 123456789012345684},   // held as 12345678901234.568359375
        {123456789012345.0, std::nullopt},
        {0.00048828125, 5},   // 2^-11: a tie at the tenth decimal, either way rounded up at the fifth
        {1e300, std::nullopt},
        {-std::numeric_limits<double>::max(), std::nullopt},   // the widest text: 309 digits and ten decimals
    };
    for (const auto &[atlag, vart] : esetek) {
        SCOPED_TRACE(QString::number(atlag, 'f', 10).toStdString());
        EXPECT_EQ(ElabeTizezredek(atlag), vart);
    }
}

// The opener asks for both rights; either refused stops it with the message.
TEST_F(ElabeLista, OpeningRights)
{
    int n = 0;
    for (const QString &jog : {QStringLiteral("ELABELISTA_BELEP"), QStringLiteral("BESZERZESIAR_MEGTEKINT")}) {
        SCOPED_TRACE(jog.toStdString());
        const int id = felhasznaloRogzites(QStringLiteral("f%1").arg(++n), QStringLiteral("Felhasználó"));
        jogRogzites(m_cegId, id, jog);
        bejelentkezes(id);
        m_messages->clear();
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "opened without the right"; });
        m_mainForm->ElabeAct->trigger();
        EXPECT_TRUE(NemNyiltMeg());
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    }
    db::exec(systemDb(), QStringLiteral("delete from jogosultsagok"));
    HaMegnyilik([](QDialog *d) { EXPECT_EQ(d->objectName(), QStringLiteral("ELABElistaForm")); });
    m_mainForm->ElabeAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
}

namespace {

class ElabeNyomtatas : public ElabeLista {
protected:
    void SetUp() override
    {
        ElabeLista::SetUp();
        m_printers = std::make_unique<RecordingPrinters>();
        m_preview = std::make_unique<TPreviewForm>();
    }
    void TearDown() override
    {
        m_form.reset();
        m_preview.reset();
        m_printers.reset();
        ElabeLista::TearDown();
    }
    TELABElistanyomtForm &nyomtatas(const QString &modszer)
    {
        m_form = std::make_unique<TELABElistanyomtForm>(&nyitas(modszer));
        m_form->show();
        return *m_form;
    }
    void lapok()
    {
        HaMegnyilik([](QDialog *d) { d->reject(); });
        m_form->OKBtn->click();
        EXPECT_FALSE(NemNyiltMeg());
    }
    QStringList szovegek(const QString &nev) const
    {
        QStringList eredmeny;
        for (const report::PlacedItem &placed : m_form->ppReport1.pages().pages.at(0).items)
            if (placed.item.name == nev) {
                QStringList sorok;
                for (const report::TextLine &line : placed.lines)
                    sorok << line.text;
                eredmeny << sorok.join(QLatin1Char('\n'));
            }
        return eredmeny;
    }

    std::unique_ptr<RecordingPrinters> m_printers;
    std::unique_ptr<TPreviewForm> m_preview;
    std::unique_ptr<TELABElistanyomtForm> m_form;
};

} // namespace

// The method line, the money titles alike for the gross method, the partner on every row while
// ticked, the comment only where there is one, the totals, and the options stored though the
// preview was cancelled.
TEST_F(ElabeNyomtatas, MethodPartnerCommentAndTotals)
{
    sql(QStringLiteral("update biztetel set megjegyzes='  ' where fejtipus='Z' and termekid=%1").arg(m_bab));
    sql(QStringLiteral("update biztetel set megjegyzes='sürgős' where fejtipus='Z' and termekid=%1").arg(m_eper));
    szures().termeknev->setText(QStringLiteral("Bab"));
    TELABElistanyomtForm &f = nyomtatas(BeszarModszerek.at(5));
    lapok();
    EXPECT_EQ(szovegek(QStringLiteral("Megjegyzes1")), QStringList{QStringLiteral("Beszerzési ár számítás alapja: utolsó beszerzési ár (bruttó)")});
    for (const auto &[mezo, cim] : {std::pair{"BESZAR", "Besz. ár (Ft)"}, std::pair{"ARRES", "Árrés (Ft)"},
                                    std::pair{"BESZERTEK", "Besz. érték (Ft)"}, std::pair{"ARRESERTEK", "Árrés össz. (Ft)"}})
        EXPECT_EQ(szovegek(QLatin1String(mezo) + QStringLiteral("Cim")), QStringList{QString::fromUtf8(cim)});
    EXPECT_EQ(szovegek(QStringLiteral("SzuroFelirat")), QStringList{QStringLiteral("Szűrőfeltételek:")});
    EXPECT_TRUE(szovegek(QStringLiteral("UGYFELNEV2")).isEmpty());
    EXPECT_EQ(szovegek(QStringLiteral("OsszMennyiseg")), QStringList{SzamFormat(2, 5)});
    EXPECT_EQ(szovegek(QStringLiteral("OsszBeszertek")), QStringList{SzamFormat(0, m_lista->OsszBeszertek)});

    f.CBPartner->setChecked(true);
    f.CBMegjegyzes->setChecked(true);
    szures().termeknev->clear();
    sql(QStringLiteral("update biztetel set mee='kg' where fejtipus='Z' and termekid=%1").arg(m_dio));
    m_lista->FrissitActExecute();
    lapok();
    EXPECT_EQ(RegOlvas(true, QStringLiteral("Nyomtatás"), QStringLiteral("ELÁBÉlista_partner"), QString()), QStringLiteral("1"));
    EXPECT_EQ(RegOlvas(true, QStringLiteral("Nyomtatás"), QStringLiteral("ELÁBÉlista_megjegyzés"), QString()), QStringLiteral("1"));
    EXPECT_EQ(szovegek(QStringLiteral("MEGJEGYZES2")), QStringList{QStringLiteral("sürgős")});
    ASSERT_EQ(m_form->ppReport1.pages().pages.size(), 1);
    EXPECT_EQ(szovegek(QStringLiteral("UGYFELNEV2")).size(), 12);
    EXPECT_TRUE(szovegek(QStringLiteral("SzuroFelirat")).isEmpty());
    EXPECT_EQ(szovegek(QStringLiteral("OsszMennyiseg")), QStringList{QString()});
}
