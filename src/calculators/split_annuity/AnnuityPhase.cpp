#include "calculators/split_annuity/AnnuityPhase.h"

#include "calculators/split_annuity/NTierCalc.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Exceptions.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// (1 + i)^n, refusing rates at or below -100% and growth beyond what money holds.
long double Growth(long double aRate, int aPeriods)
{
    if (aRate <= -1.0L)
        throw EArgumentError(QStringLiteral("Invalid interest rate (%1%).").arg(double(aRate * 100)));
    const long double g = std::pow(1.0L + aRate, static_cast<long double>(aPeriods));
    if (!std::isfinite(static_cast<double>(g)) || g > 1e16L)
        throw EArgumentError(QStringLiteral("The growth over %1 periods is too large.").arg(aPeriods));
    return g;
}

// ((1 + i)^n - 1) / i, n when the rate is 0.
long double AnnuityFactor(long double aRate, int aPeriods, long double aGrowth)
{
    return aRate == 0 ? static_cast<long double>(aPeriods) : (aGrowth - 1.0L) / aRate;
}

Currency FV(long double aRate, int aPeriods, Currency aPrincipal, Currency aPayment)
{
    const long double g = Growth(aRate, aPeriods);
    return Currency(aPrincipal.ToExtended() * g + aPayment.ToExtended() * AnnuityFactor(aRate, aPeriods, g));
}

Currency PV(long double aRate, int aPeriods, Currency aPrincipal, Currency aPayment, int aSign)
{
    const long double g = Growth(aRate, aPeriods);
    return Currency((aPrincipal.ToExtended() + aSign * aPayment.ToExtended() * AnnuityFactor(aRate, aPeriods, g)) / g);
}

Currency PMT(long double aRate, int aPeriods, Currency aStart, Currency aEnd)
{
    if (aPeriods == 0)
        return {};
    const long double g = Growth(aRate, aPeriods);
    return Currency((-aStart.ToExtended() * g - aEnd.ToExtended()) / AnnuityFactor(aRate, aPeriods, g));
}

} // namespace

TRate& TRate::operator=(double aAnnualRate)
{
    SetAnnualRate(aAnnualRate);
    FCompounding = true;
    return *this;
}

void TRate::SetAnnualRate(double aAnnualRate)
{
    FAnnualRate = aAnnualRate;
    FMonthlyRate = aAnnualRate / 12;
    FCompoundMonthly = std::pow(1 + aAnnualRate / 12, 12.0) - 1;
    FNCMonthlyRate = aAnnualRate <= -1 ? -1 : std::pow(1 + aAnnualRate, 1.0 / 12) - 1;
}

void TRate::Assign(const TRate& aRate)
{
    SetAnnualRate(aRate.FAnnualRate);
    FCompounding = aRate.FCompounding;
}

Currency TRate::FutureValue(Currency aPrincipal, int aYears, Currency aPayment) const
{
    return FV(MonthRate(), aYears * 12, aPrincipal, aPayment);
}

Currency TRate::FutureValueM(Currency aPrincipal, int aMonths, Currency aPayment) const
{
    return FV(MonthRate(), aMonths, aPrincipal, aPayment);
}

Currency TRate::FutureValueA(Currency aPrincipal, int aYears, Currency aPayment) const
{
    return FV(YearRate(), aYears, aPrincipal, aPayment);
}

Currency TRate::PresentValue(Currency aPrincipal, int aYears, Currency aPayment) const
{
    return PV(MonthRate(), aYears * 12, aPrincipal, aPayment, -1);
}

Currency TRate::PresentValueM(Currency aPrincipal, int aMonths, Currency aPayment) const
{
    return PV(MonthRate(), aMonths, aPrincipal, aPayment, -1);
}

Currency TRate::PresentValueA(Currency aPrincipal, int aYears, Currency aPayment) const
{
    return PV(YearRate(), aYears, aPrincipal, aPayment, 1);
}

Currency TRate::PaymentValue(Currency aStartPrincipal, Currency aEndPrincipal, int aYears) const
{
    if (FCompounding)
        return PMT(FMonthlyRate, aYears * 12, aStartPrincipal, aEndPrincipal);
    return Currency(PMT(FAnnualRate, aYears, aStartPrincipal, aEndPrincipal).ToExtended() / 12);
}

Currency TRate::PaymentValueM(Currency aStartPrincipal, Currency aEndPrincipal, int aMonths) const
{
    return PMT(MonthRate(), aMonths, aStartPrincipal, aEndPrincipal);
}

Currency TAnnuityRate::UsedUp(int, Currency aPayment) const
{
    if (FMonthlyRate <= 0)
        return {};
    return Currency(-aPayment.ToExtended() * 1000 / FMonthlyRate);
}

Currency TAnnuityRate::FutureValue(Currency aPrincipal, int aYears, Currency aPayment) const
{
    return aPrincipal - UsedUp(aYears, aPayment);
}

Currency TAnnuityRate::PresentValue(Currency aPrincipal, int aYears, Currency aPayment) const
{
    return aPrincipal + UsedUp(aYears, aPayment);
}

Currency TAnnuityRate::PaymentValue(Currency aStartPrincipal, Currency aEndPrincipal, int) const
{
    return Currency((aEndPrincipal - aStartPrincipal).ToExtended() * FMonthlyRate / 1000);
}

TAnnuity::TAnnuity(TTier* aTier) : FTier(aTier) {}

void TAnnuity::ClearTables()
{
    FAnnuityYears.clear();
    FAnnuityMonths.clear();
}

void TAnnuity::SetRate(const TRate& aRate)
{
    FRate.Assign(aRate);
    ClearTables();
}

void TAnnuity::SetAnnuityRate(TAnnuityRate aRate)
{
    FAnnuityRate = aRate;
    ClearTables();
}

void TAnnuity::SetStartPrincipal(Currency aValue)
{
    FStartPrincipal = aValue;
    ClearTables();
}

void TAnnuity::SetEndPrincipal(Currency aValue)
{
    FEndPrincipal = aValue;
    ClearTables();
}

void TAnnuity::SetYears(int aYears)
{
    FYears = aYears;
    if (aYears > 0)
        FMonths = 0;
    ClearTables();
}

void TAnnuity::SetMonths(int aMonths)
{
    FMonths = aMonths;
    ClearTables();
}

Currency TAnnuity::Payment()
{
    if (FPayment == Currency() && FYears > 0) {
        if (FLinkAnnuityEnd)
            FEndPrincipal = FLinkAnnuityEnd->StartPrincipal();
        if (FLinkAnnuityStart)
            FStartPrincipal = FLinkAnnuityStart->EndPrincipal();
        if (FUseAnnuityRate) {
            FPayment = FAnnuityRate.PaymentValue(FStartPrincipal, FEndPrincipal, FYears);
        } else if (FMonths > 0) {
            const Currency growth = FRate.FutureValueM(FStartPrincipal, FMonths, {});
            FPayment = -FRate.PaymentValueM({}, FEndPrincipal - growth, FMonths);
        } else {
            const Currency growth = FRate.FutureValue(FStartPrincipal, FYears, {});
            FPayment = -FRate.PaymentValue({}, FEndPrincipal - growth, FYears);
        }
        if (!FUsePayoutRate && !FUseAnnuityRate) {
            // The estimate ignores the yearly fees (and, without compounding,
            // pays yearly): walk the payment until the year table ends where wanted.
            TAnnuity scratch(FTier);
            scratch.FStartPrincipal = FStartPrincipal;
            scratch.FYears = FYears;
            scratch.FMonths = FMonths;
            scratch.FRate = FRate;
            scratch.FFeeDollar = FFeeDollar;
            scratch.FFeePercent = FFeePercent;
            scratch.FPayment = FPayment;
            scratch.EndPrincipal();
            const Currency cent = Currency::FromRaw(100);
            for (int round = 0; round < 20 && scratch.YearCount() > 0
                                && (scratch.LastYear().EndPrincipal - FEndPrincipal).Abs() > cent;
                 ++round) {
                const Currency step((FEndPrincipal - scratch.LastYear().EndPrincipal).ToExtended() / (FYears * 24));
                FPayment += step;
                scratch.SetEndPrincipal({});
                scratch.FPayment = FPayment;
                scratch.EndPrincipal();
            }
        }
        ClearTables();
    }
    return FPayment;
}

Currency TAnnuity::EndPrincipal()
{
    if (FLinkAnnuityStart) {
        FStartPrincipal = FLinkAnnuityStart->EndPrincipal();
        FEndPrincipal = {};
    }
    if (FEndPrincipal == Currency()) {
        if (FUseAnnuityRate) {
            FEndPrincipal = FAnnuityRate.FutureValue(FStartPrincipal, FYears, FPayment);
        } else if (FFeePercent > 0) {
            ClearTables();
            FEndPrincipal = (FYears > 0 || FMonths > 0) && YearCount() > 0 ? LastYear().EndPrincipal : FStartPrincipal;
        } else if (FMonths <= 0) {
            FEndPrincipal = FRate.FutureValue(FStartPrincipal, FYears, FPayment)
                            - FRate.FutureValueA({}, FYears, FFeeDollar);
        } else {
            FEndPrincipal = FRate.FutureValueM(FStartPrincipal, FMonths, FPayment)
                            - FRate.FutureValueA({}, FMonths / 12, FFeeDollar);
        }
        ClearTables();
    }
    return FEndPrincipal;
}

Currency TAnnuity::StartPrincipal()
{
    if (FLinkAnnuityEnd) {
        FEndPrincipal = FLinkAnnuityEnd->StartPrincipal();
        FStartPrincipal = {};
    }
    if (FStartPrincipal == Currency()) {
        if (FUseAnnuityRate) {
            FStartPrincipal = FAnnuityRate.PresentValue(FEndPrincipal, FYears, FPayment);
        } else if (FFeePercent <= 0) {
            FStartPrincipal = FRate.PresentValueA({}, FYears, FFeeDollar)
                              + (FMonths <= 0 ? FRate.PresentValue(FEndPrincipal, FYears, FPayment)
                                              : FRate.PresentValueM(FEndPrincipal, FMonths, FPayment));
        } else if (FYears > 0) {
            BuildBackwardYears();
            FStartPrincipal = FAnnuityYears.front().StartPrincipal;
        } else {
            // Months without years carry no yearly fee.
            FStartPrincipal = FMonths > 0 ? FRate.PresentValueM(FEndPrincipal, FMonths, FPayment) : FEndPrincipal;
        }
        ClearTables();
    }
    return FStartPrincipal;
}

double TAnnuity::CashValue(int aYear, Currency aBalance) const
{
    if (aBalance <= Currency())
        return 0;
    if (!FTier)
        return aBalance.ToDouble();
    return FTier->AccumSurrender().CashValueForYear(aYear, aBalance.ToDouble());
}

void TAnnuity::BuildYears()
{
    FAnnuityYears.clear();
    Currency balance = FStartPrincipal;
    for (int k = 1; k <= FYears; ++k) {
        TAnnuityEntry& e = FAnnuityYears.emplace_back();
        e.Payment = FPayment;
        e.StartPrincipal = balance;
        if (FUseAnnuityRate) {
            e.EndPrincipal = FAnnuityRate.FutureValue(balance, 1, FPayment);
        } else {
            const Currency grown = FRate.FutureValue(balance, 1, FPayment);
            e.Fee = FFeeDollar + Currency((grown - FFeeDollar).ToExtended() * FFeePercent);
            e.EndPrincipal = grown - e.Fee;
        }
        e.CashValue = CashValue(k, e.EndPrincipal);
        balance = e.EndPrincipal;
    }
}

void TAnnuity::BuildMonths()
{
    FAnnuityMonths.clear();
    Currency balance = FStartPrincipal;
    for (int k = 1; k <= FYears * 12; ++k) {
        TAnnuityEntry& e = FAnnuityMonths.emplace_back();
        e.Payment = FPayment;
        e.StartPrincipal = balance;
        if (FUseAnnuityRate) {
            e.EndPrincipal = FAnnuityRate.FutureValue(balance, 1, Currency(FPayment.ToExtended() / 12));
        } else {
            const Currency grown = FRate.FutureValueM(balance, 1, FPayment);
            if (k % 12 == 0)
                e.Fee = FFeeDollar + Currency((grown - FFeeDollar).ToExtended() * FFeePercent);
            e.EndPrincipal = grown - e.Fee;
        }
        // A month belongs to the policy year it falls in.
        e.CashValue = CashValue((k - 1) / 12 + 1, e.EndPrincipal);
        balance = e.EndPrincipal;
    }
}

void TAnnuity::BuildBackwardYears()
{
    FAnnuityYears.clear();
    Currency end = FEndPrincipal;
    for (int k = FYears; k >= 1; --k) {
        TAnnuityEntry e;
        e.Payment = FPayment;
        e.EndPrincipal = end;
        if (FUseAnnuityRate) {
            e.StartPrincipal = FAnnuityRate.PresentValue(end, 1, FPayment);
        } else {
            const Currency beforeFees(end.ToExtended() / (1 - FFeePercent) + FFeeDollar.ToExtended());
            e.StartPrincipal = FRate.PresentValue(beforeFees, 1, FPayment);
            e.Fee = FFeeDollar + Currency(FFeePercent * (beforeFees - FFeeDollar).ToExtended());
        }
        end = e.StartPrincipal;
        FAnnuityYears.insert(FAnnuityYears.begin(), e);
    }
}

int TAnnuity::YearCount()
{
    if (FAnnuityYears.empty())
        BuildYears();
    return static_cast<int>(FAnnuityYears.size());
}

const TAnnuityEntry& TAnnuity::LastYear()
{
    if (YearCount() == 0)
        throw ERangeError(QStringLiteral("The phase has no years."));
    return FAnnuityYears.back();
}

const TAnnuityEntry& TAnnuity::GetYear(int aIndex)
{
    if (aIndex < 0 || aIndex >= YearCount())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return FAnnuityYears[static_cast<size_t>(aIndex)];
}

int TAnnuity::MonthCount()
{
    if (FAnnuityMonths.empty())
        BuildMonths();
    return static_cast<int>(FAnnuityMonths.size());
}

const TAnnuityEntry& TAnnuity::GetMonth(int aIndex)
{
    if (aIndex < 0 || aIndex >= MonthCount())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return FAnnuityMonths[static_cast<size_t>(aIndex)];
}

namespace {

// An item as a number of the program's format; aBad when it does not read.
double ItemValue(const QString& aItem, double aBad)
{
    bool ok = false;
    const double v = QLocale().toDouble(aItem.trimmed(), &ok);
    if (ok)
        return v;
    const double c = aItem.trimmed().toDouble(&ok);
    return ok ? c : aBad;
}

} // namespace

void TNTierSurrender::Prepare()
{
    FAnnualPercentFee.clear();
    switch (Method) {
    case TNTierSurrenderFeeMethod::ntsfmDecreasingRate: {
        double fee = InitalSurrenderFee;
        for (int i = 0; i < NumberOfYears; ++i) {
            FAnnualPercentFee.push_back(std::max(0.0, fee));
            fee -= AnnualDecrease;
        }
        break;
    }
    case TNTierSurrenderFeeMethod::ntsfmCommaText:
        for (int i = 0; i < NumberOfYears; ++i)
            FAnnualPercentFee.push_back(i < CSVs.size() ? ItemValue(CSVs[i], 0) : 0);
        break;
    case TNTierSurrenderFeeMethod::ntsfmNoFee:
        break;
    }
}

double TNTierSurrender::CashValueForYear(int aYear, double aEOYBalance) const
{
    if (aYear < 1 || aYear > static_cast<int>(FAnnualPercentFee.size()))
        return aEOYBalance;
    const double free = MaxAnnualDistWithoutFee > 0 ? CentsHalfEven(aEOYBalance * MaxAnnualDistWithoutFee / 100.0L).ToDouble() : 0;
    return CentsHalfEven(free + (1 - FAnnualPercentFee[static_cast<size_t>(aYear - 1)] / 100.0L) * (aEOYBalance - free)).ToDouble();
}

bool TNTierSurrender::Validate(QString& aMessage) const
{
    aMessage.clear();
    const QString name = FTier ? FTier->TierName() : QString();
    switch (Method) {
    case TNTierSurrenderFeeMethod::ntsfmNoFee:
        return true;
    case TNTierSurrenderFeeMethod::ntsfmDecreasingRate:
        if (InitalSurrenderFee > 0)
            return true;
        aMessage = QStringLiteral("In %1 the value for Initial Surrender Fee is not valid.").arg(name);
        return false;
    case TNTierSurrenderFeeMethod::ntsfmCommaText:
        if (CSVs.size() != NumberOfYears) {
            aMessage = QStringLiteral("In %1 the number of years for surrender fee (%2) does not match the number "
                                      "of items in the comma-separated values list (%3).")
                           .arg(name).arg(NumberOfYears).arg(CSVs.size());
            return false;
        }
        for (int i = 0; i < CSVs.size(); ++i) {
            if (ItemValue(CSVs[i], -1) < 0) {
                aMessage = QStringLiteral("In %1 the %2 value in the comma-separated list is invalid.")
                               .arg(name, TextRoutines::IntToOrdinalWord(i + 1));
                return false;
            }
        }
        return true;
    }
    return true;
}

void TNTierSurrender::Assign(const TNTierSurrender& aOther)
{
    Method = aOther.Method;
    NumberOfYears = aOther.NumberOfYears;
    CSVs = aOther.CSVs;
    InitalSurrenderFee = aOther.InitalSurrenderFee;
    AnnualDecrease = aOther.AnnualDecrease;
    MaxAnnualDistWithoutFee = aOther.MaxAnnualDistWithoutFee;
    FAnnualPercentFee = aOther.FAnnualPercentFee;
}
