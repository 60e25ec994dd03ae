#pragma once

#include "batch/engine/BatchTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDBAccess;

struct TBPClientRec
{
    int ClientId = 0;
    QString State;
    QString Firstname;
    QString Lastname;
    QString Address;
    QString City;
    QString Zip;
    QString HomePhone;
};

struct TBPPersonRec
{
    int PersonId = 0;
    int ClientId = 0;
    int PersonTypeId = 0;   // 0 client, 1 spouse
    QString Email;
    TDateTime DOB = 0;
    int RetireAge = 0;
    int RetireMonth = 0;    // 1 to 12
    Currency PaycheckValue;
    int PayPerYear = 0;
    Currency DCBalance;
    Currency DCRothBalance;
};

struct TBPPaycheckRec
{
    int PaycheckId = 0;
    int PersonId = 0;
    int EmployerId = 0;
};

// One participant: a person with a paycheck and the client the person belongs to.
class TClientPersonPay
{
public:
    TBPClientRec Client;
    TBPPersonRec Person;
    TBPPaycheckRec Paycheck;
};

using TParticipantList = std::vector<std::unique_ptr<TClientPersonPay>>;

// What a run holds of a participant until it is loaded: the ids that find
// the record, the names that label and sort it and the retirement the rules
// give it. Thousands of these stay for the whole run, whole records do not.
struct TBPRunParticipant
{
    int ClientId = 0;
    int PersonId = 0;
    int PaycheckId = 0;
    int EmployerId = 0;
    TDateTime DOB = 0;
    int RetireAge = 0;
    int RetireMonth = 0;
    QString Firstname;   // the client's, for a spouse too
    QString Lastname;

    static TBPRunParticipant From(const TClientPersonPay& aRecord);
};
using TRunParticipants = std::vector<TBPRunParticipant>;
// A participant filter; an empty function passes everyone.
using TParticipantFilterFn = std::function<bool(const TClientPersonPay&)>;

struct TBatchParameters
{
    TBatchImportListType BatchListType = biltAll;
    bool IncludeSpouse = false;
    bool ExcludeZeroIncome = false;
    bool ExcludeClientWithSpouse = false;
    bool ExcludeClientWithAccount = false;
    int ExcludeClientWithGapReportsMonths = 0;
    std::vector<int> IDs;
    bool UseFilter = false;
};

// Text and id of an employer or a state, as the window lists them.
using TNamedIds = std::vector<std::pair<QString, int>>;

// Builds the participants of a batch run from the client database: three
// queries read once, joined in memory, every outside value a parameter.
class TParticipantSelection
{
public:
    // The report type the report log keeps for Participant Gap reports.
    static QString ParticipantGapReportType() { return QStringLiteral("BatchGap"); }

    explicit TParticipantSelection(TDBAccess& aDB);
    ~TParticipantSelection();
    TParticipantSelection(const TParticipantSelection&) = delete;
    TParticipantSelection& operator=(const TParticipantSelection&) = delete;

    std::vector<TBPPaycheckRec> SelectPaychecks(TBatchImportListType aListType, bool aExcludeZero,
                                                const std::vector<int>& aIDs);
    std::vector<TBPPersonRec> SelectPersons(bool aIncludeSpouse, bool aExcludeWithSpouse);
    std::vector<TBPClientRec> SelectClients(TBatchImportListType aListType, const std::vector<int>& aIDs);
    void RemoveClientsWithAccounts(std::vector<TBPClientRec>& aClients);
    // Clients with a Participant Gap report logged within aMonths calendar months of now.
    void RemoveRecentlyReportedClients(std::vector<TBPClientRec>& aClients, int aMonths);
    static std::vector<TBPPaycheckRec> JoinPaychecks(const std::vector<TBPClientRec>& aClients,
                                                     const std::vector<TBPPersonRec>& aPersons,
                                                     const std::vector<TBPPaycheckRec>& aPaychecks);
    static bool IdInList(const std::vector<int>& aIDs, int aId);

    // Every step of a run's selection; the clients reached are kept for GetActiveStates.
    TParticipantList Select(const TBatchParameters& aParams, const TParticipantFilterFn& aFilter);
    // The same selection as a run holds it.
    TRunParticipants SelectForRun(const TBatchParameters& aParams, const TParticipantFilterFn& aFilter);
    // The whole record of a participant of the last SelectForRun, read again
    // as the selection read it, with the run's retirement; false when it is gone.
    bool ReadParticipant(const TBPRunParticipant& aParticipant, TClientPersonPay& aRecord);
    // Lets go of the statement ReadParticipant keeps for the run.
    void EndRun();
    int GetPaycheckCount(const TBatchParameters& aParams, const TParticipantFilterFn& aFilter);
    // Employers of the selected paychecks whose raise set-up is incomplete, once each.
    void GetERsWithProblems(const TBatchParameters& aParams, TNamedIds& aERs);
    void GetActiveEmployers(TNamedIds& aEmployers);
    // The states (50 and DC, in table order) of the clients the last selection reached.
    void GetActiveStates(TNamedIds& aStates) const;
    QString GetEmployerName(int aID);

private:
    struct TReadQuery;
    // Clients, persons and paychecks of a selection, the clients' removals done.
    struct TSelected;
    TSelected SelectRows(const TBatchParameters& aParams);
    static void ForEachParticipant(const TSelected& aRows, const TParticipantFilterFn& aFilter,
                                   const std::function<void(TClientPersonPay&&)>& aTake);

    TDBAccess& FDB;
    // The states the last selection's clients live in, once each.
    QSet<QString> FClientStates;
    bool FReadGroupFields = false;
    std::unique_ptr<TReadQuery> FReadQuery;
};
