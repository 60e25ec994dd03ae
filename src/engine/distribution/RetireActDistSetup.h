#pragma once

// The set-up a distribution order starts from: the tax-neutral criteria with
// the order of payout methods, and for each tax-wise method the order of the
// kinds of taxation and the kinds allowed. The adviser's defaults
// (TRetireActDistPriority of the Gap Analysis settings) are copied in.

#include "foundation/model/RetireActDistPriority.h"

#include <array>

// The captions the settings page shows.
inline constexpr auto RetireTaxNeutralDistPriorityText = MakeEnumTexts<TRetireTaxNeutralDistPriority>({
    "Lower Retire Rate-of-Return", "Higher Retire Rate-of-Return", "Smaller Retirement Balance",
    "Larger Retirement Balance", "Retirement Plans", "Savings Accounts", "Side Fund", "Payout Method",
    "DB Cash Account", "Income Annuity"});
inline constexpr auto TaxWiseDistPrioirtyMethodText = MakeEnumTexts<TTaxWiseDistPrioirtyMethod>({
    "Disregard Brackets", "Below Threshold", "Above Threshold"});

namespace RetireActDistSetup {
// Empties aList and fills the default order of aMethod, all four kinds once.
void AssignDefaultItems(TTaxWiseDistPriorities& aList, TTaxWiseDistPrioirtyMethod aMethod);
// Appends every kind still missing, in enumeration order.
void AddMissingItems(TTaxWiseDistPriorities& aList);
// aDest becomes a copy of aSource; with aCheckAllExist the missing kinds follow.
void Assign(TTaxWiseDistPriorities& aDest, const TTaxWiseDistPriorities& aSource, bool aCheckAllExist);
// Every payout method in enumeration order but the annuity payouts and the
// market-responsive one, which the program does not offer.
void AssignDefaultPayoutMethods(TPayoutMethodPriority& aList);
} // namespace RetireActDistSetup

class TTaxNeutralDistSetup
{
public:
    TTaxNeutralDistSetup();
    TTaxNeutralDistPriroties& Priorities() { return FPriorities; }
    const TTaxNeutralDistPriroties& Priorities() const { return FPriorities; }
    TPayoutMethodPriority& PayoutMethodPriority() { return FPayoutMethodPriority; }
    const TPayoutMethodPriority& PayoutMethodPriority() const { return FPayoutMethodPriority; }
    void Assign(const TTaxNeutralDistSetup& aSource);
    void Assign(const TRetireTaxNeutralDistConfig& aSource);

private:
    TTaxNeutralDistPriroties FPriorities;
    TPayoutMethodPriority FPayoutMethodPriority;
};

class TTaxWiseActTypeDistSetup
{
public:
    TTaxWiseActTypeDistSetup();
    TTaxWiseDistPriorities& GetPriority(TTaxWiseDistPrioirtyMethod aMethod) { return FPriorities[aMethod]; }
    const TTaxWiseDistPriorities& GetPriority(TTaxWiseDistPrioirtyMethod aMethod) const { return FPriorities[aMethod]; }
    TTaxWiseDistPriorities& GetAllowDist(TTaxWiseDistPrioirtyMethod aMethod) { return FAllowDists[aMethod]; }
    const TTaxWiseDistPriorities& GetAllowDist(TTaxWiseDistPrioirtyMethod aMethod) const { return FAllowDists[aMethod]; }
    static constexpr int PriorityCount() { return 3; }
    // Priorities are completed with the missing kinds, the allowed kinds copied as they are.
    void Assign(const TTaxWiseActTypeDistSetup& aSource);
    void Assign(const TTaxWiseBaseActTypeDistOrder& aSource);

private:
    std::array<TTaxWiseDistPriorities, 3> FPriorities;
    std::array<TTaxWiseDistPriorities, 3> FAllowDists;
};
