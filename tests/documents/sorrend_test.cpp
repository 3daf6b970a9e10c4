#include "app/main.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/print/preview.h"
#include "core/widgets/osszegmezo.h"
#include "documents/bizonylatatarazas.h"
#include "documents/bizonylatkiallit.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/bizonylatnyilv.h"
#include "platform/db/query.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/printing.h"
#include "tests/fixture/scripted.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

using Parancs = QAction *TMainForm::*;

// Three products in stock in Főraktár, the editors and registers opened through the main window's
// menu.
class BizonylatSorrend : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        cegCim();
        BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
        BeallitasIras(Beall::BizonylatFontName, QStringLiteral("Calibri"));
        m_bolt = raktar(QStringLiteral("Bolt"));
        m_bevetel = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 1, 2));
        for (const QString &nev : {QStringLiteral("Alma"), QStringLiteral("Körte"), QStringLiteral("Szilva")}) {
            m_termekek << termek(nev);
            sor(QStringLiteral("+"), m_bevetel, m_foraktar, m_termekek.last(), 100, 100, 10, QDate(2024, 1, 2));
        }
        m_mainForm->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_mainForm.get()));
    }

    // The product names of the editor's grid, top down, as it shows them.
    static QStringList racs(const BizonylatKiallitas &b)
    {
        const QAbstractItemModel *m = b.Grid->model();
        const int oszlop = GridOszlop(b.Grid, QStringLiteral("TERMEKNEV"));
        QStringList nevek;
        for (int r = 0; r < m->rowCount(); ++r)
            nevek << m->index(r, oszlop).data().toString();
        return nevek;
    }

    // The line on the grid's row: Enter opens "Tétel módosítása", where 3 is typed as the
    // quantity and Alt+R keeps it.
    static void sorModositasa(BizonylatKiallitas &b, int sor)
    {
        b.Grid->setFocus();
        b.Grid->selectRow(sor);
        QString cim;
        HaMegnyilik([&](QDialog *d) {
            auto *t = dynamic_cast<TBizonylatKiallitTetelForm *>(d);
            ASSERT_TRUE(t);
            Aktivalasig(t);
            cim = t->windowTitle();
            t->EditMennyiseg->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(t->EditMennyiseg, QStringLiteral("3"));
            GombBillentyu(t->EditMennyiseg, Qt::Key_R, Qt::AltModifier);
        });
        QTest::keyClick(b.Grid, Qt::Key_Return);
        EXPECT_FALSE(NemNyiltMeg());
        EXPECT_EQ(cim, QStringLiteral("Tétel módosítása"));
    }

    // Ctrl+K, 10 % on every line.
    static void kedvezmeny(BizonylatKiallitas &b)
    {
        HaMegnyilik([&](QDialog *d) {
            auto *k = dynamic_cast<TBizonylatAtarazasForm *>(d);
            ASSERT_TRUE(k);
            Aktivalasig(k);
            QTest::keyClicks(k->EditKedvezmeny, QStringLiteral("10"));
            GombBillentyu(k->EditKedvezmeny, Qt::Key_R, Qt::AltModifier);
        });
        AblakBillentyu(&b, Qt::Key_K, Qt::ControlModifier);
        EXPECT_FALSE(NemNyiltMeg());
    }

    QList<int> m_termekek;
    int m_bevetel = 0;   // the stock of the products
    int m_bolt = 0;
};

// Before the first save the lines are changed as a user changes them: the third moved up
// (Ctrl+PageUp), a discount on all of them (Ctrl+K) where the kind has one, the first changed in
// the line dialog. Each of these rewrites lines of the editor's table, whose rows then lie in
// another order than their ids. The save (F10), with the negative-stock check and without,
// stores the lines in the order the editor showed them (a transfer its source rows, then its
// target rows); the document opened again from its register shows them so, and its reprint lists
// them so.
TEST_F(BizonylatSorrend, ANewDocumentKeepsTheOrderItsEditorShowed)
{
    const struct {
        const char *nev;
        Parancs uj, nyilvantartas;
        QString tipus;
        bool kedvezmennyel;
        bool atadas;
    } fajtak[] = {
        {"receipt", &TMainForm::UjBevetelezesAct, &TMainForm::BevetelezesekAct, QStringLiteral("+"), false, false},
        {"delivery note", &TMainForm::UjKiadasAct, &TMainForm::KiadasokAct, QStringLiteral("Z"), true, false},
        {"transfer", &TMainForm::UjAtadasAct, &TMainForm::AtadasokAct, QStringLiteral("A"), false, true},
    };
    const QStringList vart{QStringLiteral("Alma"), QStringLiteral("Szilva"), QStringLiteral("Körte")};
    TPreviewForm elonezet;
    for (const auto &fajta : fajtak) {
        for (const bool keszletTeszt : {false, true}) {
            SCOPED_TRACE(std::string(fajta.nev) + (keszletTeszt ? ", negative stock refused" : ", negative stock allowed"));
            BeallitasIras(Beall::KeszletNemMinusz, keszletTeszt ? QStringLiteral("1") : QStringLiteral("0"));
            QStringList mutatott;
            HaMegnyilik([&](QDialog *d) {
                auto *b = dynamic_cast<BizonylatKiallitas *>(d);
                ASSERT_TRUE(b);
                Aktivalasig(b);
                if (fajta.atadas) {
                    const int cel = b->CelRaktarCombo->findData(m_bolt);
                    b->CelRaktarCombo->setCurrentIndex(cel);
                    emit b->CelRaktarCombo->activated(cel);
                }
                for (int termek : m_termekek)
                    tempSor(b->TetelTabla(), m_foraktar, termek, 1, 10);
                b->TeteladatokFrissitese();
                b->Grid->setFocus();
                b->Grid->selectRow(2);
                AblakBillentyu(b, Qt::Key_PageUp, Qt::ControlModifier);
                if (fajta.kedvezmennyel)
                    kedvezmeny(*b);
                sorModositasa(*b, 0);
                mutatott = racs(*b);
                AblakBillentyu(b, Qt::Key_F10, Qt::NoModifier);
                EXPECT_EQ(m_messages->texts(), QStringList());
                EXPECT_FALSE(b->isVisible());
            });
            (m_mainForm.get()->*fajta.uj)->trigger();
            EXPECT_FALSE(NemNyiltMeg());
            EXPECT_EQ(mutatott, vart);

            QStringList tarolt;
            for (const QString &raktar : fajta.atadas ? QStringList{QStringLiteral("Főraktár"), QStringLiteral("Bolt")} : QStringList{QStringLiteral("Főraktár")})
                for (const QString &nev : vart)
                    tarolt << nev + QLatin1Char(' ') + raktar;
            EXPECT_EQ(sorok(QStringLiteral("select bt.termeknev || ' ' || r.megnevezes from biztetel bt join raktar r on r.id=bt.raktarid "
                                           "where bt.fejtipus=? and not (bt.fejtipus='+' and bt.fejid=?) order by bt.id"),
                            {fajta.tipus, m_bevetel}),
                      tarolt);

            QStringList ujranyitva;
            QString nyomtatott;
            HaMegnyilik([&](QDialog *d) {
                auto *nyilv = dynamic_cast<BizonylatNyilvantartas *>(d);
                ASSERT_TRUE(nyilv);
                Aktivalasig(nyilv);
                HaMegnyilik([&](QDialog *e) {
                    auto *b = dynamic_cast<BizonylatKiallitas *>(e);
                    ASSERT_TRUE(b);
                    ujranyitva = racs(*b);
                    b->reject();
                });
                nyilv->ModositBtn->click();
                EXPECT_FALSE(NemNyiltMeg());
                RecordingPrinters nyomtatok;
                HaMegnyilik([&](QDialog *e) {
                    ASSERT_EQ(e, &elonezet);
                    elonezet.NyomtatasBtn->click();
                });
                AblakBillentyu(nyilv, Qt::Key_F9, Qt::NoModifier);
                EXPECT_FALSE(NemNyiltMeg());
                ASSERT_EQ(nyomtatok.jobs().size(), 1);
                nyomtatott = pdfText(nyomtatok.jobs().first().pdf);
                nyilv->reject();
            });
            (m_mainForm.get()->*fajta.nyilvantartas)->trigger();
            EXPECT_FALSE(NemNyiltMeg());
            EXPECT_EQ(ujranyitva, vart);
            QList<qsizetype> helyek;
            for (const QString &nev : vart)
                helyek << nyomtatott.indexOf(nev);
            EXPECT_TRUE(helyek.at(0) >= 0 && helyek.at(0) < helyek.at(1) && helyek.at(1) < helyek.at(2)) << nyomtatott.toStdString();
            m_messages->clear();
            sql(QStringLiteral("delete from biztetel where not (fejtipus='+' and fejid=%1); delete from bevetbizonylat where id<>%1; "
                               "delete from szallitolevel; delete from atadas")
                    .arg(m_bevetel));
        }
    }
}

} // namespace
