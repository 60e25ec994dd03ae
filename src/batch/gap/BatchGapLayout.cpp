#include "batch/gap/BatchGapLayout.h"

#include "batch/engine/BatchTexts.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>

double TBPAutoIncSteps::GetStepValue(TBPAutoIncStepType aStepType, int aStepIdx) const
{
    const TBPAutoIncStepRange& range = aStepType == bpstInitalContrib  ? InitialContrib
                                       : aStepType == bpstAnnualContrib ? AnnualContrib
                                                                        : NumYears;
    const double value = range.Initial + range.Increment * std::max(0, aStepIdx);
    return std::min(value, range.Max);
}

double TBPAutoIncSteps::StepTotal(int aStepIdx) const
{
    return GetStepValue(bpstNumYears, aStepIdx) * GetStepValue(bpstAnnualContrib, aStepIdx)
           + GetStepValue(bpstInitalContrib, aStepIdx);
}

const TBGRothContribTier* TBGRothContribTiers::FindTier(double aValue) const
{
    for (const TBGRothContribTier& tier : Items)
        if (tier.Limit >= aValue)
            return &tier;
    return nullptr;
}

TBatchGapReportLayout::TBatchGapReportLayout(int aID, const QString& aName) : ID(aID), Name(aName) {}

TBatchGapClientDataChange& TBatchGapClientDataChanges::Add(TBGOutputChangeType aChangeType,
                                                           TBGFundingFieldChange aChangeField, double aNewValue,
                                                           double aPreviousValue)
{
    for (auto& change : FItems)
        if (change.ChangeType == aChangeType && change.ChangeField == aChangeField) {
            change.NewValue = aNewValue;
            change.PrevValue = aPreviousValue;
            return change;
        }
    TBatchGapClientDataChange change;
    change.ChangeType = aChangeType;
    change.ChangeField = aChangeField;
    change.NewValue = aNewValue;
    change.PrevValue = aPreviousValue;
    change.OriginalValue = aPreviousValue;
    FItems.push_back(change);
    return FItems.back();
}

TBatchGapClientDataChange* TBatchGapClientDataChanges::GetLastChangeType(TBGOutputChangeType aChangeType)
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (it->ChangeType == aChangeType)
            return &*it;
    return nullptr;
}

void TBatchGapClientDataChanges::CleanList()
{
    std::erase_if(FItems, [](const TBatchGapClientDataChange& c) { return FloatsEqual(c.NewValue, c.OriginalValue); });
}

bool TBatchGapClientDataChanges::ChangeInList(TBGFundingFieldChange aChangeField) const
{
    return std::any_of(FItems.begin(), FItems.end(),
                       [aChangeField](const TBatchGapClientDataChange& c) { return c.ChangeField == aChangeField; });
}

QString TBatchGapClientDataChanges::Notation(const TBookTextSource& aTexts, QStringList* aLog) const
{
    static const char* const keys[] = {"NotationSocialSecurity", "NotationRetireAge", "NotationPercentOfIncome"};
    QStringList lines;
    for (const auto& change : FItems) {
        const QString key = QLatin1String(keys[change.ChangeField]);
        const QString format = aTexts(QStringLiteral("BatchGapReport"), key);
        lines.append(FormatBookText(key, format,
                                    {TrimmedValue(change.OriginalValue, 2), TrimmedValue(change.NewValue, 2)}, aLog));
    }
    return lines.isEmpty() ? QString() : QStringLiteral("* ") + lines.join(QLatin1Char(' '));
}
