#include "UpgradeFixture.h"

using ESOPPlanEntryDateStepTest = UpgradeFixture;

// A database from before the ESOP plan-entry date gets the column as the
// creation script has it, and stored persons keep counting from employment.
TEST_F(ESOPPlanEntryDateStepTest, TheColumnComesBackEmptyForStoredPersons)
{
    Run("insert into CLIENTINFO (CLIENT_ID, LASTNAME) values (8, 'Lind')\n"
        "insert into PERSONINFO (PERSON_ID, CLIENT_ID, PERSON_TYPE_ID) values (80, 8, 0)");
    const auto before = ColumnDefs(QStringLiteral("PERSONINFO"));
    Run("alter table PERSONINFO drop ESOPPLANENTRYDATE\n"
        "delete from VERSIONINFO where VERSION_ID = 1231");
    Reconnect();
    RunStep(1231);
    EXPECT_EQ(ColumnChanges(QStringLiteral("PERSONINFO"), before), "");
    EXPECT_EQ(Int(QStringLiteral("select count(*) from PERSONINFO where PERSON_ID = 80 and ESOPPLANENTRYDATE is null")), 1);
}
