#pragma once

// The solvers of the split annuity: each fills in what the user left open
// (the incomes, the final balance or today's principal) through the tiers'
// lazily computed phase values.

#include "calculators/split_annuity/NTierCalc.h"

#include <memory>

class TSolverBase
{
public:
    virtual ~TSolverBase() = default;
    virtual void Solve(TNTierCalcClass& aData) = 0;
};

// Splits what the final tier leaves over among the income tiers in the
// ratios of their inflation factors.
class TSolverPrincipal : public TSolverBase
{
public:
    void Solve(TNTierCalcClass& aData) override;
    virtual Currency StartPrincipal(TNTierCalcClass& aData);
    virtual Currency EndPrincipal(TNTierCalcClass& aData);
    virtual int LastTier(TNTierCalcClass& aData);
    virtual int NumTiers(TNTierCalcClass& aData);
    virtual void Init(TNTierCalcClass& aData);
    virtual void Done(TNTierCalcClass& aData);
};

class TSolverIncome : public TSolverPrincipal
{
public:
    int LastTier(TNTierCalcClass& aData) override;
    void Init(TNTierCalcClass& aData) override;
};

// The final tier pays a lifetime income: its balance evenly, without
// interest, over 1 / payout-rate years.
class TSolverGLIR : public TSolverPrincipal
{
public:
    Currency StartPrincipal(TNTierCalcClass& aData) override;
    Currency EndPrincipal(TNTierCalcClass& aData) override;
    int NumTiers(TNTierCalcClass& aData) override;
    int LastTier(TNTierCalcClass& aData) override;
    void Init(TNTierCalcClass& aData) override;
    void Done(TNTierCalcClass& aData) override;

private:
    int FSavedYears = 0;
};

class TSolverInitialIncome : public TSolverBase
{
public:
    void Solve(TNTierCalcClass& aData) override;
};

class TSolverAllIncome : public TSolverBase
{
public:
    void Solve(TNTierCalcClass& aData) override;
};

class TSolverStartPrincipalInitialIncome : public TSolverBase
{
public:
    void Solve(TNTierCalcClass& aData) override;
};

class TSolverStartPrincipalAllIncome : public TSolverBase
{
public:
    void Solve(TNTierCalcClass& aData) override;
};

// The solver of a mode; null for a mode without one.
std::unique_ptr<TSolverBase> CreateNTierSolver(TNTierSolveFor aSolveFor);

// The most rounds the return-of-principal repetition takes before it gives up.
inline constexpr int NTierMaxReturnOfPrincipalRounds = 1000;
