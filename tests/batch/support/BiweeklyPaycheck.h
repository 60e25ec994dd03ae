#pragma once

#include "foundation/settings/EmployerSetup.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"

// A biweekly employer with a 403(b) taken as a percent of pay and no pension
// deduction; its paycheck pays 2,000 with 4 % pre-tax.
inline void SetUpBiweeklyPaycheck(TEmployer& aEmployer, TPaycheck& aPaycheck)
{
    aEmployer.EditorMode = eemAdvanced;
    aEmployer.SetFICARate(6.2);
    aEmployer.SetMedicareRate(1.45);
    aEmployer.SetPayPerYear(26);
    aEmployer.SetWithholdingTable(wtBiWeekly);
    aEmployer.TSA().SetFundTypeID(4);
    aEmployer.TSA().SetPreTaxContribMethod(ecmPercent);
    aEmployer.SetPensionContribMethod(cmNone);
    aPaycheck.SetEmployer(&aEmployer);
    aPaycheck.SetIncome(Currency(2000));
    aPaycheck.SetTSAPercent(4);
}
