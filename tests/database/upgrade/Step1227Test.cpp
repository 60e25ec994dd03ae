#include "UpgradeFixture.h"

#include "database/master/AgentPassword.h"
#include "database/master/dmMaster.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SettingsRegistration.h"

#include <set>
#include <tuple>

namespace {

// A database that recorded every step up to 1226 before it met this program:
// it has that schema as the steps alone leave it, without the changes this
// program's steps make on top of them.
class LegacySchemaTest : public UpgradeFixture
{
protected:
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        if (HasFatalFailure())
            return;
        FCurrentKeys = OwnerKeys();
        for (const char* t : {"AGENTINFO", "PAYCHECKINFO", "CUSTOMPLANINFO", "ACTINFO", "PAPERTRAILINFO", "MEAINFO",
                              "SAVINGSINFO", "PAYCHECKFEDERALINFO"})
            FCurrentColumns[t] = ColumnDefs(t);
        Run("delete from AGENTINFO\n"
            "alter table AGENTINFO drop LOGINPASSWORD\n"
            "alter table AGENTINFO add LOGINPASSWORD DM_VARCHAR20 NOT NULL\n"
            "alter table ACTINFO drop constraint ACTINFO_FK1\n"
            "alter table PAPERTRAILINFO drop constraint PAPERTRAILINFO_FK1\n"
            "drop trigger TRIG_CLIENTINFO_AD\n"
            "alter table PAYCHECKINFO alter column EMPLOYER_ID drop default\n"
            "alter table CUSTOMPLANINFO alter column AGENT_ID drop default\n"
            "alter table ACTINFO alter column CLIENT_ID drop default\n"
            "alter table PAPERTRAILINFO alter column CLIENT_ID drop default\n"
            // What a check of every step put back after the steps that had removed it.
            "alter table MEAINFO add PAYPERYEAR DM_INTEGER\n"
            "alter table SAVINGSINFO add RMDREQUIRED DM_TF\n"
            "alter table PAYCHECKFEDERALINFO add SELFEMPLOYMENTTAXDUE DM_FLOAT\n"
            "delete from VERSIONINFO where VERSION_ID = 1227");
        Reconnect();
    }

    // Every foreign key as table.column -> owner and delete rule.
    std::set<QString> OwnerKeys()
    {
        const QStringList rows = Texts(
            "select trim(c.RDB$RELATION_NAME) || '.' || trim(s.RDB$FIELD_NAME) || ' -> ' || trim(o.RDB$RELATION_NAME) "
            "|| ' ' || trim(r.RDB$DELETE_RULE) from RDB$RELATION_CONSTRAINTS c "
            "join RDB$REF_CONSTRAINTS r on r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
            "join RDB$RELATION_CONSTRAINTS o on o.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
            "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
            "where c.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'");
        return {rows.begin(), rows.end()};
    }
    // Rows of every table with a CLIENT_ID column (CLIENTINFO too) that name
    // the client, sorted.
    QStringList RowsOf(int aClient)
    {
        QStringList left;
        for (const QString& table : Texts("select trim(RDB$RELATION_NAME) from RDB$RELATION_FIELDS "
                                          "where RDB$FIELD_NAME = 'CLIENT_ID' and RDB$RELATION_NAME not starting 'RDB$' "
                                          "and RDB$RELATION_NAME not starting 'MON$'")) {
            const int n = Int(QStringLiteral("select count(*) from %1 where CLIENT_ID = %2").arg(table).arg(aClient));
            if (n > 0)
                left << QStringLiteral("%1: %2").arg(table).arg(n);
        }
        left.sort();
        return left;
    }
    bool Login(const QString& aName, const QString& aPassword)
    {
        RegisterSettingsClasses();
        TConfig config;
        TdmMaster master(DB(), config);
        return master.LoginAgent(true, true, aName, aPassword);
    }

    std::set<QString> FCurrentKeys;
    std::map<QString, std::map<QString, QString>> FCurrentColumns;
};

} // namespace

TEST_F(LegacySchemaTest, LegacyPasswordLogsInOnceAndIsStoredHashed)
{
    Run("insert into AGENTINFO (LOGINNAME, LOGINPASSWORD, ADMINRIGHTS) values ('Ann', 'Old Secret 1', 'T')");
    // The hash of a successful login does not fit the old column: no login works.
    EXPECT_ANY_THROW(Login("Ann", "Old Secret 1"));
    EXPECT_EQ(Text("select LOGINPASSWORD from AGENTINFO"), "Old Secret 1");

    RunStep(1227);
    EXPECT_EQ(ColumnChanges("AGENTINFO", FCurrentColumns["AGENTINFO"]), "");
    EXPECT_FALSE(Login("Ann", "old secret 1"));
    EXPECT_TRUE(Login("Ann", "Old Secret 1"));
    const QString stored = Text("select LOGINPASSWORD from AGENTINFO");
    EXPECT_TRUE(AgentPassword::IsHashed(stored)) << stored.toStdString();
    EXPECT_TRUE(Login("Ann", "Old Secret 1"));
    EXPECT_EQ(Text("select LOGINPASSWORD from AGENTINFO"), stored) << "rehashed once only";
}

TEST_F(LegacySchemaTest, DeletingAClientLeavesNothingOfItAndEarlierLeftoversGo)
{
    const int kept = AddClient(), gone = AddClient();
    const int deletedLongAgo = gone + 100;
    for (int client : {kept, gone, deletedLongAgo})
        Run(QStringLiteral("insert into ACTINFO (CLIENT_ID, ACTTYPE_ID, ACTNAME) values (%1, 1, 'Brokerage')\n"
                           "insert into PAPERTRAILINFO (CLIENT_ID, DESCRIPTION) values (%1, 'Screen')\n"
                           "insert into CALCULATORUSELOG (CLIENT_ID, EVENTTYPE_ID) values (%1, 1)")
                .arg(client));
    Run(QStringLiteral("insert into MEAINFO (CLIENT_ID) values (%1)\n"
                       "insert into ACTINFO (CLIENT_ID, ACTTYPE_ID, ACTNAME) values (null, 1, 'Shared')\n"
                       "insert into CALCULATORUSELOG (CLIENT_ID, EVENTTYPE_ID) values (0, 1)")
            .arg(gone));
    // The fault: a client's captures and accounts outlive it.
    Run(QStringLiteral("delete from CLIENTINFO where CLIENT_ID = %1").arg(kept));
    EXPECT_EQ(RowsOf(kept), (QStringList{"ACTINFO: 1", "CALCULATORUSELOG: 1", "PAPERTRAILINFO: 1"}));
    // An account inserted without a client names client 0, which is no client.
    Run("insert into ACTINFO (ACTTYPE_ID, ACTNAME) values (2, 'Lost')");
    EXPECT_EQ(Text("select CLIENT_ID from ACTINFO where ACTNAME = 'Lost'"), "0");
    Run("delete from ACTINFO where ACTNAME = 'Lost'");

    RunStep(1227);
    EXPECT_EQ(OwnerKeys(), FCurrentKeys);
    for (const auto& [table, columns] : FCurrentColumns)
        EXPECT_EQ(ColumnChanges(table, columns), "") << table.toStdString();
    EXPECT_TRUE(TriggerActive("TRIG_CLIENTINFO_AD"));
    // What deleted clients left behind is gone; shared and client-0 rows stay.
    EXPECT_TRUE(RowsOf(kept).isEmpty()) << RowsOf(kept).join(", ").toStdString();
    EXPECT_TRUE(RowsOf(deletedLongAgo).isEmpty()) << RowsOf(deletedLongAgo).join(", ").toStdString();
    EXPECT_EQ(Int("select count(*) from ACTINFO where CLIENT_ID is null"), 1);
    EXPECT_EQ(Int("select count(*) from CALCULATORUSELOG where CLIENT_ID = 0"), 1);

    EXPECT_EQ(RowsOf(gone), (QStringList{"ACTINFO: 1", "CALCULATORUSELOG: 1", "CLIENTINFO: 1", "MEAINFO: 1", "PAPERTRAILINFO: 1"}));
    Run(QStringLiteral("delete from CLIENTINFO where CLIENT_ID = %1").arg(gone));
    EXPECT_TRUE(RowsOf(gone).isEmpty()) << RowsOf(gone).join(", ").toStdString();
    Run("insert into ACTINFO (ACTTYPE_ID, ACTNAME) values (2, 'Shared too')");
    EXPECT_EQ(Text("select CLIENT_ID from ACTINFO where ACTNAME = 'Shared too'"), "<null>");
}

// Every owner key of the current schema comes back with its cascade, whether
// it was missing or there without one, after the rows of owners deleted
// before (also through an owner deleted here) are gone.
TEST_F(LegacySchemaTest, EveryOwnerKeyComesBackWithItsCascade)
{
    const int client = AddClient();
    const int person = AddPerson(client, 0);
    Run(QStringLiteral("insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID) values (%1, null)").arg(person));
    const int paycheck = Int("select max(PAYCHECK_ID) from PAYCHECKINFO");
    Run(QStringLiteral("insert into ALTPAYCHECKINFO (PAYCHECK_ID, SCENARIO_ID) values (%1, 1)").arg(paycheck));
    std::vector<std::pair<QString, QString>> cascades;
    for (const QString& row : Texts("select trim(RDB$RELATION_NAME) || ' ' || trim(c.RDB$CONSTRAINT_NAME) "
                                    "from RDB$RELATION_CONSTRAINTS c join RDB$REF_CONSTRAINTS r "
                                    "on r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME where r.RDB$DELETE_RULE = 'CASCADE'"))
        cascades.emplace_back(row.section(' ', 0, 0), row.section(' ', 1, 1));
    ASSERT_GT(cascades.size(), 40u);
    for (const auto& [table, name] : cascades)
        Run(QStringLiteral("alter table %1 drop constraint %2").arg(table, name));
    // One key stays, without its cascade.
    Run("alter table MEAINFO add constraint MEAINFO_FK1 foreign key (CLIENT_ID) references CLIENTINFO (CLIENT_ID)");
    Run(QStringLiteral("delete from CLIENTINFO where CLIENT_ID = %1").arg(client));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from PERSONINFO where CLIENT_ID = %1").arg(client)), 1);
    Reconnect();

    RunStep(1227);
    EXPECT_EQ(OwnerKeys(), FCurrentKeys);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from PERSONINFO where CLIENT_ID = %1").arg(client)), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from PAYCHECKINFO where PERSON_ID = %1").arg(person)), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ALTPAYCHECKINFO where PAYCHECK_ID = %1").arg(paycheck)), 0);
}
