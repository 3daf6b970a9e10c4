/*
 * Checks that SQLSzoveg doubles the apostrophe inside a text.
 */
#include "core/common.h"

#include <gtest/gtest.h>

TEST(SQLSzoveg, Placeholder)
{
    EXPECT_EQ(SQLSzoveg(QStringLiteral("O'Brien"), false), QStringLiteral("O''Brien"));
}
