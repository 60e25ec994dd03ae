#include "UpgradeFixture.h"

using FEGLIUniquePersonStepTest = UpgradeFixture;

// Two rows of FEGLI elections for one person: the newest stays with its
// dependents, the older goes with its own, and a third row cannot be added.
TEST_F(FEGLIUniquePersonStepTest, TheNewestRowOfAPersonStays)
{
    Run("alter table FEGLIINFO drop constraint FEGLIINFO_UQ1\n"
        "delete from VERSIONINFO where VERSION_ID = 1233\n"
        "insert into CLIENTINFO (CLIENT_ID, LASTNAME) values (9, 'Lind')\n"
        "insert into PERSONINFO (PERSON_ID, CLIENT_ID, PERSON_TYPE_ID) values (90, 9, 0)\n"
        "insert into PERSONINFO (PERSON_ID, CLIENT_ID, PERSON_TYPE_ID) values (91, 9, 1)\n"
        "insert into FEGLIINFO (FEGLI_ID, PERSON_ID, YEARS) values (900, 90, 10)\n"
        "insert into FEGLIINFO (FEGLI_ID, PERSON_ID, YEARS) values (905, 90, 25)\n"
        "insert into FEGLIINFO (FEGLI_ID, PERSON_ID, YEARS) values (910, 91, 30)\n"
        "insert into FEGLIDEPENDENTINFO (FEGLIDEPENDENT_ID, FEGLI_ID, NAME) values (9000, 900, 'Old')\n"
        "insert into FEGLIDEPENDENTINFO (FEGLIDEPENDENT_ID, FEGLI_ID, NAME) values (9050, 905, 'New')");
    Reconnect();
    RunStep(1233);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from FEGLIINFO where PERSON_ID = 90")), 1);
    EXPECT_EQ(Int(QStringLiteral("select YEARS from FEGLIINFO where PERSON_ID = 90")), 25);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from FEGLIINFO where PERSON_ID = 91")), 1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from FEGLIDEPENDENTINFO where FEGLI_ID = 900")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from FEGLIDEPENDENTINFO where FEGLI_ID = 905")), 1);
    EXPECT_ANY_THROW(Run("insert into FEGLIINFO (FEGLI_ID, PERSON_ID, YEARS) values (920, 90, 5)"));
}
