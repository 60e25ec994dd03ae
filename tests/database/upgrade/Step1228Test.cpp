#include "UpgradeFixture.h"

namespace {

// A database whose custom plans still leave with the adviser who saved them.
class CustomPlanOwnerKeyTest : public UpgradeFixture
{
protected:
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        if (HasFatalFailure())
            return;
        Run("alter table CUSTOMPLANINFO drop constraint CUSTOMPLANINFO_FK1\n"
            "alter table CUSTOMPLANINFO add constraint CUSTOMPLANINFO_FK1 foreign key (AGENT_ID) "
            "references AGENTINFO (AGENT_ID) on delete cascade\n"
            "delete from VERSIONINFO where VERSION_ID = 1228");
        Reconnect();
    }
    QString Rule()
    {
        return Text("select trim(r.RDB$DELETE_RULE) from RDB$REF_CONSTRAINTS r "
                    "join RDB$RELATION_CONSTRAINTS c on c.RDB$CONSTRAINT_NAME = r.RDB$CONSTRAINT_NAME "
                    "where c.RDB$RELATION_NAME = 'CUSTOMPLANINFO'");
    }
};

} // namespace

TEST_F(CustomPlanOwnerKeyTest, DeletingTheAdviserKeepsThePlansOtherClientsUse)
{
    Run("insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD) values (4, 'Saver', 'p')\n"
        "insert into CUSTOMPLANINFO (CUSTOMPLANNAME, AGENT_ID, DATA) values ('Shared Plan', 4, 'x')");
    ASSERT_EQ(Rule(), QStringLiteral("CASCADE"));

    RunStep(1228);
    EXPECT_EQ(Rule(), QStringLiteral("SET NULL"));
    Run("delete from AGENTINFO where AGENT_ID = 4");
    EXPECT_EQ(Rows("select CUSTOMPLANNAME, AGENT_ID, DATA from CUSTOMPLANINFO"),
              QStringList{QStringLiteral("Shared Plan/null/x")});
}
