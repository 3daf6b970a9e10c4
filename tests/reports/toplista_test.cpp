#include "mozgasteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/gridlablec.h"
#include "core/filters/bizonylatszures.h"
#include "documents/szallitolevelnyilv.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "reports/partnertoplista.h"
#include "reports/termektoplista.h"
#include "reports/toplistanyomt.h"
#include "app/main.h"
#include "core/print/preview.h"
#include "platform/report/reportlayout.h"
#include "tests/fixture/printing.h"
#include "tests/fixture/ablakkezeles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <memory>

namespace {

// Over the movement fixture (K-1 of 2024-01-15 to "Vevő Bt": Alma 800 and Körte 100 net): an issue
// to "Beszállító Kft" (group "Nagyker") of Alma 300 and Cukor 50, and an own withdrawal without a
// partner of Cukor 20, all in 2024; the clock stands in June 2024.
class Toplista : public MozgasTeszt {
protected:
    void SetUp() override
    {
        MozgasTeszt::SetUp();
        sys::setClock([] { return QDateTime(QDate(2024, 6, 1), QTime(10, 0)); });
        const int k2 = szallitolevel(QStringLiteral("K-2"), QDate(2024, 2, 1), m_beszallito, QString());
        tetel(QStringLiteral("Z"), k2, m_foraktar, m_alma, -1, QDate(2024, 2, 1), 300);
        tetel(QStringLiteral("Z"), k2, m_foraktar, m_cukor, -1, QDate(2024, 2, 1), 50, QStringLiteral("kg"));
        const int k3 = szallitolevel(QStringLiteral("K-3"), QDate(2024, 2, 2), 0, QString());
        sql(QStringLiteral("update szallitolevel set ugyfelid=0, ugyfelnev=null where id=%1").arg(k3));
        tetel(QStringLiteral("Z"), k3, m_foraktar, m_cukor, -2, QDate(2024, 2, 2), 20, QStringLiteral("kg"));
    }
    void TearDown() override
    {
        m_partner.reset();
        m_termek.reset();
        sys::setClock({});
        MozgasTeszt::TearDown();
    }
    // The filter of the list opened last as the opener leaves it; the partner list is opened when
    // none is.
    TSzallitolevelSzuresForm &szures()
    {
        if (!m_szures)
            partnerNyitas();
        return *m_szures;
    }
    TPartnertoplistaForm &partnerNyitas() { return nyitas(m_partner); }
    TTermektoplistaForm &termekNyitas() { return nyitas(m_termek); }
    template <class T>
    T &nyitas(std::unique_ptr<T> &lista)
    {
        lista = std::make_unique<T>();
        lista->Szures->SzuresTorlese();
        lista->InduloElsoalaphelyzet();
        m_szures = lista->Szures;
        lista->show();
        return *lista;
    }
    static QStringList sorok(const ForgalmiToplista &w, const QString &nevMezo)
    {
        QStringList eredmeny;
        const QTableView *grid = w.wwDBGrid1;
        const int nev = w.Lista->mezoOszlop(nevMezo);
        const int netto = w.Lista->mezoOszlop(QStringLiteral("NETTO"));
        for (int sor = 0; sor < grid->model()->rowCount(); ++sor)
            eredmeny << grid->model()->index(sor, nev).data().toString() + QLatin1Char(' ')
                            + QString::number(grid->model()->index(sor, netto).data(Qt::EditRole).toDouble());
        return eredmeny;
    }

    QPointer<TSzallitolevelSzuresForm> m_szures;
    std::unique_ptr<TPartnertoplistaForm> m_partner;
    std::unique_ptr<TTermektoplistaForm> m_termek;
};

} // namespace

// The default opening lists the issues with a partner of this year, best first by net value (by
// gross under gross pricing); "Szűrés kikapcsolása" brings the withdrawals as partner 0.
TEST_F(Toplista, PartnerDefaultOpeningAndReset)
{
    TPartnertoplistaForm &w = partnerNyitas();
    EXPECT_EQ(sorok(w, QStringLiteral("UGYFELNEV")), (QStringList{"Vevő Bt 900", "Beszállító Kft 350"}));
    EXPECT_EQ(w.Fejlec->Felirat->text(), QStringLiteral("Partnerforgalom kimutatás (2 partner)"));
    EXPECT_TRUE(w.szurtlistajelzo->isVisibleTo(&w));
    EXPECT_EQ(w.Lista->RendezesiMezo, QStringLiteral("NETTO"));
    EXPECT_EQ(w.Lista->RendezesiIrany, QStringLiteral("DESC"));
    EXPECT_DOUBLE_EQ(w.OsszNetto, 1250);
    EXPECT_EQ(w.Lablec->cimke(QStringLiteral("NETTO"))->text(), SzamFormat(0, 1250) + QStringLiteral(" Ft"));

    w.SzuresKikapcsolas();
    EXPECT_FALSE(w.szurtlistajelzo->isVisibleTo(&w));
    EXPECT_EQ(sorok(w, QStringLiteral("UGYFELNEV")), (QStringList{"Vevő Bt 900", "Beszállító Kft 350", " 20"}));
    // The withdrawals have no partner sheet.
    w.Lista->pozicionalas(0);
    EXPECT_EQ(w.Lista->aktualisRekord().value(QStringLiteral("UGYFELID")).toInt(), 0);
    w.UAdatlapActExecute();
    EXPECT_EQ(m_messages->texts(),
              QStringList{QStringLiteral("Ez a sor a saját (partner nélküli) kivéteket összesíti, emiatt a partner adatlap funkció itt nem elérhető!")});
    m_partner.reset();

    BeallitasIras(Beall::BruttoarHasznalat, QStringLiteral("1"));
    EXPECT_EQ(partnerNyitas().Lista->RendezesiMezo, QStringLiteral("BRUTTO"));
}

// The partner and the product are joined only for a ticked group of theirs; the product list's
// header conditions stand in a sub-select, and its product columns order by the product table.
TEST_F(Toplista, StatementJoinsAndOrder)
{
    BizonylatSzuroAdatok a = szures().Adatok();
    const ToplistaUtasitas alap = PartnerToplistaSQL(a, QStringLiteral("NETTO"), QStringLiteral("DESC"));
    EXPECT_FALSE(alap.sql.contains(QStringLiteral("ugyfel u")));
    EXPECT_FALSE(alap.sql.contains(QStringLiteral("termek t")));
    a.partnercsoportok = {{QString::number(m_nagyker), QStringLiteral("Nagyker"), true}};
    const ToplistaUtasitas csoport = PartnerToplistaSQL(a, QStringLiteral("NETTO"), QStringLiteral("DESC"));
    EXPECT_TRUE(csoport.sql.contains(QStringLiteral(",ugyfel u ")));
    EXPECT_TRUE(csoport.sql.contains(QStringLiteral("AND u.id=sz.ugyfelid ")));
    EXPECT_FALSE(csoport.sql.contains(QStringLiteral("termek t")));
    QSqlQuery q = db::exec(mainDb(), csoport.sql);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("ugyfelnev")).toString(), QStringLiteral("Beszállító Kft"));
    EXPECT_FALSE(q.next());

    const ToplistaUtasitas termek = TermekToplistaSQL(a, QStringLiteral("TERMEKKOD"), QStringLiteral("ASC"));
    EXPECT_TRUE(termek.sql.contains(QStringLiteral("AND (szt.fejid in (select sz.id from szallitolevel sz \n,ugyfel u where u.id=sz.ugyfelid ")));
    EXPECT_TRUE(termek.sql.endsWith(QStringLiteral("order by t.TERMEKKOD ASC")));
    EXPECT_TRUE(TermekToplistaSQL(a, QStringLiteral("MENNYISEG"), QStringLiteral("DESC")).sql.endsWith(QStringLiteral("order by MENNYISEG DESC")));
    BizonylatSzuroAdatok ures;
    EXPECT_FALSE(TermekToplistaSQL(ures, QStringLiteral("NETTO"), QStringLiteral("DESC")).sql.contains(QStringLiteral("szt.fejid in")));
    db::exec(mainDb(), termek.sql);
}

// The product list: quantities under the common unit, compared without case and blanks; a drill-down
// lists the row's issues under the list's filter and gives the filter back as it was.
TEST_F(Toplista, ProductListAndDrillDown)
{
    sql(QStringLiteral("update termek set mee='kg' where id=%1").arg(m_cukor));
    TTermektoplistaForm &w = termekNyitas();
    EXPECT_EQ(sorok(w, QStringLiteral("MEGNEVEZES")), (QStringList{"Alma 1100", "Körte 100", "Cukor 50"}));
    EXPECT_TRUE(w.KozosMee.isEmpty());
    EXPECT_EQ(w.Lablec->cimke(QStringLiteral("MENNYISEG"))->text(), QString());
    sql(QStringLiteral("update termek set mee=' DB' where id=%1").arg(m_cukor));
    w.FrissitActExecute();
    EXPECT_EQ(w.Lablec->cimke(QStringLiteral("MENNYISEG"))->text(), SzamFormat(2, 7));
    EXPECT_EQ(w.Lablec->cimke(QStringLiteral("MEE"))->text(), QStringLiteral("db"));

    szures().termeknev->setText(QStringLiteral("A"));
    w.FrissitActExecute();
    ASSERT_EQ(w.Lista->modell()->rowCount(), 1);
    QStringList listazott;
    HaMegnyilik([&](QDialog *d) {
        auto *nyilv = qobject_cast<TSzallitolevelnyilvForm *>(d);
        ASSERT_NE(nyilv, nullptr);
        EXPECT_EQ(nyilv->HivoFelirat, QStringLiteral("Tételforgalom kimutatás"));
        EXPECT_EQ(szures().SzuresTermekID, m_alma);
        EXPECT_EQ(szures().termeknevszurmod->currentIndex(), 3);
        EXPECT_EQ(szures().ComboPartnerNelkul->currentIndex(), 1);
        for (int sor = 0; sor < nyilv->Lista->modell()->rowCount(); ++sor)
            listazott << nyilv->Lista->modell()->record(sor).value(QStringLiteral("BIZONYLATSZAM")).toString().trimmed();
        d->reject();
    });
    w.MegtekintesActExecute();
    listazott.sort();
    EXPECT_EQ(listazott, (QStringList{"K-1", "K-2"}));
    EXPECT_EQ(szures().termeknev->text(), QStringLiteral("A"));
    EXPECT_EQ(szures().termeknevszurmod->currentIndex(), 0);
    EXPECT_EQ(szures().SzuresTermekID, 0);
}

// The product list marks the row the user stands on by the product with its name, unit, code and
// item number: the mark and the cursor stay on it through a re-sort and a refresh, and a namesake
// product of the same unit, code and item number is not marked with it.
TEST_F(Toplista, ProductRowKeptThroughSortAndRefresh)
{
    const QColor szin(Qt::yellow);
    Futas.AktualisSorSzin = szin;
    const int masik = termek(QStringLiteral("Körte"), false);
    tetel(QStringLiteral("Z"), m_k1, m_foraktar, masik, -1, QDate(2024, 1, 15), 100);
    TTermektoplistaForm &w = termekNyitas();
    const auto jeloltek = [&] {
        QList<int> idk;
        const QAbstractItemModel *modell = w.wwDBGrid1->model();
        for (int sor = 0; sor < modell->rowCount(); ++sor)
            if (modell->index(sor, 0).data(Qt::BackgroundRole).value<QColor>() == szin)
                idk << w.Lista->proxy()->sorId(sor);
        return idk;
    };
    ASSERT_TRUE(w.Lista->pozicionalas(m_korte));
    EXPECT_EQ(jeloltek(), QList<int>{m_korte});
    for (const char *mezo : {"MEGNEVEZES", "TERMEKID", "NETTO"}) {
        SCOPED_TRACE(mezo);
        w.Lista->rendez(QString::fromLatin1(mezo), QStringLiteral("DESC"));
        EXPECT_EQ(w.Lista->aktualisId(), m_korte);
        EXPECT_EQ(jeloltek(), QList<int>{m_korte});
    }
    w.FrissitActExecute();
    EXPECT_EQ(w.Lista->aktualisId(), m_korte);
    EXPECT_EQ(jeloltek(), QList<int>{m_korte});
}

// The partner list marks the row the user stands on by the partner and its name: a partner renamed
// between its issues has a row under each name and only the one stood on is marked, through a
// re-sort too; the withdrawals' row of partner 0 is marked as any other.
TEST_F(Toplista, PartnerRowMarkedByIdAndName)
{
    const QColor szin(Qt::yellow);
    Futas.AktualisSorSzin = szin;
    sql(QStringLiteral("update szallitolevel set ugyfelnev='Vevő Bt régi' where id=%1").arg(m_k1));
    const int k4 = szallitolevel(QStringLiteral("K-4"), QDate(2024, 3, 1), m_vevo, QString());
    tetel(QStringLiteral("Z"), k4, m_foraktar, m_alma, -1, QDate(2024, 3, 1), 500);
    TPartnertoplistaForm &w = partnerNyitas();
    w.SzuresKikapcsolas();
    EXPECT_EQ(sorok(w, QStringLiteral("UGYFELNEV")), (QStringList{"Vevő Bt régi 900", "Vevő Bt 500", "Beszállító Kft 350", " 20"}));
    const QAbstractItemModel *modell = w.wwDBGrid1->model();
    const int nev = w.Lista->mezoOszlop(QStringLiteral("UGYFELNEV"));
    const auto valasztas = [&](const QString &ugyfelnev) {
        for (int sor = 0; sor < modell->rowCount(); ++sor)
            if (modell->index(sor, nev).data().toString() == ugyfelnev)
                w.wwDBGrid1->setCurrentIndex(modell->index(sor, nev));
    };
    const auto jeloltek = [&] {
        QStringList nevek;
        for (int sor = 0; sor < modell->rowCount(); ++sor)
            if (modell->index(sor, 0).data(Qt::BackgroundRole).value<QColor>() == szin)
                nevek << modell->index(sor, nev).data().toString();
        return nevek;
    };
    valasztas(QStringLiteral("Vevő Bt"));
    EXPECT_EQ(jeloltek(), QStringList{QStringLiteral("Vevő Bt")});
    w.Lista->rendez(QStringLiteral("UGYFELNEV"), QStringLiteral("ASC"));
    EXPECT_EQ(w.Lista->aktualisRekord().value(QStringLiteral("UGYFELNEV")).toString(), QStringLiteral("Vevő Bt"));
    EXPECT_EQ(jeloltek(), QStringList{QStringLiteral("Vevő Bt")});
    valasztas(QString());
    EXPECT_EQ(jeloltek(), QStringList{QString()});
}

// Each top list opens only with its own right: refused, the opener shows the message and opens
// nothing; the other list still opens.
TEST_F(Toplista, OpeningRights)
{
    struct Eset {
        QAction *parancs;
        const char *jog;
        const char *ablak;
    };
    const Eset esetek[] = {{m_mainForm->TetelforgalomAct, "TERMEKTOPLISTA_BELEP", "TermektoplistaForm"},
                           {m_mainForm->PartnerforgalomAct, "PARTNERTOPLISTA_BELEP", "PartnertoplistaForm"}};
    int n = 0;
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.jog);
        const int id = felhasznaloRogzites(QStringLiteral("f%1").arg(++n), QStringLiteral("Felhasználó"));
        jogRogzites(m_cegId, id, QString::fromLatin1(eset.jog));
        bejelentkezes(id);
        m_messages->clear();
        HaMegnyilik([](QDialog *) { ADD_FAILURE() << "opened without the right"; });
        eset.parancs->trigger();
        EXPECT_TRUE(NemNyiltMeg());
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
        const Eset &masik = esetek[n % 2];
        QString nyilt;
        HaMegnyilik([&nyilt](QDialog *d) { nyilt = d->objectName(); });
        masik.parancs->trigger();
        EXPECT_EQ(nyilt, QString::fromLatin1(masik.ablak));
    }
}

// The partner drill-down of the withdrawals row lists the issues without a partner.
TEST_F(Toplista, PartnerDrillDownOfWithdrawals)
{
    TPartnertoplistaForm &w = partnerNyitas();
    w.SzuresKikapcsolas();
    w.Lista->pozicionalas(0);
    QStringList listazott;
    HaMegnyilik([&](QDialog *d) {
        auto *nyilv = qobject_cast<TSzallitolevelnyilvForm *>(d);
        ASSERT_NE(nyilv, nullptr);
        EXPECT_EQ(szures().ComboPartnerNelkul->currentIndex(), 0);
        for (int sor = 0; sor < nyilv->Lista->modell()->rowCount(); ++sor)
            listazott << nyilv->Lista->modell()->record(sor).value(QStringLiteral("BIZONYLATSZAM")).toString().trimmed();
        d->reject();
    });
    w.MegtekintesActExecute();
    EXPECT_EQ(listazott, QStringList{"K-3"});
    EXPECT_EQ(szures().ComboPartnerNelkul->currentIndex(), 2);

    // A partner's row: mode "törzsből:" with its id, every kind; the filter comes back after.
    w.Lista->pozicionalas(m_vevo);
    HaMegnyilik([&](QDialog *d) {
        EXPECT_EQ(szures().SzuresPartnerID, m_vevo);
        EXPECT_EQ(szures().ugyfelnev->text(), QStringLiteral("Vevő Bt"));
        EXPECT_EQ(szures().ComboPartnerNelkul->currentIndex(), 2);
        d->reject();
    });
    w.MegtekintesActExecute();
    EXPECT_EQ(szures().SzuresPartnerID, 0);
    EXPECT_EQ(szures().ugyfelnev->text(), QString());
}

namespace {

// The items of that name on the first page of a printed report.
QStringList Szovegek(report::Report &riport, const QString &nev)
{
    QStringList eredmeny;
    for (const report::PlacedItem &placed : riport.pages().pages.at(0).items)
        if (placed.item.name == nev) {
            QStringList sorok;
            for (const report::TextLine &line : placed.lines)
                sorok << line.text;
            eredmeny << sorok.join(QLatin1Char('\n'));
        }
    return eredmeny;
}

// Whether the items of that name on the first page stand at the right: the column's title and
// each row's value.
bool Jobbra(report::Report &riport, const QString &nev)
{
    int elemek = 0;
    for (const report::PlacedItem &placed : riport.pages().pages.at(0).items)
        if (placed.item.name == nev) {
            if (!(placed.item.alignment & Qt::AlignRight))
                return false;
            ++elemek;
        }
    return elemek > 0;
}

void Elonezet(ListaNyomtatasAblak &form)
{
    HaMegnyilik([](QDialog *d) { d->reject(); });
    form.OKBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
}

} // namespace

// The partner printout: portrait, "( n partner )", the filter block only when filtered; the product
// printout's second line holds the code and item number only where they are not blank. The id
// columns print under their own short titles, at the right as numbers do.
TEST_F(Toplista, Printouts)
{
    RecordingPrinters printers;
    TPreviewForm preview;
    {
        TPartnertoplistaForm &w = partnerNyitas();
        TPartnertoplistanyomtForm form(&w);
        form.show();
        Elonezet(form);
        EXPECT_EQ(form.ppReport1.def().page.orientation, QPageLayout::Portrait);
        EXPECT_EQ(Szovegek(form.ppReport1, QStringLiteral("SzurMod2")), QStringList{QStringLiteral("( 2 partner )")});
        EXPECT_EQ(Szovegek(form.ppReport1, QStringLiteral("UGYFELIDCim")), QStringList{QStringLiteral("Kód")});
        for (const QString &nev : {QStringLiteral("UGYFELIDCim"), QStringLiteral("UGYFELID")})
            EXPECT_TRUE(Jobbra(form.ppReport1, nev)) << nev.toStdString();
        EXPECT_EQ(Szovegek(form.ppReport1, QStringLiteral("SzuroFelirat")), QStringList{QStringLiteral("Szűrőfeltételek:")});
        EXPECT_EQ(Szovegek(form.ppReport1, QStringLiteral("OsszNetto")), QStringList{SzamFormat(0, 1250)});
        w.SzuresKikapcsolas();
        Elonezet(form);
        EXPECT_TRUE(Szovegek(form.ppReport1, QStringLiteral("SzuroFelirat")).isEmpty());
    }
    sql(QStringLiteral("update termek set cikkszam='C-9' where id=%1").arg(m_korte));
    TTermektoplistaForm &w = termekNyitas();
    w.SzuresKikapcsolas();
    TTermektoplistanyomtForm form(&w);
    form.show();
    Elonezet(form);
    EXPECT_EQ(Szovegek(form.ppReport1, QStringLiteral("TERMEKIDCim")), QStringList{QStringLiteral("Sorsz.")});
    for (const QString &nev : {QStringLiteral("TERMEKIDCim"), QStringLiteral("TERMEKID")})
        EXPECT_TRUE(Jobbra(form.ppReport1, nev)) << nev.toStdString();
    EXPECT_EQ(Szovegek(form.ppReport1, QStringLiteral("MEGNEVEZESCim")), QStringList{QStringLiteral("Termék neve")});
    EXPECT_TRUE(Szovegek(form.ppReport1, QStringLiteral("CIKKSZAM2")).isEmpty());
    form.CBTermekkodEsCikkszam->setChecked(true);
    Elonezet(form);
    EXPECT_EQ(RegOlvas(true, QStringLiteral("Nyomtatás"), QStringLiteral("Termékforgalom lista_termékkódcikkszám"), QString()), QStringLiteral("1"));
    EXPECT_EQ(Szovegek(form.ppReport1, QStringLiteral("MEGNEVEZESCim")), QStringList{QStringLiteral("Termék neve / Termékkód / Cikkszám")});
    EXPECT_EQ(Szovegek(form.ppReport1, QStringLiteral("CIKKSZAM2")), QStringList{QStringLiteral("C-9")});
    EXPECT_TRUE(Szovegek(form.ppReport1, QStringLiteral("TERMEKKOD2")).isEmpty());
    // The reset filter lets the withdrawals in too.
    EXPECT_EQ(Szovegek(form.ppReport1, QStringLiteral("OsszMennyiseg")), QStringList{SzamFormat(2, 5 + 1 + 3)});
}
