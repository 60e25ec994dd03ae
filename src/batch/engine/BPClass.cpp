#include "batch/engine/BPClass.h"

#include "batch/calc/GapSummary.h"
#include "model/tax/paycheck/Paycheck.h"
#include "batch/gap/BatchGapValues.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/rmd/LifeExpectancy.h"

#include <algorithm>
#include <cmath>

namespace {

bool SameWithin(double a, double b, double aTolerance) { return std::fabs(a - b) <= aTolerance; }

} // namespace

// --- TRetireActAutoInc ---------------------------------------------------------

void TRetireActAutoInc::SetMethodID(int aValue)
{
    FMethod = aValue >= 0 && aValue <= static_cast<int>(sadimCustomize) ? static_cast<TSavingsActDepIncMethod>(aValue)
                                                                         : sadimNone;
}

void TRetireActAutoInc::SetLimitMethodID(int aValue)
{
    if (aValue == 0 || aValue == 1) {
        FLimitMethod = static_cast<TSavingsActIncLimiitMethod>(aValue);
        return;
    }
    // An unknown limit means no increase at all, so nothing grows without a bound.
    FLimitMethod = saditMaxIncrease;
    FMethod = sadimNone;
}

bool TRetireActAutoInc::ValuesMatch(const TRetireActAutoInc& aItem) const
{
    if (FMethod != aItem.FMethod || FLimitMethod != aItem.FLimitMethod || HasMaxContrib != aItem.HasMaxContrib)
        return false;
    switch (FMethod) {
    case sadimIncContribValue:
        if (!SameWithin(IncPercent1, aItem.IncPercent1, FloatTolerance)
            || (IncDollar - aItem.IncDollar).Abs() > Currency::FromRaw(100))
            return false;
        break;
    case sadimIncContribPercent:
        if (!SameWithin(IncPercentage, aItem.IncPercentage, FloatTolerance))
            return false;
        break;
    case sadimCustomize:
        return false;
    case sadimNone:
        break;
    }
    if (FLimitMethod == saditYears) {
        if (IncYears != aItem.IncYears)
            return false;
    } else if ((MaxIncDollar - aItem.MaxIncDollar).Abs() > Currency::FromRaw(100)
               || !SameWithin(RoundToDecimals(MaxIncPercent, 4), RoundToDecimals(aItem.MaxIncPercent, 4), 0.01)) {
        return false;
    }
    if (HasMaxContrib
        && ((MaxContribDollar - aItem.MaxContribDollar).Abs() > Currency::FromRaw(100)
            || !SameWithin(MaxContribPercent, aItem.MaxContribPercent, FloatTolerance)))
        return false;
    return true;
}

// --- small report lists -----------------------------------------------------------

TBPFootnote* TBPFootnotes::Add(const QString& aNumber, const QString& aText)
{
    auto note = std::make_unique<TBPFootnote>();
    note->Number = aNumber;
    note->Text = aText;
    FItems.push_back(std::move(note));
    return FItems.back().get();
}

TBPReportHeader* TBPReportHeaders::Append(TBPReportHeaderType aType, const QString& aClm1, const QString& aClm2)
{
    auto line = std::make_unique<TBPReportHeader>();
    line->HeaderType = aType;
    line->Clm1 = aClm1;
    line->Clm2 = aClm2;
    FItems.push_back(std::move(line));
    return FItems.back().get();
}

TBPReportHeader* TBPReportHeaders::Add(const QString& aClm1, const QString& aClm2)
{
    return Append(bprht2Clm, aClm1, aClm2);
}
TBPReportHeader* TBPReportHeaders::AddHeader(const QString& aCaption) { return Append(bprhtHeader, aCaption, {}); }
TBPReportHeader* TBPReportHeaders::AddSubHeader(const QString& aCaption)
{
    return Append(bprhtSubHeader, aCaption, {});
}
TBPReportHeader* TBPReportHeaders::AddNotation(const QString& aNotation)
{
    return Append(bprhtNotation, aNotation, {});
}

// --- contribution columns ---------------------------------------------------------

double TPaycheckContribColumn::PreTaxMaxContribPercent() const
{
    const double total = TotalContrib();
    return total > 0 ? PreTaxValue / total : 1.0;
}

TPaycheckContribColumn* TPaycheckContribColumns::Add(const QString& aDisplayText, TBPPaycheckType aCheckType,
                                                     double aRothValue, double aPreTaxValue, double aValue)
{
    auto c = std::make_unique<TPaycheckContribColumn>();
    c->DisplayText = aDisplayText;
    c->CheckType = aCheckType;
    c->RothValue = aRothValue;
    c->PreTaxValue = aPreTaxValue;
    c->Value = aValue;
    FItems.push_back(std::move(c));
    return FItems.back().get();
}

TPaycheckContribColumn* TPaycheckContribColumns::Insert(int aIdx, const QString& aDisplayText,
                                                        TBPPaycheckType aCheckType, double aRothValue,
                                                        double aPreTaxValue)
{
    auto c = std::make_unique<TPaycheckContribColumn>();
    c->DisplayText = aDisplayText;
    c->CheckType = aCheckType;
    c->RothValue = aRothValue;
    c->PreTaxValue = aPreTaxValue;
    aIdx = std::clamp(aIdx, 0, Count());
    return FItems.insert(FItems.begin() + aIdx, std::move(c))->get();
}

void TPaycheckContribColumns::Delete(int aIdx)
{
    FItems.erase(FItems.begin() + aIdx);
}

int TPaycheckContribColumns::IndexOf(const TPaycheckContribColumn* aItem) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].get() == aItem)
            return i;
    return -1;
}

int TPaycheckContribColumns::IndexOf(double aTolerance, double aValue) const
{
    const double tol = aTolerance > 0 ? aTolerance : FloatTolerance;
    for (int i = 0; i < Count(); ++i)
        if (SameWithin(Item(i).PreTaxValue, aValue, tol))
            return i;
    return -1;
}

int TPaycheckContribColumns::IndexOfContribs(double aTolerance, double aRothValue, double aPreTaxValue) const
{
    const double tol = aTolerance > 0 ? aTolerance : FloatTolerance;
    for (int i = 0; i < Count(); ++i)
        if (SameWithin(Item(i).PreTaxValue, aPreTaxValue, tol) && SameWithin(Item(i).RothValue, aRothValue, tol))
            return i;
    return -1;
}

void TPaycheckContribColumns::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
        if (a->PreTaxValue != b->PreTaxValue)
            return a->PreTaxValue < b->PreTaxValue;
        return a->RothValue < b->RothValue;
    });
}

const TPaycheckContribColumn* TPaycheckContribColumns::CurrentContrib() const
{
    for (const auto& c : FItems)
        if (c->CheckType == bpptCurrent)
            return c.get();
    return nullptr;
}

// --- TBPClient --------------------------------------------------------------------

TBPClient::TBPClient() = default;
TBPClient::~TBPClient() = default;

TDateTime TBPClient::CalcRetireDate(int aRetireAge, int aRetireMonth, TDateTime aDOB)
{
    return CalculateDateOfRetire(aDOB, aRetireAge, aRetireMonth);
}

double TBPClient::CalcRetireAge(int aRetireAge, int aRetireMonth, TDateTime aDOB)
{
    return CalculateAge(aDOB, CalcRetireDate(aRetireAge, aRetireMonth, aDOB));
}

void TBPClient::SetDOB(TDateTime aValue)
{
    // Born on the fallback day without a date, as the participant's analysis
    // person is: the report's dates and ages are the ones it calculates with.
    aValue = BirthDateOrFallback(aValue);
    if (aValue != FDOB) {
        FDOB = aValue;
        FRecalcRetireInfo = true;
    }
}

void TBPClient::SetRetireAgeInt(int aValue)
{
    if (aValue != FRetireAgeInt) {
        FRetireAgeInt = aValue;
        FRecalcRetireInfo = true;
    }
}

void TBPClient::SetRetireMonth(int aValue)
{
    aValue = std::clamp(aValue, 0, 11);
    if (aValue != FRetireMonth) {
        FRetireMonth = aValue;
        FRecalcRetireInfo = true;
    }
}

void TBPClient::SetLifeExpectMethod(TBPLifeExpectMethod aValue)
{
    if (aValue != FLifeExpectMethod) {
        FLifeExpectMethod = aValue;
        FRecalcRetireInfo = true;
    }
}

void TBPClient::SetLifeExpectAge(double aValue)
{
    if (std::fabs(aValue - FLifeExpectAge) > 0.00009) {
        FLifeExpectAge = aValue;
        FRecalcRetireInfo = true;
    }
}

void TBPClient::SetLifeExpectYears(double aValue)
{
    if (std::fabs(aValue - FLifeExpectYears) > 0.00009) {
        FLifeExpectYears = aValue;
        FRecalcRetireInfo = true;
    }
}

void TBPClient::SetRetireDate(TDateTime aDate)
{
    SetRetireAgeInt(AgeAtDate(FDOB, aDate));
    SetRetireMonth(DateTime::MonthOf(aDate) - 1);
}

void TBPClient::CalcRetireInfo()
{
    if (!FRecalcRetireInfo)
        return;
    FRetireDate = CalcRetireDate(FRetireAgeInt, FRetireMonth + 1, FDOB);
    FRetireAgeDbl = CalculateAge(FDOB, FRetireDate);
    TDateTime lifeDate = 0;
    switch (FLifeExpectMethod) {
    case bplemSpecifyYears:
        lifeDate = CalculateDate(FRetireDate, FLifeExpectYears);
        break;
    case bplemSpecifyAge:
        lifeDate = CalculateDate(FDOB, FLifeExpectAge);
        break;
    default: {
        const TLifeExpectancyValues tables;
        lifeDate = CalculateDate(FRetireDate, tables.GetLifeExpectancy(FRetireAgeDbl));
        break;
    }
    }
    FRetireLifeExpectDate = DateTime::DayOf(lifeDate) > 14 ? DateTime::EndOfTheMonth(lifeDate)
                                                           : PrevMonthLastDay(lifeDate);
    FRetireLifeExpectAge = CalculateAge(FDOB, FRetireLifeExpectDate);
    FRetireLifeExpectYears = FRetireLifeExpectAge - FRetireAgeDbl;
    FRetireMonthCount = static_cast<int>(std::trunc(FRetireLifeExpectYears * 12 + 0.1));
    FRecalcRetireInfo = false;
}

TDateTime TBPClient::RetireDate()
{
    CalcRetireInfo();
    return FRetireDate;
}

double TBPClient::RetireAgeDbl()
{
    CalcRetireInfo();
    return FRetireAgeDbl;
}

TDateTime TBPClient::RetireLifeExpectDate()
{
    CalcRetireInfo();
    return FRetireLifeExpectDate;
}

double TBPClient::RetireLifeExpectAge()
{
    CalcRetireInfo();
    return FRetireLifeExpectAge;
}

double TBPClient::RetireLifeExpectYears()
{
    CalcRetireInfo();
    return FRetireLifeExpectYears;
}

int TBPClient::RetireMonthCount()
{
    CalcRetireInfo();
    return FRetireMonthCount;
}

double TBPClient::Age() const { return CalculateAge(FDOB, Clock::Today()); }

double TBPClient::EOYAge() const { return CalculateAge(FDOB, DateTime::EndOfTheYear(Clock::Today())); }

double TBPClient::YearsUntilRetirement()
{
    const TDateTime today = Clock::Today();
    if (today >= RetireDate())
        return 0;
    return RoundToDecimals(CalculateAge(today, RetireDate()), 2);
}

QString TBPClient::Name() const { return (FirstName + QLatin1Char(' ') + LastName).trimmed(); }

bool TBPClient::HasCurrContrib() const
{
    return CurrTSADollar > Currency() || CurrTSAPercent > 0 || CurrRothTSAPercent > 0
           || CurrRothTSADollar > Currency();
}
