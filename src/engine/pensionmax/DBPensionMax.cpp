// The settings of one member, which options may be compared, and the
// comparison over every allowed second option.

#include "engine/pensionmax/PensionMaxCalcs.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/accounts/definedbenefit/PensionMonthlyValues.h"
#include "model/pensionmax/AnnuityProduct.h"

#include <algorithm>
#include <cmath>

double TPMaxRateLimits::Limit(TPM_ManualPayoutMethod aMethod, double aRate)
{
    return std::clamp(aRate, MinRate, Ceiling(aMethod));
}

std::vector<int> PMaxAllowedOption1(const std::vector<TPMaxOptionValues>& aOptions)
{
    std::vector<int> result;
    int highest = -1;
    for (int i = 0; i < int(aOptions.size()); ++i)
        if (aOptions[size_t(i)].Visible && (highest < 0 || aOptions[size_t(i)].SpouseValue > aOptions[size_t(highest)].SpouseValue))
            highest = i;
    if (highest < 0)
        return result;
    const TPMaxOptionValues& top = aOptions[size_t(highest)];
    for (int i = 0; i < int(aOptions.size()); ++i) {
        const TPMaxOptionValues& o = aOptions[size_t(i)];
        if (o.Visible && o.SpouseValue < top.SpouseValue && o.MonthlyValue > top.MonthlyValue)
            result.push_back(i);
    }
    return result;
}

std::vector<int> PMaxAllowedOption2s(const std::vector<TPMaxOptionValues>& aOptions, int aOption1)
{
    std::vector<int> result;
    if (aOption1 < 0 || aOption1 >= int(aOptions.size()))
        return result;
    const TPMaxOptionValues& first = aOptions[size_t(aOption1)];
    for (int i = 0; i < int(aOptions.size()); ++i) {
        const TPMaxOptionValues& o = aOptions[size_t(i)];
        if (o.Visible && o.SpouseValue > first.SpouseValue && o.MonthlyValue < first.MonthlyValue)
            result.push_back(i);
    }
    return result;
}

// ---------------------------------------------------------------- settings

TDBPensionMax::TDBPensionMax(TRetireCalcs* aRetireCalcs) : FRetireCalcs(aRetireCalcs)
{
    SetManualPayoutRate(5);
    FSideFundGoal = Currency(100000);
    FManualPayoutMethod = pmmpmAnnuitizePercentPerYear;
    FAnnuityProductID = 0;
    FSpousesGender = geMale;
    SetTaxBracket(25);
    SetSideFundRate(2.5);
    FInsuranceStartMonthIdx = 0;
    FLifeTables = std::make_unique<TLifeExpectancyValues>();
    RefreshDerivedValues();
}

TDBPensionMax::~TDBPensionMax() = default;

void TDBPensionMax::EndUpdate()
{
    FLoading = std::max(0, FLoading - 1);
    if (FLoading == 0 && FDirty)
        RefreshDerivedValues();
}

void TDBPensionMax::SetDirty()
{
    FDirty = true;
    if (FLoading == 0)
        RefreshDerivedValues();
}

void TDBPensionMax::RefreshIfDirty()
{
    if (FDirty)
        RefreshDerivedValues();
}

void TDBPensionMax::SetSideFundFinalBalance(Currency aValue)
{
    if (std::abs((aValue - FSideFundGoal).ToDouble()) > 0.01) {
        FSideFundGoal = aValue;
        SetDirty();
    }
}

void TDBPensionMax::SetSideFundRate(double aValue)
{
    if (std::abs(aValue - FSideFundRate) > 0.0001) {
        FSideFundRate = aValue;
        SetDirty();
    }
}

void TDBPensionMax::SetManualPayoutRate(double aValue)
{
    aValue = TPMaxRateLimits::Limit(FManualPayoutMethod, aValue);
    if (std::abs(aValue - FManualPayoutRate) > 0.0001) {
        FManualPayoutRate = aValue;
        SetDirty();
    }
}

void TDBPensionMax::SetManualPayoutMethod(TPM_ManualPayoutMethod aValue)
{
    if (aValue == FManualPayoutMethod)
        return;
    FManualPayoutMethod = aValue;
    FManualPayoutRate = TPMaxRateLimits::Limit(aValue, FManualPayoutRate);
    SetDirty();
}

void TDBPensionMax::SetTaxBracket(double aValue)
{
    if (std::abs(aValue - FTaxRate) > 0.0001) {
        FTaxRate = aValue;
        SetDirty();
    }
}

void TDBPensionMax::SetSpousesLifeExpectMethod(TLifeExpectMethod aValue)
{
    if (aValue != FSpousesLifeExpectMethod) {
        FSpousesLifeExpectMethod = aValue;
        SetDirty();
    }
}

void TDBPensionMax::SetSpousesLifeExpectValue(Currency aValue)
{
    if (std::abs((aValue - FSpousesLifeExpectValue).ToDouble()) > 0.01) {
        FSpousesLifeExpectValue = aValue;
        SetDirty();
    }
}

void TDBPensionMax::SetUsesLocalSpouseLifeExpectValues(bool aValue)
{
    if (aValue != FUsesLocalSpouseLifeExpectValues) {
        FUsesLocalSpouseLifeExpectValues = aValue;
        SetDirty();
    }
}

void TDBPensionMax::SetAnnuityProductID(int aValue)
{
    if (aValue != FAnnuityProductID) {
        FAnnuityProductID = aValue;
        SetDirty();
    }
}

void TDBPensionMax::SetSpousesGender(TGender aValue)
{
    if (aValue != FSpousesGender) {
        FSpousesGender = aValue;
        SetDirty();
    }
}

void TDBPensionMax::RefreshDerivedValues()
{
    FErrorMsg.clear();
    FUseAnnuityProduct = FManualPayoutMethod == pmmpmAnnuityProduct;
    if (FUseAnnuityProduct) {
        FAnnuityProduct = AnnuityProductMgr().ByID(FAnnuityProductID);
        if (!FAnnuityProduct)
            FErrorMsg = QStringLiteral("Unable to load annuity product. Unable to calculate.");
        else if (FAnnuityProduct->Minimums().Count() == 0)
            FErrorMsg = QStringLiteral("Annuity product has no minimums. Unable to calculate.");
        else
            FPayoutMethod = FAnnuityProduct->AnnuityRateMethod() == aprtPercentPerYear ? pmpmAnnuitizePercentPerYear
                                                                                      : pmpmAnnuitizeDollarPerMonth;
    } else {
        FAnnuityProduct = nullptr;
        FPayoutMethod = FManualPayoutMethod == pmmpmAnnuitizeDollarPerMonth ? pmpmAnnuitizeDollarPerMonth
                        : FManualPayoutMethod == pmmpmInterest             ? pmpmInterest
                                                                           : pmpmAnnuitizePercentPerYear;
    }
    FAnnuitizeAct = FPayoutMethod == pmpmAnnuitizeDollarPerMonth || FPayoutMethod == pmpmAnnuitizePercentPerYear;
    const double r = FPayoutMethod == pmpmInterest ? FManualPayoutRate : FSideFundRate;
    const long double g = 1 + r / 100.0L;
    for (int leap = 0; leap < 2; ++leap) {
        const long double d = std::pow(g, 1.0L / (leap ? 366 : 365));
        for (int n = 28; n <= 31; ++n)
            FMonthlyRates[size_t(n - 28)][size_t(leap)] = double(std::pow(d, n) - 1);
    }
    FEffectiveTaxRate = FTaxRate / 100;
    FDirty = false;
}

TPM_PayoutMethod TDBPensionMax::PayoutMethod()
{
    RefreshIfDirty();
    return FPayoutMethod;
}

bool TDBPensionMax::AnnutizeAct()
{
    RefreshIfDirty();
    return FAnnuitizeAct;
}

TAnnuityProduct* TDBPensionMax::AnnuityProduct()
{
    RefreshIfDirty();
    return FAnnuityProduct;
}

double TDBPensionMax::EffectiveTaxRate()
{
    RefreshIfDirty();
    return FEffectiveTaxRate;
}

double TDBPensionMax::MonthlyRate(int aDays, bool aLeapYear)
{
    RefreshIfDirty();
    if (aDays < 28 || aDays > 31)
        return 0;
    return FMonthlyRates[size_t(aDays - 28)][aLeapYear ? 1 : 0];
}

Currency TDBPensionMax::Tax(Currency aAmount) const
{
    return CentsHalfEvenOf(aAmount, FEffectiveTaxRate);
}

void TDBPensionMax::AnnuityProductsChanged()
{
    if (FManualPayoutMethod == pmmpmAnnuityProduct)
        SetDirty();
}

QString TDBPensionMax::CheckAnnuityProduct()
{
    if (FManualPayoutMethod != pmmpmAnnuityProduct)
        return {};
    TAnnuityProduct* product = AnnuityProductMgr().ByID(FAnnuityProductID);
    if (!product)
        return QStringLiteral("Annuity product not found");
    return product->ErrorMsg();
}

// ---------------------------------------------------------------- the member

TRetirePerson* TDBPensionMax::Member() const
{
    if (!FRetireCalcs || int(FClientSpouse) > FRetireCalcs->HighCS())
        return nullptr;
    return &FRetireCalcs->Persons(FClientSpouse);
}

TDBAccount* TDBPensionMax::DBAct() const
{
    TRetirePerson* p = Member();
    if (!p || p->PensionActType() != pptDB)
        return nullptr;
    return p->DBAct();
}

TDateTime TDBPensionMax::SpouseLifeExpectEndDate()
{
    TRetirePerson* p = Member();
    if (!p)
        return 0;
    if (!FUsesLocalSpouseLifeExpectValues)
        return p->RetireSpouseLifeExpectDate();
    const TDateTime retire = p->RetireDate();
    TDateTime spouseDOB = p->SpousesDOB();
    if (p->HasSpouse() && p->Spouse())
        spouseDOB = p->Spouse()->DOB();
    const double age = CalculateAge(retire, spouseDOB);
    const double value = FSpousesLifeExpectValue.ToDouble();
    const double years = TLifeExpectancyValues::CalcLifeExpectYears(FSpousesLifeExpectMethod, age, value, value, value);
    const int months = int(std::ceil(years * 12 - 1e-9));
    return LastDayOfMonth(DateTime::IncMonth(retire, months));
}

// ---------------------------------------------------------------- options

std::vector<TPMaxOptionValues> TDBPensionMax::OptionValues() const
{
    std::vector<TPMaxOptionValues> values;
    TDBAccount* act = DBAct();
    if (!act)
        return values;
    for (int i = 0; i < act->Options().Count(); ++i) {
        TDBActBaseOption& o = act->Options().Items(i);
        values.push_back({o.MonthlyValue(), o.SpouseValue(), o.Visible()});
    }
    return values;
}

int TDBPensionMax::IndexOfOption(TDBActBaseOption* aOption) const
{
    TDBAccount* act = DBAct();
    if (!act || !aOption)
        return -1;
    for (int i = 0; i < act->Options().Count(); ++i)
        if (&act->Options().Items(i) == aOption)
            return i;
    return -1;
}

void TDBPensionMax::GetAllowedOption1(TPMaxDBPlanOptions& aOptions) const
{
    aOptions.clear();
    TDBAccount* act = DBAct();
    if (!act)
        return;
    for (int i : PMaxAllowedOption1(OptionValues()))
        aOptions.push_back(&act->Options().Items(i));
}

void TDBPensionMax::GetAllowedOption2s(TDBActBaseOption* aOption1, TPMaxDBPlanOptions& aAllowOption2s) const
{
    aAllowOption2s.clear();
    TDBAccount* act = DBAct();
    const int first = IndexOfOption(aOption1);
    if (!act || first < 0)
        return;
    for (int i : PMaxAllowedOption2s(OptionValues(), first))
        aAllowOption2s.push_back(&act->Options().Items(i));
}

bool TDBPensionMax::GetAllowedAsOption2(TDBActBaseOption* aOption1, TDBActBaseOption* aOption2) const
{
    TPMaxDBPlanOptions allowed;
    GetAllowedOption2s(aOption1, allowed);
    return aOption2 && std::find(allowed.begin(), allowed.end(), aOption2) != allowed.end();
}

TDBActBaseOption* TDBPensionMax::GetDefaultOption2(TDBActBaseOption* aOption1) const
{
    TPMaxDBPlanOptions allowed;
    GetAllowedOption2s(aOption1, allowed);
    return allowed.empty() ? nullptr : allowed.front();
}

bool TDBPensionMax::GetCanCalculate(TDBActBaseOption* aOption1, TDBActBaseOption* aOption2) const
{
    return DBAct() && IndexOfOption(aOption1) >= 0 && IndexOfOption(aOption2) >= 0 && aOption1->Visible() &&
           aOption2->Visible();
}

// ---------------------------------------------------------------- one pair

void TDBPensionMax::LifeInsuranceNeeded(TDBActBaseOption* aOption1, TDBActBaseOption* aOption2,
                                        std::unique_ptr<TPMaxInsuanceNeed>& aInsurance, QString& aErrorMsg)
{
    aInsurance.reset();
    aErrorMsg.clear();
    aErrorMsg = CheckAnnuityProduct();
    if (!aErrorMsg.isEmpty())
        return;
    // The four income lists live for this calculation only, unless the table
    // by year keeps them for all its rows: they do not depend on the year.
    struct TIncomeLists
    {
        TDBPensionMax& M;
        bool Reused;
        TIncomeLists(TDBPensionMax& aM, bool aReuse) : M(aM), Reused(aReuse && aM.FBothOption1Incomes)
        {
            if (Reused)
                return;
            M.FBothOption1Incomes = std::make_unique<TPensionMonthlyValuesList>();
            M.FBothOption2Incomes = std::make_unique<TPensionMonthlyValuesList>();
            M.FSpouseOption1Incomes = std::make_unique<TPensionMonthlyValuesList>();
            M.FSpouseOption2Incomes = std::make_unique<TPensionMonthlyValuesList>();
        }
        ~TIncomeLists()
        {
            if (M.FKeepIncomeLists)
                return;
            M.FBothOption1Incomes.reset();
            M.FBothOption2Incomes.reset();
            M.FSpouseOption1Incomes.reset();
            M.FSpouseOption2Incomes.reset();
        }
    } lists(*this, FKeepIncomeLists);
    UpdateTermPolicyEndDates();
    aInsurance = std::make_unique<TPMaxInsuanceNeed>();
    if (!GetCanCalculate(aOption1, aOption2))
        return;
    TRetirePerson* p = Member();
    TDBAccount* act = DBAct();
    const TDateTime memberEnd = p->RetireLifeExpectDate();
    const TDateTime spouseEnd = SpouseLifeExpectEndDate();
    if (!lists.Reused) {
        act->GetMonthlyIncome(*aOption1, memberEnd, spouseEnd, *FBothOption1Incomes);
        act->GetMonthlyIncome(*aOption2, memberEnd, spouseEnd, *FBothOption2Incomes);
        TDateTime spouseDOB = p->SpousesDOB();
        if (p->HasSpouse() && p->Spouse())
            spouseDOB = p->Spouse()->DOB();
        const TDateTime spouse120 = LastDayOfMonth(DateTime::IncYear(spouseDOB, 120));
        const TDateTime retire = p->RetireDate();
        act->GetMonthlyIncome(*aOption1, retire, spouse120, *FSpouseOption1Incomes);
        act->GetMonthlyIncome(*aOption2, retire, spouse120, *FSpouseOption2Incomes);
    }
    InitializeYears(*aInsurance, *aOption1, *aOption2);
    if (aInsurance->SpouseMonths.Count() < 2) {
        aErrorMsg = QStringLiteral("Spouse's life expectancy finished before client's retirement starts.");
        return;
    }
    if (aInsurance->SpouseMonths.Count() < FInsuranceStartMonthIdx)
        return;
    const QString msg = GetLifeInsNeeded(*aInsurance, aOption1->Name(), aOption2->Name());
    if (msg.isEmpty()) {
        aInsurance->LifetimeCostOfOption =
            FBothOption1Incomes->IncomeThroughDate(memberEnd) - FBothOption2Incomes->IncomeThroughDate(memberEnd);
        aInsurance->UpdateAnnualValues();
        aInsurance->MonthlyPreTaxAnnuity = FMonthlyPreTaxAnnuity2;
        aInsurance->MonthlyAfterTaxAnnuityWithExclusion = FMonthlyAfterTaxAnnuityWithExclusion;
        aInsurance->MonthlyAfterTaxAnnuityNoExclusion = FMonthlyAfterTaxAnnuityNoExclusion;
        aInsurance->ExclusionRatio = FExclusionRatio;
        aInsurance->ExclusionExpireDate = FExclusionExpireDate;
    } else {
        aInsurance->LifetimeCostOfOption = {};
        aInsurance->ErrorMsg = msg;
        aErrorMsg = msg;
    }
}

void TDBPensionMax::InitializeYears(TPMaxInsuanceNeed& aResult, TDBActBaseOption& aOption1,
                                    TDBActBaseOption& aOption2)
{
    (void)aOption1;
    (void)aOption2;
    aResult.BothMonths.Clear();
    aResult.SpouseMonths.Clear();
    TRetirePerson* p = Member();
    TDBAccount* act = DBAct();
    RefreshIfDirty();
    const TDateTime spouseEnd = SpouseLifeExpectEndDate();
    const TPensionMonthlyValuesList& s1 = *FSpouseOption1Incomes;
    const TPensionMonthlyValuesList& s2 = *FSpouseOption2Incomes;
    // The income lists bound the months: a spouse living past the lists'
    // 120th birthday ends with the lists.
    const int spouseCount = std::min(s1.Count(), s2.Count());
    for (int i = 0; i < spouseCount; ++i) {
        const TDateTime date = s2.Items(i).Date;
        const int days = i == 0 ? 0 : int(std::trunc(date) - std::trunc(s2.Items(i - 1).Date));
        const Currency pre1 = s1.Items(i).Income;
        const Currency pre2 = s2.Items(i).Income;
        aResult.SpouseMonths.Add(std::make_unique<TPMaxSpouseValues>(
            FClientSpouse, date, days, s1.Items(i).ClientsAge, s1.Items(i).SpousesAge, pre1,
            CentsHalfEvenOf(pre1, 1 - FEffectiveTaxRate), pre2,
            CentsHalfEvenOf(pre2, 1 - FEffectiveTaxRate)));
        if (date >= spouseEnd)
            break;
    }
    const TDateTime memberEnd = p->RetireLifeExpectDate();
    TDateTime date = act->BenefitStartDate();
    if (p->RetireDate() < date)
        date = LastDayOfMonth(DateTime::IncMonth(date, -1));
    double age = CalculateAge(date, p->DOB());
    const TPensionMonthlyValuesList& b1 = *FBothOption1Incomes;
    const TPensionMonthlyValuesList& b2 = *FBothOption2Incomes;
    const int bothCount = std::min(b1.Count(), b2.Count());
    for (int i = 0; i < bothCount; ++i) {
        if (i > 0) {
            const TDateTime next = LastDayOfMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(date), 1));
            age += (next - date) / (DateTime::IsLeapYear(DateTime::YearOf(next)) ? 366.0 : 365.0);
            date = next;
        }
        auto month = std::make_unique<TPMaxBothMonth>();
        month->CS = FClientSpouse;
        month->Date = date;
        month->Year = DateTime::YearOf(date);
        month->ClientAge = age;
        month->Option1Monthly = b1.Items(i).Income;
        month->Option2Monthly = b2.Items(i).Income;
        aResult.BothMonths.Add(std::move(month));
        if (date >= memberEnd)
            break;
    }
}

void TDBPensionMax::RunComparison(TDBActBaseOption* aOption1, TDBActBaseOption* aOption2,
                                  TPMaxLifeInsOptions& aOptions)
{
    aOptions.Clear();
    TDBAccount* act = DBAct();
    if (!aOption1 || !aOption2 || !act)
        return;
    struct TRestoreActive
    {
        TDBAccount& A;
        int Idx;
        ~TRestoreActive() { A.SetActiveOptionIdx(Idx); }
    } restore{*act, act->ActiveOptionIdx()};
    TPMaxDBPlanOptions allowed;
    GetAllowedOption2s(aOption1, allowed);
    act->SetActiveOptionIdx(IndexOfOption(aOption1));
    FRetireCalcs->MarkDirty();
    FRetireCalcs->Calculate();
    for (TDBActBaseOption* o : allowed) {
        if (!GetCanCalculate(aOption1, o))
            continue;
        act->SetActiveOptionIdx(IndexOfOption(o));
        FRetireCalcs->MarkDirty();
        FRetireCalcs->Calculate();
        std::unique_ptr<TPMaxInsuanceNeed> need;
        QString msg;
        LifeInsuranceNeeded(aOption1, o, need, msg);
        TPMaxLifeInsOption& record = aOptions.Add(
            FClientSpouse, o->Name(), o->ShortName(), o->ClientValue() < Currency(), o->MonthlyValue(),
            o->SpouseValue(), aOption1->MonthlyValue() - o->MonthlyValue(),
            aOption1->SpouseValue() - o->SpouseValue(), o->MonthlyValue() - aOption1->MonthlyValue(),
            o->SpousePercent(), o->PercentOfPrimary(), need.get(), msg);
        if (o == aOption2)
            aOptions.SetSelectedOption(&record);
    }
}
