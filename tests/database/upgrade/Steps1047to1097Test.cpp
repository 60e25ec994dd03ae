#include "UpgradeFixture.h"

#include "foundation/types/MemIniFile.h"

namespace {

using Steps1047to1097Test = UpgradeFixture;

TMemIniFile IniOf(const QVariant& aText)
{
    TMemIniFile ini;
    ini.LoadFromBytes(aText.toByteArray());
    return ini;
}

} // namespace

// A step recorded again with /RevertDB must not change a current database;
// steps whose columns later steps remove again included.
TEST_F(Steps1047to1097Test, EveryStepIsBuiltAndNotDueOnAFreshDatabase)
{
    TBaseZARQDBUpgradeClasses all;
    TRegisteredDBUpdates::GetDBUpdates(all);
    int seen = 0;
    for (int i = 0; i < all.Count(); ++i) {
        const auto& c = all.Item(i);
        if (c.UpdateNumber < 1047 || c.UpdateNumber > 1097)
            continue;
        ++seen;
        ASSERT_TRUE(bool(c.Create)) << c.UpdateNumber;
        EXPECT_FALSE(Due(c.UpdateNumber)) << c.UpdateNumber;
    }
    EXPECT_EQ(seen, 49);
}

// Columns that a later step removes again are added only on a database
// that has not reached that step.
TEST_F(Steps1047to1097Test, ColumnsALaterStepRemovesComeBackOnlyBeforeIt)
{
    struct Case
    {
        int Step;
        const char* Later;  // undoes the later step's part that the test looks at
    };
    const Case cases[] = {{1084, "alter table EMPLOYERINFO drop CONFIG"},
                          {1057, "alter table SAVINGSINFO drop RMDMETHOD_ID"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(Due(c.Step)) << c.Step;
        Run(QString::fromLatin1(c.Later));
        Reconnect();
        EXPECT_TRUE(Due(c.Step)) << c.Step;
    }
}

// The change triggers keep what old triggers did and call the change
// procedure last; old-named triggers give way to the TRIG_ names.
TEST_F(Steps1047to1097Test, ChangeTriggersAreRebuilt)
{
    Run("drop trigger TRIG_FEGLIDEPENDENTINFO_BU");
    Run("drop trigger TRIG_STRETCHIRABENEINFO_BI");
    Run("create trigger STRETCHIRABENEINFO_BI for STRETCHIRABENEINFO before insert as begin "
        "if (new.STRETCHIRABENE_ID is null) then new.STRETCHIRABENE_ID = gen_id(GEN_STRETCHIRABENE_ID, 1); end");
    Run("drop trigger TRIG_LOANINFO_BU");
    Run("alter trigger TRIG_RMDINFO_BI as declare variable Seen integer; begin Seen = 1; "
        "if (new.RMD_ID is null) then new.RMD_ID = gen_id(GEN_RMD_ID, 1); end");
    const QString unchanged = TriggerSource("TRIG_TSPALLOCINFO_BU");
    ASSERT_TRUE(Due(1047));
    RunSteps({1047});

    EXPECT_TRUE(TriggerSource("TRIG_FEGLIDEPENDENTINFO_BU").contains("PersonInfoChanged(PersonID)"));
    EXPECT_TRUE(TriggerSource("STRETCHIRABENEINFO_BI").isEmpty());
    const QString bene = TriggerSource("TRIG_STRETCHIRABENEINFO_BI");
    EXPECT_TRUE(bene.contains("gen_id(GEN_STRETCHIRABENE_ID, 1)")) << bene.toStdString();
    EXPECT_TRUE(bene.contains("execute procedure ClientInfoChanged(New.CLIENT_ID)")) << bene.toStdString();
    EXPECT_TRUE(TriggerSource("TRIG_LOANINFO_BU").contains("execute procedure ClientInfoChanged(New.CLIENT_ID)"));
    const QString rmd = TriggerSource("TRIG_RMDINFO_BI");
    EXPECT_TRUE(rmd.contains("declare variable Seen integer;")) << rmd.toStdString();
    EXPECT_LT(rmd.indexOf("gen_id(GEN_RMD_ID, 1)"), rmd.indexOf("ClientInfoChanged")) << rmd.toStdString();
    // A trigger that already calls the person procedure is left alone.
    EXPECT_EQ(TriggerSource("TRIG_TSPALLOCINFO_BU"), unchanged);
    EXPECT_FALSE(Due(1047));

    // The rebuilt triggers flag the client once the upgrade is over.
    Run("insert into CLIENTINFO (LASTNAME) values ('A')");
    Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) select max(CLIENT_ID), 0 from CLIENTINFO");
    Run("insert into LOANINFO (CLIENT_ID) select max(CLIENT_ID) from CLIENTINFO");
    Run("insert into FEGLIINFO (PERSON_ID) select max(PERSON_ID) from PERSONINFO");
    Run("insert into FEGLIDEPENDENTINFO (FEGLI_ID) select max(FEGLI_ID) from FEGLIINFO");
    for (const char* update : {"update LOANINFO set LOANRATE = 5", "update FEGLIDEPENDENTINFO set NAME = 'Kid'"}) {
        Run("update CLIENTINFO set UPDATED_DATETIME = null");
        Run(QString::fromLatin1(update));
        EXPECT_EQ(Value("select count(*) from CLIENTINFO where UPDATED_DATETIME is not null").toInt(), 1) << update;
    }
}

// Names, SSNs and phone numbers get room for 200 characters and keep their
// values exactly: nothing cut at 48 bytes, nothing padded, accents intact.
TEST_F(Steps1047to1097Test, PersonalColumnsAreWidenedWithoutChangingTheirValues)
{
    const QStringList tables{"CLIENTINFO", "PERSONINFO", "REPORTARCHIVE", "VERSIONINFO"};
    std::map<QString, std::map<QString, QString>> columns;
    for (const QString& t : tables)
        columns[t] = Columns(t);
    const QString personBI = TriggerSource("TRIG_PERSONINFO_BI");
    Run("drop index CLIENTINFO_IDX1");
    Run("drop index PERSONINFO_IDX1");
    Run("drop index SSNIDX1");
    Run("alter table CLIENTINFO drop ENCRYPTED, drop LASTNAME, drop SSN, drop FIRSTNAME, drop CITY");
    Run("alter table CLIENTINFO add LASTNAME varchar(60), add SSN varchar(11), add FIRSTNAME varchar(30), add CITY varchar(40)");
    Run("create index SSNIDX1 on CLIENTINFO (SSN)");
    Run("alter table PERSONINFO drop ENCRYPTED, drop EMAIL");
    Run("alter table PERSONINFO add EMAIL varchar(80)");
    Run("alter table REPORTARCHIVE drop ENCRYPTED, drop COMPRESSED");
    // Older databases keep the adviser password in 20 characters, too few for its salted hash.
    Run("alter table AGENTINFO drop LOGINPASSWORD");
    Run("alter table AGENTINFO add LOGINPASSWORD DM_VARCHAR20");
    const QString longName = QStringLiteral("Vandermeer-Ashworth-Blackwood-Fitzgerald-Montgomery-Hale");
    ASSERT_GT(longName.size(), 48);
    Run("insert into CLIENTINFO (LASTNAME, SSN, FIRSTNAME, CITY) values (:P0, '123-45-6789', 'Ann', :P1)",
        {longName, QStringLiteral("Zürich")});
    Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, EMAIL) select max(CLIENT_ID), 0, 'ann@example.com' from CLIENTINFO");

    RunSteps({1049});
    for (const QString& t : tables)
        EXPECT_EQ(Columns(t), columns[t]) << t.toStdString();
    EXPECT_EQ(Value("select LASTNAME from CLIENTINFO").toString(), longName);
    EXPECT_EQ(Value("select FIRSTNAME from CLIENTINFO").toString(), QStringLiteral("Ann"));
    EXPECT_EQ(Value("select SSN from CLIENTINFO").toString(), QStringLiteral("123-45-6789"));
    EXPECT_EQ(Value("select CITY from CLIENTINFO").toString(), QStringLiteral("Zürich"));
    EXPECT_EQ(Value("select EMAIL from PERSONINFO").toString(), QStringLiteral("ann@example.com"));
    EXPECT_EQ(Value("select count(*) from CLIENTINFO where ENCRYPTED = 'F'").toInt(), 1);
    EXPECT_EQ(Value("select count(*) from PERSONINFO where ENCRYPTED = 'F'").toInt(), 1);
    for (const char* index : {"SSNIDX1", "CLIENTINFO_IDX1", "PERSONINFO_IDX1"})
        EXPECT_TRUE(IndexExists(QString::fromLatin1(index))) << index;
    EXPECT_EQ(TriggerSource("TRIG_PERSONINFO_BI").simplified().toUpper(), personBI.simplified().toUpper());
    EXPECT_EQ(Columns("AGENTINFO").at("LOGINPASSWORD"), QStringLiteral("DM_VARCHAR200 "));
    EXPECT_EQ(Value("select DESCRIPTION from VERSIONINFO where VERSION_ID = 1001").toString(),
              QStringLiteral("TUpdateEmloyerInfoDefaultPreTaxValues"));
    EXPECT_FALSE(Due(1049));
}

// A run that stopped after dropping a column finds its value in the
// temporary column and puts it back.
TEST_F(Steps1047to1097Test, AHalfDoneWideningIsFinished)
{
    const auto columns = Columns("CLIENTINFO");
    Run("insert into CLIENTINFO (LASTNAME) values ('Keep')");
    Run("alter table CLIENTINFO add TEMP_LASTNAME DM_VARCHAR200");
    Run("update CLIENTINFO set TEMP_LASTNAME = LASTNAME");
    Run("alter table CLIENTINFO drop LASTNAME");
    ASSERT_TRUE(Due(1049));
    RunSteps({1049});
    EXPECT_EQ(Columns("CLIENTINFO"), columns);
    EXPECT_EQ(Value("select LASTNAME from CLIENTINFO").toString(), QStringLiteral("Keep"));
}

// The fixed Section 125 and after-tax columns become item lists, written
// into the paycheck and its alternative paychecks.
TEST_F(Steps1047to1097Test, DeductionColumnsBecomeItemLists)
{
    const auto paycheck = Columns("PAYCHECKINFO");
    const auto alt = Columns("ALTPAYCHECKINFO");
    const auto employer = Columns("EMPLOYERINFO");
    Run("alter table PAYCHECKINFO drop SEC125ITEMS, drop AFTERTAXITEMS, drop SP_AFTERAFTERTAX");
    Run("alter table ALTPAYCHECKINFO drop SEC125ITEMS, drop AFTERTAXITEMS");
    Run("alter table EMPLOYERINFO drop SP_AFTERAFTERTAX");
    QStringList old;
    for (const char* c : {"MEDICAL", "DENTAL", "ORTHO", "VISION", "LTD", "CANCERINS", "LIFEINS", "COPAYS", "CHILDCARE", "OTHER"})
        old << QStringLiteral("SEC125_%1").arg(QString::fromLatin1(c));
    for (const char* c : {"RETIRE", "UNIONDUES", "CREDITUNION", "MEDICAL", "DENTAL", "ORTHO", "VISION", "LTD", "CANCERINS",
                          "LIFEINS", "COPAYS", "CHILDCARE", "OTHER"})
        old << QStringLiteral("AFTERTAX_%1").arg(QString::fromLatin1(c));
    Run("alter table PAYCHECKINFO add " + old.join(" DM_FLOAT, add ") + " DM_FLOAT");
    Run("insert into EMPLOYERINFO (EMPLOYER_NAME) values ('E')");
    Run("insert into CLIENTINFO (LASTNAME) values ('A')");
    Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) select max(CLIENT_ID), 0 from CLIENTINFO");
    Run("insert into PAYCHECKINFO (PERSON_ID, INCOME, SEC125_DENTAL, AFTERTAX_COPAYS) select max(PERSON_ID), 1, 25, 12.5 from PERSONINFO");
    Run("insert into PAYCHECKINFO (PERSON_ID, INCOME) select max(PERSON_ID), 2 from PERSONINFO");
    Run("insert into ALTPAYCHECKINFO (PAYCHECK_ID, SCENARIO_ID) select PAYCHECK_ID, 1 from PAYCHECKINFO where INCOME = 1");

    RunSteps({1054});
    const QString sec125 = QStringLiteral(
        "Major+Medical,0.00\r\nDental,25.00\r\nOrthodontia,0.00\r\nVision,0.00\r\nLong+Term+Disability,0.00\r\n"
        "Cancer+Insurance,0.00\r\nTerm+Life+Insurance,0.00\r\nDeductible%2FCo%2DPays,0.00\r\nChild+Care,0.00\r\nOther,0.00\r\n");
    EXPECT_EQ(Value("select SEC125ITEMS from PAYCHECKINFO where INCOME = 1").toString(), sec125);
    EXPECT_EQ(Value("select SEC125ITEMS from ALTPAYCHECKINFO").toString(), sec125);
    const QString afterTax = Value("select AFTERTAXITEMS from PAYCHECKINFO where INCOME = 1").toString();
    EXPECT_TRUE(afterTax.startsWith("After%2DTax+Retirement,0.00\r\n")) << afterTax.toStdString();
    EXPECT_TRUE(afterTax.contains("\r\nDeductibles%2FCo%2DPays,12.50\r\n")) << afterTax.toStdString();
    EXPECT_TRUE(afterTax.endsWith("\r\nOther+Deduction%28s%29,0.00\r\n")) << afterTax.toStdString();
    EXPECT_EQ(afterTax.count("\r\n"), 13);
    EXPECT_EQ(Value("select AFTERTAXITEMS from ALTPAYCHECKINFO").toString(), afterTax);
    EXPECT_TRUE(Value("select SEC125ITEMS from PAYCHECKINFO where INCOME = 2").isNull());
    EXPECT_TRUE(Value("select AFTERTAXITEMS from PAYCHECKINFO where INCOME = 2").isNull());
    EXPECT_EQ(Value("select count(*) from PAYCHECKINFO where SP_AFTERAFTERTAX = 'F'").toInt(), 2);
    EXPECT_EQ(Value("select count(*) from EMPLOYERINFO where SP_AFTERAFTERTAX = 'F'").toInt(), 1);
    EXPECT_EQ(Columns("PAYCHECKINFO", old), paycheck);
    EXPECT_EQ(Columns("ALTPAYCHECKINFO"), alt);
    EXPECT_EQ(Columns("EMPLOYERINFO"), employer);
    EXPECT_FALSE(Due(1054));

    // A run that stopped after adding the columns writes the lists it owes.
    Run("update PAYCHECKINFO set SEC125ITEMS = null");
    Run("update ALTPAYCHECKINFO set SEC125ITEMS = null");
    EXPECT_TRUE(Due(1054));
    RunSteps({1054});
    EXPECT_EQ(Value("select SEC125ITEMS from PAYCHECKINFO where INCOME = 1").toString(), sec125);
    EXPECT_EQ(Value("select SEC125ITEMS from ALTPAYCHECKINFO").toString(), sec125);
    EXPECT_EQ(Value("select AFTERTAXITEMS from PAYCHECKINFO where INCOME = 1").toString(), afterTax);
}

// The phones move to the client's own person row; every tenth client is
// reported.
TEST_F(Steps1047to1097Test, PhonesMoveFromTheClientToItsPerson)
{
    const auto client = Columns("CLIENTINFO");
    const auto person = Columns("PERSONINFO");
    Run("alter table CLIENTINFO drop SPOUSE_SSN, drop SPOUSE_LASTNAME, drop MARITAL_STATUS, drop REPRESENTATIVE, "
        "drop CLIENT_NUMBER");
    Run("alter table PERSONINFO drop CELLPHONE, drop WORKPHONE, drop WORKPHONEEXT, drop MIDDLE_INITIAL, drop CITIZENSHIP, "
        "drop COUNTRY_OF_RES");
    Run("alter trigger TRIG_CLIENTINFO_BU active before update position 0 as begin end");
    Run("insert into CLIENTINFO (LASTNAME, WORKPHONE, MOBILEPHONE) values ('Smith', '555-1000', '')");
    Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) select CLIENT_ID, 0 from CLIENTINFO where LASTNAME = 'Smith'");
    Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) select CLIENT_ID, 1 from CLIENTINFO where LASTNAME = 'Smith'");
    Run("insert into CLIENTINFO (LASTNAME) values ('Jones')");
    Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) select CLIENT_ID, 0 from CLIENTINFO where LASTNAME = 'Jones'");
    for (int i = 3; i <= 25; ++i)
        Run("insert into CLIENTINFO (LASTNAME) values (:P0)", {QStringLiteral("C%1").arg(i)});

    std::vector<QString> progress;
    for (const QString& s : RunSteps({1058}))
        if (s.startsWith("Processed Record #"))
            progress.push_back(s);
    EXPECT_EQ(progress, (std::vector<QString>{"Processed Record #10", "Processed Record #20"}));
    EXPECT_EQ(Columns("CLIENTINFO"), client);
    EXPECT_EQ(Columns("PERSONINFO"), person);
    const QString smith = " from PERSONINFO p join CLIENTINFO c on c.CLIENT_ID = p.CLIENT_ID where c.LASTNAME = 'Smith'";
    EXPECT_EQ(Value("select p.WORKPHONE" + smith + " and p.PERSON_TYPE_ID = 0").toString(), "555-1000");
    EXPECT_EQ(Value("select p.CELLPHONE" + smith + " and p.PERSON_TYPE_ID = 0").toString(), "");
    EXPECT_TRUE(Value("select p.WORKPHONE" + smith + " and p.PERSON_TYPE_ID = 1").isNull());
    EXPECT_TRUE(Value("select p.CELLPHONE from PERSONINFO p join CLIENTINFO c on c.CLIENT_ID = p.CLIENT_ID "
                      "where c.LASTNAME = 'Jones'").isNull());
    EXPECT_EQ(Value("select count(*) from CLIENTINFO where WORKPHONE = '' and MOBILEPHONE = '' and MARITAL_STATUS = 1 "
                    "and SPOUSE_LASTNAME = LASTNAME").toInt(), 25);
    // Fires on insert, as the creation script has it, so the procedure's own
    // update of CLIENTINFO does not call it again.
    EXPECT_EQ(Value("select RDB$TRIGGER_TYPE from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'TRIG_CLIENTINFO_BU'").toInt(), 1);
}

// The local-tax settings move into texts, each flag by its own name; every
// paycheck row stays; the state allowances split in two.
TEST_F(Steps1047to1097Test, LocalTaxesMoveIntoConfigurationTexts)
{
    const QStringList tables{"EMPLOYERINFO", "PERSONINFO", "PAYCHECKINFO", "ALTPAYCHECKINFO", "PAYCHECKFEDERALINFO"};
    std::map<QString, std::map<QString, QString>> columns;
    for (const QString& t : tables)
        columns[t] = Columns(t);
    Run("alter table EMPLOYERINFO drop CONFIG, drop PENSIONPLANPROMPT, drop PENSIONVALUEOVERRIDE");
    Run("alter table PERSONINFO drop PAYPROJCOLA, drop PAYPROJACCUMROR, drop PAYPROJPAYOUTROR, drop PAYPROJ457BALANCE, "
        "drop PAYPROJ457ROTHBALANCE");
    Run("alter table PAYCHECKINFO drop DATA, drop STATEALLOW, drop STATEADDALLOW, add SEQUENCE DM_INTEGER, "
        "add STALLOW DM_FLOAT, add LOCALTAX DM_FLOAT, add SEC125_MEDICAL DM_FLOAT");
    Run("alter table PAYCHECKINFO add constraint PAYCHECKINFO_CT1 unique (PERSON_ID, SEQUENCE)");
    Run("alter table ALTPAYCHECKINFO drop STATEALLOW, drop STATEADDALLOW, add STALLOW DM_FLOAT");
    Run("alter table PAYCHECKFEDERALINFO drop INCLUDESPOUSEANNUAL, drop SPOUSEANNUALINCOME, drop SPOUSEANNUALFEDTAXES, "
        "drop SPOUSEANNUALSTATETAXES, add SELFEMPLOYMENTTAXDUE DM_FLOAT");
    Run("create table PAYCHECKPROJINFO (PAYCHECKPROJ_ID integer)");
    Run("create generator GEN_PAYCHECKPROJ_ID");

    Run("insert into EMPLOYERINFO (EMPLOYER_ID, EMPLOYER_NAME, LOCALTAXMETHOD_ID, LOCALTAXDEFAULT, LOCALTAXROUNDING_ID, "
        "SUBTRACTLOCALAFTER125, SUBTRACTLOCALAFTER457, SUBTRACTLOCALAFTERPRETAX, SUBTRACTLOCALAFTERTSA, HIDDEN_FIELDS) "
        "values (1, 'E1', 1, 1.5, 2, 'T', 'T', 'F', 'F', '3')");
    Run("insert into EMPLOYERINFO (EMPLOYER_ID, EMPLOYER_NAME, LOCALTAXMETHOD_ID, LOCALTAXDEFAULT, LOCALTAXROUNDING_ID, "
        "SUBTRACTLOCALAFTER125, SUBTRACTLOCALAFTER457, SUBTRACTLOCALAFTERPRETAX, SUBTRACTLOCALAFTERTSA, HIDDEN_FIELDS) "
        "values (2, 'E2', 0, 0, 0, 'F', 'F', 'T', 'T', '3' || ascii_char(13) || ascii_char(10) || '7')");
    Run("insert into CLIENTINFO (CLIENT_ID, LASTNAME) values (1, 'A')");
    Run("insert into PERSONINFO (PERSON_ID, CLIENT_ID, PERSON_TYPE_ID, PAYCHECKVALUE) values (1, 1, 0, 5000)");
    Run("insert into PERSONINFO (PERSON_ID, CLIENT_ID, PERSON_TYPE_ID, PAYCHECKVALUE) values (2, 1, 1, 4000)");
    Run("insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID, SEQUENCE, INCOME, STALLOW, LOCALTAX) values (1, 1, 1, 4800, 2.1, 12.5)");
    Run("insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID, SEQUENCE, INCOME, STALLOW, LOCALTAX) values (1, 1, 2, 100, 3, 0)");
    Run("insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID, SEQUENCE, INCOME, STALLOW, LOCALTAX) values (2, 2, 1, 3000, 1, 7)");
    Run("insert into ALTPAYCHECKINFO (PAYCHECK_ID, SCENARIO_ID, STALLOW) select PAYCHECK_ID, 1, 1.2 from PAYCHECKINFO "
        "where INCOME = 4800");

    RunSteps({1097});
    for (const QString& t : tables)
        EXPECT_EQ(Columns(t), columns[t]) << t.toStdString();
    EXPECT_FALSE(DB().TableExists("PAYCHECKPROJINFO"));
    EXPECT_FALSE(DB().GeneratorExists("GEN_PAYCHECKPROJ_ID"));
    EXPECT_EQ(Value("select count(*) from PAYCHECKINFO").toInt(), 3);
    EXPECT_EQ(Value("select PAYCHECKVALUE from PERSONINFO where PERSON_ID = 1").toDouble(), 4800.0);
    EXPECT_EQ(Value("select PAYCHECKVALUE from PERSONINFO where PERSON_ID = 2").toDouble(), 4000.0);

    struct Allowances
    {
        const char* Sql;
        int Allow;
        int Add;
    };
    const Allowances allowances[] = {{"from PAYCHECKINFO where INCOME = 4800", 2, 1},
                                     {"from PAYCHECKINFO where INCOME = 100", 3, 0},
                                     {"from ALTPAYCHECKINFO", 1, 2}};
    for (const Allowances& a : allowances) {
        EXPECT_EQ(Value(QStringLiteral("select STATEALLOW %1").arg(a.Sql)).toInt(), a.Allow) << a.Sql;
        EXPECT_EQ(Value(QStringLiteral("select STATEADDALLOW %1").arg(a.Sql)).toInt(), a.Add) << a.Sql;
    }
    EXPECT_EQ(IniOf(Value("select DATA from PAYCHECKINFO where INCOME = 4800")).ReadFloat("LocalTax", "Local Tax", 0), 12.5);
    EXPECT_TRUE(Value("select DATA from PAYCHECKINFO where INCOME = 100").isNull());
    // Employer 2 hides its local taxes.
    EXPECT_TRUE(Value("select DATA from PAYCHECKINFO where INCOME = 3000").isNull());

    struct Config
    {
        int Employer;
        int Method;
        double Value;
        bool Round, After125, After457, AfterPension, AfterTSA;
    };
    const Config configs[] = {{1, 1, 1.5, true, true, true, false, false}, {2, 0, 0, false, false, false, true, true}};
    for (const Config& c : configs) {
        const TMemIniFile ini = IniOf(Value(QStringLiteral("select CONFIG from EMPLOYERINFO where EMPLOYER_ID = %1").arg(c.Employer)));
        EXPECT_EQ(ini.ReadInteger("LocalTax", "Count", 0), 1);
        EXPECT_EQ(ini.ReadString("LocalTax0", "Name", ""), QStringLiteral("Local Tax"));
        EXPECT_EQ(ini.ReadInteger("LocalTax0", "Method", -1), c.Method) << c.Employer;
        EXPECT_EQ(ini.ReadFloat("LocalTax0", "Value", -1), c.Value) << c.Employer;
        EXPECT_EQ(ini.ReadBool("LocalTax0", "Round", !c.Round), c.Round) << c.Employer;
        EXPECT_TRUE(ini.ReadBool("LocalTax0", "ShowPrompt", false));
        EXPECT_EQ(ini.ReadBool("LocalTax0", "After125", !c.After125), c.After125) << c.Employer;
        EXPECT_EQ(ini.ReadBool("LocalTax0", "After457", !c.After457), c.After457) << c.Employer;
        EXPECT_EQ(ini.ReadBool("LocalTax0", "AfterPension", !c.AfterPension), c.AfterPension) << c.Employer;
        EXPECT_EQ(ini.ReadBool("LocalTax0", "AfterTSA", !c.AfterTSA), c.AfterTSA) << c.Employer;
    }
    EXPECT_EQ(Value("select count(*) from EMPLOYERINFO where PENSIONPLANPROMPT = 'Pension' and PENSIONVALUEOVERRIDE = 'T'").toInt(), 2);
    EXPECT_EQ(Value("select count(*) from PERSONINFO where PAYPROJCOLA = 3 and PAYPROJACCUMROR = 6").toInt(), 2);
    EXPECT_FALSE(Due(1097));
}

// Fund names take their domains; a name longer than a domain allows keeps
// its column and every character.
TEST_F(Steps1047to1097Test, FundNamesTakeTheirDomainsWithoutShortening)
{
    const auto savings = Columns("SAVINGSINFO");
    const auto cash = Columns("CASHINFUSIONINFO");
    const auto known = Columns("KNOWNINCOMEINFO");
    const QString longName = QStringLiteral("A fund name of forty-five characters in all!!");
    Run("alter table SAVINGSINFO drop FUND_NAME");
    Run("alter table SAVINGSINFO add FUND_NAME varchar(20)");
    Run("alter table CASHINFUSIONINFO drop FUND_NAME");
    Run("alter table CASHINFUSIONINFO add FUND_NAME varchar(45)");
    Run("alter table KNOWNINCOMEINFO drop KNOWNSAVIGNS_NAME");
    Run("alter table KNOWNINCOMEINFO add KNOWNSAVIGNS_NAME varchar(25)");
    Run("insert into CLIENTINFO (CLIENT_ID, LASTNAME) values (1, 'A')");
    Run("insert into SAVINGSINFO (CLIENT_ID, FUND_NAME) values (1, 'Growth')");
    Run("insert into CASHINFUSIONINFO (CLIENT_ID, FUND_NAME) values (1, :P0)", {longName});
    Run("insert into KNOWNINCOMEINFO (CLIENT_ID, KNOWNSAVIGNS_NAME) values (1, 'Pension')");
    RunSteps({1063, 1072});
    EXPECT_EQ(Columns("SAVINGSINFO"), savings);
    EXPECT_EQ(Columns("CASHINFUSIONINFO"), cash);
    EXPECT_EQ(Columns("KNOWNINCOMEINFO"), known);
    EXPECT_EQ(Value("select FUND_NAME from SAVINGSINFO").toString(), "Growth");
    EXPECT_EQ(Value("select FUND_NAME from CASHINFUSIONINFO").toString(), longName);
    EXPECT_EQ(Value("select KNOWNSAVIGNS_NAME from KNOWNINCOMEINFO").toString(), "Pension");
}

// Column steps on a database without their columns: the columns come back
// with the creation script's domains and defaults, and the rows that exist
// get their starting values.
TEST_F(Steps1047to1097Test, ColumnStepsAddTheColumnsOfTheCreationScript)
{
    struct Case
    {
        int Step;
        const char* Table;
        const char* Columns;  // what the step adds
        const char* Before;   // more to undo, may be empty
        const char* Check;    // counts the one row of the table when its values are right
    };
    const Case cases[] = {
        {1048, "SEVENTY2TINFO", "CALCMETHOD_ID, REQUIRED_INCOME", "",
         "select count(*) from SEVENTY2TINFO where CALCMETHOD_ID = 0 and REQUIRED_INCOME = 0"},
        {1050, "PENSIONINFO", "TAXNEUTRALINCOMENEEDSMETHOD_ID, NEEDDOLLARCLIENT, NEEDDOLLARFIRST, NEEDDOLLARBOTH, NEEDDOLLARSURVIVOR",
         "", "select count(*) from PENSIONINFO where NEEDDOLLARSURVIVOR = 0 and TAXNEUTRALINCOMENEEDSMETHOD_ID = 0"},
        {1052, "PERSONINFO", "SSPERCENTTAXABLE", "", "select count(*) from PERSONINFO where SSPERCENTTAXABLE = 85"},
        {1053, "PENSIONINFO", "MARGINALTAXBRACKET", "", "select count(*) from PENSIONINFO where MARGINALTAXBRACKET = 25"},
        {1055, "PAYCHECKINFO", "TSACONTRIBCONFIG, FOUR57CONTRIBCONFIG", "",
         "select count(*) from PAYCHECKINFO where TSACONTRIBCONFIG = 0 and FOUR57CONTRIBCONFIG = 0"},
        {1059, "EMPLOYERINFO", "ADDRESS, CITY, STATE, ZIPCODE, CONTACTNAME, CONTACTPHONE, CONTACTPHONEEXT, NOTES", "",
         "select count(*) from EMPLOYERINFO where CITY is null"},
        {1061, "PERSONINFO", "DBCASHACTASINCOME", "", "select count(*) from PERSONINFO where DBCASHACTASINCOME = 'T'"},
        {1064, "PERSONINFO",
         "DCROTHBALANCE, DCROTHPRERETIRERATE, DCROTHEEELECTIVEPERCENT, DCROTHEEELECTIVEDOLLAR, DCROTHPAYOUTMETHOD_ID, "
         "DCROTHPAYOUTRATE, DCROTHPAYOUTPERCENT, DCROTHDISTSTARTMETHOD_ID, DCROTHDISTSTARTVALUE, DCROTHDISTSTARTDATE, "
         "DCROTHTAXDISTMODEL_ID, DCROTHTAXDISTTIERCOUNT, DCROTHTAXDISTTIERVALUE, DCROTHTAXTIERPRIORITYMETHOD_ID",
         "", "select count(*) from PERSONINFO where DCROTHPRERETIRERATE = 8 and DCROTHDISTSTARTVALUE = 65 and "
             "DCROTHTAXDISTTIERCOUNT = 1 and DCROTHTAXDISTTIERVALUE = 25 and DCROTHBALANCE = 0 and DCROTHPAYOUTRATE = 0"},
        {1065, "PAYCHECKINFO", "TSAROTHCONTRIBCONFIG, FOUR57ROTHCONTRIBCONFIG", "",
         "select count(*) from PAYCHECKINFO where TSAROTHCONTRIBCONFIG = 0"},
        {1068, "EMPLOYERINFO", "STATETAXROUNDING_ID, LOCALTAXROUNDING_ID", "",
         "select count(*) from EMPLOYERINFO where STATETAXROUNDING_ID = 0 and LOCALTAXROUNDING_ID = 0"},
        {1074, "PERSONINFO", "FEDLTCI", "", "select count(*) from PERSONINFO where FEDLTCI is null"},
        {1075, "PERSONINFO", "FEDDISTSTARTMETHOD_ID, FEDDISTSTARTAGE, FEDISVAORPOSTALWORKER", "",
         "select count(*) from PERSONINFO where FEDDISTSTARTAGE = 65 and FEDISVAORPOSTALWORKER = 'F'"},
        {1077, "KNOWNINCOMEINFO", "TAXTIERPRIORITYMETHOD_ID", "", "select count(*) from KNOWNINCOMEINFO"},
        {1078, "KNOWNINCOMEINFO", "COMPOUNDGROWTH", "", "select count(*) from KNOWNINCOMEINFO where COMPOUNDGROWTH = 'T'"},
        {1080, "PERSONINFO", "FEDFERSVATITLE38WORKER", "", "select count(*) from PERSONINFO where FEDFERSVATITLE38WORKER = 'F'"},
        {1083, "TAXDEFERRALINFO", "DISTTAXRATE, INCOME, PAYPERYEAR, RAISES, DOLLAR_INC, PERCENT_INC",
         "alter table TAXDEFERRALINFO add ANNUAL_INCREASE_IN_DEP DM_FLOAT, add DEPOSITS_MADE_AT DM_INTEGER",
         "select count(*) from TAXDEFERRALINFO where DISTTAXRATE = 28 and INCOME = 5000 and PAYPERYEAR = 12 and RAISES = 3 "
         "and DOLLAR_INC = 50 and PERCENT_INC = 3"},
        {1085, "PERSONINFO",
         "CSRSOFFSETDATE, CSRSOFFSET62SS, CSRSOFFSET62OFFSETSS, CSRSOFFSETCUSTOMSSINFLATION, CSRSOFFSETSSINFLATION, SSWEP, "
         "SSWEPYEARS, SSINCOMEYEARS",
         "", "select count(*) from PERSONINFO where CSRSOFFSETDATE = 30317 and CSRSOFFSETSSINFLATION = 2.5 and SSINCOMEYEARS = 35"},
        {1087, "PERSONINFO", "FEDCBPOOPTOUT", "", "select count(*) from PERSONINFO where FEDCBPOOPTOUT = 'F'"},
        {1088, "PENSIONINFO", "SETTINGS", "", "select count(*) from PENSIONINFO where SETTINGS is null"},
        {1089, "PERSONINFO", "FERSUPPAGE62METHOD_ID, FERSUPPAGE62VALUE", "",
         "select count(*) from PERSONINFO where FERSUPPAGE62METHOD_ID = 0 and FERSUPPAGE62VALUE = 0"},
        {1090, "MEAINFO", "ALLOW15YEARCATCHUP", "", "select count(*) from MEAINFO where ALLOW15YEARCATCHUP = 'T'"},
        {1091, "CLIENTINFO", "RISKPROFILE_ID", "", "select count(*) from CLIENTINFO where RISKPROFILE_ID is null"},
        {1092, "PENSIONINFO", "ONEINFLATION, INPUTMODE", "",
         "select count(*) from PENSIONINFO where ONEINFLATION = 3.5 and INPUTMODE = 0"},
        {1093, "PERSONINFO", "DCSPOUSEANNUITYRATE", "", "select count(*) from PERSONINFO where DCSPOUSEANNUITYRATE = 0"},
        {1094, "PERSONINFO", "RAISEMETHOD_ID, RAISESTARTDATE", "", "select count(*) from PERSONINFO where RAISEMETHOD_ID = 0"},
        {1095, "PERSONINFO", "DBOVERRIDECOLA, DBCOLAINCMETHOD_ID, DBCOLAINCFREQ_ID, DBMAXCOLARATE, DBPERCENTOFCOLA, DBFIXEDCOLARATE",
         "", "select count(*) from PERSONINFO where DBOVERRIDECOLA = 'F' and DBMAXCOLARATE = 3 and DBPERCENTOFCOLA = 100"},
        {1096, "EMPLOYERINFO", "USEDEFAULTFICAMEDICARERATE", "",
         "select count(*) from EMPLOYERINFO where USEDEFAULTFICAMEDICARERATE = 'F'"},
        {1062, "CLIENTINFO", "CONTACT_TYPE, LEAD_SOURCE, KEY_WORDS", "",
         "select count(*) from CLIENTINFO where CONTACT_TYPE = 'Phone' and CONTACTTYPE is null and LEAD_SOURCE = 'Web'"},
        {1071, "PERSONINFO", "CUSTOMPLANNAME", "", "select count(*) from PERSONINFO where CUSTOMPLANNAME is null"},
        {1056, "RMDINFO",
         "RMDCALCTYPE_ID, COMPARETYPE_ID, QUICKMATCH_STARTAGE, QUICKMATCH_MATCHAGE, QUICKMATCH_COLA, CUSTOMDIST_STARTAGE, "
         "CUSTOMDIST_ENDAGE, CUSTOMDIST_VALUE",
         "alter table RMDINFO add DOB DM_DATE",
         "select count(*) from RMDINFO where QUICKMATCH_MATCHAGE = 95 and CUSTOMDIST_VALUE = 50000 and QUICKMATCH_COLA is null"},
        {1067, "SAVINGSINFO",
         "DEPINCMETHOD_ID, DEPINCDOLLAR, HASTRANSFER, TRANSFERSTARTAGE, TRANSFERYEARS, TRANSFERMETHOD_ID, TRANSFERDOLLAR, "
         "TRANSFERBRACKET, TRANSFERPRETRANSINC, TRANSFERDURINGINC, TARGETACT",
         "alter table SAVINGSINFO alter DEPINCPERCENT to ANNINCINDEP",
         "select count(*) from SAVINGSINFO where DEPINCPERCENT = 4 and TARGETACT = '0' and TRANSFERDOLLAR = 50000"},
        {1051, "PENSIONINFO", "SIDEFUNDTAXDISTMODEL_ID, SIDEFUNDTAXDISTTIERCOUNT, SIDEFUNDTAXDISTTIERVALUE", "",
         "select count(*) from PENSIONINFO where SIDEFUNDTAXDISTMODEL_ID = 0 and SIDEFUNDTAXDISTTIERVALUE = 0"},
        {1069, "INCOMECHANGEINFO", "CHANGE_PERCENT, CHANGE_DOLLAR", "",
         "select count(*) from INCOMECHANGEINFO where CHANGE_PERCENT = 0 and CHANGE_DOLLAR = 0"},
        {1073, "SAVINGSINFO", "LIMITCLASS_ID, DEPINCTERM, DETAILCUSTOMIZE_ID, DETAILCUSTOMIZEDATA, DEPINCPERCENTAGE", "",
         "select count(*) from SAVINGSINFO where DETAILCUSTOMIZEDATA is null"},
    };
    Run("insert into CLIENTINFO (CLIENT_ID, LASTNAME, CONTACTTYPE, LEADSOURCE) values (1, 'A', 'Phone', 'Web')");
    Run("insert into PERSONINFO (PERSON_ID, CLIENT_ID, PERSON_TYPE_ID) values (1, 1, 0)");
    Run("insert into PENSIONINFO (CLIENT_ID, INFLATION) values (1, 3.5)");
    Run("insert into EMPLOYERINFO (EMPLOYER_ID, EMPLOYER_NAME, FICA) values (1, 'E', 6.5)");
    Run("insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID) values (1, 1)");
    Run("insert into SAVINGSINFO (CLIENT_ID, DEPINCPERCENT) values (1, 4)");
    Run("insert into INCOMECHANGEINFO (CLIENT_ID) values (1)");
    for (const char* t : {"SEVENTY2TINFO", "KNOWNINCOMEINFO", "MEAINFO", "RMDINFO"})
        Run(QStringLiteral("insert into %1 (CLIENT_ID) values (1)").arg(QString::fromLatin1(t)));
    Run("insert into TAXDEFERRALINFO (CLIENT_ID, MARGINAL_TAX_RATE, DEPOSITTYPE_ID) values (1, 28, 0)");
    for (const Case& c : cases) {
        const QString table = QString::fromLatin1(c.Table);
        const auto columns = Columns(table);
        const QStringList added = QString::fromLatin1(c.Columns).split(QStringLiteral(", "));
        Run(QStringLiteral("alter table %1 drop %2").arg(table, added.join(QStringLiteral(", drop "))));
        if (*c.Before)
            Run(QString::fromLatin1(c.Before));
        Reconnect();
        EXPECT_TRUE(Due(c.Step)) << c.Step;
        RunSteps({c.Step});
        EXPECT_EQ(Columns(table), columns) << c.Step;
        EXPECT_EQ(Value(QString::fromLatin1(c.Check)).toInt(), 1) << c.Step;
        EXPECT_FALSE(Due(c.Step)) << c.Step;
    }
}
