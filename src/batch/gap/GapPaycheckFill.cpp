#include "batch/gap/GapPaycheckFill.h"

#include "batch/gap/GapFunding.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/tax/paycheck/Paycheck.h"

double CurrentContribPercent(TRetireActDepMethod aMethod, double aPercent, Currency aDollars, Currency aPayroll)
{
    if (aMethod != radmDollar)
        return aPercent;
    // No pay, nothing to divide by: the dollars make no percent.
    return aPayroll > Currency() ? aDollars.ToDouble() / aPayroll.ToDouble() * 100.0 : 0.0;
}

void FillGapPaycheck(TBatchGapPaycheck& aCheck, TPaycheck& aPaycheck, const TGapPaycheckBase& aBase,
                     TBGShortfallIncFundingOption aOption, double aAddPercent, const TBatchGapReportLayout& aLayout)
{
    const int decimals = aLayout.ContribPercentDecimalCount;
    const bool roundUp = aCheck.PaycheckType() != ptCurrent && aLayout.RoundContribUp;
    aCheck.GrossPay = aBase.PayrollIncome;
    aCheck.AddIncome = aBase.AddIncome;
    const TBGContribShares shares =
        SplitAdditionalPercent(aOption, aAddPercent, aBase.HasRoth, aBase.PreTaxCurrPercent, aBase.RothCurrPercent,
                               aBase.PayrollIncome > Currency(), decimals);

    aCheck.PreTaxPercent = GapContribPercent(aBase.PreTaxElective + shares.PreTax, roundUp, decimals);
    // A percent of few decimals makes exact half cents: to the even cent.
    aCheck.PreTaxDollar = CentsHalfEvenOf(aPaycheck.RetireSysIncome(), aCheck.PreTaxPercent / 100.0L);
    if (aPaycheck.TSAContribMethod() == ecmDollar)
        aPaycheck.SetTSADollar(aCheck.PreTaxDollar);
    else
        aPaycheck.SetTSAPercent(aCheck.PreTaxPercent);

    if (aBase.HasRoth) {
        aCheck.RothPercent = GapContribPercent(aBase.RothElective + shares.Roth, roundUp, decimals);
        aCheck.RothDollar = CentsHalfEvenOf(aBase.PayrollIncome, aCheck.RothPercent / 100.0L);
        if (aPaycheck.RothTSAContribMethod() == ecmDollar)
            aPaycheck.SetRothTSADollar(aCheck.RothDollar);
        else
            aPaycheck.SetRothTSAPercent(aCheck.RothPercent);
    }

    aCheck.Taxes = aPaycheck.TotalTaxCalc();
    aCheck.NetPay = aPaycheck.NetPay();
    aCheck.ERContrib = aPaycheck.EmployerTSACalc();
}
