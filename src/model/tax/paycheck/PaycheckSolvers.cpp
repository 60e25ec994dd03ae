// Take-home-pay targets, the W-4 conversion, the maximum allowable
// contributions, and the texts that describe the withholding inputs.

#include "model/tax/paycheck/Paycheck.h"

#include "foundation/model/AnnualContribInfo.h"
#include "foundation/model/RetireFundTypes.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "model/tax/employer/ERCustomPlan.h"
#include "model/tax/employer/Employer.h"

#include <algorithm>
#include <cmath>

namespace {

Currency PaycheckSolversCents(Currency aValue) { return RoundCurrencyToCents(aValue); }
const Currency PaycheckSolversCent = Currency::FromRaw(100);

} // namespace

// --- take-home-pay target

bool TPaycheck::ChangeLineIsPercent() const
{
    switch (FChangeInPayLine) {
    case pciplTSAPreTax:
        return TSAContribMethod() == ecmPercent;
    case pciplTSARoth:
        return RothTSAContribMethod() == ecmPercent;
    case pcipl457PreTax:
        return Four57ContribMethod() == ecmPercent;
    case pcipl457Roth:
        return Roth457ContribMethod() == ecmPercent;
    case pciplGrossIncome:
        break;
    }
    return false;
}

double TPaycheck::ChangeLineValue(bool aPercent) const
{
    switch (FChangeInPayLine) {
    case pciplTSAPreTax:
        return aPercent ? FTSAPercent : FTSADollar.ToDouble();
    case pciplTSARoth:
        return aPercent ? FRothTSAPercent : FRothTSADollar.ToDouble();
    case pcipl457PreTax:
        return aPercent ? F457Percent : F457Dollar.ToDouble();
    case pcipl457Roth:
        return aPercent ? FRoth457Percent : FRoth457Dollar.ToDouble();
    case pciplGrossIncome:
        break;
    }
    return FIncome.ToDouble();
}

void TPaycheck::SetChangeLineValue(double aValue, bool aPercent)
{
    const Currency dollars = Currency(aValue);
    switch (FChangeInPayLine) {
    case pciplTSAPreTax:
        if (aPercent)
            FTSAPercent = aValue;
        else
            FTSADollar = dollars;
        FTSAValueMethod = qpvmTHP;
        break;
    case pciplTSARoth:
        if (aPercent)
            FRothTSAPercent = aValue;
        else
            FRothTSADollar = dollars;
        FTSARothValueMethod = qpvmTHP;
        break;
    case pcipl457PreTax:
        if (aPercent)
            F457Percent = aValue;
        else
            F457Dollar = dollars;
        F457ValueMethod = qpvmTHP;
        break;
    case pcipl457Roth:
        if (aPercent)
            FRoth457Percent = aValue;
        else
            FRoth457Dollar = dollars;
        F457RothValueMethod = qpvmTHP;
        break;
    case pciplGrossIncome:
        FIncome = dollars;
        break;
    }
    SetChanged();
}

void TPaycheck::SetNetPay(Currency aTarget)
{
    FSolverHitLimit = false;
    EnsureCalculated();
    if (!CurrencyDiffers(FNetPayCalc, aTarget) || RetireSysIncome() <= Currency())
        return;
    const Currency u = FNetPayCalc;
    const auto thp = [this] { Calculate(); return FNetPayCalc; };

    if (FChangeInPayLine == pciplTSARoth || FChangeInPayLine == pcipl457Roth) {
        const bool tsa = FChangeInPayLine == pciplTSARoth;
        if (!FEmployer || (tsa ? FEmployer->HiddenFields().HideTSARoth() : FEmployer->HiddenFields().Hide457Roth()))
            return;
        const Currency d = u - aTarget;
        if (ChangeLineIsPercent()) {
            const double calc = tsa ? RothTSAPercentCalc() : Roth457PercentCalc();
            SetChangeLineValue(RoundToDecimals(calc + RoundToDecimals(static_cast<double>(d / RetireSysIncome()) * 100, 4), 4), true);
        } else {
            const Currency calc = tsa ? RothTSADollarCalc() : Roth457DollarCalc();
            SetChangeLineValue(std::max(Currency(), calc + d).ToDouble(), false);
        }
        SetChanged();
        return;
    }

    const bool gross = FChangeInPayLine == pciplGrossIncome;
    const bool percent = !gross && ChangeLineIsPercent();
    const double tolerance = percent ? 0.0001 : 0.01;
    const auto roundLine = [percent](double v) {
        return RoundToDecimals(v, percent ? 4 : 2);
    };
    // Take-home pay falls as the line's value rises, except for gross pay.
    double low = 0, high = 0;
    Currency lowErr, highErr;
    const double current = ChangeLineValue(percent);
    if (gross) {
        if (aTarget < u) {
            high = current;
            highErr = u - aTarget;
            SetChangeLineValue(0, false);
            if (aTarget < thp())
                return;
            low = 0;
            lowErr = (FNetPayCalc - aTarget).Abs();
        } else {
            low = current;
            lowErr = aTarget - u;
            high = current + 3 * (aTarget - u).ToDouble();
            SetChangeLineValue(high, false);
            if (aTarget > thp())
                return;
            highErr = (FNetPayCalc - aTarget).Abs();
        }
    } else if (u > aTarget) {
        low = current;
        lowErr = u - aTarget;
        high = percent ? 100.0 : (FIncome + FAddIncome).ToDouble();
        SetChangeLineValue(high, percent);
        if (aTarget < thp())
            return;
        highErr = (FNetPayCalc - aTarget).Abs();
    } else {
        high = current;
        highErr = aTarget - u;
        SetChangeLineValue(0, percent);
        if (aTarget > thp())
            return;
        low = 0;
        lowErr = (FNetPayCalc - aTarget).Abs();
    }

    bool exact = false;
    int rounds = 0;
    while (high - low > tolerance + 1e-9) {
        if (++rounds > MaxBisectRounds) {
            FSolverHitLimit = true;
            break;
        }
        const double mid = roundLine((high + low) / 2);
        if (mid <= low || mid >= high)
            break;
        SetChangeLineValue(mid, percent);
        const Currency err = PaycheckSolversCents(thp() - aTarget);
        if (err.IsZero()) {
            exact = true;
            break;
        }
        // Above the target: gross pay is too high, a contribution too low.
        if ((err > Currency()) == gross) {
            high = mid;
            highErr = err.Abs();
        } else {
            low = mid;
            lowErr = err.Abs();
        }
    }
    if (!exact) {
        SetChangeLineValue(lowErr < highErr ? low : high, percent);
        Calculate();
    }
    SetChanged();
}

// --- W-4 conversion

void TPaycheck::SolveFedAddDeduct(Currency aTarget)
{
    EnsureCalculated();
    const Currency diff = FFedTaxCalc - aTarget;
    if (diff < Currency() && FFedAddDeduct.IsZero()) {
        SetFedAddTx(-diff);
        return;
    }
    const double bracket = FedTaxBracketCalc();
    if (bracket <= 0)
        return;
    const auto withholding = [this] { Calculate(); return FFedTaxCalc; };
    SetFedAddDeduct(std::max(Currency(), PaycheckSolversCents(diff / (bracket / 100)) + FFedAddDeduct + Currency(1)));
    Currency low;
    for (int i = 0; i < 3 && withholding() > aTarget; ++i) {
        low = FFedAddDeduct;
        SetFedAddDeduct(PaycheckSolversCents((FFedAddDeduct + Currency(100)) * 2));
    }
    if (withholding() > aTarget) {
        SetFedAddDeduct(Currency());
        FSolverHitLimit = true;
        return;
    }
    Currency high = FFedAddDeduct;
    for (int i = 0; i < 101 && high - low > PaycheckSolversCent; ++i) {
        SetFedAddDeduct(PaycheckSolversCents((low + high) / 2));
        const Currency w = withholding();
        if (w > aTarget)
            low = FFedAddDeduct;
        else if (w < aTarget)
            high = FFedAddDeduct;
        else
            return;
    }
}

void TPaycheck::CalcFedWithholding(Currency aWithholding, bool aMultipleJobs, TPayFedWithholdChange aChangeInIncomeTo)
{
    FSolverHitLimit = false;
    if (aChangeInIncomeTo == pfwcRoth && (!FEmployer || FEmployer->HiddenFields().HideTSARoth()))
        return;
    if (RetireSysIncome() <= Currency())
        return;
    const Currency p0 = THP();
    SetFedUsePre2020W4(false);
    SetFedMultipleJobs(aMultipleJobs);
    SetFedAddDeduct(Currency());
    SetFedAddTx(Currency());
    const Currency target = std::clamp(aWithholding, Currency(), THP() + FedTaxCalc());
    switch (aChangeInIncomeTo) {
    case pfwcTHP:
        SolveFedAddDeduct(target);
        break;
    case pfwcRoth:
        SolveFedAddDeduct(target);
        SetRothTSADollar(std::max(Currency(), RothTSADollarCalc() + (THP() - p0)));
        break;
    case pfwcPreTax: {
        int close = 0;
        for (int round = 0;; ++round) {
            if (round >= MaxWithholdRounds) {
                FSolverHitLimit = true;
                break;
            }
            SolveFedAddDeduct(target);
            SetNetPay(p0);
            const Currency gap = (FedTaxCalc() - target).Abs();
            if (gap.IsZero())
                break;
            if (gap < Currency::FromRaw(300) && ++close >= 5)
                break;
        }
        break;
    }
    }
}

// --- maximum allowable contribution

Currency TPaycheck::GetMACDollars(TERRetirePlanType aWhichPlan, Currency aYTD, bool aReduceByRoth, bool aAllowCatchup,
                                  int aDepositsRemaining)
{
    if (!FEmployer)
        return Currency();
    if (FDirty && !FCalculating)
        Calculate();
    const TERHiddenFields& hidden = FEmployer->HiddenFields();
    Currency pay = FIncome;
    if (!hidden.HideAddIncome() && FEmployer->AddIncomeSubjectToRetCont())
        pay += FAddIncome;
    if (!hidden.HideSec125())
        pay -= FSec125;
    if (!hidden.HideFICA())
        pay -= FFICACalc;
    pay -= FMedicareCalc;
    if (!hidden.HidePension())
        pay -= FPensionDollarCalc;

    TERRetSysContrib& plan = FEmployer->GetAct(aWhichPlan);
    const int n = aDepositsRemaining >= 1 ? aDepositsRemaining : plan.CountActive();
    if (n == 0)
        return Currency();
    if (aWhichPlan == ept457)
        pay -= FTSADollarCalc;
    else if (!hidden.Hide457())
        pay -= F457DollarCalc;
    if (FShowOtherPreTaxDeduct)
        pay -= FOtherPreTaxDeduct;
    pay = std::max(Currency(), pay);

    TBaseRetireFundTypeClass fund = plan.FundClass();
    if (fund && fund->Custom() && plan.DCPlan() && plan.DCPlan()->FundClass())
        fund = plan.DCPlan()->FundClass();
    Currency limit;
    if (fund) {
        limit = fund->AnnualEEContribLimit();
        if (aAllowCatchup && FEndOfYearOver50) {
            // In the years of ages 60 to 63 the higher catch-up takes the place
            // of the regular one.
            Currency catchUp = fund->AnnualEECatchup();
            if (FEndOfYearAge60To63)
                catchUp = std::max(catchUp, fund->AnnualEEHigherCatchUpForYear(fund->ContribLimitYear()));
            limit += catchUp;
        }
    }
    Currency result = std::min((limit - aYTD) / n, pay);
    if (aReduceByRoth) {
        if (aWhichPlan == eptTSA && !hidden.HideTSARoth())
            result -= FRothTSADollarCalc;
        else if (aWhichPlan == ept457 && !hidden.Hide457Roth())
            result -= FRoth457DollarCalc;
    }
    return Currency::FromRaw(result.Raw() / 100 * 100);
}

Currency TPaycheck::GetTSAMaxBaseContribDollar(bool aReduceRothContrib)
{
    return GetMACDollars(eptTSA, Currency(), aReduceRothContrib, false, 0);
}

static double TruncPercent(Currency aDollars, Currency aRSI)
{
    if (aRSI <= Currency())
        return 0;
    return std::trunc(static_cast<double>(aDollars / aRSI) * 10000.0 + 1e-9) / 100.0;
}

double TPaycheck::GetTSAMaxBaseContribPercent(bool aReduceRothContrib)
{
    return TruncPercent(GetTSAMaxBaseContribDollar(aReduceRothContrib), RetireSysIncome());
}

Currency TPaycheck::GetTSAMaxCatchUpContribDollar(bool aReduceRothContrib)
{
    return GetMACDollars(eptTSA, Currency(), aReduceRothContrib, true, 0) -
           GetMACDollars(eptTSA, Currency(), aReduceRothContrib, false, 0);
}

double TPaycheck::GetTSAMaxCatchUpContribPercent(bool aReduceRothContrib)
{
    return TruncPercent(GetTSAMaxCatchUpContribDollar(aReduceRothContrib), RetireSysIncome());
}

double TPaycheck::GetTSAMaxContribPercent(bool aReduceRothContrib)
{
    double result = GetTSAMaxBaseContribPercent(aReduceRothContrib);
    if (FEndOfYearOver50)
        result += GetTSAMaxCatchUpContribPercent(aReduceRothContrib);
    return result;
}

namespace {
struct TOver50Scope
{
    bool& Field;
    bool Saved;
    TOver50Scope(bool& aField, bool aValue) : Field(aField), Saved(aField) { Field = aValue; }
    ~TOver50Scope() { Field = Saved; }
};
} // namespace

bool TPaycheck::TSAExceedsBasicMAC()
{
    TOver50Scope scope(FEndOfYearOver50, false);
    return GetMACDollars(eptTSA, Currency(), true, true, 0) < TSADollarCalc();
}

bool TPaycheck::TSAExceedsMACWithCatchups()
{
    TOver50Scope scope(FEndOfYearOver50, true);
    return GetMACDollars(eptTSA, Currency(), true, true, 0) < TSADollarCalc();
}

bool TPaycheck::Four57ExceedsBasicMAC()
{
    TOver50Scope scope(FEndOfYearOver50, false);
    return GetMACDollars(ept457, Currency(), true, true, 0) < Four57DollarCalc();
}

bool TPaycheck::Four57ExceedsMACWithCatchups()
{
    TOver50Scope scope(FEndOfYearOver50, true);
    return GetMACDollars(ept457, Currency(), true, true, 0) < Four57DollarCalc();
}

// --- texts

QString TPaycheck::FedStatusName()
{
    if (!FFederalWithholding->TaxYear() && FDirty)
        Calculate();
    TTaxYear* year = FFederalWithholding->TaxYear();
    const TTaxStatus* status = year ? year->Statuses().StatusByAbbr(FFedStatus) : nullptr;
    return status ? status->StatusName() : QString();
}

QString TPaycheck::FedWithDescrip() const
{
    QString text;
    if (FFedUsePre2020W4) {
        text = QStringLiteral("Status: %1; Allow.: %2").arg(FFedStatus).arg(FFedAllow);
    } else {
        text = QStringLiteral("Multiple Job/Spouse Works: %1")
                   .arg(FFedMultipleJobs ? QStringLiteral("Yes") : QStringLiteral("No"));
        if (FFedAddDeduct > Currency())
            text = QStringLiteral("%1; Add. Deduct: %2").arg(text, TrimmedDollar(FFedAddDeduct.ToDouble()));
    }
    if (FFedAddTx > Currency())
        text = QStringLiteral("%1; Add. Tax: %2").arg(text, TrimmedDollar(FFedAddTx.ToDouble()));
    return text;
}

static TTaxYear* UsedStateYear(TTaxedPaycheck& aState, int aTableID)
{
    if (aTableID <= 0)
        return nullptr;
    if (aState.TaxTableID() != aTableID)
        aState.SetTaxTableID(aTableID);
    return TaxTables().TaxTableByID(aTableID).ActiveYear();
}

QString TPaycheck::StateStatusName()
{
    TTaxYear* year = UsedStateYear(*FStateWithholding, UsedStateTaxTableID());
    const TTaxStatus* status = year ? year->Statuses().StatusByAbbr(FStateStatus) : nullptr;
    return status ? status->StatusName() : QString();
}

static QString PromptOr(TTaxYear* aYear, const QString& (TTaxYear::*aGet)() const, const char* aDefault)
{
    const QString text = aYear ? (aYear->*aGet)().trimmed() : QString();
    return text.isEmpty() ? QString::fromLatin1(aDefault) : text;
}

QString TPaycheck::StateStatusPrompt()
{
    return PromptOr(UsedStateYear(*FStateWithholding, UsedStateTaxTableID()), &TTaxYear::StatusPrompt, "Status");
}

QString TPaycheck::StateAllowPrompt()
{
    return PromptOr(UsedStateYear(*FStateWithholding, UsedStateTaxTableID()), &TTaxYear::AllowPrompt, "Allowances");
}

QString TPaycheck::StateAddAllowPrompt()
{
    return PromptOr(UsedStateYear(*FStateWithholding, UsedStateTaxTableID()), &TTaxYear::AddAllowPrompt,
                    "Additional Allowances");
}

QString TPaycheck::StateStatusAllowPrompt()
{
    TTaxYear* year = UsedStateYear(*FStateWithholding, UsedStateTaxTableID());
    const QString text = year ? year->StatusAllowPrompt().trimmed() : QString();
    if (!text.isEmpty())
        return text;
    const bool status = year && year->ShowStatusPrompt();
    const bool allow = year && year->ShowAllowPrompt();
    if (status && allow)
        return QStringLiteral("State Status/Allow.");
    if (status)
        return QStringLiteral("State Status");
    if (allow)
        return QStringLiteral("State Allowances");
    return QString();
}

QString TPaycheck::StateWithDescrip()
{
    TTaxYear* year = UsedStateYear(*FStateWithholding, UsedStateTaxTableID());
    if (!year)
        return QStringLiteral("Unavailable");
    QString text;
    if (year->ShowStatusPrompt())
        text = QStringLiteral("%1: %2").arg(StateStatusPrompt(), FStateStatus);
    if (year->ShowAllowPrompt()) {
        if (!text.isEmpty())
            text += QStringLiteral("; ");
        text = QStringLiteral("%1%2: %3").arg(text, StateAllowPrompt()).arg(FStateAllow);
        if (year->AddAllow() && FStateAddAllow > 0)
            text = QStringLiteral("%1; %2: %3").arg(text, StateAddAllowPrompt()).arg(FStateAddAllow);
    }
    if (FStateAddTx > Currency())
        text = QStringLiteral("%1; Add. Tax: %2").arg(text, TrimmedDollar(FStateAddTx.ToDouble()));
    return text;
}
