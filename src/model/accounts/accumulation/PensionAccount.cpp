#include "model/accounts/accumulation/PensionAccount.h"

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/plans/definitions/PensionPlan.h"
#include "platform/script/Scripter.h"

#include <typeindex>

#include <cmath>

// ---- comparisons ------------------------------------------------------------------

void TPensionComparison::UpdateValues(const QString& aCategory, const QString& aTitle, const QString& aValue)
{
    Category = aCategory;
    Title = aTitle;
    Value = aValue;
}

TPensionComparison& TPensionComparisons::Add(int aID, const QString& aCategory, const QString& aTitle,
                                             const QString& aValue)
{
    if (TPensionComparison* item = ByID(aID)) {
        item->UpdateValues(aCategory, aTitle, aValue);
        return *item;
    }
    FItems.push_back(std::make_unique<TPensionComparison>(aID, aCategory, aTitle, aValue));
    return *FItems.back();
}

TPensionComparison* TPensionComparisons::ByID(int aID) const
{
    for (const auto& item : FItems)
        if (item->ID == aID)
            return item.get();
    return nullptr;
}

void TPensionComparisons::Assign(const TPensionComparisons& aItems)
{
    if (&aItems == this)
        return;
    FItems.clear();
    for (const auto& item : aItems.FItems)
        Add(item->ID, item->Category, item->Title, item->Value);
}

int TPensionComparisons::CategoryCount() const
{
    int groups = 0;
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (i == 0 || QString::compare(FItems[i]->Category, FItems[i - 1]->Category, Qt::CaseInsensitive) != 0)
            ++groups;
    return groups;
}

QString TPensionComparisons::CategoryName(int aIndex) const
{
    int group = -1;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (i == 0 || QString::compare(FItems[i]->Category, FItems[i - 1]->Category, Qt::CaseInsensitive) != 0)
            ++group;
        if (group == aIndex)
            return FItems[i]->Category;
    }
    return QString();
}

int TPensionComparisons::CategoryIndex(const TPensionComparison* aItem) const
{
    int group = -1;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (i == 0 || QString::compare(FItems[i]->Category, FItems[i - 1]->Category, Qt::CaseInsensitive) != 0)
            ++group;
        if (FItems[i].get() == aItem)
            return group;
    }
    return -1;
}

// ---- account ----------------------------------------------------------------------

TPensionAccount::TPensionAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson) : TRetireAccount(aActMgr, aPerson)
{
    SetActID(aPerson ? static_cast<int>(aPerson->ClientSpouse()) : 0);
}

TPensionAccount::~TPensionAccount() = default;

void TPensionAccount::SetPlan(std::unique_ptr<TPensionPlan> aPlan)
{
    if (aPlan.get() == FPlan.get())
        return;
    FPlan = std::move(aPlan);
    PlanReplaced();
    BindPersonToScripts();
    Changed();
}

void TPensionAccount::BindPersonToScripts()
{
    if (!FPlan || !FPlan->CustomPensionCalcs)
        return;
    TCustomPensionCalcMgr& calcs = *FPlan->CustomPensionCalcs;
    TRetirePersonBase* person = Person();
    for (int i = 0; i < calcs.ItemCount(); ++i) {
        TCustomPensionCalc& calc = *calcs.ByIndex(i);
        // The person's class comes from the script libraries; without one the name is nil.
        TScriptClass* cls = nullptr;
        if (person)
            cls = calc.Scripter().ClassOfType(std::type_index(typeid(*person)));
        if (!cls)
            cls = calc.Scripter().ClassOfType(std::type_index(typeid(TRetirePersonBase)));
        calc.AddObjectToScript(QString(STR_SCRIPT_PERSON), cls ? person : nullptr, cls);
    }
}

int TPensionAccount::PlanID() const
{
    return FPlan ? FPlan->PlanID : -1;
}

bool TPensionAccount::IsCustomPlan() const
{
    return FPlan && FPlan->PlanID > 9999999;
}

bool TPensionAccount::RunningScript() const
{
    return FPlan && FPlan->CustomPensionCalcs && FPlan->CustomPensionCalcs->Calculating();
}

int TPensionAccount::ActID() const
{
    return FPlan ? FPlan->PlanID : 0;
}

QString TPensionAccount::UniqueName() const
{
    return OwnedUniqueName(Person() ? static_cast<int>(Person()->ClientSpouse()) : 0);
}

QString TPensionAccount::DisplayName(bool aShort) const
{
    if (!FPlan)
        return FCustomPlanName;
    if (FPlan->AllowCustomNaming && !FCustomPlanName.isEmpty())
        return FCustomPlanName;
    return aShort ? FPlan->PlanShortName() : FPlan->PlanName;
}

QString TPensionAccount::OwnerPrefix(bool aWithOwner) const
{
    if (!aWithOwner || !Person())
        return QString();
    return Person()->ClientSpouse() == csSpouse ? QStringLiteral("Spouse: ") : QStringLiteral("Client: ");
}

QString TPensionAccount::ActName(bool aWithOwner) const
{
    return OwnerPrefix(aWithOwner) + DisplayName(false);
}

QString TPensionAccount::ActShortName(bool aWithOwner) const
{
    return OwnerPrefix(aWithOwner) + DisplayName(true);
}

QString TPensionAccount::Name() const
{
    return DisplayName(false) + OwnerSuffix();
}

QString TPensionAccount::ShortName() const
{
    return DisplayName(true) + OwnerSuffix();
}

void TPensionAccount::SetElectivePercent(double aValue)
{
    if (std::fabs(aValue - FElectivePercent) <= 0.0001)
        return;
    FElectivePercent = aValue;
    FElectiveFraction = aValue * 0.01;
    Changed();
}

void TPensionAccount::SetScriptedYOSEndDate(TDateTime aValue)
{
    if (std::floor(aValue) == std::floor(FScriptedYOSEndDate))
        return;
    FScriptedYOSEndDate = aValue;
    // Service values the person cached depend on the end of service.
    if (Person())
        Person()->Changed();
}

void TPensionAccount::AddCustomNotation(int aID, const QString& aText)
{
    if (aID < 0 && !CmdLine::LogData())
        return;
    DeleteNotation(aID);
    FNotations << aText;
    FNotationIDs.push_back(aID);
}

void TPensionAccount::DeleteNotation(int aID)
{
    for (std::size_t i = 0; i < FNotationIDs.size(); ++i)
        if (FNotationIDs[i] == aID) {
            FNotationIDs.erase(FNotationIDs.begin() + static_cast<std::ptrdiff_t>(i));
            FNotations.removeAt(static_cast<int>(i));
            return;
        }
}

void TPensionAccount::DeleteAllNotations(int aID)
{
    for (std::size_t i = FNotationIDs.size(); i-- > 0;)
        if (FNotationIDs[i] == aID) {
            FNotationIDs.erase(FNotationIDs.begin() + static_cast<std::ptrdiff_t>(i));
            FNotations.removeAt(static_cast<int>(i));
        }
}

void TPensionAccount::DeleteNotationsBetween(int aFirstID, int aLastID)
{
    for (std::size_t i = FNotationIDs.size(); i-- > 0;)
        if (FNotationIDs[i] >= aFirstID && FNotationIDs[i] <= aLastID) {
            FNotationIDs.erase(FNotationIDs.begin() + static_cast<std::ptrdiff_t>(i));
            FNotations.removeAt(static_cast<int>(i));
        }
}

QString TPensionAccount::NotationText(int aID) const
{
    for (std::size_t i = 0; i < FNotationIDs.size(); ++i)
        if (FNotationIDs[i] == aID)
            return FNotations.at(static_cast<int>(i));
    return QString();
}

void TPensionAccount::RunPlanCalc(TCustomPensionCalcTypes aCalcType)
{
    TScriptedVariables none;
    RunPlanCalc(aCalcType, none);
}

bool TPensionAccount::PlanCalcActive(TCustomPensionCalcTypes aCalcType) const
{
    return FPlan && FPlan->CustomPensionCalcs && FPlan->CustomPensionCalcs->Active(aCalcType);
}

bool TPensionAccount::RunPlanCalc(TCustomPensionCalcTypes aCalcType, TScriptedVariables& aVariables)
{
    if (!PlanCalcActive(aCalcType))
        return false;
    FPlan->CustomPensionCalcs->RunCalc(
        aCalcType, aVariables,
        [this](void*, const QString& aMessage, bool& aRaise) {
            // The calculation goes on; the user sees the error with the account's messages.
            aRaise = false;
            bool goOn = false;
            FScriptErrors << aMessage;
            Errors().Add(rmtError, Name(), QStringLiteral("Exception in Pension Script: %1").arg(aMessage));
            if (OnScriptError)
                OnScriptError(this, PlanID(), goOn, aMessage, FPlan ? FPlan->PlanName : QString());
        },
        this);
    return true;
}

void TPensionAccount::BeforeCalculate()
{
    if (OnBeforeCalculate)
        OnBeforeCalculate(*this);
    FNotations.clear();
    FNotationIDs.clear();
    FScriptErrors.clear();
    FComparisons.Clear();
    UpdateNotations();
    if (FScriptedYOSEndDate > 0) {
        FScriptedYOSEndDate = 0;
        if (Person())
            Person()->Changed();
    }
    EnterCalc();
    RunPlanCalc(cpcBeginCalculate);
    ExitCalc();
}

void TPensionAccount::Calculate()
{
    BeforeCalculate();
    TRetireAccount::Calculate();
}

void TPensionAccount::Initialize()
{
    if (!FInitialized) {
        RunPlanCalc(cpcInitPensionAct);
        FInitialized = true;
    }
    if (!FPlan || !FPlan->Custom)
        return;
    if (FPlan->HasCustomPensionInput())
        FCustom.LoadPrompts(FPlan->Custom->PromptDefs);
    RebindAnswers();
}

void TPensionAccount::RebindAnswers()
{
    if (!FPlan || !FPlan->Custom)
        return;
    std::vector<std::pair<int, int>> given;
    for (int i = 0; i < FCustom.Answers.Count(); ++i)
        given.emplace_back(FCustom.Answers.Items(i).QuestionID(), FCustom.Answers.Items(i).AnswerID());
    FCustom.Answers.Init(&FPlan->Custom->Questions);
    for (const auto& [question, answer] : given)
        if (TCustomQuestionAnswerValue* a = FCustom.Answers.GetByQuestionID(question))
            a->SetAnswerID(answer);
}

void TPensionAccount::UpdateNotations()
{
    int id = 4000;
    for (int i = 0; i < FCustom.Answers.Count(); ++i) {
        const TCustomQuestionAnswerValue& a = FCustom.Answers.Items(i);
        if (a.Question && a.Question->IncludeInZARQ && a.HasNotation())
            AddCustomNotation(id++, a.Notation());
    }
}

void TPensionAccount::Assign(const TRetireBaseAct& aSource)
{
    TRetireAccount::Assign(aSource);
    if (const auto* src = dynamic_cast<const TPensionAccount*>(&aSource))
        src->AssignTo(*this);
}

void TPensionAccount::AssignTo(TRetireBaseAct& aDest) const
{
    auto* dest = dynamic_cast<TPensionAccount*>(&aDest);
    if (!dest || dest == this)
        return;
    // Plans are not shared: the destination gets its own copy.
    dest->FPlan = FPlan ? FPlan->CreateClone() : nullptr;
    dest->PlanReplaced();
    dest->Initialize();
    dest->FElectivePercent = FElectivePercent;
    dest->FElectiveFraction = FElectiveFraction;
    dest->FNotations = FNotations;
    dest->FNotationIDs = FNotationIDs;
    dest->FCustomPlanName = FCustomPlanName;
    dest->FScriptErrors = FScriptErrors;
    dest->FComparisons.Assign(FComparisons);
    dest->FCustom.Assign(FCustom);
    // The answers refer to the destination's own copy of the questions.
    dest->RebindAnswers();
}
