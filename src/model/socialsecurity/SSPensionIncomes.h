#pragma once

// The schedule of a pension from work not covered by Social Security, which
// drove the government pension offset (two thirds of the pension). The offset
// was repealed for benefits payable after December 2023: the schedule is still
// built from the stored inputs, but no benefit payable from January 2024 on is
// reduced by it.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <memory>
#include <vector>

class TSSPerson;

class TSSPensionIncome
{
public:
    TSSPensionIncome(TDateTime aDate, Currency aIncome);
    TDateTime Date() const { return FDate; }
    Currency Income() const { return FIncome; }
    Currency GPOReduction() const { return FGPOReduction; }

private:
    TDateTime FDate;
    Currency FIncome;
    Currency FGPOReduction;
};

class TSSPensionIncomes
{
public:
    explicit TSSPensionIncomes(const TSSPerson* aPerson) : FPerson(aPerson) {}
    TSSPensionIncomes(const TSSPensionIncomes&) = delete;
    TSSPensionIncomes& operator=(const TSSPensionIncomes&) = delete;

    // The monthly pension; 0 unless the person is subject to the offset.
    Currency Income() const { return FSubjectToGPO ? FIncome : Currency(); }
    Currency StoredIncome() const { return FIncome; }
    void SetIncome(Currency aValue) { FIncome = aValue; }
    bool SubjectToGPO() const { return FSubjectToGPO; }
    void SetSubjectToGPO(bool aValue) { FSubjectToGPO = aValue; }
    int StartAge() const { return FStartAge; }
    void SetStartAge(int aValue) { FStartAge = aValue; }
    int StartMonth() const { return FStartMonth; }
    void SetStartMonth(int aValue) { FStartMonth = aValue; }
    // Yearly increase as a fraction.
    double AnnualIncrease() const { return FAnnualIncrease; }
    void SetAnnualIncrease(double aValue) { FAnnualIncrease = aValue; }
    bool IsCompounded() const { return FIsCompounded; }
    void SetIsCompounded(bool aValue) { FIsCompounded = aValue; }
    TDateTime StartDate() const { return FItems.empty() ? 0 : FItems.front()->Date(); }
    TDateTime EndDate() const { return FItems.empty() ? -1 : FItems.back()->Date(); }
    bool HasIncome() const { return FHasIncome; }
    bool Active() const { return FSubjectToGPO && FHasIncome; }

    int Count() const { return static_cast<int>(FItems.size()); }
    const TSSPensionIncome& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Add(TDateTime aDate, Currency aIncome);
    void Clear() { FItems.clear(); }
    void Assign(const TSSPensionIncomes& aSource);

    void Calculate();
    // The offset of a benefit payable at aDate: always 0 from January 2024 on.
    Currency GetGPOReductionByDate(TDateTime aDate) const;

private:
    const TSSPerson* FPerson;
    std::vector<std::unique_ptr<TSSPensionIncome>> FItems;
    Currency FIncome;
    bool FSubjectToGPO = false;
    int FStartAge = 0;
    int FStartMonth = 1;
    double FAnnualIncrease = 0;
    bool FIsCompounded = false;
    bool FHasIncome = false;
};
