#include "model/plans/definitions/PensionPlan.h"


#include <atomic>

namespace {

std::atomic<int> PensionPlanCreateCounter{0};

} // namespace

TPensionPlan::TPensionPlan()
    : EEContrib(std::make_unique<TEEContrib>()), CustomPensionCalcs(std::make_unique<TCustomPensionCalcMgr>(this)),
      Custom(std::make_unique<TCustomPromptDefMgr>(QStringLiteral("CustomPensionForm"))),
      Variables(std::make_unique<TVariantValues>()), FCreateID(++PensionPlanCreateCounter)
{
    EEContrib->OnGetCustomCalcTypeActive = [this](void*, TCustomPensionCalcTypes aType) {
        return CustomPensionCalcs->Active(aType);
    };
}

TPensionPlan::~TPensionPlan() = default;

void TPensionPlan::Clear()
{
    EEContrib->Clear();
    CustomPensionCalcs->Clear();
}

bool TPensionPlan::IsFederalPlan() const
{
    return PlanType() == pptDB && (PlanID == 439 || PlanID == 440 || PlanID == 441);
}

void TPensionPlan::ResetCustomPension()
{
    Custom->Clear();
    CustomPensionCalcs->Clear();
}

std::unique_ptr<TPensionPlan> TPensionPlan::CreateClone() const
{
    std::unique_ptr<TPensionPlan> clone = NewOfSameClass();
    clone->Assign(*this);
    return clone;
}

void TPensionPlan::Assign(const TPensionPlan& aPlan)
{
    if (&aPlan == this)
        return;
    PlanID = aPlan.PlanID;
    PlanCountry = aPlan.PlanCountry;
    PlanCategory = aPlan.PlanCategory;
    StateID = aPlan.StateID;
    EEContrib->Assign(*aPlan.EEContrib);
    PlanName = aPlan.PlanName;
    CustomPensionCalcs->Assign(*aPlan.CustomPensionCalcs);
    // A copy that lost the scripts would calculate a different plan.
    CustomPensionCalcs->AssignCalcs(*aPlan.CustomPensionCalcs);
    HasRetireActBalance = aPlan.HasRetireActBalance;
    AllowCustomNaming = aPlan.AllowCustomNaming;
    Custom->Assign(*aPlan.Custom);
    RedirectedID = aPlan.RedirectedID;
    DOEStarting = aPlan.DOEStarting;
    DOEEnding = aPlan.DOEEnding;
    FPlanShortName = aPlan.PlanShortName();
    Variables->Assign(*aPlan.Variables);
    PlanWarning = aPlan.PlanWarning;
    ScriptsYOSEndDate = aPlan.ScriptsYOSEndDate;
    PrimaryGroupID = aPlan.PrimaryGroupID;
    SecondaryGroupID = aPlan.SecondaryGroupID;
    TertiaryGroupID = aPlan.TertiaryGroupID;
    GroupName = aPlan.GroupName;
    YOSMethod = aPlan.YOSMethod;
}

void TPensionPlan::InitializePlan()
{
    CustomPensionCalcs->RunInitializePlan();
}

TPensionPlan& TPensionPlans::Add(std::unique_ptr<TPensionPlan> aPlan)
{
    FItems.push_back(std::move(aPlan));
    return *FItems.back();
}

TPensionPlan* TPensionPlans::ByID(int aPlanID) const
{
    for (const auto& p : FItems)
        if (p->PlanID == aPlanID)
            return p.get();
    return nullptr;
}

void TPensionPlans::GetPensionPlans(int aStateID, std::vector<TPensionPlan*>& aPlans) const
{
    for (const auto& p : FItems)
        if (aStateID == 0 || p->StateID == aStateID)
            aPlans.push_back(p.get());
}

TStateDefaultPensonPlan& TDefaultPensionPlansByState::Add(int aStateID, int aPlanID)
{
    for (auto& e : FItems)
        if (e.StateID == aStateID) {
            e.PlanID = aPlanID;
            return e;
        }
    FItems.push_back({aStateID, aPlanID});
    return FItems.back();
}

const TStateDefaultPensonPlan* TDefaultPensionPlansByState::GetByStateID(int aStateID) const
{
    for (const auto& e : FItems)
        if (e.StateID == aStateID)
            return &e;
    return nullptr;
}

QString TDefaultPensionPlansByState::CommaText() const
{
    QString text;
    for (const auto& e : FItems)
        text = QStringLiteral("%1\r\n%2:%3").arg(text).arg(e.StateID).arg(e.PlanID);
    return text;
}
