#pragma once

// One gap paycheck filled from the participant's paycheck with an additional
// contribution percent: the shares go into the paycheck by its contribution
// methods and the paycheck answers the taxes and the net pay.

#include "batch/gap/BatchGapLayout.h"
#include "batch/gap/BatchGapPaychecks.h"
#include "foundation/model/EmployerTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"

class TPaycheck;

// The participant's pay and current elective contributions the fill starts from.
struct TGapPaycheckBase
{
    Currency PayrollIncome;
    Currency AddIncome;
    double PreTaxElective = 0;
    double RothElective = 0;
    // The current percents that weigh a proportional split.
    double PreTaxCurrPercent = 0;
    double RothCurrPercent = 0;
    bool HasRoth = false;
};

// An account's current percent: its elective percent, or for a dollar
// contribution its dollars per check over the pay per check.
double CurrentContribPercent(TRetireActDepMethod aMethod, double aPercent, Currency aDollars, Currency aPayroll);

void FillGapPaycheck(TBatchGapPaycheck& aCheck, TPaycheck& aPaycheck, const TGapPaycheckBase& aBase,
                     TBGShortfallIncFundingOption aOption, double aAddPercent, const TBatchGapReportLayout& aLayout);
