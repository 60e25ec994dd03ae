#pragma once

// One calendar year of the tax-wise projection: its need, the pre-tax income
// that nets it on top of the salaries, that income by bracket, what is still
// short per bracket, and every withdrawal with its taxes. The list holds the
// years from the first retirement year to the last life-expectancy year.

#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "model/needs/RetireIncomeNeeds.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "model/tax/retirement/RetireTaxCalc.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <memory>
#include <vector>

// The last answers of one account's posting, kept by the tax-wise pass for
// its next: a scheduled payment mostly repeats last month's amounts, and the
// taxable part of the same payment at the same percent, the taxes of the
// same taxable amount at the same rate and the pre-tax amount of the same
// after-tax amount at the same bracket are each the same arithmetic on the
// same values. Keys no amount matches stand for nothing kept.
struct TSplitMemo
{
    // The taxable part of a payment at a percent taxable (the pass's posting).
    Currency PaidAmount = Currency::FromRaw(-1);
    double PaidPercent = -1;
    Currency PaidTaxable;
    Currency TaxedAmount = Currency::FromRaw(-1);
    double TaxedRate = -1;
    Currency Taxes;
    Currency CoveredAmount = Currency::FromRaw(-1);
    double CoveredInverse = -1;
    Currency CoveredPreTax;
};

class TAnnualTaxationItem
{
public:
    TAnnualTaxationItem(int aYear, int aYearIndex);
    TAnnualTaxationItem(const TAnnualTaxationItem&) = delete;
    TAnnualTaxationItem& operator=(const TAnnualTaxationItem&) = delete;
    // As if made anew for the year, keeping the lists' room.
    void Reset(int aYear, int aYearIndex);

    // 31 January and 31 December of the year.
    TDateTime FirstDate() const { return FFirstDate; }
    TDateTime LastDate() const { return FLastDate; }
    int Year() const { return FYear; }
    // 1 for the first retirement year.
    int YearIndex() const { return FYearIndex; }

    Currency Need() const { return FNeed; }
    void AddNeed(Currency aValue) { FNeed += aValue; }
    TRetireCustomExpenseItems& CustomExpenseItems() { return FCustomExpenseItems; }
    Currency PreTaxNeed() const { return FPreTaxNeed; }
    TRetireTaxCalc& TaxCalc() { return FTaxCalc; }
    const TRetireTaxCalc& TaxCalc() const { return FTaxCalc; }
    TRetireTaxBracketIncomes& BracketIncomes() { return FBracketIncomes; }
    const TRetireTaxBracketIncomes& BracketIncomes() const { return FBracketIncomes; }
    TRetireIncomeTaxTiers& IncomeTaxTiers() { return FIncomeTaxTiers; }
    TShortfallBrackets& ShortfallBrackets() { return FShortfallBrackets; }
    int StartIdx = -1;
    int EndIdx = -1;

    Currency TotalSalary() const { return FBracketIncomes.TotalSaray(); }
    Currency GrossIncome() const { return FBracketIncomes.GrossIncome(); }
    Currency NetIncome() const { return FBracketIncomes.NetIncome(); }
    Currency TotalTaxation() const { return FBracketIncomes.TotalTaxation(); }
    // The salaries and bracket-taxed withdrawals of the year so far.
    Currency GrossTaxBracketIncome() const { return FBracketIncomes.GrossTaxBracketIncome(); }
    double MarginalTaxBracket() const;
    Currency IncomeUnderBracket(double aBracket) const;
    void SetSalary(TClientSpouse aCS, Currency aSalary) { FBracketIncomes.SetSalary(aCS, FTaxCalc, aSalary); }
    // The lowest shortfall bracket whose income the year's taxed money has
    // not all taken: where the schedule taxes the next taxed dollar; null
    // when every bracket's is taken (the next is taxed on top of the year).
    // Inline: asked for every draw toward a target bracket, and mostly the
    // last answer holds. Rooms only shrink within a year, so a search goes
    // on from the last answer.
    TShortfallBracket* LowestTaxRoom()
    {
        if (FLowestRoom < FShortfallBrackets.Count() && !FShortfallBrackets[FLowestRoom].TaxRoom().IsZero())
            return &FShortfallBrackets[FLowestRoom];
        return NextTaxRoom();
    }

    // A year's pre-tax need and brackets as CalcNeed last worked them out,
    // with the amounts they were worked from.
    struct TNeedSplitKept
    {
        bool Known = false;
        Currency Salary;
        Currency AfterTaxNeed;
        Currency Untaxed;
        Currency PreTaxNeed;
        TRetireIncomeTaxTiers Tiers;
    };

    // The pre-tax need on top of the salaries (taxed custom expenses are
    // netted like the need, untaxed ones added as they are), its brackets
    // and the shortfall brackets to fund. With aScheduleHeld (the year's tax
    // schedule, the untaxed expenses' deduction apart, is the one aKept was
    // worked under) the kept split answers while the salaries, the need and
    // the expenses are the same; aKept then holds this year's.
    void CalcNeed(TNeedSplitKept& aKept, bool aScheduleHeld);
    // Worked out afresh.
    void CalcNeed()
    {
        TNeedSplitKept fresh;
        CalcNeed(fresh, false);
    }

    // Records a withdrawal's parts in the year: the non-taxable part as such,
    // the taxable part taxed as capital gains or in the brackets where the
    // schedule puts it: over the brackets' income that taxed money has not
    // taken (from the lowest; highest first without a target when
    // aHighestFirst), any rest on top of the year's bracket income. The
    // tiers go into aTiers. The shortfalls fall by what was funded: the
    // target's by all of its after-tax money, else each bracket taxed by its
    // part and the highest open ones by the untaxed part and by what a
    // bracket already funded was paid. Without aSplit only a capital-gains
    // part is taxed. Returns the taxable part's after-tax amount.
    // Inline, forced, into the tax-wise posting, its only caller: with the
    // split constant and the frame shared it measured cheaper.
    // aMemo (optional): the account's last answers, used where they hold and updated.
    // Targeted false: aTarget is null, and the target's paths are left out
    // of the caller's copy (the month's scheduled income, which inlines it
    // into a long loop that measured dearer with them in).
    template <bool Targeted = true>
    Currency SplitWithdrawal(Currency aNonTaxable, Currency aTaxable, TShortfallBracket* aTarget, bool aSplit,
                             bool aCapitalGains, double aCapGainsRate, bool aHighestFirst, TTaxBracketTiers& aTiers,
                             TSplitMemo* aMemo = nullptr);

private:
    // Inline in the split, which calls it for nearly every posting; the
    // bracket's first line of the year out of line.
    Currency TaxAtBracket(TShortfallBracket& aBracket, Currency aTaxable, TTaxBracketTiers& aTiers,
                          TSplitMemo* aMemo);
    // The split of a taxable part that the lowest bracket with room holds
    // whole, as a scheduled payment's mostly is: no bracket below it has
    // room, so the walk from the lowest would take it all there. Out of
    // line: its own short frame measured cheaper than the walk inlined
    // into the scheduled posting.
    [[gnu::noinline]] Currency SplitInLowestRoom(Currency aNonTaxable, Currency aTaxable, TShortfallBracket& aLowest,
                                                 TTaxBracketTiers& aTiers, TSplitMemo* aMemo);
    // Non-taxable money lowering the after-tax shortfalls of the highest open brackets.
    [[gnu::always_inline]] void CoverHighestOpen(Currency aNonTaxable, TSplitMemo* aMemo)
    {
        const Currency cent(0.01);
        Currency rest = aNonTaxable;
        TShortfallBracket* const first = FShortfallBrackets.begin();
        for (TShortfallBracket* b = FShortfallBrackets.end(); b != first && rest >= cent;) {
            --b;
            if (b->PreTaxShortfall() <= Currency())
                continue;
            // Mostly the bracket holds all the rest.
            if (aMemo != nullptr ? b->ReduceWithinAfterTaxShortfall(rest, aMemo->CoveredAmount, aMemo->CoveredInverse,
                                                                     aMemo->CoveredPreTax)
                                 : b->ReduceWithinAfterTaxShortfall(rest))
                break;
            const Currency take = std::min(rest, b->AfterTaxShortfall());
            b->ReduceAfterTaxShortfall(take);
            rest -= take;
        }
    }
    [[gnu::noinline]] void NewBracketLine(double aBracket, Currency aTaxable, Currency aTaxes, Currency aAfterTax);
    // LowestTaxRoom when the last answer's income is all taken.
    [[gnu::noinline]] TShortfallBracket* NextTaxRoom();
    // Taxes a taxable amount no shortfall bracket holds on top of the year's bracket income.
    Currency TaxOnTopOfTheYear(Currency aTaxable, TTaxBracketTiers& aTiers);
    // aBracket funded by the part of aTaxed (taxed at its rate) its shortfall
    // holds; the after-tax money of the rest, which it no longer holds, funds
    // the highest open brackets, as untaxed money does. Out of line, as the
    // next: only untaxed money that funded a bracket first leaves a rest.
    [[gnu::noinline]] void FundBeyondShortfall(TShortfallBracket& aBracket, Currency aTaxed);
    // TaxOnTopOfTheYear, its after-tax money funding the highest open brackets.
    [[gnu::noinline]] Currency TaxOnTopOfTheYearFunding(Currency aTaxable, TTaxBracketTiers& aTiers);
    // Lowers the after-tax shortfalls of the open brackets, highest first, by aAfterTax.
    void FundHighestOpen(Currency aAfterTax);
    // A target's taxable part, taxed from the lowest bracket whose income the
    // year's taxed money has not all taken (mostly the target's own, which
    // holds it all), any rest on top of the year; the target's shortfall
    // falls by each part taxed in its own income and by what each part taxed
    // elsewhere nets. Out of line: inlined into the draw's posting it
    // measured dearer.
    [[gnu::noinline]] Currency TaxForTarget(TShortfallBracket& aTarget, Currency aTaxable, TTaxBracketTiers& aTiers,
                                            TSplitMemo* aMemo);

    TDateTime FFirstDate;
    TDateTime FLastDate;
    int FYear;
    int FYearIndex;
    Currency FNeed;
    TRetireCustomExpenseItems FCustomExpenseItems;
    Currency FPreTaxNeed;
    TRetireTaxCalc FTaxCalc;
    TRetireTaxBracketIncomes FBracketIncomes;
    TRetireIncomeTaxTiers FIncomeTaxTiers;
    TShortfallBrackets FShortfallBrackets;
    // No bracket below it has income left for taxed money (LowestTaxRoom).
    int FLowestRoom = 0;
};

[[gnu::always_inline]] inline Currency TAnnualTaxationItem::TaxAtBracket(TShortfallBracket& aBracket,
                                                                         Currency aTaxable, TTaxBracketTiers& aTiers,
                                                                         TSplitMemo* aMemo)
{
    const double rate = aBracket.Bracket();
    Currency taxes;
    if (aMemo != nullptr && aMemo->TaxedAmount == aTaxable && aMemo->TaxedRate == rate) {
        taxes = aMemo->Taxes;
    } else {
        // A bracket's percent makes exact half cents: to the even cent.
        taxes = aBracket.TaxesOf(aTaxable);
        if (aMemo != nullptr) {
            aMemo->TaxedAmount = aTaxable;
            aMemo->TaxedRate = rate;
            aMemo->Taxes = taxes;
        }
    }
    const Currency afterTax = aTaxable - taxes;
    // The bracket's bounds are looked up only for its first line.
    if (!FBracketIncomes.AddToTaxBracket(rate, aTaxable, taxes, afterTax))
        NewBracketLine(rate, aTaxable, taxes, afterTax);
    aTiers.Add(aBracket, afterTax, taxes);
    return afterTax;
}

template <bool Targeted>
[[gnu::always_inline]] inline Currency TAnnualTaxationItem::SplitWithdrawal(Currency aNonTaxable, Currency aTaxable,
                                                                            TShortfallBracket* aTarget, bool aSplit,
                                                                            bool aCapitalGains, double aCapGainsRate,
                                                                            bool aHighestFirst,
                                                                            TTaxBracketTiers& aTiers,
                                                                            TSplitMemo* aMemo)
{
    const Currency cent(0.01);
    // The scheduled postings' split: mostly the walk would end at its first step.
    if constexpr (!Targeted)
        if (!aCapitalGains && aSplit && !aHighestFirst && aTaxable >= cent)
            if (TShortfallBracket* lowest = LowestTaxRoom(); lowest != nullptr && lowest->TaxRoom() >= aTaxable)
                return SplitInLowestRoom(aNonTaxable, aTaxable, *lowest, aTiers, aMemo);
    if (aNonTaxable > Currency())
        FBracketIncomes.AddNonTaxableIncome(aNonTaxable);

    Currency afterTax;
    if (aCapitalGains) {
        const Currency taxes = CentsHalfEvenOf(aTaxable, aCapGainsRate);
        afterTax = aTaxable - taxes;
        FBracketIncomes.AddCapitalGainsIncome(aCapGainsRate * 100, aTaxable, taxes, afterTax);
        aTiers.Add(aCapGainsRate * 100, aCapGainsRate * 100, afterTax, taxes);
        if (Targeted && aSplit && aTarget != nullptr)
            aTarget->ReduceAfterTaxShortfall(afterTax);
    } else if (aSplit && aTaxable > Currency()) {
        if (Targeted && aTarget != nullptr) {
            afterTax = TaxForTarget(*aTarget, aTaxable, aTiers, aMemo);
        } else {
            Currency rest = aTaxable;
            const int count = FShortfallBrackets.Count();
            for (int k = 0; k < count && rest >= cent; ++k) {
                TShortfallBracket& b = FShortfallBrackets[aHighestFirst ? count - 1 - k : k];
                if (b.TaxRoom() <= Currency())
                    continue;
                const Currency take = std::min(rest, b.TaxRoom());
                afterTax += TaxAtBracket(b, take, aTiers, aMemo);
                b.TakeTaxRoom(take);
                if (take <= b.PreTaxShortfall())
                    b.ReducePreTaxShortfall(take);
                else
                    FundBeyondShortfall(b, take);
                rest -= take;
            }
            if (rest >= cent)
                afterTax += TaxOnTopOfTheYearFunding(rest, aTiers);
        }
    }

    // Non-taxable money covers after-tax shortfalls, the target's or the highest open ones.
    if (aNonTaxable > Currency()) {
        if (Targeted && aTarget != nullptr)
            aTarget->ReduceAfterTaxShortfall(aNonTaxable);
        else
            CoverHighestOpen(aNonTaxable, aMemo);
    }
    return afterTax;
}

class TAnnualTaxationItems
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TAnnualTaxationItem& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

    // Appends the year, numbered from the first year of the last Rebuild.
    TAnnualTaxationItem& Add(int aYear);
    // Null when the year is not in the list.
    TAnnualTaxationItem* ByYear(int aYear) const;
    // One item per year; empty when aLastYear < aFirstYear. Items already
    // held are reset for their new year, not made again.
    void Rebuild(int aFirstYear, int aLastYear);
    // Empties the items and every list of all years.
    void Clear();
    // Empties the lists of all years and keeps the items.
    void ClearYearLists();

    Currency GrossIncome() const;
    Currency NetIncome() const;
    Currency TotalTaxation() const;

    // The run's income by account and its tiers, with every posted draw in them.
    TRetireAccountIncomes& AccountIncomes();
    TTaxBracketTiers& TaxBracketTiers();
    // A draw into the run's account incomes and tiers. They are read after the
    // projection if at all (charts, the tax comparison), so the draws are kept
    // and added, in order, on first read.
    // Inline: every posting of the pass comes through it.
    void PostAccountIncome(TRetireAccount* aAct, TRetireAccountRequestType aType, Currency aPreTax, Currency aTaxable,
                           Currency aAfterTax, Currency aNonTaxable, Currency aBalance, const TTaxBracketTiers* aTiers)
    {
        const int count = aTiers ? aTiers->Count() : 0;
        if (aTiers)
            aTiers->ForEach([this](const TTaxBracketTier& aTier) { FPostedTiers.push_back(aTier); });
        FPostings.push_back({aAct, aType, aPreTax, aTaxable, aAfterTax, aNonTaxable, aBalance, count});
    }
    // Sorts the account incomes' rates, after the draws posted so far.
    void SortAccountIncomeRates();
    TShortfallBrackets& ShortfallBrackets() { return FShortfallBrackets; }
    // Distinct rates, ascending after SortRates.
    const std::vector<double>& TaxRates() const { return FTaxRates; }
    const std::vector<double>& WithdrawalRates() const { return FWithdrawalRates; }
    void AddTaxRate(double aRate) { AddRate(FTaxRates, aRate); }
    void AddWithdrawalRate(double aRate) { AddRate(FWithdrawalRates, aRate); }
    void SortRates();

private:
    static void AddRate(std::vector<double>& aList, double aRate);
    void ApplyPostings();

    // A kept draw; a null account stands for a sort of the rates.
    struct TPosting
    {
        TRetireAccount* Act;
        TRetireAccountRequestType Type;
        Currency PreTax;
        Currency Taxable;
        Currency AfterTax;
        Currency NonTaxable;
        Currency Balance;
        // Its tiers follow the earlier postings' in FPostedTiers, so no
        // index is kept: a posting is eight words.
        int TierCount;
    };

    std::vector<std::unique_ptr<TAnnualTaxationItem>> FItems;
    int FFirstYear = 0;
    TRetireAccountIncomes FAccountIncomes;
    std::vector<double> FTaxRates;
    std::vector<double> FWithdrawalRates;
    TTaxBracketTiers FTaxBracketTiers;
    TShortfallBrackets FShortfallBrackets;
    // Draws not yet in FAccountIncomes and FTaxBracketTiers, their tiers one after another.
    // Both keep their room from run to run.
    std::vector<TPosting> FPostings;
    std::vector<TTaxBracketTier> FPostedTiers;
    TTaxBracketTiers FApplyTiers;
};
