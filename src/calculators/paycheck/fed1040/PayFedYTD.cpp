#include "calculators/paycheck/fed1040/PayFedYTD.h"

#include "foundation/types/Currency.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"

namespace {

// Sums kept in dollars but added in ten-thousandths, so no cent drifts.
void AddTo(double& aTotal, Currency aAmount)
{
    aTotal = (aTotal * Currency::Scale + static_cast<double>(aAmount.Raw())) / Currency::Scale;
}

} // namespace

TYTDPaycheckCalculator::TYTDPaycheckCalculator(TPaycheck& aPaycheck, int aCheckNu)
    : FPaycheck(aPaycheck), FCheckNu(aCheckNu)
{
    Calculate();
}

void TYTDPaycheckCalculator::Calculate()
{
    FIncome = FAddIncome = FSec125 = FTSA = FPension = FFour57 = FFederalTaxes = FStateTaxes = 0;
    struct TResetCheck
    {
        TPaycheck& P;
        ~TResetCheck() { P.SetCheckNo(0); }
    } reset{FPaycheck};
    TEmployer* er = FPaycheck.Employer();
    for (int i = 1; i <= FCheckNu; ++i) {
        FPaycheck.SetCheckNo(i);
        AddTo(FIncome, FPaycheck.Income() - FPaycheck.SummerPayCalc());
        if (er) {
            if (FPaycheck.AddIncome() > Currency() && er->GetAddIncomeCheckActive(i))
                AddTo(FAddIncome, FPaycheck.AddIncome());
            if (er->GetSec125CheckActive(i))
                AddTo(FSec125, FPaycheck.Sec125());
            if (er->TSA().GetCheckActive(i))
                AddTo(FTSA, FPaycheck.TSADollarCalc());
            if (er->GetPensionCheckActive(i))
                AddTo(FPension, FPaycheck.PensionDollarCalc());
            if (!er->HiddenFields().Hide457() && er->Four57().GetCheckActive(i))
                AddTo(FFour57, FPaycheck.Four57DollarCalc());
        }
        AddTo(FFederalTaxes, FPaycheck.FedTaxCalc());
        AddTo(FStateTaxes, FPaycheck.StateTaxCalc());
    }
}
