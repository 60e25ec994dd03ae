#include "calculators/product_comparison/ProductCompCalc.h"

#include "calculators/common/HalfCentRounding.h"
#include "model/tax/timevalue/TimeValue.h"

#include <array>
#include <cmath>

namespace {

using W = TProductWithdrawalTax;
const std::array<TProductType, 11> kTypes{{
    {QStringLiteral("CD"), false, true, W::None},
    {QStringLiteral("FPDA"), false, false, W::OnGain},
    {QStringLiteral("IRA"), true, false, W::OnWhole},
    {QStringLiteral("Money Market"), false, true, W::None},
    {QStringLiteral("Muni Bond Fund"), false, false, W::None},
    {QStringLiteral("Qualified Plan"), true, false, W::OnWhole},
    {QStringLiteral("Savings Acct."), false, true, W::None},
    {QStringLiteral("SPDA"), false, false, W::OnGain},
    {QStringLiteral("TSA/401k"), true, false, W::OnWhole},
    {QStringLiteral("457"), true, false, W::OnWhole},
    {QStringLiteral("Roth IRA"), false, false, W::None},
}};

long double PeriodicRate(long double aAnnualPercent, int aPerYear)
{
    return std::pow(1.0L + aAnnualPercent / 100.0L, 1.0L / aPerYear) - 1.0L;
}

} // namespace

const TProductType& ProductTypeById(int aId)
{
    return aId >= 0 && aId < static_cast<int>(kTypes.size()) ? kTypes[static_cast<std::size_t>(aId)] : kTypes[0];
}

int ProductTypeIdByName(const QString& aName)
{
    for (std::size_t i = 0; i < kTypes.size(); ++i)
        if (kTypes[i].Name == aName)
            return static_cast<int>(i);
    return 0;
}

QStringList ProductTypeNames()
{
    QStringList names;
    for (const TProductType& t : kTypes)
        names << t.Name;
    return names;
}

TProductBonusType ProductBonusTypeFromId(int aId)
{
    return aId >= 0 && aId <= 3 ? static_cast<TProductBonusType>(aId) : TProductBonusType::NoBonus;
}

void TProductCompCalc::TaxEquivalent(const TProductCompInputs& aIn, Currency& aInitialValue2, Currency& aOngoingDeposits2)
{
    const TProductType& t1 = ProductTypeById(aIn.Products[0].TypeId);
    const TProductType& t2 = ProductTypeById(aIn.Products[1].TypeId);
    long double f = 100;
    if (t1.PreTaxContributions != t2.PreTaxContributions && aIn.TaxRate > 0)
        f = t1.PreTaxContributions ? 100.0L - aIn.TaxRate : 100.0L / (1.0L - aIn.TaxRate / 100.0L);
    aInitialValue2 = HalfCentTruncateCurrency(aIn.Products[0].InitialValue.ToExtended() * f / 100.0L);
    aOngoingDeposits2 = HalfCentTruncateCurrency(aIn.Products[0].OngoingDeposits.ToExtended() * f / 100.0L);
}

TProductCompResult TProductCompCalc::Calculate(const TProductCompInputs& aIn)
{
    TProductCompResult result;
    const int years = std::max(aIn.NumberOfYears, 0);
    result.Years.resize(static_cast<std::size_t>(years));
    for (int w = 0; w < years; ++w)
        result.Years[static_cast<std::size_t>(w)].Year = w + 1;
    const long double t = aIn.TaxRate / 100.0L;
    const long double timing = aIn.DepositPeriod == 1 ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
        const TProductInputs& p = aIn.Products[k];
        const TProductType& type = ProductTypeById(p.TypeId);
        int m = aIn.DepositsYear;
        long double dep = p.OngoingDeposits.ToExtended();
        if (m <= 0) {
            m = 1;
            dep = 0;
        }
        const long double pv = p.InitialValue.ToExtended();
        if (pv == 0 && dep == 0)
            continue;
        const long double r = PeriodicRate(p.InterestRate, m);
        long double value = pv;
        long double bonusDeposit = dep;
        long double bonusRate = r;
        switch (p.BonusType) {
        case TProductBonusType::Premium:
            if (p.TermOfBonus >= 1) {
                value = pv * (1.0L + p.BonusValue / 100.0L);
                bonusDeposit = dep * (1.0L + p.BonusValue / 100.0L);
            }
            break;
        case TProductBonusType::Interest: bonusRate = PeriodicRate(p.BonusValue, m) + r; break;
        case TProductBonusType::Dollar: value = pv + p.BonusValue; break;
        case TProductBonusType::NoBonus: break;
        }
        // The tax basis is what was paid in; a bonus credited on top is gain.
        long double basis = pv;
        for (int w = 1; w <= years; ++w) {
            const bool inBonus = w <= p.TermOfBonus;
            const long double q = inBonus && p.BonusType == TProductBonusType::Interest ? bonusRate : r;
            const long double deposit = inBonus && p.BonusType == TProductBonusType::Premium ? bonusDeposit : dep;
            basis += m * dep;
            const long double start = value;
            value = HalfCentTruncate(-CalcFutureValue(q, m, deposit, value, timing));
            value = HalfCentTruncate(value * (1.0L - p.AnnualPercentFee / 100.0L) - p.AnnualDollarFee.ToExtended());
            if (type.GrowthTaxedYearly) {
                const long double gain = value - (m * deposit + start);
                value -= HalfCentTruncate(HalfCentTruncate(gain) * t);
            }
            long double afterTax = value;
            if (type.WithdrawalTax == TProductWithdrawalTax::OnGain)
                afterTax = value - (value - basis) * t;
            else if (type.WithdrawalTax == TProductWithdrawalTax::OnWhole)
                afterTax = value * (1.0L - t);
            TProductYearValues& row = result.Years[static_cast<std::size_t>(w - 1)].Act[k];
            row.Value = Currency(value);
            // The gain is the value over what was paid in, the bonus credited included.
            row.Gain = Currency(value - basis);
            row.AftTaxValue = Currency(afterTax);
        }
        result.Calculated[k] = true;
    }
    return result;
}
