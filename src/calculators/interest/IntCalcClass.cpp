#include "calculators/interest/IntCalcClass.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/tax/timevalue/TimeValue.h"

#include <algorithm>
#include <cmath>

namespace {

const QString OutOfRangeMsg = QStringLiteral("Future value outside of range. Unable to perform calculation.");

} // namespace

void TIntCalcDeposit::SetROR(double aValue)
{
    if (FloatDiffers(aValue, FROR)) {
        FROR = aValue;
        InterestChanged = true;
    }
}

void TIntCalcDeposit::SetDeposit(Currency aValue)
{
    if (CurrencyDiffers(aValue, FDeposit)) {
        FDeposit = aValue;
        DepositChanged = true;
    }
}

void TIntCalcDeposit::Assign(const TIntCalcDeposit& aDeposit)
{
    Number = aDeposit.Number;
    StartBalance = aDeposit.StartBalance;
    FROR = aDeposit.FROR;
    FDeposit = aDeposit.FDeposit;
    AccumDep = aDeposit.AccumDep;
    Interest = aDeposit.Interest;
    Taxes = aDeposit.Taxes;
    FracOfPeriod = aDeposit.FracOfPeriod;
    EndBalance = aDeposit.EndBalance;
    Year = aDeposit.Year;
    AnnualDep = aDeposit.AnnualDep;
}

void TIntCalcDeposit::AddValues(const TIntCalcDeposit& aDeposit)
{
    Interest += aDeposit.Interest;
    Taxes += aDeposit.Taxes;
}

void TIntCalcDeposit::UpdateCalcFields(Currency aStartBalance, Currency aInterest, Currency aTaxes,
                                       Currency aEndBalance, Currency aAnnualDep, Currency aAccumDep)
{
    StartBalance = aStartBalance;
    Interest = aInterest;
    Taxes = aTaxes;
    EndBalance = aEndBalance;
    AnnualDep = aAnnualDep;
    AccumDep = aAccumDep;
}

TIntCalcDeposit& TIntCalcDeposits::Add()
{
    auto row = std::make_unique<TIntCalcDeposit>();
    row->Number = Count();
    FItems.push_back(std::move(row));
    return *FItems.back();
}

TIntCalcDeposit& TIntCalcDeposits::Add(Currency aEndBalance)
{
    TIntCalcDeposit& row = Add();
    row.EndBalance = aEndBalance;
    return row;
}

TIntCalcDeposit& TIntCalcDeposits::Add(int aYear, bool aAllowDeposit, Currency aDeposit, double aRate,
                                       double aFracOfPeriod)
{
    TIntCalcDeposit& row = Add();
    row.Year = aYear;
    row.AllowDeposit = aAllowDeposit;
    row.StoreDeposit(aDeposit);
    row.StoreROR(aRate);
    row.FracOfPeriod = aFracOfPeriod;
    return row;
}

void TIntCalcDeposits::Assign(const TIntCalcDeposits& aList)
{
    Clear();
    for (const auto& item : aList.FItems) {
        TIntCalcDeposit& row = Add();
        row.Assign(*item);
        row.AllowDeposit = item->AllowDeposit;
        row.DepositChanged = item->DepositChanged;
        row.InterestChanged = item->InterestChanged;
    }
}

bool TIntCalcDeposits::Changed() const
{
    return std::any_of(FItems.begin(), FItems.end(),
                       [](const auto& row) { return row->DepositChanged || row->InterestChanged; });
}

QString TIntCalcDeposits::CommaText() const
{
    QString text;
    for (const auto& row : FItems) {
        const QString frac = row->FracOfPeriod != 0 ? TrimmedValue(row->FracOfPeriod, 4) : QStringLiteral("1");
        text += Format(QStringLiteral("%d,%.2f,%.4f%%,%.2f,%.2f,%.4f, %.2f, %s, %.2f %d, %.2f"),
                       {row->Number, row->StartBalance.ToDouble(), row->ROR(), row->Deposit().ToDouble(),
                        row->AccumDep.ToDouble(), row->Interest.ToDouble(), row->Taxes.ToDouble(), frac,
                        row->EndBalance.ToDouble(), row->Year, row->AnnualDep.ToDouble()})
                + QStringLiteral("\r\n");
    }
    return text;
}

QString TIntCalcDeposits::DepositCommaText() const
{
    QString text;
    for (const auto& row : FItems)
        text += Format(QStringLiteral("%m / %m\r\n"), {row->Deposit().ToDouble(), row->AnnualDep.ToDouble()});
    return text;
}

TIntCalcClass::TIntCalcClass() = default;

void TIntCalcClass::Assign(const TIntCalcClass& aIntCalc)
{
    CurrentValue = aIntCalc.CurrentValue;
    IntRate = aIntCalc.IntRate;
    NumYears = aIntCalc.NumYears;
    DepPerYear = aIntCalc.DepPerYear;
    DepValue = aIntCalc.DepValue;
    DepIncMethod = aIntCalc.DepIncMethod;
    DepIncValue = aIntCalc.DepIncValue;
    DepOccur = aIntCalc.DepOccur;
    TaxRate = aIntCalc.TaxRate;
    CalcType = aIntCalc.CalcType;
    IsLoan = aIntCalc.IsLoan;
    FutureValue = aIntCalc.FutureValue;
    FErrorMsg = aIntCalc.FErrorMsg;
    // Row copies keep only what the computation writes.
    auto copyRows = [](TIntCalcDeposits& aTo, const TIntCalcDeposits& aFrom) {
        aTo.Clear();
        for (int i = 0; i < aFrom.Count(); ++i)
            aTo.Add().Assign(aFrom.Items(i));
    };
    copyRows(FDeposits, aIntCalc.FDeposits);
    copyRows(FYears, aIntCalc.FYears);
}

double TIntCalcClass::CalcDeposits(bool aResetDeposits, bool aResetFutureValue)
{
    if (aResetDeposits)
        BuildDeposits();
    FErrorMsg.clear();
    return CalcBalances(FErrorMsg, aResetFutureValue);
}

void TIntCalcClass::CalcFromYears()
{
    ApplyYearsToDeposits();
    QString discarded;
    CalcBalances(discarded, false);
}

void TIntCalcClass::BuildDeposits()
{
    FDeposits.Clear();
    FYears.Clear();
    Currency deposit = DepPerYear < 1 ? Currency() : DepValue;
    const int perYear = std::max(1, DepPerYear);
    const double n = perYear * NumYears;
    const long long whole = static_cast<long long>(std::trunc(n));
    const long long count = static_cast<long long>(std::ceil(n));
    const double frac = n - static_cast<double>(whole);
    const bool grows = DepPerYear > 0 && (DepIncMethod == dtIncPercent || DepIncMethod == dtPercentPaycheck);
    const long double factor = grows ? 1.0L + DepIncValue / 100.0L : 1.0L;

    TIntCalcDeposit& opening = FDeposits.Add(CurrentValue);
    if (CalcType == ictAccum)
        opening.AccumDep = CurrentValue;

    int year = 1;
    for (long long i = 1; i <= count; ++i) {
        const double rowFrac = (i == count && frac > 0) ? frac : 0;
        const bool allow = DepOccur == doBeginningOfPeriod || rowFrac == 0;
        FDeposits.Add(year, allow, allow ? deposit : Currency(), IntRate, rowFrac);
        if (i % perYear == 0) {
            if (DepPerYear > 0) {
                switch (DepIncMethod) {
                case dtIncPercent:
                case dtPercentPaycheck: deposit = CentsHalfEvenOf(deposit, factor); break;
                case dtIncDollar: deposit += Currency(DepIncValue); break;
                case dtLevel: break;
                }
            }
            ++year;
        }
    }
}

double TIntCalcClass::CalcBalances(QString& aErrorMsg, bool aResetFutureValue)
{
    Currency balance = CurrentValue;
    const long double taxFactor = TaxRate / 100.0L;
    Currency accumDep = CalcType == ictAccum ? CurrentValue : Currency();
    double rate = 0;
    double lastROR = 0;
    bool haveRate = false;
    const Currency limit(MaxBalance);

    for (int i = 1; i < FDeposits.Count(); ++i) {
        TIntCalcDeposit& row = FDeposits.Items(i);
        if (balance < -limit || balance > limit) {
            aErrorMsg = OutOfRangeMsg;
            return balance.ToDouble();
        }
        const Currency start = balance;
        const Currency deposit = row.Deposit();
        const bool sign = CalcType == ictAccum;
        if (DepOccur == doBeginningOfPeriod)
            balance = sign ? balance + deposit : balance - deposit;
        if (!haveRate || row.ROR() != lastROR) {
            // A loan's rate is an annual percentage rate: the periodic rate times
            // the periods a year (Regulation Z, 12 CFR 1026.22); an account's rate
            // is an effective annual rate.
            rate = DepPerYear < 2 ? row.ROR() / 100.0
                   : IsLoan       ? row.ROR() / 100.0 / DepPerYear
                                  : DeAnnualizeReturn(row.ROR(), DepPerYear);
            lastROR = row.ROR();
            haveRate = true;
        }
        // A rate as entered (yearly, or a loan's monthly share) makes exact
        // half cents, which go to the even cent.
        const long double b = balance.ToExtended();
        const Currency interest = row.FracOfPeriod != 0
                                      ? CentsHalfEven(-CalcFutureValue(rate, row.FracOfPeriod, 0, b, 0) - b)
                                      : CentsHalfEvenOf(balance, rate);
        const Currency tax = taxFactor != 0 ? CentsHalfEvenOf(interest, taxFactor) : Currency();
        balance = balance + interest - tax;
        if (DepOccur == doEndOfPeriod && row.FracOfPeriod == 0)
            balance = sign ? balance + deposit : balance - deposit;
        accumDep += deposit;
        row.UpdateCalcFields(start, interest, tax, balance, deposit * DepPerYear, accumDep);
    }
    BuildYears();
    if (aResetFutureValue)
        FutureValue = CentsHalfEven(balance.ToExtended());
    return balance.ToDouble();
}

void TIntCalcClass::BuildYears()
{
    FYears.Clear();
    if (FDeposits.Count() == 0)
        return;
    FYears.Add().Assign(FDeposits.Items(0));
    const int perYear = std::max(1, DepPerYear);
    const int last = FDeposits.Count() - 1;
    int yearNo = 1;
    for (int first = 1; first <= last; first += perYear, ++yearNo) {
        const int end = std::min(first + perYear - 1, last);
        TIntCalcDeposit& year = FYears.Add();
        year.Assign(FDeposits.Items(end));
        year.Number = yearNo;
        // A partial last year without its deposit shows so in the year rows too.
        year.AllowDeposit = FDeposits.Items(end).AllowDeposit;
        const TIntCalcDeposit& firstRow = FDeposits.Items(first);
        year.StartBalance = firstRow.StartBalance;
        year.Interest = Currency();
        year.Taxes = Currency();
        for (int i = first; i <= end; ++i) {
            const TIntCalcDeposit& row = FDeposits.Items(i);
            year.AddValues(row);
            year.DepositChanged = year.DepositChanged || row.DepositChanged;
            year.InterestChanged = year.InterestChanged || row.InterestChanged;
        }
    }
}

void TIntCalcClass::ApplyYearsToDeposits()
{
    for (int i = 1; i < FDeposits.Count(); ++i) {
        TIntCalcDeposit& row = FDeposits.Items(i);
        if (row.Year < 0 || row.Year >= FYears.Count())
            continue;
        const TIntCalcDeposit& year = FYears.Items(row.Year);
        row.StoreROR(year.ROR());
        row.StoreDeposit(DepPerYear < 1 ? Currency() : year.Deposit());
        row.DepositChanged = year.DepositChanged;
        row.InterestChanged = year.InterestChanged;
    }
}
