// The people of the three sample households as an employee census: read
// from a CSV, written into the client database, and each client opened again
// through the client data module as the shell opens it.

#include "ImportWriterFixture.h"

#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportLoader.h"
#include "database/master/dmMaster.h"
#include "foundation/settings/BaseConfig.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/storage/dmEmployer.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

TEST_F(ImportWriterTest, TheSampleHouseholdsCensusImportsAndOpens)
{
    S.FileType = teText;
    S.FileName = QStringLiteral(ZARQ_IMPORT_TEST_DATA "/sample_households.csv");
    S.TextFileSettings().FieldDelimiter = ',';
    S.TextFileSettings().TextQualifierType = smtqDoubleQuote;
    S.TextFileSettings().TrimSpaces = tsBothSides;
    auto& dc = S.DataConfig();
    dc.FieldNameRow = 1;
    dc.FirstDataRow = 2;
    dc.DecimalSeparator = '.';
    dc.ThousandsSeparator = ',';
    dc.CurrencySymbol = "$";
    dc.DateDelimiter = '/';
    dc.NumAddActs = 1;
    S.DataConversion().IncomeConvertMethod = icmPayPerYear;
    const char* const columns[] = {"LastName", "FirstName", "SSN", "Address", "City", "State", "Zip",
                                   "DOB", "DOE", "RetireAge", "Income", "Pay Per Year", "Gender",
                                   "QualifiedPlan_1_Percent", "PensionPlan", "TSPContribution",
                                   "Act #1 Name", "Act #1 Balance"};
    for (int i = 0; i < int(std::size(columns)); ++i)
        S.FieldConfigs().Add(QStringLiteral("Field %1").arg(i + 1), QLatin1String(columns[i]));
    S.GroupConfig().CreateNewGroup = true;
    S.GroupConfig().NewGroupName = QStringLiteral("Households %1").arg(Agent);
    TdmEmployer(DB()).LoadEmployer(S.EmployerID, S.Employer());

    TImportFieldAvailability fields(S, DM->ImportData(), {});
    TImportLoader loader(S, DM->ImportData(), fields, S.Employer().PayPerYear());
    QString error;
    ASSERT_TRUE(loader.LoadImportData(error)) << error.toStdString();
    ASSERT_EQ(DM->ImportData().RowCount(), 5);
    S.ImportedFields() = fields.GetUsedFields(true, true);
    DM->AccountCount = dc.NumAddActs;
    Write();
    ASSERT_EQ(Clients(), 5);
    EXPECT_EQ(DM->ImportLog().Count(), 5);

    const struct {
        const char* First;
        const char* Last;
        QDate DOB;
        int RetireAge;
        double PerPaycheck;
        int Plan;
        const char* Address;
    } people[] = {
        {"Terry", "Teacher, Jr.", QDate(1962, 12, 10), 64, 6000, 0, "12 School Rd, Apt 4"},
        {"Frank", "Federal", QDate(1964, 12, 10), 62, 120000.0 / 26, 440, "1 Agency Way"},
        {"Fiona", "Federal", QDate(1964, 12, 5), 62, 0, 440, "1 Agency Way"},
        {"Paul", "Private", QDate(1961, 12, 10), 65, 4500, 0, "9 Market St"},
        {"Pat", "Private", QDate(1963, 12, 5), 63, 2500, 0, "9 Market St"},
    };
    TConfig config;
    TdmMaster master(DB(), config);
    for (const auto& p : people) {
        SCOPED_TRACE(p.First);
        const int id = One("select Client_Id from ClientInfo where Agent_Id=:a and Firstname=:f",
                           {{"a", Agent}, {"f", QString::fromUtf8(p.First)}})
                           .toInt();
        ASSERT_GT(id, 0);
        master.LoadFile(id);
        EXPECT_EQ(master.ClientID(), id);
        EXPECT_EQ(master.ClientName(), QStringLiteral("%1 %2").arg(QLatin1String(p.First), QLatin1String(p.Last)));
        EXPECT_EQ(DateTime::ToQDate(master.ClientDOB()), p.DOB);
        EXPECT_EQ(master.ClientRetireAge(), p.RetireAge);
        EXPECT_EQ(master.ClientAddress().trimmed(), QLatin1String(p.Address));
        const double income = One("select y.Income from PaycheckInfo y join PersonInfo s on s.Person_Id=y.Person_Id "
                                  "where s.Client_Id=:c", {{"c", id}}).toDouble();
        EXPECT_NEAR(income, p.PerPaycheck, 0.005);
        if (p.Plan) {
            EXPECT_EQ(One("select PensionPlan_ID from PersonInfo where Client_Id=:c", {{"c", id}}).toInt(), p.Plan);
        }
    }
    // Frank's TSP 5 %, the teacher's IRA, the household group.
    EXPECT_DOUBLE_EQ(One("select max(FedTSPPercent) from PersonInfo s join ClientInfo c on c.Client_Id=s.Client_Id "
                         "where c.Agent_Id=:a", {{"a", Agent}}).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(One("select s.Balance from SavingsInfo s join ClientInfo c on c.Client_Id=s.Client_Id "
                         "where c.Agent_Id=:a and c.Firstname='Terry'", {{"a", Agent}}).toDouble(), 25000.0);
    EXPECT_EQ(One("select count(*) from ClientGroupList l join GroupInfo g on g.Group_Id=l.Group_Id "
                  "where g.Group_Name=:n", {{"n", S.GroupConfig().NewGroupName}}).toInt(), 5);

    // The same file again, matched by SSN, updates instead of doubling.
    ASSERT_TRUE(loader.LoadImportData(error)) << error.toStdString();
    Write(iatUpdateAdd, ireSSN);
    EXPECT_EQ(Clients(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(DM->ImportLog().Items(i).Found);
}

TEST_F(ImportWriterTest, MoneyAndAgesPastWhatTheirFieldsHoldAreRefusedRowByRow)
{
    S.FileType = teText;
    QTemporaryDir dir;
    S.FileName = dir.filePath("census.csv");
    QFile csv(S.FileName);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Last,Income,RetireAge\r\n"
              "Good,1000,62\r\n"
              "Huge,1e15,62\r\n"
              "Larger,1e20,62\r\n"
              "Ageless,1000,2147483647\r\n"
              "Unborn,1000,-5\r\n"
              "Fine,2500.5,90\r\n");
    csv.close();
    S.TextFileSettings().FieldDelimiter = ',';
    S.DataConfig().FieldNameRow = 1;
    S.DataConfig().FirstDataRow = 2;
    S.DataConfig().DecimalSeparator = '.';
    S.FieldConfigs().Add("Field 1", "LastName");
    S.FieldConfigs().Add("Field 2", "Income");
    S.FieldConfigs().Add("Field 3", "RetireAge");
    TdmEmployer(DB()).LoadEmployer(S.EmployerID, S.Employer());

    TImportFieldAvailability fields(S, DM->ImportData(), {});
    TImportLoader loader(S, DM->ImportData(), fields, S.Employer().PayPerYear());
    QStringList asked;
    loader.OnError = [&](const QString& aMessage) {
        asked << aMessage;
        return true; // go on with the other clients
    };
    QString error;
    ASSERT_TRUE(loader.LoadImportData(error)) << error.toStdString();
    const struct {
        int Line;
        const char* Why;
    } refused[] = {
        {3, "\"1e15\" is outside what the field \"Income (per paycheck)\" holds"},
        {4, "\"1e20\" is outside what the field \"Income (per paycheck)\" holds"},
        {5, "\"2147483647\" is outside what the field \"RetireAge\" holds (0 to 150)"},
        {6, "\"-5\" is outside what the field \"RetireAge\" holds (0 to 150)"},
    };
    ASSERT_EQ(asked.size(), int(std::size(refused)));
    for (int i = 0; i < asked.size(); ++i) {
        EXPECT_TRUE(asked[i].contains(QLatin1String(refused[i].Why))) << asked[i].toStdString();
        EXPECT_TRUE(asked[i].contains(QStringLiteral("line #%1 of the file").arg(refused[i].Line))) << asked[i].toStdString();
    }
    ASSERT_EQ(DM->ImportData().RowCount(), 2);
    S.ImportedFields() = fields.GetUsedFields(true, true);
    Write();
    EXPECT_EQ(Clients(), 2);
    EXPECT_DOUBLE_EQ(Paycheck("Income", "Good").toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(Paycheck("Income", "Fine").toDouble(), 2500.5);
    EXPECT_EQ(Person("RetireAge", "Good").toInt(), 62);
}

TEST_F(ImportWriterTest, MoneyPastWhatItsFieldHoldsFailsTheWriteByName)
{
    // Rows that reach the writer by another way than the loader.
    S.ImportedFields() << "Income";
    AddRow({{"FirstName", "A"}, {"LastName", "Kept"}, {"Income", 1000.0}});
    AddRow({{"FirstName", "B"}, {"LastName", "Huge"}, {"Income", 1e15}});
    try {
        Write();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains("the field \"Income\"")) << e.Message().toStdString();
    }
    EXPECT_EQ(Clients(), 0);
}
