#include "model/federal/FEGLIClass.h"

#include "foundation/model/PensionRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/Clock.h"
#include "model/federal/FedCents.h"
#include "model/federal/FedRates.h"

#include <algorithm>
#include <cmath>

namespace {

// Retiree Basic rates are monthly per 1,000; a biweekly paycheck carries 12/26 of them.
constexpr double FEGLIMonthlyToBiweekly = 12.0 / 26.0;
constexpr double FEGLIMonthlyPer1000ToBiweekly = FEGLIMonthlyToBiweekly / 1000.0;
constexpr long double FEGLIMinimumBasic = 10000;


// The annual salary rounded up to the next whole thousand.
long double FEGLIThousandsUp(Currency aAnnual) { return std::ceil(aAnnual.ToExtended() / 1000.0L) * 1000.0L; }

// The extra Basic benefit of an employee under 45.
double FEGLIBasicExtra(double aAge)
{
    if (aAge >= 45)
        return 1.0;
    if (aAge < 36)
        return 2.0;
    return 2.0 - 0.1 * (std::floor(aAge) - 35);
}

QString FEGLICodeDescrip(int aBMulti, bool aOptionA, int aCMulti)
{
    QString s = QStringLiteral("Basic");
    if (aBMulti > 0)
        s += QStringLiteral(" + Option B (%1x)").arg(aBMulti);
    if (aOptionA)
        s += QStringLiteral(" + Option A");
    if (aCMulti > 0)
        s += QStringLiteral(" + Option C (%1x)").arg(aCMulti);
    return s;
}

std::vector<TFEGLICode> FEGLIBuildCodes()
{
    std::vector<TFEGLICode> codes;
    auto none = [&](const char* aCode, const char* aText) {
        codes.push_back({QString::fromLatin1(aCode), false, false, false, 0, false, 0, QString::fromLatin1(aText)});
    };
    auto add = [&](QChar aLetter, int aCDigit, bool aOptionA, int aBMulti) {
        TFEGLICode c;
        c.FEGLICode = QString(aLetter) + QString::number(aCDigit);
        c.Basic = true;
        c.OptionA = aOptionA;
        c.OptionB = aBMulti > 0;
        c.OptionBMulti = aBMulti;
        c.OptionC = aCDigit > 0;
        c.OptionCMulti = aCDigit;
        c.Descrip = FEGLICodeDescrip(aBMulti, aOptionA, aCDigit);
        codes.push_back(c);
    };
    none("A0", "An employee in a position excluded from FEGLI coverage by law or regulation.");
    none("A1", "FEGLI coverage as an employee ended due to completion of 12 months in nonpay status.");
    none("B0", "Waived");
    add(QLatin1Char('C'), 0, false, 0);
    codes.back().Descrip = QStringLiteral("Basic only");
    add(QLatin1Char('D'), 0, true, 0);
    for (int c = 1; c <= 5; ++c)
        add(QLatin1Char('E'), c, false, 0);
    for (int c = 1; c <= 5; ++c)
        add(QLatin1Char('F'), c, true, 0);
    // Per Option B multiple: without / with Option A, then the same with Option C.
    static const char* const letters[5] = {"GHIJ", "KLMN", "OPQR", "STUV", "WXYZ"};
    for (int b = 1; b <= 5; ++b) {
        const char* l = letters[b - 1];
        add(QLatin1Char(l[0]), 0, false, b);
        add(QLatin1Char(l[1]), 0, true, b);
        for (int c = 1; c <= 5; ++c)
            add(QLatin1Char(l[2]), c, false, b);
        for (int c = 1; c <= 5; ++c)
            add(QLatin1Char(l[3]), c, true, b);
    }
    return codes;
}

} // namespace

const std::vector<TFEGLICode>& FEGLICodes()
{
    static const std::vector<TFEGLICode> codes = FEGLIBuildCodes();
    return codes;
}

const TFEGLICode* FEGLICodeByName(const QString& aCode)
{
    for (const TFEGLICode& c : FEGLICodes())
        if (c.FEGLICode.compare(aCode.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// ---- TFEGLIYear

Currency TFEGLIYear::GetBasicValue(TFEGLIInsuranceValue aValueType) const
{
    switch (aValueType) {
    case fivPremium: return BasicPremium;
    case fivAccumPremium: return BasicAccumPremium;
    case fivCoverage: return BasicCoverage;
    }
    return Currency();
}

Currency TFEGLIYear::GetOptionAValue(TFEGLIInsuranceValue aValueType) const
{
    switch (aValueType) {
    case fivPremium: return OptionAPremium;
    case fivAccumPremium: return OptionAAccumPremium;
    case fivCoverage: return OptionACoverage;
    }
    return Currency();
}

Currency TFEGLIYear::GetOptionBValue(TFEGLIInsuranceValue aValueType) const
{
    switch (aValueType) {
    case fivPremium: return OptionBPremium;
    case fivAccumPremium: return OptionBAccumPremium;
    case fivCoverage: return OptionBCoverage;
    }
    return Currency();
}

Currency TFEGLIYear::GetOptionCValue(TFEGLIInsuranceValue aValueType) const
{
    switch (aValueType) {
    case fivPremium: return OptionCPremium;
    case fivAccumPremium: return OptionCAccumPremium;
    case fivCoverage: return OptionCCoverage;
    }
    return Currency();
}

void TFEGLIYear::Add(const TFEGLIYear& aYear)
{
    Salary += aYear.Salary;
    Premium += aYear.Premium;
}

// ---- TFEGLIYears

TFEGLIYear& TFEGLIYears::Add(const TFEGLIYear& aValues)
{
    auto item = std::make_unique<TFEGLIYear>(aValues);
    if (FItems.empty()) {
        item->BasicAccumPremium = item->BasicPremium;
        item->OptionAAccumPremium = item->OptionAPremium;
        item->OptionBAccumPremium = item->OptionBPremium;
        item->OptionCAccumPremium = item->OptionCPremium;
    } else {
        const TFEGLIYear& prev = *FItems.back();
        item->BasicAccumPremium = prev.BasicAccumPremium + item->BasicPremium;
        item->OptionAAccumPremium = prev.OptionAAccumPremium + item->OptionAPremium;
        item->OptionBAccumPremium = prev.OptionBAccumPremium + item->OptionBPremium;
        item->OptionCAccumPremium = prev.OptionCAccumPremium + item->OptionCPremium;
    }
    FItems.push_back(std::move(item));
    return *FItems.back();
}

TFEGLIYear& TFEGLIYears::Add()
{
    FItems.push_back(std::make_unique<TFEGLIYear>());
    return *FItems.back();
}

void TFEGLIYears::Assign(const TFEGLIYears& aYears)
{
    FItems.clear();
    for (const auto& y : aYears.FItems)
        FItems.push_back(std::make_unique<TFEGLIYear>(*y));
}

void TFEGLIYears::QuickAssign(const TFEGLIYears& aFEGLIPaychecks, int)
{
    FItems.clear();
    int age = -1;
    for (const auto& p : aFEGLIPaychecks.FItems) {
        const int whole = static_cast<int>(std::trunc(p->Age));
        if (FItems.empty() || whole != age) {
            FItems.push_back(std::make_unique<TFEGLIYear>(*p));
            age = whole;
            continue;
        }
        TFEGLIYear& y = *FItems.back();
        y.Add(*p);
        y.BasicPremium += p->BasicPremium;
        y.OptionAPremium += p->OptionAPremium;
        y.OptionBPremium += p->OptionBPremium;
        y.OptionCPremium += p->OptionCPremium;
        y.AccumPremium = p->AccumPremium;
        y.BasicAccumPremium = p->BasicAccumPremium;
        y.OptionAAccumPremium = p->OptionAAccumPremium;
        y.OptionBAccumPremium = p->OptionBAccumPremium;
        y.OptionCAccumPremium = p->OptionCAccumPremium;
    }
}

bool TFEGLIYears::GetHasBasicPremium() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& y) { return y->BasicPremium > Currency(); });
}

bool TFEGLIYears::GetHasOptionA(TFEGLIInsuranceValue aValueType) const
{
    return std::any_of(FItems.begin(), FItems.end(), [aValueType](const auto& y) {
        return (aValueType == fivCoverage ? y->OptionACoverage : y->OptionAPremium) > Currency();
    });
}

bool TFEGLIYears::GetHasOptionBPremium() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& y) { return y->OptionBPremium > Currency(); });
}

bool TFEGLIYears::GetHasOptionCPremium() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& y) { return y->OptionCPremium > Currency(); });
}

// ---- TFEGLIClass

TFEGLIClass::TFEGLIClass(const TPensionConfig* aSetupPension) : FSetupPension(aSetupPension) {}

TFEGLIClass::~TFEGLIClass() = default;

void TFEGLIClass::Assign(const TFEGLIClass& a)
{
    OptionCSpouse = a.OptionCSpouse;
    OptionBCoverage = a.OptionBCoverage;
    PostalEmployee = a.PostalEmployee;
    BasicAge65Reduction = a.BasicAge65Reduction;
    OptionBAge65ReduceMethod = a.OptionBAge65ReduceMethod;
    OptionCAge65ReduceMethod = a.OptionCAge65ReduceMethod;
    OptionACoverage = a.OptionACoverage;
    OptionCCoverage = a.OptionCCoverage;
    BasicCoverage = a.BasicCoverage;
    RaiseValue = a.RaiseValue;
    Salary = a.Salary;
    YearsAfterRetire = a.YearsAfterRetire;
    OptionCMultiplier = a.OptionCMultiplier;
    OptionBMultiplier = a.OptionBMultiplier;
    PayPerYear = a.PayPerYear;
    RaisesCheckNo = a.RaisesCheckNo;
    DOB = a.DOB;
    RetireAgeInt = a.RetireAgeInt;
    RetireMonth = a.RetireMonth;
    ClientSpouse = a.ClientSpouse;
    RaiseMethod = a.RaiseMethod;
    RaiseStartDate = a.RaiseStartDate;
    OptionBAge65MultiReduce = a.OptionBAge65MultiReduce;
    OptionCAge65MultiReduce = a.OptionCAge65MultiReduce;
    FDependents.Assign(a.FDependents);
    FDataAssigned = true;
}

double TFEGLIClass::AgeReduction(double aMax, double aPerMonth, TDateTime aDate) const
{
    if (aDate < FReductionStartDate)
        return 0;
    const double n = static_cast<double>(RoundHalfEven((aDate - FReductionStartDate) / 30.4375L));
    return std::min(aMax, aPerMonth * std::max(0.0, n + 1));
}

double TFEGLIClass::RateAdjust() const { return PayPerYear == 26 ? 1.0 : 26.0 / PayPerYear; }

double TFEGLIClass::EmployeeRate(const QString& aBiweekly, const QString& aMonthly, double aAge) const
{
    // OPM publishes both tables; its monthly rates are rounded, not 26/12 of the biweekly ones.
    if (PayPerYear == 12)
        return FEGLIRate(aMonthly, aAge);
    return FEGLIRate(aBiweekly, aAge) * RateAdjust();
}

void TFEGLIClass::Multiples(TDateTime aDate, TFEGLIMultiplierReduction aMethod, int aMultiplier, int aPartial,
                            int& aInForce, int& aReducing) const
{
    aReducing = 0;
    if (aDate >= FReductionStartDate) {
        if (aMethod == fmrPartial)
            aReducing = std::clamp(aPartial, 0, aMultiplier);
        else if (aMethod == fmrAll)
            aReducing = aMultiplier;
    }
    aInForce = aMultiplier - aReducing;
}

TFEGLIClass::TFEGLICheck TFEGLIClass::CalcBasic(TDateTime aDate, double aAge, Currency aAnnual) const
{
    TFEGLICheck r;
    // The Basic Insurance Amount: the greater of the pay rounded up to a
    // thousand plus 2,000, and 10,000.
    long double coverage = std::max(FEGLIThousandsUp(aAnnual) + 2000, FEGLIMinimumBasic);
    long double premium = 0;
    const bool employed = Employed(aDate);
    static const char* const reduction[3] = {"none", "50", "75"};
    const QString r65 = QString::fromLatin1(reduction[BasicAge65Reduction]);
    long double adjust = RateAdjust();
    if (employed) {
        premium = PostalEmployee ? 0
                                 : coverage * EmployeeRate(QStringLiteral("basic_employee"),
                                                           QStringLiteral("basic_employee_monthly"), aAge) * 0.001;
        adjust = 1;
    } else if (aDate <= FAge65Date) {
        premium = coverage * FEGLIRate(QStringLiteral("basic_retired_%1_pre65").arg(r65), aAge)
                  * FEGLIMonthlyPer1000ToBiweekly;
    } else {
        if (BasicAge65Reduction == br50Percent)
            coverage *= 1 - AgeReduction(0.5, 0.01, aDate);
        else if (BasicAge65Reduction == br75Percent)
            coverage *= 1 - AgeReduction(0.75, 0.02, aDate);
        premium = coverage * FEGLIRate(QStringLiteral("basic_retired_%1_post65").arg(r65), aAge)
                  * FEGLIMonthlyPer1000ToBiweekly;
    }
    r.Premium = FedCents(premium * adjust);
    // The extra benefit under 45 costs nothing.
    r.Coverage = FedCents(coverage * FEGLIBasicExtra(aAge));
    return r;
}

TFEGLIClass::TFEGLICheck TFEGLIClass::CalcOptionA(TDateTime aDate, double aAge) const
{
    TFEGLICheck r;
    long double coverage = 10000;
    if (aDate > std::max(FRetireDate, FAge65Date))
        coverage *= 1 - AgeReduction(0.75, 0.02, aDate);
    r.Coverage = FedCents(coverage);
    // Annuitants pay OPM's monthly rates (nothing from 65); a paycheck carries 12/26 of them.
    const double rate =
        Employed(aDate)
            ? EmployeeRate(QStringLiteral("option_a_employee"), QStringLiteral("option_a_employee_monthly"), aAge)
            : FEGLIRate(QStringLiteral("option_a_retired"), aAge) * FEGLIMonthlyToBiweekly * RateAdjust();
    r.Premium = FedCents(rate);
    return r;
}

TFEGLIClass::TFEGLICheck TFEGLIClass::CalcOptionB(TDateTime aDate, double aAge, Currency aAnnual) const
{
    TFEGLICheck r;
    int k = 0, m = 0;
    Multiples(aDate, OptionBAge65ReduceMethod, OptionBMultiplier, OptionBAge65MultiReduce, k, m);
    const long double base = FEGLIThousandsUp(aAnnual);
    // OPM's monthly Option B table is the one annuitants and monthly-paid employees pay.
    const double perThousand =
        Employed(aDate)
            ? EmployeeRate(QStringLiteral("option_b"), QStringLiteral("option_b_retired"), aAge)
            : FEGLIRate(QStringLiteral("option_b_retired"), aAge) * FEGLIMonthlyToBiweekly * RateAdjust();
    const double rate = perThousand * 0.001;
    r.Coverage = FedCents(base * k);
    r.Premium = FedCents(r.Coverage.ToExtended() * rate);
    const double h = 1 - AgeReduction(1, 0.02, aDate);
    if (m >= 1 && h > 0) {
        // Reducing multiples cost nothing for an annuitant from 65.
        const double reducingRate = aAge >= 65 && !Employed(aDate) ? 0.0 : rate;
        const Currency extra = FedCents(h * base * m);
        r.Coverage += extra;
        r.Premium += FedCents(extra.ToExtended() * reducingRate);
    }
    return r;
}

TFEGLIClass::TFEGLICheck TFEGLIClass::CalcOptionC(TDateTime aDate, double aAge) const
{
    TFEGLICheck r;
    long double base = OptionCSpouse ? 5000 : 0;
    for (int i = 0; i < FDependents.Count(); ++i) {
        const TFEGLIOptionCDepenent& d = FDependents.Items(i);
        if (d.ContinueAfter22 || AgeAtDate(d.DOB, aDate) < 22)
            base += 2500;
    }
    int k = 0, m = 0;
    Multiples(aDate, OptionCAge65ReduceMethod, OptionCMultiplier, OptionCAge65MultiReduce, k, m);
    const double rate = FEGLIRate(QStringLiteral("option_c"), aAge) * RateAdjust();
    r.Coverage = FedCents(base * k);
    r.Premium = FedCents(k * rate);
    const double h = 1 - AgeReduction(1, 0.02, aDate);
    if (m >= 1 && h > 0) {
        const double reducingRate = aAge >= 65 && !Employed(aDate) ? 0.0 : rate;
        r.Coverage += FedCents(h * base * m);
        r.Premium += FedCents(m * reducingRate);
    }
    return r;
}

bool TFEGLIClass::RaiseAllowed(TDateTime aDate) const
{
    const int year = DateTime::YearOf(aDate);
    switch (RaiseMethod) {
    case prrmEveryOtherYear: return (FRaiseOffsetYear - year) % 2 == 0;
    case prrmEveryThirdYear: return (FRaiseOffsetYear - year) % 3 == 0;
    case prrmWaitUntilDate: return aDate >= RaiseStartDate;
    default: return true;
    }
}

void TFEGLIClass::Calculate()
{
    FErrorMsgs.clear();
    FYears.Clear();
    FKeyYears.Clear();
    FPaychecks.Clear();
    FAvgsBiWeekly.Clear();
    FAvgsMonthly.Clear();
    FAvgsAnnual.Clear();
    FCurrentAnnual.Clear();
    FCurrentBiWeekly.Clear();
    FCurrentMonthly.Clear();
    if (PayPerYear < 1)
        FErrorMsgs << QStringLiteral("# of paychecks per year must be greater then zero");
    if (YearsAfterRetire < 0 || YearsAfterRetire > 50)
        FErrorMsgs << QStringLiteral("Years after retirement must be between %1 and %2.").arg(0).arg(50);
    if (!FErrorMsgs.isEmpty())
        return;

    const TDateTime today = Clock::Today();
    Currency w = Salary;
    const bool passed = PayPerYear < 2
                        || static_cast<double>(RaisesCheckNo) / PayPerYear < DateTime::DayOfTheYear(today) / 365.0;
    FRaiseOffsetYear = GetRaiseOffsetYear(RaiseMethod, passed);

    FRetireDate = CalculateDateOfRetire(DOB, RetireAgeInt, RetireMonth);
    FRetireAgeDbl = std::trunc(CalculateAge(FRetireDate, DOB) * 10000) / 10000;
    FYearsUntilRetire = today < FRetireDate ? CalculateYears(today, FRetireDate) : 0.0;
    const TDateTime lastDate = DateTime::IncMonth(FRetireDate, YearsAfterRetire * 12);
    FAge65Date = DateTime::IncMonth(DOB, 65 * 12);
    FReductionStartDate = DateTime::IncMonth(FirstDayOfMonth(std::max(FAge65Date, FRetireDate)), 2);

    TDateTimeList schedule;
    schedule.CreateGenericYearSchedule(PayPerYear, DateTime::IsLeapYear(DateTime::YearOf(today)));
    TDateTime d = schedule.GetPriorDate(today);
    int checkNo = schedule.DateNoInYear(d);
    if (checkNo <= 0)
        checkNo = PayPerYear;
    int checkYear = DateTime::YearOf(d);

    TFEGLIAverages sums;
    int sumChecks = 0;
    bool haveRetireCheck = false;
    Currency accum;
    // A paycheck schedule always moves forward; the bound only guards a bad schedule.
    const int maxChecks = (YearsAfterRetire + 130) * std::max(PayPerYear, 1) + 2;
    for (int n = 0; d > 0 && d <= lastDate && n < maxChecks; ++n) {
        const int year = DateTime::YearOf(d);
        if (n > 0) {
            if (year != checkYear) {
                checkNo = 1;
                checkYear = year;
            } else {
                ++checkNo;
            }
        }
        const double age = std::trunc(CalculateAge(d, DOB) * 100) / 100;
        if (checkNo == RaisesCheckNo && Employed(d) && RaiseAllowed(d))
            w = RoundCurrencyToCents(w * (1 + RaiseValue / 100));
        const Currency annual = RoundCurrencyToCents(w * PayPerYear);

        TFEGLIYear p;
        p.Date = d;
        p.Year = static_cast<quint16>(year);
        p.Age = age;
        if (BasicCoverage) {
            const TFEGLICheck b = CalcBasic(d, age, annual);
            p.BasicCoverage = b.Coverage;
            p.BasicPremium = b.Premium;
            if (OptionACoverage) {
                const TFEGLICheck a = CalcOptionA(d, age);
                p.OptionACoverage = a.Coverage;
                p.OptionAPremium = a.Premium;
            }
            if (OptionBCoverage) {
                const TFEGLICheck b2 = CalcOptionB(d, age, annual);
                p.OptionBCoverage = b2.Coverage;
                p.OptionBPremium = b2.Premium;
            }
            if (OptionCCoverage) {
                const TFEGLICheck c = CalcOptionC(d, age);
                p.OptionCCoverage = c.Coverage;
                p.OptionCPremium = c.Premium;
            }
        }
        p.Premium = p.BasicPremium + p.OptionAPremium + p.OptionBPremium + p.OptionCPremium;
        if (d <= FRetireDate) {
            sums.Basic += p.BasicPremium;
            sums.OptionA += p.OptionAPremium;
            sums.OptionB += p.OptionBPremium;
            sums.OptionC += p.OptionCPremium;
            ++sumChecks;
            haveRetireCheck = true;
        }
        p.Salary = Employed(d) ? w : Currency();
        if (n == 0) {
            auto scale = [](Currency aValue, double aFactor) {
                return aFactor == 1.0 ? aValue : RoundCurrencyToCents(aValue * aFactor);
            };
            const double toBiweekly = PayPerYear / 26.0;
            const double toMonthly = PayPerYear / 12.0;
            FCurrentBiWeekly = {scale(p.OptionAPremium, toBiweekly), scale(p.BasicPremium, toBiweekly),
                                scale(p.OptionBPremium, toBiweekly), scale(p.OptionCPremium, toBiweekly)};
            FCurrentMonthly = {scale(p.OptionAPremium, toMonthly), scale(p.BasicPremium, toMonthly),
                               scale(p.OptionBPremium, toMonthly), scale(p.OptionCPremium, toMonthly)};
            FCurrentAnnual = {p.OptionAPremium * PayPerYear, p.BasicPremium * PayPerYear, p.OptionBPremium * PayPerYear,
                              p.OptionCPremium * PayPerYear};
        }
        accum += p.Premium;
        p.AccumPremium = accum;
        p.BiWeeklyPremium = RoundCurrencyToCents(p.Premium * (PayPerYear / 26.0));
        p.Retired = !Employed(d);
        FPaychecks.Add(p);
        d = schedule.GetNextDate(d);
    }
    FYears.QuickAssign(FPaychecks, PayPerYear);

    // The sums run from the current paycheck to the retirement one, so they are averaged over
    // those paychecks: days from today would leave the current paycheck out of the divisor.
    const double days = std::trunc(FRetireDate - today);
    if (haveRetireCheck && days > 0 && sumChecks > 0) {
        auto avg = [&](double aChecksPerPeriod) {
            const double f = aChecksPerPeriod / sumChecks;
            return TFEGLIAverages{RoundCurrencyToCents(sums.OptionA * f), RoundCurrencyToCents(sums.Basic * f),
                                  RoundCurrencyToCents(sums.OptionB * f), RoundCurrencyToCents(sums.OptionC * f)};
        };
        FAvgsBiWeekly = avg(PayPerYear / 26.0);
        FAvgsMonthly = avg(PayPerYear / 12.0);
        FAvgsAnnual = avg(PayPerYear);
    }
    UpdateSummary();
}

bool TFEGLIClass::KeyYearAccepted(int i, int aRetireIndex) const
{
    const int age = static_cast<int>(std::trunc(FKeyYears.Items(i).Age));
    const int r = aRetireIndex;
    if (FSetupPension && FSetupPension->FEGLICustomDefineKeyYears) {
        const TPensionConfig& s = *FSetupPension;
        return (i == 1 && s.FEGLIShowCurrentYear)
               || (s.FEGLIShowAgesDivisibleBy && (s.FEGLIAgesDivisibleBy < 2 || age % s.FEGLIAgesDivisibleBy == 0))
               || (s.FEGLIShowYearsDivisibleBy && (s.FEGLIYearsDivisibleBy <= 1 || (i - 1) % s.FEGLIYearsDivisibleBy == 0))
               || (s.FEGLIShowAllYearsBetween && s.FEGLIAllYearsStartAge <= age && age <= s.FEGLIAllYearsEndAge)
               || (s.FEGLIShowAgesNearRetire && r - s.FEGLIShowAgesBeforeRetire <= i
                   && i <= r + s.FEGLIShowAgesAfterRetire);
    }
    return i == 1 || age % 5 == 0 || (i >= r - 1 && i <= r + 1);
}

void TFEGLIClass::UpdateSummary()
{
    FKeyYears.Assign(FYears);
    int r = 1;
    double best = -1;
    for (int i = 1; i < FKeyYears.Count(); ++i) {
        const double dist = std::fabs(FKeyYears.Items(i).Age - FRetireAgeDbl);
        if (best >= 0 && dist > best)
            break;
        if (best < 0 || dist < best) {
            best = dist;
            r = i;
        }
    }
    for (int i = FKeyYears.Count() - 1; i >= 1; --i)
        if (!KeyYearAccepted(i, r))
            FKeyYears.Delete(i);
    if (!FKeyYears.IsEmpty())
        FKeyYears.Delete(0);
}

Currency TFEGLIClass::CurrentInsurance() const
{
    return FPaychecks.IsEmpty() ? Currency() : FPaychecks.Items(0).TotalCoverage();
}

Currency TFEGLIClass::RetireInsurance() const
{
    for (int i = 0; i < FPaychecks.Count(); ++i)
        if (FPaychecks.Items(i).Age >= FRetireAgeDbl)
            return FPaychecks.Items(i).TotalCoverage();
    return Currency();
}

Currency TFEGLIClass::Age70InsuranceValue() const
{
    for (int i = 0; i < FPaychecks.Count(); ++i)
        if (FPaychecks.Items(i).Age >= 70)
            return FPaychecks.Items(i).TotalCoverage();
    return Currency();
}

Currency TFEGLIClass::CostToday() const { return FYears.IsEmpty() ? Currency() : FYears.Items(0).Premium; }

Currency TFEGLIClass::CostAtRetire() const
{
    for (int i = 0; i < FYears.Count(); ++i)
        if (FYears.Items(i).Age >= FRetireAgeDbl)
            return FYears.Items(i).Premium;
    return Currency();
}

Currency TFEGLIClass::CostAt70Value() const
{
    for (int i = 0; i < FYears.Count(); ++i)
        if (FYears.Items(i).Age >= 70)
            return FYears.Items(i).Premium;
    return Currency();
}

Currency TFEGLIClass::ReadAt70(Currency (TFEGLIClass::*aRead)() const)
{
    if (FPaychecks.IsEmpty() || FPaychecks.Items(FPaychecks.Count() - 1).Age >= 70)
        return (this->*aRead)();
    const int saved = YearsAfterRetire;
    YearsAfterRetire += 71 - static_cast<int>(std::trunc(FPaychecks.Items(FPaychecks.Count() - 1).Age));
    Calculate();
    const Currency value = (this->*aRead)();
    YearsAfterRetire = saved;
    Calculate();
    return value;
}

Currency TFEGLIClass::Age70Insurance() { return ReadAt70(&TFEGLIClass::Age70InsuranceValue); }

Currency TFEGLIClass::CostAt70() { return ReadAt70(&TFEGLIClass::CostAt70Value); }

Currency TFEGLIClass::AccumTo70() const
{
    Currency sum;
    for (int i = 0; i < FPaychecks.Count() && FPaychecks.Items(i).Age <= 70; ++i)
        sum += FPaychecks.Items(i).Premium;
    return sum;
}

Currency TFEGLIClass::AccumAtRetire() const
{
    Currency sum;
    for (int i = 0; i < FPaychecks.Count() && !FPaychecks.Items(i).Retired; ++i)
        sum += FPaychecks.Items(i).Premium;
    return sum;
}
