// The search for the life insurance needed: a bracketing search over a
// month-by-month projection of the proceeds, the term layers over it and the
// table of the insurance needed by year.

#include "engine/pensionmax/PensionMaxCalcs.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/definedbenefit/PensionMonthlyValues.h"
#include "model/pensionmax/AnnuityProduct.h"

#include <QVariant>
#include <cmath>

namespace {

const Currency Tolerance = Currency(1);
constexpr int MaxSearchPasses = 1000;

QString AgeText(double aAge)
{
    QString text = QString::number(RoundToDecimals(aAge, 4), 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Whole years as twelve months each; the fraction as that share of the days
// of the date's year, running on into the next year at its own length.
TDateTime IncDateByYears(TDateTime aDate, double aYears)
{
    const double whole = std::trunc(aYears);
    TDateTime d = DateTime::IncMonth(aDate, int(whole) * 12);
    double remaining = aYears - whole;
    for (int guard = 0; remaining > 1e-12 && guard < 4; ++guard) {
        const int length = DateTime::DaysInAYear(DateTime::YearOf(d));
        const double left = DateTime::EndOfTheYear(d) + 1 - std::trunc(d);
        const double need = remaining * length;
        if (need < left) {
            d += need;
            break;
        }
        d += left;
        remaining -= left / length;
    }
    return std::trunc(d);
}

} // namespace

void TDBPensionMax::UpdateTermPolicyEndDates()
{
    if (FTermPolicies.Count() == 0)
        return;
    FTermPolicies.Init();
    TDateTime base = std::trunc(Clock::Today());
    TRetirePerson* p = Member();
    if (FTermPoliciesStart == pmtpsRetirement && p)
        base = p->RetireDate();
    for (int i = 0; i < FTermPolicies.Count(); ++i) {
        TPenMaxTermPolicy& policy = FTermPolicies.Items(i);
        policy.OwnEndDate = std::trunc(DateTime::IncMonth(base + 1, policy.Term * 12) - 1);
    }
}

void TDBPensionMax::SetMonthRates(TPMaxSpouseValuesList& aMonths)
{
    for (int i = 0; i < aMonths.Count(); ++i) {
        TPMaxSpouseValues& m = aMonths.Items(i);
        m._FMonthROR = i == 0 ? 0 : MonthlyRate(m.Days, m.IsLeapYear);
    }
}

Currency TDBPensionMax::ProjectSideFund(bool aFinal, TPMaxSpouseValuesList& aMonths, Currency aStartBalance,
                                        Currency aTarget, int aStartIdx)
{
    if (aStartIdx >= aMonths.Count())
        return aStartBalance;
    Currency b = aStartBalance;
    Currency previous = aStartBalance;
    Currency payout, withExclusion, noExclusion;
    TDateTime exclusionEnd = 0;
    for (int i = std::max(0, aStartIdx); i < aMonths.Count(); ++i) {
        TPMaxSpouseValues& m = aMonths.Items(i);
        for (int e = 0; e < m.AnnuityEvents.Count(); ++e) {
            TPMaxSpouseAnnuitizeEvent& ev = m.AnnuityEvents.Items(e);
            const double taxable = 1 - ev.ExclusionRatio / 100;
            b -= ev.AnnuitizedBalance;
            ev.SideFundBalance = b;
            payout = CentsHalfEvenOf(ev.AnnuitizedBalance, ev.EffectiveAnnuityRate);
            withExclusion = payout - Tax(Currency(payout.ToExtended() * taxable));
            noExclusion = payout - Tax(payout);
            exclusionEnd = ev.ExclusionExpireDate;
            if (aFinal) {
                ev.MonthlyPreTaxPayout = payout;
                ev.MonthlyAfterTaxPayoutWithExclusion = withExclusion;
                ev.MonthlyAfterTaxPayoutNoExclusion = noExclusion;
            }
            // A purchase is no fall of the balance: a trial compares the
            // month's end with what the purchase left.
            previous = b;
        }
        const Currency annuity = exclusionEnd >= m.Date ? withExclusion : noExclusion;
        const Currency interest = CentsHalfEven(m._FMonthROR * b.ToExtended());
        const Currency interestTax = Tax(interest);
        const Currency withdrawal = m.AfterTaxIncomeNeed() + interestTax - interest - annuity;
        b -= withdrawal;
        if (aFinal) {
            m.SideFundWithdrawal = withdrawal;
            m.Taxes = interestTax;
            m.InterestEarned = interest;
            m.AnnuityAfterTax = annuity;
            m.AnnuityPreTax = payout;
            m.SideFundBalance = b;
        } else if (b < aTarget && b < previous) {
            return b;
        }
        previous = b;
    }
    return b;
}

Currency TDBPensionMax::GetInsForPeriod(TPMaxSpouseValuesList& aMonths, bool aAnnuitize, int aStartIdx,
                                        Currency aSubtract, Currency aTarget, QString& aErrorMsg)
{
    aErrorMsg.clear();
    FSearchUnresolved = false;
    if (aMonths.Count() < 2) {
        aErrorMsg = QStringLiteral("Spouse's life expectancy finished before client's retirement starts.");
        return {};
    }
    RefreshIfDirty();
    const bool useProduct = FUseAnnuityProduct && FAnnuityProduct;
    Currency low = useProduct ? FAnnuityProduct->Minimums().Low() : Currency();
    aMonths.ClearEvents();
    const int s = std::max(0, aStartIdx);
    TPMaxSpouseAnnuitizeEvent* event = nullptr;
    const int purchaseIdx = s + 1;
    if (purchaseIdx >= aMonths.Count()) {
        // A death in the last month leaves nothing to replace.
        return Currency() - aSubtract;
    }
    TPMaxSpouseValues& m = aMonths.Items(purchaseIdx);
    if (aAnnuitize) {
        if (useProduct) {
            const double age = aMonths.Items(s).SpouseAge;
            FProductPayoutRate = FAnnuityProduct->GetAnnuityRate(low, age, FSpousesGender);
            if (FProductPayoutRate <= 0) {
                aErrorMsg = QStringLiteral("No annuity rate for annuity producct \"%1\"for age %2.")
                                .arg(FAnnuityProduct->Name(), AgeText(age));
                return {};
            }
        } else {
            FProductPayoutRate = FManualPayoutRate;
        }
        const double rate = useProduct ? FProductPayoutRate : FManualPayoutRate;
        FEffectiveAnnuityRate = FPayoutMethod == pmpmAnnuitizeDollarPerMonth    ? rate * 0.001
                                : FPayoutMethod == pmpmAnnuitizePercentPerYear ? rate * 0.01 / 12
                                                                               : 0;
        const double lifeYears = double(float(FLifeTables->GetLifeExpectancy(m.SpouseAge, gtNeutral)));
        TDateTime end = IncDateByYears(m.Date, lifeYears);
        if (!IsLastDayOfMonth(end))
            end = LastDayOfMonth(DateTime::IncMonth(end, -1));
        int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
        DateTime::DecodeDate(m.Date, y1, m1, d1);
        DateTime::DecodeDate(end, y2, m2, d2);
        const int months = (y2 - y1) * 12 + (m2 - m1) + 1;
        double ratio = 0;
        if (FEffectiveAnnuityRate > 0 && months > 0)
            ratio = RoundToDecimals(100 / (months * FEffectiveAnnuityRate), 4);
        ratio = std::clamp(ratio, 0.0, 100.0);
        event = &m.AnnuityEvents.Add();
        event->Date = m.Date;
        event->AnnutiyRate = useProduct ? FProductPayoutRate : FManualPayoutRate;
        event->EffectiveAnnuityRate = FEffectiveAnnuityRate;
        event->ExclusionRatio = ratio;
        event->ExclusionExpireAge = m.SpouseAge + lifeYears;
        event->ExclusionExpireDate = end;
    } else {
        m.AnnuityEvents.Add().Date = m.Date;
    }

    Currency high = Currency(1000000);
    Currency p = high;
    Currency lastDiff, highDiff;
    int k = 0;
    bool converged = false;
    for (;;) {
        ++k;
        if (event)
            event->AnnuitizedBalance = p;
        const Currency d = ProjectSideFund(false, aMonths, p, aTarget, purchaseIdx) - aTarget;
        lastDiff = d;
        if (d > Tolerance) {
            high = p;
            highDiff = d;
        } else if (d >= Currency()) {
            converged = true;
            break;
        } else {
            low = p;
            if (std::abs((p - high).ToDouble()) <= 0.01) {
                if (high.ToDouble() * 10 > MaxInsuranceSearched)
                    throw EUnabeToResovlePensionMax(
                        Format(QStringLiteral("Pension Max: Exceeded limit on amount for calculating life insurance "
                                              "needed: Low: %m; High: %m"),
                               {QVariant::fromValue(low), QVariant::fromValue(high)}));
                high = high * 10;
                p = high;
                if (k > MaxSearchPasses)
                    break;
                continue;
            }
        }
        if (k > MaxSearchPasses || (high - low) < Currency::FromRaw(200))
            break;
        p = CentsHalfEvenOf(high + low, 0.5L);
    }
    if (k > MaxSearchPasses)
        throw EUnabeToResovlePensionMax(
            Format(QStringLiteral("Pension Max: Exceeded limit on loop count for calculating life insurance needed: "
                                  "Low: %m; High: %m"),
                   {QVariant::fromValue(low), QVariant::fromValue(high)}));
    if (!converged && highDiff > Currency()) {
        // A cent of payout can move the final balance by more than the
        // tolerance: the least amount tried that meets the target, never one short.
        p = high;
        lastDiff = highDiff;
    }
    if (event)
        event->AnnuitizedBalance = p;
    else
        aMonths.Items(s).SideFundBalance = p;
    ProjectSideFund(true, aMonths, p, aTarget, purchaseIdx);
    FSearchUnresolved = !converged;
    if (!converged)
        // A bracket that closed short of the target is no answer.
        aErrorMsg = Format(QStringLiteral("Unable to resolve the life insurance needed: the closest amount %m "
                                          "misses the final balance by %m."),
                           {QVariant::fromValue(p), QVariant::fromValue(lastDiff)});
    return p - aSubtract;
}

void TDBPensionMax::ClearAnnuitySummary()
{
    FMonthlyPreTaxAnnuity2 = {};
    FMonthlyAfterTaxAnnuityWithExclusion = {};
    FMonthlyAfterTaxAnnuityNoExclusion = {};
    FExclusionRatio = 0;
    FExclusionExpireDate = 0;
}

void TDBPensionMax::TakeAnnuitySummary(const TPMaxSpouseAnnuitizeEvent& aEvent)
{
    FMonthlyPreTaxAnnuity2 = aEvent.MonthlyPreTaxPayout;
    FMonthlyAfterTaxAnnuityWithExclusion = aEvent.MonthlyAfterTaxPayoutWithExclusion;
    FMonthlyAfterTaxAnnuityNoExclusion = aEvent.MonthlyAfterTaxPayoutNoExclusion;
    FExclusionRatio = aEvent.ExclusionRatio;
    FExclusionExpireDate = aEvent.ExclusionExpireDate;
}

QString TDBPensionMax::GetLifeInsNeeded(TPMaxInsuanceNeed& aResult, const QString& aOption1Name,
                                        const QString& aOption2Name)
{
    RefreshIfDirty();
    TPMaxSpouseValuesList& months = aResult.SpouseMonths;
    months.ClearAltAccountValues();
    aResult.WholeLifeForFuturePrincipal = {};
    aResult.TermPolicies.Clear();
    FTermPolicies.Sort();
    SetMonthRates(months);

    int previousEnd = 0;
    for (int i = 0; i < FTermPolicies.Count(); ++i) {
        TPenMaxTermPolicy& policy = FTermPolicies.Items(i);
        policy._StartIdx = previousEnd;
        policy._EndIdx = months.IndexOfDate(policy.OwnEndDate);
        previousEnd = policy._EndIdx;
    }
    int w = 0;
    if (TPenMaxTermPolicy* last = FTermPolicies.LastActivePolciy())
        w = last->_EndIdx;
    w = std::max(w, FInsuranceStartMonthIdx);

    const bool annuitize = FAnnuitizeAct;
    QString msg;
    Currency whole;
    try {
        whole = GetInsForPeriod(months, annuitize, w, {}, FSideFundGoal, msg);
    } catch (const EUnabeToResovlePensionMax&) {
        throw EUnabeToResovlePensionMax(
            QStringLiteral("Unable to calculate Pension Max [%1, %2]").arg(aOption1Name, aOption2Name));
    }
    const bool comparesPrincipal = FSideFundGoal > Currency() && annuitize;
    const bool wholeUnresolved = FSearchUnresolved;
    // A search without an answer may still give way to the cheaper
    // annuity-plus-principal below; any other message ends here.
    if (!msg.isEmpty() && !(comparesPrincipal && wholeUnresolved))
        return msg;

    ClearAnnuitySummary();
    std::unique_ptr<TPMaxSpouseAnnuitizeEvent> first;
    auto copyFirstEvent = [&] {
        first.reset();
        if (TPMaxSpouseAnnuitizeEvent* e = months.GetEvent(0)) {
            first = std::make_unique<TPMaxSpouseAnnuitizeEvent>();
            first->Assign(*e);
        }
    };
    if (annuitize)
        copyFirstEvent();

    if (comparesPrincipal) {
        TPMaxSpouseValuesList scratch;
        scratch.Assign(months);
        scratch.ClearAltAccountValues();
        const Currency v = scratch.PresentValue(w, FEffectiveTaxRate, FSideFundGoal);
        QString msg2;
        const Currency a = GetInsForPeriod(scratch, annuitize, w, {}, {}, msg2);
        // An income annuity whose bracket closed over the target is an answer too.
        if (FSearchUnresolved)
            msg2.clear();
        if ((whole > v + a || wholeUnresolved) && msg2.isEmpty()) {
            // Annuitizing only the income and setting the present value of the
            // final balance aside costs less insurance.
            if (w + 1 < scratch.Count() && scratch.Items(w + 1).AnnuityEvents.Count() > 0)
                scratch.Items(w + 1).AnnuityEvents.Items(0).SideFundBalance = v;
            aResult.WholeLifeIns = a + v;
            aResult.WholeLifeForFuturePrincipal = v;
            scratch.AddPresentValue(w, FEffectiveTaxRate, v);
            months.Assign(scratch);
            months.SetInsCoverage(a + v, w, months.Count() - 1);
            copyFirstEvent();
        } else {
            if (!msg.isEmpty())
                return msg;
            aResult.WholeLifeIns = whole;
        }
    } else {
        aResult.WholeLifeIns = whole;
        aResult.WholeLifeForFuturePrincipal = {};
    }

    TPenMaxTermPolicy* lastActive = FTermPolicies.LastActivePolciy();
    if ((!lastActive || lastActive->_EndIdx == 0) && first)
        TakeAnnuitySummary(*first);

    Currency cumulated = aResult.WholeLifeIns;
    for (int pos = FTermPolicies.ActivePolicyCount() - 1; pos >= 0; --pos) {
        TPenMaxTermPolicy* policy = FTermPolicies.GetActivePolicies(pos);
        if (!policy || !policy->IsActive() || policy->_EndIdx < FInsuranceStartMonthIdx)
            continue;
        const int start = std::max(policy->_StartIdx, FInsuranceStartMonthIdx);
        QString layerMsg;
        Currency need = GetInsForPeriod(months, annuitize, start, {}, FSideFundGoal, layerMsg);
        if (comparesPrincipal) {
            // The death at the layer's start is met the way the whole-life
            // amount is: the cheaper of annuitizing it all and annuitizing the
            // income with the final balance's present value set aside. Else a
            // layer pays for the dearer way and the layers no longer add up.
            const bool unresolved = FSearchUnresolved;
            TPMaxSpouseValuesList scratch;
            scratch.Assign(months);
            scratch.ClearAltAccountValues();
            const Currency v = scratch.PresentValue(start, FEffectiveTaxRate, FSideFundGoal);
            QString msg2;
            const Currency a = GetInsForPeriod(scratch, annuitize, start, {}, {}, msg2);
            if (FSearchUnresolved)
                msg2.clear();
            if ((need > v + a || unresolved) && msg2.isEmpty()) {
                if (start + 1 < scratch.Count() && scratch.Items(start + 1).AnnuityEvents.Count() > 0)
                    scratch.Items(start + 1).AnnuityEvents.Items(0).SideFundBalance = v;
                scratch.AddPresentValue(start, FEffectiveTaxRate, v);
                months.Assign(scratch);
                need = a + v;
                layerMsg.clear();
            }
        }
        Currency amount = need - cumulated;
        if (amount < Currency() || !layerMsg.isEmpty())
            amount = {};
        cumulated += amount;
        TPMaxTermInsurancePolicy& result = aResult.TermPolicies.Add();
        result.Name = policy->Name;
        result.Term = policy->Term;
        result.Insurance = amount;
        if (policy->_EndIdx < months.Count()) {
            const TPMaxSpouseValues& end = months.Items(policy->_EndIdx);
            result.EndSpousesAge = end.SpouseAge;
            result.EndDate = end.Date;
            result.EndYear = end.Year;
        }
        if (pos == 0 && months.EventCount() == 1)
            TakeAnnuitySummary(*months.GetEvent(0));
    }
    if (aResult.TermPolicies.Count() > 1)
        aResult.TermPolicies.SortByTerm();
    return {};
}

void TDBPensionMax::InsuranceByYear(TDBActBaseOption* aOption1, TDBActBaseOption* aOption2,
                                    TPMaxInsNeedYears& aYears)
{
    aYears.Clear();
    TRetirePerson* p = Member();
    struct TReset
    {
        TDBPensionMax& M;
        ~TReset()
        {
            M.FInsuranceStartMonthIdx = 0;
            M.FKeepIncomeLists = false;
            M.FBothOption1Incomes.reset();
            M.FBothOption2Incomes.reset();
            M.FSpouseOption1Incomes.reset();
            M.FSpouseOption2Incomes.reset();
        }
    } reset{*this};
    FInsuranceStartMonthIdx = 0;
    // Every row reads the same monthly incomes of the two options.
    FKeepIncomeLists = true;
    if (!p)
        return;
    TPMaxInsuanceNeed firstYear;
    TDateTime date = p->RetireDate();
    double clientAge = p->RetireAgeDbl();
    double spouseAge = p->RetireSpouseAge();
    RefreshIfDirty();
    const double ageLimit = FUseAnnuityProduct && FAnnuityProduct ? FAnnuityProduct->EndAge() : 120;
    const TDateTime spouseEnd = SpouseLifeExpectEndDate();
    int row = 0;
    while (spouseEnd > date) {
        std::unique_ptr<TPMaxInsuanceNeed> need;
        QString msg;
        LifeInsuranceNeeded(aOption1, aOption2, need, msg);
        if (row == 0) {
            if (need && msg.isEmpty())
                firstYear.Assign(*need);
            else
                firstYear.ErrorMsg = msg;
        }
        aYears.Add(FInsuranceStartMonthIdx / 12, date, clientAge, spouseAge, firstYear.InsForDate(date),
                   msg.isEmpty() ? need.get() : nullptr, msg);
        ++row;
        const TDateTime next = std::trunc(DateTime::IncMonth(date + 1, 12) - 1);
        if (spouseEnd < next) {
            const double monthsLeft = (spouseEnd - date) / 30.0;
            FInsuranceStartMonthIdx += int(std::nearbyint(monthsLeft));
            clientAge += CalculateAge(spouseEnd, date);
            spouseAge += CalculateAge(spouseEnd, date);
            date = spouseEnd;
            break;
        }
        FInsuranceStartMonthIdx += 12;
        date = next;
        clientAge += 1;
        spouseAge += 1;
        if (spouseAge > ageLimit)
            break;
    }
}
