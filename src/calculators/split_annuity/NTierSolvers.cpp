#include "calculators/split_annuity/NTierSolvers.h"

#include "foundation/routines/NumberRoutines.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

Currency Rounded(long double aValue) { return Currency(aValue); }
Currency Cents(Currency aValue) { return RoundCurrencyToCents(aValue); }

const QString InsufficientFunds = QStringLiteral("Insufficient funds for income needs");
const QString InitialIncomeZero = QStringLiteral("Initial income must be greater then zero.");

QString IncomeZero(const QString& aTierName)
{
    return QStringLiteral("Income for %1 must be greater then zero.").arg(aTierName);
}

} // namespace

// --- proportional solvers ---

Currency TSolverPrincipal::StartPrincipal(TNTierCalcClass& aData) { return Cents(aData.FinalTier().StartPrincipal()); }

Currency TSolverPrincipal::EndPrincipal(TNTierCalcClass& aData)
{
    if (aData.SolveFor() == TNTierSolveFor::ntsfDefinedEndingBalance)
        return Currency(aData.FinalPrincipal());
    return Cents(Currency(aData.FuturePrincipal()));
}

int TSolverPrincipal::LastTier(TNTierCalcClass& aData) { return aData.TierCount() - 1; }

int TSolverPrincipal::NumTiers(TNTierCalcClass& aData) { return aData.TierCount() - 1; }

void TSolverPrincipal::Init(TNTierCalcClass& aData) { aData.FinalTier().Dist().SetUsePayoutRate(false); }

void TSolverPrincipal::Done(TNTierCalcClass&) {}

void TSolverPrincipal::Solve(TNTierCalcClass& aData)
{
    TTier& last = aData.FinalTier();
    last.SetStartPrincipal({});
    Init(aData);
    last.SetEndPrincipal(Cents(EndPrincipal(aData)));
    const Currency reserve = Cents(StartPrincipal(aData));
    Currency available = Cents(Currency(aData.FuturePrincipal())) - reserve;
    if (available <= Currency()) {
        aData.SetErrorMsg(InsufficientFunds);
        last.SetEndPrincipal({});
        last.SetStartPrincipal(EndPrincipal(aData));
        last.EndPrincipal();
        available = {};
    }
    const int lastTier = LastTier(aData);
    Currency g(-1000);
    std::vector<Currency> trial(static_cast<size_t>(std::max(0, lastTier + 1)));
    for (int pass = 0; pass < 2; ++pass) {
        Currency total;
        for (int i = 0; i <= lastTier; ++i) {
            TTier& tier = aData.Tier(i);
            tier.SetStartPrincipal({});
            tier.Dist().SetPayment(Rounded(g.ToExtended() * aData.InflationFactor(tier.StartYear())));
            trial[static_cast<size_t>(i)] = tier.StartPrincipal();
            total += trial[static_cast<size_t>(i)];
        }
        for (int i = 0; i <= lastTier; ++i) {
            TTier& tier = aData.Tier(i);
            tier.SetStartPrincipal(total > Currency()
                                       ? Rounded(trial[static_cast<size_t>(i)].ToExtended() * available.ToExtended()
                                                 / total.ToExtended())
                                       : Currency());
            tier.Accum().SetEndPrincipal({});
            tier.Dist().SetStartPrincipal({});
            tier.Dist().SetPayment({});
            const Currency payment = tier.Dist().Payment();
            if (i == 0)
                g = payment;
            if (g == Currency())
                aData.SetErrorMsg(InsufficientFunds);
        }
    }
    Done(aData);
}

int TSolverIncome::LastTier(TNTierCalcClass& aData) { return aData.TierCount() - 2; }

void TSolverIncome::Init(TNTierCalcClass& aData)
{
    aData.FinalTier().Dist().SetStartPrincipal({});
    aData.ResetTierValues();
}

Currency TSolverGLIR::StartPrincipal(TNTierCalcClass&) { return {}; }

Currency TSolverGLIR::EndPrincipal(TNTierCalcClass&) { return {}; }

int TSolverGLIR::NumTiers(TNTierCalcClass& aData) { return aData.TierCount(); }

int TSolverGLIR::LastTier(TNTierCalcClass& aData) { return aData.TierCount() - 1; }

void TSolverGLIR::Init(TNTierCalcClass& aData)
{
    TTier& last = aData.FinalTier();
    if (last.GLIRPayout() <= 0)
        return;
    FSavedYears = last.DistYears();
    const double exact = 12.0 / last.GLIRPayout();
    int months = 0;
    if (exact > static_cast<double>(INT_MAX))
        aData.SetErrorMsg(QStringLiteral("Error calculating Payout duration from Payout Rate"));
    else
        months = static_cast<int>(std::ceil(exact - 1e-9));
    last.Dist().SetMonths(months);
    last.Dist().SetUsePayoutRate(true);
    TRate zero(0.0);
    zero.FCompounding = false;
    last.SetPayoutROR(zero);
}

void TSolverGLIR::Done(TNTierCalcClass& aData)
{
    TTier& last = aData.FinalTier();
    if (last.GLIRPayout() > 0)
        last.SetDistYears(FSavedYears);
}

// --- declared incomes: the final balance ---

namespace {

// Gives an income tier its payment and clears its deposit, so that reading
// the deposit prices the income; false when the income stops the solve.
template <typename IncomeOf>
bool PriceIncome(TTier& aTier, IncomeOf& aIncome)
{
    Currency payment;
    if (!aIncome(aTier, payment))
        return false;
    aTier.Dist().SetPayment(payment);
    aTier.SetEndPrincipal({});
    aTier.SetStartPrincipal({});
    return true;
}

// Funds the income tiers from the future principal; aIncome gives each
// income tier's monthly payment (null stops the solve).
template <typename IncomeOf>
void SolveFinalBalance(TNTierCalcClass& aData, IncomeOf aIncome)
{
    Currency remaining = Cents(Currency(aData.FuturePrincipal()));
    for (int i = 0; i + 1 < aData.TierCount(); ++i) {
        TTier& tier = aData.Tier(i);
        if (!PriceIncome(tier, aIncome))
            return;
        if (tier.StartPrincipal() > remaining) {
            tier.SetStartPrincipal(remaining);
            aData.SetErrorMsg(QStringLiteral("Insufficient balance for income needs. Principal balance depleted in ")
                              + tier.TierName());
        }
        remaining -= tier.StartPrincipal();
    }
    TTier& last = aData.FinalTier();
    last.SetStartPrincipal(remaining < Currency() ? Currency() : remaining);
    last.Accum().SetEndPrincipal({});
    last.SetEndPrincipal({});
    last.EndPrincipal();
}

// Sums the deposits the declared incomes need, funds the final tier for its
// goal, and sets today's principal to what it all needs.
template <typename IncomeOf>
void SolveStartPrincipal(TNTierCalcClass& aData, IncomeOf aIncome)
{
    Currency sum;
    for (int i = 0; i + 1 < aData.TierCount(); ++i) {
        TTier& tier = aData.Tier(i);
        if (!PriceIncome(tier, aIncome))
            return;
        sum += Cents(tier.StartPrincipal());
    }
    TTier& last = aData.FinalTier();
    if (aData.FinalTierBalanceGoal() == TNTierFinalTierBalanceGoal::ntftbgStatedValue) {
        last.Dist().SetStartPrincipal(Currency(aData.FinalPrincipal()));
        last.Accum().StartPrincipal();
    } else {
        // The final tier ends with the whole principal, its own deposit included.
        const Currency half(0.5);
        Currency x = sum;
        int counter = 2;
        int rounds = 0;
        do {
            last.Dist().SetStartPrincipal(x);
            const Currency s = last.Accum().StartPrincipal();
            const Currency growth = Cents(last.Accum().EndPrincipal() - s);
            if (growth <= Currency() && sum > Currency()) {
                aData.SetErrorMsg(QStringLiteral("The return of principal cannot be reached: %1 does not grow.")
                                      .arg(last.TierName()));
                return;
            }
            x = x + sum - growth;
            last.Dist().SetStartPrincipal(x);
            last.Accum().SetStartPrincipal({});
            last.Accum().StartPrincipal();
            if ((sum - growth).Abs() < half)
                --counter;
            if (++rounds >= NTierMaxReturnOfPrincipalRounds) {
                aData.SetErrorMsg(QStringLiteral("The return of principal did not settle after %1 rounds.")
                                      .arg(NTierMaxReturnOfPrincipalRounds));
                return;
            }
        } while (counter > 0);
    }
    sum += last.Accum().StartPrincipal();
    aData.Tier(0).SetStartPrincipal({});
    aData.Tier(0).StartPrincipal();
    double principal = sum.ToDouble();
    if (aData.AnnuityStartsInFuture()) {
        TRate rate(aData.PreDistROR());
        principal = rate.PresentValueM(sum, aData.StartDeferredMonths(), {}).ToDouble();
    }
    aData.SetInitialPrincipal(principal);
}

} // namespace

namespace {

// The declared first income, grown by inflation to each tier's start; false
// (with the message) when there is none.
bool InitialIncomeGiven(TNTierCalcClass& aData)
{
    if (aData.InitialIncome() > Currency())
        return true;
    aData.SetErrorMsg(InitialIncomeZero);
    return false;
}

auto InflatingIncome(TNTierCalcClass& aData)
{
    const int base = aData.Tier(0).StartYear();
    return [&aData, base](TTier& aTier, Currency& aPayment) {
        aPayment = Currency(-aData.InitialIncome().ToExtended() * aData.InflationFactor(aTier.StartYear() - base));
        return true;
    };
}

// Each tier's own declared income; a tier without one stops the solve.
auto DeclaredIncome(TNTierCalcClass& aData)
{
    return [&aData](TTier& aTier, Currency& aPayment) {
        if (aTier.RequiredIncome() <= Currency()) {
            aData.SetErrorMsg(IncomeZero(aTier.TierName()));
            return false;
        }
        aPayment = -aTier.RequiredIncome();
        return true;
    };
}

} // namespace

void TSolverInitialIncome::Solve(TNTierCalcClass& aData)
{
    if (InitialIncomeGiven(aData))
        SolveFinalBalance(aData, InflatingIncome(aData));
}

void TSolverAllIncome::Solve(TNTierCalcClass& aData) { SolveFinalBalance(aData, DeclaredIncome(aData)); }

void TSolverStartPrincipalInitialIncome::Solve(TNTierCalcClass& aData)
{
    if (InitialIncomeGiven(aData))
        SolveStartPrincipal(aData, InflatingIncome(aData));
}

void TSolverStartPrincipalAllIncome::Solve(TNTierCalcClass& aData) { SolveStartPrincipal(aData, DeclaredIncome(aData)); }

std::unique_ptr<TSolverBase> CreateNTierSolver(TNTierSolveFor aSolveFor)
{
    switch (aSolveFor) {
    case TNTierSolveFor::ntsfIncome:
    case TNTierSolveFor::ntsfDefinedEndingBalance:
        return std::make_unique<TSolverIncome>();
    case TNTierSolveFor::ntsfGLIR:
        return std::make_unique<TSolverGLIR>();
    case TNTierSolveFor::ntsfFinalTierInitialDeclaredIncome:
        return std::make_unique<TSolverInitialIncome>();
    case TNTierSolveFor::ntsfFinalTierAllDeclaredIncome:
        return std::make_unique<TSolverAllIncome>();
    case TNTierSolveFor::ntsfCurrentPrincipalDelareInitialIncome:
        return std::make_unique<TSolverStartPrincipalInitialIncome>();
    case TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome:
        return std::make_unique<TSolverStartPrincipalAllIncome>();
    }
    return nullptr;
}
