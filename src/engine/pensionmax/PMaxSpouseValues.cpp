#include "engine/pensionmax/PMaxSpouseValues.h"

#include "foundation/routines/NumberRoutines.h"

#include <cmath>

namespace {

Currency Cents(long double aValue)
{
    return CentsHalfEven(aValue);
}

} // namespace

// ---------------------------------------------------------------- events

void TPMaxSpouseAnnuitizeEvent::Assign(const TPMaxSpouseAnnuitizeEvent& aEvent)
{
    Date = aEvent.Date;
    AnnuitizedBalance = aEvent.AnnuitizedBalance;
    AnnutiyRate = aEvent.AnnutiyRate;
    ExclusionRatio = aEvent.ExclusionRatio;
    SideFundBalance = aEvent.SideFundBalance;
    ExclusionExpireAge = aEvent.ExclusionExpireAge;
    EffectiveAnnuityRate = aEvent.EffectiveAnnuityRate;
    ExclusionExpireDate = aEvent.ExclusionExpireDate;
    MonthlyPreTaxPayout = aEvent.MonthlyPreTaxPayout;
    MonthlyAfterTaxPayoutWithExclusion = aEvent.MonthlyAfterTaxPayoutWithExclusion;
    MonthlyAfterTaxPayoutNoExclusion = aEvent.MonthlyAfterTaxPayoutNoExclusion;
}

TPMaxSpouseAnnuitizeEvent& TPMaxSpouseAnnuitizeEvents::Add()
{
    FItems.push_back(std::make_unique<TPMaxSpouseAnnuitizeEvent>());
    return *FItems.back();
}

void TPMaxSpouseAnnuitizeEvents::AddCopies(const TPMaxSpouseAnnuitizeEvents& aEvents)
{
    for (const auto& e : aEvents.FItems)
        Add().Assign(*e);
}

void TPMaxSpouseAnnuitizeEvents::Assign(const TPMaxSpouseAnnuitizeEvents& aEvents)
{
    if (&aEvents == this)
        return;
    Clear();
    AddCopies(aEvents);
}

Currency TPMaxSpouseAnnuitizeEvents::TotalAnnuitizeBalance() const
{
    Currency sum;
    for (const auto& e : FItems)
        sum += e->AnnuitizedBalance;
    return sum;
}

Currency TPMaxSpouseAnnuitizeEvents::TotalSideFundBalance() const
{
    Currency sum;
    for (const auto& e : FItems)
        sum += e->SideFundBalance;
    return sum;
}

// ---------------------------------------------------------------- spouse values

TPMaxSpouseValues::TPMaxSpouseValues(TClientSpouse aCS, TDateTime aDate, int aDays, double aClientAge,
                                     double aSpouseAge, Currency aOption1PreTax, Currency aOption1AfterTax,
                                     Currency aOption2PreTax, Currency aOption2AfterTax)
    : CS(aCS), Date(aDate), Days(aDays), ClientAge(aClientAge), SpouseAge(aSpouseAge),
      Option1AfterTax(aOption1AfterTax), Option1PreTax(aOption1PreTax), Option2PreTax(aOption2PreTax),
      Option2AfterTax(aOption2AfterTax)
{
    Year = DateTime::YearOf(aDate);
    IsLeapYear = DateTime::IsLeapYear(Year);
}

void TPMaxSpouseValues::Assign(const TPMaxSpouseValues& aValues)
{
    if (&aValues == this)
        return;
    CS = aValues.CS;
    Date = aValues.Date;
    IsLeapYear = aValues.IsLeapYear;
    Days = aValues.Days;
    Year = aValues.Year;
    ClientAge = aValues.ClientAge;
    SpouseAge = aValues.SpouseAge;
    Option1AfterTax = aValues.Option1AfterTax;
    Option1PreTax = aValues.Option1PreTax;
    Option2PreTax = aValues.Option2PreTax;
    Option2AfterTax = aValues.Option2AfterTax;
    InsConverage = aValues.InsConverage;
    AnnuityAfterTax = aValues.AnnuityAfterTax;
    AnnuityPreTax = aValues.AnnuityPreTax;
    SideFundWithdrawal = aValues.SideFundWithdrawal;
    SideFundBalance = aValues.SideFundBalance;
    PensionAnnuityAccumDiff = aValues.PensionAnnuityAccumDiff;
    _FMonthROR = aValues._FMonthROR;
    AnnuityEvents.Assign(aValues.AnnuityEvents);
    InterestEarned = aValues.InterestEarned;
    Taxes = aValues.Taxes;
    NumMonths = aValues.NumMonths;
}

int TPMaxSpouseValuesList::Add(std::unique_ptr<TPMaxSpouseValues> aItem)
{
    if (aItem->AnnuityAfterTax > Currency()) {
        aItem->PensionAnnuityAccumDiff = aItem->PensionAnnuityAfterTaxDiff();
        if (!FItems.empty())
            aItem->PensionAnnuityAccumDiff += FItems.back()->PensionAnnuityAccumDiff;
    }
    FItems.push_back(std::move(aItem));
    return Count() - 1;
}

void TPMaxSpouseValuesList::AddYears(const TPMaxSpouseValuesList& aYears)
{
    for (const auto& row : aYears.FItems) {
        auto copy = std::make_unique<TPMaxSpouseValues>();
        copy->Assign(*row);
        Add(std::move(copy));
    }
}

void TPMaxSpouseValuesList::Assign(const TPMaxSpouseValuesList& aYears)
{
    if (&aYears == this)
        return;
    Clear();
    AddYears(aYears);
}

#define ZARQ_PMAX_TOTAL(Name, Field)                                                                        \
    Currency TPMaxSpouseValuesList::Name() const                                                            \
    {                                                                                                       \
        Currency sum;                                                                                       \
        for (const auto& row : FItems)                                                                      \
            sum += row->Field;                                                                              \
        return sum;                                                                                         \
    }
ZARQ_PMAX_TOTAL(TotalOption1PreTax, Option1PreTax)
ZARQ_PMAX_TOTAL(TotalOption1AfterTax, Option1AfterTax)
ZARQ_PMAX_TOTAL(TotalOption2PreTax, Option2PreTax)
ZARQ_PMAX_TOTAL(TotalOption2AfterTax, Option2AfterTax)
ZARQ_PMAX_TOTAL(TotalAnnuityPreTax, AnnuityPreTax)
ZARQ_PMAX_TOTAL(TotalAnnuityAfterTax, AnnuityAfterTax)
#undef ZARQ_PMAX_TOTAL

bool TPMaxSpouseValuesList::HasSideFundBalance() const
{
    for (const auto& row : FItems)
        if (row->SideFundBalance > Currency())
            return true;
    return false;
}

bool TPMaxSpouseValuesList::HasOption1Income() const
{
    for (const auto& row : FItems)
        if (row->Option1AfterTax > Currency())
            return true;
    return false;
}

void TPMaxSpouseValuesList::ClearAltAccountValues()
{
    for (const auto& row : FItems) {
        row->SideFundBalance = {};
        row->AnnuityPreTax = {};
        row->AnnuityAfterTax = {};
        row->SideFundWithdrawal = {};
        row->InterestEarned = {};
        row->Taxes = {};
        row->AnnuityEvents.Clear();
    }
}

void TPMaxSpouseValuesList::ClearEvents()
{
    for (const auto& row : FItems)
        row->AnnuityEvents.Clear();
}

int TPMaxSpouseValuesList::EventCount() const
{
    return EventCountFromStartIdx(0);
}

int TPMaxSpouseValuesList::EventCountFromStartIdx(int aStartIdx) const
{
    int count = 0;
    for (int i = std::max(0, aStartIdx); i < Count(); ++i)
        count += Items(i).AnnuityEvents.Count();
    return count;
}

TPMaxSpouseAnnuitizeEvent* TPMaxSpouseValuesList::GetEvent(int aIndex) const
{
    if (aIndex < 0)
        return nullptr;
    for (const auto& row : FItems) {
        if (aIndex < row->AnnuityEvents.Count())
            return &row->AnnuityEvents.Items(aIndex);
        aIndex -= row->AnnuityEvents.Count();
    }
    return nullptr;
}

int TPMaxSpouseValuesList::IndexOfDate(TDateTime aDate) const
{
    if (FItems.empty() || aDate < FItems.front()->Date || aDate > FItems.back()->Date)
        return -1;
    int result = -1;
    for (int i = 0; i < Count(); ++i) {
        if (Items(i).Date > aDate)
            break;
        result = i;
    }
    return result;
}

Currency TPMaxSpouseValuesList::PresentValue(int aStartIdx, double aEffectiveTaxRate, Currency aFutureValue) const
{
    Currency v = aFutureValue;
    for (int i = std::max(0, aStartIdx); i < Count(); ++i)
        v = Cents(v.ToExtended() / (Items(i)._FMonthROR * (1 - aEffectiveTaxRate) + 1));
    return v;
}

Currency TPMaxSpouseValuesList::FutureValue(int aStartIdx, double aEffectiveTaxRate, Currency aPresentValue) const
{
    Currency v = aPresentValue;
    for (int i = std::max(0, aStartIdx + 1); i < Count(); ++i) {
        const Currency interest = Cents(Items(i)._FMonthROR * v.ToExtended());
        v = v + interest - CentsHalfEvenOf(interest, aEffectiveTaxRate);
    }
    return v;
}

void TPMaxSpouseValuesList::AddPresentValue(int aStartIdx, double aEffectiveTaxRate, Currency aPresentValue)
{
    if (aStartIdx < 0 || aStartIdx >= Count())
        return;
    Items(aStartIdx).SideFundBalance += aPresentValue;
    Currency v = aPresentValue;
    for (int i = aStartIdx + 1; i < Count(); ++i) {
        TPMaxSpouseValues& m = Items(i);
        const Currency interest = Cents(m._FMonthROR * v.ToExtended());
        const Currency tax = CentsHalfEvenOf(interest, aEffectiveTaxRate);
        m.InterestEarned += interest;
        m.Taxes += tax;
        v = v + interest - tax;
        m.SideFundBalance += v;
    }
}

void TPMaxSpouseValuesList::SetInsCoverage(Currency aCoverage, int aStartIdx, int aEndIdx)
{
    for (int i = std::max(0, aStartIdx); i <= aEndIdx && i < Count(); ++i)
        Items(i).InsConverage = aCoverage;
}

void TPMaxSpouseValuesList::ConvertMonths(const TPMaxSpouseValuesList& aMonths, bool aAnnual)
{
    Clear();
    const int n = aMonths.Count();
    const int years = (n + 10) / 12;
    for (int k = 0; k < years; ++k) {
        const int first = k * 12 + 1;
        const int last = std::min((k + 1) * 12, n - 1);
        if (first > last)
            break;
        Add(std::make_unique<TPMaxSpouseValues>());
        TPMaxSpouseValues& row = Last();
        row.Assign(aMonths.Items(first));
        // A year keeps the purchases of all its months, so no later
        // annuitization drops out of the year rows.
        for (int i = first + 1; i <= last; ++i)
            row.AnnuityEvents.AddCopies(aMonths.Items(i).AnnuityEvents);
        if (aAnnual) {
            row.Option1PreTax = row.Option1PreTax * 12;
            row.Option1AfterTax = row.Option1AfterTax * 12;
            row.Option2PreTax = row.Option2PreTax * 12;
            row.Option2AfterTax = row.Option2AfterTax * 12;
            row.AnnuityPreTax = row.AnnuityPreTax * 12;
            row.AnnuityAfterTax = row.AnnuityAfterTax * 12;
        }
        const TPMaxSpouseValues& end = aMonths.Items(last);
        row.Date = end.Date;
        row.Year = end.Year;
        row.IsLeapYear = end.IsLeapYear;
        row.ClientAge = end.ClientAge;
        row.SpouseAge = end.SpouseAge;
        row.InsConverage = end.InsConverage;
        row.SideFundBalance = end.SideFundBalance;
        row.PensionAnnuityAccumDiff = end.PensionAnnuityAccumDiff;
        row.Days = 0;
        row.NumMonths = last - first + 1;
        Currency withdrawal, interest, taxes;
        for (int i = first; i <= last; ++i) {
            withdrawal += aMonths.Items(i).SideFundWithdrawal;
            interest += aMonths.Items(i).InterestEarned;
            taxes += aMonths.Items(i).Taxes;
        }
        if (aAnnual && row.NumMonths < 12) {
            const long double scale = 12.0L / row.NumMonths;
            withdrawal = Cents(withdrawal.ToExtended() * scale);
            interest = Cents(interest.ToExtended() * scale);
            taxes = Cents(taxes.ToExtended() * scale);
        } else if (!aAnnual && row.NumMonths > 1) {
            withdrawal = Cents(withdrawal.ToExtended() / row.NumMonths);
            interest = Cents(interest.ToExtended() / row.NumMonths);
            taxes = Cents(taxes.ToExtended() / row.NumMonths);
        }
        row.SideFundWithdrawal = withdrawal;
        row.InterestEarned = interest;
        row.Taxes = taxes;
    }
}

void TPMaxSpouseValuesList::ConvertToAnnual(const TPMaxSpouseValuesList& aMonths)
{
    ConvertMonths(aMonths, true);
}

void TPMaxSpouseValuesList::ConvertToAvgMonthly(const TPMaxSpouseValuesList& aMonths)
{
    ConvertMonths(aMonths, false);
}

// ---------------------------------------------------------------- both lives

void TPMaxBothMonths::Add(std::unique_ptr<TPMaxBothMonth> aMonth)
{
    if (aMonth->AccumDiff == Currency()) {
        aMonth->AccumDiff = aMonth->MonthlyDiff();
        if (!FItems.empty())
            aMonth->AccumDiff += FItems.back()->AccumDiff;
    }
    FItems.push_back(std::move(aMonth));
}

void TPMaxBothMonths::AddMonths(const TPMaxBothMonths& aMonths)
{
    for (const auto& m : aMonths.FItems)
        Add(std::make_unique<TPMaxBothMonth>(*m));
}

void TPMaxBothMonths::Assign(const TPMaxBothMonths& aMonths)
{
    if (&aMonths == this)
        return;
    Clear();
    AddMonths(aMonths);
}

void TPMaxBothYear::AssignMonth(const TPMaxBothMonth& aMonth)
{
    CS = aMonth.CS;
    Date = aMonth.Date;
    Year = aMonth.Year;
    ClientAge = aMonth.ClientAge;
    FMonthlyDiff = aMonth.MonthlyDiff();
}

void TPMaxBothYears::Add(std::unique_ptr<TPMaxBothYear> aYear)
{
    if (aYear->AccumDiff == Currency()) {
        aYear->AccumDiff = aYear->AnnualDiff();
        if (!FItems.empty())
            aYear->AccumDiff += FItems.back()->AccumDiff;
    }
    FItems.push_back(std::move(aYear));
}

void TPMaxBothYears::AddYears(const TPMaxBothYears& aYears)
{
    for (const auto& y : aYears.FItems)
        Add(std::make_unique<TPMaxBothYear>(*y));
}

void TPMaxBothYears::Assign(const TPMaxBothYears& aYears)
{
    if (&aYears == this)
        return;
    Clear();
    AddYears(aYears);
}

void TPMaxBothYears::ConvertToAnnual(const TPMaxBothMonths& aMonths)
{
    Clear();
    Currency sum1, sum2;
    const int last = aMonths.Count() - 1;
    for (int i = 1; i <= last; ++i) {
        const TPMaxBothMonth& m = aMonths.Items(i);
        sum1 += m.Option1Monthly;
        sum2 += m.Option2Monthly;
        if (i % 12 != 0 && i != last)
            continue;
        auto year = std::make_unique<TPMaxBothYear>();
        year->AssignMonth(m);
        Add(std::move(year));
        TPMaxBothYear& row = *FItems.back();
        if (i % 12 != 0) {
            // Eight months make 12 / 8 = 1.5, whose exact half cents go to the even cent.
            const long double scale = 12.0L / (i % 12);
            row.Option1Annual = CentsHalfEvenOf(sum1, scale);
            row.Option2Annual = CentsHalfEvenOf(sum2, scale);
        } else {
            row.Option1Annual = sum1;
            row.Option2Annual = sum2;
        }
        row.AccumDiff = m.AccumDiff;
        sum1 = {};
        sum2 = {};
    }
}
