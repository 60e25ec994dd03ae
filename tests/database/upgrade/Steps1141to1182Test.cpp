#include "UpgradeFixture.h"

#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"

#include <QDate>

using StepTest = UpgradeFixture;

// On the current schema no step from 1141 on is due, and every one has a body.
TEST_F(StepTest, NoStepFrom1141OnIsDueOnANewDatabase)
{
    TBaseZARQDBUpgradeClasses all;
    TRegisteredDBUpdates::GetDBUpdates(all);
    int seen = 0;
    for (int i = 0; i < all.Count(); ++i) {
        const auto& c = all.Item(i);
        if (c.UpdateNumber < 1141)
            continue;
        ++seen;
        ASSERT_TRUE(c.Create) << c.UpdateNumber << " has no body";
        auto step = c.Create(DB(), false);
        step->SetUpgradeClass(&c);
        EXPECT_FALSE(step->RequiresUpdate()) << c.UpdateNumber;
    }
    EXPECT_EQ(seen, 86);
}

// Column steps on a database in the state before them: the columns come back
// exactly as the creation script defines them, and the rows get their values.
TEST_F(StepTest, ColumnStepsRestoreTheColumnsAndStartingValues)
{
    struct Case
    {
        int Number;
        const char* Table;
        const char* Revert;
        const char* Check;  // counts the rows that hold the starting values
        int Expected;
    };
    const Case cases[] = {
        {1144, "SAVINGSINFO", "alter table SAVINGSINFO drop RETIRETRANSFEROCCURS_ID",
         "select count(*) from SAVINGSINFO where RETIRETRANSFEROCCURS_ID = 0", 1},
        {1145, "PERSONINFO", "alter table PERSONINFO drop SSINCLUDESURVIVOR",
         "select count(*) from PERSONINFO where SSINCLUDESURVIVOR = 'T'", 2},
        {1156, "PENSIONINFO", "alter table PENSIONINFO drop USEINCOMEBUCKETS, drop INCOMEBUCKETS",
         "select count(*) from PENSIONINFO where USEINCOMEBUCKETS = 'F' and INCOMEBUCKETS is null", 1},
        {1164, "SAVINGSINFO", "alter table SAVINGSINFO drop MAXACTBALANCECOLA",
         "select count(*) from SAVINGSINFO where MAXACTBALANCECOLA = 0", 1},
        {1167, "MEAINFO", "alter table MEAINFO drop FOUR57HASCATCHUP", "select count(*) from MEAINFO where FOUR57HASCATCHUP = 'T'", 1},
        {1171, "PERSONINFO",
         "alter table PERSONINFO drop FEDREDEPOSITACTIVE, drop FEDREDEPOSITSTARTDATE, drop FEDREDEPOSITENDDATE, "
         "drop FEDREDEPOSITREFUNDAMT, drop FEDREDEPOSITREFUNDDATE, drop FEDREDEPOSITDEPOSITDATE, drop FEDREDEPOSITMADE, "
         "drop FEDDEPOSITACTIVE, drop FEDDEPOSITSTARTDATE, drop FEDDEPOSITENDDATE, drop FEDDEPOSITREFUNDOWED, "
         "drop FEDDEPOSITREFUNDDATE, drop FEDDEPOSITMADE",
         "select count(*) from PERSONINFO where FEDREDEPOSITACTIVE = 'F' and FEDREDEPOSITMADE = 'F' and "
         "FEDDEPOSITACTIVE = 'F' and FEDDEPOSITMADE = 'F' and FEDDEPOSITSTARTDATE is null",
         2},
        {1177, "EMPLOYERINFO", "alter table EMPLOYERINFO drop ROTHERMATCHESEETSACONTRIB, drop ROTHERMATCHESEE457CONTRIB",
         "select count(*) from EMPLOYERINFO where ROTHERMATCHESEETSACONTRIB = 'T' and ROTHERMATCHESEE457CONTRIB = 'T'", 1},
        {1178, "PERSONINFO", "alter table PERSONINFO drop DCMAXCONTRIBPERCENTPERTAX",
         "select count(*) from PERSONINFO where DCMAXCONTRIBPERCENTPERTAX = 100", 2},
        {1179, "SAVINGSINFO",
         "alter table SAVINGSINFO drop CHANGECONTRIB, drop CHANGECONTRIBYEARS, drop NEWCONTRIBMETHOD, "
         "drop NEWCONTRIBDOLLAR, drop NEWCONTRIBPERCENT",
         "select count(*) from SAVINGSINFO where CHANGECONTRIB = 'F' and CHANGECONTRIBYEARS = 1 and NEWCONTRIBMETHOD = 0", 1},
    };
    const int client = AddClient();
    AddPerson(client, 0);
    AddPerson(client, 1);
    Run(QStringLiteral("insert into SAVINGSINFO (CLIENT_ID) values (%1)\n"
                       "insert into PENSIONINFO (CLIENT_ID) values (%1)\n"
                       "insert into MEAINFO (CLIENT_ID) values (%1)\n"
                       "insert into EMPLOYERINFO (EMPLOYER_NAME) values ('E')")
            .arg(client));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        const auto before = ColumnDefs(QString::fromLatin1(c.Table));
        Run(QString::fromLatin1(c.Revert));
        RunStep(c.Number);
        EXPECT_EQ(ColumnChanges(QString::fromLatin1(c.Table), before), "");
        EXPECT_EQ(Int(QString::fromLatin1(c.Check)), c.Expected);
    }
}

// New tables come back with the creation script's columns, keys, constraints
// and triggers, and those triggers do their work.
TEST_F(StepTest, TableStepsCreateTheTablesTheScriptDefines)
{
    struct Case
    {
        std::vector<int> Numbers;
        std::vector<const char*> Tables;
        const char* Revert;
    };
    const Case cases[] = {
        {{1148}, {"CONFIGINFO"}, "drop table CONFIGINFO\ndrop generator GEN_CONFIG_ID"},
        {{1152, 1191},
         {"PRINTEVENTLOG", "PRINTEVENTLOGREPORTS", "CALCULATORUSELOG", "CLIENTINFO"},
         "drop trigger TRIG_CLIENTINFO_AD\ndrop table PRINTEVENTLOGREPORTS\ndrop table PRINTEVENTLOG\n"
         "drop table CALCULATORUSELOG\ndrop generator GEN_PRINTEVENT_ID\ndrop generator GEN_CALCULATORUSE_ID"},
        {{1159}, {"PAPERTRAILINFO"}, "drop table PAPERTRAILINFO\ndrop generator GEN_PAPERTRAIL_ID"},
        {{1165}, {"ACTINFO"}, "drop table ACTINFO\ndrop generator GEN_ACT_ID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Numbers.front());
        std::vector<std::map<QString, QString>> columns, constraints;
        std::vector<QStringList> triggers;
        for (const char* t : c.Tables) {
            columns.push_back(ColumnDefs(QString::fromLatin1(t)));
            constraints.push_back(Constraints(QString::fromLatin1(t)));
            triggers.push_back(Triggers(QString::fromLatin1(t)));
        }
        Run(QString::fromLatin1(c.Revert));
        RunDueSteps(c.Numbers);
        for (size_t i = 0; i < c.Tables.size(); ++i) {
            SCOPED_TRACE(c.Tables[i]);
            EXPECT_EQ(ColumnChanges(QString::fromLatin1(c.Tables[i]), columns[i]), "");
            EXPECT_EQ(Constraints(QString::fromLatin1(c.Tables[i])), constraints[i]);
            EXPECT_EQ(Triggers(QString::fromLatin1(c.Tables[i])), triggers[i]);
        }
    }

    // Keys from the generators, time stamps filled, rows leave with their client.
    const int client = AddClient();
    Run(QStringLiteral("insert into CONFIGINFO (CONFIG_NAME, CONFIG_TYPE_ID) values ('A', 1)\n"
                       "insert into PAPERTRAILINFO (CLIENT_ID, DESCRIPTION) values (%1, 'scan')\n"
                       "insert into ACTINFO (CLIENT_ID, ACTTYPE_ID) values (%1, 2)\n"
                       "insert into CALCULATORUSELOG (CLIENT_ID, EVENTTYPE_ID) values (%1, 1)\n"
                       "insert into PRINTEVENTLOG (REPORTTYPE, VERSION_ID) values ('R', 1)")
            .arg(client));
    Run("insert into PRINTEVENTLOGREPORTS (PRINTEVENT_ID, REPORT_ID) select max(PRINTEVENT_ID), 'X' from PRINTEVENTLOG");
    EXPECT_EQ(Int("select count(*) from CONFIGINFO where CONFIG_ID > 0 and CREATED_DATETIME is not null and "
                    "UPDATED_DATETIME is not null"),
              1);
    EXPECT_ANY_THROW(Run("insert into CONFIGINFO (CONFIG_NAME, CONFIG_TYPE_ID) values ('A', 1)"));
    EXPECT_EQ(Int("select count(*) from ACTINFO where ACT_ID > 0 and CREATED_DATETIME is not null"), 1);
    EXPECT_EQ(Int("select count(*) from PAPERTRAILINFO where PAPERTRAIL_ID > 0 and CREATED_DATETIME is not null"), 1);
    EXPECT_EQ(Int("select count(*) from CALCULATORUSELOG where EVENT_DATETIME is not null"), 1);
    Run(QStringLiteral("delete from CLIENTINFO where CLIENT_ID = %1").arg(client));
    EXPECT_EQ(Int("select count(*) from PAPERTRAILINFO"), 0);
    EXPECT_EQ(Int("select count(*) from ACTINFO"), 0);
    EXPECT_EQ(Int("select count(*) from CALCULATORUSELOG"), 0);
    Run("delete from PRINTEVENTLOG");
    EXPECT_EQ(Int("select count(*) from PRINTEVENTLOGREPORTS"), 0);
}

// 1143: only the tables without GUID get one; tables the database does not
// have are passed over.
TEST_F(StepTest, GuidStepAddsOnlyTheMissingColumns)
{
    const int client = AddClient();
    Run(QStringLiteral("insert into SOCIALSECURITYINFO (CLIENT_ID) values (%1)").arg(client));
    Run(QStringLiteral("update CLIENTINFO set GUID = 'keep' where CLIENT_ID = %1").arg(client));
    Run("alter table PERSONINFO drop GUID\nalter table TSPCUSTOMALLOCINFO drop GUID");
    const auto person = ColumnDefs("PERSONINFO");
    RunStep(1143);
    EXPECT_EQ(Text("select GUID from CLIENTINFO"), "keep");
    EXPECT_EQ(Text("select trim(RDB$FIELD_SOURCE) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PERSONINFO' "
                    "and RDB$FIELD_NAME = 'GUID'"),
              "DM_VARCHAR40");
    EXPECT_TRUE(DB().FieldExists("TSPCUSTOMALLOCINFO", "GUID"));
    EXPECT_EQ(Row("select CLIENTHASWEP, SPOUSEHASWEP from SOCIALSECURITYINFO"), "F/F");
}

// 1147: renamed, dropped and new Social Security columns; the benefit status
// follows the old earnings flags.
TEST_F(StepTest, SocialSecurityReworkMapsEarningsToBenefitStatus)
{
    const int a = AddClient(), b = AddClient();
    Run("alter table SOCIALSECURITYINFO alter CLIENTSSFRA to SSFRA, alter CLIENTLIFEEXPECTAGE to LIFEEXPECTAGE, "
        "drop CLIENTBENEFITSTATUS_ID, drop SPOUSEBENEFITSTATUS_ID, drop CLIENTMONTHLYBENEFIT, drop SPOUSEMONTHLYBENEFIT, "
        "drop CLIENTHASEXSPOUSEBENES, drop CLIENTEXSPOUSEPIA, drop CLIENTHASWIDOWBENES, drop CLIENTWIDOWPIA, "
        "drop CLIENTEARNINGSSTARTYEAR, drop CLIENTEARNINGSENDYEAR, drop CLIENTEARNINGSINC, drop SPOUSEEARNINGSSTARTYEAR, "
        "drop SPOUSEEARNINGSENDYEAR, drop SPOUSEEARNINGSINC, drop DATA, add SSAGE62 DM_FLOAT, add SSAGE70 DM_FLOAT, "
        "add CLIENTHASEARNINGS DM_TF, add SPOUSEHASEARNINGS DM_TF");
    Run(QStringLiteral("insert into SOCIALSECURITYINFO (CLIENT_ID, SSFRA, LIFEEXPECTAGE, CLIENTHASEARNINGS, SPOUSEHASEARNINGS) "
                       "values (%1, 1900, 88, 'F', null)\n"
                       "insert into SOCIALSECURITYINFO (CLIENT_ID, SSFRA, LIFEEXPECTAGE, CLIENTHASEARNINGS, SPOUSEHASEARNINGS) "
                       "values (%2, 2100, 91, 'T', 'F')")
            .arg(a)
            .arg(b));
    RunStep(1147);
    EXPECT_FALSE(DB().FieldExists("SOCIALSECURITYINFO", "SSAGE62"));
    EXPECT_FALSE(DB().FieldExists("SOCIALSECURITYINFO", "CLIENTHASEARNINGS"));
    EXPECT_TRUE(DB().FieldExists("SOCIALSECURITYINFO", "SPOUSESSAGE62"));
    const QString row = QStringLiteral(
        "select CLIENTSSFRA, CLIENTLIFEEXPECTAGE, CLIENTBENEFITSTATUS_ID, SPOUSEBENEFITSTATUS_ID, CLIENTEARNINGSINC, "
        "SPOUSEEARNINGSINC, CLIENTHASWIDOWBENES, CLIENTHASEXSPOUSEBENES, CLIENTMONTHLYBENEFIT from SOCIALSECURITYINFO "
        "where CLIENT_ID = %1");
    EXPECT_EQ(Row(row.arg(a)), "1900/88/3/0/3/3/F/F/0");
    EXPECT_EQ(Row(row.arg(b)), "2100/91/0/3/3/3/F/F/0");
}

// 1151: MEA rows take the retirement age, years-of-service switch and work
// status of their client; the old columns go, PayPerYear among them.
TEST_F(StepTest, MEAReworkMovesRetireAgeAndYearsOfServiceSwitch)
{
    const int a = AddClient(), b = AddClient();
    const int pa = AddPerson(a, 0);
    AddPerson(b, 1);  // b has no person of type 0
    Run(QStringLiteral("update PERSONINFO set RETIREAGE = 62 where PERSON_ID = %1").arg(pa));
    QStringList oldColumns = {"ADDITIONALINCOME", "ERCONTRIBTOTAL", "ERCONTRIB10YEAR", "THEBENEFIT", "ERCONTRIBYEAR",
                              "AFTERTAXTHROUGHLASTYEAR", "AFTERTAXLAST10YEARS", "EETHISYEAR125DOLLAR", "EETHISYEAR125PERCENT",
                              "EETOTAL125", "EETOTALMN403B", "ERTOTAL125", "ERTOTALMN403B", "EETENYEAR401K", "EETENYEAR457",
                              "EETENYEAR125", "EETENYEAROP403B", "EETENYEARMN403B", "EETENYEAROTHER", "ERTENYEAR401K",
                              "ERTENYEAR457", "ERTENYEAR125", "ERTENYEAROP403B", "ERTENYEARMN403B", "ERTENYEAROTHER",
                              "ERDCCONTRIBHIRE", "EEDCCONTRIBHIRE", "EEDCCONTRIBTENYEAR", "DCPERCENTVESTED", "ER125MAXMATCH",
                              "LAST12MONTHSINCOME", "CHECKNUMBER", "YTDRETIRECONTRIB", "SELECTEDOPTION_ID", "CUSTOMMEADATA",
                              "MATURESAVER_ID", "PAYPERYEAR", "ERDCCONTRIBTENYEAR", "ERTOTALOP403B", "ERTOTAL401K",
                              "ERTOTAL457", "ERTOTALOTHER"};
    QStringList adds;
    for (const QString& c : oldColumns)
        adds << QStringLiteral("add %1 DM_FLOAT").arg(c);
    const auto before = ColumnDefs("MEAINFO");
    Run("alter table MEAINFO drop CALCTYPE_ID, drop NORMALRETIREAGE, drop WORKSTATUS_ID, drop CALCYOS, "
        "add IS457AVAILABLE DM_TF, add WORKSTATUS DM_VARCHAR20, " + adds.join(", "));
    Run("alter table PERSONINFO add CALCYOS DM_TF");
    Run(QStringLiteral("update PERSONINFO set CALCYOS = 'F' where PERSON_ID = %1").arg(pa));
    Run(QStringLiteral("insert into MEAINFO (CLIENT_ID, IS457AVAILABLE, WORKSTATUS, PAYPERYEAR) values (%1, 'T', 'Part-time', 26)\n"
                       "insert into MEAINFO (CLIENT_ID, IS457AVAILABLE, WORKSTATUS) values (%2, 'F', 'Full-time')")
            .arg(a)
            .arg(b));
    RunStep(1151);
    EXPECT_EQ(ColumnChanges("MEAINFO", before), "");
    EXPECT_FALSE(DB().FieldExists("PERSONINFO", "CALCYOS"));
    const QString row = QStringLiteral(
        "select CALCTYPE_ID, NORMALRETIREAGE, WORKSTATUS_ID, CALCYOS from MEAINFO where CLIENT_ID = %1");
    EXPECT_EQ(Row(row.arg(a)), "2/62/1/F");
    EXPECT_EQ(Row(row.arg(b)), "0/null/0/null");
}

// 1154: a NOT NULL key column joins a table that has rows.
TEST_F(StepTest, AnnuityAccountTypeJoinsATableWithRows)
{
    const int client = AddClient();
    const auto before = ColumnDefs("ANNUITYACTINFO");
    Run("alter table ANNUITYACTINFO drop ACTTYPE_ID");
    Run(QStringLiteral("insert into ANNUITYACTINFO (CLIENT_ID, NAME) values (%1, 'a')\n"
                       "insert into ANNUITYACTINFO (CLIENT_ID, NAME) values (%1, 'b')")
            .arg(client));
    RunStep(1154);
    EXPECT_EQ(ColumnChanges("ANNUITYACTINFO", before), "");
    EXPECT_EQ(Int("select count(*) from ANNUITYACTINFO where ACTTYPE_ID = 1"), 2);
}

// 1160: one row per person and fund type, the newest; then the constraint.
TEST_F(StepTest, TSPAllocationDuplicatesKeepTheNewestRow)
{
    const int client = AddClient();
    const int p1 = AddPerson(client, 0), p2 = AddPerson(client, 1);
    Run("alter table TSPALLOCINFO drop constraint TSPALLOCINFO_CT1");
    for (int alloc : {10, 20, 30})
        Run(QStringLiteral("insert into TSPALLOCINFO (PERSON_ID, TSPTYPE_ID, ALLOCATION) values (%1, 1, %2)").arg(p1).arg(alloc));
    Run(QStringLiteral("insert into TSPALLOCINFO (PERSON_ID, TSPTYPE_ID, ALLOCATION) values (%1, 2, 40)\n"
                       "insert into TSPALLOCINFO (PERSON_ID, TSPTYPE_ID, ALLOCATION) values (%2, 1, 50)")
            .arg(p1)
            .arg(p2));
    RunStep(1160);
    EXPECT_EQ(Texts("select ALLOCATION from TSPALLOCINFO order by ALLOCATION"), QStringList({"30", "40", "50"}));
    EXPECT_EQ(Constraints("TSPALLOCINFO").count("TSPALLOCINFO_CT1"), 1u);
}

// 1169: the rebuilt insert trigger no longer needs an employer, the column
// becomes optional, and paychecks of deleted employers lose theirs.
TEST_F(StepTest, PaycheckWithoutEmployer)
{
    const int client = AddClient();
    const int person = AddPerson(client, 0);
    Run("insert into EMPLOYERINFO (EMPLOYER_NAME) values ('Kept')\n"
        "insert into EMPLOYERINFO (EMPLOYER_NAME) values ('Gone')");
    const QString kept = Text("select EMPLOYER_ID from EMPLOYERINFO where EMPLOYER_NAME = 'Kept'");
    const QString gone = Text("select EMPLOYER_ID from EMPLOYERINFO where EMPLOYER_NAME = 'Gone'");
    const auto before = ColumnDefs("PAYCHECKINFO");
    // The earlier form: employer required, no foreign key checked by old data.
    Run("alter table PAYCHECKINFO drop constraint PAYCHECKINFO_FK2\n"
        "alter table PAYCHECKINFO alter EMPLOYER_ID drop default\n"
        "alter table PAYCHECKINFO alter EMPLOYER_ID type DM_KEY");
    // The old insert trigger filled a missing employer.
    Run(QStringLiteral("create or alter trigger TRIG_PAYCHECKINFO_BI for PAYCHECKINFO active before insert position 0 as "
                       "begin if (NEW.PAYCHECK_ID is null) then NEW.PAYCHECK_ID = gen_id(GEN_PAYCHECK_ID, 1); "
                       "if (NEW.EMPLOYER_ID is null) then NEW.EMPLOYER_ID = %1; end")
            .arg(kept));
    Run(QStringLiteral("insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID) values (%1, %2)\n"
                       "insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID) values (%1, %3)")
            .arg(person)
            .arg(kept, gone));
    Run(QStringLiteral("delete from EMPLOYERINFO where EMPLOYER_ID = %1").arg(gone));
    RunStep(1169);
    EXPECT_EQ(ColumnChanges("PAYCHECKINFO", before), "");
    EXPECT_EQ(Constraints("PAYCHECKINFO").count("PAYCHECKINFO_FK2"), 1u);
    EXPECT_EQ(Rows("select EMPLOYER_ID from PAYCHECKINFO order by PAYCHECK_ID"),
              QStringList({kept, "null"}));
    Run(QStringLiteral("insert into PAYCHECKINFO (PERSON_ID) values (%1)").arg(person));
    EXPECT_EQ(Int("select count(*) from PAYCHECKINFO where EMPLOYER_ID is null"), 2);
    EXPECT_EQ(Int("select count(*) from PAYCHECKINFO where PAYCHECK_ID = (select max(PAYCHECK_ID) from PAYCHECKINFO) "
                    "and CREATED_DATETIME is not null and UPDATED_DATETIME is not null"),
              1);
}

// 1174: the event values move into the special-expense columns by event and
// distribution type.
TEST_F(StepTest, SpecialExpenseColumnsTakeTheOldEventValues)
{
    const int client = AddClient();
    const auto before = ColumnDefs("RETIREDISTINFO");
    Run("alter table RETIREDISTINFO drop IS_ACTIVE, drop PERSON_ID, drop STARTAGE, drop STARTDATE, drop STARTYEARS, "
        "drop ENDMETHOD_ID, drop ENDAGE, drop ENDDATE, drop ENDYEARS, drop ENDMONTHS");
    struct Event
    {
        int EventType, DistType, Length;
        double Start;
        const char* Expected;  // StartAge/StartYears/StartDate/EndMethod/EndMonths/EndYears
    };
    const Event rows[] = {
        {0, 1, 18, 62, "62/null/null/2/18/null"},
        {2, 2, 5, 3, "null/3/null/3/null/5"},
        {1, 0, 0, 45000, "null/null/2023-03-15/null/null/null"},
    };
    for (const Event& r : rows)
        Run(QStringLiteral("insert into RETIREDISTINFO (CLIENT_ID, EVENTTYPE_ID, DISTTYPE_ID, DISTLENGTH, EVENTSTARTVALUE) "
                           "values (%1, %2, %3, %4, %5)")
                .arg(client)
                .arg(r.EventType)
                .arg(r.DistType)
                .arg(r.Length)
                .arg(r.Start));
    RunStep(1174);
    EXPECT_EQ(ColumnChanges("RETIREDISTINFO", before), "");
    for (const Event& r : rows)
        EXPECT_EQ(Row(QStringLiteral("select STARTAGE, STARTYEARS, STARTDATE, ENDMETHOD_ID, ENDMONTHS, ENDYEARS, IS_ACTIVE, "
                                     "PERSON_ID from RETIREDISTINFO where EVENTTYPE_ID = %1")
                          .arg(r.EventType)),
                  QString::fromLatin1(r.Expected) + "/T/0")
            << r.EventType;
}

// 1175: every person gets the day of the upgrade.
TEST_F(StepTest, YearsOfServiceDateIsTheDayOfTheUpgrade)
{
    Clock::TFixedClock clock(DateTime::EncodeDateTime(2026, 3, 4, 15, 30, 0, 0));
    const int client = AddClient();
    AddPerson(client, 0);
    AddPerson(client, 1);
    const auto before = ColumnDefs("PERSONINFO");
    Run("alter table PERSONINFO drop PLANYOSMETHOD_ID, drop PLANYOSTHROUGHDATE, drop PLANYOSDATE");
    RunStep(1175);
    EXPECT_EQ(ColumnChanges("PERSONINFO", before), "");
    EXPECT_EQ(Int("select count(*) from PERSONINFO where PLANYOSMETHOD_ID = 0 and PLANYOSTHROUGHDATE = 0 and "
                    "PLANYOSDATE = '2026-03-04 00:00:00'"),
              2);
}

// 1180: the reduction flags become methods, the multipliers are copied.
TEST_F(StepTest, FEGLIReductionFlagsBecomeMethods)
{
    const int client = AddClient();
    const int person = AddPerson(client, 0), spouse = AddPerson(client, 1);
    const auto before = ColumnDefs("FEGLIINFO");
    Run("alter table FEGLIINFO drop OPTIONBAGE65REDUCEMETHOD, drop OPTIONBAGE65MULTIREDUCE, drop OPTIONCAGE65REDUCEMETHOD, "
        "drop OPTIONCAGE65MULTIREDUCE, add OPTIONBREDUCTION DM_TF, add OPTIONCREDUCTION DM_TF");
    Run(QStringLiteral("insert into FEGLIINFO (PERSON_ID, OPTIONBMULTIPLIER, OPTIONCMULTIPLIER, OPTIONBREDUCTION, "
                       "OPTIONCREDUCTION) values (%1, 5, 2, 'T', 'F')\n"
                       "insert into FEGLIINFO (PERSON_ID, OPTIONBMULTIPLIER, OPTIONCMULTIPLIER, OPTIONBREDUCTION, "
                       "OPTIONCREDUCTION) values (%2, 3, 4, 'F', 'T')")
            .arg(person)
            .arg(spouse));
    RunStep(1180);
    EXPECT_EQ(ColumnChanges("FEGLIINFO", before), "");
    EXPECT_EQ(Rows("select OPTIONBAGE65REDUCEMETHOD, OPTIONBAGE65MULTIREDUCE, OPTIONCAGE65REDUCEMETHOD, "
                   "OPTIONCAGE65MULTIREDUCE from FEGLIINFO order by PERSON_ID"),
              QStringList({"2/5/0/2", "0/3/2/4"}));
}

// 1182: due while the savings columns are missing; adds only missing groups
// and resets all five flags, also in the groups that were there.
TEST_F(StepTest, GlidePathFlagsAreResetInEveryGroup)
{
    const int client = AddClient();
    AddPerson(client, 0);
    Run(QStringLiteral("insert into SAVINGSINFO (CLIENT_ID) values (%1)\n"
                       "insert into PENSIONINFO (CLIENT_ID, USESGLIDEPATH, SIDEFUNDUSESGLIDEPATH, GLIDEPATH_ID) "
                       "values (%1, 'T', 'T', 7)")
            .arg(client));
    Run("update PERSONINFO set DCUSESGLIDEPATH = 'T', DCROTHUSESGLIDEPATH = 'T'");
    const auto before = ColumnDefs("SAVINGSINFO");
    Run("alter table SAVINGSINFO drop USESGLIDEPATH, drop GLIDEPATH_ID");
    RunStep(1182);
    EXPECT_EQ(ColumnChanges("SAVINGSINFO", before), "");
    EXPECT_EQ(Text("select USESGLIDEPATH from SAVINGSINFO"), "F");
    EXPECT_EQ(Row("select DCUSESGLIDEPATH, DCROTHUSESGLIDEPATH from PERSONINFO"), "F/F");
    EXPECT_EQ(Row("select USESGLIDEPATH, SIDEFUNDUSESGLIDEPATH, GLIDEPATH_ID from PENSIONINFO"), "F/F/7");
}

// 1142 and 1155 put back the primary keys, under the creation script's names.
TEST_F(StepTest, PrimaryKeysAreAddedWhereMissing)
{
    struct Case
    {
        int Number;
        const char* Table;
        const char* Key;
    };
    const Case cases[] = {{1142, "RATEOFRETURNINFO", "PK_RATEOFRETURNINFO"}, {1155, "COLLEGEINFO", "COLLEGEINFO_PK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        const QString table = QString::fromLatin1(c.Table);
        const auto before = Constraints(table);
        Run(QStringLiteral("alter table %1 drop constraint %2").arg(table, QString::fromLatin1(c.Key)));
        RunStep(c.Number);
        EXPECT_EQ(Constraints(table), before);
    }
}

// 1153 and 1157 drop the tables and generators that are left, and only those.
TEST_F(StepTest, LeftoverTablesAndGeneratorsAreDropped)
{
    Run("create table QB_TAXDEFERRALINFO (ID DM_KEY)\n"
        "create generator GEN_NINTY24_ID\n"
        "create generator GEN_SPLITANNUITY_ID");
    RunDueSteps({1153, 1157});
    EXPECT_FALSE(DB().TableExists("QB_TAXDEFERRALINFO"));
    EXPECT_FALSE(DB().GeneratorExists("GEN_NINTY24_ID"));
    EXPECT_FALSE(DB().GeneratorExists("GEN_SPLITANNUITY_ID"));
    EXPECT_TRUE(DB().GeneratorExists("GEN_MISC_ID"));
}
