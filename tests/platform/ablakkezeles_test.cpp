#include "tests/fixture/ablakkezeles.h"

#include <QDialog>
#include <QStringList>
#include <gtest/gtest.h>

// A dialog awaited while a window stands on top is that window too when it closes and is shown
// again, as a window of one instance is (the preview of one printout after another's).
TEST(HaMegnyilikTeszt, TheWindowOnTopShownAgainIsTaken)
{
    QDialog ablak;
    QStringList lepesek;
    HaMegnyilik([&](QDialog *elso) {
        lepesek << QStringLiteral("first");
        HaMegnyilik([&](QDialog *masodik) { lepesek << (masodik == &ablak ? QStringLiteral("again") : QStringLiteral("another")); });
        elso->reject();
    });
    ablak.exec();
    ablak.exec();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(lepesek.join(QLatin1Char(' ')).toStdString(), "first again");
}
