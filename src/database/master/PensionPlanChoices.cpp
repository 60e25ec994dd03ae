#include "database/master/PensionPlanChoices.h"

#include <algorithm>

bool IsCustomPlanID(int aPlanID)
{
    return aPlanID > 9999999;
}

bool IsCustomPlan(int aPlanID)
{
    return aPlanID >= 10000000 && aPlanID <= 99999999;
}

QString TPensionPlanChoiceLists::DisplayName(const TPlanChoiceAbstract& aPlan, bool aAppendPlanNameWithID)
{
    if (aAppendPlanNameWithID && aPlan.PlanID < 10000000)
        return QStringLiteral("%1 [%2]").arg(aPlan.Name).arg(aPlan.PlanID);
    return aPlan.Name;
}

void TPensionPlanChoiceLists::Clear()
{
    for (auto& list : FLists)
        list.clear();
}

void TPensionPlanChoiceLists::Fill(QList<TPlanChoiceAbstract> aLibraryPlans,
                                   const QList<TPlanChoiceAbstract>& aCustomPlans, bool aAppendPlanNameWithID)
{
    QList<TPlanChoiceAbstract> plans = std::move(aLibraryPlans);
    plans.append(aCustomPlans);
    std::stable_sort(plans.begin(), plans.end(), [](const TPlanChoiceAbstract& a, const TPlanChoiceAbstract& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    Clear();
    for (const TPlanChoiceAbstract& plan : plans) {
        const TPlanChoiceItem item{plan.PlanID, DisplayName(plan, aAppendPlanNameWithID)};
        const bool db = plan.PlanType == pptDB;
        if (plan.Category != pccFederal) {
            FLists[pclPensionPlansNoFed].append(item);
            if (db)
                FLists[pclDBPlansNoFed].append(item);
        }
        FLists[pclPensionPlansWithFed].append(item);
        if (db)
            FLists[pclDBPlansWithFed].append(item);
    }
}

TPlanButtonAction PlanListButtonAction(TPlanChoiceListKind aKind, int aButtonIndex, const QVariant& aEditValue)
{
    if (aButtonIndex != 1)
        return TPlanButtonAction::pbaNone;
    if (aKind == pclPensionPlansNoFed || aKind == pclPensionPlansWithFed) {
        const int type = aEditValue.typeId();
        const bool isInteger = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
            || type == QMetaType::ULongLong;
        if (isInteger && IsCustomPlan(aEditValue.toInt()))
            return TPlanButtonAction::pbaEditCustomPlan;
    }
    return TPlanButtonAction::pbaShowPlanSettings;
}
