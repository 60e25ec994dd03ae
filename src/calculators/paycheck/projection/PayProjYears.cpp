#include "calculators/paycheck/projection/PayProjYears.h"

void TPayProjAccumAccountInfo::SetValues(double aEEDep, double aAccumEEDep, double aBalance)
{
    FEEDeposit = aEEDep;
    FAccumEEDep = aAccumEEDep;
    FBalance = aBalance;
}

void TPayProjAccumWithERAccountInfo::SetValues(double aEEDep, double aERDep, double aAccumEEDep, double aAccumERDep,
                                               double aBalance)
{
    TPayProjAccumAccountInfo::SetValues(aEEDep, aAccumEEDep, aBalance);
    FERDeposit = aERDep;
    FAccumERDep = aAccumERDep;
}

double TPayProjAccumYear::TotalBalance() const
{
    return FTSA.Balance() + F457.Balance() + FOther.Balance() + FTSARoth.Balance() + F457Roth.Balance();
}

double TPayProjAccumYear::TotalDeposit() const
{
    return FTSA.TotalDeposits() + F457.TotalDeposits() + FOther.TotalDeposits() + FTSARoth.TotalDeposits() +
           F457Roth.TotalDeposits();
}

int TPayProjAccumYears::Add(std::unique_ptr<TPayProjAccumYear> aItem)
{
    Append(std::move(aItem));
    return Count() - 1;
}

TPayProjAccumYear& TPayProjAccumYears::Add(int aAge, TDateTime aDate)
{
    return Append(std::make_unique<TPayProjAccumYear>(Count(), aAge, aDate));
}

double TPayProjDistYear::TotalDist() const
{
    return FTSA.Dist() + FTSARoth.Dist() + FFour57.Dist() + FFour57Roth.Dist() + FOther.Dist();
}

double TPayProjDistYear::TotalBalance() const
{
    return FTSA.Balance() + FTSARoth.Balance() + FFour57.Balance() + FFour57Roth.Balance() + FOther.Balance();
}

TPayProjDistYear& TPayProjDistYears::Add(int aYear, int aAge, TDateTime aDate, double aPreviousDist)
{
    return Append(std::make_unique<TPayProjDistYear>(aYear, aAge, aDate, aPreviousDist));
}

void TPayPrjoCTWYear::CalcValues(const TPayPrjoCTWYear* aCompareYear)
{
    if (!aCompareYear)
        return;
    const TPayPrjoCTWYear& c = *aCompareYear;
    FBalanceDollarChange = c.FActBalance - FActBalance;
    FBalancePercentChange = c.FActBalance > 0 ? (1 - FActBalance / c.FActBalance) * 100 : -1;
    FPayoutDollarChange = c.FAvgPayout - FAvgPayout;
    FPayoutPercentChange = c.FAvgPayout > 0 ? (1 - FAvgPayout / c.FAvgPayout) * 100 : -1;
}

TPayPrjoCTWYear& TPayPrjoCTWYears::Add(double aYears, double aBalance, double aAvgPayout)
{
    auto row = std::make_unique<TPayPrjoCTWYear>(aYears, aBalance, aAvgPayout);
    if (!IsEmpty())
        row->CalcValues(&Items(0));
    return Append(std::move(row));
}
