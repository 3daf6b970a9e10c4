/*
 * Presses OK on a print window, has the preview rejected, and reads the laid-out pages by item
 * name; a name placed several times gives several entries, an absent one an empty list.
 */
#include "listanyomtatasteszt.h"

#include "tests/fixture/ablakkezeles.h"

#include <QPushButton>
#include <gtest/gtest.h>

const report::ReportPages &Elonezet(ListaNyomtatasAblak &form)
{
    // Registered before the click, as the preview is expected to open during it.
    HaMegnyilik([](QDialog *d) { d->reject(); });
    form.OKBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
    return form.ppReport1.pages();
}

QList<const report::PlacedItem *> Elemek(report::Report &riport, int lap, const QString &nev)
{
    QList<const report::PlacedItem *> talalt;
    for (const report::PlacedItem &placed : riport.pages().pages.at(lap).items)
        if (placed.item.name == nev)
            talalt.append(&placed);
    return talalt;
}

QStringList Szovegek(report::Report &riport, int lap, const QString &nev)
{
    QStringList eredmeny;
    for (const report::PlacedItem *p : Elemek(riport, lap, nev)) {
        QStringList sorok;
        for (const report::TextLine &line : p->lines)
            sorok << line.text;
        eredmeny << sorok.join(QLatin1Char('\n'));
    }
    return eredmeny;
}
