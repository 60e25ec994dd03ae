#pragma once

// The defined-contribution plan definition and its employer contribution
// rules: matching, percent of pay, fixed dollars, conditional, tiered and
// Social-Security-integrated parts, computed for one pay period.

#include "foundation/model/AnnualContribInfo.h"
#include "foundation/model/RetireFundTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/DCProfitSharing.h"
#include "model/accounts/ERContribDescription.h"
#include "model/plans/definitions/PensionPlan.h"

class TDCPlan;

// One pay period as the employer rules see it. YTDSalary includes this paycheck.
struct TDCPayPeriod
{
    TDateTime Date = 0;
    TDateTime NextDate = 0;
    double YOS = 0;
    double Age = 0;
    Currency PaycheckSalary;
    Currency YTDSalary;
    Currency SSWageBase;
    Currency EEContrib;
    Currency EROutsideContrib;
    Currency AnnualSalaryLimit;
};

// The pay of a period that the rules count: the paycheck, as far as the
// annual limit has room for it after the salary paid before this paycheck.
Currency DCEligiblePay(Currency aPaycheckSalary, Currency aYTDSalary, Currency aAnnualSalaryLimit);

class TDC_ESOPPlan
{
public:
    bool Active = false;
    double ContribValue = 0;
    bool HasLoan = false;
    double NewContribValue = 0;
    int ContribChangeYear = 0;
};

class TDCPlanERSSWBContrib
{
public:
    bool Active = false;
    double PercentBelow = 0;
    double PercentAbove = 0;
};

class TDCERBaseMatchingContrib
{
public:
    explicit TDCERBaseMatchingContrib(TDCPlan* aDCPlan) : FPlan(aDCPlan) {}
    virtual ~TDCERBaseMatchingContrib() = default;

    void Assign(const TDCERBaseMatchingContrib& aMatching);
    void ClearTiers() { Tiers.Clear(); }
    void AddPercentMatchingTier(double aPercent, double aMatching);
    void AddYOSPercentMachingTier(double aPercent, double aMatching, double aMaxPercent);
    virtual void SortTiers();
    // The match of a period's employee contribution (aYOS is not used).
    Currency Contribution(double aYOS, Currency aIncome, Currency aYTDIncome, Currency aEEContrib,
                          Currency aAnnualIncomeLimit) const;
    bool HasTiers() const { return !Tiers.Empty(); }
    virtual bool HasERContrib() const;
    virtual bool HasMatch() const;
    virtual TEnumSet<TERContribType> ContribTypes() const;
    // The effective match maximum in percent of a pay.
    double EffectiveMatchMax(Currency aPay) const;

    TContribTiers Tiers;
    double MatchPercent = 0;
    double MatchMaxPercent = 0;
    double MatchMaxDollar = 0;
    bool CalcTiered = true;

protected:
    bool OwnMatch() const { return MatchPercent > 0 && MatchMaxPercent > 0; }
    Currency TieredMatch(Currency aPay, Currency aYTD, Currency aEEContrib, Currency aLimit) const;
    TDCPlan* FPlan;
};

class TDCERRothMatchingContrib : public TDCERBaseMatchingContrib
{
public:
    using TDCERBaseMatchingContrib::TDCERBaseMatchingContrib;
    void Assign(const TDCERRothMatchingContrib& aItem);
    bool HasERContrib() const override;
    bool HasMatch() const override;

    bool ERMatchesWithPreTaxContrib = false;
};

class TDCERContrib : public TDCERBaseMatchingContrib
{
public:
    explicit TDCERContrib(TDCPlan* aDCPlan);
    void Assign(const TDCERContrib& aItem);
    void SortTiers() override;

    // Raise ERetirePlanException under another tier method.
    void AddSalaryTier(Currency aSalary, double aPercent);
    void AddAgeTier(double aAge, double aPercent);
    void AddYOSTier(double aYOS, double aPercent);

    // The employer deposit of one pay period.
    Currency CalcERContribution(const TDCPayPeriod& aPeriod);
    void GetMatchingMaxPercent(Currency aPaycheckIncome, double aYOS, double& aCombinedPercent, double& aPreTaxPercent,
                               double& aRothPercent) const;

    bool HasERContrib() const override;
    bool HasMatch() const override;
    TEnumSet<TERContribType> ContribTypes() const override;
    int TierCount() const { return Tiers.Count(); }
    bool RequiresAge() const { return TierMethod == etmAge && HasTiers(); }
    double MaxYOSRequired() const;
    double AggregateLimit() const;
    void SetAggregateLimit(double aValue) { FAggregateLimit = aValue; }
    TEmployerDollarContribFreq DollarContribFreq() const { return FDollarContribFreq; }
    void SetDollarContribFreq(TEmployerDollarContribFreq aValue);
    bool PercentMethodEditable() const { return EditableMethods == 0 || EditableMethods == 1; }
    bool MatchMethodEditable() const { return EditableMethods == 0 || EditableMethods == 2; }

    Currency DollarContribValue;
    TEmployerTierMethod TierMethod = etmNone;
    double CustomCalcValue = 0;
    double Percent = 0;
    bool AllowCustomValues = false;
    double ConditionalEEMin = 0;
    double ConditionalERContrib = 0;
    bool HasDollarContrib = false;
    TDCProfitSharing ProfitSharing;
    bool ScriptOverride = false;
    TDCERDepositTiming DepositTiming = dedtWithDeposit;
    int EditableMethods = 0;
    bool MatchHasTrueUp = false;
    TDCPlanERSSWBContrib SSWB;

private:
    Currency SalaryTierAmount(Currency aSalary) const;
    Currency YOSPercentMatch(Currency aPay, double aYOS, Currency aEEContrib) const;

    TEmployerDollarContribFreq FDollarContribFreq = edcfNone;
    double FAggregateLimit = 0;
};

class TDCPlan : public TPensionPlan
{
public:
    TDCPlan();
    ~TDCPlan() override;

    TPensionPlanType PlanType() const override { return pptDC; }
    bool RequiresDOE() const override;
    void Assign(const TPensionPlan& aPlan) override;
    void InitializePlan() override;

    TBaseRetireFundTypeClass FundClass() const { return FFundClass; }
    // Also gives the class to the limits and sets ContribPlanType.
    void SetFundClass(TBaseRetireFundTypeClass aClass);
    bool HasRothAct() const;
    void SetHasRothAct(bool aValue) { FHasRothAct = aValue; }
    double MaxYOSRequired() const;
    bool RequiresDOEDOB() const { return ERContrib->RequiresAge() || RequiresDOE(); }
    QString GetERContribDescrip(const QString& aProfitSharingClass, bool aAllowBlankDescip) const;

    TDCFundType ContribPlanType = dcftNone;
    std::unique_ptr<TDCERContrib> ERContrib;
    std::unique_ptr<TAnnualContribInfo> ContribLimits;
    QString DCPlanType;
    std::unique_ptr<TDCERRothMatchingContrib> ERRothContrib;
    double AnnualPercentFee = 0;
    double QualifyingYears = 0;
    bool PreTaxAllowsLoans = true;
    bool RothAllowsLoans = true;
    TDC_ESOPPlan ESOP;
    double ScriptedYOSRequired = 0;
    bool ScriptedAgeRequired = false;

protected:
    std::unique_ptr<TPensionPlan> NewOfSameClass() const override { return std::make_unique<TDCPlan>(); }

private:
    // Set at creation: whether a Roth account exists is then the fund type's and the rule's to say.
    bool FHasRothAct = true;
    TBaseRetireFundTypeClass FFundClass = nullptr;
};
