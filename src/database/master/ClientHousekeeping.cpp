#include "database/master/ClientHousekeeping.h"

#include "foundation/types/Exceptions.h"
#include "database/access/DBAccess.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace {

// Common United States given names (100 female, 100 male, then the last
// female name once more) and surnames, by frequency.
const char* const KFirstNames[] = {
    // female
    "Mary", "Patricia", "Linda", "Barbara", "Elizabeth", "Jennifer", "Maria", "Susan", "Margaret",
    "Dorothy", "Lisa", "Nancy", "Karen", "Betty", "Helen", "Sandra", "Donna", "Carol", "Ruth",
    "Sharon", "Michelle", "Laura", "Sarah", "Kimberly", "Deborah", "Jessica", "Shirley", "Cynthia",
    "Angela", "Melissa", "Brenda", "Amy", "Anna", "Rebecca", "Virginia", "Kathleen", "Pamela",
    "Martha", "Debra", "Amanda", "Stephanie", "Carolyn", "Christine", "Marie", "Janet", "Catherine",
    "Frances", "Ann", "Joyce", "Diane", "Alice", "Julie", "Heather", "Teresa", "Doris", "Gloria",
    "Evelyn", "Jean", "Cheryl", "Mildred", "Katherine", "Joan", "Ashley", "Judith", "Rose",
    "Janice", "Kelly", "Nicole", "Judy", "Christina", "Kathy", "Theresa", "Beverly", "Denise",
    "Tammy", "Irene", "Jane", "Lori", "Rachel", "Marilyn", "Andrea", "Kathryn", "Louise", "Sara",
    "Anne", "Jacqueline", "Wanda", "Bonnie", "Julia", "Ruby", "Lois", "Tina", "Phyllis", "Norma",
    "Paula", "Diana", "Annie", "Lillian", "Emily", "Kayla",
    // male
    "James", "John", "Robert", "Michael", "William", "David", "Richard", "Charles", "Joseph",
    "Thomas", "Christopher", "Daniel", "Paul", "Mark", "Donald", "George", "Kenneth", "Steven",
    "Edward", "Brian", "Ronald", "Anthony", "Kevin", "Jason", "Matthew", "Gary", "Timothy", "Jose",
    "Larry", "Jeffrey", "Frank", "Scott", "Eric", "Stephen", "Andrew", "Raymond", "Gregory",
    "Joshua", "Jerry", "Dennis", "Walter", "Patrick", "Peter", "Harold", "Douglas", "Henry", "Carl",
    "Arthur", "Ryan", "Roger", "Joe", "Juan", "Jack", "Albert", "Jonathan", "Justin", "Terry",
    "Gerald", "Keith", "Samuel", "Willie", "Ralph", "Lawrence", "Nicholas", "Roy", "Benjamin",
    "Bruce", "Brandon", "Adam", "Harry", "Fred", "Wayne", "Billy", "Steve", "Louis", "Jeremy",
    "Aaron", "Randy", "Howard", "Eugene", "Carlos", "Russell", "Bobby", "Victor", "Martin",
    "Ernest", "Phillip", "Todd", "Jesse", "Craig", "Alan", "Shawn", "Clarence", "Sean", "Philip",
    "Chris", "Earl", "Jimmy", "Antonio", "Johnny",
    "Kayla",
};
static_assert(std::size(KFirstNames) == 201);

const char* const KLastNames[] = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Miller", "Davis", "Garcia", "Rodriguez",
    "Wilson", "Martinez", "Anderson", "Taylor", "Thomas", "Hernandez", "Moore", "Martin", "Jackson",
    "Thompson", "White", "Lopez", "Lee", "Gonzalez", "Harris", "Clark", "Lewis", "Robinson",
    "Walker", "Perez", "Hall", "Young", "Allen", "Sanchez", "Wright", "King", "Scott", "Green",
    "Baker", "Adams", "Nelson", "Hill", "Ramirez", "Campbell", "Mitchell", "Roberts", "Carter",
    "Phillips", "Evans", "Turner", "Torres", "Parker", "Collins", "Edwards", "Stewart", "Flores",
    "Morris", "Nguyen", "Murphy", "Rivera", "Cook", "Rogers", "Morgan", "Peterson", "Cooper",
    "Reed", "Bailey", "Bell", "Gomez", "Kelly", "Howard", "Ward", "Cox", "Diaz", "Richardson",
    "Wood", "Watson", "Brooks", "Bennett", "Gray", "James", "Reyes", "Cruz", "Hughes", "Price",
    "Myers", "Long", "Foster", "Sanders", "Ross", "Morales", "Powell", "Sullivan", "Russell",
    "Ortiz", "Jenkins", "Gutierrez", "Perry", "Butler", "Barnes", "Fisher", "Henderson", "Coleman",
    "Simmons", "Patterson", "Jordan", "Reynolds", "Hamilton", "Graham", "Kim", "Gonzales",
    "Alexander", "Ramos", "Wallace", "Griffin", "West", "Cole", "Hayes", "Chavez", "Gibson",
    "Bryant", "Ellis", "Stevens", "Murray", "Ford", "Marshall", "Owens", "McDonald", "Harrison",
    "Ruiz", "Kennedy", "Wells", "Alvarez", "Woods", "Mendoza", "Castillo", "Olson", "Webb",
    "Washington", "Tucker", "Freeman", "Burns", "Henry", "Vasquez", "Snyder", "Simpson", "Crawford",
    "Jimenez", "Porter", "Mason", "Shaw", "Gordon", "Wagner", "Hunter", "Romero", "Hicks", "Dixon",
    "Hunt", "Palmer", "Robertson", "Black", "Holmes", "Stone", "Meyer", "Boyd", "Mills", "Warren",
    "Fox", "Rose", "Rice", "Moreno", "Schmidt", "Patel", "Ferguson", "Nichols", "Herrera", "Medina",
    "Ryan", "Fernandez", "Weaver", "Daniels", "Stephens", "Gardner", "Payne", "Kelley", "Dunn",
    "Pierce", "Arnold", "Tran", "Spencer", "Peters", "Grant", "Knight", "Lane", "Riley", "Carroll",
    "Duncan", "Armstrong", "Elliott", "Willis", "Hawkins",
};
static_assert(std::size(KLastNames) == 200);

const QString KActiveFileMsg = QStringLiteral("Can not delete the active file.");
const QString KLastClientMsg =
    QStringLiteral("Unable to delete record. Database must contain at least one client.");

QString ClientStatus(int aIndex, int aCount)
{
    return QStringLiteral("Deleting Client %1 of %2").arg(aIndex).arg(aCount);
}

// Closes the progress window on every way out.
class TProgressWindow
{
public:
    explicit TProgressWindow(const std::function<void()>& aDone) : FDone(aDone) {}
    ~TProgressWindow()
    {
        if (FShown && FDone)
            FDone();
    }
    void Show() { FShown = true; }

private:
    const std::function<void()>& FDone;
    bool FShown = false;
};

void ReadGroupClientIDs(TFBTransaction& aTx, int aGroupID, std::vector<int>& aIDs)
{
    TFBStatement q(aTx, QStringLiteral("select Client_Id, Group_ID from ClientGroupList where Group_Id=:groupid"));
    q.ParamByName("groupid").SetInteger(aGroupID);
    for (q.Open(); !q.Eof(); q.Next())
        aIDs.push_back(q.FieldByName("Client_Id").AsInteger());
    q.Close();
}

// The ids without the open client and without repeats, in their order.
std::vector<int> DeletableIDs(const std::vector<int>& aIDs, int aOpenClientID, bool& aOpenClientLeftOut)
{
    std::vector<int> result;
    aOpenClientLeftOut = false;
    for (const int id : aIDs) {
        if (aOpenClientID > 0 && id == aOpenClientID) {
            aOpenClientLeftOut = true;
            continue;
        }
        if (std::find(result.begin(), result.end(), id) == result.end())
            result.push_back(id);
    }
    return result;
}

// Whether some client stays in the database after deleting aIDs.
bool ClientRemains(TFBTransaction& aTx, const std::vector<int>& aIDs)
{
    const std::unordered_set<int> doomed(aIDs.begin(), aIDs.end());
    TFBStatement q(aTx, QStringLiteral("select Client_Id from ClientInfo"));
    bool remains = false;
    for (q.Open(); !q.Eof() && !remains; q.Next())
        remains = !doomed.contains(q.Field(0).AsInteger());
    q.Close();
    return remains;
}

std::vector<int> ToVector(const TIntegerList& aList)
{
    return std::vector<int>(aList.begin(), aList.end());
}

// Runs an update or delete with every named parameter null; answers the rows changed.
int RunWithNulls(TFBTransaction& aTx, const QString& aSql)
{
    TFBStatement q(aTx, aSql);
    q.Prepare();
    for (int i = 0; i < q.ParamCount(); ++i)
        q.Param(i).SetNull();
    q.Execute();
    return int(q.RowsAffected());
}

} // namespace

TClientHousekeeping::TClientHousekeeping(TDBAccess& aDB) : FDB(aDB) {}

TClientHousekeeping::~TClientHousekeeping() = default;

void TClientHousekeeping::SetOpenClientID(int aClientID)
{
    FOpenClientID = [aClientID] { return aClientID; };
}

void TClientHousekeeping::SetOpenClientIDSource(std::function<int()> aSource)
{
    FOpenClientID = std::move(aSource);
}

void TClientHousekeeping::SetAgentID(int aAgentID)
{
    FAgentID = [aAgentID] { return aAgentID; };
}

void TClientHousekeeping::SetAgentIDSource(std::function<int()> aSource)
{
    FAgentID = std::move(aSource);
}

int TClientHousekeeping::OpenClientID() const
{
    return FOpenClientID ? FOpenClientID() : 0;
}

void TClientHousekeeping::Message(const QString& aText) const
{
    if (OnMessage)
        OnMessage(aText);
}

bool TClientHousekeeping::Confirm(const QString& aText, const QString& aCaption, THousekeepingAsk aKind) const
{
    return OnConfirm && OnConfirm(aText, aCaption, aKind);
}

// ---------------------------------------------------------------- clients

bool TClientHousekeeping::DeleteClient(int aClientID)
{
    if (aClientID == OpenClientID()) {
        Message(KActiveFileMsg);
        return false;
    }
    auto tx = FDB.CreateTransaction(false);
    if (FDB.GetRecordCount(tx.get(), QStringLiteral("ClientInfo")) <= 1) {
        Message(KLastClientMsg);
        return false;
    }
    QString name;
    {
        TFBStatement q(*tx, QStringLiteral("select Firstname,Lastname,spousename from ClientInfo where Client_Id=:clientid"));
        q.ParamByName("clientid").SetInteger(aClientID);
        q.Open();
        if (q.Eof())
            throw EDatabaseError(QStringLiteral("Unable to locate client file id %1").arg(aClientID));
        name = QStringLiteral("\r\"") + q.Field(1).AsString() + QStringLiteral(", ") + q.Field(0).AsString();
        const QString spouse = q.Field(2).AsString().trimmed();
        if (!spouse.isEmpty())
            name += QStringLiteral(", ") + q.Field(2).AsString();
        name += QLatin1Char('"');
        q.Close();
    }
    if (!Confirm(QStringLiteral("Do you want to delete ") + name + QLatin1Char('?'), QString(),
                 THousekeepingAsk::Information))
        return false;
    FDB.DeleteRecord(tx.get(), QStringLiteral("ClientInfo"), QStringLiteral("Client_Id"), aClientID);
    tx->Commit();
    return true;
}

bool TClientHousekeeping::DeleteClients(const TIntegerList& aClientIDs)
{
    if (aClientIDs.Count() == 0)
        return false;
    bool leftOut = false;
    const std::vector<int> ids = DeletableIDs(ToVector(aClientIDs), OpenClientID(), leftOut);
    if (leftOut)
        Message(KActiveFileMsg);
    if (ids.empty())
        return false;
    {
        auto tx = FDB.CreateTransaction(true);
        const bool remains = ClientRemains(*tx, ids);
        tx->Commit();
        if (!remains) {
            Message(KLastClientMsg);
            return false;
        }
    }
    const int n = int(ids.size());
    if (!Confirm(Format(QStringLiteral("Do you want to delete %.0n client file(s)? Warning: Process is not reversible."),
                        {double(n)}),
                 QString(), THousekeepingAsk::Warning))
        return false;
    try {
        TProgressWindow window(OnProgressDone);
        THousekeepingProgress progress{QStringLiteral("Deleting Clients"), ClientStatus(1, n), 0, 0};
        if (OnProgress)
            OnProgress(progress);
        window.Show();
        auto tx = FDB.CreateTransaction(false);
        int i = 0;
        FDB.DeleteRecords(tx.get(), QStringLiteral("ClientInfo"), QStringLiteral("Client_Id"), ids, [&] {
            ++i;
            progress.Progress = i * 100 / n;
            progress.Status = ClientStatus(i, n);
            if (OnProgress)
                OnProgress(progress);
        });
        tx->Commit();
        return true;
    } catch (const Exception& e) {
        if (OnErrorBox)
            OnErrorBox(QStringLiteral("An exception occurred deleting the client file(s): ") + e.Message() +
                           QStringLiteral("\r\rClent files not deleted. (") + ExceptionClassName(e) + QLatin1Char(')'),
                       QStringLiteral("Client files not deleted"));
        return false;
    }
}

int TClientHousekeeping::AddClient()
{
    auto tx = FDB.CreateTransaction(false);
    const int id = int(FDB.GeneratorValue(QStringLiteral("GEN_CLIENT_ID"), 1));
    TFBStatement q(*tx, TDBAccess::BuildInsert(QStringLiteral("ClientInfo"), QStringLiteral("Client_Id,Agent_Id,Encrypted")));
    q.ParamByName("Client_Id").SetInteger(id);
    q.ParamByName("Agent_Id").SetInteger(FAgentID ? FAgentID() : 0);
    q.ParamByName("Encrypted").SetString(QStringLiteral("F"));
    q.Execute();
    tx->Commit();
    return id;
}

int TClientHousekeeping::ClientCount()
{
    auto tx = FDB.CreateTransaction(true);
    const int n = FDB.GetRecordCount(tx.get(), QStringLiteral("ClientInfo"));
    tx->Commit();
    return n;
}

int TClientHousekeeping::CountCreatedLastDays(int aDays)
{
    const TDateTime limit = DateTime::DateOf(Clock::Today()) - aDays;
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select created_DateTime from clientinfo"));
    int n = 0;
    for (q.Open(); !q.Eof(); q.Next()) {
        const TDateTime created = q.Field(0).IsNull() ? 0 : q.Field(0).AsDateTime();
        if (created >= limit)
            ++n;
    }
    q.Close();
    tx->Commit();
    return n;
}

// ---------------------------------------------------------------- groups

void TClientHousekeeping::GetGroups(TZARQGroups& aGroups)
{
    aGroups.Clear();
    auto tx = FDB.CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("select Group_ID, Group_Name, Group_Date from GroupInfo order by Group_Name"));
    for (q.Open(); !q.Eof(); q.Next())
        aGroups.Add(q.Field(0).AsInteger(), q.Field(2).AsDateTime(), q.Field(1).AsString());
    q.Close();
    tx->Commit();
}

void TClientHousekeeping::GetGroupClientIDs(int aGroupID, TIntegerList& aClientIDs)
{
    aClientIDs.Clear();
    auto tx = FDB.CreateTransaction(false);
    std::vector<int> ids;
    ReadGroupClientIDs(*tx, aGroupID, ids);
    tx->Commit();
    for (const int id : ids)
        aClientIDs.Add(id);
}

int TClientHousekeeping::AddGroupWithClients(const QString& aGroupName, std::span<const int> aClientIds)
{
    auto tx = FDB.CreateTransaction(false);
    const int groupID = int(FDB.GeneratorValue(QStringLiteral("GEN_GROUP_ID"), 1));
    {
        TFBStatement q(*tx, TDBAccess::BuildInsert(QStringLiteral("GroupInfo"), QStringLiteral("Group_Id,Group_Name,Group_Date")));
        q.ParamByName("Group_Id").SetInteger(groupID);
        q.ParamByName("Group_Name").SetString(aGroupName);
        q.ParamByName("Group_Date").SetDateTime(Clock::Now());
        q.Execute();
    }
    TFBStatement member(*tx, TDBAccess::BuildInsert(QStringLiteral("ClientGroupList"), QStringLiteral("Group_Id,Client_Id")));
    for (const int id : aClientIds) {
        member.ParamByName("Group_Id").SetInteger(groupID);
        member.ParamByName("Client_Id").SetInteger(id);
        member.Execute();
    }
    tx->Commit();
    return groupID;
}

bool TClientHousekeeping::DeleteGroup(int aGroupID, bool aClientsInGroup)
{
    auto tx = FDB.CreateTransaction(false);
    QString groupName;
    {
        TFBStatement q(*tx, QStringLiteral("select Group_Id, Group_Name from GroupInfo where Group_Id=:groupid"));
        q.ParamByName("groupid").SetInteger(aGroupID);
        q.Open();
        if (q.Eof())
            return false;
        groupName = q.Field(1).AsString();
        q.Close();
    }
    if (aClientsInGroup) {
        std::vector<int> members;
        ReadGroupClientIDs(*tx, aGroupID, members);
        bool leftOut = false;
        const std::vector<int> ids = DeletableIDs(members, OpenClientID(), leftOut);
        if (!ids.empty() && !ClientRemains(*tx, ids)) {
            Message(KLastClientMsg);
            return false;
        }
        const int n = int(ids.size());
        if (!Confirm(Format(QStringLiteral("You are about to delete the group \"%s\" AND all %.0n client's associated "
                                           "with that group. Continue?\r\rNote: This can NOT be undone."),
                            {groupName, double(n)}),
                     QStringLiteral("Confirm to delete Group and Clients"), THousekeepingAsk::Warning))
            return false;
        TProgressWindow window(OnProgressDone);
        THousekeepingProgress progress{QStringLiteral("Delete Group and Clients"), QString(), 0, 0};
        if (OnProgress)
            OnProgress(progress);
        window.Show();
        if (n > 0) {
            int i = 0;
            FDB.DeleteRecords(tx.get(), QStringLiteral("ClientInfo"), QStringLiteral("Client_Id"), ids, [&] {
                ++i;
                progress.Status = ClientStatus(i, n);
                progress.Progress = i * 100 / n;
                if (OnProgress)
                    OnProgress(progress);
            });
        }
    } else if (!Confirm(Format(QStringLiteral("Confirm the deletion of the group \"%s\".\r\nNote: The client files "
                                              "associated with this group will NOT be deleted."),
                               {groupName}),
                        QStringLiteral("Confirm to delete Group"), THousekeepingAsk::Warning)) {
        return false;
    }
    FDB.DeleteRecord(tx.get(), QStringLiteral("GroupInfo"), QStringLiteral("Group_Id"), aGroupID);
    tx->Commit();
    return true;
}

bool TClientHousekeeping::DeleteGroups(const TIntegerList& aGroupIDs, bool aClientsInGroup)
{
    auto tx = FDB.CreateTransaction(false);
    QString names;
    {
        std::unique_ptr<TFBDataSet> ds = FDB.CreateDataset(tx.get(), QStringLiteral("GroupInfo"), QString());
        ds->Open();
        for (ds->First(); !ds->Eof(); ds->Next())
            if (aGroupIDs.ValueExists(ds->FieldByName(QStringLiteral("Group_Id")).AsInteger()))
                names += ds->FieldByName(QStringLiteral("Group_Name")).AsString() + QStringLiteral(", ");
        if (names.size() > 2)
            names.chop(2);
    }
    const int openClient = OpenClientID();
    std::vector<std::vector<int>> groupClients(size_t(aGroupIDs.Count()));
    if (aClientsInGroup) {
        std::vector<int> all;
        for (int k = 0; k < aGroupIDs.Count(); ++k) {
            std::vector<int> members;
            ReadGroupClientIDs(*tx, aGroupIDs[k], members);
            bool leftOut = false;
            groupClients[size_t(k)] = DeletableIDs(members, openClient, leftOut);
            all.insert(all.end(), groupClients[size_t(k)].begin(), groupClients[size_t(k)].end());
        }
        if (!all.empty() && !ClientRemains(*tx, all)) {
            Message(KLastClientMsg);
            return false;
        }
    }
    const bool yes = aClientsInGroup
        ? Confirm(Format(QStringLiteral("You are about to delete the group(s) \"%s\" AND all client's associated with "
                                        "those group(s). Continue?\r\rNote: This can NOT be undone."),
                         {names}),
                  QStringLiteral("Confirm to delete Group(s) and Clients"), THousekeepingAsk::Warning)
        : Confirm(Format(QStringLiteral("Confirm the deletion of the group(s) \"%s\".\r\nNote: The client files "
                                        "associated with this group will NOT be deleted."),
                         {names}),
                  QStringLiteral("Confirm to delete Group(s)"), THousekeepingAsk::Warning);
    if (!yes)
        return false;

    TProgressWindow window(OnProgressDone);
    THousekeepingProgress progress{QStringLiteral("Delete Group(s) and Clients"), QString(), 0, 0};
    if (OnProgress)
        OnProgress(progress);
    window.Show();
    const int n = aGroupIDs.Count();
    for (int k = 1; k <= n; ++k) {
        const QString groupStatus = QStringLiteral("Deleting Group %1 of %2").arg(k).arg(n);
        progress.Status = groupStatus;
        progress.Progress = k * 100 / n;
        progress.Progress2 = 0;
        if (OnProgress)
            OnProgress(progress);
        const std::vector<int>& ids = groupClients[size_t(k - 1)];
        if (aClientsInGroup && !ids.empty()) {
            const int m = int(ids.size());
            int j = 0;
            FDB.DeleteRecords(tx.get(), QStringLiteral("ClientInfo"), QStringLiteral("Client_Id"), ids, [&] {
                ++j;
                progress.Status = groupStatus + QStringLiteral(", Deleting Client %1 of %2").arg(j).arg(m);
                progress.Progress2 = j * 100 / m;
                if (OnProgress)
                    OnProgress(progress);
            });
        }
        FDB.DeleteRecord(tx.get(), QStringLiteral("GroupInfo"), QStringLiteral("Group_Id"), aGroupIDs[k - 1]);
    }
    tx->Commit();
    return true;
}

bool TClientHousekeeping::HasGroups()
{
    auto tx = FDB.CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("select first 1 Group_ID from GroupInfo"));
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    tx->Commit();
    return found;
}

bool TClientHousekeeping::IsClientInGroups(int aClientID, const TIntegerList& aGroupIDs)
{
    TIntegerList one;
    one.Add(aClientID);
    return AreClientsInGroups(one, aGroupIDs);
}

bool TClientHousekeeping::AreClientsInGroups(const TIntegerList& aClientIDs, const TIntegerList& aGroupIDs)
{
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select Client_Id,Group_Id from ClientGroupList"));
    bool found = false;
    for (q.Open(); !q.Eof() && !found; q.Next())
        found = aGroupIDs.ValueExists(q.Field(1).AsInteger()) && aClientIDs.ValueExists(q.Field(0).AsInteger());
    q.Close();
    tx->Commit();
    return found;
}

// ---------------------------------------------------------------- social security numbers

int TClientHousekeeping::SSNExists(const QString& aSSN)
{
    if (aSSN.isEmpty())
        return -1;
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select Client_Id from ClientInfo where SSN=:ssn or Spouse_SSN=:ssn"));
    q.ParamByName("ssn").SetString(aSSN);
    q.Open();
    const int id = q.Eof() ? 0 : q.Field(0).AsInteger();
    q.Close();
    tx->Commit();
    return id;
}

bool TClientHousekeeping::HasSSNumbers()
{
    // An empty or blank text is no number.
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select first 1 Client_Id from ClientInfo where trim(SSN) <> '' or trim(Spouse_SSN) <> ''"));
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    tx->Commit();
    return found;
}

void TClientHousekeeping::EraseSSNs()
{
    auto tx = FDB.CreateTransaction(false);
    RunWithNulls(*tx, QStringLiteral("update Clientinfo set SSN=:ssn,Spouse_SSN=:spousessn"));
    tx->Commit();
}

QStringList TClientHousekeeping::ClearPersonalData()
{
    QStringList cleared;
    const auto note = [&cleared](int aRows, const QString& aWhat) {
        cleared << QStringLiteral("%1: %2").arg(aWhat).arg(aRows);
    };
    auto tx = FDB.CreateTransaction(false);

    note(RunWithNulls(*tx, QStringLiteral(
             "update Personinfo set Email=:email,CellPhone=:cellphone,WorkPhone=:workphone,WorkPhoneExt=:workphoneext,"
             "Country_Of_Res=:countryofres,Citizenship=:citizenship,DOB=:dob,SpouseDOB=:spousedob,DearName=:dearname,"
             "Salutation=:salutation,Middle_Initial=:middleinitial,TSPPreTaxAnnuityOtherDOB=:tsppretaxdob,"
             "TSPRothAnnuityOtherDOB=:tsprothdob")),
         QStringLiteral("Persons: e-mail, phone numbers, citizenship, country of residence, dates of birth, "
                        "middle initials, greeting and salutation names"));

    {
        std::vector<std::pair<int, std::pair<bool, bool>>> clients;
        {
            TFBStatement q(*tx, QStringLiteral("select Client_Id,SpouseName,Spouse_LastName from Clientinfo"));
            for (q.Open(); !q.Eof(); q.Next())
                clients.push_back({q.Field(0).AsInteger(), {!q.Field(1).AsString().isEmpty(), !q.Field(2).AsString().isEmpty()}});
            q.Close();
        }
        TFBStatement u(*tx, QStringLiteral(
            "update Clientinfo set SSN=:ssn,Spouse_SSN=:spousessn,Address=:address,City=:city,State=:state,Zip=:zip,"
            "Fax=:fax,HomePhone=:homephone,MobilePhone=:mobilephone,WorkPhone=:workphone,Client_Number=:clientnumber,"
            "Custom1=:custom1,Custom2=:custom2,Custom3=:custom3,FirstName=:firstname,LastName=:lastname,"
            "SpouseName=:spousename,Spouse_LastName=:spouselastname where Client_Id=:Client_Id"));
        u.Prepare();
        for (const auto& [id, spouse] : clients) {
            for (int i = 0; i < u.ParamCount(); ++i)
                u.Param(i).SetNull();
            u.ParamByName("firstname").SetString(RandomFirstName());
            u.ParamByName("lastname").SetString(RandomLastName());
            if (spouse.first)
                u.ParamByName("spousename").SetString(RandomFirstName());
            if (spouse.second)
                u.ParamByName("spouselastname").SetString(RandomLastName());
            u.ParamByName("Client_Id").SetInteger(id);
            u.Execute();
        }
        note(int(clients.size()),
             QStringLiteral("Clients: names replaced; social security numbers, addresses, phone and fax numbers, "
                            "client numbers and custom fields cleared"));
    }

    note(RunWithNulls(*tx, QStringLiteral("delete from ClientNotes")), QStringLiteral("Client notes deleted"));
    // The archive's trigger marks a row without its document as erased.
    note(RunWithNulls(*tx, QStringLiteral("update ReportArchive set Print_Archive=:archive where Print_Archive is not null")),
         QStringLiteral("Archived reports erased"));
    note(RunWithNulls(*tx, QStringLiteral("delete from PaperTrailInfo")), QStringLiteral("Screen captures deleted"));
    note(RunWithNulls(*tx, QStringLiteral("update FEGLIDependentInfo set Name=:name,DOB=:dob")),
         QStringLiteral("Life insurance dependants: names and dates of birth cleared"));
    note(RunWithNulls(*tx, QStringLiteral("update StretchIRABeneInfo set DOB=:dob")),
         QStringLiteral("Stretch IRA beneficiaries: dates of birth cleared"));
    note(RunWithNulls(*tx, QStringLiteral("update RMDInfo set BenesDOB=:dob")),
         QStringLiteral("Required distributions: beneficiary dates of birth cleared"));
    note(RunWithNulls(*tx, QStringLiteral("update EmployerInfo set ContactName=:name,ContactPhone=:phone,"
                                          "ContactPhoneExt=:ext,Notes=:notes")),
         QStringLiteral("Employers: contact names, contact phone numbers and notes cleared"));
    tx->Commit();
    return cleared;
}

// ---------------------------------------------------------------- database facts

int TClientHousekeeping::DBVersion()
{
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("Select Max(Version_ID) from VersionInfo"));
    q.Open();
    const int version = q.Eof() ? 0 : q.Field(0).AsInteger();
    q.Close();
    tx->Commit();
    return version;
}

bool TClientHousekeeping::CheckDBEncrypted()
{
    auto tx = FDB.CreateTransaction(true);
    bool found = false;
    for (const char* table : {"ClientInfo", "PersonInfo"}) {
        TFBStatement q(*tx, QStringLiteral("select Encrypted from %1 where Encrypted=:encrypted").arg(QLatin1String(table)));
        q.ParamByName("encrypted").SetString(QStringLiteral("T"));
        q.Open();
        found = !q.Eof();
        q.Close();
        if (found)
            break;
    }
    tx->Commit();
    return found;
}

// ---------------------------------------------------------------- names

std::span<const char* const> TClientHousekeeping::FirstNames()
{
    return KFirstNames;
}

std::span<const char* const> TClientHousekeeping::LastNames()
{
    return KLastNames;
}

QString TClientHousekeeping::RandomFirstName()
{
    return QString::fromLatin1(KFirstNames[QRandomGenerator::global()->bounded(int(std::size(KFirstNames)))]);
}

QString TClientHousekeeping::RandomLastName()
{
    return QString::fromLatin1(KLastNames[QRandomGenerator::global()->bounded(int(std::size(KLastNames)))]);
}
