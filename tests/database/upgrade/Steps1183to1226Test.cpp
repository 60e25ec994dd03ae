#include "UpgradeFixture.h"

#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"

using StepTest = UpgradeFixture;

// Column steps on a database in the state before them: the columns come back
// exactly as the creation script defines them, and the rows get their values.
TEST_F(StepTest, LaterColumnStepsRestoreTheColumnsAndStartingValues)
{
    struct Case
    {
        int Number;
        const char* Table;
        const char* Revert;
        const char* Check;  // the rows' values after the step, ordered by person type
        QStringList Expected;
    };
    const Case cases[] = {
        {1185, "PENSIONINFO", "alter table PENSIONINFO drop TAXWISEPRIORITYMETHODID, drop TAXWISEBRACKETTHRESH",
         "select TAXWISEPRIORITYMETHODID, TAXWISEBRACKETTHRESH from PENSIONINFO", {"0/20"}},
        {1189, "PERSONINFO",
         "alter table PERSONINFO drop HASTSPLOAN, drop TSPLOANROTHPERCENT, drop TSPLOANPAYMENTVALUE, drop TSPLOANNUMPAYMENTS",
         "select HASTSPLOAN, TSPLOANROTHPERCENT, TSPLOANPAYMENTVALUE, TSPLOANNUMPAYMENTS from PERSONINFO order by PERSON_TYPE_ID",
         {"F/0/0/1", "F/0/0/1"}},
        {1199, "PERSONINFO",
         "alter table PERSONINFO drop DBDEFERREDRETIRE_ID, drop DBDEFERREDMETHOD_ID, drop DBSEPARATIONAGE, "
         "drop DBSEPARATIONMONTH, drop DBSEPARATIONDATE, drop DBDELAYAGE, drop DBDELAYMONTH, drop DBDELAYDATE",
         "select DBDEFERREDRETIRE_ID, DBDEFERREDMETHOD_ID, DBSEPARATIONDATE from PERSONINFO order by PERSON_TYPE_ID",
         {"0/0/null", "0/0/null"}},
        {1202, "REPORTARCHIVE", "alter table REPORTARCHIVE drop ARCHIVETYPE_ID", "select ARCHIVETYPE_ID from REPORTARCHIVE", {"0"}},
        {1207, "PENSIONINFO", "alter table PENSIONINFO drop TAXRATEFACTORYEAR, drop ADJUSTTAXTHRESHOLDWITHRATE",
         "select TAXRATEFACTORYEAR, ADJUSTTAXTHRESHOLDWITHRATE from PENSIONINFO", {"1/T"}},
        // A person with only added years of service shows only those.
        {1209, "PERSONINFO", "alter table PERSONINFO drop DBSHOWADDFUNDS, drop DBSHOWADDYOS, drop DCSHOWPAYOUSTARTMETHOD",
         "select DBSHOWADDFUNDS, DBSHOWADDYOS, DCSHOWPAYOUSTARTMETHOD from PERSONINFO order by PERSON_TYPE_ID",
         {"F/T/F", "T/F/F"}},
        {1215, "PERSONINFO", "alter table PERSONINFO drop SSUSEMINIMUMRAISE, drop SSMINIMUMANNUALRAISE",
         "select SSUSEMINIMUMRAISE, SSMINIMUMANNUALRAISE from PERSONINFO order by PERSON_TYPE_ID", {"T/2.5", "T/2.5"}},
        {1218, "PERSONINFO", "alter table PERSONINFO drop DBSHOWADDYOSQUALIFYING, drop DBADDYOSQUALIFYING",
         "select DBSHOWADDYOSQUALIFYING, DBADDYOSQUALIFYING from PERSONINFO order by PERSON_TYPE_ID", {"T/2.5", "F/0"}},
        {1223, "PERSONINFO",
         "alter table PERSONINFO drop SSRETIREREDUCEACTIVE_ID, drop SSREDUCTIONYEAR, drop SSREDUCTIONPERCENT",
         "select SSRETIREREDUCEACTIVE_ID, SSREDUCTIONYEAR, SSREDUCTIONPERCENT from PERSONINFO order by PERSON_TYPE_ID",
         {"0/-1/0", "0/-1/0"}},
        {1225, "EMPLOYERINFO", "alter table EMPLOYERINFO drop PENSIONSUBTRACT125", "select PENSIONSUBTRACT125 from EMPLOYERINFO",
         {"F"}},
        {1226, "PERSONINFO",
         "alter table PERSONINFO drop FEDATCVISION100QUALIFIED, drop FEDATCVISION100YEARS, drop FEDATCVISION100MONTHS",
         "select FEDATCVISION100QUALIFIED, FEDATCVISION100YEARS, FEDATCVISION100MONTHS from PERSONINFO order by PERSON_TYPE_ID",
         {"F/20/0", "F/20/0"}},
    };
    const int client = AddClient();
    const int person = AddPerson(client, 0), spouse = AddPerson(client, 1);
    Run(QStringLiteral("update PERSONINFO set DBADDFUNDS = 0, DBADDYOS = 2.5, DBSHOWADDYOS = 'T' where PERSON_ID = %1\n"
                       "update PERSONINFO set DBADDFUNDS = 1000, DBADDYOS = 0, DBSHOWADDYOS = 'F' where PERSON_ID = %2\n"
                       "insert into PENSIONINFO (CLIENT_ID) values (%3)\n"
                       "insert into REPORTARCHIVE (CLIENT_ID) values (%3)\n"
                       "insert into EMPLOYERINFO (EMPLOYER_NAME) values ('E')")
            .arg(person)
            .arg(spouse)
            .arg(client));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        const auto before = ColumnDefs(QString::fromLatin1(c.Table));
        Run(QString::fromLatin1(c.Revert));
        RunStep(c.Number);
        EXPECT_EQ(ColumnChanges(QString::fromLatin1(c.Table), before), "");
        EXPECT_EQ(Rows(QString::fromLatin1(c.Check)), c.Expected);
    }
}

// 1183: the status number becomes its abbreviation; anything but 1 and 2 is
// "M". A run that stopped after adding the column is finished.
TEST_F(StepTest, FederalStatusBecomesAbbreviation)
{
    for (bool halfDone : {false, true}) {
        SCOPED_TRACE(halfDone);
        Run("delete from CLIENTINFO");
        const int client = AddClient();
        const auto before = ColumnDefs("PAYCHECKFEDERALINFO");
        Run(halfDone ? "alter table PAYCHECKFEDERALINFO add FEDERALSTATUS_ID DM_INTEGER"
                     : "alter table PAYCHECKFEDERALINFO drop FEDSTATUSABBR, add FEDERALSTATUS_ID DM_INTEGER");
        for (const char* status : {"0", "1", "2", "3", "null"})
            Run(QStringLiteral("insert into PAYCHECKFEDERALINFO (CLIENT_ID, FEDERALSTATUS_ID) values (%1, %2)")
                    .arg(client)
                    .arg(QString::fromLatin1(status)));
        RunStep(1183);
        EXPECT_EQ(ColumnChanges("PAYCHECKFEDERALINFO", before), "");
        EXPECT_EQ(Texts("select FEDSTATUSABBR from PAYCHECKFEDERALINFO order by PAYCHECKFEDERAL_ID"),
                  QStringList({"M", "S", "H", "M", "M"}));
    }
}

// 1186: only the missing group is added and zeroed.
TEST_F(StepTest, ContributionIncreaseAddsOnlyTheMissingGroup)
{
    const int client = AddClient();
    AddPerson(client, 0);
    Run("update PERSONINFO set DCEECONTRIBINCMAXDOLLAR = 500");
    Run(QStringLiteral("insert into SAVINGSINFO (CLIENT_ID) values (%1)").arg(client));
    const auto before = ColumnDefs("SAVINGSINFO");
    Run("alter table SAVINGSINFO drop CONTRIBINCTERMMETHOD_ID, drop CONTRIBINCMAXINC, drop CONTRIBINCHASMAXCONTRIB, "
        "drop CONTRIBINCMAX");
    RunStep(1186);
    EXPECT_EQ(ColumnChanges("SAVINGSINFO", before), "");
    EXPECT_EQ(Row("select CONTRIBINCTERMMETHOD_ID, CONTRIBINCMAXINC, CONTRIBINCHASMAXCONTRIB, CONTRIBINCMAX from SAVINGSINFO"),
              "0/0/F/0");
    EXPECT_EQ(Text("select DCEECONTRIBINCMAXDOLLAR from PERSONINFO"), "500");
}

// 1188: only the nulls of the pension columns are filled; without nulls the
// step is not due.
TEST_F(StepTest, SocialSecurityPensionNullsAreFilled)
{
    const int client = AddClient();
    Run(QStringLiteral("insert into SOCIALSECURITYINFO (CLIENT_ID, CLIENTPENSIONSTARTAGE, CLIENTPENSIONSTARTMONTH, "
                       "CLIENTPENSIONANNUALINC, CLIENTPENSIONINCCOMPOUND, SPOUSEPENSIONSTARTAGE, SPOUSEPENSIONSTARTMONTH, "
                       "SPOUSEPENSIONANNUALINC, SPOUSEPENSIONINCCOMPOUND) values (%1, 62, 3, 1.5, 'T', 64, null, 2, 'T')\n"
                       "insert into SOCIALSECURITYINFO (CLIENT_ID, CLIENTPENSIONSTARTAGE, CLIENTPENSIONSTARTMONTH, "
                       "SPOUSEPENSIONSTARTAGE, SPOUSEPENSIONSTARTMONTH) values (%1, null, null, null, null)")
            .arg(client));
    RunStep(1188);
    EXPECT_EQ(Rows("select CLIENTPENSIONSTARTAGE, CLIENTPENSIONSTARTMONTH, CLIENTPENSIONANNUALINC, CLIENTPENSIONINCCOMPOUND, "
                   "SPOUSEPENSIONSTARTAGE, SPOUSEPENSIONSTARTMONTH, SPOUSEPENSIONANNUALINC, SPOUSEPENSIONINCCOMPOUND "
                   "from SOCIALSECURITYINFO order by SOCIALSECURITY_ID"),
              QStringList({"62/3/1.5/T/64/1/2/T", "60/1/0/F/60/1/0/F"}));
}

// 1191: print events from before the step go, with their report rows.
TEST_F(StepTest, PrintEventsFromBeforeTheVersionColumnAreRemoved)
{
    const auto before = ColumnDefs("PRINTEVENTLOG");
    Run("alter table PRINTEVENTLOG drop VERSION_ID");
    Run("insert into PRINTEVENTLOG (REPORTTYPE) values ('R')");
    Run("insert into PRINTEVENTLOGREPORTS (PRINTEVENT_ID, REPORT_ID) select max(PRINTEVENT_ID), 'X' from PRINTEVENTLOG");
    RunStep(1191);
    EXPECT_EQ(ColumnChanges("PRINTEVENTLOG", before), "");
    EXPECT_EQ(Int("select count(*) from PRINTEVENTLOG"), 0);
    EXPECT_EQ(Int("select count(*) from PRINTEVENTLOGREPORTS"), 0);
}

// 1193: remaining years of life become ages at death, counted from the moment
// of the upgrade to the end of that month on the 30/360 basis.
TEST_F(StepTest, StretchIRALifeExpectanciesBecomeAges)
{
    Clock::TFixedClock clock(DateTime::EncodeDateTime(2026, 3, 4, 12, 0, 0, 0));
    const int couple = AddClient(), single = AddClient(), undated = AddClient();
    AddPerson(couple, 0, "1960-06-15");
    AddPerson(couple, 1, "1962-01-01");
    AddPerson(single, 0, "1955-02-10");
    AddPerson(undated, 0);
    const auto ira = ColumnDefs("STRETCHIRAINFO"), bene = ColumnDefs("STRETCHIRABENEINFO");
    Run("alter table STRETCHIRAINFO drop CLIENTLIFEEXPECTAGE, drop SPOUSELIFEEXPECTAGE, add CLIENTLIFEEXPECT DM_FLOAT, "
        "add SPOUSELIFEEXPECT DM_FLOAT, add ACTIS403B DM_TF\n"
        "alter table STRETCHIRABENEINFO drop LIFE_EXPECT_AGE, add LIFE_EXPECT DM_FLOAT");
    Run(QStringLiteral("insert into STRETCHIRAINFO (CLIENT_ID, CLIENTLIFEEXPECT, SPOUSELIFEEXPECT) values (%1, 25, 30)\n"
                       "insert into STRETCHIRAINFO (CLIENT_ID, CLIENTLIFEEXPECT, SPOUSELIFEEXPECT) values (%2, 20, 20)\n"
                       "insert into STRETCHIRAINFO (CLIENT_ID, CLIENTLIFEEXPECT, SPOUSELIFEEXPECT) values (%3, 20, null)\n"
                       "insert into STRETCHIRABENEINFO (CLIENT_ID, DOB, LIFE_EXPECT) values (%1, '1990-07-01', 40)\n"
                       "insert into STRETCHIRABENEINFO (CLIENT_ID, DOB, LIFE_EXPECT) values (%1, null, 40)")
            .arg(couple)
            .arg(single)
            .arg(undated));
    RunStep(1193);
    EXPECT_EQ(ColumnChanges("STRETCHIRAINFO", ira), "");
    EXPECT_EQ(ColumnChanges("STRETCHIRABENEINFO", bene), "");
    // 2051-03-31 from 1960-06-15; 2056-03-31 from 1962-01-01; no spouse and no
    // date of birth give 90; a missing expectancy stays missing.
    EXPECT_EQ(Rows("select CLIENTLIFEEXPECTAGE, SPOUSELIFEEXPECTAGE from STRETCHIRAINFO order by CLIENT_ID"),
              QStringList({"90.79/94.25", "91.14/90", "90/null"}));
    // A beneficiary without a date of birth is treated like a person without one.
    EXPECT_EQ(Texts("select LIFE_EXPECT_AGE from STRETCHIRABENEINFO order by STRETCHIRABENE_ID"),
              QStringList({"75.75", "90"}));
}

// 1195: the college type name widens and keeps its values.
TEST_F(StepTest, CollegeTypeNameWidens)
{
    const auto before = ColumnDefs("COLLEGETYPES");
    Run("alter table COLLEGETYPES drop COLLEGETYPENAME, add COLLEGETYPENAME DM_VARCHAR30");
    Run("insert into COLLEGETYPES (COLLEGETYPE_ID, COLLEGETYPENAME) values (101, 'State University')");
    RunStep(1195);
    EXPECT_EQ(ColumnChanges("COLLEGETYPES", before), "");
    EXPECT_EQ(Text("select COLLEGETYPENAME from COLLEGETYPES"), "State University");
}

// 1197: the tier table goes; contribution methods above 1 move down by one.
TEST_F(StepTest, TSPContributionTiersAreRemovedAndMethodsRenumbered)
{
    const int client = AddClient();
    Run("create table TSPCONTRIBTIERINFO (TSPCONTRIBTIER_ID DM_KEY, PERSON_ID DM_KEY)\n"
        "create generator GEN_TSPCONTRIBTIER_ID");
    for (int method = 0; method < 4; ++method) {
        const int person = AddPerson(client, method % 2);
        Run(QStringLiteral("update PERSONINFO set TSPCONTRIBMETHOD_ID = %1 where PERSON_ID = %2").arg(method).arg(person));
    }
    RunStep(1197);
    EXPECT_FALSE(DB().TableExists("TSPCONTRIBTIERINFO"));
    EXPECT_FALSE(DB().GeneratorExists("GEN_TSPCONTRIBTIER_ID"));
    EXPECT_EQ(Texts("select TSPCONTRIBMETHOD_ID from PERSONINFO order by PERSON_ID"), QStringList({"0", "1", "1", "2"}));
}

// 1203: the version log has its unique version, index and the insert trigger
// on the shared generator.
TEST_F(StepTest, AppVersionLogIsCreatedAsTheScriptDefines)
{
    const auto columns = ColumnDefs("APPVERSIONLOG");
    const auto constraints = Constraints("APPVERSIONLOG");
    const auto triggers = Triggers("APPVERSIONLOG");
    Run("drop table APPVERSIONLOG\ndrop generator GEN_MISC_ID");
    RunStep(1203);
    EXPECT_EQ(ColumnChanges("APPVERSIONLOG", columns), "");
    EXPECT_EQ(Constraints("APPVERSIONLOG"), constraints);
    EXPECT_EQ(Triggers("APPVERSIONLOG"), triggers);
    EXPECT_EQ(Int("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'APPVERSIONLOG_IDX1'"), 1);
    Run("insert into APPVERSIONLOG (APPVERSION) values ('1.0')");
    EXPECT_EQ(Int("select count(*) from APPVERSIONLOG where APPVERSION_ID = 1 and RUN_DATETIME is not null"), 1);
    EXPECT_ANY_THROW(Run("insert into APPVERSIONLOG (APPVERSION) values ('1.0')"));
}

// 1211: run when only the pension columns are missing, it adds and zeroes
// only those.
TEST_F(StepTest, SurvivorReductionTouchesOnlyTheMissingColumns)
{
    const int client = AddClient();
    Run(QStringLiteral("insert into SAVINGSINFO (CLIENT_ID, ANNUITYREDUCEMETHOD) values (%1, 5)\n"
                       "insert into PENSIONINFO (CLIENT_ID) values (%1)")
            .arg(client));
    const auto before = ColumnDefs("PENSIONINFO");
    Run("alter table PENSIONINFO drop DEFAULTANNUITYREDUCEMETHOD, drop DEFAULTANNUITYREDUCEVALUE");
    RunStep(1211);
    EXPECT_EQ(ColumnChanges("PENSIONINFO", before), "");
    EXPECT_EQ(Row("select DEFAULTANNUITYREDUCEMETHOD, DEFAULTANNUITYREDUCEVALUE from PENSIONINFO"), "0/0");
    EXPECT_EQ(Row("select ANNUITYREDUCEMETHOD, ANNUITYREDUCEVALUE from SAVINGSINFO"), "5/null");
}

// 1212 keeps the college types above 100.
TEST_F(StepTest, BuiltInCollegeTypesAreRemoved)
{
    for (int id : {5, 100, 101, 250})
        Run(QStringLiteral("insert into COLLEGETYPES (COLLEGETYPE_ID, COLLEGETYPENAME) values (%1, 'C%1')").arg(id));
    RunStep(1212);
    EXPECT_EQ(Texts("select COLLEGETYPE_ID from COLLEGETYPES order by 1"), QStringList({"101", "250"}));
}

// 1214 drops the matching columns; 1221, which drops the same, is then not due.
TEST_F(StepTest, MEAMatchColumnsAreDroppedOnce)
{
    const auto before = ColumnDefs("MEAINFO");
    Run("alter table MEAINFO add ERIS401KMATCHED DM_VARCHAR10, add ER401KMATCH DM_FLOAT, add ER401KMAXMATCH DM_FLOAT, "
        "add EROTHERMATCH DM_FLOAT, add EROTHERMAXMATCH DM_FLOAT, add ERISOTHERMATCHED DM_VARCHAR10");
    RunDueSteps({1214, 1221});
    EXPECT_EQ(ColumnChanges("MEAINFO", before), "");
}

// 1216: the source account name becomes a memo and keeps every stored name;
// rows that had none stay null. A run that stopped after the rename is finished.
TEST_F(StepTest, TransferSourceNameBecomesAMemo)
{
    const char* const reverts[] = {
        "alter table SAVINGSINFO drop RETIRETRANSSOURCEUNIQUENAME\n"
        "alter table SAVINGSINFO add RETIRETRANSSOURCEUNIQUENAME DM_VARCHAR50, add RETIRETRANSFERSOURCE_ID DM_INTEGER",
        // half done: renamed and the memo added, nothing copied yet
        "alter table SAVINGSINFO drop RETIRETRANSSOURCEUNIQUENAME\n"
        "alter table SAVINGSINFO add RETIRETRANSSOURCEUNIQUENAME2 DM_VARCHAR50, add RETIRETRANSFERSOURCE_ID DM_INTEGER\n"
        "alter table SAVINGSINFO add RETIRETRANSSOURCEUNIQUENAME DM_MEMO",
    };
    const int client = AddClient();
    for (const char* revert : reverts) {
        SCOPED_TRACE(revert);
        Run("delete from SAVINGSINFO");
        const auto before = ColumnDefs("SAVINGSINFO");
        Run(QString::fromLatin1(revert));
        const QString column = DB().FieldExists("SAVINGSINFO", "RETIRETRANSSOURCEUNIQUENAME2")
                                   ? QStringLiteral("RETIRETRANSSOURCEUNIQUENAME2")
                                   : QStringLiteral("RETIRETRANSSOURCEUNIQUENAME");
        Run(QStringLiteral("insert into SAVINGSINFO (CLIENT_ID, %1) values (%2, 'IRA {4F2A}')\n"
                           "insert into SAVINGSINFO (CLIENT_ID) values (%2)")
                .arg(column)
                .arg(client));
        RunStep(1216);
        EXPECT_EQ(ColumnChanges("SAVINGSINFO", before), "");
        EXPECT_EQ(Texts("select RETIRETRANSSOURCEUNIQUENAME from SAVINGSINFO order by SAVINGS_ID"),
                  QStringList({"IRA {4F2A}", "<null>"}));
    }
}

// 1217: the distribution columns give way to the account name.
TEST_F(StepTest, LumpSumDistributionNamesTheAccount)
{
    const int client = AddClient();
    const auto before = ColumnDefs("CASHINFUSIONINFO");
    Run("alter table CASHINFUSIONINFO drop DISTACTUNIQUENAME, add CUSTOMDISTRIBUTION DM_TF, add DISTRETURN DM_FLOAT, "
        "add DISTPRECENT DM_FLOAT");
    Run(QStringLiteral("insert into CASHINFUSIONINFO (CLIENT_ID, DISTRETURN) values (%1, 4)").arg(client));
    RunStep(1217);
    EXPECT_EQ(ColumnChanges("CASHINFUSIONINFO", before), "");
    EXPECT_EQ(Text("select DISTACTUNIQUENAME from CASHINFUSIONINFO"), "");
}
