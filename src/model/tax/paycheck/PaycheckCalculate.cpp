// The gross-to-net run of a paycheck and its withholding steps.

#include "model/tax/paycheck/Paycheck.h"

#include "foundation/model/AnnualContribInfo.h"
#include "foundation/model/BirthDates.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "model/tax/employer/ERCustomPlan.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/PayrollTaxes.h"
#include "model/tax/prompts/CustomPromptData.h"

#include <algorithm>

namespace {

Currency PaycheckCalculateCents(Currency aValue) { return RoundCurrencyToCents(aValue); }
Currency Dollars(Currency aValue) { return Currency(Round(aValue.ToExtended())); }
Currency Pct(Currency aBase, double aPercent) { return PaycheckCalculateCents(aBase * (aPercent / 100.0)); }
// The plans' age rules take one without a date of birth as born on the fallback day.
TDateTime AgeDOB(TDateTime aDOB) { return BirthDateOrFallback(aDOB); }

TPaycheck::TGetPensionPlanEEContrib& PaycheckDefaultPensionPlan()
{
    static TPaycheck::TGetPensionPlanEEContrib handler;
    return handler;
}

// Percent that aPart is of aWhole, to 4 decimals; 0 without a whole.
double PercentOf(Currency aPart, Currency aWhole)
{
    return aWhole > Currency() ? RoundToDecimals(static_cast<double>(aPart / aWhole) * 100.0, 4) : 0.0;
}

struct TCalcGuard
{
    bool& Calculating;
    bool& Dirty;
    ~TCalcGuard()
    {
        Calculating = false;
        Dirty = false;
    }
};

} // namespace

const TSummerPay& TPaycheck::UsedSummerSettings() const
{
    if (FEmployer && FSummerPayMethod == spmERValues)
        return FEmployer->SummerPay();
    return *FSummerPay;
}

void TPaycheck::Calculate()
{
    if (FCalculating)
        return;
    FRunToday = Clock::Today();
    FRunSalaryLimit = TAnnualSalaryLimit::GetSalaryLimitForYear(Clock::CurrentYear(), 3.0);
    FCalculating = true;
    TCalcGuard guard{FCalculating, FDirty};

    FSummerInUse = FEmployer && !FEmployer->HiddenFields().HideSummerPay() && SummerPayActive();
    FSummerPayCalc = Currency();
    FSummerDone = false;
    const auto summerPoint = [this](int aPoint) {
        if (FSummerInUse && !FSummerDone)
            FSummerDone = ApplySummerPayStep(aPoint);
    };

    summerPoint(0);
    CalcFICAMedicare();
    summerPoint(1);
    CalcRetirePlanContribs();
    CalcPensionContrib();
    summerPoint(2);
    CalcNetTaxable();
    CalcFedTax();
    CalcStateTax();
    summerPoint(3);
    CalculateLocalTaxes();
    summerPoint(4);

    FTotalTaxesCalc = LocalTaxSum() + FFICACalc + FMedicareCalc + FFedTaxCalc + FStateTaxCalc;

    if (!FAlwaysMaxTSA)
        CalcRothTSAContrib();

    if (FEmployer) {
        const bool rothShown = !FEmployer->HiddenFields().HideTSARoth();
        const Currency rothMatch =
            rothShown ? CalcERRothMatch(FEmployer->TSA(), FRothTSADollarCalc, FTSADollarCalc) : Currency();
        FEmployerTSACalc = CalcERMatch(FEmployer->TSA(), rothMatch, FRothTSADollarCalc, FTSADollarCalc, rothShown);
    } else {
        FEmployerTSACalc = Currency();
    }

    FRoth457DollarCalc = Currency();
    FRoth457PercentCalc = 0;
    FEmployer457Calc = Currency();
    if (FEmployer && !FEmployer->HiddenFields().Hide457()) {
        const bool rothShown = !FEmployer->HiddenFields().Hide457Roth();
        Currency rothMatch;
        if (rothShown) {
            const TEEContribMethod method = Roth457ContribMethod();
            if (method == ecmPercent)
                FRoth457PercentCalc = FRoth457Percent;
            else
                FRoth457DollarCalc = FRoth457Dollar;
            CalcRothContrib(method, FRoth457DollarCalc, FRoth457PercentCalc);
            rothMatch = CalcERRothMatch(FEmployer->Four57(), FRoth457DollarCalc, F457DollarCalc);
        }
        FEmployer457Calc = CalcERMatch(FEmployer->Four57(), rothMatch, FRoth457DollarCalc, F457DollarCalc, rothShown);
    }

    // Take-home pay.
    const TERHiddenFields* hidden = FEmployer ? &FEmployer->HiddenFields() : nullptr;
    const auto shown = [hidden](bool aHidden) { return hidden && !aHidden; };
    Currency net = FIncome;
    if (hidden && shown(hidden->HideAddIncome()) && AddIncomeOnCheck())
        net += FAddIncome;
    if (hidden && shown(hidden->HideSummerPay()))
        net -= FSummerPayCalc;
    if (hidden && shown(hidden->HideSec125()))
        net -= FSec125;
    net -= FTSADollarCalc;
    if (FShowOtherPreTaxDeduct)
        net -= FOtherPreTaxDeduct;
    if (hidden && shown(hidden->Hide457()))
        net -= F457DollarCalc;
    if (hidden && shown(hidden->HidePension()))
        net -= FPensionDollarCalc;
    if (hidden && shown(hidden->HideFICA()))
        net -= FFICACalc;
    net -= FMedicareCalc;
    net -= FFedTaxCalc;
    if (hidden && shown(hidden->HideStateTaxes()))
        net -= FStateTaxCalc;
    if (hidden && shown(hidden->HideLocalTaxes()))
        net -= LocalTaxSum();
    if (hidden && shown(hidden->HideTSARoth()))
        net -= FRothTSADollarCalc;
    if (hidden && shown(hidden->Hide457Roth()))
        net -= FRoth457DollarCalc;
    net -= FFEGLIDollar;
    if (hidden && shown(hidden->HideAfterTax()))
        net -= FAfterTaxValue;
    if (hidden && shown(hidden->HideNonTaxableIncome()))
        net += FNonTaxableIncome;
    FNetPayCalc = PaycheckCalculateCents(net);
}

bool TPaycheck::ApplySummerPayStep(int aPoint)
{
    const TSummerPay& s = UsedSummerSettings();
    Currency b = FIncome;
    if (s.AddIncomeSubToSummerPay() && AddIncomeOnCheck())
        b += FAddIncome;
    const Currency other = FShowOtherPreTaxDeduct ? FOtherPreTaxDeduct : Currency();
    Currency base;
    switch (aPoint) {
    case 0:
        if (s.CalcAfterFICAMedicare())
            return false;
        base = s.CalcAfter125() ? b - FSec125 : b;
        break;
    case 1:
        if (s.CalcAfterPension())
            return false;
        base = b - FSec125 - FFICACalc - FMedicareCalc - other;
        if (s.CalcAfterTSA())
            base -= FTSADollarCalc;
        break;
    case 2:
        if (s.CalcAfterFedStateTaxes())
            return false;
        base = b - FSec125 - FFICACalc - FMedicareCalc - FPensionDollarCalc - other;
        if (s.CalcAfter457())
            base -= F457DollarCalc;
        if (s.CalcAfterTSA())
            base -= FTSADollarCalc;
        break;
    case 3:
    case 4:
        if (aPoint == 3 && s.CalcAfterLocalTaxes())
            return false;
        base = b - FSec125 - FFICACalc - FMedicareCalc - FTSADollarCalc - F457DollarCalc - FPensionDollarCalc -
               FFedTaxCalc - FStateTaxCalc - other;
        if (aPoint == 4) {
            base -= LocalTaxSum();
            if (s.CalcAfterAfterTax())
                base -= FAfterTaxValue + FFEGLIDollar;
        }
        break;
    default:
        return false;
    }
    if (s.Method() == spsmDollar)
        FSummerPayCalc = Currency(s.SubtractValue());
    else
        FSummerPayCalc = Pct(base, s.SubtractValue());
    return true;
}

Currency TPaycheck::FICAPriorWages(Currency aBase) const
{
    if (FFICAYTDWages)
        return *FFICAYTDWages;
    return FCheckNo > 0 ? aBase * (FCheckNo - 1) : Currency();
}

void TPaycheck::CalcFICAMedicare()
{
    Currency base = FIncome;
    if (FEmployer) {
        const TERHiddenFields& hidden = FEmployer->HiddenFields();
        if (!hidden.HideAddIncome() && FEmployer->AddIncomeSubjectToFICA() && AddIncomeOnCheck())
            base += FAddIncome;
        if (!hidden.HideSec125() && Sec125OnCheck())
            base -= FSec125;
        if (!hidden.HideSummerPay() && FSummerInUse && FSummerDone && !UsedSummerSettings().CalcAfterFICAMedicare())
            base -= FSummerPayCalc;
    }
    FFICAWagesCalc = base;
    const bool erRates = FFICAMethod == fmUseERValues && FEmployer;
    const int year = Clock::CurrentYear();
    // The year's pay before this check caps the taxes of a check whose place in
    // the year is known; a typical check stands for an average check of the year.
    const int checks = FEmployer ? ActualTaxableCheckCount() : 1;
    const bool placed = FCheckNo > 0 || FFICAYTDWages.has_value();
    const Currency prior = FICAPriorWages(base);

    if (!FEmployer || FEmployer->HiddenFields().HideFICA()) {
        FFICACalc = Currency();
    } else {
        Currency taxable;
        if (placed)
            taxable = SocialSecurityTaxableWages(base, prior, year);
        else
            taxable = std::min(base, SSWageBaseForYear(year) / checks);
        FFICACalc = Pct(taxable, erRates ? FEmployer->UsedFICARate() : FFICARate);
    }

    if (FMedicareCalcMethod == pcmcDollar) {
        FMedicareCalc = FMedicareDollarValue;
    } else if (!FEmployer) {
        FMedicareCalc = Currency();
    } else {
        Currency over;
        if (placed)
            over = AdditionalMedicareWages(base, prior);
        else if (base * checks > Currency(AdditionalMedicareThreshold))
            over = (base * checks - Currency(AdditionalMedicareThreshold)) / checks;
        FMedicareCalc = PaycheckCalculateCents(base * ((erRates ? FEmployer->UsedMedicareRate() : FMedicareRate) / 100.0) +
                              over * (AdditionalMedicareRate / 100.0));
    }
}

void TPaycheck::CalcRetirePlanContribs()
{
    FRunRSI = RetireSysIncome();
    const Currency rsi = FRunRSI;
    if (FAlwaysMaxTSA && FEmployer && FEmployer->TSA().AllowEEElectiveContrib()) {
        const Currency m = GetMACDollars(eptTSA, Currency(), false, true, 0);
        Currency preTax, roth;
        if (FEmployer->HiddenFields().HideTSARoth()) {
            preTax = m;
            FRothTSADollarCalc = Currency();
        } else {
            CalcTSAContrib();
            CalcRothTSAContrib();
            preTax = FTSADollarCalc;
            roth = FRothTSADollarCalc;
            const Currency room = std::max(Currency(), m - (preTax + roth));
            if (room > Currency()) {
                auto split = [&](TPaycheckQuickMaxIncContrb aOption) {
                    switch (aOption) {
                    case pqmiccPreTax:
                        preTax += room;
                        break;
                    case pqmiccEvenInc: {
                        const Currency half = PaycheckCalculateCents(room / 2);
                        roth += half;
                        preTax += room - half;
                        break;
                    }
                    case pqmiccRothOnly:
                        roth += room;
                        break;
                    case pqmiccProportional:
                        break;
                    }
                };
                if (FMaxTSAIncOption == pqmiccProportional) {
                    if (preTax + roth > Currency()) {
                        const Currency toRoth = PaycheckCalculateCents(room * (roth / (preTax + roth)));
                        roth += toRoth;
                        preTax += room - toRoth;
                    } else {
                        split(FMaxTSAIncPropOption == pqmpicBoth   ? pqmiccEvenInc
                              : FMaxTSAIncPropOption == pqmpicRoth ? pqmiccRothOnly
                                                                   : pqmiccPreTax);
                    }
                } else {
                    split(FMaxTSAIncOption);
                }
            } else {
                preTax = m;
                roth = Currency();
            }
        }
        FTSADollarCalc = preTax;
        FRothTSADollarCalc = roth;
        FTSAPercentCalc = PercentOf(preTax, rsi);
        FRothTSAPercentCalc = PercentOf(roth, rsi);
    } else {
        CalcTSAContrib();
    }

    if (FEmployer && !FEmployer->HiddenFields().Hide457()) {
        TERRetSysContrib& plan = FEmployer->Four57();
        if (Four57ContribMethod() == ecmPercent) {
            const double p = plan.AllowEEElectiveContrib() ? F457Percent : PlanEEPercent(plan).value_or(F457Percent);
            F457DollarCalc = Pct(rsi, p);
            F457PercentCalc = p;
        } else {
            if (!plan.AllowEEElectiveContrib())
                if (const auto d = PlanEEDollar(plan))
                    F457Dollar = *d;
            F457PercentCalc = PercentOf(F457Dollar, rsi);
            F457DollarCalc = F457Dollar;
        }
    } else {
        F457Dollar = Currency();
        F457Percent = 0;
    }
}

void TPaycheck::CalcTSAContrib()
{
    const Currency rsi = FRunRSI;
    const bool planRule = FEmployer && !FEmployer->TSA().AllowEEElectiveContrib();
    if (TSAContribMethod() == ecmPercent) {
        const double p = planRule ? PlanEEPercent(FEmployer->TSA()).value_or(FTSAPercent) : FTSAPercent;
        FTSADollarCalc = Pct(rsi, p);
        FTSAPercentCalc = p;
    } else {
        if (planRule)
            if (const auto d = PlanEEDollar(FEmployer->TSA()))
                FTSADollar = *d;
        FTSAPercentCalc = PercentOf(FTSADollar, rsi);
        FTSADollarCalc = FTSADollar;
    }
}

void TPaycheck::CalcRothTSAContrib()
{
    if (!FEmployer || FEmployer->HiddenFields().HideTSARoth()) {
        FRothTSADollarCalc = Currency();
        FRothTSAPercentCalc = 0;
        return;
    }
    const TEEContribMethod method = RothTSAContribMethod();
    if (method == ecmPercent)
        FRothTSAPercentCalc = FRothTSAPercent;
    else
        FRothTSADollarCalc = FRothTSADollar;
    CalcRothContrib(method, FRothTSADollarCalc, FRothTSAPercentCalc);
}

void TPaycheck::CalcRothContrib(TEEContribMethod aMethod, Currency& aDollars, double& aPercent)
{
    const Currency rsi = FRunRSI;
    if (rsi < Currency::FromRaw(100)) {
        aDollars = Currency();
        aPercent = 0;
        return;
    }
    Currency available = rsi - FSummerPayCalc - FPensionDollarCalc - FTSADollarCalc - F457DollarCalc - FTotalTaxesCalc;
    if (FShowOtherPreTaxDeduct)
        available -= FOtherPreTaxDeduct;
    if (aMethod == ecmPercent)
        aDollars = std::max(Currency(), std::min(Pct(rsi, aPercent), available));
    aPercent = std::max(0.0, PercentOf(aDollars, rsi));
}

void TPaycheck::SetDefaultPensionPlanEEContrib(TGetPensionPlanEEContrib aHandler)
{
    PaycheckDefaultPensionPlan() = std::move(aHandler);
}

std::optional<double> TPaycheck::PlanEEPercent(TERRetSysContrib& aPlan)
{
    // A plan that forbids elective contributions sets them by its own rule.
    double percent = 0;
    Currency dollars;
    if (aPlan.DCPlan() && aPlan.DCPlan()->PlanEEContrib(FRunRSI, FDOE, AgeDOB(FDOB), FRunToday, percent, dollars) && percent > 0)
        return percent;
    return std::nullopt;
}

std::optional<Currency> TPaycheck::PlanEEDollar(TERRetSysContrib& aPlan)
{
    double percent = 0;
    Currency dollars;
    if (aPlan.DCPlan() && aPlan.DCPlan()->PlanEEContrib(FRunRSI, FDOE, AgeDOB(FDOB), FRunToday, percent, dollars)
        && dollars > Currency())
        return PaycheckCalculateCents(dollars);
    return std::nullopt;
}

Currency TPaycheck::CalcERMatch(TERRetSysContrib& aPlan, Currency aRothMatch, Currency aRoth, Currency aPreTax,
                                bool aRothShown)
{
    if (!aPlan.HasERContrib() || (FCheckNo > 0 && !aPlan.GetCheckActive(FCheckNo)))
        return Currency();
    double age = 0, yos = 0;
    if (aPlan.RequiresDOEDOB()) {
        age = CalculateAge(AgeDOB(FDOB), FRunToday);
        yos = CalculateYears(FDOE, FRunToday);
    }
    Currency ee = aPreTax, outside = aRothMatch;
    if (aRothShown && aPlan.CombinedPreTaxRothERMatching()) {
        ee = aPreTax + aRoth;
        outside = Currency();
    }
    const int today = static_cast<int>(FRunToday);
    return Currency(aPlan.Contrib(today, today, false, FRunRSI, Currency(), ee, outside, FRunSalaryLimit, age, yos,
                                  ActualPayPerYear()));
}

Currency TPaycheck::CalcERRothMatch(TERRetSysContrib& aPlan, Currency aRoth, Currency aPreTax)
{
    if (!aPlan.IsCustomPlan() || !aPlan.HasERContrib() || (FCheckNo > 0 && !aPlan.GetCheckActive(FCheckNo)))
        return Currency();
    if (aPlan.CombinedPreTaxRothERMatching()) {
        double age = 0, yos = 0;
        if (aPlan.RequiresDOEDOB()) {
            age = CalculateAge(AgeDOB(FDOB), FRunToday);
            yos = CalculateYears(FDOE, FRunToday);
        }
        const int today = static_cast<int>(FRunToday);
        return Currency(aPlan.Contrib(today, today, false, FRunRSI, Currency(), aPreTax + aRoth, Currency(),
                                      FRunSalaryLimit, age, yos, ActualPayPerYear()));
    }
    const double yos = aPlan.RequiresYOS() ? CalculateYears(FDOE, FRunToday) : 0;
    return Currency(aPlan.RothContrib(yos, FRunRSI.ToDouble(), 0, aRoth.ToDouble(), FRunSalaryLimit.ToDouble()));
}

void TPaycheck::CalcPensionContrib()
{
    FPensionDollarCalc = Currency();
    if (!FEmployer || FEmployer->HiddenFields().HidePension())
        return;
    const TERHiddenFields& hidden = FEmployer->HiddenFields();
    Currency base = FIncome;
    if (!hidden.HideAddIncome() && FEmployer->AddIncomeSubjectToRetCont() && AddIncomeOnCheck())
        base += FAddIncome;
    if (FSummerInUse && FSummerDone && !UsedSummerSettings().CalcAfterPension())
        base = std::max(Currency(), base - FSummerPayCalc);
    if (!hidden.HideSec125() && FEmployer->PensionCalcPercentAfterSubSec125())
        base = std::max(Currency(), base - FSec125);
    switch (FEmployer->PensionContribMethod()) {
    case cmPercent: {
        const double r = FEmployer->PensionValueOverride() ? FPensionPercent : FEmployer->PensionPlanPercent();
        FPensionDollarCalc = Pct(base, RoundToDecimals(r, 4));
        break;
    }
    case cmDollar:
        FPensionDollarCalc =
            FEmployer->PensionValueOverride() ? FPensionDollar : Currency(FEmployer->PensionPlanDollar());
        break;
    case cmDollarAndPercent:
        FPensionDollarCalc = Pct(base, FEmployer->PensionPlanPercent()) + Currency(FEmployer->PensionPlanDollar());
        break;
    case cmPensionPlan: {
        const TGetPensionPlanEEContrib& handler = OnGetPensionPlan ? OnGetPensionPlan : PaycheckDefaultPensionPlan();
        if (!handler)
            break;
        const int perYear = ActualPayPerYear();
        TPensionEEQuery query{FEmployer->PensionPlan_ID(), base * perYear, FDOE, AgeDOB(FDOB), FRunToday};
        Currency annual;
        if (handler(query, annual))
            FPensionDollarCalc = PaycheckCalculateCents(perYear > 1 ? annual / perYear : annual);
        break;
    }
    case cmNone:
        break;
    }
}

void TPaycheck::CalcNetTaxable()
{
    FNetTaxableCalc = FIncome;
    if (!FEmployer)
        return;
    const TERHiddenFields& hidden = FEmployer->HiddenFields();
    Currency v = FIncome;
    if (!hidden.HideAddIncome() && AddIncomeOnCheck())
        v += FAddIncome;
    if (!hidden.HideSec125() && Sec125OnCheck())
        v -= FSec125;
    if (PlanOnCheck(FEmployer->TSA()))
        v -= FTSADollarCalc;
    if (FShowOtherPreTaxDeduct)
        v -= FOtherPreTaxDeduct;
    if (!hidden.HidePension() && PensionOnCheck())
        v -= FPensionDollarCalc;
    if (!hidden.Hide457() && PlanOnCheck(FEmployer->Four57()))
        v -= F457DollarCalc;
    if (!hidden.HideSummerPay() && FSummerInUse && FSummerDone && !UsedSummerSettings().CalcAfterFedStateTaxes())
        v -= FSummerPayCalc;
    FNetTaxableCalc = std::max(Currency(), v);
}

void TPaycheck::CalcFedTax()
{
    FFedTaxBracket = 0;
    FFedTaxCalc = Currency();
    if (!FEmployer)
        return;
    const TERHiddenFields& hidden = FEmployer->HiddenFields();
    Currency w = FIncome;
    if (!FFedUsePre2020W4)
        w -= FFedAddDeduct;
    Currency flat;
    if (!hidden.HideAddIncome() && AddIncomeOnCheck()) {
        if (FEmployer->AddIncomeSubjectToTaxes())
            w += FAddIncome;
        else if (FAddIncome > Currency())
            flat = Pct(FAddIncome, FEmployer->AddIncomeFederalTaxRate());
    }
    if (!hidden.HideSec125() && Sec125OnCheck())
        w -= FSec125;
    if (PlanOnCheck(FEmployer->TSA()))
        w -= FTSADollarCalc;
    if (FShowOtherPreTaxDeduct)
        w -= FOtherPreTaxDeduct;
    if (!hidden.HidePension() && PensionOnCheck())
        w -= FPensionDollarCalc;
    if (!hidden.Hide457() && PlanOnCheck(FEmployer->Four57()))
        w -= F457DollarCalc;
    w -= FSummerPayCalc;
    w = std::max(Currency(), w);

    if (FFedUsePercent) {
        FFedTaxCalc = Pct(w, FFedPercent);
        FFedTaxBracket = FFedPercent;
        FFederalNotations = {QStringLiteral("%1 of taxable income").arg(TrimmedPercent(FFedPercent, 4))};
        return;
    }
    const int n = ActualTaxableCheckCount();
    FFederalWithholding->SetValues(88, w * n, FFedStatus, FFedUsePre2020W4, FFedUsePre2020W4 ? false : FFedMultipleJobs,
                                   Currency(), Currency(), Currency(), FFedUsePre2020W4 ? FFedAllow : 0, 0, n);
    FFedTaxCalc = PaycheckCalculateCents(FFederalWithholding->TaxDue() / n) + flat + FFedAddTx;
    FFedTaxBracket = FFederalWithholding->TaxBracket();
    FFederalNotations = FFederalWithholding->Notations();
}

void TPaycheck::CalcStateTax()
{
    FStateTaxCalc = Currency();
    FStateTaxBracket = 0;
    if (!FEmployer || FEmployer->HiddenFields().HideStateTaxes())
        return;
    const TERHiddenFields& hidden = FEmployer->HiddenFields();
    Currency w = FIncome;
    Currency flat;
    if (!hidden.HideAddIncome() && AddIncomeOnCheck()) {
        if (FEmployer->AddIncomeSubjectToTaxes())
            w += FAddIncome;
        else
            flat = Pct(FAddIncome, FEmployer->AddIncomeStateTaxRate());
    }
    if (!hidden.HideSummerPay())
        w -= FSummerPayCalc;
    if (!hidden.HideSec125() && FEmployer->StateCalcAfter125() && Sec125OnCheck())
        w -= FSec125;
    if (FEmployer->StateCalcAfterTSA() && PlanOnCheck(FEmployer->TSA()))
        w -= FTSADollarCalc;
    if (FShowOtherPreTaxDeduct)
        w -= FOtherPreTaxDeduct;
    if (!hidden.HidePension() && FEmployer->StateCalcAfterPension() && PensionOnCheck())
        w -= FPensionDollarCalc;
    if (!hidden.Hide457() && FEmployer->StateCalcAfter457() && PlanOnCheck(FEmployer->Four57()))
        w -= F457DollarCalc;

    if (FStateUsePercent) {
        FStateTaxCalc = Pct(w, FStatePercent);
        FStateTaxBracket = FStatePercent;
        FStateNotations = {QStringLiteral("%1 of taxable income").arg(TrimmedPercent(FStatePercent, 4))};
        return;
    }
    const int t = UsedStateTaxTableID();
    if (t != FStateWithholding->TaxTableID()) {
        FStateWithholding->SetTaxTableID(t);
        FStateWithholding->Invalidate();
    }
    // The answers belong to the table's year: a new table starts from its
    // year's defaults, and the owner puts the stored answers back in.
    if (t > 0 && t != FStatePromptsTableID) {
        FStatePromptsTableID = t;
        if (const TTaxYear* year = TaxTables().TaxTableByID(t).ActiveYear()) {
            FStatePrompts->LoadPrompts(year->CustomPrompts().PromptDefs);
            if (year->CustomPromptsActive() && OnLoadStateCustomPromptData1)
                OnLoadStateCustomPromptData1(*this);
        }
        FStateWithholding->Invalidate();
    }
    const int n = std::max(1, ActualTaxableCheckCount());
    FStateWithholding->SetValues(t, w * n, FStateStatus, FFedUsePre2020W4, FFedMultipleJobs, FFedTaxCalc * n,
                                 Currency(FFedTaxBracket), FFICACalc + FMedicareCalc, FStateAllow, FStateAddAllow, n,
                                 &FStatePrompts->Prompts);
    const Currency tax = FStateWithholding->TaxDue() / n + flat + FStateAddTx;
    FStateTaxCalc = FEmployer->RoundStateTaxes() ? Dollars(tax) : PaycheckCalculateCents(tax);
    FStateTaxBracket = FStateWithholding->TaxBracket();
    FStateNotations = FStateWithholding->Notations();
}

void TPaycheck::CalculateLocalTaxes()
{
    if (!FEmployer) {
        FLocalTaxes->Clear();
        return;
    }
    FLocalTaxes->ClearTaxation();
    const TERHiddenFields& hidden = FEmployer->HiddenFields();
    if (hidden.HideLocalTaxes())
        return;
    const TEmployerLocalTaxes& erTaxes = FEmployer->LocalTaxes();
    if (erTaxes.Count() != FLocalTaxes->Count())
        SyncLocalTaxesFromEmployer();

    const bool addOnCheck = !hidden.HideAddIncome() && AddIncomeOnCheck();
    Currency local = FIncome;
    if (addOnCheck && FEmployer->AddIncomeSubjectToTaxes())
        local += FAddIncome;
    if (!hidden.HideSummerPay() && FSummerInUse && FSummerDone)
        local -= FSummerPayCalc;
    const int n = std::max(1, ActualTaxableCheckCount());

    for (int i = 0; i < erTaxes.Count(); ++i) {
        const TEmployerLocalTax& e = erTaxes.Items(i);
        TPaycheckLocalTax& p = FLocalTaxes->Items(i);
        if (e.TaxMethod() == ltmNone || !p.Active())
            continue;
        const double v = RoundToDecimals(e.PromptUser() ? p.Value() : e.Value(), 4);
        Currency tax;
        double bracket = 0;
        if (e.TaxMethod() == ltmDollar) {
            tax = Currency(v);
            if (e.RoundValue())
                tax = Dollars(tax);
        } else if (e.TaxMethod() == ltmPercentOfStateTaxable) {
            tax = Pct(FStateWithholding->TaxableIncome() / n, v);
            bracket = v;
        } else {
            Currency flat;
            if (addOnCheck && !FEmployer->AddIncomeSubjectToTaxes() && FAddIncome > Currency())
                flat = Pct(FAddIncome, FEmployer->AddIncomeLocalTaxRate());
            Currency base = local;
            if (!hidden.HideSec125() && e.After125() && Sec125OnCheck())
                base -= FSec125;
            if (e.AfterTSA() && PlanOnCheck(FEmployer->TSA()))
                base -= FTSADollarCalc;
            if (FShowOtherPreTaxDeduct)
                base -= FOtherPreTaxDeduct;
            if (!hidden.Hide457() && e.After457() && PlanOnCheck(FEmployer->Four57()))
                base -= F457DollarCalc;
            if (!hidden.HidePension() && e.AfterPension() && PensionOnCheck())
                base -= FPensionDollarCalc;
            switch (e.TaxMethod()) {
            case ltmPercentOfGross:
                tax = Pct(base, v);
                bracket = v;
                break;
            case ltmPercentOfState:
                tax = Pct(FStateTaxCalc, v);
                bracket = RoundToDecimals(FStateTaxBracket * v / 100, 2);
                break;
            case ltmPercentOfFed:
                tax = Pct(FFedTaxCalc, v);
                bracket = RoundToDecimals(FFedTaxBracket * v / 100, 2);
                break;
            default: {
                const int table = e.TaxMethod() == ltmYonkersRes ? 86 : e.TaxMethod() == ltmYonkersNonres ? 84 : 83;
                FLocalWithholding->SetValues(table, base * n, FStateStatus, FFedUsePre2020W4, FFedMultipleJobs,
                                             Currency(), Currency(), FFICACalc + FMedicareCalc, FStateAllow, 0, n);
                tax = PaycheckCalculateCents(FLocalWithholding->TaxDue() / n);
                bracket = FLocalWithholding->TaxBracket();
                break;
            }
            }
            tax += flat;
            if (e.RoundValue())
                tax = Dollars(tax);
        }
        if (e.IncludeInStateTax()) {
            FStateTaxCalc += tax;
            FStateTaxBracket += bracket;
        } else {
            p.SetTax(tax);
            p.SetBracket(bracket);
        }
    }
}
