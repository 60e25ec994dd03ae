#include "batch/paycheck/BPRecords.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <cmath>

namespace {

// Keys are rates, years and years to wait: 0.02 apart counts as the same.
bool SameKey(double aKey, double aValue) { return std::abs(aKey - aValue) <= 0.02; }

} // namespace

TBPRecordValue* TBPRecordValues::Add(const QString& aTitle, double aValue)
{
    TBPRecordValue* result = Add();
    result->DisplayValue = aTitle;
    result->Value = aValue;
    return result;
}

void TBPRecord::SetValues(const QString& aTitle, bool aIsHeader, double aRecordValue)
{
    Title = aTitle;
    IsHeader = aIsHeader;
    RecordValue = aRecordValue;
}

QString TBPAccumRecord::SubTitle() const
{
    switch (ActType) {
    case bpatPreTax: return QStringLiteral("Pre-Tax");
    case bpatRoth: return QStringLiteral("Roth");
    case bpatNA: break;
    }
    return {};
}

TBPAccumRecord* TBPAccumRecords::Find(TBPActType aActType, double aValue) const
{
    for (const auto& item : FItems)
        if (item->ActType == aActType && SameKey(item->RecordValue, aValue))
            return item.get();
    return nullptr;
}

TBPPayoutRate::TBPPayoutRate(const QString& aRateDescrip, double aRate)
    : Rate1(aRate), RateDescrip(aRateDescrip),
      SubTitle(Format(QStringLiteral("Account balances are from accumulation earning %s prior to retirement."),
                      {TrimmedPercent(aRate, 4)}))
{
}

QString TBPPayoutRate::Description() const
{
    return Format(QStringLiteral("The following section shows hypothetical pre-tax payout values assuming a "
                                 "pre-retirement accumulation rate of %s, and various retirement interest rates and "
                                 "paycheck contribution levels (as noted)."),
                  {RateDescrip});
}

TBPPayoutRate* TBPPayoutRates::FindRate(double aRate) const
{
    for (const auto& item : FItems)
        if (SameKey(item->Rate1, aRate))
            return item.get();
    return nullptr;
}

TBPPayoutMethodGroup::TBPPayoutMethodGroup(TBPPayoutMethod aPayoutMethod, double aCOLA) : PayoutMethod(aPayoutMethod)
{
    const QString cola = TrimmedPercent(aCOLA, 4);
    switch (aPayoutMethod) {
    case bppmDepleteNoInflation:
        Title = QStringLiteral("Monthly Income, No Annual Increases, and Deplete Account Balance");
        Description = QStringLiteral(
            "This grid displays the projected monthly incomes an account balance can produce at various rates of "
            "return over the stated life expectancy. The account balance will be depleted at life expectancy.");
        break;
    case bppmRetainNoInflation:
        Title = QStringLiteral("Monthly Income, No Annual Increases, and Maintain Account Balance");
        Description = QStringLiteral(
            "This grid displays the projected monthly incomes an account balance can produce at various rates of "
            "return over the stated life expectancy. The account balance will be maintained until life expectancy. "
            "(RMDs are not taken into consideration). The income does not increase during retirement.");
        break;
    case bppmDepleteInflation:
        Title = QStringLiteral("Intial Monthly Income, Annual Increases by Inflation, and Deplete Account Balance");
        Description = Format(
            QStringLiteral("This grid below shows the projected initial monthly incomes an account balance can "
                           "produce at various rates of return over the stated life expectancy. The account balance "
                           "will be depleted at life expectancy. To account for inflation, the monthly income "
                           "increases by %s annually."),
            {cola});
        break;
    case bppmRetainInflation:
        Title = QStringLiteral("Intial Monthly Income, Annual Increases by Inflation, and Maintain Account Balance");
        Description = Format(
            QStringLiteral("This grid below shows the projected initial monthly incomes an account balance can "
                           "produce at various rates of return over the stated life expectancy. The account balance "
                           "will be maintained until life expectancy. (RMDs are not taken into consideration). To "
                           "account for inflation, the monthly increases by %s annually."),
            {cola});
        break;
    }
}

TBPPayoutMethodGroup* TBPPayoutMethodGroups::FindGroup(TBPPayoutMethod aPayoutMethod) const
{
    for (const auto& item : FItems)
        if (item->PayoutMethod == aPayoutMethod)
            return item.get();
    return nullptr;
}

TBPAccumGroup::TBPAccumGroup() = default;
TBPAccumGroup::~TBPAccumGroup() = default;

TBPAccumGroup* TBPAccumGroups::Add(std::unique_ptr<TBPAccumGroup> aItem)
{
    TBPAccumGroup* result = Append(std::move(aItem));
    if (result->IsRetireYear())
        FRetirement = static_cast<TBPRetireAccumGroup*>(result);
    return result;
}

TBPAccumGroup* TBPAccumGroups::Add(bool aIsRetirement, double aYears)
{
    std::unique_ptr<TBPAccumGroup> item;
    if (aIsRetirement)
        item = std::make_unique<TBPRetireAccumGroup>();
    else
        item = std::make_unique<TBPAccumGroup>();
    item->Years = aYears;
    return Add(std::move(item));
}

TBPAccumGroup* TBPAccumGroups::FindGroup(double aYears) const
{
    for (const auto& item : FItems)
        if (SameKey(item->Years, aYears))
            return item.get();
    return nullptr;
}

TBPAccumGroup* TBPAccumGroups::FindGroup(bool aIsRetirement, double aYears) const
{
    if (aIsRetirement)
        return FRetirement;
    return FindGroup(aYears);
}

int TBPAccumGroups::IndexOfRetirement() const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->IsRetireYear())
            return i;
    return -1;
}

int TBPAccumGroups::IndexOf(const TBPAccumGroup* aItem) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].get() == aItem)
            return i;
    return -1;
}
