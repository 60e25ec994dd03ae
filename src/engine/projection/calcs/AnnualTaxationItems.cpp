#include "engine/projection/calcs/AnnualTaxationItems.h"

#include "engine/projection/calcs/ProjectionRules.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "model/tax/tables/TaxListSort.h"

#include <algorithm>
#include <cmath>
#include <functional>

TAnnualTaxationItem::TAnnualTaxationItem(int aYear, int aYearIndex)
    : FFirstDate(DateTime::EncodeDate(aYear, 1, 31)),
      FLastDate(DateTime::EncodeDate(aYear, 12, 31)),
      FYear(aYear),
      FYearIndex(aYearIndex)
{
}

void TAnnualTaxationItem::Reset(int aYear, int aYearIndex)
{
    if (aYear != FYear) {
        FFirstDate = DateTime::EncodeDate(aYear, 1, 31);
        FLastDate = DateTime::EncodeDate(aYear, 12, 31);
        FYear = aYear;
    }
    FYearIndex = aYearIndex;
    FNeed = Currency();
    FCustomExpenseItems.Clear();
    FPreTaxNeed = Currency();
    FTaxCalc.Reset();
    FBracketIncomes.Clear();
    FIncomeTaxTiers.Reset();
    FShortfallBrackets.Clear();
    FLowestRoom = 0;
    StartIdx = EndIdx = -1;
}

double TAnnualTaxationItem::MarginalTaxBracket() const
{
    double bracket = 0;
    Currency low;
    Currency high;
    FTaxCalc.GetMarginalTaxBracket(GrossTaxBracketIncome(), bracket, low, high);
    return bracket;
}

Currency TAnnualTaxationItem::IncomeUnderBracket(double aBracket) const
{
    return FTaxCalc.GetIncomeUnderBracket(GrossTaxBracketIncome(), aBracket);
}

void TAnnualTaxationItem::CalcNeed(TNeedSplitKept& aKept, bool aScheduleHeld)
{
    const Currency taxed = FCustomExpenseItems.GetExpense(cettTaxed);
    const Currency untaxed = FCustomExpenseItems.GetExpense(cettNotTaxed);
    const Currency salary = TotalSalary();
    const Currency afterTaxNeed = FNeed + taxed;
    // The untaxed expenses are in the key for the schedule's deduction as well.
    if (aScheduleHeld && aKept.Known && aKept.Salary == salary && aKept.AfterTaxNeed == afterTaxNeed
        && aKept.Untaxed == untaxed) {
        FPreTaxNeed = aKept.PreTaxNeed;
        FIncomeTaxTiers = aKept.Tiers;
    } else {
        aKept.Known = false;
        FPreTaxNeed = CalcYearPreTaxNeed(FTaxCalc, salary, afterTaxNeed, untaxed, FIncomeTaxTiers);
        aKept.Salary = salary;
        aKept.AfterTaxNeed = afterTaxNeed;
        aKept.Untaxed = untaxed;
        aKept.PreTaxNeed = FPreTaxNeed;
        aKept.Tiers = FIncomeTaxTiers;
        aKept.Known = true;
    }
    FShortfallBrackets.Assign(FIncomeTaxTiers);
    FLowestRoom = 0;
}

void TAnnualTaxationItem::NewBracketLine(double aBracket, Currency aTaxable, Currency aTaxes, Currency aAfterTax)
{
    Currency low;
    Currency high;
    FTaxCalc.GetBracketIncomeByRate(aBracket, low, high);
    FBracketIncomes.AddNewTaxBracket(aBracket, low, high, aTaxable, aTaxes, aAfterTax);
}

Currency TAnnualTaxationItem::TaxOnTopOfTheYear(Currency aTaxable, TTaxBracketTiers& aTiers)
{
    const Currency ytd = GrossTaxBracketIncome();
    // Filled afresh by the calculation; kept for its room.
    thread_local TTaxBracketTiers added;
    const Currency afterTax = FTaxCalc.CalcIncrementalAfterTaxIncome(added, ytd + aTaxable, ytd);
    for (int i = 0; i < added.Count(); ++i) {
        const TTaxBracketTier& t = added[i];
        Currency low;
        Currency high;
        FTaxCalc.GetBracketIncomeByRate(t.TaxRate1(), low, high);
        FBracketIncomes.AddTaxBracket(t.TaxRate1(), low, high, t.PreTaxIncome(), t.TaxesPaid(), t.AfterTaxIncome());
    }
    aTiers.AddTiers(added);
    return afterTax;
}

TShortfallBracket* TAnnualTaxationItem::NextTaxRoom()
{
    const int count = FShortfallBrackets.Count();
    while (FLowestRoom < count && FShortfallBrackets[FLowestRoom].TaxRoom().IsZero())
        ++FLowestRoom;
    return FLowestRoom < count ? &FShortfallBrackets[FLowestRoom] : nullptr;
}

void TAnnualTaxationItem::FundHighestOpen(Currency aAfterTax)
{
    const Currency cent(0.01);
    Currency rest = aAfterTax;
    for (int k = FShortfallBrackets.Count() - 1; k >= 0 && rest >= cent; --k) {
        TShortfallBracket& b = FShortfallBrackets[k];
        if (b.PreTaxShortfall() <= Currency())
            continue;
        const Currency take = std::min(rest, b.AfterTaxShortfall());
        b.ReduceAfterTaxShortfall(take);
        rest -= take;
    }
}

void TAnnualTaxationItem::FundBeyondShortfall(TShortfallBracket& aBracket, Currency aTaxed)
{
    const Currency over = aTaxed - aBracket.PreTaxShortfall();
    aBracket.SetPreTaxShortfall(Currency());
    FundHighestOpen(over - aBracket.TaxesOf(over));
}

Currency TAnnualTaxationItem::SplitInLowestRoom(Currency aNonTaxable, Currency aTaxable, TShortfallBracket& aLowest,
                                                TTaxBracketTiers& aTiers, TSplitMemo* aMemo)
{
    if (aNonTaxable > Currency())
        FBracketIncomes.AddNonTaxableIncome(aNonTaxable);
    const Currency afterTax = TaxAtBracket(aLowest, aTaxable, aTiers, aMemo);
    aLowest.TakeTaxRoom(aTaxable);
    if (aTaxable <= aLowest.PreTaxShortfall())
        aLowest.ReducePreTaxShortfall(aTaxable);
    else
        FundBeyondShortfall(aLowest, aTaxable);
    if (aNonTaxable > Currency())
        CoverHighestOpen(aNonTaxable, aMemo);
    return afterTax;
}

Currency TAnnualTaxationItem::TaxOnTopOfTheYearFunding(Currency aTaxable, TTaxBracketTiers& aTiers)
{
    const Currency afterTax = TaxOnTopOfTheYear(aTaxable, aTiers);
    FundHighestOpen(afterTax);
    return afterTax;
}

Currency TAnnualTaxationItem::TaxForTarget(TShortfallBracket& aTarget, Currency aTaxable, TTaxBracketTiers& aTiers,
                                           TSplitMemo* aMemo)
{
    // Mostly the target's income holds the next taxed dollars, all of them.
    if (LowestTaxRoom() == &aTarget && aTaxable <= aTarget.TaxRoom()) {
        const Currency afterTax = TaxAtBracket(aTarget, aTaxable, aTiers, aMemo);
        aTarget.ReducePreTaxShortfall(aTaxable);
        aTarget.TakeTaxRoom(aTaxable);
        return afterTax;
    }
    const Currency cent(0.01);
    Currency afterTax;
    Currency rest = aTaxable;
    for (TShortfallBracket* b = LowestTaxRoom(); b != nullptr && b != FShortfallBrackets.end() && rest >= cent; ++b) {
        if (b->TaxRoom() <= Currency())
            continue;
        const Currency take = std::min(rest, b->TaxRoom());
        const Currency got = TaxAtBracket(*b, take, aTiers, aMemo);
        b->TakeTaxRoom(take);
        // In the target's own income a part counts as before; taxed in
        // another bracket's, it funds the target by what it nets.
        if (b == &aTarget)
            aTarget.ReducePreTaxShortfall(take);
        else
            aTarget.ReduceAfterTaxShortfall(got);
        afterTax += got;
        rest -= take;
    }
    if (rest >= cent) {
        const Currency got = TaxOnTopOfTheYear(rest, aTiers);
        aTarget.ReduceAfterTaxShortfall(got);
        afterTax += got;
    }
    return afterTax;
}

TAnnualTaxationItem& TAnnualTaxationItems::Add(int aYear)
{
    FItems.push_back(std::make_unique<TAnnualTaxationItem>(aYear, aYear - FFirstYear + 1));
    return *FItems.back();
}

TAnnualTaxationItem* TAnnualTaxationItems::ByYear(int aYear) const
{
    for (const auto& item : FItems)
        if (item->Year() == aYear)
            return item.get();
    return nullptr;
}

void TAnnualTaxationItems::Rebuild(int aFirstYear, int aLastYear)
{
    FFirstYear = aFirstYear;
    const std::size_t count = aLastYear < aFirstYear ? 0 : static_cast<std::size_t>(aLastYear - aFirstYear + 1);
    // Every recalculation rebuilds the years: the items it held are reused
    // with their lists' room, each reset as if made for its new year.
    if (FItems.size() > count)
        FItems.resize(count);
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->Reset(aFirstYear + static_cast<int>(i), static_cast<int>(i) + 1);
    FItems.reserve(count);
    for (int year = aFirstYear + static_cast<int>(FItems.size()); year <= aLastYear; ++year)
        Add(year);
}

void TAnnualTaxationItems::Clear()
{
    FItems.clear();
    ClearYearLists();
}

void TAnnualTaxationItems::ClearYearLists()
{
    FPostings.clear();
    FPostedTiers.clear();
    FAccountIncomes.Clear();
    FTaxRates.clear();
    FWithdrawalRates.clear();
    FTaxBracketTiers.Clear();
    FShortfallBrackets.Clear();
}

Currency TAnnualTaxationItems::GrossIncome() const
{
    Currency total;
    for (const auto& item : FItems)
        total += item->GrossIncome();
    return total;
}

Currency TAnnualTaxationItems::NetIncome() const
{
    Currency total;
    for (const auto& item : FItems)
        total += item->NetIncome();
    return total;
}

Currency TAnnualTaxationItems::TotalTaxation() const
{
    Currency total;
    for (const auto& item : FItems)
        total += item->TotalTaxation();
    return total;
}

void TAnnualTaxationItems::AddRate(std::vector<double>& aList, double aRate)
{
    for (double r : aList)
        if (std::fabs(r - aRate) <= 0.0001)
            return;
    aList.push_back(aRate);
}

TRetireAccountIncomes& TAnnualTaxationItems::AccountIncomes()
{
    ApplyPostings();
    return FAccountIncomes;
}

TTaxBracketTiers& TAnnualTaxationItems::TaxBracketTiers()
{
    ApplyPostings();
    return FTaxBracketTiers;
}

void TAnnualTaxationItems::SortAccountIncomeRates()
{
    if (FPostings.empty())
        FAccountIncomes.SortRates();
    else
        FPostings.push_back({nullptr, TRetireAccountRequestType{}, {}, {}, {}, {}, {}, 0});
}

void TAnnualTaxationItems::ApplyPostings()
{
    std::size_t tier = 0;
    for (const TPosting& p : FPostings) {
        if (p.Act == nullptr) {
            FAccountIncomes.SortRates();
            continue;
        }
        FApplyTiers.Clear();
        for (int i = 0; i < p.TierCount; ++i)
            FApplyTiers.Add(FPostedTiers[tier++]);
        FAccountIncomes.Add(p.Act, p.Type, p.PreTax, p.Taxable, p.AfterTax, p.NonTaxable, p.Balance, &FApplyTiers);
        FTaxBracketTiers.AddTiers(FApplyTiers);
    }
    FPostings.clear();
    FPostedTiers.clear();
}

void TAnnualTaxationItems::SortRates()
{
    // A few rates each: a sort that needs no buffer.
    TaxListStableSort(FTaxRates, std::less<double>());
    TaxListStableSort(FWithdrawalRates, std::less<double>());
}
