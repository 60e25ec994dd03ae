#include "MasterFixture.h"

#include "database/master/ClientHousekeeping.h"

#include "database/access/FieldSetters.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/TextRoutines.h"

namespace {

using DateTime::EncodeDate;

TEST_F(MasterTest, LoadFileOnAnEmptyDatabaseCreatesTheInitialClient)
{
    M().LoadFile(12345);
    ASSERT_EQ(Count("select count(*) from CLIENTINFO"), 1);
    EXPECT_EQ(M().ClientID(), Count("select CLIENT_ID from CLIENTINFO"));
    EXPECT_EQ(M().ClientName(), "Jane Doe");
    EXPECT_EQ(Count("select AGENT_ID from CLIENTINFO"), M().AgentID());
    EXPECT_EQ(Text("select ENCRYPTED from CLIENTINFO").trimmed(), "F");
    EXPECT_EQ(Text("select SSN from CLIENTINFO"), "");
    // Its client person comes with it; the spouse does not.
    EXPECT_EQ(Count("select count(*) from PERSONINFO where PERSON_TYPE_ID=0"), 1);
    EXPECT_EQ(Count("select count(*) from PERSONINFO where PERSON_TYPE_ID=1"), 0);
    EXPECT_EQ(M().dsqClient().RecordCount(), 1);
    EXPECT_FALSE(M().HasSpouse());
    EXPECT_FALSE(M().EditingData());
}

TEST_F(MasterTest, LoadFileOfAnUnknownIdOpensTheLowestClientAndGivesItItsPerson)
{
    const int a = InsertClient("Ann", "Able");
    const int b = InsertClient("Bob", "Baker");
    M().LoadFile(b);
    EXPECT_EQ(M().ClientName(), "Bob Baker");
    M().LoadFile(b + 1000);
    EXPECT_EQ(M().ClientID(), a);
    EXPECT_EQ(M().ClientName(), "Ann Able");
    // Neither had a person row: each got its client row on loading, no spouse.
    EXPECT_EQ(Count("select count(*) from PERSONINFO where PERSON_TYPE_ID=0"), 2);
    EXPECT_EQ(Count("select count(*) from PERSONINFO where PERSON_TYPE_ID=1"), 0);
    EXPECT_EQ(M().dsqClient().FieldByName("CLIENT_ID").AsInteger(), a);
}

TEST_F(MasterTest, AClientAddedAfterTheMasterOpenedIsFound)
{
    M().LoadFile(InsertClient("Ann", "Able"));
    const int later = InsertClient("Cal", "Cole");
    M().LoadFile(later);
    EXPECT_EQ(M().ClientID(), later);
    EXPECT_EQ(M().ClientName(), "Cal Cole");
    EXPECT_EQ(M().dsqClient().FieldByName("CLIENT_ID").AsInteger(), later);
}

TEST_F(MasterTest, ANewClientWithSpouseEmployerAndPaychecksSurvivesSaveReloadChangeAndDelete)
{
    // A new client through the master data set.
    TFBDataSet& master = M().dsqMaster();
    M().LoadFile(0); // opens the data sets (initial client)
    master.Append();
    master.FieldByName("FirstName").SetAsString("John");
    master.FieldByName("LastName").SetAsString("Doe");
    master.FieldByName("SpouseName").SetAsString("Jane");
    master.FieldByName("SSN").SetAsString("123456789");
    master.FieldByName("Spouse_SSN").SetAsString("987654321");
    master.Post();
    const int id = master.FieldByName("Client_Id").AsInteger();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Count(QStringLiteral("select AGENT_ID from CLIENTINFO where CLIENT_ID=%1").arg(id)), M().AgentID());

    M().LoadFile(id);
    ASSERT_EQ(M().ClientID(), id);
    TFBDataSet& client = M().dsqClient();
    TFBDataSet& spouse = M().dsqSpouse();
    client.Edit();
    client.FieldByName("DOB").SetAsDateTime(EncodeDate(1961, 4, 2));
    client.FieldByName("RetireAge").SetAsInteger(62);
    client.FieldByName("RetireMonth").SetAsInteger(6);
    client.FieldByName("Gender_Id").SetAsInteger(geMale);
    M().PostClientSpouseDS();
    M().SetHasSpouse(true);
    M().RefreshData();
    ASSERT_TRUE(M().HasSpouse());
    spouse.Edit();
    spouse.FieldByName("DOB").SetAsDateTime(EncodeDate(1963, 9, 30));
    EXPECT_TRUE(M().EditingData());
    M().SaveData();
    EXPECT_FALSE(M().EditingData());

    const int clientPerson = M().GetPersonID(csClient);
    const int spousePerson = M().GetPersonID(csSpouse);
    ASSERT_GT(clientPerson, 0);
    ASSERT_GT(spousePerson, 0);
    EXPECT_EQ(M().GetPersonTypeByID(spousePerson), csSpouse);
    EXPECT_EQ(M().GetPersonTypeByID(clientPerson), csClient);
    AddEmployerWithPaycheck(clientPerson, "Acme Tools", "1 Main St\r\nSuite 5");
    AddEmployerWithPaycheck(spousePerson, "Globex", "9 Elm Rd");

    // Reload in a fresh module.
    auto again = Reopened();
    again->LoadFile(id);
    EXPECT_EQ(again->ClientSpouseName(), "John and Jane Doe");
    EXPECT_EQ(again->ClientDOB(), EncodeDate(1961, 4, 2));
    EXPECT_EQ(again->SpouseDOB(), EncodeDate(1963, 9, 30));
    EXPECT_TRUE(again->SpouseDOBValid());
    EXPECT_EQ(again->ClientRetireAge(), 62);
    EXPECT_EQ(again->ClientRetireMonth(), moJune);
    EXPECT_EQ(again->GetGender(csClient), geMale);
    EXPECT_EQ(again->GetGender(csSpouse), geFemale); // the new spouse got the opposite gender
    // The spouse's date of birth was copied into the client row.
    EXPECT_EQ(again->dsqClient().FieldByName("SpouseDOB").AsDateTime(), EncodeDate(1963, 9, 30));
    EXPECT_EQ(again->ClientRetireDate(), EncodeDate(2023, 6, 30));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYCHECKINFO pc join PERSONINFO p on p.PERSON_ID=pc.PERSON_ID where p.CLIENT_ID=%1").arg(id)), 2);

    // Change and save through the reloaded module.
    again->SetClientAddress("22 Oak Lane");
    EXPECT_TRUE(again->EditingData());
    again->SaveData();
    EXPECT_EQ(Text(QStringLiteral("select ADDRESS from CLIENTINFO where CLIENT_ID=%1").arg(id)), "22 Oak Lane");

    // Removing the spouse takes the spouse's paychecks with it.
    again->SetShowSpouseDeleteWarningMsg(false);
    again->SetHasSpouse(false);
    again->RefreshData();
    EXPECT_FALSE(again->HasSpouse());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYCHECKINFO where PERSON_ID=%1").arg(spousePerson)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYCHECKINFO where PERSON_ID=%1").arg(clientPerson)), 1);

    // Deleting the client removes its persons and paychecks.
    DB().DeleteRecord(nullptr, "ClientInfo", "Client_Id", id);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PERSONINFO where CLIENT_ID=%1").arg(id)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYCHECKINFO where PERSON_ID=%1").arg(clientPerson)), 0);
    again->LoadFile(id);
    EXPECT_NE(again->ClientID(), id);
}

TEST_F(MasterTest, SpouseRemovalAsksUnlessTheWarningIsOff)
{
    M().LoadFile(InsertClient("Ann", "Able", "Al"));
    M().SetHasSpouse(false); // no spouse row: nothing to ask
    M().SetHasSpouse(true);
    ASSERT_EQ(Count("select count(*) from PERSONINFO where PERSON_TYPE_ID=1"), 1);

    QString asked;
    QString caption;
    bool answer = false;
    M().OnShowBox = [&](TMasterBoxKind aKind, const QString& aText, const QString& aCaption) {
        EXPECT_EQ(aKind, TMasterBoxKind::mbkConfirm);
        asked = aText;
        caption = aCaption;
        return answer;
    };
    M().SetHasSpouse(false);
    EXPECT_EQ(caption, "Delete Spouse");
    EXPECT_TRUE(asked.startsWith("Deleting the spouse will remove all spouse files"));
    EXPECT_EQ(Count("select count(*) from PERSONINFO where PERSON_TYPE_ID=1"), 1);
    answer = true;
    M().SetHasSpouse(false);
    EXPECT_EQ(Count("select count(*) from PERSONINFO where PERSON_TYPE_ID=1"), 0);

    // Without a window to ask, nothing is deleted.
    M().OnShowBox = nullptr;
    M().SetHasSpouse(true);
    M().SetHasSpouse(false);
    EXPECT_EQ(Count("select count(*) from PERSONINFO where PERSON_TYPE_ID=1"), 1);
}

TEST_F(MasterTest, JointAndPersonNames)
{
    const struct
    {
        const char* First;
        const char* Last;
        const char* Spouse;
        const char* SpouseLast;
        const char* Joint;
        const char* SpouseName;
    } cases[] = {
        {"John", "Doe", "Jane", "", "John and Jane Doe", "Jane Doe"},
        {"John", "Doe", "Jane", "doe", "John and Jane Doe", "Jane Doe"},
        {"John", "Doe", "Jane", "Smith", "John Doe and Jane Smith", "Jane Doe"},
        {"John", "Doe", "", "", "John Doe", "Doe (Spouse)"},
        {" John ", "Doe", " Jane ", " Smith ", "John Doe and Jane Smith", "Jane  Doe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Joint);
        M().LoadFile(InsertClient(c.First, c.Last, c.Spouse, c.SpouseLast));
        EXPECT_EQ(M().ClientSpouseName(), c.Joint);
        EXPECT_EQ(M().dsqMaster().FieldByName("ClientAndSpouseName").AsString(), c.Joint);
        EXPECT_EQ(M().GetPersonName(csSpouse), c.SpouseName);
        EXPECT_EQ(M().GetPersonsLastName(csSpouse), c.SpouseLast);
    }
}

TEST_F(MasterTest, FirstNamesFallBackToTheDefaultOrThePersonWord)
{
    const struct
    {
        const char* First;
        const char* Spouse;
        TClientSpouse CS;
        const char* Default;
        const char* Expected;
    } cases[] = {
        {"Pat", "pat", csSpouse, "", "Spouse"},
        {"Pat", "pat", csClient, "", "Client"},
        {"Pat", "", csSpouse, "your spouse", "your spouse"},
        {"Pat", "Lee", csSpouse, "your spouse", "Lee"},
        {" Pat ", "Lee", csClient, "", "Pat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.First) + "/" + c.Spouse);
        M().LoadFile(InsertClient(c.First, "Doe", c.Spouse));
        EXPECT_EQ(M().GetPersonsFirstName(c.CS, c.Default), c.Expected);
    }
}

TEST_F(MasterTest, PronounsFollowTheGenderWhenAllowed)
{
    M().LoadFile(InsertClient("John", "Doe", "Jane"));
    M().dsqClient().Edit();
    M().dsqClient().FieldByName("Gender_Id").SetAsInteger(geMale);
    M().dsqClient().Post();
    System().AllowGenderPronouns = false;
    EXPECT_EQ(M().GetPersonHisHer(csClient), "John");
    EXPECT_EQ(M().GetPersonHimHer(csSpouse), "Jane");
    System().AllowGenderPronouns = true;
    EXPECT_EQ(M().GetPersonHisHer(csClient), "his");
    EXPECT_EQ(M().GetPersonHimHer(csClient), "him");
    // No spouse row: the opposite of the client.
    EXPECT_EQ(M().GetGender(csSpouse), geFemale);
    EXPECT_EQ(M().GetPersonHeShe(csSpouse), "she");
}

TEST_F(MasterTest, AccessorsWithoutRowsGiveTheirDefaults)
{
    M().LoadFile(InsertClient("Ann", "Able"));
    EXPECT_EQ(M().SpouseDOB(), EncodeDate(1980, 1, 1));
    EXPECT_FALSE(M().SpouseDOBValid());
    EXPECT_EQ(M().GetPersonID(csSpouse), 0);
    EXPECT_EQ(M().GetPersonSalutation(csSpouse), "");
    Run(QStringLiteral("delete from PERSONINFO where CLIENT_ID=%1").arg(M().ClientID()));
    EXPECT_EQ(M().ClientDOB(), 0);
    EXPECT_EQ(M().ClientRetireAge(), 65);
    EXPECT_EQ(M().GetPersonRetireMonth(csClient), moJanuary);
    EXPECT_EQ(M().GetGender(csClient), geFemale);
    EXPECT_EQ(M().GetGender(csSpouse), geMale);
    EXPECT_EQ(M().GetDOB(csClient), EncodeDate(1980, 1, 1));
    EXPECT_EQ(M().GetPersonTypeByID(-5), csClient);
}

TEST_F(MasterTest, RetireMonthReadsAsAMonth)
{
    M().LoadFile(InsertClient("Ann", "Able"));
    const int person = M().GetPersonID(csClient);
    const struct
    {
        const char* Stored;
        TMonth Month;
    } cases[] = {{"12", moDecember}, {"1", moJanuary}, {"7", moJuly}, {"null", moJanuary}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        Run(QStringLiteral("update PERSONINFO set RETIREMONTH=%1 where PERSON_ID=%2").arg(c.Stored).arg(person));
        EXPECT_EQ(M().GetPersonRetireMonth(csClient), c.Month);
    }
}

TEST_F(MasterTest, TheSSNIsMaskedOnlyForDisplay)
{
    const struct
    {
        const char* Stored;
        const char* Shown;
    } cases[] = {
        {"123456789", "12345XXXX"},
        {"123-45-6789", "123-45-XXXX"},
        {"123456789   ", "12345XXXX"},
        {"12345", "12345"},
        {"1234", "1234"},
        {"abcdef", "abcdef"},
        {"", ""},
    };
    M().LoadFile(InsertClient("Ann", "Able"));
    TFBDataSet& master = M().dsqMaster();
    TFBField& ssn = master.FieldByName("SSN");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        Run(QStringLiteral("update CLIENTINFO set SSN='%1' where CLIENT_ID=%2").arg(c.Stored).arg(M().ClientID()));
        M().RefreshData();
        EXPECT_EQ(ssn.DisplayText(), c.Shown);
        EXPECT_EQ(ssn.Text(), c.Stored);
    }

    // Editing starts from the real number, so posting keeps it.
    Run(QStringLiteral("update CLIENTINFO set SSN='123456789' where CLIENT_ID=%1").arg(M().ClientID()));
    M().RefreshData();
    master.Edit();
    ssn.SetAsString(ssn.Text());
    master.FieldByName("City").SetAsString("Dayton");
    M().SaveData();
    EXPECT_EQ(Text(QStringLiteral("select SSN from CLIENTINFO where CLIENT_ID=%1").arg(M().ClientID())), "123456789");
}

TEST_F(MasterTest, SpouseDateOfBirthIsKeptInStepWithTheClientRow)
{
    M().LoadFile(InsertClient("John", "Doe", "Jane"));
    TFBDataSet& client = M().dsqClient();
    TFBDataSet& spouse = M().dsqSpouse();
    // A spouse date of birth already on the client row seeds the new spouse row,
    // without the new row writing back to the client row.
    client.Edit();
    client.FieldByName("SpouseDOB").SetAsDateTime(EncodeDate(1970, 2, 3));
    client.Post();
    M().SetHasSpouse(true);
    M().RefreshData();
    EXPECT_EQ(spouse.FieldByName("DOB").AsDateTime(), EncodeDate(1970, 2, 3));
    EXPECT_EQ(client.State(), TDataSetState::dsBrowse);

    spouse.Edit();
    spouse.FieldByName("DOB").SetAsDateTime(EncodeDate(1972, 5, 6));
    EXPECT_EQ(client.FieldByName("SpouseDOB").AsDateTime(), EncodeDate(1972, 5, 6));
    // A date outside the accepted range clears the copy.
    spouse.FieldByName("DOB").SetAsDateTime(EncodeDate(1890, 1, 1));
    EXPECT_TRUE(client.FieldByName("SpouseDOB").IsNull());
    spouse.FieldByName("DOB").SetAsDateTime(EncodeDate(1975, 7, 8));
    // And the other way round.
    client.FieldByName("SpouseDOB").SetAsDateTime(EncodeDate(1976, 8, 9));
    EXPECT_EQ(spouse.FieldByName("DOB").AsDateTime(), EncodeDate(1976, 8, 9));
    M().SaveData();
    EXPECT_EQ(M().SpouseDOB(), EncodeDate(1976, 8, 9));
    EXPECT_EQ(Text(QStringLiteral("select SPOUSEDOB from PERSONINFO where PERSON_TYPE_ID=0 and CLIENT_ID=%1").arg(M().ClientID())).left(10),
              Text(QStringLiteral("select DOB from PERSONINFO where PERSON_TYPE_ID=1 and CLIENT_ID=%1").arg(M().ClientID())).left(10));
}

TEST_F(MasterTest, CalculatedFieldsDescribeNamesAgesAndRetirement)
{
    Run("delete from CLIENTINFO");
    const int id = InsertClient("John", "Doe", "Jane");
    Run(QStringLiteral("update CLIENTINFO set CITY='Dayton', STATE='OH', ZIP='45402', ADDRESS='1 Main St' where CLIENT_ID=%1").arg(id));
    M().LoadFile(id);
    TFBDataSet& master = M().dsqMaster();
    EXPECT_EQ(master.FieldByName("FullName").AsString(), "John Doe");
    EXPECT_EQ(master.FieldByName("CityStateZip").AsString(), TextRoutines::CityStateZipText("Dayton", "OH", "45402"));
    EXPECT_EQ(master.FieldByName("FullAddress").AsString(), M().FullAddress());
    EXPECT_TRUE(M().FullAddress().startsWith("1 Main St"));
    EXPECT_EQ(master.FieldByName("Client_Id").DisplayLabel(), "ID");
    EXPECT_EQ(master.FieldByName("State").DisplayLabel(), "State Abbr.");

    TFBDataSet& client = M().dsqClient();
    client.Edit();
    client.FieldByName("DOB").SetAsDateTime(EncodeDate(1966, 6, 15));
    client.FieldByName("RetireAge").SetAsInteger(65);
    client.FieldByName("RetireMonth").SetAsInteger(12);
    client.Post();
    EXPECT_EQ(client.FieldByName("FirstName").AsString(), "John");
    EXPECT_EQ(client.FieldByName("FullName").AsString(), "John Doe");
    EXPECT_DOUBLE_EQ(client.FieldByName("CurrAgeCalc").AsFloat(), 60.0); // today is the 60th birthday
    EXPECT_EQ(client.FieldByName("RetireDateCalc").AsDateTime(), EncodeDate(2031, 12, 31));
    EXPECT_GT(client.FieldByName("YearsUntilRetireCalc").AsFloat(), 5.5);
    EXPECT_FALSE(client.FieldByName("RetireAgeDescrip").AsString().isEmpty());
    EXPECT_EQ(client.FieldByName("CurrAgeDescripCalc").AsString(), GetYearsDescription(60.0, true, false, true));

    M().SetHasSpouse(true);
    M().RefreshData();
    EXPECT_EQ(M().dsqSpouse().FieldByName("FirstName").AsString(), "Jane");
    EXPECT_EQ(M().dsqSpouse().FieldByName("FullName").AsString(), "Jane Doe");
    // A retirement date in the past leaves nothing until retirement.
    client.Edit();
    client.FieldByName("RetireAge").SetAsInteger(55);
    client.Post();
    EXPECT_DOUBLE_EQ(client.FieldByName("YearsUntilRetireCalc").AsFloat(), 0.0);
}

TEST_F(MasterTest, ARemappedPlanIdWaitsForTheSave)
{
    const int id = InsertClient("Ann", "Able");
    Run(QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, PENSIONPLAN_ID) values (%1, 0, 212)").arg(id));
    MasterServices().PensionPlanMappingId = [](int aID) { return aID == 212 ? 312 : aID; };
    M().LoadFile(id);
    EXPECT_TRUE(M().EditingData());
    EXPECT_EQ(M().dsqClient().FieldByName("PensionPlan_ID").AsInteger(), 312);
    EXPECT_EQ(Count(QStringLiteral("select PENSIONPLAN_ID from PERSONINFO where CLIENT_ID=%1").arg(id)), 212);
    M().SaveData();
    EXPECT_EQ(Count(QStringLiteral("select PENSIONPLAN_ID from PERSONINFO where CLIENT_ID=%1").arg(id)), 312);
}

TEST_F(MasterTest, NewPersonRowsGetTheInstalledDefaultsThenTheirOwnValues)
{
    MasterServices().InitializePerson = [](TFBDataSet& aDS) {
        aDS.FieldByName("RetireAge").SetAsInteger(67);
        aDS.FieldByName("Person_Type_Id").SetAsInteger(1); // overwritten by the person type
    };
    M().LoadFile(InsertClient("Ann", "Able"));
    EXPECT_EQ(M().ClientRetireAge(), 67);
    EXPECT_EQ(M().dsqClient().FieldByName("Person_Type_Id").AsInteger(), csClient);
    EXPECT_EQ(M().GetPersonRetireAge(csSpouse), 65);
    EXPECT_DOUBLE_EQ(M().ClientCalculatedRetireLifeExpect(), 0.0); // no tables installed
    MasterServices().NeutralLifeExpectancy = [](double aAge) { return 90.0 - aAge; };
    EXPECT_DOUBLE_EQ(M().ClientCalculatedRetireLifeExpect(), 23.0);
}

TEST_F(MasterTest, ClientNamesComeInTheOrderAsked)
{
    const int a = InsertClient("Ann", "Able");
    const int b = InsertClient("Bob", "Baker", "Bea");
    const int empty = InsertClient("", "");
    const int c = InsertClient("Cal", "Cole");
    const auto names = M().GetClientNames({c, empty, a, 999999, b});
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].ClientID, c);
    EXPECT_EQ(names[0].Name, "Cal Cole");
    EXPECT_EQ(names[1].ClientID, a);
    EXPECT_EQ(names[2].Name, "Bob & Bea Baker");
    EXPECT_TRUE(M().GetClientNames({}).empty());
}

TEST_F(MasterTest, UpdateClientUpdateDateTimeStampsNow)
{
    M().LoadFile(InsertClient("Ann", "Able"));
    M().UpdateClientUpdateDateTime();
    EXPECT_EQ(M().dsqMaster().FieldByName("Updated_DateTime").AsDateTime(), Clock::Now());
    EXPECT_FALSE(M().EditingData());
    EXPECT_TRUE(Text(QStringLiteral("select UPDATED_DATETIME from CLIENTINFO where CLIENT_ID=%1").arg(M().ClientID())).startsWith("2026-06-15"));
}

} // namespace

// The module's housekeeping knows the open client: the user's answer deletes
// another client, never the one open in the module.
TEST_F(MasterTest, HousekeepingNeverDeletesTheClientOpenInTheModule)
{
    const int open = InsertClient("Open", "Client");
    const int other = InsertClient("Other", "Client");
    M().LoadFile(open);
    ASSERT_EQ(M().ClientID(), open);
    int asked = 0;
    M().OnShowBox = [&](TMasterBoxKind, const QString&, const QString&) {
        ++asked;
        return true;
    };
    EXPECT_FALSE(M().Housekeeping().DeleteClient(open));
    EXPECT_TRUE(M().Housekeeping().DeleteClient(other));
    EXPECT_GE(asked, 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CLIENTINFO where CLIENT_ID=%1").arg(open)), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CLIENTINFO where CLIENT_ID=%1").arg(other)), 0);
}
