#pragma once

// A person's employment history and plan history in table EmploymentHistoryInfo,
// told apart by HistoryKind_Id. A save replaces the periods of one kind in a
// single transaction, so a failed insert leaves the stored history as it was;
// periods read back in date order, which service counting relies on.

#include "foundation/routines/ZQTypes.h"

class TDBAccess;
class TEmploymentHistory;
class TFBDataSet;
class TFBTransaction;

class TdmEmploymentHistory
{
public:
    explicit TdmEmploymentHistory(TDBAccess& aDB) : FDB(aDB) {}

    void ClearHistory(int aPersonID, THistoryType aType);
    // Clears aHistory, then adds the stored periods by starting date.
    void GetHistory(int aPersonID, THistoryType aType, TEmploymentHistory& aHistory);
    // The same from rows of the table a data set has read already (one person,
    // one kind), without asking the database again.
    static void GetHistory(TFBDataSet& aRows, TEmploymentHistory& aHistory);
    bool GetHistoryExists(int aPersonID, THistoryType aType);
    // Replaces the stored periods of the kind with those of aHistory, all or nothing.
    void SetHistory(int aPersonID, THistoryType aType, const TEmploymentHistory& aHistory);
    // The same within the caller's transaction, which the caller commits.
    void SetHistory(TFBTransaction& aTx, int aPersonID, THistoryType aType, const TEmploymentHistory& aHistory);

    void ClearEmploymentHistory(int aPersonID) { ClearHistory(aPersonID, htEmployment); }
    void ClearPlanHistory(int aPersonID) { ClearHistory(aPersonID, htPlan); }
    void GetEmploymentHistory(int aPersonID, TEmploymentHistory& aHistory) { GetHistory(aPersonID, htEmployment, aHistory); }
    void GetPlanHistory(int aPersonID, TEmploymentHistory& aHistory) { GetHistory(aPersonID, htPlan, aHistory); }
    bool GetEmploymentHistoryExists(int aPersonID) { return GetHistoryExists(aPersonID, htEmployment); }
    bool GetPlanHistoryExists(int aPersonID) { return GetHistoryExists(aPersonID, htPlan); }
    void SetEmploymentHistory(int aPersonID, const TEmploymentHistory& aHistory) { SetHistory(aPersonID, htEmployment, aHistory); }
    void SetPlanHistory(int aPersonID, const TEmploymentHistory& aHistory) { SetHistory(aPersonID, htPlan, aHistory); }

private:
    TDBAccess& FDB;
};
