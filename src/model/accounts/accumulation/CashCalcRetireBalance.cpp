#include "model/accounts/accumulation/CashCalcRetireBalance.h"

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActTxs.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/model/ContributionLimits.h"
#include "model/accounts/accumulation/KeptAccumRun.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/paycheck/PayrollTaxes.h"

#include <algorithm>
#include <cmath>

// ---- TActAccumulators -----------------------------------------------------

bool TActAccumulators::Dirty() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const TBaseActAccumulator* a) { return a->Dirty; });
}

bool TActAccumulators::HasLoan() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const TBaseActAccumulator* a) { return a->HasLoan(); });
}

bool TActAccumulators::RequiresAge() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const TBaseActAccumulator* a) { return a->RequiresAge; });
}

bool TActAccumulators::SSWBRequired() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const TBaseActAccumulator* a) { return a->SSWBRequired; });
}

double TActAccumulators::MaxYOSRequired() const
{
    double result = 0;
    for (const TBaseActAccumulator* a : FItems)
        result = std::max(result, a->MaxYOSRequired);
    return result;
}

TDateTime TActAccumulators::InitialDate() const
{
    if (!FItems.empty() && FItems.front()->InitialDate() > 0)
        return FItems.front()->InitialDate();
    return GetDefaultBalanceDate();
}

TDateTime TActAccumulators::GetDefaultBalanceDate()
{
    return std::floor(Clock::Today()) - 1;
}

namespace {

// A stable sort that leaves a list already in order alone, as the sort would,
// without the buffer it takes: most runs have one or two accumulators in order.
template <class TKey>
void SortAccumulatorsBy(std::vector<TBaseActAccumulator*>& aItems, TKey aKey)
{
    const auto less = [&aKey](const TBaseActAccumulator* l, const TBaseActAccumulator* r) {
        return aKey(l) < aKey(r);
    };
    if (!std::is_sorted(aItems.begin(), aItems.end(), less))
        std::stable_sort(aItems.begin(), aItems.end(), less);
}

} // namespace

void TActAccumulators::SortForEEContribs(TDateTime aDate)
{
    SortAccumulatorsBy(FItems, [aDate](const TBaseActAccumulator* a) { return a->GetEEContribSortOrder(aDate); });
}

void TActAccumulators::SortForERContribs()
{
    SortAccumulatorsBy(FItems, [](const TBaseActAccumulator* a) { return a->ERContribSortOrder(); });
}

void TActAccumulators::SortForEndDateProcessing()
{
    SortAccumulatorsBy(FItems, [](const TBaseActAccumulator* a) { return a->EndDateSortOrder(); });
}

// ---- TAccumLastData -------------------------------------------------------

void TAccumLastData::Assign(const TAccumLastData& aItem)
{
    PayPerYear = aItem.PayPerYear;
    PayrollIncome = aItem.PayrollIncome;
    Raises = aItem.Raises;
    RaiseCheckNo = aItem.RaiseCheckNo;
    InitDate = aItem.InitDate;
    EndDate = aItem.EndDate;
    DOB = aItem.DOB;
    PlanHistory.Assign(aItem.PlanHistory);
    RaiseMethod = aItem.RaiseMethod;
    RaiseStartDate = aItem.RaiseStartDate;
    YOSMethod = aItem.YOSMethod;
    DOE = aItem.DOE;
    YOSDate = aItem.YOSDate;
    YOSThroughDate = aItem.YOSThroughDate;
    MaxYOSRequired = aItem.MaxYOSRequired;
    RequiresAge = aItem.RequiresAge;
    Date = aItem.Date;
    AddIncome = aItem.AddIncome;
    AddIncomeSchedule = aItem.AddIncomeSchedule;
}

void TAccumLastData::AssignAddIncomeSchedule(const TIntegerList& aItems)
{
    AddIncomeSchedule.clear();
    for (int i = 0; i < aItems.Count(); ++i)
        AddIncomeSchedule.push_back(aItems.Items(i));
}

bool TAccumLastData::AddIncomeScheduleChanged(const TIntegerList& aItems) const
{
    if (static_cast<int>(AddIncomeSchedule.size()) != aItems.Count())
        return true;
    for (int i = 0; i < aItems.Count(); ++i)
        if (AddIncomeSchedule[static_cast<std::size_t>(i)] != aItems.Items(i))
            return true;
    return false;
}

// ---- TCashCalcRetireBalance -----------------------------------------------

TCashCalcRetireBalance::TCashCalcRetireBalance(TRetireAccount* aParentAct, TAnnualContribInfo* aLimits)
    : FParentAct(aParentAct), FContribLimits(aLimits)
{
}

void TCashCalcRetireBalance::SetPayPerYear(int aValue)
{
    if (aValue == FPayPerYear)
        return;
    FPayPerYear = aValue;
    FPayPerYearInverse = 1.0 / std::max(aValue, 1);
}

void TCashCalcRetireBalance::SetAnnualPercentFee(double aValue)
{
    if (std::fabs(aValue - FAnnualPercentFee) <= 0.0001)
        return;
    FAnnualPercentFee = aValue;
    FAnnualPercentFeeUsed = aValue / 100.0;
}

void TCashCalcRetireBalance::Assign(const TCashCalcRetireBalance& aItem)
{
    FDatesGen.Assign(aItem.FDatesGen);
    FDatesLeap.Assign(aItem.FDatesLeap);
    FAnnualRMD = aItem.FAnnualRMD;
    FPayPerYear = aItem.FPayPerYear;
    FPayPerYearInverse = aItem.FPayPerYearInverse;
    FAge50Year = aItem.FAge50Year;
    FAge60Year = aItem.FAge60Year;
    FAge63Year = aItem.FAge63Year;
    FEndDate = aItem.FEndDate;
    FLastData.Assign(aItem.FLastData);
    FAnnualPercentFee = aItem.FAnnualPercentFee;
    FAnnualPercentFeeUsed = aItem.FAnnualPercentFeeUsed;
}

void TCashCalcRetireBalance::UpdateLimitsForYear(int aYear)
{
    if (!FContribLimits || !FPerson)
        return;
    const int birthYear = FPerson->BirthYear();
    const bool catchUp = aYear >= FAge50Year;
    const bool age60 = aYear >= FAge60Year && aYear <= FAge63Year;
    const bool rmdAge = FPerson->RMDYear() > 0 && FPerson->RMDYear() <= aYear;
    const double cola = FPerson->PreRetireCOLA();
    const IContributionLimits* tables = ContributionLimits::IsInstalled() ? &ContributionLimits::Get() : nullptr;
    const std::size_t index = FRunYears++;
    if (index < FKeptLimits.size()) {
        const TKeptYearLimits& k = *FKeptLimits[index];
        if (k.Year == aYear && k.BirthYear == birthYear && k.CatchUp == catchUp && k.Age60CatchUp == age60 &&
            k.RMDAgeThisYear == rmdAge && k.COLA == cola && k.Tables == tables &&
            TKeptAccumRun::SameLimits(*FContribLimits, k.Before)) {
            FContribLimits->Assign(k.After);
            return;
        }
    } else {
        FKeptLimits.push_back(std::make_unique<TKeptYearLimits>());
    }
    TKeptYearLimits& k = *FKeptLimits[index];
    k.Before.Assign(*FContribLimits);
    FContribLimits->UpdateLimitsForYear(aYear, birthYear, true, catchUp, age60, rmdAge, cola);
    k.Year = aYear;
    k.BirthYear = birthYear;
    k.CatchUp = catchUp;
    k.Age60CatchUp = age60;
    k.RMDAgeThisYear = rmdAge;
    k.COLA = cola;
    k.Tables = tables;
    k.After.Assign(*FContribLimits);
}

void TCashCalcRetireBalance::Calculate(TActAccumulators& aActs)
{
    if (Start(aActs))
        RunDates(aActs);
}

bool TCashCalcRetireBalance::Start(TActAccumulators& aActs)
{
    if (!FPerson && FParentAct)
        FPerson = FParentAct->Person();
    if (aActs.Count() == 0 || !FPerson)
        return false;
    // The opening row is dated at the schedule's own start, so that it always
    // matches record 0 even when the balance date moved since the last run.
    const TDateTime d0 = aActs.InitialDate();
    // One account runs the same passes as many, so that every date starts
    // with an empty transfer list.
    aActs.SortForEEContribs(d0);
    bool resort = false;
    for (TBaseActAccumulator* act : aActs.List()) {
        act->Initialize(d0);
        if (!resort)
            resort = act->RequiresResort();
    }

    FAge50Year = FPerson->BirthYear() + 50;
    FAge60Year = FPerson->BirthYear() + 60;
    FAge63Year = FPerson->BirthYear() + 63;
    if (ScheduleNeedsBuild(aActs, d0))
        BuildSchedule(aActs, d0);
    FAnnualRMD = Currency();
    FResort = resort;
    return true;
}

void TCashCalcRetireBalance::RunDates(TActAccumulators& aActs)
{
    const int n = aActs.Count();
    const bool resort = FResort;
    FRunYears = 0;
    TActAccumulators& erList = FERList;
    TActAccumulators& endList = FEndList;
    erList.Clear();
    endList.Clear();
    for (TBaseActAccumulator* act : aActs.List()) {
        if (act->HasERContrib)
            erList.Add(act);
        endList.Add(act);
    }
    erList.SortForERContribs();
    endList.SortForEndDateProcessing();
    TRetireActTxs txs;
    const Currency zero;

    int lastYear = -1;
    for (std::size_t k = 1; k < FDates.size(); ++k) {
        TAccumDate& rec = FDates[k];
        if (rec.Year != lastYear) {
            UpdateLimitsForYear(rec.Year);
            lastYear = rec.Year;
        }
        Currency deposits;
        const Currency salaryLimit = FContribLimits ? FContribLimits->AnnualSalaryLimit() : zero;
        const int paymentNo = static_cast<int>(k) + 1;
        for (TBaseActAccumulator* act : aActs.List())
            act->InitForDate(rec);
        for (TBaseActAccumulator* act : aActs.List())
            if (act->HasLoan())
                act->ProcessDateForLoanPayment(rec.Date, paymentNo);
        for (int i = 0; i < n; ++i) {
            TBaseActAccumulator* act = aActs.Items(i);
            if (act->HasEEContrib)
                act->ProcessDateForEE(rec, i, n, salaryLimit, deposits);
        }
        for (TBaseActAccumulator* act : erList.List())
            if (act->HasERContrib)
                act->ProcessDateForER(rec, salaryLimit);
        txs.Clear();
        for (TBaseActAccumulator* act : endList.List())
            act->EndDateProcessing(rec, (rec.HasDeposit || rec.IsLastDate) && act->InterestCredit == icEachDeposit,
                                   salaryLimit, txs);
        if (resort)
            aActs.SortForEEContribs(rec.Date);
    }
    for (TBaseActAccumulator* act : aActs.List())
        act->Finalize(FPayPerYear);
}

bool TCashCalcRetireBalance::ScheduleNeedsBuild(const TActAccumulators& aActs, TDateTime aStart)
{
    FEndDate = FPerson->RetireDate();
    FMaxYOSRequired = aActs.MaxYOSRequired();
    FSSWBRequired = aActs.SSWBRequired();
    FRequiresAge = aActs.RequiresAge();
    const TAccumLastData& l = FLastData;
    if (FDates.empty() || aActs.Dirty())
        return true;
    if (static_cast<int>(std::floor(Clock::Today())) != l.Date)
        return true;
    if (FPayPerYear != l.PayPerYear)
        return true;
    if (FPerson->PayrollIncome() != l.PayrollIncome)
        return true;
    if (FPerson->AddIncome() != l.AddIncome || l.AddIncomeScheduleChanged(FPerson->AddIncomeChecks()))
        return true;
    if (std::fabs(FPerson->Raises() - l.Raises) > 0.0001 || FPerson->RaiseCheckNo() != l.RaiseCheckNo)
        return true;
    if (aStart != l.InitDate)
        return true;
    if (FEndDate != l.EndDate || FRequiresAge != l.RequiresAge)
        return true;
    if (FRequiresAge && FPerson->DOB() != l.DOB)
        return true;
    if (FPerson->RaiseMethod() != l.RaiseMethod ||
        (l.RaiseMethod == prrmWaitUntilDate && FPerson->RaiseStartDate() != l.RaiseStartDate))
        return true;
    if (FMaxYOSRequired > 0) {
        if (FPerson->YOSMethod() != l.YOSMethod || FPerson->PlanHistory().Different(l.PlanHistory) ||
            FPerson->DOE() != l.DOE || FPerson->YOSDate() != l.YOSDate ||
            std::fabs(FPerson->YOSThroughDate() - l.YOSThroughDate) > 0.0001 ||
            std::fabs(FMaxYOSRequired - l.MaxYOSRequired) > 0.0001)
            return true;
    }
    return false;
}

TDateTime TCashCalcRetireBalance::NextPayDate(TDateTime aDate) const
{
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aDate, y, m, d);
    // On 31 December the following year's calendar gives the next date.
    const bool leap = (m == 12 && d == 31) ? DateTime::IsLeapYear(y + 1) : DateTime::IsLeapYear(y);
    return (leap ? FDatesLeap : FDatesGen).GetNextDate(aDate);
}

void TCashCalcRetireBalance::BuildSchedule(const TActAccumulators& aActs, TDateTime aStart)
{
    TRetirePersonBase& p = *FPerson;
    const int perYear = std::max(FPayPerYear, 1);
    if (FPayPerYear != FLastData.PayPerYear || FDatesGen.Count() == 0) {
        FDatesGen.CreateGenericYearSchedule(perYear, false);
        FDatesLeap.CreateGenericYearSchedule(perYear, true);
    }
    const TDateTime s = aStart;
    const TDateTimeList& list = DateTime::IsLeapYear(DateTime::YearOf(s)) ? FDatesLeap : FDatesGen;
    const bool isYesterday = std::floor(s) == std::floor(Clock::Today()) - 1;

    int i = 0;
    int r = 0;
    if (perYear == p.PayPerYear()) {
        r = p.RaiseCheckNo();
        i = isYesterday ? p.NextCheckNo() - 1 : list.DateNoInYear(list.GetNextDate(s)) - 1;
    } else {
        r = std::max(1, static_cast<int>(std::ceil(static_cast<double>(p.RaiseCheckNo()) * perYear /
                                                   std::max(p.PayPerYear(), 1))));
        i = perYear == 1 ? 0 : list.DateNoInYear(s);
    }

    Currency pay = isYesterday ? p.PayrollIncome() : p.PaycheckIncomeForDate(s);
    const Currency addIncome = p.AddIncome();
    const TIntegerList& schedule = p.AddIncomeChecks();
    const bool scheduled = addIncome > Currency() && schedule.Count() > 0;
    Currency add;
    Currency c = pay;
    if (addIncome > Currency() && schedule.Count() == 0)
        c = pay + addIncome;
    else if (scheduled) {
        add = addIncome;
        if (!isYesterday && p.PayrollIncome() > Currency())
            add = AccumMoney::Cents(addIncome.ToExtended() * (pay / p.PayrollIncome()));
    }

    FDates.clear();
    FDates.reserve(static_cast<std::size_t>((FEndDate - s) / 365.0 * perYear) + 4);
    TAccumDate first;
    first.Date = s;
    FDates.push_back(first);

    const double raiseFactor = p.RaiseFactor();
    double yos = 0;
    bool yosDone = false;
    TDateTime current = s;
    do {
        if (++i > perYear)
            i = 1;
        if (i == r && raiseFactor > 1 && p.AllowRaiseForDate(current)) {
            if (scheduled) {
                pay = AccumMoney::Cents(pay, raiseFactor);
                add = AccumMoney::Cents(add, raiseFactor);
            } else {
                c = AccumMoney::Cents(c, raiseFactor);
            }
        }
        if (scheduled)
            c = schedule.ValueExists(i) ? pay + add : pay;
        TDateTime next = NextPayDate(current);
        const bool hasDeposit = next <= FEndDate;
        if (!hasDeposit)
            next = FEndDate;
        TAccumDate rec;
        rec.Date = next;
        rec.PaycheckNo = i;
        rec.Salary = c;
        rec.Days = static_cast<int>(std::floor(next) - std::floor(current));
        rec.HasDeposit = hasDeposit;
        if (FMaxYOSRequired > 0) {
            if (!yosDone) {
                yos = p.YOSThrough(next);
                yosDone = yos >= FMaxYOSRequired;
            }
            rec.YOS = yos;
        }
        if (FRequiresAge)
            rec.Age = CalculateAge(p.DOB(), next);
        FDates.push_back(rec);
        current = next;
    } while (current < FEndDate);

    // The calendar fields of each date and of the date after it, the last one
    // looking ahead to the pay date that would follow.
    for (std::size_t k = 0; k + 1 < FDates.size(); ++k) {
        TAccumDate& rec = FDates[k];
        TAccumDate& after = FDates[k + 1];
        rec.AssignDates(rec.Date, after.Date);
        after.PrevAge = rec.Age;
        after.PrevDate = rec.Date;
    }
    TAccumDate& last = FDates.back();
    last.AssignDates(last.Date, NextPayDate(last.Date));
    last.IsLastDate = true;

    Currency mtd, ytd;
    Currency sswb;
    for (std::size_t k = 0; k < FDates.size(); ++k) {
        TAccumDate& rec = FDates[k];
        rec.FNumber = static_cast<int>(k) + 1;
        if (k == 0) {
            rec.FirstInMonth = rec.FirstInYear = true;
        } else {
            const TAccumDate& prev = FDates[k - 1];
            rec.Days = static_cast<int>(std::floor(rec.Date) - std::floor(prev.Date));
            rec.FirstInMonth = rec.Month != prev.Month || rec.Year != prev.Year;
            rec.FirstInYear = prev.Year < rec.Year;
        }
        if (rec.FirstInMonth)
            mtd = Currency();
        if (rec.FirstInYear) {
            ytd = Currency();
            if (FSSWBRequired)
                sswb = SSWageBaseForYear(rec.Year);
        }
        mtd += rec.Salary;
        ytd += rec.Salary;
        rec.MTDSalary = mtd;
        rec.YTDSalary = ytd;
        rec.SSWB = FSSWBRequired ? sswb : Currency();
    }

    for (TBaseActAccumulator* act : aActs.List())
        act->Dirty = false;
    TAccumLastData& l = FLastData;
    l.PayPerYear = FPayPerYear;
    l.Date = static_cast<int>(std::floor(Clock::Today()));
    l.PayrollIncome = p.PayrollIncome();
    l.AddIncome = p.AddIncome();
    l.AssignAddIncomeSchedule(p.AddIncomeChecks());
    l.Raises = p.Raises();
    l.RaiseCheckNo = p.RaiseCheckNo();
    l.InitDate = s;
    l.EndDate = FEndDate;
    l.DOB = p.DOB();
    l.RaiseMethod = p.RaiseMethod();
    l.YOSMethod = p.YOSMethod();
    l.PlanHistory.Assign(p.PlanHistory());
    l.DOE = p.DOE();
    l.YOSDate = p.YOSDate();
    l.YOSThroughDate = p.YOSThroughDate();
    l.RaiseStartDate = p.RaiseStartDate();
    l.MaxYOSRequired = FMaxYOSRequired;
    l.RequiresAge = FRequiresAge;
    ++FBuildCount;
}
