#include "FBTestDatabase.h"

#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"

#include <gtest/gtest.h>

TEST(FBConnectionTest, CreatesDialectOneDatabase)
{
    TFBTestDatabase db;
    const TFBDatabaseInfo info = db.Conn().Info();
    EXPECT_EQ(info.SqlDialect, 1);
    EXPECT_EQ(db.Conn().SqlDialect(), 1);
    EXPECT_EQ(info.OdsMajor, 12);
    EXPECT_EQ(info.PageSize, 4096);
    EXPECT_GT(info.Pages, 0);
}
