#include "batch/gap/BatchGapValues.h"

#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>

QString BatchGapActTypeName(TBatchGapActType aType)
{
    static const char* const names[] = {"bgatSS", "bgatDBAct", "bgatDCPreTax", "bgatDCRoth", "bgatESOP", "bgatShortfall"};
    return QLatin1String(names[aType]);
}

void TBGRetireActIncomes::Add(TBatchGapActType aActType, double aIncome)
{
    FItems.push_back({aActType, aIncome});
    FActTypes |= 1u << aActType;
}

Currency TBGRetireActIncomes::IncomeByActType(TBatchGapActType aActType) const
{
    for (const TBGRetireActIncome& item : FItems)
        if (item.ActType == aActType)
            return RoundCurrencyToCents(Currency(item.Income));
    return Currency();
}

TBGRetireActIncomes& TBGRetireActIncomesList::Add()
{
    FItems.push_back(std::make_unique<TBGRetireActIncomes>());
    return *FItems.back();
}

QString TBGRetireActIncomesList::CommaText() const
{
    QString text;
    for (int t = 0; t < BatchGapActTypeCount; ++t) {
        const auto type = static_cast<TBatchGapActType>(t);
        const bool any = std::any_of(FItems.begin(), FItems.end(),
                                     [type](const auto& p) { return p->IncomeByActType(type) > Currency(); });
        if (!any)
            continue;
        text += BatchGapActTypeName(type);
        for (const auto& period : FItems)
            text += QLatin1Char(',') + QString::number(static_cast<qint64>(std::trunc(period->IncomeByActType(type).ToDouble())));
        text += QLatin1Char('\r');
    }
    return text;
}

TBatchGapValues::TBatchGapValues(const TBatchGapReportLayout& aLayout, TBookTextSource aTexts)
    : Paychecks(aLayout, aTexts), FLayout(aLayout), FTexts(std::move(aTexts))
{
}

void TBatchGapValues::UpdateActiveActs()
{
    for (int t = 0; t < BatchGapActTypeCount; ++t) {
        const auto type = static_cast<TBatchGapActType>(t);
        bool any = false;
        for (int i = 0; i < AvgMonthlyValues.Count() && !any; ++i)
            any = AvgMonthlyValues.Item(i).HasActType(type);
        FActiveActs[static_cast<size_t>(t)] = any;
    }
}

void TBatchGapValues::SetFirstShortfallIdx(int aIdx)
{
    InitialShortfallYears = aIdx < 0 ? -1.0 : std::max(0.0, (aIdx - 1) / 12.0);
}
