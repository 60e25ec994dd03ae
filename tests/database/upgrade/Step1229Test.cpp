#include "UpgradeFixture.h"

using SecureActOwnerStepTest = UpgradeFixture;

// A database from before inherited accounts told the original owner's death:
// the column comes back as the creation script defines it, existing accounts without.
TEST_F(SecureActOwnerStepTest, InheritedAccountsGetTheOwnersDeathColumnUnset)
{
    const int client = AddClient();
    Run(QStringLiteral("insert into SAVINGSINFO (CLIENT_ID, FUND_NAME) values (%1, 'Inherited IRA')").arg(client));
    const auto before = ColumnDefs(QStringLiteral("SAVINGSINFO"));
    Run("alter table SAVINGSINFO drop SECUREACTOWNERPASTRBD\n"
        "delete from VERSIONINFO where VERSION_ID = 1229");
    RunStep(1229);
    EXPECT_EQ(ColumnChanges(QStringLiteral("SAVINGSINFO"), before), "");
    EXPECT_EQ(Rows("select FUND_NAME, SECUREACTOWNERPASTRBD from SAVINGSINFO"),
              QStringList{QStringLiteral("Inherited IRA/F")});
}
