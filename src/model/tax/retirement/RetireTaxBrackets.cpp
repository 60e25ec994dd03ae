#include "model/tax/retirement/RetireTaxBrackets.h"

#include "foundation/routines/NumberRoutines.h"
#include "model/tax/retirement/RetireTaxCalc.h"
#include "model/tax/tables/TaxListSort.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const Currency OneCent = Currency::FromRaw(100);
const Currency TwoCents = Currency::FromRaw(200);




template <typename List, typename Pred>
void RemoveIf(List& aItems, Pred aPred)
{
    aItems.erase(std::remove_if(aItems.begin(), aItems.end(), aPred), aItems.end());
}

} // namespace

// ---------------------------------------------------------------------------

TRetireIncomeTaxTier::TRetireIncomeTaxTier(double aBracket, Currency aTaxableIncome) : FTaxableIncome(aTaxableIncome)
{
    SetWithdrawalBracket(aBracket);
}

void TRetireIncomeTaxTier::SetWithdrawalBracket(double aValue)
{
    FWithdrawalBracket = aValue;
    FEffectiveBracket = aValue * 0.01;
    FInverseBracket = TaxInverseTakeHome(FEffectiveBracket);
}

Currency TRetireIncomeTaxTier::AfterTaxIncome() const
{
    return TaxTimes(FTaxableIncome, 1 - FEffectiveBracket);
}

void TRetireIncomeTaxTier::ReduceByAfterTaxIncome(Currency aAfterTaxIncome)
{
    const Currency amount = std::min(aAfterTaxIncome, AfterTaxIncome());
    if (amount <= Currency())
        return;
    FTaxableIncome = TaxCents(FTaxableIncome.ToExtended() - amount.ToExtended() * static_cast<long double>(FInverseBracket));
    if (FTaxableIncome <= TwoCents)
        FTaxableIncome = Currency();
}

void TRetireIncomeTaxTier::ReduceByTaxableIncome(Currency aTaxableIncome)
{
    FTaxableIncome -= std::min(FTaxableIncome, aTaxableIncome);
    if (FTaxableIncome < TwoCents)
        FTaxableIncome = Currency();
}

TRetireIncomeTaxTier& TRetireIncomeTaxTiers::Add(double aBracket, Currency aTaxableIncome)
{
    // A year holds a few tiers: one allocation for them.
    if (FItems.capacity() == 0)
        FItems.reserve(4);
    return FItems.emplace_back(aBracket, aTaxableIncome);
}

TRetireIncomeTaxTier& TRetireIncomeTaxTiers::AddBracket(double aBracket, Currency aTaxableIncome)
{
    if (TRetireIncomeTaxTier* tier = FindBracket(aBracket)) {
        tier->SetTaxableIncome(tier->TaxableIncome() + aTaxableIncome);
        return *tier;
    }
    return Add(aBracket, aTaxableIncome);
}

void TRetireIncomeTaxTiers::AddTiers(const TRetireIncomeTaxTiers& aTiers)
{
    if (this == &aTiers) {
        for (auto& tier : FItems)
            tier.SetTaxableIncome(tier.TaxableIncome() + tier.TaxableIncome());
        return;
    }
    for (const auto& tier : aTiers.FItems)
        AddBracket(tier.WithdrawalBracket(), tier.TaxableIncome());
}

void TRetireIncomeTaxTiers::Assign(const TRetireIncomeTaxTiers& aTiers)
{
    if (this == &aTiers)
        return;
    FItems.clear();
    for (const auto& tier : aTiers.FItems)
        Add(tier.WithdrawalBracket(), tier.TaxableIncome());
}

void TRetireIncomeTaxTiers::Assign(const TRetireIncomeTaxTiers& aTiers, Currency aTaxableIncome,
                                   Currency aNontaxableIncome)
{
    if (this == &aTiers) {
        const TRetireIncomeTaxTiers copy = [&] { TRetireIncomeTaxTiers c; c.Assign(aTiers); return c; }();
        Assign(copy, aTaxableIncome, aNontaxableIncome);
        return;
    }
    FItems.clear();
    Currency floor = aTaxableIncome;
    for (const auto& tier : aTiers.FItems) {
        if (tier.TaxableIncome() >= floor) {
            Add(tier.WithdrawalBracket(), tier.TaxableIncome() - floor);
            floor = Currency();
        } else {
            floor -= tier.TaxableIncome();
        }
    }
    Currency remaining = aNontaxableIncome;
    for (auto it = FItems.begin(); it != FItems.end() && remaining > Currency(); ++it) {
        const Currency amount = std::min(it->AfterTaxIncome(), remaining);
        it->ReduceByAfterTaxIncome(amount);
        remaining -= amount;
    }
    RemoveIf(FItems, [](const TRetireIncomeTaxTier& t) { return t.TaxableIncome() <= Currency(); });
}

TRetireIncomeTaxTier* TRetireIncomeTaxTiers::FindBracket(double aValue) const
{
    for (const auto& tier : FItems)
        if (TaxSameRate(tier.WithdrawalBracket(), aValue))
            return const_cast<TRetireIncomeTaxTier*>(&tier);
    return nullptr;
}

Currency TRetireIncomeTaxTiers::IncomeByBracket(double aBracket) const
{
    const TRetireIncomeTaxTier* tier = FindBracket(aBracket);
    return tier != nullptr ? tier->TaxableIncome() : Currency(-1);
}

void TRetireIncomeTaxTiers::Sort()
{
    TaxListStableSort(FItems, [](const TRetireIncomeTaxTier& a, const TRetireIncomeTaxTier& b) {
        return a.WithdrawalBracket() < b.WithdrawalBracket();
    });
}

void TRetireIncomeTaxTiers::Update()
{
    FLoBracket = 100;
    FHiBracket = 0;
    for (const auto& tier : FItems) {
        FLoBracket = std::min(FLoBracket, tier.WithdrawalBracket());
        FHiBracket = std::max(FHiBracket, tier.WithdrawalBracket());
    }
    FInverseHighTaxTier = FHiBracket > 0 ? 1 / FHiBracket : 1;
    if (FLoBracket >= 100)
        FLoBracket = 0;
    Sort();
}

double TRetireIncomeTaxTiers::HighestXBrackets(int aCount) const
{
    if (aCount < 1 || Count() < aCount)
        return 0;
    return FItems[static_cast<std::size_t>(Count() - aCount)].WithdrawalBracket();
}

double TRetireIncomeTaxTiers::LowestXBrackets(int aCount) const
{
    if (aCount < 1 || Count() < aCount)
        return 100;
    return FItems[static_cast<std::size_t>(aCount - 1)].WithdrawalBracket();
}

void TRetireIncomeTaxTiers::RemoveZeroIncomes()
{
    RemoveIf(FItems, [](const TRetireIncomeTaxTier& t) { return t.TaxableIncome() < OneCent; });
}

// ---------------------------------------------------------------------------

void TShortfallBrackets::Add(const TShortfallBrackets& aShortfallTiers)
{
    if (this == &aShortfallTiers) {
        for (auto& item : FItems)
            item.SetPreTaxShortfall(item.PreTaxShortfall() + item.PreTaxShortfall());
        return;
    }
    for (const auto& other : aShortfallTiers.FItems) {
        if (TShortfallBracket* mine = FindBracket(other.Bracket()))
            mine->SetPreTaxShortfall(mine->PreTaxShortfall() + other.PreTaxShortfall());
        else
            Add(other.Bracket(), other.PreTaxShortfall());
    }
}

void TShortfallBrackets::Assign(const TShortfallBrackets& aList)
{
    if (this == &aList)
        return;
    Clear();
    for (const auto& item : aList.FItems)
        Add(item.Bracket(), item.PreTaxShortfall());
}

void TShortfallBrackets::Assign(const TRetireIncomeTaxTiers& aItems)
{
    Clear();
    for (int i = 0; i < aItems.Count(); ++i)
        Add(aItems[i].WithdrawalBracket(), aItems[i].TaxableIncome());
}

Currency TShortfallBracket::TaxesOf(Currency aTaxable)
{
    // The fast path alone, so it needs no frame: a positive percent found exact.
    if (FTaxBillionths > 0)
        return CentsHalfEvenOfBillionths(aTaxable, FTaxBillionths);
    return OtherTaxesOf(aTaxable);
}

Currency TShortfallBracket::OtherTaxesOf(Currency aTaxable)
{
    if (FTaxBillionths == 0)
        FTaxBillionths = ExactBillionthsOf(FBracket / 100.0L);
    if (FTaxBillionths == NoExactBillionths)
        return CentsHalfEvenOf(aTaxable, FBracket / 100.0L);
    return CentsHalfEvenOfBillionths(aTaxable, FTaxBillionths);
}

TShortfallBracket* TShortfallBrackets::FindBracket(double aBracket) const
{
    for (const auto& item : FItems)
        if (TaxSameRate(item.Bracket(), aBracket))
            return const_cast<TShortfallBracket*>(&item);
    return nullptr;
}

Currency TShortfallBrackets::TotalPreTaxShortfall() const
{
    Currency total;
    for (const auto& item : FItems)
        total += item.PreTaxShortfall();
    return total;
}

void TShortfallBrackets::Sort()
{
    TaxListStableSort(FItems,
                [](const TShortfallBracket& a, const TShortfallBracket& b) { return a.Bracket() < b.Bracket(); });
}

Currency TShortfallBrackets::AfterTaxShortfall() const
{
    Currency total;
    for (const auto& item : FItems)
        total += item.AfterTaxShortfall();
    return total;
}

void TShortfallBrackets::RemoveZeroShortfalls()
{
    RemoveIf(FItems, [](const TShortfallBracket& s) { return s.PreTaxShortfall() <= Currency(); });
}

// ---------------------------------------------------------------------------

void TTaxBracketTier::Assign(const TTaxBracketTier& aItem) { *this = aItem; }

TTaxBracketTier& TTaxBracketTiers::Append(const TTaxBracketTier& aItem)
{
    // A list holds a few tiers: one allocation for them.
    if (FItems.capacity() == 0)
        FItems.reserve(4);
    return FItems.emplace_back(aItem);
}

void TTaxBracketTiers::AddEachTier(const TTaxBracketTiers& aTiers, bool* aJoinedNear)
{
    // Adding a list to itself doubles it: its own tiers are copied first.
    if (&aTiers == this) {
        const TTaxBracketTiers copy = aTiers;
        AddEachTier(copy, aJoinedNear);
        return;
    }
    bool appended = false;
    for (const TTaxBracketTier& other : aTiers.FItems) {
        if (TTaxBracketTier* tier = FindByRates(other.IncomeTaxBracketValue(), other.TaxRate1())) {
            if (aJoinedNear != nullptr && !tier->HasRatesOf(other))
                *aJoinedNear = true;
            tier->AddValues(other);
        } else {
            Add(other);
            appended = true;
        }
    }
    // Stable, so a list already in bracket order stays as it is.
    if (appended)
        Sort();
}

void TTaxBracketTiers::AddTiers(double aWithdrawalRate, double aTaxRate, Currency aAfterTaxIncome, Currency aTaxation)
{
    const std::size_t count = FItems.size();
    Add(aWithdrawalRate, aTaxRate, aAfterTaxIncome, aTaxation);
    if (FItems.size() != count)
        Sort();
}

void TTaxBracketTiers::Assign(const TTaxBracketTiers& aTiers, Currency aDeduct)
{
    if (&aTiers == this) {
        const TTaxBracketTiers copy = aTiers;
        Assign(copy, aDeduct);
        return;
    }
    FItems.clear();
    for (const TTaxBracketTier& tier : aTiers.FItems)
        Add(tier.IncomeTaxBracketValue(), tier.TaxRate1(), tier.AfterTaxIncome() + aDeduct, tier.TaxesPaid());
}

void TTaxBracketTiers::AvgTaxes(double aMultiplier)
{
    for (auto& tier : FItems)
        tier.AvgTaxes(aMultiplier);
}

void TTaxBracketTiers::Sort()
{
    TaxListStableSort(FItems, [](const TTaxBracketTier& a, const TTaxBracketTier& b) {
        return a.IncomeTaxBracketValue() < b.IncomeTaxBracketValue();
    });
}

Currency TTaxBracketTiers::TaxesPaid() const
{
    Currency total;
    for (const auto& tier : FItems)
        total += tier.TaxesPaid();
    return total;
}

double TTaxBracketTiers::HighRate() const
{
    double high = 0;
    for (const auto& tier : FItems)
        high = std::max(high, tier.TaxRate1());
    return high;
}

Currency TTaxBracketTiers::IncomeByWithdrawalRate(double aTaxBracket) const
{
    return IncomeByIncomeTaxBracket(aTaxBracket);
}

Currency TTaxBracketTiers::IncomeByIncomeTaxBracket(double aTaxBracket) const
{
    Currency total;
    for (const auto& tier : FItems)
        if (TaxSameRate(tier.IncomeTaxBracketValue(), aTaxBracket))
            total += tier.AfterTaxIncome();
    return total;
}

Currency TTaxBracketTiers::IncomeByIncomeTaxRate(double aTaxRate) const
{
    Currency total;
    for (const auto& tier : FItems)
        if (TaxSameRate(tier.TaxRate1(), aTaxRate))
            total += tier.AfterTaxIncome();
    return total;
}

Currency TTaxBracketTiers::TaxesPaidByIncomeTaxBracket(double aTaxBracket) const
{
    Currency total;
    for (const auto& tier : FItems)
        if (TaxSameRate(tier.TaxRate1(), aTaxBracket))
            total += tier.TaxesPaid();
    return total;
}

namespace {

template <typename Value>
Currency SumByBrackets(const std::vector<TTaxBracketTier>& aItems, double aWithdrawalBracket,
                       double aTaxedBracket, Value aValue)
{
    Currency total;
    for (const auto& tier : aItems)
        if (TaxSameRate(tier.TaxRate1(), aTaxedBracket) && TaxSameRate(tier.IncomeTaxBracketValue(), aWithdrawalBracket))
            total += aValue(tier);
    return total;
}

} // namespace

Currency TTaxBracketTiers::AfterTaxIncomeByBrackets(double aWithdrawalBracket, double aTaxedBracket) const
{
    return SumByBrackets(FItems, aWithdrawalBracket, aTaxedBracket, [](const TTaxBracketTier& t) { return t.AfterTaxIncome(); });
}

Currency TTaxBracketTiers::TaxableIncomeByBrackets(double aWithdrawalBracket, double aTaxedBracket) const
{
    return SumByBrackets(FItems, aWithdrawalBracket, aTaxedBracket, [](const TTaxBracketTier& t) { return t.PreTaxIncome(); });
}

Currency TTaxBracketTiers::TaxesPaidByBrackets(double aWithdrawalBracket, double aTaxedBracket) const
{
    return SumByBrackets(FItems, aWithdrawalBracket, aTaxedBracket, [](const TTaxBracketTier& t) { return t.TaxesPaid(); });
}

Currency TTaxBracketTiers::GetPreTaxIncomeFromAfterTaxIncome(Currency aAfterTaxIncome)
{
    Sort();
    Currency remaining = aAfterTaxIncome;
    Currency total;
    for (const auto& tier : FItems) {
        if (remaining <= Currency())
            break;
        // Each tier nets at most its own after-tax income; what it nets is no
        // longer owed by the tiers above it.
        const Currency share = tier.TaxRate1() >= 0 ? std::min(remaining, tier.AfterTaxIncome()) : remaining;
        if (share <= Currency())
            continue;
        Currency amount = share;
        if (tier.TaxRate1() != 0) {
            amount = TaxTimes(share, tier.TaxRateInverse());
            const Currency nets = TaxTimes(amount, tier.TaxRateEffective());
            if (share > nets)
                amount += OneCent;
            else if (share < nets)
                amount -= OneCent;
        }
        total += amount;
        remaining -= share;
    }
    return total;
}

// ---------------------------------------------------------------------------

TRetireTaxBracketIncome::TRetireTaxBracketIncome(TTaxBracetIncomeType aBracketType, double aTaxRate)
    : FBracketType(aBracketType), FTaxRate(aTaxRate)
{
}

Currency TRetireTaxBracketIncome::GrossIncome() const
{
    return FBracketType == tbicNonTaxable ? FAfterTaxIncome : FTaxableIncome;
}

TRetireTaxBracketIncome& TRetireTaxBracketIncomes::LineFor(TTaxBracetIncomeType aType, double aTaxRate, Currency aLo,
                                                           Currency aHi)
{
    if (TRetireTaxBracketIncome* line = FindLine(aType, aTaxRate))
        return *line;
    TRetireTaxBracketIncome& line = NewLine(aType, aTaxRate);
    line.FBracketLo = aLo;
    line.FBracketHi = aHi;
    return line;
}

TRetireTaxBracketIncome& TRetireTaxBracketIncomes::NewLine(TTaxBracetIncomeType aType, double aTaxRate)
{
    // A year holds a few lines: one allocation for them.
    if (FItems.capacity() == 0)
        FItems.reserve(8);
    return FItems.emplace_back(aType, aTaxRate);
}

void TRetireTaxBracketIncomes::AddCapitalGainsIncome(double aTaxRate, Currency aTaxableIncome, Currency aTaxesPaid,
                                                     Currency aAfterTaxIncome)
{
    TRetireTaxBracketIncome& line = LineFor(tbicCapGains, aTaxRate, Currency(), Currency());
    line.FTaxableIncome += aTaxableIncome;
    line.FTaxesPaid += aTaxesPaid;
    line.FAfterTaxIncome += aAfterTaxIncome;
}

void TRetireTaxBracketIncomes::AddTaxBracket(double aTaxRate, Currency aBracketLo, Currency aBracketHi,
                                             Currency aTaxableIncome, Currency aTaxesPaid, Currency aAfterTaxIncome)
{
    TRetireTaxBracketIncome& line = LineFor(tbicBracketIncome, aTaxRate, aBracketLo, aBracketHi);
    line.FTaxableIncome += aTaxableIncome;
    line.FTaxesPaid += aTaxesPaid;
    line.FAfterTaxIncome += aAfterTaxIncome;
    FGrossTaxBracketIncome += aTaxableIncome;
}

void TRetireTaxBracketIncomes::AddNewTaxBracket(double aTaxRate, Currency aBracketLo, Currency aBracketHi,
                                                Currency aTaxableIncome, Currency aTaxesPaid, Currency aAfterTaxIncome)
{
    TRetireTaxBracketIncome& line = NewLine(tbicBracketIncome, aTaxRate);
    line.FBracketLo = aBracketLo;
    line.FBracketHi = aBracketHi;
    line.FTaxableIncome = aTaxableIncome;
    line.FTaxesPaid = aTaxesPaid;
    line.FAfterTaxIncome = aAfterTaxIncome;
    FGrossTaxBracketIncome += aTaxableIncome;
    FLastBracketLine = Count() - 1;
}

void TRetireTaxBracketIncomes::SetSalary(TClientSpouse aCS, const TRetireTaxCalc& aTaxInfo, Currency aSalary)
{
    const TTaxBracetIncomeType type = aCS == csClient ? tbicSalaryClient : tbicSalarySpouse;
    TRetireTaxBracketIncome* line = FindLine(type);
    if (line == nullptr)
        line = &NewLine(type, 0);
    FGrossTaxBracketIncome += aSalary - line->FTaxableIncome;
    line->FTaxableIncome = aSalary;
    line->FAfterTaxIncome = aTaxInfo.GetAfterTaxIncome(nullptr, aSalary);
    line->FTaxesPaid = aSalary - line->FAfterTaxIncome;
}

Currency TRetireTaxBracketIncomes::GetSalary(TClientSpouse aCS) const
{
    const TRetireTaxBracketIncome* line = GetItemByType(aCS == csClient ? tbicSalaryClient : tbicSalarySpouse);
    return line != nullptr ? line->FTaxableIncome : Currency();
}

const TRetireTaxBracketIncome* TRetireTaxBracketIncomes::GetItemByType(TTaxBracetIncomeType aType) const
{
    for (const auto& line : FItems)
        if (line.FBracketType == aType)
            return &line;
    return nullptr;
}

TRetireTaxBracketIncome* TRetireTaxBracketIncomes::FindLine(TTaxBracetIncomeType aType)
{
    // The lines are this list's own to change.
    return const_cast<TRetireTaxBracketIncome*>(GetItemByType(aType));
}

namespace {

template <typename Pred, typename Value>
Currency SumLines(const std::vector<TRetireTaxBracketIncome>& aItems, Pred aPred, Value aValue)
{
    Currency total;
    for (const auto& line : aItems)
        if (aPred(line.BracketType()))
            total += aValue(line);
    return total;
}

bool IsSalary(TTaxBracetIncomeType t) { return t == tbicSalaryClient || t == tbicSalarySpouse; }
auto After = [](const TRetireTaxBracketIncome& l) { return l.AfterTaxIncome(); };
auto Taxable = [](const TRetireTaxBracketIncome& l) { return l.TaxableIncome(); };

} // namespace

Currency TRetireTaxBracketIncomes::NonTaxableIncome() const
{
    return SumLines(FItems, [](auto t) { return t == tbicNonTaxable; }, After);
}

Currency TRetireTaxBracketIncomes::CapGainsAfterTaxIncome() const
{
    return SumLines(FItems, [](auto t) { return t == tbicCapGains; }, After);
}

Currency TRetireTaxBracketIncomes::TotalSaray() const
{
    return SumLines(FItems, IsSalary, Taxable);
}

Currency TRetireTaxBracketIncomes::TotalTaxation() const
{
    return SumLines(FItems, [](auto) { return true; }, [](const TRetireTaxBracketIncome& l) { return l.TaxesPaid(); });
}

Currency TRetireTaxBracketIncomes::GrossIncome() const
{
    return SumLines(FItems, [](auto) { return true; }, [](const TRetireTaxBracketIncome& l) { return l.GrossIncome(); });
}

Currency TRetireTaxBracketIncomes::GrossCapGainsIncome() const
{
    return SumLines(FItems, [](auto t) { return t == tbicCapGains; }, Taxable);
}

Currency TRetireTaxBracketIncomes::AfterTaxIncome() const
{
    return SumLines(FItems, [](auto t) { return t == tbicCapGains || t == tbicBracketIncome; }, After);
}

Currency TRetireTaxBracketIncomes::NetIncome() const
{
    return SumLines(FItems, [](auto t) { return !IsSalary(t); }, After);
}
