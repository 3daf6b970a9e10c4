#include "core/widgets/osszegmezo.h"
#include "products/partnerlista.h"
#include "products/partnerszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class PartnerSzures : public CegTeszt {};

} // namespace

// The reset leaves every partner listed; "Szűrés KI" inside the dialog resets to it, not to the
// openers' preset of the active partners. A reset before the first show only resets the controls.
TEST_F(PartnerSzures, ResetAndSwitchingOff)
{
    TPartnerSzuresForm f;
    f.nev->setText(QStringLiteral("x"));
    f.poscim->setText(QStringLiteral("y"));
    f.kodtol->setText(QStringLiteral("12"));
    f.kedvig->setSzamSzoveg(QStringLiteral("5"));
    f.nevszurmod->setCurrentIndex(2);
    f.megjegyzesszurmod->setCurrentIndex(0);
    f.StatuszCombo->setCurrentIndex(0);   // the openers' preset
    f.SzuresTorlese();
    const PartnerListaFeltetelek reset = f.Feltetelek();
    EXPECT_TRUE(PartnerListaSQL(reset).leiras.isEmpty());
    EXPECT_EQ(f.nevszurmod->currentIndex(), 0);
    EXPECT_EQ(f.poscimszurmod->currentIndex(), 0);
    EXPECT_EQ(f.megjegyzesszurmod->currentIndex(), 1);
    EXPECT_EQ(f.megjegyzesszlaszurmod->currentIndex(), 1);
    EXPECT_EQ(f.StatuszCombo->currentText(), QStringLiteral("minden partner megjelenítése"));
    EXPECT_TRUE(f.kedvig->text().isEmpty());
    EXPECT_TRUE(f.PartnerCsoportok.isEmpty());

    f.show();
    f.StatuszCombo->setCurrentIndex(0);
    f.nev->setText(QStringLiteral("x"));
    f.SzuresKiBtn->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.StatuszCombo->currentIndex(), 2);
    EXPECT_TRUE(f.nev->text().isEmpty());
}

// The code bounds take digits and Backspace only: no letter, no blank, no seventh digit, no paste
// by key, and no context menu.
TEST_F(PartnerSzures, CodeBoundsTakeDigitsOnly)
{
    TPartnerSzuresForm f;
    f.show();
    f.kodtol->setFocus();
    QTest::keyClicks(f.kodtol, QStringLiteral("12a 34567"));
    EXPECT_EQ(f.kodtol->text(), QStringLiteral("123456"));
    QTest::keyClick(f.kodtol, Qt::Key_Backspace);
    EXPECT_EQ(f.kodtol->text(), QStringLiteral("12345"));
    QApplication::clipboard()->setText(QStringLiteral("9"));
    f.kodig->setFocus();
    QTest::keyClick(f.kodig, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f.kodig, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(f.kodig->text(), QString());
    EXPECT_EQ(f.kodig->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(f.Feltetelek().kodtol, QStringLiteral("12345"));
}

// A discount bound of 0 is no bound; 0.5 stays 0.5 in the list's condition; a bound out of
// -10000..100 is brought to the nearer end; at most 7 characters are typed.
TEST_F(PartnerSzures, DiscountBounds)
{
    TPartnerSzuresForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    struct Eset {
        QString gepelt, kijelzett, hatar;
    };
    const Eset esetek[] = {
        {QStringLiteral("0"), QString(), QString()},
        {QStringLiteral("0,5"), QStringLiteral("0,50 %"), QStringLiteral("0,5")},
        {QStringLiteral("150"), QStringLiteral("100,00 %"), QStringLiteral("100")},
        {QStringLiteral("-123456789"), QStringLiteral("-10 000,00 %"), QStringLiteral("-10000")},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.gepelt.toStdString());
        f.kedvtol->clear();
        f.kedvtol->setFocus();
        Gepeles(f.kedvtol, eset.gepelt);
        f.nev->setFocus();
        EXPECT_EQ(f.kedvtol->text().replace(QChar(0x00A0), QLatin1Char(' ')), eset.kijelzett);
        EXPECT_EQ(f.Feltetelek().kedvtol, eset.hatar);
    }
    // Typed but not yet left: 0 is still no bound.
    f.kedvig->setText(QStringLiteral("0"));
    EXPECT_EQ(f.Feltetelek().kedvig, QString());
}

// The group list: the partner groups (not the product groups, not the hidden ones) and "(Üres)";
// OK stores the ticks, "Mégse" keeps the stored ones and the next show puts them back.
TEST_F(PartnerSzures, GroupListOkAndCancel)
{
    sql(QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Nagyker','P'),('Gyümölcs','T')"));
    sql(QStringLiteral("insert into csoportok (megnevezes, tipus, torolt) values ('Régi','P','T')"));
    TPartnerSzuresForm f;
    HaMegnyilik([](QDialog *d) {
        auto *f = static_cast<TPartnerSzuresForm *>(d);
        EXPECT_EQ(ListaElemek(f->PartnerCsop1CLB), (QStringList{QStringLiteral("Nagyker"), QStringLiteral("(Üres)")}));
        EXPECT_EQ(f->focusWidget(), f->nev);
        f->PartnerCsop1CLB->item(1)->setCheckState(Qt::Checked);
        f->OKBtn->click();
    });
    EXPECT_EQ(f.exec(), QDialog::Accepted);
    EXPECT_TRUE(f.PartnerCsoportok.at(1).Bejelolve);
    EXPECT_EQ(f.PartnerCsoportok.at(1).Azonosito, QStringLiteral("0"));

    HaMegnyilik([](QDialog *d) {
        auto *f = static_cast<TPartnerSzuresForm *>(d);
        f->PartnerCsop1CLB->item(1)->setCheckState(Qt::Unchecked);
        f->PartnerCsop1CLB->item(0)->setCheckState(Qt::Checked);
        f->nev->setText(QStringLiteral("Alfa"));
        f->MegseBtn->click();
    });
    EXPECT_EQ(f.exec(), QDialog::Rejected);
    EXPECT_FALSE(f.PartnerCsoportok.at(0).Bejelolve);
    EXPECT_TRUE(f.PartnerCsoportok.at(1).Bejelolve);
    EXPECT_EQ(f.Feltetelek().nev.szoveg, QStringLiteral("Alfa"));   // texts stay in the controls
    f.show();
    EXPECT_EQ(f.PartnerCsop1CLB->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.PartnerCsop1CLB->item(1)->checkState(), Qt::Checked);
}
