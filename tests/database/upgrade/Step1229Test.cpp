#include "UpgradeFixture.h"

using SecureActOwnerStepTest = UpgradeFixture;

// A database made before this column existed gets it as the creation script
// defines it, and every existing inherited account starts unticked.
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
