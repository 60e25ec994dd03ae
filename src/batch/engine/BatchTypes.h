#pragma once

#include "foundation/model/BatchProcTypes.h"
#include "foundation/model/EmployerTypes.h"

#include <QString>

// Contribution Analysis paycheck options the columns read (the contribution
// method is the paycheck's TEEContribMethod).
enum TBPContribValueType : int { bpcvtAbsolute, bpcvtOffset };
enum TBPContribValueAction : int { bpcvaLeave, bpcvaRound, pbcvaRoundUp };
enum TBPAutoIncAct : int { bpaiaBoth, bpaiaPreTax, bpaiaRoth };
// How an added amount divides between pre-tax and Roth.
enum TBPRothActIncFundOption : int { bpraicoSplitValue, bpraicoAddValue, bpraicoRothOnly, bpraicoPreTaxOnly, bpraicoProportional };
// The split of a proportional increase when nothing is contributed yet.
enum TBPProportionalIncOption : int { bppioPreTax, bppioRoth, bppioEven };

// Where a participant's retirement age comes from and how close to today it may be.
struct TBPRetireAgeConfig
{
    TBGRetireAgeMethod RetireAgeMethod = bgramClientData;
    int CustomRetireAge = 65;
    bool SkipRetiredClients = false;
    TBGCloseToRetireAction CloseToRetireAction = bgcraLeaveAlone;
};
