#include "model/tax/retirement/AfterTaxIncomeTiers.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TraceRoutines.h"

#include <algorithm>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

TAfterTaxIncomeTier& TAfterTaxIncomeTiers::Add(double aTaxBracket, Currency aAfterTaxIncome, Currency aTaxesPaid)
{
    FItems.push_back(std::make_unique<TAfterTaxIncomeTier>(aTaxBracket, aAfterTaxIncome, aTaxesPaid));
    return *FItems.back();
}

TAfterTaxIncomeTier& TAfterTaxIncomeTiers::Add()
{
    FItems.push_back(std::make_unique<TAfterTaxIncomeTier>());
    return *FItems.back();
}

template <typename T, typename Value>
T TAfterTaxIncomeTiers::SumTop(int aCount, Value aValue) const
{
    T total{};
    const int first = std::max(0, Count() - std::max(0, aCount));
    for (int i = first; i < Count(); ++i)
        total += aValue(*FItems[static_cast<std::size_t>(i)]);
    return total;
}

Currency TAfterTaxIncomeTiers::TopTiersIncome(int aCount) const
{
    return SumTop<Currency>(aCount, [](const TAfterTaxIncomeTier& t) { return t.FAfterTaxIncome; });
}

Currency TAfterTaxIncomeTiers::TopTiersTaxes(int aCount) const
{
    return SumTop<Currency>(aCount, [](const TAfterTaxIncomeTier& t) { return t.FTaxesPaid; });
}

double TAfterTaxIncomeTiers::TopTiersIncomePercent(int aCount) const
{
    return SumTop<double>(aCount, [](const TAfterTaxIncomeTier& t) { return t.FPercentOfIncome; });
}

double TAfterTaxIncomeTiers::TopTiersTaxPercent(int aCount) const
{
    return SumTop<double>(aCount, [](const TAfterTaxIncomeTier& t) { return t.FPercentOfTaxes; });
}

Currency TAfterTaxIncomeTiers::TotalAfterTaxIncome() const { return TopTiersIncome(Count()); }

void TAfterTaxIncomeTiers::UpdateCalcFields()
{
    const Currency income = TotalAfterTaxIncome();
    const Currency taxes = TopTiersTaxes(Count());
    for (auto& tier : FItems) {
        tier->FPercentOfIncome = income > Currency() ? static_cast<double>(tier->FAfterTaxIncome / income * 100) : 0;
        tier->FPercentOfTaxes = taxes > Currency() ? static_cast<double>(tier->FTaxesPaid / taxes * 100) : 0;
    }
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("Data"), Data());
}

QString TAfterTaxIncomeTiers::Data() const
{
    QString text = QStringLiteral("Tax Bracket,    After Tax Income,   Taxes Paid,      % of Income,   % of Taxes")
                   + LineBreak;
    for (const auto& tier : FItems)
        text += Format(QStringLiteral("%13.2f%% %19.0m %19.0m  %13.2f%% %14f%% %s"),
                       {tier->FTaxBracket, tier->FAfterTaxIncome.ToDouble(), tier->FTaxesPaid.ToDouble(),
                        tier->FPercentOfIncome, tier->FPercentOfTaxes, LineBreak});
    return text;
}
