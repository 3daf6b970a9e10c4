/*
 * Checks the shelf window's grid on a warehouse list: a click on a column title must leave the row
 * order alone, and F1 must ask for the window's help page. The temporary table named in
 * PolchelyTabla is made before the window is shown. The URL opener is swapped for a recording one,
 * so the test compares the requested address.
 */
#include "core/common.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "platform/system/system.h"
#include "products/termekpolchely.h"
#include "tests/fixture/keszletteszt.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QUrl>

class TermekPolchely : public KeszletTeszt {};

// The grid has no title buttons: a click on a title leaves the default warehouse first. F1 opens
// the window's help page.
TEST_F(TermekPolchely, TitlesDoNotSortAndF1OpensTheHelp)
{
    raktar(QStringLiteral("Bolt"));
    raktar(QStringLiteral("Áruház"));
    TempTablaSelectbol(mainDb(), QStringLiteral("#temptermekpolchely"), QStringLiteral("select p.* from polchely p where p.termekid=0"));
    TTermekPolchelyForm w;
    w.PolchelyTabla = QStringLiteral("#temptermekpolchely");
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto raktarak = [&w] {
        QStringList nevek;
        for (int row = 0; row < w.Lista->proxy()->rowCount(); ++row)
            nevek << w.Lista->proxy()->index(row, 1).data().toString();
        return nevek;
    };
    // Bolt was added before Áruház, so this order cannot come from insertion; Á sorts ahead of B.
    const QStringList sorrend{QStringLiteral("Főraktár"), QStringLiteral("Áruház"), QStringLiteral("Bolt")};
    ASSERT_EQ(raktarak(), sorrend);
    QHeaderView *fejlec = w.wwDBGrid1->horizontalHeader();
    const QPoint kozep(fejlec->sectionViewportPosition(1) + fejlec->sectionSize(1) / 2, fejlec->height() / 2);
    QTest::mouseClick(fejlec->viewport(), Qt::LeftButton, {}, kozep);
    EXPECT_EQ(raktarak(), sorrend);

    QList<QUrl> megnyitott;
    sys::setUrlOpener([&megnyitott](const QUrl &url) {
        megnyitott << url;
        return true;
    });
    Futas.ProgramUtvonal = QStringLiteral(DULVEMO_BUILD_DIR);
    QTest::keyClick(w.wwDBGrid1, Qt::Key_F1);
    // The opener captures a local list by reference, so it is removed before that list goes away.
    sys::setUrlOpener(nullptr);
    EXPECT_EQ(megnyitott, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral(DULVEMO_BUILD_DIR "/help/termekpolchely.htm"))});
}
