#include "ImportWriterFixture.h"

#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "platform/firebird/FBStatement.h"

#include <QDate>

namespace {

QString Str(const QVariant& v) { return v.toString().trimmed(); }

} // namespace

TEST_F(ImportWriterTest, ANewClientGetsEveryRowOfTheImportInOneRun)
{
    S.GroupConfig().CreateNewGroup = true;
    S.GroupConfig().NewGroupName = "Spring census";
    DM->AccountCount = 3;
    AddRow({{"FirstName", "Ann"}, {"LastName", "Alder"}, {"SSN", "123-45-6789"}, {"Address", "1 Main St"},
            {"City", "Richmond"}, {"State", "VA"}, {"Zip", "23220"}, {"Income", 3010.0}, {"Pay Per Year", 26},
            {"QualifiedPlan_1_Dollar", 150.50}, {"DOB", QDate(1919, 12, 31)}, {"RetireAge", 62.5},
            {"Gender", "x"}, {"AddFederalTax", 12.34}, {"AddStateTax", 12.34}, {"Percent of Income", 75.0},
            {"Import ID", "E-1001"}, {"Act #1 Name", "IRA"}, {"Act #1 Balance", 1000.0}, {"Act #2 Name", "IRA"},
            {"Act #2 Balance", 2000.0}, {"Act #3 Name", ""}, {"Act #3 Contribution", 50.0},
            {"Act #3 Contribs. Per Year", 12}, {"PensionPlan", "FERS"}, {"FEGLI", "Yes"}, {"FEGLIOptB", 3},
            {"FEGLIOptCDep", 2}});
    Write();

    ASSERT_EQ(Clients(), 1);
    const int client = ClientOf("Alder");
    EXPECT_EQ(Str(One("select SSN from ClientInfo where Client_Id=:c", {{"c", client}})), "123-45-6789");
    EXPECT_EQ(Str(One("select ImportID from ClientInfo where Client_Id=:c", {{"c", client}})), "E-1001");
    // A date of birth before the bounds is replaced by the default, with a note.
    const QStringList notes = Notes(0);
    ASSERT_EQ(notes.size(), 2) << notes.join('\n').toStdString();
    EXPECT_TRUE(notes[0].startsWith("Unexpected value for gender (x)."));
    EXPECT_TRUE(notes[1].startsWith("Date of birth (\"12/31/1919\") is out of range (\"1/1/1921\" to \"1/1/2008\")"))
        << notes[1].toStdString();
    EXPECT_EQ(Person("Gender_Id", "Alder").toInt(), 0);
    // 150.50 of 3,010 a paycheck is 5 %; the person keeps whole dollars, the paycheck the cents.
    EXPECT_DOUBLE_EQ(Person("DCEEElective", "Alder").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(Person("DCEEElectiveDollar", "Alder").toDouble(), 150.0);
    EXPECT_EQ(Person("DCEEContribMethod_ID", "Alder").toInt(), 1);
    EXPECT_DOUBLE_EQ(Paycheck("TSA", "Alder").toDouble(), 150.50);
    EXPECT_DOUBLE_EQ(Paycheck("Income", "Alder").toDouble(), 3010.0);
    EXPECT_DOUBLE_EQ(Paycheck("FedAddTax", "Alder").toDouble(), 12.34);
    EXPECT_DOUBLE_EQ(Paycheck("StAddTax", "Alder").toDouble(), 12.34);
    EXPECT_EQ(Paycheck("Employer_Id", "Alder").toInt(), S.EmployerID);
    EXPECT_EQ(Str(Paycheck("OverridePayPerYear", "Alder")), "F");
    EXPECT_EQ(Person("PensionPlan_ID", "Alder").toInt(), 440);
    EXPECT_EQ(Person("PayPerYear", "Alder").toInt(), 26);
    EXPECT_EQ(Person("PaycheckValue", "Alder").toDouble(), 3010.0);
    EXPECT_DOUBLE_EQ(One("select Client_Need from PensionInfo where Client_Id=:c", {{"c", client}}).toDouble(), 75.0);
    // FEGLI: basic coverage, Option B times 3, two children.
    EXPECT_EQ(Str(One("select f.BasicCoverage from FEGLIInfo f join PersonInfo p on p.Person_Id=f.Person_Id "
                      "where p.Client_Id=:c", {{"c", client}})), "T");
    EXPECT_EQ(One("select f.OptionBMultiplier from FEGLIInfo f join PersonInfo p on p.Person_Id=f.Person_Id "
                  "where p.Client_Id=:c", {{"c", client}}).toInt(), 3);
    EXPECT_EQ(One("select count(*) from FEGLIDependentInfo d join FEGLIInfo f on f.FEGLI_Id=d.FEGLI_Id "
                  "join PersonInfo p on p.Person_Id=f.Person_Id where p.Client_Id=:c", {{"c", client}}).toInt(), 2);
    // Savings accounts: duplicate names get a suffix, a blank one a numbered name.
    QStringList names;
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, "select Fund_Name from SavingsInfo where Client_Id=:c order by Savings_Id");
        q.ParamByName("c").SetInteger(client);
        for (q.Open(); !q.Eof(); q.Next())
            names << q.Field(0).AsString().trimmed();
        tx->Commit();
    }
    EXPECT_EQ(names, (QStringList{"IRA", "IRA_1", "Savings Account #1"}));
    EXPECT_EQ(DM->ImportLog().Items(0).OtherActsImported(), 3);
    // The new group holds the client.
    EXPECT_EQ(One("select count(*) from ClientGroupList l join GroupInfo g on g.Group_Id=l.Group_Id "
                  "where g.Group_Name='Spring census' and l.Client_Id=:c", {{"c", client}}).toInt(), 1);
    const TImportClientNotes& e = DM->ImportLog().Items(0);
    EXPECT_EQ(e.ZARQID, client);
    EXPECT_EQ(e.ClientRecordAction, iraAdded);
    EXPECT_EQ(e.PersonRecordAction, iraAdded);
    EXPECT_EQ(e.PaycheckRecordAction, iraAdded);
    EXPECT_EQ(e.PensionRecordAction, iraAdded);
}

TEST_F(ImportWriterTest, RetirementAgesFollowTheirRules)
{
    // Today is 2026-12-15: the full retirement age of SSA by year of birth.
    const struct {
        QDate DOB;
        QVariant Age;
        QVariant Date;
        int RetireAge, RetireMonth;
        bool Noted;
    } cases[] = {
        {QDate(1964, 11, 20), 62.5, {}, 62, 5, false},
        {QDate(1955, 3, 10), 1, {}, 66, 5, false},   // 66 and 2 months
        {QDate(1956, 3, 10), 1, {}, 66, 7, false},   // 66 and 4
        {QDate(1957, 3, 10), 1, {}, 66, 9, false},   // 66 and 6
        {QDate(1958, 3, 10), 1, {}, 66, 11, false},  // 66 and 8
        {QDate(1959, 3, 10), 1, {}, 66, 1, false},   // 66 and 10, in January
        {QDate(1960, 3, 10), 1, {}, 67, 3, false},
        {QDate(1960, 1, 1), 1, {}, 66, 11, false},   // counted as born in 1959
        {QDate(1970, 6, 15), 90, {}, 65, 6, true},
        {QDate(1970, 6, 15), {}, QDate(2032, 9, 30), 62, 9, false},
        {QDate(1970, 6, 15), {}, QDate(1999, 1, 1), 65, 6, true},
    };
    S.ImportedFields() << "RetireAge" << "RetireDate";
    int n = 0;
    for (const auto& c : cases)
        AddRow({{"FirstName", "P"}, {"LastName", QStringLiteral("R%1").arg(n++)}, {"DOB", c.DOB}, {"RetireAge", c.Age},
                {"RetireDate", c.Date}});
    Write();
    n = 0;
    for (const auto& c : cases) {
        const QString last = QStringLiteral("R%1").arg(n);
        SCOPED_TRACE(last.toStdString());
        EXPECT_EQ(Person("RetireAge", last).toInt(), c.RetireAge);
        EXPECT_EQ(Person("RetireMonth", last).toInt(), c.RetireMonth);
        EXPECT_EQ(!Notes(n).isEmpty(), c.Noted) << Notes(n).join('\n').toStdString();
        ++n;
    }
}

TEST_F(ImportWriterTest, FederalPlansContributionsAndEmployeeTypes)
{
    const struct {
        const char* Plan;
        const char* TSP;
        const char* Type;
        int PlanID;
        double Percent, Dollar;
        int Method, TypeID;
        bool Noted;
    } cases[] = {
        {"FERS", "5", "Regular", 440, 5, 0, 0, 0, false},
        {"CSRS", "50", "FireFighter", 439, 0, 50, 1, 1, false},
        {"csrs with offset", "22", "Law Enforcement", 441, 0, 0, 0, 2, true},
        {"FERS", "$1,200.00", "Air Traffic Controller", 440, 0, 1200, 1, 3, false},
        {"FERS", "4.5%", "Border Patrol", 440, 4.5, 0, 0, 4, false},
    };
    S.DataConfig().CurrencySymbol = "$";
    S.DataConfig().ThousandsSeparator = ',';
    S.DataConfig().DecimalSeparator = '.';
    int n = 0;
    for (const auto& c : cases)
        AddRow({{"FirstName", "F"}, {"LastName", QStringLiteral("F%1").arg(n++)}, {"PensionPlan", c.Plan},
                {"TSPContribution", c.TSP}, {"FedEmployeeType", c.Type}, {"TSPBalance", "$10,000.50"}});
    Write();
    n = 0;
    for (const auto& c : cases) {
        const QString last = QStringLiteral("F%1").arg(n);
        SCOPED_TRACE(last.toStdString());
        EXPECT_EQ(Person("PensionPlan_ID", last).toInt(), c.PlanID);
        EXPECT_DOUBLE_EQ(Person("FedTSPPercent", last).toDouble(), c.Percent);
        EXPECT_DOUBLE_EQ(Person("FedTSPDollar", last).toDouble(), c.Dollar);
        EXPECT_EQ(Person("TSPContribMethod_Id", last).toInt(), c.Method);
        EXPECT_EQ(Person("FedEmployeeType_Id", last).toInt(), c.TypeID);
        EXPECT_DOUBLE_EQ(Person("FedTSPBalance", last).toDouble(), 10000.50);
        EXPECT_EQ(!Notes(n).isEmpty(), c.Noted);
        ++n;
    }
}

TEST_F(ImportWriterTest, WithoutAFederalPlanThePlanComesFromTheEmployer)
{
    const int hiding = MakeEmployer([](TEmployer& er) {
        er.HiddenFields().SetHidePension(true);
        er.SetPensionPlan_ID(156);
    });
    const int showing = MakeEmployer([](TEmployer& er) {
        // The simple editor hides the pension field.
        er.EditorMode = eemAdvanced;
        er.SetPensionPlan_ID(156);
    });
    for (const auto& [employer, plan] : {std::pair{hiding, 426}, std::pair{showing, 156}}) {
        S.EmployerID = employer;
        DM->ImportData().Reset();
        AddRow({{"FirstName", "E"}, {"LastName", QStringLiteral("Plan%1").arg(employer)}, {"PensionPlan", "none"}});
        Write();
        EXPECT_EQ(Person("PensionPlan_ID", QStringLiteral("Plan%1").arg(employer)).toInt(), plan);
    }
}

TEST_F(ImportWriterTest, PaycheckContributionConfigurationFollowsTheEmployersMethod)
{
    // pccEmployer 0, pccPercent 1, pccDollar 2.
    const struct {
        TEEContribMethod Method;
        double Dollar, Percent;
        int Config;
    } cases[] = {
        {ecmPercent, 100, 0, 2}, {ecmDollar, 100, 0, 0}, {ecmPercent, 100, 4, 0},
        {ecmDollar, 0, 4, 1},    {ecmPercent, 0, 4, 0},  {ecmDollar, 0, 0, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        S.EmployerID = MakeEmployer([&](TEmployer& er) { er.TSA().SetPreTaxContribMethod(c.Method); });
        DM->ImportData().Reset();
        const QString last = QStringLiteral("C%1").arg(n++);
        AddRow({{"FirstName", "C"}, {"LastName", last}, {"QualifiedPlan_1_Dollar", c.Dollar},
                {"QualifiedPlan_1_Percent", c.Percent}});
        Write();
        EXPECT_EQ(Paycheck("TSAContribConfig", last).toInt(), c.Config) << last.toStdString();
    }
}

TEST_F(ImportWriterTest, W4RegimesAndLocalTaxes)
{
    S.EmployerID = MakeEmployer([](TEmployer& er) {
        for (const char* name : {"Denver OPT", "Aurora OPT", "Ohio School"}) {
            TEmployerLocalTax& t = er.LocalTaxes().Add();
            t.SetTaxName(QLatin1String(name));
            t.SetTaxMethod(ltmDollar);
            t.SetPromptUser(true);
        }
    });
    DM->UpdateLocalTaxFields(S.EmployerID);
    ASSERT_TRUE(DM->IsLocalTaxField("Aurora OPT [Local Tax]"));
    const struct {
        TSMFedW4Option W4;
        bool RowPre2020, RowMultiple;
        const char *Pre2020, *Multiple;
    } cases[] = {
        {smf4oPre2020, false, true, "T", "F"},
        {smf4oAfter2019, true, true, "F", "T"},
        {smf4oPerRecord, true, false, "T", "F"},
        {smf4oPerRecord, false, true, "F", "T"},
    };
    int n = 0;
    for (const auto& c : cases) {
        S.FedW4Method = c.W4;
        DM->ImportData().Reset();
        const QString last = QStringLiteral("W%1").arg(n++);
        AddRow({{"FirstName", "W"}, {"LastName", last}, {"FederalAllow", 3}, {"FedAddDeduct", 1500.0},
                {"FedW4PriorTo2020", c.RowPre2020}, {"FedMultipleJobsSpouseWorks", c.RowMultiple},
                {"Denver OPT [Local Tax]", 5.75}, {"Aurora OPT [Local Tax]", 2.0}, {"Ohio School [Local Tax]", 1.5}});
        Write();
        SCOPED_TRACE(last.toStdString());
        EXPECT_EQ(Str(Paycheck("FedUsesPre2020W4", last)), c.Pre2020);
        EXPECT_EQ(Str(Paycheck("FedMultipleJobs", last)), c.Multiple);
        EXPECT_EQ(Paycheck("FedAllow", last).toInt(), 3);
        EXPECT_DOUBLE_EQ(Paycheck("FedAddDeduct", last).toDouble(), 1500.0);
        const QString data = Paycheck("Data", last).toString();
        EXPECT_TRUE(data.contains("[LocalTax]")) << data.toStdString();
        EXPECT_TRUE(data.contains("Denver OPT=5.75")) << data.toStdString();
        EXPECT_TRUE(data.contains("Aurora OPT=2")) << data.toStdString();
        EXPECT_TRUE(data.contains("Ohio School=1.5")) << data.toStdString();
    }
}

TEST_F(ImportWriterTest, MatchingFindsOnlyTheAdvisersOwnClientsByTheirKeys)
{
    // Stored: a client of this adviser, the same person for another adviser.
    AddRow({{"FirstName", "Mary"}, {"LastName", "SMITH"}, {"SSN", "123-45-6789"}, {"City", "Boston"}});
    Write();
    const int stored = ClientOf("SMITH");
    const int other = Agent + 500;
    {
        TdmImportZARQData dm(DB(), &S);
        dm.AgentID = other;
        dm.ImportData().SetValue(dm.ImportData().AppendRow(), dm.ImportData().FieldIndex("LastName"), "Jones");
        dm.LoadDataSetToDatabase(iatAlwaysAdd, ireUnassigned, false);
    }
    const struct {
        TSMIImportRecordExists IRE;
        bool CaseSensitive;
        const char *First, *Last, *SSN;
        bool Matches;
    } cases[] = {
        {ireSSN, false, "X", "Y", "123456789", true},
        {ireSSN, false, "X", "Y", "", false},
        {ireSSN, false, "X", "Y", "987-65-4321", false},
        {ireFirstLastName, false, "mary", "Smith", "", true},
        {ireFirstLastName, true, "mary", "Smith", "", false},
        {ireFirstLastName, true, "Mary", "SMITH", "", true},
        {ireFirstLastEmployer, false, "Mary", "Smith", "", true},
        {ireUnassigned, false, "Mary", "SMITH", "123-45-6789", false},
    };
    // A matched client is updated in no field, so every case meets the same stored row.
    S.MergeFieldOption = imfoSelectedFields;
    for (const auto& c : cases) {
        DM->ImportData().Reset();
        AddRow({{"FirstName", c.First}, {"LastName", c.Last}, {"SSN", c.SSN}});
        Write(iatUpdateOnly, c.IRE, c.CaseSensitive);
        const TImportClientNotes& e = DM->ImportLog().Items(0);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.First, c.Last, c.SSN).toStdString());
        EXPECT_EQ(e.Found, c.Matches);
        EXPECT_EQ(e.ZARQID, c.Matches ? stored : 0);
        EXPECT_EQ(Clients(), 1);
    }
    // Another employer file does not match by first, last name and employer.
    S.EmployerID = MakeEmployer();
    DM->ImportData().Reset();
    AddRow({{"FirstName", "Mary"}, {"LastName", "Smith"}});
    Write(iatUpdateOnly, ireFirstLastEmployer, false);
    EXPECT_FALSE(DM->ImportLog().Items(0).Found);
    EXPECT_EQ(One("select count(*) from ClientInfo where Agent_Id=:a", {{"a", other}}).toInt(), 1);
}

TEST_F(ImportWriterTest, ImportActionsAddUpdateOrLeaveClients)
{
    const auto row = [&](const char* aCity) {
        DM->ImportData().Reset();
        AddRow({{"FirstName", "Ed"}, {"LastName", "Fisk"}, {"SSN", "111-22-3333"}, {"City", aCity}});
    };
    row("Austin");
    Write(iatAlwaysAdd);
    row("Austin");
    Write(iatAlwaysAdd);
    EXPECT_EQ(Clients(), 2); // every row added again

    Run(QStringLiteral("delete from ClientInfo where Agent_Id=%1 and Client_Id<>%2")
            .arg(Agent)
            .arg(One("select min(Client_Id) from ClientInfo where Agent_Id=:a", {{"a", Agent}}).toInt()));
    row("Dallas");
    Write(iatAddDontUpdate, ireSSN);
    EXPECT_EQ(Clients(), 1);
    EXPECT_EQ(Str(One("select City from ClientInfo where Agent_Id=:a", {{"a", Agent}})), "Austin");
    EXPECT_EQ(DM->ImportLog().Items(0).ClientRecordAction, iraNoAction);

    row("Dallas");
    Write(iatUpdateAdd, ireSSN);
    EXPECT_EQ(Clients(), 1);
    EXPECT_EQ(Str(One("select City from ClientInfo where Agent_Id=:a", {{"a", Agent}})), "Dallas");
    EXPECT_EQ(DM->ImportLog().Items(0).ClientRecordAction, iraUpdated);
    EXPECT_EQ(DM->ImportLog().Items(0).PaycheckRecordAction, iraUpdated);

    // Without a match, "update only" writes nothing but the log entry.
    DM->ImportData().Reset();
    AddRow({{"FirstName", "New"}, {"LastName", "Person"}, {"SSN", "999-99-9999"}});
    Write(iatUpdateOnly, ireSSN);
    EXPECT_EQ(Clients(), 1);
    ASSERT_EQ(DM->ImportLog().Count(), 1);
    EXPECT_EQ(DM->ImportLog().Items(0).ZARQID, 0);
}

TEST_F(ImportWriterTest, AnUpdateWritesOnlyTheFieldsThatTakePart)
{
    AddRow({{"FirstName", "Kim"}, {"LastName", "Lee"}, {"SSN", "222-33-4444"}, {"Address", "9 Elm"},
            {"City", "Reno"}, {"Income", 2000.0}, {"DOB", QDate(1970, 5, 5)}, {"EMail", "kim@example.com"},
            {"QualifiedPlan_1_Percent", 6.0}, {"AddStateTax", 5.0}});
    Write();
    S.ImportedFields().clear();
    DM->ImportData().Reset();
    AddRow({{"SSN", "222334444"}, {"City", "Elko"}, {"Income", 2100.0}, {"FirstName", "Kimberly"}});
    S.MergeFieldOption = imfoSelectedFields;
    S.MergeFields() << "City" << "Income";
    Write(iatUpdateAdd, ireSSN);
    EXPECT_EQ(Clients(), 1);
    const int c = ClientOf("Lee");
    ASSERT_GT(c, 0) << "an unmapped last name is kept";
    EXPECT_EQ(Str(One("select City from ClientInfo where Client_Id=:c", {{"c", c}})), "Elko");
    EXPECT_EQ(Str(One("select Firstname from ClientInfo where Client_Id=:c", {{"c", c}})), "Kim"); // not merged
    EXPECT_EQ(Str(One("select Address from ClientInfo where Client_Id=:c", {{"c", c}})), "9 Elm");
    EXPECT_EQ(Person("DOB", "Lee").toDate(), QDate(1970, 5, 5));
    EXPECT_EQ(Str(Person("Email", "Lee")), "kim@example.com");
    EXPECT_DOUBLE_EQ(Person("DCEEElective", "Lee").toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(Paycheck("Income", "Lee").toDouble(), 2100.0);
    EXPECT_DOUBLE_EQ(Paycheck("StAddTax", "Lee").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(Paycheck("TSAPercent", "Lee").toDouble(), 6.0);
}

TEST_F(ImportWriterTest, AFailedOrAbortedRunLeavesNothingOfItself)
{
    const auto fill = [&](const QVariant& aRow3Income) {
        DM->ImportData().Reset();
        for (int i = 1; i <= 5; ++i)
            AddRow({{"FirstName", "T"}, {"LastName", QStringLiteral("Row%1").arg(i)},
                    {"Income", i == 3 ? aRow3Income : QVariant(1000.0)}});
        S.GroupConfig().CreateNewGroup = true;
        S.GroupConfig().NewGroupName = QStringLiteral("Group of agent %1").arg(Agent);
    };
    const auto groups = [&] {
        return One("select count(*) from GroupInfo where Group_Name=:n", {{"n", QStringLiteral("Group of agent %1").arg(Agent)}})
            .toInt();
    };
    // A value that cannot be converted in row 3.
    fill(QStringLiteral("lots"));
    try {
        Write();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains("\"lots\"")) << e.Message().toStdString();
    }
    EXPECT_EQ(Clients(), 0);
    EXPECT_EQ(groups(), 0);
    EXPECT_EQ(DM->ImportLog().Count(), 3); // the failing row's entry is the last

    // A database error at row 4.
    Run(QStringLiteral("create trigger census_test_fail for ClientInfo before insert as begin "
                       "if (new.Lastname = 'Row4' and new.Agent_Id = %1) then new.Agent_Id = 1/0; end")
            .arg(Agent));
    fill(1000.0);
    EXPECT_ANY_THROW(Write());
    Run("drop trigger census_test_fail");
    EXPECT_EQ(Clients(), 0);
    EXPECT_EQ(groups(), 0);
    EXPECT_EQ(DM->ImportLog().Count(), 4);

    // Cancel from the progress handler after row 2.
    fill(1000.0);
    int calls = 0;
    DM->OnProgress = [&](int aRow, int aCount) {
        ++calls;
        EXPECT_EQ(aCount, 5);
        return aRow == 2;
    };
    EXPECT_THROW(Write(), EImportAborted);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Clients(), 0);
    EXPECT_EQ(groups(), 0);
    EXPECT_EQ(One("select count(*) from PersonInfo p left join ClientInfo c on c.Client_Id=p.Client_Id "
                  "where c.Client_Id is null").toInt(), 0);

    // And the same run without the cancel writes all five.
    DM->OnProgress = {};
    Write();
    EXPECT_EQ(Clients(), 5);
    EXPECT_EQ(groups(), 1);
}
