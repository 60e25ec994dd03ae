#include "UpgradeFixture.h"

#include "foundation/types/MemIniFile.h"

namespace {

using Steps1098Test = UpgradeFixture;

} // namespace

// Every step of the range has a body, and none is due on the current schema.
TEST_F(Steps1098Test, EveryStepIsBuiltAndNotDueOnAFreshDatabase)
{
    int steps = 0;
    for (int i = 0; i < FAll.Count(); ++i) {
        const auto& c = FAll.Item(i);
        if (c.UpdateNumber < 1098 || c.UpdateNumber > 1139)
            continue;
        ++steps;
        ASSERT_TRUE(bool(c.Create)) << c.UpdateNumber;
        EXPECT_FALSE(Due(c.UpdateNumber)) << c.UpdateNumber;
    }
    EXPECT_EQ(steps, 41);
}

// Column steps: the columns come back with the creation script's domains and
// the existing rows get their starting values.
TEST_F(Steps1098Test, ColumnStepsAddTheirColumnsAndFillExistingRows)
{
    struct Case
    {
        int Number;
        const char* Table;
        const char* Drop;
        const char* Columns;  // column=domain, comma separated
        const char* Filled;   // counts the rows with their starting values
    };
    const int client = AddClient();
    AddPerson(client);
    Run(QStringLiteral("insert into STRETCHIRAINFO (CLIENT_ID) values (%1)").arg(client));
    Run(QStringLiteral("insert into KNOWNINCOMEINFO (CLIENT_ID) values (%1)").arg(client));
    Run(QStringLiteral("insert into SOCIALSECURITYINFO (CLIENT_ID) values (%1)").arg(client));
    Run("insert into EMPLOYERINFO (EMPLOYER_NAME) values ('Employer')");
    const Case cases[] = {
        {1098, "STRETCHIRAINFO", "drop ACTTYPEID", "ACTTYPEID=DM_INTEGER",
         "select count(*) from STRETCHIRAINFO where ACTTYPEID = 9"},
        {1116, "PERSONINFO",
         "drop LIFEEXPECTPERCENTILE, drop DCEEROTHCONTRIBMETHOD_ID, drop DCEEROTHCONTRIBCHANGEDETAILS",
         "LIFEEXPECTPERCENTILE=DM_FLOAT,DCEEROTHCONTRIBMETHOD_ID=DM_INTEGER,DCEEROTHCONTRIBCHANGEDETAILS=DM_MEMO",
         "select count(*) from PERSONINFO where LIFEEXPECTPERCENTILE = 60"},
        {1121, "KNOWNINCOMEINFO", "drop SAVEPERCENT", "SAVEPERCENT=DM_FLOAT",
         "select count(*) from KNOWNINCOMEINFO where SAVEPERCENT = 100"},
        {1131, "SOCIALSECURITYINFO",
         "drop CLIENTHASWEP, drop CLIENTWEPYEARS, drop CLIENTHASGPO, drop CLIENTPENSION, drop SPOUSEHASWEP, "
         "drop SPOUSEWEPYEARS, drop SPOUSEHASGPO, drop SPOUSEPENSION",
         "CLIENTHASWEP=DM_TF,CLIENTWEPYEARS=DM_INTEGER,SPOUSEPENSION=DM_FLOAT",
         "select count(*) from SOCIALSECURITYINFO where CLIENTHASWEP = 'F' and CLIENTWEPYEARS = 30 and "
         "CLIENTHASGPO = 'F' and CLIENTPENSION = 0 and SPOUSEHASWEP = 'F' and SPOUSEWEPYEARS = 30 and "
         "SPOUSEHASGPO = 'F' and SPOUSEPENSION = 0"},
        {1138, "EMPLOYERINFO", "drop EMPLOYERMODE_ID", "EMPLOYERMODE_ID=DM_INTEGER",
         "select count(*) from EMPLOYERINFO where EMPLOYERMODE_ID = 1"},
    };
    // The creation script also has the columns the tests drop only partly.
    Run("alter table PERSONINFO drop DCEEROTHELECTIVE, drop DCEEROTHELECTIVEDOLLAR, drop DCEEROTHCONTRIBINCMETHOD_ID, "
        "drop DCEEROTHCONTRIBINCTERM, drop DCEEROTHCONTRIBINCPERCENT, drop DCEEROTHCONTRIBINCDOLLAR, "
        "drop DCEEROTHCONTRIBINCPERCENTAGE, drop DCEEROTHCONTRIBCHANGETYPE_ID");
    for (const Case& c : cases)
        Run(QStringLiteral("alter table %1 %2").arg(QString::fromLatin1(c.Table), QString::fromLatin1(c.Drop)));
    RunSteps({1098, 1116, 1121, 1131, 1138});
    for (const Case& c : cases) {
        for (const QString& pair : QString::fromLatin1(c.Columns).split(',')) {
            const QStringList p = pair.split('=');
            EXPECT_EQ(Domain(QString::fromLatin1(c.Table), p[0]), p[1]) << c.Number << " " << p[0].toStdString();
        }
        EXPECT_EQ(Int(QString::fromLatin1(c.Filled)), 1) << c.Number;
        EXPECT_FALSE(Due(c.Number)) << c.Number;
    }
}

// A new table with keys, cascade, generator and change triggers, as the
// creation script has it.
TEST_F(Steps1098Test, PensionMaxTableIsCreatedWithKeysGeneratorAndTriggers)
{
    Run("drop table PENSIONMAXINFO");
    Run("drop generator GEN_PENSIONMAX_ID");
    RunSteps({1102});
    EXPECT_EQ(Domain("PENSIONMAXINFO", "PENSIONMAX_ID"), QStringLiteral("DM_KEY"));
    EXPECT_EQ(Domain("PENSIONMAXINFO", "CLIENT_ID"), QStringLiteral("DM_KEY"));
    EXPECT_EQ(Domain("PENSIONMAXINFO", "DATA"), QStringLiteral("DM_MEMO"));
    QStringList keys;
    DB().GetPrimaryKeys("PENSIONMAXINFO", keys);
    EXPECT_EQ(keys, QStringList{"PENSIONMAXINFO_PK"});
    EXPECT_TRUE(DB().FKExists("PENSIONMAXINFO", "PENSIONMAXINFO_FK1"));
    EXPECT_TRUE(TriggerSource("PENSIONMAXINFO_BU").contains("ClientInfoChanged"));

    const int client = AddClient();
    Run(QStringLiteral("insert into PENSIONMAXINFO (CLIENT_ID, DATA) values (%1, 'x')").arg(client));
    EXPECT_GT(Int("select max(PENSIONMAX_ID) from PENSIONMAXINFO"), 0);
    Run(QStringLiteral("delete from CLIENTINFO where CLIENT_ID = %1").arg(client));
    EXPECT_EQ(Int("select count(*) from PENSIONMAXINFO"), 0);
}

// The settings column moves to the binary domain with every byte kept; a run
// that stopped with the settings only in the temporary column is finished.
TEST_F(Steps1098Test, AgentSettingsMoveToTheBinaryDomainByteForByte)
{
    QByteArray bytes;
    for (int i = 0; i < 600; ++i)
        bytes.append(char((i * 37) & 0xFF));
    bytes[0] = '\0';
    const auto insert = [&](const QString& aColumn, const QString& aName, const QVariant& aValue) {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("insert into AGENTINFO (LOGINNAME, LOGINPASSWORD, %1) values (:N, 'p', :S)").arg(aColumn));
        q.ParamByName("N").SetString(aName);
        if (aValue.isNull())
            q.ParamByName("S").SetNull();
        else
            q.ParamByName("S").SetBytes(aValue.toByteArray());
        q.Execute();
        tx->Commit();
    };
    const auto settingsOf = [&](const QString& aName) {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, "select SETTINGS from AGENTINFO where LOGINNAME = :N");
        q.ParamByName("N").SetString(aName);
        q.Open();
        const QByteArray b = q.Field(0).IsNull() ? QByteArray() : q.Field(0).AsBytes();
        tx->Commit();
        return b;
    };

    // The old form: a binary blob of no domain of ours, not the last column.
    Run("alter table AGENTINFO drop SETTINGS");
    Run("alter table AGENTINFO add SETTINGS BLOB SUB_TYPE 0");
    Run("alter table AGENTINFO alter SETTINGS position 2");
    insert("SETTINGS", "bin", bytes);
    insert("SETTINGS", "none", QVariant());
    ASSERT_TRUE(Due(1099));
    RunSteps({1099});
    EXPECT_EQ(Domain("AGENTINFO", "SETTINGS"), QStringLiteral("DM_BINARY"));
    EXPECT_FALSE(DB().FieldExists("AGENTINFO", "TEMP_SETTINGS"));
    EXPECT_EQ(DB().GetTableFields("AGENTINFO", {}).split(',').last().trimmed().toUpper(), QStringLiteral("SETTINGS"));
    EXPECT_EQ(settingsOf("bin"), bytes);
    EXPECT_TRUE(settingsOf("none").isEmpty());

    // Stopped after the old column was dropped.
    Run("alter table AGENTINFO add TEMP_SETTINGS DM_BINARY");
    Run("update AGENTINFO set TEMP_SETTINGS = SETTINGS");
    Run("alter table AGENTINFO drop SETTINGS");
    ASSERT_TRUE(Due(1099));
    RunSteps({1099});
    EXPECT_EQ(settingsOf("bin"), bytes);
    EXPECT_FALSE(DB().FieldExists("AGENTINFO", "TEMP_SETTINGS"));
}

// The single local tax becomes a configuration text; each flag keeps its own
// meaning, and the paycheck columns and tables it replaces go.
TEST_F(Steps1098Test, EmployerLocalTaxBecomesConfigurationMappedByName)
{
    Run("alter table PAYCHECKINFO add STALLOW DM_INTEGER, add LOCALTAX DM_FLOAT");
    Run("alter table ALTPAYCHECKINFO add STALLOW DM_INTEGER");
    Run("create table PAYCHECKPROJINFO (PAYCHECKPROJ_ID DM_KEY)");
    Run("create generator GEN_PAYCHECKPROJ_ID");
    Run("insert into EMPLOYERINFO (EMPLOYER_NAME, LOCALTAXMETHOD_ID, LOCALTAXDEFAULT, LOCALTAXROUNDING_ID, "
        "SUBTRACTLOCALAFTER125, SUBTRACTLOCALAFTER457, SUBTRACTLOCALAFTERPRETAX, SUBTRACTLOCALAFTERTSA) "
        "values ('A', 3, 1.5, 2, 'F', 'T', 'T', 'F')");
    Run("insert into EMPLOYERINFO (EMPLOYER_NAME, LOCALTAXMETHOD_ID, LOCALTAXDEFAULT, LOCALTAXROUNDING_ID, "
        "SUBTRACTLOCALAFTER125, SUBTRACTLOCALAFTER457, SUBTRACTLOCALAFTERPRETAX, SUBTRACTLOCALAFTERTSA) "
        "values ('B', 1, 0.25, 0, 'T', 'F', 'F', 'T')");
    Run("insert into EMPLOYERINFO (EMPLOYER_NAME, CONFIG) values ('Kept', 'mine')");
    ASSERT_TRUE(Due(1112));
    RunSteps({1112});

    struct Expect
    {
        const char* Name;
        int Method;
        double Value;
        bool Round, After125, After457, AfterPension, AfterTSA;
    };
    const Expect expected[] = {
        {"A", 3, 1.5, true, false, true, true, false},
        {"B", 1, 0.25, false, true, false, false, true},
    };
    for (const Expect& e : expected) {
        const QByteArray text = Value(QStringLiteral("select CONFIG from EMPLOYERINFO where EMPLOYER_NAME = '%1'")
                                          .arg(QString::fromLatin1(e.Name)))
                                    .toByteArray();
        EXPECT_TRUE(text.contains("\r\n")) << e.Name;
        TMemIniFile ini;
        ini.LoadFromBytes(text);
        EXPECT_EQ(ini.ReadInteger("LocalTax", "Count", 0), 1) << e.Name;
        EXPECT_EQ(ini.ReadString("LocalTax0", "Name", ""), QStringLiteral("Local Tax"));
        EXPECT_EQ(ini.ReadInteger("LocalTax0", "Method", -1), e.Method) << e.Name;
        EXPECT_DOUBLE_EQ(ini.ReadFloat("LocalTax0", "Value", -1), e.Value) << e.Name;
        EXPECT_EQ(ini.ReadBool("LocalTax0", "Round", !e.Round), e.Round) << e.Name;
        EXPECT_TRUE(ini.ReadBool("LocalTax0", "ShowPrompt", false));
        EXPECT_EQ(ini.ReadBool("LocalTax0", "After125", !e.After125), e.After125) << e.Name;
        EXPECT_EQ(ini.ReadBool("LocalTax0", "After457", !e.After457), e.After457) << e.Name;
        EXPECT_EQ(ini.ReadBool("LocalTax0", "AfterPension", !e.AfterPension), e.AfterPension) << e.Name;
        EXPECT_EQ(ini.ReadBool("LocalTax0", "AfterTSA", !e.AfterTSA), e.AfterTSA) << e.Name;
    }
    EXPECT_EQ(Value("select CONFIG from EMPLOYERINFO where EMPLOYER_NAME = 'Kept'").toByteArray(), QByteArray("mine"));
    EXPECT_FALSE(DB().FieldExists("PAYCHECKINFO", "STALLOW"));
    EXPECT_FALSE(DB().FieldExists("PAYCHECKINFO", "LOCALTAX"));
    EXPECT_FALSE(DB().FieldExists("ALTPAYCHECKINFO", "STALLOW"));
    EXPECT_FALSE(DB().TableExists("PAYCHECKPROJINFO"));
    EXPECT_FALSE(DB().GeneratorExists("GEN_PAYCHECKPROJ_ID"));
}

namespace {

// Persons of the TSP recalculation: their totals and their funds.
struct TSPPerson
{
    const char* Name;
    int Model;
    int Method;  // 0 percent, 1 dollar
    double Percent, Dollar, RothPercent;
    std::vector<double> Lifecycle;  // allocations of tspallocinfo
    std::vector<double> Custom;     // contribpercent (or contribdollar) of the custom rows
    double RothCustom;              // rothcontribpercent of each custom row
};

} // namespace

class Steps1098TSPTest : public Steps1098Test
{
protected:
    std::map<std::string, int> FPersons;
    void Fill()
    {
        const TSPPerson persons[] = {
            {"percent", 2, 0, 5, 0, 2, {60, 40}, {3, 2}, 1},
            {"dollar", 2, 1, 0, 100, 0, {100}, {100}, 0},
            {"nocustom", 2, 0, 5, 0, 0, {70, 30}, {}, 0},
            {"othermodel", 1, 0, 5, 0, 0, {50, 50}, {4}, 0},
            {"zeropercent", 2, 0, 0, 0, 0, {80, 20}, {4}, 0},
        };
        Run("alter table TSPCUSTOMALLOCINFO drop ALLOCATION, drop ROTHALLOCATION");
        const int client = AddClient();
        for (const TSPPerson& p : persons) {
            const int id = AddPerson(client, "FEDTSPMODEL_ID, TSPCONTRIBMETHOD_ID, FEDTSPPERCENT, FEDTSPDOLLAR, FEDTSPROTHPERCENT",
                                     QStringLiteral("%1, %2, %3, %4, %5").arg(p.Model).arg(p.Method).arg(p.Percent).arg(p.Dollar).arg(p.RothPercent));
            FPersons[p.Name] = id;
            int type = 1;
            for (double a : p.Lifecycle)
                Run(QStringLiteral("insert into TSPALLOCINFO (PERSON_ID, TSPTYPE_ID, ALLOCATION, ROTHALLOCATION) values (%1, %2, %3, 50)")
                        .arg(id).arg(type++).arg(a));
            for (double c : p.Custom)
                Run(QStringLiteral("insert into TSPCUSTOMALLOCINFO (PERSON_ID, LIFECYCLE_ID, CONTRIBPERCENT, CONTRIBDOLLAR, "
                                   "ROTHCONTRIBPERCENT, ROTHCONTRIBDOLLAR) values (%1, 1, %2, %2, %3, 0)")
                        .arg(id).arg(c).arg(p.RothCustom));
        }
    }
    std::vector<double> Doubles(const QString& aSql)
    {
        std::vector<double> d;
        for (const QVariant& v : Column(aSql))
            d.push_back(v.isNull() ? -1 : v.toDouble());
        return d;
    }
    std::vector<double> Lifecycle(const char* aName, const char* aColumn = "ALLOCATION")
    {
        return Doubles(QStringLiteral("select %1 from TSPALLOCINFO where PERSON_ID = %2 order by TSPTYPE_ID")
                           .arg(QString::fromLatin1(aColumn)).arg(FPersons[aName]));
    }
    std::vector<double> Custom(const char* aName, const char* aColumn = "ALLOCATION")
    {
        return Doubles(QStringLiteral("select %1 from TSPCUSTOMALLOCINFO where PERSON_ID = %2 order by TSPCUSTOMALLOC_ID")
                           .arg(QString::fromLatin1(aColumn)).arg(FPersons[aName]));
    }
    double Person(const char* aName, const char* aColumn)
    {
        return Value(QStringLiteral("select %1 from PERSONINFO where PERSON_ID = %2").arg(QString::fromLatin1(aColumn)).arg(FPersons[aName])).toDouble();
    }
};

// Each fund's share of the whole contribution, custom funds included.
TEST_F(Steps1098TSPTest, AllocationsBecomeSharesOfTheWholeContribution)
{
    Fill();
    RunSteps({1117});
    using V = std::vector<double>;
    // percent: 5% lifecycle + 5% custom; 60/40 of the lifecycle half.
    EXPECT_EQ(Lifecycle("percent"), (V{30, 20}));
    EXPECT_EQ(Custom("percent"), (V{30, 20}));
    EXPECT_DOUBLE_EQ(Person("percent", "FEDTSPPERCENT"), 10);
    // Roth: 2% lifecycle + 2 x 1% custom.
    EXPECT_EQ(Lifecycle("percent", "ROTHALLOCATION"), (V{25, 25}));
    EXPECT_EQ(Custom("percent", "ROTHALLOCATION"), (V{25, 25}));
    EXPECT_DOUBLE_EQ(Person("percent", "FEDTSPROTHPERCENT"), 4);
    // dollar: $100 lifecycle + $100 custom.
    EXPECT_EQ(Lifecycle("dollar"), (V{50}));
    EXPECT_EQ(Custom("dollar"), (V{50}));
    EXPECT_DOUBLE_EQ(Person("dollar", "FEDTSPDOLLAR"), 200);
    // Untouched: no custom rows, another model.
    EXPECT_EQ(Lifecycle("nocustom"), (V{70, 30}));
    EXPECT_DOUBLE_EQ(Person("nocustom", "FEDTSPPERCENT"), 5);
    EXPECT_EQ(Lifecycle("othermodel"), (V{50, 50}));
    EXPECT_EQ(Custom("othermodel"), (V{0}));
    EXPECT_DOUBLE_EQ(Person("othermodel", "FEDTSPPERCENT"), 5);
    // No lifecycle contribution: the old shares stay, the total takes the custom sum.
    EXPECT_EQ(Lifecycle("zeropercent"), (V{80, 20}));
    EXPECT_DOUBLE_EQ(Person("zeropercent", "FEDTSPPERCENT"), 4);

    EXPECT_FALSE(DB().FieldExists("TSPALLOCINFO", "TEMPALLOC"));
    EXPECT_EQ(Domain("TSPCUSTOMALLOCINFO", "ALLOCATION"), QStringLiteral("DM_FLOAT"));
    EXPECT_EQ(Domain("TSPCUSTOMALLOCINFO", "ROTHALLOCATION"), QStringLiteral("DM_FLOAT"));
}

// A recalculation that fails commits nothing and leaves the step due, so the
// totals are never added twice nor the shares left half-done.
TEST_F(Steps1098TSPTest, AFailedRecalculationCommitsNothingAndRunsAgain)
{
    Fill();
    Run("create exception E_TSP_TEST 'no totals now'");
    Run("create trigger TSP_TEST_FAIL for PERSONINFO active before update position 9 as "
        "begin if (new.FEDTSPPERCENT <> old.FEDTSPPERCENT) then exception E_TSP_TEST; end");
    Run("delete from VERSIONINFO where VERSION_ID = 1117");
    DB().Disconnect();
    DB().Connect();
    {
        const auto& c = FAll.Item(FAll.IndexByUpdateNumber(1117));
        TBaseZARQDBUpgradeClasses list;
        list.AddUpdates({&c});
        TUpdateZARQDB runner(DB(), list);
        EXPECT_THROW(runner.Execute(false, {}), EDBUpgradeError);
    }
    DB().Disconnect();
    DB().Connect();
    using V = std::vector<double>;
    EXPECT_EQ(Lifecycle("percent"), (V{60, 40}));
    EXPECT_DOUBLE_EQ(Person("percent", "FEDTSPPERCENT"), 5);
    EXPECT_FALSE(DB().FieldExists("TSPALLOCINFO", "TEMPALLOC"));
    EXPECT_TRUE(Due(1117));

    Run("drop trigger TSP_TEST_FAIL");
    RunSteps({1117});
    EXPECT_EQ(Lifecycle("percent"), (V{30, 20}));
    EXPECT_DOUBLE_EQ(Person("percent", "FEDTSPPERCENT"), 10);
}

// Only the missing columns are added and filled.
TEST_F(Steps1098Test, DefaultDistributionOptionsAddOnlyTheMissingColumns)
{
    const int client = AddClient();
    Run(QStringLiteral("insert into PENSIONINFO (CLIENT_ID, USEDEFAULTACCUMRATE, DEFAULTACCUMRATE, USESLUSHFUND) "
                       "values (%1, 'T', 9, 'F')").arg(client));
    Run("alter table PENSIONINFO drop USEDEFAULTDISTMETHOD, drop DEFAULTDISTMETHOD_ID, drop USEDEFAULTDISTRATE, "
        "drop DEFAULTPAYOUTRATE, drop DEFAULTPAYOUTPERCENT, drop DEFAULTANNUITYRATE, drop SLUSHFUNDTHRESHOLD, "
        "drop SLUSHFUNDROR");
    RunSteps({1120});
    EXPECT_EQ(Int("select count(*) from PENSIONINFO where USEDEFAULTDISTMETHOD = 'F' and DEFAULTDISTMETHOD_ID = 2 "
                  "and USEDEFAULTDISTRATE = 'F' and DEFAULTPAYOUTRATE = 4 and DEFAULTPAYOUTPERCENT = 4 "
                  "and DEFAULTANNUITYRATE = 5 and SLUSHFUNDTHRESHOLD = 2 and SLUSHFUNDROR = 2"),
              1);
    // The columns that were there keep their values.
    EXPECT_EQ(Int("select count(*) from PENSIONINFO where USEDEFAULTACCUMRATE = 'T' and DEFAULTACCUMRATE = 9 "
                  "and USESLUSHFUND = 'F'"),
              1);
    EXPECT_EQ(Domain("PENSIONINFO", "DEFAULTDISTMETHOD_ID"), QStringLiteral("DM_INTEGER"));
    EXPECT_EQ(Domain("PENSIONINFO", "USEDEFAULTDISTRATE"), QStringLiteral("DM_TF"));
    EXPECT_EQ(Domain("PENSIONINFO", "SLUSHFUNDROR"), QStringLiteral("DM_FLOAT"));
}

// Moved data: the flag becomes a method, the old column a new name.
TEST_F(Steps1098Test, OldColumnsMoveTheirValuesToTheNewOnes)
{
    const int client = AddClient();
    Run("alter table SAVINGSINFO drop RMDMETHOD_ID, drop YEARINHERITED");
    Run("alter table SAVINGSINFO add RMDREQUIRED DM_TF");
    Run(QStringLiteral("insert into SAVINGSINFO (CLIENT_ID, FUND_NAME, RMDREQUIRED) values (%1, 'yes', 'T')").arg(client));
    Run(QStringLiteral("insert into SAVINGSINFO (CLIENT_ID, FUND_NAME, RMDREQUIRED) values (%1, 'no', 'F')").arg(client));
    Run(QStringLiteral("insert into SAVINGSINFO (CLIENT_ID, FUND_NAME) values (%1, 'unset')").arg(client));
    Run("alter table PERSONINFO alter MILITARYYOSUNPURCHASED to MILITARYYOS");
    Run("alter table PERSONINFO drop MILITARYYOSPURCHASED");
    AddPerson(client, "MILITARYYOS", "2.5");
    Run("alter table KNOWNINCOMEINFO alter ACTOWNER_ID to CLIENTSPOUSE_ID");
    Run("alter table KNOWNINCOMEINFO alter CLIENTSPOUSE_ID type DM_INTEGER");
    Run(QStringLiteral("insert into KNOWNINCOMEINFO (CLIENT_ID, CLIENTSPOUSE_ID) values (%1, 2)").arg(client));

    RunSteps({1114, 1124, 1129});
    EXPECT_EQ(Int("select RMDMETHOD_ID from SAVINGSINFO where FUND_NAME = 'yes'"), 1);
    EXPECT_EQ(Int("select RMDMETHOD_ID from SAVINGSINFO where FUND_NAME = 'no'"), 0);
    EXPECT_EQ(Int("select RMDMETHOD_ID from SAVINGSINFO where FUND_NAME = 'unset'"), 0);
    EXPECT_FALSE(DB().FieldExists("SAVINGSINFO", "RMDREQUIRED"));
    EXPECT_EQ(Domain("SAVINGSINFO", "YEARINHERITED"), QStringLiteral("DM_INTEGER"));

    EXPECT_DOUBLE_EQ(Value("select MILITARYYOSUNPURCHASED from PERSONINFO").toDouble(), 2.5);
    EXPECT_TRUE(Value("select MILITARYYOSPURCHASED from PERSONINFO").isNull());
    EXPECT_EQ(Domain("PERSONINFO", "MILITARYYOSPURCHASED"), QStringLiteral("DM_FLOAT"));

    EXPECT_EQ(Int("select ACTOWNER_ID from KNOWNINCOMEINFO"), 2);
    EXPECT_EQ(Domain("KNOWNINCOMEINFO", "ACTOWNER_ID"), QStringLiteral("DM_RETIREACTOWNER"));
}

// Time stamps and the triggers that keep them.
TEST_F(Steps1098Test, TimestampTriggersAreRebuiltAndFill)
{
    // The triggers of before the step knew no time stamps.
    DB().ExecuteScript(
        "SET TERM ^ ;\n"
        "CREATE OR ALTER TRIGGER TRIG_PENSIONINFO_BI FOR PENSIONINFO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
        "IF(NEW.PENSION_ID IS NULL) THEN NEW.PENSION_ID = GEN_ID(GEN_PENSION_ID,1); END^\n"
        "CREATE OR ALTER TRIGGER TRIG_PENSIONINFO_BU FOR PENSIONINFO ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN END^\n"
        "CREATE OR ALTER TRIGGER TRIG_PAYCHECKINFO_BI FOR PAYCHECKINFO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
        "IF(NEW.PAYCHECK_ID IS NULL) THEN NEW.PAYCHECK_ID = GEN_ID(GEN_PAYCHECK_ID,1); END^\n"
        "CREATE OR ALTER TRIGGER TRIG_PAYCHECKINFO_BU FOR PAYCHECKINFO ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN END^\n"
        "CREATE OR ALTER TRIGGER TRIG_ASSETALLOCINFO_BI FOR ASSETALLOCINFO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
        "IF(NEW.ASSETALLOC_ID IS NULL) THEN NEW.ASSETALLOC_ID = GEN_ID(GEN_ASSETALLOC_ID,1); END^\n"
        "CREATE OR ALTER TRIGGER TRIG_ASSETALLOCINFO_BU FOR ASSETALLOCINFO ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN END^\n"
        "SET TERM ; ^\n");
    Run("alter table PAYCHECKINFO drop CREATED_DATETIME, drop UPDATED_DATETIME");
    Run("alter table PENSIONINFO drop CREATED_DATETIME, drop UPDATED_DATETIME");
    Run("alter table ASSETALLOCINFO drop CREATED_DATETIME, drop UPDATED_DATETIME");
    ASSERT_TRUE(Due(1135));
    RunSteps({1135});

    for (const char* table : {"PAYCHECKINFO", "PENSIONINFO", "ASSETALLOCINFO"}) {
        EXPECT_EQ(Domain(table, "CREATED_DATETIME"), QStringLiteral("DM_DATETIME")) << table;
        EXPECT_EQ(Domain(table, "UPDATED_DATETIME"), QStringLiteral("DM_DATETIME")) << table;
    }
    const int client = AddClient();
    const int person = AddPerson(client);
    Run(QStringLiteral("insert into PENSIONINFO (CLIENT_ID) values (%1)").arg(client));
    Run(QStringLiteral("insert into ASSETALLOCINFO (CLIENT_ID) values (%1)").arg(client));
    Run("insert into EMPLOYERINFO (EMPLOYER_NAME) values ('First')");
    const int employer = Int("select min(EMPLOYER_ID) from EMPLOYERINFO");
    Run(QStringLiteral("insert into PAYCHECKINFO (PERSON_ID) values (%1)").arg(person));
    for (const char* table : {"PAYCHECKINFO", "PENSIONINFO", "ASSETALLOCINFO"})
        EXPECT_EQ(Int(QStringLiteral("select count(*) from %1 where CREATED_DATETIME is not null and "
                                     "UPDATED_DATETIME is not null").arg(QString::fromLatin1(table))),
                  1)
            << table;
    // A paycheck without an employer gets the first one.
    EXPECT_EQ(Int("select EMPLOYER_ID from PAYCHECKINFO"), employer);
    Run("update PENSIONINFO set UPDATED_DATETIME = null");
    Run("update PENSIONINFO set INFLATION = 3");
    EXPECT_EQ(Int("select count(*) from PENSIONINFO where UPDATED_DATETIME is not null"), 1);
}

// The erased flag follows the archive, for the rows there and by trigger.
TEST_F(Steps1098Test, ArchiveErasedFlagIsSetAndKeptByTriggers)
{
    DB().ExecuteScript(
        "SET TERM ^ ;\n"
        "CREATE OR ALTER TRIGGER TRIG_REPORTARCHIVE_BI FOR REPORTARCHIVE ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
        "IF (NEW.REPORTARCHIVE_ID IS NULL) THEN NEW.REPORTARCHIVE_ID = GEN_ID(GEN_REPORTARCHIVE_ID, 1); END^\n"
        "CREATE OR ALTER TRIGGER TRIG_REPORTARCHIVE_BU FOR REPORTARCHIVE ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN END^\n"
        "SET TERM ; ^\n");
    Run("alter table REPORTARCHIVE drop ARCHIVEERASED");
    const int client = AddClient();
    Run(QStringLiteral("insert into REPORTARCHIVE (CLIENT_ID, CALCULATOR, PRINT_ARCHIVE) values (%1, 'kept', 'bytes')").arg(client));
    Run(QStringLiteral("insert into REPORTARCHIVE (CLIENT_ID, CALCULATOR) values (%1, 'erased')").arg(client));
    RunSteps({1136});
    const auto erased = [&](const char* aName) {
        return Value(QStringLiteral("select ARCHIVEERASED from REPORTARCHIVE where CALCULATOR = '%1'").arg(QString::fromLatin1(aName)))
            .toString()
            .trimmed();
    };
    EXPECT_EQ(Domain("REPORTARCHIVE", "ARCHIVEERASED"), QStringLiteral("DM_TF"));
    EXPECT_EQ(erased("kept"), QStringLiteral("F"));
    EXPECT_EQ(erased("erased"), QStringLiteral("T"));
    Run(QStringLiteral("insert into REPORTARCHIVE (CLIENT_ID, CALCULATOR) values (%1, 'new')").arg(client));
    EXPECT_EQ(erased("new"), QStringLiteral("T"));
    EXPECT_FALSE(Value("select PRINT_DATETIME from REPORTARCHIVE where CALCULATOR = 'new'").isNull());
    Run("update REPORTARCHIVE set PRINT_ARCHIVE = null where CALCULATOR = 'kept'");
    EXPECT_EQ(erased("kept"), QStringLiteral("T"));
}

// The adviser key of custom plans, on a table that has rows: the plans keep
// their data and end as the creation script has the column.
TEST_F(Steps1098Test, CustomPlanAdviserKeyIsAddedToPlansThatExist)
{
    Run("alter table CUSTOMPLANINFO drop constraint CUSTOMPLANINFO_FK1");
    Run("alter table CUSTOMPLANINFO drop AGENT_ID");
    Run("insert into CUSTOMPLANINFO (CUSTOMPLANNAME, DATA) values ('Plan A', 'a')");
    Run("insert into CUSTOMPLANINFO (CUSTOMPLANNAME, DATA) values ('Plan B', 'b')");
    Run("insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD) values (7, 'Second', 'p')");
    Run("insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD) values (3, 'First', 'p')");

    RunSteps({1137});
    EXPECT_EQ(Domain("CUSTOMPLANINFO", "AGENT_ID"), QStringLiteral("DM_KEY"));
    EXPECT_TRUE(DB().FKExists("CUSTOMPLANINFO", "CUSTOMPLANINFO_FK1"));
    EXPECT_EQ(Int("select count(*) from CUSTOMPLANINFO where AGENT_ID = 3"), 2);
    ASSERT_TRUE(Due(1139));

    RunSteps({1139});
    EXPECT_EQ(Domain("CUSTOMPLANINFO", "AGENT_ID"), QStringLiteral("DM_INTEGER"));
    EXPECT_TRUE(DB().FKExists("CUSTOMPLANINFO", "CUSTOMPLANINFO_FK1"));
    EXPECT_EQ(Int("select count(*) from CUSTOMPLANINFO where AGENT_ID = 3 and DATA is not null"), 2);
    // A plan saved without an adviser is accepted, as on a new database.
    Run("insert into CUSTOMPLANINFO (CUSTOMPLANNAME) values ('Plan C')");
    EXPECT_TRUE(Value("select AGENT_ID from CUSTOMPLANINFO where CUSTOMPLANNAME = 'Plan C'").isNull());
    EXPECT_FALSE(Due(1137));
    EXPECT_FALSE(Due(1139));
}

TEST_F(Steps1098Test, CustomPlansWithoutAnyAdviserKeepNoOwner)
{
    Run("alter table CUSTOMPLANINFO drop constraint CUSTOMPLANINFO_FK1");
    Run("alter table CUSTOMPLANINFO drop AGENT_ID");
    Run("delete from AGENTINFO");
    Run("insert into CUSTOMPLANINFO (CUSTOMPLANNAME) values ('Plan A')");
    RunSteps({1137});
    EXPECT_TRUE(DB().FKExists("CUSTOMPLANINFO", "CUSTOMPLANINFO_FK1"));
    EXPECT_EQ(Int("select count(*) from CUSTOMPLANINFO where AGENT_ID is null"), 1);
    EXPECT_FALSE(Due(1139));
    Run("insert into CUSTOMPLANINFO (CUSTOMPLANNAME) values ('Plan B')");
    EXPECT_EQ(Int("select count(*) from CUSTOMPLANINFO where AGENT_ID is null"), 2);
}

// The default-value steps write only into null columns.
TEST_F(Steps1098Test, DefaultValueStepsFillOnlyNullColumns)
{
    const int client = AddClient();
    Run("insert into PAYCHECKFEDERALINFO (CLIENT_ID, USEYTDVALUES, INCLUDECLIENTANNUAL, INCLUDESPOUSEANNUAL) "
        "values (" + QString::number(client) + ", null, 'T', null)");
    Run("insert into PAYCHECKFEDERALINFO (CLIENT_ID, USEYTDVALUES, INCLUDECLIENTANNUAL, INCLUDESPOUSEANNUAL) "
        "values (" + QString::number(client) + ", 'T', null, null)");
    const int person = AddPerson(client, "CALCYEARSINPLAN, MILITARYSVCDEPMADE", "null, 'T'");
    Run(QStringLiteral("update PERSONINFO set DB_DROP_BALANCE_KNOWN = null, FEDFERSVATITLE38WORKER = null, "
                       "CALCYEARSINPLAN = null where PERSON_ID = %1").arg(person));
    ASSERT_TRUE(Due(1100));
    ASSERT_TRUE(Due(1110));
    RunSteps({1100, 1110});
    EXPECT_EQ(Int(QStringLiteral("select count(*) from PERSONINFO where PERSON_ID = %1 and MILITARYSVCDEPMADE = 'T' "
                                 "and DB_DROP_BALANCE_KNOWN = 'F' and CALCYEARSINPLAN = 'T' and "
                                 "FEDFERSVATITLE38WORKER = 'F'").arg(person)),
              1);
    EXPECT_EQ(Int("select count(*) from PAYCHECKFEDERALINFO where USEYTDVALUES = 'F' and INCLUDECLIENTANNUAL = 'T' "
                  "and INCLUDESPOUSEANNUAL = 'F'"),
              1);
    EXPECT_EQ(Int("select count(*) from PAYCHECKFEDERALINFO where USEYTDVALUES = 'T' and INCLUDECLIENTANNUAL = 'F' "
                  "and INCLUDESPOUSEANNUAL = 'F'"),
              1);
    EXPECT_FALSE(Due(1100));
    EXPECT_FALSE(Due(1110));
}

// The timing columns came with Storage; a database whose later steps dropped
// the earnings flags again is left alone, an older one gets all three.
TEST_F(Steps1098Test, SocialSecurityTimingColumnsFollowStorage)
{
    EXPECT_FALSE(Due(1122));
    Run("alter table SOCIALSECURITYINFO drop STORAGE");
    Run("alter table SOCIALSECURITYINFO add INCLUDECUSTOM DM_TF, add CUSTOMCLIENTSTARTFRA DM_TF, add CUSTOMCLIENTAGE DM_FLOAT, "
        "add CUSTOMSPOUSESTARTFRA DM_TF, add CUSTOMSPOUSEAGE DM_FLOAT, add CUSTOMFILESUSPENDOPTION_ID DM_INTEGER");
    RunSteps({1122});
    EXPECT_FALSE(DB().FieldExists("SOCIALSECURITYINFO", "INCLUDECUSTOM"));
    EXPECT_FALSE(DB().FieldExists("SOCIALSECURITYINFO", "CUSTOMFILESUSPENDOPTION_ID"));
    EXPECT_EQ(Domain("SOCIALSECURITYINFO", "CLIENTHASEARNINGS"), QStringLiteral("DM_TF"));
    EXPECT_EQ(Domain("SOCIALSECURITYINFO", "SPOUSEHASEARNINGS"), QStringLiteral("DM_TF"));
    EXPECT_EQ(Domain("SOCIALSECURITYINFO", "STORAGE"), QStringLiteral("DM_MEMO"));
}

// A table that is there without its key generator (a run that stopped after
// creating it) gets the generator and the trigger that draws its keys.
TEST_F(Steps1098Test, TableStepsFinishATableThatLacksItsGenerator)
{
    struct Case
    {
        int Number;
        const char* Table;
        const char* Key;
        const char* Generator;
    };
    const Case cases[] = {
        {1113, "REPORTLOGINFO", "REPORTLOG_ID", "GEN_REPORTLOG_ID"},
        {1118, "SOCIALSECURITYINFO", "SOCIALSECURITY_ID", "GEN_SOCIALSECURITY_ID"},
        {1133, "ANNUITYACTINFO", "ANNUITYACT_ID", "GEN_ANNUITYACT_ID"},
    };
    for (const Case& c : cases) {
        Run(QStringLiteral("drop trigger TRIG_%1_BI").arg(QString::fromLatin1(c.Table)));
        Run(QStringLiteral("drop generator %1").arg(QString::fromLatin1(c.Generator)));
        EXPECT_TRUE(Due(c.Number)) << c.Number;
    }
    RunSteps({1113, 1118, 1133});
    const int client = AddClient();
    Run(QStringLiteral("insert into ANNUITYACTINFO (CLIENT_ID, ACTTYPE_ID) values (%1, 1)").arg(client));
    Run(QStringLiteral("insert into REPORTLOGINFO (CLIENT_ID) values (%1)").arg(client));
    Run(QStringLiteral("insert into SOCIALSECURITYINFO (CLIENT_ID) values (%1)").arg(client));
    for (const Case& c : cases) {
        EXPECT_TRUE(DB().GeneratorExists(QString::fromLatin1(c.Generator))) << c.Number;
        EXPECT_EQ(Int(QStringLiteral("select %1 from %2").arg(QString::fromLatin1(c.Key), QString::fromLatin1(c.Table))), 1)
            << c.Number;
        EXPECT_FALSE(Due(c.Number)) << c.Number;
    }
}
