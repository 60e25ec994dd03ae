#include "model/plans/definitions/DBPlan.h"

TDBPlan::TDBPlan()
    : DeferredRetire(std::make_unique<TDBPlanDeferredRetire>()), COLA(std::make_unique<TDBCOLA>(this)),
      Crediting(std::make_unique<TDBCreditingList>()), EarlyRetire(std::make_unique<TDBPlanEarlyRetire>()),
      PrimaryOption(std::make_unique<TPrimaryOption>(this)), Options(std::make_unique<TDBPlanOptions>(this)),
      Printing(std::make_unique<TDBPrintingCfg>()), ReductionPrompt(std::make_unique<TDBPlanReductionPrompt>()),
      Terms(std::make_unique<TDBTerms>(this)), Scripted(std::make_unique<TDBActScripted>(this)),
      CashAct(std::make_unique<TDBPlanCashAct>())
{
}

TDBPlan::~TDBPlan() = default;

void TDBPlan::Clear()
{
    BenePackageAsIncome = false;
    PrimaryOption->Clear();
    Options->Clear();
}

bool TDBPlan::HasCustomCalcs() const
{
    return TPensionPlan::HasCustomCalcs() || Options->HasCustomCalcs();
}

bool TDBPlan::RequiresDOE() const
{
    if (Crediting->Count() == 0)
        return false;
    return Crediting->CreditingDateMethod == 1 || Crediting->Items(0).CreditingMethod == dbcmDOEAccum;
}

void TDBPlan::Assign(const TPensionPlan& aPlan)
{
    if (&aPlan == this)
        return;
    TPensionPlan::Assign(aPlan);
    const auto* p = dynamic_cast<const TDBPlan*>(&aPlan);
    if (!p)
        return;
    PrimaryOption->Assign(*p->PrimaryOption);
    Options->Assign(*p->Options);
    DefaultOptions = p->DefaultOptions;
    BenePackageAsIncome = p->BenePackageAsIncome;
    Crediting->Assign(*p->Crediting);
    *EarlyRetire = *p->EarlyRetire;
    *DeferredRetire = *p->DeferredRetire;
    COLA->Assign(*p->COLA);
    AllowAddCreditingYOS = p->AllowAddCreditingYOS;
    AllowAddQualifyingYOS = p->AllowAddQualifyingYOS;
    AllowAddFunds = p->AllowAddFunds;
    Printing->Assign(*p->Printing);
    *ReductionPrompt = *p->ReductionPrompt;
    Terms->Assign(*p->Terms);
    Scripted->Assign(*p->Scripted);
    *CashAct = *p->CashAct;
}

void TDBPlan::InitializePlan()
{
    TPensionPlan::InitializePlan();
    Scripted->Initialize();
}

QList<QPair<QString, int>> TDBPlan::GetOptionList() const
{
    QList<QPair<QString, int>> list;
    list.append({PrimaryOption->Name, 0});
    for (int i = 0; i < Options->Count(); ++i)
        list.append({Options->Items(i).Name, Options->Items(i).OptionID});
    return list;
}

bool TDBPlan::ScriptContains(const QString& aText, TEnumSet<TCustomPensionCalcTypes>* aKinds) const
{
    const TEnumSet<TCustomPensionCalcTypes> kinds = CustomPensionCalcs->ScriptContains(aText);
    if (aKinds)
        *aKinds = kinds;
    return !kinds.IsEmpty() || PrimaryOption->ScriptContains(aText) || Options->ScriptContains(aText)
           || Custom->ScriptContains(aText);
}

bool TDBPlan::AllowsEditingOptions() const
{
    for (int i = 0; i < Options->Count(); ++i)
        if (Options->Items(i).Editable())
            return true;
    return false;
}

bool TDBPlan::RequireDisplaySpousePercent() const
{
    for (int i = 0; i < Options->Count(); ++i)
        if (Options->Items(i).EditSpousePercent)
            return true;
    return false;
}
