#pragma once

// The federal pension data of one Gap Analysis together with what the
// analysis keeps of its own: the distribution priority in column CustomValues
// of the pension row, and for client and spouse the selected option of a
// defined-benefit plan, the plan's custom values and the plan history. All of
// it is written in the one transaction of the save.

#include "model/accounts/EmploymentHistory.h"
#include "model/federal/storage/FedPenDataDM.h"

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
    // The history is written only when it differs from what is stored.
    bool PlanHistoryChanged(int aCS, int aPersonID) const;

    TRetireCalcs& FRetireCalcs;
    std::array<TStoredPlanHistory, 2> FStoredPlanHistory;
};
