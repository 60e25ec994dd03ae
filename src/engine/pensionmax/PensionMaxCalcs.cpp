// The result records, the members and the calculation root.

#include "engine/pensionmax/PensionMaxCalcs.h"

#include "foundation/settings/RetireCalcSettings.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/plans/definitions/DBPlan.h"

#include <algorithm>

// ---------------------------------------------------------------- insurance needed

void TPMaxInsuanceNeed::Assign(const TPMaxInsuanceNeed& aItem)
{
    if (&aItem == this)
        return;
    WholeLifeIns = aItem.WholeLifeIns;
    WholeLifeForFuturePrincipal = aItem.WholeLifeForFuturePrincipal;
    TermPolicies.Assign(aItem.TermPolicies);
    SpouseMonths.Assign(aItem.SpouseMonths);
    SpouseYears.Assign(aItem.SpouseYears);
    SpouseAvgMonthly.Assign(aItem.SpouseAvgMonthly);
    BothMonths.Assign(aItem.BothMonths);
    BothYears.Assign(aItem.BothYears);
    LifetimeCostOfOption = aItem.LifetimeCostOfOption;
    MonthlyPreTaxAnnuity = aItem.MonthlyPreTaxAnnuity;
    MonthlyAfterTaxAnnuityWithExclusion = aItem.MonthlyAfterTaxAnnuityWithExclusion;
    MonthlyAfterTaxAnnuityNoExclusion = aItem.MonthlyAfterTaxAnnuityNoExclusion;
    ExclusionRatio = aItem.ExclusionRatio;
    ExclusionExpireDate = aItem.ExclusionExpireDate;
    ErrorMsg = aItem.ErrorMsg;
}

void TPMaxInsuanceNeed::UpdateAnnualValues()
{
    SpouseYears.ConvertToAnnual(SpouseMonths);
    SpouseAvgMonthly.ConvertToAvgMonthly(SpouseMonths);
    BothYears.ConvertToAnnual(BothMonths);
}

bool TPMaxInsuanceNeed::HasTermPolicies() const
{
    for (int i = 0; i < TermPolicies.Count(); ++i)
        if (TermPolicies.Items(i).Insurance > Currency())
            return true;
    return false;
}

Currency TPMaxInsuanceNeed::FinalSideFundBalance() const
{
    return SpouseMonths.Empty() ? Currency() : SpouseMonths.Last().SideFundBalance;
}

double TPMaxInsuanceNeed::SpouseFinalAge() const
{
    return SpouseMonths.Empty() ? 0 : SpouseMonths.Last().SpouseAge;
}

Currency TPMaxLifeInsOption::InitialInvestmentMonthlyIncome() const
{
    return InsNeeded.SpouseMonths.Count() < 2 ? Currency() : InsNeeded.SpouseMonths.Items(1).Option2PreTax;
}

// ---------------------------------------------------------------- option records

TPMaxLifeInsOption& TPMaxLifeInsOptions::Add(TClientSpouse aCS, const QString& aOption2Name,
                                             const QString& aShortName, bool aPopup, Currency aBothIncome,
                                             Currency aSpouseIncome, Currency aMonthlyCost,
                                             Currency aSpouseIncomeCost, Currency aDollarReduction,
                                             double aSpousePercent, double aPercentOfPrimary,
                                             const TPMaxInsuanceNeed* aInsNeeded, const QString& aErrorMsg)
{
    auto record = std::make_unique<TPMaxLifeInsOption>();
    record->ClientSpouse = aCS;
    record->Option2Name = aOption2Name;
    record->ShortName = aShortName;
    record->Popup = aPopup;
    record->SecondaryIncomeBoth = aBothIncome;
    record->SpouseIncome = aSpouseIncome;
    record->MonthlyCost = aMonthlyCost;
    record->SpouseIncomeCost = aSpouseIncomeCost;
    record->DollarReduction = aDollarReduction;
    record->SpousePercent = aSpousePercent;
    record->PercentOfPrimary = aPercentOfPrimary;
    record->ErrorMsg = aErrorMsg;
    if (aInsNeeded) {
        record->InsNeeded.Assign(*aInsNeeded);
        record->InsNeeded.UpdateAnnualValues();
    }
    record->LifetimeCost = record->InsNeeded.LifetimeCostOfOption;
    record->InsValues = TPMLifeInsValues(aOption2Name);
    FItems.push_back(std::move(record));
    return *FItems.back();
}

void TPMaxLifeInsOptions::Clear()
{
    FItems.clear();
    FSelectedOption = nullptr;
}

TPMaxLifeInsOption* TPMaxLifeInsOptions::GetByOptionName(const QString& aOptionName) const
{
    for (const auto& o : FItems)
        if (o->Option2Name.compare(aOptionName, Qt::CaseInsensitive) == 0)
            return o.get();
    return nullptr;
}

bool TPMaxLifeInsOptions::SetSelectedOption(const QString& aName)
{
    TPMaxLifeInsOption* found = GetByOptionName(aName);
    if (!found)
        return false;
    FSelectedOption = found;
    return true;
}

int TPMaxLifeInsOptions::MaxTermPolicies() const
{
    int result = 0;
    for (const auto& o : FItems)
        result = std::max(result, o->InsNeeded.TermPolicies.Count());
    return result;
}

// ---------------------------------------------------------------- by year

TPMaxInsNeedYear::TPMaxInsNeedYear(int aYear, TDateTime aDate, double aClientAge, double aSpouseAge,
                                   Currency aInsInPlace, const TPMaxInsuanceNeed* aInsNeed, const QString& aErrorMsg)
    : Year(aYear), Date(aDate), ClientAge(aClientAge), SpouseAge(aSpouseAge), InsInPlace(aInsInPlace),
      ErrorMsg(aErrorMsg)
{
    if (aInsNeed)
        InsNeed.Assign(*aInsNeed);
}

TPMaxInsNeedYear& TPMaxInsNeedYears::Add(int aYear, TDateTime aDate, double aClientAge, double aSpouseAge,
                                         Currency aInsInPlace, const TPMaxInsuanceNeed* aInsNeed,
                                         const QString& aErrorMsg)
{
    FItems.push_back(
        std::make_unique<TPMaxInsNeedYear>(aYear, aDate, aClientAge, aSpouseAge, aInsInPlace, aInsNeed, aErrorMsg));
    return *FItems.back();
}

// ---------------------------------------------------------------- person

TPMaxPerson::TPMaxPerson(TClientSpouse aCS, TRetireCalcs* aRetireCalcs)
    : FRetireCalcs1(aRetireCalcs), FPensionMax(std::make_unique<TDBPensionMax>(aRetireCalcs)), FCS(aCS)
{
    FPensionMax->SetClientSpouse(aCS);
}

TRetirePerson* TPMaxPerson::RetirePerson() const
{
    return FRetireCalcs1 ? &FRetireCalcs1->Persons(FCS) : nullptr;
}

bool TPMaxPerson::InOptions(TDBActBaseOption* aOption) const
{
    TDBAccount* act = FPensionMax->DBAct();
    if (!act || !aOption)
        return false;
    for (int i = 0; i < act->Options().Count(); ++i)
        if (&act->Options().Items(i) == aOption)
            return true;
    return false;
}

bool TPMaxPerson::OptionsValid() const
{
    return FPensionMax->DBAct() && (InOptions(FOption1) || InOptions(FOption2));
}

bool TPMaxPerson::CanPrint() const
{
    TDBAccount* act = FPensionMax->DBAct();
    return FRetireCalcs1 && int(FCS) <= FRetireCalcs1->HighCS() && act && act->Options().VisibleCount() > 1 &&
           OptionsValid();
}

bool TPMaxPerson::UsesSideFund()
{
    TDBAccount* act = FPensionMax->DBAct();
    if ((act && act->HasCOLA()) || FPensionMax->PayoutMethod() == pmpmInterest ||
        FPensionMax->SideFundFinalBalance() > Currency())
        return true;
    TPMaxLifeInsOption* selected = FOptions.SelectedOption();
    return selected && selected->InsNeeded.SpouseMonths.HasSideFundBalance();
}

void TPMaxPerson::PrepareCalcs()
{
    if (FRetireCalcs1)
        FRetireCalcs1->Calculate();
}

void TPMaxPerson::ClearResults()
{
    FInsNeededByYear.Clear();
    FOptions.Clear();
}

void TPMaxPerson::UpdateCalcs(bool aResetInsValues)
{
    std::vector<TPMLifeInsValues> saved;
    if (!aResetInsValues)
        for (int i = 0; i < FOptions.Count(); ++i)
            saved.push_back(FOptions.Items(i).InsValues);
    ClearResults();
    FPensionMax->InsuranceByYear(FOption1, FOption2, FInsNeededByYear);
    FPensionMax->RunComparison(FOption1, FOption2, FOptions);
    if (aResetInsValues)
        return;
    for (int i = 0; i < FOptions.Count(); ++i) {
        TPMaxLifeInsOption& record = FOptions.Items(i);
        for (const TPMLifeInsValues& values : saved)
            if (values.Option2Name.compare(record.Option2Name, Qt::CaseInsensitive) == 0) {
                record.InsValues.Assign(values);
                break;
            }
    }
}

bool TPMaxPerson::CanCalculate(QString& aErrorMsg)
{
    if (FPensionMax->GetCanCalculate(FOption1, FOption2))
        aErrorMsg = FPensionMax->ErrorMsg();
    else
        aErrorMsg = QStringLiteral("Survivor benefit options do not allow for pension max calculation");
    return aErrorMsg.isEmpty();
}

// ---------------------------------------------------------------- root

TPensionMaxCalcs::TPensionMaxCalcs(TRetireCalcs* aRetireCalcs) : FRetireCalcs(aRetireCalcs)
{
    if (!FRetireCalcs) {
        FOwnedCalcs = std::make_unique<TRetireCalcs>(false);
        FRetireCalcs = FOwnedCalcs.get();
        FRetireCalcs->Settings().SetTaxMethod(rtmNone);
        for (int cs = 0; cs < 2; ++cs) {
            TRetirePerson& person = FRetireCalcs->Persons(cs);
            person.SetCustomizeSpouseLifeExpect(true);
            // Typed-in options: a defined-benefit account over a plan of their own.
            person.OnGetPlanType = [](TRetirePerson*, int aPlanID, TPensionPlanType& aPlanType, bool& aHandled) {
                if (aPlanID != PMaxEnteredPlanID)
                    return;
                aPlanType = pptDB;
                aHandled = true;
            };
            person.OnCreatePensionAct = [calcs = FRetireCalcs](TRetirePerson* aPerson, int aPlanID,
                                                               std::unique_ptr<TPensionAccount>& aAccount,
                                                               TPensionPlanType) {
                if (aPlanID != PMaxEnteredPlanID)
                    return;
                auto act = std::make_unique<TDBAccount>(&calcs->ActMgr(), aPerson);
                auto plan = std::make_unique<TDBPlan>();
                plan->PlanID = PMaxEnteredPlanID;
                plan->PlanName = QStringLiteral("Custom Plan");
                // Their COLA is the one the adviser chooses.
                plan->COLA->AllowOverride = true;
                act->SetPlan(std::move(plan));
                aAccount = std::move(act);
            };
        }
    }
    FPersons[0] = std::make_unique<TPMaxPerson>(csClient, FRetireCalcs);
    FPersons[1] = std::make_unique<TPMaxPerson>(csSpouse, FRetireCalcs);
}

TPensionMaxCalcs::~TPensionMaxCalcs() = default;

void TPensionMaxCalcs::AnnuityProductsChanged()
{
    for (int cs = 0; cs <= FRetireCalcs->HighCS(); ++cs)
        if (FRetireCalcs->Persons(cs).PensionActType() == pptDB)
            FPersons[size_t(cs)]->PensionMax().AnnuityProductsChanged();
}
