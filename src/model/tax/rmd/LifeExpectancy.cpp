#include "model/tax/rmd/LifeExpectancy.h"

#include "foundation/routines/NumberRoutines.h"
#include "model/tax/rmd/LifeTables.h"

#include <algorithm>
#include <cmath>

namespace {

const TLifeExpectancyValues& SharedInstance()
{
    static const TLifeExpectancyValues instance;
    return instance;
}

const TLifeTable& MortalityOf(const TLifeTables& aTables)
{
    if (aTables.Mortality.IsEmpty())
        throw ELifeTableMissing(QStringLiteral(
            "No mortality table is installed, so survival percentiles cannot be calculated."));
    return aTables.Mortality;
}

// Ages below 0 count as 0; an age that is not a number is refused.
double CheckedAge(double aAge)
{
    if (!std::isfinite(aAge))
        throw EArgumentError(QStringLiteral("The age is not a number."));
    return std::max(aAge, 0.0);
}

} // namespace

TLifeExpectancyValues::TLifeExpectancyValues() : FTables(&LifeTables()) {}

TLifeExpectancyValues::TLifeExpectancyValues(const TLifeTables& aTables) : FTables(&aTables) {}

double TLifeExpectancyValues::GetLifeExpectancy(double aAge, TGenderTable) const
{
    const TLifeTable& table = FTables->SingleLife;
    aAge = std::min(CheckedAge(aAge), 1000.0);
    double v = 0;
    if (FAgeMethod == amInterpolateAge) {
        const int n = static_cast<int>(std::trunc(aAge));
        v = table.At(n) + (aAge - std::trunc(aAge)) * (table.At(n + 1) - table.At(n));
    } else {
        const double whole = FAgeMethod == amRoundAge ? static_cast<double>(RoundHalfEven(aAge)) : std::trunc(aAge);
        v = table.At(static_cast<int>(whole));
    }
    // Truncated to two decimals; the nudge keeps a value such as 16.4, stored as
    // 16.39999..., at 16.4.
    return std::trunc(v * 100 + 1e-7) / 100;
}

double TLifeExpectancyValues::CalcLifeExpectYears(TLifeExpectMethod aMethod, double aAge, double aLifeExpectAge,
                                                  double aAddYears, double aLifeExpectProb)
{
    switch (aMethod) {
    case lemIRSTables:
        return SharedInstance().GetLifeExpectancy(aAge, gtNeutral);
    case lemIRSTablesPlusYears:
        return SharedInstance().GetLifeExpectancy(aAge, gtNeutral) + aAddYears;
    case lemAge:
        return std::max(aLifeExpectAge - aAge, 0.0);
    case lemPercentile:
        return std::max(GetLifeExpectYearsOnProbability(aAge, aLifeExpectProb / 100), 0.0);
    }
    throw EArgumentError(QStringLiteral("undefined life expectancy method: %1").arg(static_cast<int>(aMethod)));
}

double TLifeExpectancyValues::CalcLifeExpectAge(TLifeExpectMethod aMethod, double aAge, double aLifeExpectAge,
                                                double aAddYears, double aLifeExpectProb)
{
    return aAge + CalcLifeExpectYears(aMethod, aAge, aLifeExpectAge, aAddYears, aLifeExpectProb);
}

bool TLifeExpectancyValues::HasMortalityTable() { return !LifeTables().Mortality.IsEmpty(); }

double TLifeExpectancyValues::GetLifeExpectAgeOnProbability(double aCurrentAge, double aPercentile)
{
    return GetLifeExpectAgeOnProbability(LifeTables(), aCurrentAge, aPercentile);
}

double TLifeExpectancyValues::GetLifeExpectYearsOnProbability(double aCurrentAge, double aPercentile)
{
    return GetLifeExpectAgeOnProbability(aCurrentAge, aPercentile) - aCurrentAge;
}

double TLifeExpectancyValues::GetProbabilityOfLifeExpect(double aCurrentAge, double aLifeExpectAge)
{
    return GetProbabilityOfLifeExpect(LifeTables(), aCurrentAge, aLifeExpectAge);
}

double TLifeExpectancyValues::GetLifeExpectAgeOnProbability(const TLifeTables& aTables, double aCurrentAge,
                                                            double aPercentile)
{
    const TLifeTable& q = MortalityOf(aTables);
    aCurrentAge = CheckedAge(aCurrentAge);
    const int lastAge = q.LastAge();
    if (aCurrentAge > lastAge)
        return aCurrentAge;

    const double target = 1 - aPercentile;
    double i = std::ceil(aCurrentAge);
    double survival = 1 - (i - aCurrentAge) * q.At(static_cast<int>(std::trunc(aCurrentAge)));
    double previous = 1;
    double previousAge = aCurrentAge;
    while (survival > target && i <= lastAge) { // at most one round per age of the table
        previous = survival;
        previousAge = i;
        survival *= 1 - q.At(static_cast<int>(i));
        i += 1;
    }
    const double drop = previous - survival;
    if (drop <= 0)
        return previousAge;
    const double age = i - (i - previousAge) * (target - survival) / drop;
    return static_cast<double>(RoundHalfEven(static_cast<long double>(age) * 10000)) / 10000;
}

double TLifeExpectancyValues::GetProbabilityOfLifeExpect(const TLifeTables& aTables, double aCurrentAge,
                                                         double aLifeExpectAge)
{
    const TLifeTable& q = MortalityOf(aTables);
    aCurrentAge = CheckedAge(aCurrentAge);
    aLifeExpectAge = CheckedAge(aLifeExpectAge);
    if (aCurrentAge >= aLifeExpectAge)
        return 1;
    const double i = std::ceil(aCurrentAge);
    const int current = static_cast<int>(std::trunc(aCurrentAge));
    if (aLifeExpectAge < i)
        return q.At(current) * (aLifeExpectAge - aCurrentAge);

    double survival = 1 - (i - aCurrentAge) * q.At(current);
    const int end = static_cast<int>(std::min(std::trunc(aLifeExpectAge), static_cast<double>(q.LastAge())));
    for (int age = static_cast<int>(i); age < end; ++age)
        survival *= 1 - q.At(age);
    if (aLifeExpectAge > end)
        survival *= 1 - (aLifeExpectAge - end) * q.At(end);
    // Past the last age of the table the straight-line step can overshoot.
    return std::clamp(1 - survival, 0.0, 1.0);
}
