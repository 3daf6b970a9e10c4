/*
 * Checks that AfakulcsKereses, asked for "0" in the company schema, returns the default 27% VAT
 * key, with its rate held as 27.0, not 0.27.
 */
#include "core/common.h"
#include "tests/fixture/programtest.h"

class Lookups : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        companySchema();
    }
};

TEST_F(Lookups, DefaultVatKeyById)
{
    const TAfakulcs key = AfakulcsKereses(QStringLiteral("0"), true);
    EXPECT_EQ(key.RovidNev, QStringLiteral("27%"));
    EXPECT_TRUE(key.Alapertelmezett);
    EXPECT_EQ(key.Kulcs, 27.0);
}
