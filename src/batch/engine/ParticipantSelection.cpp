#include "batch/engine/ParticipantSelection.h"

#include "database/access/DBAccess.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// One read-only query in a transaction of its own, committed once read.
void ReadRows(TDBAccess& aDB, const QString& aSql, const std::function<void(TFBStatement&)>& aBind,
              const std::function<void(const TFBStatement&)>& aRow)
{
    auto tx = aDB.CreateTransaction(true);
    {
        auto q = aDB.CreateCursor(tx.get(), aSql);
        if (aBind)
            aBind(*q);
        for (q->Open(); !q->Eof(); q->Next())
            aRow(*q);
        q->Close();
    }
    tx->Commit();
}

Currency MoneyField(const TFBStatement& q, const char* aName)
{
    const TFBValue& v = q.FieldByName(QString::fromLatin1(aName));
    return v.IsNull() ? Currency() : Currency(v.AsDouble());
}

int IntField(const TFBStatement& q, const char* aName)
{
    const TFBValue& v = q.FieldByName(QString::fromLatin1(aName));
    return v.IsNull() ? 0 : v.AsInteger();
}

QString TextField(const TFBStatement& q, const char* aName)
{
    const TFBValue& v = q.FieldByName(QString::fromLatin1(aName));
    return v.IsNull() ? QString() : v.AsString();
}

TBPPersonRec PersonFrom(const TFBStatement& q, bool aSpouse)
{
    const auto f = [aSpouse](const char* aClient, const char* aSpouseName) { return aSpouse ? aSpouseName : aClient; };
    TBPPersonRec p;
    p.PersonId = IntField(q, f("PERSON_ID", "SPOUSE_PERSON_ID"));
    p.ClientId = IntField(q, "CLIENT_ID");
    p.PersonTypeId = aSpouse ? 1 : 0;
    const TFBValue& dob = q.FieldByName(QString::fromLatin1(f("DOB", "SPOUSE_DOB")));
    p.DOB = dob.IsNull() ? 0 : dob.AsDateTime();
    p.RetireAge = IntField(q, f("RETIREAGE", "SPOUSE_RETIREAGE"));
    p.RetireMonth = IntField(q, f("RETIREMONTH", "SPOUSE_RETIREMONTH"));
    p.PaycheckValue = MoneyField(q, f("PAYCHECKVALUE", "SPOUSE_PAYCHECKVALUE"));
    p.PayPerYear = IntField(q, f("PAYPERYEAR", "SPOUSE_PAYPERYEAR"));
    p.DCBalance = MoneyField(q, f("DCBALANCE", "SPOUSE_DCBALANCE"));
    p.DCRothBalance = MoneyField(q, f("DCROTHBALANCE", "SPOUSE_DCROTHBALANCE"));
    p.Email = TextField(q, f("EMAIL", "SPOUSE_EMAIL"));
    return p;
}

// One shared copy of each state's text: thousands of clients share a few
// dozen states.
QString SharedText(QHash<QString, QString>& aPool, const QString& aText)
{
    const auto found = aPool.constFind(aText);
    if (found != aPool.constEnd())
        return *found;
    aPool.insert(aText, aText);
    return aText;
}

void RemoveClientIds(std::vector<TBPClientRec>& aClients, const QSet<int>& aIds)
{
    if (aIds.isEmpty())
        return;
    aClients.erase(std::remove_if(aClients.begin(), aClients.end(),
                                  [&aIds](const TBPClientRec& c) { return aIds.contains(c.ClientId); }),
                   aClients.end());
}

} // namespace

struct TParticipantSelection::TReadQuery
{
    std::unique_ptr<TFBTransaction> Tx;
    std::unique_ptr<TFBStatement> Query;
};

struct TParticipantSelection::TSelected
{
    std::vector<TBPPaycheckRec> Paychecks;
    std::vector<TBPPersonRec> Persons;
    std::vector<TBPClientRec> Clients;
};

TBPRunParticipant TBPRunParticipant::From(const TClientPersonPay& aRecord)
{
    return {aRecord.Client.ClientId, aRecord.Person.PersonId, aRecord.Paycheck.PaycheckId, aRecord.Paycheck.EmployerId,
            aRecord.Person.DOB, aRecord.Person.RetireAge, aRecord.Person.RetireMonth, aRecord.Client.Firstname,
            aRecord.Client.Lastname};
}

TParticipantSelection::TParticipantSelection(TDBAccess& aDB) : FDB(aDB) {}

TParticipantSelection::~TParticipantSelection()
{
    EndRun();
}

bool TParticipantSelection::IdInList(const std::vector<int>& aIDs, int aId)
{
    return std::find(aIDs.begin(), aIDs.end(), aId) != aIDs.end();
}

std::vector<TBPPaycheckRec> TParticipantSelection::SelectPaychecks(TBatchImportListType aListType, bool aExcludeZero,
                                                                   const std::vector<int>& aIDs)
{
    std::vector<TBPPaycheckRec> out;
    ReadRows(FDB, QStringLiteral("select Paycheck_Id,Employer_Id,Income,Person_Id from PaycheckInfo"), {},
             [&](const TFBStatement& q) {
                 const int employer = IntField(q, "EMPLOYER_ID");
                 if (aListType == biltEmployer && !IdInList(aIDs, employer))
                     return;
                 if (aExcludeZero && !(MoneyField(q, "INCOME") > Currency()))
                     return;
                 out.push_back({IntField(q, "PAYCHECK_ID"), IntField(q, "PERSON_ID"), employer});
             });
    return out;
}

std::vector<TBPPersonRec> TParticipantSelection::SelectPersons(bool aIncludeSpouse, bool aExcludeWithSpouse)
{
    std::vector<TBPPersonRec> out;
    ReadRows(FDB,
             QStringLiteral(
                 "select p1.client_Id,p1.person_id,p1.person_type_Id,p1.DOB,p1.RetireAge,p1.RetireMonth,p1.PaycheckValue,"
                 "p1.PayPerYear,p1.DCBalance,p1.DCRothBalance,p1.Email,p2.person_Id as spouse_person_Id,"
                 "p2.person_type_Id as spouse_persontype_id,p2.DOB as Spouse_DOB,p2.RetireAge as Spouse_RetireAge,"
                 "p2.RetireMonth as Spouse_RetireMonth,p2.PaycheckValue as Spouse_PaycheckValue,"
                 "p2.PayPerYear as Spouse_PayPerYear,p2.DCBalance as Spouse_DCBalance,"
                 "p2.DCRothBalance as Spouse_DCRothBalance,p2.Email as Spouse_Email from personinfo p1 left outer "
                 "join personinfo p2 on p2.client_id=p1.client_id and p2.person_type_id=1 where p1.person_type_id=0 "
                 "order by p1.client_id"),
             {}, [&](const TFBStatement& q) {
                 const bool hasSpouse = !q.FieldByName(QStringLiteral("SPOUSE_PERSON_ID")).IsNull();
                 if (aExcludeWithSpouse && hasSpouse)
                     return;
                 out.push_back(PersonFrom(q, false));
                 if (aIncludeSpouse && hasSpouse)
                     out.push_back(PersonFrom(q, true));
             });
    return out;
}

std::vector<TBPClientRec> TParticipantSelection::SelectClients(TBatchImportListType aListType,
                                                               const std::vector<int>& aIDs)
{
    std::vector<TBPClientRec> out;
    QHash<QString, QString> states;
    if (aListType == biltClientGroup) {
        QSet<int> seen;
        ReadRows(FDB,
                 QStringLiteral("select cg.Group_Id,cg.Client_Id,ci.State,ci.Firstname,ci.Lastname,ci.Address,ci.City,"
                                "ci.Zip,ci.HomePhone from ClientGroupList cg join ClientInfo ci on "
                                "ci.Client_Id=cg.Client_Id"),
                 {}, [&](const TFBStatement& q) {
                     const int id = IntField(q, "CLIENT_ID");
                     if (!IdInList(aIDs, IntField(q, "GROUP_ID")) || seen.contains(id))
                         return;
                     seen.insert(id);
                     out.push_back({id, SharedText(states, TextField(q, "STATE")), TextField(q, "FIRSTNAME"), TextField(q, "LASTNAME"),
                                    TextField(q, "ADDRESS"), TextField(q, "CITY"), TextField(q, "ZIP"),
                                    TextField(q, "HOMEPHONE")});
                 });
        return out;
    }
    ReadRows(FDB, QStringLiteral("select client_id,State,Firstname,Lastname from ClientInfo"), {},
             [&](const TFBStatement& q) {
                 const int id = IntField(q, "CLIENT_ID");
                 if (aListType == biltClient && !IdInList(aIDs, id))
                     return;
                 TBPClientRec c;
                 c.ClientId = id;
                 c.State = SharedText(states, TextField(q, "STATE"));
                 c.Firstname = TextField(q, "FIRSTNAME");
                 c.Lastname = TextField(q, "LASTNAME");
                 out.push_back(std::move(c));
             });
    return out;
}

void TParticipantSelection::RemoveClientsWithAccounts(std::vector<TBPClientRec>& aClients)
{
    QSet<int> ids;
    ReadRows(FDB,
             QStringLiteral(
                 "select ci.client_Id,   (select count(*) from savingsinfo si where si.client_Id=ci.client_id) as "
                 "savings,   (select count(*) from knownincomeinfo ki where ki.client_id=ci.client_id) as known,   "
                 "(select count(*) from cashinfusioninfo li where li.client_Id=ci.client_id) as lump from clientinfo ci "
                 "where (select count(*) from savingsinfo si where si.client_Id=ci.client_id) <> 0   or (select "
                 "count(*) from knownincomeinfo ki where ki.client_id=ci.client_id) <> 0   or (select count(*) from "
                 "cashinfusioninfo li where li.client_Id=ci.client_id) <> 0"),
             {}, [&](const TFBStatement& q) {
                 if (IntField(q, "SAVINGS") > 0 || IntField(q, "KNOWN") > 0 || IntField(q, "LUMP") > 0)
                     ids.insert(IntField(q, "CLIENT_ID"));
             });
    RemoveClientIds(aClients, ids);
}

void TParticipantSelection::RemoveRecentlyReportedClients(std::vector<TBPClientRec>& aClients, int aMonths)
{
    const TDateTime cutOff = DateTime::IncMonth(Clock::Now(), -aMonths);
    QSet<int> ids;
    // Only Participant Gap reports count: a paycheck report printed last week
    // does not mean the participant's gap was reviewed.
    ReadRows(FDB,
             QStringLiteral("select client_Id,Report_Timestamp from ReportLogInfo where Report_Timestamp > :Timestamp "
                            "and ReportType = :ReportType"),
             [&](TFBStatement& q) {
                 q.ParamByName(QStringLiteral("Timestamp")).SetDateTime(cutOff);
                 q.ParamByName(QStringLiteral("ReportType")).SetString(ParticipantGapReportType());
             },
             [&](const TFBStatement& q) { ids.insert(IntField(q, "CLIENT_ID")); });
    RemoveClientIds(aClients, ids);
}

void TParticipantSelection::ForEachParticipant(const TSelected& aRows, const TParticipantFilterFn& aFilter,
                                               const std::function<void(TClientPersonPay&&)>& aTake)
{
    QHash<int, size_t> paycheckOf;
    for (size_t i = 0; i < aRows.Paychecks.size(); ++i)
        if (!paycheckOf.contains(aRows.Paychecks[i].PersonId))
            paycheckOf.insert(aRows.Paychecks[i].PersonId, i);
    QHash<int, std::vector<size_t>> personsOf;
    for (size_t i = 0; i < aRows.Persons.size(); ++i)
        personsOf[aRows.Persons[i].ClientId].push_back(i);

    for (const TBPClientRec& client : aRows.Clients) {
        const auto persons = personsOf.constFind(client.ClientId);
        if (persons == personsOf.constEnd())
            continue;
        for (const size_t p : *persons) {
            const auto pay = paycheckOf.constFind(aRows.Persons[p].PersonId);
            if (pay == paycheckOf.constEnd())
                continue;
            TClientPersonPay participant;
            participant.Client = client;
            participant.Person = aRows.Persons[p];
            participant.Paycheck = aRows.Paychecks[*pay];
            if (!aFilter || aFilter(participant))
                aTake(std::move(participant));
        }
    }
}

std::vector<TBPPaycheckRec> TParticipantSelection::JoinPaychecks(const std::vector<TBPClientRec>& aClients,
                                                                 const std::vector<TBPPersonRec>& aPersons,
                                                                 const std::vector<TBPPaycheckRec>& aPaychecks)
{
    QSet<int> clients;
    for (const TBPClientRec& c : aClients)
        clients.insert(c.ClientId);
    QHash<int, size_t> paycheckOf;
    for (size_t i = 0; i < aPaychecks.size(); ++i)
        if (!paycheckOf.contains(aPaychecks[i].PersonId))
            paycheckOf.insert(aPaychecks[i].PersonId, i);
    std::vector<TBPPaycheckRec> out;
    for (const TBPPersonRec& p : aPersons) {
        if (!clients.contains(p.ClientId))
            continue;
        const auto pay = paycheckOf.constFind(p.PersonId);
        if (pay != paycheckOf.constEnd())
            out.push_back(aPaychecks[*pay]);
    }
    return out;
}

TParticipantSelection::TSelected TParticipantSelection::SelectRows(const TBatchParameters& aParams)
{
    TSelected rows;
    rows.Paychecks = SelectPaychecks(aParams.BatchListType, aParams.ExcludeZeroIncome, aParams.IDs);
    rows.Persons = SelectPersons(aParams.IncludeSpouse, aParams.ExcludeClientWithSpouse);
    rows.Clients = SelectClients(aParams.BatchListType, aParams.IDs);
    if (aParams.ExcludeClientWithAccount)
        RemoveClientsWithAccounts(rows.Clients);
    if (aParams.ExcludeClientWithGapReportsMonths > 0)
        RemoveRecentlyReportedClients(rows.Clients, aParams.ExcludeClientWithGapReportsMonths);
    FClientStates.clear();
    for (const TBPClientRec& c : rows.Clients)
        FClientStates.insert(c.State.trimmed());
    // Only a group's clients are read with their address and phone.
    FReadGroupFields = aParams.BatchListType == biltClientGroup;
    return rows;
}

TParticipantList TParticipantSelection::Select(const TBatchParameters& aParams, const TParticipantFilterFn& aFilter)
{
    TParticipantList out;
    ForEachParticipant(SelectRows(aParams), aFilter, [&out](TClientPersonPay&& aParticipant) {
        out.push_back(std::make_unique<TClientPersonPay>(std::move(aParticipant)));
    });
    return out;
}

TRunParticipants TParticipantSelection::SelectForRun(const TBatchParameters& aParams, const TParticipantFilterFn& aFilter)
{
    TRunParticipants out;
    ForEachParticipant(SelectRows(aParams), aFilter,
                       [&out](TClientPersonPay&& aParticipant) { out.push_back(TBPRunParticipant::From(aParticipant)); });
    out.shrink_to_fit();
#ifdef __GLIBC__
    // The rows read for the join are thousands of small blocks, freed now;
    // the allocator would keep their pages resident through the whole run.
    malloc_trim(0);
#endif
    return out;
}

bool TParticipantSelection::ReadParticipant(const TBPRunParticipant& aParticipant, TClientPersonPay& aRecord)
{
    if (!FReadQuery) {
        FReadQuery = std::make_unique<TReadQuery>();
        FReadQuery->Tx = FDB.CreateTransaction(true);
        FReadQuery->Query = FDB.CreateCursor(
            FReadQuery->Tx.get(),
            QStringLiteral("select ci.State,ci.Address,ci.City,ci.Zip,ci.HomePhone,pi.Client_Id,pi.Person_Id,pi.Person_Type_Id,pi.DOB,"
                           "pi.RetireAge,pi.RetireMonth,pi.PaycheckValue,pi.PayPerYear,pi.DCBalance,pi.DCRothBalance,"
                           "pi.Email from ClientInfo ci join PersonInfo pi on pi.Client_Id=ci.Client_Id "
                           "where ci.Client_Id=:Client_Id and pi.Person_Id=:Person_Id"));
    }
    TFBStatement& q = *FReadQuery->Query;
    q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aParticipant.ClientId);
    q.ParamByName(QStringLiteral("Person_Id")).SetInteger(aParticipant.PersonId);
    q.Open();
    const auto close = qScopeGuard([&q] { q.Close(); });
    if (q.Eof())
        return false;
    aRecord = {};
    aRecord.Client.ClientId = aParticipant.ClientId;
    aRecord.Client.State = TextField(q, "STATE");
    aRecord.Client.Firstname = aParticipant.Firstname;
    aRecord.Client.Lastname = aParticipant.Lastname;
    if (FReadGroupFields) {
        aRecord.Client.Address = TextField(q, "ADDRESS");
        aRecord.Client.City = TextField(q, "CITY");
        aRecord.Client.Zip = TextField(q, "ZIP");
        aRecord.Client.HomePhone = TextField(q, "HOMEPHONE");
    }
    aRecord.Person = PersonFrom(q, false);
    aRecord.Person.PersonId = aParticipant.PersonId;
    aRecord.Person.ClientId = aParticipant.ClientId;
    aRecord.Person.PersonTypeId = IntField(q, "PERSON_TYPE_ID") == 1 ? 1 : 0;
    aRecord.Person.RetireAge = aParticipant.RetireAge;
    aRecord.Person.RetireMonth = aParticipant.RetireMonth;
    aRecord.Paycheck = {aParticipant.PaycheckId, aParticipant.PersonId, aParticipant.EmployerId};
    return true;
}

void TParticipantSelection::EndRun()
{
    if (!FReadQuery)
        return;
    FReadQuery->Query.reset();
    try {
        FReadQuery->Tx->Commit();
    } catch (const std::exception&) {
        // A read-only transaction holds nothing to lose.
    }
    FReadQuery.reset();
}

int TParticipantSelection::GetPaycheckCount(const TBatchParameters& aParams, const TParticipantFilterFn& aFilter)
{
    // Counted as they are joined: no record is kept.
    int count = 0;
    ForEachParticipant(SelectRows(aParams), aFilter, [&count](TClientPersonPay&&) { ++count; });
    return count;
}

void TParticipantSelection::GetERsWithProblems(const TBatchParameters& aParams, TNamedIds& aERs)
{
    const auto paychecks = SelectPaychecks(aParams.BatchListType, aParams.ExcludeZeroIncome, aParams.IDs);
    const auto persons = SelectPersons(aParams.IncludeSpouse, aParams.ExcludeClientWithSpouse);
    auto clients = SelectClients(aParams.BatchListType, aParams.IDs);
    if (aParams.ExcludeClientWithAccount)
        RemoveClientsWithAccounts(clients);
    QSet<int> employers;
    for (const TBPPaycheckRec& p : JoinPaychecks(clients, persons, paychecks))
        employers.insert(p.EmployerId);
    QSet<int> listed;
    for (const auto& er : aERs)
        listed.insert(er.second);
    ReadRows(FDB,
             QStringLiteral("select Employer_Id,Employer_Name from EmployerInfo where RaiseCheckNu <=0 or RaisePercent <=0"),
             {}, [&](const TFBStatement& q) {
                 const int id = IntField(q, "EMPLOYER_ID");
                 if (employers.contains(id) && !listed.contains(id)) {
                     listed.insert(id);
                     aERs.emplace_back(TextField(q, "EMPLOYER_NAME"), id);
                 }
             });
}

void TParticipantSelection::GetActiveEmployers(TNamedIds& aEmployers)
{
    aEmployers.clear();
    ReadRows(FDB,
             QStringLiteral("select ei.Employer_Id,ei.Employer_Name from EmployerInfo ei where exists (select "
                            "Paycheck_Id from PaycheckInfo py where py.Employer_Id=ei.Employer_Id)"),
             {}, [&](const TFBStatement& q) { aEmployers.emplace_back(TextField(q, "EMPLOYER_NAME"), IntField(q, "EMPLOYER_ID")); });
}

void TParticipantSelection::GetActiveStates(TNamedIds& aStates) const
{
    aStates.clear();
    for (const TZARQStates& row : StateTable)
        if (row.IsState && FClientStates.contains(QString::fromLatin1(row.Abbr)))
            aStates.emplace_back(QString::fromLatin1(row.Name), row.StateID);
}

QString TParticipantSelection::GetEmployerName(int aID)
{
    QString name;
    ReadRows(FDB, QStringLiteral("select Employer_Name from EmployerInfo where Employer_Id=:id"),
             [aID](TFBStatement& q) { q.ParamByName(QStringLiteral("id")).SetInteger(aID); },
             [&name](const TFBStatement& q) { name = TextField(q, "EMPLOYER_NAME"); });
    return name;
}
