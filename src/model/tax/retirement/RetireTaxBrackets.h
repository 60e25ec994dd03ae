#pragma once

// Bookkeeping lists the retirement engine and the taxation pages fill with the
// answers of the retirement tax calculator: income by withdrawal bracket,
// shortfall by bracket, taxes and after-tax income by rate and bracket, and
// the income lines of a year by kind.

#include "foundation/model/EnumTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "model/tax/tables/TaxRounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

class TRetireTaxCalc;

// Taxable income drawn at one withdrawal bracket.
class TRetireIncomeTaxTier
{
public:
    TRetireIncomeTaxTier(double aBracket, Currency aTaxableIncome);

    double WithdrawalBracket() const { return FWithdrawalBracket; }
    // Sets the bracket with its fraction and inverse take-home.
    void SetWithdrawalBracket(double aValue);
    double EffectiveBracket() const { return FEffectiveBracket; }
    double InverseBracket() const { return FInverseBracket; }
    Currency TaxableIncome() const { return FTaxableIncome; }
    void SetTaxableIncome(Currency aValue) { FTaxableIncome = aValue; }
    // The income less the bracket's tax, rounded to cents.
    Currency AfterTaxIncome() const;

    // Lowers the taxable income by the pre-tax amount that nets aAfterTaxIncome
    // (at most this tier's after-tax income); 0.02 or less left becomes 0.
    void ReduceByAfterTaxIncome(Currency aAfterTaxIncome);
    // Lowers the taxable income by at most all of it; less than 0.02 left becomes 0.
    void ReduceByTaxableIncome(Currency aTaxableIncome);

private:
    double FWithdrawalBracket = 0;
    double FEffectiveBracket = 0;
    double FInverseBracket = 1;
    Currency FTaxableIncome;
};

class TRetireIncomeTaxTiers
{
public:
    TRetireIncomeTaxTier& Add(double aBracket, Currency aTaxableIncome);
    // Adds to the tier of that bracket (within 0.0001) or appends one.
    TRetireIncomeTaxTier& AddBracket(double aBracket, Currency aTaxableIncome);
    void AddTiers(const TRetireIncomeTaxTiers& aTiers);
    void Assign(const TRetireIncomeTaxTiers& aTiers);
    // The tiers above a taxable-income floor of aTaxableIncome, then reduced to
    // cover aNontaxableIncome after tax, lowest first; empty tiers removed.
    void Assign(const TRetireIncomeTaxTiers& aTiers, Currency aTaxableIncome, Currency aNontaxableIncome);
    void Clear() { FItems.clear(); }
    // As made, keeping the room: no tiers and the brackets Update has not set.
    void Reset()
    {
        FItems.clear();
        FLoBracket = FHiBracket = 0;
        FInverseHighTaxTier = -1;
    }

    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireIncomeTaxTier& operator[](int aIndex) { return FItems[static_cast<std::size_t>(aIndex)]; }
    const TRetireIncomeTaxTier& operator[](int aIndex) const { return FItems[static_cast<std::size_t>(aIndex)]; }

    TRetireIncomeTaxTier* FindBracket(double aValue) const;
    // -1 when no tier has the bracket.
    Currency IncomeByBracket(double aBracket) const;
    // By bracket, ascending.
    void Sort();
    // The lowest and highest bracket and the high tier's inverse, then Sort.
    void Update();
    // The bracket n-th from the top (0 with fewer tiers) and n-th from the
    // bottom (100 with fewer tiers) of the sorted list.
    double HighestXBrackets(int aCount) const;
    double LowestXBrackets(int aCount) const;
    void RemoveZeroIncomes();

    double LoBracket() const { return FLoBracket; }
    double HiBracket() const { return FHiBracket; }
    double InverseHighTaxTier() const { return FInverseHighTaxTier; }

private:
    // By value: a year's list is made afresh every recalculation. References
    // stay valid until the next tier is appended.
    std::vector<TRetireIncomeTaxTier> FItems;
    double FLoBracket = 0;
    double FHiBracket = 0;
    double FInverseHighTaxTier = -1;
};

// A withdrawal bracket in percent as a tax tier holds it: the double of the
// bracket as money. A whole percent, as brackets mostly are, is exact as
// money and back: the same as rounding it, without the rounding's cost.
inline double TaxTierBracketValue(double aBracket)
{
    if (aBracket >= 0 && aBracket <= 100) {
        const int whole = static_cast<int>(aBracket);
        if (whole == aBracket)
            return whole;
    }
    return Currency(aBracket).ToDouble();
}

// An income shortfall at one bracket; the after-tax shortfall follows the
// pre-tax one, and below a cent both are 0.
class TShortfallBracket
{
public:
    // Inline, as the list's Add: every month with a shortfall makes its brackets.
    TShortfallBracket(double aBracket, Currency aPreTaxShortfall)
        : FBracket(aBracket),
          FTierBracket(TaxTierBracketValue(aBracket)),
          FInverseBracket(TaxInverseTakeHome(aBracket * 0.01))
    {
        SetPreTaxShortfall(aPreTaxShortfall);
        FTaxRoom = FPreTaxShortfall;
    }

    double Bracket() const { return FBracket; }
    double EffectiveBarcket() const { return FBracket * 0.01; }
    // TaxTierBracketValue of the bracket, worked out once: every posting
    // taxed at the bracket makes a tier of it.
    double TierBracket() const { return FTierBracket; }
    double InverseBracket() const { return FInverseBracket; }
    // aTaxable x the bracket's percent in cents, an exact half cent to the
    // even cent, as CentsHalfEvenOf gives it. The percent's decimal form is
    // found on the bracket's first taxes and kept: far more brackets are
    // made than taxed, and the percent is set only when one is made. Out of
    // line: inlined into the tax-wise posting it measured dearer.
    [[gnu::noinline]] Currency TaxesOf(Currency aTaxable);
    Currency PreTaxShortfall() const { return FPreTaxShortfall; }
    // Inline, as ReducePreTaxShortfall: every posting of the tax-wise pass calls them.
    void SetPreTaxShortfall(Currency aValue) { FPreTaxShortfall = aValue < Currency::FromRaw(100) ? Currency() : aValue; }
    // Worked out from the pre-tax shortfall when asked: a posting lowers a
    // bracket more often than anything reads this.
    Currency AfterTaxShortfall() const
    {
        return FPreTaxShortfall.IsZero() ? Currency() : TaxTimes(FPreTaxShortfall, 1 - EffectiveBarcket());
    }

    void ReducePreTaxShortfall(Currency aReduction)
    {
        SetPreTaxShortfall(std::max(Currency(), FPreTaxShortfall - aReduction));
    }
    // ReduceAfterTaxShortfall of positive whole cents that the after-tax
    // shortfall surely holds; false, the shortfall left as it is, when that
    // is not sure. Spares working out the after-tax shortfall first. Sure
    // when the pre-tax amount they stand for leaves a cent or more of the
    // pre-tax shortfall: each rounding to cents is off by half a cent at
    // most, so the after-tax shortfall is then above aReduction less half a
    // cent, and being whole cents, aReduction or more.
    bool ReduceWithinAfterTaxShortfall(Currency aReduction)
    {
        if (static_cast<std::uint64_t>(aReduction.Raw()) % 100 != 0 || std::isinf(FInverseBracket))
            return false;
        const Currency preTax = TaxTimes(aReduction, FInverseBracket);
        if (preTax + Currency::FromRaw(100) > FPreTaxShortfall)
            return false;
        SetPreTaxShortfall(FPreTaxShortfall - preTax);
        return true;
    }
    // The same with the pre-tax amount of the last reduction kept: aLast and
    // aLastInverse the reduction and inverse it was worked out for, both
    // updated when it is worked out again.
    bool ReduceWithinAfterTaxShortfall(Currency aReduction, Currency& aLast, double& aLastInverse,
                                       Currency& aLastPreTax)
    {
        // The kept reduction passed the checks when it was kept: a payment
        // that repeats it skips them.
        if (aReduction != aLast || FInverseBracket != aLastInverse) {
            if (static_cast<std::uint64_t>(aReduction.Raw()) % 100 != 0 || std::isinf(FInverseBracket))
                return false;
            aLast = aReduction;
            aLastInverse = FInverseBracket;
            aLastPreTax = TaxTimes(aReduction, FInverseBracket);
        }
        if (aLastPreTax + Currency::FromRaw(100) > FPreTaxShortfall)
            return false;
        SetPreTaxShortfall(FPreTaxShortfall - aLastPreTax);
        return true;
    }
    void ReduceAfterTaxShortfall(Currency aReduction)
    {
        if (aReduction <= Currency())
            return;
        // At a rate of 100 percent any after-tax amount stands for the whole shortfall.
        if (std::isinf(FInverseBracket))
            SetPreTaxShortfall(Currency());
        else
            ReducePreTaxShortfall(TaxTimes(aReduction, FInverseBracket));
    }

    // The bracket's income the year's taxed money has not yet taken, as the
    // schedule counts it. Only taxed money takes it: money drawn untaxed
    // funds the bracket's need (the shortfall above) but leaves its income to
    // the schedule, so the year's next taxed dollars are still taxed here.
    Currency TaxRoom() const { return FTaxRoom; }
    void TakeTaxRoom(Currency aTaxable)
    {
        const Currency left = FTaxRoom - aTaxable;
        FTaxRoom = left < Currency::FromRaw(100) ? Currency() : left;
    }

private:
    // TaxesOf of a percent not yet found, not exact, or not positive.
    [[gnu::noinline]] Currency OtherTaxesOf(Currency aTaxable);

    double FBracket;
    double FTierBracket;
    double FInverseBracket;
    Currency FPreTaxShortfall;
    Currency FTaxRoom;
    // ExactBillionthsOf the percent as a fraction; 0 until the first taxes
    // (a bracket of 0 percent finds its 0 again each time).
    std::int64_t FTaxBillionths = 0;
};

class TShortfallBrackets
{
public:
    int Add(double aBracket, Currency aPreTaxShortfall)
    {
        // A year holds a few brackets: one allocation for them.
        if (FItems.capacity() == 0)
            FItems.reserve(4);
        FItems.emplace_back(aBracket, aPreTaxShortfall);
        return Count() - 1;
    }
    // Sums the pre-tax shortfalls of brackets both lists hold; appends the others.
    void Add(const TShortfallBrackets& aShortfallTiers);
    void Assign(const TShortfallBrackets& aList);
    // One shortfall per income tier: its taxable income at its bracket.
    void Assign(const TRetireIncomeTaxTiers& aItems);
    // Keeps the room: a month's list is cleared and filled every recalculation.
    void Clear() { FItems.clear(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    TShortfallBracket& operator[](int aIndex) { return FItems[static_cast<std::size_t>(aIndex)]; }
    const TShortfallBracket& operator[](int aIndex) const { return FItems[static_cast<std::size_t>(aIndex)]; }
    // The brackets in order, for a walk by pointer.
    TShortfallBracket* begin() { return FItems.data(); }
    TShortfallBracket* end() { return FItems.data() + FItems.size(); }

    TShortfallBracket* FindBracket(double aBracket) const;
    Currency TotalPreTaxShortfall() const;
    Currency PreTaxShortfall() const { return TotalPreTaxShortfall(); }
    Currency AfterTaxShortfall() const;
    void RemoveZeroShortfalls();
    // Ascending by bracket; equal brackets keep their order.
    void Sort();

private:
    // By value. References stay valid until the next bracket is appended;
    // Sort and RemoveZeroShortfalls move the brackets.
    std::vector<TShortfallBracket> FItems;
};

// Taxes and after-tax income of the income of one withdrawal bracket taxed at one rate.
class TTaxBracketTier
{
public:
    // Inline: the tax-wise pass makes one for every bracket a posting is taxed at.
    TTaxBracketTier(double aIncomeTaxBracket, double aTaxRate, Currency aAfterTaxIncome, Currency aTaxesPaid)
        : FTaxRate1(aTaxRate), FAfterTaxIncome(aAfterTaxIncome), FTaxesPaid(aTaxesPaid)
    {
        SetIncomeTaxBracket(aIncomeTaxBracket);
    }
    // A tier of a shortfall bracket taxed at its own rate.
    TTaxBracketTier(const TShortfallBracket& aBracket, Currency aAfterTaxIncome, Currency aTaxesPaid)
        : FTaxRate1(aBracket.Bracket()),
          FIncomeTaxBracketValue(aBracket.TierBracket()),
          FAfterTaxIncome(aAfterTaxIncome),
          FTaxesPaid(aTaxesPaid)
    {
    }

    double TaxRate1() const { return FTaxRate1; }
    // Worked out from the rate when asked: few tiers are ever asked, and a
    // smaller tier is cheaper to copy into every list it joins.
    double TaxRateEffective() const { return 1 - FTaxRate1 / 100; }
    double TaxRateInverse() const { return TaxInverseTakeHome(FTaxRate1 / 100); }
    // The withdrawal bracket in percent as money: held as the double of
    // that money, whose ten-thousandths are the money's raw value exactly
    // (a bracket is far below the size where a double loses them), so a
    // tier is four words, cheap to copy into every list it joins.
    Currency IncomeTaxBracket() const
    {
        const double scaled = FIncomeTaxBracketValue * Currency::Scale;
        return Currency::FromRaw(static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5));
    }
    // The bracket as a double: lists compare it by the thousand.
    double IncomeTaxBracketValue() const { return FIncomeTaxBracketValue; }
    Currency AfterTaxIncome() const { return FAfterTaxIncome; }
    Currency TaxesPaid() const { return FTaxesPaid; }
    Currency PreTaxIncome() const { return FAfterTaxIncome + FTaxesPaid; }
    // Both rates exactly aItem's, not only within the lists' tolerance.
    bool HasRatesOf(const TTaxBracketTier& aItem) const
    {
        // Equal money, equal doubles: the double of money is one to one.
        return FIncomeTaxBracketValue == aItem.FIncomeTaxBracketValue && FTaxRate1 == aItem.FTaxRate1;
    }

    void AddValues(const TTaxBracketTier& aItem) { AddValues(aItem.FAfterTaxIncome, aItem.FTaxesPaid); }
    void AddValues(Currency aAfterTaxIncome, Currency aTaxesPaid)
    {
        FAfterTaxIncome += aAfterTaxIncome;
        FTaxesPaid += aTaxesPaid;
    }
    void Assign(const TTaxBracketTier& aItem);
    // Taxes paid times aMultiplier, rounded to cents. Inline: the averages
    // scale every tier of every account entry.
    void AvgTaxes(double aMultiplier) { FTaxesPaid = TaxTimes(FTaxesPaid, aMultiplier); }

private:
    void SetIncomeTaxBracket(double aBracket) { FIncomeTaxBracketValue = TaxTierBracketValue(aBracket); }

    double FTaxRate1;
    double FIncomeTaxBracketValue;
    Currency FAfterTaxIncome;
    Currency FTaxesPaid;
};

class TTaxBracketTiers
{
public:
    // Appends a copy. References to tiers stay valid until the next tier is appended.
    // Inline: the summaries append tiers by the hundred each recalculation.
    TTaxBracketTier& Add(const TTaxBracketTier& aItem)
    {
        // With room to spare the append calls nothing, so the common path
        // needs no stack frame.
        if (FItems.size() != FItems.capacity())
            return FItems.emplace_back(aItem);
        return Append(aItem);
    }
    // Adds to the tier of both rates (each within 0.0001) or appends one.
    // Inline: a posting's list is cleared and filled a tier at a time.
    TTaxBracketTier& Add(double aIncomeTaxBracket, double aTaxRate, Currency aAfterTaxIncome, Currency aTaxesPaid)
    {
        if (TTaxBracketTier* tier = FindByRates(aIncomeTaxBracket, aTaxRate)) {
            tier->AddValues(aAfterTaxIncome, aTaxesPaid);
            return *tier;
        }
        if (FItems.size() != FItems.capacity())
            return FItems.emplace_back(aIncomeTaxBracket, aTaxRate, aAfterTaxIncome, aTaxesPaid);
        return Append(TTaxBracketTier(aIncomeTaxBracket, aTaxRate, aAfterTaxIncome, aTaxesPaid));
    }
    // Add of a tier taxed at aBracket's own rate, both rates the bracket's.
    TTaxBracketTier& Add(const TShortfallBracket& aBracket, Currency aAfterTaxIncome, Currency aTaxesPaid)
    {
        if (TTaxBracketTier* tier = FindByRates(aBracket.Bracket(), aBracket.Bracket())) {
            tier->AddValues(aAfterTaxIncome, aTaxesPaid);
            return *tier;
        }
        if (FItems.size() != FItems.capacity())
            return FItems.emplace_back(aBracket, aAfterTaxIncome, aTaxesPaid);
        return Append(TTaxBracketTier(aBracket, aAfterTaxIncome, aTaxesPaid));
    }
    // Adds every tier the same way; sorts when a tier had to be appended.
    // Inline for a one-tier list joining an empty list or one that has its
    // tier already: the period sums add most accounts' tiers so.
    void AddTiers(const TTaxBracketTiers& aTiers)
    {
        if (aTiers.FItems.size() == 1 && &aTiers != this) {
            const TTaxBracketTier& other = aTiers.FItems.front();
            // A lone tier matches nothing and is in order.
            if (FItems.empty()) {
                Add(other);
                return;
            }
            if (TTaxBracketTier* tier = FindByRates(other.IncomeTaxBracketValue(), other.TaxRate1())) {
                tier->AddValues(other);
                return;
            }
        }
        AddEachTier(aTiers);
    }
    void AddTiers(double aWithdrawalRate, double aTaxRate, Currency aAfterTaxIncome, Currency aTaxation);
    // Every tier of aTiers, its after-tax income raised by aDeduct.
    void Assign(const TTaxBracketTiers& aTiers, Currency aDeduct);
    void Assign(const TTaxBracketTiers& aTiers) { Assign(aTiers, Currency()); }
    void Clear() { FItems.clear(); }
    // Whether the list holds room for tiers (a cleared list keeps it).
    bool HasRoom() const { return FItems.capacity() > 0; }

    int Count() const { return static_cast<int>(FItems.size()); }
    // Asked of the size itself, without the division an int count takes: the
    // period sums ask these of every entry.
    bool IsEmpty() const { return FItems.empty(); }
    bool HasOneTier() const { return FItems.size() == 1; }
    TTaxBracketTier& operator[](int aIndex) { return FItems[static_cast<std::size_t>(aIndex)]; }
    const TTaxBracketTier& operator[](int aIndex) const { return FItems[static_cast<std::size_t>(aIndex)]; }
    // Calls aDo for each tier in order, the count read once (aDo may append
    // elsewhere). A lone tier, as a posting's mostly is, without the loop:
    // forced inline, that measured cheaper in the postings.
    template <class TDo>
    [[gnu::always_inline]] void ForEach(TDo&& aDo) const
    {
        const int count = Count();
        if (count == 1)
            aDo(FItems.front());
        else
            for (int i = 0; i < count; ++i)
                aDo(FItems[static_cast<std::size_t>(i)]);
    }

    void AvgTaxes(double aMultiplier);
    // Inline: every posting and every summed period looks its tiers up.
    TTaxBracketTier* FindByRates(double aIncomeTaxBracket, double aTaxRate) const
    {
        for (const TTaxBracketTier& tier : FItems)
            if (TaxSameRate(tier.IncomeTaxBracketValue(), aIncomeTaxBracket) && TaxSameRate(tier.TaxRate1(), aTaxRate))
                return const_cast<TTaxBracketTier*>(&tier);
        return nullptr;
    }
    // By income-tax bracket, ascending.
    void Sort();

    Currency TaxesPaid() const;
    double HighRate() const;
    Currency IncomeByWithdrawalRate(double aTaxBracket) const;
    Currency IncomeByIncomeTaxBracket(double aTaxBracket) const;
    Currency IncomeByIncomeTaxRate(double aTaxRate) const;
    // Over the tiers taxed at aTaxBracket (the tax rate, not the withdrawal bracket).
    Currency TaxesPaidByIncomeTaxBracket(double aTaxBracket) const;
    Currency AfterTaxIncomeByBrackets(double aWithdrawalBracket, double aTaxedBracket) const;
    Currency TaxableIncomeByBrackets(double aWithdrawalBracket, double aTaxedBracket) const;
    Currency TaxesPaidByBrackets(double aWithdrawalBracket, double aTaxedBracket) const;

    // The pre-tax income that nets aAfterTaxIncome, spread over the tiers from
    // the lowest bracket up, each taking at most its own after-tax income.
    Currency GetPreTaxIncomeFromAfterTaxIncome(Currency aAfterTaxIncome);

    // AddTiers out of line. aJoinedNear, when given, is set once a tier
    // joins one whose rates are only near its own: no two tiers of a list
    // match, so the tier it joins is the only match there is.
    void AddEachTier(const TTaxBracketTiers& aTiers, bool* aJoinedNear = nullptr);

private:
    // Appends where the list has no room left.
    TTaxBracketTier& Append(const TTaxBracketTier& aItem);

    // By value: a projection adds tiers by the thousand each recalculation.
    std::vector<TTaxBracketTier> FItems;
};

ZARQ_ENUM(TTaxBracetIncomeType,
    tbicNonTaxable, tbicCapGains, tbicSalaryClient, tbicSalarySpouse, tbicBracketIncome)

class TRetireTaxBracketIncome
{
public:
    TRetireTaxBracketIncome(TTaxBracetIncomeType aBracketType, double aTaxRate);

    TTaxBracetIncomeType BracketType() const { return FBracketType; }
    double TaxRate() const { return FTaxRate; }
    Currency BracketLo() const { return FBracketLo; }
    Currency BracketHi() const { return FBracketHi; }
    Currency TaxableIncome() const { return FTaxableIncome; }
    Currency TaxesPaid() const { return FTaxesPaid; }
    Currency AfterTaxIncome() const { return FAfterTaxIncome; }
    // The after-tax income of a non-taxable line, the taxable income of any other.
    Currency GrossIncome() const;

private:
    friend class TRetireTaxBracketIncomes;
    TTaxBracetIncomeType FBracketType;
    double FTaxRate;
    Currency FBracketLo;
    Currency FBracketHi;
    Currency FTaxableIncome;
    Currency FTaxesPaid;
    Currency FAfterTaxIncome;
};

class TRetireTaxBracketIncomes
{
public:
    // Inline: the tax-wise pass adds every posting's untaxed part.
    void AddNonTaxableIncome(Currency aIncome)
    {
        // The one non-taxable line (it is made with rate 0 only here) once made.
        if (FNonTaxableLine < 0) {
            const TRetireTaxBracketIncome* line = FindLine(tbicNonTaxable, 0);
            if (line == nullptr)
                line = &NewLine(tbicNonTaxable, 0);
            FNonTaxableLine = static_cast<int>(line - FItems.data());
        }
        FItems[static_cast<std::size_t>(FNonTaxableLine)].FAfterTaxIncome += aIncome;
    }
    void AddCapitalGainsIncome(double aTaxRate, Currency aTaxableIncome, Currency aTaxesPaid, Currency aAfterTaxIncome);
    void AddTaxBracket(double aTaxRate, Currency aBracketLo, Currency aBracketHi, Currency aTaxableIncome,
                       Currency aTaxesPaid, Currency aAfterTaxIncome);
    // AddTaxBracket for a rate no bracket line holds (AddToTaxBracket just
    // said so): the line is made without looking for it, and it is the one
    // the next addition at the rate looks at first.
    void AddNewTaxBracket(double aTaxRate, Currency aBracketLo, Currency aBracketHi, Currency aTaxableIncome,
                          Currency aTaxesPaid, Currency aAfterTaxIncome);
    // Adds to the line of that bracket when there is one (the bounds are set
    // only as a line is made); false when there is none yet.
    // Inline: the tax-wise pass adds every posting taxed at a bracket.
    bool AddToTaxBracket(double aTaxRate, Currency aTaxableIncome, Currency aTaxesPaid, Currency aAfterTaxIncome)
    {
        TRetireTaxBracketIncome* line = BracketLine(aTaxRate);
        if (line == nullptr)
            return false;
        line->FTaxableIncome += aTaxableIncome;
        line->FTaxesPaid += aTaxesPaid;
        line->FAfterTaxIncome += aAfterTaxIncome;
        FGrossTaxBracketIncome += aTaxableIncome;
        return true;
    }
    // Overwrites or creates the person's salary line, taxed by aTaxInfo.
    void SetSalary(TClientSpouse aCS, const TRetireTaxCalc& aTaxInfo, Currency aSalary);
    Currency GetSalary(TClientSpouse aCS) const;
    // Read-only: the kept gross income follows only this class's own changes.
    const TRetireTaxBracketIncome* GetItemByType(TTaxBracetIncomeType aType) const;
    void Clear()
    {
        FItems.clear();
        FGrossTaxBracketIncome = Currency();
        FNonTaxableLine = FLastBracketLine = -1;
    }

    int Count() const { return static_cast<int>(FItems.size()); }
    const TRetireTaxBracketIncome& operator[](int aIndex) const { return FItems[static_cast<std::size_t>(aIndex)]; }

    Currency NonTaxableIncome() const;
    Currency CapGainsAfterTaxIncome() const;
    Currency TotalSaray() const;
    Currency TotalTaxation() const;
    Currency GrossIncome() const;
    Currency GrossCapGainsIncome() const;
    // The salaries and bracket lines' taxable income: kept as they change,
    // as the tax-wise pass asks for it before every draw.
    Currency GrossTaxBracketIncome() const { return FGrossTaxBracketIncome; }
    Currency AfterTaxIncome() const;
    // Every line's after-tax income except the salaries.
    Currency NetIncome() const;

private:
    // The line of that kind and rate (within 0.0001); null when there is none.
    TRetireTaxBracketIncome* FindLine(TTaxBracetIncomeType aType, double aTaxRate) const
    {
        for (const auto& line : FItems)
            if (line.FBracketType == aType && TaxSameRate(line.FTaxRate, aTaxRate))
                return const_cast<TRetireTaxBracketIncome*>(&line);
        return nullptr;
    }
    // The bracket line of that rate, the one used last looked at first: a
    // line holding exactly the rate is the first that matches it, as a line
    // is made only when no earlier one matches.
    TRetireTaxBracketIncome* BracketLine(double aTaxRate)
    {
        if (FLastBracketLine >= 0) {
            TRetireTaxBracketIncome& last = FItems[static_cast<std::size_t>(FLastBracketLine)];
            if (last.FTaxRate == aTaxRate)
                return &last;
        }
        TRetireTaxBracketIncome* line = FindLine(tbicBracketIncome, aTaxRate);
        if (line != nullptr)
            FLastBracketLine = static_cast<int>(line - FItems.data());
        return line;
    }
    // The first line of that kind, whatever its rate.
    TRetireTaxBracketIncome* FindLine(TTaxBracetIncomeType aType);
    // The same, appended when missing.
    TRetireTaxBracketIncome& LineFor(TTaxBracetIncomeType aType, double aTaxRate, Currency aLo, Currency aHi);
    TRetireTaxBracketIncome& NewLine(TTaxBracetIncomeType aType, double aTaxRate);

    // By value: a year's lines are made afresh every recalculation. References
    // stay valid until the next line is appended.
    std::vector<TRetireTaxBracketIncome> FItems;
    // The taxable income of the salary and bracket lines. Every change of a
    // line's taxable income goes through this class (the lines' fields are
    // private to it), and each adds its change here; Clear empties it.
    Currency FGrossTaxBracketIncome;
    // Indexes into FItems (appends move the lines, and only Clear removes
    // any, which forgets them): the non-taxable line, and the bracket line
    // added to last; -1 when not known.
    int FNonTaxableLine = -1;
    int FLastBracketLine = -1;
};
