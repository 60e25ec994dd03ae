#pragma once

// The month records of a pension maximization calculation: the spouse's
// months after the member's death (survivor income of both options, the
// insurance proceeds and what becomes of them), the months while both live,
// and their conversions into years and average months.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <memory>
#include <vector>

// An annuity bought with the proceeds.
class TPMaxSpouseAnnuitizeEvent
{
public:
    virtual ~TPMaxSpouseAnnuitizeEvent() = default;
    virtual void Assign(const TPMaxSpouseAnnuitizeEvent& aEvent);

    TDateTime Date = 0;
    Currency AnnuitizedBalance;
    // As entered or taken from the product.
    double AnnutiyRate = 0;
    // Percent of each payout that is return of principal.
    double ExclusionRatio = 0;
    Currency SideFundBalance;
    double ExclusionExpireAge = 0;
    // Monthly payout per dollar annuitized.
    double EffectiveAnnuityRate = 0;
    TDateTime ExclusionExpireDate = 0;
    Currency MonthlyPreTaxPayout;
    Currency MonthlyAfterTaxPayoutWithExclusion;
    Currency MonthlyAfterTaxPayoutNoExclusion;
};

class TPMaxSpouseAnnuitizeEvents
{
public:
    int Count() const { return int(FItems.size()); }
    TPMaxSpouseAnnuitizeEvent& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    TPMaxSpouseAnnuitizeEvent& Add();
    void AddCopies(const TPMaxSpouseAnnuitizeEvents& aEvents);
    void Assign(const TPMaxSpouseAnnuitizeEvents& aEvents);
    void Clear() { FItems.clear(); }
    Currency TotalAnnuitizeBalance() const;
    Currency TotalSideFundBalance() const;

private:
    std::vector<std::unique_ptr<TPMaxSpouseAnnuitizeEvent>> FItems;
};

// One spouse month, or after conversion one year or one average month.
class TPMaxSpouseValues
{
public:
    TPMaxSpouseValues() = default;
    TPMaxSpouseValues(TClientSpouse aCS, TDateTime aDate, int aDays, double aClientAge, double aSpouseAge,
                      Currency aOption1PreTax, Currency aOption1AfterTax, Currency aOption2PreTax,
                      Currency aOption2AfterTax);
    void Assign(const TPMaxSpouseValues& aValues);

    // Survivor income option 1 gives up (option 2 minus option 1).
    Currency PreTaxIncomeNeed() const { return Option2PreTax - Option1PreTax; }
    Currency AfterTaxIncomeNeed() const { return Option2AfterTax - Option1AfterTax; }
    Currency AfterTaxDiff() const { return AnnuityAfterTax - AfterTaxIncomeNeed(); }
    Currency PensionAnnuityAfterTaxDiff() const
    {
        return AnnuityAfterTax > Currency() ? AnnuityAfterTax - AfterTaxIncomeNeed() : Currency();
    }

    TClientSpouse CS = csClient;
    TDateTime Date = 0;
    bool IsLeapYear = false;
    int Days = 0;
    int Year = 0;
    double ClientAge = 0;
    double SpouseAge = 0;
    Currency Option1AfterTax;
    Currency Option1PreTax;
    Currency Option2PreTax;
    Currency Option2AfterTax;
    Currency InsConverage;
    Currency AnnuityAfterTax;
    Currency AnnuityPreTax;
    // Positive: taken out of the side fund; negative: put in.
    Currency SideFundWithdrawal;
    Currency SideFundBalance;
    Currency PensionAnnuityAccumDiff;
    // The month's growth rate of the side fund, set by the search.
    double _FMonthROR = 0;
    TPMaxSpouseAnnuitizeEvents AnnuityEvents;
    Currency InterestEarned;
    Currency Taxes;
    // Months a converted row stands for; 0 in plain months.
    int NumMonths = 0;
};

class TPMaxSpouseValuesList
{
public:
    int Count() const { return int(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    TPMaxSpouseValues& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    TPMaxSpouseValues& Last() const { return *FItems.back(); }
    // Appends aItem, forming its running PensionAnnuityAccumDiff when it has
    // annuity income; answers its index.
    int Add(std::unique_ptr<TPMaxSpouseValues> aItem);
    void AddYears(const TPMaxSpouseValuesList& aYears);
    void Assign(const TPMaxSpouseValuesList& aYears);
    void Clear() { FItems.clear(); }

    Currency TotalOption1PreTax() const;
    Currency TotalOption1AfterTax() const;
    Currency TotalOption2PreTax() const;
    Currency TotalOption2AfterTax() const;
    Currency TotalAnnuityPreTax() const;
    Currency TotalAnnuityAfterTax() const;
    bool HasSideFundBalance() const;
    bool HasOption1Income() const;

    // Side fund, annuity, withdrawals, interest and taxes to 0, events removed.
    void ClearAltAccountValues();
    void ClearEvents();
    int EventCount() const;
    int EventCountFromStartIdx(int aStartIdx) const;
    // The events numbered across rows in row order; null past the last.
    TPMaxSpouseAnnuitizeEvent* GetEvent(int aIndex) const;
    // The last row dated on or before aDate; -1 outside the rows' dates.
    int IndexOfDate(TDateTime aDate) const;

    Currency PresentValue(int aStartIdx, double aEffectiveTaxRate, Currency aFutureValue) const;
    Currency FutureValue(int aStartIdx, double aEffectiveTaxRate, Currency aPresentValue) const;
    // Grows aPresentValue after tax from aStartIdx beside the side fund.
    void AddPresentValue(int aStartIdx, double aEffectiveTaxRate, Currency aPresentValue);
    void SetInsCoverage(Currency aCoverage, int aStartIdx, int aEndIdx);

    // Rebuild this list from spouse months; month 0 belongs to no year.
    void ConvertToAnnual(const TPMaxSpouseValuesList& aMonths);
    void ConvertToAvgMonthly(const TPMaxSpouseValuesList& aMonths);

private:
    void ConvertMonths(const TPMaxSpouseValuesList& aMonths, bool aAnnual);

    std::vector<std::unique_ptr<TPMaxSpouseValues>> FItems;
};

// One month while both live.
class TPMaxBothMonth
{
public:
    void Assign(const TPMaxBothMonth& aMonth) { *this = aMonth; }
    Currency MonthlyDiff() const { return Option1Monthly - Option2Monthly; }

    TClientSpouse CS = csClient;
    TDateTime Date = 0;
    int Year = 0;
    double ClientAge = 0;
    Currency Option1Monthly;
    Currency Option2Monthly;
    Currency AccumDiff;
};

class TPMaxBothMonths
{
public:
    int Count() const { return int(FItems.size()); }
    TPMaxBothMonth& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    // A month without AccumDiff gets the running sum of MonthlyDiff.
    void Add(std::unique_ptr<TPMaxBothMonth> aMonth);
    void AddMonths(const TPMaxBothMonths& aMonths);
    void Assign(const TPMaxBothMonths& aMonths);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TPMaxBothMonth>> FItems;
};

class TPMaxBothYear
{
public:
    void Assign(const TPMaxBothYear& aYear) { *this = aYear; }
    void AssignMonth(const TPMaxBothMonth& aMonth);
    Currency AnnualDiff() const { return Option1Annual - Option2Annual; }
    // The monthly difference of the year's last month.
    Currency MonthyDiff() const { return FMonthlyDiff; }
    void SetMonthyDiff(Currency aValue) { FMonthlyDiff = aValue; }

    TClientSpouse CS = csClient;
    TDateTime Date = 0;
    int Year = 0;
    double ClientAge = 0;
    Currency Option1Annual;
    Currency Option2Annual;
    Currency AccumDiff;

private:
    Currency FMonthlyDiff;
};

class TPMaxBothYears
{
public:
    int Count() const { return int(FItems.size()); }
    TPMaxBothYear& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    void Add(std::unique_ptr<TPMaxBothYear> aYear);
    void AddYears(const TPMaxBothYears& aYears);
    void Assign(const TPMaxBothYears& aYears);
    void Clear() { FItems.clear(); }
    void ConvertToAnnual(const TPMaxBothMonths& aMonths);

private:
    std::vector<std::unique_ptr<TPMaxBothYear>> FItems;
};
