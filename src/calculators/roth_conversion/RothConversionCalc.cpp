#include "calculators/roth_conversion/RothConversionCalc.h"

#include "calculators/roth_conversion/RothTaxTables.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/rmd/RMDCalc.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace DateTime;

namespace {

// Dollars rounded to the cent, ties to the even cent.
Currency RothCents(long double aDollars)
{
    return Currency::FromRaw(RoundHalfEven(aDollars * 100.0L) * 100);
}


// Age 59 1/2 in months: withdrawals from that day on owe no additional tax.
constexpr int PenaltyFreeMonths = 59 * 12 + 6;

// The daily growth factor of a yearly rate in percent, by the year's length.
long double DailyFactor(double aRate, bool aLeapYear)
{
    return std::pow(1.0L + aRate / 100.0L, 1.0L / (aLeapYear ? 366 : 365));
}

long double Growth(double aRate, const TRothAnalysisTime& aRow)
{
    return std::pow(DailyFactor(aRate, aRow.LeapYear()), static_cast<long double>(aRow.Days()));
}

} // namespace

QString RothMoneyText(Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); }

QString RothConversionRowTypeCaption(TRothConversionRowType aType)
{
    switch (aType) {
    case rcrtBeforeConvert: return QStringLiteral("Today, Before Convert");
    case rcrtAfterConvert: return QStringLiteral("Today, After Convert");
    case rcrtFuture: break;
    }
    return {};
}

QString RothConversionTimePeriodCaption(TRothConversionTimePeriod aPeriod)
{
    switch (aPeriod) {
    case rctpSingle: return QStringLiteral("Single Year");
    case rctpNumYears: return QStringLiteral("Number of Years");
    case rctpAnnualAmt: return QStringLiteral("Annual Amount");
    }
    return {};
}

QString RothConversionTaxesPaidByCaption(TRothConversionTaxesPaidBy aPaidBy)
{
    return aPaidBy == rctpbIRADist ? QStringLiteral("IRA Account Distribution") : QStringLiteral("Non-Qualified Account");
}

// ---------------------------------------------------------------------------

void TRothAnalysisTimeNonConvert::Assign(const TRothAnalysisTimeNonConvert& aItem)
{
    FIRABalance = aItem.FIRABalance;
    FIRAInterest = aItem.FIRAInterest;
    FIRARMD = aItem.FIRARMD;
    FNonQualBalance = aItem.FNonQualBalance;
}

void TRothAnalysisTimeNonConvert::AddValues(const TRothAnalysisTimeNonConvert& aItem)
{
    FIRARMD += aItem.FIRARMD;
    FIRAInterest += aItem.FIRAInterest;
}

void TRothAnalysisTimeConvert::Assign(const TRothAnalysisTimeNonConvert& aItem)
{
    TRothAnalysisTimeNonConvert::Assign(aItem);
    if (const auto* c = dynamic_cast<const TRothAnalysisTimeConvert*>(&aItem)) {
        FIRAConverted = c->FIRAConverted;
        FIRAConvertTaxation = c->FIRAConvertTaxation;
        FRothInterest = c->FRothInterest;
        FRothBalance = c->FRothBalance;
    }
}

void TRothAnalysisTimeConvert::AddValues(const TRothAnalysisTimeNonConvert& aItem)
{
    TRothAnalysisTimeNonConvert::AddValues(aItem);
    if (const auto* c = dynamic_cast<const TRothAnalysisTimeConvert*>(&aItem)) {
        FIRAConverted += c->FIRAConverted;
        FRothInterest += c->FRothInterest;
        FIRAConvertTaxation += c->FIRAConvertTaxation;
    }
}

// ---------------------------------------------------------------------------

TRothAnalysisTime::TRothAnalysisTime(TDateTime aDate)
{
    if (aDate <= 0)
        return;
    FDate = aDate;
    FYear = static_cast<std::uint16_t>(YearOf(aDate));
    FMonth = static_cast<std::uint16_t>(MonthOf(aDate));
    FLeapYear = IsLeapYear(FYear);
}

const QString& TRothAnalysisTime::Caption()
{
    if (FCaption.isEmpty()) {
        if (FRowType == rcrtFuture)
            FCaption = QLocale::c().toString(ToQDate(FDate), QStringLiteral("MMM-yyyy"));
        else
            FCaption = RothConversionRowTypeCaption(FRowType);
    }
    return FCaption;
}

void TRothAnalysisTime::Assign(const TRothAnalysisTime& aItem)
{
    FRowType = aItem.FRowType;
    FDate = aItem.FDate;
    FYear = aItem.FYear;
    FNonConvert.Assign(aItem.FNonConvert);
    FConvert.Assign(aItem.FConvert);
    FMonth = aItem.FMonth;
    FLeapYear = aItem.FLeapYear;
    FDays = aItem.FDays;
    FEOYAge = aItem.FEOYAge;
}

void TRothAnalysisTime::AddValues(const TRothAnalysisTime& aMonth)
{
    FNonConvert.AddValues(aMonth.FNonConvert);
    FConvert.AddValues(aMonth.FConvert);
}

// ---------------------------------------------------------------------------

TRothAnalysisTime& TRothAnalysisTimes::Add(TDateTime aDate)
{
    FItems.push_back(std::make_unique<TRothAnalysisTime>(aDate));
    return *FItems.back();
}

void TRothAnalysisTimes::AnnualizeValues(const TRothAnalysisTimes& aMonths)
{
    Clear();
    const int n = aMonths.Count();
    for (int i = 0; i < std::min(n, 2); ++i)
        Add(0).Assign(aMonths[i]);
    int i = 2;
    while (i < n) {
        const int last = std::min(i - aMonths[i].Month() + 12, n - 1);
        TRothAnalysisTime& year = Add(0);
        year.Assign(aMonths[last]);
        for (int k = i; k < last; ++k)
            year.AddValues(aMonths[k]);
        i = last + 1;
    }
}

Currency TRothAnalysisTimes::TotalValue(const TRothAnalysisTotalValue& aFunc) const
{
    Currency total;
    for (const auto& row : FItems)
        total += aFunc(*row);
    return total;
}

// ---------------------------------------------------------------------------

TRothAnlaysisCalc::TRothAnlaysisCalc()
{
    if (const TRothFedTaxTable* t = RothFedTaxTables().DefaultTable(Clock::CurrentYear())) {
        FFedTaxCalc = t;
        FedTaxTblID = t->ID;
    }
}

void TRothAnlaysisCalc::SetDOB(TDateTime aValue)
{
    FDOB = aValue;
    FBirthYear = aValue > 0 ? static_cast<std::uint16_t>(YearOf(aValue)) : 0;
}

double TRothAnlaysisCalc::RMDStartAge() const
{
    // Before a date of birth is known, the age of today's younger owners.
    return FBirthYear > 0 ? ::RMDStartAge(FBirthYear) : 75;
}

bool TRothAnlaysisCalc::FullyConverted() const
{
    return !FMonths.IsEmpty() && FMonths.Last().Convert().FIRABalance <= Currency();
}

void TRothAnlaysisCalc::Reset()
{
    FErrors.clear();
    FMonths.Clear();
    FYears.Clear();
    FFirstRMDYear = 0;
    FLastConvertRow = -1;
    FPenaltyCharged = false;
    for (Currency* c : {&FCurrentNonQualBalance, &FConvertedNonQualified, &FConvertedTaxesToday, &FTotalConvertTaxation, &FConvertedIRA,
                        &FConvertedRoth, &FRothAfterConversion, &FTotalCurrent, &FTotalConverted,
                        &FTotalFutureConverted, &FFutureNonConvertIRA, &FFutureNonConvertIRAAfterTax,
                        &FFutureNonConvertNonQual, &FFutureNonConvertTaxes, &FFutureConvertRoth,
                        &FFutureConvertNonQualified, &FFutureConvertIRA, &FTotalFutureNonConvert, &FTotalIRARMD,
                        &FTotalConvertedRMD})
        *c = Currency();
    FYearsToConvert = 0;
}

bool TRothAnlaysisCalc::Validate()
{
    if (GrowthYears == 0)
        FErrors << QStringLiteral("\"Number of Years until Distribution\" must be greater than zero.");
    if (FNonDeductibleBalance > FIRABalance)
        FErrors << QStringLiteral("The non-deductible balance of the IRA cannot be greater than the balance of the IRA.");
    if (ConvertTimePeriod == rctpNumYears) {
        if (ConvertYears < 1)
            FErrors << QStringLiteral("The value for \"Number of Years to Convert\" must be greather than zero.");
        else if (ConvertYears > GrowthYears)
            FErrors << QStringLiteral("The value for \"Number of Years to Convert\" cannot be greather  than "
                                      ":Number of Years until Distribution\".");
    }
    if (ConvertTimePeriod == rctpAnnualAmt && ConvertValue <= Currency())
        FErrors << QStringLiteral("The value for \"Annual Amount to Convert\" must be greather than zero.");
    if (TaxMethod == ratmAGI && (!FFedTaxCalc || FFedTaxCalc->ID != FedTaxTblID)) {
        FFedTaxCalc = RothFedTaxTables().ByID(FedTaxTblID);
        if (!FFedTaxCalc)
            FErrors << QStringLiteral("Unable to locate federal tax table for calculating taxation");
    }
    return FErrors.isEmpty();
}

Currency TRothAnlaysisCalc::ConversionTax(Currency aTaxable, int aYearIndex) const
{
    if (TaxMethod == ratmAvgTaxRate)
        return RothCents(aTaxable.ToExtended() * ConversionTaxBracket / 100.0L);
    if (!FFedTaxCalc)
        return Currency();
    const long double t = std::pow(1.0L + FedTaxTierCOLA / 100.0L, aYearIndex);
    const long double a = std::pow(1.0L + AGICOLA / 100.0L, aYearIndex);
    const Currency income = RothCents(AGI.ToExtended() * a);
    const double cola = static_cast<double>(t - 1);
    // Taxable income is the income less the year's standard deduction (Form
    // 1040), the deduction indexed as the brackets are.
    const Currency deduction = RothCents(FFedTaxCalc->StdDeduction.ToExtended() * t);
    const auto taxable = [&deduction](Currency aIncome) { return std::max(Currency(), aIncome - deduction); };
    const Currency federal = FFedTaxCalc->Tiers.TaxDue(taxable(aTaxable + income), cola)
                             - FFedTaxCalc->Tiers.TaxDue(taxable(income), cola);
    const Currency state = RothCents(aTaxable.ToExtended() * StateTxBracket / 100.0L);
    return federal + state;
}

void TRothAnlaysisCalc::Calculate()
{
    Reset();
    if (!Validate())
        return;
    const TDateTime today = Clock::Today();
    ProjectMonths(today);
    SizeSideAccount();
    FYears.AnnualizeValues(FMonths);
    FillResults();
}

void TRothAnlaysisCalc::ProjectMonths(TDateTime aToday)
{
    const int y = YearOf(aToday);
    int convertFrom = y;
    int convertTo = y;
    if (ConvertTimePeriod == rctpNumYears) {
        convertFrom = y + 1;
        convertTo = y + ConvertYears - 1;
    } else if (ConvertTimePeriod == rctpAnnualAmt) {
        convertFrom = y + 1;
        convertTo = y + 99;
    }
    const TDateTime lastDate = EncodeDate(y + GrowthYears, 12, 31);

    // RMDs start in the year the owner reaches the start age of the date of
    // birth, never before next year.
    const double age0 = YearsToDateYear(FDOB, aToday);
    FFirstRMDYear = y + 1;
    while (FFirstRMDYear <= y + std::max(GrowthYears, 0) + 1 &&
           !RMDAgeReached(FBirthYear, age0 + (FFirstRMDYear - y)))
        ++FFirstRMDYear;

    Currency basis = FNonDeductibleBalance;
    for (TDateTime d = aToday; d <= lastDate; d = LastDayOfMonthAfter(1, d)) {
        TRothAnalysisTime* r = nullptr;
        if (FMonths.IsEmpty()) {
            TRothAnalysisTime& first = FMonths.Add(d);
            first.FRowType = rcrtBeforeConvert;
            first.FEOYAge = age0;
            first.FNonConvert.FIRABalance = FIRABalance;
            first.FConvert.FIRABalance = FIRABalance;
            r = &FMonths.Add(d);
            r->Assign(first);
            r->FRowType = rcrtAfterConvert;
            r->FDays = 0;
        } else {
            const TRothAnalysisTime& p = FMonths.Last();
            r = &FMonths.Add(d);
            r->FDays = static_cast<int>(std::floor(d) - std::floor(p.FDate));
            r->FEOYAge = p.FYear == r->FYear ? p.FEOYAge : p.FEOYAge + 1;
            const long double g = Growth(IRAROR, *r) - 1;
            r->FNonConvert.FIRAInterest = RothCents(p.FNonConvert.FIRABalance.ToExtended() * g);
            r->FNonConvert.FIRABalance = p.FNonConvert.FIRABalance + r->FNonConvert.FIRAInterest;
            if (p.FConvert.FIRABalance > Currency()) {
                r->FConvert.FIRAInterest = RothCents(p.FConvert.FIRABalance.ToExtended() * g);
                r->FConvert.FIRABalance = p.FConvert.FIRABalance + r->FConvert.FIRAInterest;
            }
            if (p.FConvert.FRothBalance > Currency()) {
                r->FConvert.FRothInterest = RothCents(p.FConvert.FRothBalance.ToExtended() * (Growth(RothROR, *r) - 1));
                r->FConvert.FRothBalance = p.FConvert.FRothBalance + r->FConvert.FRothInterest;
            }
        }

        TRothAnalysisTimeConvert& c = r->FConvert;
        const bool converts = r->FRowType == rcrtAfterConvert ||
                              (r->FMonth == 1 && r->FYear >= convertFrom && r->FYear <= convertTo);
        if (c.FIRABalance > Currency() && converts) {
            const Currency balance = c.FIRABalance;
            Currency amount = balance;
            if (ConvertTimePeriod == rctpNumYears)
                amount = RothCents(balance.ToExtended() / (ConvertYears + y - r->FYear));
            else if (ConvertTimePeriod == rctpAnnualAmt)
                amount = std::min(ConvertValue, balance);
            Currency taxable = amount;
            if (basis > Currency()) {
                taxable = RothCents(amount.ToExtended() * (1.0L - basis.ToExtended() / balance.ToExtended()));
                basis -= amount - taxable;
            }
            c.FIRABalance = std::max(Currency(), balance - amount);
            Currency tax = ConversionTax(taxable, r->FYear - y);
            c.FIRAConverted = amount;
            if (TaxesPaidBy == rctpbIRADist) {
                // The withdrawal covers the tax and the 10% penalty on itself,
                // due on a withdrawal made before the day the owner attains 59 1/2.
                if (!NoTaxDistPenalty && std::floor(r->FDate) < std::floor(IncMonth(FDOB, PenaltyFreeMonths))) {
                    tax = RothCents(tax.ToExtended() / 0.9L);
                    FPenaltyCharged = true;
                }
                amount -= tax;
            }
            c.FIRAConvertTaxation = tax;
            if (ShowConvertBonus && RothBonus > 0)
                amount = RothCents(amount.ToExtended() * (1.0L + RothBonus / 100.0L));
            c.FRothBalance += amount;
            FLastConvertRow = FMonths.Count() - 1;
        }

        if (r->FYear >= FFirstRMDYear && r->FMonth == 12) {
            int di = FMonths.Count() - 2;
            while (di >= 0 && FMonths[di].FMonth != 12)
                --di;
            if (di >= 0) {
                const TRothAnalysisTime& dec = FMonths[di];
                Currency convertedThisYear;
                for (int k = di + 1; k < FMonths.Count() - 1; ++k)
                    convertedThisYear += FMonths[k].FConvert.FIRAConverted;
                // A table factor of 0 answers no RMD, never a division by zero.
                if (dec.FNonConvert.FIRABalance > Currency()) {
                    const Currency m = std::min(
                        TRMDCalcClass::QuickCalcRMD(FBirthYear, r->FEOYAge, dec.FNonConvert.FIRABalance),
                        r->FNonConvert.FIRABalance);
                    r->FNonConvert.FIRABalance -= m;
                    r->FNonConvert.FIRARMD = m;
                }
                Currency m = TRMDCalcClass::QuickCalcRMD(FBirthYear, r->FEOYAge, dec.FConvert.FIRABalance) -
                             convertedThisYear;
                m = std::min(m, c.FIRABalance);
                if (m > Currency()) {
                    c.FIRABalance -= m;
                    c.FIRARMD = m;
                }
            }
        }
    }
}

void TRothAnlaysisCalc::SizeSideAccount()
{
    if (TaxesPaidBy != rctpbNonQualified || FLastConvertRow < 0)
        return;
    for (int k = FLastConvertRow - 1; k >= 0; --k) {
        const TRothAnalysisTime& next = FMonths[k + 1];
        const long double need =
            (next.FConvert.FNonQualBalance + next.FConvert.FIRAConvertTaxation).ToExtended();
        FMonths[k].FConvert.FNonQualBalance = RothCents(need / Growth(AfterTaxROR, next));
    }
    FMonths[0].FNonConvert.FNonQualBalance = FMonths[0].FConvert.FNonQualBalance + FMonths[0].FConvert.FIRAConvertTaxation;
    for (int k = 1; k < FMonths.Count(); ++k)
        FMonths[k].FNonConvert.FNonQualBalance =
            RothCents(FMonths[k - 1].FNonConvert.FNonQualBalance.ToExtended() * Growth(AfterTaxROR, FMonths[k]));
}

void TRothAnlaysisCalc::FillResults()
{
    if (FMonths.Count() < 2)
        return;
    const TRothAnalysisTime& today = FMonths[1];
    FTotalCurrent = today.FNonConvert.TotalBalance();
    FCurrentNonQualBalance = today.FNonConvert.FNonQualBalance;
    FConvertedNonQualified = today.FConvert.FNonQualBalance;
    FConvertedTaxesToday = today.FConvert.FIRAConvertTaxation;
    FConvertedIRA = today.FConvert.FIRABalance;
    FConvertedRoth = today.FConvert.FRothBalance;
    FTotalConverted = today.FConvert.TotalBalance();

    const TRothAnalysisTime& last = FMonths.Last();
    FTotalFutureNonConvert = last.FNonConvert.TotalBalance();
    FFutureNonConvertIRA = last.FNonConvert.FIRABalance;
    FFutureNonConvertTaxes =
        RothCents((FFutureNonConvertIRA - FNonDeductibleBalance).ToExtended() * PayoutTaxRate / 100.0L);
    FFutureNonConvertIRAAfterTax = FFutureNonConvertIRA - FFutureNonConvertTaxes;
    FFutureNonConvertNonQual = last.FNonConvert.FNonQualBalance;
    FTotalFutureConverted = last.FConvert.TotalBalance();
    FFutureConvertRoth = last.FConvert.FRothBalance;
    FFutureConvertNonQualified = last.FConvert.FNonQualBalance;
    FFutureConvertIRA = last.FConvert.FIRABalance;
    FTotalIRARMD = FMonths.TotalValue([](const TRothAnalysisTime& r) { return r.NonConvert().FIRARMD; });
    FTotalConvertedRMD = FMonths.TotalValue([](const TRothAnalysisTime& r) { return r.Convert().FIRARMD; });
    FTotalConvertTaxation =
        FMonths.TotalValue([](const TRothAnalysisTime& r) { return r.Convert().FIRAConvertTaxation; });
    if (FLastConvertRow >= 0) {
        FYearsToConvert = FMonths[FLastConvertRow].FYear - FMonths[0].FYear + 1;
        FRothAfterConversion = FMonths[FLastConvertRow].FConvert.FRothBalance;
    }
}
