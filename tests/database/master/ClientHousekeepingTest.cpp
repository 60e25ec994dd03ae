#include "../lists/FreshClientDB.h"

#include "database/master/ClientHousekeeping.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBError.h"

#include <QLocale>
#include <algorithm>
#include <vector>

namespace {

struct TAsked
{
    QString Text;
    QString Caption;
    THousekeepingAsk Kind;
};

class HousekeepingTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        Run("delete from CLIENTINFO");
        H = std::make_unique<TClientHousekeeping>(DB());
        H->OnConfirm = [this](const QString& aText, const QString& aCaption, THousekeepingAsk aKind) {
            Asked.push_back({aText, aCaption, aKind});
            return Answer;
        };
        H->OnMessage = [this](const QString& aText) { Messages << aText; };
        H->OnErrorBox = [this](const QString& aText, const QString& aCaption) { Errors << aCaption + ": " + aText; };
        H->OnProgress = [this](const THousekeepingProgress& aProgress) { Progress.push_back(aProgress); };
        H->OnProgressDone = [this] { ++ProgressClosed; };
    }
    void TearDown() override
    {
        H.reset();
        FreshClientDBTest::TearDown();
    }
    bool ClientExists(int aID) { return Count("select count(*) from CLIENTINFO where CLIENT_ID = :P1", {aID}) == 1; }
    int Clients() { return Count("select count(*) from CLIENTINFO"); }
    int AddGroup(const QString& aName, std::vector<int> aMembers)
    {
        return H->AddGroupWithClients(aName, aMembers);
    }
    static TIntegerList Ids(std::initializer_list<int> aIDs)
    {
        TIntegerList list;
        list.AssignFromArray(aIDs);
        return list;
    }
    QStringList Statuses() const
    {
        QStringList s;
        for (const auto& p : Progress)
            s << p.Status;
        return s;
    }

    std::unique_ptr<TClientHousekeeping> H;
    bool Answer = true;
    std::vector<TAsked> Asked;
    QStringList Messages;
    QStringList Errors;
    std::vector<THousekeepingProgress> Progress;
    int ProgressClosed = 0;
};

} // namespace

// ---------------------------------------------------------------- one client

TEST_F(HousekeepingTest, DeleteClientAsksWithTheNamesAndTakesEverythingTheClientOwns)
{
    const int keep = AddClient("Keeper");
    const int gone = AddClient("Smith", "John", "Jane");
    const int person = Count("select PERSON_ID from PERSONINFO where CLIENT_ID = :P1", {gone});
    const int employer = Run("insert into EMPLOYERINFO (EMPLOYER_NAME) values ('Acme') returning EMPLOYER_ID").toInt();
    Run("insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID) values (:P1, :P2)", {person, employer});
    Run("insert into CLIENTNOTES (CLIENT_ID, NOTE) values (:P1, 'call back')", {gone});
    Run("insert into CALCULATORUSELOG (CLIENT_ID, DETAILS) values (:P1, 'used')", {gone});
    Run("insert into CALCULATORUSELOG (CLIENT_ID, DETAILS) values (:P1, 'used')", {keep});
    Run("insert into ACTINFO (CLIENT_ID, ACTTYPE_ID, ACTNAME) values (:P1, 3, 'Term life')", {gone});
    Run("insert into PAPERTRAILINFO (CLIENT_ID, IMAGE) values (:P1, 'PNG')", {gone});
    Run("insert into REPORTARCHIVE (CLIENT_ID, PRINT_ARCHIVE) values (:P1, 'PDF')", {gone});
    H->SetOpenClientID(keep);

    ASSERT_TRUE(H->DeleteClient(gone));
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "Do you want to delete \r\"Smith, John, Jane\"?");
    EXPECT_EQ(Asked[0].Kind, THousekeepingAsk::Information);
    EXPECT_FALSE(ClientExists(gone));
    EXPECT_TRUE(ClientExists(keep));
    const struct
    {
        const char* Sql;
        int Left;
    } owned[] = {
        {"select count(*) from PERSONINFO where CLIENT_ID = :P1", 0},
        {"select count(*) from CLIENTNOTES where CLIENT_ID = :P1", 0},
        {"select count(*) from CALCULATORUSELOG where CLIENT_ID = :P1", 0},
        {"select count(*) from ACTINFO where CLIENT_ID = :P1", 0},
        {"select count(*) from PAPERTRAILINFO where CLIENT_ID = :P1", 0},
        {"select count(*) from REPORTARCHIVE where CLIENT_ID = :P1", 0},
    };
    for (const auto& o : owned)
        EXPECT_EQ(Count(o.Sql, {gone}), o.Left) << o.Sql;
    EXPECT_EQ(Count("select count(*) from PAYCHECKINFO"), 0);
    EXPECT_EQ(Count("select count(*) from EMPLOYERINFO"), 1);  // shared, stays
    EXPECT_EQ(Count("select count(*) from CALCULATORUSELOG where CLIENT_ID = :P1", {keep}), 1);
}

TEST_F(HousekeepingTest, DeleteClientRefusesTheOpenClientTheLastClientAndANo)
{
    const int a = AddClient("Alder");
    H->SetOpenClientIDSource([&a] { return a; });
    EXPECT_FALSE(H->DeleteClient(a));
    EXPECT_EQ(Messages, QStringList{"Can not delete the active file."});

    H->SetOpenClientID(0);
    EXPECT_FALSE(H->DeleteClient(a));
    EXPECT_EQ(Messages.last(), "Unable to delete record. Database must contain at least one client.");
    EXPECT_TRUE(Asked.empty());

    const int b = AddClient("Birch");
    Answer = false;
    EXPECT_FALSE(H->DeleteClient(b));
    EXPECT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "Do you want to delete \r\"Birch, Pat\"?");
    EXPECT_EQ(Clients(), 2);

    // Without a question handler nothing is deleted.
    H->OnConfirm = nullptr;
    EXPECT_FALSE(H->DeleteClient(b));
    EXPECT_EQ(Clients(), 2);

    try {
        H->DeleteClient(987654);
        ADD_FAILURE() << "a missing client was not reported";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Unable to locate client file id 987654");
    }
}

// ---------------------------------------------------------------- many clients

TEST_F(HousekeepingTest, DeleteClientsLeavesTheOpenClientAndReportsProgress)
{
    std::vector<int> ids;
    for (const char* name : {"A", "B", "C", "D"})
        ids.push_back(AddClient(name));
    H->SetOpenClientID(ids[1]);

    ASSERT_TRUE(H->DeleteClients(Ids({ids[0], ids[1], ids[2]})));
    EXPECT_EQ(Messages, QStringList{"Can not delete the active file."});
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "Do you want to delete 2 client file(s)? Warning: Process is not reversible.");
    EXPECT_EQ(Asked[0].Kind, THousekeepingAsk::Warning);
    EXPECT_FALSE(ClientExists(ids[0]));
    EXPECT_TRUE(ClientExists(ids[1]));
    EXPECT_FALSE(ClientExists(ids[2]));
    EXPECT_TRUE(ClientExists(ids[3]));
    EXPECT_EQ(Statuses(), QStringList({"Deleting Client 1 of 2", "Deleting Client 1 of 2", "Deleting Client 2 of 2"}));
    EXPECT_EQ(Progress.front().Title, "Deleting Clients");
    EXPECT_EQ(Progress.back().Progress, 100);
    EXPECT_EQ(ProgressClosed, 1);
}

TEST_F(HousekeepingTest, DeleteClientsCountsTheFilesWithThousandsSeparators)
{
    const TFormatLocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const int a = AddClient("A");
    const int b = AddClient("B");
    AddClient("C");
    std::vector<int> ids{a, b};
    for (int i = 0; i < 1498; ++i)
        ids.push_back(900000 + i);  // no such clients
    TIntegerList list;
    list.AssignFromArray(ids);

    ASSERT_TRUE(H->DeleteClients(list));
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "Do you want to delete 1,500 client file(s)? Warning: Process is not reversible.");
    EXPECT_EQ(Progress.front().Status, "Deleting Client 1 of 1500");
    EXPECT_EQ(Clients(), 1);
}

TEST_F(HousekeepingTest, DeleteClientsNeverEmptiesTheDatabaseAndAnErrorDeletesNothing)
{
    const int a = AddClient("A");
    const int b = AddClient("B");
    EXPECT_FALSE(H->DeleteClients(Ids({a, b})));
    EXPECT_EQ(Messages, QStringList{"Unable to delete record. Database must contain at least one client."});
    EXPECT_TRUE(Asked.empty());
    EXPECT_FALSE(H->DeleteClients(Ids({})));

    Answer = false;
    const int c = AddClient("C");
    EXPECT_FALSE(H->DeleteClients(Ids({a, b})));
    EXPECT_EQ(Clients(), 3);

    // A row of another table that holds on to client b makes the delete fail
    // half-way: the error is shown and a stays too.
    Answer = true;
    Run("create table HOLDER (CLIENT_ID integer references CLIENTINFO (CLIENT_ID))");
    Run("insert into HOLDER (CLIENT_ID) values (:P1)", {b});
    EXPECT_FALSE(H->DeleteClients(Ids({a, b})));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith("Client files not deleted: An exception occurred deleting the client file(s): "));
    EXPECT_TRUE(Errors[0].contains("\r\rClent files not deleted. (")) << Errors[0].toStdString();
    EXPECT_TRUE(ClientExists(a));
    EXPECT_TRUE(ClientExists(b));
    EXPECT_TRUE(ClientExists(c));
    EXPECT_EQ(ProgressClosed, 1);
}

// ---------------------------------------------------------------- groups

TEST_F(HousekeepingTest, GroupsAreCreatedListedAndAskedAbout)
{
    const int a = AddClient("A");
    const int b = AddClient("B");
    const int c = AddClient("C");
    EXPECT_FALSE(H->HasGroups());
    const int zeta = AddGroup("Zeta", {a, b});
    const int alone = AddGroup("Alone", {c});  // one member is a group too
    const int empty = AddGroup("Empty", {});
    EXPECT_TRUE(H->HasGroups());

    TZARQGroups groups;
    H->GetGroups(groups);
    ASSERT_EQ(groups.Count(), 3);
    EXPECT_EQ(groups[0].Name(), "Alone");
    EXPECT_EQ(groups[0].ID(), alone);
    EXPECT_EQ(groups[1].Name(), "Empty");
    EXPECT_EQ(groups[2].ID(), zeta);
    EXPECT_GT(groups[2].DateTime(), 0);

    TIntegerList members;
    H->GetGroupClientIDs(zeta, members);
    EXPECT_EQ(members.Count(), 2);
    EXPECT_TRUE(members.ValueExists(a) && members.ValueExists(b));
    H->GetGroupClientIDs(alone, members);
    EXPECT_EQ(members.CommaText(), QString::number(c));
    H->GetGroupClientIDs(empty, members);
    EXPECT_EQ(members.Count(), 0);

    const struct
    {
        TIntegerList Clients;
        TIntegerList Groups;
        bool In;
    } cases[] = {
        {Ids({a}), Ids({zeta}), true},
        {Ids({c}), Ids({zeta}), false},
        {Ids({c, b}), Ids({empty, zeta}), true},
        {Ids({a, b, c}), Ids({empty}), false},
        {Ids({a}), Ids({}), false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(H->AreClientsInGroups(k.Clients, k.Groups), k.In) << k.Clients.CommaText().toStdString() << " in "
                                                                   << k.Groups.CommaText().toStdString();
    EXPECT_TRUE(H->IsClientInGroups(c, Ids({alone})));
    EXPECT_FALSE(H->IsClientInGroups(c, Ids({zeta, empty})));
}

TEST_F(HousekeepingTest, DeleteGroupWithItsClientsKeepsTheOpenClient)
{
    const int open = AddClient("Open");
    const int a = AddClient("A");
    const int outside = AddClient("Outside");
    const int group = AddGroup("Plumbers", {open, a});
    H->SetOpenClientID(open);

    ASSERT_TRUE(H->DeleteGroup(group, true));
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "You are about to delete the group \"Plumbers\" AND all 1 client's associated with that "
                             "group. Continue?\r\rNote: This can NOT be undone.");
    EXPECT_EQ(Asked[0].Caption, "Confirm to delete Group and Clients");
    EXPECT_TRUE(ClientExists(open));
    EXPECT_FALSE(ClientExists(a));
    EXPECT_TRUE(ClientExists(outside));
    EXPECT_EQ(Count("select count(*) from GROUPINFO"), 0);
    EXPECT_EQ(Count("select count(*) from CLIENTGROUPLIST"), 0);
    EXPECT_EQ(Progress.front().Title, "Delete Group and Clients");
    EXPECT_EQ(Statuses().last(), "Deleting Client 1 of 1");
    EXPECT_EQ(ProgressClosed, 1);

    EXPECT_FALSE(H->DeleteGroup(group, true));  // gone: no question
    EXPECT_EQ(Asked.size(), 1u);
}

TEST_F(HousekeepingTest, DeleteGroupAloneKeepsItsClientsAndANoKeepsEverything)
{
    const int a = AddClient("A");
    const int b = AddClient("B");
    const int group = AddGroup("Golfers", {a, b});
    Answer = false;
    EXPECT_FALSE(H->DeleteGroup(group, false));
    EXPECT_FALSE(H->DeleteGroup(group, true));
    EXPECT_EQ(Count("select count(*) from GROUPINFO"), 1);
    EXPECT_EQ(Clients(), 2);

    Answer = true;
    ASSERT_TRUE(H->DeleteGroup(group, false));
    EXPECT_EQ(Asked.back().Text, "Confirm the deletion of the group \"Golfers\".\r\nNote: The client files associated "
                                 "with this group will NOT be deleted.");
    EXPECT_EQ(Count("select count(*) from GROUPINFO"), 0);
    EXPECT_EQ(Count("select count(*) from CLIENTGROUPLIST"), 0);
    EXPECT_EQ(Clients(), 2);

    // A group holding every client, none of them open, keeps them all.
    const int all = AddGroup("Everyone", {a, b});
    EXPECT_FALSE(H->DeleteGroup(all, true));
    EXPECT_EQ(Messages.last(), "Unable to delete record. Database must contain at least one client.");
    EXPECT_EQ(Clients(), 2);
    EXPECT_EQ(Count("select count(*) from GROUPINFO"), 1);
}

TEST_F(HousekeepingTest, DeleteGroupsNamesThemAllAndNeverDeletesTheOpenClient)
{
    const int open = AddClient("Open");
    const int a = AddClient("A");
    const int b = AddClient("B");
    const int c = AddClient("C");
    const int first = AddGroup("Anglers", {open, a});
    const int second = AddGroup("Bakers", {b});
    const int kept = AddGroup("Cooks", {c});
    H->SetOpenClientID(open);

    ASSERT_TRUE(H->DeleteGroups(Ids({first, second}), true));
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "You are about to delete the group(s) \"Anglers, Bakers\" AND all client's associated "
                             "with those group(s). Continue?\r\rNote: This can NOT be undone.");
    EXPECT_EQ(Asked[0].Caption, "Confirm to delete Group(s) and Clients");
    EXPECT_TRUE(ClientExists(open));
    EXPECT_FALSE(ClientExists(a));
    EXPECT_FALSE(ClientExists(b));
    EXPECT_TRUE(ClientExists(c));
    EXPECT_EQ(Count("select count(*) from GROUPINFO where GROUP_ID = :P1", {kept}), 1);
    EXPECT_EQ(Count("select count(*) from GROUPINFO"), 1);
    EXPECT_EQ(Statuses(), QStringList({"", "Deleting Group 1 of 2", "Deleting Group 1 of 2, Deleting Client 1 of 1",
                                       "Deleting Group 2 of 2", "Deleting Group 2 of 2, Deleting Client 1 of 1"}));
    EXPECT_EQ(Progress.back().Progress, 100);
    EXPECT_EQ(Progress.back().Progress2, 100);
    EXPECT_EQ(ProgressClosed, 1);
}

TEST_F(HousekeepingTest, DeleteGroupsWithoutClientsOrAnsweredNoLeavesTheClients)
{
    const int a = AddClient("A");
    const int b = AddClient("B");
    const int g1 = AddGroup("One", {a});
    const int g2 = AddGroup("Two", {b});
    Answer = false;
    EXPECT_FALSE(H->DeleteGroups(Ids({g1, g2}), false));
    EXPECT_EQ(Asked.back().Caption, "Confirm to delete Group(s)");
    EXPECT_EQ(Asked.back().Text, "Confirm the deletion of the group(s) \"One, Two\".\r\nNote: The client files "
                                 "associated with this group will NOT be deleted.");
    EXPECT_EQ(Count("select count(*) from GROUPINFO"), 2);

    Answer = true;
    // Both groups together hold every client: refused, nothing written.
    EXPECT_FALSE(H->DeleteGroups(Ids({g1, g2}), true));
    EXPECT_EQ(Count("select count(*) from GROUPINFO"), 2);

    ASSERT_TRUE(H->DeleteGroups(Ids({g2}), false));
    EXPECT_EQ(Count("select count(*) from GROUPINFO"), 1);
    EXPECT_EQ(Clients(), 2);
}

// ---------------------------------------------------------------- social security numbers

TEST_F(HousekeepingTest, SSNLookupFindsClientAndSpouseNumbers)
{
    const int a = AddClient("A");
    const int b = AddClient("B");
    Run("update CLIENTINFO set SSN = '111-22-3333' where CLIENT_ID = :P1", {a});
    Run("update CLIENTINFO set SPOUSE_SSN = '999-88-7777' where CLIENT_ID = :P1", {b});
    const struct
    {
        const char* SSN;
        int Expected;
    } cases[] = {
        {"", -1},
        {"111-22-3333", a},
        {"999-88-7777", b},
        {"123-45-6789", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(H->SSNExists(c.SSN), c.Expected) << c.SSN;
}

TEST_F(HousekeepingTest, HasSSNumbersIgnoresEmptyAndBlankTexts)
{
    const int a = AddClient("A");
    const struct
    {
        const char* Update;
        bool Has;
    } cases[] = {
        {"update CLIENTINFO set SSN = NULL, SPOUSE_SSN = NULL", false},
        {"update CLIENTINFO set SSN = '', SPOUSE_SSN = ''", false},
        {"update CLIENTINFO set SSN = '   ', SPOUSE_SSN = NULL", false},
        {"update CLIENTINFO set SSN = '', SPOUSE_SSN = '123456789'", true},
        {"update CLIENTINFO set SSN = '123456789', SPOUSE_SSN = NULL", true},
    };
    for (const auto& c : cases) {
        Run(c.Update);
        EXPECT_EQ(H->HasSSNumbers(), c.Has) << c.Update;
    }
    H->EraseSSNs();
    EXPECT_FALSE(H->HasSSNumbers());
    EXPECT_EQ(Count("select count(*) from CLIENTINFO where SSN is null and SPOUSE_SSN is null and CLIENT_ID = :P1", {a}), 1);
}

// ---------------------------------------------------------------- anonymising

TEST_F(HousekeepingTest, ClearPersonalDataLeavesNothingThatNamesAPerson)
{
    const int couple = AddClient("Smith", "John", "Jane");
    const int single = AddClient("Jones", "Ann");
    Run("update CLIENTINFO set SPOUSE_LASTNAME = 'Doe', SSN = '111223333', SPOUSE_SSN = '444556666', ADDRESS = '1 Elm St',"
        " CITY = 'Springfield', STATE = 'IL', ZIP = '62701', FAX = '5551', HOMEPHONE = '5552', MOBILEPHONE = '5553',"
        " WORKPHONE = '5554', CLIENT_NUMBER = 'C-17', CUSTOM1 = 'x', CUSTOM2 = 'y', CUSTOM3 = 'z', MARITAL_STATUS = 0"
        " where CLIENT_ID = :P1", {couple});
    Run("update PERSONINFO set DOB = '1960-05-01', SPOUSEDOB = '1962-07-04', EMAIL = 'j@example.com', DEARNAME = 'Johnny',"
        " SALUTATION = 'Mr.', MIDDLE_INITIAL = 'Q', CELLPHONE = '1', WORKPHONE = '2', WORKPHONEEXT = '3',"
        " CITIZENSHIP = 'US', COUNTRY_OF_RES = 'US', TSPPRETAXANNUITYOTHERDOB = '1990-01-01', ANNUALINCOME = 85000");
    const int person = Count("select PERSON_ID from PERSONINFO where CLIENT_ID = :P1", {couple});
    Run("insert into CLIENTNOTES (CLIENT_ID, NOTE) values (:P1, 'Son is at Yale')", {couple});
    Run("insert into REPORTARCHIVE (CLIENT_ID, PRINT_ARCHIVE) values (:P1, 'PDF bytes')", {couple});
    Run("insert into PAPERTRAILINFO (CLIENT_ID, DESCRIPTION, IMAGE) values (:P1, 'John''s screen', 'PNG')", {couple});
    const int fegli = Run("insert into FEGLIINFO (PERSON_ID) values (:P1) returning FEGLI_ID", {person}).toInt();
    Run("insert into FEGLIDEPENDENTINFO (FEGLI_ID, NAME, DOB) values (:P1, 'Timmy', '2010-03-03')", {fegli});
    Run("insert into STRETCHIRABENEINFO (CLIENT_ID, DOB) values (:P1, '2001-02-02')", {couple});
    Run("insert into RMDINFO (CLIENT_ID, BENESDOB) values (:P1, '1999-09-09')", {couple});
    Run("insert into EMPLOYERINFO (EMPLOYER_NAME, CONTACTNAME, CONTACTPHONE, CONTACTPHONEEXT, NOTES) values ('Acme', 'Bo', '5', '6', 'HR')");

    const QStringList cleared = H->ClearPersonalData();

    const auto name = [this](const char* aColumn, int aID) {
        return Value(QStringLiteral("select %1 from CLIENTINFO where CLIENT_ID = :P1").arg(QLatin1String(aColumn)), {aID}).toString();
    };
    const auto inTable = [](const QString& aName, std::span<const char* const> aTable) {
        return std::any_of(aTable.begin(), aTable.end(), [&](const char* n) { return aName == QLatin1String(n); });
    };
    for (const int id : {couple, single}) {
        EXPECT_TRUE(inTable(name("FIRSTNAME", id), TClientHousekeeping::FirstNames())) << name("FIRSTNAME", id).toStdString();
        EXPECT_TRUE(inTable(name("LASTNAME", id), TClientHousekeeping::LastNames())) << name("LASTNAME", id).toStdString();
    }
    EXPECT_TRUE(inTable(name("SPOUSENAME", couple), TClientHousekeeping::FirstNames()));
    EXPECT_TRUE(inTable(name("SPOUSE_LASTNAME", couple), TClientHousekeeping::LastNames()));
    EXPECT_TRUE(name("SPOUSENAME", single).isEmpty());
    EXPECT_TRUE(name("SPOUSE_LASTNAME", single).isEmpty());

    const char* const leftovers[] = {
        "select count(*) from CLIENTINFO where ADDRESS is not null or coalesce(SSN, SPOUSE_SSN, CITY, STATE, ZIP, FAX, HOMEPHONE,"
        " MOBILEPHONE, WORKPHONE, CLIENT_NUMBER, CUSTOM1, CUSTOM2, CUSTOM3) is not null",
        "select count(*) from PERSONINFO where coalesce(DOB, SPOUSEDOB, TSPPRETAXANNUITYOTHERDOB) is not null",
        "select count(*) from PERSONINFO where coalesce(EMAIL, DEARNAME, SALUTATION, MIDDLE_INITIAL, CELLPHONE, WORKPHONE,"
        " WORKPHONEEXT, CITIZENSHIP, COUNTRY_OF_RES) is not null",
        "select count(*) from CLIENTNOTES",
        "select count(*) from REPORTARCHIVE where PRINT_ARCHIVE is not null or ARCHIVEERASED <> 'T'",
        "select count(*) from PAPERTRAILINFO",
        "select count(*) from FEGLIDEPENDENTINFO where NAME is not null or DOB is not null",
        "select count(*) from STRETCHIRABENEINFO where DOB is not null",
        "select count(*) from RMDINFO where BENESDOB is not null",
        "select count(*) from EMPLOYERINFO where NOTES is not null or coalesce(CONTACTNAME, CONTACTPHONE, CONTACTPHONEEXT) is not null",
    };
    for (const char* sql : leftovers)
        EXPECT_EQ(Count(sql), 0) << sql;

    // Planning data stays.
    EXPECT_EQ(Count("select count(*) from PERSONINFO where ANNUALINCOME = 85000"), 2);
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE"), 1);
    EXPECT_EQ(Value("select EMPLOYER_NAME from EMPLOYERINFO").toString(), "Acme");

    // It says what it cleared, with the rows of each kind.
    EXPECT_EQ(cleared.size(), 9);
    EXPECT_TRUE(cleared.filter("Clients: names replaced").value(0).endsWith(": 2"));
    EXPECT_TRUE(cleared.filter("Client notes deleted").value(0).endsWith(": 1"));
    EXPECT_TRUE(cleared.filter("Screen captures deleted").value(0).endsWith(": 1"));
    EXPECT_TRUE(cleared.filter("Archived reports erased").value(0).endsWith(": 1"));
}

TEST(HousekeepingNamesTest, TheNameTablesHoldTheCommonNames)
{
    const auto first = TClientHousekeeping::FirstNames();
    const auto last = TClientHousekeeping::LastNames();
    ASSERT_EQ(first.size(), 201u);
    ASSERT_EQ(last.size(), 200u);
    EXPECT_STREQ(first[0], "Mary");
    EXPECT_STREQ(first[99], "Kayla");
    EXPECT_STREQ(first[100], "James");
    EXPECT_STREQ(first[199], "Johnny");
    EXPECT_STREQ(first[200], "Kayla");
    EXPECT_STREQ(last[0], "Smith");
    EXPECT_STREQ(last[199], "Hawkins");
    for (int i = 0; i < 50; ++i) {
        const QString f = TClientHousekeeping::RandomFirstName();
        EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const char* n) { return f == QLatin1String(n); }));
    }
}

// ---------------------------------------------------------------- counts and facts

TEST_F(HousekeepingTest, AddClientMakesAnEmptyRowOfTheAdviser)
{
    H->SetAgentID(7);
    const int id = H->AddClient();
    EXPECT_GT(id, 0);
    EXPECT_EQ(Count("select count(*) from CLIENTINFO where CLIENT_ID = :P1 and AGENT_ID = 7 and ENCRYPTED = 'F'", {id}), 1);
    EXPECT_EQ(Count("select count(*) from PERSONINFO where CLIENT_ID = :P1", {id}), 0);
    EXPECT_GT(H->AddClient(), id);
    EXPECT_EQ(H->ClientCount(), 2);
}

TEST_F(HousekeepingTest, CountCreatedLastDaysCountsFromTheStartOfTheDay)
{
    const Clock::TFixedClock clock(DateTime::EncodeDateTime(2026, 3, 10, 15, 30, 0));
    const struct
    {
        const char* Created;
    } rows[] = {{"2026-03-10 08:00:00"}, {"2026-03-03 00:00:00"}, {"2026-03-02 23:59:00"}, {nullptr}};
    for (const auto& r : rows) {
        const int id = AddClient("X");
        if (r.Created)
            Run("update CLIENTINFO set CREATED_DATETIME = :P1 where CLIENT_ID = :P2", {QString(r.Created), id});
    }
    const struct
    {
        int Days;
        int Count;
    } cases[] = {{0, 1}, {7, 2}, {8, 3}, {100000, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(H->CountCreatedLastDays(c.Days), c.Count) << c.Days;
    EXPECT_EQ(H->ClientCount(), 4);
}

TEST_F(HousekeepingTest, DatabaseFacts)
{
    EXPECT_EQ(H->DBVersion(), 1233);
    EXPECT_FALSE(H->CheckDBEncrypted());
    const int a = AddClient("A");
    Run("update PERSONINFO set ENCRYPTED = 'T'");
    EXPECT_TRUE(H->CheckDBEncrypted());
    Run("update PERSONINFO set ENCRYPTED = 'F'");
    Run("update CLIENTINFO set ENCRYPTED = 'T' where CLIENT_ID = :P1", {a});
    EXPECT_TRUE(H->CheckDBEncrypted());
    Run("delete from VERSIONINFO");
    EXPECT_EQ(H->DBVersion(), 0);
}
