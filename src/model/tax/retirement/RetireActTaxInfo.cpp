#include "model/tax/retirement/RetireActTaxInfo.h"

#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

Currency TimesRoundedToCents(Currency aAmount, double aFactor)
{
    return Currency(RoundMoneyExt(aAmount.ToExtended() * static_cast<long double>(aFactor)));
}

} // namespace

TRetireActTaxInfo::TRetireActTaxInfo(TRetireAccountRequestType aRequestType, Currency aPreTaxIncome,
                                     Currency aTaxableIncome, Currency aTaxableAfterTaxIncome,
                                     Currency aNontaxableIncome)
    : FRequestType(aRequestType),
      FPreTaxIncome(aPreTaxIncome),
      FTaxableIncome(aTaxableIncome),
      FTaxableAfterTaxIncome(aTaxableAfterTaxIncome),
      FNonTaxableIncome(aNontaxableIncome)
{
}

void TRetireActTaxInfo::Assign(const TRetireActTaxInfo& aItem)
{
    *this = aItem;
}

void TRetireActTaxInfo::AddIncomes(Currency aPreTaxIncome, Currency aTaxableIncome, Currency aTaxableAfterTaxIncome,
                                   Currency aNontaxableIncome)
{
    FPreTaxIncome += aPreTaxIncome;
    FTaxableIncome += aTaxableIncome;
    FTaxableAfterTaxIncome += aTaxableAfterTaxIncome;
    FNonTaxableIncome += aNontaxableIncome;
}

void TRetireActTaxInfo::AddIncomes(const TRetireActTaxInfo& aItem)
{
    AddIncomes(aItem.FPreTaxIncome, aItem.FTaxableIncome, aItem.FTaxableAfterTaxIncome, aItem.FNonTaxableIncome);
}

void TRetireActTaxInfo::AverageValues(double aReciprocal)
{
    for (Currency* amount : {&FPreTaxIncome, &FTaxableIncome, &FTaxableAfterTaxIncome, &FNonTaxableIncome})
        *amount = TimesRoundedToCents(*amount, aReciprocal);
}

Currency TRetireActTaxInfo::GetTotalIncome(TRetireIncomeTaxType aIncomeType) const
{
    return aIncomeType == rittPreTax ? FPreTaxIncome : TotalAfterTaxIncome();
}

TRetireActTaxInfo& TRetireActTaxInfos::Add(TRetireAccountRequestType aRequestType, Currency aPreTaxIncome,
                                           Currency aTaxableIncome, Currency aTaxableAfterTaxIncome,
                                           Currency aNonTaxableIncome)
{
    if (TRetireActTaxInfo* item = ItemByType(aRequestType)) {
        item->AddIncomes(aPreTaxIncome, aTaxableIncome, aTaxableAfterTaxIncome, aNonTaxableIncome);
        return *item;
    }
    return *FItems.emplace_back(std::make_unique<TRetireActTaxInfo>(aRequestType, aPreTaxIncome, aTaxableIncome,
                                                                     aTaxableAfterTaxIncome, aNonTaxableIncome));
}

TRetireActTaxInfo& TRetireActTaxInfos::Add(TRetireAccountRequestType aRequestType)
{
    return *FItems.emplace_back(std::make_unique<TRetireActTaxInfo>(aRequestType));
}

TRetireActTaxInfo* TRetireActTaxInfos::ItemByType(TRetireAccountRequestType aRequestType) const
{
    for (const auto& item : FItems)
        if (item->RequestType() == aRequestType)
            return item.get();
    return nullptr;
}

Currency TRetireActTaxInfos::GetTotalIncome(TRetireAccountRequestTypeSet aInclude,
                                            TRetireAccountRequestTypeSet aExclude,
                                            TRetireIncomeTaxType aIncomeType) const
{
    Currency total;
    for (const auto& item : FItems) {
        const TRetireAccountRequestType kind = item->RequestType();
        if ((aInclude.IsEmpty() || aInclude.Contains(kind)) && !aExclude.Contains(kind))
            total += item->GetTotalIncome(aIncomeType);
    }
    return total;
}

QString TRetireActTaxPaid::ActName() const
{
    const auto* named = dynamic_cast<const IRetireActName*>(FAct);
    return named ? named->ActName() : QString();
}

TRetireActTaxPaid& TRetireActTaxes::Append(const TRetireBaseAct* aAct, Currency aPreTax, Currency aTaxable,
                                           Currency aAfterTax, Currency aTaxesPaid, Currency aNonTaxable,
                                           double aTaxBracket)
{
    // A period holds a few entries: one allocation for them.
    if (FItems.capacity() == 0)
        FItems.reserve(4);
    return FItems.emplace_back(aAct, aPreTax, aTaxable, aAfterTax, aTaxesPaid, aNonTaxable, aTaxBracket);
}

TRetireActTaxPaid& TRetireActTaxes::AddEntry(const TRetireActTaxPaid& aEntry)
{
    TRetireActTaxPaid& added = Add(aEntry.Act(), aEntry.PreTax1(), aEntry.Taxable(), aEntry.TaxableAfterTax(),
                                   aEntry.TaxesPaid(), aEntry.NonTaxable(), aEntry.TaxBracket());
    // An appended entry has the very bracket.
    if (added.TaxBracket() != aEntry.TaxBracket())
        FMergedNear = true;
    return added;
}

void TRetireActTaxes::AddValues(const TRetireActTaxes& aActTaxes)
{
    AddValuesInline(aActTaxes);
}

void TRetireActTaxes::AddOwnValues()
{
    // By index over the count at the start: Add may append.
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        // A copy: Add may append to this very list.
        const TRetireActTaxPaid e = FItems[static_cast<std::size_t>(i)];
        AddEntry(e);
    }
}

void TRetireActTaxes::Assign(const TRetireActTaxes& aActTaxes)
{
    if (&aActTaxes == this)
        return;
    // Add keeps every list free of two entries that match each other, so
    // adding them to an empty list appends each in turn: a plain copy.
    FItems = aActTaxes.FItems;
    FMergedNear = aActTaxes.FMergedNear;
}

void TRetireActTaxes::AvgTaxes(double aMultiplier)
{
    for (TRetireActTaxPaid& item : FItems)
        item.AvgTaxes(aMultiplier);
}

Currency TRetireActTaxes::TaxesPaid() const
{
    Currency total;
    for (const TRetireActTaxPaid& item : FItems)
        total += item.TaxesPaid();
    return total;
}
