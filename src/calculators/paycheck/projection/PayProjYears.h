#pragma once

// One year of each table the paycheck projections show: accumulation years
// up to retirement, distribution years in retirement and cost-to-wait rows,
// with their owning lists. Dollars as doubles; the fillers convert the
// engine's money. No projection logic here.

#include "foundation/types/DateTime.h"
#include "foundation/model/EnumTypes.h"

#include <memory>
#include <vector>

// Which paycheck a projection is assigned from.
ZARQ_ENUM(TPayProjScenario, ppsSelected, ppsCurrent)

class TPayProjAccumAccountInfo
{
public:
    virtual ~TPayProjAccumAccountInfo() = default;
    double EEDeposit() const { return FEEDeposit; }
    double AccumEEDep() const { return FAccumEEDep; }
    double Balance() const { return FBalance; }
    double TotalDeposits() const { return GetTotalDeposits(); }
    void SetValues(double aEEDep, double aAccumEEDep, double aBalance);

protected:
    virtual double GetTotalDeposits() const { return FEEDeposit; }

private:
    double FEEDeposit = 0;
    double FAccumEEDep = 0;
    double FBalance = 0;
};

// A pre-tax slot: the employer deposits too.
class TPayProjAccumWithERAccountInfo final : public TPayProjAccumAccountInfo
{
public:
    double ERDeposit() const { return FERDeposit; }
    double AccumERDep() const { return FAccumERDep; }
    double AccumTtlDep() const { return AccumEEDep() + FAccumERDep; }
    using TPayProjAccumAccountInfo::SetValues;
    void SetValues(double aEEDep, double aERDep, double aAccumEEDep, double aAccumERDep, double aBalance);

protected:
    double GetTotalDeposits() const override { return EEDeposit() + FERDeposit; }

private:
    double FAccumERDep = 0;
    double FERDeposit = 0;
};

class TPayProjAccumYear
{
public:
    TPayProjAccumYear(int aYear, int aAge, TDateTime aDate) : FAge(aAge), FDate(aDate), FYear(aYear) {}
    int Year() const { return FYear; }
    int Age() const { return FAge; }
    TDateTime Date() const { return FDate; }
    TPayProjAccumWithERAccountInfo& TSA() { return FTSA; }
    const TPayProjAccumWithERAccountInfo& TSA() const { return FTSA; }
    TPayProjAccumAccountInfo& TSARoth() { return FTSARoth; }
    const TPayProjAccumAccountInfo& TSARoth() const { return FTSARoth; }
    TPayProjAccumWithERAccountInfo& Four57() { return F457; }
    const TPayProjAccumWithERAccountInfo& Four57() const { return F457; }
    TPayProjAccumAccountInfo& Four57Roth() { return F457Roth; }
    const TPayProjAccumAccountInfo& Four57Roth() const { return F457Roth; }
    TPayProjAccumAccountInfo& Other() { return FOther; }
    const TPayProjAccumAccountInfo& Other() const { return FOther; }
    double TotalBalance() const;
    // The employer deposits of the two pre-tax slots count; the others give employee deposits.
    double TotalDeposit() const;

private:
    TPayProjAccumAccountInfo FOther;
    TPayProjAccumWithERAccountInfo F457;
    TPayProjAccumWithERAccountInfo FTSA;
    int FAge;
    TDateTime FDate;
    TPayProjAccumAccountInfo F457Roth;
    TPayProjAccumAccountInfo FTSARoth;
    int FYear;
};

template <class T>
class TPayProjOwningList
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    T& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    T& operator[](int aIndex) const { return Items(aIndex); }
    void Clear() { FItems.clear(); }

protected:
    T& Append(std::unique_ptr<T> aItem)
    {
        FItems.push_back(std::move(aItem));
        return *FItems.back();
    }

private:
    std::vector<std::unique_ptr<T>> FItems;
};

class TPayProjAccumYears : public TPayProjOwningList<TPayProjAccumYear>
{
public:
    int Add(std::unique_ptr<TPayProjAccumYear> aItem);
    // Numbered by the count before the addition: the first year is 0.
    TPayProjAccumYear& Add(int aAge, TDateTime aDate);
};

class TPayProjDistActInfo
{
public:
    double Dist() const { return FDist; }
    double Balance() const { return FBalance; }
    void SetValues(double aDist, double aBalance)
    {
        FDist = aDist;
        FBalance = aBalance;
    }

private:
    double FDist = 0;
    double FBalance = 0;
};

class TPayProjDistYear
{
public:
    TPayProjDistYear(int aYear, int aAge, TDateTime aDate, double aPreviousDist)
        : FDate(aDate), FAge(aAge), FYear(aYear), FPreviousDist(aPreviousDist)
    {
    }
    int Year() const { return FYear; }
    int Age() const { return FAge; }
    TDateTime Date() const { return FDate; }
    TPayProjDistActInfo& TSA() { return FTSA; }
    const TPayProjDistActInfo& TSA() const { return FTSA; }
    TPayProjDistActInfo& TSARoth() { return FTSARoth; }
    const TPayProjDistActInfo& TSARoth() const { return FTSARoth; }
    TPayProjDistActInfo& Four57() { return FFour57; }
    const TPayProjDistActInfo& Four57() const { return FFour57; }
    TPayProjDistActInfo& Four57Roth() { return FFour57Roth; }
    const TPayProjDistActInfo& Four57Roth() const { return FFour57Roth; }
    TPayProjDistActInfo& Other() { return FOther; }
    const TPayProjDistActInfo& Other() const { return FOther; }
    double TotalDist() const;
    double TotalBalance() const;
    double AccumDist() const { return FPreviousDist; }

private:
    TPayProjDistActInfo FOther;
    TPayProjDistActInfo FFour57Roth;
    TPayProjDistActInfo FTSARoth;
    TPayProjDistActInfo FFour57;
    TPayProjDistActInfo FTSA;
    TDateTime FDate;
    int FAge;
    int FYear;
    double FPreviousDist;
};

class TPayProjDistYears : public TPayProjOwningList<TPayProjDistYear>
{
public:
    // The caller numbers the years.
    TPayProjDistYear& Add(int aYear, int aAge, TDateTime aDate, double aPreviousDist);
};

// One row of the cost-to-wait table; the changes are against the first row.
class TPayPrjoCTWYear
{
public:
    TPayPrjoCTWYear(double aYearsToWait, double aBalance, double aAvgPayout)
        : FActBalance(aBalance), FAvgPayout(aAvgPayout), FYearsToWait(aYearsToWait)
    {
    }
    double ActBalance() const { return FActBalance; }
    double BalanceDollarChange() const { return FBalanceDollarChange; }
    // -1: the comparison row has no positive balance.
    double BalancePercentChange() const { return FBalancePercentChange; }
    double PayoutDollarChange() const { return FPayoutDollarChange; }
    double AvgPayout() const { return FAvgPayout; }
    double PayoutPercentChange() const { return FPayoutPercentChange; }
    double YearsToWait() const { return FYearsToWait; }
    // Nothing without a comparison row.
    void CalcValues(const TPayPrjoCTWYear* aCompareYear);

private:
    double FActBalance;
    double FBalanceDollarChange = 0;
    double FBalancePercentChange = 0;
    double FPayoutDollarChange = 0;
    double FAvgPayout;
    double FPayoutPercentChange = 0;
    double FYearsToWait;
};

class TPayPrjoCTWYears : public TPayProjOwningList<TPayPrjoCTWYear>
{
public:
    // Every row after the first is compared with the first.
    TPayPrjoCTWYear& Add(double aYears, double aBalance, double aAvgPayout);
};
