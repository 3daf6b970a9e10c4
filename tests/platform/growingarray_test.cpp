#include "platform/db/growingarray.h"

#include <QtGlobal>
#include <gtest/gtest.h>

// Values pushed one by one or appended in runs keep their place while the array grows from the heap
// into mapped memory and while it gives its spare room back, into the heap again when it fits there:
// 200,000 values leave half a mapped block free, 600,000 stay mapped after shrinking.
TEST(GrowingArray, KeepsItsValuesWhileGrowingAndShrinking)
{
    for (const size_t darab : {size_t(0), size_t(1), size_t(200000), size_t(600000)}) {
        SCOPED_TRACE(darab);
        db::GrowingArray<qint64> szamok;
        db::GrowingArray<char> betuk;
        for (size_t i = 0; i < darab; ++i) {
            szamok.push_back(qint64(i) * 7 - 3);
            const char harom[] = {char('a' + i % 26), char('0' + i % 10), '-'};
            betuk.append(harom, 3);
        }
        const auto rendben = [&] {
            ASSERT_EQ(szamok.size(), darab);
            ASSERT_EQ(betuk.size(), darab * 3);
            for (size_t i = 0; i < darab; ++i) {
                ASSERT_EQ(szamok[i], qint64(i) * 7 - 3) << i;
                ASSERT_EQ(betuk[i * 3], char('a' + i % 26)) << i;
                ASSERT_EQ(betuk[i * 3 + 1], char('0' + i % 10)) << i;
            }
        };
        rendben();
        szamok.shrink_to_fit();
        betuk.shrink_to_fit();
        EXPECT_EQ(szamok.capacity(), darab);
        rendben();
        if (darab > 0) {
            szamok.push_back(42);
            EXPECT_EQ(szamok.back(), 42);
            EXPECT_EQ(szamok[darab - 1], qint64(darab - 1) * 7 - 3);
        }
    }
}
