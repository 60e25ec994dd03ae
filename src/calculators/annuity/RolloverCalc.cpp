#include "calculators/annuity/RolloverCalc.h"

#include "calculators/common/HalfCentRounding.h"
#include "model/tax/timevalue/TimeValue.h"

#include <cmath>

TRolloverBonusType RolloverBonusTypeFromId(int aId)
{
    return aId >= 0 && aId <= 3 ? static_cast<TRolloverBonusType>(aId) : TRolloverBonusType::NoBonus;
}

QString RolloverBonusTypeName(TRolloverBonusType aType)
{
    switch (aType) {
    case TRolloverBonusType::Premium: return QStringLiteral("Premium");
    case TRolloverBonusType::Interest: return QStringLiteral("Interest");
    case TRolloverBonusType::Dollar: return QStringLiteral("Dollar");
    case TRolloverBonusType::NoBonus: break;
    }
    return QStringLiteral("No Bonus");
}

Currency TRolloverCalc::TransferValue(Currency aInitialValue1, double aSurrenderPercent, Currency aSurrenderDollar)
{
    const long double v = aInitialValue1.ToExtended();
    const long double fee = std::floor(aSurrenderPercent * v + 0.5L) / 100.0L;
    return Currency(v - fee) - aSurrenderDollar;
}

namespace {

long double PeriodicRate(long double aAnnualPercent, int aPerYear)
{
    return std::exp(std::log(1.0L + aAnnualPercent / 100.0L) / aPerYear) - 1.0L;
}

struct TAccountState
{
    long double Value = 0;
    long double Rate = 0;
    long double BonusRate = 0;
    long double BonusDeposit = 0;
};

} // namespace

std::vector<TRolloverYear> TRolloverCalc::Project(const TRolloverInputs& aIn)
{
    std::vector<TRolloverYear> years;
    int m = aIn.DepPerYear;
    long double dep = aIn.DepAmount.ToExtended();
    if (m == 0) {
        m = 1;
        dep = 0;
    }
    if (aIn.NumberOfYears <= 0)
        return years;
    TAccountState state[2];
    for (int k = 0; k < 2; ++k) {
        const TRolloverAccount& a = aIn.Accounts[k];
        TAccountState& s = state[k];
        s.Value = a.InitialValue.ToExtended();
        s.Rate = PeriodicRate(a.InterestRate, m);
        s.BonusRate = s.Rate;
        s.BonusDeposit = dep;
        switch (a.BonusType) {
        case TRolloverBonusType::Premium:
            if (a.BonusTerm > 0)
                s.Value *= 1.0L + a.BonusValue / 100.0L;
            s.BonusDeposit = dep * (1.0L + a.BonusValue / 100.0L);
            break;
        case TRolloverBonusType::Interest: s.BonusRate = PeriodicRate(a.InterestRate + a.BonusValue, m); break;
        case TRolloverBonusType::Dollar: s.Value += a.BonusValue; break;
        case TRolloverBonusType::NoBonus: break;
        }
    }
    long double total = aIn.Accounts[0].InitialValue.ToExtended();
    bool highlighted = false;
    for (int y = 1; y <= aIn.NumberOfYears; ++y) {
        total += m * dep;
        for (int k = 0; k < 2; ++k) {
            const TRolloverAccount& a = aIn.Accounts[k];
            TAccountState& s = state[k];
            const bool inBonus = y <= a.BonusTerm;
            const long double rate = inBonus && a.BonusType == TRolloverBonusType::Interest ? s.BonusRate : s.Rate;
            const long double deposit = inBonus && a.BonusType == TRolloverBonusType::Premium ? s.BonusDeposit : dep;
            s.Value = HalfCentTruncate(-CalcFutureValue(rate, m, deposit, s.Value, 0));
            s.Value = s.Value - s.Value * (a.AnnualPercentFee / 100.0L) - a.AnnualDollarFee.ToExtended();
        }
        TRolloverYear row;
        row.Year = y;
        row.TotalDeposit = Currency(total);
        row.Fund1Value = Currency(state[0].Value);
        row.Fund2Value = Currency(state[1].Value);
        row.Fund2Gain = row.Fund2Value - row.Fund1Value;
        if (!highlighted && row.Fund2Gain > Currency()) {
            row.Highlight = true;
            highlighted = true;
        }
        years.push_back(row);
    }
    return years;
}
