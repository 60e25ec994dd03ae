#include "UpgradeFixture.h"

namespace {

using Steps1001to1046Test = UpgradeFixture;

} // namespace

// A step recorded again with /RevertDB must not change a current database.
TEST_F(Steps1001to1046Test, EveryStepIsBuiltAndNotDueOnAFreshDatabase)
{
    TBaseZARQDBUpgradeClasses all;
    TRegisteredDBUpdates::GetDBUpdates(all);
    int seen = 0;
    for (int i = 0; i < all.Count(); ++i) {
        const auto& c = all.Item(i);
        if (c.UpdateNumber > 1046)
            break;
        ++seen;
        ASSERT_TRUE(bool(c.Create)) << c.UpdateNumber;
        EXPECT_FALSE(Due(c.UpdateNumber)) << c.UpdateNumber;
    }
    EXPECT_EQ(seen, 40);
}

// Tables made again by their steps come out as the creation script makes them.
TEST_F(Steps1001to1046Test, TableStepsMakeTheTablesOfTheCreationScript)
{
    struct Case
    {
        std::vector<int> Steps;
        std::vector<QString> Drops;
        std::vector<QString> Tables;
        bool SameConstraints;
        QStringList Later;  // columns later steps add
    };
    const std::vector<Case> cases = {
        // GROUPINFO.NOTES starts without a domain; 1014 gives it DM_MEMO.
        {{1005, 1014}, {"drop table CLIENTGROUPLIST", "drop table GROUPINFO", "drop generator GEN_GROUP_ID"},
         {"GROUPINFO", "CLIENTGROUPLIST"}, true, {}},
        {{1028}, {"drop table LOANACTINFO", "drop table LOANINFO", "drop generator GEN_LOAN_ID", "drop generator GEN_LOANACT_ID"},
         {"LOANINFO", "LOANACTINFO"}, true, {"GUID"}},
        {{1020, 1035}, {"drop table ROTHIRAINFO"}, {"ROTHIRAINFO"}, true, {"GUID"}},
        {{1031}, {"drop table IMPORTSETTINGSINFO", "drop generator GEN_IMPORTSETTINGS_ID"}, {"IMPORTSETTINGSINFO"}, false, {}},
        {{1043}, {"drop table RATEOFRETURNINFO"}, {"RATEOFRETURNINFO"}, false, {"GUID"}},
        {{1044}, {"drop table TSPCUSTOMALLOCINFO", "alter table TSPALLOCINFO drop CONTRIBPERCENT, drop CONTRIBDOLLAR"},
         {"TSPCUSTOMALLOCINFO", "TSPALLOCINFO"}, true,
         {"GUID", "ALLOCATION", "ROTHALLOCATION", "ROTHBALANCE", "ROTHCONTRIBDOLLAR", "ROTHCONTRIBPERCENT"}},
    };
    for (const Case& c : cases) {
        std::map<QString, std::map<QString, QString>> columns, constraints;
        for (const QString& t : c.Tables) {
            columns[t] = Columns(t, c.Later);
            constraints[t] = Constraints(t);
        }
        for (const QString& d : c.Drops)
            Run(d);
        RunSteps(c.Steps);
        for (const QString& t : c.Tables) {
            EXPECT_EQ(Columns(t, c.Later), columns[t]) << t.toStdString();
            if (c.SameConstraints) {
                EXPECT_EQ(Constraints(t), constraints[t]) << t.toStdString();
            }
            EXPECT_FALSE(TriggerSource(QStringLiteral("TRIG_%1_BI").arg(t)).isEmpty() && t != "CLIENTGROUPLIST"
                         && t != "TSPALLOCINFO")
                << t.toStdString();
        }
    }
    // The key triggers fill keys from their generators again.
    Run("insert into CLIENTINFO (LASTNAME) values ('A')");
    Run("insert into GROUPINFO (GROUP_NAME) values ('G')");
    EXPECT_EQ(Value("select count(*) from GROUPINFO where GROUP_ID > 0 and GROUP_DATE is not null").toInt(), 1);
    Run("insert into LOANINFO (CLIENT_ID) select max(CLIENT_ID) from CLIENTINFO");
    EXPECT_EQ(Value("select count(*) from LOANINFO where LOAN_ID > 0").toInt(), 1);
}

// Groups written before the notes had a domain keep their notes.
TEST_F(Steps1001to1046Test, GroupNotesTakeTheMemoDomainAndKeepTheirText)
{
    const auto columns = Columns("GROUPINFO");
    Run("alter table GROUPINFO drop NOTES");
    Run("alter table GROUPINFO add NOTES BLOB SUB_TYPE 1");
    Run("insert into GROUPINFO (GROUP_NAME, NOTES) values ('G', 'first line\r\nsecond line')");
    EXPECT_TRUE(Due(1014));
    RunSteps({1014});
    EXPECT_EQ(Columns("GROUPINFO"), columns);
    EXPECT_EQ(Value("select NOTES from GROUPINFO").toString(), QStringLiteral("first line\r\nsecond line"));
    EXPECT_FALSE(Due(1014));
}

TEST_F(Steps1001to1046Test, NoteTablesComeWithTheirStartingTypes)
{
    const QStringList tables{"CLIENTNOTES", "NOTETYPES", "STATUSTYPES", "CONTACTTYPES", "KEYWORDTYPES", "CLIENTINFO"};
    std::map<QString, std::map<QString, QString>> columns;
    for (const QString& t : tables)
        columns[t] = Columns(t, {"GUID"});
    Run("alter table CLIENTINFO drop constraint CLIENTINFO_FK2");
    Run("alter table CLIENTINFO drop STATUSTYPE_ID");
    for (const char* t : {"CLIENTNOTES", "NOTETYPES", "STATUSTYPES", "CONTACTTYPES", "KEYWORDTYPES"})
        Run(QStringLiteral("drop table %1").arg(QString::fromLatin1(t)));
    RunSteps({1008});
    for (const QString& t : tables)
        EXPECT_EQ(Columns(t, {"GUID"}), columns[t]) << t.toStdString();
    EXPECT_EQ(Constraints("CLIENTINFO").count("CLIENTINFO_FK2"), 1u);
    std::vector<QVariant> notes = Column("select NOTETYPE_NAME from NOTETYPES order by NOTETYPE_ID");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].toString(), "General");
    EXPECT_EQ(notes[2].toString(), "Transaction");
    std::vector<QVariant> status = Column("select STATUSTYPE_NAME from STATUSTYPES order by STATUSTYPE_ID");
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].toString(), "Active");
    EXPECT_EQ(status[1].toString(), "Inactive");
    // The before-update trigger stamps the change.
    Run("insert into CLIENTINFO (LASTNAME) values ('A')");
    Run("insert into CLIENTNOTES (CLIENT_ID, NOTE) select max(CLIENT_ID), 'n' from CLIENTINFO");
    EXPECT_EQ(Value("select count(*) from CLIENTNOTES where CREATED_DATETIME is not null and MODIFIED_DATETIME is not null").toInt(), 1);
}

// Advisers that exist when the login columns arrive get empty names and
// passwords; the columns end NOT NULL without a default, as the script has them.
TEST_F(Steps1001to1046Test, LoginColumnsJoinATableThatHasRows)
{
    const auto columns = Columns("AGENTINFO");
    Run("alter table AGENTINFO drop LOGINNAME, drop LOGINPASSWORD, drop ADMINRIGHTS");
    Run("insert into AGENTINFO (AGENT_ID) values (1)");
    Run("insert into AGENTINFO (AGENT_ID) values (2)");
    RunSteps({1018});
    EXPECT_EQ(Columns("AGENTINFO"), columns);
    EXPECT_EQ(Value("select count(*) from AGENTINFO where LOGINNAME = '' and LOGINPASSWORD = '' and ADMINRIGHTS = 'T'").toInt(), 2);
}

// The person fields of the federal pension model: the retirement month moves
// to 1..12, the paycheck value is a month of income, the Social Security
// method splits in two.
TEST_F(Steps1001to1046Test, FederalPensionConvertsEveryPerson)
{
    const auto person = Columns("PERSONINFO");
    const char* added[] = {"PAYCHECKVALUE", "PAYPERYEAR", "RAISECHECKNO", "RETIRESTARTMETHOD_ID", "RETIRESTARTAGE",
                           "RETIRESTARTDATE", "LIFEEXPECTMETHOD", "LIFEEXPECTOFFSET", "LIFEEXPECTAGE", "SSSTARTMETHOD",
                           "SSVALUEMETHOD", "FEDEMPLOYEETYPE_ID", "FEDRETIREMENTTYPE_ID", "FEDTRANSFER_ID", "FEDTRANSFERDATE",
                           "SERVICEBREAKS_ID", "FED40SSQUATERS", "MILITARYSVCDEPMADE", "FEDTSPMODEL_ID", "FEDTSPBALANCE",
                           "FEDTSPPERCENT", "TSPDISTACCOUNT_ID", "TSPTIERMETHOD_ID", "MILITARYSVC_ID", "MILITARYSTARTDATE",
                           "MILITARYENDDATE", "CSRSSICKHOURSPERWEEK", "CSRSSICKACCUMHOURS", "DCPAYOUTPERCENT",
                           "LIFEEXPECTADJ"};
    QStringList drops;
    for (const char* c : added)
        drops << QStringLiteral("drop %1").arg(QString::fromLatin1(c));
    Run("alter table PERSONINFO " + drops.join(", "));
    Run("drop table DBYOSCOSTINFO");
    Run("alter domain DM_RETIREMONTH drop constraint");
    Run("alter domain DM_RETIREMONTH add check (value between 0 and 11)");
    Run("insert into CLIENTINFO (LASTNAME) values ('A')");
    struct Old
    {
        double Income;
        int RetireMonth;
        int SSMethod;
        double Paycheck;
        int Start;
        int ValueMethod;
    };
    // The conversion to integer rounds: 50000 / 12 gives 4166.67.
    const Old people[] = {{60000, 11, 5, 5000, 2, 1}, {50000, 0, 0, 4166.67, 0, 0}, {1000, 5, 4, 83.33, 1, 1},
                          {0, 6, 3, 0, 3, 0}};
    for (const Old& p : people)
        Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, ANNUALINCOME, RETIREMONTH, SSMETHOD_ID) "
            "select max(CLIENT_ID), 0, :P0, :P1, :P2 from CLIENTINFO",
            {p.Income, p.RetireMonth, p.SSMethod});
    RunSteps({1027});
    for (const Old& p : people) {
        const QString where = QStringLiteral(" from PERSONINFO where ANNUALINCOME = %1").arg(p.Income);
        EXPECT_NEAR(Value("select PAYCHECKVALUE" + where).toDouble(), p.Paycheck, 0.005) << p.Income;
        EXPECT_EQ(Value("select RETIREMONTH" + where).toInt(), p.RetireMonth + 1) << p.Income;
        EXPECT_EQ(Value("select SSSTARTMETHOD" + where).toInt(), p.Start) << p.Income;
        EXPECT_EQ(Value("select SSVALUEMETHOD" + where).toInt(), p.ValueMethod) << p.Income;
        EXPECT_EQ(Value("select PAYPERYEAR" + where).toInt(), 12);
        EXPECT_EQ(Value("select LIFEEXPECTOFFSET" + where).toDouble(), 10.0);
        EXPECT_EQ(Value("select LIFEEXPECTAGE" + where).toDouble(), 99.0);
    }
    // A later step drops MILITARYYOS again.
    EXPECT_EQ(Columns("PERSONINFO", {"MILITARYYOS"}), person);
    // Months count 1 to 12 from now on.
    EXPECT_THROW(Run("update PERSONINFO set RETIREMONTH = 0"), std::exception);
    EXPECT_FALSE(Due(1027));
}

TEST_F(Steps1001to1046Test, RestoredGeneratorsStartAboveTheStoredKeys)
{
    struct Case
    {
        const char* Rows;  // may be empty
        int64_t NextPlan;  // the generator starts one above the largest id
    };
    const Case cases[] = {{"", 10000001}, {"insert into CUSTOMPLANINFO (CUSTOMPLAN_ID, CUSTOMPLANNAME) values (10000005, 'X')", 10000007}};
    for (const Case& c : cases) {
        Run("delete from CUSTOMPLANINFO");
        if (*c.Rows)
            Run(QString::fromLatin1(c.Rows));
        // The state before: both triggers draw from the shared generator.
        Run("create generator GEN_ALLTABLES_ID");
        Run("alter trigger TRIG_CUSTOMPLANINFO_BI as begin if (new.CUSTOMPLAN_ID is null) then "
            "new.CUSTOMPLAN_ID = gen_id(GEN_ALLTABLES_ID, 1); end");
        Run("alter trigger TRIG_ROTHIRAINFO_BI as begin if (new.ROTHIRA_ID is null) then "
            "new.ROTHIRA_ID = gen_id(GEN_ALLTABLES_ID, 1); end");
        Run("drop generator GEN_CUSTOMPLAN_ID");
        EXPECT_TRUE(Due(1032));
        RunSteps({1032});
        EXPECT_FALSE(Due(1032));
        Run("insert into CUSTOMPLANINFO (CUSTOMPLANNAME) values ('New')");
        EXPECT_EQ(Value("select max(CUSTOMPLAN_ID) from CUSTOMPLANINFO").toLongLong(), c.NextPlan);
        EXPECT_TRUE(TriggerSource("TRIG_ROTHIRAINFO_BI").contains("GEN_ROTHIRA_ID"));
        Run("drop generator GEN_ALLTABLES_ID");
    }
}

// Rows that share an id each get an id of their own; the persons of that id
// keep the plan of the second row.
TEST_F(Steps1001to1046Test, DuplicatedCustomPlansAreSplitAndPersonsKeepTheSecond)
{
    Run("alter table CUSTOMPLANINFO drop constraint PK_CUSTOMPLANINFO");
    for (const char* name : {"A", "B", "C"})
        Run("insert into CUSTOMPLANINFO (CUSTOMPLAN_ID, CUSTOMPLANNAME, VISIBLE, DATA) values (7, :P0, 'F', :P1)",
            {QString::fromLatin1(name), QStringLiteral("data of ") + QString::fromLatin1(name)});
    Run("insert into CUSTOMPLANINFO (CUSTOMPLAN_ID, CUSTOMPLANNAME) values (9, 'Single')");
    Run("insert into CLIENTINFO (LASTNAME) values ('A')");
    Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, PENSIONPLAN_ID) select max(CLIENT_ID), 0, 7 from CLIENTINFO");
    Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, PENSIONPLAN_ID) select max(CLIENT_ID), 1, 9 from CLIENTINFO");
    RunSteps({1033});
    EXPECT_EQ(Value("select count(*) from CUSTOMPLANINFO where CUSTOMPLAN_ID = 7").toInt(), 0);
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(Value(QStringLiteral("select count(*) from CUSTOMPLANINFO where CUSTOMPLANNAME = '%1' and VISIBLE = 'F' "
                                       "and DATA = 'data of %1' and CUSTOMPLAN_ID > 10000000").arg(name)).toInt(), 1);
    EXPECT_EQ(Value("select PENSIONPLAN_ID from PERSONINFO where PERSON_TYPE_ID = 0").toInt(),
              Value("select CUSTOMPLAN_ID from CUSTOMPLANINFO where CUSTOMPLANNAME = 'B'").toInt());
    EXPECT_EQ(Value("select PENSIONPLAN_ID from PERSONINFO where PERSON_TYPE_ID = 1").toInt(), 9);
    EXPECT_EQ(Constraints("CUSTOMPLANINFO").count("PK_CUSTOMPLANINFO"), 1u);
    EXPECT_FALSE(Due(1033));
}

TEST_F(Steps1001to1046Test, CollegeTablesStartWithFiveTypes)
{
    // Later steps widen the name and add the GUID.
    const auto types = Columns("COLLEGETYPES", {"COLLEGETYPENAME"});
    const auto colleges = Columns("COLLEGEINFO", {"GUID"});
    Run("drop table COLLEGEINFO");
    Run("drop table COLLEGETYPES");
    Run("drop generator GEN_COLLEGETYPE_ID");
    RunSteps({1039});
    EXPECT_EQ(Columns("COLLEGETYPES", {"COLLEGETYPENAME"}), types);
    EXPECT_EQ(Columns("COLLEGEINFO", {"GUID"}), colleges);
    EXPECT_EQ(Value("select count(*) from COLLEGETYPES where VISIBLE = 'T'").toInt(), 5);
    EXPECT_EQ(Value("select COLLEGETYPENAME from COLLEGETYPES where COLLEGETYPE_ID = 4").toString(), "Law School");
    EXPECT_EQ(Value("select ANNUALCOST from COLLEGETYPES where COLLEGETYPE_ID = 5").toDouble(), 28240.0);
    Run("insert into COLLEGETYPES (COLLEGETYPENAME) values ('Trade School')");
    EXPECT_EQ(Value("select COLLEGETYPE_ID from COLLEGETYPES where COLLEGETYPENAME = 'Trade School'").toInt(), 102);
}

// The taxation model: columns in six tables and two new tables, with the
// starting values of the rows that exist.
TEST_F(Steps1001to1046Test, GapTaxationModelAddsItsColumnsAndTables)
{
    struct Part
    {
        const char* Table;
        const char* Columns;  // empty: the step makes the table
    };
    const Part parts[] = {
        {"PENSIONINFO",
         "PRERETIREINFLATION, RETIREINCOMEMETHOD_ID, FEDTAXMETHOD_ID, FEDTAXMODEL_ID, FEDTAXCUSTOMTABLE_ID, FEDTAXDEDUCTIONS, "
         "STATETAXMETHOD_ID, STATETAXCUSTOMTABLE_ID, STATETAXRATE, STATETAXDEDUCTIONS, NEEDAFTERTAXCLIENT, NEEDAFTERTAXFIRST, "
         "NEEDAFTERTAXBOTH, NEEDAFTERTAXSURVIVOR, RESTRICTEDFUNDSDISTMETHOD_ID, RESTRICTEDFUNDSTAXMETHOD_ID, "
         "FEDSTCAPITALGAINSBRACKET, CUSTOMVALUES"},
        // Its other three columns a later step drops again.
        {"CASHINFUSIONINFO", "DISTMETHOD_ID, TAXMETHOD_ID, TAXMODEL_ID, TAXCOSTBASIS"},
        {"SAVINGSINFO", "TAXMETHOD_ID, TAXMODEL_ID, TAXCOSTBASIS, TAXDISTMODEL_ID, TAXDISTVALUE"},
        {"PERSONINFO", "TSPCONTRIBMETHOD_ID, FEDTSPDOLLAR, DBFASVALUES, DCTAXDISTMODEL_ID, DCTAXDISTTIERCOUNT, "
                       "DCTAXDISTTIERVALUE, SSPERCENT"},
        {"KNOWNINCOMEINFO", "TAXMETHOD_ID, TAXMODEL_ID, TAXCOSTBASIS"},
        {"RETIREDISTINFO", "TAXABLE"},
        {"INCOMECHANGEINFO", ""},
        {"RETIRETAXTABLEINFO", ""},
    };
    const QStringList later{"GUID", "CUSTOMDISTRIBUTION", "DISTRETURN", "DISTPRECENT"};
    std::map<QString, std::map<QString, QString>> columns;
    for (const Part& p : parts)
        columns[p.Table] = Columns(p.Table, later);
    Run("insert into CLIENTINFO (CLIENT_ID, LASTNAME) values (1, 'A')");
    Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) values (1, 0)");
    for (const char* t : {"PENSIONINFO", "CASHINFUSIONINFO", "SAVINGSINFO", "KNOWNINCOMEINFO"})
        Run(QStringLiteral("insert into %1 (CLIENT_ID) values (1)").arg(QString::fromLatin1(t)));
    Run("insert into RETIREDISTINFO (CLIENT_ID, DISTTYPE_ID, EVENTTYPE_ID) values (1, 0, 0)");
    for (const Part& p : parts) {
        if (*p.Columns)
            Run(QStringLiteral("alter table %1 drop %2")
                    .arg(QString::fromLatin1(p.Table),
                         QString::fromLatin1(p.Columns).split(QStringLiteral(", ")).join(QStringLiteral(", drop "))));
        else
            Run(QStringLiteral("drop table %1").arg(QString::fromLatin1(p.Table)));
    }
    RunSteps({1046});
    for (const Part& p : parts)
        EXPECT_EQ(Columns(p.Table, later), columns[p.Table]) << p.Table;
    const char* checks[] = {
        "select count(*) from PENSIONINFO where STATETAXRATE = 10 and NEEDAFTERTAXBOTH = 8000 and NEEDAFTERTAXSURVIVOR = 5000 "
        "and FEDTAXCUSTOMTABLE_ID is null",
        "select count(*) from CASHINFUSIONINFO where CUSTOMDISTRIBUTION = 'F' and DISTRETURN = 6 and DISTPRECENT = 4 "
        "and TAXMODEL_ID is null",
        "select count(*) from SAVINGSINFO where TAXMETHOD_ID = 0 and TAXDISTVALUE = 0",
        "select count(*) from PERSONINFO where DCTAXDISTTIERCOUNT = 1 and SSPERCENT = 100",
        "select count(*) from KNOWNINCOMEINFO where TAXMETHOD_ID = 0 and TAXCOSTBASIS = 0",
        "select count(*) from RETIREDISTINFO where TAXABLE = 'T'",
    };
    for (const char* check : checks)
        EXPECT_EQ(Value(QString::fromLatin1(check)).toInt(), 1) << check;
    EXPECT_FALSE(Due(1046));
}
