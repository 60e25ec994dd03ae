#pragma once

// The federal pension data of one Gap Analysis together with what the
// analysis keeps of its own: the distribution priority in column CustomValues
// of the pension row, and for client and spouse the selected option of a
// defined-benefit plan, the plan's custom values and the plan history. All of
// it is written in the one transaction of the save.

#include "model/accounts/EmploymentHistory.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/firebird/FBRowGuard.h"
#include "platform/firebird/FBRowSetGuard.h"

#include <array>

class TRetireCalcs;

class TdmFedPenAnalysisData : public TdmFedPenData
{
public:
    TdmFedPenAnalysisData(TDBAccess& aDB, bool aAdvanced, TRetireCalcs& aRetireCalcs,
                          const TDefaultSetup* aDefaults = nullptr);

    TRetireCalcs& RetireCalcs() const { return FRetireCalcs; }

protected:
    void LoadCustomValues(const TMemIniFile& aIni) override;
    void SaveCustomValues(TMemIniFile& aIni) override;
    // Each person's stored plan history, selected option and custom plan
    // values, so that a save writes back what was read.
    void LoadPersons() override;
    void SavePersons(TFBTransaction& aTx) override;

private:
    // A person's plan history as stored when last read or written.
    struct TStoredPlanHistory
    {
        int PersonID = 0;  // whose it is; 0: none read
        TEmploymentHistory Periods;
    };
    // The history is written only when it differs from what is stored, or
    // from the module's rows that the save writes before it.
    bool PlanHistoryChanged(int aCS, int aPersonID) const;

    TRetireCalcs& FRetireCalcs;
    std::array<TStoredPlanHistory, 2> FStoredPlanHistory;
    // What a save checks before it writes: the person row's option and custom
    // values, and the plan-history rows, as last read or written.
    std::array<TFBRowGuard, 2> FStoredPerson;
    std::array<TFBRowSetGuard, 2> FStoredRows;
    // A save refused as changed by another user keeps the analysis's edits and
    // what they were made over, so that another save is refused too rather
    // than writing over the change.
    bool FKeepStored = false;  // until a save or a fresh reading
};
