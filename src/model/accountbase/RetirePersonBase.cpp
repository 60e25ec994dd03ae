#include "model/accountbase/RetirePersonBase.h"

#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/model/BirthDates.h"
#include "foundation/model/PensionRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/tax/rmd/LifeExpectancy.h"
#include "model/tax/rmd/RMDCalc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>

namespace {

double RoundTo(double aValue, int aDecimals)
{
    const double f = std::pow(10.0, aDecimals);
    return std::round(aValue * f) / f;
}

Currency RoundCents(Currency aValue) { return RoundCurrencyToCents(aValue); }

// The method captions of the life-expectancy error message.
QString LifeExpectMethodCaption(TLifeExpectMethod aMethod)
{
    switch (aMethod) {
    case lemIRSTables: return QStringLiteral("IRS Tables");
    case lemIRSTablesPlusYears: return QStringLiteral("IRS Tables plus Years");
    case lemAge: return QStringLiteral("Specified Age");
    case lemPercentile: return QStringLiteral("Percentile");
    }
    return QString();
}

// Longest walk of paychecks or raise years; a plan never spans more.
constexpr int MaxWalkYears = 200;

}  // namespace

// --- TDatesAndAgesItems ------------------------------------------------------

void TDatesAndAgesItems::SetStartDate(TDateTime aValue)
{
    const TDateTime day = std::floor(aValue);
    if (day != FStartDate) {
        FStartDate = day;
        FDirty = true;
    }
}

void TDatesAndAgesItems::SetStartAge(double aValue)
{
    if (std::abs(aValue - FStartAge) >= 0.0001) {
        FStartAge = aValue;
        FDirty = true;
    }
}

void TDatesAndAgesItems::SetCount(int aValue)
{
    const auto count = static_cast<size_t>(std::max(0, aValue));
    if (count != FItems.size())
        FDated = false;
    FItems.resize(count);
    FDirty = true;
}

void TDatesAndAgesItems::Assign(const TDatesAndAgesItems& aItem)
{
    FItems = aItem.FItems;
    FDirty = aItem.FDirty;
    FStartDate = aItem.FStartDate;
    FStartAge = aItem.FStartAge;
    FDated = false;
}

void TDatesAndAgesItems::Update()
{
    if (!FDirty)
        return;
    // The dates, days and years stand while the start date and count do: an
    // edit of the start age alone steps the ages again and no more.
    if (!(FDated && FDatedStart == FStartDate))
        FillDates();
    if (!FItems.empty()) {
        FItems[0].Age = FStartAge;
        for (size_t i = 1; i < FItems.size(); ++i) {
            TDatesAndAgesItem& item = FItems[i];
            item.Age = FItems[i - 1].Age + item.Days * (item.LeapYear ? 1.0 / 366 : 1.0 / 365);
        }
    }
    FDated = true;
    FDatedStart = FStartDate;
    FDirty = false;
}

void TDatesAndAgesItems::FillDates()
{
    if (FItems.empty())
        return;
    int year = DateTime::YearOf(FStartDate);
    bool leap = DateTime::IsLeapYear(year);
    FItems[0] = {0, FStartDate, FStartAge, leap};
    // Within plain years each month end is the last one plus its month's
    // days: the same whole days as the month arithmetic below, stepped.
    const double lastEnd = FStartDate + 31.0 * static_cast<double>(FItems.size());
    if (FStartDate >= 0 && lastEnd < DateTime::EncodeDate(9999, 1, 1)) {
        int y = 0, m = 0, d = 0;
        DateTime::DecodeDate(FStartDate, y, m, d);
        int end = static_cast<int>(FStartDate) + DateTime::DaysInAMonth(y, m) - d;
        int previous = static_cast<int>(FStartDate);
        for (size_t i = 1; i < FItems.size(); ++i) {
            if (++m > 12) {
                m = 1;
                ++y;
                leap = DateTime::IsLeapYear(y);
            }
            end += DateTime::DaysInAMonth(y, m);
            TDatesAndAgesItem& item = FItems[i];
            item.Date = end;
            item.Days = end - previous;
            item.LeapYear = leap;
            previous = end;
        }
        return;
    }
    for (size_t i = 1; i < FItems.size(); ++i) {
        const TDateTime date = DateTime::EndOfTheMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(FStartDate), static_cast<int>(i)));
        const int y = DateTime::YearOf(date);
        if (y != year) {
            year = y;
            leap = DateTime::IsLeapYear(year);
        }
        TDatesAndAgesItem& item = FItems[i];
        item.Date = date;
        item.Days = static_cast<int>(std::lround(date - FItems[i - 1].Date));
        item.LeapYear = leap;
    }
}

// --- TRetirePersonBase -------------------------------------------------------

TRetirePersonBase::TRetirePersonBase(TRetireActMgr* aActMgr, TClientSpouse aClientSpouse,
                                     TLifeExpectancyValues* aLifeValues)
    : FActMgr(aActMgr), FClientSpouse(aClientSpouse), FLifeValues(aLifeValues),
      FAccounts(std::make_unique<TRetireAccounts>(aActMgr))
{
    if (FActMgr) {
        FActMgr->SetPerson(aClientSpouse, this);
        FCurrentYear = FActMgr->CurrentYear();
    } else {
        FCurrentYear = Clock::CurrentYear();
    }
    FPlanHistory = std::make_unique<TEmploymentHistory>([this](void* aSender) {
        FNeedsRecalc = true;
        if (OnChanged)
            OnChanged(aSender);
    });
    FAddIncomeChecks = std::make_unique<TIntegerList>();
    // Until a date of birth is given the person is born on the fallback day,
    // so that every by-birth-year table has a year to read.
    StoreDOB(FallbackDOB);
    SetDOE(Clock::Today());
    ComputeNextCheckNo();
}

TRetirePersonBase::~TRetirePersonBase()
{
    if (FActMgr) {
        FActMgr->SetPersonsAttached(false);
        // Either slot: an assignment may have turned this person's role since
        // the manager took it in.
        for (TClientSpouse cs : {csClient, csSpouse})
            if (FActMgr->GetPerson(cs) == this)
                FActMgr->SetPerson(cs, nullptr);
    }
    // The accounts stay alive; they only lose their owner.
    for (TRetireAccount* act : FAccounts->List())
        act->ClearPerson();
}

QString TRetirePersonBase::FirstName() const
{
    const QString name = FFirstName.trimmed();
    if (!name.isEmpty())
        return name;
    return FClientSpouse == csSpouse ? QStringLiteral("Spouse") : QStringLiteral("Client");
}

double TRetirePersonBase::EOYAge(int aYear) const
{
    return CalculateAge(DateTime::EncodeDate(aYear, 12, 31), FDOB);
}

void TRetirePersonBase::StoreDOB(TDateTime aValue)
{
    FDOB = BirthDateOrFallback(aValue);
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(FDOB, y, m, d);
    FBirthYear = y;
    FBirthMonth = m;
    // The year the applicable RMD age is reached (70.5 in the year of the half birthday).
    const double age = RMDStartAge(y);
    FRMDYear = age == 70.5 ? y + (m <= 6 ? 70 : 71) : y + static_cast<int>(age);
    int fraYears = 0, fraMonths = 0;
    GetFullRetirementAge(y, fraYears, fraMonths);
    FSSFRA = fraYears + fraMonths / 12.0;
}

void TRetirePersonBase::RemoveAccount(TRetireAccount* aAccount)
{
    FAccounts->Remove(aAccount);
}

void TRetirePersonBase::ActChanged(TRetireAccount* aAccount)
{
    if (OnActChanged)
        OnActChanged(aAccount);
}

void TRetirePersonBase::ResetRequests()
{
    FAccounts->ResetRequests();
}

bool TRetirePersonBase::ValidHireDate(TDateTime aDate)
{
    return aDate >= DateTime::EncodeDate(1950, 1, 1) && aDate <= DateTime::EncodeDate(2099, 12, 31);
}

bool TRetirePersonBase::ValidSpouseDOB(TDateTime aDate)
{
    // The lower end stays fixed: 1919-12-31 marks an unknown spouse.
    return aDate >= DateTime::EncodeDate(1920, 1, 1) && aDate <= DateTime::IncYear(Clock::Today(), -20);
}

double TRetirePersonBase::CalcCurrAge(TDateTime aDOB)
{
    return RoundTo(CalculateAge(Clock::Today(), aDOB), 4);
}

TDateTime TRetirePersonBase::CalcRetireDate(TDateTime aDOB, int aRetireAge, int aRetireMonth)
{
    const TDateTime fromAge = std::floor(CalculateDateOfRetire(aDOB, aRetireAge, aRetireMonth));
    return std::max(DateTime::EndOfTheMonth(Clock::Today()), fromAge);
}

double TRetirePersonBase::CalcRetireAge(TDateTime aDOB, TDateTime aRetireDate)
{
    // Asked for every month of a ledger whose kept ages a birth-date edit
    // made stale: both dates in years 1-9999 (nearly all are) are split here
    // and their 30/360 age rounded inline. The age is whole days over 360, so
    // its ten-thousandths are never within a ninth of a half: adding a half
    // and truncating rounds it as std::round does.
    const int serial1 = DateTime::Detail::WholeDays(aRetireDate);
    const int serial2 = DateTime::Detail::WholeDays(aDOB);
    if (DateTime::Detail::InCalendarYears(serial1) && DateTime::Detail::InCalendarYears(serial2)) {
        int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
        DateTime::Detail::CivilFromSerial(std::min(serial1, serial2), y1, m1, d1);
        DateTime::Detail::CivilFromSerial(std::max(serial1, serial2), y2, m2, d2);
        const double scaled = CalculateAgeYMD(y1, m1, d1, y2, m2, d2) * 10000.0;
        return static_cast<double>(static_cast<long long>(scaled + 0.5)) / 10000.0;
    }
    return RoundTo(CalculateAge(aRetireDate, aDOB), 4);
}

void TRetirePersonBase::SetDOB(TDateTime aValue)
{
    // No date of birth is calculated with the fallback day; the other person
    // learns no date, so a spouse nobody entered stays unknown to it.
    // A date given on the fallback day is news to the other person all the same.
    const TDateTime dob = BirthDateOrFallback(aValue);
    const bool given = HasBirthDate(aValue);
    if (dob == FDOB && given == FDOBGiven)
        return;
    // This person's notice and the other person's are one edit's.
    struct TEdit
    {
        TRetireActMgr* Mgr;
        explicit TEdit(TRetireActMgr* aMgr) : Mgr(aMgr)
        {
            if (Mgr)
                Mgr->BeginPersonEdit();
        }
        ~TEdit() noexcept(false)
        {
            if (!Mgr)
                return;
            if (std::uncaught_exceptions() == 0) {
                Mgr->EndPersonEdit();
                return;
            }
            try {
                Mgr->EndPersonEdit();
            } catch (...) {
                // The first failure is the one reported.
            }
        }
    } edit(FActMgr);
    FDOBGiven = given;
    if (dob != FDOB) {
        StoreDOB(dob);
        DatesChanged();
    }
    if (FActMgr) {
        TRetirePersonBase* other = FActMgr->GetPerson(FClientSpouse == csClient ? csSpouse : csClient);
        if (other && other != this)
            other->SetSpousesDOB(aValue);
    }
}

void TRetirePersonBase::SetDOE(TDateTime aValue)
{
    if (aValue == FDOE)
        return;
    FDOE = aValue;
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aValue, y, m, d);
    FDOEYear = y;
    FDOEMonth = m;
    if (FYOSMethod == rymDOE)
        FPlanHistory->SetStartDate(FDOE);
    DatesChanged();
}

void TRetirePersonBase::UpdatePlanHistoryStart()
{
    FPlanHistory->SetStartDate(FYOSMethod == rymDateYOS ? FYOSDate + 1 : FDOE);
}

void TRetirePersonBase::SetYOSMethod(TRetireYOSMethod aValue)
{
    if (aValue == FYOSMethod)
        return;
    FYOSMethod = aValue;
    UpdatePlanHistoryStart();
    Changed();
}

void TRetirePersonBase::SetYOSDate(TDateTime aValue)
{
    if (aValue == FYOSDate)
        return;
    FYOSDate = aValue;
    UpdatePlanHistoryStart();
    Changed();
}

void TRetirePersonBase::SetYOSThroughDate(double aValue)
{
    if (std::abs(aValue - FYOSThroughDate) <= 0.0001)
        return;
    FYOSThroughDate = aValue;
    Changed();
}

namespace {

[[noreturn]] void Abstract() { throw EAbstractError(QStringLiteral("Abstract Error")); }

}  // namespace

double TRetirePersonBase::RetireYOS() const { Abstract(); }
double TRetirePersonBase::CurrentYOS() const { Abstract(); }
double TRetirePersonBase::RetireYOSAdjust() const { Abstract(); }
bool TRetirePersonBase::UsingSSModel() const { Abstract(); }
bool TRetirePersonBase::RunningScript() const { Abstract(); }
double TRetirePersonBase::CalcBaseYOS(TYOSCalcType) { Abstract(); }
double TRetirePersonBase::YOSBetween(TDateTime, TDateTime) { Abstract(); }
double TRetirePersonBase::YOSThrough(TDateTime) { Abstract(); }
double TRetirePersonBase::YOSAtAge(double) { Abstract(); }
double TRetirePersonBase::AgeAtYOS(double, double) { Abstract(); }
double TRetirePersonBase::AgeAtQualifyingYOS(double, double, double) { Abstract(); }
TDateTime TRetirePersonBase::DateAtYOS(double) { Abstract(); }
TDateTime TRetirePersonBase::DateForAgePlusQualifyingYOS(double, double) { Abstract(); }
TDateTime TRetirePersonBase::DateForQualifyingYOS(double, double) { Abstract(); }
double TRetirePersonBase::YearsForQualifyingYOS(double, double) { Abstract(); }

void TRetirePersonBase::SetRetireAgeInt(int aValue)
{
    if (aValue == FRetireAgeInt)
        return;
    FRetireAgeInt = aValue;
    DatesChanged();
}

void TRetirePersonBase::SetRetireMonth(int aValue)
{
    if (aValue == FRetireMonth)
        return;
    FRetireMonth = aValue;
    DatesChanged();
}

void TRetirePersonBase::SetRetireDate(TDateTime aDate)
{
    FRetireAgeInt = AgeAtDate(FDOB, aDate);
    FRetireMonth = DateTime::MonthOf(aDate);
    DatesChanged();
}

void TRetirePersonBase::SetRetireAgeDbl(double aValue)
{
    if (std::abs(aValue - RetireAgeDbl()) <= 0.01)
        return;
    FRetireAgeInt = static_cast<int>(std::trunc(aValue));
    const TDateTime date = CalculateDate(FDOB, aValue);
    int month = DateTime::MonthOf(date);
    // A date early in a month belongs to the month before.
    if (DateTime::DayOf(date) < 10)
        month = month == 1 ? 12 : month - 1;
    FRetireMonth = month;
    DatesChanged();
}

void TRetirePersonBase::RecalcDates() const
{
    const TDateTime today = Clock::Today();
    FCurrentAge = CalcCurrAge(FDOB);
    FAgeAtHire = ValidHireDate(FDOE) ? CalculateAge(FDOE, FDOB) : 0.0;
    FEOYAgeCurrYear = RoundTo(CalculateAge(DateTime::EncodeDate(FCurrentYear, 12, 31), FDOB), 4);
    FRetireDate = CalcRetireDate(FDOB, FRetireAgeInt, FRetireMonth);
    FRetireAgeDbl = CalcRetireAge(FDOB, FRetireDate);
    FRetireYear = DateTime::YearOf(FRetireDate);
    FYearsUntilRetire = today < FRetireDate ? CalculateYears(today, FRetireDate) : 0.0;
    FRetireLifeExpectIRSTableValue = FLifeValues ? FLifeValues->GetLifeExpectancy(FRetireAgeDbl) : 0.0;

    const double years = std::max(0.0, RoundTo(TLifeExpectancyValues::CalcLifeExpectYears(
                                                    FRetireLifeExpectMethod, FRetireAgeDbl, FRetireLifeExpectAgeData,
                                                    FRetireLifeExpectAddYears, FRetireLifeExpectProb)
                                                    + FRetireLifeExpectOffset,
                                                2));
    TDateTime end = CalculateDate(FRetireDate, years);
    end = DateTime::DayOf(end) > 4 ? DateTime::EndOfTheMonth(end) : PrevMonthLastDay(end);
    FRetireMonths = MonthDiff(FRetireDate, end);
    FRetireLifeExpectYears = RoundTo(CalculateYears(FRetireDate, end), 2);
    FRetireLifeExpectYear = DateTime::YearOf(end);
    FCurrentLifeExpect = FRetireLifeExpectYears + FRetireAgeDbl - FCurrentAge;
    FRetireLifeExpectDate = DateTime::EndOfTheMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(FRetireDate), FRetireMonths));
    if (FRetireLifeExpectMethod != lemAge)
        FRetireLifeExpectAgeData = FRetireAgeDbl + FRetireLifeExpectYears;
    FDatesDirty = false;
}

// --- Change marking ----------------------------------------------------------

void TRetirePersonBase::Changed()
{
    FNeedsRecalc = true;
    for (TRetireAccount* act : FAccounts->List())
        act->Changed();
    if (!(FActMgr && FActMgr->IsUpdating()) && OnChanged)
        OnChanged(this);
}

void TRetirePersonBase::DatesChanged()
{
    if (FActMgr)
        FActMgr->DataChanged();
    FDatesDirty = true;
    if (FHasSpouse && FSpouse)
        FSpouse->FNeedsRecalc = true;
    Changed();
}

// --- Life expectancy ---------------------------------------------------------

void TRetirePersonBase::SetRetireLifeExpectMethod(TLifeExpectMethod aValue)
{
    if (aValue == FRetireLifeExpectMethod)
        return;
    FRetireLifeExpectMethod = aValue;
    DatesChanged();
}

void TRetirePersonBase::SetRetireLifeExpectOffset(double aValue)
{
    aValue = RoundTo(aValue, 2);
    if (aValue == FRetireLifeExpectOffset)
        return;
    FRetireLifeExpectOffset = aValue;
    DatesChanged();
}

void TRetirePersonBase::SetRetireLifeExpectAddYears(double aValue)
{
    if (aValue == FRetireLifeExpectAddYears)
        return;
    FRetireLifeExpectAddYears = aValue;
    if (FRetireLifeExpectMethod == lemIRSTablesPlusYears)
        DatesChanged();
}

double TRetirePersonBase::RetireLifeExpectAgeData() const
{
    if (FRetireLifeExpectMethod == lemAge)
        return RoundTo(FRetireLifeExpectAgeData + FRetireLifeExpectOffset, 2);
    return RoundTo(RetireAgeDbl() + RetireLifeExpectYears(), 2);
}

void TRetirePersonBase::SetRetireLifeExpectAgeData(double aValue)
{
    aValue = RoundTo(aValue, 2);
    if (aValue == FRetireLifeExpectAgeData)
        return;
    FRetireLifeExpectAgeData = aValue;
    DatesChanged();
}

void TRetirePersonBase::SetRetireLifeExpectProb(double aValue)
{
    if (aValue == FRetireLifeExpectProb)
        return;
    FRetireLifeExpectProb = aValue;
    if (FRetireLifeExpectMethod == lemPercentile)
        DatesChanged();
}

void TRetirePersonBase::IncLifeExpectDate()
{
    const TDateTime limit = PrevMonthLastDay(DateTime::IncYear(FDOB, 120));
    const TDateTime next = DateTime::EndOfTheMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(RetireLifeExpectDate()), 1));
    SetLifeExpectDate(std::min(limit, next));
}

void TRetirePersonBase::DecLifeExpectDate()
{
    const TDateTime prev = PrevMonthLastDay(RetireLifeExpectDate());
    const TDateTime floor = DateTime::EndOfTheMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(RetireDate()), 1));
    SetLifeExpectDate(std::max(prev, floor));
}

void TRetirePersonBase::SetLifeExpectDate(TDateTime aDate)
{
    const TDateTime current = RetireLifeExpectDate();
    switch (FRetireLifeExpectMethod) {
    case lemIRSTablesPlusYears: {
        const double years = CalculateAge(aDate - 4, current);
        FRetireLifeExpectAddYears += (aDate < current ? -years : years) - 4.0 / 365;
        break;
    }
    case lemAge:
        FRetireLifeExpectAgeData = RoundTo(CalculateAge(aDate - 4, FDOB), 2);
        break;
    case lemPercentile:
        // Kept as a percent, as the editors enter it and the projection reads it.
        FRetireLifeExpectProb =
            TLifeExpectancyValues::GetProbabilityOfLifeExpect(RetireAgeDbl(), CalculateAge(aDate + 4, FDOB)) * 100;
        break;
    default:
        throw EArgumentError(QStringLiteral("Unable to set life expectancy date when using \"%1\" life expectancy method [ID: %2]")
                                 .arg(LifeExpectMethodCaption(FRetireLifeExpectMethod))
                                 .arg(static_cast<int>(FRetireLifeExpectMethod)));
    }
    DatesChanged();
}

// --- Spouse ------------------------------------------------------------------

void TRetirePersonBase::SetSpousesDOB(TDateTime aValue)
{
    if (SetIfDiffers(FSpousesDOB, aValue))
        Changed();
}

double TRetirePersonBase::SpousesAge() const
{
    if (FHasSpouse && FSpouse)
        return FSpouse->CurrentAge();
    if (SpousesDOBValid())
        return RoundTo(CalculateAge(Clock::Today(), FSpousesDOB), 4);
    return 0.0;
}

double TRetirePersonBase::RetireSpouseAge() const
{
    TDateTime dob = 0;
    if (FHasSpouse && FSpouse)
        dob = FSpouse->DOB();
    else if (SpousesDOBValid())
        dob = FSpousesDOB;
    else
        return 0.0;
    return RoundTo(CalculateAge(RetireDate(), dob), 4);
}

double TRetirePersonBase::RetireSpouseLifeExpectIRSTableValue() const
{
    return FLifeValues ? FLifeValues->GetLifeExpectancy(RetireSpouseAge()) : 0.0;
}

#define ZQ_SET_CHANGED(Setter, Field, Type)          \
    void TRetirePersonBase::Setter(Type aValue)      \
    {                                                \
        if (aValue == Field)                         \
            return;                                  \
        Field = aValue;                              \
        Changed();                                   \
    }
ZQ_SET_CHANGED(SetCustomizeSpouseLifeExpect, FCustomizeSpouseLifeExpect, bool)
ZQ_SET_CHANGED(SetRetireSpouseLifeExpectMethod, FRetireSpouseLifeExpectMethod, TLifeExpectMethod)
ZQ_SET_CHANGED(SetRetireSpouseLifeExpectAddYears, FRetireSpouseLifeExpectAddYears, double)
ZQ_SET_CHANGED(SetRetireSpouseLifeExpectAgeData, FRetireSpouseLifeExpectAgeData, double)
ZQ_SET_CHANGED(SetRetireSpouseLifeExpectProb, FRetireSpouseLifeExpectProb, double)
#undef ZQ_SET_CHANGED

void TRetirePersonBase::SpouseLifeExpectancy()
{
    const bool linked = FHasSpouse && FSpouse;
    if (!linked && !SpousesDOBValid()) {
        FSpousesLifeExpect = FRetireSpouseLifeExpectYears = FRetireSpouseLifeExpectAgeCalc = 0;
        FRetireSpouseLifeExpectDate = 0;
        return;
    }
    const double s = SpousesAge();
    const double r = RetireSpouseAge();
    if (linked) {
        FSpousesDOB = FSpouse->DOB();
        FSpousesLifeExpect = FSpouse->CurrentLifeExpect();
        const TDateTime mine = RetireDate();
        const TDateTime theirs = FSpouse->RetireDate();
        const double d = theirs < mine ? -CalculateAge(mine, theirs) : CalculateAge(mine, theirs);
        FRetireSpouseLifeExpectYears = std::max(0.0, FSpouse->RetireLifeExpectYears() + d);
        FRetireSpouseLifeExpectAgeCalc = r + FRetireSpouseLifeExpectYears;
    } else {
        const bool custom = FCustomizeSpouseLifeExpect;
        const TLifeExpectMethod method = custom ? FRetireSpouseLifeExpectMethod : FRetireLifeExpectMethod;
        const double prob = custom ? FRetireSpouseLifeExpectProb : FRetireLifeExpectProb;
        const double add = custom ? FRetireSpouseLifeExpectAddYears : FRetireLifeExpectAddYears;
        const double ageData = custom ? FRetireSpouseLifeExpectAgeData : FRetireLifeExpectAgeData;
        FSpousesLifeExpect = TLifeExpectancyValues::CalcLifeExpectYears(method, s, ageData, add, prob);
        FRetireSpouseLifeExpectYears = TLifeExpectancyValues::CalcLifeExpectYears(method, r, ageData, add, prob);
    }
    if (s > 0) {
        FRetireSpouseLifeExpectAgeCalc = r + FRetireSpouseLifeExpectYears;
        const int months = static_cast<int>(std::ceil(12 * FRetireSpouseLifeExpectYears - 1e-9));
        FRetireSpouseLifeExpectDate = DateTime::EndOfTheMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(RetireDate()), months));
    }
}

// --- Pay and raises ----------------------------------------------------------

namespace {

bool MoneyDiffers(Currency a, Currency b) { return (a - b).Abs() > Currency(0.01); }

}  // namespace

void TRetirePersonBase::SetPayrollIncome(Currency aValue)
{
    if (!MoneyDiffers(aValue, FPayrollIncome))
        return;
    FPayrollIncome = aValue;
    Changed();
}

void TRetirePersonBase::SetAddIncome(Currency aValue)
{
    if (!MoneyDiffers(aValue, FAddIncome))
        return;
    FAddIncome = aValue;
    Changed();
}

void TRetirePersonBase::SetPayPerYear(int aValue)
{
    aValue = std::max(1, aValue);
    if (aValue == FPayPerYear)
        return;
    FPayPerYear = aValue;
    FPayPerYearInverse = 1.0 / aValue;
    FRaiseDirty = true;
    FPayDateSchedule[0].reset();
    FPayDateSchedule[1].reset();
    ComputeNextCheckNo();
    Changed();
}

void TRetirePersonBase::SetRaises(double aValue)
{
    if (aValue == FRaises)
        return;
    FRaises = aValue;
    FRaiseFactor = 1 + aValue / 100;
    FRaiseFactorInverse = 1 / FRaiseFactor;
    Changed();
}

void TRetirePersonBase::SetRaiseCheckNo(int aValue)
{
    aValue = std::clamp(aValue, 1, FPayPerYear);
    if (aValue == FRaiseCheckNo)
        return;
    FRaiseCheckNo = aValue;
    FRaiseDirty = true;
    Changed();
}

void TRetirePersonBase::SetRaiseMethod(TPreRetireRaiseMethod aValue)
{
    if (aValue == FRaiseMethod)
        return;
    FRaiseMethod = aValue;
    FRaiseDirty = true;
    Changed();
}

void TRetirePersonBase::SetRaiseStartDate(TDateTime aValue)
{
    if (aValue == FRaiseStartDate)
        return;
    FRaiseStartDate = aValue;
    FRaiseStartYear = DateTime::YearOf(aValue);
    Changed();
}

void TRetirePersonBase::SetPreRetireCOLA(double aValue)
{
    if (std::abs(aValue - FPreRetireCOLA) <= 0.0001)
        return;
    FPreRetireCOLA = aValue;
    Changed();
}

void TRetirePersonBase::SetRetireCOLA(double aValue)
{
    if (aValue == FRetireCOLA)
        return;
    FRetireCOLA = aValue;
    FRetireEffectiveCOLA = 1 + aValue / 100;
    Changed();
}

const TDateTimeList& TRetirePersonBase::PayDateSchedule(bool aLeapYear) const
{
    std::unique_ptr<TDateTimeList>& schedule = FPayDateSchedule[aLeapYear ? 1 : 0];
    if (!schedule) {
        schedule = std::make_unique<TDateTimeList>();
        schedule->CreateGenericYearSchedule(FPayPerYear, aLeapYear);
        std::vector<TPayMonthDay>& monthDays = FPayMonthDays[aLeapYear ? 1 : 0];
        monthDays.clear();
        // Any year of the schedule's length places its dates alike.
        const int sameLength = aLeapYear ? 2000 : 2001;
        const TDateTime jan1 = DateTime::EncodeDate(sameLength, 1, 1);
        for (int i = 0; i < schedule->Count(); ++i) {
            int y = 0, m = 0, d = 0;
            DateTime::DecodeDate(schedule->Dates(i), y, m, d);
            const int day = std::min(d, DateTime::DaysInAMonth(sameLength, m));
            monthDays.push_back({m, d, static_cast<int>(DateTime::EncodeDate(sameLength, m, day) - jan1)});
        }
    }
    return *schedule;
}

TDateTime TRetirePersonBase::CheckDate(int aYear, int aCheckNo) const
{
    const bool leap = DateTime::IsLeapYear(aYear);
    const TDateTimeList& schedule = PayDateSchedule(leap);
    if (schedule.Count() == 0)
        return DateTime::EncodeDate(aYear, 12, 31);
    const TPayMonthDay& generic =
        FPayMonthDays[leap ? 1 : 0][static_cast<std::size_t>(std::clamp(aCheckNo, 1, schedule.Count()) - 1)];
    // A year's income asks every pay date of the year: each is its place in the year from 1 January.
    TDateTime jan1 = 0;
    if (DateTime::TryEncodeDate(aYear, 1, 1, jan1))
        return jan1 + generic.DayOfYear;
    return DateTime::EncodeDate(aYear, generic.Month, std::min(generic.Day, DateTime::DaysInAMonth(aYear, generic.Month)));
}

void TRetirePersonBase::ComputeNextCheckNo()
{
    const TDateTime today = Clock::Today();
    const int year = DateTime::YearOf(today);
    int before = 0;
    for (int k = 1; k <= FPayPerYear && CheckDate(year, k) < today; ++k)
        ++before;
    FNextCheckNo = 1 + before;
}

void TRetirePersonBase::UpdateRaiseCache(int aYear) const
{
    const int year = aYear == 0 ? FCurrentYear : aYear;
    if (!FRaiseDirty && year == FRaiseCacheYear)
        return;
    FRaiseDate = CheckDate(std::max(year, 1900), FRaiseCheckNo);
    FRaiseMonth = DateTime::MonthOf(FRaiseDate);
    FRaiseDay = DateTime::DayOf(FRaiseDate);
    FRaiseDayOfTheYear = DateTime::DayOfTheYear(FRaiseDate);
    if (FRaiseDirty) {
        FHadRaiseThisYear = FRaiseCheckNo < FNextCheckNo;
        FRaiseOffsetYear = GetRaiseOffsetYear(FRaiseMethod, FHadRaiseThisYear);
        FRaiseDirty = false;
    }
    FRaiseCacheYear = year;
}

TDateTime TRetirePersonBase::GetRaiseDate(int aYear) const
{
    UpdateRaiseCache(aYear);
    return FRaiseDate;
}

bool TRetirePersonBase::AllowRaiseForYear(int aYear) const
{
    const int offset = RaiseOffsetYear();
    switch (FRaiseMethod) {
    case prrmEveryOtherYear:
        return aYear > FCurrentYear && (aYear - offset) % 2 == 0;
    case prrmEveryThirdYear:
        return aYear > FCurrentYear && (aYear - offset) % 3 == 0;
    case prrmWaitUntilDate:
        if (aYear != FRaiseStartYear)
            return aYear > FRaiseStartYear;
        return DateTime::DayOfTheYear(GetRaiseDate(aYear)) >= DateTime::DayOfTheYear(FRaiseStartDate);
    default:
        return true;
    }
}

bool TRetirePersonBase::AllowRaiseForDate(TDateTime aDate) const
{
    const int year = DateTime::YearOf(aDate);
    switch (FRaiseMethod) {
    case prrmEveryOtherYear:
        return (year - RaiseOffsetYear()) % 2 == 0;
    case prrmEveryThirdYear:
        return (year - RaiseOffsetYear()) % 3 == 0;
    case prrmWaitUntilDate:
        return aDate >= FRaiseStartDate;
    default:
        return true;
    }
}

namespace {

// Raise anniversaries after today through aDate; negative, counting those
// after aDate through today, when aDate lies before today.
int RaiseAnniversaries(TDateTime aDate, int aMonth, int aDay)
{
    const TDateTime today = Clock::Today();
    if (aDate > today)
        return CountDOYBetween(today + 1, aDate, aMonth, aDay);
    if (aDate < today)
        return -CountDOYBetween(aDate + 1, today, aMonth, aDay);
    return 0;
}

}  // namespace

Currency TRetirePersonBase::PaycheckIncomeForDate(TDateTime aDate) const
{
    Currency p = FPayrollIncome;
    if (FRaises <= 0)
        return p;
    const int n = std::clamp(RaiseAnniversaries(aDate, RaiseMonth(), RaiseDay()), -MaxWalkYears, MaxWalkYears);
    for (int i = 0; i < n; ++i)
        if (AllowRaiseForYear(FCurrentYear + i))
            p = RoundCents(p * FRaiseFactor);
    for (int i = 0; i < -n; ++i)
        p = RoundCents(p / FRaiseFactor);
    return p;
}

Currency TRetirePersonBase::MonthlyIncomeForDate(TDateTime aDate) const
{
    Currency m = FPayPerYear == 12 ? FPayrollIncome : RoundCents(FPayrollIncome * FPayPerYear / 12.0);
    if (FRaises <= 0 || aDate <= Clock::Today())
        return m;
    const int n = std::min(RaiseAnniversaries(aDate, RaiseMonth(), RaiseDay()), MaxWalkYears);
    for (int i = 0; i < n; ++i)
        if (AllowRaiseForYear(FCurrentYear + 1 + i))
            m = RoundCents(m * FRaiseFactor);
    return m;
}

Currency TRetirePersonBase::GetRetireMonthlyIncomeForDate(TDateTime aDate)
{
    Update();
    Currency m = FRetireMonthlyIncome;
    const int years = std::clamp(AgeAtDateIncl(FRetireDate, aDate), 0, MaxWalkYears);
    for (int i = 0; i < years; ++i)
        m = RoundCents(m * FRetireEffectiveCOLA);
    return m;
}

Currency TRetirePersonBase::AnnualIncomeForYear(int aYear) const
{
    const int retireYear = RetireYear();
    if (aYear > retireYear)
        return Currency();
    Currency p = PaycheckIncomeForDate(DateTime::EncodeDate(aYear, 1, 1));
    // No pay: every check below is a multiple of none.
    if (p == Currency())
        return p;
    const bool raise = FRaises > 0 && AllowRaiseForYear(aYear);
    if (aYear == retireYear) {
        // Check k is paid at the schedule's date k (its last for any later k),
        // each its place in the year from 1 January, ascending: the checks
        // paid are those through the retirement date, a run from the first.
        const TDateTime first = DateTime::EncodeDate(aYear, 1, 1);
        const TDateTime sinceFirst = RetireDate() - first;
        const std::span<const TPayMonthDay> days = PayMonthDays(DateTime::IsLeapYear(aYear));
        const int count = static_cast<int>(days.size());
        const TDateTime lastDay =
            count == 0 ? DateTime::EncodeDate(aYear, 12, 31) - first : days[static_cast<std::size_t>(count - 1)].DayOfYear;
        int paid = 0;
        if (lastDay <= sinceFirst) {
            paid = std::max(FPayPerYear, 0);
        } else {
            const int bound = std::min(count - 1, FPayPerYear);
            while (paid < bound && days[static_cast<std::size_t>(paid)].DayOfYear <= sinceFirst)
                ++paid;
        }
        // Equal checks before the raise check, equal raised checks from it on.
        const bool raised = raise && FRaiseCheckNo >= 1 && FRaiseCheckNo <= paid;
        const int before = raised ? FRaiseCheckNo - 1 : paid;
        Currency sum = p * before;
        if (raised)
            sum += RoundCents(p * FRaiseFactor) * (paid - before);
        return sum;
    }
    if (raise)
        return p * (FRaiseCheckNo - 1) + RoundCents(p * (FPayPerYear - FRaiseCheckNo + 1) * FRaiseFactor);
    return p * FPayPerYear;
}

Currency TRetirePersonBase::CalendarIncomeAfterDate(TDateTime aStartDate) const
{
    const TDateTime retire = RetireDate();
    if (retire < aStartDate)
        return Currency();
    const int year = DateTime::YearOf(aStartDate);
    const TDateTime end = year == RetireYear() ? retire : DateTime::EncodeDate(year, 12, 31);
    Currency p = PaycheckIncomeForDate(DateTime::EncodeDate(year, 1, 1));
    Currency sum;
    for (int k = 1; k <= FPayPerYear; ++k) {
        if (k == FRaiseCheckNo)
            p = RoundCents(p * FRaiseFactor);
        const TDateTime date = CheckDate(year, k);
        if (date >= aStartDate && date <= end)
            sum += p;
    }
    return sum;
}

// --- Recalculation -----------------------------------------------------------

void TRetirePersonBase::Update()
{
    if (FNeedsRecalc)
        Recalculate();
}

void TRetirePersonBase::IncomeAtRetirement()
{
    if (FRaises == 0) {
        FRetireAnnualIncome = FPayrollIncome * FPayPerYear;
        FRetireMonthlyIncome = RoundCents(FRetireAnnualIncome / 12.0);
        return;
    }
    Currency p = PaycheckIncomeForDate(RetireDate());
    const Currency m = FPayPerYear == 12 ? p : RoundCents(p * (FPayPerYear / 12.0));
    FRetireMonthlyIncome = RoundCents(m * (1 + ProrateYearSpan(FRaiseCheckNo, FPayPerYear, FRetireMonth, FRaises / 100)));

    // The pay of the last year of work, walking back from the last check.
    int check = FPayPerYear * FRetireMonth / 12;
    int year = RetireYear();
    if (check < 1) {
        check = FPayPerYear;
        --year;
    }
    Currency sum;
    for (int i = 0; i < FPayPerYear; ++i) {
        sum += p;
        if (check == FRaiseCheckNo && AllowRaiseForYear(year))
            p = RoundCents(p / FRaiseFactor);
        if (--check < 1) {
            check = FPayPerYear;
            --year;
        }
    }
    FRetireAnnualIncome = sum;
}

void TRetirePersonBase::Recalculate()
{
    if (FRecalculating)
        return;
    FRecalculating = true;
    try {
        UpdateYOS();
        SpouseLifeExpectancy();
        IncomeAtRetirement();
        FRetireValues.SetStartDate(RetireDate());
        FRetireValues.SetStartAge(RetireAgeDbl());
        FRetireValues.SetCount(RetireMonths() + 1);
        FRetireValues.Update();
    } catch (...) {
        FRecalculating = false;
        throw;
    }
    FRecalculating = false;
    FNeedsRecalc = false;
    if (OnRecalculated)
        OnRecalculated(this);
}

// --- Paychecks ---------------------------------------------------------------

int TRetirePersonBase::NumPaychecksLastWorkYear() const
{
    const int retireYear = RetireYear();
    const TDateTime retire = RetireDate();
    const TDateTime from = std::max(Clock::Today(), DateTime::EncodeDate(retireYear - 1, 12, 31));
    int count = 0;
    for (int k = 1; k <= FPayPerYear; ++k) {
        const TDateTime date = CheckDate(retireYear, k);
        if (date > from && date <= retire)
            ++count;
    }
    return count;
}

int TRetirePersonBase::PaychecksUntilRetire() const
{
    const int last = NumPaychecksLastWorkYear();
    if (Clock::Today() > DateTime::EncodeDate(RetireYear() - 1, 12, 31))
        return last;
    return last + FPayPerYear * (RetireYear() - FCurrentYear) - FNextCheckNo + 1;
}

Currency TRetirePersonBase::YTDIncome() const
{
    int before = 0;  // checks at the pay before this year's raise
    int current = 0;
    if (FYOSMethod == rymDateYOS || FDOEYear != FCurrentYear) {
        const int paid = FNextCheckNo - 1;
        if (paid >= FRaiseCheckNo && FRaises > 0) {
            before = FRaiseCheckNo - 1;
            current = paid - before;
        } else {
            current = paid;
        }
    } else {
        // Hired this year: only the checks on or after the hire date were paid.
        const TDateTime jan1 = DateTime::EncodeDate(FCurrentYear, 1, 1);
        TDateTimeList dates;
        dates.GenerateDateList(FPayPerYear, jan1, Clock::Today(), false);
        std::vector<TDateTime> paid;
        for (int i = 0; i < dates.Count(); ++i)
            paid.push_back(dates.Dates(i));
        if (!paid.empty() && paid.front() == jan1)
            paid.erase(paid.begin());
        const int count = static_cast<int>(paid.size());
        if (FRaises > 0 && count >= FRaiseCheckNo) {
            before = std::min(count, FRaiseCheckNo - 1);
            current = count - before;
        } else {
            current = count;
        }
        for (std::size_t i = 0; i < paid.size() && paid[i] < FDOE; ++i) {
            if (before > 0)
                --before;
            else
                --current;
        }
    }
    return RoundCents(FPayrollIncome / FRaiseFactor) * before + FPayrollIncome * current;
}

// --- Copy ----------------------------------------------------------------------

void TRetirePersonBase::AssignTo(TRetirePersonBase* aDest) const
{
    if (!aDest || aDest == this)
        return;
    TRetirePersonBase& d = *aDest;
    d.FClientSpouse = FClientSpouse;
    d.FFirstName = FFirstName;
    d.FHasSpouse = FHasSpouse;
    d.FDOB = FDOB;
    d.FDOBGiven = FDOBGiven;
    d.FBirthYear = FBirthYear;
    d.FBirthMonth = FBirthMonth;
    d.FRMDYear = FRMDYear;
    d.FSSFRA = FSSFRA;
    d.FDOE = FDOE;
    d.FDOEYear = FDOEYear;
    d.FDOEMonth = FDOEMonth;
    d.FRetireAgeInt = FRetireAgeInt;
    d.FRetireMonth = FRetireMonth;
    d.FPreRetireCOLA = FPreRetireCOLA;
    d.FRetireCOLA = FRetireCOLA;
    d.FRetireEffectiveCOLA = FRetireEffectiveCOLA;

    d.FDatesDirty = FDatesDirty;
    d.FRetireDate = FRetireDate;
    d.FRetireAgeDbl = FRetireAgeDbl;
    d.FRetireYear = FRetireYear;
    d.FCurrentAge = FCurrentAge;
    d.FEOYAgeCurrYear = FEOYAgeCurrYear;
    d.FYearsUntilRetire = FYearsUntilRetire;
    d.FAgeAtHire = FAgeAtHire;
    d.FRetireLifeExpectDate = FRetireLifeExpectDate;
    d.FRetireLifeExpectYears = FRetireLifeExpectYears;
    d.FRetireLifeExpectYear = FRetireLifeExpectYear;
    d.FCurrentLifeExpect = FCurrentLifeExpect;
    d.FRetireMonths = FRetireMonths;
    d.FRetireLifeExpectAgeData = FRetireLifeExpectAgeData;

    d.FRetireLifeExpectMethod = FRetireLifeExpectMethod;
    d.FRetireLifeExpectOffset = FRetireLifeExpectOffset;
    d.FRetireLifeExpectAddYears = FRetireLifeExpectAddYears;
    d.FRetireLifeExpectProb = FRetireLifeExpectProb;

    d.FSpousesDOB = FSpousesDOB;
    d.FCustomizeSpouseLifeExpect = FCustomizeSpouseLifeExpect;
    d.FRetireSpouseLifeExpectMethod = FRetireSpouseLifeExpectMethod;
    d.FRetireSpouseLifeExpectAddYears = FRetireSpouseLifeExpectAddYears;
    d.FRetireSpouseLifeExpectAgeData = FRetireSpouseLifeExpectAgeData;
    d.FRetireSpouseLifeExpectProb = FRetireSpouseLifeExpectProb;
    d.FSpousesLifeExpect = FSpousesLifeExpect;
    d.FRetireSpouseLifeExpectYears = FRetireSpouseLifeExpectYears;
    d.FRetireSpouseLifeExpectAgeCalc = FRetireSpouseLifeExpectAgeCalc;
    d.FRetireSpouseLifeExpectDate = FRetireSpouseLifeExpectDate;

    d.FYOSMethod = FYOSMethod;
    d.FYOSDate = FYOSDate;
    d.FYOSThroughDate = FYOSThroughDate;
    d.FPlanHistory->Assign(*FPlanHistory);

    d.FPayrollIncome = FPayrollIncome;
    d.FAddIncome = FAddIncome;
    d.FAddIncomeChecks->Assign(*FAddIncomeChecks);
    if (d.FPayPerYear != FPayPerYear) {
        // The destination's pay dates belong to its old frequency.
        d.FPayDateSchedule[0].reset();
        d.FPayDateSchedule[1].reset();
    }
    d.FPayPerYear = FPayPerYear;
    d.FPayPerYearInverse = FPayPerYearInverse;
    d.FNextCheckNo = FNextCheckNo;
    d.FRaises = FRaises;
    d.FRaiseFactor = FRaiseFactor;
    d.FRaiseFactorInverse = FRaiseFactorInverse;
    d.FRaiseCheckNo = FRaiseCheckNo;
    d.FRaiseMethod = FRaiseMethod;
    d.FRaiseStartDate = FRaiseStartDate;
    d.FRaiseStartYear = FRaiseStartYear;
    d.FRaiseDirty = FRaiseDirty;
    d.FRaiseCacheYear = FRaiseCacheYear;
    d.FRaiseDate = FRaiseDate;
    d.FRaiseMonth = FRaiseMonth;
    d.FRaiseDay = FRaiseDay;
    d.FRaiseDayOfTheYear = FRaiseDayOfTheYear;
    d.FRaiseOffsetYear = FRaiseOffsetYear;
    d.FHadRaiseThisYear = FHadRaiseThisYear;

    d.FNeedsRecalc = FNeedsRecalc;
    d.FRetireAnnualIncome = FRetireAnnualIncome;
    d.FRetireMonthlyIncome = FRetireMonthlyIncome;
    d.FRetireValues.Assign(FRetireValues);
}
