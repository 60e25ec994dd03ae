#include "calculators/college/CollegeFundingClass.h"

#include "calculators/college/SetupCollege.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "platform/report/ReportDates.h"

#include <QDate>

#include <algorithm>
#include <cmath>

using namespace DateTime;

ZARQ_DECLARE_EXCEPTION(ECollegeFundingError, Exception)

namespace {

struct TCollegeExpenseMethodInfo
{
    const char* Text;
    int PaymentsPerYear; // the share of the annual cost is its inverse
    int MonthsBetween;
    bool FirstNineMonthsOnly;
};

constexpr TCollegeExpenseMethodInfo CollegeExpenseMethods[] = {
    {"Annually", 1, 12, false},
    {"Bi-Annually", 2, 6, false},
    {"Quarterly, First 3 Quarters", 3, 3, true},
    {"Quarterly", 4, 3, false},
    {"Monthly Over 9 Months", 9, 1, true},
    {"Monthly", 12, 1, false},
};

// A setter keeps the old value when the new one is within the tolerance.
void CollegeStoreIfDiffers(double& aField, double aValue, double aTolerance)
{
    if (std::fabs(aField - aValue) > aTolerance)
        aField = aValue;
}
void CollegeStoreIfDiffers(Currency& aField, Currency aValue)
{
    if ((aField - aValue).Abs() > Currency::FromRaw(100)) // 0.01
        aField = aValue;
}

int CollegeDay(TDateTime aDate) { return static_cast<int>(std::trunc(aDate)); }

// September 1 dates in [aFrom, aTo]: the days on which college costs rise.
int CostSteps(TDateTime aFrom, TDateTime aTo) { return aFrom > aTo ? 0 : CountDOYBetween(aFrom, aTo, 9, 1); }

} // namespace

QString CollegeConfigOptionText(TCollegeFudingConfigOption aOption)
{
    static const char* const texts[] = {"Configure Each Student", "Average Values", "Manual Values"};
    return QString::fromLatin1(texts[aOption]);
}

QString CollegeFundingMethodText(TCollegeFundingMethod aMethod)
{
    return aMethod == cfmManualEntry ? QStringLiteral("Manual Entry") : QStringLiteral("Average Values");
}

QString CollegeExpenseMethodText(TCollegeExpenseMethod aMethod)
{
    return QString::fromLatin1(CollegeExpenseMethods[aMethod].Text);
}

TDateTime DefaultEnrollmentDate(TDateTime aDOB)
{
    TDateTime d = IncMonth(DateOf(aDOB), 216);
    if (MonthOf(d) >= 10)
        d = IncMonth(d, 12);
    const TDateTime september = EncodeDate(YearOf(d), 9, 1);
    return std::max(september, Clock::Today() + 1);
}

// ---- students

Currency TStudentExpenses::ExpensesForDateRange(int aStartDate, int aEndDate) const
{
    // Sums every payment in the range: the first row may hold two payments.
    Currency sum;
    for (const TStudentExpense& e : FItems)
        if (e.Date >= aStartDate && e.Date <= aEndDate)
            sum += e.Expense;
    return sum;
}

void TCollegeStudent::SetEnrollmentYears(double aValue) { CollegeStoreIfDiffers(FEnrollmentYears, aValue, 0.01); }

void TCollegeStudent::SetPercentToPay(double aValue) { CollegeStoreIfDiffers(FPercentToPay, aValue, 0.0001); }

void TCollegeStudent::SetAnnualCost(Currency aValue) { CollegeStoreIfDiffers(FAnnualCost, aValue); }

void TCollegeStudent::SetCurrentBalance(Currency aValue) { CollegeStoreIfDiffers(FCurrentBalance, aValue); }

int TCollegeStudent::EndDate() const { return CollegeDay(CalculateDate(EnrollmentDate, FEnrollmentYears)); }

double TCollegeStudent::CurrentAgeCalc() const { return CalculateAge(DOB, Clock::Today()); }

double TCollegeStudent::EnrollmentAgeCalc() const
{
    return CalculateAge(DOB, std::max<TDateTime>(Clock::Today(), EnrollmentDate));
}

double TCollegeStudent::YearsToEntranceCalc() const
{
    return CalculateAge(Clock::Today(), std::max<TDateTime>(Clock::Today(), EnrollmentDate));
}

bool TCollegeStudent::UsesCollegeType() const
{
    const TCollegeFudingConfigOption config = FCollegeFunding ? FCollegeFunding->CostConfig : cfcoAverageValues;
    if (config == cfcoCustomizeEach)
        return CostMethod == cfmAverageValues;
    return config == cfcoAverageValues;
}

bool TCollegeStudent::CheckData(QStringList* aMessages) const
{
    bool problem = false;
    auto note = [&](const char* aText) {
        problem = true;
        if (aMessages)
            aMessages->append(QString::fromLatin1(aText));
    };
    if (FEnrollmentYears < 1)
        note("Enrollment years less than a year");
    if (!UsesCollegeType() && FAnnualCost <= Currency())
        note("Annual Cost is zero or less");
    return problem;
}

namespace {
QString CollegeStudentSection(int aID) { return QStringLiteral("Student%1").arg(aID); }
Currency CollegeReadDollars(const TMemIniFile& aINI, const QString& aSection, const QString& aKey, Currency aDefault)
{
    return Currency(aINI.ReadFloat(aSection, aKey, aDefault.ToDouble()));
}
} // namespace

void TCollegeStudent::LoadFromINIFile(int aID, const TMemIniFile& aINI, int aCollegeTypeID)
{
    ID = aID;
    const QString s = CollegeStudentSection(aID);
    Name = aINI.ReadString(s, QStringLiteral("Name"), Name);
    DOB = aINI.ReadInteger(s, QStringLiteral("DOB"), DOB);
    CollegeName = aINI.ReadString(s, QStringLiteral("College"), CollegeName);
    EnrollmentDate = aINI.ReadInteger(s, QStringLiteral("EnrollmentDate"), EnrollmentDate);
    const int method = aINI.ReadInteger(s, QStringLiteral("CostMethod"), CostMethod);
    CostMethod = method == cfmManualEntry ? cfmManualEntry : cfmAverageValues;
    CollegeTypeID = aINI.ReadInteger(s, QStringLiteral("CollegeType"), aCollegeTypeID);
    SetEnrollmentYears(aINI.ReadFloat(s, QStringLiteral("EnrollmentYears"), FEnrollmentYears));
    SetAnnualCost(CollegeReadDollars(aINI, s, QStringLiteral("AnnualCosts"), FAnnualCost));
    SetPercentToPay(aINI.ReadFloat(s, QStringLiteral("PercentToPay"), FPercentToPay));
    SetCurrentBalance(CollegeReadDollars(aINI, s, QStringLiteral("CurrBalance"), FCurrentBalance));
}

QString TCollegeStudent::SaveToINIFile(int aID, TMemIniFile& aINI) const
{
    const QString s = CollegeStudentSection(aID);
    aINI.WriteString(s, QStringLiteral("Name"), Name);
    aINI.WriteInteger(s, QStringLiteral("DOB"), DOB);
    aINI.WriteString(s, QStringLiteral("College"), CollegeName);
    aINI.WriteInteger(s, QStringLiteral("EnrollmentDate"), EnrollmentDate);
    aINI.WriteInteger(s, QStringLiteral("CostMethod"), CostMethod);
    aINI.WriteInteger(s, QStringLiteral("CollegeType"), CollegeTypeID);
    aINI.WriteFloat(s, QStringLiteral("EnrollmentYears"), FEnrollmentYears);
    aINI.WriteFloat(s, QStringLiteral("AnnualCosts"), FAnnualCost.ToDouble());
    aINI.WriteFloat(s, QStringLiteral("PercentToPay"), FPercentToPay);
    aINI.WriteFloat(s, QStringLiteral("CurrBalance"), FCurrentBalance.ToDouble());
    return s;
}

TCollegeStudent* TCollegeStudents::Add(std::unique_ptr<TCollegeStudent> aStudent)
{
    aStudent->SetOwner(FCollegeFunding);
    FItems.push_back(std::move(aStudent));
    return FItems.back().get();
}

TCollegeStudent* TCollegeStudents::ByID(int aID) const
{
    for (const auto& s : FItems)
        if (s->ID == aID)
            return s.get();
    return nullptr;
}

int TCollegeStudents::IndexByName(const QString& aName) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->Name.compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TCollegeStudents::GetNewStudentName() const
{
    const QString base = QStringLiteral("Student Name");
    if (IndexByName(base) < 0)
        return base;
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1 #%2").arg(base).arg(n);
        if (IndexByName(name) < 0)
            return name;
    }
}

TCollegeStudent* TCollegeStudents::CreateNewStudent(int aID)
{
    if (aID < 0) {
        int largest = 1;
        for (const auto& s : FItems)
            largest = std::max(largest, s->ID);
        aID = largest + 1;
    }
    auto s = std::make_unique<TCollegeStudent>(FCollegeFunding);
    s->Name = GetNewStudentName();
    TDateTime dob = Config().Get<TDefaultSetup>().ChildDOB;
    if (dob <= 0)
        dob = IncYear(Clock::Today(), -10);
    s->DOB = CollegeDay(dob);
    s->EnrollmentDate = CollegeDay(DefaultEnrollmentDate(s->DOB));
    s->CollegeName = QStringLiteral("College Name");
    s->ID = aID;
    s->CollegeTypeID = FCollegeFunding ? FCollegeFunding->Config().DefaultCollegeTypeID() : -1;
    return Add(std::move(s));
}

bool TCollegeStudents::HasErrors() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& s) { return s->CheckData(nullptr); });
}

Currency TCollegeStudents::ExpensesForDateRange(int aStartDate, int aEndDate) const
{
    Currency sum;
    for (const auto& s : FItems)
        sum += s->Expesnes().ExpensesForDateRange(aStartDate, aEndDate);
    return sum;
}

int TCollegeStudents::GetEndDate() const
{
    int end = CollegeDay(Clock::Today());
    for (const auto& s : FItems)
        end = std::max(end, s->EndDate());
    return end;
}

void TCollegeStudents::Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }

// ---- savings events and rows

bool TCollegeSavingsEvents::GetSavingsForDate(TDateTime aDate, Currency& aSavings, TDateTime& aEventDate) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (it->Date <= aDate) {
            aSavings = it->MonthlySavings;
            aEventDate = it->Date;
            return true;
        }
    return false;
}

void TCollegeCashFlow::AddValues(const TCollegeCashFlow& aRow)
{
    Expense += aRow.Expense;
    ProposedDeposit += aRow.ProposedDeposit;
    CurrentDeposit += aRow.CurrentDeposit;
}

void TCollegeCashFlow::AssignBalances(const TCollegeCashFlow& aRow)
{
    ProposedBalance = aRow.ProposedBalance;
    CurrentBalance = aRow.CurrentBalance;
}

void TCollegeCashFlow::Assign(const TCollegeCashFlow& aRow)
{
    Date = aRow.Date;
    Year = aRow.Year;
    Expense = aRow.Expense;
    CurrentDeposit = aRow.CurrentDeposit;
    ProposedDeposit = aRow.ProposedDeposit;
    ProposedBalance = aRow.ProposedBalance;
    CurrentBalance = aRow.CurrentBalance;
}

TCollegeCashFlow& TCollegeCashFlows::Add(TDateTime aDate)
{
    TCollegeCashFlow row;
    row.Date = aDate;
    row.Year = YearOf(aDate);
    FItems.push_back(row);
    return FItems.back();
}

void TCollegeCashFlows::ClearTrainingZeroExpenses()
{
    while (!FItems.empty() && FItems.back().Expense <= Currency())
        FItems.pop_back();
}

void TCollegeCashFlows::Duplicate(const TCollegeCashFlows& aSource)
{
    FItems.clear();
    for (const TCollegeCashFlow& r : aSource.FItems) {
        TCollegeCashFlow copy;
        copy.Assign(r);
        FItems.push_back(copy);
    }
}

int TCollegeCashFlows::FirstExpenseIndex() const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].Expense > Currency())
            return i;
    return -1;
}

int TCollegeCashFlows::GetLowMonthIdx(int aStartIndex) const
{
    const int n = Count();
    if (aStartIndex > n - 1)
        return -1;
    const Currency margin = Currency::FromRaw(500); // 0.05
    int r = aStartIndex;
    Currency threshold = FItems[n - 1].ProposedBalance - margin;
    for (int k = n - 2; k >= aStartIndex; --k)
        if (FItems[k].ProposedBalance < threshold) {
            r = k;
            threshold = FItems[k].ProposedBalance - margin;
        }
    return r;
}

Currency TCollegeCashFlows::TotalExpenses() const
{
    Currency sum;
    for (const TCollegeCashFlow& r : FItems)
        sum += r.Expense;
    return sum;
}

// ---- the calculation

TCollegeFundingCalc::TCollegeFundingCalc(TCollegeSetup* aConfig)
    : FConfig(aConfig ? aConfig : &CollegeSetup()), FStudents(this)
{
}

void TCollegeFundingCalc::SetRateOfReturn(double aValue) { CollegeStoreIfDiffers(FSavingsRate, aValue, 0.0001); }

void TCollegeFundingCalc::SetCOLA(double aValue) { CollegeStoreIfDiffers(FCOLA, aValue, 0.0001); }

void TCollegeFundingCalc::SetAnnIncMonthlySavings(double aValue) { CollegeStoreIfDiffers(FAnnIncMonthlySavings, aValue, 0.0001); }

void TCollegeFundingCalc::SetBalance(Currency aValue) { CollegeStoreIfDiffers(FBalance, aValue); }

void TCollegeFundingCalc::SetMonthlySavings(Currency aValue) { CollegeStoreIfDiffers(FMonthlySavings, aValue); }

void TCollegeFundingCalc::SetAnnIncMonthID(int aValue)
{
    if (aValue >= 0 && aValue <= 11)
        FAnnIncMonth = aValue;
}

void TCollegeFundingCalc::Clear()
{
    FStudents.Clear();
    CostConfig = cfcoAverageValues;
    FSavingsRate = 7.0;
    FCurrentlyFunded = false;
    FCurrentFinalBalance = Currency();
}

void TCollegeFundingCalc::CreateDefaults()
{
    Clear();
    FStudents.CreateNewStudent(1);
}

void TCollegeFundingCalc::Calculate()
{
    FAddSavings.Clear();
    FAddSavings12Months.Clear();
    FMonthlyCashFlow.Clear();
    FAnnualCashFlow.Clear();
    FWaitMonths = 0;
    ValidateStudents();
    if (!FErrorMsgs.isEmpty())
        return;
    for (int i = 0; i < FStudents.Count(); ++i)
        BuildSchedule(*FStudents[i]);
    BuildMonthlyTable();
    try {
        CalcAddSavings();
    } catch (const ECollegeFundingError& e) {
        FAddSavings.Clear();
        FAddSavings12Months.Clear();
        FWaitMonths = 0;
        FErrorMsgs.append(e.Message());
        return;
    }
    BuildAnnualTable();
}

void TCollegeFundingCalc::ValidateStudents()
{
    FErrorMsgs.clear();
    if (CostConfig == cfcoManualEntry)
        return;
    for (int i = 0; i < FStudents.Count(); ++i) {
        const TCollegeStudent& s = *FStudents[i];
        if (s.UsesCollegeType() && !FConfig->CollegeTypes().IDExists(s.CollegeTypeID))
            FErrorMsgs.append(QStringLiteral("College type not found for %1").arg(s.Name));
        s.CheckData(&FErrorMsgs);
    }
}

long double TCollegeFundingCalc::BaseCost(const TCollegeStudent& aStudent, int& aBaseYear) const
{
    if (aStudent.UsesCollegeType()) {
        aBaseYear = FConfig->DefaultBaseYear;
        return FConfig->CollegeTypes().ExpenseByID(aStudent.CollegeTypeID);
    }
    aBaseYear = FConfig->CustomBaseYear;
    return aStudent.AnnualCost().ToExtended();
}

Currency TCollegeFundingCalc::CurrentAnnualCost(const TCollegeStudent& aStudent) const
{
    int baseYear = 0;
    const long double cost = BaseCost(aStudent, baseYear);
    const long double g = 1.0L + FCOLA / 100.0L;
    return CentsHalfEven(cost * std::pow(g, CostSteps(EncodeDate(baseYear, 9, 2), Clock::Today())));
}

void TCollegeFundingCalc::BuildSchedule(TCollegeStudent& aStudent)
{
    // A yearly rise as entered makes exact half cents: to the even cent.
    const long double g = 1.0L + FCOLA / 100.0L;
    int baseYear = 0;
    const long double cost = BaseCost(aStudent, baseYear);
    const TDateTime e = aStudent.EnrollmentDate;
    const TDateTime september2 = EncodeDate(baseYear, 9, 2);
    long double factor = aStudent.PercentToPay() / 100.0L;
    if (e > september2)
        factor *= std::pow(g, CostSteps(september2, e));
    const Currency c(cost * factor);
    const TCollegeExpenseMethodInfo& method = CollegeExpenseMethods[ExpenseMethod];
    Currency a = CentsHalfEven(c.ToExtended() / method.PaymentsPerYear);

    TStudentExpenses& list = aStudent.Expesnes();
    list.Clear();
    TDateTime d = e;
    const int m0 = MonthOf(e);
    const int last = aStudent.EndDate();
    while (d < last) {
        const int k = ((MonthOf(d) - m0) % 12 + 12) % 12;
        if (!method.FirstNineMonthsOnly || k < 9)
            list.AddExpense(CollegeDay(d), a);
        const TDateTime next = std::trunc(IncMonth(d, method.MonthsBetween));
        if (CostSteps(d + 1, next) > 0)
            a = CentsHalfEvenOf(a, g);
        d = next;
    }
}

void TCollegeFundingCalc::BuildMonthlyTable()
{
    TDateTime s = StartOfTheMonth(Clock::Today());
    TDateTime t = IncMonth(s, 1);
    const int last = FStudents.GetEndDate();
    while (t <= last) {
        FMonthlyCashFlow.Add(t).Expense = FStudents.ExpensesForDateRange(CollegeDay(s), CollegeDay(t));
        s = t + 1;
        t = IncMonth(t, 1);
    }
    FMonthlyCashFlow.ClearTrainingZeroExpenses();
}

namespace {

enum class TCollegeWriter { None, Current, Proposed };

struct TCollegeSimulation
{
    double RateOfReturn;
    double AnnIncMonthlySavings;
    int AnnIncMonth; // 1 to 12
    Currency Balance;

    Currency Run(TCollegeCashFlows& aRows, TCollegeSavingsEvents& aEvents, bool aToTheEnd, TCollegeWriter aWriter,
                 Currency aAmount) const
    {
        aEvents.Last().MonthlySavings = aAmount;
        const long double gs = 1.0L + AnnIncMonthlySavings / 100.0L;
        const long double q = std::pow(1.0L + RateOfReturn / 100.0L, 1.0L / 12.0L);
        Currency b = Balance;
        for (int i = 0; i < aRows.Count(); ++i) {
            TCollegeCashFlow& row = aRows[i];
            Currency d;
            TDateTime de = 0;
            if (!aEvents.GetSavingsForDate(row.Date, d, de))
                throw ECollegeFundingError(
                    QStringLiteral("Unable to find college savings value for date: ") + ReportDateText(row.Date));
            if (gs > 1.0L && de <= row.Date) {
                const int n = CountDOYBetween(de, row.Date, static_cast<std::uint16_t>(AnnIncMonth), 1);
                if (n > 0)
                    d = CentsHalfEvenOf(d, std::pow(gs, n));
            }
            if (b > Currency())
                b = CentsHalfEven(b.ToExtended() * q);
            b += d;
            if (row.Expense > Currency())
                b -= row.Expense;
            if (aWriter == TCollegeWriter::Current) {
                row.CurrentDeposit = d;
                row.CurrentBalance = b;
            } else if (aWriter == TCollegeWriter::Proposed) {
                row.ProposedDeposit = d;
                row.ProposedBalance = b;
            }
            if (!aToTheEnd && b < Currency())
                break;
        }
        return b;
    }
};

} // namespace

bool TCollegeFundingCalc::SolveLastEvent(TCollegeCashFlows& aRows, TCollegeSavingsEvents& aEvents)
{
    const TCollegeSimulation sim{FSavingsRate, FAnnIncMonthlySavings, FAnnIncMonth + 1, FBalance};
    if (sim.Run(aRows, aEvents, false, TCollegeWriter::Proposed, Currency()) > Currency())
        return true;
    Currency lo;
    Currency hi = std::max(Currency(), aRows.TotalExpenses() - FBalance);
    const QString failure = QStringLiteral("Unable to find the monthly savings that fund college");
    int growths = 0;
    while (sim.Run(aRows, aEvents, false, TCollegeWriter::None, hi) < Currency()) {
        if (++growths > MaxUpperBoundGrowths)
            throw ECollegeFundingError(failure);
        hi = CentsHalfEven((hi + Currency(100)).ToExtended() * 1.5L);
    }
    const Currency cent = Currency::FromRaw(190); // stop once a cent or less apart
    int rounds = 0;
    while (hi - lo > cent) {
        if (++rounds > MaxBisectionRounds)
            throw ECollegeFundingError(failure);
        const Currency mid = CentsHalfEven((hi + lo).ToExtended() * 0.5L);
        if (sim.Run(aRows, aEvents, false, TCollegeWriter::None, mid) < Currency())
            lo = mid;
        else
            hi = mid;
    }
    sim.Run(aRows, aEvents, false, TCollegeWriter::Proposed, hi);
    return false;
}

// Adds tiers from row aStart on, each after the lowest point of the previous
// solution, while a level amount would leave more than 100.00 at the end.
void TCollegeFundingCalc::FindTiers(TCollegeCashFlows& aRows, TCollegeSavingsEvents& aEvents, int aStart, bool& aFunded)
{
    int i = aStart;
    int last = aRows.Count() - 1;
    TDateTime s = aRows.Count() > 0 ? aRows[std::min(i, last)].Date : Clock::Today();
    const Currency tierMargin(100);
    do {
        aEvents.Add(s, Currency());
        aFunded = SolveLastEvent(aRows, aEvents);
        if (aRows.Count() == 0)
            last = -1;
        else if (aRows.Last().ProposedBalance > tierMargin)
            i = aRows.GetLowMonthIdx(i + 1) + 1;
        else
            i = last;
        if (i >= 1 && i <= last)
            s = aRows[i].Date;
    } while (!(i >= last || aFunded));
}

void TCollegeFundingCalc::CalcAddSavings()
{
    FAddSavings.Clear();
    FAddSavings12Months.Clear();
    const TDateTime start = FMonthlyCashFlow.Count() > 0 ? FMonthlyCashFlow[0].Date : Clock::Today();

    // The current scenario: today's monthly savings to the end.
    FAddSavings.Add(start, Currency());
    const TCollegeSimulation sim{FSavingsRate, FAnnIncMonthlySavings, FAnnIncMonth + 1, FBalance};
    sim.Run(FMonthlyCashFlow, FAddSavings, true, TCollegeWriter::Current, FMonthlySavings);
    FCurrentlyFunded = FMonthlyCashFlow.Count() > 0 && FMonthlyCashFlow.Last().CurrentBalance >= Currency();
    FCurrentFinalBalance = FCurrentlyFunded ? FMonthlyCashFlow.Last().CurrentBalance : Currency();

    FAddSavings.Clear();
    bool funded = false;
    FindTiers(FMonthlyCashFlow, FAddSavings, 0, funded);
    if (FMonthlyCashFlow.Count() == 0)
        FAddSavings[0].Date = Clock::Today();

    for (int i = 0; i < FMonthlyCashFlow.Count(); ++i) {
        FMonthlyCashFlow[i].WaitDeposit = Currency();
        FMonthlyCashFlow[i].WaitBalance = Currency();
    }
    FWaitMonths = 0;
    if (funded)
        return;
    const int w = std::min(FMonthlyCashFlow.FirstExpenseIndex(), 12);
    if (w <= 1)
        return;
    FWaitMonths = w;
    TCollegeCashFlows t;
    t.Duplicate(FMonthlyCashFlow);
    FAddSavings12Months.Add(t[0].Date, FMonthlySavings);
    bool waitFunded = false;
    FindTiers(t, FAddSavings12Months, w, waitFunded);
    for (int i = 0; i < t.Count(); ++i) {
        FMonthlyCashFlow[i].WaitDeposit = t[i].ProposedDeposit;
        FMonthlyCashFlow[i].WaitBalance = t[i].ProposedBalance;
    }
}

void TCollegeFundingCalc::BuildAnnualTable()
{
    const int n = FMonthlyCashFlow.Count();
    for (int i = 0; i < n; ++i) {
        const TCollegeCashFlow& m = FMonthlyCashFlow[i];
        if (FAnnualCashFlow.Count() == 0 || FAnnualCashFlow.Last().Year != m.Year)
            FAnnualCashFlow.Add(EncodeDate(m.Year, 12, 31));
        TCollegeCashFlow& a = FAnnualCashFlow.Last();
        a.AddValues(m);
        if (MonthOf(m.Date) == 12 || i == n - 1)
            a.AssignBalances(m);
    }
}

QString TCollegeFundingCalc::WaitPeriodDescrip() const
{
    const QString pattern = QStringLiteral("Wait Before Savings: Monthly Savings Starting in %1");
    switch (FWaitMonths) {
    case 0: return pattern.arg(QStringLiteral("Immediately"));
    case 1: return pattern.arg(QStringLiteral("1 Nonth"));
    case 12: return pattern.arg(QStringLiteral("One Year"));
    default: return pattern.arg(QStringLiteral("%1 Months").arg(FWaitMonths));
    }
}

QString TCollegeFundingCalc::WaitPeriodLongDescrip() const
{
    const QString pattern = QStringLiteral("Wait Before Savings: Monthly Savings if you wait %1 before altering savings");
    switch (FWaitMonths) {
    case 0: return QStringLiteral("Wait Before Savings: Monthly Savings Starting in %1").arg(QStringLiteral("immediately"));
    case 1: return pattern.arg(QStringLiteral("1 month"));
    case 12: return pattern.arg(QStringLiteral("1 year"));
    default: return pattern.arg(QStringLiteral("%1 months").arg(FWaitMonths));
    }
}

bool TCollegeFundingCalc::MoreThanOneSavingsTier() const
{
    return FAddSavings.Count() > 1 || FAddSavings12Months.Count() > 2;
}
