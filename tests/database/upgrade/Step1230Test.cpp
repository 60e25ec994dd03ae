#include "UpgradeFixture.h"

namespace {

// A database where the deposit and the redeposit still share one rate choice.
class RedepositRateFieldsTest : public UpgradeFixture
{
protected:
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        if (HasFatalFailure())
            return;
        Run("alter table PERSONINFO drop FEDREDEPOSITRORMETHOD_ID\n"
            "alter table PERSONINFO drop FEDREDEPOSITROR\n"
            "delete from VERSIONINFO where VERSION_ID = 1230");
        Reconnect();
    }
};

} // namespace

TEST_F(RedepositRateFieldsTest, TheRedepositStartsWithTheSharedChoice)
{
    Run("insert into CLIENTINFO (CLIENT_ID, LASTNAME) values (7, 'Rowe')\n"
        "insert into PERSONINFO (PERSON_ID, CLIENT_ID, PERSON_TYPE_ID, FEDDEPOSITRORMETHOD_ID, FEDDEPOSITROR) "
        "values (70, 7, 0, 1, 2.5)");
    RunStep(1230);
    EXPECT_EQ(Rows("select FEDREDEPOSITRORMETHOD_ID, FEDREDEPOSITROR, FEDDEPOSITRORMETHOD_ID from PERSONINFO "
                   "where PERSON_ID = 70"),
              QStringList{QStringLiteral("1/2.5/1")});
}
