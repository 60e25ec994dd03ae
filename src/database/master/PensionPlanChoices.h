#pragma once

#include "foundation/model/PensionPlanTypes.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class TPensionConfig;

// One plan as the choice lists see it: a library plan or a custom plan.
struct TPlanChoiceAbstract
{
    int PlanID = 0;
    QString Name;
    TPensionPlanType PlanType = pptNone;
    TPensionPlanCategory Category = ppcPrivate;
    TPensionPlanCountry Country = ppcUS;
};

// Custom plans are the user's own, with ids from the custom-plan generator.
bool IsCustomPlanID(int aPlanID);              // above 9,999,999
bool IsCustomPlan(int aPlanID);                // 10,000,000 to 99,999,999

// An entry of a plan drop-down: the stored plan id and the text shown.
struct TPlanChoiceItem
{
    int PlanID = 0;
    QString Description;
    bool operator==(const TPlanChoiceItem&) const = default;
};

enum TPlanChoiceListKind { pclPensionPlansNoFed, pclPensionPlansWithFed, pclDBPlansNoFed, pclDBPlansWithFed };

// The four shared retirement-plan drop-downs: every plan or only the
// defined-benefit ones, each with or without the federal plans.
class TPensionPlanChoiceLists
{
public:
    const QList<TPlanChoiceItem>& Items(TPlanChoiceListKind aKind) const { return FLists[aKind]; }
    const QList<TPlanChoiceItem>& rptitmPensionPlansNoFed() const { return FLists[pclPensionPlansNoFed]; }
    const QList<TPlanChoiceItem>& rptitmPensionPlansWithFed() const { return FLists[pclPensionPlansWithFed]; }
    const QList<TPlanChoiceItem>& rptitmDBPlansNoFed() const { return FLists[pclDBPlansNoFed]; }
    const QList<TPlanChoiceItem>& rptitmDBPlansWithFed() const { return FLists[pclDBPlansWithFed]; }

    // Refills the four lists from the library plans and the custom plans;
    // the whole set is sorted by name first. Library plans get their id
    // appended when the plan settings ask for it.
    void Fill(QList<TPlanChoiceAbstract> aLibraryPlans, const QList<TPlanChoiceAbstract>& aCustomPlans,
              bool aAppendPlanNameWithID);
    void Clear();

    // The text shown for a plan.
    static QString DisplayName(const TPlanChoiceAbstract& aPlan, bool aAppendPlanNameWithID);

private:
    QList<TPlanChoiceItem> FLists[4];
};

// What the extra button of a plan drop-down asks the host to do.
enum class TPlanButtonAction { pbaNone, pbaEditCustomPlan, pbaShowPlanSettings };
// Only the extra button (index 1) acts: a custom plan chosen in a list of all
// plans is edited; anything else opens the plan settings page.
TPlanButtonAction PlanListButtonAction(TPlanChoiceListKind aKind, int aButtonIndex, const QVariant& aEditValue);

// The settings page of the plans shown.
inline constexpr const char* RetirementPlansSetupName = "Gap Analysis:Retirement Plans";
