#include "gap/buyback/PensionDBYOSRate.h"

#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/accounts/definedbenefit/PensionMonthlyValues.h"
#include "model/federal/FederalAccount.h"
#include "platform/trace/TraceLogger.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace {

// Rates are searched in counts of 1/10,000 of a percent.
constexpr std::int64_t RateScale = 10000;
constexpr std::int64_t TenPercent = 10 * RateScale;
constexpr std::int64_t MinRate = -50 * RateScale;
constexpr std::int64_t MaxRate = 100 * RateScale;
const Currency MaxBalance = Currency::FromRaw(999000000000000LL);

int Year(TDateTime aDate) { return DateTime::ToQDate(aDate).year(); }
int MonthKey(TDateTime aDate)
{
    const QDate d = DateTime::ToQDate(aDate);
    return d.year() * 12 + d.month();
}

// Adds aValue to the schedule's entry in the month of aDate, or makes one at aDate.
void AddInMonth(TAddYOSMonthList& aList, TDateTime aDate, Currency aValue)
{
    const int month = MonthKey(aDate);
    for (auto& [date, flow] : aList)
        if (MonthKey(date) == month) {
            flow += aValue;
            return;
        }
    aList[std::trunc(aDate)] += aValue;
}

QString MonthYear(TDateTime aDate)
{
    return QLocale(QLocale::English).toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM, yyyy"));
}

} // namespace

bool TRetirePersonBuyBack::IsDBPlan() const { return FPerson.PensionActType() == pptDB && FPerson.DBAct(); }
TDateTime TRetirePersonBuyBack::RetireDate() const { return FPerson.RetireDate(); }
TDateTime TRetirePersonBuyBack::RetireLifeExpectDate() const { return FPerson.RetireLifeExpectDate(); }
TDateTime TRetirePersonBuyBack::DOB() const { return FPerson.DOB(); }

// A federal account counts its own added service; any other plan its added crediting years.
double TRetirePersonBuyBack::AddedYOS() const
{
    const TDBAccount* act = FPerson.DBAct();
    if (const auto* fed = dynamic_cast<const TFederalAccount*>(act))
        return fed->AnalysisAddYOS();
    return act ? act->AddCreditingYOS() : 0;
}

void TRetirePersonBuyBack::SetAddedYOS(double aValue)
{
    TDBAccount* act = FPerson.DBAct();
    if (auto* fed = dynamic_cast<TFederalAccount*>(act))
        fed->SetAnalysisAddYOS(aValue);
    else if (act)
        act->SetAddCreditingYOS(aValue);
}

void TRetirePersonBuyBack::MonthlyIncome(TDateTime aLifeDate, TPensionMonthlyValuesList& aList)
{
    TDBAccount* act = FPerson.DBAct();
    TDBActBaseOption* option = act ? act->ActiveOption() : nullptr;
    if (!option)
        return;
    act->GetMonthlyIncome(*option, aLifeDate, FPerson.RetireSpouseLifeExpectDate(), aList);
}

Currency TRetirePersonBuyBack::PrimaryMonthlyValue()
{
    TDBAccount* act = FPerson.DBAct();
    return act && act->PrimaryOption() ? act->PrimaryOption()->MonthlyValue() : Currency();
}

TPensionDBYOSRate::TPensionDBYOSRate() : MinusOffset(*this), Current(*this), PlusOffset(*this) {}

TPensionDBYOSRate::~TPensionDBYOSRate() = default;

void TPensionDBYOSRate::SetPerson(TRetirePerson* aPerson)
{
    if (aPerson && FPersonPension && &FPersonPension->Person() == aPerson && FPension == FPersonPension.get())
        return;
    FPersonPension = aPerson ? std::make_unique<TRetirePersonBuyBack>(*aPerson) : nullptr;
    FPension = FPersonPension.get();
}

void TPensionDBYOSRate::SetPension(IBuyBackPension* aPension)
{
    FPersonPension.reset();
    FPension = aPension;
}

TRetirePerson* TPensionDBYOSRate::Person() const
{
    return FPersonPension && FPension == FPersonPension.get() ? &FPersonPension->Person() : nullptr;
}

void TPensionDBYOSRate::CheckData()
{
    ErrorMsgs.clear();
    const TDateTime today = std::trunc(Clock::Today());
    if (!FPension) {
        ErrorMsgs << QStringLiteral("Person not assigned.");
    } else if (!FPension->IsDBPlan()) {
        ErrorMsgs << QStringLiteral("Retirement plan must be a defined benefit plan.");
    } else if (YOS == 0) {
        ErrorMsgs << QStringLiteral("Must enter a value for additional years-of-service.");
    }
    const TDateTime retire = FPension ? std::trunc(FPension->RetireDate()) : 0;
    switch (PaymentMethod) {
    case bbpmLumpSum:
        if (LumpSumValue <= Currency())
            ErrorMsgs << QStringLiteral("Enter a value for the lump sum payment.");
        if (LumpSumDateMethod == bblsdmNone)
            ErrorMsgs << QStringLiteral("Select a method for determining when the lump sum payment is made.");
        // One payment: its date lies between today and retirement.
        if (FPension && LumpSumDateMethod == bblsmSpecficDate &&
            (std::trunc(SpecficDate) < today || std::trunc(SpecficDate) > retire))
            ErrorMsgs << QStringLiteral("Enter a valid date for making the lump sum payment (payments must start no "
                                        "earlier then today and end no later then retirement).");
        break;
    case bbpmMonthly: {
        if (MonthlyValue <= Currency())
            ErrorMsgs << QStringLiteral("Monthly have a value for monthly pament.");
        if (NumMonths < 1)
            ErrorMsgs << QStringLiteral("Number enter a number of months.");
        if (MonthlyDateMethod == bbmdmNone)
            ErrorMsgs << QStringLiteral("Select a method for determining when the monthly payments occur.");
        if (!FPension || NumMonths < 1)
            break;
        if (MonthlyDateMethod == bbmdmStartSpecficDate) {
            const TDateTime start = LastDayOfMonth(SpecficDate);
            if (SpecficDate < 0 || start < today || start > retire) {
                ErrorMsgs << QStringLiteral("Enter a valid for starting monthly payments (must be no earlier then today "
                                            "and no later then retirement).");
                break;
            }
        }
        // Every payment falls between the end of this month and retirement.
        TDateTime first = 0, last = 0;
        switch (MonthlyDateMethod) {
        case bbmdmStartToday:
            first = LastDayOfMonthAfter(1, today);
            last = LastDayOfMonthAfter(static_cast<std::uint16_t>(NumMonths - 1), first);
            break;
        case bbmdmEndAtRetire:
            last = retire;
            first = NumMonths > 1 ? LastDayOfPrevMonthN(NumMonths - 1, retire) : retire;
            break;
        case bbmdmStartSpecficDate:
            first = LastDayOfMonthAfter(1, SpecficDate);
            last = LastDayOfMonthAfter(static_cast<std::uint16_t>(NumMonths - 1), first);
            break;
        default: break;
        }
        if (MonthlyDateMethod != bbmdmNone && (first < LastDayOfMonth(today) || last > retire))
            ErrorMsgs << QStringLiteral("The monthly payments must start no earlier than today and end no later than "
                                        "retirement.");
        break;
    }
    default: ErrorMsgs << QStringLiteral("Enter a method for purchasing years-of-service (lump sum or monthly).");
    }
}

void TPensionDBYOSRate::CalcPaymentDates()
{
    const TDateTime today = std::trunc(Clock::Today());
    const TDateTime retire = std::trunc(FPension->RetireDate());
    FLumpSumPaymentDate = FMonthlyStartDate = FMonthlyEndDate = -1;
    if (PaymentMethod == bbpmLumpSum) {
        switch (LumpSumDateMethod) {
        case bblsdmToday: FLumpSumPaymentDate = LastDayOfMonth(today); break;
        case bblsmRetirement: FLumpSumPaymentDate = retire; break;
        case bblsmSpecficDate: FLumpSumPaymentDate = LastDayOfMonth(SpecficDate); break;
        default:
            throw std::invalid_argument("Invalid value for lump sum payment date method: " +
                                        std::to_string(int(LumpSumDateMethod)));
        }
        FPaymentStartDate = LumpSumDateMethod == bblsmRetirement ? retire : FLumpSumPaymentDate;
        return;
    }
    const auto months = static_cast<std::uint16_t>(std::max(NumMonths - 1, 0));
    switch (MonthlyDateMethod) {
    case bbmdmStartToday:
        FPaymentStartDate = LastDayOfMonth(today);
        FMonthlyStartDate = LastDayOfMonthAfter(1, today);
        FMonthlyEndDate = LastDayOfMonthAfter(months, FMonthlyStartDate);
        break;
    case bbmdmEndAtRetire:
        FMonthlyEndDate = retire;
        FMonthlyStartDate = months > 0 ? LastDayOfPrevMonthN(months, retire) : retire;
        FPaymentStartDate = FMonthlyStartDate;
        break;
    case bbmdmStartSpecficDate:
        FPaymentStartDate = LastDayOfMonth(SpecficDate);
        FMonthlyStartDate = LastDayOfMonthAfter(1, SpecficDate);
        FMonthlyEndDate = LastDayOfMonthAfter(months, FMonthlyStartDate);
        break;
    default:
        throw std::invalid_argument("Invalid value for monthly payment date method: " +
                                    std::to_string(int(MonthlyDateMethod)));
    }
}

void TPensionDBYOSRate::Calculate()
{
    TraceLogger().EnterMethod(QStringLiteral("Calculate"));
    CheckData();
    AbleToCalculate = ErrorMsgs.isEmpty();
    if (!AbleToCalculate)
        return;
    CalcPaymentDates();
    MinusOffset.Calculate(-OffsetYears);
    Current.Calculate(0);
    PlusOffset.Calculate(OffsetYears);
}

QString TPensionDBYOSRate::PaymentDescription() const
{
    if (PaymentMethod == bbpmLumpSum) {
        const char* when = LumpSumDateMethod == bblsdmToday        ? "today"
                           : LumpSumDateMethod == bblsmRetirement ? "at retirement"
                                                                  : "at a specific date";
        return Format(QStringLiteral("One Lump Sum Payment of %.0m %s (%s)."),
                      {QVariant::fromValue(LumpSumValue), QLatin1String(when), MonthYear(FLumpSumPaymentDate)});
    }
    if (PaymentMethod == bbpmMonthly) {
        const QString end = MonthlyDateMethod == bbmdmEndAtRetire
                                ? QStringLiteral("at Retirement (") + MonthYear(FMonthlyEndDate) + QLatin1Char(')')
                                : MonthYear(FMonthlyEndDate);
        return Format(QStringLiteral("%d Monthly Payments of %.0m Starting on %s and Finishing %s."),
                      {NumMonths, QVariant::fromValue(MonthlyValue), MonthYear(FMonthlyStartDate), end});
    }
    return QStringLiteral("payment method not configured");
}

void TPensionDBYOSRateCalcs::BuildIncomeMonths(TAddYOSMonthList& aList, TDBYOSCalcValues& aValues)
{
    aValues.Clear();
    aList.clear();
    IBuyBackPension& pension = *FData.FPension;
    const TDateTime retire = std::trunc(pension.RetireDate());
    for (TDateTime d = FData.FPaymentStartDate; d < retire; d = LastDayOfMonthAfter(1, d))
        aList[std::trunc(d)] = Currency();
    TPensionMonthlyValuesList months;
    pension.MonthlyIncome(LifeExpectDate, months);
    for (int i = 0; i < months.Count(); ++i)
        aList[std::trunc(months.Items(i).Date)] += months.Items(i).Income;
    if (months.Count() > 0) {
        aValues.MonthlyIncomeAtRetirement = pension.PrimaryMonthlyValue();
        aValues.MonthlyIncomeAtLifeExpect = months.Items(months.Count() - 1).Income;
        aValues.TotalLifetimeIncome = months.TotalIncome();
    }
}

void TPensionDBYOSRateCalcs::Calculate(int aOffsetLifeExpectYears)
{
    IBuyBackPension& pension = *FData.FPension;
    const int months = (FData.AddLifeExpectYears + aOffsetLifeExpectYears) * 12;
    const TDateTime lifeEnd = LastDayOfMonth(pension.RetireLifeExpectDate());
    LifeExpectDate = months >= 0 ? LastDayOfMonthAfter(static_cast<std::uint16_t>(months), lifeEnd)
                                 : LastDayOfPrevMonthN(-months, lifeEnd);
    LifeExpectAge = CalculateAge(LifeExpectDate, pension.DOB());
    RateOfReturn = -1;
    CalcedRateOfReturn = false;
    NetFlows.clear();

    TAddYOSMonthList without, with;
    const double added = pension.AddedYOS();
    struct TRestore
    {
        IBuyBackPension& P;
        double Added;
        ~TRestore() { P.SetAddedYOS(Added); }
    } restore{pension, added};
    pension.SetAddedYOS(added);
    BuildIncomeMonths(without, WithoutAddYOS);
    pension.SetAddedYOS(added + FData.YOS);
    BuildIncomeMonths(with, WithAddYOS);
    pension.SetAddedYOS(added);
    TotalAddIncome = WithAddYOS.TotalLifetimeIncome - WithoutAddYOS.TotalLifetimeIncome;

    // The months are paired by date: a purchase that moves the benefit start
    // gives months that only one projection has.
    for (const auto& [date, income] : with)
        NetFlows[date] -= income;
    for (const auto& [date, income] : without)
        NetFlows[date] += income;
    if (FData.PaymentMethod == bbpmLumpSum) {
        AddInMonth(NetFlows, FData.FLumpSumPaymentDate, FData.LumpSumValue);
    } else if (FData.PaymentMethod == bbpmMonthly) {
        for (TDateTime d = FData.FMonthlyStartDate; d <= FData.FMonthlyEndDate + 0.5; d = LastDayOfMonthAfter(1, d))
            AddInMonth(NetFlows, d, FData.MonthlyValue);
    }
    double rate = 0;
    CalcedRateOfReturn = SearchRate(NetFlows, rate);
    if (CalcedRateOfReturn)
        RateOfReturn = rate;
}

Currency TPensionDBYOSRateCalcs::RunMonths(const TAddYOSMonthList& aList, Currency aTarget, double aRate)
{
    const long double d365 = DeAnnualizeRateExp(aRate, 365);
    const long double d366 = DeAnnualizeRateExp(aRate, 366);
    Currency balance;
    TDateTime previous = std::trunc(Clock::Today());
    for (const auto& [date, flow] : aList) {
        const int days = static_cast<int>(std::lround(date - previous));
        if (days > 0 && !balance.IsZero()) {
            const long double d = DateTime::IsLeapYear(Year(date)) ? d366 : d365;
            balance = CentsHalfEven(balance.ToExtended() * std::pow(1.0L + d, static_cast<long double>(days)));
        }
        balance += flow;
        if (balance < aTarget || balance > MaxBalance)
            return balance;
        previous = date;
    }
    return balance;
}

bool TPensionDBYOSRateCalcs::SearchRate(const TAddYOSMonthList& aFlows, double& aRate)
{
    const auto run = [&aFlows](std::int64_t aCount) {
        return RunMonths(aFlows, Currency(), static_cast<double>(aCount) / RateScale);
    };
    std::int64_t lo = 0;
    std::int64_t hi = -100000 * RateScale;
    for (;;) {
        if (run(lo) > Currency()) {
            hi = lo;
            lo -= TenPercent;
        } else {
            break;
        }
        if (lo < MinRate)
            return false;
    }
    if (lo > hi) {
        hi = lo + TenPercent;
        for (;;) {
            const Currency b = run(hi);
            if (b > Currency())
                break;
            if (b.IsZero()) {
                // An exact answer on the grid.
                lo = hi;
                break;
            }
            lo = hi;
            hi += TenPercent;
            if (hi > MaxRate)
                return false;
        }
    }
    for (int i = 0; i < 501 && hi - lo > 1; ++i) {
        const std::int64_t mid = RoundHalfEven(static_cast<long double>(hi + lo) / 2);
        const Currency b = run(mid);
        if (b < Currency()) {
            lo = mid;
        } else {
            hi = mid;
            if (b.IsZero())
                break;
        }
    }
    aRate = RoundToDecimals(static_cast<double>(hi) / RateScale, 4);
    return true;
}
