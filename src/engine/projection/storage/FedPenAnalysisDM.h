#pragma once

// The federal pension data of one Gap Analysis together with what the
// analysis keeps of its own: the distribution priority in column CustomValues
// of the pension row, and for client and spouse the selected option of a
// defined-benefit plan, the plan's custom values and the plan history. All of
// it is written in the one transaction of the save.

#include "model/federal/storage/FedPenDataDM.h"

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
    TRetireCalcs& FRetireCalcs;
};
